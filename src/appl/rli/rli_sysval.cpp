#include "appl/rli/rli_sysval.h"

#include <cmath>

#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"


std::int16_t RLi_readShort(std::uint16_t i_id)
{
    std::int16_t value = 0;
    const RcT retval = olmetGetSysShort(i_id, &value);
    QUARLO_ASSERT(RC_OK == retval);
    return value;
}

double RLi_readMeasured(std::uint16_t i_id, std::int16_t i_mode)
{
    double display = 0.0;
    double value = HUGE_VAL;
    readMeasuredValue(static_cast<std::int16_t>(i_id), i_mode, &display, &value);
    return value;
}

void RLi_writePointId(const WStringC& i_ptId)
{
    const RcT retval = olmetSetSysString(SYS_POINT_ID, NarrowTextS(i_ptId).m_sz);
    QUARLO_ASSERT(RC_OK == retval);
}

