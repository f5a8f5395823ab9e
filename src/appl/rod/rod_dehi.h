// The entry of the alignment by intersection points (15230).
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"

class RodApplC;

class RodEHIDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15230;

    explicit RodEHIDlgC(RodApplC* i_pAppl);
    ~RodEHIDlgC() override;

    static const char* getClassName() { return "RodEHIDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    RodApplC* m_pAppl;
};

static_assert(fitsDlgPool<RodEHIDlgC>());
