// The free-station program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "mmii/userappl.h"

class FreeStationApplC : public UserApplicationC {
public:
    FreeStationApplC();
    ~FreeStationApplC() override;

    static const char* getClassName() { return "FreeStationApplC"; }
};

static_assert(fitsApplPool<FreeStationApplC>());
