// The measuring pages of measure and record and of TAC: a dialog of two
// pages, one field a row beside its label, the offset mark, and the page's
// softkey bar, four levels of four, on each page. Field and softkey ids are offsets from the
// layout base.
#pragma once

#include <cstdint>
#include <span>

#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui::measpage {

constexpr std::int16_t NOT_FOCUSED = 0;
// One line of the package font apart, values where the shared helpers put them.
constexpr std::int16_t ROW = lay::LINE_HEIGHT;
constexpr std::int16_t VALUE_X = lay::FIELD_X;
constexpr std::int32_t STRING_12 = 2017;
// Codes of their full sixteen characters, and the prism's name.
constexpr std::int32_t STRING_16 = 2021;
constexpr std::int32_t STRING_6 = 2011;
constexpr std::int32_t PT = WidgetC::WDG_POINTNO;
constexpr std::int32_t ANG = WidgetC::WDG_ANGLE;
constexpr std::int32_t DIST = WidgetC::WDG_DISTANCE;
constexpr std::int32_t COORD = WidgetC::WDG_COORDINATE;
// A row of this offset starts the second page.
constexpr std::int16_t NEW_PAGE = -1;
// A label of this id is a string field at base + 65 (a label the program
// sets); label 0 is none.
constexpr std::int32_t LABEL_FIELD = -2;
constexpr std::int16_t LEVEL_NEXT = SoftkeysAdgC::SK_ID_LEVEL_NEXT;
constexpr std::int16_t LEVEL_FIRST = SoftkeysAdgC::SK_ID_LEVEL_FIRST;
// The point id: ENTER leaves the focus on it, so that the next point's id is
// typed there after a record, never into the height below it.
constexpr std::int16_t POINT_ID = 28;
// The code, and after it the mark that shows a code waits for the next
// point: it only shows, so it takes no focus.
constexpr std::int16_t CODE = 7;
constexpr std::int16_t CODE_PENDING = 3;

struct FieldS {
    std::int32_t m_type;
    std::int16_t m_offset;
    std::int32_t m_label;
    // The page takes edits of this field (point id, heights, the code);
    // every other row only shows what the instrument measured, so it takes
    // no focus and typed digits never stand in it as if they were measured.
    bool m_bEdit = false;
};
constexpr bool EDIT = true;

struct SoftkeyS {
    std::int16_t m_offset;
    std::int32_t m_label;
};

// The softkey bar at base + 10; the level keys keep their own ids.
inline bool addSoftkeyBar(CLayout& io_layout, std::int32_t i_base, std::span<const SoftkeyS> i_softkeys)
{
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_base + 10, 0, 0, 0, 0, NOT_FOCUSED, NOT_FOCUSED);
    std::int16_t position = 0;
    for (const SoftkeyS& softkey : i_softkeys) {
        const bool bLevel = softkey.m_offset == LEVEL_NEXT || softkey.m_offset == LEVEL_FIRST;
        bOk = bOk &&
              io_layout.addSoftkey(position++, bLevel ? softkey.m_offset : i_base + softkey.m_offset, softkey.m_label);
    }
    return bOk;
}

// The second page carries i_softkeys2 when given, else the first page's bar.
inline bool addPage(CLayout& io_layout, std::int32_t i_base, std::span<const FieldS> i_fields,
                    std::span<const SoftkeyS> i_softkeys, std::span<const SoftkeyS> i_softkeys2 = {})
{
    const std::span<const SoftkeyS> softkeys2 = i_softkeys2.empty() ? i_softkeys : i_softkeys2;
    bool bOk = io_layout.AddDialog(i_base, i_base) && io_layout.AddPage();
    std::int16_t row = 0;
    std::int16_t order = 0;
    for (const FieldS& field : i_fields) {
        if (field.m_offset == NEW_PAGE) {
            bOk = bOk && lay::offsetMark(io_layout) && addSoftkeyBar(io_layout, i_base, i_softkeys) &&
                  io_layout.AddPage();
            row = 0;
            order = 0;
            continue;
        }
        const auto y = static_cast<std::int16_t>(row * ROW);
        const auto focus = field.m_bEdit ? ++order : NOT_FOCUSED;
        if (field.m_label == LABEL_FIELD) {
            bOk = bOk && io_layout.AddWidget(STRING_6, i_base + 65, 0, 0, 0, y, NOT_FOCUSED, NOT_FOCUSED);
        } else if (field.m_label != 0) {
            bOk = bOk && lay::text(io_layout, field.m_label, 0, y);
        }
        const std::int16_t enter = field.m_offset == POINT_ID && field.m_bEdit ? lay::holdFocus(focus) : focus;
        const bool bCode = field.m_offset == CODE;
        const std::int16_t x = bCode ? lay::CODE_X : lay::clearOfOffsetMark(VALUE_X, y, lay::valueWidth(field.m_type));
        bOk = bOk && io_layout.AddWidget(field.m_type, i_base + field.m_offset, 0, 0, x, y, focus, enter);
        if (bCode) {
            bOk = bOk && io_layout.AddWidget(lay::CODE_MARK_TYPE, i_base + CODE_PENDING, 0, 0, lay::CODE_MARK_X, y,
                                             NOT_FOCUSED, NOT_FOCUSED);
        }
        ++row;
    }
    return bOk && lay::offsetMark(io_layout) && addSoftkeyBar(io_layout, i_base, softkeys2);
}

} // namespace ostrel::ui::measpage
