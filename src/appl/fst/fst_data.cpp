/*
 * Prepares and computes one free-station run on data held by the object itself. The station and
 * job are read from the instrument, the target entries are reached through a set attached to the
 * member array, and three processors work on that set. Position and height report into one shared
 * result, which the orientation step then reads, so the position has to be computed before the
 * orientation. The target check reports into a result of its own and leaves the station alone.
 */
#include "appl/fst/fst_data.h"

#include "appl/com/com_sysval.h"
#include "appl/stnset/olmetstn.h"
#include "appl/stnset/stnface.h"
#include "plat/debug.h"

namespace {

// Mode of the target check and of the position run.
constexpr int PROC_MODE_DEFAULT = 1;
// Height run: a height required, and a target height of exactly 0.0 is no
// height at all.
constexpr int PROC_MODE_HEIGHT = FstHeightProcC::MODE_REQUIRED | FstHeightProcC::MODE_ZERO_IS_NO_HEIGHT;
// Above every usable target height: where the search for the lowest starts.
constexpr double HEIGHT_SEARCH_START = 5.0;
constexpr double LOWEST_KERNEL_HEIGHT = 1.0;

} // namespace

FstDataC::FstDataC()
{
    // Done in the body because m_targMeas is declared after the set and is constructed only by
    // now.
    m_targMeasSet.attach(m_targMeas, NUM_TARGETS);
    QUARLO_ASSERT(true == isValid ());
}

bool FstDataC::isValid() const
{
    const bool bRet = m_targMeasSet.isValid();
    QUARLO_ASSERT(bRet);
    return bRet && m_positionProc.isValid() && m_heightProc.isValid() && m_procResult.isValid() &&
           m_oriTarget.isValid() && m_targetCheckProc.isValid() && m_targetCheckResult.isValid();
}

// initStation writes its station id and instrument height into m_procResult, which is replaced
// here, so it has to run after a reset, not before.
void FstDataC::reset()
{
    m_currTargetIdx = 0;
    m_numOfSelectedTargets = 0;
    m_bModified = false;
    m_procResult = FreeStationProcResultC();
    m_oriTarget = FstOriTargetC();
    m_targMeasSet = TargMeasSetC();
    // The new set does not know the array, so it is attached again as in the constructor.
    m_targMeasSet.attach(m_targMeas, NUM_TARGETS);
    // Replacing the set does not empty the entries, which belong to this object; without the loop
    // the last run's measurements would remain.
    for (TargMeasC& entry : m_targMeas) {
        entry.clear();
    }
}

bool FstDataC::initStation()
{
    const OlmetStationC station;
    m_procResult.setStationId(WStringC(station.getPointId()));
    m_procResult.setInstrumentHeight(station.getInstrumentHeight());
    return true;
}

bool FstDataC::initJob()
{
    const OlmetJobC job;
    m_job.assign(job);
    // assign leaves the number to where a job is stored; without it the
    // copy of a usable job would never be complete.
    m_job.setJobNumber(job.getJobNumber());
    m_jobName = WStringC(m_job.getJobName());
    // When this is false, m_job and m_jobName have already been overwritten with the incomplete
    // job.
    return m_job.isComplete();
}

bool FstDataC::checkTargetCount() const
{
    const std::uint16_t numTargets = m_targMeasSet.getNumTargets();
    // With 3 targets selected, a set count of 3 to 5 passes, while 2 or 6 fails.
    const bool bSuccess = numTargets <= NUM_TARGETS && numTargets >= m_numOfSelectedTargets;
    QUARLO_ASSERT(bSuccess);
    return bSuccess;
}

bool FstDataC::checkTarget()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bSuccess = m_currTargetIdx < NUM_TARGETS;
    QUARLO_ASSERT(bSuccess);
    m_targetCheckProc.setResult(&m_targetCheckResult);
    const bool bPassed =
        m_targetCheckProc.process(&m_targMeasSet, m_currTargetIdx, m_currTargetIdx, 0.0, PROC_MODE_DEFAULT);
    return bSuccess && bPassed;
}

bool FstDataC::computePosition()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bSuccess = checkTargetCount();
    m_positionProc.setResult(&m_procResult);
    const bool bComputed = m_positionProc.process(&m_targMeasSet, 0, m_numOfSelectedTargets, 0.0, PROC_MODE_DEFAULT);
    return bSuccess && bComputed;
}

bool FstDataC::computeHeight()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bSuccess = checkTargetCount();
    m_heightProc.setResult(&m_procResult);
    double lowest = HEIGHT_SEARCH_START;
    for (std::uint16_t i = 0; i < m_numOfSelectedTargets; ++i) {
        const double height = m_targMeasSet.getTarget(i).getPoint().getHeight();
        if (isSet(height) && height < lowest) {
            lowest = height;
        }
    }
    // A lowest height of -3.0 gives an offset of 4.0, and exactly 0.0 gives 1.0. A positive lowest
    // gives 0.0, as does a run where no height is set, since the search then keeps its start
    // value.
    const double offset = lowest <= 0.0 ? LOWEST_KERNEL_HEIGHT - lowest : 0.0;
    const bool bComputed = m_heightProc.process(&m_targMeasSet, 0, m_numOfSelectedTargets, offset, PROC_MODE_HEIGHT);
    return bSuccess && bComputed;
}

bool FstDataC::computeOrientation()
{
    QUARLO_ASSERT(true == isValid ());
    const bool bSuccess = checkTargetCount();
    std::uint16_t targNum = 0;
    double longest = 0.0;
    bool bFaceI = false;
    for (std::uint16_t i = 0; i < m_numOfSelectedTargets; ++i) {
        const TargMeasC& target = m_targMeasSet.getTarget(i);
        TargObsC obs;
        target.reduce(obs, false);
        const double distance = obs.getSlopeDistance();
        // The strict comparison keeps the first of equal distances: 40, 75 and 75 select index 1.
        // Unset distances are passed over.
        if (isSet(distance) && distance > longest) {
            longest = distance;
            targNum = i;
        }
        bFaceI = bFaceI || target.isFaceIMeasured();
    }
    QUARLO_ASSERT(targNum < m_targMeasSet.getNumTargets ());
    const AppCoordPointC& point = m_targMeasSet.getTarget(targNum).getPoint();
    m_oriTarget.m_index = targNum;
    m_oriTarget.m_pointId = WStringC(point.getPointId());
    m_oriTarget.m_description = WStringC(point.getDescription());
    // Differences of unset coordinates stay unset rather than becoming NaN.
    const bool bCoordinates = isSet(point.getEast()) && isSet(point.getNorth()) && isSet(m_procResult.getEast()) &&
                              isSet(m_procResult.getNorth());
    const double dEast = bCoordinates ? point.getEast() - m_procResult.getEast() : HUGE_VAL;
    const double dNorth = bCoordinates ? point.getNorth() - m_procResult.getNorth() : HUGE_VAL;
    // The differences run from station to target, so this is the bearing seen from the computed
    // station.
    m_oriTarget.m_bearing = bearingOf(&dEast, &dNorth);
    m_oriTarget.m_bFaceI = bFaceI;
    return bSuccess;
}
