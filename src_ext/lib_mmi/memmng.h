// Per-class memory pools.
//
// Nothing of the onboard software comes from the general heap while it runs:
// each class that is created with `new` takes its objects from a pool of
// fixed-size chunks reserved for it, so memory use is known at build time and
// running out shows up as a failed `new` of one class.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

class MemoryManagerC {
public:
    // A free chunk holds the link to the next free one.
    static constexpr std::uint32_t MIN_CHUNK_SIZE = sizeof(void*);

    // The chunk size a pool really uses for a requested size: at least
    // MIN_CHUNK_SIZE and a whole number of links, so that every chunk starts
    // on a boundary where a link (and any object with a pointer) may lie.
    static constexpr std::uint32_t effectiveChunkSize(std::uint32_t i_chunkSize)
    {
        const std::uint32_t size = std::max(i_chunkSize, MIN_CHUNK_SIZE);
        return (size + MIN_CHUNK_SIZE - 1) / MIN_CHUNK_SIZE * MIN_CHUNK_SIZE;
    }

    // Bytes of storage the owner must provide for a pool of this shape.
    static constexpr std::size_t storageSize(std::uint32_t i_chunkSize, std::uint16_t i_nofChunks)
    {
        return std::size_t{effectiveChunkSize(i_chunkSize)} * i_nofChunks;
    }

    // i_buf: storageSize(i_chunkSize, i_nofChunks) bytes aligned for the
    // objects served; owned by the caller and outliving the pool.
    MemoryManagerC(const char* i_className, void* i_buf, std::uint32_t i_chunkSize,
                   std::uint16_t i_nofChunks);
    MemoryManagerC(const MemoryManagerC&) = delete;
    MemoryManagerC& operator=(const MemoryManagerC&) = delete;

    // A free chunk, or none when the pool is empty or the request is larger
    // than a chunk.
    void* alloc(std::size_t i_size);
    // Returns a chunk; none is ignored, and so is anything that is not a
    // chunk of this pool in use.
    void free(void* i_ptr);

    bool controls(const void* i_ptr) const;
    bool isFree(const void* i_ptr) const;
    // Whether the pointer is a chunk of this pool handed out and not returned.
    bool isInUse(const void* i_ptr) const { return controls(i_ptr) && !isFree(i_ptr); }

    void report() const;
    bool isValid() const;

    const char* getClassName() const { return m_pcClassName; }
    std::uint16_t getUsed() const { return m_usUsed; }
    // The most chunks ever asked for at once, refused requests included.
    std::uint16_t getMaxUsed() const { return m_usMaxUsed; }

    const std::uint32_t CHUNK_SIZE;
    const std::uint16_t NOF_CHUNKS;

private:
    struct FreeChunkS {
        FreeChunkS* m_pNext;
    };

    unsigned char* chunk(std::uint16_t i_index) const { return m_buf + std::size_t{CHUNK_SIZE} * i_index; }
    // Links i_ptr in front of the free list and marks it as free.
    void link(void* i_ptr);
    // Chunks of two words or more carry a mark behind the link while they
    // are free, so that telling a chunk in use from a free one needs no walk
    // of the free list unless the mark is there.
    bool hasMarks() const { return CHUNK_SIZE >= 2 * sizeof(void*); }
    std::uintptr_t freeMark() const;
    std::uintptr_t markOf(const void* i_chunk) const;
    void setMark(void* i_chunk, std::uintptr_t i_mark);
    bool isOnFreeList(const void* i_ptr) const;

    const char* m_pcClassName;
    unsigned char* m_buf;
    FreeChunkS* m_pFreeList = nullptr;
    std::uint16_t m_usUsed = 0;
    std::uint16_t m_usMaxUsed = 0;
};

// The pool of one class as the start-up list sees it: the storage, and the
// manager while the pool is up. Objects of this class are constant-initialised
// statics, so they exist before any start-up code runs and need no
// destruction at exit; MmiC brings the managers up and down in a fixed order.
class ClassPoolC {
public:
    constexpr ClassPoolC(const char* i_className, void* i_buf, std::uint32_t i_chunkSize,
                         std::uint16_t i_nofChunks)
        : m_pcClassName(i_className), m_pvBuf(i_buf), m_ulChunkSize(i_chunkSize), m_usNofChunks(i_nofChunks)
    {
    }
    ClassPoolC(const ClassPoolC&) = delete;
    ClassPoolC& operator=(const ClassPoolC&) = delete;

    // Builds an empty pool over the storage.
    void start();
    // Writes the pool's report and drops it; its objects must be gone.
    void stop();
    bool isUp() const { return m_optManager.has_value(); }

    // none while the pool is down
    MemoryManagerC* getManager() { return m_optManager ? &*m_optManager : nullptr; }
    const MemoryManagerC* getManager() const { return m_optManager ? &*m_optManager : nullptr; }

    // What a pooled class's operator new and operator delete call.
    void* alloc(std::size_t i_size);
    void free(void* i_ptr);
    // What a pooled class's isPoolObject asks.
    bool isInUse(const void* i_ptr) const { return m_optManager && m_optManager->isInUse(i_ptr); }

    bool isValid() const { return !m_optManager || m_optManager->isValid(); }

private:
    const char* m_pcClassName;
    void* m_pvBuf;
    std::uint32_t m_ulChunkSize;
    std::uint16_t m_usNofChunks;
    std::optional<MemoryManagerC> m_optManager;
};

// Size of the largest of the classes a pool serves.
template <class... ClassesT>
constexpr std::uint32_t largestSizeOf()
{
    return static_cast<std::uint32_t>(std::max({sizeof(ClassesT)...}));
}
