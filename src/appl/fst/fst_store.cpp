// The free-station result into the instrument's system values and the
// current job.
#include <cmath>
#include <cstring>

#include "appl/com/com_angle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_setupkeep.h"
#include "appl/com/com_sysval.h"
#include "appl/fst/fst_data.h"
#include "appl/stnset/fsstation.h"
#include "appl/stnset/olmetstn.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t FACE_I = 0;
constexpr std::int16_t FACE_II = 1;

constexpr std::int16_t MEAS_PROGRAM_CLEAR_DISTANCE = 3;
constexpr std::int16_t MEAS_MODE_ONCE = 1;

// A text value of at most 17 characters from a zero-filled buffer.
bool writeText(std::uint16_t i_id, const WStringC& i_text)
{
    const NarrowTextS text(i_text);
    const bool bRet = olmetSetSysString(i_id, text.m_sz) == RC_OK;
    QUARLO_ASSERT(true == bRet);
    return bRet;
}

} // namespace

// Gathers the computed values into one station object, so that storeStation and setStation put the
// same station into the job and into the instrument.
AppStationC FstDataC::computedStation() const
{
    AppStationC station;
    station.setPointId(NarrowTextS(m_procResult.getStationId()).m_sz);
    station.setDescription(NarrowTextS(m_procResult.getStationDescription()).m_sz);
    station.setEast(m_procResult.getEast());
    station.setNorth(m_procResult.getNorth());
    station.setHeight(m_procResult.getHeight());
    station.setInstrumentHeight(m_procResult.getInstrumentHeight());
    return station;
}

// While storeSetUp plans, m_pPlanning is set and the record only gets its header and goes into the
// plan: nothing is written, o_pRecId stays as the caller left it, and the answer is true.
// Otherwise storeWithHeader does the storing.
bool FstDataC::storeRecord(FSRecordC& io_record, char i_applId, char i_subApplId, FSAddressC* o_pRecId) const
{
    if (m_pPlanning != nullptr) {
        setRecordHeader(io_record, NarrowTextS(m_jobName).m_sz, i_applId, i_subApplId);
        m_pPlanning->addRecord(io_record);
        return true;
    }
    return storeWithHeader(io_record, NarrowTextS(m_jobName).m_sz, i_applId, i_subApplId, o_pRecId);
}

// Stores the station, the result, one residual for each selected target, then the orientation's
// target, measurement and result, stopping at the first failure. Three selected targets make 1 + 1
// + 3 + 3 = 8 records. Only the orientation measurement carries i_oriSubApplId; the others get 0.
bool FstDataC::storeSetUpRecords(char i_applId, char i_oriSubApplId)
{
    bool bStored = storeStation(i_applId, 0) && storeResult(i_applId, 0);
    for (std::uint16_t i = 0; bStored && i < m_numOfSelectedTargets; ++i) {
        bStored = storeResidual(i, i_applId, 0);
    }
    return bStored && storeOriTarget(i_applId, 0) && storeOriMeasurement(i_applId, i_oriSubApplId) &&
           storeOriResult(i_applId, 0);
}

// Goes through storeSetUpRecords first to collect the records in a plan, then hands the same call
// to WholeRecordingC for the writing. Both passes must yield the same records, or the plan would
// not describe what is written.
bool FstDataC::storeSetUp(char i_applId, char i_oriSubApplId)
{
    // The records go into the job whatever the record destination says.
    RecordingPlanC plan;
    plan.setInJob();
    m_pPlanning = &plan;
    // The answer needs no check: storeRecord returns true while planning, so no step is skipped.
    storeSetUpRecords(i_applId, i_oriSubApplId);
    // Must be null again before the second pass, or storeRecord would go on planning and write
    // nothing.
    m_pPlanning = nullptr;
    return WholeRecordingC::run(plan, [&] { return storeSetUpRecords(i_applId, i_oriSubApplId); });
}

bool FstDataC::storeTargetMeasurement(FSMeasurementC& io_record, char i_applId, char i_subApplId)
{
    QUARLO_ASSERT(true == isValid ());
    // The caller fills the rest of the record; only the point id is set here.
    io_record.setPtId(NarrowTextS(m_targetPtId).m_sz);
    return storeRecord(io_record, i_applId, i_subApplId, nullptr);
}

bool FstDataC::storeStation(char i_applId, char i_subApplId, FSAddressC* o_pRecId)
{
    QUARLO_ASSERT(true == isValid ());
    const AppStationC station = computedStation();
    FSStationC record;
    // The adapter works on the record through this pointer, so what assign and setCode put in is
    // what storeRecord gets.
    FsStationC stored(&record);
    stored.assign(static_cast<const StationIC&>(station));
    stored.setCode(station.getDescription());
    if (!storeRecord(record, i_applId, i_subApplId, o_pRecId)) {
        return false;
    }
    // A planning pass writes no station, so the keeper is told only after a real store.
    if (m_pPlanning == nullptr) {
        SetUpKeeperC::noteSetUpStored();
    }
    return true;
}

bool FstDataC::storeTargetPoint(std::uint16_t i_index, char i_applId, char i_subApplId, FSAddressC* o_pRecId)
{
    QUARLO_ASSERT(true == isValid ());
    FSFstPointC record;
    fillTargetPoint(record, i_index);
    return storeRecord(record, i_applId, i_subApplId, o_pRecId);
}

void FstDataC::fillTargetPoint(FSFstPointC& o_record, std::uint16_t i_index) const
{
    fillKnownPoint(o_record, m_targMeasSet.getTarget(i_index).getPoint(), m_procResult.getStationId());
}

bool FstDataC::storeResult(char i_applId, char i_subApplId, FSAddressC* o_pRecId)
{
    QUARLO_ASSERT(true == isValid ());
    const double sigmaEast = m_procResult.getSigmaEast();
    const double sigmaNorth = m_procResult.getSigmaNorth();
    FSFstResultC record;
    record.setValue1(sigmaEast);
    record.setValue2(sigmaNorth);
    record.setValue3(m_procResult.getSigmaHeight());
    // Both axes combined into one position value: 0.003 and 0.004 give 0.005.
    record.setValue4(std::sqrt(sigmaEast * sigmaEast + sigmaNorth * sigmaNorth));
    return storeRecord(record, i_applId, i_subApplId, o_pRecId);
}

bool FstDataC::storeResidual(std::uint16_t i_index, char i_applId, char i_subApplId, FSAddressC* o_pRecId)
{
    QUARLO_ASSERT(true == isValid ());
    // Residual and target are taken by the same index, so the targets must still stand in the
    // order in which they were computed.
    const FreeStationProcResultC::ResidualT& residual = m_procResult.getResidual(i_index);
    FSFstResidualC record;
    record.setPtId(m_targMeasSet.getTarget(i_index).getPoint().getPointId());
    record.setValue1(residual.hz);
    record.setValue2(residual.distance);
    record.setValue3(residual.height);
    // HUGE_VAL stands for unset; 0.0 would pass for a real residual of zero.
    record.setValue4(HUGE_VAL);
    record.setValue5(HUGE_VAL);
    record.setValue6(HUGE_VAL);
    return storeRecord(record, i_applId, i_subApplId, o_pRecId);
}

bool FstDataC::storeOriTarget(char i_applId, char i_subApplId, FSAddressC* o_pRecId)
{
    QUARLO_ASSERT(true == isValid ());
    // The coordinates come from the set's entry, while id and code come from m_oriTarget, so
    // m_index must still point to the same target.
    const AppCoordPointC& point = m_targMeasSet.getTarget(m_oriTarget.m_index).getPoint();
    FSOriTargetC record;
    record.setPtId(NarrowTextS(m_oriTarget.m_pointId).m_sz);
    record.setCode(NarrowTextS(m_oriTarget.m_description).m_sz);
    record.setEast(point.getEast());
    record.setNorth(point.getNorth());
    record.setHeight(point.getHeight());
    return storeRecord(record, i_applId, i_subApplId, o_pRecId);
}

bool FstDataC::storeOriMeasurement(char i_applId, char i_subApplId, FSAddressC* o_pRecId)
{
    QUARLO_ASSERT(true == isValid ());
    TargObsC obs;
    m_targMeasSet.getTarget(m_oriTarget.m_index).reduce(obs, true);
    FSMeasurementC record;
    record.setPtId(NarrowTextS(m_oriTarget.m_pointId).m_sz);
    record.setHz(obs.getHz());
    record.setV(obs.getV());
    record.setSlopeDist(obs.getSlopeDistance());
    record.setReflectorHeight(obs.getReflectorHeight());
    record.setIsDistanceAvailable(obs.hasDistance());
    record.setMeasKind(0);
    // Flagged as the target's other observations are, or the writers would
    // send this Hz mirrored beside them.
    fillCorrectionFlags(record);
    return storeRecord(record, i_applId, i_subApplId, o_pRecId);
}

bool FstDataC::storeOriResult(char i_applId, char i_subApplId, FSAddressC* o_pRecId)
{
    QUARLO_ASSERT(true == isValid ());
    FSOrientationResultC record;
    record.setPtId(NarrowTextS(m_oriTarget.m_pointId).m_sz);
    record.setHzOrientation(m_oriTarget.m_bearing);
    record.setValue3(m_procResult.getOrientation());
    record.setValue4(m_procResult.getSigmaOrientation());
    record.setFace(m_oriTarget.m_bFaceI);
    record.setFlag(0);
    record.setValue2(m_targMeasSet.getNumTargets());
    return storeRecord(record, i_applId, i_subApplId, o_pRecId);
}

bool FstDataC::setStation()
{
    QUARLO_ASSERT(true == isValid ());
    const AppStationC station = computedStation();
    OlmetStationC instrument;
    instrument.assign(static_cast<const StationIC&>(station));
    // The new station replaces what was kept. Without this, a later giveInstrHeightBack could
    // write the earlier instrument height over it.
    m_setUpFound.forgetFound();
    return true;
}

void FstDataC::keepInstrHeight()
{
    m_setUpFound.keepFound();
}

void FstDataC::giveInstrHeightBack()
{
    // A height that could not be read is not written back.
    if (!m_setUpFound.isFoundKept() || !isSet(m_setUpFound.found().m_dstInstrHeight)) {
        m_setUpFound.forgetFound();
        return;
    }
    // The height has to go back before forgetFound drops it. Both paths forget it, so one kept
    // height is not given back twice.
    const RcT rc = m_setUpFound.giveBack(SetUpKeeperC::PART_INSTR_HEIGHT);
    m_setUpFound.forgetFound();
    QUARLO_ASSERT(RC_OK == rc);
}

// Writes the orientation point and the bearing, then shifts the Hz value through setHzOrientation.
// A failed write does not stop the later ones, so false means that some part failed, not that
// nothing was changed.
bool FstDataC::setOrientation()
{
    QUARLO_ASSERT(true == isValid ());
    const FstOriTargetC target = m_oriTarget;
    bool bRet = writeText(SYS_ORIENTATION_ID, target.m_pointId);
    // The call stands to the left of && so that this text is written even when the id failed.
    bRet = writeText(SYS_ORIENTATION_CODE, target.m_description) && bRet;
    const AppCoordPointC& point = m_targMeasSet.getTarget(target.m_index).getPoint();
    setSystemCoordinates(point.getEast(), point.getNorth(), point.getHeight());
    const bool bBearing = olmetSetSysDouble(SYS_ORIENTATION, target.m_bearing, 0) == RC_OK;
    QUARLO_ASSERT(true == bBearing);
    bRet = bBearing && bRet;
    return setHzOrientation(m_procResult.getOrientation(), target.m_bFaceI) && bRet;
}

bool FstDataC::setHzOrientation(double i_orientation, bool i_bFaceI)
{
    // The negated comparison refuses NaN as well as an unset value.
    if (!(i_orientation < HUGE_VAL)) {
        return false;
    }
    double display = 0.0;
    double hz = HUGE_VAL;
    if (getDoubleValueRetry(SYS_HZ, READ_MODE_STORED, &display, &hz) != RC_OK || !(hz < HUGE_VAL)) {
        return false;
    }
    // The added turns keep the sum positive for a negative orientation: in face I, 0.2 with -0.5
    // gives -0.3 and so 5.98. Face II adds half a turn more: 1.0 with 0.5 gives 1.5 in face I, but
    // 4.64 in face II.
    const double newHz = std::fmod(hz + i_orientation + (i_bFaceI ? FOUR_PI : THREE_PI), TWO_PI);
    if (!(newHz < HUGE_VAL) || newHz < 0.0) {
        return false;
    }
    // The refusals above return before this, so a missing orientation or Hz leaves the
    // measurement, the Hz value and the face as they were.
    const RcT rc = olmetDoMeasure(MEAS_PROGRAM_CLEAR_DISTANCE, MEAS_MODE_ONCE);
    QUARLO_ASSERT(RC_OK==rc);
    const bool bHz = olmetSetSysDouble(SYS_HZ, newHz, 0) == RC_OK;
    // Kept apart from bHz so that the face is written even when the Hz write fails.
    const bool bFace = olmetSetSysShort(STA_FACE_OF_ORIENTATION, i_bFaceI ? FACE_I : FACE_II) == RC_OK;
    return bHz && bFace;
}
