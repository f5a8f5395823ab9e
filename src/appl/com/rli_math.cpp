/*
 * Computes line and arc geometry on one file-wide state, so the order of calls matters and a new
 * computation replaces earlier results. RLi_defineLine stores the axis; the offset and height
 * functions turn a measured point into line values, and the stake functions turn line values back
 * into a point. The stake point is then copied as the target, from which the remaining turn,
 * distance and height are worked out. The arc functions need no defined line but write into the
 * same fields. Unset values pass through as HUGE_VAL.
 */
#include "appl/com/rli_math.h"

#include <cmath>
#include <cstdint>

#include "appl/com/com_angle.h"
#include "appl/com/com_sysval.h"
#include "plat/debug.h"

namespace {

// Keeps 1/R finite for a zero radius.
constexpr double RADIUS_GUARD = 1e-8;
constexpr double MIN_LINE_POINT_DISTANCE = 0.01;

// The face to which Hz readings refer, and the face of the measurement; a
// face that cannot be read counts as face I.

struct RLiStateS {
    // Guards the line functions that use the axis; the arc functions neither read nor change it.
    bool m_bDefined = false;
    int m_nHeightMode = RLI_HEIGHT_P1;
    // Used by both geometries: RLi_defineLine stores the azimuth of the unrotated line here,
    // RLi_calcArcPoint the azimuth from the centre to the point.
    double m_dAzimuth = 0.0;
    // Cosine and sine of the rotated axis, unlike m_dAzimuth, which leaves the rotation out.
    double m_dCosAxis = 0.0;
    double m_dSinAxis = 0.0;
    double m_dSlope = 0.0;
    double m_dShiftEast = 0.0;
    double m_dShiftNorth = 0.0;
    double m_dHeightOffset = 0.0;
    double m_dStationEast = 0.0;
    double m_dStationNorth = 0.0;
    double m_dStationHeight = 0.0;
    double m_dAlong = 0.0;
    double m_dOffset = 0.0;
    double m_dHeightDiff = 0.0;
    double m_dStakeEast = 0.0;
    double m_dStakeNorth = 0.0;
    double m_dStakeHeight = 0.0;
    // Copy of the stake point made by takeStakeAsTarget; resetting the stake values later does not
    // touch it.
    double m_dTargetEast = 0.0;
    double m_dTargetNorth = 0.0;
    double m_dTargetHeight = 0.0;
    double m_dTargetAzimuth = 0.0;
    bool m_bHzOnFaceOne = false;
};

RLiStateS s_state;

// What a computation gives: an unset operand leaves NaN or an infinity
// behind, which is unset.
double result(double i_dValue)
{
    return RLi_isSet(i_dValue) ? i_dValue : HUGE_VAL;
}

template <class... ValuesT>
bool allSet(ValuesT... i_values)
{
    return (RLi_isSet(i_values) && ...);
}

// atan2 as an azimuth in [0, 2pi).
double azimuth(double i_dEast, double i_dNorth)
{
    // East comes first, so that 0 is north and angles grow clockwise. A point due west, with east
    // -1 and north 0, gives -pi/2 and is returned as 3pi/2.
    const double angle = std::atan2(i_dEast, i_dNorth);
    return angle < 0.0 ? angle + TWO_PI : angle;
}

void copyStation(const RLiPointC* i_pStation)
{
    // Unset coordinates are copied as well; the functions that use the station check for them.
    s_state.m_dStationEast = i_pStation->getEast();
    s_state.m_dStationNorth = i_pStation->getNorth();
    s_state.m_dStationHeight = i_pStation->getHeight();
}

void takeStakeAsTarget()
{
    s_state.m_dTargetEast = s_state.m_dStakeEast;
    s_state.m_dTargetNorth = s_state.m_dStakeNorth;
    s_state.m_dTargetHeight = s_state.m_dStakeHeight;
}

void setFaceFlag(std::int16_t i_sFace)
{
    switch (i_sFace) {
    case 0:
        s_state.m_bHzOnFaceOne = true;
        return;
    case 1:
        s_state.m_bHzOnFaceOne = false;
        return;
    default:
        // The flag keeps its earlier value for a face other than 0 or 1.
        QUARLO_ASSERT(false);
        return;
    }
}

void calcTargetAzimuth()
{
    const double dE = s_state.m_dTargetEast - s_state.m_dStationEast;
    const double dN = s_state.m_dTargetNorth - s_state.m_dStationNorth;
    // The differences above are used only when all four coordinates are set.
    s_state.m_dTargetAzimuth = allSet(s_state.m_dTargetEast, s_state.m_dTargetNorth, s_state.m_dStationEast,
                                      s_state.m_dStationNorth)
                                   ? azimuth(dE, dN)
                                   : HUGE_VAL;
}

// Horizontal distance from the station to the stake target; unset when
// either position is.
double targetDistance()
{
    if (!allSet(s_state.m_dTargetEast, s_state.m_dTargetNorth, s_state.m_dStationEast, s_state.m_dStationNorth)) {
        return HUGE_VAL;
    }
    return result(RLi_horizDistance(s_state.m_dStationEast, s_state.m_dStationNorth, s_state.m_dTargetEast,
                                s_state.m_dTargetNorth));
}

// The line's height at the current along-line value by the height mode,
// before the height offset; unset where the mode has none.
double lineHeight(const RLiPointC* i_pP1, const RLiPointC* i_pP2)
{
    switch (s_state.m_nHeightMode) {
    case RLI_HEIGHT_P1:
        return i_pP1->getHeight();
    case RLI_HEIGHT_P2:
        return i_pP2->getHeight();
    case RLI_HEIGHT_SLOPE:
        // With point 1 at height 100, a slope of 0.05 and 20 m along the line, the height is 101.
        // The along-line value must therefore be up to date before this mode is used.
        return allSet(s_state.m_dAlong, s_state.m_dSlope) ? i_pP1->getHeight() + s_state.m_dAlong * s_state.m_dSlope
                                                          : HUGE_VAL;
    default:
        return HUGE_VAL;
    }
}

} // namespace

void RLi_setHeightMode(int i_nMode)
{
    // Stored unchecked; lineHeight treats a value outside its three cases like the mode without
    // heights.
    s_state.m_nHeightMode = i_nMode;
}

int RLi_getHeightMode()
{
    return s_state.m_nHeightMode;
}

void RLi_defineLine(const RLiPointC* i_pP1, const RLiPointC* i_pP2, const RLiPointC* i_pStation, double i_dRotation,
                    double i_dShiftAlong, double i_dShiftAcross, double i_dHeightOffset)
{
    // Done before the check, so the new station is kept even when the line turns out undefined.
    copyStation(i_pStation);
    // Heights are left out on purpose of the test: without them the line is still usable in
    // position and only the slope is unset.
    if (!allSet(i_pP1->getEast(), i_pP1->getNorth(), i_pP2->getEast(), i_pP2->getNorth(), i_dRotation, i_dShiftAlong,
                i_dShiftAcross)) {
        s_state.m_dAzimuth = HUGE_VAL;
        s_state.m_dCosAxis = HUGE_VAL;
        s_state.m_dSinAxis = HUGE_VAL;
        s_state.m_dSlope = HUGE_VAL;
        s_state.m_bDefined = false;
        return;
    }
    const double dE = i_pP2->getEast() - i_pP1->getEast();
    const double dN = i_pP2->getNorth() - i_pP1->getNorth();
    const double length = std::sqrt(dE * dE + dN * dN);
    // For 30 m east and 40 m north the length is 50 and the azimuth has sine 0.6 and cosine 0.8.
    // Base points on top of each other give azimuth 0, so the line is then still defined and
    // points north.
    const double alpha = std::atan2(dE, dN);
    s_state.m_dAzimuth = alpha;
    s_state.m_dCosAxis = std::cos(alpha + i_dRotation);
    s_state.m_dSinAxis = std::sin(alpha + i_dRotation);
    // Unset heights, or base points on top of each other, leave no slope.
    s_state.m_dSlope = result((i_pP2->getHeight() - i_pP1->getHeight()) / length);
    // The shift runs along and across the unrotated line; the rotation
    // turns the axis about the shifted origin.
    s_state.m_dShiftEast = i_dShiftAlong * std::sin(alpha) + i_dShiftAcross * std::cos(alpha);
    // With sine 0.6 and cosine 0.8, a shift of 10 m along and 5 m across moves the origin 10 m
    // east and 5 m north.
    s_state.m_dShiftNorth = i_dShiftAlong * std::cos(alpha) - i_dShiftAcross * std::sin(alpha);
    s_state.m_dHeightOffset = i_dHeightOffset;
    s_state.m_bDefined = true;
}

void RLi_calcLineOffsets(const RLiPointC* i_pP1, double i_dEast, double i_dNorth)
{
    if (!s_state.m_bDefined || !allSet(i_dEast, i_dNorth)) {
        RLi_resetLineOffsets();
        return;
    }
    // Measured from the shifted origin, then projected on the axis and on its right-hand normal.
    // For sine 0.6, cosine 0.8 and a point 50 m east and 50 m north of the origin, the along-line
    // value is 70 and the offset 10, to the right.
    const double dE = i_dEast - i_pP1->getEast() - s_state.m_dShiftEast;
    const double dN = i_dNorth - i_pP1->getNorth() - s_state.m_dShiftNorth;
    s_state.m_dAlong = result(dN * s_state.m_dCosAxis + dE * s_state.m_dSinAxis);
    s_state.m_dOffset = result(dE * s_state.m_dCosAxis - dN * s_state.m_dSinAxis);
}

void RLi_calcHeightDiff(const RLiPointC* i_pP1, const RLiPointC* i_pP2, double i_dHeight)
{
    if (!s_state.m_bDefined || !RLi_isSet(i_dHeight)) {
        RLi_resetHeightDiff();
        return;
    }
    if (!allSet(i_pP1->getHeight(), s_state.m_dHeightOffset)) {
        s_state.m_dHeightDiff = HUGE_VAL;
        return;
    }
    // Positive when the point lies above the line: 102.5 against a line height of 101 and an
    // offset of 1 gives 0.5. In the mode without heights the subtraction yields minus infinity,
    // which result turns into the unset value.
    s_state.m_dHeightDiff = result(i_dHeight - lineHeight(i_pP1, i_pP2) - s_state.m_dHeightOffset);
}

void RLi_calcStakePosition(const RLiPointC* i_pP1)
{
    if (!s_state.m_bDefined || !allSet(s_state.m_dAlong, s_state.m_dOffset)) {
        RLi_resetStakePosition();
        return;
    }
    // The inverse of RLi_calcLineOffsets: 70 along and 10 across on an axis with sine 0.6 and
    // cosine 0.8 lead back to 50 m east and 50 m north of the origin.
    const double a = s_state.m_dAlong;
    const double o = s_state.m_dOffset;
    s_state.m_dStakeEast =
        result(i_pP1->getEast() + a * s_state.m_dSinAxis + o * s_state.m_dCosAxis + s_state.m_dShiftEast);
    s_state.m_dStakeNorth =
        result(i_pP1->getNorth() + a * s_state.m_dCosAxis - o * s_state.m_dSinAxis + s_state.m_dShiftNorth);
}

void RLi_calcStakeHeight(const RLiPointC* i_pP1, const RLiPointC* i_pP2)
{
    if (!allSet(s_state.m_dHeightDiff, s_state.m_dHeightOffset)) {
        RLi_resetStakeHeight();
        return;
    }
    // Reverses RLi_calcHeightDiff: 101 plus offset 1 plus difference 0.5 gives 102.5. In slope
    // mode the line height is taken at the current along-line value.
    s_state.m_dStakeHeight =
        result(lineHeight(i_pP1, i_pP2) + s_state.m_dHeightOffset + s_state.m_dHeightDiff);
}

void RLi_calcStakeTarget(const RLiPointC* i_pP1, const RLiPointC* i_pP2)
{
    // Position and height must both be renewed before the copy, and the azimuth comes last because
    // it is computed from the copied target.
    RLi_calcStakePosition(i_pP1);
    RLi_calcStakeHeight(i_pP1, i_pP2);
    takeStakeAsTarget();
    setFaceFlag(readStatusValue(STA_FACE_OF_ORIENTATION));
    calcTargetAzimuth();
}

void RLi_calcStakeDiffs(double* o_pdHz, double* o_pdDist, double i_dHorizDist, double i_dHz, bool i_bDistValid)
{
    // If the face differs from the one the orientation refers to, half a turn is added to Hz. With
    // the target at 0.1 and Hz at pi + 0.1 on the other face, the remaining turn is 0. A positive
    // turn is clockwise, and a positive distance means the target lies farther out: 50 against a
    // measured 48 gives 2.
    const std::int16_t face = readStatusValue(STA_FACE);
    // Hz was set on the other face: the telescope looks the other way.
    const bool bOtherFace = (face == 1 && s_state.m_bHzOnFaceOne) || (face == 0 && !s_state.m_bHzOnFaceOne);
    *o_pdHz = RLi_normAngleDiff(bOtherFace ? i_dHz + PI : i_dHz, s_state.m_dTargetAzimuth);
    const double distance = targetDistance();
    *o_pdDist = i_bDistValid && RLi_isSet(distance) ? result(distance - i_dHorizDist) : HUGE_VAL;
}

void RLi_calcTargetDistHeight(double i_dV, double* o_pdHorizDist, double* o_pdHeightDiff)
{
    // The distance is delivered even when the height cannot be. The height subtracts the rise of
    // the line of sight, distance / tan(V): at V = pi/4 and 10 m the sight rises 10 m, so a target
    // 12 m above the station leaves 2 m to go.
    const double distance = targetDistance();
    *o_pdHorizDist = distance;
    if (!RLi_isSet(distance) || !allSet(i_dV, s_state.m_dTargetHeight, s_state.m_dStationHeight)) {
        *o_pdHeightDiff = HUGE_VAL;
        return;
    }
    *o_pdHeightDiff =
        result(s_state.m_dTargetHeight - s_state.m_dStationHeight - distance / std::tan(i_dV));
}

double RLi_normAngleDiff(double i_dA, double i_dB)
{
    if (!allSet(i_dA, i_dB)) {
        return HUGE_VAL;
    }
    // fmod keeps the sign of its dividend, so the added 4pi makes differences above -4pi positive
    // first. From 6.2 to 0.1 the sum is about 6.666 and the result 0.383, the short way across
    // north.
    const double x = std::fmod(i_dB - i_dA + FOUR_PI, TWO_PI);
    // Takes the shorter way round: from 0.1 to 6.2 the remainder 6.1 becomes about -0.183.
    if (x > PI) {
        return x - TWO_PI;
    }
    if (x < -PI) {
        return x + TWO_PI;
    }
    return x;
}

void RLi_calcArcPoint(RLiPointC i_centre, double i_dRadius, double i_dEast, double i_dNorth)
{
    if (!allSet(i_dEast, i_dNorth) || !i_centre.isPositionSet()) {
        s_state.m_dAzimuth = HUGE_VAL;
        s_state.m_dOffset = HUGE_VAL;
        return;
    }
    const double dE = i_dEast - i_centre.getEast();
    const double dN = i_dNorth - i_centre.getNorth();
    s_state.m_dAzimuth = azimuth(dE, dN);
    // Positive inside the circle: with radius 10, a point 8 m from the centre has offset 2.
    s_state.m_dOffset = result(i_dRadius - std::sqrt(dE * dE + dN * dN));
}

void RLi_calcArcOffsets(RLiPointC i_centre, RLiPointC i_start, double i_dRadius, double i_dEast, double i_dNorth,
                        double i_dHeight)
{
    // Sets the azimuth and the offset; the azimuth is needed below for the arc length.
    RLi_calcArcPoint(i_centre, i_dRadius, i_dEast, i_dNorth);
    s_state.m_dHeightDiff = result(i_dHeight - i_centre.getHeight());
    if (!RLi_isSet(s_state.m_dAzimuth) || !i_start.isPositionSet()) {
        // Clears the offset computed just above as well, so the pair is either complete or unset.
        // The height difference stays.
        RLi_resetLineOffsets();
        return;
    }
    const double sigma = azimuth(i_start.getEast() - i_centre.getEast(), i_start.getNorth() - i_centre.getNorth());
    double delta = s_state.m_dAzimuth - sigma;
    // Counts clockwise from the start only. With the start at 3pi/2 and the point at 0, the
    // difference becomes pi/2, which at radius 10 is an arc of 15.71. A point just before the
    // start gets nearly the full circumference, not a small negative length.
    if (delta < 0.0) {
        delta += TWO_PI;
    }
    s_state.m_dAlong = result(i_dRadius * delta);
}

void RLi_calcArcStakeTarget(const RLiPointC* i_pCentre, const RLiPointC* i_pStart, const RLiPointC* i_pStation,
                            double i_dRadius, double i_dArcLength, double i_dOffset)
{
    if (!i_pCentre->isPositionSet() || !i_pStart->isPositionSet()) {
        RLi_resetStakePosition();
        RLi_resetStakeHeight();
        return;
    }
    copyStation(i_pStation);
    // An offset towards the centre shortens the distance from it. With radius 10, offset 2, a
    // start due north of the centre and an arc of 15.708, the angle is pi/2 and the stake point
    // lies 8 m east of the centre.
    const double rho = i_dRadius - i_dOffset;
    // Not wrapped: sine and cosine take any angle.
    const double theta = std::atan2(i_pStart->getEast() - i_pCentre->getEast(),
                                    i_pStart->getNorth() - i_pCentre->getNorth()) +
                         i_dArcLength / (i_dRadius + RADIUS_GUARD);
    s_state.m_dStakeEast = result(i_pCentre->getEast() + rho * std::sin(theta));
    s_state.m_dStakeNorth = result(i_pCentre->getNorth() + rho * std::cos(theta));
    takeStakeAsTarget();
    setFaceFlag(readStatusValue(STA_FACE_OF_ORIENTATION));
    calcTargetAzimuth();
}

double RLi_getAlong()
{
    // Before the first computation or reset the getters return the initial 0.0, which does not
    // count as unset.
    return s_state.m_dAlong;
}

double RLi_getOffset()
{
    return s_state.m_dOffset;
}

double RLi_getHeightDiff()
{
    return s_state.m_dHeightDiff;
}

double RLi_getStakeEast()
{
    return s_state.m_dStakeEast;
}

double RLi_getStakeNorth()
{
    return s_state.m_dStakeNorth;
}

double RLi_getStakeHeight()
{
    return s_state.m_dStakeHeight;
}

void RLi_setAlong(double i_dAlong)
{
    // Stored unchecked; an unset value makes RLi_calcStakePosition reset the stake position. In
    // slope mode this value also decides the line's height.
    s_state.m_dAlong = i_dAlong;
}

void RLi_setOffset(double i_dOffset)
{
    s_state.m_dOffset = i_dOffset;
}

void RLi_setHeightDiff(double i_dHeightDiff)
{
    s_state.m_dHeightDiff = i_dHeightDiff;
}

void RLi_resetLineOffsets()
{
    // HUGE_VAL rather than 0, since 0 is a valid result for a point on the axis.
    s_state.m_dAlong = HUGE_VAL;
    s_state.m_dOffset = HUGE_VAL;
}

void RLi_resetHeightDiff()
{
    s_state.m_dHeightDiff = HUGE_VAL;
}

void RLi_resetStakePosition()
{
    // The target keeps its coordinates, so the remaining distance still refers to the target taken
    // last.
    s_state.m_dStakeEast = HUGE_VAL;
    s_state.m_dStakeNorth = HUGE_VAL;
}

void RLi_resetStakeHeight()
{
    s_state.m_dStakeHeight = HUGE_VAL;
}

double RLi_horizDistance(double i_dEast1, double i_dNorth1, double i_dEast2, double i_dNorth2)
{
    const double dE = i_dEast2 - i_dEast1;
    const double dN = i_dNorth2 - i_dNorth1;
    return std::sqrt(dE * dE + dN * dN);
}

bool RLi_areStartEndApart(const RLiPointC& i_start, const RLiPointC& i_end)
{
    if (!i_start.isPositionSet() || !i_end.isPositionSet()) {
        return false;
    }
    // The limit itself does not count as apart. Points 3 mm east and 4 mm north of each other are
    // 5 mm apart and give false.
    return RLi_horizDistance(i_start.getEast(), i_start.getNorth(), i_end.getEast(), i_end.getNorth()) >
           MIN_LINE_POINT_DISTANCE;
}
