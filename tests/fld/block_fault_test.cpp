// Programming steps of the block format that fail on the flash: each leaves
// its mark in the flash (a bad index slot, a failed block, a record that was
// only allocated), and no record stored before is lost or changed, neither
// at once nor after the block manager scans the flash again.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/block.h"

namespace {

class BlockFaultTest : public fldtest::FlashTest {
protected:
    struct StoredS {
        FSAddressC address;
        std::string text;
    };

    void SetUp() override
    {
        fldtest::FlashTest::SetUp();
        for (const char* text : {"first record", "second", "third one"}) {
            m_stored.push_back({store("J", text), text});
            ASSERT_TRUE(m_stored.back().address.isValid());
        }
    }

    static FlashBlockManagerC* manager() { return FlashBlockManagerC::get(); }
    static FlashROMSimC* flash() { return FlashROMSimC::get(); }

    static FSAddressC store(const char* i_pName, const std::string& i_text)
    {
        return storeRecord(i_pName, FS_TAG_MEAS, i_text);
    }

    static std::string read(const FSAddressC& i_address) { return recordAt(i_address); }

    static std::uint16_t flags(const FSAddressC& i_address)
    {
        std::uint16_t flags = 0;
        EXPECT_TRUE(manager()->getRecordFlags(i_address, flags));
        return flags;
    }

    // The texts of the written records of the file, in the order a reader
    // meets them.
    static std::vector<std::string> readable(const char* i_pName)
    {
        std::vector<std::string> texts;
        FlashBlockFilterC files;
        files.setNameFilter(i_pName);
        files.setTagFilter(FS_TAG_MEAS);
        for (FlashBlockC* pBlock = files.first(); pBlock != nullptr; pBlock = files.next()) {
            FlashRecordFilterC records(pBlock);
            for (int i = records.first(); i >= 0; i = records.next()) {
                texts.emplace_back(reinterpret_cast<const char*>(pBlock->getRecordData(i)),
                                   static_cast<std::size_t>(pBlock->getRecordSize(i)));
            }
        }
        return texts;
    }

    // The same as the programs' walk meets them: block by block in the
    // order of the file's sequence numbers.
    static std::vector<std::string> walked(const char* i_pName) { return walkFile(i_pName, FS_TAG_MEAS); }

    // Every record stored before the fault reads as it was, now and after a
    // power cycle.
    void expectEarlierRecordsKept()
    {
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "at once" : "after a rescan");
            for (const StoredS& stored : m_stored) {
                EXPECT_EQ(stored.text, read(stored.address));
                EXPECT_EQ(FlashBlockC::REC_ALLOCATED | FlashBlockC::REC_WRITTEN, flags(stored.address));
            }
            rescan();
        }
    }

    std::vector<StoredS> m_stored;
};

TEST_F(BlockFaultTest, HalfProgrammedIndexSlotIsMarkedBadAndSkipped)
{
    const FSAddressC last = m_stored.back().address;
    FlashBlockC* pBlock = manager()->getBlock(last.getBlock());
    const int countBefore = pBlock->getRecordCount();
    flash()->failProgram(1, 2);  // the offset of the entry, not its flags
    int index = -1;
    EXPECT_FALSE(pBlock->allocateRecord(7, index));
    EXPECT_EQ(countBefore + 1, pBlock->getRecordCount()) << "the slot is consumed";
    std::uint16_t badFlags = 0;
    ASSERT_TRUE(pBlock->getRecordFlags(countBefore, badFlags));
    EXPECT_NE(0, badFlags & FlashBlockC::REC_BAD);

    const FSAddressC next = store("J", "after the bad slot");
    ASSERT_TRUE(next.isValid());
    EXPECT_EQ(last.getBlock(), next.getBlock());
    EXPECT_EQ(countBefore + 1, next.getIndex()) << "the bad slot is not used again";
    EXPECT_EQ((std::vector<std::string>{"first record", "second", "third one", "after the bad slot"}), readable("J"));
    m_stored.push_back({next, "after the bad slot"});
    expectEarlierRecordsKept();
    EXPECT_TRUE(pBlock->checkConsistency());
}

TEST_F(BlockFaultTest, IndexSlotLeftErasedIsNotConsumed)
{
    FlashBlockC* pBlock = manager()->getBlock(m_stored.back().address.getBlock());
    const int countBefore = pBlock->getRecordCount();
    const int freeBefore = pBlock->getFreeSpace();
    flash()->failProgram(1, 0);
    int index = -1;
    EXPECT_FALSE(pBlock->allocateRecord(7, index));
    EXPECT_EQ(countBefore, pBlock->getRecordCount());
    EXPECT_EQ(freeBefore, pBlock->getFreeSpace());
    expectEarlierRecordsKept();
}

// Program steps of an assignment: the allocating status, the extension, the
// allocated status.
TEST_F(BlockFaultTest, FailedAssignmentLeavesTheBlockFailedAndUnused)
{
    for (int failedStep = 1; failedStep <= 2; ++failedStep) {
        SCOPED_TRACE(failedStep);
        FlashBlockC* pFree = manager()->findFreeBlock();
        ASSERT_NE(nullptr, pFree);
        const int failedBlock = manager()->indexOfBlock(pFree);
        flash()->failProgram(failedStep, 0);
        EXPECT_FALSE(store("K", "lost").isValid());
        EXPECT_NE(0u, pFree->getStatus() & FlashBlockC::BLK_FAILED);
        EXPECT_FALSE(pFree->assignFile("K", FS_TAG_MEAS, 0)) << "a failed block is refused";

        const FSAddressC next = store("K", "next");
        ASSERT_TRUE(next.isValid());
        EXPECT_NE(failedBlock, next.getBlock());
        m_stored.push_back({next, "next"});
        expectEarlierRecordsKept();
        EXPECT_NE(0u, manager()->getBlock(failedBlock)->getStatus() & FlashBlockC::BLK_FAILED)
            << "the start-up scan keeps the block failed";
        EXPECT_FALSE(manager()->getBlock(failedBlock)->isFree());
        ASSERT_TRUE(manager()->eraseFiles("K", FS_TAG_MEAS));
        m_stored.pop_back();
    }
}

TEST_F(BlockFaultTest, FailedFormatLeavesTheBlockFailedAndUnused)
{
    FlashBlockC* pFree = manager()->findFreeBlock();
    ASSERT_NE(nullptr, pFree);
    const int failedBlock = manager()->indexOfBlock(pFree);
    // The first program clears the old magic before the erase; the second
    // writes the new header: magic, version and half the status.
    flash()->failProgram(2, 12);
    EXPECT_FALSE(manager()->reformatBlock(failedBlock));
    rescan();
    FlashBlockC* pFailed = manager()->getBlock(failedBlock);
    ASSERT_TRUE(pFailed->isAttached()) << "the header is valid: the scan does not reformat it";
    EXPECT_EQ(FlashBlockC::BLK_WRITING | FlashBlockC::BLK_FAILED, pFailed->getStatus());
    EXPECT_FALSE(pFailed->isFree());

    const FSAddressC next = store("K", "next");
    ASSERT_TRUE(next.isValid());
    EXPECT_NE(failedBlock, next.getBlock());
    expectEarlierRecordsKept();
}

// An erase that stops part way, while a job is deleted: whichever part of the
// block it reached, the start-up scan finds no block of the job left over
// erased records, and the block is free again.
TEST_F(BlockFaultTest, EraseCutShortLeavesNoHalfBlockOfTheDeletedFile)
{
    constexpr std::uint32_t HALF = FlashROMSimC::SECTOR_SIZE / 2;
    for (const std::uint32_t erasedFrom : {0u, HALF}) {
        SCOPED_TRACE(erasedFrom);
        const FSAddressC first = store("K", "a record at the block end");
        ASSERT_TRUE(first.isValid());
        flash()->failErase(1, erasedFrom, HALF);
        EXPECT_FALSE(manager()->eraseFiles("K", FS_TAG_MEAS));
        rescan();
        EXPECT_EQ(std::vector<std::string>{}, readable("K"));
        EXPECT_TRUE(manager()->getBlock(first.getBlock())->isFree());
        expectEarlierRecordsKept();
    }
}

// A job of three blocks whose delete is cut short at its first erase keeps
// a file a walk reaches from its start, and a record stored into the job
// again is read with the rest.
TEST_F(BlockFaultTest, FileWhoseEraseIsCutShortStaysReachableFromItsStart)
{
    const std::string big(300, 'x');
    while (manager()->getRecordCount("K", FS_TAG_MEAS) < 250) {
        ASSERT_TRUE(store("K", big).isValid());
    }
    FlashBlockFilterC files;
    files.setNameFilter("K");
    int blocks = 0;
    for (FlashBlockC* pBlock = files.first(); pBlock != nullptr; pBlock = files.next()) {
        ++blocks;
    }
    ASSERT_EQ(3, blocks);
    flash()->failErase(1, 0, FlashROMSimC::SECTOR_SIZE / 2);
    EXPECT_FALSE(manager()->eraseFiles("K", FS_TAG_MEAS));
    rescan();
    const std::vector<std::string> left = walked("K");
    EXPECT_EQ(readable("K").size(), left.size()) << "no block of the file is left behind a gap";
    EXPECT_EQ(250u - 36u, left.size()) << "the file's last block went first";
    const FSAddressC after = store("K", "after");
    ASSERT_TRUE(after.isValid());
    std::vector<std::string> expected = left;
    expected.push_back("after");
    EXPECT_TRUE(expected == walked("K")) << "the record stored again is met at the end of the file";
    expectEarlierRecordsKept();
}

// The file's block is full and the next record needs a new one, whose
// assignment or first index entry is torn: the block may be the file's all
// the same. The next record must go where the walk of the file meets it,
// not into yet another block of the same sequence number.
TEST_F(BlockFaultTest, RecordAfterATornNewBlockIsMetByTheWalk)
{
    const std::string big(300, 'y');
    struct Case {
        int program;  // from the full mark: allocating, extension, allocated, index entry
        std::uint32_t kept;
    };
    for (const Case c : {Case{4, 1}, Case{4, 2}, Case{5, 2}, Case{3, 0}}) {
        SCOPED_TRACE(testing::Message() << "program " << c.program << " kept " << c.kept);
        ASSERT_TRUE(manager()->eraseFiles("K", FS_TAG_MEAS));
        for (FSAddressC last = store("K", big); manager()->getBlock(last.getBlock())->getFreeSpace() >= 300;
             last = store("K", big)) {
            ASSERT_TRUE(last.isValid());
        }
        const std::vector<std::string> before = walked("K");
        flash()->failProgram(c.program, c.kept);
        EXPECT_FALSE(store("K", big).isValid());
        ASSERT_TRUE(store("K", "next").isValid());
        std::vector<std::string> expected = before;
        expected.push_back("next");
        EXPECT_TRUE(expected == walked("K")) << walked("K").size() << " records met, " << expected.size() << " stored";
        rescan();
        EXPECT_TRUE(expected == walked("K")) << "after a rescan";
    }
}

TEST_F(BlockFaultTest, RecordWhoseBytesFailStaysAllocatedOnlyAndIsSkipped)
{
    FSAddressC address;
    ASSERT_TRUE(manager()->allocateRecord("J", FS_TAG_MEAS, 10, address));
    flash()->failProgram(1, 3);
    const std::string text = "torn write";
    EXPECT_FALSE(manager()->writeRecord(address, reinterpret_cast<const std::uint8_t*>(text.data()), 10));
    EXPECT_EQ(FlashBlockC::REC_ALLOCATED, flags(address));
    EXPECT_EQ((std::vector<std::string>{"first record", "second", "third one"}), readable("J"));

    const FSAddressC next = store("J", "after");
    ASSERT_TRUE(next.isValid());
    EXPECT_EQ(address.getIndex() + 1, next.getIndex()) << "the torn record's space is not reused";
    EXPECT_EQ((std::vector<std::string>{"first record", "second", "third one", "after"}), readable("J"));
    m_stored.push_back({next, "after"});
    expectEarlierRecordsKept();
    EXPECT_EQ(FlashBlockC::REC_ALLOCATED, flags(address)) << "after a rescan too";
}

} // namespace
