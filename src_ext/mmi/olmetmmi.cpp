#include "lib_mmi/olmetmmi.h"

#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t STA_ANGLE_UNIT = 40;
constexpr std::uint16_t STA_DIST_UNIT = 41;
constexpr std::uint16_t STA_ANGLE_DISPLAY_A = 50;
constexpr std::uint16_t STA_ANGLE_DISPLAY_B = 55;
constexpr std::uint16_t SYS_ANGLE_CLASS = 20;
// Instruments whose angle class lies below this are of the fine class.
constexpr double FINE_ANGLE_CLASS = 0.000012;

constexpr std::int16_t DIST_FT_IN_STORED = 7;
constexpr std::int16_t DIST_LEGACY_METRE = 4;

struct PairT {
    std::int16_t s50;
    std::int16_t s55;
    bool operator==(const PairT&) const = default;
};

// Pairs of the levels 3, 2 and 1 for each new unit.
struct LevelsT {
    PairT level3;
    PairT level2;
    PairT level1;
};

bool readShort(std::uint16_t i_id, std::int16_t* o_pValue)
{
    return olmetGetSysShort(i_id, o_pValue) == RC_OK;
}

} // namespace

std::uint16_t olmetGetAngleUnit()
{
    std::int16_t unit = 0;
    if (!readShort(STA_ANGLE_UNIT, &unit)) {
        return 0;
    }
    if (unit < 0 || unit > 3) {
        QUARLO_ASSERT(false);
        return 0;
    }
    return static_cast<std::uint16_t>(unit);
}

bool olmetSetAngleUnit(std::uint16_t i_unit)
{
    if (i_unit > 3) {
        return false;
    }
    std::int16_t setting50 = 0;
    std::int16_t setting55 = 0;
    readShort(STA_ANGLE_DISPLAY_A, &setting50);
    readShort(STA_ANGLE_DISPLAY_B, &setting55);
    double display = 0.0;
    double angleClass = 0.0;
    olmetGetSysDouble(SYS_ANGLE_CLASS, READ_MODE_PLAIN, &display, &angleClass);
    olmetAdjustAngleDisplay(i_unit, &setting50, &setting55, angleClass < FINE_ANGLE_CLASS);

    const RcT rc40 = olmetSetSysShort(STA_ANGLE_UNIT, static_cast<std::int16_t>(i_unit));
    const RcT rc50 = olmetSetSysShort(STA_ANGLE_DISPLAY_A, setting50);
    const RcT rc55 = olmetSetSysShort(STA_ANGLE_DISPLAY_B, setting55);
    return rc40 == RC_OK && rc50 == RC_OK && rc55 == RC_OK;
}

void olmetAdjustAngleDisplay(std::uint16_t i_unit, std::int16_t* io_pSetting50, std::int16_t* io_pSetting55,
                             bool i_bFine)
{
    static const LevelsT s_fineDecimal{{3, 1}, {4, 5}, {4, 1}};
    static const LevelsT s_coarseDecimal{{3, 5}, {3, 1}, {4, 5}};
    static const LevelsT s_dms{{4, 10}, {4, 5}, {4, 1}};
    static const LevelsT s_mil{{1, 1}, {2, 5}, {2, 1}};

    const LevelsT* pLevels = nullptr;
    switch (i_unit) {
    case 0:
    case 1:
        pLevels = i_bFine ? &s_fineDecimal : &s_coarseDecimal;
        break;
    case 2:
        pLevels = &s_dms;
        break;
    case 3:
        pLevels = &s_mil;
        break;
    default:
        return;
    }
    // A pair that is one of the unit's level pairs keeps its level; any
    // other pair falls to level 1.
    const PairT current{*io_pSetting50, *io_pSetting55};
    if (current == pLevels->level3 || current == pLevels->level2) {
        return;
    }
    *io_pSetting50 = pLevels->level1.s50;
    *io_pSetting55 = pLevels->level1.s55;
}

std::uint16_t olmetGetDistanceUnit()
{
    std::int16_t unit = 0;
    if (!readShort(STA_DIST_UNIT, &unit)) {
        QUARLO_ASSERT(false);
        return 0;
    }
    switch (unit) {
    case 0:
    case 1:
    case 2:
        return static_cast<std::uint16_t>(unit);
    case DIST_FT_IN_STORED:
        return 3;
    case DIST_LEGACY_METRE:
        olmetSetSysShort(STA_DIST_UNIT, 0);
        return 0;
    default:
        QUARLO_ASSERT(false);
        olmetSetSysShort(STA_DIST_UNIT, 0);
        return 0;
    }
}

bool olmetSetDistanceUnit(std::uint16_t i_unit)
{
    std::int16_t stored = 0;
    switch (i_unit) {
    case 0:
    case 1:
    case 2:
        stored = static_cast<std::int16_t>(i_unit);
        break;
    case 3:
        stored = DIST_FT_IN_STORED;
        break;
    default:
        return false;
    }
    return olmetSetSysShort(STA_DIST_UNIT, stored) == RC_OK;
}

std::uint16_t olmetGetDisplayUnit40()
{
    std::int16_t unit = 0;
    if (!readShort(STA_ANGLE_UNIT, &unit)) {
        return 0;
    }
    switch (unit) {
    case 0:
        return 3;
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 4;
    default:
        return 0;
    }
}

bool olmetSetDisplayUnit40(std::uint16_t i_code)
{
    static const std::int16_t s_stored[] = {-1, 2, 1, 0, 3};
    if (i_code < 1 || i_code > 4) {
        return false;
    }
    return olmetSetSysShort(STA_ANGLE_UNIT, s_stored[i_code]) == RC_OK;
}

std::uint16_t olmetGetDisplayUnit41()
{
    std::int16_t unit = 0;
    if (!readShort(STA_DIST_UNIT, &unit)) {
        return 0;
    }
    switch (unit) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 3;
    case DIST_FT_IN_STORED:
        return 4;
    case DIST_LEGACY_METRE:
        olmetSetSysShort(STA_DIST_UNIT, 0);
        return 1;
    default:
        return 0;
    }
}

bool olmetSetDisplayUnit41(std::uint16_t i_code)
{
    static const std::int16_t s_stored[] = {-1, 0, 1, 2, DIST_FT_IN_STORED};
    if (i_code < 1 || i_code > 4) {
        return false;
    }
    return olmetSetSysShort(STA_DIST_UNIT, s_stored[i_code]) == RC_OK;
}
