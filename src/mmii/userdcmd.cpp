/*
 * Fixes the command type to CMD_USERDLG and overrides clone, because the base version would copy
 * only the UserCmdC part and lose m_lValue.
 */
#include "mmii/userdcmd.h"

#include "plat/debug.h"

UserDlgCmdC::UserDlgCmdC(IdT i_id, std::int32_t i_value) : UserCmdC(CMD_USERDLG, i_id), m_lValue(i_value)
{
    QUARLO_ASSERT(UserCmdC::CMD_USERDLG == getType () && getId () == i_id);
}

CommandC* UserDlgCmdC::clone() const
{
    return new UserDlgCmdC(*this);
}
