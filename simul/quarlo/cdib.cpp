/*
 * Holds a device-independent bitmap in memory and converts it from and to the packed form: a
 * 40-byte header, a colour table, then pixel rows. An object gets its header either from
 * attachInfo, which checks and copies a whole block, or from the constructor, after which
 * createSection supplies zeroed pixels. The size methods work from that header, and the other
 * methods rely on them for buffer sizes and row offsets. The colour table is the source for the
 * palette, which changes only when buildPalette runs.
 */
#include "quarlo/cdib.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "plat/debug.h"

namespace {

// Table length implied by the depth when the header states none. The result is 0 above 8 bits,
// where pixels carry their colour themselves.
int defaultColourCount(int i_bitCount)
{
    switch (i_bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// The packed form is little-endian, as bitmap files store it.
std::uint32_t readU32(const std::uint8_t* i_p)
{
    // Each byte is widened to unsigned before its shift, because a byte of 0x80 or more shifted by
    // 24 would not fit a signed int. The caller must ensure that four bytes are there.
    return std::uint32_t{i_p[0]} | (std::uint32_t{i_p[1]} << 8) | (std::uint32_t{i_p[2]} << 16) |
           (std::uint32_t{i_p[3]} << 24);
}

std::uint16_t readU16(const std::uint8_t* i_p)
{
    return static_cast<std::uint16_t>(i_p[0] | (i_p[1] << 8));
}

void writeU32(std::vector<std::uint8_t>& o_out, std::uint32_t i_value)
{
    for (int n = 0; n < 4; ++n) {
        o_out.push_back(static_cast<std::uint8_t>(i_value >> (8 * n)));
    }
}

void writeU16(std::vector<std::uint8_t>& o_out, std::uint16_t i_value)
{
    o_out.push_back(static_cast<std::uint8_t>(i_value));
    o_out.push_back(static_cast<std::uint8_t>(i_value >> 8));
}

bool refuseAttach()
{
    plat::debugOut(std::string(CDib::ATTACH_ERROR) + "\n");
    return false;
}

} // namespace

// Drops the old contents before checking anything, so a refused block leaves an empty object, not
// the previous bitmap. Members are filled only after every check has passed.
bool CDib::attachInfo(std::span<const std::uint8_t> i_block)
{
    *this = CDib();
    if (i_block.size() < INFO_HEADER_SIZE) {
        return refuseAttach();
    }
    const std::uint8_t* pBlock = i_block.data();
    InfoHeaderT info;
    info.size = readU32(pBlock);
    info.width = static_cast<std::int32_t>(readU32(pBlock + 4));
    info.height = static_cast<std::int32_t>(readU32(pBlock + 8));
    info.planes = readU16(pBlock + 12);
    info.bitCount = readU16(pBlock + 14);
    info.compression = readU32(pBlock + 16);
    info.sizeImage = readU32(pBlock + 20);
    info.xPelsPerMeter = static_cast<std::int32_t>(readU32(pBlock + 24));
    info.yPelsPerMeter = static_cast<std::int32_t>(readU32(pBlock + 28));
    info.clrUsed = readU32(pBlock + 32);
    info.clrImportant = readU32(pBlock + 36);

    const int bits = info.bitCount;
    // Depths of 16, 24 and 32 attach too, though getPixelIndex answers 0 for them.
    const bool bKnownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // Only plain rows can be painted; the height's sign says their order.
    if (info.size < INFO_HEADER_SIZE || info.size > i_block.size() || info.width <= 0 || info.height == 0 ||
        info.height == INT32_MIN || info.planes != 1 || !bKnownDepth || info.compression != 0 || info.clrUsed > 256) {
        return refuseAttach();
    }
    // With 8 bits and no stated count this gives 256 entries, so after a 40-byte header the pixels
    // start at 40 + 4 * 256 = 1064.
    const std::uint64_t colours = info.clrUsed != 0 ? info.clrUsed : static_cast<std::uint64_t>(defaultColourCount(bits));
    // Rows are padded to whole 32-bit words: 10 pixels of 4 bits are 40 bits, (40 + 31) / 32 = 2
    // words, 8 bytes. The 64-bit arithmetic keeps a huge width or height from wrapping and passing
    // the size check.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(info.width) * static_cast<std::uint64_t>(bits) + 31) / 32 * 4;
    const std::uint64_t needed = rowBytes * static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(info.height)));
    const std::uint64_t imageSize = info.sizeImage != 0 ? info.sizeImage : needed;
    // The table follows the header's stated size, so the extra fields of a longer header are
    // skipped.
    const std::size_t tableOffset = info.size;
    const std::uint64_t pixelOffset = tableOffset + 4 * colours;
    // The offset is compared first; otherwise the unsigned subtraction could wrap and let a short
    // block through.
    if (imageSize < needed || pixelOffset > i_block.size() || imageSize > i_block.size() - pixelOffset) {
        return refuseAttach();
    }

    // Kept as a plain header: the packed form is written back with 40 bytes.
    info.size = static_cast<std::uint32_t>(INFO_HEADER_SIZE);
    m_info = info;
    m_bHasInfo = true;
    m_colours.resize(static_cast<std::size_t>(colours));
    for (std::size_t n = 0; n < m_colours.size(); ++n) {
        const std::uint8_t* pEntry = pBlock + tableOffset + 4 * n;
        m_colours[n] = DibColourT{pEntry[0], pEntry[1], pEntry[2], pEntry[3]};
    }
    // The pixels are copied, so the bitmap does not depend on the block afterwards.
    m_pixels.assign(pBlock + pixelOffset, pBlock + pixelOffset + imageSize);
    buildPalette();
    return true;
}

std::vector<std::uint8_t> CDib::packed() const
{
    std::vector<std::uint8_t> block;
    if (!m_bHasInfo) {
        return block;
    }
    block.reserve(INFO_HEADER_SIZE + 4 * m_colours.size() + m_pixels.size());
    writeU32(block, static_cast<std::uint32_t>(INFO_HEADER_SIZE));
    writeU32(block, static_cast<std::uint32_t>(m_info.width));
    writeU32(block, static_cast<std::uint32_t>(m_info.height));
    writeU16(block, m_info.planes);
    writeU16(block, m_info.bitCount);
    writeU32(block, m_info.compression);
    writeU32(block, m_info.sizeImage);
    writeU32(block, static_cast<std::uint32_t>(m_info.xPelsPerMeter));
    writeU32(block, static_cast<std::uint32_t>(m_info.yPelsPerMeter));
    // The table written is the one read back, whatever the header said.
    writeU32(block, static_cast<std::uint32_t>(m_colours.size()));
    writeU32(block, m_info.clrImportant);
    for (const DibColourT& colour : m_colours) {
        block.insert(block.end(), {colour.blue, colour.green, colour.red, colour.reserved});
    }
    // Pixel memory of the full image size, created or not.
    std::vector<std::uint8_t> pixels = m_pixels;
    pixels.resize(getImageSize(), 0);
    block.insert(block.end(), pixels.begin(), pixels.end());
    return block;
}

// Sets up header and a table of default entries only; pixels come from createSection and the
// palette from buildPalette.
CDib::CDib(int i_width, int i_height, int i_bitsPerPixel)
{
    m_info.width = i_width;
    m_info.height = i_height;
    m_info.bitCount = static_cast<std::uint16_t>(i_bitsPerPixel);
    // Must precede the size calculation, since getRowBytes returns 0 while no header is marked
    // present.
    m_bHasInfo = true;
    m_info.sizeImage = static_cast<std::uint32_t>(getRowBytes() * static_cast<std::size_t>(std::abs(i_height)));
    const int colours = defaultColourCount(i_bitsPerPixel);
    m_info.clrUsed = static_cast<std::uint32_t>(colours);
    m_info.clrImportant = static_cast<std::uint32_t>(colours);
    m_colours.assign(static_cast<std::size_t>(colours), DibColourT{});
}

bool CDib::createSection()
{
    if (!m_bHasInfo) {
        return false;
    }
    // Existing pixels are kept, so a repeated call does not clear the image.
    if (m_pixels.empty()) {
        m_pixels.assign(getImageSize(), 0);
    }
    return QUARLO_ASSERT(!m_pixels.empty());
}

std::pair<int, int> CDib::getDimensions() const
{
    if (!m_bHasInfo) {
        return {0, 0};
    }
    // The height loses its sign here; isTopDown tells the row order.
    return {m_info.width, std::abs(m_info.height)};
}

std::size_t CDib::getRowBytes() const
{
    if (!m_bHasInfo || m_info.width <= 0) {
        return 0;
    }
    const std::size_t bits = static_cast<std::size_t>(m_info.width) * m_info.bitCount;
    return (bits + 31) / 32 * 4;
}

std::size_t CDib::getImageSize() const
{
    if (!m_bHasInfo) {
        return 0;
    }
    // A stated size wins over the computed one and may include bytes beyond the last row.
    if (m_info.sizeImage != 0) {
        return m_info.sizeImage;
    }
    return getRowBytes() * static_cast<std::size_t>(std::abs(m_info.height));
}

int CDib::getColourCount() const
{
    if (!m_bHasInfo) {
        return 0;
    }
    const int count = m_info.clrUsed != 0 ? static_cast<int>(m_info.clrUsed) : defaultColourCount(m_info.bitCount);
    if (!QUARLO_ASSERT(count >= 0 && count <= 256)) {
        return 0;
    }
    return count;
}

// Takes red in the lowest byte: 0x00102030 sets red 0x30, green 0x20, blue 0x10. The palette keeps
// its old entry until buildPalette runs again.
bool CDib::setColour(int i_index, std::uint32_t i_colourRef)
{
    if (i_index < 0 || static_cast<std::size_t>(i_index) >= m_colours.size()) {
        return false;
    }
    DibColourT& colour = m_colours[static_cast<std::size_t>(i_index)];
    colour.red = static_cast<std::uint8_t>(i_colourRef & 0xFF);
    colour.green = static_cast<std::uint8_t>((i_colourRef >> 8) & 0xFF);
    colour.blue = static_cast<std::uint8_t>((i_colourRef >> 16) & 0xFF);
    return true;
}

void CDib::buildPalette()
{
    if (m_colours.empty()) {
        return;
    }
    m_palette.clear();
    m_palette.reserve(m_colours.size());
    for (const DibColourT& colour : m_colours) {
        // Opaque alpha on top, then red, green, blue: the reverse of setColour's order, so that
        // example becomes 0xFF302010.
        m_palette.push_back(0xFF000000u | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) |
                            colour.blue);
    }
}

// Returns 0 for a position outside the image, missing pixels or a depth above 8 bits, which a
// caller cannot tell from a real index 0.
int CDib::getPixelIndex(int i_x, int i_y) const
{
    const auto [width, height] = getDimensions();
    const int bits = m_info.bitCount;
    if (m_pixels.empty() || i_x < 0 || i_y < 0 || i_x >= width || i_y >= height || (bits != 1 && bits != 4 && bits != 8)) {
        return 0;
    }
    // Bottom-up images store the last row first: with height 10, y = 0 reads row 9.
    const int row = isTopDown() ? i_y : height - 1 - i_y;
    const std::size_t bitOffset = static_cast<std::size_t>(i_x) * static_cast<std::size_t>(bits);
    const std::uint8_t byte = m_pixels[static_cast<std::size_t>(row) * getRowBytes() + bitOffset / 8];
    // The leftmost pixel sits in the most significant bits.
    const int shift = 8 - bits - static_cast<int>(bitOffset % 8);
    return (byte >> shift) & ((1 << bits) - 1);
}
