// The offset program's entry dialog (5400): point id and reflector height,
// the three offsets, the offset mode and the reset and set softkeys.
#include <cstdint>
#include <iterator>

#include "appl/o3d/o3d_d1.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The offset mode's longest entry, "Until changed", whole.
constexpr std::int32_t LIST_OF_WIDTH_13 = 1024;

// The point id is shown only; the rest take the focus from the top.
// clang-format off
constexpr lay::FieldRowS FIELDS[] = {
    {WidgetC::WDG_POINTNO, 5401, u"Pt ID", 0},
    {WidgetC::WDG_DISTANCE, 5402, u"R.ht", 1},
    {WidgetC::WDG_DISTANCE, 5403, u"Along", 2},
    {WidgetC::WDG_DISTANCE, 5404, u"Across", 3},
    {WidgetC::WDG_DISTANCE, 5405, u"Height", 4},
    {LIST_OF_WIDTH_13, 5406, u"Mode", 5},
};
// clang-format on

} // namespace

bool addO3d(CLayout& io_layout)
{
    // Six rows from the top fit above the softkey row, so the dialog needs no title.
    static_assert(lay::linesFrom(0, true) >= static_cast<int>(std::size(FIELDS)));
    return io_layout.AddText(5411, u"Next point") && io_layout.AddText(5412, u"Until changed") &&
           io_layout.AddText(O3dEntryDlgC::SK_RESET, u"RESET") && io_layout.AddText(O3dEntryDlgC::SK_SET, u"SET") &&
           io_layout.AddDialog(5400, 5400) && io_layout.AddPage() && lay::fieldRows(io_layout, FIELDS, 0, true) &&
           lay::softkeys(io_layout, 5420, O3dEntryDlgC::SK_RESET, O3dEntryDlgC::SK_RESET, O3dEntryDlgC::SK_SET,
                         O3dEntryDlgC::SK_SET);
}

} // namespace ostrel::ui
