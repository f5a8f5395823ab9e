// The job selection: the job list (2900), the new-job dialog (2920) and
// their boxes (2950-2980) laid out from their rows of the table. UI text 2
// is the name that stands for all jobs, which no job may take; texts 37 to
// 39 label the softkeys of the input method with which names are typed.
#include <cstdint>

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
// Labels stand left, fields from here.
constexpr std::int16_t FIELD_X = 88;

enum TextE : std::int32_t {
    TXT_JOB_LIST = 2900,
    TXT_JOB = 2901,
    TXT_OPERATOR = 2902,
    TXT_DATE = 2903,
    TXT_TIME = 2904,
    TXT_NOTE_1 = 2906,
    TXT_NOTE_2 = 2907,
    TXT_NEW = 2909,
    TXT_SET = 2910,
    TXT_NEW_JOB = 2920,
    TXT_STORE = 2928,
    TXT_BACK = 2929,
};

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

constexpr TextS TEXTS[] = {
    {TXT_ALL_JOBS, u"*"},         {37, u"INS"},               {38, u"DEL"},
    {39, u"CLR"},         {TXT_JOB_LIST, u"JOB"},     {TXT_JOB, u"Job"},
    {TXT_OPERATOR, u"Operator"},  {TXT_DATE, u"Date"},        {TXT_TIME, u"Time"},
    {TXT_NOTE_1, u"Note 1"},      {TXT_NOTE_2, u"Note 2"},    {TXT_NEW, u"NEW"},
    {TXT_SET, u"SET"},            {TXT_NEW_JOB, u"NEW JOB"},  {TXT_STORE, u"STORE"},
    {TXT_BACK, u"BACK"},          {2950, u"Job exists already"}, {2960, u"Memory full"},
    {2970, u"Invalid job name"},  {2980, u"Job set"},
};

// A labelled field on line i_line (0 is the title's).
bool field(CLayout& io_layout, std::int32_t i_label, std::int32_t i_type, std::int32_t i_adgetId, int i_line,
           std::int16_t i_focus)
{
    const std::int16_t y = lay::lineY(i_line - 1);
    return lay::text(io_layout, i_label, 0, y) &&
           io_layout.AddWidget(i_type, i_adgetId, 0, 0, FIELD_X, y, i_focus, i_focus);
}

bool addJobList(CLayout& io_layout)
{
    return io_layout.AddDialog(2900, 2900) && io_layout.AddPage() && lay::text(io_layout, TXT_JOB_LIST, 0, 0) &&
           io_layout.AddWidget(STRING_OF_WIDTH_5, 2905, 0, 0, 200, 0, 0, 0) &&
           field(io_layout, TXT_JOB, LIST_OF_WIDTH_16, 2901, 1, 1) &&
           field(io_layout, TXT_OPERATOR, STRING_OF_WIDTH_16, 2902, 2, 0) &&
           field(io_layout, TXT_DATE, WidgetC::WDG_DATE, 2903, 3, 0) &&
           field(io_layout, TXT_TIME, WidgetC::WDG_TIME, 2904, 4, 0) &&
           field(io_layout, TXT_NOTE_1, STRING_OF_WIDTH_16, 2906, 5, 0) &&
           field(io_layout, TXT_NOTE_2, STRING_OF_WIDTH_16, 2907, 6, 0) &&
           lay::softkeys(io_layout, 2908, 2909, TXT_NEW, 2910, TXT_SET);
}

bool addNewJob(CLayout& io_layout)
{
    return io_layout.AddDialog(2920, 2920) && io_layout.AddPage() && lay::text(io_layout, TXT_NEW_JOB, 0, 0) &&
           field(io_layout, TXT_JOB, STRING_OF_WIDTH_16, 2921, 1, 1) &&
           field(io_layout, TXT_OPERATOR, STRING_OF_WIDTH_16, 2922, 2, 2) &&
           field(io_layout, TXT_DATE, WidgetC::WDG_DATE, 2923, 3, 0) &&
           field(io_layout, TXT_TIME, WidgetC::WDG_TIME, 2924, 4, 0) &&
           field(io_layout, TXT_NOTE_1, STRING_OF_WIDTH_16, 2925, 5, 3) &&
           field(io_layout, TXT_NOTE_2, STRING_OF_WIDTH_16, 2926, 6, 4) &&
           lay::softkeys(io_layout, 2927, 2928, TXT_STORE, 2929, TXT_BACK);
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
