/*
 * Runs the stake-out program as a set of states, most of them with a dialog of their own. Keys and
 * dialog commands choose the next state, setApplState() creates its dialog and
 * answerCurrentDialog() then turns the change into the answer to the event; the two belong
 * together in that order. The start dialog leads to the compute dialog, from which the coordinate
 * and manual dialogs branch off and return. m_stoGlobal holds the state, the search result and the
 * sight and differences that recording uses. Recording to the job first plans the records, then
 * stores them together or undoes them.
 */
#include "appl/sto/sto_appl.h"

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_init.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/com/sto_userkey.h"
#include "appl/com/sto_values.h"
#include "appl/sto/sto_cmd.h"
#include "appl/sto/sto_comp.h"
#include "appl/sto/sto_coord.h"
#include "appl/sto/sto_man.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// The function number on the user key whose answer runUserKeyFunction() suppresses.
constexpr std::int16_t FUNCTION_CODING = 6;
constexpr std::size_t TEXT_SIZE = 18;

using State = int;

// The dialog id of each state with a dialog; 0 for the end, -1 for a
// number that is no state.
AdgetC::IdT dialogOfState(State i_state)
{
    switch (i_state) {
    case StoGlobalC::DLG_INIT:
        return StakeOutApplC::DLG_START;
    case StoGlobalC::DLG_COORD_VIEW:
        return StoCoordViewDlgC::DIALOG_ID;
    case StoGlobalC::DLG_COORD_ENTRY:
        return StoCoordEntryDlgC::DIALOG_ID;
    case StoGlobalC::DLG_COMPUTE:
        return StoComputeDlgC::DIALOG_ID;
    case StoGlobalC::DLG_MANUAL_ENTRY:
        return StoManualEntryDlgC::DIALOG_ID;
    case StoGlobalC::DLG_MANUAL_COMPUTE:
        return StoManualComputeDlgC::DIALOG_ID;
    // Zero is accepted by setApplState() as a state, but no dialog is created for it; a negative
    // id is refused.
    case StoGlobalC::DLG_EXIT:
        return 0;
    default:
        return -1;
    }
}

bool readFlag(std::uint16_t i_id)
{
    // Preset so that the result is defined even if the call writes nothing; a failed read is
    // asserted but not passed on to the caller.
    std::int16_t value = 0;
    const RcT rc = olmetGetSysShort(i_id, &value);
    QUARLO_ASSERT(RC_OK == rc);
    return value != 0;
}

std::int16_t readShort(std::uint16_t i_id)
{
    std::int16_t value = 0;
    const RcT retval = olmetGetSysShort(i_id, &value);
    QUARLO_ASSERT(retval == RC_OK);
    return value;
}

// The record header that every stake-out record carries.
void stampRecord(FSRecordC& io_record, const char* i_pcJobName)
{
    io_record.setJobName(i_pcJobName);
    // The time is fetched anew for every record, so the records of one point need not carry
    // exactly the same time.
    io_record.setDateTime(getCurrentDateTime());
    io_record.setApplicationId(static_cast<std::uint8_t>(StakeOutApplC::APPL_ID));
    io_record.setSubApplicationId(0);
}

} // namespace

// Begins in the start state without a dialog; activate() creates it. The state is set before the
// check because isValid() refuses state 0.
StakeOutApplC::StakeOutApplC() : m_userCmd(UserCmdC::CMD_USER, 0), m_applName(TXT_APPL_NAME)
{
    m_stoGlobal.setApplState(StoGlobalC::DLG_INIT);
    QUARLO_ASSERT(StoGlobalC::DLG_INIT == m_stoGlobal.getApplState());
    QUARLO_ASSERT(true == isValid());
}

StakeOutApplC::~StakeOutApplC()
{
    QUARLO_ASSERT(true == isValid());
    if (m_stoGlobal.getApplState() != StoGlobalC::DLG_EXIT || m_bApplIsRunning) {
        // The exit state comes before deactivate(), which passes it on to putDialogsAway() as the
        // sign that the program has ended and not just been left.
        setApplState(StoGlobalC::DLG_EXIT);
        deactivate();
    }
    QUARLO_ASSERT(false == m_bApplIsRunning);
    QUARLO_ASSERT(NULL == m_pCurrentDialog);
    QUARLO_ASSERT(NULL == getActiveDlg());
}

bool StakeOutApplC::isValid() const
{
    const int state = m_stoGlobal.getApplState();
    // A running program needs an active dialog, except in the exit state. This is why activate()
    // sets m_bApplIsRunning after the dialog is open and deactivate() clears it before the dialogs
    // go.
    return ApplicationC::isValid() && state != 0 && (m_pCurrentDialog == nullptr || m_pCurrentDialog->isValid()) &&
           (!m_bApplIsRunning || state == StoGlobalC::DLG_EXIT || getActiveDlg() != nullptr);
}

// ---------------------------------------------------------------------------
// Lifecycle and states

bool StakeOutApplC::activate()
{
    // Setting the state it already has creates the dialog when there is none, as on the first
    // start. On a return the id is unchanged and the existing dialog is kept.
    setApplState(m_stoGlobal.getApplState());
    // A dialog that is already the active one must not be opened a second time.
    if (m_pCurrentDialog != nullptr && getActiveDlg() != m_pCurrentDialog) {
        openDlg(m_pCurrentDialog);
    }
    QUARLO_ASSERT(m_pCurrentDialog == getActiveDlg());
    const bool bResult = activateShownDialog(*this);
    m_bApplIsRunning = true;
    return bResult;
}

bool StakeOutApplC::deactivate()
{
    const bool bResult = UserApplicationC::deactivate();
    // Cleared before the dialogs are put away, since isValid() would otherwise demand an active
    // dialog that is just going.
    m_bApplIsRunning = false;
    putDialogsAway(*this, m_pCurrentDialog, m_stoGlobal.getApplState() == StoGlobalC::DLG_EXIT);
    return bResult;
}

DialogAdgC* StakeOutApplC::createDialog(State i_state)
{
    switch (i_state) {
    case StoGlobalC::DLG_INIT: {
        // The dialog gets the address of m_userCmd, whose type CMD_USER is the one that
        // cmdRoutes() sends to handleUserCmd().
        auto* const pInitDlg = new InitDlgC(DLG_START, &m_applName, SK_CONTINUE, &m_userCmd, APPL_ID);
        QUARLO_ASSERT(NULL != pInitDlg);
        return pInitDlg;
    }
    case StoGlobalC::DLG_COORD_VIEW: {
        auto* const pCoordView = new StoCoordViewDlgC(this);
        QUARLO_ASSERT(NULL != pCoordView);
        return pCoordView;
    }
    case StoGlobalC::DLG_COORD_ENTRY: {
        auto* const pCoordEntry = new StoCoordEntryDlgC(this);
        QUARLO_ASSERT(NULL != pCoordEntry);
        return pCoordEntry;
    }
    case StoGlobalC::DLG_COMPUTE: {
        auto* const pComputeDlg = new StoComputeDlgC(this);
        QUARLO_ASSERT(NULL != pComputeDlg);
        return pComputeDlg;
    }
    case StoGlobalC::DLG_MANUAL_ENTRY: {
        auto* const pManualEntryDlg = new StoManualEntryDlgC(this);
        QUARLO_ASSERT(NULL != pManualEntryDlg);
        return pManualEntryDlg;
    }
    case StoGlobalC::DLG_MANUAL_COMPUTE: {
        auto* const pManualComputeDlg = new StoManualComputeDlgC(this);
        QUARLO_ASSERT(NULL != pManualComputeDlg);
        return pManualComputeDlg;
    }
    default:
        return nullptr;
    }
}

// Changes the state and, if the new state has another dialog, creates it and makes it the current
// one. It does not show it: callers go on with answerCurrentDialog(), or with openDlg() in
// activate().
bool StakeOutApplC::setApplState(State i_newState)
{
    QUARLO_ASSERT(true == isValid ());
    // Without a dialog the id counts as 1, which differs from 0 and from the ids of the dialogs,
    // so the comparison below leads to a new dialog.
    const AdgetC::IdT currentId = m_pCurrentDialog != nullptr ? m_pCurrentDialog->getId() : 1;
    const State oldState = m_stoGlobal.getApplState();
    // An unknown number leaves state and dialog as they were; the result is true here too, so it
    // does not tell a refusal from a change.
    if (!QUARLO_ASSERT(dialogOfState(i_newState) >= 0)) {
        return true;
    }
    if (oldState == StoGlobalC::DLG_INIT && i_newState != StoGlobalC::DLG_INIT &&
        i_newState != StoGlobalC::DLG_EXIT) {
        // Runs each time the start dialog is left for the work itself, also after an Esc back to
        // it. startStakeOut() has searched the job and loaded the target before this call.
        m_stoGlobal.init();
    } else if (oldState == StoGlobalC::DLG_COMPUTE) {
        // m_pCurrentDialog is still the dialog being left, so it can be asked what the operator
        // requested. The candidates are counted again only after a search.
        const auto* const pCompute = dynamic_cast<const StoComputeDlgC*>(m_pCurrentDialog);
        if (pCompute != nullptr && pCompute->getRequest() == StoComputeDlgC::REQ_SEARCH) {
            m_stoGlobal.m_ptSrchResult.countCandidates();
        }
    } else {
        QUARLO_ASSERT(dialogOfState(oldState) >= 0);
    }
    // Set before the dialog is created, because the constructors get this program and may look at
    // its state.
    m_stoGlobal.setApplState(i_newState);
    const AdgetC::IdT dialogId = dialogOfState(i_newState);
    // The same id means the dialog stays, with its contents; id 0 is the exit state and leaves
    // m_pCurrentDialog as it is.
    if (dialogId != 0 && dialogId != currentId) {
        if (DialogAdgC* const pDlg = createDialog(i_newState)) {
            m_pCurrentDialog = pDlg;
        }
    }
    return true;
}

void StakeOutApplC::answerCurrentDialog(CommandC*& io_rpCmd, bool i_bAsSender)
{
    // Call it after setApplState(), as it works with the new m_pCurrentDialog. Esc passes true and
    // names the program as sender; the command handlers pass false. A null result has no sender to
    // set.
    DlgCmdC* const pDlgCmd = answerReplaceDialog(*this, m_pCurrentDialog, io_rpCmd);
    if (pDlgCmd != nullptr && i_bAsSender) {
        pDlgCmd->setSender(this);
    }
}

// ---------------------------------------------------------------------------
// Events

void StakeOutApplC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event is given the type EVT_INVALID and so goes to the base class, as do the types
    // not listed here.
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        noteSetupBefore();
        dispatchEvt(getClassName(), "handleKeyEvt", &StakeOutApplC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_MEASUREMENT:
        dispatchEvt(getClassName(), "handleMeasurementEvt", &StakeOutApplC::handleMeasurementEvt, i_pEvt,
                    io_rpCmd);
        return;
    default:
        UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

// The start dialog records a missing station or orientation itself before
// it hands its continue on; what was missing is noted before it sees the
// key, so that the program can still tell the operator.
void StakeOutApplC::noteSetupBefore()
{
    const DialogAdgC* const pActive = getActiveDlg();
    // With another dialog active the last noted value stays; handleUserCmd() uses it only while
    // the start dialog is active.
    if (pActive == nullptr || pActive->getId() != DLG_START) {
        return;
    }
    m_setupBefore = InitDlgC::currentSetup();
}

void StakeOutApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(NULL != i_pEvt);
    QUARLO_ASSERT(true == i_pEvt->isValid());
    QUARLO_ASSERT(EventC::EVT_KEY == i_pEvt->getType());
    // A command is already there, so the key has been answered and the program must not replace
    // it.
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        switch (m_stoGlobal.getApplState()) {
        case StoGlobalC::DLG_INIT: {
            auto* const pApplCmd = new ApplCmdC(0);
            if (pApplCmd != nullptr) {
                // Esc in the start dialog ends the program: the command names no successor, and
                // the exit state set below makes the next deactivate() a final one.
                pApplCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
            }
            io_rpCmd = pApplCmd;
            setApplState(StoGlobalC::DLG_EXIT);
            return;
        }
        case StoGlobalC::DLG_COMPUTE:
            setApplState(StoGlobalC::DLG_INIT);
            answerCurrentDialog(io_rpCmd, true);
            return;
        case StoGlobalC::DLG_COORD_ENTRY:
        // Esc leads straight back to the compute dialog, also from the manual compute dialog,
        // which skips the manual entry it was reached from.
        case StoGlobalC::DLG_MANUAL_ENTRY:
        case StoGlobalC::DLG_MANUAL_COMPUTE:
            setApplState(StoGlobalC::DLG_COMPUTE);
            answerCurrentDialog(io_rpCmd, true);
            return;
        // The coordinate view ends here, so the program gives no answer to its Esc; its way back
        // is sub command 1 in handleStoCoordViewDlgCmd().
        default:
            return;
        }
    case KeyEvtC::KC_USER:
        runUserKeyFunction(io_rpCmd);
        return;
    default:
        answerStoFncMenuKeys(i_pEvt->getCode(), APPL_ID, this, io_rpCmd);
        return;
    }
}

void StakeOutApplC::runUserKeyFunction(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(true == isValid());
    std::int16_t function = 0;
    // If the setting cannot be read, the key does nothing.
    if (olmetGetSysShort(STA_USER_KEY, &function) != RC_OK) {
        return;
    }
    UserKeyResultS result = runStoUserFunction(function, APPL_ID, io_rpCmd);
    // The function may have changed settings that the values in m_stoGlobal depend on, so they are
    // brought up to date before the key is answered.
    if (result.m_bSettingsChanged) {
        m_stoGlobal.updateAll();
    }
    // The coding program is started, or nothing is.
    if (function == FUNCTION_CODING) {
        result.m_answer = UserKeyAnswerT::NONE;
    }
    answerUserKey(result.m_answer, io_rpCmd);
}

void StakeOutApplC::handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    bool b = i_pEvt != nullptr && i_pEvt->isValid() && i_pEvt->getType() == EventC::EVT_MEASUREMENT;
    QUARLO_ASSERT(true == b);
    const State state = m_stoGlobal.getApplState();
    // In the two compute states the event is answered with a command that does nothing, unless a
    // command is there already. In the other states io_rpCmd stays as it came.
    if (io_rpCmd == nullptr && (state == StoGlobalC::DLG_COMPUTE || state == StoGlobalC::DLG_MANUAL_COMPUTE)) {
        io_rpCmd = new NopCmdC(0);
    }
    // Read for its return code: the routine restarts a failed distance and
    // shows its box.
    double display = HUGE_VAL;
    double hz = HUGE_VAL;
    // Called in every state, and both values read are dropped.
    readMeasuredValue(SYS_HZ, READ_MODE_STORED, &display, &hz);
}

// ---------------------------------------------------------------------------
// Commands

std::span<const CmdRouteS<StakeOutApplC>> StakeOutApplC::cmdRoutes()
{
    // Static, because the returned span refers to the table and must stay valid after the call. A
    // new command type needs a row here to reach its handler.
    static constexpr CmdRouteS<StakeOutApplC> ROUTES[] = {
        {CommandC::CMD_DLG, "CMD_DLG", "handleDlgCmd", &StakeOutApplC::handleDlgCmd},
        {UserCmdC::CMD_USER, "CMD_USER", "handleUserCmd", &StakeOutApplC::handleUserCmd},
        {UserCmdC::CMD_STO_COMPUTE, "CMD_STO_COMPUTE", "handleStoComputeDlgCmd",
         &StakeOutApplC::handleStoComputeDlgCmd},
        {UserCmdC::CMD_STO_MANUAL_ENTRY, "CMD_STO_MANUAL_ENTRY", "handleStoManualEntryDlgCmd",
         &StakeOutApplC::handleStoManualEntryDlgCmd},
        {UserCmdC::CMD_STO_MANUAL_COMPUTE, "CMD_STO_MANUAL_COMPUTE", "handleStoManualComputeDlgCmd",
         &StakeOutApplC::handleStoManualComputeDlgCmd},
        {UserCmdC::CMD_STO_COORD_VIEW, "CMD_STO_COORD_VIEW", "handleStoCoordViewDlgCmd",
         &StakeOutApplC::handleStoCoordViewDlgCmd},
        {UserCmdC::CMD_STO_COORD_ENTRY, "CMD_STO_COORD_ENTRY", "handleStoCoordEntryDlgCmd",
         &StakeOutApplC::handleStoCoordEntryDlgCmd},
    };
    return ROUTES;
}

void StakeOutApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(CommandC::CMD_DLG == io_rpCmd->getType());
    auto* const pDlgCmd = static_cast<DlgCmdC*>(io_rpCmd);
    // The program becomes the receiver when the function menu is active, whatever the command
    // names, or when no receiver is named. Otherwise the named receiver is kept.
    if (isFncMenu(getActiveDlg()) || pDlgCmd->getReceiver() == nullptr) {
        pDlgCmd->setReceiver(this);
    }
}

void StakeOutApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    DialogAdgC* const pActive = getActiveDlg();
    // The same command type from another dialog is left alone.
    if (pActive == nullptr || pActive->getId() != DLG_START) {
        return;
    }
    QUARLO_ASSERT(UserCmdC::CMD_USER == io_rpCmd->getType());
    auto* const pInitDlg = dynamic_cast<InitDlgC*>(pActive);
    if (!QUARLO_ASSERT(NULL != pInitDlg)) {
        return;
    }
    const int status = pInitDlg->getSetupStatus();
    // Keeps the bits set both before the key and now. If the start dialog has just recorded the
    // station, status has its bit but m_setupBefore does not, so the result lacks it and the
    // operator is told below.
    const int wasSetUp = status & m_setupBefore;
    // One branch at most runs: the first item lacking in the order job, station, orientation is
    // recorded and the program goes on.
    if ((status & InitDlgC::SETUP_JOB) == 0) {
        pInitDlg->recordStartData();
    } else if ((status & InitDlgC::SETUP_STATION) == 0) {
        pInitDlg->recordStationData();
    } else if ((status & InitDlgC::SETUP_ORIENTATION) == 0) {
        pInitDlg->recordOrientationData();
    } else if ((status & InitDlgC::SETUP_RECORDS_TO_JOB) == 0) {
        // The one case that holds the start back: the box is shown and the command stays
        // unanswered, so the start dialog remains.
        InfoMsg6410C box;
        box.runModal();
        return;
    }
    // Only informs: stake-out starts after the box all the same.
    if ((wasSetUp & InitDlgC::SETUP_STATION) == 0 || (wasSetUp & InitDlgC::SETUP_ORIENTATION) == 0) {
        InfoMsg6450C box;
        box.runModal();
    }
    startStakeOut(io_rpCmd);
}

void StakeOutApplC::startStakeOut(CommandC*& io_rpCmd)
{
    PtSrchResultC& search = m_stoGlobal.m_ptSrchResult;
    // The search must precede the count and the loading, which work on its result. The target is
    // loaded before the state changes, as setApplState() creates the compute dialog at once.
    search.searchCurrentJob(m_stoGlobal.m_searchPattern);
    search.countCandidates();
    search.m_entryMode = false;
    m_stoGlobal.m_targetLoaded = m_stoGlobal.loadSearchResult();
    setApplState(StoGlobalC::DLG_COMPUTE);
    answerCurrentDialog(io_rpCmd, false);
}

// Common path of the stake-out dialogs' commands. i_next gives the next state by sub command 1 to
// 4; slot 0 is unused and a 0 marks a sub command without a successor, which works because 0 is no
// valid state. The reference to an array of five makes a table of another size fail to compile.
void StakeOutApplC::followStoCmd(CommandC*& io_rpCmd, CommandC::TypeT i_type, const int (&i_next)[5])
{
    QUARLO_ASSERT(true == isValid());
    if (!QUARLO_ASSERT(io_rpCmd != nullptr && i_type == io_rpCmd->getType())) {
        return;
    }
    // Read before answerCurrentDialog(), which receives the command pointer by reference and may
    // replace it.
    const int subCmd = static_cast<const StoCmdC*>(io_rpCmd)->getSubCmd();
    // The range is tested before the table is indexed: sub command 5 gives 0 and is refused below,
    // with state and command unchanged.
    const int next = subCmd >= 1 && subCmd <= 4 ? i_next[subCmd] : 0;
    if (!QUARLO_ASSERT(next != 0 && "false")) {
        return;
    }
    setApplState(next);
    answerCurrentDialog(io_rpCmd, false);
}

void StakeOutApplC::handleStoComputeDlgCmd(CommandC*& io_rpCmd)
{
    // Sub command 1 goes to the coordinate entry, 2 to the manual entry and 4 to the coordinate
    // view; 3 has no successor and is refused.
    static constexpr int NEXT[5] = {0, StoGlobalC::DLG_COORD_ENTRY, StoGlobalC::DLG_MANUAL_ENTRY, 0,
                                    StoGlobalC::DLG_COORD_VIEW};
    followStoCmd(io_rpCmd, UserCmdC::CMD_STO_COMPUTE, NEXT);
}

void StakeOutApplC::handleStoManualEntryDlgCmd(CommandC*& io_rpCmd)
{
    // Sub command 1 returns to the compute dialog, 2 goes on to the manual compute dialog.
    static constexpr int NEXT[5] = {0, StoGlobalC::DLG_COMPUTE, StoGlobalC::DLG_MANUAL_COMPUTE, 0, 0};
    followStoCmd(io_rpCmd, UserCmdC::CMD_STO_MANUAL_ENTRY, NEXT);
}

void StakeOutApplC::handleStoManualComputeDlgCmd(CommandC*& io_rpCmd)
{
    // Sub command 1 steps back to the manual entry, 2 returns to the compute dialog.
    static constexpr int NEXT[5] = {0, StoGlobalC::DLG_MANUAL_ENTRY, StoGlobalC::DLG_COMPUTE, 0, 0};
    followStoCmd(io_rpCmd, UserCmdC::CMD_STO_MANUAL_COMPUTE, NEXT);
}

void StakeOutApplC::handleStoCoordViewDlgCmd(CommandC*& io_rpCmd)
{
    static constexpr int NEXT[5] = {0, StoGlobalC::DLG_COMPUTE, 0, 0, 0};
    followStoCmd(io_rpCmd, UserCmdC::CMD_STO_COORD_VIEW, NEXT);
}

void StakeOutApplC::handleStoCoordEntryDlgCmd(CommandC*& io_rpCmd)
{
    // Both sub commands lead back to the compute dialog, so the state does not show which one was
    // used.
    static constexpr int NEXT[5] = {0, StoGlobalC::DLG_COMPUTE, StoGlobalC::DLG_COMPUTE, 0, 0};
    followStoCmd(io_rpCmd, UserCmdC::CMD_STO_COORD_ENTRY, NEXT);
}

// ---------------------------------------------------------------------------
// Recording

StakeOutApplC::CorrFlagsS StakeOutApplC::readCorrFlags() const
{
    CorrFlagsS flags{};
    flags.m_bDistance = isSet(m_stoGlobal.m_measSD23);
    // The one inverted flag: a setting of 0 gives true.
    flags.m_b171 = !readFlag(STA_HZ_DIRECTION);
    flags.m_b179 = readFlag(STA_CORR_179);
    flags.m_b178 = readFlag(STA_COMPENSATOR_DUAL);
    flags.m_b173 = readFlag(STA_COMPENSATOR);
    flags.m_b176 = readFlag(STA_CORR_176);
    return flags;
}

// Fills the three records of a staked point, plans them to see whether they fit, and then stores
// them. A false result comes from another record destination, too little room or a failed store.
bool StakeOutApplC::recordToJob(const StoPointDataC& i_point)
{
    const StoGlobalC& glob = m_stoGlobal;
    char jobName[TEXT_SIZE] = {};
    // If the name cannot be fetched, the records are stamped with an empty one and not with a
    // partly filled buffer.
    if (!glob.m_jobName.getString(jobName, sizeof jobName)) {
        jobName[0] = '\0';
    }
    FSStakeoutPointC stakeoutPoint;
    FSStakeoutResultC stakeoutResult;
    FSMeasurementC measurement;
    stampRecord(stakeoutPoint, jobName);
    stampRecord(stakeoutResult, jobName);
    stampRecord(measurement, jobName);

    stakeoutPoint.setPtId(i_point.getPointId());
    stakeoutPoint.setEast(i_point.getEast());
    stakeoutPoint.setNorth(i_point.getNorth());
    stakeoutPoint.setHeight(i_point.getHeight());

    const CorrFlagsS flags = readCorrFlags();
    measurement.setPtId(i_point.getPointId());
    measurement.setMeasKind(0);
    measurement.setReflectorHeight(glob.m_reflHeight);
    // The telescope may have turned since the distance: the angles come
    // with it.
    const RecordSightS sight = glob.recordSight();
    measurement.setHz(sight.m_dHz);
    measurement.setSlopeDist(sight.m_dSlope);
    measurement.setV(sight.m_dV);
    measurement.setIsDistanceAvailable(flags.m_bDistance);
    measurement.setCorrFlag171(flags.m_b171);
    measurement.setCorrFlag179(flags.m_b179);
    measurement.setCorrFlag178(flags.m_b178);
    measurement.setCorrFlag173(flags.m_b173);
    measurement.setCorrFlag176(flags.m_b176);

    stakeoutResult.setValue1(glob.m_diffE);
    stakeoutResult.setValue2(glob.m_diffN);
    stakeoutResult.setValue3(glob.m_diffH);
    // Compares the destination with 0; the text literal is true by itself and adds nothing to the
    // condition. Another destination ends here, before the use is counted or a record stored.
    if (!QUARLO_ASSERT(readShort(STA_RECORD_DESTINATION) == 0 && "false")) {
        return false;
    }

    // The code taken on the program's pages goes under the target's id
    // beside the measurement, as measure & record places it: before the
    // offsets' result or right after the measurement. Angles only take no
    // offsets: they wait for a distance.
    const WStringC pointId(i_point.getPointId());
    CseDataC* const pCode = ownPendingCode(APPL_ID);
    const bool bCodeFirst = readShort(STA_CODE_AFTER_MEASUREMENT) == 0;
    const bool bOffsets = flags.m_bDistance && readShort(STA_OFFSETS_ACTIVE) != 0;
    // The staked point goes in whole or not at all, and the caller tells
    // the surveyor when it did not.
    // The set-up in force goes first, as measure & record writes it: the
    // corrections, station and orientation a PC reduces the sight with,
    // when the job's last ones no longer hold them (a ppm or an instrument
    // height changed inside the program).
    RecordingPlanC plan;
    // The plan must name the same records as the stores below: context, target, code before or
    // after, offsets, measurement, result. A record added in one place belongs in the other too,
    // or fits() judges the wrong amount.
    plan.addContext(APPL_ID, 0);
    plan.addRecord(stakeoutPoint);
    if (bCodeFirst) {
        plan.addCode(pCode, i_point.getPointId());
    }
    if (bOffsets) {
        // Stands in the plan for the offsets' record, with just the point id set; the real one is
        // written by recordApplicationResult().
        FSApplResultC offsetsResult;
        offsetsResult.setPtId(i_point.getPointId());
        plan.addRecord(offsetsResult);
    }
    plan.addRecord(measurement);
    if (!bCodeFirst) {
        plan.addCode(pCode, i_point.getPointId());
    }
    plan.addRecord(stakeoutResult);
    // Counted before the room is checked, so an attempt that does not fit counts as well.
    countApplicationUse(APPL_ID);
    if (!plan.fits()) {
        return false;
    }
    // Created before the first store, so that undo() can cover everything written from here on.
    WholeRecordingC recording;
    bool ok = writeRecordContext(APPL_ID, 0) && stakeoutPoint.store();
    // Stores the code together with what the lambda writes. Inside, the offsets' result comes
    // before the measurement; without offsets the first part is true at once and just the
    // measurement is stored. A failure earlier in the chain skips the call.
    ok = ok && recordPointWithCode(APPL_ID, 0, pointId, pCode, [&] {
             return (!bOffsets || recordApplicationResult(APPL_ID, 0, pointId, false)) && measurement.store();
         });
    ok = ok && stakeoutResult.store();
    if (!ok) {
        recording.undo();
        return false;
    }

    // Offsets in mode 1 serve a single recorded distance: with both settings at 1 they are
    // switched off here, while with mode 0 they stay on for the next point. A failed recording has
    // returned above, so they are still there for the retry, and a sight with angles only does not
    // use them up.
    if (flags.m_bDistance && readShort(STA_OFFSETS_ACTIVE) == 1 && readShort(STA_OFFSET_MODE) == 1) {
        olmetSetSysShort(STA_OFFSET_MODE, 0);
        olmetSetSysShort(STA_OFFSETS_ACTIVE, 0);
    }
    return true;
}

bool StakeOutApplC::recordToInterface(const StoPointDataC& i_point)
{
    // Under the id that the job would store the measurement with: the
    // target's in the compute dialog, the manual point's own in the manual
    // stake-out. The PC's point and the job's are then one point.
    return recordPointWithCode(APPL_ID, 0, WStringC(i_point.getPointId()), nullptr, [&] {
        return sendMeasRecToInterface(i_point.getPointId(), m_stoGlobal.recordSight());
    });
}

void StakeOutApplC::refreshAfterRecord()
{
    // While a measurement is still running its distance is left alone; otherwise the recorded one
    // is cleared so that it does not carry over to the next sight.
    if (readShort(STA_MEASURING) == 0) {
        clearDistance();
    }
    // Read after the clearing and before the two calculations, so that the target and manual
    // differences follow the present values and not those just recorded.
    m_stoGlobal.readMeasurement();
    m_stoGlobal.calcTargetDiffs();
    m_stoGlobal.calcManualDiffs();
}
