// The area and volume program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class AreaC : public UserApplicationC {
public:
    AreaC();
    ~AreaC() override;

    static const char* getClassName() { return "AreaC"; }
};

static_assert(fitsApplPool<AreaC>());
