// What the closure and the adjustment of a traverse share: the thirteen
// cases of known points and azimuths at its ends, the values carried from
// station to station along a walk, the finders over the job's traverse
// records and the angle and leg of a station. Unset values are HUGE_VAL;
// every operation here gives unset rather than NaN when an operand is unset.
#pragma once

#include <cmath>
#include <cstdint>

#include "lib_fld/fs_trv.h"

class FSFixedPointC;

class TrvGlobalC;

// Result codes of the traverse computations; 0 done.
using TrvRcT = std::int16_t;
constexpr TrvRcT TRV_RC_OK = 0;
constexpr TrvRcT TRV_RC_NO_FIXPT = 1;
constexpr TrvRcT TRV_RC_NO_MEAS = 2;
constexpr TrvRcT TRV_RC_NO_STN = 4;
constexpr TrvRcT TRV_RC_STORE = 5;
constexpr TrvRcT TRV_RC_NO_RAM = 6;
constexpr TrvRcT TRV_RC_NO_DIST = 7;
constexpr TrvRcT TRV_RC_UNKNOWN = 8;
constexpr TrvRcT TRV_RC_NO_STATION = 10;
constexpr TrvRcT TRV_RC_NO_AZI = 11;

// A case of the table; 0 when none fits.
using TrvCaseT = std::int16_t;
TrvCaseT trvSelectCase(const FSTrvInformationC& i_trv, const FSTrvClosureResultC& i_result);
// Walked from the first station to the last; the other cases backward.
bool trvIsForwardCase(TrvCaseT i_case);

// What a walk carries from station to station.
struct TrvWalkS {
    double m_angAzi = HUGE_VAL;
    double m_dNorth = HUGE_VAL;
    double m_dEast = HUGE_VAL;
    double m_dHeight = HUGE_VAL;
    double m_dLength = HUGE_VAL;
    double m_angCorr = 0.0;
};

// A point as E, N, H (the order of the geodetic functions).
struct TrvPointS {
    double m_ad[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
};

// The newest fixed point of the id in the job. False when there is none
// (o_rc becomes TRV_RC_NO_FIXPT) or no record object could be had to read
// it (TRV_RC_NO_RAM): an exhausted pool is no missing point.
bool trvFixedPoint(const char* i_pJob, const char* i_pPtId, TrvPointS& o_point, TrvRcT& o_rc);
// The newest live fixed point of the id in the job, as loadLastFixedPoint
// finds it, through an index of the job's fixed points; the caller owns it.
FSFixedPointC* trvLoadFixedPoint(const char* i_pJob, const char* i_pPtId);

// The largest station number of the traverse; -1 without a station.
std::int16_t getLastStationNo(const char* i_pJob, std::int16_t i_sTrvNo);
bool findStationInfo(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, FSTrvStationInfoC& o_stn);
bool findReducedMeasByTarget(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, std::int16_t i_sTgNo,
                             FSTrvMeasC& o_meas);
bool findReducedMeasByPoint(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pPtId,
                            FSTrvMeasC& o_meas);
// The newest live observation of the same traverse, station, target, kind
// and difference flag as i_key: the result a new one replaces.
bool findLatestObservation(const char* i_pJob, const FSTrvMeasC& i_key, FSTrvMeasC& o_meas);

// The angle at a station from the point i_pFromId to i_pToId, plus the
// correction, in [0, 2pi), with the two reduced observations; 2 when one is
// missing.
TrvRcT getLeftAngle(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pFromId,
                    const char* i_pToId, double i_angCorr, double& o_angLeft, FSTrvMeasC& o_from, FSTrvMeasC& o_to);

// The ppm factor in force when the observation was measured: its slope
// distance is before the ppm, so a length on the grid is the distance times
// this factor.
double trvPpmFactor(const FSTrvMeasC& i_meas);
// The angle at a station and the leg that leaves it in the direction of the
// walk: zenith angle, slope distance (as measured), the ppm factor of that
// distance, reflector height.
struct TrvLegS {
    double m_angLeft = HUGE_VAL;
    double m_angV = HUGE_VAL;
    double m_dstSlope = HUGE_VAL;
    double m_dScale = 1.0;
    double m_dstReflHeight = HUGE_VAL;
};
TrvRcT trvLegOf(const char* i_pJob, const FSTrvStationInfoC& i_stn, double i_angCorr, bool i_bForward,
                TrvLegS& o_leg);

// Into [0, 2pi); unset stays unset.
double trvNormed(double i_angle);
// The azimuth of the next leg after turning by the left angle at a station.
double trvTurn(double i_angAzi, double i_angLeft);
// The point seen from i_from along the leg; unset where it cannot be
// computed. The slope distance is as measured; i_dScale (its ppm factor)
// takes its horizontal part onto the grid. The height gets i_dAdd when the
// point's height is known.
TrvPointS trvPolar(const TrvPointS& i_from, double i_angAzi, double i_angV, double i_dstSlope, double i_dScale,
                   double i_dAdd);
// The horizontal distance of a measured slope distance on the grid.
double trvGridHoriz(double i_dstSlope, double i_angV, double i_dScale);
// The walk's point.
TrvPointS trvWalkPoint(const TrvWalkS& i_walk);
// a - b, unset when either is.
double trvDiff(double i_a, double i_b);

// The walk's point and length after the leg from the station i_stn.
void trvWalkLeg(const TrvPointS& i_stn, double i_dstInstrHeight, const TrvLegS& i_leg, TrvWalkS& io_walk);

// The traverse walked in a frame whose first leg, from the back-sight point,
// has azimuth 0, then turned onto the closing point: the azimuth from the
// back-sight point to the first station, into io_walk's azimuth. Each
// station visited becomes the working state's current one. 7 when a leg
// walked has no slope distance.
TrvRcT trvOrientByEndPoints(TrvGlobalC& io_glob, const FSTrvInformationC& i_trv, const FSTrvClosureResultC& i_result,
                            std::int16_t i_sTrvNo, std::int16_t i_sNumStn, TrvWalkS& io_walk);

// The alarm beep and the box of a result code of the computations.
void trvShowResultBox(TrvRcT i_rc);
