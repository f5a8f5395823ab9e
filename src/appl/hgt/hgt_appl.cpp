/*
 * Runs height transfer as an application: it loads the station, opens the target dialog and turns
 * point search results into targets. The first activate reads the station and makes the dialog;
 * later ones take a waiting search result and reopen the dialog that deactivate kept. HgtDataC
 * holds the state that the application shares with its dialogs. Closing a dialog does not delete
 * it, so m_pDlg holds on to it while the application is covered, and the destructor frees it.
 */
#include "appl/hgt/hgt_appl.h"

#include "appl/com/com_curjob.h"
#include "appl/com/com_dlgstack.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/hgt/hgt_dtarget.h"
#include "appl/hgt/hgt_msg.h"
#include "appl/stnset/stnmsg.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

constexpr std::int32_t UNIT_TYPE_NUMBER = 3;
constexpr std::int16_t MEAS_PROGRAM_CLEAR_DISTANCE = 3;
constexpr std::int16_t MEAS_MODE_ONCE = 1;
constexpr UIDescriptionC::TxtIdT TXT_FROM_MEASUREMENT = 8390;
constexpr UIDescriptionC::TxtIdT TXT_FROM_FIXED_POINT = 8392;

double readDouble(std::uint16_t i_id)
{
    double display = 0.0;
    // Starts as HUGE_VAL, so a failed read that leaves it alone is seen as unset.
    double value = HUGE_VAL;
    const RcT retval = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    QUARLO_ASSERT(RC_OK == retval);
    return value;
}

} // namespace

HgtApplC::HgtApplC(int i_mode, int i_startKind, HgtStationSetupS* i_pStationSetup) : m_mode(i_mode)
{
    olmetDoMeasure(MEAS_PROGRAM_CLEAR_DISTANCE, MEAS_MODE_ONCE);
    QUARLO_ASSERT(true == isValid ());
    // This clears the target index and count, the targets and the result only, so the other start
    // values are set one by one after it.
    m_hgtData.reset();
    m_hgtData.m_startKind = i_startKind;
    m_hgtData.m_pStationSetup = i_pStationSetup;
    m_hgtData.m_bShowCurrentTarget = false;
    const RcT rc = writeTempNumber(TMP_HEIGHT_STORED, 0.0, UNIT_TYPE_NUMBER);
    QUARLO_ASSERT(RC_OK==rc);
    ensureCurrentJob();
}

HgtApplC::~HgtApplC()
{
    // Clearing m_pDlg when its dialog comes off the stack keeps the call after the loop from
    // freeing it twice. That call is for a dialog which deactivate has taken off the stack but
    // kept.
    while (DialogAdgC* const pDlg = closeDlg()) {
        if (pDlg == m_pDlg) {
            m_pDlg = nullptr;
        }
        deleteIfPooled(pDlg);
    }
    deleteIfPooled(m_pDlg);
    m_pDlg = nullptr;
    if (m_mode != 0) {
        olmetDoMeasure(MEAS_PROGRAM_CLEAR_DISTANCE, MEAS_MODE_ONCE);
    }
    QUARLO_ASSERT(NULL == getActiveDlg());
}

HgtDataC* HgtApplC::findHgtData()
{
    // The cast gives null when another kind of application is on top, so callers must be ready for
    // null.
    auto* const pHgtAppl = dynamic_cast<HgtApplC*>(YantelC::getInstance()->getActiveAppl());
    QUARLO_ASSERT(NULL!=pHgtAppl);
    return pHgtAppl != nullptr ? pHgtAppl->getHgtData() : nullptr;
}

bool HgtApplC::hasActiveDlg() const
{
    QUARLO_ASSERT(true == isValid ());
    return getActiveDlg() != nullptr;
}

void HgtApplC::readStation()
{
    // With a set-up given, its values are taken and the system values, which describe the station
    // in force, are not read.
    if (const HgtStationSetupS* const pSetup = m_hgtData.m_pStationSetup) {
        m_hgtData.m_stationId = WStringC(pSetup->m_stationId);
        m_hgtData.m_stationEast = pSetup->m_east;
        m_hgtData.m_stationNorth = pSetup->m_north;
        m_hgtData.m_stationHeight = pSetup->m_height;
        m_hgtData.m_procResult.setStationId(m_hgtData.m_stationId);
        m_hgtData.m_procResult.setEast(pSetup->m_east);
        m_hgtData.m_procResult.setNorth(pSetup->m_north);
        m_hgtData.m_procResult.setInstrumentHeight(pSetup->m_instrHeight);
        return;
    }
    const SysTextS id(SYS_STATION_ID);
    m_hgtData.m_stationId = WStringC(id.m_sz);
    m_hgtData.m_procResult.setStationId(m_hgtData.m_stationId);
    // A station without a place gives the computation none: its 0/0/0
    // would make every target millions of metres away.
    const bool bPlaced = !m_hgtData.isStationWithoutPlace();
    m_hgtData.m_stationEast = bPlaced ? readDouble(SYS_STATION_EAST) : HUGE_VAL;
    m_hgtData.m_stationNorth = bPlaced ? readDouble(SYS_STATION_NORTH) : HUGE_VAL;
    m_hgtData.m_stationHeight = bPlaced ? readDouble(SYS_STATION_HEIGHT) : HUGE_VAL;
    m_hgtData.m_procResult.setEast(m_hgtData.m_stationEast);
    m_hgtData.m_procResult.setNorth(m_hgtData.m_stationNorth);
    double display = 0.0;
    double instrumentHeight = HUGE_VAL;
    readMeasuredValue(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED, &display, &instrumentHeight);
    m_hgtData.m_procResult.setInstrumentHeight(instrumentHeight);
}

bool HgtApplC::activate()
{
    if (m_pDlg == nullptr) {
        QUARLO_ASSERT(NULL==getActiveDlg());
        readStation();
        // The station being set is recorded by set station when it commits;
        // the one in force is not where the instrument stands.
        if (m_hgtData.m_pStationSetup == nullptr && m_hgtData.isStationReady()) {
            FSAddressC station;
            ensureStationRecord(HgtDataC::APPL_ID, 0, station);
            // Read again so that the data match what is in force after ensureStationRecord.
            readStation();
        }
        m_hgtData.m_bShowNextTargetNo = true;
        UserDialogAdgC* const pDlg = new HgtTargetDlgC(&m_hgtData);
        // A dialog that could not be opened still has to be freed here. m_pDlg stays null, so the
        // next activate starts afresh.
        if (pDlg == nullptr || !openDlg(pDlg)) {
            deleteIfPooled(pDlg);
            QUARLO_ASSERT(false);
            return false;
        }
        m_pDlg = static_cast<UserDialogAdgC*>(getActiveDlg());
    } else {
        if (m_hgtData.m_bSearchPending) {
            // The flag falls first so that one result is not taken twice, and the result is taken
            // before openDlg so that the dialog comes up with the new target.
            m_hgtData.m_bSearchPending = false;
            takeSearchResult();
        }
        openDlg(m_pDlg);
        QUARLO_ASSERT(m_pDlg==getActiveDlg());
    }
    if (getActiveDlg() == nullptr) {
        return false;
    }
    if (!ApplicationC::activate()) {
        // When the base class refuses, the dialog is freed and m_pDlg cleared with it, or the next
        // activate would open a deleted dialog.
        DialogAdgC* const pDlg = closeDlg();
        if (pDlg == m_pDlg) {
            m_pDlg = nullptr;
        }
        deleteIfPooled(pDlg);
        return false;
    }
    return hasActiveDlg();
}

bool HgtApplC::deactivate()
{
    const bool bDone = UserApplicationC::deactivate();
    // The active dialog may be a later one than the target dialog. Whichever it is, it is kept
    // undeleted for the next activate.
    if (DialogAdgC* const pDlg = closeDlg()) {
        m_pDlg = static_cast<UserDialogAdgC*>(pDlg);
    }
    return bDone;
}

// Reads the found record according to its type and offers its point to addTarget. The coordinates
// start as HUGE_VAL, so a record that cannot be restored ends at the box for a missing id or
// height, not as a target at 0/0/0.
void HgtApplC::takeSearchResult()
{
    HgtDataC& data = m_hgtData;
    WStringC id;
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    data.m_targetSource = WStringC("");
    data.m_targetTime = DateTimeC();
    data.m_ptSrchResult.getPointId(id);
    const FSAddressC address = data.m_ptSrchResult.getRecId();
    // Without a record the earlier target's id and coordinates stay; only its source and time are
    // cleared by now.
    if (!address.isValid()) {
        return;
    }
    switch (FSItemC::getItemType(address)) {
    case FSItemC::FS_MEASUREMENT: {
        FSMeasurementC meas;
        if (QUARLO_ASSERT(meas.restore(address))) {
            id = WStringC(meas.getPtId());
            east = meas.getEast();
            north = meas.getNorth();
            height = meas.getHeight();
            data.m_targetSource = RStringC(TXT_FROM_MEASUREMENT);
            data.m_targetTime = meas.getTimeStamp();
        }
        break;
    }
    case FSItemC::FS_FIXED_POINT: {
        FSFixedPointC point;
        if (QUARLO_ASSERT(point.restore(address))) {
            id = WStringC(point.getPtId());
            east = point.getEast();
            north = point.getNorth();
            height = point.getHeight();
            data.m_targetSource = RStringC(TXT_FROM_FIXED_POINT);
        }
        break;
    }
    case FSItemC::FS_HIDDENPOINT_TARGET: {
        FSHiddenPointTargetC target;
        if (QUARLO_ASSERT(target.restore(address))) {
            id = WStringC(target.getPtId());
            east = target.getEast();
            north = target.getNorth();
            height = target.getHeight();
            data.m_targetSource = RStringC(TXT_FROM_FIXED_POINT);
        }
        break;
    }
    default:
        QUARLO_ASSERT(false);
        break;
    }
    // The result is meant for the target dialog; when another dialog was kept, it is dropped.
    if (!QUARLO_ASSERT(m_pDlg) || !QUARLO_ASSERT(m_pDlg->getId() == HgtTargetDlgC::DIALOG_ID)) {
        return;
    }
    // Cleared before the checks, so that a refused point leaves no old target standing. addTarget
    // fills these fields again when it accepts the point.
    data.m_targetPtId = WStringC("");
    data.m_targetEast = HUGE_VAL;
    data.m_targetNorth = HUGE_VAL;
    data.m_targetHeight = HUGE_VAL;
    // Only id and height are required; a point with unset E and N goes on to addTarget.
    if (id.isEmpty() || !(height < HUGE_VAL)) {
        ErrMsg6060C().runModal();
        return;
    }
    switch (data.addTarget(id, east, north, height)) {
    case HgtDataC::ADD_LIST_FULL:
        HgtMsg5150C().runModal();
        break;
    case HgtDataC::ADD_STATION:
        HgtMsg5155C().runModal();
        break;
    // The point is already listed with a valid measurement. On answer 1 only the face the
    // instrument is in now loses its measured mark, and the other face keeps its own. Any other
    // answer empties the target fields.
    case HgtDataC::ADD_MEASURED:
        if (HgtMsg5165C().runModal() == 1) {
            std::int16_t face = 0;
            const RcT rc = olmetGetSysShort(STA_FACE, &face);
            QUARLO_ASSERT(RC_OK == rc);
            TargMeasC& target = data.m_targMeas[data.m_currTargetIdx];
            if (face == 0) {
                target.setFaceIMeasured(false);
            } else {
                target.setFaceIIMeasured(false);
            }
        } else {
            data.m_bShowNextTargetNo = true;
            data.m_targetSource = WStringC("");
            data.m_targetPtId = WStringC("");
            data.m_targetTime = DateTimeC();
            data.m_targetEast = HUGE_VAL;
            data.m_targetNorth = HUGE_VAL;
            data.m_targetHeight = HUGE_VAL;
        }
        break;
    default:
        break;
    }
}
