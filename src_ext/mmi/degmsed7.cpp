/*
 * Edits an angle in degrees, minutes and seconds as a chain of seven segments: sign, degrees,
 * minutes, seconds and the three unit signs. Of the number segments, the degrees alone vary in
 * length, so fits() and setLengths() work from the first digit and the degree sign. linkSegments()
 * joins each segment to its range or sign characters.
 */
#include "lib_mmi/degmsed7.h"

#include <cstdio>

#include "lib_mmi/ime.h"
#include "plat/debug.h"

namespace {

constexpr std::uint32_t MINUTES_MAX = 59;
constexpr std::uint32_t SECONDS_MAX = 59;
// The second sign, at the end of the field, lies six places right of the
// degree sign.
constexpr int SECOND_SIGN_OFFSET = 6;

} // namespace

DegMsEd7C::DegMsEd7C(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, int i_len, bool i_bSigned, double i_low,
                     double i_high, const WStringC& i_rClearStr)
    : SegNumEd7C(m_acBuf, m_acOrig, BUFSIZE, i_len, i_bSigned, NUM_SEGS, i_rClearStr),
      m_sign(SEG_SIGN, 1, 1),
      m_degrees(SEG_INT, 1, 3),
      m_degreeSign(SEG_DEGREE_SIGN, 1, 1),
      m_minutes(SEG_MINUTES, 2, 2),
      m_minuteSign(SEG_MINUTE_SIGN, 1, 1),
      m_seconds(SEG_SECONDS, 2, 2),
      m_secondSign(SEG_SECOND_SIGN, 1, 1),
      m_signChars(signChars(i_bSigned)),
      m_degRange(lowBound(i_low), highBound(i_high)),
      m_minRange(0, MINUTES_MAX),
      m_secRange(0, SECONDS_MAX)
{
    // Called in the body because the segments, ranges and sign characters must exist before they
    // are linked.
    begin(i_rEditStr, io_rpEdCmd);
    activateDefaultIme();
    updateIme();
}

DegMsEd7C::~DegMsEd7C()
{
    end();
}

bool DegMsEd7C::fits(const PartsS& i_parts) const
{
    if (!QUARLO_ASSERT(NULL != i_parts.m_pSeparator) || i_parts.m_pFirstDigit == nullptr) {
        return false;
    }
    // The text must have one to three degree digits, room for the sign before them, and the second
    // sign in the last place. In a field of 11, a degree sign at index 4 fits, as 4 + 6 = 10.
    return inLimits(m_degrees, i_parts.m_pSeparator - i_parts.m_pFirstDigit) &&
           indexOf(i_parts.m_pFirstDigit) >= m_sign.getMinLen() &&
           indexOf(i_parts.m_pSeparator) + SECOND_SIGN_OFFSET == getLen() - 1;
}

void DegMsEd7C::formatZero(char* o_pText, std::size_t i_size) const
{
    // The leading blank keeps the place of the sign segment.
    std::snprintf(o_pText, i_size, " 0%c00'00\"", DEGREE_SIGN);
}

void DegMsEd7C::setLengths(const PartsS& i_parts)
{
    if (i_parts.m_pFirstDigit == nullptr || i_parts.m_pSeparator == nullptr) {
        return;
    }
    const char* const pFirstDigit = i_parts.m_pFirstDigit;
    const char* const pDegreeSign = i_parts.m_pSeparator;
    QUARLO_ASSERT(pFirstDigit <= pDegreeSign);
    m_degrees.setCurrLen(fitLen(m_degrees, pDegreeSign - pFirstDigit));
}

void DegMsEd7C::linkSegments()
{
    link(SEG_SIGN, m_sign, &m_signChars);
    linkSign(m_sign);
    link(SEG_INT, m_degrees, &m_degRange);
    linkFixed(SEG_DEGREE_SIGN, m_degreeSign);
    link(SEG_MINUTES, m_minutes, &m_minRange);
    linkFixed(SEG_MINUTE_SIGN, m_minuteSign);
    link(SEG_SECONDS, m_seconds, &m_secRange);
    linkFixed(SEG_SECOND_SIGN, m_secondSign);
}
