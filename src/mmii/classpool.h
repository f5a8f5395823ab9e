// The members of a class whose objects made with `new` come from a pool of
// its own: operator new takes a chunk of s_pool (none when the pool is empty
// or down), operator delete gives it back, and arrays are never made. The
// class defines s_pool beside its code with the pool's storage and chunk
// count:
//
//   class FixC {
//   public:
//       static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;
//       CLASS_POOL_MEMBERS;
//   };
//   constinit ClassPoolC FixC::s_pool{"FixC", s_aucFixChunks, sizeof(FixC), FixC::NOF_POOL_CHUNKS};
#pragma once

#include <cstddef>

#include "lib_mmi/memmng.h"

#define CLASS_POOL_MEMBERS                                           \
    static void* operator new(std::size_t i_size) noexcept          \
    {                                                                \
        return s_pool.alloc(i_size);                                 \
    }                                                                \
    static void operator delete(void* i_ptr) noexcept                \
    {                                                                \
        s_pool.free(i_ptr);                                          \
    }                                                                \
    static void* operator new[](std::size_t) = delete;              \
    static void operator delete[](void*) = delete;                  \
    static ClassPoolC s_pool
