// The hidden point: store it and measure the next (value 3) or store it and
// end (value 4).
#pragma once

#include "appl/hip/hip_dans.h"

class HiddenPointApplC;

class HipResultDlgC : public HipAnswerDlgC {
public:
    static constexpr IdT DIALOG_ID = 3230;

    explicit HipResultDlgC(HiddenPointApplC* i_pAppl);
    ~HipResultDlgC() override;

    static const char* getClassName() { return "HipResultDlgC"; }
};

static_assert(fitsDlgPool<HipResultDlgC>());
