// The entry of the alignment element by element (15190).
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"

class RodApplC;

class RodEHPDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15190;

    explicit RodEHPDlgC(RodApplC* i_pAppl);
    ~RodEHPDlgC() override;

    static const char* getClassName() { return "RodEHPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    RodApplC* m_pAppl;
};

static_assert(fitsDlgPool<RodEHPDlgC>());
