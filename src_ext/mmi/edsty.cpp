/*
 * Maps the segments of an edit field onto one text buffer and edits characters inside them. The
 * segments are packed against the right end, so spare room lies on the left. layoutSegments()
 * derives each range from the current lengths and has to run after a change of length or of the
 * segment list. Lookups turn a buffer pointer into a segment number through these ranges;
 * insertChar() and deleteChar() shift the text up to the edit position, adjust the length and lay
 * out again.
 */
#include "lib_mmi/edsty.h"

#include <algorithm>
#include <cstring>

#include "plat/debug.h"

EditStyleC::EditStyleC(BufC i_editBuf, std::uint16_t i_numSegs) : m_EDBUF(i_editBuf), m_NUMSEGS(i_numSegs)
{
    layoutSegments();
    QUARLO_ASSERT(isValid());
}

EditStyleC::~EditStyleC()
{
    // isValid() walks the segments and constraints, so these must still exist when the style is
    // destroyed.
    QUARLO_ASSERT(isValid());
}

// Only the two array pointers are stored, so the arrays must stay alive while the style uses them.
// Both are indexed by the same segment number.
void EditStyleC::setSegments(EditSegmentC** i_pSegPtr, EditConstraintIC** i_pConstraintPtr)
{
    m_pSegPtr = i_pSegPtr;
    m_pConstraintPtr = i_pConstraintPtr;
    layoutSegments();
    QUARLO_ASSERT(isValid());
}

int EditStyleC::usableSegs() const
{
    return std::min<int>(m_NUMSEGS, MAXNUM_SEGS);
}

void EditStyleC::layoutSegments()
{
    const int bufLen = m_EDBUF.getLen();
    int sum = 0;
    // Runs from the last segment back, because a range depends on the total length to its right.
    // In a buffer of 10 with lengths 3, 1 and 2, the last gets offsets 8 to 9, the middle one 7
    // and the first 4 to 6; 0 to 3 stay spare.
    for (int i = usableSegs() - 1; i >= 0; --i) {
        const EditSegmentC* pSeg = segmentAt(i);
        // A range left from an earlier layout would claim positions of the
        // segments that are there now.
        m_segBuf[i] = BufC();
        if (pSeg == NULL) {
            continue;
        }
        const int n = pSeg->getCurrLen();
        // An empty segment keeps the default BufC set above and takes no position from its
        // neighbours.
        if (n > 0) {
            const int endOffset = bufLen - 1 - sum;
            const int beginOffset = endOffset - n + 1;
            if (QUARLO_ASSERT(beginOffset >= 0)) {
                m_segBuf[i].set(m_EDBUF.getBegin() + beginOffset, m_EDBUF.getBegin() + endOffset);
            }
        }
        sum += n;
    }
}

// Answers NULL for a number out of range, so callers can pass on the -1 of findSegNo(), or its
// result plus one, without a test.
EditSegmentC* EditStyleC::segmentAt(int i_segNo) const
{
    if (m_pSegPtr == NULL || i_segNo < 0 || i_segNo >= m_NUMSEGS) {
        return NULL;
    }
    return m_pSegPtr[i_segNo];
}

int EditStyleC::findSegNo(const char* i_pCurrent) const
{
    for (int i = 0; i < usableSegs(); ++i) {
        if (m_segBuf[i].isIn(i_pCurrent)) {
            return i;
        }
    }
    return -1;
}

// o_segBuf is written only when a constraint is returned; on NULL it keeps what the caller had in
// it.
EditConstraintIC* EditStyleC::constraintAt(const char* i_pCurrent, BufC& o_segBuf) const
{
    const int segNo = findSegNo(i_pCurrent);
    if (!QUARLO_ASSERT(segNo >= 0 && segNo < getNumSegments ()) || !QUARLO_ASSERT(NULL != m_pConstraintPtr)) {
        return NULL;
    }
    EditConstraintIC* pConstraint = m_pConstraintPtr[segNo];
    if (pConstraint == NULL) {
        return NULL;
    }
    const BufC& segBuf = m_segBuf[segNo];
    if (!QUARLO_ASSERT(true == segBuf.isDefined ())) {
        return NULL;
    }
    o_segBuf = segBuf;
    return pConstraint;
}

// The reference is to m_strAllowed, which the next call overwrites. Where no constraint applies,
// the result is a single blank.
const WStringC& EditStyleC::getAllowedChars(const char* i_pCurrent)
{
    QUARLO_ASSERT(isValid());
    m_strAllowed = WStringC(" ");
    BufC segBuf;
    if (const EditConstraintIC* pConstraint = constraintAt(i_pCurrent, segBuf)) {
        m_strAllowed = pConstraint->getAllowedChars(segBuf.getOffset(i_pCurrent), segBuf);
    }
    return m_strAllowed;
}

char EditStyleC::getFillChar(const char* i_pCurrent) const
{
    QUARLO_ASSERT(isValid());
    BufC segBuf;
    if (const EditConstraintIC* pConstraint = constraintAt(i_pCurrent, segBuf)) {
        return pConstraint->getFillChar(segBuf.getOffset(i_pCurrent), segBuf);
    }
    return '\0';
}

bool EditStyleC::isClear(const char* i_pCurrent) const
{
    QUARLO_ASSERT(isValid());
    BufC segBuf;
    if (const EditConstraintIC* pConstraint = constraintAt(i_pCurrent, segBuf)) {
        return pConstraint->isClear(segBuf);
    }
    // A position without a constraint counts as clear.
    return true;
}

EditSegmentC* EditStyleC::getSegment(const char* i_pCurrent) const
{
    QUARLO_ASSERT(isValid());
    QUARLO_ASSERT(NULL != m_pSegPtr);
    EditSegmentC* pSeg = segmentAt(findSegNo(i_pCurrent));
    QUARLO_ASSERT(isValid());
    return pSeg;
}

EditSegmentC* EditStyleC::getNextSegment(const char* i_pCurrent) const
{
    QUARLO_ASSERT(isValid());
    // Past the last segment this gives NULL; a position in no segment gives -1 + 1, hence segment
    // 0.
    EditSegmentC* pSeg = segmentAt(findSegNo(i_pCurrent) + 1);
    QUARLO_ASSERT(isValid());
    return pSeg;
}

BufC* EditStyleC::getSegmentBuf(const char* i_pCurrent)
{
    QUARLO_ASSERT(isValid());
    const int segNo = findSegNo(i_pCurrent);
    return segNo >= 0 && segNo < m_NUMSEGS ? &m_segBuf[segNo] : NULL;
}

int EditStyleC::getPosInSegment(const char* i_pCurrent) const
{
    QUARLO_ASSERT(isValid());
    const int segNo = findSegNo(i_pCurrent);
    if (segNo < 0 || !m_segBuf[segNo].isDefined()) {
        return -1;
    }
    const BufC& segBuf = m_segBuf[segNo];
    QUARLO_ASSERT(true == segBuf.isIn (i_pCurrent));
    return segBuf.getOffset(i_pCurrent);
}

int EditStyleC::getSegmentNo(const char* i_pCurrent) const
{
    QUARLO_ASSERT(isValid());
    const int segNo = findSegNo(i_pCurrent);
    QUARLO_ASSERT(segNo < getNumSegments ());
    QUARLO_ASSERT(isValid());
    return segNo;
}

bool EditStyleC::checkEditPre(const char* i_pCurrent) const
{
    // The NULL test has to come first, since the later terms look the pointer up in the buffer.
    const bool bPre = i_pCurrent != NULL && m_EDBUF.isDefined() && m_EDBUF.isIn(i_pCurrent) &&
                      findSegNo(i_pCurrent) >= 0;
    QUARLO_ASSERT(bPre);
    return bPre;
}

// Overwrites the first character of the buffer and leaves the one at i_pLast doubled, for the
// caller to replace: "  12" shifted up to the 2 becomes " 122". The ranges overlap, hence memmove.
void EditStyleC::shiftLeft(char* i_pLast)
{
    const std::size_t n = static_cast<std::size_t>(i_pLast - m_EDBUF.getBegin());
    std::memmove(m_EDBUF.getBegin(), m_EDBUF.getBegin() + 1, n);
}

void EditStyleC::shiftRight(char* i_pLast)
{
    char* pBegin = m_EDBUF.getBegin();
    // deleteChar() on the first buffer position passes the address before it; nothing lies to the
    // left then, and nothing moves.
    if (i_pLast >= pBegin) {
        std::memmove(pBegin + 1, pBegin, static_cast<std::size_t>(i_pLast - pBegin + 1));
    }
}

// The tests that can turn the character down for its length, its content or lack of room come
// before the first write, so such a refusal leaves text and lengths as they were.
bool EditStyleC::insertChar(char i_c, const char* i_pCurrent, bool i_bBefore)
{
    QUARLO_ASSERT(isValid());
    if (!checkEditPre(i_pCurrent)) {
        return false;
    }
    const int segNo = findSegNo(i_pCurrent);
    EditSegmentC* pEdSeg = segmentAt(segNo);
    if (pEdSeg == NULL) {
        QUARLO_ASSERT(false);
        return false;
    }
    const BufC segBuf = m_segBuf[segNo];
    const int segLen = segBuf.getLen();
    // acTmp has MAX_SEGLEN + 1 places, and the segment plus the new character must fit in it.
    if (segLen >= MAX_SEGLEN + 1) {
        QUARLO_ASSERT(false);
        return false;
    }

    // A full number segment gives up a leading zero so that the new digit
    // fits: 012 with 7 typed after the 1 becomes 172.
    const bool bFull = pEdSeg->getCurrLen() >= pEdSeg->getMaxLen();
    // deleteChar() refuses a read-only segment or one at its minimum length, so both are ruled out
    // here before the zero is counted as gone.
    const bool bDropZero = bFull && *segBuf.getBegin() == '0' && !pEdSeg->isReadOnly() &&
                           pEdSeg->getCurrLen() > pEdSeg->getMinLen();
    if ((bFull && !bDropZero) || pEdSeg->isReadOnly()) {
        return false;
    }

    // The segment as it would read; nothing changes unless its constraint
    // takes it, the dropped zero included.
    const char* pKept = segBuf.getBegin() + (bDropZero ? 1 : 0);
    const int keptLen = segLen - (bDropZero ? 1 : 0);
    // For 012 with the cursor on the 1, the kept text is 12 and the offset 1 - 1 = 0. Inserting 7
    // after it gives insertAt 1 and 172 in acTmp.
    int offset = segBuf.getOffset(i_pCurrent) - (bDropZero ? 1 : 0);
    // On the dropped zero itself c takes the zero's place, before or after.
    const bool bOnDroppedZero = offset < 0;
    const int insertAt = bOnDroppedZero ? 0 : (i_bBefore ? offset : offset + 1);
    char acTmp[MAX_SEGLEN + 1];
    std::memcpy(acTmp, pKept, static_cast<std::size_t>(insertAt));
    acTmp[insertAt] = i_c;
    std::memcpy(acTmp + insertAt + 1, pKept + insertAt, static_cast<std::size_t>(keptLen - insertAt));
    const int newLen = keptLen + 1;
    const EditConstraintIC* pConstraint = m_pConstraintPtr != NULL ? m_pConstraintPtr[segNo] : NULL;
    // BufC takes the address of the last character, not one past it, hence newLen - 1.
    if (pConstraint != NULL && !pConstraint->check(BufC(acTmp, acTmp + newLen - 1))) {
        return false;
    }
    // The insert consumes one blank of the spare room left of the segments.
    const int used = getCurrLength() - (bDropZero ? 1 : 0);
    // A buffer without a blank still passes when a zero is dropped, as the drop frees one place.
    if (!QUARLO_ASSERT(used < m_EDBUF.getLen())) {
        return false;
    }

    // The drop moves only the text left of the zero, so i_pCurrent still points at the same
    // character unless it was on the zero itself. segBuf is a copy from before and keeps the old
    // range.
    if (bDropZero && !deleteChar(segBuf.getBegin())) {
        QUARLO_ASSERT(false);
        return false;
    }
    const int index = m_EDBUF.getOffset(i_pCurrent);
    char* pCurrent = m_EDBUF.getBegin() + index;
    // With "  12" and the cursor on the 1 at index 2, the shift gives " 112". A 7 placed after the
    // cursor goes to index 2 and reads " 172"; placed before, it goes to index 1 and reads " 712".
    shiftLeft(pCurrent);
    if (i_bBefore && !bOnDroppedZero) {
        if (!QUARLO_ASSERT(index - 1 >= 0)) {
            return false;
        }
        pCurrent[-1] = i_c;
    } else {
        *pCurrent = i_c;
    }
    const int currentLen = pEdSeg->getCurrLen() + 1;
    QUARLO_ASSERT(currentLen <= pEdSeg->getMaxLen ());
    pEdSeg->setCurrLen(static_cast<std::uint16_t>(currentLen));
    // Needs the new length set first; until it has run, m_segBuf still describes the text before
    // the insert.
    layoutSegments();
    QUARLO_ASSERT(isValid());
    return true;
}

bool EditStyleC::deleteChar(const char* i_pCurrent)
{
    QUARLO_ASSERT(isValid());
    if (!checkEditPre(i_pCurrent)) {
        return false;
    }
    EditSegmentC* pEdSeg = segmentAt(findSegNo(i_pCurrent));
    if (pEdSeg == NULL) {
        QUARLO_ASSERT(false);
        return false;
    }
    if (pEdSeg->getCurrLen() <= pEdSeg->getMinLen() || pEdSeg->isReadOnly()) {
        return false;
    }
    char* pBegin = m_EDBUF.getBegin();
    // Deleting the 1 at index 2 of " 012" moves the two characters before it right and gives "
    // 02". The first place is then blanked, as the shift leaves its old character there.
    shiftRight(pBegin + m_EDBUF.getOffset(i_pCurrent) - 1);
    *pBegin = ' ';
    const int currentLen = pEdSeg->getCurrLen() - 1;
    QUARLO_ASSERT(currentLen >= pEdSeg->getMinLen ());
    pEdSeg->setCurrLen(static_cast<std::uint16_t>(currentLen));
    layoutSegments();
    QUARLO_ASSERT(isValid());
    return true;
}

bool EditStyleC::isValid() const
{
    bool bOk = true;
    bool bRet = m_EDBUF.isValid();
    // The assertion stands left of bOk so that it is still evaluated after an earlier check has
    // failed.
    bOk = QUARLO_ASSERT(bRet) && bOk;
    bRet = m_NUMSEGS > 0 && m_NUMSEGS < MAXNUM_SEGS;
    bOk = QUARLO_ASSERT(bRet) && bOk;
    for (int i = 0; i < usableSegs(); ++i) {
        if (const EditSegmentC* pSeg = segmentAt(i)) {
            bRet = pSeg->isValid(false);
            bOk = QUARLO_ASSERT(bRet) && bOk;
        }
        if (m_pConstraintPtr != NULL && m_pConstraintPtr[i] != NULL) {
            bRet = m_pConstraintPtr[i]->isValid();
            bOk = QUARLO_ASSERT(bRet) && bOk;
        }
    }
    const int maxLen = getMaxLength();
    const int minLen = getMinLength();
    const int currLen = getCurrLength();
    // The buffer has to hold the maximum lengths of the segments together, so that one growing to
    // its limit does not push the first range below offset 0.
    bRet = m_EDBUF.getLen() >= maxLen;
    bOk = QUARLO_ASSERT(bRet) && bOk;
    bRet = maxLen >= minLen;
    bOk = QUARLO_ASSERT(bRet) && bOk;
    bRet = maxLen >= currLen;
    bOk = QUARLO_ASSERT(bRet) && bOk;
    bRet = currLen >= minLen;
    bOk = QUARLO_ASSERT(bRet) && bOk;
    return bOk;
}

namespace {

// A missing array or segment adds nothing, so a style without segments has 0 for its maximum,
// minimum and current length.
template <typename LenOf>
std::uint16_t sumOfLengths(int i_count, EditSegmentC* const* i_pSegPtr, LenOf i_lenOf)
{
    unsigned sum = 0;
    for (int i = 0; i_pSegPtr != NULL && i < i_count; ++i) {
        if (i_pSegPtr[i] != NULL) {
            sum += i_lenOf(*i_pSegPtr[i]);
        }
    }
    return static_cast<std::uint16_t>(sum);
}

} // namespace

std::uint16_t EditStyleC::getMaxLength() const
{
    QUARLO_ASSERT(m_NUMSEGS > 0);
    QUARLO_ASSERT(m_NUMSEGS < EditStyleC::MAXNUM_SEGS);
    return sumOfLengths(usableSegs(), m_pSegPtr, [](const EditSegmentC& s) { return s.getMaxLen(); });
}

std::uint16_t EditStyleC::getMinLength() const
{
    QUARLO_ASSERT(m_NUMSEGS > 0);
    QUARLO_ASSERT(m_NUMSEGS < EditStyleC::MAXNUM_SEGS);
    return sumOfLengths(usableSegs(), m_pSegPtr, [](const EditSegmentC& s) { return s.getMinLen(); });
}

std::uint16_t EditStyleC::getCurrLength() const
{
    QUARLO_ASSERT(m_NUMSEGS > 0);
    QUARLO_ASSERT(m_NUMSEGS < EditStyleC::MAXNUM_SEGS);
    return sumOfLengths(usableSegs(), m_pSegPtr, [](const EditSegmentC& s) { return s.getCurrLen(); });
}
