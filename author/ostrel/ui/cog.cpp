// The COGO program: its name, its menus (11000 and the sub-menus 11010,
// 11017, 11027: numbered entries and a softkey for each action), its input
// dialogs and its boxes, laid out from their rows of the COGO box table;
// each box's message is the text of its dialog id, as each dialog's title
// is.
#include <cstdint>
#include <span>

#include "appl/cog/cog_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey label.
constexpr std::int32_t TXT_OK = 6900;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// The task names, by which a stored point tells its task, and the notes
// stored with the computed points as their code.
// clang-format off
constexpr TextS TEXTS[] = {
    {148, u"Traverse"},          {149, u"Brg-Brg Intersection"}, {150, u"Brg-Dist Intersection"},
    {151, u"Dist-Dist Intersection"}, {152, u"4-Point Intersection"}, {153, u"Point by Dist-Offset"},
    {154, u"Extension"},
    {10607, u"COGO Traverse"},   {10608, u"COGO Brg-Brg"},       {10609, u"COGO Brg-Dist"},
    {10610, u"COGO Dist-Dist"},  {10611, u"COGO 4-Point"},       {10613, u"COGO Dist-Offset"},
    {10614, u"COGO Extension"},
};
// clang-format on

constexpr std::int32_t TXT_APPL_NAME = 89;

// An entry or softkey: its id, also its text id, and its text.
struct ItemS {
    std::int16_t m_id;
    const char16_t* m_pText;
};

struct MenuS {
    std::int16_t m_dialogId;
    const char16_t* m_pTitle;
    std::int16_t m_softkeysId;
    std::span<const ItemS> m_entries;
    std::span<const ItemS> m_softkeys;
};

// clang-format off
constexpr ItemS MAIN_ENTRIES[] = {{11001, u"Inverse / Traverse"}, {11002, u"Intersections"},
                                  {11003, u"Offsets"},            {11004, u"Extension"}};
constexpr ItemS MAIN_SOFTKEYS[] = {{11006, u"INV"}, {11007, u"INT"}, {11008, u"OFS"}, {11009, u"EXT"}};
constexpr ItemS INV_TRA_ENTRIES[] = {{11011, u"Inverse"}, {11012, u"Traverse"}};
constexpr ItemS INV_TRA_SOFTKEYS[] = {{11014, u"INV"}, {11015, u"TRAV"}, {11016, u"MENU"}};
constexpr ItemS INTER_ENTRIES[] = {{11018, u"Brg-Brg"}, {11019, u"Brg-Dist"},
                                   {11020, u"Dist-Dist"}, {11021, u"4-Point"}};
constexpr ItemS INTER_SOFTKEYS[] = {{11023, u"B-B"}, {11024, u"B-D"}, {11025, u"D-D"}, {11026, u"4-PT"}};
constexpr ItemS OFFSET_ENTRIES[] = {{11028, u"Dist-Offset"}, {11029, u"Point by Dist-Offset"},
                                    {11030, u"Main menu"}};
constexpr ItemS OFFSET_SOFTKEYS[] = {{11032, u"D-O"}, {11033, u"PT"}, {11034, u"MENU"}};

constexpr MenuS MENUS[] = {
    {11000, u"COGO",               11005, MAIN_ENTRIES,    MAIN_SOFTKEYS},
    {11010, u"INVERSE / TRAVERSE", 11013, INV_TRA_ENTRIES, INV_TRA_SOFTKEYS},
    {11017, u"INTERSECTIONS",      11022, INTER_ENTRIES,   INTER_SOFTKEYS},
    {11027, u"OFFSETS",            11031, OFFSET_ENTRIES,  OFFSET_SOFTKEYS},
};

// The input dialogs, by their titles.
constexpr ItemS INPUT_DIALOGS[] = {
    {11035, u"INVERSE"},  {11105, u"TRAVERSE"},  {11118, u"BRG-BRG"},      {11130, u"BRG-DIST"},
    {11154, u"DIST-DIST"}, {11167, u"4-POINT"},  {11179, u"DIST-OFFSET"},  {11205, u"PT BY DIST-OFFSET"},
    {11217, u"EXTENSION"},
};

// The boxes' messages.
constexpr ItemS BOX_TEXTS[] = {
    {11090, u"Recorded"},                {11093, u"Point has no coordinates"},
    {11096, u"No solution"},             {11099, u"No point id"},
    {11102, u"Measure distance first"},  {11251, u"Select a point field"},
    {11254, u"Identical points"},        {11257, u"Distance below zero"},
    {11260, u"Input missing"},           {11267, u"Identical point ids"},
};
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
    bOk = bOk && io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_menu.m_softkeysId, 0, 0, 0, 0, 0, 0);
    std::int16_t position = 0;
    for (const ItemS& softkey : i_menu.m_softkeys) {
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pText) &&
              io_layout.addSoftkey(position++, softkey.m_id, softkey.m_id);
    }
    return bOk;
}

const char16_t* boxText(std::uint16_t i_dialogId)
{
    for (const ItemS& item : BOX_TEXTS) {
        if (item.m_id == i_dialogId) {
            return item.m_pText;
        }
    }
    return u"";
}

} // namespace

bool addCog(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(TXT_APPL_NAME, u"COGO");
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    for (const MenuS& menu : MENUS) {
        bOk = bOk && addMenu(io_layout, menu);
    }
    for (const ItemS& dialog : INPUT_DIALOGS) {
        bOk = bOk && io_layout.AddText(dialog.m_id, dialog.m_pText) &&
              io_layout.AddDialog(dialog.m_id, dialog.m_id) && io_layout.AddPage() &&
              lay::text(io_layout, dialog.m_id, 0, 0);
    }
    for (const combox::BoxS& box : cogbox::boxes()) {
        bOk = bOk && lay::messageBox(io_layout, box, boxText(box.m_dialogId), TXT_OK);
    }
    return bOk;
}

} // namespace ostrel::ui
