// The battery symbol: an outline filled to the quarters that the battery
// level (short 90) stands for.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"

class BatteryStateWdgC : public LeafWdgC {
public:
    // System short value of the battery level.
    static constexpr std::uint16_t STA_BATTERY = 90;

    BatteryStateWdgC();
    ~BatteryStateWdgC() override;

    // Draws only when the level index changed since the last drawing.
    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;
    void resetString() override;

    // The level index: one step per 2.5 level units, cut toward zero, so
    // that 1 to 4 are the filled quarters.
    static std::int32_t levelIndex(std::int16_t i_level);
    // Index 1 to 4: that many quarters filled; any other index: empty.
    static const BitmapC& getSymbol(std::int32_t i_index);

private:
    static constexpr std::int32_t SHOWN_NONE = 0x7FFF;

    std::int32_t m_shown;
};
