#include "lib_mmi/sectioned.h"

#include <cstring>

#include "lib_mmi/ime.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';
// Stands for a character that has no 8-bit form.
constexpr char NO_LATIN1 = '?';

} // namespace

int SectionEdC::bufferLength(int i_len)
{
    return i_len < 1 ? 1 : (i_len > MAXLEN ? MAXLEN : i_len);
}

SectionEdC::SectionEdC(const WStringC& i_rText, int i_len, std::initializer_list<SectionS> i_sections)
    : EditorC(m_acBuf, m_acOrig, bufferLength(i_len)), m_len(bufferLength(i_len)), m_nofSections(0), m_aSections{}
{
    bool bFits = i_sections.size() >= 1 && i_sections.size() <= MAX_SECTIONS;
    int previousEnd = -1;
    for (const SectionS& section : i_sections) {
        bFits = bFits && section.begin > previousEnd && section.begin <= section.end && section.end < m_len;
        previousEnd = section.end;
    }
    if (QUARLO_ASSERT(true == bFits)) {
        for (const SectionS& section : i_sections) {
            m_aSections[m_nofSections++] = section;
        }
    } else {
        m_aSections[0] = SectionS{0, static_cast<std::int16_t>(m_len - 1)};
        m_nofSections = 1;
    }

    std::memset(m_acBuf, BLANK, MAXLEN);
    m_acBuf[MAXLEN] = '\0';
    const int blanks = m_len - i_rText.length();
    if (QUARLO_ASSERT(blanks >= 0)) {
        for (int i = 0; i < i_rText.length(); ++i) {
            const std::uint16_t unit = i_rText.getBuffer()[i];
            m_acBuf[blanks + i] = unit <= 0xFF ? static_cast<char>(unit) : NO_LATIN1;
        }
    }
    m_acBuf[m_len] = '\0';
    std::memcpy(m_acOrig, m_acBuf, sizeof m_acOrig);
}

int SectionEdC::cursorPos() const
{
    return getCursorInRange() + static_cast<int>(getRangeStart() - getBufferPtr());
}

char SectionEdC::charAt(int i_pos) const
{
    return i_pos >= 0 && i_pos < m_len ? m_acBuf[i_pos] : '\0';
}

int SectionEdC::sectionOf(int i_pos) const
{
    for (int i = 0; i < m_nofSections; ++i) {
        if (i_pos >= m_aSections[i].begin && i_pos <= m_aSections[i].end) {
            return i;
        }
    }
    return -1;
}

int SectionEdC::firstDigitPos() const
{
    int blanks = 0;
    while (blanks < m_len && m_acBuf[blanks] == BLANK) {
        ++blanks;
    }
    const SectionS& integer = m_aSections[0];
    return blanks < integer.begin ? integer.begin : (blanks > integer.end ? integer.end : blanks);
}

int SectionEdC::lowPos() const
{
    const int first = firstDigitPos();
    const int low = isSign(charAt(first)) ? first : first - 1;
    return low < m_aSections[0].begin ? m_aSections[0].begin : low;
}

int SectionEdC::setCursorInSection(int i_pos)
{
    const int section = sectionOf(i_pos);
    if (section >= 0) {
        const int first = m_aSections[section].begin;
        const int last = m_aSections[section].end;
        if (getRangeStart() != getBufferPtr() + first || getRangeEnd() != getBufferPtr() + last) {
            setRange(first, last);
        }
        EditorC::setCursor(i_pos);
    }
    return cursorPos();
}

int SectionEdC::moveCursor(int i_delta)
{
    const int low = lowPos();
    const int last = lastPos();
    int pos = cursorPos() + i_delta;
    if (pos < low) {
        pos = last;
    } else if (pos > last) {
        pos = low;
    }
    // Between two sections stands the point or a separator.
    if (sectionOf(pos) < 0) {
        pos += i_delta >= 0 ? 1 : -1;
        if (pos < low) {
            pos = last;
        } else if (pos > last) {
            pos = low;
        }
    }
    return setCursor(pos);
}

void SectionEdC::putChar(char i_char)
{
    if (!isPrintableChar8(i_char)) {
        return;
    }
    const bool bLeftOfNumber = cursorPos() < firstDigitPos();
    setCharAtCursor(bLeftOfNumber && getInputStep() < 0 ? '0' : i_char);
    moveCursor(getInputStep());
}

void SectionEdC::deleteChar()
{
    const int pos = cursorPos();
    const int section = sectionOf(pos);
    if (section == 0) {
        const int integerEnd = m_aSections[0].end;
        if (pos == integerEnd && integerEnd == firstDigitPos()) {
            // The integer part keeps its one digit.
            setInsMode(INS_OVERWRITE);
            insertAtMode('0');
            moveCursor(+1);
        } else {
            shiftInAtStart(BLANK);
            if (pos == integerEnd && isSign(charAt(pos))) {
                setInsMode(INS_OVERWRITE);
                insertAtMode('0');
            }
        }
        if (cursorPos() < firstDigitPos()) {
            moveCursor(getDeleteStep());
        }
    } else if (section > 0) {
        setInsMode(INS_OVERWRITE);
        insertAtMode('0');
        moveCursor(getDeleteStep());
    } else {
        QUARLO_ASSERT(false);
    }
}

void SectionEdC::writePendingChar()
{
    const ImeC* const pIme = ImeC::getCurrentIme();
    if (pIme == nullptr) {
        return;
    }
    // Keys without a character have none pending.
    const char pending = pIme->getPendingChar();
    if (isPrintableChar8(pending)) {
        setCharAtCursor(pending);
    }
}

bool SectionEdC::isInsertLeft(const KeyEvtC& i_keyEvt)
{
    return i_keyEvt.getCode() == KeyEvtC::KC_LEFT && i_keyEvt.getInfo() == 1;
}

void SectionEdC::insertZero()
{
    setInsMode(INS_SHIFT_FREE);
    insertChar('0');
    setInsMode(INS_OVERWRITE);
}

void SectionEdC::allow(const WStringC& i_chars)
{
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        pIme->setAllowedChars(i_chars);
    }
}
