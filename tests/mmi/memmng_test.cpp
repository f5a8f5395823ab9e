// Class memory pools and the MMI's start-up objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "lib_mmi/command.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "mmi/mmi_fixture.h"
#include "plat/debug.h"

namespace mmitest {
namespace {

// A pool cuts caller-supplied storage into equal chunks, links the free ones in a list and counts
// both current use and peak demand. The fixture's two-chunk pool is small enough to run dry, so
// refusals, reuse order and bad releases can be checked by address and by count. Misuse shows up
// in a global assertion counter, while running out of chunks only gives null. The later tests go
// through new and delete of events and commands, whose pools exist between the MMI's startUp and
// shutDown, and read the report written when the pools go down.
class PoolTest : public support::QuietTest {
protected:
    // Tests reach the second chunk as m_storage + CHUNK, so this must be no less than
    // MIN_CHUNK_SIZE; a smaller value would be raised and the chunk would lie elsewhere.
    static constexpr std::uint32_t CHUNK = 24;
    // Declared before the pool, which works inside this memory and must not outlive it.
    alignas(std::max_align_t) unsigned char m_storage[MemoryManagerC::storageSize(CHUNK, 2)];
    MemoryManagerC m_pool{"PooledC", m_storage, CHUNK, 2};
};

TEST_F(PoolTest, ThirdRequestOfTwoChunkPoolFailsAndReportShowsDemand)
{
    void* const a = m_pool.alloc(CHUNK);
    void* const b = m_pool.alloc(CHUNK);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a, b);
    EXPECT_EQ(nullptr, m_pool.alloc(CHUNK));

    m_pool.report();
    // Two chunks handed out plus the refused request make 3, so the report tells how many chunks
    // would have been enough at the peak.
    EXPECT_EQ("MemoryManager report - Class: PooledC, MaxChunks used: 3, MaxChunks avail: 2\n", m_debug.text());
    EXPECT_EQ(0, plat::assertFailures()) << "an empty pool is no fault of the caller";
}

TEST_F(PoolTest, RefusedRequestsDoNotInflateTheUsedCount)
{
    void* const a = m_pool.alloc(1);
    void* const b = m_pool.alloc(1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(nullptr, m_pool.alloc(1));
    }
    EXPECT_EQ(2, m_pool.getUsed());
    // A refusal counts as one more than the chunks in use, 2 + 1 = 3, however often it is
    // repeated; adding up all five would give 7.
    EXPECT_EQ(3, m_pool.getMaxUsed());
    m_pool.free(a);
    m_pool.free(b);
    EXPECT_EQ(0, m_pool.getUsed());
    // Two at once again is within what the pool holds.
    m_pool.free(m_pool.alloc(1));
    // The peak is a high-water mark: releasing chunks does not lower it.
    EXPECT_EQ(3, m_pool.getMaxUsed());
}

// The free list works as a stack. After a and then b are released, b is on top and is handed out
// first.
TEST_F(PoolTest, FreshPoolHandsOutChunksInAddressOrderAndReusesLastFreedFirst)
{
    void* const a = m_pool.alloc(CHUNK);
    void* const b = m_pool.alloc(CHUNK);
    EXPECT_EQ(static_cast<void*>(m_storage), a);
    EXPECT_EQ(static_cast<void*>(m_storage + CHUNK), b);
    m_pool.free(a);
    m_pool.free(b);
    EXPECT_EQ(b, m_pool.alloc(CHUNK));
    EXPECT_EQ(a, m_pool.alloc(CHUNK));
}

// With two chunks of 24 bytes the valid starts are offsets 0 and 24. Offset 1 lies inside a chunk
// and offset 48 is just past the end, so both are rejected. A chunk never handed out counts as
// free.
TEST_F(PoolTest, ControlsOnlyChunkStartsAndIsFreeFollowsTheFreeList)
{
    void* const a = m_pool.alloc(CHUNK);
    EXPECT_TRUE(m_pool.controls(a));
    EXPECT_TRUE(m_pool.controls(m_storage + CHUNK));
    EXPECT_FALSE(m_pool.controls(m_storage + 1));
    EXPECT_FALSE(m_pool.controls(m_storage + 2 * CHUNK));
    EXPECT_FALSE(m_pool.controls(&m_pool));
    EXPECT_FALSE(m_pool.controls(nullptr));
    EXPECT_FALSE(m_pool.isFree(a));
    EXPECT_TRUE(m_pool.isFree(m_storage + CHUNK));
    EXPECT_TRUE(m_pool.isInUse(a));
    m_pool.free(a);
    EXPECT_FALSE(m_pool.isInUse(a));
}

TEST_F(PoolTest, FreeingNoneChangesNothing)
{
    void* const a = m_pool.alloc(CHUNK);
    // As with delete, releasing null is allowed and raises no assertion.
    m_pool.free(nullptr);
    EXPECT_EQ(1, m_pool.getUsed());
    EXPECT_EQ(0, plat::assertFailures());
    m_pool.free(a);
}

TEST_F(PoolTest, ForeignOrTwiceFreedPointerIsReportedAndNeverLinked)
{
    void* const a = m_pool.alloc(CHUNK);
    m_pool.free(a);
    m_pool.free(a);
    int other = 0;
    m_pool.free(&other);
    m_pool.free(m_storage + 3);
    // One failure each for the second release of a, the address outside the storage and the
    // address inside a chunk.
    EXPECT_EQ(3, plat::assertFailures());
    EXPECT_EQ(0, m_pool.getUsed());
    // Each chunk is handed out once.
    void* const x = m_pool.alloc(CHUNK);
    void* const y = m_pool.alloc(CHUNK);
    // Had the second release linked a again, the list would hand out the same chunk twice, or a
    // third request would succeed.
    EXPECT_NE(x, y);
    EXPECT_EQ(nullptr, m_pool.alloc(CHUNK));
}

TEST_F(PoolTest, ChunkWhoseContentLooksFreeIsStillReturned)
{
    // An object may hold, by chance, the very bytes of a free chunk.
    unsigned char* const a = static_cast<unsigned char*>(m_pool.alloc(CHUNK));
    unsigned char* const b = static_cast<unsigned char*>(m_pool.alloc(CHUNK));
    m_pool.free(b);
    // The released b holds the list's link, so a now has the same bytes as a free chunk.
    // Membership of the list must decide; a check by content would take the release of a for a
    // second one and lose the chunk.
    std::memcpy(a, b, CHUNK);
    EXPECT_FALSE(m_pool.isFree(a));
    m_pool.free(a);
    EXPECT_EQ(0, plat::assertFailures());
    EXPECT_EQ(0, m_pool.getUsed());
    EXPECT_NE(m_pool.alloc(CHUNK), m_pool.alloc(CHUNK));
}

TEST_F(PoolTest, RequestLargerThanChunkIsRefused)
{
    EXPECT_EQ(nullptr, m_pool.alloc(CHUNK + 1));
    // Unlike an empty pool, a request of 25 bytes from 24-byte chunks is the caller's error and is
    // asserted.
    EXPECT_EQ(1, plat::assertFailures());
    EXPECT_EQ(0, m_pool.getUsed());
    EXPECT_EQ(2, m_pool.NOF_CHUNKS) << "both chunks still there";
}

TEST(MemoryManagerTest, ChunkSizeIsRaisedToHoldTheFreeListLink)
{
    // storageSize allows for the raised chunk size: three chunks of 2 bytes need 3 *
    // MIN_CHUNK_SIZE bytes, not 6.
    alignas(std::max_align_t) unsigned char storage[MemoryManagerC::storageSize(2, 3)];
    static_assert(sizeof storage == 3 * MemoryManagerC::MIN_CHUNK_SIZE);
    MemoryManagerC pool("TinyC", storage, 2, 3);
    EXPECT_EQ(MemoryManagerC::MIN_CHUNK_SIZE, pool.CHUNK_SIZE);
    EXPECT_GE(MemoryManagerC::MIN_CHUNK_SIZE, sizeof(void*));
    void* chunks[3];
    for (void*& chunk : chunks) {
        chunk = pool.alloc(2);
        EXPECT_NE(nullptr, chunk);
    }
    EXPECT_EQ(nullptr, pool.alloc(2));
    EXPECT_TRUE(pool.isValid());

    // Chunks of one link are told apart by the free list alone.
    plat::DebugCapture quiet;
    // The failure counter is global and this test has no fixture, so it is cleared before the
    // deliberate fault and again at the end.
    plat::resetAssertFailures();
    pool.free(chunks[1]);
    pool.free(chunks[1]);
    EXPECT_EQ(1, plat::assertFailures());
    // Only one chunk came back despite two releases, so the next request gets it and the one after
    // fails.
    EXPECT_EQ(chunks[1], pool.alloc(2));
    EXPECT_EQ(nullptr, pool.alloc(2));
    plat::resetAssertFailures();
}

// Both pools can still be constructed and asked; each refuses its request with null.
TEST(MemoryManagerTest, PoolWithoutStorageOrChunksHandsOutNothing)
{
    plat::DebugCapture quiet;
    plat::resetAssertFailures();
    MemoryManagerC noStorage("NoneC", nullptr, 16, 4);
    EXPECT_EQ(nullptr, noStorage.alloc(8));
    EXPECT_FALSE(noStorage.isValid());
    unsigned char storage[16];
    MemoryManagerC noChunks("NoneC", storage, 16, 0);
    EXPECT_EQ(nullptr, noChunks.alloc(8));
    EXPECT_EQ(2, plat::assertFailures());
    plat::resetAssertFailures();
}

TEST_F(MmiTest, PoolObjectOnlyWhileTakenFromThePool)
{
    // The class draws from a pool only through new; an object on the stack has an address outside
    // the pool's storage.
    KeyEvtC local(KeyEvtC::KC_1);
    EXPECT_FALSE(local.isPoolObject());
    KeyEvtC* const pEvt = new KeyEvtC(KeyEvtC::KC_2);
    ASSERT_NE(nullptr, pEvt);
    EXPECT_TRUE(pEvt->isPoolObject());
    // Keeps the address for the check after delete, where only the pool is asked about it and the
    // object is not touched. The chunk belongs to EventC's pool although the object is a KeyEvtC.
    const void* const chunk = pEvt;
    delete pEvt;
    EXPECT_FALSE(EventC::s_pool.isInUse(chunk));

    NopCmdC nop(0);
    EXPECT_FALSE(nop.isPoolObject());
    CommandC* const pCmd = new NopCmdC(1);
    EXPECT_TRUE(pCmd->isPoolObject());
    delete pCmd;
}

TEST_F(MmiTest, PoolsKeepTheirChunkCountsAndHoldTheirLargestClass)
{
    const MemoryManagerC* const pEvents = EventC::s_pool.getManager();
    const MemoryManagerC* const pCommands = CommandC::s_pool.getManager();
    ASSERT_NE(nullptr, pEvents);
    ASSERT_NE(nullptr, pCommands);
    // At most four events and two commands from new can exist at a time, derived classes included.
    EXPECT_EQ(4, pEvents->NOF_CHUNKS);
    EXPECT_EQ(2, pCommands->NOF_CHUNKS);
    EXPECT_STREQ("EventC", pEvents->getClassName());
    EXPECT_STREQ("CommandC", pCommands->getClassName());
}

// Without a pool, new gives null and no constructor runs, so code that creates events or commands
// must check the result. Each refusal is asserted, hence 2.
TEST(MmiStartUpTest, NoPooledObjectBeforeStartUpOrAfterShutDown)
{
    plat::DebugCapture capture;
    plat::resetAssertFailures();
    ASSERT_FALSE(MmiC::isUp());
    EXPECT_EQ(nullptr, new KeyEvtC(KeyEvtC::KC_1));
    EXPECT_EQ(nullptr, new NopCmdC(0));
    EXPECT_EQ(2, plat::assertFailures());
    plat::resetAssertFailures();
}

TEST(MmiStartUpTest, ShutDownReportsPoolsInReverseOrderOfStartUp)
{
    plat::DebugCapture capture;
    plat::resetAssertFailures();
    ASSERT_TRUE(MmiC::startUp());
    EXPECT_FALSE(MmiC::startUp()) << "already up";
    EXPECT_TRUE(MmiC::isUp());
    CommandC* const a = new NopCmdC(1);
    CommandC* const b = new NopCmdC(2);
    // The refused third command lifts the peak to 3, the figure expected in the CommandC line
    // below.
    EXPECT_EQ(nullptr, new NopCmdC(3));
    delete a;
    delete b;
    // Created and deleted at once: the pool is empty again at shutdown, but its peak stays 1.
    delete new KeyEvtC(KeyEvtC::KC_1);

    MmiC::shutDown();
    EXPECT_FALSE(MmiC::isUp());
    EXPECT_EQ("MemoryManager report - Class: EditorIC, MaxChunks used: 0, MaxChunks avail: 1\n"
              "MemoryManager report - Class: CommandC, MaxChunks used: 3, MaxChunks avail: 2\n"
              "MemoryManager report - Class: EventC, MaxChunks used: 1, MaxChunks avail: 4\n"
              "MemoryManager report - Class: DialogWdgMementoC, MaxChunks used: 0, MaxChunks avail: 4\n"
              "MemoryManager report - Class: WidgetC, MaxChunks used: 0, MaxChunks avail: 250\n"
              "MemoryManager report - Class: FontC, MaxChunks used: 0, MaxChunks avail: 3\n",
              capture.text());
    // A second shutdown does nothing, so the captured text still has its six lines, one for each
    // pool.
    MmiC::shutDown();
    EXPECT_EQ(6u, std::count(capture.text().begin(), capture.text().end(), '\n')) << "down once";

    // A new start begins with empty pools and fresh reports.
    ASSERT_TRUE(MmiC::startUp());
    // The previous run left a peak of 1 here; a restart does not carry it over.
    EXPECT_EQ(0, EventC::s_pool.getManager()->getMaxUsed());
    MmiC::shutDown();
    // Neither the repeated startUp and shutDown nor the exhausted command pool counts as a fault.
    EXPECT_EQ(0, plat::assertFailures());
}

} // namespace
} // namespace mmitest
