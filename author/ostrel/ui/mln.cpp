// The missing-line program: the choice of the mode (a button with its
// picture for each), the four measuring dialogs (the ids, the reflector
// height, the angles and the distances; ALL, DIST and REC on the first
// level of the bar), the two result dialogs, and the boxes, laid out from
// their rows of the missing-line box table.
#include <cstdint>
#include <span>
#include <vector>

#include "appl/mln/mln_dbas.h"
#include "appl/mln/mln_dres.h"
#include "appl/mln/mln_dsel.h"
#include "appl/mln/mln_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_APPL_NAME = 83;
// The grade: a string field of eight characters.
constexpr std::int32_t STRING_FIELD_OF_WIDTH_8 = 2013;

// A field at its offset from the dialog id, its label and the place it
// takes in the ENTER order (0: none).
struct RowS {
    std::int32_t m_type;
    std::int16_t m_offset;
    const char16_t* m_pLabel;
    std::int16_t m_focus;
};

// clang-format off
constexpr RowS FIRST_POINT_ROWS[] = {
    {WidgetC::WDG_POINTNO,  1,  u"Point 1",      1},
    {WidgetC::WDG_DISTANCE, 3,  u"Refl. height", 2},
    {WidgetC::WDG_ANGLE,    11, u"Hz",           0},
    {WidgetC::WDG_ANGLE,    10, u"V",            0},
    {WidgetC::WDG_DISTANCE, 4,  u"Hor. dist.",   0},
    {WidgetC::WDG_DISTANCE, 5,  u"Slope dist.",  0},
    {WidgetC::WDG_DISTANCE, 6,  u"Height diff.", 0},
};
constexpr RowS SECOND_POINT_ROWS[] = {
    {WidgetC::WDG_POINTNO,  1,  u"Point 1",      0},
    {WidgetC::WDG_POINTNO,  2,  u"Point 2",      1},
    {WidgetC::WDG_DISTANCE, 3,  u"Refl. height", 2},
    {WidgetC::WDG_ANGLE,    11, u"Hz",           0},
    {WidgetC::WDG_ANGLE,    10, u"V",            0},
    {WidgetC::WDG_DISTANCE, 4,  u"Hor. dist.",   0},
    {WidgetC::WDG_DISTANCE, 5,  u"Slope dist.",  0},
    {WidgetC::WDG_DISTANCE, 6,  u"Height diff.", 0},
};
constexpr RowS RESULT_ROWS[] = {
    {WidgetC::WDG_POINTNO,    1, u"From",         0},
    {WidgetC::WDG_POINTNO,    2, u"To",           0},
    {WidgetC::WDG_ANGLE,      3, u"Azimuth",      0},
    {WidgetC::WDG_DISTANCE,   4, u"Hor. dist.",   0},
    {WidgetC::WDG_DISTANCE,   5, u"Hor. d. ppm",  0},
    {WidgetC::WDG_DISTANCE,   6, u"Slope dist.",  0},
    {WidgetC::WDG_DISTANCE,   7, u"Height diff.", 0},
    {STRING_FIELD_OF_WIDTH_8, 8, u"Grade",        0},
};
// The softkeys of a measuring dialog by their offsets, in the order of the bar.
struct OffsetSoftkeyS {
    std::int16_t m_offset;
    const char16_t* m_pLabel;
};
constexpr OffsetSoftkeyS MEASURING_SOFTKEYS[] = {
    {MlnMeasBaseDlgC::SK_ALL, u"ALL"},         {MlnMeasBaseDlgC::SK_DIST, u"DIST"},
    {MlnMeasBaseDlgC::SK_REC, u"REC"},         {MlnMeasBaseDlgC::SK_BACK, u"BACK"},
    {MlnMeasBaseDlgC::SK_SEARCH, u"FIND"},     {MlnMeasBaseDlgC::SK_SEARCH_ALL, u"LIST"},
    {MlnMeasBaseDlgC::SK_SEARCH_ENTRY, u"COORD"}, {MlnMeasBaseDlgC::SK_EDM_SETUP, u"EDM"},
};
// clang-format on

struct MeasuringS {
    std::int32_t m_dialogId;
    std::span<const RowS> m_rows;
};
constexpr MeasuringS MEASURING[] = {
    {4610, FIRST_POINT_ROWS}, {4640, SECOND_POINT_ROWS}, {4670, FIRST_POINT_ROWS}, {4700, SECOND_POINT_ROWS}};

// The rows from the top, a page where the next no longer fits above the
// softkey row, each page with its softkey bar; values placed by the shared
// helpers, in one column over every page that fits it, so that values of a
// kind end at one right edge however long their labels.
template <typename BarFn>
bool addPagedRows(CLayout& io_layout, std::int32_t i_dialogId, std::span<const RowS> i_rows, BarFn i_bar)
{
    const int linesPerPage = lay::linesFrom(0, true);
    const auto lineY = [](int i_line) { return static_cast<std::int16_t>(i_line * lay::LINE_HEIGHT); };
    const auto formRow = [i_dialogId](const RowS& i_row) {
        const auto id = static_cast<std::int32_t>(i_dialogId + i_row.m_offset);
        return lay::FormRowS{i_row.m_type, id, id, i_row.m_pLabel, i_row.m_focus};
    };
    std::vector<lay::FormRowS> forms;
    for (const RowS& row : i_rows) {
        forms.push_back(formRow(row));
    }
    const std::int16_t column = lay::valueColumn(forms);
    const auto placeAt = [&](const RowS& i_row, int i_line) {
        return lay::placeRow(formRow(i_row), lineY(i_line), lay::BUILT_IN_FONT, column);
    };
    bool bOk = io_layout.AddPage();
    int line = 0;
    for (const RowS& row : i_rows) {
        const std::int32_t id = i_dialogId + row.m_offset;
        lay::ValuePlaceS place = placeAt(row, line);
        if (line > 0 && line + place.m_lines > linesPerPage) {
            bOk = bOk && i_bar() && io_layout.AddPage();
            line = 0;
            place = placeAt(row, line);
        }
        // A point id is typed anew for every point: ENTER keeps the focus on it.
        const std::int16_t enter =
            row.m_type == WidgetC::WDG_POINTNO && row.m_focus != 0 ? lay::holdFocus(row.m_focus) : row.m_focus;
        bOk = bOk && io_layout.AddText(id, row.m_pLabel) && lay::text(io_layout, id, 0, lineY(line)) &&
              io_layout.AddWidget(row.m_type, id, 0, 0, place.m_x, place.m_y, row.m_focus, enter);
        line += place.m_lines;
    }
    return bOk && i_bar();
}

bool addMeasuring(CLayout& io_layout, const MeasuringS& i_dialog)
{
    lay::SoftkeyS softkeys[std::size(MEASURING_SOFTKEYS)] = {};
    for (std::size_t i = 0; i < std::size(MEASURING_SOFTKEYS); ++i) {
        softkeys[i] = {static_cast<std::int16_t>(i_dialog.m_dialogId + MEASURING_SOFTKEYS[i].m_offset),
                       MEASURING_SOFTKEYS[i].m_pLabel};
    }
    return io_layout.AddDialog(i_dialog.m_dialogId, i_dialog.m_dialogId) &&
           addPagedRows(io_layout, i_dialog.m_dialogId, i_dialog.m_rows,
                        [&] { return lay::softkeyBar(io_layout, i_dialog.m_dialogId + 12, softkeys); });
}

bool addResult(CLayout& io_layout, std::int32_t i_dialogId, const char16_t* i_pOtherMode)
{
    const auto id = [i_dialogId](int i_offset) { return static_cast<std::int16_t>(i_dialogId + i_offset); };
    const lay::SoftkeyS softkeys[] = {{id(MlnResultBaseDlgC::SK_NEW_LINE), u"NEW"},
                                      {id(MlnResultBaseDlgC::SK_NEXT), u"NEXT"},
                                      {id(MlnResultBaseDlgC::SK_OTHER_MODE), i_pOtherMode}};
    return io_layout.AddDialog(i_dialogId, i_dialogId) &&
           addPagedRows(io_layout, i_dialogId, RESULT_ROWS,
                        [&] { return lay::softkeyBar(io_layout, i_dialogId + 9, softkeys); });
}

// The two pictures side by side under the title, each named below.
constexpr std::int32_t DLG_SELECT = 4600;
constexpr std::int32_t TXT_POLYGONAL = 4604;
constexpr std::int32_t TXT_RADIAL = 4605;
constexpr std::int16_t PICTURE_Y = lay::FIRST_LINE_Y;
constexpr std::int16_t NAME_Y = 84;
constexpr std::int16_t POLYGONAL_X = 50;
constexpr std::int16_t RADIAL_X = 170;

bool addSelect(CLayout& io_layout)
{
    const lay::SoftkeyS softkeys[] = {{MlnSelectDlgC::SK_POLYGONAL, u"POLY"}, {MlnSelectDlgC::SK_RADIAL, u"RADL"}};
    return io_layout.AddText(TXT_POLYGONAL, u"Polygonal") && io_layout.AddText(TXT_RADIAL, u"Radial") &&
           io_layout.AddDialog(DLG_SELECT, DLG_SELECT) && io_layout.AddPage() &&
           lay::text(io_layout, TXT_APPL_NAME, 0, 0) &&
           io_layout.AddWidget(WidgetC::WDG_BUTTON, MlnSelectDlgC::SK_POLYGONAL, TXT_POLYGONAL, 0, POLYGONAL_X,
                               PICTURE_Y, 1, 1) &&
           io_layout.AddWidget(WidgetC::WDG_BUTTON, MlnSelectDlgC::SK_RADIAL, TXT_RADIAL, 0, RADIAL_X, PICTURE_Y, 2,
                               2) &&
           lay::text(io_layout, TXT_POLYGONAL, POLYGONAL_X, NAME_Y) &&
           lay::text(io_layout, TXT_RADIAL, RADIAL_X, NAME_Y) && lay::softkeyBar(io_layout, 4601, softkeys);
}

} // namespace

bool addMln(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(TXT_APPL_NAME, u"Missing line") && addSelect(io_layout);
    for (const MeasuringS& dialog : MEASURING) {
        bOk = bOk && addMeasuring(io_layout, dialog);
    }
    return bOk && addResult(io_layout, 4730, u"RADL") && addResult(io_layout, 4750, u"POLY") &&
           lay::messageBox(io_layout, mlnbox::box(4770), u"Line stored", 0) &&
           lay::messageBox(io_layout, mlnbox::box(4780), u"No distance measured", 0);
}

} // namespace ostrel::ui
