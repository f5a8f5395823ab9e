// The construction program: the start dialog, the measuring and entry
// dialogs of the two line points, the plausibility check, the as-built
// check with its reflector picture, the line shift and the layout with its
// set-out picture, and the program's boxes from their rows of the
// construction box table. A field's label is the text with the field's id,
// a dialog's title the text with the dialog's id, a softkey's label the
// text with the softkey's id. Text 1, the default job, is the manager set's.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "appl/cns/cns_dlg.h"
#include "appl/cns/cns_msgtab.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_MORE = 2526;
constexpr std::int32_t PT = WidgetC::WDG_POINTNO;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;
// The pictures (119 x 133) have a page of their own, after the values:
// at the display's right edge from its top, beside the title, so that they
// end above the softkey row.
constexpr std::int16_t PICTURE_WIDTH = 119;
constexpr std::int16_t PICTURE_X = lay::DISPLAY_WIDTH - PICTURE_WIDTH;

struct TextS {
    std::int32_t m_id;
    const char16_t* m_pText;
};

// clang-format off
constexpr TextS TEXTS[] = {
    {9500, u"CONSTRUCTION"}, {CnsStartDlgC::SK_JOB, u"JOB"}, {CnsStartDlgC::SK_EDM, u"EDM"},
    {CnsStartDlgC::SK_NEW_LINE, u"NEW"}, {CnsStartDlgC::SK_CONTINUE, u"CONT"},
    {9506, u"New line or the last one"},
    {9520, u"START POINT"}, {9521, u"Point"}, {9522, u"Refl. ht."}, {9523, u"HD"}, {9524, u"dH"},
    {CnsMeasPntDlgC::SK_EDM, u"EDM"}, {CnsMeasPntDlgC::SK_ALL, u"ALL"}, {CnsMeasPntDlgC::SK_DIST, u"DIST"},
    {CnsMeasPntDlgC::SK_REC, u"REC"},
    {CnsMeasPntDlgC::SK_COORD, u"ENH"},
    {9540, u"END POINT"}, {9541, u"Point"}, {9542, u"Refl. ht."}, {9543, u"HD"}, {9544, u"dH"},
    {9546, u"EDM"}, {9547, u"ALL"}, {9548, u"DIST"}, {9549, u"REC"}, {9550, u"ENH"},
    {9560, u"START POINT ENH"}, {9561, u"Point"}, {9562, u"East"}, {9563, u"North"}, {9564, u"Height"},
    {CnsEnterPntEnhC::SK_SEARCH_ID, u"FIND"}, {CnsEnterPntEnhC::SK_SEARCH_ALL, u"LIST"},
    {CnsEnterPntEnhC::SK_ACCEPT, u"OK"},
    {9580, u"END POINT ENH"}, {9581, u"Point"}, {9582, u"East"}, {9583, u"North"}, {9584, u"Height"},
    {9586, u"FIND"}, {9587, u"LIST"}, {9588, u"OK"},
    {9600, u"LINE CHECK"}, {9601, u"Length ENH"}, {9602, u"Length meas."}, {9603, u"Difference"},
    {9605, u"AGAIN"}, {9606, u"OK"},
    {9620, u"LAYOUT"}, {9621, u"Point"}, {9622, u"Refl. ht."}, {9623, u"Along"}, {9624, u"Offset"},
    {9625, u"Height"}, {9628, u"CHECK"}, {9629, u"ALL"}, {9630, u"DIST"}, {9631, u"REC"}, {9632, u"SHIFT"},
    {9633, u"EDM"},
    {9640, u"AS BUILT"}, {9641, u"Point"}, {9642, u"Refl. ht."}, {9643, u"Along"}, {9644, u"Offset"},
    {9645, u"dH"}, {9648, u"LAYT"}, {9649, u"ALL"}, {9650, u"DIST"}, {9651, u"REC"}, {9652, u"SHIFT"},
    {9653, u"EDM"},
    {9660, u"SHIFT LINE"}, {9661, u"Offset"}, {9662, u"Along"}, {9663, u"Height"}, {9665, u"ZERO"},
    {9666, u"NEG"}, {9667, u"OK"},
    // The boxes and their softkeys.
    {9680, u"No station computed"}, {9682, u"AGAIN"},
    {9700, u"Leave the program?"}, {9702, u"YES"}, {9703, u"NO"},
    {9720, u"No line stored"}, {9722, u"OK"},
    {9740, u"Invalid point id"},
    {9745, u"Points too close"},
    {9750, u"Measured in face II"}, {9752, u"OK"},
};
// clang-format on

const char16_t* textOf(std::int32_t i_id)
{
    for (const TextS& text : TEXTS) {
        if (text.m_id == i_id) {
            return text.m_pText;
        }
    }
    return u"";
}

struct LineS {
    std::int32_t m_type;
    std::int16_t m_id;
    // Focus order; 0: the field only shows.
    std::int16_t m_order;
};

bool addDialog(CLayout& io_layout, std::int16_t i_dialogId, std::initializer_list<LineS> i_lines)
{
    std::vector<lay::FormRowS> rows;
    for (const LineS& field : i_lines) {
        rows.push_back({field.m_type, field.m_id, field.m_id, textOf(field.m_id), field.m_order});
    }
    return io_layout.AddDialog(i_dialogId, i_dialogId) && io_layout.AddPage() &&
           lay::text(io_layout, i_dialogId, 0, 0) && lay::formRows(io_layout, rows, lay::FIRST_LINE_Y, false);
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
        // The last level's free keys do nothing: a gap would move the turn
        // back off F4.
        while (position % 4 != 3) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_NOP, 0);
        }
        bOk = bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_LEVEL_FIRST, TXT_MORE);
    }
    return bOk;
}

bool addLineDialogs(CLayout& io_layout)
{
    bool bOk =
        io_layout.AddDialog(9500, 9500) && io_layout.AddPage() && lay::text(io_layout, 9500, 0, 0) &&
        lay::text(io_layout, 9506, 0, lay::lineY(1)) &&
        addSoftkeys(io_layout, 9501,
                    {CnsStartDlgC::SK_JOB, CnsStartDlgC::SK_EDM, CnsStartDlgC::SK_NEW_LINE, CnsStartDlgC::SK_CONTINUE});
    for (const std::int16_t offset : {0, 20}) {
        const auto id = [offset](int i_id) { return static_cast<std::int16_t>(i_id + offset); };
        bOk = bOk &&
              addDialog(io_layout, id(9520),
                        {{PT, id(9521), 1}, {DIST, id(9522), 2}, {DIST, id(9523), 0}, {DIST, id(9524), 0}}) &&
              addSoftkeys(io_layout, id(9525),
                          {id(CnsMeasPntDlgC::SK_DIST), id(CnsMeasPntDlgC::SK_REC), id(CnsMeasPntDlgC::SK_ALL),
                           id(CnsMeasPntDlgC::SK_COORD), id(CnsMeasPntDlgC::SK_EDM)}) &&
              addDialog(io_layout, id(9560),
                        {{PT, id(9561), 1}, {COORD, id(9562), 2}, {COORD, id(9563), 3}, {DIST, id(9564), 4}}) &&
              addSoftkeys(io_layout, id(9565),
                          {id(CnsEnterPntEnhC::SK_SEARCH_ID), id(CnsEnterPntEnhC::SK_SEARCH_ALL),
                           id(CnsEnterPntEnhC::SK_ACCEPT)});
    }
    return bOk;
}

// The stake-out guide writes its three differences under its plan in the
// font of its page, a row a cell: the small font's cells are the ones its
// frame holds.
// The pages of the layout and the as-built check measure: the offset mark
// stands on them, left of the picture where there is one.
bool addPicturePage(CLayout& io_layout, std::int16_t i_dialogId, std::int32_t i_type, std::int16_t i_id)
{
    return io_layout.AddPage() && lay::text(io_layout, i_dialogId, 0, 0) && lay::useSmallFont(io_layout) &&
           io_layout.AddWidget(i_type, i_id, 0, 0, PICTURE_X, 0, 0, 0) &&
           lay::offsetMark(io_layout, PICTURE_X - lay::OFFSET_MARK_WIDTH - lay::CELL_WIDTH / 2);
}

bool addCheckDialogs(CLayout& io_layout)
{
    return addDialog(io_layout, 9600, {{DIST, 9601, 0}, {DIST, 9602, 0}, {DIST, 9603, 0}}) &&
           addSoftkeys(io_layout, 9604, {9605, 9606}) &&
           addDialog(io_layout, 9640, {{PT, 9641, 1}, {DIST, 9642, 2}, {DIST, 9643, 0}, {DIST, 9644, 0},
                                       {DIST, 9645, 0}}) &&
           lay::offsetMark(io_layout) && addSoftkeys(io_layout, 9647, {9650, 9651, 9649, 9648, 9652, 9653}) &&
           addPicturePage(io_layout, 9640, WidgetC::WDG_REFLECTOR_POS, 9646) &&
           addSoftkeys(io_layout, 9647, {9650, 9651, 9649, 9648, 9652, 9653}) &&
           addDialog(io_layout, 9660, {{DIST, 9661, 1}, {DIST, 9662, 2}, {DIST, 9663, 3}}) &&
           addSoftkeys(io_layout, 9664, {9665, 9666, 9667}) &&
           addDialog(io_layout, 9620, {{PT, 9621, 1}, {DIST, 9622, 2}, {DIST, 9623, 3}, {DIST, 9624, 4},
                                       {DIST, 9625, 5}}) &&
           lay::offsetMark(io_layout) && addSoftkeys(io_layout, 9627, {9630, 9631, 9629, 9628, 9632, 9633}) &&
           addPicturePage(io_layout, 9620, WidgetC::WDG_SET_OUT_POS, 9626) &&
           addSoftkeys(io_layout, 9627, {9630, 9631, 9629, 9628, 9632, 9633});
}

} // namespace

bool addCns(CLayout& io_layout)
{
    bool bOk = true;
    for (const TextS& text : TEXTS) {
        bOk = bOk && io_layout.AddText(text.m_id, text.m_pText);
    }
    bOk = bOk && addLineDialogs(io_layout) && addCheckDialogs(io_layout);
    for (const combox::BoxS& box : cnsbox::boxes()) {
        bOk = bOk && io_layout.AddDialog(box.m_dialogId, box.m_dialogId) && io_layout.AddPage() &&
              lay::text(io_layout, box.m_dialogId, 0, lay::lineY(0));
        if (box.m_softkeysId != combox::NONE) {
            bOk = bOk && lay::softkeys(io_layout, box.m_softkeysId, box.m_sk1, box.m_sk1, box.m_sk2, box.m_sk2);
        }
    }
    return bOk;
}

} // namespace ostrel::ui
