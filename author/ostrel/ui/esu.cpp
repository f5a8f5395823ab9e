// The EDM set-up: the EDM mode and prism type names that its lists and the
// hidden-point pole set-up show, and its box 1910.
#include <cstdint>

#include "appl/esu/esu_msgtab.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// clang-format off
constexpr TextS LIST_TEXTS[] = {
    {4, u"Round prism"}, {5, u"Mini prism"}, {6, u"360 prism"}, {7, u"Flat prism"}, {8, u"Long range"},
    {9, u"Reflector tape"}, {10, u"User"}, {11, u"Mini 360"},
    {74, u"Standard slow"}, {75, u"Standard"}, {76, u"Fast"}, {77, u"Long range"}, {78, u"No prism"},
    {79, u"No prism long"}, {80, u"No prism fast"},
};
// clang-format on

constexpr TextS BOX_TEXTS[] = {{1910, u"Constant is fixed"}};

} // namespace

bool addEsu(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : LIST_TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    for (const combox::BoxS& row : esubox::boxes()) {
        for (const TextS& box : BOX_TEXTS) {
            if (box.m_id == row.m_dialogId) {
                bOk = bOk && lay::messageBox(io_layout, row, box.m_pText, 0);
            }
        }
    }
    return bOk;
}

} // namespace ostrel::ui
