// The Hz counting-direction symbol: a curved arrow while horizontal angles
// are counted the other way round (short 171 = 1).
#pragma once

#include <cstdint>

#include "lib_mmi/symbwdg.h"

class AngleCountStateWdgC : public StateSymbWdgC {
public:
    // System short value of the Hz counting direction.
    static constexpr std::uint16_t STA_HZ_COUNTING = 171;

    AngleCountStateWdgC();
    ~AngleCountStateWdgC() override;

    // Draws only when the setting changed since the last drawing.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;

    // The arrow for setting 1, the blank for every other setting.
    static const BitmapC& getSymbol(std::int16_t i_setting);
};
