// The adget of a one-line choice field: a list of up to 20 entries, each a
// text (the program's string or a text id of the UI package) with the command
// the program is told by when the entry is chosen.
//
// The field shows the current entry; LEFT and RIGHT step through the defined
// entries, wrap at both ends and commit at once. An entry the program changes
// is shown at once but committed only by ENTER or the focus keys, and ESC
// brings the committed one back. Programs recognise a choice by its command
// and then read getIdx or getCurrentText.
#pragma once

#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/wstring.h"

class EventC;
class KeyEvtC;

class SelectionListAdgC : public LeafAdgC {
public:
    using IdxT = std::uint16_t;
    // Text ids of entries; -1 is none.
    using TxtIdT = std::int16_t;

    static constexpr IdxT INVALID_IDX = 0xFFFF;
    static constexpr IdxT MAX_ENTRIES = 20;

    explicit SelectionListAdgC(IdT i_id);
    ~SelectionListAdgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    // False while the list has no current entry.
    bool isValid() const override;
    bool isValueValid() const override { return true; }
    // None: the widget shows getCurrentString.
    const WStringC* getString() override;

    // The lowest undefined entry gets the string or text and the command;
    // a full list takes nothing.
    void addString(WStringC* i_pStr, CommandC* i_pCmd);
    void addText(TxtIdT i_txtId, CommandC* i_pCmd);
    // Redefine one entry; an invalid index changes nothing.
    void setString(IdxT i_idx, WStringC* i_pStr, CommandC* i_pCmd);
    void setText(IdxT i_idx, TxtIdT i_txtId, CommandC* i_pCmd);
    // The string stays the caller's, who may change it while it is listed;
    // setting a string clears the entry's text id and the other way round.
    void setEntry(IdxT i_idx, WStringC* i_pStr);
    void setEntryText(IdxT i_idx, TxtIdT i_txtId);
    void setCommand(IdxT i_idx, CommandC* i_pCmd);
    CommandC* getCommand(IdxT i_idx) const;
    // The entry becomes undefined.
    void clearEntry(IdxT i_idx);

    IdxT getIdx() const { return m_idx; }
    // Shows the entry and commits it, without any command: how a program
    // brings up a stored choice.
    void setIdx(IdxT i_idx);
    // -1 when the current entry is a string (and, reported, when there is
    // no current entry).
    TxtIdT getCurrentText() const;
    // The current entry's own string, else the text it showed when selected.
    const WStringC* getCurrentString() const;
    TxtIdT getText(IdxT i_idx) const;
    WStringC* getEntryString(IdxT i_idx) const;
    IdxT getNumDefined() const;
    bool isDefined(IdxT i_idx) const;
    // The next (previous) defined entry after (before) the current one, no
    // wrap; INVALID_IDX when there is none or no current entry.
    IdxT getNextIdx() const;
    IdxT getPrevIdx() const;
    static IdxT getMaxEntries() { return MAX_ENTRIES; }
    // Whether the list chooses a measuring setting (an EDM mode, a prism),
    // so that an arrow step ends the distance measured for the old choice.
    // A list that chooses something else (a code, how offsets are kept)
    // says false and leaves a distance measured standing.
    void setMeasuringChoice(bool i_bMeasuring) { m_bMeasuringChoice = i_bMeasuring; }
    bool isMeasuringChoice() const { return m_bMeasuringChoice; }

    static bool validIdx(IdxT i_idx) { return i_idx != INVALID_IDX && i_idx < MAX_ENTRIES; }

private:
    struct EntryS {
        WStringC* pStr;
        TxtIdT txtId;
        CommandC* pCmd;
    };

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    // Makes a defined entry the current one; anything else changes nothing.
    void selectIdx(IdxT i_idx);
    // After an entry's text changed: the first entry defined becomes current
    // and committed; a cleared current entry hands over to a neighbour.
    void entryChanged(IdxT i_idx);
    // An arrow step: select, let the OS drop what was measured for the old
    // choice (a measuring choice only), and answer the entry's command (a NopCmdC when it has none).
    void stepTo(IdxT i_idx, CommandC*& io_rpCmd);
    CommandC* currentCommand() const;
    // A copy of the current entry's command sent by this list; none when
    // the entry has no command or no copy could be made.
    CommandC* cloneCurrentCommand();
    bool isDefinedEntry(IdxT i_idx) const;

    EntryS m_entry[MAX_ENTRIES];
    WStringC m_currStr;
    IdxT m_idx;
    IdxT m_oldIdx;
    bool m_bMeasuringChoice = true;
};
