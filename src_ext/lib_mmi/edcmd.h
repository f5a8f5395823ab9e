// The editor command: how editing of a field is started, fed, accepted and
// cancelled.
//
// The idle field answers a key with a start command, the input method
// answers keys with character commands, and the field answers ENTER and ESC
// with accept and cancel; every one of them reaches the field's own
// handleCmd at once through the handler chain. After handling, the field
// marks it done, and a done command executes to nothing.
#pragma once

#include "lib_mmi/command.h"

class EditorIC;
class KeyEvtC;
class LeafEdAdgC;

class EdCmdC : public CommandC {
public:
    using SubTypeT = int;

    // Sub-types 1, 4 and 5 are valid but nothing produces them.
    static constexpr SubTypeT ED_INVALID = 0;
    static constexpr SubTypeT ED_FIRST = 1;
    // A new character; the key event carries it.
    static constexpr SubTypeT ED_CHAR_ADD = 2;
    // Multi-tap: the character just entered is replaced.
    static constexpr SubTypeT ED_CHAR_REPLACE = 3;
    static constexpr SubTypeT ED_START = 6;
    static constexpr SubTypeT ED_ACCEPT = 7;
    static constexpr SubTypeT ED_CANCEL = 8;
    // Handled; executing it does nothing.
    static constexpr SubTypeT ED_DONE = 9;
    // The character being composed is final.
    static constexpr SubTypeT ED_CHAR_COMMIT = 10;
    static constexpr SubTypeT ED_LAST = 10;

    explicit EdCmdC(IdT i_id);
    EdCmdC(const EdCmdC&) = default;

    CommandC* clone() const override;
    // A command left over after the event: a copy goes to the receiving
    // field's handleCmd. False without receiver, for a sub-type nothing
    // handles and when no copy could be made.
    bool execute() override;
    bool isValid() const override;

    void setSubType(SubTypeT i_subType) { m_subType = i_subType; }
    SubTypeT getSubType() const { return m_subType; }
    // none: the active editor, or none at all
    void setEditor(EditorIC* i_pEditor) { m_pEditor = i_pEditor; }
    EditorIC* getEditor() const { return m_pEditor; }
    void setReceiver(LeafEdAdgC* i_pReceiver) { m_pReceiver = i_pReceiver; }
    LeafEdAdgC* getReceiver() const { return m_pReceiver; }
    // The key event that caused the command; not owned.
    void setKeyEvt(KeyEvtC* i_pKeyEvt) { m_pKeyEvt = i_pKeyEvt; }
    KeyEvtC* getKeyEvt() const { return m_pKeyEvt; }

private:
    SubTypeT m_subType;
    EditorIC* m_pEditor;
    LeafEdAdgC* m_pReceiver;
    KeyEvtC* m_pKeyEvt;
};
