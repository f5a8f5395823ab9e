/*
 * Reads the leaf widget's data and, once that succeeds, attaches to the adget.
 */
#include "lib_mmi/timewdg.h"

#include "plat/debug.h"

bool TimeWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    attachToAdget();
    QUARLO_ASSERT(getType() == WidgetC::WDG_TIME);
    return true;
}
