/*
 * Checks one flash block through its handle and, beside it, the raw bytes in the sector. Each test
 * starts from sector 2, freshly formatted and attached, and then assigns a file, allocates and
 * writes records or adds status bits. The results are read back through the handle's getters,
 * through a second handle attached to the same bytes, or directly at fixed offsets: header at 0,
 * extension at 28, record index at 56, record data growing down from the end. Later tests walk the
 * records with the filter, the cursor and the visitor and compare what each of them meets.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/block.h"

namespace {

class BlockTest : public fldtest::FlashTest {
protected:
    void SetUp() override
    {
        // The base class starts the storage again, so it has to run before a pointer into the
        // flash is taken.
        fldtest::FlashTest::SetUp();
        // A sector other than the first gives a block offset that is not zero, so a wrong offset
        // in the header would show.
        m_pStart = sector(2);
        ASSERT_TRUE(formatBlock(m_pStart, 2 * 0x8000, 0x8000));
        ASSERT_TRUE(m_block.attach(m_pStart));
    }

    // Reads the status word straight from the header at offset 8, past the handle, so tests can
    // compare the stored form with what getStatus() reports.
    std::uint32_t storedStatus() const { return u32At(m_pStart + 8); }

    // Allocates a record of the text's length, then writes it; returns its index, or -1 if either
    // step fails. The terminating zero is not stored, so "abc" takes 3 bytes of data. When the
    // write fails, the entry made by the allocation is not taken back here.
    int store(const char* i_pText)
    {
        int index = -1;
        const int length = static_cast<int>(std::strlen(i_pText));
        if (!m_block.allocateRecord(length, index) ||
            !m_block.writeRecord(index, reinterpret_cast<const std::uint8_t*>(i_pText), length)) {
            return -1;
        }
        return index;
    }

    std::uint8_t* m_pStart = nullptr;
    FlashBlockC m_block;
};

TEST_F(BlockTest, FormattingAnErasedSectorWritesExactlyTheHeader)
{
    // Words lie low byte first: the block offset 2 * 0x8000 = 0x10000 reads 00 00 01 00. The index
    // offset 56 is the 28 header bytes plus the 28 extension bytes.
    const std::uint8_t expected[28] = {
        0x67, 0x19, 0x01, 0x27,  // magic
        0x05, 0x00, 0x00, 0x00,  // version
        0xF3, 0xFF, 0xFF, 0xFF,  // status 0x0C inverted
        0x00, 0x00, 0x01, 0x00,  // block offset from the flash base
        0x00, 0x80, 0x00, 0x00,  // size
        0x38, 0x00, 0x00, 0x00,  // index offset 56
        0x1C, 0x00, 0x00, 0x00,  // extension size 28
    };
    EXPECT_EQ(0, std::memcmp(expected, m_pStart, sizeof expected));
    // Extension, index and data area must still be erased, because later steps program them
    // without another erase.
    for (int i = 28; i < 0x8000; ++i) {
        ASSERT_EQ(0xFF, m_pStart[i]) << "offset " << i;
    }
    EXPECT_EQ(FlashBlockC::BLK_WRITING | FlashBlockC::BLK_FORMATTED, m_block.getStatus());
    EXPECT_EQ(nullptr, m_block.getFileName());
    EXPECT_TRUE(m_block.checkConsistency());
}

TEST_F(BlockTest, FormattingAUsedSectorErasesItFirst)
{
    ASSERT_TRUE(m_block.assignFile("J", FS_TAG_MEAS, 0));
    ASSERT_GE(store("record"), 0);
    // Copied after the file was assigned, so its status word holds more bits than a newly
    // formatted header; the other words should come out the same.
    std::uint8_t header[28];
    std::memcpy(header, m_pStart, sizeof header);

    ASSERT_TRUE(formatBlock(m_pStart, 2 * 0x8000, 0x8000));
    EXPECT_EQ(0xFFFFFFF3u, storedStatus());
    for (int i = 28; i < 0x8000; ++i) {
        ASSERT_EQ(0xFF, m_pStart[i]) << "offset " << i;
    }
    // Formatting a block that is already formatted and empty must give the same header again.
    ASSERT_TRUE(formatBlock(m_pStart, 2 * 0x8000, 0x8000));
    std::memcpy(header + 8, m_pStart + 8, 4);  // the status differs: it was allocated
    EXPECT_EQ(0, std::memcmp(header, m_pStart, sizeof header));
}

// Programming flash clears bits and an erase sets them. With the status inverted, adding a status
// bit clears a stored bit, so a block can move on to its next state without an erase.
TEST_F(BlockTest, StatusIsStoredInvertedInEveryState)
{
    EXPECT_EQ(0xFFFFFFF3u, storedStatus());  // free, 0x0C
    ASSERT_TRUE(m_block.assignFile("JOB1", FS_TAG_MEAS, 3));
    // Assignment adds 0x30 to 0x0C, giving 0x3C, stored as 0xFFFFFFC3; the full bit 0x40 then
    // makes 0x7C.
    EXPECT_EQ(0x3Cu, m_block.getStatus());
    EXPECT_EQ(0xFFFFFFC3u, storedStatus());
    ASSERT_TRUE(m_block.addStatus(FlashBlockC::BLK_FULL));
    EXPECT_EQ(0x7Cu, m_block.getStatus());
    EXPECT_EQ(0xFFFFFF83u, storedStatus());
}

TEST_F(BlockTest, ExtensionNamesTheFileTagAndSequence)
{
    ASSERT_TRUE(m_block.assignFile("JOB1", FS_TAG_MEAS, 0x0102));
    // Layout of the extension as checked here: name in bytes 0 to 17, padded with zeros, tag from
    // byte 20, sequence from byte 24 with the low byte first.
    const std::uint8_t* pExt = m_pStart + 28;
    EXPECT_EQ(0, std::memcmp("JOB1", pExt, 4));
    for (int i = 4; i < 18; ++i) {
        EXPECT_EQ(0, pExt[i]) << "name byte " << i;
    }
    EXPECT_EQ(0, std::memcmp("SAEM", pExt + 20, 4));
    EXPECT_EQ(0x02, pExt[24]);
    EXPECT_EQ(0x01, pExt[25]);
    EXPECT_STREQ("JOB1", m_block.getFileName());
    EXPECT_EQ(FS_TAG_MEAS, m_block.getFileTag());
    EXPECT_EQ(0x0102, m_block.getSequence());
}

TEST_F(BlockTest, NameLongerThanSixteenCharactersIsCut)
{
    ASSERT_TRUE(m_block.assignFile("ABCDEFGHIJKLMNOPQRST", FS_TAG_FIXP, 0));
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", m_block.getFileName());
    // Sixteen characters fill bytes 0 to 15 of the 18-byte name field, so the last two stay zero
    // and end the string.
    EXPECT_EQ(0, m_pStart[28 + 16]);
    EXPECT_EQ(0, m_pStart[28 + 17]);
}

TEST_F(BlockTest, AssignmentIsRefusedUnlessTheBlockIsFreeAndNothingIsWritten)
{
    const std::uint32_t refused[] = {FlashBlockC::BLK_ALLOCATING, FlashBlockC::BLK_FULL, FlashBlockC::BLK_FAILED,
                                     FlashBlockC::BLK_EXCLUDED};
    for (std::uint32_t bit : refused) {
        // Status bits can be added but not taken away, so each round needs a new format to get rid
        // of the bit from the round before.
        ASSERT_TRUE(formatBlock(m_pStart, 2 * 0x8000, 0x8000));
        ASSERT_TRUE(m_block.attach(m_pStart));
        ASSERT_TRUE(m_block.addStatus(bit));
        // Taken after the bit was added: a refused assignment must leave this word as it is, and
        // the extension erased.
        const std::uint32_t status = storedStatus();
        EXPECT_FALSE(m_block.assignFile("J", FS_TAG_MEAS, 0)) << bit;
        EXPECT_EQ(status, storedStatus()) << bit;
        EXPECT_EQ(0xFFFFFFFFu, u32At(m_pStart + 28)) << bit;
    }
    // A header whose format was interrupted lacks BLK_FORMATTED.
    ASSERT_EQ(RC_OK, flashEraseSector(2 + 4));
    std::uint8_t header[28];
    std::memset(header, 0xFF, sizeof header);
    // The same seven header words a finished format leaves, but the status has just BLK_WRITING
    // set. The words are copied in the host's byte order, which matches the flash layout on a
    // little-endian machine.
    const std::uint32_t words[] = {0x27011967, 5, ~FlashBlockC::BLK_WRITING, 0x10000, 0x8000, 56, 28};
    std::memcpy(header, words, sizeof words);
    ASSERT_EQ(RC_OK, flashProgram(header, m_pStart, sizeof header));
    ASSERT_TRUE(m_block.attach(m_pStart));
    EXPECT_FALSE(m_block.assignFile("J", FS_TAG_MEAS, 0));
    EXPECT_EQ(0xFFFFFFFFu, u32At(m_pStart + 28));
}

TEST_F(BlockTest, AllocationTakesRoomFromTheEndAndItsIndexEntry)
{
    // 0x8000 = 32768, less 56 bytes up to the index, less 8 for two 4-byte entries: the next
    // record's own and the end marker. A record of 100 bytes then costs 104.
    EXPECT_EQ(32704, m_block.getFreeSpace());
    int index = -1;
    ASSERT_TRUE(m_block.allocateRecord(100, index));
    EXPECT_EQ(0, index);
    EXPECT_EQ(32704 - 104, m_block.getFreeSpace());
    EXPECT_EQ(m_pStart + 0x8000 - 100, m_block.getRecordData(0));
    // An index entry is 4 bytes: the record's 16-bit start offset, then its 16-bit flags.
    EXPECT_EQ(0x8000 - 100, u16At(m_pStart + 56));
    EXPECT_EQ(0xFFFB, u16At(m_pStart + 58));  // REC_ALLOCATED inverted
    EXPECT_EQ(1, m_block.getRecordCount());
    EXPECT_TRUE(m_block.checkConsistency());
}

TEST_F(BlockTest, AllocatingExactlyTheFreeSpaceSucceedsOneByteMoreFails)
{
    int index = -1;
    ASSERT_TRUE(m_block.allocateRecord(1000, index));
    const int free = m_block.getFreeSpace();
    // A copy of the whole sector shows that a refused allocation programs nothing, neither index
    // entry nor data.
    std::uint8_t before[0x8000];
    std::memcpy(before, m_pStart, sizeof before);
    EXPECT_FALSE(m_block.allocateRecord(free + 1, index));
    EXPECT_EQ(0, std::memcmp(before, m_pStart, sizeof before));
    EXPECT_EQ(free, m_block.getFreeSpace());

    // Here free is 32704 - 1004 = 31700, so the record starts at 32768 - 1000 - 31700 = 68. Two
    // entries and the end marker also end at 56 + 3 * 4 = 68, so index and data meet without
    // overlapping.
    ASSERT_TRUE(m_block.allocateRecord(free, index));
    EXPECT_EQ(1, index);
    EXPECT_EQ(0, m_block.getFreeSpace());
    EXPECT_TRUE(m_block.checkConsistency());
    // The end marker survives, so the block can be taken over again.
    FlashBlockC again;
    ASSERT_TRUE(again.attach(m_pStart));
    EXPECT_EQ(2, again.getRecordCount());
    EXPECT_EQ(0, again.getFreeSpace());
}

TEST_F(BlockTest, EmptyOrNegativeRecordsAreRefused)
{
    // Starts at a value no call here would give, so the -1 below must come from the refused
    // allocation.
    int index = 7;
    EXPECT_FALSE(m_block.allocateRecord(0, index));
    EXPECT_FALSE(m_block.allocateRecord(-5, index));
    EXPECT_EQ(-1, index);
    EXPECT_EQ(0, m_block.getRecordCount());
}

TEST_F(BlockTest, FullBlockHasNoFreeSpaceWhateverRoomItHas)
{
    ASSERT_TRUE(m_block.addStatus(FlashBlockC::BLK_FULL));
    EXPECT_EQ(0, m_block.getFreeSpace());
    int index = -1;
    EXPECT_FALSE(m_block.allocateRecord(1, index));
}

TEST_F(BlockTest, RecordFlagsAreStoredInverted)
{
    const int index = store("abc");
    ASSERT_EQ(0, index);
    EXPECT_EQ(0xFFF3, u16At(m_pStart + 58));  // allocated and written, 0x0C
    ASSERT_TRUE(m_block.addRecordFlags(index, FlashBlockC::REC_DELETED));
    // Deleting adds 0x10 to 0x0C. The result 0x1C is stored as 0xFFE3, which again just clears a
    // bit.
    EXPECT_EQ(0xFFE3, u16At(m_pStart + 58));
    std::uint16_t flags = 0;
    ASSERT_TRUE(m_block.getRecordFlags(index, flags));
    EXPECT_EQ(0x1C, flags);
    // Index 1 is the end marker after the single record, and it has no flags to give.
    EXPECT_FALSE(m_block.getRecordFlags(1, flags));
}

TEST_F(BlockTest, RecordLengthsReachToTheRecordAbove)
{
    ASSERT_EQ(0, store("first"));
    ASSERT_EQ(1, store("second record"));
    ASSERT_EQ(2, store("3"));
    // A length is the distance from a record's start to the start of the one before it, or to the
    // block's end for record 0. The starts here are 32763, 32750 and 32749, so record 1 has 32763
    // - 32750 = 13 bytes.
    EXPECT_EQ(5, m_block.getRecordSize(0));
    EXPECT_EQ(13, m_block.getRecordSize(1));
    EXPECT_EQ(1, m_block.getRecordSize(2));
    EXPECT_EQ(-1, m_block.getRecordSize(3));
    EXPECT_EQ(nullptr, m_block.getRecordData(3));
    EXPECT_EQ(0, std::memcmp("second record", m_block.getRecordData(1), 13));
    EXPECT_TRUE(m_block.compareRecord(1, reinterpret_cast<const std::uint8_t*>("second record"), 13));
}

TEST_F(BlockTest, AttachingRebuildsTheHandleFromFlash)
{
    ASSERT_TRUE(m_block.assignFile("J", FS_TAG_MEAS, 0));
    store("one");
    store("two!");
    const int free = m_block.getFreeSpace();
    FlashBlockC again;
    ASSERT_TRUE(again.attach(m_pStart));
    EXPECT_EQ(2, again.getRecordCount());
    // The second handle has seen none of the allocations, so count, free space and lengths must
    // come from the index in flash.
    EXPECT_EQ(free, again.getFreeSpace());
    EXPECT_EQ(4, again.getRecordSize(1));
    EXPECT_TRUE(again.checkConsistency());

    FlashBlockC none;
    EXPECT_FALSE(none.attach(sector(5) + 1));  // no header there
    // A failed attach leaves the handle unattached.
    EXPECT_FALSE(none.isAttached());
}

TEST_F(BlockTest, RecordFilterSkipsUnwrittenBadAndOtherTypes)
{
    // The first data byte of a record is its type, which the type filter compares.
    const char types[] = {10, 2, 10, 7};
    for (char type : types) {
        const std::uint8_t record[3] = {static_cast<std::uint8_t>(type), 1, 2};
        int index = -1;
        ASSERT_TRUE(m_block.allocateRecord(3, index));
        ASSERT_TRUE(m_block.writeRecord(index, record, 3));
    }
    int unwritten = -1;
    ASSERT_TRUE(m_block.allocateRecord(3, unwritten));  // never written
    ASSERT_TRUE(m_block.addRecordFlags(3, FlashBlockC::REC_BAD));

    FlashRecordFilterC filter(&m_block);
    EXPECT_EQ(0, filter.first());
    EXPECT_EQ(1, filter.next());
    EXPECT_EQ(2, filter.next());
    EXPECT_EQ(-1, filter.next());  // 3 is bad, 4 unwritten, 5 the end marker
    // The walk has just run off the end; last() starts again from the back and passes over records
    // 4 and 3.
    EXPECT_EQ(2, filter.last());
    filter.setTypeFilter(10);
    EXPECT_EQ(2, filter.last());
    // Record 1 is good but has type 2, so the step back from record 2 goes straight to record 0.
    EXPECT_EQ(0, filter.prev());
    EXPECT_EQ(-1, filter.prev());

    // Without flag filter the end marker is still no record.
    FlashRecordFilterC all(&m_block);
    all.setFlagFilter(false);
    int visited = 0;
    for (int i = all.first(); i >= 0; i = all.next()) {
        ++visited;
    }
    // Records 0 to 4 count now, the bad and the unwritten one included.
    EXPECT_EQ(5, visited);
}

TEST_F(BlockTest, OnePassOverTheRecordsMeetsWhatTheFilterAndGetRecordMeet)
{
    // Records of several lengths, one gone bad in the middle, one allocated
    // and never written, and records after both: a pass from any record on
    // meets the records the filter meets, with getRecord's bytes (a record
    // after the bad one ends where the good one before it starts).
    for (const int length : {3, 5, 2, 7}) {
        const std::vector<std::uint8_t> record(static_cast<std::size_t>(length), static_cast<std::uint8_t>(length));
        int index = -1;
        ASSERT_TRUE(m_block.allocateRecord(length, index));
        ASSERT_TRUE(m_block.writeRecord(index, record.data(), length));
    }
    ASSERT_TRUE(m_block.addRecordFlags(1, FlashBlockC::REC_BAD));
    int unwritten = -1;
    ASSERT_TRUE(m_block.allocateRecord(6, unwritten));
    store("last");

    // What a walk reports for one record. The data pointers are compared, not the bytes, so both
    // walks must name the same place in flash; the vector comparison below needs the operator.
    struct SeenT {
        int index;
        const std::uint8_t* pData;
        int length;
        bool operator==(const SeenT& i_other) const
        {
            return index == i_other.index && pData == i_other.pData && length == i_other.length;
        }
    };
    // Runs up to the record count itself, where the pass starts behind the last record and must
    // report nothing.
    for (int from = 0; from <= m_block.getRecordCount(); ++from) {
        std::vector<SeenT> expected;
        FlashRecordFilterC filter(&m_block);
        for (int i = filter.first(); i >= 0; i = filter.next()) {
            const std::uint8_t* pData = nullptr;
            int length = 0;
            m_block.getRecord(i, pData, length);
            // The filter walks from the first record each time and the lower indices are dropped
            // here, which gives a reference that does not depend on starting in the middle.
            if (i >= from) {
                expected.push_back({i, pData, length});
            }
        }
        std::vector<SeenT> seen;
        m_block.visitWritten(from, [&](int i_nIndex, const std::uint8_t* i_pData, int i_nLength) {
            seen.push_back({i_nIndex, i_pData, i_nLength});
        });
        EXPECT_EQ(expected, seen) << "from " << from;
    }
    const std::uint8_t* pData = nullptr;
    int length = 0;
    ASSERT_TRUE(m_block.getRecord(2, pData, length));
    // Starts are 32765, 32760 and 32758. Record 1 is bad and no longer bounds its neighbour, so
    // record 2 reaches up to record 0: 32765 - 32758 = 7.
    EXPECT_EQ(5 + 2, length) << "the bad record's bytes lie within the one after it";
    ASSERT_TRUE(m_block.getRecord(5, pData, length));
    // The unwritten record 4 still bounds record 5, unlike a bad one: 32745 - 32741 = 4 bytes.
    EXPECT_EQ(4, length);
    EXPECT_FALSE(m_block.getRecord(1, pData, length));
    // The call before left a valid pointer here, so a refused read must reset it to null.
    EXPECT_EQ(nullptr, pData);
}

TEST_F(BlockTest, CursorAdmitsTheEndMarkerButNothingBeyond)
{
    store("a");
    FlashRecordCursorC cursor(&m_block);
    EXPECT_EQ(0, cursor.first());
    EXPECT_EQ(1, cursor.next());
    EXPECT_EQ(-1, cursor.next());
    // The two ends differ: next() steps onto the end marker at index 1, while last() gives the
    // last real record.
    EXPECT_EQ(0, cursor.last());
    EXPECT_EQ(-1, cursor.prev());
    EXPECT_TRUE(cursor.setIndex(1));
    EXPECT_FALSE(cursor.setIndex(2));
    EXPECT_FALSE(cursor.isEmpty());
}

} // namespace
