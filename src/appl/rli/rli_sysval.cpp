#include "appl/rli/rli_sysval.h"

#include <cmath>

#include "appl/com/com_func.h"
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

void RLi_readPointId(WStringC& o_ptId)
{
    o_ptId.format("%s", SysTextS(SYS_POINT_ID).m_sz);
}

void RLi_takeChangedPointId(WStringC& o_ptId)
{
    normalizeNumericTextParam(SYS_POINT_ID);
    RLi_readPointId(o_ptId);
}

bool RLi_takeChangedValue(std::uint16_t i_id, WStringC& io_ptId, double& io_reflHeight)
{
    switch (i_id) {
    case SYS_POINT_ID:
        RLi_takeChangedPointId(io_ptId);
        return true;
    case SYS_REFLECTOR_HEIGHT:
        io_reflHeight = RLi_readMeasured(SYS_REFLECTOR_HEIGHT);
        return true;
    default:
        return false;
    }
}
