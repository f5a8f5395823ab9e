#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"

namespace {

class BlockManagerTest : public fldtest::FlashTest {
protected:
    void SetUp() override
    {
        fldtest::FlashTest::SetUp();
        m_pFBM = FlashBlockManagerC::get();
        ASSERT_NE(nullptr, m_pFBM);
    }

    FSAddressC append(const char* i_pName, std::uint32_t i_nTag, const std::string& i_data)
    {
        return storeRecord(i_pName, i_nTag, i_data);
    }

    std::vector<std::string> walk(const char* i_pName, std::uint32_t i_nTag, bool i_bBackward = false)
    {
        FlashFileRecordIteratorC records(i_pName, i_nTag);
        std::vector<std::string> seen;
        FSAddressC address;
        bool found = i_bBackward ? records.last(address) : records.first(address);
        while (found) {
            seen.push_back(recordAt(address));
            found = i_bBackward ? records.prev(address) : records.next(address);
        }
        return seen;
    }

    // Fills the file's current last block until it takes a new one.
    void fillCurrentBlock(const char* i_pName, std::uint32_t i_nTag)
    {
        const std::string big(300, 'x');
        FSAddressC first = append(i_pName, i_nTag, big);
        ASSERT_TRUE(first.isValid());
        FSAddressC next = first;
        while (next.getBlock() == first.getBlock()) {
            next = append(i_pName, i_nTag, big);
            ASSERT_TRUE(next.isValid());
        }
    }

    FlashBlockManagerC* m_pFBM = nullptr;
};

TEST_F(BlockManagerTest, FreshFlashIsFormattedIntoFreeBlocks)
{
    ASSERT_EQ(26, m_pFBM->getBlockCount());
    for (int i = 0; i < 26; ++i) {
        FlashBlockC* pBlock = m_pFBM->getBlock(i);
        ASSERT_NE(nullptr, pBlock);
        EXPECT_EQ(0x0Cu, pBlock->getStatus()) << i;
        EXPECT_EQ(i * 0x8000u, u32At(sector(i) + 12)) << "block offset of " << i;
    }
    EXPECT_EQ(m_pFBM->getBlock(0), m_pFBM->findFreeBlock());
    EXPECT_EQ(nullptr, m_pFBM->getBlock(26));
    EXPECT_EQ(nullptr, m_pFBM->getBlock(-1));
    EXPECT_EQ(-1, m_pFBM->indexOfBlock(nullptr));
}

TEST_F(BlockManagerTest, FirstRecordsOfAJobsFilesTakeTheFirstFreeBlocks)
{
    const FSAddressC meas = append("JOB", FS_TAG_MEAS, "m1");
    EXPECT_EQ(FSAddressC(0, 0), meas);
    const FSAddressC fixp = append("JOB", FS_TAG_FIXP, "f1");
    EXPECT_EQ(FSAddressC(1, 0), fixp);
    EXPECT_EQ(FSAddressC(0, 1), append("JOB", FS_TAG_MEAS, "m2"));

    EXPECT_STREQ("JOB", m_pFBM->getFileName(fixp));
    EXPECT_EQ(FS_TAG_FIXP, m_pFBM->getFileTag(fixp));
    EXPECT_EQ(0, m_pFBM->getBlock(1)->getSequence());
    EXPECT_EQ(m_pFBM->getBlock(0), m_pFBM->findFirstBlock("JOB", FS_TAG_MEAS));
    EXPECT_EQ(nullptr, m_pFBM->findFirstBlock("JOB", FS_TAG_CODE));
    EXPECT_EQ(0x3Cu, m_pFBM->getBlock(0)->getStatus());
}

TEST_F(BlockManagerTest, AFileGrowsIntoTheNextFreeBlockAndIsWalkedInSequenceOrder)
{
    // Leave block 0 free behind the job's first block, so that the file's
    // second block has the lower block number.
    append("OTHER", FS_TAG_MEAS, "o");
    const FSAddressC first = append("JOB", FS_TAG_MEAS, "first");
    ASSERT_EQ(1, first.getBlock());
    ASSERT_TRUE(m_pFBM->eraseFiles("OTHER", FS_TAG_MEAS));
    fillCurrentBlock("JOB", FS_TAG_MEAS);

    EXPECT_EQ(0x7Cu, m_pFBM->getBlock(1)->getStatus());
    EXPECT_EQ(0x3Cu, m_pFBM->getBlock(0)->getStatus());
    EXPECT_EQ(1, m_pFBM->getBlock(0)->getSequence());
    const FSAddressC later = append("JOB", FS_TAG_MEAS, "later");
    EXPECT_EQ(0, later.getBlock());

    const std::vector<std::string> forward = walk("JOB", FS_TAG_MEAS);
    ASSERT_GE(forward.size(), 3u);
    EXPECT_EQ("first", forward.front());
    EXPECT_EQ("later", forward.back());
    const std::vector<std::string> backward = walk("JOB", FS_TAG_MEAS, true);
    ASSERT_EQ(forward.size(), backward.size());
    EXPECT_EQ("later", backward.front());
    EXPECT_EQ("first", backward.back());
}

TEST_F(BlockManagerTest, RecordsStoredInTurnGoToTheLastBlockOfTheirOwnFile)
{
    // The manager remembers the block of the last record; files stored in
    // turn, a file that grows and a file erased and begun again in the
    // block just remembered must each keep their own order.
    append("JOB", FS_TAG_MEAS, "m1");
    append("JOB", FS_TAG_FIXP, "f1");
    fillCurrentBlock("JOB", FS_TAG_MEAS);
    append("JOB", FS_TAG_FIXP, "f2");
    append("JOB", FS_TAG_MEAS, "m2");
    append("JOB", FS_TAG_FIXP, "f3");
    EXPECT_EQ((std::vector<std::string>{"f1", "f2", "f3"}), walk("JOB", FS_TAG_FIXP));
    const std::vector<std::string> meas = walk("JOB", FS_TAG_MEAS);
    ASSERT_GE(meas.size(), 3u);
    EXPECT_EQ("m1", meas.front());
    EXPECT_EQ("m2", meas.back());

    const FSAddressC last = append("OTHER", FS_TAG_MEAS, "o1");
    ASSERT_TRUE(m_pFBM->eraseFiles("OTHER", FS_TAG_MEAS));
    append("NEW", FS_TAG_MEAS, "n1");
    const FSAddressC again = append("OTHER", FS_TAG_MEAS, "o2");
    EXPECT_NE(last.getBlock(), again.getBlock()) << "the freed block went to the file stored first";
    EXPECT_EQ(0, m_pFBM->getBlock(again.getBlock())->getSequence());
    EXPECT_EQ(std::vector<std::string>{"o2"}, walk("OTHER", FS_TAG_MEAS));
    EXPECT_EQ(std::vector<std::string>{"n1"}, walk("NEW", FS_TAG_MEAS));
}

TEST_F(BlockManagerTest, ErasingAFileFreesItsBlocksAndLeavesTheOtherFile)
{
    append("JOB", FS_TAG_FIXP, "f");
    fillCurrentBlock("JOB", FS_TAG_MEAS);
    ASSERT_EQ(FS_TAG_MEAS, m_pFBM->getBlock(2)->getFileTag());

    EXPECT_TRUE(m_pFBM->eraseFiles("JOB", FS_TAG_MEAS));
    EXPECT_EQ(0x0Cu, m_pFBM->getBlock(1)->getStatus());
    EXPECT_EQ(0x0Cu, m_pFBM->getBlock(2)->getStatus());
    EXPECT_EQ(0xFF, sector(1)[0x8000 - 1]);
    EXPECT_EQ(0, m_pFBM->getRecordCount("JOB", FS_TAG_MEAS));
    EXPECT_EQ(std::vector<std::string>{"f"}, walk("JOB", FS_TAG_FIXP));

    EXPECT_TRUE(m_pFBM->eraseFiles("MISSING", FS_TAG_MEAS));
    EXPECT_EQ(0x3Cu, m_pFBM->getBlock(0)->getStatus());
}

TEST_F(BlockManagerTest, RecordCountIncludesDeletedRecords)
{
    const FSAddressC a = append("JOB", FS_TAG_MEAS, "a");
    append("JOB", FS_TAG_MEAS, "b");
    ASSERT_TRUE(m_pFBM->addRecordFlags(a, FlashBlockC::REC_DELETED));
    EXPECT_EQ(2, m_pFBM->getRecordCount("JOB", FS_TAG_MEAS));
    EXPECT_EQ(0, m_pFBM->getRecordCount("NONE", FS_TAG_MEAS));
    // The file walk still sees the deleted record: deletion is the readers' call.
    EXPECT_EQ(2u, walk("JOB", FS_TAG_MEAS).size());
}

TEST_F(BlockManagerTest, AddressesOutsideTheManagerNameNoRecord)
{
    append("JOB", FS_TAG_MEAS, "a");
    const FSAddressC bad[] = {FSAddressC(), FSAddressC(0, -1), FSAddressC(26, 0), FSAddressC(0, 1),
                              FSAddressC(5, 0)};
    for (const FSAddressC& address : bad) {
        std::uint16_t flags = 0;
        const std::uint8_t* pData = nullptr;
        int length = 0;
        EXPECT_FALSE(m_pFBM->getRecordFlags(address, flags));
        EXPECT_FALSE(m_pFBM->addRecordFlags(address, FlashBlockC::REC_DELETED));
        EXPECT_FALSE(m_pFBM->getRecordData(address, pData));
        EXPECT_FALSE(m_pFBM->getRecordSize(address, length));
        EXPECT_FALSE(m_pFBM->getRecord(address, pData, length));
        EXPECT_FALSE(m_pFBM->writeRecord(address, reinterpret_cast<const std::uint8_t*>("x"), 1));
    }
    EXPECT_EQ(nullptr, m_pFBM->getFileName(FSAddressC(26, 0)));
    EXPECT_EQ(nullptr, m_pFBM->getFileName(FSAddressC(5, 0)));
    EXPECT_EQ(0u, m_pFBM->getFileTag(FSAddressC(5, 0)));
}

TEST_F(BlockManagerTest, BadAllocationRequestsAreRefused)
{
    FSAddressC address(3, 3);
    EXPECT_FALSE(m_pFBM->allocateRecord("", FS_TAG_MEAS, 5, address));
    EXPECT_FALSE(address.isValid());
    EXPECT_FALSE(m_pFBM->allocateRecord(nullptr, FS_TAG_MEAS, 5, address));
    EXPECT_FALSE(m_pFBM->allocateRecord("JOB", FS_TAG_MEAS, 0, address));
    EXPECT_EQ(m_pFBM->getBlock(0), m_pFBM->findFreeBlock());
}

TEST_F(BlockManagerTest, FullFlashRefusesTheRecordAndKeepsEveryEarlierOne)
{
    // Records of varying size in three files until the flash is full.
    const char* const names[] = {"A", "B", "C"};
    std::vector<std::pair<FSAddressC, std::string>> stored;
    FSAddressC address;
    bool refused = false;
    for (int n = 0; n < 100000 && !refused; ++n) {
        const char* pName = names[n % 3];
        std::string data = std::to_string(n) + ":" + std::string(static_cast<size_t>(n % 97), char('a' + n % 26));
        if (!m_pFBM->allocateRecord(pName, FS_TAG_MEAS, static_cast<int>(data.size()), address)) {
            refused = true;
            EXPECT_FALSE(address.isValid());
            break;
        }
        ASSERT_TRUE(m_pFBM->writeRecord(address, reinterpret_cast<const std::uint8_t*>(data.data()),
                                        static_cast<int>(data.size())));
        stored.emplace_back(address, data);
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(nullptr, m_pFBM->findFreeBlock());
    FSAddressC small;
    EXPECT_FALSE(m_pFBM->allocateRecord("NEW", FS_TAG_MEAS, 1, small));

    // Every record is readable and unchanged, before and after a rescan.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [where, data] : stored) {
            ASSERT_EQ(data, recordAt(where)) << "pass " << pass;
        }
        size_t walked = 0;
        for (const char* pName : names) {
            walked += walk(pName, FS_TAG_MEAS).size();
        }
        EXPECT_EQ(stored.size(), walked);
        m_pFBM = rescan();
    }
}

// The room query answers what the next allocation then does: a free block
// for any file, else only the room left in the file's own last block; a
// block the store has marked full has none, whatever bytes it has left.
TEST_F(BlockManagerTest, RoomForARecordIsWhatTheNextAllocationFinds)
{
    EXPECT_FALSE(m_pFBM->hasRoomForRecord(nullptr, FS_TAG_MEAS, 5));
    EXPECT_FALSE(m_pFBM->hasRoomForRecord("", FS_TAG_MEAS, 5));
    EXPECT_FALSE(m_pFBM->hasRoomForRecord("A", FS_TAG_MEAS, 0));
    EXPECT_TRUE(m_pFBM->hasRoomForRecord("NEW", FS_TAG_MEAS, 400)) << "a file with no block yet";

    ASSERT_TRUE(append("A", FS_TAG_FIXP, "first").isValid());
    // "F" takes every other block; its last one is marked full by the
    // allocation that found no more room.
    const std::string big(300, 'x');
    while (append("F", FS_TAG_FIXP, big).isValid()) {
    }
    ASSERT_EQ(0, m_pFBM->getFreeBlockCount());
    const int roomInA = m_pFBM->getFileFreeSpace("A", FS_TAG_FIXP);
    ASSERT_GT(roomInA, 300);
    const int recordsInA = m_pFBM->getRecordCount("A", FS_TAG_FIXP);

    struct Case {
        const char* name;
        std::uint32_t tag;
        int length;
        bool room;
    };
    const Case cases[] = {
        {"F", FS_TAG_FIXP, 1, false},          // its last block is full
        {"NEW", FS_TAG_FIXP, 1, false},        // no block to start a file in
        {"A", FS_TAG_MEAS, 1, false},          // another file of the same name
        {"A", FS_TAG_FIXP, roomInA, true},     // takes the last bytes
        {"A", FS_TAG_FIXP, 1, false},
    };
    // A record one byte longer is refused (and the refused allocation would
    // mark the block full).
    EXPECT_FALSE(m_pFBM->hasRoomForRecord("A", FS_TAG_FIXP, roomInA + 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.length));
        EXPECT_EQ(c.room, m_pFBM->hasRoomForRecord(c.name, c.tag, c.length));
        EXPECT_EQ(0, m_pFBM->getFreeBlockCount()) << "the query takes no block";
        FSAddressC address;
        EXPECT_EQ(c.room, m_pFBM->allocateRecord(c.name, c.tag, c.length, address)) << "the store agrees";
    }
    EXPECT_EQ(recordsInA + 1, m_pFBM->getRecordCount("A", FS_TAG_FIXP)) << "only the allocations added entries";
}

// The room question for a list answers what storing the records one after
// the other then does: the file's last block while it takes them, then each
// block a new file could take. Asked in each state, then checked by
// allocating the records: all of them go in exactly when the answer is yes.
TEST_F(BlockManagerTest, RoomForRecordsIsWhatTheAllocationsOneAfterTheOtherFind)
{
    constexpr int ENTRY = FlashBlockC::ENTRY_SIZE;
    struct Case {
        const char* what;
        int freeBlocks;
        // Lengths in terms of the room left in "A"'s last block.
        std::function<std::vector<int>(int)> lengths;
        bool room;
    };
    const Case cases[] = {
        {"nothing to store", 0, [](int) { return std::vector<int>{}; }, true},
        {"no bytes is no record", 1, [](int) { return std::vector<int>{10, 0}; }, false},
        {"the last bytes of the block", 0, [](int r) { return std::vector<int>{r}; }, true},
        {"two records fill the block to the byte", 0,
         [](int r) { return std::vector<int>{r - ENTRY - 10, 10}; }, true},
        {"each record takes its index entry", 0, [](int r) { return std::vector<int>{r - ENTRY - 10, 11}; },
         false},
        {"no block after the last", 0, [](int r) { return std::vector<int>{r, 1}; }, false},
        {"a free block takes the rest", 1, [](int r) { return std::vector<int>{r, 1}; }, true},
        {"many records over two blocks", 1, [](int) { return std::vector<int>(200, 300); }, true},
        {"more than two blocks hold", 1, [](int) { return std::vector<int>(250, 300); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_pFBM->eraseFiles(nullptr, 0));
        ASSERT_TRUE(append("A", FS_TAG_MEAS, "first").isValid());
        const std::string big(300, 'x');
        while (m_pFBM->getFreeBlockCount() > c.freeBlocks) {
            ASSERT_TRUE(append("F", FS_TAG_FIXP, big).isValid());
        }
        const int room = m_pFBM->getFileFreeSpace("A", FS_TAG_MEAS);
        const std::vector<int> lengths = c.lengths(room);
        EXPECT_EQ(c.room, m_pFBM->hasRoomForRecords("A", FS_TAG_MEAS, lengths));
        EXPECT_EQ(c.freeBlocks, m_pFBM->getFreeBlockCount()) << "the question takes no block";
        if (lengths.size() == 1) {
            EXPECT_EQ(c.room, m_pFBM->hasRoomForRecord("A", FS_TAG_MEAS, lengths[0])) << "as for one record";
        }
        bool bAll = true;
        for (const int length : lengths) {
            FSAddressC address;
            bAll = bAll && m_pFBM->allocateRecord("A", FS_TAG_MEAS, length, address);
        }
        EXPECT_EQ(c.room, bAll) << "the store agrees";
    }
    EXPECT_FALSE(m_pFBM->hasRoomForRecords(nullptr, FS_TAG_MEAS, {1}));
    EXPECT_FALSE(m_pFBM->hasRoomForRecords("", FS_TAG_MEAS, {1}));
}

// A format or an assignment cut short by the power going leaves a valid
// header over a block that holds no record: the scan formats it anew, as
// nothing else ever would. A block whose format failed stays out.
TEST_F(BlockManagerTest, RescanKeepsFilesAndFormatsCutShortBlocksAnew)
{
    append("JOB", FS_TAG_MEAS, "kept");
    // Block 1: a format that stopped before BLK_FORMATTED.
    ASSERT_EQ(RC_OK, flashEraseSector(1 + 4));
    const std::uint32_t words[] = {0x27011967, 5, ~FlashBlockC::BLK_WRITING, 0x8000, 0x8000, 56, 28};
    ASSERT_EQ(RC_OK, flashProgram(reinterpret_cast<const std::uint8_t*>(words), sector(1), sizeof words));
    // Block 2: an assignment that stopped before BLK_ALLOCATED.
    ASSERT_TRUE(m_pFBM->getBlock(2)->addStatus(FlashBlockC::BLK_ALLOCATING));
    // Block 3: its magic number destroyed.
    const std::uint8_t zeros[4] = {};
    ASSERT_EQ(RC_OK, flashProgram(zeros, sector(3), 4));
    // Block 4: a format that failed.
    ASSERT_TRUE(m_pFBM->getBlock(4)->addStatus(FlashBlockC::BLK_FAILED));

    m_pFBM = rescan();
    for (int block : {1, 2, 3}) {
        EXPECT_EQ(0x0Cu, m_pFBM->getBlock(block)->getStatus()) << block;
    }
    EXPECT_EQ(0x0Eu, m_pFBM->getBlock(4)->getStatus());
    EXPECT_EQ(m_pFBM->getBlock(1), m_pFBM->findFreeBlock());
    EXPECT_EQ(std::vector<std::string>{"kept"}, walk("JOB", FS_TAG_MEAS));
    // The failed block is part of no file: erasing every file leaves it.
    EXPECT_TRUE(m_pFBM->eraseFiles(nullptr, 0));
    EXPECT_EQ(0x0Eu, m_pFBM->getBlock(4)->getStatus());
    EXPECT_EQ(0x0Cu, m_pFBM->getBlock(0)->getStatus());
}

TEST_F(BlockManagerTest, NameFilterComparesSixteenCharactersExactly)
{
    append("ABCDEFGHIJKLMNOPQRST", FS_TAG_MEAS, "long");
    EXPECT_EQ(std::vector<std::string>{"long"}, walk("ABCDEFGHIJKLMNOP", FS_TAG_MEAS));
    EXPECT_EQ(std::vector<std::string>{"long"}, walk("ABCDEFGHIJKLMNOPXYZ", FS_TAG_MEAS));
    EXPECT_TRUE(walk("abcdefghijklmnop", FS_TAG_MEAS).empty());
    EXPECT_TRUE(walk("ABCDEFGHIJKLMNO", FS_TAG_MEAS).empty());
}

TEST_F(BlockManagerTest, RecordWalkCanStartAtAGivenRecord)
{
    append("JOB", FS_TAG_MEAS, "r0");
    const FSAddressC r1 = append("JOB", FS_TAG_MEAS, "r1");
    append("JOB", FS_TAG_MEAS, "r2");
    FlashFileRecordIteratorC records("JOB", FS_TAG_MEAS);
    ASSERT_TRUE(records.setTo(r1));
    FSAddressC address;
    ASSERT_TRUE(records.current(address));
    EXPECT_EQ(r1, address);
    ASSERT_TRUE(records.prev(address));
    EXPECT_EQ("r0", recordAt(address));
    EXPECT_FALSE(records.prev(address));

    ASSERT_TRUE(records.setTo(FSAddressC(0, 3)));  // the end marker
    ASSERT_TRUE(records.prev(address));
    EXPECT_EQ("r2", recordAt(address));
    EXPECT_FALSE(records.setTo(FSAddressC(0, 4)));
    EXPECT_FALSE(records.setTo(FSAddressC()));
}

TEST_F(BlockManagerTest, BlockIteratorsVisitBlocksInNumberOrder)
{
    append("A", FS_TAG_MEAS, "a");
    append("B", FS_TAG_FIXP, "b");
    append("C", FS_TAG_MEAS, "c");
    FlashBlockFilterC meas;
    meas.setTagFilter(FS_TAG_MEAS);
    EXPECT_TRUE(meas.any());
    EXPECT_EQ(m_pFBM->getBlock(0), meas.first());
    EXPECT_EQ(m_pFBM->getBlock(2), meas.next());
    EXPECT_EQ(nullptr, meas.next());
    EXPECT_EQ(m_pFBM->getBlock(2), meas.last());
    EXPECT_EQ(m_pFBM->getBlock(0), meas.prev());
    EXPECT_EQ(nullptr, meas.prev());

    FlashBlockIteratorC all;
    int count = 0;
    for (FlashBlockC* pBlock = all.first(); pBlock != nullptr; pBlock = all.next()) {
        ++count;
    }
    EXPECT_EQ(26, count);
    FlashBlockFilterC code;
    code.setTagFilter(FS_TAG_CODE);
    EXPECT_FALSE(code.any());
}

} // namespace
