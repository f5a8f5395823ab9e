#include "appl/com/com_ukey.h"

#include "appl/com/com_fnc.h"
#include "appl/com/dlr_del.h"

namespace {

enum UserKeyFunctionE : int {
    FN_EDM_MODE = 0,
    FN_ILLUMINATION = 1,
    FN_LEVEL = 2,
    FN_PARAM_36 = 3,
    FN_HEIGHT_TRANSFER = 4,
    FN_OFFSET = 5,
    FN_CODING = 6,
    FN_DISTANCE_UNIT = 7,
    FN_ANGLE_UNIT = 8,
    FN_HIDDEN_POINT = 9,
    FN_DELETE_LAST = 10,
    FN_PAIRED_EDM = 11,
    FN_CHECK_TIE = 12,
    FN_SETTINGS = 13,
};

} // namespace

bool runUserKeyFunction(int i_function, char i_applId, CommandC*& io_rpCmd)
{
    switch (i_function) {
    case FN_EDM_MODE:
        fncSwitchEdmMode(i_applId, true, true);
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
        fncStartHeightTransfer(io_rpCmd, 0);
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
