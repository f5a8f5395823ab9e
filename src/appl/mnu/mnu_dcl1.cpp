#include "appl/mnu/mnu_dcl1.h"

#include "appl/com/com_func.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dqa1.h"
#include "appl/mnu/mnu_sst.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/timerevt.h"
#include "mmii/cmdanswer.h"
#include "mmii/owntimer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

} // namespace

MnuCl1DlgC::MnuCl1DlgC()
    : UserDialogAdgC(DIALOG_ID), m_entry(readClockDateTime()), m_timer(0),
      m_adgTimeShown(ADG_TIME_SHOWN, &m_now, nullptr), m_adgTime(ADG_TIME, &m_now, &s_userCmd),
      m_softkeys(ADG_SOFTKEYS)
{
    m_softkeys.addSoftkey(SK_KEEP, &s_userCmd);
    m_softkeys.addSoftkey(SK_CANCEL, &s_userCmd);
}

MnuCl1DlgC::~MnuCl1DlgC() = default;

void MnuCl1DlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    m_timer.start(MnuQa1DlgC::REFRESH_MS);
    refresh();
}

void MnuCl1DlgC::onDeactivate()
{
    m_timer.stop();
    UserDialogAdgC::onDeactivate();
}

void MnuCl1DlgC::refresh()
{
    m_now = readClockDateTime();
    if (!m_bEdited) {
        m_entry = m_now;
    }
}

void MnuCl1DlgC::restore()
{
    if (m_bEdited) {
        setCurrentDateTime(m_entry);
    }
}

void MnuCl1DlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &MnuCl1DlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_TIMER) {
        dispatchEvt(getClassName(), "handleTimerEvt", &MnuCl1DlgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void MnuCl1DlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void MnuCl1DlgC::handleTimerEvt(TimerEvtC* i_e, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr && isOwnTimer(i_e, m_timer)) {
        refresh();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void MnuCl1DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr || i_e->getCode() != KeyEvtC::KC_ESC) {
        return;
    }
    if (m_bEdited && staysOnLeaveQuestion(this, io_rpCmd)) {
        return;
    }
    restore();
    answerMnuDialog(this, new MgrSysSettingDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void MnuCl1DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    if (io_rpCmd->getSender() == &m_adgTime) {
        m_bEdited = true;
        setCurrentDateTime(m_now);
        refresh();
        answerNop(io_rpCmd);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        QUARLO_ASSERT(false);
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_CANCEL:
        restore();
        [[fallthrough]];
    case SK_KEEP:
        answerMnuDialog(this, new MnuQa1DlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}
