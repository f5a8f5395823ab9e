// The settings menus: the system settings dialog (11310), the main
// settings menu (800) with its picture buttons, the settings page (1200) on
// as many pages as its rows take, the status, time and date pages, the communication
// parameters, the start-up sequence, and the settings' boxes.
#include <cstdint>

#include "appl/mnu/mnu_dcl1.h"
#include "appl/mnu/mnu_dcl2.h"
#include "appl/mnu/mnu_dcom.h"
#include "appl/mnu/mnu_dqa1.h"
#include "appl/mnu/mnu_dqa2.h"
#include "appl/mnu/mnu_ds1.h"
#include "appl/mnu/mnu_dseq.h"
#include "appl/mnu/mnu_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/stnform.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

using form::FieldS;
using form::FormS;
using form::SoftkeyS;

// A selection list of 11 characters: the longest entry ("Anticlockw.",
// "Decimal deg", "Single axis").
constexpr std::int32_t SELECTION = 1022;
constexpr std::int32_t TXT_YES = 1522;
constexpr std::int32_t TXT_NO = 1523;
constexpr std::int32_t TXT_OK = 1672;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// The entries of the settings page's lists; 70 and 71 (on, off) are the
// shared ones. The block names give the records as observations (digit 0)
// or as coordinates (1); the pressure units are named for the values the
// settings page gives short 43 (hPa 0, mbar 2, mmHg 1).
constexpr TextS LIST_TEXTS[] = {
    {1400, u"Zenith 0"},  {1401, u"Horizon 0"},  {1403, u"Dual axis"},   {1404, u"Single axis"},
    {1405, u"Soft"},      {1406, u"Loud"},       {1407, u"Anticlockw."}, {1408, u"Clockwise"},
    {1409, u"Low"},       {1410, u"Medium"},     {1411, u"High"},        {1412, u"Interface"},
    {1413, u"Job"},       {1414, u"Standard"},   {1415, u"Extended"},    {1416, u"Observation"},
    {1417, u"Coordinates"}, {1418, u"None"},       {1419, u"Single"},      {1420, u"Repeated"},
    {1421, u"DMS"},       {1423, u"Decimal deg"}, {1432, u"hPa"},        {1433, u"mbar"},
    {1434, u"mmHg"},      {1438, u"Standard"},   {1439, u"Extended"},
};

constexpr FieldS SETTINGS_FIELDS[] = {
    {SELECTION, 1201, u"Contrast", true},     {SELECTION, 1204, u"V angle", true},
    {SELECTION, 1205, u"Compensator", true},  {SELECTION, 1206, u"Sector beep", true},
    {SELECTION, 1207, u"Beep", true},         {SELECTION, 1208, u"Hz dir.", true},
    {SELECTION, 1209, u"Lighting", true}, {SELECTION, 1211, u"Record to", true},
    {SELECTION, 1212, u"Record form", true},  {SELECTION, 1213, u"Block names", true},
    {SELECTION, 1214, u"Hz collim.", true},     {SELECTION, 1215, u"Point ids", true},
    {SELECTION, 1218, u"Angle unit", true},   {SELECTION, 1217, u"Resolution", true},
    {SELECTION, 1221, u"Pressure", true},     {SELECTION, 1223, u"Code order", true},
};
constexpr SoftkeyS SETTINGS_SOFTKEYS[] = {
    {MnuS1DlgC::DIALOG_ID + MnuS1DlgC::OFS_SK_PREVIOUS, u"PREV"},
    {MnuS1DlgC::DIALOG_ID + MnuS1DlgC::OFS_SK_NEXT, u"NEXT"},
    {MnuS1DlgC::DIALOG_ID + MnuS1DlgC::OFS_SK_ACCEPT, u"SAVE"},
    {MnuS1DlgC::DIALOG_ID + MnuS1DlgC::OFS_SK_QUIT, u"QUIT"},
};

// A text field of 12 characters.
constexpr std::int32_t STRING_12 = 2017;
// The instrument's name, as long as a name is ("Total station").
constexpr std::int32_t STRING_16 = 2021;

// The status pages, the time and date pages, the communication parameters
// and the start-up sequence.
constexpr FieldS STATUS_FIELDS[] = {
    {STRING_12, 901, u"Jobs"},          {STRING_12, 902, u"Memory"},
    {STRING_12, 903, u"Battery"},       {STRING_12, 904, u"USER key"},
    {STRING_12, 905, u"REC keys"},      {STRING_12, 906, u"Compensator"},
    {STRING_12, 907, u"Hz collim."},    {STRING_12, 908, u"Tilt axis"},
    {STRING_12, 909, u"Hz direction"},  {STRING_12, 910, u"Record to"},
    {STRING_12, 911, u"Auto off"},    {WidgetC::WDG_DATE, 912, u"Date"},
    {WidgetC::WDG_TIME, 913, u"Time"},  {STRING_12, 914, u"Temperature"},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 915, u"Cal. Hz coll."},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 916, u"Cal. tilt axis"},
    {WidgetC::WDG_ANGLE_DIFFERENCE, 917, u"Cal. V index"},
};
constexpr SoftkeyS STATUS_SOFTKEYS[] = {{MnuQa1DlgC::SK_PAGE_2, u"PG 2"}, {MnuQa1DlgC::SK_TIME, u"TIME"},
                                        {MnuQa1DlgC::SK_DATE, u"DATE"}, {MnuQa1DlgC::SK_MAIN_MENU, u"MENU"}};
constexpr FieldS STATUS_2_FIELDS[] = {
    {STRING_12, 1001, u"Firmware"}, {STRING_12, 1002, u"EDM firmw."}, {STRING_16, 1003, u"Instrument"},
    {STRING_12, 1004, u"Model"}, {STRING_12, 1005, u"Serial no."}, {STRING_12, 1006, u"EDM"},
    {STRING_12, 1007, u"Loader"},
};
constexpr SoftkeyS STATUS_2_SOFTKEYS[] = {{MnuQa2DlgC::SK_PAGE_1, u"PG 1"}, {MnuQa2DlgC::SK_MAIN_MENU, u"MENU"}};
constexpr FieldS TIME_FIELDS[] = {{WidgetC::WDG_TIME, 851, u"Clock"}, {WidgetC::WDG_TIME, 852, u"New time", true}};
constexpr SoftkeyS TIME_SOFTKEYS[] = {{MnuCl1DlgC::SK_KEEP, u"KEEP"}, {MnuCl1DlgC::SK_CANCEL, u"QUIT"}};
constexpr FieldS DATE_FIELDS[] = {{WidgetC::WDG_DATE, 871, u"Today"},
                                  {WidgetC::WDG_DATE, 872, u"New date", true},
                                  {SELECTION, 876, u"Date format", true}};
constexpr SoftkeyS DATE_SOFTKEYS[] = {{MnuCl2DlgC::SK_KEEP, u"KEEP"}, {MnuCl2DlgC::SK_CANCEL, u"QUIT"}};
constexpr FieldS COM_FIELDS[] = {{SELECTION, 1451, u"Baud rate", true}, {SELECTION, 1452, u"Data format", true},
                                 {SELECTION, 1453, u"Parity", true},    {SELECTION, 1454, u"Stop bits", true},
                                 {SELECTION, 1455, u"Handshake", true}};
constexpr SoftkeyS COM_SOFTKEYS[] = {{MnuComDlgC::SK_BACK, u"BACK"}, {MnuComDlgC::SK_SAVE, u"SAVE"},
                                     {MnuComDlgC::SK_QUIT, u"QUIT"}};
constexpr FieldS SEQ_FIELDS[] = {{SELECTION, 1610, u"Replay", true}};
constexpr SoftkeyS SEQ_SOFTKEYS[] = {{MnuSeqDlgC::SK_RECORD, u"REC"}, {MnuSeqDlgC::SK_RUN, u"RUN"},
                                     {MnuSeqDlgC::SK_NOTHING, u"---"}, {MnuSeqDlgC::SK_APPLY, u"OK"}};

// The settings program reads no page of its forms (the settings page turns
// its pages with PREV and NEXT, the others with PAGE): all are cut to fit.
// The pages of choices read as tables, their values in one column.
constexpr FormS FORMS[] = {
    {900, u"STATUS", STATUS_FIELDS, 918, STATUS_SOFTKEYS, true},
    {1000, u"STATUS 2", STATUS_2_FIELDS, 1008, STATUS_2_SOFTKEYS, true},
    {850, u"TIME", TIME_FIELDS, 853, TIME_SOFTKEYS, true, false, true},
    {870, u"DATE", DATE_FIELDS, 873, DATE_SOFTKEYS, true, false, true},
    {1450, u"COMMUNICATION", COM_FIELDS, 1456, COM_SOFTKEYS, true, false, true},
    {1600, u"START-UP SEQUENCE", SEQ_FIELDS, 1630, SEQ_SOFTKEYS, true, false, true},
};

// The shown values of the status pages and the entries of the lists.
constexpr TextS VALUE_TEXTS[] = {
    {31, u"Total station"}, {112, u"None"},        {113, u"Illumination"}, {114, u"Level"},
    {115, u"EDM mode"},     {116, u"Prism"},       {117, u"Hold angle"},   {118, u"Set angle"},
    {119, u"Offset"},       {120, u"Laser"},       {121, u"Guide light"},  {122, u"Units"},
    {123, u"Contrast"},     {124, u"Beep"},        {125, u"Record"},       {131, u"Record"},
    {132, u"Meas.+rec."},   {950, u"Dual axis"},   {951, u"Single axis"},  {952, u"Anticlockw."},
    {953, u"Clockwise"},  {954, u"Interface"},   {955, u"Job"},          {1011, u"Standard"},
    {1012, u"Long range"},  {1013, u"Reflectorl."}, {1014, u"Unknown"},    {1440, u"DD.MM.YYYY"},
    {1441, u"MM.DD.YYYY"},  {1442, u"YYYY.MM.DD"}, {1470, u"1200"},        {1471, u"2400"},
    {1472, u"4800"},        {1473, u"9600"},       {1476, u"7 bits"},      {1477, u"8 bits"},
    {1478, u"None"},        {1479, u"Even"},       {1480, u"Odd"},         {1481, u"1"},
    {1482, u"2"},           {1611, u"Off"},        {1612, u"On"},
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
                                    {806, u"SET"},   {807, u"CALIB"}, {808, u"COM"},  {809, u"STAT"},
                                    {810, u"START"}, {811, u"STOP"}};
    const FormS MENU{800, u"MAIN SETTINGS", {}, 801, ENTRIES};
    constexpr int PER_PAGE = 4;
    constexpr std::int16_t BUTTON_Y = lay::FIRST_LINE_Y;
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
    bOk = bOk && form::addForm(io_layout, {1200, u"SETTINGS", SETTINGS_FIELDS, 1224, SETTINGS_SOFTKEYS, true, false, true});
    bOk = bOk && addSystemSettings(io_layout) && addMainSettingsMenu(io_layout);
    for (const TextS& text : VALUE_TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    for (const FormS& dialog : FORMS) {
        bOk = bOk && form::addForm(io_layout, dialog);
    }
    bOk = bOk && io_layout.AddText(TXT_YES, u"YES") && io_layout.AddText(TXT_NO, u"NO") &&
          io_layout.AddText(TXT_OK, u"OK");
    constexpr lay::BoxTextS BOX_TEXTS[] = {{1500, u"Saving settings"},
                                           {1520, u"Quit without saving?"},
                                           {1670, u"Keys are recorded now"},
                                           {1680, u"The sequence runs now"}};
    bOk = bOk && lay::messageBoxes(io_layout, mnubox::boxes(), BOX_TEXTS, {TXT_YES, TXT_NO, TXT_OK});
    return bOk;
}

} // namespace ostrel::ui
