// The COGO program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "appl/cog/cog_calc.h"
#include "mmii/userappl.h"

// The task data and its computations and records are the application's.
class COGOApplC : public UserApplicationC, public COGOTaskDataC {
public:
    COGOApplC();
    ~COGOApplC() override;

    static const char* getClassName() { return "COGOApplC"; }
};

static_assert(fitsApplPool<COGOApplC>());
