// The station set-up programs' dialogs as forms: a title, one field a row
// beside its label (placed by the shared helpers, so a value too wide for
// its label's line takes the next), the title repeated on every page, and
// the softkey bar on every page. A form cut to fit starts a page where the
// next row no longer fits above the softkey row; any other keeps seven
// fields a page, because its program may know its fields' pages (switch or
// count them) - cut a form to fit once its program reads its pages by
// what it finds. Softkeys: up to four softkeys on one level, more three
// a level with the level key on F4 of every level. Labels are the texts of
// their field and softkey ids, the title the text of the dialog id.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui::form {

struct FieldS {
    std::int32_t m_type;
    std::int32_t m_id;
    const char16_t* m_pLabel;
    // Editable fields take the focus in the order they are listed.
    bool m_bEditable = false;
    // ENTER keeps the focus here: the point id a measuring page types anew
    // for every point.
    bool m_bHoldFocus = false;
};

struct SoftkeyS {
    std::int16_t m_id;
    const char16_t* m_pLabel;
};

struct FormS {
    std::int32_t m_dialogId;
    const char16_t* m_pTitle;
    std::span<const FieldS> m_fields;
    std::int32_t m_softkeysId;
    std::span<const SoftkeyS> m_softkeys;
    // Pages cut where the rows no longer fit, rather than seven fields a page.
    bool m_bFit = false;
    // Drawn in the package's small font: for a dialog whose pages are fixed
    // by its program and hold more rows than the built-in font fits.
    bool m_bSmallFont = false;
    // Every value in one column after the longest label: a page of
    // settings read down as a table, each choice clear of its label.
    bool m_bOneColumn = false;
    // A measuring page of a program that takes offsets: the offset mark on
    // every page.
    bool m_bOffsetMark = false;
};

// Fields a page of a form that is not cut to fit.
constexpr std::size_t FIELDS_PER_PAGE = 7;

constexpr std::int32_t TXT_MORE = 2526;
// A string field: the width the layout gives type 6.
constexpr std::int32_t STRING = WidgetC::WDG_STRING;

inline bool addSoftkeyBar(CLayout& io_layout, const FormS& i_form)
{
    if (i_form.m_softkeys.empty()) {
        return true;
    }
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, i_form.m_softkeysId, 0, 0, 0, 0, 0, 0);
    constexpr std::int16_t PER_LEVEL = 4;
    const std::size_t count = i_form.m_softkeys.size();
    if (count <= static_cast<std::size_t>(PER_LEVEL)) {
        std::int16_t position = 0;
        for (const SoftkeyS& softkey : i_form.m_softkeys) {
            bOk = bOk && io_layout.addSoftkey(position++, softkey.m_id, softkey.m_id);
        }
        return bOk;
    }
    // Three softkeys a level and the level key on F4 of every level, the
    // last one's leading back to the first.
    std::int16_t position = 0;
    for (const SoftkeyS& softkey : i_form.m_softkeys) {
        if (position % PER_LEVEL == PER_LEVEL - 1) {
            bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
        }
        bOk = bOk && io_layout.addSoftkey(position++, softkey.m_id, softkey.m_id);
    }
    // The last level's free keys do nothing.
    while (position % PER_LEVEL != PER_LEVEL - 1) {
        bOk = bOk && io_layout.addSoftkey(position++, SoftkeysAdgC::SK_ID_NOP, 0);
    }
    return bOk && io_layout.addSoftkey(position, SoftkeysAdgC::SK_ID_LEVEL_NEXT, TXT_MORE);
}

// The texts of the form (title, labels, softkey labels) once each, then
// the dialog.
inline bool addForm(CLayout& io_layout, const FormS& i_form)
{
    bool bOk = io_layout.AddText(i_form.m_dialogId, i_form.m_pTitle);
    for (const FieldS& field : i_form.m_fields) {
        bOk = bOk && io_layout.AddText(field.m_id, field.m_pLabel);
    }
    for (const SoftkeyS& softkey : i_form.m_softkeys) {
        bOk = bOk && io_layout.AddText(softkey.m_id, softkey.m_pLabel);
    }
    bOk = bOk && io_layout.AddDialog(i_form.m_dialogId, i_form.m_dialogId);
    std::vector<lay::FormRowS> rows;
    rows.reserve(i_form.m_fields.size());
    std::int16_t order = 0;
    for (const FieldS& field : i_form.m_fields) {
        auto focus = static_cast<std::int16_t>(field.m_bEditable ? ++order : 0);
        if (field.m_bEditable && field.m_bHoldFocus) {
            focus = lay::holdFocus(focus);
        }
        rows.push_back({field.m_type, field.m_id, field.m_id, field.m_pLabel, focus});
    }
    const auto head = [&](bool) {
        return io_layout.AddPage() && (!i_form.m_bSmallFont || lay::useSmallFont(io_layout)) &&
               lay::text(io_layout, i_form.m_dialogId, 0, 0);
    };
    const auto tail = [&] {
        return (!i_form.m_bOffsetMark || lay::offsetMark(io_layout)) && addSoftkeyBar(io_layout, i_form);
    };
    // A form without fields still shows its title and its softkeys.
    if (rows.empty()) {
        return bOk && head(true) && tail();
    }
    const lay::FontMetricsS& font = i_form.m_bSmallFont ? lay::SMALL_FONT : lay::BUILT_IN_FONT;
    const lay::PagingS paging{.m_firstY = lay::lineY(0, font),
                              .m_font = font,
                              .m_rowsPerPage = i_form.m_bFit ? 0 : FIELDS_PER_PAGE,
                              .m_valueX = i_form.m_bOneColumn ? lay::valueColumn(rows, font) : std::int16_t{0}};
    return bOk && lay::rowsOverPages(io_layout, rows, paging, head, tail);
}

} // namespace ostrel::ui::form
