/*
 * Formats a date for display and reads an edited text back into it. The order of day, month and
 * year comes from a system setting, which formatValue(), formatDateNow() and parseValue() fetch
 * anew, so a text is read as it was written only while the setting stays the same. formatValue()
 * writes into m_displayString and returns its address, so the next formatting overwrites what a
 * caller still holds.
 */
#include "lib_mmi/dateadg.h"

#include "lib_mmi/edcmd.h"
#include "lib_mmi/editor.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/retcodes.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

// Status value: the date format.
constexpr std::uint16_t STA_DATE_FORMAT = 224;
constexpr char DATE_SEPARATOR = '.';

} // namespace

DateAdgC::DateAdgC(IdT i_id, DateTimeC* i_pDate, CommandC* i_pCmd)
    : DateTimeBaseAdgC(WidgetC::WDG_DATE, i_id, MAXLEN, i_pDate, EditorIC::UK_DATE, i_pCmd)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_DATE);
    QUARLO_ASSERT(m_pDateTime == i_pDate);
}

bool DateAdgC::isValid() const
{
    return DateTimeBaseAdgC::isValid() && getWidgetType() == WidgetC::WDG_DATE;
}

std::int16_t DateAdgC::readDateFormat()
{
    std::int16_t format = FMT_DMY;
    const RcT rc = olmetGetSysShort(STA_DATE_FORMAT, &format);
    QUARLO_ASSERT(RC_OK==rc);
    return rc == RC_OK ? format : FMT_DMY;
}

void DateAdgC::formatDate(const DateTimeC& i_dateTime, bool i_bShow, std::int16_t i_format, WStringC& o_rText)
{
    // A date that is absent or invalid shows dashes in the same layout, ten characters wide like a
    // full date.
    const bool bShow = i_bShow && i_dateTime.isValid();
    const DateTimeC::PartsT parts = *i_dateTime.getParts();
    switch (i_format) {
    case FMT_MDY:
        if (bShow) {
            o_rText.format("%02hd.%02hd.%hd", parts.month, parts.day, parts.year);
        } else {
            o_rText = WStringC("--.--.----");
        }
        break;
    case FMT_YMD:
        if (bShow) {
            o_rText.format("%04hd.%02hd.%02hd", parts.year, parts.month, parts.day);
        } else {
            o_rText = WStringC("----.--.--");
        }
        break;
    default:
        if (bShow) {
            // 5 March 2024 gives 05.03.2024 here, 03.05.2024 for month first and 2024.03.05 for
            // year first.
            o_rText.format("%02hd.%02hd.%hd", parts.day, parts.month, parts.year);
        } else {
            o_rText = WStringC("--.--.----");
        }
        break;
    }
}

void DateAdgC::formatDateNow(const DateTimeC& i_dateTime, WStringC& o_rText)
{
    formatDate(i_dateTime, true, readDateFormat(), o_rText);
}

const WStringC* DateAdgC::formatValue()
{
    const std::int16_t format = readDateFormat();
    if (m_pDateTime == nullptr) {
        formatDate(DateTimeC(), false, format, m_displayString);
        return &m_displayString;
    }
    formatDate(*m_pDateTime, isValueValid(), format, m_displayString);
    return &m_displayString;
}

WStringC DateAdgC::clearText(const DateTimeC& i_value) const
{
    WStringC clearStr;
    // Only the date is printed, so the result is 1 January 2000 in the current order, such as
    // 01.01.2000; the time parts are just carried along.
    formatDateNow(DateTimeC(2000, 1, 1, i_value.getHour(), i_value.getMinute(), i_value.getSecond()), clearStr);
    return clearStr;
}

bool DateAdgC::parseValue(const WStringC& i_rText)
{
    short numbers[3];
    DateTimeFieldC::parseNumbers(i_rText, DATE_SEPARATOR, numbers);
    // The numbers stand in text order; day first is assumed here and the switch rearranges the
    // other two formats.
    short year = numbers[2];
    short month = numbers[1];
    short day = numbers[0];
    switch (readDateFormat()) {
    case FMT_MDY:
        month = numbers[0];
        day = numbers[1];
        break;
    case FMT_YMD:
        year = numbers[0];
        month = numbers[1];
        day = numbers[2];
        break;
    default:
        break;
    }
    bool bTaken = false;
    if (m_pDateTime != nullptr) {
        // Hour, minute and second are passed back in unchanged, because the text holds only the
        // date.
        bTaken = m_pDateTime->set(year, month, day, m_pDateTime->getHour(), m_pDateTime->getMinute(),
                                  m_pDateTime->getSecond());
    }
    // Stored even when the date was refused, so the typed text stays there until the next
    // formatting.
    m_displayString = i_rText;
    return bTaken;
}
