// The traverse's boxes, laid out from their rows of the traverse box table:
// the message lines are the texts with the box's dialog id plus 0, 1 and 2;
// a box with number fields shows each beside its label.
#include <cstdint>
#include <initializer_list>

#include "appl/trv/trv_msgtab.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// Softkey labels of the com set, and the traverse's own.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;
enum TrvLabelE : std::int32_t {
    TXT_REDO = 13021,
    TXT_MAX_TARGET,
    TXT_MIN_TARGET,
    TXT_CYCLE,
    TXT_TARGET,
    TXT_CYCLE_OF_MAX,
    TXT_CYCLE_OF_MIN,
    TXT_CYCLE_TO_REDO,
    TXT_SK_STN,
    TXT_SK_ADD,
    TXT_SK_DEL,
    TXT_TARGET_NO,
    TXT_NEW_TARGET,
    TXT_INSTR_HEIGHT,
    TXT_BKSGT,
    TXT_FORESGT,
    TXT_STN_LIST,
    TXT_STN_TEXT,
    TXT_STN_ID,
};

struct LabelTextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

constexpr LabelTextS LABELS[] = {
    {TXT_REDO, u"REDO"},          {TXT_MAX_TARGET, u"Max: target"},
    {TXT_MIN_TARGET, u"Min: target"}, {TXT_CYCLE, u"cycle"},     {TXT_TARGET, u"Target"},
    {TXT_CYCLE_OF_MAX, u"Cycle of max"}, {TXT_CYCLE_OF_MIN, u"Cycle of min"}, {TXT_CYCLE_TO_REDO, u"Cycle"},
    {TXT_SK_STN, u"STN"}, {TXT_SK_ADD, u"ADD"}, {TXT_SK_DEL, u"DEL"}, {TXT_TARGET_NO, u"Target"},
    {TXT_NEW_TARGET, u"New target"}, {TXT_INSTR_HEIGHT, u"Inst. height"}, {TXT_BKSGT, u"Back sight"},
    {TXT_FORESGT, u"Fore sight"}, {TXT_STN_LIST, u"Stations"}, {TXT_STN_TEXT, u"Text"},
    {TXT_STN_ID, u"Station"},
};

constexpr std::int32_t NO_LABEL = 0;

// What a box says and the labels of its softkeys. At most 22 characters a
// line, so that a line fits the display.
struct BoxTextS {
    std::uint16_t m_dialogId;
    const char16_t* m_lines[3];
    std::int32_t m_label1;
    std::int32_t m_label2;
};

// clang-format off
constexpr BoxTextS BOX_TEXTS[] = {
    {12760, {u"Invalid entry"}, TXT_OK, NO_LABEL},
    {12770, {u"Data recorded"}, TXT_OK, NO_LABEL},
    {12775, {u"Traverse not defined"}, TXT_OK, NO_LABEL},
    {12780, {u"No station occupied"}, TXT_OK, NO_LABEL},
    {12785, {u"Station not finished"}, TXT_OK, NO_LABEL},
    {12790, {u"Traverse exists"}, TXT_OK, NO_LABEL},
    {12795, {u"At most 3 targets", u"per station"}, TXT_OK, NO_LABEL},
    {12810, {u"Closure computed"}, TXT_OK, NO_LABEL},
    {12815, {u"Invalid measurement"}, TXT_OK, NO_LABEL},
    {12820, {u"Station reduced", u"and stored"}, TXT_OK, NO_LABEL},
    {12825, {u"Station result", u"not stored"}, TXT_OK, NO_LABEL},
    {12830, {u"Next cycle"}, TXT_OK, NO_LABEL},
    {12835, {u"Wrong target aimed"}, TXT_OK, NO_LABEL},
    {12840, {u"2C out of tolerance"}, TXT_OK, TXT_REDO},
    {12975, {u"2X out of tolerance"}, TXT_OK, TXT_REDO},
    {12848, {u"Round closure out", u"of tolerance"}, TXT_OK, TXT_REDO},
    {12852, {u"Hz of cycles out", u"of tolerance"}, TXT_OK, TXT_REDO},
    {12982, {u"V of cycles out", u"of tolerance"}, TXT_OK, TXT_REDO},
    {12859, {u"Station exists"}, TXT_OK, NO_LABEL},
    {12862, {u"Measurement exists"}, TXT_OK, NO_LABEL},
    {12865, {u"Result exists"}, TXT_OK, NO_LABEL},
    {12870, {u"Change face", u"and measure"}, TXT_OK, NO_LABEL},
    {12800, {u"Face I cannot be", u"measured: use face II"}, TXT_OK, NO_LABEL},
    {12805, {u"Face II cannot be", u"measured: use face I"}, TXT_OK, NO_LABEL},
    {12875, {u"No closure case fits"}, TXT_OK, NO_LABEL},
    {12880, {u"Fixed point missing"}, TXT_OK, NO_LABEL},
    {12885, {u"Station record", u"missing"}, TXT_OK, NO_LABEL},
    {12890, {u"Reduced observation", u"missing"}, TXT_OK, NO_LABEL},
    {12895, {u"Fixed point exists"}, TXT_OK, NO_LABEL},
    {12920, {u"Invalid cycle number"}, TXT_OK, NO_LABEL},
    {12925, {u"Cycle number cannot", u"be changed"}, TXT_OK, NO_LABEL},
    {12930, {u"Adjusting ..."}, TXT_OK, NO_LABEL},
    {12935, {u"Adjust the traverse?"}, TXT_YES, TXT_NO},
    {12940, {u"Station not oriented"}, TXT_OK, NO_LABEL},
    {12945, {u"Orientation failed"}, TXT_OK, NO_LABEL},
    {12950, {u"Invalid measurement", u"in the record"}, TXT_OK, NO_LABEL},
    {12965, {u"No adjustment needed"}, TXT_OK, NO_LABEL},
    {12970, {u"Exit traverse?"}, TXT_YES, TXT_NO},
    {12989, {u"Redo a cycle?"}, TXT_REDO, TXT_NO},
    {12995, {u"Out of memory"}, TXT_OK, NO_LABEL},
    {12999, {u"Distance missing"}, TXT_OK, NO_LABEL},
    {13003, {u"Traverse has", u"no station"}, TXT_OK, NO_LABEL},
    {13007, {u"No known azimuth"}, TXT_OK, NO_LABEL},
    {13010, {u"Delete the station?"}, TXT_YES, TXT_NO},
    {13015, {u"Instrument or reflec-", u"tor height not set"}, TXT_OK, NO_LABEL},
};
// clang-format on

// Where the numbers stand on their line.
constexpr std::int16_t FIRST_NUMBER_X = 126;
constexpr std::int16_t SECOND_LABEL_X = 156;
constexpr std::int16_t SECOND_NUMBER_X = 216;
constexpr std::int16_t LINE_X_OF_FIELDS = 140;

// Lines as tall as the font, so that none covers the one above; five fit
// above the softkeys.
constexpr std::int16_t lineY(int i_line)
{
    return static_cast<std::int16_t>(4 + 22 * i_line);
}

// Numeric fields carry their width in the type number.
constexpr std::int32_t NUMERIC_OF_WIDTH_2 = 3033;

bool number(CLayout& io_layout, std::uint16_t i_fieldId, std::int16_t i_x, int i_line, bool i_bEditable)
{
    const std::int16_t order = i_bEditable ? 1 : 0;
    return io_layout.AddWidget(NUMERIC_OF_WIDTH_2, i_fieldId, 0, 0, i_x, lineY(i_line), order, order);
}

// The 2C box: target and cycle of the largest value on one line, of the
// smallest on the next.
bool addTwoByTwo(CLayout& io_layout, const trvbox::BoxS& i_box, int i_line)
{
    bool bOk = true;
    const std::int32_t labels[] = {TXT_MAX_TARGET, TXT_MIN_TARGET};
    for (int row = 0; row < 2; ++row) {
        bOk = bOk && lay::text(io_layout, labels[row], 0, lineY(i_line + row)) &&
              number(io_layout, i_box.m_fields[2 * row], FIRST_NUMBER_X, i_line + row, false) &&
              lay::text(io_layout, TXT_CYCLE, SECOND_LABEL_X, lineY(i_line + row)) &&
              number(io_layout, i_box.m_fields[2 * row + 1], SECOND_NUMBER_X, i_line + row, false);
    }
    return bOk;
}

// A test over the cycles: the target, then the cycles of its largest and
// smallest value, each on a line of its own.
bool addThreeLines(CLayout& io_layout, const trvbox::BoxS& i_box, int i_line)
{
    bool bOk = true;
    const std::int32_t labels[] = {TXT_TARGET, TXT_CYCLE_OF_MAX, TXT_CYCLE_OF_MIN};
    for (int row = 0; row < 3; ++row) {
        bOk = bOk && lay::text(io_layout, labels[row], 0, lineY(i_line + row)) &&
              number(io_layout, i_box.m_fields[row], LINE_X_OF_FIELDS, i_line + row, false);
    }
    return bOk;
}

int fieldCount(const trvbox::BoxS& i_box)
{
    int n = 0;
    while (n < trvbox::MAX_FIELDS && i_box.m_fields[n] != 0) {
        ++n;
    }
    return n;
}

bool addBox(CLayout& io_layout, const trvbox::BoxS& i_box, const BoxTextS& i_text)
{
    bool bOk = io_layout.AddDialog(i_box.m_dialogId, i_box.m_dialogId) && io_layout.AddPage();
    int nLines = 0;
    for (int line = 0; line < 3 && i_text.m_lines[line] != nullptr; ++line) {
        bOk = bOk && io_layout.AddText(i_box.m_dialogId + line, i_text.m_lines[line]) &&
              lay::text(io_layout, i_box.m_dialogId + line, 0, lineY(line));
        nLines = line + 1;
    }
    switch (fieldCount(i_box)) {
    case 4:
        bOk = bOk && addTwoByTwo(io_layout, i_box, nLines);
        break;
    case 3:
        bOk = bOk && addThreeLines(io_layout, i_box, nLines);
        break;
    case 1:
        // The cycle to redo, edited in place.
        bOk = bOk && lay::text(io_layout, TXT_CYCLE_TO_REDO, 0, lineY(nLines)) &&
              number(io_layout, i_box.m_fields[0], LINE_X_OF_FIELDS, nLines, true);
        break;
    default:
        break;
    }
    return bOk && lay::softkeys(io_layout, i_box.m_softkeysId, i_box.m_sk1, i_text.m_label1, i_box.m_sk2,
                                i_text.m_label2);
}

// Field widths in the type number: strings of 8 characters, lists of 8.
constexpr std::int32_t STRING_OF_WIDTH_8 = 2013;
constexpr std::int32_t LIST_OF_WIDTH_8 = 1019;

struct FieldLineS {
    std::int32_t m_label;
    std::int32_t m_type;
    std::int32_t m_adgetId;
    // Focus order; 0: the field only shows.
    std::int16_t m_order;
};

bool fieldLines(CLayout& io_layout, std::initializer_list<FieldLineS> i_lines)
{
    bool bOk = io_layout.AddPage();
    int line = 0;
    for (const FieldLineS& field : i_lines) {
        bOk = bOk && lay::text(io_layout, field.m_label, 0, lineY(line)) &&
              io_layout.AddWidget(field.m_type, field.m_adgetId, 0, 0, LINE_X_OF_FIELDS, lineY(line),
                                  field.m_order, field.m_order);
        ++line;
    }
    return bOk;
}

// The targets of a station: the targets and what may be added on the
// first page, the stored stations on the second.
bool addTargetsDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_ADD_TG = 12500;
    bool bOk = io_layout.AddDialog(DLG_ADD_TG, DLG_ADD_TG) &&
               fieldLines(io_layout, {{TXT_TARGET_NO, LIST_OF_WIDTH_8, 12507, 1},
                                      {TXT_NEW_TARGET, STRING_OF_WIDTH_8, 12513, 2},
                                      {TXT_INSTR_HEIGHT, WidgetC::WDG_DISTANCE, 12514, 3},
                                      {TXT_BKSGT, STRING_OF_WIDTH_8, 12505, 4},
                                      {TXT_FORESGT, STRING_OF_WIDTH_8, 12506, 5}});
    bOk = bOk && io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 12508, 0, 0, 0, 0, 0, 0) &&
          io_layout.addSoftkey(0, 12509, TXT_SK_STN) && io_layout.addSoftkey(1, 12510, TXT_SK_ADD) &&
          io_layout.addSoftkey(2, 12511, TXT_SK_DEL) && io_layout.addSoftkey(3, 12512, TXT_OK);
    return bOk && fieldLines(io_layout, {{TXT_STN_LIST, LIST_OF_WIDTH_8, 12501, 1},
                                         {TXT_STN_ID, STRING_OF_WIDTH_8, 12504, 2},
                                         {TXT_STN_TEXT, STRING_OF_WIDTH_8, 12503, 0}}) &&
           io_layout.AddWidget(STRING_OF_WIDTH_8, 12502, 0, 0, LINE_X_OF_FIELDS, lineY(3), 0, 0);
}

} // namespace

bool addTrv(CLayout& io_layout)
{
    bool bOk = true;
    for (const LabelTextS& label : LABELS) {
        bOk = bOk && io_layout.AddText(label.m_id, label.m_pText);
    }
    for (const trvbox::BoxS& row : trvbox::boxes()) {
        const BoxTextS* pText = nullptr;
        for (const BoxTextS& text : BOX_TEXTS) {
            if (text.m_dialogId == row.m_dialogId) {
                pText = &text;
            }
        }
        bOk = bOk && pText != nullptr && addBox(io_layout, row, *pText);
    }
    return bOk && addTargetsDialog(io_layout);
}

} // namespace ostrel::ui
