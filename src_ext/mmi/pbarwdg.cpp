/*
 * Draws a horizontal bar whose fraction lives in the attached adget, not in the widget. A draw
 * paints the frame, fetches the fraction through getFraction, limits it to 0 to 1, fills the frame
 * in proportion and writes the percentage below it. read and write add validity checks to the base
 * class's streaming.
 */
#include "lib_mmi/pbarwdg.h"

#include "lib_mmi/font.h"
#include "lib_mmi/pbaradg.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

ProgressBarWdgC::ProgressBarWdgC(const SizeC& i_barSize) : LeafWdgC(WDG_PROGRESSBAR, -1), m_barSize(i_barSize)
{
}

ProgressBarWdgC::~ProgressBarWdgC() = default;

// Null when the adget is absent or of another class; draw shows that as 0%.
const float* ProgressBarWdgC::getFraction() const
{
    // The stand-in adget of a layout that names no registered adget takes
    // the bar's type without being a progress-bar adget.
    const ProgressBarAdgC* const pAdg = dynamic_cast<const ProgressBarAdgC*>(getAdget());
    return pAdg != nullptr ? pAdg->getValue() : nullptr;
}

void ProgressBarWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    const bool bAdget = QUARLO_ASSERT(getAdget());
    QUARLO_ASSERT(isValid());
    if (!bAdget || i_pDC == nullptr) {
        return;
    }
    DisplayContextC& i_dc = *i_pDC;
    const FontC* const pFont = i_dc.getDefaultFont();
    if (!QUARLO_ASSERT(NULL != pFont)) {
        return;
    }
    const int x = m_pos.getX();
    const int y = m_pos.getY();
    const int w = m_barSize.getX();
    const int h = m_barSize.getY();
    i_dc.drawLine(m_pos, PointC(x + w, y));
    i_dc.drawLine(PointC(x, y + h), PointC(x + w, y + h));
    i_dc.drawLine(m_pos, PointC(x, y + h));
    i_dc.drawLine(PointC(x + w, y), PointC(x + w, y + h));
    i_dc.invalidate();

    const float* const pFraction = getFraction();
    float fraction = pFraction != nullptr ? *pFraction : 0.0F;
    // Also a NaN shows as no progress.
    if (!(fraction >= 0.0F)) {
        fraction = 0.0F;
    } else if (fraction > 1.0F) {
        fraction = 1.0F;
    }
    // The cast drops the fraction of a pixel: with x = 10, w = 100 and a fraction of 0.255 the
    // fill ends at 10 + 1 + 25 = 36.
    const int fillEnd = x + 1 + static_cast<int>(fraction * static_cast<float>(w));
    // The rows start and stop one short of the frame's top and bottom lines.
    for (int row = y + 1; row <= y + h - 1; ++row) {
        i_dc.drawLine(PointC(x + 1, row), PointC(fillEnd, row));
    }

    WStringC label;
    label.format("%d%%", static_cast<int>(fraction * 100.0F));
    const SizeC cell = pFont->getSize();
    // Half the text width is taken off the middle of the bar: x = 10, w = 100 and "50%" in cells 8
    // wide give 10 + 1 + 50 - 12 = 49.
    const PointC labelPos(x + 1 + w / 2 - label.length() * cell.getX() / 2, y + h + LABEL_GAP);
    i_dc.drawText(labelPos, label, cell);
}

bool ProgressBarWdgC::read(UIIStreamC& io_stream)
{
    if (!LeafWdgC::read(io_stream)) {
        return false;
    }
    QUARLO_ASSERT(getType() == WidgetC::WDG_PROGRESSBAR);
    QUARLO_ASSERT(true == isValid());
    return true;
}

bool ProgressBarWdgC::write(UIOStreamC& io_stream) const
{
    return QUARLO_ASSERT(true == isValid()) && LeafWdgC::write(io_stream);
}
