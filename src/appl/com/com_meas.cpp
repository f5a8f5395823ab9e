#include "appl/com/com_meas.h"

#include <cmath>

#include "appl/com/cht_points.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/com/lvl_lplum.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// An angle-only result, like TMC_ANGLE_NO_FULL_CORR.
constexpr RcT TMC_ANGLE_ONLY = 1289;
// A failed distance with a box of its own.
constexpr RcT TMC_DIST_FAILED = 1294;

// Temporary item: 0.0 while the error of the latest measurement has not
// been shown, 1.0 once it has.
constexpr std::uint16_t TMP_DIST_ERROR_REPORTED = 1001;
constexpr std::int32_t UNIT_TYPE_REPORT_FLAG = 3;
// What the measurement status query is asked for: the distance's code.
constexpr std::int16_t MEAS_STATUS_DISTANCE = 2;

constexpr short COUNTER_FIRST_CLASS = 973;
constexpr int NOF_BOUNDED_CLASSES = 6;

// Tilt status from which the instrument is not level enough to measure.
constexpr std::int16_t TILT_NOT_LEVEL = 2;
constexpr AdgetC::IdT ADG_BUSY = 21;
constexpr std::int32_t DISTANCE_TIMEOUT_MS = 90000;
constexpr int READ_ATTEMPTS = 10;

// Measurement programs and modes.
constexpr std::int16_t MEAS_PROGRAM_DISTANCE = 14;
constexpr std::int16_t MEAS_MODE_DISTANCE = 0;
constexpr std::int16_t MEAS_PROGRAM_DISCARD = 3;
constexpr std::int16_t MEAS_MODE_DISCARD = 1;
constexpr std::int16_t MEAS_PROGRAM_HALT = 0;
constexpr std::int16_t MEAS_MODE_HALT = 1;

DistanceOsS s_os = {olmetGetSysDouble, olmetMeasureAndWait, olmetGetMeasStatus};

bool isUsable(RcT i_rc)
{
    switch (i_rc) {
    case RC_OK:
    case TMC_NO_FULL_CORRECTION:
    case TMC_ACCURACY_GUARANTEE:
    case TMC_ANGLE_OK:
    case TMC_ANGLE_NO_FULL_CORR:
    case TMC_ANGLE_ONLY:
        return true;
    default:
        return false;
    }
}

void setErrorReported(double i_reported)
{
    writeTempNumber(TMP_DIST_ERROR_REPORTED, i_reported, UNIT_TYPE_REPORT_FLAG);
}

// The status query knows the distance error more precisely.
RcT refineDistanceError(RcT i_rc)
{
    std::uint16_t code = 0;
    return s_os.m_pfnGetMeasStatus(MEAS_STATUS_DISTANCE, &code) == RC_OK ? code : i_rc;
}

void reportDistanceError(RcT i_rc)
{
    // A flag that cannot be read counts as not reported.
    const char* pText = nullptr;
    double display = 0.0;
    double reported = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    if (olmetGetTempValue(TMP_DIST_ERROR_REPORTED, &pText, &display, &reported, &unitType, &flag) != RC_OK) {
        reported = 0.0;
    }
    if (reported != 0.0) {
        return;
    }
    setErrorReported(1.0);
    ErrMsg6000C box(refineDistanceError(i_rc));
    box.runModal();
}

// Box 6030: the instrument is not level; its first answer opens the level
// box.
void offerLevelling()
{
    ErrMsg6030C box;
    if (box.runModal() == MsgBoxAdgC::RESULT_FIRST) {
        LvlLplumDlgC level;
        level.runModal();
    }
}

// The OS clears the offsets flag whenever it discards a distance.
class OffsetsFlagC {
public:
    OffsetsFlagC() : m_bActive(readStatusValue(STA_OFFSETS_ACTIVE) == 1) {}
    void restore() const
    {
        if (m_bActive) {
            writeStatusValue(STA_OFFSETS_ACTIVE, 1);
        }
    }

private:
    bool m_bActive;
};

// A failed distance: gone, and the check-tie points with it.
void discardFailedDistance(const OffsetsFlagC& i_offsets)
{
    olmetDoMeasure(MEAS_PROGRAM_DISCARD, MEAS_MODE_DISCARD);
    chtResetPoints();
    i_offsets.restore();
}

} // namespace

bool measureDistance(char i_applId)
{
    setErrorReported(0.0);
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    const OffsetsFlagC offsets;

    if (!checkTilt(true)) {
        setErrorReported(1.0);
        return false;
    }
    if (olmetDoMeasure(MEAS_PROGRAM_DISTANCE, MEAS_MODE_DISTANCE) == RC_ABORT) {
        offsets.restore();
        return false;
    }
    const RcT rc = s_os.m_pfnMeasureAndWait(DISTANCE_TIMEOUT_MS);
    bool bMeasured = false;
    switch (rc) {
    case RC_OK:
        bMeasured = !rejectNegativeDistance();
        if (bMeasured) {
            chtStoreMeasuredPoint(i_applId);
        }
        break;
    case TMC_NO_FULL_CORRECTION:
        // The distance stays; only the level is offered.
        chtResetPoints();
        offsets.restore();
        offerLevelling();
        break;
    case RC_ABORT:
        offsets.restore();
        break;
    case TMC_DIST_FAILED: {
        setErrorReported(1.0);
        discardFailedDistance(offsets);
        ErrMsg6050C box;
        box.runModal();
        break;
    }
    default: {
        setErrorReported(1.0);
        const RcT shown = rc == TMC_DIST_ERROR ? refineDistanceError(rc) : rc;
        discardFailedDistance(offsets);
        ErrMsg6000C box(shown);
        box.runModal();
        break;
    }
    }
    if (bMeasured) {
        countDistanceClass();
    }
    return bMeasured;
}

bool readMeasuredValue(std::int16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue)
{
    const RcT rc = s_os.m_pfnGetSysDouble(static_cast<std::uint16_t>(i_id), i_mode, o_pDisplay, o_pValue);
    if (isUsable(rc)) {
        return true;
    }
    if (rc == TMC_DIST_ERROR) {
        reportDistanceError(rc);
    }
    *o_pDisplay = HUGE_VAL;
    *o_pValue = HUGE_VAL;
    return false;
}

std::int16_t getDoubleValueRetry(std::int16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue)
{
    RcT rc = RC_OK;
    for (int attempt = 0; attempt < READ_ATTEMPTS; ++attempt) {
        rc = s_os.m_pfnGetSysDouble(static_cast<std::uint16_t>(i_id), i_mode, o_pDisplay, o_pValue);
        if (rc == RC_OK) {
            break;
        }
    }
    return static_cast<std::int16_t>(rc);
}

bool isDistanceOfAnotherSight()
{
    // Both readings come from the same sight when the distance was measured
    // on it; a turn of the telescope by far less than any pointing error
    // already makes another sight.
    constexpr double SAME_DIRECTION = 1e-9;
    const auto read = [](std::uint16_t i_id, std::int16_t i_mode) {
        double display = 0.0;
        double value = HUGE_VAL;
        olmetGetSysDouble(i_id, i_mode, &display, &value);
        return value;
    };
    for (const std::uint16_t id : {SYS_HZ, SYS_V}) {
        const double live = read(id, READ_MODE_STORED);
        const double measured = read(id, READ_MODE_PLAIN);
        if (std::fabs(live) < HUGE_VAL && std::fabs(measured) < HUGE_VAL &&
            !(std::fabs(live - measured) <= SAME_DIRECTION)) {
            return true;
        }
    }
    return false;
}

bool isDistanceOfSight()
{
    return readStatusValue(STA_DISTANCE_AVAILABLE) == 1 && !isDistanceOfAnotherSight();
}

bool isDistanceEnded()
{
    return readStatusValue(STA_DISTANCE_AVAILABLE) == 0;
}

namespace {

// A measurement program other than the distance's, with the offsets flag
// that the OS clears with it set again when it was set.
std::int16_t doMeasureKeepingOffsets(std::int16_t i_program, std::int16_t i_mode)
{
    const bool bOffsetsActive = readStatusValue(STA_OFFSETS_ACTIVE) == 1;
    RcT rc = olmetDoMeasure(i_program, i_mode);
    if (bOffsetsActive) {
        rc = writeStatusValue(STA_OFFSETS_ACTIVE, 1);
    }
    return static_cast<std::int16_t>(rc);
}

} // namespace

std::int16_t clearDistance()
{
    return doMeasureKeepingOffsets(MEAS_PROGRAM_DISCARD, MEAS_MODE_DISCARD);
}

std::int16_t haltMeasurement()
{
    return doMeasureKeepingOffsets(MEAS_PROGRAM_HALT, MEAS_MODE_HALT);
}

bool checkTilt(bool i_bAsk)
{
    if (readStatusValue(STA_TILT) < TILT_NOT_LEVEL) {
        return true;
    }
    if (i_bAsk) {
        offerLevelling();
    }
    return false;
}

bool rejectNegativeDistance()
{
    const double horizontal = readDoubleValue(SYS_HORIZ_DIST, READ_MODE_STORED);
    const double slope = readDoubleValue(SYS_SLOPE_DIST, READ_MODE_STORED);
    if (!(horizontal < 0.0) && !(slope < 0.0)) {
        return false;
    }
    clearDistance();
    setErrorReported(1.0);
    ErrMsg6540C box;
    box.runModal();
    return true;
}

double distanceClassBound(char i_c1, char i_c2)
{
    auto isBoundChar = [](char i_c) { return i_c >= '*' && i_c <= '9'; };
    if (!isBoundChar(i_c1) || !isBoundChar(i_c2)) {
        return HUGE_VAL;
    }
    return (i_c1 - '0') * 100.0 + (i_c2 - '0') * 10.0;
}

void countDistanceClass()
{
    const short mode = readStatusValue(STA_EDM_MODE);
    if (mode == 5 || mode == 9) {
        return;
    }
    char bounds[18] = {};
    const RcT retval = olmetGetSysString(SYS_DISTANCE_CLASSES, bounds);
    QUARLO_ASSERT(RC_OK == retval);
    const double slopeDistance = readDoubleValue(SYS_SLOPE_DIST, READ_MODE_PLAIN, HUGE_VAL);
    int distanceClass = 0;
    while (distanceClass < NOF_BOUNDED_CLASSES &&
           !(distanceClassBound(bounds[2 * distanceClass], bounds[2 * distanceClass + 1]) > slopeDistance)) {
        ++distanceClass;
    }
    incrementUsageCounter(static_cast<short>(COUNTER_FIRST_CLASS + distanceClass));
}

const DistanceOsS& distanceOs()
{
    return s_os;
}

DistanceOsS setDistanceOs(const DistanceOsS& i_os)
{
    const DistanceOsS previous = s_os;
    s_os = i_os;
    return previous;
}

double readMeasured(std::uint16_t i_id, std::int16_t i_mode)
{
    double display = 0.0;
    double value = HUGE_VAL;
    readMeasuredValue(static_cast<std::int16_t>(i_id), i_mode, &display, &value);
    return value;
}
