// Display texts of values with their units, following the unit settings of
// the instrument (distance unit 41, temperature unit 42, pressure unit 43),
// and the conversion of areas and volumes into a requested unit kind.
//
// Distance units 1 to 4 are feet units that the instrument OS converts for
// display; 6 and 7 are feet units that are converted here by a fixed
// factor; every other unit is metric. The texts are 8-bit formats as the
// screens show them: numbers right-aligned in nine characters for areas and
// volumes, whole numbers for lengths, pressures and temperatures.
#pragma once

#include <cstdint>

#include "lib_mmi/wstring.h"

// Square feet in a square metre, cubic feet in a cubic metre.
constexpr double UNITTEXT_SQFT_PER_SQM = 10.76386736111111;
constexpr double UNITTEXT_CUFT_PER_CUM = 35.31445483391203;
constexpr double UNITTEXT_ACRE_PER_SQM = 0.00024710516;
constexpr double UNITTEXT_HA_PER_SQM = 0.0001;
// A tsubo is 400/121 square metres exactly.
constexpr double UNITTEXT_TSUBO_PER_SQM = 121.0 / 400.0;
// From this area on (in the display unit, or in tsubo) an area text has no
// decimals.
constexpr double UNITTEXT_WHOLE_AREA_FROM = 100000.0;

// The area (square metres) as the main text (m2 or f2 by the distance
// unit), the second (hectares or acres) and the third (tsubo). An unset
// area empties all three.
void makeAreaText(double i_area, WStringC& o_rMain, WStringC& o_rSecond, WStringC& o_rThird);
// The volume (cubic metres) in m3 or f3; an unset volume (either infinity)
// gives an empty text.
void makeVolumeText(double i_volume, WStringC& o_rText);
// The length (metres) in whole metres or feet; an unset length leaves the
// text as it was.
void makeLengthText(double i_length, WStringC& o_rText);
// A length (metres) as a coordinate field shows it: in the distance unit in
// force with the field's decimals and unit, without the field's padding. An
// unset length gives an empty text. For the chainages that pages show as
// texts beside coordinate fields.
void makeCoordinateText(double i_length, WStringC& o_rText);
// The pressure in the pressure unit of the instrument.
void makePressureText(double i_pressure, WStringC& o_rText);
// The temperature (degrees Celsius). In the Fahrenheit unit the value is
// converted only when i_bConvert is set: some callers hold it in degrees
// Fahrenheit already.
void makeTemperatureText(double i_temperature, WStringC& o_rText, bool i_bConvert);
// The nearest whole number; a value that rounds to zero never shows a sign.
void formatWholeNumber(double i_value, WStringC& o_rText);
// The value times 1000 as the nearest whole number, halves away from zero
// (millimetres of a value in metres).
void formatThousandths(double i_value, WStringC& o_rText);

// The area (square metres) in unit kind i_kind: 0 square metres, 1 to 4 by
// the instrument OS, 6 and 7 square feet. HUGE_VAL for any other kind.
double convertAreaFromSquareMetres(std::int16_t i_kind, double i_area);
// The volume (cubic metres) in unit kind i_kind, with the kinds of
// convertAreaFromSquareMetres. HUGE_VAL for any other kind.
double convertVolumeFromCubicMetres(std::int16_t i_kind, double i_volume);
