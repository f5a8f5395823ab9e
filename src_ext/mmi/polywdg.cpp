/*
 * Draws the points of a polygon adget as a closed outline inside a framed box, with one scale for
 * both axes so that the shape keeps its proportions. The first coordinate runs upwards, the second
 * to the right. A draw repaints only when the number of points differs from the one last drawn,
 * and resetString forgets that number.
 */
#include "lib_mmi/polywdg.h"

#include <algorithm>
#include <cmath>

#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// Room left free inside the box on either side of the outline.
constexpr int MARGIN = 4;
// Index of the coordinates within a point.
constexpr int FIRST = 0;
constexpr int SECOND = 1;

} // namespace

PolyWdgC::PolyWdgC() : LeafWdgC(WDG_POLYBOX, -1), m_nDrawnPoints(NEVER_DRAWN), m_box(0, 0, 118, 112)
{
}

PolyWdgC::~PolyWdgC() = default;

bool PolyWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType () == WidgetC::WDG_POLYBOX);
    attachToAdget();
    return true;
}

// Needed when points move but their number stays the same, since draw compares nothing but the
// count.
void PolyWdgC::resetString()
{
    m_nDrawnPoints = NEVER_DRAWN;
}

// A NaN fails the comparison too, so it counts as undefined like HUGE_VAL.
bool PolyWdgC::isPointDefined(const PolyBoxAdgC::PointT& i_point)
{
    return i_point[FIRST] < HUGE_VAL && i_point[SECOND] < HUGE_VAL;
}

void PolyWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(true == isValid ());
    // A placeholder adget may carry this widget type; only a polygon adget
    // has points.
    const auto* const pAdg = dynamic_cast<const PolyBoxAdgC*>(getAdget());
    if (pAdg == nullptr) {
        QUARLO_ASSERT(false);
        return;
    }
    if (i_pDC == nullptr) {
        return;
    }
    const std::uint16_t n = pAdg->getNoOfPoints();
    if (n == m_nDrawnPoints) {
        return;
    }
    // Stored before the early returns below, so a box without an outline is also painted just once
    // per count.
    m_nDrawnPoints = n;

    const int boxW = getBoxWidth();
    const int boxH = getBoxHeight();
    const PointC p = getPosition();
    i_pDC->clearArea(p, SizeC(boxW, boxH));
    i_pDC->drawRect(p, SizeC(boxW, boxH));

    const PolyBoxAdgC::PointT* const pts = pAdg->getPoints();
    if (n <= 1 || pts == nullptr || !isPointDefined(pts[0])) {
        return;
    }
    double min1 = pts[0][FIRST];
    double max1 = min1;
    double min2 = pts[0][SECOND];
    double max2 = min2;
    // The first undefined point ends the list here and in the drawing loop, even if defined ones
    // follow.
    for (std::uint16_t i = 1; i < n && isPointDefined(pts[i]); ++i) {
        min1 = std::min(min1, pts[i][FIRST]);
        max1 = std::max(max1, pts[i][FIRST]);
        min2 = std::min(min2, pts[i][SECOND]);
        max2 = std::max(max2, pts[i][SECOND]);
    }
    const double r1 = std::fabs(max1 - min1);
    const double r2 = std::fabs(max2 - min2);
    // A point at minus infinity counts as defined but spans no box.
    if (!QUARLO_ASSERT(std::isfinite(r1) && std::isfinite(r2))) {
        return;
    }
    const double usableH = boxH - MARGIN;
    const double usableW = boxW - MARGIN;
    double CONV = 0.0;
    // The smaller scale makes both ranges fit: 108 and 114 usable pixels with ranges 10 and 20
    // give min(10.8, 5.7) = 5.7. A zero range is left out, as it would divide by zero.
    if (r1 != 0.0 && r2 != 0.0) {
        CONV = std::min(usableH / r1, usableW / r2);
    } else if (r2 != 0.0) {
        CONV = usableW / r2;
    } else if (r1 != 0.0) {
        CONV = usableH / r1;
    } else {
        return;
    }
    QUARLO_ASSERT(CONV >= 0);
    // Both offsets centre on the box width: the vertical one too.
    const int offX = (boxW - static_cast<int>(std::floor(r2 * CONV))) / 2;
    const int offY = (boxW - static_cast<int>(std::floor(r1 * CONV))) / 2;

    const auto toBox = [&](const PolyBoxAdgC::PointT& i_pt) {
        const int x = static_cast<int>(std::floor((i_pt[SECOND] - min2) * CONV + 0.5)) + offX;
        // Screen rows grow downwards, so the scaled value is taken from the box height: 112 - (54
        // + 5) + 2 = 55.
        const int y = boxH - (static_cast<int>(std::floor((i_pt[FIRST] - min1) * CONV + 0.5)) + offY) + 2;
        return PointC(x, y);
    };
    const auto inBox = [&](const PointC& i_pt) {
        return i_pt.getX() >= 0 && i_pt.getX() <= boxW && i_pt.getY() >= 0 && i_pt.getY() <= boxH;
    };
    for (std::uint16_t i = 0; i < n && isPointDefined(pts[i]); ++i) {
        const PointC from = toBox(pts[i]);
        // The modulo closes the outline: with n = 4, point 3 is joined to point 0.
        const PolyBoxAdgC::PointT& next = pts[(i + 1) % n];
        if (!inBox(from) || !isPointDefined(next)) {
            continue;
        }
        const PointC to = toBox(next);
        if (inBox(to)) {
            // Box coordinates become display coordinates by adding the widget's position.
            i_pDC->drawLine(p + from, p + to);
        }
    }
}
