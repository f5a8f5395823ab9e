/*
 * Draws a selection list as one line of right-aligned text in a field of m_width character cells,
 * with a left and a right arrow beside it. The arrow pictures are computed at compile time from
 * row spans and wrapped in bitmaps that the accessors hand out by reference. read takes the field
 * width from the layout stream and then attaches the adget, from which draw later gets the text.
 * draw inverts the field while it has the focus and puts the former mode back before it paints the
 * arrows.
 */
#include "lib_mmi/slistwdg.h"

#include <cstddef>

#include "lib_mmi/bitmap.h"
#include "lib_mmi/font.h"
#include "lib_mmi/pixart.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/uistream.h"
#include "lib_mmi/zorvandc.h"
#include "plat/debug.h"

namespace {

// Rows rowFrom..rowTo hold pixels xFrom..xTo.
struct SpanS {
    int rowFrom;
    int rowTo;
    int xFrom;
    int xTo;
};

// The left arrow painted from its spans; the right arrow is its mirror image.
template <int WIDTH, int HEIGHT, std::size_t N>
constexpr pixart::CanvasC<WIDTH, HEIGHT> leftArrow(const SpanS (&i_spans)[N])
{
    pixart::CanvasC<WIDTH, HEIGHT> c;
    for (const SpanS& span : i_spans) {
        // Both ends belong to the span, hence the + 1: {0, 2, 8, 9} fills 2 by 3 pixels from
        // column 8, row 0.
        c.fill(span.xFrom, span.rowFrom, span.xTo - span.xFrom + 1, span.rowTo - span.rowFrom + 1);
    }
    return c;
}

// Columns 0, 1, 10 and 11 stay free of spans, so the mirrored arrow keeps the same margins as this
// one.
constexpr auto LARGE_ARROW = leftArrow<12, 24>({{0, 2, 8, 9},
                                                {3, 5, 6, 9},
                                                {6, 8, 4, 9},
                                                {9, 14, 2, 9},
                                                {15, 17, 4, 9},
                                                {18, 20, 6, 9},
                                                {21, 23, 8, 9}});
constexpr auto SMALL_ARROW = leftArrow<8, 16>({{0, 1, 5, 5},
                                               {2, 3, 4, 5},
                                               {4, 5, 3, 5},
                                               {6, 9, 2, 5},
                                               {10, 11, 3, 5},
                                               {12, 13, 4, 5},
                                               {14, 15, 5, 5}});
// BitmapC is handed only a pointer to these bytes, so they are named constants that last as long
// as the program.
constexpr auto LARGE_LEFT = LARGE_ARROW.bytes();
constexpr auto LARGE_RIGHT = LARGE_ARROW.mirrored().bytes();
constexpr auto SMALL_LEFT = SMALL_ARROW.bytes();
constexpr auto SMALL_RIGHT = SMALL_ARROW.mirrored().bytes();

// Blank strips of two columns, one for each arrow height. No drawing uses
// them yet; they are built in their place among the list's pictures, each
// after the arrows of its height.
constexpr std::uint8_t BLANK_2X16[2 * 2] = {};
constexpr std::uint8_t BLANK_2X24[2 * 3] = {};

const BitmapC s_smallLeft(SizeC(8, 16), SMALL_LEFT.data(), 0);
const BitmapC s_smallRight(SizeC(8, 16), SMALL_RIGHT.data(), 0);
[[maybe_unused]] const BitmapC s_blank2x16(SizeC(2, 16), BLANK_2X16, 0);
const BitmapC s_largeLeft(SizeC(12, 24), LARGE_LEFT.data(), 0);
const BitmapC s_largeRight(SizeC(12, 24), LARGE_RIGHT.data(), 0);
[[maybe_unused]] const BitmapC s_blank2x24(SizeC(2, 24), BLANK_2X24, 0);

} // namespace

const BitmapC& SelectionListWdgC::getLargeLeftArrow()
{
    return s_largeLeft;
}

const BitmapC& SelectionListWdgC::getLargeRightArrow()
{
    return s_largeRight;
}

const BitmapC& SelectionListWdgC::getSmallLeftArrow()
{
    return s_smallLeft;
}

const BitmapC& SelectionListWdgC::getSmallRightArrow()
{
    return s_smallRight;
}

SelectionListWdgC::SelectionListWdgC(std::uint16_t i_width) : LeafWdgC(WDG_SELECTION, -1), m_width(i_width)
{
}

SelectionListWdgC::~SelectionListWdgC() = default;

SelectionListAdgC* SelectionListWdgC::getListAdget() const
{
    // The stand-in adget of a layout that names no registered adget takes
    // the list's type without being a list adget.
    return dynamic_cast<SelectionListAdgC*>(getAdget());
}

void SelectionListWdgC::draw(DisplayContextC* i_pDC, CommandC*& /*io_rpCmd*/)
{
    if (!QUARLO_ASSERT(getAdget()) || !QUARLO_ASSERT(isValid()) || i_pDC == nullptr) {
        return;
    }
    const DisplayContextC& i_dc = *i_pDC;
    const SelectionListAdgC* const pAdg = getListAdget();
    if (!QUARLO_ASSERT(i_dc.getNumAvailableFonts() > 0) || pAdg == nullptr || pAdg->isInactive()) {
        return;
    }
    const FontC* const pDefault = i_pDC->getDefaultFont();
    if (pDefault == nullptr) {
        return;
    }
    const SizeC cell = pDefault->getSize();
    const int fieldWidth = m_width * cell.getX();

    const std::int32_t oldMode =
        i_pDC->setDrawMode(hasFocus() ? DisplayContextC::DRAW_INVERSE : DisplayContextC::DRAW_COPY);
    WStringC wipe;
    // Blanks over the width of the field, at most MAX_WIPE_CELLS of them, cover what a longer
    // entry left there and give the field its background in the current draw mode.
    wipe.format("%*s", m_width < MAX_WIPE_CELLS ? static_cast<int>(m_width) : MAX_WIPE_CELLS, "");
    i_pDC->drawText(m_pos, wipe, cell);

    // A list that never had an entry has nothing to show but the field.
    int room = fieldWidth;
    if (SelectionListAdgC::validIdx(pAdg->getIdx())) {
        // A copy, because the text is cut to the field below and the adget's string must stay
        // whole.
        WStringC entry = *pAdg->getCurrentString();
        int fitting = 0;
        for (; fitting < entry.length(); ++fitting) {
            // Characters may come from fonts of different widths, so each is measured; without a
            // font the cell's width counts.
            const FontC* const pFnt = i_dc.getFont(entry.getBuffer()[fitting], cell);
            const int nCharSizeX = pFnt != nullptr ? pFnt->getSize().getX() : cell.getX();
            QUARLO_ASSERT(0!=nCharSizeX);
            if (nCharSizeX > room) {
                break;
            }
            room -= nCharSizeX;
        }
        entry.subString(0, static_cast<std::uint16_t>(fitting));
        // The room left over goes in front, which aligns the text right: in a field of 80 pixels,
        // four characters of 8 leave 48, so the text starts at 48 and ends at 80.
        i_pDC->drawText(PointC(m_pos.getX() + room, m_pos.getY()), entry, cell);
    }
    i_pDC->setDrawMode(oldMode);

    // The arrows are never inverted: they belong to no field.
    const bool bLarge = cell.getY() == LARGE_ARROW_HEIGHT;
    const BitmapC& left = bLarge ? s_largeLeft : s_smallLeft;
    const BitmapC& right = bLarge ? s_largeRight : s_smallRight;
    const PointC arrows(m_pos.getX() + fieldWidth + 1, m_pos.getY());
    i_pDC->drawBitmap(arrows, left);
    i_pDC->drawBitmap(arrows + SizeC(left.getSize().getX(), 0), right);
}

bool SelectionListWdgC::read(UIIStreamC& io_stream)
{
    std::int16_t width = 0;
    // The order must match write: base data first, then the width. On a failure the old width
    // stays and attachToAdget is not reached.
    if (!LeafWdgC::read(io_stream) || !io_stream.readShortBe(width)) {
        return false;
    }
    // The signed short carries the width's bits: 40000 is written as -25536, and this cast brings
    // back 40000.
    m_width = static_cast<std::uint16_t>(width);
    attachToAdget();
    QUARLO_ASSERT(getType() == WidgetC::WDG_SELECTION);
    QUARLO_ASSERT(true == isValid());
    return true;
}

bool SelectionListWdgC::write(UIOStreamC& io_stream) const
{
    return QUARLO_ASSERT(true == isValid()) && LeafWdgC::write(io_stream) &&
           io_stream.writeShort(static_cast<std::int16_t>(m_width));
}
