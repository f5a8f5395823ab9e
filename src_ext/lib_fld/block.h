// One flash sector as a block of records. The header names the file the
// block belongs to; the index grows upward from the header and the records
// grow downward from the block's end. After formatting, every change only
// clears bits: status and record flags are stored inverted, so raising a
// logical flag programs a 1 to 0.
#pragma once

#include <cstdint>
#include <cstring>

class FlashBlockC {
public:
    static constexpr std::uint32_t MAGIC = 0x27011967;
    static constexpr std::uint32_t VERSION = 5;
    static constexpr int HEADER_SIZE = 28;
    static constexpr int EXT_SIZE = 28;
    static constexpr int INDEX_OFFSET = HEADER_SIZE + EXT_SIZE;
    static constexpr int ENTRY_SIZE = 4;
    // Room kept free beside a record: its index entry and the end marker.
    static constexpr int RECORD_OVERHEAD = 2 * ENTRY_SIZE;
    static constexpr int MAX_NAME = 16;

    // Block status bits (logical values; the header stores the complement).
    static constexpr std::uint32_t BLK_FAILED = 0x02;
    static constexpr std::uint32_t BLK_WRITING = 0x04;
    static constexpr std::uint32_t BLK_FORMATTED = 0x08;
    static constexpr std::uint32_t BLK_ALLOCATING = 0x10;
    static constexpr std::uint32_t BLK_ALLOCATED = 0x20;
    static constexpr std::uint32_t BLK_FULL = 0x40;
    static constexpr std::uint32_t BLK_EXCLUDED = 0x80;

    // Record flags (logical values; the index stores the complement).
    static constexpr std::uint16_t REC_BAD = 0x02;
    static constexpr std::uint16_t REC_ALLOCATED = 0x04;
    static constexpr std::uint16_t REC_WRITTEN = 0x08;
    static constexpr std::uint16_t REC_DELETED = 0x10;
    static constexpr std::uint16_t REC_MARKED = 0x100;

    FlashBlockC() = default;

    // An empty handle, or one on a block whose header is still a block header.
    bool isValid() const;

    // Takes over the block at the address when its header is valid and its
    // index has a free slot; otherwise false (the handle is cleared when the
    // header was valid but the index full).
    bool attach(std::uint8_t* i_pAddress);
    void clear();
    bool isAttached() const { return m_pBlockStart != nullptr; }
    std::uint8_t* getStart() const { return m_pBlockStart; }

    std::uint32_t getStatus() const;
    bool addStatus(std::uint32_t i_nBits);
    // Attached and formatted, and neither being taken by a file nor failed:
    // a new file could have it.
    bool isFree() const;

    // The file the block belongs to: none while unassigned.
    const char* getFileName() const;
    std::uint32_t getFileTag() const;
    std::uint16_t getSequence() const;
    bool assignFile(const char* i_pName, std::uint32_t i_nTag, std::uint16_t i_nSequence);

    int getFreeSpace() const;
    bool allocateRecord(int i_nLength, int& o_nIndex);
    int appendIndexEntry(std::uint8_t* i_pRecordStart, std::uint16_t i_nFlags);

    // Index entries, including bad, unwritten and deleted ones.
    int getRecordCount() const
    {
        return m_pIndexEnd == nullptr ? 0 : static_cast<int>((m_pIndexEnd - m_pIndexStart) / ENTRY_SIZE);
    }
    bool getRecordFlags(int i_nIndex, std::uint16_t& o_nFlags) const
    {
        if (!hasEntry(i_nIndex)) {
            return false;
        }
        o_nFlags = static_cast<std::uint16_t>(~entryWord(i_nIndex, ENTRY_FLAGS));
        return true;
    }
    bool addRecordFlags(int i_nIndex, std::uint16_t i_nBits);
    const std::uint8_t* getRecordData(int i_nIndex) const;
    int getRecordSize(int i_nIndex) const;
    // Both at once (a search reads every record of a job this way); false,
    // with nothing, where getRecordData has no data.
    bool getRecord(int i_nIndex, const std::uint8_t*& o_pData, int& o_nLength) const
    {
        // Most records follow a good record: they end where it starts.
        const int offset = recordOffset(i_nIndex);
        const int end = i_nIndex == 0 ? static_cast<int>(m_nBlockSize) : recordOffset(i_nIndex - 1);
        if (offset >= 0 && end > offset) {
            o_pData = m_pBlockStart + offset;
            o_nLength = end - offset;
            return true;
        }
        return getRecordAfterGap(i_nIndex, o_pData, o_nLength);
    }
    // Calls i_visit(index, data, length) for each written record that is not
    // bad, from the index on in index order, as a walk of the block's records
    // meets them; data is null (length 0) where getRecord has none. One pass:
    // a record ends where the good record before it starts.
    template <class VisitT>
    void visitWritten(int i_nFrom, VisitT&& i_visit) const
    {
        const int count = getRecordCount();
        if (i_nFrom < 0 || i_nFrom >= count) {
            return;
        }
        int end = recordEnd(i_nFrom);
        for (int i = i_nFrom; i < count; ++i) {
            const int offset = recordOffset(i);
            const auto flags = static_cast<std::uint16_t>(~entryWord(i, ENTRY_FLAGS));
            if ((flags & REC_WRITTEN) != 0 && (flags & REC_BAD) == 0) {
                const bool bData = offset >= 0 && end > offset;
                i_visit(i, bData ? m_pBlockStart + offset : nullptr, bData ? end - offset : 0);
            }
            end = offset >= 0 ? offset : end;
        }
    }
    bool writeRecord(int i_nIndex, const std::uint8_t* i_pData, int i_nLength);
    bool compareRecord(int i_nIndex, const std::uint8_t* i_pData, int i_nLength) const;

    bool checkConsistency() const;
    std::uint32_t getBlockSize() const;

private:
    // An index entry: the record's offset in the block, then its flags.
    static constexpr int ENTRY_OFFSET = 0;
    static constexpr int ENTRY_FLAGS = 2;

    bool hasEntry(int i_nIndex) const
    {
        return m_pIndexStart != nullptr && i_nIndex >= 0 && i_nIndex < getRecordCount();
    }
    std::uint16_t entryWord(int i_nIndex, int i_nField) const
    {
        std::uint16_t value;
        std::memcpy(&value, m_pIndexStart + i_nIndex * ENTRY_SIZE + i_nField, sizeof value);
        return value;
    }
    // getRecord where the record before is bad, or none is found.
    bool getRecordAfterGap(int i_nIndex, const std::uint8_t*& o_pData, int& o_nLength) const;
    int recordOffset(int i_nIndex) const
    {
        if (!hasEntry(i_nIndex)) {
            return -1;
        }
        const auto flags = static_cast<std::uint16_t>(~entryWord(i_nIndex, ENTRY_FLAGS));
        const int offset = entryWord(i_nIndex, ENTRY_OFFSET);
        // A record lies between the index and the block end.
        if ((flags & REC_BAD) != 0 || offset < INDEX_OFFSET + ENTRY_SIZE ||
            static_cast<std::uint32_t>(offset) >= m_nBlockSize) {
            return -1;
        }
        return offset;
    }
    // Offset where record i ends: the start of the previous good record, or
    // the block end for the first.
    int recordEnd(int i_nIndex) const;

    std::uint8_t* m_pBlockStart = nullptr;
    std::uint32_t m_nBlockSize = 0;
    std::uint8_t* m_pBlockHeader = nullptr;
    std::uint8_t* m_pBlockHeaderExt = nullptr;
    std::uint8_t* m_pIndexStart = nullptr;
    std::uint8_t* m_pIndexEnd = nullptr;
    std::uint8_t* m_pRecordsStart = nullptr;
};

// Writes a fresh header over the block at the address (erasing the sector
// first unless it is already erased). The block address recorded in the
// header is its offset from the flash base.
bool formatBlock(std::uint8_t* i_pAddress, std::uint32_t i_nBlockOffset, std::uint32_t i_nLength);

// The block layer's view of the flash driver; true means success.
bool getFlashLayout(std::uint8_t*& o_pBase, std::uint32_t& o_nBlockSize, int& o_nBlockCount);
bool eraseSectorAt(const std::uint8_t* i_pAddress);
bool programFlash(std::uint8_t* i_pDst, const void* i_pSrc, std::uint32_t i_nLength);
bool compareFlash(const void* i_pA, const void* i_pB, std::uint32_t i_nLength);
// The driver's reserved entries; nothing calls them.
bool callFlashReserved0();
bool callFlashReserved2(std::uint32_t i_nArg1, std::uint32_t i_nArg2);
bool callFlashReserved3(std::uint32_t i_nArg1, std::uint32_t i_nArg2, std::uint32_t i_nArg3);

// A position among the records of one block. The index may reach the record
// count, which marks the end.
class FlashRecordCursorC {
public:
    explicit FlashRecordCursorC(FlashBlockC* i_pFlashBlock = nullptr) : m_pFlashBlock(i_pFlashBlock) {}

    bool isValid() const;
    void setBlock(FlashBlockC* i_pFlashBlock);
    FlashBlockC* getBlock() const { return m_pFlashBlock; }
    int getIndex() const { return m_sIndex; }

    // Each moves the cursor and reports the new index, or -1 when it lies
    // outside 0 .. count.
    int first();
    int next();
    int last();
    int prev();
    bool setIndex(int i_nIndex);
    bool isEmpty() const;

protected:
    int report() const;

    FlashBlockC* m_pFlashBlock;
    std::int16_t m_sIndex = -1;
};

// A cursor that stops only at records that pass the flag and type filters.
class FlashRecordFilterC : public FlashRecordCursorC {
public:
    explicit FlashRecordFilterC(FlashBlockC* i_pFlashBlock = nullptr) : FlashRecordCursorC(i_pFlashBlock) {}
    virtual ~FlashRecordFilterC() = default;

    void setFlagFilter(bool i_bOn, std::uint16_t i_nMustHave = FlashBlockC::REC_WRITTEN,
                       std::uint16_t i_nMustNot = FlashBlockC::REC_BAD);
    void setTypeFilter(std::uint8_t i_nType);
    void clearTypeFilter() { m_bTypeFilter = false; }

    // Each moves to the next record the filter accepts and reports its index,
    // or -1 when the cursor has left the index.
    int first();
    int next();
    int last();
    int prev();

    virtual bool accept(int i_nIndex) const;

private:
    int forward(int i_nIndex);
    int backward(int i_nIndex);

    bool m_bFlagFilter = true;
    std::uint16_t m_nMustHave = FlashBlockC::REC_WRITTEN;
    std::uint16_t m_nMustNot = FlashBlockC::REC_BAD;
    bool m_bTypeFilter = false;
    std::uint8_t m_nType = 0;
};
