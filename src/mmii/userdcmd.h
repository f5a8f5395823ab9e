// The command with which a dialog reports its result to its application:
// the id is the result (for example the entry chosen), the value a
// sub-result.
#pragma once

#include <cstdint>

#include "mmii/usercmd.h"

class UserDlgCmdC : public UserCmdC {
public:
    UserDlgCmdC(IdT i_id, std::int32_t i_value);
    UserDlgCmdC(const UserDlgCmdC&) = default;

    // A new copy, value included, from the "UserCmdC" pool, or none.
    CommandC* clone() const override;

    std::int32_t getValue() const { return m_lValue; }
    void setValue(std::int32_t i_value) { m_lValue = i_value; }

private:
    std::int32_t m_lValue;
};
