// The geometry of reference lines and arcs, shared by the reference-line
// and the construction program: one current line, and one set of results
// that each operation leaves behind for the getters. A line is defined
// first; the arc operations take their arc as arguments.
//
// Coordinates are metres, angles radians, azimuths clockwise from north.
// HUGE_VAL is unset: whatever is computed from an unset value is unset, and
// no result is ever NaN or an infinity other than HUGE_VAL.
#pragma once

#include "appl/com/rli_point.h"

// Heights of the line: of base point 1, of base point 2, of base point 1
// along the slope of the line, or none.
enum RLiHeightModeE : int {
    RLI_HEIGHT_P1 = 0,
    RLI_HEIGHT_P2 = 1,
    RLI_HEIGHT_SLOPE = 2,
    RLI_HEIGHT_NONE = 3,
};

void RLi_setHeightMode(int i_nMode);
int RLi_getHeightMode();

// The line from P1 to P2, rotated by r about its origin, which is shifted by
// s along and q across (to the right of) the unrotated line; h0 is added to
// its heights. An unset E or N of a base point, r, s or q leaves the line
// undefined. The station is kept for the stake-out directions.
void RLi_defineLine(const RLiPointC* i_pP1, const RLiPointC* i_pP2, const RLiPointC* i_pStation, double i_dRotation,
                    double i_dShiftAlong, double i_dShiftAcross, double i_dHeightOffset);
// Along-line value and offset (to the right) of a point.
void RLi_calcLineOffsets(const RLiPointC* i_pP1, double i_dEast, double i_dNorth);
// Height difference of a point by the height mode; the slope mode takes the
// along-line value computed last.
void RLi_calcHeightDiff(const RLiPointC* i_pP1, const RLiPointC* i_pP2, double i_dHeight);
// The point of the current along-line value and offset.
void RLi_calcStakePosition(const RLiPointC* i_pP1);
// The height of the current height difference.
void RLi_calcStakeHeight(const RLiPointC* i_pP1, const RLiPointC* i_pP2);
// Stake point and height, taken as the stake target, and the azimuth from
// the station to it.
void RLi_calcStakeTarget(const RLiPointC* i_pP1, const RLiPointC* i_pP2);

// Turn (in (-pi, pi]) from the direction Hz to the stake target, and the
// horizontal distance still to go beyond the measured one.
void RLi_calcStakeDiffs(double* o_pdHz, double* o_pdDist, double i_dHorizDist, double i_dHz, bool i_bDistValid);
// Horizontal distance from the station to the stake target, and the height
// still to go at the zenith angle V.
void RLi_calcTargetDistHeight(double i_dV, double* o_pdHorizDist, double* o_pdHeightDiff);
// b - a brought into (-pi, pi].
double RLi_normAngleDiff(double i_dA, double i_dB);

// The arc around C through S, clockwise from S, of radius R.
// Azimuth from C to the point and its offset towards the centre.
void RLi_calcArcPoint(RLiPointC i_centre, double i_dRadius, double i_dEast, double i_dNorth);
// Arc length from S, offset towards the centre and height against C.
void RLi_calcArcOffsets(RLiPointC i_centre, RLiPointC i_start, double i_dRadius, double i_dEast, double i_dNorth,
                        double i_dHeight);
// The point at arc length b from S and offset c towards the centre, taken
// as the stake target with the current stake height.
void RLi_calcArcStakeTarget(const RLiPointC* i_pCentre, const RLiPointC* i_pStart, const RLiPointC* i_pStation,
                            double i_dRadius, double i_dArcLength, double i_dOffset);

double RLi_getAlong();
double RLi_getOffset();
double RLi_getHeightDiff();
double RLi_getStakeEast();
double RLi_getStakeNorth();
double RLi_getStakeHeight();
// The wanted line values of a stake-out.
void RLi_setAlong(double i_dAlong);
void RLi_setOffset(double i_dOffset);
void RLi_setHeightDiff(double i_dHeightDiff);
void RLi_resetLineOffsets();
void RLi_resetHeightDiff();
void RLi_resetStakePosition();
void RLi_resetStakeHeight();

// sqrt(dE^2 + dN^2), as every distance of the programs is computed.
double RLi_horizDistance(double i_dEast1, double i_dNorth1, double i_dEast2, double i_dNorth2);

// Whether the construction program's start and end point lie more than
// 0.01 m apart (false while either position is unset).
bool RLi_areStartEndApart(const RLiPointC& i_start, const RLiPointC& i_end);
