/*
 * Appends bitmap, text and line drawing calls to one list, in call order, together with the draw
 * mode in force at that moment. Tests read the whole list or a copy filtered by kind. Fonts are
 * registered with the base class by address, while the font objects stay members here.
 */
#include "mmi/cell_dc.h"

namespace mmitest {

std::string toLatin1(const WStringC& i_rText)
{
    std::string text;
    for (int i = 0; i < i_rText.length(); ++i) {
        // Only the low byte of each character survives the cast, so 0x20AC would come out as 0xAC.
        text += static_cast<char>(i_rText.getBuffer()[i]);
    }
    return text;
}

CellRecordingDC::CellRecordingDC(const SizeC& i_cell) : m_font(i_cell)
{
    addFont(&m_font);
}

void CellRecordingDC::addFontOfCell(const SizeC& i_cell)
{
    m_extraFonts.emplace_back(i_cell);
    addFont(&m_extraFonts.back());
}

void CellRecordingDC::dropFonts()
{
    // The slots are emptied but the font objects stay, so pointers a test still holds remain
    // valid.
    for (FontC*& pFont : m_availableFonts) {
        pFont = nullptr;
    }
}

void CellRecordingDC::drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp)
{
    CellDrawOp op{CellDrawOp::BITMAP, i_rStart, i_rStart, "", i_rBmp.getSize()};
    // The pointer is kept, not a copy, so the bitmap must outlive any use of the operation.
    op.pBitmap = &i_rBmp;
    op.mode = getDrawMode();
    m_ops.push_back(op);
}

SizeC CellRecordingDC::getTextSize(const WStringC& i_rText)
{
    return i_rText.isEmpty() ? SizeC(0, 0) : m_font.getSize();
}

void CellRecordingDC::drawText(const PointC& i_rStart, const WStringC& i_rText, const SizeC& i_rFontSize)
{
    CellDrawOp op{CellDrawOp::TEXT, i_rStart, i_rStart, toLatin1(i_rText), i_rFontSize};
    op.mode = getDrawMode();
    m_ops.push_back(op);
}

void CellRecordingDC::drawLine(const PointC& i_rFrom, const PointC& i_rTo)
{
    CellDrawOp op{CellDrawOp::LINE, i_rFrom, i_rTo, "", SizeC()};
    op.mode = getDrawMode();
    m_ops.push_back(op);
}

namespace {

std::vector<CellDrawOp> ofKind(const std::vector<CellDrawOp>& i_ops, CellDrawOp::Kind i_kind)
{
    std::vector<CellDrawOp> found;
    for (const CellDrawOp& op : i_ops) {
        if (op.kind == i_kind) {
            found.push_back(op);
        }
    }
    return found;
}

} // namespace

std::vector<CellDrawOp> CellRecordingDC::texts() const
{
    return ofKind(m_ops, CellDrawOp::TEXT);
}

std::vector<CellDrawOp> CellRecordingDC::lines() const
{
    return ofKind(m_ops, CellDrawOp::LINE);
}

std::vector<CellDrawOp> CellRecordingDC::bitmaps() const
{
    return ofKind(m_ops, CellDrawOp::BITMAP);
}

} // namespace mmitest
