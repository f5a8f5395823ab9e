// The laser-pointer symbol: a filled dot while the pointer is on (short 36
// = 1).
#pragma once

#include <cstdint>

#include "lib_mmi/symbwdg.h"

class LsrPtStateWdgC : public StateSymbWdgC {
public:
    // System short value of the laser pointer.
    static constexpr std::uint16_t STA_LASER_POINTER = 36;

    LsrPtStateWdgC();
    ~LsrPtStateWdgC() override;

    // Draws only when the value changed since the last drawing.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;

    // The dot for 1, the blank for every other value.
    static const BitmapC& getSymbol(std::int16_t i_value);
};
