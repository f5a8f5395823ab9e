// The stepping of the arc stake-out: whole steps, the rest and its three
// distributions, next and previous, and the steps that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "appl/rli/rli_arcstep.h"
#include "appl/rli/rli_data.h"

namespace {

using namespace rlistep;

constexpr double PI = 3.14159265358979;
constexpr double FULL_CIRCLE = 6.28318530717958;

StepS arcOf(MethodE i_method, double i_dRadius, double i_dArc)
{
    StepS step;
    step.m_method = i_method;
    step.m_dRadius = i_dRadius;
    step.m_dArc = i_dArc;
    return step;
}

// The points from the first by next until the end.
std::vector<double> series(StepS& io_step, DistributionE i_distribution)
{
    std::vector<double> points{firstPoint(io_step, i_distribution)};
    while (points.size() < 20 && points.back() < io_step.m_dEnd) {
        points.push_back(nextPoint(io_step, i_distribution, points.back()));
    }
    return points;
}

void expectSeries(const std::vector<double>& i_expected, const std::vector<double>& i_got)
{
    ASSERT_EQ(i_expected.size(), i_got.size());
    for (std::size_t i = 0; i < i_expected.size(); ++i) {
        EXPECT_NEAR(i_expected[i], i_got[i], 1e-6) << "point " << i;
    }
}

struct SeriesCaseS {
    const char* m_pcName;
    MethodE m_method;
    double m_dRadius;
    double m_dArc;
    double m_dStep;
    DistributionE m_distribution;
    std::vector<double> m_points;
};

// The worked series: full circle of R 10 by arc length 20, the quarter
// circle of R 20 by chord 10 and by angle 0.5, in each distribution.
TEST(RliArcStepTest, SeriesEndExactlyOnTheEndOfTheArc)
{
    const double dEnd10 = 62.831853;
    const double dEnd20 = 31.415927;
    const SeriesCaseS cases[] = {
        {"arc, rest last", BY_ARC_LENGTH, 10.0, FULL_CIRCLE, 20.0, REST_LAST, {20, 40, 60, dEnd10}},
        {"arc, rest first", BY_ARC_LENGTH, 10.0, FULL_CIRCLE, 20.0, REST_FIRST, {22.831853, 42.831853, dEnd10}},
        {"arc, rest spread", BY_ARC_LENGTH, 10.0, FULL_CIRCLE, 20.0, REST_SPREAD, {20.943951, 41.887902, dEnd10}},
        {"arc, a rest of one step", BY_ARC_LENGTH, 10.0, FULL_CIRCLE, 20.944, REST_LAST, {20.944, 41.888, dEnd10}},
        {"chord, rest last", BY_CHORD, 20.0, PI / 2, 10.0, REST_LAST, {10.107210, 20.214420, 30.321631, dEnd20}},
        {"chord, rest first", BY_CHORD, 20.0, PI / 2, 10.0, REST_FIRST, {11.201506, 21.308716, dEnd20}},
        {"chord, rest spread", BY_CHORD, 20.0, PI / 2, 10.0, REST_SPREAD, {10.471976, 20.943951, dEnd20}},
        {"angle, rest last", BY_ANGLE, 20.0, PI / 2, 0.5, REST_LAST, {10, 20, 30, dEnd20}},
    };
    for (const SeriesCaseS& c : cases) {
        SCOPED_TRACE(c.m_pcName);
        StepS step = arcOf(c.m_method, c.m_dRadius, c.m_dArc);
        ASSERT_TRUE(takeStep(step, c.m_dStep));
        expectSeries(c.m_points, series(step, c.m_distribution));
        EXPECT_EQ(step.m_dEnd, nextPoint(step, c.m_distribution, step.m_dEnd)) << "the end stays";
    }
}

// Previous from the end goes to the last regular point, then back step by
// step, and stays at the first point of the distribution.
TEST(RliArcStepTest, PreviousStopsAtTheFirstPoint)
{
    struct CaseS {
        const char* m_pcName;
        MethodE m_method;
        double m_dRadius;
        double m_dArc;
        double m_dStep;
        DistributionE m_distribution;
        std::vector<double> m_back;
    };
    const CaseS cases[] = {
        {"arc, rest last", BY_ARC_LENGTH, 10.0, FULL_CIRCLE, 20.0, REST_LAST, {60, 40, 20, 20}},
        {"chord, rest first", BY_CHORD, 20.0, PI / 2, 10.0, REST_FIRST, {21.308716, 11.201506, 11.201506}},
        {"arc, rest spread", BY_ARC_LENGTH, 10.0, FULL_CIRCLE, 20.0, REST_SPREAD, {41.887902, 20.943951, 20.943951}},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_pcName);
        StepS step = arcOf(c.m_method, c.m_dRadius, c.m_dArc);
        ASSERT_TRUE(takeStep(step, c.m_dStep));
        series(step, c.m_distribution); // to the end, which notes the last point
        std::vector<double> back;
        double dChainage = step.m_dEnd;
        for (std::size_t i = 0; i < c.m_back.size(); ++i) {
            dChainage = previousPoint(step, c.m_distribution, dChainage);
            back.push_back(dChainage);
        }
        expectSeries(c.m_back, back);
    }
}

// A step that defines no point of the arc is refused and leaves the
// stepping as it was: no angle for a chord beyond the diameter, a step of
// 0, an arc length beyond the arc. A chord of the diameter is a half turn.
TEST(RliArcStepTest, StepsThatDefineNoPointAreRefused)
{
    struct CaseS {
        const char* m_pcName;
        MethodE m_method;
        double m_dStep;
        bool m_bAccepted;
    };
    const CaseS cases[] = {
        {"chord beyond the diameter", BY_CHORD, 20.001, false},
        {"chord of the diameter", BY_CHORD, 20.0, true},
        {"arc length 0", BY_ARC_LENGTH, 0.0, false},
        {"chord 0", BY_CHORD, 0.0, false},
        {"angle 0", BY_ANGLE, 0.0, false},
        {"arc length beyond the arc", BY_ARC_LENGTH, 62.84, false},
        {"arc length of the whole arc", BY_ARC_LENGTH, 62.8318, true},
        {"negative angle", BY_ANGLE, -0.5, false},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_pcName);
        StepS step = arcOf(c.m_method, 10.0, FULL_CIRCLE);
        ASSERT_TRUE(takeStep(step, c.m_method == BY_ANGLE ? 1.0 : 5.0));
        const StepS before = step;
        EXPECT_EQ(c.m_bAccepted, takeStep(step, c.m_dStep));
        if (!c.m_bAccepted) {
            EXPECT_EQ(before.m_nSteps, step.m_nSteps) << "the whole steps stay";
            EXPECT_EQ(before.m_dRest, step.m_dRest);
            EXPECT_EQ(before.m_dIncrement, step.m_dIncrement);
        }
        EXPECT_NEAR(62.831853, step.m_dEnd, 1e-6);
    }
    StepS half = arcOf(BY_CHORD, 10.0, FULL_CIRCLE);
    ASSERT_TRUE(takeStep(half, 20.0));
    EXPECT_NEAR(PI, half.m_dStepAngle, 1e-9);
}

// The list walks the distributions in a ring: left 1 -> 2 -> 3 -> 1, right
// the other way.
TEST(RliArcStepTest, DistributionsFormARing)
{
    EXPECT_EQ(REST_FIRST, leftOf(REST_LAST));
    EXPECT_EQ(REST_SPREAD, leftOf(REST_FIRST));
    EXPECT_EQ(REST_LAST, leftOf(REST_SPREAD));
    for (const DistributionE d : {REST_LAST, REST_FIRST, REST_SPREAD}) {
        EXPECT_EQ(d, rightOf(leftOf(d)));
    }
}

// The arc of a centre and a start point is the full circle; with an end
// point it runs clockwise from the start to the end.
TEST(RliArcStepTest, ArcAngleOfTheDefinition)
{
    RLiPointC centre;
    RLiPointC north;
    RLiPointC east;
    for (RLiPointC* pPoint : {&centre, &north, &east}) {
        pPoint->setEast(0.0);
        pPoint->setNorth(0.0);
    }
    north.setNorth(20.0);
    east.setEast(20.0);
    struct CaseS {
        int m_nMode;
        double m_dArc;
    };
    for (const CaseS& c : {CaseS{RLiDataC::ARC_DEF_CENTRE_START, FULL_CIRCLE},
                           CaseS{RLiDataC::ARC_DEF_CENTRE_RADIUS, FULL_CIRCLE},
                           CaseS{RLiDataC::ARC_DEF_CENTRE_START_END, PI / 2},
                           CaseS{RLiDataC::ARC_DEF_START_END_RADIUS, PI / 2}}) {
        EXPECT_NEAR(c.m_dArc, arcAngle(c.m_nMode, centre, north, east), 1e-12) << c.m_nMode;
    }
    // From east back to north: three quarters clockwise.
    EXPECT_NEAR(3 * PI / 2, arcAngle(RLiDataC::ARC_DEF_CENTRE_START_END, centre, east, north), 1e-12);
}

} // namespace
