// The hidden-point program: its dialogs so far with their titles and the
// softkeys that answer the program (the prisms, the point, the spacing out
// of tolerance, the pole set-up), and its boxes, laid out from their rows
// of the hidden-point box table.
#include <cstdint>
#include <span>

#include "appl/hip/hip_drod.h"
#include "appl/hip/hip_meas.h"
#include "appl/hip/hip_msgtab.h"
#include "appl/hip/hip_out.h"
#include "appl/hip/hip_res.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

using RowS = lay::FieldRowS;

struct DialogS {
    std::int32_t m_dialogId;
    const char16_t* m_pTitle;
    std::int32_t m_softkeysId;
    std::span<const lay::SoftkeyS> m_softkeys;
    std::span<const RowS> m_rows;
    // Rows of a second page, if any.
    std::span<const RowS> m_rows2;
    // Drawn in the small font: the pole set-up's six fields stay on one
    // page below its title, because the focus does not turn to a second one.
    bool m_bSmallFont = false;
};

// Sixteen characters of text.
constexpr std::int32_t TEXT_16 = 2021;
// A selection of 13 characters, a number of 9.
constexpr std::int32_t SELECTION = 1024;
constexpr std::int32_t NUMERIC = 3040;

// clang-format off
constexpr lay::SoftkeyS FIRST_PRISM_SOFTKEYS[] = {
    {HipMeasDlgC::SK_MEASURE_RECORD, u"ALL"}, {HipMeasDlgC::SK_MEASURE, u"DIST"}, {HipMeasDlgC::SK_RECORD, u"REC"},
    {HipMeasDlgC::SK_SETUP, u"POLE"}, {HipMeasDlgC::SK_LEAVE, u"EXIT"}};
// The second prism's dialog shares the first's softkey ids; their texts
// are added once. The result's third key does nothing, so it shows no label.
constexpr lay::SoftkeyS RESULT_SOFTKEYS[] = {{HipResultDlgC::SK_STORE_AND_NEXT, u"NEXT"},
                                             {HipResultDlgC::SK_STORE_AND_END, u"END"},
                                             {HipResultDlgC::SK_NOTHING, u""}};
constexpr lay::SoftkeyS TOLERANCE_SOFTKEYS[] = {{HipOutOfToleranceDlgC::SK_TAKE, u"TAKE"},
                                                {HipOutOfToleranceDlgC::SK_AGAIN, u"AGAIN"}};
constexpr lay::SoftkeyS POLE_SOFTKEYS[] = {{HipSetRodDlgC::SK_CONFIRM, u"OK"}};
constexpr RowS PRISM_ROWS[] = {
    {WidgetC::WDG_POINTNO,    3203, u"Point",        1},
    {WidgetC::WDG_ANGLE,      3204, u"Hz",           0},
    {WidgetC::WDG_ANGLE,      3205, u"V",            0},
    {WidgetC::WDG_DISTANCE,   3206, u"Slope dist.",  0},
    {WidgetC::WDG_DISTANCE,   3209, u"Hor. dist.",   0},
};
constexpr RowS PRISM_ROWS_2[] = {
    {WidgetC::WDG_DISTANCE,   3212, u"Height diff.", 0},
    {WidgetC::WDG_COORDINATE, 3215, u"East",         0},
    {WidgetC::WDG_COORDINATE, 3217, u"North",        0},
    {WidgetC::WDG_COORDINATE, 3219, u"Height",       0},
};
constexpr RowS RESULT_ROWS[] = {
    {WidgetC::WDG_POINTNO,    3231, u"Point",     1},
    {TEXT_16,                 3232, u"Text",      2},
    {WidgetC::WDG_COORDINATE, 3233, u"East",      0},
    {WidgetC::WDG_COORDINATE, 3234, u"North",     0},
    {WidgetC::WDG_COORDINATE, 3235, u"Height",    0},
};
constexpr RowS TOLERANCE_ROWS[] = {
    {WidgetC::WDG_DISTANCE,   3241, u"Tolerance",  0},
    {WidgetC::WDG_DISTANCE,   3242, u"Difference", 0},
};
constexpr RowS POLE_ROWS[] = {
    {SELECTION,               3271, u"EDM mode",     1},
    {SELECTION,               3272, u"Prism",        2},
    {NUMERIC,                 3273, u"Const. mm",    3},
    {WidgetC::WDG_DISTANCE,   3274, u"Rod length",   4},
    {WidgetC::WDG_DISTANCE,   3275, u"Spacing",      5},
    {WidgetC::WDG_DISTANCE,   3276, u"Tolerance",    6},
};
constexpr DialogS DIALOGS[] = {
    {3200, u"Hidden pt: prism 1", 3221, FIRST_PRISM_SOFTKEYS, PRISM_ROWS,     PRISM_ROWS_2},
    {3201, u"Hidden pt: prism 2", 3221, FIRST_PRISM_SOFTKEYS, PRISM_ROWS,     PRISM_ROWS_2},
    {3230, u"Hidden point",       3236, RESULT_SOFTKEYS,      RESULT_ROWS,    {}},
    {3240, u"Spacing off tol.",   3243, TOLERANCE_SOFTKEYS,   TOLERANCE_ROWS, {}},
    {3270, u"Pole set-up",        3277, POLE_SOFTKEYS,        POLE_ROWS,      {}, true},
};
constexpr lay::BoxTextS BOX_TEXTS[] = {
    {3250, u"Prisms too close"}, {3255, u"Hidden point stored"}, {3265, u"Value out of range"}};
// clang-format on

constexpr std::int32_t TXT_OK = 3252;

} // namespace

bool addHip(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(TXT_OK, u"OK");
    for (const DialogS& dialog : DIALOGS) {
        // The second prism's dialog shares the first's labels.
        const bool bTexts = dialog.m_dialogId != 3201;
        const lay::FontMetricsS& font = dialog.m_bSmallFont ? lay::SMALL_FONT : lay::BUILT_IN_FONT;
        bOk = bOk && io_layout.AddText(dialog.m_dialogId, dialog.m_pTitle) &&
              io_layout.AddDialog(dialog.m_dialogId, dialog.m_dialogId) && io_layout.AddPage() &&
              (!dialog.m_bSmallFont || lay::useSmallFont(io_layout)) &&
              lay::text(io_layout, dialog.m_dialogId, 0, 0) &&
              lay::fieldRows(io_layout, dialog.m_rows, lay::lineY(0, font), bTexts, font) &&
              lay::softkeyBar(io_layout, dialog.m_softkeysId, dialog.m_softkeys);
        if (!dialog.m_rows2.empty()) {
            bOk = bOk && io_layout.AddPage() && lay::text(io_layout, dialog.m_dialogId, 0, 0) &&
                  lay::fieldRows(io_layout, dialog.m_rows2, lay::lineY(0), bTexts) &&
                  lay::softkeyBar(io_layout, dialog.m_softkeysId, dialog.m_softkeys);
        }
    }
    bOk = bOk && lay::messageBoxes(io_layout, hipbox::boxes(), BOX_TEXTS, {TXT_OK, 0, TXT_OK});
    return bOk;
}

} // namespace ostrel::ui
