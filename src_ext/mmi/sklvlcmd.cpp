/*
 * A command whose mode tells the softkey bar where to go: 1 next, 2 previous, 3 first level.
 * execute() changes nothing and returns false; the switch happens in
 * SoftkeysWdgC::handleSKLevelCmd().
 */
#include "lib_mmi/sklvlcmd.h"

#include "plat/debug.h"

SKLvlCmdC::SKLvlCmdC(IdT i_id, ModeT i_smode) : CommandC(CMD_SKLEVEL, i_id), m_smode(i_smode)
{
    QUARLO_ASSERT(getType()==CMD_SKLEVEL && getId()==i_id);
    QUARLO_ASSERT(m_smode==i_smode);
}

SKLvlCmdC::SKLvlCmdC(ModeT i_smode) : CommandC(CMD_SKLEVEL, ID_UNKNOWN), m_smode(i_smode)
{
    QUARLO_ASSERT(getType()==CMD_SKLEVEL && getId()==ID_UNKNOWN);
    QUARLO_ASSERT(m_smode==i_smode);
}

CommandC* SKLvlCmdC::clone() const
{
    return new SKLvlCmdC(*this);
}

bool SKLvlCmdC::execute()
{
    QUARLO_ASSERT(isValid());
    return false;
}

// Mode 0 marks a command without a direction and makes it invalid.
bool SKLvlCmdC::isValid() const
{
    return CommandC::isValid() && m_type == CMD_SKLEVEL && m_smode != 0;
}
