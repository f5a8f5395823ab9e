/*
 * Holds the state of a height transfer and does its work on up to NUM_TARGETS targets. addTarget
 * finds or fills an entry and makes it current, checkTarget tests that entry, computeHeight works
 * on the selected ones, and storeResults writes the outcome to the job. The targets live in
 * m_targMeas, but the processors reach them through m_targMeasSet, which must be attached to that
 * array first. HUGE_VAL stands for an unset value.
 */
#include "appl/hgt/hgt_data.h"

#include <vector>

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_zeroset.h"
#include "appl/stnset/fsstation.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr int PROC_MODE = 1;
// The lowest target height is looked for below this.
constexpr double HEIGHT_SEARCH_START = 5.0;

} // namespace

HgtDataC::HgtDataC()
{
    m_targMeasSet.attach(m_targMeas, NUM_TARGETS);
}

// The index must name a real entry, while the count may equal NUM_TARGETS when the list is full.
bool HgtDataC::isValid() const
{
    return m_currTargetIdx < NUM_TARGETS && m_numOfSelectedTargets <= NUM_TARGETS && m_targMeasSet.isValid();
}

void HgtDataC::reset()
{
    m_currTargetIdx = 0;
    m_numOfSelectedTargets = 0;
    m_procResult = FreeStationProcResultC();
    // The assignment replaces the attached set, so attach must follow before the set is used
    // again.
    m_targMeasSet = TargMeasSetC();
    m_targMeasSet.attach(m_targMeas, NUM_TARGETS);
    for (TargMeasC& entry : m_targMeas) {
        entry.clear();
    }
}

// Matches id and coordinates exactly: the same id with height 12.341 instead of 12.340 takes a new
// entry. ADD_NEW is also the answer for a listed point without a valid measurement, and
// m_bExistingTarget tells the two apart. m_numOfSelectedTargets is not raised here.
int HgtDataC::addTarget(const WStringC& i_id, double i_east, double i_north, double i_height)
{
    if (i_id == m_stationId && i_east == m_stationEast && i_north == m_stationNorth && i_height == m_stationHeight) {
        return ADD_STATION;
    }
    const NarrowTextS id(i_id);
    m_bNewTarget = true;
    for (std::uint16_t i = 0; i < m_numOfSelectedTargets; ++i) {
        m_currTargetIdx = i;
        const AppCoordPointC& point = m_targMeas[i].getPoint();
        // Unset coordinates match too, since HUGE_VAL equals itself, so a point known by height
        // alone is found again.
        if (WStringC(point.getPointId()) == i_id && point.getEast() == i_east && point.getNorth() == i_north &&
            point.getHeight() == i_height) {
            m_targetPtId = i_id;
            m_targetEast = i_east;
            m_targetNorth = i_north;
            m_targetHeight = i_height;
            m_bNewTarget = false;
            m_bExistingTarget = true;
            return m_targMeas[i].isMeasValid() ? ADD_MEASURED : ADD_NEW;
        }
    }
    // Tested after the search, so that a point already in a full list can still be chosen. It also
    // keeps the new index inside the array.
    if (m_numOfSelectedTargets >= NUM_TARGETS) {
        m_bNewTarget = false;
        m_bExistingTarget = true;
        return ADD_LIST_FULL;
    }
    m_bExistingTarget = false;
    m_currTargetIdx = m_numOfSelectedTargets;
    TargMeasC& entry = m_targMeas[m_currTargetIdx];
    // The entry may still hold the faces of a target that was entered here but not counted.
    entry.clearFaces();
    AppCoordPointC point;
    point.setPointId(id.m_sz);
    point.setEast(i_east);
    point.setNorth(i_north);
    point.setHeight(i_height);
    entry.setPoint(point);
    m_targetPtId = i_id;
    m_targetEast = i_east;
    m_targetNorth = i_north;
    m_targetHeight = i_height;
    return ADD_NEW;
}

// The processor is given its result object before it runs, and the && keeps it from running with
// an index outside the array.
bool HgtDataC::checkTarget()
{
    const bool bSuccess = m_currTargetIdx <= NUM_TARGETS - 1;
    QUARLO_ASSERT(bSuccess);
    m_targetCheckProc.setResult(&m_targetCheckResult);
    return bSuccess && m_targetCheckProc.process(&m_targMeasSet, m_currTargetIdx, m_currTargetIdx, 0.0, PROC_MODE);
}

bool HgtDataC::computeHeight()
{
    const std::uint16_t n = m_targMeasSet.getNumTargets();
    bool bSuccess = n <= NUM_TARGETS;
    QUARLO_ASSERT(bSuccess);
    bSuccess = m_numOfSelectedTargets <= n;
    QUARLO_ASSERT(bSuccess);
    // Unset first, so that the height of an earlier computation is not taken for the new one if
    // this one fails.
    m_procResult.setHeight(HUGE_VAL);
    m_heightProc.setResult(&m_procResult);
    double lowest = HEIGHT_SEARCH_START;
    for (std::uint16_t i = 0; i < m_numOfSelectedTargets; ++i) {
        const double height = m_targMeas[i].getPoint().getHeight();
        if (isSet(height) && height < lowest) {
            lowest = height;
        }
    }
    // Nonzero only when the lowest height is zero or below, and then just large enough to bring it
    // to 1.0: for -3.2 the offset is 4.2, for 0.0 it is 1.0. With heights of 12 and 7 the lowest
    // stays at 5.0 and the offset is 0.0.
    const double offset = lowest <= 0.0 ? 1.0 - lowest : 0.0;
    return m_heightProc.process(&m_targMeasSet, 0, m_numOfSelectedTargets, offset, PROC_MODE);
}

// An instrument height of exactly 0.0 is accepted; an unset or negative one is not.
bool HgtDataC::isStationReady() const
{
    const double height = m_procResult.getInstrumentHeight();
    return isPointIdValid(m_procResult.getStationId(), false) && isSet(height) && height >= 0.0;
}

bool HgtDataC::isStationWithoutPlace() const
{
    return m_pStationSetup == nullptr && (isZeroedSetUpInForce() || isLineSystemInForce());
}

// E and N are not asked for, so a point known by height alone is ready. The reflector height is
// the system value, not one from the target's entry.
bool HgtDataC::isTargetReady() const
{
    const AppCoordPointC& point = m_targMeas[m_currTargetIdx].getPoint();
    double display = HUGE_VAL;
    double reflHeight = HUGE_VAL;
    readMeasuredValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, &display, &reflHeight);
    return isPointIdValid(WStringC(point.getPointId()), false) && isSet(point.getHeight()) && isSet(reflHeight) &&
           reflHeight >= 0.0;
}

// A station being set up answers with its own height, as the system value still belongs to the
// station in force. HUGE_VAL for a station without a place makes storeResults record an unset
// change.
double HgtDataC::stationHeightInForce() const
{
    if (m_pStationSetup != nullptr) {
        return m_pStationSetup->m_height;
    }
    if (isStationWithoutPlace()) {
        return HUGE_VAL;
    }
    double display = 0.0;
    double height = HUGE_VAL;
    const RcT rc = olmetGetSysDouble(SYS_STATION_HEIGHT, READ_MODE_STORED, &display, &height);
    QUARLO_ASSERT(RC_OK == rc);
    return height;
}

char HgtDataC::subApplId() const
{
    return m_pStationSetup != nullptr ? ApplIdSetStation : 0;
}

bool HgtDataC::storeRecord(FSRecordC& io_record, char i_applId, char i_subApplId, FSAddressC* o_pRecId) const
{
    return storeWithHeader(io_record, SysTextS(SYS_CURRENT_JOB).m_sz, i_applId, i_subApplId, o_pRecId);
}

bool HgtDataC::writeTarget(std::uint16_t i_index, char i_applId, char i_subApplId, FSAddressC* o_pRecId)
{
    // An index past the array falls back to entry 0, so nothing outside m_targMeas is read.
    const AppCoordPointC& point = m_targMeas[i_index < NUM_TARGETS ? i_index : 0].getPoint();
    FSHgtPointC record;
    fillKnownPoint(record, point, m_procResult.getStationId());
    return storeRecord(record, i_applId, i_subApplId, o_pRecId);
}

// Fills the record as writeTarget does but only adds it to the plan. Change the two together, or
// the plan would no longer match what is written.
void HgtDataC::planTarget(std::uint16_t i_index, RecordingPlanC& io_plan) const
{
    const AppCoordPointC& point = m_targMeas[i_index < NUM_TARGETS ? i_index : 0].getPoint();
    FSHgtPointC record;
    fillKnownPoint(record, point, m_procResult.getStationId());
    io_plan.addRecord(record);
}

// Gathers the result, the residuals and the optional station record, and hands them over in a
// single call. The header of i_pStation is not set here, so it must be filled beforehand, as
// fillStationRecord does.
bool HgtDataC::storeResults(FSStationC* i_pStation)
{
    const SysTextS job(SYS_CURRENT_JOB);
    const char* const pcJob = job.m_sz;
    const double systemHeight = stationHeightInForce();
    const double computed = m_procResult.getHeight();
    FSHgtResultC result;
    result.setValue1(m_procResult.getSigmaHeight());
    // A computation meeting an unset height gives an unset change.
    result.setValue2(isSet(computed) && isSet(systemHeight) ? computed - systemHeight : HUGE_VAL);
    setRecordHeader(result, pcJob, APPL_ID, subApplId());
    // Sized at once because records keeps pointers into this vector; growing it later could leave
    // them dangling.
    std::vector<FSHgtResidualC> residuals(m_numOfSelectedTargets);
    std::vector<FSRecordC*> records{&result};
    for (std::uint16_t i = 0; i < m_numOfSelectedTargets; ++i) {
        FSHgtResidualC& residual = residuals[i];
        residual.setPtId(m_targMeas[i < NUM_TARGETS ? i : 0].getPoint().getPointId());
        residual.setValue1(m_procResult.getResidual(i).height);
        residual.setValue2(HUGE_VAL);
        setRecordHeader(residual, pcJob, APPL_ID, subApplId());
        records.push_back(&residual);
    }
    if (i_pStation != nullptr) {
        records.push_back(i_pStation);
    }
    if (!storeRecordsWhole(records)) {
        return false;
    }
    // Reached only after a successful store, so a failed one is not counted as a use.
    countApplicationUse(APPL_ID);
    return true;
}

// Only fills the record; storing is left to the caller. Height and id come from the arguments, the
// remaining station values from the system values, so these must still describe the same station.
void HgtDataC::fillStationRecord(FSStationC& o_record, double i_height, const WStringC& i_id) const
{
    setRecordHeader(o_record, SysTextS(SYS_CURRENT_JOB).m_sz, APPL_ID, 0);
    o_record.setPtId(NarrowTextS(i_id).m_sz);
    o_record.setCode(SysTextS(SYS_STATION_CODE).m_sz);
    o_record.setEast(readDoubleValue(SYS_STATION_EAST, READ_MODE_STORED));
    o_record.setNorth(readDoubleValue(SYS_STATION_NORTH, READ_MODE_STORED));
    o_record.setHeight(i_height);
    o_record.setInstrumentHeight(readDoubleValue(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED));
}
