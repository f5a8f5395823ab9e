/*
 * Event that holds a 32-bit m_stype and counts as valid only while tagged EVT_REMOTE.
 */
#include "lib_mmi/remotevt.h"

#include "plat/debug.h"

RemoteEvtC::RemoteEvtC(std::uint32_t i_stype) : EventC(EVT_REMOTE), m_stype(i_stype)
{
    QUARLO_ASSERT(getType()==EVT_REMOTE && m_stype == i_stype);
}

bool RemoteEvtC::isValid() const
{
    return EventC::isValid() && m_type == EVT_REMOTE;
}
