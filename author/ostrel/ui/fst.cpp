// Free station: its boxes, laid out from their rows of the free-station box
// table, and the tolerance dialog: the station and its four standard
// deviations, one a line with its label, the number of targets, and the two
// softkeys back to the start and on to the results.
#include <cstddef>
#include <cstdint>

#include "appl/fst/fst_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The labels of the common set's softkeys.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

constexpr std::int32_t DLG_TOLERANCE = 3520;
constexpr std::int32_t ADG_SOFTKEYS = 3528;
constexpr std::int16_t SK_BACK = 3529;
constexpr std::int16_t SK_RESULTS = 3530;
constexpr std::int32_t STRING_FIELD_OF_WIDTH_8 = 2013;
constexpr std::int16_t NOT_FOCUSED = 0;

// The labels are the texts of their fields' adget ids.
struct RowS {
    std::int32_t m_type;
    std::int32_t m_adgetId;
    const char16_t* m_pLabel;
};

// clang-format off
constexpr RowS TOLERANCE_ROWS[] = {
    {WidgetC::WDG_POINTNO,           3521, u"Station"},
    {WidgetC::WDG_DISTANCE,          3522, u"Std. dev. E"},
    {WidgetC::WDG_DISTANCE,          3523, u"Std. dev. N"},
    {WidgetC::WDG_DISTANCE,          3524, u"Std. dev. H"},
    {WidgetC::WDG_ANGLE_DIFFERENCE,  3525, u"Std. dev. Hz"},
    {STRING_FIELD_OF_WIDTH_8,        3526, u"Targets"},
    {STRING_FIELD_OF_WIDTH_8,        3527, u"Rejected"},
};

struct BoxTextS {
    std::uint16_t m_dialogId;
    const char16_t* m_pMessage;
    std::int32_t m_label1;
    std::int32_t m_label2;
};

constexpr BoxTextS BOX_TEXTS[] = {
    {3890, u"Leave without storing?", TXT_YES, TXT_NO},
    {3885, u"Invalid station id",     0,       0},
    {3650, u"Several points found",   0,       0},
    {3910, u"Five targets in use",    TXT_OK,  0},
    {3900, u"Target incomplete",      TXT_OK,  0},
    {3980, u"Too few targets",        TXT_OK,  0},
    {3990, u"No station. Quit?",      TXT_YES, TXT_NO},
    {3920, u"No station height",      TXT_OK,  0},
};
// clang-format on

bool addToleranceDialog(CLayout& io_layout)
{
    bool bOk = io_layout.AddText(SK_BACK, u"BACK") && io_layout.AddText(SK_RESULTS, u"RESULT") &&
               io_layout.AddDialog(DLG_TOLERANCE, DLG_TOLERANCE) && io_layout.AddPage();
    std::int16_t y = 0;
    for (const RowS& row : TOLERANCE_ROWS) {
        bOk = bOk && io_layout.AddText(row.m_adgetId, row.m_pLabel) && lay::text(io_layout, row.m_adgetId, 0, y) &&
              io_layout.AddWidget(row.m_type, row.m_adgetId, 0, 0, lay::FIELD_X, y, NOT_FOCUSED, NOT_FOCUSED);
        y = static_cast<std::int16_t>(y + lay::LINE_HEIGHT);
    }
    return bOk && lay::softkeys(io_layout, ADG_SOFTKEYS, SK_BACK, SK_BACK, SK_RESULTS, SK_RESULTS);
}

} // namespace

bool addFst(CLayout& io_layout)
{
    bool bOk = addToleranceDialog(io_layout);
    for (const combox::BoxS& row : fstbox::boxes()) {
        for (const BoxTextS& box : BOX_TEXTS) {
            if (box.m_dialogId == row.m_dialogId) {
                bOk = bOk && lay::messageBox(io_layout, row, box.m_pMessage, box.m_label1, box.m_label2);
            }
        }
    }
    return bOk;
}

} // namespace ostrel::ui
