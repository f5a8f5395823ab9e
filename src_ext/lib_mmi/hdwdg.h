// The horizontal-distance symbol that labels a distance field. It draws once and
// again only after the page was repainted as a whole.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"

class HdSymbWdgC : public LeafWdgC {
public:
    HdSymbWdgC();
    ~HdSymbWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool read(UIIStreamC& io_stream) override;
    void resetString() override;

    static const BitmapC& getSymbol();

private:
    std::uint8_t m_bDrawn;
};
