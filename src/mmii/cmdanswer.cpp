/*
 * Replaces or supplies the command that marks an event as consumed; deleting a null command is
 * harmless, so answerNop also works where none was prepared.
 */
#include "mmii/cmdanswer.h"

#include "lib_mmi/nopcmd.h"
#include "plat/debug.h"

void answerNop(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    QUARLO_ASSERT(NULL != io_rpCmd);
}

void answerNopFrom(EventHandlerC* i_pSender, CommandC*& io_rpCmd)
{
    answerNop(io_rpCmd);
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(i_pSender);
    }
}

void answerNopUnlessAnswered(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        answerNop(io_rpCmd);
    }
}
