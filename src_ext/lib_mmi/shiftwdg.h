// The shift symbol of a page: an up arrow while the keypad's shift is on.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"

class ShiftStateWdgC : public LeafWdgC {
public:
    ShiftStateWdgC();
    ~ShiftStateWdgC() override;

    // Draws only when the shift state changed since the last drawing.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;
    void resetString() override;

    // The arrow for shift state 1, the blank for every other state.
    static const BitmapC& getSymbol(std::uint8_t i_shiftState);

private:
    // 0 after the arrow was drawn, 1 after the blank, -1 before either.
    static constexpr std::int16_t SHOWN_NONE = -1;

    std::int16_t m_shown;
};
