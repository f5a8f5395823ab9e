// The alignment check on stored element records: the bearing change at the
// joints and the length misclosure of each element, with the marks for
// elements whose length cannot be told.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "appl/rod/rod_glob.h"
#include "rod_fixture.h"

namespace {

using rodtest::ElementS;
using rodtest::RoadTest;

// The radius a straight is stored with; the engine reads a radius this large as no curvature.
constexpr double STRAIGHT = 99999999.999;
constexpr auto ST = FSRoadElementC::ELEM_STRAIGHT;
constexpr auto CU = FSRoadElementC::ELEM_CURVE;
constexpr auto SP = FSRoadElementC::ELEM_SPIRAL;
constexpr auto EP = FSRoadElementC::ELEM_END_POINT;

// The chord of a right curve of radius 100 and length 50 from (100, 0),
// leaving north.
const double CURVE_CHORD = 2.0 * 100.0 * std::sin(0.25);

struct CheckCase {
    const char* m_name;
    std::vector<ElementS> m_elements;
    // The expected largest bearing change at a joint in radians. A negative value means that the
    // case does not check the angle.
    double m_angle;
    double m_length;
    double m_tolerance;
};

TEST_F(RoadTest, AlignmentCheckFindsTheLargestKinkAndMisclosure)
{
    const double LENGTH_UNKNOWN = RoadDataC::LENGTH_UNKNOWN;
    // In the kinked pair the first straight runs at bearing 0 and the second at 0.3, each 100 m
    // long as its chainages say, so the kink is 0.3 and the misclosure 0. The fitting curve has a
    // chord bearing of 0.25 and turns 50 / 100 = 0.5 rad, so its start tangent is 0.25 - 0.25 = 0,
    // in line with the straight before it. In the diameter case the chord is 30 m against a
    // diameter of 20 m.
    const CheckCase cases[] = {
        {"no element", {}, 0.0, 0.0, 0.0},
        {"one element", {{0.0, ST, STRAIGHT, 0.0, 0.0}}, 0.0, 0.0, 0.0},
        {"two straights meeting at 0.3 rad",
         {{0.0, ST, STRAIGHT, 0.0, 0.0},
          {100.0, ST, STRAIGHT, 100.0, 0.0},
          {200.0, EP, 0.0, 100.0 + 100.0 * std::cos(0.3), 100.0 * std::sin(0.3)}},
         0.3, 0.0, 1e-9},
        {"straight 2 m short of its chainages",
         {{0.0, ST, STRAIGHT, 0.0, 0.0}, {100.0, EP, 0.0, 98.0, 0.0}}, 0.0, 2.0, 1e-9},
        {"curve whose chord fits its length",
         {{0.0, ST, STRAIGHT, 0.0, 0.0},
          {100.0, CU, 100.0, 100.0, 0.0},
          {150.0, EP, 0.0, 100.0 + CURVE_CHORD * std::cos(0.25), CURVE_CHORD * std::sin(0.25)}},
         0.0, 0.0, 1e-9},
        {"curve whose chord is longer than its diameter adds no length",
         {{0.0, CU, 10.0, 0.0, 0.0}, {50.0, EP, 0.0, 0.0, 30.0}}, 0.0, 0.0, 0.0},
        {"spiral of the next element's radius",
         {{0.0, SP, 300.0, 0.0, 0.0}, {100.0, CU, 300.0, 100.0, 0.0}, {200.0, EP, 0.0, 200.0, 0.0}}, -1.0,
         LENGTH_UNKNOWN, 0.0},
        {"end point in the middle",
         {{0.0, ST, STRAIGHT, 0.0, 0.0}, {100.0, EP, 0.0, 100.0, 0.0}, {200.0, EP, 0.0, 200.0, 0.0}}, 0.0,
         LENGTH_UNKNOWN, 0.0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.m_name);
        // The cases reuse the same chainages, so records left from the case before would mix into
        // this one.
        resetFlash();
        store(c.m_elements);
        rodtest::ProbeRoadDataC data;
        // Starting at -1, neither value can pass for an expected 0 unless checkAlignment() writes
        // it.
        double angle = -1.0;
        double length = -1.0;
        data.checkAlignment(angle, length);
        if (c.m_angle >= 0.0) {
            EXPECT_NEAR(c.m_angle, angle, c.m_tolerance + 1e-12);
        }
        // The added 1e-12 leaves room for rounding in the cases whose own tolerance is 0.
        EXPECT_NEAR(c.m_length, length, c.m_tolerance + 1e-12);
    }
}

TEST_F(RoadTest, SpiralOnTheExactClothoidClosesAndOneOffItDoesNot)
{
    // A spiral of 60 m from a straight into radius 300, its end on the
    // clothoid's own series.
    const RoadPosC end = RoadDataC::calcClothoidXY(60.0, 300.0, 60.0);
    ASSERT_TRUE(end.isSet());
    // The shift moves the spiral's end north, nearly along its chord, which points about 2 / 60 =
    // 0.033 rad off north. The chord therefore grows by almost the full 0.5 m, and the looser
    // tolerance of 0.01 takes up the small rest.
    for (const double shift : {0.0, 0.5}) {
        SCOPED_TRACE(shift);
        resetFlash();
        store({{0.0, SP, STRAIGHT, 0.0, 0.0},
               {60.0, CU, 300.0, end.m_north + shift, end.m_east},
               {80.0, EP, 0.0, end.m_north + 20.0, end.m_east + 1.0}});
        rodtest::ProbeRoadDataC data;
        double length = HUGE_VAL;
        double spiral = 0.0;
        FSRoadElementC first;
        FSRoadElementC second;
        // findElements() works on the chainage range loaded here, so this call has to come first.
        data.loadChainageRange();
        ASSERT_EQ(RoadDataC::RC_FOUND, data.findElements(30.0, first, second));
        data.checkSpiralLength(spiral, RoadDataC::makeSegment(first, second));
        EXPECT_NEAR(shift, spiral, shift == 0.0 ? 0.0001 : 0.01);
        double angle = 0.0;
        data.checkAlignment(angle, length);
        // checkAlignment() reports the largest misclosure of the whole alignment, so it cannot be
        // below that of the spiral alone; the curve after it may add a larger one.
        EXPECT_GE(length, spiral);
    }
}

TEST_F(RoadTest, SpiralBetweenTwoCurvesUsesThePieceOfOneClothoid)
{
    // The piece of the clothoid with A^2 = 60 * 300 from radius 600 (at
    // length 30) to radius 300 (at length 60).
    const RoadPosC from = RoadDataC::calcClothoidXY(30.0, 600.0, 30.0);
    const RoadPosC to = RoadDataC::calcClothoidXY(60.0, 300.0, 60.0);
    const double chord = RoadDataC::calcDistance(from, to);
    EXPECT_NEAR(chord, RoadDataC::clothoidChord(30.0, 600.0, 60.0, 300.0), 1e-12);
    EXPECT_NEAR(std::hypot(to.m_north, to.m_east), RoadDataC::clothoidChordLength(60.0, 300.0, 60.0), 1e-12);
    // The spiral is laid along north with the chord as its length. That is enough here, since the
    // misclosure compares distances and not directions.
    store({{0.0, SP, 600.0, 0.0, 0.0}, {30.0, CU, 300.0, chord, 0.0}, {50.0, EP, 0.0, chord + 20.0, 0.0}});
    rodtest::ProbeRoadDataC data;
    FSRoadElementC first;
    FSRoadElementC second;
    data.loadChainageRange();
    ASSERT_EQ(RoadDataC::RC_FOUND, data.findElements(10.0, first, second));
    double length = 0.0;
    data.checkSpiralLength(length, RoadDataC::makeSegment(first, second));
    EXPECT_LT(length, 0.0001);
}

TEST_F(RoadTest, SpiralWhoseIterationDoesNotSettleIsMarkedUnknown)
{
    // Radii 0.0002 apart put the piece tens of thousands of kilometres out
    // on its clothoid, where the series gives no point.
    RoadSegmentC segment;
    // The segment is filled by hand, without records. A piece of 50 m, the distance between the
    // ends set here, would start 300 * 50 / 0.0002 = 75,000,000 m from the origin of its clothoid.
    segment.m_type = SP;
    segment.m_startRadius = 300.0002;
    segment.m_endRadius = 300.0;
    segment.m_startPoint = RoadPosC(0.0, 0.0, 0.0);
    segment.m_endPoint = RoadPosC(0.0, 50.0, 0.0);
    segment.m_endChainage = 1.0;
    rodtest::ProbeRoadDataC data;
    double length = 0.0;
    data.checkSpiralLength(length, segment);
    EXPECT_EQ(RoadDataC::LENGTH_UNKNOWN, length);
}

} // namespace
