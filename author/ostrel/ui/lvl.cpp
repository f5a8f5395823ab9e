// The electronic level and laser plummet box.
#include "appl/com/com_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::uint16_t DLG_LEVEL = 2300;
constexpr std::int32_t TXT_TITLE = 2300;
constexpr std::int32_t TXT_OFF = 2302;
constexpr std::int32_t TXT_OK = 2303;

} // namespace

bool addLvl(CLayout& io_layout)
{
    const combox::BoxS& box = combox::box(DLG_LEVEL);
    return io_layout.AddText(TXT_TITLE, u"Level / Laser plummet") &&
           io_layout.AddText(TXT_OFF, u"OFF") &&
           io_layout.AddText(TXT_OK, u"OK") && io_layout.AddDialog(box.m_dialogId, box.m_dialogId) &&
           io_layout.AddPage() && lay::text(io_layout, TXT_TITLE, 0, 0) &&
           io_layout.AddWidget(WidgetC::WDG_LEVEL, 0, 0, 0, 40, lay::lineY(1), 0, 0) &&
           lay::softkeys(io_layout, box.m_softkeysId, box.m_sk1, TXT_OK, box.m_sk2, TXT_OFF);
}

} // namespace ostrel::ui
