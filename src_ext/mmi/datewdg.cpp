/*
 * Reads a date widget from the stream and then attaches its adget.
 */
#include "lib_mmi/datewdg.h"

#include "plat/debug.h"

bool DateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    attachToAdget();
    QUARLO_ASSERT(getType() == WidgetC::WDG_DATE);
    return true;
}
