// The data manager: its menu (7880), six entries on numbered lines and the
// same six on softkeys with a seventh that leaves; the pages the menu opens
// and the download (7750); and its boxes, laid out from their rows of the
// data-manager box table, each message the text of its dialog id.
#include <cstdint>
#include <span>

#include "appl/dam/dam_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey labels.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

struct ItemS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

constexpr std::int32_t DLG_MENU = 7880;
constexpr std::int32_t ADG_MENU_SOFTKEYS = 7887;
constexpr ItemS MENU_ENTRIES[] = {{7881, u"Jobs"},           {7882, u"Fixed points"},
                                  {7883, u"Measurements"},   {7884, u"Codes"},
                                  {7885, u"Initialise mem."}, {7886, u"Memory statistics"}};
constexpr lay::SoftkeyS MENU_SOFTKEYS[] = {{7888, u"JOB"},  {7889, u"FIX"},  {7890, u"MEAS"}, {7891, u"CODE"},
                                           {7892, u"INIT"}, {7893, u"STAT"}, {7894, u"EXIT"}};

// Dialogs that so far show their title.
constexpr ItemS PAGES[] = {{7100, u"JOBS"},        {7140, u"FIXED POINTS"}, {7200, u"MEASUREMENTS"},
                           {7600, u"CODES"},       {7700, u"INITIALISE MEMORY"},
                           {7800, u"MEMORY STATISTICS"}, {7750, u"DATA DOWNLOAD"}};

// clang-format off
constexpr ItemS BOX_TEXTS[] = {
    {7000, u"Memory full: no further job"}, {7005, u"Job exists already"},
    {7010, u"Invalid job name"},            {7020, u"No data found"},
    {7025, u"Record cannot be deleted"},    {7030, u"No code entered"},
    {7035, u"No job in memory"},            {7065, u"Delete the job?"},
    {7075, u"Delete the record?"},          {7080, u"Replace the point?"},
    {7045, u"Not modified"},                {7050, u"Stored"},
    {7055, u"Record deleted"},              {7060, u"Job data deleted"},
    {7070, u"No record"},                   {7710, u"Initialise memory?"},
};
// clang-format on

const char16_t* boxText(std::uint16_t i_dialogId)
{
    for (const ItemS& item : BOX_TEXTS) {
        if (item.m_id == i_dialogId) {
            return item.m_pText;
        }
    }
    return u"";
}

bool addMenu(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(DLG_MENU, u"DATA MANAGER") && io_layout.AddDialog(DLG_MENU, DLG_MENU) &&
               io_layout.AddPage() && lay::text(io_layout, DLG_MENU, 0, 0);
    std::int16_t number = 0;
    for (const ItemS& entry : MENU_ENTRIES) {
        ++number;
        bOk = bOk && io_layout.AddText(entry.m_id, entry.m_pText) &&
              io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, entry.m_id, entry.m_id, number, 0,
                                  lay::lineY(number - 1), 0, 0);
    }
    return bOk && lay::softkeyBar(io_layout, ADG_MENU_SOFTKEYS, MENU_SOFTKEYS);
}

bool addPage(CLayout& io_layout, const ItemS& i_page)
{
    return io_layout.AddText(i_page.m_id, i_page.m_pText) && io_layout.AddDialog(i_page.m_id, i_page.m_id) &&
           io_layout.AddPage() && lay::text(io_layout, i_page.m_id, 0, 0);
}

bool addBox(CLayout& io_layout, const combox::BoxS& i_box)
{
    const bool bQuestion = i_box.m_sk2 != combox::NONE;
    return lay::messageBox(io_layout, i_box, boxText(i_box.m_dialogId), bQuestion ? TXT_YES : TXT_OK,
                           bQuestion ? TXT_NO : 0);
}

} // namespace

bool addDam(CLayout& io_layout)
{
    bool bOk = addMenu(io_layout);
    for (const ItemS& page : PAGES) {
        bOk = bOk && addPage(io_layout, page);
    }
    for (const combox::BoxS& box : dambox::boxes()) {
        bOk = bOk && addBox(io_layout, box);
    }
    return bOk;
}

} // namespace ostrel::ui
