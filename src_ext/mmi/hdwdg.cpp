/*
 * Provides a symbol widget with one fixed bitmap, packed from text rows at compile time. The base
 * class gets the bitmap at construction, getSymbol hands out the same one, and read takes just the
 * leaf part from the stream.
 */
#include "lib_mmi/hdwdg.h"

#include "lib_mmi/pixart.h"
#include "plat/debug.h"

namespace {

// A level line between two end marks.
constexpr auto HORIZONTAL = pixart::fromRows<13, 8>({
    "#...........#",
    "#...........#",
    "#...........#",
    "#############",
    "#...........#",
    "#...........#",
    "#...........#",
    ".............",
});

const BitmapC s_bmpHorizontal(SizeC(13, 8), HORIZONTAL.data(), 0);

} // namespace

HdSymbWdgC::HdSymbWdgC() : OnceSymbWdgC(WDG_HD_SYMB, s_bmpHorizontal)
{
}

HdSymbWdgC::~HdSymbWdgC() = default;

bool HdSymbWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_HD_SYMB);
    return true;
}

const BitmapC& HdSymbWdgC::getSymbol()
{
    return s_bmpHorizontal;
}
