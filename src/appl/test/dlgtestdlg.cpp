/*
 * Wraps a dialog id in a plain dialog that is valid only as widget type WDG_DIALOG.
 */
#include "appl/test/dlgtestdlg.h"

#include "lib_mmi/widget.h"
#include "plat/debug.h"

DlgTestDlgC::DlgTestDlgC(IdT i_dialogId) : UserDialogAdgC(i_dialogId)
{
    QUARLO_ASSERT(true == isValid());
}

bool DlgTestDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}
