// The V-angle mode symbol: an up arrow for zenith angles (short 206 = 0), a
// right arrow for elevations (1), nothing for other modes.
#pragma once

#include <cstdint>

#include "lib_mmi/symbwdg.h"

class VAngleStateWdgC : public StateSymbWdgC {
public:
    // System short value of the V-angle display mode.
    static constexpr std::uint16_t STA_V_MODE = 206;

    VAngleStateWdgC();
    ~VAngleStateWdgC() override;

    // Draws only when the mode changed since the last drawing.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;

    static const BitmapC& getSymbol(std::int16_t i_mode);
};
