// The road data transfer (15060): alignment elements, road results and points
// sent to and received from a computer over the serial line.
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"


class RodTransmitDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15060;

    RodTransmitDlgC();
    ~RodTransmitDlgC() override;

    static const char* getClassName() { return "RodTransmitDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
};

static_assert(fitsDlgPool<RodTransmitDlgC>());
