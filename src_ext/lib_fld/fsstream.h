// Record address and the byte stream that records are serialised through.
#pragma once

#include <cstdint>

// Names a stored record: flash block and index of the record in that block.
// Records never move, so an address stays good until its file is erased.
class FSAddressC {
public:
    FSAddressC() = default;
    FSAddressC(std::int16_t i_sBlock, std::int16_t i_sIndex) : m_sBlock(i_sBlock), m_sIndex(i_sIndex) {}

    bool isValid() const { return m_sBlock >= 0 && m_sIndex >= 0; }
    void setInvalid()
    {
        m_sBlock = -1;
        m_sIndex = -1;
    }
    std::int16_t getBlock() const { return m_sBlock; }
    std::int16_t getIndex() const { return m_sIndex; }
    void setBlock(std::int16_t i_sBlock) { m_sBlock = i_sBlock; }
    void setIndex(std::int16_t i_sIndex) { m_sIndex = i_sIndex; }

    bool operator==(const FSAddressC& i_other) const
    {
        return m_sBlock == i_other.m_sBlock && m_sIndex == i_other.m_sIndex;
    }
    bool operator!=(const FSAddressC& i_other) const { return !(*this == i_other); }

private:
    std::int16_t m_sBlock = -1;
    std::int16_t m_sIndex = -1;
};

// Little-endian field encodings of the stored records, over a fixed buffer.
// An output stream writes into a caller's buffer and goes bad instead of
// passing its end; an input stream reads a stored record and goes bad when a
// read would pass the record's end. Once bad, a stream stays bad.
class FSStreamC {
public:
    // Longest text a record holds, and the buffer a text is read into.
    static constexpr int MAX_TEXT = 16;
    static constexpr int TEXT_BUFFER = MAX_TEXT + 1;

    // Named, as a buffer of either kind would pick the same constructor.
    static FSStreamC writer(std::uint8_t* o_pBuffer, int i_nSize);
    static FSStreamC reader(const std::uint8_t* i_pData, int i_nLength);

    bool isValid() const;

    bool putByte(char i_cValue);
    bool putShort(std::int16_t i_sValue);
    bool putLong(std::uint32_t i_nValue);
    bool putDouble(double i_dValue);
    bool putText(const char* i_pText);
    bool putBytes(const void* i_pData, int i_nCount);

    bool getByte(char& o_cValue);
    bool getFlag(bool& o_bValue);
    bool getShort(std::int16_t& o_sValue);
    bool getLong(std::uint32_t& o_nValue);
    bool getDouble(double& o_dValue);
    // Reads a text into a buffer of i_nSize bytes (TEXT_BUFFER for records);
    // the stored text must end within it.
    bool getText(char* o_pBuffer, int i_nSize = TEXT_BUFFER);
    bool getBytes(void* o_pData, int i_nCount);

    bool good() const { return m_bGood; }
    // Bytes written (output) or read (input) so far.
    int count() const { return m_nPos; }
    // Bytes of an input stream not read yet: a field that later records
    // append is read only when it is there.
    int left() const { return m_bGood ? m_nSize - m_nPos : 0; }

private:
    FSStreamC() = default;
    bool reserve(int i_nCount);

    std::uint8_t* m_pOut = nullptr;
    const std::uint8_t* m_pIn = nullptr;
    int m_nSize = 0;
    int m_nPos = 0;
    bool m_bGood = true;
};
