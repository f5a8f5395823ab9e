// The point search's dialogs: the result list with its rows and counter,
// the record view, the job choice with its job list, point id and softkeys,
// the two notices with their softkey, and the point search's boxes from
// their rows.
#include <cstdint>

#include "appl/pse/pse_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t LIST_OF_WIDTH_16 = 1011;
constexpr std::int16_t FIELD_X = 88;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

constexpr TextS TEXTS[] = {
    {8368, u"Job"},  {8369, u"Point"}, {8364, u"SRCH"},   {8365, u"ENTER"}, {8366, u"STORE"},
    {8367, u"EXIT"}, {8382, u"CONT"},  {8387, u"EXIT"},   {8375, u"Point exists already"},
    {8390, u"MEAS"},   {8320, u"NEW POINT"},     {8330, u"POINT HEIGHT"},    {8311, u"Job"},
    {8312, u"Point"},          {8313, u"East"},          {8314, u"North"},           {8315, u"Height"},
    {8316, u"Code"},           {8328, u"STORE"},         {8329, u"EXIT"},   {8360, u"SEARCH IN JOB"}, {8380, u"Point not found"}, {8385, u"No job in memory"},
    {8300, u"POINTS FOUND"},   {8391, u"STATION"},       {8392, u"FIXPT"},           {8393, u"Code"},
    {8396, u"VIEW"},           {8397, u"JOB"},           {8340, u"RECORD"},          {8398, u"Type"},
    {8399, u"BACK"},
};

// The job choice, and the softkey bars of the two notices, over the pages
// made above.
bool addJobChoice(CLayout& io_layout)
{
    return io_layout.AddDialog(8360, 8360) && io_layout.AddPage() && lay::text(io_layout, 8360, 0, 0) &&
           lay::text(io_layout, 8368, 0, lay::lineY(0)) &&
           io_layout.AddWidget(LIST_OF_WIDTH_16, 8361, 0, 0, FIELD_X, lay::lineY(0), 1, 1) &&
           lay::text(io_layout, 8369, 0, lay::lineY(1)) &&
           io_layout.AddWidget(WidgetC::WDG_POINTNO, 8362, 0, 0, FIELD_X, lay::lineY(1), 2, 2) &&
           io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 8363, 0, 0, 0, 0, 0, 0) &&
           io_layout.addSoftkey(0, 8364, 8364) && io_layout.addSoftkey(1, 8365, 8365) &&
           io_layout.addSoftkey(2, 8366, 8366) && io_layout.addSoftkey(3, 8367, 8367);
}

// A labelled field on line i_line (0 is the title's); i_focus 0: no focus.
bool field(CLayout& io_layout, std::int32_t i_label, std::int32_t i_type, std::int32_t i_adgetId, int i_line,
           std::int16_t i_focus)
{
    const std::int16_t y = lay::lineY(i_line - 1);
    return lay::text(io_layout, i_label, 0, y) &&
           io_layout.AddWidget(i_type, i_adgetId, 0, 0, FIELD_X, y, i_focus, i_focus);
}

constexpr std::int32_t STRING_OF_WIDTH_16 = 2021;
constexpr std::int32_t STRING_OF_WIDTH_11 = 2016;
constexpr std::int32_t STRING_OF_WIDTH_22 = 2027;

// The result list: the counter beside the title, four rows below it, and
// the softkeys, the fifth on the second level.
bool addList(CLayout& io_layout)
{
    bool bOk = io_layout.AddDialog(8300, 8300) && io_layout.AddPage() && lay::text(io_layout, 8300, 0, 0) &&
               io_layout.AddWidget(STRING_OF_WIDTH_11, 8305, 0, 0, 180, 0, 0, 0);
    for (std::int16_t row = 0; row < 4; ++row) {
        bOk = bOk && io_layout.AddWidget(STRING_OF_WIDTH_22, 8301 + row, 0, 0, 0, lay::lineY(row),
                                         static_cast<std::int16_t>(row + 1), static_cast<std::int16_t>(row + 1));
    }
    return bOk && io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 8306, 0, 0, 0, 0, 0, 0) &&
           io_layout.addSoftkey(0, 8307, TXT_OK) && io_layout.addSoftkey(1, 8308, 8396) &&
           io_layout.addSoftkey(2, 8309, 8365) && io_layout.addSoftkey(3, 8310, 8397) &&
           io_layout.addSoftkey(4, 8311, 8367);
}

bool addEntries(CLayout& io_layout)
{
    return io_layout.AddDialog(8320, 8320) && io_layout.AddPage() && lay::text(io_layout, 8320, 0, 0) &&
           field(io_layout, 8311, STRING_OF_WIDTH_16, 8321, 1, 0) &&
           field(io_layout, 8312, WidgetC::WDG_POINTNO, 8322, 2, 1) &&
           field(io_layout, 8313, WidgetC::WDG_COORDINATE, 8323, 3, 2) &&
           field(io_layout, 8314, WidgetC::WDG_COORDINATE, 8324, 4, 3) &&
           field(io_layout, 8315, WidgetC::WDG_DISTANCE, 8325, 5, 4) &&
           field(io_layout, 8316, STRING_OF_WIDTH_16, 8326, 6, 5) &&
           lay::softkeys(io_layout, 8327, 8328, 8328, 8329, 8329) && io_layout.AddDialog(8330, 8330) &&
           io_layout.AddPage() && lay::text(io_layout, 8330, 0, 0) &&
           field(io_layout, 8312, WidgetC::WDG_POINTNO, 8331, 1, 1) &&
           field(io_layout, 8315, WidgetC::WDG_DISTANCE, 8332, 2, 2) &&
           lay::softkeys(io_layout, 8333, 8334, 8328, 8335, 8329);
}

// The record view: the record's fields under the title with the softkey,
// its code, type, date and time on the second page.
bool addView(CLayout& io_layout)
{
    return io_layout.AddDialog(8340, 8340) && io_layout.AddPage() && lay::text(io_layout, 8340, 0, 0) &&
           field(io_layout, 8311, STRING_OF_WIDTH_16, 8341, 1, 0) &&
           field(io_layout, 8312, WidgetC::WDG_POINTNO, 8342, 2, 0) &&
           field(io_layout, 8313, WidgetC::WDG_COORDINATE, 8343, 3, 0) &&
           field(io_layout, 8314, WidgetC::WDG_COORDINATE, 8344, 4, 0) &&
           field(io_layout, 8315, WidgetC::WDG_DISTANCE, 8345, 5, 0) &&
           lay::softkeys(io_layout, 8351, 8352, 8399, 2, 0) && io_layout.AddPage() &&
           lay::text(io_layout, 8340, 0, 0) && field(io_layout, 8316, STRING_OF_WIDTH_16, 8346, 1, 0) &&
           io_layout.AddWidget(STRING_OF_WIDTH_16, 8347, 0, 0, FIELD_X, lay::lineY(1), 0, 0) &&
           field(io_layout, 8398, STRING_OF_WIDTH_16, 8348, 3, 0) &&
           io_layout.AddWidget(WidgetC::WDG_DATE, 8349, 0, 0, 0, lay::lineY(3), 0, 0) &&
           io_layout.AddWidget(WidgetC::WDG_TIME, 8350, 0, 0, FIELD_X, lay::lineY(3), 0, 0);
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
    return bOk && addList(io_layout) && addView(io_layout) && addJobChoice(io_layout) && addEntries(io_layout) && addNotice(io_layout, 8380, 8381, 8382) &&
           addNotice(io_layout, 8385, 8386, 8387);
}

} // namespace ostrel::ui
