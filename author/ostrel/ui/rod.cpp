// The road program: its name, its four menus (numbered entries and a
// softkey bar each), the dialogs that its menus lead to, and its boxes, laid
// out from their rows of the road box table; each box's message is the
// text of its dialog id, as each dialog's title is.
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

#include "appl/rod/rod_dcrs.h"
#include "appl/rod/rod_dcsp.h"
#include "appl/rod/rod_dcss.h"
#include "appl/rod/rod_decp.h"
#include "appl/rod/rod_dehi.h"
#include "appl/rod/rod_dehp.h"
#include "appl/rod/rod_dsrp.h"
#include "appl/rod/rod_dtsm.h"
#include "appl/rod/rod_dvcp.h"
#include "appl/rod/rod_dvhi.h"
#include "appl/rod/rod_dvhp.h"
#include "appl/rod/rod_msgtab.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey labels.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

constexpr std::int32_t TXT_APPL_NAME = 90;

// At most 22 characters, so that the line fits the display.
constexpr lay::BoxTextS BOX_TEXTS[] = {
    {15275, u"Invalid input"},
    {15330, u"Quit road program?"},
    {15350, u"Preparing transfer"},
    {15280, u"Stored"},
    {15270, u"Replace the record?"},
    {15335, u"Elements entered singly"},
    {15340, u"End point exists"},
    {15345, u"End point not beyond"},
    {15320, u"Chainage out of range"},
    {15295, u"Measure first"},
    {15325, u"Refl. height changed"},
    {15355, u"Start the upload"},
    {15315, u"Transfer finished"},
    {15310, u"Transfer failed"},
};

bool addBoxes(CLayout& io_layout)
{
    return lay::messageBoxes(io_layout, rodbox::boxes(), BOX_TEXTS, {TXT_YES, TXT_NO, TXT_OK});
}

struct ItemS {
    std::int16_t m_id;
    const char16_t* m_pText;
};

struct MenuS {
    std::int16_t m_dialogId;
    const char16_t* m_pTitle;
    std::int16_t m_softkeysId;
    std::span<const ItemS> m_entries;
    std::span<const lay::SoftkeyS> m_softkeys;
};

// clang-format off
constexpr ItemS MAIN_ENTRIES[] = {{15015, u"Edit align./points"}, {15016, u"Layout"},
                                  {15019, u"Data transfer"},         {15017, u"View results"}};
constexpr lay::SoftkeyS MAIN_SOFTKEYS[] = {{15012, u"EDIT"}, {15013, u"LAYT"}, {15018, u"TRANS"},
                                           {15014, u"VIEW"}};
constexpr ItemS EDIT_ENTRIES[] = {{15021, u"Coordinate points"}, {15022, u"Horiz. alignment"}};
// Only the keys that do something are on the bars: the program's keys
// without effect (no vertical alignment, cross sections or templates) would
// need a second level, and a level of blank keys leads nowhere.
constexpr lay::SoftkeyS EDIT_SOFTKEYS[] = {{15026, u"PTS"}, {15027, u"H-ALN"}, {15034, u"LAYT"},
                                           {15035, u"START"}};
constexpr ItemS LAYOUT_ENTRIES[] = {{15041, u"Centre-line / side"}, {15042, u"Cross-section survey"}};
constexpr lay::SoftkeyS LAYOUT_SOFTKEYS[] = {{15046, u"C/S"}, {15047, u"XSECT"}};
constexpr ItemS METHOD_ENTRIES[] = {{15164, u"Element by element"}, {15165, u"Intersection points"}};
constexpr lay::SoftkeyS METHOD_SOFTKEYS[] = {{15162, u"ELEM"}, {15163, u"IP"}};
constexpr ItemS VIEW_ENTRIES[] = {{15454, u"Stake-out results"}, {15455, u"Cross-sect. results"}};
constexpr lay::SoftkeyS VIEW_SOFTKEYS[] = {{15452, u"S-O"}, {15453, u"XSECT"}};

constexpr MenuS MENUS[] = {
    {15010, u"Road",               15011, MAIN_ENTRIES,   MAIN_SOFTKEYS},
    {15020, u"Road edit",          15025, EDIT_ENTRIES,   EDIT_SOFTKEYS},
    {15040, u"Road layout",        15045, LAYOUT_ENTRIES, LAYOUT_SOFTKEYS},
    {15450, u"Road results",       15451, VIEW_ENTRIES,   VIEW_SOFTKEYS},
    {15160, u"Input method",       15161, METHOD_ENTRIES, METHOD_SOFTKEYS},
};

using W = WidgetC;

// Entry and viewer of the intersection points: the title, the fields one a
// line, the softkeys.
// Lists of point ids, the viewers' chainages with their unit, and the
// transfer's data and hint lists, show their longest entries whole:
// "Cross-sect. res." and "Computer receives". The alignment viewers'
// chainages ("14091177.79 ft" at the greatest) stand beside their label.
constexpr std::int32_t LIST_OF_WIDTH_9 = 1020;
constexpr std::int32_t LIST_OF_WIDTH_14 = 1025;
constexpr std::int32_t LIST_OF_WIDTH_16 = 1027;
constexpr std::int32_t LIST_OF_WIDTH_17 = 1028;
constexpr lay::FieldRowS IP_ENTRY_ROWS[] = {
    {W::WDG_STRING, 15231, u"IP no.", 0},        {W::WDG_COORDINATE, 15232, u"Chainage", 1},
    {W::WDG_COORDINATE, 15233, u"North", 2},     {W::WDG_COORDINATE, 15234, u"East", 3},
    {W::WDG_ANGLE, 15235, u"Deflection", 4},     {W::WDG_COORDINATE, 15236, u"Radius", 5},
    {W::WDG_DISTANCE, 15237, u"Spiral length", 6},
};
constexpr lay::SoftkeyS IP_ENTRY_SOFTKEYS[] = {{RodEHIDlgC::SK_STORE, u"STORE"}, {RodEHIDlgC::SK_CHECK, u"CHECK"},
                                               {RodEHIDlgC::SK_MENU, u"MENU"}};
constexpr lay::FieldRowS IP_VIEW_ROWS[] = {
    {LIST_OF_WIDTH_14, 15212, u"Chainage", 1},   {W::WDG_COORDINATE, 15213, u"North", 0},
    {W::WDG_COORDINATE, 15214, u"East", 0},      {W::WDG_ANGLE, 15215, u"Deflection", 0},
    {W::WDG_COORDINATE, 15216, u"Radius", 0},    {W::WDG_DISTANCE, 15217, u"Spiral length", 0},
};
constexpr lay::SoftkeyS IP_VIEW_SOFTKEYS[] = {{RodVHIDlgC::SK_NEW, u"NEW"}, {RodVHIDlgC::SK_CHECK, u"CHECK"},
                                              {RodVHIDlgC::SK_DELETE, u"DEL"}};


// The element types of the element entry, in type order, and the
// element and point dialogs.
constexpr ItemS ELEMENT_TYPES[] = {{14260, u"Straight"}, {14261, u"Curve"}, {14262, u"Spiral"}, {14263, u"End point"}};
constexpr lay::FieldRowS ELEMENT_ENTRY_ROWS[] = {
    {W::WDG_STRING, 15191, u"Element no.", 0},   {W::WDG_COORDINATE, 15192, u"Chainage", 1},
    {LIST_OF_WIDTH_9, 15193, u"Type", 2},       {W::WDG_COORDINATE, 15194, u"Radius", 3},
    {W::WDG_COORDINATE, 15195, u"North", 4},     {W::WDG_COORDINATE, 15196, u"East", 5},
};
constexpr lay::SoftkeyS ELEMENT_ENTRY_SOFTKEYS[] = {{RodEHPDlgC::SK_STORE, u"STORE"}, {RodEHPDlgC::SK_CHECK, u"CHECK"},
                                                    {RodEHPDlgC::SK_MENU, u"MENU"}};
constexpr lay::FieldRowS ELEMENT_VIEW_ROWS[] = {
    {LIST_OF_WIDTH_14, 15172, u"Chainage", 1},   {W::WDG_STRING, 15173, u"Type", 0},
    {W::WDG_STRING, 15174, u"Radius", 0},        {W::WDG_COORDINATE, 15175, u"North", 0},
    {W::WDG_COORDINATE, 15176, u"East", 0},
};
constexpr lay::SoftkeyS ELEMENT_VIEW_SOFTKEYS[] = {{RodVHPDlgC::SK_NEW, u"NEW"}, {RodVHPDlgC::SK_CHECK, u"CHECK"},
                                                   {RodVHPDlgC::SK_DELETE, u"DEL"}};
constexpr lay::FieldRowS POINT_VIEW_ROWS[] = {
    {LIST_OF_WIDTH_16, 15122, u"Point", 1},      {W::WDG_COORDINATE, 15123, u"North", 0},
    {W::WDG_COORDINATE, 15124, u"East", 0},      {W::WDG_COORDINATE, 15125, u"Height", 0},
    {W::WDG_STRING, 15126, u"Code", 0},
};
constexpr lay::SoftkeyS POINT_VIEW_SOFTKEYS[] = {{RodVCPDlgC::SK_NEW, u"NEW"}, {RodVCPDlgC::SK_DELETE, u"DEL"}};
constexpr lay::FieldRowS POINT_ENTRY_ROWS[] = {
    {W::WDG_STRING, 15141, u"Number", 0},        {W::WDG_POINTNO, 15142, u"Point", 1},
    {W::WDG_COORDINATE, 15143, u"North", 2},     {W::WDG_COORDINATE, 15144, u"East", 3},
    {W::WDG_COORDINATE, 15145, u"Height", 4},    {W::WDG_STRING, 15146, u"Code", 5},
};
constexpr lay::SoftkeyS POINT_ENTRY_SOFTKEYS[] = {{RodECPDlgC::SK_STORE, u"STORE"}, {RodECPDlgC::SK_MENU, u"MENU"}};

// The page text ("n/m" of the records shown): five characters at the
// right of the title's line, or of the first line under a title too long
// for both.
constexpr std::int32_t STRING_OF_WIDTH_5 = 2010;
constexpr std::int16_t PAGE_X = lay::DISPLAY_WIDTH - 5 * lay::CELL_WIDTH;

std::int16_t textWidth(const char16_t* i_pText)
{
    std::int16_t width = 0;
    for (const char16_t* p = i_pText; p != nullptr && *p != u'\0'; ++p) {
        width = static_cast<std::int16_t>(width + lay::CELL_WIDTH);
    }
    return width;
}

// The rows from under the title (or from the top without one), a page where
// the next no longer fits above the softkey row, each page with the title,
// the page text and the bar.
bool addPages(CLayout& io_layout, std::int16_t i_titleId, const char16_t* i_pTitle, std::int16_t i_pageId,
              std::span<const lay::FormRowS> i_rows, const lay::PageTailFn& i_bar, bool i_bFocusedFirst = false)
{
    const bool bPageOwnLine = i_pageId != 0 && textWidth(i_pTitle) + lay::CELL_WIDTH / 2 > PAGE_X;
    const int headLines = (i_titleId != 0 ? 1 : 0) + (bPageOwnLine ? 1 : 0);
    const auto firstY = static_cast<std::int16_t>(headLines * lay::LINE_HEIGHT);
    const auto pageY = static_cast<std::int16_t>(bPageOwnLine ? lay::lineY(0) : 0);
    return lay::rowsOverPages(
        io_layout, i_rows, {.m_firstY = firstY, .m_bTexts = true, .m_bFocusedFirst = i_bFocusedFirst},
        [&](bool) {
            return io_layout.AddPage() && (i_titleId == 0 || lay::text(io_layout, i_titleId, 0, 0)) &&
                   (i_pageId == 0 || io_layout.AddWidget(STRING_OF_WIDTH_5, i_pageId, 0, 0, PAGE_X, pageY, 0, 0));
        },
        i_bar);
}

// A dialog of its title, the page text where it has one, the fields one a
// row (on as many pages as they need) and the softkey bar. ENTER moves the
// focus within the shown page only, so the fields that take the focus come
// first and keep the first page, which drops the title where they need
// its line; the fields that only show follow.
bool addFieldDialog(CLayout& io_layout, std::int16_t i_dialogId, const char16_t* i_pTitle, std::int16_t i_pageId,
                    std::span<const lay::FieldRowS> i_rows, std::int16_t i_softkeysId,
                    std::span<const lay::SoftkeyS> i_softkeys)
{
    int focusLines = 0;
    std::size_t focused = 0;
    for (const lay::FieldRowS& row : i_rows) {
        if (row.m_focus != 0) {
            ++focused;
            focusLines += lay::placeValue(row.m_pLabel, row.m_type, 0).m_lines;
        }
    }
    const auto bar = [&] { return lay::softkeyBar(io_layout, i_softkeysId, i_softkeys); };
    bool bOk = io_layout.AddText(i_dialogId, i_pTitle) && io_layout.AddDialog(i_dialogId, i_dialogId);
    if (i_pageId != 0 || focusLines <= lay::linesFrom(lay::FIRST_LINE_Y, true)) {
        return bOk && addPages(io_layout, i_dialogId, i_pTitle, i_pageId, lay::formRowsOf(i_rows), bar, true);
    }
    const std::vector<lay::FormRowS> rows = lay::focusedFirst(lay::formRowsOf(i_rows));
    const std::span<const lay::FormRowS> all(rows);
    return bOk && addPages(io_layout, 0, nullptr, 0, all.first(focused), bar) &&
           addPages(io_layout, i_dialogId, i_pTitle, 0, all.subspan(focused), bar);
}

bool addElementAndPointDialogs(CLayout& io_layout)
{
    bool bOk = true;
    for (const ItemS& type : ELEMENT_TYPES) {
        bOk = bOk && io_layout.AddText(type.m_id, type.m_pText);
    }
    return bOk &&
           addFieldDialog(io_layout, 15190, u"Enter element", 0, ELEMENT_ENTRY_ROWS, 15197,
                          ELEMENT_ENTRY_SOFTKEYS) &&
           addFieldDialog(io_layout, 15170, u"Alignment elements", 15171, ELEMENT_VIEW_ROWS, 15177,
                          ELEMENT_VIEW_SOFTKEYS) &&
           addFieldDialog(io_layout, 15120, u"Coordinate points", 15121, POINT_VIEW_ROWS, 15127,
                          POINT_VIEW_SOFTKEYS) &&
           addFieldDialog(io_layout, 15140, u"Enter point", 0, POINT_ENTRY_ROWS, 15147, POINT_ENTRY_SOFTKEYS);
}

// The alignment check's box: its two results under the message.
constexpr lay::FieldRowS CHECK_ROWS[] = {
    {W::WDG_ANGLE_DIFFERENCE, 15251, u"Angle diff.", 0},
    {W::WDG_DISTANCE, 15252, u"Length diff.", 0},
};

bool addCheckBox(CLayout& io_layout)
{
    return lay::messageBox(io_layout, rodbox::box(15250), u"Alignment check", TXT_OK) &&
           lay::fieldRows(io_layout, CHECK_ROWS, lay::lineY(1), true);
}
// clang-format on

// Three softkeys to a level and the level key fourth on every level, the
// last one leading back to the first.
bool cyclingSoftkeyBar(CLayout& io_layout, std::int16_t i_softkeysId, std::span<const lay::SoftkeyS> i_softkeys)
{
    constexpr std::int32_t TXT_MORE = 2526;
    bool bOk = io_layout.AddWidget(W::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, 0, 0);
    std::int16_t position = 0;
    for (const lay::SoftkeyS& softkey : i_softkeys) {
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pLabel) &&
              io_layout.addSoftkey(position++, softkey.m_id, softkey.m_id);
        if (position % 4 == 3) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
        }
    }
    if (position % 4 != 0) {
        // The last level's free keys do nothing.
        while (position % 4 != 3) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_NOP, 0);
        }
        bOk = bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
    }
    return bOk;
}

// Up to four keys on one level without a level key; more cycle through
// levels that each lead on.
bool menuSoftkeyBar(CLayout& io_layout, std::int16_t i_softkeysId, std::span<const lay::SoftkeyS> i_softkeys)
{
    if (i_softkeys.size() > 4) {
        return cyclingSoftkeyBar(io_layout, i_softkeysId, i_softkeys);
    }
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, 0, 0);
    std::int16_t position = 0;
    for (const lay::SoftkeyS& softkey : i_softkeys) {
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pLabel) &&
              io_layout.addSoftkey(position++, softkey.m_id, softkey.m_id);
    }
    return bOk;
}

bool addMenu(CLayout& io_layout, const MenuS& i_menu)
{
    bool bOk = io_layout.AddText(i_menu.m_dialogId, i_menu.m_pTitle) &&
               io_layout.AddDialog(i_menu.m_dialogId, i_menu.m_dialogId) && io_layout.AddPage() &&
               lay::text(io_layout, i_menu.m_dialogId, 0, 0);
    std::int16_t number = 0;
    for (const ItemS& entry : i_menu.m_entries) {
        ++number;
        bOk = bOk && io_layout.AddText(entry.m_id, entry.m_pText) &&
              io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, entry.m_id, entry.m_id, number, 0,
                                  lay::lineY(number - 1), 0, 0);
    }
    return bOk && menuSoftkeyBar(io_layout, i_menu.m_softkeysId, i_menu.m_softkeys);
}

// A numeric field three digits wide: the intervals.
constexpr std::int32_t NUMERIC_3 = 3034;

// The two measuring dialogs over three pages each, their softkey bar on all,
// and the stake-out's box of the computed point.
// clang-format off
constexpr lay::FieldRowS CENTER_SIDE_ROWS_1[] = {
    {W::WDG_COORDINATE, 15091, u"Chainage", lay::holdFocus(1)}, {W::WDG_DISTANCE, 15092, u"Refl. height", 2},
    {W::WDG_ANGLE_DIFFERENCE, 15093, u"dHz", 0}, {W::WDG_DISTANCE, 15094, u"dLong", 0},
    {W::WDG_DISTANCE, 15095, u"dTrans", 0},
};
constexpr lay::FieldRowS CENTER_SIDE_ROWS_2[] = {
    {NUMERIC_3, 15100, u"Interval (m)", 3},          {W::WDG_DISTANCE, 15101, u"Offset", 4},
    {W::WDG_ANGLE, 15102, u"Angle", 5},          {W::WDG_STRING, 15110, u"Direction", 0},
    {W::WDG_STRING, 15096, u"Key point", 0},
};
constexpr lay::FieldRowS CENTER_SIDE_ROWS_3[] = {
    {W::WDG_COORDINATE, 15097, u"Prism chainage", 0}, {W::WDG_DISTANCE, 15098, u"Prism offset", 0},
    {W::WDG_DISTANCE, 15099, u"dChainage", 0},
};
constexpr lay::SoftkeyS CENTER_SIDE_SOFTKEYS[] = {
    {RodCenterSideDlgC::SK_MEASURE, u"MEAS"}, {RodCenterSideDlgC::SK_RECORD, u"REC"},
    {RodCenterSideDlgC::SK_STEP_BACK, u"BACK"}, {RodCenterSideDlgC::SK_STORE_POINT, u"STORE"},
    {RodCenterSideDlgC::SK_TAKE_CHAINAGE, u"TAKE"}, {RodCenterSideDlgC::SK_EDM, u"EDM"},
    {RodCenterSideDlgC::SK_SHOW_POINT, u"SHOW"},
};
constexpr lay::FieldRowS CROSS_ROWS_1[] = {
    {W::WDG_COORDINATE, 15071, u"Chainage", 1},  {W::WDG_DISTANCE, 15072, u"Refl. height", 2},
    {W::WDG_DISTANCE, 15073, u"Offset", 0},      {W::WDG_DISTANCE, 15074, u"dChainage", 0},
    {W::WDG_DISTANCE, 15075, u"dHeight", 0},
};
constexpr lay::FieldRowS CROSS_ROWS_2[] = {
    {NUMERIC_3, 15081, u"Interval (m)", 3},          {W::WDG_STRING, 15088, u"Direction", 0},
    {W::WDG_STRING, 15082, u"Key point", 0},     {W::WDG_ANGLE_DIFFERENCE, 15076, u"dHz", 0},
    {W::WDG_STRING, 15077, u"Stn chainage", 0},
};
constexpr lay::FieldRowS CROSS_ROWS_3[] = {
    {W::WDG_COORDINATE, 15078, u"North", 0},     {W::WDG_COORDINATE, 15079, u"East", 0},
    {W::WDG_COORDINATE, 15080, u"Height", 0},
};
constexpr lay::SoftkeyS CROSS_SOFTKEYS[] = {
    {RodSurveyCrsDlgC::SK_MEASURE, u"MEAS"}, {RodSurveyCrsDlgC::SK_RECORD, u"REC"},
    {RodSurveyCrsDlgC::SK_NEXT, u"NEXT"}, {RodSurveyCrsDlgC::SK_STORE_POINT, u"STORE"},
    {RodSurveyCrsDlgC::SK_EDM, u"EDM"},
};
constexpr lay::FieldRowS STAKE_POINT_ROWS[] = {
    {W::WDG_COORDINATE, 15501, u"Chainage", 0},  {W::WDG_DISTANCE, 15502, u"Offset", 0},
    {W::WDG_ANGLE, 15503, u"Angle", 0},          {W::WDG_COORDINATE, 15504, u"North", 0},
    {W::WDG_COORDINATE, 15505, u"East", 0},
};
// clang-format on

// A measuring dialog: each group of rows on a page of its own, the title
// on the first; the interval opens the second page, where the program
// looks for it.
bool addMeasuringDialog(CLayout& io_layout, std::int16_t i_dialogId, const char16_t* i_pTitle,
                        std::initializer_list<std::span<const lay::FieldRowS>> i_groups, std::int16_t i_softkeysId,
                        std::span<const lay::SoftkeyS> i_softkeys)
{
    bool bOk = io_layout.AddText(i_dialogId, i_pTitle) && io_layout.AddDialog(i_dialogId, i_dialogId);
    std::int16_t y = lay::FIRST_LINE_Y;
    for (const std::span<const lay::FieldRowS> group : i_groups) {
        bOk = bOk && io_layout.AddPage() && (y == 0 || lay::text(io_layout, i_dialogId, 0, 0)) &&
              lay::fieldRows(io_layout, group, y, true) && cyclingSoftkeyBar(io_layout, i_softkeysId, i_softkeys);
        y = 0;
    }
    return bOk;
}

// The stake-out's box of the computed point: its message on the top line,
// so that its five values fit under it above the softkey row.
bool addStakePointBox(CLayout& io_layout)
{
    static_assert(lay::linesFrom(lay::FIRST_LINE_Y, true) >= static_cast<int>(std::size(STAKE_POINT_ROWS)));
    const combox::BoxS& box = rodbox::box(15500);
    return io_layout.AddDialog(box.m_dialogId, box.m_dialogId) && io_layout.AddPage() &&
           io_layout.AddText(box.m_dialogId, u"Stake point") && lay::text(io_layout, box.m_dialogId, 0, 0) &&
           lay::fieldRows(io_layout, STAKE_POINT_ROWS, lay::FIRST_LINE_Y, true) &&
           lay::softkeys(io_layout, box.m_softkeysId, box.m_sk1, TXT_OK, box.m_sk2, 0);
}

// The code entry of coding base 40 on a page of its own, the last, laid out as the coding
// program lays out its own: code (with the pending marker), description,
// code found (with its place in the list), search pattern, code number, and
// the coding softkey on the base's bar. The labels are the coding texts.
constexpr std::int32_t CODE_BASE = 40;
constexpr std::int32_t STRING_OF_WIDTH = 2005;
constexpr std::int32_t LIST_OF_WIDTH = 1011;
constexpr std::int16_t CODE_VALUE_X = 96;
// A field that ends at the display's right edge: a code found of its full
// sixteen characters with the list's arrows, beside its label, and its place
// in the list at the end of the search pattern's line.
constexpr std::int16_t CODE_FLUSH_RIGHT = -1;
constexpr std::int16_t CODE_ROW = lay::LINE_HEIGHT;
struct CodeRowS {
    std::int32_t m_type;
    std::int16_t m_offset;
    std::int32_t m_label;
    std::int16_t m_x;
    std::int16_t m_line;
    std::int16_t m_focus;
};
constexpr CodeRowS CODE_ROWS[] = {
    {STRING_OF_WIDTH + 16, 7, 9040, lay::CODE_X, 0, 1}, {lay::CODE_MARK_TYPE, 3, 0, lay::CODE_MARK_X, 0, 0},
    {STRING_OF_WIDTH + 16, 8, 9041, CODE_VALUE_X, 1, 2}, {LIST_OF_WIDTH + 16, 5, 9042, CODE_FLUSH_RIGHT, 2, 3},
    {STRING_OF_WIDTH + 5, 6, 0, CODE_FLUSH_RIGHT, 3, 0},     {STRING_OF_WIDTH + 10, 4, 9043, CODE_VALUE_X, 3, 4},
    {STRING_OF_WIDTH + 2, 9, 9044, CODE_VALUE_X, 4, 5},
};
constexpr std::int32_t TXT_SEARCH_CODE = 9050;

bool addCodePage(CLayout& io_layout, std::int16_t i_dialogId)
{
    bool bOk = io_layout.AddPage() && lay::text(io_layout, i_dialogId, 0, 0);
    for (const CodeRowS& row : CODE_ROWS) {
        const auto y = static_cast<std::int16_t>(CODE_ROW * (row.m_line + 1));
        const auto x = row.m_x == CODE_FLUSH_RIGHT
                           ? static_cast<std::int16_t>(lay::DISPLAY_WIDTH - lay::valueWidth(row.m_type))
                           : row.m_x;
        bOk = bOk && (row.m_label == 0 || lay::text(io_layout, row.m_label, 0, y)) &&
              io_layout.AddWidget(row.m_type, CODE_BASE + row.m_offset, 0, 0, x, y, row.m_focus, row.m_focus);
    }
    return bOk && io_layout.AddWidget(W::WDG_SOFTKEY, CODE_BASE + 10, 0, 0, 0, 0, 0, 0) &&
           io_layout.addSoftkey(0, CODE_BASE + 1, TXT_SEARCH_CODE);
}

bool addSurveyDialogs(CLayout& io_layout)
{
    return addMeasuringDialog(io_layout, 15090, u"Centre-line / side",
                              {CENTER_SIDE_ROWS_1, CENTER_SIDE_ROWS_2, CENTER_SIDE_ROWS_3}, 15103,
                              CENTER_SIDE_SOFTKEYS) &&
           addCodePage(io_layout, 15090) &&
           addMeasuringDialog(io_layout, 15070, u"Cross-section survey", {CROSS_ROWS_1, CROSS_ROWS_2, CROSS_ROWS_3},
                              15083, CROSS_SOFTKEYS) &&
           addCodePage(io_layout, 15070) && addStakePointBox(io_layout);
}

// The result viewers: the page text, the chainage list, the values; and
// the transfer with its three lists.
// clang-format off
constexpr lay::FieldRowS STAKEOUT_VIEW_ROWS[] = {
    {LIST_OF_WIDTH_16, 15472, u"Chainage", 1},   {W::WDG_DISTANCE, 15481, u"Offset", 0},
    {W::WDG_COORDINATE, 15473, u"North", 0},     {W::WDG_COORDINATE, 15474, u"East", 0},
    {W::WDG_DISTANCE, 15475, u"Height", 0},      {W::WDG_STRING, 15476, u"Key point", 0},
};
constexpr lay::SoftkeyS STAKEOUT_VIEW_SOFTKEYS[] = {{RodSRPDlgC::SK_BACK, u"BACK"}, {RodSRPDlgC::SK_DELETE, u"DEL"},
                                                    {RodSRPDlgC::SK_DELETE_ALL, u"CLEAR"}};
constexpr lay::FieldRowS CROSS_VIEW_ROWS[] = {
    {LIST_OF_WIDTH_16, 15492, u"Chainage", 1},   {W::WDG_DISTANCE, 15493, u"Offset", 0},
    {W::WDG_DISTANCE, 15494, u"Height", 0},
};
constexpr lay::SoftkeyS CROSS_VIEW_SOFTKEYS[] = {{RodCSPDlgC::SK_BACK, u"BACK"}, {RodCSPDlgC::SK_DELETE, u"DEL"},
                                                 {RodCSPDlgC::SK_DELETE_ALL, u"CLEAR"}};
constexpr lay::FieldRowS TRANSFER_ROWS[] = {
    {W::WDG_SELECTION, 15061, u"Direction", 1},  {LIST_OF_WIDTH_16, 15062, u"Data", 2},
    {LIST_OF_WIDTH_17, 15063, u"Hint", 0},
};
constexpr lay::SoftkeyS TRANSFER_SOFTKEYS[] = {{RodTransmitDlgC::SK_START, u"START"},
                                               {RodTransmitDlgC::SK_LEAVE, u"EXIT"}};
constexpr ItemS TRANSFER_TEXTS[] = {
    {14265, u"Computer receives"}, {14266, u"Computer sends"}, {14267, u"Upload"},
    {14268, u"Download"},          {14269, u"Points"},         {14270, u"Stake-out res."},
    {14271, u"Cross-sect. res."},  {14272, u"Alignment"},
};
// clang-format on

bool addResultAndTransferDialogs(CLayout& io_layout)
{
    bool bOk = true;
    for (const ItemS& text : TRANSFER_TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    return bOk &&
           addFieldDialog(io_layout, 15470, u"Stake-out results", 15471, STAKEOUT_VIEW_ROWS, 15477,
                          STAKEOUT_VIEW_SOFTKEYS) &&
           addFieldDialog(io_layout, 15490, u"Cross-section results", 15491, CROSS_VIEW_ROWS, 15495,
                          CROSS_VIEW_SOFTKEYS) &&
           addFieldDialog(io_layout, 15060, u"Data transfer", 0, TRANSFER_ROWS, 15064, TRANSFER_SOFTKEYS);
}

} // namespace

bool addRod(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(TXT_APPL_NAME, u"Road") && addBoxes(io_layout) && addCheckBox(io_layout) &&
               addElementAndPointDialogs(io_layout) &&
               addFieldDialog(io_layout, 15230, u"Enter IP", 0, IP_ENTRY_ROWS, 15238, IP_ENTRY_SOFTKEYS) &&
               addFieldDialog(io_layout, 15210, u"Intersection points", 15211, IP_VIEW_ROWS, 15218,
                              IP_VIEW_SOFTKEYS) &&
               addSurveyDialogs(io_layout) && addResultAndTransferDialogs(io_layout);
    for (const MenuS& menu : MENUS) {
        bOk = bOk && addMenu(io_layout, menu);
    }
    return bOk;
}

} // namespace ostrel::ui
