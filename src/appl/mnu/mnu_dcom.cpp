#include "appl/mnu/mnu_dcom.h"

#include "appl/mnu/mnu_sglo.h"
#include "plat/debug.h"

MnuComDlgC::MnuComDlgC(MnuSettingsC* i_pData) : UserDialogAdgC(DIALOG_ID), m_data(i_pData)
{
    if (m_data == nullptr) {
        m_data = getMnuSettings();
        m_data->takeSnapshot();
    }
    QUARLO_ASSERT(m_data);
}

MnuComDlgC::~MnuComDlgC() = default;
