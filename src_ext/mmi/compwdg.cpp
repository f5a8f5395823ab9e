/*
 * Paints a vial for a status setting, crossed out when the setting is 0. Both pictures come from
 * vial() at compile time; draw() reads the setting and leaves the painting to drawOnChange().
 */
#include "lib_mmi/compwdg.h"

#include "lib_mmi/pixart.h"
#include "plat/debug.h"

namespace {

constexpr SizeC SYMBOL_SIZE(20, 19);

constexpr pixart::CanvasC<20, 19> vial()
{
    pixart::CanvasC<20, 19> c;
    c.frame(0, 6, 20, 7);
    // The bubble is 8 wide from column 6, which leaves 6 columns on both sides of 20; the marks at
    // 4 and 15 lie evenly as well.
    c.ellipse(6, 7, 8, 5, true);
    c.line(4, 5, 4, 13);
    c.line(15, 5, 15, 13);
    return c;
}

constexpr auto COMPENSATOR_ON = vial().bytes();
constexpr auto COMPENSATOR_OFF = [] {
    pixart::CanvasC<20, 19> c = vial();
    c.line(0, 0, 19, 18);
    // A second line one column over makes the stroke thicker.
    c.line(1, 0, 19, 17);
    return c.bytes();
}();

const BitmapC s_bmpCompensatorOn(SYMBOL_SIZE, COMPENSATOR_ON.data(), 0);
const BitmapC s_bmpCompensatorOff(SYMBOL_SIZE, COMPENSATOR_OFF.data(), 0);

} // namespace

CompensatorStateWdgC::CompensatorStateWdgC() : StateSymbWdgC(WDG_COMPENSATOR_STATE)
{
}

CompensatorStateWdgC::~CompensatorStateWdgC() = default;

bool CompensatorStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_COMPENSATOR_STATE);
    return true;
}

const BitmapC& CompensatorStateWdgC::getSymbol(std::int16_t i_setting)
{
    // Any value but 0, negative ones too, counts as on.
    return i_setting == 0 ? s_bmpCompensatorOff : s_bmpCompensatorOn;
}

void CompensatorStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    const std::int16_t setting = sysShortOrZero(STA_COMPENSATOR);
    drawOnChange(i_pDC, setting, &getSymbol(setting));
}
