// The settings menus: the system settings dialog (11310), the main
// settings menu (800) with its picture buttons, the settings page (1200) on
// three pages, the dialogs the settings lead to, and the settings' boxes.
#include <cstdint>

#include "appl/mnu/mnu_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/stnform.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

using form::FieldS;
using form::FormS;
using form::SoftkeyS;

// A selection list of 13 characters.
constexpr std::int32_t SELECTION = 1024;
constexpr std::int32_t TXT_YES = 1522;
constexpr std::int32_t TXT_NO = 1523;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// The entries of the settings page's lists; 70 and 71 (on, off) are the
// shared ones.
constexpr TextS LIST_TEXTS[] = {
    {1400, u"Zenith 0"},  {1401, u"Horizon 0"},  {1403, u"Dual axis"},   {1404, u"Single axis"},
    {1405, u"Soft"},      {1406, u"Loud"},       {1407, u"Clockwise"},   {1408, u"Anticlockw."},
    {1409, u"Low"},       {1410, u"Medium"},     {1411, u"High"},        {1412, u"Interface"},
    {1413, u"Job"},       {1414, u"Standard"},   {1415, u"Extended"},    {1416, u"Variant 1"},
    {1417, u"Variant 2"}, {1418, u"None"},       {1419, u"Single"},      {1420, u"Repeated"},
    {1421, u"DMS"},       {1423, u"Decimal deg"}, {1432, u"hPa"},        {1433, u"mmHg"},
    {1434, u"inHg"},      {1438, u"Standard"},   {1439, u"Extended"},
};

constexpr FieldS SETTINGS_FIELDS[] = {
    {SELECTION, 1201, u"Contrast", true},     {SELECTION, 1204, u"V angle", true},
    {SELECTION, 1205, u"Compensator", true},  {SELECTION, 1206, u"Sector beep", true},
    {SELECTION, 1207, u"Beep", true},         {SELECTION, 1208, u"Hz direction", true},
    {SELECTION, 1209, u"Illumination", true}, {SELECTION, 1211, u"Record to", true},
    {SELECTION, 1212, u"Record form", true},  {SELECTION, 1213, u"Block names", true},
    {SELECTION, 1214, u"Auto off", true},     {SELECTION, 1215, u"Point ids", true},
    {SELECTION, 1218, u"Angle unit", true},   {SELECTION, 1217, u"Resolution", true},
    {SELECTION, 1221, u"Pressure", true},     {SELECTION, 1223, u"Coord. order", true},
};
constexpr SoftkeyS SETTINGS_SOFTKEYS[] = {{1225, u"PREV"}, {1226, u"NEXT"}, {1227, u"ACCEPT"}, {1228, u"QUIT"}};

// Dialogs that the next step of the settings fills.
constexpr FormS PLAIN_FORMS[] = {
    {1450, u"Communication", {}, 1456, {}},
    {1600, u"Start-up sequence", {}, 1630, {}},
    {900, u"Status", {}, 918, {}},
};

bool addSystemSettings(CLayout& io_layout)
{
    constexpr std::int32_t DIALOG = 11310;
    constexpr TextS LINES[] = {{11311, u"1 Settings"},     {11312, u"2 Communication"}, {11313, u"3 EDM set-up"},
                               {11314, u"4 Start-up seq."}, {11315, u"5 Status"}};
    bool bOk = io_layout.AddText(DIALOG, u"SYSTEM SETTINGS") && io_layout.AddDialog(DIALOG, DIALOG) &&
               io_layout.AddPage() && lay::text(io_layout, DIALOG, 0, 0);
    int line = 0;
    for (const TextS& text : LINES) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText) && lay::text(io_layout, text.m_id, 0, lay::lineY(line++));
    }
    return bOk;
}

// Four picture buttons a page under the title; the softkeys lead to the same
// entries, three a level with the level key on F4.
bool addMainSettingsMenu(CLayout& io_layout)
{
    static constexpr SoftkeyS ENTRIES[] = {{802, u"PROG"},  {803, u"EDM"},   {804, u"DATA"}, {805, u"DOWNL"},
                                    {806, u"SET"},   {807, u"CALIB"}, {808, u"COM"},  {809, u"STATUS"},
                                    {810, u"START"}, {811, u"STOP"}};
    const FormS MENU{800, u"MAIN SETTINGS", {}, 801, ENTRIES};
    constexpr int PER_PAGE = 4;
    constexpr std::int16_t BUTTON_Y = 18;
    constexpr std::int16_t BUTTON_STEP = 68;
    constexpr std::int16_t FIRST_X = 8;
    bool bOk = io_layout.AddText(MENU.m_dialogId, MENU.m_pTitle);
    for (const SoftkeyS& entry : ENTRIES) {
        bOk = bOk && io_layout.AddText(entry.m_id, entry.m_pLabel);
    }
    bOk = bOk && io_layout.AddDialog(MENU.m_dialogId, MENU.m_dialogId);
    constexpr int COUNT = static_cast<int>(std::size(ENTRIES));
    for (int first = 0; first < COUNT && bOk; first += PER_PAGE) {
        bOk = bOk && io_layout.AddPage() && lay::text(io_layout, MENU.m_dialogId, 0, 0);
        for (int i = first; i < first + PER_PAGE && i < COUNT; ++i) {
            const auto x = static_cast<std::int16_t>(FIRST_X + BUTTON_STEP * (i - first));
            const auto order = static_cast<std::int16_t>(i + 1);
            bOk = bOk && io_layout.AddWidget(WidgetC::WDG_BUTTON, ENTRIES[i].m_id, ENTRIES[i].m_id, 0, x, BUTTON_Y,
                                             order, order);
        }
        bOk = bOk && form::addSoftkeyBar(io_layout, MENU);
    }
    return bOk;
}

} // namespace

bool addMnu(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : LIST_TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    bOk = bOk && form::addForm(io_layout, {1200, u"SETTINGS", SETTINGS_FIELDS, 1224, SETTINGS_SOFTKEYS});
    bOk = bOk && addSystemSettings(io_layout) && addMainSettingsMenu(io_layout);
    for (const FormS& dialog : PLAIN_FORMS) {
        bOk = bOk && form::addForm(io_layout, dialog);
    }
    bOk = bOk && io_layout.AddText(TXT_YES, u"YES") && io_layout.AddText(TXT_NO, u"NO");
    constexpr TextS BOX_TEXTS[] = {{1500, u"Saving settings"}, {1520, u"Quit without saving?"}};
    for (const combox::BoxS& row : mnubox::boxes()) {
        for (const TextS& box : BOX_TEXTS) {
            if (box.m_id == row.m_dialogId) {
                bOk = bOk && lay::messageBox(io_layout, row, box.m_pText, TXT_YES, TXT_NO);
            }
        }
    }
    return bOk;
}

} // namespace ostrel::ui
