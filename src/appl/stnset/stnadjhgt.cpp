// Station height by least squares from height differences to targets of
// known height, started from the median of the trial heights that most
// targets agree with.
#include <cmath>

#include "appl/stnset/stnadj.h"
#include "appl/stnset/stnadjwk.h"

namespace StationAdjustKernel {

namespace {

// Added in quadrature to the a-priori sigma of a height difference.
constexpr double HEIGHT_SIGMA_FLOOR2 = 0.000064;
// A trial height that misses a target by more than this is rejected by it.
constexpr double TRIAL_REJECTION = 0.5;

HeightWorkT& work()
{
    return kernelWork().height;
}

// The one test for participation. The count, the trial heights and the equations all follow from
// it, so the observation count matches the number of rows.
bool takesPart(const StationObs& i_obs, const StationTarget& i_target)
{
    return !isUnset(i_obs.dh) && !isUnset(i_target.height);
}

void computeHeightDifferences(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n,
                              double i_stationHeight)
{
    HeightWorkT& w = work();
    for (std::int16_t i = 0; i < i_n; ++i) {
        // Depends on the station height, so it must be rerun after each change of that height,
        // before the equations are formed again.
        w.computed[i] = takesPart(i_pObs[i], i_pTargets[i]) ? i_pTargets[i].height - i_stationHeight : UNSET;
    }
}

// Rows, residuals and weights of the targets that take part; their count.
std::int16_t formHeightEquations(const StationObs* i_pObs, std::int16_t i_n, double i_sigmaHeight, bool i_robust)
{
    HeightWorkT& w = work();
    std::int16_t k = 0;
    for (std::int16_t i = 0; i < i_n; ++i) {
        if (isUnset(w.computed[i])) {
            continue;
        }
        // The computed difference falls by one for each metre the station rises, hence -1. The
        // other columns are zero because the shared helpers work on four unknowns.
        w.rows[k][0] = -1.0;
        w.rows[k][1] = 0.0;
        w.rows[k][2] = 0.0;
        w.rows[k][3] = 0.0;
        // Target 105, station 100 and measured 4.98 give 4.98 - 5 = -0.02. Multiplied by the row's
        // -1 this raises the station to 100.02, which is 105 - 4.98.
        w.residuals[k] = i_pObs[i].dh - w.computed[i];
        ++k;
    }
    // The residuals must be complete by now, since robust weights depend on them. The null sigmas
    // are not read with the last argument 0.
    observationWeights(k, i_robust ? 1 : 0, w.weights, i_sigmaHeight, nullptr, w.residuals, 0);
    return k;
}

} // namespace

void heightDifferencesFromPosition(StationObs* io_pObs, const StationRawMeas* i_pRaw, std::int16_t i_n,
                                   const StationTarget* i_pTargets, double i_east, double i_north)
{
    for (std::int16_t i = 0; i < i_n; ++i) {
        StationObs& obs = io_pObs[i];
        const StationRawMeas& raw = i_pRaw[i];
        const StationTarget& target = i_pTargets[i];
        // A measured distance keeps the height difference of the reduction,
        // the one its measurement record holds: the horizontal distance is
        // already shortened to the station's height, and rebuilding the
        // height difference from it would lose (2 - k) dv^2 / 2R.
        if (!isUnset(obs.hd)) {
            continue;
        }
        if (!isUnset(target.east) && !isUnset(target.north)) {
            // For a target with angles but no distance, the distance comes from coordinates. It is
            // stored in the observation, so a second call with another position would skip this
            // target until a new reduction resets hd.
            obs.hd = std::hypot(target.north - i_north, target.east - i_east);
        }
        if (!isUnset(obs.hd) && !isUnset(raw.v) && !isUnset(raw.instrumentHeight) &&
            !isUnset(raw.reflectorHeight)) {
            // Back to the scale of an uncorrected distance, on which the reduction also bases its
            // height differences.
            const double d = obs.hd / ppmFactor(raw);
            // The zenith angle must already be reduced to face I: for a face-II angle the tangent
            // has the opposite sign, and the slope part of the height difference would be
            // reversed.
            obs.dh = curvatureFactor(raw) * d * d / EARTH_DIAMETER +
                     (d / std::tan(raw.v) + raw.instrumentHeight - raw.reflectorHeight);
        } else {
            obs.dh = UNSET;
        }
    }
}

std::int16_t countHeightObservations(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n)
{
    std::int16_t count = 0;
    for (std::int16_t i = 0; i < i_n; ++i) {
        count += takesPart(i_pObs[i], i_pTargets[i]) ? 1 : 0;
    }
    return count;
}

std::int16_t nextHeightTrial(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n)
{
    HeightWorkT& w = work();
    while (w.nextTrial < i_n) {
        // The position is kept in the work store and moves past the target before it is tested, so
        // each call goes on where the last one stopped. initialStationHeight() sets it back to 0.
        const std::int16_t i = w.nextTrial++;
        if (takesPart(i_pObs[i], i_pTargets[i])) {
            return i;
        }
    }
    return -1;
}

bool initialStationHeight(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n,
                          double* o_pHeight)
{
    HeightWorkT& w = work();
    w.nextTrial = 0;
    w.nStartHeights = 0;
    std::int16_t bestRejections = 0;
    for (std::int16_t i = nextHeightTrial(i_pObs, i_pTargets, i_n); i >= 0;
         i = nextHeightTrial(i_pObs, i_pTargets, i_n)) {
        // Each participating target proposes the height that fits it exactly, and the others vote
        // on it. Proposals 100.00, 100.02 and 103.00 get 1, 1 and 2 rejections; the first two are
        // kept and the start is their median, 100.01.
        const double trial = i_pTargets[i].height - i_pObs[i].dh;
        computeHeightDifferences(i_pObs, i_pTargets, i_n, trial);
        std::int16_t rejections = 0;
        for (std::int16_t j = 0; j < i_n; ++j) {
            if (!isUnset(w.computed[j]) && std::fabs(i_pObs[j].dh - w.computed[j]) > TRIAL_REJECTION) {
                ++rejections;
            }
        }
        // An empty list marks the first trial, for which bestRejections has no meaning yet. A
        // better trial discards the list, an equal one joins it.
        if (w.nStartHeights == 0 || rejections < bestRejections) {
            bestRejections = rejections;
            w.nStartHeights = 0;
        } else if (rejections > bestRejections) {
            continue;
        }
        // Incremented before use because medianOf() expects its values from position 1.
        w.startHeights[++w.nStartHeights] = trial;
    }
    if (w.nStartHeights == 0) {
        return false;
    }
    if (w.nStartHeights == 1) {
        *o_pHeight = w.startHeights[1];
    } else {
        medianOf(w.startHeights, w.nStartHeights, o_pHeight);
    }
    return true;
}

std::int16_t adjustHeightCore(const StationObs* i_pObs, const StationTarget* i_pTargets, std::int16_t i_n,
                              StationEstimate* o_pHeight, StationResidual* o_pResiduals, std::int16_t i_count,
                              double i_sigmaHeight, std::int16_t i_mode)
{
    HeightWorkT& w = work();
    // Set before the first return, so that a run without a start leaves both unset. If the
    // iteration fails later, the value holds the last trial height while the standard deviation
    // stays unset and no residuals are written.
    o_pHeight->value = UNSET;
    o_pHeight->stdDev = UNSET;
    if (i_count < 1) {
        return RC_TOO_LITTLE_DATA;
    }
    if (!initialStationHeight(i_pObs, i_pTargets, i_n, &o_pHeight->value)) {
        return RC_NO_START;
    }
    const bool robust = i_mode == 1;
    // With fixed weights the problem is linear: the first step solves it and the second confirms
    // it. Robust weights change with the residuals and need more steps.
    const std::int16_t maxSteps = robust ? 20 : 10;
    computeHeightDifferences(i_pObs, i_pTargets, i_n, o_pHeight->value);

    for (std::int16_t step = 1;; ++step) {
        const std::int16_t k = formHeightEquations(i_pObs, i_n, i_sigmaHeight, robust);
        // Matrix and vector are summed into, so both start each step at zero.
        for (auto& row : w.normal) {
            for (double& element : row) {
                element = 0.0;
            }
        }
        fillArray(w.rightSide, 4, 0.0);
        weightRows(k, w.rows, w.weights, w.weightedRows);
        addNormalMatrix(k, w.rows, w.weightedRows, w.normal);
        addNormalVector(k, w.weights, w.residuals, w.rows, w.rightSide);
        if (isZero(w.normal[0][0])) {
            return RC_SINGULAR;
        }
        w.sumOfWeights = w.normal[0][0];
        // With one unknown, only element [0][0] carries data, and a division replaces the matrix
        // inversion.
        w.correction = w.rightSide[0] / w.normal[0][0];
        o_pHeight->value += w.correction;
        computeHeightDifferences(i_pObs, i_pTargets, i_n, o_pHeight->value);
        // Tested before the tolerance, so a run has to converge by step 9, or by step 19 when
        // robust.
        if (step == maxSteps) {
            return RC_NO_CONVERGENCE;
        }
        if (std::fabs(w.correction) <= 0.0005) {
            break;
        }
    }

    const std::int16_t f = static_cast<std::int16_t>(i_count - 1);
    // The residuals of the loop belong to the height before the last correction, so they are
    // formed once more for the final one.
    const std::int16_t k = formHeightEquations(i_pObs, i_n, i_sigmaHeight, robust);
    double sumA = 0.0;
    double sumW = 0.0;
    const double w0 = 1.0 / (i_sigmaHeight * i_sigmaHeight);
    sumWeightedSquares(&sumA, k, w.weights, w0, w.residuals, 0, nullptr, 0);
    sumWeightedSquares(&sumW, k, w.weights, w0, w.residuals, 1, nullptr, 0);
    expandResiduals(o_pResiduals, w.computed, i_n, w.residuals);
    const std::int16_t outliers = flagOutliers(o_pResiduals, i_sigmaHeight, i_n, nullptr, 0);
    // The robust sum is used while redundancy remains after the outliers and they make up less
    // than 41 percent. Of 5 heights, 2 outliers (0.40) still use it; 3 (0.60) fall back to the
    // equally weighted sum.
    const bool useWeighted =
        robust && !(f - outliers <= 0 || static_cast<double>(outliers) / i_count >= 0.41);
    // A single height has no redundancy, so its standard deviation comes out as 0. Two heights
    // with sigma 0.01 and residuals of 0.01 either way give a sum of 2, a weight sum of 20000 and
    // sqrt(2 / 20000) = 0.01.
    const double s02 = f < 1 ? 0.0 : (useWeighted ? sumW : sumA) / f;
    o_pHeight->stdDev = std::sqrt(s02 / w.sumOfWeights);
    return RC_ADJUSTED;
}

std::int16_t stationAdjustHeight(std::int16_t i_preReduced, StationRawMeas* io_pRaw, StationObs* io_pObs,
                                 const StationTarget* i_pTargets, std::int16_t i_n, double i_east, double i_north,
                                 StationEstimate* o_pHeight, StationResidual* o_pResiduals, double i_sigma,
                                 std::int16_t i_mode)
{
    // Both range checks return before o_pHeight is touched, so the caller's values stay.
    if (i_n < 1) {
        return RC_TOO_LITTLE_DATA;
    }
    if (i_n > MAX_TARGETS) {
        return RC_FAILED;
    }
    // Two heights that disagree cannot show which one is wrong, so robust weighting is switched
    // off.
    const std::int16_t mode = i_n == 2 ? 0 : i_mode;
    // An i_sigma of 0 still gives 0.008 m, which keeps the weights finite; 0.006 gives 0.01.
    const double sigmaHeight = std::sqrt(i_sigma * i_sigma + HEIGHT_SIGMA_FLOOR2);

    HeightWorkT& w = work();
    w.stationEast = i_east;
    w.stationNorth = i_north;
    if (i_preReduced == 0) {
        reduceRawMeasurements(io_pObs, io_pRaw, i_n);
        if (!isUnset(i_east) && !isUnset(i_north)) {
            heightDifferencesFromPosition(io_pObs, io_pRaw, i_n, i_pTargets, i_east, i_north);
        } else {
            // A coordinate that is given is held and an unset one is determined. The orientation
            // is left to be found and the scale is held at 1.
            w.east = {i_east, 0.0};
            w.north = {i_north, 0.0};
            w.orientation = {UNSET, 0.0};
            w.scale = {1.0, 0.0};
            // A station that cannot be found leaves the height differences
            // of the reduction.
            if (stationAdjustPosition(0, io_pRaw, io_pObs, i_pTargets, i_n, &w.east, &w.north, &w.orientation,
                                      &w.secondEast, &w.secondNorth, &w.secondOrientation, &w.scale,
                                      w.directionResiduals, w.distanceResiduals, 0.0, mode) == RC_ADJUSTED) {
                // Another result, RC_TWO_SOLUTIONS included, does not get here, so targets without
                // a measured distance then add no height.
                w.stationEast = w.east.value;
                w.stationNorth = w.north.value;
                heightDifferencesFromPosition(io_pObs, io_pRaw, i_n, i_pTargets, w.stationEast, w.stationNorth);
            }
        }
    }
    // Counted after the step above, which can add height differences for targets without a
    // distance.
    const std::int16_t count = countHeightObservations(io_pObs, i_pTargets, i_n);
    return adjustHeightCore(io_pObs, i_pTargets, i_n, o_pHeight, o_pResiduals, count, sigmaHeight, mode);
}

} // namespace StationAdjustKernel
