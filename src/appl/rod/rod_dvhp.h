// The viewer of the alignment's elements (15170).
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"

class RodApplC;

class RodVHPDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15170;

    explicit RodVHPDlgC(RodApplC* i_pAppl);
    ~RodVHPDlgC() override;

    static const char* getClassName() { return "RodVHPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    RodApplC* m_pAppl;
};

static_assert(fitsDlgPool<RodVHPDlgC>());
