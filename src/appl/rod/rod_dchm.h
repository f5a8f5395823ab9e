// The choice of the horizontal alignment input method (15160): element by
// element or by intersection points.
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"


class RodCHMDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15160;

    RodCHMDlgC();
    ~RodCHMDlgC() override;

    static const char* getClassName() { return "RodCHMDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
};

static_assert(fitsDlgPool<RodCHMDlgC>());
