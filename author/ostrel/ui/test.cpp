// Dialogs that only tests and scripts use: the page of a test program, over
// which the boxes are shown.
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t DLG_TEST_PROGRAM = 300;
constexpr std::int32_t TXT_TEST_PROGRAM = 300;

} // namespace

bool addTest(CLayout& io_layout)
{
    return io_layout.AddText(TXT_TEST_PROGRAM, u"Test program") &&
           io_layout.AddDialog(DLG_TEST_PROGRAM, DLG_TEST_PROGRAM) && io_layout.AddPage() &&
           lay::text(io_layout, TXT_TEST_PROGRAM, 0, lay::lineY(0));
}

} // namespace ostrel::ui
