/*
 * Serves reads and writes of the status, system and temporary pools and converts between what a
 * pool keeps and what a page displays. A system read starts from the pool entry, lets the clock
 * and the held last distance replace it, then converts the result for display; a write converts
 * first and stores only after that has worked. The conversions look up the unit settings in the
 * status pool on each call, so a changed setting takes effect at the next read without touching
 * stored values. Some writes reach further: status writes can switch the beeper, the illumination
 * or the prism constant, and reads of measured values consume the core's pending measurement.
 */
#include "quarlo/splsimul.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/unitconv.h"
#include "plat/debug.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/poolsim.h"
#include "quarlo/simcls.h"

namespace {

constexpr double PI = UNITCONV_PI;
constexpr double TWO_PI = 6.28318530717958;
// Metres in one foot: lengths are divided by these on the way to the display and multiplied on the
// way back.
constexpr double FOOT = UNITCONV_FOOT;
constexpr double US_SURVEY_FOOT = UNITCONV_US_SURVEY_FOOT;

// Open ranges of the angles that can be entered in each unit.
constexpr double MINGONANGLE = -400.0;
constexpr double MAXGONANGLE = 400.0;
constexpr double MINDECANGLE = -360.0;
constexpr double MAXDECANGLE = 360.0;
constexpr double MINMILANGLE = -6400.0;
constexpr double MAXMILANGLE = 6400.0;


// Temperature (degrees Celsius inside) and pressure (hPa inside) in the
// units of the settings page, either way. A page shows and takes the air in
// the unit it names; the instrument keeps Celsius and hPa whatever that is.
RcT convertAtmosphere(double i_value, std::int32_t i_unitType, bool i_bToDisplay, double& o_value)
{
    // The input stands as the result unless a branch below changes it, so a temperature in any
    // unit but Fahrenheit passes through as Celsius.
    o_value = i_value;
    const std::uint16_t unitId =
        i_unitType == TypedPoolSimC::UNIT_TEMPERATURE ? SPL_STA_TEMP_UNIT : SPL_STA_PRESSURE_UNIT;
    std::int16_t unit = 0;
    if (SPL_GetStaValue(unitId, unit) != RC_OK) {
        o_value = HUGE_VAL;
        return SPL_RC_CONVERSION_FAILED;
    }
    if (i_unitType == TypedPoolSimC::UNIT_TEMPERATURE) {
        // With 1.8 Fahrenheit degrees to one Celsius degree and 32 at zero, 20 goes out as 20 *
        // 1.8 + 32 = 68, and 68 comes back as (68 - 32) / 1.8 = 20.
        if (unit == OLMET_TEMP_FAHRENHEIT) {
            o_value = i_bToDisplay
                          ? i_value * UNITCONV_FAHRENHEIT_PER_CELSIUS + UNITCONV_FAHRENHEIT_AT_0_CELSIUS
                          : (i_value - UNITCONV_FAHRENHEIT_AT_0_CELSIUS) / UNITCONV_FAHRENHEIT_PER_CELSIUS;
        }
        return RC_OK;
    }
    // Any other unit is hPa (mbar is hPa).
    const double perHpa = unit == OLMET_PRESSURE_MMHG   ? UNITCONV_HPA_IN_MMHG
                          : unit == OLMET_PRESSURE_INHG ? UNITCONV_HPA_IN_INHG
                                                        : 1.0;
    // The factor counts display units in one hPa, hence multiply to show and divide to store:
    // 1013.25 hPa shows as about 760 mmHg.
    o_value = i_bToDisplay ? i_value * perHpa : i_value / perHpa;
    return RC_OK;
}

bool isAtmosphere(std::int32_t i_unitType)
{
    return i_unitType == TypedPoolSimC::UNIT_TEMPERATURE || i_unitType == TypedPoolSimC::UNIT_PRESSURE;
}

// HUGE_VAL marks a value as not available. The test is for exact equality, so neither NaN nor
// negative infinity counts as unset.
bool isUnset(double i_value)
{
    return i_value == HUGE_VAL;
}

// Hz counted the other way round.
double mirrorHz(double i_value)
{
    // The fmod turns the full circle that an input of 0 gives back into 0. For inputs from 0 up to
    // a full circle, mirroring twice returns the start value apart from rounding, which is why
    // both conversions can share this function: pi/2 becomes 3 pi/2 and then pi/2 again.
    return std::fmod(TWO_PI - i_value, TWO_PI);
}

// Fills the whole field with zeros first, so the text is terminated even when cut at MAX_TEXT, and
// no rest of a longer old text remains. A null source leaves an empty text. The destination needs
// MAX_TEXT + 1 bytes and must not overlap the source, which is read only after the fill.
void copyText(char* o_pDst, const char* i_pSrc)
{
    std::memset(o_pDst, 0, SysValueT::MAX_TEXT + 1);
    if (i_pSrc != nullptr) {
        std::memcpy(o_pDst, i_pSrc, std::min(std::strlen(i_pSrc), SysValueT::MAX_TEXT));
    }
}

} // namespace

RcT SPL_GetStaValue(std::uint16_t i_id, std::int16_t& o_value)
{
    const StaPoolSimC::EntryT* pEntry = StaPoolSimC::getInstance()->getEntry(i_id);
    // On an unknown id the output keeps what the caller put there.
    if (pEntry == nullptr) {
        return RC_NOT_IMPL;
    }
    o_value = pEntry->value;
    return RC_OK;
}

RcT SPL_SetStaValue(std::uint16_t i_id, std::int16_t i_value)
{
    StaPoolSimC::EntryT* pEntry = StaPoolSimC::getInstance()->getEntry(i_id);
    if (pEntry == nullptr || (pEntry->flags & StaPoolSimC::FLAG_READ_ONLY) != 0) {
        return RC_NOT_IMPL;
    }
    // The cast makes negative values large: -1 is compared as 65535 and so is refused by any entry
    // with a lower maximum.
    if (static_cast<std::uint16_t>(i_value) > pEntry->maximum) {
        return RC_ABOVE_MAX;
    }
    pEntry->value = i_value;

    // The follow-up actions run on every accepted write, also when the value is the one already
    // stored.
    switch (i_id) {
    case SPL_STA_BEEP:
        BMM_SetBeepEnable(i_value != 0 ? 1 : 0);
        break;
    case SPL_STA_ILLUMINATION:
        CSimulatorCore::getInstance()->setIllumination(i_value != 0);
        break;
    case SPL_STA_PRISM_TYPE: {
        // The instrument measures with the constant of the prism chosen.
        SysPoolSimC* pPool = SysPoolSimC::getInstance();
        const double constant = pPool->getPrismConstant(i_value);
        // A prism type whose constant is unset leaves system value 58 as it was. The constant goes
        // straight into the entry, so the last-distance and user-prism steps of SPL_SetSysValue do
        // not run for it.
        if (constant < HUGE_VAL) {
            pPool->getEntry(SPL_SYS_ADD_CONST)->value = constant;
        }
        break;
    }
    case SPL_STA_DIST_MEASURED:
        // A cleared measurement invalidates the distances and the target.
        if (i_value == 0) {
            SysPoolSimC* pPool = SysPoolSimC::getInstance();
            // The held distance has to go together with the pool entries. If it stayed,
            // SPL_GetSysValue would lay its values over the HUGE_VAL set below and show the
            // cleared measurement again.
            pPool->dropLastDistance();
            for (std::uint16_t id : {SPL_SYS_SLOPE_DIST, SPL_SYS_HORIZ_DIST, SPL_SYS_HEIGHT_DIFF, SPL_SYS_TARGET_E,
                                     SPL_SYS_TARGET_N, SPL_SYS_TARGET_H}) {
                pPool->getEntry(id)->value = HUGE_VAL;
            }
        }
        break;
    default:
        break;
    }
    return RC_OK;
}

RcT SPL_GetStaInfo(std::uint16_t i_id, std::uint16_t& o_maximum, bool& o_bFlag0, bool& o_bFlag1, bool& o_bReadOnly)
{
    const StaPoolSimC::EntryT* pEntry = StaPoolSimC::getInstance()->getEntry(i_id);
    if (pEntry == nullptr) {
        return RC_NOT_IMPL;
    }
    o_maximum = pEntry->maximum;
    o_bFlag0 = (pEntry->flags & StaPoolSimC::FLAG_ATTR0) != 0;
    o_bFlag1 = (pEntry->flags & StaPoolSimC::FLAG_ATTR1) != 0;
    o_bReadOnly = (pEntry->flags & StaPoolSimC::FLAG_READ_ONLY) != 0;
    return RC_OK;
}

namespace {

// One mask per system value, indexed by id. Bits only accumulate until SPL_ClearReadModes.
std::array<std::uint64_t, SysPoolSimC::NOF_ENTRIES> s_readModes{};

std::uint64_t readModeBit(std::int16_t i_mode)
{
    constexpr std::int16_t OTHER = 63;
    // Mode 22 sets bit 22, while -1, 63 and 70 all share bit 63. The 64-bit one is needed because
    // shifting a plain int that far is undefined.
    return std::uint64_t{1} << (i_mode >= 0 && i_mode < OTHER ? i_mode : OTHER);
}

} // namespace

std::uint64_t SPL_GetReadModes(std::uint16_t i_id)
{
    // An id outside the pool gives 0, the same as a value nobody has read.
    return i_id < SysPoolSimC::NOF_ENTRIES ? s_readModes[i_id] : 0;
}

void SPL_ClearReadModes()
{
    s_readModes.fill(0);
}

RcT SPL_GetSysValue(std::uint16_t i_id, std::int16_t i_readMode, double& o_display, double& o_value)
{
    const SysValueT* pEntry = SysPoolSimC::getInstance()->getEntry(i_id);
    if (pEntry == nullptr) {
        return RC_NOT_IMPL;
    }
    // The index has no range check of its own; it relies on getEntry having returned null for an
    // id outside the pool.
    s_readModes[i_id] |= readModeBit(i_readMode);
    // The order matters from here on: each step works on what the one before left in o_value, and
    // the held distance comes last, so it wins over the pool entry.
    o_value = pEntry->value;
    bmmReadClockValue(i_id, o_value);
    // A plain read gives what the last distance measured, whatever the
    // telescope did since: the page that shows a distance and the record
    // written after it take the same values. The distances and the target
    // (31-33, 81-83) are measured values and answer so in every read mode;
    // Hz and V stay live for guiding the telescope.
    if (i_readMode == SPL_READ_MODE_PLAIN || SysPoolSimC::isMeasuredValue(i_id)) {
        SysPoolSimC::getInstance()->getLastDistanceValue(i_id, o_value);
    }
    // Converts o_value and not the pool entry, so that both outputs describe the same reading.
    const RcT rc = SPL_ConvertToDisplay(i_id, o_value, pEntry->unitType, o_display);
    QUARLO_ASSERT(RC_OK==rc);

    // A program learns the outcome of a measurement from the result of its
    // Hz, V or distance read, which also consumes the pending measurement.
    if (i_id == SPL_SYS_HZ || i_id == SPL_SYS_V || pEntry->bMeasured != 0) {
        // Both outputs are already filled here, so a result other than RC_OK tells how the
        // measurement went, not that the read gave nothing.
        CSimulatorCore::getInstance()->consumeMeasurement();
        return bmmGetMeasurementRc();
    }
    return RC_OK;
}

RcT SPL_SetSysValue(std::uint16_t i_id, double i_value, bool i_bFromDisplay)
{
    SysValueT* pEntry = SysPoolSimC::getInstance()->getEntry(i_id);
    if (pEntry == nullptr) {
        return RC_NOT_IMPL;
    }
    double value = i_value;
    if (i_bFromDisplay) {
        const RcT rc = SPL_ConvertFromDisplay(i_value, pEntry->unitType, value);
        if (!QUARLO_ASSERT(RC_OK==rc)) {
            return SPL_RC_CONVERSION_FAILED;
        }
    }
    pEntry->value = value;
    bmmSetClockValue(i_id, value);
    SysPoolSimC* pPool = SysPoolSimC::getInstance();
    // Plain reads prefer the held distance to the pool entry, so it has to learn of the new value
    // too.
    pPool->overrideLastDistance(i_id, value);
    std::int16_t prismType = -1;
    // Under a standard prism the written constant lives only in entry 58, and the next choice of a
    // prism type that has a constant replaces it.
    if (i_id == SPL_SYS_ADD_CONST && SPL_GetStaValue(SPL_STA_PRISM_TYPE, prismType) == RC_OK && prismType == 0) {
        pPool->setUserPrismConstant(value);
    }
    // The height is stored by now; an error from BMM_ApplyHeights does not undo the write.
    if (i_id == SPL_SYS_REFLECTOR_H || i_id == SPL_SYS_INSTRUMENT_H) {
        return BMM_ApplyHeights();
    }
    return RC_OK;
}

RcT SPL_GetSysInfo(std::uint16_t i_id, std::int32_t& o_unitType, bool& o_bMeasured, bool& o_bAttr1, bool& o_bAttr2,
                   std::uint8_t& o_flagByte)
{
    const SysValueT* pEntry = SysPoolSimC::getInstance()->getEntry(i_id);
    if (pEntry == nullptr) {
        return RC_NOT_IMPL;
    }
    o_unitType = pEntry->unitType;
    o_bMeasured = pEntry->bMeasured != 0;
    o_bAttr1 = pEntry->bAttr1 != 0;
    o_bAttr2 = pEntry->bAttr2 != 0;
    o_flagByte = pEntry->flagByte;
    return RC_OK;
}

RcT SPL_GetSysString(std::uint16_t i_id, char* pcDestination)
{
    const SysValueT* pEntry = SysPoolSimC::getInstance()->getEntry(i_id);
    if (pEntry == nullptr) {
        return RC_NOT_IMPL;
    }
    if (!QUARLO_ASSERT(pcDestination != 0)) {
        return RC_TRUNCATED;
    }
    copyText(pcDestination, pEntry->text);
    return RC_OK;
}

RcT SPL_SetSysString(std::uint16_t i_id, const char* i_pText)
{
    SysValueT* pEntry = SysPoolSimC::getInstance()->getEntry(i_id);
    if (pEntry == nullptr) {
        return RC_NOT_IMPL;
    }
    // The null test must come first, since strlen needs a valid text. 17 characters fit, 18 are
    // refused.
    if (!QUARLO_ASSERT(i_pText != nullptr) || std::strlen(i_pText) > SysValueT::MAX_TEXT) {
        return RC_TRUNCATED;
    }
    copyText(pEntry->text, i_pText);
    return RC_OK;
}

// Hands out the pool's own buffer, not a copy: a later SPL_SetSysString on the same id changes the
// text the caller is looking at.
RcT SPL_GetSysStringPtr(std::uint16_t i_id, const char*& o_pText)
{
    const SysValueT* pEntry = SysPoolSimC::getInstance()->getEntry(i_id);
    o_pText = pEntry != nullptr ? pEntry->text : nullptr;
    return pEntry != nullptr ? RC_OK : RC_NOT_IMPL;
}

RcT SPL_SetValues570To572(std::uint8_t i_flag, double i_value570, double i_value571, double i_value572)
{
    SysPoolSimC* pPool = SysPoolSimC::getInstance();
    // Takes the three values as internal ones and writes the entries directly, without conversion
    // and without the checks of SPL_SetStaValue. Any non-zero flag is stored as 1.
    pPool->getEntry(570)->value = i_value570;
    pPool->getEntry(571)->value = i_value571;
    pPool->getEntry(572)->value = i_value572;
    StaPoolSimC::getInstance()->getEntry(SPL_STA_MEAS_FLAG)->value = i_flag != 0 ? 1 : 0;
    return RC_OK;
}

RcT TPL_GetValue(std::uint16_t i_id, const char*& o_pText, double& o_display, double& o_value,
                 std::int32_t& o_unitType, std::uint8_t& o_flagByte)
{
    const SysValueT* pEntry = TempPoolSimC::getInstance()->getEntry(i_id);
    if (pEntry == nullptr) {
        return RC_NOT_IMPL;
    }
    if (pEntry->unitType == TypedPoolSimC::UNIT_TEXT) {
        o_pText = pEntry->text;
    }
    o_value = pEntry->value;
    // The item is kept in internal units, so its display value follows the settings in force now,
    // not those at the time it was stored.
    const RcT rc = SPL_ConvertToDisplay(i_id, pEntry->value, pEntry->unitType, o_display);
    QUARLO_ASSERT(RC_OK==rc);
    o_unitType = pEntry->unitType;
    o_flagByte = pEntry->flagByte;
    return RC_OK;
}

RcT TPL_SetValue(std::uint16_t i_id, const char* i_pText, double i_value, std::int32_t i_unitType,
                 std::uint8_t i_flagByte, bool i_bFromDisplay)
{
    SysValueT* pEntry = TempPoolSimC::getInstance()->getEntry(i_id);
    if (pEntry == nullptr) {
        return RC_NOT_IMPL;
    }
    // Everything is checked before anything is stored: a refused write
    // leaves the item whole.
    const bool bText = i_unitType == TypedPoolSimC::UNIT_TEXT;
    // A null text passes this check and is stored as an empty one.
    if (bText && i_pText != nullptr && std::strlen(i_pText) > SysValueT::MAX_TEXT) {
        return RC_TRUNCATED;
    }
    double value = i_value;
    if (i_bFromDisplay) {
        // Converts by the unit type given with the call, not by the one the item had, because that
        // type is about to replace the old one.
        const RcT rc = SPL_ConvertFromDisplay(i_value, i_unitType, value);
        if (!QUARLO_ASSERT(RC_OK==rc)) {
            return SPL_RC_CONVERSION_FAILED;
        }
    }
    pEntry->unitType = i_unitType;
    pEntry->flagByte = i_flagByte;
    // Writing a number leaves an earlier text in the entry; TPL_GetValue does not hand it out
    // while the unit type is not text.
    if (bText) {
        copyText(pEntry->text, i_pText);
    }
    pEntry->value = value;
    return RC_OK;
}

RcT TPL_Clear()
{
    TempPoolSimC::getInstance()->setDefaults();
    return RC_OK;
}

RcT SPL_ConvertToDisplay(std::uint16_t i_id, double i_value, std::int32_t i_unitType, double& o_value)
{
    o_value = i_value;
    if (isUnset(i_value)) {
        return RC_OK;
    }
    if (i_unitType == TypedPoolSimC::UNIT_ANGLE) {
        std::int16_t unit = 0;
        std::int16_t hzDirection = 0;
        if (SPL_GetStaValue(SPL_STA_ANGLE_UNIT, unit) != RC_OK || SPL_GetStaValue(SPL_STA_HZ_DIR, hzDirection) != RC_OK) {
            return SPL_RC_CONVERSION_FAILED;
        }
        double value = i_value;
        // Mirrors while the angle is still in radians, since mirrorHz works with a circle of 2 pi.
        // Only the system value Hz turns round; V and other angles keep their sense. With
        // direction 1, a stored pi/2 becomes 3 pi/2 and shows as 300 gon.
        if (i_id == SPL_SYS_HZ && hzDirection == 1) {
            value = mirrorHz(value);
        }
        switch (unit) {
        case OLMET_ANGLE_GON:
            // A quarter circle, pi/2, shows as 100 gon, 90 degrees or 1600 mil.
            o_value = value / PI * 200.0;
            return RC_OK;
        case OLMET_ANGLE_DEG:
            o_value = value / PI * 180.0;
            return RC_OK;
        case OLMET_ANGLE_MIL:
            o_value = value / PI * 3200.0;
            return RC_OK;
        case OLMET_ANGLE_DMS:
            return convRadToDms(value, &o_value) == RC_OK ? RC_OK : SPL_RC_CONVERSION_FAILED;
        default:
            o_value = HUGE_VAL;
            return SPL_RC_CONVERSION_FAILED;
        }
    }
    if (i_unitType == TypedPoolSimC::UNIT_LENGTH) {
        std::int16_t unit = 0;
        if (SPL_GetStaValue(SPL_STA_DIST_UNIT, unit) != RC_OK) {
            return SPL_RC_CONVERSION_FAILED;
        }
        switch (unit) {
        case OLMET_DIST_METRE:
            return RC_OK;
        case OLMET_DIST_US_FEET:
            o_value = i_value / US_SURVEY_FOOT;
            return RC_OK;
        case OLMET_DIST_INT_FEET:
            // One metre divided by 0.3048 shows as about 3.2808 international feet.
            o_value = i_value / FOOT;
            return RC_OK;
        case OLMET_DIST_FT_IN_STORED:
            return convMToFtIn(i_value, &o_value) == RC_OK ? RC_OK : SPL_RC_CONVERSION_FAILED;
        default:
            o_value = HUGE_VAL;
            return SPL_RC_CONVERSION_FAILED;
        }
    }
    if (isAtmosphere(i_unitType)) {
        return convertAtmosphere(i_value, i_unitType, true, o_value);
    }
    // Unit types without a branch above go out exactly as stored.
    return RC_OK;
}

RcT SPL_ConvertFromDisplay(double i_value, std::int32_t i_unitType, double& o_value)
{
    o_value = i_value;
    if (isUnset(i_value)) {
        return RC_OK;
    }
    // No id is passed in this direction, so the unit type tells whether the angle is a Hz that may
    // need mirroring.
    if (i_unitType == TypedPoolSimC::UNIT_ANGLE || i_unitType == TypedPoolSimC::UNIT_HZ) {
        std::int16_t unit = 0;
        if (SPL_GetStaValue(SPL_STA_ANGLE_UNIT, unit) != RC_OK) {
            o_value = HUGE_VAL;
            return SPL_RC_CONVERSION_FAILED;
        }
        const double dMmiAngle = i_value;
        bool bInRange = true;
        switch (unit) {
        case OLMET_ANGLE_GON:
            // The limits themselves are refused: 399.9999 gon passes, 400 does not. Negative
            // entries are allowed and stay negative after scaling, so -100 gon becomes -pi/2.
            bInRange = QUARLO_ASSERT(dMmiAngle > MINGONANGLE && dMmiAngle < MAXGONANGLE);
            o_value = dMmiAngle * PI / 200.0;
            break;
        case OLMET_ANGLE_DEG:
            bInRange = QUARLO_ASSERT(dMmiAngle > MINDECANGLE && dMmiAngle < MAXDECANGLE);
            o_value = dMmiAngle * PI / 180.0;
            break;
        case OLMET_ANGLE_MIL:
            bInRange = QUARLO_ASSERT(dMmiAngle > MINMILANGLE && dMmiAngle < MAXMILANGLE);
            o_value = dMmiAngle * PI / 3200.0;
            break;
        case OLMET_ANGLE_DMS:
            // This format is checked by convDmsToRad itself, so no limits are tested here.
            bInRange = convDmsToRad(dMmiAngle, &o_value) == RC_OK;
            break;
        default:
            bInRange = false;
            break;
        }
        if (!bInRange) {
            // Replaces the scaled value, so an angle out of range reads as unset to a caller that
            // looks at the output.
            o_value = HUGE_VAL;
            return SPL_RC_CONVERSION_FAILED;
        }
        if (i_unitType == TypedPoolSimC::UNIT_HZ) {
            std::int16_t hzDirection = 0;
            if (SPL_GetStaValue(SPL_STA_HZ_DIR, hzDirection) != RC_OK) {
                return SPL_RC_CONVERSION_FAILED;
            }
            if (hzDirection == 1) {
                // Undoes the mirroring of SPL_ConvertToDisplay after scaling: 300 gon becomes 3
                // pi/2 and is kept as pi/2. The fmod also folds a negative entry into the circle:
                // -100 gon ends as pi/2 here, while with the normal direction it stays -pi/2.
                o_value = mirrorHz(o_value);
            }
        }
        return RC_OK;
    }
    if (i_unitType == TypedPoolSimC::UNIT_LENGTH) {
        std::int16_t unit = 0;
        if (SPL_GetStaValue(SPL_STA_DIST_UNIT, unit) != RC_OK) {
            o_value = HUGE_VAL;
            return SPL_RC_CONVERSION_FAILED;
        }
        switch (unit) {
        case OLMET_DIST_METRE:
            return RC_OK;
        case OLMET_DIST_US_FEET:
            o_value = i_value * US_SURVEY_FOOT;
            return RC_OK;
        case OLMET_DIST_INT_FEET:
            // The reverse of the display side: 10 international feet are stored as 3.048 metres.
            o_value = i_value * FOOT;
            return RC_OK;
        case OLMET_DIST_FT_IN_STORED:
            return convFtInToM(i_value, &o_value) == RC_OK ? RC_OK : SPL_RC_CONVERSION_FAILED;
        default:
            o_value = HUGE_VAL;
            return SPL_RC_CONVERSION_FAILED;
        }
    }
    if (isAtmosphere(i_unitType)) {
        return convertAtmosphere(i_value, i_unitType, false, o_value);
    }
    return RC_OK;
}
