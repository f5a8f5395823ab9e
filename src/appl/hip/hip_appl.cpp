/*
 * Runs the hidden-point measurement as a state machine with one dialog for each working state. A
 * dialog answers with a UserDlgCmdC; handleUserDlgCmd() turns the dialog's id and the answer's
 * value into the next state, and switchState() deletes the old dialog and opens the new one. When
 * another program covers this one, deactivate() closes the dialog but keeps the object, and
 * activate() opens it again. ESC and the closing softkeys go through quit(), which ends in
 * terminate() or in a do-nothing answer.
 */
#include "appl/hip/hip_appl.h"

#include "appl/com/com_curjob.h"
#include "appl/com/com_dlgkey.h"
#include "appl/com/com_dlgstack.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_sysval.h"
#include "appl/esu/esu_appl.h"
#include "appl/hip/hip_drod.h"
#include "appl/hip/hip_meas.h"
#include "appl/hip/hip_out.h"
#include "appl/hip/hip_res.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

HiddenPointApplC::HiddenPointApplC() : m_terminateCmd(CommandC::ID_UNKNOWN)
{
    // This command is a template: terminate() hands out clones of it, so the member itself stays
    // usable.
    m_terminateCmd.setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    m_terminateCmd.setSender(this);
    resetMeasurements();
    clearDistance();
    // Nothing is recorded before a job exists.
    ensureCurrentJob();
    QUARLO_ASSERT(true == isValid ());
}

HiddenPointApplC::~HiddenPointApplC()
{
    // The dialog is closed only while it is the active one; after deactivate() it may exist
    // without being open. It has to be closed before it is deleted.
    if (m_pDlg != nullptr && getActiveDlg() == m_pDlg) {
        closeDlg();
    }
    delete m_pDlg;
    m_pDlg = nullptr;
    closeAllDialogs(*this);
    clearDistance();
    QUARLO_ASSERT(NULL == getActiveDlg());
}

void HiddenPointApplC::resetMeasurements()
{
    clearDistance();
    m_Data.resetPoint(0);
    m_Data.resetPoint(1);
}

void HiddenPointApplC::closeFncDlg()
{
    // The function dialog can lie on top of the program's own. It has to go first, or the tests
    // for m_pDlg being active would fail. It is deleted only if it is a pool object.
    DialogAdgC* const pActive = getActiveDlg();
    if (pActive != nullptr && pActive->getId() == FncDlgC::DLG_FNC) {
        closeDlg();
        if (pActive->isPoolObject()) {
            delete pActive;
        }
    }
}

void HiddenPointApplC::switchState(int i_newState)
{
    closeFncDlg();
    // States 1 to 5 own a dialog, while STATE_NONE (0) and STATE_ENDING (6) have none to delete. A
    // new state with a dialog must fall inside this range, or its dialog is not released here.
    if (m_state >= STATE_FIRST_PRISM && m_state <= STATE_POLE) {
        DialogAdgC* const pDlg = m_pDlg != nullptr && getActiveDlg() == m_pDlg ? closeDlg() : nullptr;
        QUARLO_ASSERT(pDlg == m_pDlg);
        delete m_pDlg;
        m_pDlg = nullptr;
    } else {
        QUARLO_ASSERT(m_state == STATE_NONE || m_state == STATE_ENDING);
    }
    QUARLO_ASSERT(NULL == getActiveDlg());
    m_state = i_newState;
    switch (i_newState) {
    case STATE_FIRST_PRISM:
        m_pDlg = new HipMeasDlgC(HipMeasDlgC::DLG_FIRST_PRISM, this);
        break;
    case STATE_SECOND_PRISM:
        m_pDlg = new HipMeasDlgC(HipMeasDlgC::DLG_SECOND_PRISM, this);
        break;
    case STATE_OUT_OF_TOLERANCE:
        m_pDlg = new HipOutOfToleranceDlgC(this);
        break;
    case STATE_RESULT:
        m_pDlg = new HipResultDlgC(this);
        break;
    case STATE_POLE:
        m_pDlg = new HipSetRodDlgC();
        break;
    case STATE_ENDING:
        // Ending opens no dialog, so this case returns before the opening below. The distance is
        // left alone while STA_MEASURING reads other than 0.
        if (readStatusValue(STA_MEASURING) == 0) {
            clearDistance();
        }
        return;
    default:
        return;
    }
    // If opening fails, the dialog is deleted at once and m_pDlg is null again; the next
    // activate() then starts from the first prism.
    if (QUARLO_ASSERT(NULL != m_pDlg) && !openDlg(m_pDlg)) {
        delete m_pDlg;
        m_pDlg = nullptr;
    }
}

void HiddenPointApplC::terminate(CommandC*& io_rpCmd)
{
    switchState(STATE_ENDING);
    io_rpCmd = m_terminateCmd.clone();
}

void HiddenPointApplC::quit(CommandC*& io_rpCmd, bool i_bConfirm)
{
    // The incoming command is used up here, and ESC arrives with none, which delete accepts. Each
    // path below then puts in an answer of its own.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    if (!i_bConfirm) {
        terminate(io_rpCmd);
        return;
    }
    switch (m_state) {
    case STATE_POLE:
        // The pole set-up is left without saving.
        switchState(m_prevState);
        answerNop(io_rpCmd);
        return;
    case STATE_SECOND_PRISM:
    case STATE_OUT_OF_TOLERANCE:
    case STATE_RESULT: {
        InfoMsg6520C box;
        if (box.runModal() == 1) {
            terminate(io_rpCmd);
        } else {
            answerNop(io_rpCmd);
        }
        return;
    }
    default:
        terminate(io_rpCmd);
        return;
    }
}

bool HiddenPointApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    olmetMeasStub();
    // An existing dialog means the program was covered and comes back in the state it had. Without
    // one, this is the start, and the first prism is next.
    if (m_pDlg != nullptr) {
        if (getActiveDlg() != m_pDlg) {
            openDlg(m_pDlg);
        }
        QUARLO_ASSERT(m_pDlg == getActiveDlg());
    } else {
        switchState(STATE_FIRST_PRISM);
    }
    ApplicationC::activate();
    return true;
}

bool HiddenPointApplC::deactivate()
{
    const bool bDone = UserApplicationC::deactivate();
    // When ending, the dialog is closed and deleted. Otherwise the program is just being covered:
    // the dialog is closed further down, but m_pDlg keeps it with its contents for activate().
    if (m_state == STATE_ENDING) {
        DialogAdgC* const pDlg = closeDlg();
        QUARLO_ASSERT(NULL == pDlg || m_pDlg == pDlg);
        if (pDlg != nullptr && pDlg != m_pDlg && pDlg->isPoolObject()) {
            delete pDlg;
        }
        delete m_pDlg;
        m_pDlg = nullptr;
        QUARLO_ASSERT(NULL == getActiveDlg());
        return bDone;
    }
    closeFncDlg();
    DialogAdgC* const pDlg = closeDlg();
    QUARLO_ASSERT(m_pDlg == pDlg);
    return bDone;
}

void HiddenPointApplC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(NULL != i_e && EventC::EVT_KEY == i_e->getType())) {
        return;
    }
    // ESC counts only if nothing has made a command of the key yet.
    if (io_rpCmd == nullptr && i_e->getCode() == KeyEvtC::KC_ESC) {
        quit(io_rpCmd, true);
    }
}

std::span<const CmdRouteS<HiddenPointApplC>> HiddenPointApplC::cmdRoutes()
{
    static constexpr CmdRouteS<HiddenPointApplC> ROUTES[] = {
        {UserCmdC::CMD_USER, "CMD_USER", "handleUserCmd", &HiddenPointApplC::handleUserCmd},
        {UserCmdC::CMD_USERDLG, "CMD_USERDLG", "handleUserDlgCmd", &HiddenPointApplC::handleUserDlgCmd},
    };
    return ROUTES;
}

void HiddenPointApplC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    const auto* const pDlg = dynamic_cast<const DialogAdgC*>(io_rpCmd->getSender());
    // Only the program's current dialog is listened to; the command of any other sender is left as
    // it is.
    if (pDlg == nullptr || pDlg != m_pDlg) {
        return;
    }
    // The value is copied out before the command is replaced by the answer.
    const std::int32_t value = static_cast<const UserDlgCmdC*>(io_rpCmd)->getValue();
    // The dialog that sent it may be gone once the state changed.
    answerNop(io_rpCmd);
    // Dialog id and value form one key because the same value means different things: 2 quits from
    // the first prism but starts over from the second.
    switch (dialogValueKey(pDlg->getId(), value)) {
    case dialogValueKey(HipMeasDlgC::DLG_FIRST_PRISM, 1):
        // Remembered for ESC, which leaves the pole set-up for this state.
        m_prevState = STATE_FIRST_PRISM;
        switchState(STATE_POLE);
        return;
    case dialogValueKey(HipMeasDlgC::DLG_FIRST_PRISM, 2):
        quit(io_rpCmd, true);
        return;
    case dialogValueKey(HipMeasDlgC::DLG_FIRST_PRISM, 3):
        switchState(STATE_SECOND_PRISM);
        return;
    case dialogValueKey(HipMeasDlgC::DLG_SECOND_PRISM, 1):
        QUARLO_ASSERT(answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd));
        return;
    case dialogValueKey(HipMeasDlgC::DLG_SECOND_PRISM, 2):
    case dialogValueKey(HipOutOfToleranceDlgC::DIALOG_ID, 2):
    case dialogValueKey(HipResultDlgC::DIALOG_ID, 3):
        resetMeasurements();
        switchState(STATE_FIRST_PRISM);
        return;
    case dialogValueKey(HipMeasDlgC::DLG_SECOND_PRISM, 3):
        // isInTolerance() is also false when there is no result, so prisms too close together lead
        // to the out-of-tolerance dialog as well.
        switchState(m_Data.isInTolerance() ? STATE_RESULT : STATE_OUT_OF_TOLERANCE);
        return;
    case dialogValueKey(HipOutOfToleranceDlgC::DIALOG_ID, 3):
        switchState(STATE_RESULT);
        return;
    case dialogValueKey(HipResultDlgC::DIALOG_ID, 4):
        quit(io_rpCmd, false);
        return;
    case dialogValueKey(HipSetRodDlgC::DIALOG_ID, 1):
        switchState(STATE_FIRST_PRISM);
        return;
    default:
        return;
    }
}
