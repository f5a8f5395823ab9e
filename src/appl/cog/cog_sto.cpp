#include "appl/cog/cog_sto.h"

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_d0.h"
#include "appl/cog/cog_res.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

COGOStoDlgC::COGOStoDlgC(COGOApplC* i_pAppl) : COGOBaseDlgC(DLG_ID), m_appl(i_pAppl)
{
    QUARLO_ASSERT(true == isValid());
}

COGOStoDlgC::~COGOStoDlgC() = default;

bool COGOStoDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void COGOStoDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    if (i_e->getCode() == KeyEvtC::KC_ESC && QUARLO_ASSERT(m_appl)) {
        cogAnswerDlg(COGOResDlgC::makeAgain(m_appl, m_appl->getCurrentTask(), m_taskName), DlgCmdC::MD_REPLACE,
                     io_rpCmd);
    }
}
