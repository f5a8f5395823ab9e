// The simulator's own UI package: every program's texts and dialogs,
// described once per program folder and compiled together, because dialog
// and text ids are global. plaxen-ui writes the package; tests and scripts
// load that file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "appl/com/com_msgtab.h"
#include "ostrel/layout.h"

namespace combox {
struct BoxS;
}

namespace ostrel::ui {

// Adds a set's texts and dialogs to a layout; false when the layout
// refused any of them.
using AddSetFn = bool (*)(CLayout& io_layout);

struct UiSetS {
    const char* m_pcName;
    AddSetFn m_pfnAdd;
};

// Every set, in the order they are added.
std::span<const UiSetS> uiSets();

// Adds every set; false, naming the set on the debug output, at the first
// that fails.
bool addAllSets(CLayout& io_layout);

// The package's fonts beside the built-in one: the small font that crowded
// dialogs name (smallfont.h).
bool addFonts(CLayout& io_layout);
// The sets of the program folders.
bool addCom(CLayout& io_layout);
bool addLvl(CLayout& io_layout);
bool addAre(CLayout& io_layout);
bool addRod(CLayout& io_layout);
bool addMln(CLayout& io_layout);
bool addCht(CLayout& io_layout);
bool addCog(CLayout& io_layout);
bool addDam(CLayout& io_layout);
bool addMgr(CLayout& io_layout);
bool addJse(CLayout& io_layout);
bool addInit(CLayout& io_layout);
bool addPse(CLayout& io_layout);
// Dialogs that only tests and scripts use.
bool addTest(CLayout& io_layout);
bool addTrv(CLayout& io_layout);
bool addFst(CLayout& io_layout);
bool addTpcn(CLayout& io_layout);
bool addSst(CLayout& io_layout);
bool addSor(CLayout& io_layout);
bool addHip(CLayout& io_layout);
bool addHgt(CLayout& io_layout);
bool addCse(CLayout& io_layout);
bool addMer(CLayout& io_layout);
bool addIsd(CLayout& io_layout);
bool addTac(CLayout& io_layout);
bool addO3d(CLayout& io_layout);
bool addSto(CLayout& io_layout);
bool addCns(CLayout& io_layout);
bool addRso(CLayout& io_layout);
bool addIoa(CLayout& io_layout);
bool addEsu(CLayout& io_layout);
bool addRli(CLayout& io_layout);
bool addCal(CLayout& io_layout);
bool addMnu(CLayout& io_layout);

bool addReh(CLayout& io_layout);

// The start dialog of the measuring programs under i_dialogId (the
// traverse has its own id and texts): job and station on the first page,
// orientation, start and tolerances on the second, the job name and the
// softkeys on both, the level keys labelled i_moreText. The numbered
// lines' digits reach every page.
bool addStartDialog(CLayout& io_layout, std::int32_t i_dialogId, std::int32_t i_moreText);

// Shared by the sets: the one place where a row's fitting on the 280 x 160
// display is decided. The package draws with the built-in font (11 x 24
// cells, ink from row 3 to row 23): a line is its ink height, so that two
// rows never touch and the inverse focus bar, the whole cell, stays clear of
// the next row's strokes. A row holds a label at x = 0 and its value from
// FIELD_X, or from further right where a longer label needs it; a value whose
// widest form does not fit beside its label takes the next line, flush
// right. The geometry test holds these numbers to the font's own metrics.
namespace lay {

constexpr std::int16_t LINE_HEIGHT = 21;
// The first line below a title at y = 0.
constexpr std::int16_t FIRST_LINE_Y = LINE_HEIGHT;
// Display columns from which a value follows its label: labels of eight
// characters fit before it, and a coordinate of 16 characters after it.
constexpr std::int16_t FIELD_X = 96;
constexpr std::int16_t DISPLAY_WIDTH = 280;
constexpr std::int16_t DISPLAY_HEIGHT = 160;
constexpr std::int16_t CELL_WIDTH = 11;
// The glyph cell's blank rows above the ink, and the ink's height.
constexpr std::int16_t INK_TOP = 3;
// The top of the softkey row: a page with a softkey bar ends there.
constexpr std::int16_t SOFTKEY_ROW_Y = 136;

// A code of its full sixteen characters with the one-character code-pending
// mark after it at the display's right edge, as every coding page shows
// them: the code starts a little left of the other values.
constexpr std::int32_t CODE_MARK_TYPE = 2006;
constexpr std::int16_t CODE_MARK_X = DISPLAY_WIDTH - CELL_WIDTH;
constexpr std::int16_t CODE_X = CODE_MARK_X - 16 * CELL_WIDTH;

// The offset mark (a bar over a dot, 5 x 17) that the measuring pages of
// the programs that take offsets show while offsets wait for the points to
// come: at the display's right edge on the first line, which the widest
// point id, coordinate or title leaves free. A page whose first line is
// taken there (a picture at the right edge) gives the mark another column.
constexpr std::int16_t OFFSET_MARK_WIDTH = 5;
constexpr std::int16_t OFFSET_MARK_X = DISPLAY_WIDTH - OFFSET_MARK_WIDTH;
bool offsetMark(CLayout& io_layout, std::int16_t i_x = OFFSET_MARK_X);
// The column a value of i_width on the mark's line starts from so that a
// blank cell stays between it and the mark (a 16-character id would read
// as if the mark were a 17th character): i_x, or left of it where the value
// would reach that cell. Values below the first line keep i_x.
std::int16_t clearOfOffsetMark(std::int16_t i_x, std::int16_t i_y, int i_width);

// The metrics the helpers fit a dialog with: the built-in font's, or the
// small font's for a dialog whose pages name it (useSmallFont). A line is
// the font's ink height, and at least its cell less the blank rows above the
// ink, so that the focus bar (the whole cell) stays clear of the next line.
struct FontMetricsS {
    std::int16_t m_cellWidth;
    std::int16_t m_cellHeight;
    std::int16_t m_inkTop;
    std::int16_t m_lineHeight;
};
constexpr FontMetricsS BUILT_IN_FONT{CELL_WIDTH, 24, INK_TOP, LINE_HEIGHT};
// 8 x 16 cells inked from row 2 to row 13.
constexpr FontMetricsS SMALL_FONT{8, 16, 2, 14};

// The number of lines from i_firstY down whose ink ends above the softkey
// row (with a bar) or the display's bottom.
constexpr int linesFrom(std::int16_t i_firstY, bool i_bSoftkeys, const FontMetricsS& i_font = BUILT_IN_FONT)
{
    const int bottom = i_bSoftkeys ? SOFTKEY_ROW_Y : DISPLAY_HEIGHT;
    return (bottom - i_font.m_inkTop - i_firstY) / i_font.m_lineHeight;
}

// The width in pixels of the widest value a field of this layout type can
// show (a string, numeric or list type carries its width in its number);
// 0 for a type that shows no text.
std::int16_t valueWidth(std::int32_t i_type, const FontMetricsS& i_font = BUILT_IN_FONT);

// Where a row's value goes: beside its label on the row's line, or flush
// right on the next line; o_lines is the lines the row takes (1 or 2).
struct ValuePlaceS {
    std::int16_t m_x;
    std::int16_t m_y;
    int m_lines;
};
ValuePlaceS placeValue(const char16_t* i_pLabel, std::int32_t i_type, std::int16_t i_y,
                       const FontMetricsS& i_font = BUILT_IN_FONT);

// The widgets that follow on the current page are drawn in the small font.
bool useSmallFont(CLayout& io_layout);

bool text(CLayout& io_layout, std::int32_t i_textId, std::int16_t i_x, std::int16_t i_y);
// A text of the package: its id and its words.
struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};
// Adds the texts in their order; false where the layout refuses one.
bool addTexts(CLayout& io_layout, std::span<const TextS> i_texts);
// Line i_line (from 0) below a title line.
constexpr std::int16_t lineY(int i_line, const FontMetricsS& i_font = BUILT_IN_FONT)
{
    return static_cast<std::int16_t>(i_font.m_lineHeight * (i_line + 1));
}
// The softkey bar i_softkeysId with up to two softkeys; the first lies on
// F1. A softkey id of 2 is none.
bool softkeys(CLayout& io_layout, std::int32_t i_softkeysId, std::int16_t i_sk1, std::int32_t i_text1,
              std::int16_t i_sk2, std::int32_t i_text2);
// A program's box of one message line, its text under the dialog id, with
// its softkey bar (its softkeys labelled i_label1 and i_label2) when it has
// one.
bool messageBox(CLayout& io_layout, const combox::BoxS& i_box, const char16_t* i_pMessage, std::int32_t i_label1,
                std::int32_t i_label2 = 0);

// A box from its row of a box table: its message (the text of its dialog
// id) on the first line and, when it has one, its softkey bar with
// i_label1 on the first softkey.
bool tableBox(CLayout& io_layout, const combox::BoxS& i_box, std::int32_t i_label1);

// What a program's one-line box says, by its dialog id.
struct BoxTextS {
    std::uint16_t m_dialogId;
    const char16_t* m_pMessage;
};
// The labels of a set's box softkeys: a question (a box with a second
// softkey) is answered with m_yes and m_no, every other box with m_ok.
struct BoxLabelsS {
    std::int32_t m_yes;
    std::int32_t m_no;
    std::int32_t m_ok;
};
// Adds what a box needs beyond its message line (fields of its own).
using BoxExtraFn = bool (*)(CLayout& io_layout, std::uint16_t i_dialogId);
// The boxes of a program's box table that i_texts has a message for, in the
// table's order, each laid out by messageBox and then by i_pfnExtra.
bool messageBoxes(CLayout& io_layout, std::span<const combox::BoxS> i_table, std::span<const BoxTextS> i_texts,
                  const BoxLabelsS& i_labels, BoxExtraFn i_pfnExtra = nullptr);

// What a box of up to three message lines says, and the labels of its
// softkeys (0: none). At most 22 characters a line, so that a line fits the
// display.
struct BoxLinesS {
    std::uint16_t m_dialogId;
    const char16_t* m_lines[3];
    std::int32_t m_label1;
    std::int32_t m_label2;
};
// What of a box's row of a box table its layout takes: its dialog id and
// its softkey bar (a bar id of combox::NONE: none).
struct BoxRowS {
    std::uint16_t m_dialogId;
    std::uint16_t m_softkeysId;
    std::int16_t m_sk1;
    std::int16_t m_sk2;
};
// The fields that a set lays out around a box's message: m_beside adds what
// stands beside message line i_line at i_y and gives the lines that row then
// takes (1 with nothing beside it); m_below adds what follows the message
// from i_y down. Either may be empty.
struct BoxFieldsS {
    std::function<int(CLayout& io_layout, int i_line, std::int16_t i_y, bool& io_bOk)> m_beside;
    std::function<bool(CLayout& io_layout, std::int16_t i_y)> m_below;
};
// A box of several message lines: its dialog, the lines from i_firstY down
// (the texts of its dialog id plus 0, 1 and 2), its fields, and its softkey
// bar with the text's labels where the row has one.
bool linesBox(CLayout& io_layout, const BoxRowS& i_row, const BoxLinesS& i_text, std::int16_t i_firstY,
              const BoxFieldsS& i_fields);
// The boxes of a box table that i_texts has lines for, in the table's order,
// each laid out by linesBox with the fields i_pfnFields gives for its row;
// false also where a text names no row of the table.
template <class RowT>
bool linesBoxes(CLayout& io_layout, std::span<const RowT> i_table, std::span<const BoxLinesS> i_texts,
                std::int16_t i_firstY, BoxFieldsS (*i_pfnFields)(const RowT& i_row, const BoxLinesS& i_text))
{
    bool bOk = true;
    std::size_t nLaidOut = 0;
    for (const RowT& row : i_table) {
        for (const BoxLinesS& text : i_texts) {
            if (text.m_dialogId != row.m_dialogId) {
                continue;
            }
            ++nLaidOut;
            bOk = bOk && linesBox(io_layout, {row.m_dialogId, row.m_softkeysId, row.m_sk1, row.m_sk2}, text, i_firstY,
                                  i_pfnFields(row, text));
        }
    }
    return bOk && nLaidOut == i_texts.size();
}

// A field shown with its label on its left; the label is the text of the
// field's adget id.
struct LabelRowS {
    std::int32_t m_type;
    std::int32_t m_adgetId;
    const char16_t* m_pLabel;
};
// The rows from i_y down, each placed by placeValue, their fields unfocused.
bool labelRows(CLayout& io_layout, std::span<const LabelRowS> i_rows, std::int16_t i_y = 0);

// A field with its label, the text of its id, and its place in the ENTER
// order (0: none).
struct FieldRowS {
    std::int32_t m_type;
    std::int32_t m_id;
    const char16_t* m_pLabel;
    std::int16_t m_focus;
};
// The rows from i_y down, each placed by placeValue; with i_bTexts the
// labels are added too (dialogs that share ids add them once). A row whose
// label is given as none takes its text from the package as it stands.
bool fieldRows(CLayout& io_layout, std::span<const FieldRowS> i_rows, std::int16_t i_y, bool i_bTexts,
               const FontMetricsS& i_font = BUILT_IN_FONT);

// A field's place in the ENTER order that also keeps the focus on it after
// ENTER: the field a surveyor types anew for every point.
constexpr std::int16_t holdFocus(std::int16_t i_order)
{
    return static_cast<std::int16_t>(i_order + CLayout::FOCUS_HOLD_OFFSET);
}

// A row of a form: a field beside its label, the text m_labelId whose words
// are m_pLabel, and the field's place in the ENTER order (0: none; see
// holdFocus).
struct FormRowS {
    std::int32_t m_type;
    std::int32_t m_adgetId;
    std::int32_t m_labelId;
    const char16_t* m_pLabel;
    std::int16_t m_focus;
};
// A field row whose label is the text of its own id.
constexpr FormRowS formRow(const FieldRowS& i_row)
{
    return {i_row.m_type, i_row.m_id, i_row.m_id, i_row.m_pLabel, i_row.m_focus};
}
std::vector<FormRowS> formRowsOf(std::span<const FieldRowS> i_rows);
// The column from which every value of the rows stands when they share one:
// one blank cell after the longest label, and FIELD_X at least.
std::int16_t valueColumn(std::span<const FormRowS> i_rows, const FontMetricsS& i_font = BUILT_IN_FONT);
// Where a row's value goes: in the column i_valueX when one is given and the
// value fits there, else as placeValue puts it.
ValuePlaceS placeRow(const FormRowS& i_row, std::int16_t i_y, const FontMetricsS& i_font = BUILT_IN_FONT,
                     std::int16_t i_valueX = 0);
// The rows from i_y down, each placed by placeRow; with i_bTexts each
// label's text is added too.
// A page that shows no offset mark (i_bOffsetMark false) lets its top line's
// values stand in their column up to the display's edge.
bool formRows(CLayout& io_layout, std::span<const FormRowS> i_rows, std::int16_t i_y, bool i_bTexts,
              const FontMetricsS& i_font = BUILT_IN_FONT, std::int16_t i_valueX = 0, bool i_bOffsetMark = true);
// The end of the page that starts with row i_first at i_y: the rows that
// end above the softkey row (without one, above the display's bottom), one
// at least.
// The rows are placed in i_font.
std::size_t pageEnd(std::span<const FormRowS> i_rows, std::size_t i_first, std::int16_t i_y,
                    bool i_bSoftkeys = true, const FontMetricsS& i_font = BUILT_IN_FONT, std::int16_t i_valueX = 0);
// The fields that take the focus first, in their order, then those that
// only show: ENTER moves the focus within the shown page only.
std::vector<FormRowS> focusedFirst(std::span<const FormRowS> i_rows);

// How rowsOverPages lays a form's rows out.
struct PagingS {
    // Where the first row of every page stands.
    std::int16_t m_firstY = FIRST_LINE_Y;
    // Each row adds its label's text (dialogs that share ids add them once).
    bool m_bTexts = false;
    // The fields that take the focus come first (focusedFirst).
    bool m_bFocusedFirst = false;
    // Which pages end above a softkey row; the others hold rows down to the
    // display's bottom.
    enum class BarsE { ALL_PAGES, FIRST_PAGE, NO_PAGE };
    BarsE m_bars = BarsE::ALL_PAGES;
    // The font the rows are placed in (the head picks it for the page).
    FontMetricsS m_font = BUILT_IN_FONT;
    // Rows a page whether they fit or not, for a program that counts its
    // fields' pages (0: as many as fit).
    std::size_t m_rowsPerPage = 0;
    // The column every value stands in (valueColumn), so that a page of
    // choices reads as one table (0: each beside its own label).
    std::int16_t m_valueX = 0;
    // The pages show the offset mark: values on their top line keep clear of it.
    bool m_bOffsetMark = true;
};
// Writes what stands on a page before its rows (the page itself, a title,
// a count on the first page); i_bFirst for the first page.
using PageHeadFn = std::function<bool(bool i_bFirst)>;
// Writes what stands on a page after its rows (a softkey bar).
using PageTailFn = std::function<bool()>;
// The rows over as many pages as they take, each page ending above the
// softkey row: its head, the rows that fit (pageEnd), its tail. No rows, no
// page.
bool rowsOverPages(CLayout& io_layout, std::span<const FormRowS> i_rows, const PagingS& i_paging,
                   const PageHeadFn& i_head, const PageTailFn& i_tail);
bool rowsOverPages(CLayout& io_layout, std::span<const FieldRowS> i_rows, const PagingS& i_paging,
                   const PageHeadFn& i_head, const PageTailFn& i_tail);

// A numbered line (text i_text, shortcut i_number) on line i_line with its
// status field i_status beside it and, where there is one, the value field
// it is about flush right on the next line (the run-time draws the entry's
// number at the right of its own line). A status or value of 0 is none.
// Returns the lines taken.
int numberedEntry(CLayout& io_layout, bool& io_bOk, std::int32_t i_text, int i_number, int i_line,
                  std::int32_t i_status, std::int32_t i_valueType, std::int32_t i_value);

// A softkey and its label, the text of its id.
struct SoftkeyS {
    std::int16_t m_id;
    const char16_t* m_pLabel;
};
// The bar i_softkeysId with the softkeys in order and their labels: four on
// one level, or three to a level with the level key fourth on every level,
// the last one's leading back to the first.
bool softkeyBar(CLayout& io_layout, std::int32_t i_softkeysId, std::span<const SoftkeyS> i_softkeys);

} // namespace lay

} // namespace ostrel::ui
