#include "lib_mmi/unitconv.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "plat/debug.h"

namespace {

// Largest scaled value (value x 10000) that the 13-digit field can hold.
constexpr double MAX_SCALED = 1e13;

int digitsAt(const char* i_pText, int i_first, int i_count)
{
    int value = 0;
    for (int i = i_first; i < i_first + i_count; ++i) {
        value = value * 10 + (i_pText[i] - '0');
    }
    return value;
}

} // namespace

RcT splitDms(std::int16_t* o_pSign, std::int32_t* o_pWhole, std::int16_t* o_pFirst, std::int16_t* o_pSecond,
             double i_packed)
{
    // The magnitude is split and the sign put in front, so that a negative
    // value shows the digits of its positive twin: a floor of the signed
    // value would take -0.004101 (0 degrees 0 minutes 41 seconds, with the
    // guard of makeDms) down to 42 seconds.
    const double scaled = std::floor(std::fabs(i_packed) * 10000.0 + 0.01);
    // Parts that are all zero carry no sign: nothing reads "-0\xB000'00\"".
    *o_pSign = i_packed < 0.0 && scaled > 0.0 ? -1 : 1;
    *o_pWhole = 0;
    *o_pFirst = 0;
    *o_pSecond = 0;
    if (!std::isfinite(scaled) || scaled >= MAX_SCALED) {
        return UNITCONV_RC_RANGE;
    }
    // Printing and reading the digits back keeps the pairs exactly what a
    // person reads in the value.
    char text[32];
    std::snprintf(text, sizeof text, "%013.0f", scaled);
    *o_pWhole = digitsAt(text, 0, 9);
    *o_pFirst = static_cast<std::int16_t>(digitsAt(text, 9, 2));
    *o_pSecond = static_cast<std::int16_t>(digitsAt(text, 11, 2));
    return RC_OK;
}

RcT makeDms(std::int16_t i_sign, std::int32_t i_whole, std::int16_t i_first, std::int16_t i_second,
            double* o_pPacked)
{
    if (i_whole < 0 || i_first < 0 || i_first > 99 || i_second < 0 || i_second > 99) {
        *o_pPacked = HUGE_VAL;
        return UNITCONV_RC_INVALID;
    }
    // The small addition lets a later split find the same digits despite
    // binary rounding.
    double packed = static_cast<double>(i_whole) + i_first / 100.0 + i_second / 10000.0 + 0.000001;
    *o_pPacked = i_sign < 0 ? -packed : packed;
    return RC_OK;
}

RcT convDmsToRad(double i_dms, double* o_pRad)
{
    std::int16_t sign = 0;
    std::int32_t degrees = 0;
    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
    *o_pRad = HUGE_VAL;
    if (splitDms(&sign, &degrees, &minutes, &seconds, i_dms) != RC_OK) {
        return UNITCONV_RC_INVALID;
    }
    bool b = degrees >= 0 && degrees <= 359;
    if (!QUARLO_ASSERT(b)) {
        return UNITCONV_RC_INVALID;
    }
    b = minutes < 60;
    if (!QUARLO_ASSERT(b)) {
        return UNITCONV_RC_INVALID;
    }
    b = seconds < 60;
    if (!QUARLO_ASSERT(b)) {
        return UNITCONV_RC_INVALID;
    }
    const double rad = (degrees * 3600.0 + minutes * 60.0 + seconds) / 3600.0 * UNITCONV_PI / 180.0;
    *o_pRad = i_dms < 0.0 ? -rad : rad;
    return RC_OK;
}

RcT convRadToDms(double i_rad, double* o_pDms)
{
    *o_pDms = HUGE_VAL;
    // Whole seconds, rounded half up.
    const double total = std::floor(std::fabs(i_rad) * 180.0 / UNITCONV_PI * 3600.0 + 0.5);
    if (!std::isfinite(total) || total > static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2)) {
        return UNITCONV_RC_RANGE;
    }
    const std::int64_t t = static_cast<std::int64_t>(total);
    const long degrees = static_cast<long>((t / 3600) % 360);
    const long minutes = static_cast<long>((t % 3600) / 60);
    const long seconds = static_cast<long>(t % 60);
    if (!QUARLO_ASSERT(degrees < 360L && minutes < 60 && seconds < 60)) {
        return UNITCONV_RC_RANGE;
    }
    if (makeDms(i_rad < 0.0 ? -1 : 1, static_cast<std::int32_t>(degrees), static_cast<std::int16_t>(minutes),
                static_cast<std::int16_t>(seconds), o_pDms) != RC_OK) {
        *o_pDms = HUGE_VAL;
        return UNITCONV_RC_RANGE;
    }
    return RC_OK;
}

RcT convFtInToM(double i_ftIn, double* o_pMetres)
{
    std::int16_t sign = 0;
    std::int32_t feet = 0;
    std::int16_t inches = 0;
    std::int16_t sixteenths = 0;
    *o_pMetres = HUGE_VAL;
    if (splitDms(&sign, &feet, &inches, &sixteenths, i_ftIn) != RC_OK) {
        return UNITCONV_RC_INVALID;
    }
    bool b = feet >= 0;
    if (!QUARLO_ASSERT(b)) {
        return UNITCONV_RC_INVALID;
    }
    b = inches >= 0 && inches <= 11;
    if (!QUARLO_ASSERT(b)) {
        return UNITCONV_RC_INVALID;
    }
    b = sixteenths >= 0 && sixteenths <= 15;
    if (!QUARLO_ASSERT(b)) {
        return UNITCONV_RC_INVALID;
    }
    const double metres = feet * UNITCONV_FOOT + (inches * 16 + sixteenths) / 192.0 * UNITCONV_FOOT;
    *o_pMetres = i_ftIn < 0.0 ? -metres : metres;
    return RC_OK;
}

RcT convMToFtIn(double i_metres, double* o_pFtIn)
{
    *o_pFtIn = HUGE_VAL;
    // Sixteenths of an inch, rounded half up.
    const double t = std::floor(std::fabs(i_metres) / UNITCONV_FOOT * 192.0 + 0.5);
    if (!std::isfinite(t) || t / 192.0 > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return UNITCONV_RC_RANGE;
    }
    const std::int32_t feet = static_cast<std::int32_t>(t / 192.0);
    const std::int32_t rest = static_cast<std::int32_t>(t - feet * 192.0);
    const std::int32_t inches = (rest % 192) / 16;
    const std::int32_t sixteenths = rest % 16;
    const bool b = feet >= 0 && inches >= 0 && inches <= 11 && sixteenths >= 0 && sixteenths <= 15;
    if (!QUARLO_ASSERT(true == b)) {
        return UNITCONV_RC_RANGE;
    }
    if (makeDms(i_metres < 0.0 ? -1 : 1, feet, static_cast<std::int16_t>(inches),
                static_cast<std::int16_t>(sixteenths), o_pFtIn) != RC_OK) {
        *o_pFtIn = HUGE_VAL;
        return UNITCONV_RC_RANGE;
    }
    return RC_OK;
}

double unitconvShownValue(double i_value, int i_decimals)
{
    if (!std::signbit(i_value) || std::isnan(i_value)) {
        return i_value;
    }
    // Rounded as the field's own format rounds it, digit for digit.
    char text[32];
    const int len = std::snprintf(text, sizeof text, "%.*f", i_decimals, -i_value);
    if (len <= 0 || len >= static_cast<int>(sizeof text)) {
        return i_value;
    }
    for (int i = 0; i < len; ++i) {
        if (text[i] != '0' && text[i] != '.') {
            return i_value;
        }
    }
    return 0.0;
}
