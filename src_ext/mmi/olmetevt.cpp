/*
 * Carries a sub-type and a 32-bit parameter as an EVT_OLMET event, which is valid only if its
 * sub-type is not ST_UNKNOWN.
 */
#include "lib_mmi/olmetevt.h"

#include "plat/debug.h"

OlmetEvtC::OlmetEvtC(SubTypeT i_stype, std::uint32_t i_param)
    : EventC(EVT_OLMET), m_stype(i_stype), m_param(i_param)
{
    QUARLO_ASSERT(getType()==EVT_OLMET && i_stype != ST_UNKNOWN);
    QUARLO_ASSERT(isValid() && m_stype==i_stype && m_param==i_param);
}

bool OlmetEvtC::isValid() const
{
    return EventC::isValid() && m_type == EVT_OLMET && m_stype != ST_UNKNOWN;
}

std::uint32_t OlmetEvtC::getParam() const
{
    QUARLO_ASSERT(isValid());
    return m_param;
}
