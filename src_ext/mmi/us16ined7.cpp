/*
 * Edits a signed length in feet, inches and sixteenths of an inch as seven segments that share one
 * text buffer, with a middle dot after the feet and another after the inches. The constructor
 * sizes the segments and ranges and then calls begin(). The overrides give the base class the
 * layout: a check of the text, a zero text, the feet length and the links.
 */
#include "lib_mmi/us16ined7.h"

#include <cstdio>

#include "plat/debug.h"

namespace {

constexpr std::uint32_t INCHES_MAX = 11;
constexpr std::uint32_t SIXTEENTHS_MAX = 15;
// The last sixteenth digit, at the end of the field, lies five places right
// of the first middle dot.
constexpr int LAST_DIGIT_OFFSET = 5;

} // namespace

// A digit count of 0 for the feet is raised to 1, so the segment's upper length stays at or above
// its lower one. begin() comes last because the segments and ranges must exist by then.
US16InEd7C::US16InEd7C(const WStringC& i_rEditStr, CommandC*& io_rpEdCmd, int i_len, bool i_bSigned,
                       std::uint16_t i_footDigits, double i_low, double i_high, const WStringC& i_rClearStr)
    : SegNumEd7C(m_acBuf, m_acOrig, BUFSIZE, i_len, i_bSigned, NUM_SEGS, i_rClearStr),
      m_sign(SEG_SIGN, 1, 1),
      m_feet(SEG_INT, 1, i_footDigits < 1 ? 1 : i_footDigits),
      m_footSign(SEG_FOOT_SIGN, 1, 1),
      m_inches(SEG_INCHES, 2, 2),
      m_inchSign(SEG_INCH_SIGN, 1, 1),
      m_sixteenths(SEG_SIXTEENTHS, 2, 2),
      m_signChars(signChars(i_bSigned)),
      m_feetRange(lowBound(i_low), highBound(i_high)),
      m_inchRange(0, INCHES_MAX),
      m_sixteenthRange(0, SIXTEENTHS_MAX)
{
    // The editor interface switches the input method on for this editor.
    begin(i_rEditStr, io_rpEdCmd);
}

US16InEd7C::~US16InEd7C()
{
    // Called here because the segments and buffers are gone once the base destructor runs.
    end();
}

bool US16InEd7C::fits(const PartsS& i_parts) const
{
    const char* const pFirstDigit = i_parts.m_pFirstDigit;
    const char* const pFootSign = i_parts.m_pSeparator;
    const char* const pLastDigit = i_parts.m_pLastDigit;
    if (pFirstDigit == nullptr || pFootSign == nullptr || pLastDigit == nullptr) {
        return false;
    }
    if (!QUARLO_ASSERT(pFirstDigit < pFootSign) || !QUARLO_ASSERT(pFootSign < pLastDigit)) {
        return false;
    }
    // With the foot mark at index 4, the inches take 5 and 6, the inch mark 7 and the sixteenths 8
    // and 9, so the length must be 10.
    return inLimits(m_feet, pFootSign - pFirstDigit) && indexOf(pFirstDigit) >= m_sign.getMinLen() &&
           indexOf(pFootSign) + LAST_DIGIT_OFFSET == getLen() - 1 && indexOf(pLastDigit) == getLen() - 1;
}

void US16InEd7C::formatZero(char* o_pText, std::size_t i_size) const
{
    std::snprintf(o_pText, i_size, " 0%c00%c00", MIDDLE_DOT, MIDDLE_DOT);
}

void US16InEd7C::setLengths(const PartsS& i_parts)
{
    if (i_parts.m_pFirstDigit == nullptr || i_parts.m_pSeparator == nullptr) {
        return;
    }
    const char* const pFirstDigit = i_parts.m_pFirstDigit;
    const char* const pFootSign = i_parts.m_pSeparator;
    QUARLO_ASSERT(pFirstDigit <= pFootSign);
    // The feet are the one segment here whose length follows the text.
    m_feet.setCurrLen(fitLen(m_feet, pFootSign - pFirstDigit));
}

void US16InEd7C::linkSegments()
{
    link(SEG_SIGN, m_sign, &m_signChars);
    linkSign(m_sign);
    link(SEG_INT, m_feet, &m_feetRange);
    linkFixed(SEG_FOOT_SIGN, m_footSign);
    link(SEG_INCHES, m_inches, &m_inchRange);
    linkFixed(SEG_INCH_SIGN, m_inchSign);
    link(SEG_SIXTEENTHS, m_sixteenths, &m_sixteenthRange);
}
