/*
 * Replaces a pending command with a new one that carries an application, a dialog or the request
 * to terminate; the old command is deleted first, so io_rpCmd is null whenever no new one is made.
 */
#include "appl/com/com_prog.h"

#include "lib_mmi/dlgcmd.h"
#include "plat/debug.h"

bool answerApplCmd(ApplicationC* i_pAppl, ApplCmdC::ModeT i_mode, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    // A null application still costs the caller its pending command, deleted above.
    if (i_pAppl == nullptr) {
        return false;
    }
    ApplCmdC* const applCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (!QUARLO_ASSERT(applCmd)) {
        delete i_pAppl;
        return false;
    }
    applCmd->setAppl(i_pAppl, i_mode);
    io_rpCmd = applCmd;
    return true;
}

bool answerDlgCmd(DialogAdgC* i_pDlg, std::uint32_t i_mode, CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    if (i_pDlg == nullptr) {
        return false;
    }
    DlgCmdC* const dlgCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    if (!QUARLO_ASSERT(dlgCmd)) {
        delete i_pDlg;
        return false;
    }
    dlgCmd->setDlg(i_pDlg, i_mode);
    io_rpCmd = dlgCmd;
    return true;
}

void answerTerminate(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    ApplCmdC* const applCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    // With no return value, a failed allocation shows only as a null io_rpCmd.
    if (QUARLO_ASSERT(applCmd)) {
        applCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
        io_rpCmd = applCmd;
    }
}
