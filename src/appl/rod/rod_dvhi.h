// The viewer of the alignment's intersection points (15210).
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"

class RodApplC;

class RodVHIDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15210;

    explicit RodVHIDlgC(RodApplC* i_pAppl);
    ~RodVHIDlgC() override;

    static const char* getClassName() { return "RodVHIDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    RodApplC* m_pAppl;
};

static_assert(fitsDlgPool<RodVHIDlgC>());
