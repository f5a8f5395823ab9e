// The start-up key sequence: replay on or off, record a new one, run it.
#pragma once

#include "mmii/userappl.h"

class MnuSeqDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 1600;

    MnuSeqDlgC();
    ~MnuSeqDlgC() override;

    static const char* getClassName() { return "MnuSeqDlgC"; }
};

static_assert(fitsDlgPool<MnuSeqDlgC>());
