/*
 * Events are checked first alone, then in waitAny, then as signals to and from worker threads.
 * Waits of 0 only poll, which keeps the single-threaded tests from blocking; the threaded ones
 * wait without limit and rely on events, not delays, for their order.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "plat/sync.h"

namespace {

using plat::Event;

TEST(Event, ManualResetStaysSignalledUntilReset)
{
    Event event(Event::Reset::MANUAL);
    EXPECT_FALSE(event.isSet());
    EXPECT_FALSE(event.wait(0));
    event.set();
    EXPECT_TRUE(event.wait(0));
    EXPECT_TRUE(event.wait(0));
    event.reset();
    EXPECT_FALSE(event.wait(0));
}

TEST(Event, AutoResetIsConsumedByTheWaitThatSeesIt)
{
    Event event(Event::Reset::AUTO);
    event.set();
    // Looking with isSet() does not use up the signal; the successful wait does.
    EXPECT_TRUE(event.isSet());
    EXPECT_TRUE(event.wait(0));
    EXPECT_FALSE(event.isSet());
    EXPECT_FALSE(event.wait(0));
}

TEST(WaitAny, ReportsTheFirstSignalledEventInListOrder)
{
    Event a, b, c;
    EXPECT_EQ(plat::waitAny({&a, &b, &c}, 0), -1);
    // Set in reverse, so the result 1 shows that list position decides, not the order of setting.
    c.set();
    b.set();
    EXPECT_EQ(plat::waitAny({&a, &b, &c}, 0), 1);
    b.reset();
    EXPECT_EQ(plat::waitAny({&a, &b, &c}, 0), 2);
}

TEST(WaitAny, ConsumesOnlyTheAutoResetEventItReports)
{
    Event first(Event::Reset::AUTO), second(Event::Reset::AUTO);
    first.set();
    second.set();
    EXPECT_EQ(plat::waitAny({&first, &second}, 0), 0);
    EXPECT_FALSE(first.isSet());
    // Had waitAny taken this signal too, a later wait would miss it.
    EXPECT_TRUE(second.isSet());
}

TEST(WaitAny, WakesWhenAnotherThreadSetsAnEvent)
{
    Event a, b, started;
    auto worker = plat::WorkerThread::start([&] {
        started.set();
        return plat::waitAny({&a, &b}, plat::WAIT_FOREVER);
    });
    ASSERT_NE(worker, nullptr);
    // Shows that the thread runs, not that it already waits. Either way the result is 1, since b
    // stays set until a wait sees it.
    ASSERT_TRUE(started.wait(plat::WAIT_FOREVER));
    b.set();
    ASSERT_TRUE(worker->join(plat::WAIT_FOREVER));
    EXPECT_EQ(worker->exitCode(), 1);
}

TEST(WorkerThread, JoinGivesTheBodysExitCode)
{
    Event release;
    auto worker = plat::WorkerThread::start([&] {
        release.wait(plat::WAIT_FOREVER);
        return 42;
    });
    ASSERT_NE(worker, nullptr);
    // The body is still held by release, so a zero wait must give false and leave the thread
    // joinable.
    EXPECT_FALSE(worker->join(0));
    EXPECT_FALSE(worker->hasEnded());
    release.set();
    EXPECT_TRUE(worker->join(plat::WAIT_FOREVER));
    EXPECT_TRUE(worker->hasEnded());
    EXPECT_EQ(worker->exitCode(), 42);
    // A second join of an ended thread is harmless.
    EXPECT_TRUE(worker->join(0));
}

TEST(WorkerThread, ThreadLetGoWhileRunningFinishesOnItsOwnState)
{
    auto release = std::make_shared<Event>();
    auto done = std::make_shared<Event>();
    {
        // Captured by value, the shared pointers keep both events alive for the thread. The
        // block's end drops the worker while its body still waits, and done proves that it ran on
        // to the end.
        auto worker = plat::WorkerThread::start([release, done] {
            release->wait(plat::WAIT_FOREVER);
            done->set();
            return 0;
        });
        ASSERT_NE(worker, nullptr);
    }
    release->set();
    EXPECT_TRUE(done->wait(plat::WAIT_FOREVER));
}

} // namespace
