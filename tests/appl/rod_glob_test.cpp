// The road alignment engine on element records stored in a job: points at
// chainages, chainage and offset of points, the clothoid series, and the
// instrument values the road dialogs read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "appl/rod/rod_glob.h"
#include "rod_fixture.h"

namespace {

using rodtest::ElementS;
using rodtest::RoadTest;
using RoadDataProbe = rodtest::ProbeRoadDataC;

// One millimetre. The expected coordinates below are written with four or six decimals, so their
// own rounding stays well inside it.
constexpr double POS_TOL = 0.001;
constexpr double BEARING_TOL = 1e-5;
constexpr double STRAIGHT = 99999999.999;

constexpr auto ST = FSRoadElementC::ELEM_STRAIGHT;
constexpr auto CU = FSRoadElementC::ELEM_CURVE;
constexpr auto SP = FSRoadElementC::ELEM_SPIRAL;
constexpr auto EP = FSRoadElementC::ELEM_END_POINT;

// A straight, a right curve of radius 200 and a straight.
const std::vector<ElementS> ALIGNMENT_A = {
    {0.0, ST, STRAIGHT, 0.0, 0.0},
    {100.0, CU, 200.0, 100.0, 0.0},
    {200.0, ST, STRAIGHT, 195.885108, 24.483488},
    {300.0, EP, 0.0, 283.643364, 72.426041},
};

// Alignment A turning left: the curve's radius negative, the eastings negated.
std::vector<ElementS> mirrored(std::vector<ElementS> i_elements)
{
    // The list is taken by value, so the constant alignment passed in keeps its signs. The
    // straights' radii turn negative too, which makes the engine read -99999999.999 as straight as
    // well.
    for (ElementS& element : i_elements) {
        element.radius = -element.radius;
        element.east = -element.east;
    }
    return i_elements;
}

// Straight, spiral into a right curve of radius 250, the curve, spiral out
// of it, straight.
const std::vector<ElementS> ALIGNMENT_C = {
    {0.0, ST, STRAIGHT, 0.0, 0.0},
    {100.0, SP, STRAIGHT, 100.0, 0.0},
    {180.0, CU, 250.0, 179.795443, 4.258871},
    {280.0, SP, 250.0, 272.762440, 39.251914},
    {360.0, ST, STRAIGHT, 335.561346, 88.665962},
    {460.0, EP, 0.0, 410.741919, 154.604429},
};

void expectPoint(const RoadPosC& i_point, double i_north, double i_east)
{
    EXPECT_NEAR(i_north, i_point.m_north, POS_TOL);
    EXPECT_NEAR(i_east, i_point.m_east, POS_TOL);
}

// The invalid point has HUGE_VAL in all three members. The comparison is exact, so a NaN or a
// merely large number fails it.
void expectUnset(const RoadPosC& i_point)
{
    EXPECT_EQ(HUGE_VAL, i_point.m_north);
    EXPECT_EQ(HUGE_VAL, i_point.m_east);
    EXPECT_EQ(HUGE_VAL, i_point.m_third);
}

// A failed calcChainageOffset() has to leave its four results unset, including those a successful
// call before it had filled in.
void expectNoResults(const RoadDataC& i_road)
{
    EXPECT_EQ(HUGE_VAL, i_road.m_resChainage);
    EXPECT_EQ(HUGE_VAL, i_road.m_resOffset);
    EXPECT_EQ(HUGE_VAL, i_road.m_resBearing);
    EXPECT_EQ(HUGE_VAL, i_road.m_resRadius);
}

// A point the engine should give at a chainage and offset, with its bearing.
struct StationingS {
    // The offset is positive to the right of the direction of increasing chainage, and the bearing
    // is in radians clockwise from north.
    double chainage, offset, north, east, bearing;
};

void expectStationings(RoadDataC& io_road, std::initializer_list<StationingS> i_cases)
{
    for (const StationingS& c : i_cases) {
        SCOPED_TRACE(testing::Message() << c.chainage << " " << c.offset);
        // The offset is set off at PI_2, square to the alignment. The returned point carries the
        // bearing in its third member.
        const RoadPosC point = io_road.pointAtChainage(c.chainage, c.offset, RoadDataC::PI_2);
        expectPoint(point, c.north, c.east);
        EXPECT_NEAR(c.bearing, point.m_third, BEARING_TOL);
    }
}

// ---------------------------------------------------------------------------
// Plane geometry

TEST(RoadGeometryTest, BearingRunsClockwiseFromNorthInEveryQuadrant)
{
    struct CaseS {
        double dn, de, bearing;
    };
    // The bearing for 5 m east on 10 m north; the other quadrants mirror it about PI and TWO_PI.
    const double a = std::atan(0.5);
    const CaseS cases[] = {
        {0, 0, 0},
        {10, 0, 0},
        {0, 10, RoadDataC::PI_2},
        {-10, 0, RoadDataC::PI},
        {0, -10, RoadDataC::PI3_2},
        {10, 5, a},
        {-10, 5, RoadDataC::PI - a},
        {-10, -5, RoadDataC::PI + a},
        {10, -5, RoadDataC::TWO_PI - a},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dn << ", " << c.de);
        // The start point (3, 4) is not the origin, so the result must come from the coordinate
        // differences. The overload below gets differing third members, which must not matter.
        EXPECT_DOUBLE_EQ(c.bearing, RoadDataC::calcBearing(3.0, 4.0, 3.0 + c.dn, 4.0 + c.de));
        EXPECT_DOUBLE_EQ(c.bearing, RoadDataC::calcBearing(RoadPosC(3, 4, 7), RoadPosC(3 + c.dn, 4 + c.de, -1)));
    }
    // The differences are 3 and 4, which makes 5. The third members 9 and 0 stay out of the
    // distance.
    EXPECT_DOUBLE_EQ(5.0, RoadDataC::calcDistance(RoadPosC(1, 1, 9), RoadPosC(4, 5, 0)));
}

// The order of the two bearings does not matter, and the difference is taken across north where
// that is shorter: 0.1 and TWO_PI - 0.1 are 0.2 apart, not TWO_PI - 0.2.
TEST(RoadGeometryTest, AngleBetweenIsTheSmallerWayRound)
{
    EXPECT_DOUBLE_EQ(0.5, RoadDataC::calcAngleBetween(0.25, 0.75));
    EXPECT_DOUBLE_EQ(0.5, RoadDataC::calcAngleBetween(0.75, 0.25));
    EXPECT_NEAR(0.2, RoadDataC::calcAngleBetween(0.1, RoadDataC::TWO_PI - 0.1), 1e-12);
    EXPECT_DOUBLE_EQ(RoadDataC::PI, RoadDataC::calcAngleBetween(0.0, RoadDataC::PI));
}

// The clothoid by integrating its tangent angle l^2 / (2 R L) numerically.
RoadPosC integratedClothoid(double i_l, double i_radius, double i_length)
{
    // Simpson's rule needs an even number of steps.
    const int steps = 2000;
    const double h = i_l / steps;
    double x = 0.0;
    double y = 0.0;
    for (int i = 0; i <= steps; ++i) {
        const double s = i * h;
        // The weights run 1, 4, 2, 4, ..., 4, 1, and the sum is multiplied by h / 3 at the end.
        const double w = (i == 0 || i == steps) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        const double angle = s * s / (2.0 * i_radius * i_length);
        x += w * std::cos(angle);
        y += w * std::sin(angle);
    }
    return RoadPosC(x * h / 3.0, y * h / 3.0, 0.0);
}

// The arguments are the length run from the origin, the radius, and the length at which that
// radius is reached. The tangent angles at the three points are 80 * 80 / (2 * 250 * 80) = 0.16,
// 0.75 and 0.1875 rad, so the series is tried on flat and on strong bends.
TEST(RoadGeometryTest, ClothoidSeriesFollowsTheCurveUpToItsCutOff)
{
    struct CaseS {
        double l, radius, length;
    };
    // A gentle transition, a sharp one and a piece far from its origin.
    for (const CaseS& c : {CaseS{80, 250, 80}, CaseS{60, 40, 60}, CaseS{150, 200, 300}}) {
        SCOPED_TRACE(testing::Message() << c.l << " " << c.radius << " " << c.length);
        const RoadPosC series = RoadDataC::calcClothoidXY(c.l, c.radius, c.length);
        const RoadPosC exact = integratedClothoid(c.l, c.radius, c.length);
        EXPECT_NEAR(exact.m_north, series.m_north, POS_TOL);
        EXPECT_NEAR(exact.m_east, series.m_east, POS_TOL);
        EXPECT_EQ(0.0, series.m_third);
    }
}

TEST(RoadGeometryTest, ClothoidSeriesEdgeCases)
{
    const RoadPosC origin = RoadDataC::calcClothoidXY(0.0, 250.0, 80.0);
    EXPECT_EQ(0.0, origin.m_north);
    EXPECT_EQ(0.0, origin.m_east);
    EXPECT_EQ(0.0, origin.m_third);

    // The first term of y is negative and ends its series at once.
    const RoadPosC negative = RoadDataC::calcClothoidXY(80.0, -250.0, 80.0);
    // The x series does not depend on the sign of the radius and gives about 79.8, well within the
    // wide tolerance.
    EXPECT_NEAR(79.0, negative.m_north, 1.0);
    EXPECT_EQ(0.0, negative.m_east);

    // A radius of 0 makes every term after the first infinite.
    expectUnset(RoadDataC::calcClothoidXY(80.0, 0.0, 80.0));
    // Terms that grow past the cap, and powers that overflow.
    expectUnset(RoadDataC::calcClothoidXY(5000.0, 10.0, 5000.0));
    expectUnset(RoadDataC::calcClothoidXY(1e90, 1.0, 1.0));
}

// ---------------------------------------------------------------------------
// Points at chainages

TEST_F(RoadTest, PointsOnAStraightACurveAndTheirJoints)
{
    // The curve turns 50 / 200 = 0.25 rad up to chainage 150, so the point is 100 + 200 *
    // sin(0.25) = 149.4808 north and 200 * (1 - cos(0.25)) = 6.2175 east. An offset of 2 to the
    // right moves it by -2 * sin(0.25) and 2 * cos(0.25), to 148.9860 and 8.1553.
    store(ALIGNMENT_A);
    RoadDataProbe road;
    expectStationings(road, {
                                {0.0, 0.0, 0.0, 0.0, 0.0},
                                {50.0, 0.0, 50.0, 0.0, 0.0},
                                // The start of an element is its stored point.
                                {100.0, 0.0, 100.0, 0.0, 0.0},
                                {150.0, 0.0, 149.4808, 6.2175, 0.25},
                                // To the right of the direction of increasing chainage.
                                {150.0, 2.0, 148.9860, 8.1553, 0.25},
                                {150.0, -2.0, 149.9756, 4.2797, 0.25},
                                {200.0, 0.0, 195.885108, 24.483488, 0.5},
                                // The end chainage lies on the last element, at its end.
                                {300.0, 0.0, 283.643364, 72.426041, 0.5},
                            });
    // No loadChainageRange() was called here: pointAtChainage() loads the range itself, and it can
    // be read afterwards.
    EXPECT_DOUBLE_EQ(0.0, road.m_startChainage);
    EXPECT_DOUBLE_EQ(300.0, road.m_endChainage);
    // The end chainage itself is accepted, but a tenth of a millimetre more is not. Nothing is
    // extrapolated past the ends.
    expectUnset(road.pointAtChainage(300.0001, 0.0, RoadDataC::PI_2));
    expectUnset(road.pointAtChainage(-1.0, 0.0, RoadDataC::PI_2));
}

TEST_F(RoadTest, NegativeRadiusBendsTheCurveToTheLeft)
{
    store(mirrored(ALIGNMENT_A));
    RoadDataProbe road;
    const RoadPosC point = road.pointAtChainage(150.0, 0.0, RoadDataC::PI_2);
    expectPoint(point, 149.4808, -6.2175);
    // The curve bends left by 0.25 rad from north, and bearings are given from 0 up to TWO_PI, so
    // the value is TWO_PI - 0.25 and not -0.25.
    EXPECT_NEAR(RoadDataC::TWO_PI - 0.25, point.m_third, BEARING_TOL);
    // At its start the tangent leaves the chord by half the curve's angle,
    // on the side of the turn.
    const RoadPosC start = road.pointAtChainage(100.0, 0.0, RoadDataC::PI_2);
    // The start bearing is north, which rounding may put just above 0 or just below TWO_PI.
    // Comparing by the angle between accepts both.
    EXPECT_NEAR(0.0, RoadDataC::calcAngleBetween(0.0, start.m_third), BEARING_TOL);
    // A positive offset stays to the right when the curve turns left: the east value goes from
    // -6.2175 up to -4.2797.
    expectPoint(road.pointAtChainage(150.0, 2.0, RoadDataC::PI_2), 149.9756, -4.2797);
}

TEST_F(RoadTest, LookupsFailWithTooFewElements)
{
    RoadDataProbe road;
    FSRoadElementC before;
    FSRoadElementC after;
    // The record is stored at the end of the pass, so the first pass looks at an empty job and the
    // second at one element. After the loop there are two records, but both at chainage 0, which
    // still makes one element.
    for (int records = 0; records < 2; ++records) {
        SCOPED_TRACE(records);
        road.loadChainageRange();
        EXPECT_EQ(RoadDataC::RC_TOO_FEW_ELEMENTS, road.findElements(0.0, before, after));
        expectUnset(road.pointAtChainage(0.0, 0.0, RoadDataC::PI_2));
        EXPECT_EQ(RoadDataC::RC_TOO_FEW_ELEMENTS, road.calcChainageOffset(0.0, 0.0));
        expectNoResults(road);
        store({{0.0, ST, STRAIGHT, 0.0, 0.0}});
    }
    // Elements of another job are not this job's.
    store({{100.0, EP, 0.0, 100.0, 0.0}}, "OTHER");
    // Had the record of the other job counted, there would be elements at 0 and 100 and the lookup
    // would succeed.
    EXPECT_EQ(RoadDataC::RC_TOO_FEW_ELEMENTS, road.findElements(0.0, before, after));
}

TEST_F(RoadTest, NewestRecordOfAChainageCountsAndDeletedOnesDoNot)
{
    store(ALIGNMENT_A);
    // The curve entered again as a straight along its chord.
    store({{100.0, ST, STRAIGHT, 100.0, 0.0}});
    RoadDataProbe road;
    // The curve turns 0.5 rad in all, so its chord leaves (100, 0) at half of that, 0.25. The
    // replaced element gives the point 50 m along this line.
    expectPoint(road.pointAtChainage(150.0, 0.0, RoadDataC::PI_2), 100.0 + 50.0 * std::cos(0.25),
                50.0 * std::sin(0.25));

    FSRoadElementC newest;
    // store() notes the address of each record, so the last address is that of the straight
    // entered again. Once it is deleted, the older curve at the same chainage counts again.
    ASSERT_TRUE(newest.restore(m_addresses.back()));
    ASSERT_TRUE(newest.logDelete());
    expectPoint(road.pointAtChainage(150.0, 0.0, RoadDataC::PI_2), 149.4808, 6.2175);

    FSRoadElementC before;
    FSRoadElementC after;
    road.loadChainageRange();
    // The end chainage belongs to the last element, so the pair is 200 and 300. A chainage at a
    // joint belongs to the element that starts there, so 100 gives the pair 100 and 200.
    ASSERT_EQ(RoadDataC::RC_FOUND, road.findElements(300.0, before, after));
    EXPECT_STREQ("200.000", before.getPtId());
    EXPECT_STREQ("300.000", after.getPtId());
    ASSERT_EQ(RoadDataC::RC_FOUND, road.findElements(100.0, before, after));
    EXPECT_STREQ("100.000", before.getPtId());
    EXPECT_STREQ("200.000", after.getPtId());
}

TEST_F(RoadTest, KeysThatAreNoFiniteNumberPutTheirRecordNowhere)
{
    store(ALIGNMENT_A);
    // As numbers these keys are NaN, an overflow to infinity and minus infinity. Taken into the
    // range, they would push its start or end to infinity, so the range is checked as well as a
    // point.
    for (const char* key : {"nan", "1e999", "-inf"}) {
        FSRoadElementC element;
        element.setJobName(JOB);
        element.setPtId(key);
        element.setElementType(ST);
        ASSERT_TRUE(element.store());
    }
    RoadDataProbe road;
    expectPoint(road.pointAtChainage(150.0, 0.0, RoadDataC::PI_2), 149.4808, 6.2175);
    EXPECT_DOUBLE_EQ(0.0, road.m_startChainage);
    EXPECT_DOUBLE_EQ(300.0, road.m_endChainage);
}

// Records of one chainage count as a single element, the newest, so there is no second one to give
// it a length.
TEST_F(RoadTest, RecordsOfOneChainageOnlyAreNoAlignment)
{
    store({{50.0, ST, STRAIGHT, 0.0, 0.0}, {50.0, EP, 0.0, 10.0, 0.0}});
    RoadDataProbe road;
    FSRoadElementC before;
    FSRoadElementC after;
    road.loadChainageRange();
    EXPECT_EQ(RoadDataC::RC_TOO_FEW_ELEMENTS, road.findElements(50.0, before, after));
    expectUnset(road.pointAtChainage(50.0, 0.0, RoadDataC::PI_2));
}

TEST_F(RoadTest, TransitionSpiralsMeetTheirCurveAndStraights)
{
    store(ALIGNMENT_C);
    RoadDataProbe road;
    // Within the first spiral the bearing grows with the square of the length: 40 * 40 / (2 * 250
    // * 80) = 0.04 at chainage 140 and 0.16 at 180. The curve adds 100 / 250 = 0.4. On the way out
    // the curvature falls again: 0.56 + 40 / 250 - 0.04 = 0.68 at 320, and 0.72 at the end.
    expectStationings(road, {
                                {100.0, 0.0, 100.0, 0.0, 0.0},
                                {140.0, 0.0, 139.9936, 0.5333, 0.04},
                                {180.0, 0.0, 179.795443, 4.258871, 0.16},
                                {280.0, 0.0, 272.762440, 39.251914, 0.56},
                                {320.0, 1.5, 304.1991, 63.8621, 0.68},
                                {360.0, 0.0, 335.561346, 88.665962, 0.72},
                            });
}

// One spiral of length 90 from chainage 1000 with its end point integrated
// exactly, followed by a record of the end radius: its records and the
// point and bearing at a chainage within it.
class SpiralCase {
public:
    // The radii are given without a sign; the turn, 1 for right and -1 for left, puts the sign on
    // the stored radii and on the curvature.
    SpiralCase(double i_r1, double i_r2, int i_turn) : m_r1(i_r1), m_r2(i_r2), m_turn(i_turn) {}

    std::vector<ElementS> records() const
    {
        const RoadPosC end = at(LENGTH);
        // The end point lies 50 m due north of the second record and not on any curve from there,
        // so these records suit points within the spiral and not beyond it.
        return {
            {START, SP, m_turn * m_r1, START_N, START_E},
            {START + LENGTH, CU, m_turn * m_r2, end.m_north, end.m_east},
            {START + LENGTH + 50.0, EP, 0.0, end.m_north + 50.0, end.m_east},
        };
    }
    // By Simpson's rule on the tangent bearing, whose curvature changes
    // linearly from 1/R1 to 1/R2.
    RoadPosC at(double i_s) const
    {
        const double k1 = curvature(m_r1);
        const double k2 = curvature(m_r2);
        // The bearing is the integral of the curvature. From radius 300 to 200 over 90 m to the
        // right it turns by 90 * (1 / 300 + 1 / 200) / 2 = 0.375 rad, from 0.7 to 1.075.
        auto bearing = [&](double s) { return START_BEARING + k1 * s + (k2 - k1) * s * s / (2.0 * LENGTH); };
        const int steps = 2000;
        const double h = i_s / steps;
        double n = 0.0;
        double e = 0.0;
        for (int i = 0; i <= steps; ++i) {
            const double w = (i == 0 || i == steps) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
            n += w * std::cos(bearing(i * h));
            e += w * std::sin(bearing(i * h));
        }
        // At i_s = 0 the step is 0, so both sums vanish and the start point and start bearing come
        // out exactly.
        return RoadPosC(START_N + n * h / 3.0, START_E + e * h / 3.0, bearing(i_s));
    }

    static constexpr double START = 1000.0;
    static constexpr double LENGTH = 90.0;
    static constexpr double START_N = 5000.0;
    static constexpr double START_E = 2000.0;
    // Oblique to both axes, so swapped coordinates or a missing rotation would show in the
    // results.
    static constexpr double START_BEARING = 0.7;

private:
    // Radii of 999999 and more count as straight, with curvature 0. The rest are signed by the
    // turn.
    double curvature(double i_radius) const { return i_radius >= 999999.0 ? 0.0 : m_turn / i_radius; }

    double m_r1;
    double m_r2;
    int m_turn;
};

TEST_F(RoadTest, SpiralsOfEveryKindFollowTheExactClothoid)
{
    struct CaseS {
        const char* name;
        double r1, r2;
    };
    const CaseS kinds[] = {
        {"from a straight", STRAIGHT, 250.0},
        {"into a straight", 250.0, STRAIGHT},
        {"between curves, radius falling", 300.0, 200.0},
        {"between curves, radius rising", 200.0, 300.0},
    };
    for (const CaseS& kind : kinds) {
        for (int turn : {1, -1}) {
            SCOPED_TRACE(testing::Message() << kind.name << (turn > 0 ? ", right" : ", left"));
            // The spirals share their chainages, and the newest record of a chainage counts, so
            // the flash is emptied to leave just the records of this case.
            resetFlash();
            const SpiralCase spiral(kind.r1, kind.r2, turn);
            store(spiral.records());
            RoadDataProbe road;
            // The last value stops 0.01 m short of the end, because chainage 90 itself belongs to
            // the next element and would return its stored start point.
            for (double s : {0.0, 30.0, 62.5, SpiralCase::LENGTH - 0.01}) {
                const RoadPosC expected = spiral.at(s);
                const RoadPosC point = road.pointAtChainage(SpiralCase::START + s, 0.0, RoadDataC::PI_2);
                expectPoint(point, expected.m_north, expected.m_east);
                EXPECT_NEAR(expected.m_third, point.m_third, BEARING_TOL) << s;
            }
            // Reads the failure count and sets it back to 0, so a failure is reported with the
            // kind and turn that caused it.
            EXPECT_EQ(0, takeAssertFailures());
        }
    }
}

TEST_F(RoadTest, ASpiralsEndRecordOfRadiusZeroIsTheStraightItRunsInto)
{
    // Into a straight from a curve to the left, and from one to the right:
    // the next record's 0 reads as 99999999.999, whatever its type.
    for (const double r1 : {-300.0, 250.0}) {
        for (const int nextType : {EP, ST, CU}) {
            SCOPED_TRACE(testing::Message() << r1 << " into type " << nextType);
            // The expected course is computed with the straight's large radius, while the stored
            // record gets a radius of 0 below. Both have to describe the same spiral.
            const SpiralCase spiral(std::fabs(r1), STRAIGHT, r1 < 0.0 ? -1 : 1);
            std::vector<ElementS> records = spiral.records();
            records[1].type = nextType;
            records[1].radius = 0.0;
            if (nextType == EP) {
                // An end point has to be the last record, so the one behind it is dropped.
                records.resize(2);
            }
            resetFlash();
            store(records);
            RoadDataProbe road;
            for (double s : {0.0, 30.0, 62.5, SpiralCase::LENGTH - 0.01}) {
                const RoadPosC expected = spiral.at(s);
                const RoadPosC point = road.pointAtChainage(SpiralCase::START + s, 0.0, RoadDataC::PI_2);
                expectPoint(point, expected.m_north, expected.m_east);
                EXPECT_NEAR(expected.m_third, point.m_third, BEARING_TOL) << s;
                // Off the end the records' next element (not tangent here)
                // is the nearer one; a next curve of radius 0 gives no point
                // to the iteration that passes it.
                if (s > 80.0 || nextType == CU) {
                    continue;
                }
                // A round trip: the point 4 m to the left is computed from its chainage, then
                // turned back into chainage and offset.
                const RoadPosC off = road.pointAtChainage(SpiralCase::START + s, -4.0, RoadDataC::PI_2);
                road.loadChainageRange();
                ASSERT_EQ(RoadDataC::RC_FOUND, road.calcChainageOffset(off.m_north, off.m_east)) << s;
                EXPECT_NEAR(SpiralCase::START + s, road.m_resChainage, POS_TOL);
                EXPECT_NEAR(-4.0, road.m_resOffset, POS_TOL);
            }
            // The radius of 0 must be accepted as a straight without the invalid-input box.
            EXPECT_EQ(0, road.m_boxes);
            if (nextType != CU) {
                // The alignment check finds the spiral as closed as with
                // the straight's own radius.
                double angle = 0.0;
                double length = 0.0;
                road.checkAlignment(angle, length);
                // The straight's radius takes the sign of the turn, as records() would have stored
                // it. The check on these records gives the values that the ones with radius 0 have
                // to match.
                records[1].radius = r1 < 0.0 ? -STRAIGHT : STRAIGHT;
                resetFlash();
                store(records);
                double straightAngle = 0.0;
                double straightLength = 0.0;
                RoadDataProbe().checkAlignment(straightAngle, straightLength);
                EXPECT_NEAR(straightAngle, angle, 1e-9);
                EXPECT_NEAR(straightLength, length, 1e-6);
            }
            EXPECT_EQ(0, takeAssertFailures());
        }
    }
}

// ---------------------------------------------------------------------------
// Chainage and offset of a point

TEST_F(RoadTest, ChainageAndOffsetOfPointsNearACurve)
{
    // The way back from a point to its chainage: (148.9860, 8.1553) is the point that chainage 150
    // and offset 2 give on this alignment.
    store(ALIGNMENT_A);
    RoadDataProbe road;
    // calcChainageOffset() is called after the range has been loaded; unlike before
    // pointAtChainage(), the tests make this call themselves.
    road.loadChainageRange();
    ASSERT_EQ(RoadDataC::RC_FOUND, road.calcChainageOffset(148.9860, 8.1553));
    EXPECT_NEAR(150.0, road.m_resChainage, POS_TOL);
    EXPECT_NEAR(2.0, road.m_resOffset, POS_TOL);
    EXPECT_NEAR(0.25, road.m_resBearing, BEARING_TOL);
    EXPECT_DOUBLE_EQ(200.0, road.m_resRadius);

    // On a straight: no radius.
    ASSERT_EQ(RoadDataC::RC_FOUND, road.calcChainageOffset(40.0, -3.0));
    // The first straight runs north from the origin, so north is the chainage and east the offset.
    EXPECT_NEAR(40.0, road.m_resChainage, POS_TOL);
    EXPECT_NEAR(-3.0, road.m_resOffset, POS_TOL);
    EXPECT_EQ(HUGE_VAL, road.m_resRadius);

    // Before the start and beyond the end.
    for (const RoadPosC& outside : {RoadPosC(-20, 0, 0), RoadPosC(365.2, 100.3, 0)}) {
        SCOPED_TRACE(outside.m_north);
        EXPECT_EQ(RoadDataC::RC_OUTSIDE_RANGE, road.calcChainageOffset(outside.m_north, outside.m_east));
        // The lookups above succeeded on the same object, so this also shows that a failure clears
        // their results.
        expectNoResults(road);
    }
}

TEST_F(RoadTest, CurveRadiusIsSignedByTheTurn)
{
    store(mirrored(ALIGNMENT_A));
    RoadDataProbe road;
    road.loadChainageRange();
    // The mirror image of the point 2 m right of the curve. It now lies on the left, so the offset
    // and the radius both come out negative.
    ASSERT_EQ(RoadDataC::RC_FOUND, road.calcChainageOffset(148.9860, -8.1553));
    EXPECT_NEAR(150.0, road.m_resChainage, POS_TOL);
    EXPECT_NEAR(-2.0, road.m_resOffset, POS_TOL);
    EXPECT_DOUBLE_EQ(-200.0, road.m_resRadius);
}

TEST_F(RoadTest, ChainageOffsetAndRadiusOnSpirals)
{
    store(ALIGNMENT_C);
    RoadDataProbe road;
    road.loadChainageRange();
    struct CaseS {
        double north, east, chainage, offset, radius;
    };
    // On a spiral the radius times the length from its flat end is constant, here 250 * 80 =
    // 20000. At chainage 150, 50 m into the first spiral, this gives 400; at 330, 30 m before the
    // end of the second, 666.667.
    const CaseS cases[] = {
        {150.3552, -4.9469, 150.0, -6.0, 400.0},
        {314.7869, 66.7552, 330.0, -3.0, 666.667},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.chainage);
        ASSERT_EQ(RoadDataC::RC_FOUND, road.calcChainageOffset(c.north, c.east));
        EXPECT_NEAR(c.chainage, road.m_resChainage, POS_TOL);
        EXPECT_NEAR(c.offset, road.m_resOffset, POS_TOL);
        EXPECT_NEAR(c.radius, road.m_resRadius, POS_TOL);
    }

    // The same alignment turning left: the spiral's radius is negative.
    resetFlash();
    store(mirrored(ALIGNMENT_C));
    // The object still holds the range of the alignment before, so it is loaded again after the
    // records change.
    road.loadChainageRange();
    ASSERT_EQ(RoadDataC::RC_FOUND, road.calcChainageOffset(150.3552, 4.9469));
    EXPECT_NEAR(6.0, road.m_resOffset, POS_TOL);
    EXPECT_NEAR(-400.0, road.m_resRadius, POS_TOL);
}

TEST_F(RoadTest, PointOutsideAKinkEndsTheIterationWithoutAResult)
{
    // Two straights meeting at a right angle: a point beyond the corner
    // falls past the end of one and before the start of the other, in turn.
    store({
        {0.0, ST, STRAIGHT, 0.0, 0.0},
        {100.0, ST, STRAIGHT, 100.0, 0.0},
        {200.0, EP, 0.0, 100.0, 100.0},
    });
    RoadDataProbe road;
    road.loadChainageRange();
    // Seen from the first straight, (110, -10) lies at chainage 110, past its end at 100. Seen
    // from the second, which runs east from the corner, it lies at 100 - 10 = 90, before its
    // start. The search has to give up instead of going back and forth.
    EXPECT_EQ(RoadDataC::RC_NO_SOLUTION, road.calcChainageOffset(110.0, -10.0));
    expectNoResults(road);
    // The object stays usable after the failure, and the same alignment still answers for a point
    // beside it.
    ASSERT_EQ(RoadDataC::RC_FOUND, road.calcChainageOffset(30.0, 5.0));
    EXPECT_NEAR(30.0, road.m_resChainage, POS_TOL);
    EXPECT_NEAR(5.0, road.m_resOffset, POS_TOL);
}

// ---------------------------------------------------------------------------
// Elements that give no point

TEST_F(RoadTest, ElementsWithoutGeometryGiveTheInvalidPointAndNoNumberEscapes)
{
    struct CaseS {
        const char* name;
        std::vector<ElementS> elements;
        // The number of invalid-input boxes expected from one pointAtChainage() call.
        int boxes;
    };
    // A curve needs a finite radius other than 0, and a spiral needs two different curvatures,
    // since its clothoid follows from their difference. The radii 300 and -300 give no point
    // either, nor do two that both count as straight, 99999999.999 and 1e9. An end point in the
    // middle has no course of its own and gives no point, but it raises no box.
    const CaseS cases[] = {
        {"curve of infinite radius",
         {{0, CU, 1000000.0, 0, 0}, {100, EP, 0, 100, 0}},
         1},
        {"curve of radius 0", {{0, CU, 0.0, 0, 0}, {100, EP, 0, 100, 0}}, 1},
        {"spiral between equal radii", {{0, SP, 300.0, 0, 0}, {100, CU, -300.0, 100, 0}, {150, EP, 0, 150, 0}}, 1},
        {"spiral between two straights", {{0, SP, STRAIGHT, 0, 0}, {100, ST, 1e9, 100, 0}, {150, EP, 0, 150, 0}}, 1},
        {"spiral from radius 0", {{0, SP, 0.0, 0, 0}, {100, CU, 300, 100, 0}, {150, EP, 0, 150, 0}}, 1},
        {"spiral from radius 0 to an end point of 0", {{0, SP, 0.0, 0, 0}, {100, EP, 0.0, 100, 0}}, 1},
        {"end point inside the alignment", {{0, EP, 0, 0, 0}, {100, ST, STRAIGHT, 100, 0}, {150, EP, 0, 150, 0}}, 0},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        resetFlash();
        store(c.elements);
        RoadDataProbe road;
        expectUnset(road.pointAtChainage(50.0, 2.0, RoadDataC::PI_2));
        // The boxes are counted before calcChainageOffset() runs, so any that it raises are not in
        // this number.
        EXPECT_EQ(c.boxes, road.m_boxes);
        EXPECT_EQ(RoadDataC::RC_NO_SOLUTION, road.calcChainageOffset(50.0, 3.0));
        expectNoResults(road);
    }
}

TEST_F(RoadTest, StoredPointsWithoutCoordinatesGiveTheInvalidPoint)
{
    // The start has no coordinates. Calculating with HUGE_VAL could yield infinities or NaN, but
    // the caller must get the plain invalid point.
    store({{0, ST, STRAIGHT, HUGE_VAL, HUGE_VAL}, {100, EP, 0, 100, 0}});
    RoadDataProbe road;
    expectUnset(road.pointAtChainage(50.0, 0.0, RoadDataC::PI_2));
}

// ---------------------------------------------------------------------------
// Instrument values

TEST_F(RoadTest, StationWithoutHeightGetsMinus9999WrittenBack)
{
    // Values 84, 85 and 86 are the station's east, north and height, and 88 is the instrument
    // height, as the checks below show. HUGE_VAL stands for a height that is not set.
    setSysDouble(84, 10.0);
    setSysDouble(85, 20.0);
    setSysDouble(86, HUGE_VAL);
    setSysDouble(88, 1.6);
    ASSERT_EQ(RC_OK, olmetSetSysString(912, "STN1"));
    RoadDataProbe road;
    EXPECT_TRUE(road.readStationValues());
    EXPECT_EQ(WStringC("STN1"), road.m_stationId);
    EXPECT_EQ(10.0, road.m_stationE);
    EXPECT_EQ(20.0, road.m_stationN);
    EXPECT_EQ(-9999.0, road.m_stationH);
    // The replacement is stored in the system value as well as in the object, so later readers
    // find -9999 too.
    EXPECT_EQ(-9999.0, sysDouble(86));
    EXPECT_EQ(1.6, road.m_instrHeight);

    // A height that is set is taken over as it is, and it replaces the -9999 of the read before.
    setSysDouble(86, 12.5);
    road.readStationValues();
    EXPECT_EQ(12.5, road.m_stationH);
}

TEST_F(RoadTest, TargetWithoutCoordinatesTakesTheStation)
{
    setSysDouble(84, 10.0);
    setSysDouble(85, 20.0);
    setSysDouble(86, 5.0);
    setSysDouble(87, 1.8);
    setSysDouble(81, 110.0);
    setSysDouble(82, 120.0);
    setSysDouble(83, 7.0);
    setSysDouble(21, 1.25);
    setSysDouble(22, 1.5);
    RoadDataProbe road;
    // The station is read first, because readTargetValues() falls back on the station members of
    // this object.
    road.readStationValues();
    road.readTargetValues();
    EXPECT_EQ(1.8, road.m_reflectorHeight);
    EXPECT_EQ(110.0, road.m_targetE);
    EXPECT_EQ(120.0, road.m_targetN);
    EXPECT_EQ(7.0, road.m_targetH);
    EXPECT_EQ(1.25, road.m_hz);
    EXPECT_EQ(1.5, road.m_v);

    // One missing coordinate is enough: with either east or north unset, the whole target is taken
    // from the station. That includes the height, although value 83 still holds 7.0.
    for (int unset : {81, 82}) {
        SCOPED_TRACE(unset);
        setSysDouble(81, 110.0);
        setSysDouble(82, 120.0);
        setSysDouble(static_cast<std::uint16_t>(unset), HUGE_VAL);
        road.readTargetValues();
        EXPECT_EQ(10.0, road.m_targetE);
        EXPECT_EQ(20.0, road.m_targetN);
        EXPECT_EQ(5.0, road.m_targetH);
    }
}

TEST_F(RoadTest, NewRoadDataStartsUnsetAndReadsTheHzDirection)
{
    // Set before the object is made, since the constructor reads the direction; the object is
    // const and nothing is loaded later.
    ASSERT_EQ(RC_OK, olmetSetSysShort(121, 1));
    const RoadDataProbe road;
    EXPECT_EQ(1, road.m_hzDirection);
    // With the start at HUGE_VAL and the end at 0 the range is empty: no chainage lies in it until
    // the records have been walked.
    EXPECT_EQ(HUGE_VAL, road.m_startChainage);
    EXPECT_EQ(0.0, road.m_endChainage);
    EXPECT_EQ(HUGE_VAL, road.m_chainage);
    EXPECT_EQ(20, road.m_interval);
    EXPECT_EQ(RoadDataC::PI_2, road.m_offsetAngle);
    EXPECT_EQ(1.5, road.m_reflectorHeight);
    EXPECT_TRUE(road.m_stationId.isEmpty());
    expectNoResults(road);
    EXPECT_TRUE(road.isValid());
}

} // namespace
