#include "lib_mmi/hdwdg.h"

#include "lib_mmi/pixart.h"
#include "lib_mmi/zorvandc.h"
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

HdSymbWdgC::HdSymbWdgC() : LeafWdgC(WDG_HD_SYMB, -1), m_bDrawn(0)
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

void HdSymbWdgC::resetString()
{
    m_bDrawn = 0;
}

const BitmapC& HdSymbWdgC::getSymbol()
{
    return s_bmpHorizontal;
}

void HdSymbWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (m_bDrawn != 0 || i_pDC == nullptr) {
        return;
    }
    m_bDrawn = 1;
    i_pDC->drawBitmap(getPosition(), s_bmpHorizontal);
}
