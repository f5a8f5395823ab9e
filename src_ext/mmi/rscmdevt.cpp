/*
 * Defines an event that is told apart by its type EVT_RS232CMD, which isValid() checks.
 */
#include "lib_mmi/rscmdevt.h"

#include "plat/debug.h"

RSCmdEvtC::RSCmdEvtC() : EventC(EVT_RS232CMD)
{
    QUARLO_ASSERT(isValid());
}

bool RSCmdEvtC::isValid() const
{
    return EventC::isValid() && m_type == EVT_RS232CMD;
}
