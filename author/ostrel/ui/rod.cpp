// The road program: its name, its four menus (numbered entries and a
// softkey bar each), the dialogs that its menus lead to, and its boxes, laid
// out from their rows of the road box table; each box's message is the
// text of its dialog id, as each dialog's title is.
#include <cstdint>
#include <span>

#include "appl/rod/rod_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey labels.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

constexpr std::int32_t TXT_APPL_NAME = 90;

struct BoxTextS {
    std::uint16_t m_dialogId;
    const char16_t* m_pMessage;
};

// At most 22 characters, so that the line fits the display.
constexpr BoxTextS BOX_TEXTS[] = {
    {15275, u"Invalid input"},
    {15330, u"Quit road program?"},
    {15350, u"Preparing transfer"},
    {15280, u"Stored"},
};

bool addBoxes(CLayout& io_layout)
{
    bool bOk = true;
    for (const combox::BoxS& box : rodbox::boxes()) {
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

struct ItemS {
    std::int16_t m_id;
    const char16_t* m_pText;
};

struct MenuS {
    std::int16_t m_dialogId;
    const char16_t* m_pTitle;
    std::int16_t m_softkeysId;
    std::span<const ItemS> m_entries;
    std::span<const lay::SoftkeyS> m_softkeys;
};

// clang-format off
constexpr ItemS MAIN_ENTRIES[] = {{15015, u"Edit alignment/points"}, {15016, u"Layout"},
                                  {15019, u"Data transfer"},         {15017, u"View results"}};
constexpr lay::SoftkeyS MAIN_SOFTKEYS[] = {{15012, u"EDIT"}, {15013, u"LAYOUT"}, {15018, u"TRANS"},
                                           {15014, u"VIEW"}};
constexpr ItemS EDIT_ENTRIES[] = {{15021, u"Coordinate points"}, {15022, u"Horiz. alignment"}};
constexpr lay::SoftkeyS EDIT_SOFTKEYS[] = {{15026, u"POINTS"}, {15027, u"H-ALIGN"}, {15028, u"V-ALIGN"},
                                           {15029, u"X-SECT"}, {15033, u"TEMPL"},   {15034, u"LAYOUT"},
                                           {15035, u"START"}};
constexpr ItemS LAYOUT_ENTRIES[] = {{15041, u"Centre-line / side"}, {15042, u"Cross-section survey"}};
constexpr lay::SoftkeyS LAYOUT_SOFTKEYS[] = {{15046, u"C/S"},   {15047, u"X-SECT"}, {15048, u"SLOPE"},
                                             {15049, u"PROF"},  {15053, u"TEMPL"},  {15054, u"CHECK"},
                                             {15055, u"REF"}};
constexpr ItemS VIEW_ENTRIES[] = {{15454, u"Stake-out results"}, {15455, u"Cross-section results"}};
constexpr lay::SoftkeyS VIEW_SOFTKEYS[] = {{15452, u"S-O"}, {15453, u"X-SECT"}};

constexpr MenuS MENUS[] = {
    {15010, u"Road",               15011, MAIN_ENTRIES,   MAIN_SOFTKEYS},
    {15020, u"Road edit",          15025, EDIT_ENTRIES,   EDIT_SOFTKEYS},
    {15040, u"Road layout",        15045, LAYOUT_ENTRIES, LAYOUT_SOFTKEYS},
    {15450, u"Road results",       15451, VIEW_ENTRIES,   VIEW_SOFTKEYS},
};

// The dialogs the menus lead to, each with its title for now.
constexpr ItemS STEPS[] = {
    {15060, u"Data transfer"},        {15070, u"Cross-section survey"}, {15090, u"Centre-line / side"},
    {15120, u"Coordinate points"},    {15140, u"Enter point"},          {15160, u"Input method"},
    {15170, u"Alignment elements"},   {15190, u"Enter element"},
    {15470, u"Stake-out results"},    {15490, u"Cross-section results"},
};

using W = WidgetC;

// Entry and viewer of the intersection points: the title, the fields one a
// line, the softkeys.
constexpr lay::FieldRowS IP_ENTRY_ROWS[] = {
    {W::WDG_STRING, 15231, u"IP no.", 0},        {W::WDG_COORDINATE, 15232, u"Chainage", 1},
    {W::WDG_COORDINATE, 15233, u"North", 2},     {W::WDG_COORDINATE, 15234, u"East", 3},
    {W::WDG_ANGLE, 15235, u"Deflection", 4},     {W::WDG_COORDINATE, 15236, u"Radius", 5},
    {W::WDG_DISTANCE, 15237, u"Spiral length", 6},
};
constexpr lay::SoftkeyS IP_ENTRY_SOFTKEYS[] = {{15239, u"STORE"}, {15240, u"CHECK"}, {15241, u"MENU"}};
constexpr lay::FieldRowS IP_VIEW_ROWS[] = {
    {W::WDG_SELECTION, 15212, u"Chainage", 1},   {W::WDG_COORDINATE, 15213, u"North", 0},
    {W::WDG_COORDINATE, 15214, u"East", 0},      {W::WDG_ANGLE, 15215, u"Deflection", 0},
    {W::WDG_COORDINATE, 15216, u"Radius", 0},    {W::WDG_DISTANCE, 15217, u"Spiral length", 0},
};
constexpr lay::SoftkeyS IP_VIEW_SOFTKEYS[] = {{15219, u"NEW"}, {15220, u"CHECK"}, {15221, u"DEL"}};
constexpr std::int16_t PAGE_X = 230;

bool addIpDialogs(CLayout& io_layout)
{
    return io_layout.AddText(15230, u"Enter IP") && io_layout.AddDialog(15230, 15230) && io_layout.AddPage() &&
           lay::text(io_layout, 15230, 0, 0) && lay::fieldRows(io_layout, IP_ENTRY_ROWS, lay::lineY(0), true) &&
           lay::softkeyBar(io_layout, 15238, IP_ENTRY_SOFTKEYS) && io_layout.AddText(15210, u"Intersection points") &&
           io_layout.AddDialog(15210, 15210) && io_layout.AddPage() && lay::text(io_layout, 15210, 0, 0) &&
           io_layout.AddWidget(W::WDG_STRING, 15211, 0, 0, PAGE_X, 0, 0, 0) &&
           lay::fieldRows(io_layout, IP_VIEW_ROWS, lay::lineY(0), true) &&
           lay::softkeyBar(io_layout, 15218, IP_VIEW_SOFTKEYS);
}

// The alignment check's box: its two results under the message.
constexpr lay::FieldRowS CHECK_ROWS[] = {
    {W::WDG_ANGLE_DIFFERENCE, 15251, u"Angle diff.", 0},
    {W::WDG_DISTANCE, 15252, u"Length diff.", 0},
};

bool addCheckBox(CLayout& io_layout)
{
    return lay::messageBox(io_layout, rodbox::box(15250), u"Alignment check", TXT_OK) &&
           lay::fieldRows(io_layout, CHECK_ROWS, lay::lineY(1), true);
}
// clang-format on

bool addMenu(CLayout& io_layout, const MenuS& i_menu)
{
    bool bOk = io_layout.AddText(i_menu.m_dialogId, i_menu.m_pTitle) &&
               io_layout.AddDialog(i_menu.m_dialogId, i_menu.m_dialogId) && io_layout.AddPage() &&
               lay::text(io_layout, i_menu.m_dialogId, 0, 0);
    std::int16_t number = 0;
    for (const ItemS& entry : i_menu.m_entries) {
        ++number;
        bOk = bOk && io_layout.AddText(entry.m_id, entry.m_pText) &&
              io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, entry.m_id, entry.m_id, number, 0,
                                  lay::lineY(number - 1), 0, 0);
    }
    return bOk && lay::softkeyBar(io_layout, i_menu.m_softkeysId, i_menu.m_softkeys);
}

bool addSteps(CLayout& io_layout)
{
    bool bOk = true;
    for (const ItemS& step : STEPS) {
        bOk = bOk && io_layout.AddText(step.m_id, step.m_pText) && io_layout.AddDialog(step.m_id, step.m_id) &&
              io_layout.AddPage() && lay::text(io_layout, step.m_id, 0, 0);
    }
    return bOk;
}

} // namespace

bool addRod(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(TXT_APPL_NAME, u"Road") && addBoxes(io_layout) && addCheckBox(io_layout) &&
               addSteps(io_layout) && addIpDialogs(io_layout);
    for (const MenuS& menu : MENUS) {
        bOk = bOk && addMenu(io_layout, menu);
    }
    return bOk;
}

} // namespace ostrel::ui
