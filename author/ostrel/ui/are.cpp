// The area program's boxes; so far the notice that a point was taken from
// the job, which other programs show too.
#include "appl/com/com_msgtab.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::uint16_t DLG_POINT_TAKEN = 4995;
constexpr std::int32_t TXT_POINT_TAKEN = 4995;

} // namespace

bool addAre(CLayout& io_layout)
{
    const combox::BoxS& box = combox::box(DLG_POINT_TAKEN);
    return io_layout.AddText(TXT_POINT_TAKEN, u"Point taken") &&
           io_layout.AddDialog(box.m_dialogId, box.m_dialogId) && io_layout.AddPage() &&
           lay::text(io_layout, TXT_POINT_TAKEN, 0, lay::lineY(0));
}

} // namespace ostrel::ui
