// The date field: shows and edits the date of a program's date and time
// value in the order the date format (short 224) selects, keeping its time
// of day. The setting is read at every formatting, parsing and start of an
// edit, so a change shows at the next redraw.
#pragma once

#include <cstdint>

#include "lib_mmi/timeadg.h"

class DateAdgC : public DateTimeBaseAdgC {
public:
    static constexpr int MAXLEN = 10;
    // Date formats.
    static constexpr std::int16_t FMT_DMY = 0;
    static constexpr std::int16_t FMT_MDY = 1;
    static constexpr std::int16_t FMT_YMD = 2;

    // i_pDate: the program's variable, never none; not owned.
    DateAdgC(IdT i_id, DateTimeC* i_pDate, CommandC* i_pCmd);

    bool isValid() const override;
    // Sets the variable's date from an entry in the order of the setting.
    bool parseValue(const WStringC& i_rText) override;
    const WStringC* formatValue() override;

    // The date in the format's order when i_bShow and the value is valid,
    // else the format's dashes. Any other format is day.month.year.
    static void formatDate(const DateTimeC& i_dateTime, bool i_bShow, std::int16_t i_format, WStringC& o_rText);
    // In the format of the setting.
    static void formatDateNow(const DateTimeC& i_dateTime, WStringC& o_rText);
    static std::int16_t readDateFormat();

protected:
    // 1 January 2000 at the value's time of day.
    WStringC clearText(const DateTimeC& i_value) const override;
};
