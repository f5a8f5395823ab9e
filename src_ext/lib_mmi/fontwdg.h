// The font leaf of a page: names the package font in which the leaves that
// follow it on the page are drawn, so that a crowded dialog can use a
// smaller font than the rest of the package. It has no adget, takes no
// focus and draws nothing; its own field in the layout stream is the 16-bit
// font id.
#pragma once

#include <cstdint>

#include "lib_mmi/widget.h"

class FontWdgC : public LeafWdgC {
public:
    FontWdgC();
    ~FontWdgC() override;

    void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd) override;
    bool write(UIOStreamC& io_stream) const override;
    bool read(UIIStreamC& io_stream) override;

    std::uint16_t getNamedFontId() const { return m_namedFontId; }

private:
    std::uint16_t m_namedFontId;
};
