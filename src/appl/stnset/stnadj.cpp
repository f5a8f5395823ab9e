/*
 * Supplies the steps from which a least-squares adjustment with up to four unknowns is built. Raw
 * measurements are first reduced to directions, horizontal distances and height differences. Each
 * iteration then weights the observation rows, adds them into the normal matrix and vector, and
 * inverts and solves for corrections until these are small. Afterwards the residuals are spread
 * back over the targets and checked for outliers. The functions work on the caller's arrays, while
 * kernelWork() hands out the one static work store.
 */
#include "appl/stnset/stnadj.h"

#include "appl/com/rli_point.h"
#include "appl/stnset/stnadjwk.h"

#include <cmath>

namespace StationAdjustKernel {

// 1 + the ppm terms; an unset term corrects nothing rather than shrinking the
// distance by a percent.
double ppmFactor(const StationRawMeas& i_raw)
{
    const double ppmA = isUnset(i_raw.ppmA) ? 0.0 : i_raw.ppmA;
    const double ppmB = isUnset(i_raw.ppmB) ? 0.0 : i_raw.ppmB;
    // With ppmA 10 and ppmB 5 the factor is 1.000015, so 1000 m becomes 1000.015 m.
    return 1.0 + (ppmA + ppmB) * 1e-6;
}

// (1 - k); an unset k is taken as no refraction instead of a factor of 10000.
double curvatureFactor(const StationRawMeas& i_raw)
{
    return 1.0 - (isUnset(i_raw.refraction) ? 0.0 : i_raw.refraction);
}

namespace {

void reduceOne(StationObs& o_obs, StationRawMeas& io_raw)
{
    // A face-II zenith angle becomes its face-I value, so that the height
    // difference keeps its sign.
    if (io_raw.v > PI) {
        io_raw.v = TWO_PI - io_raw.v;
    }
    const double f = ppmFactor(io_raw);
    // Keeps the distance without ppm correction for the height difference, while the record gets
    // the corrected one. With a factor of 1.0001, 1000 m is stored as 1000.1 m and flagged. A
    // second reduction finds the flag and divides, so measured is 1000 m again and the correction
    // is not applied twice.
    double measured = io_raw.slopeDistance;
    if (io_raw.distanceCorrected == 0) {
        if (!isUnset(io_raw.slopeDistance)) {
            io_raw.slopeDistance = f * measured;
            io_raw.distanceCorrected = 1;
        }
    } else {
        measured = io_raw.slopeDistance / f;
    }
    // A vertical sight or a zero distance gives no usable direction to the target, so the whole
    // record is unset, and with it the observation below.
    if (isZero(io_raw.v) || isZero(io_raw.v - PI) || isZero(io_raw.slopeDistance)) {
        io_raw.hz = UNSET;
        io_raw.v = UNSET;
        io_raw.slopeDistance = UNSET;
    }

    const double s = io_raw.slopeDistance;
    const double v = io_raw.v;
    if (!isUnset(s) && !isUnset(v)) {
        const double k1 = curvatureFactor(io_raw);
        const double t1 = std::sin(v) * measured;
        // Earth curvature less refraction tilts the sight: the zenith angle is lowered by (1 - k)
        // times the horizontal distance over the earth's diameter, which is half the angle at the
        // earth's centre.
        o_obs.hd = std::sin(v - k1 * (std::sin(v) * s) / EARTH_DIAMETER) * s;
        if (!isUnset(io_raw.instrumentHeight) && !isUnset(io_raw.reflectorHeight)) {
            const double t2 = std::sin(v - k1 * t1 / EARTH_DIAMETER) * measured;
            // The last term is the curvature and refraction rise: for t2 = 1000 m and k = 0.13 it
            // is 0.87 * 1000000 / 12756000, about 0.068 m.
            o_obs.dh = std::cos(v) * measured + io_raw.instrumentHeight - io_raw.reflectorHeight +
                       k1 * t2 * t2 / EARTH_DIAMETER;
            // Needs dh, so it comes after it. A target 100 m higher shortens 1000 m by about 8 mm.
            // Without instrument or reflector height hd keeps its value without this step.
            o_obs.hd *= 1.0 - o_obs.dh / (o_obs.dh + EARTH_DIAMETER);
        } else {
            o_obs.dh = UNSET;
        }
    } else {
        o_obs.hd = UNSET;
        o_obs.dh = UNSET;
    }
    o_obs.hz = io_raw.hz;
}

// Keeps its contents from one call to the next, so each run must set what it reads.
KernelWorkT s_work;

} // namespace

KernelWorkT& kernelWork()
{
    return s_work;
}

bool isZero(double i_x)
{
    return std::fabs(i_x) < 1e-12;
}

bool isUnset(double i_x)
{
    // Neighbouring doubles near 9999 lie about 1.8e-12 apart, more than the tolerance, so only
    // exactly -9999.0 passes. Arithmetic on an unset value therefore loses the mark: test before
    // computing.
    return isZero(i_x - UNSET);
}

void reduceRawMeasurements(StationObs* o_pObs, StationRawMeas* io_pRaw, std::int16_t i_n)
{
    for (std::int16_t i = 0; i < i_n; ++i) {
        reduceOne(o_pObs[i], io_pRaw[i]);
    }
}

void observationWeights(std::int16_t i_n, std::int16_t i_robust, double* o_pWeights, double i_s0,
                        const double* i_pSigmas, const double* i_pResiduals, std::int16_t i_perObsSigma)
{
    for (std::int16_t k = 0; k < i_n; ++k) {
        const double sigma = i_perObsSigma == 1 ? i_pSigmas[k] : i_s0;
        const double v = i_pResiduals[k];
        // At |v| = sigma both formulas agree, so the weight falls without a jump. With sigma 0.01
        // a residual of 0.02 gets 2500 instead of 10000. In the other branch sigma is a divisor
        // and must not be zero. i_pSigmas is read when i_perObsSigma is 1 and may otherwise be
        // null.
        if (i_robust != 0 && sigma <= std::fabs(v)) {
            o_pWeights[k] = 1.0 / (v * v);
        } else {
            o_pWeights[k] = 1.0 / (sigma * sigma);
        }
    }
}

void weightRows(std::int16_t i_n, const NormalRow* i_pRows, const double* i_pWeights, NormalRow* o_pWeighted)
{
    for (std::int16_t k = 0; k < i_n; ++k) {
        for (int j = 0; j < 4; ++j) {
            o_pWeighted[k][j] = i_pWeights[k] * i_pRows[k][j];
        }
    }
}

void addNormalMatrix(std::int16_t i_n, const NormalRow* i_pRows, const NormalRow* i_pWeighted,
                     NormalMatrix io_matrix)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (std::int16_t k = 0; k < i_n; ++k) {
                sum += i_pRows[k][i] * i_pWeighted[k][j];
            }
            // Added to what is there, so several groups of observations can share one matrix; the
            // caller clears it before the first group.
            io_matrix[i][j] += sum;
        }
    }
}

void addNormalVector(std::int16_t i_n, const double* i_pWeights, const double* i_pResiduals,
                     const NormalRow* i_pRows, double* io_pVector)
{
    for (int j = 0; j < 4; ++j) {
        double sum = 0.0;
        for (std::int16_t k = 0; k < i_n; ++k) {
            // Takes the plain rows, not those of weightRows(), or each weight would count twice.
            sum += i_pRows[k][j] * i_pWeights[k] * i_pResiduals[k];
        }
        io_pVector[j] += sum;
    }
}

std::int16_t invertNormalMatrix(NormalMatrix a)
{
    // Cholesky factor L in the lower triangle.
    if (a[0][0] < 1e-12) {
        return 1;
    }
    double determinant = a[0][0];
    a[0][0] = std::sqrt(a[0][0]);
    for (int i = 1; i < 4; ++i) {
        a[i][0] /= a[0][0];
    }
    for (int k = 1; k < 4; ++k) {
        double d = a[k][k];
        for (int j = 0; j < k; ++j) {
            d -= a[k][j] * a[k][j];
        }
        // The product of the pivots is tested as well as each pivot: 1e-5, 1e-5 and 1e-3 each pass
        // alone, but their product 1e-13 ends the inversion with code 2.
        determinant *= d;
        if (d < 1e-12 || std::fabs(determinant) < 1e-12) {
            return static_cast<std::int16_t>(k);
        }
        a[k][k] = std::sqrt(d);
        for (int i = k + 1; i < 4; ++i) {
            double sum = a[i][k];
            for (int j = 0; j < k; ++j) {
                sum -= a[i][j] * a[k][j];
            }
            a[i][k] = sum / a[k][k];
        }
    }

    // L^-1 in place, column by column: the columns to the right still hold L.
    for (int i = 0; i < 4; ++i) {
        a[i][i] = 1.0 / a[i][i];
    }
    for (int k = 0; k < 4; ++k) {
        for (int i = k + 1; i < 4; ++i) {
            double sum = 0.0;
            for (int j = k; j < i; ++j) {
                sum += a[i][j] * a[j][k];
            }
            a[i][k] = -a[i][i] * sum;
        }
    }

    // (L^-1)^T L^-1, the full symmetric inverse.
    double inverse[4][4];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j <= i; ++j) {
            double sum = 0.0;
            // Starts at i because L^-1 is zero above its diagonal, where the array still holds old
            // input. The result goes to a separate array since later sums need these elements.
            for (int m = i; m < 4; ++m) {
                sum += a[m][i] * a[m][j];
            }
            inverse[i][j] = sum;
            inverse[j][i] = sum;
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            a[i][j] = inverse[i][j];
        }
    }
    return 0;
}

void solveCorrections(double* o_pCorrections, const double* i_pVector, const NormalMatrix i_inverse)
{
    for (int i = 0; i < 4; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 4; ++j) {
            sum += i_inverse[i][j] * i_pVector[j];
        }
        // The output must not overlap i_pVector, which is read again for the next row.
        o_pCorrections[i] = sum;
    }
}

bool isConverged(const double* i_pCorrections, double i_fourthTolerance)
{
    return std::fabs(i_pCorrections[0]) <= 0.0005 && std::fabs(i_pCorrections[1]) <= 0.0005 &&
           std::fabs(i_pCorrections[2]) <= 1e-5 && std::fabs(i_pCorrections[3]) <= i_fourthTolerance;
}

void countRejections(std::int16_t i_n, const double* i_pResiduals, double i_threshold, std::int16_t* io_pCount,
                     const double* i_pSigmas, std::int16_t i_perObsSigma)
{
    for (std::int16_t k = 0; k < i_n; ++k) {
        // The count is raised, not set, so the caller starts it at zero. A residual exactly on the
        // limit is not counted.
        const double limit = i_perObsSigma == 1 ? 3.0 * i_pSigmas[k] : i_threshold;
        if (std::fabs(i_pResiduals[k]) > limit) {
            ++*io_pCount;
        }
    }
}

void sumWeightedSquares(double* io_pSum, std::int16_t i_n, const double* i_pWeights, double i_w0,
                        const double* i_pResiduals, std::int16_t i_useWeights, const double* i_pSigmas,
                        std::int16_t i_perObsSigma)
{
    for (std::int16_t k = 0; k < i_n; ++k) {
        const double v2 = i_pResiduals[k] * i_pResiduals[k];
        // i_useWeights takes precedence over i_perObsSigma. Arrays of the branches not chosen are
        // not read and may be null.
        if (i_useWeights == 1) {
            *io_pSum += v2 * i_pWeights[k];
        } else if (i_perObsSigma == 1) {
            *io_pSum += v2 / (i_pSigmas[k] * i_pSigmas[k]);
        } else {
            *io_pSum += v2 * i_w0;
        }
    }
}

void expandResiduals(StationResidual* o_pRecords, const double* i_pComputed, std::int16_t i_n,
                     const double* i_pCompact)
{
    std::int16_t next = 0;
    for (std::int16_t i = 0; i < i_n; ++i) {
        // Computed values {12.3, UNSET, 8.1} with compact residuals {a, b} give {a, UNSET, b}. The
        // set entries must be the same ones, in the same order, as when the compact list was
        // formed.
        o_pRecords[i].residual = isUnset(i_pComputed[i]) ? UNSET : i_pCompact[next++];
        o_pRecords[i].outlier = 0;
    }
}

std::int16_t flagOutliers(StationResidual* io_pRecords, double i_sigma, std::int16_t i_n, const double* i_pSigmas,
                          std::int16_t i_perObsSigma)
{
    std::int16_t flagged = 0;
    for (std::int16_t i = 0; i < i_n; ++i) {
        const double sigma = i_perObsSigma == 1 ? i_pSigmas[i] : i_sigma;
        const double v = io_pRecords[i].residual;
        // Sigmas are indexed by target here, not by compact position as in observationWeights().
        // With sigma 0.01 a residual of 0.02 stays and 0.021 is flagged.
        const bool outlier = !isUnset(v) && std::fabs(v) > 2.0 * sigma;
        io_pRecords[i].outlier = outlier ? 1 : 0;
        flagged += outlier ? 1 : 0;
    }
    return flagged;
}

void fillArray(double* o_pArray, std::int16_t i_n, double i_value)
{
    for (std::int16_t i = 0; i < i_n; ++i) {
        o_pArray[i] = i_value;
    }
}

void clearRows(NormalRow* o_pRows, std::int16_t i_n)
{
    for (std::int16_t k = 0; k < i_n; ++k) {
        for (int j = 0; j < 4; ++j) {
            o_pRows[k][j] = 0.0;
        }
    }
}

namespace {

// Sift-down over the one-based heap a[1 .. last].
void siftDown(double* a, int i_root, int i_last)
{
    // The value is held aside while larger children move up, and is written once where neither
    // child exceeds it.
    int root = i_root;
    const double value = a[root];
    int child = 2 * root;
    while (child <= i_last) {
        if (child < i_last && a[child] < a[child + 1]) {
            ++child;
        }
        if (!(value < a[child])) {
            break;
        }
        a[root] = a[child];
        root = child;
        child = 2 * root;
    }
    a[root] = value;
}

} // namespace

void medianOf(double* io_pValues, std::int16_t i_count, double* o_pResult)
{
    const int count = i_count;
    // An empty list leaves *o_pResult as it was.
    if (count < 1) {
        return;
    }
    // Builds a heap with the largest value on top, then swaps the top behind the shrinking heap,
    // which leaves ascending order. Of 1, 2, 4, 9 the middle is position 2, and the result is (2 +
    // 4) / 2 = 3.
    for (int root = count / 2; root >= 1; --root) {
        siftDown(io_pValues, root, count);
    }
    for (int last = count; last > 1; --last) {
        const double top = io_pValues[1];
        io_pValues[1] = io_pValues[last];
        io_pValues[last] = top;
        siftDown(io_pValues, 1, last - 1);
    }
    const int middle = (count + 1) / 2;
    *o_pResult = count % 2 == 1 ? io_pValues[middle] : (io_pValues[middle] + io_pValues[middle + 1]) / 2.0;
}

double azimuth(double i_dE, double i_dN)
{
    if (std::fabs(i_dE) < 1e-12 && std::fabs(i_dN) < 1e-12) {
        return 0.0;
    }
    // East comes first, so angles run clockwise from north: due east gives a quarter turn, due
    // west -PI/2, lifted to three quarters of a turn.
    const double a = std::atan2(i_dE, i_dN);
    return a < 0.0 ? a + TWO_PI : a;
}

double azimuthMinus(double i_dE, double i_dN, double i_angle)
{
    const double a = azimuth(i_dE, i_dN) - i_angle;
    // One turn is added at most, so i_angle must lie in 0 to TWO_PI for a result in that range:
    // 0.5 - 6.0 = -5.5 becomes about 0.783.
    return a < 0.0 ? a + TWO_PI : a;
}

} // namespace StationAdjustKernel

double RLi_toAdjustmentValue(double i_dValue)
{
    // A HUGE_VAL handed on unchanged would not pass isUnset() and would enter the sums as
    // infinity.
    return RLi_isSet(i_dValue) ? i_dValue : StationAdjustKernel::UNSET;
}
