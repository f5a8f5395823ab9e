/*
 * Records drawing calls as DrawOp entries in m_ops instead of painting, so that tests can read
 * back what a widget drew. The filters at the end return copies of one kind, in drawing order.
 */
#include "mmi/recording_dc.h"

namespace mmitest {

// Keeps the low byte of each character, so texts beyond one byte lose information.
std::string narrow(const WStringC& i_rText)
{
    std::string text;
    for (int i = 0; i < i_rText.length(); ++i) {
        text += static_cast<char>(i_rText.getBuffer()[i]);
    }
    return text;
}

RecordingDC::RecordingDC(const SizeC& i_cell) : m_font(i_cell)
{
    addFont(&m_font);
}

void RecordingDC::addFontOfCell(const SizeC& i_cell)
{
    m_extraFonts.emplace_back(i_cell);
    // The element's address is registered, so m_extraFonts must not move its elements as it grows.
    addFont(&m_extraFonts.back());
}

void RecordingDC::dropFonts()
{
    for (FontC*& pFont : m_availableFonts) {
        // The slots stay, but empty.
        pFont = nullptr;
    }
}

void RecordingDC::drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp)
{
    DrawOp op{DrawOp::BITMAP, i_rStart, i_rStart, "", i_rBmp.getSize()};
    // Only the address is kept: the bitmap must outlive the record.
    op.pBitmap = &i_rBmp;
    op.mode = getDrawMode();
    m_ops.push_back(op);
}

SizeC RecordingDC::getTextSize(const WStringC& i_rText)
{
    // One cell, whatever the text's length.
    return i_rText.isEmpty() ? SizeC(0, 0) : m_font.getSize();
}

void RecordingDC::drawText(const PointC& i_rStart, const WStringC& i_rText, const SizeC& i_rFontSize)
{
    DrawOp op{DrawOp::TEXT, i_rStart, i_rStart, narrow(i_rText), i_rFontSize};
    op.mode = getDrawMode();
    m_ops.push_back(op);
}

void RecordingDC::drawLine(const PointC& i_rFrom, const PointC& i_rTo)
{
    DrawOp op{DrawOp::LINE, i_rFrom, i_rTo, "", SizeC()};
    op.mode = getDrawMode();
    m_ops.push_back(op);
}

namespace {

std::vector<DrawOp> ofKind(const std::vector<DrawOp>& i_ops, DrawOp::Kind i_kind)
{
    std::vector<DrawOp> found;
    for (const DrawOp& op : i_ops) {
        if (op.kind == i_kind) {
            found.push_back(op);
        }
    }
    return found;
}

} // namespace

std::vector<DrawOp> RecordingDC::texts() const
{
    return ofKind(m_ops, DrawOp::TEXT);
}

std::vector<DrawOp> RecordingDC::lines() const
{
    return ofKind(m_ops, DrawOp::LINE);
}

std::vector<DrawOp> RecordingDC::bitmaps() const
{
    return ofKind(m_ops, DrawOp::BITMAP);
}

} // namespace mmitest
