// The command with which a stake-out dialog tells its application what the
// operator chose: a program command of one of the stake-out kinds
// (CMD_STO_COMPUTE to CMD_STO_COORD_ENTRY), id 0, and the sub-command that
// names the dialog to come next.
#pragma once

#include <cstdint>

#include "mmii/usercmd.h"
#include "mmii/userdcmd.h"

class StoCmdC : public UserCmdC {
public:
    StoCmdC(TypeT i_type, IdT i_id);
    StoCmdC(const StoCmdC&) = default;
    ~StoCmdC() override;

    // A new copy, sub-command included, from the "UserCmdC" pool, or none.
    CommandC* clone() const override;
    bool isValid() const override;

    void setSubCmd(int i_subCmd) { m_subCmd = i_subCmd; }
    int getSubCmd() const { return m_subCmd; }

private:
    int m_subCmd = 0;
};

// Made with new it takes a chunk of the application commands' pool.
static_assert(sizeof(StoCmdC) <= sizeof(UserDlgCmdC));
