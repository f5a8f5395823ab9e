#include "appl/mnu/mnu_dcl2.h"

#include <iterator>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/mnu/mnu_appl.h"
#include "appl/mnu/mnu_dqa1.h"
#include "appl/mnu/mnu_sst.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timerevt.h"
#include "mmii/cmdanswer.h"
#include "mmii/owntimer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);

// The entries of the format list by format.
constexpr SelectionListAdgC::TxtIdT FORMAT_TEXTS[] = {1440, 1441, 1442};

} // namespace

MnuCl2DlgC::MnuCl2DlgC()
    : UserDialogAdgC(DIALOG_ID), m_entry(readClockDateTime()), m_timer(0),
      m_adgDateShown(ADG_DATE_SHOWN, &m_now, nullptr), m_adgDate(ADG_DATE, &m_now, &s_userCmd),
      m_softkeys(ADG_SOFTKEYS), m_adgLstFormat(ADG_FORMAT)
{
    const RcT rc = olmetGetSysShort(STA_DATE_FORMAT, &m_sFormat);
    QUARLO_ASSERT(RC_OK==rc);
    m_sEntryFormat = m_sFormat;
    m_softkeys.addSoftkey(SK_KEEP, &s_userCmd);
    m_softkeys.addSoftkey(SK_CANCEL, &s_userCmd);
    for (SelectionListAdgC::TxtIdT text : FORMAT_TEXTS) {
        m_adgLstFormat.addText(text, &s_userCmd);
    }
}

MnuCl2DlgC::~MnuCl2DlgC() = default;

void MnuCl2DlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    m_timer.start(MnuQa1DlgC::REFRESH_MS);
    refresh();
}

void MnuCl2DlgC::onDeactivate()
{
    m_timer.stop();
    UserDialogAdgC::onDeactivate();
}

void MnuCl2DlgC::refresh()
{
    m_now = readClockDateTime();
    if (m_sFormat < 0 || m_sFormat >= static_cast<std::int16_t>(std::size(FORMAT_TEXTS))) {
        m_sFormat = 0;
    }
    m_adgLstFormat.setIdx(static_cast<SelectionListAdgC::IdxT>(m_sFormat));
}

void MnuCl2DlgC::restore()
{
    setCurrentDateTime(m_entry);
    const RcT rc = olmetSetSysShort(STA_DATE_FORMAT, m_sEntryFormat);
    QUARLO_ASSERT(RC_OK==rc);
}

bool MnuCl2DlgC::isChanged() const
{
    const DateTimeC now = readClockDateTime();
    return now.getYear() != m_entry.getYear() || now.getMonth() != m_entry.getMonth() ||
           now.getDay() != m_entry.getDay() || m_sFormat != m_sEntryFormat;
}

void MnuCl2DlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &MnuCl2DlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_TIMER) {
        dispatchEvt(getClassName(), "handleTimerEvt", &MnuCl2DlgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void MnuCl2DlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void MnuCl2DlgC::handleTimerEvt(TimerEvtC* i_e, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr && isOwnTimer(i_e, m_timer)) {
        refresh();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void MnuCl2DlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr || i_e->getCode() != KeyEvtC::KC_ESC) {
        return;
    }
    if (isChanged() && staysOnLeaveQuestion(this, io_rpCmd)) {
        return;
    }
    restore();
    answerMnuDialog(this, new MgrSysSettingDlgC(), DlgCmdC::MD_REPLACE, io_rpCmd);
}

void MnuCl2DlgC::onFormat()
{
    if (isParamLocked(STA_DATE_FORMAT)) {
        // The list shows the stored format again at the next refresh.
        InfoMsg6420C box;
        box.runModal();
        return;
    }
    const SelectionListAdgC::TxtIdT text = m_adgLstFormat.getCurrentText();
    for (std::int16_t format = 0; format < static_cast<std::int16_t>(std::size(FORMAT_TEXTS)); ++format) {
        if (FORMAT_TEXTS[format] == text) {
            m_sFormat = format;
        }
    }
    const RcT rc = olmetSetSysShort(STA_DATE_FORMAT, m_sFormat);
    QUARLO_ASSERT(RC_OK==rc);
    refresh();
}

void MnuCl2DlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_adgDate || pSender == &m_adgLstFormat) {
        if (pSender == &m_adgDate) {
            setCurrentDateTime(m_now);
            refresh();
        } else {
            onFormat();
        }
        answerNop(io_rpCmd);
        return;
    }
    if (pSender != &m_softkeys) {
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
