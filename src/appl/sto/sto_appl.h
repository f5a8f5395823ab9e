// The stake-out program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class StakeOutApplC : public UserApplicationC {
public:
    StakeOutApplC();
    ~StakeOutApplC() override;

    static const char* getClassName() { return "StakeOutApplC"; }
};

static_assert(fitsApplPool<StakeOutApplC>());
