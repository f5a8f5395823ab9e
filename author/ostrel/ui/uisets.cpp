/*
 * Describes dialogs by issuing calls on the CLayout passed from function to function, and holds
 * the table of sets that addAllSets runs through. The lay helpers first turn a type number, a
 * label and a font into a position and a count of lines (valueWidth, placeValue, placeRow), then
 * add widgets there and move down by that count. rowsOverPages stands on top of them: pageEnd cuts
 * a form into pages and formRows writes each one. Both measure through placeRow, so they must get
 * the same font and value column. A refused layout call comes back as false.
 */
#include "ostrel/ui/uisets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "appl/com/com_msgtab.h"
#include "lib_mmi/pbarwdg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/smallfont.h"
#include "plat/debug.h"
#include "uigeom/uigeom.h"

namespace ostrel::ui {

namespace {

// The order here is the order of adding. The name is what addAllSets prints when a set fails.
constexpr UiSetS SETS[] = {
    {"fonts", addFonts},
    {"com", addCom},
    {"lvl", addLvl},
    {"are", addAre},
    {"rod", addRod},
    {"mln", addMln},
    {"cht", addCht},
    {"cog", addCog},
    {"dam", addDam},
    {"test", addTest},
    {"mgr", addMgr},
    {"trv", addTrv},
    {"jse", addJse},
    {"init", addInit},
    {"fst", addFst},
    {"tpcn", addTpcn},
    {"sst", addSst},
    {"sor", addSor},
    {"pse", addPse},
    {"hgt", addHgt},
    {"cse", addCse},
    {"hip", addHip},
    {"mer", addMer},
    {"isd", addIsd},
    {"tac", addTac},
    {"o3d", addO3d},
    {"sto", addSto},
    {"cns", addCns},
    {"rso", addRso},
    {"ioa", addIoa},
    {"esu", addEsu},
    {"rli", addRli},
    {"cal", addCal},
    {"mnu", addMnu},
    {"reh", addReh},
};

constexpr std::int32_t NO_SOFTKEY = 2;
// A text widget's width: as wide as its text.
constexpr std::int16_t TEXT_WIDTH_OF_TEXT = 255;
constexpr std::int16_t NOT_FOCUSED = 0;

// A box shows a bar only with a key on it: a bar of empty keys would be
// four frames that do nothing.
bool hasSoftkeys(const combox::BoxS& i_box)
{
    // Both ids must be present: a bar id without a first key gives no bar.
    return i_box.m_softkeysId != combox::NONE && i_box.m_sk1 != combox::NONE;
}

} // namespace

std::span<const UiSetS> uiSets()
{
    return SETS;
}

bool addFonts(CLayout& io_layout)
{
    const std::vector<std::uint8_t> image = smallfont::fontFile();
    return io_layout.addFontImage(image.data(), image.size());
}

bool addAllSets(CLayout& io_layout)
{
    // Nothing is taken back on failure: the sets before the failing one have already been added to
    // the layout, so a false result means a partly filled layout.
    for (const UiSetS& set : SETS) {
        if (!set.m_pfnAdd(io_layout)) {
            plat::debugPrintf("UI set %s could not be added\n", set.m_pcName);
            return false;
        }
    }
    return true;
}

namespace lay {

// Splits the type number into a base type and a character count, then measures the widest text
// uigeom::widestValue gives for the pair. Examples of the count: 2006 is a string of 1 character,
// 2008 one of 3 and 2021 one of 16; 3032 is a numeric field of 1 and 1012 a list of 1.
std::int16_t valueWidth(std::int32_t i_type, const FontMetricsS& i_font)
{
    // String and numeric fields and lists carry their width in the type
    // number, as the layout compiler reads it.
    WidgetC::TypeT type = i_type;
    // Stays 0 for a type that none of the branches below match; the type then goes to widestValue
    // unchanged.
    int width = 0;
    if (i_type >= 2006 && i_type <= 2046) {
        type = WidgetC::WDG_STRING;
        width = i_type - 2005;
    } else if (i_type >= 3032 && i_type <= 3072) {
        type = WidgetC::WDG_NUMERIC;
        width = i_type - 3031;
    } else if (i_type >= 1012 && i_type <= 1033) {
        type = WidgetC::WDG_SELECTION;
        width = i_type - 1011;
    } else if (i_type == WidgetC::WDG_STRING || i_type == 1011) {
        // 1011 is the list counterpart of the plain string type: neither number carries a width,
        // and both count as 16 characters.
        type = i_type == 1011 ? WidgetC::WDG_SELECTION : WidgetC::WDG_STRING;
        width = 16;
    } else if (i_type == WidgetC::WDG_SELECTION) {
        width = 8;
    }
    // A list paints its arrows after its entry.
    const int arrows = type == WidgetC::WDG_SELECTION ? uigeom::listArrowsWidth(i_font.m_cellHeight) : 0;
    return static_cast<std::int16_t>(uigeom::widestValue(type, width).length() * i_font.m_cellWidth + arrows);
}

// Tries the label's line first and falls back to the next one. With the built-in font and a short
// label, a value 176 pixels wide starts at 96 and ends at 272, inside the 280 columns, so it takes
// one line. A value of 220 would end at 316, so it goes to the next line at x = 60 and the row
// takes two.
ValuePlaceS placeValue(const char16_t* i_pLabel, std::int32_t i_type, std::int16_t i_y, const FontMetricsS& i_font)
{
    int labelWidth = 0;
    // A null label counts as an empty one, so the value then starts at FIELD_X or after the bare
    // label gap, whichever is further right.
    for (const char16_t* p = i_pLabel; p != nullptr && *p != u'\0'; ++p) {
        labelWidth += i_font.m_cellWidth;
    }
    const int width = valueWidth(i_type, i_font);
    const int besideX = std::max<int>(FIELD_X, labelWidth + uigeom::labelGap(i_font.m_cellWidth));
    // Decided before the width test below, so a progress bar stays beside its label whatever its
    // width.
    if (i_type == WidgetC::WDG_PROGRESSBAR) {
        // The bar paints from its top row, where a text has blank rows: it
        // starts at the ink of its label and takes the lines down to the
        // percentage under it.
        const int height = i_font.m_inkTop + ProgressBarWdgC::LAYOUT_BAR_SIZE.getY() + 1 +
                           ProgressBarWdgC::LABEL_GAP + i_font.m_cellHeight;
        // The division rounds up, so a partly used line counts as a whole one: at a line height of
        // 21, a height of 42 takes 2 lines and 43 takes 3. The height counts from i_y, not from
        // the bar's own top.
        return {static_cast<std::int16_t>(besideX), static_cast<std::int16_t>(i_y + i_font.m_inkTop),
                (height + i_font.m_lineHeight - 1) / i_font.m_lineHeight};
    }
    if (besideX + width <= DISPLAY_WIDTH) {
        return {static_cast<std::int16_t>(besideX), i_y, 1};
    }
    // Flush right, but no further right than FIELD_X: a value 110 pixels wide starts at 96, not at
    // 170. One wider than the display starts at 0.
    const int ownX = std::clamp(DISPLAY_WIDTH - width, 0, int{FIELD_X});
    return {static_cast<std::int16_t>(ownX), static_cast<std::int16_t>(i_y + i_font.m_lineHeight), 2};
}

bool useSmallFont(CLayout& io_layout)
{
    // This changes the drawing only. The placing helpers measure with the built-in font unless
    // they are given SMALL_FONT as well.
    return io_layout.AddWidget(WidgetC::WDG_FONT, 0, smallfont::ID, 0, 0, 0, NOT_FOCUSED, NOT_FOCUSED);
}

bool offsetMark(CLayout& io_layout, std::int16_t i_x)
{
    // INK_TOP puts the mark level with the ink of the first line instead of the top of its cell.
    return io_layout.AddWidget(WidgetC::WDG_OFFSET_STATE, 0, 0, 0, i_x, INK_TOP, NOT_FOCUSED, NOT_FOCUSED);
}

std::int16_t clearOfOffsetMark(std::int16_t i_x, std::int16_t i_y, int i_width)
{
    // With the mark at 275, a value 176 pixels wide may start at 88 at the latest: it ends at 264
    // and leaves one cell of 11 free. A value at 96 therefore moves to 88, while one of 110 pixels
    // may start as late as 154 and stays. The cell and the line height are the built-in font's for
    // every caller, so in the small font a second line at y = 14 still counts as beside the mark.
    const int lastX = OFFSET_MARK_X - CELL_WIDTH - i_width;
    return i_y < LINE_HEIGHT && i_x > lastX ? static_cast<std::int16_t>(std::max(lastX, 0)) : i_x;
}

bool text(CLayout& io_layout, std::int32_t i_textId, std::int16_t i_x, std::int16_t i_y)
{
    return io_layout.AddWidget(WidgetC::WDG_TEXT, 0, i_textId, TEXT_WIDTH_OF_TEXT, i_x, i_y, NOT_FOCUSED,
                               NOT_FOCUSED);
}

bool addTexts(CLayout& io_layout, std::span<const TextS> i_texts)
{
    for (const TextS& text : i_texts) {
        if (!io_layout.AddText(text.m_id, text.m_pText)) {
            return false;
        }
    }
    return true;
}

// The bar's widget goes in before its keys, since addSoftkey is given no bar id. Once a call has
// failed, the && chain skips the rest.
bool softkeys(CLayout& io_layout, std::int32_t i_softkeysId, std::int16_t i_sk1, std::int32_t i_text1,
              std::int16_t i_sk2, std::int32_t i_text2)
{
    // The bar draws itself in the softkey row whatever its position.
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, NOT_FOCUSED, NOT_FOCUSED);
    bOk = bOk && io_layout.addSoftkey(0, i_sk1, i_text1);
    if (i_sk2 != NO_SOFTKEY) {
        bOk = bOk && io_layout.addSoftkey(1, i_sk2, i_text2);
    }
    return bOk;
}

// The dialog id serves three times: as both arguments of AddDialog, as the id of the message text
// and as the text the widget shows. The dialog and its page come before the widgets that stand on
// them.
bool messageBox(CLayout& io_layout, const combox::BoxS& i_box, const char16_t* i_pMessage, std::int32_t i_label1,
                std::int32_t i_label2)
{
    bool bOk = io_layout.AddDialog(i_box.m_dialogId, i_box.m_dialogId) && io_layout.AddPage() &&
               io_layout.AddText(i_box.m_dialogId, i_pMessage) && text(io_layout, i_box.m_dialogId, 0, lineY(0));
    if (hasSoftkeys(i_box)) {
        bOk = bOk && softkeys(io_layout, i_box.m_softkeysId, i_box.m_sk1, i_label1, i_box.m_sk2, i_label2);
    }
    return bOk;
}

// Unlike messageBox, this adds no words: the text under the dialog id has to be added elsewhere. A
// second softkey gets the label id 0.
bool tableBox(CLayout& io_layout, const combox::BoxS& i_box, std::int32_t i_label1)
{
    bool bOk = io_layout.AddDialog(i_box.m_dialogId, i_box.m_dialogId) && io_layout.AddPage() &&
               text(io_layout, i_box.m_dialogId, 0, lineY(0));
    if (hasSoftkeys(i_box)) {
        bOk = bOk && softkeys(io_layout, i_box.m_softkeysId, i_box.m_sk1, i_label1, i_box.m_sk2, 0);
    }
    return bOk;
}

// Walks the table outside and the texts inside, which gives the table's order. A row without a
// text is left out, and a text without a row does not make the result false, as it does in
// linesBoxes. Two texts with the same dialog id would lay the box out twice.
bool messageBoxes(CLayout& io_layout, std::span<const combox::BoxS> i_table, std::span<const BoxTextS> i_texts,
                  const BoxLabelsS& i_labels, BoxExtraFn i_pfnExtra)
{
    bool bOk = true;
    for (const combox::BoxS& box : i_table) {
        for (const BoxTextS& text : i_texts) {
            if (text.m_dialogId != box.m_dialogId) {
                continue;
            }
            const bool bQuestion = box.m_sk2 != combox::NONE;
            bOk = bOk &&
                  messageBox(io_layout, box, text.m_pMessage, bQuestion ? i_labels.m_yes : i_labels.m_ok,
                             bQuestion ? i_labels.m_no : 0) &&
                  (i_pfnExtra == nullptr || i_pfnExtra(io_layout, box.m_dialogId));
        }
    }
    return bOk;
}

// The text ids run on from the dialog id, so a box of three lines uses the dialog id, plus 1 and
// plus 2; other texts must keep off these numbers.
bool linesBox(CLayout& io_layout, const BoxRowS& i_row, const BoxLinesS& i_text, std::int16_t i_firstY,
              const BoxFieldsS& i_fields)
{
    bool bOk = io_layout.AddDialog(i_row.m_dialogId, i_row.m_dialogId) && io_layout.AddPage();
    std::int16_t y = i_firstY;
    // The first null line ends the message, so a line after a gap is not shown.
    for (int line = 0; line < 3 && i_text.m_lines[line] != nullptr; ++line) {
        bOk = bOk && io_layout.AddText(i_row.m_dialogId + line, i_text.m_lines[line]) &&
              text(io_layout, i_row.m_dialogId + line, 0, y);
        // m_beside runs even after an earlier failure. It gets bOk by reference, so it has to
        // respect a false value and clear it when its own calls fail.
        const int lines = i_fields.m_beside ? i_fields.m_beside(io_layout, line, y, bOk) : 1;
        // From a first y of 21, a first line whose fields take 2 lines puts the next at 63. After
        // the loop, y is where m_below starts.
        y = static_cast<std::int16_t>(y + LINE_HEIGHT * lines);
    }
    if (i_fields.m_below) {
        bOk = bOk && i_fields.m_below(io_layout, y);
    }
    if (i_row.m_softkeysId != combox::NONE) {
        bOk = bOk && softkeys(io_layout, i_row.m_softkeysId, i_row.m_sk1, i_text.m_label1, i_row.m_sk2,
                              i_text.m_label2);
    }
    return bOk;
}

// Measures with the built-in font, and each label is stored under its field's own adget id.
bool labelRows(CLayout& io_layout, std::span<const LabelRowS> i_rows, std::int16_t i_y)
{
    bool bOk = true;
    for (const LabelRowS& row : i_rows) {
        const ValuePlaceS place = placeValue(row.m_pLabel, row.m_type, i_y);
        bOk = bOk && io_layout.AddText(row.m_adgetId, row.m_pLabel) && text(io_layout, row.m_adgetId, 0, i_y) &&
              io_layout.AddWidget(row.m_type, row.m_adgetId, 0, 0, place.m_x, place.m_y, NOT_FOCUSED, NOT_FOCUSED);
        i_y = static_cast<std::int16_t>(i_y + LINE_HEIGHT * place.m_lines);
    }
    return bOk;
}

bool fieldRows(CLayout& io_layout, std::span<const FieldRowS> i_rows, std::int16_t i_y, bool i_bTexts,
               const FontMetricsS& i_font)
{
    // Leaves the value column at 0 and the offset mark on, so values on the top line keep clear of
    // the mark even if the dialog shows none.
    return formRows(io_layout, formRowsOf(i_rows), i_y, i_bTexts, i_font);
}

std::vector<FormRowS> formRowsOf(std::span<const FieldRowS> i_rows)
{
    std::vector<FormRowS> rows;
    rows.reserve(i_rows.size());
    for (const FieldRowS& row : i_rows) {
        rows.push_back(formRow(row));
    }
    return rows;
}

std::int16_t valueColumn(std::span<const FormRowS> i_rows, const FontMetricsS& i_font)
{
    int longest = 0;
    for (const FormRowS& row : i_rows) {
        int length = 0;
        for (const char16_t* p = row.m_pLabel; p != nullptr && *p != u'\0'; ++p) {
            ++length;
        }
        longest = std::max(longest, length);
    }
    // In the built-in font a longest label of 10 characters gives column 121; one of 7 gives 88,
    // which FIELD_X raises to 96.
    return static_cast<std::int16_t>(std::max<int>(FIELD_X, (longest + 1) * i_font.m_cellWidth));
}

ValuePlaceS placeRow(const FormRowS& i_row, std::int16_t i_y, const FontMetricsS& i_font, std::int16_t i_valueX)
{
    const ValuePlaceS own = placeValue(i_row.m_pLabel, i_row.m_type, i_y, i_font);
    // The row keeps its own place when no column is shared, when it needs more than one line (as a
    // progress bar does), or when the value would pass the display's edge: in column 121, a value
    // of 176 pixels would end at 297.
    if (i_valueX == 0 || own.m_lines != 1 || i_valueX + valueWidth(i_row.m_type, i_font) > DISPLAY_WIDTH) {
        return own;
    }
    // The larger of the two columns keeps a value from covering a label that is longer than the
    // shared column allows for.
    return {std::max(i_valueX, own.m_x), i_y, 1};
}

// Writes a label and a field for each row and moves down by the lines placeRow reports. It does
// not check the bottom of the page; rowsOverPages passes it a slice that pageEnd has cut to fit,
// unless a fixed number of rows is set.
bool formRows(CLayout& io_layout, std::span<const FormRowS> i_rows, std::int16_t i_y, bool i_bTexts,
              const FontMetricsS& i_font, std::int16_t i_valueX, bool i_bOffsetMark)
{
    bool bOk = true;
    for (const FormRowS& row : i_rows) {
        ValuePlaceS place = placeRow(row, i_y, i_font, i_valueX);
        // The null check is needed because char_traits::length must not be given a null pointer.
        const int labelEnd = static_cast<int>(std::char_traits<char16_t>::length(row.m_pLabel != nullptr ? row.m_pLabel : u"")) *
                                 i_font.m_cellWidth +
                             uigeom::labelGap(i_font.m_cellWidth);
        const std::int16_t clearX =
            i_bOffsetMark ? clearOfOffsetMark(place.m_x, place.m_y, valueWidth(row.m_type, i_font)) : place.m_x;
        // Moving left for the mark stops at the end of the label. The inner minimum keeps this
        // limit from pushing a value to the right of where placeRow put it, which matters for a
        // value on its own line under a long label.
        place.m_x = std::max<std::int16_t>(clearX, static_cast<std::int16_t>(std::min<int>(labelEnd, place.m_x)));
        const bool bHold = row.m_focus >= CLayout::FOCUS_HOLD_OFFSET;
        // The cursor argument takes the plain place in the order and the last argument the full
        // value: holdFocus(3) gives a cursor of 3 and passes 3 plus the offset after it.
        const auto cursor = static_cast<std::int16_t>(bHold ? row.m_focus - CLayout::FOCUS_HOLD_OFFSET : row.m_focus);
        bOk = bOk && (!i_bTexts || io_layout.AddText(row.m_labelId, row.m_pLabel)) &&
              text(io_layout, row.m_labelId, 0, i_y) &&
              io_layout.AddWidget(row.m_type, row.m_adgetId, 0, 0, place.m_x, place.m_y, cursor, row.m_focus);
        i_y = static_cast<std::int16_t>(i_y + i_font.m_lineHeight * place.m_lines);
    }
    return bOk;
}

std::size_t pageEnd(std::span<const FormRowS> i_rows, std::size_t i_first, std::int16_t i_y, bool i_bSoftkeys,
                    const FontMetricsS& i_font, std::int16_t i_valueX)
{
    // From y = 21 in the built-in font this is 5 lines above a softkey row, (136 - 3 - 21) / 21,
    // and 6 without one.
    const int linesPerPage = linesFrom(i_y, i_bSoftkeys, i_font);
    std::size_t end = i_first;
    for (int lines = 0; end < i_rows.size(); ++end) {
        lines += placeRow(i_rows[end], 0, i_font, i_valueX).m_lines;
        // The first row is taken even if it is too tall, so that rowsOverPages moves on with every
        // page. With 5 lines, rows of 1, 1, 2, 1 and 1 lines add up to 1, 2, 4, 5 and 6: the page
        // ends before the fifth row.
        if (end > i_first && lines > linesPerPage) {
            break;
        }
    }
    return end;
}

std::vector<FormRowS> focusedFirst(std::span<const FormRowS> i_rows)
{
    std::vector<FormRowS> rows;
    rows.reserve(i_rows.size());
    // Two passes keep the given order within each group; the rows are not sorted by their focus
    // numbers.
    for (const bool bFocused : {true, false}) {
        for (const FormRowS& row : i_rows) {
            if ((row.m_focus != 0) == bFocused) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

bool rowsOverPages(CLayout& io_layout, std::span<const FormRowS> i_rows, const PagingS& i_paging,
                   const PageHeadFn& i_head, const PageTailFn& i_tail)
{
    // Declared outside the branch because i_rows then points into it until the last page is
    // written.
    std::vector<FormRowS> reordered;
    if (i_paging.m_bFocusedFirst) {
        reordered = focusedFirst(i_rows);
        i_rows = reordered;
    }
    bool bOk = true;
    // Without rows neither the head nor the tail runs and the result is true. Both must hold a
    // function, since calling an empty std::function throws.
    for (std::size_t first = 0; first < i_rows.size() && bOk;) {
        // Affects only how many rows fit; the bar itself is left to i_tail, which runs on every
        // page. With 13 one-line rows from y = 21, ALL_PAGES gives pages of 5, 5 and 3, and
        // FIRST_PAGE gives 5, 6 and 2.
        const bool bBar = i_paging.m_bars == PagingS::BarsE::ALL_PAGES ||
                          (i_paging.m_bars == PagingS::BarsE::FIRST_PAGE && first == 0);
        const std::size_t end = i_paging.m_rowsPerPage > 0
                                    ? std::min(first + i_paging.m_rowsPerPage, i_rows.size())
                                    : pageEnd(i_rows, first, i_paging.m_firstY, bBar, i_paging.m_font,
                                              i_paging.m_valueX);
        bOk = i_head(first == 0) &&
              formRows(io_layout, i_rows.subspan(first, end - first), i_paging.m_firstY, i_paging.m_bTexts,
                       i_paging.m_font, i_paging.m_valueX, i_paging.m_bOffsetMark) &&
              i_tail();
        first = end;
    }
    return bOk;
}

bool rowsOverPages(CLayout& io_layout, std::span<const FieldRowS> i_rows, const PagingS& i_paging,
                   const PageHeadFn& i_head, const PageTailFn& i_tail)
{
    // The temporary vector lives until the call returns, so the span over it stays valid
    // throughout.
    return rowsOverPages(io_layout, formRowsOf(i_rows), i_paging, i_head, i_tail);
}

bool softkeyBar(CLayout& io_layout, std::int32_t i_softkeysId, std::span<const SoftkeyS> i_softkeys)
{
    constexpr std::int32_t TXT_MORE = 2526;
    constexpr std::int16_t PER_LEVEL = 4;
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, NOT_FOCUSED, NOT_FOCUSED);
    // Four keys are one level. More: three a level and the level key on F4
    // of every level, the last one's leading back to the first, so that no
    // level is a dead end.
    const bool bLevels = i_softkeys.size() > static_cast<std::size_t>(PER_LEVEL);
    // Counts positions across all levels, four to a level. Six keys take 0 to 2 and 4 to 6, with
    // the key to the next level at 3 and the one back to the first at 7.
    std::int16_t position = 0;
    for (const SoftkeyS& softkey : i_softkeys) {
        // Tested before a key is added, so a key to the next level appears only when another
        // softkey follows it.
        if (bLevels && position % PER_LEVEL == PER_LEVEL - 1) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
        }
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pLabel) &&
              io_layout.addSoftkey(position++, softkey.m_id, softkey.m_id);
    }
    if (!bLevels) {
        return bOk;
    }
    while (position % PER_LEVEL != PER_LEVEL - 1) {
        bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_NOP, 0);
    }
    return bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_LEVEL_FIRST, TXT_MORE);
}

int numberedEntry(CLayout& io_layout, bool& io_bOk, std::int32_t i_text, int i_number, int i_line,
                  std::int32_t i_status, std::int32_t i_valueType, std::int32_t i_value)
{
    constexpr std::int32_t STRING_OF_WIDTH_3 = 2008;
    constexpr std::int16_t STATUS_X = 130;
    const std::int16_t y = lineY(i_line);
    io_bOk = io_bOk && io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, i_text, i_text,
                                           static_cast<std::int16_t>(i_number), 0, y, 0, 0);
    if (i_status != 0) {
        io_bOk = io_bOk && io_layout.AddWidget(STRING_OF_WIDTH_3, i_status, 0, 0, STATUS_X, y, 0, 0);
    }
    if (i_value == 0) {
        return 1;
    }
    const auto x = static_cast<std::int16_t>(DISPLAY_WIDTH - valueWidth(i_valueType));
    io_bOk = io_bOk && io_layout.AddWidget(i_valueType, i_value, 0, 0, x, static_cast<std::int16_t>(y + LINE_HEIGHT),
                                           0, 0);
    return 2;
}

} // namespace lay

} // namespace ostrel::ui
