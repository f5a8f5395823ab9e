/*
 * Maps a USER key function number to the call that carries it out. Both outer entry points end in
 * the one switch: the first reads the number from a status value, the second takes it from its
 * caller and checks it against a list beforehand. Functions that start a program get the caller's
 * command pointer by reference; the others never see it. The switch reports just whether it knew
 * the number and stays silent, so the alarm is left to the entry points.
 */
#include "appl/com/com_ukey.h"

#include <algorithm>

#include "appl/com/com_fnc.h"
#include "appl/com/com_sysval.h"
#include "appl/com/dlr_del.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/olmetiwrp.h"

bool runUserKeyFunction(int i_function, char i_applId, CommandC*& io_rpCmd, const UserKeyOptionsS& i_options)
{
    switch (i_function) {
    case FN_EDM_MODE:
        if (i_options.m_pReloadDlg != nullptr) {
            i_options.m_pReloadDlg->onDeactivate();
        }
        fncSwitchEdmMode(i_applId, true, true);
        if (i_options.m_pReloadDlg != nullptr) {
            i_options.m_pReloadDlg->onActivate();
        }
        return true;
    case FN_ILLUMINATION:
        fncToggleParam31();
        return true;
    case FN_LEVEL:
        fncOpenLevelDialog();
        return true;
    case FN_PARAM_36:
        fncToggleParam36();
        return true;
    case FN_HEIGHT_TRANSFER:
        fncStartHeightTransfer(io_rpCmd, i_options.m_heightTransferMode);
        return true;
    case FN_OFFSET:
        fncStartOffset(io_rpCmd, i_applId);
        return true;
    case FN_CODING:
        fncStartCoding(io_rpCmd, i_applId);
        return true;
    case FN_DISTANCE_UNIT:
        fncCycleParam41();
        return true;
    case FN_ANGLE_UNIT:
        fncCycleParam40();
        return true;
    case FN_HIDDEN_POINT:
        fncStartHiddenPoint(io_rpCmd, i_applId);
        return true;
    case FN_DELETE_LAST:
        deleteLastRecord(i_applId);
        return true;
    case FN_PAIRED_EDM:
        fncToggleParam211(i_applId);
        return true;
    case FN_CHECK_TIE:
        fncStartCheckTie(io_rpCmd, i_applId);
        return true;
    case FN_SETTINGS:
        fncStartSettings(io_rpCmd);
        return true;
    default:
        return false;
    }
}

void runConfiguredUserKey(char i_applId, DialogAdgC* i_pReloadDlg, CommandC*& io_rpCmd)
{
    // The braces set the reload dialog alone, so height transfer started from here gets mode 0.
    if (!runUserKeyFunction(readStatusValue(STA_USER_KEY), i_applId, io_rpCmd, {i_pReloadDlg})) {
        olmetBeepAlarm();
    }
}

bool runOfferedUserKeyFunction(std::span<const int> i_offered, int i_function, char i_applId, CommandC*& io_rpCmd)
{
    // Checked before anything runs: with 0 and 1 offered, function 10 sounds the alarm although
    // the switch knows it.
    if (std::ranges::find(i_offered, i_function) == i_offered.end()) {
        olmetBeepAlarm();
        return false;
    }
    return runUserKeyFunction(i_function, i_applId, io_rpCmd);
}
