// The offset program's entry dialog (5400): point id and reflector height,
// the three offsets, the offset mode and the reset and set softkeys.
#include <cstdint>

#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int16_t ROW = 20;
constexpr std::int16_t VALUE_X = 96;
constexpr std::int32_t LIST_OF_WIDTH_10 = 1021;

struct FieldS {
    std::int32_t m_type;
    std::int32_t m_adgetId;
    std::int32_t m_label;
    const char16_t* m_pLabel;
};

// clang-format off
constexpr FieldS FIELDS[] = {
    {WidgetC::WDG_POINTNO, 5401, 5401, u"Pt ID"},
    {WidgetC::WDG_DISTANCE, 5402, 5402, u"R.ht"},
    {WidgetC::WDG_DISTANCE, 5403, 5403, u"Length"},
    {WidgetC::WDG_DISTANCE, 5404, 5404, u"Cross"},
    {WidgetC::WDG_DISTANCE, 5405, 5405, u"Height"},
    {LIST_OF_WIDTH_10, 5406, 5406, u"Mode"},
};
// clang-format on

} // namespace

bool addO3d(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(5411, u"Next point") && io_layout.AddText(5412, u"Until changed") &&
               io_layout.AddText(5421, u"RESET") && io_layout.AddText(5422, u"SET") &&
               io_layout.AddDialog(5400, 5400) && io_layout.AddPage();
    std::int16_t row = 0;
    for (const FieldS& field : FIELDS) {
        const auto y = static_cast<std::int16_t>(row * ROW);
        // The point id is shown only.
        const auto focus = static_cast<std::int16_t>(field.m_adgetId == 5401 ? 0 : row);
        bOk = bOk && io_layout.AddText(field.m_label, field.m_pLabel) && lay::text(io_layout, field.m_label, 0, y) &&
              io_layout.AddWidget(field.m_type, field.m_adgetId, 0, 0, VALUE_X, y, focus, focus);
        ++row;
    }
    return bOk && lay::softkeys(io_layout, 5420, 5421, 5421, 5422, 5422);
}

} // namespace ostrel::ui
