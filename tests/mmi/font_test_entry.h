// Hand-made "FNT0" font entries for the font and display-context tests,
// encoded here byte by byte so that the reader and the writer are both
// checked against the entry format rather than against each other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fonttest {

using Bytes = std::vector<std::uint8_t>;

struct Glyph {
    std::uint16_t code = 0;
    Bytes bitmap; // page layout, bytes-per-glyph long
};

struct FontSpec {
    std::uint16_t id = 20001;
    std::string name = "Test";
    std::uint8_t width = 8;
    std::uint8_t height = 12;
    int bytesPerGlyph = -1;  // -1: width * ceil(height / 8)
    int glyphCount = -1;     // -1: the number of glyphs
    int glyphDataSize = -1;  // -1: the bytes of the glyph records
    int headerLength = 56;
    std::uint16_t type = 0;
    std::uint16_t status = 0;
    std::vector<Glyph> glyphs;
};

inline int pageBytes(int i_width, int i_height)
{
    return i_width * ((i_height + 7) / 8);
}

// A glyph whose bytes tell the code apart: every byte is code + index.
inline Glyph patternGlyph(std::uint16_t i_code, int i_bytes)
{
    Glyph glyph{i_code, Bytes(static_cast<size_t>(i_bytes))};
    for (int i = 0; i < i_bytes; ++i) {
        glyph.bitmap[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i_code + i);
    }
    return glyph;
}

// Glyphs for the codes first..last of a font of the given cell size.
inline std::vector<Glyph> patternGlyphs(const FontSpec& i_spec, std::uint16_t i_first, std::uint16_t i_last)
{
    std::vector<Glyph> glyphs;
    for (unsigned code = i_first; code <= i_last; ++code) {
        glyphs.push_back(patternGlyph(static_cast<std::uint16_t>(code), pageBytes(i_spec.width, i_spec.height)));
    }
    return glyphs;
}

inline void putBe16(Bytes& io_bytes, unsigned i_value)
{
    io_bytes.push_back(static_cast<std::uint8_t>(i_value >> 8));
    io_bytes.push_back(static_cast<std::uint8_t>(i_value));
}

inline void putBe32(Bytes& io_bytes, std::uint32_t i_value)
{
    putBe16(io_bytes, i_value >> 16);
    putBe16(io_bytes, i_value & 0xFFFF);
}

inline Bytes glyphRecords(const FontSpec& i_spec)
{
    Bytes records;
    for (const Glyph& glyph : i_spec.glyphs) {
        putBe16(records, glyph.code);
        records.insert(records.end(), glyph.bitmap.begin(), glyph.bitmap.end());
    }
    return records;
}

inline Bytes encodeFontEntry(const FontSpec& i_spec)
{
    const Bytes records = glyphRecords(i_spec);
    const int bytesPerGlyph = i_spec.bytesPerGlyph >= 0 ? i_spec.bytesPerGlyph : pageBytes(i_spec.width, i_spec.height);
    const int glyphCount = i_spec.glyphCount >= 0 ? i_spec.glyphCount : static_cast<int>(i_spec.glyphs.size());
    const int dataSize = i_spec.glyphDataSize >= 0 ? i_spec.glyphDataSize : static_cast<int>(records.size());

    Bytes entry{'F', 'N', 'T', '0'};
    putBe32(entry, static_cast<std::uint32_t>(i_spec.headerLength));
    putBe32(entry, static_cast<std::uint32_t>(dataSize));
    putBe16(entry, i_spec.id);
    for (size_t i = 0; i < 20; ++i) {
        entry.push_back(i < i_spec.name.size() ? static_cast<std::uint8_t>(i_spec.name[i]) : 0);
    }
    for (unsigned kept = 1; kept <= 5; ++kept) {
        putBe16(entry, kept * 0x0101); // kept and written back, never used
    }
    entry.push_back(i_spec.width);
    entry.push_back(i_spec.height);
    putBe16(entry, static_cast<unsigned>(bytesPerGlyph));
    putBe16(entry, static_cast<unsigned>(glyphCount));
    putBe16(entry, i_spec.type);
    putBe16(entry, i_spec.status);
    putBe16(entry, 0x0606);
    entry.insert(entry.end(), records.begin(), records.end());
    return entry;
}

} // namespace fonttest
