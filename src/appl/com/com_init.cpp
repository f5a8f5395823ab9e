/*
 * Runs the dialog from which a measuring program is started, and decides from the job's records
 * whether job, station and orientation are set up. refreshStatus() works the three states out on
 * every activation and after a record was added, and a later state can hold only if the one before
 * it does. Key events become commands in handleKeyEvt(); commands from lines and softkeys are told
 * apart by their sender. The set-up entries turn the pending command into the start of another
 * program, while start() records what is missing and lets the program's own command travel on.
 */
#include "appl/com/com_init.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "appl/com/com_angle.h"
#include "appl/com/com_curjob.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_start.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/ptiditer.h"
#include "mmii/usercmd.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "quarlo/splsimul.h"

namespace {

constexpr std::uint16_t TXT_YES = 44;
constexpr std::uint16_t TXT_NO = 45;
constexpr AdgetC::IdT ADG_BUSY = 21;
// The measurement call that clears the measured distance.
constexpr std::int16_t MEAS_PROGRAM_CLEAR = 3;
constexpr std::int16_t MEAS_MODE_CLEAR = 1;
// The free-station program's start dialog has the tolerance entries.
constexpr char APPL_ID_FREE_STATION = 'i';
constexpr char APPL_ID_SET_STATION = 'f';
constexpr char APPL_ID_ORIENTATION = 'g';
constexpr char APPL_ID_TRAVERSE = '|';
constexpr char APPL_ID_COGO = '}';

// A station or orientation value matches within this, bounds excluded.
constexpr double POSITION_TOLERANCE = 0.00005;
// In radians, since isOrientationSet() compares across the wrap at 2 pi.
constexpr double ORIENTATION_TOLERANCE = 0.00002;
// Text values hold a name of at most 16 characters.
constexpr std::size_t MAX_NAME = 16;

// A text value; false when it cannot be read or is too long for a name.
bool readName(std::uint16_t i_id, char (&o_text)[64])
{
    // Emptied first, so the buffer holds a valid string even if the read leaves it untouched. A
    // text of 16 characters passes; one of 17 gives false.
    o_text[0] = '\0';
    return olmetGetSysString(i_id, o_text) == RC_OK && std::strlen(o_text) <= MAX_NAME;
}

// The current job's name when it names a job whose header is stored.
bool readStoredJob(char (&o_job)[64])
{
    // '*' is the wildcard of patterns, so a name holding one does not stand for a single job. Such
    // a name, like an empty one, is turned down before the header is looked up.
    if (!readName(SYS_CURRENT_JOB, o_job) || o_job[0] == '\0' || std::strchr(o_job, '*') != nullptr) {
        return false;
    }
    // The loaded header belongs to this function and is freed on return; only its existence
    // counts.
    std::unique_ptr<FSJobInfoC> pHeader(FSJobC::loadJobInfo(o_job));
    return pHeader != nullptr;
}

// With a reference of 100, 100.00004 matches and 100.00006 does not. A reference of HUGE_VAL
// matches nothing: infinity less the tolerance is still infinity, and no value is greater.
bool within(double i_value, double i_reference)
{
    return i_value > i_reference - POSITION_TOLERANCE && i_value < i_reference + POSITION_TOLERANCE;
}

// The station record against the station values and text 912.
bool stationMatches(const FSStationC& i_station, const char* i_pcStationId)
{
    const double e = readDoubleValue(SYS_STATION_EAST, READ_MODE_STORED, HUGE_VAL);
    const double n = readDoubleValue(SYS_STATION_NORTH, READ_MODE_STORED, HUGE_VAL);
    const double h = readDoubleValue(SYS_STATION_HEIGHT, READ_MODE_STORED, HUGE_VAL);
    const double ih = readDoubleValue(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED, HUGE_VAL);
    // East and north must be set in the record. A record without a height still matches, whatever
    // the instrument's station height is; a height that is set must agree. The point id is
    // compared case-sensitively.
    return std::strcmp(i_station.getPtId(), i_pcStationId) == 0 && isSet(i_station.getEast()) &&
           within(i_station.getEast(), e) && isSet(i_station.getNorth()) && within(i_station.getNorth(), n) &&
           (!isSet(i_station.getHeight()) || within(i_station.getHeight(), h)) &&
           within(i_station.getInstrHeight(), ih);
}

} // namespace

// The fields refer to the text members, which the class declares ahead of them so that they are
// built first and destroyed last. All entries but the start share m_cmdTemplate, so the command
// itself does not tell which was used; handleApplCmd() goes by the sender.
InitDlgC::InitDlgC(IdT i_dialogId, WStringC* i_pTitle, SoftkeysAdgC::SoftkeyIdT i_startSoftkeyId,
                   CommandC* i_pStartCmd, char i_applId)
    : UserDialogAdgC(i_dialogId),
      m_cmdTemplate(0),
      m_titleAdg(2401, i_pTitle, nullptr),
      m_jobStatusAdg(2402, &m_jobStatus, nullptr),
      m_stationStatusAdg(2403, &m_stationStatus, nullptr),
      m_orientationStatusAdg(2404, &m_orientationStatus, nullptr),
      m_jobNameAdg(2405, &m_jobName, nullptr),
      m_stationIdAdg(2406, &m_stationId, nullptr),
      m_backsightIdAdg(2407, &m_backsightId, nullptr),
      m_toleranceStatusAdg(2408, &m_toleranceStatus, nullptr),
      m_softkeys(ADG_SOFTKEYS),
      m_jobLine(2416, &m_cmdTemplate),
      m_stationLine(2417, &m_cmdTemplate),
      m_orientationLine(2418, &m_cmdTemplate),
      m_startLine(2419, i_pStartCmd),
      m_toleranceLine(2420, &m_cmdTemplate),
      m_status(0),
      m_bSubProgramStarted(false),
      m_applId(i_applId),
      m_bJobSet(false),
      m_bStationSet(false),
      m_bOrientationSet(false),
      m_bToleranceCheck(false),
      m_startSoftkeyId(i_startSoftkeyId)
{
    QUARLO_ASSERT(true == isValid ());
    for (const SoftkeysAdgC::SoftkeyIdT id : {SK_JOB, SK_STATION, SK_ORIENTATION, SK_2414, SK_TOLERANCES}) {
        m_softkeys.addSoftkey(id, &m_cmdTemplate);
    }
    // The start line and the start softkey carry the caller's command. It has to be of type
    // CMD_USER, because start() is reached only through handleUserCmd().
    m_softkeys.addSoftkey(i_startSoftkeyId, i_pStartCmd);
}

// The fields go before the dialog drops its view: no widget may outlive them.
InitDlgC::~InitDlgC()
{
    destroyView();
}

bool InitDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_softkeys.isValid() &&
           m_jobStatusAdg.isValid() && m_stationStatusAdg.isValid() && m_orientationStatusAdg.isValid();
}

void InitDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &InitDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

// Application and user commands end here and do not go to the base class. One that the handler
// leaves alone stays pending in io_rpCmd.
void InitDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_APPL) {
        traceCmd(getClassName(), "CMD_APPL", "handleApplCmd", io_rpCmd);
        handleApplCmd(io_rpCmd);
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(getClassName(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

// The old distance is cleared and the texts are brought up to date before the base class activates
// the dialog. A failed clearing is only asserted; the display is refreshed all the same.
void InitDlgC::onActivate()
{
    const RcT retval = olmetDoMeasure(MEAS_PROGRAM_CLEAR, MEAS_MODE_CLEAR);
    QUARLO_ASSERT(RC_OK == retval);
    refreshStatus();
    m_bSubProgramStarted = false;
    UserDialogAdgC::onActivate();
}

void InitDlgC::onDeactivate()
{
    UserDialogAdgC::onDeactivate();
}

void InitDlgC::refreshStatus()
{
    const RStringC yes(TXT_YES);
    const RStringC no(TXT_NO);
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    m_bJobSet = isJobSet();
    m_jobStatus = m_bJobSet ? yes : no;
    // Each state needs the one before it, and the short circuit saves the lookups that follow. A
    // job with corrections whose last station does not match shows yes, no, no.
    m_bStationSet = m_bJobSet && isStationSet();
    m_stationStatus = m_bStationSet ? yes : no;
    m_bOrientationSet = m_bStationSet && isOrientationSet();
    m_orientationStatus = m_bOrientationSet ? yes : no;
    if (m_applId == APPL_ID_FREE_STATION && readStatusValue(STA_TOLERANCE_CHECK) == 1) {
        m_bToleranceCheck = true;
    }
    m_toleranceStatus = m_bToleranceCheck ? yes : no;
    const struct {
        std::uint16_t m_id;
        WStringC* m_pText;
    } shown[] = {{SYS_CURRENT_JOB, &m_jobName}, {SYS_STATION_ID, &m_stationId}, {SYS_ORIENTATION_ID, &m_backsightId}};
    // The names show the instrument's current values even where the state beside them is no. A
    // text that cannot be read leaves its field as it was.
    for (const auto& text : shown) {
        char value[64] = {};
        if (SPL_GetSysString(text.m_id, value) == RC_OK) {
            *text.m_pText = WStringC(value);
        }
    }
}

// Takes the states of the last refreshStatus(), so that has to run first. Each listed bit is set
// or cleared and SETUP_STARTED is left alone: from 0x08, with only a job set and records going to
// the job, the result is 0x19.
void InitDlgC::updateStatusFlags()
{
    const struct {
        int m_bit;
        bool m_bOn;
    } flags[] = {{SETUP_JOB, m_bJobSet},
                 {SETUP_STATION, m_bStationSet},
                 {SETUP_ORIENTATION, m_bOrientationSet},
                 {SETUP_TOLERANCE, m_bToleranceCheck},
                 {SETUP_RECORDS_TO_JOB, readStatusValue(STA_RECORD_DESTINATION) == 0}};
    for (const auto& flag : flags) {
        m_status = flag.m_bOn ? (m_status | flag.m_bit) : (m_status & ~flag.m_bit);
    }
}

bool InitDlgC::isJobSet()
{
    char job[64];
    if (!readStoredJob(job)) {
        return false;
    }
    // A job without corrections is not set up. The job's index answers at
    // once, where a walk of the job would count every record it holds.
    return lastOfType(job, FSItemC::FS_CORRECTIONS).isValid();
}

// Only the last station record of the job counts; an earlier one that matches does not help.
// Whether the job itself is set up is not checked here, so callers ask isJobSet() first.
bool InitDlgC::isStationSet()
{
    char job[64];
    char station[64];
    if (!readName(SYS_CURRENT_JOB, job) || !readName(SYS_STATION_ID, station)) {
        return false;
    }
    const FSAddressC address = lastOfType(job, FSItemC::FS_STATION);
    FSStationC record;
    return address.isValid() && record.restore(address) && stationMatches(record, station);
}

bool InitDlgC::isOrientationSet()
{
    char job[64];
    char station[64];
    char backsight[64];
    if (!readName(SYS_CURRENT_JOB, job) || !readName(SYS_STATION_ID, station) ||
        !readName(SYS_ORIENTATION_ID, backsight)) {
        return false;
    }
    const double s = readDoubleValue(SYS_ORIENTATION, READ_MODE_STORED, HUGE_VAL);
    const std::int16_t faceSetting = readStatusValue(STA_FACE_OF_ORIENTATION);
    const FSAddressC address = lastOfType(job, FSItemC::FS_ORIENTATION_RESULT);
    FSOrientationResultC orientation;
    if (!address.isValid() || !orientation.restore(address)) {
        return false;
    }
    FSStationC stationRecord;
    // The orientation must hang on a station record that matches the current station, not merely
    // be the last in the job. Its face flag must be true when the status value is 0 and false
    // otherwise.
    if (!stationRecord.restore(orientation.getStationRecId()) || !stationMatches(stationRecord, station) ||
        std::strcmp(orientation.getPtId(), backsight) != 0 || orientation.getFace() != (faceSetting == 0)) {
        return false;
    }
    double o = orientation.getValue1();
    double reference = s;
    // Across the wrap at 2 pi the two lie close together again.
    if (std::fabs(o - reference) > PI) {
        // Example: 6.28318 in the record and 0.00001 as the reference are more than pi apart. Less
        // 2 pi the record's value is about -0.0000053, some 0.0000153 from the reference, so the
        // two match.
        if (o > reference) {
            o -= TWO_PI;
        } else if (reference > o) {
            reference -= TWO_PI;
        }
    }
    return reference - ORIENTATION_TOLERANCE < o && o <= reference + ORIENTATION_TOLERANCE;
}

// Reads the records afresh instead of using the dialog's members, so it works without a dialog.
// The result is 0, 0x02 or 0x06, for an orientation is never reported without its station.
int InitDlgC::currentSetup()
{
    const bool bStation = isJobSet() && isStationSet();
    const bool bOrientation = bStation && isOrientationSet();
    return (bStation ? SETUP_STATION : 0) | (bOrientation ? SETUP_ORIENTATION : 0);
}

void InitDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    const bool b = i_e != nullptr && i_e->getType() == EventC::EVT_KEY;
    // A command that is already pending wins: the key is then ignored.
    if (!QUARLO_ASSERT(true == b) || io_rpCmd != nullptr) {
        return;
    }
    switch (i_e->getCode()) {
    case KeyEvtC::KC_ESC: {
        ApplCmdC* const pTerminate = new ApplCmdC(0);
        if (pTerminate != nullptr) {
            pTerminate->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
            io_rpCmd = pTerminate;
        }
        return;
    }
    case KeyEvtC::KC_USER:
    case KeyEvtC::KC_FNC:
    case KeyEvtC::KC_MENU:
        olmetBeepAlarm();
        // The refused keys leave a command that does nothing in io_rpCmd, whereas keys not handled
        // here leave it null.
        io_rpCmd = new NopCmdC(0);
        QUARLO_ASSERT(NULL != io_rpCmd);
        return;
    default:
        return;
    }
}

void InitDlgC::handleApplCmd(CommandC*& io_rpCmd)
{
    if (!QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==CommandC::CMD_APPL)) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // The last softkey id is asked for only when the softkeys sent the command. For a line it
    // could be left over from an earlier press, so 0 is taken, which fits no entry.
    const SoftkeysAdgC::SoftkeyIdT pressed = pSender == &m_softkeys ? m_softkeys.getLastSoftkeyId() : 0;
    if (pSender == &m_jobLine || pressed == SK_JOB) {
        selectJob(io_rpCmd);
    } else if (pSender == &m_stationLine || pressed == SK_STATION) {
        setStation(io_rpCmd);
    } else if (pSender == &m_orientationLine || pressed == SK_ORIENTATION) {
        setOrientation(io_rpCmd);
    } else if (pSender == &m_toleranceLine || pressed == SK_TOLERANCES) {
        setTolerances(io_rpCmd);
    } else if (pSender == &m_softkeys || pSender == &m_startLine) {
        // An entry that stands for nothing (softkey 2414): the bare template
        // must not reach the root.
        answerNop(io_rpCmd);
    }
}

// Only the start line or the start softkey starts the program; a user command from elsewhere stays
// pending unchanged.
void InitDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(UserCmdC::CMD_USER == io_rpCmd->getType ());
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_startLine || (pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == m_startSoftkeyId)) {
        start(io_rpCmd);
    }
}

// The sender and the flag are set only when the command really became a start. onActivate() takes
// the flag back when the dialog returns.
void InitDlgC::startSubProgram(UserApplicationC* i_pAppl, CommandC*& io_rpCmd)
{
    if (answerApplCmd(i_pAppl, ApplCmdC::MD_START, io_rpCmd)) {
        io_rpCmd->setSender(this);
        m_bSubProgramStarted = true;
    }
}

void InitDlgC::selectJob(CommandC*& io_rpCmd)
{
    UserApplicationC* const pJseAppl = makeJobSelection(m_applId);
    QUARLO_ASSERT(NULL != pJseAppl);
    startSubProgram(pJseAppl, io_rpCmd);
}

bool InitDlgC::ensureJob()
{
    if (!m_bJobSet) {
        recordJobData();
        refreshStatus();
    }
    // Answers with the refreshed state, not with the result of the recording: the job counts only
    // once its records show it.
    return m_bJobSet;
}

void InitDlgC::setStation(CommandC*& io_rpCmd)
{
    if (!ensureJob()) {
        answerNop(io_rpCmd);
        return;
    }
    UserApplicationC* const pSstAppl = makeSetStation(m_applId);
    QUARLO_ASSERT(NULL != pSstAppl);
    startSubProgram(pSstAppl, io_rpCmd);
}

void InitDlgC::setOrientation(CommandC*& io_rpCmd)
{
    // The result can be ignored, because m_bStationSet is true only with a job and the checks
    // below cover both.
    ensureJob();
    if (!m_bStationSet) {
        recordStationRecord();
        // m_bStationSet changes only in refreshStatus(), so without this call the new station
        // would go unnoticed below.
        refreshStatus();
    }
    if (!m_bStationSet) {
        answerNop(io_rpCmd);
        return;
    }
    UserApplicationC* const pSorAppl = makeSetOrientationFromStart(m_applId);
    QUARLO_ASSERT(NULL != pSorAppl);
    startSubProgram(pSorAppl, io_rpCmd);
}

void InitDlgC::setTolerances(CommandC*& io_rpCmd)
{
    if (m_applId != APPL_ID_FREE_STATION) {
        answerNop(io_rpCmd);
        return;
    }
    // The free-station program runs this dialog: it is the active one.
    if (!openFreeStationTolerances(YantelC::getInstance()->getActiveAppl(), io_rpCmd)) {
        answerNop(io_rpCmd);
    }
}

void InitDlgC::start(CommandC*& io_rpCmd)
{
    // Comes before any recording: when the tilt check fails, nothing is written and the start is
    // dropped.
    if (!checkTilt(true)) {
        answerNop(io_rpCmd);
        return;
    }
    updateStatusFlags();
    m_status |= SETUP_STARTED;
    // One branch is enough, as the states build on each other and each call also records what
    // follows. With a job but no station, recordStationData() sees to the station and the
    // orientation.
    if (!m_bJobSet) {
        recordStartData();
    } else if (!m_bStationSet) {
        recordStationData();
    } else if (!m_bOrientationSet) {
        recordOrientationData();
    }
    // Set for every program, also for those that recorded no station, so after a start the status
    // word reads at least 0x0F. What the job really holds is told by currentSetup().
    m_status |= SETUP_JOB | SETUP_STATION | SETUP_ORIENTATION;
    // The program's command is not replaced; it goes on with this dialog as its sender.
    io_rpCmd->setSender(this);
}

bool InitDlgC::recordJobData()
{
    // A stored job that only lacks its corrections (one made over the
    // serial line) is completed where it is: the program never switches the
    // job behind the surveyor's back.
    char job[64];
    if (readStoredJob(job)) {
        return recordCorrections(ApplIdMeasRec, 0, false);
    }
    // Reached when the current name is unusable or its header is not stored.
    return selectDefaultJob(true);
}

// Separate from recordStationData() because setOrientation() needs the station alone, the
// orientation being left to the program it starts. It makes no exception for traverse, COGO or
// free station.
bool InitDlgC::recordStationRecord()
{
    return recordStation(m_applId, APPL_ID_SET_STATION, false);
}

bool InitDlgC::recordOrientationData()
{
    return ensureOrientationRecord(m_applId, APPL_ID_ORIENTATION, FSAddressC());
}

bool InitDlgC::recordStationData()
{
    // Traverse, COGO and free station set up their stations themselves:
    // without one set up the start records none, so no stand-in station at
    // 0,0,0 and no orientation on it stands in the job for a PC to import
    // (free-station targets belong to the station computed from them).
    if (m_applId == APPL_ID_TRAVERSE || m_applId == APPL_ID_COGO || m_applId == APPL_ID_FREE_STATION) {
        // Counts as success, so recordStartData() is true for these programs once the job is
        // recorded.
        return true;
    }
    // The orientation is tried only after the station was recorded, since an orientation result
    // refers to its station record.
    return recordStationRecord() && recordOrientationData();
}

bool InitDlgC::recordStartData()
{
    return recordJobData() && recordStationData();
}

// The cast is unchecked and rests on answerDlgCmd() having put a dialog command into io_rpCmd. If
// it returns false, no receiver is set.
void replaceStartDlg(ApplicationC* i_pAppl, DialogAdgC* i_pFirst, CommandC*& io_rpCmd)
{
    if (answerDlgCmd(i_pFirst, DlgCmdC::MD_REPLACE, io_rpCmd)) {
        static_cast<DlgCmdC*>(io_rpCmd)->setReceiver(i_pAppl);
    }
}
