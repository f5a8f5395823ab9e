// The area data: corners, the sloping plane through three points, and the
// areas, perimeters and volumes derived from them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "appl/are/are_data.h"

namespace {

struct NeS {
    double north;
    double east;
};
struct NehS {
    double north;
    double east;
    double height;
};

// Takes HUGE_VAL as the mark of a missing value. Written as a negated comparison, it is also true
// for NaN, since NaN < HUGE_VAL is false.
bool isUnset(double i_d)
{
    return !(i_d < HUGE_VAL);
}

void addCorners(AreaDataC& io_data, const std::vector<NeS>& i_corners)
{
    for (const NeS& c : i_corners) {
        ASSERT_TRUE(io_data.addPoint(c.east, c.north, HUGE_VAL));
    }
}

void setPlane(AreaDataC& io_data, const std::vector<NehS>& i_points)
{
    for (const NehS& p : i_points) {
        io_data.getPlane().addPoint(p.east, p.north, p.height);
    }
    // The points go straight into the plane, past the AreaDataC that caches results computed from
    // it, so the cache has to be dropped by hand.
    io_data.invalidate();
}

// Runs north, east, south and back west, clockwise with north up, which makes its plan area
// positive: +100.
const std::vector<NeS> SQUARE = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<NeS> PARCEL = {
    {2000, 1000}, {2035.12, 1012.48}, {2028.45, 1061.77}, {1990.30, 1049.21}, {1985.60, 1020.05}};

TEST(AreaDataTest, PlanAreaKeepsTheTurnOfTheCornersAndVolumesFollowIt)
{
    struct CaseS {
        std::vector<NeS> corners;
        double heightDiff;
        double area, perimeter, volume;
    };
    // The volume is the signed area times the height difference: 2163.8195 x 1.75 = 3786.684. The
    // second row is SQUARE walked the other way round, so area and volume turn negative while the
    // perimeter stays 40.
    const CaseS cases[] = {
        {SQUARE, 2.0, 100.0, 40.0, 200.0},
        {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 2.0, -100.0, 40.0, -200.0},
        {PARCEL, 1.75, 2163.8195, 181.3967, 3786.6840},
    };
    for (const CaseS& c : cases) {
        AreaDataC data;
        addCorners(data, c.corners);
        data.setHeightDifference(c.heightDiff);
        EXPECT_NEAR(c.area, data.getArea(), 5e-5);
        EXPECT_NEAR(c.perimeter, data.getPerimeter(), 5e-5);
        EXPECT_NEAR(c.volume, data.getVolume(), 5e-4);
        EXPECT_TRUE(isUnset(data.getAreaInPlane()) && isUnset(data.getVolumeInPlane())) << "no plane";
    }
}

TEST(AreaDataTest, TwoCornersGiveNoResult)
{
    AreaDataC data;
    addCorners(data, {{0, 0}, {10, 0}});
    // Height difference and a plane are both given, so the missing third corner is the one reason
    // left for the results to be unset, the perimeter included.
    data.setHeightDifference(2.0);
    setPlane(data, {{0, 0, 0}, {10, 0, 0}, {0, 10, 5}});
    for (const double value : {data.getArea(), data.getPerimeter(), data.getVolume(), data.getVolumeInPlane(),
                               data.getAreaInPlane(), data.getPerimeterInPlane()}) {
        EXPECT_TRUE(isUnset(value));
    }
}

TEST(AreaDataTest, TableRefusesTheFiftyFirstAndUnplacedCorners)
{
    AreaDataC data;
    // A corner without north is not counted, yet its east is already written: entry 0 holds 5.0
    // while the number of points stays 0.
    EXPECT_FALSE(data.addPoint(5.0, HUGE_VAL, 1.0)) << "no north";
    EXPECT_EQ(0, data.getNumberOfPoints());
    EXPECT_EQ(5.0, data.getPoints()[0].getEast()) << "left in its entry";
    EXPECT_FALSE(data.removeLastPoint());
    data.setHeightDifference(3.0);
    data.setFirstHeight(4.0);
    // clear() on an empty table returns false and leaves both heights as set; with corners in the
    // table it resets them too, as the end of this test checks.
    EXPECT_FALSE(data.clear()) << "nothing to clear";
    EXPECT_EQ(3.0, data.getHeightDifference());
    EXPECT_EQ(4.0, data.getFirstHeight());
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(data.addPoint(i, i * i, HUGE_VAL)) << i;
    }
    EXPECT_TRUE(data.isFull());
    EXPECT_FALSE(data.addPoint(1.0, 1.0, 1.0));
    EXPECT_EQ(50, data.getNumberOfPoints());
    EXPECT_TRUE(data.removeLastPoint());
    EXPECT_EQ(49, data.getNumberOfPoints());
    EXPECT_TRUE(isUnset(data.getPoints()[49].getNorth()));
    EXPECT_TRUE(data.clear());
    EXPECT_EQ(0, data.getNumberOfPoints());
    EXPECT_TRUE(isUnset(data.getHeightDifference()) && isUnset(data.getFirstHeight()));
}

TEST(AreaDataTest, SecondHeightGivesTheDifferenceOnlyWithBoth)
{
    AreaDataC data;
    data.setHeightDifference(1.0);
    data.setSecondHeight(100.0);
    EXPECT_EQ(1.0, data.getHeightDifference()) << "no first height";
    data.setFirstHeight(102.5);
    // The difference is still 1.0 after this: a first height alone derives nothing, and an unset
    // second height leaves the old difference standing. With 102.5 and 100.0 the result is first
    // minus second, 2.5.
    data.setSecondHeight(HUGE_VAL);
    EXPECT_EQ(1.0, data.getHeightDifference());
    data.setSecondHeight(100.0);
    EXPECT_DOUBLE_EQ(2.5, data.getHeightDifference());
}

TEST(AreaDataTest, FigureLaidInTheSlopingPlane)
{
    struct CaseS {
        std::vector<NehS> plane;
        std::vector<NeS> corners;
        double areaInPlane, perimeterInPlane;
    };
    // A plane with east slope 0.5 stretches areas by sqrt(1 + 0.25) = 1.118034, so 100 becomes
    // 111.8034; the two sides running east grow to 11.18034 and the two running north keep 10,
    // which gives 42.3607. The last figure covers 75 in plan and runs counterclockwise, yet its
    // area in the plane is expected positive: 75 x 1.414214 = 106.0660.
    const CaseS cases[] = {
        {{{0, 0, 0}, {10, 0, 0}, {0, 10, 5}}, SQUARE, 111.8034, 42.3607},
        {{{2000, 1000, 100}, {2035.12, 1012.48, 102}, {2028.45, 1061.77, 104.5}}, PARCEL, 2168.6684, 181.6306},
        // Level: the plan figure.
        {{{0, 0, 7}, {10, 0, 7}, {0, 10, 7}}, SQUARE, 100.0, 40.0},
        // A figure that is not convex on a plane whose slopes add up to 1.
        {{{0, 0, 0}, {10, 0, 0}, {0, 10, 10}}, {{10, 5}, {10, 0}, {0, 0}, {0, 10}, {5, 10}, {5, 5}}, 106.0660,
         HUGE_VAL},
    };
    for (const CaseS& c : cases) {
        AreaDataC data;
        addCorners(data, c.corners);
        setPlane(data, c.plane);
        ASSERT_TRUE(data.getPlane().isDefined());
        EXPECT_NEAR(c.areaInPlane, data.getAreaInPlane(), 5e-5);
        if (!isUnset(c.perimeterInPlane)) {
            EXPECT_NEAR(c.perimeterInPlane, data.getPerimeterInPlane(), 5e-5);
        }
        data.setHeightDifference(2.0);
        EXPECT_NEAR(2.0 * data.getAreaInPlane(), data.getVolumeInPlane(), 1e-9);
    }
}

TEST(AreaDataTest, PlaneNeedsThreePointsOffOneLine)
{
    AreaPlaneC plane;
    EXPECT_EQ(0.0, plane.heightAt(AreaPointC())) << "no plane";
    AreaPointC a;
    AreaPointC b;
    a.set(0, 0, 1);
    b.set(3, 4, 9);
    EXPECT_DOUBLE_EQ(5.0, plane.distance(a, b)) << "in plan without a plane";
    EXPECT_TRUE(plane.addPoint(0, 0, 0));
    EXPECT_FALSE(plane.addPoint(0, 10, HUGE_VAL)) << "no height";
    EXPECT_TRUE(plane.addPoint(0, 10, 0));
    // 0.3 off the line over a length of 20 still counts as collinear, so the check has a
    // tolerance. The point is accepted all the same; isDefined() tells whether the three span a
    // plane.
    EXPECT_TRUE(plane.addPoint(0.3, 20, 0));
    EXPECT_FALSE(plane.isDefined()) << "collinear in plan";
    EXPECT_FALSE(plane.addPoint(5, 30, 1)) << "a fourth point";
    EXPECT_TRUE(plane.reset());
    plane.addPoint(0, 0, 0);
    plane.addPoint(0, 10, 0);
    plane.addPoint(5, 20, 1);
    ASSERT_TRUE(plane.isDefined());
    EXPECT_NEAR(0.2, plane.getEastSlope(), 1e-12);
    EXPECT_NEAR(0.0, plane.getNorthSlope(), 1e-12);
    plane.reset();
    plane.addPoint(0, 0, 0);
    plane.addPoint(0, 10, 0);
    plane.addPoint(10, 0, 5);
    EXPECT_NEAR(0.5, plane.getEastSlope(), 1e-12);
    EXPECT_NEAR(0.0, plane.getNorthSlope(), 1e-12);
}

TEST(AreaDataTest, ResettingThePlaneAloneKeepsTheCachedResults)
{
    AreaDataC data;
    addCorners(data, SQUARE);
    setPlane(data, {{0, 0, 0}, {10, 0, 0}, {0, 10, 5}});
    const double inPlane = data.getAreaInPlane();
    data.getPlane().reset();
    // The result is served from the cache, though the plane behind it is gone.
    EXPECT_EQ(inPlane, data.getAreaInPlane());
    data.setHeightDifference(1.0);
    EXPECT_TRUE(isUnset(data.getVolumeInPlane())) << "the plane itself is asked";
    data.invalidate();
    EXPECT_TRUE(isUnset(data.getAreaInPlane()));
}

} // namespace
