// Centre-line and side stake-out (15090): the point at chainage and offset,
// the differences from the live measurement, recording and stepping on.
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"

class RodApplC;

class RodCenterSideDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15090;

    explicit RodCenterSideDlgC(RodApplC* i_pAppl);
    ~RodCenterSideDlgC() override;

    static const char* getClassName() { return "RodCenterSideDlgC"; }

protected:
    const char* className() const override { return getClassName(); }

private:
    RodApplC* m_pAppl;
};

static_assert(fitsDlgPool<RodCenterSideDlgC>());
