/*
 * Event that carries a pool number and a data number from its creator to its handler. The getters
 * assert that the event is still tagged EVT_POOLDATA before they return a value.
 */
#include "lib_mmi/pdataevt.h"

#include "plat/debug.h"

PoolDataEvtC::PoolDataEvtC(std::uint32_t i_poolId, std::uint16_t i_dataId)
    : EventC(EVT_POOLDATA), m_poolId(i_poolId), m_dataId(i_dataId)
{
    QUARLO_ASSERT(getType()==EVT_POOLDATA);
    QUARLO_ASSERT(isValid() && m_poolId==i_poolId && m_dataId == i_dataId);
}

bool PoolDataEvtC::isValid() const
{
    return EventC::isValid() && m_type == EVT_POOLDATA;
}

std::uint32_t PoolDataEvtC::getPoolId() const
{
    QUARLO_ASSERT(isValid());
    return m_poolId;
}

std::uint16_t PoolDataEvtC::getDataId() const
{
    QUARLO_ASSERT(isValid());
    return m_dataId;
}
