// The point search's dialogs: the result list with its rows and counter,
// the record view, the job choice with its job list, point id and softkeys,
// the two notices with their softkey, and the point search's boxes from
// their rows.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "appl/pse/pse_entry.h"
#include "appl/pse/pse_jobs.h"
#include "appl/pse/pse_list.h"
#include "appl/pse/pse_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t LIST_OF_WIDTH_16 = 1011;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

constexpr TextS TEXTS[] = {
    {8368, u"Job"},  {8369, u"Point"}, {PseJobSelDlgC::SK_SEARCH, u"SRCH"},   {PseJobSelDlgC::SK_ENTRY, u"ENTER"},
    {PseJobSelDlgC::SK_STORE, u"STORE"},
    {PseJobSelDlgC::SK_LEAVE, u"EXIT"}, {PseNoPntFndDlgC::SK_CONTINUE, u"CONT"},
    {PseDataBaseEmtpyDlgC::SK_END, u"EXIT"},   {8375, u"Point exists already"},
    {8390, u"MEAS"},   {8320, u"NEW POINT"},     {8330, u"POINT HEIGHT"},    {8311, u"Job"},
    {8312, u"Point"},          {8313, u"East"},          {8314, u"North"},           {8315, u"Height"},
    {8316, u"Code"},           {PtSrchCoordEntryDlgC::SK_STORE, u"STORE"},
    {PtSrchCoordEntryDlgC::SK_LEAVE, u"EXIT"},   {8360, u"SEARCH IN JOB"}, {8380, u"Point not found"},
    {8385, u"No job in memory"},
    {8300, u"POINTS FOUND"},   {8391, u"STN"},           {8392, u"FIXPT"},           {8393, u"Code"},
    {8396, u"VIEW"},           {8397, u"JOB"},           {8340, u"RECORD"},          {8398, u"Type"},
    {8399, u"BACK"},           {PtSrch1DlgC::SK_ENTRY, u"NEW"},
};

const char16_t* textOf(std::int32_t i_id)
{
    for (const TextS& text : TEXTS) {
        if (text.m_id == i_id) {
            return text.m_pText;
        }
    }
    return u"";
}

// A labelled field: its label's text id (dialogs share labels), its type,
// its adget and its place in the ENTER order (0: shown only).
struct RowS {
    std::int32_t m_label;
    std::int32_t m_type;
    std::int32_t m_adgetId;
    std::int16_t m_focus;
};

std::vector<lay::FormRowS> formRows(std::span<const RowS> i_rows)
{
    std::vector<lay::FormRowS> rows;
    for (const RowS& row : i_rows) {
        rows.push_back({row.m_type, row.m_adgetId, row.m_label, textOf(row.m_label), row.m_focus});
    }
    return rows;
}

// The rows of a page from line i_line down, each value placed by the
// shared helpers.
bool rows(CLayout& io_layout, std::span<const RowS> i_rows, int i_line = 0)
{
    return lay::formRows(io_layout, formRows(i_rows), lay::lineY(i_line), false);
}

// The title and the rows, as many a page as end above the bar, the bar on
// every page; PAGE shows the next (the program reads no page).
bool addForm(CLayout& io_layout, std::int32_t i_dialogId, std::span<const RowS> i_rows, std::int32_t i_softkeysId,
             std::int16_t i_sk1, std::int32_t i_label1, std::int16_t i_sk2, std::int32_t i_label2)
{
    return io_layout.AddDialog(i_dialogId, i_dialogId) &&
           lay::rowsOverPages(
               io_layout, formRows(i_rows), {},
               [&](bool) { return io_layout.AddPage() && lay::text(io_layout, i_dialogId, 0, 0); },
               [&] { return lay::softkeys(io_layout, i_softkeysId, i_sk1, i_label1, i_sk2, i_label2); });
}

// The job choice with its four softkeys.
bool addJobChoice(CLayout& io_layout)
{
    static constexpr RowS ROWS[] = {{8368, LIST_OF_WIDTH_16, 8361, 1}, {8369, WidgetC::WDG_POINTNO, 8362, 2}};
    return io_layout.AddDialog(8360, 8360) && io_layout.AddPage() && lay::text(io_layout, 8360, 0, 0) &&
           rows(io_layout, ROWS) && io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 8363, 0, 0, 0, 0, 0, 0) &&
           io_layout.addSoftkey(0, PseJobSelDlgC::SK_SEARCH, PseJobSelDlgC::SK_SEARCH) &&
           io_layout.addSoftkey(1, PseJobSelDlgC::SK_ENTRY, PseJobSelDlgC::SK_ENTRY) &&
           io_layout.addSoftkey(2, PseJobSelDlgC::SK_STORE, PseJobSelDlgC::SK_STORE) &&
           io_layout.addSoftkey(3, PseJobSelDlgC::SK_LEAVE, PseJobSelDlgC::SK_LEAVE);
}

constexpr std::int32_t STRING_OF_WIDTH_16 = 2021;
constexpr std::int32_t STRING_OF_WIDTH_11 = 2016;
constexpr std::int32_t STRING_OF_WIDTH_22 = 2027;

// The result list: the counter "n/m" (up to 99999/99999, right-aligned)
// at the end of the title line, four rows below it, and the softkeys, the
// fifth on the second level.
bool addList(CLayout& io_layout)
{
    constexpr auto COUNTER_X = static_cast<std::int16_t>(lay::DISPLAY_WIDTH - 11 * lay::CELL_WIDTH);
    bool bOk = io_layout.AddDialog(8300, 8300) && io_layout.AddPage() && lay::text(io_layout, 8300, 0, 0) &&
               io_layout.AddWidget(STRING_OF_WIDTH_11, 8305, 0, 0, COUNTER_X, 0, 0, 0);
    for (std::int16_t row = 0; row < 4; ++row) {
        bOk = bOk && io_layout.AddWidget(STRING_OF_WIDTH_22, 8301 + row, 0, 0, 0, lay::lineY(row),
                                         static_cast<std::int16_t>(row + 1), static_cast<std::int16_t>(row + 1));
    }
    return bOk && io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 8306, 0, 0, 0, 0, 0, 0) &&
           io_layout.addSoftkey(0, PtSrch1DlgC::SK_ACCEPT, TXT_OK) &&
           io_layout.addSoftkey(1, PtSrch1DlgC::SK_VIEW, 8396) &&
           io_layout.addSoftkey(2, PtSrch1DlgC::SK_ENTRY, PtSrch1DlgC::SK_ENTRY) &&
           io_layout.addSoftkey(3, PtSrch1DlgC::SK_JOBS, 8397) && io_layout.addSoftkey(4, PtSrch1DlgC::SK_LEAVE, 8367);
}

bool addEntries(CLayout& io_layout)
{
    static constexpr RowS NEW_POINT[] = {
        {8311, STRING_OF_WIDTH_16, 8321, 0},       {8312, WidgetC::WDG_POINTNO, 8322, 1},
        {8313, WidgetC::WDG_COORDINATE, 8323, 2},  {8314, WidgetC::WDG_COORDINATE, 8324, 3},
        {8315, WidgetC::WDG_DISTANCE, 8325, 4},    {8316, STRING_OF_WIDTH_16, 8326, 5},
    };
    static constexpr RowS POINT_HEIGHT[] = {{8312, WidgetC::WDG_POINTNO, 8331, 1},
                                            {8315, WidgetC::WDG_DISTANCE, 8332, 2}};
    return addForm(io_layout, 8320, NEW_POINT, 8327, PtSrchCoordEntryDlgC::SK_STORE, PtSrchCoordEntryDlgC::SK_STORE,
                   PtSrchCoordEntryDlgC::SK_LEAVE, PtSrchCoordEntryDlgC::SK_LEAVE) &&
           addForm(io_layout, 8330, POINT_HEIGHT, 8333, PtSrchHeightEntryDlgC::SK_STORE, 8328,
                   PtSrchHeightEntryDlgC::SK_LEAVE, 8329);
}

// The record view: the record's fields under the title with the softkey;
// on the second page its code (in two parts, the second under the first),
// type, date and time.
bool addView(CLayout& io_layout)
{
    static constexpr RowS RECORD[] = {
        {8311, STRING_OF_WIDTH_16, 8341, 0},       {8312, WidgetC::WDG_POINTNO, 8342, 0},
        {8313, WidgetC::WDG_COORDINATE, 8343, 0},  {8314, WidgetC::WDG_COORDINATE, 8344, 0},
        {8315, WidgetC::WDG_DISTANCE, 8345, 0},
    };
    static constexpr RowS CODE[] = {{8316, STRING_OF_WIDTH_16, 8346, 0}};
    static constexpr RowS TYPE[] = {{8398, STRING_OF_WIDTH_16, 8348, 0}};
    const std::int16_t codeX = lay::placeValue(textOf(8316), STRING_OF_WIDTH_16, 0).m_x;
    return io_layout.AddDialog(8340, 8340) && io_layout.AddPage() && lay::text(io_layout, 8340, 0, 0) &&
           rows(io_layout, RECORD) && lay::softkeys(io_layout, 8351, PtSrchViewDataDlgC::SK_BACK, 8399, 2, 0) &&
           io_layout.AddPage() && lay::text(io_layout, 8340, 0, 0) && rows(io_layout, CODE) &&
           io_layout.AddWidget(STRING_OF_WIDTH_16, 8347, 0, 0, codeX, lay::lineY(1), 0, 0) &&
           rows(io_layout, TYPE, 2) &&
           io_layout.AddWidget(WidgetC::WDG_DATE, 8349, 0, 0, 0, lay::lineY(3), 0, 0) &&
           io_layout.AddWidget(WidgetC::WDG_TIME, 8350, 0, 0, lay::FIELD_X * 3 / 2, lay::lineY(3), 0, 0);
}

bool addNotice(CLayout& io_layout, std::int32_t i_dialogId, std::int32_t i_softkeysId, std::int16_t i_softkey)
{
    return io_layout.AddDialog(i_dialogId, i_dialogId) && io_layout.AddPage() &&
           lay::text(io_layout, i_dialogId, 0, lay::lineY(1)) &&
           lay::softkeys(io_layout, i_softkeysId, i_softkey, i_softkey, 2, 0);
}


} // namespace

bool addPse(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    for (const combox::BoxS& box : psebox::boxes()) {
        bOk = bOk && lay::tableBox(io_layout, box, TXT_OK);
    }
    return bOk && addList(io_layout) && addView(io_layout) && addJobChoice(io_layout) && addEntries(io_layout) &&
           addNotice(io_layout, 8380, 8381, PseNoPntFndDlgC::SK_CONTINUE) &&
           addNotice(io_layout, 8385, 8386, PseDataBaseEmtpyDlgC::SK_END);
}

} // namespace ostrel::ui
