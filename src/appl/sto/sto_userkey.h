// What the stake-out programs (stake-out, construction, remote stake-out)
// share as programs: the USER key, where status 204 picks one of the FNC
// menu's functions, run for the program's application id; and putting their
// dialogs away when they lose the screen.
#pragma once

#include <cstdint>

class ApplicationC;
class CommandC;
class DialogAdgC;

// How the key is answered when the function itself gave no command.
enum class UserKeyAnswerT {
    USER_CMD, // a new CMD_USER command, id 0: the key is consumed
    NONE,     // no command: the function starts a program or gives none
    NOP,      // a new NopCmdC
};

struct UserKeyResultS {
    UserKeyAnswerT m_answer;
    // The function changed instrument settings the engine reads.
    bool m_bSettingsChanged;
};

// Runs function i_function (0 to 13; above 13 the alarm beep).
UserKeyResultS runStoUserFunction(std::int16_t i_function, char i_applId, CommandC*& io_rpCmd);

// The answer in io_rpCmd when the function gave none.
void answerUserKey(UserKeyAnswerT i_answer, CommandC*& io_rpCmd);

// The FNC menu, of either instrument class.
bool isFncMenu(const DialogAdgC* i_pDlg);

// A program that ends (i_bEnding) closes its active dialog and deletes its
// current one; otherwise the FNC menu on top goes and the current dialog is
// only taken off the stack, to be shown again by the next activation.
void putDialogsAway(ApplicationC& io_appl, DialogAdgC*& io_pCurrentDialog, bool i_bEnding);
