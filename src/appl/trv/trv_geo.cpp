/*
 * Computes directions, distances, heights and points of the traverse from coordinates and sights.
 * Both polar functions check their input and then meet in polarFromHoriz, which places the point.
 * The functions keep no state; the one outside influence is the refraction coefficient in force,
 * fetched anew at each distance reduction.
 */
#include "appl/com/com_ppm.h"
#include "appl/com/com_sysval.h"
#include "appl/trv/trv_geo.h"

#include "lib_fld/fs_fbook.h"

#include <cmath>

namespace {

constexpr double TRV_2PI_LESS_300_SEC = TWO_PI - TRV_300_SEC;

// A difference of two coordinates; unset when either is.
double diff(double i_dTo, double i_dFrom)
{
    return isSet(i_dTo) && isSet(i_dFrom) ? i_dTo - i_dFrom : HUGE_VAL;
}

void setUnset(TrvPolarResultS* o_pResult)
{
    o_pResult->m_adPt[TRV_E] = HUGE_VAL;
    o_pResult->m_adPt[TRV_N] = HUGE_VAL;
    o_pResult->m_adPt[TRV_H] = HUGE_VAL;
    o_pResult->m_lIsHeight = 0;
}

// The point from a horizontal distance that is already final.
// E and N from the horizontal distance on the grid, the height from the one
// measured: a ppm or a projection scale changes lengths on the grid, never
// a height difference.
void polarFromHoriz(const double* i_pStn, double i_dAz, double i_dZ, double i_dHorizGrid, double i_dHoriz, double i_dK,
                    TrvPolarResultS* o_pResult)
{
    // Position and height are decided separately: a station without a height still gives E and N,
    // and one without E and N still gives a height.
    if (isSet(i_dAz) && isSet(i_pStn[TRV_N]) && isSet(i_pStn[TRV_E])) {
        o_pResult->m_adPt[TRV_N] = i_pStn[TRV_N] + i_dHorizGrid * std::cos(i_dAz);
        o_pResult->m_adPt[TRV_E] = i_pStn[TRV_E] + i_dHorizGrid * std::sin(i_dAz);
    } else {
        o_pResult->m_adPt[TRV_E] = HUGE_VAL;
        o_pResult->m_adPt[TRV_N] = HUGE_VAL;
    }
    if (isSet(i_pStn[TRV_H])) {
        // A slope of 100 at zenith 60 degrees gives a horizontal distance of 86.603, and 86.603 /
        // tan 60 = 50.0 of height.
        double dHeight = i_pStn[TRV_H] + i_dHoriz / std::tan(i_dZ);
        if (isSet(i_dK)) {
            dHeight += trvCurvRefrTerm(i_dHoriz, i_dK);
        }
        o_pResult->m_adPt[TRV_H] = dHeight;
        o_pResult->m_lIsHeight = 1;
    } else {
        o_pResult->m_adPt[TRV_H] = HUGE_VAL;
        o_pResult->m_lIsHeight = 0;
    }
}

} // namespace

void trvNormAngle(double* io_pAngle)
{
    // atan2 yields a value from -pi to pi, whatever the number of full turns. Adding 2pi to a tiny
    // negative value such as -1e-20 rounds to 2pi itself, which the closing fmod turns into 0.
    double dAngle = std::atan2(std::sin(*io_pAngle), std::cos(*io_pAngle));
    if (dAngle < 0.0) {
        dAngle += TWO_PI;
    }
    *io_pAngle = std::fmod(dAngle, TWO_PI);
}

void trvNormSmallAngle(double* io_pAngle)
{
    trvNormAngle(io_pAngle);
    // A direction 60 seconds below the full circle becomes -60 seconds; one 600 seconds below it
    // stays as it is.
    if (*io_pAngle > TRV_2PI_LESS_300_SEC) {
        *io_pAngle -= TWO_PI;
    }
}

void trvInverse(const double* i_pA, const double* i_pB, double* o_pAz, double* o_pZ, double* o_pSlope)
{
    if (i_pA == nullptr || i_pB == nullptr) {
        return;
    }
    const double dN = diff(i_pB[TRV_N], i_pA[TRV_N]);
    const double dE = diff(i_pB[TRV_E], i_pA[TRV_E]);
    const double dH = diff(i_pB[TRV_H], i_pA[TRV_H]);
    if (isSet(dN) && isSet(dE)) {
        // East comes first, so the angle runs clockwise from north: dE = -1 and dN = 0 give -90
        // degrees, then 270.
        double dAz = std::atan2(dE, dN);
        if (dAz < 0.0) {
            dAz += TWO_PI;
        }
        *o_pAz = dAz;
    } else {
        *o_pAz = HUGE_VAL;
    }
    if (isSet(dH) && isSet(dN) && isSet(dE)) {
        const double dHoriz = std::sqrt(dN * dN + dE * dE);
        *o_pSlope = std::sqrt(dN * dN + dE * dE + dH * dH);
        *o_pZ = HALF_PI - std::atan2(dH, dHoriz);
    } else {
        *o_pSlope = HUGE_VAL;
        *o_pZ = HUGE_VAL;
    }
}

void trvPolarPoint(const double* i_pStn, double i_dAz, double i_dZ, double i_dSlope, double i_dMeanHeight,
                   double i_dScale, double i_dK, TrvPolarResultS* o_pResult)
{
    if (o_pResult == nullptr) {
        return;
    }
    if (i_pStn == nullptr || !isSet(i_dSlope) || !isSet(i_dZ)) {
        setUnset(o_pResult);
        return;
    }
    const double dHoriz = trvHorizDist(i_dSlope, i_dZ);
    // Scale and reduction go together: if either value is unset, neither is applied.
    const double dHorizGrid =
        isSet(i_dMeanHeight) && isSet(i_dScale) ? trvReduceDist(dHoriz, i_dMeanHeight, i_dScale) : dHoriz;
    const double dHorizForHeight = std::cos(PI / 2.0 - i_dZ) * i_dSlope;
    polarFromHoriz(i_pStn, i_dAz, i_dZ, dHorizGrid, dHorizForHeight, i_dK, o_pResult);
}

void trvPolarPointHd(const double* i_pStn, double i_dAz, double i_dZ, double i_dHoriz, double i_dK,
                     TrvPolarResultS* o_pResult)
{
    if (o_pResult == nullptr) {
        return;
    }
    if (i_pStn == nullptr || !isSet(i_dHoriz) || !isSet(i_dZ)) {
        setUnset(o_pResult);
        return;
    }
    // The same distance serves E, N and the height, without scale or reduction.
    polarFromHoriz(i_pStn, i_dAz, i_dZ, i_dHoriz, i_dHoriz, i_dK, o_pResult);
}

double trvRefraction()
{
    return refractionInForce();
}

double trvHorizDist(double i_dSlope, double i_dZ)
{
    if (!isSet(i_dSlope) || !isSet(i_dZ)) {
        return HUGE_VAL;
    }
    return FSMeasurementC::reduceSight(i_dZ, i_dSlope, trvRefraction()).m_dHorizDist;
}

double trvSlopeForHorizDist(double i_dHoriz, double i_dZ)
{
    return FSMeasurementC::slopeForHorizDist(i_dHoriz, i_dZ, trvRefraction());
}

double trvReduceDist(double i_dDist, double i_dHeight, double i_dScale)
{
    // At scale 1 and height 637.2 a distance of 1000 becomes 1000 / 1.0001 = 999.900.
    return i_dScale * i_dDist * TRV_EARTH_RADIUS / (TRV_EARTH_RADIUS + i_dHeight);
}

double trvCurvRefrTerm(double i_dHoriz, double i_dK)
{
    // The term grows with the square of the distance: twice the distance gives four times the
    // correction.
    return (1.0 - i_dK) * i_dHoriz * i_dHoriz / (2.0 * FSMeasurementC::EARTH_RADIUS);
}

double trvHeightDiff(double i_dSlope, double i_dK, double i_dZ, double i_dH1, double i_dH2, double i_dH3,
                     double i_dH4)
{
    if (!isSet(i_dSlope) || !isSet(i_dZ) || !isSet(i_dH1) || !isSet(i_dH2) || !isSet(i_dH3) || !isSet(i_dH4)) {
        return HUGE_VAL;
    }
    // With slope 100, zenith 60 degrees, both added heights 1.5 and both subtracted ones 1.7, the
    // result is 50 + 1.5 - 1.7 = 49.8 plus the curvature term.
    return i_dSlope * std::cos(i_dZ) + trvCurvRefrTerm(i_dSlope * std::sin(i_dZ), i_dK) + (i_dH1 + i_dH2) / 2.0 -
           (i_dH3 + i_dH4) / 2.0;
}

double trvDmsToRad(double i_dDms)
{
    if (!isSet(i_dDms)) {
        return HUGE_VAL;
    }
    // 12.3045 splits into 12 degrees, 30 minutes and 45 seconds, which is 12.5125 degrees.
    // Truncation towards zero gives all three parts of a negative angle the same sign.
    const double dDeg = std::trunc(i_dDms);
    const double dMinutes = (i_dDms - dDeg) * 100.0;
    const double dMin = std::trunc(dMinutes);
    const double dSec = (dMinutes - dMin) * 100.0;
    return (dDeg + dMin / 60.0 + dSec / 3600.0) * PI / 180.0;
}

// Rounded in floating point: coordinates of a few million metres times
// 10^n do not fit the 32-bit integer the instrument truncates into, and a
// value that is not finite is passed through, never converted.
double trvRound(double i_dValue, std::int32_t i_lDecimals)
{
    // The factor is exact for 0 to 9 decimals; 10^10 no longer fits 32 bits.
    const double dFactor = trvIntPowD(10, i_lDecimals);
    double dScaled = i_dValue * dFactor;
    if (!std::isfinite(dScaled)) {
        return dScaled;
    }
    // The half is added away from zero, so with 0 decimals 2.5 becomes 3 and -2.5 becomes -3.
    if (dScaled > 0.0) {
        dScaled = std::trunc(dScaled + 0.5);
    } else if (dScaled < 0.0) {
        dScaled = std::trunc(dScaled - 0.5);
    }
    return dScaled / dFactor;
}

std::int32_t trvIntPow(std::int32_t i_lBase, std::int32_t i_lExp)
{
    // Unsigned arithmetic wraps where the 32-bit power overflows, as the
    // instrument's does, without undefined behaviour.
    std::uint32_t ulExp = i_lExp < 0 ? 0U - static_cast<std::uint32_t>(i_lExp) : static_cast<std::uint32_t>(i_lExp);
    std::uint32_t ulBase = static_cast<std::uint32_t>(i_lBase);
    std::uint32_t ulResult = 1;
    // Square and multiply: for 10^5 the exponent bits are 101, so the result takes 10, skips 100
    // and takes 10^4, giving 100000.
    for (;;) {
        if ((ulExp & 1U) != 0) {
            ulResult *= ulBase;
        }
        ulExp >>= 1;
        if (ulExp == 0) {
            break;
        }
        ulBase *= ulBase;
    }
    const auto lResult = static_cast<std::int32_t>(ulResult);
    if (i_lExp >= 0) {
        return lResult;
    }
    // Only 1 and -1 have an integer inverse; 0 has none and gives 0 too.
    return lResult == 1 || lResult == -1 ? lResult : 0;
}

double trvIntPowD(std::int32_t i_lBase, std::int32_t i_lExp)
{
    return static_cast<double>(trvIntPow(i_lBase, i_lExp));
}
