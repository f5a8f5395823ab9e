/*
 * Draws a guide to where a reflector stands relative to a target, with a plan on top and three
 * rows of arrow and text below. draw takes four values from the attached SetOutPosAdgC, turns them
 * into m_refPos, m_angleMark and m_angle, and only then calls drawPlan and drawRows, which rely on
 * these members. The plan shows target and reflector when A and B are both set, else a hint to
 * turn when D is set, else the target alone. HUGE_VAL stands for a value that is not set.
 * Positions in the members are relative to the widget's own position, which is added when drawing.
 */
#include "lib_mmi/soposwdg.h"

#include <algorithm>
#include <cmath>

#include "lib_mmi/font.h"
#include "lib_mmi/pixart.h"
#include "lib_mmi/reposwdg.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/soposadg.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// The guide's frame: the plan above, the three rows below.
constexpr SizeC FRAME_SIZE(119, 133);
// Pixels per unit of the adget's values: the plan's height.
constexpr double PIXELS_PER_UNIT = 80.0;
// Values beyond this many units lie far outside the plan anyway.
constexpr double FAR_AWAY = 1000.0;

constexpr auto TARGET = pixart::fromRows<7, 8>({
    "...#...",
    "...#...",
    "...#...",
    "###.###",
    "...#...",
    "...#...",
    "...#...",
    ".......",
});

constexpr auto ARROW_DOWN_ROWS = pixart::fromRows<6, 8>({
    "..##..", "..##..", "..##..", "..##..", "######", ".####.", "..##..", "......",
});
constexpr auto ARROW_UP_ROWS = pixart::fromRows<6, 8>({
    "..##..", ".####.", "######", "..##..", "..##..", "..##..", "..##..", "......",
});
constexpr auto ARROW_LEFT_ROWS = pixart::fromRows<6, 8>({
    "......", "..#...", ".##...", "######", "######", ".##...", "..#...", "......",
});
constexpr auto ARROW_RIGHT_ROWS = pixart::fromRows<6, 8>({
    "......", "...#..", "...##.", "######", "######", "...##.", "...#..", "......",
});
constexpr auto ARROW_DOWN_BAR_ROWS = pixart::fromRows<6, 8>({
    "######", "......", "..##..", "..##..", "######", ".####.", "..##..", "......",
});
constexpr auto ARROW_UP_BAR_ROWS = pixart::fromRows<6, 8>({
    "..##..", ".####.", "######", "..##..", "..##..", "......", "######", "......",
});

// A turning arrow of w x h for turning one way: a shaft that rises on the
// left and bends across the top into a head pointing right. The other way
// is its mirror image.
template <int W, int H>
constexpr pixart::CanvasC<W, H> turning()
{
    // For 25 x 12, HEAD is 4: the shaft fills columns 0 and 1 from row 4 down, the bar runs along
    // rows 4 and 5 up to column 19, and the head's columns 20 to 24 shrink from rows 0 to 9 down
    // to rows 4 and 5, level with the bar.
    pixart::CanvasC<W, H> c;
    constexpr int HEAD = H / 2 < 4 ? H / 2 : 4;
    c.fill(0, HEAD, 2, H - HEAD);
    c.fill(0, HEAD, W - HEAD - 1, 2);
    for (int i = 0; i <= HEAD; ++i) {
        c.line(W - 1 - HEAD + i, i, W - 1 - HEAD + i, 2 * HEAD + 1 - i);
    }
    return c;
}

constexpr auto TURN_A_12 = turning<25, 12>().bytes();
constexpr auto TURN_A_14 = turning<25, 14>().bytes();
constexpr auto TURN_A_28 = turning<25, 28>().bytes();
constexpr auto TURN_A_45 = turning<25, 45>().bytes();
constexpr auto TURN_A_52 = turning<25, 52>().bytes();
constexpr auto TURN_B_12 = turning<12, 12>().mirrored().bytes();
constexpr auto TURN_B_14 = turning<18, 14>().mirrored().bytes();
constexpr auto TURN_B_28 = turning<25, 28>().mirrored().bytes();
constexpr auto TURN_B_45 = turning<25, 45>().mirrored().bytes();
constexpr auto TURN_B_52 = turning<25, 52>().mirrored().bytes();

// The pixel arrays are compile-time constants, so they are ready whenever these bitmaps are built
// and last as long as the program.
const BitmapC s_bmpTarget(SizeC(7, 8), TARGET.data(), 0);
// The order must follow ArrowT, because getArrow and drawRows use its values as the index.
const BitmapC s_bmpArrows[SetOutPosWdgC::NOF_ARROWS] = {
    BitmapC(SizeC(6, 8), ARROW_DOWN_ROWS.data(), 0),     BitmapC(SizeC(6, 8), ARROW_UP_ROWS.data(), 0),
    BitmapC(SizeC(6, 8), ARROW_LEFT_ROWS.data(), 0),     BitmapC(SizeC(6, 8), ARROW_RIGHT_ROWS.data(), 0),
    BitmapC(SizeC(6, 8), ARROW_DOWN_BAR_ROWS.data(), 0), BitmapC(SizeC(6, 8), ARROW_UP_BAR_ROWS.data(), 0),
};
// Smallest angle first, in whole gon: up to 10, 30, 50, 100 and beyond.
const BitmapC s_bmpTurnA[] = {
    BitmapC(SizeC(25, 12), TURN_A_12.data(), 0), BitmapC(SizeC(25, 14), TURN_A_14.data(), 0),
    BitmapC(SizeC(25, 28), TURN_A_28.data(), 0), BitmapC(SizeC(25, 45), TURN_A_45.data(), 0),
    BitmapC(SizeC(25, 52), TURN_A_52.data(), 0),
};
const BitmapC s_bmpTurnB[] = {
    BitmapC(SizeC(12, 12), TURN_B_12.data(), 0), BitmapC(SizeC(18, 14), TURN_B_14.data(), 0),
    BitmapC(SizeC(25, 28), TURN_B_28.data(), 0), BitmapC(SizeC(25, 45), TURN_B_45.data(), 0),
    BitmapC(SizeC(25, 52), TURN_B_52.data(), 0),
};
// A blank 9 x 7 picture that no drawing of the guide uses yet, built last
// among its pictures.
constexpr std::uint8_t BLANK_9X7[9] = {};
[[maybe_unused]] const BitmapC s_bmpBlank9x7(SizeC(9, 7), BLANK_9X7, 0);

// PI must stay above the constants that use it: values computed at start-up within one file are
// set from top to bottom.
const double PI = 4.0 * std::atan(1.0);
const double TWO_PI = 2.0 * PI;
// 7 gon in radians, a constant of the guide that no drawing uses yet.
[[maybe_unused]] const double SEVEN_GON = TWO_PI / 400.0 * 7.0;

// NaN and minus infinity count as not set too, not just HUGE_VAL.
bool isSet(double i_value)
{
    return i_value < HUGE_VAL && std::isfinite(i_value);
}

// The clamp must come before the cast, since converting a double that does not fit an int is
// undefined. The cast cuts towards zero: 0.51 units give 40 pixels, and 5000 units end at 80000.
int toPixels(double i_value)
{
    return static_cast<int>(std::clamp(i_value, -FAR_AWAY, FAR_AWAY) * PIXELS_PER_UNIT);
}

} // namespace

SetOutPosWdgC::SetOutPosWdgC()
    : LeafWdgC(WDG_SET_OUT_POS, -1), m_refPos(NULL_POINT), m_angleMark(NULL_POINT), m_angle(HUGE_VAL),
      m_plan(0, 0, 118, 79)
{
    // The + 1 counts both edge pixels, as in the size draw uses for the plan's rectangle.
    m_centre = PointC(m_plan.getLeft() + (m_plan.getWidth() + 1) / 2, m_plan.getTop() + (m_plan.getHeight() + 1) / 2);
}

SetOutPosWdgC::~SetOutPosWdgC() = default;

bool SetOutPosWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType () == WidgetC::WDG_SET_OUT_POS);
    attachToAdget();
    return true;
}

// An index outside the table falls back to the down arrow, so the returned reference is valid for
// every input.
const BitmapC& SetOutPosWdgC::getArrow(ArrowT i_arrow)
{
    return s_bmpArrows[i_arrow >= 0 && i_arrow < NOF_ARROWS ? i_arrow : ARROW_DOWN];
}

const BitmapC& SetOutPosWdgC::getTargetSymbol()
{
    return s_bmpTarget;
}

const BitmapC& SetOutPosWdgC::getTurningArrow(double i_angle, PointC& o_pos)
{
    const double magnitude = std::fabs(i_angle);
    const double gon = std::trunc(magnitude * 200.0 / PI);
    std::size_t index = 0;
    if (gon > 100) {
        index = 4;
    } else if (gon > 50) {
        index = 3;
    } else if (gon > 30) {
        index = 2;
    } else if (gon > 10) {
        index = 1;
    }
    if (i_angle >= 0) {
        o_pos = PointC(1, 13);
        return s_bmpTurnA[index];
    }
    o_pos = PointC(89, 13);
    return s_bmpTurnB[index];
}

// The reflector goes before the angle: with m_refPos set, the method returns without looking at
// m_angleMark, which may still hold the mark of an earlier draw.
void SetOutPosWdgC::drawPlan(DisplayContextC& io_dc, const PointC& i_p)
{
    if (m_refPos != NULL_POINT) {
        io_dc.drawBitmap(i_p + m_centre - SizeC(3, 4), s_bmpTarget);
        // A reflector beyond the plan sits on the edge it crossed.
        const BitmapC& rReflector = ReflectorPosWdgC::getReflectorSymbol();
        const SizeC size = rReflector.getSize();
        PointC topLeft = m_refPos - SizeC(size.getX() / 2, size.getY() / 2);
        // This keeps the whole symbol inside the plan, not just its middle. The symbol must not be
        // larger than the plan, because std::clamp is undefined when the lower bound exceeds the
        // upper one.
        topLeft = PointC(std::clamp(topLeft.getX(), m_plan.getLeft(), m_plan.getRight() - (size.getX() - 1)),
                         std::clamp(topLeft.getY(), m_plan.getTop(), m_plan.getBottom() - (size.getY() - 1)));
        // XOR keeps the target visible where the reflector covers it. The old mode has to come
        // back because drawRows goes on with the same context.
        const std::int32_t oldMode = io_dc.setDrawMode(DisplayContextC::DRAW_XOR);
        io_dc.drawBitmap(i_p + topLeft, rReflector);
        io_dc.setDrawMode(oldMode);
        return;
    }
    if (m_angleMark == NULL_POINT) {
        io_dc.drawBitmap(i_p + m_centre - SizeC(3, 4), s_bmpTarget);
        return;
    }
    // The limit is 0.0005 gon in radians. So small a turn gets neither texts nor arrow, and the
    // plan stays empty.
    if (std::fabs(m_angle) <= 0.0005 * PI / 200.0) {
        return;
    }
    const RStringC turn1(TXT_TURN_1);
    const RStringC turn2(TXT_TURN_2);
    const SizeC size1 = io_dc.getTextSize(turn1);
    const SizeC size2 = io_dc.getTextSize(turn2);
    io_dc.drawText(i_p + PointC(11, 20), turn1, size1);
    io_dc.drawText(i_p + PointC(11, size1.getY() + 21), turn2, size2);
    PointC arrowPos;
    const BitmapC& rArrow = getTurningArrow(m_angle, arrowPos);
    io_dc.drawBitmap(i_p + arrowPos, rArrow);
}

// Relies on m_angle as draw has just set it. A and C are formatted even when they are not set, so
// formatDistanceText has to cope with HUGE_VAL.
void SetOutPosWdgC::drawRows(DisplayContextC& io_dc, SetOutPosAdgC& io_adg, const PointC& i_p, const SizeC& i_cell,
                             double i_a, double i_b, double i_c)
{
    const int x0 = m_plan.getLeft() + i_cell.getX();
    const int y0 = m_plan.getBottom() + 1;
    const auto row = [&](int i_row, ArrowT i_arrow, const WStringC& i_text) {
        const int y = y0 + i_row * i_cell.getY();
        io_dc.drawBitmap(i_p + PointC(x0, y + 4), s_bmpArrows[i_arrow]);
        io_dc.drawText(i_p + PointC(x0 + i_cell.getX(), y), i_text, i_cell);
    };
    // One buffer serves all rows, which works because each text is drawn before the next format
    // call overwrites it.
    WStringC text;
    // The arrows point from the reflector back to the target: a positive A puts the reflector
    // above the target in the plan, so the arrow points down, and a positive B puts it on the
    // right, so the arrow points left.
    row(0, i_a >= 0 ? ARROW_DOWN : ARROW_UP, *io_adg.formatDistanceText(&text, std::fabs(i_a)));
    if (isSet(i_b)) {
        row(1, i_b >= 0 ? ARROW_LEFT : ARROW_RIGHT, *io_adg.formatDistanceText(&text, std::fabs(i_b)));
    } else {
        // m_angle lies within one full turn either way, and past half a turn the side flips: 1.5
        // PI gives the left arrow, -1.5 PI the right one. An angle that is not set also gives the
        // left arrow.
        const bool bRight = (m_angle >= 0 && m_angle < PI) || m_angle < -PI;
        row(1, bRight ? ARROW_RIGHT : ARROW_LEFT, *io_adg.formatAngleText(&text, std::fabs(m_angle)));
    }
    row(2, i_c >= 0 ? ARROW_DOWN_BAR : ARROW_UP_BAR, *io_adg.formatDistanceText(&text, std::fabs(i_c)));
}

void SetOutPosWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(true == isValid ());
    // A placeholder adget may carry this widget type; only a set-out adget
    // has the values and the texts.
    auto* const pSetOutPosAdg = dynamic_cast<SetOutPosAdgC*>(getAdget());
    const FontC* const pFont = i_pDC != nullptr ? i_pDC->getDefaultFont() : nullptr;
    if (pSetOutPosAdg == nullptr || pFont == nullptr) {
        QUARLO_ASSERT(false);
        return;
    }
    // On hold not even the frame is drawn, and the members keep the values of the last draw.
    if (pSetOutPosAdg->isHold()) {
        return;
    }
    i_pDC->invalidate();
    const PointC p = getPosition();
    i_pDC->drawRect(p, FRAME_SIZE);
    i_pDC->drawRect(p + m_plan.getTopLeft(), SizeC(m_plan.getWidth() + 1, m_plan.getHeight() + 1));

    const double A = pSetOutPosAdg->getA();
    const double B = pSetOutPosAdg->getB();
    const double C = pSetOutPosAdg->getC();
    const double D = pSetOutPosAdg->getD();
    // fmod keeps the sign, so -7 becomes about -0.72 and not 5.57, and the direction of the turn
    // survives.
    m_angle = isSet(D) ? std::fmod(D, TWO_PI) : HUGE_VAL;
    if (!isSet(A) || !isSet(B)) {
        m_refPos = NULL_POINT;
        // drawPlan only tests this mark against NULL_POINT; the place it holds is not used for
        // drawing.
        m_angleMark = m_angle < HUGE_VAL ? PointC((m_plan.getWidth() + 1) / 2, (m_plan.getHeight() + 1) / 2)
                                         : NULL_POINT;
    } else {
        // Screen rows count downwards, hence the minus: A = 0.25 and B = 0.5 put the reflector 20
        // pixels above the centre and 40 to its right.
        m_refPos = m_centre + SizeC(toPixels(B), -toPixels(A));
    }
    drawPlan(*i_pDC, p);
    drawRows(*i_pDC, *pSetOutPosAdg, p, pFont->getSize(), A, B, C);
}
