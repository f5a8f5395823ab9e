// Base of the events: one piece of input to the onboard user interface.
//
// Events made with `new`, of any kind, come from the pool "EventC"; when it is
// empty `new` yields no object and the maker goes on without an event.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/memmng.h"

class EventC {
public:
    using TypeT = std::uint32_t;

    static constexpr TypeT EVT_INVALID = 0;
    static constexpr TypeT EVT_ERROR = 1;
    static constexpr TypeT EVT_KEY = 2;
    static constexpr TypeT EVT_MEASUREMENT = 3;
    static constexpr TypeT EVT_TIMER = 4;
    static constexpr TypeT EVT_OLMET = 5;
    static constexpr TypeT EVT_POOLDATA = 6;
    static constexpr TypeT EVT_SERIALIO = 7;
    static constexpr TypeT EVT_REMOTE = 8;
    static constexpr TypeT EVT_RS232CMD = 9;

    // At most this many events exist at once, queued ones included.
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 4;

    explicit EventC(TypeT i_type);
    virtual ~EventC() = default;

    // True for an event that lies in the pool and is in use; static and
    // embedded events answer false.
    virtual bool isPoolObject() const;
    virtual bool isValid() const;

    TypeT getType() const { return m_type; }

    // "EVT_KEY" and so on, as the dispatch trace names the kind.
    static const char* getTypeName(TypeT i_type);

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

protected:
    EventC(const EventC&) = default;
    EventC& operator=(const EventC&) = default;

    TypeT m_type;
};
