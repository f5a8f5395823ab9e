/*
 * Reads system values with retries, discards the current distance and counts measured distances by
 * length class. The retrying read goes through a replaceable table of OS functions, which other
 * code can reach through distanceOs; the remaining functions here call the OS or the value helpers
 * directly.
 */
#include "appl/com/com_dist.h"

#include <cmath>

#include "appl/com/com_func.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t SYS_SLOPE_DIST = 31;
constexpr std::uint16_t STA_EDM_MODE = 161;
constexpr std::uint16_t STA_OFFSETS_ACTIVE = 168;
constexpr std::uint16_t SYS_DISTANCE_CLASSES = 400;
constexpr short COUNTER_FIRST_CLASS = 973;
constexpr int NOF_BOUNDED_CLASSES = 6;

constexpr int READ_ATTEMPTS = 10;

// Measurement program and mode that discard the distance.
constexpr std::int16_t MEAS_PROGRAM_DISCARD = 3;
constexpr std::int16_t MEAS_MODE_DISCARD = 1;

DistanceOsS s_os = {olmetGetSysDouble, olmetMeasureAndWait, olmetGetMeasStatus};

} // namespace

const DistanceOsS& distanceOs()
{
    return s_os;
}

DistanceOsS setDistanceOs(const DistanceOsS& i_os)
{
    // The former table is handed back so that the caller can restore it.
    const DistanceOsS previous = s_os;
    s_os = i_os;
    return previous;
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

std::int16_t clearDistance()
{
    // The flag is read before the discard and written again after it, so active offsets stay
    // active. The result is then that of the write, not of the measure call.
    const bool bOffsetsActive = readStatusValue(STA_OFFSETS_ACTIVE) == 1;
    RcT rc = olmetDoMeasure(MEAS_PROGRAM_DISCARD, MEAS_MODE_DISCARD);
    if (bOffsetsActive) {
        rc = writeStatusValue(STA_OFFSETS_ACTIVE, 1);
    }
    return static_cast<std::int16_t>(rc);
}

double distanceClassBound(char i_c1, char i_c2)
{
    auto isBoundChar = [](char i_c) { return i_c >= '*' && i_c <= '9'; };
    if (!isBoundChar(i_c1) || !isBoundChar(i_c2)) {
        return HUGE_VAL;
    }
    // '1' and '5' give 1 * 100 + 5 * 10 = 150. A zero byte, as after a short text, fails the range
    // test and leaves the class unbounded.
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
    // A distance equal to a bound belongs to the next class: with bounds 50 and 100, a distance of
    // 50 gives class 1 and counter 974. Beyond all six bounds it is class 6, counter 979.
    while (distanceClass < NOF_BOUNDED_CLASSES &&
           !(distanceClassBound(bounds[2 * distanceClass], bounds[2 * distanceClass + 1]) > slopeDistance)) {
        ++distanceClass;
    }
    incrementUsageCounter(static_cast<short>(COUNTER_FIRST_CLASS + distanceClass));
}
