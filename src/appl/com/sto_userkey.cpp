/*
 * Runs the function behind the USER key and settles which command the key event ends with. A
 * caller first runs the function, which may put its own command in io_rpCmd, and then passes the
 * returned answer to answerUserKey, which fills the pointer if it is still null. FNC and MENU are
 * answered separately, in one step.
 */
#include "appl/com/sto_userkey.h"

#include <iterator>

#include "appl/com/com_fnc.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_ukey.h"
#include "appl/com/dlr_del.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"

UserKeyResultS runStoUserFunction(std::int16_t i_function, char i_applId, CommandC*& io_rpCmd)
{
    using enum UserKeyAnswerT;
    // By function: the answer when the function gives none, and whether it
    // changed what the engine reads (EDM mode, level, parameter 36).
    static constexpr UserKeyResultS RESULTS[] = {
        {USER_CMD, true},  {USER_CMD, false}, {USER_CMD, true},  {USER_CMD, true},  {NONE, false},
        {NONE, false},     {USER_CMD, false}, {USER_CMD, false}, {USER_CMD, false}, {NOP, false},
        {USER_CMD, false}, {USER_CMD, false}, {NONE, false},     {NONE, false},
    };
    static_assert(std::size(RESULTS) == FN_SETTINGS + 1, "one result a function");
    // RESULTS is indexed without a range check of its own, so it must be read after
    // runUserKeyFunction has accepted the number. A refused number beeps and is still answered
    // with USER_CMD, settings unchanged.
    if (!runUserKeyFunction(i_function, i_applId, io_rpCmd)) {
        olmetBeepAlarm();
        return {USER_CMD, false};
    }
    return RESULTS[i_function];
}

void answerUserKey(UserKeyAnswerT i_answer, CommandC*& io_rpCmd)
{
    // A command the function made itself takes precedence over the table's answer. With NONE the
    // pointer simply stays null.
    if (io_rpCmd != nullptr) {
        return;
    }
    if (i_answer == UserKeyAnswerT::USER_CMD) {
        io_rpCmd = new UserCmdC(UserCmdC::CMD_USER, 0);
    } else if (i_answer == UserKeyAnswerT::NOP) {
        io_rpCmd = new NopCmdC(0);
    }
}

bool answerStoFncMenuKeys(std::uint32_t i_keyCode, char i_applId, ApplicationC* i_pAppl, CommandC*& io_rpCmd)
{
    switch (i_keyCode) {
    case KeyEvtC::KC_FNC:
        answerFncMenu(i_applId, i_applId, i_pAppl, io_rpCmd);
        return true;
    case KeyEvtC::KC_MENU:
        olmetBeepAlarm();
        answerNop(io_rpCmd);
        return true;
    default:
        return false;
    }
}
