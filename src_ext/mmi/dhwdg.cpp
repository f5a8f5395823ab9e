#include "lib_mmi/dhwdg.h"

#include "lib_mmi/pixart.h"
#include "lib_mmi/zorvandc.h"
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

const BitmapC s_bmpHeight(SizeC(13, 8), HEIGHT.data(), 0);

} // namespace

DhSymbWdgC::DhSymbWdgC() : LeafWdgC(WDG_DH_SYMB, -1), m_bDrawn(0)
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

void DhSymbWdgC::resetString()
{
    m_bDrawn = 0;
}

const BitmapC& DhSymbWdgC::getSymbol()
{
    return s_bmpHeight;
}

void DhSymbWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (m_bDrawn != 0 || i_pDC == nullptr) {
        return;
    }
    m_bDrawn = 1;
    i_pDC->drawBitmap(getPosition(), s_bmpHeight);
}
