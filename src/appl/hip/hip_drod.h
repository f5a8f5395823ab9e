// The pole set-up: confirmed, value 1; ESC is the application's and leaves
// values 76 and 77 as they were.
#pragma once

#include "appl/hip/hip_dans.h"

class HiddenPointApplC;

class HipSetRodDlgC : public HipAnswerDlgC {
public:
    static constexpr IdT DIALOG_ID = 3270;

    HipSetRodDlgC();
    ~HipSetRodDlgC() override;

    static const char* getClassName() { return "HipSetRodDlgC"; }
};

static_assert(fitsDlgPool<HipSetRodDlgC>());
