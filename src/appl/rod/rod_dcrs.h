// The cross-section survey (15070): points measured across the alignment,
// reduced to chainage, offset and height difference, and recorded.
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"

class RodApplC;

class RodSurveyCrsDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15070;

    explicit RodSurveyCrsDlgC(RodApplC* i_pAppl);
    ~RodSurveyCrsDlgC() override;

    static const char* getClassName() { return "RodSurveyCrsDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    RodApplC* m_pAppl;
};

static_assert(fitsDlgPool<RodSurveyCrsDlgC>());
