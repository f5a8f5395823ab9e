/*
 * Draws buttons with a fixed text, a label taken from the adget, or a picture, and reads and
 * writes their layout data. A text made of '$' signs reserves the room for the adget's label.
 * m_bDrawn spares repainting a fixed text until resetString() clears it, while pictures and adget
 * labels leave it unset. The numbered variant adds a label built from m_autoNum, on the line of
 * the text or under the picture. Both draw methods switch the draw mode for the focus and put the
 * old one back at the end.
 */
#include "lib_mmi/btnwdg.h"

#include "lib_mmi/btnadg.h"
#include "lib_mmi/textwdg.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

WStringC blanks(int i_count)
{
    WStringC text;
    text.format("%*s", i_count, "");
    return text;
}

} // namespace

// ---------------------------------------------------------------- ButtonWdgC

ButtonWdgC::ButtonWdgC(TypeT i_type) : LeafWdgC(i_type, -1), m_bDrawn(false), m_pBitmap(nullptr), m_txtId(-1)
{
}

ButtonWdgC::~ButtonWdgC() = default;

void ButtonWdgC::loadText()
{
    m_text = TextWdgC::loadTextById(m_txtId);
}

void ButtonWdgC::resetString()
{
    m_bDrawn = false;
}

ButtonAdgC* ButtonWdgC::getButtonAdget() const
{
    // The stand-in adget of a layout that names no registered adget takes
    // the button's type without being a button adget.
    return dynamic_cast<ButtonAdgC*>(getAdget());
}

bool ButtonWdgC::isPlaceholder(const WStringC& i_rText)
{
    if (i_rText.length() > MAX_PLACEHOLDER_LEN) {
        return false;
    }
    for (int i = 0; i < i_rText.length(); ++i) {
        if (i_rText.getBuffer()[i] != '$') {
            return false;
        }
    }
    // An empty text gets here too and counts as a placeholder of length zero.
    return true;
}

void ButtonWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (m_bDrawn || i_pDC == nullptr) {
        return;
    }
    const std::int32_t oldMode =
        i_pDC->setDrawMode(hasFocus() ? DisplayContextC::DRAW_INVERSE : DisplayContextC::DRAW_COPY);
    if (m_pBitmap != nullptr) {
        // Not marked drawn: the picture may change under the same button.
        i_pDC->drawBitmap(m_pos, *m_pBitmap);
    } else {
        loadText();
        const SizeC cell = i_pDC->getTextSize(m_text);
        const LeafAdgC* const pLeafAdg = getLeafAdget();
        if (isPlaceholder(m_text)) {
            // The label follows the adget: drawn at every pass, centred on
            // the placeholder after wiping it.
            const ButtonAdgC* const pAdg = getButtonAdget();
            if (QUARLO_ASSERT(pAdg)) {
                const int len = m_text.length();
                // Wiped with the placeholder's own cell size, so a shorter label leaves nothing of
                // a longer one before it within that room.
                i_pDC->drawText(m_pos, blanks(len), cell);
                if (!pAdg->isInactive()) {
                    const WStringC& label = *pAdg->getText();
                    // With six '$', a label of four characters and a cell 8 wide, the label starts
                    // (6 - 4) * 8 / 2 = 8 to the right; one longer than the placeholder starts
                    // left of m_pos.
                    const int x = m_pos.getX() + (len - label.length()) * cell.getX() / 2;
                    i_pDC->drawText(PointC(x, m_pos.getY()), label, cell);
                }
            }
        } else {
            if (pLeafAdg == nullptr || !pLeafAdg->isInactive()) {
                i_pDC->drawText(m_pos, m_text, cell);
            }
            m_bDrawn = true;
        }
    }
    i_pDC->setDrawMode(oldMode);
}

bool ButtonWdgC::read(UIIStreamC& io_stream)
{
    std::int16_t txtId = -1;
    if (!LeafWdgC::read(io_stream) || !io_stream.readShortBe(txtId)) {
        return false;
    }
    // Taken over only after both reads succeeded, so a short stream leaves the old id.
    m_txtId = txtId;
    attachToAdget();
    QUARLO_ASSERT(true == isValid());
    return true;
}

bool ButtonWdgC::write(UIOStreamC& io_stream) const
{
    return QUARLO_ASSERT(true == isValid()) && LeafWdgC::write(io_stream) && io_stream.writeShort(m_txtId);
}

// ---------------------------------------------------------------- AutoNumButtonWdgC

AutoNumButtonWdgC::AutoNumButtonWdgC() : ButtonWdgC(WDG_AUTONUM_BUTTON), m_autoNum(-1)
{
}

AutoNumButtonWdgC::~AutoNumButtonWdgC() = default;

WStringC AutoNumButtonWdgC::formatAutoNum() const
{
    return AutoNumTextWdgC::formatAutoNum(m_autoNum, m_pBitmap != nullptr);
}

void AutoNumButtonWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    if (m_bDrawn || i_pDC == nullptr) {
        return;
    }
    const std::int32_t oldMode =
        i_pDC->setDrawMode(hasFocus() ? DisplayContextC::DRAW_INVERSE : DisplayContextC::DRAW_COPY);
    const WStringC label = formatAutoNum();
    const SizeC labelCell = i_pDC->getTextSize(label);
    PointC labelPos(AutoNumTextWdgC::labelX(label, labelCell.getX()), m_pos.getY());
    if (m_pBitmap != nullptr) {
        i_pDC->drawBitmap(m_pos, *m_pBitmap);
        const SizeC& picture = m_pBitmap->getSize();
        // A picture 48 wide and two characters of 8 give (48 - 16) / 2 = 16. Four characters under
        // a picture 20 wide would give -6, so the label then starts at the picture's left edge.
        const int centred = m_pos.getX() + (picture.getX() - labelCell.getX() * label.length()) / 2;
        labelPos = PointC(centred < m_pos.getX() ? m_pos.getX() : centred,
                          m_pos.getY() + picture.getY() + LABEL_GAP);
    } else {
        loadText();
        i_pDC->drawText(m_pos, m_text, i_pDC->getTextSize(m_text));
        m_bDrawn = true;
    }
    i_pDC->drawText(labelPos, label, labelCell);
    i_pDC->setDrawMode(oldMode);
}

bool AutoNumButtonWdgC::read(UIIStreamC& io_stream)
{
    std::int8_t autoNum = -1;
    if (!ButtonWdgC::read(io_stream) || io_stream.read(&autoNum, 1) != 1) {
        return false;
    }
    m_autoNum = autoNum;
    QUARLO_ASSERT(getType() == WidgetC::WDG_AUTONUM_BUTTON);
    return true;
}

bool AutoNumButtonWdgC::write(UIOStreamC& io_stream) const
{
    if (!ButtonWdgC::write(io_stream)) {
        return false;
    }
    // One byte behind the button data, as read() expects it; -1 goes out as 0xFF and comes back as
    // -1.
    io_stream.put(static_cast<std::uint8_t>(m_autoNum));
    return true;
}
