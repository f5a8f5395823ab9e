/*
 * Gives the reference-line dialogs their access to the instrument's stored values. The status read
 * and the two writes assert on a failed result but still return normally. The event helpers
 * compare pool and id first, and RLi_takeChangedValue then fetches the changed value through the
 * same readers the dialogs use. No state is kept here.
 */
#include "appl/rli/rli_sysval.h"

#include <cmath>

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "plat/debug.h"

namespace {

constexpr std::uint32_t POOL_STATUS = 0;
constexpr std::uint32_t POOL_SYSTEM = 1;

} // namespace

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
    // HUGE_VAL stands for "no value": if the read stores nothing, the caller gets it instead of a
    // plausible 0.0. The display value is only there because the call takes one.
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

void RLi_writeReflectorHeight(double i_dHeight)
{
    const RcT retval = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, i_dHeight, 0);
    QUARLO_ASSERT(RC_OK == retval);
}

void RLi_takeChangedPointId(WStringC& o_ptId)
{
    // The order matters: the read must come after the normalising to fetch the rewritten text.
    normalizeNumericTextParam(SYS_POINT_ID);
    RLi_readPointId(o_ptId);
}

bool RLi_isSystemValueEvt(const PoolDataEvtC& i_evt, std::uint16_t i_id)
{
    return i_evt.getPoolId() == POOL_SYSTEM && i_evt.getDataId() == i_id;
}

bool RLi_isStatusValueEvt(const PoolDataEvtC& i_evt, std::uint16_t i_id)
{
    return i_evt.getPoolId() == POOL_STATUS && i_evt.getDataId() == i_id;
}

bool RLi_takeChangedValue(const PoolDataEvtC& i_evt, WStringC& io_ptId, double& io_reflHeight)
{
    if (i_evt.getPoolId() != POOL_SYSTEM) {
        return false;
    }
    switch (i_evt.getDataId()) {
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
