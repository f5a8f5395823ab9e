// A range of characters inside a buffer that somebody else owns: where one
// piece of an edited value lies in an editor's buffer.
//
// Both ends are inclusive, so a range of one character has begin == end;
// two null pointers are the undefined (empty) range.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

#include "plat/debug.h"

class BufC {
public:
    BufC() = default;
    BufC(char* i_pBegin, char* i_pEnd) : m_pBegin(i_pBegin), m_pEnd(i_pEnd) { QUARLO_ASSERT(isValid()); }

    // One end without the other is no range; ranges of different buffers
    // are ordered by std::less so that a stray pointer never misleads.
    bool isValid() const
    {
        if (m_pBegin == NULL || m_pEnd == NULL) {
            return m_pBegin == m_pEnd;
        }
        return std::less_equal<const char*>()(m_pBegin, m_pEnd);
    }

    void set(char* i_pBegin, char* i_pEnd)
    {
        m_pBegin = i_pBegin;
        m_pEnd = i_pEnd;
        QUARLO_ASSERT(isValid());
    }

    bool isDefined() const
    {
        QUARLO_ASSERT(isValid());
        return m_pBegin != NULL && m_pEnd != NULL;
    }

    char* getBegin() const
    {
        QUARLO_ASSERT(isValid());
        return m_pBegin;
    }

    char* getEnd() const
    {
        QUARLO_ASSERT(isValid());
        return m_pEnd;
    }

    // -1 when undefined.
    int getLen() const
    {
        if (!QUARLO_ASSERT(isValid()) || !isDefined()) {
            return -1;
        }
        return static_cast<int>(m_pEnd - m_pBegin) + 1;
    }

    bool isIn(const char* i_p) const
    {
        QUARLO_ASSERT(isValid());
        return i_p != NULL && isDefined() && std::less_equal<const char*>()(m_pBegin, i_p) &&
               std::less_equal<const char*>()(i_p, m_pEnd);
    }

    // -1 when the pointer lies outside.
    int getOffset(const char* i_p) const
    {
        QUARLO_ASSERT(isValid());
        return isIn(i_p) ? static_cast<int>(i_p - m_pBegin) : -1;
    }

    // Copies at most i_count characters and ends them with a zero byte:
    // the destination needs i_count + 1 bytes.
    void copyTo(char* io_pBuf, int i_count) const
    {
        QUARLO_ASSERT(isValid());
        if (!QUARLO_ASSERT(NULL != io_pBuf)) {
            return;
        }
        const int n = std::max(0, std::min(i_count, getLen()));
        if (n > 0) {
            std::memcpy(io_pBuf, m_pBegin, static_cast<std::size_t>(n));
        }
        io_pBuf[n] = '\0';
    }

private:
    char* m_pBegin = NULL;
    char* m_pEnd = NULL;
};
