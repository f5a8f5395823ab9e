#include "appl/cog/cog_mea.h"

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_d0.h"
#include "appl/cog/cog_set.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

COGOMeaDlgC::COGOMeaDlgC(COGOApplC* i_pAppl) : COGOBaseDlgC(DLG_ID), m_appl(i_pAppl)
{
    QUARLO_ASSERT(true == isValid());
}

COGOMeaDlgC::~COGOMeaDlgC() = default;

bool COGOMeaDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void COGOMeaDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    if (i_e->getCode() == KeyEvtC::KC_ESC && QUARLO_ASSERT(m_appl)) {
        cogAnswerDlg(COGOSetDlgC::make(m_appl, m_appl->getCurrentTask()), DlgCmdC::MD_REPLACE, io_rpCmd);
    }
}
