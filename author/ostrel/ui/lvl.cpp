// The electronic level and laser plummet box. The level's picture (vial,
// circle, tube and the plummet's bar) takes the display's whole width and
// every row above the softkey row, so the page has no title line: the
// title stays a text of the package for the menus that name the box.
#include "appl/com/com_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::uint16_t DLG_LEVEL = 2300;
constexpr std::int32_t TXT_TITLE = 2300;
constexpr std::int32_t TXT_OFF = 2302;
constexpr std::int32_t TXT_OK = 2303;
// The picture inks rows 2 to 131 of its own: two rows more leave the same
// room above it as between it and the softkey row.
constexpr std::int16_t LEVEL_Y = 2;

} // namespace

bool addLvl(CLayout& io_layout)
{
    const combox::BoxS& box = combox::box(DLG_LEVEL);
    return io_layout.AddText(TXT_TITLE, u"Level / Laser plummet") &&
           io_layout.AddText(TXT_OFF, u"OFF") &&
           io_layout.AddText(TXT_OK, u"OK") && io_layout.AddDialog(box.m_dialogId, box.m_dialogId) &&
           io_layout.AddPage() && io_layout.AddWidget(WidgetC::WDG_LEVEL, 0, 0, 0, 0, LEVEL_Y, 0, 0) &&
           lay::softkeys(io_layout, box.m_softkeysId, box.m_sk1, TXT_OK, box.m_sk2, TXT_OFF);
}

} // namespace ostrel::ui
