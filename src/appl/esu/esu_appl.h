// The EDM set-up, which the field programs start on top of themselves to
// change the distance-meter settings. For now it shows nothing of its own:
// ESC, which it leaves to the root, ends it, and the calling program is
// active again.
#pragma once

#include "mmii/userappl.h"

class EdmSetupApplC : public UserApplicationC {
public:
    EdmSetupApplC();
    ~EdmSetupApplC() override;

    static const char* getClassName() { return "EdmSetupApplC"; }
};

static_assert(fitsApplPool<EdmSetupApplC>());
