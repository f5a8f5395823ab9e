/*
 * Runs remote stake-out as a state machine in which a state has at most one dialog. A change of
 * state goes through setApplState, which removes the old state's dialog before it opens the next.
 * Remote events select the state by their subtype. Deactivation saves the current state in
 * m_nNextState and activation enters the state found there, so the program comes back where it
 * was. The serial-busy and remote-mode settings are raised by the constructor and cleared by the
 * destructor.
 */
#include "appl/rso/rso_appl.h"

#include "appl/com/com_fncdlg.h"
#include "appl/com/com_sysval.h"
#include "appl/com/sto_userkey.h"
#include "appl/rso/rso_dlg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remotevt.h"
#include "plat/debug.h"

namespace {

// Remote stake-out running, and remote mode.

// The common boxes' dialog ids, which may stand over a state dialog.
constexpr AdgetC::IdT FIRST_COMMON_BOX = 6000;
// Both ends belong to the range: isValid accepts 6000 and 6999 themselves.
constexpr AdgetC::IdT LAST_COMMON_BOX = 6999;

void setRemoteMode(std::int16_t i_sValue)
{
    RcT rc = olmetSetSysShort(STA_SERIAL_BUSY, i_sValue);
    QUARLO_ASSERT(RC_OK == rc);
    rc = olmetSetSysShort(STA_REMOTE_MODE, i_sValue);
    QUARLO_ASSERT(RC_OK == rc);
}

// The state to start in, from the event that started the program. Subtype 1 leads to the
// coordinate stake-out here, whereas handleRemEvt, with the program running, only refreshes the
// point id for it. No event, or another subtype, starts by waiting for data.
std::int32_t stateOfSubType(const RemoteEvtC* i_pRemEvt)
{
    if (i_pRemEvt == nullptr) {
        return RemoteStakeoutApplC::STATE_RECEIVE_DATA;
    }
    QUARLO_ASSERT(i_pRemEvt->isValid());
    switch (i_pRemEvt->getSubType()) {
    case 1:
    case 2:
    case 4:
    case 5:
        return RemoteStakeoutApplC::STATE_COORDINATE_STAKEOUT;
    case 3:
    case 6:
        return RemoteStakeoutApplC::STATE_GEOMETRY_STAKEOUT;
    default:
        return RemoteStakeoutApplC::STATE_RECEIVE_DATA;
    }
}

// The states that activation may enter. STATE_NONE and STATE_NO_DIALOG are not among them, since
// they mark a program that has not started or has put its dialog away.
bool isNextState(std::int32_t i_state)
{
    return i_state == RemoteStakeoutApplC::STATE_INIT || i_state == RemoteStakeoutApplC::STATE_RECEIVE_DATA ||
           i_state == RemoteStakeoutApplC::STATE_COORDINATE_STAKEOUT ||
           i_state == RemoteStakeoutApplC::STATE_GEOMETRY_STAKEOUT;
}

} // namespace

// Only notes the state to start in; activate opens the dialog. m_nNextState must be set before the
// assert, because isValid checks it.
RemoteStakeoutApplC::RemoteStakeoutApplC(const RemoteEvtC* i_pRemEvt)
    : m_terminateCmd(0), m_userCmd(UserCmdC::CMD_USER, 0), m_nNextState(stateOfSubType(i_pRemEvt))
{
    m_terminateCmd.setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    setRemoteMode(1);
    QUARLO_ASSERT(true == isValid());
}

RemoteStakeoutApplC::~RemoteStakeoutApplC()
{
    setRemoteMode(0);
    // Going to STATE_NO_DIALOG first deletes the dialog, and deactivate then finds no state left
    // to save or close.
    if (m_bApplIsRunning || m_nState != STATE_NO_DIALOG) {
        setApplState(STATE_NO_DIALOG);
        deactivate();
    }
    QUARLO_ASSERT(false == m_bApplIsRunning);
    QUARLO_ASSERT(NULL == m_pCurrentDlg);
    QUARLO_ASSERT(NULL == getActiveDlg());
}

// A box of the program's own or of the common ones may stand over the state
// dialog while it runs.
bool RemoteStakeoutApplC::isValid() const
{
    if (!ApplicationC::isValid() || !isNextState(m_nNextState)) {
        return false;
    }
    // Without a current dialog none of the three state pointers may be left over.
    if (m_pCurrentDlg == nullptr) {
        return m_pReceiveDataDlg == nullptr && m_pCoordinateStakeoutDlg == nullptr && m_pGeometryStakeoutDlg == nullptr;
    }
    for (const DialogAdgC* pDlg : {static_cast<const DialogAdgC*>(m_pReceiveDataDlg),
                                   static_cast<const DialogAdgC*>(m_pCoordinateStakeoutDlg),
                                   static_cast<const DialogAdgC*>(m_pGeometryStakeoutDlg)}) {
        // A state pointer that is set must be the current dialog, so two state dialogs can never
        // both count as valid.
        if (pDlg != nullptr && (pDlg != m_pCurrentDlg || !pDlg->isValid())) {
            return false;
        }
    }
    const DialogAdgC* const pActive = getActiveDlg();
    if (pActive == nullptr || pActive == m_pCurrentDlg || pActive == m_pFncDlg) {
        return true;
    }
    const AdgetC::IdT id = pActive->getId();
    return (id >= FIRST_COMMON_BOX && id <= LAST_COMMON_BOX) || id == RsoInvDataErrorMsgBoxC::DIALOG_ID;
}

bool RemoteStakeoutApplC::updatePointId()
{
    char text[WStringC::MAXLEN + 1] = {};
    if (olmetGetSysString(SYS_POINT_ID, text) != RC_OK) {
        // A failed read clears the target's id, so the previous point's id does not stay on as the
        // new one.
        m_stoGlobal.m_targetPtId = WStringC();
        return false;
    }
    m_stoGlobal.m_targetPtId = WStringC(text);
    return true;
}

// ---------------------------------------------------------------------------
// Lifecycle and states

bool RemoteStakeoutApplC::activate()
{
    if (m_bApplIsRunning) {
        return false;
    }
    m_bApplIsRunning = true;
    bool bResult = true;
    // The first start passes through STATE_INIT, which resets m_stoGlobal before a dialog can use
    // it. A return from STATE_NO_DIALOG skips that step and so keeps the data gathered before.
    if (m_nState == STATE_NONE) {
        bResult = setApplState(STATE_INIT) && setApplState(m_nNextState);
    } else if (m_nState == STATE_NO_DIALOG) {
        bResult = setApplState(m_nNextState);
    } else {
        QUARLO_ASSERT(false);
    }
    if (getActiveDlg() != nullptr && !ApplicationC::activate()) {
        DialogAdgC* const pDlg = closeDlg();
        QUARLO_ASSERT(pDlg == m_pCurrentDlg);
        bResult = false;
    }
    return bResult;
}

bool RemoteStakeoutApplC::deactivate()
{
    bool bResult = UserApplicationC::deactivate();
    if (m_nState != STATE_NO_DIALOG) {
        // Saved before the change, because setApplState overwrites m_nState.
        m_nNextState = m_nState;
        bResult = setApplState(STATE_NO_DIALOG) && bResult;
    }
    m_bApplIsRunning = false;
    return bResult;
}

bool RemoteStakeoutApplC::closeStateDialog()
{
    DialogAdgC* pDlg = nullptr;
    switch (m_nState) {
    case STATE_RECEIVE_DATA:
        pDlg = m_pReceiveDataDlg;
        break;
    case STATE_COORDINATE_STAKEOUT:
        pDlg = m_pCoordinateStakeoutDlg;
        break;
    case STATE_GEOMETRY_STAKEOUT:
        pDlg = m_pGeometryStakeoutDlg;
        break;
    default:
        // The other states have no dialog, so there is nothing to close and that counts as
        // success.
        return true;
    }
    if (!QUARLO_ASSERT(pDlg != nullptr && pDlg == m_pCurrentDlg)) {
        return false;
    }
    if (getActiveDlg() == pDlg) {
        DialogAdgC* const pClosed = closeDlg();
        QUARLO_ASSERT(pClosed == pDlg);
    }
    // The application owns its state dialogs: closeDlg only takes the dialog off the display, and
    // the object is deleted here.
    delete pDlg;
    // Just one of the three was set, but clearing them all together with m_pCurrentDlg gives the
    // empty condition that isValid asks for.
    m_pReceiveDataDlg = nullptr;
    m_pCoordinateStakeoutDlg = nullptr;
    m_pGeometryStakeoutDlg = nullptr;
    m_pCurrentDlg = nullptr;
    return true;
}

bool RemoteStakeoutApplC::openStateDialog(std::int32_t i_state)
{
    DialogAdgC* pDlg = nullptr;
    switch (i_state) {
    case STATE_RECEIVE_DATA:
        QUARLO_ASSERT(NULL == m_pReceiveDataDlg);
        pDlg = m_pReceiveDataDlg = new RsoReceiveDataDlgC(this);
        break;
    case STATE_COORDINATE_STAKEOUT:
        QUARLO_ASSERT(NULL == m_pCoordinateStakeoutDlg);
        pDlg = m_pCoordinateStakeoutDlg = new RsoCoordinateStakeoutDlgC(this);
        break;
    // Stands for STATE_GEOMETRY_STAKEOUT, since setApplState calls with the three dialog states
    // only.
    default:
        QUARLO_ASSERT(NULL == m_pGeometryStakeoutDlg);
        pDlg = m_pGeometryStakeoutDlg = new RsoGeometryStakeoutDlgC(this);
        break;
    }
    if (pDlg == nullptr) {
        return false;
    }
    // Set before openDlg, so that the state pointer and m_pCurrentDlg already agree, as isValid
    // demands, while the dialog opens.
    m_pCurrentDlg = pDlg;
    openDlg(pDlg);
    return QUARLO_ASSERT(getActiveDlg() == pDlg);
}

bool RemoteStakeoutApplC::setApplState(std::int32_t i_newApplState)
{
    // The function menu has to go first: closeStateDialog calls closeDlg only when the state
    // dialog is the active one, which it is not with the menu on top.
    if (m_pFncDlg != nullptr && getActiveDlg() == m_pFncDlg) {
        closeDlg();
        delete m_pFncDlg;
        m_pFncDlg = nullptr;
    }
    // Must come before m_nState changes, because the old state tells which dialog to close.
    // Entering the current state again therefore also deletes its dialog and builds a new one.
    bool bResult = closeStateDialog();
    m_nState = i_newApplState;
    switch (i_newApplState) {
    case STATE_INIT:
        m_stoGlobal.init();
        QUARLO_ASSERT(NULL == m_pCurrentDlg);
        return bResult;
    case STATE_RECEIVE_DATA:
    case STATE_COORDINATE_STAKEOUT:
    case STATE_GEOMETRY_STAKEOUT:
        // The opening stands first in the condition, so it takes place even when the closing
        // failed; the result still reports that failure.
        return openStateDialog(i_newApplState) && bResult;
    case STATE_NO_DIALOG:
        // The dialog of the state left went with it.
        return m_pCurrentDlg != nullptr && bResult;
    default:
        QUARLO_ASSERT(false);
        return false;
    }
}

// ---------------------------------------------------------------------------
// Events

void RemoteStakeoutApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event counts as EVT_INVALID and goes to the base class with the other types not
    // handled here.
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &RemoteStakeoutApplC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_REMOTE:
        dispatchEvt(getClassName(), "handleRemEvt", &RemoteStakeoutApplC::handleRemEvt, i_pEvt, io_rpCmd);
        return;
    default:
        UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void RemoteStakeoutApplC::answerUserCmd(CommandC*& io_rpCmd)
{
    // A copy goes out, so the member stays as it is for the next answer.
    io_rpCmd = m_userCmd.clone();
}

void RemoteStakeoutApplC::answerTerminate(CommandC*& io_rpCmd)
{
    io_rpCmd = m_terminateCmd.clone();
}

void RemoteStakeoutApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // An event that already has a command as its answer is left alone, so that command is not
    // overwritten.
    if (io_rpCmd != nullptr || i_pEvt == nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_USER:
        runUserKeyFunction(io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        // The menu is remembered so that handleDlgCmd can recognise its commands and setApplState
        // can remove it.
        m_pFncDlg = answerFncMenu(APPL_ID, APPL_ID, this, io_rpCmd);
        return;
    default:
        return;
    }
}

void RemoteStakeoutApplC::runUserKeyFunction(CommandC*& io_rpCmd)
{
    std::int16_t function = 0;
    if (olmetGetSysShort(STA_USER_KEY, &function) != RC_OK) {
        // When the key's setting cannot be read, the key press stays without an answer.
        return;
    }
    answerUserKey(runStoUserFunction(function, APPL_ID, io_rpCmd).m_answer, io_rpCmd);
}

// The new dialog reads every received word when it opens; the words that
// came with the event then count as the dialog would count them, so that a
// target sent without height has none.
void RemoteStakeoutApplC::enterWithData(std::int32_t i_state, std::uint32_t i_subType)
{
    setApplState(i_state);
    auto* const pDlg = dynamic_cast<RsoStakeoutDlgC*>(m_pCurrentDlg);
    // The cast also gives null when no dialog is open, and the words are then not taken.
    if (pDlg != nullptr) {
        pDlg->takeRemoteData(i_subType);
    }
}

void RemoteStakeoutApplC::handleRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr || i_pEvt == nullptr) {
        return;
    }
    switch (i_pEvt->getSubType()) {
    case 1:
        // Only the point id is read again; the state and its dialog stay.
        updatePointId();
        answerUserCmd(io_rpCmd);
        return;
    case 2:
    case 4:
    case 5:
        enterWithData(STATE_COORDINATE_STAKEOUT, i_pEvt->getSubType());
        answerUserCmd(io_rpCmd);
        return;
    case 3:
    case 6:
        enterWithData(STATE_GEOMETRY_STAKEOUT, i_pEvt->getSubType());
        answerUserCmd(io_rpCmd);
        return;
    case 7:
    case 8:
    case 9:
    case 12:
        // Goes back to waiting for data, with a new dialog even if the program was waiting
        // already.
        setApplState(STATE_RECEIVE_DATA);
        answerUserCmd(io_rpCmd);
        return;
    case 13: {
        RsoInvDataErrorMsgBoxC box;
        // Result 1 and a cleared error lead back to waiting for data, and RESULT_ENDED ends the
        // program. After another result the state stays as it is and the event gets no answer.
        switch (box.runModal()) {
        case 1:
        case RsoInvDataErrorMsgBoxC::RESULT_CLEARED:
            setApplState(STATE_RECEIVE_DATA);
            answerUserCmd(io_rpCmd);
            return;
        case RsoInvDataErrorMsgBoxC::RESULT_ENDED:
            setApplState(STATE_NO_DIALOG);
            answerTerminate(io_rpCmd);
            return;
        default:
            return;
        }
    }
    case 14:
        // The dialog is gone before the terminate command goes out; should that command reach
        // handleApplCmd, its state check prevents a second change.
        setApplState(STATE_NO_DIALOG);
        answerTerminate(io_rpCmd);
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// Commands

std::span<const CmdRouteS<RemoteStakeoutApplC>> RemoteStakeoutApplC::cmdRoutes()
{
    // Static, because the returned span only refers to the table and must stay valid after the
    // call.
    static constexpr CmdRouteS<RemoteStakeoutApplC> ROUTES[] = {
        {CommandC::CMD_APPL, "CMD_APPL", "handleApplCmd", &RemoteStakeoutApplC::handleApplCmd},
        {CommandC::CMD_DLG, "CMD_DLG", "handleDlgCmd", &RemoteStakeoutApplC::handleDlgCmd},
        {UserCmdC::CMD_USER, "CMD_USER", "handleUserCmd", &RemoteStakeoutApplC::handleUserCmd},
    };
    return ROUTES;
}

// Only the program's own end: a program it starts on top (a USER-key
// function) also comes with the program as sender, and must find the state
// to come back to.
void RemoteStakeoutApplC::handleApplCmd(CommandC*& io_rpCmd)
{
    // The cast relies on the route table, which sends only CMD_APPL commands here.
    const auto* const pApplCmd = static_cast<const ApplCmdC*>(io_rpCmd);
    if (io_rpCmd->getSender() == this && pApplCmd->getMode() == ApplCmdC::MD_TERMINATE &&
        m_nState != STATE_NO_DIALOG) {
        setApplState(STATE_NO_DIALOG);
    }
}

void RemoteStakeoutApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    auto* const pDlgCmd = static_cast<DlgCmdC*>(io_rpCmd);
    const bool bFromFnc = m_pFncDlg != nullptr && pDlgCmd->getSender() == m_pFncDlg;
    // The menu's commands are directed to this program even if they name another receiver; those
    // of other senders only if they name none. bFromFnc is worked out beforehand because the
    // pointer it compares may be cleared below.
    if (bFromFnc || pDlgCmd->getReceiver() == nullptr) {
        pDlgCmd->setReceiver(this);
    }
    // The menu that closes or replaces itself goes with the command.
    if (bFromFnc && pDlgCmd->getMode() != DlgCmdC::MD_OPEN) {
        m_pFncDlg = nullptr;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

void RemoteStakeoutApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // Commands from the state dialogs need nothing done here and keep their content. One from the
    // function menu is only checked: the menu must be the active dialog when it sends.
    if (pSender == m_pReceiveDataDlg || pSender == m_pCoordinateStakeoutDlg || pSender == m_pGeometryStakeoutDlg) {
        return;
    }
    if (m_pFncDlg != nullptr && pSender == m_pFncDlg) {
        QUARLO_ASSERT(getActiveDlg() == m_pFncDlg);
    }
}
