/*
 * Shows the distance-measuring mode as a two-character inverse label between thin vertical lines,
 * and skips the work while the label on screen is current. draw() fetches the mode afresh and
 * compares it with m_shown; resetString() puts SHOWN_NONE back there to have the next draw() paint
 * again.
 */
#include "lib_mmi/edmwdg.h"

#include "lib_mmi/font.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/symbwdg.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

EdmStateWdgC::EdmStateWdgC() : LeafWdgC(WDG_EDM_STATE, -1), m_shown(SHOWN_NONE)
{
}

EdmStateWdgC::~EdmStateWdgC() = default;

bool EdmStateWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_EDM_STATE);
    return true;
}

void EdmStateWdgC::resetString()
{
    m_shown = SHOWN_NONE;
}

WStringC EdmStateWdgC::getLabel(std::int16_t i_mode)
{
    // Mode 7 fails all three tests and gets RL, mode 8 gets IR; negative values fall under IR too.
    if (i_mode < 6 || i_mode == 8 || i_mode == 10) {
        const RStringC txtIR(TXT_REFLECTOR);
        return QUARLO_ASSERT(txtIR.length()==2) ? WStringC(txtIR) : WStringC("IR");
    }
    const RStringC txtRL(TXT_REFLECTORLESS);
    return QUARLO_ASSERT(txtRL.length()==2) ? WStringC(txtRL) : WStringC("RL");
}

void EdmStateWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(isValid());
    const std::int16_t mode = sysShortOrZero(STA_EDM_MODE);
    if (mode == m_shown || i_pDC == nullptr) {
        return;
    }
    const FontC* const pFont = i_pDC->getDefaultFont();
    if (!QUARLO_ASSERT(NULL != pFont)) {
        return;
    }
    // Remembered only once context and font are there, so a draw that gave up is tried again.
    m_shown = mode;
    const SizeC cell = pFont->getSize();
    const int w = cell.getX();
    const int h = cell.getY();
    const PointC pos = getPosition();

    const std::int32_t oldMode = i_pDC->setDrawMode(DisplayContextC::DRAW_COPY);
    // With a cell 8 wide and x at 20, the lines stand at 19, 36 and 37.
    for (const int x : {pos.getX() - 1, pos.getX() + 2 * w, pos.getX() + 2 * w + 1}) {
        i_pDC->drawLine(PointC(x, pos.getY()), PointC(x, pos.getY() + h - 1));
    }
    i_pDC->setDrawMode(DisplayContextC::DRAW_INVERSE);
    i_pDC->drawText(pos, getLabel(mode), cell);
    i_pDC->setDrawMode(oldMode);
}
