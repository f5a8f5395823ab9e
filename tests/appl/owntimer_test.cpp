// Telling a program's own timer from the others: a running timer and the id
// it was started with.
#include <gtest/gtest.h>

#include "lib_mmi/timer.h"
#include "lib_mmi/timerevt.h"
#include "mmii/owntimer.h"
#include "simcore/sim_fixture.h"

namespace {

// Starts two timers side by side and checks that isOwnTimer accepts an expiry event only while the
// timer that carries the event's id is running.
class OwnTimer : public simtest::SimTest {
protected:
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        SimTest::TearDown();
    }
};

TEST_F(OwnTimer, OnlyTheRunningTimersIdIsOwn)
{
    TimerC mine(500);
    TimerC other(500);
    mine.start();
    other.start();
    ASSERT_TRUE(mine.isRunning());
    ASSERT_NE(mine.getId(), other.getId());
    const TimerEvtC mineExpired(static_cast<std::uint16_t>(mine.getId()));
    const TimerEvtC otherExpired(static_cast<std::uint16_t>(other.getId()));
    EXPECT_TRUE(isOwnTimer(&mineExpired, mine));
    EXPECT_FALSE(isOwnTimer(&otherExpired, mine));

    // Kept from before stop(), so that the last check can show the event still carries the old id
    // and the refusal comes from the timer's state.
    const auto oldId = static_cast<std::uint16_t>(mine.getId());
    mine.stop();
    other.stop();
    EXPECT_FALSE(isOwnTimer(&mineExpired, mine)) << "a stopped timer owns no event, not even its last id";
    EXPECT_EQ(oldId, mineExpired.getId());
}

} // namespace
