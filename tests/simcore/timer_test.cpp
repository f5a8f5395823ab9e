/*
 * Runs TimerC against a simulated clock and OS core, without real waiting. A started timer holds
 * an OS timer whose id getId() returns; m_clock.advance() lets it expire, and the expiry is queued
 * under that id. The tests compare the drained queue with the core's count of running timers, so
 * they see both sides. A stopped timer has ID_INVALID.
 */
#include <gtest/gtest.h>

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timer.h"
#include "sim_fixture.h"

namespace {

class Timer : public simtest::SimTest {
protected:
    // Ids of the expiries queued so far, in order.
    std::vector<std::uint8_t> expiries()
    {
        std::vector<std::uint8_t> ids;
        std::uint8_t id = 0;
        // Reading takes the entry off the queue, so each call returns only the expiries since the
        // previous one.
        while (olmetReadTimer(&id) == RC_OK) {
            ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(Timer, StoppedUntilStartedThenExpiresEveryInterval)
{
    TimerC timer(300);
    EXPECT_EQ(timer.getId(), TimerC::ID_INVALID);
    EXPECT_EQ(timer.getInterval(), 300);
    timer.start();
    ASSERT_NE(timer.getId(), TimerC::ID_INVALID);
    const auto id = static_cast<std::uint8_t>(timer.getId());
    m_clock.advance(300);
    EXPECT_EQ(expiries(), std::vector<std::uint8_t>{id});
    m_clock.advance(300);
    EXPECT_EQ(expiries(), std::vector<std::uint8_t>{id});
    timer.stop();
    EXPECT_EQ(timer.getId(), TimerC::ID_INVALID);
    m_clock.advance(1000);
    EXPECT_TRUE(expiries().empty());
    EXPECT_EQ(m_pCore->runningTimerCount(), 0u);
}

TEST_F(Timer, StartOnARunningTimerKeepsItsOsTimerAndInterval)
{
    TimerC timer(300);
    timer.start();
    const std::int16_t id = timer.getId();
    timer.start();
    EXPECT_EQ(timer.getId(), id);
    EXPECT_EQ(m_pCore->runningTimerCount(), 1u);
    m_clock.advance(300);
    EXPECT_EQ(expiries().size(), 1u);
}

TEST_F(Timer, StartWithAnIntervalRestartsARunningTimer)
{
    TimerC timer(300);
    timer.start();
    m_clock.advance(200);
    // The 200 already elapsed are dropped: the expiry comes 500 after this call, 700 after the
    // first start.
    timer.start(500);
    EXPECT_EQ(timer.getInterval(), 500);
    EXPECT_EQ(m_pCore->runningTimerCount(), 1u);
    m_clock.advance(499);
    EXPECT_TRUE(expiries().empty());
    m_clock.advance(1);
    EXPECT_EQ(expiries(), std::vector<std::uint8_t>{static_cast<std::uint8_t>(timer.getId())});
}

TEST_F(Timer, IntervalZeroNeverStarts)
{
    TimerC timer(0);
    timer.start();
    EXPECT_EQ(timer.getId(), TimerC::ID_INVALID);
    EXPECT_EQ(m_pCore->runningTimerCount(), 0u);
    // A running timer given interval 0 stops.
    TimerC other(100);
    other.start();
    other.setInterval(0);
    EXPECT_EQ(other.getId(), TimerC::ID_INVALID);
    EXPECT_EQ(m_pCore->runningTimerCount(), 0u);
}

TEST_F(Timer, ShortIntervalRunsAsTheOsMinimum)
{
    // An interval of 20 expires only after 100, hence the checks at 99 and 100.
    TimerC timer(20);
    timer.start();
    m_clock.advance(99);
    EXPECT_TRUE(expiries().empty());
    m_clock.advance(1);
    EXPECT_EQ(expiries().size(), 1u);
}

TEST_F(Timer, DestructionStopsTheOsTimer)
{
    {
        TimerC timer(100);
        timer.start();
        EXPECT_EQ(m_pCore->runningTimerCount(), 1u);
    }
    EXPECT_EQ(m_pCore->runningTimerCount(), 0u);
    EXPECT_EQ(m_clock.timerCount(), 0u);
}

TEST_F(Timer, TimerTheOsCannotStartStaysStoppedAndIsReported)
{
    // Without a clock the core cannot run a timer, which forces start() to fail.
    m_pCore->setClock(nullptr);
    TimerC timer(100);
    timer.start();
    EXPECT_EQ(timer.getId(), TimerC::ID_INVALID);
    EXPECT_EQ(plat::assertFailures(), 1);
    EXPECT_NE(m_debug.text().find("rc==RC_OK"), std::string::npos);
    plat::resetAssertFailures();
}

TEST_F(Timer, ManyTimersStartedAndStoppedInTurnKeepWorking)
{
    // The ids of stopped timers are reused, so a long session never runs
    // out of them.
    for (int n = 0; n < 1000; ++n) {
        TimerC timer(300);
        timer.start();
        ASSERT_NE(timer.getId(), TimerC::ID_INVALID) << n;
    }
}

} // namespace
