/*
 * Stores a file's records in flash sectors: each block has a header, an extension naming its file,
 * an index growing upwards and record bytes growing downwards from the block's end. formatBlock
 * prepares a sector, attach rebuilds a handle's pointers from flash, assignFile gives the block to
 * a file, and allocateRecord followed by writeRecord stores data. Status and flag words are kept
 * inverted, so raising a bit only turns flash bits from 1 to 0 and needs no erase. The cursor
 * steps through one block's index, and the filter built on it skips entries that do not match.
 */
#include "lib_fld/block.h"

#include <algorithm>
#include <cstring>

#include "lib_fld/flashsim.h"
#include "plat/debug.h"

namespace {

// Header fields.
constexpr int OFS_MAGIC = 0;
constexpr int OFS_VERSION = 4;
constexpr int OFS_STATUS = 8;
constexpr int OFS_BLOCK_ADDRESS = 12;
constexpr int OFS_BLOCK_SIZE = 16;
constexpr int OFS_INDEX_OFFSET = 20;
constexpr int OFS_EXT_SIZE = 24;
// Extension fields, from the extension's start.
constexpr int EXT_NAME_FIELD = 18;  // 16 characters, terminator and a zero byte
// The name field ends at byte 17, so bytes 18 and 19 lie unused before the tag; assignFile leaves
// them at 0xFF.
constexpr int EXT_TAG = 20;
constexpr int EXT_SEQUENCE = 24;

// Copying the bytes works at any alignment, which a cast pointer would not. The value is in the
// machine's own byte order, as putU32 stores it.
std::uint32_t readU32(const std::uint8_t* i_p)
{
    std::uint32_t value;
    std::memcpy(&value, i_p, sizeof value);
    return value;
}

std::uint16_t readU16(const std::uint8_t* i_p)
{
    std::uint16_t value;
    std::memcpy(&value, i_p, sizeof value);
    return value;
}

void putU32(std::uint8_t* o_p, std::uint32_t i_nValue)
{
    std::memcpy(o_p, &i_nValue, sizeof i_nValue);
}

void putU16(std::uint8_t* o_p, std::uint16_t i_nValue)
{
    std::memcpy(o_p, &i_nValue, sizeof i_nValue);
}

bool isErased(const std::uint8_t* i_p, std::uint32_t i_nLength)
{
    return std::all_of(i_p, i_p + i_nLength, [](std::uint8_t b) { return b == 0xFF; });
}

} // namespace

// ---------------------------------------------------------------------------
// Driver wrappers

bool getFlashLayout(std::uint8_t*& o_pBase, std::uint32_t& o_nBlockSize, int& o_nBlockCount)
{
    std::uint32_t size = 0;
    o_pBase = nullptr;
    o_nBlockSize = FlashROMSimC::SECTOR_SIZE;
    o_nBlockCount = 0;
    if (flashGetInfo(o_pBase, size) != RC_OK || o_pBase == nullptr) {
        return false;
    }
    // The division drops a rest smaller than a sector.
    o_nBlockCount = static_cast<int>(size / o_nBlockSize);
    return true;
}

bool eraseSectorAt(const std::uint8_t* i_pAddress)
{
    std::uint16_t device = 0;
    std::uint16_t sectorId = 0;
    return flashGetSectorId(device, sectorId, i_pAddress) == RC_OK && flashEraseSector(sectorId) == RC_OK;
}

bool programFlash(std::uint8_t* i_pDst, const void* i_pSrc, std::uint32_t i_nLength)
{
    return flashProgram(static_cast<const std::uint8_t*>(i_pSrc), i_pDst, i_nLength) == RC_OK;
}

bool compareFlash(const void* i_pA, const void* i_pB, std::uint32_t i_nLength)
{
    return std::memcmp(i_pA, i_pB, i_nLength) == 0;
}

bool callFlashReserved0()
{
    return flashReserved0() == RC_OK;
}

bool callFlashReserved2(std::uint32_t i_nArg1, std::uint32_t i_nArg2)
{
    return flashReserved2(i_nArg1, i_nArg2) == RC_OK;
}

bool callFlashReserved3(std::uint32_t i_nArg1, std::uint32_t i_nArg2, std::uint32_t i_nArg3)
{
    return flashReserved3(i_nArg1, i_nArg2, i_nArg3) == RC_OK;
}

// ---------------------------------------------------------------------------
// Formatting

bool formatBlock(std::uint8_t* i_pAddress, std::uint32_t i_nBlockOffset, std::uint32_t i_nLength)
{
    if (!QUARLO_ASSERT(i_pAddress!=0)) {
        return false;
    }
    if (!isErased(i_pAddress, i_nLength)) {
        // An erase cut short leaves part of the old block. Its magic goes
        // first, so that no rest of it is ever read as the old file's block
        // over erased records: the start-up scan formats it anew. Whether
        // this verifies does not matter, the erase follows.
        const std::uint32_t noMagic = 0;
        programFlash(i_pAddress + OFS_MAGIC, &noMagic, sizeof noMagic);
        if (!eraseSectorAt(i_pAddress) || !isErased(i_pAddress, i_nLength)) {
            return false;
        }
    }
    std::uint8_t header[FlashBlockC::HEADER_SIZE];
    putU32(header + OFS_MAGIC, FlashBlockC::MAGIC);
    putU32(header + OFS_VERSION, FlashBlockC::VERSION);
    putU32(header + OFS_STATUS, ~FlashBlockC::BLK_WRITING);
    putU32(header + OFS_BLOCK_ADDRESS, i_nBlockOffset);
    putU32(header + OFS_BLOCK_SIZE, i_nLength);
    putU32(header + OFS_INDEX_OFFSET, FlashBlockC::INDEX_OFFSET);
    putU32(header + OFS_EXT_SIZE, FlashBlockC::EXT_SIZE);
    // The first write carries BLK_WRITING alone. If it fails, the header is written once more with
    // BLK_FAILED, so that isFree refuses the block should its magic and version be readable.
    if (!programFlash(i_pAddress, header, sizeof header)) {
        putU32(header + OFS_STATUS, ~(FlashBlockC::BLK_WRITING | FlashBlockC::BLK_FAILED));
        programFlash(i_pAddress, header, sizeof header);
        return false;
    }
    // BLK_FORMATTED is raised only after the whole header was reported as written. A stop before
    // this point leaves a block that attach may accept but isFree does not, so no file is given a
    // half-made block.
    putU32(header + OFS_STATUS, ~(FlashBlockC::BLK_WRITING | FlashBlockC::BLK_FORMATTED));
    return programFlash(i_pAddress, header, sizeof header);
}

// ---------------------------------------------------------------------------
// FlashBlockC

bool FlashBlockC::isValid() const
{
    // An empty handle counts as valid as long as its other pointers are null too. An attached one
    // is checked against the flash itself, so it turns invalid when its sector is erased
    // underneath it.
    if (m_pBlockStart == nullptr) {
        return m_pBlockHeader == nullptr && m_pIndexEnd == nullptr;
    }
    return readU32(m_pBlockHeader + OFS_MAGIC) == MAGIC && readU32(m_pBlockHeader + OFS_VERSION) == VERSION;
}

void FlashBlockC::clear()
{
    *this = FlashBlockC();
}

// Derives all pointers from the flash contents, so nothing but the sector has to survive a
// restart. A wrong magic or version returns before the handle is touched; the later failures empty
// it.
bool FlashBlockC::attach(std::uint8_t* i_pAddress)
{
    if (i_pAddress == nullptr || readU32(i_pAddress + OFS_MAGIC) != MAGIC ||
        readU32(i_pAddress + OFS_VERSION) != VERSION) {
        return false;
    }
    const std::uint32_t blockSize = readU32(i_pAddress + OFS_BLOCK_SIZE);
    const std::uint32_t indexOffset = readU32(i_pAddress + OFS_INDEX_OFFSET);
    // A header that does not describe one of our blocks is not followed.
    if (blockSize != FlashROMSimC::SECTOR_SIZE || indexOffset < static_cast<std::uint32_t>(INDEX_OFFSET) ||
        indexOffset % ENTRY_SIZE != 0 || indexOffset + ENTRY_SIZE > blockSize) {
        clear();
        return false;
    }
    m_pBlockStart = i_pAddress;
    m_nBlockSize = blockSize;
    m_pBlockHeader = i_pAddress;
    m_pBlockHeaderExt = i_pAddress + HEADER_SIZE;
    m_pIndexStart = i_pAddress + indexOffset;
    m_pIndexEnd = nullptr;
    // The first fully erased slot marks the end of the index. Slots are filled in order without
    // gaps, so the search can stop there.
    for (std::uint8_t* pSlot = m_pIndexStart; pSlot + ENTRY_SIZE <= m_pBlockStart + m_nBlockSize;
         pSlot += ENTRY_SIZE) {
        if (isErased(pSlot, ENTRY_SIZE)) {
            m_pIndexEnd = pSlot;
            break;
        }
    }
    // An index without an erased slot has no end marker, and a new entry would have no place to
    // go; such a block is not attached.
    if (m_pIndexEnd == nullptr) {
        clear();
        return false;
    }
    // Records grow downwards, so the lowest usable offset is where the free gap ends. Offsets 900
    // and 850 give 850; with no usable entry the start stays at the block's end. Entries with a
    // negative offset are passed over.
    m_pRecordsStart = m_pBlockStart + m_nBlockSize;
    const int count = getRecordCount();
    for (int i = 0; i < count; ++i) {
        const int offset = recordOffset(i);
        if (offset >= 0) {
            m_pRecordsStart = std::min(m_pRecordsStart, m_pBlockStart + offset);
        }
    }
    return true;
}

std::uint32_t FlashBlockC::getStatus() const
{
    if (!QUARLO_ASSERT(m_pBlockHeader!=0)) {
        return 0;
    }
    return ~readU32(m_pBlockHeader + OFS_STATUS);
}

// Bits can only be added; taking one back needs an erase. With no bit set the stored word is
// 0xFFFFFFFF; adding 0x4 stores 0xFFFFFFFB, and adding 0x1 after that stores 0xFFFFFFFA.
bool FlashBlockC::addStatus(std::uint32_t i_nBits)
{
    if (!QUARLO_ASSERT(m_pBlockHeader!=0)) {
        return false;
    }
    std::uint8_t word[4];
    putU32(word, ~(getStatus() | i_nBits));
    return programFlash(m_pBlockHeader + OFS_STATUS, word, sizeof word);
}

const char* FlashBlockC::getFileName() const
{
    if (!QUARLO_ASSERT(m_pBlockHeaderExt!=0)) {
        return nullptr;
    }
    // An erased extension means that no file was assigned. An assigned block never reads like
    // this, because assignFile fills the name field with zeros first; even a null name then comes
    // back as an empty string. The returned pointer leads into flash and is good only until the
    // sector is erased.
    if (readU32(m_pBlockHeaderExt) == 0xFFFFFFFF) {
        return nullptr;
    }
    // The name field always carries its terminator; without one the
    // extension was not written by us and names no file.
    const char* pName = reinterpret_cast<const char*>(m_pBlockHeaderExt);
    if (std::memchr(pName, 0, MAX_NAME + 1) == nullptr) {
        return nullptr;
    }
    return pName;
}

std::uint32_t FlashBlockC::getFileTag() const
{
    if (!QUARLO_ASSERT(m_pBlockHeaderExt!=0)) {
        return 0;
    }
    return readU32(m_pBlockHeaderExt + EXT_TAG);
}

std::uint16_t FlashBlockC::getSequence() const
{
    if (!QUARLO_ASSERT(m_pBlockHeaderExt!=0)) {
        return 0;
    }
    return readU16(m_pBlockHeaderExt + EXT_SEQUENCE);
}

// BLK_ALLOCATING already rules a block out, so one whose assignment began but did not finish is
// not handed out a second time.
bool FlashBlockC::isFree() const
{
    if (!isAttached()) {
        return false;
    }
    const std::uint32_t status = getStatus();
    return (status & BLK_FORMATTED) != 0 && (status & (BLK_ALLOCATING | BLK_FAILED)) == 0;
}

bool FlashBlockC::assignFile(const char* i_pName, std::uint32_t i_nTag, std::uint16_t i_nSequence)
{
    if (!QUARLO_ASSERT(0!=m_pBlockHeader && 0!=m_pBlockHeaderExt)) {
        return false;
    }
    const std::uint32_t status = getStatus();
    if ((status & (BLK_EXCLUDED | BLK_FULL | BLK_ALLOCATING | BLK_FAILED)) != 0 ||
        (status & BLK_FORMATTED) == 0) {
        return false;
    }
    // The order matters: BLK_ALLOCATING, then the extension, then BLK_ALLOCATED. If the sequence
    // is cut, the first bit without the last shows that the name, tag and sequence number may be
    // incomplete.
    if (!addStatus(BLK_ALLOCATING)) {
        addStatus(BLK_FAILED);
        return false;
    }
    std::uint8_t ext[EXT_SIZE];
    // Bytes left at 0xFF stay as erased in flash. The zeroed name field supplies the terminator,
    // also for a name cut at MAX_NAME characters.
    std::memset(ext, 0xFF, sizeof ext);
    std::memset(ext, 0, EXT_NAME_FIELD);
    if (i_pName != nullptr) {
        std::memcpy(ext, i_pName, strnlen(i_pName, MAX_NAME));
    }
    putU32(ext + EXT_TAG, i_nTag);
    putU16(ext + EXT_SEQUENCE, i_nSequence);
    if (!programFlash(m_pBlockHeaderExt, ext, sizeof ext)) {
        addStatus(BLK_FAILED);
        return false;
    }
    return addStatus(BLK_ALLOCATED);
}

// Returns the longest record that allocateRecord would still take: the gap between index and
// records, less RECORD_OVERHEAD. A block marked BLK_FULL reports 0 even if its gap could hold a
// short record, which keeps later records out of it.
int FlashBlockC::getFreeSpace() const
{
    if (m_pBlockStart == nullptr || (getStatus() & BLK_FULL) != 0) {
        return 0;
    }
    const auto space = m_pRecordsStart - m_pIndexEnd - RECORD_OVERHEAD;
    return space > 0 ? static_cast<int>(space) : 0;
}

// Only reserves the room; the bytes follow with writeRecord. Until then the entry carries
// REC_ALLOCATED without REC_WRITTEN.
bool FlashBlockC::allocateRecord(int i_nLength, int& o_nIndex)
{
    o_nIndex = -1;
    // A record has at least its type byte; a length of 0 would alias the
    // record above it.
    if (i_nLength <= 0 || getFreeSpace() < i_nLength) {
        return false;
    }
    std::uint8_t* pStart = m_pRecordsStart - i_nLength;
    const int recIndex = appendIndexEntry(pStart, REC_ALLOCATED);
    if (recIndex < 0) {
        return false;
    }
    // Moved only once the entry is in the index, so a failed append does not use up record space.
    m_pRecordsStart = pStart;
    QUARLO_ASSERT(recIndex<0x8000);
    o_nIndex = recIndex;
    return true;
}

int FlashBlockC::appendIndexEntry(std::uint8_t* i_pRecordStart, std::uint16_t i_nFlags)
{
    if (!QUARLO_ASSERT(m_pIndexEnd!=0)) {
        return -1;
    }
    const auto offset = i_pRecordStart - m_pBlockStart;
    // 0xFFFF is what an erased offset field reads, so the highest offset allowed is one below it.
    if (offset < 0 || offset > 0xFFFE) {
        return -1;
    }
    std::uint8_t entry[ENTRY_SIZE];
    putU16(entry + ENTRY_OFFSET, static_cast<std::uint16_t>(offset));
    putU16(entry + ENTRY_FLAGS, static_cast<std::uint16_t>(~i_nFlags));
    // A reported failure has three outcomes. If the slot is still erased, it stays the end marker
    // and can be tried again; if it holds something else, it is marked bad and passed; if it holds
    // exactly the wanted entry, the append counts as done.
    if (!programFlash(m_pIndexEnd, entry, sizeof entry)) {
        if (isErased(m_pIndexEnd, ENTRY_SIZE)) {
            return -1;
        }
        if (!compareFlash(m_pIndexEnd, entry, sizeof entry)) {
            // The slot is spent: mark it so that every reader skips it.
            putU16(entry + ENTRY_FLAGS, static_cast<std::uint16_t>(~(i_nFlags | REC_BAD)));
            programFlash(m_pIndexEnd, entry, sizeof entry);
            m_pIndexEnd += ENTRY_SIZE;
            return -1;
        }
    }
    // Taken before the end moves on. Spent slots are counted too, so a record's index always
    // matches its place in flash and never shifts.
    const int index = static_cast<int>((m_pIndexEnd - m_pIndexStart) / ENTRY_SIZE);
    m_pIndexEnd += ENTRY_SIZE;
    return index;
}

// Reads the present flags and writes back only the flag half of the entry; the offset is not
// touched. A bit once raised stays until the block is erased.
bool FlashBlockC::addRecordFlags(int i_nIndex, std::uint16_t i_nBits)
{
    std::uint16_t flags = 0;
    if (!getRecordFlags(i_nIndex, flags)) {
        return false;
    }
    std::uint8_t word[2];
    putU16(word, static_cast<std::uint16_t>(~(flags | i_nBits)));
    return programFlash(m_pIndexStart + i_nIndex * ENTRY_SIZE + ENTRY_FLAGS, word, sizeof word);
}

// A record ends where the nearest earlier usable one starts, since each is placed directly below
// the last. In a block of 1000 bytes, records of 100 and 50 bytes start at 900 and 850: record 0
// ends at 1000, record 1 at 900, which gives its 50 bytes back. No length is stored, so an entry
// with a negative offset must be skipped here.
int FlashBlockC::recordEnd(int i_nIndex) const
{
    for (int i = i_nIndex - 1; i >= 0; --i) {
        const int offset = recordOffset(i);
        if (offset >= 0) {
            return offset;
        }
    }
    return static_cast<int>(m_nBlockSize);
}

const std::uint8_t* FlashBlockC::getRecordData(int i_nIndex) const
{
    const std::uint8_t* pData = nullptr;
    int length = 0;
    return getRecord(i_nIndex, pData, length) ? pData : nullptr;
}

// Looks back over unusable entries through recordEnd to find the length. The pointer leads
// straight into flash, and the length is the room reserved, not the number of bytes written. A
// size of 0 is a failure here, whereas getRecordSize returns it.
bool FlashBlockC::getRecordAfterGap(int i_nIndex, const std::uint8_t*& o_pData, int& o_nLength) const
{
    o_pData = nullptr;
    o_nLength = 0;
    if (!QUARLO_ASSERT(i_nIndex>=0) || !hasEntry(i_nIndex)) {
        return false;
    }
    const int offset = recordOffset(i_nIndex);
    if (offset < 0) {
        return false;
    }
    const int size = recordEnd(i_nIndex) - offset;
    if (!QUARLO_ASSERT(size>=0) || size == 0) {
        return false;
    }
    o_pData = m_pBlockStart + offset;
    o_nLength = size;
    return true;
}

int FlashBlockC::getRecordSize(int i_nIndex) const
{
    if (!QUARLO_ASSERT(i_nIndex>=0) || !hasEntry(i_nIndex)) {
        return -1;
    }
    const int offset = recordOffset(i_nIndex);
    if (offset < 0) {
        return -1;
    }
    const int size = recordEnd(i_nIndex) - offset;
    if (!QUARLO_ASSERT(size>=0)) {
        return -1;
    }
    return size;
}

// The data may be shorter than the reserved room; the rest is then left as it was, and
// getRecordSize still reports the full room.
bool FlashBlockC::writeRecord(int i_nIndex, const std::uint8_t* i_pData, int i_nLength)
{
    const int size = hasEntry(i_nIndex) ? getRecordSize(i_nIndex) : -1;
    if (size <= 0 || i_pData == nullptr || i_nLength <= 0 || i_nLength > size) {
        return false;
    }
    // REC_WRITTEN comes after the data, so a write that fails or is cut short does not leave a
    // record that claims to be complete.
    if (!programFlash(m_pBlockStart + recordOffset(i_nIndex), i_pData, static_cast<std::uint32_t>(i_nLength))) {
        return false;
    }
    return addRecordFlags(i_nIndex, REC_WRITTEN);
}

// The length must equal the reserved size, so a record written with fewer bytes than were
// allocated does not match those bytes.
bool FlashBlockC::compareRecord(int i_nIndex, const std::uint8_t* i_pData, int i_nLength) const
{
    const std::uint8_t* pRecord = getRecordData(i_nIndex);
    return pRecord != nullptr && i_pData != nullptr && getRecordSize(i_nIndex) == i_nLength &&
           compareFlash(pRecord, i_pData, static_cast<std::uint32_t>(i_nLength));
}

// Checks that header, index, gap and records follow each other in this order, and that the gap is
// blank with at least one slot for the end marker. It reads the whole gap, so its cost grows with
// the free space.
bool FlashBlockC::checkConsistency() const
{
    if (m_pBlockStart == nullptr || !isValid()) {
        return false;
    }
    std::uint8_t* const pEnd = m_pBlockStart + m_nBlockSize;
    if (m_pBlockHeaderExt != m_pBlockStart + HEADER_SIZE || m_pIndexStart < m_pBlockStart + INDEX_OFFSET ||
        m_pIndexStart > m_pIndexEnd || m_pIndexEnd >= m_pRecordsStart || m_pRecordsStart > pEnd) {
        return false;
    }
    return m_pIndexEnd + ENTRY_SIZE <= m_pRecordsStart &&
           isErased(m_pIndexEnd, static_cast<std::uint32_t>(m_pRecordsStart - m_pIndexEnd));
}

std::uint32_t FlashBlockC::getBlockSize() const
{
    if (!QUARLO_ASSERT(m_pBlockHeader!=0)) {
        return 0;
    }
    return readU32(m_pBlockHeader + OFS_BLOCK_SIZE);
}

// ---------------------------------------------------------------------------
// FlashRecordCursorC

bool FlashRecordCursorC::isValid() const
{
    return m_pFlashBlock == nullptr || m_pFlashBlock->isValid();
}

// Position -1 stands before the first entry, so next moves to entry 0.
void FlashRecordCursorC::setBlock(FlashBlockC* i_pFlashBlock)
{
    m_pFlashBlock = i_pFlashBlock;
    m_sIndex = -1;
}

// Position and record count are compared on each call. The place just behind the last record, the
// end marker, is still reported as an index; only what lies beyond it gives -1.
int FlashRecordCursorC::report() const
{
    if (m_pFlashBlock == nullptr || m_sIndex < 0 || m_sIndex > m_pFlashBlock->getRecordCount()) {
        return -1;
    }
    return m_sIndex;
}

int FlashRecordCursorC::first()
{
    if (!QUARLO_ASSERT(m_pFlashBlock!=0)) {
        return -1;
    }
    m_sIndex = 0;
    return report();
}

// With two records, repeated calls from the start position give 0, 1, 2 for the end marker, and
// then -1. The position rests at 3, from where prev returns to 2.
int FlashRecordCursorC::next()
{
    if (!QUARLO_ASSERT(m_pFlashBlock!=0)) {
        return -1;
    }
    // Stop one past the end marker so that stepping never wraps the index.
    if (m_sIndex <= m_pFlashBlock->getRecordCount()) {
        ++m_sIndex;
    }
    return report();
}

// In an empty block this sets -1, unlike first, which reports 0 for the end marker.
int FlashRecordCursorC::last()
{
    if (!QUARLO_ASSERT(m_pFlashBlock!=0)) {
        return -1;
    }
    m_sIndex = static_cast<std::int16_t>(m_pFlashBlock->getRecordCount() - 1);
    return report();
}

int FlashRecordCursorC::prev()
{
    if (!QUARLO_ASSERT(m_pFlashBlock!=0)) {
        return -1;
    }
    if (m_sIndex >= 0) {
        --m_sIndex;
    }
    return report();
}

// The end marker is accepted as a position. A refused index leaves the old position in place.
bool FlashRecordCursorC::setIndex(int i_nIndex)
{
    if (!QUARLO_ASSERT(m_pFlashBlock!=0)) {
        return false;
    }
    if (i_nIndex < 0 || i_nIndex > m_pFlashBlock->getRecordCount()) {
        return false;
    }
    m_sIndex = static_cast<std::int16_t>(i_nIndex);
    return true;
}

bool FlashRecordCursorC::isEmpty() const
{
    return m_pFlashBlock == nullptr || m_pFlashBlock->getRecordCount() == 0;
}

// ---------------------------------------------------------------------------
// FlashRecordFilterC

void FlashRecordFilterC::setFlagFilter(bool i_bOn, std::uint16_t i_nMustHave, std::uint16_t i_nMustNot)
{
    m_bFlagFilter = i_bOn;
    m_nMustHave = i_nMustHave;
    m_nMustNot = i_nMustNot;
}

void FlashRecordFilterC::setTypeFilter(std::uint8_t i_nType)
{
    m_bTypeFilter = true;
    m_nType = i_nType;
}

bool FlashRecordFilterC::accept(int i_nIndex) const
{
    // The end marker is never a record, whatever the filters say.
    if (m_pFlashBlock == nullptr || i_nIndex < 0 || i_nIndex >= m_pFlashBlock->getRecordCount()) {
        return false;
    }
    if (m_bFlagFilter) {
        std::uint16_t flags = 0;
        if (!m_pFlashBlock->getRecordFlags(i_nIndex, flags) || (flags & m_nMustHave) != m_nMustHave ||
            (flags & m_nMustNot) != 0) {
            return false;
        }
    }
    // The type is the record's first byte. A record whose data cannot be reached is refused while
    // this filter is on.
    if (m_bTypeFilter) {
        const std::uint8_t* pRecord = m_pFlashBlock->getRecordData(i_nIndex);
        if (pRecord == nullptr || *pRecord != m_nType) {
            return false;
        }
    }
    return true;
}

// The base class's step is named explicitly: a plain next() would find the filter's own and call
// back into this function for each refused record. The loop ends because accept refuses the end
// marker and the step after it yields -1. The position then rests behind the marker, so prev still
// finds the last match.
int FlashRecordFilterC::forward(int i_nIndex)
{
    while (i_nIndex >= 0 && !accept(i_nIndex)) {
        i_nIndex = FlashRecordCursorC::next();
    }
    return i_nIndex;
}

// Mirror of forward: running out leaves the position at -1, from where next starts again at entry
// 0.
int FlashRecordFilterC::backward(int i_nIndex)
{
    while (i_nIndex >= 0 && !accept(i_nIndex)) {
        i_nIndex = FlashRecordCursorC::prev();
    }
    return i_nIndex;
}

int FlashRecordFilterC::first()
{
    return forward(FlashRecordCursorC::first());
}

int FlashRecordFilterC::next()
{
    return forward(FlashRecordCursorC::next());
}

int FlashRecordFilterC::last()
{
    return backward(FlashRecordCursorC::last());
}

int FlashRecordFilterC::prev()
{
    return backward(FlashRecordCursorC::prev());
}
