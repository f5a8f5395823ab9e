// What the editing fields share.
//
// FieldEditC holds the plumbing of an edit that every editing field needs:
// whether the single editor serves this field, the editor command of a
// start, accept or cancel, and the end of the edit. ValueFieldAdgC is the
// base of the fields that show a program value as formatted text (angles,
// lengths, point ids, times and dates): it shows that text right-aligned in
// the field, or the editor's buffer while the field is edited, and ends the
// field's own edit when the field loses its widget.
#pragma once

#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/wstring.h"

class CommandC;
class EdCmdC;
class EditorIC;
class WidgetC;

class FieldEditC {
public:
    static bool isEditedBy(const LeafAdgC* i_pAdg);
    // A field whose widget has lost the focus must not be the edited one.
    static bool isEditStateValid(const LeafAdgC* i_pAdg);
    // The editor command of a start, accept or cancel; none when the
    // command is missing or of another kind.
    static EdCmdC* edCmdOf(CommandC* io_rpEdCmd);
    // As edCmdOf, and none unless an editor is active.
    static EdCmdC* edCmdWithEditor(CommandC* io_rpEdCmd);
    // The editor an accept concerns: the command's, else the active one.
    static EditorIC* editorOf(const EdCmdC* i_pEdCmd);
    // Whether the key that started the edit begins a new entry: digits,
    // sign, point and the new-entry key.
    static bool startsNewEntry(const EdCmdC* i_pEdCmd);
    // Whether the edit starts with the key of this code.
    static bool startsWith(const EdCmdC* i_pEdCmd, std::uint32_t i_code);
    // The text an edit of the field starts from, when it is the field's
    // value as shown; none when the edit starts from anything else (a new
    // entry, an unset value).
    static void noteShownText(const LeafEdAdgC* i_pAdg, const WStringC* i_pText);
    // Whether an accepted text is still the shown value the field's edit
    // started from: the value then stays as it is, for the shown text holds
    // only its rounding. Leading blanks do not count.
    static bool isShownTextKept(const LeafEdAdgC* i_pAdg, const WStringC& i_rText);
    // As isShownTextKept for the editor's entry; an editor that could not
    // hold the shown value and holds its untouched stand-in keeps it too.
    static bool isShownValueKept(const LeafEdAdgC* i_pAdg, const EditorIC& i_rEd);
    // Deletes the active editor and forgets it in the command.
    static void finishEdit(LeafEdAdgC* i_pAdg, EdCmdC* io_pEdCmd);
    // Ends the edit for a cancel; false, and the edit goes on, when the
    // command is missing or of another kind.
    static bool cancelEdit(LeafEdAdgC* i_pAdg, CommandC* io_rpEdCmd);
    // The field's own edit, when it runs, ends as ESC would end it: through
    // the field's cancel, input method and event mask included.
    static void cancelOwnEdit(LeafEdAdgC* io_pAdg);
    // The width the layout gives the field's widget, reported when no text
    // fits it.
    static int fieldWidth(std::int16_t size);
    // Right-aligned in the field width and cut to it, as "%*.*s" writes it.
    static WStringC alignRight(const WStringC& i_rText, int i_width);
};

class ValueFieldAdgC : public LeafEdAdgC {
public:
    bool isValid() const override;
    const WStringC* getString() override;
    // Releasing the widget ends the field's own edit; an edit of another
    // field goes on.
    void setWidget(bool i_bAttach, WidgetC* i_pWidget) override;
    using LeafEdAdgC::setWidget;
    // Ends the edit; the value stays as it was.
    bool cancelEditing(CommandC*& io_rpEdCmd) override;
    // The display string, formatted afresh from the value.
    virtual const WStringC* formatValue() = 0;

protected:
    ValueFieldAdgC(int i_wdgType, IdT i_id, int i_maxLen, CommandC* i_pCmd);
};
