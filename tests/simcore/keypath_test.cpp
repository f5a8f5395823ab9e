// The whole road of input: posted by the host, taken by the simulated OS on
// the worker thread, turned into events by the event control and handed
// down the root's chain to the top application.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "lib_mmi/keyevt.h"
#include "mmii/userappl.h"
#include "mmii/yantel.h"
#include "quarlo/splsimul.h"
#include "sim/theosim.h"
#include "sim_fixture.h"

namespace {

// What the applications saw, in order, on the worker thread.
class SeenLog {
public:
    // Runs on the worker while the test thread may be in take(), hence the lock in both.
    void add(std::string i_entry)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_entries.push_back(std::move(i_entry));
    }
    // Leaves an empty list behind, so each check sees just what was logged since the previous
    // take.
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::exchange(m_entries, {});
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_entries;
};

SeenLog s_seen;

// A program as the framework makes them: from the application pool, with
// nothing but its behaviour added.
class ProbeApplC : public UserApplicationC {
public:
    // Makes the deletion itself visible in the log, in order with the events before it.
    ~ProbeApplC() override { s_seen.add("delete"); }

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override
    {
        if (i_pEvt->getType() == EventC::EVT_KEY) {
            const KeyEvtC* const pKey = static_cast<KeyEvtC*>(i_pEvt);
            s_seen.add("key " + std::to_string(pKey->getCode()) + " " + std::to_string(pKey->getChar()));
        } else {
            s_seen.add(EventC::getTypeName(i_pEvt->getType()));
        }
        // The entry is written before the base class acts, so the log keeps the order of arrival
        // even if handling leads to further entries.
        UserApplicationC::handleEvent(i_pEvt, io_rpCmd);
    }
};

class KeyPathTest : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // The log is global and outlives a test: applications deleted in the last tear-down may
        // have left "delete" entries that would upset the first comparison.
        s_seen.take();
        ASSERT_TRUE(YantelC::startUp());
        ASSERT_EQ(RC_OK, SPL_SetStaValue(30, 1)) << "beeps on";
    }
    void TearDown() override
    {
        int exitCode = 0;
        // The worker has to end before the root it runs is shut down. After a test that stopped
        // the core itself this is a second stop, which must return 0 as well.
        EXPECT_EQ(0, m_pCore->stop(3000, &exitCode));
        YantelC::shutDown();
        SimTest::TearDown();
    }
    // The built root is what the worker runs.
    void startRoot()
    {
        ASSERT_EQ(0, m_pCore->start());
        settle();
    }
    // Call this before reading the log or the beeps; until the worker is idle, posted input may
    // still be on its way.
    void settle() { ASSERT_TRUE(m_pCore->waitUntilIdle()); }
    std::size_t beeps() const { return m_observer.ofType(CObserver::NOTIFY_BEEP).size(); }
};

const std::string NO_CHAR = std::to_string(KeyEvtC::CHAR_NONE);

TEST_F(KeyPathTest, PostedKeysReachTheTopApplication)
{
    ASSERT_EQ(0, YantelC::getInstance()->startAppl(new ProbeApplC()));
    startRoot();
    EXPECT_TRUE(YantelC::getInstance()->getRootTimer().isRunning());

    postKey(2);
    postKey(51);
    settle();
    // Key 2 arrives as code 2 with character 49, the digit '1'; key 51 arrives as code 21 and
    // carries no character.
    EXPECT_EQ((std::vector<std::string>{"key 2 49", "key 21 " + NO_CHAR}), s_seen.take());
    EXPECT_EQ(2u, beeps());

    // ENTER waits for its long-press timer.
    postKey(60);
    settle();
    EXPECT_TRUE(s_seen.take().empty());
    advance(300);
    EXPECT_EQ((std::vector<std::string>{"key 17 " + NO_CHAR}), s_seen.take());
    // The third beep belongs to ENTER; the two before it came from the first two keys, as the
    // count runs on through the test.
    EXPECT_EQ(3u, beeps());
}

TEST_F(KeyPathTest, StopEndsTheLoopWithZeroAndDeletesEveryApplication)
{
    ASSERT_EQ(0, YantelC::getInstance()->startAppl(new ProbeApplC()));
    ASSERT_EQ(0, YantelC::getInstance()->startAppl(new ProbeApplC()));
    startRoot();
    int exitCode = -1;
    EXPECT_EQ(0, m_pCore->stop(3000, &exitCode));
    EXPECT_EQ(0, exitCode);
    // Two applications are stacked but EVT_OLMET is logged once, so just one of them gets it; then
    // both are deleted, before stop() returns.
    EXPECT_EQ((std::vector<std::string>{"EVT_OLMET", "delete", "delete"}), s_seen.take());
    EXPECT_FALSE(YantelC::getInstance()->hasAppl());
    EXPECT_FALSE(YantelC::getInstance()->getRootTimer().isRunning());
    // Deleted applications must also give their places back to the pool.
    EXPECT_EQ(0u, UserApplicationC::s_pool.getManager()->getUsed());
}

TEST_F(KeyPathTest, UnreadMeasurementIsOneEventAndLetsTheWorkerRest)
{
    ASSERT_EQ(0, YantelC::getInstance()->startAppl(new ProbeApplC()));
    startRoot();
    postMeasurement(0.5, 1.5, true, 20.0, 0);
    settle();
    EXPECT_EQ((std::vector<std::string>{"EVT_MEASUREMENT"}), s_seen.take());
    // Nobody fetches the values, so the measurement stays pending; the worker must still come to
    // rest instead of reporting it over and over. A second post gives one new event.
    EXPECT_TRUE(m_pCore->isMeasurementPending());

    postMeasurement(0.6, 1.5, true, 20.0, 0);
    settle();
    EXPECT_EQ((std::vector<std::string>{"EVT_MEASUREMENT"}), s_seen.take());
}

TEST_F(KeyPathTest, RootTimerTicksReachTheApplicationEveryTenSeconds)
{
    ASSERT_EQ(0, YantelC::getInstance()->startAppl(new ProbeApplC()));
    startRoot();
    // Stops one millisecond short of the period, so that the next single millisecond shows the
    // tick comes exactly on time and once.
    advance(YantelC::ROOT_TIMER_MS - 1);
    EXPECT_TRUE(s_seen.take().empty()) << "a wait that times out calls no handler";
    advance(1);
    EXPECT_EQ((std::vector<std::string>{"EVT_TIMER"}), s_seen.take());
}

} // namespace
