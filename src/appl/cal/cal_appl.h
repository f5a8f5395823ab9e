// The instrument-error calibration: the sixth entry of the main menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class CalApplC : public UserApplicationC {
public:
    CalApplC();
    ~CalApplC() override;

    static const char* getClassName() { return "CalApplC"; }
};

static_assert(fitsApplPool<CalApplC>());
