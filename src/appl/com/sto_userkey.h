// What the stake-out programs (stake-out, construction, remote stake-out)
// share as programs: the USER key, where status 204 picks one of the FNC
// menu's functions, run for the program's application id.
#pragma once

#include <cstdint>

class ApplicationC;
class CommandC;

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

// The program keys besides USER: FNC opens the function menu for
// i_applId, MENU is refused with the alarm beep. False, and no answer, for
// any other key.
bool answerStoFncMenuKeys(std::uint32_t i_keyCode, char i_applId, ApplicationC* i_pAppl, CommandC*& io_rpCmd);
