// The missing-line program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class MlnApplC : public UserApplicationC {
public:
    MlnApplC();
    ~MlnApplC() override;

    static const char* getClassName() { return "MlnApplC"; }
};

static_assert(fitsApplPool<MlnApplC>());
