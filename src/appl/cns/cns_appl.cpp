/*
 * Runs the construction program as a set of states, most of them with a page of their own. A fresh
 * start only sets a short timer; its event checks that job, station and orientation are on record
 * and sends a dialog command that brings up the start page. After that a page change is a new
 * state in m_cnsGlobal, for which setApplState builds the dialog and openCurrentDialog shows it.
 * Leaving with a line in hand, by ESC or by deletion, goes through leaveLine, which gives the
 * instrument back the set-up that fits the state.
 */
#include "appl/cns/cns_appl.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "appl/cns/cns_dlg.h"
#include "appl/cns/cns_msg.h"
#include "appl/com/com_angle.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_dlgstack.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_zeroset.h"
#include "appl/com/sto_userkey.h"
#include "appl/esu/esu_appl.h"
#include "appl/jse/jse_appl.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timerevt.h"
#include "mmii/cmdanswer.h"
#include "mmii/owntimer.h"
#include "plat/debug.h"

namespace {

constexpr std::int32_t START_DELAY_MS = 1;
constexpr double STATION_TOLERANCE = 0.00005;
// In radians, as isNearDirection works with PI: 0.00002 is about 0.0013 gon.
constexpr double ORIENTATION_TOLERANCE = 0.00002;
constexpr std::size_t JOB_NAME_MAX = 16;
constexpr std::size_t TEXT_SIZE = 64;

using State = int;

// Gives 0 for a state without a page, such as WAITING or EXIT; setApplState then leaves the
// current dialog as it is.
AdgetC::IdT dialogOfState(State i_state)
{
    switch (i_state) {
    case CnsGlobalC::START:
        return CnsStartDlgC::DIALOG_ID;
    case CnsGlobalC::MEAS_START_PNT:
        return CnsMeasStartPntDlgC::DIALOG_ID;
    case CnsGlobalC::MEAS_END_PNT:
        return CnsMeasEndPntDlgC::DIALOG_ID;
    case CnsGlobalC::ENTER_START_PNT:
        return CnsEnterStartPntEnhC::DIALOG_ID;
    case CnsGlobalC::ENTER_END_PNT:
        return CnsEnterEndPntEnhC::DIALOG_ID;
    case CnsGlobalC::PLAUSIBILITY_CHECK:
        return CnsPlausibilityCheckDlgC::DIALOG_ID;
    case CnsGlobalC::AS_BUILT_CHECK:
        return CnsAsBuiltCheckDlgC::DIALOG_ID;
    case CnsGlobalC::SHIFT_LINE:
        return CnsShiftLineDlgC::DIALOG_ID;
    case CnsGlobalC::LAYOUT:
        return CnsLayoutDlgC::DIALOG_ID;
    default:
        return 0;
    }
}

// A failed read gives HUGE_VAL, which isNear takes as matching nothing, so a value that cannot be
// read leads to a new record and not to a false match.
double readValue(std::uint16_t i_id)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    return olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value) == RC_OK ? value : HUGE_VAL;
}

// Within the tolerance, bounds excluded.
bool isNear(double i_a, double i_b, double i_tolerance = STATION_TOLERANCE)
{
    return i_a < HUGE_VAL && i_b < HUGE_VAL && std::fabs(i_a - i_b) < i_tolerance;
}

// Two directions of one circle: 359.99999 and 0.00001 gon lie together.
bool isNearDirection(double i_a, double i_b)
{
    if (!(i_a < HUGE_VAL) || !(i_b < HUGE_VAL)) {
        return false;
    }
    // The larger angle is brought down by a full circle when the two lie on either side of zero.
    // With 6.28318 and 0.00001 the first becomes about -0.0000053, and the difference of about
    // 0.0000153 is within the tolerance. The parameters are copies, so the caller's values stay.
    if (std::fabs(i_a - i_b) > PI) {
        (i_a > i_b ? i_a : i_b) -= TWO_PI;
    }
    return isNear(i_a, i_b, ORIENTATION_TOLERANCE);
}

// Compares a recorded station with the one in force. A record without a height matches whatever
// height is set, while an unset east, north or instrument height on either side counts as a
// mismatch.
bool stationMatches(const FSStationC& i_station)
{
    char stationId[TEXT_SIZE] = {};
    olmetGetSysString(SYS_STATION_ID, stationId);
    return std::strcmp(i_station.getPtId(), stationId) == 0 && isNear(i_station.getEast(), readValue(SYS_STATION_EAST)) &&
           isNear(i_station.getNorth(), readValue(SYS_STATION_NORTH)) &&
           (!(i_station.getHeight() < HUGE_VAL) || isNear(i_station.getHeight(), readValue(SYS_STATION_HEIGHT))) &&
           isNear(i_station.getInstrHeight(), readValue(SYS_INSTRUMENT_HEIGHT));
}

} // namespace

// The item type is checked before the cast, so null and records of another type both give null.
// The result points to the same record and passes on no ownership.
FSStationC* toFSStation(FSItemC* i_pRecord)
{
    return i_pRecord != nullptr && i_pRecord->getItemType() == FSItemC::FS_STATION ? static_cast<FSStationC*>(i_pRecord)
                                                                                    : nullptr;
}

FSOrientationResultC* toFSOrientationResult(FSItemC* i_pRecord)
{
    return i_pRecord != nullptr && i_pRecord->getItemType() == FSItemC::FS_ORIENTATION_RESULT
               ? static_cast<FSOrientationResultC*>(i_pRecord)
               : nullptr;
}

ConstructionApplC::ConstructionApplC() : m_startTimer(0)
{
    // WAITING has no page, so no dialog is built here; the first one comes after the start timer
    // has fired.
    setApplState(CnsGlobalC::WAITING);
    QUARLO_ASSERT(CnsGlobalC::WAITING == m_cnsGlobal.getApplState());
    QUARLO_ASSERT(true == isValid());
}

ConstructionApplC::~ConstructionApplC()
{
    // Deleted with a line in hand (the instrument stopped, maybe under a
    // sub-program): the instrument goes back as leaving gives it back, so
    // the line's system never outlives the program.
    leaveLine(m_cnsGlobal.getApplState());
    // Both marks are cleared here whatever the state was, since leaveLine does nothing in some
    // states and clears the line mark only in those of the line system.
    markZeroedSetUp(false);
    markLineSystem(false);
    // EXIT is set before deactivate, because deactivate passes to putDialogsAway whether the
    // program is ending. A program that has ended and been deactivated skips this.
    if (m_cnsGlobal.getApplState() != CnsGlobalC::EXIT || m_bApplIsRunning) {
        setApplState(CnsGlobalC::EXIT);
        deactivate();
    }
    QUARLO_ASSERT(NULL == m_pCurrentDialog);
}

bool ConstructionApplC::isValid() const
{
    return ApplicationC::isValid() && m_cnsGlobal.getApplState() != 0 &&
           (m_pCurrentDialog == nullptr || m_pCurrentDialog->isValid());
}

// ---------------------------------------------------------------------------
// States

DialogAdgC* ConstructionApplC::createDialog(State i_state)
{
    // Must cover the same states as dialogOfState: a state with an id there but no case here trips
    // the assertion in setApplState and keeps the old dialog.
    switch (i_state) {
    case CnsGlobalC::START:
        return new CnsStartDlgC(this);
    case CnsGlobalC::MEAS_START_PNT:
        return new CnsMeasStartPntDlgC(this);
    case CnsGlobalC::MEAS_END_PNT:
        return new CnsMeasEndPntDlgC(this);
    case CnsGlobalC::ENTER_START_PNT:
        return new CnsEnterStartPntEnhC(this);
    case CnsGlobalC::ENTER_END_PNT:
        return new CnsEnterEndPntEnhC(this);
    case CnsGlobalC::PLAUSIBILITY_CHECK:
        return new CnsPlausibilityCheckDlgC(this);
    case CnsGlobalC::AS_BUILT_CHECK:
        return new CnsAsBuiltCheckDlgC(this);
    case CnsGlobalC::SHIFT_LINE:
        return new CnsShiftLineDlgC(this);
    case CnsGlobalC::LAYOUT:
        return new CnsLayoutDlgC(this);
    default:
        return nullptr;
    }
}

// Records the state and builds its dialog when the current one has another id. Setting the same
// state again therefore keeps the dialog and what was entered in it. The new dialog is only stored
// in m_pCurrentDialog; showing it is left to openCurrentDialog or activate, and the one it
// replaces is not deleted here.
bool ConstructionApplC::setApplState(State i_state)
{
    m_cnsGlobal.setApplState(i_state);
    const AdgetC::IdT currentId = m_pCurrentDialog != nullptr ? m_pCurrentDialog->getId() : 1;
    const AdgetC::IdT dialogId = dialogOfState(i_state);
    if (dialogId != 0 && dialogId != currentId) {
        DialogAdgC* const pDlg = createDialog(i_state);
        QUARLO_ASSERT(NULL != pDlg);
        if (pDlg != nullptr) {
            m_pCurrentDialog = pDlg;
        }
    }
    return true;
}

void ConstructionApplC::openCurrentDialog(CommandC*& io_rpCmd)
{
    answerReplaceDialog(*this, m_pCurrentDialog, io_rpCmd);
}

// Serves both a fresh start and the return from a sub-program. After EXIT, or when new, the
// program waits for its timer; in any other state the page is rebuilt if it is missing and opened
// unless it is already the active one.
bool ConstructionApplC::activate()
{
    clearDistance();
    const State state = m_cnsGlobal.getApplState();
    if (state == CnsGlobalC::EXIT) {
        setApplState(CnsGlobalC::WAITING);
    } else {
        // Setting the unchanged state looks idle, but it builds the dialog again if none of that
        // id is in hand.
        setApplState(state);
        if (state != CnsGlobalC::WAITING && m_pCurrentDialog != nullptr && getActiveDlg() != m_pCurrentDialog) {
            openDlg(m_pCurrentDialog);
        }
    }
    if (m_cnsGlobal.getApplState() == CnsGlobalC::WAITING) {
        m_startTimer.start(START_DELAY_MS);
    } else {
        m_cnsGlobal.storeLineStamp();
    }
    const bool bResult = activateShownDialog(*this);
    m_bApplIsRunning = true;
    return bResult;
}

bool ConstructionApplC::deactivate()
{
    const bool bResult = UserApplicationC::deactivate();
    m_bApplIsRunning = false;
    // The last argument is true only in EXIT, which separates ending the program from a mere
    // interruption, after which activate resumes in the same state.
    putDialogsAway(*this, m_pCurrentDialog, m_cnsGlobal.getApplState() == CnsGlobalC::EXIT);
    return bResult;
}

// ---------------------------------------------------------------------------
// Events

void ConstructionApplC::handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // The state is tested as well as the timer, so a second tick after the start has been handled
    // does nothing.
    if (i_pEvt == nullptr || !isOwnTimer(i_pEvt, m_startTimer) ||
        m_cnsGlobal.getApplState() != CnsGlobalC::WAITING) {
        return;
    }
    // The state is set directly in m_cnsGlobal, without building a dialog. That happens when the
    // dialog command made below reaches handleDlgCmd, which calls setApplState for the state it
    // finds.
    m_cnsGlobal.setApplState(CnsGlobalC::START);
    checkJob();
    delete io_rpCmd;
    io_rpCmd = new DlgCmdC(0);
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(this);
    }
    // The job must be settled first, as both checks search the current job. The station comes
    // before the orientation, whose record is matched through the station it refers to.
    checkStation();
    checkOrientation();
    m_startTimer.stop();
}

void ConstructionApplC::checkJob()
{
    char job[TEXT_SIZE] = {};
    // A name has to be readable, not empty, free of an asterisk and at most 16 characters long:
    // one of 16 is looked up, one of 17 goes to the default job like a name without a stored job.
    const bool bNamed = olmetGetSysString(SYS_CURRENT_JOB, job) == RC_OK && job[0] != '\0' &&
                        std::strlen(job) <= JOB_NAME_MAX && std::strchr(job, '*') == nullptr;
    const std::unique_ptr<FSJobInfoC> pHeader(bNamed ? FSJobC::loadJobInfo(job) : nullptr);
    if (pHeader != nullptr) {
        // A stored job that only lacks its corrections (one made over the
        // serial line) is completed where it is: the program never switches
        // the job behind the surveyor's back.
        if (!lastOfType(job, FSItemC::FS_CORRECTIONS).isValid()) {
            recordCorrections(ApplIdMeasRec, 0, false);
        }
    } else {
        const bool bSelected = selectDefaultJob(true);
        QUARLO_ASSERT(bSelected);
    }
}

void ConstructionApplC::checkStation()
{
    char job[TEXT_SIZE] = {};
    olmetGetSysString(SYS_CURRENT_JOB, job);
    const FSAddressC last = lastOfType(job, FSItemC::FS_STATION);
    FSStationC station;
    // The order of the tests counts: restore fills the station that stationMatches then reads. No
    // record, an unreadable one or one that differs from the set-up all lead to a new record, so
    // an unchanged station is not written twice.
    if (!last.isValid() || !station.restore(last) || !stationMatches(station)) {
        const bool bRecorded = recordStation(APPL_ID, ApplIdSetStation, false);
        QUARLO_ASSERT(bRecorded);
    }
}

void ConstructionApplC::checkOrientation()
{
    char job[TEXT_SIZE] = {};
    olmetGetSysString(SYS_CURRENT_JOB, job);
    const FSAddressC last = lastOfType(job, FSItemC::FS_ORIENTATION_RESULT);
    FSOrientationResultC orientation;
    FSStationC station;
    char targetId[TEXT_SIZE] = {};
    olmetGetSysString(SYS_ORIENTATION_ID, targetId);
    std::int16_t face = 0;
    olmetGetSysShort(STA_FACE_OF_ORIENTATION, &face);
    // The orientation of the set-up: its own station, target, face and
    // direction, the direction on the circle.
    const bool bMatches = last.isValid() && orientation.restore(last) &&
                          station.restore(orientation.getStationRecId()) && stationMatches(station) &&
                          std::strcmp(orientation.getPtId(), targetId) == 0 && orientation.getFace() == (face == 0) &&
                          isNearDirection(orientation.getValue1(), readValue(SYS_ORIENTATION));
    if (!bMatches) {
        ensureOrientationRecord(APPL_ID, ApplIdOrientation, FSAddressC());
    }
}

void ConstructionApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // An event that already has an answer is left alone, which keeps the handlers below from
    // dropping a pending command.
    if (io_rpCmd != nullptr || i_pEvt == nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        handleEscKey(io_rpCmd);
        return;
    case KeyEvtC::KC_USER:
        runUserKeyFunction(io_rpCmd);
        return;
    default:
        answerStoFncMenuKeys(i_pEvt->getCode(), APPL_ID, this, io_rpCmd);
        return;
    }
}

// Replaces the pending command by the end of the application and then sets EXIT. A caller that
// still needs the old state must have saved it before.
void ConstructionApplC::terminate(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    auto* const pApplCmd = new ApplCmdC(0);
    io_rpCmd = pApplCmd;
    if (pApplCmd != nullptr) {
        pApplCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    }
    setApplState(CnsGlobalC::EXIT);
}

void ConstructionApplC::handleEscKey(CommandC*& io_rpCmd)
{
    // Kept in a local because terminate sets EXIT before leaveLine is called with the state the
    // user was in.
    const State state = m_cnsGlobal.getApplState();
    switch (state) {
    case CnsGlobalC::START:
        terminate(io_rpCmd);
        return;
    // From the entry pages and the shift page ESC only goes back one page, without asking, and the
    // line stays in hand.
    case CnsGlobalC::ENTER_START_PNT:
        setApplState(CnsGlobalC::MEAS_START_PNT);
        openCurrentDialog(io_rpCmd);
        return;
    case CnsGlobalC::ENTER_END_PNT:
        setApplState(CnsGlobalC::MEAS_END_PNT);
        openCurrentDialog(io_rpCmd);
        return;
    case CnsGlobalC::SHIFT_LINE:
        setApplState(CnsGlobalC::AS_BUILT_CHECK);
        openCurrentDialog(io_rpCmd);
        return;
    case CnsGlobalC::MEAS_START_PNT:
    case CnsGlobalC::MEAS_END_PNT:
    case CnsGlobalC::PLAUSIBILITY_CHECK:
    case CnsGlobalC::AS_BUILT_CHECK:
    case CnsGlobalC::LAYOUT:
        break;
    default:
        return;
    }
    CnsMsg9700C box;
    // Answer 0 keeps the program running. The key still gets a command that does nothing, so that
    // it counts as handled.
    if (box.runModal() == 0) {
        answerNop(io_rpCmd);
        if (io_rpCmd != nullptr) {
            io_rpCmd->setSender(this);
        }
        return;
    }
    terminate(io_rpCmd);
    // The destructor calls leaveLine again, but by then the state is EXIT, for which it does
    // nothing, so the set-up is not given back twice.
    leaveLine(state);
}

// Undoes what the program did to the station, depending on how far the line had come. The
// measuring, entry and plausibility pages need only the job's station back; the later pages work
// in the line system and must also clear its mark. START, WAITING and EXIT have nothing to undo.
void ConstructionApplC::leaveLine(State i_state)
{
    switch (i_state) {
    case CnsGlobalC::MEAS_START_PNT:
    case CnsGlobalC::MEAS_END_PNT:
    case CnsGlobalC::ENTER_START_PNT:
    case CnsGlobalC::ENTER_END_PNT:
    case CnsGlobalC::PLAUSIBILITY_CHECK:
        // Not yet set up in the line system: the zeroed station goes.
        m_cnsGlobal.restoreJobStation();
        return;
    case CnsGlobalC::AS_BUILT_CHECK:
    case CnsGlobalC::SHIFT_LINE:
    case CnsGlobalC::LAYOUT:
        break;
    default:
        return;
    }
    // The instrument is in the line system: back to the job's.
    if (!m_cnsGlobal.isLineOfJobPoints()) {
        m_cnsGlobal.returnToJobSetUp();
        markLineSystem(false);
        return;
    }
    // From two job points the set-up found a station of the job, which
    // stays.
    m_cnsGlobal.restoreStation();
    m_cnsGlobal.writeStation(true);
    m_cnsGlobal.storeSetUpRecords();
    markLineSystem(false);
}

void ConstructionApplC::runUserKeyFunction(CommandC*& io_rpCmd)
{
    std::int16_t function = 0;
    // If the function cannot be read, the key is dropped without an answer and no setting changes.
    if (olmetGetSysShort(STA_USER_KEY, &function) != RC_OK) {
        return;
    }
    const UserKeyResultS result = runStoUserFunction(function, APPL_ID, io_rpCmd);
    // An EDM mode brings its own reflector height (none without a prism):
    // every page shows the one in force.
    if (result.m_bSettingsChanged) {
        m_cnsGlobal.loadReflectorHeight();
    }
    answerUserKey(result.m_answer, io_rpCmd);
}

void ConstructionApplC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& /*io_rpCmd*/)
{
    double display = HUGE_VAL;
    double hz = HUGE_VAL;
    readMeasuredValue(SYS_HZ, READ_MODE_STORED, &display, &hz);
    std::int16_t faceII = 0;
    // The box appears only when the face could be read and is 1; a failed read shows nothing.
    if (olmetGetSysShort(STA_FACE_II, &faceII) == RC_OK && faceII == 1) {
        CnsMsg9750C box;
        box.runModal();
    }
}

// ---------------------------------------------------------------------------
// Commands

std::span<const CmdRouteS<ConstructionApplC>> ConstructionApplC::cmdRoutes()
{
    // The array is static because the returned span only refers to it and would dangle with a
    // local one.
    static constexpr CmdRouteS<ConstructionApplC> ROUTES[] = {
        {CommandC::CMD_APPL, "CMD_APPL", "handleApplCmd", &ConstructionApplC::handleApplCmd},
        {CommandC::CMD_DLG, "CMD_DLG", "handleDlgCmd", &ConstructionApplC::handleDlgCmd},
    };
    return ROUTES;
}

void ConstructionApplC::handleApplCmd(CommandC*& io_rpCmd)
{
    auto* const pApplCmd = static_cast<ApplCmdC*>(io_rpCmd);
    switch (m_cnsGlobal.getNextAppl()) {
    case CnsDialogC::NEXT_JOB_SELECTION:
        pApplCmd->setAppl(new JseApplC(APPL_ID), ApplCmdC::MD_START);
        break;
    case CnsDialogC::NEXT_EDM_SETUP:
        pApplCmd->setAppl(new EdmSetupApplC(), ApplCmdC::MD_START);
        break;
    default:
        break;
    }
    // The request is used up here, so a later application command does not start the same program
    // again.
    m_cnsGlobal.setNextAppl(0);
    io_rpCmd->setSender(this);
}

// The FNC menu's own commands only need a receiver; any other dialog
// command is a dialog's state change.
void ConstructionApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    auto* const pDlgCmd = static_cast<DlgCmdC*>(io_rpCmd);
    // Both the dialog carried by the command and the active one are tested, so the menu is
    // recognised while it opens and while it is on display. Its commands must not reach
    // setApplState, which would put a page in place of the menu.
    if (isFncMenu(pDlgCmd->getDlg()) || isFncMenu(getActiveDlg())) {
        pDlgCmd->setReceiver(this);
        return;
    }
    // The sender has already put the new state into m_cnsGlobal, as handleTimerEvt does with
    // START; setting it once more builds the page that belongs to it.
    setApplState(m_cnsGlobal.getApplState());
    openCurrentDialog(io_rpCmd);
}
