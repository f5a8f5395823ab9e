// Set station: the station point with its three search softkeys, the
// instrument height with back, continue and the height transfer, and the
// confirmation box that closes by itself.
#include <cstdint>

#include "appl/sst/sst_dlg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int16_t FIRST_IN_FOCUS = 1;
constexpr std::int16_t NOT_FOCUSED = 0;

struct EntryDialogS {
    std::int32_t m_dialogId;
    std::int32_t m_fieldType;
    std::int32_t m_fieldId;
    const char16_t* m_pTitle;
    const char16_t* m_pLabel;
    std::int32_t m_softkeysId;
    std::int16_t m_softkeys[3];
    const char16_t* m_pSoftkeyTexts[3];
};

// clang-format off
constexpr EntryDialogS DIALOGS[] = {
    {3000, WidgetC::WDG_POINTNO,  3001, u"SET STATION", u"Station",
     3002, {SstPtIdEntryDlgC::SK_SEARCH, SstPtIdEntryDlgC::SK_LIST_ALL, SstPtIdEntryDlgC::SK_ENTER_COORDINATES},
     {u"FIND", u"LIST", u"ENH"}},
    {3020, WidgetC::WDG_DISTANCE, 3021, u"SET STATION", u"Instr. height",
     3022, {SstHiEntryDlgC::SK_BACK, SstHiEntryDlgC::SK_CONTINUE, SstHiEntryDlgC::SK_HEIGHT_TRANSFER},
     {u"BACK", u"OK", u"H-TRF"}},
};
// clang-format on

constexpr std::int32_t TXT_TITLE = 3006;
// The station point's label, the text of its field on the first page.
constexpr std::int32_t TXT_STATION = 3001;
constexpr std::int32_t DLG_HEIGHT = 3020;
constexpr std::int32_t ADG_STATION_ID = 3026;
constexpr std::int32_t DLG_CONFIRM = 3090;

// The height page names the station the height is for, above its field.
bool addStationRow(CLayout& io_layout)
{
    const lay::ValuePlaceS station = lay::placeValue(u"Station", WidgetC::WDG_POINTNO, lay::lineY(0));
    return lay::text(io_layout, TXT_STATION, 0, lay::lineY(0)) &&
           io_layout.AddWidget(WidgetC::WDG_POINTNO, ADG_STATION_ID, 0, 0, station.m_x, station.m_y, NOT_FOCUSED,
                               NOT_FOCUSED);
}

bool addEntryDialog(CLayout& io_layout, const EntryDialogS& i_dlg)
{
    bool bOk = io_layout.AddText(i_dlg.m_fieldId, i_dlg.m_pLabel);
    for (int i = 0; i < 3; ++i) {
        bOk = bOk && io_layout.AddText(i_dlg.m_softkeys[i], i_dlg.m_pSoftkeyTexts[i]);
    }
    const lay::ValuePlaceS place = lay::placeValue(i_dlg.m_pLabel, i_dlg.m_fieldType, lay::lineY(1));
    bOk = bOk && io_layout.AddDialog(i_dlg.m_dialogId, i_dlg.m_dialogId) && io_layout.AddPage() &&
          lay::text(io_layout, TXT_TITLE, 0, 0) && lay::text(io_layout, i_dlg.m_fieldId, 0, lay::lineY(1)) &&
          io_layout.AddWidget(i_dlg.m_fieldType, i_dlg.m_fieldId, 0, 0, place.m_x, place.m_y, FIRST_IN_FOCUS,
                              FIRST_IN_FOCUS) &&
          (i_dlg.m_dialogId != DLG_HEIGHT || addStationRow(io_layout)) &&
          io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_dlg.m_softkeysId, 0, 0, 0, 0, NOT_FOCUSED, NOT_FOCUSED);
    for (int i = 0; i < 3; ++i) {
        bOk = bOk && io_layout.addSoftkey(static_cast<std::int16_t>(i), i_dlg.m_softkeys[i], i_dlg.m_softkeys[i]);
    }
    return bOk;
}

} // namespace

bool addSst(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(TXT_TITLE, u"SET STATION");
    for (const EntryDialogS& dlg : DIALOGS) {
        bOk = bOk && addEntryDialog(io_layout, dlg);
    }
    return bOk && io_layout.AddText(DLG_CONFIRM, u"Station set") && io_layout.AddDialog(DLG_CONFIRM, DLG_CONFIRM) &&
           io_layout.AddPage() && lay::text(io_layout, DLG_CONFIRM, 0, lay::lineY(1));
}

} // namespace ostrel::ui
