/*
 * Shows fixed texts found by their id, and in a derived class a number label beside the text.
 * Reading stores only the id; the text itself is loaded when it is drawn. m_bDrawn then blocks
 * further drawing until resetString. Each derived read and write handles the base data first, so
 * both sides keep the same order in the stream.
 */
#include "lib_mmi/textwdg.h"

#include "lib_mmi/adget.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

// ---------------------------------------------------------------- TextWdgC

TextWdgC::TextWdgC(TypeT i_type) : LeafWdgC(i_type, -1), m_bDrawn(false), m_txtId(-1)
{
}

TextWdgC::~TextWdgC() = default;

// An id that cannot be resolved stays visible on the screen: 42 gives "TXTID42".
WStringC TextWdgC::loadTextById(std::int16_t i_txtId)
{
    RStringC text(UIDescriptionC::NO_TXT);
    if (!text.setTxtId(static_cast<UIDescriptionC::TxtIdT>(i_txtId))) {
        text.format("TXTID%hd", i_txtId);
    }
    return text;
}

void TextWdgC::loadText()
{
    m_text = loadTextById(m_txtId);
}

void TextWdgC::resetString()
{
    m_bDrawn = false;
}

void TextWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (m_bDrawn || i_pDC == nullptr) {
        return;
    }
    loadText();
    m_bDrawn = true;
    i_pDC->drawText(m_pos, m_text, i_pDC->getTextSize(m_text));
}

bool TextWdgC::read(UIIStreamC& io_stream)
{
    std::int16_t txtId = -1;
    if (!LeafWdgC::read(io_stream) || !io_stream.readShortBe(txtId)) {
        return false;
    }
    // The member changes only after the whole read has succeeded.
    m_txtId = txtId;
    QUARLO_ASSERT(getType() == WidgetC::WDG_TEXT || getType() == WidgetC::WDG_AUTONUM_TEXT);
    QUARLO_ASSERT(true == isValid());
    return true;
}

bool TextWdgC::write(UIOStreamC& io_stream) const
{
    return QUARLO_ASSERT(true == isValid()) && LeafWdgC::write(io_stream) && io_stream.writeShort(m_txtId);
}

// ---------------------------------------------------------------- AutoNumTextWdgC

AutoNumTextWdgC::AutoNumTextWdgC() : TextWdgC(WDG_AUTONUM_TEXT), m_autoNum(-1)
{
}

AutoNumTextWdgC::~AutoNumTextWdgC() = default;

// Numbers 10 to 18 become 01 to 09 with a leading zero: 9 gives "(9)", 10 gives "(01)", 18 gives
// "(09)" and 19 gives "(19)". The non-picture form adds blanks in front, one fewer for the zero
// form, so that "(9)" and "(01)" end at the same column.
WStringC AutoNumTextWdgC::formatAutoNum(int i_number, bool i_bPicture)
{
    WStringC label;
    if (i_number >= 10 && i_number <= 18) {
        label.format(i_bPicture ? "(0%d)" : " (0%d)", i_number - 9);
    } else {
        label.format(i_bPicture ? "(%d)" : "  (%d)", i_number);
    }
    return label;
}

WStringC AutoNumTextWdgC::formatAutoNum() const
{
    return formatAutoNum(m_autoNum, false);
}

void AutoNumTextWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    const LeafAdgC* const pAdg = getLeafAdget();
    // Returning before m_bDrawn is set lets the text appear once the adget becomes active.
    if (pAdg != nullptr && pAdg->isInactive()) {
        return;
    }
    QUARLO_ASSERT(isValid());
    if (m_bDrawn || i_pDC == nullptr) {
        return;
    }
    // The mode covers both text and label, so the focus inverts them together, and is restored for
    // whoever draws next.
    const std::int32_t oldMode =
        i_pDC->setDrawMode(hasFocus() ? DisplayContextC::DRAW_INVERSE : DisplayContextC::DRAW_COPY);
    loadText();
    m_bDrawn = true;
    const SizeC cell = i_pDC->getTextSize(m_text);
    i_pDC->drawText(m_pos, m_text, cell);
    const WStringC label = formatAutoNum();
    i_pDC->drawText(PointC(labelX(label, cell.getX()), m_pos.getY()), label, cell);
    i_pDC->setDrawMode(oldMode);
}

bool AutoNumTextWdgC::read(UIIStreamC& io_stream)
{
    std::int8_t autoNum = -1;
    if (!TextWdgC::read(io_stream) || io_stream.read(&autoNum, 1) != 1) {
        return false;
    }
    m_autoNum = autoNum;
    QUARLO_ASSERT(getType() == WidgetC::WDG_AUTONUM_TEXT);
    return true;
}

bool AutoNumTextWdgC::write(UIOStreamC& io_stream) const
{
    if (!TextWdgC::write(io_stream)) {
        return false;
    }
    // The number takes one byte; -1 goes out as 255, and read gets -1 back through its signed
    // byte.
    io_stream.put(static_cast<std::uint8_t>(m_autoNum));
    return true;
}
