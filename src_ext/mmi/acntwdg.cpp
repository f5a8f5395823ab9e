/*
 * Shows the STA_HZ_COUNTING setting as a status symbol: a curved arrow when it is 1, an empty
 * symbol otherwise. The pixel data of both is built at compile time and shared by the widgets of
 * the class. Each draw asks for the setting afresh and hands value and symbol to drawOnChange.
 */
#include "lib_mmi/acntwdg.h"

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pixart.h"
#include "plat/debug.h"

namespace {

constexpr SizeC SYMBOL_SIZE(12, 17);

// Three quarters of a circle, open at the upper left, with a head at its
// top end pointing left: counted the other way round.
constexpr auto CURVED_ARROW = [] {
    pixart::CanvasC<12, 17> c;
    c.ellipse(0, 3, 12, 12);
    c.erase(0, 0, 6, 9);
    c.rows(3, 0, {
        "...#",
        "..##",
        ".###",
        "####",
        ".###",
        "..##",
        "...#",
    });
    return c.bytes();
}();
constexpr auto NO_ARROW = pixart::blank<12, 17>();

const BitmapC s_bmpCurvedArrow(SYMBOL_SIZE, CURVED_ARROW.data(), 0);
const BitmapC s_bmpNoArrow(SYMBOL_SIZE, NO_ARROW.data(), 0);

} // namespace

AngleCountStateWdgC::AngleCountStateWdgC() : StateSymbWdgC(WDG_ANGLECOUNT_STATE)
{
}

AngleCountStateWdgC::~AngleCountStateWdgC() = default;

bool AngleCountStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_ANGLECOUNT_STATE);
    return true;
}

const BitmapC& AngleCountStateWdgC::getSymbol(std::int16_t i_setting)
{
    // The blank is as large as the arrow, so either symbol takes up the same area.
    return i_setting == 1 ? s_bmpCurvedArrow : s_bmpNoArrow;
}

void AngleCountStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    std::int16_t setting = 0;
    const RcT rc = olmetGetSysShort(STA_HZ_COUNTING, &setting);
    // A failed query draws nothing, so the preset 0 is not shown as a state.
    if (QUARLO_ASSERT(RC_OK == rc)) {
        drawOnChange(i_pDC, setting, &getSymbol(setting));
    }
}
