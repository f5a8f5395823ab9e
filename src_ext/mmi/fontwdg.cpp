/*
 * Carries a font id through the UI stream as a widget that draws nothing; the id follows the leaf
 * part.
 */
#include "lib_mmi/fontwdg.h"

#include "lib_mmi/uistream.h"
#include "plat/debug.h"

FontWdgC::FontWdgC() : LeafWdgC(WDG_FONT, -1), m_namedFontId(NO_FONT)
{
}

FontWdgC::~FontWdgC() = default;

void FontWdgC::draw(DisplayContextC* /*i_pDC*/, CommandC*& /*io_rpCmd*/)
{
}

bool FontWdgC::read(UIIStreamC& io_stream)
{
    std::int16_t fontId = 0;
    if (!LeafWdgC::read(io_stream) || !io_stream.readShortBe(fontId)) {
        return false;
    }
    // The unsigned id travels as a signed short: 0xFFFE is written as -2 and comes back unchanged.
    m_namedFontId = static_cast<std::uint16_t>(fontId);
    return true;
}

bool FontWdgC::write(UIOStreamC& io_stream) const
{
    return QUARLO_ASSERT(true == isValid()) && LeafWdgC::write(io_stream) &&
           io_stream.writeShort(static_cast<std::int16_t>(m_namedFontId));
}
