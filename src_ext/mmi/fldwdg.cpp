/*
 * Reads value-field widgets from a UI stream. Each read takes the common leaf part first, then
 * attaches the widget to its adget and ends with resetString. A failed leaf read returns false
 * before any of the later steps has run.
 */
#include "lib_mmi/fldwdg.h"

#include "plat/debug.h"

bool AngleBaseWdgC::write(UIOStreamC& io_stream) const
{
    QUARLO_ASSERT(true == isValid ());
    const bool b = LeafWdgC::write(io_stream);
    QUARLO_ASSERT(true == isValid ());
    return b;
}

bool AngleBaseWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    attachToAdget();
    QUARLO_ASSERT(true == isValid ());
    resetString();
    return true;
}

bool DistanceWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    attachToAdget();
    QUARLO_ASSERT(getType() == WidgetC::WDG_DISTANCE);
    resetString();
    return true;
}

bool CoordinateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    attachToAdget();
    QUARLO_ASSERT(getType() == WidgetC::WDG_COORDINATE);
    resetString();
    return true;
}

bool PointNoWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    // The value is set before attachToAdget and resetString, so both already meet a widget that
    // holds WIDTH.
    setValue(WIDTH);
    attachToAdget();
    QUARLO_ASSERT(getType() == WidgetC::WDG_POINTNO);
    QUARLO_ASSERT(true == isValid ());
    resetString();
    return true;
}
