/*
 * Carries a timer's id in an EVT_TIMER event; validity needs the base class's check as well.
 */
#include "lib_mmi/timerevt.h"

#include "plat/debug.h"

TimerEvtC::TimerEvtC(std::uint16_t i_id) : EventC(EVT_TIMER), m_id(i_id)
{
    QUARLO_ASSERT(isValid() && m_id==i_id);
}

bool TimerEvtC::isValid() const
{
    return EventC::isValid() && m_type == EVT_TIMER;
}

std::uint16_t TimerEvtC::getId() const
{
    QUARLO_ASSERT(isValid());
    return m_id;
}
