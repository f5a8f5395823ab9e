/*
 * Describes a bitmap by type, size and a pointer to its bytes, which it neither allocates nor
 * copies. The const or non-const pointer handed in decides m_bWritable, and the three mask
 * operations go through combineBytes(), which changes the bytes only if that flag is set. The size
 * must match the buffer, as it alone fixes how many bytes are touched.
 */
#include "lib_mmi/bitmap.h"

#include "plat/debug.h"

BitmapC::BitmapC() : m_type(0), m_size(0, 0), m_pData(nullptr), m_bWritable(false)
{
    QUARLO_ASSERT(0 == m_type);
    QUARLO_ASSERT(SizeC(0, 0) == m_size);
    QUARLO_ASSERT(nullptr == m_pData);
}

BitmapC::BitmapC(const SizeC& i_rSize, std::uint8_t* i_pData, std::uint16_t i_type)
    : m_type(i_type), m_size(i_rSize), m_pData(i_pData), m_bWritable(i_pData != nullptr)
{
    QUARLO_ASSERT(i_pData != NULL);
}

BitmapC::BitmapC(const SizeC& i_rSize, const std::uint8_t* i_pData, std::uint16_t i_type)
    : m_type(i_type), m_size(i_rSize), m_pData(i_pData), m_bWritable(false)
{
    QUARLO_ASSERT(i_pData != NULL);
}

std::uint16_t BitmapC::setType(std::uint16_t i_type)
{
    const std::uint16_t old = m_type;
    m_type = i_type;
    return old;
}

SizeC BitmapC::setSize(const SizeC& i_rSize)
{
    const SizeC old = m_size;
    // Changes only the description: for a larger size the data must be replaced too, or
    // combineBytes() would run past the old buffer.
    m_size = i_rSize;
    return old;
}

const std::uint8_t* BitmapC::setData(std::uint8_t* i_pData)
{
    const std::uint8_t* old = m_pData;
    m_pData = i_pData;
    m_bWritable = i_pData != nullptr;
    return old;
}

const std::uint8_t* BitmapC::setData(const std::uint8_t* i_pData)
{
    const std::uint8_t* old = m_pData;
    m_pData = i_pData;
    m_bWritable = false;
    return old;
}

template <typename Op> void BitmapC::combineBytes(Op i_op)
{
    // A bitmap over read-only bytes (a glyph in the package, a constant
    // symbol) must never be written through.
    if (!QUARLO_ASSERT(m_bWritable && m_pData != nullptr)) {
        return;
    }
    // Gives back the write access the caller's pointer had, since m_bWritable is set only for a
    // non-const pointer.
    std::uint8_t* pData = const_cast<std::uint8_t*>(m_pData);
    const int count = bufferBytes(m_size);
    for (int i = 0; i < count; ++i) {
        pData[i] = i_op(pData[i]);
    }
}

void BitmapC::orBytes(std::uint8_t i_mask)
{
    combineBytes([i_mask](std::uint8_t b) { return static_cast<std::uint8_t>(b | i_mask); });
}

void BitmapC::andBytes(std::uint8_t i_mask)
{
    combineBytes([i_mask](std::uint8_t b) { return static_cast<std::uint8_t>(b & i_mask); });
}

void BitmapC::xorBytes(std::uint8_t i_mask)
{
    combineBytes([i_mask](std::uint8_t b) { return static_cast<std::uint8_t>(b ^ i_mask); });
}

bool BitmapC::isValid() const
{
    return m_pData != nullptr || m_size == SizeC(0, 0);
}
