/*
 * Computes the line between two points and writes it as a record. Callers set the mode, put in
 * both points, then call getResults, which calculates and hands out the values, and after that
 * storeResult, which writes what the last calculation left. HUGE_VAL marks an unset value
 * throughout, and the finite checks carry it from missing coordinates to missing results.
 * prepareNextPoint readies the same object for the next line, depending on the mode.
 */
#include "appl/mln/mln_glob.h"

#include <cstdio>

#include "appl/com/com_angle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_ppm.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/mln/mln_dmbx.h"
#include "lib_fld/fs_codin.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Plane differences within this give no azimuth; all three differences
// below it make the points one.
constexpr double SAME_POINT = 0.003;

constexpr std::int16_t ADG_BUSY = 21;

// Point ids in records hold at most 16 characters and the terminator.
constexpr unsigned RECORD_ID_SIZE = 17;

// An id as the record takes it.
void recordId(const WStringC& i_id, char (&o_text)[RECORD_ID_SIZE])
{
    // The full id is read first and then cut to what the record holds: from an id of 20 characters
    // the first 16 remain. An id that cannot be read becomes empty.
    char buffer[WStringC::MAXLEN + 1] = {};
    if (!i_id.getString(buffer, sizeof buffer)) {
        buffer[0] = '\0';
    }
    std::snprintf(o_text, sizeof o_text, "%s", buffer);
}

} // namespace

MlnDataC::MlnDataC()
{
    reset();
}

bool MlnDataC::isValid() const
{
    return m_ptId1.isValid() && m_ptId2.isValid() && m_ptSrchResult.m_pointId.isValid();
}

// The point search members are left alone: neither m_ptSrchResult nor m_bPtSearchPending changes
// here. A mode has to be set again before setPoint, which asserts it.
void MlnDataC::reset()
{
    m_mlnMode = MLN_MODE_INVALID;
    m_ptId1 = WStringC();
    m_ptId2 = WStringC();
    m_dEast1 = m_dNorth1 = m_dHeight1 = HUGE_VAL;
    m_dEast2 = m_dNorth2 = m_dHeight2 = HUGE_VAL;
    clearResults();
}

void MlnDataC::clearResults()
{
    m_dAzimuth = HUGE_VAL;
    m_dHorizDist = HUGE_VAL;
    m_dScaledHorizDist = HUGE_VAL;
    m_dSlopeDist = HUGE_VAL;
    m_dHeightDiff = HUGE_VAL;
}

// The values are stored even when the point is incomplete and the result is false, so a caller
// that goes on regardless works with the incomplete point.
bool MlnDataC::setPoint(int i_nWhich, WStringC i_ptId, double i_dEast, double i_dNorth, double i_dHeight)
{
    QUARLO_ASSERT(m_mlnMode != MLN_MODE_INVALID);
    switch (i_nWhich) {
    case 1:
        m_ptId1 = i_ptId;
        m_dEast1 = i_dEast;
        m_dNorth1 = i_dNorth;
        m_dHeight1 = i_dHeight;
        break;
    case 2:
        m_ptId2 = i_ptId;
        m_dEast2 = i_dEast;
        m_dNorth2 = i_dNorth;
        m_dHeight2 = i_dHeight;
        break;
    default:
        return false;
    }
    return !i_ptId.isEmpty() && std::isfinite(i_dEast) && std::isfinite(i_dNorth);
}

bool MlnDataC::calculate()
{
    const double dE = m_dEast2 - m_dEast1;
    const double dN = m_dNorth2 - m_dNorth1;
    // Catches each way a position can be missing: one unset coordinate makes the difference
    // infinite, two make it NaN.
    if (!std::isfinite(dE) || !std::isfinite(dN)) {
        return false;
    }
    // A point without height gives no height difference, and so no slope
    // distance, rather than an infinite one.
    const double dH = m_dHeight2 - m_dHeight1;
    const bool bHeights = std::isfinite(dH);

    // The azimuth counts clockwise from north, hence atan2 with east first. It gives -pi to pi;
    // adding a full turn and taking the remainder brings that into one positive turn. With dE = -1
    // and dN = 0, -pi/2 becomes 3 pi/2. Points closer than the limit on both axes have no usable
    // direction and get 0.
    m_dAzimuth = (std::fabs(dE) > SAME_POINT || std::fabs(dN) > SAME_POINT)
                     ? std::fmod(std::atan2(dE, dN) + TWO_PI, TWO_PI)
                     : 0.0;
    m_dHeightDiff = bHeights ? dH : HUGE_VAL;
    // The points are on the grid (measured points carry the ppm, fixed
    // points are grid): their distance is the scaled one, and the distance
    // the instrument would measure is that without the ppm in force.
    const double dFactor = ppmFactorInForce();
    m_dScaledHorizDist = std::sqrt(dN * dN + dE * dE);
    // With a scaled distance of 100.010 and a factor of 1.0001 this gives 100.000. An unset, zero
    // or negative factor leaves both distances equal instead of dividing by it.
    m_dHorizDist = isSet(dFactor) && dFactor > 0.0 ? m_dScaledHorizDist / dFactor : m_dScaledHorizDist;
    // Built on the unscaled distance: 40 across and 30 up give 50.
    m_dSlopeDist = bHeights ? std::sqrt(m_dHorizDist * m_dHorizDist + dH * dH) : HUGE_VAL;
    // Needs both heights: without them the small plane distances stay as computed. Points above
    // one another keep their height difference and slope distance, with azimuth 0.
    if (std::fabs(dE) < SAME_POINT && std::fabs(dN) < SAME_POINT && bHeights && std::fabs(dH) < SAME_POINT) {
        m_dAzimuth = 0.0;
        m_dHeightDiff = 0.0;
        m_dHorizDist = 0.0;
        m_dScaledHorizDist = 0.0;
        m_dSlopeDist = 0.0;
    }
    // Missing heights do not count as failure; only the height difference and slope distance are
    // then unset.
    return std::isfinite(m_dAzimuth) && std::isfinite(m_dHorizDist) && std::isfinite(m_dScaledHorizDist);
}

bool MlnDataC::getResults(WStringC& o_ptId1, WStringC& o_ptId2, double& o_dAzimuth, double& o_dHorizDist,
                          double& o_dScaledHorizDist, double& o_dSlopeDist, double& o_dHeightDiff)
{
    bool bCalculated = false;
    {
        // The block limits the life of the busy indicator to the calculation.
        BusyStateAdgC busy(ADG_BUSY);
        busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
        bCalculated = calculate();
    }
    o_ptId1 = m_ptId1;
    o_ptId2 = m_ptId2;
    o_dAzimuth = m_dAzimuth;
    o_dHorizDist = m_dHorizDist;
    o_dScaledHorizDist = m_dScaledHorizDist;
    o_dSlopeDist = m_dSlopeDist;
    o_dHeightDiff = m_dHeightDiff;
    return bCalculated;
}

namespace {

// The line between the two ids with the results, in the current job.
void fillResultRecord(FSMissingLineResultC& o_record, const WStringC& i_ptId1, const WStringC& i_ptId2)
{
    o_record.setDateTime(getCurrentDateTime());
    o_record.setApplicationId(ApplIdMissingLine);
    o_record.setSubApplicationId(0);
    char jobName[SysTextS::SIZE] = {};
    const RcT rc = olmetGetSysString(SYS_CURRENT_JOB, jobName);
    QUARLO_ASSERT(RC_OK == rc);
    o_record.setJobName(jobName);
    char id[RECORD_ID_SIZE] = {};
    recordId(i_ptId1, id);
    o_record.setPtId1(id);
    recordId(i_ptId2, id);
    o_record.setPtId2(id);
}

} // namespace

// Does not calculate: the results must be up to date from getResults or calculate. Either way it
// returns only after a modal message box has run.
bool MlnDataC::storeResult()
{
    FSMissingLineResultC record;
    fillResultRecord(record, m_ptId1, m_ptId2);
    // The order of the values is fixed by position: slope distance, unscaled horizontal distance,
    // height difference, azimuth. The scaled distance is not recorded.
    record.setValue1(m_dSlopeDist);
    record.setValue2(m_dHorizDist);
    record.setValue3(m_dHeightDiff);
    record.setValue4(m_dAzimuth);
    if (!record.store()) {
        ErrMsg6040C box;
        box.runModal();
        return false;
    }
    MlnMsg4770C box;
    box.runModal();
    return true;
}

RecordingPlanC MlnDataC::resultPlan(const WStringC& i_ptId2) const
{
    FSMissingLineResultC record;
    // Takes i_ptId2 instead of m_ptId2, so the plan can be made before setPoint has stored point
    // 2.
    fillResultRecord(record, m_ptId1, i_ptId2);
    RecordingPlanC plan;
    plan.setInJob();
    plan.addRecord(record);
    return plan;
}

void MlnDataC::prepareNextPoint()
{
    switch (m_mlnMode) {
    case MLN_MODE_POLYGONAL:
        // After a line from A to B the next one starts at B. The copy must come before point 2
        // loses its coordinates below. Until setPoint stores a new point 2, both ids are B.
        m_ptId1 = m_ptId2;
        m_dEast1 = m_dEast2;
        m_dNorth1 = m_dNorth2;
        m_dHeight1 = m_dHeight2;
        break;
    case MLN_MODE_RADIAL:
        break;
    default:
        // Without a valid mode the points and results stay as they are.
        QUARLO_ASSERT(false);
        return;
    }
    m_dEast2 = m_dNorth2 = m_dHeight2 = HUGE_VAL;
    clearResults();
}
