#include "lib_mmi/timeed7.h"

#include <cstdio>
#include <cstring>

#include "lib_mmi/edcmd.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';
// Buffer text characters from '*' to '9': digits, signs and the point.
constexpr char LAST_DIGIT_FIRST = 42;
constexpr char LAST_DIGIT_LAST = 57;
constexpr char TIME_SEPARATOR = ':';

bool isDigit(char i_c)
{
    return i_c >= '0' && i_c <= '9';
}

} // namespace

const DateTimeEd7C::LayoutS TimeEd7C::LAYOUT = {MAXLEN, TIME_SEPARATOR, {{2, 0, 23}, {2, 0, 59}, {2, 0, 59}}};

// ---------------------------------------------------------------- DateTimeEd7C

DateTimeEd7C::DateTimeEd7C(const LayoutS& i_layout, const WStringC& i_rEditStr, CommandC*& io_rpEdCmd,
                           const WStringC& i_rClearStr)
    : UniEditC(m_acBuf, m_acOrig, i_layout.m_maxLen),
      m_maxLen(i_layout.m_maxLen),
      m_separator(i_layout.m_separator),
      m_layout(i_layout),
      m_editStyle(BufC(m_acBuf, m_acBuf + i_layout.m_maxLen - 1), NUM_SEGS),
      m_apSegPtr{},
      m_apConstraintPtr{},
      m_seg0(SEG_FIRST, i_layout.m_groups[0].m_len, i_layout.m_groups[0].m_len),
      m_seg1(SEG_SEP1, 1, 1),
      m_seg2(SEG_SECOND, i_layout.m_groups[1].m_len, i_layout.m_groups[1].m_len),
      m_seg3(SEG_SEP2, 1, 1),
      m_seg4(SEG_THIRD, i_layout.m_groups[2].m_len, i_layout.m_groups[2].m_len),
      m_cnst0(i_layout.m_groups[0].m_min, i_layout.m_groups[0].m_max),
      m_cnst2(i_layout.m_groups[1].m_min, i_layout.m_groups[1].m_max),
      m_cnst4(i_layout.m_groups[2].m_min, i_layout.m_groups[2].m_max),
      m_strClearString(i_rClearStr)
{
    const int MAXLEN = m_maxLen;
    QUARLO_ASSERT(MAXLEN < BUFSIZE);
    QUARLO_ASSERT((int)i_rEditStr.length () <= MAXLEN);
    setup(i_rEditStr, io_rpEdCmd);
    linkSegments();
    NumKeyImeC::activateInstance();
    // The segments came after the start-up: what fits at the cursor is
    // known only now.
    markChanged(true);
    updateIme();
}

DateTimeEd7C::~DateTimeEd7C()
{
    QUARLO_ASSERT(true == isValid ());
    for (std::uint16_t i = 0; i < NUM_SEGS; ++i) {
        m_apSegPtr[i] = nullptr;
        m_apConstraintPtr[i] = nullptr;
    }
}

const EditSegmentC* DateTimeEd7C::getSegment(std::uint16_t i_segNo) const
{
    return i_segNo < NUM_SEGS ? m_apSegPtr[i_segNo] : nullptr;
}

bool DateTimeEd7C::isValid() const
{
    bool bRet = true;
    for (std::uint16_t i = 0; i < NUM_SEGS; ++i) {
        if (m_apSegPtr[i] != nullptr && !m_apSegPtr[i]->isValid(false)) {
            bRet = false;
            QUARLO_ASSERT(bRet);
        }
        if (m_apConstraintPtr[i] != nullptr && !m_apConstraintPtr[i]->isValid()) {
            bRet = false;
            QUARLO_ASSERT(bRet);
        }
    }
    return bRet;
}

// ---- start-up ---------------------------------------------------------------

bool DateTimeEd7C::fill(const char* i_pText)
{
    const int len = static_cast<int>(std::strlen(i_pText));
    const int blanks = m_maxLen - len;
    std::memset(m_acBuf, BLANK, static_cast<std::size_t>(m_maxLen));
    m_acBuf[m_maxLen] = '\0';
    if (!QUARLO_ASSERT(blanks >= 0)) {
        return false;
    }
    std::memcpy(m_acBuf + blanks, i_pText, static_cast<std::size_t>(len));
    std::memcpy(m_acOrig, m_acBuf, static_cast<std::size_t>(m_maxLen) + 1);
    setRange(0, m_maxLen - 1);
    setInsertMode(false);
    return true;
}

bool DateTimeEd7C::fitsLayout() const
{
    const int sep1 = m_seg0.getMaxLen();
    const int sep2 = sep1 + 1 + m_seg2.getMaxLen();
    for (int i = 0; i < m_maxLen; ++i) {
        const bool bSeparator = i == sep1 || i == sep2;
        if (bSeparator ? m_acBuf[i] != m_separator : !isDigit(m_acBuf[i])) {
            return false;
        }
    }
    return true;
}

void DateTimeEd7C::formatLowest(char* o_pText) const
{
    const GroupS* const g = m_layout.m_groups;
    std::snprintf(o_pText, BUFSIZE, "%0*u%c%0*u%c%0*u", static_cast<int>(g[0].m_len), static_cast<unsigned>(g[0].m_min),
                  m_separator, static_cast<int>(g[1].m_len), static_cast<unsigned>(g[1].m_min), m_separator,
                  static_cast<int>(g[2].m_len), static_cast<unsigned>(g[2].m_min));
}

void DateTimeEd7C::findParts(PartsS& o_parts)
{
    const int MAXLEN = m_maxLen;
    o_parts = PartsS{};
    char*& o_rpFirstDigit = o_parts.m_pFirstDigit;
    char*& o_rpLastDigit = o_parts.m_pLastDigit;
    char* const pEnd = m_acBuf + MAXLEN;
    for (char* p = m_acBuf; p < pEnd; ++p) {
        if (o_parts.m_pSeparator == nullptr && *p == m_separator) {
            o_parts.m_pSeparator = p;
        }
        if (o_rpFirstDigit == nullptr && isDigit(*p)) {
            o_rpFirstDigit = p;
        }
    }
    if (o_parts.m_pSeparator != nullptr && (o_rpFirstDigit == nullptr || o_rpFirstDigit >= o_parts.m_pSeparator)) {
        o_rpFirstDigit = o_parts.m_pSeparator > m_acBuf ? o_parts.m_pSeparator - 1 : nullptr;
    }
    for (char* p = pEnd - 1; p >= m_acBuf; --p) {
        if (*p >= LAST_DIGIT_FIRST && *p <= LAST_DIGIT_LAST) {
            o_rpLastDigit = p;
            break;
        }
    }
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
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return;
    }
    char acText[WStringC::MAXLEN + 1] = {};
    bool bFits = i_rText.getString(acText, sizeof acText) && fill(acText) && fitsLayout();
    if (!bFits) {
        // A text the segments cannot hold is edited as the clear text, or
        // as the lowest value of each group; the field's value stays until
        // the entry is accepted.
        QUARLO_ASSERT(false);
        bFits = m_strClearString.getString(acText, sizeof acText) &&
                static_cast<int>(std::strlen(acText)) <= m_maxLen && fill(acText) && fitsLayout();
        if (!bFits) {
            formatLowest(acText);
            fill(acText);
        }
    }

    PartsS parts;
    findParts(parts);
    if (parts.m_pFirstDigit != nullptr) {
        setCursorPtr(parts.m_pFirstDigit);
    }
    const KeyEvtC* pKeyEvt = nullptr;
    if (io_rpEdCmd->getType() == CommandC::CMD_ED) {
        pKeyEvt = static_cast<const EdCmdC*>(io_rpEdCmd)->getKeyEvt();
    }
    startWithKey(pKeyEvt, parts);

    findParts(parts);
    const char* const pFirstDigit = parts.m_pFirstDigit;
    bool bOrdered = false;
    if (m_separator == TIME_SEPARATOR) {
        const char* const pHourSign = parts.m_pSeparator;
        bOrdered = QUARLO_ASSERT(pFirstDigit <= pHourSign);
    } else {
        const char* const pDaySign = parts.m_pSeparator;
        bOrdered = QUARLO_ASSERT(pFirstDigit <= pDaySign);
    }
    const long firstLen = bOrdered && pFirstDigit != nullptr ? parts.m_pSeparator - pFirstDigit : 0;
    // The text fits the layout, so this is the group's width; a width
    // outside the segment's limits would break the style.
    if (firstLen >= m_seg0.getMinLen() && firstLen <= m_seg0.getMaxLen()) {
        m_seg0.setCurrLen(static_cast<std::uint16_t>(firstLen));
    }

    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        pIme->setAlphaMode(false);
    }
    onChange();
}

void DateTimeEd7C::startWithKey(const KeyEvtC* i_pKeyEvt, const PartsS& i_parts)
{
    const KeyEvtC::CodeT code = i_pKeyEvt != nullptr ? i_pKeyEvt->getCode() : KeyEvtC::KC_ENTER;
    switch (code) {
    case KeyEvtC::KC_ENTER:
    case KeyEvtC::KC_RIGHT:
        if (i_parts.m_pFirstDigit != nullptr) {
            setCursorPtr(i_parts.m_pFirstDigit);
        }
        break;
    case KeyEvtC::KC_LEFT:
        if (i_parts.m_pLastDigit != nullptr) {
            setCursorPtr(i_parts.m_pLastDigit);
        }
        break;
    default: {
        if (i_parts.m_pFirstDigit != nullptr) {
            setCursorPtr(i_parts.m_pFirstDigit);
        }
        // The running editor takes the key as its first input.
        EventQueueC* const pQueue = MmiC::getEventQueue();
        KeyEvtC* const pAgain = new KeyEvtC(*i_pKeyEvt);
        if (pQueue == nullptr || pAgain == nullptr || !pQueue->put(pAgain)) {
            delete pAgain;
        }
        break;
    }
    }
}

void DateTimeEd7C::linkSegments()
{
    m_apSegPtr[SEG_FIRST] = &m_seg0;
    m_apSegPtr[SEG_SEP1] = &m_seg1;
    m_apSegPtr[SEG_SECOND] = &m_seg2;
    m_apSegPtr[SEG_SEP2] = &m_seg3;
    m_apSegPtr[SEG_THIRD] = &m_seg4;
    m_seg1.addFlags(EditSegmentC::SEG_READONLY | EditSegmentC::SEG_SKIPPED);
    m_seg3.addFlags(EditSegmentC::SEG_READONLY | EditSegmentC::SEG_SKIPPED);
    m_apConstraintPtr[SEG_FIRST] = &m_cnst0;
    m_apConstraintPtr[SEG_SEP1] = nullptr;
    m_apConstraintPtr[SEG_SECOND] = &m_cnst2;
    m_apConstraintPtr[SEG_SEP2] = nullptr;
    m_apConstraintPtr[SEG_THIRD] = &m_cnst4;
    m_editStyle.setSegments(m_apSegPtr, m_apConstraintPtr);
    setEditStyle(&m_editStyle);
}

void DateTimeEd7C::clear()
{
    const int MAXLEN = m_maxLen;
    QUARLO_ASSERT((int)m_strClearString.length () <= MAXLEN);
    KeyEvtC keyEvt(KeyEvtC::KC_RIGHT, KeyEvtC::CHAR_NONE, 0);
    EdCmdC edCmd(CommandC::ID_UNKNOWN);
    edCmd.setSubType(EdCmdC::ED_START);
    edCmd.setKeyEvt(&keyEvt);
    CommandC* pCmd = &edCmd;
    setup(m_strClearString, pCmd);
    linkSegments();
    NumKeyImeC::activateInstance();
    markChanged(true);
    updateIme();
}

// ---- position queries ---------------------------------------------------------

bool DateTimeEd7C::isCursorOnSegment(std::uint16_t i_segNo, bool i_bLast) const
{
    const EditSegmentC* const pSeg = getSegment(i_segNo);
    if (getEditStyle() == nullptr || pSeg == nullptr || pSeg->getCurrLen() == 0) {
        return false;
    }
    const char* const pCursor = m_acBuf + getCursor();
    if (m_editStyle.getSegmentNo(pCursor) != i_segNo) {
        return false;
    }
    const int pos = m_editStyle.getPosInSegment(pCursor);
    return i_bLast ? pos == pSeg->getCurrLen() - 1 : pos == 0;
}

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
