/*
 * Runs the coordinate geometry application: a start dialog, then the task menu, with key presses
 * and commands answered by a dialog command left in the caller's command pointer. A numeric state
 * says which task is running and which of its points is being entered, and both the point search
 * and the take functions fill the same point members. A search spans two activations: it is
 * started with an application command, the dialog is parked on deactivation, and the next
 * activation takes the found point before it reopens that dialog.
 */
#include "appl/cog/cog_appl.h"

#include <iterator>

#include "appl/cog/cog_d0.h"
#include "appl/cog/cog_msg.h"
#include "appl/com/com_dlgstack.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_init.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr UIDescriptionC::TxtIdT TXT_APPL_NAME = 89;

// The current target's position.

} // namespace

// The states of one task are consecutive and count its points up from 1, so states 10 to 13 give
// points 1 to 4. A state outside 1 to 20 gives 0, which callers treat as no point.
int COGOApplC::taskPointOfState(int i_state)
{
    switch (i_state) {
    case 1: case 3: case 4: case 6: case 8: case 10: case 14: case 17: case 19:
        return 1;
    case 2: case 5: case 7: case 9: case 11: case 15: case 18: case 20:
        return 2;
    case 12: case 16:
        return 3;
    case 13:
        return 4;
    default:
        return 0;
    }
}

// Finds the zero-based task whose range of states holds i_state. State 15 lies between 14 and 17,
// the entries at 6 and 7, and so gives task 6; state 0 gives -1. The last entry is no task, it
// only closes the range of the one before it.
int COGOApplC::taskOfState(int i_state)
{
    // The first state of each task.
    constexpr int FIRST_STATES[] = {1, 3, 4, 6, 8, 10, 14, 17, 19, NOF_APPL_STATES + 1};
    for (int task = 0; task + 1 < static_cast<int>(std::size(FIRST_STATES)); ++task) {
        if (i_state >= FIRST_STATES[task] && i_state < FIRST_STATES[task + 1]) {
            return task;
        }
    }
    return -1;
}

// The table is indexed by task number, in the order taskOfState counts them, so a new task needs
// its entry at the same position in both. False means an unknown task or a point number the task
// does not have.
bool COGOApplC::takeMeasuredPoint(int i_task, short i_k)
{
    bool (COGOApplC::*const takes[])(short) = {
        &COGOApplC::takeInvPoint, &COGOApplC::takeTraPoint, &COGOApplC::takeBBPoint,
        &COGOApplC::takeBDPoint,  &COGOApplC::takeDDPoint,  &COGOApplC::takeFPPoint,
        &COGOApplC::takeDOPoint,  &COGOApplC::takeSPDOPoint, &COGOApplC::takeExtenPoint};
    if (i_task < 0 || i_task >= static_cast<int>(std::size(takes))) {
        return false;
    }
    return (this->*takes[i_task])(i_k);
}

// The null m_pDlg matters beyond initialisation: activate takes it as the sign to open the start
// dialog instead of resuming a parked one.
COGOApplC::COGOApplC()
    : m_applName(TXT_APPL_NAME),
      m_continueCmd(UserCmdC::CMD_USER, 0),
      m_pDlg(nullptr),
      m_bPtSrchStarted(false),
      m_applState(0),
      m_currentTask(0),
      m_bDistMeasured(false)
{
    QUARLO_ASSERT(true == isValid ());
    resetTaskData();
}

COGOApplC::~COGOApplC()
{
    // Open dialogs go first, then the one deactivate may have parked in m_pDlg, which is no longer
    // on the dialog stack.
    closeAllDialogs(*this);
    deleteIfPooled(m_pDlg);
    m_pDlg = nullptr;
    QUARLO_ASSERT(m_pDlg == NULL);
    QUARLO_ASSERT(getActiveDlg() == NULL);
}

bool COGOApplC::isValid() const
{
    return ApplicationC::isValid();
}

bool COGOApplC::hasActiveDlg() const
{
    QUARLO_ASSERT(true == isValid());
    return getActiveDlg() != nullptr;
}

std::span<const CmdRouteS<COGOApplC>> COGOApplC::cmdRoutes()
{
    // Static, because the returned span refers to the array after the function has ended.
    static constexpr CmdRouteS<COGOApplC> ROUTES[] = {
        {CommandC::CMD_DLG, "CMD_DLG", "handleDlgCmd", &COGOApplC::handleDlgCmd},
        {CommandC::CMD_USER, "CMD_USER", "handleUserCmd", &COGOApplC::handleUserCmd},
    };
    return ROUTES;
}

UserDialogAdgC* COGOApplC::newStartDlg()
{
    return new InitDlgC(DLG_START, &m_applName, SK_CONTINUE, &m_continueCmd, APPL_ID);
}

void COGOApplC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // A command that is already pending wins: the key is then ignored, so the pending command is
    // not overwritten.
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    // ESC replaces the current dialog with a new start dialog, while FNC opens its dialog on top
    // and leaves the current one beneath it.
    switch (i_e->getCode()) {
    case KeyEvtC::KC_ESC:
        cogAnswerDlg(newStartDlg(), DlgCmdC::MD_REPLACE, io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        cogAnswerDlg(new FncDlgC(APPL_ID, APPL_ID), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    default:
        return;
    }
}

void COGOApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_DLG)) {
        return;
    }
    // The main loop executes it for this application.
    static_cast<DlgCmdC*>(io_rpCmd)->setReceiver(this);
}

void COGOApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER)) {
        return;
    }
    // Only the start dialog's continue command is served here; a user command arriving under
    // another dialog is left untouched.
    DialogAdgC* const pDlgAdg = getActiveDlg();
    if (!QUARLO_ASSERT(NULL!=pDlgAdg) || pDlgAdg->getId() != DLG_START) {
        return;
    }
    auto* const pInitDlg = dynamic_cast<InitDlgC*>(pDlgAdg);
    if (!QUARLO_ASSERT(NULL!=pInitDlg)) {
        return;
    }
    // Whatever of job, station and orientation is missing is recorded first;
    // the recording tells its own failures and the menu opens in any case.
    const int status = pInitDlg->getSetupStatus();
    // Just the first missing item is recorded, in the order job, station, orientation. Box 6450
    // follows for station and orientation, not for the job.
    bool bTellSetup = false;
    if ((status & InitDlgC::SETUP_JOB) == 0) {
        pInitDlg->recordStartData();
    } else if ((status & InitDlgC::SETUP_STATION) == 0) {
        pInitDlg->recordStationData();
        bTellSetup = true;
    } else if ((status & InitDlgC::SETUP_ORIENTATION) == 0) {
        pInitDlg->recordOrientationData();
        bTellSetup = true;
    }
    if (bTellSetup) {
        InfoMsg6450C box;
        box.runModal();
    }
    // On success io_rpCmd holds the dialog command that opens the menu, which the cast below
    // relies on.
    if (cogAnswerDlg(new COGODlgC(this), DlgCmdC::MD_REPLACE, io_rpCmd)) {
        static_cast<DlgCmdC*>(io_rpCmd)->setReceiver(this);
    }
}

// Starts afresh or resumes, depending on whether deactivate parked a dialog. False means that no
// dialog is active or that the base class refused, in which case the dialog just opened is taken
// down again.
bool COGOApplC::activate()
{
    QUARLO_ASSERT(true == isValid ());
    if (m_pDlg == nullptr) {
        QUARLO_ASSERT(NULL==getActiveDlg());
        UserDialogAdgC* const pStart = newStartDlg();
        // A dialog that could not be opened has no other owner yet, so it is deleted here.
        if (pStart != nullptr && !openDlg(pStart)) {
            delete pStart;
        }
    } else {
        if (m_bPtSrchStarted) {
            // The flag is cleared before the result is taken, so one search is evaluated once. The
            // point must be stored before the check for identical points, and both come before the
            // dialog is opened again.
            m_bPtSrchStarted = false;
            takeFoundPoint();
            checkIdenticalPoints();
        }
        openDlg(m_pDlg);
        QUARLO_ASSERT(m_pDlg==getActiveDlg());
    }
    if (getActiveDlg() == nullptr) {
        return false;
    }
    if (!ApplicationC::activate()) {
        closeAndDeleteTopDialog(*this, m_pDlg);
        return false;
    }
    return hasActiveDlg();
}

bool COGOApplC::deactivate()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bDone = UserApplicationC::deactivate();
    // The function dialog is closed and deleted rather than parked; otherwise it would be the one
    // kept in m_pDlg and the task dialog below would not be.
    DialogAdgC* pActive = getActiveDlg();
    if (pActive != nullptr && pActive->getId() == FncDlgC::DLG_FNC) {
        closeDlg();
        deleteIfPooled(pActive);
    }
    m_pDlg = closeDlg();
    return bDone;
}

// Swaps the pending command for an application command that the search fills in. The search
// pattern is "*" for a full list, otherwise the id of the point the current state asks for, or an
// empty id when the state has none.
void COGOApplC::startTaskPointSearch(CommandC*& io_rpCmd, bool i_bEntry, bool i_bListAll)
{
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    const WStringC* const ids[] = {nullptr, &m_ptId1, &m_ptId2, &m_ptId3, &m_ptId4};
    const int point = taskPointOfState(m_applState);
    WStringC ptId;
    if (i_bListAll) {
        ptId = WStringC("*");
    } else if (point != 0) {
        ptId = *ids[point];
    }
    // COGO takes fixed points, measurements and hidden-point targets; a
    // station is no task point.
    m_ptSrchResult.startPointSearch(io_rpCmd, ptId, APPL_ID, true, PtSrchResultC::KIND_MEAS_HIDDEN, i_bEntry);
    // Tells the next activate that a search result is waiting.
    m_bPtSrchStarted = true;
}

// Copies id and coordinates of the found record into the task point of the current state. Without
// a valid record address the task points stay as they were.
void COGOApplC::takeFoundPoint()
{
    WStringC ptId;
    m_ptSrchResult.getPointId(ptId);
    const FSAddressC address = m_ptSrchResult.getRecId();
    if (!address.isValid()) {
        return;
    }
    // Unset values carry failure through the switch: a record that cannot be restored, or one of
    // another type, leaves them at HUGE_VAL and ends in box 11093. A missing height alone is
    // accepted.
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    switch (FSItemC::getItemType(address)) {
    case FSItemC::FS_MEASUREMENT: {
        FSMeasurementC meas;
        if (meas.restore(address)) {
            ptId = WStringC(meas.getPtId());
            east = meas.getEast();
            north = meas.getNorth();
            height = meas.getHeight();
        }
        break;
    }
    case FSItemC::FS_FIXED_POINT: {
        FSFixedPointC fixPt;
        if (fixPt.restore(address)) {
            ptId = WStringC(fixPt.getPtId());
            east = fixPt.getEast();
            north = fixPt.getNorth();
            height = fixPt.getHeight();
        }
        break;
    }
    case FSItemC::FS_HIDDENPOINT_TARGET: {
        FSHiddenPointTargetC target;
        if (target.restore(address)) {
            ptId = WStringC(target.getPtId());
            east = target.getEast();
            north = target.getNorth();
            height = target.getHeight();
        }
        break;
    }
    default:
        break;
    }
    if (!isSet(east) || !isSet(north)) {
        CogMsg11093C box;
        box.runModal();
        return;
    }
    if (ptId.isEmpty()) {
        return;
    }
    QUARLO_ASSERT(m_pDlg);
    const int point = taskPointOfState(m_applState);
    WStringC* const ids[] = {nullptr, &m_ptId1, &m_ptId2, &m_ptId3, &m_ptId4};
    if (point == 0) {
        return;
    }
    *ids[point] = ptId;
    // Only the inverse works with heights.
    if (m_applState == 1 || m_applState == 2) {
        setTaskPointENH(static_cast<short>(point), east, north, height);
    } else {
        setTaskPointEN(static_cast<short>(point), east, north);
    }
}

// Two given points at the same position define no direction, so both lose their coordinates and id
// and must be entered again. It stops at the first such pair, which keeps it to one box.
void COGOApplC::checkIdenticalPoints()
{
    struct PointS {
        double* m_pE;
        double* m_pN;
        WStringC* m_pId;
    };
    const PointS points[] = {{&m_dE1, &m_dN1, &m_ptId1}, {&m_dE2, &m_dN2, &m_ptId2},
                             {&m_dE3, &m_dN3, &m_ptId3}, {&m_dE4, &m_dN4, &m_ptId4}};
    // Points 3 and 4 never meet in one task as two given points.
    constexpr int PAIRS[][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}};
    for (const auto& pair : PAIRS) {
        const PointS& a = points[pair[0]];
        const PointS& b = points[pair[1]];
        // The comparison is exact and needs both positions to be set, since two unset points would
        // otherwise compare equal. Points a millimetre apart pass.
        if (isSet(*a.m_pE) && isSet(*a.m_pN) && isSet(*b.m_pE) && isSet(*b.m_pN) && *a.m_pE == *b.m_pE &&
            *a.m_pN == *b.m_pN) {
            for (const PointS* p : {&a, &b}) {
                *p->m_pE = HUGE_VAL;
                *p->m_pN = HUGE_VAL;
                *p->m_pId = WStringC();
            }
            CogMsg11254C box;
            box.runModal();
            return;
        }
    }
}

// Takes the instrument's stored target coordinates as point i_k. The display values are read only
// because the call returns them. With i_bHeight the point number must be 1 or 2, as
// setTaskPointENH stores no others.
void COGOApplC::takeTarget(short i_k, bool i_bHeight)
{
    double display = 0.0;
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    RcT retval = olmetGetSysDouble(SYS_TARGET_EAST, READ_MODE_STORED, &display, &east);
    QUARLO_ASSERT(RC_OK == retval);
    retval = olmetGetSysDouble(SYS_TARGET_NORTH, READ_MODE_STORED, &display, &north);
    QUARLO_ASSERT(RC_OK == retval);
    if (i_bHeight) {
        retval = olmetGetSysDouble(SYS_TARGET_HEIGHT, READ_MODE_STORED, &display, &height);
        QUARLO_ASSERT(RC_OK == retval);
        setTaskPointENH(i_k, east, north, height);
        return;
    }
    setTaskPointEN(i_k, east, north);
}

// The inverse is the one task that takes the target's height as well.
bool COGOApplC::takeInvPoint(short i_k)
{
    if (i_k < 1 || i_k > 2) {
        return false;
    }
    takeTarget(i_k, true);
    return true;
}

// This task has a single known point, matching its single state 3.
bool COGOApplC::takeTraPoint(short i_k)
{
    if (i_k != 1) {
        return false;
    }
    takeTarget(i_k, false);
    return true;
}

namespace {

// The two-point tasks: bearing-bearing, bearing-distance, distance-distance,
// point from distance-offset and extension.
constexpr short LINE_POINTS = 2;

} // namespace

bool COGOApplC::takeBBPoint(short i_k)
{
    return takeExtenPoint(i_k);
}

bool COGOApplC::takeBDPoint(short i_k)
{
    return takeExtenPoint(i_k);
}

bool COGOApplC::takeDDPoint(short i_k)
{
    return takeExtenPoint(i_k);
}

bool COGOApplC::takeSPDOPoint(short i_k)
{
    return takeExtenPoint(i_k);
}

// Shared by the tasks with two points: it accepts 1 and 2 and takes position only, without height.
bool COGOApplC::takeExtenPoint(short i_k)
{
    if (i_k < 1 || i_k > LINE_POINTS) {
        return false;
    }
    takeTarget(i_k, false);
    return true;
}

// Four points, one for each of the states 10 to 13.
bool COGOApplC::takeFPPoint(short i_k)
{
    if (i_k < 1 || i_k > 4) {
        return false;
    }
    takeTarget(i_k, false);
    return true;
}

// Three points, one for each of the states 14 to 16.
bool COGOApplC::takeDOPoint(short i_k)
{
    if (i_k < 1 || i_k > 3) {
        return false;
    }
    takeTarget(i_k, false);
    return true;
}

// Leaves the heights alone, so a height stored earlier for point 1 or 2 remains.
bool COGOApplC::setTaskPointEN(short i_k, double i_dEast, double i_dNorth)
{
    switch (i_k) {
    case 1: m_dE1 = i_dEast; m_dN1 = i_dNorth; break;
    case 2: m_dE2 = i_dEast; m_dN2 = i_dNorth; break;
    case 3: m_dE3 = i_dEast; m_dN3 = i_dNorth; break;
    case 4: m_dE4 = i_dEast; m_dN4 = i_dNorth; break;
    default: break;
    }
    return true;
}

// Heights exist for points 1 and 2 only; another number stores nothing and returns false.
bool COGOApplC::setTaskPointENH(short i_k, double i_dEast, double i_dNorth, double i_dHeight)
{
    switch (i_k) {
    case 1: m_dE1 = i_dEast; m_dN1 = i_dNorth; m_dH1 = i_dHeight; return true;
    case 2: m_dE2 = i_dEast; m_dN2 = i_dNorth; m_dH2 = i_dHeight; return true;
    default: return false;
    }
}
