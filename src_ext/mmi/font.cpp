/*
 * Gives fonts their storage and works out which pixel rows their glyphs ink. Fonts made with new
 * live in one fixed static pool, and the ink rows come from a single scan over the glyphs that is
 * then cached in the font.
 */
#include "lib_mmi/font.h"

#include <algorithm>

#include "lib_mmi/lfont.h"
#include "plat/debug.h"

namespace {

// The package fonts are the only fonts made with `new`.
constexpr std::uint32_t FONT_CHUNK_SIZE = largestSizeOf<LFontC>();

alignas(std::max_align_t) unsigned char s_aucFontChunks[MemoryManagerC::storageSize(
    FONT_CHUNK_SIZE, FontC::NOF_POOL_CHUNKS)];

} // namespace

// As a constant-initialized object the pool is ready before any static constructor runs.
constinit ClassPoolC FontC::s_pool{"FontC", s_aucFontChunks, FONT_CHUNK_SIZE, FontC::NOF_POOL_CHUNKS};

FontC::FontC() : m_size(0, 0), m_id(0), m_type(0), m_status(0)
{
    QUARLO_ASSERT(WStringC () == m_name);
    QUARLO_ASSERT(SizeC (0, 0) == m_size);
    QUARLO_ASSERT(0 == m_id);
    QUARLO_ASSERT(0 == m_type);
    QUARLO_ASSERT(0 == m_status);
}

bool FontC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

const FontC::InkRowsS& FontC::getInkRows()
{
    if (m_bInkRowsFound) {
        return m_inkRows;
    }
    // The range starts empty, so the first inked row replaces both ends; last still at -1
    // afterwards means no ink was found.
    int first = m_size.getY();
    int last = -1;
    for (int code = getMinCharCode(); code <= getMaxCharCode(); ++code) {
        const BitmapC* const pGlyph = hasChar(static_cast<std::uint16_t>(code)) ? getGlyph(static_cast<std::uint16_t>(code)) : nullptr;
        if (pGlyph == nullptr || pGlyph->getData() == nullptr) {
            continue;
        }
        const int w = pGlyph->getSize().getX();
        const int h = pGlyph->getSize().getY();
        for (int y = 0; y < h; ++y) {
            // Glyph bytes hold eight rows each, bit 0 on top: row 10 of a glyph 6 wide is bit 2 of
            // bytes 6 to 11.
            const std::uint8_t* const pBand = pGlyph->getData() + w * (y / 8);
            if (std::any_of(pBand, pBand + w, [y](std::uint8_t i_byte) { return ((i_byte >> (y % 8)) & 1) != 0; })) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
    }
    m_inkRows = last < 0 ? InkRowsS{0, m_size.getY() - 1} : InkRowsS{first, last};
    m_bInkRowsFound = true;
    return m_inkRows;
}

bool FontC::isValid() const
{
    return m_name.isValid();
}

void* FontC::operator new(std::size_t i_size) noexcept
{
    // Since this is noexcept, a null from the pool makes the new expression yield null without
    // running the constructor.
    return s_pool.alloc(i_size);
}

void FontC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}
