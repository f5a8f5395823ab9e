/*
 * Reads and writes the byte streams of UI data. UIStreamC moves a cursor between the begin and end
 * of a buffer it does not own; UIIStreamC builds big-endian numbers on it and remembers in
 * m_lastCount how many bytes the last call took. UIOStreamC goes the other way and appends to
 * m_bytes, in the byte order chosen by its target.
 */
#include "lib_mmi/uistream.h"

#include <cstddef>
#include <cstring>

#include "plat/debug.h"

namespace {

// The value is sign-extended: 0x41 gives 65, while 0x80 gives -128 and not 128.
int asSignedByte(std::uint8_t i_byte)
{
    return static_cast<std::int8_t>(i_byte);
}

} // namespace

UIStreamC::UIStreamC(const std::uint8_t* i_pBuf, std::int32_t i_bufLen)
    : m_pBufBegin(i_pBuf)
{
    // Both conditions are evaluated before the test, so a call with two bad arguments reports
    // both.
    const bool bufOk = QUARLO_ASSERT(NULL != m_pBufBegin);
    const bool lenOk = QUARLO_ASSERT(i_bufLen > 0);
    if (!bufOk || !lenOk) {
        // Left without pointers: every read then reports the end of data.
        m_pBufBegin = nullptr;
        return;
    }
    m_pBufEnd = m_pBufBegin + i_bufLen;
    m_pCurrent = m_pBufBegin;
    QUARLO_ASSERT(true == isValid());
}

bool UIStreamC::isValid() const
{
    // The cursor may equal m_pBufEnd: that is the valid state after the last byte was read.
    return m_pBufBegin != nullptr && m_pBufEnd != nullptr && m_pCurrent != nullptr && m_pBufBegin <= m_pCurrent &&
           m_pCurrent <= m_pBufEnd;
}

int UIStreamC::putBackFailed(int /*i_byte*/)
{
    return EOF;
}

std::int32_t UIStreamC::getOffset() const
{
    QUARLO_ASSERT(isValid());
    if (m_pCurrent == nullptr) {
        return 0;
    }
    return static_cast<std::int32_t>(m_pCurrent - m_pBufBegin);
}

int UIStreamC::getByte()
{
    if (m_pCurrent == nullptr || m_pCurrent >= m_pBufEnd) {
        return EOF;
    }
    return asSignedByte(*m_pCurrent++);
}

int UIStreamC::peekByte() const
{
    if (m_pCurrent == nullptr || m_pCurrent >= m_pBufEnd) {
        return EOF;
    }
    return asSignedByte(*m_pCurrent);
}

// A request beyond the end is cut, not refused: with 3 bytes left, asking for 8 copies 3 and
// returns 3. The caller has to compare the count.
std::int32_t UIStreamC::read(void* o_pDest, std::int32_t i_count)
{
    if (m_pCurrent == nullptr || m_pCurrent >= m_pBufEnd || i_count <= 0 || o_pDest == nullptr) {
        return 0;
    }
    const std::ptrdiff_t left = m_pBufEnd - m_pCurrent;
    // The comparison runs in the wider type; the cast follows when left is known to be below
    // i_count and so fits.
    const std::int32_t count = left < i_count ? static_cast<std::int32_t>(left) : i_count;
    std::memcpy(o_pDest, m_pCurrent, static_cast<std::size_t>(count));
    m_pCurrent += count;
    return count;
}

// Steps back just when the given byte is the one before the cursor, so the buffer is never
// changed. The cast undoes the sign extension of getByte: -128 compares as 0x80.
int UIStreamC::putBack(int i_byte)
{
    if (m_pCurrent != nullptr && m_pCurrent > m_pBufBegin &&
        m_pCurrent[-1] == static_cast<std::uint8_t>(i_byte)) {
        --m_pCurrent;
        return asSignedByte(*m_pCurrent);
    }
    return putBackFailed(i_byte);
}

UIIStreamC::UIIStreamC(const std::uint8_t* i_pBuf, std::int32_t i_bufLen)
    : m_stream(i_pBuf, i_bufLen)
{
}

UIIStreamC::UIIStreamC(const char* i_pBuf, std::int32_t i_bufLen)
    : m_stream(reinterpret_cast<const std::uint8_t*>(i_pBuf), i_bufLen)
{
}

int UIIStreamC::get()
{
    const int byte = m_stream.getByte();
    m_lastCount = byte == EOF ? 0 : 1;
    return byte;
}

int UIIStreamC::peek()
{
    // Looking ahead takes nothing from the stream, hence a count of 0.
    m_lastCount = 0;
    return m_stream.peekByte();
}

std::int32_t UIIStreamC::read(void* o_pDest, std::int32_t i_count)
{
    m_lastCount = m_stream.read(o_pDest, i_count);
    return m_lastCount;
}

// With a single byte left the result is false and o_value keeps its old value, but that byte has
// been consumed and m_lastCount is 1.
bool UIIStreamC::readShortBe(std::int16_t& o_value)
{
    std::uint8_t bytes[2];
    m_lastCount = m_stream.read(bytes, 2);
    if (m_lastCount != 2) {
        return false;
    }
    o_value = static_cast<std::int16_t>(readBe16(bytes));
    return true;
}

bool UIIStreamC::readLongBe(std::int32_t& o_value)
{
    std::uint8_t bytes[4];
    m_lastCount = m_stream.read(bytes, 4);
    if (m_lastCount != 4) {
        return false;
    }
    o_value = static_cast<std::int32_t>(readBe32(bytes));
    return true;
}

int UIIStreamC::peekShortBe()
{
    // A copy of the cursor does the look-ahead, so the position cannot drift
    // whatever the bytes are.
    UIStreamC ahead = m_stream;
    const int high = ahead.getByte();
    const int low = ahead.peekByte();
    if (high == EOF || low == EOF) {
        return EOF;
    }
    // The casts to unsigned bytes remove the sign extension before the halves are joined: 0x01 and
    // 0x80 give 0x0180, or 384. Without them the negative low byte would set the upper bits too.
    const auto value = static_cast<std::uint16_t>((static_cast<std::uint8_t>(high) << 8) | static_cast<std::uint8_t>(low));
    return static_cast<std::int16_t>(value);
}

// The host target keeps the machine's own byte order, other targets get the high byte first:
// 0x0102 is written as 01 02 there, but as 02 01 for a little-endian host. An undefined target
// writes nothing and returns false.
bool UIOStreamC::writeShort(std::int16_t i_value)
{
    if (!QUARLO_ASSERT(TGT_UNDEFINED != m_target)) {
        return false;
    }
    std::uint8_t bytes[2];
    const auto value = static_cast<std::uint16_t>(i_value);
    if (m_target == TGT_HOST) {
        std::memcpy(bytes, &value, sizeof bytes);
    } else {
        writeBe16(bytes, value);
    }
    write(bytes, sizeof bytes);
    return true;
}

// Chooses the byte order as writeShort does, for four bytes.
bool UIOStreamC::writeLong(std::int32_t i_value)
{
    if (!QUARLO_ASSERT(TGT_UNDEFINED != m_target)) {
        return false;
    }
    std::uint8_t bytes[4];
    const auto value = static_cast<std::uint32_t>(i_value);
    if (m_target == TGT_HOST) {
        std::memcpy(bytes, &value, sizeof bytes);
    } else {
        writeBe32(bytes, value);
    }
    write(bytes, sizeof bytes);
    return true;
}

void UIOStreamC::write(const void* i_pData, std::size_t i_count)
{
    if (i_pData == nullptr || i_count == 0) {
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(i_pData);
    m_bytes.insert(m_bytes.end(), bytes, bytes + i_count);
}
