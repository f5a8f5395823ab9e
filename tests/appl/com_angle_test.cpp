// A direction brought into the circle.
#include <gtest/gtest.h>

#include "appl/com/com_angle.h"

namespace {

TEST(ReduceToCircle, EveryDirectionLandsInZeroToAFullCircle)
{
    struct CaseS {
        double m_angle;
        double m_expected;
    };
    // -10 gon is 390 gon; a direction a hair under a full circle either way
    // stays that hair off zero, one that rounds onto the full circle is 0.
    const CaseS cases[] = {
        {-10.0 * PI / 200.0, 390.0 * PI / 200.0},
        {0.0, 0.0},
        {-0.0, 0.0},
        {HALF_PI, HALF_PI},
        {TWO_PI, 0.0},
        {-TWO_PI, 0.0},
        {TWO_PI - 1e-12, TWO_PI - 1e-12},
        {-1e-12, TWO_PI - 1e-12},
        {-1e-17, 0.0},
        {-TWO_PI + 1e-12, 1e-12},
        {THREE_PI, PI},
    };
    for (const CaseS& c : cases) {
        const double reduced = reduceToCircle(c.m_angle);
        EXPECT_NEAR(reduced, c.m_expected, 1e-13) << c.m_angle;
        EXPECT_GE(reduced, 0.0) << c.m_angle;
        EXPECT_LT(reduced, TWO_PI) << c.m_angle;
    }
}

} // namespace
