// The nine COGO computations over the task data, each as a table of cases
// from the formulas: results, the solutions they keep or drop, the tests
// that the program's own angle digits decide, and the failures with their
// box; one case runs the box itself on the simulator's UI package.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "appl/cog/cog_calc.h"
#include "appl/cog/cog_msg.h"
#include "box_fixture.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

constexpr double U = HUGE_VAL;
constexpr double TOL = 1e-6;
constexpr double DEG = 3.14159265358979323846 / 180.0;

std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

// The task data with its failure box counted.
class ProbeTaskC : public COGOTaskDataC {
public:
    int m_boxes = 0;

protected:
    void showNoResult() override { ++m_boxes; }
};

// A coordinate as expected: a number within TOL, or unset.
::testing::AssertionResult near(double i_dExpected, double i_dActual)
{
    if (i_dExpected == U ? i_dActual == U : std::fabs(i_dExpected - i_dActual) <= TOL) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << i_dActual << " is not " << i_dExpected;
}

class COGOCalcTest : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(11, "P9"));
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        SimTest::TearDown();
    }
    // A fresh task with its two line points.
    ProbeTaskC& task(double e1, double n1, double e2, double n2)
    {
        m_task.resetTaskData();
        m_task.m_boxes = 0;
        m_task.m_dE1 = e1;
        m_task.m_dN1 = n1;
        m_task.m_dE2 = e2;
        m_task.m_dN2 = n2;
        return m_task;
    }
    // The result, and the box exactly when a box-showing computation fails.
    void expectOutcome(bool i_bExpected, bool i_bResult, bool i_bShowsBox = true)
    {
        EXPECT_EQ(i_bExpected, i_bResult);
        EXPECT_EQ(!i_bExpected && i_bShowsBox ? 1 : 0, m_task.m_boxes);
    }

    ProbeTaskC m_task;
};

TEST_F(COGOCalcTest, StartValuesNumberThePointsFromTheCurrentId)
{
    m_task.m_dOffset = 5;
    m_task.m_taskName = WStringC("T");
    m_task.resetTaskData();
    EXPECT_EQ("P9", text(m_task.m_ptId1));
    EXPECT_EQ("P10", text(m_task.m_ptId2));
    EXPECT_EQ("P11", text(m_task.m_ptId3));
    EXPECT_EQ("P12", text(m_task.m_ptId4));
    EXPECT_EQ(0.0, m_task.m_dOffset);
    EXPECT_EQ(U, m_task.m_dE5);
    EXPECT_EQ("", text(m_task.m_taskName));
}

TEST_F(COGOCalcTest, InverseGivesBearingDistancesHeightDifferenceAndGrade)
{
    struct CaseS {
        double e1, n1, h1, e2, n2, h2;
        double bearing, dist, slope, dh, grade;
        const char* gradeText;
    };
    const CaseS cases[] = {
        {100, 100, 10, 100, 110, 11, 0.0, 10, std::sqrt(101.0), 1, 10, "+10.0%"},
        {1000, 2000, 50, 1030, 2040, 47.5, 0.6435011088, 50, 50.062461, -2.5, -5, "-5.0%"},
        // 2 mm apart: no bearing and no grade.
        {0, 0, 0, 0.002, 0.002, 1, 0.0, 0.0028284271, 1.000004, 1, U, "--.-%"},
        // 3 mm: still no bearing, but a grade.
        {0, 0, 0, 0.003, 0, 0.003, 0.0, 0.003, 0.0042426407, 0.003, 100, "+100.0%"},
        {0, 0, 0, 0, 10, 30.75, 0.0, 10, std::hypot(10.0, 30.75), 30.75, 307.5, "--.-%"},
        {0, 0, 0, 0, 10, 30.7, 0.0, 10, 32.287614, 30.7, 307, "+307.0%"},
        {0, 0, 5, 10, 0, 5, 1.570796326794895, 10, 10, 0, 0, "+0.0%"},
        // Just below 0 but above -1e-9: shown as +0.0, never -0.0.
        {0, 0, 0, 0, 100, -1e-10, 0.0, 100, 100, -1e-10, -1e-10, "+0.0%"},
        {0, 0, 0, 0, 10, -0.001, 0.0, 10, 10, -0.001, -0.01, "-0.0%"},
        // A point without height: no height difference, slope distance nor grade.
        {0, 0, U, 0, 10, 5, 0.0, 10, U, U, U, "--.-%"},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(testing::Message() << c.e2 << " " << c.n2 << " " << c.h2);
        ProbeTaskC& t = task(c.e1, c.n1, c.e2, c.n2);
        t.m_dH1 = c.h1;
        t.m_dH2 = c.h2;
        expectOutcome(true, t.calcInverse());
        EXPECT_TRUE(near(c.bearing, t.m_dBearing1));
        EXPECT_TRUE(near(c.dist, t.m_dDist));
        EXPECT_TRUE(near(c.slope, t.m_dSlopeDist));
        EXPECT_TRUE(near(c.dh, t.m_dHeightDiff));
        EXPECT_TRUE(near(c.grade, t.m_dGrade));
        EXPECT_EQ(c.gradeText, text(t.m_gradeText));
        EXPECT_EQ(U, t.m_dE3) << "only its own outputs";
    }
    ProbeTaskC& t = task(0, 0, U, 10);
    expectOutcome(false, t.calcInverse());
}

TEST_F(COGOCalcTest, TraverseGoesAlongTheBearingAndOffsetsToTheRight)
{
    struct CaseS {
        double offset, e2, n2;
    };
    for (const CaseS& c : {CaseS{0, 1050, 2086.602540}, CaseS{2, 1051.732051, 2085.602540},
                           CaseS{-2, 1048.267949, 2087.602540}}) {
        SCOPED_TRACE(c.offset);
        ProbeTaskC& t = task(1000, 2000, U, U);
        t.m_dH2 = 7;
        t.m_dBearing1 = 30 * DEG;
        t.m_dDist = 100;
        t.m_dOffset = c.offset;
        expectOutcome(true, t.calcTraverse());
        EXPECT_TRUE(near(c.e2, t.m_dE2));
        EXPECT_TRUE(near(c.n2, t.m_dN2));
        EXPECT_EQ(7, t.m_dH2) << "the height stays";
    }
    ProbeTaskC& t = task(1000, 2000, U, U);
    t.m_dBearing1 = 0.5;
    expectOutcome(false, t.calcTraverse()); // no distance
    EXPECT_EQ(U, t.m_dE2);
}

TEST_F(COGOCalcTest, BearingBearingMeetsAheadOfBothPoints)
{
    struct CaseS {
        const char* name;
        double e1, n1, b1, e2, n2, b2;
        bool found;
        double e3, n3;
    };
    const CaseS cases[] = {
        {"crossing", 0, 0, 45 * DEG, 100, 0, 315 * DEG, true, 50, 50},
        {"behind point 1", 0, 0, 225 * DEG, 100, 0, 315 * DEG, false, 50, 50},
        {"north from point 1", 0, 0, 0.0, 100, 50, 270 * DEG, true, 0, 50},
        {"north from point 2", 0, 0, 90 * DEG, 30, -20, 0.0, true, 30, 0},
        {"parallel", 0, 0, 45 * DEG, 100, 0, 45 * DEG, false, U, U},
        {"both north", 0, 0, 0.0, 100, 0, 0.0, false, U, U},
        {"opposite", 0, 0, 0.0, 100, 0, COGOTaskDataC::PI, false, U, U},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTaskC& t = task(c.e1, c.n1, c.e2, c.n2);
        t.m_dBearing1 = c.b1;
        t.m_dBearing2 = c.b2;
        expectOutcome(c.found, t.calcBearingBearing());
        EXPECT_TRUE(near(c.e3, t.m_dE3));
        EXPECT_TRUE(near(c.n3, t.m_dN3));
    }
    // A line due north keeps its easting exactly.
    ProbeTaskC& t = task(0, 0, 100, 50);
    t.m_dBearing1 = 0.0;
    t.m_dBearing2 = 270 * DEG;
    ASSERT_TRUE(t.calcBearingBearing());
    EXPECT_EQ(0.0, t.m_dE3);
}

TEST_F(COGOCalcTest, BearingDistanceKeepsTheSolutionsAheadOfPoint1)
{
    struct CaseS {
        const char* name;
        double e2, n2, b1, d2;
        bool found;
        double e3, n3, e4, n4;
    };
    const CaseS cases[] = {
        {"two", 10, 50, 0.0, 20, true, 0, 32.679492, 0, 67.320508},
        {"near the tangent, 0.13 m apart", 19.9999, 50, 0.0, 20, true, 0, 49.936754, 0, 50.063246},
        {"tangent", 20, 50, 0.0, 20, true, 0, 50, U, U},
        {"only the second ahead", 0, 10, 0.0, 20, true, 0, 30, U, U},
        {"both behind", 0, -50, 0.0, 20, false, U, U, U, U},
        {"missed", 30, 50, 0.0, 20, false, U, U, U, U},
        {"no radius", 0, 50, 0.0, 0, false, U, U, U, U},
        {"no distance", 0, 50, 0.0, U, false, U, U, U, U},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTaskC& t = task(0, 0, c.e2, c.n2);
        t.m_dBearing1 = c.b1;
        t.m_dDist2 = c.d2;
        expectOutcome(c.found, t.calcBearingDistance());
        EXPECT_TRUE(near(c.e3, t.m_dE3));
        EXPECT_TRUE(near(c.n3, t.m_dN3));
        EXPECT_TRUE(near(c.e4, t.m_dE4));
        EXPECT_TRUE(near(c.n4, t.m_dN4));
    }
}

TEST_F(COGOCalcTest, DistanceDistanceGivesTheLeftAndRightSolutions)
{
    struct CaseS {
        const char* name;
        double n2, d1, d2;
        bool found;
        double e3, n3, e4, n4;
    };
    const CaseS cases[] = {
        {"two", 60, 50, 40, true, -33.071891, 37.5, 33.071891, 37.5},
        {"touching", 10, 4, 6, true, 0, 4, U, U},
        {"too far apart", 11, 4, 6, false, U, U, U, U},
        {"one inside the other", 1, 10, 2, false, U, U, U, U},
        {"one centre", 0, 4, 6, false, U, U, U, U},
        {"no radius", 10, 0, 10, false, U, U, U, U},
        {"no distance", 10, U, 6, false, U, U, U, U},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTaskC& t = task(0, 0, 0, c.n2);
        t.m_dDist1 = c.d1;
        t.m_dDist2 = c.d2;
        expectOutcome(c.found, t.calcDistanceDistance());
        EXPECT_TRUE(near(c.e3, t.m_dE3));
        EXPECT_TRUE(near(c.n3, t.m_dN3));
        EXPECT_TRUE(near(c.e4, t.m_dE4));
        EXPECT_TRUE(near(c.n4, t.m_dN4));
    }
}

// Near-tangent and touching cases checked against the geometry itself:
// every solution lies on the line (or first circle) and on the circle, two
// solutions are more than a tenth of a millimetre apart, one solution is
// where line and circle come closest, and a miss by more is refused.
struct IntersectionCaseS {
    const char* name;
    double gap; // of the second circle's edge from the line or first circle
    int solutions;
};

// Gaps: negative cuts into the circle (overlap), positive misses it.
constexpr IntersectionCaseS TOUCHING_CASES[] = {
    {"cut 10 mm deep", -1e-2, 2},
    {"cut 0.05 mm deep", -5e-5, 2},
    {"cut 0.5e-12 m deep", -5e-13, 1}, // a chord of less than 0.1 mm
    {"exactly touching", 0.0, 1},
    {"missed by 0.05 mm", 5e-5, 1},
    {"missed by 0.2 mm", 2e-4, 0},
};

double distance(double e1, double n1, double e2, double n2)
{
    return std::hypot(e2 - e1, n2 - n1);
}

// Points 3 and 4: the first i_nSolutions set and each checked by i_check,
// the others unset.
template <class CheckT>
void expectSolutions(const COGOTaskDataC& i_task, int i_nSolutions, CheckT i_check)
{
    const double solutions[2][2] = {{i_task.m_dE3, i_task.m_dN3}, {i_task.m_dE4, i_task.m_dN4}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "point 3" : "point 4");
        if (i < i_nSolutions) {
            i_check(solutions[i][0], solutions[i][1]);
        } else {
            EXPECT_EQ(U, solutions[i][0]);
            EXPECT_EQ(U, solutions[i][1]);
        }
    }
}

TEST_F(COGOCalcTest, BearingDistanceTellsTangentFromTwoPointsByATenthOfAMillimetre)
{
    // A line from (100, 200) on bearing 30 deg and a circle of 1 km whose
    // edge passes the line at the gap, 700 m along it, to the right.
    const double b = 30 * DEG;
    const double r = 1000.0;
    for (const IntersectionCaseS& c : TOUCHING_CASES) {
        SCOPED_TRACE(c.name);
        const double across = r + c.gap;
        ProbeTaskC& t = task(100, 200, 100 + 700 * std::sin(b) + across * std::cos(b),
                             200 + 700 * std::cos(b) - across * std::sin(b));
        t.m_dBearing1 = b;
        t.m_dDist2 = r;
        expectOutcome(c.solutions > 0, t.calcBearingDistance());
        expectSolutions(t, c.solutions, [&](double e, double n) {
            // On the line, ahead of point 1, and on the circle within the
            // tolerance.
            EXPECT_NEAR(0.0, (e - 100) * std::cos(b) - (n - 200) * std::sin(b), 1e-9);
            EXPECT_GT((e - 100) * std::sin(b) + (n - 200) * std::cos(b), 0.0);
            EXPECT_NEAR(r, distance(e, n, t.m_dE2, t.m_dN2), 1e-4);
        });
        if (c.solutions == 2) {
            EXPECT_GT(distance(t.m_dE3, t.m_dN3, t.m_dE4, t.m_dN4), 1e-4);
            EXPECT_LT(distance(100, 200, t.m_dE3, t.m_dN3), distance(100, 200, t.m_dE4, t.m_dN4))
                << "point 3 comes first along the bearing";
        }
        if (c.solutions == 1) {
            EXPECT_NEAR(700.0, distance(100, 200, t.m_dE3, t.m_dN3), 1e-6) << "where line and circle touch";
        }
    }
    // Two intersections 8.9 m apart at 1 km stay two: (0, 500 -+ 4.4721)
    // for a circle around (999.99, 500).
    ProbeTaskC& t = task(0, 0, 999.99, 500);
    t.m_dBearing1 = 0.0;
    t.m_dDist2 = 1000.0;
    ASSERT_TRUE(t.calcBearingDistance());
    EXPECT_NEAR(500 - std::sqrt(19.9999), t.m_dN3, 1e-6);
    EXPECT_NEAR(500 + std::sqrt(19.9999), t.m_dN4, 1e-6);
    EXPECT_NEAR(0.0, t.m_dE3, 1e-9);
}

TEST_F(COGOCalcTest, DistanceDistanceTellsTouchingFromTwoPointsByATenthOfAMillimetre)
{
    // Circles of 600 m around (50, 70) and of 400 m plus the gap's
    // complement around a point on bearing 40 deg: outside touching at a
    // base of 1000 m plus the gap, inside touching at 200 m minus it.
    const double b = 40 * DEG;
    for (const bool bInside : {false, true}) {
        for (const IntersectionCaseS& c : TOUCHING_CASES) {
            SCOPED_TRACE(std::string(c.name) + (bInside ? ", inside" : ", outside"));
            const double base = bInside ? 200.0 - c.gap : 1000.0 + c.gap;
            ProbeTaskC& t = task(50, 70, 50 + base * std::sin(b), 70 + base * std::cos(b));
            t.m_dDist1 = 600.0;
            t.m_dDist2 = 400.0;
            expectOutcome(c.solutions > 0, t.calcDistanceDistance());
            expectSolutions(t, c.solutions, [&](double e, double n) {
                EXPECT_NEAR(600.0, distance(50, 70, e, n), 1e-4);
                EXPECT_NEAR(400.0, distance(t.m_dE2, t.m_dN2, e, n), 1e-4);
            });
            if (c.solutions == 2) {
                EXPECT_GT(distance(t.m_dE3, t.m_dN3, t.m_dE4, t.m_dN4), 1e-4);
                // Left of the base, then right of it.
                const double side3 = (t.m_dE3 - 50) * std::cos(b) - (t.m_dN3 - 70) * std::sin(b);
                EXPECT_LT(side3, 0.0);
            }
        }
    }
    // Radii that add up to the base in decimal but not in binary touch.
    ProbeTaskC& t = task(0, 0, 0, 0.5);
    t.m_dDist1 = 0.2;
    t.m_dDist2 = 0.3;
    ASSERT_TRUE(t.calcDistanceDistance());
    EXPECT_NEAR(0.0, t.m_dE3, 1e-12);
    EXPECT_NEAR(0.2, t.m_dN3, 1e-12);
    EXPECT_EQ(U, t.m_dE4);
}

TEST_F(COGOCalcTest, BearingBearingLeavesNoFarAwayPointForNearlyParallelLines)
{
    // Opposite bearings, and equal ones but for rounding, meet in doubles
    // some 1e14 to 1e16 m away: refused, and point 3 holds no such point.
    const std::pair<double, double> cases[] = {
        {1 * DEG, 181 * DEG}, {30 * DEG, 210 * DEG}, {200 * DEG, 20 * DEG}, {45 * DEG, 45 * DEG + 1e-13}};
    for (const auto& [b1, b2] : cases) {
        SCOPED_TRACE(b1 / DEG);
        ProbeTaskC& t = task(0, 0, 100, 0);
        t.m_dBearing1 = b1;
        t.m_dBearing2 = b2;
        expectOutcome(false, t.calcBearingBearing());
        EXPECT_EQ(U, t.m_dE3);
        EXPECT_EQ(U, t.m_dN3);
    }
}

TEST_F(COGOCalcTest, FourPointIntersectionFailsWithoutABox)
{
    struct CaseS {
        const char* name;
        double e1, n1, e2, n2, e3, n3, e4, n4;
        bool found;
        double e5, n5;
    };
    const CaseS cases[] = {
        {"crossing", 0, 0, 100, 100, 0, 100, 100, 0, true, 50, 50},
        {"far from the origin", 500000, 5000000, 500100, 5000100, 500000, 5000100, 500100, 5000000, true, 500050,
         5000050},
        {"beyond the segments", 0, 0, 1, 1, 10, 0, 9, 1, true, 5, 5},
        {"parallel", 0, 0, 100, 100, 0, 10, 100, 110, false, U, U},
        {"unset coordinate", 0, 0, 100, 100, 0, 100, U, 0, false, U, U},
        {"point 1 on point 2", 5, 5, 5, 5, 0, 100, 100, 0, false, U, U},
        {"point 3 on point 4", 0, 0, 100, 100, 7, 7, 7, 7, false, U, U},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTaskC& t = task(c.e1, c.n1, c.e2, c.n2);
        t.m_dE3 = c.e3;
        t.m_dN3 = c.n3;
        t.m_dE4 = c.e4;
        t.m_dN4 = c.n4;
        t.m_dE5 = 1;
        t.m_dN5 = 1;
        expectOutcome(c.found, t.calcFourPoint(), false);
        EXPECT_TRUE(near(c.e5, t.m_dE5));
        EXPECT_TRUE(near(c.n5, t.m_dN5));
    }
}

TEST_F(COGOCalcTest, DistanceOffsetGivesTheFootPointWithSignedValues)
{
    struct CaseS {
        const char* name;
        double e2, n2, e3, n3;
        bool found;
        double e4, n4, dist, offset;
    };
    const CaseS cases[] = {
        {"left of a line due north", 0, 100, -3, 40, true, 0, 40, 40, -3},
        {"behind and right", 0, 100, 2, -5, true, 0, -5, -5, 2},
        {"right of a line due east", 100, 0, 30, -4, true, 30, 0, 30, 4},
        {"left of a slanted line", 100, 100, 0, 100, true, 50, 50, 70.710678, -70.710678},
        {"due south", 0, -100, 3, -20, true, 0, -20, 20, -3},
        {"on the line", 100, 100, 20, 20, true, 20, 20, 28.284271, 0},
        {"no line", 0, 0, 3, 4, false, U, 4, 4, 3},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTaskC& t = task(0, 0, c.e2, c.n2);
        t.m_dE3 = c.e3;
        t.m_dN3 = c.n3;
        expectOutcome(c.found, t.calcDistanceOffset());
        EXPECT_TRUE(near(c.e4, t.m_dE4));
        EXPECT_TRUE(near(c.n4, t.m_dN4));
        EXPECT_TRUE(near(c.dist, t.m_dDist));
        EXPECT_TRUE(near(c.offset, t.m_dOffset));
    }
}

TEST_F(COGOCalcTest, PointFromDistanceOffsetIsTheInverseOfTheFootPoint)
{
    struct CaseS {
        const char* name;
        double e2, n2, dist, offset;
        bool found;
        double e3, n3;
    };
    const CaseS cases[] = {
        {"behind and right", 0, 100, -10, 3, true, 3, -10},
        {"ahead and left", 0, 100, 40, -3, true, -3, 40},
        {"slanted", 100, 100, 70.7106781187, -70.7106781187, true, 0, 100},
        {"no line", 0, 0, 10, 3, false, 3, 10},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTaskC& t = task(0, 0, c.e2, c.n2);
        t.m_dDist = c.dist;
        t.m_dOffset = c.offset;
        expectOutcome(c.found, t.calcPointFromDistanceOffset());
        EXPECT_TRUE(near(c.e3, t.m_dE3));
        EXPECT_TRUE(near(c.n3, t.m_dN3));
    }
}

TEST_F(COGOCalcTest, ExtensionRunsFromTheNamedLinePointOnly)
{
    struct CaseS {
        const char* name;
        const char* startId;
        double e2, dist;
        bool found;
        double e3, n3;
    };
    const CaseS cases[] = {
        {"from point 2", "P10", 0, 10, true, 0, 110},
        {"from point 1", "P9", 0, 10, true, 0, 10},
        {"backward from point 1", "P9", 0, -10, true, 0, -10},
        // Point 3 keeps what it had.
        {"from neither", "", 0, 10, false, 77, 88},
        {"from another id", "P11", 0, 10, false, 77, 88},
        {"point 2 without position", "P9", U, 10, false, 77, 88},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTaskC& t = task(0, 0, c.e2, 100);
        t.m_dE3 = 77;
        t.m_dN3 = 88;
        t.m_extenPtId = WStringC(c.startId);
        t.m_dDist = c.dist;
        expectOutcome(c.found, t.calcExtension());
        EXPECT_TRUE(near(c.e3, t.m_dE3));
        EXPECT_TRUE(near(c.n3, t.m_dN3));
    }
}

class COGOBoxTest : public boxtest::BoxesTest {};

TEST_F(COGOBoxTest, FailedComputationWaitsForItsBox)
{
    show([](CommandC*&) {
        COGOTaskDataC task;
        task.m_dE1 = 0;
        task.m_dN1 = 0;
        task.m_dE2 = 0;
        task.m_dN2 = 10;
        task.m_dDist1 = 4;
        task.m_dDist2 = 5;
        return task.calcDistanceDistance() ? 1 : 0;
    });
    ASSERT_EQ(CogMsg11096C::DIALOG_ID, shownId()) << "shown from the package";
    advance(10000);
    EXPECT_EQ(CogMsg11096C::DIALOG_ID, shownId()) << "until answered";
    press(OS_KEY_F1);
    EXPECT_EQ(0, boxtest::s_result);
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
