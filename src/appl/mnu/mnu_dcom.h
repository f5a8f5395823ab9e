// The communication parameters of the serial interface, edited in the
// settings record.
#pragma once

#include "mmii/userappl.h"

class MnuSettingsC;

class MnuComDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 1450;

    // Without a record it works on the global one, snapshot first.
    explicit MnuComDlgC(MnuSettingsC* i_pData);
    ~MnuComDlgC() override;

    static const char* getClassName() { return "MnuComDlgC"; }

private:
    MnuSettingsC* m_data;
};

static_assert(fitsDlgPool<MnuComDlgC>());
