// Station position and orientation by least squares, with a robust search
// for the starting station among closed-form solutions of small subsets.
#include <cmath>
#include <initializer_list>

#include "appl/stnset/stnadj.h"
#include "appl/stnset/stnadjwk.h"

namespace StationAdjustKernel {

namespace {

// Added in quadrature to the a-priori sigmas of distances and directions.
constexpr double DISTANCE_SIGMA_FLOOR2 = 0.000025;
// Stored unsquared, unlike the distance floor above; directionSigma squares it when it combines
// the two parts.
constexpr double DIRECTION_SIGMA_FLOOR = 0.000079;

// These indices fix the order of the four unknowns in the design rows, the normal matrix, the
// right side and the correction vector, so they have to change together.
constexpr int PAR_EAST = 0;
constexpr int PAR_NORTH = 1;
constexpr int PAR_ORIENTATION = 2;
constexpr int PAR_SCALE = 3;

// The functions of this file hand their intermediate results to each other through this one store.
// A new call of computePositionModel, for instance, overwrites the model that the rows, residuals
// and rejection counts read.
PositionWorkT& work()
{
    return kernelWork().position;
}

// Only the coordinates are tested here. Whether the target has a direction or a distance is a
// separate question that callers ask of its observation.
bool isUsable(const StationTarget& i_target)
{
    return !isUnset(i_target.east) && !isUnset(i_target.north);
}

// Into [0, 2pi]; fmod keeps an absurd orientation from looping for ever.
double intoFullCircle(double i_angle)
{
    // fmod keeps the sign of its argument, so the remainder lies between -2pi and 2pi and a single
    // added turn is enough. For -7.0 the remainder is about -0.717 and the result about 5.566.
    double a = std::fmod(i_angle, TWO_PI);
    if (a < 0.0) {
        // A tiny negative remainder can round to exactly TWO_PI here, which is why the upper end
        // of the range is closed.
        a += TWO_PI;
    }
    return a;
}

// The representative of i_angle within pi of i_reference.
double nearTo(double i_angle, double i_reference)
{
    // At most one turn is added or removed, so the two angles must start less than 3pi apart. With
    // a reference of 6.2 and an angle of 0.1 the difference is 6.1, and the result becomes about
    // 6.383.
    if (i_reference - i_angle > PI) {
        return i_angle + TWO_PI;
    }
    if (i_reference - i_angle < -PI) {
        return i_angle - TWO_PI;
    }
    return i_angle;
}

// Turns a sideways uncertainty at the target into an angle by dividing by the range, then adds the
// floor in quadrature. A sigma of 0.002 at distance 20 gives 0.0001, and with the floor about
// 0.000127. Short sights therefore get weaker directions.
double directionSigma(double i_sigma, double i_distance)
{
    const double angular = i_sigma / i_distance;
    return std::sqrt(angular * angular + DIRECTION_SIGMA_FLOOR * DIRECTION_SIGMA_FLOOR);
}

// Needs the coordinate distances of a preceding computePositionModel call. The result is indexed
// by target, not by design row, and targets without usable coordinates stay UNSET.
void computeDirectionSigmas(double i_sigma)
{
    PositionWorkT& w = work();
    for (std::int16_t i = 0; i < w.n; ++i) {
        w.directionSigma[i] = isUnset(w.coordinateDistance[i]) ? UNSET
                                                                : directionSigma(i_sigma, w.coordinateDistance[i]);
    }
}

// Median of up to TRIALS_PER_TABLE values.
double medianOfValues(const double* i_pValues, std::int16_t i_count)
{
    if (i_count == 1) {
        return i_pValues[0];
    }
    // medianOf is handed an array whose values start at index 1, so the input is shifted by one
    // place and element 0 is never filled.
    double oneBased[TRIALS_PER_TABLE + 1];
    for (std::int16_t i = 0; i < i_count; ++i) {
        oneBased[i + 1] = i_pValues[i];
    }
    double median = 0.0;
    medianOf(oneBased, i_count, &median);
    return median;
}

// Median of orientations, each first brought within pi of the first one.
double medianOfOrientations(const double* i_pValues, std::int16_t i_count)
{
    double shifted[TRIALS_PER_TABLE];
    for (std::int16_t i = 0; i < i_count; ++i) {
        // Without this step a group straddling north would have a meaningless median: 6.2 and 0.1
        // are close together on the circle, and become 6.2 and about 6.383. The median may thus
        // exceed a full turn; later steps fold it back.
        shifted[i] = nearTo(i_pValues[i], i_pValues[0]);
    }
    return medianOfValues(shifted, i_count);
}

// Counts observations that miss the current model by more than three sigmas. Direction and
// distance of a target are judged separately, so one bad target can add two. The model must have
// been computed for the trial station beforehand.
std::int16_t trialRejections(double i_scale, double i_sigmaDistance)
{
    const PositionWorkT& w = work();
    std::int16_t rejections = 0;
    for (std::int16_t i = 0; i < w.n; ++i) {
        if (!isUnset(w.computedDirection[i]) &&
            std::fabs(w.pObs[i].hz - w.computedDirection[i]) > 3.0 * w.directionSigma[i]) {
            ++rejections;
        }
        if (!isUnset(w.computedDistance[i]) &&
            std::fabs(w.pObs[i].hd - i_scale * w.computedDistance[i]) > 3.0 * i_sigmaDistance) {
            ++rejections;
        }
    }
    return rejections;
}

// Tries trial stations and starts from the one that most observations agree
// with: the median of the largest group of trials with equally few
// rejections, unless the best group is at least half as large.
std::int16_t findStartingStation(StationEstimate* io_pEast, StationEstimate* io_pNorth,
                                 StationEstimate* io_pOrientation, double i_scale, double i_sigma,
                                 double i_sigmaDistance)
{
    PositionWorkT& w = work();
    // A trial may disagree with fewer than half of the observations. Five directions and four
    // distances give (9 - 1) / 2 = 4. The value also bounds the index into the trial tables, one
    // table for each rejection count.
    const std::int16_t maxRejections = static_cast<std::int16_t>((w.nDir + w.nDist - 1) / 2);
    resetTrialGenerators();

    // Until a trial gives the targets a distance, every direction counts as
    // rejected.
    fillArray(w.directionSigma, MAX_TARGETS, 0.0);
    std::int16_t nTrials = 0;
    std::int16_t bestRejections = 0;
    StationPointT best{};
    bool sigmasSet = false;
    StationPointT trial{};
    while (nextTrialStation(&trial)) {
        computePositionModel(trial.east, trial.north, trial.orientation);
        // The sigmas come from the first trial that yields a non-zero mean distance and are then
        // kept for the rest of the search, so later trials are judged by the same limits.
        if (!sigmasSet && w.meanDistance != 0.0) {
            computeDirectionSigmas(i_sigma);
            sigmasSet = true;
        }
        const std::int16_t rejections = trialRejections(i_scale, i_sigmaDistance);
        // The strict comparison keeps the earliest trial among equals. Trials above maxRejections
        // can still become the best one, although they enter no table.
        if (nTrials == 0 || rejections < bestRejections) {
            best = trial;
            bestRejections = rejections;
            io_pOrientation->value = trial.orientation;
        }
        ++nTrials;
        if (rejections <= maxRejections) {
            TrialTableT& table = w.trials[rejections];
            table.east[table.count] = trial.east;
            table.north[table.count] = trial.north;
            table.orientation[table.count] = trial.orientation;
            // The search ends as soon as one table is full, which also keeps the next write inside
            // the arrays. The tables are only appended to here; adjustPositionCore empties them
            // before the search.
            if (++table.count == TRIALS_PER_TABLE) {
                break;
            }
        }
    }
    // No subset of the targets gave a closed-form solution.
    if (nTrials == 0) {
        return RC_NO_START;
    }

    StationPointT start = best;
    // With a single trial, or when even the best exceeds the limit, the best trial is used as it
    // is. Otherwise the table for bestRejections holds at least one entry, so the division below
    // has a non-zero divisor.
    if (nTrials > 1 && bestRejections <= maxRejections) {
        std::int16_t largest = 0;
        for (std::int16_t r = 1; r <= maxRejections; ++r) {
            // On equal size the group with fewer rejections wins, because only a strictly larger
            // one replaces it.
            if (w.trials[r].count > w.trials[largest].count) {
                largest = r;
            }
        }
        // If the best group has 3 trials and the largest 5, the ratio is 0.6 and the best group is
        // taken. With 2 against 5 it is 0.4 and the larger group stays.
        if (static_cast<double>(w.trials[bestRejections].count) / w.trials[largest].count >= 0.5) {
            largest = bestRejections;
        }
        const TrialTableT& table = w.trials[largest];
        // East, north and orientation get independent medians, so the start need not coincide with
        // any single trial.
        start.east = medianOfValues(table.east, table.count);
        start.north = medianOfValues(table.north, table.count);
        start.orientation = medianOfOrientations(table.orientation, table.count);
    }
    // The trials solve for both coordinates even if one is given; the given one is kept and only
    // the missing one is taken from the search.
    if (!w.eastGiven) {
        io_pEast->value = start.east;
    }
    if (!w.northGiven) {
        io_pNorth->value = start.north;
    }
    io_pOrientation->value = start.orientation;
    return 0;
}

// Orientation from every direction to a known target, station given.
std::int16_t findStartingOrientation(double i_east, double i_north, StationEstimate* o_pOrientation)
{
    const PositionWorkT& w = work();
    double orientations[MAX_TARGETS];
    std::int16_t count = 0;
    for (std::int16_t i = 0; i < w.n; ++i) {
        // Exactly UNSET: the kernel's own marker, not a measured value near it.
        if (isUsable(w.pTargets[i]) && w.pObs[i].hz != UNSET) {
            // Each direction gives its own estimate of the orientation: the azimuth from the
            // station to the target less the observed direction. The median lets a few wrong
            // targets pass without pulling the start away.
            orientations[count++] = azimuthMinus(w.pTargets[i].east - i_east, w.pTargets[i].north - i_north,
                                                 w.pObs[i].hz);
        }
    }
    if (count == 0) {
        return RC_NO_START;
    }
    o_pOrientation->value = medianOfOrientations(orientations, count);
    return 0;
}

// One set of normal equations at the current model; the rows, residuals
// and weights stay in the work store for the statistics.
std::int16_t formNormalEquations(double i_scale, double i_sigmaDistance, bool i_robust)
{
    PositionWorkT& w = work();
    // Directions and distances are both added into the same matrix and right side, and the
    // previous step left an inverse in the matrix, so both must be cleared first.
    for (auto& row : w.normal) {
        for (double& element : row) {
            element = 0.0;
        }
    }
    for (double& element : w.rightSide) {
        element = 0.0;
    }
    // Each count is set only inside its own branch. Resetting both keeps a skipped kind from
    // contributing old rows to the statistics, which read these counts afterwards.
    w.nDirectionRows = 0;
    w.nDistanceRows = 0;
    const std::int16_t robust = i_robust ? 1 : 0;
    if (w.nDir > 0) {
        if (directionRows() != 0) {
            return RC_FAILED;
        }
        directionResiduals();
        std::int16_t k = 0;
        // Packs the sigmas into row order. The skip test is the same as in directionRows and
        // directionResiduals, which keeps entry k of all three on the same target: if target 1 of
        // 0, 1, 2 has no direction, row 1 belongs to target 2.
        for (std::int16_t i = 0; i < w.n; ++i) {
            if (!isUnset(w.computedDirection[i])) {
                w.rowSigmas[k++] = w.directionSigma[i];
            }
        }
        // Directions pass one sigma for each row, since theirs depends on the range; distances
        // below pass a single common sigma and no array.
        observationWeights(w.nDirectionRows, robust, w.directionWeights, 0.0, w.rowSigmas, w.directionResiduals,
                           1);
        weightRows(w.nDirectionRows, w.directionRows, w.directionWeights, w.weightedRows);
        addNormalMatrix(w.nDirectionRows, w.directionRows, w.weightedRows, w.normal);
        addNormalVector(w.nDirectionRows, w.directionWeights, w.directionResiduals, w.directionRows, w.rightSide);
    }
    if (w.nDist > 0) {
        if (distanceRows(i_scale) != 0) {
            return RC_FAILED;
        }
        distanceResiduals(i_scale);
        observationWeights(w.nDistanceRows, robust, w.distanceWeights, i_sigmaDistance, nullptr,
                           w.distanceResiduals, 0);
        // weightedRows is scratch space shared with the direction block. It can be overwritten
        // because the direction part has already been added to the normal matrix.
        weightRows(w.nDistanceRows, w.distanceRows, w.distanceWeights, w.weightedRows);
        addNormalMatrix(w.nDistanceRows, w.distanceRows, w.weightedRows, w.normal);
        addNormalVector(w.nDistanceRows, w.distanceWeights, w.distanceResiduals, w.distanceRows, w.rightSide);
    }
    return 0;
}

} // namespace

// Returns 0 when the points are distinct. The caller runs it before any reduction or solving,
// because a zero separation would leave a direction, or the base of a closed-form solution,
// undefined.
std::int16_t checkIdenticalPoints(const StationTarget* i_pTargets, double i_east, double i_north, std::int16_t i_n)
{
    // The station is compared only if both its coordinates are given; a station still to be found
    // has no position to compare.
    if (!isUnset(i_east) && !isUnset(i_north)) {
        for (std::int16_t i = 0; i < i_n; ++i) {
            // Both differences must vanish together. Points that share only their east or only
            // their north are accepted.
            if (std::fabs(i_pTargets[i].east - i_east) < 1e-12 && std::fabs(i_pTargets[i].north - i_north) < 1e-12) {
                return RC_TARGET_AT_STATION;
            }
        }
    }
    for (std::int16_t i = 0; i < i_n; ++i) {
        for (std::int16_t j = static_cast<std::int16_t>(i + 1); j < i_n; ++j) {
            if (std::fabs(i_pTargets[i].east - i_pTargets[j].east) < 1e-12 &&
                std::fabs(i_pTargets[i].north - i_pTargets[j].north) < 1e-12) {
                return RC_IDENTICAL_TARGETS;
            }
        }
    }
    return 0;
}

// Counts only observations whose target has both coordinates, since others cannot enter the
// adjustment. The counts later decide which solver runs, which unknowns are held and how many
// degrees of freedom remain.
void countObservations(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n,
                       std::int16_t* o_pDirections, std::int16_t* o_pDistances, std::int16_t* o_pBoth,
                       double* o_pMaxDistance)
{
    *o_pDirections = 0;
    *o_pDistances = 0;
    *o_pBoth = 0;
    *o_pMaxDistance = 0.0;
    for (std::int16_t i = 0; i < i_n; ++i) {
        if (!isUsable(i_pTargets[i])) {
            continue;
        }
        const bool direction = !isUnset(i_pObs[i].hz);
        const bool distance = !isUnset(i_pObs[i].hd);
        *o_pDirections += direction ? 1 : 0;
        *o_pDistances += distance ? 1 : 0;
        *o_pBoth += direction && distance ? 1 : 0;
        // The longest distance stays 0.0 if there is none, and stationAdjustPosition tests for
        // that before dividing by it.
        if (distance && i_pObs[i].hd > *o_pMaxDistance) {
            *o_pMaxDistance = i_pObs[i].hd;
        }
    }
}

// Clearing the started flags is enough, because each generator rebuilds its list and indices on
// its first call after that. Without the reset a search would resume where the previous one
// stopped.
void resetTrialGenerators()
{
    PositionWorkT& w = work();
    w.activeGenerator = 0;
    w.pairs.started = false;
    w.triples.started = false;
}

// Returns the next pair of target indices, or false when the walk has ended. Kind 2 wants a
// distance on both targets, kind 1 only on the first; directions are required on both. The
// position is remembered in the work store between calls.
bool nextTargetPair(std::int16_t i_kind, std::int16_t* o_pFirst, std::int16_t* o_pSecond)
{
    PositionWorkT& w = work();
    TargetPairStateT& s = w.pairs;
    // A change of kind restarts the walk as well, since the rules for accepting a pair differ.
    if (!s.started || s.kind != i_kind) {
        s.started = true;
        s.kind = i_kind;
        s.c1 = 0;
        // The list has two parts: targets with direction and distance at positions 0 to c1 - 1,
        // then those with a direction only up to c2 - 1. An index below c1 is therefore proof of a
        // distance.
        for (std::int16_t i = 0; i < w.n; ++i) {
            if (isUsable(w.pTargets[i]) && !isUnset(w.pObs[i].hz) && !isUnset(w.pObs[i].hd)) {
                s.list[s.c1++] = i;
            }
        }
        s.c2 = s.c1;
        for (std::int16_t i = 0; i < w.n; ++i) {
            if (isUsable(w.pTargets[i]) && !isUnset(w.pObs[i].hz) && isUnset(w.pObs[i].hd)) {
                s.list[s.c2++] = i;
            }
        }
        // Kind 1 needs one target with a distance and kind 2 needs two; either way a pair takes
        // two entries in total.
        s.exhausted = s.c1 < i_kind || s.c2 < 2;
        s.first = 0;
        s.second = 0; // the first advance below makes it (0, 1)
    }
    // Walks first over the entries with a distance and second over all, in
    // the order (0, 1), (0, 2) .. (1, 0), (1, 2) .. skipping first == second.
    const auto advance = [&s]() {
        // Repeats while both indices meet. With c1 = 2 and c2 = 3 the walk gives (0, 1), (0, 2),
        // (1, 0), (1, 2) and then ends.
        do {
            if (s.second < s.c2 - 1) {
                ++s.second;
            } else if (s.first >= s.c1 - 1) {
                s.exhausted = true;
                return;
            } else {
                ++s.first;
                s.second = 0;
            }
        } while (s.second == s.first);
    };
    while (!s.exhausted) {
        advance();
        if (s.exhausted) {
            break;
        }
        if (i_kind == 2) {
            // Two targets with distances give the same station in either order, so (1, 0) would
            // only repeat (0, 1). For kind 1 the order matters, because the distance of the first
            // target is the one used.
            if (s.first >= s.second) {
                continue;
            }
            if (s.second >= s.c1) {
                // The rest of this row and every later pair lacks a second
                // distance.
                s.exhausted = true;
                break;
            }
        }
        *o_pFirst = s.list[s.first];
        *o_pSecond = s.list[s.second];
        return true;
    }
    return false;
}

// Returns the next three targets with directions, each combination once. For four targets the list
// positions run (0, 1, 2), (0, 1, 3), (0, 2, 3), (1, 2, 3).
bool nextDirectionTriple(std::int16_t* o_pFirst, std::int16_t* o_pSecond, std::int16_t* o_pThird)
{
    PositionWorkT& w = work();
    DirectionTripleStateT& s = w.triples;
    if (!s.started) {
        s.started = true;
        s.count = 0;
        for (std::int16_t i = 0; i < w.n; ++i) {
            if (isUsable(w.pTargets[i]) && !isUnset(w.pObs[i].hz)) {
                s.list[s.count++] = i;
            }
        }
        s.exhausted = s.count < 3;
        // The first call returns this start as it stands; only later calls move on.
        s.i = 0;
        s.j = 1;
        s.k = 2;
    } else if (!s.exhausted) {
        // Lexicographic successor of i < j < k.
        if (s.k < s.count - 1) {
            ++s.k;
        } else if (s.j < s.count - 2) {
            // When k has reached the end, j moves up and k restarts right behind it, which
            // preserves i < j < k. The limits count - 2 and count - 3 leave room for the indices
            // that follow.
            ++s.j;
            s.k = static_cast<std::int16_t>(s.j + 1);
        } else if (s.i < s.count - 3) {
            ++s.i;
            s.j = static_cast<std::int16_t>(s.i + 1);
            s.k = static_cast<std::int16_t>(s.i + 2);
        } else {
            s.exhausted = true;
        }
    }
    if (s.exhausted) {
        return false;
    }
    *o_pFirst = s.list[s.i];
    *o_pSecond = s.list[s.j];
    *o_pThird = s.list[s.k];
    return true;
}

// Runs through three sources of trial stations in turn: pairs with two distances, pairs with one
// distance, and triples of directions. The active source is kept in the work store, so
// resetTrialGenerators must be called before a new search. Returns false once all are used up.
bool nextTrialStation(StationPointT* o_pTrial)
{
    PositionWorkT& w = work();
    std::int16_t p0 = 0;
    std::int16_t p1 = 0;
    std::int16_t p2 = 0;
    // Inside the switch, break leads to the test of found, whereas continue re-enters the loop
    // with the next source. A subset without a solution simply leads to another pass.
    for (;;) {
        bool found = false;
        switch (w.activeGenerator) {
        case 0:
            if (w.nDist > 1 && nextTargetPair(2, &p0, &p1)) {
                found = stationFromTwoDistances(w.pObs[p0], w.pTargets[p0], w.pObs[p1], w.pTargets[p1],
                                                &o_pTrial->east, &o_pTrial->north);
                break;
            }
            w.activeGenerator = 1;
            w.pairs.started = false;
            continue;
        case 1:
            if (w.nDist > 0 && nextTargetPair(1, &p0, &p1)) {
                StationPointT second{};
                // Only an unambiguous solution is used as a trial. When two stations fit the pair,
                // the count is 2 and the pair is passed over.
                found = stationFromDistanceAndDirections(w.pObs[p0], w.pTargets[p0], w.pObs[p1], w.pTargets[p1],
                                                         o_pTrial, &second) == 1;
                break;
            }
            w.activeGenerator = 2;
            continue;
        case 2:
            if (w.nDir > 2 && nextDirectionTriple(&p0, &p1, &p2)) {
                found = stationFromThreeDirections(w.pObs[p0], w.pTargets[p0], w.pObs[p1], w.pTargets[p1],
                                                   w.pObs[p2], w.pTargets[p2], &o_pTrial->east, &o_pTrial->north);
                break;
            }
            w.activeGenerator = 3;
            continue;
        default:
            return false;
        }
        if (found) {
            // The closed-form solutions supply coordinates only. The orientation follows from the
            // first target of the subset, so that target's direction fits the trial exactly.
            o_pTrial->orientation = azimuthMinus(w.pTargets[p0].east - o_pTrial->east,
                                                 w.pTargets[p0].north - o_pTrial->north, w.pObs[p0].hz);
            return true;
        }
    }
}

// Places both targets in a local frame around the instrument, then finds the rotation and scale
// that carry this frame onto the given coordinates. Directions 0 and pi/2 with distances of 10,
// and targets at east 100, north 110 and east 110, north 100, give the station east 100, north
// 100.
bool stationFromTwoDistances(const StationObs& i_obs0, const StationTarget& i_p0, const StationObs& i_obs1,
                             const StationTarget& i_p1, double* o_pEast, double* o_pNorth)
{
    // The two targets as seen from the station in the instrument's frame.
    const double x0 = std::sin(i_obs0.hz) * i_obs0.hd;
    const double y0 = std::cos(i_obs0.hz) * i_obs0.hd;
    const double x1 = std::sin(i_obs1.hz) * i_obs1.hd;
    const double y1 = std::cos(i_obs1.hz) * i_obs1.hd;
    const double localDistance = std::hypot(x1 - x0, y1 - y0);
    // Coinciding local points define neither a rotation nor a scale, and would be divided by next.
    if (isZero(localDistance)) {
        return false;
    }
    // The ratio of given to measured separation scales the measured distance as well, so an
    // unknown scale does not disturb the trial station.
    const double m = std::hypot(i_p1.east - i_p0.east, i_p1.north - i_p0.north) / localDistance;
    // The rotation from the instrument's frame to the grid, as the difference of the two azimuths
    // of the line from the first target to the second.
    const double t = std::atan2(i_p1.east - i_p0.east, i_p1.north - i_p0.north) - std::atan2(x1 - x0, y1 - y0);
    *o_pNorth = i_p0.north - std::cos(t + i_obs0.hz) * m * i_obs0.hd;
    *o_pEast = i_p0.east - std::sin(t + i_obs0.hz) * m * i_obs0.hd;
    return true;
}

// Solves the triangle of station and two targets with the sine rule and returns the number of
// stations found: 0, 1 or 2. On 0 the first output is left untouched, and its orientation is never
// set here, so callers derive it themselves.
std::int16_t stationFromDistanceAndDirections(const StationObs& i_obs0, const StationTarget& i_p0,
                                              const StationObs& i_obs1, const StationTarget& i_p1,
                                              StationPointT* o_pFirst, StationPointT* o_pSecond)
{
    o_pSecond->east = UNSET;
    o_pSecond->north = UNSET;
    o_pSecond->orientation = UNSET;
    const double gamma = i_obs1.hz - i_obs0.hz;
    // Tells on which side of the line between the targets the station lies, from whether the
    // second target is clockwise of the first. A difference of -3pi/2 is the same turn as pi/2 and
    // gives 1.0 too.
    const double side = (-TWO_PI < gamma && gamma < -PI) || (0.0 < gamma && gamma < PI) ? 1.0 : -1.0;
    double g = std::fabs(gamma);
    // Reduces the difference to the angle inside the triangle, at most pi: 3pi/2 becomes pi/2.
    // This relies on the directions differing by no more than a full turn.
    if (g > PI) {
        g = TWO_PI - g;
    }
    const double s = i_obs0.hd;
    const double d = std::hypot(i_p1.east - i_p0.east, i_p1.north - i_p0.north);
    double a = std::atan2(i_p1.east - i_p0.east, i_p1.north - i_p0.north);
    // An obtuse angle at the station makes the side between the targets the longest one, so a
    // measured distance as long as that side cannot close the triangle.
    if (s >= d && g > HALF_PI) {
        return 0;
    }
    if (!isZero(g) && !isZero(g - PI)) {
        // The sine of the angle at the second target would exceed 1, and asin has no value there.
        if (d < s * std::sin(g)) {
            return 0;
        }
        // Targets at east 0, north 0 and east 0, north 20, distance 10 and a right angle give phi1
        // = 30 and phi0 = 60 degrees. The station comes out at about east 8.660, north 5.
        const double phi1 = std::asin(s * std::sin(g) / d);
        const double phi0 = PI - (phi1 + g);
        o_pFirst->east = i_p0.east + s * std::sin(a + side * phi0);
        o_pFirst->north = i_p0.north + s * std::cos(a + side * phi0);
        // asin yields the acute angle, but its supplement has the same sine. That second shape
        // leaves a positive angle at the first target only if s is greater than d. With s = 20, d
        // = 15 and 30 degrees at the station, the angles there are about 108.2 and 11.8 degrees.
        if (s <= d) {
            return 1;
        }
        o_pSecond->east = i_p0.east + s * std::sin(a + side * (phi1 - g));
        o_pSecond->north = i_p0.north + s * std::cos(a + side * (phi1 - g));
        return 2;
    }
    // Both targets in one line with the station.
    if (isUnset(i_obs1.hd)) {
        // The sine rule fails for a flat triangle, so a distance to the second target is required
        // to go on.
        return 0;
    }
    if (i_obs0.hd < i_obs1.hd) {
        a += PI;
    }
    o_pFirst->east = i_p0.east + s * std::sin(a);
    o_pFirst->north = i_p0.north + s * std::cos(a);
    return 1;
}

namespace {

// Catches both trouble spots of the cotangent: the tangent is zero at multiples of pi and grows
// without bound at odd multiples of pi/2. The tolerance is measured in quarter turns.
bool isMultipleOfRightAngle(double i_angle)
{
    const double quarters = i_angle / HALF_PI;
    return std::fabs(quarters - std::round(quarters)) < 1e-12;
}

} // namespace

// Resection from the two angles that the outer directions make with the middle one. The station is
// found on a line through the middle target whose slope follows from k. Targets at east 10 with
// north 10, 0, -10, seen at 45, 90 and 135 degrees, give k = 0 and the station at the origin.
bool stationFromThreeDirections(const StationObs& i_obs0, const StationTarget& i_p0, const StationObs& i_obs1,
                                const StationTarget& i_p1, const StationObs& i_obs2, const StationTarget& i_p2,
                                double* o_pEast, double* o_pNorth)
{
    const StationTarget* p[3] = {&i_p0, &i_p1, &i_p2};
    double hz[3] = {i_obs0.hz, i_obs1.hz, i_obs2.hz};
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    for (int attempt = 0;; ++attempt) {
        double alpha = hz[2] - hz[1];
        double beta = hz[0] - hz[1];
        // The cotangents below must stay finite.
        if (isMultipleOfRightAngle(alpha) || isMultipleOfRightAngle(beta)) {
            // The middle direction enters both angles, so this small shift moves both and both
            // must be formed again.
            hz[1] += 0.00000005;
            alpha = hz[2] - hz[1];
            beta = hz[0] - hz[1];
        }
        const double cotAlpha = 1.0 / std::tan(alpha);
        const double cotBeta = 1.0 / std::tan(beta);
        const double dN2 = p[2]->north - p[1]->north;
        const double dE2 = p[2]->east - p[1]->east;
        const double dN0 = p[0]->north - p[1]->north;
        const double dE0 = p[0]->east - p[1]->east;
        a = dN2 - cotAlpha * dE2;
        b = cotAlpha * dN2 + dE2;
        c = cotBeta * dN0 + dE0;
        d = dN0 - cotBeta * dE0;
        // k has d - a as its divisor. The difference also vanishes when the station is due north
        // or south of the middle target, a case that is solvable with another target in the
        // middle.
        if (!isZero(d - a)) {
            break;
        }
        if (attempt == 1) {
            return false;
        }
        // Once more in the order (P2, P0, P1).
        const StationTarget* p2 = p[2];
        const double hz2 = hz[2];
        // Targets and directions must be exchanged in step, or each direction would belong to the
        // wrong point.
        p[2] = p[1];
        hz[2] = hz[1];
        p[1] = p[0];
        hz[1] = hz[0];
        p[0] = p2;
        hz[0] = hz2;
    }
    // The station lies on the circle through the three targets.
    if (std::fabs(c - b) < 0.01 && std::fabs(d - a) < 0.01) {
        return false;
    }
    const double k = (c - b) / (d - a);
    const double east = p[1]->east + (b - a * k) / (k * k + 1.0);
    *o_pEast = east;
    *o_pNorth = p[1]->north - (east - p[1]->east) * k;
    return true;
}

// Three observations determine east, north and orientation exactly, so nothing is adjusted. The
// residuals are zero, and the standard deviations keep the zeros that adjustPositionCore has set.
// The return code tells the caller whether the second station is filled in.
std::int16_t solveTwoDirectionsOneDistance(StationEstimate* o_pEast, StationEstimate* o_pNorth,
                                           StationEstimate* o_pOrientation, StationEstimate* o_pSecondEast,
                                           StationEstimate* o_pSecondNorth, StationEstimate* o_pSecondOrientation,
                                           StationResidual* o_pDirectionResiduals,
                                           StationResidual* o_pDistanceResiduals)
{
    PositionWorkT& w = work();
    // The work store may still hold a walk from an earlier call, which would otherwise continue
    // past the wanted pair.
    w.pairs.started = false;
    std::int16_t p0 = 0;
    std::int16_t p1 = 0;
    if (!nextTargetPair(1, &p0, &p1)) {
        return RC_FAILED;
    }
    StationPointT first{};
    StationPointT second{};
    const std::int16_t solutions =
        stationFromDistanceAndDirections(w.pObs[p0], w.pTargets[p0], w.pObs[p1], w.pTargets[p1], &first, &second);
    if (solutions == 0) {
        return RC_TOO_LITTLE_DATA;
    }
    for (std::int16_t i = 0; i < w.n; ++i) {
        const bool usable = isUsable(w.pTargets[i]);
        // Observations that exist get a zero residual and no outlier flag; absent ones are marked
        // UNSET, so that a perfect fit and a missing value remain distinguishable.
        o_pDirectionResiduals[i] = {usable && !isUnset(w.pObs[i].hz) ? 0.0 : UNSET, 0};
        o_pDistanceResiduals[i] = {usable && !isUnset(w.pObs[i].hd) ? 0.0 : UNSET, 0};
    }
    const auto orientationFrom = [&](const StationPointT& i_station) {
        double o = std::atan2(w.pTargets[p0].east - i_station.east, w.pTargets[p0].north - i_station.north) -
                   w.pObs[p0].hz;
        return o < 0.0 ? intoFullCircle(o) : o;
    };
    o_pEast->value = first.east;
    o_pNorth->value = first.north;
    o_pOrientation->value = orientationFrom(first);
    // With one solution these are UNSET, as stationFromDistanceAndDirections presets the second
    // point.
    o_pSecondEast->value = second.east;
    o_pSecondNorth->value = second.north;
    if (solutions == 1) {
        o_pSecondOrientation->value = UNSET;
        return RC_ADJUSTED;
    }
    o_pSecondOrientation->value = orientationFrom(second);
    return RC_TWO_SOLUTIONS;
}

// Computes what would be observed from the given station. Rows, residuals, direction sigmas and
// rejection counts all read these arrays, so it has to run again whenever the station or
// orientation changes.
void computePositionModel(double i_east, double i_north, double i_orientation)
{
    PositionWorkT& w = work();
    double sum = 0.0;
    std::int16_t count = 0;
    for (std::int16_t i = 0; i < w.n; ++i) {
        if (!isUsable(w.pTargets[i])) {
            w.dN[i] = UNSET;
            w.dE[i] = UNSET;
            w.computedDirection[i] = UNSET;
            w.computedDistance[i] = UNSET;
            w.coordinateDistance[i] = UNSET;
            continue;
        }
        w.dN[i] = w.pTargets[i].north - i_north;
        w.dE[i] = w.pTargets[i].east - i_east;
        const double distance = std::sqrt(w.dE[i] * w.dE[i] + w.dN[i] * w.dN[i]);
        // atan2 takes east first and north second, which makes the angle an azimuth clockwise from
        // north.
        w.computedDirection[i] =
            isUnset(w.pObs[i].hz) ? UNSET : intoFullCircle(std::atan2(w.dE[i], w.dN[i]) - i_orientation);
        // The computed distance exists only beside a measured one and thus marks the distance
        // rows. coordinateDistance is filled for every usable target, because a target with only a
        // direction still needs its range for the direction sigma.
        w.computedDistance[i] = isUnset(w.pObs[i].hd) ? UNSET : distance;
        w.coordinateDistance[i] = distance;
        sum += distance;
        ++count;
    }
    w.meanDistance = count > 0 ? sum / count : 0.0;
    if (w.nDir > 0) {
        // Residuals are taken the short way round the circle.
        for (std::int16_t i = 0; i < w.n; ++i) {
            if (!isUnset(w.computedDirection[i])) {
                // An observed 6.28 and a computed 0.01 would differ by 6.27. Shifted to about
                // 6.293, the computed value leaves a residual of about -0.013.
                w.computedDirection[i] = nearTo(w.computedDirection[i], w.pObs[i].hz);
            }
        }
    }
}

// One row for each computed direction, holding its derivatives by the station coordinates and the
// orientation. For a target 100 due north, moving the station east by 1 turns the direction by
// -0.01. Directions say nothing about scale, hence the zero in the last column.
std::int16_t directionRows()
{
    PositionWorkT& w = work();
    w.nDirectionRows = 0;
    for (std::int16_t i = 0; i < w.n; ++i) {
        if (isUnset(w.computedDirection[i])) {
            continue;
        }
        const double r2 = w.dE[i] * w.dE[i] + w.dN[i] * w.dN[i];
        // With the station on the target there is no azimuth, and the entries below would divide
        // by zero.
        if (isZero(r2)) {
            return RC_FAILED;
        }
        double* row = w.directionRows[w.nDirectionRows++];
        row[PAR_EAST] = -w.dN[i] / r2;
        row[PAR_NORTH] = w.dE[i] / r2;
        row[PAR_ORIENTATION] = -1.0;
        row[PAR_SCALE] = 0.0;
    }
    return 0;
}

// One row for each measured distance. At scale 1 and offsets of east 30, north 40 the distance is
// 50 and the row is -0.6, -0.8, 0 and 50. The orientation has no influence on a distance.
std::int16_t distanceRows(double i_scale)
{
    PositionWorkT& w = work();
    w.nDistanceRows = 0;
    for (std::int16_t i = 0; i < w.n; ++i) {
        if (isUnset(w.computedDistance[i])) {
            continue;
        }
        const double d = w.computedDistance[i];
        if (isZero(d)) {
            return RC_FAILED;
        }
        double* row = w.distanceRows[w.nDistanceRows++];
        row[PAR_EAST] = -w.dE[i] / (d * i_scale);
        row[PAR_NORTH] = -w.dN[i] / (d * i_scale);
        row[PAR_ORIENTATION] = 0.0;
        row[PAR_SCALE] = d / (i_scale * i_scale);
    }
    return 0;
}

// Observed minus computed, packed without gaps in the order of directionRows. The computed
// direction is already within pi of the observed one, so no wrapping is needed.
void directionResiduals()
{
    PositionWorkT& w = work();
    std::int16_t k = 0;
    for (std::int16_t i = 0; i < w.n; ++i) {
        if (!isUnset(w.computedDirection[i])) {
            w.directionResiduals[k++] = w.pObs[i].hz - w.computedDirection[i];
        }
    }
}

// The scale multiplies the computed distance, the same convention as in trialRejections, and the
// order matches distanceRows.
void distanceResiduals(double i_scale)
{
    PositionWorkT& w = work();
    std::int16_t k = 0;
    for (std::int16_t i = 0; i < w.n; ++i) {
        if (!isUnset(w.computedDistance[i])) {
            w.distanceResiduals[k++] = w.pObs[i].hd - i_scale * w.computedDistance[i];
        }
    }
}

// Removes an unknown without shrinking the system: its own equation becomes correction = 0 and it
// vanishes from the others. Must run after the equations are formed and before they are inverted.
// The inverse then has 1 on that diagonal, so held parameters need their standard deviation set to
// zero separately.
void fixParameter(NormalMatrix io_matrix, double* io_pRightSide, int i_parameter)
{
    for (int j = 0; j < 4; ++j) {
        io_matrix[i_parameter][j] = 0.0;
        io_matrix[j][i_parameter] = 0.0;
    }
    io_matrix[i_parameter][i_parameter] = 1.0;
    io_pRightSide[i_parameter] = 0.0;
}

void applyPositionCorrections(const double* i_pCorrections, double* io_pEast, double* io_pNorth,
                              double* io_pOrientation, double* io_pScale)
{
    *io_pEast += i_pCorrections[PAR_EAST];
    *io_pNorth += i_pCorrections[PAR_NORTH];
    *io_pOrientation += i_pCorrections[PAR_ORIENTATION];
    *io_pScale += i_pCorrections[PAR_SCALE];
    // The next set of equations has to be linearised at the corrected station, so the model is
    // refreshed at once.
    computePositionModel(*io_pEast, *io_pNorth, *io_pOrientation);
}

// Finds starting values, iterates the least squares solution and derives the statistics. The
// caller must have filled the observation pointers, counts and given flags in the work store.
// Estimates are updated in place, so after a failure they may hold the values of the last step.
std::int16_t adjustPositionCore(StationEstimate* io_pEast, StationEstimate* io_pNorth,
                                StationEstimate* io_pOrientation, StationEstimate* o_pSecondEast,
                                StationEstimate* o_pSecondNorth, StationEstimate* o_pSecondOrientation,
                                StationEstimate* io_pScale, StationResidual* o_pDirectionResiduals,
                                StationResidual* o_pDistanceResiduals, const std::int16_t* i_pMode, bool i_findStation,
                                double i_sigma, double i_sigmaDistance, double i_scaleTolerance)
{
    PositionWorkT& w = work();
    for (TrialTableT& table : w.trials) {
        table.count = 0;
    }
    // Cleared at the start so that the early returns below leave no old standard deviations
    // behind.
    for (StationEstimate* p : {io_pEast, io_pNorth, io_pOrientation, o_pSecondEast, o_pSecondNorth,
                               o_pSecondOrientation, io_pScale}) {
        p->stdDev = 0.0;
    }
    const bool robust = *i_pMode == 1;
    const std::int16_t maxSteps = robust ? 20 : 10;
    // Degrees of freedom that the robust statistics must keep.
    const std::int16_t c = !w.scaleGiven && w.nDist > 0 ? 0 : 1;

    if (i_findStation) {
        // Two directions and no distance to either of those targets leave the station
        // undetermined: there are three unknowns to find.
        if (w.nDir < 2 || (w.nDir == 2 && w.nBoth == 0)) {
            return RC_TOO_LITTLE_DATA;
        }
        // Exactly one of the two targets has both observations: the solution is direct and may be
        // ambiguous. With distances on both, the normal adjustment below is used.
        if (w.nDir == 2 && w.nBoth == 1) {
            return solveTwoDirectionsOneDistance(io_pEast, io_pNorth, io_pOrientation, o_pSecondEast, o_pSecondNorth,
                                                 o_pSecondOrientation, o_pDirectionResiduals, o_pDistanceResiduals);
        }
    }
    if (!w.orientationGiven && w.nDir < 1) {
        return RC_TOO_LITTLE_DATA;
    }
    if (i_findStation) {
        const std::int16_t rc =
            findStartingStation(io_pEast, io_pNorth, io_pOrientation, io_pScale->value, i_sigma, i_sigmaDistance);
        if (rc != 0) {
            return rc;
        }
    } else if (!w.orientationGiven) {
        const std::int16_t rc = findStartingOrientation(io_pEast->value, io_pNorth->value, io_pOrientation);
        if (rc != 0) {
            return rc;
        }
    }
    // The search for a station always writes an orientation of its own, so a given one has to be
    // put back before the model is computed.
    if (w.orientationGiven) {
        io_pOrientation->value = w.givenOrientation;
    }
    computePositionModel(io_pEast->value, io_pNorth->value, io_pOrientation->value);
    // From here on the direction sigmas stay fixed. The iteration moves the station but not these
    // limits.
    computeDirectionSigmas(i_sigma);

    // Without any distance the scale has no observation to determine it, so it is held just like a
    // given one.
    const bool scaleHeld = w.scaleGiven || w.nDist < 1;
    const bool orientationHeld = w.orientationGiven || w.nDir == 0;
    // A free station with directions and distances has 4 unknowns. A given scale leaves 3, and
    // each given coordinate takes away one more.
    const std::int16_t unknowns = static_cast<std::int16_t>(4 - (scaleHeld ? 1 : 0) - (orientationHeld ? 1 : 0) -
                                                            (w.northGiven ? 1 : 0) - (w.eastGiven ? 1 : 0));

    for (std::int16_t step = 1;; ++step) {
        if (formNormalEquations(io_pScale->value, i_sigmaDistance, robust) != 0) {
            return RC_FAILED;
        }
        if (scaleHeld) {
            fixParameter(w.normal, w.rightSide, PAR_SCALE);
        }
        if (orientationHeld) {
            fixParameter(w.normal, w.rightSide, PAR_ORIENTATION);
        }
        if (w.northGiven) {
            fixParameter(w.normal, w.rightSide, PAR_NORTH);
        }
        if (w.eastGiven) {
            fixParameter(w.normal, w.rightSide, PAR_EAST);
        }
        // The inverse replaces the matrix in place; the corrections use it now and the standard
        // deviations after the loop.
        if (invertNormalMatrix(w.normal) != 0) {
            return RC_SINGULAR;
        }
        solveCorrections(w.corrections, w.rightSide, w.normal);
        applyPositionCorrections(w.corrections, &io_pEast->value, &io_pNorth->value, &io_pOrientation->value,
                                 &io_pScale->value);
        // The limit is tested before convergence, so a run must converge by step 9, or by step 19
        // when robust.
        if (step == maxSteps) {
            return RC_NO_CONVERGENCE;
        }
        if (isConverged(w.corrections, i_scaleTolerance)) {
            break;
        }
    }
    if (io_pOrientation->value >= TWO_PI) {
        io_pOrientation->value -= TWO_PI;
    }
    if (io_pOrientation->value < 0.0) {
        io_pOrientation->value += TWO_PI;
    }

    // Statistics at the final station, with the inverse of the last step.
    NormalMatrix inverse;
    // Forming the equations again overwrites w.normal, so the inverse is saved first.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            inverse[i][j] = w.normal[i][j];
        }
    }
    // Repeated for its side effects: residuals and weights now belong to the final station, not to
    // the one before the last correction.
    if (formNormalEquations(io_pScale->value, i_sigmaDistance, robust) != 0) {
        return RC_FAILED;
    }
    double directionSumA = 0.0;
    double directionSumW = 0.0;
    sumWeightedSquares(&directionSumA, w.nDirectionRows, w.directionWeights, 0.0, w.directionResiduals, 0,
                       w.rowSigmas, 1);
    sumWeightedSquares(&directionSumW, w.nDirectionRows, w.directionWeights, 0.0, w.directionResiduals, 1,
                       w.rowSigmas, 1);
    // The totals start from the direction sums and go on with the distances, while the direction
    // sums themselves are kept for the orientation.
    double sumA = directionSumA;
    double sumW = directionSumW;
    const double w0 = 1.0 / (i_sigmaDistance * i_sigmaDistance);
    sumWeightedSquares(&sumA, w.nDistanceRows, w.distanceWeights, w0, w.distanceResiduals, 0, nullptr, 0);
    sumWeightedSquares(&sumW, w.nDistanceRows, w.distanceWeights, w0, w.distanceResiduals, 1, nullptr, 0);

    // The residuals are packed by row. Expanding them restores one entry for each target, with the
    // computed values showing where rows are absent.
    expandResiduals(o_pDirectionResiduals, w.computedDirection, w.n, w.directionResiduals);
    expandResiduals(o_pDistanceResiduals, w.computedDistance, w.n, w.distanceResiduals);
    const std::int16_t outliers =
        static_cast<std::int16_t>(flagOutliers(o_pDirectionResiduals, 0.0, w.n, w.directionSigma, 1) +
                                  flagOutliers(o_pDistanceResiduals, i_sigmaDistance, w.n, nullptr, 0));

    // Observations less unknowns: four directions and four distances with four unknowns leave 4.
    const std::int16_t f = static_cast<std::int16_t>(w.nDist + w.nDir - unknowns);
    const std::int16_t nObservations = static_cast<std::int16_t>(w.nDir + w.nDist);
    // The robust sums count only while enough good observations remain. With 8 observations, f = 4
    // and 3 outliers, the share is 0.375 and one degree of freedom is left, so they are used. A
    // fourth outlier makes it 0.5 and the plain sums apply.
    const bool useWeighted = robust && nObservations > 0 &&
                             !(f - outliers < c || static_cast<double>(outliers) / nObservations >= 0.41);
    const double sum = useWeighted ? sumW : sumA;
    const double directionSum = useWeighted ? directionSumW : directionSumA;
    // Without redundancy there is nothing to estimate the variance from, and the standard
    // deviations become zero.
    const double s02 = f < 1 ? 0.0 : sum / f;
    const double s02Direction = f < 1 ? 0.0 : directionSum / f;

    io_pEast->stdDev = w.eastGiven ? 0.0 : std::sqrt(inverse[PAR_EAST][PAR_EAST] * s02);
    io_pNorth->stdDev = w.northGiven ? 0.0 : std::sqrt(inverse[PAR_NORTH][PAR_NORTH] * s02);
    // The orientation is rated by the direction residuals alone, though still divided by the
    // common degrees of freedom.
    io_pOrientation->stdDev =
        orientationHeld ? 0.0 : std::sqrt(inverse[PAR_ORIENTATION][PAR_ORIENTATION] * s02Direction);
    io_pScale->stdDev = scaleHeld ? 0.0 : std::sqrt(inverse[PAR_SCALE][PAR_SCALE] * s02);

    // Two targets cannot show which of their observations is wrong: a
    // station that needs more than one outlier and is loosely determined is
    // not accepted.
    if ((!w.eastGiven || !w.northGiven) && w.n == 2 && outliers > 1 &&
        std::hypot(io_pEast->stdDev, io_pNorth->stdDev) > (i_sigma + 0.0001) * 50.0) {
        // For a sigma of 0.002 the limit is 0.105. The estimates and residuals have already been
        // written when this code is returned.
        return RC_FAILED;
    }
    return RC_ADJUSTED;
}

// Validates the input, reduces raw measurements if needed, records in the work store what is given
// and what is sought, and then runs the adjustment once or twice. An estimate that arrives UNSET
// is an unknown; any other value is held fixed.
std::int16_t stationAdjustPosition(std::int16_t i_preReduced, StationRawMeas* io_pRaw, StationObs* io_pObs,
                                   const StationTarget* i_pTargets, std::int16_t i_n, StationEstimate* io_pEast,
                                   StationEstimate* io_pNorth, StationEstimate* io_pOrientation,
                                   StationEstimate* o_pSecondEast, StationEstimate* o_pSecondNorth,
                                   StationEstimate* o_pSecondOrientation, StationEstimate* io_pScale,
                                   StationResidual* o_pDirectionResiduals, StationResidual* o_pDistanceResiduals,
                                   double i_sigma, std::int16_t i_mode)
{
    if (i_n < 1) {
        return RC_TOO_LITTLE_DATA;
    }
    // The arrays in the work store and the local buffers hold MAX_TARGETS entries.
    if (i_n > MAX_TARGETS) {
        return RC_FAILED;
    }
    const std::int16_t rc = checkIdenticalPoints(i_pTargets, io_pEast->value, io_pNorth->value, i_n);
    if (rc != 0) {
        return rc;
    }
    // With two targets the standard adjustment is used whatever mode was asked for, so an unknown
    // mode is replaced as well.
    const std::int16_t mode = i_n == 2 ? 0 : i_mode;
    if (i_preReduced == 0) {
        // Has to precede the counting below, which reads the reduced observations.
        reduceRawMeasurements(io_pObs, io_pRaw, i_n);
    }

    PositionWorkT& w = work();
    // The store keeps pointers to the caller's arrays, not copies, so they are meaningful only
    // while this call runs.
    w.pObs = io_pObs;
    w.pTargets = i_pTargets;
    w.n = i_n;
    double maxDistance = 0.0;
    countObservations(io_pObs, i_pTargets, i_n, &w.nDir, &w.nDist, &w.nBoth, &maxDistance);
    // The scale tolerance is the scale change that shifts the longest distance by one sigma: 0.002
    // over 500 gives 0.000004. The lower bound also serves when there are no distances.
    const double scaleTolerance = std::fmax(maxDistance > 0.0 ? i_sigma / maxDistance : 0.0, 0.000001);
    const double sigmaDistance = std::sqrt(i_sigma * i_sigma + DISTANCE_SIGMA_FLOOR2);

    // The given flags are taken before the defaults are filled in and before any adjustment writes
    // its results. Afterwards an unknown could no longer be told from a given value.
    w.scaleGiven = !isUnset(io_pScale->value);
    if (!w.scaleGiven) {
        io_pScale->value = 1.0;
    }
    w.orientationGiven = !isUnset(io_pOrientation->value);
    if (!w.orientationGiven) {
        io_pOrientation->value = 0.0;
    }
    w.givenOrientation = io_pOrientation->value;
    w.eastGiven = !isUnset(io_pEast->value);
    w.northGiven = !isUnset(io_pNorth->value);
    const bool findStation = !w.eastGiven || !w.northGiven;
    // An unknown mode adjusts nothing; the reduction and the defaults of
    // scale and orientation are already the caller's.
    if (mode != 0 && mode != 1) {
        return 0;
    }

    if (mode == 0 && i_n > 2) {
        // A robust run first: its scale is the standard run's start.
        const std::int16_t robustMode = 1;
        // The return code is not examined, as the second run follows in either case. The residuals
        // go to the work store, so the caller's arrays receive those of the final run. Station and
        // orientation, where not given, are sought afresh there; only the scale carries over.
        adjustPositionCore(io_pEast, io_pNorth, io_pOrientation, o_pSecondEast, o_pSecondNorth, o_pSecondOrientation,
                           io_pScale, w.robustDirections, w.robustDistances, &robustMode, findStation, i_sigma,
                           sigmaDistance, scaleTolerance);
    }
    return adjustPositionCore(io_pEast, io_pNorth, io_pOrientation, o_pSecondEast, o_pSecondNorth,
                              o_pSecondOrientation, io_pScale, o_pDirectionResiduals, o_pDistanceResiduals, &mode,
                              findStation, i_sigma, sigmaDistance, scaleTolerance);
}

} // namespace StationAdjustKernel
