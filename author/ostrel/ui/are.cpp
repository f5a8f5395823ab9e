// The area program: the corner dialog (the point id, reflector height and
// measured values on its first page, the count and results on the second,
// the drawing of the corners on the third), the result, volume, height and
// sloping-plane dialogs, and the boxes, laid out from their rows of the
// area box table and, for the notice that a point was taken, of the common
// table.
#include <cstdint>
#include <span>
#include <vector>

#include "appl/are/are_d1.h"
#include "appl/are/are_d2.h"
#include "appl/are/are_dbas.h"
#include "appl/are/are_msgtab.h"
#include "appl/are/are_vol.h"
#include "appl/com/com_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_APPL_NAME = 84;
// Texts of twelve and of four characters; a volume takes sixteen: a
// figure of a few hectares with a fill of some metres already runs to
// seven digits before its unit.
constexpr std::int32_t TEXT_12 = 2017;
constexpr std::int32_t TEXT_16 = 2021;
constexpr std::int32_t TEXT_4 = 2009;

using RowS = lay::FieldRowS;

// The corner's id keeps the focus after ENTER, as on measure and record's
// page: the next id is typed there, DOWN reaches the reflector height.

// clang-format off
constexpr RowS CORNER_PAGE_1[] = {
    {WidgetC::WDG_POINTNO,    4902, u"Point",        lay::holdFocus(1)},
    {WidgetC::WDG_DISTANCE,   4914, u"Refl. height", 2},
    {WidgetC::WDG_ANGLE,      4903, u"Hz",           0},
    {WidgetC::WDG_ANGLE,      4904, u"V",            0},
    {WidgetC::WDG_DISTANCE,   4909, u"Hor. dist.",   0},
    {WidgetC::WDG_DISTANCE,   4912, u"Height diff.", 0},
    {WidgetC::WDG_COORDINATE, 4916, u"East",         0},
    {WidgetC::WDG_COORDINATE, 4918, u"North",        0},
};
constexpr RowS CORNER_PAGE_2[] = {
    {WidgetC::WDG_COORDINATE, 4920, u"Height",       0},
    {TEXT_4,                  4901, u"Corners",      0},
    {TEXT_12,                 4922, u"Area",         0},
    {TEXT_12,                 4923, u"Area",          0},
    {TEXT_12,                 4924, u"Tsubo (ts)",    0},
    {WidgetC::WDG_DISTANCE,   4921, u"Perimeter",    0},
    {TEXT_16,                 4936, u"Volume",       0},
    {TEXT_12,                 4938, u"Area slope",   0},
};
// The plane and height dialogs: the same fields, one group.
constexpr RowS STEP_ROWS[] = {
    {WidgetC::WDG_POINTNO,    4902, u"Point",        lay::holdFocus(1)},
    {WidgetC::WDG_DISTANCE,   4914, u"Refl. height", 2},
    {WidgetC::WDG_ANGLE,      4903, u"Hz",           0},
    {WidgetC::WDG_ANGLE,      4904, u"V",            0},
    {WidgetC::WDG_DISTANCE,   4909, u"Hor. dist.",   0},
    {WidgetC::WDG_COORDINATE, 4916, u"East",         0},
    {WidgetC::WDG_COORDINATE, 4918, u"North",        0},
    {WidgetC::WDG_COORDINATE, 4920, u"Height",       0},
};
constexpr RowS PLANE_ROWS[] = {
    {WidgetC::WDG_POINTNO,    4902, u"Point",        lay::holdFocus(1)},
    {WidgetC::WDG_DISTANCE,   4914, u"Refl. height", 2},
    {TEXT_4,                  4973, u"Plane point",  0},
    {WidgetC::WDG_ANGLE,      4903, u"Hz",           0},
    {WidgetC::WDG_ANGLE,      4904, u"V",            0},
    {WidgetC::WDG_COORDINATE, 4916, u"East",         0},
    {WidgetC::WDG_COORDINATE, 4918, u"North",        0},
    {WidgetC::WDG_COORDINATE, 4920, u"Height",       0},
};
constexpr RowS RESULT_PAGE_1[] = {
    {TEXT_4,                  4941, u"Corners",      0},
    {TEXT_12,                 4942, u"Area",         0},
    {TEXT_12,                 4943, u"Area",          0},
    {TEXT_12,                 4944, u"Tsubo (ts)",    0},
    {WidgetC::WDG_DISTANCE,   4945, u"Perimeter",    0},
    {TEXT_16,                 4946, u"Volume",       0},
    {TEXT_12,                 4947, u"Area slope",   0},
    {WidgetC::WDG_DISTANCE,   4954, u"Perim. slope", 0},
};
constexpr RowS RESULT_PAGE_2[] = {
    {TEXT_16,                 4953, u"Vol. slope",   0},
};
constexpr RowS VOLUME_ROWS[] = {
    {WidgetC::WDG_DISTANCE,   4961, u"Height diff.", 1},
    {TEXT_12,                 4962, u"Area",         0},
    {TEXT_12,                 4963, u"Area",          0},
    {TEXT_16,                 4964, u"Volume",       0},
};
// The bars, the first level of the measuring ones measuring.
constexpr lay::SoftkeyS CORNER_SOFTKEYS[] = {
    {AreMeasBaseDlgC::SK_MEASURE_RECORD, u"ALL"}, {AreMeasBaseDlgC::SK_MEASURE, u"DIST"},
    {AreMeasBaseDlgC::SK_RECORD, u"REC"}, {AreMeasBaseDlgC::SK_RESULT, u"RSLT"}, {Area1DlgC::SK_REMOVE_LAST, u"DEL"},
    {Area1DlgC::SK_VOLUME, u"VOL"},
    {Area1DlgC::SK_PLANE, u"SLOPE"}, {AreMeasBaseDlgC::SK_SEARCH, u"FIND"}, {AreMeasBaseDlgC::SK_SEARCH_ALL, u"LIST"},
    {AreMeasBaseDlgC::SK_SEARCH_ENTRY, u"COORD"}, {AreMeasBaseDlgC::SK_EDM_SETUP, u"EDM"},
};
constexpr lay::SoftkeyS STEP_SOFTKEYS[] = {
    {AreMeasBaseDlgC::SK_MEASURE_RECORD, u"ALL"}, {AreMeasBaseDlgC::SK_MEASURE, u"DIST"},
    {AreMeasBaseDlgC::SK_RECORD, u"REC"}, {AreMeasBaseDlgC::SK_SEARCH, u"FIND"},
    {AreMeasBaseDlgC::SK_SEARCH_ALL, u"LIST"}, {AreMeasBaseDlgC::SK_SEARCH_ENTRY, u"COORD"},
    {AreMeasBaseDlgC::SK_EDM_SETUP, u"EDM"}, {AreMeasBaseDlgC::SK_RESULT, u"RSLT"},
};
constexpr lay::SoftkeyS RESULT_SOFTKEYS[] = {{Area2DlgC::SK_BACK, u"BACK"}, {Area2DlgC::SK_NEW, u"NEW"},
                                             {Area2DlgC::SK_EXIT, u"EXIT"}};
constexpr lay::SoftkeyS VOLUME_SOFTKEYS[] = {{AreVolumeDlgC::SK_BACK, u"BACK"}, {AreVolumeDlgC::SK_HEIGHTS, u"MEAS"}};
constexpr lay::BoxTextS BOX_TEXTS[] = {
    {4975, u"Area result"}, {4980, u"50 corners held"}, {4985, u"No distance measured"},
    {4990, u"Too few corners"},
};
// clang-format on

// The labels are added once, with the corner and result dialogs: the
// plane and height dialogs share their ids.
bool addTexts(CLayout& io_layout, std::span<const RowS> i_rows)
{
    bool bOk = true;
    for (const RowS& row : i_rows) {
        bOk = bOk && io_layout.AddText(row.m_id, row.m_pLabel);
    }
    return bOk;
}

// Every page of a dialog has the bar, and every page of a measuring dialog
// the offset mark; the rows of the given groups follow one another, a page
// where the next no longer fits above the softkey row (a dialog has at most
// four pages).
bool addDialog(CLayout& io_layout, std::int32_t i_dialogId, std::span<const std::span<const RowS>> i_groups,
               std::int32_t i_softkeysId, std::span<const lay::SoftkeyS> i_softkeys, bool i_bMeasuring = false)
{
    std::vector<RowS> rows;
    for (const std::span<const RowS> group : i_groups) {
        rows.insert(rows.end(), group.begin(), group.end());
    }
    return io_layout.AddDialog(i_dialogId, i_dialogId) &&
           lay::rowsOverPages(
               io_layout, rows, {.m_firstY = 0}, [&](bool) { return io_layout.AddPage(); },
               [&] {
                   return (!i_bMeasuring || lay::offsetMark(io_layout)) &&
                          lay::softkeyBar(io_layout, i_softkeysId, i_softkeys);
               });
}

constexpr std::int16_t POLYGON_X = 100;

bool addCorners(CLayout& io_layout)
{
    const std::span<const RowS> pages[] = {CORNER_PAGE_1, CORNER_PAGE_2};
    return addDialog(io_layout, 4900, pages, 4925, CORNER_SOFTKEYS, true) && io_layout.AddPage() &&
           io_layout.AddWidget(WidgetC::WDG_POLYBOX, 4935, 0, 0, POLYGON_X, 0, 0, 0) && lay::offsetMark(io_layout) &&
           lay::softkeyBar(io_layout, 4925, CORNER_SOFTKEYS);
}

bool addResult(CLayout& io_layout)
{
    const std::span<const RowS> pages[] = {RESULT_PAGE_1, RESULT_PAGE_2};
    // The polygon (119 x 113) has a page of its own after the values.
    return addDialog(io_layout, 4940, pages, 4948, RESULT_SOFTKEYS) && io_layout.AddPage() &&
           io_layout.AddWidget(WidgetC::WDG_POLYBOX, 4952, 0, 0, POLYGON_X, 0, 0, 0) &&
           lay::softkeyBar(io_layout, 4948, RESULT_SOFTKEYS);
}

bool addSteps(CLayout& io_layout)
{
    const std::span<const RowS> heightPages[] = {STEP_ROWS};
    const std::span<const RowS> planePages[] = {PLANE_ROWS};
    return io_layout.AddText(4973, u"Plane point") &&
           addDialog(io_layout, 4970, heightPages, 4925, STEP_SOFTKEYS, true) &&
           addDialog(io_layout, 4971, heightPages, 4925, STEP_SOFTKEYS, true) &&
           addDialog(io_layout, 4972, planePages, 4925, STEP_SOFTKEYS, true);
}

} // namespace

bool addAre(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(TXT_APPL_NAME, u"Area") && addTexts(io_layout, CORNER_PAGE_1) &&
               addTexts(io_layout, CORNER_PAGE_2) && addTexts(io_layout, RESULT_PAGE_1) &&
               addTexts(io_layout, RESULT_PAGE_2) && addTexts(io_layout, VOLUME_ROWS) && addCorners(io_layout) &&
               addResult(io_layout) && addSteps(io_layout);
    const std::span<const RowS> volumePages[] = {VOLUME_ROWS};
    bOk = bOk && addDialog(io_layout, 4960, volumePages, 4967, VOLUME_SOFTKEYS);
    const combox::BoxS& taken = combox::box(4995);
    bOk = bOk && io_layout.AddText(4995, u"Point taken") && io_layout.AddDialog(taken.m_dialogId, taken.m_dialogId) &&
          io_layout.AddPage() && lay::text(io_layout, 4995, 0, lay::lineY(0));
    bOk = bOk && lay::messageBoxes(io_layout, arebox::boxes(), BOX_TEXTS, {0, 0, 0});
    return bOk;
}

} // namespace ostrel::ui
