/*
 * Gives the stake-out command its construction check and a copy that keeps the sub-command with
 * it.
 */
#include "appl/sto/sto_cmd.h"

#include "plat/debug.h"

StoCmdC::StoCmdC(TypeT i_type, IdT i_id) : UserCmdC(i_type, i_id)
{
    QUARLO_ASSERT(getType () == i_type && getId () == i_id);
}

StoCmdC::~StoCmdC() = default;

CommandC* StoCmdC::clone() const
{
    return new StoCmdC(*this);
}

bool StoCmdC::isValid() const
{
    return CommandC::isValid();
}
