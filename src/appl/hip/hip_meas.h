// A prism of the pole, the first on dialog 3200, the second on 3201: the
// pole set-up or the EDM set-up (value 1), leave or begin again (value 2),
// and the prism taken (value 3).
#pragma once

#include "appl/hip/hip_dans.h"

class HiddenPointApplC;

class HipMeasDlgC : public HipAnswerDlgC {
public:
    static constexpr IdT DLG_FIRST_PRISM = 3200;
    static constexpr IdT DLG_SECOND_PRISM = 3201;

    HipMeasDlgC(IdT i_dialogId, HiddenPointApplC* i_pAppl);
    ~HipMeasDlgC() override;

    static const char* getClassName() { return "HipMeasDlgC"; }
};

static_assert(fitsDlgPool<HipMeasDlgC>());
