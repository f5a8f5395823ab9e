// Answering with a new application or dialog: the command that starts a
// program or opens a dialog in place of a pending command.
#pragma once

#include <cstdint>

#include "lib_mmi/applcmd.h"
#include "mmii/userappl.h"

// Answers an application command of mode i_mode for a new application in
// place of any pending command. The application is deleted when no command
// can be made for it, so that a full command pool costs no application
// chunk. False when nothing was answered (no application, no command).
bool answerApplCmd(ApplicationC* i_pAppl, ApplCmdC::ModeT i_mode, CommandC*& io_rpCmd);
// The same for a new dialog and a dialog command of mode i_mode.
bool answerDlgCmd(DialogAdgC* i_pDlg, std::uint32_t i_mode, CommandC*& io_rpCmd);
// Answers an application command that ends the top application, in place of
// any pending command.
void answerTerminate(CommandC*& io_rpCmd);
