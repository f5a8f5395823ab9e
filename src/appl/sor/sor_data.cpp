/*
 * Fills the target list of an orientation run from instrument readings and stored records, and
 * reduces the two faces of a target to one reading. addPoint enters or finds a target and selects
 * it, putMeasurement files a reading under the selected target, and markCurrentPointMeasured then
 * fixes its slot so that the next new target gets another one. The corrections have to be read
 * before putMeasurement, which copies them beside the reading. Averages do not follow by
 * themselves: averageFaces forms them from whatever the two faces hold at that moment.
 */
#include "appl/sor/sor_data.h"

#include <cstring>

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "appl/stnset/stnface.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// The field is cleared before the copy, so the terminator and the unused tail are zero bytes, and
// a shorter text leaves nothing of a longer one behind. For the same reason the source must not be
// the field itself.
void copyText(char (&o_field)[sor::TEXT_SIZE], const char* i_pText)
{
    if (i_pText == nullptr) {
        return;
    }
    std::memset(o_field, 0, sizeof o_field);
    std::memcpy(o_field, i_pText, strnlen(i_pText, sor::TEXT_SIZE - 1));
}

void readText(std::uint16_t i_id, char (&o_field)[sor::TEXT_SIZE])
{
    // Zeroed and 8 bytes longer than the field; copyText cuts what was read to 17 characters.
    char text[sor::TEXT_SIZE + 8] = {};
    const RcT rc = olmetGetSysString(i_id, text);
    QUARLO_ASSERT(RC_OK == rc);
    copyText(o_field, text);
}

// The field keeps what the read delivered; only codes that deliver nothing
// at all are faults.
double readValue(std::uint16_t i_id)
{
    double display = 0.0;
    // Preset to unset, so that a read that writes no value yields HUGE_VAL rather than a plausible
    // 0.
    double value = HUGE_VAL;
    const RcT rc = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    QUARLO_ASSERT(rc != RC_ABORT && rc != RC_NOT_IMPL && rc != TMC_ANGLE_ERROR);
    return value;
}

// True when the status equals i_value, so a caller can ask for 0 as well as for 1.
bool readFlag(std::uint16_t i_id, std::int16_t i_value)
{
    std::int16_t value = 0;
    const RcT rc = olmetGetSysShort(i_id, &value);
    QUARLO_ASSERT(RC_OK == rc);
    return value == i_value;
}

} // namespace

// --- points and readings -------------------------------------------------------

void SorPointC::setPtId(const char* i_pText)
{
    copyText(m_ptId, i_pText);
}

void SorPointC::setCode(const char* i_pText)
{
    copyText(m_code, i_pText);
}

void SorStationC::readFromSystem()
{
    readText(SYS_STATION_ID, m_ptId);
    readText(SYS_STATION_CODE, m_code);
    m_east = readValue(SYS_STATION_EAST);
    m_north = readValue(SYS_STATION_NORTH);
    m_height = readValue(SYS_STATION_HEIGHT);
    m_instrHeight = readValue(SYS_INSTRUMENT_HEIGHT);
}

void CorrFlagsC::readFromSystem()
{
    // The one flag that is set by status 0; the four read after it are set by status 1.
    m_flags[0] = readFlag(STA_HZ_DIRECTION, 0) ? 1 : 0;
    m_flags[1] = readFlag(STA_CORR_179, 1) ? 1 : 0;
    m_flags[2] = readFlag(STA_CORR_176, 1) ? 1 : 0;
    m_flags[3] = readFlag(STA_COMPENSATOR_DUAL, 1) ? 1 : 0;
    m_flags[4] = readFlag(STA_COMPENSATOR, 1) ? 1 : 0;
    // Repeats the flag just read instead of asking the instrument again, so the two agree after
    // each read.
    m_flags[5] = m_flags[4];
}

// The angles are read first with retries; if this sight has a distance, they are replaced by the
// angles read in the same mode as that distance. A missing distance does not make the result
// false, but a failed second Hz read does, because it overwrites the first one.
bool SorMeasValuesC::readFromSystem()
{
    // Stricter than readValue: a code other than RC_OK gives HUGE_VAL here even if a value was
    // delivered.
    const auto retried = [](std::uint16_t i_id) {
        double display = 0.0;
        double value = HUGE_VAL;
        return getDoubleValueRetry(static_cast<std::int16_t>(i_id), READ_MODE_STORED, &display, &value) == RC_OK
                   ? value
                   : HUGE_VAL;
    };
    const auto once = [](std::uint16_t i_id) {
        double display = 0.0;
        double value = HUGE_VAL;
        return olmetGetSysDouble(i_id, READ_MODE_PLAIN, &display, &value) == RC_OK ? value : HUGE_VAL;
    };
    // A distance the instrument still holds from a sight in another
    // direction (DIST on another target, then angles only on this one)
    // belongs to that sight: this one is taken with its angles alone.
    const bool bOwnDistance = !isDistanceOfAnotherSight();
    m_hz = retried(SYS_HZ);
    m_v = retried(SYS_V);
    m_secondV = once(SYS_V);
    m_slopeDist = bOwnDistance ? once(SYS_SLOPE_DIST) : HUGE_VAL;
    if (isSet(m_slopeDist)) {
        // The telescope may have turned since the distance: the angles come
        // with it.
        m_hz = once(SYS_HZ);
        // m_secondV was read in the plain mode above, the mode of the distance, so no further read
        // is needed.
        m_v = m_secondV;
    }
    m_horDist = bOwnDistance ? once(SYS_HORIZ_DIST) : HUGE_VAL;
    m_heightDiff = bOwnDistance ? once(SYS_HEIGHT_DIFF) : HUGE_VAL;
    m_reflHeight = once(SYS_REFLECTOR_HEIGHT);
    return isSet(m_hz) && isSet(m_v) && isSet(m_reflHeight);
}

// The record id stays too. A caller has to set the valid bytes afterwards, as putMeasurement does,
// or they still describe the previous reading.
void SensorDataC::setFromMeasurement(const SorMeasValuesC& i_meas, const CorrFlagsC& i_flags)
{
    m_hz = i_meas.getHz();
    m_v = i_meas.getV();
    m_slopeDist = i_meas.getSlopeDist();
    m_horDist = i_meas.getHorDist();
    m_heightDiff = i_meas.getHeightDiff();
    m_reflHeight = i_meas.getReflHeight();
    m_corrFlags = i_flags;
}

// With one valid face the whole reading is copied, including its correction flags, record id and
// distance byte. With two, only the values and the valid bytes are formed, and the flags and
// record id of this reading stay as they were.
bool SensorDataC::average(const SensorDataC& i_faceI, const SensorDataC& i_faceII)
{
    const bool bFaceI = i_faceI.isAnglesValid();
    const bool bFaceII = i_faceII.isAnglesValid();
    if (!bFaceI && !bFaceII) {
        m_bAnglesValid = 0;
        m_bDistValid = 0;
        m_reflHeight = m_hz = m_v = m_slopeDist = m_horDist = m_heightDiff = HUGE_VAL;
        return false;
    }
    if (!bFaceII) {
        *this = i_faceI;
        return true;
    }
    if (!bFaceI) {
        *this = i_faceII;
        // Turns Hz by half a circle; the further 4 pi keep the fmod argument positive for
        // moderately negative angles. Hz 1.5 pi becomes 6.5 pi and then 0.5 pi, and a V of 1.4 pi
        // becomes 0.6 pi below.
        m_hz = std::fmod(m_hz + sor::FIVE_PI, sor::TWO_PI);
        m_v = sor::TWO_PI - m_v;
        return true;
    }
    static const std::uint8_t NOT_REDUCED = 0;
    m_reflHeight = (i_faceI.m_reflHeight + i_faceII.m_reflHeight) / 2.0;
    // Half the face-II disagreement, the short way round the circle, so
    // that readings on either side of north never average to the opposite
    // direction.
    m_hz = meanFaceHz(&i_faceI.m_hz, &i_faceII.m_hz, &NOT_REDUCED);
    m_v = (sor::TWO_PI + i_faceI.m_v - i_faceII.m_v) / 2.0;
    // A distance measured in one face only is taken over unhalved, which is why one valid distance
    // byte is enough below.
    m_slopeDist = meanOrSingle(i_faceI.m_slopeDist, i_faceII.m_slopeDist);
    m_horDist = meanOrSingle(i_faceI.m_horDist, i_faceII.m_horDist);
    m_heightDiff = meanOrSingle(i_faceI.m_heightDiff, i_faceII.m_heightDiff);
    m_bAnglesValid = 1;
    m_bDistValid = (i_faceI.isDistValid() || i_faceII.isDistValid()) ? 1 : 0;
    return true;
}

void SensorDataC::compareFaces(SensorDataC& io_faceI, SensorDataC& io_faceII)
{
    if (io_faceI.isAnglesValid() && io_faceII.isAnglesValid()) {
        m_reflHeight = std::fabs(io_faceI.m_reflHeight - io_faceII.m_reflHeight);
        m_hz = hzFaceDifference(io_faceI.m_hz, io_faceII.m_hz);
        // The two V readings of one target add up to 2 pi, so the excess is the difference: 0.5 pi
        // and 1.51 pi give 0.01 pi.
        m_v = std::fabs(io_faceI.m_v + io_faceII.m_v - sor::TWO_PI);
    } else {
        m_reflHeight = m_hz = m_v = 0.0;
    }
    if (io_faceI.isDistValid() && io_faceII.isDistValid()) {
        // One unset value takes the distance byte from both faces, not just from the face that
        // lacks it. The arguments are changed by this, so a caller that still needs the bytes has
        // to keep them beforehand.
        const auto difference = [&io_faceI, &io_faceII](double SensorDataC::*i_field) {
            const double a = io_faceI.*i_field;
            const double b = io_faceII.*i_field;
            if (!isSet(a) || !isSet(b)) {
                io_faceI.m_bDistValid = 0;
                io_faceII.m_bDistValid = 0;
                return 0.0;
            }
            return std::fabs(a - b);
        };
        m_slopeDist = difference(&SensorDataC::m_slopeDist);
        m_horDist = difference(&SensorDataC::m_horDist);
        m_heightDiff = difference(&SensorDataC::m_heightDiff);
    } else {
        m_slopeDist = m_horDist = m_heightDiff = 0.0;
    }
    // Formed last, after the differences may have cleared the distance bytes. One valid face
    // suffices here, so a difference of 0 with a set byte can also mean that there was no second
    // face to compare.
    m_bAnglesValid = (io_faceI.isAnglesValid() || io_faceII.isAnglesValid()) ? 1 : 0;
    m_bDistValid = (io_faceI.isDistValid() || io_faceII.isDistValid()) ? 1 : 0;
}

void MeasSetC::averageFaces()
{
    m_sensorData[AVERAGED].average(m_sensorData[FIRST_FACE], m_sensorData[SECOND_FACE]);
}

// With both values unset the first test returns i_b, so the result is unset as well.
double meanOrSingle(double i_a, double i_b)
{
    if (!isSet(i_a)) {
        return i_b;
    }
    if (!isSet(i_b)) {
        return i_a;
    }
    return (i_a + i_b) / 2.0;
}

double hzFaceDifference(double i_hz1, double i_hz2)
{
    // The remainder by pi removes the half circle between the faces; 2 pi is added before the
    // absolute value is taken. Hz 0.1 pi and 1.09 pi give 1.01 pi, so 0.01 pi.
    double r = std::fmod(std::fabs(i_hz1 - i_hz2 + sor::TWO_PI), sor::PI);
    // A disagreement of the other sign ends up just below pi: 0.1 pi and 1.11 pi give 0.99 pi,
    // which is brought back to 0.01 pi.
    if (r > sor::PI / 4.0) {
        r = std::fabs(r - sor::PI);
    }
    return r;
}

void loadPointFromRecord(const FSAddressC& i_address, SorPointC& o_point)
{
    // Emptied first, so that an invalid address, another record type or a failed restore leaves no
    // values of an earlier point.
    o_point = SorPointC();
    if (!i_address.isValid()) {
        return;
    }
    switch (FSItemC::getItemType(i_address)) {
    case FSItemC::FS_FIXED_POINT: {
        FSFixedPointC point;
        if (point.restore(i_address)) {
            o_point.setPtId(point.getPtId());
            o_point.setCode(point.getCode());
            o_point.setEast(point.getEast());
            o_point.setNorth(point.getNorth());
            o_point.setHeight(point.getHeight());
        }
        return;
    }
    // No code is taken from a measurement, so the point's code stays empty.
    case FSItemC::FS_MEASUREMENT: {
        FSMeasurementC measurement;
        if (measurement.restore(i_address)) {
            o_point.setPtId(measurement.getPtId());
            o_point.setEast(measurement.getEast());
            o_point.setNorth(measurement.getNorth());
            o_point.setHeight(measurement.getHeight());
        }
        return;
    }
    case FSItemC::FS_STATION: {
        FSStationC station;
        if (station.restore(i_address)) {
            o_point.setPtId(station.getPtId());
            o_point.setCode(station.getCode());
            o_point.setEast(station.getEast());
            o_point.setNorth(station.getNorth());
            o_point.setHeight(station.getHeight());
        }
        return;
    }
    default:
        return;
    }
}

// --- the set-orientation data ---------------------------------------------------

void SorDataC::readSystemValues()
{
    readText(SYS_CURRENT_JOB, m_jobName);
    m_reflHeight = readValue(SYS_REFLECTOR_HEIGHT);
    m_station.readFromSystem();
    readCorrections();
}

// Affects later readings only: targets already measured keep the corrections that putMeasurement
// copied for them.
void SorDataC::readCorrections()
{
    m_ppm524 = readValue(SYS_SCALE_PPM);
    m_ppm523 = readValue(SYS_EDM_PPM);
    m_refraction = readValue(SYS_REFRACTION);
}

int SorDataC::addPoint(const SorPointC& i_point)
{
    // An id already in the list is only selected; the coordinates and code passed in are not taken
    // over.
    const int index = findPoint(WStringC(i_point.getPtId()));
    if (index > 0) {
        return selectPoint(index);
    }
    if (m_nPntsMeas >= MAX_POINTS) {
        return -1;
    }
    // The new target goes behind the measured ones and so replaces one that was entered but never
    // measured. With 2 measured and a third only entered, the next new target takes slot 3 again
    // and the total stays 3.
    m_nPntsMeasTotal = m_nPntsMeas + 1;
    SorPointC& slot = m_targData[m_nPntsMeasTotal - 1].m_targPnt;
    slot.setPtId(i_point.getPtId());
    slot.setCode(i_point.getCode());
    slot.setEast(i_point.getEast());
    slot.setNorth(i_point.getNorth());
    slot.setHeight(i_point.getHeight());
    return selectPoint(m_nPntsMeasTotal);
}

int SorDataC::findPoint(const WStringC& i_ptId) const
{
    for (int i = 0; i < m_nPntsMeasTotal; ++i) {
        if (WStringC(m_targData[i].m_targPnt.getPtId()) == i_ptId) {
            return i + 1;
        }
    }
    return -1;
}

// An index outside the list leaves the selection unchanged. Selecting the current target again
// still clears its stored mark.
int SorDataC::selectPoint(int i_n)
{
    if (i_n < 1 || i_n > m_nPntsMeasTotal) {
        return -1;
    }
    m_nCurrPnt = i_n;
    m_bTargRecStored = 0;
    return i_n;
}

// Null until a target has been selected, so callers have to test the result.
SorTargDataC* SorDataC::getCurrTargData()
{
    return isCurrentInList() ? &m_targData[m_nCurrPnt - 1] : nullptr;
}

SorPointC* SorDataC::getCurrTargPnt()
{
    SorTargDataC* const pSlot = getCurrTargData();
    return pSlot != nullptr ? &pSlot->m_targPnt : nullptr;
}

void SorDataC::markCurrentPointMeasured()
{
    // Only the last target can raise the count; measuring an earlier one again leaves it alone.
    // With 3 entered and 2 measured, marking target 3 makes the count 3, and addPoint then moves
    // on to slot 4.
    if (m_nCurrPnt == m_nPntsMeasTotal) {
        m_nPntsMeas = m_nPntsMeasTotal;
    }
}

// Without a selected target the reading is dropped silently. A second reading in the same face
// replaces the first, while the other face and the average stay untouched.
void SorDataC::putMeasurement(bool i_bAnglesValid, const SorMeasValuesC& i_meas, const CorrFlagsC& i_flags)
{
    const int face = isFirstFace(i_meas.getV()) ? MeasSetC::FIRST_FACE : MeasSetC::SECOND_FACE;
    SorTargDataC* const pSlot = getCurrTargData();
    if (pSlot == nullptr) {
        return;
    }
    SensorDataC& reading = pSlot->m_measSet.m_sensorData[face];
    reading.setFromMeasurement(i_meas, i_flags);
    reading.setAnglesValid(i_bAnglesValid);
    reading.setDistValid(isSet(i_meas.getSlopeDist()));
    // Held once per target, not per face, so the later of two face readings decides.
    pSlot->m_measSet.m_ppm524 = m_ppm524;
    pSlot->m_measSet.m_ppm523 = m_ppm523;
    pSlot->m_measSet.m_refraction = m_refraction;
}

// Changes the two valid bytes only; the values remain. The averaged reading cannot be addressed
// here.
void SorDataC::setFaceValid(int i_face, bool i_bValid)
{
    if (!QUARLO_ASSERT(i_face == MeasSetC::FIRST_FACE || i_face == MeasSetC::SECOND_FACE)) {
        return;
    }
    SorTargDataC* const pSlot = getCurrTargData();
    if (pSlot != nullptr) {
        pSlot->m_measSet.m_sensorData[i_face].setAnglesValid(i_bValid);
        pSlot->m_measSet.m_sensorData[i_face].setDistValid(i_bValid);
    }
}

template <class PredicateT>
int SorDataC::countPoints(PredicateT i_counts) const
{
    int n = 0;
    for (int i = 0; i < m_nPntsMeasTotal; ++i) {
        const SorTargDataC& slot = m_targData[i];
        // A target without an id, east or north is not counted, however well it was measured; a
        // missing height does not matter.
        if (slot.m_targPnt.getPtId()[0] != '\0' && isSet(slot.m_targPnt.getEast()) &&
            isSet(slot.m_targPnt.getNorth()) && i_counts(slot.m_measSet)) {
            ++n;
        }
    }
    return n;
}

// One measured face is enough, since average passes a single face on as valid.
int SorDataC::getNumPntsAveraged() const
{
    return countPoints([](const MeasSetC& i_set) { return i_set.m_sensorData[MeasSetC::AVERAGED].isAnglesValid(); });
}

int SorDataC::getNumPntsFirstFace() const
{
    return countPoints(
        [](const MeasSetC& i_set) { return i_set.m_sensorData[MeasSetC::FIRST_FACE].isAnglesValid(); });
}

bool SorDataC::holdsRecordedSight() const
{
    for (int i = 0; i < m_nPntsMeasTotal && i < MAX_POINTS; ++i) {
        // DIST's reading is none of the run's until REC takes it.
        const bool bDist = m_beforeDistance.m_bPending && m_beforeDistance.m_nSlot == i;
        // If target 2 had no reading before DIST, the kept set is empty and the target does not
        // count, although its slot already holds DIST's angles.
        const MeasSetC& set = bDist ? m_beforeDistance.m_measSet : m_targData[i].m_measSet;
        if (set.m_sensorData[MeasSetC::FIRST_FACE].isAnglesValid() ||
            set.m_sensorData[MeasSetC::SECOND_FACE].isAnglesValid()) {
            return true;
        }
    }
    return false;
}

// Without a current target the slot stays -1, and restoreReadings then leaves the target readings
// alone.
SorDataC::ReadingsS SorDataC::keepReadings() const
{
    ReadingsS kept;
    if (isCurrentInList()) {
        kept.m_nSlot = m_nCurrPnt - 1;
        kept.m_measSet = m_targData[kept.m_nSlot].m_measSet;
    }
    kept.m_nPntsMeas = m_nPntsMeas;
    kept.m_oriRunning = m_oriRunning;
    kept.m_oriMean = m_oriMean;
    kept.m_oriSigma = m_oriSigma;
    kept.m_bsAzimuth = m_bsAzimuth;
    kept.m_beforeDistance = m_beforeDistance;
    return kept;
}

// Writes to the slot that was kept, even if another target has been selected since. The selection,
// the number of targets entered and the residuals are not part of what is restored.
void SorDataC::restoreReadings(const ReadingsS& i_kept)
{
    if (i_kept.m_nSlot >= 0 && i_kept.m_nSlot < MAX_POINTS) {
        m_targData[i_kept.m_nSlot].m_measSet = i_kept.m_measSet;
    }
    m_nPntsMeas = i_kept.m_nPntsMeas;
    m_oriRunning = i_kept.m_oriRunning;
    m_oriMean = i_kept.m_oriMean;
    m_oriSigma = i_kept.m_oriSigma;
    m_bsAzimuth = i_kept.m_bsAzimuth;
    m_beforeDistance = i_kept.m_beforeDistance;
}

bool SorDataC::isRecordToInterface()
{
    return readStatusValue(STA_RECORD_DESTINATION) != 0;
}
