// The viewer of the stored stake-out results (15470).
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"


class RodSRPDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15470;

    RodSRPDlgC();
    ~RodSRPDlgC() override;

    static const char* getClassName() { return "RodSRPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
};

static_assert(fitsDlgPool<RodSRPDlgC>());
