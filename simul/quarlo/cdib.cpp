#include "quarlo/cdib.h"

#include <cstdlib>

#include "plat/debug.h"

namespace {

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

} // namespace

CDib::CDib(int i_width, int i_height, int i_bitsPerPixel)
{
    m_info.width = i_width;
    m_info.height = i_height;
    m_info.bitCount = static_cast<std::uint16_t>(i_bitsPerPixel);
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
        m_palette.push_back(0xFF000000u | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) |
                            colour.blue);
    }
}

int CDib::getPixelIndex(int i_x, int i_y) const
{
    const auto [width, height] = getDimensions();
    const int bits = m_info.bitCount;
    if (m_pixels.empty() || i_x < 0 || i_y < 0 || i_x >= width || i_y >= height || (bits != 1 && bits != 4 && bits != 8)) {
        return 0;
    }
    const int row = isTopDown() ? i_y : height - 1 - i_y;
    const std::size_t bitOffset = static_cast<std::size_t>(i_x) * static_cast<std::size_t>(bits);
    const std::uint8_t byte = m_pixels[static_cast<std::size_t>(row) * getRowBytes() + bitOffset / 8];
    // The leftmost pixel sits in the most significant bits.
    const int shift = 8 - bits - static_cast<int>(bitOffset % 8);
    return (byte >> shift) & ((1 << bits) - 1);
}
