// The station adjustment kernel's shared layer: reduction of raw
// measurements, normal equations and their inversion, residual bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "appl/stnset/stnadj.h"

namespace {

namespace K = StationAdjustKernel;
using K::UNSET;

// The sixth field is the distanceCorrected flag. It starts at 0, so the first reduction applies
// the ppm terms. Angles are in radians, and UNSET may stand for a value that is missing.
K::StationRawMeas rawMeas(double i_hz, double i_v, double i_slope, double i_ih, double i_rh, double i_k,
                          double i_ppmA, double i_ppmB)
{
    return K::StationRawMeas{i_hz, i_v, i_slope, i_ih, i_rh, 0, i_k, i_ppmA, i_ppmB};
}

// The reduction writes to the raw record as well as to the observation: the corrected distance and
// its flag go back into raw. That is why a second call on the same record has to be harmless.
TEST(StationReduction, CorrectsTheDistanceOnceAndReducesToTheMarks)
{
    K::StationRawMeas raw = rawMeas(0.5, 1.5, 100.0, 1.6, 1.8, 0.13, 10.0, 5.0);
    K::StationObs obs{};
    K::reduceRawMeasurements(&obs, &raw, 1);
    // The two ppm terms add up: 10 + 5 = 15 ppm of 100 m is 1.5 mm. Multiplying the factors one
    // after the other would give 5e-9 more and miss the tolerance.
    EXPECT_NEAR(raw.slopeDistance, 100.0015, 1e-12);
    EXPECT_EQ(raw.distanceCorrected, 1);
    EXPECT_DOUBLE_EQ(obs.hz, 0.5);
    EXPECT_NEAR(obs.hd, 99.750893018, 1e-9);
    // Plain trigonometry gives 100.0015 * cos(1.5) + 1.6 - 1.8 = 6.8738. The expected value lies
    // about 0.6 mm higher, so the tight tolerance also pins the small correction terms.
    EXPECT_NEAR(obs.dh, 6.874398785, 1e-9);

    // The corrected flag stops a second ppm correction.
    K::StationObs again{};
    K::reduceRawMeasurements(&again, &raw, 1);
    EXPECT_NEAR(raw.slopeDistance, 100.0015, 1e-12);
    EXPECT_NEAR(again.hd, obs.hd, 1e-9);
    EXPECT_NEAR(again.dh, obs.dh, 1e-9);
}

TEST(StationReduction, WithoutInstrumentOrReflectorHeightGivesDistanceButNoHeight)
{
    // Both records share one expected distance because neither height enters it. The height
    // difference needs both, and one missing value is enough to leave it unset.
    for (const auto& raw0 : {rawMeas(0.2, 1.2, 80.0, UNSET, 1.5, 0.13, 0.0, 0.0),
                             rawMeas(0.2, 1.2, 80.0, 1.5, UNSET, 0.13, 0.0, 0.0)}) {
        K::StationRawMeas raw = raw0;
        K::StationObs obs{};
        K::reduceRawMeasurements(&obs, &raw, 1);
        EXPECT_NEAR(obs.hd, 74.562979456, 1e-9);
        EXPECT_EQ(obs.dh, UNSET);
    }
}

TEST(StationReduction, UnusableAngleOrDistanceUnsetsTheWholeRecord)
{
    struct Case {
        double v, slope;
    };
    // The sine of V vanishes at 0 and at pi, so no horizontal distance can come from such a sight.
    // The third case has a usable angle but a zero distance.
    for (const Case& c : {Case{K::PI, 50.0}, Case{0.0, 50.0}, Case{1.4, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "V " << c.v << " slope " << c.slope);
        K::StationRawMeas raw = rawMeas(0.7, c.v, c.slope, 1.6, 1.8, 0.13, 0.0, 0.0);
        // Starting from 1.0 shows that the reduction really writes UNSET here and does not just
        // leave the outputs alone.
        K::StationObs obs{1.0, 1.0, 1.0};
        K::reduceRawMeasurements(&obs, &raw, 1);
        // The direction was a good 0.7, yet it is dropped too, in the raw record as well as in the
        // observation. A later pass over the same array therefore cannot pick it up again.
        EXPECT_EQ(raw.hz, UNSET);
        EXPECT_EQ(raw.v, UNSET);
        EXPECT_EQ(raw.slopeDistance, UNSET);
        EXPECT_EQ(obs.hz, UNSET);
        EXPECT_EQ(obs.hd, UNSET);
        EXPECT_EQ(obs.dh, UNSET);
    }
}

TEST(StationReduction, MissingDistanceKeepsTheDirectionOnly)
{
    K::StationRawMeas raw = rawMeas(0.7, 1.4, UNSET, 1.6, 1.8, 0.13, 10.0, 0.0);
    K::StationObs obs{};
    K::reduceRawMeasurements(&obs, &raw, 1);
    // A ppm term of 10 is given, but there is no distance to correct. The flag must stay 0, or a
    // distance entered later would miss its correction.
    EXPECT_EQ(raw.distanceCorrected, 0);
    EXPECT_DOUBLE_EQ(obs.hz, 0.7);
    EXPECT_EQ(obs.hd, UNSET);
    EXPECT_EQ(obs.dh, UNSET);
}

// A face-II zenith angle must reduce like its face-I twin: V - pi would
// turn the height difference upside down.
TEST(StationReduction, FaceTwoZenithAngleGivesTheFaceOneObservation)
{
    K::StationRawMeas face1 = rawMeas(0.5, 1.5, 100.0, 1.6, 1.8, 0.13, 10.0, 5.0);
    // The twin of V = 1.5 is 2 pi - 1.5 = 4.783. Taking off pi would leave 1.642, whose cosine is
    // negative. The two records differ in V alone.
    K::StationRawMeas face2 = rawMeas(0.5, K::TWO_PI - 1.5, 100.0, 1.6, 1.8, 0.13, 10.0, 5.0);
    K::StationObs obs[2]{};
    K::reduceRawMeasurements(&obs[0], &face1, 1);
    K::reduceRawMeasurements(&obs[1], &face2, 1);
    // The folded angle is stored back into the record. The second call below then finds 1.5,
    // already in face I, and must leave it as it is.
    EXPECT_NEAR(face2.v, 1.5, 1e-12);
    EXPECT_NEAR(obs[1].hd, obs[0].hd, 1e-9);
    EXPECT_NEAR(obs[1].dh, obs[0].dh, 1e-9);

    // Reduced once only.
    K::reduceRawMeasurements(&obs[1], &face2, 1);
    EXPECT_NEAR(face2.v, 1.5, 1e-12);
}

// Unset ppm terms or refraction must not scale the distance by (1 - 0.0099)
// or the curvature term by 10000.
TEST(StationReduction, UnsetCorrectionTermsCorrectNothing)
{
    K::StationRawMeas plain = rawMeas(0.5, 1.5, 100.0, 1.6, 1.8, 0.0, 0.0, 0.0);
    // An unset refraction coefficient must act as 0.0, like the plain record, and not as a usual
    // value such as 0.13.
    K::StationRawMeas unset = rawMeas(0.5, 1.5, 100.0, 1.6, 1.8, UNSET, UNSET, UNSET);
    K::StationObs obs[2]{};
    K::reduceRawMeasurements(&obs[0], &plain, 1);
    K::reduceRawMeasurements(&obs[1], &unset, 1);
    EXPECT_DOUBLE_EQ(unset.slopeDistance, 100.0);
    EXPECT_DOUBLE_EQ(obs[1].hd, obs[0].hd);
    EXPECT_DOUBLE_EQ(obs[1].dh, obs[0].dh);
}

TEST(StationReduction, ReducesEveryRecordOfTheArray)
{
    // The unusable record sits in the middle on purpose: it must neither end the loop nor shift
    // the results of the record after it.
    K::StationRawMeas raw[3] = {rawMeas(0.1, 1.5, 100.0, 1.6, 1.8, 0.13, 10.0, 5.0),
                                rawMeas(0.2, K::PI, 100.0, 1.6, 1.8, 0.13, 0.0, 0.0),
                                rawMeas(0.3, 1.2, 80.0, UNSET, 1.8, 0.13, 0.0, 0.0)};
    K::StationObs obs[3]{};
    K::reduceRawMeasurements(obs, raw, 3);
    EXPECT_NEAR(obs[0].hd, 99.750893018, 1e-9);
    EXPECT_EQ(obs[1].hz, UNSET);
    EXPECT_NEAR(obs[2].hd, 74.562979456, 1e-9);
    EXPECT_DOUBLE_EQ(obs[2].hz, 0.3);
}

TEST(StationNormalEquations, InvertsASymmetricPositiveMatrix)
{
    double a[4][4] = {{4, 2, 0, 0}, {2, 5, 1, 0}, {0, 1, 3, 1}, {0, 0, 1, 2}};
    // The determinant is 72, so the inverse is this integer matrix over 72. For the first element
    // of the product: (4 * 23 + 2 * -10) / 72 = 1.
    const double expected[4][4] = {{23, -10, 4, -2}, {-10, 20, -8, 4}, {4, -8, 32, -16}, {-2, 4, -16, 44}};
    // The inverse replaces the input, so a caller that still needs the normal matrix has to copy
    // it first. A return of 0 means success.
    ASSERT_EQ(K::invertNormalMatrix(a), 0);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(a[i][j], expected[i][j] / 72.0, 1e-12) << i << "," << j;
        }
    }
}

TEST(StationNormalEquations, SingularMatrixReportsTheFailingPivot)
{
    struct Case {
        double a[4][4];
        std::int16_t rc;
    };
    // The code is the zero-based index of the failing pivot, except that a failing first pivot
    // also gives 1, since 0 means success. In the third case the pivots are 1, 1 and 2 - 1 - 1 =
    // 0, so the code is 2.
    const Case cases[] = {
        {{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1},
        {{{1, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1},
        {{{1, 0, 1, 0}, {0, 1, 1, 0}, {1, 1, 2, 0}, {0, 0, 0, 1}}, 2},
        {{{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}}, 3},
        // A negative pivot is no inverse of a normal matrix either.
        {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, -1}}, 3},
    };
    for (const Case& c : cases) {
        double a[4][4];
        std::copy(&c.a[0][0], &c.a[0][0] + 16, &a[0][0]);
        EXPECT_EQ(K::invertNormalMatrix(a), c.rc) << "expected pivot " << c.rc;
    }
}

// Weighted least squares through the shared steps: consistent observations
// of four parameters give back exactly those parameters.
TEST(StationNormalEquations, StepsSolveAConsistentWeightedSystem)
{
    const double truth[4] = {0.3, -1.2, 0.05, 2.0};
    K::NormalRow rows[6] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 1, 0}, {0, 2, 0, 1}, {1, 0, -1, 1}, {0.5, 0, 2, -1}};
    double residuals[6];
    // The observations are the rows times the true parameters, without noise: the fourth row gives
    // 2 * -1.2 + 2.0 = -0.4. Any positive weights must then lead to the same solution.
    for (int k = 0; k < 6; ++k) {
        residuals[k] = 0.0;
        for (int j = 0; j < 4; ++j) {
            residuals[k] += rows[k][j] * truth[j];
        }
    }
    const double sigmas[6] = {0.01, 0.02, 0.01, 0.05, 0.01, 0.03};
    double weights[6];
    // The last argument selects the sigma of each observation, so the common sigma of 0.0 is not
    // used. With a last argument of 0 it would be the divisor.
    K::observationWeights(6, 0, weights, 0.0, sigmas, residuals, 1);
    K::NormalRow weighted[6];
    K::weightRows(6, rows, weights, weighted);
    double n[4][4] = {};
    double vector[4] = {};
    K::addNormalMatrix(6, rows, weighted, n);
    // The vector step takes the plain rows and the weights separately. Passing the weighted rows
    // here would apply each weight twice.
    K::addNormalVector(6, weights, residuals, rows, vector);
    ASSERT_EQ(K::invertNormalMatrix(n), 0);
    double corrections[4];
    // By now n holds the inverse, so the corrections are its product with the vector. Solving
    // before the inversion would multiply by the normal matrix itself.
    K::solveCorrections(corrections, vector, n);
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(corrections[j], truth[j], 1e-9);
    }
}

TEST(StationNormalEquations, MatrixAndVectorAccumulate)
{
    K::NormalRow rows[1] = {{1, 2, 0, 0}};
    const double weights[1] = {2.0};
    const double residuals[1] = {3.0};
    K::NormalRow weighted[1];
    K::weightRows(1, rows, weights, weighted);
    double n[4][4] = {};
    // Nonzero starting values show that both steps add to what is there: 1 + 2 * 1 * 1 = 3 in the
    // matrix and 1 + 2 * 3 * 1 = 7 in the vector. Several groups of observations can thus share
    // one system, but the caller must clear it first.
    n[0][0] = 1.0;
    double vector[4] = {1.0, 0.0, 0.0, 0.0};
    K::addNormalMatrix(1, rows, weighted, n);
    K::addNormalVector(1, weights, residuals, rows, vector);
    EXPECT_DOUBLE_EQ(n[0][0], 3.0);
    EXPECT_DOUBLE_EQ(n[0][1], 4.0);
    EXPECT_DOUBLE_EQ(n[1][1], 8.0);
    EXPECT_DOUBLE_EQ(vector[0], 7.0);
    EXPECT_DOUBLE_EQ(vector[1], 12.0);
}

TEST(StationWeights, PlainAndRobustRules)
{
    const double sigmas[4] = {0.01, 0.01, 0.02, 0.02};
    const double residuals[4] = {0.005, -0.05, 0.02, 0.0};
    double w[4];

    K::observationWeights(4, 0, w, 0.025, sigmas, residuals, 1);
    EXPECT_DOUBLE_EQ(w[0], 1e4);
    EXPECT_DOUBLE_EQ(w[2], 2500.0);

    // With the last argument 0 every weight comes from the common sigma: 1 / 0.025^2 = 1600.
    K::observationWeights(4, 0, w, 0.025, sigmas, residuals, 0);
    EXPECT_DOUBLE_EQ(w[1], 1600.0);

    // Robust: a residual at or above its sigma weighs 1/v^2.
    K::observationWeights(4, 1, w, 0.025, sigmas, residuals, 1);
    EXPECT_DOUBLE_EQ(w[0], 1e4);
    EXPECT_DOUBLE_EQ(w[1], 400.0);
    // This residual equals its sigma of 0.02, where both rules give 2500, so the weight does not
    // jump at the limit. The zero residual after it keeps its sigma weight, which avoids a
    // division by zero.
    EXPECT_DOUBLE_EQ(w[2], 2500.0);
    EXPECT_DOUBLE_EQ(w[3], 2500.0);

    K::observationWeights(4, 1, w, 0.025, sigmas, residuals, 0);
    EXPECT_DOUBLE_EQ(w[0], 1600.0);
    // Against the common sigma of 0.025 only the residual of -0.05 is too large, and it weighs 1 /
    // 0.05^2 = 400.
    EXPECT_DOUBLE_EQ(w[1], 400.0);
}

TEST(StationConvergence, EachCorrectionHasItsOwnLimit)
{
    struct Case {
        double c[4];
        double tolerance;
        bool converged;
    };
    // The first two corrections pass at 0.0005 and fail at 0.00051 with either sign. The third has
    // a fixed limit near 1e-5, and only the fourth follows the tolerance argument, as the last two
    // cases show.
    const Case cases[] = {
        {{0.0005, -0.0005, 1e-5, 1e-6}, 1e-6, true},
        {{0.00051, 0, 0, 0}, 1e-6, false},
        {{0, -0.00051, 0, 0}, 1e-6, false},
        {{0, 0, -1.1e-5, 0}, 1e-6, false},
        {{0, 0, 0, 2e-6}, 1e-6, false},
        {{0, 0, 0, 2e-6}, 1e-5, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(K::isConverged(c.c, c.tolerance), c.converged)
            << c.c[0] << " " << c.c[1] << " " << c.c[2] << " " << c.c[3];
    }
}

TEST(StationResiduals, RejectionsAndSumsFollowTheirFlags)
{
    const double residuals[3] = {0.05, -0.02, 0.004};
    const double sigmas[3] = {0.01, 0.01, 0.001};
    std::int16_t count = 1;
    // The count is added to, not reset: it starts at 1, and only 0.05 exceeds the common limit of
    // 0.03.
    K::countRejections(3, residuals, 0.03, &count, sigmas, 0);
    EXPECT_EQ(count, 2);
    count = 0;
    // The limits are now 0.03, 0.03 and 0.003, so 0.05 and 0.004 are rejected. The common limit
    // would have let 0.004 pass.
    K::countRejections(3, residuals, 0.03, &count, sigmas, 1); // limits 3 sigma
    EXPECT_EQ(count, 2);

    const double weights[3] = {1.0, 2.0, 3.0};
    double sum = 1.0;
    // Both flags are set here, and the given weights win over the sigmas. The sum also keeps its
    // starting value of 1.0.
    K::sumWeightedSquares(&sum, 3, weights, 10.0, residuals, 1, sigmas, 1);
    EXPECT_NEAR(sum, 1.0 + 0.0025 + 2 * 0.0004 + 3 * 0.000016, 1e-15);
    sum = 0.0;
    // Without the weights each residual is divided by its own sigma: 5^2 + 2^2 + 4^2 = 45. With
    // both flags off, the common factor 10 weighs every square.
    K::sumWeightedSquares(&sum, 3, weights, 10.0, residuals, 0, sigmas, 1);
    EXPECT_NEAR(sum, 25.0 + 4.0 + 16.0, 1e-9);
    sum = 0.0;
    K::sumWeightedSquares(&sum, 3, weights, 10.0, residuals, 0, sigmas, 0);
    EXPECT_NEAR(sum, 10.0 * (0.0025 + 0.0004 + 0.000016), 1e-15);
}

TEST(StationResiduals, ExpandedOverObservedTargetsAndFlaggedOnlyWhereSet)
{
    const double computed[4] = {1.0, UNSET, 2.0, 3.0};
    // There is one compact residual for each target that has a computed value. The second target
    // has none, so it uses up no entry and -0.02 belongs to the third target.
    const double compact[3] = {0.1, -0.02, 0.001};
    K::StationResidual records[4];
    for (auto& r : records) {
        r = {7.0, 1};
    }
    K::expandResiduals(records, computed, 4, compact);
    EXPECT_DOUBLE_EQ(records[0].residual, 0.1);
    EXPECT_EQ(records[1].residual, UNSET);
    EXPECT_DOUBLE_EQ(records[2].residual, -0.02);
    EXPECT_DOUBLE_EQ(records[3].residual, 0.001);
    for (const auto& r : records) {
        EXPECT_EQ(r.outlier, 0);
    }

    // The unset residual is far beyond any limit and still not flagged.
    EXPECT_EQ(K::flagOutliers(records, 0.005, 4, nullptr, 0), 2);
    EXPECT_EQ(records[0].outlier, 1);
    EXPECT_EQ(records[1].outlier, 0);
    EXPECT_EQ(records[2].outlier, 1);
    EXPECT_EQ(records[3].outlier, 0);

    const double sigmas[4] = {0.1, 0.0, 0.001, 0.0001};
    // The flags are set afresh on each call: the first record loses its earlier flag because 0.1
    // is within reach of its sigma of 0.1. The last one gains a flag, since 0.001 is ten times its
    // sigma. The unset record stays unflagged even with a sigma of 0.
    EXPECT_EQ(K::flagOutliers(records, 0.005, 4, sigmas, 1), 2);
    EXPECT_EQ(records[0].outlier, 0);
    EXPECT_EQ(records[1].outlier, 0);
    EXPECT_EQ(records[2].outlier, 1);
    EXPECT_EQ(records[3].outlier, 1);
}

TEST(StationArrays, FillAndClear)
{
    double values[3] = {1, 2, 3};
    K::fillArray(values, 2, UNSET);
    EXPECT_EQ(values[0], UNSET);
    EXPECT_EQ(values[1], UNSET);
    EXPECT_EQ(values[2], 3.0);
    K::NormalRow rows[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    K::clearRows(rows, 1);
    EXPECT_EQ(rows[0][3], 0.0);
    EXPECT_EQ(rows[1][0], 5.0);
}

TEST(StationMedian, MiddleValueOrMeanOfTheTwoMiddleOnes)
{
    struct Case {
        std::vector<double> values;
        double median;
    };
    const Case cases[] = {
        {{3, 1, 2}, 2.0},
        {{4, 1, 3, 2}, 2.5},
        {{5, 5}, 5.0},
        {{2, 9}, 5.5},
        {{9, -1, 7, 7, 3, 0.5, 12, 7, -4}, 7.0},
        {{6, 5, 4, 3, 2, 1, 0, -1, -2, -3}, 1.5},
    };
    for (const Case& c : cases) {
        // The values are read from position 1 to the count, so the array needs one extra element
        // in front. It is sorted in place, and the caller's order is lost.
        std::vector<double> oneBased{-12345.0};
        oneBased.insert(oneBased.end(), c.values.begin(), c.values.end());
        double median = 0.0;
        K::medianOf(oneBased.data(), static_cast<std::int16_t>(c.values.size()), &median);
        EXPECT_DOUBLE_EQ(median, c.median);
        EXPECT_TRUE(std::is_sorted(oneBased.begin() + 1, oneBased.end()));
        EXPECT_EQ(oneBased[0], -12345.0) << "position 0 is not part of the values";
    }
}

TEST(StationAzimuth, ClockwiseFromNorthInFullCircle)
{
    struct Case {
        double dE, dN, azimuth;
    };
    // The angle runs from north over east, so the east difference comes first. In the last case
    // both differences are tiny and count as zero. The result is then 0, where a plain arctangent
    // would give 3/4 pi.
    const Case cases[] = {
        {0.0, 0.0, 0.0},         {-1.0, 0.0, 3 * K::HALF_PI}, {1.0, 0.0, K::HALF_PI},
        {0.0, -1.0, K::PI},      {1.0, 1.0, K::HALF_PI / 2},  {-1.0, 1.0, K::TWO_PI - K::HALF_PI / 2},
        {0.0, 1.0, 0.0},         {1e-13, -1e-13, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(K::azimuth(c.dE, c.dN), c.azimuth, 1e-12) << c.dE << ", " << c.dN;
    }
    EXPECT_NEAR(K::azimuthMinus(1.0, 0.0, 0.5), K::HALF_PI - 0.5, 1e-12);
    // Due north has azimuth 0, and taking off 0.5 would go negative, so a full circle is added.
    EXPECT_NEAR(K::azimuthMinus(0.0, 1.0, 0.5), K::TWO_PI - 0.5, 1e-12);
}

TEST(StationUnsetMarker, OnlyMinus9999CountsAsUnset)
{
    EXPECT_TRUE(K::isUnset(-9999.0));
    // A marker changed by as little as 1e-9 is an ordinary number, so UNSET must be stored and
    // passed on without arithmetic.
    EXPECT_FALSE(K::isUnset(-9999.0 + 1e-9));
    EXPECT_FALSE(K::isUnset(HUGE_VAL));
    EXPECT_TRUE(K::isZero(9e-13));
    // The limit applies to the magnitude and is itself excluded: 9e-13 counts as zero, but -1e-12
    // does not.
    EXPECT_FALSE(K::isZero(-1e-12));
}

} // namespace
