// The viewer of the stored cross-section results (15490).
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"


class RodCSPDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15490;

    RodCSPDlgC();
    ~RodCSPDlgC() override;

    static const char* getClassName() { return "RodCSPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
};

static_assert(fitsDlgPool<RodCSPDlgC>());
