// The key under which a program looks up what a value sent by one of its
// dialogs leads to: the dialog id and the value, each in a part of its own,
// so that no value of one dialog can pass for a value of another.
#pragma once

#include <cstdint>

constexpr std::int64_t dialogValueKey(std::int64_t i_dialogId, std::int32_t i_value)
{
    return i_dialogId * (std::int64_t{1} << 32) + static_cast<std::uint32_t>(i_value);
}
