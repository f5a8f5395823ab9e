// Height transfer: its boxes, laid out from their rows of the
// height-transfer box table.
#include <cstdint>

#include "appl/hgt/hgt_msgtab.h"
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

} // namespace

bool addHgt(CLayout& io_layout)
{
    bool bOk = true;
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
