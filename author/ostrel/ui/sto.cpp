// The stake-out program: its name, the hints that tell the person at the
// reflector which way to go, the compute dialog (4100, three pages), the
// manual entry and manual stake-out (4200, 4220), the view and the entry of
// the target (4400, 4450) and its boxes, laid out from their rows of the
// stake-out box table. A field's label is the text with the field's id, a
// dialog's title the text with the dialog's id, a softkey's label the text
// with the softkey's id.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "appl/sto/sto_comp.h"
#include "appl/sto/sto_coord.h"
#include "appl/sto/sto_man.h"
#include "appl/sto/sto_msgtab.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"
#include "uigeom/uigeom.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_MORE = 2526;
constexpr std::int32_t TXT_OK = 6900;

constexpr std::int32_t STRING_OF_WIDTH_5 = 2010;
constexpr std::int32_t STRING_OF_WIDTH_7 = 2012;
constexpr std::int32_t STRING_OF_WIDTH_8 = 2013;
// The stake-out points' list shows their ids of full length.
constexpr std::int32_t LIST_OF_WIDTH_16 = 1027;
constexpr std::int32_t PT = WidgetC::WDG_POINTNO;
constexpr std::int32_t ANG = WidgetC::WDG_ANGLE;
constexpr std::int32_t DANG = WidgetC::WDG_ANGLE_DIFFERENCE;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// clang-format off
constexpr TextS TEXTS[] = {
    // The hints: away from or nearer to the instrument, turn left or right,
    // fill or cut to the wanted height.
    {14, u"Away"}, {15, u"Near"}, {16, u"Left"}, {17, u"Right"}, {18, u"Fill"}, {19, u"Cut"},
    {81, u"STAKE OUT"},
    {4100, u"STAKE OUT"}, {4101, u"Search"}, {4102, u"Point"}, {4103, u"Refl. ht."}, {4127, u"Hz"},
    {4105, u"dHz"}, {4106, u"HD to go"}, {4107, u"dH"}, {4108, u"Long."}, {4109, u"Trans."}, {4110, u"dE"},
    {4111, u"dN"},
    {StoComputeDlgC::SK_MEASURE, u"MEAS"}, {StoComputeDlgC::SK_RECORD, u"REC"},
    {StoComputeDlgC::SK_MEASURE_RECORD, u"ALL"}, {StoComputeDlgC::SK_EDM, u"EDM"}, {StoComputeDlgC::SK_BROWSE, u"LIST"},
    {StoComputeDlgC::SK_MANUAL, u"MAN"},
    {StoComputeDlgC::SK_COORD_ENTRY, u"ENH"}, {StoComputeDlgC::SK_SEARCH, u"FIND"},
    {StoComputeDlgC::SK_COORD_VIEW, u"VIEW"},
    {4200, u"MANUAL POINT"}, {4201, u"Point"}, {4202, u"Hz"}, {4203, u"Hor. dist."},
    {StoManualEntryDlgC::SK_BACK, u"BACK"}, {StoManualEntryDlgC::SK_CONTINUE, u"OK"},
    {4220, u"MANUAL STAKE OUT"}, {4221, u"Point"}, {4222, u"Refl. ht."}, {4225, u"Hz"}, {4226, u"Hor. dist."},
    {4223, u"dHz"}, {4224, u"dHD"},
    {StoManualComputeDlgC::SK_BACK, u"BACK"}, {StoManualComputeDlgC::SK_COMPUTE, u"STO"},
    {StoManualComputeDlgC::SK_MEASURE, u"MEAS"}, {StoManualComputeDlgC::SK_RECORD, u"REC"},
    {StoManualComputeDlgC::SK_MEASURE_RECORD, u"ALL"},
    {4400, u"TARGET POINT"}, {4401, u"Point"}, {4402, u"From"}, {4403, u"East"}, {4404, u"North"},
    {4405, u"Height"}, {4406, u"Date"}, {4407, u"Time"}, {StoCoordViewDlgC::SK_BACK, u"BACK"},
    {4450, u"ENTER TARGET"}, {4451, u"Point"}, {4452, u"East"}, {4453, u"North"}, {4454, u"Height"},
    {StoCoordEntryDlgC::SK_TAKE, u"OK"}, {StoCoordEntryDlgC::SK_BACK, u"BACK"}, {StoCoordEntryDlgC::SK_CLEAR, u"ZERO"},
};

constexpr TextS BOX_TEXTS[] = {
    {4300, u"Point not usable"}, {4310, u"Recorded"}, {4320, u"Stake out"},
};
// clang-format on

// A line of a dialog: a label (the text of the field's id), the field and,
// when there is one, the hint beside it. A line with hint NO_LABEL holds
// only its field, flush right (a value the program names in a field above);
// where the field above took the line under its label, this one stands
// flush right on the label's line instead.
struct LineS {
    std::int32_t m_type;
    std::int16_t m_id;
    // Focus order; 0: the field only shows.
    std::int16_t m_order;
    std::int16_t m_hintId;
};

constexpr std::int16_t NO_LABEL = -1;
// A hint is five characters wide and stands at the right edge.
constexpr std::int16_t HINT_X = lay::DISPLAY_WIDTH - 5 * lay::CELL_WIDTH;

const char16_t* textOf(std::int32_t i_id)
{
    for (const TextS& text : TEXTS) {
        if (text.m_id == i_id) {
            return text.m_pText;
        }
    }
    return u"";
}

// Where a line's value goes from line i_line: beside its label, left of
// its hint (half a cell apart) where the label leaves room, or alone flush
// right.
lay::ValuePlaceS placeLine(const LineS& i_field, int i_line)
{
    const std::int16_t width = lay::valueWidth(i_field.m_type);
    if (i_field.m_hintId == NO_LABEL) {
        return {static_cast<std::int16_t>(lay::DISPLAY_WIDTH - width), lay::lineY(i_line), 1};
    }
    lay::ValuePlaceS place = lay::placeValue(textOf(i_field.m_id), i_field.m_type, lay::lineY(i_line));
    if (i_field.m_hintId != 0 && place.m_lines == 1 && place.m_x + width + lay::CELL_WIDTH / 2 > HINT_X) {
        place.m_x = static_cast<std::int16_t>(HINT_X - lay::CELL_WIDTH / 2 - width);
        // Pushed left onto its label, the value would read as the label's
        // next word: it takes the next line, its hint beside it there.
        const std::u16string_view label = textOf(i_field.m_id);
        if (place.m_x < static_cast<int>(label.size()) * lay::CELL_WIDTH + uigeom::labelGap(lay::CELL_WIDTH)) {
            place.m_y = static_cast<std::int16_t>(place.m_y + lay::LINE_HEIGHT);
            place.m_lines = 2;
        }
    }
    return place;
}

using SoftkeysFn = bool (*)(CLayout& io_layout);

// The lines from the title down, a page where they no longer fit above the
// softkey row, each page with the title and the softkey bar.
bool addLines(CLayout& io_layout, std::int32_t i_titleId, std::initializer_list<LineS> i_lines, SoftkeysFn i_softkeys)
{
    const int linesPerPage = lay::linesFrom(lay::FIRST_LINE_Y, true);
    bool bOk = io_layout.AddPage() && lay::text(io_layout, i_titleId, 0, 0);
    int line = 0;
    int lastLines = 0;
    for (const LineS& field : i_lines) {
        if (field.m_hintId == NO_LABEL && lastLines == 2) {
            const lay::ValuePlaceS place = placeLine(field, line - 2);
            bOk = bOk && io_layout.AddWidget(field.m_type, field.m_id, 0, 0, place.m_x, place.m_y, field.m_order,
                                             field.m_order);
            lastLines = 0;
            continue;
        }
        lay::ValuePlaceS place = placeLine(field, line);
        if (line > 0 && line + place.m_lines > linesPerPage) {
            bOk = bOk && i_softkeys(io_layout) && io_layout.AddPage() && lay::text(io_layout, i_titleId, 0, 0);
            line = 0;
            place = placeLine(field, line);
        }
        if (field.m_hintId != NO_LABEL) {
            bOk = bOk && lay::text(io_layout, field.m_id, 0, lay::lineY(line));
        }
        bOk = bOk && io_layout.AddWidget(field.m_type, field.m_id, 0, 0, place.m_x, place.m_y, field.m_order,
                                         field.m_order);
        if (field.m_hintId > 0) {
            bOk = bOk && io_layout.AddWidget(STRING_OF_WIDTH_5, field.m_hintId, 0, 0, HINT_X, place.m_y, 0, 0);
        }
        line += place.m_lines;
        lastLines = place.m_lines;
    }
    return bOk && i_softkeys(io_layout);
}

// The softkeys in levels of three, the fourth key leading on and, on the
// last level, back to the first.
bool addSoftkeys(CLayout& io_layout, std::int32_t i_softkeysId, std::initializer_list<std::int16_t> i_softkeys)
{
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_softkeysId, 0, 0, 0, 0, 0, 0);
    const bool bLevels = i_softkeys.size() > 4;
    std::int16_t position = 0;
    for (const std::int16_t id : i_softkeys) {
        bOk = bOk && io_layout.addSoftkey(position++, id, id);
        if (bLevels && position % 4 == 3) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
        }
    }
    if (bLevels && position % 4 != 0) {
        // The last level's free keys do nothing.
        while (position % 4 != 3) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_NOP, 0);
        }
        bOk = bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_LEVEL_FIRST, TXT_MORE);
    }
    return bOk;
}

// The measuring pages end with the offset mark before their bar.
bool computeSoftkeys(CLayout& io_layout)
{
    return lay::offsetMark(io_layout) &&
           addSoftkeys(io_layout, 4116,
                       {StoComputeDlgC::SK_MEASURE, StoComputeDlgC::SK_RECORD, StoComputeDlgC::SK_MEASURE_RECORD,
                        StoComputeDlgC::SK_SEARCH, StoComputeDlgC::SK_BROWSE, StoComputeDlgC::SK_COORD_ENTRY,
                        StoComputeDlgC::SK_MANUAL, StoComputeDlgC::SK_COORD_VIEW, StoComputeDlgC::SK_EDM});
}

// The compute dialog's three pages: the point and its search, the turn and
// distance to go, the offsets along and across the line and in E and N.
bool addComputeDialog(CLayout& io_layout)
{
    return io_layout.AddDialog(4100, 4100) &&
           addLines(io_layout, 4100,
                    {{LIST_OF_WIDTH_16, 4102, 1, 0},
                     {STRING_OF_WIDTH_7, 4125, 0, NO_LABEL},
                     {PT, 4101, 2, 0},
                     {DIST, 4103, 3, 0},
                     {ANG, 4127, 0, 0}},
                    computeSoftkeys) &&
           addLines(io_layout, 4100, {{DANG, 4105, 0, 4104}, {DIST, 4106, 0, 4112}, {DIST, 4107, 0, 4113}},
                    computeSoftkeys) &&
           addLines(io_layout, 4100,
                    {{DIST, 4108, 0, 4114}, {DIST, 4109, 0, 4115}, {DIST, 4110, 0, 0}, {DIST, 4111, 0, 0}},
                    computeSoftkeys);
}

bool addManualDialogs(CLayout& io_layout)
{
    return io_layout.AddDialog(4200, 4200) &&
           addLines(io_layout, 4200, {{PT, 4201, 1, 0}, {ANG, 4202, 2, 0}, {DIST, 4203, 3, 0}},
                    [](CLayout& io_l) {
                        return addSoftkeys(io_l, 4204, {StoManualEntryDlgC::SK_BACK, StoManualEntryDlgC::SK_CONTINUE});
                    }) &&
           io_layout.AddDialog(4220, 4220) &&
           addLines(io_layout, 4220,
                    {{PT, 4221, 0, 0},
                     {DIST, 4222, 1, 0},
                     {ANG, 4225, 0, 0},
                     {DIST, 4226, 0, 0},
                     {DANG, 4223, 0, 4233},
                     {DIST, 4224, 0, 4234}},
                    [](CLayout& io_l) {
                        return lay::offsetMark(io_l) &&
                               addSoftkeys(io_l, 4227,
                                           {StoManualComputeDlgC::SK_MEASURE, StoManualComputeDlgC::SK_RECORD,
                                            StoManualComputeDlgC::SK_MEASURE_RECORD, StoManualComputeDlgC::SK_BACK,
                                            StoManualComputeDlgC::SK_COMPUTE});
                    });
}

bool addTargetDialogs(CLayout& io_layout)
{
    return io_layout.AddDialog(4400, 4400) &&
           addLines(io_layout, 4400,
                    {{PT, 4401, 0, 0},
                     {STRING_OF_WIDTH_8, 4402, 0, 0},
                     {COORD, 4403, 0, 0},
                     {COORD, 4404, 0, 0},
                     {DIST, 4405, 0, 0},
                     {WidgetC::WDG_DATE, 4406, 0, 0},
                     {WidgetC::WDG_TIME, 4407, 0, 0}},
                    [](CLayout& io_l) { return addSoftkeys(io_l, 4408, {StoCoordViewDlgC::SK_BACK}); }) &&
           io_layout.AddDialog(4450, 4450) &&
           addLines(io_layout, 4450, {{PT, 4451, 1, 0}, {COORD, 4452, 2, 0}, {COORD, 4453, 3, 0}, {DIST, 4454, 4, 0}},
                    [](CLayout& io_l) {
                        return addSoftkeys(
                            io_l, 4455,
                            {StoCoordEntryDlgC::SK_TAKE, StoCoordEntryDlgC::SK_BACK, StoCoordEntryDlgC::SK_CLEAR});
                    });
}

const char16_t* boxText(std::uint16_t i_dialogId)
{
    for (const TextS& text : BOX_TEXTS) {
        if (text.m_id == i_dialogId) {
            return text.m_pText;
        }
    }
    return u"";
}

} // namespace

bool addSto(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    bOk = bOk && addComputeDialog(io_layout) && addManualDialogs(io_layout) && addTargetDialogs(io_layout);
    for (const combox::BoxS& box : stobox::boxes()) {
        bOk = bOk && lay::messageBox(io_layout, box, boxText(box.m_dialogId), TXT_OK);
    }
    return bOk;
}

} // namespace ostrel::ui
