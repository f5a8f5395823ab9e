/*
 * Draws a small plan of a vertical axis with a start mark, a reflector and an instrument. draw()
 * fetches four value pointers from the attached ReflectorPosAdgC; if one is unset, it clears the
 * stored positions and leaves just the frame and the axis. Otherwise place() scales the distances
 * to the box and stores three symbol centres relative to the widget, which draw() then shifts by
 * the widget's position.
 */
#include "lib_mmi/reposwdg.h"

#include <algorithm>
#include <cmath>

#include "lib_mmi/pixart.h"
#include "lib_mmi/reposadg.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

constexpr auto REFLECTOR = pixart::fromRows<7, 7>({
    "..###..",
    ".#...#.",
    "#.#.#.#",
    "#..#..#",
    "#.#.#.#",
    ".#...#.",
    "..###..",
});
constexpr auto INSTRUMENT = pixart::fromRows<7, 12>({
    "..###..",
    ".#####.",
    ".##.##.",
    ".#####.",
    "..###..",
    "#######",
    "...#...",
    "..#.#..",
    "..#.#..",
    ".#...#.",
    ".#...#.",
    "#.....#",
});
constexpr auto START = pixart::fromRows<7, 4>({
    "...#...",
    "..###..",
    ".#####.",
    "#######",
});

const BitmapC s_bmpReflector(SizeC(7, 7), REFLECTOR.data(), 0);
const BitmapC s_bmpInstrument(SizeC(7, 12), INSTRUMENT.data(), 0);
const BitmapC s_bmpStart(SizeC(7, 4), START.data(), 0);

// Infinite and NaN values place nothing, like the unset value.
bool isSet(const double* i_pValue)
{
    // The null test must come first. The comparison rejects NaN and plus infinity, isfinite()
    // minus infinity as well.
    return i_pValue != nullptr && *i_pValue < HUGE_VAL && std::isfinite(*i_pValue);
}

int toPixels(double i_value, double i_scale)
{
    // Rounds to the nearest pixel, halves upwards: 2.5 gives 3 and -2.5 gives -2. A plain cast
    // would pull negative offsets towards zero.
    return static_cast<int>(std::floor(i_value * i_scale + 0.5));
}

} // namespace

ReflectorPosWdgC::ReflectorPosWdgC()
    : LeafWdgC(WDG_REFLECTOR_POS, -1), m_refPos(NULL_POINT), m_insPos(NULL_POINT), m_staPos(NULL_POINT),
      m_box(0, 0, 118, 132)
{
    const int W_WDG_PXL = m_box.getWidth() + 1;
    const int H_WDG_PXL = m_box.getHeight() + 1;
    // The axis ends a twentieth of the height inside the box, 6 pixels for a height of 133. Its x
    // must agree with axisX in place(), which does not add the left edge.
    m_axisFrom = PointC(m_box.getLeft() + W_WDG_PXL / 2, m_box.getBottom() - H_WDG_PXL / 20);
    m_axisTo = PointC(m_axisFrom.getX(), m_box.getTop() + H_WDG_PXL / 20);
}

ReflectorPosWdgC::~ReflectorPosWdgC() = default;

bool ReflectorPosWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType () == WidgetC::WDG_REFLECTOR_POS);
    attachToAdget();
    return true;
}

const BitmapC& ReflectorPosWdgC::getReflectorSymbol()
{
    return s_bmpReflector;
}

const BitmapC& ReflectorPosWdgC::getInstrumentSymbol()
{
    return s_bmpInstrument;
}

const BitmapC& ReflectorPosWdgC::getStartSymbol()
{
    return s_bmpStart;
}

void ReflectorPosWdgC::place(double A, double B, double C, double D)
{
    const int W_WDG_PXL = m_box.getWidth() + 1;
    const int H_WDG_PXL = m_box.getHeight() + 1;

    // The start lies at 0, so H spans start, reflector and instrument: A = 10 and C = -4 give 14.
    // W is doubled because the axis stays in the middle.
    const double H = std::max({std::fabs(A), std::fabs(A - C), std::fabs(C)});
    const double W = 2.0 * std::max(std::fabs(B), std::fabs(D));
    QUARLO_ASSERT(H >= 0);
    QUARLO_ASSERT(W >= 0);
    double CONV = 0.0;
    // The smaller factor makes both directions fit with one scale. A zero extent is left out of
    // the division; if both are zero, CONV stays 0 and the three symbols share one point.
    if (H != 0.0 && W != 0.0) {
        CONV = std::min(H_WDG_PXL / H, W_WDG_PXL / W);
    } else if (H != 0.0) {
        CONV = H_WDG_PXL / H;
    } else if (W != 0.0) {
        CONV = W_WDG_PXL / W;
    }
    QUARLO_ASSERT(CONV >= 0);

    // The symbols must stay inside the box around the axis: shrink by the
    // room that half the largest symbol side and a margin take.
    const int largestSide = std::max({s_bmpReflector.getSize().getX(), s_bmpReflector.getSize().getY(),
                                      s_bmpInstrument.getSize().getX(), s_bmpInstrument.getSize().getY()});
    const int J = std::min(H_WDG_PXL, W_WDG_PXL / 2);
    // For an area 119 wide and 133 high, the largest side of 12 takes 6 + 5 = 11 pixels, J is 59
    // and SCALE about 0.81.
    const double SCALE = 1.0 - ((largestSide + 1) / 2 + 5) / static_cast<double>(J);
    QUARLO_ASSERT(SCALE > 0 && SCALE <= 1);
    const int H_LOC_PXL = CONV != 0.0 ? toPixels(H, CONV) : H_WDG_PXL;
    const int W_LOC_PXL = CONV != 0.0 ? toPixels(W, CONV) : W_WDG_PXL;
    QUARLO_ASSERT(H_LOC_PXL <= H_WDG_PXL);
    QUARLO_ASSERT(W_LOC_PXL <= W_WDG_PXL);

    const double pxl = CONV * SCALE;
    const int yA = toPixels(A, pxl);
    const int xB = toPixels(B, pxl);
    const int yC = toPixels(C, pxl);
    const int xD = toPixels(D, pxl);
    const int lowest = std::min(yA, yC);
    // Distances behind the start would fall out at the bottom: DY_MIN lifts everything by the
    // lowest one, and DY centres the used height.
    const int DY_MIN = lowest < 0 ? -lowest : 0;
    const int DY2 = std::max({std::abs(yA), std::abs(yC), std::abs(yA - yC)});
    const int DY = (H_WDG_PXL - DY2) / 2;
    QUARLO_ASSERT(DY2 >= 0 && DY2 <= H_WDG_PXL);
    QUARLO_ASSERT(DY_MIN >= 0 && DY_MIN <= H_WDG_PXL);
    QUARLO_ASSERT(DY_MIN + DY <= H_WDG_PXL);

    const int axisX = W_WDG_PXL / 2;
    // Screen y grows downwards, so distances are subtracted. With A = 10, C = 4, B = 1, D = -1 and
    // an area of 119 by 133, yA is 108, yC 43 and DY 12: the reflector gets y 13, the instrument
    // 78, the start 121.
    const int Y_WDG_REF = H_WDG_PXL - yA - DY_MIN - DY;
    const int X_WDG_REF = axisX + xB;
    const int Y_WDG_INS = H_WDG_PXL - yC - DY_MIN - DY;
    const int X_WDG_INS = axisX + xD;
    const int Y_WDG_STA = H_WDG_PXL - DY_MIN - DY;
    const int X_WDG_STA = axisX;
    QUARLO_ASSERT(X_WDG_REF >= 0);
    QUARLO_ASSERT(X_WDG_REF <= W_WDG_PXL);
    QUARLO_ASSERT(Y_WDG_REF >= 0);
    QUARLO_ASSERT(Y_WDG_REF <= H_WDG_PXL);
    QUARLO_ASSERT(X_WDG_INS >= 0);
    QUARLO_ASSERT(X_WDG_INS <= W_WDG_PXL);
    QUARLO_ASSERT(Y_WDG_INS >= 0);
    QUARLO_ASSERT(Y_WDG_INS <= H_WDG_PXL);
    QUARLO_ASSERT(X_WDG_STA >= 0);
    QUARLO_ASSERT(X_WDG_STA <= W_WDG_PXL);
    QUARLO_ASSERT(Y_WDG_STA >= 0);
    QUARLO_ASSERT(Y_WDG_STA <= H_WDG_PXL);

    m_refPos = PointC(X_WDG_REF, Y_WDG_REF);
    m_insPos = PointC(X_WDG_INS, Y_WDG_INS);
    m_staPos = PointC(X_WDG_STA, Y_WDG_STA);
}

void ReflectorPosWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    if (i_pDC == nullptr) {
        return;
    }
    i_pDC->invalidate();
    QUARLO_ASSERT(true == isValid ());
    // A placeholder adget may carry this widget type; only a reflector
    // adget has the values.
    const auto* const pAdg = dynamic_cast<const ReflectorPosAdgC*>(getAdget());
    if (pAdg == nullptr) {
        QUARLO_ASSERT(false);
        return;
    }
    const PointC p = getPosition();
    i_pDC->drawRect(p, SizeC(m_box.getWidth() + 1, m_box.getHeight() + 1));
    i_pDC->drawLine(p + m_axisFrom, p + m_axisTo);

    const double* const pA = pAdg->getReflectorAlong();
    const double* const pB = pAdg->getReflectorAcross();
    const double* const pC = pAdg->getInstrumentAlong();
    const double* const pD = pAdg->getInstrumentAcross();
    if (!isSet(pA) || !isSet(pB) || !isSet(pC) || !isSet(pD)) {
        m_refPos = NULL_POINT;
        m_insPos = NULL_POINT;
        m_staPos = NULL_POINT;
        return;
    }
    place(*pA, *pB, *pC, *pD);

    const auto centred = [&](const PointC& i_pos, const BitmapC& i_bmp) {
        return p + i_pos - SizeC(i_bmp.getSize().getX() / 2, i_bmp.getSize().getY() / 2);
    };
    i_pDC->drawBitmap(centred(m_staPos, s_bmpStart), s_bmpStart);
    // In XOR mode, reflector pixels that meet the start mark or the axis flip instead of merging.
    // The context keeps its mode, so the old one is put back before the instrument is drawn.
    const std::int32_t oldMode = i_pDC->setDrawMode(DisplayContextC::DRAW_XOR);
    i_pDC->drawBitmap(centred(m_refPos, s_bmpReflector), s_bmpReflector);
    i_pDC->setDrawMode(oldMode);
    i_pDC->drawBitmap(centred(m_insPos, s_bmpInstrument), s_bmpInstrument);
}
