// Measure and record: the four layouts of its page (300, 400, 500, 600),
// each two pages of six fields, both opening on the measuring level, the
// first page with the Hz and the layouts, the second with the programs and
// the instrument settings; the station input
// (700), the Hz entry box (720) and the Hz setting (730).
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "appl/com/com_measpage.h"
#include "appl/mer/mer_base.h"
#include "appl/mer/mer_hz.h"
#include "appl/mer/mer_stn.h"
#include "ostrel/ui/measpage.h"

namespace ostrel::ui {

namespace {

using namespace measpage;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

enum TextE : std::int32_t {
    TXT_POINT_ID = 310,
    TXT_REFLECTOR_HEIGHT,
    TXT_CODE,
    TXT_HZ,
    TXT_V,
    TXT_SLOPE,
    TXT_HORIZONTAL,
    TXT_HEIGHT_DIFFERENCE,
    TXT_EAST,
    TXT_NORTH,
    TXT_HEIGHT,
    TXT_INSTRUMENT_HEIGHT,
    TXT_PRISM,
    TXT_CONSTANT,
    TXT_PPM,
    TXT_STATION,
    TXT_STATION_CODE,
    TXT_SK_ALL = 330,
    TXT_SK_DIST,
    TXT_SK_REC,
    TXT_SK_MORE,
    TXT_SK_SET_HZ,
    TXT_SK_HZ_ZERO,
    TXT_SK_HZ_ENTRY,
    TXT_SK_300,
    TXT_SK_400,
    TXT_SK_500,
    TXT_SK_600,
    TXT_SK_STATION,
    TXT_SK_QUICK_CODE,
    TXT_SK_TAC,
    TXT_SK_STAKE_OUT,
    TXT_SK_HEIGHT_TRANSFER,
    TXT_SK_SET,
    TXT_SK_LEAVE,
    TXT_SK_ZERO,
    TXT_SK_STORE,
    // TAC's softkey texts take 350-356.
    TXT_SK_COMPENSATOR = 360,
    TXT_SK_V_MODE,
    TXT_SK_HZ_DIR,
    TXT_SK_SECTOR_BEEP,
    TXT_SK_EDM_SETUP,
    TXT_SK_EDM_MODE,
    TXT_SK_REFLECTOR_HEIGHT,
    TXT_SK_INSTRUMENT_HEIGHT,
    TXT_HZ_ENTRY = 720,
    TXT_SET_HZ = 730,
};

// clang-format off
constexpr TextS TEXTS[] = {
    {TXT_POINT_ID, u"Pt ID"}, {TXT_REFLECTOR_HEIGHT, u"R.ht"}, {TXT_CODE, u"Code"}, {TXT_HZ, u"Hz"},
    {TXT_V, u"V"}, {TXT_SLOPE, u"SD"}, {TXT_HORIZONTAL, u"HD"}, {TXT_HEIGHT_DIFFERENCE, u"dH"},
    {TXT_EAST, u"E"}, {TXT_NORTH, u"N"}, {TXT_HEIGHT, u"H"}, {TXT_INSTRUMENT_HEIGHT, u"I.ht"},
    {TXT_PRISM, u"Prism"}, {TXT_CONSTANT, u"Const."}, {TXT_PPM, u"ppm"}, {TXT_STATION, u"Station"},
    {TXT_STATION_CODE, u"Stn code"},
    {TXT_SK_ALL, u"ALL"}, {TXT_SK_DIST, u"DIST"}, {TXT_SK_REC, u"REC"}, {TXT_SK_MORE, u"-->"},
    {TXT_SK_SET_HZ, u"SETHZ"}, {TXT_SK_HZ_ZERO, u"HZ=0"}, {TXT_SK_HZ_ENTRY, u"ENTHZ"},
    {TXT_SK_300, u"ANGLE"}, {TXT_SK_400, u"DISTS"}, {TXT_SK_500, u"COORD"}, {TXT_SK_600, u"PRISM"},
    {TXT_SK_STATION, u"STN"}, {TXT_SK_QUICK_CODE, u"QCOD"}, {TXT_SK_TAC, u"TAC"}, {TXT_SK_STAKE_OUT, u"S-O"},
    {TXT_SK_HEIGHT_TRANSFER, u"HGT"}, {TXT_SK_SET, u"SET"}, {TXT_SK_LEAVE, u"EXIT"}, {TXT_SK_ZERO, u"0SET"},
    {TXT_SK_STORE, u"STORE"}, {TXT_SK_COMPENSATOR, u"COMP"}, {TXT_SK_V_MODE, u"VMODE"},
    {TXT_SK_HZ_DIR, u"HZDIR"}, {TXT_SK_SECTOR_BEEP, u"BEEP"}, {TXT_SK_EDM_SETUP, u"EDM"},
    {TXT_SK_EDM_MODE, u"MODE"}, {TXT_SK_REFLECTOR_HEIGHT, u"R.HT"}, {TXT_SK_INSTRUMENT_HEIGHT, u"I.HT"},
    {TXT_HZ_ENTRY, u"Enter Hz"}, {TXT_SET_HZ, u"SET HZ"},
};
// clang-format on

// Offsets from the layout base; NEW_PAGE starts the second page. The
// second page of 300 shows the last measurement, so that the point just
// recorded stays there until the next one.
// clang-format off
constexpr FieldS LAYOUT_300[] = {
    {PT, 28, TXT_POINT_ID, EDIT}, {DIST, 40, TXT_REFLECTOR_HEIGHT, EDIT}, {STRING_16, 7, TXT_CODE, EDIT}, {ANG, 29, TXT_HZ},
    {ANG, 30, TXT_V}, {0, NEW_PAGE, 0},
    {DIST, 33, TXT_SLOPE}, {DIST, 36, TXT_HORIZONTAL}, {DIST, 39, TXT_HEIGHT_DIFFERENCE},
    {COORD, 44, TXT_EAST}, {COORD, 47, TXT_NORTH}, {COORD, 50, TXT_HEIGHT},
};
constexpr FieldS LAYOUT_400[] = {
    {PT, 28, TXT_POINT_ID, EDIT}, {DIST, 40, TXT_REFLECTOR_HEIGHT, EDIT}, {STRING_16, 7, TXT_CODE, EDIT},
    {DIST, 32, TXT_SLOPE}, {DIST, 35, TXT_HORIZONTAL}, {DIST, 38, TXT_HEIGHT_DIFFERENCE}, {0, NEW_PAGE, 0},
    {ANG, 29, TXT_HZ}, {ANG, 30, TXT_V}, {COORD, 43, TXT_EAST}, {COORD, 46, TXT_NORTH}, {COORD, 49, TXT_HEIGHT},
};
constexpr FieldS LAYOUT_500[] = {
    {PT, 28, TXT_POINT_ID, EDIT}, {STRING_16, 7, TXT_CODE, EDIT}, {COORD, 44, TXT_EAST}, {COORD, 47, TXT_NORTH},
    {COORD, 50, TXT_HEIGHT}, {ANG, 29, TXT_HZ}, {0, NEW_PAGE, 0},
    {DIST, 40, TXT_REFLECTOR_HEIGHT, EDIT}, {DIST, 41, TXT_INSTRUMENT_HEIGHT, EDIT}, {DIST, 33, TXT_SLOPE},
    {DIST, 36, TXT_HORIZONTAL}, {DIST, 39, TXT_HEIGHT_DIFFERENCE},
};
constexpr FieldS LAYOUT_600[] = {
    {PT, 28, TXT_POINT_ID, EDIT}, {DIST, 40, TXT_REFLECTOR_HEIGHT, EDIT}, {DIST, 41, TXT_INSTRUMENT_HEIGHT, EDIT},
    {STRING_16, 51, TXT_PRISM}, {STRING_6, 52, TXT_CONSTANT}, {STRING_6, 53, TXT_PPM}, {0, NEW_PAGE, 0},
    {ANG, 29, TXT_HZ}, {ANG, 30, TXT_V}, {DIST, 31, TXT_SLOPE}, {DIST, 34, TXT_HORIZONTAL},
    {DIST, 37, TXT_HEIGHT_DIFFERENCE}, {STRING_16, 7, TXT_CODE, EDIT},
};
// clang-format on

// Four levels of four on each page. The first page: measuring, Hz,
// layouts, the rest.
// clang-format off
constexpr SoftkeyS SOFTKEYS[] = {
    {MerBaseDlgC::SK_MEASURE_RECORD, TXT_SK_ALL}, {MerBaseDlgC::SK_MEASURE, TXT_SK_DIST},
    {MerBaseDlgC::SK_RECORD, TXT_SK_REC}, {LEVEL_NEXT, TXT_SK_MORE},
    {MerBaseDlgC::SK_SET_HZ, TXT_SK_SET_HZ}, {MerBaseDlgC::SK_HZ_ZERO, TXT_SK_HZ_ZERO},
    {MerBaseDlgC::SK_HZ_ENTRY, TXT_SK_HZ_ENTRY}, {LEVEL_NEXT, TXT_SK_MORE},
    {MerBaseDlgC::SK_LAYOUT_300, TXT_SK_300}, {MerBaseDlgC::SK_LAYOUT_400, TXT_SK_400},
    {MerBaseDlgC::SK_LAYOUT_500, TXT_SK_500}, {LEVEL_NEXT, TXT_SK_MORE},
    {MerBaseDlgC::SK_LAYOUT_600, TXT_SK_600}, {MerBaseDlgC::SK_STATION, TXT_SK_STATION},
    {MeasPageDlgC::SK_QUICK_CODE, TXT_SK_QUICK_CODE}, {LEVEL_FIRST, TXT_SK_MORE},
};
// The programs it starts, in place of the Hz level on layout 600.
constexpr SoftkeyS PROGRAM_SOFTKEYS[] = {
    {MerBaseDlgC::SK_TAC, TXT_SK_TAC}, {MerBaseDlgC::SK_STAKE_OUT, TXT_SK_STAKE_OUT},
    {MerBaseDlgC::SK_HEIGHT_TRANSFER, TXT_SK_HEIGHT_TRANSFER}, {LEVEL_NEXT, TXT_SK_MORE},
};
// The second page opens on the measuring level as the first does; then the
// level the first page leaves out (the programs, on 600 the Hz level) and
// the instrument settings. What has another way stays off it: the station
// is on the first page, the reflector height is a field of every layout,
// and the EDM mode is in the FNC menu.
constexpr SoftkeyS SETTINGS_SOFTKEYS[] = {
    {MerBaseDlgC::SK_MEASURE_RECORD, TXT_SK_ALL}, {MerBaseDlgC::SK_MEASURE, TXT_SK_DIST},
    {MerBaseDlgC::SK_RECORD, TXT_SK_REC}, {LEVEL_NEXT, TXT_SK_MORE},
    {MerBaseDlgC::SK_TAC, TXT_SK_TAC}, {MerBaseDlgC::SK_STAKE_OUT, TXT_SK_STAKE_OUT},
    {MerBaseDlgC::SK_HEIGHT_TRANSFER, TXT_SK_HEIGHT_TRANSFER}, {LEVEL_NEXT, TXT_SK_MORE},
    {MerBaseDlgC::SK_COMPENSATOR, TXT_SK_COMPENSATOR}, {MerBaseDlgC::SK_V_MODE, TXT_SK_V_MODE},
    {MerBaseDlgC::SK_HZ_DIR, TXT_SK_HZ_DIR}, {LEVEL_NEXT, TXT_SK_MORE},
    {MerBaseDlgC::SK_SECTOR_BEEP, TXT_SK_SECTOR_BEEP}, {MerBaseDlgC::SK_EDM_SETUP, TXT_SK_EDM_SETUP},
    {MerBaseDlgC::SK_INSTRUMENT_HEIGHT, TXT_SK_INSTRUMENT_HEIGHT}, {LEVEL_FIRST, TXT_SK_MORE},
};
// clang-format on

using SoftkeyBarT = std::array<SoftkeyS, std::size(SOFTKEYS)>;
using SettingsBarT = std::array<SoftkeyS, std::size(SETTINGS_SOFTKEYS)>;

// The bars of a layout: on 600 the programs it starts take the Hz level of
// the first page, and the Hz level theirs on the second.
bool addLayout(CLayout& io_layout, std::int32_t i_base, std::span<const FieldS> i_fields)
{
    SoftkeyBarT bar{};
    SettingsBarT settings{};
    std::copy(std::begin(SOFTKEYS), std::end(SOFTKEYS), bar.begin());
    std::copy(std::begin(SETTINGS_SOFTKEYS), std::end(SETTINGS_SOFTKEYS), settings.begin());
    if (i_base == 600) {
        std::copy(std::begin(PROGRAM_SOFTKEYS), std::end(PROGRAM_SOFTKEYS), bar.begin() + 4);
        std::copy(std::begin(SOFTKEYS) + 4, std::begin(SOFTKEYS) + 8, settings.begin() + 4);
    }
    return addPage(io_layout, i_base, i_fields, bar, settings);
}

bool addStationInput(CLayout& io_layout)
{
    static constexpr FieldS FIELDS[] = {
        {PT, 701, TXT_STATION}, {STRING_16, 702, TXT_STATION_CODE}, {DIST, 703, TXT_INSTRUMENT_HEIGHT},
        {COORD, 704, TXT_EAST}, {COORD, 705, TXT_NORTH}, {DIST, 706, TXT_HEIGHT},
    };
    bool bOk = io_layout.AddDialog(700, 700) && io_layout.AddPage();
    std::int16_t row = 0;
    for (const FieldS& field : FIELDS) {
        const auto y = static_cast<std::int16_t>(row * ROW);
        const auto focus = static_cast<std::int16_t>(row + 1);
        bOk = bOk && lay::text(io_layout, field.m_label, 0, y) &&
              io_layout.AddWidget(field.m_type, field.m_offset, 0, 0, VALUE_X, y, focus, focus);
        ++row;
    }
    return bOk && lay::softkeys(io_layout, 707, MerStationInputDlgC::SK_LEAVE, TXT_SK_LEAVE,
                                MerStationInputDlgC::SK_STORE, TXT_SK_STORE);
}

// A title and one Hz field over the bar of set and leave.
bool addHzDialog(CLayout& io_layout, std::int32_t i_dialogId, std::int32_t i_sk1, std::int32_t i_label1,
                 std::int32_t i_sk2, std::int32_t i_label2)
{
    return io_layout.AddDialog(i_dialogId, i_dialogId) && io_layout.AddPage() &&
           lay::text(io_layout, i_dialogId, 0, 0) && lay::text(io_layout, TXT_HZ, 0, ROW) &&
           io_layout.AddWidget(ANG, i_dialogId + 1, 0, 0, VALUE_X, ROW, 1, 1) &&
           lay::softkeys(io_layout, i_dialogId + 2, static_cast<std::int16_t>(i_sk1), i_label1,
                         static_cast<std::int16_t>(i_sk2), i_label2);
}

} // namespace

bool addMer(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    bOk = bOk && addLayout(io_layout, 300, LAYOUT_300) && addLayout(io_layout, 400, LAYOUT_400) &&
          addLayout(io_layout, 500, LAYOUT_500) && addLayout(io_layout, 600, LAYOUT_600) &&
          addStationInput(io_layout) &&
          addHzDialog(io_layout, 720, MerHzEntryMsgC::SK_SET, TXT_SK_SET, MerHzEntryMsgC::SK_LEAVE, TXT_SK_LEAVE) &&
          addHzDialog(io_layout, 730, SetHzDlgC::SK_SET, TXT_SK_SET, SetHzDlgC::SK_LEAVE, TXT_SK_LEAVE);
    // The zero softkey of the Hz setting shares the bar.
    return bOk && io_layout.addSoftkey(2, SetHzDlgC::SK_ZERO, TXT_SK_ZERO);
}

} // namespace ostrel::ui
