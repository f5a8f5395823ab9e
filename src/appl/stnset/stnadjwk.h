// Inside of the station adjustment kernel: its one module-level work store
// and the steps of the two adjustments. Only the kernel's own units and its
// tests include this header; callers use stnadj.h.
#pragma once

#include <cstdint>

#include "appl/stnset/stnadj.h"

namespace StationAdjustKernel {

constexpr std::int16_t TRIAL_TABLES = 10;
constexpr std::int16_t TRIALS_PER_TABLE = 40;

struct StationPointT {
    double east;
    double north;
    double orientation;
};

// Trial stations with one rejection count.
struct TrialTableT {
    double east[TRIALS_PER_TABLE];
    double north[TRIALS_PER_TABLE];
    double orientation[TRIALS_PER_TABLE];
    std::int16_t count;
};

// Resumable enumerator of target pairs: entries [0, c1) have Hz, HD, E and
// N; entries [c1, c2) have Hz, E and N but no HD.
struct TargetPairStateT {
    bool started;
    bool exhausted;
    std::int16_t kind;
    std::int16_t list[MAX_TARGETS];
    std::int16_t c1;
    std::int16_t c2;
    std::int16_t first;
    std::int16_t second;
};

struct DirectionTripleStateT {
    bool started;
    bool exhausted;
    std::int16_t list[MAX_TARGETS];
    std::int16_t count;
    std::int16_t i;
    std::int16_t j;
    std::int16_t k;
};

struct PositionWorkT {
    // The call's data.
    const StationObs* pObs;
    const StationTarget* pTargets;
    std::int16_t n;
    std::int16_t nDir;
    std::int16_t nDist;
    std::int16_t nBoth;

    // Model at the current station, per target; UNSET where it does not apply.
    double dN[MAX_TARGETS];
    double dE[MAX_TARGETS];
    double computedDirection[MAX_TARGETS];
    double computedDistance[MAX_TARGETS];
    double coordinateDistance[MAX_TARGETS];
    double meanDistance;
    double directionSigma[MAX_TARGETS];

    // Compact observation equations: directions, then distances.
    NormalRow directionRows[MAX_TARGETS];
    NormalRow distanceRows[MAX_TARGETS];
    NormalRow weightedRows[MAX_TARGETS];
    double directionResiduals[MAX_TARGETS];
    double distanceResiduals[MAX_TARGETS];
    double directionWeights[MAX_TARGETS];
    double distanceWeights[MAX_TARGETS];
    double rowSigmas[MAX_TARGETS];
    std::int16_t nDirectionRows;
    std::int16_t nDistanceRows;

    // After a successful step it holds the inverse, whose diagonal gives
    // the standard deviations.
    NormalMatrix normal;
    double rightSide[4];
    double corrections[4];

    TrialTableT trials[TRIAL_TABLES];
    std::int16_t activeGenerator;
    TargetPairStateT pairs;
    DirectionTripleStateT triples;

    bool eastGiven;
    bool northGiven;
    bool orientationGiven;
    bool scaleGiven;
    double givenOrientation;

    // The first, robust run of a standard adjustment writes here.
    StationResidual robustDirections[MAX_TARGETS];
    StationResidual robustDistances[MAX_TARGETS];
};

struct HeightWorkT {
    double stationEast;
    double stationNorth;
    // The position run of a height call without a station.
    StationEstimate east;
    StationEstimate north;
    StationEstimate orientation;
    StationEstimate secondEast;
    StationEstimate secondNorth;
    StationEstimate secondOrientation;
    StationEstimate scale;
    StationResidual directionResiduals[MAX_TARGETS];
    StationResidual distanceResiduals[MAX_TARGETS];

    double computed[MAX_TARGETS];
    double residuals[MAX_TARGETS];
    double weights[MAX_TARGETS];
    NormalRow rows[MAX_TARGETS];
    NormalRow weightedRows[MAX_TARGETS];
    NormalMatrix normal;
    double rightSide[4];
    double correction;
    double sumOfWeights;

    // Starting heights with the fewest rejections; position 0 unused.
    double startHeights[MAX_TARGETS + 1];
    std::int16_t nStartHeights;
    std::int16_t nextTrial;
};

struct KernelWorkT {
    PositionWorkT position;
    HeightWorkT height;
};

// The module's one work store.
KernelWorkT& kernelWork();

// Correction factors of a raw measurement: 1 + the ppm terms, and (1 - k).
double ppmFactor(const StationRawMeas& i_raw);
double curvatureFactor(const StationRawMeas& i_raw);

// Position and orientation.
std::int16_t adjustPositionCore(StationEstimate* io_pEast, StationEstimate* io_pNorth,
                                StationEstimate* io_pOrientation, StationEstimate* o_pSecondEast,
                                StationEstimate* o_pSecondNorth, StationEstimate* o_pSecondOrientation,
                                StationEstimate* io_pScale, StationResidual* o_pDirectionResiduals,
                                StationResidual* o_pDistanceResiduals, const std::int16_t* i_pMode, bool i_findStation,
                                double i_sigma, double i_sigmaDistance, double i_scaleTolerance);
std::int16_t checkIdenticalPoints(const StationTarget* i_pTargets, double i_east, double i_north, std::int16_t i_n);
void countObservations(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n,
                       std::int16_t* o_pDirections, std::int16_t* o_pDistances, std::int16_t* o_pBoth,
                       double* o_pMaxDistance);
void resetTrialGenerators();
bool nextTrialStation(StationPointT* o_pTrial);
bool nextTargetPair(std::int16_t i_kind, std::int16_t* o_pFirst, std::int16_t* o_pSecond);
bool nextDirectionTriple(std::int16_t* o_pFirst, std::int16_t* o_pSecond, std::int16_t* o_pThird);
bool stationFromTwoDistances(const StationObs& i_obs0, const StationTarget& i_p0, const StationObs& i_obs1,
                             const StationTarget& i_p1, double* o_pEast, double* o_pNorth);
// Number of solutions (0 to 2); the second is UNSET when there is one.
std::int16_t stationFromDistanceAndDirections(const StationObs& i_obs0, const StationTarget& i_p0,
                                              const StationObs& i_obs1, const StationTarget& i_p1,
                                              StationPointT* o_pFirst, StationPointT* o_pSecond);
bool stationFromThreeDirections(const StationObs& i_obs0, const StationTarget& i_p0, const StationObs& i_obs1,
                                const StationTarget& i_p1, const StationObs& i_obs2, const StationTarget& i_p2,
                                double* o_pEast, double* o_pNorth);
std::int16_t solveTwoDirectionsOneDistance(StationEstimate* o_pEast, StationEstimate* o_pNorth,
                                           StationEstimate* o_pOrientation, StationEstimate* o_pSecondEast,
                                           StationEstimate* o_pSecondNorth, StationEstimate* o_pSecondOrientation,
                                           StationResidual* o_pDirectionResiduals,
                                           StationResidual* o_pDistanceResiduals);
void computePositionModel(double i_east, double i_north, double i_orientation);
std::int16_t directionRows();
std::int16_t distanceRows(double i_scale);
void directionResiduals();
void distanceResiduals(double i_scale);
void fixParameter(NormalMatrix io_matrix, double* io_pRightSide, int i_parameter);
void applyPositionCorrections(const double* i_pCorrections, double* io_pEast, double* io_pNorth,
                              double* io_pOrientation, double* io_pScale);

// Station height.
void heightDifferencesFromPosition(StationObs* io_pObs, const StationRawMeas* i_pRaw, std::int16_t i_n,
                                   const StationTarget* i_pTargets, double i_east, double i_north);
std::int16_t countHeightObservations(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n);
std::int16_t adjustHeightCore(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n,
                              StationEstimate* o_pHeight, StationResidual* o_pResiduals, std::int16_t i_count,
                              double i_sigmaHeight, std::int16_t i_mode);
bool initialStationHeight(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n,
                          double* o_pHeight);
// Index of the next target that gives a starting height, or -1.
std::int16_t nextHeightTrial(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n);

} // namespace StationAdjustKernel
