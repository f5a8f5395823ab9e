// The free-station program of the program menu.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include "appl/fst/fst_data.h"
#include "mmii/userappl.h"

class FreeStationApplC : public UserApplicationC {
public:
    FreeStationApplC();
    ~FreeStationApplC() override;

    // The data of the run, which the program's dialogs work on.
    FstDataC* getFstData() { return &m_fstData; }

    static const char* getClassName() { return "FreeStationApplC"; }

private:
    FstDataC m_fstData;
};

static_assert(fitsApplPool<FreeStationApplC>());
