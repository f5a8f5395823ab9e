/*
 * Drives the olmet wrapper functions against the simulated instrument and checks the return codes,
 * the output arguments and the values left in the system. Keys, serial text, control codes and
 * measurements are posted through the fixture and come back through the wait and read calls, with
 * the event mask deciding which sources a wait looks at. Where a conversion depends on a system
 * setting, the test writes that setting first and converts afterwards. Outputs are mostly preset
 * to a value the call would not give, so that a result which was written can be told from one left
 * alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetmmi.h"
#include "quarlo/poolsim.h"
#include "quarlo/splsimul.h"
#include "sim/theosim.h"
#include "sim_fixture.h"

namespace {

using simtest::GON;
using simtest::PI;
using simtest::isUnset;

// Event mask and shift state are set through wrapper calls and not held in the fixture, so each
// test puts both into a known state before it begins. status() and stored() read back what a call
// left in the system, and wait() gathers the seven ready flags in one Ready.
class OsWrapper : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        olmetSetEventMask(OLMET_MASK_ALL);
        olmetSetShiftState(0);
    }

    void TearDown() override
    {
        // A test may end with a narrowed or empty mask, so all sources are opened again before the
        // base class tears down.
        olmetSetEventMask(OLMET_MASK_ALL);
        SimTest::TearDown();
    }

    std::int16_t status(std::uint16_t i_id)
    {
        std::int16_t value = -1;
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void. After a failed read the preset -1 is returned.
        EXPECT_EQ(olmetGetSysShort(i_id, &value), RC_OK);
        return value;
    }

    // Returns the internal value and drops the display value. The return code is not looked at, so
    // a call that writes nothing reads as 0.0.
    double stored(std::uint16_t i_id)
    {
        double display = 0.0, value = 0.0;
        olmetGetSysDouble(i_id, 23, &display, &value);
        return value;
    }

    // The flags start as false, so one that the wait does not write reads as not ready. A test
    // that waits again assigns a new Ready first, or flags of the last wait could carry over.
    struct Ready {
        bool key = false, serial = false, rs232Cmd = false, reserved = false, control = false, measurement = false,
             timer = false;
    };

    RcT wait(std::int32_t i_timeoutMs, Ready& o_ready)
    {
        return olmetWaitEvent(i_timeoutMs, &o_ready.key, &o_ready.serial, &o_ready.rs232Cmd, &o_ready.reserved,
                              &o_ready.control, &o_ready.measurement, &o_ready.timer);
    }
};

// Stand-in for the onboard main loop: waits through the wrapper, as the
// event control does, and ends on the shutdown notification.
int standInMainLoop()
{
    for (;;) {
        bool key, serial, rs232Cmd, reserved, control, measurement, timer;
        // A timeout is no reason to end: whatever comes back other than RC_OK, the loop waits
        // again. The shutdown notification is the only way out.
        if (olmetWaitEvent(10000, &key, &serial, &rs232Cmd, &reserved, &control, &measurement, &timer) != RC_OK) {
            continue;
        }
        // The key goes first. When a key and a control code are ready together, the control code
        // is left for a later pass.
        if (key) {
            std::uint32_t code;
            char16_t character;
            std::uint16_t info;
            olmetReadKey(0, &code, &character, &info);
        } else if (control) {
            std::int32_t subType = 0;
            olmetReadSystemEvent(&subType);
            // Other notifications are read and dropped. The control code 16 posted by the test
            // below maps to sub-type 2, so the loop goes on.
            if (subType == static_cast<std::int32_t>(OlmetEvtC::ST_SHUTDOWN)) {
                return 0;
            }
        }
    }
}

TEST_F(OsWrapper, StopRequestEndsTheLoopThroughTheShutdownNotification)
{
    // The root function has to be in place before start(), and the first wait for idle lets the
    // loop reach its own wait before anything is posted.
    TheoSimSetRootRun(standInMainLoop);
    ASSERT_EQ(m_pCore->start(), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    postKey(60);
    postControl(16);
    // Once the core is idle again the key and the control code have been worked through, so
    // isRunning() shows that neither of them ended the loop.
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_TRUE(m_pCore->isRunning());
    int exitCode = -1;
    // The preset -1 shows that the exit code was written; 0 is what the loop returns on the
    // shutdown notification.
    EXPECT_EQ(m_pCore->stop(3000, &exitCode), 0);
    EXPECT_EQ(exitCode, 0);
}

TEST_F(OsWrapper, KeyMapFollowsTheKeyTable)
{
    using K = KeyEvtC;
    const char16_t NONE = K::CHAR_NONE;
    // Holds just the OS keys that have a mapping; a key not found here is expected to give
    // KC_INVALID and no character. Enter is the one key besides digits, sign and point that
    // carries a character, the carriage return 13.
    std::map<std::uint16_t, std::pair<K::CodeT, char16_t>> expected{
        {11, {K::KC_SIGN, u'-'}}, {12, {K::KC_POINT, u'.'}}, {14, {K::KC_F1, NONE}}, {15, {K::KC_F2, NONE}},
        {16, {K::KC_F3, NONE}},   {17, {K::KC_F4, NONE}},    {20, {K::KC_ESC, NONE}}, {51, {K::KC_UP, NONE}},
        {52, {K::KC_DOWN, NONE}}, {53, {K::KC_LEFT, NONE}},  {54, {K::KC_RIGHT, NONE}}, {56, {K::KC_USER, NONE}},
        {59, {K::KC_FNC, NONE}},  {60, {K::KC_ENTER, 13}},   {62, {K::KC_MENU, NONE}}, {63, {K::KC_PAGE, NONE}},
        // A fresh instrument measures and records with the record keys.
        {32, {K::KC_MEAS_REC, NONE}}, {64, {K::KC_MEAS_REC, NONE}},
    };
    for (std::uint16_t digit = 0; digit <= 9; ++digit) {
        // OS keys 1 to 10 are the digits 0 to 9, one off: key 1 gives '0' and key 10 gives '9'.
        // The addition relies on the digit codes following KC_0 without a gap.
        expected[static_cast<std::uint16_t>(digit + 1)] = {K::KC_0 + digit, static_cast<char16_t>(u'0' + digit)};
    }
    // The sweep starts at 0 and runs far beyond 64, the highest mapped key, so that gaps such as
    // 13 and 55 and numbers past the table are covered too.
    for (std::uint16_t osKey = 0; osKey <= 300; ++osKey) {
        // The odd presets 99 and 7 make sure that code and info are written for unmapped keys as
        // well.
        std::uint32_t code = 99;
        char16_t character = 0;
        std::uint16_t info = 7;
        olmetMapKey(osKey, &code, &character, &info);
        const auto found = expected.find(osKey);
        const auto want = found != expected.end() ? found->second : std::make_pair(K::KC_INVALID, NONE);
        EXPECT_EQ(code, want.first) << osKey;
        EXPECT_EQ(character, want.second) << osKey;
        EXPECT_EQ(info, 0) << osKey;
    }
}

TEST_F(OsWrapper, RecordKeysMapByStatusValue205)
{
    // Each pair is the setting and the code expected for both record keys. 1 gives the code the
    // key map test sees without any setting made; 0 and 3 both turn recording off.
    const std::pair<std::int16_t, KeyEvtC::CodeT> cases[] = {
        {1, KeyEvtC::KC_MEAS_REC}, {2, KeyEvtC::KC_MEAS}, {0, KeyEvtC::KC_REC_OFF}, {3, KeyEvtC::KC_REC_OFF}};
    for (const auto& [setting, want] : cases) {
        ASSERT_EQ(olmetSetSysShort(205, setting), RC_OK);
        for (std::uint16_t osKey : {32, 64}) {
            std::uint32_t code = 0;
            char16_t character = 0;
            std::uint16_t info = 0;
            olmetMapKey(osKey, &code, &character, &info);
            EXPECT_EQ(code, want) << setting << " " << osKey;
        }
    }
}

TEST_F(OsWrapper, ReadKeyMapsTheQueuedKeyAndAnswersNoRecordWithout)
{
    std::uint32_t code = 0;
    char16_t character = 0;
    std::uint16_t info = 0;
    EXPECT_EQ(olmetReadKey(0, &code, &character, &info), RC_NO_RECORD);
    // Even without a queued key the code is written, so a caller who ignores the return code still
    // gets an invalid key and not an old one.
    EXPECT_EQ(code, KeyEvtC::KC_INVALID);
    postKey(60);
    EXPECT_EQ(olmetReadKey(0, &code, &character, &info), RC_OK);
    EXPECT_EQ(code, KeyEvtC::KC_ENTER);
    EXPECT_EQ(character, 13);
    // Preset to true, so the false must come from the call: a posted key that has been read does
    // not count as held down.
    bool bDown = true;
    EXPECT_EQ(olmetIsKeyDown(&bDown), RC_OK);
    EXPECT_FALSE(bDown);
}

TEST_F(OsWrapper, ControlCodesMapToNotificationSubTypes)
{
    // Control code first, expected sub-type second. The order of the codes says nothing about the
    // sub-types: 4 gives 8 while 5 gives 1, so the mapping cannot be computed.
    const std::pair<std::uint16_t, std::int32_t> known[] = {{4, 8},   {5, 1},   {12, 6},  {16, 2},  {21, 3},
                                                            {22, 4},  {23, 5},  {25, 7},  {2559, 9}};
    for (const auto& [control, subType] : known) {
        postControl(control);
        std::int32_t read = -1;
        EXPECT_EQ(olmetReadSystemEvent(&read), RC_OK) << control;
        EXPECT_EQ(read, subType) << control;
    }
    // Neighbours of mapped codes, such as 3 beside 4 and 2558 beside 2559, show that codes are
    // matched exactly and not by range.
    for (std::uint16_t control : {0, 3, 6, 13, 24, 2558}) {
        postControl(control);
        std::int32_t read = -1;
        EXPECT_EQ(olmetReadSystemEvent(&read), RC_NO_EVENT) << control;
        EXPECT_EQ(read, 0) << control;
    }
    // An empty queue answers just like an unmapped code, RC_NO_EVENT and 0, so a caller cannot
    // tell the two apart.
    std::int32_t read = -1;
    EXPECT_EQ(olmetReadSystemEvent(&read), RC_NO_EVENT);
    EXPECT_EQ(read, 0);

    // The notification carries only the sub-type. The dialog's number has to be fetched with a
    // second call.
    m_pCore->showDialog(4711);
    EXPECT_EQ(olmetReadSystemEvent(&read), RC_OK);
    EXPECT_EQ(read, static_cast<std::int32_t>(OlmetEvtC::ST_SHOW_DIALOG));
    EXPECT_EQ(olmetGetShowDialogId(), 4711);
}

TEST_F(OsWrapper, EventMaskChoosesTheSourcesThatAreWaitedFor)
{
    std::uint8_t mask = 0;
    EXPECT_EQ(olmetGetEventMask(&mask), RC_OK);
    EXPECT_EQ(mask, OLMET_MASK_ALL);

    postKey(1);
    postMeasurement(0.1, 1.5, true, 5.0, RC_OK);
    Ready ready;
    // One wait reports both sources at once. With a timeout of 0 it looks at what is already
    // queued.
    EXPECT_EQ(wait(0, ready), RC_OK);
    EXPECT_TRUE(ready.key);
    EXPECT_TRUE(ready.measurement);
    EXPECT_FALSE(ready.serial || ready.rs232Cmd || ready.reserved || ready.control || ready.timer);

    // While a field is edited measurements are not waited for.
    olmetSetEventMask(OLMET_MASK_EDITING);
    ready = Ready{};
    EXPECT_EQ(wait(0, ready), RC_OK);
    // The key is still ready from the first wait: waiting only reports it, and nothing has read it
    // since.
    EXPECT_TRUE(ready.key);
    EXPECT_FALSE(ready.measurement);

    // Waiting for a serial answer only: neither the key nor the
    // measurement counts.
    olmetSetEventMask(OLMET_MASK_SERIAL);
    ready = Ready{};
    // The key is still queued here, yet the wait ends without an event because its source is
    // masked out.
    EXPECT_EQ(wait(0, ready), RC_NO_EVENT);
    EXPECT_FALSE(ready.key || ready.measurement || ready.serial);
    postSerial("ok");
    EXPECT_EQ(wait(0, ready), RC_OK);
    EXPECT_TRUE(ready.serial);
    EXPECT_FALSE(ready.key);
}

TEST_F(OsWrapper, PlainTimedWaitWithAnEmptyMaskRunsOnTheClock)
{
    // Atomic because the worker writes it while the test thread reads it. 0xFFFF marks a wait that
    // has not returned yet.
    std::atomic<RcT> rc{0xFFFF};
    olmetSetEventMask(0);
    // With an empty mask this key must not wake the wait; only the clock may end it.
    postKey(1);
    runOnWorker([&] {
        Ready ready;
        rc = wait(2000, ready);
        return 0;
    });
    // The worker is still inside its wait at this point, since no simulated time has passed.
    // Advancing by the full 2000 ms then releases it with RC_NO_EVENT.
    EXPECT_EQ(rc, 0xFFFF);
    advance(2000);
    EXPECT_EQ(rc, RC_NO_EVENT);
}

TEST_F(OsWrapper, TimerBelow100MillisecondsRunsAs100)
{
    std::uint8_t id = 0;
    // A time of 1 is asked for, but nothing has expired after 99 ms and the timer comes up at
    // exactly 100 ms. An id of 0 would not name a timer.
    ASSERT_EQ(olmetStartTimer(0, 1, &id), RC_OK);
    ASSERT_NE(id, 0);
    m_clock.advance(99);
    std::uint8_t expired = 0;
    EXPECT_EQ(olmetReadTimer(&expired), RC_NO_RECORD);
    m_clock.advance(1);
    EXPECT_EQ(olmetReadTimer(&expired), RC_OK);
    EXPECT_EQ(expired, id);
    // An expired timer is still known and can be stopped once; the second stop no longer finds the
    // id.
    EXPECT_EQ(olmetStopTimer(id), RC_OK);
    EXPECT_EQ(olmetStopTimer(id), RC_NOT_IMPL);
}

TEST_F(OsWrapper, ValueAccessPassesTheOsResults)
{
    // Values from 0 to 3 fit here. A negative value is refused with the same code as one that is
    // too large, and the stored value stays 0 in both cases.
    EXPECT_EQ(olmetSetSysShort(40, 4), RC_ABOVE_MAX);
    EXPECT_EQ(olmetSetSysShort(40, -1), RC_ABOVE_MAX);
    EXPECT_EQ(status(40), 0);
    EXPECT_EQ(olmetSetSysShort(2000, 1), RC_NOT_IMPL);
    std::uint16_t maximum = 0;
    bool bFlag0 = false, bFlag1 = false, bReadOnly = true;
    EXPECT_EQ(olmetGetSysShortInfo(41, &maximum, &bFlag0, &bFlag1, &bReadOnly), RC_OK);
    // The maximum of 7 leaves room for the value under which feet-inches are kept, as the distance
    // unit tests below show.
    EXPECT_EQ(maximum, 7);

    // 18 letters are one too many. The 17 that fit need a buffer of 18 with the terminator, which
    // is the size of text below.
    EXPECT_EQ(olmetSetSysString(914, "ABCDEFGHIJKLMNOPQR"), RC_TRUNCATED);
    EXPECT_EQ(olmetSetSysString(914, "ABCDEFGHIJKLMNOPQ"), RC_OK);
    char text[18];
    EXPECT_EQ(olmetGetSysString(914, text), RC_OK);
    EXPECT_STREQ(text, "ABCDEFGHIJKLMNOPQ");

    EXPECT_EQ(olmetSetSysDouble(87, 1.75, 0), RC_OK);
    EXPECT_EQ(stored(87), 1.75);
    std::int32_t unitType = -1;
    bool bMeasured = true, bAttr1 = false, bAttr2 = false;
    std::uint8_t attribute = 1;
    EXPECT_EQ(olmetGetSysDoubleInfo(87, &unitType, &bMeasured, &bAttr1, &bAttr2, &attribute), RC_OK);
    EXPECT_EQ(unitType, 2);
    EXPECT_FALSE(bMeasured);

    EXPECT_EQ(olmetSetTempValue(1000, nullptr, 12.5, 2, 1, 0), RC_OK);
    const char* pText = nullptr;
    double display = 0.0, value = 0.0;
    std::uint8_t flag = 0;
    EXPECT_EQ(olmetGetTempValue(1000, &pText, &display, &value, &unitType, &flag), RC_OK);
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(olmetClearTempValues(), RC_OK);
    // After clearing, the id still answers with RC_OK, and its value reads 0. The return code does
    // not show whether a value was ever set.
    EXPECT_EQ(olmetGetTempValue(1000, &pText, &display, &value, &unitType, &flag), RC_OK);
    EXPECT_EQ(value, 0.0);
}

TEST_F(OsWrapper, VerticalAngleShownByTheVDisplayMode)
{
    struct Case {
        std::int16_t mode;
        double v;
        double shown; // HUGE_VAL: unset
    };
    // Mode 1 counts from the horizon: 50 gon from the zenith gives 100 - 50 = 50, and 350 gon on
    // the second face gives 350 - 300 = 50. Mode 2 is the slope in percent, the tangent of the
    // elevation times 100, so 0.1 rad above the horizon gives about 10.03. 10 and 390 gon both
    // stand 10 gon from the zenith, where the slope would be about 631 percent, and come out
    // unset.
    const Case cases[] = {
        {0, 100 * GON, 100.0},
        {1, 50 * GON, 50.0},                          // elevation above the horizon
        {1, 350 * GON, 50.0},                         // second face
        {2, 100 * GON, 0.0},                          // level sight
        {2, 50 * GON, std::tan(PI / 2 - 50 * GON) * 100.0},
        {2, 300 * GON + 0.1, std::tan(0.1) * 100.0},
        {2, 10 * GON, HUGE_VAL},
        {2, 200 * GON, HUGE_VAL},
        {2, 390 * GON, HUGE_VAL},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(olmetSetSysShort(206, c.mode), RC_OK);
        double shown = -1.0;
        EXPECT_EQ(olmetConvertToDisplay(22, c.v, 1, &shown), RC_OK) << c.mode << " " << c.v;
        // Two infinities have no usable difference, so the unset case needs its own check instead
        // of EXPECT_NEAR.
        if (c.shown == HUGE_VAL) {
            EXPECT_TRUE(isUnset(shown)) << c.mode << " " << c.v;
        } else {
            EXPECT_NEAR(shown, c.shown, 1e-9) << c.mode << " " << c.v;
        }
    }
    // Another mode leaves the output as it was.
    ASSERT_EQ(olmetSetSysShort(206, 3), RC_OK);
    double shown = -1.0;
    EXPECT_EQ(olmetConvertToDisplay(22, 1.0, 1, &shown), RC_OK);
    EXPECT_EQ(shown, -1.0);
}

TEST_F(OsWrapper, HzIsShownAsAPositiveAngleAndEnteredByItsDirection)
{
    // With setting 171 at 1 the circle runs the other way round, so 100 gon is shown as 400 - 100
    // = 300.
    ASSERT_EQ(olmetSetSysShort(171, 1), RC_OK);
    double shown = 0.0;
    EXPECT_EQ(olmetConvertToDisplay(21, 100 * GON, 1, &shown), RC_OK);
    EXPECT_NEAR(shown, 300.0, 1e-9);
    // A negative Hz is shown without its sign.
    ASSERT_EQ(olmetSetSysShort(171, 0), RC_OK);
    EXPECT_EQ(olmetConvertToDisplay(21, -50 * GON, 1, &shown), RC_OK);
    EXPECT_NEAR(shown, 50.0, 1e-9);

    // Set again because the block above turned it off. Entering 100 gives 300 gon by the same
    // reversal, so showing and entering undo each other.
    ASSERT_EQ(olmetSetSysShort(171, 1), RC_OK);
    double internal = 0.0;
    EXPECT_EQ(olmetConvertFromDisplay(21, 100.0, 1, &internal), RC_OK);
    EXPECT_NEAR(internal, 300 * GON, 1e-12);
    // The same input under id 22 stays 100 gon: the direction setting concerns id 21 alone of
    // these two.
    EXPECT_EQ(olmetConvertFromDisplay(22, 100.0, 1, &internal), RC_OK);
    EXPECT_NEAR(internal, 100 * GON, 1e-12);
    // An unset value passes in both directions as it is, without a reversal or a change of unit,
    // and still with RC_OK.
    EXPECT_EQ(olmetConvertFromDisplay(21, HUGE_VAL, 1, &internal), RC_OK);
    EXPECT_EQ(internal, HUGE_VAL);
    EXPECT_EQ(olmetConvertToDisplay(22, HUGE_VAL, 1, &internal), RC_OK);
    EXPECT_EQ(internal, HUGE_VAL);
}

// The conversion into a unit by selector, as the exports use it: angles
// into gon, degrees, d.mmss (to the hundredth of a second, no guard digit)
// and mil; lengths and coordinates into US survey and international feet;
// Fahrenheit; mmHg and inHg. A unit it has no conversion for leaves the
// caller's value, and the unset value goes through.
TEST_F(OsWrapper, ConvertValueConvertsIntoTheSelectedUnit)
{
    // Hides the PI taken from simtest at the top, so the table and the dms helper share this
    // value.
    constexpr double PI = 3.14159265358979;
    // Gives radians from degrees, minutes and seconds. A negative angle is written with the minus
    // in front of the call, because 0 degrees could not carry the sign.
    auto dms = [PI](double i_degrees, double i_minutes, double i_seconds) {
        return (i_degrees + i_minutes / 60.0 + i_seconds / 3600.0) * PI / 180.0;
    };
    // In d.mmss, 0.44 seconds stand in the fifth and sixth decimals: 108.000044. 12 degrees 59
    // minutes 59.996 seconds rounds to 60.00 seconds, which has to carry through the minutes and
    // gives 13.0, never 12.5960. Rows whose expected value equals the input are units with nothing
    // to convert or without a conversion.
    const struct {
        std::int32_t type;
        std::int32_t selector;
        double value;
        double expected;
    } cases[] = {
        {1, 0, PI / 2.0, 100.0},
        {1, 1, PI / 2.0, 90.0},
        {1, 2, dms(108.0, 0.0, 0.44), 108.000044},
        {1, 2, dms(108.0, 0.0, 0.0), 108.0},
        {1, 2, dms(12.0, 59.0, 59.996), 13.0},
        {1, 2, -dms(0.0, 30.0, 15.25), -0.301525},
        {1, 3, PI, 3200.0},
        {1, 4, 1.25, 1.25},
        {2, 1, 1200.0, 3937.0},
        {2, 2, 0.3048, 1.0},
        {5, 1, 1200.0, 3937.0},
        {5, 2, 3.048, 10.0},
        {5, 3, 3.5, 3.5},
        {6, 1, 100.0, 212.0},
        {6, 0, 20.0, 20.0},
        {7, 1, 1013.25, 760.0},
        {7, 4, 1013.25, 29.9213},
        {7, 2, 1013.25, 1013.25},
        {9, 1, 3.5, 3.5},
    };
    for (const auto& c : cases) {
        // Preset to the input, because for a row such as {1, 4, 1.25, 1.25} the call is expected
        // to leave the caller's value.
        double out = c.value;
        EXPECT_EQ(olmetConvertValue2(0, c.value, c.type, c.selector, &out), RC_OK);
        // The pressure figures are given to four decimals at most, as in 29.9213 inHg, so that
        // type gets the wider tolerance.
        EXPECT_NEAR(out, c.expected, c.type == 7 ? 1e-4 : 1e-9) << c.type << "/" << c.selector << " " << c.value;
    }
    char text[32];
    double out = 0.0;
    olmetConvertValue2(0, dms(108.0, 0.0, 0.44), 1, 2, &out);
    // Six decimals are just enough for hundredths of a second. A result a hair under 108 degrees
    // that was cut instead of rounded would print as 107.595999.
    std::snprintf(text, sizeof text, "%f", out);
    EXPECT_STREQ("108.000044", text);
    olmetConvertValue2(0, dms(108.0, 0.0, 0.0), 1, 2, &out);
    std::snprintf(text, sizeof text, "%f", out);
    EXPECT_STREQ("108.000000", text);
}

TEST_F(OsWrapper, ConvertValueWritesTheUnsetValueThrough)
{
    // Unlike a unit without a conversion, an unset input does overwrite the output, so the 7.0
    // must be gone afterwards.
    double out = 7.0;
    EXPECT_EQ(olmetConvertValue2(0, HUGE_VAL, 5, 2, &out), RC_OK);
    EXPECT_EQ(out, HUGE_VAL);
    out = 7.0;
    EXPECT_EQ(olmetConvertValue3(HUGE_VAL, 5, 2, &out), RC_OK);
    EXPECT_EQ(out, HUGE_VAL);
}

TEST_F(OsWrapper, MeasurementCallsKeepOnlyTheDistanceFlags)
{
    EXPECT_EQ(olmetDoMeasure(14, 0), RC_OK);
    EXPECT_EQ(status(160), 1);
    // Raised beforehand so that the next call can be seen to clear it. That call also takes status
    // 160 back to 0 and leaves the stored distance unset.
    ASSERT_EQ(olmetSetSysShort(168, 1), RC_OK);
    EXPECT_EQ(olmetDoMeasure(0, 1), RC_OK);
    EXPECT_EQ(status(160), 0);
    EXPECT_EQ(status(168), 0);
    EXPECT_TRUE(isUnset(stored(31)));

    // Before any sight the start values are measured; a sight with its
    // distance is measured, one without fails.
    EXPECT_EQ(olmetMeasureAndWait(90000), RC_OK);
    EXPECT_EQ(status(160), 1);
    EXPECT_EQ(stored(31), 1010.4) << "success comes with a distance";
    ASSERT_TRUE(postMeasurement(0.0, PI / 2, false, 0.0, RC_OK));
    Ready angles;
    // The posted sight is waited for before it is measured. Without this step the measurement
    // below could still work from the earlier values.
    ASSERT_EQ(wait(0, angles), RC_OK);
    // The sight came without a distance, so the call fails and status 160 falls back to 0,
    // although the measurement before it had succeeded.
    EXPECT_EQ(olmetMeasureAndWait(90000), TMC_DIST_ERROR);
    EXPECT_EQ(status(160), 0);
    ASSERT_TRUE(postMeasurement(0.0, PI / 2, true, 10.0, RC_OK));
    Ready ready;
    ASSERT_EQ(wait(0, ready), RC_OK);
    ASSERT_TRUE(ready.measurement);
    EXPECT_EQ(olmetMeasureAndWait(90000), RC_OK);
    EXPECT_EQ(status(160), 1);
    // The stored distance is the posted 10.0 plus 0.004, not the posted figure itself.
    EXPECT_NEAR(stored(31), 10.004, 1e-9);
    std::uint16_t code = 0;
    EXPECT_EQ(olmetGetMeasStatus(2, &code), RC_OK);
    EXPECT_EQ(code, TMC_DIST_ERROR);
    EXPECT_EQ(plat::assertFailures(), 0);
}

// The atmospheric ppm follows pressure, temperature and humidity by the
// manuals' formula (figures worked by hand from it), not a fixed answer.
TEST_F(OsWrapper, AtmosphereAndScaleAreComputedFromTheirInputs)
{
    const double vapour60At12 = 8.411279814524;
    double result = 0.0;
    EXPECT_EQ(olmetComputeAtm6(1013.25, 12.0, 60.0, &result), RC_OK);
    EXPECT_NEAR(result, vapour60At12, 1e-9) << "vapour pressure of 60 % at 12 degrees C";
    // The reverse of the call before: the vapour pressure goes in and the 60 percent comes back.
    EXPECT_EQ(olmetComputeAtmValue3(1013.25, vapour60At12, 12.0, &result), RC_OK);
    EXPECT_NEAR(result, 60.0, 1e-9);

    struct Case {
        double pressure, temperature, humidity, ppm;
    };
    // 1013.25 hPa, 12 degrees and 60 percent are the reference air with 0 ppm. Warmer air raises
    // the figure, to 8.0272 at 20 degrees and 17.6292 at 30, and lower pressure raises it further.
    for (const Case& c : {Case{1013.25, 12.0, 60.0, 0.0}, Case{900.0, 20.0, 60.0, 39.1830},
                          Case{1013.25, 30.0, 60.0, 17.6292}, Case{1013.25, 20.0, 60.0, 8.0272}}) {
        double vapour = 0.0;
        // olmetComputeAtm7 takes a vapour pressure and no humidity, so the humidity of the case is
        // converted first.
        ASSERT_EQ(olmetComputeAtm6(c.pressure, c.temperature, c.humidity, &vapour), RC_OK);
        EXPECT_EQ(olmetComputeAtm7(0, c.pressure, c.temperature, vapour, &result), RC_OK);
        EXPECT_NEAR(result, c.ppm, 1e-4) << c.pressure << " hPa, " << c.temperature << " C";
    }

    EXPECT_EQ(olmetComputeAtmValue1(1013.25, &result), RC_OK);
    EXPECT_NEAR(result, 0.0, 1e-9) << "the sea level of the standard atmosphere";
    EXPECT_EQ(olmetComputeAtmValue1(900.0, &result), RC_OK);
    EXPECT_NEAR(result, 988.4996, 1e-4);
    // result serves as input and output at once. The height is passed by value before the pressure
    // is written over it.
    EXPECT_EQ(olmetComputeAtmPpm(result, &result), RC_OK);
    // The height comes to the micrometre, a ten-millionth of a hectopascal.
    EXPECT_NEAR(result, 900.0, 1e-7) << "and back";

    EXPECT_EQ(olmetComputeAtm5(0, 500.0, 6378000.0, &result), RC_OK);
    // The height over the radius, as a shortening: -500 / 6378000 is -78.3945 millionths.
    EXPECT_NEAR(result, -78.3945, 1e-4) << "500 m above the sea";
    EXPECT_EQ(olmetComputeAtm7b(0, 100000.0, 0.9996, 6378000.0, &result), RC_OK);
    // The scale factor is multiplied by 1 + y² / (2R²). With 100 km and a radius of 6378 km the
    // second term is 122.9139 millionths, and 0.9996 × 1.0001229139 - 1 gives -277.1353 ppm.
    EXPECT_NEAR(result, -277.1353, 1e-4) << "100 km from the central meridian";
    EXPECT_EQ(olmetComputeAtm7b(0, 0.0, 1.0, 6378000.0, &result), RC_OK);
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(olmetComputeAtm6b(0, 6378000.0, 0.13, 0, &result), RC_OK);
    // One minus the coefficient over twice the radius: (1 - 0.13) / (2 × 6378000). The result is
    // only about 7e-8, hence the very small tolerance.
    EXPECT_NEAR(result, 0.87 / 12756000.0, 1e-20);
    EXPECT_EQ(plat::assertFailures(), 0);
}

// A height turned into its pressure comes back as it was: the atmosphere
// page shows the height of the pressure it keeps, and at the ends of the
// field's range a hair beyond (9700.000000000002 m) showed as dashes.
TEST_F(OsWrapper, TheHeightOfAPressureComesBackAsTyped)
{
    constexpr double US_FOOT = 1200.0 / 3937.0;
    // Both ends of the range are taken in metres, in international feet and in US survey feet,
    // since each unit gives a different binary fraction to carry there and back.
    for (const double height : {9700.0, -1990.0, 31800 * 0.3048, -6500 * 0.3048, 31800 * US_FOOT, -6500 * US_FOOT,
                                0.0, 500.0, 1234.567891}) {
        double pressure = 0.0;
        double back = 0.0;
        ASSERT_EQ(olmetComputeAtmPpm(height, &pressure), RC_OK);
        ASSERT_EQ(olmetComputeAtmValue1(pressure, &back), RC_OK);
        // An exact comparison works only because the height is rounded to whole micrometres. The
        // survey foot ends need the rounding on this side too: 31800 of them are 9692.65938... m,
        // with no end to the decimals.
        EXPECT_EQ(std::round(height * 1e6) / 1e6, back) << height << " m";
    }
    for (const double pressure : {300.0, 955.0, 1013.0, 1300.0}) {
        double height = 0.0;
        ASSERT_EQ(olmetComputeAtmValue1(pressure, &height), RC_OK);
        // The height must already equal its own rounding, also for pressures that did not come
        // from a typed height.
        EXPECT_EQ(std::round(height * 1e6) / 1e6, height) << pressure << " hPa: whole micrometres";
    }
    EXPECT_EQ(plat::assertFailures(), 0);
}

// The instrument starts with no atmospheric correction: the simulated
// atmosphere's start-up values give exactly 0 ppm (once 0.1), so what the
// EDM set-up applies there is the individual ppm alone.
TEST_F(OsWrapper, StartUpAtmosphereGivesNoPpm)
{
    // Starts as unset, so the exact 0.0 below must have been computed.
    double result = HUGE_VAL;
    ASSERT_EQ(olmetComputeAtm7(0, POOLSIM_START_PRESSURE, POOLSIM_START_TEMPERATURE, POOLSIM_START_VAPOUR, &result),
              RC_OK);
    EXPECT_EQ(0.0, result);
    double display = 0.0;
    // Read directly from the OS, past the wrapper, to show that the start constants are the values
    // the system really holds before anything is applied.
    for (std::uint16_t id : {531, 532, 533}) {
        double value = HUGE_VAL;
        ASSERT_EQ(SPL_GetSysValue(id, 0, display, value), RC_OK);
        EXPECT_EQ(value, (id == 531 ? POOLSIM_START_PRESSURE
                                    : id == 532 ? POOLSIM_START_TEMPERATURE : POOLSIM_START_VAPOUR))
            << id;
    }
    // Applied with an individual ppm of 10, that is the ppm in force.
    ASSERT_EQ(olmetSetSysDouble(525, 10.0, 0), RC_OK);
    ASSERT_EQ(olmetComputeAtm7(1, POOLSIM_START_PRESSURE, POOLSIM_START_TEMPERATURE, POOLSIM_START_VAPOUR, &result),
              RC_OK);
    double total = HUGE_VAL;
    ASSERT_EQ(SPL_GetSysValue(522, 0, display, total), RC_OK);
    // The computed 0 ppm and the individual 10 add up to exactly 10, which would fail on the
    // smallest remainder from the atmosphere.
    EXPECT_EQ(10.0, total);
}

// A page converts pressure and temperature by the same factors the data
// formats use: the air typed in is the air sent out.
TEST_F(OsWrapper, DisplayAndFormatConversionsOfTheAtmosphereAgree)
{
    struct Case {
        std::uint16_t unitId;
        std::int16_t unit;
        std::int32_t type;
        double value;
    };
    for (const Case& c : {Case{43, 1, 7, 1013.25}, Case{43, 4, 7, 987.6}, Case{42, 1, 6, 23.5}}) {
        // The display conversion takes its unit from this setting, while the format conversion is
        // handed the same unit as its selector. Only with the setting written first do the two
        // calls ask for the same thing.
        ASSERT_EQ(olmetSetSysShort(c.unitId, c.unit), RC_OK);
        double shown = 0.0;
        double formatted = 0.0;
        ASSERT_EQ(olmetConvertToDisplay(0, c.value, c.type, &shown), RC_OK);
        ASSERT_EQ(olmetConvertValue2(0, c.value, c.type, c.unit, &formatted), RC_OK);
        // Compared exactly: factors that differ in a late digit would already fail here.
        EXPECT_EQ(formatted, shown) << c.unitId << " " << c.unit;
    }
}

TEST_F(OsWrapper, UnsetInputGivesUnsetAndAnInputNoFormulaTakesIsRefused)
{
    double result = 0.0;
    EXPECT_EQ(olmetComputeAtm7(0, HUGE_VAL, 12.0, 8.0, &result), RC_OK);
    EXPECT_TRUE(isUnset(result));
    EXPECT_EQ(olmetComputeAtmValue1(HUGE_VAL, &result), RC_OK);
    EXPECT_TRUE(isUnset(result));
    // The plus sign turns each lambda into a plain function pointer. Without it every lambda has a
    // type of its own and the list could not be looped over. The inputs are ones the formulas
    // cannot work with: absolute zero, no pressure, a negative humidity, a radius of zero or less,
    // and 44330.77 m, the height at which the pressure of the standard atmosphere falls to zero.
    for (auto compute : {+[](double* o) { return olmetComputeAtm7(0, 1013.25, -273.15, 8.0, o); },
                         +[](double* o) { return olmetComputeAtmValue1(0.0, o); },
                         +[](double* o) { return olmetComputeAtmPpm(44330.77, o); },
                         +[](double* o) { return olmetComputeAtm6(1013.25, 12.0, -1.0, o); },
                         +[](double* o) { return olmetComputeAtm5(0, 500.0, 0.0, o); },
                         +[](double* o) { return olmetComputeAtm7b(0, 0.0, 1.0, -1.0, o); },
                         +[](double* o) { return olmetComputeAtm6b(0, 0.0, 0.13, 0, o); }}) {
        // Put back to 0 on each pass, so the unset result must come from this call. A refused
        // input thus gives an error code and an unset output, where an unset input gives RC_OK.
        result = 0.0;
        EXPECT_EQ(compute(&result), SPL_RC_CONVERSION_FAILED);
        EXPECT_TRUE(isUnset(result));
    }
}

// What the EDM set-up applies (mode 1) the instrument keeps; what a dialog
// only computes (mode 0) it does not.
TEST_F(OsWrapper, AppliedAtmosphereAndScaleAreKeptAsSystemValues)
{
    // Taken before any computation. The order is that of ids and applied below, and the three
    // lists must stay in step because they are compared by index.
    const double defaults[] = {stored(531), stored(532), stored(533), stored(534), stored(535), stored(536),
                               stored(538)};
    double result = 0.0;
    // The inputs differ from the start values, so a mode 0 call that stored something would show
    // in the comparison.
    olmetComputeAtm7(0, 950.0, 20.0, 9.0, &result);
    olmetComputeAtm5(0, 300.0, 6378000.0, &result);
    olmetComputeAtm7b(0, 1000.0, 0.9996, 6378000.0, &result);
    olmetComputeAtm6b(0, 6378000.0, 0.2, 0, &result);
    const std::uint16_t ids[] = {531, 532, 533, 534, 535, 536, 538};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(stored(ids[i]), defaults[i]) << ids[i];
    }
    EXPECT_EQ(defaults[0], 1013.25) << "the standard atmosphere until something is applied";
    EXPECT_EQ(defaults[5], 1.0);

    olmetComputeAtm7(1, 950.0, 20.0, 9.0, &result);
    olmetComputeAtm5(1, 300.0, 6378000.0, &result);
    olmetComputeAtm7b(1, 1000.0, 0.9996, 6378000.0, &result);
    olmetComputeAtm6b(1, 6378000.0, 0.2, 0, &result);
    // The first three come from olmetComputeAtm7, 300 from olmetComputeAtm5, 1000 and 0.9996 from
    // olmetComputeAtm7b and 0.2 from olmetComputeAtm6b. Inputs are kept as given, not the computed
    // result; the radius is not looked at here.
    const double applied[] = {950.0, 20.0, 9.0, 300.0, 1000.0, 0.9996, 0.2};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(stored(ids[i]), applied[i]) << ids[i];
    }
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(OsWrapper, TiltTimeAndStubsAnswerAsTheSimulatedOsDoes)
{
    double tilt1 = 1.0, tilt2 = 1.0;
    EXPECT_EQ(olmetGetTilt(0, &tilt1, &tilt2), RC_OK);
    EXPECT_EQ(tilt1, 0.0);
    EXPECT_EQ(tilt2, 0.0);
    std::uint8_t hour = 0, minute = 0, second = 9;
    EXPECT_EQ(olmetGetTime(&hour, &minute, &second), RC_OK);
    EXPECT_EQ(hour, 4) << "the clock's start";
    EXPECT_EQ(minute, 7);
    EXPECT_EQ(second, 17);
    // The odd numbers are expected to survive: a call that answers RC_NOT_IMPL leaves its outputs
    // alone.
    std::uint32_t poolId = 77;
    std::uint16_t dataId = 88;
    EXPECT_EQ(olmetReadPoolData(&poolId, &dataId), RC_NOT_IMPL);
    EXPECT_EQ(poolId, 77u);
    EXPECT_EQ(dataId, 88);
    EXPECT_EQ(olmetNotAvailable2("#MeasRec#"), RC_NOT_IMPL);
    EXPECT_NE(olmetWriteSerialReply("x"), RC_OK) << "a line the OS cannot decode";
    // The refused line must not reach the serial output either, not even in part.
    EXPECT_TRUE(m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).empty());
    EXPECT_EQ(olmetGetState(), RC_OK);
    EXPECT_EQ(olmetMeasStub(), RC_OK);
    EXPECT_EQ(olmetOffsetStub(0, 1.0, 2.0, 3.0), RC_OK);
    EXPECT_EQ(olmetCodeStub(1, 2, 3), RC_OK);
    olmetSetShiftState(3);
    EXPECT_EQ(olmetGetShiftState(), 3);
}

TEST_F(OsWrapper, RemoteLineValuesAreDecodedByTheWordsKind)
{
    struct Case {
        const char* line; // from the word number on
        RcT rc;
        std::int16_t word;
        std::uint16_t type;
        double number;
        const char* text;
    };
    // The word number ends at the first character that is no digit, so a sign may follow without a
    // blank, as in 82-0.5. Digits may be absent on one side of the point, but an exponent is
    // refused. At the upper limit 99999999999.99994 rounds down to .9999 and passes, while .99995
    // rounds up to 1e11 and does not. The literal with \x1A is split because C and D would
    // otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"81 1234.567", RC_OK, 81, OLMET_REMOTE_NUMBER, 1234.567, ""},
        {"82-0.5", RC_OK, 82, OLMET_REMOTE_NUMBER, -0.5, ""},
        {"22   +.25  ", RC_OK, 22, OLMET_REMOTE_NUMBER, 0.25, ""},
        {"31 7.", RC_OK, 31, OLMET_REMOTE_NUMBER, 7.0, ""},
        // A distance is never negative; a coordinate may be.
        {"31 -25.3", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"32-0.001", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"31 0", RC_OK, 31, OLMET_REMOTE_NUMBER, 0.0, ""},
        {"83 -25.3", RC_OK, 83, OLMET_REMOTE_NUMBER, -25.3, ""},
        {"81 1e5", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"81 12a", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"81 1.2.3", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"81 -", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"81", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"8x 1", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        // Word 11 is a text value of the OS: the rest of the line, trailing
        // blanks dropped, at most 16 characters; a longer one is refused
        // rather than cut into another id.
        {"11  A 17  ", RC_OK, 11, OLMET_REMOTE_TEXT, -9.0, "A 17"},
        {"11 1234567890123456  ", RC_OK, 11, OLMET_REMOTE_TEXT, -9.0, "1234567890123456"},
        {"11 12345678901234567", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"11 123456789012345678901", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        // An empty or blank text would clear the id: no line asks for that.
        {"11", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"11 ", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"11 \t  ", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        // A control byte would go back out inside the text; a tab is a blank.
        {"11 AB\x1A" "CD", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"11 \x01" "AB", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"11 AB\r", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"11 A\x1F", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"11 A\tB", RC_OK, 11, OLMET_REMOTE_TEXT, -9.0, "A\tB"},
        {"16 KERB", RC_OK, 16, OLMET_REMOTE_TEXT, -9.0, "KERB"},
        {"16 007", RC_OK, 16, OLMET_REMOTE_TEXT, -9.0, "007"},
        // A number is a value only below 1e11 in magnitude, rounded to the
        // four decimals the outputs give it.
        {"81 99999999999.9999", RC_OK, 81, OLMET_REMOTE_NUMBER, 99999999999.9999, ""},
        {"81 -99999999999.9999", RC_OK, 81, OLMET_REMOTE_NUMBER, -99999999999.9999, ""},
        {"81 99999999999.99994", RC_OK, 81, OLMET_REMOTE_NUMBER, 99999999999.99994, ""},
        {"81 99999999999.99995", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"84 -99999999999.99995", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"81 100000000000", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
        {"81 -12345678901234567890", RC_NOT_IMPL, -1, 0xFFFF, -9.0, ""},
    };
    // Digits beyond the range of a double are no number either.
    const std::string tooLarge = "81 1" + std::string(400, '0');
    for (const Case& c : cases) {
        // The presets are what a refused line must leave behind: -1, an empty text, -9.0 and
        // 0xFFFF. An accepted number leaves the text empty, and an accepted text leaves the number
        // at -9.0.
        std::int16_t word = -1;
        char text[24] = "";
        double number = -9.0;
        std::uint16_t type = 0xFFFF;
        EXPECT_EQ(olmetRemoteNotify(c.line, &word, text, &number, &type), c.rc) << c.line;
        EXPECT_EQ(word, c.word) << c.line;
        EXPECT_EQ(type, c.type) << c.line;
        EXPECT_EQ(number, c.number) << c.line;
        EXPECT_STREQ(text, c.text) << c.line;
    }
    {
        // 1e400 lies beyond the largest double of about 1.8e308. The line is checked apart from
        // the table, which holds plain string literals.
        const std::string& line = tooLarge;
        std::int16_t word = -1;
        char text[24] = "";
        double number = -9.0;
        std::uint16_t type = 0xFFFF;
        EXPECT_EQ(olmetRemoteNotify(line.c_str(), &word, text, &number, &type), RC_NOT_IMPL);
        EXPECT_EQ(number, -9.0);
    }
}

TEST_F(OsWrapper, SerialAndDisplayGoThroughTheOs)
{
    // Six characters more than the buffer holds. The second read finds nothing, so what did not
    // fit is gone and does not come as a further piece.
    postSerial(std::string(1030, 'z'));
    char buffer[1024];
    EXPECT_EQ(olmetReadSerial(buffer, sizeof buffer), RC_TRUNCATED);
    EXPECT_EQ(olmetReadSerial(buffer, sizeof buffer), RC_NO_EVENT);
    EXPECT_EQ(olmetWriteSerial("out"), RC_OK);
    EXPECT_EQ(m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).at(0).text, "out");

    CSimulatorCore::FrameT frame;
    // A pattern other than zero, so that writing and clearing each leave a visible difference in
    // the frame read back.
    frame.fill(0x11);
    EXPECT_EQ(olmetWriteLcd(frame.data()), RC_OK);
    CSimulatorCore::FrameT read{};
    m_pCore->readFrame(read.data(), read.size());
    EXPECT_EQ(read, frame);
    EXPECT_EQ(olmetClearLcd(), RC_OK);
    m_pCore->readFrame(read.data(), read.size());
    EXPECT_EQ(read, CSimulatorCore::FrameT{});
    EXPECT_EQ(plat::assertFailures(), 0);

    ASSERT_EQ(olmetSetSysShort(30, 1), RC_OK);
    olmetBeepNormal();
    olmetBeepShort();
    olmetBeepLong();
    olmetBeepAlarm();
    // Four calls give nine notifications, so at least one of them sounds more than once.
    EXPECT_EQ(m_observer.ofType(CObserver::NOTIFY_BEEP).size(), 9u);
}

using UnitSettings = OsWrapper;

TEST_F(UnitSettings, AngleUnitChangeAdaptsTheDisplaySettings)
{
    // (3, 5) is not a pair of unit 2, so the change of unit has to replace both values, with (4,
    // 1).
    ASSERT_EQ(olmetSetSysShort(50, 3), RC_OK);
    ASSERT_EQ(olmetSetSysShort(55, 5), RC_OK);
    EXPECT_TRUE(olmetSetAngleUnit(2));
    EXPECT_EQ(status(40), 2);
    EXPECT_EQ(status(50), 4);
    EXPECT_EQ(status(55), 1);

    ASSERT_EQ(olmetSetSysShort(55, 5), RC_OK); // (4, 5) is a pair of the DMS row
    EXPECT_TRUE(olmetSetAngleUnit(2));
    EXPECT_EQ(status(50), 4);
    EXPECT_EQ(status(55), 5);

    // 3 is the highest unit. A refused unit leaves the stored one in place.
    EXPECT_FALSE(olmetSetAngleUnit(4));
    EXPECT_EQ(status(40), 2);
    EXPECT_EQ(olmetGetAngleUnit(), 2);
}

TEST_F(UnitSettings, AdjustmentKeepsALevelPairOfTheNewUnitAndFallsToLevelOneOtherwise)
{
    struct Case {
        std::uint16_t unit;
        bool bFine;
        std::int16_t s50, s55;
        std::int16_t want50, want55;
    };
    // A pair that belongs to the unit's row is kept, and any other falls back as a whole. (3, 5)
    // is made of halves of the valid pairs (3, 1) and (4, 5) of unit 0, yet becomes (4, 1). The
    // fine flag picks the row. Unit 4 has no row, so (9, 9) comes back untouched.
    const Case cases[] = {
        {0, true, 3, 1, 3, 1},   {0, true, 4, 5, 4, 5},   {0, true, 3, 5, 4, 1},
        {1, false, 3, 5, 3, 5},  {1, false, 3, 1, 3, 1},  {1, false, 4, 1, 4, 5},
        {2, true, 4, 10, 4, 10}, {2, false, 2, 5, 4, 1},  {3, true, 1, 1, 1, 1},
        {3, false, 2, 5, 2, 5},  {3, true, 4, 10, 2, 1},  {4, true, 9, 9, 9, 9},
    };
    for (const Case& c : cases) {
        // Copies, because the call adjusts both values in place.
        std::int16_t s50 = c.s50, s55 = c.s55;
        olmetAdjustAngleDisplay(c.unit, &s50, &s55, c.bFine);
        EXPECT_EQ(s50, c.want50) << c.unit << " (" << c.s50 << ", " << c.s55 << ")";
        EXPECT_EQ(s55, c.want55) << c.unit << " (" << c.s50 << ", " << c.s55 << ")";
    }
}

TEST_F(UnitSettings, CoarseInstrumentUsesTheCoarseRow)
{
    // This accuracy makes the instrument a coarse one, and 9 fits no pair. The fallback is then
    // (4, 5), where the fine row of the same unit gives (4, 1).
    ASSERT_EQ(olmetSetSysDouble(20, 0.00005, 0), RC_OK);
    ASSERT_EQ(olmetSetSysShort(50, 9), RC_OK);
    EXPECT_TRUE(olmetSetAngleUnit(0));
    EXPECT_EQ(status(50), 4);
    EXPECT_EQ(status(55), 5);
}

TEST_F(UnitSettings, StoredAngleUnitAboveThreeIsReportedAndReadAsGon)
{
    // Written straight into the pool, since olmetSetSysShort refuses anything above 3 for this
    // value.
    StaPoolSimC::getInstance()->getEntry(40)->value = 6;
    EXPECT_EQ(olmetGetAngleUnit(), 0);
    EXPECT_EQ(plat::assertFailures(), 1);
    // The two readers treat the bad value differently: olmetGetAngleUnit falls back to unit 0,
    // gon, while this one answers 0, which is no display code. Gon itself would be 3.
    EXPECT_EQ(olmetGetDisplayUnit40(), 0);
    plat::resetAssertFailures();
}

TEST_F(UnitSettings, DistanceUnitReadRepairsValuesWithoutMeaning)
{
    struct Case {
        std::int16_t stored;
        std::uint16_t unit;
        std::int16_t storedAfter;
        int asserts;
    };
    // Unit 3 is stored as 7. A stored 4 is quietly turned into 0, and a stored 5 is turned into 0
    // with one report. The repair is written back, so reading the unit can change the stored
    // value.
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 1, 0}, {2, 2, 2, 0}, {7, 3, 7, 0}, {4, 0, 0, 0}, {5, 0, 0, 1}};
    for (const Case& c : cases) {
        StaPoolSimC::getInstance()->getEntry(41)->value = c.stored;
        // Cleared in each pass so that the count belongs to this case alone.
        plat::resetAssertFailures();
        EXPECT_EQ(olmetGetDistanceUnit(), c.unit) << c.stored;
        EXPECT_EQ(status(41), c.storedAfter) << c.stored;
        EXPECT_EQ(plat::assertFailures(), c.asserts) << c.stored;
    }
    plat::resetAssertFailures();
    EXPECT_TRUE(olmetSetDistanceUnit(3));
    EXPECT_EQ(status(41), 7);
    EXPECT_FALSE(olmetSetDistanceUnit(4));
    EXPECT_EQ(status(41), 7);
}

TEST_F(UnitSettings, DisplayUnitCodesMapBothWays)
{
    // Stored value first, display code second. The codes do not follow the stored order: gon is
    // stored as 0 and has code 3, so a stored value cannot be used as a code.
    const std::pair<std::int16_t, std::uint16_t> angle[] = {{0, 3}, {1, 2}, {2, 1}, {3, 4}};
    for (const auto& [stored, code] : angle) {
        ASSERT_TRUE(olmetSetDisplayUnit40(code));
        EXPECT_EQ(status(40), stored);
        EXPECT_EQ(olmetGetDisplayUnit40(), code);
    }
    EXPECT_FALSE(olmetSetDisplayUnit40(0));
    EXPECT_FALSE(olmetSetDisplayUnit40(5));

    const std::pair<std::int16_t, std::uint16_t> distance[] = {{0, 1}, {1, 2}, {2, 3}, {7, 4}};
    for (const auto& [stored, code] : distance) {
        ASSERT_TRUE(olmetSetDisplayUnit41(code));
        EXPECT_EQ(status(41), stored);
        EXPECT_EQ(olmetGetDisplayUnit41(), code);
    }
    EXPECT_FALSE(olmetSetDisplayUnit41(0));
    StaPoolSimC::getInstance()->getEntry(41)->value = 4;
    // Reading the display code repairs a stored 4 just as olmetGetDistanceUnit does, and answers
    // with the code of the repaired 0.
    EXPECT_EQ(olmetGetDisplayUnit41(), 1);
    EXPECT_EQ(status(41), 0);
    StaPoolSimC::getInstance()->getEntry(41)->value = 5;
    // A stored 5 gives 0, which is no code and is refused by the setter, so this answer cannot
    // simply be written back.
    EXPECT_EQ(olmetGetDisplayUnit41(), 0);
    // Feet-inches are kept as 7: a stored 3 names no unit.
    StaPoolSimC::getInstance()->getEntry(41)->value = 3;
    EXPECT_EQ(olmetGetDisplayUnit41(), 0);
}

// What the unit conversion and the Pomu header are given for a display code.
TEST_F(UnitSettings, SettingsUnitOfADisplayCode)
{
    // Codes 1 to 4 are valid, and the numbers on either side give -1. For angles the result equals
    // the value stored under 40.
    const std::pair<std::uint16_t, std::int16_t> angle[] = {{0, -1}, {1, 2}, {2, 1}, {3, 0}, {4, 3}, {5, -1}};
    for (const auto& [code, unit] : angle) {
        EXPECT_EQ(olmetAngleUnitOfDisplay(code), unit) << code;
    }
    // Code 4 gives 3, the unit number that olmetSetDistanceUnit takes, and not the 7 under which
    // that unit is stored.
    const std::pair<std::uint16_t, std::int16_t> distance[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, -1}};
    for (const auto& [code, unit] : distance) {
        EXPECT_EQ(olmetDistanceUnitOfDisplay(code), unit) << code;
    }
}

} // namespace
