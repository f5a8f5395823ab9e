#include "lib_mmi/sdwdg.h"

#include "lib_mmi/pixart.h"
#include "lib_mmi/zorvandc.h"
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

SdSymbWdgC::SdSymbWdgC() : LeafWdgC(WDG_SD_SYMB, -1), m_bDrawn(0)
{
}

SdSymbWdgC::~SdSymbWdgC() = default;

bool SdSymbWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_SD_SYMB);
    return true;
}

void SdSymbWdgC::resetString()
{
    m_bDrawn = 0;
}

const BitmapC& SdSymbWdgC::getSymbol()
{
    return s_bmpSlope;
}

void SdSymbWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (m_bDrawn != 0 || i_pDC == nullptr) {
        return;
    }
    m_bDrawn = 1;
    i_pDC->drawBitmap(getPosition(), s_bmpSlope);
}
