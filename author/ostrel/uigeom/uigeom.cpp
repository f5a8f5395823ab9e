/*
 * Turns the dialog records of a UI package into pixel boxes and tests those boxes for missing
 * texts, lost edges, crowded labels and overlaps. PackageGeometryC loads the package and its
 * fonts; widgets() then decodes a record leaf by leaf and measures each one, using real texts
 * where the package has them and the widest possible value where the content is known only at run
 * time. checkWidgets() compares the finished boxes, and check() joins both steps. Two pieces of
 * state are shared throughout: the UI description held by MmiC, and the font selected in the
 * display context, on which measurements depend.
 */
#include "uigeom/uigeom.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "lib_mmi/fldadg.h"
#include "lib_mmi/font.h"
#include "lib_mmi/fontfact.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/offsetwdg.h"
#include "lib_mmi/pbarwdg.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/slistwdg.h"
#include "lib_mmi/textwdg.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/zorvandc.h"

namespace uigeom {

namespace {

constexpr int DISPLAY_W = ZorvanDC::WIDTH_PXL;
constexpr int DISPLAY_H = ZorvanDC::HEIGHT_PXL;

// Also decides the record layout: readLeaf reads a text id for these types, so a type added here
// shifts the reading of every leaf behind it.
bool isTextType(WidgetC::TypeT i_type)
{
    return i_type == WidgetC::WDG_TEXT || i_type == WidgetC::WDG_TITLE || i_type == WidgetC::WDG_BUTTON ||
           i_type == WidgetC::WDG_AUTONUM_TEXT || i_type == WidgetC::WDG_AUTONUM_BUTTON;
}

// As with isTextType, the answer steers readLeaf: these types carry one more short, the width in
// characters. widestValue has to handle the same three types, or the width read here goes unused.
bool hasDeclaredWidth(WidgetC::TypeT i_type)
{
    return i_type == WidgetC::WDG_STRING || i_type == WidgetC::WDG_NUMERIC || i_type == WidgetC::WDG_SELECTION;
}

// The text of an id as the text widget loads it: "TXTIDn" when the package
// lacks it.
WStringC packageText(int i_textId, bool& o_bFound)
{
    RStringC text(UIDescriptionC::NO_TXT);
    o_bFound = text.setTxtId(static_cast<UIDescriptionC::TxtIdT>(i_textId));
    if (!o_bFound) {
        text.format("TXTID%hd", static_cast<std::int16_t>(i_textId));
    }
    return text;
}

// A count of zero or below gives an empty text, which widgets() turns into a box without size.
WStringC repeated(char i_char, int i_count)
{
    WStringC text;
    for (int n = 0; n < i_count; ++n) {
        text += WStringC(i_char);
    }
    return text;
}

WStringC widestAngle(bool i_bSigned)
{
    // Just below a full circle, negative for a difference: the most digits
    // every unit shows.
    const double value = i_bSigned ? -(AngleBaseAdgC::FULL_CIRCLE - 1e-9) : AngleBaseAdgC::FULL_CIRCLE - 1e-9;
    // Compares the units by character count, not by pixels, and keeps the earlier unit on a tie.
    // The value is in radians, so each case scales it by half a circle in its unit: 180 degrees,
    // 200 gon or 3200 mil. Both degree units get decimal degrees; angleText does the split for the
    // first.
    WStringC widest;
    for (int unit : {AngleBaseAdgC::UNIT_DMS, AngleBaseAdgC::UNIT_DEG, AngleBaseAdgC::UNIT_GON,
                     AngleBaseAdgC::UNIT_MIL}) {
        double shown = value;
        switch (unit) {
        case AngleBaseAdgC::UNIT_DMS:
        case AngleBaseAdgC::UNIT_DEG: shown = value * 180.0 / 3.14159265358979323846; break;
        case AngleBaseAdgC::UNIT_GON: shown = value * 200.0 / 3.14159265358979323846; break;
        default: shown = value * 3200.0 / 3.14159265358979323846; break;
        }
        const WStringC text = AngleBaseAdgC::angleText(shown, false, unit, i_bSigned, false) +
                              AngleBaseAdgC::unitSuffix(unit);
        if (text.length() > widest.length()) {
            widest = text;
        }
    }
    return widest;
}

// One decoded leaf, before anything is measured. Fields that the leaf's type does not carry keep
// their defaults, and widgets() relies on that: autoNum is read from an unsigned byte, so -1 can
// only mean that the leaf has no number.
struct LeafRecordS {
    WidgetC::TypeT type = 0;
    int adgId = 0;
    int x = 0;
    int y = 0;
    int textId = -1;
    int autoNum = -1;
    int width = 0;
    int fontId = -1;
    std::vector<int> softkeyTexts;
};

// Reads the part common to all leaves, 11 bytes of four shorts and three focus bytes, and then the
// tail that belongs to the type. The record gives no leaf length, so the tail must be consumed
// exactly; otherwise the next leaf starts in the middle of this one. False means that the stream
// ended early, and o_leaf may then be half filled.
bool readLeaf(UIIStreamC& io_stream, LeafRecordS& o_leaf)
{
    std::int16_t type = 0;
    std::int16_t adgId = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint8_t focus[3] = {};
    if (!io_stream.readShortBe(type) || !io_stream.readShortBe(adgId) || !io_stream.readShortBe(x) ||
        !io_stream.readShortBe(y) || io_stream.read(focus, 3) != 3) {
        return false;
    }
    o_leaf = LeafRecordS{};
    o_leaf.type = type;
    o_leaf.adgId = adgId;
    // Going through the unsigned type keeps a position from turning negative: 0xFFFF becomes
    // 65535, far off the display, and not -1.
    o_leaf.x = static_cast<std::uint16_t>(x);
    o_leaf.y = static_cast<std::uint16_t>(y);
    std::int16_t value = 0;
    if (hasDeclaredWidth(type)) {
        if (!io_stream.readShortBe(value)) {
            return false;
        }
        o_leaf.width = value;
    } else if (isTextType(type)) {
        if (!io_stream.readShortBe(value)) {
            return false;
        }
        o_leaf.textId = value;
        std::uint8_t autoNum = 0;
        if (type == WidgetC::WDG_AUTONUM_TEXT || type == WidgetC::WDG_AUTONUM_BUTTON) {
            if (io_stream.read(&autoNum, 1) != 1) {
                return false;
            }
            o_leaf.autoNum = autoNum;
        }
    } else if (type == WidgetC::WDG_FONT) {
        if (!io_stream.readShortBe(value)) {
            return false;
        }
        o_leaf.fontId = static_cast<std::uint16_t>(value);
    } else if (type == WidgetC::WDG_SOFTKEY) {
        std::int16_t maxLevel = 0;
        if (!io_stream.readShortBe(maxLevel)) {
            return false;
        }
        // The stored level is the highest index, not a count, so a 1 here means two levels. The
        // texts of all levels go into one list, because each label has to fit its key whatever
        // level is shown. The softkey ids are read only to move past them.
        for (int level = 0; level <= maxLevel; ++level) {
            std::int16_t count = 0;
            if (!io_stream.readShortBe(count)) {
                return false;
            }
            for (int k = 0; k < count; ++k) {
                std::int16_t textId = 0;
                std::int16_t softkeyId = 0;
                if (!io_stream.readShortBe(textId) || !io_stream.readShortBe(softkeyId)) {
                    return false;
                }
                o_leaf.softkeyTexts.push_back(textId);
            }
        }
    }
    return true;
}

// Gives the rectangle the checks work with, which for texts covers the inked rows and not the full
// cells. Its y can therefore lie a few pixels below the position in the package.
std::string describe(const WidgetBoxS& i_box)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s %d at (%d, %d, %d x %d)", kindName(i_box.type), i_box.id, i_box.rect.x,
                  i_box.rect.y, i_box.rect.w, i_box.rect.h);
    return text;
}

} // namespace

// Selects the font for the lifetime of the object and keeps the one it displaced. Nested scopes
// must end in reverse order, as locals do, or the wrong font is put back.
FontScopeC::FontScopeC(DisplayContextC& io_dc, FontC* i_pFont) : m_rDc(io_dc), m_pOld(io_dc.selectFont(i_pFont))
{
}

FontScopeC::FontScopeC(DisplayContextC& io_dc, const LeafWdgC& i_leaf)
    : FontScopeC(io_dc, i_leaf.getFontId() != LeafWdgC::NO_FONT ? io_dc.findFont(i_leaf.getFontId()) : nullptr)
{
}

FontScopeC::~FontScopeC()
{
    m_rDc.selectFont(m_pOld);
}

// Right and bottom ends are exclusive, so boxes that only touch do not intersect: one from column
// 0 with width 10 and one from column 10 pass, as 10 < 10 fails. An empty box meets nothing, which
// keeps font leaves and values of unknown width out of the overlap test.
bool RectS::intersects(const RectS& i_other) const
{
    return !isEmpty() && !i_other.isEmpty() && x < i_other.x + i_other.w && i_other.x < x + w &&
           y < i_other.y + i_other.h && i_other.y < y + h;
}

// The names end up in violation messages. They are string literals, so the caller may keep the
// pointer and must not free it.
const char* kindName(WidgetC::TypeT i_type)
{
    switch (i_type) {
    case WidgetC::WDG_TEXT: return "text";
    case WidgetC::WDG_TITLE: return "title";
    case WidgetC::WDG_BUTTON: return "button";
    case WidgetC::WDG_AUTONUM_TEXT: return "numbered-text";
    case WidgetC::WDG_AUTONUM_BUTTON: return "numbered-button";
    case WidgetC::WDG_STRING: return "string";
    case WidgetC::WDG_NUMERIC: return "numeric";
    case WidgetC::WDG_SELECTION: return "list";
    case WidgetC::WDG_TIME: return "time";
    case WidgetC::WDG_DATE: return "date";
    case WidgetC::WDG_ANGLE: return "angle";
    case WidgetC::WDG_ANGLE_DIFFERENCE: return "angle-difference";
    case WidgetC::WDG_DISTANCE: return "distance";
    case WidgetC::WDG_COORDINATE: return "coordinate";
    case WidgetC::WDG_POINTNO: return "point-id";
    case WidgetC::WDG_LENGTH_DIFFERENCE: return "length-difference";
    case WidgetC::WDG_HEIGHT_PARAMETER: return "height";
    case WidgetC::WDG_SOFTKEY: return "softkeys";
    case WidgetC::WDG_PROGRESSBAR: return "progress-bar";
    case WidgetC::WDG_SET_OUT_POS: return "set-out";
    case WidgetC::WDG_REFLECTOR_POS: return "reflector";
    case WidgetC::WDG_POLYBOX: return "polybox";
    case WidgetC::WDG_LEVEL: return "level";
    case WidgetC::WDG_MAIN_GRAPHIC: return "graphic";
    case WidgetC::WDG_FONT: return "font";
    case WidgetC::WDG_OFFSET_STATE: return "offset-mark";
    default: return "symbol";
    }
}

// Every character becomes exactly one byte, so positions in the result match those in i_text;
// codes above 0xFF turn into a question mark.
std::string toLatin1(const WStringC& i_text)
{
    std::string text;
    for (int n = 0; n < i_text.length(); ++n) {
        const std::uint16_t c = i_text.getBuffer()[n];
        text += c <= 0xFF ? static_cast<char>(c) : '?';
    }
    return text;
}

// Encodes each 16-bit unit by itself in one, two or three bytes. For example 0xE9 takes the middle
// branch and gives C3 A9, while 0x20AC takes the last one and gives E2 82 AC.
std::string toUtf8(const WStringC& i_text)
{
    std::string text;
    for (int n = 0; n < i_text.length(); ++n) {
        const std::uint16_t c = i_text.getBuffer()[n];
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

RectS textCells(DisplayContextC& i_rDc, int i_x, int i_y, const WStringC& i_text)
{
    const SizeC cell = i_rDc.getTextSize(i_text);
    // As drawText steps: each glyph by its font's cell, a missing one by
    // the step before it.
    int width = 0;
    // Starts with the cell of the whole text, so that a missing first glyph has a width too. With
    // steps of 8, missing and 16 the sum is 8 + 8 + 16 = 32.
    int step = cell.getX();
    for (int n = 0; n < i_text.length(); ++n) {
        if (const FontC* const pFnt = i_rDc.getFont(i_text.getBuffer()[n], cell)) {
            step = pFnt->getSize().getX();
        }
        width += step;
    }
    return RectS{i_x, i_y, width, cell.getY()};
}

// Keeps the width of textCells but narrows the height to inked rows, so that lines whose cells
// overlap only in blank rows are not reported. The rows come from the fonts and not from the
// single letters, hence two texts in the same font get the same height.
RectS textExtent(DisplayContextC& i_rDc, int i_x, int i_y, const WStringC& i_text)
{
    RectS rect = textCells(i_rDc, i_x, i_y, i_text);
    const SizeC cell = i_rDc.getTextSize(i_text);
    // Starts as an inverted range that any inked row replaces. In a 16 px cell with ink in rows 3
    // to 12 the box moves down by 3 and becomes 10 high; if no character has a font, bottom stays
    // -1 and the full cell height remains.
    int top = cell.getY();
    int bottom = -1;
    for (int n = 0; n < i_text.length(); ++n) {
        if (FontC* const pFnt = i_rDc.getFont(i_text.getBuffer()[n], cell)) {
            const FontC::InkRowsS& rows = pFnt->getInkRows();
            top = std::min(top, rows.first);
            bottom = std::max(bottom, rows.last);
        }
    }
    if (bottom >= top) {
        rect.y += top;
        rect.h = bottom - top + 1;
    }
    return rect;
}

// One column plus two arrows of equal width, so 6 px arrows take 13 px. Only a cell height equal
// to LARGE_ARROW_HEIGHT selects the large pair. Both widgets() and checkListEntries call this with
// the same cell height, so that what one adds the other can take off again.
int listArrowsWidth(int i_cellHeight)
{
    const bool bLarge = i_cellHeight == SelectionListWdgC::LARGE_ARROW_HEIGHT;
    const BitmapC& arrow = bLarge ? SelectionListWdgC::getLargeLeftArrow() : SelectionListWdgC::getSmallLeftArrow();
    return 1 + 2 * arrow.getSize().getX();
}

namespace {

RectS united(const RectS& i_a, const RectS& i_b)
{
    // An empty box must not count by its position: merged as it is, one at (0, 0) would stretch
    // the result to the corner of the display.
    if (i_a.isEmpty()) {
        return i_b;
    }
    if (i_b.isEmpty()) {
        return i_a;
    }
    const int left = std::min(i_a.x, i_b.x);
    const int top = std::min(i_a.y, i_b.y);
    const int right = std::max(i_a.x + i_a.w, i_b.x + i_b.w);
    const int bottom = std::max(i_a.y + i_a.h, i_b.y + i_b.h);
    return RectS{left, top, right - left, bottom - top};
}

// The stake-out guide: its 119 x 133 frame, the 119 x 80 plan at its top
// and under the plan three rows, each a 6 x 8 arrow one cell in and a
// distance (or, on the middle row, an angle) two cells in, a cell of the
// font apart.
RectS setOutGuideExtent(int i_x, int i_y, DisplayContextC& i_rDc)
{
    constexpr int PLAN_HEIGHT = 80;
    const WStringC distance = widestValue(WidgetC::WDG_DISTANCE, 0);
    const WStringC angle = widestValue(WidgetC::WDG_ANGLE, 0);
    // The wider text is chosen in pixels, because fonts may differ between characters, and stands
    // for all three rows. The extent may thus be a little larger than what is drawn on a row, but
    // not smaller.
    const WStringC& widest = textCells(i_rDc, 0, 0, angle).w > textCells(i_rDc, 0, 0, distance).w ? angle : distance;
    const SizeC cell = i_rDc.getTextSize(widest);
    RectS extent{i_x, i_y, 119, 133};
    for (int row = 0; row < 3; ++row) {
        // With a 16 px cell the rows start at 80, 96 and 112 and the last cell ends at 128, inside
        // the 133 px frame. With a 24 px cell they start at 80, 104 and 128, and the last cell
        // ends at 152, so the extent has to grow with the font.
        const int y = i_y + PLAN_HEIGHT + row * cell.getY();
        extent = united(extent, RectS{i_x + cell.getX(), y + 4, 6, 8});
        extent = united(extent, textExtent(i_rDc, i_x + 2 * cell.getX(), y, widest));
    }
    return extent;
}

// How many blank columns a softkey label keeps from its key's rounded
// outline, at the closest of its inked pixels (0: ink on the outline or
// right beside it). The run-time draws the label over the frame without
// clearing it, so ink that meets the outline merges with it and the caption
// reads as running out of its key, even where its ink is narrower than the
// key's widest row.
int outlineClearance(DisplayContextC& i_rDc, const WStringC& i_label)
{
    const BitmapC& frame = SoftkeyRowC::getFramePicture();
    const int frameW = frame.getSize().getX();
    const int frameH = frame.getSize().getY();
    const auto outline = [&](int i_x, int i_y) {
        // Bitmaps hold eight rows to a byte, lowest bit on top, and the bytes run along the
        // columns. In a picture 40 wide, pixel (5, 10) is bit 2 of byte 5 + 40 * 1 = 45. The
        // glyphs below are read the same way.
        return ((frame.getData()[i_x + frameW * (i_y / 8)] >> (i_y % 8)) & 1) != 0;
    };
    // The innermost outline column on each side, row by row; a row the
    // outline crosses (its top and bottom) has no room at all.
    std::vector<int> left(static_cast<std::size_t>(frameH), frameW);
    // The start values frameW and -1 lie outside the columns and mean that the row has no outline
    // on that side. A row that is filled across ends with left and right next to each other in the
    // middle, so any ink there gets a negative gap on one side.
    std::vector<int> right(static_cast<std::size_t>(frameH), -1);
    for (int y = 0; y < frameH; ++y) {
        for (int x = 0; x < frameW; ++x) {
            if (!outline(x, y)) {
                continue;
            }
            if (x < frameW / 2) {
                left[static_cast<std::size_t>(y)] = left[static_cast<std::size_t>(y)] == frameW
                                                        ? x
                                                        : std::max(left[static_cast<std::size_t>(y)], x);
            } else {
                right[static_cast<std::size_t>(y)] = right[static_cast<std::size_t>(y)] < 0
                                                         ? x
                                                         : std::min(right[static_cast<std::size_t>(y)], x);
            }
        }
    }
    const SizeC cell = i_rDc.getTextSize(i_label);
    // Places the label as on the first key, which is why subtracting FRAME_X alone turns the
    // display column into a column of the frame picture. Only the nChars characters that the fit
    // keeps are looked at.
    const SoftkeyRowC::FittedLabelS fitted = SoftkeyRowC::fitLabel(&i_rDc, 0, i_label, cell, cell.getX());
    int clearance = frameW;
    int x = fitted.pos.getX() - SoftkeysWdgC::FRAME_X;
    const std::uint16_t* const pChars = i_label.getBuffer();
    for (int c = 0; c < fitted.nChars; ++c) {
        FontC* const pFont = i_rDc.getFont(pChars[c], cell);
        const BitmapC* const pGlyph = pFont != nullptr ? pFont->getGlyph(pChars[c]) : nullptr;
        // A character without a picture has no ink to test but still moves the next one along by a
        // cell.
        if (pGlyph == nullptr || pGlyph->getData() == nullptr) {
            x += cell.getX();
            continue;
        }
        const int w = pGlyph->getSize().getX();
        const int h = pGlyph->getSize().getY();
        for (int gx = 0; gx < w; ++gx) {
            for (int gy = 0; gy < h; ++gy) {
                if (((pGlyph->getData()[gx + w * (gy / 8)] >> (gy % 8)) & 1) == 0) {
                    continue;
                }
                // Brings the row into the frame picture, as was done for the column. Ink above or
                // below the frame has no outline row to compare with and counts as touching.
                const int fy = fitted.pos.getY() + gy - SoftkeyRowC::ROW_TOP;
                if (fy < 0 || fy >= frameH) {
                    return 0;
                }
                const int l = left[static_cast<std::size_t>(fy)];
                const int r = right[static_cast<std::size_t>(fy)];
                const int fx = x + gx;
                // Counts the blank columns between: with the outline at column 2, ink at column 3
                // has a gap of 0 and ink at column 4 a gap of 1. Ink on the outline itself gives
                // -1, so callers should test for less than 1 and not for 0. Without an outline on
                // that side the picture's edge takes its place.
                const int gapLeft = l == frameW ? fx : fx - l - 1;
                const int gapRight = r < 0 ? frameW - 1 - fx : r - fx - 1;
                clearance = std::min({clearance, gapLeft, gapRight});
            }
        }
        x += pFont->getSize().getX();
    }
    return clearance;
}

} // namespace

// The extent of widgets that draw pictures, in display pixels. An empty result for every other
// type is a signal: widgets() then measures the leaf as a value by widestValue, so a new graphic
// type needs a case here.
RectS graphicExtent(WidgetC::TypeT i_type, int i_x, int i_y, DisplayContextC& i_rDc)
{
    // Widths run from the first to one past the last column: for the level 10 + 265 = 275, just
    // behind column 274. For the main graphic the last caption ends at 2 * 93 + 8 + 80 = 274, and
    // less the start at 8 this leaves 266.
    switch (i_type) {
    // The vial from column 10, the laser plummet's frame to column 274; the
    // level-ok mark over the circle from row 2, the tube and the frame down
    // to row 131.
    case WidgetC::WDG_LEVEL: return RectS{i_x + 10, i_y + 2, 265, 130};
    // Three columns of 93 and two rows of 79: the pictures from (16, 4), the
    // 80 x 16 captions from (8, 62).
    case WidgetC::WDG_MAIN_GRAPHIC: return RectS{i_x + 8, i_y + 4, 2 * 93 + 80, 79 + 62 + 16 - 4};
    case WidgetC::WDG_SET_OUT_POS: return setOutGuideExtent(i_x, i_y, i_rDc);
    case WidgetC::WDG_REFLECTOR_POS: return RectS{i_x, i_y, 119, 133};
    case WidgetC::WDG_POLYBOX: return RectS{i_x, i_y, 119, 113};
    case WidgetC::WDG_OFFSET_STATE: {
        const SizeC symbol = OffsetStateWdgC::getSymbol().getSize();
        return RectS{i_x, i_y, symbol.getX(), symbol.getY()};
    }
    case WidgetC::WDG_PROGRESSBAR: {
        // The frame's lines end on its size, the percentage centred under it.
        const SizeC bar = ProgressBarWdgC::LAYOUT_BAR_SIZE;
        const WStringC label("100%");
        const int labelW = textCells(i_rDc, 0, 0, label).w;
        const RectS frame{i_x, i_y, bar.getX() + 1, bar.getY() + 1};
        // Centres the label by halves: under a bar of 100 px a label of 32 px starts at 1 + 50 -
        // 16 = 35. The union is needed because the label lies below the frame and could be wider
        // than it.
        return united(frame, textExtent(i_rDc, i_x + 1 + bar.getX() / 2 - labelW / 2,
                                        i_y + bar.getY() + ProgressBarWdgC::LABEL_GAP, label));
    }
    default: return RectS{};
    }
}

// Stands in for content that is not in the package, so that the checks see the worst case. Letters
// are represented by W and digits by 8. i_declaredWidth matters only to the three types of
// hasDeclaredWidth; other callers pass 0. An empty result means that no width is known.
WStringC widestValue(WidgetC::TypeT i_type, int i_declaredWidth)
{
    switch (i_type) {
    case WidgetC::WDG_STRING:
    case WidgetC::WDG_NUMERIC:
    case WidgetC::WDG_SELECTION: return repeated('W', i_declaredWidth);
    case WidgetC::WDG_ANGLE: return widestAngle(false);
    case WidgetC::WDG_ANGLE_DIFFERENCE: return widestAngle(true);
    // A length field shows at most its adget's length, else dashes.
    case WidgetC::WDG_COORDINATE: return repeated('8', CoordinateAdgC::COORDINATE_MAXLEN);
    case WidgetC::WDG_DISTANCE:
    case WidgetC::WDG_LENGTH_DIFFERENCE:
    case WidgetC::WDG_HEIGHT_PARAMETER: return repeated('8', DistanceAdgC::DISTANCE_MAXLEN);
    case WidgetC::WDG_POINTNO: return repeated('W', PointNoAdgC::PTNOFMT_LEN);
    case WidgetC::WDG_TIME: return WStringC("23:59:59");
    case WidgetC::WDG_DATE: return WStringC("31.12.2099");
    default: return WStringC();
    }
}

// The steps build on each other: the factory points to the description, the display context refers
// to the factory, and the fonts are loaded through that context. The description is a static of
// MmiC, so only one object of this class may be alive at a time; a second one would replace the
// package under the first.
PackageGeometryC::PackageGeometryC(const std::uint8_t* i_pData, std::uint32_t i_size)
{
    // The package's fonts are made in the MMI's font pool, as the run-time
    // makes them.
    if (!MmiC::isUp()) {
        MmiC::startUp();
    }
    MmiC::loadUIDescription(i_pData, i_size);
    m_pFactory = new FontFactoryC(&MmiC::s_uiDesc);
    auto* pDc = new ZorvanDC(*m_pFactory);
    pDc->loadFonts();
    m_pDc = pDc;
}

PackageGeometryC::~PackageGeometryC()
{
    // Goes in the reverse order of construction: the context refers to the factory, and the
    // factory points to the description, which is therefore unloaded last. The MMI itself stays up
    // for the next object.
    delete m_pDc;
    delete m_pFactory;
    MmiC::loadUIDescription(nullptr, 0);
}

bool PackageGeometryC::isValid() const
{
    return MmiC::s_uiDesc.isValid();
}

std::vector<std::uint16_t> PackageGeometryC::dialogIds() const
{
    std::vector<std::uint16_t> ids;
    // Asks for every id in turn, so the result is in ascending order. 0xFFFF is left out, which
    // matches the highest id the command line accepts.
    for (std::uint32_t id = 0; id < 0xFFFF; ++id) {
        const std::uint8_t* pData = nullptr;
        std::uint16_t length = 0;
        if (MmiC::s_uiDesc.getDialog(static_cast<std::uint16_t>(id), pData, length)) {
            ids.push_back(static_cast<std::uint16_t>(id));
        }
    }
    return ids;
}

// Walks the record: four shorts of dialog header, then pages of four shorts, each followed by its
// leaves, until a negative type ends the dialog. Boxes come back in record order with pages
// counted from 0. On a damaged record the boxes decoded so far are still returned, so a caller
// that needs to know must pass o_pReadable.
std::vector<WidgetBoxS> PackageGeometryC::widgets(std::uint16_t i_dialogId, bool* o_pReadable) const
{
    std::vector<WidgetBoxS> boxes;
    const std::uint8_t* pData = nullptr;
    std::uint16_t length = 0;
    bool bReadable = MmiC::s_uiDesc.getDialog(i_dialogId, pData, length);
    if (bReadable) {
        UIIStreamC stream(pData, length);
        std::int16_t header[4] = {};
        for (std::int16_t& value : header) {
            bReadable = bReadable && stream.readShortBe(value);
        }
        int page = -1;
        // The font the page's font leaf names, for the leaves after it.
        FontC* pPageFont = nullptr;
        while (bReadable && stream.peekShortBe() >= 0) {
            // Peeking leaves the type in the stream, so the four shorts read for a page include
            // it. A failed read clears bReadable, and the loop condition then ends the walk.
            if (stream.peekShortBe() == WidgetC::WDG_PAGE) {
                for (std::int16_t& value : header) {
                    bReadable = bReadable && stream.readShortBe(value);
                }
                ++page;
                pPageFont = nullptr;
                continue;
            }
            LeafRecordS leaf;
            // A leaf needs a page to belong to, so one that comes before the first page makes the
            // record unreadable.
            if (page < 0 || !readLeaf(stream, leaf)) {
                bReadable = false;
                break;
            }
            WidgetBoxS box;
            box.page = page;
            box.type = leaf.type;
            box.id = leaf.adgId;
            // Lives for one pass of the loop, so each leaf is measured in its own font and the
            // context has its former font back before the next one. Softkeys do not take the
            // page's font.
            FontScopeC font(*m_pDc, leaf.type == WidgetC::WDG_SOFTKEY ? nullptr : pPageFont);
            if (leaf.type == WidgetC::WDG_FONT) {
                // For fonts the id is that of the font, and a height of 0 is the mark by which
                // checkWidgets knows that the package lacks it. The box gets no rectangle and so
                // cannot overlap anything.
                box.id = leaf.fontId;
                pPageFont = m_pDc->findFont(static_cast<std::uint16_t>(leaf.fontId));
                box.fontHeight = pPageFont != nullptr ? pPageFont->getSize().getY() : 0;
                boxes.push_back(std::move(box));
                continue;
            }
            if (isTextType(leaf.type)) {
                bool bFound = false;
                // Replaces the adget id by the text id. checkWidgets looks the text up again by
                // this id, and violations name it as the widget.
                box.id = leaf.textId;
                box.text = packageText(leaf.textId, bFound);
                box.rect = textExtent(*m_pDc, leaf.x, leaf.y, box.text);
                box.cells = textCells(*m_pDc, leaf.x, leaf.y, box.text);
                if (leaf.autoNum >= 0) {
                    // The run-time draws the entry's number on the same line
                    // at a column of its own: a box of its own here.
                    WidgetBoxS number = box;
                    number.text = AutoNumTextWdgC::formatAutoNum(leaf.autoNum, false);
                    // labelX wants the width of one character, so the total is divided by the
                    // count: three characters over 24 px give 8. The lower bound of 1 avoids a
                    // division by zero.
                    const int labelX = AutoNumTextWdgC::labelX(
                        number.text, textCells(*m_pDc, 0, leaf.y, number.text).w / std::max<int>(1, number.text.length()));
                    number.rect = textExtent(*m_pDc, labelX, leaf.y, number.text);
                    number.cells = textCells(*m_pDc, labelX, leaf.y, number.text);
                    // The copy was taken before the text's own fontHeight is set at the end of the
                    // loop, so the number needs its own. It keeps the type, id and page of its
                    // text.
                    number.fontHeight = number.cells.h;
                    boxes.push_back(std::move(number));
                }
            } else if (leaf.type == WidgetC::WDG_SOFTKEY) {
                box.rect = RectS{0, SoftkeyRowC::ROW_TOP, DISPLAY_W, SoftkeyRowC::ROW_HEIGHT};
                box.cells = box.rect;
                for (int textId : leaf.softkeyTexts) {
                    bool bFound = false;
                    // An id of 0 or below gives an empty label. A text that the package lacks is
                    // measured as its "TXTIDn" form.
                    box.labels.push_back(textId > 0 ? packageText(textId, bFound) : WStringC());
                }
            } else if (const RectS graphic = graphicExtent(leaf.type, leaf.x, leaf.y, *m_pDc); !graphic.isEmpty()) {
                box.rect = graphic;
                box.cells = graphic;
            } else {
                box.text = widestValue(leaf.type, leaf.width);
                // A value of unknown width keeps its position but has no size, so it can neither
                // overlap nor cross an edge through its width.
                box.rect = box.text.length() > 0 ? textExtent(*m_pDc, leaf.x, leaf.y, box.text)
                                                 : RectS{leaf.x, leaf.y, 0, 0};
                box.cells = box.text.length() > 0 ? textCells(*m_pDc, leaf.x, leaf.y, box.text) : box.rect;
                if (leaf.type == WidgetC::WDG_SELECTION && box.text.length() > 0) {
                    // The arrows stand behind the text cells, so both boxes grow to the right.
                    // box.text keeps the bare width, from which checkListEntries later recovers
                    // the cell.
                    box.rect.w += listArrowsWidth(box.cells.h);
                    box.cells.w += listArrowsWidth(box.cells.h);
                }
            }
            box.fontHeight = box.cells.h;
            boxes.push_back(std::move(box));
        }
    }
    if (o_pReadable != nullptr) {
        *o_pReadable = bReadable;
    }
    return boxes;
}

// Tests each box against its page and its neighbours, and reports in the order of the boxes.
// Softkey labels are measured in the font selected in i_rDc on entry, so the caller must not leave
// a page's font selected. Font and softkey boxes leave the loop early and never reach the edge and
// overlap tests.
std::vector<ViolationS> checkWidgets(std::uint16_t i_dialogId, const std::vector<WidgetBoxS>& i_widgets,
                                     DisplayContextC& i_rDc)
{
    std::vector<ViolationS> found;
    const auto report = [&](const WidgetBoxS& i_box, std::string i_what) {
        found.push_back(ViolationS{i_dialogId, i_box.page, i_box.id, std::move(i_what)});
    };
    for (std::size_t a = 0; a < i_widgets.size(); ++a) {
        const WidgetBoxS& box = i_widgets[a];
        bool bHasBar = false;
        for (const WidgetBoxS& other : i_widgets) {
            bHasBar = bHasBar || (other.page == box.page && other.type == WidgetC::WDG_SOFTKEY);
        }
        if (isTextType(box.type)) {
            bool bFound = false;
            packageText(box.id, bFound);
            if (!bFound) {
                report(box, describe(box) + ": the package lacks text " + std::to_string(box.id));
            }
        }
        if (box.type == WidgetC::WDG_FONT) {
            if (box.fontHeight == 0) {
                report(box, "font " + std::to_string(box.id) + " is not in the package: the page is drawn in the "
                                                                "built-in font");
            }
            continue;
        }
        if (box.type == WidgetC::WDG_SOFTKEY) {
            for (const WStringC& label : box.labels) {
                // The run-time fits a label by the columns its glyphs ink.
                const SizeC cell = i_rDc.getTextSize(label);
                // Ink is narrower than the cells, so a label can fit although its cells would not.
                // The outline is examined only if the ink fits the room, which keeps a label from
                // being reported twice.
                const int inkWidth = SoftkeyRowC::measureInk(&i_rDc, label, cell, cell.getX()).width;
                if (inkWidth > SoftkeyRowC::LABEL_ROOM) {
                    report(box, "softkey label \"" + toUtf8(label) + "\" inks " + std::to_string(inkWidth) +
                                    " px, a key has room for " + std::to_string(SoftkeyRowC::LABEL_ROOM));
                } else if (label.length() > 0 && outlineClearance(i_rDc, label) < 1) {
                    report(box, "softkey label \"" + toUtf8(label) + "\" touches its key's outline");
                }
            }
            continue;
        }
        if (box.type == WidgetC::WDG_TEXT && box.text.length() > 0) {
            // A value that starts right after its label reads as the label's
            // next word ("Angle unit Decimal deg").
            const int cellWidth = box.cells.w / box.text.length();
            const int labelEnd = box.cells.x + box.cells.w;
            for (const WidgetBoxS& value : i_widgets) {
                // Rows are matched by the cells, since the inked rectangles of two fonts on one
                // line may start at different heights. A value that begins before the label's end
                // is left to the overlap test.
                if (value.page != box.page || value.cells.y != box.cells.y || value.cells.x < labelEnd ||
                    isTextType(value.type) || value.type == WidgetC::WDG_SOFTKEY || value.text.length() == 0) {
                    continue;
                }
                const int gap = value.cells.x - labelEnd;
                if (gap < labelGap(cellWidth)) {
                    report(box, "label \"" + toUtf8(box.text) + "\" runs into " + describe(value) + ": " +
                                    std::to_string(gap) + " px apart, " + std::to_string(labelGap(cellWidth)) +
                                    " wanted");
                }
            }
        }
        // A page with softkeys ends at the top of their row. This limit replaces an overlap test
        // against the softkey box, which is skipped below.
        const int bottom = bHasBar ? SoftkeyRowC::ROW_TOP : DISPLAY_H;
        if (box.rect.x + box.rect.w > DISPLAY_W) {
            const std::string what = box.text.length() > 0 ? " \"" + toUtf8(box.text) + "\"" : "";
            report(box, describe(box) + ":" + what + " runs " +
                            std::to_string(box.rect.x + box.rect.w - DISPLAY_W) + " px off the right edge");
        }
        if (box.rect.y + box.rect.h > bottom) {
            report(box, describe(box) + (bHasBar ? ": reaches into the softkey row" : ": runs off the bottom"));
        }
        // Starting behind a reports each pair once, under the box that comes first in the record.
        for (std::size_t b = a + 1; b < i_widgets.size(); ++b) {
            const WidgetBoxS& other = i_widgets[b];
            if (other.page == box.page && other.type != WidgetC::WDG_SOFTKEY && box.rect.intersects(other.rect)) {
                // The shared part runs from the larger start to the smaller end: columns 10 to 50
                // and 42 to 80 share 50 - 42 = 8. intersects() has already made sure that both
                // results are positive.
                const int across = std::min(box.rect.x + box.rect.w, other.rect.x + other.rect.w) -
                                   std::max(box.rect.x, other.rect.x);
                const int down = std::min(box.rect.y + box.rect.h, other.rect.y + other.rect.h) -
                                 std::max(box.rect.y, other.rect.y);
                report(box, describe(box) + " overlaps " + describe(other) + " by " + std::to_string(across) +
                                " x " + std::to_string(down) + " px");
            }
        }
    }
    return found;
}

std::vector<ViolationS> PackageGeometryC::check(std::uint16_t i_dialogId) const
{
    bool bReadable = false;
    const std::vector<WidgetBoxS> boxes = widgets(i_dialogId, &bReadable);
    // Runs even if the record broke off, so the boxes before the break are checked too. An id that
    // the package lacks gives no boxes and ends with the single violation below.
    std::vector<ViolationS> found = checkWidgets(i_dialogId, boxes, *m_pDc);
    if (!bReadable) {
        found.push_back(ViolationS{i_dialogId, 0, 0, "the dialog's record cannot be read"});
    }
    return found;
}

std::vector<ViolationS> PackageGeometryC::checkAll() const
{
    std::vector<ViolationS> found;
    // Violations come out grouped by dialog in ascending order of id, because dialogIds() delivers
    // them that way.
    for (std::uint16_t id : dialogIds()) {
        std::vector<ViolationS> more = check(id);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

} // namespace uigeom
