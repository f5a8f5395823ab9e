/*
 * Saves and loads a text field widget, with its width as a short after the base data. Reading sets
 * the width before attaching to the adget and resets the string last.
 */
#include "lib_mmi/strwdg.h"

#include "lib_mmi/uistream.h"
#include "plat/debug.h"

bool StringWdgC::write(UIOStreamC& io_stream) const
{
    QUARLO_ASSERT(true == isValid ());
    const bool b = LeafWdgC::write(io_stream) && io_stream.writeShort(getValue());
    QUARLO_ASSERT(true == isValid ());
    return b;
}

bool StringWdgC::read(UIIStreamC& io_stream)
{
    std::int16_t width = 0;
    if (!LeafWdgC::read(io_stream) || !io_stream.readShortBe(width)) {
        return false;
    }
    setValue(width);
    attachToAdget();
    QUARLO_ASSERT(getType() == WidgetC::WDG_STRING);
    QUARLO_ASSERT(true == isValid ());
    resetString();
    return true;
}
