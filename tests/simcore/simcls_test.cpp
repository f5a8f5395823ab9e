/*
 * Exercises the simulator core: its record queues, the measurement slot, the display frame, the
 * observer, the worker thread and the timers. The queue and timer tests run without a worker, so
 * the test thread posts or advances the clock and takes the records out itself. The worker tests
 * install a root function, start the core and wait until the worker is idle before they check
 * anything. The core outlives each test, so a test that swaps the clock or the observer puts the
 * fixture's one back before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "quarlo/bmmsimul.h"
#include "sim/theosim.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;

constexpr std::uint16_t WANTED = BMM_SOURCE_WANTED;
constexpr std::uint16_t NOT_WANTED = BMM_SOURCE_NOT_WANTED;

// Stand-in for the onboard main loop: waits for keys, serial text and
// control values and ends on the host's stop request.
int standInLoop()
{
    for (;;) {
        // The flags go in as wanted or not wanted and come back as ready, so they are set afresh
        // on each pass.
        std::uint16_t key = WANTED, serial = WANTED, cmd = NOT_WANTED, reserved = NOT_WANTED, control = WANTED,
                      measurement = NOT_WANTED, timer = NOT_WANTED;
        if (BMM_WaitForEvents(10000, false, key, serial, cmd, reserved, control, measurement, timer) != RC_OK) {
            continue;
        }
        if (control == BMM_SOURCE_READY) {
            std::uint16_t value = 0;
            // A control value other than the stop request is consumed here and ignored, and the
            // loop goes on.
            if (BMM_ReadControl(value) == RC_OK && value == CSimulatorCore::CONTROL_STOP) {
                return 0;
            }
        }
        if (key == BMM_SOURCE_READY) {
            std::uint16_t code = 0;
            BMM_ReadKey(0, code);
        }
        if (serial == BMM_SOURCE_READY) {
            char line[64];
            BMM_ReadSerialString(line, sizeof line);
        }
    }
}

// Waits for one key only, so a stop request goes unseen until a key comes.
int keyOnlyWait()
{
    std::uint16_t key = WANTED, serial = NOT_WANTED, cmd = NOT_WANTED, reserved = NOT_WANTED, control = NOT_WANTED,
                  measurement = NOT_WANTED, timer = NOT_WANTED;
    // The result is not looked at: however the wait ends, the root returns 0.
    BMM_WaitForEvents(-1, false, key, serial, cmd, reserved, control, measurement, timer);
    return 0;
}

class OddRecord : public CSimRecord {
public:
    // Type 3 is one the core keeps no queue for, which is what makes post() refuse this record.
    OddRecord() : CSimRecord(3) {}
};

using CoreQueues = SimTest;

TEST_F(CoreQueues, RecordsGoToTheQueueOfTheirType)
{
    EXPECT_TRUE(postKey(14));
    EXPECT_TRUE(postSerial("line"));
    EXPECT_TRUE(postControl(12));
    EXPECT_TRUE(postTimer(4));
    EXPECT_EQ(m_pCore->getKeyQueue().take()->getKeyCode(), 14);
    EXPECT_EQ(m_pCore->getSerialQueue().take()->getText(), "line");
    EXPECT_EQ(m_pCore->getControlQueue().take()->getValue(), 12);
    EXPECT_EQ(m_pCore->getTimerQueue().take()->getTimerId(), 4u);
}

TEST_F(CoreQueues, UnknownTypeOrNoRecordIsRefusedAndStaysWithTheCaller)
{
    std::unique_ptr<CSimRecord> odd = std::make_unique<OddRecord>();
    // std::move is only a cast; the record changes hands when post() takes it. A refused record
    // therefore still sits in odd, while the accepted key below leaves a null pointer behind.
    EXPECT_FALSE(m_pCore->post(std::move(odd)));
    EXPECT_NE(odd, nullptr);
    std::unique_ptr<CSimRecord> none;
    EXPECT_FALSE(m_pCore->post(std::move(none)));

    std::unique_ptr<CSimRecord> key = std::make_unique<CKeyRecord>(1);
    EXPECT_TRUE(m_pCore->post(std::move(key)));
    EXPECT_EQ(key, nullptr);
}

TEST_F(CoreQueues, UnreadExpiryOfATimerGetsNoSecondRecord)
{
    EXPECT_TRUE(postTimer(3));
    EXPECT_TRUE(postTimer(3));
    EXPECT_TRUE(postTimer(5));
    // Compared on the low 16 bits.
    EXPECT_TRUE(postTimer(0x10003));
    // Four posts leave two records, 3 and 5. The second 3 finds an unread one, and so does
    // 0x10003, whose low 16 bits are 3; post() returns true for both all the same.
    EXPECT_EQ(m_pCore->getTimerQueue().GetCount(), 2);
    EXPECT_EQ(m_pCore->getTimerQueue().take()->getTimerId(), 3u);
    // Once read, the next expiry queues again.
    EXPECT_TRUE(postTimer(3));
    EXPECT_EQ(m_pCore->getTimerQueue().GetCount(), 2);
}

TEST_F(CoreQueues, LaterMeasurementOverwritesAnUnreadOne)
{
    EXPECT_FALSE(m_pCore->isMeasurementPending());
    EXPECT_TRUE(postMeasurement(1.0, 1.5, true, 10.0, 1284));
    // Measurements have a single slot instead of a queue, so this one replaces all five values of
    // the first, the invalid distance flag included.
    EXPECT_TRUE(postMeasurement(2.0, 1.6, false, 20.0, 1292));
    EXPECT_TRUE(m_pCore->isMeasurementPending());
    const CMeasRecord read = m_pCore->getMeasurement();
    EXPECT_EQ(read.getHz(), 2.0);
    EXPECT_EQ(read.getV(), 1.6);
    EXPECT_FALSE(read.isDistValid());
    EXPECT_EQ(read.getSlopeDist(), 20.0);
    EXPECT_EQ(read.getReturnCode(), 1292);
    m_pCore->clearMeasurementPending();
    EXPECT_FALSE(m_pCore->isMeasurementPending());
}

TEST_F(CoreQueues, ShowDialogKeepsTheIdAndPostsItsControlValue)
{
    EXPECT_EQ(m_pCore->showDialog(1234), 0);
    EXPECT_EQ(m_pCore->getShowDialogId(), 1234);
    EXPECT_EQ(BMM_GetShowDialogId(), 1234);
    // The control record carries only the notice that a dialog is due; the id 1234 has to be
    // fetched from the core.
    EXPECT_EQ(m_pCore->getControlQueue().take()->getValue(), CSimulatorCore::CONTROL_SHOW_DIALOG);
}

TEST_F(CoreQueues, DrainEmptiesEveryQueueButKeepsTheMeasurement)
{
    postKey(1);
    postSerial("a");
    postSerial("b");
    postControl(5);
    postTimer(2);
    postMeasurement(0.1, 0.2, true, 3.0, 0);
    // The measurement is not held in a queue, so its pending flag survives this call. Clearing it
    // takes clearMeasurementPending(), which the fixture calls besides draining.
    m_pCore->resetQueues();
    EXPECT_TRUE(m_pCore->getKeyQueue().IsEmpty());
    EXPECT_TRUE(m_pCore->getSerialQueue().IsEmpty());
    EXPECT_TRUE(m_pCore->getControlQueue().IsEmpty());
    EXPECT_TRUE(m_pCore->getTimerQueue().IsEmpty());
    // The event has to go back with the queue, or it would still signal text that is no longer
    // there.
    EXPECT_FALSE(m_pCore->getSerialQueue().GetEvent().isSet());
    EXPECT_TRUE(m_pCore->isMeasurementPending());
}

using CoreFrame = SimTest;

TEST_F(CoreFrame, WriteCopiesAtMostOneFrameAndNotifiesTheObserver)
{
    std::vector<std::uint8_t> big(6000, 0xA5);
    // A frame is 280 columns by 20 bands of 8 rows, 5600 bytes. Of the 6000 offered, bytes 0 to
    // 5599 are taken, so out[5599] is filled below and out[5600] keeps its zero.
    EXPECT_EQ(m_pCore->writeFrame(big.data(), big.size()), CSimulatorCore::FRAME_BYTES);
    ASSERT_EQ(m_observer.ofType(CObserver::NOTIFY_FRAME).size(), 1u);

    std::vector<std::uint8_t> out(6000, 0);
    EXPECT_EQ(m_pCore->readFrame(out.data(), out.size()), CSimulatorCore::FRAME_BYTES);
    EXPECT_EQ(out[5599], 0xA5);
    EXPECT_EQ(out[5600], 0);

    // An empty write changes nothing but still tells the view.
    EXPECT_EQ(m_pCore->writeFrame(nullptr, 0), 0u);
    EXPECT_EQ(m_observer.ofType(CObserver::NOTIFY_FRAME).size(), 2u);
    EXPECT_EQ(m_pCore->readFrame(out.data(), 1), 1u);
    EXPECT_EQ(out[0], 0xA5);
}

TEST_F(CoreFrame, PixelIsColumnByteOfItsBandWithBitZeroAtTheTop)
{
    CSimulatorCore::FrameT frame{};
    // Pixel (x, y) is bit y % 8 of byte x + 280 * (y / 8). For (279, 159) that is byte 279 + 280 *
    // 19 = 5599, the last one, and bit 7, hence 0x80.
    frame[0] = 0x01;                 // (0, 0)
    frame[279 + 280 * 19] = 0x80;    // (279, 159)
    frame[10 + 280 * 2] = 1u << 3;   // (10, 19): band 2, row 3 of the band
    EXPECT_TRUE(CSimulatorCore::isDarkPixel(frame.data(), 0, 0));
    EXPECT_FALSE(CSimulatorCore::isDarkPixel(frame.data(), 0, 1));
    EXPECT_FALSE(CSimulatorCore::isDarkPixel(frame.data(), 1, 0));
    EXPECT_TRUE(CSimulatorCore::isDarkPixel(frame.data(), 279, 159));
    EXPECT_TRUE(CSimulatorCore::isDarkPixel(frame.data(), 10, 19));
    EXPECT_FALSE(CSimulatorCore::isDarkPixel(frame.data(), 10, 18));
    // The first column and the first row past the edge read as not dark. By the formula, (0, 160)
    // would be byte 5600, just past the end of the frame.
    EXPECT_FALSE(CSimulatorCore::isDarkPixel(frame.data(), 280, 0));
    EXPECT_FALSE(CSimulatorCore::isDarkPixel(frame.data(), 0, 160));
}

using CoreObserver = SimTest;

TEST_F(CoreObserver, OnlyOneObserverAndOnlyItCanUnregister)
{
    simtest::RecordingObserver other;
    // The fixture's observer is still registered, so this raises an assertion, yet the new
    // observer takes its place, as the illumination notice below shows.
    m_pCore->registerObserver(&other);
    EXPECT_EQ(plat::assertFailures(), 1);
    m_pCore->unregisterObserver(&m_observer);
    EXPECT_EQ(plat::assertFailures(), 2);
    // The stale unregistration left the current observer in place.
    m_pCore->setIllumination(true);
    ASSERT_EQ(other.ofType(CObserver::NOTIFY_ILLUMINATION).size(), 1u);
    EXPECT_EQ(other.ofType(CObserver::NOTIFY_ILLUMINATION)[0].value, 1u);
    // other is a local object, so it must be unregistered before the test returns. Its count stays
    // at 1 after the next change of the illumination.
    m_pCore->unregisterObserver(&other);
    m_pCore->setIllumination(false);
    EXPECT_EQ(other.all().size(), 1u);
    // TearDown unregisters m_observer, which counts as an assertion failure unless it is the
    // current observer.
    m_pCore->registerObserver(&m_observer);
    plat::resetAssertFailures();
}

using CoreWorker = SimTest;

TEST_F(CoreWorker, StartTwiceMakesOneWorkerAndStopEndsItWithItsExitCode)
{
    // Atomic because the worker increments it and the test thread reads it.
    std::atomic<int> runs{0};
    TheoSimSetRootRun([&] {
        ++runs;
        return standInLoop();
    });
    EXPECT_EQ(m_pCore->start(), 0);
    // A second start while the worker runs also returns 0 but changes nothing; the single run
    // counted below proves it.
    EXPECT_EQ(m_pCore->start(), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_TRUE(m_pCore->isRunning());

    // Preset to a value that is not expected, so that the 0 below can only come from stop().
    int exitCode = -1;
    EXPECT_EQ(m_pCore->stop(3000, &exitCode), 0);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_FALSE(m_pCore->isRunning());
    EXPECT_TRUE(m_pCore->getControlQueue().IsEmpty());
}

TEST_F(CoreWorker, RootThatFailsGivesExitCodeOne)
{
    // The root's own result is not passed on: its 3 comes out as exit code 1. The worker has
    // already ended by then, and stop() still delivers the code.
    runOnWorker([] { return 3; });
    int exitCode = -1;
    EXPECT_EQ(m_pCore->stop(3000, &exitCode), 0);
    EXPECT_EQ(exitCode, 1);
}

TEST_F(CoreWorker, WithoutRootTheWorkerEndsWithExitCodeOne)
{
    // SetUp left no root installed. Starting still succeeds, and the lack of a root shows only in
    // the worker's exit code.
    EXPECT_EQ(m_pCore->start(), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    int exitCode = -1;
    EXPECT_EQ(m_pCore->stop(3000, &exitCode), 0);
    EXPECT_EQ(exitCode, 1);
}

TEST_F(CoreWorker, StopWithoutWorkerReturnsZeroAndPostsNothing)
{
    EXPECT_EQ(m_pCore->stop(3000), 0);
    EXPECT_TRUE(m_pCore->getControlQueue().IsEmpty());
}

TEST_F(CoreWorker, WorkerThatEndedByItselfIsReapedAndANewOneStarts)
{
    std::atomic<int> runs{0};
    runOnWorker([&] {
        ++runs;
        return 0;
    });
    EXPECT_FALSE(m_pCore->isRunning());
    // No stop() came in between: start() itself clears away the ended worker and makes a new one.
    // The root is still installed, so the same body runs a second time.
    EXPECT_EQ(m_pCore->start(), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_EQ(runs.load(), 2);
    // No stop request is left behind for the next start.
    int exitCode = -1;
    EXPECT_EQ(m_pCore->stop(3000, &exitCode), 0);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(m_pCore->getControlQueue().IsEmpty());
}

TEST_F(CoreWorker, StopThatTimesOutKeepsTheWorkerAndItsPackage)
{
    std::vector<const std::uint8_t*> loaded;
    TheoSimSetPackageLoader([&](const std::uint8_t* i_pData, std::size_t) { loaded.push_back(i_pData); });
    auto first = std::make_shared<const std::vector<std::uint8_t>>(16, 1);
    // The weak pointer watches the buffer without keeping it alive. Once first is reset, only the
    // core's share does that, so expired() tells when the core lets go.
    std::weak_ptr<const std::vector<std::uint8_t>> firstAlive = first;
    ASSERT_EQ(m_pCore->setPackage(first), 0);
    first.reset(); // the document lets go of its copy

    // A root that takes its time to heed the stop: the stop request ends
    // its wait, and it ends only when the test lets it.
    std::mutex gateLock;
    std::condition_variable gateOpened;
    bool bGateOpen = false;
    runOnWorker([&] {
        keyOnlyWait();
        std::unique_lock<std::mutex> lock(gateLock);
        gateOpened.wait(lock, [&] { return bGateOpen; });
        return 0;
    });
    // With a timeout of 0 the closed gate makes the result certain: even if the worker has left
    // its wait already, it cannot finish. The 1 means that the worker is still there.
    EXPECT_EQ(m_pCore->stop(0), 1);
    EXPECT_TRUE(m_pCore->isRunning());

    // The worker may still read the package: a new one is refused and the
    // old one stays alive.
    auto second = std::make_shared<const std::vector<std::uint8_t>>(16, 2);
    EXPECT_EQ(m_pCore->setPackage(second), -1);
    EXPECT_FALSE(firstAlive.expired());
    // The refused package did not reach the loader either; the one call is that of the first
    // package.
    EXPECT_EQ(loaded.size(), 1u);

    {
        // The flag changes under the lock that the waiting root tests it with, so the notification
        // cannot fall between its test and its sleep.
        std::lock_guard<std::mutex> lock(gateLock);
        bGateOpen = true;
    }
    gateOpened.notify_all();
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_FALSE(m_pCore->isRunning());
    // The worker has ended, so this stop() returns 0 and the package may be replaced. The core
    // then drops its share of the first buffer, the last one there was.
    EXPECT_EQ(m_pCore->stop(3000), 0);
    EXPECT_EQ(m_pCore->setPackage(second), 0);
    EXPECT_TRUE(firstAlive.expired());
    EXPECT_EQ(loaded.back(), second->data());
    plat::resetAssertFailures();
}

TEST_F(CoreWorker, StartWithoutClockReportsAndRunsWithoutTimers)
{
    m_pCore->setClock(nullptr);
    TheoSimSetRootRun(standInLoop);
    // The -1 reports the missing clock and does not mean that the start failed: the worker runs,
    // and only timers are unavailable.
    EXPECT_EQ(m_pCore->start(), -1);
    EXPECT_EQ(plat::assertFailures(), 1);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_TRUE(m_pCore->isRunning());
    // Preset to 9, so the 0 below shows that the failed call wrote the id.
    std::uint8_t id = 9;
    EXPECT_EQ(BMM_StartTimer(100, 1, id), RC_NO_EVENT);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(m_pCore->stop(3000), 0);
    plat::resetAssertFailures();
}

TEST_F(CoreWorker, SetPackageHandsTheBufferToTheMmi)
{
    std::vector<std::pair<const std::uint8_t*, std::size_t>> loaded;
    TheoSimSetPackageLoader([&](const std::uint8_t* i_pData, std::size_t i_size) { loaded.emplace_back(i_pData, i_size); });
    auto package = std::make_shared<const std::vector<std::uint8_t>>(100, 7);
    EXPECT_EQ(m_pCore->setPackage(package), 0);
    ASSERT_EQ(loaded.size(), 1u);
    // The loader sees the very buffer that was handed in, not a copy, so it has to stay alive as
    // long as it is in use. The core keeps a share for that.
    EXPECT_EQ(loaded[0].first, package->data());
    EXPECT_EQ(loaded[0].second, 100u);
    EXPECT_EQ(m_pCore->getPackage(), package);

    // A null package raises an assertion but still returns 0, so the return value alone does not
    // reveal it.
    EXPECT_EQ(m_pCore->setPackage(nullptr), 0);
    EXPECT_EQ(plat::assertFailures(), 1);
    plat::resetAssertFailures();
}

using CoreTimers = SimTest;

TEST_F(CoreTimers, TimerRepeatsOnTheClockUntilStopped)
{
    std::uint32_t id = 0;
    ASSERT_TRUE(m_pCore->startTimer(100, true, id));
    EXPECT_GE(id, 1u);
    EXPECT_LE(id, CSimulatorCore::MAX_TIMER_ID);
    m_clock.advance(99);
    EXPECT_TRUE(m_pCore->getTimerQueue().IsEmpty());
    m_clock.advance(1);
    EXPECT_EQ(m_pCore->getTimerQueue().take()->getTimerId(), id);
    // The clock goes from 100 to 350 ms, past the expiries at 200 and 300. The second finds the
    // first one's record unread and adds none.
    m_clock.advance(250); // two expiries, read by nobody: one record
    EXPECT_EQ(m_pCore->getTimerQueue().GetCount(), 1);
    m_pCore->getTimerQueue().deleteAll();

    EXPECT_TRUE(m_pCore->stopTimer(id));
    EXPECT_FALSE(m_pCore->stopTimer(id));
    m_clock.advance(1000);
    EXPECT_TRUE(m_pCore->getTimerQueue().IsEmpty());
    // The core has also withdrawn its timer from the clock, not just stopped posting records.
    EXPECT_EQ(m_clock.timerCount(), 0u);
}

TEST_F(CoreTimers, StoppingATimerDropsItsQueuedExpiries)
{
    std::uint32_t first = 0, second = 0;
    ASSERT_TRUE(m_pCore->startTimer(100, true, first));
    ASSERT_TRUE(m_pCore->startTimer(100, true, second));
    // Both timers expire here, so the queue holds a record of each when the first is stopped. Only
    // the stopped timer's record may go.
    m_clock.advance(100);
    EXPECT_EQ(m_pCore->getTimerQueue().GetCount(), 2);
    EXPECT_TRUE(m_pCore->stopTimer(first));
    ASSERT_EQ(m_pCore->getTimerQueue().GetCount(), 1);
    EXPECT_EQ(m_pCore->getTimerQueue().take()->getTimerId(), second);
}

TEST_F(CoreTimers, AllIdsInUseRefusesAndAStoppedIdIsReusedWithoutStaleExpiries)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t n = 0; n < CSimulatorCore::MAX_TIMER_ID; ++n) {
        std::uint32_t id = 0;
        ASSERT_TRUE(m_pCore->startTimer(1000, true, id)) << n;
        ids.push_back(id);
    }
    // The order in which ids are handed out depends on where the singleton's count stood, so they
    // are sorted first. Each id from 1 to MAX_TIMER_ID must then appear exactly once.
    std::vector<std::uint32_t> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    for (std::uint32_t n = 0; n < CSimulatorCore::MAX_TIMER_ID; ++n) {
        EXPECT_EQ(sorted[n], n + 1);
    }
    std::uint32_t refused = 99;
    EXPECT_FALSE(m_pCore->startTimer(1000, true, refused));
    EXPECT_EQ(refused, 0u);

    // One timer expires and is stopped before its expiry is read.
    const std::uint32_t victim = ids[6];
    m_clock.advance(1000);
    // eraseIf removes the records the predicate holds for, so only the victim's unread expiry is
    // left for stopTimer() to drop.
    m_pCore->getTimerQueue().eraseIf([victim](const CTimerRecord& i_record) { return i_record.getTimerId() != victim; });
    ASSERT_TRUE(m_pCore->stopTimer(victim));
    std::uint32_t reused = 0;
    ASSERT_TRUE(m_pCore->startTimer(300, true, reused));
    // All other ids are taken, so the freed one is the only choice. An expiry left over from its
    // former owner would look like one of the new timer.
    EXPECT_EQ(reused, victim);
    EXPECT_TRUE(m_pCore->getTimerQueue().IsEmpty());
    m_clock.advance(299);
    EXPECT_TRUE(m_pCore->getTimerQueue().IsEmpty());
    // The time is now 1300 ms. The other timers expire next at 2000 ms, so the one record due
    // belongs to the new timer of 300 ms.
    m_clock.advance(1);
    EXPECT_EQ(m_pCore->getTimerQueue().take()->getTimerId(), victim);
}

TEST_F(CoreTimers, IdsGoRoundBeforeAFreedOneIsReused)
{
    std::uint32_t a = 0, b = 0, c = 0;
    ASSERT_TRUE(m_pCore->startTimer(100, true, a));
    ASSERT_TRUE(m_pCore->stopTimer(a));
    ASSERT_TRUE(m_pCore->startTimer(100, true, b));
    ASSERT_TRUE(m_pCore->startTimer(100, true, c));
    // Ids count up and wrap: MAX_TIMER_ID % MAX_TIMER_ID + 1 is 1. The checks are relative to a
    // because its value depends on the timers started in earlier tests.
    auto next = [](std::uint32_t i_id) { return i_id % CSimulatorCore::MAX_TIMER_ID + 1; };
    EXPECT_EQ(b, next(a));
    EXPECT_EQ(c, next(b));
}

TEST_F(CoreTimers, ChangingTheClockDropsTheOldTimers)
{
    std::uint32_t id = 0;
    ASSERT_TRUE(m_pCore->startTimer(100, true, id));
    // Leaves an expiry unread, so the change of clock has both a running timer and a queued record
    // to drop.
    m_clock.advance(100);
    plat::VirtualClock other;
    m_pCore->setClock(&other);
    EXPECT_EQ(m_clock.timerCount(), 0u);
    EXPECT_EQ(m_pCore->runningTimerCount(), 0u);
    EXPECT_TRUE(m_pCore->getTimerQueue().IsEmpty());
    // The core must not keep a pointer to other, which is destroyed at the end of this test.
    m_pCore->setClock(&m_clock);
}

} // namespace
