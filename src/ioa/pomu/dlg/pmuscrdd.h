// The current job's coordinates sent as Pomu text (on the layout of the
// send-coordinates dialog).
#pragma once

#include "ioa/pomu/dlg/pmusndbs.h"

class PomuSndCrdDlgC : public PomuSndDlgBaseC {
public:
    static constexpr IdT DLG_ID = 8480;
    static constexpr IdT ADG_COUNT = 8481;

    PomuSndCrdDlgC();
    static const char* getClassName() { return "PomuSndCrdDlgC"; }
};

static_assert(fitsDlgPool<PomuSndCrdDlgC>());
