/*
 * Holds text as 16-bit units in a fixed array with a length. isValid defines the rule the other
 * methods keep: the length lies in 0..MAXLEN, no unit before it is zero, and every unit from it
 * onwards is zero. Appending leans on that zero tail, so code that shortens the text has to clear
 * what it leaves behind. Number conversion and format both pass through one static 8-bit buffer,
 * so each such call overwrites what the last one left there.
 */
#include "lib_mmi/wstring.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plat/debug.h"

char WStringC::s_buffer[WStringC::BUFSIZE];

WStringC::WStringC(const WStringC& i_str)
{
    // QUARLO_ASSERT gives back the result of its condition, so it doubles as the test; an invalid
    // source is not copied.
    if (QUARLO_ASSERT(i_str.isValid())) {
        std::memcpy(m_chars, i_str.m_chars, sizeof m_chars);
        m_len = i_str.m_len;
    }
}

WStringC::WStringC(const char* i_pText)
{
    if (i_pText == nullptr) {
        return;
    }
    const std::size_t unLen = std::strlen(i_pText);
    if (!QUARLO_ASSERT(unLen <= MAXLEN)) {
        return;
    }
    for (std::size_t i = 0; i < unLen; ++i) {
        // Without the cast, a signed char such as 0xE9 would be sign-extended to 0xFFE9 instead of
        // becoming 0x00E9.
        m_chars[i] = static_cast<unsigned char>(i_pText[i]);
    }
    m_len = static_cast<std::int32_t>(unLen);
}

WStringC::WStringC(char i_char)
{
    if (i_char != '\0') {
        m_chars[0] = static_cast<unsigned char>(i_char);
        m_len = 1;
    }
}

WStringC::~WStringC()
{
    QUARLO_ASSERT(isValid());
}

bool WStringC::isValid() const
{
    // The unsigned compare also catches negative lengths: -1 turns into 4294967295, which is above
    // MAXLEN.
    if (static_cast<std::uint32_t>(m_len) > static_cast<std::uint32_t>(MAXLEN)) {
        return false;
    }
    for (int i = 0; i < m_len; ++i) {
        if (m_chars[i] == 0) {
            return false;
        }
    }
    for (int i = m_len; i <= MAXLEN; ++i) {
        if (m_chars[i] != 0) {
            return false;
        }
    }
    return true;
}

bool WStringC::operator==(const WStringC& i_str) const
{
    QUARLO_ASSERT(isValid());
    QUARLO_ASSERT(i_str.isValid());
    if (m_len != i_str.m_len) {
        return false;
    }
    // A broken length would index past the array; compare what there is.
    const std::int32_t units = m_len < 0 || m_len > MAXLEN ? MAXLEN + 1 : m_len + 1;
    return std::memcmp(m_chars, i_str.m_chars, static_cast<std::size_t>(units) * sizeof m_chars[0]) == 0;
}

bool WStringC::getString(char* o_buf, unsigned size) const
{
    // The terminator needs room too: a text of 5 units takes a buffer of at least 6 bytes.
    if (!QUARLO_ASSERT(isValid()) || !QUARLO_ASSERT(o_buf && size>unsigned(length()))) {
        return false;
    }
    // Back to front, as callers have always seen it: on a character that does
    // not narrow, the bytes behind it are already written.
    o_buf[m_len] = '\0';
    for (int i = m_len - 1; i >= 0; --i) {
        if (!isAnsiChar(m_chars[i])) {
            return false;
        }
        o_buf[i] = static_cast<char>(static_cast<unsigned char>(m_chars[i]));
    }
    return true;
}

bool WStringC::narrowToBuffer() const
{
    return getString(s_buffer, MAXLEN + 1);
}

double WStringC::toDouble() const
{
    // A text that does not narrow and a text without a leading number both give 0, so callers
    // cannot tell either from a real zero.
    return narrowToBuffer() ? std::atof(s_buffer) : 0.0;
}

int WStringC::toInt() const
{
    return narrowToBuffer() ? std::atoi(s_buffer) : 0;
}

long WStringC::toLong() const
{
    return narrowToBuffer() ? std::atol(s_buffer) : 0L;
}

int WStringC::format(const char* i_pFormatStr, ...)
{
    s_buffer[BUFSIZE - 1] = '\0';
    // A refused format string leaves the object's old text in place, whereas a failure inside
    // vsnprintf empties it.
    if (!QUARLO_ASSERT(i_pFormatStr && strlen(i_pFormatStr)<=MAXLEN)) {
        return -1;
    }
    va_list args;
    va_start(args, i_pFormatStr);
    const int count = std::vsnprintf(s_buffer, BUFSIZE, i_pFormatStr, args);
    va_end(args);
    if (count < 0) {
        *this = WStringC();
        return count;
    }
    // The 8-bit constructor refuses (and reports) anything over MAXLEN; the
    // full count still goes back so that the caller sees what was wanted.
    *this = WStringC(s_buffer);
    // Text cut off at BUFSIZE - 1 is not kept, even where the constructor would have accepted the
    // shortened form.
    if (!QUARLO_ASSERT(count < static_cast<int>(BUFSIZE))) {
        *this = WStringC();
    }
    QUARLO_ASSERT(isValid());
    return count;
}

void WStringC::subString(std::uint16_t i_offset, std::uint16_t i_length)
{
    if (!QUARLO_ASSERT(isValid()) || !QUARLO_ASSERT(size_t(i_offset+i_length) <= size_t(m_len))) {
        return;
    }
    // Source and target may overlap, hence memmove. Offset 2 and length 3 turn "ABCDEF" into
    // "CDE"; the memset then clears the old "DEF" behind it.
    std::memmove(m_chars, m_chars + i_offset, static_cast<std::size_t>(i_length) * sizeof m_chars[0]);
    std::memset(m_chars + i_length, 0, static_cast<std::size_t>(MAXLEN + 1 - i_length) * sizeof m_chars[0]);
    m_len = i_length;
}

void WStringC::assignUnits(const std::uint16_t* i_pUnits, int i_len)
{
    if (!QUARLO_ASSERT(i_len >= 0 && i_len <= MAXLEN)) {
        return;
    }
    // The array is cleared before the copy, so i_pUnits must not point into this object. A zero
    // among the units fails the closing check.
    std::memset(m_chars, 0, sizeof m_chars);
    std::memcpy(m_chars, i_pUnits, static_cast<std::size_t>(i_len) * sizeof m_chars[0]);
    m_len = i_len;
    QUARLO_ASSERT(isValid());
}

WStringC& WStringC::operator+=(const WStringC& i_str)
{
    if (!QUARLO_ASSERT(isValid()) || !QUARLO_ASSERT(i_str.isValid())) {
        return *this;
    }
    // Beyond MAXLEN the tail is cut without report: callers build labels and
    // lines that are meant to be clipped to the display.
    int pos = m_len;
    // m_len is written only after the loop, so appending a string to itself stops after its
    // original length.
    for (int i = 0; i < i_str.m_len && pos < MAXLEN; ++i) {
        m_chars[pos++] = i_str.m_chars[i];
    }
    m_len = pos;
    QUARLO_ASSERT(isValid());
    QUARLO_ASSERT(i_str.isValid());
    return *this;
}

WStringC& WStringC::operator+=(const char* i_pText)
{
    // Text longer than MAXLEN is refused whole by the constructor, so nothing is appended; only
    // text that fits by itself gets clipped.
    return *this += WStringC(i_pText);
}

WStringC& WStringC::operator+=(char i_char)
{
    return *this += WStringC(i_char);
}

WStringC WStringC::operator+(const WStringC& i_str) const
{
    QUARLO_ASSERT(isValid());
    WStringC result(*this);
    result += i_str;
    return result;
}

bool isAnsiChar(unsigned short i_char)
{
    return i_char < 256;
}

std::size_t wideStrLen(const unsigned short* i_pText)
{
    std::size_t len = 0;
    while (i_pText[len] != 0) {
        ++len;
    }
    return len;
}
