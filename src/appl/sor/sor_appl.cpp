/*
 * Runs the set-orientation program as a state machine in which a state holds at most one dialog
 * and the dialog's exit code picks the next state. Activation, dialog commands and the ESC key all
 * go through setApplState, which leaves the old state, deletes its dialog and then enters the new
 * state. The exit code comes from the dialog object itself, so it has to be read before that
 * dialog is dropped. The dialogs for entry, measuring and results work on the one SorDataC held
 * here, so points and readings outlive the dialog that gathered them. The end of a run is answered
 * with a terminate command.
 */
#include "appl/sor/sor_appl.h"

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/sor/sor_dlg.h"
#include "appl/sor/sor_man.h"
#include "appl/sor/sor_meas.h"
#include "appl/sor/sor_msg.h"
#include "appl/sor/sor_res.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// The orientation's own id, handed to user key functions and to the FNC menu; the id of the
// calling program is kept apart from it in m_sorData.m_applId.
constexpr char SUB_APPL_ID = sor::APPL_ID_ORIENTATION;
// The highest application id.
constexpr int APPL_ID_LAST = 127;

// The command is newly allocated and names no application; it belongs to whoever holds the command
// slot that handleDlgCmd or handleKeyEvt puts it in.
CommandC* newTerminateCommand()
{
    auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    return pCmd;
}

// Writes o_code only when the dialog really is a DialogT. The returned 1 or 0 lets currentExitCode
// chain the calls with || and stop at the first match; a null dialog matches no type and gives 0.
template <class DialogT>
int exitCodeOf(const DialogAdgC* i_pDlg, int& o_code)
{
    if (const auto* const pDlg = dynamic_cast<const DialogT*>(i_pDlg)) {
        o_code = pDlg->getExitCode();
        return 1;
    }
    return 0;
}

} // namespace

SetOrientationApplC::SetOrientationApplC(char i_callerApplId)
{
    m_sorData.readSystemValues();
    QUARLO_ASSERT(i_callerApplId >= ApplIdFirst && i_callerApplId <= APPL_ID_LAST);
    m_sorData.m_applId = i_callerApplId;
}

SetOrientationApplC::~SetOrientationApplC()
{
    if (m_bApplIsRunning || m_applState != ST_END) {
        // The state is ended before deactivate(), because deactivate() takes the dialog off the
        // stack without deleting it, while ST_END deletes it.
        setApplState(ST_END);
        deactivate();
    }
    QUARLO_ASSERT(!m_bApplIsRunning);
    QUARLO_ASSERT(m_currentDialog == nullptr && getActiveDlg() == nullptr);
}

bool SetOrientationApplC::isValid() const
{
    return ApplicationC::isValid();
}

// --- states ------------------------------------------------------------------------------

int SetOrientationApplC::currentExitCode() const
{
    // The code stays 0 without a dialog and for a type not listed below, such as the confirm box.
    // That does no harm there, since ST_CONFIRM ends the run without looking at the code.
    int code = 0;
    const DialogAdgC* const pDlg = m_currentDialog;
    exitCodeOf<SorSelectDlgC>(pDlg, code) || exitCodeOf<SorJp2DlgC>(pDlg, code) ||
        exitCodeOf<SorBsPtIdEntryDlgC>(pDlg, code) || exitCodeOf<SorManualDlgC>(pDlg, code) ||
        exitCodeOf<SorMeasureDlgC>(pDlg, code) || exitCodeOf<SorResultsDlgC>(pDlg, code) ||
        exitCodeOf<SorResidualsDlgC>(pDlg, code);
    return code;
}

void SetOrientationApplC::dropCurrentDialog()
{
    if (m_currentDialog == nullptr) {
        return;
    }
    // closeDlg() is not told which dialog to close, so it is called only while the state's own
    // dialog is the active one; otherwise it would take off whatever lies on top.
    if (getActiveDlg() == m_currentDialog) {
        closeDlg();
    }
    delete m_currentDialog;
    m_currentDialog = nullptr;
}

// Must run while the entry dialog still exists, since the exit code is read from it. The result
// can differ from the state asked for: an activation asks for ST_BS_PT_ID_ENTRY again and, after a
// search that found a point with coordinates, gets ST_MEASURE.
int SetOrientationApplC::leavePointEntry(int i_state)
{
    // A program that ends while its point search runs on top takes over
    // nothing: no box, and no measuring state instead of the end.
    if (i_state == ST_END) {
        return ST_END;
    }
    int state = i_state;
    switch (currentExitCode()) {
    case SorBsPtIdEntryDlgC::EXIT_SEARCH_ENTRY:
    case SorBsPtIdEntryDlgC::EXIT_SEARCH_LIST:
    case SorBsPtIdEntryDlgC::EXIT_SEARCH_ALL: {
        m_sorData.m_ptSrchResult.getPointId(m_sorData.m_srchPtId);
        const FSAddressC address = m_sorData.m_ptSrchResult.getRecId();
        if (!address.isValid()) {
            // Nothing found: the entry again.
            return ST_BS_PT_ID_ENTRY;
        }
        SorPointC point;
        loadPointFromRecord(address, point);
        m_sorData.addPoint(point);
        const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_sorData.m_reflHeight, 0);
        QUARLO_ASSERT(RC_OK == rc);
        // East and north are needed for the azimuth to the backsight, a height is not. Without
        // them the box is shown and the requested state stands, which on a new activation is the
        // point entry.
        if (!isSet(point.getEast()) || !isSet(point.getNorth())) {
            SorMsgBox2160C box;
            box.runModal();
        } else {
            state = ST_MEASURE;
        }
        return state;
    }
    case SorBsPtIdEntryDlgC::EXIT_POINT_ENTERED: {
        const SorPointC* const pPoint = m_sorData.getCurrTargPnt();
        if (pPoint == nullptr) {
            return state;
        }
        if (!isSet(pPoint->getEast()) || !isSet(pPoint->getNorth())) {
            SorMsgBox2160C box;
            box.runModal();
            return ST_BS_PT_ID_ENTRY;
        }
        return ST_MEASURE;
    }
    default:
        return state;
    }
}

int SetOrientationApplC::setApplState(int i_state)
{
    int state = i_state;
    // ST_INIT and ST_END hold no dialog, so there is nothing to drop. For the point entry the next
    // state is settled first and the dialog dropped after it, as the decision needs the exit code.
    switch (m_applState) {
    case ST_INIT:
    case ST_END:
        break;
    case ST_BS_PT_ID_ENTRY:
        state = leavePointEntry(i_state);
        dropCurrentDialog();
        break;
    default:
        QUARLO_ASSERT(NULL != m_currentDialog);
        dropCurrentDialog();
        break;
    }
    enterState(state);
    return state;
}

// The states that open a dialog expect the previous one to be gone already and the program to be
// marked as running; setApplState and activate() see to that.
void SetOrientationApplC::enterState(int i_state)
{
    DialogAdgC* pDlg = nullptr;
    switch (i_state) {
    case ST_INIT:
        m_sorData.readSystemValues();
        return;
    case ST_SELECT:
        pDlg = new SorSelectDlgC();
        break;
    case ST_JP2:
        pDlg = new SorJp2DlgC(&m_sorData);
        break;
    case ST_BS_PT_ID_ENTRY:
        pDlg = new SorBsPtIdEntryDlgC(&m_sorData);
        break;
    case ST_MANUAL:
        pDlg = new SorManualDlgC(&m_sorData);
        break;
    case ST_MEASURE:
        pDlg = new SorMeasureDlgC(&m_sorData);
        break;
    case ST_RESULTS:
        pDlg = new SorResultsDlgC(&m_sorData);
        break;
    case ST_RESIDUALS:
        pDlg = new SorResidualsDlgC(&m_sorData);
        break;
    case ST_CONFIRM:
        pDlg = new SorConfirmMsgBoxC();
        break;
    case ST_END:
        dropCurrentDialog();
        m_applState = ST_END;
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
    QUARLO_ASSERT(NULL == m_currentDialog);
    QUARLO_ASSERT(m_bApplIsRunning);
    // The assertion hands its condition on, so openDlg runs inside it. Only a dialog that was
    // opened is kept in m_currentDialog; a refused one is deleted here and the pointer stays null.
    if (QUARLO_ASSERT(openDlg(pDlg))) {
        m_currentDialog = pDlg;
    } else {
        delete pDlg;
    }
    m_applState = i_state;
}

// --- activation ----------------------------------------------------------------------------

bool SetOrientationApplC::activate()
{
    QUARLO_ASSERT(true == isValid());
    // Set before the state is entered, because enterState asserts a running program when it opens
    // a dialog.
    m_bApplIsRunning = true;
    if (m_applState == ST_END) {
        setApplState(ST_INIT);
    }
    // Every activation leaves the state and enters it again: the point
    // entry takes over what a point search found, and each state shows a
    // fresh dialog.
    setApplState(m_applState == ST_INIT ? ST_SELECT : m_applState);
    if (!reopenCurrentDialog(*this, m_currentDialog)) {
        return false;
    }
    if (UserApplicationC::activate()) {
        return true;
    }
    // When the base class refuses, the dialog opened above has to go again; ending the state
    // closes and deletes it.
    setApplState(ST_END);
    return false;
}

bool SetOrientationApplC::isFncMenuActive() const
{
    return isFncMenu(getActiveDlg());
}

bool SetOrientationApplC::deactivate()
{
    m_bApplIsRunning = false;
    const bool bDeactivated = UserApplicationC::deactivate();
    // The menu lies above the state's dialog, so it goes first; only then can the state's dialog
    // be the active one that the next step looks for. The menu is deleted because m_currentDialog
    // does not own it.
    if (isFncMenuActive()) {
        delete closeDlg();
    }
    if (m_currentDialog != nullptr && getActiveDlg() == m_currentDialog) {
        // Taken off the stack, not deleted: the state keeps it.
        closeDlg();
    }
    return bDeactivated;
}

// --- events and commands -------------------------------------------------------------------

void SetOrientationApplC::handleCmd(CommandC*& io_rpCmd)
{
    // Only dialog commands drive the state machine; a null command and all other types go on to
    // the base class.
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
        traceCmd(getClassName(), "CMD_DLG", "handleDlgCmd", io_rpCmd);
        handleDlgCmd(io_rpCmd);
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

void SetOrientationApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    // With the FNC menu on top, the command does not tell how the state's dialog was left. It is
    // addressed to this program and stays in the slot, and the state does not change. The cast
    // relies on handleCmd having checked the type.
    if (isFncMenuActive()) {
        static_cast<DlgCmdC*>(io_rpCmd)->setReceiver(this);
        return;
    }
    // Read once up front, because setApplState deletes the dialog that holds the code.
    const int code = currentExitCode();
    int next = -1;
    bool bEnd = false;
    switch (m_applState) {
    case ST_SELECT:
        next = code == SorSelectDlgC::EXIT_BACKSIGHT_POINTS ? ST_BS_PT_ID_ENTRY
               : code == SorSelectDlgC::EXIT_HZ_ENTRY       ? ST_JP2
                                                            : -1;
        QUARLO_ASSERT(code <= SorSelectDlgC::EXIT_HZ_ENTRY);
        break;
    case ST_JP2:
        next = code == SorJp2DlgC::EXIT_RECORDED ? ST_CONFIRM : -1;
        QUARLO_ASSERT(code <= SorJp2DlgC::EXIT_RECORDED);
        break;
    case ST_BS_PT_ID_ENTRY:
        // The point searches take effect when the state is left on the next
        // activation.
        next = code == SorBsPtIdEntryDlgC::EXIT_MANUAL          ? ST_MANUAL
               : code == SorBsPtIdEntryDlgC::EXIT_POINT_ENTERED ? ST_MEASURE
                                                                : -1;
        break;
    case ST_MANUAL:
        next = code == SorManualDlgC::EXIT_SET    ? ST_CONFIRM
               : code == SorManualDlgC::EXIT_BACK ? ST_BS_PT_ID_ENTRY
                                                  : -1;
        QUARLO_ASSERT(code <= SorManualDlgC::EXIT_BACK);
        break;
    case ST_MEASURE: {
        // The exit code is the index: 3 leads to ST_RESULTS, while 0 gives -1 and changes nothing.
        // EXIT_QUIT sets bEnd, which is looked at before next.
        static constexpr int NEXT[] = {-1, ST_MANUAL, ST_BS_PT_ID_ENTRY, ST_RESULTS, ST_CONFIRM};
        bEnd = code == SorMeasureDlgC::EXIT_QUIT;
        QUARLO_ASSERT(code >= 0 && code <= SorMeasureDlgC::EXIT_QUIT);
        next = code >= 0 && code < 5 ? NEXT[code] : -1;
        break;
    }
    case ST_RESULTS: {
        static constexpr int NEXT[] = {-1, ST_MEASURE, ST_RESIDUALS, ST_CONFIRM};
        bEnd = code == SorResultsDlgC::EXIT_QUIT;
        QUARLO_ASSERT(code >= 1 && code <= SorResultsDlgC::EXIT_QUIT);
        next = code >= 0 && code < 4 ? NEXT[code] : -1;
        break;
    }
    case ST_RESIDUALS: {
        // Code 3 has no successor here; its -1 keeps code 4 lined up with ST_CONFIRM.
        static constexpr int NEXT[] = {-1, ST_MEASURE, ST_RESULTS, -1, ST_CONFIRM};
        bEnd = code == SorResidualsDlgC::EXIT_QUIT;
        QUARLO_ASSERT(code >= 1 && code <= SorResidualsDlgC::EXIT_QUIT && code != 3);
        next = code >= 0 && code < 5 ? NEXT[code] : -1;
        break;
    }
    // However the box was left, the run is over.
    case ST_CONFIRM:
        bEnd = true;
        break;
    default:
        QUARLO_ASSERT(false);
        return;
    }
    if (bEnd) {
        delete io_rpCmd;
        setApplState(ST_END);
        io_rpCmd = newTerminateCommand();
        return;
    }
    if (next < 0) {
        // Exit code 0 (or one the table does not know): command and state
        // stay as they are.
        return;
    }
    // A change of state uses up the dialog's command. The slot gets a new do-nothing command, so
    // that the caller is not left with the deleted one.
    delete io_rpCmd;
    setApplState(next);
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
}

void SetOrientationApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command that is already in the slot has precedence, and the key is then ignored.
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        io_rpCmd = newTerminateCommand();
        setApplState(ST_END);
        return;
    case KeyEvtC::KC_USER:
        handleUserKey(io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        handleFncKey(io_rpCmd);
        return;
    default:
        return;
    }
}

void SetOrientationApplC::handleUserKey(CommandC*& io_rpCmd)
{
    std::int16_t function = 0;
    if (olmetGetSysShort(STA_USER_KEY, &function) != RC_OK) {
        return;
    }
    // The EDM mode is switched for the calling program, everything else runs
    // under the orientation's own id.
    const char applId = function == FN_EDM_MODE ? m_sorData.m_applId : SUB_APPL_ID;
    // A false return only sounds the alarm; the switch below still decides what is answered.
    if (!runUserKeyFunction(function, applId, io_rpCmd)) {
        olmetBeepAlarm();
    }
    switch (function) {
    case FN_EDM_MODE:
    case FN_PARAM_36:
        m_sorData.readSystemValues();
        // A mode brings its own reflector height (none without a prism):
        // the back-sight page shows the one in force.
        if (m_applState == ST_MEASURE && m_currentDialog != nullptr) {
            // The cast holds because ST_MEASURE is entered with no other dialog type than this
            // one.
            static_cast<SorMeasureDlgC*>(m_currentDialog)->updateValues();
        }
        break;
    case FN_HIDDEN_POINT:
        answerNopUnlessAnswered(io_rpCmd);
        return;
    case FN_HEIGHT_TRANSFER:
    case FN_OFFSET:
    case FN_CODING:
    case FN_CHECK_TIE:
    case FN_SETTINGS:
        // The started program's command, if any, is the answer.
        return;
    default:
        break;
    }
    // Functions that reach this point leave no empty slot: without a command of their own, a user
    // command with number 0 is the answer.
    if (io_rpCmd == nullptr) {
        io_rpCmd = new UserCmdC(UserCmdC::CMD_USER, 0);
    }
}

void SetOrientationApplC::handleFncKey(CommandC*& io_rpCmd)
{
    // While the menu is open, handleDlgCmd passes dialog commands on instead of reading them as
    // the exit of the state's dialog.
    answerFncMenu(m_sorData.m_applId, SUB_APPL_ID, this, io_rpCmd);
}
