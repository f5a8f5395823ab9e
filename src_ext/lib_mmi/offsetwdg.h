// The offset symbol: an upright bar over a dot, drawn when offsets become
// active (short 168 = 1). It is not erased when they end; the next full
// repaint of the page takes it away.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"

class OffsetStateWdgC : public LeafWdgC {
public:
    // System short value that tells whether offsets are active.
    static constexpr std::uint16_t STA_OFFSETS = 168;

    OffsetStateWdgC();
    ~OffsetStateWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;
    void resetString() override;

    static const BitmapC& getSymbol();

private:
    // Whether the value was 1 when last read.
    std::uint8_t m_bShown;
};
