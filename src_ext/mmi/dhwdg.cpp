/*
 * Provides a symbol widget with a fixed 13 by 8 bitmap of an upright line. The constructor and
 * getSymbol() use the same bitmap object.
 */
#include "lib_mmi/dhwdg.h"

#include "lib_mmi/pixart.h"
#include "plat/debug.h"

namespace {

// An upright line between two end marks.
constexpr auto HEIGHT = pixart::fromRows<13, 8>({
    "....#####....",
    "......#......",
    "......#......",
    "......#......",
    "......#......",
    "......#......",
    "......#......",
    "....#####....",
});

// HEIGHT has static storage, so the rows stay in place for as long as the bitmap lives.
const BitmapC s_bmpHeight(SizeC(13, 8), HEIGHT.data(), 0);

} // namespace

DhSymbWdgC::DhSymbWdgC() : OnceSymbWdgC(WDG_DH_SYMB, s_bmpHeight)
{
}

DhSymbWdgC::~DhSymbWdgC() = default;

bool DhSymbWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_DH_SYMB);
    return true;
}

const BitmapC& DhSymbWdgC::getSymbol()
{
    return s_bmpHeight;
}
