// Station adjustment kernel: station E, N, orientation (and scale) and the
// station height by least squares from observations to known targets.
//
// Plain functions over caller-owned arrays: no classes, no allocation, no
// system values. Inside the kernel a missing number is UNSET (-9999.0), not
// HUGE_VAL; callers convert in both directions. The work arrays live in one
// module-level store, so two kernel calls must never overlap.
#pragma once

#include <cstdint>

#include "appl/com/com_angle.h"

namespace StationAdjustKernel {

// The kernel's own truncated constants: results that callers compare with
// stored values depend on these exact digits.
using ::HALF_PI;
using ::PI;
using ::TWO_PI;

constexpr double UNSET = -9999.0;
// Twice the earth radius of 6378000 m.
constexpr double EARTH_DIAMETER = 12756000.0;
constexpr std::int16_t MAX_TARGETS = 10;

// Return codes of the two entries.
constexpr std::int16_t RC_TOO_LITTLE_DATA = 20486;
constexpr std::int16_t RC_FAILED = 20487;
constexpr std::int16_t RC_ADJUSTED = 20488;
constexpr std::int16_t RC_TWO_SOLUTIONS = 20489;
constexpr std::int16_t RC_NO_START = 20498;
constexpr std::int16_t RC_SINGULAR = 20499;
constexpr std::int16_t RC_NO_CONVERGENCE = 20500;
constexpr std::int16_t RC_IDENTICAL_TARGETS = 20501;
constexpr std::int16_t RC_TARGET_AT_STATION = 20502;

// One raw measurement to a target. The reduction rewrites V, the slope
// distance and the corrected flag, so that a second reduction of the same
// record gives the same observation.
struct StationRawMeas {
    double hz;
    double v;
    double slopeDistance;
    double instrumentHeight;
    double reflectorHeight;
    std::int16_t distanceCorrected; // 1: slopeDistance already holds the ppm-corrected value
    double refraction;              // k of the (1 - k) curvature and refraction term
    double ppmA;
    double ppmB;
};

// One reduced observation: direction, horizontal distance, height difference
// from the station mark to the target mark.
struct StationObs {
    double hz;
    double hd;
    double dh;
};

// One known target. The tail belongs to the caller; the kernel neither reads
// nor writes it, but both callers lay their targets out this way.
struct StationTarget {
    double east;
    double north;
    double height;
    double callerData[8];
};
static_assert(sizeof(StationTarget) == 3 * sizeof(double) + 64);

// One estimated quantity; callers reserve further doubles after these two,
// which the kernel never touches.
struct StationEstimate {
    double value;
    double stdDev;
};

// One per-target residual; UNSET where the target has no observation of
// that kind.
struct StationResidual {
    double residual;
    std::int16_t outlier; // 1 flagged
};

using NormalRow = double[4];
using NormalMatrix = double[4][4];

bool isZero(double i_x);
// UNSET by the kernel's own rule (isZero of the difference).
bool isUnset(double i_x);

void reduceRawMeasurements(StationObs* o_pObs, StationRawMeas* io_pRaw, std::int16_t i_n);

// Weights of n observations: 1/sigma^2 (per observation with i_perObsSigma,
// else of i_s0); the robust variant down-weights residuals above their sigma.
void observationWeights(std::int16_t i_n, std::int16_t i_robust, double* o_pWeights, double i_s0,
                        const double* i_pSigmas, const double* i_pResiduals, std::int16_t i_perObsSigma);
void weightRows(std::int16_t i_n, const NormalRow* i_pRows, const double* i_pWeights, NormalRow* o_pWeighted);
void addNormalMatrix(std::int16_t i_n, const NormalRow* i_pRows, const NormalRow* i_pWeighted,
                     NormalMatrix io_matrix);
void addNormalVector(std::int16_t i_n, const double* i_pWeights, const double* i_pResiduals,
                     const NormalRow* i_pRows, double* io_pVector);
// Symmetric inversion in place by a Cholesky factor. 0 when done; otherwise
// the index (1 to 3) of the pivot that failed, the first pivot reporting 1,
// and the matrix is left partly transformed.
std::int16_t invertNormalMatrix(NormalMatrix io_matrix);
void solveCorrections(double* o_pCorrections, const double* i_pVector, const NormalMatrix i_inverse);
bool isConverged(const double* i_pCorrections, double i_fourthTolerance);
void countRejections(std::int16_t i_n, const double* i_pResiduals, double i_threshold, std::int16_t* io_pCount,
                     const double* i_pSigmas, std::int16_t i_perObsSigma);
void sumWeightedSquares(double* io_pSum, std::int16_t i_n, const double* i_pWeights, double i_w0,
                        const double* i_pResiduals, std::int16_t i_useWeights, const double* i_pSigmas,
                        std::int16_t i_perObsSigma);
// Spreads compact residuals over the targets whose computed value is set;
// the others get UNSET. Every flag is cleared.
void expandResiduals(StationResidual* o_pRecords, const double* i_pComputed, std::int16_t i_n,
                     const double* i_pCompact);
std::int16_t flagOutliers(StationResidual* io_pRecords, double i_sigma, std::int16_t i_n, const double* i_pSigmas,
                          std::int16_t i_perObsSigma);
void fillArray(double* o_pArray, std::int16_t i_n, double i_value);
void clearRows(NormalRow* o_pRows, std::int16_t i_n);
// The values sit at positions 1 .. count (position 0 is not used) and are
// sorted in place.
void medianOf(double* io_pValues, std::int16_t i_count, double* o_pResult);
double azimuth(double i_dE, double i_dN);
double azimuthMinus(double i_dE, double i_dN, double i_angle);

// Station E, N and orientation (and scale) from directions and horizontal
// distances to 1 .. 10 targets. A value of UNSET in east, north, orientation
// or scale is determined, any other value is held. i_preReduced 0 reduces
// io_pRaw into io_pObs first. Mode 0 standard, 1 robust; any other mode
// adjusts nothing and returns 0. With two directions and one distance the
// closed-form solution is returned, RC_TWO_SOLUTIONS with the second one in
// the second-solution estimates.
std::int16_t stationAdjustPosition(std::int16_t i_preReduced, StationRawMeas* io_pRaw, StationObs* io_pObs,
                                   const StationTarget* i_pTargets, std::int16_t i_n, StationEstimate* io_pEast,
                                   StationEstimate* io_pNorth, StationEstimate* io_pOrientation,
                                   StationEstimate* o_pSecondEast, StationEstimate* o_pSecondNorth,
                                   StationEstimate* o_pSecondOrientation, StationEstimate* io_pScale,
                                   StationResidual* o_pDirectionResiduals, StationResidual* o_pDistanceResiduals,
                                   double i_sigma, std::int16_t i_mode);

// Station height from height differences to targets of known height. With
// i_preReduced 0 the height differences are derived from io_pRaw, from the
// given station or, without one, from a position run of its own.
std::int16_t stationAdjustHeight(std::int16_t i_preReduced, StationRawMeas* io_pRaw, StationObs* io_pObs,
                                 const StationTarget* i_pTargets, std::int16_t i_n, double i_east, double i_north,
                                 StationEstimate* o_pHeight, StationResidual* o_pResiduals, double i_sigma,
                                 std::int16_t i_mode);

} // namespace StationAdjustKernel

// A coordinate or line value of the programs (unset where it holds no
// number) as the kernel takes it, which writes unset as UNSET.
double RLi_toAdjustmentValue(double i_dValue);
