/*
 * Edits a time or date as five linked segments: three digit groups with value ranges and two
 * separators between them. The layout passed to the constructor sets the widths, ranges and
 * separator, so TimeEd7C just supplies the values for a time. On start-up setup brings a text of
 * the right shape into the buffer and hands its parts to the base class; the segments are linked
 * after that. Keys then go through UniEditC, except for sign and point, which are refused here.
 */
#include "lib_mmi/timeed7.h"

#include <cstdio>
#include <cstring>

#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"
#include "plat/debug.h"

namespace {

constexpr char TIME_SEPARATOR = ':';

} // namespace

// Width, lowest and highest value of hours, minutes and seconds. With the two separators the
// widths give 2 + 1 + 2 + 1 + 2 = 8 characters.
const DateTimeEd7C::LayoutS TimeEd7C::LAYOUT = {MAXLEN, TIME_SEPARATOR, {{2, 0, 23}, {2, 0, 59}, {2, 0, 59}}};

// ---------------------------------------------------------------- DateTimeEd7C

DateTimeEd7C::DateTimeEd7C(const LayoutS& i_layout, const WStringC& i_rEditStr, CommandC*& io_rpEdCmd,
                           const WStringC& i_rClearStr)
    : SegEd7C(m_acBuf, m_acOrig, i_layout.m_maxLen, NUM_SEGS, i_rClearStr),
      m_separator(i_layout.m_separator),
      m_layout(i_layout),
      m_seg0(SEG_FIRST, i_layout.m_groups[0].m_len, i_layout.m_groups[0].m_len),
      m_seg1(SEG_SEP1, 1, 1),
      m_seg2(SEG_SECOND, i_layout.m_groups[1].m_len, i_layout.m_groups[1].m_len),
      m_seg3(SEG_SEP2, 1, 1),
      m_seg4(SEG_THIRD, i_layout.m_groups[2].m_len, i_layout.m_groups[2].m_len),
      m_cnst0(i_layout.m_groups[0].m_min, i_layout.m_groups[0].m_max),
      m_cnst2(i_layout.m_groups[1].m_min, i_layout.m_groups[1].m_max),
      m_cnst4(i_layout.m_groups[2].m_min, i_layout.m_groups[2].m_max)
{
    const int MAXLEN = m_LEN;
    QUARLO_ASSERT(MAXLEN < BUFSIZE);
    QUARLO_ASSERT((int)i_rEditStr.length () <= MAXLEN);
    // The buffer is filled before linkStyle, and the numeric input method is activated before
    // updateIme. The digit groups were built with equal minimum and maximum length, so they
    // neither grow nor shrink during the entry.
    setup(i_rEditStr, io_rpEdCmd);
    linkStyle();
    NumKeyImeC::activateInstance();
    // The segments came after the start-up: what fits at the cursor is
    // known only now.
    markChanged(true);
    updateIme();
}

DateTimeEd7C::~DateTimeEd7C()
{
    end();
}

// ---- start-up ---------------------------------------------------------------

bool DateTimeEd7C::fitsLayout() const
{
    // With groups of two digits sep1 is 2 and sep2 is 2 + 1 + 2 = 5. A text such as 1:05:00 fails
    // at place 1, where a ':' stands instead of a digit.
    const int sep1 = m_seg0.getMaxLen();
    const int sep2 = sep1 + 1 + m_seg2.getMaxLen();
    for (int i = 0; i < m_LEN; ++i) {
        const bool bSeparator = i == sep1 || i == sep2;
        if (bSeparator ? m_acBuf[i] != m_separator : !isDigit(m_acBuf[i])) {
            return false;
        }
    }
    return true;
}

// The star in the format takes the width from the group and pads with zeros, so a minimum of 0 in
// width 2 becomes 00 and the lowest time is 00:00:00.
void DateTimeEd7C::formatLowest(char* o_pText) const
{
    const GroupS* const g = m_layout.m_groups;
    std::snprintf(o_pText, BUFSIZE, "%0*u%c%0*u%c%0*u", static_cast<int>(g[0].m_len), static_cast<unsigned>(g[0].m_min),
                  m_separator, static_cast<int>(g[1].m_len), static_cast<unsigned>(g[1].m_min), m_separator,
                  static_cast<int>(g[2].m_len), static_cast<unsigned>(g[2].m_min));
}

// SegEd7C finds the positions; here they are checked to lie inside the text in the order first
// digit, separator, last digit. setLengths relies on that order when it subtracts two of them.
void DateTimeEd7C::findParts(PartsS& o_parts)
{
    SegEd7C::findParts(o_parts);
    const int MAXLEN = m_LEN;
    char* const o_rpFirstDigit = o_parts.m_pFirstDigit;
    char* const o_rpLastDigit = o_parts.m_pLastDigit;
    QUARLO_ASSERT(o_rpFirstDigit >= m_acBuf && o_rpFirstDigit < m_acBuf + MAXLEN);
    QUARLO_ASSERT(o_rpLastDigit >= m_acBuf && o_rpLastDigit < m_acBuf + MAXLEN);
    if (m_separator == TIME_SEPARATOR) {
        char* const o_rpHourSign = o_parts.m_pSeparator;
        QUARLO_ASSERT(o_rpHourSign >= m_acBuf && o_rpHourSign < m_acBuf + MAXLEN);
        QUARLO_ASSERT(o_rpFirstDigit < o_rpHourSign);
        QUARLO_ASSERT(o_rpHourSign < o_rpLastDigit);
    } else {
        char* const o_rpDaySign = o_parts.m_pSeparator;
        QUARLO_ASSERT(o_rpDaySign >= m_acBuf && o_rpDaySign < m_acBuf + MAXLEN);
        QUARLO_ASSERT(o_rpFirstDigit < o_rpDaySign);
        QUARLO_ASSERT(o_rpDaySign < o_rpLastDigit);
    }
}

void DateTimeEd7C::setup(const WStringC& i_rText, CommandC*& io_rpEdCmd)
{
    // start gets the command by reference, so a null pointer has to be stopped before it is
    // dereferenced.
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return;
    }
    char acText[WStringC::MAXLEN + 1] = {};
    // fitsLayout examines m_acBuf and not acText, so it must follow fill in the chain.
    bool bFits = i_rText.getString(acText, sizeof acText) && fill(acText) && fitsLayout();
    if (!bFits) {
        // A text the segments cannot hold is edited as the clear text, or
        // as the lowest value of each group; the field's value stays until
        // the entry is accepted.
        QUARLO_ASSERT(false);
        bFits = m_strClearString.getString(acText, sizeof acText) &&
                static_cast<int>(std::strlen(acText)) <= m_LEN && fill(acText) && fitsLayout();
        if (!bFits) {
            formatLowest(acText);
            fill(acText);
        }
    }

    // The parts are looked up once the final text is in place, because they point into m_acBuf.
    PartsS parts;
    findParts(parts);
    start(parts, *io_rpEdCmd);
}

void DateTimeEd7C::setLengths(const PartsS& i_parts)
{
    const char* const pFirstDigit = i_parts.m_pFirstDigit;
    bool bOrdered = false;
    if (m_separator == TIME_SEPARATOR) {
        const char* const pHourSign = i_parts.m_pSeparator;
        bOrdered = QUARLO_ASSERT(pFirstDigit <= pHourSign);
    } else {
        const char* const pDaySign = i_parts.m_pSeparator;
        bOrdered = QUARLO_ASSERT(pFirstDigit <= pDaySign);
    }
    // In 12:34:56 the first digit is at offset 0 and the separator at 2, which gives 2. Pointers
    // that are null or out of order give 0; a group of width 2 rejects that and keeps the length
    // it had.
    const long firstLen = bOrdered && pFirstDigit != nullptr ? i_parts.m_pSeparator - pFirstDigit : 0;
    // The text fits the layout, so this is the group's width; a width
    // outside the segment's limits would break the style.
    if (firstLen >= m_seg0.getMinLen() && firstLen <= m_seg0.getMaxLen()) {
        m_seg0.setCurrLen(static_cast<std::uint16_t>(firstLen));
    }
}

// The segments are linked in the order of the text. Digit groups bring their value range along,
// separators are linked as fixed parts without one.
void DateTimeEd7C::linkSegments()
{
    link(SEG_FIRST, m_seg0, &m_cnst0);
    linkFixed(SEG_SEP1, m_seg1);
    link(SEG_SECOND, m_seg2, &m_cnst2);
    linkFixed(SEG_SEP2, m_seg3);
    link(SEG_THIRD, m_seg4, &m_cnst4);
}

// After the restart the numeric input method is activated again and updated, the same closing
// steps as in the constructor.
void DateTimeEd7C::clear()
{
    const int MAXLEN = m_LEN;
    QUARLO_ASSERT((int)m_strClearString.length () <= MAXLEN);
    restart();
    NumKeyImeC::activateInstance();
    markChanged(true);
    updateIme();
}

// UniEditC would take KC_POINT as a jump to the next segment, so it has to be caught before the
// call. The refused key still counts as handled.
bool DateTimeEd7C::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    // Neither a sign nor a point has a place in a time or a date; the
    // parts are stepped with the arrows.
    if (i_pKeyEvt != nullptr &&
        (i_pKeyEvt->getCode() == KeyEvtC::KC_SIGN || i_pKeyEvt->getCode() == KeyEvtC::KC_POINT)) {
        refuseChar();
        return true;
    }
    return UniEditC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
}

// ---- position queries ---------------------------------------------------------

bool DateTimeEd7C::isCursorAtEnd() const
{
    return isCursorOnSegment(SEG_THIRD, true);
}

bool DateTimeEd7C::isCursorAtStart() const
{
    return isCursorOnSegment(SEG_FIRST, false);
}

// ---------------------------------------------------------------- TimeEd7C

TimeEd7C::TimeEd7C(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, const WStringC& i_rClearStr)
    : DateTimeEd7C(LAYOUT, i_rEditStr, io_rpEdCmd, i_rClearStr)
{
}

TimeEd7C::~TimeEd7C() = default;
