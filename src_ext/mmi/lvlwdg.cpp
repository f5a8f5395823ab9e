/*
 * Draws an electronic level with the state and intensity of the laser plummet beside it. On each
 * draw two tilts come from olmetGetTilt and pass through limit tables that turn them into steps:
 * the first moves the bubble of the upright vial, the second that of the horizontal tube, and both
 * together the bubble of the circular level. Where that last bubble ends up also decides which
 * foot screw arrows or level marks appear. The pictures are computed as constant arrays and
 * wrapped in file-level bitmaps, so drawing only picks and places them.
 */
#include "lib_mmi/lvlwdg.h"

#include <cmath>
#include <cstdlib>

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pixart.h"
#include "lib_mmi/symbwdg.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

const double PI = 4.0 * std::atan(1.0);

constexpr SizeC BAR_SIZE(15, 56);
constexpr SizeC MARK_SIZE(16, 16);

// Tilt in ten-thousandths of a gon below which each offset step applies.
constexpr double TUBE_LIMITS[] = {20, 30, 50, 80, 120, 180, 280, 440, 700, 1000, 1500};
// Needs one entry more than the limits, here 12 for 11, because step returns the number of limits
// when the tilt lies below none of them. The vial tables pair up the same way, 10 for 9.
constexpr int TUBE_OFFSETS[] = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 48};
constexpr double VIAL_LIMITS[] = {20, 30, 50, 80, 160, 300, 600, 1000, 1500};
constexpr int VIAL_OFFSETS[] = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36};
// The last vial step for a negative tilt: the vial ends sooner on that side.
constexpr int VIAL_NEGATIVE_END = 32;

// Horizontal tube: a capsule with the centre marks of the bubble and a
// scale above it.
constexpr auto TUBE = [] {
    pixart::CanvasC<124, 48> c;
    c.line(4, 18, 119, 18);
    for (int x = 6; x < 124; x += 8) {
        c.line(x, 14, x, 18);
    }
    c.ellipse(0, 26, 18, 18);
    c.ellipse(106, 26, 18, 18);
    // Clears the inner halves of both end circles, leaving the rounded ends that the two long
    // lines then join. The centre marks cross the cleared area and so must be drawn after it.
    c.erase(9, 27, 106, 16);
    c.line(9, 26, 114, 26);
    c.line(9, 43, 114, 43);
    // The marks at columns 52 and 71 leave 18 columns between them, exactly the width of the
    // tube's bubble.
    c.line(52, 23, 52, 46);
    c.line(71, 23, 71, 46);
    return c.bytes();
}();
// Upright vial: a capsule with the centre marks and a scale on its left.
constexpr auto VIAL = [] {
    pixart::CanvasC<56, 96> c;
    c.line(20, 6, 20, 89);
    for (int y = 8; y < 90; y += 8) {
        c.line(16, y, 20, y);
    }
    c.ellipse(33, 2, 16, 16);
    c.ellipse(33, 78, 16, 16);
    c.erase(34, 10, 14, 76);
    c.line(33, 10, 33, 85);
    c.line(48, 10, 48, 85);
    c.line(29, 40, 52, 40);
    c.line(29, 55, 52, 55);
    return c.bytes();
}();
// A bubble fills its picture.
template <int W, int H>
constexpr auto bubble()
{
    pixart::CanvasC<W, H> c;
    c.ellipse(0, 0, W, H, true);
    return c.bytes();
}

constexpr auto VIAL_BUBBLE = bubble<12, 14>();
constexpr auto TUBE_BUBBLE = bubble<18, 14>();
// Circular level: outer ring, the ring the bubble must reach, cross hairs.
constexpr auto CIRCLE = [] {
    pixart::CanvasC<71, 64> c;
    c.ellipse(13, 18, 45, 45);
    c.ellipse(29, 34, 13, 13);
    c.line(5, 40, 11, 40);
    c.line(59, 40, 65, 40);
    c.line(35, 10, 35, 16);
    return c.bytes();
}();
constexpr auto CIRCLE_BUBBLE = bubble<9, 9>();
// Out of range: a warning triangle with an exclamation mark.
constexpr auto OUT_OF_RANGE = [] {
    pixart::CanvasC<48, 48> c;
    const auto triangle = [&c](int i_top, int i_base, bool i_bSet) {
        for (int y = i_top; y <= i_base; ++y) {
            // Both triangles use the slope of the outer one, 22 columns over 42 rows, so the sides
            // of the border stay parallel. At row 44 the outer half width is 42 * 22 / 42 = 22,
            // which fills columns 2 to 45.
            const int half = (y - i_top) * 22 / (44 - 2);
            for (int x = 24 - half; x <= 23 + half; ++x) {
                i_bSet ? c.set(x, y) : c.reset(x, y);
            }
        }
    };
    triangle(2, 44, true);
    triangle(7, 41, false);
    c.fill(22, 16, 4, 16);
    c.fill(22, 35, 4, 4);
    return c.bytes();
}();
// Laser plummet on: the instrument's foot with the beam going down.
constexpr auto LASER_ON = [] {
    pixart::CanvasC<15, 32> c;
    c.fill(0, 0, 15, 3);
    c.rows(3, 3, {"#########", ".#######.", "..#####..", "...###..."});
    for (int y = 9; y < 26; y += 4) {
        c.fill(6, y, 3, 2);
    }
    c.ellipse(3, 26, 9, 6, true);
    return c.bytes();
}();
// Intensity: a lamp with its rays.
constexpr auto INTENSITY = [] {
    pixart::CanvasC<12, 24> c;
    c.ellipse(1, 6, 10, 10);
    c.frame(3, 16, 6, 4);
    c.line(4, 21, 7, 21);
    c.line(5, 0, 5, 3);
    c.line(0, 2, 2, 5);
    c.line(11, 2, 9, 5);
    return c.bytes();
}();

constexpr auto bar(int i_quarters)
{
    pixart::CanvasC<15, 56> c;
    c.frame(0, 0, 15, 56);
    // The filling grows upwards from row 53 and keeps one clear pixel to the frame. Three quarters
    // give 52 * 3 / 4 = 39 rows, from row 15 to row 53.
    const int rows = 52 * i_quarters / 4;
    c.fill(2, 54 - rows, 11, rows);
    return c.bytes();
}

constexpr auto BAR_0 = bar(0);
constexpr auto BAR_1 = bar(1);
constexpr auto BAR_2 = bar(2);
constexpr auto BAR_3 = bar(3);
constexpr auto BAR_4 = bar(4);

// A turning arrow for a foot screw: half a ring with the head at its top
// end, pointing right.
constexpr pixart::CanvasC<16, 16> screwArrow()
{
    pixart::CanvasC<16, 16> c;
    c.ellipse(2, 2, 12, 12);
    c.erase(8, 3, 8, 10);
    c.rows(7, 0, {"#....", "##...", "###..", "####.", "###..", "##...", "#...."});
    return c;
}

// The four marks come from one drawing, so a change in screwArrow alters them together.
constexpr auto TURN_1_LEFT = screwArrow().bytes();
constexpr auto TURN_1_RIGHT = screwArrow().mirrored().bytes();
constexpr auto TURN_2_LEFT = screwArrow().flipped().bytes();
constexpr auto TURN_2_RIGHT = screwArrow().flipped().mirrored().bytes();
// The third screw: a flat curve over the circle with a head at one end.
constexpr pixart::CanvasC<16, 16> thirdScrewArrow()
{
    pixart::CanvasC<16, 16> c;
    c.ellipse(0, 4, 16, 16);
    // Only the upper arc is wanted: the ellipse starts at row 4, and everything from row 11 down
    // is cleared, then its left end to make room for the head.
    c.erase(0, 11, 16, 5);
    c.erase(0, 4, 5, 8);
    c.rows(0, 3, {"....#", "...##", "..###", ".####", "..###", "...##", "....#"});
    return c;
}
constexpr auto THIRD_SCREW = thirdScrewArrow().bytes();
constexpr auto THIRD_SCREW_MIRRORED = thirdScrewArrow().mirrored().bytes();
constexpr auto LEVEL_OK = [] {
    pixart::CanvasC<16, 16> c;
    c.frame(0, 0, 16, 16);
    c.path({{3, 8}, {6, 11}, {12, 4}});
    c.path({{3, 9}, {6, 12}, {12, 5}});
    return c.bytes();
}();

// Each size must repeat that of the canvas behind the array, since the bitmap is given a bare
// pointer that tells nothing about its length.
const BitmapC s_bmpTube(SizeC(124, 48), TUBE.data(), 0);
const BitmapC s_bmpVial(SizeC(56, 96), VIAL.data(), 0);
const BitmapC s_bmpVialBubble(SizeC(12, 14), VIAL_BUBBLE.data(), 0);
const BitmapC s_bmpTubeBubble(SizeC(18, 14), TUBE_BUBBLE.data(), 0);
const BitmapC s_bmpCircle(SizeC(71, 64), CIRCLE.data(), 0);
const BitmapC s_bmpCircleBubble(SizeC(9, 9), CIRCLE_BUBBLE.data(), 0);
const BitmapC s_bmpOutOfRange(SizeC(48, 48), OUT_OF_RANGE.data(), 0);
const BitmapC s_bmpLaserOn(SizeC(15, 32), LASER_ON.data(), 0);
const BitmapC s_bmpIntensity(SizeC(12, 24), INTENSITY.data(), 0);
const BitmapC s_bmpBars[] = {
    BitmapC(BAR_SIZE, BAR_0.data(), 0), BitmapC(BAR_SIZE, BAR_1.data(), 0), BitmapC(BAR_SIZE, BAR_2.data(), 0),
    BitmapC(BAR_SIZE, BAR_3.data(), 0), BitmapC(BAR_SIZE, BAR_4.data(), 0),
};
// Indexed by MarkT, so the order here must follow that enumeration.
const BitmapC s_bmpMarks[LevelWdgC::NOF_MARKS] = {
    BitmapC(MARK_SIZE, TURN_1_LEFT.data(), 0),          BitmapC(MARK_SIZE, TURN_1_RIGHT.data(), 0),
    BitmapC(MARK_SIZE, TURN_2_LEFT.data(), 0),          BitmapC(MARK_SIZE, TURN_2_RIGHT.data(), 0),
    BitmapC(MARK_SIZE, THIRD_SCREW.data(), 0),          BitmapC(MARK_SIZE, THIRD_SCREW_MIRRORED.data(), 0),
    BitmapC(MARK_SIZE, LEVEL_OK.data(), 0),
};

// The tilt in ten-thousandths of a gon.
double tenThousandthGon(double i_tilt)
{
    // The tilt is in radians and a half circle has 200 gon: 0.001 gives about 637, which means
    // tube step 8 and an offset of 32.
    return std::fabs(i_tilt) / PI * 200.0 * 10000.0;
}

// The step of the first limit the tilt lies below, the last step when none.
template <std::size_t N>
int step(double i_tilt, const double (&i_limits)[N])
{
    const double m = tenThousandthGon(i_tilt);
    for (std::size_t i = 0; i < N; ++i) {
        // A tilt exactly on a limit belongs to the next step: 20 already gives step 1.
        if (m < i_limits[i]) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(N);
}

int withSign(int i_value, double i_tilt)
{
    return i_tilt < 0 ? -i_value : i_value;
}

} // namespace

LevelWdgC::LevelWdgC() : LeafWdgC(WDG_LEVEL, -1), m_bar(BAR_SIZE, BAR_0.data(), 0)
{
}

LevelWdgC::~LevelWdgC() = default;

bool LevelWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_LEVEL);
    return true;
}

int LevelWdgC::vialOffset(double i_tilt)
{
    const int index = step(i_tilt, VIAL_LIMITS);
    // Only the last step differs by direction: from 1500 up a positive tilt gives 36, a negative
    // one -32, the same as the step before it.
    const int offset = index == static_cast<int>(std::size(VIAL_LIMITS)) && i_tilt < 0 ? VIAL_NEGATIVE_END
                                                                                         : VIAL_OFFSETS[index];
    return withSign(offset, i_tilt);
}

int LevelWdgC::tubeOffset(double i_tilt)
{
    return withSign(TUBE_OFFSETS[step(i_tilt, TUBE_LIMITS)], i_tilt);
}

int LevelWdgC::stepIndex(double i_tilt)
{
    // Returns the step itself, from -11 to 11, and not the pixel offset, because
    // circleBubbleOffset scales steps on its own.
    return withSign(step(i_tilt, TUBE_LIMITS), i_tilt);
}

PointC LevelWdgC::circleBubbleOffset(int i_step1, int i_step2)
{
    const double r = std::sqrt(static_cast<double>(i_step1 * i_step1 + i_step2 * i_step2));
    // Keeps the bubble within 10 pixels of the centre without changing its direction. Steps 11 and
    // 11 give r of about 15.6 and k of about 0.64, hence the offset (-7, 7), as the casts cut
    // towards zero. The second step moves the bubble sideways with its sign reversed, the first
    // one moves it vertically.
    const double k = r > 10 ? 10 / r : 1;
    return PointC(static_cast<int>(-i_step2 * k), static_cast<int>(i_step1 * k));
}

int LevelWdgC::barIndex(std::int16_t i_intensity)
{
    // Each limit belongs to the lower bar: 15 gives index 1 and 16 gives index 2.
    if (i_intensity <= 5) {
        return 0;
    }
    if (i_intensity <= 15) {
        return 1;
    }
    if (i_intensity <= 30) {
        return 2;
    }
    return i_intensity <= 65 ? 3 : 4;
}

bool LevelWdgC::isOutOfRange(RcT i_rc)
{
    // Other return codes do not count as out of range; draw adds its own test for tilts that are
    // not finite.
    return i_rc == RC_TILT_RANGE_1 || i_rc == RC_TILT_RANGE_2 || i_rc == RC_TILT_RANGE_3;
}

const BitmapC& LevelWdgC::getMark(MarkT i_mark)
{
    // An unknown mark falls back to MARK_LEVEL_OK, so the index never leaves the array.
    return s_bmpMarks[i_mark >= 0 && i_mark < NOF_MARKS ? i_mark : MARK_LEVEL_OK];
}

const BitmapC& LevelWdgC::getBar(int i_index)
{
    // An index outside 0 to 4 yields the empty bar.
    return s_bmpBars[i_index >= 0 && i_index < 5 ? i_index : 0];
}

const BitmapC& LevelWdgC::getOutOfRangeSymbol()
{
    return s_bmpOutOfRange;
}

const BitmapC& LevelWdgC::getCircleBubble()
{
    return s_bmpCircleBubble;
}

void LevelWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (i_pDC == nullptr) {
        return;
    }
    // Saved because the mode changes below; the last line of the method hands it back to the
    // caller's context.
    const std::int32_t oldMode = i_pDC->getDrawMode();
    const std::int16_t plummetOn = sysShortOrZero(STA_PLUMMET_ON);
    const std::int16_t intensity = sysShortOrZero(STA_PLUMMET_INTENSITY);
    double t1 = 0.0;
    double t2 = 0.0;
    // The finite test keeps NaN and infinity away from the steps: NaN lies below no limit and
    // would look like the largest tilt.
    const bool bOutOfRange = isOutOfRange(olmetGetTilt(0, &t1, &t2)) || !std::isfinite(t1) || !std::isfinite(t2);
    const PointC p = getPosition();

    i_pDC->setDrawMode(DisplayContextC::DRAW_COPY);
    i_pDC->drawBitmap(p + PointC(78, 84), s_bmpTube);
    i_pDC->drawBitmap(p + PointC(10, 4), s_bmpVial);
    if (plummetOn != 0) {
        i_pDC->drawBitmap(p + PointC(235, 84), s_bmpLaserOn);
    }
    // m_bar only borrows the pixels of a file-level bar, which outlives the widget.
    m_bar.setData(getBar(barIndex(intensity)).getData());
    i_pDC->drawRect(p + PointC(215, 4), SizeC(60, 128));
    i_pDC->drawBitmap(p + PointC(235, 24), m_bar);
    i_pDC->drawBitmap(p + PointC(255, 40), s_bmpIntensity);

    if (bOutOfRange) {
        i_pDC->drawBitmap(p + PointC(116, 28), s_bmpOutOfRange);
    } else {
        i_pDC->invalidate();
        // The bubbles lie on top of pictures already drawn. OR adds their pixels, where copying
        // would wipe the marks under the corners of each bubble's box.
        i_pDC->setDrawMode(DisplayContextC::DRAW_OR);
        // At zero tilt the bubble starts at 131 - 78 = 53 within the tube picture, just right of
        // the mark at column 52. A positive tilt moves it left.
        i_pDC->drawBitmap(p + PointC(131 - tubeOffset(t2), 112), s_bmpTubeBubble);
        // At zero tilt the bubble covers rows 41 to 54 of the vial picture, between the marks at
        // rows 40 and 55. A positive tilt moves it down.
        i_pDC->drawBitmap(p + PointC(46, 45 + vialOffset(t1)), s_bmpVialBubble);
    }
    i_pDC->drawBitmap(p + PointC(105, 20), s_bmpCircle);

    if (!bOutOfRange) {
        const PointC v = circleBubbleOffset(stepIndex(t1), stepIndex(t2));
        const int vx = v.getX();
        const int vy = v.getY();
        i_pDC->drawBitmap(p + PointC(136 + vx, 56 + vy), s_bmpCircleBubble);
        // The inner ring is 13 pixels wide and the bubble 9, so an offset of up to 2 still lies
        // inside it and counts as level. With t1 at zero and t2 at step 3, vx is -3 and the marks
        // for the second screw appear.
        if (vx > 2) {
            i_pDC->drawBitmap(p + PointC(92, 77), s_bmpMarks[MARK_TURN_1_LEFT]);
            i_pDC->drawBitmap(p + PointC(173, 77), s_bmpMarks[MARK_TURN_1_RIGHT]);
        } else if (vx < -2) {
            i_pDC->drawBitmap(p + PointC(92, 62), s_bmpMarks[MARK_TURN_2_LEFT]);
            i_pDC->drawBitmap(p + PointC(173, 62), s_bmpMarks[MARK_TURN_2_RIGHT]);
        } else {
            i_pDC->drawBitmap(p + PointC(89, 84), s_bmpMarks[MARK_LEVEL_OK]);
            i_pDC->drawBitmap(p + PointC(176, 84), s_bmpMarks[MARK_LEVEL_OK]);
            // The third screw gets its turn only once the sideways offset is within 2, so the user
            // levels one direction after the other.
            if (vy > 2) {
                i_pDC->drawBitmap(p + PointC(125, 8), s_bmpMarks[MARK_THIRD_SCREW]);
            } else if (vy < -2) {
                i_pDC->drawBitmap(p + PointC(140, 8), s_bmpMarks[MARK_THIRD_SCREW_MIRRORED]);
            } else {
                i_pDC->drawBitmap(p + PointC(133, 2), s_bmpMarks[MARK_LEVEL_OK]);
            }
        }
    }
    i_pDC->setDrawMode(oldMode);
}
