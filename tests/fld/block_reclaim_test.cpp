// Room after a failed write, on a flash of four blocks. A write that fails
// without marking its block failed (an erase, the last status word of a
// format or an assignment) leaves the block neither free nor a file's; the
// start-up scan formats it anew, and the running storage counts it free and
// takes it back when a file needs a block. A block marked failed stays out
// for good, and a torn record keeps its room until its file is erased.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/block.h"

namespace {

constexpr int BLOCKS = 4;
constexpr std::uint32_t HALF = FlashROMSimC::SECTOR_SIZE / 2;
// Record room of an empty block: all but the header and the index's end.
constexpr int BLOCK_ROOM = static_cast<int>(FlashROMSimC::SECTOR_SIZE) - FlashBlockC::INDEX_OFFSET -
                           FlashBlockC::RECORD_OVERHEAD;

class BlockReclaimTest : public fldtest::FlashTest {
protected:
    struct KeptS {
        FSAddressC address;
        std::string text;
    };

    void SetUp() override
    {
        ASSERT_TRUE(FlashROMSimC::setSectorCount(BLOCKS));
        fldtest::FlashTest::SetUp();
        ASSERT_EQ(BLOCKS, manager()->getBlockCount());
    }
    void TearDown() override
    {
        fldtest::FlashTest::TearDown();
        FlashROMSimC::setSectorCount(FlashROMSimC::SECTOR_COUNT);
    }

    static FlashBlockManagerC* manager() { return FlashBlockManagerC::get(); }
    static FlashROMSimC* flash() { return FlashROMSimC::get(); }
    static int freeBlocks() { return FSItemC::getFreeBlockCount(); }

    // Record room of the whole store: the rest of the files' blocks that
    // still take records, and the blocks counted free.
    static int room()
    {
        int bytes = freeBlocks() * BLOCK_ROOM;
        FlashBlockFilterC files;
        for (FlashBlockC* pBlock = files.first(); pBlock != nullptr; pBlock = files.next()) {
            bytes += pBlock->getFreeSpace();
        }
        return bytes;
    }

    void keep(const char* i_pName, const std::string& i_text)
    {
        const FSAddressC address = storeRecord(i_pName, FS_TAG_MEAS, i_text);
        ASSERT_TRUE(address.isValid()) << i_text;
        m_kept.push_back({address, i_text});
    }

    static std::vector<std::string> walk(const char* i_pName) { return walkFile(i_pName, FS_TAG_MEAS); }

    // A fresh flash, scanned as at start-up, with J's two records in block 0
    // and K's in block 1.
    void startWithJAndK()
    {
        flash()->wipe();
        FlashBlockManagerC::release();
        m_kept.clear();
        keep("J", "first");
        keep("J", "second");
        keep("K", "of K");
    }

    // Every record kept reads as it was, in its place.
    void expectKept() const
    {
        for (const KeptS& kept : m_kept) {
            EXPECT_EQ(kept.text, recordAt(kept.address));
        }
    }

    // New files, one record each, until the storage refuses one: how many
    // blocks it had room for. Each is read back.
    static int fillWithNewFiles()
    {
        int files = 0;
        for (; files <= BLOCKS; ++files) {
            const std::string name = "NEW" + std::to_string(files);
            if (!storeRecord(name.c_str(), FS_TAG_MEAS, name).isValid()) {
                break;
            }
            EXPECT_EQ(std::vector<std::string>{name}, walk(name.c_str()));
        }
        return files;
    }

    std::vector<KeptS> m_kept;
};

// One failed write while a job is deleted or a new file takes a block, the
// storage going on. The job J (block 0) and the file K (block 1) are there;
// blocks 2 and 3 are free.
TEST_F(BlockReclaimTest, BlockLeftOutByAFailedWriteIsTakenBackWhenAFileNeedsIt)
{
    enum class StepT { DELETE_K, NEW_FILE };
    struct CaseS {
        const char* what;
        StepT step;
        int program;  // the failing program call of the step, 0: its erase
        std::uint32_t from, count;  // erased range, or bytes kept of the program
        int freeAfter;  // blocks counted free after the fault
        bool retired;   // the block is marked failed: out for good
    };
    // Delete: clear the magic, erase, header, header with the formatted
    // status. New file: allocating status, extension, allocated status.
    const CaseS cases[] = {
        {"erase stops in its first half", StepT::DELETE_K, 0, 0, HALF, 3, false},
        {"erase stops in its second half", StepT::DELETE_K, 0, HALF, HALF, 3, false},
        {"formatted status torn, nothing kept", StepT::DELETE_K, 3, 0, 0, 3, false},
        {"formatted status torn after the status word", StepT::DELETE_K, 3, 0, 14, 3, false},
        {"allocated status torn", StepT::NEW_FILE, 3, 0, 0, 2, false},
        {"extension torn: the block is marked failed", StepT::NEW_FILE, 2, 0, 0, 1, true},
        {"header torn after the erase: marked failed", StepT::DELETE_K, 2, 0, 12, 2, true},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.what);
        startWithJAndK();
        ASSERT_EQ(2, freeBlocks());

        if (c.program == 0) {
            flash()->failErase(1, c.from, c.count);
        } else {
            flash()->failProgram(c.program, c.count);
        }
        if (c.step == StepT::DELETE_K) {
            EXPECT_FALSE(manager()->eraseFiles("K", FS_TAG_MEAS));
            m_kept.pop_back();
        } else {
            EXPECT_FALSE(storeRecord("A", FS_TAG_MEAS, "lost").isValid());
        }
        EXPECT_EQ(c.freeAfter, freeBlocks());
        EXPECT_EQ(0, fldtest::blocksLeftOut());

        EXPECT_EQ(c.freeAfter, fillWithNewFiles()) << "every block counted free takes a file";
        EXPECT_EQ(0, freeBlocks());
        if (c.step == StepT::DELETE_K) {
            EXPECT_EQ(std::vector<std::string>{}, walk("K"));
        }
        expectKept();
        rescan();
        expectKept();
        EXPECT_EQ(std::vector<std::string>{"NEW0"}, walk("NEW0")) << "after a rescan";

        // Erasing every file gives back all room but that of a failed block.
        ASSERT_TRUE(manager()->eraseFiles(nullptr, 0));
        EXPECT_EQ(BLOCKS - (c.retired ? 1 : 0), freeBlocks());
    }
}

// A power loss at any flash call of taking a block back (its format, the
// new file's assignment, its first record): after the restart every earlier
// record reads as it was, the new one is whole or absent, and no block is
// left out.
TEST_F(BlockReclaimTest, PowerLossWhileABlockIsTakenBackLeavesAReadableStore)
{
    // J, K, L and M fill the four blocks; K's delete stops in its erase.
    const auto setUp = [this] {
        startWithJAndK();
        keep("L", "of L");
        keep("M", "of M");
        flash()->failErase(1, 0, HALF);
        EXPECT_FALSE(manager()->eraseFiles("K", FS_TAG_MEAS));
        m_kept.erase(m_kept.begin() + 2);
        ASSERT_EQ(1, freeBlocks());
    };
    struct CallS {
        bool erase;
        std::uint32_t length;
        int ordinal;  // among the calls of its kind
    };
    class ListC : public FlashCallObserverC {
    public:
        void onProgram(std::uint32_t i_nLength) override { m_calls.push_back({false, i_nLength, ++m_nPrograms}); }
        void onErase() override { m_calls.push_back({true, FlashROMSimC::SECTOR_SIZE, ++m_nErases}); }
        std::vector<CallS> m_calls;
        int m_nPrograms = 0;
        int m_nErases = 0;
    } list;
    setUp();
    flash()->setObserver(&list);
    ASSERT_TRUE(storeRecord("N", FS_TAG_MEAS, "of N").isValid());
    flash()->setObserver(nullptr);
    ASSERT_GE(list.m_calls.size(), 8u) << "format, assignment and record";

    for (std::size_t n = 0; n < list.m_calls.size(); ++n) {
        const CallS& call = list.m_calls[n];
        std::vector<std::uint32_t> kinds{0, call.erase ? HALF : 1};
        if (!call.erase && call.length / 2 > 1) {
            kinds.push_back(call.length / 2);
        }
        for (const std::uint32_t kind : kinds) {
            SCOPED_TRACE(testing::Message() << "call " << n + 1 << (call.erase ? " erase from " : " program kept ")
                                            << kind);
            setUp();
            if (call.erase) {
                flash()->failErase(call.ordinal, kind, HALF);
            } else {
                flash()->failProgram(call.ordinal, kind);
            }
            flash()->setPowerLostAtFault(true);
            const bool bStored = storeRecord("N", FS_TAG_MEAS, "of N").isValid();
            flash()->setPowerLostAtFault(false);
            flash()->failProgram(0, 0);
            flash()->failErase(0, 0, 0);
            rescan();

            expectKept();
            EXPECT_EQ(std::vector<std::string>{}, walk("K"));
            const std::vector<std::string> stored = walk("N");
            EXPECT_TRUE(stored == std::vector<std::string>{"of N"} || (!bStored && stored.empty())) << stored.size();
            EXPECT_EQ(0, fldtest::blocksLeftOut());
            const int free = freeBlocks();
            EXPECT_EQ(free, fillWithNewFiles());
        }
    }
}

// By design a torn record keeps its room, and a block whose index entry
// would not take one is full: records are never moved, so their room comes
// back only when their file is erased.
TEST_F(BlockReclaimTest, TornRecordKeepsItsRoomUntilItsFileIsErased)
{
    struct CaseS {
        const char* what;
        int program;  // of the store: index entry, record bytes, written flag
        std::uint32_t kept;
        bool restOfBlock;  // lost: the rest of J's block, else the record's room
    };
    const std::string record(40, 'r');
    const CaseS cases[] = {
        {"record bytes torn", 2, 3, false},
        // The record goes to a new block of the file.
        {"index entry left erased", 1, 0, true},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.what);
        flash()->wipe();
        FlashBlockManagerC::release();
        m_kept.clear();
        keep("J", "first");
        const int restOfBlock = manager()->getBlock(0)->getFreeSpace();
        const int roomBefore = room();
        flash()->failProgram(c.program, c.kept);
        const FSAddressC torn = storeRecord("J", FS_TAG_MEAS, record);
        if (torn.isValid()) {
            m_kept.push_back({torn, record});
        }
        const int lost = roomBefore - room() - (torn.isValid() ? 40 + FlashBlockC::ENTRY_SIZE : 0);
        EXPECT_EQ(c.restOfBlock ? restOfBlock : 40 + FlashBlockC::ENTRY_SIZE, lost);
        rescan();
        EXPECT_EQ(roomBefore - lost, room() + (torn.isValid() ? 40 + FlashBlockC::ENTRY_SIZE : 0))
            << "the same after a rescan";
        expectKept();

        ASSERT_TRUE(manager()->eraseFiles("J", FS_TAG_MEAS));
        EXPECT_EQ(BLOCKS * BLOCK_ROOM, room());
    }
}

} // namespace
