/*
 * Base for editors whose buffer is divided into segments, each with an optional constraint. fill()
 * puts the text right-aligned into the buffer, findParts() locates sign, separator and digits in
 * it, and start() sets the cursor from the key that opened the editor. linkStyle() lets the
 * derived class enter its segments in two tables and hands these to the edit style. end() empties
 * the tables again, after which the position queries answer false.
 */
#include "lib_mmi/seged7.h"

#include <cstring>

#include "lib_mmi/edcmd.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';
// Buffer text characters from '*' to '9': digits, signs and the point.
constexpr char LAST_DIGIT_FIRST = 42;
constexpr char LAST_DIGIT_LAST = 57;

} // namespace

// Both buffers need i_len + 1 bytes, since fill() also writes a terminator. The edit style gets
// the address of the last character, not the one behind it.
SegEd7C::SegEd7C(char* i_pBuf, char* i_pOrig, int i_len, std::uint16_t i_numSegs, const WStringC& i_rClearStr)
    : UniEditC(i_pBuf, i_pOrig, i_len),
      m_pEdBuf(i_pBuf),
      m_pEdOrig(i_pOrig),
      m_LEN(i_len),
      m_editStyle(BufC(i_pBuf, i_pBuf + i_len - 1), i_numSegs),
      m_apSegPtr{},
      m_apConstraintPtr{},
      m_strClearString(i_rClearStr)
{
}

const EditSegmentC* SegEd7C::getSegment(std::uint16_t i_segNo) const
{
    return i_segNo < MAX_SEGS ? m_apSegPtr[i_segNo] : nullptr;
}

bool SegEd7C::isValid() const
{
    bool bRet = true;
    for (std::uint16_t i = 0; i < MAX_SEGS; ++i) {
        // Empty slots are skipped, so an editor may use fewer than MAX_SEGS segments.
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

void SegEd7C::refuseChar()
{
    olmetBeepAlarm();
}

void SegEd7C::setReadOnlySkipped(EditSegmentC& io_seg)
{
    io_seg.addFlags(EditSegmentC::SEG_READONLY | EditSegmentC::SEG_SKIPPED);
}

void SegEd7C::link(std::uint16_t i_segNo, EditSegmentC& io_seg, EditConstraintIC* i_pConstraint)
{
    // The tables hold bare pointers: segment and constraint must live until end() clears them, and
    // i_segNo must be below MAX_SEGS.
    m_apSegPtr[i_segNo] = &io_seg;
    m_apConstraintPtr[i_segNo] = i_pConstraint;
}

void SegEd7C::linkFixed(std::uint16_t i_segNo, EditSegmentC& io_seg)
{
    link(i_segNo, io_seg, nullptr);
    setReadOnlySkipped(io_seg);
}

void SegEd7C::linkStyle()
{
    // The tables have to be filled before the style receives them.
    linkSegments();
    m_editStyle.setSegments(m_apSegPtr, m_apConstraintPtr);
    setEditStyle(&m_editStyle);
}

void SegEd7C::end()
{
    QUARLO_ASSERT(true == isValid ());
    for (std::uint16_t i = 0; i < MAX_SEGS; ++i) {
        m_apSegPtr[i] = nullptr;
        m_apConstraintPtr[i] = nullptr;
    }
}

// ---- start-up ---------------------------------------------------------------

bool SegEd7C::fill(const char* i_pText)
{
    const int len = static_cast<int>(std::strlen(i_pText));
    // With a length of 8, "12.5" gets 4 blanks in front. A text that is too long leaves the buffer
    // blank and returns false before the original copy is touched.
    const int blanks = m_LEN - len;
    std::memset(m_pEdBuf, BLANK, static_cast<std::size_t>(m_LEN));
    m_pEdBuf[m_LEN] = '\0';
    if (!QUARLO_ASSERT(blanks >= 0)) {
        return false;
    }
    std::memcpy(m_pEdBuf + blanks, i_pText, static_cast<std::size_t>(len));
    std::memcpy(m_pEdOrig, m_pEdBuf, static_cast<std::size_t>(m_LEN) + 1);
    setRange(0, m_LEN - 1);
    setInsertMode(false);
    return true;
}

void SegEd7C::findParts(PartsS& o_parts)
{
    o_parts = PartsS{};
    char* const pBegin = m_pEdBuf;
    char* const pEnd = m_pEdBuf + m_LEN;
    const char separator = getSeparator();
    for (char* p = pBegin; p < pEnd; ++p) {
        if (o_parts.m_pSign == nullptr && (*p == '+' || *p == '-')) {
            o_parts.m_pSign = p;
        }
        if (o_parts.m_pSeparator == nullptr && *p == separator) {
            o_parts.m_pSeparator = p;
        }
        if (o_parts.m_pFirstDigit == nullptr && isDigit(*p)) {
            o_parts.m_pFirstDigit = p;
        }
    }
    // Without a digit before the separator, the place just left of it counts as the first digit:
    // in "   .50" that is index 2, not the 5 at index 4. If the separator stands at the very
    // start, there is none.
    if (o_parts.m_pSeparator != nullptr &&
        (o_parts.m_pFirstDigit == nullptr || o_parts.m_pFirstDigit >= o_parts.m_pSeparator)) {
        o_parts.m_pFirstDigit = o_parts.m_pSeparator > pBegin ? o_parts.m_pSeparator - 1 : nullptr;
    }
    for (char* p = pEnd - 1; p >= pBegin; --p) {
        if (*p >= LAST_DIGIT_FIRST && *p <= LAST_DIGIT_LAST) {
            o_parts.m_pLastDigit = p;
            break;
        }
    }
}

void SegEd7C::start(PartsS& io_parts, const CommandC& i_edCmd)
{
    if (io_parts.m_pFirstDigit != nullptr) {
        setCursorPtr(io_parts.m_pFirstDigit);
    }
    const KeyEvtC* pKeyEvt = nullptr;
    // The cast is valid for this command type alone; other commands start the editor without a
    // key.
    if (i_edCmd.getType() == CommandC::CMD_ED) {
        pKeyEvt = static_cast<const EdCmdC&>(i_edCmd).getKeyEvt();
    }
    startWithKey(pKeyEvt, io_parts);

    // Searched again after the key was handled, so that setLengths() gets the parts of the text as
    // it stands now.
    findParts(io_parts);
    setLengths(io_parts);

    if (ImeC* const pIme = ImeC::getCurrentIme()) {
        pIme->setAlphaMode(false);
    }
    onChange();
}

void SegEd7C::startWithKey(const KeyEvtC* i_pKeyEvt, const PartsS& i_parts)
{
    // A missing event counts as KC_ENTER, so the default branch can rely on having one to copy.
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
        EventQueueC* const pQueue = MmiC::getEventQueue();
        // Another key opened the editor and still has to take effect, so a copy goes into the
        // event queue. If the queue is missing or refuses it, the copy is deleted here.
        KeyEvtC* const pAgain = new KeyEvtC(*i_pKeyEvt);
        if (pQueue == nullptr || pAgain == nullptr || !pQueue->put(pAgain)) {
            delete pAgain;
        }
        break;
    }
    }
}

void SegEd7C::restart()
{
    // KC_RIGHT is a key that startWithKey() answers by placing the cursor, without queueing
    // anything. Event and command live on the stack and end with this call.
    KeyEvtC keyEvt(KeyEvtC::KC_RIGHT, KeyEvtC::CHAR_NONE, 0);
    EdCmdC edCmd(CommandC::ID_UNKNOWN);
    edCmd.setSubType(EdCmdC::ED_START);
    edCmd.setKeyEvt(&keyEvt);
    CommandC* pCmd = &edCmd;
    setup(m_strClearString, pCmd);
    linkStyle();
}

// ---- position queries ---------------------------------------------------------

bool SegEd7C::isCursorOnSegment(std::uint16_t i_segNo, bool i_bLast) const
{
    const EditSegmentC* const pSeg = getSegment(i_segNo);
    if (getEditStyle() == nullptr || pSeg == nullptr || pSeg->getCurrLen() == 0) {
        return false;
    }
    const char* const pCursor = m_pEdBuf + getCursor();
    // An empty segment has no first or last place and was ruled out above. For a current length of
    // 3, the first place is 0 and the last 2.
    if (m_editStyle.getSegmentNo(pCursor) != i_segNo) {
        return false;
    }
    const int pos = m_editStyle.getPosInSegment(pCursor);
    return i_bLast ? pos == pSeg->getCurrLen() - 1 : pos == 0;
}
