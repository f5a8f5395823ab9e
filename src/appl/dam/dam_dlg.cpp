#include "appl/dam/dam_dlg.h"

#include "lib_mmi/applcmd.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

bool DamDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void DamDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        return;
    }
    if (io_rpCmd->getType() == CommandC::CMD_USER) {
        traceCmd(className(), "CMD_USER", "handleUserCmd", io_rpCmd);
        handleUserCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void damAnswerLeave(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    ApplCmdC* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (QUARLO_ASSERT(NULL!=pCmd)) {
        pCmd->setAppl(nullptr, ApplCmdC::MD_RESET);
    }
    io_rpCmd = pCmd;
}
