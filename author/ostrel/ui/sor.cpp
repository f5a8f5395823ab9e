// Set orientation: the choice of the method, the orientation by the Hz
// typed for an aimed target (its id, reflector height and Hz, with record,
// EDM and Hz-zero softkeys), the backsight point's id, and the manual
// orientation (the Hz to set and its offset from the reading).
#include <cstdint>

#include "appl/sor/sor_dlg.h"
#include "appl/sor/sor_man.h"
#include "appl/sor/sor_meas.h"
#include "appl/sor/sor_msgtab.h"
#include "appl/sor/sor_res.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int16_t NOT_FOCUSED = 0;
constexpr std::int32_t TXT_TITLE = 2194;

struct FieldS {
    std::int32_t m_type;
    std::int32_t m_adgetId;
    const char16_t* m_pLabel;
};

struct SoftkeyS {
    std::int16_t m_id;
    const char16_t* m_pLabel;
};

constexpr FieldS HZ_ENTRY_FIELDS[] = {
    {WidgetC::WDG_POINTNO, 2211, u"Target"},
    {WidgetC::WDG_DISTANCE, 2212, u"Refl. height"},
    {WidgetC::WDG_ANGLE, 2213, u"Hz"},
};
constexpr SoftkeyS HZ_ENTRY_SOFTKEYS[] = {{SorJp2DlgC::SK_RECORD_WITH_DISTANCE, u"ALL"},
                                          {SorJp2DlgC::SK_RECORD_ANGLE_ONLY, u"REC"},
                                          {SorJp2DlgC::SK_EDM_SETTINGS, u"EDM"}, {SorJp2DlgC::SK_HZ_ZERO, u"HZ=0"}};
constexpr SoftkeyS SELECT_SOFTKEYS[] = {{SorSelectDlgC::SK_BACKSIGHT_POINTS, u"PTS"},
                                        {SorSelectDlgC::SK_HZ_ENTRY, u"HZ"}};

constexpr std::int32_t TXT_MORE = 2109;
constexpr std::int32_t TXT_HZ_ENTRY_TITLE = 2210;
constexpr std::int32_t TXT_POINT_ENTRY_TITLE = 2110;
constexpr std::int32_t TXT_MANUAL_TITLE = 2127;
constexpr FieldS POINT_ENTRY_FIELDS[] = {
    {WidgetC::WDG_POINTNO, 2101, u"Backsight"},
    {WidgetC::WDG_DISTANCE, 2102, u"Refl. height"},
};
// Accepting first; the searches and the manual orientation on the second level.
constexpr SoftkeyS POINT_ENTRY_SOFTKEYS[] = {{SorBsPtIdEntryDlgC::SK_ACCEPT, u"OK"},
                                             {SorBsPtIdEntryDlgC::SK_LIST, u"LIST"},
                                             {SorBsPtIdEntryDlgC::SK_LIST_ALL, u"ALL"},
                                             {0, nullptr},   {SorBsPtIdEntryDlgC::SK_ENTER_COORDINATES, u"ENTER"},
                                             {SorBsPtIdEntryDlgC::SK_MANUAL, u"MAN."}};
// The two values of the manual orientation, then the reading's Hz and V
// of the measure dialog underneath.
constexpr FieldS MANUAL_FIELDS[] = {
    {WidgetC::WDG_ANGLE, 2121, u"Hz to set"},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 2122, u"Offset"},
    {WidgetC::WDG_ANGLE, 81, nullptr},
    {WidgetC::WDG_ANGLE, 82, nullptr},
};
constexpr SoftkeyS MANUAL_SOFTKEYS[] = {{SorManualDlgC::SK_HZ_ZERO, u"HZ=0"}, {SorManualDlgC::SK_BACK, u"BACK"},
                                        {SorManualDlgC::SK_SET, u"SET"}};
constexpr std::int32_t TXT_HZ = 2128;

constexpr std::int32_t STRING_OF_WIDTH_8 = 2013;
constexpr std::int32_t TXT_MEASURE_TITLE = 2137;
constexpr std::int32_t TXT_REFL_HEIGHT = 2146;
constexpr std::int32_t TXT_YES = 44;
constexpr std::int32_t TXT_NO = 45;
// The point, its faces and its differences on the first page; the measure
// dialog's reflector height (to type), the orientation, the backsight
// azimuth and the reading's Hz on the second.
constexpr FieldS MEASURE_FIELDS_1[] = {
    {WidgetC::WDG_POINTNO, 2136, u"Backsight"},
    {STRING_OF_WIDTH_8, 2135, u"Points/faces"},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 2132, u"dHz"},
    {WidgetC::WDG_DISTANCE, 2131, u"dHD"},
};
constexpr FieldS MEASURE_FIELDS_2[] = {
    {WidgetC::WDG_DISTANCE, 80, nullptr},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 2133, u"Orientation"},
    {WidgetC::WDG_ANGLE, 2134, u"1st BS azimuth"},
    {WidgetC::WDG_ANGLE, 81, nullptr},
};
constexpr SoftkeyS MEASURE_SOFTKEYS[] = {{SorMeasureDlgC::SK_MEASURE_ALL, u"ALL"},
                                         {SorMeasureDlgC::SK_MEASURE_DIST, u"DIST"},
                                         {SorMeasureDlgC::SK_RECORD, u"REC"},
                                         {0, nullptr},   {SorMeasureDlgC::SK_EDM_SETTINGS, u"EDM"},
                                         {SorMeasureDlgC::SK_HZ_ZERO, u"HZ=0"}};
constexpr std::int32_t STRING_OF_WIDTH_16 = 2021;
constexpr std::int32_t STRING_OF_WIDTH_5 = 2010;
constexpr std::int32_t LIST_OF_WIDTH_16 = 1011;
constexpr std::int32_t TXT_RESULTS_TITLE = 2229;
constexpr std::int32_t TXT_RESIDUALS_TITLE = 2251;
constexpr FieldS RESULTS_FIELDS[] = {
    {WidgetC::WDG_POINTNO, 2222, u"Station"},
    {STRING_OF_WIDTH_5, 2221, u"Points"},
    {WidgetC::WDG_ANGLE, 2223, u"Orientation"},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 2224, u"Std. dev."},
};
constexpr SoftkeyS RESULTS_SOFTKEYS[] = {{SorResultsDlgC::SK_RESIDUALS, u"RESID"},
                                         {SorResultsDlgC::SK_MEASURE, u"MEAS"}, {SorResultsDlgC::SK_SET, u"SET"}};
// The point list first, which pages with the arrow keys while it has the
// focus; the page counter beside the title.
constexpr FieldS RESIDUALS_FIELDS_1[] = {
    {LIST_OF_WIDTH_16, 2242, u"Point"},
    {STRING_OF_WIDTH_16, 2243, u"Code"},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 2244, u"dHz"},
    {WidgetC::WDG_DISTANCE, 2245, u"dDist"},
};
constexpr FieldS RESIDUALS_FIELDS_2[] = {
    {WidgetC::WDG_DISTANCE, 2246, u"dLateral"},
    {WidgetC::WDG_DISTANCE, 2247, u"dHeight"},
    {WidgetC::WDG_ANGLE, 2248, u"Orientation"},
};
constexpr SoftkeyS RESIDUALS_SOFTKEYS[] = {{SorResidualsDlgC::SK_RESULTS, u"BACK"}};

constexpr lay::BoxTextS BOX_TEXTS[] = {
    {2140, u"Orientation set"},        {2160, u"Backsight point unusable"}, {2170, u"Quit orientation?"},
    {2180, u"Cannot orient"},          {2260, u"5 points: finish?"},        {2270, u"Another point?"},
};

// A softkey without id (the fourth) turns to the next level; a bar of two
// levels ends with the turn back on F4, after keys that do nothing.
template <std::size_t N>
bool addSoftkeys(CLayout& io_layout, std::int32_t i_softkeysId, const SoftkeyS (&i_softkeys)[N])
{
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, NOT_FOCUSED, NOT_FOCUSED);
    std::int16_t position = 0;
    for (const SoftkeyS& softkey : i_softkeys) {
        if (softkey.m_id == 0) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
            continue;
        }
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pLabel) &&
              io_layout.addSoftkey(position++, softkey.m_id, softkey.m_id);
    }
    if (position > 4) {
        while (position % 4 != 3) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_NOP, 0);
        }
        bOk = bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_LEVEL_FIRST, TXT_MORE);
    }
    return bOk;
}

// Labelled fields below a title (none: TXT_NONE), each placed by the shared
// helpers, the first i_focusable of them taking the focus; a field without
// label text takes its label from i_pOwnLabels under the ids from
// i_firstOwnLabel (fields of the measure dialog, whose ids label nothing
// here).
constexpr std::int32_t TXT_NONE = 0;
template <std::size_t N>
bool addFields(CLayout& io_layout, std::int32_t i_title, const FieldS (&i_fields)[N], int i_focusable,
               const char16_t* const* i_pOwnLabels, std::int32_t i_firstOwnLabel)
{
    bool bOk = i_title == TXT_NONE || lay::text(io_layout, i_title, 0, 0);
    std::int16_t y = lay::FIRST_LINE_Y;
    std::int16_t focus = 0;
    for (const FieldS& field : i_fields) {
        std::int32_t label = field.m_adgetId;
        const char16_t* pLabel = field.m_pLabel;
        if (pLabel == nullptr) {
            label = i_firstOwnLabel++;
            pLabel = *i_pOwnLabels++;
        }
        const lay::ValuePlaceS place = lay::placeValue(pLabel, field.m_type, y);
        const std::int16_t order = ++focus <= i_focusable ? focus : NOT_FOCUSED;
        bOk = bOk && io_layout.AddText(label, pLabel) && lay::text(io_layout, label, 0, y) &&
              io_layout.AddWidget(field.m_type, field.m_adgetId, 0, 0, place.m_x, place.m_y, order, order);
        y = static_cast<std::int16_t>(y + lay::LINE_HEIGHT * place.m_lines);
    }
    return bOk;
}

bool addPointEntryDialog(CLayout& io_layout)
{
    return io_layout.AddText(TXT_POINT_ENTRY_TITLE, u"Backsight point") && io_layout.AddDialog(2100, 2100) &&
           io_layout.AddPage() && addFields(io_layout, TXT_POINT_ENTRY_TITLE, POINT_ENTRY_FIELDS, 2, nullptr, 0) &&
           addSoftkeys(io_layout, 2103, POINT_ENTRY_SOFTKEYS);
}

bool addManualDialog(CLayout& io_layout)
{
    static constexpr const char16_t* SHARED_LABELS[] = {u"Hz", u"V"};
    return io_layout.AddText(TXT_MANUAL_TITLE, u"Manual orientation") && io_layout.AddDialog(2120, 2120) &&
           io_layout.AddPage() && addFields(io_layout, TXT_MANUAL_TITLE, MANUAL_FIELDS, 1, SHARED_LABELS, TXT_HZ) &&
           addSoftkeys(io_layout, 2123, MANUAL_SOFTKEYS);
}

bool addSelectDialog(CLayout& io_layout)
{
    return io_layout.AddDialog(2190, 2190) && io_layout.AddPage() && lay::text(io_layout, TXT_TITLE, 0, 0) &&
           addSoftkeys(io_layout, 2191, SELECT_SOFTKEYS);
}

bool addHzEntryDialog(CLayout& io_layout)
{
    return io_layout.AddText(TXT_HZ_ENTRY_TITLE, u"Hz orientation") && io_layout.AddDialog(2210, 2210) &&
           io_layout.AddPage() && addFields(io_layout, TXT_HZ_ENTRY_TITLE, HZ_ENTRY_FIELDS, 3, nullptr, 0) &&
           addSoftkeys(io_layout, 2214, HZ_ENTRY_SOFTKEYS);
}

bool addMeasureDialog(CLayout& io_layout)
{
    static constexpr const char16_t* SHARED_LABELS[] = {u"Refl. height", u"Hz"};
    return io_layout.AddText(TXT_MEASURE_TITLE, u"Measure backsight") && io_layout.AddDialog(2130, 2130) &&
           io_layout.AddPage() && addFields(io_layout, TXT_MEASURE_TITLE, MEASURE_FIELDS_1, 0, nullptr, 0) &&
           addSoftkeys(io_layout, 2138, MEASURE_SOFTKEYS) && io_layout.AddPage() &&
           addFields(io_layout, TXT_MEASURE_TITLE, MEASURE_FIELDS_2, 1, SHARED_LABELS, TXT_REFL_HEIGHT) &&
           addSoftkeys(io_layout, 2138, MEASURE_SOFTKEYS);
}

bool addResultsDialogs(CLayout& io_layout)
{
    constexpr std::int16_t PAGE_TEXT_X = 200;
    return io_layout.AddText(TXT_RESULTS_TITLE, u"Orientation result") && io_layout.AddDialog(2220, 2220) &&
           io_layout.AddPage() && addFields(io_layout, TXT_RESULTS_TITLE, RESULTS_FIELDS, 0, nullptr, 0) &&
           addSoftkeys(io_layout, 2225, RESULTS_SOFTKEYS) &&
           io_layout.AddText(TXT_RESIDUALS_TITLE, u"Residuals") && io_layout.AddDialog(2240, 2240) &&
           io_layout.AddPage() && addFields(io_layout, TXT_RESIDUALS_TITLE, RESIDUALS_FIELDS_1, 1, nullptr, 0) &&
           io_layout.AddWidget(STRING_OF_WIDTH_5, 2241, 0, 0, PAGE_TEXT_X, 0, NOT_FOCUSED, NOT_FOCUSED) &&
           addSoftkeys(io_layout, 2249, RESIDUALS_SOFTKEYS) && io_layout.AddPage() &&
           addFields(io_layout, TXT_RESIDUALS_TITLE, RESIDUALS_FIELDS_2, 0, nullptr, 0) &&
           addSoftkeys(io_layout, 2249, RESIDUALS_SOFTKEYS);
}

bool addBoxes(CLayout& io_layout)
{
    return lay::messageBoxes(io_layout, sorbox::boxes(), BOX_TEXTS, {TXT_YES, TXT_NO, TXT_YES});
}

} // namespace

bool addSor(CLayout& io_layout)
{
    return io_layout.AddText(TXT_TITLE, u"Orientation method") && io_layout.AddText(TXT_MORE, u"-->") &&
           addSelectDialog(io_layout) && addHzEntryDialog(io_layout) && addPointEntryDialog(io_layout) &&
           addManualDialog(io_layout) && addMeasureDialog(io_layout) && addResultsDialogs(io_layout) &&
           addBoxes(io_layout);
}

} // namespace ostrel::ui
