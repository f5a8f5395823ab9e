/*
 * Exercises the simulated OS calls for events, keys, control values, timers, serial lines, beeps,
 * display and kept settings. Tests post input to the simulator core and read it back through the
 * BMM and SPL calls, either directly or from a wait that runs on the worker thread. Time is a
 * simulated clock that moves only when a test advances it, so time-outs are exact. After posting
 * to a running worker, a test has to wait until the core is idle before it looks at the result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "quarlo/bmmsimul.h"
#include "quarlo/splsimul.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;

constexpr std::uint16_t READY = BMM_SOURCE_READY;
constexpr std::uint16_t WANTED = BMM_SOURCE_WANTED;
constexpr std::uint16_t NOT_WANTED = BMM_SOURCE_NOT_WANTED;

// The seven status words of one wait, which are both input and output. The caller marks the
// sources it wants, and the wait changes a wanted word to ready when that source has something.
// They start as not wanted, so a test names just the sources it needs.
struct Statuses {
    std::uint16_t key = NOT_WANTED;
    std::uint16_t serial = NOT_WANTED;
    std::uint16_t serialCmd = NOT_WANTED;
    std::uint16_t reserved = NOT_WANTED;
    std::uint16_t control = NOT_WANTED;
    std::uint16_t measurement = NOT_WANTED;
    std::uint16_t timer = NOT_WANTED;

    // Passes the members themselves, so the results can be read from this object afterwards. The
    // order of the arguments is fixed by the OS call, and all of them have the same type, so a
    // swap would compile.
    RcT wait(std::int32_t i_timeoutMs, bool i_bAll = false)
    {
        return BMM_WaitForEvents(i_timeoutMs, i_bAll, key, serial, serialCmd, reserved, control, measurement, timer);
    }
};

// Takes pointers to members, so a test lists its sources by name and the others stay not wanted.
Statuses wanting(std::initializer_list<std::uint16_t Statuses::*> i_sources)
{
    Statuses statuses;
    for (auto source : i_sources) {
        statuses.*source = WANTED;
    }
    return statuses;
}

// One wait of the simulated OS run on the worker, as the onboard loop does.
class EventWait : public SimTest {
protected:
    // The statuses are stored in the fixture before the worker starts, because the wait writes its
    // results there. A test reads them once m_bDone is true. The result code is set before that
    // flag, so a test that sees the flag also sees the code.
    void startWait(Statuses i_statuses, std::int32_t i_timeoutMs, bool i_bAll = false)
    {
        m_statuses = i_statuses;
        runOnWorker([this, i_timeoutMs, i_bAll] {
            m_rc = m_statuses.wait(i_timeoutMs, i_bAll);
            m_bDone = true;
            return 0;
        });
    }

    Statuses m_statuses;
    // 0xFFFF marks a wait that has not returned yet.
    std::atomic<RcT> m_rc{0xFFFF};
    std::atomic<bool> m_bDone{false};
};

TEST_F(EventWait, TimesOutOnTheClockAndKeepsTheSelectiveStatuses)
{
    startWait(wanting({&Statuses::key, &Statuses::timer}), 10000);
    // One millisecond short of the limit the wait must still be running, and the next one ends it.
    advance(9999);
    EXPECT_FALSE(m_bDone);
    advance(1);
    ASSERT_TRUE(m_bDone);
    EXPECT_EQ(m_rc, RC_NO_EVENT);
    // A time-out leaves the wanted words as wanted, so the same statuses can be used for the next
    // wait.
    EXPECT_EQ(m_statuses.key, WANTED);
    EXPECT_EQ(m_statuses.timer, WANTED);
    EXPECT_EQ(m_statuses.serial, NOT_WANTED);
}

TEST_F(EventWait, WantedKeyEndsTheWaitAtOnce)
{
    startWait(wanting({&Statuses::key, &Statuses::serial, &Statuses::control, &Statuses::measurement,
                       &Statuses::timer}),
              10000);
    EXPECT_FALSE(m_bDone);
    postKey(5);
    // The key is handled on the worker thread. Without this the flag could be read before the wait
    // has returned.
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    ASSERT_TRUE(m_bDone);
    EXPECT_EQ(m_rc, RC_OK);
    EXPECT_EQ(m_statuses.key, READY);
    // Only the source that ended the wait is ready, the other wanted ones keep their word.
    EXPECT_EQ(m_statuses.serial, WANTED);
    EXPECT_EQ(m_statuses.control, WANTED);
    EXPECT_EQ(m_statuses.measurement, WANTED);
    EXPECT_EQ(m_statuses.timer, WANTED);
    EXPECT_EQ(m_statuses.serialCmd, NOT_WANTED);
}

TEST_F(EventWait, SourceNotWaitedForDoesNotEndTheWait)
{
    // A wait for a serial answer must not report success for a key.
    startWait(wanting({&Statuses::serial}), 3000);
    // Both inputs wake nobody, since the wait asked for serial alone. They stay queued or pending
    // and their words stay not wanted.
    postKey(5);
    postMeasurement(1.0, 1.0, true, 10.0, 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_FALSE(m_bDone);
    postSerial("answer");
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    ASSERT_TRUE(m_bDone);
    EXPECT_EQ(m_rc, RC_OK);
    EXPECT_EQ(m_statuses.serial, READY);
    EXPECT_EQ(m_statuses.key, NOT_WANTED);
    EXPECT_EQ(m_statuses.measurement, NOT_WANTED);
    // The key is still there for whoever wants it.
    EXPECT_EQ(m_pCore->getKeyQueue().GetCount(), 1);
}

TEST_F(EventWait, WaitForNothingIsAPlainTimedWait)
{
    // With no source wanted, neither the key nor the control value ends the wait and the clock
    // alone does.
    startWait(Statuses{}, 500);
    postKey(1);
    postControl(CSimulatorCore::CONTROL_SHOW_DIALOG);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_FALSE(m_bDone);
    advance(500);
    ASSERT_TRUE(m_bDone);
    EXPECT_EQ(m_rc, RC_NO_EVENT);
}

// A receive that waits in a loop of its own for the next line must not
// outlive a stop: the wait ends as timed out, the stop stays queued for the
// main loop, and a wait that watches the control source gets it as before.
TEST_F(EventWait, StopEndsEveryWaitThatDoesNotWatchTheControlSourceAsATimeOut)
{
    // rc is what the wait must return after a stop: no event if it does not watch the control
    // source, OK if it does. A time-out of -1 means no limit.
    struct Case {
        const char* what;
        Statuses statuses;
        std::int32_t timeoutMs;
        RcT rc;
    };
    const Case cases[] = {
        {"serial line, no limit", wanting({&Statuses::serial}), -1, RC_NO_EVENT},
        {"serial line and keys, long time-out", wanting({&Statuses::key, &Statuses::serial}), 1000000, RC_NO_EVENT},
        {"nothing: a pause", Statuses{}, 500, RC_NO_EVENT},
        {"the control source", wanting({&Statuses::serial, &Statuses::control}), -1, RC_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is still true from the case before and would hide a wait that has not ended.
        m_bDone = false;
        startWait(c.statuses, c.timeoutMs);
        ASSERT_FALSE(m_bDone);
        postControl(CSimulatorCore::CONTROL_STOP);
        ASSERT_TRUE(m_pCore->waitUntilIdle());
        ASSERT_TRUE(m_bDone);
        EXPECT_EQ(m_rc, c.rc);
        // The stop must not look like a serial line, so the serial word is the same as before the
        // wait.
        EXPECT_EQ(m_statuses.serial, c.statuses.serial);
        // The wait does not take the stop out of the queue, not even when it watches the control
        // source.
        EXPECT_EQ(m_pCore->getControlQueue().GetCount(), 1);
        // Empties the control queue, so that the count of 1 holds for the next case too.
        m_pCore->drainQueues();
    }
}

TEST_F(EventWait, StopEndsATimedKeyReadAndTheNextStartForgetsIt)
{
    std::atomic<RcT> rc{0xFFFF};
    runOnWorker([&] {
        std::uint16_t code = 0;
        // Without a limit only a key or the stop can end this read. It then answers no record, its
        // own code for no key, where a wait answers no event.
        rc = BMM_ReadKey(-1, code);
        return 0;
    });
    postControl(CSimulatorCore::CONTROL_STOP);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_EQ(rc, RC_NO_RECORD);
    m_pCore->drainQueues();
    // The stop belonged to the worker that ended; the next one waits again.
    ASSERT_EQ(m_pCore->stop(1000), 0);
    startWait(wanting({&Statuses::serial}), -1);
    EXPECT_FALSE(m_bDone);
    postSerial("line");
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_TRUE(m_bDone);
    EXPECT_EQ(m_rc, RC_OK);
}

TEST_F(EventWait, AllSourcesModeReportsEverySource)
{
    postSerial("x");
    postTimer(3);
    // All words go in as not wanted, yet in this mode each source is reported: ready if it has
    // something, wanted if not. The time-out of 0 asks without waiting.
    Statuses statuses;
    EXPECT_EQ(statuses.wait(0, true), RC_OK);
    EXPECT_EQ(statuses.key, WANTED);
    EXPECT_EQ(statuses.serial, READY);
    EXPECT_EQ(statuses.serialCmd, WANTED);
    EXPECT_EQ(statuses.reserved, WANTED);
    EXPECT_EQ(statuses.control, WANTED);
    EXPECT_EQ(statuses.measurement, WANTED);
    EXPECT_EQ(statuses.timer, READY);

    m_pCore->drainQueues();
    Statuses empty;
    // Nothing is queued now, so the call times out, but the words are still rewritten from not
    // wanted to wanted.
    EXPECT_EQ(empty.wait(0, true), RC_NO_EVENT);
    EXPECT_EQ(empty.key, WANTED);
    EXPECT_EQ(empty.serial, WANTED);
}

TEST_F(EventWait, PostedMeasurementIsReportedOnEveryWaitUntilHzIsRead)
{
    postMeasurement(0.5, 1.5, true, 50.0, TMC_ACCURACY_GUARANTEE);
    // A wait does not use the measurement up: three in a row report it, and reading the value
    // below is what ends that.
    for (int n = 0; n < 3; ++n) {
        Statuses statuses = wanting({&Statuses::measurement});
        EXPECT_EQ(statuses.wait(0), RC_OK);
        EXPECT_EQ(statuses.measurement, READY);
    }
    double display = 0.0, value = 0.0;
    EXPECT_EQ(SPL_GetSysValue(21, 23, display, value), TMC_ACCURACY_GUARANTEE);
    EXPECT_EQ(value, 0.5);
    Statuses after = wanting({&Statuses::measurement});
    EXPECT_EQ(after.wait(0), RC_NO_EVENT);
    EXPECT_EQ(after.measurement, WANTED);
}

TEST_F(EventWait, AcknowledgedMeasurementEndsNoWaitButStaysReadableAndANewOneDoes)
{
    postMeasurement(0.5, 1.5, true, 50.0, TMC_ANGLE_OK);
    Statuses first = wanting({&Statuses::measurement, &Statuses::key});
    EXPECT_EQ(first.wait(0), RC_OK);
    EXPECT_EQ(first.measurement, READY);

    // Takes the notice that wakes a wait but leaves the measurement itself for its readers. From
    // here on a wait for it finds nothing, although it is still pending.
    EXPECT_EQ(BMM_AcknowledgeMeasurement(), RC_OK);
    Statuses acknowledged = wanting({&Statuses::measurement, &Statuses::key});
    EXPECT_EQ(acknowledged.wait(0), RC_NO_EVENT);
    EXPECT_TRUE(m_pCore->isMeasurementPending()) << "still the measurement of its readers";

    // A key wakes the wait; the taken measurement is not reported with it.
    postKey(2);
    Statuses withKey = wanting({&Statuses::measurement, &Statuses::key});
    EXPECT_EQ(withKey.wait(0), RC_OK);
    EXPECT_EQ(withKey.key, READY);
    EXPECT_EQ(withKey.measurement, WANTED);

    // A measurement posted over the unread one is news again.
    postMeasurement(0.7, 1.5, true, 50.0, TMC_ANGLE_OK);
    Statuses second = wanting({&Statuses::measurement});
    EXPECT_EQ(second.wait(0), RC_OK);
    EXPECT_EQ(second.measurement, READY);
    double display = 0.0, value = 0.0;
    // Reads 0.7 and not 0.5: the second measurement replaced the unread first one.
    EXPECT_EQ(SPL_GetSysValue(21, 23, display, value), TMC_ANGLE_OK);
    EXPECT_EQ(value, 0.7);
    EXPECT_FALSE(m_pCore->isMeasurementNoticePending()) << "a read value takes the notice too";
}

// A sight posted while the wait did not watch for it (a field being
// edited): whatever reads or measures before the model took it gets the
// sight before, and must not take it away, or the record that follows the
// edit carries the old sight under the new id.
TEST_F(EventWait, ConsumerBeforeTheModelTookAMeasurementLeavesItNewsForTheWait)
{
    // The lambdas capture nothing, so they convert to plain function pointers and the table can
    // hold them. Their results are not checked, as the test is about the notice they leave.
    const struct {
        const char* what;
        RcT (*consume)();
    } consumers[] = {
        {"a read of Hz", [] { double display = 0.0, value = 0.0; return SPL_GetSysValue(SPL_SYS_HZ, 23, display, value); }},
        {"a read of the slope distance",
         [] { double display = 0.0, value = 0.0; return SPL_GetSysValue(SPL_SYS_SLOPE_DIST, 0, display, value); }},
        {"a distance measurement", [] { return BMM_MeasureDistance(); }},
    };
    for (const auto& c : consumers) {
        postMeasurement(0.5, 1.5, true, 50.0, TMC_ACCURACY_GUARANTEE);
        // Has the first sight reported, which makes it the one the consumers work with.
        ASSERT_EQ(wanting({&Statuses::measurement}).wait(0), RC_OK) << c.what;
        c.consume();
        postMeasurement(0.9, 1.4, true, 70.0, TMC_ACCURACY_GUARANTEE);
        // The 0.9 sight is posted but no wait has reported it yet. If this call used up its
        // notice, the wait below would time out and the new sight would be missed.
        c.consume();
        EXPECT_TRUE(m_pCore->isMeasurementNoticePending()) << c.what << " took a sight the model never saw";

        Statuses statuses = wanting({&Statuses::measurement});
        EXPECT_EQ(statuses.wait(0), RC_OK) << c.what;
        EXPECT_EQ(statuses.measurement, READY) << c.what;
        double display = 0.0, value = 0.0;
        // Now that a wait has reported the sight, the same read returns 0.9 and takes the notice
        // with it.
        EXPECT_EQ(SPL_GetSysValue(21, 23, display, value), TMC_ACCURACY_GUARANTEE) << c.what;
        EXPECT_EQ(value, 0.9) << c.what;
        EXPECT_FALSE(m_pCore->isMeasurementNoticePending()) << c.what << ": the taken sight is read once";
        // The next consumer has to start without a pending measurement.
        m_pCore->clearMeasurementPending();
    }
}

using Keys = SimTest;

TEST_F(Keys, ReadTakesKeysInOrderAndAnEmptyQueueGivesNoRecord)
{
    // Starts at 99 to show that a read without a key sets the code to 0.
    std::uint16_t code = 99;
    EXPECT_EQ(BMM_ReadKey(0, code), RC_NO_RECORD);
    EXPECT_EQ(code, 0);
    postKey(20);
    postKey(60);
    std::uint8_t pending = 0;
    // Asking whether a key is pending does not take it, as the read after it still gets 20.
    EXPECT_EQ(BMM_KeyPending(0, pending), RC_OK);
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(BMM_ReadKey(0, code), RC_OK);
    EXPECT_EQ(code, 20);
    EXPECT_EQ(BMM_ReadKey(0, code), RC_OK);
    EXPECT_EQ(code, 60);
    EXPECT_EQ(BMM_KeyPending(0, pending), RC_OK);
    EXPECT_EQ(pending, 0);
    std::uint8_t down = 7;
    EXPECT_EQ(BMM_IsKeyDown(down), RC_OK);
    EXPECT_EQ(down, 0);
}

TEST_F(Keys, KeyReadWaitsOnTheClock)
{
    std::atomic<RcT> rc{0xFFFF};
    std::uint16_t code = 0;
    runOnWorker([&] {
        rc = BMM_ReadKey(1000, code);
        return 0;
    });
    advance(999);
    EXPECT_EQ(rc, 0xFFFF);
    advance(1);
    EXPECT_EQ(rc, RC_NO_RECORD);
}

using Control = SimTest;

TEST_F(Control, ReadGivesQueuedValuesAndLeavesTheValueWhenNoneIsQueued)
{
    // Unlike the key read, which sets its code to 0, a control read without a value leaves the 77
    // alone.
    std::uint16_t value = 77;
    EXPECT_EQ(BMM_ReadControl(value), RC_NO_EVENT);
    EXPECT_EQ(value, 77);
    postControl(12);
    EXPECT_EQ(BMM_ReadControl(value), RC_OK);
    EXPECT_EQ(value, 12);
}

using Timers = SimTest;

TEST_F(Timers, StartReadAndStopThroughTheOsInterface)
{
    std::uint8_t id = 9;
    // A time of 0 is refused and the id is set to 0, which is no running timer: the valid start
    // below gets another number.
    EXPECT_EQ(BMM_StartTimer(0, 1, id), RC_TRUNCATED);
    EXPECT_EQ(id, 0);
    ASSERT_EQ(BMM_StartTimer(250, 1, id), RC_OK);
    EXPECT_NE(id, 0);

    std::uint8_t expired = 99;
    EXPECT_EQ(BMM_ReadTimer(expired), RC_NO_RECORD);
    EXPECT_EQ(expired, 0);
    // Moving the clock is enough. The read itself finds the timer expired, with no wait in
    // between.
    m_clock.advance(250);
    EXPECT_EQ(BMM_ReadTimer(expired), RC_OK);
    EXPECT_EQ(expired, id);

    EXPECT_EQ(BMM_StopTimer(id), RC_OK);
    // The id was freed by the first stop, so the second one finds no timer and gets a different
    // code.
    EXPECT_EQ(BMM_StopTimer(id), RC_NOT_IMPL);
}

TEST_F(Timers, MoreThan255StartsSucceedWhileIdsAreFreed)
{
    // An id has 8 bits, so 600 starts work only if stopped ids are given out again. The clock
    // stands still, so none of these timers expires.
    for (int n = 0; n < 600; ++n) {
        std::uint8_t id = 0;
        ASSERT_EQ(BMM_StartTimer(100, 1, id), RC_OK) << n;
        ASSERT_EQ(BMM_StopTimer(id), RC_OK);
    }
}

TEST_F(Timers, AllIdsInUseGivesNoEventAndIdZero)
{
    std::vector<std::uint8_t> ids;
    // Keeps each timer running until the ids are used up. The start after that fails and sets the
    // id to 0, so that the 5 in it cannot be taken for a timer.
    for (std::uint32_t n = 0; n < CSimulatorCore::MAX_TIMER_ID; ++n) {
        std::uint8_t id = 0;
        ASSERT_EQ(BMM_StartTimer(100, 1, id), RC_OK);
        ids.push_back(id);
    }
    std::uint8_t id = 5;
    EXPECT_EQ(BMM_StartTimer(100, 1, id), RC_NO_EVENT);
    EXPECT_EQ(id, 0);
    for (std::uint8_t running : ids) {
        EXPECT_EQ(BMM_StopTimer(running), RC_OK);
    }
}

using Serial = SimTest;

TEST_F(Serial, LineLongerThanTheBufferIsCutAndReportedTruncated)
{
    // Of the 1030 characters 1023 fit beside the closing zero. The other 7 are dropped and do not
    // come back as a line of their own, as nothing is pending afterwards.
    postSerial(std::string(1030, 'x'));
    std::vector<char> buffer(1024, '?');
    EXPECT_EQ(BMM_ReadSerialString(buffer.data(), 1024), RC_TRUNCATED);
    EXPECT_EQ(std::strlen(buffer.data()), 1023u);
    EXPECT_EQ(BMM_SerialPending(), RC_NO_EVENT);
}

TEST_F(Serial, LineReadsWholeUpToOneCharacterLessThanTheBuffer)
{
    struct Case {
        std::size_t length;
        RcT rc;
    };
    // The buffer of 10 holds 9 characters and the closing zero: 9 fit, 10 are cut to 9. An empty
    // line is still a line and gives OK, while no line at all gives no event further down.
    for (const Case& c : {Case{0, RC_OK}, Case{9, RC_OK}, Case{10, RC_TRUNCATED}}) {
        postSerial(std::string(c.length, 'a'));
        char buffer[10];
        // Filled with a visible character, so the closing zero has to come from the read.
        std::memset(buffer, '?', sizeof buffer);
        EXPECT_EQ(BMM_ReadSerialString(buffer, sizeof buffer), c.rc) << c.length;
        EXPECT_EQ(std::string(buffer), std::string(std::min<std::size_t>(c.length, 9), 'a'));
    }
    char buffer[4] = "abc";
    // Without a line the old content is not left standing: the buffer becomes an empty string.
    EXPECT_EQ(BMM_ReadSerialString(buffer, sizeof buffer), RC_NO_EVENT);
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(Serial, BadBufferLosesNoLine)
{
    postSerial("keep me");
    // Both bad calls fail before they take the line, so it is still pending afterwards. Each
    // counts one assert failure, and the two are cleared at the end because they were expected.
    EXPECT_EQ(BMM_ReadSerialString(nullptr, 10), RC_TRUNCATED);
    char one[1];
    EXPECT_EQ(BMM_ReadSerialString(one, 0), RC_TRUNCATED);
    EXPECT_EQ(plat::assertFailures(), 2);
    EXPECT_EQ(BMM_SerialPending(), RC_OK);
    plat::resetAssertFailures();
}

TEST_F(Serial, WrittenTextGoesToTheObserverAndNowhereElse)
{
    EXPECT_EQ(BMM_WriteSerial("%R1P,0,0:0"), RC_OK);
    // The text arrives unchanged, with no line end added, and the debug output stays empty.
    const auto written = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].text, "%R1P,0,0:0");
    EXPECT_TRUE(m_debug.text().empty());
}

using Beeps = SimTest;

// A fresh instrument beeps, as a delivered one does; status value 30
// switches the beeps off and on.
TEST_F(Beeps, SoundWhileStatusValue30EnablesThem)
{
    ASSERT_EQ(SPL_SetStaValue(30, 0), RC_OK);
    BMM_BeepNormal();
    EXPECT_TRUE(m_observer.ofType(CObserver::NOTIFY_BEEP).empty());

    ASSERT_EQ(SPL_SetStaValue(30, 1), RC_OK);
    BMM_BeepShort();
    BMM_BeepNormal();
    BMM_BeepLong();
    BMM_BeepAlarm();
    // The tones are compared in order as pairs of value and milliseconds. Short, normal and long
    // are one tone each of 50, 100 and 300 ms. The alarm is three times the pair 32000 and 3500,
    // which makes nine tones in all.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> tones;
    for (const auto& beep : m_observer.ofType(CObserver::NOTIFY_BEEP)) {
        tones.emplace_back(beep.value, beep.ms);
    }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected{
        {3500, 50}, {3500, 100}, {3500, 300},
        {32000, 50}, {3500, 50}, {32000, 50}, {3500, 50}, {32000, 50}, {3500, 50}};
    EXPECT_EQ(tones, expected);

    ASSERT_EQ(SPL_SetStaValue(30, 0), RC_OK);
    // Drops the nine tones, so the last check sees only what came after the switch-off.
    m_observer.clear();
    BMM_BeepLong();
    EXPECT_TRUE(m_observer.ofType(CObserver::NOTIFY_BEEP).empty());
}

using Display = SimTest;

TEST_F(Display, WriteAndClearHandTheWholeFrameToTheCore)
{
    CSimulatorCore::FrameT frame;
    frame.fill(0x5A);
    // Four zeros stand for the whole display. The write and the clear each notify the observer of
    // one frame, which gives the 2 below, and reading a frame back adds none.
    EXPECT_EQ(BMM_WriteLcd(0, 0, 0, 0, frame.data()), RC_OK);
    CSimulatorCore::FrameT read{};
    m_pCore->readFrame(read.data(), read.size());
    EXPECT_EQ(read, frame);

    EXPECT_EQ(BMM_ClearLcd(0, 0, 0, 0), RC_OK);
    m_pCore->readFrame(read.data(), read.size());
    EXPECT_EQ(read, CSimulatorCore::FrameT{});
    EXPECT_EQ(m_observer.ofType(CObserver::NOTIFY_FRAME).size(), 2u);
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(Display, RegionOtherThanTheWholeDisplayIsReportedAndTheWholeFrameWritten)
{
    CSimulatorCore::FrameT frame;
    frame.fill(0xFF);
    // Other corners than four zeros count one assert failure, whose text names the condition, but
    // the call still returns OK and takes the whole frame.
    EXPECT_EQ(BMM_WriteLcd(0, 0, 279, 159, frame.data()), RC_OK);
    EXPECT_EQ(plat::assertFailures(), 1);
    EXPECT_NE(m_debug.text().find("0==unX1 && 0==unY1 && 0==unX2 && 0==unY2"), std::string::npos);
    CSimulatorCore::FrameT read{};
    m_pCore->readFrame(read.data(), read.size());
    EXPECT_EQ(read, frame);
    plat::resetAssertFailures();
}

TEST(BmmState, StateQueryAnswersZero)
{
    EXPECT_EQ(BMM_GetState(1, 2), RC_OK);
}

// Each kept setting holds its own value, in its full width, until a fresh
// start puts it back to its start value.
TEST(BmmState, KeptSettingsStartAt100Or0AndKeepWhatIsSet)
{
    // There is no fixture here and the settings outlive a test, so it first puts them to their
    // start values.
    bmmResetState();
    // The variables start with other values than the expected ones, so a call that writes nothing
    // is noticed.
    std::uint16_t a = 0, b = 0, c = 1;
    std::uint32_t wide = 1;
    ASSERT_EQ(BMM_GetSetting16A(a), RC_OK);
    ASSERT_EQ(BMM_GetSetting16B(b), RC_OK);
    ASSERT_EQ(BMM_GetSetting32(wide), RC_OK);
    ASSERT_EQ(BMM_GetSetting16C(c), RC_OK);
    EXPECT_EQ((std::vector<std::uint32_t>{100, 100, 0, 0}), (std::vector<std::uint32_t>{a, b, wide, c}));

    // The values differ and fill the width of their type where it matters. A setting that shared
    // its storage with another or lost its high bits would show below.
    EXPECT_EQ(BMM_SetSetting16A(0xFFFF), RC_OK);
    EXPECT_EQ(BMM_SetSetting16B(7), RC_OK);
    EXPECT_EQ(BMM_SetSetting32(0x89ABCDEFu), RC_OK);
    EXPECT_EQ(BMM_SetSetting16C(3), RC_OK);
    BMM_GetSetting16A(a);
    BMM_GetSetting16B(b);
    BMM_GetSetting32(wide);
    BMM_GetSetting16C(c);
    EXPECT_EQ((std::vector<std::uint32_t>{0xFFFF, 7, 0x89ABCDEFu, 3}), (std::vector<std::uint32_t>{a, b, wide, c}));

    bmmResetState();
    BMM_GetSetting16A(a);
    BMM_GetSetting32(wide);
    EXPECT_EQ(100, a);
    EXPECT_EQ(0u, wide);
}

} // namespace
