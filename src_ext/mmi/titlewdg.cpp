#include "lib_mmi/titlewdg.h"

#include "lib_mmi/textwdg.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

TitleWdgC::TitleWdgC() : LeafWdgC(WDG_TITLE, -1), m_bLoaded(false), m_txtId(-1)
{
}

TitleWdgC::~TitleWdgC() = default;

void TitleWdgC::loadText()
{
    m_text = TextWdgC::loadTextById(m_txtId);
}

void TitleWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(true == isValid ());
    if (i_pDC == nullptr) {
        return;
    }
    if (!m_bLoaded) {
        loadText();
        m_bLoaded = true;
    }
    const std::int32_t oldMode = i_pDC->setDrawMode(DisplayContextC::DRAW_INVERSE);
    // An empty title still gets its bar, in the cell of a blank.
    const SizeC cell = i_pDC->getTextSize(m_text.isEmpty() ? WStringC(" ") : m_text);
    // The bar reaches the right edge of the display also for narrow fonts,
    // for which the minimum length would end short of it.
    int cells = MIN_BAR_CELLS;
    if (cell.getX() > 0) {
        const int covering = i_pDC->getDisplaySize().getX() / cell.getX() + 1;
        cells = covering > cells ? covering : cells;
    }
    cells = cells < WStringC::MAXLEN ? cells : WStringC::MAXLEN;
    WStringC bar;
    bar.format("%*s", cells, "");
    i_pDC->drawText(PointC(0, m_pos.getY()), bar, cell);
    i_pDC->drawText(m_pos, m_text, cell);
    i_pDC->setDrawMode(oldMode);
}

bool TitleWdgC::read(UIIStreamC& io_stream)
{
    std::int16_t txtId = -1;
    if (!LeafWdgC::read(io_stream) || !io_stream.readShortBe(txtId)) {
        return false;
    }
    m_txtId = txtId;
    QUARLO_ASSERT(getType () == WidgetC::WDG_TITLE);
    QUARLO_ASSERT(true == isValid ());
    return true;
}

bool TitleWdgC::write(UIOStreamC& io_stream) const
{
    return QUARLO_ASSERT(true == isValid ()) && LeafWdgC::write(io_stream) && io_stream.writeShort(m_txtId);
}
