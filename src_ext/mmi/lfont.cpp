/*
 * Loads a bitmap font, finds glyphs in it and writes it back. The glyph data is a row of equal
 * records, each a two-byte big-endian character code followed by the bitmap. Reading from a stream
 * points the font at records inside the stream's buffer, whereas setFromFile keeps a converted
 * copy of its own; both then have takeHeader derive the record size, type and bitmap settings from
 * the header. Lookups go from getGlyph or hasChar to getGlyphData, which needs loaded records.
 */
#include "lib_mmi/lfont.h"

#include <cstdio>
#include <cstring>

#include "lib_mmi/uistream.h"
#include "plat/debug.h"

namespace {

// Moves the stream over up to i_count bytes; returns how many there were.
std::int32_t skipBytes(UIIStreamC& io_rUiin, std::int32_t i_count)
{
    std::uint8_t scratch[64];
    std::int32_t skipped = 0;
    // A request for 150 bytes is read as 64, 64 and 22. A read shorter than asked ends the loop,
    // so the sum tells what the stream really held.
    while (skipped < i_count) {
        const std::int32_t chunk = std::min<std::int32_t>(i_count - skipped, sizeof(scratch));
        const std::int32_t got = io_rUiin.read(scratch, chunk);
        skipped += got;
        if (got < chunk) {
            break;
        }
    }
    return skipped;
}

bool readByte(UIIStreamC& io_rUiin, std::uint8_t& o_byte)
{
    return io_rUiin.read(&o_byte, 1) == 1;
}

bool readUShort(UIIStreamC& io_rUiin, std::uint16_t& o_value)
{
    std::int16_t value = 0;
    if (!io_rUiin.readShortBe(value)) {
        return false;
    }
    // The cast keeps the bits: FF FE arrives as -2 and leaves as 65534.
    o_value = static_cast<std::uint16_t>(value);
    return true;
}

int pageBytesOf(int i_width, int i_height)
{
    // Eight rows share one byte per column, and a partly used group of rows counts in full: 12 by
    // 14 pixels take 12 * 2 = 24 bytes.
    return i_width * ((i_height + 7) / 8);
}

} // namespace

LFontC::LFontC()
    : m_pGlyphData(nullptr), m_usRecordSize(0), m_usMinCode(0), m_usMaxCode(0)
{
}

LFontC::~LFontC() = default;

std::uint16_t LFontC::getNumChars() const
{
    return m_header.m_usGlyphCount;
}

bool LFontC::hasChar(std::uint16_t i_code) const
{
    return getGlyphData(i_code) != nullptr;
}

const BitmapC* LFontC::getGlyph(std::uint16_t i_code)
{
    const std::uint8_t* pData = getGlyphData(i_code);
    if (nullptr == pData) {
        return nullptr;
    }
    // The bitmap is a member shared by all calls, so the next getGlyph changes what an earlier
    // result shows.
    m_glyphBmp.setData(pData);
    return &m_glyphBmp;
}

const std::uint8_t* LFontC::getGlyphData(std::uint16_t i_code) const
{
    const bool bPre = nullptr != m_pGlyphData;
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT(true == bPre);
    const std::uint16_t count = m_header.m_usGlyphCount;
    // A failed assert can return to its caller, so the null and empty cases are tested again
    // before a record is touched.
    if (!bPre || 0 == count || i_code < m_usMinCode || i_code > m_usMaxCode) {
        return nullptr;
    }
    if (m_type & TYPE_CONSECUTIVE) {
        // A font that claims consecutive codes but has gaps must not send
        // the lookup past its last record.
        const int index = i_code - m_usMinCode;
        if (index >= count) {
            return nullptr;
        }
        // With a first code of 32 and records of 26 bytes, code 65 is record 33 at byte 858; the 2
        // steps over its code to the bitmap.
        return m_pGlyphData + index * m_usRecordSize + 2;
    }
    // Without the consecutive flag the records must be sorted by ascending code, or halving the
    // range would miss characters that are there.
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const std::uint8_t* pRecord = m_pGlyphData + mid * m_usRecordSize;
        const std::uint16_t code = readBe16(pRecord);
        if (code == i_code) {
            return pRecord + 2;
        }
        if (code < i_code) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return nullptr;
}

bool LFontC::read(UIIStreamC& io_rUiin)
{
    bool bRet = true;
    // Reports a failed check of the entry and remembers it.
    auto check = [&bRet](bool i_bOk) {
        if (!i_bOk) {
            bRet = false;
            QUARLO_ASSERT(true == bRet);
        }
        return i_bOk;
    };

    // Clearing the old records first means that after a failed read getGlyphData returns null
    // instead of glyphs of the previous font.
    m_pOwnRecords.reset();
    m_pGlyphData = nullptr;
    m_usMinCode = 0;
    m_usMaxCode = 0;
    FontHeaderS header;

    for (std::uint8_t expected : MAGIC) {
        const int byte = io_rUiin.get();
        // EOF is ruled out before the cast, which would turn it into an ordinary byte value.
        if (!check(byte != EOF && static_cast<std::uint8_t>(byte) == expected)) {
            return false;
        }
    }
    std::memcpy(header.m_aucMagic, MAGIC, sizeof(MAGIC));

    // The chain stops at the first field that comes up short and bComplete carries this on, so one
    // check covers all fields. The order of the calls is the layout of the entry and must match
    // write.
    bool bComplete = io_rUiin.readLongBe(header.m_lHeaderLength) && io_rUiin.readLongBe(header.m_lGlyphDataSize) &&
                     readUShort(io_rUiin, header.m_usId) &&
                     io_rUiin.read(header.m_acName, FontHeaderS::NAME_BYTES) == FontHeaderS::NAME_BYTES;
    for (std::uint16_t& rKept : header.m_ausKept) {
        bComplete = bComplete && readUShort(io_rUiin, rKept);
    }
    bComplete = bComplete && readByte(io_rUiin, header.m_ucWidth) && readByte(io_rUiin, header.m_ucHeight) &&
                readUShort(io_rUiin, header.m_usBytesPerGlyph) && readUShort(io_rUiin, header.m_usGlyphCount) &&
                readUShort(io_rUiin, header.m_usType) && readUShort(io_rUiin, header.m_usStatus) &&
                readUShort(io_rUiin, header.m_usLast);
    if (!check(bComplete)) {
        return false;
    }

    // The two code bytes keep this at 2 or more, so the division below cannot meet a zero.
    const int recordSize = header.m_usBytesPerGlyph + 2;
    // All three checks run before bRet is examined, so each mismatch is reported. A 12 by 14 font
    // must state 24 bytes per glyph; its records then take 26, and 2600 bytes of data must go with
    // a count of 100.
    check(header.m_usBytesPerGlyph == pageBytesOf(header.m_ucWidth, header.m_ucHeight));
    check(header.m_lGlyphDataSize >= 0 && header.m_usGlyphCount == header.m_lGlyphDataSize / recordSize);
    // The records are taken to start at the current position, so it must equal the stated header
    // length.
    check(header.m_lHeaderLength == io_rUiin.getStreamBuf().getOffset());
    if (!bRet) {
        return false;
    }

    // The records are used where they lie, so all of them must lie inside
    // the entry: a font that claims more glyph data than its entry holds is
    // refused rather than read from whatever follows it.
    header.m_pGlyphRecords = io_rUiin.getStreamBuf().getBufBegin() + io_rUiin.getStreamBuf().getOffset();
    const std::int32_t skipped = skipBytes(io_rUiin, header.m_lGlyphDataSize);
    if (skipped != header.m_lGlyphDataSize) {
        plat::debugPrintf("LFontC::read: font %u claims %d bytes of glyph data, its entry holds %d\n",
                          static_cast<unsigned>(header.m_usId), static_cast<int>(header.m_lGlyphDataSize),
                          static_cast<int>(skipped));
        check(false);
        return false;
    }

    m_header = header;
    // No copy is made, so the stream's buffer must stay alive and unchanged for as long as the
    // font uses it.
    m_pGlyphData = header.m_pGlyphRecords;
    // Has to come before the code range is read, since it sets m_usRecordSize: with three records
    // of 26 bytes the last code sits at byte 52.
    takeHeader();
    if (m_header.m_usGlyphCount > 0) {
        m_usMinCode = readBe16(m_pGlyphData);
        m_usMaxCode = readBe16(m_pGlyphData + m_usRecordSize * (m_header.m_usGlyphCount - 1));
    }
    return bRet;
}

// Both callers fill m_header and m_pGlyphData first, as the values set here derive from them.
void LFontC::takeHeader()
{
    m_usRecordSize = static_cast<std::uint16_t>(m_header.m_usBytesPerGlyph + 2);
    m_size = SizeC(m_header.m_ucWidth, m_header.m_ucHeight);
    // The name field need not hold its terminator: it is taken up to the
    // first zero byte or to the end of the field.
    char name[FontHeaderS::NAME_BYTES + 1] = {};
    std::memcpy(name, m_header.m_acName, FontHeaderS::NAME_BYTES);
    m_name = WStringC(name);
    m_id = m_header.m_usId;
    m_type = m_header.m_usType;
    m_status = m_header.m_usStatus;
    m_glyphBmp.setType(m_type);
    m_glyphBmp.setSize(m_size);
    m_glyphBmp.setData(m_pGlyphData);
}

bool LFontC::setFromFile(const FontHeaderS& i_rHeader)
{
    m_pOwnRecords.reset();
    m_pGlyphData = nullptr;
    m_usMinCode = 0;
    m_usMaxCode = 0;
    m_header = i_rHeader;
    // The caller's pointer is dropped at once, so a refused header leaves no reference to memory
    // the font does not own.
    m_header.m_pGlyphRecords = nullptr;

    const std::int32_t size = i_rHeader.m_lGlyphDataSize;
    if (!QUARLO_ASSERT(size >= 0 && (0 == size || nullptr != i_rHeader.m_pGlyphRecords))) {
        return false;
    }
    m_pOwnRecords = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
    if (size > 0) {
        std::memcpy(m_pOwnRecords.get(), i_rHeader.m_pGlyphRecords, static_cast<std::size_t>(size));
    }
    // The package holds the codes big-endian, whatever the host.
    const int recordSize = i_rHeader.m_usBytesPerGlyph + 2;
    // Only whole records are converted. Fetching the code by memcpy also works at odd addresses,
    // which records of odd size lead to. On a little-endian host code 0x0041 lies as 41 00 and is
    // rewritten as 00 41, while the bitmap bytes stay as copied.
    for (std::int32_t offset = 0; offset + recordSize <= size; offset += recordSize) {
        std::uint16_t code = 0;
        std::memcpy(&code, i_rHeader.m_pGlyphRecords + offset, sizeof(code));
        writeBe16(m_pOwnRecords.get() + offset, code);
    }
    m_pGlyphData = m_pOwnRecords.get();
    m_header.m_pGlyphRecords = m_pGlyphData;
    takeHeader();
    return isValid();
}

bool LFontC::write(UIOStreamC& io_rUiout) const
{
    if (!QUARLO_ASSERT(nullptr != m_pGlyphData)) {
        return false;
    }
    io_rUiout.write(m_header.m_aucMagic, sizeof(m_header.m_aucMagic));
    bool bOk = io_rUiout.writeLong(m_header.m_lHeaderLength);
    // The write stands left of && so that it still runs after an earlier failure.
    bOk = io_rUiout.writeLong(m_header.m_lGlyphDataSize) && bOk;
    bOk = io_rUiout.writeShort(static_cast<std::int16_t>(m_header.m_usId)) && bOk;
    io_rUiout.write(m_header.m_acName, FontHeaderS::NAME_BYTES);
    for (std::uint16_t kept : m_header.m_ausKept) {
        bOk = io_rUiout.writeShort(static_cast<std::int16_t>(kept)) && bOk;
    }
    io_rUiout.put(m_header.m_ucWidth);
    io_rUiout.put(m_header.m_ucHeight);
    for (std::uint16_t value : {m_header.m_usBytesPerGlyph, m_header.m_usGlyphCount, m_header.m_usType,
                                m_header.m_usStatus, m_header.m_usLast}) {
        bOk = io_rUiout.writeShort(static_cast<std::int16_t>(value)) && bOk;
    }
    if (m_header.m_lGlyphDataSize > 0) {
        io_rUiout.write(m_pGlyphData, static_cast<std::size_t>(m_header.m_lGlyphDataSize));
    }
    return bOk;
}

// Bytes per glyph may exceed what the bitmap needs here, although read insists on equality. As for
// the product, 2521 records of 26 bytes make 65546, which 16 bits would cut to 10.
bool LFontC::isValid() const
{
    const int width = m_size.getX();
    const int height = m_size.getY();
    // The count and the data size are compared in full: a 16-bit product
    // could let a font claim fewer records than its data size says.
    return FontC::isValid() && m_glyphBmp.getType() == m_type && m_glyphBmp.getSize() == m_size &&
           m_header.m_usBytesPerGlyph >= pageBytesOf(width, height) &&
           m_usRecordSize == m_header.m_usBytesPerGlyph + 2 &&
           static_cast<std::int32_t>(m_header.m_usGlyphCount) * m_usRecordSize == m_header.m_lGlyphDataSize &&
           nullptr != m_pGlyphData;
}
