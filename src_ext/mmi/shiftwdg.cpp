/*
 * Shows an arrow while the shift state is 1 and a blank of the same size otherwise. draw() polls
 * the state and paints just when the picture differs from the one remembered in m_shown;
 * resetString() forgets that picture, so the next draw paints again.
 */
#include "lib_mmi/shiftwdg.h"

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pixart.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

constexpr SizeC SYMBOL_SIZE(6, 8);

constexpr auto SHIFT_ON = pixart::fromRows<6, 8>({
    "..##..",
    ".####.",
    "######",
    "..##..",
    "..##..",
    "..##..",
    "..##..",
    "......",
});
constexpr auto SHIFT_OFF = pixart::blank<6, 8>();

const BitmapC s_bmpShiftOn(SYMBOL_SIZE, SHIFT_ON.data(), 0);
const BitmapC s_bmpShiftOff(SYMBOL_SIZE, SHIFT_OFF.data(), 0);

} // namespace

ShiftStateWdgC::ShiftStateWdgC() : LeafWdgC(WDG_SHIFT_STATE, -1), m_shown(SHOWN_NONE)
{
}

ShiftStateWdgC::~ShiftStateWdgC() = default;

bool ShiftStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_SHIFT_STATE);
    return true;
}

void ShiftStateWdgC::resetString()
{
    m_shown = SHOWN_NONE;
}

const BitmapC& ShiftStateWdgC::getSymbol(std::uint8_t i_shiftState)
{
    return i_shiftState == 1 ? s_bmpShiftOn : s_bmpShiftOff;
}

void ShiftStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    const std::uint8_t state = olmetGetShiftState();
    const std::int16_t shown = state == 1 ? 0 : 1;
    // On a missing context m_shown stays unchanged, so the picture is still painted later.
    // SHOWN_NONE must differ from 0 and 1 for the first draw to paint.
    if (shown == m_shown || i_pDC == nullptr) {
        return;
    }
    m_shown = shown;
    i_pDC->drawBitmap(getPosition(), getSymbol(state));
}
