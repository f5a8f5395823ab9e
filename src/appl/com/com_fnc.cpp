#include "appl/com/com_fnc.h"

#include <cstdint>

#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t STA_ILLUMINATION = 31;
constexpr std::uint16_t STA_ILLUMINATION_LEVEL = 208;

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
