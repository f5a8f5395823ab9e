// The time field: shows and edits the time of day of a program's date and
// time value as "hh:mm:ss", keeping its date.
//
// The field owns no value: it formats the program's variable afresh at every
// redraw and writes it only when an entry is accepted. An entry it cannot
// take (a part out of range, 31 February) sounds the alarm and leaves a
// valid variable as it was; an invalid one becomes 1 January 2000,
// 00:00:00. A digit typed on the field starts a new entry from 00:00:00.
// DateTimeBaseAdgC holds what the time and the date field share.
#pragma once

#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/valfldadg.h"
#include "lib_mmi/wstring.h"

class CommandC;

// Helpers of the time and date fields.
class DateTimeFieldC {
public:
    // The three numbers of an entry cut at its separators: before the first,
    // between the first and the last, after the last; a missing part is 0.
    // The first is taken without its sign.
    static void parseNumbers(const WStringC& i_rText, char i_separator, short o_numbers[3]);
    // The value all entries fall back to: 1 January 2000, 00:00:00.
    static DateTimeC resetValue();
};

// What the time and the date field share: the program's date and time
// value, of which each shows and edits one half and keeps the other.
class DateTimeBaseAdgC : public ValueFieldAdgC {
public:
    bool isValid() const override;
    bool isValueValid() const override;
    // The editor starts from the value, or from the reset value when the
    // value is not valid, or from the clear text when a digit starts the
    // edit; the variable changes only on accept.
    bool startEditing(CommandC*& io_rpEdCmd) override;
    // An entry that is not taken sounds the alarm and leaves a valid value
    // as it was; an invalid value then becomes the reset value.
    bool acceptEditing(CommandC*& io_rpEdCmd) override;
    bool cancelEditing(CommandC*& io_rpEdCmd) override;
    // Sets the variable's half from an entry; false when the entry was not
    // taken (a part out of its range leaves the variable as it was, one
    // that names no real local time makes it invalid).
    virtual bool parseValue(const WStringC& i_rText) = 0;

protected:
    // i_pDateTime: the program's variable, never none; not owned.
    // i_unitKind: the editor's unit kind.
    DateTimeBaseAdgC(int i_wdgType, IdT i_id, int i_maxLen, DateTimeC* i_pDateTime, int i_unitKind,
                     CommandC* i_pCmd);
    // The text a cleared entry restarts from, for the value as the edit
    // starts.
    virtual WStringC clearText(const DateTimeC& i_value) const = 0;

    DateTimeC* const m_pDateTime;

private:
    const int m_unitKind;
};

class TimeAdgC : public DateTimeBaseAdgC {
public:
    static constexpr int MAXLEN = 8;

    // i_pTime: the program's variable, never none; not owned.
    TimeAdgC(IdT i_id, DateTimeC* i_pTime, CommandC* i_pCmd);

    bool isValid() const override;
    // Sets the variable's time of day from an entry.
    bool parseValue(const WStringC& i_rText) override;
    const WStringC* formatValue() override;

    // "hh:mm:ss" when i_bShow and the value is valid, else the dashes.
    static void formatTime(const DateTimeC& i_dateTime, bool i_bShow, WStringC& o_rText);

protected:
    // Midnight of the value's date.
    WStringC clearText(const DateTimeC& i_value) const override;
};
