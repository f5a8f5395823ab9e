/*
 * Checks how splitDms and makeDms take apart and build numbers that pack a whole part and two
 * two-digit parts into decimal digits, and how four conversions use that form for degrees and for
 * feet, inches and sixteenths. The tests cover exact parts, then refused input, then conversions
 * there and back. Refusals are checked by return code and by HUGE_VAL as the unset result. Some
 * tests also read the assertion count and the debug text, which the base fixture provides.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib_mmi/unitconv.h"
#include "support/debug_fixture.h"

namespace {

using UnitConv = support::QuietTest;

// The digits after the point are read in pairs: 3.030601 gives 3, 03 and 06. The trailing 01 is
// the rounding guard and belongs to no part.
TEST_F(UnitConv, SplitReadsDigitsAndRoundsNegativesAsTheirMagnitude)
{
    struct Case {
        double packed;
        std::int16_t sign;
        std::int32_t whole;
        std::int16_t first;
        std::int16_t second;
    };
    const Case cases[] = {
        {12.3456, 1, 12, 34, 56},
        {-12.3456, -1, 12, 34, 56},
        // A negative value splits into the digits of its magnitude: a
        // floor of the signed value took these a unit too far.
        {-0.00001, 1, 0, 0, 0}, // parts all zero carry no sign
        {-0.004101, -1, 0, 0, 41},
        {-0.000201, -1, 0, 0, 2},
        {-3.030601, -1, 3, 3, 6},
        {-359.595901, -1, 359, 59, 59},
        {0.0, 1, 0, 0, 0},
        {359.5959, 1, 359, 59, 59},
        {999999999.9999, 1, 999999999, 99, 99},
    };
    for (const Case& c : cases) {
        // The parts start at -1 and the sign at 0, values no case expects, so an output that was
        // never written fails the comparison.
        std::int16_t sign = 0, first = -1, second = -1;
        std::int32_t whole = -1;
        EXPECT_EQ(splitDms(&sign, &whole, &first, &second, c.packed), RC_OK) << c.packed;
        EXPECT_EQ(sign, c.sign) << c.packed;
        EXPECT_EQ(whole, c.whole) << c.packed;
        EXPECT_EQ(first, c.first) << c.packed;
        EXPECT_EQ(second, c.second) << c.packed;
    }
}

// The whole part may have nine digits at most: 999999999.9999 splits in the test above, 1e9 is
// refused here. Infinities and NaN are refused too, and the parts are then set to 0 rather than
// left at -1.
TEST_F(UnitConv, SplitRefusesValuesThatDoNotFitThePackedForm)
{
    for (double packed : {1e9, -1e9, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        std::int16_t sign = 0, first = -1, second = -1;
        std::int32_t whole = -1;
        EXPECT_EQ(splitDms(&sign, &whole, &first, &second, packed), UNITCONV_RC_RANGE) << packed;
        EXPECT_EQ(whole, 0);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 0);
    }
    double out = 0.0;
    // The code depends on the direction: unpacking an unfit value reports UNITCONV_RC_INVALID,
    // packing one reports UNITCONV_RC_RANGE.
    EXPECT_EQ(convDmsToRad(HUGE_VAL, &out), UNITCONV_RC_INVALID);
    EXPECT_EQ(out, HUGE_VAL);
    EXPECT_EQ(convFtInToM(2e9, &out), UNITCONV_RC_INVALID);
    EXPECT_EQ(convRadToDms(HUGE_VAL, &out), UNITCONV_RC_RANGE);
    EXPECT_EQ(out, HUGE_VAL);
    EXPECT_EQ(convMToFtIn(HUGE_VAL, &out), UNITCONV_RC_RANGE);
    EXPECT_EQ(out, HUGE_VAL);
}

TEST_F(UnitConv, MakeAddsTheRoundingGuardAndRefusesBadParts)
{
    double out = 0.0;
    EXPECT_EQ(makeDms(1, 12, 34, 56, &out), RC_OK);
    // Compared exactly, so the expected value is written out as a sum instead of as 12.345601. The
    // guard is added before the sign is applied, which moves a negative value away from zero as
    // well.
    EXPECT_EQ(out, 12.0 + 34 / 100.0 + 56 / 10000.0 + 0.000001);
    EXPECT_EQ(makeDms(-1, 12, 34, 56, &out), RC_OK);
    EXPECT_EQ(out, -(12.0 + 34 / 100.0 + 56 / 10000.0 + 0.000001));
    // A negative part or a three-digit second or third part has no place in the packed form.
    // Limits such as 60 minutes are not tested here but in the conversions.
    for (auto [whole, first, second] : {std::tuple{-1, 0, 0}, {1, 100, 0}, {1, 0, 100}, {1, -1, 0}}) {
        EXPECT_EQ(makeDms(1, whole, static_cast<std::int16_t>(first), static_cast<std::int16_t>(second), &out),
                  UNITCONV_RC_INVALID);
        EXPECT_EQ(out, HUGE_VAL);
    }
}

TEST_F(UnitConv, DmsToRadiansAndBack)
{
    double rad = 0.0;
    ASSERT_EQ(convDmsToRad(90.3, &rad), RC_OK);
    // 90.3 means 90 degrees 30 minutes, so this is 90.5 degrees in radians, not 90.3.
    EXPECT_NEAR(rad, 1.57952297305487, 1e-14);
    double dms = 0.0;
    ASSERT_EQ(convRadToDms(rad, &dms), RC_OK);
    // Packing adds the guard, so the way back gives 90.300001 and not the 90.3 that went in.
    EXPECT_NEAR(dms, 90.300001, 1e-12);

    double positive = 0.0, negative = 0.0;
    ASSERT_EQ(convDmsToRad(12.3456, &positive), RC_OK);
    ASSERT_EQ(convDmsToRad(-12.3456, &negative), RC_OK);
    EXPECT_EQ(negative, -positive);
    ASSERT_EQ(convRadToDms(negative, &dms), RC_OK);
    EXPECT_NEAR(dms, -12.345601, 1e-12);
}

TEST_F(UnitConv, InvalidDmsPartsAreReportedAndGiveUnset)
{
    // One case for each limit: 360 degrees, 60 minutes (12.60) and 60 seconds (12.3060).
    for (double packed : {360.0, 12.6, 12.306}) {
        // Count and text are cleared for each value, so that the checks below see the one
        // assertion of this conversion.
        plat::resetAssertFailures();
        m_debug.clear();
        double rad = 0.0;
        EXPECT_EQ(convDmsToRad(packed, &rad), UNITCONV_RC_INVALID) << packed;
        EXPECT_EQ(rad, HUGE_VAL);
        EXPECT_EQ(plat::assertFailures(), 1);
        EXPECT_NE(m_debug.text().find("Assertion failed: b,"), std::string::npos);
    }
    // The failures were provoked on purpose, so the count is left at zero behind the test.
    plat::resetAssertFailures();
}

TEST_F(UnitConv, PackedValuesOfTheFieldsConvertBothWays)
{
    double out = 0.0;
    ASSERT_EQ(convDmsToRad(12.3456, &out), RC_OK);
    EXPECT_NEAR(out, 0.21960120499538, 1e-14);
    ASSERT_EQ(convRadToDms(1.0, &out), RC_OK);
    // 1 radian is 57.29578 degrees: 0.29578 * 60 = 17.7468 minutes, and 0.7468 * 60 = 44.8
    // seconds, which rounds to 45.
    EXPECT_NEAR(out, 57.174501, 1e-12) << "57 degrees 17 minutes 45 seconds";
    ASSERT_EQ(convMToFtIn(10.0, &out), RC_OK);
    // 10 m are 6299.2 sixteenths of an inch, rounded to 6299 = 32 * 192 + 9 * 16 + 11, with 192
    // sixteenths to the foot.
    EXPECT_NEAR(out, 32.091101, 1e-12) << "32 feet 9 inches 11 sixteenths";
    ASSERT_EQ(convFtInToM(32.091101, &out), RC_OK);
    EXPECT_NEAR(out, (32 * 192 + 9 * 16 + 11) / 192.0 * UNITCONV_FOOT, 1e-12);
}

TEST_F(UnitConv, AngleThatRoundsToAFullCircleBecomesZero)
{
    double dms = 0.0;
    // 1e-7 radians are about 0.02 seconds, so the angle rounds to 360 degrees, which convDmsToRad
    // would refuse. The result is zero plus the guard.
    ASSERT_EQ(convRadToDms(2 * UNITCONV_PI - 1e-7, &dms), RC_OK);
    EXPECT_EQ(dms, 0.000001);
}

TEST_F(UnitConv, FeetInchesToMetresAndBack)
{
    double packed = 0.0;
    ASSERT_EQ(convMToFtIn(1.0, &packed), RC_OK);
    EXPECT_NEAR(packed, 3.030601, 1e-12);
    double metres = 0.0;
    ASSERT_EQ(convFtInToM(3.030601, &metres), RC_OK);
    // 1 m rounds to 630 sixteenths, which are 3.28125 feet or 1.000125 m. The difference from 1 is
    // this rounding, not an error of the way back.
    EXPECT_NEAR(metres, 1.000125, 1e-12);
    ASSERT_EQ(convMToFtIn(-1.0, &packed), RC_OK);
    EXPECT_NEAR(packed, -3.030601, 1e-12);
    ASSERT_EQ(convFtInToM(-3.030601, &metres), RC_OK);
    EXPECT_NEAR(metres, -1.000125, 1e-12);
}

TEST_F(UnitConv, InvalidFeetInchesPartsAreReportedAndGiveUnset)
{
    // 12 inches and 16 sixteenths are each one past the largest part allowed.
    for (double packed : {3.12, 3.0016}) {
        plat::resetAssertFailures();
        double metres = 0.0;
        EXPECT_EQ(convFtInToM(packed, &metres), UNITCONV_RC_INVALID) << packed;
        EXPECT_EQ(metres, HUGE_VAL);
        EXPECT_EQ(plat::assertFailures(), 1);
    }
    plat::resetAssertFailures();
}

} // namespace
