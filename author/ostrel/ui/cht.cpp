// Check tie: the data dialog of the line from the older point B to the newer
// point A, one value a line with its label on two pages (the line, then
// the coordinate differences), the end softkey below on both; and the two
// boxes, laid out from their rows of the check-tie box table.
#include <cstdint>
#include <span>

#include "appl/cht/cht_d1.h"
#include "appl/cht/cht_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t DLG_DATA = 8200;
constexpr std::int32_t ADG_SOFTKEYS = 8211;
constexpr std::int16_t SK_END = ChtDataDlgC::SK_END;
constexpr std::int32_t TXT_END = ChtDataDlgC::SK_END;
constexpr std::int16_t NO_SOFTKEY = 2;
// The grade: a string field of eight characters.
constexpr std::int32_t STRING_FIELD_OF_WIDTH_8 = 2013;

using lay::LabelRowS;

// clang-format off
constexpr LabelRowS LINE_PAGE[] = {
    {WidgetC::WDG_POINTNO,    8209, u"From"},
    {WidgetC::WDG_POINTNO,    8208, u"To"},
    {WidgetC::WDG_ANGLE,      8201, u"Azimuth"},
    {WidgetC::WDG_DISTANCE,   8202, u"Hor. dist."},
    {WidgetC::WDG_DISTANCE,   8203, u"Hor. d. ppm"},
};

constexpr LabelRowS SLOPE_PAGE[] = {
    {WidgetC::WDG_DISTANCE,   8204, u"Slope dist."},
    {STRING_FIELD_OF_WIDTH_8, 8210, u"Grade"},
};
constexpr LabelRowS DIFFERENCES_PAGE[] = {
    {WidgetC::WDG_COORDINATE, 8205, u"dE"},
    {WidgetC::WDG_COORDINATE, 8206, u"dN"},
    {WidgetC::WDG_COORDINATE, 8207, u"dH"},
};
// clang-format on

bool addPage(CLayout& io_layout, std::span<const LabelRowS> i_rows)
{
    return io_layout.AddPage() && lay::labelRows(io_layout, i_rows) &&
           lay::softkeys(io_layout, ADG_SOFTKEYS, SK_END, TXT_END, NO_SOFTKEY, 0);
}

bool addDataDialog(CLayout& io_layout)
{
    return io_layout.AddText(TXT_END, u"End") && io_layout.AddDialog(DLG_DATA, DLG_DATA) &&
           addPage(io_layout, LINE_PAGE) && addPage(io_layout, SLOPE_PAGE) &&
           addPage(io_layout, DIFFERENCES_PAGE);
}

} // namespace

bool addCht(CLayout& io_layout)
{
    return addDataDialog(io_layout) &&
           lay::messageBox(io_layout, chtbox::box(8220), u"Not available here", 0) &&
           lay::messageBox(io_layout, chtbox::box(8230), u"No line measured", 0);
}

} // namespace ostrel::ui
