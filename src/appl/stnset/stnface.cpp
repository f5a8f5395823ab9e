/*
 * Reduces readings from the two telescope faces to one face-I value, measures how far the faces
 * disagree, and turns coordinate differences into a bearing. The functions keep no state. The
 * means fall back on the one face present, while the deviations first let deviationWithoutPair
 * settle the cases with a missing reading.
 */
#include "appl/com/com_angle.h"
#include "appl/stnset/stnface.h"

#include <cmath>

namespace {

bool isMissing(double i_value)
{
    // The negated comparison makes NaN count as missing too.
    return !(i_value < HUGE_VAL);
}

// Into [0, 2pi). A value a rounding error below 0 would land on 2pi itself,
// which is the same direction as 0.
double intoFullCircle(double i_angle)
{
    double a = std::fmod(i_angle, TWO_PI);
    if (a < 0.0) {
        a += TWO_PI;
    }
    return a >= TWO_PI ? 0.0 : a;
}

// Into (-pi, pi].
double intoHalfCircles(double i_angle)
{
    // fmod keeps the sign of its first argument and stays within one turn of 0, so one shift is
    // enough.
    double a = std::fmod(i_angle, TWO_PI);
    if (a > PI) {
        a -= TWO_PI;
    } else if (a <= -PI) {
        a += TWO_PI;
    }
    return a;
}

} // namespace

double meanFaceHz(const double* i_pHzFaceI, const double* i_pHzFaceII, const std::uint8_t* i_pFaceIIReduced)
{
    const double hz1 = *i_pHzFaceI;
    const double hz2 = *i_pHzFaceII;
    if (isMissing(hz1) && isMissing(hz2)) {
        return HUGE_VAL;
    }
    if (isMissing(hz2)) {
        return hz1;
    }
    if (isMissing(hz1)) {
        return *i_pFaceIIReduced == 1 ? hz2 : std::fmod(hz2 + PI, TWO_PI);
    }
    // Half the face-II disagreement, taken the short way round the circle:
    // readings on either side of north must not average to the opposite
    // direction.
    const double w = intoHalfCircles(hz2 - PI - hz1);
    // Readings 6.28 and 3.15 give a difference of about -6.2716, wrapped to 0.0116; adding half of
    // it to 6.28 crosses north and yields about 0.0026.
    return intoFullCircle(hz1 + w / 2.0);
}

double meanFaceV(const double* i_pVFaceI, const double* i_pVFaceII, const std::uint8_t* i_pFaceIIReduced)
{
    const double v1 = *i_pVFaceI;
    const double v2 = *i_pVFaceII;
    if (isMissing(v1) && isMissing(v2)) {
        return HUGE_VAL;
    }
    if (isMissing(v2)) {
        return v1;
    }
    if (isMissing(v1)) {
        return *i_pFaceIIReduced == 1 ? v2 : TWO_PI - v2;
    }
    return ((v1 + TWO_PI) - v2) / 2.0;
}

double meanOfFaces(const double* i_pFaceI, const double* i_pFaceII)
{
    const double a = *i_pFaceI;
    const double b = *i_pFaceII;
    if (isMissing(a)) {
        return b; // HUGE_VAL when both are missing
    }
    return isMissing(b) ? a : (a + b) / 2.0;
}

namespace {

// Both missing: HUGE_VAL; one missing: 0 (nothing to compare, nothing wrong).
bool deviationWithoutPair(double i_a, double i_b, double* o_pResult)
{
    if (isMissing(i_a) && isMissing(i_b)) {
        *o_pResult = HUGE_VAL;
        return true;
    }
    if (isMissing(i_a) || isMissing(i_b)) {
        *o_pResult = 0.0;
        return true;
    }
    return false;
}

} // namespace

double faceDeviationHz(const double* i_pHzFaceI, const double* i_pHzFaceII)
{
    double result = 0.0;
    if (deviationWithoutPair(*i_pHzFaceI, *i_pHzFaceII, &result)) {
        return result;
    }
    // Agreeing faces differ by pi, so the remainder lies near 0 or just below pi, depending on the
    // sign of the error. Readings 1.00 and 4.1516 leave 3.1316, which the next line folds to 0.01.
    const double d = std::fmod(std::fabs(*i_pHzFaceI - *i_pHzFaceII + TWO_PI), PI);
    return d > QUARTER_PI ? std::fabs(d - PI) : d;
}

double faceDeviationV(const double* i_pVFaceI, const double* i_pVFaceII)
{
    double result = 0.0;
    if (deviationWithoutPair(*i_pVFaceI, *i_pVFaceII, &result)) {
        return result;
    }
    return std::fabs(*i_pVFaceI + *i_pVFaceII - TWO_PI);
}

double faceDeviation(const double* i_pFaceI, const double* i_pFaceII)
{
    double result = 0.0;
    if (deviationWithoutPair(*i_pFaceI, *i_pFaceII, &result)) {
        return result;
    }
    // Keeps its sign, unlike the two angle deviations.
    return *i_pFaceI - *i_pFaceII;
}

double bearingOf(const double* i_pX, const double* i_pY)
{
    const double x = *i_pX;
    const double y = *i_pY;
    if (isMissing(x) || isMissing(y)) {
        return HUGE_VAL;
    }
    if (y == 0.0) {
        return x > 0.0 ? HALF_PI : PI + HALF_PI;
    }
    if (x == 0.0 && y > 0.0) {
        return 0.0;
    }
    // Passing east first makes the angle run clockwise from north: x = -1, y = 1 gives -pi/4, then
    // 7pi/4.
    const double a = std::atan2(x, y);
    return a < 0.0 ? a + TWO_PI : a;
}
