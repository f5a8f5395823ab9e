// Byte streams over UI package entries.
//
// Every multi-byte number in a package is big-endian, whatever the host. The
// input side is a cursor over package memory (nothing is copied, so glyph
// tables and texts can be referenced in place); the output side grows in
// memory and is what the layout compiler serialises widgets and fonts into.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Big-endian conversions used wherever package bytes are read or written.
inline std::uint16_t readBe16(const std::uint8_t* i_p)
{
    return static_cast<std::uint16_t>((i_p[0] << 8) | i_p[1]);
}

inline std::uint32_t readBe32(const std::uint8_t* i_p)
{
    return (std::uint32_t{i_p[0]} << 24) | (std::uint32_t{i_p[1]} << 16) | (std::uint32_t{i_p[2]} << 8) |
           std::uint32_t{i_p[3]};
}

inline void writeBe16(std::uint8_t* o_p, std::uint16_t i_value)
{
    o_p[0] = static_cast<std::uint8_t>(i_value >> 8);
    o_p[1] = static_cast<std::uint8_t>(i_value);
}

inline void writeBe32(std::uint8_t* o_p, std::uint32_t i_value)
{
    o_p[0] = static_cast<std::uint8_t>(i_value >> 24);
    o_p[1] = static_cast<std::uint8_t>(i_value >> 16);
    o_p[2] = static_cast<std::uint8_t>(i_value >> 8);
    o_p[3] = static_cast<std::uint8_t>(i_value);
}

// Read cursor over a caller-owned buffer. A read byte comes back as a signed
// 8-bit value, so 0xFF reads as -1 just like EOF; readers keep the low 8 bits.
class UIStreamC {
public:
    UIStreamC(const std::uint8_t* i_pBuf, std::int32_t i_bufLen);
    virtual ~UIStreamC() = default;
    UIStreamC(const UIStreamC&) = default;
    UIStreamC& operator=(const UIStreamC&) = default;

    virtual bool isValid() const;
    // Called when putBack cannot step back; EOF and no change.
    virtual int putBackFailed(int i_byte);

    std::int32_t getOffset() const;
    const std::uint8_t* getBufBegin() const { return m_pBufBegin; }

    int getByte();
    int peekByte() const;
    std::int32_t read(void* o_pDest, std::int32_t i_count);
    int putBack(int i_byte);

private:
    const std::uint8_t* m_pBufBegin = nullptr;
    const std::uint8_t* m_pBufEnd = nullptr;
    const std::uint8_t* m_pCurrent = nullptr;
};

class UIIStreamC {
public:
    UIIStreamC(const std::uint8_t* i_pBuf, std::int32_t i_bufLen);
    UIIStreamC(const char* i_pBuf, std::int32_t i_bufLen);
    virtual ~UIIStreamC() = default;

    virtual bool isValid() const { return m_stream.isValid(); }

    int get();
    int peek();
    // Raw run of bytes (font names, glyph data); the count read is returned
    // and becomes the last count.
    std::int32_t read(void* o_pDest, std::int32_t i_count);
    bool readShortBe(std::int16_t& o_value);
    bool readLongBe(std::int32_t& o_value);
    // The next big-endian short without consuming it; EOF when fewer than two
    // bytes are left or either byte is 0xFF.
    int peekShortBe();

    const UIStreamC& getStreamBuf() const { return m_stream; }
    std::int32_t getLastCount() const { return m_lastCount; }

private:
    UIStreamC m_stream;
    std::int32_t m_lastCount = -1;
};

// Growing in-memory output; shorts and longs follow the byte-order target.
class UIOStreamC {
public:
    enum TargetT : std::uint8_t { TGT_UNDEFINED = 0, TGT_HOST = 1, TGT_INSTRUMENT = 2 };

    UIOStreamC() = default;
    virtual ~UIOStreamC() = default;

    virtual bool isValid() const { return m_target <= TGT_INSTRUMENT; }

    void setTarget(TargetT i_target) { m_target = i_target; }
    TargetT getTarget() const { return m_target; }

    // Without a target nothing is written and the result is false: guessing a
    // byte order would silently produce a package the instrument misreads.
    bool writeShort(std::int16_t i_value);
    bool writeLong(std::int32_t i_value);

    void put(std::uint8_t i_byte) { m_bytes.push_back(i_byte); }
    void write(const void* i_pData, std::size_t i_count);

    const std::uint8_t* getData() const { return m_bytes.data(); }
    std::size_t getCount() const { return m_bytes.size(); }

private:
    std::vector<std::uint8_t> m_bytes;
    TargetT m_target = TGT_UNDEFINED;
};
