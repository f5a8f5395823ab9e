// The current job's observations sent as Pomu text (on the layout of the
// send-measurements dialog).
#pragma once

#include "ioa/pomu/dlg/pmusndbs.h"

class PomuSndObsDlgC : public PomuSndDlgBaseC {
public:
    static constexpr IdT DLG_ID = 8500;
    static constexpr IdT ADG_COUNT = 8501;

    PomuSndObsDlgC();
    static const char* getClassName() { return "PomuSndObsDlgC"; }
};

static_assert(fitsDlgPool<PomuSndObsDlgC>());
