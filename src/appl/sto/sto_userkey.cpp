#include "appl/sto/sto_userkey.h"

#include "appl/com/com_fnc.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/dlr_del.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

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
    default:
        olmetBeepAlarm();
        return {UserKeyAnswerT::USER_CMD, false};
    }
}

void answerUserKey(UserKeyAnswerT i_answer, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    if (i_answer == UserKeyAnswerT::USER_CMD) {
        io_rpCmd = new UserCmdC(UserCmdC::CMD_USER, 0);
    } else if (i_answer == UserKeyAnswerT::NOP) {
        io_rpCmd = new NopCmdC(0);
    }
}

bool isFncMenu(const DialogAdgC* i_pDlg)
{
    return i_pDlg != nullptr &&
           (i_pDlg->getId() == FncDlgC::DLG_FNC || i_pDlg->getId() == FncDlgC::DLG_FNC_CLASS_2);
}

void putDialogsAway(ApplicationC& io_appl, DialogAdgC*& io_pCurrentDialog, bool i_bEnding)
{
    if (i_bEnding) {
        DialogAdgC* const pDlg = io_appl.closeDlg();
        if (pDlg != nullptr && pDlg != io_pCurrentDialog && pDlg->isPoolObject()) {
            delete pDlg;
        }
        delete io_pCurrentDialog;
        io_pCurrentDialog = nullptr;
        QUARLO_ASSERT(NULL == io_appl.getActiveDlg());
        return;
    }
    DialogAdgC* pActive = io_appl.getActiveDlg();
    if (isFncMenu(pActive)) {
        io_appl.closeDlg();
        if (pActive->isPoolObject()) {
            delete pActive;
        }
        pActive = io_appl.getActiveDlg();
    }
    if (pActive != nullptr) {
        DialogAdgC* const pDlg = io_appl.closeDlg();
        QUARLO_ASSERT(io_pCurrentDialog == pDlg);
    }
}
