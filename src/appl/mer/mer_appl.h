// The measure-and-record program: the first entry of the main menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class MeasRecC : public UserApplicationC {
public:
    MeasRecC();
    ~MeasRecC() override;

    static const char* getClassName() { return "MeasRecC"; }
};

static_assert(fitsApplPool<MeasRecC>());
