#include "lib_mmi/angleed.h"

#include <cstring>

#include "lib_mmi/ime.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';
// Stands for a character that has no 8-bit form.
constexpr char NO_LATIN1 = '?';

} // namespace

AngleEdC::AngleEdC(const WStringC& i_rText, const LayoutS& i_rLayout)
    : EditorC(m_acBuf, m_acOrig, LEN), m_rLayout(i_rLayout)
{
    std::memset(m_acBuf, BLANK, LEN);
    m_acBuf[LEN] = '\0';
    const int blanks = LEN - i_rText.length();
    if (QUARLO_ASSERT(blanks >= 0)) {
        for (int i = 0; i < i_rText.length(); ++i) {
            const std::uint16_t unit = i_rText.getBuffer()[i];
            m_acBuf[blanks + i] = unit <= 0xFF ? static_cast<char>(unit) : NO_LATIN1;
        }
    }
    std::memcpy(m_acOrig, m_acBuf, sizeof m_acOrig);
}

AngleEdC::~AngleEdC()
{
    QUARLO_ASSERT(true == isValid ());
}

void AngleEdC::start(KeyEvtC::CodeT i_kc)
{
    QUARLO_ASSERT(KeyEvtC::KC_INVALID != i_kc);
    if (i_kc == KeyEvtC::KC_AUX_13) {
        // A new entry: every digit becomes '0', the separators stay.
        setCursor(firstDigit());
        for (int i = 0; i < LEN; ++i) {
            setCharAtCursor('0');
            if (cursorPos() == lastDigit()) {
                break;
            }
            moveCursor(+1);
        }
        setCursor(firstDigit());
    } else if (i_kc == KeyEvtC::KC_LEFT) {
        setCursor(lastDigit());
    } else {
        setCursor(firstDigit());
    }
    onChange();
    updateIme();
}

bool AngleEdC::isValid() const
{
    return EditorC::isValid() && EditorIC::getUnitKind(getString()) == m_rLayout.unitKind;
}

int AngleEdC::cursorPos() const
{
    return getCursorInRange() + static_cast<int>(getRangeStart() - getBufferPtr());
}

int AngleEdC::sectionOf(int i_pos) const
{
    for (int i = 0; i < m_rLayout.nofSections; ++i) {
        if (i_pos >= m_rLayout.asBegin[i] && i_pos <= m_rLayout.asEnd[i]) {
            return i;
        }
    }
    return -1;
}

int AngleEdC::setCursorInSection(int i_pos)
{
    const int section = sectionOf(i_pos);
    if (section >= 0) {
        const int first = m_rLayout.asBegin[section];
        const int last = m_rLayout.asEnd[section];
        if (getRangeStart() != getBufferPtr() + first || getRangeEnd() != getBufferPtr() + last) {
            setRange(first, last);
        }
        EditorC::setCursor(i_pos);
    }
    QUARLO_ASSERT(true == isValid ());
    return cursorPos();
}

int AngleEdC::moveCursor(int i_delta)
{
    QUARLO_ASSERT(true == isValid ());
    const int first = firstDigit();
    const int last = lastDigit();
    int pos = cursorPos() + i_delta;
    if (pos < first) {
        pos = last;
    } else if (pos > last) {
        pos = first;
    }
    // Between two sections stands one separator.
    if (sectionOf(pos) < 0) {
        pos += i_delta >= 0 ? 1 : -1;
        if (pos < first) {
            pos = last;
        }
    }
    return setCursor(pos > last ? first : pos);
}

int AngleEdC::moveCursorInRange(int i_delta)
{
    QUARLO_ASSERT(true == isValid ());
    moveCursor(i_delta);
    return cursorPos();
}

void AngleEdC::deleteChar()
{
    if (m_rLayout.bDeleteByInsMode) {
        insertAtMode('0');
    } else {
        setCharAtCursor('0');
    }
    moveCursor(getDeleteStep());
}

bool AngleEdC::isEmpty() const
{
    for (int i = 0; i < m_rLayout.nofSections; ++i) {
        for (int pos = m_rLayout.asBegin[i]; pos <= m_rLayout.asEnd[i]; ++pos) {
            if (m_acBuf[pos] != '0') {
                return false;
            }
        }
    }
    return true;
}

bool AngleEdC::isCursorAtEnd() const
{
    return cursorPos() == lastDigit();
}

void AngleEdC::allow(const WStringC& i_chars)
{
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        pIme->setAllowedChars(i_chars);
    }
}
