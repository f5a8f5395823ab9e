/*
 * Event that carries a 16-bit error code and is valid only while its type is EVT_ERROR.
 */
#include "lib_mmi/errorevt.h"

#include "plat/debug.h"

ErrorEvtC::ErrorEvtC(std::uint16_t i_errorCode) : EventC(EVT_ERROR), m_usErrorCode(i_errorCode)
{
}

bool ErrorEvtC::isValid() const
{
    return EventC::isValid() && m_type == EVT_ERROR;
}

std::uint16_t ErrorEvtC::getErrorCode() const
{
    QUARLO_ASSERT(isValid());
    return m_usErrorCode;
}
