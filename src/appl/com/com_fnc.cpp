/*
 * Carries out quick functions that can be called from within a running program. Some change a
 * setting at once and mostly tell the user in a box; others have the caller's command answered
 * with the start of another application. The settings live in system values, so successive calls
 * share their state there and not in this code. The two functions that change the EDM mode discard
 * the distance first and, with a job present, can end with a corrections record.
 */
#include "appl/com/com_fnc.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_start.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "appl/com/lvl_lplum.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

constexpr short NOF_UNITS = 4;

bool isOneOf(short i_value, std::initializer_list<short> i_values)
{
    return std::find(i_values.begin(), i_values.end(), i_value) != i_values.end();
}

template <class BoxT>
int show()
{
    BoxT box;
    return box.runModal();
}

bool anyJobExists()
{
    return FSJobIteratorC().total() > 0;
}

// Through the OS's unit functions: they store feet-inch as 7 and fit the
// angle display settings 50 and 55 to the new angle unit.
void cycleUnit(std::uint16_t i_id, std::uint16_t (*i_pfnGet)(), bool (*i_pfnSet)(std::uint16_t))
{
    if (isParamLocked(static_cast<short>(i_id))) {
        show<InfoMsg6420C>();
        return;
    }
    // The units run from 0 to 3 and round again: 3 gives (3 + 1) % 4 = 0.
    i_pfnSet(static_cast<std::uint16_t>((i_pfnGet() + 1) % NOF_UNITS));
}

} // namespace

void fncToggleParam31()
{
    std::int16_t value = 0;
    RcT retval = olmetGetSysShort(STA_ILLUMINATION, &value);
    QUARLO_ASSERT(RC_OK == retval);
    if (value != 0) {
        value = 0;
    } else {
        std::int16_t level = 0;
        retval = olmetGetSysShort(STA_ILLUMINATION_LEVEL, &level);
        QUARLO_ASSERT(RC_OK == retval);
        // Switching on takes the stored level only if it is 1 to 3. A level of 0 becomes 1, since
        // writing 0 would leave it off.
        value = level >= 1 && level <= 3 ? level : 1;
    }
    retval = olmetSetSysShort(STA_ILLUMINATION, value);
    QUARLO_ASSERT(RC_OK == retval);
}

void fncSwitchEdmMode(char i_applId, bool i_bRecord, bool i_bShowBox)
{
    // This comes before the checks, so the distance is gone even when the switch is then refused.
    clearDistance();
    const short otherMode = readStatusValue(STA_OTHER_EDM_MODE);
    const short mode = readStatusValue(STA_EDM_MODE);
    if (isParamLocked(STA_EDM_MODE)) {
        InfoMsg6420C box;
        box.runModal();
        return;
    }
    if (!canSetParam36()) {
        InfoMsg6090C box;
        box.runModal();
        return;
    }
    short newMode = 0;
    bool bToReflectorless = false;
    // This test must come first, because 6, 7 and 9 also lie in the range of the next one. The
    // other mode is taken only if it belongs to the opposite group: from 7, a stored 5 gives 5 but
    // a stored 9 gives 0; from 1, a stored 9 gives 9 but a stored 0 gives 7.
    if (isOneOf(mode, {6, 7, 9, 11, 12})) {
        newMode = isOneOf(otherMode, {0, 1, 5, 10}) ? otherMode : 0;
    } else if (mode >= 0 && mode <= 10) {
        newMode = isOneOf(otherMode, {6, 7, 9}) ? otherMode : 7;
        bToReflectorless = true;
    } else {
        QUARLO_ASSERT(false);
    }
    if (i_bShowBox) {
        if (bToReflectorless) {
            QteMsg5930C box;
            box.runModal();
        } else {
            QteMsg5920C box;
            box.runModal();
        }
    }
    // The mode being left becomes the other mode, so the next call can return to it: 1 with 9
    // stored becomes 9 with 1 stored, then 1 again.
    writeStatusValue(STA_OTHER_EDM_MODE, mode);
    writeStatusValue(STA_EDM_MODE, newMode);

    // Both heights are read before either is written, or the swap would lose one. With
    // bReflectorless set the new height is 0.0 whatever was stored, while the old one, say 1.5, is
    // kept and comes back on the next switch.
    const double reflectorHeight = readDoubleValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    const double otherReflectorHeight = readDoubleValue(SYS_OTHER_REFLECTOR_HEIGHT, READ_MODE_STORED);
    const bool bReflectorless = isEdmMode6to9(newMode);
    writeDoubleValue(SYS_REFLECTOR_HEIGHT, bReflectorless ? 0.0 : otherReflectorHeight);
    writeDoubleValue(SYS_OTHER_REFLECTOR_HEIGHT, reflectorHeight);
    const short prismType = readStatusValue(STA_PRISM_TYPE);
    writeStatusValue(STA_PRISM_TYPE, readStatusValue(STA_OTHER_PRISM_TYPE));
    writeStatusValue(STA_OTHER_PRISM_TYPE, prismType);
    // It takes no arguments, so the new mode and prism type have to be stored before this call.
    fitPrismTypeToEdmMode();
    applyUserPrismConstant(bReflectorless);

    if (i_bRecord && anyJobExists()) {
        recordCorrections(i_applId, 0, false);
    }
}

int fncOpenLevelDialog()
{
    return show<LvlLplumDlgC>();
}

bool fncToggleParam36()
{
    const std::int16_t value = readStatusValue(STA_PARAM_36) == 0 ? 1 : 0;
    // The box naming the new state is shown only once the value has been accepted.
    if (olmetSetSysShort(STA_PARAM_36, value) != RC_OK) {
        show<EsuMsg1920C>();
        return false;
    }
    if (value == 1) {
        show<QteMsg5940C>();
    } else {
        show<QteMsg5950C>();
    }
    return true;
}

bool fncToggleParam211(char i_applId)
{
    clearDistance();
    const short mode = readStatusValue(STA_EDM_MODE);
    short newMode = mode;
    switch (mode) {
    case 0:
    case 1:
        newMode = 5;
        // Mode 5 is reached from 0 and from 1, so the one being left is kept for the way back; a
        // kept value that is neither gives 0. Modes 7 and 9 lead only to each other and need no
        // such note.
        writeStatusValue(STA_PAIRED_EDM_MODE, mode);
        show<QteMsg5905C>();
        break;
    case 5: {
        const short paired = readStatusValue(STA_PAIRED_EDM_MODE);
        newMode = paired == 0 || paired == 1 ? paired : 0;
        show<QteMsg5910C>();
        break;
    }
    case 7:
        newMode = 9;
        show<QteMsg5905C>();
        break;
    case 9:
        newMode = 7;
        show<QteMsg5910C>();
        break;
    default:
        // Other modes have no partner: the mode stays and no record is written, but the distance
        // is already discarded.
        show<QteMsg5900C>();
        return false;
    }
    const bool bWritten = writeStatusValue(STA_EDM_MODE, newMode) == RC_OK;
    if (anyJobExists()) {
        recordCorrections(i_applId, 0, false);
    }
    return bWritten;
}

void fncCycleParam40()
{
    cycleUnit(STA_ANGLE_UNIT, &olmetGetAngleUnit, &olmetSetAngleUnit);
}

void fncCycleParam41()
{
    cycleUnit(STA_DISTANCE_UNIT, &olmetGetDistanceUnit, &olmetSetDistanceUnit);
}

void fncStartHeightTransfer(CommandC*& io_rpCmd, int i_mode)
{
    answerApplCmd(makeHeightTransfer(i_mode), ApplCmdC::MD_START, io_rpCmd);
}

void fncStartHiddenPoint(CommandC*& io_rpCmd, char i_subApplId)
{
    // Under these three programs the start is refused. The command is deleted and nulled before
    // the box runs, so the caller must be ready for a null command.
    if (i_subApplId == ApplIdHiddenPoint || i_subApplId == ApplIdFreeStation || i_subApplId == ApplIdHeightTransfer) {
        delete io_rpCmd;
        io_rpCmd = nullptr;
        show<HipMsg3260C>();
        return;
    }
    answerApplCmd(makeHiddenPoint(), ApplCmdC::MD_START, io_rpCmd);
}

void fncStartOffset(CommandC*& io_rpCmd, char i_applId)
{
    answerApplCmd(makeOffset(i_applId), ApplCmdC::MD_START, io_rpCmd);
}

void fncStartCoding(CommandC*& io_rpCmd, char i_applId)
{
    CseDataC* const pCoding = getCodingData();
    if (pCoding->isCodePending()) {
        // The page shows the code taken, which OK leaves as it was and its
        // program's; only another code taken there is this program's.
        pCoding->offerToProgram(i_applId);
        answerApplCmd(makeCoding(CODING_MODE_FNC), ApplCmdC::MD_START, io_rpCmd);
        return;
    }
    // The place in the code list is noted before the search, which may move it, and taken up again
    // afterwards if it was a valid one.
    const FSAddressC current = CseSearchEngineC::getInstance()->getIterator()->current();
    pCoding->searchCode("");
    if (current.isValid()) {
        pCoding->gotoCodeRecord(current);
    }
    pCoding->setApplId(i_applId);
    answerApplCmd(makeCoding(CODING_MODE_FNC), ApplCmdC::MD_START, io_rpCmd);
}

void fncStartCheckTie(CommandC*& io_rpCmd, char i_subApplId)
{
    answerApplCmd(makeCheckTie(i_subApplId), ApplCmdC::MD_START, io_rpCmd);
}

void fncStartSettings(CommandC*& io_rpCmd)
{
    answerApplCmd(makeSettings(), ApplCmdC::MD_START, io_rpCmd);
}
