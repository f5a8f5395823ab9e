#include "ioa/topcon/tpcnsdlg.h"

#include "lib_mmi/widget.h"
#include "plat/debug.h"

TopconSetoutDlgC::TopconSetoutDlgC(ApplicationC* i_pAppl) : UserDialogAdgC(DLG_SETOUT), m_pAppl(i_pAppl)
{
    QUARLO_ASSERT(true == isValid());
}

TopconSetoutDlgC::~TopconSetoutDlgC() = default;

bool TopconSetoutDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pAppl != nullptr;
}
