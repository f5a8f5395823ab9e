// The compensator symbol: a level vial, crossed out while the compensator
// is off (short 173 = 0).
#pragma once

#include <cstdint>

#include "lib_mmi/symbwdg.h"

class CompensatorStateWdgC : public StateSymbWdgC {
public:
    // System short value of the compensator setting.
    static constexpr std::uint16_t STA_COMPENSATOR = 173;

    CompensatorStateWdgC();
    ~CompensatorStateWdgC() override;

    // Draws only when the setting changed since the last drawing.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;

    // The crossed-out vial for 0, the plain one for every other value.
    static const BitmapC& getSymbol(std::int16_t i_setting);
};
