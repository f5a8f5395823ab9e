// The missing-line program's boxes, laid out from their rows of the
// missing-line box table; each box's message is the text of its dialog id.
#include "appl/mln/mln_msgtab.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

bool addMln(CLayout& io_layout)
{
    return lay::messageBox(io_layout, mlnbox::box(4770), u"Line stored", 0) &&
           lay::messageBox(io_layout, mlnbox::box(4780), u"No distance measured", 0);
}

} // namespace ostrel::ui
