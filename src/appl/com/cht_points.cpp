/*
 * Keeps two measured points in temporary items, each as three coordinates followed by an id.
 * Storing works on copies in memory: the newer point is read back as the older one, the measured
 * target becomes the newer one, and both are then written in one pass. Clearing takes the same
 * write path with default points, so a cleared point is one with HUGE_VAL coordinates and an empty
 * id.
 */
#include "appl/com/cht_points.h"

#include <cstdint>
#include <cstdio>

#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

using chtpoints::ITEM_NEWER_EAST;
using chtpoints::ITEM_OLDER_EAST;
using chtpoints::PointS;
using chtpoints::readStoredPoint;

namespace {

constexpr std::int32_t UNIT_COORDINATE = 5;
constexpr std::int32_t UNIT_TEXT = 0;
constexpr std::uint8_t NO_FLAG = 255;

constexpr int STORE_ATTEMPTS = 2;
constexpr int RESET_ATTEMPTS = 5;

// Fills four consecutive items, for 1006 the coordinates in 1006 to 1008 and the id in 1009. The
// first failure ends it, and items already written keep their new values.
bool writePoint(std::uint16_t i_firstItem, double i_dEast, double i_dNorth, double i_dHeight, const char* i_pcId)
{
    const double coords[] = {i_dEast, i_dNorth, i_dHeight};
    for (std::uint16_t i = 0; i < 3; ++i) {
        if (olmetSetTempValue(i_firstItem + i, nullptr, coords[i], UNIT_COORDINATE, NO_FLAG, 0) != RC_OK) {
            return false;
        }
    }
    return olmetSetTempValue(i_firstItem + 3, i_pcId != nullptr ? i_pcId : "", 0.0, UNIT_TEXT, NO_FLAG, 0) == RC_OK;
}

bool writePoints(const PointS& i_newer, const PointS& i_older)
{
    return chtWritePoints(i_newer.m_coords[0], i_newer.m_coords[1], i_newer.m_coords[2], i_newer.m_id,
                          i_older.m_coords[0], i_older.m_coords[1], i_older.m_coords[2], i_older.m_id);
}

// Writes both points; after a failure all temporary items are cleared and
// the write is tried again, up to i_attempts in all.
bool writePointsRetrying(const PointS& i_newer, const PointS& i_older, int i_attempts)
{
    bool bWritten = writePoints(i_newer, i_older);
    // The first write counts as an attempt: with i_attempts 2 the order is write, clear, write.
    // Nothing is cleared after the last failure, so some items may then be filled and others not.
    for (int attempt = 1; !bWritten && attempt < i_attempts; ++attempt) {
        olmetClearTempValues();
        bWritten = writePoints(i_newer, i_older);
    }
    QUARLO_ASSERT(bWritten);
    return bWritten;
}

PointS readMeasuredTarget()
{
    PointS point;
    for (std::uint16_t i = 0; i < 3; ++i) {
        double display = 0.0;
        const RcT retval = olmetGetSysDouble(SYS_TARGET_EAST + i, READ_MODE_PLAIN, &display, &point.m_coords[i]);
        // A coordinate returned with TMC_ACCURACY_GUARANTEE is accepted like one with RC_OK.
        QUARLO_ASSERT(RC_OK == retval || TMC_ACCURACY_GUARANTEE == retval);
    }
    const RcT retval = olmetGetSysString(SYS_POINT_ID, point.m_id);
    QUARLO_ASSERT(RC_OK == retval);
    return point;
}

} // namespace

namespace chtpoints {

bool readStoredPoint(std::uint16_t i_firstItem, PointS& o_point)
{
    bool bRead = true;
    for (std::uint16_t i = 0; i < 3; ++i) {
        const char* pText = nullptr;
        double display = 0.0;
        double value = HUGE_VAL;
        std::int32_t unitType = 0;
        std::uint8_t flag = 0;
        if (olmetGetTempValue(i_firstItem + i, &pText, &display, &value, &unitType, &flag) == RC_OK) {
            o_point.m_coords[i] = value;
        } else {
            bRead = false;
        }
    }
    const char* pText = nullptr;
    double display = 0.0;
    double value = 0.0;
    // Starts at -1 because 0 is UNIT_TEXT and would pass the check below without the call having
    // set it.
    std::int32_t unitType = -1;
    std::uint8_t flag = 0;
    if (olmetGetTempValue(i_firstItem + 3, &pText, &display, &value, &unitType, &flag) == RC_OK &&
        unitType == UNIT_TEXT && pText != nullptr) {
        std::snprintf(o_point.m_id, sizeof o_point.m_id, "%s", pText);
    }
    // The id has no part in the result; only a coordinate that cannot be read makes it false.
    return bRead;
}

} // namespace chtpoints

// The older point first: a write that fails half-way leaves the newer one
// as it was.
bool chtWritePoints(double i_dNewerEast, double i_dNewerNorth, double i_dNewerHeight, const char* i_pcNewerId,
                    double i_dOlderEast, double i_dOlderNorth, double i_dOlderHeight, const char* i_pcOlderId)
{
    return writePoint(ITEM_OLDER_EAST, i_dOlderEast, i_dOlderNorth, i_dOlderHeight, i_pcOlderId) &&
           writePoint(ITEM_NEWER_EAST, i_dNewerEast, i_dNewerNorth, i_dNewerHeight, i_pcNewerId);
}

bool chtStoreMeasuredPoint(char i_applId)
{
    PointS newer;
    PointS older;
    if (i_applId == ApplIdMeasRec || i_applId == ApplIdTacheometry) {
        // Must come before the write, which overwrites these items. The result is not needed, as
        // an unread coordinate stays HUGE_VAL.
        readStoredPoint(ITEM_NEWER_EAST, older);
        newer = readMeasuredTarget();
    }
    return writePointsRetrying(newer, older, STORE_ATTEMPTS);
}

bool chtResetPoints()
{
    return writePointsRetrying(PointS(), PointS(), RESET_ATTEMPTS);
}
