// The traverse's boxes, laid out from their rows of the traverse box table:
// the message lines are the texts with the box's dialog id plus 0, 1 and 2;
// a box with number fields shows each beside its label.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "appl/trv/trv_addtg.h"
#include "appl/trv/trv_adjres.h"
#include "appl/trv/trv_close.h"
#include "appl/trv/trv_menu.h"
#include "appl/trv/trv_msgtab.h"
#include "appl/trv/trv_occupy.h"
#include "appl/trv/trv_result.h"
#include "appl/trv/trv_setori.h"
#include "appl/trv/trv_setting.h"
#include "appl/trv/trv_test.h"
#include "lib_mmi/skadg.h"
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
    TXT_TRV_ID,
    TXT_FST_STN,
    TXT_TOL_2X,
    TXT_TOL_V_CYCLES,
    TXT_TOL_ROUND,
    TXT_TOL_2C,
    TXT_TOL_CYCLES,
    TXT_STN_STATE,
    TXT_MORE,
    TXT_SEL_TRV,
    TXT_NEW_TRV,
    TXT_OPERATOR,
    TXT_NUM_CYCLES,
    TXT_START_AZIMUTH,
    TXT_BKSGT_PT,
    TXT_NEW_STN,
    TXT_REFL_HEIGHT,
    TXT_HZ,
    TXT_V,
    TXT_SLOPE,
    TXT_HORIZ,
    TXT_EAST,
    TXT_NORTH,
    TXT_HEIGHT,
    TXT_FNL_STN,
    TXT_CLOSING_PT,
    TXT_CLOSE_AZIMUTH,
    TXT_NUM_STATIONS,
    TXT_TOTAL_LENGTH,
    TXT_LIN_MISCL,
    TXT_HEIGHT_MISCL,
    TXT_AZI_MISCL,
    TXT_MISCL_E,
    TXT_MISCL_N,
    TXT_MISCL_H,
    TXT_RATIO,
    TXT_RATIO_H,
    TXT_POINT_ID,
};

constexpr lay::TextS LABELS[] = {
    {TXT_REDO, u"REDO"},          {TXT_MAX_TARGET, u"Max: target"},
    {TXT_MIN_TARGET, u"Min: target"}, {TXT_CYCLE, u"cycle"},     {TXT_TARGET, u"Target"},
    {TXT_CYCLE_OF_MAX, u"Cycle of max"}, {TXT_CYCLE_OF_MIN, u"Cycle of min"}, {TXT_CYCLE_TO_REDO, u"Cycle"},
    {TXT_SK_STN, u"STN"}, {TXT_SK_ADD, u"ADD"}, {TXT_SK_DEL, u"DEL"}, {TXT_TARGET_NO, u"Target"},
    {TXT_NEW_TARGET, u"New target"}, {TXT_INSTR_HEIGHT, u"Inst. height"}, {TXT_BKSGT, u"Backsight"},
    {TXT_FORESGT, u"Foresight"}, {TXT_STN_LIST, u"Stations"}, {TXT_STN_TEXT, u"Text"},
    {TXT_STN_ID, u"Station"},
    {TXT_TRV_ID, u"Traverse"}, {TXT_FST_STN, u"First stn"}, {TXT_TOL_2X, u"Tol. 2X"},
    {TXT_TOL_V_CYCLES, u"Tol. V cycles"}, {TXT_TOL_ROUND, u"Tol. round"}, {TXT_TOL_2C, u"Tol. 2C"},
    {TXT_TOL_CYCLES, u"Tol. Hz cycles"}, {TXT_STN_STATE, u"Station is"}, {TXT_MORE, u"-->"},
    // The program's name, the station states and the menu's choices.
    {91, u"TRAVERSE"}, {160, u"finished"}, {161, u"not finished"},
    {12410, u"TRAVERSE MENU"},
    {TrvMenuDlgC::SK_FIRST, u"SET"}, {TrvMenuDlgC::SK_FIRST + 1, u"OCC"}, {TrvMenuDlgC::SK_FIRST + 2, u"MEAS"},
    {TrvMenuDlgC::SK_FIRST + 3, u"SIDE"}, {TrvMenuDlgC::SK_FIRST + 4, u"CLOSE"}, {TrvMenuDlgC::SK_FIRST + 5, u"EXIT"},
    {12426, u"Settings"}, {12427, u"Occupy station"}, {12428, u"Measure"}, {12429, u"Side shots"},
    {12430, u"Close traverse"}, {12431, u"Exit"},
    {12440, u"TRAVERSE SETTINGS"}, {12470, u"OCCUPY STATION"}, {12652, u"SIDE SHOTS"},
    {12670, u"CLOSE TRAVERSE"}, {12700, u"CLOSURE"}, {12730, u"ADJUSTED STATIONS"}, {12900, u"MEASURE"},
    {12955, u"ORIENTATION"},
    {TXT_SEL_TRV, u"Traverse"}, {TXT_NEW_TRV, u"New id"}, {TXT_OPERATOR, u"Operator"},
    {TXT_NUM_CYCLES, u"Cycles"}, {TXT_START_AZIMUTH, u"Start azimuth"}, {TXT_BKSGT_PT, u"Backsight"},
    {TrvSettingDlgC::SK_EXIT, u"EXIT"}, {TrvSettingDlgC::SK_BACK, u"BACK"}, {TrvSettingDlgC::SK_ACCEPT, u"OK"},
    {TrvSettingDlgC::SK_SEARCH, u"SRCH"},
    {TXT_NEW_STN, u"New station"}, {TrvOccupyStnDlgC::SK_MENU, u"BACK"}, {TrvOccupyStnDlgC::SK_TARGETS, u"TGT"},
    {TrvOccupyStnDlgC::SK_DEL_LAST, u"DEL"}, {TrvOccupyStnDlgC::SK_STORE, u"OK"},
    {TXT_REFL_HEIGHT, u"Refl. height"}, {TXT_HZ, u"Hz"}, {TXT_V, u"V"}, {TXT_SLOPE, u"Slope dist."},
    {TXT_HORIZ, u"Horiz. dist."}, {TXT_EAST, u"East"}, {TXT_NORTH, u"North"}, {TXT_HEIGHT, u"Height"},
    {TrvTestDlgC::SK_MENU, u"MENU"}, {TrvTestDlgC::SK_ALL, u"ALL"}, {TrvTestDlgC::SK_RECORD, u"REC"},
    {TrvTestDlgC::SK_DIST, u"DIST"}, {TrvTestDlgC::SK_SIDESHOT, u"SIDE"}, {TrvTestDlgC::SK_ORIENT, u"ORI"},
    {TrvSetOriDlgC::SK_BACK, u"BACK"}, {TrvSetOriDlgC::SK_ZERO, u"Hz=0"}, {TrvSetOriDlgC::SK_SET, u"SET"},
    {TXT_FNL_STN, u"Final stn"}, {TXT_CLOSING_PT, u"Closing pt."}, {TXT_CLOSE_AZIMUTH, u"Close azim."},
    {TrvCloseTrvDlgC::SK_MENU, u"MENU"}, {TrvCloseTrvDlgC::SK_SEARCH, u"SRCH"}, {TrvCloseTrvDlgC::SK_CLOSE, u"CLOSE"},
    {TXT_NUM_STATIONS, u"Stations"}, {TXT_TOTAL_LENGTH, u"Length"}, {TXT_LIN_MISCL, u"Lin. miscl."},
    {TXT_HEIGHT_MISCL, u"Height miscl."}, {TXT_AZI_MISCL, u"Azim. miscl."}, {TXT_MISCL_E, u"Miscl. E"},
    {TXT_MISCL_N, u"Miscl. N"}, {TXT_MISCL_H, u"Miscl. H"}, {TXT_RATIO, u"Ratio 1:"}, {TXT_RATIO_H, u"Ratio H 1:"},
    {TrvClosureResultDlgC::SK_MENU, u"MENU"}, {TrvClosureResultDlgC::SK_ADJUST, u"ADJ"},
    {TrvClosureResultDlgC::SK_ASK, u"ADJ?"}, {TrvAdjustmentResultDlgC::SK_BACK, u"BACK"},
    {TrvAdjustmentResultDlgC::SK_MENU, u"MENU"},
    {TXT_POINT_ID, u"Point"}, {12663, u"Measure and record"},
    {12664, u"Record"}, {12665, u"Measure"}, {12666, u"Exit"},
};

constexpr std::int32_t NO_LABEL = 0;

// clang-format off
constexpr lay::BoxLinesS BOX_TEXTS[] = {
    {12760, {u"Invalid entry"}, TXT_OK, NO_LABEL},
    {12770, {u"Data recorded"}, TXT_OK, NO_LABEL},
    {12775, {u"Traverse not defined"}, TXT_OK, NO_LABEL},
    {12780, {u"No station occupied"}, TXT_OK, NO_LABEL},
    {12785, {u"Station not finished"}, TXT_OK, NO_LABEL},
    {12790, {u"Traverse exists"}, TXT_OK, NO_LABEL},
    {12795, {u"At most 3 targets", u"per station"}, TXT_OK, NO_LABEL},
    {12810, {u"Computing closure..."}, TXT_OK, NO_LABEL},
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

// Lines one font line apart from the top; six fit above the softkeys.
constexpr std::int16_t lineY(int i_line)
{
    return static_cast<std::int16_t>(lay::LINE_HEIGHT * i_line);
}

// Numeric fields carry their width in the type number.
constexpr std::int32_t NUMERIC_OF_WIDTH_2 = 3033;

bool number(CLayout& io_layout, std::uint16_t i_fieldId, std::int16_t i_x, std::int16_t i_y, bool i_bEditable)
{
    const std::int16_t order = i_bEditable ? 1 : 0;
    return io_layout.AddWidget(NUMERIC_OF_WIDTH_2, i_fieldId, 0, 0, i_x, i_y, order, order);
}

// The 2C box: target and cycle of the largest value on one line, of the
// smallest on the next.
bool addTwoByTwo(CLayout& io_layout, const trvbox::BoxS& i_box, std::int16_t i_y)
{
    bool bOk = true;
    const std::int32_t labels[] = {TXT_MAX_TARGET, TXT_MIN_TARGET};
    for (int row = 0; row < 2; ++row) {
        const auto y = static_cast<std::int16_t>(i_y + lineY(row));
        bOk = bOk && lay::text(io_layout, labels[row], 0, y) &&
              number(io_layout, i_box.m_fields[2 * row], FIRST_NUMBER_X, y, false) &&
              lay::text(io_layout, TXT_CYCLE, SECOND_LABEL_X, y) &&
              number(io_layout, i_box.m_fields[2 * row + 1], SECOND_NUMBER_X, y, false);
    }
    return bOk;
}

// A test over the cycles: the target, then the cycles of its largest and
// smallest value, each on a line of its own.
bool addThreeLines(CLayout& io_layout, const trvbox::BoxS& i_box, std::int16_t i_y)
{
    bool bOk = true;
    const std::int32_t labels[] = {TXT_TARGET, TXT_CYCLE_OF_MAX, TXT_CYCLE_OF_MIN};
    for (int row = 0; row < 3; ++row) {
        const auto y = static_cast<std::int16_t>(i_y + lineY(row));
        bOk = bOk && lay::text(io_layout, labels[row], 0, y) &&
              number(io_layout, i_box.m_fields[row], LINE_X_OF_FIELDS, y, false);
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

// A box's number fields, on the lines after its message.
lay::BoxFieldsS boxFields(const trvbox::BoxS& i_box, const lay::BoxLinesS& /*i_text*/)
{
    lay::BoxFieldsS fields;
    fields.m_below = [&i_box](CLayout& io_layout, std::int16_t i_y) {
        switch (fieldCount(i_box)) {
        case 4: return addTwoByTwo(io_layout, i_box, i_y);
        case 3: return addThreeLines(io_layout, i_box, i_y);
        case 1:
            // The cycle to redo, edited in place.
            return lay::text(io_layout, TXT_CYCLE_TO_REDO, 0, i_y) &&
                   number(io_layout, i_box.m_fields[0], LINE_X_OF_FIELDS, i_y, true);
        default: return true;
        }
    };
    return fields;
}

// Field widths in the type number: strings of 12 and 16 characters, lists
// of 8. Point ids, traverse ids, operator and station texts hold 16
// characters, as the traverse's records store them: a field edits no more
// than it is wide.
constexpr std::int32_t STRING_OF_WIDTH_12 = 2017;
constexpr std::int32_t STRING_OF_WIDTH_16 = 2021;
constexpr std::int32_t LIST_OF_WIDTH_8 = 1019;
// Lists of stations and targets where an occupation or a result is chosen
// by its id: the id whole, on the line under its label.
constexpr std::int32_t LIST_OF_WIDTH_16 = 1027;

struct FieldLineS {
    std::int32_t m_label;
    std::int32_t m_type;
    std::int32_t m_adgetId;
    // Focus order; 0: the field only shows.
    std::int16_t m_order;
};

const char16_t* labelText(std::int32_t i_id)
{
    for (const lay::TextS& label : LABELS) {
        if (label.m_id == i_id) {
            return label.m_pText;
        }
    }
    return u"";
}

// Fields from line i_line down, each beside its label or flush right on
// the next line where it does not fit there, as the shared helpers place a
// value.
bool fieldRows(CLayout& io_layout, std::initializer_list<FieldLineS> i_lines, int i_line)
{
    std::vector<lay::FormRowS> rows;
    for (const FieldLineS& field : i_lines) {
        rows.push_back({field.m_type, field.m_adgetId, field.m_label, labelText(field.m_label), field.m_order});
    }
    return lay::formRows(io_layout, rows, lineY(i_line), false);
}

// Fields from line i_line down, each value ending on the right edge of a
// coordinate in the value column, so that a page of numbers reads as one
// column; a value that does not fit beside its label goes as fieldRows puts it.
bool rightAlignedRows(CLayout& io_layout, std::initializer_list<FieldLineS> i_lines, int i_line)
{
    constexpr int EDGE = lay::FIELD_X + 16 * lay::CELL_WIDTH;
    bool bOk = io_layout.AddPage();
    auto y = static_cast<std::int16_t>(lineY(i_line));
    for (const FieldLineS& field : i_lines) {
        const lay::FormRowS row{field.m_type, field.m_adgetId, field.m_label, labelText(field.m_label), field.m_order};
        const auto valueX = static_cast<std::int16_t>(EDGE - lay::valueWidth(field.m_type));
        const lay::ValuePlaceS place = lay::placeRow(row, y, lay::BUILT_IN_FONT, valueX);
        // The page shows no offset mark: its top line's value keeps the edge too.
        bOk = bOk && lay::formRows(io_layout, std::span(&row, 1), y, false, lay::BUILT_IN_FONT, valueX, false);
        y = static_cast<std::int16_t>(y + lay::LINE_HEIGHT * place.m_lines);
    }
    return bOk;
}

// A page of fields; the program knows which field is on which page, so the
// groups are the pages.
bool fieldLines(CLayout& io_layout, std::initializer_list<FieldLineS> i_lines)
{
    return io_layout.AddPage() && fieldRows(io_layout, i_lines, 0);
}

// The targets of a station: the targets and what may be added on the
// first page, the stored stations on the second.
bool addTargetsDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_ADD_TG = 12500;
    bool bOk = io_layout.AddDialog(DLG_ADD_TG, DLG_ADD_TG) &&
               fieldLines(io_layout, {{TXT_TARGET_NO, LIST_OF_WIDTH_8, 12507, 1},
                                      {TXT_NEW_TARGET, STRING_OF_WIDTH_16, 12513, 2},
                                      {TXT_INSTR_HEIGHT, WidgetC::WDG_DISTANCE, 12514, 3},
                                      {TXT_BKSGT, STRING_OF_WIDTH_16, 12505, 4},
                                      {TXT_FORESGT, STRING_OF_WIDTH_16, 12506, 5}});
    bOk = bOk && io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 12508, 0, 0, 0, 0, 0, 0) &&
          io_layout.addSoftkey(0, TrvAddTgDlgC::SK_FILL_STN, TXT_SK_STN) &&
          io_layout.addSoftkey(1, TrvAddTgDlgC::SK_ADD_TG, TXT_SK_ADD) &&
          io_layout.addSoftkey(2, TrvAddTgDlgC::SK_REMOVE_TG, TXT_SK_DEL) &&
          io_layout.addSoftkey(3, TrvAddTgDlgC::SK_TG_SET, TXT_OK);
    return bOk && fieldLines(io_layout, {{TXT_STN_LIST, LIST_OF_WIDTH_8, 12501, 1},
                                         {TXT_STN_ID, STRING_OF_WIDTH_16, 12504, 2},
                                         {TXT_STN_TEXT, STRING_OF_WIDTH_16, 12503, 0}}) &&
           io_layout.AddWidget(STRING_OF_WIDTH_16, 12502, 0, 0, lay::FIELD_X, lineY(3), 0, 0);
}

// Six softkeys on two levels of three, the fourth key leading on.
bool softkeyLevels(CLayout& io_layout, std::int32_t i_softkeysId, const std::int16_t (&i_softkeys)[6])
{
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, 0, 0);
    std::int16_t position = 0;
    for (const std::int16_t id : i_softkeys) {
        bOk = bOk && io_layout.addSoftkey(position++, id, id);
        if (position == 3) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
        }
    }
    return bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_LEVEL_FIRST, TXT_MORE);
}

// The menu: the first five choices, then the sixth with the station state
// and the traverse, then its tolerances.
bool addMenuDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_MENU = 12410;
    bool bOk = io_layout.AddDialog(DLG_MENU, DLG_MENU) && io_layout.AddPage();
    for (std::int16_t i = 0; i < 5; ++i) {
        bOk = bOk && io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, 12426 + i, 12426 + i,
                                         static_cast<std::int16_t>(i + 1), 0, lineY(i), 0, 0);
    }
    bOk = bOk &&
          softkeyLevels(io_layout, 12419,
                        {TrvMenuDlgC::SK_FIRST, TrvMenuDlgC::SK_FIRST + 1, TrvMenuDlgC::SK_FIRST + 2,
                         TrvMenuDlgC::SK_FIRST + 3, TrvMenuDlgC::SK_FIRST + 4, TrvMenuDlgC::SK_FIRST + 5}) &&
          io_layout.AddPage() && io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, 12431, 12431, 6, 0, lineY(0), 0, 0);
    bOk = bOk && fieldRows(io_layout,
                           {{TXT_STN_STATE, STRING_OF_WIDTH_12, 12418, 0},
                            {TXT_TRV_ID, STRING_OF_WIDTH_16, 12411, 0},
                            {TXT_FST_STN, STRING_OF_WIDTH_16, 12412, 0}},
                           1);
    bOk = bOk && fieldLines(io_layout, {{TXT_TOL_2X, WidgetC::WDG_ANGLE, 12413, 0},
                                        {TXT_TOL_V_CYCLES, WidgetC::WDG_ANGLE, 12414, 0},
                                        {TXT_TOL_ROUND, WidgetC::WDG_ANGLE, 12415, 0},
                                        {TXT_TOL_2C, WidgetC::WDG_ANGLE, 12416, 0},
                                        {TXT_TOL_CYCLES, WidgetC::WDG_ANGLE, 12417, 0}});
    return bOk;
}

// The settings: the traverse and its points on the first two pages, the
// tolerances on the third; the softkeys on every page, so that accepting
// works wherever the user is.
bool addSettingsDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_SETTING = 12440;
    constexpr std::int32_t NUMERIC_OF_WIDTH_1 = 3032;
    const auto softkeys = [&io_layout]() {
        return io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 12454, 0, 0, 0, 0, 0, 0) &&
               io_layout.addSoftkey(0, TrvSettingDlgC::SK_EXIT, TrvSettingDlgC::SK_EXIT) &&
               io_layout.addSoftkey(1, TrvSettingDlgC::SK_BACK, TrvSettingDlgC::SK_BACK) &&
               io_layout.addSoftkey(2, TrvSettingDlgC::SK_SEARCH, TrvSettingDlgC::SK_SEARCH) &&
               io_layout.addSoftkey(3, TrvSettingDlgC::SK_ACCEPT, TrvSettingDlgC::SK_ACCEPT);
    };
    return io_layout.AddDialog(DLG_SETTING, DLG_SETTING) &&
           fieldLines(io_layout, {{TXT_SEL_TRV, LIST_OF_WIDTH_8, 12441, 1},
                                  {TXT_NEW_TRV, STRING_OF_WIDTH_16, 12442, 2},
                                  {TXT_OPERATOR, STRING_OF_WIDTH_16, 12443, 3},
                                  {TXT_NUM_CYCLES, NUMERIC_OF_WIDTH_1, 12444, 4},
                                  {TXT_START_AZIMUTH, WidgetC::WDG_ANGLE, 12450, 0}}) &&
           softkeys() &&
           fieldLines(io_layout, {{TXT_TRV_ID, STRING_OF_WIDTH_16, 12447, 0},
                                  {TXT_FST_STN, STRING_OF_WIDTH_16, 12448, 1},
                                  {TXT_BKSGT_PT, STRING_OF_WIDTH_16, 12449, 2},
                                  {TXT_TOL_2X, WidgetC::WDG_ANGLE, 12445, 3},
                                  {TXT_TOL_V_CYCLES, WidgetC::WDG_ANGLE, 12446, 4}}) &&
           softkeys() &&
           fieldLines(io_layout, {{TXT_TOL_ROUND, WidgetC::WDG_ANGLE, 12451, 1},
                                  {TXT_TOL_2C, WidgetC::WDG_ANGLE, 12452, 2},
                                  {TXT_TOL_CYCLES, WidgetC::WDG_ANGLE, 12453, 3}}) &&
           softkeys();
}

// Occupying a station: the station being set up with its sights and the
// instrument height first, the stored stations and targets second; the
// softkeys on both pages.
bool addOccupyDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_OCCUPY = 12470;
    const auto softkeys = [&io_layout]() {
        return io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 12478, 0, 0, 0, 0, 0, 0) &&
               io_layout.addSoftkey(0, TrvOccupyStnDlgC::SK_MENU, TrvOccupyStnDlgC::SK_MENU) &&
               io_layout.addSoftkey(1, TrvOccupyStnDlgC::SK_TARGETS, TrvOccupyStnDlgC::SK_TARGETS) &&
               io_layout.addSoftkey(2, TrvOccupyStnDlgC::SK_DEL_LAST, TrvOccupyStnDlgC::SK_DEL_LAST) &&
               io_layout.addSoftkey(3, TrvOccupyStnDlgC::SK_STORE, TrvOccupyStnDlgC::SK_STORE);
    };
    return io_layout.AddDialog(DLG_OCCUPY, DLG_OCCUPY) &&
           fieldLines(io_layout, {{TXT_NEW_STN, STRING_OF_WIDTH_16, 12472, 1},
                                  {TXT_STN_ID, STRING_OF_WIDTH_16, 12474, 2},
                                  {TXT_BKSGT, STRING_OF_WIDTH_16, 12475, 3},
                                  {TXT_FORESGT, STRING_OF_WIDTH_16, 12476, 4},
                                  {TXT_INSTR_HEIGHT, WidgetC::WDG_DISTANCE, 12483, 5}}) &&
           softkeys() &&
           fieldLines(io_layout, {{TXT_STN_LIST, LIST_OF_WIDTH_16, 12471, 1},
                                  {TXT_STN_TEXT, STRING_OF_WIDTH_16, 12473, 2},
                                  {TXT_TARGET_NO, LIST_OF_WIDTH_16, 12477, 3}}) &&
           softkeys();
}

// Measuring a station: where the sequence stands and the height to enter
// first, the measured values after; the softkeys on every page.
bool addTestDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_TEST = 12900;
    constexpr std::int32_t NUMERIC_OF_WIDTH_1 = 3032;
    const auto softkeys = [&io_layout]() {
        return softkeyLevels(io_layout, 12912,
                             {TrvTestDlgC::SK_ALL, TrvTestDlgC::SK_RECORD, TrvTestDlgC::SK_DIST, TrvTestDlgC::SK_ORIENT,
                              TrvTestDlgC::SK_SIDESHOT, TrvTestDlgC::SK_MENU});
    };
    return io_layout.AddDialog(DLG_TEST, DLG_TEST) &&
           fieldLines(io_layout, {{TXT_STN_ID, STRING_OF_WIDTH_16, 12901, 0},
                                  {TXT_TARGET, STRING_OF_WIDTH_16, 12902, 0},
                                  {TXT_REFL_HEIGHT, WidgetC::WDG_DISTANCE, 12903, lay::holdFocus(1)},
                                  {TXT_CYCLE_TO_REDO, NUMERIC_OF_WIDTH_1, 12904, 2},
                                  {TXT_HZ, WidgetC::WDG_ANGLE, 12905, 0}}) &&
           softkeys() &&
           fieldLines(io_layout, {{TXT_V, WidgetC::WDG_ANGLE, 12906, 0},
                                  {TXT_SLOPE, WidgetC::WDG_DISTANCE, 12907, 0},
                                  {TXT_HORIZ, WidgetC::WDG_DISTANCE, 12908, 0},
                                  {TXT_EAST, WidgetC::WDG_COORDINATE, 12909, 0},
                                  {TXT_NORTH, WidgetC::WDG_COORDINATE, 12910, 0}}) &&
           softkeys() && fieldLines(io_layout, {{TXT_HEIGHT, WidgetC::WDG_DISTANCE, 12911, 0}}) && softkeys();
}

// Orienting the station: the back sight and the direction it shall read.
bool addSetOriDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_SET_ORI = 12955;
    return io_layout.AddDialog(DLG_SET_ORI, DLG_SET_ORI) &&
           fieldLines(io_layout, {{TXT_BKSGT, STRING_OF_WIDTH_16, 12956, 0}, {TXT_HZ, WidgetC::WDG_ANGLE, 12957, 1}}) &&
           io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 12958, 0, 0, 0, 0, 0, 0) &&
           io_layout.addSoftkey(0, TrvSetOriDlgC::SK_BACK, TrvSetOriDlgC::SK_BACK) &&
           io_layout.addSoftkey(1, TrvSetOriDlgC::SK_ZERO, TrvSetOriDlgC::SK_ZERO) &&
           io_layout.addSoftkey(2, TrvSetOriDlgC::SK_SET, TrvSetOriDlgC::SK_SET);
}

// Closing the traverse: its final station, closing point and azimuth.
bool addCloseDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_CLOSE = 12670;
    return io_layout.AddDialog(DLG_CLOSE, DLG_CLOSE) &&
           fieldLines(io_layout, {{TXT_TRV_ID, STRING_OF_WIDTH_16, 12671, 0},
                                  {TXT_OPERATOR, STRING_OF_WIDTH_16, 12672, 0},
                                  {TXT_FNL_STN, STRING_OF_WIDTH_16, 12673, 1},
                                  {TXT_CLOSING_PT, STRING_OF_WIDTH_16, 12674, 2},
                                  {TXT_CLOSE_AZIMUTH, WidgetC::WDG_ANGLE, 12675, 3}}) &&
           io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 12676, 0, 0, 0, 0, 0, 0) &&
           io_layout.addSoftkey(0, TrvCloseTrvDlgC::SK_MENU, TrvCloseTrvDlgC::SK_MENU) &&
           io_layout.addSoftkey(1, TrvCloseTrvDlgC::SK_SEARCH, TrvCloseTrvDlgC::SK_SEARCH) &&
           io_layout.addSoftkey(2, TrvCloseTrvDlgC::SK_CLOSE, TrvCloseTrvDlgC::SK_CLOSE);
}

// The closure result: the traverse and its length, the misclosures, the
// ratios; the softkeys on every page.
bool addResultDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_RESULT = 12700;
    constexpr std::int32_t NUMERIC_OF_WIDTH_2 = 3033;
    constexpr std::int32_t NUMERIC_OF_WIDTH_9 = 3040;
    const auto softkeys = [&io_layout]() {
        return io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 12713, 0, 0, 0, 0, 0, 0) &&
               io_layout.addSoftkey(0, TrvClosureResultDlgC::SK_MENU, TrvClosureResultDlgC::SK_MENU) &&
               io_layout.addSoftkey(1, TrvClosureResultDlgC::SK_ADJUST, TrvClosureResultDlgC::SK_ADJUST) &&
               io_layout.addSoftkey(2, TrvClosureResultDlgC::SK_ASK, TrvClosureResultDlgC::SK_ASK);
    };
    return io_layout.AddDialog(DLG_RESULT, DLG_RESULT) &&
           fieldLines(io_layout, {{TXT_TRV_ID, STRING_OF_WIDTH_16, 12701, 0},
                                  {TXT_OPERATOR, STRING_OF_WIDTH_16, 12702, 0},
                                  {TXT_NUM_STATIONS, NUMERIC_OF_WIDTH_2, 12703, 0},
                                  {TXT_TOTAL_LENGTH, WidgetC::WDG_DISTANCE, 12704, 0},
                                  {TXT_LIN_MISCL, WidgetC::WDG_COORDINATE, 12705, 0}}) &&
           softkeys() &&
           fieldLines(io_layout, {{TXT_HEIGHT_MISCL, WidgetC::WDG_COORDINATE, 12706, 0},
                                  {TXT_AZI_MISCL, WidgetC::WDG_ANGLE_DIFFERENCE, 12707, 0},
                                  {TXT_MISCL_E, WidgetC::WDG_COORDINATE, 12708, 0},
                                  {TXT_MISCL_N, WidgetC::WDG_COORDINATE, 12709, 0},
                                  {TXT_MISCL_H, WidgetC::WDG_COORDINATE, 12710, 0}}) &&
           softkeys() &&
           fieldLines(io_layout, {{TXT_RATIO, NUMERIC_OF_WIDTH_9, 12711, 0},
                                  {TXT_RATIO_H, NUMERIC_OF_WIDTH_9, 12712, 0}}) &&
           softkeys();
}

// The adjusted results: the station and the target paged by their lists,
// with the angles, on the first page, the distances and the point on the
// second; the softkeys on both pages.
bool addAdjResultDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_ADJ_RESULT = 12730;
    const auto softkeys = [&io_layout]() {
        return io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 12740, 0, 0, 0, 0, 0, 0) &&
               io_layout.addSoftkey(0, TrvAdjustmentResultDlgC::SK_BACK, TrvAdjustmentResultDlgC::SK_BACK) &&
               io_layout.addSoftkey(1, TrvAdjustmentResultDlgC::SK_MENU, TrvAdjustmentResultDlgC::SK_MENU);
    };
    return io_layout.AddDialog(DLG_ADJ_RESULT, DLG_ADJ_RESULT) &&
           rightAlignedRows(io_layout, {{TXT_STN_LIST, LIST_OF_WIDTH_16, 12731, 1},
                                        {TXT_TARGET, LIST_OF_WIDTH_16, 12732, 2},
                                        {TXT_HZ, WidgetC::WDG_ANGLE, 12733, 0},
                                        {TXT_V, WidgetC::WDG_ANGLE, 12734, 0}}, 0) &&
           softkeys() &&
           rightAlignedRows(io_layout, {{TXT_HORIZ, WidgetC::WDG_DISTANCE, 12735, 0},
                                        {TXT_SLOPE, WidgetC::WDG_DISTANCE, 12736, 0},
                                        {TXT_EAST, WidgetC::WDG_COORDINATE, 12737, 0},
                                        {TXT_NORTH, WidgetC::WDG_COORDINATE, 12738, 0},
                                        {TXT_HEIGHT, WidgetC::WDG_DISTANCE, 12739, 0}}, 0) &&
           softkeys();
}

// Side shots: the station, the point and its height, the sight and the
// four actions on the first page, the measured values after. The page has no
// softkey bar, so its actions are lines of the form that ENTER takes, worded
// for what they do, and none stands where a softkey would: the F-keys do
// nothing here. The small font makes room for all of it on one page.
bool addSideShotDialog(CLayout& io_layout)
{
    constexpr std::int32_t DLG_SIDESHOT = 12652;
    constexpr const lay::FontMetricsS& FONT = lay::SMALL_FONT;
    const FieldLineS fields[] = {{TXT_STN_ID, STRING_OF_WIDTH_16, 12653, 0},
                                 {TXT_POINT_ID, STRING_OF_WIDTH_16, 12654, 1},
                                 {TXT_REFL_HEIGHT, WidgetC::WDG_DISTANCE, 12655, 2},
                                 {TXT_HZ, WidgetC::WDG_ANGLE, 12656, 0},
                                 {TXT_V, WidgetC::WDG_ANGLE, 12657, 0}};
    std::vector<lay::FormRowS> rows;
    for (const FieldLineS& field : fields) {
        rows.push_back({field.m_type, field.m_adgetId, field.m_label, labelText(field.m_label), field.m_order});
    }
    bool bOk = io_layout.AddDialog(DLG_SIDESHOT, DLG_SIDESHOT) && io_layout.AddPage() &&
               lay::useSmallFont(io_layout) && lay::formRows(io_layout, rows, 0, false, FONT);
    auto y = static_cast<std::int16_t>(FONT.m_lineHeight * static_cast<int>(rows.size()));
    std::int16_t order = 3;
    for (const std::int32_t button : {12663, 12664, 12665, 12666}) {
        bOk = bOk && io_layout.AddWidget(WidgetC::WDG_BUTTON, button, button, 0, 0, y, order, order);
        y = static_cast<std::int16_t>(y + FONT.m_lineHeight);
        ++order;
    }
    return bOk && fieldLines(io_layout, {{TXT_SLOPE, WidgetC::WDG_DISTANCE, 12658, 0},
                                         {TXT_HORIZ, WidgetC::WDG_DISTANCE, 12659, 0},
                                         {TXT_EAST, WidgetC::WDG_COORDINATE, 12660, 0},
                                         {TXT_NORTH, WidgetC::WDG_COORDINATE, 12661, 0},
                                         {TXT_HEIGHT, WidgetC::WDG_DISTANCE, 12662, 0}});
}

} // namespace

bool addTrv(CLayout& io_layout)
{
    bool bOk = lay::addTexts(io_layout, LABELS) &&
               lay::linesBoxes(io_layout, trvbox::boxes(), BOX_TEXTS, lineY(0), boxFields);
    bOk = bOk && addTargetsDialog(io_layout) && addStartDialog(io_layout, 12400, TXT_MORE) && addMenuDialog(io_layout) &&
          addSettingsDialog(io_layout) && addOccupyDialog(io_layout) && addTestDialog(io_layout) &&
          addSetOriDialog(io_layout) && addCloseDialog(io_layout) && addResultDialog(io_layout) &&
          addAdjResultDialog(io_layout) && addSideShotDialog(io_layout);
    return bOk;
}

} // namespace ostrel::ui
