/*
 * Guides the user through measuring known points, computing the station's position, orientation
 * and height from them, and storing the station. It is a state machine: a dialog's command goes
 * through cmdRoutes to a handler, which picks the next state, and setApplState removes the old
 * dialog and opens the new one. m_fstData carries the targets and results from state to state. A
 * point search interrupts the program: takeOverTarget starts it and sets m_bPtSearchPending, and
 * resume collects the result once the saved state's dialog is back.
 */
#include "appl/fst/fst_appl.h"

#include <cmath>

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_init.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/fst/fst_dmeasure.h"
#include "appl/fst/fst_dres.h"
#include "appl/fst/fst_dsetup.h"
#include "appl/fst/fst_dtol.h"
#include "appl/fst/fst_measmdl.h"
#include "appl/fst/fst_msg.h"
#include "appl/stnset/stnmsg.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "plat/debug.h"

namespace {

constexpr UIDescriptionC::TxtIdT TXT_APPL_NAME = 85;
constexpr AdgetC::IdT ADG_BUSY = 21;
constexpr int MIN_TARGETS_TO_COMPUTE = 2;
// Message boxes of the program and of other programs have these ids.
constexpr AdgetC::IdT FIRST_BOX_ID = 6000;
constexpr AdgetC::IdT LAST_BOX_ID = 6999;
// What the USER key runs here; any other function beeps.
constexpr int USER_KEY_FUNCTIONS[] = {FN_EDM_MODE, FN_ILLUMINATION, FN_LEVEL, FN_PARAM_36, FN_DELETE_LAST, FN_PAIRED_EDM};

// The known points of the job with the id: its fixed points and the
// measurements another program made with a distance. o_pLast gets the
// last one counted.
int countJobPoints(const WStringC& i_id, FSAddressC* o_pLast)
{
    // With a count of 0 the address stays untouched, and with 2 or more it names just one of the
    // candidates, so takeOverTarget uses it for a count of 1 alone.
    const SysTextS job(SYS_CURRENT_JOB);
    const NarrowTextS id(i_id);
    int count = 0;
    FSFixPtIteratorC fixedPoints;
    fixedPoints.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    fixedPoints.findPtId(job.m_sz, id.m_sz);
    for (int i = fixedPoints.total(); i > 0; --i) {
        fixedPoints.prev();
        *o_pLast = fixedPoints.current();
        ++count;
    }
    FSMeasIteratorC measurements;
    measurements.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    measurements.initPtId(job.m_sz, id.m_sz);
    for (int i = measurements.total(); i > 0; --i) {
        measurements.prev();
        FSMeasurementC meas;
        // The record has to be restored before it can be judged; one that cannot be restored is
        // passed over and not counted.
        if (meas.restore(measurements.current()) && PtSrchResultC::isQualifyingMeasurement(meas)) {
            *o_pLast = measurements.current();
            ++count;
        }
    }
    return count;
}

// Id and E, N, H of a fixed point, measurement or station record.
bool readPoint(const FSAddressC& i_address, WStringC& o_id, double& o_east, double& o_north, double& o_height,
               DateTimeC* o_pTime)
{
    // The record type decides which class can restore the address. If restoring fails, the outputs
    // keep what the caller put in them, which is why callers preset them to unset values.
    switch (FSItemC::getItemType(i_address)) {
    case FSItemC::FS_MEASUREMENT: {
        FSMeasurementC meas;
        if (!meas.restore(i_address)) {
            return false;
        }
        o_id = WStringC(meas.getPtId());
        o_east = meas.getEast();
        o_north = meas.getNorth();
        o_height = meas.getHeight();
        if (o_pTime != nullptr) {
            *o_pTime = meas.getTimeStamp();
        }
        return true;
    }
    // No time is delivered for a fixed point: o_pTime keeps the caller's value.
    case FSItemC::FS_FIXED_POINT: {
        FSFixedPointC point;
        if (!point.restore(i_address)) {
            return false;
        }
        o_id = WStringC(point.getPtId());
        o_east = point.getEast();
        o_north = point.getNorth();
        o_height = point.getHeight();
        return true;
    }
    case FSItemC::FS_STATION: {
        FSStationC station;
        if (!station.restore(i_address)) {
            return false;
        }
        o_id = WStringC(station.getPtId());
        o_east = station.getEast();
        o_north = station.getNorth();
        o_height = station.getHeight();
        if (o_pTime != nullptr) {
            *o_pTime = station.getTimeStamp();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

FreeStationApplC::FreeStationApplC()
    : m_applName(RStringC(TXT_APPL_NAME)), m_consumeCmd(APPL_ID, 0), m_startCmd(UserCmdC::CMD_USER, 0),
      m_terminateCmd(CommandC::ID_UNKNOWN)
{
    // This is the template that terminate clones. Its sender is the program itself, the mark by
    // which handleApplCmd tells its own request to end from one of a dialog.
    m_terminateCmd.setAppl(nullptr, ApplCmdC::MD_TERMINATE);
    m_terminateCmd.setSender(this);
    m_fstData.reset();
    QUARLO_ASSERT(true == isValid ());
}

FreeStationApplC::~FreeStationApplC()
{
    // Ending the state first removes the dialogs. The suspend inside deactivate then finds
    // STATE_ENDED and returns at once.
    if (m_bApplIsRunning || m_applState != STATE_ENDED) {
        setApplState(STATE_ENDED);
        deactivate();
    }
    // Ended (its exit, the leave question, the instrument stopped) without
    // a stored station: the old station keeps its instrument height.
    m_fstData.giveInstrHeightBack();
    QUARLO_ASSERT(false == m_bApplIsRunning);
    QUARLO_ASSERT(NULL == m_pCurrentDlg);
    QUARLO_ASSERT(NULL == getActiveDlg ());
}

bool FreeStationApplC::isValid() const
{
    bool bRet = ApplicationC::isValid();
    // Every state dialog that exists is valid; besides the start dialog,
    // which a suspended program keeps, only the current one exists.
    for (const UserDialogAdgC* pDlg : {m_pApplFrameDlg, m_pFstSetupDlg, m_pFstTargetDlg, m_pFstMeasureDlg,
                                       m_pFstResultsDlg, m_pFstDeviationDlg, m_pFstResidualsDlg, m_pFstStoreDlg,
                                       m_pFstExceedToleranceDlg}) {
        if (pDlg != nullptr) {
            bRet = bRet && m_pCurrentDlg != nullptr && pDlg->isValid() &&
                   (pDlg == m_pCurrentDlg || pDlg == m_pApplFrameDlg);
        }
    }
    bRet = bRet && (m_pCurrentDlg == nullptr || m_pCurrentDlg->isValid());
    const DialogAdgC* const pActive = getActiveDlg();
    // A foreign dialog on top is accepted by its id alone: 6410, for example, lies in the box
    // range, while 3500 and 3540 are named singly.
    if (pActive != nullptr && pActive != m_pCurrentDlg && pActive != m_pFncDlg && pActive != m_pApplFrameDlg) {
        const AdgetC::IdT id = pActive->getId();
        bRet = bRet && ((id >= FIRST_BOX_ID && id <= LAST_BOX_ID) || id == 3500 || id == 3540);
    }
    return bRet && (m_savedApplState == STATE_STARTING ||
                    (m_savedApplState >= STATE_START && m_savedApplState <= STATE_TOLERANCE));
}

// --- states --------------------------------------------------------------------------

UserDialogAdgC** FreeStationApplC::dlgPointer(int i_state)
{
    // Returns the address of the member, so that setApplState can clear it as well as read it.
    // States without a dialog of their own, such as suspended or ended, give null.
    switch (i_state) {
    case STATE_START:
        return &m_pApplFrameDlg;
    case STATE_SETUP:
        return &m_pFstSetupDlg;
    case STATE_TARGET:
        return &m_pFstTargetDlg;
    case STATE_MEASURE:
        return &m_pFstMeasureDlg;
    case STATE_RESULTS:
        return &m_pFstResultsDlg;
    case STATE_DEVIATION:
        return &m_pFstDeviationDlg;
    case STATE_RESIDUALS:
        return &m_pFstResidualsDlg;
    case STATE_STORE:
        return &m_pFstStoreDlg;
    case STATE_TOLERANCE:
        return &m_pFstExceedToleranceDlg;
    default:
        return nullptr;
    }
}

UserDialogAdgC* FreeStationApplC::createDlg(int i_state)
{
    // The caller takes over the new dialog and releases it with deleteIfPooled. The dialogs from
    // set-up to tolerance, except the store dialog, work directly on m_fstData, which is how
    // entries outlive the dialog they were made in.
    switch (i_state) {
    case STATE_START:
        // m_startCmd is the command the start softkey sends; handleUserCmd answers it.
        return new InitDlgC(DLG_START, &m_applName, InitDlgC::SK_START, &m_startCmd, APPL_ID);
    case STATE_SETUP:
        return new FstSetupDlgC(&m_fstData);
    case STATE_TARGET:
        return new FstTargetDlgC(&m_fstData, &g_MeasCtrl);
    case STATE_MEASURE:
        return new FstMeasureDlgC(&m_fstData, &g_MeasCtrl);
    case STATE_RESULTS:
        return new FstResultsDlgC(&m_fstData);
    case STATE_DEVIATION:
        return new FstDeviationDlgC(&m_fstData);
    case STATE_RESIDUALS:
        return new FstResidualsDlgC(&m_fstData);
    case STATE_STORE:
        return new FstStoreDlgC(this, STORE_INTERVAL_MS);
    case STATE_TOLERANCE:
        return new FstExceedToleranceDlgC(&m_fstData);
    default:
        return nullptr;
    }
}

void FreeStationApplC::closeFncDlg()
{
    // The menu is closed and deleted when it lies on top. The pointer is cleared in either case,
    // so that no later comparison meets an old menu.
    if (m_pFncDlg != nullptr && holdsDlg(m_pFncDlg) && getActiveDlg() == m_pFncDlg) {
        closeDlg();
        deleteIfPooled(m_pFncDlg);
    }
    m_pFncDlg = nullptr;
}

bool FreeStationApplC::setApplState(int i_newState)
{
    // The menu has to go first, or the old state's dialog would not be the active one in the check
    // below.
    closeFncDlg();
    bool bSuccess = true;
    const int oldState = m_applState;
    if (UserDialogAdgC** const ppOld = dlgPointer(oldState)) {
        UserDialogAdgC* const pOld = *ppOld;
        // A mismatch does not stop the change of state; it only makes the result false.
        bSuccess = pOld != nullptr && pOld == m_pCurrentDlg && pOld == getActiveDlg();
        // The loop closes from the top down until closeDlg returns pOld itself, which is then
        // closed but not yet deleted. Without the holdsDlg test, a dialog missing from the stack
        // would let the loop close all the others.
        if (pOld != nullptr && holdsDlg(pOld)) {
            // Dialogs the state's dialog opened over itself (a view, the
            // tolerance settings) go with it.
            for (DialogAdgC* pTop = closeDlg(); pTop != nullptr && pTop != pOld; pTop = closeDlg()) {
                deleteIfPooled(pTop);
            }
        }
        // When the start dialog is suspended it is closed but kept, together with m_pCurrentDlg,
        // so that resume can open the same object again.
        if (!(oldState == STATE_START && i_newState == STATE_SUSPENDED)) {
            deleteIfPooled(pOld);
            *ppOld = nullptr;
            m_pCurrentDlg = nullptr;
        }
    }
    // Set before the new dialog is created: if that fails below, the program stands in the new
    // state without a dialog.
    m_applState = i_newState;
    // Remembered for a refused store, which returns to the state it came from.
    if (i_newState == STATE_STORE) {
        m_stateBeforeStore = oldState;
    }
    // Counterpart of keepInstrHeight in handleUserCmd: returning to the start dialog abandons the
    // run, so the height from before it comes back.
    if (i_newState == STATE_START) {
        m_fstData.giveInstrHeightBack();
    }
    switch (i_newState) {
    case STATE_STARTING:
        g_MeasCtrl.refresh(true);
        QUARLO_ASSERT(NULL == m_pCurrentDlg);
        break;
    case STATE_SUSPENDED:
        break;
    case STATE_ENDED:
        // A dialog is left at this point when the program ends from the suspended state, which
        // kept its start dialog.
        if (m_pCurrentDlg != nullptr) {
            if (holdsDlg(m_pCurrentDlg)) {
                for (DialogAdgC* pTop = closeDlg(); pTop != nullptr && pTop != m_pCurrentDlg; pTop = closeDlg()) {
                    deleteIfPooled(pTop);
                }
            }
            deleteIfPooled(m_pCurrentDlg);
        }
        m_pCurrentDlg = nullptr;
        // Clears the members of all dialog states. The loop dereferences dlgPointer unchecked, so
        // the states from STATE_START to STATE_TOLERANCE have to be numbered without gaps and each
        // needs a case there.
        for (int state = STATE_START; state <= STATE_TOLERANCE; ++state) {
            *dlgPointer(state) = nullptr;
        }
        break;
    default: {
        UserDialogAdgC** const ppNew = dlgPointer(i_newState);
        if (!QUARLO_ASSERT(NULL != ppNew)) {
            return false;
        }
        // The slot has to be empty, since the assignment below would otherwise lose the dialog it
        // held.
        QUARLO_ASSERT(NULL == *ppNew);
        *ppNew = createDlg(i_newState);
        if (!QUARLO_ASSERT(NULL != *ppNew)) {
            return false;
        }
        m_pCurrentDlg = *ppNew;
        // A dialog that cannot be opened is deleted at once and both pointers to it are cleared,
        // so nothing refers to it afterwards.
        if (!openDlg(m_pCurrentDlg)) {
            deleteIfPooled(m_pCurrentDlg);
            *ppNew = nullptr;
            m_pCurrentDlg = nullptr;
            return false;
        }
        bSuccess = bSuccess && getActiveDlg() == m_pCurrentDlg;
        break;
    }
    }
    return bSuccess;
}

// --- activation ------------------------------------------------------------------------

bool FreeStationApplC::activate()
{
    // A second call while the program runs is refused and changes nothing.
    if (m_bApplIsRunning) {
        return false;
    }
    m_bApplIsRunning = true;
    resume();
    // The base class is activated only when resume brought up a dialog. Without one the program
    // still counts as running, and ESC can end it.
    if (getActiveDlg() != nullptr && !ApplicationC::activate()) {
        setApplState(STATE_ENDED);
        return false;
    }
    return true;
}

bool FreeStationApplC::deactivate()
{
    const bool bDone = UserApplicationC::deactivate();
    // suspend saves the state before it removes the dialogs, so a later activate comes back to the
    // same place.
    suspend();
    m_bApplIsRunning = false;
    return bDone;
}

// Used wherever the EDM mode or the settings may have changed outside the program's own dialogs:
// on resuming, after the USER key's mode function and on dialog commands of the FNC menu.
void FreeStationApplC::rereadMeasurement()
{
    g_MeasCtrl.readDistances(true);
    g_MeasCtrl.readReflectorHeight();
    g_MeasCtrl.readSettings();
}

void FreeStationApplC::resume()
{
    // Tells takeOverTarget that no command can be handed on at present, so it must not start
    // another search.
    m_bResuming = true;
    rereadMeasurement();
    switch (m_applState) {
    case STATE_NEW:
        // The first run passes through STATE_STARTING, which refreshes the measurement control,
        // before the first dialog opens.
        setApplState(STATE_STARTING);
        setApplState(m_savedApplState);
        break;
    case STATE_SUSPENDED:
        // The kept start dialog is opened again as it is. The state is set directly, because
        // setApplState would create a second start dialog.
        if (m_pCurrentDlg != nullptr && openDlg(m_pCurrentDlg)) {
            QUARLO_ASSERT(getActiveDlg() == m_pCurrentDlg);
        }
        m_applState = STATE_START;
        break;
    case STATE_ENDED:
        // The dialog was deleted by suspend, so the saved state gets a new one; its entries
        // survive in m_fstData.
        setApplState(m_savedApplState);
        break;
    default:
        QUARLO_ASSERT(false);
        m_bResuming = false;
        return;
    }
    // Has to follow the switch: taking the point over may move on to STATE_MEASURE, and that
    // closes the dialog just opened.
    if (m_fstData.m_bPtSearchPending) {
        takeSearchResult();
    }
    m_bResuming = false;
}

void FreeStationApplC::suspend()
{
    // Keeps the state saved earlier; otherwise STATE_ENDED could be saved, and resume would have
    // no dialog to return to.
    if (m_applState == STATE_SUSPENDED || m_applState == STATE_ENDED) {
        return;
    }
    m_savedApplState = m_applState;
    setApplState(STATE_ENDED);
}

// --- events and commands -----------------------------------------------------------------

void FreeStationApplC::consume(CommandC*& io_rpCmd) const
{
    // The slot owns its command, so the old one is deleted before the clone replaces it; an empty
    // slot is allowed.
    delete io_rpCmd;
    io_rpCmd = m_consumeCmd.clone();
    if (io_rpCmd != nullptr) {
        // With the program as sender, handleUserDlgCmd passes the command over.
        io_rpCmd->setSender(const_cast<FreeStationApplC*>(this));
    }
}

void FreeStationApplC::terminate(CommandC*& io_rpCmd) const
{
    delete io_rpCmd;
    io_rpCmd = m_terminateCmd.clone();
}

bool FreeStationApplC::confirmQuit()
{
    // Without changes there is no question and leaving is allowed. The answer starts at 0, so a
    // box that sets nothing means staying.
    if (!m_fstData.isModified()) {
        return true;
    }
    int answer = 0;
    FstMsg3890C(&answer).runModal();
    return answer == 1;
}

void FreeStationApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command already in the slot means that the key has been answered.
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_ESC:
        // Refusing to quit still uses up the key, so the dialog below stays as it is.
        if (!confirmQuit()) {
            consume(io_rpCmd);
        } else if (getActiveDlg() == m_pApplFrameDlg) {
            // From the start dialog, or when no dialog could be shown at
            // all, ESC ends the program.
            terminate(io_rpCmd);
        } else {
            consume(io_rpCmd);
            setApplState(STATE_START);
        }
        return;
    case KeyEvtC::KC_USER:
        handleUserKey(io_rpCmd);
        return;
    case KeyEvtC::KC_FNC: {
        // The menu is only created here; the command carries it to be opened. m_pFncDlg is kept so
        // that handleDlgCmd and handleUserCmd recognise the menu later.
        auto* const pDlgCmd = new DlgCmdC(FncDlgC::DLG_FNC);
        m_pFncDlg = new FncDlgC(APPL_ID, APPL_ID);
        // If either object is missing, both are given up and the slot stays empty.
        if (pDlgCmd == nullptr || m_pFncDlg == nullptr) {
            delete pDlgCmd;
            deleteIfPooled(m_pFncDlg);
            m_pFncDlg = nullptr;
            return;
        }
        pDlgCmd->setSender(this);
        pDlgCmd->setDlg(m_pFncDlg, DlgCmdC::MD_OPEN);
        pDlgCmd->setReceiver(this);
        io_rpCmd = pDlgCmd;
        return;
    }
    default:
        return;
    }
}

void FreeStationApplC::handleUserKey(CommandC*& io_rpCmd)
{
    std::int16_t function = 0;
    const RcT rc = olmetGetSysShort(STA_USER_KEY, &function);
    QUARLO_ASSERT(RC_OK == rc);
    // Without a function number the key stays unanswered and the slot is left as it was.
    if (rc != RC_OK) {
        return;
    }
    // A changed EDM mode affects the distances and settings read before, so they are read again,
    // but only when the function really ran.
    if (runOfferedUserKeyFunction(USER_KEY_FUNCTIONS, function, APPL_ID, io_rpCmd) && function == FN_EDM_MODE) {
        rereadMeasurement();
    }
    // The answer depends on the function's number alone, whether or not it was offered: numbers
    // from FN_EDM_MODE to FN_PARAM_36 give a NopCmdC, all others the consuming command.
    if (function >= FN_EDM_MODE && function <= FN_PARAM_36) {
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    } else {
        consume(io_rpCmd);
    }
}

std::span<const CmdRouteS<FreeStationApplC>> FreeStationApplC::cmdRoutes()
{
    // Static, because the returned span only points at the table and has to outlive this call.
    static constexpr CmdRouteS<FreeStationApplC> ROUTES[] = {
        {UserCmdC::CMD_USER, "CMD_USER", "handleUserCmd", &FreeStationApplC::handleUserCmd},
        {CommandC::CMD_APPL, "CMD_APPL", "handleApplCmd", &FreeStationApplC::handleApplCmd},
        {CommandC::CMD_DLG, "CMD_DLG", "handleDlgCmd", &FreeStationApplC::handleDlgCmd},
        {UserCmdC::CMD_USERDLG, "CMD_USERDLG", "handleUserDlgCmd", &FreeStationApplC::handleUserDlgCmd},
    };
    return ROUTES;
}

void FreeStationApplC::handleApplCmd(CommandC*& io_rpCmd)
{
    auto* const pApplCmd = static_cast<ApplCmdC*>(io_rpCmd);
    // Tested first: a command from the program itself ends it without a question, which has been
    // asked or was not needed by then.
    if (io_rpCmd->getSender() == this) {
        setApplState(STATE_ENDED);
        return;
    }
    DialogAdgC* const pActive = getActiveDlg();
    if (pActive != nullptr && io_rpCmd->getSender() == pActive && pApplCmd->getMode() == ApplCmdC::MD_TERMINATE) {
        // Leaving from the start dialog ends the program, so the command is left in the slot
        // unchanged.
        if (pActive == m_pApplFrameDlg) {
            return;
        }
        const bool bQuit = confirmQuit();
        // The request is used up whatever the answer: from a later dialog, leaving means going
        // back to the start dialog and not ending the program.
        consume(io_rpCmd);
        if (bQuit) {
            setApplState(STATE_START);
        }
        return;
    }
    // What is left from the start dialog is an application command that does not terminate from
    // the top; the program is suspended and keeps that dialog for its return.
    if (m_pApplFrameDlg != nullptr && io_rpCmd->getSender() == m_pApplFrameDlg) {
        setApplState(STATE_SUSPENDED);
    }
}

void FreeStationApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    auto* const pDlgCmd = static_cast<DlgCmdC*>(io_rpCmd);
    const bool bFromFnc = m_pFncDlg != nullptr && io_rpCmd->getSender() == m_pFncDlg;
    // Commands of the FNC menu, and those without a receiver, are directed to this program. A
    // receiver set by another sender is respected.
    if (bFromFnc || pDlgCmd->getReceiver() == nullptr) {
        pDlgCmd->setReceiver(this);
        rereadMeasurement();
    }
}

void FreeStationApplC::handleUserCmd(CommandC*& io_rpCmd)
{
    DialogAdgC* const pActive = getActiveDlg();
    if (pActive == nullptr) {
        return;
    }
    if (m_pFncDlg != nullptr && pActive == m_pFncDlg) {
        // The menu runs its functions itself; nothing is left to do here.
        return;
    }
    // The start softkey: the start dialog sends it when it has checked the
    // set-up.
    if (pActive != m_pApplFrameDlg || io_rpCmd->getSender() != m_pApplFrameDlg) {
        return;
    }
    auto* const pInit = dynamic_cast<InitDlgC*>(m_pApplFrameDlg);
    if (!QUARLO_ASSERT(NULL != pInit)) {
        return;
    }
    // Both bits are needed to go on. Without SETUP_RECORDS_TO_JOB a box appears; with it but
    // without SETUP_JOB nothing happens and the start dialog stays.
    const int status = pInit->getSetupStatus();
    if ((status & InitDlgC::SETUP_RECORDS_TO_JOB) == 0) {
        InfoMsg6410C().runModal();
    } else if ((status & InitDlgC::SETUP_JOB) != 0) {
        // Has to come before the set-up dialog opens, so that the height from before the run is
        // the one given back later.
        m_fstData.keepInstrHeight();
        setApplState(STATE_SETUP);
    }
}

void FreeStationApplC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    const std::int32_t value = static_cast<UserDlgCmdC*>(io_rpCmd)->getValue();
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // A null sender has to leave here, because the members of dialogs that do not exist are null
    // too and would match it below. The branches form one chain because setApplState deletes the
    // sending dialog, and after that no further comparison is made.
    if (pSender == nullptr || pSender == this) {
        return;
    }
    if (pSender == m_pFstSetupDlg) {
        if (value == 2) {
            setApplState(STATE_START);
        } else if (value == 3) {
            // A valid station id is required before targets can be chosen, as takeSearchResult
            // compares found points with it.
            if (isPointIdValid(m_fstData.m_procResult.getStationId(), false)) {
                m_fstData.m_targetPtId = WStringC("");
                setApplState(STATE_TARGET);
            } else {
                FstMsg3885C().runModal();
            }
        }
    } else if (pSender == m_pFstTargetDlg) {
        if (value == 1) {
            setApplState(STATE_MEASURE);
        } else if (value == 2) {
            setApplState(STATE_SETUP);
        } else if (value == 3) {
            takeOverTarget(io_rpCmd);
        }
    } else if (pSender == m_pFstMeasureDlg) {
        if (value == 2) {
            // The coordinates are unset but the id stays. Unset coordinates are what makes
            // takeOverTarget look the point up in the job.
            m_fstData.m_targetEast = HUGE_VAL;
            m_fstData.m_targetNorth = HUGE_VAL;
            m_fstData.m_targetHeight = HUGE_VAL;
            setApplState(STATE_TARGET);
        } else if (value == 3) {
            // Lives to the end of this branch and so spans the whole computation.
            BusyStateAdgC busy(ADG_BUSY);
            busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
            compute(io_rpCmd);
        }
    } else if (pSender == m_pFstResultsDlg) {
        // Indexed by the dialog's value: 0 leads to the residuals, 1 to the deviations, 2 back to
        // measuring and 3 to storing. The range test guards the index.
        constexpr int NEXT[] = {STATE_RESIDUALS, STATE_DEVIATION, STATE_MEASURE, STATE_STORE};
        if (value >= 0 && value <= 3) {
            setApplState(NEXT[value]);
        }
    } else if (pSender == m_pFstDeviationDlg) {
        // Values start at 1 here, so the first entry merely fills index 0 and is never chosen.
        constexpr int NEXT[] = {STATE_NEW, STATE_RESIDUALS, STATE_RESULTS, STATE_STORE};
        if (value >= 1 && value <= 3) {
            setApplState(NEXT[value]);
        }
    } else if (pSender == m_pFstResidualsDlg) {
        if (value == 2) {
            setApplState(STATE_RESULTS);
        } else if (value == 3) {
            setApplState(STATE_STORE);
        }
    } else if (pSender == m_pFstStoreDlg) {
        if (value == FstStoreDlgC::VALUE_END) {
            terminate(io_rpCmd);
        } else if (value == FstStoreDlgC::VALUE_REFUSED) {
            // Returns to the results, the deviations or the residuals, whichever led to storing.
            setApplState(m_stateBeforeStore);
        } else if (value == FstStoreDlgC::VALUE_START_DIALOG && confirmQuit()) {
            setApplState(STATE_START);
        }
    } else if (pSender == m_pFstExceedToleranceDlg) {
        if (value == FstExceedToleranceDlgC::VALUE_BACK) {
            if (confirmQuit()) {
                setApplState(STATE_START);
            }
        } else if (value == FstExceedToleranceDlgC::VALUE_RESULTS) {
            setApplState(STATE_RESULTS);
        } else if (value == FstExceedToleranceDlgC::VALUE_ESC) {
            // Back to the measuring, as ESC of the results does.
            setApplState(STATE_MEASURE);
        }
    }
}

// --- targets -------------------------------------------------------------------------------

void FreeStationApplC::clearTarget()
{
    m_fstData.m_targetPtId = WStringC("");
    m_fstData.m_targetEast = HUGE_VAL;
    m_fstData.m_targetNorth = HUGE_VAL;
    m_fstData.m_targetHeight = HUGE_VAL;
    // The entry after the selected targets is the one a new target would use, so a rejected point
    // is wiped there as well. With all entries taken there is none, and the test keeps the index
    // inside the array.
    if (m_fstData.m_numOfSelectedTargets < FstDataC::NUM_TARGETS) {
        m_fstData.m_targMeas[m_fstData.m_numOfSelectedTargets].setPoint(AppCoordPointC());
    }
}

// Makes the entered or found point the current target and opens the measuring. Coordinates that
// are missing are looked up in the job first. Returns false when the point is refused and also
// when a search was started, in which case the work goes on in takeSearchResult.
bool FreeStationApplC::takeOverTarget(CommandC*& io_rpCmd)
{
    AppCoordPointC point;
    point.setPointId(NarrowTextS(m_fstData.m_targetPtId).m_sz);
    point.setEast(m_fstData.m_targetEast);
    point.setNorth(m_fstData.m_targetNorth);
    point.setHeight(m_fstData.m_targetHeight);
    m_fstData.m_bNewTarget = false;
    double display = HUGE_VAL;
    // Starts unset, so a reflector height that cannot be read refuses the target just as an empty
    // id does.
    double reflHeight = HUGE_VAL;
    readMeasuredValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, &display, &reflHeight);
    if (m_fstData.m_targetPtId.isEmpty() || !isSet(reflHeight)) {
        clearTarget();
        FstMsg3900C().runModal();
        return false;
    }
    // The height may be missing; only east and north are required.
    if (!isSet(point.getEast()) || !isSet(point.getNorth())) {
        FSAddressC found;
        const int count = countJobPoints(m_fstData.m_targetPtId, &found);
        // Without a command slot (the application is being activated) no
        // further search can start: the point is refused.
        const bool bSearchPossible = !m_bResuming;
        if (count != 1 && !bSearchPossible) {
            clearTarget();
            FstMsg3900C().runModal();
            return false;
        }
        if (count == 0) {
            // Copied first, because clearTarget empties the id that the search needs.
            const WStringC id = m_fstData.m_targetPtId;
            clearTarget();
            delete io_rpCmd;
            // The search starts through the caller's command slot: the old command is replaced by
            // an ApplCmdC, which startPointSearch receives to fill in. The pending flag makes
            // resume fetch the result.
            io_rpCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            m_fstData.m_ptSrchResult.startPointSearch(io_rpCmd, id, APPL_ID, false, 0, false);
            m_fstData.m_bPtSearchPending = true;
            return false;
        }
        if (count >= 2) {
            // Several points share the id, so the user has to choose one. Unlike the case without
            // a match, the entered id is kept.
            FstMsg3650C().runModal();
            delete io_rpCmd;
            io_rpCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            m_fstData.m_ptSrchResult.startPointSearch(io_rpCmd, m_fstData.m_targetPtId, APPL_ID, true, 0, false);
            m_fstData.m_bPtSearchPending = true;
            return false;
        }
        WStringC id;
        double east = HUGE_VAL;
        double north = HUGE_VAL;
        double height = HUGE_VAL;
        // The result need not be tested: a failed read leaves the coordinates unset, and the check
        // below refuses the point.
        readPoint(found, id, east, north, height, nullptr);
        m_fstData.m_targetPtId = id;
        m_fstData.m_targetEast = east;
        m_fstData.m_targetNorth = north;
        m_fstData.m_targetHeight = height;
        point.setPointId(NarrowTextS(id).m_sz);
        point.setEast(east);
        point.setNorth(north);
        point.setHeight(height);
        // Also catches a record that exists but holds no position.
        if (!isSet(east) || !isSet(north)) {
            clearTarget();
            FstMsg3900C().runModal();
            return false;
        }
    }
    bool bFound = false;
    // A point already among the targets is measured again in its own entry, so it does not take up
    // a second one.
    for (std::uint16_t i = 0; i < m_fstData.m_numOfSelectedTargets && !bFound; ++i) {
        if (m_fstData.m_targMeas[i].getPoint().equals(point)) {
            m_fstData.m_targMeas[i].setPoint(point);
            m_fstData.m_currTargetIdx = i;
            bFound = true;
        }
    }
    if (!bFound) {
        const std::uint16_t next = m_fstData.m_numOfSelectedTargets;
        if (next >= m_fstData.m_targMeasSet.getMaxNumTargets()) {
            FstMsg3910C().runModal();
        } else {
            TargMeasC& entry = m_fstData.m_targMeas[next];
            // The count of selected targets is not raised here. Until it is, the next new point
            // goes into this same entry, so the entry must not hold a valid measurement.
            QUARLO_ASSERT(false == entry.isMeasValid ());
            entry.setPoint(point);
            m_fstData.m_currTargetIdx = next;
            m_fstData.m_bNewTarget = true;
            m_fstData.m_bStoreTargetPoint = true;
        }
    }
    g_MeasCtrl.refresh(false);
    return setApplState(STATE_MEASURE);
}

void FreeStationApplC::takeSearchResult()
{
    WStringC id("");
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    // Reset before any return, so that time and source of an earlier target cannot remain beside a
    // new one.
    m_fstData.m_targetTime = DateTimeC();
    m_fstData.m_targetSource = WStringC("");
    // Cleared ahead of the checks, so that a result is taken once even if it turns out to be
    // unusable.
    m_fstData.m_bPtSearchPending = false;
    PtSrchResultC& result = m_fstData.m_ptSrchResult;
    result.getPointId(id);
    const FSAddressC address = result.getRecId();
    // Without a usable result the dialog that resume opened simply stays.
    if (result.getResult() == PtSrchResultC::SR_INVALID) {
        return;
    }
    // id, coordinates and time are filled together here; the address is checked before it is read.
    const bool bRead = address.isValid() && readPoint(address, id, east, north, height, &m_fstData.m_targetTime);
    if (!QUARLO_ASSERT(true == bRead)) {
        return;
    }
    switch (FSItemC::getItemType(address)) {
    case FSItemC::FS_MEASUREMENT:
        m_fstData.m_targetSource = RStringC(FstDataC::TXT_FROM_MEASUREMENT);
        break;
    case FSItemC::FS_STATION:
        m_fstData.m_targetSource = RStringC(FstDataC::TXT_FROM_STATION);
        break;
    // readPoint accepts three record types, so only the fixed point is left for this case.
    default:
        m_fstData.m_targetSource = RStringC(FstDataC::TXT_FROM_FIXED_POINT);
        break;
    }
    // The station to be determined cannot serve as its own target.
    if (id == m_fstData.m_procResult.getStationId()) {
        HgtMsg5155C().runModal();
        return;
    }
    m_fstData.m_targetPtId = id;
    m_fstData.m_targetEast = east;
    m_fstData.m_targetNorth = north;
    m_fstData.m_targetHeight = height;
    // There is no command to replace while resuming. takeOverTarget does not touch the slot then,
    // since m_bResuming makes it refuse a point it would have to search for.
    CommandC* pNoSlot = nullptr;
    takeOverTarget(pNoSlot);
}

// --- computing -----------------------------------------------------------------------------

bool FreeStationApplC::isToleranceExceeded(bool i_bHeight) const
{
    // In order the limits for east, north, height and orientation, read from four consecutive ids.
    // One that cannot be read stays 0, so any deviation above zero exceeds it.
    double limits[4] = {};
    for (std::uint16_t i = 0; i < 4; ++i) {
        double display = 0.0;
        const RcT retval = olmetGetSysDouble(static_cast<std::uint16_t>(SYS_LIMIT_FIRST + i), READ_MODE_STORED,
                                             &display, &limits[i]);
        QUARLO_ASSERT(RC_OK==retval);
    }
    const FreeStationProcResultC& result = m_fstData.m_procResult;
    // Signs are ignored and reaching a limit is allowed: a deviation of 0.010 against 0.010
    // passes, one of 0.012 exceeds it. The height counts only when it was computed.
    return std::fabs(result.getSigmaEast()) - std::fabs(limits[0]) > 0 ||
           std::fabs(result.getSigmaNorth()) - std::fabs(limits[1]) > 0 ||
           (i_bHeight && std::fabs(result.getSigmaHeight()) - std::fabs(limits[2]) > 0) ||
           std::fabs(result.getSigmaOrientation()) - std::fabs(limits[3]) > 0;
}

bool FreeStationApplC::compute(CommandC*& io_rpCmd)
{
    // Counts the targets usable for the position, which can be fewer than those measured.
    if (m_fstData.m_targMeasSet.getNumPositionTargets() < MIN_TARGETS_TO_COMPUTE) {
        FstMsg3980C().runModal();
        return false;
    }
    // The orientation is computed only after the position has succeeded. If either fails, answer 1
    // ends the program; any other answer stays with the measuring, where more targets can be
    // added.
    if (!m_fstData.computePosition() || !m_fstData.computeOrientation()) {
        int answer = 0;
        FstMsg3990C(&answer).runModal();
        if (answer == 1) {
            setApplState(STATE_ENDED);
            terminate(io_rpCmd);
        }
        return false;
    }
    const bool bHeight = m_fstData.computeHeight();
    // A missing height is reported but does not stop the computation: position and orientation are
    // shown without it.
    if (!bHeight) {
        FstMsg3920C().runModal();
    }
    // Starts at 0, so the check is skipped when the setting cannot be read.
    std::int16_t check = 0;
    const RcT rc = olmetGetSysShort(STA_TOLERANCE_CHECK, &check);
    QUARLO_ASSERT(RC_OK == rc);
    // The limits are read only when the check is switched on; otherwise the results follow
    // directly.
    setApplState(check == 1 && isToleranceExceeded(bHeight) ? STATE_TOLERANCE : STATE_RESULTS);
    return true;
}
