// The remote-height program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class RehApplC : public UserApplicationC {
public:
    RehApplC();
    ~RehApplC() override;

    static const char* getClassName() { return "RehApplC"; }
};

static_assert(fitsApplPool<RehApplC>());
