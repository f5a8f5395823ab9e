// The trial-station generators and closed-form solvers behind the start
// search of the position adjustment.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "appl/stnadj_fixture.h"
#include "appl/stnset/stnadjwk.h"

namespace {

using namespace stntest;

// Points the kernel's work store at a set of observations, as an entry
// call does before the generators run.
class TrialGenerators : public ::testing::Test {
protected:
    // The observations are taken over into a member because the work store keeps bare pointers
    // into the vectors; these hold until the next call of use(). The counts have to be filled in
    // before the generators run, and the reset comes last so that the walk starts at the first
    // combination.
    void use(std::vector<K::StationObs> i_obs)
    {
        m_obs = std::move(i_obs);
        m_targets.clear();
        for (std::size_t i = 0; i < m_obs.size(); ++i) {
            // The positions lie on a parabola, so no two targets coincide and no three are in
            // line.
            m_targets.push_back(target(10.0 * i, 5.0 * i * i));
        }
        K::PositionWorkT& w = K::kernelWork().position;
        w.pObs = m_obs.data();
        w.pTargets = m_targets.data();
        w.n = static_cast<std::int16_t>(m_obs.size());
        double maxDistance = 0.0;
        K::countObservations(w.pObs, w.pTargets, w.n, &w.nDir, &w.nDist, &w.nBoth, &maxDistance);
        K::resetTrialGenerators();
    }

    // Collects what the generator yields until it returns false. The generator keeps its place
    // between calls, so a second walk over the same observations needs resetTrialGenerators()
    // first. Kind 2 pairs two targets that both have a distance, each pair once; kind 1 needs a
    // distance only for the first of the two.
    std::vector<std::pair<int, int>> pairs(std::int16_t i_kind)
    {
        std::vector<std::pair<int, int>> all;
        std::int16_t a = 0, b = 0;
        while (K::nextTargetPair(i_kind, &a, &b)) {
            all.emplace_back(a, b);
        }
        return all;
    }

    std::vector<K::StationObs> m_obs;
    std::vector<K::StationTarget> m_targets;
};

using Pairs = std::vector<std::pair<int, int>>;

TEST_F(TrialGenerators, PairsTakeTargetsWithDistanceFirst)
{
    // Targets 1 and 3 have a distance, 0 and 4 a direction only, 2 neither.
    use({{0.1, UNSET, UNSET}, {0.2, 50.0, UNSET}, {UNSET, UNSET, UNSET}, {0.4, 70.0, UNSET}, {0.5, UNSET, UNSET}});
    // Entries: 1, 3 (with distance), then 0, 4.
    EXPECT_EQ(pairs(2), (Pairs{{1, 3}}));
    K::resetTrialGenerators();
    // Two targets with a distance, each combined with the three other usable ones, give six pairs.
    // Both {1, 3} and {3, 1} appear, since the first place has a role of its own. The numbers are
    // indices into the observations and not places in the sorted list.
    EXPECT_EQ(pairs(1), (Pairs{{1, 3}, {1, 0}, {1, 4}, {3, 1}, {3, 0}, {3, 4}}));
}

TEST_F(TrialGenerators, PairsNeedEnoughTargetsWithDistance)
{
    use({{0.1, 50.0, UNSET}, {0.2, UNSET, UNSET}, {0.3, UNSET, UNSET}});
    EXPECT_EQ(pairs(2), Pairs{});
    K::resetTrialGenerators();
    EXPECT_EQ(pairs(1), (Pairs{{0, 1}, {0, 2}}));

    // A single target has no partner, so the walk ends at once.
    use({{0.1, 50.0, UNSET}});
    EXPECT_EQ(pairs(1), Pairs{});
}

TEST_F(TrialGenerators, TriplesWalkInLexicographicOrder)
{
    // Target 2 has a distance but no direction and must be passed over. The other four give four
    // triples.
    use({{0.1, UNSET, UNSET}, {0.2, UNSET, UNSET}, {UNSET, 5.0, UNSET}, {0.4, UNSET, UNSET}, {0.5, UNSET, UNSET}});
    std::vector<std::vector<int>> triples;
    std::int16_t a = 0, b = 0, c = 0;
    while (K::nextDirectionTriple(&a, &b, &c)) {
        triples.push_back({a, b, c});
    }
    EXPECT_EQ(triples, (std::vector<std::vector<int>>{{0, 1, 3}, {0, 1, 4}, {0, 3, 4}, {1, 3, 4}}));
}

TEST(ClosedFormStations, EachSolverFindsAnExactStation)
{
    const double e = 300.0, n = -200.0, o = 4.0;
    const K::StationTarget p0 = target(380, -150), p1 = target(250, -90), p2 = target(210, -260);
    const K::StationObs o0 = exactObservation(e, n, o, p0), o1 = exactObservation(e, n, o, p1),
                        o2 = exactObservation(e, n, o, p2);

    double east = 0.0, north = 0.0;
    // Two circles meet in two points, yet one station is returned, so the directions in the
    // observations have to settle the side.
    ASSERT_TRUE(K::stationFromTwoDistances(o0, p0, o1, p1, &east, &north));
    EXPECT_NEAR(east, e, 1e-9);
    EXPECT_NEAR(north, n, 1e-9);

    ASSERT_TRUE(K::stationFromThreeDirections(o0, p0, o1, p1, o2, p2, &east, &north));
    EXPECT_NEAR(east, e, 1e-6);
    EXPECT_NEAR(north, n, 1e-6);

    K::StationPointT first{}, second{};
    K::StationObs directionOnly = o1;
    // Without the second distance the sine rule has to decide. The first distance, 94.3 m, is
    // shorter than the 143.2 m between the targets, so exactly one station fits and the second
    // stays UNSET.
    directionOnly.hd = UNSET;
    ASSERT_EQ(K::stationFromDistanceAndDirections(o0, p0, directionOnly, p1, &first, &second), 1);
    EXPECT_NEAR(first.east, e, 1e-9);
    EXPECT_NEAR(first.north, n, 1e-9);
    EXPECT_EQ(second.east, UNSET);
}

TEST(ClosedFormStations, DegenerateGeometryHasNoSolution)
{
    // Both targets seen in one direction: only the second distance tells
    // on which side the station lies.
    const K::StationTarget near = target(0, 50), far = target(0, 120);
    K::StationPointT first{}, second{};
    // Points 50 m from the near target on the common line are (0, 0) and (0, 100). The far target
    // is 120 m from the first and 20 m from the second, so the measured 120 m selects the origin.
    ASSERT_EQ(K::stationFromDistanceAndDirections({0.2, 50.0, UNSET}, near, {0.2, 120.0, UNSET}, far, &first, &second),
              1);
    EXPECT_NEAR(first.east, 0.0, 1e-9);
    EXPECT_NEAR(first.north, 0.0, 1e-9);
    EXPECT_EQ(K::stationFromDistanceAndDirections({0.2, 50.0, UNSET}, near, {0.2, UNSET, UNSET}, far, &first, &second),
              0);
    // Targets 10 m apart: no station 100 m from the first sees them 0.5 or
    // 2.0 rad apart.
    for (double hz1 : {0.7, 2.2}) {
        // The sine rule would need a sine of 100 * sin(0.5) / 10 = 4.8, or 9.1 for 2.0 rad, and
        // neither exists.
        EXPECT_EQ(K::stationFromDistanceAndDirections({0.2, 100.0, UNSET}, near, {hz1, UNSET, UNSET}, target(0, 60),
                                                      &first, &second),
                  0)
            << hz1;
    }

    double east = 0.0, north = 0.0;
    // Circles of 50 m round targets 70 m apart do cross, but equal directions cannot tell the two
    // crossings apart.
    EXPECT_FALSE(K::stationFromTwoDistances({0.2, 50.0, UNSET}, near, {0.2, 50.0, UNSET}, far, &east, &north));
}

} // namespace
