/*
 * Keeps the limits of one edit segment, whose current length starts at the minimum and has to stay
 * between minimum and maximum.
 */
#include "lib_mmi/edseg.h"

#include "plat/debug.h"

EditSegmentC::EditSegmentC(std::uint16_t i_segNo, std::uint16_t i_minLen, std::uint16_t i_maxLen)
    : m_segNo(i_segNo), m_minLen(i_minLen), m_maxLen(i_maxLen), m_currLen(i_minLen)
{
    // The weak check leaves out m_attr and m_flags, which the initialiser list above does not set.
    QUARLO_ASSERT(true == isValid (true));
}

EditSegmentC::~EditSegmentC()
{
    QUARLO_ASSERT(true == isValid ());
}

bool EditSegmentC::isValid(bool i_bWeak) const
{
    bool bOk = true;
    bool bRet = m_minLen <= m_maxLen;
    bOk = QUARLO_ASSERT(bRet) && bOk;
    bRet = m_currLen <= m_maxLen;
    bOk = QUARLO_ASSERT(bRet) && bOk;
    bRet = m_currLen >= m_minLen;
    bOk = QUARLO_ASSERT(bRet) && bOk;
    if (!i_bWeak) {
        bRet = m_attr < 2;
        bOk = QUARLO_ASSERT(bRet) && bOk;
        bRet = m_flags < 4;
        bOk = QUARLO_ASSERT(bRet) && bOk;
    }
    return bOk;
}
