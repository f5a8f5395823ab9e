// "Basic Latin 24x24": the font built into the software, so that text can
// be drawn whatever the UI package holds.
//
// Its 256 glyphs (Latin-1 codes) are 11 x 24 cells; the letters stand on
// row 20 with capitals from row 3, descenders reach row 23. Codes that have
// no glyph are blank cells.
#pragma once

#include <array>
#include <cstdint>

#include "lib_mmi/font.h"

class IFontC : public FontC {
public:
    static constexpr std::uint16_t ID = 10000;
    static constexpr int ANSI_CHARS = 256;
    static constexpr int CELL_WIDTH = 11;
    static constexpr int CELL_HEIGHT = 24;
    static constexpr int GLYPH_BYTES = CELL_WIDTH * ((CELL_HEIGHT + 7) / 8);

    using GlyphTableT = std::array<std::uint8_t, ANSI_CHARS * GLYPH_BYTES>;

    // The one built-in font; built on first use.
    static IFontC& getInstance();

    std::uint16_t getNumChars() const override;
    std::uint16_t getMinCharCode() const override { return 0; }
    std::uint16_t getMaxCharCode() const override { return ANSI_CHARS - 1; }
    bool hasChar(std::uint16_t i_code) const override { return i_code < ANSI_CHARS; }
    const BitmapC* getGlyph(std::uint16_t i_code) override;
    bool isValid() const override;

    // The glyphs in page layout, GLYPH_BYTES per code.
    static const GlyphTableT& getGlyphTable();

private:
    IFontC();

    BitmapC m_glyph;
};
