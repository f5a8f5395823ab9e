// The ATR-state symbol: shows whether automatic target recognition is on
// (short system value 158). Only layouts built by the compiler carry it; the
// instrument's own widget set has no class for the type.
#pragma once

#include <cstdint>

#include "lib_mmi/symbwdg.h"

class AtrStateWdgC : public StateSymbWdgC {
public:
    // System short value of the ATR state; 0 is off.
    static constexpr std::uint16_t STA_ATR = 158;
    // Size of the symbol and of the blank that replaces it.
    static constexpr int SYMBOL_WIDTH = 10;
    static constexpr int SYMBOL_HEIGHT = 8;

    // For layouts built in code: no position, no focus.
    AtrStateWdgC();
    // Reads the leaf record; the type must be WDG_ATR_STATE.
    explicit AtrStateWdgC(UIIStreamC& io_stream);
    ~AtrStateWdgC() override;

    // Draws when the state changed since the last drawing (or nothing has
    // been drawn yet): the symbol, or a blank for 0.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool isValid() const override;

    // The symbol for a state: a blank for 0, the ATR symbol otherwise.
    static const BitmapC& getSymbol(std::int16_t i_state);
};
