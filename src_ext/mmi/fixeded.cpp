/*
 * Edits a text of fixed length whose cursor positions are grouped into sections, each an inclusive
 * range. The constructor copies the sections, setCursorInSection() narrows the base editor's range
 * to the one that holds the cursor, and moveCursorWrapped() steps across gaps and around the ends.
 * The allowed characters go to the current IME.
 */
#include "lib_mmi/fixeded.h"

#include <cstring>

#include "lib_mmi/ime.h"
#include "plat/debug.h"

FixedEdC::FixedEdC(char* i_pBuf, char* i_pOrig, int i_bufSize, int i_len, const SectionS* i_pSections,
                   int i_nofSections)
    : EditorC(i_pBuf, i_pOrig, i_len),
      m_pEdBuf(i_pBuf),
      m_pEdOrig(i_pOrig),
      m_bufSize(i_bufSize),
      m_len(i_len),
      m_nofSections(0),
      m_aSections{}
{
    bool bFits = i_nofSections >= 1 && i_nofSections <= MAX_SECTIONS;
    int previousEnd = -1;
    for (int i = 0; bFits && i < i_nofSections; ++i) {
        const SectionS& section = i_pSections[i];
        // Sections must ascend, not overlap and end inside the text. With a length of 8, 0..2 and
        // 4..7 pass; 0..3 and 3..7 fail, as 3 is not above the previous end.
        bFits = section.begin > previousEnd && section.begin <= section.end && section.end < m_len;
        previousEnd = section.end;
    }
    if (QUARLO_ASSERT(true == bFits)) {
        for (int i = 0; i < i_nofSections; ++i) {
            m_aSections[m_nofSections++] = i_pSections[i];
        }
    } else {
        m_aSections[0] = SectionS{0, static_cast<std::int16_t>(m_len - 1)};
        m_nofSections = 1;
    }
}

void FixedEdC::loadText(const WStringC& i_rText)
{
    alignText(i_rText, m_pEdBuf, m_bufSize, m_len);
    // Copies the full buffer size, not just the text, so both buffers must hold m_bufSize bytes.
    std::memcpy(m_pEdOrig, m_pEdBuf, static_cast<std::size_t>(m_bufSize));
}

int FixedEdC::cursorPos() const
{
    // The base editor counts from the range start: 1 in a range that starts at 4 is position 5.
    return getCursorInRange() + static_cast<int>(getRangeStart() - getBufferPtr());
}

char FixedEdC::charAt(int i_pos) const
{
    return i_pos >= 0 && i_pos < m_len ? m_pEdBuf[i_pos] : '\0';
}

int FixedEdC::sectionOf(int i_pos) const
{
    for (int i = 0; i < m_nofSections; ++i) {
        if (i_pos >= m_aSections[i].begin && i_pos <= m_aSections[i].end) {
            return i;
        }
    }
    return -1;
}

int FixedEdC::setCursorInSection(int i_pos)
{
    const int section = sectionOf(i_pos);
    // A position outside the sections leaves range and cursor as they are.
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

int FixedEdC::moveCursorWrapped(int i_delta, int i_low)
{
    const int last = lastPos();
    int pos = cursorPos() + i_delta;
    if (pos < i_low) {
        pos = last;
    } else if (pos > last) {
        pos = i_low;
    }
    // One more step crosses a gap of one character: with sections 0..2 and 4..7, +1 from 2 gives
    // 3, then 4.
    if (sectionOf(pos) < 0) {
        pos += i_delta >= 0 ? 1 : -1;
        if (pos < i_low) {
            pos = last;
        } else if (pos > last) {
            pos = i_low;
        }
    }
    return setCursor(pos);
}

void FixedEdC::onChange()
{
    if (ImeC::getCurrentIme() != nullptr) {
        allowAt(cursorPos());
    }
}

void FixedEdC::allow(const WStringC& i_chars)
{
    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        pIme->setAllowedChars(i_chars);
    }
}
