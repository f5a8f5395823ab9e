// The geometry of a compiled UI package as the instrument draws it: every
// widget of every page of every dialog, placed where the run-time places it
// and as wide as the widest thing it can show in the package's own fonts,
// and the rules a readable screen keeps: no two widgets overlap, every widget
// lies inside the 280 x 160 display and clear of the softkey row when the
// page has a softkey bar, and every text and softkey label fits.
//
// A graphic field's rectangle spans the pixels it paints in its widest
// drawing. A text widget's rectangle spans its glyph cells across and, down,
// the rows that its font inks at all (measured from the font's glyphs): two rows of
// text closer than that touch. A line of the font is that ink height; the
// focus bar (the whole cell, inverse) then stays clear of the next line's
// strokes too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib_mmi/widget.h"
#include "lib_mmi/wstring.h"

class DisplayContextC;
class FontC;
class FontFactoryC;
class LeafWdgC;

namespace uigeom {

struct RectS {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool isEmpty() const { return w <= 0 || h <= 0; }
    bool intersects(const RectS& i_other) const;
};

struct WidgetBoxS {
    int page = 0;
    WidgetC::TypeT type = 0;
    // The adget id; for texts, titles and buttons the text id.
    int id = 0;
    // The rows inked, as the rules compare them, and the cells painted.
    RectS rect;
    RectS cells;
    int fontHeight = 0;
    // The text as drawn (texts), or the widest text the field can show.
    WStringC text;
    // A softkey bar's labels, every level, as their texts stand.
    std::vector<WStringC> labels;
};

struct ViolationS {
    std::uint16_t dialogId = 0;
    int page = 0;
    int widgetId = 0;
    std::string what;
};

// Selects a font in a display context for its lifetime, as a leaf that
// names a font is drawn; none (or a font the context lacks) leaves the
// context's own choice.
class FontScopeC {
public:
    FontScopeC(DisplayContextC& io_dc, FontC* i_pFont);
    // The font of a leaf's id, found in the context's table.
    FontScopeC(DisplayContextC& io_dc, const LeafWdgC& i_leaf);
    ~FontScopeC();
    FontScopeC(const FontScopeC&) = delete;
    FontScopeC& operator=(const FontScopeC&) = delete;

private:
    DisplayContextC& m_rDc;
    FontC* m_pOld;
};

// The room a value keeps from the label on its left, in a font of cells
// i_cellWidth wide: half a cell, with the blank columns of the glyphs on
// either side more than the gap between two letters, so that the value does
// not read as the label's next word. (A page of choices goes further and
// puts all its values a whole cell after its longest label.)
constexpr int labelGap(int i_cellWidth)
{
    return i_cellWidth / 2;
}

// A short name of a widget type ("text", "coordinate", "softkeys", ...).
const char* kindName(WidgetC::TypeT i_type);
// Latin-1 of a text (characters above 0xFF as '?'), for output lines.
std::string toLatin1(const WStringC& i_text);
// UTF-8 of a text, for output lines.
std::string toUtf8(const WStringC& i_text);

// The room a text takes when drawn in i_rDc as the run-time draws it: each
// character in the first font of the text's cell height that holds it.
// Across: its cells; down: the rows its fonts ink.
RectS textExtent(DisplayContextC& i_rDc, int i_x, int i_y, const WStringC& i_text);
// The cells a text paints, whole (for output of what is drawn).
RectS textCells(DisplayContextC& i_rDc, int i_x, int i_y, const WStringC& i_text);
// The widest text a field of the type can show (every angle unit, the
// length fields' full length, point ids of their full length, string,
// numeric and list fields of their declared width); empty for widgets that
// show no text.
WStringC widestValue(WidgetC::TypeT i_type, int i_declaredWidth);
// The room a selection list takes after its entry: a blank column and its
// left and right arrows, in the height of its font.
int listArrowsWidth(int i_cellHeight);
// The columns and rows a graphic field (the level, the main menu's
// pictures, the stake-out guide, the reflector plan, the polygon box, the
// progress bar) paints when placed at (i_x, i_y), in its widest drawing and,
// where it writes text, in the font i_rDc has selected; empty for the other
// widget types.
RectS graphicExtent(WidgetC::TypeT i_type, int i_x, int i_y, DisplayContextC& i_rDc);

// A loaded package and the fonts it draws with. Loads the package into the
// MMI's UI description for its lifetime (one at a time in a process).
class PackageGeometryC {
public:
    PackageGeometryC(const std::uint8_t* i_pData, std::uint32_t i_size);
    ~PackageGeometryC();
    PackageGeometryC(const PackageGeometryC&) = delete;
    PackageGeometryC& operator=(const PackageGeometryC&) = delete;

    bool isValid() const;
    std::vector<std::uint16_t> dialogIds() const;
    // The widgets of a dialog, page by page; none when it is absent or its
    // record cannot be read (reported as a violation by check).
    std::vector<WidgetBoxS> widgets(std::uint16_t i_dialogId, bool* o_pReadable = nullptr) const;
    std::vector<ViolationS> check(std::uint16_t i_dialogId) const;
    std::vector<ViolationS> checkAll() const;

    DisplayContextC& displayContext() const { return *m_pDc; }

private:
    FontFactoryC* m_pFactory;
    DisplayContextC* m_pDc;
};

// The rules over the widgets of one dialog (as widgets() gives them).
std::vector<ViolationS> checkWidgets(std::uint16_t i_dialogId, const std::vector<WidgetBoxS>& i_widgets,
                                     DisplayContextC& i_rDc);

} // namespace uigeom
