/*
 * Runs the two questions that may follow a COGO result, each a dialog with two softkeys. The
 * shared base gives both softkeys one command, so a press is told apart by the bar's last softkey
 * id, which it hands to the derived dialog's onSoftkey. Keys that the derived dialog refuses end
 * in a beep. An accepted answer builds the next dialog from the application's current task and
 * puts it in place of the question through the command reference.
 */
#include "appl/cog/cog_ask.h"

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_d0.h"
#include "appl/cog/cog_msg.h"
#include "appl/cog/cog_res.h"
#include "appl/cog/cog_set.h"
#include "appl/cog/cog_sto.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// The one command of each question's module.
UserCmdC* askRecordCmd()
{
    // Static, so the command outlives each dialog whose softkeys point to it.
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return &s_cmd;
}

UserCmdC* askTerminalCmd()
{
    static UserCmdC s_cmd(UserCmdC::CMD_USER, 0);
    return &s_cmd;
}

} // namespace

COGOAskDlgC::COGOAskDlgC(IdT i_dialogId, COGOApplC* i_pAppl, IdT i_softkeysId, SoftkeysAdgC::SoftkeyIdT i_first,
                         SoftkeysAdgC::SoftkeyIdT i_second, CommandC* i_pCmd)
    : COGOBaseDlgC(i_dialogId), m_appl(i_pAppl), m_softkeys(i_softkeysId)
{
    QUARLO_ASSERT(true == isValid());
    m_softkeys.addSoftkey(i_first, i_pCmd);
    m_softkeys.addSoftkey(i_second, i_pCmd);
}

COGOAskDlgC::~COGOAskDlgC() = default;

bool COGOAskDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_softkeys.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void COGOAskDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // A key that already produced a command is left alone, without a beep.
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    if (refusesKey(i_e->getCode())) {
        olmetBeepAlarm();
        // The empty command marks the key as answered; with the reference still null it would
        // count as unhandled, as a key that passes does.
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void COGOAskDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER) || !QUARLO_ASSERT(m_appl)) {
        return;
    }
    if (io_rpCmd->getSender() == &m_softkeys) {
        onSoftkey(m_softkeys.getLastSoftkeyId(), io_rpCmd);
    }
}

AskRecordDlgC::AskRecordDlgC(COGOApplC* i_pAppl)
    : COGOAskDlgC(DLG_ID, i_pAppl, ADG_SOFTKEYS, SK_RECORD, SK_STAKE_OUT, askRecordCmd())
{
}

bool AskRecordDlgC::refusesKey(KeyEvtC::CodeT i_code) const
{
    // A range test: it relies on the order of the key codes, so a code added between these two is
    // refused as well.
    return i_code >= KeyEvtC::KC_USER && i_code <= KeyEvtC::KC_AUX_33;
}

void AskRecordDlgC::onSoftkey(SoftkeysAdgC::SoftkeyIdT i_pressed, CommandC*& io_rpCmd)
{
    if (i_pressed == SK_RECORD) {
        // The stake-out needs the task values: recording clears none.
        if (!COGOResDlgC::recordTask(*m_appl, m_appl->getCurrentTask())) {
            // Without a stored record no replace command is made, so the stake-out does not open.
            return;
        }
        CogMsg11090C box;
        box.runModal();
    } else if (i_pressed != SK_STAKE_OUT) {
        return;
    }
    cogAnswerDlg(new COGOStoDlgC(m_appl), DlgCmdC::MD_REPLACE, io_rpCmd);
}

AskTerminalDlgC::AskTerminalDlgC(COGOApplC* i_pAppl)
    : COGOAskDlgC(DLG_ID, i_pAppl, ADG_SOFTKEYS, SK_NEW, SK_BACK, askTerminalCmd())
{
}

bool AskTerminalDlgC::refusesKey(KeyEvtC::CodeT i_code) const
{
    return i_code == KeyEvtC::KC_ESC || i_code == KeyEvtC::KC_USER || i_code == KeyEvtC::KC_FNC ||
           i_code == KeyEvtC::KC_MENU;
}

void AskTerminalDlgC::onSoftkey(SoftkeysAdgC::SoftkeyIdT i_pressed, CommandC*& io_rpCmd)
{
    const int task = m_appl->getCurrentTask();
    if (i_pressed == SK_BACK) {
        cogAnswerDlg(COGOResDlgC::makeAgain(m_appl, task, m_taskName), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    }
    if (i_pressed == SK_NEW) {
        cogAnswerDlg(COGOSetDlgC::make(m_appl, task), DlgCmdC::MD_REPLACE, io_rpCmd);
        COGOResDlgC::clearAfterStore(*m_appl, task, true);
    }
}
