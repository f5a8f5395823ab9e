#include "lib_mmi/busywdg.h"

#include "lib_mmi/busyadg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/pixart.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// An hourglass in a box of W x H: bars at top and bottom, two glass bulbs
// meeting at the waist, sand trickling into the lower bulb. Drawn as its
// left half and mirrored.
template <int W, int H>
constexpr auto hourglass()
{
    pixart::CanvasC<W, H> c;
    const int bar = H / 12 > 0 ? H / 12 : 1;
    const int top = bar;
    const int bottom = H - 1 - bar;
    const int waist = H / 2;
    const int edge = W / 6;
    const int neck = W / 2 - 1;
    c.fill(0, 0, W / 2, bar);
    c.fill(0, H - bar, W / 2, bar);
    c.line(edge, top, neck, waist - 1);
    c.line(neck, waist, edge, bottom);
    // Sand fills the lower half of the lower bulb, inside its wall.
    for (int y = (waist + bottom) / 2; y < bottom; ++y) {
        const int wall = neck - (y - waist) * (neck - edge) / (bottom - waist);
        c.fill(wall + 2, y, W / 2 - wall - 2, 1);
    }
    c.line(W / 2 - 1, waist, W / 2 - 1, (waist + bottom) / 2);
    c.add(c.mirrored());
    return c.bytes();
}

constexpr auto SMALL_HOURGLASS = hourglass<16, 16>();
constexpr auto LARGE_HOURGLASS = hourglass<34, 48>();

const BitmapC s_bmpSmall(SizeC(16, 16), SMALL_HOURGLASS.data(), 0);
const BitmapC s_bmpLarge(SizeC(34, 48), LARGE_HOURGLASS.data(), 0);

} // namespace

BusyStateWdgC::BusyStateWdgC() : LeafWdgC(WDG_BUSY_STATE, -1)
{
}

BusyStateWdgC::~BusyStateWdgC()
{
    if (DisplayContextC* const pDC = MmiC::getDisplayContext()) {
        pDC->invalidate();
    }
}

bool BusyStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType () == WidgetC::WDG_BUSY_STATE);
    attachToAdget();
    return true;
}

const BitmapC* BusyStateWdgC::getSymbol(int i_state)
{
    switch (i_state) {
    case BusyStateAdgC::STATE_IDLE: return nullptr;
    case BusyStateAdgC::STATE_BUSY: return &s_bmpSmall;
    case BusyStateAdgC::STATE_LONG_BUSY: return &s_bmpLarge;
    default:
        QUARLO_ASSERT(false);
        return &s_bmpSmall;
    }
}

void BusyStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(true == isValid ());
    // A placeholder adget may carry this widget type; only a busy adget
    // knows a state.
    const auto* const pAdg = dynamic_cast<const BusyStateAdgC*>(getAdget());
    if (!QUARLO_ASSERT(NULL != pAdg) || i_pDC == nullptr) {
        return;
    }
    if (const BitmapC* const pSymbol = getSymbol(pAdg->getState())) {
        i_pDC->drawBitmap(getPosition(), *pSymbol);
    }
}
