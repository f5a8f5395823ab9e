/*
 * Moves numbers and text between a caller's buffer and a position that advances through it. A
 * stream is made either to write or to read, and holds only a pointer, so the buffer must outlive
 * it. Fixed-size values go through putBytes or getBytes, which ask reserve whether they fit. A
 * failure clears m_bGood, which makes later transfers fail too, so a caller may check once at the
 * end.
 */
#include "lib_fld/fsstream.h"

#include <bit>
#include <cstring>

#include "plat/debug.h"

// Stored records are little-endian; the simulator's hosts are too, so values
// are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(double) == 8);

FSStreamC FSStreamC::writer(std::uint8_t* o_pBuffer, int i_nSize)
{
    FSStreamC stream;
    stream.m_pOut = o_pBuffer;
    // A null buffer or a size of zero or less leaves no room, so the first transfer of a byte
    // fails.
    stream.m_nSize = o_pBuffer != nullptr && i_nSize > 0 ? i_nSize : 0;
    return stream;
}

FSStreamC FSStreamC::reader(const std::uint8_t* i_pData, int i_nLength)
{
    FSStreamC stream;
    stream.m_pIn = i_pData;
    stream.m_nSize = i_pData != nullptr && i_nLength > 0 ? i_nLength : 0;
    return stream;
}

bool FSStreamC::isValid() const
{
    return (m_pOut == nullptr || m_pIn == nullptr) && m_nPos >= 0 && m_nPos <= m_nSize;
}

bool FSStreamC::reserve(int i_nCount)
{
    // Comparing with the room left avoids overflow in a sum: with size 10 and position 8, a count
    // of 2 passes and 3 fails. The position stays put; the caller advances it after copying.
    if (!m_bGood || i_nCount < 0 || i_nCount > m_nSize - m_nPos) {
        m_bGood = false;
    }
    return m_bGood;
}

bool FSStreamC::putBytes(const void* i_pData, int i_nCount)
{
    if (m_pOut == nullptr || !reserve(i_nCount)) {
        m_bGood = false;
        return false;
    }
    if (i_nCount > 0) {
        std::memcpy(m_pOut + m_nPos, i_pData, static_cast<size_t>(i_nCount));
    }
    m_nPos += i_nCount;
    return true;
}

bool FSStreamC::putByte(char i_cValue)
{
    return putBytes(&i_cValue, 1);
}

bool FSStreamC::putShort(std::int16_t i_sValue)
{
    return putBytes(&i_sValue, sizeof i_sValue);
}

bool FSStreamC::putLong(std::uint32_t i_nValue)
{
    return putBytes(&i_nValue, sizeof i_nValue);
}

bool FSStreamC::putDouble(double i_dValue)
{
    return putBytes(&i_dValue, sizeof i_dValue);
}

bool FSStreamC::putText(const char* i_pText)
{
    const char* pText = i_pText != nullptr ? i_pText : "";
    // The terminator is stored too, so "AB" takes 3 bytes and a null pointer 1. Text that does not
    // fit is not written at all.
    return putBytes(pText, static_cast<int>(std::strlen(pText)) + 1);
}

bool FSStreamC::getBytes(void* o_pData, int i_nCount)
{
    if (m_pIn == nullptr || !reserve(i_nCount)) {
        m_bGood = false;
        return false;
    }
    if (i_nCount > 0) {
        std::memcpy(o_pData, m_pIn + m_nPos, static_cast<size_t>(i_nCount));
    }
    m_nPos += i_nCount;
    return true;
}

bool FSStreamC::getByte(char& o_cValue)
{
    return getBytes(&o_cValue, 1);
}

bool FSStreamC::getFlag(bool& o_bValue)
{
    char c = 0;
    const bool ok = getByte(c);
    // A failed read leaves c at 0, so the flag becomes false.
    o_bValue = c != 0;
    return ok;
}

bool FSStreamC::getShort(std::int16_t& o_sValue)
{
    return getBytes(&o_sValue, sizeof o_sValue);
}

bool FSStreamC::getLong(std::uint32_t& o_nValue)
{
    return getBytes(&o_nValue, sizeof o_nValue);
}

bool FSStreamC::getDouble(double& o_dValue)
{
    return getBytes(&o_dValue, sizeof o_dValue);
}

bool FSStreamC::getText(char* o_pBuffer, int i_nSize)
{
    if (!QUARLO_ASSERT(o_pBuffer!=0 && i_nSize>0)) {
        m_bGood = false;
        return false;
    }
    // Zeroing first keeps the text terminated on each later exit.
    std::memset(o_pBuffer, 0, static_cast<size_t>(i_nSize));
    if (m_pIn == nullptr || !m_bGood) {
        m_bGood = false;
        return false;
    }
    int copied = 0;
    // One byte is kept for the terminator: a buffer of 4 takes "ABC", while for "ABCD" the loop
    // stops before D, which then fails the terminator check.
    while (copied < i_nSize - 1 && m_nPos < m_nSize && m_pIn[m_nPos] != 0) {
        o_pBuffer[copied++] = static_cast<char>(m_pIn[m_nPos++]);
    }
    // Starts as nonzero so that a failed read cannot pass for a terminator.
    char c = 1;
    if (!getByte(c)) {
        // The record ended inside the text; the buffer keeps what was read
        // but the text is not whole.
        QUARLO_ASSERT('\0'==c);
        return false;
    }
    if (!QUARLO_ASSERT('\0'==c)) {
        // A stored text longer than the buffer: the record is not one of ours.
        m_bGood = false;
        return false;
    }
    return true;
}
