// The traverse's plane computations with the instrument's truncated pi:
// angles near the ends of the circle, the inverse and polar problems with
// unset coordinates, curvature, rounding and integer powers.
#include <gtest/gtest.h>

#include <cmath>

#include "appl/trv/trv_geo.h"
#include "lib_fld/fs_fbook.h"
#include "quarlo/splsimul.h"

namespace {

constexpr double U = HUGE_VAL;

double norm(double i_angle)
{
    trvNormAngle(&i_angle);
    return i_angle;
}

double normSmall(double i_angle)
{
    trvNormSmallAngle(&i_angle);
    return i_angle;
}

TEST(TrvGeoTest, NormAngleKeepsTheWrittenFullCircleBelowTheTrueOne)
{
    struct {
        double in;
        double out;
    } const cases[] = {
        {-0.1, 6.18318530717958},
        {7.0, 0.7168146928204},
        // The written 2pi lies below the true one: it is no full circle.
        {6.28318530717958, 6.283185307179574},
        {-3.14159265358979, 3.14159265358979},
        {0.0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.out, norm(c.in), 1e-12) << c.in;
        EXPECT_GE(norm(c.in), 0.0);
        EXPECT_LT(norm(c.in), 6.2831853071796);
    }
    // Not rounded away: the result is not 0.
    EXPECT_GT(norm(6.28318530717958), 6.28);
}

TEST(TrvGeoTest, NormSmallAngleTurnsOnlyTheLast300SecondsNegative)
{
    EXPECT_NEAR(-0.001, normSmall(6.28218530717958), 1e-12);
    EXPECT_NEAR(6.281185307179574, normSmall(6.28118530717958), 1e-12);
    EXPECT_NEAR(0.5, normSmall(0.5), 1e-15);
    EXPECT_NEAR(-0.001, normSmall(-0.001), 1e-12);
}

TEST(TrvGeoTest, InverseGivesAzimuthClockwiseFromNorth)
{
    const double a[3] = {0, 0, 0};
    struct {
        double b[3];
        double az;
    } const cases[] = {
        {{100, 0, 0}, 1.570796326794895},
        {{0, -100, 0}, 3.14159265358979},
        {{-100, 0, 0}, 4.71238898038469},
        {{0, 100, 0}, 0.0},
    };
    for (const auto& c : cases) {
        double az = 0, z = 0, s = 0;
        trvInverse(a, c.b, &az, &z, &s);
        EXPECT_NEAR(c.az, az, 1e-9) << c.b[0] << " " << c.b[1];
        EXPECT_DOUBLE_EQ(1.570796326794895, z);
        EXPECT_DOUBLE_EQ(100.0, s);
    }
}

TEST(TrvGeoTest, InverseWithoutHeightsGivesTheAzimuthOnly)
{
    const double a[3] = {0, 0, 0};
    const double aNoH[3] = {0, 0, U};
    const double b[3] = {100, 0, 0};
    const double bNoH[3] = {100, 0, U};
    const double* const pairs[][2] = {{a, bNoH}, {aNoH, b}};
    for (const auto& p : pairs) {
        double az = 0, z = 0, s = 0;
        trvInverse(p[0], p[1], &az, &z, &s);
        EXPECT_NEAR(1.570796326794895, az, 1e-12);
        EXPECT_EQ(U, z);
        EXPECT_EQ(U, s);
    }
    // Equal E and N: azimuth 0, straight up.
    const double above[3] = {0, 0, 5};
    double az = 1, z = 1, s = 1;
    trvInverse(a, above, &az, &z, &s);
    EXPECT_EQ(0.0, az);
    EXPECT_NEAR(0.0, z, 1e-12);
    EXPECT_EQ(5.0, s);
    // No point: nothing written.
    az = 7;
    trvInverse(nullptr, b, &az, &z, &s);
    EXPECT_EQ(7.0, az);
}

TEST(TrvGeoTest, PolarPointAddsCurvatureAndRefractionToTheHeight)
{
    const double stn[3] = {1000, 2000, 50};
    TrvPolarResultS r{};
    trvPolarPoint(stn, 1.0, 1.5, 250, 0.0, 1.0, 0.13, &r);
    EXPECT_NEAR(1209.8402280728, r.m_adPt[TRV_E], 1e-9);
    EXPECT_NEAR(2134.7368609715, r.m_adPt[TRV_N], 1e-9);
    EXPECT_NEAR(67.6885417873, r.m_adPt[TRV_H], 1e-9);
    EXPECT_EQ(1, r.m_lIsHeight);
}

TEST(TrvGeoTest, PolarPointLeavesUnsetWhatItCannotCompute)
{
    const double noHeight[3] = {1000, 2000, U};
    TrvPolarResultS r{};
    trvPolarPoint(noHeight, 1.0, 1.5, 250, 0.0, 1.0, 0.13, &r);
    EXPECT_NEAR(1209.8402280728, r.m_adPt[TRV_E], 1e-9);
    EXPECT_NEAR(2134.7368609715, r.m_adPt[TRV_N], 1e-9);
    EXPECT_EQ(U, r.m_adPt[TRV_H]);
    EXPECT_EQ(0, r.m_lIsHeight);

    const double stn[3] = {1000, 2000, 50};
    trvPolarPoint(stn, U, 1.5, 250, 0.0, 1.0, 0.13, &r);
    EXPECT_EQ(U, r.m_adPt[TRV_E]);
    EXPECT_EQ(U, r.m_adPt[TRV_N]);
    EXPECT_NEAR(67.6885417873, r.m_adPt[TRV_H], 1e-9);
    EXPECT_EQ(1, r.m_lIsHeight);

    for (const double s : {U}) {
        trvPolarPoint(stn, 1.0, 1.5, s, 0.0, 1.0, 0.13, &r);
        EXPECT_EQ(U, r.m_adPt[TRV_E]);
        EXPECT_EQ(U, r.m_adPt[TRV_H]);
        EXPECT_EQ(0, r.m_lIsHeight);
    }
    trvPolarPoint(stn, 1.0, U, 250, 0.0, 1.0, 0.13, &r);
    EXPECT_EQ(U, r.m_adPt[TRV_N]);
    EXPECT_EQ(0, r.m_lIsHeight);
}

TEST(TrvGeoTest, PolarPointInvertsTheInverse)
{
    const double stn[3] = {5400000.25, 1234567.5, 312.75};
    const double ends[][3] = {{5400100.0, 1234500.0, 320.0}, {5399950.5, 1234600.25, 300.0}, {5400000.25, 1234867.5, 312.75}};
    for (const auto& end : ends) {
        double az = 0, z = 0, s = 0;
        trvInverse(stn, end, &az, &z, &s);
        TrvPolarResultS r{};
        trvPolarPoint(stn, az, z, s, U, U, U, &r);
        // The plan distance from the sight as a record reduces it: the slope
        // that reduces to the plan distance reaches the end.
        const double plan = std::hypot(end[TRV_E] - stn[TRV_E], end[TRV_N] - stn[TRV_N]);
        TrvPolarResultS reached{};
        trvPolarPoint(stn, az, z, trvSlopeForHorizDist(plan, z), U, U, U, &reached);
        EXPECT_NEAR(end[TRV_E], reached.m_adPt[TRV_E], 1e-6);
        EXPECT_NEAR(end[TRV_N], reached.m_adPt[TRV_N], 1e-6);
        EXPECT_NEAR(end[TRV_H], r.m_adPt[TRV_H], 1e-6) << "the height from the slope as measured";
    }
}

// One sight, one horizontal distance: the traverse reduces a slope distance
// as the measurement record of the same sight does, steep sights and long
// ones among them (S sin V was 4.6 mm long over 260 m rising 149 m), and a
// plan distance turned back into a slope distance reduces to itself.
TEST(TrvGeoTest, HorizontalDistanceIsTheRecordsAndItsInverseReducesBack)
{
    struct {
        double slope;
        double zenith;
    } const sights[] = {
        {260.0, std::acos(149.0 / 260.0)}, {300.0, 0.9}, {1000.0, std::acos(500.0 / 1000.0)}, {125.5, 1.5708},
        {300.0, 2 * 3.14159265358979 - 0.9}, {2500.0, 1.62},
    };
    for (const auto& c : sights) {
        SCOPED_TRACE(c.slope);
        const double record = FSMeasurementC::reduceSight(c.zenith, c.slope, 0.13).m_dHorizDist;
        EXPECT_EQ(record, trvHorizDist(c.slope, c.zenith));
        const double slope = trvSlopeForHorizDist(record, c.zenith);
        EXPECT_NEAR(c.slope, slope, 1e-9);
        EXPECT_NEAR(record, trvHorizDist(slope, c.zenith), 1e-9);
    }
    // The figure of the steep leg: the record's 213.0658, not S sin V.
    const double v = std::acos(149.0 / 260.0);
    EXPECT_NEAR(213.0658, trvHorizDist(260.0, v), 5e-5);
    EXPECT_GT(260.0 * std::sin(v) - trvHorizDist(260.0, v), 0.004);
    EXPECT_EQ(U, trvSlopeForHorizDist(100.0, 0.0)) << "no slope distance straight up";
    EXPECT_EQ(U, trvSlopeForHorizDist(U, 1.5));
    EXPECT_EQ(U, trvHorizDist(U, 1.5));
}

TEST(TrvGeoTest, CurvatureAndRefractionOverTheDistance)
{
    // Heights on the record's earth radius, distances reduced on the
    // traverse's own.
    EXPECT_NEAR(0.068203198494826, trvCurvRefrTerm(1000, 0.13), 0.068203198494826 * 1e-12);
    EXPECT_NEAR(0.00068203198494826, trvCurvRefrTerm(100, 0.13), 0.00068203198494826 * 1e-12);
    EXPECT_NEAR(100.0, trvReduceDist(100.0, 0.0, 1.0), 1e-12);
    EXPECT_NEAR(100.0 * 6372000.0 / 6372637.2, trvReduceDist(100.0, 637.2, 1.0), 1e-12);
    // Level, the record's reduction takes only the curvature of the sight.
    EXPECT_NEAR(100.0, trvHorizDist(100.0, 1.570796326794895), 1e-8);
}

TEST(TrvGeoTest, RoundHalvesAwayFromZeroAndPassesUnsetThrough)
{
    struct {
        double in;
        double out;
    } const cases[] = {
        {1.23456, 1.235}, {-1.23456, -1.235}, {1.2344, 1.234}, {0.0, 0.0}, {U, U},
        // Beyond what a 32-bit integer part would hold.
        {5400000.1234, 5400000.123}, {-5400000.1236, -5400000.124}, {2147483.6476, 2147483.648},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.out, trvRound(c.in, 3)) << c.in;
    }
    EXPECT_EQ(-U, trvRound(-U, 3));
    EXPECT_TRUE(std::isnan(trvRound(std::nan(""), 3)));
}

TEST(TrvGeoTest, IntegerPowers)
{
    EXPECT_EQ(1000, trvIntPow(10, 3));
    EXPECT_EQ(0, trvIntPow(10, -3));
    EXPECT_EQ(1, trvIntPow(2, 0));
    EXPECT_EQ(-1, trvIntPow(-1, -3));
    EXPECT_EQ(-8, trvIntPow(-2, 3));
    // No integer inverse of 0.
    EXPECT_EQ(0, trvIntPow(0, -2));
    EXPECT_EQ(1000.0, trvIntPowD(10, 3));
}

TEST(TrvGeoTest, HeightDifferenceAndPackedDegrees)
{
    EXPECT_EQ(U, trvHeightDiff(U, 0.13, 1.5, 0, 0, 0, 0));
    EXPECT_EQ(U, trvHeightDiff(100, 0.13, 1.5, 0, 0, 0, U));
    const double s = 100, z = 1.5;
    const double expected = s * std::cos(z) + 0.87 * std::pow(s * std::sin(z), 2) / (2 * FSMeasurementC::EARTH_RADIUS) + 1.5 - 1.0;
    EXPECT_NEAR(expected, trvHeightDiff(s, 0.13, z, 1.0, 2.0, 0.5, 1.5), 1e-12);
    // 12 degrees 30 minutes 36 seconds.
    EXPECT_NEAR((12 + 30 / 60.0 + 36 / 3600.0) * 3.14159265358979 / 180, trvDmsToRad(12.3036), 1e-9);
    EXPECT_EQ(U, trvDmsToRad(U));
    TrvPolarResultS r{};
    const double stn[3] = {0, 0, 10};
    trvPolarPointHd(stn, 0.0, 1.570796326794895, 100, U, &r);
    EXPECT_NEAR(100.0, r.m_adPt[TRV_N], 1e-9);
    EXPECT_NEAR(10.0, r.m_adPt[TRV_H], 1e-9);
}

// One sight, one height: over the long legs of a traverse the curvature
// term is metres, and an earth radius of its own would put the traverse's
// height 0.16 mm off the record's at 1.6 km and 1.6 mm at 5 km.
TEST(TrvGeoTest, HeightsOfLongSightsEqualTheRecordsOwnReduction)
{
    const double stn[3] = {2512500.0, 5634700.0, 310.0};
    struct {
        double slope;
        double z;
    } const sights[] = {{1600.0, 1.5}, {3000.0, 1.62}, {5000.0, 1.5707}, {5000.0, 1.45}};
    for (const auto& sight : sights) {
        SCOPED_TRACE(sight.slope);
        const double dh = FSMeasurementC::reduceSight(sight.z, sight.slope, 0.13).m_dHeightDiff;
        TrvPolarResultS polar{};
        trvPolarPoint(stn, 0.5, sight.z, sight.slope, U, U, 0.13, &polar);
        EXPECT_NEAR(stn[TRV_H] + dh, polar.m_adPt[TRV_H], 1e-4);
        EXPECT_NEAR(dh, trvHeightDiff(sight.slope, 0.13, sight.z, 0, 0, 0, 0), 1e-4);
    }
}

// The coefficient in force is the one the surveyor set; the traverse takes
// it, as the record of the same sight does, and not the start value 0.13.
class TrvGeoRefractionTest : public ::testing::Test {
protected:
    void TearDown() override { SPL_SetSysValue(538, 0.13, false); }
};

TEST_F(TrvGeoRefractionTest, SightsAreReducedWithTheRefractionInForceAsTheRecordReducesThem)
{
    // A steep kilometre: 300 m up over about 950 m.
    const double z = std::atan2(950.0, 300.0);
    const double slope = std::hypot(950.0, 300.0);
    const double stn[3] = {2512500.0, 5634700.0, 310.0};
    for (const double k : {0.13, 0.20, 0.0}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(0, SPL_SetSysValue(538, k, false));
        EXPECT_EQ(k, trvRefraction());
        const FSMeasurementC::SightReductionS record = FSMeasurementC::reduceSight(z, slope, k);
        EXPECT_EQ(record.m_dHorizDist, trvHorizDist(slope, z));
        EXPECT_NEAR(slope, trvSlopeForHorizDist(record.m_dHorizDist, z), 1e-9);
        // The point on the line of sight lies where the record's reduction
        // puts it: the distance along the azimuth, the height difference
        // over the axis, to a tenth of a millimetre.
        TrvPolarResultS polar{};
        trvPolarPoint(stn, 0.5, z, slope, 0.0, 1.0, trvRefraction(), &polar);
        EXPECT_NEAR(stn[TRV_E] + record.m_dHorizDist * std::sin(0.5), polar.m_adPt[TRV_E], 1e-4);
        EXPECT_NEAR(stn[TRV_N] + record.m_dHorizDist * std::cos(0.5), polar.m_adPt[TRV_N], 1e-4);
        EXPECT_NEAR(stn[TRV_H] + record.m_dHeightDiff, polar.m_adPt[TRV_H], 1e-4);
    }
    // With 0.20 in force the start value would put the point 2.4 mm off.
    ASSERT_EQ(0, SPL_SetSysValue(538, 0.20, false));
    TrvPolarResultS at013{};
    trvPolarPoint(stn, 0.5, z, slope, 0.0, 1.0, 0.13, &at013);
    EXPECT_GT(std::fabs(stn[TRV_H] + FSMeasurementC::reduceSight(z, slope, 0.20).m_dHeightDiff - at013.m_adPt[TRV_H]),
              0.002);
}

} // namespace
