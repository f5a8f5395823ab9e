// The simulator's own UI package: every program's texts and dialogs,
// described once per program folder and compiled together, because dialog
// and text ids are global. plaxen-ui writes the package; tests and scripts
// load that file.
#pragma once

#include <cstdint>
#include <span>

#include "appl/com/com_msgtab.h"
#include "ostrel/layout.h"

namespace combox {
struct BoxS;
}

namespace ostrel::ui {

// Adds a set's texts and dialogs to a layout; false when the layout
// refused any of them.
using AddSetFn = bool (*)(CLayout& io_layout);

struct UiSetS {
    const char* m_pcName;
    AddSetFn m_pfnAdd;
};

// Every set, in the order they are added.
std::span<const UiSetS> uiSets();

// Adds every set; false, naming the set on the debug output, at the first
// that fails.
bool addAllSets(CLayout& io_layout);

// The sets of the program folders.
bool addCom(CLayout& io_layout);
bool addLvl(CLayout& io_layout);
bool addAre(CLayout& io_layout);
bool addRod(CLayout& io_layout);
bool addMln(CLayout& io_layout);
bool addCht(CLayout& io_layout);
bool addCog(CLayout& io_layout);
bool addDam(CLayout& io_layout);
bool addMgr(CLayout& io_layout);
bool addJse(CLayout& io_layout);
bool addInit(CLayout& io_layout);
bool addPse(CLayout& io_layout);
// Dialogs that only tests and scripts use.
bool addTest(CLayout& io_layout);
bool addTrv(CLayout& io_layout);
bool addFst(CLayout& io_layout);
bool addTpcn(CLayout& io_layout);
bool addSst(CLayout& io_layout);
bool addSor(CLayout& io_layout);
bool addHip(CLayout& io_layout);
bool addHgt(CLayout& io_layout);
bool addCse(CLayout& io_layout);
bool addMer(CLayout& io_layout);
bool addIsd(CLayout& io_layout);
bool addTac(CLayout& io_layout);
bool addO3d(CLayout& io_layout);
bool addSto(CLayout& io_layout);
bool addCns(CLayout& io_layout);
bool addRso(CLayout& io_layout);
bool addIoa(CLayout& io_layout);
bool addEsu(CLayout& io_layout);
bool addRli(CLayout& io_layout);
bool addCal(CLayout& io_layout);
bool addMnu(CLayout& io_layout);

bool addReh(CLayout& io_layout);

// Shared by the sets: a text widget, a line of a box, a box's softkey bar.
namespace lay {

constexpr std::int16_t LINE_HEIGHT = 16;
constexpr std::int16_t FIRST_LINE_Y = 16;
// Display columns from which a field follows its label.
constexpr std::int16_t FIELD_X = 140;

bool text(CLayout& io_layout, std::int32_t i_textId, std::int16_t i_x, std::int16_t i_y);
// Line i_line (from 0) of a box's message.
constexpr std::int16_t lineY(int i_line)
{
    return static_cast<std::int16_t>(FIRST_LINE_Y + LINE_HEIGHT * i_line);
}
// The softkey bar i_softkeysId with up to two softkeys; the first lies on
// F1. A softkey id of 2 is none.
bool softkeys(CLayout& io_layout, std::int32_t i_softkeysId, std::int16_t i_sk1, std::int32_t i_text1,
              std::int16_t i_sk2, std::int32_t i_text2);
// A program's box of one message line, its text under the dialog id, with
// its softkey bar (its softkeys labelled i_label1 and i_label2) when it has
// one.
bool messageBox(CLayout& io_layout, const combox::BoxS& i_box, const char16_t* i_pMessage, std::int32_t i_label1,
                std::int32_t i_label2 = 0);

// A box from its row of a box table: its message (the text of its dialog
// id) on the first line and, when it has one, its softkey bar with
// i_label1 on the first softkey.
bool tableBox(CLayout& io_layout, const combox::BoxS& i_box, std::int32_t i_label1);

// A field shown with its label on its left; the label is the text of the
// field's adget id.
struct LabelRowS {
    std::int32_t m_type;
    std::int32_t m_adgetId;
    const char16_t* m_pLabel;
};
// The rows one a line from i_y down, their fields unfocused at FIELD_X.
bool labelRows(CLayout& io_layout, std::span<const LabelRowS> i_rows, std::int16_t i_y = 0);

// A field with its label, the text of its id, and its place in the ENTER
// order (0: none).
struct FieldRowS {
    std::int32_t m_type;
    std::int32_t m_id;
    const char16_t* m_pLabel;
    std::int16_t m_focus;
};
// The rows one a line from i_y down, their fields at FIELD_X; with
// i_bTexts the labels are added too (dialogs that share ids add them once).
bool fieldRows(CLayout& io_layout, std::span<const FieldRowS> i_rows, std::int16_t i_y, bool i_bTexts);

// A softkey and its label, the text of its id.
struct SoftkeyS {
    std::int16_t m_id;
    const char16_t* m_pLabel;
};
// The bar i_softkeysId with the softkeys in order and their labels, three
// to a level and the level key fourth while more follow.
bool softkeyBar(CLayout& io_layout, std::int32_t i_softkeysId, std::span<const SoftkeyS> i_softkeys);

} // namespace lay

} // namespace ostrel::ui
