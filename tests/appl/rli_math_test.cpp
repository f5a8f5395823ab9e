// The reference-line and arc geometry: the line and its stake-out against
// the formulas, the turn and distance still to go, the arc, and unset
// values in every place where a measured or job point may lack one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "appl/com/rli_math.h"
#include "appl/stnset/stnadj.h"
#include "lib_mmi/olmetiwrp.h"
#include "sim_fixture.h"

namespace {

using simtest::isUnset;

// The digits cut off lie far below the tolerances used here, so expected values built from PI,
// such as 10 * PI, stay comparable.
constexpr double PI = 3.14159265358979;
// Expected values are written with six decimals, so their own rounding of up to 5e-7 still fits
// inside this tolerance.
constexpr double TOL = 1e-6;
// Marks an unset value in inputs and expectations alike. The tests compare against it with ==,
// which works for HUGE_VAL but would not work for NaN.
constexpr double U = HUGE_VAL;

// Leaving out the height gives a point with a position but an unset height, which several tests
// rely on.
RLiPointC point(double i_dEast, double i_dNorth, double i_dHeight = U)
{
    RLiPointC p;
    p.setEast(i_dEast);
    p.setNorth(i_dNorth);
    p.setHeight(i_dHeight);
    return p;
}

// Exactly HUGE_VAL: the fields show only that as unset.
::testing::AssertionResult isHugeVal(double i_dValue)
{
    // An exact comparison rejects NaN, which equals nothing, and minus infinity, the two values
    // that careless sums over HUGE_VAL produce.
    if (i_dValue == HUGE_VAL) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << i_dValue << " is not HUGE_VAL";
}

// The RLi_ functions are free functions that pass values to each other through stored state: a
// definition or setter writes it, a calc function reads and updates it, a getter returns it. A
// test therefore depends on its order of calls, and the fixture has to bring that state to a known
// start.
class RLiMathTest : public simtest::SimTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the RLi_ state and the face settings are then put to their
        // start values, so nothing set by an earlier test in the same process leaks in.
        SimTest::SetUp();
        RLi_setHeightMode(RLI_HEIGHT_P1);
        RLi_resetLineOffsets();
        RLi_resetHeightDiff();
        RLi_resetStakePosition();
        RLi_resetStakeHeight();
        setFaces(0, 0);
    }
    void TearDown() override
    {
        // Checked before the base class tears down, while the count and the debug text that
        // explains it still belong to this test.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        SimTest::TearDown();
    }

    // Returns void because the ASSERT macros need that. A failed ASSERT leaves just this helper,
    // and the calling test runs on. The first value is the face Hz was set on, the second the face
    // of the measurement; equal values mean no half turn between them.
    static void setFaces(std::int16_t i_sHzFace, std::int16_t i_sMeasFace)
    {
        ASSERT_EQ(RC_OK, olmetSetSysShort(121, i_sHzFace));
        ASSERT_EQ(RC_OK, olmetSetSysShort(122, i_sMeasFace));
    }

    // The azimuth station -> stake target: the turn from Hz 0 on the face
    // Hz was set on, for targets east of the station.
    static double targetAzimuth()
    {
        double dHz = 0.0;
        double dDist = 0.0;
        // With a current Hz of 0 the turn to go equals the azimuth itself. The distance is passed
        // as not valid and its result is dropped, since the direction does not depend on it.
        RLi_calcStakeDiffs(&dHz, &dDist, 0.0, 0.0, false);
        return dHz;
    }

    // The line of the general cases: slanted, rotated, shifted, raised.
    RLiPointC m_p1 = point(1000, 2000, 50);
    // The steps of 30 east and 40 north give a base length of 50, and the rise of 2 over it a
    // slope of 0.04.
    RLiPointC m_p2 = point(1030, 2040, 52);
    RLiPointC m_station = point(1000, 1980, 49.5);
    // Reads the members at the time of the call, so a test that changes m_station has to call this
    // again before the change counts.
    void defineGeneralLine() { RLi_defineLine(&m_p1, &m_p2, &m_station, 0.1, 5, 2, 0.3); }
};

TEST_F(RLiMathTest, NorthLineGivesAlongAndOffsetAndItsStakePoints)
{
    const RLiPointC p1 = point(0, 0, 100);
    const RLiPointC p2 = point(0, 10, 101);
    const RLiPointC station = point(0, -5, 100);
    struct Case {
        double r, s, q;  // rotation, shift along, shift across
        double east, north;
        double along, offset;
    };
    // Offsets are positive to the right of the line direction and the rotation is clockwise. With
    // PI / 2 the north line points east, so the point (2, 5) lies 2 along it and 5 to its left,
    // which gives 2 and -5.
    const Case cases[] = {
        {0, 0, 0, 2, 5, 5, 2},
        {PI / 2, 0, 0, 2, 5, 2, -5},
        {0, 1, 1, 1, 1, 0, 0},        // the shifted origin
        {0, 0, 0, -3, -4, -4, -3},    // behind P1, left of the line
        {PI, 0, 0, 2, 5, -5, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " s " << c.s << " q " << c.q);
        RLi_defineLine(&p1, &p2, &station, c.r, c.s, c.q, 0);
        RLi_calcLineOffsets(&p1, c.east, c.north);
        EXPECT_NEAR(c.along, RLi_getAlong(), TOL);
        EXPECT_NEAR(c.offset, RLi_getOffset(), TOL);
        // The stake point of those values is the point itself.
        RLi_resetStakePosition();
        // Works from the along and offset values that RLi_calcLineOffsets has just stored, so it
        // must undo that calculation under the same rotation and shifts. The reset before it keeps
        // an old stake point from passing the check.
        RLi_calcStakePosition(&p1);
        EXPECT_NEAR(c.east, RLi_getStakeEast(), TOL);
        EXPECT_NEAR(c.north, RLi_getStakeNorth(), TOL);
    }
    // Shift s = q = 1: the stake point of a = o = 0 is the shifted origin.
    RLi_defineLine(&p1, &p2, &station, 0, 1, 1, 0);
    RLi_setAlong(0);
    RLi_setOffset(0);
    RLi_calcStakePosition(&p1);
    EXPECT_NEAR(1, RLi_getStakeEast(), TOL);
    EXPECT_NEAR(1, RLi_getStakeNorth(), TOL);
}

TEST_F(RLiMathTest, HeightDifferenceAndStakeHeightFollowTheHeightMode)
{
    const RLiPointC p1 = point(0, 0, 100);
    const RLiPointC p2 = point(0, 10, 101);
    const RLiPointC station = point(0, -5, 100);
    struct Case {
        int mode;
        double h0;
        double d;  // of the point at a = 5 with H 101
    };
    // At a = 5 on a line rising from 100 to 101 over 10, the slope height is 100.5, so H 101 gives
    // 0.5, and 0.3 once h0 = 0.2 is added to the reference. Mode 7 is no defined mode: it is
    // stored as given but yields no height.
    const Case cases[] = {
        {RLI_HEIGHT_P1, 0, 1}, {RLI_HEIGHT_P2, 0, 0}, {RLI_HEIGHT_SLOPE, 0, 0.5},
        {RLI_HEIGHT_SLOPE, 0.2, 0.3}, {RLI_HEIGHT_NONE, 0, U}, {7, 0, U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " h0 " << c.h0);
        RLi_setHeightMode(c.mode);
        EXPECT_EQ(c.mode, RLi_getHeightMode());
        RLi_defineLine(&p1, &p2, &station, 0, 0, 0, c.h0);
        // Has to run before the height difference, because slope mode takes the line height at the
        // stored along value.
        RLi_calcLineOffsets(&p1, 0, 5);
        RLi_calcHeightDiff(&p1, &p2, 101);
        // The difference of two infinities is NaN, so an unset expectation is checked by equality
        // and not by a tolerance.
        if (c.d == U) {
            EXPECT_TRUE(isHugeVal(RLi_getHeightDiff()));
        } else {
            EXPECT_NEAR(c.d, RLi_getHeightDiff(), TOL);
        }
        // Staking out that difference gives the point's height back.
        RLi_resetStakeHeight();
        // Uses the stored difference and along value, so the same mode must lead back from the
        // difference to 101.
        RLi_calcStakeHeight(&p1, &p2);
        if (c.d == U) {
            EXPECT_TRUE(isHugeVal(RLi_getStakeHeight()));
        } else {
            EXPECT_NEAR(101, RLi_getStakeHeight(), TOL);
        }
    }
}

TEST_F(RLiMathTest, GeneralLineGivesTheValuesOfTheFormulas)
{
    // Indexed by height mode, P1 first. The references are 50 + 0.3, 52 + 0.3 and 50 + 0.3 + 0.04
    // * 15.723730 = 50.928949; taken from 51.2 they leave 0.9, -1.1 and 0.271051.
    const double expected[] = {0.9, -1.1, 0.271051, U};
    for (int mode = RLI_HEIGHT_P1; mode <= RLI_HEIGHT_NONE; ++mode) {
        SCOPED_TRACE(mode);
        RLi_setHeightMode(mode);
        defineGeneralLine();
        // The shifts run along and across the unrotated base line, and the rotation then turns
        // about the shifted origin. Here 5 * (0.6, 0.8) + 2 * (0.8, -0.6) moves the origin by
        // (4.6, 2.8), and the rest (15.4, 7.2) is projected on the direction turned by 0.1.
        // Shifting after the rotation would give other numbers.
        RLi_calcLineOffsets(&m_p1, 1020, 2010);
        RLi_calcHeightDiff(&m_p1, &m_p2, 51.2);
        EXPECT_NEAR(15.723730, RLi_getAlong(), TOL);
        EXPECT_NEAR(6.462532, RLi_getOffset(), TOL);
        if (expected[mode] == U) {
            EXPECT_TRUE(isHugeVal(RLi_getHeightDiff()));
        } else {
            EXPECT_NEAR(expected[mode], RLi_getHeightDiff(), TOL);
        }
        RLi_calcStakePosition(&m_p1);
        EXPECT_NEAR(1020, RLi_getStakeEast(), TOL);
        EXPECT_NEAR(2010, RLi_getStakeNorth(), TOL);
    }
}

TEST_F(RLiMathTest, StakeTargetGivesDirectionDistanceAndHeightToGo)
{
    defineGeneralLine();
    RLi_setAlong(25);
    RLi_setOffset(-3);
    RLi_setHeightDiff(0.5);
    // Sets stake position and height in one call and prepares the direction and distance from the
    // station. The height is 50 + 0.3 + 0.5 = 50.8 in mode P1.
    RLi_calcStakeTarget(&m_p1, &m_p2);
    EXPECT_NEAR(1019.313421, RLi_getStakeEast(), TOL);
    EXPECT_NEAR(2023.233190, RLi_getStakeNorth(), TOL);
    EXPECT_NEAR(50.8, RLi_getStakeHeight(), TOL);
    EXPECT_NEAR(0.420129, targetAzimuth(), TOL);

    double dHz = 0.0;
    double dDist = 0.0;
    // The arguments are the measured distance 30 and the current Hz 0.5. The results are target
    // minus measured: 0.420129 - 0.5 = -0.079871 and 47.350997 - 30 = 17.350997.
    RLi_calcStakeDiffs(&dHz, &dDist, 30, 0.5, true);
    EXPECT_NEAR(-0.079871, dHz, TOL);
    EXPECT_NEAR(17.350997, dDist, TOL);
    // Measured on the other face than Hz was set on: the telescope points
    // the other way.
    setFaces(0, 1);
    // Half a turn is added: -0.079871 + PI = 3.061721. Changing just the measuring face needs no
    // new stake target.
    RLi_calcStakeDiffs(&dHz, &dDist, 30, 0.5, true);
    EXPECT_NEAR(3.061721, dHz, TOL);
    setFaces(1, 0);
    // The face Hz was set on has changed, so the target is calculated again before the differences
    // are read.
    RLi_calcStakeTarget(&m_p1, &m_p2);
    RLi_calcStakeDiffs(&dHz, &dDist, 30, 0.5, true);
    EXPECT_NEAR(3.061721, dHz, TOL) << "Hz set on face II, measured on face I";
    setFaces(1, 1);
    RLi_calcStakeDiffs(&dHz, &dDist, 30, 0.5, true);
    EXPECT_NEAR(-0.079871, dHz, TOL);

    double hd = 0.0;
    double dH = 0.0;
    // The first argument is a zenith angle. The sight line at 1.55 rises 47.350997 / tan(1.55) =
    // 0.984869 over the target distance, while the target lies 50.8 - 49.5 = 1.3 above the
    // station; the difference is 0.315131.
    RLi_calcTargetDistHeight(1.55, &hd, &dH);
    EXPECT_NEAR(47.350997, hd, TOL);
    EXPECT_NEAR(0.315131, dH, TOL);
}

TEST_F(RLiMathTest, NothingToGoWithoutDistanceDirectionOrHeight)
{
    defineGeneralLine();
    RLi_setAlong(25);
    RLi_setOffset(-3);
    RLi_setHeightDiff(0.5);
    RLi_calcStakeTarget(&m_p1, &m_p2);
    double dHz = 0.0;
    double dDist = 0.0;
    RLi_calcStakeDiffs(&dHz, &dDist, 30, 0.5, false);
    EXPECT_TRUE(isHugeVal(dDist)) << "no valid distance";
    // With the distance flagged valid but unset, target minus measured would be minus infinity, so
    // the unset operand has to be caught before the subtraction.
    RLi_calcStakeDiffs(&dHz, &dDist, U, U, true);
    EXPECT_TRUE(isHugeVal(dHz));
    EXPECT_TRUE(isHugeVal(dDist)) << "not the -inf of the sum";
    double hd = 0.0;
    double dH = 0.0;
    // The horizontal distance comes from station and target alone and survives an unset zenith
    // angle; the height does not.
    RLi_calcTargetDistHeight(U, &hd, &dH);
    EXPECT_NEAR(47.350997, hd, TOL);
    EXPECT_TRUE(isHugeVal(dH));

    // A station without position: neither direction nor distance.
    m_station = point(U, U, U);
    // Hands the station without position to the line. Until then the calculations still use the
    // earlier one.
    defineGeneralLine();
    RLi_calcStakeTarget(&m_p1, &m_p2);
    RLi_calcStakeDiffs(&dHz, &dDist, 30, 0.5, true);
    EXPECT_TRUE(isHugeVal(dHz));
    EXPECT_TRUE(isHugeVal(dDist));
    RLi_calcTargetDistHeight(1.55, &hd, &dH);
    EXPECT_TRUE(isHugeVal(hd));
    EXPECT_TRUE(isHugeVal(dH));
}

TEST_F(RLiMathTest, LineWithoutPositionOfABasePointIsUndefined)
{
    // A valid line is defined first, so the failed definition below has to withdraw it and not
    // just leave it standing.
    defineGeneralLine();
    const RLiPointC p2 = point(U, 2040, 52);
    RLi_defineLine(&m_p1, &p2, &m_station, 0, 0, 0, 0);
    RLi_calcLineOffsets(&m_p1, 1020, 2010);
    RLi_calcHeightDiff(&m_p1, &p2, 51.2);
    EXPECT_TRUE(isHugeVal(RLi_getAlong()));
    EXPECT_TRUE(isHugeVal(RLi_getOffset()));
    EXPECT_TRUE(isHugeVal(RLi_getHeightDiff()));
    // Real values are set here so that the missing line is the one reason left for an unset stake
    // point.
    RLi_setAlong(1);
    RLi_setOffset(1);
    RLi_calcStakePosition(&m_p1);
    EXPECT_TRUE(isHugeVal(RLi_getStakeEast()));
    EXPECT_TRUE(isHugeVal(RLi_getStakeNorth()));
    // The stake height does not ask for a line; the failed definition kept
    // the height offset 0.3 of the last one.
    RLi_setHeightDiff(0.5);
    RLi_calcStakeHeight(&m_p1, &p2);
    EXPECT_NEAR(50.8, RLi_getStakeHeight(), TOL);

    // An unset rotation or shift leaves it undefined too.
    const double unsetArgs[][3] = {{U, 0, 0}, {0, U, 0}, {0, 0, U}};
    for (const auto& args : unsetArgs) {
        // Restores a valid line in each round, so every unset argument is shown to undo it by
        // itself.
        defineGeneralLine();
        RLi_defineLine(&m_p1, &m_p2, &m_station, args[0], args[1], args[2], 0);
        RLi_calcLineOffsets(&m_p1, 1020, 2010);
        EXPECT_TRUE(isHugeVal(RLi_getAlong()));
    }
}

// Sums over HUGE_VAL give NaN or infinities; every result of an unset
// operand must still be HUGE_VAL itself.
TEST_F(RLiMathTest, UnsetHeightsGiveHugeValNotNanOrMinusInfinity)
{
    const RLiPointC p1 = point(0, 0, 100);
    const RLiPointC noHeight1 = point(0, 0);
    const RLiPointC noHeight2 = point(0, 10);
    const RLiPointC station = point(0, -5, 100);

    // Both base heights unset: no slope, so mode 2 has nothing.
    RLi_setHeightMode(RLI_HEIGHT_SLOPE);
    RLi_defineLine(&noHeight1, &noHeight2, &station, 0, 0, 0, 0);
    RLi_calcLineOffsets(&noHeight1, 0, 5);
    // Passes p1, which has a height, so the missing slope is what leaves the result unset. That
    // slope would be infinity minus infinity, a NaN.
    RLi_calcHeightDiff(&p1, &noHeight2, 101);
    EXPECT_TRUE(isHugeVal(RLi_getHeightDiff()));
    RLi_setHeightDiff(0.5);
    RLi_calcStakeHeight(&p1, &noHeight2);
    EXPECT_TRUE(isHugeVal(RLi_getStakeHeight()));

    // Mode 1 with H2 unset: H - H2 would be -inf.
    RLi_setHeightMode(RLI_HEIGHT_P2);
    RLi_defineLine(&p1, &noHeight2, &station, 0, 0, 0, 0);
    RLi_calcHeightDiff(&p1, &noHeight2, 101);
    EXPECT_TRUE(isHugeVal(RLi_getHeightDiff()));
    // A real difference replaces the unset one, so the unset stake height must come from H2.
    RLi_setHeightDiff(0.5);
    RLi_calcStakeHeight(&p1, &noHeight2);
    EXPECT_TRUE(isHugeVal(RLi_getStakeHeight()));

    // Unset H1, h0 or measured height.
    RLi_setHeightMode(RLI_HEIGHT_P1);
    RLi_defineLine(&noHeight1, &noHeight2, &station, 0, 0, 0, 0);
    RLi_calcHeightDiff(&noHeight1, &noHeight2, 101);
    EXPECT_TRUE(isHugeVal(RLi_getHeightDiff()));
    // H2 is also unset here but plays no part in mode P1, which leaves h0 as the cause.
    RLi_defineLine(&p1, &noHeight2, &station, 0, 0, 0, U);
    RLi_calcHeightDiff(&p1, &noHeight2, 101);
    EXPECT_TRUE(isHugeVal(RLi_getHeightDiff()));
    RLi_defineLine(&p1, &noHeight2, &station, 0, 0, 0, 0);
    RLi_calcHeightDiff(&p1, &noHeight2, U);
    EXPECT_TRUE(isHugeVal(RLi_getHeightDiff()));
    RLi_setHeightDiff(0.5);
    RLi_calcStakeHeight(&noHeight1, &noHeight2);
    EXPECT_TRUE(isHugeVal(RLi_getStakeHeight()));
}

TEST_F(RLiMathTest, AngleDifferenceLiesInMinusPiExcludedToPi)
{
    struct Case {
        double a, b, expected;
    };
    // The result is b - a brought into the range by whole turns. For a = 0.1 and b = 2 * PI - 0.1
    // the raw 2 * PI - 0.2 becomes -0.2. A half turn stays +PI, and -3 * PI shows that more than
    // one turn may have to be removed.
    const Case cases[] = {
        {0.1, 2 * PI - 0.1, -0.2},
        {0, 3 * PI / 2, -PI / 2},
        {2 * PI - 0.1, 0.1, 0.2},
        {0, PI, PI},
        {1, 1, 0},
        {-3 * PI, 0.5, 0.5 - PI},
        {U, 1, U},
        {1, U, U},
    };
    for (const Case& c : cases) {
        const double diff = RLi_normAngleDiff(c.a, c.b);
        if (c.expected == U) {
            EXPECT_TRUE(isHugeVal(diff)) << c.a << " " << c.b;
        } else {
            EXPECT_NEAR(c.expected, diff, 1e-9) << c.a << " " << c.b;
        }
    }
}

TEST_F(RLiMathTest, ArcOffsetsRunClockwiseFromTheStartPoint)
{
    const RLiPointC centre = point(500, 500, 10);
    const RLiPointC start = point(500, 520);
    struct Case {
        double east, north, height;
        double along, offset, heightDiff;
    };
    // The arc length is the clockwise angle from the start times the radius 20, whatever the
    // point's own distance from the centre; the offset is radius minus that distance, positive
    // inside. At (479.7, 500) this gives 20 * 1.5 * PI = 94.247780 and 20 - 20.3 = -0.3. A point
    // just before the start gets nearly the full circumference, not a small negative length.
    // Heights refer to the centre.
    const Case cases[] = {
        {520, 500, 11.5, 10 * PI, 0, 1.5},
        {479.7, 500, 9, 94.247780, -0.3, -1},
        {499.9, 520, 10, 125.563707, 20 - std::hypot(0.1, 20), 0},
        {500, 519, 10, 0, 1, 0},  // 1 m inside, at the start
        {500, 480, U, 20 * PI, 0, U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.east << " " << c.north);
        RLi_calcArcOffsets(centre, start, 20, c.east, c.north, c.height);
        EXPECT_NEAR(c.along, RLi_getAlong(), TOL);
        EXPECT_NEAR(c.offset, RLi_getOffset(), TOL);
        if (c.heightDiff == U) {
            EXPECT_TRUE(isHugeVal(RLi_getHeightDiff()));
        } else {
            EXPECT_NEAR(c.heightDiff, RLi_getHeightDiff(), TOL);
        }
    }
}

// Measuring to an arc passes points from the job, which may lack values.
TEST_F(RLiMathTest, ArcOffsetsOfUnsetValuesAreUnset)
{
    const RLiPointC centre = point(500, 500, 10);
    const RLiPointC start = point(500, 520);
    struct Case {
        RLiPointC centre, start;
        double east, north, height;
        bool positionSet; // a and o are set
        bool heightSet; // d is set
    };
    // Position and height are independent: a missing coordinate of centre, start or point clears
    // arc length and offset together but leaves the height difference, and a missing height does
    // the reverse.
    const Case cases[] = {
        {centre, start, U, 500, 11, false, true},
        {centre, start, 520, U, 11, false, true},
        {point(U, 500, 10), start, 520, 500, 11, false, true},
        {centre, point(500, U), 520, 500, 11, false, true},
        {point(500, 500), start, 520, 500, 11, true, false},
        {centre, start, 520, 500, U, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        RLi_calcArcOffsets(c.centre, c.start, 20, c.east, c.north, c.height);
        EXPECT_EQ(c.positionSet, !isUnset(RLi_getAlong()));
        EXPECT_EQ(c.positionSet, !isUnset(RLi_getOffset()));
        EXPECT_EQ(c.heightSet, !isUnset(RLi_getHeightDiff()));
        // A result that counts as unset must also be HUGE_VAL itself, which the checks with
        // isUnset alone would not show.
        for (double value : {RLi_getAlong(), RLi_getOffset(), RLi_getHeightDiff()}) {
            EXPECT_TRUE(!isUnset(value) || isHugeVal(value));
        }
    }
}

TEST_F(RLiMathTest, ArcStakeTargetByArcLengthAndOffset)
{
    const RLiPointC centre = point(500, 500, 10);
    const RLiPointC start = point(500, 520);
    const RLiPointC station = point(450, 450, 9);
    struct Case {
        double b, c;
        double east, north;
    };
    // An offset of 20 equals the radius and lands on the centre. For b = 25 and c = -1.5 the angle
    // is 25 / 20 = 1.25 clockwise from north and the radius 20 + 1.5 = 21.5, so the point is 500 +
    // 21.5 * sin(1.25) east and 500 + 21.5 * cos(1.25) north.
    const Case cases[] = {
        {0, 0, 500, 520},
        {0, 20, 500, 500},
        {25, -1.5, 520.403169, 506.779431},
        {10 * PI, 0, 520, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "b " << c.b << " c " << c.c);
        RLi_calcArcStakeTarget(&centre, &start, &station, 20, c.b, c.c);
        EXPECT_NEAR(c.east, RLi_getStakeEast(), TOL);
        EXPECT_NEAR(c.north, RLi_getStakeNorth(), TOL);
    }
    RLi_calcArcStakeTarget(&centre, &start, &station, 20, 25, -1.5);
    EXPECT_NEAR(0.892111, targetAzimuth(), TOL);

    // The stake height is the line's, kept as it was.
    RLi_setHeightMode(RLI_HEIGHT_P1);
    const RLiPointC p1 = point(0, 0, 100);
    RLi_defineLine(&p1, &start, &station, 0, 0, 0, 0);
    RLi_setHeightDiff(2);
    // Mode P1 gives 100 + 2 = 102, the value the arc target below must leave alone.
    RLi_calcStakeHeight(&p1, &p1);
    RLi_calcArcStakeTarget(&centre, &start, &station, 20, 25, -1.5);
    EXPECT_NEAR(102, RLi_getStakeHeight(), TOL);
    double hd = 0.0;
    double dH = 0.0;
    // A zenith angle of PI / 2 is a level sight, so the height to go is just stake height minus
    // station height.
    RLi_calcTargetDistHeight(PI / 2, &hd, &dH);
    EXPECT_NEAR(102 - 9, dH, TOL);

    // Without centre or start no stake point, and no stake height.
    const RLiPointC noStart = point(U, 520);
    // The stake height was 102 up to here, so this call has to clear it actively.
    RLi_calcArcStakeTarget(&centre, &noStart, &station, 20, 25, -1.5);
    EXPECT_TRUE(isHugeVal(RLi_getStakeEast()));
    EXPECT_TRUE(isHugeVal(RLi_getStakeNorth()));
    EXPECT_TRUE(isHugeVal(RLi_getStakeHeight()));
    // An unset arc length or offset leaves the stake point unset.
    RLi_calcArcStakeTarget(&centre, &start, &station, 20, U, 0);
    EXPECT_TRUE(isHugeVal(RLi_getStakeEast()));
    EXPECT_TRUE(isHugeVal(RLi_getStakeNorth()));
}

TEST_F(RLiMathTest, ConstructionHelpers)
{
    struct Case {
        RLiPointC start, end;
        bool apart;
    };
    // The limit of 0.01 itself does not count as apart. The third pair is below it in each
    // coordinate but hypot(0.008, 0.007) is about 0.0106, so the distance decides. An unset
    // coordinate gives false, although its distance would be infinite.
    const Case cases[] = {
        {point(0, 0), point(0, 0.01), false},
        {point(0, 0), point(0, 0.0101), true},
        {point(0, 0), point(0.008, 0.007), true},
        {point(0, 0), point(U, 5), false},
        {point(U, U), point(0, 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.apart, RLi_areStartEndApart(c.start, c.end)) << (&c - cases);
    }
    // Infinity and NaN both become -9999, while a real 0 must pass through unchanged.
    EXPECT_EQ(-9999.0, RLi_toAdjustmentValue(U));
    EXPECT_EQ(-9999.0, RLi_toAdjustmentValue(std::nan("")));
    EXPECT_EQ(12.5, RLi_toAdjustmentValue(12.5));
    EXPECT_EQ(0.0, RLi_toAdjustmentValue(0.0));
}

TEST_F(RLiMathTest, PointTextsAndStationPoint)
{
    RLiPointC p;
    EXPECT_STREQ("", p.getPtId());
    EXPECT_STREQ("", p.getCode());
    EXPECT_TRUE(isHugeVal(p.getEast()));
    EXPECT_FALSE(p.isPositionSet());
    p.setPtId("ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQ", p.getPtId()) << "17 characters kept";
    p.setCode(WStringC("CODE"));
    p.setEast(1);
    // One coordinate is not enough; a position needs both east and north.
    EXPECT_FALSE(p.isPositionSet());
    p.setNorth(2);
    EXPECT_TRUE(p.isPositionSet());

    const RLiPointC copy(p);
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQ", copy.getPtId());
    EXPECT_STREQ("CODE", copy.getCode());
    EXPECT_EQ(2, copy.getNorth());

    // A character without 8-bit form gives no half text.
    struct WideTextC : WStringC {
        WideTextC()
        {
            // The middle unit does not fit in 8 bits. The whole id must then become empty, not "P"
            // or "P1", and the 17 characters stored before must go too.
            const std::uint16_t units[] = {'P', 0x263A, '1'};
            assignUnits(units, 3);
        }
    };
    p.setPtId(WideTextC());
    EXPECT_STREQ("", p.getPtId());

    ASSERT_EQ(RC_OK, olmetSetSysDouble(84, 100.5, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(85, 200.5, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(86, 30.5, 0));
    RLiStationPointC station;
    // The system values are already in place, so this shows that the constructor does not read
    // them; reset does.
    EXPECT_TRUE(isHugeVal(station.getEast())) << "unset until reset";
    station.setPtId("S");
    RLiPointC& asPoint = station;
    // Called through the base reference, so the station's values arrive only if reset is virtual.
    // It also clears the point id set before.
    asPoint.reset();
    EXPECT_STREQ("", station.getPtId());
    EXPECT_EQ(100.5, station.getEast());
    EXPECT_EQ(200.5, station.getNorth());
    EXPECT_EQ(30.5, station.getHeight());
    // The qualified name bypasses the override and runs the base reset, which clears the
    // coordinates and does not load the station again.
    station.RLiPointC::reset();
    EXPECT_TRUE(isHugeVal(station.getEast()));
}

} // namespace
