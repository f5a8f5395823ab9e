/*
 * Holds the corners and the sloping plane and computes area, perimeter and volume from them.
 * Adding or removing a corner only marks the results stale; the next getter calls update(), which
 * recomputes the values in the plane and in plan together. A change of the plane does not mark
 * them, so whoever completes a new one calls invalidate(). Unset results are HUGE_VAL, and corner
 * heights are stored but not used in the calculations.
 */
#include "appl/are/are_data.h"
#include "appl/com/com_sysval.h"

#include <type_traits>

namespace {

// Below these (metres) the plane points lie on one line in plan.
constexpr double AXIS_LIMIT = 0.001;
// Applies to the second side when the first runs along an axis: the second must leave that axis by
// at least this much.
constexpr double OFF_AXIS_LIMIT = 0.5;
// Applies to a first side in any other direction, and is measured along north rather than at right
// angles to the line.
constexpr double OFF_LINE_LIMIT = 0.05;
// A normal with less height belongs to a vertical plane.
constexpr double VERTICAL_LIMIT = 0.00001;

struct VectorS {
    double north;
    double east;
    double height;
};

VectorS difference(const AreaPointC& i_to, const AreaPointC& i_from)
{
    return {i_to.getNorth() - i_from.getNorth(), i_to.getEast() - i_from.getEast(),
            i_to.getHeight() - i_from.getHeight()};
}

double planDistance(const AreaPointC& i_a, const AreaPointC& i_b)
{
    return std::hypot(i_a.getNorth() - i_b.getNorth(), i_a.getEast() - i_b.getEast());
}

} // namespace

// getPointTable() reinterprets the corner array, so a new data member or a virtual method in
// AreaPointC would break the drawing; this stops the build instead.
static_assert(std::is_standard_layout_v<AreaPointC> && sizeof(AreaPointC) == sizeof(PolyBoxAdgC::PointT),
              "the polygon box reads the corners as its points");

void AreaPointC::set(double i_dNorth, double i_dEast, double i_dHeight)
{
    m_values[NORTH] = i_dNorth;
    m_values[EAST] = i_dEast;
    m_values[HEIGHT] = i_dHeight;
}

bool AreaPointC::isPlaced() const
{
    return isSet(getNorth()) && isSet(getEast());
}

bool AreaPointC::hasHeight() const
{
    return isSet(getHeight());
}

// --- plane ------------------------------------------------------------------------------

bool AreaPlaneC::addPoint(double i_dEast, double i_dNorth, double i_dHeight)
{
    // A full plane takes no further point until reset().
    if (m_count >= MAX_POINTS) {
        return false;
    }
    AreaPointC& point = m_points[m_count];
    point.set(i_dNorth, i_dEast, i_dHeight);
    // The slot is written before the test, but the count has not moved, so a refused point is
    // overwritten by the next one.
    if (!point.isPlaced() || !point.hasHeight()) {
        return false;
    }
    ++m_count;
    if (m_count == MAX_POINTS) {
        computePlane();
    }
    return true;
}

// The old points stay in the array; the zero count and the cleared flag keep them from being used.
bool AreaPlaneC::reset()
{
    m_count = 0;
    m_bDefined = false;
    return true;
}

void AreaPlaneC::computePlane()
{
    for (const AreaPointC& point : m_points) {
        if (m_count != MAX_POINTS || !point.isPlaced() || !point.hasHeight()) {
            return;
        }
    }
    // The westernmost point becomes the base; on a tie the lower index wins. With easts 10, 4 and
    // 7 the base is index 1 and the highest east index 0.
    std::int16_t base = 0;
    std::int16_t highest = 0;
    for (std::int16_t i = 1; i < static_cast<std::int16_t>(MAX_POINTS); ++i) {
        base = m_points[i].getEast() < m_points[base].getEast() ? i : base;
        highest = m_points[i].getEast() > m_points[highest].getEast() ? i : highest;
    }
    m_baseIndex = base;
    m_highestEastIndex = highest;
    VectorS e[2] = {};
    int n = 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(MAX_POINTS); ++i) {
        if (i != base) {
            e[n++] = difference(m_points[i], m_points[base]);
        }
    }
    const VectorS& e1 = e[0];
    const VectorS& e2 = e[1];
    // The points are tested in plan, and the two axis cases come first to avoid dividing by an
    // east difference near zero. For sides (north 10, east 20) and (north 5, east 10.04) the line
    // gives 10 / 20 * 10.04 = 5.02, which is 0.02 off and counts as collinear.
    bool bCollinear = false;
    if (std::fabs(e1.east) < AXIS_LIMIT) {
        bCollinear = std::fabs(e2.east) < OFF_AXIS_LIMIT;
    } else if (std::fabs(e1.north) < AXIS_LIMIT) {
        bCollinear = std::fabs(e2.north) < OFF_AXIS_LIMIT;
    } else {
        bCollinear = std::fabs(e1.north / e1.east * e2.east - e2.north) < OFF_LINE_LIMIT;
    }
    if (bCollinear) {
        return;
    }
    // The cross product of the two sides is normal to the plane, and dividing by its height part
    // gives the slopes. Sides (north 10, east 0, height 1) and (north 0, east 10, height 2) give w
    // = (10, 20, -100), hence slopes of 0.1 to the north and 0.2 to the east.
    const VectorS w = {e1.height * e2.east - e1.east * e2.height, e1.north * e2.height - e1.height * e2.north,
                       e1.east * e2.north - e1.north * e2.east};
    if (std::fabs(w.height) > VERTICAL_LIMIT) {
        m_dEastSlope = -w.east / w.height;
        m_dNorthSlope = -w.north / w.height;
        m_bDefined = true;
    }
}

double AreaPlaneC::heightAt(const AreaPointC& i_point) const
{
    // The 0.0 is no real height, so callers check isDefined() first, as updateInPlane() and
    // distance() do in their own way.
    if (!m_bDefined) {
        return 0.0;
    }
    const AreaPointC& base = m_points[m_baseIndex];
    return base.getHeight() + (i_point.getNorth() - base.getNorth()) * m_dNorthSlope +
           (i_point.getEast() - base.getEast()) * m_dEastSlope;
}

double AreaPlaneC::distance(const AreaPointC& i_a, const AreaPointC& i_b) const
{
    // Without a plane this is the plan distance. With one, 4 m in plan and 3 m of height
    // difference give 5 m.
    const double d = planDistance(i_a, i_b);
    return m_bDefined ? std::hypot(d, heightAt(i_a) - heightAt(i_b)) : d;
}

// --- area data ----------------------------------------------------------------------------

AreaDataC::AreaDataC() = default;

const PolyBoxAdgC::PointT* AreaDataC::getPointTable() const
{
    return reinterpret_cast<const PolyBoxAdgC::PointT*>(m_points);
}

bool AreaDataC::addPoint(double i_dEast, double i_dNorth, double i_dHeight)
{
    if (isFull()) {
        return false;
    }
    AreaPointC& point = m_points[m_count];
    point.set(i_dNorth, i_dEast, i_dHeight);
    // Only the position is required. A refused corner leaves the count and the cached results
    // untouched.
    if (!point.isPlaced()) {
        return false;
    }
    ++m_count;
    m_bUpToDate = false;
    return true;
}

bool AreaDataC::removeLastPoint()
{
    if (m_count == 0) {
        return false;
    }
    --m_count;
    m_points[m_count] = AreaPointC();
    m_bUpToDate = false;
    return true;
}

bool AreaDataC::clear()
{
    if (m_count == 0) {
        return false;
    }
    m_count = 0;
    m_bUpToDate = false;
    m_plane.reset();
    // The heights go with the figure, so that an old height difference cannot give the next area a
    // volume.
    m_dHeightDiff = HUGE_VAL;
    m_dFirstHeight = HUGE_VAL;
    m_dSecondHeight = HUGE_VAL;
    return true;
}

void AreaDataC::setSecondHeight(double i_dHeight)
{
    m_dSecondHeight = i_dHeight;
    if (isSet(i_dHeight) && isSet(m_dFirstHeight)) {
        // Positive when the first height is the greater: 12.5 and 10.0 give 2.5.
        m_dHeightDiff = m_dFirstHeight - i_dHeight;
    }
}

double AreaDataC::getArea()
{
    update();
    return m_dArea;
}

double AreaDataC::getPerimeter()
{
    update();
    return m_dPerimeter;
}

double AreaDataC::getAreaInPlane()
{
    update();
    return m_dAreaInPlane;
}

double AreaDataC::getPerimeterInPlane()
{
    update();
    return m_dPerimeterInPlane;
}

double AreaDataC::getVolume()
{
    update();
    // The product is formed on each call, so a new height difference takes effect without
    // invalidate(). It keeps the signs of both factors: an area of -100 and a difference of 2.5
    // give -250.
    return m_count > 2 && isSet(m_dHeightDiff) ? m_dArea * m_dHeightDiff : HUGE_VAL;
}

double AreaDataC::getVolumeInPlane()
{
    update();
    return m_count > 2 && isSet(m_dHeightDiff) && m_plane.isDefined() ? m_dAreaInPlane * m_dHeightDiff : HUGE_VAL;
}

void AreaDataC::update()
{
    if (m_bUpToDate) {
        return;
    }
    m_bUpToDate = true;
    updateInPlane();
    updatePlan();
}

void AreaDataC::updateInPlane()
{
    if (m_count < 3 || !m_plane.isDefined()) {
        m_dAreaInPlane = HUGE_VAL;
        m_dPerimeterInPlane = HUGE_VAL;
        return;
    }
    const AreaPointC* const p = m_points;
    // The closing side from the last corner to the first is counted here, since the loop covers
    // only neighbours in the array.
    double perimeter = m_plane.distance(p[0], p[m_count - 1]);
    for (std::uint16_t i = 1; i < m_count; ++i) {
        perimeter += m_plane.distance(p[i], p[i - 1]);
    }
    m_dPerimeterInPlane = perimeter;
    const double h0 = m_plane.heightAt(p[0]);
    double area = 0.0;
    // The figure is split into triangles that all start at the first corner. Their heights come
    // from the plane, so each corner is in effect moved vertically onto it.
    for (std::uint16_t i = 2; i < m_count; ++i) {
        const VectorS a = {p[i - 1].getNorth() - p[0].getNorth(), p[i - 1].getEast() - p[0].getEast(),
                           m_plane.heightAt(p[i - 1]) - h0};
        const VectorS b = {p[i].getNorth() - p[0].getNorth(), p[i].getEast() - p[0].getEast(),
                           m_plane.heightAt(p[i]) - h0};
        const double x = a.north * b.height - a.height * b.north;
        const double y = a.height * b.east - a.east * b.height;
        const double z = a.east * b.north - a.north * b.east;
        const double triangle = 0.5 * std::sqrt(x * x + y * y + z * z);
        // The plane is never vertical, so the triangle's turn in plan (z)
        // gives its sign whatever the slopes.
        area += z > 0.0 ? triangle : -triangle;
    }
    // The sign has only served to subtract triangles that lie outside a concave figure.
    m_dAreaInPlane = std::fabs(area);
}

void AreaDataC::updatePlan()
{
    if (m_count < 3) {
        m_dArea = HUGE_VAL;
        m_dPerimeter = HUGE_VAL;
        return;
    }
    const AreaPointC* const p = m_points;
    double perimeter = planDistance(p[0], p[m_count - 1]);
    double area = 0.0;
    for (std::uint16_t i = 1; i < m_count; ++i) {
        perimeter += planDistance(p[i - 1], p[i]);
    }
    // The same fan of triangles in plan, with the sign kept: clockwise corners give a positive
    // area. The square (north 0, east 0), (0, 10), (10, 10), (10, 0) runs the other way and gives
    // -50 - 50 = -100.
    for (std::uint16_t i = 2; i < m_count; ++i) {
        area += 0.5 * ((p[i - 1].getNorth() - p[0].getNorth()) * (p[i].getEast() - p[0].getEast()) -
                       (p[i - 1].getEast() - p[0].getEast()) * (p[i].getNorth() - p[0].getNorth()));
    }
    m_dPerimeter = perimeter;
    m_dArea = area;
}
