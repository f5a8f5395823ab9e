// The data manager's boxes, laid out from their rows of the data-manager
// box table; each box's message is the text of its dialog id.
#include <cstdint>

#include "appl/dam/dam_msgtab.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey labels.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

} // namespace

bool addDam(CLayout& io_layout)
{
    return lay::messageBox(io_layout, dambox::box(7080), u"Replace the point?", TXT_YES, TXT_NO) &&
           lay::messageBox(io_layout, dambox::box(7030), u"No code entered", TXT_OK);
}

} // namespace ostrel::ui
