/*
 * Loads the widget through LeafWdgC and calls attachToAdget only after that succeeded.
 */
#include "lib_mmi/lendwdg.h"

#include "plat/debug.h"

bool LengthDifferenceWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    attachToAdget();
    QUARLO_ASSERT(getType() == WidgetC::WDG_LENGTH_DIFFERENCE);
    return true;
}
