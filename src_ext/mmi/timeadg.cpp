#include "lib_mmi/timeadg.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "lib_mmi/command.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editor.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/edstart.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "plat/debug.h"

namespace {

constexpr char TIME_SEPARATOR = ':';

// The number at the start of a part; strtol, unlike atoi, stays defined for
// a number out of range, which then fails the range check of the value.
short readNumber(const char* i_pFirst, const char* i_pEnd)
{
    char acPart[WStringC::MAXLEN + 1] = {};
    std::memcpy(acPart, i_pFirst, static_cast<std::size_t>(i_pEnd - i_pFirst));
    const long number = std::strtol(acPart, nullptr, 10);
    return static_cast<short>(number < SHRT_MIN ? SHRT_MIN : (number > SHRT_MAX ? SHRT_MAX : number));
}

} // namespace

// ---------------------------------------------------------------- DateTimeFieldC

void DateTimeFieldC::parseNumbers(const WStringC& i_rText, char i_separator, short o_numbers[3])
{
    char acText[WStringC::MAXLEN + 1] = {};
    for (int i = 0; i < i_rText.length(); ++i) {
        const std::uint16_t unit = i_rText.getBuffer()[i];
        // A character without an 8-bit form ends a number like any letter.
        acText[i] = unit <= 0xFF && unit != 0 ? static_cast<char>(unit) : '\x01';
    }
    const char* const pEnd = acText + std::strlen(acText);
    const char* const pFirstSep = std::strchr(acText, i_separator);
    const char* const pLastSep = std::strrchr(acText, i_separator);
    o_numbers[0] = 0;
    o_numbers[1] = 0;
    o_numbers[2] = 0;
    if (pFirstSep == nullptr) {
        return;
    }
    if (pFirstSep > acText) {
        const short first = readNumber(acText, pFirstSep);
        o_numbers[0] = static_cast<short>(first < 0 ? (first == SHRT_MIN ? SHRT_MAX : -first) : first);
    }
    if (pLastSep - pFirstSep > 1) {
        o_numbers[1] = readNumber(pFirstSep + 1, pLastSep);
    }
    if (pEnd - pLastSep > 1) {
        o_numbers[2] = readNumber(pLastSep + 1, pEnd);
    }
}

DateTimeC DateTimeFieldC::resetValue()
{
    return DateTimeC(2000, 1, 1, 0, 0, 0);
}

// ---------------------------------------------------------------- DateTimeBaseAdgC

DateTimeBaseAdgC::DateTimeBaseAdgC(int i_wdgType, IdT i_id, int i_maxLen, DateTimeC* i_pDateTime, int i_unitKind,
                                   CommandC* i_pCmd)
    : ValueFieldAdgC(i_wdgType, i_id, i_maxLen, i_pCmd), m_pDateTime(i_pDateTime), m_unitKind(i_unitKind)
{
}

bool DateTimeBaseAdgC::isValid() const
{
    return ValueFieldAdgC::isValid() && m_pDateTime != nullptr;
}

bool DateTimeBaseAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid());
    return m_pDateTime != nullptr && m_pDateTime->isValid();
}

bool DateTimeBaseAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr || m_pDateTime == nullptr) {
        return false;
    }
    // A time or a date has neither a sign nor a point to type.
    RefusedStartC::refuseStartKey(this, pEdCmd, true, true);
    const DateTimeC::TimeT remembered = m_pDateTime->getValue();
    if (!m_pDateTime->isValid()) {
        *m_pDateTime = DateTimeFieldC::resetValue();
    }
    const WStringC clearStr = clearText(*m_pDateTime);
    // A digit typed on the field starts a new entry, as on a number field:
    // each place is then judged against the clear text, not against the
    // digits of the value it replaces.
    const KeyEvtC* const pKey = pEdCmd->getKeyEvt();
    const bool bNewEntry = pKey != nullptr && pKey->getCode() >= KeyEvtC::KC_0 && pKey->getCode() <= KeyEvtC::KC_9;
    const WStringC text = bNewEntry ? clearStr : *formatValue();
    EditorIC* const pEd = EditorIC::beginEditing(m_unitKind, EditorIC::VK_PLAIN, EditorIC::SK_AUTO, nullptr,
                                                 io_rpEdCmd, text, this, getWidgetValue(), &clearStr);
    m_pDateTime->setValue(remembered);
    pEdCmd->setEditor(pEd);
    return pEd != nullptr;
}

bool DateTimeBaseAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = FieldEditC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    EditorIC* const pEd = FieldEditC::editorOf(pEdCmd);
    if (pEd == nullptr) {
        return false;
    }
    const DateTimeC before = m_pDateTime != nullptr ? *m_pDateTime : DateTimeC();
    const bool bTaken = parseValue(pEd->getString());
    if (m_pDateTime != nullptr && !m_pDateTime->isValid()) {
        // An entry that names no real date or time (31 February) takes
        // nothing from a valid value; an invalid one gets the reset value.
        *m_pDateTime = before.isValid() ? before : DateTimeFieldC::resetValue();
        olmetBeepAlarm();
    } else if (!bTaken) {
        // A part out of its range: the value stays as it was.
        olmetBeepAlarm();
    }
    FieldEditC::finishEdit(this, pEdCmd);
    return true;
}

bool DateTimeBaseAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    return FieldEditC::cancelEdit(this, io_rpEdCmd);
}

// ---------------------------------------------------------------- TimeAdgC

TimeAdgC::TimeAdgC(IdT i_id, DateTimeC* i_pTime, CommandC* i_pCmd)
    : DateTimeBaseAdgC(WidgetC::WDG_TIME, i_id, MAXLEN, i_pTime, EditorIC::UK_TIME, i_pCmd)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_TIME);
    QUARLO_ASSERT(m_pDateTime == i_pTime);
}

bool TimeAdgC::isValid() const
{
    return DateTimeBaseAdgC::isValid() && getWidgetType() == WidgetC::WDG_TIME;
}

void TimeAdgC::formatTime(const DateTimeC& i_dateTime, bool i_bShow, WStringC& o_rText)
{
    if (!i_bShow || !i_dateTime.isValid()) {
        o_rText = WStringC("--:--:--");
        return;
    }
    const DateTimeC::PartsT parts = *i_dateTime.getParts();
    o_rText.format("%02hd:%02hd:%02hd", parts.hour, parts.minute, parts.second);
}

const WStringC* TimeAdgC::formatValue()
{
    if (m_pDateTime == nullptr) {
        m_displayString = WStringC("--:--:--");
        return &m_displayString;
    }
    formatTime(*m_pDateTime, isValueValid(), m_displayString);
    return &m_displayString;
}

WStringC TimeAdgC::clearText(const DateTimeC& i_value) const
{
    // Where the clocks skip midnight that day the text is still the zero
    // time the editor restarts from.
    WStringC clearStr;
    const DateTimeC midnight(i_value.getYear(), i_value.getMonth(), i_value.getDay(), 0, 0, 0);
    if (midnight.isValid()) {
        formatTime(midnight, true, clearStr);
    } else {
        clearStr.format("%02hd:%02hd:%02hd", short{0}, short{0}, short{0});
    }
    return clearStr;
}

bool TimeAdgC::parseValue(const WStringC& i_rText)
{
    short numbers[3];
    DateTimeFieldC::parseNumbers(i_rText, TIME_SEPARATOR, numbers);
    bool bTaken = false;
    if (m_pDateTime != nullptr) {
        bTaken = m_pDateTime->set(m_pDateTime->getYear(), m_pDateTime->getMonth(), m_pDateTime->getDay(), numbers[0],
                                  numbers[1], numbers[2]);
    }
    m_displayString = i_rText;
    return bTaken;
}
