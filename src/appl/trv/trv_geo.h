// The plane surveying computations of the traverse: angles brought into
// range, the inverse and the polar problem, distance reduction, rounding
// and integer powers.
//
// Points are three doubles in the order E, N, H; azimuths run clockwise from
// N. HUGE_VAL is the unset value: the functions pass it through where they
// meet it. The constants are the instrument's, to fifteen digits, not the
// full double precision of pi: results must agree with the instrument's to
// the last digit.
#pragma once

#include <cstdint>

#include "appl/com/com_angle.h"

// The radius of the reference surface a distance is reduced to. Heights
// take the curvature of the record's own reduction instead
// (FSMeasurementC::EARTH_RADIUS), so that one sight gives one height.
constexpr double TRV_EARTH_RADIUS = 6372000.0;
// 300 arc seconds.
constexpr double TRV_300_SEC = 0.0014544410433286064;

// Indices of a point.
enum TrvCoordE { TRV_E = 0, TRV_N = 1, TRV_H = 2 };

// The result of a polar computation: the point, and 1 when its height was
// computed, 0 when not.
struct TrvPolarResultS {
    double m_adPt[3];
    std::int32_t m_lIsHeight;
};

// Into [0, 2pi). The angle must be set.
void trvNormAngle(double* io_pAngle);
// Into (-300", 2pi - 300"]: a direction just below a full circle becomes a
// small negative one, so that means and spreads near zero stay near zero.
void trvNormSmallAngle(double* io_pAngle);

// Azimuth, zenith angle and slope distance from A to B. The azimuth needs E
// and N of both points, zenith and distance their heights too; what cannot
// be computed is unset. Null points write nothing.
void trvInverse(const double* i_pA, const double* i_pB, double* o_pAz, double* o_pZ, double* o_pSlope);

// The point seen from station i_pStn under azimuth, zenith angle and slope
// distance, on the line of sight at the instrument's axis height. With
// i_dMeanHeight and i_dScale set the horizontal distance that places E and N
// is scaled and reduced to the reference surface (the height follows the
// distance as measured); with i_dK set the height gets earth curvature and
// refraction. E and N come from trvHorizDist; the height from the plain
// s sin z, which with the curvature term equals the record's height
// difference.
void trvPolarPoint(const double* i_pStn, double i_dAz, double i_dZ, double i_dSlope, double i_dMeanHeight,
                   double i_dScale, double i_dK, TrvPolarResultS* o_pResult);
// As trvPolarPoint from a horizontal distance, used as it is.
void trvPolarPointHd(const double* i_pStn, double i_dAz, double i_dZ, double i_dHoriz, double i_dK,
                     TrvPolarResultS* o_pResult);

// The refraction coefficient of the traverse's reductions: the one in
// force, which the measurement records of the same sights are reduced with.
double trvRefraction();
// The horizontal distance of a sight before the ppm, reduced as the
// measurement record of the same sight is (curvature and refraction with
// trvRefraction): the traverse places a point where the job does.
double trvHorizDist(double i_dSlope, double i_dZ);
// The slope distance at zenith angle i_dZ that trvHorizDist turns into
// i_dHoriz; unset where there is none.
double trvSlopeForHorizDist(double i_dHoriz, double i_dZ);
// Scaled by i_dScale and reduced from height i_dHeight to the reference
// surface.
double trvReduceDist(double i_dDist, double i_dHeight, double i_dScale);
// Earth curvature and refraction over the horizontal distance, on the
// earth radius of the record's reduction.
double trvCurvRefrTerm(double i_dHoriz, double i_dK);
// Trigonometric height difference with the heights i_dH1 + i_dH2 added and
// i_dH3 + i_dH4 taken off, each pair as its mean.
double trvHeightDiff(double i_dSlope, double i_dK, double i_dZ, double i_dH1, double i_dH2, double i_dH3,
                     double i_dH4);
// An angle packed as DDD.MMSS, in radians.
double trvDmsToRad(double i_dDms);

// To i_lDecimals decimals, halves away from zero; unset stays unset.
double trvRound(double i_dValue, std::int32_t i_lDecimals);
// i_lBase to the power i_lExp in 32-bit integers; a negative exponent gives
// the integer quotient 1 / power.
std::int32_t trvIntPow(std::int32_t i_lBase, std::int32_t i_lExp);
double trvIntPowD(std::int32_t i_lBase, std::int32_t i_lExp);
