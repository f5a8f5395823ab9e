#include "lib_mmi/memmng.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "plat/debug.h"

MemoryManagerC::MemoryManagerC(const char* i_className, void* i_buf, std::uint32_t i_chunkSize,
                               std::uint16_t i_nofChunks)
    : CHUNK_SIZE(effectiveChunkSize(i_chunkSize)),
      NOF_CHUNKS(i_nofChunks),
      m_pcClassName(i_className),
      m_buf(static_cast<unsigned char*>(i_buf))
{
    QUARLO_ASSERT(NULL != m_buf);
    QUARLO_ASSERT(NOF_CHUNKS > 0);
    QUARLO_ASSERT(CHUNK_SIZE >= MIN_CHUNK_SIZE);
    if (m_buf == nullptr) {
        return;  // no storage: a pool that never hands out a chunk
    }
    // Chunk 0 first, so that a fresh pool hands out chunks in address order.
    for (std::uint16_t i = NOF_CHUNKS; i > 0; --i) {
        link(chunk(static_cast<std::uint16_t>(i - 1)));
    }
}

void* MemoryManagerC::alloc(std::size_t i_size)
{
    if (!QUARLO_ASSERT(i_size <= CHUNK_SIZE)) {
        return nullptr;
    }
    if (m_pFreeList == nullptr) {
        // A refused request still counts towards the high-water mark, so that
        // the report shows a pool that was too small; the used count itself
        // stays the number of chunks handed out.
        m_usMaxUsed = std::max<std::uint16_t>(m_usMaxUsed, static_cast<std::uint16_t>(m_usUsed + 1));
        return nullptr;
    }
    FreeChunkS* const result = m_pFreeList;
    m_pFreeList = result->m_pNext;
    if (hasMarks()) {
        setMark(result, 0);
    }
    ++m_usUsed;
    m_usMaxUsed = std::max(m_usMaxUsed, m_usUsed);
    return result;
}

void MemoryManagerC::free(void* i_ptr)
{
    if (i_ptr == nullptr) {
        return;
    }
    // Linking a foreign pointer or a chunk twice would hand out the same
    // memory twice later, so such a request only gets reported.
    if (!QUARLO_ASSERT(this->controls(i_ptr)) || !QUARLO_ASSERT(!this->isFree(i_ptr))) {
        return;
    }
    link(i_ptr);
    --m_usUsed;
}

bool MemoryManagerC::controls(const void* i_ptr) const
{
    if (m_buf == nullptr || i_ptr == nullptr) {
        return false;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(m_buf);
    const auto ptr = reinterpret_cast<std::uintptr_t>(i_ptr);
    if (ptr < start) {
        return false;
    }
    const std::uintptr_t offset = ptr - start;
    return offset < std::uintptr_t{CHUNK_SIZE} * NOF_CHUNKS && offset % CHUNK_SIZE == 0;
}

bool MemoryManagerC::isFree(const void* i_ptr) const
{
    // Only a chunk of this pool can be asked for its mark.
    if (hasMarks() && controls(i_ptr) && markOf(i_ptr) != freeMark()) {
        return false;
    }
    return isOnFreeList(i_ptr);
}

void MemoryManagerC::report() const
{
    plat::debugPrintf("MemoryManager report - Class: %s, MaxChunks used: %d, MaxChunks avail: %d\n",
                      m_pcClassName, static_cast<int>(m_usMaxUsed), static_cast<int>(NOF_CHUNKS));
}

bool MemoryManagerC::isValid() const
{
    return m_buf != nullptr && NOF_CHUNKS > 0 && CHUNK_SIZE >= MIN_CHUNK_SIZE && m_usUsed <= NOF_CHUNKS;
}

void MemoryManagerC::link(void* i_ptr)
{
    m_pFreeList = ::new (i_ptr) FreeChunkS{m_pFreeList};
    if (hasMarks()) {
        setMark(i_ptr, freeMark());
    }
}

std::uintptr_t MemoryManagerC::freeMark() const
{
    // Differs from pool to pool, and is unlikely as a value of an object.
    return reinterpret_cast<std::uintptr_t>(m_buf) ^ static_cast<std::uintptr_t>(0xA5C3F00DB17E5EEDull);
}

std::uintptr_t MemoryManagerC::markOf(const void* i_chunk) const
{
    std::uintptr_t mark;
    std::memcpy(&mark, static_cast<const unsigned char*>(i_chunk) + sizeof(FreeChunkS), sizeof mark);
    return mark;
}

void MemoryManagerC::setMark(void* i_chunk, std::uintptr_t i_mark)
{
    std::memcpy(static_cast<unsigned char*>(i_chunk) + sizeof(FreeChunkS), &i_mark, sizeof i_mark);
}

bool MemoryManagerC::isOnFreeList(const void* i_ptr) const
{
    for (const FreeChunkS* p = m_pFreeList; p != nullptr; p = p->m_pNext) {
        if (p == i_ptr) {
            return true;
        }
    }
    return false;
}

void ClassPoolC::start()
{
    if (!QUARLO_ASSERT(!isUp())) {
        return;
    }
    m_optManager.emplace(m_pcClassName, m_pvBuf, m_ulChunkSize, m_usNofChunks);
}

void ClassPoolC::stop()
{
    if (!m_optManager) {
        return;
    }
    m_optManager->report();
    m_optManager.reset();
}

void* ClassPoolC::alloc(std::size_t i_size)
{
    // Before start-up or after exit there is no pool to take from.
    if (!QUARLO_ASSERT(isUp())) {
        return nullptr;
    }
    return m_optManager->alloc(i_size);
}

void ClassPoolC::free(void* i_ptr)
{
    if (i_ptr == nullptr || !QUARLO_ASSERT(isUp())) {
        return;
    }
    m_optManager->free(i_ptr);
}
