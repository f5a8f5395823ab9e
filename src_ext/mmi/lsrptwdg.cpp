/*
 * Shows the laser pointer state as a symbol: draw fetches the system value, getSymbol turns 1 into
 * a filled dot and other values into an empty picture, and drawOnChange receives both.
 */
#include "lib_mmi/lsrptwdg.h"

#include "lib_mmi/pixart.h"
#include "plat/debug.h"

namespace {

constexpr SizeC SYMBOL_SIZE(13, 16);

constexpr auto DOT = [] {
    pixart::CanvasC<13, 16> c;
    c.ellipse(1, 2, 11, 11, true);
    return c.bytes();
}();
// As large as the dot, so both symbols cover the same area and SYMBOL_SIZE fits either.
constexpr auto NO_DOT = pixart::blank<13, 16>();

const BitmapC s_bmpDot(SYMBOL_SIZE, DOT.data(), 0);
const BitmapC s_bmpNoDot(SYMBOL_SIZE, NO_DOT.data(), 0);

} // namespace

LsrPtStateWdgC::LsrPtStateWdgC() : StateSymbWdgC(WDG_LSRPT_STATE)
{
}

LsrPtStateWdgC::~LsrPtStateWdgC() = default;

bool LsrPtStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_LSRPT_STATE);
    return true;
}

const BitmapC& LsrPtStateWdgC::getSymbol(std::int16_t i_value)
{
    return i_value == 1 ? s_bmpDot : s_bmpNoDot;
}

void LsrPtStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    const std::int16_t value = sysShortOrZero(STA_LASER_POINTER);
    drawOnChange(i_pDC, value, &getSymbol(value));
}
