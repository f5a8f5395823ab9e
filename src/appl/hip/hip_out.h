// The prisms' spacing is out of tolerance: take the point all the same (value
// 3) or measure both prisms again (value 2).
#pragma once

#include "appl/hip/hip_dans.h"

class HiddenPointApplC;

class HipOutOfToleranceDlgC : public HipAnswerDlgC {
public:
    static constexpr IdT DIALOG_ID = 3240;

    explicit HipOutOfToleranceDlgC(HiddenPointApplC* i_pAppl);
    ~HipOutOfToleranceDlgC() override;

    static const char* getClassName() { return "HipOutOfToleranceDlgC"; }
};

static_assert(fitsDlgPool<HipOutOfToleranceDlgC>());
