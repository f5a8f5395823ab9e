// The key under which a program looks up what a value sent by one of its
// dialogs leads to: the dialog id and the value, each in a part of its own,
// so that no value of one dialog can pass for a value of another.
#pragma once

#include <cstdint>

constexpr std::int64_t dialogValueKey(std::int64_t i_dialogId, std::int32_t i_value)
{
    return i_dialogId * (std::int64_t{1} << 32) + static_cast<std::uint32_t>(i_value);
}

#include <optional>

class CommandC;
class DialogAdgC;

// The report (a UserDlgCmdC) that a program's current dialog i_pCurrent
// sent: answered with a no-operation, and its dialogValueKey returned. None
// for a command from another sender, which stays as it is.
std::optional<std::int64_t> takeDialogReport(const DialogAdgC* i_pCurrent, CommandC*& io_rpCmd);
