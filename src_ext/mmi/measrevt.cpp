/*
 * An event that is valid only while the base check passes and its type stays EVT_MEASUREMENT.
 */
#include "lib_mmi/measrevt.h"

#include "plat/debug.h"

MeasurementEvtC::MeasurementEvtC() : EventC(EVT_MEASUREMENT)
{
    QUARLO_ASSERT(getType()==EVT_MEASUREMENT);
    QUARLO_ASSERT(isValid());
}

bool MeasurementEvtC::isValid() const
{
    return EventC::isValid() && m_type == EVT_MEASUREMENT;
}
