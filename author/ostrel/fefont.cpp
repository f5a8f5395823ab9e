/*
 * Checks a font file image and turns it into the header and glyph records that a package font
 * takes. The object has to be filled by read before fill is called; read sets m_bRead as its last
 * step, and fill refuses an object without it. The getters decode the stored little-endian header
 * bytes at each call, so no decoded copy has to be kept in step. Glyph records keep the file's
 * byte order until fill converts their codes.
 */
#include "ostrel/fefont.h"

#include <cstring>

#include "lib_mmi/lfont.h"
#include "lib_mmi/uidesc.h"
#include "plat/debug.h"

namespace ostrel {

namespace {

constexpr std::uint8_t FONT_MAGIC[FeFontC::MAGIC_BYTES] = {'F', 'N', 'T', '0'};

// Put together byte by byte, so neither the alignment nor the byte order of the host matters: 0x34
// 0x12 gives 0x1234.
std::uint16_t le16(const std::uint8_t* i_p)
{
    return static_cast<std::uint16_t>(i_p[0] | (i_p[1] << 8));
}

std::uint32_t le32(const std::uint8_t* i_p)
{
    // The upper half is widened before the shift, which would otherwise push its top bits into the
    // sign of an int.
    return le16(i_p) | (std::uint32_t{le16(i_p + 2)} << 16);
}

// Offsets inside the header and info parts (file offset - 4, file offset - 44).
constexpr std::size_t HDR_FOLLOWING = 0;
constexpr std::size_t HDR_TABLE_SIZE = 4;
constexpr std::size_t HDR_ID = 8;
constexpr std::size_t HDR_NAME = 10;
// Offset 30 follows the 20 name bytes at 10 .. 29. The five words of 2 bytes end at 40, which is
// exactly HEADER_BYTES.
constexpr std::size_t HDR_KEPT = 30;
constexpr std::size_t NUM_KEPT = 5;
constexpr std::size_t INFO_BYTES_PER_GLYPH = 2;
constexpr std::size_t INFO_GLYPH_COUNT = 4;
constexpr std::size_t INFO_TYPE = 6;
constexpr std::size_t INFO_STATUS = 8;
// The last word of the info part: 10 + 2 makes INFO_BYTES.
constexpr std::size_t INFO_LAST = 10;

} // namespace

// On any failure the glyph table is empty and isValid is false, even when the object held a good
// font before. The header bytes are those of the refused file by then if it was at least 56 bytes
// long.
bool FeFontC::read(const std::uint8_t* i_pImage, std::size_t i_length)
{
    m_bRead = false;
    m_glyphTable.clear();
    if (i_pImage == nullptr || i_length < FILE_HEADER_SIZE) {
        plat::debugPrintf("AddFont: %zu bytes are too few for a font file\n", i_length);
        return false;
    }
    std::memcpy(m_magic.data(), i_pImage, MAGIC_BYTES);
    std::memcpy(m_header.data(), i_pImage + MAGIC_BYTES, HEADER_BYTES);
    std::memcpy(m_info.data(), i_pImage + MAGIC_BYTES + HEADER_BYTES, INFO_BYTES);
    if (std::memcmp(m_magic.data(), FONT_MAGIC, MAGIC_BYTES) != 0) {
        plat::debugOut("AddFont: not a font file (no \"FNT0\")\n");
        return false;
    }

    // The instrument reads this id as "no font" and drops the entry, so a
    // package holding it would silently lack the font.
    if (getId() == UIDescriptionC::NO_FONT) {
        plat::debugPrintf("AddFont: font id %u is the id of no font\n", static_cast<unsigned>(getId()));
        return false;
    }

    // Cannot wrap below 0, as shorter images were refused above.
    const std::size_t following = i_length - FILE_HEADER_SIZE;
    const std::uint32_t statedFollowing = le32(&m_header[HDR_FOLLOWING]);
    const std::uint32_t tableSize = le32(&m_header[HDR_TABLE_SIZE]);
    const std::uint16_t bytesPerGlyph = getBytesPerGlyph();
    const std::uint16_t glyphCount = getGlyphCount();
    // A glyph bitmap takes whole bytes in height: a 6 x 8 cell has 6 * 1 = 6 bytes, a 6 x 9 cell 6
    // * 2 = 12.
    const std::size_t cellBytes = std::size_t{getWidth()} * ((getHeight() + 7u) / 8u);
    // The stated length must match exactly, while the glyph table may end earlier; bytes after it
    // are not kept.
    if (statedFollowing != following || tableSize > following) {
        plat::debugPrintf("AddFont: damaged font file: it states %lu bytes after its header and a glyph table of "
                          "%lu bytes, it holds %zu\n",
                          static_cast<unsigned long>(statedFollowing), static_cast<unsigned long>(tableSize),
                          following);
        return false;
    }
    // Each record is a 2-byte code and its bitmap: 96 glyphs of 6 bytes need 96 * 8 = 768 bytes.
    // Together with the test above this keeps the record accesses below inside the image.
    if (bytesPerGlyph != cellBytes || std::size_t{glyphCount} * (bytesPerGlyph + 2u) != tableSize) {
        plat::debugPrintf("AddFont: damaged font file: %u glyphs of %u bytes in a %u x %u cell do not make a "
                          "glyph table of %lu bytes\n",
                          static_cast<unsigned>(glyphCount), static_cast<unsigned>(bytesPerGlyph),
                          static_cast<unsigned>(getWidth()), static_cast<unsigned>(getHeight()),
                          static_cast<unsigned long>(tableSize));
        return false;
    }
    const std::uint8_t* pTable = i_pImage + FILE_HEADER_SIZE;
    const std::size_t recordSize = bytesPerGlyph + 2u;
    // The instrument finds glyphs by binary search over the codes.
    for (std::size_t i = 1; i < glyphCount; ++i) {
        // Equal codes are refused as well as falling ones, so a code occurs once at most.
        if (le16(pTable + i * recordSize) <= le16(pTable + (i - 1) * recordSize)) {
            plat::debugPrintf("AddFont: damaged font file: glyph %zu is out of code order\n", i);
            return false;
        }
    }
    m_glyphTable.assign(pTable, pTable + tableSize);
    m_bRead = true;
    return true;
}

std::uint16_t FeFontC::getId() const
{
    return le16(&m_header[HDR_ID]);
}

std::uint16_t FeFontC::getBytesPerGlyph() const
{
    return le16(&m_info[INFO_BYTES_PER_GLYPH]);
}

std::uint16_t FeFontC::getGlyphCount() const
{
    return le16(&m_info[INFO_GLYPH_COUNT]);
}

bool FeFontC::fill(LFontC& io_font) const
{
    if (!QUARLO_ASSERT(isValid())) {
        return false;
    }
    FontHeaderS header;
    std::memcpy(header.m_aucMagic, m_magic.data(), MAGIC_BYTES);
    // In a package the field states the length of the entry's header, which
    // the instrument checks against the bytes it took; in the file it counts
    // the bytes after the header.
    header.m_lHeaderLength = static_cast<std::int32_t>(ENTRY_HEADER_LENGTH);
    header.m_lGlyphDataSize = static_cast<std::int32_t>(m_glyphTable.size());
    header.m_usId = getId();
    std::memcpy(header.m_acName, &m_header[HDR_NAME], NAME_BYTES);
    // The five words are not interpreted, just brought into host order.
    for (std::size_t i = 0; i < NUM_KEPT; ++i) {
        header.m_ausKept[i] = le16(&m_header[HDR_KEPT + 2 * i]);
    }
    header.m_ucWidth = getWidth();
    header.m_ucHeight = getHeight();
    header.m_usBytesPerGlyph = getBytesPerGlyph();
    header.m_usGlyphCount = getGlyphCount();
    header.m_usType = le16(&m_info[INFO_TYPE]);
    header.m_usStatus = le16(&m_info[INFO_STATUS]);
    header.m_usLast = le16(&m_info[INFO_LAST]);

    // The font takes the codes in host order.
    std::vector<std::uint8_t> records(m_glyphTable);
    const std::size_t recordSize = getBytesPerGlyph() + 2u;
    // Only the first two bytes of a record are rewritten; the bitmap behind them stays as it is.
    // The record size is at least 2, so the loop ends.
    for (std::size_t offset = 0; offset < records.size(); offset += recordSize) {
        const std::uint16_t code = le16(&m_glyphTable[offset]);
        std::memcpy(&records[offset], &code, sizeof code);
    }
    // Points into the local vector, so it is good only until this method returns; the font has to
    // take its copy during setFromFile.
    header.m_pGlyphRecords = records.data();
    return io_font.setFromFile(header);
}

bool FeFontC::isValid() const
{
    return m_bRead && m_glyphTable.size() == std::size_t{getGlyphCount()} * (getBytesPerGlyph() + 2u);
}

} // namespace ostrel
