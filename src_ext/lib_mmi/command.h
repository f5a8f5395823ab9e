// Base of the commands: a handler's answer to an event.
//
// A handler makes a command with `new` and hands it back through the in/out
// pointer; the level that owns the kind claims it on the way out, and the
// main loop executes and deletes what comes out of the root. Framework
// commands made with `new` come from the pool "CommandC" (two at once); the
// programs' own commands have a pool of their own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/memmng.h"

class EventHandlerC;

class CommandC {
public:
    using TypeT = std::uint16_t;
    using IdT = std::uint16_t;

    static constexpr TypeT CMD_UNKNOWN = 0;
    static constexpr TypeT CMD_NOP = 1;
    static constexpr TypeT CMD_APPL = 2;
    static constexpr TypeT CMD_DLG = 3;
    static constexpr TypeT CMD_ED = 4;
    static constexpr TypeT CMD_SKLEVEL = 5;
    // First kind of the programs' commands.
    static constexpr TypeT CMD_USER = 1000;

    static constexpr IdT ID_UNKNOWN = 0;

    static constexpr std::uint16_t NOF_POOL_CHUNKS = 2;

    CommandC(TypeT i_type, IdT i_id);
    virtual ~CommandC() = default;

    // A new copy from the same pool, or none when it is empty.
    virtual CommandC* clone() const = 0;
    // True when the command was carried out.
    virtual bool execute() = 0;
    virtual bool isPoolObject() const;
    virtual bool isValid() const;

    TypeT getType() const { return m_type; }
    IdT getId() const { return m_id; }
    EventHandlerC* getSender() const { return m_sender; }
    void setSender(EventHandlerC* i_sender) { m_sender = i_sender; }

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

protected:
    CommandC(const CommandC&) = default;
    CommandC& operator=(const CommandC&) = default;

    EventHandlerC* m_sender;
    TypeT m_type;
    IdT m_id;
};
