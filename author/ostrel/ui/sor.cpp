// Set orientation: the choice of the method, and the orientation by the Hz
// typed for an aimed target (its id, reflector height and Hz, with record,
// EDM and Hz-zero softkeys).
#include <cstdint>

#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int16_t NOT_FOCUSED = 0;
constexpr std::int32_t TXT_TITLE = 2194;

struct FieldS {
    std::int32_t m_type;
    std::int32_t m_adgetId;
    const char16_t* m_pLabel;
};

struct SoftkeyS {
    std::int16_t m_id;
    const char16_t* m_pLabel;
};

constexpr FieldS HZ_ENTRY_FIELDS[] = {
    {WidgetC::WDG_POINTNO, 2211, u"Target"},
    {WidgetC::WDG_DISTANCE, 2212, u"Refl. height"},
    {WidgetC::WDG_ANGLE, 2213, u"Hz"},
};
constexpr SoftkeyS HZ_ENTRY_SOFTKEYS[] = {{2215, u"ALL"}, {2216, u"REC"}, {2217, u"EDM"}, {2218, u"HZ=0"}};
constexpr SoftkeyS SELECT_SOFTKEYS[] = {{2192, u"POINTS"}, {2193, u"HZ"}};

template <std::size_t N>
bool addSoftkeys(CLayout& io_layout, std::int32_t i_softkeysId, const SoftkeyS (&i_softkeys)[N])
{
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, NOT_FOCUSED, NOT_FOCUSED);
    std::int16_t position = 0;
    for (const SoftkeyS& softkey : i_softkeys) {
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pLabel) &&
              io_layout.addSoftkey(position++, softkey.m_id, softkey.m_id);
    }
    return bOk;
}

bool addSelectDialog(CLayout& io_layout)
{
    return io_layout.AddDialog(2190, 2190) && io_layout.AddPage() && lay::text(io_layout, TXT_TITLE, 0, 0) &&
           addSoftkeys(io_layout, 2191, SELECT_SOFTKEYS);
}

bool addHzEntryDialog(CLayout& io_layout)
{
    bool bOk = io_layout.AddDialog(2210, 2210) && io_layout.AddPage();
    std::int16_t focus = 1;
    for (const FieldS& field : HZ_ENTRY_FIELDS) {
        const std::int16_t y = lay::lineY(focus - 1);
        bOk = bOk && io_layout.AddText(field.m_adgetId, field.m_pLabel) &&
              lay::text(io_layout, field.m_adgetId, 0, y) &&
              io_layout.AddWidget(field.m_type, field.m_adgetId, 0, 0, lay::FIELD_X, y, focus, focus);
        ++focus;
    }
    return bOk && addSoftkeys(io_layout, 2214, HZ_ENTRY_SOFTKEYS);
}

} // namespace

bool addSor(CLayout& io_layout)
{
    return io_layout.AddText(TXT_TITLE, u"Orientation method") && addSelectDialog(io_layout) &&
           addHzEntryDialog(io_layout);
}

} // namespace ostrel::ui
