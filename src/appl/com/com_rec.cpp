#include "appl/com/com_rec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "appl/com/com_curjob.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_zeroset.h"
#include "appl/com/cse_data.h"
#include "ioa/orirun.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fact.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr short COUNTER_MEASUREMENTS = 972;

// The correction flags of a measurement: the first four are on when their
// status is not 0, the last when it is 0.

constexpr double STATION_TOLERANCE = 0.00005;
constexpr double ORIENTATION_TOLERANCE = 0.00002;
constexpr double CORRECTIONS_TOLERANCE = 0.00005;

constexpr AdgetC::IdT ADG_BUSY = 21;
constexpr char BLOCK_CORRECTIONS = 18;
constexpr char BLOCK_CODE = 12;
constexpr char SUB_APPL_ORIENTATION = ApplIdOrientation;

bool toJob()
{
    return readStatusValue(STA_RECORD_DESTINATION) == 0;
}

double stored(std::uint16_t i_id)
{
    return readDoubleValue(i_id, READ_MODE_STORED);
}

// Two unset values match: a station set up without a height is the same
// station at its next measurement.
bool isNear(double i_a, double i_b, double i_tolerance)
{
    const bool bUnsetA = !(i_a < HUGE_VAL);
    const bool bUnsetB = !(i_b < HUGE_VAL);
    return bUnsetA || bUnsetB ? bUnsetA && bUnsetB : std::fabs(i_a - i_b) <= i_tolerance;
}

// The header every record of the layer carries.
void stamp(FSRecordC& io_record, char i_applId, char i_subApplId, const char* i_pcJobName)
{
    io_record.setDateTime(getCurrentDateTime());
    io_record.setApplicationId(static_cast<std::uint8_t>(i_applId));
    io_record.setSubApplicationId(static_cast<std::uint8_t>(i_subApplId));
    io_record.setJobName(i_pcJobName);
}

// The header flag goes on once the record is in flash.
bool storeWithFlag(FSRecordC& io_record, bool i_bHeaderFlag)
{
    if (!io_record.store()) {
        return false;
    }
    if (i_bHeaderFlag) {
        io_record.setFlag100(true);
    }
    return true;
}

// A store failed: box 6040, unless it failed inside a recording, which
// undoes what it stored and shows the box itself once.
void showStoreFailed()
{
    if (!WholeRecordingC::isRunning()) {
        ErrMsg6040C box;
        box.runModal();
    }
}

bool storeOrShow(FSRecordC& io_record, bool i_bHeaderFlag)
{
    const bool bStored = storeWithFlag(io_record, i_bHeaderFlag);
    if (!bStored) {
        showStoreFailed();
    }
    return bStored;
}

WholeRecordingC* s_pRecording = nullptr;

} // namespace

WholeRecordingC::WholeRecordingC() : m_pOuterLog(FSItemC::setStoreLog(&m_stored)), m_pOuter(s_pRecording)
{
    s_pRecording = this;
}

WholeRecordingC::~WholeRecordingC()
{
    FSItemC::setStoreLog(m_pOuterLog);
    if (m_pOuterLog != nullptr) {
        m_pOuterLog->insert(m_pOuterLog->end(), m_stored.begin(), m_stored.end());
    }
    s_pRecording = m_pOuter;
}

bool WholeRecordingC::failed()
{
    undo();
    if (m_pOuter == nullptr) {
        ErrMsg6040C box;
        box.runModal();
    }
    return false;
}

void WholeRecordingC::undo()
{
    // The newest first, so that a walk never meets a record whose context
    // is gone.
    for (auto address = m_stored.rbegin(); address != m_stored.rend(); ++address) {
        const std::unique_ptr<FSItemC> pItem(FSRecordFactoryC::create(*address));
        if (pItem != nullptr && !pItem->isLogDeleted()) {
            pItem->logDelete();
        }
    }
    m_stored.clear();
}

bool WholeRecordingC::isRunning()
{
    return s_pRecording != nullptr;
}

bool refuseUnlessFits(const RecordingPlanC& i_plan)
{
    if (i_plan.fits()) {
        return true;
    }
    ErrMsg6040C box;
    box.runModal();
    return false;
}

RecordingPlanC measurementPlan(char i_applId, bool i_bWithDistance, const char* i_pcPointId,
                               const RecordingPlanC& i_also)
{
    RecordingPlanC plan;
    plan.addContext(i_applId, 0);
    plan.addCode(ownPendingCode(i_applId), i_pcPointId);
    plan.addMeasurement(i_bWithDistance, i_pcPointId);
    plan.addPlan(i_also);
    return plan;
}

bool WholeRecordingC::run(const RecordingPlanC& i_plan, const std::function<bool()>& i_write)
{
    if (!refuseUnlessFits(i_plan)) {
        return false;
    }
    WholeRecordingC recording;
    return i_write() || recording.failed();
}

bool storeRecordsWhole(std::span<FSRecordC* const> i_records)
{
    // A sight with a distance goes in after the corrections it was measured
    // under, as measure & record writes it: a PC reduces it with them.
    const SysTextS job(SYS_CURRENT_JOB);
    const bool bCorrections = std::any_of(i_records.begin(), i_records.end(), [&job](const FSRecordC* i_pRecord) {
        const auto* const pSight = dynamic_cast<const FSMeasurementC*>(i_pRecord);
        return pSight != nullptr && pSight->getIsDistanceAvailable() &&
               std::strncmp(pSight->getJobName(), job.m_sz, FSItemC::TEXT_SIZE) == 0;
    });
    RecordingPlanC plan;
    plan.setInJob();
    if (bCorrections) {
        plan.addCorrectionsInJob(0, 0);
    }
    for (const FSRecordC* const pRecord : i_records) {
        plan.addRecord(*pRecord);
    }
    const char applId = bCorrections ? static_cast<char>(i_records.front()->getApplicationId()) : 0;
    const char subApplId = bCorrections ? static_cast<char>(i_records.front()->getSubApplicationId()) : 0;
    return WholeRecordingC::run(plan, [i_records, bCorrections, applId, subApplId] {
        if (bCorrections && !ensureCorrectionsRecordInJob(applId, subApplId)) {
            return false;
        }
        for (FSRecordC* const pRecord : i_records) {
            if (!pRecord->store()) {
                return false;
            }
        }
        return true;
    });
}

// Each point recorded asks three times; the job's index answers at once
// however many points the job holds.
FSAddressC lastOfType(const char* i_pcJobName, std::uint8_t i_type)
{
    return FSFileIndexC::shared(i_pcJobName, FSItemC::MEASUREMENT).lastLive(i_type);
}

namespace {

bool anyJobExists()
{
    FSJobIteratorC jobs;
    return jobs.total() > 0;
}

bool isOneOf(char i_c, const char* i_pcSet)
{
    return i_c != '\0' && std::strchr(i_pcSet, i_c) != nullptr;
}

bool readForRecord(std::uint16_t i_id, bool i_bRetry, double* o_pValue)
{
    double display = 0.0;
    const std::int16_t rc = i_bRetry ? getDoubleValueRetry(static_cast<std::int16_t>(i_id), READ_MODE_STORED,
                                                           &display, o_pValue)
                                     : static_cast<std::int16_t>(
                                           olmetGetSysDouble(i_id, READ_MODE_PLAIN, &display, o_pValue));
    return rc == RC_OK;
}

// Hz, V and, when a distance was measured and is wanted, the slope
// distance, as the measurement record takes them; box 6070 when one of them
// cannot be read, and then nothing may be recorded or sent.
// The sight of recordMeasurementOf while it records; none otherwise.
const RecordSightS* s_pGivenSight = nullptr;

bool readRecordValues(bool i_bWithDistance, bool i_bRetryDistance, double* o_pHz, double* o_pV, double* o_pSlope)
{
    *o_pHz = HUGE_VAL;
    *o_pV = HUGE_VAL;
    *o_pSlope = HUGE_VAL;
    if (s_pGivenSight != nullptr) {
        *o_pHz = s_pGivenSight->m_dHz;
        *o_pV = s_pGivenSight->m_dV;
        *o_pSlope = i_bWithDistance ? s_pGivenSight->m_dSlope : HUGE_VAL;
        const bool bComplete = isSet(*o_pHz) && isSet(*o_pV) && (!i_bWithDistance || isSet(*o_pSlope));
        if (!bComplete) {
            ErrMsg6070C box;
            box.runModal();
        }
        return bComplete;
    }
    // The telescope may have turned since the distance: a record with the
    // distance takes the angles it was measured with.
    bool bRead = readForRecord(SYS_HZ, !i_bWithDistance || i_bRetryDistance, o_pHz);
    if (i_bWithDistance) {
        bRead = readForRecord(SYS_SLOPE_DIST, i_bRetryDistance, o_pSlope) && bRead;
        bRead = readForRecord(SYS_V, i_bRetryDistance, o_pV) && bRead;
    } else {
        bRead = readForRecord(SYS_V, true, o_pV) && bRead;
    }
    if (!bRead) {
        ErrMsg6070C box;
        box.runModal();
    }
    return bRead;
}

bool isDistanceWanted(bool i_bWithDistance)
{
    return readStatusValue(STA_DISTANCE_AVAILABLE) == 1 && i_bWithDistance;
}

} // namespace

void setRecordHeader(FSRecordC& io_record, const char* i_pcJobName, char i_applId, char i_subApplId)
{
    io_record.setJobName(i_pcJobName);
    io_record.setApplicationId(static_cast<std::uint8_t>(i_applId));
    io_record.setSubApplicationId(static_cast<std::uint8_t>(i_subApplId));
    io_record.setDateTime(getCurrentDateTime());
    io_record.setFlag100(false);
}

bool storeWithHeader(FSRecordC& io_record, const char* i_pcJobName, char i_applId, char i_subApplId,
                     FSAddressC* o_pRecId)
{
    setRecordHeader(io_record, i_pcJobName, i_applId, i_subApplId);
    const bool bStored = io_record.store();
    if (o_pRecId != nullptr) {
        *o_pRecId = io_record.getRecId();
    }
    return bStored;
}

bool writeRecordContext(char i_applId, char i_subApplId)
{
    FSAddressC station;
    return ensureCorrectionsRecord(i_applId, i_subApplId) && ensureStationRecord(i_applId, i_subApplId, station) &&
           ensureOrientationRecord(i_applId, i_subApplId, station);
}

namespace {

// The sight given for one recording, whichever way it ends: recording may
// show boxes whose loops run other code.
class GivenSightC {
public:
    explicit GivenSightC(const RecordSightS* i_pSight) : m_pBefore(s_pGivenSight) { s_pGivenSight = i_pSight; }
    ~GivenSightC() { s_pGivenSight = m_pBefore; }
    GivenSightC(const GivenSightC&) = delete;
    GivenSightC& operator=(const GivenSightC&) = delete;

private:
    const RecordSightS* m_pBefore;
};

// The measurement and its code into the job, checked whole with the context
// before them and the caller's records after them.
bool recordIntoJob(char i_applId, char i_subApplId, bool i_bHeaderFlag, const WStringC& i_pointId,
                   CseDataC* i_pCodeData, bool i_bRetryDistance, bool i_bWithDistance, bool i_bCodeWithPointId,
                   const RecordingPlanC* i_pAlso)
{
    if (!ensureCurrentJob()) {
        return false;
    }
    // The sight is read before anything is written: one that cannot be read
    // records nothing, not even its context.
    RecordSightS sight{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    if (!readRecordValues(isDistanceWanted(i_bWithDistance), i_bRetryDistance, &sight.m_dHz, &sight.m_dV,
                          &sight.m_dSlope)) {
        return false;
    }
    const GivenSightC given(s_pGivenSight != nullptr ? s_pGivenSight : &sight);

    const NarrowTextS pointId(i_pointId);
    const bool bCodeFirst = readStatusValue(STA_CODE_AFTER_MEASUREMENT) == 0;
    RecordingPlanC plan;
    plan.addContext(i_applId, i_subApplId);
    if (bCodeFirst) {
        plan.addCode(i_pCodeData, i_bCodeWithPointId ? pointId.m_sz : "");
    }
    plan.addMeasurement(i_bWithDistance, pointId.m_sz);
    if (!bCodeFirst) {
        plan.addCode(i_pCodeData, i_bCodeWithPointId ? pointId.m_sz : "");
    }
    if (i_pAlso != nullptr) {
        plan.addPlan(*i_pAlso);
    }
    if (!refuseUnlessFits(plan)) {
        return false;
    }

    WholeRecordingC recording;
    const bool bCodePending = i_pCodeData != nullptr && i_pCodeData->isCodePending();
    bool bOk = writeRecordContext(i_applId, i_subApplId);
    auto code = [&] {
        return writeCodeRecord(i_applId, i_subApplId, i_pointId, i_pCodeData, i_bCodeWithPointId);
    };
    auto measurement = [&] {
        return writeMeasurementRecord(i_applId, i_subApplId, i_bHeaderFlag, &i_pointId, i_bRetryDistance,
                                      i_bWithDistance, true);
    };
    bOk = bOk && (bCodeFirst ? code() && measurement() : measurement() && code());
    if (!bOk) {
        // Nothing of the point stays, so its code waits for it.
        if (bCodePending) {
            i_pCodeData->setCodePending(true);
        }
        return recording.failed();
    }
    return true;
}

// The measurement and its code as lines to the interface. What went out
// stays out: a code that fails after its measurement is dropped with its
// failure shown (kept pending, it would go with the next point), and the
// point counts as sent; o_bWhole tells whether its code went too.
bool recordToInterface(const WStringC& i_pointId, CseDataC* i_pCodeData, bool i_bRetryDistance,
                       bool i_bWithDistance, bool i_bCodeWithPointId, char i_applId, char i_subApplId,
                       bool& o_bWhole)
{
    if (askInterfaceRecording(true) == RC_ABORT) {
        return false;
    }
    // The line carries what the job would store for this record: what
    // cannot be read would leave its words out of a line that still counts
    // as sent.
    RecordSightS sight{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    if (!readRecordValues(isDistanceWanted(i_bWithDistance), i_bRetryDistance, &sight.m_dHz, &sight.m_dV,
                          &sight.m_dSlope)) {
        return false;
    }
    if (s_pGivenSight != nullptr && s_pGivenSight->m_bOwnPoint) {
        sight.m_bOwnPoint = true;
        sight.m_dEast = s_pGivenSight->m_dEast;
        sight.m_dNorth = s_pGivenSight->m_dNorth;
        sight.m_dHeight = s_pGivenSight->m_dHeight;
    }
    auto code = [&] {
        return writeCodeRecord(i_applId, i_subApplId, i_pointId, i_pCodeData, i_bCodeWithPointId);
    };
    bool bMeasured = false;
    auto measurement = [&] {
        bMeasured = sendMeasRecLine(NarrowTextS(i_pointId).m_sz, sight) == RC_OK;
        return bMeasured;
    };
    const bool bOk = readStatusValue(STA_CODE_AFTER_MEASUREMENT) == 0 ? code() && measurement()
                                                                      : measurement() && code();
    if (bMeasured && !bOk && i_pCodeData != nullptr) {
        i_pCodeData->setCodePending(false);
    }
    o_bWhole = bOk;
    return bMeasured;
}

} // namespace

bool recordMeasurement(char i_applId, char i_subApplId, bool i_bHeaderFlag, WStringC& io_pointId,
                       CseDataC* i_pCodeData, bool i_bRetryDistance, bool i_bWithDistance, bool i_bCodeWithPointId,
                       bool i_bOwnCode, const RecordingPlanC* i_pAlso)
{
    // A code taken through the program's own FNC coding goes with the next
    // point it records, whichever of its pages records it.
    if (i_pCodeData == nullptr && i_bOwnCode) {
        i_pCodeData = ownPendingCode(i_applId);
    }
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    // Offsets for the next point are used up only by a point measured with
    // a distance: a record with angles only leaves them in force.
    const bool bTakesOffsets = isDistanceWanted(i_bWithDistance);
    bool bWhole = true;
    // Records the caller keeps in the job while the point goes out are asked
    // before the point leaves.
    if (!toJob() && i_pAlso != nullptr && !refuseUnlessFits(*i_pAlso)) {
        return false;
    }
    const bool bRecorded =
        toJob() ? recordIntoJob(i_applId, i_subApplId, i_bHeaderFlag, io_pointId, i_pCodeData, i_bRetryDistance,
                                i_bWithDistance, i_bCodeWithPointId, i_pAlso)
                : recordToInterface(io_pointId, i_pCodeData, i_bRetryDistance, i_bWithDistance, i_bCodeWithPointId,
                                    i_applId, i_subApplId, bWhole);
    if (!bRecorded) {
        return false;
    }
    if (!(readStatusValue(STA_POINT_ID_MODE) == 1 && isOneOf(i_applId, "dk\\"))) {
        incrementPointId(io_pointId);
    }
    if (bTakesOffsets && readStatusValue(STA_OFFSETS_ACTIVE) == 1 && readStatusValue(STA_OFFSET_MODE) == 1) {
        writeStatusValue(STA_OFFSETS_ACTIVE, 0);
        writeStatusValue(STA_OFFSET_MODE, 0);
    }
    if (bWhole) {
        olmetBeepLong();
    }
    return true;
}

bool recordMeasurementOf(const RecordSightS& i_sight, char i_applId, char i_subApplId, bool i_bHeaderFlag,
                         WStringC& io_pointId, CseDataC* i_pCodeData, bool i_bWithDistance, bool i_bCodeWithPointId,
                         const RecordingPlanC* i_pAlso)
{
    const GivenSightC given(&i_sight);
    return recordMeasurement(i_applId, i_subApplId, i_bHeaderFlag, io_pointId, i_pCodeData, false, i_bWithDistance,
                             i_bCodeWithPointId, true, i_pAlso);
}

RecordSightS sightOf(const FSMeasurementC& i_record)
{
    return {i_record.getHz(), i_record.getV(), i_record.getSlopeDist()};
}

void fillCorrectionFlags(FSMeasurementC& io_record)
{
    io_record.setCorrFlag173(readStatusValue(STA_COMPENSATOR) != 0);
    io_record.setCorrFlag178(readStatusValue(STA_COMPENSATOR_DUAL) != 0);
    io_record.setCorrFlag179(readStatusValue(STA_CORR_179) != 0);
    io_record.setCorrFlag176(readStatusValue(STA_CORR_176) != 0);
    io_record.setCorrFlag171(readStatusValue(STA_HZ_DIRECTION) == 0);
}

bool writeMeasurementRecord(char i_applId, char i_subApplId, bool i_bHeaderFlag, const WStringC* i_pPointId,
                            bool i_bRetryDistance, bool i_bWithDistance, bool i_bWithApplResult)
{
    const WStringC pointId = i_pPointId != nullptr ? *i_pPointId : WStringC("");
    const bool bWithDistance = isDistanceWanted(i_bWithDistance);
    double hz = HUGE_VAL;
    double v = HUGE_VAL;
    double slope = HUGE_VAL;
    // The offsets' result belongs to this measurement: it goes into the job
    // only when the measurement can be stored after it, so a refused record
    // leaves nothing behind.
    if (!readRecordValues(bWithDistance, i_bRetryDistance, &hz, &v, &slope)) {
        return false;
    }
    // A record with angles only takes no offsets: they wait for a distance.
    if (i_bWithApplResult && bWithDistance &&
        !recordApplicationResult(i_applId, i_subApplId, pointId, i_bHeaderFlag)) {
        return false;
    }
    const SysTextS job(SYS_CURRENT_JOB);
    FSMeasurementC record;
    stamp(record, i_applId, i_subApplId, job.m_sz);
    record.setPtId(NarrowTextS(pointId).m_sz);
    record.setHz(hz);
    record.setV(v);
    record.setSlopeDist(slope);
    record.setReflectorHeight(stored(SYS_REFLECTOR_HEIGHT));
    record.setMeasKind(0);
    record.setIsDistanceAvailable(bWithDistance);
    fillCorrectionFlags(record);
    const bool bStored = storeOrShow(record, i_bHeaderFlag);
    if (bStored && i_subApplId != SUB_APPL_ORIENTATION) {
        incrementUsageCounter(COUNTER_MEASUREMENTS);
    }
    countApplicationUse(i_applId);
    return bStored;
}

bool writeCodeRecord(char i_applId, char i_subApplId, const WStringC& i_pointId, CseDataC* i_pCodeData,
                     bool i_bWithPointId)
{
    if (i_pCodeData == nullptr || !i_pCodeData->isCodePending()) {
        return true;
    }
    if (!toJob()) {
        // The code leaves beside its point's line, as the coding program
        // sends it; kept pending, it would go into the job with the next
        // point recorded there.
        i_pCodeData->exportToParams();
        if (sendRecordTemplate("#CodeRec#", BLOCK_CODE, "w") != RC_OK) {
            return false;
        }
        i_pCodeData->setCodePending(false);
        return true;
    }
    const SysTextS job(SYS_CURRENT_JOB);
    // The code keeps the side of its measurement it goes on: status 138 may
    // be switched before the job is read again.
    const FSCodeExtC::SideT side = !i_bWithPointId ? FSCodeExtC::SIDE_NONE
                                   : readStatusValue(STA_CODE_AFTER_MEASUREMENT) != 0 ? FSCodeExtC::SIDE_AFTER
                                                                                       : FSCodeExtC::SIDE_BEFORE;
    const bool bRecorded =
        i_pCodeData->recordCode(getCurrentDateTime(), i_applId, i_subApplId,
                                i_bWithPointId ? NarrowTextS(i_pointId).m_sz : "", job.m_sz, side);
    if (!bRecorded) {
        showStoreFailed();
        return false;
    }
    i_pCodeData->setCodePending(false);
    return true;
}

bool findOwnPointCode(const FSAddressC& i_measurement, FSAddressC& o_code)
{
    // The status only places a code stored without its side, as jobs from
    // before the side was kept hold them.
    return FSFieldBookC::findPointCode(i_measurement, readStatusValue(STA_CODE_AFTER_MEASUREMENT) != 0, o_code);
}

FSAddressC ownPointCode(const FSAddressC& i_measurement)
{
    FSAddressC code;
    if (!findOwnPointCode(i_measurement, code) || FSFileIndexC::isDeleted(code)) {
        code.setInvalid();
    }
    return code;
}

void deleteRecordedWith(const FSAddressC& i_measurement)
{
    char ptId[FSItemC::TEXT_SIZE];
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const char* const pFileName = pFBM != nullptr ? pFBM->getFileName(i_measurement) : nullptr;
    if (pFileName == nullptr || !FSItemC::readStoredText(i_measurement, FSMeasurementC::PTID_OFFSET, ptId)) {
        return;
    }
    const FSFileIndexC& index = FSFileIndexC::shared(pFileName, pFBM->getFileTag(i_measurement));
    const int ordinal = index.ordinalOf(i_measurement);
    if (ordinal < 0) {
        return;
    }
    if (index.type(ordinal - 1) == FSItemC::FS_MEAS_OFFSET) {
        FSApplResultC result;
        if (result.restore(index.address(ordinal - 1)) && !result.isLogDeleted() &&
            std::strcmp(result.getPtId(), ptId) == 0) {
            result.logDelete();
        }
    }
    FSAddressC codeId;
    FSCodeExtC code;
    if (findOwnPointCode(i_measurement, codeId) && code.restore(codeId) && !code.isLogDeleted()) {
        code.logDelete();
    }
}

bool recordApplicationResult(char i_applId, char i_subApplId, const WStringC& i_pointId, bool i_bHeaderFlag)
{
    if (!isOneOf(i_applId, "dkjsb") || i_subApplId != 0 || readStatusValue(STA_OFFSETS_ACTIVE) == 0 || !toJob()) {
        return true;
    }
    if (!anyJobExists() && !selectDefaultJob(true)) {
        return false;
    }
    double point[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    for (std::uint16_t i = 0; i < 3; ++i) {
        double display = 0.0;
        readMeasuredValue(static_cast<std::int16_t>(SYS_OFFSET_EAST + i), READ_MODE_STORED, &display,
                          &point[i]);
    }
    const SysTextS job(SYS_CURRENT_JOB);
    if (job.m_sz[0] == '\0') {
        return false;
    }
    FSApplResultC record;
    stamp(record, i_applId, i_subApplId, job.m_sz);
    record.setPtId(NarrowTextS(i_pointId).m_sz);
    record.setValue1(point[0]);
    record.setValue2(point[1]);
    record.setValue3(point[2]);
    return storeOrShow(record, i_bHeaderFlag);
}

CseDataC* ownPendingCode(char i_applId)
{
    CseDataC* const pCoding = getCodingData();
    return pCoding != nullptr && pCoding->isPendingFor(i_applId) ? pCoding : nullptr;
}

bool recordPointWithCode(char i_applId, char i_subApplId, const WStringC& i_pointId, CseDataC* i_pCodeData,
                         const std::function<bool()>& i_writePoint)
{
    if (i_pCodeData == nullptr) {
        i_pCodeData = ownPendingCode(i_applId);
    }
    if (readStatusValue(STA_CODE_AFTER_MEASUREMENT) == 0) {
        return writeCodeRecord(i_applId, i_subApplId, i_pointId, i_pCodeData, true) && i_writePoint();
    }
    if (!i_writePoint()) {
        return false;
    }
    if (!writeCodeRecord(i_applId, i_subApplId, i_pointId, i_pCodeData, true) && i_pCodeData != nullptr) {
        if (WholeRecordingC::isRunning()) {
            return false;
        }
        i_pCodeData->setCodePending(false);
    }
    return true;
}

bool recordCodeAfterPoint(char i_applId, char i_subApplId, const WStringC& i_pointId, CseDataC* i_pCodeData,
                          bool i_bInJob)
{
    if (i_pCodeData == nullptr) {
        i_pCodeData = ownPendingCode(i_applId);
    }
    if (i_pCodeData == nullptr || !i_pCodeData->isCodePending()) {
        return true;
    }
    i_pCodeData->setCodePending(false);
    if (!toJob() && !i_bInJob) {
        return true;
    }
    const SysTextS job(SYS_CURRENT_JOB);
    if (i_pCodeData->recordCode(getCurrentDateTime(), i_applId, i_subApplId, NarrowTextS(i_pointId).m_sz, job.m_sz,
                                 FSCodeExtC::SIDE_AFTER)) {
        return true;
    }
    showStoreFailed();
    return false;
}

namespace {

// Where the corrections record keeps temperature and pressure.
constexpr int CORR_TEMPERATURE = 4;
constexpr int CORR_PRESSURE = 5;

} // namespace

namespace {

// The corrections record holds the settings in force.
bool holdsCorrectionsInForce(const FSCorrectionsC& i_record)
{
    return isNear(i_record.getPrismConstant(), stored(SYS_PRISM_CONSTANT), CORRECTIONS_TOLERANCE) &&
           isNear(i_record.getValue(CORR_PRESSURE), stored(SYS_PRESSURE), CORRECTIONS_TOLERANCE) &&
           isNear(i_record.getValue(CORR_TEMPERATURE), stored(SYS_TEMPERATURE), CORRECTIONS_TOLERANCE) &&
           isNear(i_record.getValue(10), stored(SYS_INDIVIDUAL_PPM), CORRECTIONS_TOLERANCE) &&
           isNear(i_record.getPpm523(), stored(SYS_EDM_PPM), CORRECTIONS_TOLERANCE) &&
           isNear(i_record.getPpm524(), stored(SYS_SCALE_PPM), CORRECTIONS_TOLERANCE) &&
           i_record.getEdmMode() == readStatusValue(STA_EDM_MODE) &&
           i_record.getPrismType() == readStatusValue(STA_PRISM_TYPE);
}

// The last corrections record of the current job holds the settings in
// force.
bool lastCorrectionsMatch()
{
    const SysTextS job(SYS_CURRENT_JOB);
    const FSAddressC last = lastOfType(job.m_sz, FSItemC::FS_CORRECTIONS);
    FSCorrectionsC record;
    return last.isValid() && record.restore(last) && holdsCorrectionsInForce(record);
}

// The corrections record of the settings in force.
void fillCorrectionsRecord(FSCorrectionsC& o_record, char i_applId, char i_subApplId, const char* i_pcJobName)
{
    const double pressure = stored(SYS_PRESSURE);
    const double temperature = stored(SYS_TEMPERATURE);
    double atmValue1 = 0.0;
    double atmValue3 = 0.0;
    olmetComputeAtmValue1(pressure, &atmValue1);
    olmetComputeAtmValue3(pressure, stored(SYS_ATMOS_533), temperature, &atmValue3);
    // In the order of the record's values: the value derived from the
    // pressure, then temperature and pressure, as every reader takes them.
    const double values[FSCorrectionsC::NUM_VALUES] = {
        stored(SYS_TOTAL_PPM), stored(SYS_PRISM_CONSTANT), atmValue1, temperature, pressure, stored(SYS_HEIGHT_SCALE_INPUT), stored(SYS_PROJECTION_SCALE_INPUT),
        stored(SYS_SCALE_FACTOR), stored(SYS_SCALE_PPM), stored(SYS_INDIVIDUAL_PPM), stored(SYS_EDM_PPM), stored(SYS_REFRACTION), atmValue3,
    };
    for (int i = 0; i < FSCorrectionsC::NUM_VALUES; ++i) {
        o_record.setValue(i + 1, values[i]);
    }
    o_record.setEdmMode(readStatusValue(STA_EDM_MODE));
    o_record.setPrismType(readStatusValue(STA_PRISM_TYPE));
    stamp(o_record, i_applId, i_subApplId, i_pcJobName);
}

bool writeCorrectionsRecord(char i_applId, char i_subApplId, bool i_bHeaderFlag)
{
    if (!anyJobExists() && !selectDefaultJob(false)) {
        return false;
    }
    const SysTextS job(SYS_CURRENT_JOB);
    FSCorrectionsC record;
    fillCorrectionsRecord(record, i_applId, i_subApplId, job.m_sz);
    return storeOrShow(record, i_bHeaderFlag);
}

} // namespace

bool ensureCorrectionsRecord(char i_applId, char i_subApplId)
{
    return lastCorrectionsMatch() || recordCorrections(i_applId, i_subApplId, false);
}

bool ensureCorrectionsRecordInJob(char i_applId, char i_subApplId)
{
    return lastCorrectionsMatch() || writeCorrectionsRecord(i_applId, i_subApplId, false);
}

bool recordCorrections(char i_applId, char i_subApplId, bool i_bHeaderFlag)
{
    if (!toJob()) {
        // What the peer answered does not decide the recording.
        sendRecordTemplate("#CORRECTIONS#", BLOCK_CORRECTIONS, "w");
        return true;
    }
    return writeCorrectionsRecord(i_applId, i_subApplId, i_bHeaderFlag);
}

namespace {

struct StationPlaceS {
    double m_east;
    double m_north;
    double m_height;
};

// The station's place as its record holds it. The station construction
// zeroes to measure a new line is no place of the job: whichever program
// records under it, its record carries none, so that nothing reduces a
// point from it, and it is the same station for the next sight.
StationPlaceS recordedStationPlace()
{
    if (isZeroedSetUpInForce()) {
        return {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    }
    return {stored(SYS_STATION_EAST), stored(SYS_STATION_NORTH), stored(SYS_STATION_HEIGHT)};
}

// The station record holds the station in force: its id, its place as the
// record layer records it and the instrument height.
bool holdsStationInForce(const FSStationC& i_record)
{
    const SysTextS stationId(SYS_STATION_ID);
    const StationPlaceS place = recordedStationPlace();
    return std::strcmp(i_record.getPtId(), stationId.m_sz) == 0 &&
           isNear(i_record.getEast(), place.m_east, STATION_TOLERANCE) &&
           isNear(i_record.getNorth(), place.m_north, STATION_TOLERANCE) &&
           isNear(i_record.getHeight(), place.m_height, STATION_TOLERANCE) &&
           isNear(i_record.getInstrHeight(), stored(SYS_INSTRUMENT_HEIGHT), STATION_TOLERANCE);
}

// The records of the orientation run that stored the result at the
// address, in their order: the target record of each of its back sights
// (the nearest before its first sight), the sights the result used
// (orientationRunSights: not those of an orientation left before it), the
// result, and the residuals stored right after it, which name the run's
// targets in the copy as in its own job. Empty when the result has no
// sight: one the record layer wrote for the circle in force.
std::vector<FSAddressC> runOf(const FSAddressC& i_result)
{
    const std::vector<FSAddressC> sights = orientationRunSights(i_result);
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const char* const pFileName = pFBM != nullptr ? pFBM->getFileName(i_result) : nullptr;
    if (sights.empty() || pFileName == nullptr) {
        return {};
    }
    const FSFileIndexC& index = FSFileIndexC::shared(pFileName, FSItemC::MEASUREMENT);
    const int self = index.ordinalOf(i_result);
    std::vector<int> ordinals;
    std::vector<std::string> ids;
    for (const FSAddressC& sight : sights) {
        const int n = index.ordinalOf(sight);
        FSMeasurementC measurement;
        if (n < 0 || !measurement.restore(sight)) {
            return {};
        }
        ordinals.push_back(n);
        const std::string id(measurement.getPtId(), strnlen(measurement.getPtId(), FSItemC::TEXT_SIZE));
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            continue;
        }
        ids.push_back(id);
        for (int t = index.lastOfTypeBefore(FSItemC::FS_ORI_TARGET, n); t >= 0;
             t = index.lastOfTypeBefore(FSItemC::FS_ORI_TARGET, t)) {
            FSOriTargetC target;
            if (!FSFileIndexC::isDeleted(index.address(t)) && target.restore(index.address(t)) &&
                std::strncmp(target.getPtId(), id.c_str(), FSItemC::TEXT_SIZE) == 0) {
                ordinals.push_back(t);
                break;
            }
        }
    }
    ordinals.push_back(self);
    for (int n = self + 1; n < index.size() && index.type(n) == FSItemC::FS_ORI_RESIDUAL; ++n) {
        if (!FSFileIndexC::isDeleted(index.address(n))) {
            ordinals.push_back(n);
        }
    }
    std::sort(ordinals.begin(), ordinals.end());
    ordinals.erase(std::unique(ordinals.begin(), ordinals.end()), ordinals.end());
    std::vector<FSAddressC> run;
    for (const int n : ordinals) {
        run.push_back(index.address(n));
    }
    return run;
}

// A record of the free-station program.
template <class RecordT>
bool isFreeStationRecord(const FSAddressC& i_address)
{
    RecordT record;
    return record.restore(i_address) && record.getApplicationId() == static_cast<std::uint8_t>(ApplIdFreeStation);
}

// The run of a set-up that a job lacks, copied into it as its job holds it.
struct SetUpRunS {
    // In the order they were stored, the run's result last.
    std::vector<FSAddressC> records;
    // A free station's whole block, its station record among them: its
    // sights stand before the station and are read from it by their place.
    bool bFreeStation = false;
    // The corrections record its first sight was measured under.
    FSAddressC corrections;
};

// The block the free station that stored the result at the address left
// in its job, in its order: before its station record (back to the station
// before it) its known points, its target sights and the code records
// (with their attributes) stored beside them; then everything from its
// station to the result: the station, the free station's result and
// residuals, the orientation target, sight and result. Corrections stored
// between its records go with them, and the one in force at its first
// record is noted. Deleted records stay behind. Empty when the result has
// no station of the free station before it.
SetUpRunS freeStationBlockOf(const FSAddressC& i_result)
{
    SetUpRunS block;
    block.bFreeStation = true;
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const char* const pFileName = pFBM != nullptr ? pFBM->getFileName(i_result) : nullptr;
    FSOrientationResultC result;
    if (pFileName == nullptr || !result.restore(i_result)) {
        return block;
    }
    const FSFileIndexC& index = FSFileIndexC::shared(pFileName, FSItemC::MEASUREMENT);
    const int self = index.ordinalOf(i_result);
    const int station = index.ordinalOf(result.getStationRecId());
    if (self < 0 || station < 0 || FSFileIndexC::isDeleted(index.address(station)) ||
        !isFreeStationRecord<FSStationC>(index.address(station))) {
        return block;
    }
    // Its targets' sights (not those of a free station left before it) and
    // its known points from the first target's on.
    const std::vector<int> sights = freeStationTargetOrdinals(index, station);
    const int first = sights.empty() ? station : liveBefore(index, FSItemC::FS_FST_POINT, sights.front());
    std::vector<int> ordinals;
    for (int n = std::max(first, liveBefore(index, FSItemC::FS_STATION, station) + 1); n < station; ++n) {
        const FSAddressC address = index.address(n);
        if (FSFileIndexC::isDeleted(address)) {
            continue;
        }
        switch (index.type(n)) {
        case FSItemC::FS_FST_POINT:
            if (isFreeStationRecord<FSFstPointC>(address)) {
                ordinals.push_back(n);
            }
            break;
        case FSItemC::FS_CORRECTIONS:
            if (!ordinals.empty()) {
                ordinals.push_back(n);
            }
            break;
        case FSItemC::FS_MEASUREMENT:
            // One of its targets' sights, with its code.
            if (std::binary_search(sights.begin(), sights.end(), n)) {
                ordinals.push_back(n);
                const FSAddressC code = ownPointCode(address);
                int c = code.isValid() ? index.ordinalOf(code) : -1;
                if (c >= 0) {
                    ordinals.push_back(c);
                    while (index.type(--c) == FSItemC::FS_ATTRIBUTES) {
                        if (!FSFileIndexC::isDeleted(index.address(c))) {
                            ordinals.push_back(c);
                        }
                    }
                }
            }
            break;
        default:
            break;
        }
    }
    for (int n = station; n <= self; ++n) {
        if (!FSFileIndexC::isDeleted(index.address(n))) {
            ordinals.push_back(n);
        }
    }
    std::sort(ordinals.begin(), ordinals.end());
    ordinals.erase(std::unique(ordinals.begin(), ordinals.end()), ordinals.end());
    const int corrections = liveBefore(index, FSItemC::FS_CORRECTIONS, ordinals.front());
    if (corrections >= 0) {
        block.corrections = index.address(corrections);
    }
    for (const int n : ordinals) {
        block.records.push_back(index.address(n));
    }
    return block;
}

// The run that set the orientation in force from the station in force, for
// a job that holds none: the newest orientation result of the instrument's
// jobs that holds that orientation, whose station record holds that station
// and that has a run before it, with that run (its result last); for a free
// station its whole block. A result the record layer wrote for the circle
// in force has none. Empty when the job holds such a run itself (the
// station set again after its set-up), or when there is none: its job was
// deleted, or a program set the circle without a run.
SetUpRunS runInForce(const char* i_pcJobName)
{
    SetUpRunS newest;
    std::uint32_t newestTime = 0;
    FSJobIteratorC jobs;
    jobs.setWrap(false);
    for (bool bJob = jobs.first(false); bJob; bJob = jobs.next()) {
        const char* const pcJob = jobs.getName();
        if (pcJob == nullptr) {
            continue;
        }
        const FSFileIndexC& index = FSFileIndexC::shared(pcJob, FSItemC::MEASUREMENT);
        const std::vector<int> results = index.ofType(FSItemC::FS_ORIENTATION_RESULT);
        for (auto n = results.rbegin(); n != results.rend(); ++n) {
            const FSAddressC address = index.address(*n);
            FSOrientationResultC result;
            FSStationC station;
            if (FSFileIndexC::isDeleted(address) || !orientationMatches(address) || !result.restore(address) ||
                !station.restore(result.getStationRecId()) || station.isLogDeleted() ||
                !holdsStationInForce(station)) {
                continue;
            }
            SetUpRunS run;
            if (result.getApplicationId() == static_cast<std::uint8_t>(ApplIdFreeStation)) {
                run = freeStationBlockOf(address);
            } else {
                run.records = runOf(address);
            }
            if (run.records.empty()) {
                continue;
            }
            if (std::strcmp(pcJob, i_pcJobName) == 0) {
                return {};
            }
            // The newest in the job is its last; an invalid time stamp is
            // older than any other.
            const std::uint32_t time = result.getTimeStamp().getValue();
            const std::uint32_t known = time == DateTimeC::INVALID_TIME ? 0 : time;
            if (newest.records.empty() || known > newestTime) {
                newest = std::move(run);
                newestTime = known;
            }
            break;
        }
    }
    return newest;
}

// A copy of the record at the address into the job: the same fields, time
// stamp, application and sub-application ids. Its address into o_pCopy.
bool copyInto(const FSAddressC& i_address, const char* i_pcJobName, FSAddressC* o_pCopy = nullptr)
{
    const std::unique_ptr<FSItemC> pItem(FSRecordFactoryC::create(i_address));
    auto* const pRecord = dynamic_cast<FSRecordC*>(pItem.get());
    if (pRecord == nullptr || !pRecord->setJobName(i_pcJobName) || !pRecord->store()) {
        return false;
    }
    if (o_pCopy != nullptr) {
        *o_pCopy = pRecord->getRecId();
    }
    return true;
}

bool sameCorrections(const FSCorrectionsC& i_a, const FSCorrectionsC& i_b)
{
    if (i_a.getEdmMode() != i_b.getEdmMode() || i_a.getPrismType() != i_b.getPrismType()) {
        return false;
    }
    for (int i = 1; i <= FSCorrectionsC::NUM_VALUES; ++i) {
        if (!isNear(i_a.getValue(i), i_b.getValue(i), CORRECTIONS_TOLERANCE)) {
            return false;
        }
    }
    return true;
}

// The bytes a copy of the record at the address takes.
int copyLength(const FSAddressC& i_address)
{
    const std::unique_ptr<FSItemC> pItem(FSRecordFactoryC::create(i_address));
    return pItem != nullptr ? pItem->storedLength() : -1;
}

// What copyRun stores for the run, in its order, into a job whose last
// corrections record is i_pLast (none: the job holds none).
std::vector<int> copyLengths(const SetUpRunS& i_run, const FSCorrectionsC* i_pLast)
{
    std::vector<int> lengths;
    FSAddressC lastCopied;
    FSCorrectionsC first;
    if (i_run.corrections.isValid() &&
        !(i_pLast != nullptr && first.restore(i_run.corrections) && sameCorrections(first, *i_pLast))) {
        lengths.push_back(copyLength(i_run.corrections));
        lastCopied = i_run.corrections;
    }
    for (const FSAddressC& address : i_run.records) {
        lengths.push_back(copyLength(address));
        if (FSItemC::getItemType(address) == FSItemC::FS_CORRECTIONS) {
            lastCopied = address;
        }
    }
    FSCorrectionsC last;
    if (lastCopied.isValid() && !(last.restore(lastCopied) && holdsCorrectionsInForce(last))) {
        FSCorrectionsC inForce;
        fillCorrectionsRecord(inForce, 0, 0, "");
        lengths.push_back(inForce.storedLength());
    }
    return lengths;
}

// What copyRun stores for the run into the job as the job is now.
std::vector<int> copyIntoJobLengths(const SetUpRunS& i_run, const char* i_pcJobName)
{
    FSCorrectionsC lastInJob;
    const bool bLastInJob = lastInJob.restore(lastOfType(i_pcJobName, FSItemC::FS_CORRECTIONS));
    return copyLengths(i_run, bLastInJob ? &lastInJob : nullptr);
}

// The run copied into the job in the order it was stored, so that the job
// holds the sights that set the orientation it records under. A free
// station's sights take the corrections they were measured under, when the
// job's last ones are others, and the job the corrections in force again
// after them. The copied station record's address into o_pStation. The copy
// goes in whole or not at all: asked before its first record, and a store
// that fails on the way takes back the records copied before it.
bool copyRun(const SetUpRunS& i_run, const char* i_pcJobName, char i_applId, char i_subApplId,
             FSAddressC* o_pStation)
{
    FSCorrectionsC lastInJob;
    const bool bLastInJob = lastInJob.restore(lastOfType(i_pcJobName, FSItemC::FS_CORRECTIONS));
    RecordingPlanC plan;
    plan.addLengths(copyIntoJobLengths(i_run, i_pcJobName));
    if (!refuseUnlessFits(plan)) {
        return false;
    }
    WholeRecordingC recording;
    bool bOk = true;
    bool bCorrections = false;
    FSCorrectionsC first;
    if (i_run.corrections.isValid() &&
        !(bLastInJob && first.restore(i_run.corrections) && sameCorrections(first, lastInJob))) {
        bOk = copyInto(i_run.corrections, i_pcJobName);
        bCorrections = true;
    }
    FSAddressC station;
    for (const FSAddressC& address : i_run.records) {
        const std::uint8_t type = FSItemC::getItemType(address);
        bCorrections = bCorrections || type == FSItemC::FS_CORRECTIONS;
        FSAddressC copy;
        bOk = bOk && copyInto(address, i_pcJobName, &copy);
        if (bOk && type == FSItemC::FS_STATION) {
            station = copy;
        }
    }
    bOk = bOk && (!bCorrections || lastCorrectionsMatch() || writeCorrectionsRecord(i_applId, i_subApplId, false));
    if (!bOk) {
        return recording.failed();
    }
    if (o_pStation != nullptr && station.isValid()) {
        *o_pStation = station;
    }
    return true;
}

// The station in force into the current job. Where a free station in
// another job set it, and the job holds none of it, the job takes that
// free station's block instead of a record of its own: the free station's
// sights are read from the station record after them.
bool writeStationInForce(char i_applId, char i_subApplId, bool i_bHeaderFlag, FSAddressC* o_pStation)
{
    if (toJob()) {
        const SysTextS job(SYS_CURRENT_JOB);
        const SetUpRunS run = runInForce(job.m_sz);
        if (run.bFreeStation) {
            return copyRun(run, job.m_sz, i_applId, i_subApplId, o_pStation);
        }
    }
    return writeStationRecord(i_applId, i_subApplId, i_bHeaderFlag);
}

// A station record of the station values made whole first, or the free
// station's block that set them.
bool recordStationInForce(char i_applId, char i_subApplId, bool i_bHeaderFlag, FSAddressC* o_pStation)
{
    if (SysTextS(SYS_STATION_ID).m_sz[0] == '\0') {
        writeTextValue(SYS_STATION_ID, "0");
        writeTextValue(SYS_STATION_CODE, "");
    }
    if (!(stored(SYS_STATION_EAST) < HUGE_VAL) || !(stored(SYS_STATION_NORTH) < HUGE_VAL)) {
        for (const std::uint16_t id : {SYS_STATION_EAST, SYS_STATION_NORTH, SYS_STATION_HEIGHT}) {
            writeDoubleValue(id, 0.0);
        }
    }
    return writeStationInForce(i_applId, i_subApplId, i_bHeaderFlag, o_pStation);
}

} // namespace

bool ensureStationRecord(char i_applId, char i_subApplId, FSAddressC& io_station)
{
    const SysTextS job(SYS_CURRENT_JOB);
    const FSAddressC last = lastOfType(job.m_sz, FSItemC::FS_STATION);
    if (!last.isValid()) {
        return recordStationInForce(i_applId, i_subApplId, true, &io_station);
    }
    FSStationC record;
    if (record.restore(last) && holdsStationInForce(record)) {
        io_station = last;
        return true;
    }
    return writeStationInForce(i_applId, i_subApplId, false, &io_station);
}

bool recordStation(char i_applId, char i_subApplId, bool i_bHeaderFlag)
{
    return recordStationInForce(i_applId, i_subApplId, i_bHeaderFlag, nullptr);
}

namespace {

// The station record of the station values as they are.
void fillStationRecord(FSStationC& o_record, char i_applId, char i_subApplId, const char* i_pcJobName)
{
    stamp(o_record, i_applId, i_subApplId, i_pcJobName);
    o_record.setPtId(SysTextS(SYS_STATION_ID).m_sz);
    const StationPlaceS place = recordedStationPlace();
    o_record.setEast(place.m_east);
    o_record.setNorth(place.m_north);
    o_record.setHeight(place.m_height);
    o_record.setInstrumentHeight(stored(SYS_INSTRUMENT_HEIGHT));
    o_record.setCode(SysTextS(SYS_STATION_CODE).m_sz);
}

// The orientation target (no measurement of it: the instrument's reading
// now is the point being recorded, not the target, and would reach the
// exports a second time under the target's id) and the orientation result
// of the orientation in force.
void fillOrientationRecords(FSOriTargetC& o_target, FSOrientationResultC& o_result, char i_applId,
                            char i_subApplId, const char* i_pcJobName, double i_value3)
{
    const SysTextS targetId(SYS_ORIENTATION_ID);
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    getSystemCoordinates(&east, &north, &height);
    stamp(o_target, i_applId, i_subApplId, i_pcJobName);
    o_target.setPtId(targetId.m_sz);
    o_target.setEast(east);
    o_target.setNorth(north);
    o_target.setHeight(height);
    o_target.setCode(SysTextS(SYS_ORIENTATION_CODE).m_sz);

    stamp(o_result, i_applId, i_subApplId, i_pcJobName);
    o_result.setPtId(targetId.m_sz);
    o_result.setHzOrientation(stored(SYS_ORIENTATION));
    o_result.setFace(readStatusValue(STA_FACE_OF_ORIENTATION) == 0);
    o_result.setValue2(1);
    o_result.setValue3(i_value3);
    o_result.setValue4(HUGE_VAL);
    o_result.setFlag(1);
}

} // namespace

bool writeStationRecord(char i_applId, char i_subApplId, bool i_bHeaderFlag)
{
    if (!toJob()) {
        return true;
    }
    const SysTextS job(SYS_CURRENT_JOB);
    FSStationC record;
    fillStationRecord(record, i_applId, i_subApplId, job.m_sz);
    return storeOrShow(record, i_bHeaderFlag);
}

bool ensureOrientationRecord(char i_applId, char i_subApplId, const FSAddressC& i_station)
{
    const SysTextS job(SYS_CURRENT_JOB);
    const FSAddressC last = lastOfType(job.m_sz, FSItemC::FS_ORIENTATION_RESULT);
    if (last.isValid() && orientationMatches(last) && orientationStationMatches(job.m_sz, last, i_station)) {
        return true;
    }
    // The job records under an orientation set in another job: it takes the
    // run that set it, so that a reduction of the job's own observations
    // finds its back sights.
    if (toJob()) {
        const SetUpRunS run = runInForce(job.m_sz);
        if (!run.records.empty()) {
            return copyRun(run, job.m_sz, i_applId, i_subApplId, nullptr);
        }
    }
    // A job without an orientation takes the one in force, as it stands: the
    // back sight that set it keeps its coordinates (the traverse's names its
    // back sight so). Coordinates that name no back sight go; the circle keys
    // leave none, so that no pair names the back sight of an earlier circle.
    if (!last.isValid()) {
        double east = HUGE_VAL;
        double north = HUGE_VAL;
        double height = HUGE_VAL;
        getSystemCoordinates(&east, &north, &height);
        if (SysTextS(SYS_ORIENTATION_ID).m_sz[0] == '\0' || !isSet(east) || !isSet(north)) {
            setSystemCoordinates(HUGE_VAL, HUGE_VAL, HUGE_VAL);
        }
    }
    return writeOrientationRecords(i_applId, i_subApplId, false, 0.0);
}

bool writeOrientationRecords(char i_applId, char i_subApplId, bool i_bHeaderFlag, double i_value3)
{
    if (!toJob()) {
        return true;
    }
    const SysTextS job(SYS_CURRENT_JOB);
    FSOriTargetC target;
    FSOrientationResultC result;
    fillOrientationRecords(target, result, i_applId, i_subApplId, job.m_sz, i_value3);
    RecordingPlanC plan;
    plan.addRecord(target);
    plan.addRecord(result);
    if (!refuseUnlessFits(plan)) {
        return false;
    }
    WholeRecordingC recording;
    if (!storeWithFlag(target, i_bHeaderFlag) || !storeWithFlag(result, i_bHeaderFlag)) {
        return recording.failed();
    }
    return true;
}

namespace {

constexpr double FULL_CIRCLE = 2.0 * M_PI;

// The result's Hz orientation in the instrument's count. A typed Hz's
// result (flag 1, third value unset) holds the count the display showed,
// which runs the other way when the Hz was counted anticlockwise: its
// sight, stored right before it, then has the clockwise flag clear.
double orientationInInstrumentCount(const FSOrientationResultC& i_record)
{
    const double value = i_record.getValue1();
    if (i_record.getFlag() != 1 || isSet(i_record.getValue3()) || !isSet(value)) {
        return value;
    }
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    const char* const pFileName = pFBM != nullptr ? pFBM->getFileName(i_record.getRecId()) : nullptr;
    if (pFileName == nullptr) {
        return value;
    }
    const FSFileIndexC& index = FSFileIndexC::shared(pFileName, FSItemC::MEASUREMENT);
    const int self = index.ordinalOf(i_record.getRecId());
    const int sight = self > 0 ? index.lastOfTypeBefore(FSItemC::FS_MEASUREMENT, self) : -1;
    FSMeasurementC measurement;
    if (sight < 0 || !measurement.restore(index.address(sight)) ||
        std::strncmp(measurement.getPtId(), i_record.getPtId(), FSItemC::TEXT_SIZE) != 0 ||
        measurement.getCorrFlag171()) {
        return value;
    }
    const double turned = FULL_CIRCLE - value;
    return turned >= FULL_CIRCLE ? turned - FULL_CIRCLE : turned;
}

// Two directions within the tolerance, also across the circle's zero.
bool isNearOnCircle(double i_a, double i_b, double i_tolerance)
{
    if (!isSet(i_a) || !isSet(i_b)) {
        return isNear(i_a, i_b, i_tolerance);
    }
    return std::fabs(std::remainder(i_a - i_b, FULL_CIRCLE)) <= i_tolerance;
}

} // namespace

bool orientationMatches(const FSAddressC& i_orientation)
{
    FSOrientationResultC record;
    return record.restore(i_orientation) && std::strcmp(record.getPtId(), SysTextS(SYS_ORIENTATION_ID).m_sz) == 0 &&
           isNearOnCircle(orientationInInstrumentCount(record), stored(SYS_ORIENTATION), ORIENTATION_TOLERANCE) &&
           record.getFace() == (readStatusValue(STA_FACE_OF_ORIENTATION) == 0);
}

bool orientationStationMatches(const char* i_pcJobName, const FSAddressC& i_orientation, const FSAddressC& i_station)
{
    const FSAddressC station = i_station.isValid() ? i_station : lastOfType(i_pcJobName, FSItemC::FS_STATION);
    FSOrientationResultC record;
    return station.isValid() && record.restore(i_orientation) && record.getStationRecId() == station;
}

void RecordingPlanC::addContext(char i_applId, char i_subApplId)
{
    m_applId = i_applId;
    m_subApplId = i_subApplId;
    if (!toJob()) {
        return;
    }
    // As recordMeasurement ensures them: the corrections, then the station,
    // then the orientation, each judged by what the steps before leave.
    const SysTextS job(SYS_CURRENT_JOB);
    FSCorrectionsC corrections;
    if (!corrections.restore(lastOfType(job.m_sz, FSItemC::FS_CORRECTIONS)) ||
        !holdsCorrectionsInForce(corrections)) {
        fillCorrectionsRecord(corrections, i_applId, i_subApplId, job.m_sz);
        addRecord(corrections);
    }
    // The run in force is looked for only where the steps would: it walks
    // every job.
    SetUpRunS run;
    bool bRunKnown = false;
    auto runNow = [&]() -> const SetUpRunS& {
        if (!bRunKnown) {
            run = runInForce(job.m_sz);
            bRunKnown = true;
        }
        return run;
    };

    const FSAddressC lastStation = lastOfType(job.m_sz, FSItemC::FS_STATION);
    FSStationC station;
    const bool bNewStation = !station.restore(lastStation) || !holdsStationInForce(station);
    if (bNewStation) {
        // The free station's block holds the station and its orientation.
        if (runNow().bFreeStation) {
            addLengths(copyLengths(run, &corrections));
            return;
        }
        addPlannedStation(i_applId, i_subApplId, job.m_sz);
    }

    const FSAddressC lastResult = lastOfType(job.m_sz, FSItemC::FS_ORIENTATION_RESULT);
    if (!bNewStation && lastResult.isValid() && orientationMatches(lastResult) &&
        orientationStationMatches(job.m_sz, lastResult, lastStation)) {
        return;
    }
    if (!runNow().records.empty()) {
        addLengths(copyLengths(run, &corrections));
        return;
    }
    addOrientationRecords(i_applId, i_subApplId, job.m_sz);
}

void RecordingPlanC::addOrientation(char i_applId, char i_subApplId, const FSAddressC& i_station)
{
    if (!toJob()) {
        return;
    }
    // As ensureOrientationRecord decides, on the job as it stands: no
    // corrections or station record goes before it.
    const SysTextS job(SYS_CURRENT_JOB);
    const FSAddressC last = lastOfType(job.m_sz, FSItemC::FS_ORIENTATION_RESULT);
    if (last.isValid() && orientationMatches(last) && orientationStationMatches(job.m_sz, last, i_station)) {
        return;
    }
    const SetUpRunS run = runInForce(job.m_sz);
    if (!run.records.empty()) {
        addLengths(copyIntoJobLengths(run, job.m_sz));
        return;
    }
    addOrientationRecords(i_applId, i_subApplId, job.m_sz);
}

void RecordingPlanC::addOrientationRecords(char i_applId, char i_subApplId, const char* i_pcJob)
{
    FSOriTargetC target;
    FSOrientationResultC result;
    fillOrientationRecords(target, result, i_applId, i_subApplId, i_pcJob, 0.0);
    addRecord(target);
    addRecord(result);
}

void RecordingPlanC::addLengths(const std::vector<int>& i_lengths)
{
    m_lengths.insert(m_lengths.end(), i_lengths.begin(), i_lengths.end());
}

void RecordingPlanC::addStation(char i_applId, char i_subApplId)
{
    if (!toJob()) {
        return;
    }
    const SysTextS job(SYS_CURRENT_JOB);
    FSStationC station;
    if (station.restore(lastOfType(job.m_sz, FSItemC::FS_STATION)) && holdsStationInForce(station)) {
        return;
    }
    addPlannedStation(i_applId, i_subApplId, job.m_sz);
}

void RecordingPlanC::addPlannedStation(char i_applId, char i_subApplId, const char* i_pcJob)
{
    FSStationC record;
    fillStationRecord(record, i_applId, i_subApplId, i_pcJob);
    if (SysTextS(SYS_STATION_ID).m_sz[0] == '\0') {
        // Made whole first, as recordStation does.
        record.setPtId("0");
        record.setCode("");
    }
    addRecord(record);
}

void RecordingPlanC::addMeasurement(bool i_bWithDistance, const char* i_pcPointId)
{
    if (!toJob()) {
        return;
    }
    const std::string longest(FSItemC::TEXT_SIZE - 1, 'W');
    const char* const pcPointId = i_pcPointId != nullptr ? i_pcPointId : longest.c_str();
    if (isOneOf(m_applId, "dkjsb") && m_subApplId == 0 && readStatusValue(STA_OFFSETS_ACTIVE) != 0 &&
        isDistanceWanted(i_bWithDistance)) {
        FSApplResultC result;
        result.setPtId(pcPointId);
        addRecord(result);
    }
    FSMeasurementC record;
    record.setPtId(pcPointId);
    addRecord(record);
}

void RecordingPlanC::addCorrectionsInJob(char i_applId, char i_subApplId)
{
    if (lastCorrectionsMatch()) {
        return;
    }
    const SysTextS job(SYS_CURRENT_JOB);
    FSCorrectionsC corrections;
    fillCorrectionsRecord(corrections, i_applId, i_subApplId, job.m_sz);
    addRecord(corrections);
}

void RecordingPlanC::addCode(CseDataC* i_pCodeData, const char* i_pcPointId)
{
    if ((!m_bInJob && !toJob()) || i_pCodeData == nullptr || !i_pCodeData->isCodePending()) {
        return;
    }
    // As the coding data records it: the attribute names, then the code.
    FSCodeAttributesC attributes;
    i_pCodeData->getAttributeNames(&attributes);
    addRecord(attributes);
    const std::string longest(FSItemC::TEXT_SIZE - 1, 'W');
    FSCodeExtC code;
    i_pCodeData->getCode(&code);
    code.setPtId(i_pcPointId != nullptr ? i_pcPointId : longest.c_str());
    code.setMeasurementSide(FSCodeExtC::SIDE_AFTER);
    addRecord(code);
}

void RecordingPlanC::addRecord(const FSRecordC& i_record)
{
    addLength(i_record.storedLength());
}

void RecordingPlanC::addPlan(const RecordingPlanC& i_plan)
{
    m_bInJob = m_bInJob || i_plan.m_bInJob;
    m_lengths.insert(m_lengths.end(), i_plan.m_lengths.begin(), i_plan.m_lengths.end());
}

bool RecordingPlanC::fits() const
{
    return (!m_bInJob && !toJob()) || fitsInJob();
}

bool RecordingPlanC::fitsInJob() const
{
    if (m_lengths.empty()) {
        return true;
    }
    const SysTextS job(SYS_CURRENT_JOB);
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    return pFBM != nullptr && pFBM->hasRoomForRecords(job.m_sz, FSItemC::MEASUREMENT, m_lengths);
}
