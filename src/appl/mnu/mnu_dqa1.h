// The first status page: the instrument's state, refreshed every second.
#pragma once

#include "mmii/userappl.h"

class MnuQa1DlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 900;

    MnuQa1DlgC();
    ~MnuQa1DlgC() override;

    static const char* getClassName() { return "MnuQa1DlgC"; }
};

static_assert(fitsDlgPool<MnuQa1DlgC>());
