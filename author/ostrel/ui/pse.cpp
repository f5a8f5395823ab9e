// The point search's dialogs as far as the search application shows them:
// each a page with its title.
#include <cstdint>

#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

struct PageS {
    std::int32_t m_id;
    const char16_t* m_pTitle;
};

constexpr PageS PAGES[] = {
    {8300, u"POINTS FOUND"}, {8320, u"NEW POINT"},     {8330, u"POINT HEIGHT"},       {8340, u"RECORD"},
    {8360, u"SEARCH IN JOB"}, {8380, u"Point not found"}, {8385, u"No job in memory"},
};

} // namespace

bool addPse(CLayout& io_layout)
{
    bool bOk = true;
    for (const PageS& page : PAGES) {
        bOk = bOk && io_layout.AddText(page.m_id, page.m_pTitle) && io_layout.AddDialog(page.m_id, page.m_id) &&
              io_layout.AddPage() && lay::text(io_layout, page.m_id, 0, 0);
    }
    return bOk;
}

} // namespace ostrel::ui
