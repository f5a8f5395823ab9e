/*
 * Draws one of two shared bitmaps of equal size, chosen by the ATR state: the symbol for a
 * non-zero state, a blank for 0. The state is read afresh on each draw, and the base class
 * compares it with the last one drawn.
 */
#include "ostrel/atrwdg.h"

#include <array>

#include "plat/debug.h"

namespace {

constexpr SizeC SYMBOL_SIZE(AtrStateWdgC::SYMBOL_WIDTH, AtrStateWdgC::SYMBOL_HEIGHT);

// One byte per column from the left, bit 0 the top row.
constexpr std::array<std::uint8_t, AtrStateWdgC::SYMBOL_WIDTH> ATR_SYMBOL = {0x00, 0x18, 0x24, 0x42, 0x5E,
                                                                            0x5A, 0x56, 0x26, 0x19, 0x00};
// Has the size of the symbol, so that it covers the whole symbol when the state returns to 0.
constexpr std::array<std::uint8_t, AtrStateWdgC::SYMBOL_WIDTH> ATR_BLANK = {};

const BitmapC s_bmpAtr(SYMBOL_SIZE, ATR_SYMBOL.data(), 0);
const BitmapC s_bmpBlank(SYMBOL_SIZE, ATR_BLANK.data(), 0);

} // namespace

AtrStateWdgC::AtrStateWdgC() : StateSymbWdgC(WDG_ATR_STATE)
{
}

AtrStateWdgC::AtrStateWdgC(UIIStreamC& io_stream) : StateSymbWdgC(WDG_ATR_STATE)
{
    // The type can be checked only after this, since it comes from the record.
    read(io_stream);
    QUARLO_ASSERT(getType() == WidgetC::WDG_ATR_STATE);
}

AtrStateWdgC::~AtrStateWdgC() = default;

bool AtrStateWdgC::isValid() const
{
    return StateSymbWdgC::isValid() && getType() == WDG_ATR_STATE;
}

const BitmapC& AtrStateWdgC::getSymbol(std::int16_t i_state)
{
    return i_state == 0 ? s_bmpBlank : s_bmpAtr;
}

void AtrStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    const std::int16_t state = sysShortOrZero(STA_ATR);
    drawOnChange(i_pDC, state, &getSymbol(state));
}
