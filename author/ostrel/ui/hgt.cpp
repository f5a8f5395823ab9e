// Height transfer: its boxes, laid out from their rows of the
// height-transfer box table.
#include <cstdint>

#include "appl/hgt/hgt_msgtab.h"
#include "ostrel/ui/stnform.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

struct BoxTextS {
    std::uint16_t m_dialogId;
    const char16_t* m_pMessage;
};

// clang-format off
constexpr BoxTextS BOX_TEXTS[] = {
    {5130, u"Station incomplete"},
    {5135, u"Target not usable"},
    {5145, u"Station height set"},
    {5150, u"Five targets already"},
    {5155, u"Target is the station"},
    {5160, u"Target measured already"},
    {5165, u"Measure again?"},
};
// clang-format on

using form::FieldS;
using form::SoftkeyS;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;
constexpr std::int32_t ANGLE = WidgetC::WDG_ANGLE;

// clang-format off
constexpr FieldS TARGET_FIELDS[] = {
    {3033,                 5061, u"Target no."},
    {WidgetC::WDG_POINTNO, 5048, u"Target", true},
    {DIST,                 5049, u"Refl. height", true},
    {COORD,                5058, u"East"},
    {COORD,                5059, u"North"},
    {DIST,                 5060, u"Height"},
    {ANGLE,                5057, u"Hz"},
    {ANGLE,                5056, u"V"},
    {DIST,                 5051, u"Slope dist."},
    {DIST,                 5050, u"Hor. dist."},
    {DIST,                 5052, u"Height diff."},
    {DIST,                 5054, u"Slope dist. 1"},
    {DIST,                 5053, u"Hor. dist. 1"},
    {DIST,                 5055, u"Height diff. 1"},
};
constexpr SoftkeyS TARGET_SOFTKEYS[] = {
    {5064, u"ALL"},  {5069, u"REC"},  {5066, u"DIST"}, {5062, u"LIST"}, {5067, u"FIND"}, {5065, u"NEW"},
    {5068, u"STN"},  {5070, u"VIEW"}, {5063, u"EDM"}};

constexpr form::FormS FORMS[] = {
    {5020, u"HEIGHT TRANSFER", TARGET_FIELDS, 5030, TARGET_SOFTKEYS},
    {5100, u"HEIGHT TRANSFER RESULT", {}, 5115, {}},
};
// clang-format on

} // namespace

bool addHgt(CLayout& io_layout)
{
    bool bOk = true;
    for (const form::FormS& dialog : FORMS) {
        bOk = bOk && form::addForm(io_layout, dialog);
    }
    for (const combox::BoxS& row : hgtbox::boxes()) {
        for (const BoxTextS& box : BOX_TEXTS) {
            if (box.m_dialogId == row.m_dialogId) {
                bOk = bOk && lay::messageBox(io_layout, row, box.m_pMessage, TXT_YES, TXT_NO);
            }
        }
    }
    return bOk;
}

} // namespace ostrel::ui
