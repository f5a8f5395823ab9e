// The point search: its list dialog, the point found and the softkey that
// takes it.
#include <cstdint>

#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t DLG_LIST = 8300;
constexpr std::int32_t ADG_POINT_ID = 8301;
constexpr std::int32_t ADG_SOFTKEYS = 8302;
constexpr std::int16_t SK_TAKE = 8303;
constexpr std::int16_t NO_SOFTKEY = 2;
constexpr std::int16_t NOT_FOCUSED = 0;

} // namespace

bool addPse(CLayout& io_layout)
{
    return io_layout.AddText(ADG_POINT_ID, u"Point found") && io_layout.AddText(SK_TAKE, u"OK") &&
           io_layout.AddDialog(DLG_LIST, DLG_LIST) && io_layout.AddPage() &&
           lay::text(io_layout, ADG_POINT_ID, 0, lay::lineY(0)) &&
           io_layout.AddWidget(WidgetC::WDG_POINTNO, ADG_POINT_ID, 0, 0, lay::FIELD_X, lay::lineY(0), NOT_FOCUSED,
                               NOT_FOCUSED) &&
           lay::softkeys(io_layout, ADG_SOFTKEYS, SK_TAKE, SK_TAKE, NO_SOFTKEY, 0);
}

} // namespace ostrel::ui
