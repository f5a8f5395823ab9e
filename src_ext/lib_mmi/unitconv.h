// Conversions of the packed display values: degrees-minutes-seconds as
// DD.MMSS and feet-inches-sixteenths as FF.IISS, to and from radians and
// metres. Results go through the out argument; on failure it is HUGE_VAL.
#pragma once

#include <cstdint>

#include "lib_mmi/retcodes.h"

// Pi as the instrument takes it: this decimal value, not the closest double.
constexpr double UNITCONV_PI = 3.14159265358979;
constexpr double UNITCONV_FOOT = 0.3048; // metres, the international foot
constexpr double UNITCONV_US_SURVEY_FOOT = 1200.0 / 3937.0; // metres
// The surveyor's chain link, 0.66 international feet (metres): a linear unit
// a received text may name, though no page shows it.
constexpr double UNITCONV_LINK = 0.66 * UNITCONV_FOOT;

// Atmosphere units: one hectopascal in millimetres and in inches of
// mercury, and degrees Fahrenheit as 1.8 t + 32 of degrees Celsius. Every
// program that shows or takes a pressure or a temperature goes through
// these, so that a value typed in one unit is the same air in another.
constexpr double UNITCONV_HPA_IN_MMHG = 0.750061682704170;
constexpr double UNITCONV_HPA_IN_INHG = 0.0295299830714;
constexpr double UNITCONV_FAHRENHEIT_PER_CELSIUS = 1.8;
constexpr double UNITCONV_FAHRENHEIT_AT_0_CELSIUS = 32.0;

// Result codes of the conversions besides RC_OK.
constexpr RcT UNITCONV_RC_INVALID = 2; // the value or its parts are not valid
constexpr RcT UNITCONV_RC_RANGE = 3;   // a part out of range while splitting or building

// Splits a packed value into sign (+1 or -1), whole part and the two
// two-digit pairs. Values of 10^9 or more in magnitude and values that are
// not finite do not fit the packed form: 3, with the parts 0.
RcT splitDms(std::int16_t* o_pSign, std::int32_t* o_pWhole, std::int16_t* o_pFirst, std::int16_t* o_pSecond,
             double i_packed);
// Builds a packed value; 2 for a negative whole part or a pair outside 0..99.
RcT makeDms(std::int16_t i_sign, std::int32_t i_whole, std::int16_t i_first, std::int16_t i_second,
            double* o_pPacked);

RcT convDmsToRad(double i_dms, double* o_pRad);
RcT convRadToDms(double i_rad, double* o_pDms);
RcT convFtInToM(double i_ftIn, double* o_pMetres);
RcT convMToFtIn(double i_metres, double* o_pFtIn);

// The value a text of i_decimals decimals shows: a negative value that
// rounds to zero there (negative zero included) is zero, so that a field
// never reads "-0.000", a sign the value does not have.
double unitconvShownValue(double i_value, int i_decimals);
