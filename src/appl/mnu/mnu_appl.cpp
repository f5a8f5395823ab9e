/*
 * Hosts the settings dialogs and gives them the helpers they answer with. activate opens the first
 * dialog according to the mode; from then on the dialogs move by putting a command into io_rpCmd
 * through the answer functions. Keys that arrive here unanswered are filtered in handleKeyEvt, and
 * reports from two known senders can bring up the main settings menu. deactivate closes whatever
 * dialogs are still open.
 */
#include "appl/mnu/mnu_appl.h"

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_start.h"
#include "appl/mnu/mnu_dm1.h"
#include "appl/mnu/mnu_ds1.h"
#include "appl/mnu/mnu_sst.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timer.h"
#include "lib_mmi/timerevt.h"
#include "mmii/cmdanswer.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

namespace {

// The distance measured before the settings must not be recorded after them.
constexpr std::int16_t MEAS_PROGRAM_CLEAR = 3;
constexpr std::int16_t MEAS_MODE_CLEAR = 1;

} // namespace

void answerMnuDialog(DialogAdgC* i_pSender, DialogAdgC* i_pDlg, std::uint32_t i_mode, CommandC*& io_rpCmd)
{
    const bool bDlgCmd = answerDlgCmd(i_pDlg, i_mode, io_rpCmd);
    QUARLO_ASSERT(bDlgCmd);
    if (io_rpCmd != nullptr) {
        // Set only now, because answerDlgCmd puts a new command in place of the pending one.
        io_rpCmd->setSender(i_pSender);
    }
}

// The pending command is deleted here, so the caller must not keep a pointer to it. Afterwards
// io_rpCmd holds the new command, or null if none could be created.
void answerMnuApplEnd(AdgetC* i_pSender, ApplCmdC::ModeT i_mode, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    auto* const applCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    QUARLO_ASSERT(applCmd);
    if (applCmd != nullptr) {
        applCmd->setAppl(nullptr, i_mode);
        applCmd->setSender(i_pSender);
    }
    io_rpCmd = applCmd;
}

void answerMnuApplStart(AdgetC* i_pSender, ApplicationC* i_pAppl, CommandC*& io_rpCmd)
{
    const bool bApplCmd = answerApplCmd(i_pAppl, ApplCmdC::MD_START, io_rpCmd);
    QUARLO_ASSERT(bApplCmd);
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(i_pSender);
    }
}

bool staysOnLeaveQuestion(AdgetC* i_pSender, CommandC*& io_rpCmd)
{
    RLiQuitApplDlgC box;
    // Zero means the user stays. With any other answer the pending command is left as it was, so
    // the caller can carry on with leaving.
    if (box.runModal() != 0) {
        return false;
    }
    answerNop(io_rpCmd);
    QUARLO_ASSERT(io_rpCmd);
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(i_pSender);
    }
    return true;
}

MenuApplC::MenuApplC(std::int32_t i_mode) : m_mode(i_mode)
{
    const RcT retval = olmetDoMeasure(MEAS_PROGRAM_CLEAR, MEAS_MODE_CLEAR);
    QUARLO_ASSERT(RC_OK == retval);
    QUARLO_ASSERT(true == isValid ());
}

MenuApplC::~MenuApplC() = default;

bool MenuApplC::isValid() const
{
    return ApplicationC::isValid();
}

bool MenuApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    DialogAdgC* pDlg = nullptr;
    // The mode only decides the first dialog; a mode without a case of its own is no error and
    // gets the programs menu.
    switch (m_mode) {
    case MODE_SETTINGS:
        pDlg = new MnuS1DlgC(MnuS1DlgC::DIALOG_ID, nullptr);
        break;
    case MODE_SYSTEM_SETTINGS:
        pDlg = new MgrSysSettingDlgC();
        break;
    default:
        pDlg = makeProgramMenu();
        break;
    }
    return openAndActivateDlg(*this, pDlg);
}

bool MenuApplC::deactivate()
{
    // If the base refuses, the dialogs stay open and the application carries on with them.
    if (!UserApplicationC::deactivate()) {
        return false;
    }
    closeAllDialogs(*this);
    QUARLO_ASSERT(getActiveDlg()==NULL);
    return true;
}

void MenuApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // Key events end in handleKeyEvt and are not passed to the base class.
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &MenuApplC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
}

void MenuApplC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

void MenuApplC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY);
    // A command already present means the key has been answered; replacing it would lose that
    // answer.
    if (i_e == nullptr || io_rpCmd != nullptr) {
        return;
    }
    // The test below is a range, so it depends on the order of the key codes: a code placed
    // between KC_USER and KC_AUX_33 is blocked as well.
    const KeyEvtC::CodeT code = i_e->getCode();
    // USER, the record keys, FNC and MENU (and 33 after it): what would start another program.
    if (code >= KeyEvtC::KC_USER && code <= KeyEvtC::KC_AUX_33) {
        olmetBeepAlarm();
        // The empty command marks the key as answered. For keys outside the range io_rpCmd stays
        // null.
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    }
}

void MenuApplC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT(UserCmdC::CMD_USERDLG == io_rpCmd->getType ());
    const auto* const pSender = dynamic_cast<const AdgetC*>(io_rpCmd->getSender());
    const auto* const pReport = dynamic_cast<const UserDlgCmdC*>(io_rpCmd);
    // A sender that is no adget, or a command that is no dialog report, is left pending without
    // any action.
    if (pSender == nullptr || pReport == nullptr) {
        return;
    }
    switch (pSender->getId()) {
    case ADG_REPORT_250:
        // The two senders are read in opposite ways: from 250 only the value 4 opens the menu,
        // from 260 every value except 3 does.
        if (pReport->getValue() == 4) {
            showMainSettingsMenu();
        }
        return;
    case ADG_REPORT_260:
        if (pReport->getValue() != 3) {
            showMainSettingsMenu();
        }
        return;
    default:
        return;
    }
}

void MenuApplC::showMainSettingsMenu()
{
    // closeDlg hands back the dialog it takes off, and it is deleted here before the menu opens,
    // so the menu takes its place instead of lying on top. The caller reads nothing more from the
    // report's sender afterwards.
    delete closeDlg();
    if (auto* const pMenu = new MnuM1DlgC()) {
        openDlg(pMenu);
    }
}
