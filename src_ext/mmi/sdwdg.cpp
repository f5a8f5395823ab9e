/*
 * Supplies the slope bitmap for a symbol widget of type WDG_SD_SYMB; the base class receives it at
 * construction, so the bitmap must be initialised before a widget is built.
 */
#include "lib_mmi/sdwdg.h"

#include "lib_mmi/pixart.h"
#include "plat/debug.h"

namespace {

// A slope with its two end marks.
constexpr auto SLOPE = pixart::fromRows<13, 8>({
    "...........##",
    ".........##.#",
    ".......##....",
    ".....##......",
    "...##........",
    ".##..........",
    "#............",
    "##...........",
});

const BitmapC s_bmpSlope(SizeC(13, 8), SLOPE.data(), 0);

} // namespace

SdSymbWdgC::SdSymbWdgC() : OnceSymbWdgC(WDG_SD_SYMB, s_bmpSlope)
{
}

SdSymbWdgC::~SdSymbWdgC() = default;

bool SdSymbWdgC::read(UIIStreamC& io_stream)
{
    // Calls the LeafWdgC version by name, so a read() in OnceSymbWdgC would not run.
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_SD_SYMB);
    return true;
}

const BitmapC& SdSymbWdgC::getSymbol()
{
    return s_bmpSlope;
}
