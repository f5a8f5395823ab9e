// Application commands: a command with a program-defined type (from
// CMD_USER on) and id. It carries data only; the dialog or application that
// receives it acts on it. Commands made with `new` or `clone` come from the
// pool "UserCmdC" (two at once); member and static commands need none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib_mmi/command.h"
#include "lib_mmi/memmng.h"

class UserCmdC : public CommandC {
public:
    static constexpr TypeT CMD_USERDLG = 1009;

    static constexpr std::uint16_t NOF_POOL_CHUNKS = 2;

    UserCmdC(TypeT i_type, IdT i_id);
    UserCmdC(const UserCmdC&) = default;

    // A new copy from the pool, or none when it is empty.
    CommandC* clone() const override;
    bool execute() override;
    bool isPoolObject() const override;
    bool isValid() const override;

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;
};
