// Reference line and arc: the program's message boxes.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "appl/rli/rli_arcdef.h"
#include "appl/rli/rli_arcstk.h"
#include "appl/rli/rli_choice.h"
#include "appl/rli/rli_coordvw.h"
#include "appl/rli/rli_meadlg.h"
#include "appl/rli/rli_msgtab.h"
#include "appl/rli/rli_ptdlg.h"
#include "appl/rli/rli_refdef.h"
#include "appl/rli/rli_stodlg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The shared softkey labels of the common set.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

// At most 22 characters, so that the line fits the display.
constexpr lay::BoxTextS BOX_TEXTS[] = {
    {5720, u"Points too close"},
    {5730, u"Point not usable"},
    {5740, u"Point recorded"},
    {11970, u"Arc points invalid"},
    {11996, u"Value not accepted"},
};

bool addBoxes(CLayout& io_layout)
{
    // The question of leaving a step is a common box; the reference line
    // lays it out, after its own.
    return lay::messageBoxes(io_layout, rlibox::boxes(), BOX_TEXTS, {TXT_YES, TXT_NO, TXT_OK}) &&
           lay::messageBox(io_layout, combox::box(6580), u"Leave this step?", TXT_YES, TXT_NO);
}

// The rows from the top, a page where the next no longer fits above the
// softkey row, each page with its bar; values placed by the shared helpers.
// ENTER moves the focus within the shown page only: where the rows that
// take the focus would not all be on the first page, they come first.
template <typename BarFn>
bool pagedRows(CLayout& io_layout, std::span<const lay::FieldRowS> i_rows, BarFn i_bar)
{
    const int linesPerPage = lay::linesFrom(0, true);
    std::vector<lay::FieldRowS> rows(i_rows.begin(), i_rows.end());
    int lines = 0;
    bool bFocusBeyond = false;
    for (const lay::FieldRowS& row : rows) {
        lines += lay::placeValue(row.m_pLabel, row.m_type, 0).m_lines;
        bFocusBeyond = bFocusBeyond || (row.m_focus != 0 && lines > linesPerPage);
    }
    if (bFocusBeyond) {
        std::stable_partition(rows.begin(), rows.end(), [](const lay::FieldRowS& i_row) { return i_row.m_focus != 0; });
    }
    bool bOk = true;
    std::size_t first = 0;
    while (first < rows.size()) {
        std::size_t end = first;
        for (lines = 0; end < rows.size(); ++end) {
            lines += lay::placeValue(rows[end].m_pLabel, rows[end].m_type, 0).m_lines;
            if (end > first && lines > linesPerPage) {
                break;
            }
        }
        const std::span<const lay::FieldRowS> page(rows.data() + first, end - first);
        bOk = bOk && io_layout.AddPage() && lay::fieldRows(io_layout, page, 0, true) && i_bar();
        first = end;
    }
    return bOk;
}

// A softkey of a bar and the text that labels it.
struct LabelledKeyS {
    std::int16_t m_id;
    std::int32_t m_textId;
};

// Three softkeys to a level and the level key fourth on every level: the
// next level's while more follow, the first level's on the last, so that
// no level is a dead end. A short last level keeps its level key fourth
// behind keys without a function. A bar of four keys is one level.
bool levelledSoftkeys(CLayout& io_layout, std::int32_t i_softkeysId, std::span<const LabelledKeyS> i_keys)
{
    constexpr std::int32_t TXT_MORE = 2526;
    constexpr std::int16_t PER_LEVEL = 4;
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, 0, 0);
    if (i_keys.size() <= static_cast<std::size_t>(PER_LEVEL)) {
        std::int16_t position = 0;
        for (const LabelledKeyS& key : i_keys) {
            bOk = bOk && io_layout.addSoftkey(position++, key.m_id, key.m_textId);
        }
        return bOk;
    }
    std::int16_t position = 0;
    std::size_t left = i_keys.size();
    for (const LabelledKeyS& key : i_keys) {
        bOk = bOk && io_layout.addSoftkey(position++, key.m_id, key.m_textId);
        --left;
        if (left == 0) {
            while (position % PER_LEVEL != PER_LEVEL - 1) {
                bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_NOP, 0);
            }
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_FIRST, TXT_MORE);
        } else if (position % PER_LEVEL == PER_LEVEL - 1) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
        }
    }
    return bOk;
}

// The softkeys labelled by the texts of their own ids.
bool rliSoftkeyBar(CLayout& io_layout, std::int32_t i_softkeysId, std::span<const lay::SoftkeyS> i_softkeys)
{
    std::vector<LabelledKeyS> keys;
    bool bOk = true;
    for (const lay::SoftkeyS& softkey : i_softkeys) {
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pLabel);
        keys.push_back({softkey.m_id, softkey.m_id});
    }
    return bOk && levelledSoftkeys(io_layout, i_softkeysId, keys);
}

bool pagedRows(CLayout& io_layout, std::span<const lay::FieldRowS> i_rows, std::int32_t i_softkeysId,
               std::span<const lay::SoftkeyS> i_softkeys)
{
    return pagedRows(io_layout, i_rows, [&] { return rliSoftkeyBar(io_layout, i_softkeysId, i_softkeys); });
}

// The same for a dialog that measures: the offset mark on every page.
bool measuringRows(CLayout& io_layout, std::span<const lay::FieldRowS> i_rows, std::int32_t i_softkeysId,
                   std::span<const lay::SoftkeyS> i_softkeys)
{
    return pagedRows(io_layout, i_rows, [&] {
        return lay::offsetMark(io_layout) && rliSoftkeyBar(io_layout, i_softkeysId, i_softkeys);
    });
}

constexpr std::int32_t TXT_APPL_NAME = 87;
constexpr std::int32_t TXT_TITLE = 11704;
constexpr std::int32_t TXT_LINE = 11705;
constexpr std::int32_t TXT_ARC = 11706;
constexpr std::int16_t PICTURE_Y = lay::FIRST_LINE_Y;
constexpr std::int16_t NAME_Y = 84;
constexpr std::int16_t LINE_X = 50;
constexpr std::int16_t ARC_X = 170;

// The two pictures side by side under the title, each named below.
bool addChoice(CLayout& io_layout)
{
    const lay::SoftkeyS softkeys[] = {{RliChoiceDlg::SK_LINE, u"LINE"}, {RliChoiceDlg::SK_ARC, u"ARC"}};
    return io_layout.AddText(TXT_TITLE, u"Reference line") && io_layout.AddText(TXT_LINE, u"Line") &&
           io_layout.AddText(TXT_ARC, u"Arc") && io_layout.AddDialog(11700, 11700) && io_layout.AddPage() &&
           lay::text(io_layout, TXT_TITLE, 0, 0) &&
           io_layout.AddWidget(WidgetC::WDG_BUTTON, RliChoiceDlg::SK_LINE, TXT_LINE, 0, LINE_X, PICTURE_Y, 1, 1) &&
           io_layout.AddWidget(WidgetC::WDG_BUTTON, RliChoiceDlg::SK_ARC, TXT_ARC, 0, ARC_X, PICTURE_Y, 2, 2) &&
           lay::text(io_layout, TXT_LINE, LINE_X, NAME_Y) && lay::text(io_layout, TXT_ARC, ARC_X, NAME_Y) &&
           rliSoftkeyBar(io_layout, 11701, softkeys);
}

struct LineS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

constexpr LineS ARC_METHODS[] = {
    {11716, u"Centre, radius"},
    {11717, u"Centre, start point"},
    {11718, u"Centre, start, end"},
    {11719, u"Start, end, radius"},
};

bool addArcChoice(CLayout& io_layout)
{
    const lay::SoftkeyS softkeys[] = {{ArcChoiceDlg::SK_CENTRE_RADIUS, u"C+R"}, {11713, u"C+S"}, {11714, u"C+S+E"},
                                      {ArcChoiceDlg::SK_START_END_RADIUS, u"S+E+R"}};
    bool bOk = io_layout.AddText(11710, u"Define the arc") && io_layout.AddDialog(11710, 11710) &&
               io_layout.AddPage() && lay::text(io_layout, 11710, 0, 0);
    std::int16_t number = 0;
    for (const LineS& line : ARC_METHODS) {
        ++number;
        bOk = bOk && io_layout.AddText(line.m_id, line.m_pText) &&
              io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, line.m_id, line.m_id, number, 0,
                                  lay::lineY(number - 1), 0, 0);
    }
    return bOk && rliSoftkeyBar(io_layout, 11711, softkeys);
}

// The point dialogs: the point, the reflector height and what was
// measured, with the id of base point 1 on the second page of base point 2;
// the ids count from the dialog id.
struct PointDlgS {
    std::int32_t m_id;
    const char16_t* m_pTitle;
};
constexpr PointDlgS POINT_DLGS[] = {
    {5500, u"Base point 1"}, {5550, u"Base point 2"},   {11720, u"Arc centre"},
    {11760, u"Arc start point"}, {11810, u"Arc end point"},
};

// The softkeys of the point dialogs, offsets from the dialog id, in bar
// order; all five dialogs share the labels.
constexpr std::int16_t POINT_SOFTKEYS[] = {
    RLiBasPtDlgC::SK_MEASURE_RECORD, RLiBasPtDlgC::SK_MEASURE,      RLiBasPtDlgC::SK_RECORD,    RLiBasPtDlgC::SK_SEARCH,
    RLiBasPtDlgC::SK_SEARCH_ALL,     RLiBasPtDlgC::SK_SEARCH_ENTRY, RLiBasPtDlgC::SK_EDM_SETUP,
};
constexpr std::int32_t TXT_POINT_SOFTKEYS = 11751;
constexpr lay::SoftkeyS POINT_SOFTKEY_LABELS[] = {
    {RLiBasPtDlgC::SK_MEASURE_RECORD, u"ALL"}, {RLiBasPtDlgC::SK_MEASURE, u"DIST"},
    {RLiBasPtDlgC::SK_RECORD, u"REC"},
    {RLiBasPtDlgC::SK_SEARCH, u"FIND"},         {RLiBasPtDlgC::SK_SEARCH_ALL, u"LIST"},
    {RLiBasPtDlgC::SK_SEARCH_ENTRY, u"COORD"},
    {RLiBasPtDlgC::SK_EDM_SETUP, u"EDM"},
};

bool addPointSoftkeyLabels(CLayout& io_layout)
{
    bool bOk = true;
    for (const lay::SoftkeyS& label : POINT_SOFTKEY_LABELS) {
        bOk = bOk && io_layout.AddText(TXT_POINT_SOFTKEYS - RLiBasPtDlgC::SK_SEARCH + label.m_id, label.m_pLabel);
    }
    return bOk;
}

// The shared labels on the dialog's own softkeys, in levels.
bool pointSoftkeys(CLayout& io_layout, std::int32_t i_dialogId)
{
    std::vector<LabelledKeyS> keys;
    for (const std::int16_t n : POINT_SOFTKEYS) {
        keys.push_back({static_cast<std::int16_t>(i_dialogId + n), TXT_POINT_SOFTKEYS - RLiBasPtDlgC::SK_SEARCH + n});
    }
    return levelledSoftkeys(io_layout, i_dialogId + 30, keys);
}

bool addPointDialog(CLayout& io_layout, const PointDlgS& i_dlg)
{
    const std::int32_t b = i_dlg.m_id;
    const std::int32_t type = WidgetC::WDG_DISTANCE;
    const lay::FieldRowS page1[] = {
        {WidgetC::WDG_POINTNO, b + 1, u"Point", lay::holdFocus(1)}, {type, b + 22, u"Refl. height", 2},
        {WidgetC::WDG_ANGLE, b + 2, u"Hz", 0},       {WidgetC::WDG_ANGLE, b + 3, u"V", 0},
        {type, b + 8, u"Hor. dist.", 0},             {WidgetC::WDG_COORDINATE, b + 13, u"East", 0},
        {WidgetC::WDG_COORDINATE, b + 14, u"North", 0}, {WidgetC::WDG_COORDINATE, b + 15, u"Height", 0},
    };
    const lay::FieldRowS page2[] = {
        {type, b + 5, u"Slope dist.", 0},
        {type, b + 11, u"Height diff.", 0},
        {WidgetC::WDG_POINTNO, 5573, u"Base point 1", 0},
    };
    std::vector<lay::FieldRowS> rows(std::begin(page1), std::end(page1));
    rows.insert(rows.end(), std::begin(page2), std::begin(page2) + (b == 5550 ? 3 : 2));
    return io_layout.AddDialog(b, b) &&
           pagedRows(io_layout, rows, [&] { return lay::offsetMark(io_layout) && pointSoftkeys(io_layout, b); });
}

// The radius to be typed, and the arc defined.
bool addArcDefinition(CLayout& io_layout)
{
    const lay::FieldRowS radius[] = {{WidgetC::WDG_DISTANCE, 11851, u"Radius", 1}};
    const lay::SoftkeyS radiusSoftkeys[] = {{RefArcRadiusDlgC::SK_ACCEPT, u"OK"}};
    const lay::FieldRowS result[] = {
        {WidgetC::WDG_POINTNO, 11861, u"Centre", 0},
        {WidgetC::WDG_POINTNO, 11862, u"Start point", 0},
        {WidgetC::WDG_POINTNO, 11863, u"End point", 0},
        {WidgetC::WDG_DISTANCE, 11864, u"Radius", 0},
    };
    const lay::SoftkeyS resultSoftkeys[] = {{RefArcResultDlgC::SK_NEW_ARC, u"NEW"},
                                            {RefArcResultDlgC::SK_MEASURE, u"MEAS"},
                                            {RefArcResultDlgC::SK_STAKE_OUT, u"STAKE"}};
    return io_layout.AddText(11850, u"Arc radius") && io_layout.AddDialog(11850, 11850) &&
           pagedRows(io_layout, radius, 11852, radiusSoftkeys) && io_layout.AddText(11860, u"Arc result") &&
           io_layout.AddDialog(11860, 11860) && pagedRows(io_layout, result, 11865, resultSoftkeys);
}

// The coordinates of a stored point, over the measuring dialogs.
bool addCoordView(CLayout& io_layout)
{
    // A text of twelve characters.
    constexpr std::int32_t TEXT_12 = 2017;
    const lay::FieldRowS rows[] = {
        {WidgetC::WDG_POINTNO, 5801, u"Point", 0},     {TEXT_12, 5802, u"Kind", 0},
        {WidgetC::WDG_COORDINATE, 5803, u"East", 0},   {WidgetC::WDG_COORDINATE, 5804, u"North", 0},
        {WidgetC::WDG_DISTANCE, 5805, u"Height", 0},   {WidgetC::WDG_DATE, 5806, u"Date", 0},
        {WidgetC::WDG_TIME, 5807, u"Time", 0},
    };
    const lay::SoftkeyS softkeys[] = {{RliCoordViewDlgC::SK_CLOSE, u"OK"}};
    return io_layout.AddDialog(5800, 5800) && pagedRows(io_layout, rows, 5808, softkeys);
}

// The line definition with its height reference, and measuring to the
// line.
bool addLine(CLayout& io_layout)
{
    // The height reference names its base point: "Base pt 1".
    constexpr std::int32_t LIST_OF_WIDTH_10 = 1021;
    const lay::FieldRowS definition[] = {
        {WidgetC::WDG_POINTNO, 5601, u"Base point 1", 0},  {WidgetC::WDG_POINTNO, 5602, u"Base point 2", 0},
        {WidgetC::WDG_DISTANCE, 5603, u"Shift across", 1}, {WidgetC::WDG_DISTANCE, 5604, u"Shift along", 2},
        {WidgetC::WDG_DISTANCE, 5605, u"Height offset", 3}, {WidgetC::WDG_ANGLE, 5606, u"Rotation", 4},
        {WidgetC::WDG_DISTANCE, 5607, u"Base distance", 0}, {LIST_OF_WIDTH_10, 5608, u"Height ref.", 5},
    };
    const lay::SoftkeyS definitionSoftkeys[] = {{RLiRefDefDlgC::SK_NEW_LINE, u"NEW"},
                                                {RLiRefDefDlgC::SK_MEASURE, u"MEAS"},
                                                {RLiRefDefDlgC::SK_STAKE_OUT, u"STAKE"},
                                                {RLiRefDefDlgC::SK_ZERO, u"ZERO"}};
    const lay::FieldRowS measure[] = {
        {WidgetC::WDG_POINTNO, 5631, u"Point", lay::holdFocus(1)},
        {WidgetC::WDG_DISTANCE, 5632, u"Refl. height", 2},
        {WidgetC::WDG_DISTANCE, 5633, u"Offset", 0},       {WidgetC::WDG_DISTANCE, 5634, u"Along line", 0},
        {WidgetC::WDG_DISTANCE, 5635, u"Height diff.", 0},
    };
    const lay::SoftkeyS measureSoftkeys[] = {
        {5653, u"ALL"},  {5651, u"DIST"}, {5652, u"REC"},  {RLiRefMeaDlgC::SK_DEFINITION, u"LINE"},  {5657, u"FIND"},
        {5656, u"LIST"}, {5658, u"COORD"}, {5659, u"VIEW"}, {5654, u"EDM"},
    };
    const lay::FieldRowS arcMeasure[] = {
        {WidgetC::WDG_POINTNO, 11871, u"Point", lay::holdFocus(1)},
        {WidgetC::WDG_DISTANCE, 11872, u"Refl. height", 2},
        {WidgetC::WDG_DISTANCE, 11873, u"Radial offset", 0}, {WidgetC::WDG_DISTANCE, 11874, u"Arc length", 0},
        {WidgetC::WDG_DISTANCE, 11875, u"Height diff.", 0}, {WidgetC::WDG_COORDINATE, 11898, u"East", 0},
        {WidgetC::WDG_COORDINATE, 11899, u"North", 0},
    };
    const lay::SoftkeyS arcMeasureSoftkeys[] = {
        {11891, u"ALL"},  {11889, u"DIST"}, {11890, u"REC"},   {11893, u"RSLT"}, {11895, u"FIND"},
        {11894, u"LIST"}, {11896, u"COORD"}, {11897, u"VIEW"}, {11892, u"EDM"},
    };
    return io_layout.AddDialog(11870, 11870) && measuringRows(io_layout, arcMeasure, 11888, arcMeasureSoftkeys) &&
           io_layout.AddText(108, u"Base pt 1") && io_layout.AddText(109, u"Base pt 2") &&
           io_layout.AddText(110, u"Slope 1-2") && io_layout.AddText(111, u"None") &&
           io_layout.AddDialog(5600, 5600) && pagedRows(io_layout, definition, 5620, definitionSoftkeys) &&
           io_layout.AddDialog(5630, 5630) && measuringRows(io_layout, measure, 5650, measureSoftkeys);
}

// The wanted point of a line stake-out, and the two stake-out measure
// dialogs: the differences on the first page, their directions on the
// second.
bool addStakeOut(CLayout& io_layout)
{
    const lay::FieldRowS definition[] = {
        {WidgetC::WDG_POINTNO, 5661, u"Point", 1},     {WidgetC::WDG_DISTANCE, 5662, u"Refl. height", 2},
        {WidgetC::WDG_DISTANCE, 5664, u"Along line", 3}, {WidgetC::WDG_DISTANCE, 5663, u"Offset", 4},
        {WidgetC::WDG_DISTANCE, 5665, u"Height diff.", 5},
    };
    const lay::SoftkeyS definitionSoftkeys[] = {{RLiStoDefDlgC::SK_MEASURE, u"MEAS"},
                                                {RLiStoDefDlgC::SK_DEFINITION, u"LINE"},
                                                {RLiStoDefDlgC::SK_ZERO, u"ZERO"},
                                                {RLiStoDefDlgC::SK_SEARCH, u"FIND"},
                                                {RLiStoDefDlgC::SK_SEARCH_ALL, u"LIST"},
                                                {RLiStoDefDlgC::SK_SEARCH_ENTRY, u"COORD"}};
    bool bOk = io_layout.AddDialog(5660, 5660) && pagedRows(io_layout, definition, 5680, definitionSoftkeys);
    struct MeasureS {
        std::int32_t m_id;
        std::int32_t m_softkeysId;
        const char16_t* m_pBack;
    };
    // A text as long as the longest direction word ("Right").
    constexpr std::int32_t TEXT_5 = 2010;
    for (const MeasureS& dlg : {MeasureS{5690, 5710, u"LINE"}, MeasureS{11975, 11988, u"RSLT"}}) {
        const std::int32_t b = dlg.m_id;
        const lay::FieldRowS values[] = {
            {WidgetC::WDG_POINTNO, b + 1, u"Point", lay::holdFocus(1)},
            {WidgetC::WDG_DISTANCE, b + 2, u"Refl. height", 2},
            {WidgetC::WDG_ANGLE_DIFFERENCE, b + 4, u"Turn", 0},
            {WidgetC::WDG_DISTANCE, b + 5, u"Distance", 0},
            {WidgetC::WDG_DISTANCE, b + 7, b == 5690 ? u"Along line" : u"Chainage", 0},
            {WidgetC::WDG_DISTANCE, b + 8, u"Offset", 0},
            {WidgetC::WDG_DISTANCE, b + 6, u"Height", 0},
        };
        const lay::FieldRowS directions[] = {
            {TEXT_5, b + 3, u"Turn to", 0},   {TEXT_5, b + 9, u"Distance", 0}, {TEXT_5, b + 11, u"Along", 0},
            {TEXT_5, b + 12, u"Offset to", 0}, {TEXT_5, b + 10, u"Height", 0},
        };
        const std::int16_t k = static_cast<std::int16_t>(dlg.m_softkeysId);
        const lay::SoftkeyS softkeys[] = {
            {static_cast<std::int16_t>(k + 3), u"ALL"}, {static_cast<std::int16_t>(k + 1), u"DIST"},
            {static_cast<std::int16_t>(k + 2), u"REC"}, {static_cast<std::int16_t>(k + 6), u"NEXT"},
            {static_cast<std::int16_t>(k + 5), dlg.m_pBack}, {static_cast<std::int16_t>(k + 4), u"EDM"},
        };
        // The directions keep a page of their own.
        bOk = bOk && io_layout.AddDialog(b, b) && measuringRows(io_layout, values, dlg.m_softkeysId, softkeys) &&
              measuringRows(io_layout, directions, dlg.m_softkeysId, softkeys);
    }
    return bOk;
}

// The choice of the arc stake-out method, and the point method.
bool addArcStakeOut(CLayout& io_layout)
{
    const lay::SoftkeyS choiceSoftkeys[] = {{RefStakeChDlgC::SK_BY_POINT, u"POINT"}, {11903, u"ARC"}, {11904, u"CHORD"},
                                            {RefStakeChDlgC::SK_BY_ANGLE, u"ANGLE"}};
    const LineS methods[] = {
        {11906, u"By point"}, {11907, u"By arc length"}, {11908, u"By chord"}, {11909, u"By angle"},
    };
    bool bOk = io_layout.AddText(11900, u"Arc stake-out") && io_layout.AddDialog(11900, 11900) &&
               io_layout.AddPage() && lay::text(io_layout, 11900, 0, 0);
    std::int16_t number = 0;
    for (const LineS& line : methods) {
        ++number;
        bOk = bOk && io_layout.AddText(line.m_id, line.m_pText) &&
              io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, line.m_id, line.m_id, number, 0,
                                  lay::lineY(number - 1), 0, 0);
    }
    const lay::FieldRowS point[] = {
        {WidgetC::WDG_POINTNO, 11911, u"Point", 1},       {WidgetC::WDG_DISTANCE, 11913, u"Chainage", 2},
        {WidgetC::WDG_DISTANCE, 11912, u"Offset", 3},     {WidgetC::WDG_DISTANCE, 11914, u"Refl. height", 4},
    };
    const lay::SoftkeyS pointSoftkeys[] = {{RefArcStakePTDlgC::SK_CONTINUE, u"CONT"},
                                           {RefArcStakePTDlgC::SK_CLEAR, u"CLEAR"}};
    bOk = bOk && rliSoftkeyBar(io_layout, 11901, choiceSoftkeys) && io_layout.AddDialog(11910, 11910) &&
          pagedRows(io_layout, point, 11915, pointSoftkeys) && io_layout.AddText(155, u"Rest last") &&
          io_layout.AddText(156, u"Rest first") && io_layout.AddText(157, u"Rest spread");
    // The stepped methods: the step as an arc length, a chord or an angle.
    struct StepDlgS {
        std::int32_t m_id;
        std::int32_t m_stepType;
        const char16_t* m_pStep;
    };
    // A list as long as its longest entry ("Rest spread").
    constexpr std::int32_t LIST_OF_WIDTH_11 = 1022;
    for (const StepDlgS& dlg : {StepDlgS{11925, WidgetC::WDG_DISTANCE, u"Arc length"},
                                StepDlgS{11940, WidgetC::WDG_DISTANCE, u"Chord"},
                                StepDlgS{11955, WidgetC::WDG_ANGLE, u"Angle"}}) {
        const std::int32_t b = dlg.m_id;
        const lay::FieldRowS rows[] = {
            {WidgetC::WDG_POINTNO, b + 1, u"Point", 1},   {LIST_OF_WIDTH_11, b + 2, u"Rest", 2},
            {dlg.m_stepType, b + 3, dlg.m_pStep, 3},     {WidgetC::WDG_DISTANCE, b + 4, u"Offset", 4},
            {WidgetC::WDG_DISTANCE, b + 5, u"Chainage", 5},
        };
        const lay::SoftkeyS softkeys[] = {
            {static_cast<std::int16_t>(b + 10), u"CONT"}, {static_cast<std::int16_t>(b + 9), u"NEXT"},
            {static_cast<std::int16_t>(b + 8), u"PREV"}, {static_cast<std::int16_t>(b + 7), u"CLEAR"},
        };
        bOk = bOk && io_layout.AddDialog(b, b) && io_layout.AddPage() && lay::fieldRows(io_layout, rows, 0, true) &&
              rliSoftkeyBar(io_layout, b + 6, softkeys);
    }
    return bOk;
}

bool addSteps(CLayout& io_layout)
{
    bool bOk = addArcDefinition(io_layout) && addCoordView(io_layout) && addLine(io_layout) &&
               addStakeOut(io_layout) && addArcStakeOut(io_layout);
    bOk = bOk && addPointSoftkeyLabels(io_layout);
    for (const PointDlgS& dlg : POINT_DLGS) {
        bOk = bOk && addPointDialog(io_layout, dlg);
    }
    return bOk;
}

} // namespace

bool addRli(CLayout& io_layout)
{
    // The program's name, shown by its start dialog.
    return io_layout.AddText(TXT_APPL_NAME, u"Reference line") && addBoxes(io_layout) && addChoice(io_layout) && addArcChoice(io_layout) && addSteps(io_layout);
}

} // namespace ostrel::ui
