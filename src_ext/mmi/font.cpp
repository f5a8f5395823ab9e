#include "lib_mmi/font.h"

#include "lib_mmi/lfont.h"
#include "plat/debug.h"

namespace {

// The package fonts are the only fonts made with `new`.
constexpr std::uint32_t FONT_CHUNK_SIZE = largestSizeOf<LFontC>();

alignas(std::max_align_t) unsigned char s_aucFontChunks[MemoryManagerC::storageSize(
    FONT_CHUNK_SIZE, FontC::NOF_POOL_CHUNKS)];

} // namespace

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

bool FontC::isValid() const
{
    return m_name.isValid();
}

void* FontC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void FontC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}
