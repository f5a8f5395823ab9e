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
    : LeafEdAdgC(WidgetC::WDG_DATE, i_id, MAXLEN, i_pCmd), m_pDate(i_pDate)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_DATE);
    QUARLO_ASSERT(m_pDate == i_pDate);
}

DateAdgC::~DateAdgC()
{
    // Only this field's own edit ends here, as for the time field.
    DateTimeFieldC::endOwnEdit(this);
    QUARLO_ASSERT(EditorIC::getParent () != this);
}

bool DateAdgC::isValid() const
{
    return LeafEdAdgC::isValid() && getWidgetType() == WidgetC::WDG_DATE && m_pDate != nullptr &&
           DateTimeFieldC::isEditStateValid(this);
}

bool DateAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid());
    return m_pDate != nullptr && m_pDate->isValid();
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
    if (m_pDate == nullptr) {
        formatDate(DateTimeC(), false, format, m_displayString);
        return &m_displayString;
    }
    formatDate(*m_pDate, isValueValid(), format, m_displayString);
    return &m_displayString;
}

const WStringC* DateAdgC::getString()
{
    QUARLO_ASSERT(true == isValid());
    if (DateTimeFieldC::isEditedBy(this) && EditorIC::getEditor() != nullptr) {
        m_displayString = EditorIC::getEditor()->getFullString();
        return &m_displayString;
    }
    const WStringC text = *formatValue();
    m_displayString = DateTimeFieldC::alignRight(text, getMaxLen());
    return &m_displayString;
}

void DateAdgC::setWidget(bool i_bAttach, WidgetC* i_pWidget)
{
    LeafAdgC::setWidget(i_bAttach, i_pWidget);
    DateTimeFieldC::rebindWidget(this, i_bAttach);
    QUARLO_ASSERT(true == isValid ());
}

bool DateAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = DateTimeFieldC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr || m_pDate == nullptr) {
        return false;
    }
    const DateTimeC::TimeT remembered = m_pDate->getValue();
    if (!m_pDate->isValid()) {
        *m_pDate = DateTimeFieldC::resetValue();
    }
    WStringC clearStr;
    formatDateNow(DateTimeC(2000, 1, 1, m_pDate->getHour(), m_pDate->getMinute(), m_pDate->getSecond()), clearStr);
    const WStringC text = *formatValue();
    EditorIC* const pEd = EditorIC::beginEditing(EditorIC::UK_DATE, EditorIC::VK_PLAIN, EditorIC::SK_AUTO, nullptr,
                                                 io_rpEdCmd, text, this, getWidgetValue(), &clearStr);
    // The variable changes only when the entry is accepted.
    m_pDate->setValue(remembered);
    pEdCmd->setEditor(pEd);
    return pEd != nullptr;
}

void DateAdgC::parseValue(const WStringC& i_rText)
{
    short numbers[3];
    DateTimeFieldC::parseNumbers(i_rText, DATE_SEPARATOR, numbers);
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
    if (m_pDate != nullptr) {
        m_pDate->set(year, month, day, m_pDate->getHour(), m_pDate->getMinute(), m_pDate->getSecond());
    }
    m_displayString = i_rText;
}

bool DateAdgC::acceptEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = DateTimeFieldC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    EditorIC* const pEd = DateTimeFieldC::editorOf(pEdCmd);
    if (pEd == nullptr) {
        return false;
    }
    parseValue(pEd->getString());
    if (m_pDate != nullptr && !m_pDate->isValid()) {
        *m_pDate = DateTimeFieldC::resetValue();
        olmetBeepAlarm();
    }
    DateTimeFieldC::finishEdit(this, pEdCmd);
    return true;
}

bool DateAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = DateTimeFieldC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    DateTimeFieldC::finishEdit(this, pEdCmd);
    return true;
}
