/*
 * Shows the vertical angle mode as a symbol of 11 by 16 pixels: an upright arrow over a base line
 * for mode 0, an arrow to the right for mode 1 and an empty field for other values. The mode is
 * fetched on each draw and handed on together with its symbol.
 */
#include "lib_mmi/vanglwdg.h"

#include "lib_mmi/pixart.h"
#include "plat/debug.h"

namespace {

constexpr SizeC SYMBOL_SIZE(11, 16);

// Each picture needs 16 rows of 11 characters, in step with SYMBOL_SIZE, which the bitmaps below
// are given as their size.
constexpr auto ZENITH = pixart::fromRows<11, 16>({
    ".....#.....",
    "....###....",
    "...#####...",
    "..#######..",
    ".#########.",
    "....###....",
    "....###....",
    "....###....",
    "....###....",
    "....###....",
    "....###....",
    "....###....",
    "....###....",
    "...........",
    "###########",
    "...........",
});
constexpr auto ELEVATION = pixart::fromRows<11, 16>({
    "...........",
    "...........",
    "...........",
    "......#....",
    "......##...",
    "......###..",
    "##########.",
    "###########",
    "##########.",
    "......###..",
    "......##...",
    "......#....",
    "...........",
    "...........",
    "...........",
    "...........",
});
constexpr auto NO_MODE = pixart::blank<11, 16>();

// The pixel arrays have static storage, so the data pointers stay good as long as the bitmaps
// exist.
const BitmapC s_bmpZenith(SYMBOL_SIZE, ZENITH.data(), 0);
const BitmapC s_bmpElevation(SYMBOL_SIZE, ELEVATION.data(), 0);
const BitmapC s_bmpNoMode(SYMBOL_SIZE, NO_MODE.data(), 0);

} // namespace

VAngleStateWdgC::VAngleStateWdgC() : StateSymbWdgC(WDG_VANGLE_STATE)
{
}

VAngleStateWdgC::~VAngleStateWdgC() = default;

bool VAngleStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_VANGLE_STATE);
    return true;
}

const BitmapC& VAngleStateWdgC::getSymbol(std::int16_t i_mode)
{
    switch (i_mode) {
    case 0: return s_bmpZenith;
    case 1: return s_bmpElevation;
    // The blank symbol has the same size as the others, so an unknown mode still yields a
    // full-size picture.
    default: return s_bmpNoMode;
    }
}

void VAngleStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    const std::int16_t mode = sysShortOrZero(STA_V_MODE);
    drawOnChange(i_pDC, mode, &getSymbol(mode));
}
