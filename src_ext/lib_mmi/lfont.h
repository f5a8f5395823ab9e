// A font of the UI package: one "FNT0" entry of the fonts package.
//
// Entry layout (numbers big-endian):
//    0  4  magic "FNT0"              34 10  five 16-bit values, kept
//    4  4  header length (56)        44  1  cell width
//    8  4  glyph data size           45  1  cell height
//   12  2  font id                   46  2  bytes per glyph = w * ceil(h / 8)
//   14 20  name, 8-bit, zero-ended   48  2  glyph count
//                                    50  2  type (bit 0: codes consecutive)
//                                    52  2  status
//                                    54  2  one more value, kept
//   56 ..  glyph records: 16-bit code, then the glyph in page layout; in
//          ascending order of code. The entry ends after the last record.
//
// A font read from a package uses its glyph records in place; the package
// buffer must outlive it. The layout compiler builds fonts from font files
// with setFromFile, which gives the font its own copy.
#pragma once

#include <cstdint>
#include <memory>

#include "lib_mmi/font.h"

class UIIStreamC;
class UIOStreamC;

struct FontHeaderS {
    static constexpr int NAME_BYTES = 20;
    static constexpr int NUM_KEPT = 5;

    std::uint8_t m_aucMagic[4] = {};
    std::int32_t m_lHeaderLength = 0;
    std::int32_t m_lGlyphDataSize = 0;
    std::uint16_t m_usId = 0;
    char m_acName[NAME_BYTES] = {};
    std::uint16_t m_ausKept[NUM_KEPT] = {};
    std::uint8_t m_ucWidth = 0;
    std::uint8_t m_ucHeight = 0;
    std::uint16_t m_usBytesPerGlyph = 0;
    std::uint16_t m_usGlyphCount = 0;
    std::uint16_t m_usType = 0;
    std::uint16_t m_usStatus = 0;
    std::uint16_t m_usLast = 0;
    // The glyph records: big-endian codes when read from a package, codes in
    // host byte order when handed to setFromFile.
    const std::uint8_t* m_pGlyphRecords = nullptr;
};

class LFontC : public FontC {
public:
    static constexpr std::uint8_t MAGIC[4] = {'F', 'N', 'T', '0'};
    // Bytes of the entry header as read and written.
    static constexpr std::int32_t HEADER_LENGTH = 56;
    // Type bit: the glyph codes run without gaps from the first record on.
    static constexpr std::uint16_t TYPE_CONSECUTIVE = 0x0001;

    // An empty font, without glyph data.
    LFontC();
    ~LFontC() override;

    std::uint16_t getNumChars() const override;
    std::uint16_t getMinCharCode() const override { return m_usMinCode; }
    std::uint16_t getMaxCharCode() const override { return m_usMaxCode; }
    bool hasChar(std::uint16_t i_code) const override;
    const BitmapC* getGlyph(std::uint16_t i_code) override;

    // Takes a header and glyph records with codes in host byte order and
    // keeps its own copy with big-endian codes (the writer's side). Codes
    // are not scanned: the minimum and maximum code stay 0.
    virtual bool setFromFile(const FontHeaderS& i_rHeader);
    virtual bool write(UIOStreamC& io_rUiout) const;
    // Reads one font entry; the glyph records stay in the stream's buffer.
    // False when a check of the entry fails.
    virtual bool read(UIIStreamC& io_rUiin);
    // The bitmap bytes of a character's glyph, or none.
    virtual const std::uint8_t* getGlyphData(std::uint16_t i_code) const;

    bool isValid() const override;

    const FontHeaderS& getHeader() const { return m_header; }
    bool isOwner() const { return m_pOwnRecords != nullptr; }

private:
    void takeHeader();

    FontHeaderS m_header;
    const std::uint8_t* m_pGlyphData;
    // Bytes per glyph + 2 for the code.
    std::uint16_t m_usRecordSize;
    std::uint16_t m_usMinCode;
    std::uint16_t m_usMaxCode;
    BitmapC m_glyphBmp;
    // Set when the font holds its own copy of the records (setFromFile).
    std::unique_ptr<std::uint8_t[]> m_pOwnRecords;
};
