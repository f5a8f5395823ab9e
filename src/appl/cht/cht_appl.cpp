#include "appl/cht/cht_appl.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// Temporary items of the two points.
constexpr std::uint16_t ITEM_NEWER_EAST = 1002;
constexpr std::uint16_t ITEM_NEWER_ID = 1005;
constexpr std::uint16_t ITEM_OLDER_EAST = 1006;
constexpr std::uint16_t ITEM_OLDER_ID = 1009;
constexpr std::int32_t UNIT_COORDINATE = 5;
constexpr std::int32_t UNIT_TEXT = 0;
constexpr std::uint8_t NO_FLAG = 255;

// The measured target.
constexpr std::uint16_t SYS_POINT_ID = 11;
constexpr std::uint16_t SYS_TARGET_EAST = 81;

constexpr int STORE_ATTEMPTS = 2;
constexpr int RESET_ATTEMPTS = 5;

constexpr std::size_t ID_SIZE = 18; // 17 characters and the terminator

struct PointS {
    double m_coords[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    char m_id[ID_SIZE] = {};
};

bool writePoint(std::uint16_t i_firstItem, const PointS& i_point)
{
    for (std::uint16_t i = 0; i < 3; ++i) {
        if (olmetSetTempValue(i_firstItem + i, nullptr, i_point.m_coords[i], UNIT_COORDINATE, NO_FLAG, 0) != RC_OK) {
            return false;
        }
    }
    return olmetSetTempValue(i_firstItem + 3, i_point.m_id, 0.0, UNIT_TEXT, NO_FLAG, 0) == RC_OK;
}

// The older point first: a write that fails half-way leaves the newer one
// as it was.
bool chtWritePoints(const PointS& i_newer, const PointS& i_older)
{
    return writePoint(ITEM_OLDER_EAST, i_older) && writePoint(ITEM_NEWER_EAST, i_newer);
}

// Writes both points; after a failure all temporary items are cleared and
// the write is tried again, up to i_attempts in all.
bool writePointsRetrying(const PointS& i_newer, const PointS& i_older, int i_attempts)
{
    bool bWritten = chtWritePoints(i_newer, i_older);
    for (int attempt = 1; !bWritten && attempt < i_attempts; ++attempt) {
        olmetClearTempValues();
        bWritten = chtWritePoints(i_newer, i_older);
    }
    QUARLO_ASSERT(bWritten);
    return bWritten;
}

PointS readStoredNewerPoint()
{
    PointS point;
    for (std::uint16_t i = 0; i < 3; ++i) {
        const char* pText = nullptr;
        double display = 0.0;
        double value = HUGE_VAL;
        std::int32_t unitType = 0;
        std::uint8_t flag = 0;
        if (olmetGetTempValue(ITEM_NEWER_EAST + i, &pText, &display, &value, &unitType, &flag) == RC_OK) {
            point.m_coords[i] = value;
        }
    }
    const char* pText = nullptr;
    double display = 0.0;
    double value = 0.0;
    std::int32_t unitType = -1;
    std::uint8_t flag = 0;
    if (olmetGetTempValue(ITEM_NEWER_ID, &pText, &display, &value, &unitType, &flag) == RC_OK &&
        unitType == UNIT_TEXT && pText != nullptr) {
        std::snprintf(point.m_id, sizeof point.m_id, "%s", pText);
    }
    return point;
}

PointS readMeasuredTarget()
{
    PointS point;
    for (std::uint16_t i = 0; i < 3; ++i) {
        double display = 0.0;
        const RcT retval = olmetGetSysDouble(SYS_TARGET_EAST + i, READ_MODE_PLAIN, &display, &point.m_coords[i]);
        QUARLO_ASSERT(RC_OK == retval || TMC_ACCURACY_GUARANTEE == retval);
    }
    const RcT retval = olmetGetSysString(SYS_POINT_ID, point.m_id);
    QUARLO_ASSERT(RC_OK == retval);
    return point;
}

} // namespace

bool chtStoreMeasuredPoint(char i_applId)
{
    PointS newer;
    PointS older;
    if (i_applId == ApplIdMeasRec || i_applId == ApplIdTacheometry) {
        older = readStoredNewerPoint();
        newer = readMeasuredTarget();
    }
    return writePointsRetrying(newer, older, STORE_ATTEMPTS);
}

bool chtResetPoints()
{
    return writePointsRetrying(PointS(), PointS(), RESET_ATTEMPTS);
}
