// The COGO program's boxes, laid out from their rows of the COGO box table;
// each box's message is the text of its dialog id.
#include <cstdint>

#include "appl/cog/cog_msgtab.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey label.
constexpr std::int32_t TXT_OK = 6900;

} // namespace

bool addCog(CLayout& io_layout)
{
    return lay::messageBox(io_layout, cogbox::box(11096), u"No solution", TXT_OK);
}

} // namespace ostrel::ui
