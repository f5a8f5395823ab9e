// A display context that records what is drawn instead of drawing it, with
// fonts of fixed cells, so that the drawing tests can check each text,
// picture and line with its place, cell size and draw mode.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "lib_mmi/font.h"
#include "lib_mmi/zorvandc.h"

namespace mmitest {

// A font of a given cell that holds every character and has no glyphs.
class CellFontC : public FontC {
public:
    explicit CellFontC(const SizeC& i_cell) { setSize(i_cell); }

    std::uint16_t getNumChars() const override { return 256; }
    std::uint16_t getMinCharCode() const override { return 0; }
    std::uint16_t getMaxCharCode() const override { return 255; }
    bool hasChar(std::uint16_t i_code) const override { return i_code < 256; }
    const BitmapC* getGlyph(std::uint16_t /*i_code*/) override { return nullptr; }
};

struct CellDrawOp {
    enum Kind { TEXT, BITMAP, LINE };

    Kind kind;
    PointC at;
    PointC to;        // LINE: the other end
    std::string text; // TEXT
    SizeC cell;       // TEXT: the cell size asked for
    const BitmapC* pBitmap = nullptr;
    std::int32_t mode = DisplayContextC::DRAW_COPY;
};

class CellRecordingDC : public DisplayContextC {
public:
    // The default font's cell; every text measures with it.
    explicit CellRecordingDC(const SizeC& i_cell = SizeC(8, 16));

    void loadFonts() override {}
    void clearArea(const PointC& /*i_rStart*/, const SizeC& /*i_rSize*/) override {}
    void clear() override { m_ops.clear(); }
    void update() override {}
    void invalidate() override { m_bInvalid = true; }
    bool isInvalid() const override { return m_bInvalid; }
    void validate() override { m_bInvalid = false; }
    void drawBitmap(const PointC& i_rStart, const BitmapC& i_rBmp) override;
    // The default cell for a text with characters, none for an empty one.
    SizeC getTextSize(const WStringC& i_rText) override;
    void drawText(const PointC& i_rStart, const WStringC& i_rText, const SizeC& i_rFontSize) override;
    void drawLine(const PointC& i_rFrom, const PointC& i_rTo) override;
    void drawRect(const PointC& /*i_rStart*/, const SizeC& /*i_rSize*/) override {}
    SizeC getDisplaySize() const override { return SizeC(280, 160); }
    FontC* getDefaultFont() override { return getNumAvailableFonts() > 0 ? &m_font : nullptr; }

    // A second font, found by getFont for its cell height.
    void addFontOfCell(const SizeC& i_cell);
    // No fonts at all.
    void dropFonts();

    const std::vector<CellDrawOp>& ops() const { return m_ops; }
    std::vector<CellDrawOp> texts() const;
    std::vector<CellDrawOp> lines() const;
    std::vector<CellDrawOp> bitmaps() const;

private:
    CellFontC m_font;
    // Fonts are not movable; a deque keeps them where they are.
    std::deque<CellFontC> m_extraFonts;
    std::vector<CellDrawOp> m_ops;
    bool m_bInvalid = false;
};

std::string toLatin1(const WStringC& i_rText);

} // namespace mmitest
