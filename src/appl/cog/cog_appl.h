// The COGO program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class COGOApplC : public UserApplicationC {
public:
    COGOApplC();
    ~COGOApplC() override;

    static const char* getClassName() { return "COGOApplC"; }
};

static_assert(fitsApplPool<COGOApplC>());
