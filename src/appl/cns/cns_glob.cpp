/*
 * Derives the set-up for a construction line and converts between the line and the job. Captured
 * measurements land in the shared m_Meas values and are copied into the start or end point;
 * computeStation then feeds both points to the adjustment kernel, moves station and line into a
 * system with its origin at the start point, and writes that to the instrument and the job. The
 * line geometry goes through the RLi functions, which keep one current line, so results must be
 * fetched before another line is defined. Unset numbers are HUGE_VAL throughout, and
 * returnToJobSetUp undoes the turned circle from the applied correction.
 */
#include "appl/cns/cns_glob.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "appl/cns/cns_sysstore.h"
#include "appl/com/com_angle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_ppm.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_zeroset.h"
#include "appl/com/rli_math.h"
#include "appl/com/rli_point.h"
#include "appl/com/sto_values.h"
#include "appl/stnset/stnadj.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_hgt.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace K = StationAdjustKernel;
using sto::allSet;

namespace {

// Arrays of this size hold 17 characters and the terminator; the buffers that system strings are
// read into are one longer.
constexpr std::size_t TEXT_SIZE = 18;
constexpr double A_PRIORI_SIGMA = 0.025;
// Measured line targets closer than this are one point.
constexpr double MIN_TARGET_DISTANCE = 0.01;

// The kernel has its own marker for a missing number, K::UNSET, while this program uses HUGE_VAL.
// Values pass through here on the way in and through fromKernel on the way out; a HUGE_VAL that
// slipped through would be computed with as a real coordinate.
double toKernel(double i_value)
{
    return isSet(i_value) ? i_value : K::UNSET;
}

double fromKernel(double i_value)
{
    return i_value == K::UNSET ? HUGE_VAL : i_value;
}

// A refused write is caught by the assertion alone: nothing is returned, so callers go on as if
// the value were set.
void writeValue(std::uint16_t i_id, double i_value)
{
    const RcT rc = olmetSetSysDouble(i_id, i_value, 0);
    QUARLO_ASSERT(RC_OK==rc);
}

// The Hz reading set on the circle. Construction sets its circle for face I
// and records its orientation so: a circle an earlier set-up set for face II
// must not turn the face-I sights taken on this one.
void setCircle(double i_hz)
{
    writeValue(SYS_HZ, i_hz);
    const RcT rc = olmetSetSysShort(STA_FACE_OF_ORIENTATION, 0);
    QUARLO_ASSERT(RC_OK==rc);
}

void writeText(std::uint16_t i_id, const char* i_pText)
{
    const RcT rc = olmetSetSysString(i_id, i_pText);
    QUARLO_ASSERT(RC_OK==rc);
}

// The id as 8-bit text, cut to at most i_size - 1 characters.
void narrow(const WStringC& i_id, char* o_pText, std::size_t i_size)
{
    // The cut is made on a copy, so the caller's id keeps its full length.
    std::memset(o_pText, 0, i_size);
    WStringC id = i_id;
    if (id.length() >= static_cast<int>(i_size)) {
        id.subString(0, static_cast<std::uint16_t>(i_size - 1));
    }
    // A failed conversion leaves an empty text, not a partly filled one.
    if (!id.getString(o_pText, static_cast<unsigned>(i_size))) {
        std::memset(o_pText, 0, i_size);
    }
}

// A line point sighted in face II enters the line as the direction face I
// reads on the same circle: the kernel puts both points on one circle, and
// the face-II reading of a target is its face-I reading half a circle on.
// Its distance and height difference are the same in either face.
double faceOneDirection(double i_hz)
{
    // If the face flag cannot be read, the direction is passed on unchanged, as for face I. In
    // face II a reading of 3.5 becomes 3.5 + 3.1416 = 6.6416, which fmod brings back to 0.3584.
    std::int16_t faceII = 0;
    if (!isSet(i_hz) || olmetGetSysShort(STA_FACE_II, &faceII) != RC_OK || faceII != 1) {
        return i_hz;
    }
    return std::fmod(i_hz + PI, TWO_PI);
}

RLiPointC pointOf(double i_east, double i_north, double i_height)
{
    RLiPointC point;
    point.setEast(i_east);
    point.setNorth(i_north);
    point.setHeight(i_height);
    return point;
}

// The fixed part of one kernel call over the two line points.
struct LineKernelT {
    // Index 0 is the start point and index 1 the end point. In residuals the first index picks one
    // of the two result arrays handed to the kernel and the second the point.
    K::StationRawMeas raw[2];
    K::StationObs obs[2];
    K::StationTarget targets[2];
    K::StationResidual residuals[2][2];
};

} // namespace

CnsGlobalC::CnsGlobalC()
{
    init();
}

// Blanks the values first and then fills in what the instrument has stored. The application state,
// the kept job set-up and the applied Hz correction are not touched, so a repeated call does not
// lose the way back to the job.
void CnsGlobalC::init()
{
    for (double* p : {&m_StartPt_HD, &m_StartPt_DH, &m_StartPt_E, &m_StartPt_N, &m_StartPt_H, &m_StartPt_RefE,
                      &m_StartPt_RefN, &m_StartPt_RefH, &m_StartPt_TgtE, &m_StartPt_TgtN, &m_StartPt_TgtH,
                      &m_StartPt_Hz, &m_EndPt_HD, &m_EndPt_DH, &m_EndPt_E, &m_EndPt_N, &m_EndPt_H, &m_EndPt_RefE,
                      &m_EndPt_RefN, &m_EndPt_RefH, &m_EndPt_TgtE, &m_EndPt_TgtN, &m_EndPt_TgtH, &m_EndPt_Hz,
                      &m_EndPt_JobE, &m_EndPt_JobN, &m_EndPt_JobH,
                      &m_MeasLength, &m_CoordLength, &m_MeasHeightDiff, &m_LengthDiff, &m_StationPt_E,
                      &m_StationPt_N, &m_StationPt_H, &m_SavedStation_E, &m_SavedStation_N, &m_SavedStation_H,
                      &m_StationAlong, &m_StationOffset, &m_StationHeightDiff, &m_AsBuiltAlong, &m_AsBuiltOffset,
                      &m_AsBuiltHeightDiff, &m_ShiftOffset, &m_ShiftAlong, &m_ShiftHeight, &m_LayoutAlong,
                      &m_LayoutOffset, &m_LayoutHeight, &m_LayoutDiffAlong, &m_LayoutDiffOffset, &m_LayoutDiffHeight,
                      &m_LayoutTargetE, &m_LayoutTargetN, &m_LayoutTargetH, &m_LayoutDiffHz, &m_MeasHDCheck,
                      &m_MeasHD, &m_InstrHeight, &m_SavedInstrHeight, &m_ReflHeight, &m_MeasHz, &m_MeasV, &m_MeasDH,
                      &m_MeasTgtE, &m_MeasTgtN, &m_MeasTgtH, &m_FoundFixE, &m_FoundFixN, &m_FoundFixH, &m_FoundMeasE,
                      &m_FoundMeasN, &m_FoundMeasH}) {
        *p = HUGE_VAL;
    }
    // A factor of 1.0 leaves a distance as it is when computeStation multiplies by it.
    m_StartPt_PpmFactor = m_EndPt_PpmFactor = m_MeasPpmFactor = 1.0;
    m_HzCorrection = 0.0;
    m_LineAzimuth = 0.0;
    m_StartPt_Id = WStringC();
    m_EndPt_Id = WStringC();
    m_AsBuiltPtId = WStringC();
    m_LayoutPtId = WStringC();
    m_bLayoutIdOfPoint = 0;
    m_bKeepPointIds = 0;

    // This has to follow the loop and the id resets above: it fills the line's ids, coordinates
    // and reference points, which they would wipe again.
    loadLine();

    char stationId[TEXT_SIZE + 1] = {};
    if (olmetGetSysString(SYS_STATION_ID, stationId) != RC_OK) {
        stationId[0] = '\0';
    }
    std::snprintf(m_StationId, sizeof m_StationId, "%s", stationId);
    sto::readValue(SYS_STATION_EAST, READ_MODE_STORED, m_StationPt_E);
    sto::readValue(SYS_STATION_NORTH, READ_MODE_STORED, m_StationPt_N);
    sto::readValue(SYS_STATION_HEIGHT, READ_MODE_STORED, m_StationPt_H);
    sto::readValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, m_ReflHeight);
    sto::readValue(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED, m_InstrHeight);
    m_SavedInstrHeight = HUGE_VAL;
    sto::readValueRetry(SYS_HZ, READ_MODE_STORED, m_MeasHz);
    sto::readValueRetry(SYS_V, READ_MODE_STORED, m_MeasV);
}

void CnsGlobalC::setApplState(int i_state)
{
    // Setting the state that is already in force changes nothing. Otherwise the previous state
    // would be overwritten by the current one: going 3, 5, 5 must still leave 3 as the state
    // before.
    if (i_state != m_ApplState) {
        m_PrevApplState = m_ApplState;
        m_ApplState = i_state;
    }
}

// --- measurements and instrument values -------------------------------------

bool CnsGlobalC::captureMeasurement()
{
    using sto::ONCE;
    using sto::RETRY;
    // The factor is taken with the measurement because computeStation scales each line point's
    // distance by its own factor, and the ppm may change between sighting the start and the end
    // point.
    m_MeasPpmFactor = ppmFactorInForce();
    return sto::readValues({
        {SYS_HZ, READ_MODE_STORED, ONCE, &m_MeasHz},
        {SYS_HORIZ_DIST, READ_MODE_PLAIN, ONCE, &m_MeasHDCheck},
        {SYS_HORIZ_DIST, READ_MODE_STORED, RETRY, &m_MeasHD},
        {SYS_HEIGHT_DIFF, READ_MODE_STORED, ONCE, &m_MeasDH},
        {SYS_TARGET_EAST, READ_MODE_STORED, RETRY, &m_MeasTgtE},
        {SYS_TARGET_NORTH, READ_MODE_STORED, RETRY, &m_MeasTgtN},
        {SYS_TARGET_HEIGHT, READ_MODE_STORED, RETRY, &m_MeasTgtH},
    });
}

// Copies the shared m_Meas values into the start point. They must be copied at once, because later
// computations such as lineValues capture again and overwrite the shared ones. The target
// coordinates feed measuredLine and targetsApart; the direction, distance and height difference
// feed the kernel.
void CnsGlobalC::takeStartMeasurement()
{
    captureMeasurement();
    m_StartPt_HD = m_MeasHD;
    m_StartPt_PpmFactor = m_MeasPpmFactor;
    m_StartPt_DH = m_MeasDH;
    m_StartPt_TgtE = m_MeasTgtE;
    m_StartPt_TgtN = m_MeasTgtN;
    m_StartPt_TgtH = m_MeasTgtH;
    m_StartPt_Hz = faceOneDirection(m_MeasHz);
}

// The counterpart for the end point. Both points must be sighted on the same circle and from the
// same station values, since their targets are subtracted from each other later.
void CnsGlobalC::takeEndMeasurement()
{
    captureMeasurement();
    m_EndPt_HD = m_MeasHD;
    m_EndPt_PpmFactor = m_MeasPpmFactor;
    m_EndPt_DH = m_MeasDH;
    m_EndPt_TgtE = m_MeasTgtE;
    m_EndPt_TgtN = m_MeasTgtN;
    m_EndPt_TgtH = m_MeasTgtH;
    m_EndPt_Hz = faceOneDirection(m_MeasHz);
}

bool CnsGlobalC::loadReflectorHeight()
{
    return sto::readValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED, m_ReflHeight);
}

// Clears the line's coordinates but keeps its ids, its reference points and the two measurements.
// The shifts become 0 and not unset, which shiftLine tells apart: three unset shifts make it
// return without computing.
void CnsGlobalC::resetLine()
{
    for (double* p : {&m_StartPt_E, &m_StartPt_N, &m_StartPt_H, &m_EndPt_E, &m_EndPt_N, &m_EndPt_H}) {
        *p = HUGE_VAL;
    }
    m_ShiftOffset = 0.0;
    m_ShiftAlong = 0.0;
    m_ShiftHeight = 0.0;
}

// Saves the instrument's height before setting it to 0. Calls must alternate with
// restoreInstrumentHeight: a second call in a row would read back the 0 and save it over the real
// height.
void CnsGlobalC::zeroInstrumentHeight()
{
    sto::readValue(SYS_INSTRUMENT_HEIGHT, READ_MODE_STORED, m_InstrHeight);
    m_SavedInstrHeight = m_InstrHeight;
    m_InstrHeight = 0.0;
    writeValue(SYS_INSTRUMENT_HEIGHT, 0.0);
}

// Needs an earlier zeroInstrumentHeight, as init leaves the saved height unset and it is written
// here without a check.
void CnsGlobalC::restoreInstrumentHeight()
{
    m_InstrHeight = m_SavedInstrHeight;
    writeValue(SYS_INSTRUMENT_HEIGHT, m_InstrHeight);
}

// First of three steps: save, zero, restore. The saved values are good for restoreStationValues
// only until toLineSystem runs, which puts the computed station into the same members.
void CnsGlobalC::saveStationValues()
{
    sto::readValue(SYS_STATION_EAST, READ_MODE_STORED, m_SavedStation_E);
    sto::readValue(SYS_STATION_NORTH, READ_MODE_STORED, m_SavedStation_N);
    sto::readValue(SYS_STATION_HEIGHT, READ_MODE_STORED, m_SavedStation_H);
}

void CnsGlobalC::zeroStationValues()
{
    writeValue(SYS_STATION_EAST, 0.0);
    writeValue(SYS_STATION_NORTH, 0.0);
    writeValue(SYS_STATION_HEIGHT, 0.0);
}

void CnsGlobalC::restoreStationValues()
{
    writeValue(SYS_STATION_EAST, m_SavedStation_E);
    writeValue(SYS_STATION_NORTH, m_SavedStation_N);
    writeValue(SYS_STATION_HEIGHT, m_SavedStation_H);
}

// --- the job's set-up around a line ---------------------------------------------

void CnsGlobalC::keepJobSetUp()
{
    // Takes the job's set-up as it is now, before the line changes station or circle. The applied
    // correction starts at 0 because the circle has not been turned yet; returnToJobSetUp and
    // lineToJobSystem both rely on it being counted from this moment.
    m_JobSetUpKeeper.keepFound();
    m_AppliedHzCorrection = 0.0;
    m_bLineOfJobPoints = 0;
    // The job's last orientation record is the kept orientation's when it
    // names its back sight in its face (the program's start recorded one
    // where it did not).
    const SetUpKeeperC::SetUpS& job = m_JobSetUpKeeper.found();
    char jobName[TEXT_SIZE + 1] = {};
    cnsSysStore().m_pfnGetSysString(SYS_CURRENT_JOB, jobName);
    FSOrientationResultC record;
    const FSAddressC last = lastOfType(jobName, FSItemC::FS_ORIENTATION_RESULT);
    m_JobOriBasis = OriBasisS();
    // The record must match in point id and face: getFace is true for face I, which the kept
    // set-up stores as 0. A record that does not match, or that names no targets, leaves the
    // default basis in place.
    if (last.isValid() && record.restore(last) && std::strcmp(record.getPtId(), job.m_strOriId) == 0 &&
        record.getFace() == (job.m_sFace == 0) && record.getValue2() > 0) {
        m_JobOriBasis.m_nTargets = record.getValue2();
        m_JobOriBasis.m_dSigma = record.getValue4();
    }
    // Until a set-up of its own, the line's circle is the job's turned.
    m_OriBasis = m_JobOriBasis;
}

void CnsGlobalC::nameConstructionStation()
{
    makeStationId(m_StationId);
    writeText(SYS_STATION_ID, m_StationId);
    writeText(SYS_STATION_CODE, "");
}

// The way back while no station has been computed yet: coordinates and instrument height come from
// the values saved before zeroing, the names from the kept set-up. The circle is left alone. After
// toLineSystem has run, returnToJobSetUp is the way back, since the saved station is then the
// computed one.
void CnsGlobalC::restoreJobStation()
{
    markZeroedSetUp(false);
    restoreInstrumentHeight();
    restoreStationValues();
    writeText(SYS_STATION_ID, m_JobSetUpKeeper.found().m_strStnId);
    writeText(SYS_STATION_CODE, m_JobSetUpKeeper.found().m_strStnCode);
    std::snprintf(m_StationId, sizeof m_StationId, "%s", m_JobSetUpKeeper.found().m_strStnId);
}

void CnsGlobalC::returnToJobSetUp()
{
    const SetUpKeeperC::SetUpS& job = m_JobSetUpKeeper.found();
    markZeroedSetUp(false);
    clearDistance();
    // The turn that undoes the applied correction, kept within a full circle. With 0.5 applied it
    // is 5.7832, so a line reading of 1.2 becomes 6.9832 and then 0.7; with nothing applied, fmod
    // makes it 0.
    const double turn = std::fmod(TWO_PI - m_AppliedHzCorrection, TWO_PI);
    const double hz = hzToSet(turn);
    writeText(SYS_ORIENTATION_ID, job.m_strOriId);
    writeText(SYS_ORIENTATION_CODE, job.m_strOriCode);
    setSystemCoordinates(job.m_dOriTargetEast, job.m_dOriTargetNorth, job.m_dOriTargetHeight);
    writeValue(SYS_ORIENTATION, job.m_angOrientation);
    // Without a current reading the circle stays turned. The applied correction is then kept, so
    // it still describes the circle, and the record below is given an unset turn.
    if (isSet(hz)) {
        setCircle(hz);
        // The reading is the job's again, and so is the face its set-up
        // set the circle in: a face-I sight reads what it read before.
        const RcT rc = olmetSetSysShort(STA_FACE_OF_ORIENTATION, job.m_sFace);
        QUARLO_ASSERT(RC_OK==rc);
        m_AppliedHzCorrection = 0.0;
    }
    // The members must hold the job's station again before storeSetUpRecords below, because
    // fillStationRecord takes the id, coordinates and instrument height from them.
    std::snprintf(m_StationId, sizeof m_StationId, "%s", job.m_strStnId);
    m_StationPt_E = job.m_dEast;
    m_StationPt_N = job.m_dNorth;
    m_StationPt_H = job.m_dHeight;
    m_InstrHeight = job.m_dstInstrHeight;
    // Just the station and instrument height are asked back from the keeper; the orientation was
    // written above, where the circle had to be turned from its present reading.
    const RcT rcBack =
        m_JobSetUpKeeper.giveBack(SetUpKeeperC::PART_STATION | SetUpKeeperC::PART_INSTR_HEIGHT);
    QUARLO_ASSERT(RC_OK == rcBack);
    // The next orientation check compares the record's face with 121.
    storeSetUpRecords(job.m_strStnCode, job.m_strOriId, job.m_angOrientation, job.m_sFace == 0,
                      isSet(hz) ? turn : HUGE_VAL, m_JobOriBasis);
}

// --- the set-up ---------------------------------------------------------------

bool CnsGlobalC::computeStation()
{
    // With fewer than two known points the line is laid due north at its measured length. For a
    // length of 25, a known start at east 100, north 200 puts the end at north 225; a known end at
    // north 200 puts the start at north 175; with neither known the line runs from 0, 0 to 0, 25.
    // The direction is free to choose, since toLineSystem turns the line to north in the end.
    if (!bothPointsKnown()) {
        measuredLine();
        if (m_bStartKnown == 1) {
            m_EndPt_E = m_StartPt_E;
            m_EndPt_N = isSet(m_StartPt_N) && isSet(m_MeasLength) ? m_StartPt_N + m_MeasLength : HUGE_VAL;
        } else if (m_bEndKnown == 1) {
            m_StartPt_E = m_EndPt_E;
            m_StartPt_N = isSet(m_EndPt_N) && isSet(m_MeasLength) ? m_EndPt_N - m_MeasLength : HUGE_VAL;
        } else {
            m_StartPt_E = 0.0;
            m_StartPt_N = 0.0;
            m_EndPt_E = 0.0;
            m_EndPt_N = m_MeasLength;
        }
    }
    const auto plus = [](double i_a, double i_b) { return allSet({i_a, i_b}) ? i_a + i_b : HUGE_VAL; };
    // A missing height follows from the other one and the measured difference: a start at 10.0 and
    // a difference of 0.3 give an end at 10.3. If both are missing, the start becomes 0 when
    // neither point is known; with a known point both stay unset and the station gets no height.
    // When both points are known, the difference is the one an earlier measuredLine left.
    if (isSet(m_StartPt_H) && !isSet(m_EndPt_H)) {
        m_EndPt_H = plus(m_StartPt_H, m_MeasHeightDiff);
    } else if (!isSet(m_StartPt_H) && isSet(m_EndPt_H)) {
        m_StartPt_H = isSet(m_MeasHeightDiff) ? m_EndPt_H - m_MeasHeightDiff : HUGE_VAL;
    } else if (!isSet(m_StartPt_H) && !isSet(m_EndPt_H) && m_bStartKnown == 0 && m_bEndKnown == 0) {
        m_StartPt_H = 0.0;
        m_EndPt_H = plus(0.0, m_MeasHeightDiff);
    }

    // Every value goes to the kernel in its own unset marker: a line point
    // whose height difference could not be read must not reach it as a
    // huge number.
    LineKernelT k{};
    const double hz[2] = {m_StartPt_Hz, m_EndPt_Hz};
    // The kernel works on the grid: the measured HD with its ppm.
    const auto grid = [](double i_hd, double i_factor) { return allSet({i_hd, i_factor}) ? i_hd * i_factor : HUGE_VAL; };
    // A distance of 50.000 with a factor of 1.0001 goes in as 50.005. An unset distance must stay
    // exactly HUGE_VAL, or toKernel would not recognise it.
    const double hd[2] = {grid(m_StartPt_HD, m_StartPt_PpmFactor), grid(m_EndPt_HD, m_EndPt_PpmFactor)};
    const double dh[2] = {m_StartPt_DH, m_EndPt_DH};
    const double e[2] = {m_StartPt_E, m_EndPt_E};
    const double n[2] = {m_StartPt_N, m_EndPt_N};
    const double h[2] = {m_StartPt_H, m_EndPt_H};
    for (int i = 0; i < 2; ++i) {
        k.raw[i] = K::StationRawMeas{K::UNSET, K::UNSET, K::UNSET, K::UNSET, K::UNSET, 0, K::UNSET, K::UNSET, K::UNSET};
        k.obs[i] = K::StationObs{toKernel(hz[i]), toKernel(hd[i]), toKernel(dh[i])};
        k.targets[i] = K::StationTarget{toKernel(e[i]), toKernel(n[i]), toKernel(h[i]), {}};
        for (auto& r : k.residuals) {
            r[i] = K::StationResidual{K::UNSET, 0};
        }
    }
    K::StationEstimate east{K::UNSET, K::UNSET};
    K::StationEstimate north{K::UNSET, K::UNSET};
    K::StationEstimate orientation{K::UNSET, K::UNSET};
    K::StationEstimate second[3] = {{K::UNSET, K::UNSET}, {K::UNSET, K::UNSET}, {K::UNSET, K::UNSET}};
    K::StationEstimate scale{1.0, K::UNSET};
    // On failure the station members, the instrument and the job are unchanged, but the line
    // coordinates and heights derived above stay in the members.
    if (K::stationAdjustPosition(1, k.raw, k.obs, k.targets, 2, &east, &north, &orientation, &second[0], &second[1],
                                 &second[2], &scale, k.residuals[0], k.residuals[1], A_PRIORI_SIGMA,
                                 0) != K::RC_ADJUSTED) {
        return false;
    }
    m_StationPt_E = fromKernel(east.value);
    m_StationPt_N = fromKernel(north.value);
    m_HzCorrection = fromKernel(orientation.value);

    // One line height alone gives no station height worth writing.
    if (!isSet(m_StartPt_H) || !isSet(m_EndPt_H)) {
        m_StationPt_H = HUGE_VAL;
    } else {
        K::StationEstimate height{K::UNSET, K::UNSET};
        K::StationResidual heightResiduals[2] = {{K::UNSET, 0}, {K::UNSET, 0}};
        // The height step uses the station position just found, so it cannot be moved ahead of the
        // position step.
        const std::int16_t rc = K::stationAdjustHeight(1, k.raw, k.obs, k.targets, 2, toKernel(m_StationPt_E),
                                                       toKernel(m_StationPt_N), &height, heightResiduals,
                                                       A_PRIORI_SIGMA, 0);
        // A target lying at the station is accepted too; the height is then whatever the kernel
        // delivered, and fromKernel makes it HUGE_VAL if it is unset. Any other code ends the
        // computation with the new position already in the members but nothing written to the
        // instrument.
        if (rc != K::RC_ADJUSTED && rc != K::RC_TARGET_AT_STATION) {
            return false;
        }
        m_StationPt_H = fromKernel(height.value);
    }
    QUARLO_ASSERT(allSet({m_StationPt_E, m_StationPt_N, m_StartPt_E, m_StartPt_N, m_EndPt_E, m_EndPt_N}));
    // The station is computed: from here on it is the line's, no longer the
    // zeroed one. A failed height step leaves the zeroed station in force,
    // and with it its mark.
    markZeroedSetUp(false);

    // Points of the job give the station in the job: the line is kept as
    // given. Otherwise the line is kept in the system of the set-up that
    // leaving gives back, where continuing it later finds it again; without
    // a station in the job there is no such system, and it is kept as given.
    m_bLineOfJobPoints = bothPointsKnown() ? 1 : 0;
    const SetUpKeeperC::SetUpS& job = m_JobSetUpKeeper.found();
    const bool bKeepAsGiven = isLineOfJobPoints() || !allSet({job.m_dEast, job.m_dNorth});
    // The given coordinates must be stored here, because toLineSystem replaces them with line
    // coordinates.
    if (bKeepAsGiven) {
        storeLine();
    }
    makeStationId(m_StationId);
    // toLineSystem comes first as it supplies the station coordinates and the Hz correction that
    // writeStation applies.
    toLineSystem();
    writeStation();
    // This case has to wait until now: lineToJobSystem works from line coordinates and needs the
    // correction that writeStation has actually applied.
    if (!bKeepAsGiven) {
        double line[6] = {};
        lineToJobSystem(m_StartPt_E, m_StartPt_N, m_StartPt_H, line[0], line[1], line[2]);
        lineToJobSystem(m_EndPt_E, m_EndPt_N, m_EndPt_H, line[3], line[4], line[5]);
        storeLineValues(line);
    }
    // The circle now rests on the two line points.
    m_OriBasis.m_nTargets = 2;
    m_OriBasis.m_dSigma = fromKernel(orientation.stdDev);
    storeSetUpRecords();
    // The reference points are the unshifted line in its own system. shiftLine starts from them
    // each time, so they must not follow a shift.
    m_StartPt_RefE = m_StartPt_E;
    m_StartPt_RefN = m_StartPt_N;
    m_StartPt_RefH = m_StartPt_H;
    m_EndPt_RefE = m_EndPt_E;
    m_EndPt_RefN = m_EndPt_N;
    m_EndPt_RefH = m_EndPt_H;
    return true;
}

// Uses the two measured target positions, not the known coordinates, so the length can be compared
// with the one from coordinateLine. An unset target coordinate makes the result unset.
void CnsGlobalC::measuredLine()
{
    m_MeasLength = distance2D(m_StartPt_TgtE, m_StartPt_TgtN, m_EndPt_TgtE, m_EndPt_TgtN);
    m_MeasHeightDiff = allSet({m_EndPt_TgtH, m_StartPt_TgtH}) ? m_EndPt_TgtH - m_StartPt_TgtH : HUGE_VAL;
}

// Replaces the one line the RLi functions hold and clears offsets and height difference left from
// the line before. Every computation in this class that needs a line passes through here first.
void CnsGlobalC::definePointLine(const RLiPointC& i_p1, const RLiPointC& i_p2)
{
    RLiStationPointC station;
    station.setEast(m_StationPt_E);
    station.setNorth(m_StationPt_N);
    station.setHeight(m_StationPt_H);
    RLi_defineLine(&i_p1, &i_p2, &station, 0.0, 0.0, 0.0, 0.0);
    RLi_setHeightMode(RLI_HEIGHT_P1);
    RLi_resetLineOffsets();
    RLi_resetHeightDiff();
}

void CnsGlobalC::defineCurrentLine()
{
    definePointLine(pointOf(m_StartPt_E, m_StartPt_N, m_StartPt_H), pointOf(m_EndPt_E, m_EndPt_N, m_EndPt_H));
}

// Leaves along, offset and height difference of a point in the RLi state, where the caller has to
// read them before another line is defined. The coordinates are taken by value on purpose of the
// callers: the capture below may overwrite the m_Meas members they came from.
void CnsGlobalC::lineValues(double i_east, double i_north, double i_height)
{
    captureMeasurement();
    const RLiPointC start = pointOf(m_StartPt_E, m_StartPt_N, m_StartPt_H);
    definePointLine(start, pointOf(m_EndPt_E, m_EndPt_N, m_EndPt_H));
    RLi_calcLineOffsets(&start, i_east, i_north);
    RLi_setHeightMode(RLI_HEIGHT_P1);
    // The start point is given for both reference points, so the height difference is counted from
    // the start and does not follow the line's slope.
    RLi_calcHeightDiff(&start, &start, i_height);
}

void CnsGlobalC::stationVsLine()
{
    lineValues(m_StationPt_E, m_StationPt_N, m_StationPt_H);
    m_StationAlong = RLi_getAlong();
    m_StationOffset = RLi_getOffset();
    // RLi would hold some number here even without a station height, so its result is taken only
    // when there is one.
    m_StationHeightDiff = isSet(m_StationPt_H) ? RLi_getHeightDiff() : HUGE_VAL;
}

void CnsGlobalC::toLineSystem()
{
    // atan2 gives -pi to pi; adding a full circle and taking fmod gives 0 up to 2 pi, so -0.5
    // becomes 5.7832.
    m_LineAzimuth = std::fmod(pointAzimuth(m_StartPt_E, m_StartPt_N, m_EndPt_E, m_EndPt_N) + TWO_PI, TWO_PI);
    // The old correction turns circle readings into bearings; taking off the azimuth as well makes
    // a sight along the line read 0. An azimuth of 1.5708 and a correction of 0.3 give 5.0124.
    m_HzCorrection = std::fmod(TWO_PI - m_LineAzimuth + m_HzCorrection, TWO_PI);
    // The station must be related to the line while start, end and station are still in the same,
    // given system. The block below then saves the given station for restoreStation before offset
    // becomes east and along becomes north.
    stationVsLine();
    m_SavedStation_E = m_StationPt_E;
    m_SavedStation_N = m_StationPt_N;
    m_SavedStation_H = m_StationPt_H;
    m_StationPt_E = m_StationOffset;
    m_StationPt_N = m_StationAlong;
    m_StationPt_H = m_StationHeightDiff;

    m_EndPt_JobE = m_EndPt_E;
    m_EndPt_JobN = m_EndPt_N;
    m_EndPt_JobH = m_EndPt_H;
    // The end point is measured against its own line, so along is the line length and offset is 0:
    // a line of 25 puts the end at east 0, north 25.
    lineValues(m_EndPt_E, m_EndPt_N, m_EndPt_H);
    m_EndPt_N = RLi_getAlong();
    m_EndPt_E = RLi_getOffset();
    m_EndPt_H = allSet({m_EndPt_H, m_StartPt_H}) ? RLi_getHeightDiff() : HUGE_VAL;
    // The start point becomes the origin last, because the steps above still need its given
    // coordinates and its height.
    m_StartPt_E = 0.0;
    m_StartPt_N = 0.0;
    m_StartPt_H = 0.0;
}

void CnsGlobalC::writeStation(bool i_bJobSystem)
{
    clearDistance();
    // The new reading is worked out before any orientation value is written. If it is unset, the
    // set-up in force stays as it was, apart from the cleared distance, and the applied correction
    // keeps describing the circle.
    const double hz = hzToSet(m_HzCorrection);
    if (!isSet(hz)) {
        return;
    }
    // The reading the circle gives the back sight is no bearing of it once
    // the circle is the job's again: 426 names the end point's direction.
    const double orientation =
        !i_bJobSystem ? hz
        : allSet({m_StationPt_E, m_StationPt_N, m_EndPt_E, m_EndPt_N})
            ? std::fmod(pointAzimuth(m_StationPt_E, m_StationPt_N, m_EndPt_E, m_EndPt_N) + TWO_PI, TWO_PI)
            : HUGE_VAL;
    // From here on this is what returnToJobSetUp takes off again and what lineToJobSystem uses to
    // get back to job bearings.
    m_AppliedHzCorrection = m_HzCorrection;
    char endId[TEXT_SIZE] = {};
    narrow(m_EndPt_Id, endId, sizeof endId);
    writeText(SYS_ORIENTATION_ID, endId);
    writeText(SYS_ORIENTATION_CODE, "");
    setSystemCoordinates(m_EndPt_E, m_EndPt_N, m_EndPt_H);
    setCircle(hz);
    writeValue(SYS_ORIENTATION, orientation);
    writeText(SYS_STATION_ID, m_StationId);
    writeText(SYS_STATION_CODE, "");
    writeValue(SYS_STATION_EAST, m_StationPt_E);
    writeValue(SYS_STATION_NORTH, m_StationPt_N);
    writeValue(SYS_STATION_HEIGHT, m_StationPt_H);
    markLineSystem(true);
}

// Takes id, coordinates and instrument height from the members, so these must describe the set-up
// in force before a record is filled.
void CnsGlobalC::fillStationRecord(FSStationC& o_station, const char* i_pcCode) const
{
    char jobName[TEXT_SIZE + 1] = {};
    cnsSysStore().m_pfnGetSysString(SYS_CURRENT_JOB, jobName);
    o_station.setJobName(jobName);
    o_station.setDateTime(getCurrentDateTime());
    o_station.setApplicationId(static_cast<std::uint8_t>(ApplIdConstruction));
    o_station.setSubApplicationId(static_cast<std::uint8_t>(ApplIdConstruction));
    o_station.setPtId(m_StationId);
    o_station.setCode(i_pcCode);
    o_station.setEast(m_StationPt_E);
    o_station.setNorth(m_StationPt_N);
    o_station.setHeight(m_StationPt_H);
    o_station.setInstrumentHeight(m_InstrHeight);
}

// Announces the station and orientation records ahead of time, with just their job and ids filled
// in. The station id is made afresh and not taken from m_StationId, as computeStation will name
// the station in the same way; both depend on the current point id.
void CnsGlobalC::planSetUpRecords(RecordingPlanC& io_plan) const
{
    char jobName[TEXT_SIZE + 1] = {};
    cnsSysStore().m_pfnGetSysString(SYS_CURRENT_JOB, jobName);
    char stationId[STATION_ID_SIZE] = {};
    makeStationId(stationId);
    FSStationC station;
    station.setJobName(jobName);
    station.setPtId(stationId);
    io_plan.addRecord(station);
    char endId[POINT_ID_MAXLEN + 1] = {};
    narrow(m_EndPt_Id, endId, sizeof endId);
    FSOrientationResultC orientation;
    orientation.setJobName(jobName);
    orientation.setPtId(endId);
    io_plan.addRecord(orientation);
    io_plan.setInJob();
}

bool CnsGlobalC::storeSetUpRecords()
{
    char endId[POINT_ID_MAXLEN + 1] = {};
    narrow(m_EndPt_Id, endId, sizeof endId);
    // The orientation writeStation put in force: the circle's reading in the
    // line system, the end point's bearing in the job's.
    double orientation = HUGE_VAL;
    sto::readValueRetry(SYS_ORIENTATION, READ_MODE_STORED, orientation);
    return storeSetUpRecords("", endId, orientation, true, m_AppliedHzCorrection, m_OriBasis);
}

bool CnsGlobalC::storeSetUpRecords(const char* i_pcStationCode, const char* i_pcTargetId, double i_hz, bool i_bFaceI,
                                   double i_turn, const OriBasisS& i_basis)
{
    FSStationC station;
    fillStationRecord(station, i_pcStationCode);
    char targetId[POINT_ID_MAXLEN + 1] = {};
    std::snprintf(targetId, sizeof targetId, "%s", i_pcTargetId);
    FSOrientationResultC orientation;
    orientation.setJobName(station.getJobName());
    orientation.setDateTime(getCurrentDateTime());
    orientation.setApplicationId(static_cast<std::uint8_t>(ApplIdConstruction));
    orientation.setSubApplicationId(static_cast<std::uint8_t>(ApplIdConstruction));
    orientation.setPtId(targetId);
    orientation.setHzOrientation(i_hz);
    orientation.setValue2(i_basis.m_nTargets);
    orientation.setFace(i_bFaceI);
    orientation.setFlag(0);
    // The inner fmod may leave a negative angle, so a circle is added and reduced once more: -0.5
    // is recorded as 5.7832 and 7.0 as 0.7168.
    orientation.setValue3(isSet(i_turn) ? std::fmod(std::fmod(i_turn, TWO_PI) + TWO_PI, TWO_PI) : HUGE_VAL);
    orientation.setValue4(i_basis.m_dSigma);
    // The station and its orientation go into the job together or not at
    // all (box 6040): a station alone would stand for the set-up in force.
    RecordingPlanC plan;
    plan.setInJob();
    plan.addRecord(station);
    plan.addRecord(orientation);
    // The orientation is not attempted once storing the station has failed.
    return WholeRecordingC::run(plan, [&] { return station.store() && orientation.store(); });
}

// Brings station and end point back to the given system. The correction becomes the line azimuth
// because readings in the line system are counted from the line: a sight along it reads 0 and must
// read the azimuth again once writeStation applies the correction.
void CnsGlobalC::restoreStation()
{
    m_StationPt_E = m_SavedStation_E;
    m_StationPt_N = m_SavedStation_N;
    m_StationPt_H = m_SavedStation_H;
    m_EndPt_E = m_EndPt_JobE;
    m_EndPt_N = m_EndPt_JobN;
    m_EndPt_H = m_EndPt_JobH;
    m_HzCorrection = m_LineAzimuth;
}

// Builds the id from the current point id, so it changes when that does. The caller's buffer must
// have room for STATION_ID_SIZE characters.
void CnsGlobalC::makeStationId(char* o_pStationId) const
{
    char text[TEXT_SIZE + 1] = {};
    olmetGetSysString(SYS_POINT_ID, text);
    const std::size_t length = std::strlen(text);
    QUARLO_ASSERT(length <= POINT_ID_MAXLEN);
    // Prefix and id together never exceed 16 characters.
    if (length <= 10) {
        std::snprintf(o_pStationId, STATION_ID_SIZE, "const_%s", text);
    } else if (length <= 14) {
        static const char* const s_prefixes[] = {"cons_", "con_", "co_", "c_"};
        std::snprintf(o_pStationId, STATION_ID_SIZE, "%s%s", s_prefixes[length - 11], text);
    } else if (length <= 16) {
        std::snprintf(o_pStationId, STATION_ID_SIZE, "c_%s", text + (length - 14));
    } else {
        std::snprintf(o_pStationId, STATION_ID_SIZE, "Construction");
    }
}

// --- the line between runs -------------------------------------------------------

void CnsGlobalC::storeLine()
{
    const double values[6] = {m_StartPt_E, m_StartPt_N, m_StartPt_H, m_EndPt_E, m_EndPt_N, m_EndPt_H};
    storeLineValues(values);
}

// The ids come from the members, the coordinates from the caller, who may pass them in another
// system. Their order, start east, north, height and then the end's, must match consecutive system
// ids from SYS_LINE_START_EAST and the order loadLine reads.
void CnsGlobalC::storeLineValues(const double (&i_values)[6])
{
    char id[WStringC::MAXLEN + 1] = {};
    narrow(m_StartPt_Id, id, sizeof id);
    writeText(SYS_LINE_START_ID, id);
    narrow(m_EndPt_Id, id, sizeof id);
    writeText(SYS_LINE_END_ID, id);
    for (std::uint16_t i = 0; i < 6; ++i) {
        const RcT rc =
            cnsSysStore().m_pfnSetSysValue(static_cast<std::uint16_t>(SYS_LINE_START_EAST + i), i_values[i], true);
        QUARLO_ASSERT(RC_OK==rc);
    }
}

// A circle set for face II reads half a turn off the job's bearings in face I.
double CnsGlobalC::keptFaceTurn() const
{
    return m_JobSetUpKeeper.found().m_sFace == 1 ? PI : 0.0;
}

// The line system's Hz readings are the kept set-up's plus the applied
// correction, and the kept set-up's face-I readings are the job's bearings
// plus its face's turn; its heights are taken from the instrument's axis at the
// station's height plus the instrument height in use.
void CnsGlobalC::lineToJobSystem(double i_east, double i_north, double i_height, double& o_east, double& o_north,
                                 double& o_height) const
{
    const SetUpKeeperC::SetUpS& job = m_JobSetUpKeeper.found();
    o_east = HUGE_VAL;
    o_north = HUGE_VAL;
    o_height = HUGE_VAL;
    // Without both positions the three results stay unset; with positions but a missing height,
    // just the height does.
    if (!allSet({i_east, i_north, m_StationPt_E, m_StationPt_N, job.m_dEast, job.m_dNorth})) {
        return;
    }
    const double dEast = i_east - m_StationPt_E;
    const double dNorth = i_north - m_StationPt_N;
    // The face turn may be subtracted instead of added, as half a circle either way gives the same
    // direction.
    const double c = m_AppliedHzCorrection - keptFaceTurn();
    // Turns the offset from the station back by c and adds the job's station. With c = pi/2, a
    // point 10 north of the station in the line system lies 10 west of it in the job.
    o_east = job.m_dEast + dEast * std::cos(c) - dNorth * std::sin(c);
    o_north = job.m_dNorth + dNorth * std::cos(c) + dEast * std::sin(c);
    if (allSet({i_height, m_StationPt_H, m_InstrHeight, job.m_dHeight, job.m_dstInstrHeight})) {
        // Both systems share the instrument's axis. With a job station at 100 and an instrument
        // height of 1.5 the axis is at 101.5; a point at 0.3 while the line's axis is at 0.2 lies
        // 0.1 above it, so at 101.6.
        o_height = job.m_dHeight + job.m_dstInstrHeight + (i_height - (m_StationPt_H + m_InstrHeight));
    }
}

// Loads ids and coordinates into the members and sets the reference points to the same values, so
// a shift starts from the loaded line. The result is true as soon as one coordinate differs from
// 0; an unset one, being HUGE_VAL, does so too.
bool CnsGlobalC::loadLine()
{
    char text[TEXT_SIZE + 1] = {};
    char formatted[TEXT_SIZE + 1] = {};
    cnsSysStore().m_pfnGetSysString(SYS_LINE_START_ID, text);
    std::snprintf(formatted, sizeof formatted, "%s", text);
    m_StartPt_Id = WStringC(formatted);
    // Cleared so that the start id cannot stand in for the end id if the next read delivers
    // nothing.
    std::memset(text, 0, sizeof text);
    cnsSysStore().m_pfnGetSysString(SYS_LINE_END_ID, text);
    std::snprintf(formatted, sizeof formatted, "%s", text);
    m_EndPt_Id = WStringC(formatted);

    double* const targets[6] = {&m_StartPt_E, &m_StartPt_N, &m_StartPt_H, &m_EndPt_E, &m_EndPt_N, &m_EndPt_H};
    double* const references[6] = {&m_StartPt_RefE, &m_StartPt_RefN, &m_StartPt_RefH,
                                   &m_EndPt_RefE,   &m_EndPt_RefN,   &m_EndPt_RefH};
    bool bStored = false;
    for (std::uint16_t i = 0; i < 6; ++i) {
        double display = HUGE_VAL;
        double value = HUGE_VAL;
        if (cnsSysStore().m_pfnGetSysValue(static_cast<std::uint16_t>(SYS_LINE_START_EAST + i), READ_MODE_STORED, display,
                                           value) != RC_OK) {
            value = HUGE_VAL;
        }
        *targets[i] = value;
        *references[i] = value;
        bStored = bStored || value != 0.0;
    }
    return bStored;
}

void CnsGlobalC::storeLineStamp()
{
    char jobName[TEXT_SIZE + 1] = {};
    cnsSysStore().m_pfnGetSysString(SYS_CURRENT_JOB, jobName);
    writeText(SYS_STAMP_JOB, jobName);
    const RcT rc = cnsSysStore().m_pfnSetSysValue(SYS_STAMP_TIME, static_cast<double>(getCurrentDateTime().getValue()),
                                                  true);
    QUARLO_ASSERT(RC_OK==rc);
}

// --- small computations ---------------------------------------------------------

bool CnsGlobalC::isIdUsable(const WStringC& i_id)
{
    // At most 17 characters pass, which with the terminator just fill the buffer below. An id of
    // 18 is refused here instead of being cut, as narrow would do.
    if (i_id.isEmpty() || i_id.length() > static_cast<int>(TEXT_SIZE - 1)) {
        return false;
    }
    char text[TEXT_SIZE] = {};
    if (!i_id.getString(text, sizeof text)) {
        return false;
    }
    return std::strchr(text, '*') == nullptr && std::strchr(text, '?') == nullptr;
}

double CnsGlobalC::distance2D(const double& i_e1, const double& i_n1, const double& i_e2, const double& i_n2)
{
    if (!allSet({i_e1, i_n1, i_e2, i_n2})) {
        return HUGE_VAL;
    }
    return std::sqrt((i_e2 - i_e1) * (i_e2 - i_e1) + (i_n2 - i_n1) * (i_n2 - i_n1));
}

double CnsGlobalC::pointAzimuth(double i_e1, double i_n1, double i_e2, double i_n2)
{
    if (!allSet({i_e1, i_n1, i_e2, i_n2})) {
        return HUGE_VAL;
    }
    // East comes first, so the angle runs clockwise from north: due east gives 1.5708, due west
    // -1.5708. Callers that need 0 to 2 pi add a full circle and reduce.
    return std::atan2(i_e2 - i_e1, i_n2 - i_n1);
}

double CnsGlobalC::normAngleDiff(double i_a, double i_b)
{
    return RLi_normAngleDiff(i_a, i_b);
}

// The reading the circle must be given so that the present direction is turned by the correction:
// 6.0 with a correction of 1.0 gives 0.7168. V does not enter the sum, but an unset V makes the
// result unset as well. Since the current reading is used, the result holds only until the
// instrument is turned.
double CnsGlobalC::hzToSet(double i_correction) const
{
    double hz = HUGE_VAL;
    double v = HUGE_VAL;
    sto::readValueRetry(SYS_HZ, READ_MODE_STORED, hz);
    sto::readValueRetry(SYS_V, READ_MODE_STORED, v);
    if (!allSet({i_correction, hz, v})) {
        return HUGE_VAL;
    }
    return std::fmod(hz + i_correction, TWO_PI);
}

// --- line geometry ----------------------------------------------------------------

void CnsGlobalC::coordinateLine()
{
    m_CoordLength = distance2D(m_StartPt_E, m_StartPt_N, m_EndPt_E, m_EndPt_N);
}

void CnsGlobalC::lengthDifference()
{
    m_LengthDiff = allSet({m_MeasLength, m_CoordLength}) ? std::fabs(m_MeasLength - m_CoordLength) : HUGE_VAL;
}

bool CnsGlobalC::targetsApart() const
{
    const double d = distance2D(m_EndPt_TgtE, m_EndPt_TgtN, m_StartPt_TgtE, m_StartPt_TgtN);
    // An unset distance counts as not apart, so two points pass only when both were measured with
    // coordinates; 0.008 apart fails, 0.02 passes.
    return isSet(d) && d > MIN_TARGET_DISTANCE;
}

void CnsGlobalC::defineReferenceLine()
{
    definePointLine(pointOf(m_StartPt_RefE, m_StartPt_RefN, m_StartPt_RefH),
                    pointOf(m_EndPt_RefE, m_EndPt_RefN, m_EndPt_RefH));
}

// Makes the sight from the station to the measured target the current line. layoutDifferences uses
// it to split a deviation into along and across the sight.
void CnsGlobalC::defineSightLine()
{
    definePointLine(pointOf(m_StationPt_E, m_StationPt_N, m_StationPt_H), pointOf(m_MeasTgtE, m_MeasTgtN, m_MeasTgtH));
}

namespace {

// The point at (offset, along, height difference) of the line defined last,
// whose first point is i_p1.
void stakePointOfLine(const RLiPointC& i_p1, double i_offset, double i_along, double i_heightDiff)
{
    // The inputs must be in the RLi state before the position is computed, and the line must
    // already be defined, because definePointLine resets offsets and height difference. Callers
    // fetch the result through the RLi_getStake functions.
    RLi_setOffset(i_offset);
    RLi_setAlong(i_along);
    RLi_setHeightDiff(i_heightDiff);
    RLi_calcStakePosition(&i_p1);
    RLi_setHeightMode(RLI_HEIGHT_P1);
    RLi_calcStakeHeight(&i_p1, &i_p1);
}

} // namespace

void CnsGlobalC::pointFromLine(double i_offset, double i_along, double i_heightDiff)
{
    defineCurrentLine();
    stakePointOfLine(pointOf(m_StartPt_E, m_StartPt_N, m_StartPt_H), i_offset, i_along, i_heightDiff);
}

void CnsGlobalC::pointFromReferenceLine(double i_offset, double i_along, double i_heightDiff)
{
    defineReferenceLine();
    stakePointOfLine(pointOf(m_StartPt_RefE, m_StartPt_RefN, m_StartPt_RefH), i_offset, i_along, i_heightDiff);
}

void CnsGlobalC::measurementVsLine()
{
    captureMeasurement();
    // The target is handed over by value, so the second capture inside lineValues cannot change
    // the point being computed.
    lineValues(m_MeasTgtE, m_MeasTgtN, m_MeasTgtH);
    m_AsBuiltAlong = RLi_getAlong();
    m_AsBuiltOffset = RLi_getOffset();
    m_AsBuiltHeightDiff = isSet(m_MeasTgtH) ? RLi_getHeightDiff() : HUGE_VAL;
}

void CnsGlobalC::layoutTarget()
{
    pointFromLine(m_LayoutOffset, m_LayoutAlong, m_LayoutHeight);
    m_LayoutTargetE = RLi_getStakeEast();
    m_LayoutTargetN = RLi_getStakeNorth();
    // Without a layout height the target has a position but no height.
    m_LayoutTargetH = isSet(m_LayoutHeight) ? RLi_getStakeHeight() : HUGE_VAL;
}

double CnsGlobalC::layoutTargetAzimuth() const
{
    return pointAzimuth(m_StationPt_E, m_StationPt_N, m_LayoutTargetE, m_LayoutTargetN);
}

void CnsGlobalC::layoutHzDiff()
{
    captureMeasurement();
    // The Hz reading can be compared directly with an azimuth because the circle has been set so
    // that its readings are bearings in the system of the station.
    m_LayoutDiffHz = normAngleDiff(m_MeasHz, layoutTargetAzimuth());
}

void CnsGlobalC::layoutDifferences(bool i_bAngleOnly)
{
    captureMeasurement();
    // The target must be computed on the construction line before defineSightLine replaces that
    // line; it survives in the m_LayoutTarget members.
    layoutTarget();
    defineSightLine();
    m_LayoutDiffAlong = HUGE_VAL;
    m_LayoutDiffOffset = HUGE_VAL;
    m_LayoutDiffHeight = HUGE_VAL;
    if (!allSet({m_LayoutOffset, m_LayoutAlong})) {
        return;
    }
    // The two modes exclude each other: with the angle alone the three distances stay unset, and
    // with the distances the angle is unset below, so no stale value of the other mode remains.
    if (i_bAngleOnly) {
        layoutHzDiff();
        return;
    }
    m_LayoutDiffHz = HUGE_VAL;
    const RLiPointC station = pointOf(m_StationPt_E, m_StationPt_N, m_StationPt_H);
    RLi_calcLineOffsets(&station, m_LayoutTargetE, m_LayoutTargetN);
    const double a = RLi_getAlong();
    const double o = RLi_getOffset();
    const double d = distance2D(m_StationPt_E, m_StationPt_N, m_MeasTgtE, m_MeasTgtN);
    if (!allSet({a, o, d})) {
        return;
    }
    // The target was placed relative to the sight, and the results are measured minus target. If
    // the target lies at 10.0 along the sight and the measured point at 10.2, along is 0.2,
    // meaning the reflector is too far out; an offset of 0.05 for the target gives -0.05.
    m_LayoutDiffOffset = -o;
    m_LayoutDiffAlong = d - a;
    if (allSet({m_LayoutHeight, m_StationPt_H, m_LayoutTargetH, m_MeasTgtH})) {
        // The station height cancels out: target 1.5, station 1.0 and measured 1.7 give 0.7 - 0.5
        // = 0.2. A missing value leaves just the height difference unset.
        const double h = m_LayoutTargetH - m_StationPt_H;
        const double hm = m_MeasTgtH - m_StationPt_H;
        m_LayoutDiffHeight = hm - h;
    }
}

// Moves the line parallel to its reference points. Shifts are not added up: after a shift along of
// 2, one of 3 puts the start at 3, not 5. An unset offset or along counts as 0, whereas an unset
// height leaves both ends without a height.
void CnsGlobalC::shiftLine()
{
    if (!isSet(m_ShiftOffset) && !isSet(m_ShiftAlong) && !isSet(m_ShiftHeight)) {
        return;
    }
    const double o = isSet(m_ShiftOffset) ? m_ShiftOffset : 0.0;
    const double a = isSet(m_ShiftAlong) ? m_ShiftAlong : 0.0;
    const double h = m_ShiftHeight;
    pointFromReferenceLine(o, a, h);
    // The shifted start waits in locals: the next stake computation overwrites the RLi result, and
    // coordinateLine still needs the start and end as one matching pair to give the line's length.
    const double startE = RLi_getStakeEast();
    const double startN = RLi_getStakeNorth();
    const double startH = isSet(h) ? RLi_getStakeHeight() : HUGE_VAL;
    coordinateLine();
    // The end lies one line length beyond the shifted start: with a shift along of 2 and a length
    // of 25 the start is at 2 and the end at 27.
    pointFromReferenceLine(o, isSet(m_CoordLength) ? a + m_CoordLength : HUGE_VAL, h);
    m_EndPt_E = RLi_getStakeEast();
    m_EndPt_N = RLi_getStakeNorth();
    m_EndPt_H = isSet(h) ? RLi_getStakeHeight() : HUGE_VAL;
    m_StartPt_E = startE;
    m_StartPt_N = startN;
    m_StartPt_H = startH;
}

// --- point look-up ------------------------------------------------------------------

bool CnsGlobalC::isUsablePointRecord(const FSAddressC& i_recId)
{
    WStringC id;
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    return RLi_readPointRecord(i_recId, id, east, north, height) && allSet({east, north}) && isPointIdValid(id, false);
}

bool CnsGlobalC::findPoint(const WStringC& i_id, bool i_bFixedPoint, double& o_east, double& o_north,
                           double& o_height)
{
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    // Set before the search, and filled only after a record was restored, so a false result leaves
    // the three values unset.
    o_east = HUGE_VAL;
    o_north = HUGE_VAL;
    o_height = HUGE_VAL;

    char jobName[TEXT_SIZE + 1] = {};
    const RcT rc = olmetGetSysString(SYS_CURRENT_JOB, jobName);
    QUARLO_ASSERT(RC_OK==rc);
    char id[TEXT_SIZE] = {};
    narrow(i_id, id, sizeof id);

    FSFixPtIteratorC fixedPoints;
    FSMeasIteratorC measurements;
    FSItemIteratorC* pIter = nullptr;
    if (i_bFixedPoint) {
        fixedPoints.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
        fixedPoints.findPtId(jobName, id);
        pIter = &fixedPoints;
    } else {
        measurements.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
        measurements.initPtId(jobName, id);
        pIter = &measurements;
    }
    // From the first record one step back is the newest.
    const int total = pIter->total();
    for (int i = 0; i < total; ++i) {
        pIter->prev();
        const FSAddressC recId = pIter->current();
        // A record without a position or with an invalid id is passed over, so an older usable one
        // of the same id may still be found.
        if (!isUsablePointRecord(recId)) {
            continue;
        }
        if (FSItemC::getItemType(recId) == FSItemC::FS_FIXED_POINT) {
            FSFixedPointC point;
            if (!point.restore(recId)) {
                // A record that looked usable but cannot be restored ends the search; no older
                // coordinates are given in its place.
                return false;
            }
            o_east = point.getEast();
            o_north = point.getNorth();
            o_height = point.getHeight();
        } else if (FSItemC::getItemType(recId) == FSItemC::FS_HIDDENPOINT_TARGET) {
            FSHiddenPointTargetC target;
            if (!target.restore(recId)) {
                return false;
            }
            o_east = target.getEast();
            o_north = target.getNorth();
            o_height = target.getHeight();
        } else {
            FSMeasurementC meas;
            if (!meas.restore(recId)) {
                return false;
            }
            o_east = meas.getEast();
            o_north = meas.getNorth();
            o_height = meas.getHeight();
        }
        return true;
    }
    return false;
}

// Job points and measured points go into separate members, so looking for one kind leaves the
// result of the other in place.
bool CnsGlobalC::findFixedPoint(const WStringC& i_id)
{
    return findPoint(i_id, true, m_FoundFixE, m_FoundFixN, m_FoundFixH);
}

bool CnsGlobalC::findMeasuredPoint(const WStringC& i_id)
{
    return findPoint(i_id, false, m_FoundMeasE, m_FoundMeasN, m_FoundMeasH);
}
