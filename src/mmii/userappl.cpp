#include "mmii/userappl.h"

namespace {

// Every application class made with `new` is listed here, so that a chunk
// holds the largest of them.
constexpr std::uint32_t APPL_CHUNK_SIZE = largestSizeOf<UserApplicationC>();

alignas(std::max_align_t) unsigned char s_aucApplChunks[MemoryManagerC::storageSize(
    APPL_CHUNK_SIZE, UserApplicationC::NOF_POOL_CHUNKS)];

} // namespace

constinit ClassPoolC UserApplicationC::s_pool{"UserApplicationC", s_aucApplChunks, APPL_CHUNK_SIZE,
                                              UserApplicationC::NOF_POOL_CHUNKS};

bool UserApplicationC::isPoolObject() const
{
    return s_pool.isInUse(this);
}

void* UserApplicationC::operator new(std::size_t i_size) noexcept
{
    return s_pool.alloc(i_size);
}

void UserApplicationC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}
