/*
 * Keeps the numbers of a stake-out and works out how far the measured point is from the wanted
 * one. Values come in through the read methods, stay in members and then go through
 * calcTargetDiffs for a point of the job or calcManualDiffs for a polar point. Both write the same
 * difference members, so the one called last decides what a dialog bound to them shows. The update
 * methods read before they compute, because the computations use whatever the members hold at that
 * moment. Targets are loaded from job records, reached through the search result or by point id.
 */
#include "appl/sto/sto_glob.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "appl/com/com_angle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_ppm.h"
#include "appl/com/com_sysval.h"
#include "appl/com/sto_values.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

using sto::allSet;

namespace {

// Below this a length or a tangent is no divisor.
constexpr double TINY = 1e-12;

constexpr std::size_t TEXT_SIZE = 18;

// A direction brought into [0, 2pi).
double oneCircle(double i_direction)
{
    // fmod keeps the sign of its dividend, so a negative direction needs one more circle: -1.0
    // becomes 5.283, while 7.0 becomes 0.717.
    const double d = std::fmod(i_direction, TWO_PI);
    return d < 0.0 ? d + TWO_PI : d;
}

double difference(double i_wanted, double i_measured)
{
    // Tested before subtracting, since infinity minus infinity is NaN, which would no longer
    // compare as unset.
    return allSet({i_wanted, i_measured}) ? i_wanted - i_measured : HUGE_VAL;
}

// Settings and station values: a failed read is a fault of the OS
// interface, reported, and the value becomes unset.
void readSetting(std::uint16_t i_id, double& o_value)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    const RcT rc = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    // The check doubles as the condition, so a failed read also replaces the old content of
    // o_value and nothing outdated enters a computation.
    o_value = QUARLO_ASSERT(RC_OK==rc) ? value : HUGE_VAL;
}

void readStationValue(std::uint16_t i_id, double& o_value)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    const RcT rc = getDoubleValueRetry(static_cast<std::int16_t>(i_id), READ_MODE_STORED, &display, &value);
    o_value = QUARLO_ASSERT(RC_OK==rc) ? value : HUGE_VAL;
}

// Empty when the text cannot be read.
WStringC readText(std::uint16_t i_id)
{
    char text[TEXT_SIZE + 1] = {};
    const RcT rc = olmetGetSysString(i_id, text);
    return QUARLO_ASSERT(RC_OK==rc) ? WStringC(text) : WStringC();
}

// Raises no assertion, unlike the readers above; after a failed read the caller gets its own
// i_failed, such as -1 for the prism type.
short readShort(std::uint16_t i_id, short i_failed)
{
    std::int16_t value = 0;
    return olmetGetSysShort(i_id, &value) == RC_OK ? value : i_failed;
}

// Not empty, 8-bit only, no "*" or "?". An id that does not fit the
// 18-byte buffer is outside the contract: reported and refused.
bool isPointIdUsable(const WStringC& i_id)
{
    if (i_id.isEmpty()) {
        return false;
    }
    char text[TEXT_SIZE] = {};
    // The length is tested first and leaves room for the terminating zero: 17 characters pass, 18
    // are refused.
    if (!QUARLO_ASSERT(i_id.length() < static_cast<int>(TEXT_SIZE)) || !i_id.getString(text, TEXT_SIZE)) {
        return false;
    }
    return std::strchr(text, '*') == nullptr && std::strchr(text, '?') == nullptr;
}

DateTimeC unsetTime()
{
    return DateTimeC(DateTimeC::INVALID_TIME);
}

} // namespace

StoGlobalC::StoGlobalC() : m_targetTime(unsetTime()) {}

bool StoGlobalC::init()
{
    m_jobName = readText(SYS_CURRENT_JOB);
    m_manualPtId = WStringC();
    m_searchPattern = WStringC("*");
    m_targetPtId = WStringC();
    m_targetCode = WStringC();

    for (double* p : {&m_targetAzimuth, &m_corrHD, &m_targetHD, &m_diffHz, &m_diffHD, &m_stakeDist,
                      &m_diffH, &m_diffLong, &m_diffTrans, &m_diffE, &m_diffN}) {
        *p = HUGE_VAL;
    }
    sto::readValueRetry(SYS_HZ, READ_MODE_STORED, m_measHz);
    sto::readValueRetry(SYS_V, READ_MODE_STORED, m_measV);
    for (double* p : {&m_measHz23, &m_measV23, &m_measHD, &m_manualHz, &m_manualHD, &m_measSD23, &m_measSD23Copy,
                      &m_measSD, &m_measDH23}) {
        *p = HUGE_VAL;
    }

    m_stationId = readText(SYS_STATION_ID);
    readSetting(SYS_STATION_EAST, m_stationE);
    readSetting(SYS_STATION_NORTH, m_stationN);
    readSetting(SYS_STATION_HEIGHT, m_stationH);
    readSetting(SYS_INSTRUMENT_HEIGHT, m_instHeight);

    for (double* p : {&m_targetE, &m_targetN, &m_targetH, &m_manualE, &m_manualN, &m_manualH}) {
        *p = HUGE_VAL;
    }
    // Before the first readMeasurement the measured point sits on the station. The line between
    // them then has no length, which leaves the longitudinal and transversal differences unset.
    m_measE = m_stationE;
    m_measN = m_stationN;
    m_measH = m_stationH;

    readCorrections();

    // The search has to come before loadSearchResult, which takes the record the result stands on.
    // Without a usable one the target is cleared and init returns false.
    m_ptSrchResult.searchCurrentJob(m_searchPattern);
    m_ptSrchResult.countCandidates();
    m_targetLoaded = loadSearchResult();
    return m_targetLoaded;
}

// --- reading ----------------------------------------------------------------

bool StoGlobalC::readMeasurement()
{
    using sto::ONCE;
    using sto::RETRY;
    // Plain and stored readings go to separate members. The differences use the stored angles and
    // horizontal distance together with the plain point coordinates; recordSight chooses between
    // the two sets of angles.
    const bool bOk = sto::readValues({
        {SYS_HZ, READ_MODE_STORED, RETRY, &m_measHz},
        {SYS_HZ, READ_MODE_PLAIN, ONCE, &m_measHz23},
        {SYS_V, READ_MODE_STORED, RETRY, &m_measV},
        {SYS_V, READ_MODE_PLAIN, ONCE, &m_measV23},
        {SYS_SLOPE_DIST, READ_MODE_PLAIN, ONCE, &m_measSD23},
        {SYS_SLOPE_DIST, READ_MODE_STORED, RETRY, &m_measSD},
        {SYS_HORIZ_DIST, READ_MODE_STORED, RETRY, &m_measHD},
        {SYS_HORIZ_DIST, READ_MODE_PLAIN, ONCE, nullptr},
        {SYS_HEIGHT_DIFF, READ_MODE_STORED, RETRY, nullptr},
        {SYS_HEIGHT_DIFF, READ_MODE_PLAIN, ONCE, &m_measDH23},
        // The point of the last distance, which the record stores, whatever
        // the telescope did since; the angle to turn follows the telescope.
        {SYS_TARGET_EAST, READ_MODE_PLAIN, RETRY, &m_measE},
        {SYS_TARGET_NORTH, READ_MODE_PLAIN, RETRY, &m_measN},
        {SYS_TARGET_HEIGHT, READ_MODE_PLAIN, RETRY, &m_measH},
    });
    m_measSD23Copy = m_measSD23;
    return bOk;
}

RecordSightS StoGlobalC::recordSight() const
{
    if (!isSet(m_measSD23)) {
        return {m_measHz, m_measV, HUGE_VAL};
    }
    return {m_measHz23, m_measV23, m_measSD23, true, m_measE, m_measN, m_measH};
}

bool StoGlobalC::readCorrections()
{
    readSetting(SYS_REFLECTOR_HEIGHT, m_reflHeight);
    readSetting(SYS_TOTAL_PPM, m_ppm522);
    readSetting(SYS_EDM_PPM, m_ppm523);
    readSetting(SYS_SCALE_PPM, m_ppm524);
    readSetting(SYS_PRISM_CONSTANT, m_prismConst);
    readSetting(SYS_REFRACTION, m_refraction);
    m_prismType = readShort(STA_PRISM_TYPE, -1);
    switch (readShort(STA_FACE_OF_ORIENTATION, 0)) {
    case 0:
        m_faceRefFlag = true;
        break;
    case 1:
        m_faceRefFlag = false;
        break;
    // An unexpected value is reported and m_faceRefFlag stays as it was, while a failed read
    // counts as 0 and sets the flag.
    default:
        QUARLO_ASSERT(false);
        break;
    }
    return true;
}

bool StoGlobalC::readStation()
{
    m_stationId = readText(SYS_STATION_ID);
    readStationValue(SYS_STATION_EAST, m_stationE);
    readStationValue(SYS_STATION_NORTH, m_stationN);
    readStationValue(SYS_STATION_HEIGHT, m_stationH);
    readSetting(SYS_INSTRUMENT_HEIGHT, m_instHeight);
    return true;
}

bool StoGlobalC::readAll()
{
    char text[TEXT_SIZE + 1] = {};
    if (olmetGetSysString(SYS_CURRENT_JOB, text) != RC_OK) {
        m_jobName = WStringC();
        return false;
    }
    m_jobName = WStringC(text);
    // The chain stops at the first false. As readCorrections and readStation return true in any
    // case, it is a failed measurement that gives false here, and corrections and station then
    // keep their earlier values.
    return readMeasurement() && readCorrections() && readStation();
}

RcT StoGlobalC::writeReflHeight()
{
    const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_reflHeight, 0);
    if (rc != RC_OK) {
        m_reflHeight = HUGE_VAL;
    }
    return rc;
}

// --- computing --------------------------------------------------------------

double StoGlobalC::calcTargetAzimuth() const
{
    if (!allSet({m_targetE, m_targetN, m_stationE, m_stationN})) {
        return HUGE_VAL;
    }
    // East comes first, so the angle counts clockwise from north: due east gives pi/2, due west
    // -pi/2. The result is not brought into [0, 2pi), because calcAngleDiff accepts negative
    // directions.
    return std::atan2(m_targetE - m_stationE, m_targetN - m_stationN);
}

double StoGlobalC::calcTargetDistance() const
{
    return calcDistance(m_stationE, m_stationN, m_targetE, m_targetN);
}

double StoGlobalC::calcDistance(double i_e1, double i_n1, double i_e2, double i_n2)
{
    if (!allSet({i_e1, i_n1, i_e2, i_n2})) {
        return HUGE_VAL;
    }
    return std::sqrt((i_e2 - i_e1) * (i_e2 - i_e1) + (i_n2 - i_n1) * (i_n2 - i_n1));
}

double StoGlobalC::calcAngleDiff(double i_from, double i_to)
{
    if (!allSet({i_from, i_to})) {
        return HUGE_VAL;
    }
    // Two circles are added so that fmod normally gets a positive number; the second branch below
    // serves differences beyond that. From 0.2 to 6.0 the remainder is 5.8, more than pi, and
    // becomes -0.483, the short way back over zero. From 6.0 to 0.2 it is 0.483 and stays.
    double d = std::fmod(i_to - i_from + FOUR_PI, TWO_PI);
    if (d > PI) {
        d -= TWO_PI;
    } else if (d < -PI) {
        d += TWO_PI;
    }
    return d;
}

double StoGlobalC::calcCorrectedHD() const
{
    const double factor = ppmFactorOf(m_ppm523, m_ppm524);
    return allSet({m_measHD, factor}) ? m_measHD * factor : HUGE_VAL;
}

double StoGlobalC::faceCorrectedHz() const
{
    if (!isSet(m_measHz)) {
        return HUGE_VAL;
    }
    // V above pi is the second face. With the flag true, V = 4.7 turns Hz 1.0 into 4.142; with the
    // flag false the same V leaves it at 1.0. The sum may exceed 2pi, which calcAngleDiff takes
    // out.
    const bool bOtherFace = (m_measV > PI && m_faceRefFlag) || (m_measV <= PI && !m_faceRefFlag);
    return bOtherFace ? m_measHz + PI : m_measHz;
}

void StoGlobalC::calcLineDiffs(double i_wantedE, double i_wantedN)
{
    m_diffLong = HUGE_VAL;
    m_diffTrans = HUGE_VAL;
    if (!allSet({m_measE, m_measN, m_stationE, m_stationN, i_wantedE, i_wantedN})) {
        return;
    }
    // d1 and d2 lead from the station to the measured point, d3 and d4 from there to the wanted
    // one. The scalar product gives the part along the line, positive when the wanted point is
    // farther out; the cross product gives the part across it, positive to the right as seen from
    // the station. With the station at (0, 0), a measured point (0, 10) and a wanted point (1,
    // 12), both as (E, N), the results are 2 and 1.
    const double d1 = m_measE - m_stationE;
    const double d2 = m_measN - m_stationN;
    const double d3 = i_wantedE - m_measE;
    const double d4 = i_wantedN - m_measN;
    const double length = std::sqrt(d1 * d1 + d2 * d2);
    // A measured point on the station gives the line no direction.
    if (length < TINY) {
        return;
    }
    m_diffLong = (d1 * d3 + d2 * d4) / length;
    m_diffTrans = (d2 * d3 - d1 * d4) / length;
}

// The azimuth and the two distances are stored first because the differences are formed from these
// members. The result is true even when differences stay unset, so a caller has to test the values
// themselves.
bool StoGlobalC::calcTargetDiffs()
{
    m_targetAzimuth = calcTargetAzimuth();
    m_corrHD = calcCorrectedHD();
    m_targetHD = calcTargetDistance();
    m_diffHz = calcAngleDiff(faceCorrectedHz(), m_targetAzimuth);
    m_diffHD = difference(m_targetHD, m_corrHD);
    m_stakeDist = m_targetHD;
    m_diffH = difference(m_targetH, m_measH);
    calcLineDiffs(m_targetE, m_targetN);
    m_diffE = difference(m_targetE, m_measE);
    m_diffN = difference(m_targetN, m_measN);
    return true;
}

void StoGlobalC::calcManualDiffs()
{
    // With Hz counted counter-clockwise the direction is typed as the circle
    // shows it, so the point's bearing is the full circle minus it: the
    // direction the difference guides the telescope to. Taken as typed, the
    // recorded point would be the mirror of the one staked out.
    const bool bCounterClockwise = readShort(STA_HZ_DIRECTION, 0) == 1;
    // Counted counter-clockwise, a typed 1.0 becomes 5.283, and a distance of 10 then gives an
    // east offset of -8.41 and a north offset of 5.40. A typed 0 becomes 2pi, which oneCircle
    // brings back to 0.
    const double wanted = bCounterClockwise && isSet(m_manualHz) ? TWO_PI - m_manualHz : m_manualHz;
    if (allSet({m_manualHD, wanted, m_stationE, m_stationN})) {
        const double bearing = oneCircle(wanted);
        m_manualE = m_stationE + m_manualHD * std::sin(bearing);
        m_manualN = m_stationN + m_manualHD * std::cos(bearing);
    } else {
        m_manualE = HUGE_VAL;
        m_manualN = HUGE_VAL;
    }
    m_corrHD = calcCorrectedHD();

    m_diffHz = calcAngleDiff(faceCorrectedHz(), wanted);
    // The sign follows the sense in which the circle counts. The manual dialog hands the same
    // setting to stoHint, so the two reversals belong together and have to be changed together.
    if (bCounterClockwise && isSet(m_diffHz)) {
        m_diffHz = -m_diffHz;
    }
    m_diffHD = difference(m_manualHD, m_corrHD);
    m_stakeDist = calcDistance(m_stationE, m_stationN, m_manualE, m_manualN);
    m_diffH = difference(m_manualH, m_measH);
    calcLineDiffs(m_manualE, m_manualN);
    m_diffE = difference(m_manualE, m_measE);
    m_diffN = difference(m_manualN, m_measN);
}

// --- composite updates ------------------------------------------------------

void StoGlobalC::updateMeasTarget()
{
    readMeasurement();
    calcTargetDiffs();
}

void StoGlobalC::updateMeasManual()
{
    readMeasurement();
    calcManualDiffs();
}

void StoGlobalC::updateCorrTarget()
{
    readCorrections();
    readMeasurement();
    calcTargetDiffs();
}

void StoGlobalC::updateCorrManual()
{
    readCorrections();
    readMeasurement();
    calcManualDiffs();
}

void StoGlobalC::updateStationTarget()
{
    readStation();
    calcTargetDiffs();
}

void StoGlobalC::updateStationManual()
{
    readStation();
    calcManualDiffs();
}

// Computes even after a failed read, so that the differences fit the members as they now are; the
// return value speaks of the reading alone.
bool StoGlobalC::updateAllTarget()
{
    const bool bOk = readAll();
    calcTargetDiffs();
    return bOk;
}

bool StoGlobalC::updateAllManual()
{
    const bool bOk = readAll();
    calcManualDiffs();
    return bOk;
}

// Both computations write the same difference members, so those of the manual point remain at the
// end; with the calls exchanged the target's would. The result of readAll is not passed on.
void StoGlobalC::updateAll()
{
    readAll();
    calcTargetDiffs();
    calcManualDiffs();
}

// --- target -----------------------------------------------------------------

void StoGlobalC::clearTarget()
{
    m_targetE = HUGE_VAL;
    m_targetN = HUGE_VAL;
    m_targetH = HUGE_VAL;
    m_targetPtId = WStringC();
    m_targetCode = WStringC();
    m_targetSource = WStringC();
}

bool StoGlobalC::loadTargetRecord(const FSAddressC& i_recId, bool i_bTakeTime)
{
    // getItemType is not asked about an invalid address. findTarget relies on this when it passes
    // an empty address to have the target cleared.
    const std::uint8_t type = i_recId.isValid() ? FSItemC::getItemType(i_recId) : 0;
    if (type == FSItemC::FS_MEASUREMENT) {
        FSMeasurementC aMeas;
        if (aMeas.restore(i_recId)) {
            QUARLO_ASSERT(!aMeas.isLogDeleted());
            QUARLO_ASSERT(aMeas.getIsDistanceAvailable());
            QUARLO_ASSERT(aMeas.getSubApplicationId()!=ApplIdOrientation);
            QUARLO_ASSERT(aMeas.getApplicationId()!=ApplIdHeightTransfer);
            QUARLO_ASSERT(aMeas.getApplicationId()!=ApplIdFreeStation);
            m_targetE = aMeas.getEast();
            m_targetN = aMeas.getNorth();
            m_targetH = aMeas.getHeight();
            if (i_bTakeTime) {
                m_targetTime = aMeas.getTimeStamp();
            }
            m_targetPtId = WStringC(aMeas.getPtId());
            m_targetCode = WStringC();
            m_targetSource = RStringC(TXT_FROM_MEASUREMENT);
            return true;
        }
    } else if (type == FSItemC::FS_FIXED_POINT) {
        FSFixedPointC aFixPt;
        if (aFixPt.restore(i_recId)) {
            QUARLO_ASSERT(!aFixPt.isLogDeleted());
            m_targetE = aFixPt.getEast();
            m_targetN = aFixPt.getNorth();
            m_targetH = aFixPt.getHeight();
            if (i_bTakeTime) {
                m_targetTime = unsetTime();
            }
            m_targetPtId = WStringC(aFixPt.getPtId());
            m_targetCode = WStringC(aFixPt.getCode());
            m_targetSource = RStringC(TXT_FROM_FIXED_POINT);
            return true;
        }
    }
    // Reached for other record types and for a failed restore alike, so that no coordinates of the
    // former target stay behind.
    clearTarget();
    if (i_bTakeTime) {
        m_targetTime = unsetTime();
    }
    return false;
}

bool StoGlobalC::loadSearchResult()
{
    return loadTargetRecord(m_ptSrchResult.getRecId(), true);
}

void StoGlobalC::reloadTarget()
{
    loadSearchResult();
    m_targetHD = calcTargetDistance();
    calcTargetDiffs();
}

// Leaves m_diffHz, which follows the telescope and needs no distance, and m_stakeDist, which runs
// from the station to the target. Has to come after calcTargetDiffs, which would fill these
// members again.
void StoGlobalC::dropMeasuredDiffs()
{
    m_diffHD = HUGE_VAL;
    m_diffH = HUGE_VAL;
    m_diffLong = HUGE_VAL;
    m_diffTrans = HUGE_VAL;
    m_diffE = HUGE_VAL;
    m_diffN = HUGE_VAL;
}

bool StoGlobalC::isTargetEligible(const FSAddressC& i_recId) const
{
    if (!i_recId.isValid()) {
        return false;
    }
    const char* pPtId = nullptr;
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    // Both records are declared ahead of the switch so that they outlive it: pPtId comes from one
    // of them and is still used after it.
    FSMeasurementC aMeas;
    FSFixedPointC aFixPt;
    switch (FSItemC::getItemType(i_recId)) {
    case FSItemC::FS_MEASUREMENT:
        if (!aMeas.restore(i_recId)) {
            return false;
        }
        QUARLO_ASSERT(!aMeas.isLogDeleted());
        east = aMeas.getEast();
        north = aMeas.getNorth();
        pPtId = aMeas.getPtId();
        break;
    case FSItemC::FS_FIXED_POINT:
        if (!aFixPt.restore(i_recId)) {
            return false;
        }
        QUARLO_ASSERT(!aFixPt.isLogDeleted());
        east = aFixPt.getEast();
        north = aFixPt.getNorth();
        pPtId = aFixPt.getPtId();
        break;
    default:
        return false;
    }
    // East and north are required, the height is not; a target without one simply gets no height
    // difference.
    return allSet({east, north}) && isPointIdValid(WStringC(pPtId), false);
}

namespace {

// The newest record of the iterator's walk that the engine accepts; the
// walk starts at the first record and steps back, wrapping to the last.
FSAddressC newestEligible(FSItemIteratorC& io_iter, const StoGlobalC& i_engine)
{
    // The count taken up front ends the walk after one round; since the iterator wraps, it gives
    // no end of its own.
    const int total = io_iter.total();
    for (int i = 0; i < total; ++i) {
        io_iter.prev();
        const FSAddressC recId = io_iter.current();
        if (i_engine.isTargetEligible(recId)) {
            QUARLO_ASSERT(recId.isValid());
            return recId;
        }
    }
    return FSAddressC();
}

} // namespace

bool StoGlobalC::findTarget()
{
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);

    char jobName[TEXT_SIZE + 1] = {};
    const RcT rc = olmetGetSysString(SYS_CURRENT_JOB, jobName);
    QUARLO_ASSERT(RC_OK==rc);
    char ptId[TEXT_SIZE] = {};
    // Clears the id along with the rest of the target, so a caller that still wants to show a
    // refused id has to keep a copy.
    if (!isPointIdUsable(m_targetPtId) || !m_targetPtId.getString(ptId, TEXT_SIZE)) {
        return loadTargetRecord(FSAddressC(), false);
    }

    FSFixPtIteratorC fixedPoints;
    fixedPoints.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    fixedPoints.findPtId(jobName, ptId);
    FSAddressC chosen;
    if (fixedPoints.total() > 0) {
        // A fixed point of the id rules out its measurements, even when
        // none of the fixed points can serve.
        chosen = newestEligible(fixedPoints, *this);
    } else {
        FSMeasIteratorC measurements;
        measurements.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
        measurements.initPtId(jobName, ptId);
        chosen = newestEligible(measurements, *this);
    }
    // With false for the time, m_targetTime keeps what the last search result set.
    return loadTargetRecord(chosen, false);
}

// --- checks -----------------------------------------------------------------

bool StoGlobalC::isTargetValid() const
{
    if (!isPointIdUsable(m_targetPtId)) {
        return false;
    }
    // Besides a full position, a height alone will do. East without north is refused, whether or
    // not a height is set.
    const bool bPosition = allSet({m_targetE, m_targetN});
    const bool bHeightOnly = isSet(m_targetH) && !isSet(m_targetE) && !isSet(m_targetN);
    return bPosition || bHeightOnly;
}

bool StoGlobalC::isManualPointValid() const
{
    // A height is not required, and a distance of 0 counts as set.
    return isPointIdUsable(m_manualPtId) && allSet({m_manualHD, m_manualHz});
}

bool StoGlobalC::isStationValid() const
{
    return isPointIdUsable(m_stationId) && allSet({m_stationE, m_stationN});
}

// --- the point handed over for recording ------------------------------------

void StoPointDataC::setPointId(const char* i_szPointId)
{
    if (!QUARLO_ASSERT(NULL != i_szPointId)) {
        return;
    }
    // Never read beyond the caller's text nor write beyond the buffer.
    std::memset(m_szPointId, 0, sizeof m_szPointId);
    // At most 17 characters are copied, so the last of the 18 bytes keeps the zero from the
    // clearing and a longer text is cut but still terminated.
    std::strncpy(m_szPointId, i_szPointId, sizeof m_szPointId - 1);
}
