// Set orientation: the orientation from the measured backsight targets, the
// instrument set to it, and the run recorded in the current job.
#include <cmath>
#include <cstring>
#include <vector>

#include "appl/com/com_circle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_ppm.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/sor/sor_data.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Both constants go to olmetDoMeasure just before the circle is given a new value, in
// setManualOrientation and in setOrientation.
constexpr std::int16_t MEAS_PROGRAM_CLEAR_DISTANCE = 3;
constexpr std::int16_t MEAS_MODE_ONCE = 1;

// A failed read gives HUGE_VAL, the value that stands for "not set" in this code, so callers test
// the result with isSet instead of a return code. The display value is read along and dropped.
double readRetried(std::uint16_t i_id)
{
    double display = 0.0;
    double value = HUGE_VAL;
    return getDoubleValueRetry(static_cast<std::int16_t>(i_id), READ_MODE_STORED, &display, &value) == RC_OK
               ? value
               : HUGE_VAL;
}

// The orientation that turns the reading into the azimuth, in [0, 2pi).
double orientationOf(double i_azimuth, double i_hz)
{
    // std::fmod keeps the sign of its first argument, so whole turns are added to make it
    // positive. Azimuth 0.5 and reading 6.0 give -5.5, with three turns 13.350, and reduced 0.783.
    return std::fmod(i_azimuth - i_hz + sor::SIX_PI, sor::TWO_PI);
}

bool hasAngles(const SensorDataC& i_reading)
{
    // The flag and both values are asked for, since an unset angle is HUGE_VAL and would spoil the
    // orientation computed from it.
    return i_reading.isAnglesValid() && isSet(i_reading.getHz()) && isSet(i_reading.getV());
}

bool writeText(std::uint16_t i_id, const char* i_pText)
{
    return olmetSetSysString(i_id, i_pText) == RC_OK;
}

// The orientation of each of the first n targets from its averaged faces,
// each within half a circle of the backsight's, with the azimuth and the
// horizontal distance to it; false at the first target without angles.
bool targetOrientations(const SorStationC& i_station, SorTargDataC* io_pSlots, int i_n, double* o_pAzimuth,
                        double* o_pDistance, double* o_pOrientation)
{
    for (int k = 0; k < i_n; ++k) {
        SorTargDataC& slot = io_pSlots[k];
        const double dE = slot.m_targPnt.getEast() - i_station.getEast();
        const double dN = slot.m_targPnt.getNorth() - i_station.getNorth();
        o_pAzimuth[k] = computeAzimuth(dE, dN);
        o_pDistance[k] = std::sqrt(dE * dE + dN * dN);
        // The average is formed anew on each call, so the slots change even when a caller only
        // wants a direction. On a false return the output arrays are filled only in part and must
        // not be used.
        slot.m_measSet.averageFaces();
        const SensorDataC& averaged = slot.m_measSet.m_sensorData[MeasSetC::AVERAGED];
        if (!hasAngles(averaged)) {
            return false;
        }
        const double o = orientationOf(o_pAzimuth[k], averaged.getHz());
        // The first orientation sets the turn for the others, which may therefore become negative.
        // With 0.1 first and 6.2 second, the second becomes -0.083 and the mean is about 0.008,
        // not 3.15 on the far side of the circle.
        o_pOrientation[k] = k == 0 ? o : wrapAngleNear(o, o_pOrientation[0]);
    }
    return true;
}

// A plain arithmetic mean, right only for values already brought to the same turn as
// targetOrientations does. i_n must be at least 1. The added turns bring a negative mean back into
// range: -0.2 becomes 6.083.
double meanOf(const double* i_pValues, int i_n)
{
    double sum = 0.0;
    for (int k = 0; k < i_n; ++k) {
        sum += i_pValues[k];
    }
    return std::fmod(sor::SIX_PI + sum / i_n, sor::TWO_PI);
}

// The reading turned by the mean orientation of the targets measured so far,
// as the circle will read it once oriented: every target keeps its own
// direction, and one backsight gets its azimuth. Without an orientation the
// backsight azimuth stands in.
double orientedDirection(SorDataC& io_data, const SensorDataC& i_reading)
{
    // The count is held to the size of the local arrays that targetOrientations fills.
    const int n = io_data.m_nPntsMeas < SorDataC::MAX_POINTS ? io_data.m_nPntsMeas : SorDataC::MAX_POINTS;
    double azimuth[SorDataC::MAX_POINTS] = {};
    double distance[SorDataC::MAX_POINTS] = {};
    double orientation[SorDataC::MAX_POINTS] = {};
    // The count is tested first, because the mean below divides by it. One measured target without
    // angles is enough to fall back to the backsight azimuth.
    if (n < 1 || !hasAngles(i_reading) ||
        !targetOrientations(io_data.m_station, io_data.m_targData, n, azimuth, distance, orientation)) {
        return io_data.m_bsAzimuth;
    }
    return std::fmod(i_reading.getHz() + meanOf(orientation, n) + sor::FOUR_PI, sor::TWO_PI);
}

// The reading as the circle that the run sets reads it: an orientation that
// refers to face II turns the circle by a further half circle
// (computeHzSetting), and the run's records then share the frame of every
// sight taken after it.
double setCircleDirection(SorDataC& io_data, const SensorDataC& i_reading)
{
    const double hz = orientedDirection(io_data, i_reading);
    // An unset direction is passed on as it is, since std::fmod of an infinite value is not a
    // number. For face II a direction of 4.0 becomes 7.142 and, reduced, 0.858.
    return io_data.m_bFirstFace != 0 || !isSet(hz) ? hz : std::fmod(hz + sor::PI, sor::TWO_PI);
}

} // namespace

// --- free functions -------------------------------------------------------------

double computeAzimuth(double i_dE, double i_dN)
{
    double alpha = 0.0;
    // North is zero and angles grow towards east. atan covers only half the circle and cannot take
    // dN = 0, so due east and due west are set directly and the signs choose the quadrant below.
    if (i_dN == 0.0) {
        alpha = i_dE > 0.0 ? sor::PI / 2.0 : 3.0 * sor::PI / 2.0;
    } else {
        alpha = std::atan(i_dE / i_dN);
    }
    // The order matters: dN < 0 covers both southern quadrants, so the later branches see only dN
    // >= 0. For dE = 1, dN = -1 the -0.785 from atan becomes 2.356; for dE = -1, dN = 1 it becomes
    // 5.498. Two equal positions end in the dE = 0 branch and give 0.
    if (i_dN < 0.0) {
        alpha += sor::PI;
    } else if (i_dE == 0.0) {
        alpha = 0.0;
    } else if (i_dE < 0.0) {
        alpha += sor::TWO_PI;
    }
    // Due west comes here as 3.5 pi, having been given a full turn more in the dE < 0 branch, and
    // is reduced to 1.5 pi.
    return std::fmod(alpha, sor::TWO_PI);
}

double wrapAngleNear(double i_angle, double i_reference)
{
    // At most one turn is added or taken off, so the reference has to lie in or near the range of
    // one turn itself. The result may leave [0, 2pi): 0.1 near 6.2 becomes 6.383.
    double r = std::fmod(i_angle, sor::TWO_PI);
    if (std::fabs(r - i_reference) > sor::PI) {
        r = r > i_reference ? r - sor::TWO_PI : r + sor::TWO_PI;
    }
    return r;
}

bool isFirstFace(double i_v)
{
    QUARLO_ASSERT(!(i_v < 0.0));
    return i_v <= sor::PI;
}

void setOriFace(std::uint8_t i_bFirstFace)
{
    const RcT rc = olmetSetSysShort(STA_FACE_OF_ORIENTATION, i_bFirstFace == 1 ? 0 : 1);
    QUARLO_ASSERT(RC_OK == rc);
}

bool setBacksightData(const WStringC& i_ptId, const WStringC& i_code, double i_east, double i_north,
                      double i_height)
{
    // The writes stand inside the assertions, so QUARLO_ASSERT has to evaluate its argument in
    // every build. A failed write shows there and not in the return value.
    QUARLO_ASSERT(writeText(SYS_ORIENTATION_ID, NarrowTextS(i_ptId).m_sz));
    QUARLO_ASSERT(writeText(SYS_ORIENTATION_CODE, NarrowTextS(i_code).m_sz));
    setSystemCoordinates(i_east, i_north, i_height);
    return true;
}

bool setManualOrientation(const WStringC& i_ptId, double i_value, std::uint8_t i_bFirstFace)
{
    QUARLO_ASSERT(writeText(SYS_ORIENTATION_ID, NarrowTextS(i_ptId).m_sz));
    // This comes before the new values are written, the same order that setOrientation keeps.
    const RcT rcMeasure = olmetDoMeasure(MEAS_PROGRAM_CLEAR_DISTANCE, MEAS_MODE_ONCE);
    QUARLO_ASSERT(RC_OK == rcMeasure);
    QUARLO_ASSERT(olmetSetSysDouble(SYS_ORIENTATION, i_value, 0) == RC_OK);
    // Circle and orientation get the same value, so the direction the telescope has now reads as
    // the given one. No mean orientation is involved, unlike in setOrientation.
    QUARLO_ASSERT(olmetSetSysDouble(SYS_HZ, i_value, 0) == RC_OK);
    setOriFace(i_bFirstFace);
    return true;
}

bool storeTargetRecord(const WStringC& i_ptId, const WStringC& i_code, double i_east, double i_north,
                       double i_height, const char* i_pJobName, char i_applId)
{
    // Job and caller id come from the arguments, so a target can be recorded without a SorDataC;
    // storeTargetPoint does the same for a slot of the run.
    FSOriTargetC record;
    record.setPtId(NarrowTextS(i_ptId).m_sz);
    record.setCode(NarrowTextS(i_code).m_sz);
    record.setEast(i_east);
    record.setNorth(i_north);
    record.setHeight(i_height);
    setRecordHeader(record, i_pJobName, i_applId, sor::APPL_ID_ORIENTATION);
    return record.store();
}

bool storeOrientationRecord(const WStringC& i_ptId, double i_hzOrientation, std::uint32_t i_count,
                            std::uint8_t i_face, std::uint8_t i_flag, double i_value3, double i_value4,
                            const char* i_pJobName, char i_applId)
{
    FSOrientationResultC record;
    record.setPtId(NarrowTextS(i_ptId).m_sz);
    record.setHzOrientation(i_hzOrientation);
    record.setValue2(i_count);
    record.setFace(i_face != 0);
    record.setFlag(i_flag == 1 ? 1 : 0);
    // In the same record type, storeResults puts the mean orientation into value 3 and its sigma
    // into value 4.
    record.setValue3(i_value3);
    record.setValue4(i_value4);
    setRecordHeader(record, i_pJobName, i_applId, sor::APPL_ID_ORIENTATION);
    return record.store();
}

// --- computation ------------------------------------------------------------------

double SorDataC::getAzimuthToPoint(int i_index) const
{
    // Indices count from 1 and a negative one means the current point: with m_nCurrPnt = 2, -1
    // reads m_targData[1]. Index 0 or one beyond the total gives HUGE_VAL.
    const int index = i_index < 0 ? m_nCurrPnt : i_index;
    if (index < 1 || index > m_nPntsMeasTotal) {
        return HUGE_VAL;
    }
    const SorPointC& point = m_targData[index - 1].m_targPnt;
    return computeAzimuth(point.getEast() - m_station.getEast(), point.getNorth() - m_station.getNorth());
}

bool SorDataC::getPolarToPoint(const SorPointC& i_point, double* o_pAzimuth, double* o_pHorDist,
                               double* o_pHeightDiff) const
{
    // The three outputs are written in every case, with HUGE_VAL for what cannot be computed. The
    // return value speaks for the position only, so the height difference can be unset although
    // the result is true. It is taken between the two points, without instrument or reflector
    // height.
    const bool bPosition = isSet(i_point.getEast()) && isSet(i_point.getNorth()) && isSet(m_station.getEast()) &&
                           isSet(m_station.getNorth());
    const double dE = bPosition ? i_point.getEast() - m_station.getEast() : HUGE_VAL;
    const double dN = bPosition ? i_point.getNorth() - m_station.getNorth() : HUGE_VAL;
    *o_pAzimuth = bPosition ? computeAzimuth(dE, dN) : HUGE_VAL;
    *o_pHorDist = bPosition ? std::sqrt(dE * dE + dN * dN) : HUGE_VAL;
    *o_pHeightDiff = isSet(i_point.getHeight()) && isSet(m_station.getHeight())
                         ? i_point.getHeight() - m_station.getHeight()
                         : HUGE_VAL;
    return bPosition;
}

bool SorDataC::updateRunningOrientation()
{
    // An unset value must not enter the formula below: for the first target it is multiplied by 0,
    // and infinity times 0 is not a number.
    const double previous = isSet(m_oriRunning) ? m_oriRunning : 0.0;
    const double azimuth = getAzimuthToPoint(-1);
    SorTargDataC* const pSlot = getCurrTargData();
    if (m_nPntsMeasTotal <= 0 || !isSet(azimuth) || pSlot == nullptr) {
        return false;
    }
    pSlot->m_measSet.averageFaces();
    const SensorDataC& averaged = pSlot->m_measSet.m_sensorData[MeasSetC::AVERAGED];
    if (!hasAngles(averaged)) {
        return false;
    }
    double orientation = orientationOf(azimuth, averaged.getHz());
    if (m_nPntsMeasTotal > 1) {
        // Brought to the turn of the running mean, so that two orientations on either side of
        // north do not average to the opposite direction.
        orientation = wrapAngleNear(orientation, previous);
    }
    // The old mean counts for all targets but the newest: 1.00 from two targets and 1.06 from the
    // third give (2.00 + 1.06) / 3 = 1.02. A second call for the same target would therefore count
    // it again in the mean.
    m_oriRunning = (previous * (m_nPntsMeasTotal - 1) + orientation) / m_nPntsMeasTotal;
    return true;
}

// Has to be called before the new reading goes into the slot, since it copies what
// withdrawDistanceReading puts back. There is room for one copy, and a later call replaces it.
void SorDataC::keepBeforeDistance()
{
    if (!isCurrentInList()) {
        return;
    }
    m_beforeDistance.m_bPending = true;
    m_beforeDistance.m_nSlot = m_nCurrPnt - 1;
    m_beforeDistance.m_nPntsMeas = m_nPntsMeas;
    m_beforeDistance.m_oriRunning = m_oriRunning;
    m_beforeDistance.m_measSet = m_targData[m_nCurrPnt - 1].m_measSet;
}

bool SorDataC::withdrawDistanceReading()
{
    if (!m_beforeDistance.m_bPending) {
        return false;
    }
    // The copy serves once; a second call without a new keepBeforeDistance returns false.
    m_beforeDistance.m_bPending = false;
    // The readings go back to the slot they were copied from, even when another point has become
    // the current one since.
    m_targData[m_beforeDistance.m_nSlot].m_measSet = m_beforeDistance.m_measSet;
    m_nPntsMeas = m_beforeDistance.m_nPntsMeas;
    m_oriRunning = m_beforeDistance.m_oriRunning;
    // Mean, sigma and residuals are not part of the copy and are computed again from the restored
    // readings. With no measured point left they become unset or stay as they were, and the
    // withdrawal still returns true.
    computeOrientation();
    return true;
}

bool SorDataC::computeOrientation()
{
    const int n = m_nPntsMeas;
    // Without a measured target there is no orientation, but the azimuth to the first target is
    // still worked out, since orientedDirection falls back to it.
    if (n < 1) {
        m_oriMean = HUGE_VAL;
        m_oriSigma = HUGE_VAL;
        const SorPointC& first = m_targData[0].m_targPnt;
        m_bsAzimuth =
            computeAzimuth(first.getEast() - m_station.getEast(), first.getNorth() - m_station.getNorth());
        return false;
    }
    double azimuth[MAX_POINTS] = {};
    double distance[MAX_POINTS] = {};
    double orientation[MAX_POINTS] = {};
    // A target without angles stops the computation here, and the earlier mean, sigma and
    // residuals stay in place.
    if (!targetOrientations(m_station, m_targData, n, azimuth, distance, orientation)) {
        return false;
    }
    m_bsAzimuth = azimuth[0];
    const double mean = meanOf(orientation, n);

    const double stationHeight = m_station.getHeight();
    const double instrumentHeight = m_station.getInstrHeight();
    double sumOfSquares = 0.0;
    for (int k = 0; k < n; ++k) {
        SorTargDataC& slot = m_targData[k];
        const MeasSetC& set = slot.m_measSet;
        const SensorDataC& reading = set.m_sensorData[MeasSetC::AVERAGED];
        SorResidualC residual;
        // The mean is reduced to [0, 2pi) while an orientation may be negative, so the plain
        // difference can be a full turn off. Orientations 0.05 and -0.09 have the mean 6.263; the
        // first residual, -6.213, becomes 0.07.
        residual.m_dHz = wrapAngleNear(orientation[k] - mean, 0.0);
        // A target sighted without a distance keeps these three unset and has a direction residual
        // only.
        residual.m_dDist = residual.m_dHeight = residual.m_dLateral = HUGE_VAL;
        const double slope = reading.getSlopeDist();
        if (reading.isDistValid() && isSet(slope)) {
            // The ppm factor goes into the horizontal distance only; the height difference below
            // is taken from the slope as measured.
            const double correctedSlope = slope * ppmFactorOf(set.m_ppm523, set.m_ppm524);
            // V counts from the zenith, so 1.5 is an elevation of about 0.071.
            const double elevation = sor::PI / 2.0 - reading.getV();
            // Adds the effect of earth curvature, lessened by refraction, as a small angle. For a
            // level sight of 1000 m, a coefficient of 0.13 and a radius near 6370 km it is about
            // 0.000068, which raises dH by some 0.068 m.
            const double refracted =
                elevation + std::cos(elevation) * (1.0 - set.m_refraction) * slope / (2.0 * sor::EARTH_RADIUS);
            const double dH = std::sin(refracted) * slope;
            const double hd = std::fabs(std::cos(refracted)) * correctedSlope;
            // Reduces the distance for the height difference: an uphill sight becomes shorter, a
            // downhill one longer. With dH = 100 m and the same radius, 1000 m lose about 8 mm.
            const double horizontal = (1.0 - dH / (std::fabs(dH) + 2.0 * sor::EARTH_RADIUS)) * hd;
            const double targetHeight = slot.m_targPnt.getHeight();
            if (isSet(targetHeight) && isSet(stationHeight) && isSet(instrumentHeight) &&
                isSet(reading.getReflHeight())) {
                // Known height minus measured height. Target 105.0, station 100.0, dH 4.9,
                // instrument 1.6 and reflector 1.5 give 0.0. If one of the four stored heights is
                // missing, the residual stays unset.
                residual.m_dHeight = targetHeight - stationHeight - dH - instrumentHeight + reading.getReflHeight();
            }
            // The distance from the coordinates minus the measured one, so a positive value means
            // that the measurement came out short.
            residual.m_dDist = distance[k] - horizontal;
            // The direction residual as an arc at the target: 0.0001 over 200 m is 0.02 m.
            residual.m_dLateral = residual.m_dHz * distance[k];
        }
        slot.m_residual = residual;
        sumOfSquares += residual.m_dHz * residual.m_dHz;
    }
    m_oriMean = mean;
    // The divisor is n - 1 because the residuals refer to their own mean. Residuals of 0.01 and
    // -0.01 give 0.0141; a single target has no spread and gets 0.0 instead of a division by zero.
    m_oriSigma = n > 1 ? std::sqrt(sumOfSquares / (n - 1)) : 0.0;
    return true;
}

double SorDataC::computeHzSetting() const
{
    olmetMeasStub();
    const double hz = readRetried(SYS_HZ);
    const double v = readRetried(SYS_V);
    if (!isSet(m_oriMean) || !isSet(hz) || !isSet(v)) {
        return HUGE_VAL;
    }
    return std::fmod(hz + m_oriMean + (m_bFirstFace == 1 ? sor::FOUR_PI : sor::THREE_PI), sor::TWO_PI);
}

bool SorDataC::setOrientation()
{
    const SorPointC& backsight = m_targData[0].m_targPnt;
    bool bOk = writeText(SYS_ORIENTATION_ID, backsight.getPtId());
    // From here on the call stands to the left of bOk, so each step is still carried out after an
    // earlier one has failed; only the result remembers the failure.
    bOk = writeText(SYS_ORIENTATION_CODE, backsight.getCode()) && bOk;
    bOk = setSystemCoordinates(backsight.getEast(), backsight.getNorth(), backsight.getHeight()) == RC_OK && bOk;
    // Has to be worked out before the circle is changed below, since it builds on the reading of
    // the circle still in force. If it fails, circle and orientation stay untouched, but the
    // backsight's id, code and coordinates have already been sent.
    const double hz = computeHzSetting();
    if (!isSet(hz)) {
        return false;
    }
    bOk = olmetDoMeasure(MEAS_PROGRAM_CLEAR_DISTANCE, MEAS_MODE_ONCE) == RC_OK && bOk;
    bOk = olmetSetSysDouble(SYS_HZ, hz, 0) == RC_OK && bOk;
    // The orientation value is the azimuth to the backsight, not the mean orientation; the mean
    // takes effect through the circle value set just before.
    bOk = olmetSetSysDouble(SYS_ORIENTATION, m_bsAzimuth, 0) == RC_OK && bOk;
    setOriFace(m_bFirstFace);
    return bOk;
}

// --- recording ---------------------------------------------------------------------

bool SorDataC::storeRecord(FSRecordC& io_record, FSAddressC* o_pRecId) const
{
    return storeWithHeader(io_record, m_jobName, m_applId, sor::APPL_ID_ORIENTATION, o_pRecId);
}

bool SorDataC::fillTargetPoint(int i_slot, FSOriTargetC& o_record) const
{
    // Slots count from 0, unlike the index of getAzimuthToPoint. Only the array bounds are checked
    // here; whether the slot holds a point is up to the caller.
    if (i_slot < 0 || i_slot >= MAX_POINTS) {
        return false;
    }
    const SorPointC& point = m_targData[i_slot].m_targPnt;
    o_record.setPtId(point.getPtId());
    o_record.setCode(point.getCode());
    o_record.setEast(point.getEast());
    o_record.setNorth(point.getNorth());
    o_record.setHeight(point.getHeight());
    return true;
}

bool SorDataC::storeTargetPoint(int i_slot, FSAddressC* o_pRecId)
{
    FSOriTargetC record;
    // A slot out of range ends here, before anything is stored.
    return fillTargetPoint(i_slot, record) && storeRecord(record, o_pRecId);
}

bool SorDataC::fillMeasurement(int i_slot, int i_reading, FSMeasurementC& o_record)
{
    if (i_slot < 0 || i_slot >= MAX_POINTS || i_reading < 0 || i_reading >= MeasSetC::NUM_READINGS) {
        return false;
    }
    const SensorDataC& reading = m_targData[i_slot].m_measSet.m_sensorData[i_reading];
    const CorrFlagsC& flags = reading.getCorrFlags();
    o_record.setPtId(m_targData[i_slot].m_targPnt.getPtId());
    o_record.setReflectorHeight(reading.getReflHeight());
    o_record.setV(reading.getV());
    o_record.setSlopeDist(reading.getSlopeDist());
    // The direction is the oriented one, which fillCurrentMeasurement hands on. Callers that store
    // the record replace it: storeMeasurement and recordCurrentMeasurement with the raw reading,
    // storeResults with the direction on the circle the run sets. Finding it averages the faces
    // again, which is why this method is not const.
    o_record.setHz(orientedDirection(*this, reading));
    o_record.setMeasKind(0);
    o_record.setIsDistanceAvailable(reading.isDistValid());
    o_record.setCorrFlag171(flags.getFlag171() != 0);
    o_record.setCorrFlag179(flags.getFlag179() != 0);
    o_record.setCorrFlag176(flags.getFlag176() != 0);
    o_record.setCorrFlag178(flags.getFlag178() != 0);
    o_record.setCorrFlag173(flags.getFlag173b() != 0);
    return true;
}

bool SorDataC::storeMeasurement(int i_slot, int i_reading, FSAddressC* o_pRecId)
{
    FSMeasurementC record;
    if (!fillMeasurement(i_slot, i_reading, record)) {
        return false;
    }
    // The reading as the circle in force read it (see recordCurrentMeasurement).
    record.setHz(m_targData[i_slot].m_measSet.m_sensorData[i_reading].getHz());
    return storeFilledMeasurement(record, o_pRecId);
}

bool SorDataC::storeFilledMeasurement(FSMeasurementC& io_record, FSAddressC* o_pRecId)
{
    // With another record destination nothing goes into the job, yet the result is true. The
    // address is cleared, so a caller can tell by it that there is no record.
    if (!QUARLO_ASSERT(readStatusValue(STA_RECORD_DESTINATION) == 0)) {
        if (o_pRecId != nullptr) {
            *o_pRecId = FSAddressC();
        }
        return true;
    }
    return storeRecord(io_record, o_pRecId);
}

int SorDataC::currentFace()
{
    std::int16_t faceStatus = 0;
    const RcT rc = olmetGetSysShort(STA_FACE, &faceStatus);
    QUARLO_ASSERT(RC_NOT_IMPL != rc);
    // The result serves directly as the index into m_sensorData; the status starts as 0, which is
    // the first face.
    return faceStatus != 0 ? MeasSetC::SECOND_FACE : MeasSetC::FIRST_FACE;
}

bool SorDataC::fillCurrentMeasurement(FSMeasurementC& o_record)
{
    return isCurrentInList() && fillMeasurement(m_nCurrPnt - 1, currentFace(), o_record);
}

void SorDataC::addCurrentPoint(RecordSightS& io_sight)
{
    // The sight must already carry its slope distance, Hz and V; otherwise it is left as it was.
    if (!isCurrentInList() || !isSet(io_sight.m_dSlope) || !isSet(io_sight.m_dHz) || !isSet(io_sight.m_dV)) {
        return;
    }
    const SensorDataC& reading = m_targData[m_nCurrPnt - 1].m_measSet.m_sensorData[currentFace()];
    // The instrument reduced the distance to HD before the ppm and to
    // dH = H - H0; the record's direction is an azimuth, in face II half a
    // circle round.
    const double horizontal = reading.getHorDist() * ppmFactorOf(m_ppm523, m_ppm524);
    // V = 4.7 and Hz = 4.142 give an azimuth of about 1.0. A negative result needs no reduction,
    // since only its sine and cosine are used.
    const double azimuth = io_sight.m_dV > sor::PI ? io_sight.m_dHz - sor::PI : io_sight.m_dHz;
    if (!isSet(horizontal) || !isSet(m_station.getEast()) || !isSet(m_station.getNorth())) {
        return;
    }
    // Set only once the plan position can be computed; the height may still be unset.
    io_sight.m_bOwnPoint = true;
    io_sight.m_dEast = m_station.getEast() + horizontal * std::sin(azimuth);
    io_sight.m_dNorth = m_station.getNorth() + horizontal * std::cos(azimuth);
    io_sight.m_dHeight = isSet(m_station.getHeight()) && isSet(reading.getHeightDiff())
                             ? m_station.getHeight() + reading.getHeightDiff()
                             : HUGE_VAL;
}

bool SorDataC::recordCurrentMeasurement()
{
    if (!QUARLO_ASSERT(isCurrentInList())) {
        return false;
    }
    if (!QUARLO_ASSERT(readStatusValue(STA_RECORD_DESTINATION) == 0)) {
        return true;
    }
    const int face = currentFace();
    const int slot = m_nCurrPnt - 1;
    FSOriTargetC target;
    FSMeasurementC measurement;
    if (!fillTargetPoint(slot, target) || !fillMeasurement(slot, face, measurement)) {
        return false;
    }
    // Until SET the run has set no circle: the job holds what the circle in
    // force read, in the sight's own face, so that a run left before SET
    // leaves a row on that circle. SET records the run again on the circle
    // it sets; the interface line is sent on that one at once.
    SensorDataC& reading = m_targData[slot].m_measSet.m_sensorData[face];
    measurement.setHz(reading.getHz());
    setRecordHeader(target, m_jobName, m_applId, sor::APPL_ID_ORIENTATION);
    setRecordHeader(measurement, m_jobName, m_applId, sor::APPL_ID_ORIENTATION);
    std::vector<FSRecordC*> records;
    // The target's record is written once; a second face or a repeated sight adds only its
    // measurement.
    if (m_bTargRecStored == 0) {
        records.push_back(&target);
    }
    records.push_back(&measurement);
    // On failure neither the flag nor the reading's address has changed, so a new attempt stores
    // the same set of records again.
    if (!storeRecordsWhole(records)) {
        return false;
    }
    m_bTargRecStored = 1;
    // The earlier reading of this face goes once the new one is stored.
    FSMeasurementC previous;
    if (reading.getRecId().isValid() && previous.restore(reading.getRecId())) {
        previous.logDelete();
    }
    // Comes after the deletion, because the reading's address is what leads to the earlier record;
    // set sooner, it would lead to the new one.
    reading.setRecId(measurement.getRecId());
    return true;
}

// Takes the record out of the job, while the angles and distance in the slot stay. The result
// tells whether a record was found.
bool SorDataC::deleteMeasurement(int i_face)
{
    const bool bFace = i_face == MeasSetC::FIRST_FACE || i_face == MeasSetC::SECOND_FACE;
    QUARLO_ASSERT(isCurrentInList());
    QUARLO_ASSERT(bFace);
    if (!isCurrentInList() || !bFace) {
        return false;
    }
    SensorDataC& reading = m_targData[m_nCurrPnt - 1].m_measSet.m_sensorData[i_face];
    FSMeasurementC record;
    const bool bRestored = reading.getRecId().isValid() && record.restore(reading.getRecId());
    // Only a restored record knows where it lies: an address that does not
    // lead to a record is dropped without touching the job.
    if (bRestored) {
        record.logDelete();
    }
    // Cleared in both cases, so a second call finds no address and does not delete again.
    reading.setRecId(FSAddressC());
    return bRestored;
}

bool SorDataC::deleteFaceMeasurements()
{
    // Two separate calls, so the second face is dealt with even when the first had no record. The
    // result is true only if both had one; a target measured in one face gives false although its
    // record is deleted.
    const bool bFirst = deleteMeasurement(MeasSetC::FIRST_FACE);
    const bool bSecond = deleteMeasurement(MeasSetC::SECOND_FACE);
    return bFirst && bSecond;
}

bool SorDataC::findStationRecord(const WStringC& i_jobName, const WStringC& i_stationId, FSAddressC* o_pRecId)
{
    const NarrowTextS job(i_jobName);
    const NarrowTextS stationId(i_stationId);
    FSJobItemIteratorC iter;
    iter.addTypeFilter(FSItemC::FS_STATION);
    iter.init(job.m_sz, true);
    // The total, taken once, limits the walk. Of several stations with the same id, the one met
    // first when stepping with prev() is taken; a record that cannot be restored is passed over.
    const int total = iter.total();
    for (int i = 0; i < total; ++i) {
        FSStationC station;
        const FSAddressC address = iter.current();
        if (station.restore(address) && std::strcmp(station.getPtId(), stationId.m_sz) == 0) {
            if (o_pRecId != nullptr) {
                *o_pRecId = address;
            }
            return true;
        }
        iter.prev();
    }
    return false;
}

// Each reading was recorded as the circle in force read it; the run's result
// is the mean orientation of all of them, and the job's readings are to
// agree with it, on the circle the run sets (half a circle on for an
// orientation in face II). Every reading is stored anew right before the
// result, also one the circle in force already read so: the job takes the
// readings between the targets' records and the result as the run's own.
// The earlier records go once the whole run is stored.
bool SorDataC::storeResults(bool* o_pRefused)
{
    if (o_pRefused != nullptr) {
        *o_pRefused = false;
    }
    const int n = m_nPntsMeas < MAX_POINTS ? m_nPntsMeas : MAX_POINTS;
    // This return and the next leave *o_pRefused false, so the caller can tell a run with nothing
    // to store from one whose records were not accepted.
    if (n < 1 || m_jobName[0] == '\0') {
        return false;
    }
    FSAddressC stationRecId;
    FSStationC station;
    // The station only has to be found and readable in the job; nothing from its record goes into
    // the result.
    if (!findStationRecord(WStringC(m_jobName), WStringC(m_station.getPtId()), &stationRecId) ||
        !station.restore(stationRecId)) {
        return false;
    }

    // Keeps a reading together with its old and its new record. The list passed for storing holds
    // pointers into this array, so the entries must stay in place until the storing is done.
    struct AgainS {
        SensorDataC* m_pReading;
        FSMeasurementC m_previous;
        FSMeasurementC m_record;
    };
    AgainS again[2 * MAX_POINTS];
    int nAgain = 0;
    for (int slot = 0; slot < n; ++slot) {
        for (const int face : {MeasSetC::FIRST_FACE, MeasSetC::SECOND_FACE}) {
            SensorDataC& reading = m_targData[slot].m_measSet.m_sensorData[face];
            const double hz = setCircleDirection(*this, reading);
            AgainS& entry = again[nAgain];
            // A reading without a stored record, such as a face not measured, is left out. As
            // nAgain does not advance, the next reading uses the same entry.
            if (!reading.getRecId().isValid() || !entry.m_previous.restore(reading.getRecId()) ||
                !fillMeasurement(slot, face, entry.m_record)) {
                continue;
            }
            entry.m_pReading = &reading;
            entry.m_record.setHz(hz);
            setRecordHeader(entry.m_record, m_jobName, m_applId, sor::APPL_ID_ORIENTATION);
            ++nAgain;
        }
    }
    FSOrientationResultC result;
    result.setValue2(static_cast<std::uint32_t>(n));
    result.setPtId(m_targData[0].m_targPnt.getPtId());
    // The main value is the azimuth to the first target, with the mean orientation in value 3.
    // Both, like the residuals below, come from the last computeOrientation, which must therefore
    // follow the last change of the readings.
    result.setHzOrientation(m_bsAzimuth);
    result.setFace(m_bFirstFace != 0);
    result.setValue3(m_oriMean);
    result.setValue4(m_oriSigma);
    result.setFlag(0);
    setRecordHeader(result, m_jobName, m_applId, sor::APPL_ID_ORIENTATION);
    FSOriResidualC residuals[MAX_POINTS];
    for (int k = 0; k < n; ++k) {
        residuals[k].setPtId(m_targData[k].m_targPnt.getPtId());
        residuals[k].setValue1(m_targData[k].m_residual.m_dHz);
        residuals[k].setValue2(m_targData[k].m_residual.m_dDist);
        residuals[k].setValue3(m_targData[k].m_residual.m_dHeight);
        setRecordHeader(residuals[k], m_jobName, m_applId, sor::APPL_ID_ORIENTATION);
    }

    // The order is readings, result, residuals. Three targets in two faces make 6 + 1 + 3 = 10
    // records.
    std::vector<FSRecordC*> records;
    for (int i = 0; i < nAgain; ++i) {
        records.push_back(&again[i].m_record);
    }
    records.push_back(&result);
    for (int k = 0; k < n; ++k) {
        records.push_back(&residuals[k]);
    }
    // A failure here leaves the earlier records and their addresses as they were, because they are
    // touched only after this point.
    if (!storeRecordsWhole(records)) {
        if (o_pRefused != nullptr) {
            *o_pRefused = true;
        }
        return false;
    }
    for (int i = 0; i < nAgain; ++i) {
        again[i].m_previous.logDelete();
        // Leads the reading to its new record, so that a later deleteMeasurement finds that one
        // and not the deleted one.
        again[i].m_pReading->setRecId(again[i].m_record.getRecId());
    }
    return true;
}
