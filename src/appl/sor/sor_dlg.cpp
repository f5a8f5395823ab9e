/*
 * Drives three dialogs of set orientation: choosing the method, recording a sight under a typed
 * Hz, and naming a known backsight point. Softkey commands arrive in handleDlgCmd or, in the point
 * entry, also in handleUserCmd, and the outcome is left in m_exitCode. A step that fails its
 * checks is answered with answerNop, while starting another application means deleting the command
 * and putting a new one in its place. The point entry searches the current job by id and either
 * adds the point to the shared SorDataC or hands over to the point search.
 */
#include "appl/sor/sor_dlg.h"

#include <cstring>

#include "appl/com/com_circle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/esu/esu_appl.h"
#include "appl/pse/ptsrch.h"
#include "appl/sor/sor_data.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t ANGLE_KIND_PLAIN = 0;
// Keeps '*' out of the characters the id field offers.
constexpr int INPUT_OPTION_NO_WILDCARD = 1;
constexpr AdgetC::IdT ADG_BUSY = 21;

// The Hz as the operator counts it and as the instrument counts it: the
// same turn both ways.
double turnedByCounting(double i_hz)
{
    // With direction 1 the value is mirrored, and mirroring twice restores it: 1.5 becomes about
    // 4.783 and then 1.5 again. An input of 0 comes out as a full turn, which the constructor of
    // SorJp2DlgC folds back to 0.
    return readStatusValue(STA_HZ_DIRECTION) == 1 ? sor::TWO_PI - i_hz : i_hz;
}

} // namespace

// The caller owns the returned command; SorJp2DlgC puts it in place of the one it has just
// deleted.
CommandC* newEdmSetupCommand()
{
    auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (QUARLO_ASSERT(pCmd)) {
        pCmd->setAppl(new EdmSetupApplC(), ApplCmdC::MD_START);
    }
    return pCmd;
}

// --- method selection -------------------------------------------------------------

SorSelectDlgC::SorSelectDlgC() : SorDlgC(DIALOG_ID, nullptr), m_dlgCmd(DIALOG_ID), m_softkeys(ADG_SOFTKEYS)
{
    // Both keys send the same command, so handleDlgCmd tells them apart by the softkey id and not
    // by the command.
    m_softkeys.addSoftkey(SK_BACKSIGHT_POINTS, &m_dlgCmd);
    m_softkeys.addSoftkey(SK_HZ_ENTRY, &m_dlgCmd);
    QUARLO_ASSERT(true == isValid ());
}

SorSelectDlgC::~SorSelectDlgC() = default;

bool SorSelectDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void SorSelectDlgC::handleDlgCmd(CommandC*& io_rpCmd)
{
    // A command with another id or sender passes through untouched, and the exit code keeps its
    // value.
    if (io_rpCmd->getId() != DIALOG_ID || io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACKSIGHT_POINTS:
        m_exitCode = EXIT_BACKSIGHT_POINTS;
        return;
    case SK_HZ_ENTRY:
        m_exitCode = EXIT_HZ_ENTRY;
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// --- orientation by a typed Hz ---------------------------------------------------------

SorJp2DlgC::SorJp2DlgC(SorDataC* i_pSorData)
    : SorDlgC(DIALOG_ID, i_pSorData), m_dlgCmd(DIALOG_ID),
      m_targetIdAdg(ADG_TARGET_ID, &m_targetId, nullptr), m_reflHeightAdg(ADG_REFLECTOR_HEIGHT, &m_reflHeight, nullptr),
      m_hzAdg(ADG_HZ, &m_hz, nullptr, ANGLE_KIND_PLAIN), m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(NULL != m_pSorData);
    m_targetIdAdg.setInputOption(INPUT_OPTION_NO_WILDCARD);
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_RECORD_WITH_DISTANCE, SK_RECORD_ANGLE_ONLY, SK_EDM_SETTINGS, SK_HZ_ZERO}) {
        m_softkeys.addSoftkey(id, &m_dlgCmd);
    }
    m_targetId = nextCircleTargetId();
    double display = 0.0;
    if (readMeasuredValue(SYS_HZ, READ_MODE_STORED, &display, &m_hz) && isSet(m_hz)) {
        // fmod keeps the sign of its dividend, so a turn is added first to lift a small negative
        // angle into range. A reading of 0 with direction 1 becomes one turn, then two, and ends
        // as 0.
        m_hz = std::fmod(turnedByCounting(m_hz) + sor::TWO_PI, sor::TWO_PI);
    } else {
        // No reading to turn: an unset Hz stays unset rather than NaN.
        m_hz = HUGE_VAL;
    }
    // The result is not tested here; record() refuses to go on while the height is unset.
    readMeasuredValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, &display, &m_reflHeight);
    QUARLO_ASSERT(true == isValid ());
}

SorJp2DlgC::~SorJp2DlgC() = default;

bool SorJp2DlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pSorData != nullptr && getWidgetType() == WidgetC::WDG_DIALOG;
}

void SorJp2DlgC::handleDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getId() != DIALOG_ID || io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_RECORD_WITH_DISTANCE:
    case SK_RECORD_ANGLE_ONLY: {
        const bool bWithDistance = m_softkeys.getLastSoftkeyId() == SK_RECORD_WITH_DISTANCE;
        if ((bWithDistance ? recordWithDistance() : recordAngleOnly())) {
            m_exitCode = EXIT_RECORDED;
        } else {
            answerNop(io_rpCmd);
        }
        return;
    }
    case SK_HZ_ZERO:
        // This only fills the field. Nothing is recorded until one of the two record keys is
        // pressed.
        m_hz = 0.0;
        answerNop(io_rpCmd);
        return;
    case SK_EDM_SETTINGS:
        // The command is held by reference, so the old one must be deleted before the pointer is
        // overwritten. The exit code stays as it is, since this dialog's work has not ended.
        delete io_rpCmd;
        io_rpCmd = newEdmSetupCommand();
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

bool SorJp2DlgC::recordWithDistance()
{
    return record(true);
}

bool SorJp2DlgC::recordAngleOnly()
{
    return record(false);
}

bool SorJp2DlgC::record(bool i_bWithDistance)
{
    // The fields are judged first, but the result is only acted on further down, through bOk.
    bool bOk = !m_targetId.isEmpty() && isSet(m_reflHeight) && isSet(m_hz);
    const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_reflHeight, 0);
    QUARLO_ASSERT(RC_OK == rc);
    // The busy display lives until the method returns and so spans both the measuring and the
    // recording.
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    // Short-circuiting stops the run at the first failure: the tilt is checked only when the
    // fields are filled, and nothing is measured unless the tilt check passes.
    bOk = bOk && checkTilt(true);
    if (bOk && i_bWithDistance) {
        bOk = measureDistance(sor::APPL_ID_ORIENTATION);
    } else if (bOk) {
        // Without a distance, only this angle reading is taken before the sight is recorded.
        olmetMeasStub();
    }
    return bOk && recordHzOrientation();
}

// Makes none of the checks of record() itself, so a direct caller must see to filled fields and a
// fresh reading.
bool SorJp2DlgC::recordHzOrientation()
{
    CircleSightS sight;
    sight.m_applId = m_pSorData->m_applId;
    sight.m_targetId = m_targetId;
    sight.m_reflHeight = m_reflHeight;
    // The field holds the operator's count, so it is turned back to the instrument's before
    // recording: with direction 1, a typed 1.0 goes out as about 5.283.
    sight.m_hz = turnedByCounting(m_hz);
    return recordCircle(sight);
}

// --- backsight point entry ---------------------------------------------------------------

namespace {

constexpr std::uint8_t TYPE_FIXED_POINT = FSItemC::FS_FIXED_POINT;
constexpr std::uint8_t TYPE_STATION = FSItemC::FS_STATION;
constexpr std::uint8_t TYPE_MEASUREMENT = FSItemC::FS_MEASUREMENT;

// The overloads let takeIfMatching ask the same question of whichever record type it is
// instantiated with.
bool counts(const FSFixedPointC&)
{
    return true;
}

bool counts(const FSStationC&)
{
    return true;
}

// Only a measurement that a program may take as a known point.
bool counts(const FSMeasurementC& i_meas)
{
    return PtSrchResultC::isQualifyingMeasurement(i_meas);
}

// The record at the iterator into o_point when its id is i_pId, exactly;
// false when there is no record to read.
template <class RecordT>
bool takeIfMatching(const FSItemIteratorC& i_iter, const char* i_pId, SorPointC& o_point, bool& o_bFound)
{
    RecordT record;
    const FSAddressC address = i_iter.current();
    // The return value tells whether a record could be read, and o_bFound whether it matched. A
    // readable record with another id gives true with o_bFound false, so the search goes on.
    if (!address.isValid() || !record.restore(address)) {
        return false;
    }
    // The comparison is exact and case-sensitive: "A1" matches neither "a1" nor "A10". A
    // measurement with the right id that does not qualify counts as no match, so an older record
    // may still be taken.
    o_bFound = std::strcmp(record.getPtId(), i_pId) == 0 && counts(record);
    if (o_bFound) {
        o_point = SorPointC();
        o_point.setEast(record.getEast());
        o_point.setNorth(record.getNorth());
        o_point.setHeight(record.getHeight());
    }
    return true;
}

} // namespace

// The height field edits m_reflHeight inside the shared SorDataC, so its address is needed in the
// initializer list. That is why the null test stands there, ahead of the assertion in the body.
SorBsPtIdEntryDlgC::SorBsPtIdEntryDlgC(SorDataC* i_pSorData)
    : DispatchC(DIALOG_ID, i_pSorData), m_dlgCmd(DIALOG_ID), m_userCmd(UserCmdC::CMD_USER, DIALOG_ID),
      m_ptIdAdg(ADG_POINT_ID, &m_ptId, &m_userCmd),
      m_reflHeightAdg(ADG_REFLECTOR_HEIGHT, i_pSorData != nullptr ? &i_pSorData->m_reflHeight : nullptr, &m_userCmd),
      m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(NULL != m_pSorData);
    // These keys send the user command and end in handleUserCmd; the two below send the dialog
    // command and end in handleDlgCmd. A new key needs its case in the matching switch, or the
    // default branch asserts.
    for (const SoftkeysAdgC::SoftkeyIdT id : {SK_LIST, SK_LIST_ALL, SK_ENTER_COORDINATES}) {
        m_softkeys.addSoftkey(id, &m_userCmd);
    }
    m_softkeys.addSoftkey(SK_MANUAL, &m_dlgCmd);
    m_softkeys.addSoftkey(SK_ACCEPT, &m_dlgCmd);
    QUARLO_ASSERT(true == isValid ());
}

SorBsPtIdEntryDlgC::~SorBsPtIdEntryDlgC() = default;

bool SorBsPtIdEntryDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && m_pSorData != nullptr && getWidgetType() == WidgetC::WDG_DIALOG;
}

void SorBsPtIdEntryDlgC::onActivate()
{
    double display = 0.0;
    // The value is read into a local so that a failed read leaves the height in SorDataC alone.
    double height = HUGE_VAL;
    if (olmetGetSysDouble(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, &display, &height) == RC_OK) {
        m_pSorData->m_reflHeight = height;
    }
    UserDialogAdgC::onActivate();
}

void SorBsPtIdEntryDlgC::onDeactivate()
{
    UserDialogAdgC::onDeactivate();
}

void SorBsPtIdEntryDlgC::handleDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getId() != DIALOG_ID || io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_MANUAL:
        m_exitCode = EXIT_MANUAL;
        return;
    case SK_ACCEPT: {
        // The command may be deleted and replaced in this call, so nothing after it may use a
        // pointer to the old one.
        acceptPointId(io_rpCmd);
        // acceptPointId saves the height only when it finds the point; saving it here also covers
        // a rejected id and a started search.
        const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_pSorData->m_reflHeight, 0);
        QUARLO_ASSERT(RC_OK == rc);
        return;
    }
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void SorBsPtIdEntryDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getId() != DIALOG_ID) {
        return;
    }
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    // Confirming the id field runs the same lookup as SK_ACCEPT.
    if (pSender == &m_ptIdAdg) {
        acceptPointId(io_rpCmd);
        return;
    }
    if (pSender != &m_softkeys) {
        // The reflector height is edited in place.
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_LIST:
        startSearch(io_rpCmd, PtSrchC::DLG_LIST, false);
        m_exitCode = EXIT_SEARCH_LIST;
        return;
    case SK_LIST_ALL:
        startSearch(io_rpCmd, PtSrchC::DLG_LIST, true);
        m_exitCode = EXIT_SEARCH_ALL;
        return;
    case SK_ENTER_COORDINATES:
        startSearch(io_rpCmd, PtSrchC::DLG_COORD_ENTRY, false);
        m_exitCode = EXIT_SEARCH_ENTRY;
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// Consumes the command it is given and leaves a new one that starts the point search, with this
// dialog as its sender. The callers set the exit code afterwards, as it depends on which search
// was asked for.
void SorBsPtIdEntryDlgC::startSearch(CommandC*& io_rpCmd, std::int16_t i_startDlgId, bool i_bAllPoints)
{
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (i_bAllPoints) {
        // The wildcard overwrites the id in the field's own variable, so an id typed before is
        // gone.
        m_ptId = WStringC("*");
    }
    m_pSorData->m_ptSrchResult.startPointSearchInDialog(io_rpCmd, WStringC(m_ptId), m_pSorData->m_applId, false,
                                                         PtSrchResultC::KIND_MEAS_STATION, i_startDlgId);
    io_rpCmd->setSender(this);
}

void SorBsPtIdEntryDlgC::acceptPointId(CommandC*& io_rpCmd)
{
    if (!isPointIdValid(m_ptId, true)) {
        answerNop(io_rpCmd);
        m_exitCode = EXIT_INVALID;
        return;
    }
    SorPointC fixedPoint;
    SorPointC station;
    SorPointC measurement;
    // The three kinds are searched without stopping at the first hit, because an id used by more
    // than one kind has to be noticed.
    const bool bFixedPoint = jobSearch(TYPE_FIXED_POINT, m_ptId, fixedPoint);
    const bool bStation = jobSearch(TYPE_STATION, m_ptId, station);
    const bool bMeasurement = jobSearch(TYPE_MEASUREMENT, m_ptId, measurement);
    // A fixed point and a measurement of the same id give 1 + 0 + 1 = 2, which leads to the list.
    const int kinds = int{bFixedPoint} + int{bStation} + int{bMeasurement};
    if (kinds >= 2) {
        // Which of them is meant is the operator's choice.
        startSearch(io_rpCmd, PtSrchC::DLG_LIST, false);
        m_exitCode = EXIT_SEARCH_LIST;
        return;
    }
    if (kinds == 1) {
        // Exactly one flag is true here, so testing two of them is enough to pick the point.
        m_pSorData->addPoint(bFixedPoint ? fixedPoint : bStation ? station : measurement);
        const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_pSorData->m_reflHeight, 0);
        QUARLO_ASSERT(RC_OK == rc);
        delete io_rpCmd;
        // The id field gets here with a user command. Replacing it with a copy of the dialog
        // command makes both ways in end with the same closing command.
        io_rpCmd = m_dlgCmd.clone();
        m_exitCode = EXIT_POINT_ENTERED;
        return;
    }
    ErrMsg6120C notFound;
    notFound.runModal();
    startSearch(io_rpCmd, PtSrchC::DLG_JOB_CHOICE, false);
    m_exitCode = EXIT_SEARCH_ENTRY;
}

bool SorBsPtIdEntryDlgC::jobSearch(std::uint8_t i_type, const WStringC& i_ptId, SorPointC& o_point)
{
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    const SysTextS job(SYS_CURRENT_JOB);
    const NarrowTextS id(i_ptId);
    FSItemIteratorC iter;
    // Stations and measurements share one file, so the type filter below is what separates them.
    iter.setFileType(i_type == TYPE_FIXED_POINT ? FSItemC::FIXEDPOINT : FSItemC::MEASUREMENT);
    iter.setJobName(job.m_sz);
    iter.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    iter.setWrap(false);
    iter.addTypeFilter(i_type);
    iter.start(true);
    bool bFound = false;
    // An empty result is never read, as total() is tested first. After a match prev() still runs
    // once before the loop ends, which does no harm because the point has been copied by then.
    for (bool bMore = iter.total() > 0; bMore && !bFound; bMore = iter.prev()) {
        bool bRead = false;
        switch (i_type) {
        case TYPE_FIXED_POINT:
            bRead = takeIfMatching<FSFixedPointC>(iter, id.m_sz, o_point, bFound);
            break;
        case TYPE_STATION:
            bRead = takeIfMatching<FSStationC>(iter, id.m_sz, o_point, bFound);
            break;
        default:
            bRead = takeIfMatching<FSMeasurementC>(iter, id.m_sz, o_point, bFound);
            break;
        }
        if (!bRead) {
            break;
        }
    }
    if (!bFound) {
        o_point = SorPointC();
    }
    // takeIfMatching does not copy the id, so it is set here for both outcomes.
    o_point.setPtId(id.m_sz);
    return bFound;
}
