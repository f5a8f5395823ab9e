// The road program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class RodApplC : public UserApplicationC {
public:
    RodApplC();
    ~RodApplC() override;

    static const char* getClassName() { return "RodApplC"; }
};

static_assert(fitsApplPool<RodApplC>());
