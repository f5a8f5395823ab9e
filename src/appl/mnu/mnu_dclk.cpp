/*
 * Runs a page that shows the live clock and lets the user change it, leaving the fields themselves
 * to the derived class. Activation starts a timer whose ticks call refresh(); commands go first to
 * takeEntry() and then to the softkeys, and ESC is handled as a key event. The clock value read at
 * construction stays in m_entry for the derived restore(), so leaving with cancel or ESC calls
 * restore() before the next dialog is answered.
 */
#include "appl/mnu/mnu_dclk.h"

#include "appl/com/com_func.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dqa1.h"
#include "appl/mnu/mnu_sst.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/timerevt.h"
#include "mmii/cmdanswer.h"
#include "mmii/owntimer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

} // namespace

// The constructor must not call refresh(): the derived part does not exist yet, so the pure
// virtual could not be reached. The first refresh() comes from onActivate().
MnuClockDlgC::MnuClockDlgC(IdT i_dialogId, IdT i_softkeysId, SoftkeysAdgC::SoftkeyIdT i_skKeep,
                           SoftkeysAdgC::SoftkeyIdT i_skCancel, const char* i_pcClassName)
    : UserDialogAdgC(i_dialogId), m_entry(readClockDateTime()), m_timer(0), m_softkeys(i_softkeysId),
      m_skKeep(i_skKeep), m_skCancel(i_skCancel), m_pcClassName(i_pcClassName)
{
    m_softkeys.addSoftkey(m_skKeep, &s_userCmd);
    m_softkeys.addSoftkey(m_skCancel, &s_userCmd);
}

MnuClockDlgC::~MnuClockDlgC() = default;

void MnuClockDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    m_timer.start(MnuQa1DlgC::REFRESH_MS);
    refresh();
}

void MnuClockDlgC::onDeactivate()
{
    m_timer.stop();
    UserDialogAdgC::onDeactivate();
}

void MnuClockDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(m_pcClassName, "handleKeyEvt", &MnuClockDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_TIMER) {
        dispatchEvt(m_pcClassName, "handleTimerEvt", &MnuClockDlgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void MnuClockDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USER) {
        traceCmd(m_pcClassName, "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void MnuClockDlgC::handleTimerEvt(TimerEvtC* i_e, CommandC*& io_rpCmd)
{
    // A tick is taken only when it comes from this page's timer and no other command is waiting,
    // which the new one would otherwise overwrite.
    if (io_rpCmd == nullptr && isOwnTimer(i_e, m_timer)) {
        refresh();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void MnuClockDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr || i_e->getCode() != KeyEvtC::KC_ESC) {
        return;
    }
    // The question is asked only after a change; when the user stays, restore() is skipped and the
    // entries remain in force.
    if (isChanged() && staysOnLeaveQuestion(this, io_rpCmd)) {
        return;
    }
    restore();
    answerMnuDialog(this, new MgrSysSettingDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void MnuClockDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    // The page's own fields come first; what takeEntry() turns down must come from the softkey
    // bar.
    if (takeEntry(io_rpCmd->getSender())) {
        answerNop(io_rpCmd);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        QUARLO_ASSERT(false);
        return;
    }
    const SoftkeysAdgC::SoftkeyIdT softkey = m_softkeys.getLastSoftkeyId();
    if (softkey != m_skKeep && softkey != m_skCancel) {
        QUARLO_ASSERT(false);
        return;
    }
    if (softkey == m_skCancel) {
        restore();
    }
    answerMnuDialog(this, new MnuQa1DlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
}
