// The time field: shows and edits the time of day of a program's date and
// time value as "hh:mm:ss", keeping its date.
//
// The field owns no value: it formats the program's variable afresh at every
// redraw and writes it only when an entry is accepted. An entry with a part
// out of range (25 hours) leaves the variable as it was; one that names no
// real local time makes it 1 January 2000, 00:00:00, with the alarm beep.
// DateTimeFieldC holds what the time and the date field share.
#pragma once

#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/wstring.h"

class CommandC;
class EdCmdC;
class EditorIC;

// Helpers of the time and date fields.
class DateTimeFieldC {
public:
    // The three numbers of an entry cut at its separators: before the first,
    // between the first and the last, after the last; a missing part is 0.
    // The first is taken without its sign.
    static void parseNumbers(const WStringC& i_rText, char i_separator, short o_numbers[3]);
    // Right-aligned in the field width and cut to it.
    static WStringC alignRight(const WStringC& i_rText, int i_width);
    // The value all entries fall back to: 1 January 2000, 00:00:00.
    static DateTimeC resetValue();

    static bool isEditedBy(const LeafAdgC* i_pAdg);
    // A field whose widget has lost the focus must not be the edited one.
    static bool isEditStateValid(const LeafAdgC* i_pAdg);
    // Ends the edit of this field as ENTER or ESC would; an edit of another
    // field goes on.
    static void endOwnEdit(LeafEdAdgC* io_pAdg);
    // The field's widget was bound or released.
    static void rebindWidget(LeafEdAdgC* io_pAdg, bool i_bAttach);
    // The editor command of a start, accept or cancel; none when the
    // command is missing or of another kind.
    static EdCmdC* edCmdOf(CommandC* i_pEdCmd);
    // The editor an accept concerns: the command's, else the active one.
    static EditorIC* editorOf(const EdCmdC* i_pEdCmd);
    static void finishEdit(LeafEdAdgC* i_pAdg, EdCmdC* io_pEdCmd);
};

class TimeAdgC : public LeafEdAdgC {
public:
    static constexpr int MAXLEN = 8;

    // i_pTime: the program's variable, never none; not owned.
    TimeAdgC(IdT i_id, DateTimeC* i_pTime, CommandC* i_pCmd);
    ~TimeAdgC() override;

    bool isValid() const override;
    bool isValueValid() const override;
    const WStringC* getString() override;
    void setWidget(bool i_bAttach, WidgetC* i_pWidget) override;
    using LeafEdAdgC::setWidget;
    bool startEditing(CommandC*& io_rpEdCmd) override;
    bool acceptEditing(CommandC*& io_rpEdCmd) override;
    bool cancelEditing(CommandC*& io_rpEdCmd) override;
    // Sets the variable's time of day from an entry.
    virtual void parseValue(const WStringC& i_rText);
    virtual const WStringC* formatValue();

    // "hh:mm:ss" when i_bShow and the value is valid, else the dashes.
    static void formatTime(const DateTimeC& i_dateTime, bool i_bShow, WStringC& o_rText);

private:
    DateTimeC* m_pTime;
};
