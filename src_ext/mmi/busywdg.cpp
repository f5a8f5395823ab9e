#include "lib_mmi/busywdg.h"

#include "lib_mmi/busyadg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/pixart.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// An hourglass in a box of w x h: top and bottom bars, two glass bulbs
// meeting at the waist, sand in the lower bulb.
template <int W, int H>
constexpr auto hourglass()
{
    pixart::CanvasC<W, H> c;
    const int bar = H / 12;
    c.fill(0, 0, W, bar);
    c.fill(0, H - bar, W, bar);
    const int mid = W / 2;
    const int waist = H / 2;
    const int left = W / 6;
    const int right = W - 1 - W / 6;
    c.path({{left, bar}, {mid - 1, waist}, {left, H - 1 - bar}});
    c.path({{right, bar}, {mid + 1 - (W % 2 == 0 ? 1 : 0), waist}, {right, H - 1 - bar}});
    for (int y = waist + 2; y < H - bar; ++y) {
        const int half = (y - waist) * (mid - left) / (H - bar - waist);
        if (y > H - bar - (H - bar - waist) / 2) {
            c.fill(mid - half + 1, y, 2 * half - 1, 1);
        }
    }
    c.line(mid, waist, mid, waist + 1);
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
