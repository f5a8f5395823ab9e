/*
 * Reads a widget's leaf part from the stream and then attaches it to its adget.
 */
#include "lib_mmi/htpwdg.h"

#include "plat/debug.h"

bool HeightParameterWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    attachToAdget();
    QUARLO_ASSERT(getType() == WidgetC::WDG_HEIGHT_PARAMETER);
    return true;
}
