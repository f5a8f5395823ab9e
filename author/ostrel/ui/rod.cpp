// The road program's boxes, laid out from their rows of the road box table;
// each box's message is the text of its dialog id.
#include <cstdint>

#include "appl/rod/rod_msgtab.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey label.
constexpr std::int32_t TXT_OK = 6900;

} // namespace

bool addRod(CLayout& io_layout)
{
    return lay::messageBox(io_layout, rodbox::box(15275), u"Invalid input", TXT_OK);
}

} // namespace ostrel::ui
