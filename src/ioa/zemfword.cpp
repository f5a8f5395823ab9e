/*
 * Cuts a data line into words of two possible lengths, trying first the one the line's beginning
 * suggests. Each successful next copies one word and moves on; a malformed word stops the reader
 * for good, so isMalformed must be asked after false to tell an error from the end.
 */
#include "ioa/zemfword.h"

#include <cctype>

namespace {

bool isDigit(char i_c)
{
    return std::isdigit(static_cast<unsigned char>(i_c)) != 0;
}

} // namespace

ZemfWordReaderC::ZemfWordReaderC(const char* i_pLine) : m_pNext(i_pLine != nullptr ? i_pLine : "")
{
    if (*m_pNext == '*') {
        ++m_pNext;
        m_preferred = LONG_WORD;
        m_other = SHORT_WORD;
    }
}

bool ZemfWordReaderC::next()
{
    if (m_bMalformed) {
        return false;
    }
    const char* pRest = m_pNext;
    while (*pRest == ' ') {
        ++pRest;
    }
    if (*pRest == '\0') {
        return false;
    }
    // A blank elsewhere is part of the word: values are padded with blanks.
    const char* const p = m_pNext;
    // Counting stops at the NUL, so endsAt never looks past the line: with 10 characters left,
    // neither length fits.
    std::size_t available = 0;
    while (available < LONG_WORD && p[available] != '\0') {
        ++available;
    }
    auto endsAt = [p, available](std::size_t i_length) { return available >= i_length && p[i_length - 1] == ' '; };
    std::size_t length = 0;
    if (endsAt(m_preferred)) {
        length = m_preferred;
    } else if (endsAt(m_other)) {
        length = m_other;
    }
    // The ending blank is counted in length.
    if (length == 0 || !isDigit(p[0]) || !isDigit(p[1])) {
        m_bMalformed = true;
        return false;
    }
    for (std::size_t i = 0; i + 1 < length; ++i) {
        m_szWord[i] = p[i];
    }
    m_szWord[length - 1] = '\0';
    m_pNext = p + length;
    return true;
}
