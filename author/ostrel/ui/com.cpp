// The shared message boxes: each box's layout comes from its row of the box
// table, its texts from below. A box's message lines are the texts with its
// dialog id plus 0, 1 and 2; the softkey labels are shared.
#include <cstdint>
#include <iterator>

#include "appl/com/com_msgtab.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// Softkey labels.
enum LabelE : std::int32_t {
    TXT_OK = 6900,
    TXT_YES,
    TXT_NO,
    TXT_CONT,
    TXT_EXIT,
    TXT_LEVEL,
    TXT_BACK,
};

constexpr lay::TextS LABELS[] = {
    {TXT_OK, u"OK"},     {TXT_YES, u"YES"},     {TXT_NO, u"NO"},     {TXT_CONT, u"CONT"},
    {TXT_EXIT, u"EXIT"}, {TXT_LEVEL, u"LEVEL"}, {TXT_BACK, u"BACK"},
};

constexpr std::int32_t NO_LABEL = 0;

// clang-format off
constexpr lay::BoxLinesS BOX_TEXTS[] = {
    {6000, {u"Measurement error", u"Error code:"}, TXT_OK, NO_LABEL},
    {6010, {u"Function not", u"available"}, TXT_OK, NO_LABEL},
    {6020, {u"Point number cannot", u"be incremented"}, NO_LABEL, NO_LABEL},
    {6030, {u"Instrument is not", u"levelled"}, TXT_LEVEL, TXT_EXIT},
    {6040, {u"Data not stored:", u"memory full? Download", u"jobs, then delete"}, TXT_OK, NO_LABEL},
    {6050, {u"Distance measurement", u"not possible"}, TXT_OK, NO_LABEL},
    {6060, {u"Invalid point number"}, NO_LABEL, NO_LABEL},
    {6070, {u"Measurement cannot", u"be used: measure again"}, TXT_OK, NO_LABEL},
    {6080, {u"Computation not", u"possible"}, TXT_OK, NO_LABEL},
    {6100, {u"Point not found"}, NO_LABEL, NO_LABEL},
    {6110, {u"Point id or", u"coordinates missing"}, TXT_OK, NO_LABEL},
    {6120, {u"Orientation not", u"possible"}, NO_LABEL, NO_LABEL},
    {6510, {u"Value out of range"}, NO_LABEL, NO_LABEL},
    {6540, {u"Negative distance", u"measured"}, TXT_OK, NO_LABEL},
    {6590, {u"Switch the", u"instrument off?"}, TXT_YES, TXT_NO},
    {6090, {u"EDM mode cannot", u"be changed"}, NO_LABEL, NO_LABEL},
    {6410, {u"Records are sent", u"to the interface"}, TXT_OK, NO_LABEL},
    {6420, {u"Setting is locked"}, NO_LABEL, NO_LABEL},
    {6430, {u"No answer from the PC", u"Record not sent"}, TXT_OK, NO_LABEL},
    {6440, {u"Send the record to", u"the interface?"}, TXT_YES, TXT_NO},
    {6450, {u"Distance", u"Inst. height"}, NO_LABEL, NO_LABEL},
    {6500, {u"Set Hz reading", u"to 0?"}, TXT_YES, TXT_NO},
    {6520, {u"Are you sure?"}, TXT_YES, TXT_NO},
    {6530, {u"Note:"}, TXT_OK, NO_LABEL},
    {6550, {u"Start-up sequence", u"is running"}, NO_LABEL, NO_LABEL},
    {6555, {u"Start-up sequence", u"stopped"}, NO_LABEL, NO_LABEL},
    {5900, {u"EDM mode cannot be", u"switched"}, TXT_OK, NO_LABEL},
    {5905, {u"EDM switched to", u"fast / long range"}, TXT_OK, NO_LABEL},
    {5910, {u"EDM switched back", u"to standard"}, TXT_OK, NO_LABEL},
    {5920, {u"EDM: prism"}, NO_LABEL, NO_LABEL},
    {5930, {u"EDM: reflectorless"}, NO_LABEL, NO_LABEL},
    {5940, {u"Laser pointer on"}, NO_LABEL, NO_LABEL},
    {5950, {u"Laser pointer off"}, NO_LABEL, NO_LABEL},
    {5960, {u"EDM mode changed"}, NO_LABEL, NO_LABEL},
    {5970, {u"EDM mode kept"}, NO_LABEL, NO_LABEL},
    {6560, {u"Units accepted"}, NO_LABEL, NO_LABEL},
    {6570, {u"Leave without", u"accepting?"}, TXT_YES, TXT_NO},
    {6200, {u"Service required", u"Code:"}, TXT_OK, NO_LABEL},
    {6210, {u"Battery low"}, TXT_OK, NO_LABEL},
    {6220, {u"Temperature out", u"of range"}, TXT_OK, NO_LABEL},
    {6230, {u"Instrument error"}, TXT_OK, NO_LABEL},
    {6240, {u"Stand-by", u"Press any key"}, TXT_CONT, NO_LABEL},
    {6250, {u"Switching off"}, TXT_OK, NO_LABEL},
    {6260, {u"Battery empty"}, TXT_OK, NO_LABEL},
    {3260, {u"Hidden point not", u"possible here"}, NO_LABEL, NO_LABEL},
    {5170, {u"Height transfer not", u"possible here"}, NO_LABEL, NO_LABEL},
    {1920, {u"Setting cannot", u"be changed"}, NO_LABEL, NO_LABEL},
    {3100, {u"Delete the last", u"record?"}, TXT_YES, TXT_NO},
    {3110, {u"Last record deleted"}, TXT_OK, NO_LABEL},
    {3120, {u"Not possible in", u"this program"}, TXT_OK, NO_LABEL},
    {3130, {u"Last record cannot", u"be deleted"}, TXT_OK, NO_LABEL},
    {3140, {u"Records go to the", u"interface"}, TXT_OK, NO_LABEL},
    {3150, {u"No record to delete"}, NO_LABEL, NO_LABEL},
    {9160, {u"Attribute is fixed"}, NO_LABEL, NO_LABEL},
    {9165, {u"Code not found"}, NO_LABEL, NO_LABEL},
    {9200, {u"Quick code on"}, NO_LABEL, NO_LABEL},
    {9205, {u"Quick code off"}, NO_LABEL, NO_LABEL},
    {9150, {u"Code taken"}, NO_LABEL, NO_LABEL},
    {9155, {u"Code recorded"}, NO_LABEL, NO_LABEL},
    {9170, {u"Enter the open", u"attributes"}, TXT_OK, NO_LABEL},
    {9175, {u"Code is already in", u"the code list"}, NO_LABEL, NO_LABEL},
    {9180, {u"Code list is full"}, NO_LABEL, NO_LABEL},
    {9185, {u"Code added to the", u"code list"}, NO_LABEL, NO_LABEL},
    {9190, {u"Code added; enter", u"the open attributes"}, TXT_OK, NO_LABEL},
    {5430, {u"Offsets not possible", u"in this program"}, NO_LABEL, NO_LABEL},
    {5440, {u"Offset out of range"}, NO_LABEL, NO_LABEL},
};
// clang-format on

// String fields of a box: a code beside its label, or a UI text on a line
// of its own (the type numbers carry the width).
constexpr std::int32_t STRING_FIELD_OF_WIDTH_8 = 2013;
constexpr std::int32_t STRING_FIELD_OF_WIDTH_24 = 2029;

std::int32_t fieldType(const combox::FieldS& i_field, bool i_bOwnLine)
{
    switch (i_field.m_kind) {
    case combox::FieldE::STRING: return i_bOwnLine ? STRING_FIELD_OF_WIDTH_24 : STRING_FIELD_OF_WIDTH_8;
    case combox::FieldE::DISTANCE: return WidgetC::WDG_DISTANCE;
    case combox::FieldE::NONE: break;
    }
    return 0;
}

// A box's fields: each beside the line of its number (after the first
// line) or on a line of its own after the message. A field too wide for its
// line's room takes the next line; the lines after it move down. Fields of
// a box only show: no focus.
lay::BoxFieldsS boxFields(const combox::BoxS& i_box, const lay::BoxLinesS& i_text)
{
    int nLines = 0;
    while (nLines < 3 && i_text.m_lines[nLines] != nullptr) {
        ++nLines;
    }
    // A box with one field per label line puts it beside the label; a field
    // without a label of its own takes the line after the message.
    const bool bLabelled = i_box.m_fields[0].m_kind != combox::FieldE::NONE && nLines >= 2;
    const bool bTwoFields = i_box.m_fields[1].m_kind != combox::FieldE::NONE;
    lay::BoxFieldsS fields;
    if (bLabelled) {
        fields.m_beside = [&i_box, &i_text, bTwoFields](CLayout& io_layout, int i_line, std::int16_t i_y,
                                                        bool& io_bOk) {
            const int beside = bTwoFields ? i_line : (i_line == 1 ? 0 : -1);
            if (beside < 0 || beside >= 2 || i_box.m_fields[beside].m_kind == combox::FieldE::NONE) {
                return 1;
            }
            const std::int32_t type = fieldType(i_box.m_fields[beside], false);
            const lay::ValuePlaceS place = lay::placeValue(i_text.m_lines[i_line], type, i_y);
            io_bOk = io_bOk &&
                     io_layout.AddWidget(type, i_box.m_fields[beside].m_id, 0, 0, place.m_x, place.m_y, 0, 0);
            return place.m_lines;
        };
    } else {
        fields.m_below = [&i_box](CLayout& io_layout, std::int16_t i_y) {
            bool bOk = true;
            for (const combox::FieldS& field : i_box.m_fields) {
                if (field.m_kind != combox::FieldE::NONE) {
                    bOk = bOk && io_layout.AddWidget(fieldType(field, true), field.m_id, 0, 0, 0, i_y, 0, 0);
                    i_y = static_cast<std::int16_t>(i_y + lay::LINE_HEIGHT);
                }
            }
            return bOk;
        };
    }
    return fields;
}

// The busy indicator that long operations show: the one-leaf layout of its
// adget, the large hourglass in the middle of the display.
constexpr std::int32_t ADG_BUSY = 21;
constexpr std::int16_t HOURGLASS_X = (280 - 34) / 2;
constexpr std::int16_t HOURGLASS_Y = (160 - 48) / 2;

bool addBusyIndicator(CLayout& io_layout)
{
    return io_layout.AddDialog(ADG_BUSY, ADG_BUSY) && io_layout.AddPage() &&
           io_layout.AddWidget(WidgetC::WDG_BUSY_STATE, ADG_BUSY, 0, 0, HOURGLASS_X, HOURGLASS_Y, 0, 0);
}

// The waiting screen that the run-time shows in place of a dialog the
// package lacks, as the default package has it: its four lines, one text
// each. The package's texts 1 to 4 are the instrument's own (4 names a
// prism), so the lines take the dialog's id and the three after it.
constexpr std::int32_t DLG_WAITING = 200;
constexpr const char16_t* WAITING_LINES[] = {
    u"Dialog Test Application",
    u"Waiting for ShowDialog ",
    u"events. Press ShowDialog",
    u"Button to produce one!",
};

bool addWaitingScreen(CLayout& io_layout)
{
    bool bOk = io_layout.AddDialog(DLG_WAITING, DLG_WAITING) && io_layout.AddPage();
    std::int32_t textId = DLG_WAITING;
    std::int16_t y = 0;
    for (const char16_t* pLine : WAITING_LINES) {
        bOk = bOk && io_layout.AddText(textId, pLine) && lay::text(io_layout, textId, 0, y);
        ++textId;
        // A whole cell apart: a line's blank rows would wipe the
        // descenders of the line above.
        y = static_cast<std::int16_t>(y + lay::BUILT_IN_FONT.m_cellHeight);
    }
    return bOk;
}

// The FNC menu in both variants: the unit lists beside the title, the
// functions on numbered lines, each also on a softkey (the softkey id is its
// label's text id).
constexpr std::int32_t DLG_FNC = 4000;
constexpr std::int32_t DLG_FNC_CLASS_2 = 4050;
constexpr std::int32_t CLASS_2_OFFSET = 50;
constexpr std::int32_t TXT_FNC = 4000;
constexpr std::int32_t ADG_FNC_SOFTKEYS = 4001;
constexpr std::int32_t ADG_DISTANCE_LIST = 4010;
constexpr std::int32_t ADG_ANGLE_LIST = 4011;
constexpr std::int32_t TXT_MORE = 2526;
constexpr std::int32_t SELECTION_OF_WIDTH_4 = 1015;

struct FncEntryS {
    std::int16_t m_softkey;
    std::int32_t m_line;
    const char16_t* m_pLabel;
    const char16_t* m_pLine;
};

// In the order of the numbered lines.
constexpr FncEntryS FNC_ENTRIES[] = {
    {4002, 4020, u"EDM", u"EDM mode"},     {4003, 4021, u"ILLUM", u"Illumination"},
    {4004, 4022, u"LEVEL", u"Level"},      {4005, 4023, u"LASER", u"Laser pointer"},
    {4006, 4024, u"HGT", u"Height trans."}, {4007, 4025, u"OFFS", u"Offset"},
    {4008, 4026, u"CODE", u"Coding"},      {4009, 4027, u"OK", u"Accept units"},
    {4012, 4028, u"HIDDN", u"Hidden point"}, {4013, 4029, u"DEL", u"Delete last"},
    {4014, 4030, u"A.EDM", u"Alt. EDM mode"},    {4015, 4031, u"TIE", u"Check tie"},
    {4016, 4032, u"SETUP", u"Settings"},   {4017, 4033, u"---", u"No function"},
};
// The class-2 menu's functions, by their softkey in dialog 4000.
constexpr std::int16_t FNC_CLASS_2[] = {4002, 4003, 4004, 4005, 4006, 4008, 4009};
constexpr std::int16_t FNC_NOTHING = 4017;
// As many numbered lines a page as end above the bar.
constexpr std::size_t FNC_LINES_PER_PAGE = lay::linesFrom(lay::FIRST_LINE_Y, true);

// The bar with every function of the variant but "nothing", three to a
// level and the level key on F4 of each, the last one's leading back to the
// first. The full menu's thirteen functions fill the bar's four levels: its
// last function takes the fourth level's F4 (SETUP) instead.
template <std::size_t N>
bool addFncSoftkeys(CLayout& io_layout, std::int32_t i_offset, const FncEntryS* const (&i_entries)[N])
{
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, ADG_FNC_SOFTKEYS + i_offset, 0, 0, 0, 0, 0, 0);
    constexpr std::int16_t PER_LEVEL = 4;
    constexpr std::int16_t LAST_PLACE = SoftkeysWdgC::NUM_OF_SOFTKEY_LEVELS * PER_LEVEL - 1;
    std::int16_t position = 0;
    for (std::size_t i = 0; i < N && bOk; ++i) {
        // "Nothing" has its line only.
        if (i_entries[i]->m_softkey == FNC_NOTHING) {
            continue;
        }
        if (position % PER_LEVEL == PER_LEVEL - 1 && position != LAST_PLACE) {
            bOk = io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
        }
        bOk = bOk && io_layout.addSoftkey(position++, i_entries[i]->m_softkey + i_offset, i_entries[i]->m_softkey);
    }
    if (position % PER_LEVEL == 0) {
        return bOk;
    }
    while (position % PER_LEVEL != PER_LEVEL - 1 && bOk) {
        bOk = io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_NOP, 0);
    }
    return bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_LEVEL_FIRST, TXT_MORE);
}

// Numbered lines to a page, one column, the unit lists beside the
// title of the first; the bar on every page.
template <std::size_t N>
bool addFncVariant(CLayout& io_layout, std::int32_t i_dialogId, std::int32_t i_offset,
                   const FncEntryS* const (&i_entries)[N])
{
    bool bOk = io_layout.AddDialog(i_dialogId, i_dialogId);
    for (std::size_t first = 0; first < N && bOk; first += FNC_LINES_PER_PAGE) {
        bOk = io_layout.AddPage() && lay::text(io_layout, TXT_FNC, 0, 0);
        if (bOk && first == 0) {
            bOk = io_layout.AddWidget(SELECTION_OF_WIDTH_4, ADG_ANGLE_LIST + i_offset, 0, 0, 140, 0, 1, 1) &&
                  io_layout.AddWidget(SELECTION_OF_WIDTH_4, ADG_DISTANCE_LIST + i_offset, 0, 0, 210, 0, 2, 2);
        }
        for (std::size_t i = first; i < N && i < first + FNC_LINES_PER_PAGE && bOk; ++i) {
            const std::int16_t y = lay::lineY(static_cast<int>(i - first));
            bOk = io_layout.AddWidget(WidgetC::WDG_AUTONUM_TEXT, i_entries[i]->m_line, i_entries[i]->m_line,
                                      static_cast<std::int16_t>(i + 1), 0, y, 0, 0);
        }
        bOk = bOk && addFncSoftkeys(io_layout, i_offset, i_entries);
    }
    return bOk;
}

const FncEntryS* fncEntry(std::int16_t i_softkey)
{
    for (const FncEntryS& entry : FNC_ENTRIES) {
        if (entry.m_softkey == i_softkey) {
            return &entry;
        }
    }
    return nullptr;
}

bool addFncMenu(CLayout& io_layout)
{
    // The angle list's entries are the angle units 2 and 1 of the display
    // (system short 40): degrees, minutes and seconds, and decimal degrees.
    bool bOk = io_layout.AddText(TXT_FNC, u"FNC") && io_layout.AddText(137, u"DMS") &&
               io_layout.AddText(139, u"deg") && io_layout.AddText(141, u"m");
    const FncEntryS* all[std::size(FNC_ENTRIES)] = {};
    for (std::size_t i = 0; i < std::size(FNC_ENTRIES) && bOk; ++i) {
        all[i] = &FNC_ENTRIES[i];
        bOk = io_layout.AddText(FNC_ENTRIES[i].m_softkey, FNC_ENTRIES[i].m_pLabel) &&
              io_layout.AddText(FNC_ENTRIES[i].m_line, FNC_ENTRIES[i].m_pLine);
    }
    const FncEntryS* class2[std::size(FNC_CLASS_2)] = {};
    for (std::size_t i = 0; i < std::size(FNC_CLASS_2); ++i) {
        class2[i] = fncEntry(FNC_CLASS_2[i]);
        bOk = bOk && class2[i] != nullptr;
    }
    return bOk && addFncVariant(io_layout, DLG_FNC, 0, all) &&
           addFncVariant(io_layout, DLG_FNC_CLASS_2, CLASS_2_OFFSET, class2);
}

} // namespace

bool addCom(CLayout& io_layout)
{
    return lay::addTexts(io_layout, LABELS) &&
           lay::linesBoxes(io_layout, combox::boxes(), BOX_TEXTS, lay::lineY(0), boxFields) &&
           addBusyIndicator(io_layout) && addFncMenu(io_layout) && addWaitingScreen(io_layout);
}

} // namespace ostrel::ui
