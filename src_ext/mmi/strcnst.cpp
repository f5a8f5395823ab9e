/*
 * Limits a text to a fixed set of characters, or to none when the set is null. Only the pointer is
 * kept, so the set must outlive the constraint.
 */
#include "lib_mmi/strcnst.h"

#include <cstring>

StrConstraintC::StrConstraintC(const char* i_pAllowed) : m_pAllowed(i_pAllowed) {}

StrConstraintC::~StrConstraintC() = default;

// The same set applies at every position inside the segment; outside it, or without a set, the
// result is a default string.
WStringC StrConstraintC::getAllowedChars(int i_pos, BufC i_segment) const
{
    if (i_pos < 0 || i_pos >= i_segment.getLen() || m_pAllowed == NULL) {
        return WStringC();
    }
    return WStringC(m_pAllowed);
}

bool StrConstraintC::check(BufC i_proposed) const
{
    if (m_pAllowed == NULL) {
        return true;
    }
    const int len = i_proposed.getLen();
    for (int i = 0; i < len; ++i) {
        // strchr finds the terminator too: a zero byte is never allowed.
        const char c = i_proposed.getBegin()[i];
        if (c == '\0' || std::strchr(m_pAllowed, c) == NULL) {
            return false;
        }
    }
    return true;
}

char StrConstraintC::getFillChar(int i_pos, BufC i_segment) const
{
    return i_pos >= 0 && i_pos < i_segment.getLen() ? ' ' : '\0';
}

// Only blanks count as clear, and an empty segment is clear too.
bool StrConstraintC::isClear(BufC i_segment) const
{
    const int len = i_segment.getLen();
    for (int i = 0; i < len; ++i) {
        if (i_segment.getBegin()[i] != ' ') {
            return false;
        }
    }
    return true;
}
