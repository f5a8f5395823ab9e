// Reference line and arc: the program's message boxes.
#include <cstdint>
#include <span>

#include "appl/rli/rli_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The shared softkey labels of the common set.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

struct BoxTextS {
    std::uint16_t m_dialogId;
    const char16_t* m_pMessage;
};

// At most 22 characters, so that the line fits the display.
constexpr BoxTextS BOX_TEXTS[] = {
    {5720, u"Points too close"},
    {5730, u"Point not usable"},
    {5740, u"Point recorded"},
    {11970, u"Arc points invalid"},
    {11996, u"Value not accepted"},
    {6580, u"Leave this step?"},
};

bool addBoxes(CLayout& io_layout)
{
    bool bOk = true;
    for (const combox::BoxS& box : rlibox::boxes()) {
        for (const BoxTextS& text : BOX_TEXTS) {
            if (text.m_dialogId == box.m_dialogId) {
                const bool bQuestion = box.m_sk2 != combox::NONE;
                bOk = bOk && lay::messageBox(io_layout, box, text.m_pMessage, bQuestion ? TXT_YES : TXT_OK,
                                             bQuestion ? TXT_NO : 0);
            }
        }
    }
    return bOk;
}

constexpr std::int32_t TXT_TITLE = 11704;
constexpr std::int32_t TXT_LINE = 11705;
constexpr std::int32_t TXT_ARC = 11706;
constexpr std::int16_t PICTURE_Y = 20;
constexpr std::int16_t NAME_Y = 84;
constexpr std::int16_t LINE_X = 50;
constexpr std::int16_t ARC_X = 170;

// The two pictures side by side under the title, each named below.
bool addChoice(CLayout& io_layout)
{
    const lay::SoftkeyS softkeys[] = {{11702, u"LINE"}, {11703, u"ARC"}};
    return io_layout.AddText(TXT_TITLE, u"Reference line") && io_layout.AddText(TXT_LINE, u"Line") &&
           io_layout.AddText(TXT_ARC, u"Arc") && io_layout.AddDialog(11700, 11700) && io_layout.AddPage() &&
           lay::text(io_layout, TXT_TITLE, 0, 0) &&
           io_layout.AddWidget(WidgetC::WDG_BUTTON, 11702, TXT_LINE, 0, LINE_X, PICTURE_Y, 1, 1) &&
           io_layout.AddWidget(WidgetC::WDG_BUTTON, 11703, TXT_ARC, 0, ARC_X, PICTURE_Y, 2, 2) &&
           lay::text(io_layout, TXT_LINE, LINE_X, NAME_Y) && lay::text(io_layout, TXT_ARC, ARC_X, NAME_Y) &&
           lay::softkeyBar(io_layout, 11701, softkeys);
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
    const lay::SoftkeyS softkeys[] = {{11712, u"C+R"}, {11713, u"C+S"}, {11714, u"C+S+E"}, {11715, u"S+E+R"}};
    bool bOk = io_layout.AddText(11710, u"Define the arc") && io_layout.AddDialog(11710, 11710) &&
               io_layout.AddPage() && lay::text(io_layout, 11710, 0, 0);
    std::int16_t number = 0;
    for (const LineS& line : ARC_METHODS) {
        ++number;
        bOk = bOk && io_layout.AddText(line.m_id, line.m_pText) &&
              io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, line.m_id, line.m_id, number, 0,
                                  lay::lineY(number - 1), 0, 0);
    }
    return bOk && lay::softkeyBar(io_layout, 11711, softkeys);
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

bool addPointDialog(CLayout& io_layout, const PointDlgS& i_dlg)
{
    const std::int32_t b = i_dlg.m_id;
    const std::int32_t type = WidgetC::WDG_DISTANCE;
    const lay::FieldRowS page1[] = {
        {WidgetC::WDG_POINTNO, b + 1, u"Point", 1},  {type, b + 22, u"Refl. height", 2},
        {WidgetC::WDG_ANGLE, b + 2, u"Hz", 0},       {WidgetC::WDG_ANGLE, b + 3, u"V", 0},
        {type, b + 8, u"Hor. dist.", 0},             {WidgetC::WDG_COORDINATE, b + 13, u"East", 0},
        {WidgetC::WDG_COORDINATE, b + 14, u"North", 0}, {WidgetC::WDG_COORDINATE, b + 15, u"Height", 0},
    };
    const lay::FieldRowS page2[] = {
        {type, b + 5, u"Slope dist.", 0},
        {type, b + 11, u"Height diff.", 0},
        {WidgetC::WDG_POINTNO, 5573, u"Base point 1", 0},
    };
    const lay::SoftkeyS softkeys[] = {
        {static_cast<std::int16_t>(b + 32), u"ALL"},   {static_cast<std::int16_t>(b + 33), u"DIST"},
        {static_cast<std::int16_t>(b + 37), u"REC"},   {static_cast<std::int16_t>(b + 31), u"FIND"},
        {static_cast<std::int16_t>(b + 34), u"LIST"},  {static_cast<std::int16_t>(b + 35), u"COORD"},
        {static_cast<std::int16_t>(b + 36), u"EDM"},
    };
    const std::span<const lay::FieldRowS> second(page2, b == 5550 ? 3 : 2);
    return io_layout.AddText(b, i_dlg.m_pTitle) && io_layout.AddDialog(b, b) && io_layout.AddPage() &&
           lay::fieldRows(io_layout, page1, 0, true) && lay::softkeyBar(io_layout, b + 30, softkeys) &&
           io_layout.AddPage() && lay::fieldRows(io_layout, second, 0, true) &&
           lay::softkeyBar(io_layout, b + 30, softkeys);
}

// The dialogs of the other line and arc steps, each with its title and the
// softkeys that lead on.
struct StepS {
    std::int32_t m_id;
    const char16_t* m_pTitle;
    std::int32_t m_softkeysId;
    std::span<const lay::SoftkeyS> m_softkeys;
};
constexpr lay::SoftkeyS LINE_DEF_SOFTKEYS[] = {{5621, u"NEW"}, {5622, u"MEAS"}, {5623, u"STAKE"}};
constexpr lay::SoftkeyS LINE_MEASURE_SOFTKEYS[] = {{5655, u"LINE"}};
constexpr lay::SoftkeyS STAKE_DEF_SOFTKEYS[] = {{5681, u"LINE"}, {5682, u"MEAS"}};
constexpr lay::SoftkeyS STAKE_MEASURE_SOFTKEYS[] = {{5712, u"NEXT"}, {5713, u"BACK"}, {5715, u"LINE"}, {5716, u"NEW"}};
constexpr lay::SoftkeyS ARC_STAKE_MEASURE_SOFTKEYS[] = {
    {11990, u"NEXT"}, {11991, u"BACK"}, {11993, u"RESULT"}, {11994, u"NEW"}};

constexpr StepS STEPS[] = {
    {5600, u"Line definition", 5620, LINE_DEF_SOFTKEYS},
    {5630, u"Measure to line", 5650, LINE_MEASURE_SOFTKEYS},
    {5660, u"Stake out line", 5680, STAKE_DEF_SOFTKEYS},
    {5690, u"Stake-out measure", 5710, STAKE_MEASURE_SOFTKEYS},
    {11850, u"Arc radius", 0, {}},
    {11860, u"Arc result", 0, {}},
    {11870, u"Measure to arc", 0, {}},
    {11900, u"Arc stake-out", 0, {}},
    {11910, u"Stake by point", 0, {}},
    {11925, u"Stake by arc length", 0, {}},
    {11940, u"Stake by chord", 0, {}},
    {11955, u"Stake by angle", 0, {}},
    {11975, u"Arc stake measure", 11988, ARC_STAKE_MEASURE_SOFTKEYS},
};

bool addSteps(CLayout& io_layout)
{
    bool bOk = true;
    for (const PointDlgS& dlg : POINT_DLGS) {
        bOk = bOk && addPointDialog(io_layout, dlg);
    }
    for (const StepS& step : STEPS) {
        bOk = bOk && io_layout.AddText(step.m_id, step.m_pTitle) && io_layout.AddDialog(step.m_id, step.m_id) &&
              io_layout.AddPage() && lay::text(io_layout, step.m_id, 0, 0) &&
              (step.m_softkeys.empty() || lay::softkeyBar(io_layout, step.m_softkeysId, step.m_softkeys));
    }
    return bOk;
}

} // namespace

bool addRli(CLayout& io_layout)
{
    return addBoxes(io_layout) && addChoice(io_layout) && addArcChoice(io_layout) && addSteps(io_layout);
}

} // namespace ostrel::ui
