/*
 * Reads and writes the angle and distance units held in numbered system shorts, and translates
 * them to and from the unit codes of the field adgets. Two table lookups, displayOf and settingOf,
 * serve both kinds of unit. Feet-inches has one value for callers and another in short 41, so the
 * functions that access that short convert between them. No unit is cached here: getters go to the
 * system shorts on each call, and the distance getters may also write a replacement value back.
 */
#include "lib_mmi/olmetmmi.h"

#include <cstddef>

#include "lib_mmi/fldadg.h"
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

// Both distance getters accept this value in short 41, report metres for it and overwrite it with
// OLMET_DIST_METRE, so it is gone after the first successful rewrite.
constexpr std::int16_t DIST_LEGACY_METRE = 4;

// The values of shorts 50 and 55, compared together because neither alone identifies a level: {4,
// 5} and {4, 1} share their first value.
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

// The display unit codes of the field adgets against the settings' units.
struct UnitPairS {
    std::uint16_t m_usDisplay;
    std::uint16_t m_usSetting;
};
constexpr UnitPairS ANGLE_UNITS[] = {
    {AngleBaseAdgC::UNIT_DMS, OLMET_ANGLE_DMS},
    {AngleBaseAdgC::UNIT_DEG, OLMET_ANGLE_DEG},
    {AngleBaseAdgC::UNIT_GON, OLMET_ANGLE_GON},
    {AngleBaseAdgC::UNIT_MIL, OLMET_ANGLE_MIL},
};
// The feet-inches row holds the callers' value OLMET_DIST_FT_IN, not OLMET_DIST_FT_IN_STORED, so
// code that passes a raw short 41 through this table must convert it first.
constexpr UnitPairS DISTANCE_UNITS[] = {
    {LengthBaseAdgC::UNIT_METRE, OLMET_DIST_METRE},
    {LengthBaseAdgC::UNIT_FEET, OLMET_DIST_US_FEET},
    {LengthBaseAdgC::UNIT_FEET2, OLMET_DIST_INT_FEET},
    {LengthBaseAdgC::UNIT_FTIN16, OLMET_DIST_FT_IN},
};

// Returns 0 when no row matches. Both sides of the comparison promote to int, so a negative
// setting matches no row.
template <std::size_t N>
std::uint16_t displayOf(const UnitPairS (&i_pairs)[N], std::int16_t i_setting)
{
    for (const UnitPairS& pair : i_pairs) {
        if (pair.m_usSetting == i_setting) {
            return pair.m_usDisplay;
        }
    }
    return 0;
}

// Returns -1 for an unknown code; callers test for a negative result before they write anything.
template <std::size_t N>
std::int16_t settingOf(const UnitPairS (&i_pairs)[N], std::uint16_t i_display)
{
    for (const UnitPairS& pair : i_pairs) {
        if (pair.m_usDisplay == i_display) {
            return static_cast<std::int16_t>(pair.m_usSetting);
        }
    }
    return -1;
}

} // namespace

std::uint16_t olmetGetAngleUnit()
{
    std::int16_t unit = 0;
    if (!readShort(STA_ANGLE_UNIT, &unit)) {
        return 0;
    }
    // The range test relies on OLMET_ANGLE_GON being the lowest unit value and OLMET_ANGLE_MIL the
    // highest; a new unit outside them needs this test changed.
    if (unit < OLMET_ANGLE_GON || unit > OLMET_ANGLE_MIL) {
        QUARLO_ASSERT(false);
        return 0;
    }
    return static_cast<std::uint16_t>(unit);
}

bool olmetSetAngleUnit(std::uint16_t i_unit)
{
    // Rejected before any access, so an unknown unit above the range leaves the system shorts
    // untouched.
    if (i_unit > OLMET_ANGLE_MIL) {
        return false;
    }
    std::int16_t setting50 = 0;
    std::int16_t setting55 = 0;
    readShort(STA_ANGLE_DISPLAY_A, &setting50);
    readShort(STA_ANGLE_DISPLAY_B, &setting55);
    double display = 0.0;
    double angleClass = 0.0;
    olmetGetSysDouble(SYS_ANGLE_CLASS, READ_MODE_PLAIN, &display, &angleClass);
    // Works on the local copies, so shorts 50 and 55 must be read before this call and written
    // after it. A class of exactly FINE_ANGLE_CLASS counts as coarse.
    olmetAdjustAngleDisplay(i_unit, &setting50, &setting55, angleClass < FINE_ANGLE_CLASS);

    // All three writes are attempted before any result is checked; true needs every one to
    // succeed.
    const RcT rc40 = olmetSetSysShort(STA_ANGLE_UNIT, static_cast<std::int16_t>(i_unit));
    const RcT rc50 = olmetSetSysShort(STA_ANGLE_DISPLAY_A, setting50);
    const RcT rc55 = olmetSetSysShort(STA_ANGLE_DISPLAY_B, setting55);
    return rc40 == RC_OK && rc50 == RC_OK && rc55 == RC_OK;
}

// Fits the pair to the new unit in place; an unknown unit leaves it unchanged. For example, {4, 5}
// is level 2 for both DMS and fine gon, so it survives that switch, while {4, 10} is unknown to
// fine gon and becomes {4, 1}. A switch to mil turns either into {2, 1}.
void olmetAdjustAngleDisplay(std::uint16_t i_unit, std::int16_t* io_pSetting50, std::int16_t* io_pSetting55,
                             bool i_bFine)
{
    static const LevelsT s_fineDecimal{{3, 1}, {4, 5}, {4, 1}};
    static const LevelsT s_coarseDecimal{{3, 5}, {3, 1}, {4, 5}};
    static const LevelsT s_dms{{4, 10}, {4, 5}, {4, 1}};
    static const LevelsT s_mil{{1, 1}, {2, 5}, {2, 1}};

    const LevelsT* pLevels = nullptr;
    switch (i_unit) {
    case OLMET_ANGLE_GON:
    case OLMET_ANGLE_DEG:
        pLevels = i_bFine ? &s_fineDecimal : &s_coarseDecimal;
        break;
    case OLMET_ANGLE_DMS:
        pLevels = &s_dms;
        break;
    case OLMET_ANGLE_MIL:
        pLevels = &s_mil;
        break;
    default:
        return;
    }
    // A pair that is one of the unit's level pairs keeps its level; any
    // other pair falls to level 1.
    const PairT current{*io_pSetting50, *io_pSetting55};
    // Level 1 needs no test, since falling through would only store the same pair again.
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
    case OLMET_DIST_METRE:
    case OLMET_DIST_US_FEET:
    case OLMET_DIST_INT_FEET:
        return static_cast<std::uint16_t>(unit);
    // Feet-inches is returned as the callers' value, the reverse of the conversion in
    // olmetSetDistanceUnit.
    case OLMET_DIST_FT_IN_STORED:
        return OLMET_DIST_FT_IN;
    case DIST_LEGACY_METRE:
        olmetSetSysShort(STA_DIST_UNIT, OLMET_DIST_METRE);
        return OLMET_DIST_METRE;
    default:
        // A stored OLMET_DIST_FT_IN also lands here, since only the stored form is recognised
        // above; it is reset to metres.
        QUARLO_ASSERT(false);
        olmetSetSysShort(STA_DIST_UNIT, OLMET_DIST_METRE);
        return OLMET_DIST_METRE;
    }
}

bool olmetSetDistanceUnit(std::uint16_t i_unit)
{
    std::int16_t stored = 0;
    switch (i_unit) {
    case OLMET_DIST_METRE:
    case OLMET_DIST_US_FEET:
    case OLMET_DIST_INT_FEET:
        stored = static_cast<std::int16_t>(i_unit);
        break;
    case OLMET_DIST_FT_IN:
        stored = OLMET_DIST_FT_IN_STORED;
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
    return displayOf(ANGLE_UNITS, unit);
}

bool olmetSetDisplayUnit40(std::uint16_t i_code)
{
    const std::int16_t unit = settingOf(ANGLE_UNITS, i_code);
    if (unit < 0) {
        return false;
    }
    // Writes short 40 alone; unlike olmetSetAngleUnit, it leaves the pair in shorts 50 and 55 as
    // it was.
    return olmetSetSysShort(STA_ANGLE_UNIT, unit) == RC_OK;
}

std::uint16_t olmetGetDisplayUnit41()
{
    std::int16_t unit = 0;
    if (!readShort(STA_DIST_UNIT, &unit)) {
        return 0;
    }
    switch (unit) {
    case OLMET_DIST_FT_IN_STORED:
        return displayOf(DISTANCE_UNITS, OLMET_DIST_FT_IN);
    case DIST_LEGACY_METRE:
        olmetSetSysShort(STA_DIST_UNIT, OLMET_DIST_METRE);
        return displayOf(DISTANCE_UNITS, OLMET_DIST_METRE);
    case OLMET_DIST_FT_IN: // short 41 holds feet-inches as 7: a 3 names no unit
        return 0;
    // Values without a table row yield 0 and stay in the short, whereas olmetGetDistanceUnit
    // replaces them with metres.
    default:
        return displayOf(DISTANCE_UNITS, unit);
    }
}

bool olmetSetDisplayUnit41(std::uint16_t i_code)
{
    const std::int16_t unit = settingOf(DISTANCE_UNITS, i_code);
    if (unit < 0) {
        return false;
    }
    // The table gives 3 for feet-inches, which must go into the short as 7 or the getters would
    // not recognise it.
    return olmetSetSysShort(STA_DIST_UNIT, unit == OLMET_DIST_FT_IN ? OLMET_DIST_FT_IN_STORED : unit) == RC_OK;
}

std::int16_t olmetAngleUnitOfDisplay(std::uint16_t i_code)
{
    return settingOf(ANGLE_UNITS, i_code);
}

// Gives the callers' value, so feet-inches comes back as OLMET_DIST_FT_IN: suitable for
// olmetSetDistanceUnit, but not for a direct write to short 41. An unknown code gives -1.
std::int16_t olmetDistanceUnitOfDisplay(std::uint16_t i_code)
{
    return settingOf(DISTANCE_UNITS, i_code);
}
