/*
 * Takes one station set-up through point choice, instrument height and confirmation, then stores
 * it. The constructor copies the system values into members; a searched point replaces id, code
 * and coordinates, and a height transfer works on m_heightTransfer, whose results activate takes
 * back. Activation, dialog commands and ESC drive setState, which saves typed values and deletes
 * the old dialog before it opens the next. commitFits builds and checks the records before the
 * confirmation opens; commit stores those same records and then writes the system values.
 * m_currentDialog is owned here and stays allocated while another program has control.
 */
#include "appl/sst/sst_appl.h"

#include <cstring>
#include <strings.h>

#include "appl/com/com_dlgstack.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_setupkeep.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t TMP_HEIGHT_STORED = 1010;
constexpr std::int16_t MEAS_PROGRAM_CLEAR_DISTANCE = 3;
constexpr std::int16_t MEAS_MODE_ONCE = 1;
constexpr int NUM_ATTRIBUTES = 8;
// The FNC menu, which a deactivation must not leave behind.
constexpr AdgetC::IdT DLG_FNC_MENU = 4000;
constexpr AdgetC::IdT DLG_FNC_MENU_CLASS_2 = 4050;

void copyText(char (&o_field)[SetStationApplC::TEXT_SIZE], const char* i_pText)
{
    // Zero-filling first and copying at most TEXT_SIZE - 1 bytes keeps the field terminated: of a
    // 20-character text the first 17 remain. A null text leaves the field empty.
    std::memset(o_field, 0, sizeof o_field);
    if (i_pText != nullptr) {
        std::memcpy(o_field, i_pText, strnlen(i_pText, SetStationApplC::TEXT_SIZE - 1));
    }
}

double readValue(std::uint16_t i_id)
{
    double display = 0.0;
    // Starts as HUGE_VAL, like the station members, so a call that delivers nothing gives back an
    // unset value and not a plausible zero.
    double value = HUGE_VAL;
    const RcT retval = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    // Three return codes trip the assertion; with another code the value is handed on as it came.
    QUARLO_ASSERT(retval!=RC_ABORT && retval!=RC_NOT_IMPL && retval!=TMC_ANGLE_ERROR);
    return value;
}

void writeValue(std::uint16_t i_id, double i_value)
{
    const RcT retval = olmetSetSysDouble(i_id, i_value, 0);
    QUARLO_ASSERT(RC_OK==retval);
}

void writeText(std::uint16_t i_id, const char* i_pText)
{
    const RcT retval = olmetSetSysString(i_id, i_pText);
    QUARLO_ASSERT(RC_OK==retval);
}

// The code of a stored code record (12 or 13); empty when it cannot be read.
bool restoreCodeRecord(const FSAddressC& i_address, FSCodeC& o_code, FSCodeExtC& o_pointCode,
                       FSCodeRecordC*& o_pRecord)
{
    // o_pRecord points at one of the caller's two objects, so it is usable no longer than they
    // are. It is set even when the restore fails; test the result before using it.
    if (FSItemC::getItemType(i_address) == FSItemC::FS_POINT_CODE) {
        o_pRecord = &o_pointCode;
    } else {
        o_pRecord = &o_code;
    }
    return o_pRecord->restore(i_address);
}

} // namespace

SstConfirmMsgBoxC::SstConfirmMsgBoxC()
    : UserMsgBoxC(DIALOG_ID, combox::NONE, combox::NONE, combox::NONE, nullptr)
{
    // The box closes after 800 ms, and its closing is what brings on the commit, through
    // finishConfirmed.
    setTimeout(TIMEOUT_MS);
}

// Fills the members from the system values but leaves m_state at ST_READ; the first activation
// sees that and opens the point dialog. No dialog can be opened here, because openDialog requires
// m_bApplIsRunning.
SetStationApplC::SetStationApplC(int i_callerApplId) : m_callerApplId(i_callerApplId)
{
    const RcT rc = olmetDoMeasure(MEAS_PROGRAM_CLEAR_DISTANCE, MEAS_MODE_ONCE);
    QUARLO_ASSERT(RC_OK==rc);
    readValues();
}

SetStationApplC::~SetStationApplC()
{
    // Skipped when the program has both ended and been deactivated. Otherwise ST_END has to be set
    // first, since it makes deactivate delete the dialogs and not just take them off the stack.
    if (m_bApplIsRunning != 0 || m_state != ST_END) {
        setState(ST_END);
        deactivate();
    }
    QUARLO_ASSERT(getActiveDlg() == nullptr);
}

void SetStationApplC::readValues()
{
    // The job name is taken once, at construction. The record headers and the search for shared
    // attributes both use this copy.
    copyText(m_jobName, SysTextS(SYS_CURRENT_JOB).m_sz);
    copyText(m_stationId, SysTextS(SYS_STATION_ID).m_sz);
    copyText(m_stationCode, SysTextS(SYS_STATION_CODE).m_sz);
    m_stationE = readValue(SYS_STATION_EAST);
    m_stationN = readValue(SYS_STATION_NORTH);
    m_stationH = readValue(SYS_STATION_HEIGHT);
    m_reflHeight = readValue(SYS_REFLECTOR_HEIGHT);
    m_instrHeight = readValue(SYS_INSTRUMENT_HEIGHT);
}

// --- activation ------------------------------------------------------------------------

bool SetStationApplC::activate()
{
    // Must come before the state changes below: openDialog asserts that the program is running.
    m_bApplIsRunning = 1;
    if (m_state == ST_READ) {
        setState(ST_POINT);
    } else if (m_state == ST_HEIGHT) {
        // The height transfer's target page puts the reflector height typed
        // there in force: the commit must not write the one read before the
        // transfer back over it.
        m_reflHeight = readValue(SYS_REFLECTOR_HEIGHT);
        // With no stored number the default 0.0 fails the test, so returning without a computed
        // height leaves the station height as it was and shows the height dialog again.
        if (readTempNumber(TMP_HEIGHT_STORED, 0.0) >= 1.0) {
            // The height transfer computed the station height: that one is
            // committed, not the chosen point's, with the instrument height
            // it was computed with.
            m_stationH = m_heightTransfer.m_height;
            m_instrHeight = m_heightTransfer.m_instrHeight;
            // Leaving ST_HEIGHT copies the dialog's height back into m_instrHeight. Without this
            // update a height of 1.50 typed before the transfer would replace the 1.62 that the
            // transfer worked with.
            if (auto* const pDlg = dynamic_cast<SstHiEntryDlgC*>(m_currentDialog)) {
                pDlg->m_instrHeight = m_heightTransfer.m_instrHeight;
            }
            // A station the job refuses is not confirmed: the height
            // dialog stays, with the height computed.
            if (commitFits()) {
                setState(ST_CONFIRM_AFTER_TRANSFER);
            }
        }
    } else if (m_state == ST_POINT) {
        // When no usable point came back, the state stays ST_POINT and the same dialog is shown
        // again below.
        if (takeSearchedPoint()) {
            setState(ST_HEIGHT);
        }
    }
    if (!reopenCurrentDialog(*this, m_currentDialog)) {
        return false;
    }
    if (UserApplicationC::activate()) {
        return true;
    }
    // The base class refused the activation, so the dialog is closed and deleted here and the
    // program counts as ended.
    setState(ST_END);
    return false;
}

// Has two outcomes. After ST_END the dialogs are closed and deleted; in other states the current
// one is taken off the stack but kept, with what was typed in it, for the next activation.
bool SetStationApplC::deactivate()
{
    const bool bDeactivated = UserApplicationC::deactivate();
    m_bApplIsRunning = 0;
    if (m_state == ST_END) {
        while (DialogAdgC* const pDlg = closeDlg()) {
            // The current dialog is spared in the loop because it is deleted once after it,
            // whether or not it was on the stack.
            if (pDlg != m_currentDialog) {
                delete pDlg;
            }
        }
        delete m_currentDialog;
        m_currentDialog = nullptr;
        QUARLO_ASSERT(getActiveDlg() == nullptr);
        return bDeactivated;
    }
    DialogAdgC* pActive = getActiveDlg();
    if (pActive != nullptr && (pActive->getId() == DLG_FNC_MENU || pActive->getId() == DLG_FNC_MENU_CLASS_2)) {
        // The menu lies on top of the program's own dialog. It has to go first, or the closeDlg
        // below would take off the menu and leave the current dialog on the stack.
        delete closeDlg();
        pActive = getActiveDlg();
    }
    QUARLO_ASSERT(pActive == m_currentDialog);
    if (pActive != nullptr) {
        // Taken off the stack, not deleted: activation shows it again.
        closeDlg();
    }
    return bDeactivated;
}

bool SetStationApplC::takeSearchedPoint()
{
    const auto* const pDlg = dynamic_cast<const SstPtIdEntryDlgC*>(m_currentDialog);
    // Results 1 to 3 (entry, search, list all) mean that a search was started from this dialog;
    // RESULT_NONE, 0, means there is nothing to take.
    if (pDlg == nullptr || pDlg->m_result < SstPtIdEntryDlgC::RESULT_ENTRY ||
        pDlg->m_result > SstPtIdEntryDlgC::RESULT_LIST_ALL) {
        return false;
    }
    WStringC pointId;
    m_ptSrchResult.getPointId(pointId);
    // The id is taken over before the address is checked, so it changes even when the search gives
    // no valid record. loadStationPoint sets it again from the record itself.
    copyText(m_stationId, NarrowTextS(pointId).m_sz);
    const FSAddressC address = m_ptSrchResult.getRecId();
    return address.isValid() && loadStationPoint(address);
}

// Reads the record into locals and changes the station members only after a successful restore.
// The result then depends on E and N alone: a point without a height is accepted, and its height
// can still come from a transfer.
bool SetStationApplC::loadStationPoint(const FSAddressC& i_address)
{
    bool bRestored = false;
    const char* pId = "";
    const char* pCode = "";
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    // Declared outside the switch because pId and pCode can point into these records until
    // copyText has run.
    FSFixedPointC fixedPoint;
    FSMeasurementC measurement;
    FSStationC station;
    switch (FSItemC::getItemType(i_address)) {
    case FSItemC::FS_FIXED_POINT:
        bRestored = fixedPoint.restore(i_address);
        pId = fixedPoint.getPtId();
        pCode = fixedPoint.getCode();
        east = fixedPoint.getEast();
        north = fixedPoint.getNorth();
        height = fixedPoint.getHeight();
        break;
    // No code is read from a measurement, so the previous station's code does not carry over.
    case FSItemC::FS_MEASUREMENT:
        bRestored = measurement.restore(i_address);
        pId = measurement.getPtId();
        east = measurement.getEast();
        north = measurement.getNorth();
        height = measurement.getHeight();
        break;
    case FSItemC::FS_STATION:
        bRestored = station.restore(i_address);
        pId = station.getPtId();
        pCode = station.getCode();
        east = station.getEast();
        north = station.getNorth();
        height = station.getHeight();
        break;
    default:
        QUARLO_ASSERT(false);
        // Lets an unexpected type run on to the copies below. East and north are still HUGE_VAL
        // there, so the final test turns the point down.
        bRestored = true;
        break;
    }
    if (!bRestored) {
        return false;
    }
    copyText(m_stationId, pId);
    copyText(m_stationCode, pCode);
    m_stationE = east;
    m_stationN = north;
    m_stationH = height;
    return isSet(m_stationE) && isSet(m_stationN);
}

// --- states ------------------------------------------------------------------------------

void SetStationApplC::setState(int i_newState)
{
    // The exit has to come first: it saves the typed values while the dialog still exists and
    // clears m_currentDialog, which openDialog requires to be null. m_state keeps the old state
    // until enterState changes it.
    exitState(i_newState);
    enterState(i_newState);
}

void SetStationApplC::closeAndDeleteDialog()
{
    // closeDlg removes whatever is on top, so it is called only when that is our dialog. After a
    // deactivation the dialog is already off the stack and just needs deleting.
    if (m_currentDialog != nullptr && getActiveDlg() == m_currentDialog) {
        closeDlg();
    }
    delete m_currentDialog;
    m_currentDialog = nullptr;
}

bool SetStationApplC::openDialog(DialogAdgC* i_pDlg)
{
    QUARLO_ASSERT(NULL == m_currentDialog);
    QUARLO_ASSERT(0 != m_bApplIsRunning);
    // Recorded before openDlg is tried, so that a dialog which fails to open still has an owner
    // that deletes it.
    m_currentDialog = i_pDlg;
    return i_pDlg != nullptr && openDlg(i_pDlg);
}

void SetStationApplC::exitState(int i_newState)
{
    switch (m_state) {
    case ST_POINT:
        // On the way to ST_HEIGHT, m_stationId already holds the id of the point found. Copying
        // the typed text then would overwrite it, for example with a search pattern.
        if (i_newState != ST_HEIGHT) {
            if (const auto* const pDlg = dynamic_cast<const SstPtIdEntryDlgC*>(m_currentDialog)) {
                copyText(m_stationId, NarrowTextS(pDlg->m_ptId).m_sz);
            }
        }
        closeAndDeleteDialog();
        return;
    case ST_HEIGHT:
        if (const auto* const pDlg = dynamic_cast<const SstHiEntryDlgC*>(m_currentDialog)) {
            // Keeps the typed height for the next visit, also when the user goes back to the point
            // dialog.
            m_instrHeight = pDlg->m_instrHeight;
        }
        closeAndDeleteDialog();
        return;
    case ST_CONFIRM:
    case ST_CONFIRM_AFTER_TRANSFER:
        closeAndDeleteDialog();
        return;
    default:
        return;
    }
}

void SetStationApplC::enterState(int i_newState)
{
    switch (i_newState) {
    case ST_READ:
        readValues();
        return;
    case ST_POINT: {
        auto* const pDlg = new SstPtIdEntryDlgC();
        if (pDlg != nullptr) {
            pDlg->m_ptId = WStringC(m_stationId);
            pDlg->m_callerApplId = static_cast<std::uint8_t>(m_callerApplId);
            // The search result belongs to the application, so it outlives the dialog and
            // takeSearchedPoint can read it on return.
            pDlg->m_pPtSrchResult = &m_ptSrchResult;
        }
        openDialog(pDlg);
        m_state = ST_POINT;
        return;
    }
    case ST_HEIGHT: {
        auto* const pDlg = new SstHiEntryDlgC();
        // Filled anew on each entry, so a transfer starts from the point just chosen and not from
        // an earlier one. The dialog gets a pointer to this member, which therefore has to outlive
        // it.
        copyText(m_heightTransfer.m_stationId, m_stationId);
        m_heightTransfer.m_east = m_stationE;
        m_heightTransfer.m_north = m_stationN;
        m_heightTransfer.m_height = m_stationH;
        m_heightTransfer.m_instrHeight = m_instrHeight;
        if (pDlg != nullptr) {
            pDlg->m_instrHeight = m_instrHeight;
            pDlg->m_stationId = WStringC(m_stationId);
            pDlg->m_pStationSetup = &m_heightTransfer;
        }
        openDialog(pDlg);
        m_state = ST_HEIGHT;
        return;
    }
    case ST_CONFIRM:
    case ST_CONFIRM_AFTER_TRANSFER:
        openDialog(new SstConfirmMsgBoxC());
        // Both confirmation states are stored as ST_CONFIRM, so ESC and the closing of the box
        // need to test for just one state.
        m_state = ST_CONFIRM;
        return;
    case ST_END:
        // After exitState has removed a dialog this finds a null pointer and does nothing.
        closeAndDeleteDialog();
        m_state = ST_END;
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// --- the commit ------------------------------------------------------------------------

void SetStationApplC::fillHeader(FSRecordC& io_record) const
{
    // Keeps the low byte of the caller's id, as the header takes a char: 300 becomes 44.
    setRecordHeader(io_record, m_jobName, static_cast<char>(m_callerApplId & 0xFF), APPL_ID_SET_STATION);
}

// The two flags say which records take part; the station always does. m_bAttributes is set only on
// the way to m_bCode, so attributes are not stored without their code.
struct SetStationApplC::CommitRecordsS {
    bool m_bAttributes = false;
    FSCodeAttributesC m_attributes;
    bool m_bCode = false;
    FSCodeC m_code;
    FSStationC m_station;
};

// Builds the records from the members without storing anything. The plan lists them in the order
// in which commit stores them: attributes, code, station.
void SetStationApplC::makeCommitRecords(CommitRecordsS& o_records, RecordingPlanC& o_plan) const
{
    o_plan.setInJob();
    FSStationC& station = o_records.m_station;
    fillHeader(station);
    station.setPtId(m_stationId);
    station.setCode(m_stationCode);
    station.setEast(m_stationE);
    station.setNorth(m_stationN);
    station.setHeight(m_stationH);
    station.setInstrumentHeight(m_instrHeight);
    addCodeRecords(o_records);
    if (o_records.m_bAttributes) {
        o_plan.addRecord(o_records.m_attributes);
    }
    if (o_records.m_bCode) {
        o_plan.addRecord(o_records.m_code);
    }
    o_plan.addRecord(station);
}

// Each early return leaves both flags false, and the commit then consists of the station record
// alone.
void SetStationApplC::addCodeRecords(CommitRecordsS& io_records) const
{
    // String 41 keeps the last code after its REC: only a code that is
    // still pending has not gone with a point. The flag stays, so the next
    // REC records it with its own point.
    const CseDataC* const pCodeData = getCodingData();
    if (pCodeData == nullptr || !pCodeData->isCodePending()) {
        return;
    }
    const SysTextS code(SYS_CODE);
    if (code.m_sz[0] == '\0') {
        return;
    }
    FSAddressC entryAddress;
    FSCodeListEntryC entry;
    // A code that is missing from the code list, or whose entry cannot be read, gets no record,
    // since attribute names and types come from that entry.
    if (!FSCodeListC::findCode(code.m_sz, entryAddress) || !entry.restore(entryAddress)) {
        return;
    }

    // The attributes of the newest code record of this code are shared.
    FSAddressC link;
    FSItemIteratorC iter;
    iter.setJobName(m_jobName);
    iter.setFileType(FSItemC::MEASUREMENT);
    iter.addTypeFilter(FSItemC::FS_FREE_CODE);
    iter.addTypeFilter(FSItemC::FS_POINT_CODE);
    // Without wrapping, prev comes to an end at the oldest record; the backward loop relies on
    // that to stop.
    iter.setWrap(false);
    iter.start(true);
    // Walks from the newest record back. An empty selection must not enter the loop, as current
    // would have no record to give.
    for (bool bMore = iter.total() > 0; bMore; bMore = iter.prev()) {
        FSCodeC freeCode;
        FSCodeExtC pointCode;
        FSCodeRecordC* pRecord = nullptr;
        // A record that cannot be read is passed by: it is not the one
        // looked for, and an older code record may still share attributes.
        if (restoreCodeRecord(iter.current(), freeCode, pointCode, pRecord) &&
            strcasecmp(pRecord->getCode(), code.m_sz) == 0) {
            // The newest match ends the search even if its link is not valid; in that case a new
            // attributes record is made below. Case is ignored, so "tree" finds "TREE".
            link = pRecord->getAttributesRecId();
            break;
        }
    }
    // No attributes to share: the names go from the code list entry into a record of their own,
    // which is stored ahead of the code.
    if (!link.isValid()) {
        for (int i = 0; i < NUM_ATTRIBUTES; ++i) {
            io_records.m_attributes.setAttribute(static_cast<unsigned>(i),
                                                entry.getAttribName(static_cast<unsigned>(i)));
        }
        fillHeader(io_records.m_attributes);
        io_records.m_bAttributes = true;
    }

    FSCodeC& record = io_records.m_code;
    record.setCode(code.m_sz);
    for (int i = 0; i < NUM_ATTRIBUTES; ++i) {
        const auto index = static_cast<unsigned>(i);
        // Types come from the code list, values from eight consecutive system strings: index 3
        // reads SYS_FIRST_ATTRIBUTE + 3.
        record.setAttributeType(index, entry.getAttribType(index));
        record.setAttribute(index, SysTextS(static_cast<std::uint16_t>(SYS_FIRST_ATTRIBUTE + i)).m_sz);
    }
    // For new attributes this link is not yet valid; commit replaces it once their record has been
    // stored and has an id.
    record.setAttributesRecId(link);
    fillHeader(record);
    io_records.m_bCode = true;
}

bool SetStationApplC::commitFits()
{
    // Made once: the commit stores what was checked, and a code record the
    // search for shared attributes cannot read is reported once.
    m_pCommit = std::make_unique<CommitRecordsS>();
    m_pCommitPlan = std::make_unique<RecordingPlanC>();
    makeCommitRecords(*m_pCommit, *m_pCommitPlan);
    return refuseUnlessFits(*m_pCommitPlan);
}

bool SetStationApplC::commit()
{
    // Normally commitFits has prepared both; they are built here only if one is absent.
    if (m_pCommit == nullptr || m_pCommitPlan == nullptr) {
        m_pCommit = std::make_unique<CommitRecordsS>();
        m_pCommitPlan = std::make_unique<RecordingPlanC>();
        makeCommitRecords(*m_pCommit, *m_pCommitPlan);
    }
    CommitRecordsS& records = *m_pCommit;
    const RecordingPlanC& plan = *m_pCommitPlan;
    const bool bStored = WholeRecordingC::run(plan, [&records] {
        if (records.m_bAttributes) {
            // Attributes go first because the code record refers to them by record id, which is
            // available only after the store. A store that yields no valid id counts as failed.
            if (!records.m_attributes.store() || !records.m_attributes.getRecId().isValid()) {
                return false;
            }
            records.m_code.setAttributesRecId(records.m_attributes.getRecId());
        }
        return (!records.m_bCode || records.m_code.store()) && records.m_station.store();
    });
    if (!bStored) {
        plat::debugOut("SetStationApplC: station " + std::string(m_stationId) + " refused by job " +
                       m_jobName + "\n");
        return false;
    }
    // Reached only once the records are stored, so a refused set-up returns above with the system
    // values untouched.
    writeText(SYS_STATION_ID, m_stationId);
    writeText(SYS_STATION_CODE, m_stationCode);
    writeValue(SYS_STATION_EAST, m_stationE);
    writeValue(SYS_STATION_NORTH, m_stationN);
    writeValue(SYS_STATION_HEIGHT, m_stationH);
    // Writes back the value read at construction, or the one read again after a height transfer.
    writeValue(SYS_REFLECTOR_HEIGHT, m_reflHeight);
    writeValue(SYS_INSTRUMENT_HEIGHT, m_instrHeight);
    SetUpKeeperC::noteSetUpStored();
    return true;
}

// --- events and commands -----------------------------------------------------------------

void SetStationApplC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_DLG) {
        traceCmd(getClassName(), "CMD_DLG", "handleDlgCmd", io_rpCmd);
        handleDlgCmd(io_rpCmd);
        return;
    }
    UserApplicationC::handleCmd(io_rpCmd);
}

// Acts only when the key has not already produced a command. In ST_CONFIRM, ESC just ends the
// waiting and the station is still committed; in other states it ends the program without a
// commit.
void SetStationApplC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr && i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        if (m_state == ST_CONFIRM) {
            finishConfirmed(io_rpCmd);
            return;
        }
        setState(ST_END);
        answerTerminate(io_rpCmd);
    }
}

void SetStationApplC::finishConfirmed(CommandC*& io_rpCmd)
{
    if (!commit()) {
        // Opens a new height dialog from the members, so the point and the instrument height are
        // kept for another try.
        setState(ST_HEIGHT);
        answerNop(io_rpCmd);
        return;
    }
    setState(ST_END);
    answerTerminate(io_rpCmd);
}

void SetStationApplC::handleDlgCmd(CommandC*& io_rpCmd)
{
    switch (m_state) {
    case ST_POINT:
        // The chosen point is not handled here: activate picks it up when the search returns
        // control.
        answerNop(io_rpCmd);
        return;
    case ST_HEIGHT: {
        const auto* const pDlg = dynamic_cast<const SstHiEntryDlgC*>(m_currentDialog);
        const int result = pDlg != nullptr ? pDlg->m_result : SstHiEntryDlgC::RESULT_NONE;
        if (result == SstHiEntryDlgC::RESULT_CONTINUE) {
            // Has to precede commitFits, which builds the station record from this member;
            // exitState would copy the height too late. If the job refuses, the state and the
            // dialog stay as they are.
            m_instrHeight = pDlg->m_instrHeight;
            if (commitFits()) {
                setState(ST_CONFIRM);
            }
        } else if (result == SstHiEntryDlgC::RESULT_BACK) {
            setState(ST_POINT);
        } else {
            QUARLO_ASSERT(false);
        }
        answerNop(io_rpCmd);
        return;
    }
    case ST_CONFIRM:
        finishConfirmed(io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}
