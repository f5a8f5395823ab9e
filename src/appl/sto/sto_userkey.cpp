/*
 * Runs the function chosen for the USER key and settles which command answers the key. Callers use
 * runStoUserFunction first, then hand its m_answer and the same command reference to
 * answerUserKey, which fills the reference only if it is still null.
 */
#include "appl/sto/sto_userkey.h"

#include "appl/com/com_fnc.h"
#include "appl/com/com_fncdlg.h"
#include "appl/dlr/dlr_del.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"

// m_bSettingsChanged is true for functions 0, 2 and 3 alone.
UserKeyResultS runStoUserFunction(std::int16_t i_function, char i_applId, CommandC*& io_rpCmd)
{
    switch (i_function) {
    case 0:
        fncSwitchEdmMode(i_applId, true, true);
        return {UserKeyAnswerT::USER_CMD, true};
    case 1:
        fncToggleParam31();
        return {UserKeyAnswerT::USER_CMD, false};
    case 2:
        fncOpenLevelDialog();
        return {UserKeyAnswerT::USER_CMD, true};
    case 3:
        fncToggleParam36();
        return {UserKeyAnswerT::USER_CMD, true};
    case 4:
        fncStartHeightTransfer(io_rpCmd, 0);
        return {UserKeyAnswerT::NONE, false};
    case 5:
        fncStartOffset(io_rpCmd, i_applId);
        return {UserKeyAnswerT::NONE, false};
    case 6:
        fncStartCoding(io_rpCmd, i_applId);
        // USER_CMD is just the fallback here: it takes effect when fncStartCoding leaves the
        // command null.
        return {UserKeyAnswerT::USER_CMD, false};
    case 7:
        fncCycleParam41();
        return {UserKeyAnswerT::USER_CMD, false};
    case 8:
        fncCycleParam40();
        return {UserKeyAnswerT::USER_CMD, false};
    case 9:
        fncStartHiddenPoint(io_rpCmd, i_applId);
        return {UserKeyAnswerT::NOP, false};
    case 10:
        deleteLastRecord(i_applId);
        return {UserKeyAnswerT::USER_CMD, false};
    case 11:
        fncToggleParam211(i_applId);
        return {UserKeyAnswerT::USER_CMD, false};
    case 12:
        fncStartCheckTie(io_rpCmd, i_applId);
        return {UserKeyAnswerT::NONE, false};
    case 13:
        fncStartSettings(io_rpCmd);
        return {UserKeyAnswerT::NONE, false};
    // Negative numbers land here too, as i_function is signed.
    default:
        olmetBeepAlarm();
        return {UserKeyAnswerT::USER_CMD, false};
    }
}

void answerUserKey(UserKeyAnswerT i_answer, CommandC*& io_rpCmd)
{
    // A command already set by the function wins; overwriting the pointer would lose it.
    if (io_rpCmd != nullptr) {
        return;
    }
    if (i_answer == UserKeyAnswerT::USER_CMD) {
        io_rpCmd = new UserCmdC(UserCmdC::CMD_USER, 0);
    } else if (i_answer == UserKeyAnswerT::NOP) {
        // NONE matches neither branch, so the reference stays null.
        io_rpCmd = new NopCmdC(0);
    }
}
