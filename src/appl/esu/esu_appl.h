// The EDM set-up program, started on top of a field program. Until its
// dialogs are there it shows nothing of its own, and ESC, which it leaves
// to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class EdmSetupApplC : public UserApplicationC {
public:
    EdmSetupApplC();
    ~EdmSetupApplC() override;

    static const char* getClassName() { return "EdmSetupApplC"; }
};

static_assert(fitsApplPool<EdmSetupApplC>());
