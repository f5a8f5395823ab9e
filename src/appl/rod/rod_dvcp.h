// The viewer of the job's coordinate points (15120).
// So far it only leads back: ESC sends the road application the way back.
#pragma once

#include "appl/rod/rod_dlg.h"


class RodVCPDlgC : public RodDlgC {
public:
    static constexpr IdT DIALOG_ID = 15120;

    RodVCPDlgC();
    ~RodVCPDlgC() override;

    static const char* getClassName() { return "RodVCPDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
};

static_assert(fitsDlgPool<RodVCPDlgC>());
