#include "appl/cog/cog_set.h"

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_d0.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// The menu action that leads back to the menu a task was chosen from.
SoftkeysAdgC::SoftkeyIdT backAction(COGOSetDlgC::TaskE i_task)
{
    switch (i_task) {
    case COGOSetDlgC::TASK_INVERSE:
    case COGOSetDlgC::TASK_TRAVERSE:
        return 11006;
    case COGOSetDlgC::TASK_BB:
    case COGOSetDlgC::TASK_BD:
    case COGOSetDlgC::TASK_DD:
    case COGOSetDlgC::TASK_FP:
        return 11007;
    case COGOSetDlgC::TASK_DO:
    case COGOSetDlgC::TASK_SPDO:
        return 11008;
    case COGOSetDlgC::TASK_EXTEN:
    default:
        return 11016;
    }
}

} // namespace

COGOSetDlgC::COGOSetDlgC(IdT i_dialogId, COGOApplC* i_pAppl, TaskE i_task)
    : UserDialogAdgC(i_dialogId), m_appl(i_pAppl), m_task(i_task)
{
    QUARLO_ASSERT(true == isValid());
    if (QUARLO_ASSERT(m_appl)) {
        m_appl->setCurrentTask(m_task);
    }
}

bool COGOSetDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void COGOSetDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(className(), "handleKeyEvt", &COGOSetDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void COGOSetDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    switch (i_e->getCode()) {
    case KeyEvtC::KC_ESC:
        COGOMenuDlgC::runAction(m_appl, backAction(m_task), io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        if (m_task == TASK_INVERSE) {
            olmetBeepAlarm();
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        }
        return;
    default:
        return;
    }
}
