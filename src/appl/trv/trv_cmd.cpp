#include "appl/trv/trv_cmd.h"

#include "plat/debug.h"

TrvCmdC::TrvCmdC(TypeT i_type, IdT i_id) : UserCmdC(i_type, i_id)
{
    QUARLO_ASSERT(getType () == i_type && getId () == i_id);
}

TrvCmdC::~TrvCmdC() = default;

CommandC* TrvCmdC::clone() const
{
    return new TrvCmdC(*this);
}

bool TrvCmdC::isValid() const
{
    return CommandC::isValid();
}
