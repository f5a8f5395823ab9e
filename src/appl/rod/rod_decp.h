// The entry of a job coordinate point (15140).
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"


class RodECPDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15140;

    RodECPDlgC();
    ~RodECPDlgC() override;

    static const char* getClassName() { return "RodECPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
};

static_assert(fitsDlgPool<RodECPDlgC>());
