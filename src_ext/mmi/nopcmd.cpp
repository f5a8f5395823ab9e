/*
 * A command without effect: execute only asserts its type and returns true, and clone allocates a
 * copy.
 */
#include "lib_mmi/nopcmd.h"

#include "plat/debug.h"

NopCmdC::NopCmdC(IdT i_id) : CommandC(CMD_NOP, i_id)
{
    QUARLO_ASSERT(getType()==CMD_NOP && getId()==i_id);
}

CommandC* NopCmdC::clone() const
{
    return new NopCmdC(*this);
}

bool NopCmdC::execute()
{
    QUARLO_ASSERT(isValid());
    return true;
}

bool NopCmdC::isValid() const
{
    return m_type == CMD_NOP;
}
