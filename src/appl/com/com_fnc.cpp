#include "appl/com/com_fnc.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t STA_ILLUMINATION = 31;
constexpr std::uint16_t STA_ILLUMINATION_LEVEL = 208;

constexpr std::uint16_t SYS_REFLECTOR_HEIGHT = 87;
constexpr std::uint16_t SYS_OTHER_REFLECTOR_HEIGHT = 420;
constexpr std::uint16_t STA_PRISM_TYPE = 130;
constexpr std::uint16_t STA_OTHER_PRISM_TYPE = 207;
constexpr std::uint16_t STA_EDM_MODE = 161;
constexpr std::uint16_t STA_OTHER_EDM_MODE = 201;

bool isOneOf(short i_value, std::initializer_list<short> i_values)
{
    return std::find(i_values.begin(), i_values.end(), i_value) != i_values.end();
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
        value = level >= 1 && level <= 3 ? level : 1;
    }
    retval = olmetSetSysShort(STA_ILLUMINATION, value);
    QUARLO_ASSERT(RC_OK == retval);
}

void fncSwitchEdmMode(char i_applId, bool i_bRecord, bool i_bShowBox)
{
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
    writeStatusValue(STA_OTHER_EDM_MODE, mode);
    writeStatusValue(STA_EDM_MODE, newMode);

    const double reflectorHeight = readDoubleValue(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    const double otherReflectorHeight = readDoubleValue(SYS_OTHER_REFLECTOR_HEIGHT, READ_MODE_STORED);
    const bool bReflectorless = isEdmMode6to9(newMode);
    writeDoubleValue(SYS_REFLECTOR_HEIGHT, bReflectorless ? 0.0 : otherReflectorHeight);
    writeDoubleValue(SYS_OTHER_REFLECTOR_HEIGHT, reflectorHeight);
    const short prismType = readStatusValue(STA_PRISM_TYPE);
    writeStatusValue(STA_PRISM_TYPE, readStatusValue(STA_OTHER_PRISM_TYPE));
    writeStatusValue(STA_OTHER_PRISM_TYPE, prismType);
    fitPrismTypeToEdmMode();
    applyUserPrismConstant(bReflectorless);

    if (i_bRecord && FSJobIteratorC().total() > 0) {
        recordCorrections(i_applId, 0, false);
    }
}
