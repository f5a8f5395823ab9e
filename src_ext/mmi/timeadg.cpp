#include "lib_mmi/timeadg.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "lib_mmi/command.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editor.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/ime.h"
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

WStringC DateTimeFieldC::alignRight(const WStringC& i_rText, int i_width)
{
    if (i_rText.length() >= i_width) {
        WStringC cut(i_rText);
        cut.subString(0, static_cast<std::uint16_t>(i_width < 0 ? 0 : i_width));
        return cut;
    }
    WStringC aligned;
    for (int i = i_rText.length(); i < i_width; ++i) {
        aligned += ' ';
    }
    return aligned + i_rText;
}

DateTimeC DateTimeFieldC::resetValue()
{
    return DateTimeC(2000, 1, 1, 0, 0, 0);
}

bool DateTimeFieldC::isEditedBy(const LeafAdgC* i_pAdg)
{
    return EditorIC::getParent() != nullptr && static_cast<const LeafAdgC*>(EditorIC::getParent()) == i_pAdg;
}

bool DateTimeFieldC::isEditStateValid(const LeafAdgC* i_pAdg)
{
    return i_pAdg->getWidget() == nullptr || i_pAdg->hasFocus() || !isEditedBy(i_pAdg);
}

void DateTimeFieldC::endOwnEdit(LeafEdAdgC* io_pAdg)
{
    if (!isEditedBy(io_pAdg)) {
        return;
    }
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        if (pIme->coversField()) {
            io_pAdg->restorePosition();
        }
        pIme->setViewOrigin(io_pAdg->getPosition());
        io_pAdg->setSuccessor(nullptr);
        pIme->setActive(false);
    }
    EditorIC::stopEditing(io_pAdg);
    olmetSetEventMask(OLMET_MASK_ALL);
}

void DateTimeFieldC::rebindWidget(LeafEdAdgC* io_pAdg, bool i_bAttach)
{
    if (!i_bAttach) {
        endOwnEdit(io_pAdg);
    } else if (isEditedBy(io_pAdg) && EditorIC::getEditor() != nullptr && ImeC::getCurrentIme() != nullptr) {
        io_pAdg->setSuccessor(ImeC::getCurrentIme());
    }
}

EdCmdC* DateTimeFieldC::edCmdOf(CommandC* i_pEdCmd)
{
    if (!QUARLO_ASSERT(NULL != i_pEdCmd)) {
        return nullptr;
    }
    const bool b = i_pEdCmd->getType() == CommandC::CMD_ED;
    if (!QUARLO_ASSERT(true == b)) {
        return nullptr;
    }
    return static_cast<EdCmdC*>(i_pEdCmd);
}

EditorIC* DateTimeFieldC::editorOf(const EdCmdC* i_pEdCmd)
{
    EditorIC* const pEd = i_pEdCmd != nullptr && i_pEdCmd->getEditor() != nullptr ? i_pEdCmd->getEditor()
                                                                                   : EditorIC::getEditor();
    const bool b = pEd != nullptr;
    QUARLO_ASSERT(true == b);
    return pEd;
}

void DateTimeFieldC::finishEdit(LeafEdAdgC* i_pAdg, EdCmdC* io_pEdCmd)
{
    EditorIC::stopEditing(i_pAdg);
    if (io_pEdCmd != nullptr) {
        io_pEdCmd->setEditor(nullptr);
    }
}

// ---------------------------------------------------------------- TimeAdgC

TimeAdgC::TimeAdgC(IdT i_id, DateTimeC* i_pTime, CommandC* i_pCmd)
    : LeafEdAdgC(WidgetC::WDG_TIME, i_id, MAXLEN, i_pCmd), m_pTime(i_pTime)
{
    QUARLO_ASSERT(getWidgetType() == WidgetC::WDG_TIME);
    QUARLO_ASSERT(m_pTime == i_pTime);
}

TimeAdgC::~TimeAdgC()
{
    // Only this field's own edit ends here: an edit of another field (of a
    // dialog that stays) must keep its input method and editor.
    DateTimeFieldC::endOwnEdit(this);
    QUARLO_ASSERT(EditorIC::getParent () != this);
}

bool TimeAdgC::isValid() const
{
    return LeafEdAdgC::isValid() && getWidgetType() == WidgetC::WDG_TIME && m_pTime != nullptr &&
           DateTimeFieldC::isEditStateValid(this);
}

bool TimeAdgC::isValueValid() const
{
    QUARLO_ASSERT(true == isValid());
    return m_pTime != nullptr && m_pTime->isValid();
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
    if (m_pTime == nullptr) {
        m_displayString = WStringC("--:--:--");
        return &m_displayString;
    }
    formatTime(*m_pTime, isValueValid(), m_displayString);
    return &m_displayString;
}

const WStringC* TimeAdgC::getString()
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

void TimeAdgC::setWidget(bool i_bAttach, WidgetC* i_pWidget)
{
    LeafAdgC::setWidget(i_bAttach, i_pWidget);
    DateTimeFieldC::rebindWidget(this, i_bAttach);
    QUARLO_ASSERT(true == isValid ());
}

bool TimeAdgC::startEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = DateTimeFieldC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr || m_pTime == nullptr) {
        return false;
    }
    const DateTimeC::TimeT remembered = m_pTime->getValue();
    if (!m_pTime->isValid()) {
        *m_pTime = DateTimeFieldC::resetValue();
    }
    // Midnight of the value's date; where the clocks skip midnight that day
    // the text is still the zero time the editor restarts from.
    WStringC clearStr;
    const DateTimeC midnight(m_pTime->getYear(), m_pTime->getMonth(), m_pTime->getDay(), 0, 0, 0);
    if (midnight.isValid()) {
        formatTime(midnight, true, clearStr);
    } else {
        clearStr.format("%02hd:%02hd:%02hd", short{0}, short{0}, short{0});
    }
    const WStringC text = *formatValue();
    EditorIC* const pEd = EditorIC::beginEditing(EditorIC::UK_TIME, EditorIC::VK_PLAIN, EditorIC::SK_AUTO, nullptr,
                                                 io_rpEdCmd, text, this, getWidgetValue(), &clearStr);
    // The variable changes only when the entry is accepted.
    m_pTime->setValue(remembered);
    pEdCmd->setEditor(pEd);
    return pEd != nullptr;
}

void TimeAdgC::parseValue(const WStringC& i_rText)
{
    short numbers[3];
    DateTimeFieldC::parseNumbers(i_rText, TIME_SEPARATOR, numbers);
    if (m_pTime != nullptr) {
        m_pTime->set(m_pTime->getYear(), m_pTime->getMonth(), m_pTime->getDay(), numbers[0], numbers[1], numbers[2]);
    }
    m_displayString = i_rText;
}

bool TimeAdgC::acceptEditing(CommandC*& io_rpEdCmd)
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
    if (m_pTime != nullptr && !m_pTime->isValid()) {
        *m_pTime = DateTimeFieldC::resetValue();
        olmetBeepAlarm();
    }
    DateTimeFieldC::finishEdit(this, pEdCmd);
    return true;
}

bool TimeAdgC::cancelEditing(CommandC*& io_rpEdCmd)
{
    EdCmdC* const pEdCmd = DateTimeFieldC::edCmdOf(io_rpEdCmd);
    if (pEdCmd == nullptr) {
        return false;
    }
    DateTimeFieldC::finishEdit(this, pEdCmd);
    return true;
}
