// Station height by least squares from height differences.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "appl/stnadj_fixture.h"
#include "appl/stnset/stnadj.h"

namespace {

using namespace stntest;

struct HeightCall {
    std::vector<K::StationTarget> targets;
    std::vector<K::StationObs> obs;
    std::vector<K::StationRawMeas> raw;
    K::StationEstimate height{0.0, 0.0};
    std::vector<K::StationResidual> residuals;

    void add(double i_targetHeight, double i_dh)
    {
        targets.push_back(target(UNSET, UNSET, i_targetHeight));
        obs.push_back({UNSET, UNSET, i_dh});
    }

    std::int16_t run(std::int16_t i_mode = 0, std::int16_t i_preReduced = 1, double i_east = UNSET,
                     double i_north = UNSET)
    {
        raw.resize(targets.size(), K::StationRawMeas{UNSET, UNSET, UNSET, UNSET, UNSET, 0, UNSET, UNSET, UNSET});
        residuals.assign(targets.size(), {0.0, 7});
        return K::stationAdjustHeight(i_preReduced, raw.data(), obs.data(), targets.data(),
                                      static_cast<std::int16_t>(targets.size()), i_east, i_north, &height,
                                      residuals.data(), 0.025, i_mode);
    }
};

TEST(StationHeight, WeightedMeanOfThreeTargets)
{
    for (std::int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        HeightCall c;
        c.add(100.0, -1.234);
        c.add(101.5, 0.270);
        c.add(99.0, -2.228);
        // Given pre-reduced height differences need no station position.
        ASSERT_EQ(c.run(mode), K::RC_ADJUSTED);
        EXPECT_NEAR(c.height.value, 101.230667, 1e-6);
        EXPECT_NEAR(c.height.stdDev, 0.0017638, 1e-7);
        const double expected[3] = {-0.003333, 0.000667, 0.002667};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.residuals[i].residual, expected[i], 1e-6);
            EXPECT_EQ(c.residuals[i].outlier, 0);
        }
    }
}

TEST(StationHeight, TwoDisagreeingTargetsMeetHalfWay)
{
    HeightCall c;
    c.add(101.0, 1.0);
    c.add(101.0, 0.0);
    ASSERT_EQ(c.run(), K::RC_ADJUSTED);
    EXPECT_NEAR(c.height.value, 100.5, 1e-9);
    EXPECT_NEAR(c.residuals[0].residual, 0.5, 1e-9);
    EXPECT_NEAR(c.residuals[1].residual, -0.5, 1e-9);
    EXPECT_EQ(c.residuals[0].outlier, 1);
    EXPECT_EQ(c.residuals[1].outlier, 1);
    EXPECT_NEAR(c.height.stdDev, 0.5, 1e-9);
}

TEST(StationHeight, OneTargetGivesItsHeightWithoutDeviation)
{
    HeightCall c;
    c.add(102.0, 2.5);
    ASSERT_EQ(c.run(), K::RC_ADJUSTED);
    EXPECT_NEAR(c.height.value, 99.5, 1e-12);
    EXPECT_EQ(c.height.stdDev, 0.0);
    EXPECT_NEAR(c.residuals[0].residual, 0.0, 1e-12);
}

// The start is the median of the trial heights with the fewest rejections,
// so that one gross error does not pull the start away from the others.
TEST(StationHeight, GrossErrorIsFlaggedByTheRobustAdjustment)
{
    HeightCall c;
    c.add(100.0, -0.500);
    c.add(101.0, 0.501);
    c.add(102.0, 1.499);
    c.add(99.0, -1.500);
    c.add(103.0, 4.100); // 1.6 m off
    ASSERT_EQ(c.run(1), K::RC_ADJUSTED);
    EXPECT_NEAR(c.height.value, 100.5, 0.002);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(c.residuals[i].outlier, i == 4 ? 1 : 0) << i;
    }
}

TEST(StationHeight, TargetsWithoutHeightOrDifferenceGetNoResidual)
{
    HeightCall c;
    c.add(100.0, -1.0);
    c.add(UNSET, 0.5);
    c.add(98.0, UNSET);
    c.add(99.0, -2.0);
    ASSERT_EQ(c.run(), K::RC_ADJUSTED);
    EXPECT_NEAR(c.height.value, 101.0, 1e-9);
    EXPECT_EQ(c.residuals[1].residual, UNSET);
    EXPECT_EQ(c.residuals[2].residual, UNSET);
    EXPECT_EQ(c.residuals[1].outlier, 0);
    EXPECT_EQ(c.residuals[2].outlier, 0);
}

TEST(StationHeight, ReturnCodes)
{
    HeightCall none;
    none.add(UNSET, 1.0);
    none.add(100.0, UNSET);
    EXPECT_EQ(none.run(), K::RC_TOO_LITTLE_DATA);
    EXPECT_EQ(none.height.value, UNSET);
    EXPECT_EQ(none.height.stdDev, UNSET);

    HeightCall empty;
    EXPECT_EQ(empty.run(), K::RC_TOO_LITTLE_DATA);

    HeightCall eleven;
    for (int i = 0; i < 11; ++i) {
        eleven.add(100.0 + i, 1.0 + i);
    }
    EXPECT_EQ(eleven.run(), K::RC_FAILED);
    eleven.targets.pop_back();
    eleven.obs.pop_back();
    EXPECT_EQ(eleven.run(), K::RC_ADJUSTED);
    EXPECT_NEAR(eleven.height.value, 99.0, 1e-9);
}

// From raw measurements with the station given: distances come from the
// measurement or, where none was measured, from the coordinates.
TEST(StationHeight, RawMeasurementsWithGivenStation)
{
    const double h = 100.0, ih = 1.5, rh = 1.7;
    HeightCall c;
    // Zenith angle from the instrument to the reflector of a target at this
    // horizontal distance and height.
    const auto zenith = [&](double i_hd, double i_height) { return std::atan2(i_hd, i_height + rh - (h + ih)); };
    c.targets.push_back(target(100.0, 0.0, 110.0));
    c.raw.push_back({1.0, zenith(100.0, 110.0), 100.0 / std::sin(zenith(100.0, 110.0)), ih, rh, 0, 0.0, 0.0, 0.0});
    // Angles only: 80 m away by its coordinates.
    c.targets.push_back(target(0.0, 80.0, 95.0));
    c.raw.push_back({2.0, zenith(80.0, 95.0), UNSET, ih, rh, 0, 0.0, 0.0, 0.0});
    // No reflector height.
    c.targets.push_back(target(-50.0, 0.0, 90.0));
    c.raw.push_back({3.0, zenith(50.0, 90.0), 50.0 / std::sin(zenith(50.0, 90.0)), ih, UNSET, 0, 0.0, 0.0, 0.0});
    c.obs.assign(3, {UNSET, UNSET, UNSET});

    ASSERT_EQ(c.run(0, 0, 0.0, 0.0), K::RC_ADJUSTED);
    EXPECT_NEAR(c.obs[1].hd, 80.0, 1e-9);
    const double v1 = c.raw[1].v;
    EXPECT_NEAR(c.obs[1].dh, 80.0 / std::tan(v1) + ih - rh + (1.0 - 0.0) * 80.0 * 80.0 / K::EARTH_DIAMETER, 1e-9);
    EXPECT_EQ(c.obs[2].dh, UNSET);
    EXPECT_EQ(c.residuals[2].residual, UNSET);
    EXPECT_EQ(c.residuals[2].outlier, 0);
    EXPECT_NE(c.residuals[1].residual, UNSET);
    // Curvature adds under a millimetre at these distances.
    EXPECT_NEAR(c.height.value, h, 0.001);
}

// Without a station the height call finds one first and takes the
// distances from it.
TEST(StationHeight, RawMeasurementsWithoutStationRunThePositionFirst)
{
    const double e = 1000.0, n = 2000.0, o = 0.3, h = 250.0;
    HeightCall c;
    for (const auto& t : {target(1100, 2050, 255.0), target(950, 2150, 262.0), target(900, 1920, 248.0)}) {
        const K::StationObs obs = exactObservation(e, n, o, t);
        // The instrument 1.5 m above the mark, the reflector 1.5 m above the
        // target mark: the zenith angle follows from the heights.
        const double zenith = std::atan2(obs.hd, t.height - h);
        c.targets.push_back(t);
        c.raw.push_back({obs.hz, zenith, obs.hd / std::sin(zenith), 1.5, 1.5, 0, 0.0, 0.0, 0.0});
    }
    // The third target's distance was not measured.
    c.raw[2].slopeDistance = UNSET;
    c.obs.assign(3, {UNSET, UNSET, UNSET});
    ASSERT_EQ(c.run(0, 0), K::RC_ADJUSTED);
    EXPECT_NEAR(c.obs[2].hd, std::hypot(900.0 - e, 1920.0 - n), 0.01);
    EXPECT_NEAR(c.height.value, h, 0.005);
    for (const auto& r : c.residuals) {
        EXPECT_NE(r.residual, UNSET);
    }
}

// A measured sight keeps the height difference of the reduction, which is
// the one its measurement record holds (curvature and refraction on V): on
// a 250 m rise the station height is the truth, where a height difference
// rebuilt from the shortened horizontal distance misses by about 9 mm.
TEST(StationHeight, MeasuredSightsKeepTheReductionsHeightDifference)
{
    const double h = 42.0, ih = 1.62, rh = 1.8, k = 0.13, ppmA = -169.0, ppmB = 12.0;
    // The record's reduction of a sight: V bent by curvature and refraction.
    const auto recordDh = [&](double i_v, double i_sd) {
        const double v = i_v - std::sin(i_v) * (1.0 - k) * i_sd / K::EARTH_DIAMETER;
        return std::cos(v) * i_sd + ih - rh;
    };
    HeightCall c;
    // Steep sights up a 250 m rise and a gentle one; the target heights
    // follow from the observations as the record reduces them.
    const double sights[][3] = {{0.3, 0.45, 560.0}, {2.1, 0.62, 420.0}, {4.0, 1.52, 90.0}};
    for (const auto& s : sights) {
        c.targets.push_back(target(std::sin(s[0]) * 500.0, std::cos(s[0]) * 500.0, h + recordDh(s[1], s[2])));
        c.raw.push_back({s[0], s[1], s[2], ih, rh, 0, k, ppmA, ppmB});
    }
    c.obs.assign(3, {UNSET, UNSET, UNSET});
    for (const double station : {0.0, UNSET}) {
        auto call = c;
        ASSERT_EQ(call.run(0, 0, station, station), K::RC_ADJUSTED);
        for (std::size_t i = 0; i < call.obs.size(); ++i) {
            EXPECT_NEAR(call.obs[i].dh, recordDh(sights[i][1], sights[i][2]), 1e-5) << i;
        }
        EXPECT_NEAR(call.height.value, h, 1e-5);
    }
    EXPECT_GT(c.targets[0].height - h, 250.0);
}

} // namespace
