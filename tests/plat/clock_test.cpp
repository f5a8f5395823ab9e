/*
 * Time on the virtual clock moves only through advance(), which runs the callbacks that fall due
 * before it returns, so these tests need no real waiting and can compare exact times and orders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/clock.h"

namespace {

TEST(VirtualClock, AdvanceFiresExpiriesInTimeOrderAndEndsAtTheTarget)
{
    plat::VirtualClock clock;
    std::vector<std::string> fired;
    clock.startTimer(300, true, [&] { fired.push_back("p" + std::to_string(clock.nowMs())); });
    clock.startTimer(500, false, [&] { fired.push_back("o" + std::to_string(clock.nowMs())); });

    // The periodic timer expires at 300, 600 and 900 and the single one at 500. Callbacks see
    // their own expiry as the current time, not the target 1000. Only the periodic timer remains,
    // next due at 1200.
    clock.advance(1000);

    EXPECT_EQ(fired, (std::vector<std::string>{"p300", "o500", "p600", "p900"}));
    EXPECT_EQ(clock.nowMs(), 1000u);
    EXPECT_EQ(clock.timerCount(), 1u);
    EXPECT_EQ(clock.nextExpiry(), 1200u);
}

TEST(VirtualClock, ExpiriesDueTogetherFireInSchedulingOrder)
{
    plat::VirtualClock clock;
    std::string order;
    clock.startTimer(100, false, [&] { order += 'a'; });
    clock.startTimer(100, false, [&] { order += 'b'; });
    // One millisecond short fires nothing; an expiry exactly at the target does fire.
    clock.advance(99);
    EXPECT_EQ(order, "");
    clock.advance(1);
    EXPECT_EQ(order, "ab");
}

TEST(VirtualClock, StoppedTimerNeverFiresAndCannotBeStoppedTwice)
{
    plat::VirtualClock clock;
    int fired = 0;
    const auto id = clock.startTimer(100, true, [&] { ++fired; });
    // A period of 100 fits twice into 250, at 100 and 200.
    clock.advance(250);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(clock.stopTimer(id));
    EXPECT_FALSE(clock.stopTimer(id));
    clock.advance(1000);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(clock.timerCount(), 0u);
}

TEST(VirtualClock, CallbackMayStopItselfAndStartTimersRelativeToItsExpiry)
{
    plat::VirtualClock clock;
    std::vector<std::uint64_t> fired;
    plat::Clock::TimerId periodic = 0;
    // Captured by reference because the id is known only after startTimer returns. The new timer
    // counts from the expiry at 100, not from the target, so it fires at 150.
    periodic = clock.startTimer(100, true, [&] {
        fired.push_back(clock.nowMs());
        clock.stopTimer(periodic);
        clock.startTimer(50, false, [&] { fired.push_back(clock.nowMs()); });
    });
    clock.advance(1000);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{100, 150}));
}

TEST(VirtualClock, SettleHookRunsAfterEveryExpiry)
{
    plat::VirtualClock clock;
    std::string trace;
    // Runs after each expiry, not once per advance(), hence three pairs.
    clock.setSettleHook([&] { trace += 's'; });
    clock.startTimer(100, true, [&] { trace += 't'; });
    clock.advance(300);
    EXPECT_EQ(trace, "tststs");
}

TEST(VirtualClock, ZeroIntervalIsTakenAsOneMillisecond)
{
    plat::VirtualClock clock;
    int fired = 0;
    clock.startTimer(0, true, [&] { ++fired; });
    // At one expiry per millisecond, 5 ms give five calls; a true zero period would never let time
    // move on.
    clock.advance(5);
    EXPECT_EQ(fired, 5);
}

} // namespace
