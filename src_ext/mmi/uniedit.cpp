/*
 * Implements an editor whose buffer is divided into segments by an edit style. The style decides
 * which places the cursor can reach, which characters fit there and whether a segment may grow or
 * shrink; until one is set, most operations do nothing. handleKeyEvt sends point, up, left and
 * right to special handling and leaves other keys to EditorC. Changes of a segment's length go
 * through the style and are followed by markChanged.
 */
#include "lib_mmi/uniedit.h"

#include "lib_mmi/ime.h"
#include "lib_mmi/keyevt.h"
#include "plat/debug.h"

UniEditC::UniEditC(char* i_pBuf, char* i_pOrig, int i_bufLen)
    : EditorC(i_pBuf, i_pOrig, i_bufLen), m_pEditStyle(nullptr)
{
    QUARLO_ASSERT(true == isValid ());
}

UniEditC::~UniEditC()
{
    QUARLO_ASSERT(true == isValid ());
}

// Returns null both for a place without a segment and for one in a skipped segment. The style is
// used unchecked here, so callers test m_pEditStyle first.
EditSegmentC* UniEditC::reachableSegment(const char* i_p) const
{
    EditSegmentC* const pSeg = m_pEditStyle->getSegment(i_p);
    return pSeg != nullptr && !pSeg->isSkipped() ? pSeg : nullptr;
}

// ---- cursor ----------------------------------------------------------------

int UniEditC::moveCursor(int i_direction)
{
    const char* const pBegin = getBufferPtr();
    const char* const pEnd = getBufferEndPtr();
    QUARLO_ASSERT(pBegin <= pEnd);
    if (m_pEditStyle == nullptr) {
        return getCursor();
    }
    // The first step is the direction itself, the further ones single
    // places; no direction keeps a reachable place and else looks right.
    const int step = i_direction < 0 ? -1 : 1;
    // If place 2 belongs to a skipped segment, a step of +1 from place 1 goes on to 3, and -1 from
    // 3 goes back to 1. A search that runs off the buffer leaves the cursor where it was.
    int next = getCursor() + i_direction;
    while (next >= 0 && next < getBufLen() && reachableSegment(pBegin + next) == nullptr) {
        next += step;
    }
    if (next < 0 || next >= getBufLen()) {
        return getCursor();
    }
    const char* const pNext = pBegin + next;
    QUARLO_ASSERT(pNext >= pBegin && pNext <= pEnd);
    setCursorPtr(pNext);
    QUARLO_ASSERT(true == isValid ());
    return getCursor();
}

// Scans from the cursor to the first reachable place in a different segment. Places left in the
// current segment are passed over, so the result is the same from wherever in it the cursor
// stands; -1 means that nothing follows.
int UniEditC::getNextSegmentStart() const
{
    if (m_pEditStyle == nullptr) {
        return -1;
    }
    const EditSegmentC* const pCurrent = m_pEditStyle->getSegment(cursorPtr());
    for (int i = getCursor(); i < getBufLen(); ++i) {
        const char* const p = getBufferPtr() + i;
        QUARLO_ASSERT(NULL != p && p <= getBufferEndPtr ());
        QUARLO_ASSERT(p >= getBufferPtr ());
        const EditSegmentC* const pSeg = reachableSegment(p);
        if (pSeg != nullptr && pSeg != pCurrent) {
            return i;
        }
    }
    return -1;
}

// The search includes the cursor's own place. A place counts as holding a value when its segment
// is reachable and writable and the style does not regard it as clear.
int UniEditC::findValuePos(int i_direction) const
{
    if (m_pEditStyle == nullptr) {
        return -1;
    }
    const int step = i_direction < 0 ? -1 : 1;
    for (int i = getCursor(); i >= 0 && i < getBufLen(); i += step) {
        const char* const p = getBufferPtr() + i;
        QUARLO_ASSERT(NULL != p);
        QUARLO_ASSERT(p <= getBufferEndPtr ());
        QUARLO_ASSERT(p >= getBufferPtr ());
        const EditSegmentC* const pSeg = reachableSegment(p);
        if (pSeg != nullptr && !pSeg->isReadOnly() && !m_pEditStyle->isClear(p)) {
            return i;
        }
    }
    return -1;
}

bool UniEditC::isEmpty() const
{
    // Searching both ways from the cursor covers the whole buffer. Without a style both searches
    // give -1, so the editor counts as empty.
    return findValuePos(+1) == -1 && findValuePos(-1) == -1;
}

// ---- the buffer ------------------------------------------------------------

void UniEditC::putChar(char i_char)
{
    if (m_pEditStyle == nullptr) {
        return;
    }
    const EditSegmentC* const pEdSeg = m_pEditStyle->getSegment(cursorPtr());
    if (QUARLO_ASSERT(NULL != pEdSeg) && !pEdSeg->isReadOnly()) {
        insertAtMode(i_char);
    }
    // The cursor moves on even if the segment is read-only and the character was dropped.
    moveCursor(getInputStep());
}

void UniEditC::deleteChar()
{
    if (m_pEditStyle == nullptr) {
        return;
    }
    noteLastPlaceFilled(false);
    if (m_pEditStyle->deleteChar(cursorPtr())) {
        markChanged(true);
        return;
    }
    // A segment at its minimum length keeps its length: the place gets its
    // fill character instead.
    const EditSegmentC* const pEdSeg = m_pEditStyle->getSegment(cursorPtr());
    // A read-only segment is left alone, and so is a place whose fill character is '\0'.
    if (pEdSeg != nullptr && !pEdSeg->isReadOnly()) {
        const char fill = m_pEditStyle->getFillChar(cursorPtr());
        if (fill != '\0') {
            setCharAtCursor(fill);
        }
    }
}

// Insertion is decided by the style alone; the buffer is not written here, and a refusal is
// signalled through refuseChar.
void UniEditC::insertChar(char i_char)
{
    if (m_pEditStyle == nullptr) {
        return;
    }
    if (m_pEditStyle->insertChar(i_char, cursorPtr(), false)) {
        markChanged(true);
    } else {
        // The segment is full or would leave its range.
        refuseChar();
    }
}

// What may be typed depends on the place, so the input method gets the characters allowed at the
// current cursor.
void UniEditC::onChange()
{
    ImeC* const pIme = ImeC::getCurrentIme();
    if (pIme == nullptr || m_pEditStyle == nullptr) {
        return;
    }
    pIme->setAllowedChars(m_pEditStyle->getAllowedChars(cursorPtr()));
    pIme->setAlphaMode(false);
}

// ---- keys ------------------------------------------------------------------

bool UniEditC::handleInInsertMode(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    // Insert mode lasts just for the base class call. It is switched off before updateIme, so the
    // input method is refreshed for the normal mode.
    setInsertMode(true);
    const bool bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    setInsertMode(false);
    updateIme();
    return bRet;
}

// Left has several meanings, tested in this order: with info 1 it is handled in insert mode, in
// insert mode it merely ends that mode, and otherwise it moves the cursor or lengthens the
// segment. The event must not be null; handleKeyEvt sees to that.
bool UniEditC::handleLeftKey(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    if (i_pKeyEvt->getInfo() == 1) {
        return handleInInsertMode(io_rpCmd, i_pKeyEvt);
    }
    if (isInsertMode()) {
        setInsertMode(false);
        updateIme();
        return true;
    }
    if (m_pEditStyle == nullptr) {
        return true;
    }
    const EditSegmentC* const pSeg = m_pEditStyle->getSegment(cursorPtr());
    // A segment at its maximum length cannot take a leading zero, so there, and away from its
    // first digit, the key keeps its ordinary meaning.
    if (pSeg == nullptr || m_pEditStyle->getPosInSegment(cursorPtr()) != 0 ||
        pSeg->getCurrLen() >= pSeg->getMaxLen()) {
        return EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    }
    // On the first digit of a segment that can grow: it grows to the left
    // by a leading zero, and the cursor goes onto it.
    const char ch = keyChar(*i_pKeyEvt);
    // The key's character is written before the zero is inserted, while the cursor is still on the
    // digit it belongs to.
    if (isPrintableChar8(ch) && !pSeg->isReadOnly()) {
        insertAtMode(ch);
    }
    if (m_pEditStyle->insertChar('0', cursorPtr(), true)) {
        markChanged(true);
        moveCursor(-1);
    }
    updateIme();
    return true;
}

// The counterpart of growing to the left: in a segment with minimum length 1 a pending '0' on the
// first place of 05 is removed and 5 remains. A lone 0 is at the minimum already, so the key goes
// to EditorC as usual.
bool UniEditC::handleRightKey(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    if (m_pEditStyle == nullptr) {
        return true;
    }
    const EditSegmentC* const pSeg = m_pEditStyle->getSegment(cursorPtr());
    const ImeC* const pIme = ImeC::getCurrentIme();
    QUARLO_ASSERT(NULL != pIme);
    const bool bLeadingZero = pIme != nullptr && pIme->getPendingChar() == '0' && pSeg != nullptr &&
                              m_pEditStyle->getPosInSegment(cursorPtr()) == 0 &&
                              pSeg->getCurrLen() > pSeg->getMinLen();
    if (!bLeadingZero) {
        return EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    }
    // The leading zero goes again; the cursor stays on the segment's first
    // digit, which now lies one place further right.
    if (m_pEditStyle->deleteChar(cursorPtr())) {
        markChanged(true);
        moveCursor(+1);
    }
    updateIme();
    return true;
}

bool UniEditC::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    bool bRet = true;
    // The null test comes first because the switch and the handlers for left and right read the
    // event.
    if (i_pKeyEvt == nullptr) {
        bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    } else {
        switch (i_pKeyEvt->getCode()) {
        case KeyEvtC::KC_POINT: {
            const int next = getNextSegmentStart();
            if (next >= 0 && next < getBufLen()) {
                // Insert mode belongs to the part being left, so it ends before the cursor jumps
                // to the next one.
                setInsertMode(false);
                setCursor(next);
            } else {
                // No part after the cursor: a whole number, or the last
                // part of the value.
                refuseChar();
            }
            updateIme();
            break;
        }
        case KeyEvtC::KC_UP:
            bRet = handleInInsertMode(io_rpCmd, i_pKeyEvt);
            break;
        case KeyEvtC::KC_LEFT:
            bRet = handleLeftKey(io_rpCmd, i_pKeyEvt);
            break;
        case KeyEvtC::KC_RIGHT:
            bRet = handleRightKey(io_rpCmd, i_pKeyEvt);
            break;
        default:
            bRet = EditorC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
            break;
        }
    }
    QUARLO_ASSERT(true == isValid ());
    return bRet;
}
