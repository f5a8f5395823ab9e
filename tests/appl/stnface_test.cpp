// Two-face means, face deviations and the bearing function.
#include <gtest/gtest.h>

#include <cmath>

#include "appl/stnset/stnface.h"

namespace {

// Checks the functions that combine readings of the two telescope faces, and the bearing computed
// from coordinate differences. A face two direction is half a circle away from face one, and a
// face two vertical angle is the full circle minus the face one value. NONE stands for a missing
// reading: with one face the result comes from that face alone, with none it stays NONE. The
// functions take addresses, so small wrappers let the cases pass plain numbers.
constexpr double PI = 3.14159265358979;
constexpr double TWO_PI = 6.28318530717958;
constexpr double NONE = HUGE_VAL;

// With i_reduced set, a lone face two reading is taken as already turned to face one and is
// returned unchanged.
double hzMean(double i_face1, double i_face2, std::uint8_t i_reduced = 0)
{
    return meanFaceHz(&i_face1, &i_face2, &i_reduced);
}

double vMean(double i_face1, double i_face2, std::uint8_t i_reduced = 0)
{
    return meanFaceV(&i_face1, &i_face2, &i_reduced);
}

TEST(FaceMeans, HorizontalDirectionIsTheFaceOneValue)
{
    struct Case {
        double face1, face2, mean;
    };
    // In the fifth case face two turned by half a circle is PI - 0.0002, and its mean with PI +
    // 0.0001 is PI - 0.00005. In the first wrap case a plain average of 0.0001 and the turned
    // value just below 2pi would point south instead of north.
    const Case cases[] = {
        {0.1, PI + 0.1, 0.1},
        {3.5, 3.5 - PI, 3.5},
        {3.1, 3.1 + PI, 3.1},
        // Readings on either side of north, or of south, average across the
        // wrap and not to the opposite direction.
        {0.0001, PI - 0.0001, 0.0},
        {PI + 0.0001, TWO_PI - 0.0002, PI - 0.00005},
        {TWO_PI - 0.0001, PI + 0.0003, 0.0001},
        {0.2, PI + 0.2004, 0.2002},
    };
    for (const Case& c : cases) {
        // A mean expected at 0 may come out just below 2pi through rounding, so it is folded to a
        // small negative number before the comparison.
        double mean = hzMean(c.face1, c.face2);
        // 0 and 2pi are the same direction.
        if (c.mean == 0.0 && mean > PI) {
            mean -= TWO_PI;
        }
        EXPECT_NEAR(mean, c.mean, 1e-9) << c.face1 << " / " << c.face2;
        EXPECT_GE(hzMean(c.face1, c.face2), 0.0);
        EXPECT_LT(hzMean(c.face1, c.face2), TWO_PI);
    }
}

TEST(FaceMeans, SingleFaceAndNoFace)
{
    EXPECT_DOUBLE_EQ(hzMean(1.2, NONE), 1.2);
    // 3.3 + PI exceeds the circle, so the expected direction is about 0.1584.
    EXPECT_DOUBLE_EQ(hzMean(NONE, 3.3), std::fmod(3.3 + PI, TWO_PI));
    EXPECT_DOUBLE_EQ(hzMean(NONE, 3.3, 1), 3.3);
    EXPECT_EQ(hzMean(NONE, NONE), NONE);

    EXPECT_NEAR(vMean(1.5, TWO_PI - 1.5), 1.5, 1e-12);
    EXPECT_NEAR(vMean(1.5, TWO_PI - 1.5004), 1.5002, 1e-12);
    EXPECT_DOUBLE_EQ(vMean(1.4, NONE), 1.4);
    EXPECT_DOUBLE_EQ(vMean(NONE, 4.8), TWO_PI - 4.8);
    EXPECT_DOUBLE_EQ(vMean(NONE, 4.8, 1), 4.8);
    EXPECT_EQ(vMean(NONE, NONE), NONE);

    const double a = 100.0, b = 100.004;
    EXPECT_DOUBLE_EQ(meanOfFaces(&a, &b), 100.002);
    EXPECT_DOUBLE_EQ(meanOfFaces(&a, &NONE), 100.0);
    EXPECT_DOUBLE_EQ(meanOfFaces(&NONE, &b), 100.004);
    EXPECT_EQ(meanOfFaces(&NONE, &NONE), NONE);
}

TEST(FaceDeviations, HorizontalDeviationIsTheDistanceFromHalfACircle)
{
    struct Case {
        double face1, face2, deviation;
    };
    // The deviation has no sign: face two 0.0003 too large or too small gives 0.0003 in both
    // cases.
    const Case cases[] = {
        {0.1, PI + 0.1, 0.0},
        {0.1, PI + 0.1003, 0.0003},
        {0.1, PI + 0.0997, 0.0003},
        {3.5, 3.5 - PI - 0.0003, 0.0003},
        {3.5, 3.5 - PI + 0.0003, 0.0003},
        {0.0001, PI - 0.0001, 0.0002},
    };
    for (const Case& c : cases) {
        const double deviation = faceDeviationHz(&c.face1, &c.face2);
        EXPECT_NEAR(deviation, c.deviation, 1e-9) << c.face1 << " / " << c.face2;
    }
}

TEST(FaceDeviations, ZeroWithOneFaceAndUnsetWithNone)
{
    const double one = 1.0, two = 5.2;
    using Deviation = double (*)(const double*, const double*);
    // The three functions share one signature, so a single loop can check their common handling of
    // missing readings.
    for (Deviation f : {Deviation(faceDeviationHz), Deviation(faceDeviationV), Deviation(faceDeviation)}) {
        EXPECT_EQ(f(&one, &NONE), 0.0);
        EXPECT_EQ(f(&NONE, &two), 0.0);
        EXPECT_EQ(f(&NONE, &NONE), NONE);
    }
    const double v1 = 1.5, v2 = TWO_PI - 1.5003;
    // The two vertical angles add up to 0.0003 less than the full circle, and the result is
    // positive.
    EXPECT_NEAR(faceDeviationV(&v1, &v2), 0.0003, 1e-12);
    const double d1 = 100.0, d2 = 100.004;
    // Unlike the two angle deviations this one keeps its sign: face one minus face two.
    EXPECT_NEAR(faceDeviation(&d1, &d2), -0.004, 1e-12);
}

TEST(Bearing, ClockwiseFromNorth)
{
    struct Case {
        double x, y, bearing;
    };
    // The first value counts to the east and the second to the north. Each quadrant and half axis
    // is covered, and the pair 0, 0 has a fixed answer as well.
    const Case cases[] = {
        {1, -1, 3 * PI / 4}, {-1, -1, 5 * PI / 4}, {-1, 1, 7 * PI / 4}, {1, 1, PI / 4},
        {1, 0, PI / 2},      {-1, 0, 3 * PI / 2},  {0, 0, 3 * PI / 2},  {0, 2, 0.0},
        {0, -2, PI},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(bearingOf(&c.x, &c.y), c.bearing, 1e-12) << c.x << ", " << c.y;
    }
    const double one = 1.0;
    EXPECT_EQ(bearingOf(&NONE, &one), NONE);
    EXPECT_EQ(bearingOf(&one, &NONE), NONE);
}

} // namespace
