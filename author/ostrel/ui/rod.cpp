// The road program's boxes, laid out from their rows of the road box table;
// each box's message is the text of its dialog id.
#include <cstdint>

#include "appl/rod/rod_msgtab.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey label.
constexpr std::int32_t TXT_OK = 6900;

bool addBox(CLayout& io_layout, const combox::BoxS& i_box, const char16_t* i_pMessage)
{
    return io_layout.AddDialog(i_box.m_dialogId, i_box.m_dialogId) && io_layout.AddPage() &&
           io_layout.AddText(i_box.m_dialogId, i_pMessage) &&
           lay::text(io_layout, i_box.m_dialogId, 0, lay::lineY(0)) &&
           lay::softkeys(io_layout, i_box.m_softkeysId, i_box.m_sk1, TXT_OK, i_box.m_sk2, 0);
}

} // namespace

bool addRod(CLayout& io_layout)
{
    return addBox(io_layout, rodbox::box(15275), u"Invalid input");
}

} // namespace ostrel::ui
