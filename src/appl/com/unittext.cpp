#include "appl/com/unittext.h"

#include <cmath>

#include "appl/com/com_sysval.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "lib_mmi/unitconv.h"
#include "plat/debug.h"

namespace {

// Unit types of the OS conversions beyond those the wrapper names.
constexpr std::int32_t UNIT_AREA_VOLUME = 5;
constexpr std::int32_t UNIT_TEMPERATURE = 6;
constexpr std::int32_t UNIT_PRESSURE = 7;

// The value ids the OS converts areas and lengths for.
constexpr std::uint16_t ID_AREA = 0;
constexpr std::uint16_t ID_SLOPE_DIST = 31;

// The texts show sizes without their sign: an unset value that took a
// negative sign on the way (an unset area times a falling height) is as
// unset as HUGE_VAL.
bool isUnset(double i_value)
{
    return !(std::fabs(i_value) < HUGE_VAL);
}

std::int16_t readStatus(std::uint16_t i_id)
{
    std::int16_t value = 0;
    const RcT retval = olmetGetSysShort(i_id, &value);
    QUARLO_ASSERT(RC_OK==retval);
    return value;
}

// Feet units whose display conversion the OS does.
bool isOsFeetUnit(std::int16_t i_unit)
{
    return i_unit >= 1 && i_unit <= 4;
}

// Feet units the OS does not convert: areas and volumes get a fixed factor.
bool isFactorFeetUnit(std::int16_t i_unit)
{
    return i_unit == 6 || i_unit == 7;
}

double convertToDisplay(std::uint16_t i_id, double i_value, std::int32_t i_unitType)
{
    double value = i_value;
    const RcT retval = olmetConvertToDisplay(i_id, i_value, i_unitType, &value);
    QUARLO_ASSERT(RC_OK==retval);
    return value;
}

// An area or volume takes the length conversion once per dimension.
double lengthPowerToDisplay(double i_value, int i_dimensions)
{
    double value = i_value;
    for (int i = 0; i < i_dimensions; ++i) {
        value = convertToDisplay(ID_AREA, value, OLMET_UNIT_LENGTH);
    }
    return value;
}

// An area (2 dimensions) or volume (3) into unit kind i_kind.
double convertToKind(std::int16_t i_kind, double i_value, int i_dimensions, double i_feetFactor)
{
    if (i_kind == 0) {
        return i_value;
    }
    if (isFactorFeetUnit(i_kind)) {
        return i_value * i_feetFactor;
    }
    if (!isOsFeetUnit(i_kind)) {
        return HUGE_VAL;
    }
    double value = i_value;
    for (int i = 0; i < i_dimensions; ++i) {
        // The wrapper converts in place.
        const RcT retval = olmetConvertValue2(ID_AREA, value, UNIT_AREA_VOLUME, i_kind, &value);
        QUARLO_ASSERT(RC_OK==retval);
    }
    return value;
}

} // namespace

void makeAreaText(double i_area, WStringC& o_rMain, WStringC& o_rSecond, WStringC& o_rThird)
{
    if (isUnset(i_area)) {
        o_rMain = WStringC();
        o_rSecond = WStringC();
        o_rThird = WStringC();
        return;
    }
    // Every text shows the size of the area: a polygon walked clockwise
    // arrives negative.
    const double area = std::fabs(i_area);
    const std::int16_t unit = readStatus(STA_DISTANCE_UNIT);
    // The factor units are converted here: an OS conversion would be thrown
    // away, and an OS that does not know these units reports a failure.
    const bool bFactorFeet = isFactorFeetUnit(unit);
    const double shown = bFactorFeet ? area * UNITTEXT_SQFT_PER_SQM : lengthPowerToDisplay(area, 2);
    const bool bWhole = !(shown < UNITTEXT_WHOLE_AREA_FROM);
    if (bFactorFeet || isOsFeetUnit(unit)) {
        o_rMain.format(bWhole ? "%9.0f f2" : "%9.3f f2", shown);
        o_rSecond.format("%9.3f ac", area * UNITTEXT_ACRE_PER_SQM);
    } else {
        o_rMain.format(bWhole ? "%9.0f m2" : "%9.3f m2", shown);
        o_rSecond.format("%9.3f ha", area * UNITTEXT_HA_PER_SQM);
    }
    // The tsubo figure is the largest of the three: it turns whole from the
    // same figure on as the main text, so that it keeps to the width of the
    // others with its unit rather than losing it.
    const double tsubo = area * UNITTEXT_TSUBO_PER_SQM;
    o_rThird.format(tsubo < UNITTEXT_WHOLE_AREA_FROM ? "%9.3f ts" : "%9.0f ts", tsubo);
}

void makeVolumeText(double i_volume, WStringC& o_rText)
{
    if (isUnset(i_volume)) {
        o_rText = WStringC();
        return;
    }
    const double volume = std::fabs(i_volume);
    const std::int16_t unit = readStatus(STA_DISTANCE_UNIT);
    if (isFactorFeetUnit(unit)) {
        o_rText.format("%9.3f f3", volume * UNITTEXT_CUFT_PER_CUM);
        return;
    }
    o_rText.format(isOsFeetUnit(unit) ? "%9.3f f3" : "%9.3f m3", lengthPowerToDisplay(volume, 3));
}

void makeLengthText(double i_length, WStringC& o_rText)
{
    if (isUnset(i_length)) {
        return;
    }
    const double shown = convertToDisplay(ID_SLOPE_DIST, i_length, OLMET_UNIT_LENGTH);
    o_rText.format(isOsFeetUnit(readStatus(STA_DISTANCE_UNIT)) ? "%01.0f ft" : "%01.0f m ", shown);
}

void makeCoordinateText(double i_length, WStringC& o_rText)
{
    o_rText = WStringC();
    double shown = HUGE_VAL;
    if (isUnset(i_length) || olmetConvertToDisplay(ID_AREA, i_length, OLMET_UNIT_LENGTH, &shown) != RC_OK ||
        !std::isfinite(shown)) {
        return;
    }
    const int unit = olmetGetDisplayUnit41();
    switch (unit) {
    case LengthBaseAdgC::UNIT_METRE:
        o_rText.format("%.3f", unitconvShownValue(shown, 3));
        break;
    case LengthBaseAdgC::UNIT_FEET:
    case LengthBaseAdgC::UNIT_FEET2: {
        const int decimals = unit == LengthBaseAdgC::UNIT_FEET && readStatus(STA_FEET_3_DECIMALS) != 0 ? 3 : 2;
        o_rText.format("%.*f", decimals, unitconvShownValue(shown, decimals));
        break;
    }
    case LengthBaseAdgC::UNIT_FTIN16: {
        std::int16_t sign = 1;
        std::int32_t feet = 0;
        std::int16_t inches = 0;
        std::int16_t sixteenths = 0;
        if (!LengthBaseAdgC::splitFeetInch(shown, sign, feet, inches, sixteenths)) {
            return;
        }
        o_rText.format("%s%ld\xB7%02hd\xB7%02hd", sign < 0 ? "-" : "", static_cast<long>(feet), inches, sixteenths);
        break;
    }
    default:
        return;
    }
    o_rText += LengthBaseAdgC::unitSuffix(unit);
}

void makePressureText(double i_pressure, WStringC& o_rText)
{
    const double shown = convertToDisplay(0, i_pressure, UNIT_PRESSURE);
    switch (readStatus(STA_PRESSURE_UNIT)) {
    case OLMET_PRESSURE_MMHG:
        o_rText.format(" %01.0f mmHg", shown);
        break;
    case OLMET_PRESSURE_MBAR:
        o_rText.format("%01.0f mbar", shown);
        break;
    case OLMET_PRESSURE_INHG:
        o_rText.format("%01.0f inHg", shown);
        break;
    default:
        o_rText.format(" %01.0f hPa ", shown);
        break;
    }
}

void makeTemperatureText(double i_temperature, WStringC& o_rText, bool i_bConvert)
{
    // The degree sign is the display's 8-bit character 0xB0.
    if (readStatus(STA_TEMPERATURE_UNIT) == OLMET_TEMP_FAHRENHEIT) {
        const double shown = i_bConvert ? convertToDisplay(0, i_temperature, UNIT_TEMPERATURE) : i_temperature;
        o_rText.format("%01.0f \xB0" "F", shown);
    } else {
        o_rText.format("%01.0f \xB0" "C", i_temperature);
    }
}

void formatWholeNumber(double i_value, WStringC& o_rText)
{
    // printf rounds halves to even and keeps the sign of a negative zero, so
    // everything from -0.5 up to 0 would come out as "-0".
    const double value = i_value >= -0.5 && i_value <= 0.0 ? 0.0 : i_value;
    o_rText.format("%01.0f", value);
}

void formatThousandths(double i_value, WStringC& o_rText)
{
    const double scaled = i_value * 1000.0;
    double whole = std::trunc(i_value > 0.0 ? scaled + 0.5 : scaled - 0.5);
    if (whole == 0.0) {
        whole = 0.0; // no "-0" for a small negative value
    }
    // Printed from the double: millimetres of long distances do not fit a
    // 16-bit number.
    o_rText.format("%.0f", whole);
}

double convertAreaFromSquareMetres(std::int16_t i_kind, double i_area)
{
    return convertToKind(i_kind, i_area, 2, UNITTEXT_SQFT_PER_SQM);
}

double convertVolumeFromCubicMetres(std::int16_t i_kind, double i_volume)
{
    return convertToKind(i_kind, i_volume, 3, UNITTEXT_CUFT_PER_CUM);
}
