// Coding: the texts of the current code (pending marker, the attribute
// names of a blank code) and the code selection dialog, whose fields every
// coding dialog shares (a program's test dialog has the same): code, description, the codes found, search pattern
// and code number on the first page, the eight attributes on the pages after it.
#include <cstdint>
#include <iterator>

#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t DLG_SELECT = 9000;
// A program's coding dialog in the same layout, for tests and scripts.
constexpr std::int32_t DLG_TEST_CODING = 9080;
constexpr std::int16_t NOT_FOCUSED = 0;
constexpr std::int16_t ROW = lay::LINE_HEIGHT;
constexpr std::int16_t VALUE_X = lay::FIELD_X;
constexpr std::int32_t STRING_OF_WIDTH = 2005;
constexpr std::int32_t LIST_OF_WIDTH = 1011;

constexpr std::int32_t string(int i_width)
{
    return STRING_OF_WIDTH + i_width;
}

// An attribute's name and value: sixteen characters each.
constexpr std::int32_t ATTRIBUTE = string(16);

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// clang-format off
constexpr TextS TEXTS[] = {
    {53, u"*"},
    {59, u"Attrib. 1"}, {60, u"Attrib. 2"}, {61, u"Attrib. 3"}, {62, u"Attrib. 4"},
    {63, u"Attrib. 5"}, {64, u"Attrib. 6"}, {65, u"Attrib. 7"}, {66, u"Attrib. 8"},
    {67, u":"},
    {9040, u"Code"}, {9041, u"Descr."}, {9042, u"Found"}, {9043, u"Search"}, {9044, u"Code no."},
    {9050, u"SRCH"}, {9051, u"OK"}, {9052, u"CANC"}, {9053, u"PG>"}, {9054, u"CLR"}, {9055, u"REC"},
    {9056, u"<PG"}, {9057, u"ADD"}, {9058, u"-->"},
};
// clang-format on

struct FieldS {
    std::int32_t m_type;
    std::int16_t m_offset;
    std::int32_t m_label;
    std::int16_t m_x;
    std::int16_t m_row;
    std::int16_t m_focus;
};

// A field that ends at the display's right edge.
constexpr std::int16_t FLUSH_RIGHT = -1;

// The first page; the marker shares a line with the code, the list
// position the line of the list's label.
constexpr FieldS CODE_PAGE[] = {
    {string(16), 7, 9040, lay::CODE_X, 0, 1},
    {lay::CODE_MARK_TYPE, 3, 0, lay::CODE_MARK_X, 0, NOT_FOCUSED},
    {string(16), 8, 9041, VALUE_X, 1, 2},
    {string(5), 6, 9042, FLUSH_RIGHT, 2, NOT_FOCUSED},
    // A code found of its full sixteen characters, with the list's arrows,
    // takes a line of its own.
    {LIST_OF_WIDTH + 16, 5, 0, FLUSH_RIGHT, 3, 3},
    {string(10), 4, 9043, VALUE_X, 4, 4},
    {string(2), 9, 9044, VALUE_X, 5, 5},
};

struct SoftkeyS {
    std::int16_t m_offset;
    std::int32_t m_label;
};

constexpr std::int16_t LEVEL_NEXT = SoftkeysAdgC::SK_ID_LEVEL_NEXT;
constexpr std::int16_t LEVEL_FIRST = SoftkeysAdgC::SK_ID_LEVEL_FIRST;
constexpr std::int16_t NO_SOFTKEY = -1;

// Offsets from the layout base; the level changes are the bar's own.
constexpr SoftkeyS SOFTKEYS[] = {
    {1, 9050}, {28, 9051}, {30, 9053}, {LEVEL_NEXT, 9058},
    {31, 9054}, {32, 9055}, {34, 9057}, {LEVEL_NEXT, 9058},
    {29, 9052}, {33, 9056}, {NO_SOFTKEY, 0}, {LEVEL_FIRST, 9058},
};

constexpr int NOF_ATTRIBUTES = 8;
// Each name on a line of its own with its value, sixteen characters whole,
// under it at the display's right edge, as the data manager's code pages
// show them.
constexpr int ATTRIBUTES_A_PAGE = lay::linesFrom(0, true) / 2;

std::int32_t field(std::int32_t i_base, std::int16_t i_offset)
{
    return i_base + i_offset;
}

// Every page carries the bar.
bool addSoftkeys(CLayout& io_layout, std::int32_t i_base)
{
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, field(i_base, 10), 0, 0, 0, 0, NOT_FOCUSED, NOT_FOCUSED);
    std::int16_t position = 0;
    for (const SoftkeyS& softkey : SOFTKEYS) {
        if (softkey.m_offset == NO_SOFTKEY) {
            bOk = bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_NOP, 0);
        } else {
            const std::int32_t id =
                softkey.m_offset == LEVEL_NEXT || softkey.m_offset == LEVEL_FIRST ? softkey.m_offset
                                                                                    : field(i_base, softkey.m_offset);
            bOk = bOk && io_layout.addSoftkey(position, id, softkey.m_label);
        }
        ++position;
    }
    return bOk;
}

bool addCodePage(CLayout& io_layout, std::int32_t i_base)
{
    bool bOk = io_layout.AddPage();
    for (const FieldS& f : CODE_PAGE) {
        const auto y = static_cast<std::int16_t>(f.m_row * ROW);
        if (f.m_label != 0) {
            bOk = bOk && lay::text(io_layout, f.m_label, 0, y);
        }
        const auto x =
            f.m_x == FLUSH_RIGHT ? static_cast<std::int16_t>(lay::DISPLAY_WIDTH - lay::valueWidth(f.m_type)) : f.m_x;
        bOk = bOk && io_layout.AddWidget(f.m_type, field(i_base, f.m_offset), 0, 0, x, y, f.m_focus, f.m_focus);
    }
    return bOk && addSoftkeys(io_layout, i_base);
}

bool addAttributePages(CLayout& io_layout, std::int32_t i_base)
{
    const auto valueX = static_cast<std::int16_t>(lay::DISPLAY_WIDTH - lay::valueWidth(ATTRIBUTE));
    bool bOk = true;
    for (int i = 0; i < NOF_ATTRIBUTES && bOk; ++i) {
        if (i % ATTRIBUTES_A_PAGE == 0) {
            bOk = io_layout.AddPage();
        }
        const auto y = static_cast<std::int16_t>(2 * (i % ATTRIBUTES_A_PAGE) * ROW);
        const auto focus = static_cast<std::int16_t>(i % ATTRIBUTES_A_PAGE + 1);
        bOk = bOk &&
              io_layout.AddWidget(ATTRIBUTE, field(i_base, static_cast<std::int16_t>(12 + i)), 0, 0, 0, y,
                                  NOT_FOCUSED, NOT_FOCUSED) &&
              io_layout.AddWidget(ATTRIBUTE, field(i_base, static_cast<std::int16_t>(20 + i)), 0, 0,
                                  valueX, static_cast<std::int16_t>(y + ROW), focus, focus);
        if (i % ATTRIBUTES_A_PAGE == ATTRIBUTES_A_PAGE - 1 || i == NOF_ATTRIBUTES - 1) {
            bOk = bOk && addSoftkeys(io_layout, i_base);
        }
    }
    return bOk;
}

} // namespace

bool addCse(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    for (const std::int32_t dialogId : {DLG_SELECT, DLG_TEST_CODING}) {
        bOk = bOk && io_layout.AddDialog(dialogId, dialogId) && addCodePage(io_layout, dialogId) &&
              addAttributePages(io_layout, dialogId);
    }
    return bOk;
}

} // namespace ostrel::ui
