// The flash blocks as named files. A file is the set of blocks whose headers
// carry the same name and tag, ordered by their sequence numbers; records are
// appended to its last block and addressed by block number and index.
#pragma once

#include <cstdint>
#include <vector>

#include "lib_fld/block.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/memmng.h"

// File tags: four letters read as a big-endian number.
constexpr std::uint32_t FS_TAG_MEAS = 0x4D454153;  // 'MEAS' a job's measurements
constexpr std::uint32_t FS_TAG_FIXP = 0x46495850;  // 'FIXP' a job's fixed points
constexpr std::uint32_t FS_TAG_CODE = 0x434F4445;  // 'CODE' the code list

class FlashBlockManagerC {
public:
    static constexpr int MAX_BLOCKS = 26;

    // The one manager, made on first use from its pool; it scans the flash then.
    static FlashBlockManagerC* get()
    {
        return s_pTheFlashBlockManager != nullptr ? s_pTheFlashBlockManager : create();
    }
    // Deletes the manager; the flash keeps its data and the next get scans
    // it again, as after switching the instrument off and on.
    static void release();
    // Brings the pool up before first use, and down (with the manager) at exit.
    static void startUp();
    static void shutDown();

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

    FlashBlockManagerC(const FlashBlockManagerC&) = delete;
    FlashBlockManagerC& operator=(const FlashBlockManagerC&) = delete;
    virtual ~FlashBlockManagerC();

    virtual bool isValid() const;

    int getBlockCount() const { return m_nBlockCount; }
    FlashBlockC* getBlock(int i_nBlock)
    {
        return i_nBlock >= 0 && i_nBlock < m_nBlockCount ? &m_blocks[i_nBlock] : nullptr;
    }
    int indexOfBlock(const FlashBlockC* i_pBlock) const;

    // Reserves room for a record at the end of the file, giving the file a
    // new block when its last one cannot take it. The caller then writes it.
    bool allocateRecord(const char* i_pName, std::uint32_t i_nTag, int i_nLength, FSAddressC& o_address);
    // Whether allocateRecord would find room for a record of the length now:
    // in the file's last block, or in a block a new file could take. Nothing
    // is allocated, and no block is taken back.
    bool hasRoomForRecord(const char* i_pName, std::uint32_t i_nTag, int i_nLength);
    // The same for records of these lengths stored one after the other, as
    // allocateRecord would place them: the file's last block while it takes
    // them, then the blocks a new file could take, each given to the file in
    // turn. Asked before a recording's first write, so that a recording that
    // cannot go in whole leaves nothing.
    bool hasRoomForRecords(const char* i_pName, std::uint32_t i_nTag, const std::vector<int>& i_lengths);
    bool writeRecord(const FSAddressC& i_address, const std::uint8_t* i_pData, int i_nLength);

    bool getRecordFlags(const FSAddressC& i_address, std::uint16_t& o_nFlags)
    {
        const FlashBlockC* const pBlock = blockOf(i_address);
        return pBlock != nullptr && pBlock->getRecordFlags(i_address.getIndex(), o_nFlags);
    }
    bool addRecordFlags(const FSAddressC& i_address, std::uint16_t i_nBits);
    bool getRecordData(const FSAddressC& i_address, const std::uint8_t*& o_pData);
    bool getRecordSize(const FSAddressC& i_address, int& o_nLength);
    bool getRecord(const FSAddressC& i_address, const std::uint8_t*& o_pData, int& o_nLength);
    // The record's bytes and its flags by one lookup of its block.
    bool getRecord(const FSAddressC& i_address, const std::uint8_t*& o_pData, int& o_nLength, std::uint16_t& o_nFlags);

    const char* getFileName(const FSAddressC& i_address);
    std::uint32_t getFileTag(const FSAddressC& i_address);

    // Erases every file of the name (none: any name) and tag (0: any tag).
    bool eraseFiles(const char* i_pName, std::uint32_t i_nTag);
    // Index entries of the file, deleted and unwritten ones included.
    int getRecordCount(const char* i_pName, std::uint32_t i_nTag);
    FlashBlockC* findFirstBlock(const char* i_pName, std::uint32_t i_nTag);
    // The first free block. When none is left, the first block that a write
    // cut short left neither free nor a file's nor marked failed, formatted
    // anew as the next start-up would.
    FlashBlockC* findFreeBlock();
    // Such a block: no header we can follow (an erase or a format that
    // stopped part way), a format or an assignment cut short, or a format
    // that reported failure though its block is whole. It holds no record
    // that any walk reaches.
    bool isReclaimable(int i_nBlock) const;
    // Blocks a new file could take: the free ones and the reclaimable ones.
    int getFreeBlockCount() const;
    bool reformatBlock(int i_nBlock);
    int getFileFreeSpace(const char* i_pName, std::uint32_t i_nTag);

    // Counters of the changes to the stored records, for what keeps an index
    // of them: the first counts every change, the second every change but a
    // record added at the end of its file (a record written, deleted or
    // marked bad, a file erased, the flash scanned anew). Raising a record's
    // mark alone changes neither what a record is nor where it lies.
    static std::uint32_t changeCount() { return s_nChanges; }
    static std::uint32_t rewriteCount() { return s_nRewrites; }
    // Flags raised on records (marked or deleted), counted apart: marking a
    // record is no rewrite for the file indexes, but it changes what an
    // iterator that hides marked records accepts.
    static std::uint32_t flagCount() { return s_nFlagChanges; }

private:
    struct BlockEntryT {
        std::uint8_t* m_pAddress;
        std::uint32_t m_nSize;
        std::uint8_t m_bUsable;
    };

    FlashBlockManagerC();
    // What the start-up scan does with a block: attach it, or format it anew
    // when it has no header we can follow or was cut short. True when the
    // block is attached afterwards.
    bool scanBlock(int i_nBlock);
    // The file's last block, the one records are appended to (it may be
    // full); none when the file has no block.
    FlashBlockC* lastBlockOfFile(const char* i_pName, std::uint32_t i_nTag);
    FlashBlockC* blockOf(const FSAddressC& i_address)
    {
        FlashBlockC* const pBlock = i_address.isValid() ? getBlock(i_address.getBlock()) : nullptr;
        return pBlock != nullptr && pBlock->isAttached() ? pBlock : nullptr;
    }
    std::uint32_t blockOffset(int i_nBlock) const;

    int m_nBlockCount = 0;
    BlockEntryT m_blockTable[MAX_BLOCKS] = {};
    FlashBlockC m_blocks[MAX_BLOCKS];
    // The block the last record was allocated in (-1: none yet). Only
    // allocateRecord gives a file a new block, so while that block still
    // belongs to the file it is the file's last one.
    int m_nLastAllocated = -1;

    static void noteChange(bool i_bRewrite)
    {
        ++s_nChanges;
        s_nRewrites += i_bRewrite ? 1 : 0;
    }

    static FlashBlockManagerC* s_pTheFlashBlockManager;
    static FlashBlockManagerC* create();
    static std::uint32_t s_nChanges;
    static std::uint32_t s_nRewrites;
    static std::uint32_t s_nFlagChanges;
};

// Walks the manager's blocks in block-number order.
class FlashBlockIteratorC {
public:
    FlashBlockIteratorC();
    virtual ~FlashBlockIteratorC() = default;

    bool isValid() const;

    virtual FlashBlockC* first();
    virtual FlashBlockC* next();
    virtual FlashBlockC* last();
    virtual FlashBlockC* prev();
    virtual FlashBlockC* current() const;
    virtual bool setTo(FlashBlockC* i_pBlock);
    // Block number of the current block, -1 when there is none.
    int currentNumber() const { return m_nCurrent; }
    // Whether first would find a block; the position does not move.
    virtual bool any() const;
    // Blocks the walk stops at; here every block with a header.
    virtual bool accept(const FlashBlockC* i_pBlock) const;

protected:
    FlashBlockC* seek(int i_nFrom, int i_nStep);

    FlashBlockManagerC* m_pManager;
    int m_nCurrent = -1;
};

// Stops only at blocks whose status, file name, tag and sequence pass.
class FlashBlockFilterC : public FlashBlockIteratorC {
public:
    // Formatted blocks that belong to a file and have not failed.
    static constexpr std::uint32_t FILE_MUST_HAVE =
        FlashBlockC::BLK_FORMATTED | FlashBlockC::BLK_ALLOCATING | FlashBlockC::BLK_ALLOCATED;
    static constexpr std::uint32_t FILE_MUST_NOT = FlashBlockC::BLK_FAILED;

    FlashBlockFilterC();

    void setStatusFilter(bool i_bOn, std::uint32_t i_nMustHave = FILE_MUST_HAVE,
                         std::uint32_t i_nMustNot = FILE_MUST_NOT);
    // Exact, case-sensitive, at most 16 characters; none switches it off.
    void setNameFilter(const char* i_pName);
    void setTagFilter(std::uint32_t i_nTag);
    void clearTagFilter() { m_bTagFilter = false; }
    void setSequenceFilter(std::uint16_t i_nSequence);
    void clearSequenceFilter() { m_bSequenceFilter = false; }

    bool accept(const FlashBlockC* i_pBlock) const override;

    // The name filter in force (none: off), and the tag filter's tag.
    const char* nameFilter() const { return m_bNameFilter ? m_szName : nullptr; }
    bool tagFilter(std::uint32_t& o_nTag) const
    {
        o_nTag = m_nTag;
        return m_bTagFilter;
    }

private:
    bool m_bStatusFilter = true;
    std::uint32_t m_nMustHave = FILE_MUST_HAVE;
    std::uint32_t m_nMustNot = FILE_MUST_NOT;
    bool m_bNameFilter = false;
    char m_szName[FlashBlockC::MAX_NAME + 1] = {};
    bool m_bTagFilter = false;
    std::uint32_t m_nTag = 0;
    bool m_bSequenceFilter = false;
    std::uint16_t m_nSequence = 0;
};

// Walks one file's blocks in sequence order (set the name and tag filters).
class FlashFileBlockIteratorC : public FlashBlockFilterC {
public:
    FlashBlockC* first() override;
    FlashBlockC* next() override;
    FlashBlockC* last() override;
    FlashBlockC* prev() override;
    bool setTo(FlashBlockC* i_pBlock) override;

    int getSequence() const { return m_nSequence; }

private:
    FlashBlockC* findSequence(int i_nSequence);

    int m_nSequence = -1;
};

// Walks the records of one file: block by block in sequence order, within a
// block in index order. By default it visits every written record, deleted
// ones included.
class FlashFileRecordIteratorC {
public:
    FlashFileRecordIteratorC(const char* i_pName, std::uint32_t i_nTag);
    virtual ~FlashFileRecordIteratorC() = default;

    bool isValid() const;

    void setFile(const char* i_pName, std::uint32_t i_nTag);
    void setTypeFilter(std::uint8_t i_nType) { m_records.setTypeFilter(i_nType); }
    void clearTypeFilter() { m_records.clearTypeFilter(); }

    virtual bool first(FSAddressC& o_address);
    virtual bool next(FSAddressC& o_address);
    virtual bool last(FSAddressC& o_address);
    virtual bool prev(FSAddressC& o_address);
    virtual bool current(FSAddressC& o_address) const;
    // Starts a walk at a given record (the index may be the block's end).
    virtual bool setTo(const FSAddressC& i_address);

private:
    // Points the record filter at a block; none ends the walk.
    bool enterBlock(FlashBlockC* i_pBlock, FSAddressC& o_address);
    // A walk has been started and has not run off the file.
    bool isWalking(FSAddressC& o_address) const;
    // From a record index of the current block (-1: none there), on to the
    // first accepted record in walking direction.
    bool walk(int i_nIndex, bool i_bForward, FSAddressC& o_address);
    bool report(int i_nIndex, FSAddressC& o_address) const;

    FlashFileBlockIteratorC m_blocks;
    FlashRecordFilterC m_records;
};
