#include "lib_mmi/numed7.h"

#include <cmath>
#include <cstdio>

#include "lib_mmi/ime.h"
#include "lib_mmi/keyevt.h"
#include "plat/debug.h"

namespace {

constexpr char BLANK = ' ';
constexpr const char* SIGNS = "+-";
constexpr const char* NO_CHARS = "";
constexpr const char* POINT = ".";
// Bounds of the decimals of a number.
constexpr std::uint32_t DECIMALS_MAX = 999999;

} // namespace

// ---------------------------------------------------------------- SegNumEd7C

int SegNumEd7C::fieldWidth(int i_len, int i_bufSize)
{
    return i_len < 1 ? 1 : (i_len > i_bufSize - 1 ? i_bufSize - 1 : i_len);
}

SegNumEd7C::SegNumEd7C(char* i_pBuf, char* i_pOrig, int i_bufSize, int i_len, bool i_bSigned,
                       std::uint16_t i_numSegs, const WStringC& i_rClearStr)
    : SegEd7C(i_pBuf, i_pOrig, fieldWidth(i_len, i_bufSize), i_numSegs, i_rClearStr),
      m_maxLen(i_bufSize - 1),
      m_bSigned(i_bSigned)
{
    // A wider field than the buffer holds is edited in the buffer's width.
    QUARLO_ASSERT(i_len >= 1 && i_len <= m_maxLen);
}

void SegNumEd7C::begin(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd)
{
    QUARLO_ASSERT((int)i_rEditStr.length () <= m_LEN);
    setup(i_rEditStr, io_rpEdCmd);
    linkStyle();
}

bool SegNumEd7C::isDeleteKey(std::uint32_t i_code) const
{
    return i_code == KeyEvtC::KC_AUX_13;
}

void SegNumEd7C::linkSign(EditSegmentC& io_seg) const
{
    io_seg.addFlags(m_bSigned ? EditSegmentC::SEG_SKIPPED : EditSegmentC::SEG_READONLY | EditSegmentC::SEG_SKIPPED);
}

const char* SegNumEd7C::signChars(bool i_bSigned)
{
    return i_bSigned ? SIGNS : NO_CHARS;
}

std::uint32_t SegNumEd7C::lowBound(double i_low)
{
    return i_low < 0.0 ? 0 : highBound(i_low);
}

std::uint32_t SegNumEd7C::highBound(double i_high)
{
    const double bound = std::trunc(std::fabs(i_high));
    // A limit beyond what nine digits hold bounds nothing more.
    return bound >= NumConstraintC::NUC_MAXVALUE ? NumConstraintC::NUC_MAXVALUE : static_cast<std::uint32_t>(bound);
}

std::uint16_t SegNumEd7C::fitLen(const EditSegmentC& i_seg, long i_len)
{
    if (i_len < i_seg.getMinLen()) {
        return i_seg.getMinLen();
    }
    if (i_len > i_seg.getMaxLen()) {
        return i_seg.getMaxLen();
    }
    return static_cast<std::uint16_t>(i_len);
}

bool SegNumEd7C::inLimits(const EditSegmentC& i_seg, long i_len)
{
    return i_len >= i_seg.getMinLen() && i_len <= i_seg.getMaxLen();
}

bool SegNumEd7C::isValid() const
{
    bool bRet = true;
    if (m_LEN > m_maxLen) {
        bRet = false;
        QUARLO_ASSERT(bRet);
    }
    const bool bSegments = SegEd7C::isValid();
    return bRet && bSegments;
}

// ---- start-up ---------------------------------------------------------------

void SegNumEd7C::findParts(PartsS& o_parts)
{
    SegEd7C::findParts(o_parts);
    QUARLO_ASSERT(NULL != o_parts.m_pFirstDigit);
    QUARLO_ASSERT(NULL != o_parts.m_pLastDigit);
}

void SegNumEd7C::setup(const WStringC& i_rText, CommandC*& io_rpEdCmd)
{
    if (!QUARLO_ASSERT(NULL != io_rpEdCmd)) {
        return;
    }
    // The 8-bit form; a character without one matches no part.
    char acText[WStringC::MAXLEN + 1] = {};
    for (int i = 0; i < i_rText.length(); ++i) {
        const std::uint16_t unit = i_rText.getBuffer()[i];
        acText[i] = unit <= 0xFF ? static_cast<char>(unit) : '?';
    }
    PartsS parts;
    bool bFits = fill(acText);
    if (bFits) {
        findParts(parts);
        bFits = fits(parts);
    }
    if (!bFits) {
        // A text the segments cannot hold (a value received wider than the
        // field) is edited as zero; the field's value stays until an entry
        // that differs from that zero is accepted.
        QUARLO_ASSERT(false);
        m_bStandIn = true;
        char acZero[WStringC::MAXLEN + 1] = {};
        formatZero(acZero, sizeof acZero);
        if (fill(acZero)) {
            findParts(parts);
        }
    }
    start(parts, *io_rpEdCmd);
    if (m_bStandIn) {
        m_standIn = getString();
    }
    updateIme();
}

bool SegNumEd7C::isUntouchedStandIn() const
{
    return m_bStandIn && getString() == m_standIn;
}

void SegNumEd7C::startWithKey(const KeyEvtC* i_pKeyEvt, const PartsS& i_parts)
{
    const KeyEvtC::CodeT code = i_pKeyEvt != nullptr ? i_pKeyEvt->getCode() : KeyEvtC::KC_ENTER;
    char* const pFirst = i_parts.m_pFirstDigit;
    if (code >= KeyEvtC::KC_0 && code <= KeyEvtC::KC_9) {
        // A digit starts a new entry with that digit; from 1 on, the next
        // digits grow the integer part as on a calculator.
        if (code != KeyEvtC::KC_0) {
            setInsertMode(true);
        }
        m_bDigitTyped = true;
        if (pFirst != nullptr) {
            *pFirst = static_cast<char>('0' + (code - KeyEvtC::KC_0));
            markChanged(true);
        }
    } else if (code == KeyEvtC::KC_AUX_13) {
        if (pFirst != nullptr) {
            *pFirst = '0';
            markChanged(true);
        }
    } else {
        SegEd7C::startWithKey(i_pKeyEvt, i_parts);
    }
}

void SegNumEd7C::clear()
{
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT((int)m_strClearString.length () <= m_LEN);
    m_bPointRefused = false;
    m_bDigitTyped = false;
    restart();
    // The layout changed after the start-up told the input method what fits
    // at the cursor.
    markChanged(true);
    updateIme();
}

// ---- keys -------------------------------------------------------------------

bool SegNumEd7C::handleKeyEvt(CommandC*& io_rpCmd, KeyEvtC* i_pKeyEvt)
{
    bool bRet = true;
    if (i_pKeyEvt == nullptr) {
        bRet = UniEditC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    } else if (i_pKeyEvt->getCode() == KeyEvtC::KC_SIGN) {
        toggleSign();
        updateIme();
    } else if (i_pKeyEvt->getCode() == KeyEvtC::KC_POINT) {
        // On a whole number every point is refused (no part follows the
        // integer part); only one after a digit closes the digits: a point
        // as the entry's first key is answered by the field.
        const bool bCloses = getLastDigitSeg() == SEG_INT && m_bDigitTyped;
        bRet = UniEditC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        if (bCloses && !m_bPointRefused) {
            m_bPointRefused = true;
            markChanged(true);
            updateIme();
        }
    } else if (isDeleteKey(i_pKeyEvt->getCode())) {
        bRet = UniEditC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        placeCursorAfterDelete();
        updateIme();
    } else if (i_pKeyEvt->getCode() == KeyEvtC::KC_RIGHT) {
        if (isInsertPoint() && !isInsertMode()) {
            setInsertMode(true);
            updateIme();
        } else {
            setInsertMode(false);
            bRet = UniEditC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
        }
    } else {
        bRet = UniEditC::handleKeyEvt(io_rpCmd, i_pKeyEvt);
    }
    QUARLO_ASSERT(true == isValid ());
    return bRet;
}

void SegNumEd7C::toggleSign()
{
    const EditSegmentC* const pSignSeg = m_apSegPtr[SEG_SIGN];
    if (pSignSeg == nullptr || pSignSeg->isReadOnly() || !m_bSigned) {
        // An angle, or a number that takes no sign.
        refuseChar();
        return;
    }
    BufC* pSignBuf = nullptr;
    for (char* p = m_pEdBuf; p < m_pEdBuf + m_LEN && pSignBuf == nullptr; ++p) {
        if (m_editStyle.getSegmentNo(p) == SEG_SIGN) {
            pSignBuf = m_editStyle.getSegmentBuf(p);
        }
    }
    if (!QUARLO_ASSERT(NULL != pSignBuf)) {
        return;
    }
    char* const pSign = pSignBuf->getBegin();
    if (!QUARLO_ASSERT(NULL != pSign)) {
        return;
    }
    switch (*pSign) {
    case BLANK:
    case '+':
        *pSign = '-';
        break;
    case '-':
        *pSign = '+';
        break;
    default:
        QUARLO_ASSERT(false);
        return;
    }
    markChanged(true);
}

void SegNumEd7C::placeCursorAfterDelete()
{
    const char* const pCursor = m_pEdBuf + getCursor();
    if (m_editStyle.isClear(pCursor)) {
        // Nothing left here: on to the nearest place that still holds a
        // value, to the right first.
        int pos = findValuePos(+1);
        setDeleteStep(1);
        if (pos == -1) {
            pos = findValuePos(-1);
            setDeleteStep(-1);
        }
        if (pos >= 0 && pos < getBufLen()) {
            setInsertMode(false);
            setCursor(pos);
        }
        return;
    }
    if (m_editStyle.getSegmentNo(pCursor) == SEG_INT) {
        // Deleting from the end of the integer part keeps the cursor there,
        // as a calculator's backspace.
        setDeleteStep(isCursorOnSegment(SEG_INT, true) ? 0 : 1);
    }
    moveCursor(getDeleteStep());
}

void SegNumEd7C::putChar(char i_char)
{
    if (m_bPointRefused) {
        // ENTER puts the input method's last character back where it
        // stands, which changes nothing and is no digit to refuse.
        if (i_char != getCursorChar()) {
            refuseChar();
        }
        return;
    }
    if (refuseAfterLastPlace()) {
        return;
    }
    // The integer part's last place is the insert point, where the number
    // grows to the left instead.
    const bool bOnLastPlace = getLastDigitSeg() != SEG_INT && isCursorAtEnd();
    m_bDigitTyped = m_bDigitTyped || isDigit(i_char);
    UniEditC::putChar(i_char);
    noteLastPlaceFilled(bOnLastPlace && isCursorAtEnd());
}

void SegNumEd7C::insertChar(char i_char)
{
    if (m_bPointRefused) {
        refuseChar();
        return;
    }
    m_bDigitTyped = m_bDigitTyped || isDigit(i_char);
    UniEditC::insertChar(i_char);
}

void SegNumEd7C::deleteChar()
{
    if (m_bPointRefused) {
        m_bPointRefused = false;
        markChanged(true);
    }
    UniEditC::deleteChar();
}

void SegNumEd7C::onChange()
{
    UniEditC::onChange();
    if (ImeC* const pIme = ImeC::getCurrentIme(); pIme != nullptr && m_bPointRefused) {
        pIme->setAllowedChars(WStringC(NO_CHARS));
    }
}

// ---- position queries ---------------------------------------------------------

bool SegNumEd7C::isInsertPoint() const
{
    return isCursorOnSegment(SEG_INT, true);
}

bool SegNumEd7C::isCursorAtEnd() const
{
    return isCursorOnSegment(getLastDigitSeg(), true);
}

bool SegNumEd7C::isCursorAtStart() const
{
    return isCursorOnSegment(getStartSeg(), false);
}

// ---------------------------------------------------------------- NumEd7C

NumEd7C::NumEd7C(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, int i_len, bool i_bSigned,
                 std::uint16_t i_intDigits, std::uint16_t i_decimals, std::uint16_t i_unitLen, double i_low,
                 double i_high, const WStringC& i_rClearStr)
    : SegNumEd7C(m_acBuf, m_acOrig, BUFSIZE, i_len, i_bSigned, NUM_SEGS, i_rClearStr),
      m_sign(SEG_SIGN, i_bSigned ? 1 : 0, i_bSigned ? 1 : 0),
      m_integer(SEG_INT, 1, i_intDigits < 1 ? 1 : i_intDigits),
      m_point(SEG_POINT, i_decimals > 0 ? 1 : 0, i_decimals > 0 ? 1 : 0),
      m_decimals(SEG_DECIMALS, i_decimals, i_decimals),
      m_unit(SEG_UNIT, 0, i_unitLen),
      m_signChars(signChars(i_bSigned)),
      m_intRange(lowBound(i_low), highBound(i_high)),
      m_pointChar(POINT),
      m_decRange(0, DECIMALS_MAX)
{
    begin(i_rEditStr, io_rpEdCmd);
    activateDefaultIme();
    updateIme();
}

NumEd7C::~NumEd7C()
{
    end();
}

bool NumEd7C::fits(const PartsS& i_parts) const
{
    if (i_parts.m_pFirstDigit == nullptr || i_parts.m_pLastDigit == nullptr) {
        return false;
    }
    long intLen = 0;
    long decLen = 0;
    if (i_parts.m_pSeparator != nullptr) {
        QUARLO_ASSERT(i_parts.m_pFirstDigit <= i_parts.m_pSeparator);
        intLen = i_parts.m_pSeparator - i_parts.m_pFirstDigit;
        decLen = i_parts.m_pLastDigit - i_parts.m_pSeparator;
        // A point needs its segment.
        if (m_point.getMaxLen() == 0) {
            return false;
        }
    } else {
        intLen = i_parts.m_pLastDigit - i_parts.m_pFirstDigit + 1;
    }
    const long unitLen = getLen() - 1 - indexOf(i_parts.m_pLastDigit);
    // The sign needs its place left of the number.
    const long signRoom = indexOf(i_parts.m_pFirstDigit);
    return inLimits(m_integer, intLen) && inLimits(m_decimals, decLen) && inLimits(m_unit, unitLen) &&
           signRoom >= m_sign.getMinLen();
}

void NumEd7C::formatZero(char* o_pText, std::size_t i_size) const
{
    const int written = std::snprintf(o_pText, i_size, "%*.*f", static_cast<int>(m_integer.getMinLen()),
                                      static_cast<int>(m_decimals.getMinLen()), 0.0);
    // A text cut short does not fit the segments either: the start-up then
    // reports it.
    QUARLO_ASSERT(written >= 0 && static_cast<std::size_t>(written) < i_size);
}

void NumEd7C::setLengths(const PartsS& i_parts)
{
    if (i_parts.m_pFirstDigit == nullptr || i_parts.m_pLastDigit == nullptr) {
        return;
    }
    if (i_parts.m_pSeparator != nullptr) {
        m_integer.setCurrLen(fitLen(m_integer, i_parts.m_pSeparator - i_parts.m_pFirstDigit));
        m_decimals.setCurrLen(fitLen(m_decimals, i_parts.m_pLastDigit - i_parts.m_pSeparator));
        m_point.setCurrLen(fitLen(m_point, 1));
    } else {
        m_integer.setCurrLen(fitLen(m_integer, i_parts.m_pLastDigit - i_parts.m_pFirstDigit + 1));
        m_decimals.setCurrLen(fitLen(m_decimals, 0));
        m_point.setCurrLen(fitLen(m_point, 0));
    }
    m_unit.setCurrLen(fitLen(m_unit, getLen() - 1 - indexOf(i_parts.m_pLastDigit)));
}

void NumEd7C::linkSegments()
{
    link(SEG_SIGN, m_sign, &m_signChars);
    linkSign(m_sign);
    link(SEG_INT, m_integer, &m_intRange);
    link(SEG_POINT, m_point, &m_pointChar);
    setReadOnlySkipped(m_point);
    link(SEG_DECIMALS, m_decimals, &m_decRange);
    linkFixed(SEG_UNIT, m_unit);
}

std::uint16_t NumEd7C::getLastDigitSeg() const
{
    return m_decimals.getCurrLen() > 0 ? SEG_DECIMALS : SEG_INT;
}

std::uint16_t NumEd7C::getStartSeg() const
{
    return m_sign.getCurrLen() > 0 ? SEG_SIGN : SEG_INT;
}

bool NumEd7C::isDeleteKey(std::uint32_t i_code) const
{
    return i_code == KeyEvtC::KC_AUX_13 || i_code == KeyEvtC::KC_DOWN;
}
