// The EDM set-up: the settings dialog, the corrections, the signal and
// frequency displays, and the set-up's boxes (1920 is the shared set's).
#include <cstdint>
#include <iterator>
#include <vector>

#include "appl/esu/esu_dcor.h"
#include "appl/esu/esu_dset.h"
#include "appl/esu/esu_dsig.h"
#include "appl/esu/esu_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/stnform.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

using form::FieldS;
using form::FormS;
using form::SoftkeyS;

// Widths by type: a selection of 14 (the longest entry, "Reflector tape"),
// a number of 9, a string of 12 and one of 13 characters (the switch labels).
constexpr std::int32_t SELECTION = 1025;
constexpr std::int32_t NUMERIC = 3040;
constexpr std::int32_t STRING = 2017;
constexpr std::int32_t SWITCH_LABEL_STRING = 2018;
constexpr std::int32_t TXT_YES = 1942;
constexpr std::int32_t TXT_NO = 1943;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// The entries of the EDM mode, prism type and switch lists, the labels of
// the two switches, and the short EDM kinds (reflectorless, prism) that the
// records of the corrections name.
constexpr TextS LIST_TEXTS[] = {
    {72, u"RL"}, {73, u"IR"},
    {4, u"Round prism"}, {5, u"Mini prism"}, {6, u"360 prism"}, {7, u"Flat prism"}, {8, u"Long range"},
    {9, u"Reflector tape"}, {10, u"User"}, {11, u"Mini 360"},
    {74, u"Standard slow"}, {75, u"Standard"}, {76, u"Fast"}, {77, u"Long range"}, {78, u"No prism"},
    {79, u"No prism long"}, {80, u"No prism fast"}, {1980, u"Laser pointer"}, {1981, u"Guide light"},
    {TXT_YES, u"YES"}, {TXT_NO, u"NO"},
};

constexpr SoftkeyS SET_SOFTKEYS[] = {{EsuSetDlgC::SK_PPM, u"PPM"},    {EsuSetDlgC::SK_ATMOS, u"ATMOS"},
                                     {EsuSetDlgC::SK_EXIT, u"EXIT"},
                                     {EsuSetDlgC::SK_SIGNAL, u"SIG."}, {EsuSetDlgC::SK_SCALE, u"SCALE"},
                                     {EsuSetDlgC::SK_FREQUENCY, u"FREQ"}};

constexpr FieldS PPM_FIELDS[] = {{NUMERIC, 1841, u"Indiv. ppm", true}};
constexpr SoftkeyS PPM_SOFTKEYS[] = {{EsuPpmDlgC::SK_CANCEL, u"QUIT"}, {EsuPpmDlgC::SK_ATMOS, u"ATMOS"},
                                     {EsuPpmDlgC::SK_OK, u"OK"}};

// The values that are typed first, so that they share the first page and
// the cursor keys reach every one of them; the computed ppm follows.
constexpr FieldS ATMOS_FIELDS[] = {
    {NUMERIC, 1861, u"Pressure", true},    {NUMERIC, 1862, u"Height", true},
    {NUMERIC, 1863, u"Temperature", true}, {NUMERIC, 1865, u"Refraction", true},
    {NUMERIC, 1866, u"Half refr.", true},  {NUMERIC, 1864, u"Atmos ppm", false},
};
constexpr SoftkeyS ATMOS_SOFTKEYS[] = {{EsuAtmosDlgC::SK_CANCEL, u"QUIT"}, {EsuAtmosDlgC::SK_OK, u"OK"},
                                       {EsuAtmosDlgC::SK_STANDARD, u"STD"}};

constexpr FieldS SCALE_FIELDS[] = {{NUMERIC, 1881, u"Scale ppm", false}, {NUMERIC, 1882, u"Scale factor", true}};
constexpr SoftkeyS SCALE_SOFTKEYS[] = {{EsuScaleDlgC::SK_CANCEL, u"QUIT"}, {EsuScaleDlgC::SK_UNITY, u"1.0"},
                                       {EsuScaleDlgC::SK_OK, u"OK"}};

constexpr FieldS SIGNAL_FIELDS[] = {{WidgetC::WDG_PROGRESSBAR, 1891, u"Signal", false}};
constexpr SoftkeyS SIGNAL_SOFTKEYS[] = {{EsuSignalDlgC::SK_BACK, u"BACK"}, {EsuSignalDlgC::SK_EXIT, u"EXIT"}};

constexpr FieldS FREQ_FIELDS[] = {{STRING, 1971, u"Frequency", false}};
constexpr SoftkeyS FREQ_SOFTKEYS[] = {{EsuFreqDlgC::SK_BACK, u"BACK"}, {EsuFreqDlgC::SK_TO_PRISM, u"PRISM"},
                                      {EsuFreqDlgC::SK_TO_REFLECTORLESS, u"NO PR"}, {EsuFreqDlgC::SK_EXIT, u"EXIT"}};

constexpr FormS FORMS[] = {
    {1840, u"Individual ppm", PPM_FIELDS, 1842, PPM_SOFTKEYS},
    {1880, u"Scale", SCALE_FIELDS, 1883, SCALE_SOFTKEYS},
    {1890, u"EDM signal", SIGNAL_FIELDS, 1892, SIGNAL_SOFTKEYS},
    {1970, u"EDM frequency", FREQ_FIELDS, 1972, FREQ_SOFTKEYS},
};

constexpr lay::BoxTextS BOX_TEXTS[] = {
    {1910, u"Constant is fixed"},  {1930, u"Setting not possible"}, {1940, u"Quit without saving?"},
    {1950, u"Settings applied"}, {1960, u"No signal value"},
};

// The settings dialog: the switch labels are fields of their own, on the
// line of their lists.
bool addSettingsDialog(CLayout& io_layout)
{
    constexpr FormS SETTINGS{1800, u"EDM settings", {}, 1808, SET_SOFTKEYS};
    bool bOk = io_layout.AddText(1800, u"EDM settings") && io_layout.AddText(1801, u"EDM mode") &&
               io_layout.AddText(1802, u"Prism") && io_layout.AddText(1803, u"Const. mm");
    for (const SoftkeyS& softkey : SET_SOFTKEYS) {
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pLabel);
    }
    bOk = bOk && io_layout.AddDialog(1800, 1800) && io_layout.AddPage() && lay::text(io_layout, 1800, 0, 0);
    struct RowS {
        std::int32_t m_type;
        std::int32_t m_id;
        std::int32_t m_labelId;
    };
    // The switches choose between On and Off (texts 70 and 71).
    constexpr std::int32_t SWITCH = 1015; // a selection of 4 characters
    constexpr RowS ROWS[] = {{SELECTION, 1801, 1801}, {SELECTION, 1802, 1802}, {NUMERIC, 1803, 1803},
                             {SWITCH, 1805, 1804}, {SWITCH, 1807, 1806}};
    // A switch's label field is as wide as its widest name.
    constexpr const char16_t* SWITCH_LABEL = u"Laser pointer";
    std::int16_t order = 0;
    std::int16_t y = lay::FIRST_LINE_Y;
    for (const RowS& row : ROWS) {
        ++order;
        const bool bOwnLabel = row.m_labelId == row.m_id;
        const char16_t* const pLabel =
            bOwnLabel ? (row.m_id == 1801 ? u"EDM mode" : row.m_id == 1802 ? u"Prism" : u"Const. mm") : SWITCH_LABEL;
        const lay::ValuePlaceS place = lay::placeValue(pLabel, row.m_type, y);
        bOk = bOk &&
              (bOwnLabel ? lay::text(io_layout, row.m_labelId, 0, y)
                         : io_layout.AddWidget(SWITCH_LABEL_STRING, row.m_labelId, 0, 0, 0, y, 0, 0)) &&
              io_layout.AddWidget(row.m_type, row.m_id, 0, 0, place.m_x, place.m_y, order, order);
        y = static_cast<std::int16_t>(y + lay::LINE_HEIGHT * place.m_lines);
    }
    return bOk && form::addSoftkeyBar(io_layout, SETTINGS);
}

// The atmosphere: each quantity with its unit at the display's right edge;
// the rows that do not end above the bar on a second page (PAGE). The
// cursor keys move within a page.
bool addAtmosDialog(CLayout& io_layout)
{
    constexpr FormS ATMOS{1860, u"Atmosphere", ATMOS_FIELDS, 1870, ATMOS_SOFTKEYS};
    constexpr std::int32_t UNIT = 2009; // four characters
    constexpr auto UNIT_X = static_cast<std::int16_t>(lay::DISPLAY_WIDTH - 4 * lay::CELL_WIDTH);
    constexpr int UNITS = 3; // pressure, height and temperature
    constexpr int LINES = lay::linesFrom(lay::FIRST_LINE_Y, true);
    bool bOk = io_layout.AddText(1860, ATMOS.m_pTitle);
    for (const FieldS& field : ATMOS_FIELDS) {
        bOk = bOk && io_layout.AddText(field.m_id, field.m_pLabel);
    }
    for (const SoftkeyS& softkey : ATMOS_SOFTKEYS) {
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pLabel);
    }
    bOk = bOk && io_layout.AddDialog(1860, 1860);
    // The values stand in one column, so that the quantities read as a table.
    std::vector<lay::FormRowS> rows;
    for (const FieldS& field : ATMOS_FIELDS) {
        rows.push_back({field.m_type, field.m_id, field.m_id, field.m_pLabel, 0});
    }
    const std::int16_t column = lay::valueColumn(rows);
    std::int16_t order = 0;
    int line = LINES;
    for (int i = 0; i < static_cast<int>(std::size(ATMOS_FIELDS)) && bOk; ++i) {
        const FieldS& field = ATMOS_FIELDS[i];
        lay::ValuePlaceS place = lay::placeRow(rows[i], lay::lineY(line), lay::BUILT_IN_FONT, column);
        if (line + place.m_lines > LINES) {
            // The page before this one (none for the first) gets its bar.
            bOk = (i == 0 || form::addSoftkeyBar(io_layout, ATMOS)) && io_layout.AddPage() &&
                  lay::text(io_layout, 1860, 0, 0);
            line = 0;
            place = lay::placeRow(rows[i], lay::lineY(line), lay::BUILT_IN_FONT, column);
        }
        const std::int16_t focus = field.m_bEditable ? ++order : 0;
        bOk = bOk && lay::text(io_layout, field.m_id, 0, lay::lineY(line)) &&
              io_layout.AddWidget(field.m_type, field.m_id, 0, 0, place.m_x, place.m_y, focus, focus) &&
              (i >= UNITS || io_layout.AddWidget(UNIT, 1867 + i, 0, 0, UNIT_X, place.m_y, 0, 0));
        line += place.m_lines;
    }
    return bOk && form::addSoftkeyBar(io_layout, ATMOS);
}

} // namespace

bool addEsu(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : LIST_TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    bOk = bOk && addSettingsDialog(io_layout) && addAtmosDialog(io_layout);
    for (const FormS& dialog : FORMS) {
        bOk = bOk && form::addForm(io_layout, dialog);
    }
    bOk = bOk && lay::messageBoxes(io_layout, esubox::boxes(), BOX_TEXTS, {TXT_YES, TXT_NO, TXT_YES});
    return bOk;
}

} // namespace ostrel::ui
