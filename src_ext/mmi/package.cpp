/*
 * Keeps a package, a header followed by an index table and a data area, either borrowed from the
 * caller's memory through attach or built in a buffer of its own through build. On attach the
 * header sizes and index entries are checked against the bounds given, and after that lookups go
 * from an id or position through the accessor to a pointer into the data area. The ownership flag
 * decides whether the setters and sortIndex may write and whether release or detach ends the use.
 * Header changes that move parts or entries pass through setGeometry, which repeats the reader's
 * checks before it commits them.
 */
#include "lib_mmi/package.h"

#include <algorithm>
#include <cstring>

#include "lib_mmi/uistream.h"
#include "plat/debug.h"

namespace {

// Header field offsets.
constexpr std::uint32_t OFS_MAGIC = 0;
constexpr std::uint32_t OFS_TYPE = 4;
constexpr std::uint32_t OFS_NAME = 8;
constexpr std::uint32_t OFS_VERSION = 16;
constexpr std::uint32_t OFS_FLAGS = 18;
constexpr std::uint32_t OFS_HEADER_SIZE = 20;
constexpr std::uint32_t OFS_INDEX_SIZE = 22;
constexpr std::uint32_t OFS_DATA_SIZE = 26;
constexpr std::uint32_t OFS_NUM_ENTRIES = 30;
// The stride of an index entry and the three field widths after it take one byte each, so they are
// read by plain indexing instead of the readBe helpers.
constexpr std::uint32_t OFS_ENTRY_SIZE = 32;
constexpr std::uint32_t OFS_ID_SIZE = 33;
constexpr std::uint32_t OFS_OFFSET_SIZE = 34;
constexpr std::uint32_t OFS_LENGTH_SIZE = 35;
constexpr std::uint32_t OFS_RESERVED = 36;
// The name fills bytes 8 to 15 up to the version field, which leaves no room for a terminator.
constexpr std::size_t NAME_LEN = 8;

// constinit forces compile-time initialisation, so the accessor can be used from constructors of
// other static objects whatever their order.
constinit const DefaultMapEntryAccessorC s_defaultMea{};

// Only logs the reason; the caller still has to return its own failure value.
void refuse(const char* i_pWhy)
{
    plat::debugPrintf("PackageC: package refused, %s\n", i_pWhy);
}

// Rounds up to a multiple of the alignment, which need not be a power of two but must not be 0: 10
// at alignment 4 gives 13 / 4 * 4 = 12, and 12 stays 12.
std::uint64_t alignUp(std::uint64_t i_value, std::uint32_t i_alignment)
{
    return (i_value + i_alignment - 1) / i_alignment * i_alignment;
}

} // namespace

// qsort passes no context to its comparison function, so sortIndex leaves the accessor here for
// compareEntries. It is shared by all PackageC objects, so two sorts must not overlap.
const MapEntryAccessorC* PackageC::s_pCurrentMea = nullptr;

std::uint16_t DefaultMapEntryAccessorC::getId(const std::uint8_t* i_pEntry) const
{
    return readBe16(i_pEntry);
}

void DefaultMapEntryAccessorC::setId(std::uint8_t* io_pEntry, std::uint16_t i_id) const
{
    writeBe16(io_pEntry, i_id);
}

// The offset follows the id directly and the length follows the offset. Bytes of a wider entry
// beyond the length are ignored.
std::uint32_t DefaultMapEntryAccessorC::getOffset(const std::uint8_t* i_pEntry) const
{
    return readBe32(i_pEntry + ID_SIZE);
}

void DefaultMapEntryAccessorC::setOffset(std::uint8_t* io_pEntry, std::uint32_t i_offset) const
{
    writeBe32(io_pEntry + ID_SIZE, i_offset);
}

std::uint16_t DefaultMapEntryAccessorC::getLength(const std::uint8_t* i_pEntry) const
{
    return readBe16(i_pEntry + ID_SIZE + OFFSET_SIZE);
}

void DefaultMapEntryAccessorC::setLength(std::uint8_t* io_pEntry, std::uint16_t i_length) const
{
    writeBe16(io_pEntry + ID_SIZE + OFFSET_SIZE, i_length);
}

const DefaultMapEntryAccessorC& DefaultMapEntryAccessorC::getInstance()
{
    return s_defaultMea;
}

// A built package must be given up through release before its object is destroyed; the assertion
// reports an owner that still holds a header.
PackageC::~PackageC()
{
    if (m_IsOwnerOfStructs) {
        QUARLO_ASSERT(m_pPackageHeader==0);
    }
}

// Tests the leading magic only, so a true result says nothing about the sizes or entries;
// locateParts and checkEntries cover those.
bool PackageC::isPackage(const std::uint8_t* pPackageHeader, std::uint32_t i_len)
{
    if (!QUARLO_ASSERT(NULL != pPackageHeader)) {
        return false;
    }
    // The length test comes first so that the four bytes are not read from a shorter block.
    return i_len >= 4 && readBe32(pPackageHeader + OFS_MAGIC) == MAGIC;
}

// Takes the three part sizes from the header and requires the parts, laid end to end, to fit in
// i_len. Bytes after the data area are accepted: stated sizes of 48, 16 and 100 pass with 164
// bytes or more and fail with 163. The outputs are written on success alone.
bool PackageC::locateParts(const std::uint8_t* i_pHeader, std::uint32_t i_len, std::uint32_t& o_indexSize,
                           std::uint32_t& o_dataSize)
{
    if (i_len < getPackageHeaderSize()) {
        refuse("shorter than its header");
        return false;
    }
    // Held in 64 bits so that the sums below cannot wrap; in 32 bits 0xFFFFFFF0 + 0x20 would come
    // out as 0x10 and pass.
    const std::uint64_t headerSize = readBe16(i_pHeader + OFS_HEADER_SIZE);
    const std::uint64_t indexSize = readBe32(i_pHeader + OFS_INDEX_SIZE);
    const std::uint64_t dataSize = readBe32(i_pHeader + OFS_DATA_SIZE);
    if (headerSize < getPackageHeaderSize() || headerSize > i_len) {
        refuse("header size outside the package");
        return false;
    }
    if (headerSize + indexSize > i_len) {
        refuse("index outside the package");
        return false;
    }
    if (headerSize + indexSize + dataSize > i_len) {
        refuse("data area outside the package");
        return false;
    }
    o_indexSize = static_cast<std::uint32_t>(indexSize);
    o_dataSize = static_cast<std::uint32_t>(dataSize);
    return true;
}

// Borrows one contiguous package without copying it, so the memory must outlive the attachment.
// The earlier content is dropped first, and a failed attach therefore leaves the object empty.
int PackageC::attach(const std::uint8_t* i_pHeader, std::uint32_t i_len)
{
    if (m_IsOwnerOfStructs) {
        release();
    } else {
        detach();
    }
    std::uint32_t indexSize = 0;
    std::uint32_t dataSize = 0;
    // The order matters: null is ruled out before isPackage asserts on it, and locateParts reads
    // header fields only once the magic has matched.
    if (i_pHeader == nullptr || !isPackage(i_pHeader, i_len) || !locateParts(i_pHeader, i_len, indexSize, dataSize)) {
        return -1;
    }
    m_pPackageHeader = i_pHeader;
    m_packageLen = i_len;
    // The index begins after the stated header size, which may be larger than the fixed header.
    m_pIndexTable = i_pHeader + readBe16(i_pHeader + OFS_HEADER_SIZE);
    m_indexSize = indexSize;
    m_pDataArea = m_pIndexTable + indexSize;
    m_dataSize = dataSize;
    m_MapEntrySize = i_pHeader[OFS_ENTRY_SIZE];
    m_IsOwnerOfStructs = false;
    // Selects the default accessor and checks the entries, which needs the fields set above. On
    // failure setMEA detaches again, so a package with other field widths is refused here.
    return setMEA(nullptr);
}

// Borrows a package whose three parts lie in separate places. The sizes passed in govern the
// checks; those stated in the header are not compared with them.
int PackageC::attach(const std::uint8_t* i_pHeader, const std::uint8_t* i_pIndexTable, std::uint32_t i_indexSize,
                     const std::uint8_t* i_pDataArea, std::uint32_t i_dataSize)
{
    if (m_IsOwnerOfStructs) {
        release();
    } else {
        detach();
    }
    // Only the fixed header is known to lie at i_pHeader; index and data
    // are where the caller keeps them, and the entries are checked against
    // the sizes given with them.
    if (i_pHeader == nullptr || i_pIndexTable == nullptr || i_pDataArea == nullptr ||
        !isPackage(i_pHeader, getPackageHeaderSize())) {
        return -1;
    }
    m_pPackageHeader = i_pHeader;
    m_packageLen = getPackageHeaderSize();
    m_pIndexTable = i_pIndexTable;
    m_indexSize = i_indexSize;
    m_pDataArea = i_pDataArea;
    m_dataSize = i_dataSize;
    m_MapEntrySize = i_pHeader[OFS_ENTRY_SIZE];
    m_IsOwnerOfStructs = false;
    return setMEA(nullptr);
}

// Forgets the borrowed parts and frees nothing. An owner has to go through release, which clears
// the ownership flag before calling this.
void PackageC::detach()
{
    QUARLO_ASSERT(m_IsOwnerOfStructs==0);
    m_pPackageHeader = nullptr;
    m_MapEntrySize = 0;
    m_pIndexTable = nullptr;
    m_indexSize = 0;
    m_pDataArea = nullptr;
    m_dataSize = 0;
    m_packageLen = 0;
    m_pMEA = nullptr;
}

// Sets the accessor that decodes index entries; null asks for the default one, which is taken only
// if the header states its field widths. Failure detaches a borrowed package, while a built one
// keeps its previous accessor. Attaching resets the accessor, so another one has to be set after
// attach and not before.
int PackageC::setMEA(const MapEntryAccessorC* i_pMea)
{
    if (i_pMea == nullptr) {
        const bool defaultGeometry = m_pPackageHeader != nullptr &&
                                     getIdSize() == DefaultMapEntryAccessorC::ID_SIZE &&
                                     getOffsetSize() == DefaultMapEntryAccessorC::OFFSET_SIZE &&
                                     getLengthSize() == DefaultMapEntryAccessorC::LENGTH_SIZE;
        if (!defaultGeometry) {
            QUARLO_ASSERT(0);
            refuse("entry fields are not 2, 4 and 2 bytes");
            if (!m_IsOwnerOfStructs) {
                detach();
            }
            return -1;
        }
        i_pMea = &DefaultMapEntryAccessorC::getInstance();
    }
    m_pMEA = i_pMea;
    // Entries in borrowed memory are checked again for each new accessor, because another decoding
    // yields other offsets and lengths. A built package takes the accessor without this check.
    if (m_pPackageHeader != nullptr && !m_IsOwnerOfStructs && !checkIndex()) {
        detach();
        return -1;
    }
    return 0;
}

// Every entry is read through the accessor at a stride from the header and
// points into the data area by its own offset and length; all of that must
// lie inside what attach was given.
bool PackageC::checkIndex() const
{
    return checkEntries(m_pPackageHeader, m_pIndexTable, m_indexSize, m_dataSize, *m_pMEA);
}

// Static, with everything passed in, so that setGeometry can run it on a changed copy of the
// header before anything is committed.
bool PackageC::checkEntries(const std::uint8_t* i_pHeader, const std::uint8_t* i_pIndexTable,
                            std::uint32_t i_indexSize, std::uint32_t i_dataSize, const MapEntryAccessorC& i_mea)
{
    const std::uint8_t entrySize = i_pHeader[OFS_ENTRY_SIZE];
    // A stride larger than the accessor's entry is allowed and the surplus bytes are skipped; a
    // smaller one would let fields run into the next entry.
    if (!i_mea.isValid() || entrySize < i_mea.getEntrySize()) {
        refuse("index entries too small for their fields");
        return false;
    }
    const std::uint64_t count = readBe16(i_pHeader + OFS_NUM_ENTRIES);
    // Ten entries at a stride of 12 need 120 index bytes; a larger index is accepted, as build may
    // pad it.
    if (count * entrySize > i_indexSize) {
        refuse("more entries than the index holds");
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = i_pIndexTable + std::size_t{i} * entrySize;
        // Added in 64 bits so that a high offset cannot wrap. An empty entry may sit exactly at
        // the end of the data area, since end then equals i_dataSize.
        const std::uint64_t end = std::uint64_t{i_mea.getOffset(entry)} + i_mea.getLength(entry);
        if (end > i_dataSize) {
            plat::debugPrintf("PackageC: package refused, entry %u (id %u) lies outside the data area\n",
                              static_cast<unsigned>(i), static_cast<unsigned>(i_mea.getId(entry)));
            return false;
        }
    }
    return true;
}

// Accepts two states: completely empty, with neither owner flag nor accessor, or holding all parts
// and an accessor, with the owner flag set exactly when an own buffer exists.
bool PackageC::isValid() const
{
    if (m_pPackageHeader == nullptr) {
        return !m_IsOwnerOfStructs && m_pMEA == nullptr;
    }
    return m_pMEA != nullptr && m_pIndexTable != nullptr && m_pDataArea != nullptr &&
           m_packageLen >= getPackageHeaderSize() && m_IsOwnerOfStructs == (m_pOwnBuf != nullptr);
}

// Gives 0 when there is no package or the magic no longer matches, so loops over the entries then
// do nothing.
std::uint16_t PackageC::getNumOfEntries() const
{
    if (!QUARLO_ASSERT(NULL != m_pPackageHeader) ||
        !QUARLO_ASSERT(PackageC::isPackage (m_pPackageHeader, m_packageLen))) {
        return 0;
    }
    return readBe16(m_pPackageHeader + OFS_NUM_ENTRIES);
}

// Looks up by position, not by id. The data pointer leads into the package's own memory and lasts
// only as long as that does; on failure all three outputs are cleared.
int PackageC::getEntry(std::uint16_t index, std::uint16_t& o_id, const std::uint8_t*& o_pData,
                       std::uint16_t& o_length) const
{
    if (!QUARLO_ASSERT(m_pMEA!=0) || !QUARLO_ASSERT(index<getNumOfEntries())) {
        o_id = 0;
        o_pData = nullptr;
        o_length = 0;
        return -1;
    }
    const std::uint8_t* entry = entryAt(index);
    o_id = m_pMEA->getId(entry);
    o_pData = m_pDataArea + m_pMEA->getOffset(entry);
    o_length = m_pMEA->getLength(entry);
    return 0;
}

// Returns the data of an entry with the given id, or -1 with cleared outputs. Without FLAG_SORTED
// it scans from the front and yields the first of several equal ids; with the flag it halves the
// range and may yield any of them. The flag is taken at its word, so ids can be missed if it is
// set on an unsorted index.
int PackageC::findEntry(std::uint16_t i_id, const std::uint8_t*& o_pData, std::uint16_t& o_length) const
{
    o_pData = nullptr;
    o_length = 0;
    if (!QUARLO_ASSERT(m_pMEA!=0)) {
        return -1;
    }
    const int count = getNumOfEntries();
    const std::uint8_t* found = nullptr;
    if ((getFlags() & FLAG_SORTED) == 0) {
        for (int i = 0; i < count && found == nullptr; ++i) {
            if (m_pMEA->getId(entryAt(static_cast<std::uint32_t>(i))) == i_id) {
                found = entryAt(static_cast<std::uint32_t>(i));
            }
        }
    } else if (count > 0) {
        // Halving with n kept equal to the number of entries in [lo, hi]; the
        // middle of an even range is its lower middle.
        int lo = 0;
        int hi = count - 1;
        int n = count;
        while (lo <= hi && found == nullptr) {
            if (n / 2 == 0) {
                // One entry is left and has not been compared yet, so it is tested here before the
                // search gives up.
                if (n == 1 && m_pMEA->getId(entryAt(static_cast<std::uint32_t>(lo))) == i_id) {
                    found = entryAt(static_cast<std::uint32_t>(lo));
                }
                break;
            }
            // Entries below the middle: with n = 6 half is 2, so going down leaves 2 entries and
            // going up leaves n / 2 = 3. With n = 5 both sides keep 2.
            const int half = (n % 2 != 0) ? n / 2 : n / 2 - 1;
            const int mid = lo + half;
            // Both ids are widened to int so that the difference keeps its sign.
            const int d = int{i_id} - int{m_pMEA->getId(entryAt(static_cast<std::uint32_t>(mid)))};
            if (d == 0) {
                found = entryAt(static_cast<std::uint32_t>(mid));
            } else if (d < 0) {
                hi = mid - 1;
                n = half;
            } else {
                lo = mid + 1;
                n = n / 2;
            }
        }
    }
    if (found == nullptr) {
        return -1;
    }
    o_pData = m_pDataArea + m_pMEA->getOffset(found);
    o_length = m_pMEA->getLength(found);
    return 0;
}

// Attaches io_sub to the package stored under i_id, pointing into this package's memory, which
// must therefore outlive it. io_sub is emptied before the lookup, so it must be a different object
// and stays empty unless SUB_ATTACHED is returned.
int PackageC::attachSubPackage(std::uint16_t i_id, PackageC& io_sub) const
{
    if (io_sub.m_IsOwnerOfStructs) {
        io_sub.release();
    } else {
        io_sub.detach();
    }
    const std::uint8_t* pData = nullptr;
    std::uint16_t length = 0;
    if (findEntry(i_id, pData, length) != 0 || pData == nullptr) {
        return SUB_MISSING;
    }
    std::uint32_t bound = length;
    // build caps the stored length at this value, so it can stand for a longer entry. The bound
    // then becomes the rest of the data area, and the inner header states the real size: at offset
    // 20000 of 100000 bytes the bound is 80000.
    if (length == MAX_ENTRY_LENGTH) {
        bound = static_cast<std::uint32_t>(m_pDataArea + m_dataSize - pData);
    }
    if (!isPackage(pData, bound)) {
        return SUB_NOT_PACKAGE;
    }
    // The magic has matched by now, so a failure means that sizes, field widths or entries were
    // refused.
    return io_sub.attach(pData, bound) == 0 ? SUB_ATTACHED : SUB_DAMAGED;
}

// Adds the sizes stated in the header. For separately held parts this can differ from what write
// produces, which uses the index and data sizes given to attach.
std::uint32_t PackageC::getTotalSize() const
{
    if (!QUARLO_ASSERT(m_pPackageHeader!=0)) {
        return 0;
    }
    return getHeaderSize() + getIndexSize() + getDataSize();
}

// Builds a package in a fresh buffer in two passes: the first checks and measures the items, the
// second writes entries and copies data. The previous content is released first, so items must not
// point into it. The data is copied, but the accessor is kept by pointer and must outlive its use
// here.
int PackageC::build(const PackageItem* i_pItems, std::uint32_t i_count, const MapEntryAccessorC* i_pMea,
                    std::uint32_t i_alignment)
{
    if (m_IsOwnerOfStructs) {
        release();
    } else {
        detach();
    }
    if (!QUARLO_ASSERT(NULL != i_pMea) || !QUARLO_ASSERT(i_pMea->isValid()) || !QUARLO_ASSERT(i_alignment > 0) ||
        !QUARLO_ASSERT(i_count == 0 || NULL != i_pItems)) {
        return -1;
    }
    if (i_count > MAX_ENTRIES) {
        refuse("more than 65535 entries");
        return -1;
    }
    // Each part is padded to a multiple of the alignment, so the next one starts aligned relative
    // to the buffer. Three entries of 8 bytes at alignment 16 take 32 index bytes instead of 24.
    const std::uint64_t headerSize = alignUp(getPackageHeaderSize(), i_alignment);
    const std::uint64_t indexSize = alignUp(std::uint64_t{i_count} * i_pMea->getEntrySize(), i_alignment);
    std::uint64_t dataSize = 0;
    for (std::uint32_t i = 0; i < i_count; ++i) {
        const auto* pItemData = static_cast<const std::uint8_t*>(i_pItems[i].pData);
        // An item longer than the length field can express is accepted only if it is marked
        // selfSized and starts as a package, because a reader can then take its size from its own
        // header.
        if (i_pItems[i].length > MAX_ENTRY_LENGTH &&
            !(i_pItems[i].selfSized && pItemData != nullptr && isPackage(pItemData, i_pItems[i].length))) {
            plat::debugPrintf("PackageC: package refused, entry id %u holds %lu bytes, more than 65535\n",
                              static_cast<unsigned>(i_pItems[i].id), static_cast<unsigned long>(i_pItems[i].length));
            return -1;
        }
        if (i_pItems[i].length > 0 && i_pItems[i].pData == nullptr) {
            refuse("entry without data");
            return -1;
        }
        dataSize += alignUp(i_pItems[i].length, i_alignment);
    }
    // The header size has a 16-bit field, so a very large alignment fails here too: at 65536 the
    // padded header alone would take 65536 bytes.
    if (headerSize > 0xFFFF || indexSize > 0xFFFFFFFFu || dataSize > 0xFFFFFFFFu ||
        headerSize + indexSize + dataSize > 0xFFFFFFFFu) {
        refuse("too large for its header fields");
        return -1;
    }
    const auto total = static_cast<std::size_t>(headerSize + indexSize + dataSize);
    // calloc zeroes the padding and the fields not written below: type, name, flags and reserved.
    // FLAG_SORTED thus starts clear and lookups scan until the caller sets it.
    std::unique_ptr<std::uint8_t, FreeDeleterC> buf(static_cast<std::uint8_t*>(std::calloc(total, 1)));
    if (buf == nullptr) {
        return -1;
    }
    std::uint8_t* header = buf.get();
    writeBe32(header + OFS_MAGIC, MAGIC);
    writeBe16(header + OFS_VERSION, VERSION);
    writeBe16(header + OFS_HEADER_SIZE, static_cast<std::uint16_t>(headerSize));
    writeBe32(header + OFS_INDEX_SIZE, static_cast<std::uint32_t>(indexSize));
    writeBe32(header + OFS_DATA_SIZE, static_cast<std::uint32_t>(dataSize));
    writeBe16(header + OFS_NUM_ENTRIES, static_cast<std::uint16_t>(i_count));
    header[OFS_ENTRY_SIZE] = i_pMea->getEntrySize();
    header[OFS_ID_SIZE] = i_pMea->getIdSize();
    header[OFS_OFFSET_SIZE] = i_pMea->getOffsetSize();
    header[OFS_LENGTH_SIZE] = i_pMea->getLengthSize();

    std::uint8_t* index = header + headerSize;
    std::uint8_t* data = index + indexSize;
    std::uint64_t offset = 0;
    for (std::uint32_t i = 0; i < i_count; ++i) {
        std::uint8_t* entry = index + std::size_t{i} * i_pMea->getEntrySize();
        i_pMea->setId(entry, i_pItems[i].id);
        i_pMea->setOffset(entry, static_cast<std::uint32_t>(offset));
        // A longer self-sized item is stored with the capped length, which attachSubPackage
        // recognises.
        i_pMea->setLength(entry, static_cast<std::uint16_t>(std::min(i_pItems[i].length, MAX_ENTRY_LENGTH)));
        // An empty item may have a null pointer, which must not reach memcpy.
        if (i_pItems[i].length > 0) {
            std::memcpy(data + offset, i_pItems[i].pData, i_pItems[i].length);
        }
        // Advances by the same rounding as the measuring pass, so the offset ends at exactly
        // dataSize.
        offset += alignUp(i_pItems[i].length, i_alignment);
    }

    // Moving the pointer hands over the buffer without relocating it, so header, index and data
    // still point to the right bytes.
    m_pOwnBuf = std::move(buf);
    m_IsOwnerOfStructs = true;
    m_pPackageHeader = header;
    m_packageLen = static_cast<std::uint32_t>(total);
    m_pIndexTable = index;
    m_indexSize = static_cast<std::uint32_t>(indexSize);
    m_pDataArea = data;
    m_dataSize = static_cast<std::uint32_t>(dataSize);
    m_MapEntrySize = i_pMea->getEntrySize();
    m_pMEA = i_pMea;
    return 0;
}

// Comparison function for qsort, usable only while sortIndex has s_pCurrentMea set. Ids are 16
// bits wide, so their difference fits in an int.
int PackageC::compareEntries(const void* i_pMapEntry1, const void* i_pMapEntry2)
{
    if (!QUARLO_ASSERT(NULL != i_pMapEntry1) || !QUARLO_ASSERT(NULL != i_pMapEntry2) ||
        !QUARLO_ASSERT(NULL != PackageC::s_pCurrentMea)) {
        return 0;
    }
    return int{s_pCurrentMea->getId(static_cast<const std::uint8_t*>(i_pMapEntry1))} -
           int{s_pCurrentMea->getId(static_cast<const std::uint8_t*>(i_pMapEntry2))};
}

// Orders the index by id. The data area stays as it is, since each entry carries its own offset.
// FLAG_SORTED is not set here; the caller does that through setFlags to get the halving search.
// Entries with equal ids may end up in any order.
void PackageC::sortIndex()
{
    if (!QUARLO_ASSERT(NULL != m_pIndexTable) || !QUARLO_ASSERT(NULL != m_pMEA)) {
        return;
    }
    // Only a package this object built may be changed; an attached one lives
    // in memory that belongs to someone else.
    if (!QUARLO_ASSERT(m_IsOwnerOfStructs)) {
        return;
    }
    s_pCurrentMea = m_pMEA;
    // m_pIndexTable is a pointer to const, so the writable address is formed from the own buffer
    // at the same distance from the header.
    std::qsort(m_pOwnBuf.get() + (m_pIndexTable - m_pPackageHeader), getNumOfEntries(), m_MapEntrySize,
               &PackageC::compareEntries);
    s_pCurrentMea = nullptr;
}

// Copies the parts into one contiguous block in the order header, index, data. The capacity is
// tested before the first byte is written, so a refusal leaves the destination untouched.
int PackageC::write(std::uint8_t* o_pDest, std::uint32_t i_capacity) const
{
    if (m_pPackageHeader == nullptr || o_pDest == nullptr) {
        return -1;
    }
    // The parts as attach located them: from separately held parts only the
    // fixed header is known at the header, the rest of a larger stated
    // header is written as zeros.
    const std::uint64_t headerSize = getHeaderSize();
    const std::uint64_t size = headerSize + m_indexSize + m_dataSize;
    if (i_capacity < size) {
        return -1;
    }
    // With a stated header of 64 bytes of which 40 are held, 40 are copied and 24 zeroed. A
    // package attached as one block holds its whole header, so nothing is zeroed.
    const std::uint32_t heldHeader = static_cast<std::uint32_t>(std::min<std::uint64_t>(headerSize, m_packageLen));
    std::memcpy(o_pDest, m_pPackageHeader, heldHeader);
    std::memset(o_pDest + heldHeader, 0, static_cast<std::size_t>(headerSize - heldHeader));
    std::memcpy(o_pDest + headerSize, m_pIndexTable, m_indexSize);
    std::memcpy(o_pDest + headerSize + m_indexSize, m_pDataArea, m_dataSize);
    return 0;
}

// The flag is cleared first because detach asserts that the object is not an owner, and the buffer
// is freed last, once no member points into it.
void PackageC::release()
{
    m_IsOwnerOfStructs = false;
    detach();
    m_pOwnBuf.reset();
}

// Gate for the header setters: it yields null for an empty object or a borrowed package, and they
// then change nothing. In a built package the header is at the start of the own buffer.
std::uint8_t* PackageC::writableHeader()
{
    if (!QUARLO_ASSERT(NULL != m_pPackageHeader) || !QUARLO_ASSERT(m_IsOwnerOfStructs)) {
        return nullptr;
    }
    return m_pOwnBuf.get();
}

// Like the other numeric header getters, reads the field from the package on each call and gives 0
// when none is held.
std::uint32_t PackageC::getMagic() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? readBe32(m_pPackageHeader + OFS_MAGIC) : 0;
}

std::uint32_t PackageC::getType() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? readBe32(m_pPackageHeader + OFS_TYPE) : 0;
}

// Points at the 8 name bytes inside the header. They need not end in a zero, so they must not be
// handled as a C string.
const std::uint8_t* PackageC::getName() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? m_pPackageHeader + OFS_NAME : nullptr;
}

std::uint16_t PackageC::getVersion() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? readBe16(m_pPackageHeader + OFS_VERSION) : 0;
}

std::uint16_t PackageC::getFlags() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? readBe16(m_pPackageHeader + OFS_FLAGS) : 0;
}

std::uint16_t PackageC::getHeaderSize() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? readBe16(m_pPackageHeader + OFS_HEADER_SIZE) : 0;
}

// The size stated in the header; for separately held parts the bound used for checking is
// m_indexSize instead.
std::uint32_t PackageC::getIndexSize() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? readBe32(m_pPackageHeader + OFS_INDEX_SIZE) : 0;
}

std::uint32_t PackageC::getDataSize() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? readBe32(m_pPackageHeader + OFS_DATA_SIZE) : 0;
}

std::uint8_t PackageC::getMapEntrySize() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? m_pPackageHeader[OFS_ENTRY_SIZE] : 0;
}

std::uint8_t PackageC::getIdSize() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? m_pPackageHeader[OFS_ID_SIZE] : 0;
}

std::uint8_t PackageC::getOffsetSize() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? m_pPackageHeader[OFS_OFFSET_SIZE] : 0;
}

std::uint8_t PackageC::getLengthSize() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? m_pPackageHeader[OFS_LENGTH_SIZE] : 0;
}

std::uint32_t PackageC::getReserved() const
{
    return QUARLO_ASSERT(NULL != m_pPackageHeader) ? readBe32(m_pPackageHeader + OFS_RESERVED) : 0;
}

// Written without a check: with a value other than MAGIC, isPackage rejects the package and
// getNumOfEntries reports 0.
void PackageC::setMagic(std::uint32_t i_magic)
{
    if (std::uint8_t* header = writableHeader()) {
        writeBe32(header + OFS_MAGIC, i_magic);
    }
}

void PackageC::setType(std::uint32_t i_type)
{
    if (std::uint8_t* header = writableHeader()) {
        writeBe32(header + OFS_TYPE, i_type);
    }
}

// Copies exactly 8 bytes whatever they contain, so a shorter name must be padded to 8 by the
// caller.
void PackageC::setName(const char* i_pName8)
{
    std::uint8_t* header = writableHeader();
    if (header != nullptr && QUARLO_ASSERT(NULL != i_pName8)) {
        std::memcpy(header + OFS_NAME, i_pName8, NAME_LEN);
    }
}

void PackageC::setVersion(std::uint16_t i_version)
{
    if (std::uint8_t* header = writableHeader()) {
        writeBe16(header + OFS_VERSION, i_version);
    }
}

// Replaces the whole field; to add FLAG_SORTED, combine it with getFlags, and only after
// sortIndex.
void PackageC::setFlags(std::uint16_t i_flags)
{
    if (std::uint8_t* header = writableHeader()) {
        writeBe16(header + OFS_FLAGS, i_flags);
    }
}

// The geometry of a package this object built may be changed only to one
// that the reader would take from the same buffer: every part and every
// entry inside it, entry fields readable by the accessor in use.
void PackageC::setGeometry(std::uint32_t i_offset, std::uint32_t i_width, std::uint32_t i_value)
{
    std::uint8_t* header = writableHeader();
    if (header == nullptr) {
        return;
    }
    // The change is tried on a copy, so a refused value leaves header and members as they were.
    std::uint8_t candidate[getPackageHeaderSize()];
    std::memcpy(candidate, header, sizeof candidate);
    if (i_width == 1) {
        candidate[i_offset] = static_cast<std::uint8_t>(i_value);
    } else if (i_width == 2) {
        writeBe16(candidate + i_offset, static_cast<std::uint16_t>(i_value));
    } else {
        writeBe32(candidate + i_offset, i_value);
    }
    std::uint32_t indexSize = 0;
    std::uint32_t dataSize = 0;
    if (!locateParts(candidate, m_packageLen, indexSize, dataSize)) {
        return;
    }
    // Points into the real buffer at the place the new header size would give. Only the boundaries
    // move; the bytes of index and data stay where they are.
    const std::uint8_t* index = header + readBe16(candidate + OFS_HEADER_SIZE);
    // The widths have to match the accessor in use, so setIdSize, setOffsetSize and setLengthSize
    // can only confirm its widths, not introduce others.
    if (candidate[OFS_ID_SIZE] != m_pMEA->getIdSize() || candidate[OFS_OFFSET_SIZE] != m_pMEA->getOffsetSize() ||
        candidate[OFS_LENGTH_SIZE] != m_pMEA->getLengthSize()) {
        refuse("entry field sizes other than those of its accessor");
        return;
    }
    if (!checkEntries(candidate, index, indexSize, dataSize, *m_pMEA)) {
        return;
    }
    // All checks have passed, so the header and the members derived from it are updated together.
    std::memcpy(header, candidate, sizeof candidate);
    m_pIndexTable = index;
    m_indexSize = indexSize;
    m_pDataArea = index + indexSize;
    m_dataSize = dataSize;
    m_MapEntrySize = candidate[OFS_ENTRY_SIZE];
}

void PackageC::setHeaderSize(std::uint16_t i_size)
{
    setGeometry(OFS_HEADER_SIZE, 2, i_size);
}

// Also shifts the start of the data area, which follows the index. Every single step must fit the
// buffer: with parts of 40, 60 and 100 bytes in 200, an index of 70 is refused until the data size
// is 90 or less.
void PackageC::setIndexSize(std::uint32_t i_size)
{
    setGeometry(OFS_INDEX_SIZE, 4, i_size);
}

void PackageC::setDataSize(std::uint32_t i_size)
{
    setGeometry(OFS_DATA_SIZE, 4, i_size);
}

// Can grow only into spare index room: 3 entries of 8 bytes in a 32-byte index allow a fourth,
// which reads as zeros if that padding is untouched.
void PackageC::setNumOfEntries(std::uint16_t i_count)
{
    setGeometry(OFS_NUM_ENTRIES, 2, i_count);
}

// Changes the stride at which existing entries are read without rearranging them, so with more
// than one entry the later ones are decoded from other bytes.
void PackageC::setMapEntrySize(std::uint8_t i_size)
{
    setGeometry(OFS_ENTRY_SIZE, 1, i_size);
}

void PackageC::setIdSize(std::uint8_t i_size)
{
    setGeometry(OFS_ID_SIZE, 1, i_size);
}

void PackageC::setOffsetSize(std::uint8_t i_size)
{
    setGeometry(OFS_OFFSET_SIZE, 1, i_size);
}

void PackageC::setLengthSize(std::uint8_t i_size)
{
    setGeometry(OFS_LENGTH_SIZE, 1, i_size);
}

// No part or entry depends on this field, so it is written directly and not through setGeometry.
void PackageC::setReserved(std::uint32_t i_reserved)
{
    if (std::uint8_t* header = writableHeader()) {
        writeBe32(header + OFS_RESERVED, i_reserved);
    }
}
