/*
 * Event that carries its own copy of a serial message.
 */
#include "lib_mmi/serilevt.h"

#include <cstring>

#include "plat/debug.h"

SerialIOEvtC::SerialIOEvtC(const char* i_message) : EventC(EVT_SERIALIO), m_message{}
{
    if (!QUARLO_ASSERT(i_message)) {
        return;
    }
    // Copies at most MESSAGE_SIZE - 1 characters; a longer message is cut, which the comparison
    // below reports.
    std::strncpy(m_message, i_message, MESSAGE_SIZE - 1);
    QUARLO_ASSERT(isValid());
    QUARLO_ASSERT(!strcmp(i_message, m_message));
}

bool SerialIOEvtC::isValid() const
{
    return EventC::isValid() && m_type == EVT_SERIALIO;
}
