// The job selection: the job list (2900), the new-job dialog (2920) and
// their boxes (2950-2980) laid out from their rows of the table. UI text 2
// is the name that stands for all jobs, which no job may take; texts 37 to
// 39 label the softkeys of the input method with which names are typed.
#include <cstdint>
#include <span>
#include <vector>

#include "appl/jse/jse_dentr.h"
#include "appl/jse/jse_dsrch.h"
#include "appl/jse/jse_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_ALL_JOBS = 2;
constexpr std::int32_t TXT_OK = 6900;

// Field types that carry their width: a selection list and a string of 16
// characters, a string of 5.
constexpr std::int32_t LIST_OF_WIDTH_16 = 1011;
constexpr std::int32_t STRING_OF_WIDTH_16 = 2021;
constexpr std::int32_t STRING_OF_WIDTH_5 = 2010;
// The job count at the end of the title line.
constexpr std::int16_t COUNT_X = 200;

enum TextE : std::int32_t {
    TXT_JOB_LIST = 2900,
    TXT_JOB = 2901,
    TXT_OPERATOR = 2902,
    TXT_DATE = 2903,
    TXT_TIME = 2904,
    TXT_NOTE_1 = 2906,
    TXT_NOTE_2 = 2907,
    TXT_NEW = JseJobSrchDlgC::SK_NEW_JOB,
    TXT_SET = JseJobSrchDlgC::SK_SELECT,
    TXT_NEW_JOB = 2920,
    TXT_STORE = JseJobEntryDlgC::SK_STORE,
    TXT_BACK = JseJobEntryDlgC::SK_BACK,
};

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

constexpr TextS TEXTS[] = {
    {TXT_ALL_JOBS, u"*"},         {37, u"INS"},               {38, u"DEL"},
    // The editing softkeys of every field (37 to 39), and F4 of a text
    // field: the character mode it switches to.
    {39, u"CLR"},         {40, u"ABC"},               {41, u"123"},
    {TXT_JOB_LIST, u"JOB"},     {TXT_JOB, u"Job"},
    {TXT_OPERATOR, u"Operator"},  {TXT_DATE, u"Date"},        {TXT_TIME, u"Time"},
    {TXT_NOTE_1, u"Note 1"},      {TXT_NOTE_2, u"Note 2"},    {TXT_NEW, u"NEW"},
    {TXT_SET, u"SET"},            {TXT_NEW_JOB, u"NEW JOB"},  {TXT_STORE, u"STORE"},
    {TXT_BACK, u"BACK"},          {2950, u"Job exists already"}, {2960, u"Memory full"},
    {2970, u"Invalid job name"},  {2980, u"Job set"},
};

// A labelled field: its label's text id (the dialogs share labels), its
// type, its adget and its place in the ENTER order (0: shown only).
struct RowS {
    std::int32_t m_label;
    std::int32_t m_type;
    std::int32_t m_adgetId;
    std::int16_t m_focus;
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

// The title and as many rows a page as end above the bar, the bar on every
// page; PAGE shows the next (the program reads no page).
bool addJobForm(CLayout& io_layout, std::int32_t i_dialogId, std::span<const RowS> i_rows,
                std::int32_t i_softkeysId, std::int16_t i_sk1, std::int32_t i_label1, std::int16_t i_sk2,
                std::int32_t i_label2, bool i_bCount)
{
    std::vector<lay::FormRowS> rows;
    for (const RowS& row : i_rows) {
        rows.push_back({row.m_type, row.m_adgetId, row.m_label, textOf(row.m_label), row.m_focus});
    }
    return io_layout.AddDialog(i_dialogId, i_dialogId) &&
           lay::rowsOverPages(
               io_layout, rows, {},
               [&](bool i_bFirst) {
                   return io_layout.AddPage() && lay::text(io_layout, i_dialogId, 0, 0) &&
                          (!i_bCount || !i_bFirst ||
                           io_layout.AddWidget(STRING_OF_WIDTH_5, 2905, 0, 0, COUNT_X, 0, 0, 0));
               },
               [&] { return lay::softkeys(io_layout, i_softkeysId, i_sk1, i_label1, i_sk2, i_label2); });
}

bool addJobList(CLayout& io_layout)
{
    static constexpr RowS ROWS[] = {
        {TXT_JOB, LIST_OF_WIDTH_16, 2901, 1},        {TXT_OPERATOR, STRING_OF_WIDTH_16, 2902, 0},
        {TXT_DATE, WidgetC::WDG_DATE, 2903, 0},      {TXT_TIME, WidgetC::WDG_TIME, 2904, 0},
        {TXT_NOTE_1, STRING_OF_WIDTH_16, 2906, 0},   {TXT_NOTE_2, STRING_OF_WIDTH_16, 2907, 0},
    };
    return addJobForm(io_layout, 2900, ROWS, 2908, JseJobSrchDlgC::SK_NEW_JOB, TXT_NEW, JseJobSrchDlgC::SK_SELECT,
                      TXT_SET, true);
}

bool addNewJob(CLayout& io_layout)
{
    static constexpr RowS ROWS[] = {
        {TXT_JOB, STRING_OF_WIDTH_16, 2921, 1},      {TXT_OPERATOR, STRING_OF_WIDTH_16, 2922, 2},
        {TXT_DATE, WidgetC::WDG_DATE, 2923, 0},      {TXT_TIME, WidgetC::WDG_TIME, 2924, 0},
        {TXT_NOTE_1, STRING_OF_WIDTH_16, 2925, 3},   {TXT_NOTE_2, STRING_OF_WIDTH_16, 2926, 4},
    };
    return addJobForm(io_layout, 2920, ROWS, 2927, JseJobEntryDlgC::SK_STORE, TXT_STORE, JseJobEntryDlgC::SK_BACK,
                      TXT_BACK, false);
}

} // namespace

bool addJse(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    for (const combox::BoxS& box : jsebox::boxes()) {
        bOk = bOk && lay::tableBox(io_layout, box, TXT_OK);
    }
    return bOk && addJobList(io_layout) && addNewJob(io_layout);
}

} // namespace ostrel::ui
