// Reader of "FNT0" font files (little-endian), the fonts that an authoring
// tool adds to a layout.
//
// File layout: 4 bytes magic, u32 bytes that follow the 56-byte header, u32
// glyph table size, u16 font id, 20 name bytes, five u16 kept as they are,
// u8 cell width, u8 cell height, u16 bytes per glyph, u16 glyph count, u16
// type, u16 status, one more u16; then the glyph table: per glyph its u16
// code and its bitmap, in ascending order of code.
//
// A file is taken only when its sizes agree with each other and with its
// length: a font that claims more glyphs than it holds would otherwise end
// up in a package that the instrument refuses or misdraws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class LFontC;

namespace ostrel {

class FeFontC {
public:
    static constexpr std::size_t MAGIC_BYTES = 4;
    static constexpr std::size_t HEADER_BYTES = 40;
    static constexpr std::size_t INFO_BYTES = 12;
    static constexpr std::size_t FILE_HEADER_SIZE = MAGIC_BYTES + HEADER_BYTES + INFO_BYTES;
    static constexpr std::size_t NAME_BYTES = 20;
    // The header length that a font entry of a package states.
    static constexpr std::uint32_t ENTRY_HEADER_LENGTH = 56;

    // Reads a whole file image; false, with a debug line naming the fault,
    // when it is no font file or is damaged. The object keeps its own copy.
    bool read(const std::uint8_t* i_pImage, std::size_t i_length);

    std::uint16_t getId() const;
    std::uint8_t getWidth() const { return m_info[0]; }
    std::uint8_t getHeight() const { return m_info[1]; }
    std::uint16_t getBytesPerGlyph() const;
    std::uint16_t getGlyphCount() const;
    std::uint32_t getGlyphTableSize() const { return static_cast<std::uint32_t>(m_glyphTable.size()); }

    // Hands the font to a package font object, which keeps its own copy and
    // writes it into the package.
    bool fill(LFontC& io_font) const;

    bool isValid() const;

private:
    std::array<std::uint8_t, MAGIC_BYTES> m_magic{};
    // File offsets 4 .. 43.
    std::array<std::uint8_t, HEADER_BYTES> m_header{};
    // File offsets 44 .. 55.
    std::array<std::uint8_t, INFO_BYTES> m_info{};
    // The records as in the file (little-endian codes).
    std::vector<std::uint8_t> m_glyphTable;
    bool m_bRead = false;
};

} // namespace ostrel
