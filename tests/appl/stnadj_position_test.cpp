// Station position and orientation by least squares: the closed-form cases,
// the adjustment with its statistics and outlier flags, and the codes.
#include <gtest/gtest.h>

#include <cmath>

#include "appl/stnadj_fixture.h"
#include "appl/stnset/stnadj.h"
#include "appl/stnset/stnadjwk.h"

namespace {

using namespace stntest;

// Runs the position adjustment from observations to result: a PositionCall is filled with targets
// and observations, the kernel is run, and the code, station, orientation, deviations, residuals
// and outlier flags are compared. A direction is the bearing clockwise from north minus the
// orientation, brought into the circle, so the expected numbers can be worked out by hand. UNSET
// marks an observation that was not made, and a scale that is to be estimated; a station or
// orientation that is set beforehand is held. M and RAD are absolute tolerances, wide enough for
// inputs written with nine decimals.
constexpr double M = 1e-5;   // metres
constexpr double RAD = 1e-7; // radians

// Station (1000, 2000), orientation 0.3.
PositionCall threeTargets()
{
    // The observations are exact to nine decimals. For the first target the differences are 100
    // east and 50 north: bearing atan2(100, 50) = 1.107148718, less 0.3 gives 0.807148718, and the
    // distance is sqrt(12500) = 111.803398875.
    PositionCall c;
    c.add(target(1100, 2050), 0.807148718, 111.803398875);
    c.add(target(950, 2150), 5.661434753, 158.113883008);
    c.add(target(900, 1920), 3.737648038, 128.062484749);
    return c;
}

// Replaces the reduced observations by raw ones that reduce to them: slope
// distances at V = 1.5 of the horizontal ones.
void toRawMeasurements(PositionCall& io_call)
{
    io_call.raw.clear();
    for (const auto& obs : io_call.obs) {
        // Dividing by sin(1.5) = 0.997495 undoes the reduction to the horizontal: 158.114 m
        // becomes a slope distance of 158.511 m. This loop has to run before the next one wipes
        // the distances it reads.
        io_call.raw.push_back({obs.hz, 1.5, obs.hd / std::sin(1.5), 1.6, 1.6, 0, 0.0, 0.0, 0.0});
    }
    for (auto& obs : io_call.obs) {
        // With the reduced values gone, whatever stands in obs after the call can only have come
        // from the raw measurements.
        obs = {UNSET, UNSET, UNSET};
    }
}

TEST(StationPosition, ExactObservationsGiveTheStationWithoutResiduals)
{
    // Exact observations leave nothing to down-weight, so both modes must reach the same station.
    for (std::int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        PositionCall c = threeTargets();
        ASSERT_EQ(c.run(mode), K::RC_ADJUSTED);
        EXPECT_NEAR(c.east.value, 1000.0, M);
        EXPECT_NEAR(c.north.value, 2000.0, M);
        EXPECT_NEAR(c.orientation.value, 0.3, RAD);
        EXPECT_NEAR(c.east.stdDev, 0.0, M);
        EXPECT_NEAR(c.north.stdDev, 0.0, M);
        EXPECT_NEAR(c.orientation.stdDev, 0.0, RAD);
        EXPECT_EQ(c.scale.value, 1.0);
        EXPECT_EQ(c.scale.stdDev, 0.0);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.directionResiduals[i].residual, 0.0, RAD);
            EXPECT_NEAR(c.distanceResiduals[i].residual, 0.0, M);
            EXPECT_EQ(c.directionResiduals[i].outlier, 0);
            EXPECT_EQ(c.distanceResiduals[i].outlier, 0);
        }
    }
}

TEST(StationPosition, NoisyObservationsGiveStandardDeviationsAndResiduals)
{
    // The first three observations are those of threeTargets() with errors of +3e-5, -2e-5 and
    // +1e-5 rad and of +4, -3 and +2 mm. The fourth, true values 2.377945045 and 134.164078650, is
    // off by -4e-5 rad and -1 mm. Eight observations for three unknowns leave five redundant ones,
    // from which the deviations can be estimated.
    PositionCall c;
    c.add(target(1100, 2050), 0.807178718, 111.807398875);
    c.add(target(950, 2150), 5.661414753, 158.110883008);
    c.add(target(900, 1920), 3.737658038, 128.064484749);
    c.add(target(1060, 1880), 2.377905045, 134.163078650);
    ASSERT_EQ(c.run(), K::RC_ADJUSTED);
    EXPECT_NEAR(c.east.value, 999.99869, M);
    EXPECT_NEAR(c.north.value, 2000.00055, M);
    EXPECT_NEAR(c.orientation.value, 0.3000089, RAD);
    // The deviations are compared to 2 percent of their own size, because M would be a loose bound
    // for values of about 2 mm.
    EXPECT_NEAR(c.east.stdDev, 0.00185, 0.00185 * 0.02);
    EXPECT_NEAR(c.north.stdDev, 0.00181, 0.00181 * 0.02);
    EXPECT_NEAR(c.orientation.stdDev, 1.10e-5, 1.10e-5 * 0.02);
    // Residuals are observed minus adjusted. The first distance is 4 mm too long, and the station
    // shift of -1.31 mm east and +0.55 mm north lengthens the adjusted distance by 0.93 mm, which
    // leaves 3.07 mm.
    const double directions[4] = {2.92e-5, -1.79e-5, 2.86e-5, -2.42e-5};
    const double distances[4] = {0.00307, -0.00206, 0.00268, -0.00208};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(c.directionResiduals[i].residual, directions[i], 0.01e-5);
        EXPECT_NEAR(c.distanceResiduals[i].residual, distances[i], M);
        EXPECT_EQ(c.directionResiduals[i].outlier, 0);
        EXPECT_EQ(c.distanceResiduals[i].outlier, 0);
    }
}

// The trial search starts from what most targets agree with and the robust
// adjustment down-weights the rest, so that one wrong direction is found
// and flagged instead of bending the station.
TEST(StationPosition, RobustAdjustmentFlagsOneWrongDirectionAmongFive)
{
    const double e = 500.0, n = 800.0, o = 5.9;
    PositionCall c;
    for (const auto& t : {target(620, 870), target(410, 990), target(380, 700), target(560, 640), target(700, 760)}) {
        const K::StationObs obs = exactObservation(e, n, o, t);
        c.add(t, obs.hz, obs.hd);
    }
    // Target 2 lies 156.2 m from the station, so 0.02 rad is about 3.1 m across the line of sight.
    // A station still within 0.02 m shows that the wrong direction has hardly any weight left.
    c.obs[2].hz += 0.02;
    ASSERT_EQ(c.run(1), K::RC_ADJUSTED);
    EXPECT_NEAR(c.east.value, e, 0.02);
    EXPECT_NEAR(c.north.value, n, 0.02);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(c.directionResiduals[i].outlier, i == 2 ? 1 : 0) << i;
        EXPECT_EQ(c.distanceResiduals[i].outlier, 0) << i;
    }
    // The residual carries nearly the whole error of 0.02, since the station did not move to
    // absorb it.
    EXPECT_NEAR(c.directionResiduals[2].residual, 0.02, 0.002);
}

TEST(StationPosition, TwoDirectionsAndOneDistanceAreSolvedDirectly)
{
    PositionCall c;
    // The two directions differ by a right angle once the wrap at 2pi is counted. The measured 100
    // m is shorter than the 141.4 m between the targets, so only one triangle fits and the second
    // solution stays UNSET.
    c.add(target(0, 100), 5.983185307, 100.0);
    c.add(target(100, 0), 1.270796327, UNSET);
    ASSERT_EQ(c.run(), K::RC_ADJUSTED);
    EXPECT_NEAR(c.east.value, 0.0, M);
    EXPECT_NEAR(c.north.value, 0.0, M);
    EXPECT_NEAR(c.orientation.value, 0.3, RAD);
    EXPECT_EQ(c.secondEast.value, UNSET);
    EXPECT_EQ(c.secondNorth.value, UNSET);
    // Three observations for three unknowns leave no redundancy. Deviations and residuals are
    // therefore exact zeros and not small computed numbers.
    EXPECT_EQ(c.east.stdDev, 0.0);
    EXPECT_EQ(c.directionResiduals[0].residual, 0.0);
    EXPECT_EQ(c.directionResiduals[1].residual, 0.0);
    EXPECT_EQ(c.distanceResiduals[0].residual, 0.0);
    // A distance that was not measured has no residual, but its outlier flag is still written as
    // 0.
    EXPECT_EQ(c.distanceResiduals[1].residual, UNSET);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(c.directionResiduals[i].outlier, 0);
        EXPECT_EQ(c.distanceResiduals[i].outlier, 0);
    }
}

TEST(StationPosition, MeasuredDistanceBeyondTheTargetsGivesTwoSolutions)
{
    PositionCall c;
    // The targets are 67.08 m apart and are seen 0.6435 rad apart. By the sine rule the angle at
    // the second target has the sine 100 * 0.6 / 67.08 = 0.894, which fits both 63.4 and 116.6
    // degrees, hence two stations.
    c.add(target(0, 100), 5.983185307, 100.0);
    c.add(target(30, 40), 0.343501109, UNSET);
    ASSERT_EQ(c.run(), K::RC_TWO_SOLUTIONS);
    EXPECT_NEAR(c.east.value, -80.0, M);
    EXPECT_NEAR(c.north.value, 40.0, M);
    // From (-80, 40) the first target has the bearing atan2(80, 60) = 0.927295218. Less the
    // direction 5.983185307 and plus 2pi this gives 1.227295218.
    EXPECT_NEAR(c.orientation.value, 1.227295218, RAD);
    EXPECT_NEAR(c.secondEast.value, 0.0, M);
    EXPECT_NEAR(c.secondNorth.value, 0.0, M);
    EXPECT_NEAR(c.secondOrientation.value, 0.3, RAD);
}

TEST(StationPosition, GivenValuesAreHeld)
{
    // Orientation given: it keeps its value and gets no deviation.
    PositionCall c = threeTargets();
    // The shifted direction and the slightly wrong orientation contradict the other observations,
    // so the station must get a deviation above zero.
    c.obs[0].hz += 0.0001;
    c.orientation.value = 0.3002;
    ASSERT_EQ(c.run(), K::RC_ADJUSTED);
    EXPECT_EQ(c.orientation.value, 0.3002);
    EXPECT_EQ(c.orientation.stdDev, 0.0);
    EXPECT_GT(c.east.stdDev, 0.0);

    // Station given: only the orientation is adjusted, as the mean of the
    // directions weighted by their distance-dependent sigmas.
    PositionCall s = threeTargets();
    s.east.value = 1000.0;
    s.north.value = 2000.0;
    // A direction that is too large by 0.00004 makes the orientation computed from this target too
    // small by the same amount.
    s.obs[1].hz += 0.00004;
    ASSERT_EQ(s.run(), K::RC_ADJUSTED);
    EXPECT_EQ(s.east.value, 1000.0);
    EXPECT_EQ(s.north.value, 2000.0);
    EXPECT_EQ(s.east.stdDev, 0.0);
    double weights[3], sum = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        const double d = std::hypot(s.targets[i].east - 1000.0, s.targets[i].north - 2000.0);
        // For the distances 111.8, 158.1 and 128.1 m the weights are about 1.78e7, 3.20e7 and
        // 2.26e7. The second target holds 0.4425 of the sum, so the orientation drops by 1.77e-5;
        // an unweighted mean would drop by 1.33e-5, a difference that RAD detects.
        weights[i] = 1.0 / (std::pow(0.025 / d, 2) + std::pow(0.000079, 2));
        sum += weights[i];
    }
    EXPECT_NEAR(s.orientation.value, 0.3 - 0.00004 * weights[1] / sum, RAD);
    EXPECT_GT(s.orientation.stdDev, 0.0);
}

// Directions are brought into the circle by fmod, not by stepping 2pi at a
// time: a garbage orientation must not hang the instrument.
TEST(StationPosition, AbsurdGivenOrientationEndsWithACode)
{
    PositionCall c = threeTargets();
    // Near 1e300 neighbouring doubles lie so far apart that subtracting 2pi changes nothing, and a
    // loop of such steps would never end. Which of the three codes comes back is left open; the
    // call only has to return.
    c.orientation.value = 1e300;
    const std::int16_t rc = c.run();
    EXPECT_TRUE(rc == K::RC_ADJUSTED || rc == K::RC_NO_CONVERGENCE || rc == K::RC_FAILED) << rc;
}

TEST(StationPosition, ScaleToBeDeterminedIsEstimated)
{
    PositionCall c = threeTargets();
    for (auto& obs : c.obs) {
        obs.hd *= 1.0002;
    }
    // An UNSET scale becomes a fourth unknown. The directions alone fix the shape of the figure,
    // so the stretch of 1.0002 must go into the scale and leave the station where it is.
    c.scale.value = UNSET;
    ASSERT_EQ(c.run(), K::RC_ADJUSTED);
    EXPECT_NEAR(c.scale.value, 1.0002, 1e-7);
    EXPECT_NEAR(c.east.value, 1000.0, M);
    EXPECT_NEAR(c.north.value, 2000.0, M);
}

TEST(StationPosition, OrientationNearNorthIsReportedWithinTheCircle)
{
    // The two orientations lie 3e-7 rad on either side of north, three times RAD, so a result on
    // the wrong side of the wrap cannot pass.
    for (double o : {0.0000003, K::TWO_PI - 0.0000003}) {
        PositionCall c;
        for (const auto& t : {target(1100, 2050), target(950, 2150), target(900, 1920)}) {
            const K::StationObs obs = exactObservation(1000, 2000, o, t);
            c.add(t, obs.hz, obs.hd);
        }
        ASSERT_EQ(c.run(), K::RC_ADJUSTED);
        EXPECT_GE(c.orientation.value, 0.0);
        EXPECT_LT(c.orientation.value, K::TWO_PI);
        // remainder() folds the difference to the nearest multiple of 2pi, so that values on
        // either side of north compare as close.
        EXPECT_NEAR(std::remainder(c.orientation.value - o, K::TWO_PI), 0.0, RAD);
    }
}

TEST(StationPosition, ReturnCodes)
{
    PositionCall none = threeTargets();
    EXPECT_EQ(none.run(0, 0.025, 0), K::RC_TOO_LITTLE_DATA);

    // Ten targets are the most that one call takes.
    PositionCall ten;
    // Eleven targets are prepared on a widening spiral, so that no two share a position or a
    // direction. The same arrays then serve for the refused count of 11 and the accepted count of
    // 10.
    for (int i = 0; i < 11; ++i) {
        const double a = 0.55 * i;
        const K::StationTarget t = target(1000 + (80 + 7 * i) * std::sin(a), 2000 + (80 + 7 * i) * std::cos(a));
        const K::StationObs obs = exactObservation(1000, 2000, 0.3, t);
        ten.add(t, obs.hz, obs.hd);
    }
    EXPECT_EQ(ten.run(0, 0.025, 11), K::RC_FAILED);
    ASSERT_EQ(ten.run(0, 0.025, 10), K::RC_ADJUSTED);
    EXPECT_NEAR(ten.east.value, 1000.0, M);

    PositionCall directionsOnly;
    directionsOnly.add(target(0, 100), 5.983185307, UNSET);
    directionsOnly.add(target(100, 0), 1.270796327, UNSET);
    // Two directions cannot determine three unknowns.
    EXPECT_EQ(directionsOnly.run(), K::RC_TOO_LITTLE_DATA);

    PositionCall atStation = threeTargets();
    // The given station is the position of the second target, from which no bearing to that target
    // exists.
    atStation.east.value = 950.0;
    atStation.north.value = 2150.0;
    EXPECT_EQ(atStation.run(), K::RC_TARGET_AT_STATION);

    PositionCall sameTargets = threeTargets();
    sameTargets.targets[2] = target(1100, 2050);
    EXPECT_EQ(sameTargets.run(), K::RC_IDENTICAL_TARGETS);
    PositionCall unsetTargets = threeTargets();
    // Two targets without coordinates count as identical to each other, while a single one is
    // merely left out of the adjustment.
    unsetTargets.targets[0] = target(UNSET, UNSET);
    unsetTargets.targets[1] = target(UNSET, UNSET);
    EXPECT_EQ(unsetTargets.run(), K::RC_IDENTICAL_TARGETS);

    // The station on the circle through three targets seen by directions
    // only: no resection exists.
    PositionCall circle;
    for (double a : {0.4, 2.1, 4.0}) {
        // The circle has the radius 100 and its centre at (0, -100), so it passes through the
        // station at the origin. From there each pair of targets is seen under the same angle as
        // from other points of the arc.
        const K::StationTarget t = target(100 * std::sin(a), 100 * std::cos(a) - 100);
        circle.add(t, exactObservation(0, 0, 0.3, t).hz, UNSET);
    }
    EXPECT_EQ(circle.run(), K::RC_NO_START);

    PositionCall noDirection = threeTargets();
    noDirection.east.value = 1000.0;
    noDirection.north.value = 2000.0;
    for (auto& obs : noDirection.obs) {
        // The distances remain, but with the station held only directions can contribute to the
        // orientation.
        obs.hz = UNSET;
    }
    EXPECT_EQ(noDirection.run(), K::RC_TOO_LITTLE_DATA);
}

// An unknown mode adjusts nothing, but the caller still gets the reduced
// observations and the defaults of an unset scale and orientation.
TEST(StationPosition, UnknownModeReducesAndSetsTheDefaultsButAdjustsNothing)
{
    PositionCall c = threeTargets();
    toRawMeasurements(c);
    c.scale.value = UNSET;
    // The odd flag 7 is a marker: finding it again afterwards proves that the residual arrays were
    // not written.
    c.directionResiduals.assign(3, {UNSET, 7});
    c.distanceResiduals.assign(3, {UNSET, 7});
    const std::int16_t rc = K::stationAdjustPosition(0, c.raw.data(), c.obs.data(), c.targets.data(), 3, &c.east,
                                                     &c.north, &c.orientation, &c.secondEast, &c.secondNorth,
                                                     &c.secondOrientation, &c.scale, c.directionResiduals.data(),
                                                     c.distanceResiduals.data(), 0.025, 2);
    EXPECT_EQ(rc, 0);
    EXPECT_NEAR(c.obs[1].hd, 158.113883008, 0.01) << "reduced into the observations";
    EXPECT_EQ(c.scale.value, 1.0);
    EXPECT_EQ(c.orientation.value, 0.0);
    EXPECT_EQ(c.east.value, UNSET);
    EXPECT_EQ(c.north.value, UNSET);
    EXPECT_EQ(c.directionResiduals[0].residual, UNSET);
    EXPECT_EQ(c.directionResiduals[0].outlier, 7);
}

TEST(StationPosition, TargetsWithoutCoordinatesTakePartInNothing)
{
    PositionCall c = threeTargets();
    // One missing coordinate is enough to leave the target out, although it has both a direction
    // and a distance. Its residuals come back UNSET and its flag 0.
    c.add(target(UNSET, 1800), 1.0, 50.0);
    ASSERT_EQ(c.run(), K::RC_ADJUSTED);
    EXPECT_NEAR(c.east.value, 1000.0, M);
    EXPECT_EQ(c.directionResiduals[3].residual, UNSET);
    EXPECT_EQ(c.distanceResiduals[3].residual, UNSET);
    EXPECT_EQ(c.directionResiduals[3].outlier, 0);
}

TEST(StationPosition, RawMeasurementsAreReducedFirst)
{
    PositionCall c = threeTargets();
    toRawMeasurements(c);
    c.directionResiduals.assign(3, {});
    c.distanceResiduals.assign(3, {});
    const std::int16_t rc = K::stationAdjustPosition(0, c.raw.data(), c.obs.data(), c.targets.data(), 3, &c.east,
                                                     &c.north, &c.orientation, &c.secondEast, &c.secondNorth,
                                                     &c.secondOrientation, &c.scale, c.directionResiduals.data(),
                                                     c.distanceResiduals.data(), 0.025, 0);
    ASSERT_EQ(rc, K::RC_ADJUSTED);
    EXPECT_NEAR(c.obs[1].hd, 158.113883008, 0.01) << "reduced into the observations";
    // The earth's curvature shortens the reduced distances by a few tenths
    // of a millimetre.
    EXPECT_NEAR(c.east.value, 1000.0, 0.002);
    EXPECT_NEAR(c.north.value, 2000.0, 0.002);
}

// With two targets an adjustment that flags more than one observation and
// leaves the station loose is not a station.
TEST(StationPosition, TwoTargetsWithConflictingObservationsFailThePlausibilityCheck)
{
    const auto conflicting = []() {
        PositionCall c;
        // Distances of 100 m to targets 141.4 m apart require a right angle at the station, but
        // the directions differ by only 0.9 rad.
        c.add(target(0, 100), 0.0, 100.0);
        c.add(target(100, 0), 0.9, 100.0);
        return c;
    };
    PositionCall c = conflicting();
    EXPECT_EQ(c.run(), K::RC_FAILED);
    // The flags are filled in even though the call ends with a failure.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(c.directionResiduals[i].outlier, 1);
        EXPECT_EQ(c.distanceResiduals[i].outlier, 1);
    }
    // The limit grows with sigma: (3 + 0.0001) * 50 m takes the same station.
    PositionCall loose = conflicting();
    EXPECT_EQ(loose.run(0, 3.0), K::RC_ADJUSTED);
    // 1.255 m is the same limit for a sigma of 0.025: (0.025 + 0.0001) * 50. Being above it shows
    // that only the larger sigma lets this station through.
    EXPECT_GT(std::hypot(loose.east.stdDev, loose.north.stdDev), 1.255);

    PositionCall fine;
    fine.add(target(0, 100), 0.0, 100.0);
    // With a right angle between the directions the same distances agree, and the station is the
    // origin.
    fine.add(target(100, 0), K::HALF_PI, 100.0);
    EXPECT_EQ(fine.run(), K::RC_ADJUSTED);
    EXPECT_NEAR(fine.east.value, 0.0, M);
}

} // namespace
