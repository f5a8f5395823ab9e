// The COGO program's boxes, laid out from their rows of the COGO box table;
// each box's message is the text of its dialog id.
#include <cstdint>

#include "appl/cog/cog_msgtab.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The com set's softkey label.
constexpr std::int32_t TXT_OK = 6900;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// The task names, by which a stored point tells its task, and the notes
// stored with the computed points as their code.
// clang-format off
constexpr TextS TEXTS[] = {
    {148, u"Traverse"},          {149, u"Brg-Brg Intersection"}, {150, u"Brg-Dist Intersection"},
    {151, u"Dist-Dist Intersection"}, {152, u"4-Point Intersection"}, {153, u"Point by Dist-Offset"},
    {154, u"Extension"},
    {10607, u"COGO Traverse"},   {10608, u"COGO Brg-Brg"},       {10609, u"COGO Brg-Dist"},
    {10610, u"COGO Dist-Dist"},  {10611, u"COGO 4-Point"},       {10613, u"COGO Dist-Offset"},
    {10614, u"COGO Extension"},
};
// clang-format on

} // namespace

bool addCog(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    return bOk && lay::messageBox(io_layout, cogbox::box(11096), u"No solution", TXT_OK);
}

} // namespace ostrel::ui
