// The event control over the simulated instrument OS: source priority, the
// ENTER long-press machine, ESC during a measurement, control codes,
// measurements and the routing of serial text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lib_mmi/errorevt.h"
#include "lib_mmi/evtctrl.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remotevt.h"
#include "lib_mmi/serilevt.h"
#include "lib_mmi/timerevt.h"
#include "mmi/evtctrl_fixture.h"

namespace mmitest {
namespace {

// OS key codes of the instrument face.
constexpr std::uint16_t OS_KEY_1 = 2;
constexpr std::uint16_t OS_KEY_F1 = 14;
constexpr std::uint16_t OS_KEY_ESC = 20;
constexpr std::uint16_t OS_KEY_UP = 51;
constexpr std::uint16_t OS_KEY_ENTER = 60;
constexpr std::uint16_t OS_KEY_UNUSED = 13;

const std::string KEY_CLICK = "3500 100";

// The pointer is borrowed from the unique_ptr. In asKey(nextEvent())->getCode() the temporary
// lives until the end of the full expression, which is long enough for one call; a test that looks
// at the key longer keeps the unique_ptr in a variable.
KeyEvtC* asKey(const std::unique_ptr<EventC>& i_pEvt)
{
    if (i_pEvt == nullptr || i_pEvt->getType() != EventC::EVT_KEY) {
        ADD_FAILURE() << "no key event";
        return nullptr;
    }
    return static_cast<KeyEvtC*>(i_pEvt.get());
}

using EventControlTest = OsTest;

// The key is posted first but comes last, because the event control empties the MMI's own queue
// before it asks the OS. Key, OS and serial events pass through that queue unchanged. Only the key
// read from the OS clicks, so one beep is recorded for two key events.
TEST_F(EventControlTest, QueuedEventsComeBeforeWaitingInput)
{
    postKey(OS_KEY_1);
    ASSERT_TRUE(MmiC::getEventQueue()->put(new KeyEvtC(KeyEvtC::KC_F2)));
    ASSERT_TRUE(MmiC::getEventQueue()->put(new OlmetEvtC(OlmetEvtC::ST_SHUTDOWN)));
    // A line a program read in a wait of its own and hands on to be served.
    ASSERT_TRUE(MmiC::getEventQueue()->put(new SerialIOEvtC("JOB/CONF")));

    EXPECT_EQ(KeyEvtC::KC_F2, asKey(nextEvent())->getCode());
    const std::unique_ptr<EventC> pOs = nextEvent();
    ASSERT_NE(nullptr, pOs);
    EXPECT_EQ(EventC::EVT_OLMET, pOs->getType());
    const std::unique_ptr<EventC> pLine = nextEvent();
    ASSERT_NE(nullptr, pLine);
    ASSERT_EQ(EventC::EVT_SERIALIO, pLine->getType());
    EXPECT_STREQ("JOB/CONF", static_cast<SerialIOEvtC*>(pLine.get())->getMessage());
    EXPECT_EQ(KeyEvtC::KC_1, asKey(nextEvent())->getCode());
    EXPECT_TRUE(m_os.beeps() == std::vector<std::string>{KEY_CLICK}) << "queued keys make no click";
}

// A timer event is not a kind the event control accepts from the queue. It raises one assertion,
// drops the event and goes on to the OS within the same call, so the caller gets the waiting key
// and no null in between.
TEST_F(EventControlTest, QueuedEventOfAnotherKindIsDroppedAndTheOsAsked)
{
    postKey(OS_KEY_1);
    ASSERT_TRUE(MmiC::getEventQueue()->put(new TimerEvtC(9)));
    EXPECT_EQ(KeyEvtC::KC_1, asKey(nextEvent())->getCode());
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_TRUE(MmiC::getEventQueue()->isEmpty());
}

TEST_F(EventControlTest, KeyAndTimerOfOneWaitComeOneAtATimeKeyFirst)
{
    std::uint8_t ucTimer = 0;
    ASSERT_EQ(RC_OK, olmetStartTimer(500, 1, &ucTimer));
    // Moving the virtual clock by the full 500 ms makes the timer due before the key is posted,
    // yet the key is delivered first. Each call returns one event, and the timer's is kept for the
    // next call.
    m_clock.advance(500);
    postKey(OS_KEY_1);

    EXPECT_EQ(KeyEvtC::KC_1, asKey(nextEvent())->getCode());
    const std::unique_ptr<EventC> pTimer = nextEvent();
    ASSERT_NE(nullptr, pTimer);
    ASSERT_EQ(EventC::EVT_TIMER, pTimer->getType());
    EXPECT_EQ(ucTimer, static_cast<TimerEvtC*>(pTimer.get())->getId());
    EXPECT_FALSE(inputPending());
    olmetStopTimer(ucTimer);
}

// The first call takes the ENTER from the OS, starts the long-press timer and returns null. The
// key is delivered, and clicks, only when that timer fires. CHAR_NONE marks an ENTER that was held
// back, in contrast to one delivered at once with a character.
TEST_F(EventControlTest, EnterIsDeliveredOnlyAfterItsTimerWithOneClick)
{
    postKey(OS_KEY_ENTER);
    EXPECT_EQ(nullptr, nextEvent());
    EXPECT_TRUE(m_os.beeps().empty());
    EXPECT_FALSE(inputPending());

    // Checks both sides of the limit: one millisecond short of the tick nothing is pending, and
    // the last millisecond makes the timer due.
    m_clock.advance(EventControlC::LONG_PRESS_TICK_MS - 1);
    EXPECT_FALSE(inputPending());
    m_clock.advance(1);
    const std::unique_ptr<EventC> pEvt = nextEvent();
    KeyEvtC* const pKey = asKey(pEvt);
    ASSERT_NE(nullptr, pKey);
    EXPECT_EQ(KeyEvtC::KC_ENTER, pKey->getCode());
    EXPECT_EQ(KeyEvtC::CHAR_NONE, pKey->getChar());
    EXPECT_EQ(std::vector<std::string>{KEY_CLICK}, m_os.beeps());
    EXPECT_EQ(0u, m_pCore->runningTimerCount()) << "the long-press timer is stopped";
}

TEST_F(EventControlTest, KeysBehindAReleasedEnterComeAfterItInTheOrderPressed)
{
    // "1.563 ENTER DEL" typed within the long-press time: the ENTER must
    // reach the field before the DEL, or the DEL edits the value.
    postKey(OS_KEY_ENTER);
    EXPECT_EQ(nullptr, nextEvent());
    m_clock.advance(100);
    postKey(OS_KEY_UP);
    postKey(OS_KEY_1);

    // The call that reads the UP returns the held ENTER instead and keeps the UP for the next
    // call. KC_1 stays behind both, so the order is ENTER, UP, KC_1.
    const std::unique_ptr<EventC> pEnter = nextEvent();
    ASSERT_NE(nullptr, asKey(pEnter));
    EXPECT_EQ(KeyEvtC::KC_ENTER, asKey(pEnter)->getCode());
    EXPECT_EQ(KeyEvtC::CHAR_NONE, asKey(pEnter)->getChar());
    EXPECT_EQ(KeyEvtC::KC_UP, asKey(nextEvent())->getCode());
    EXPECT_EQ(KeyEvtC::KC_1, asKey(nextEvent())->getCode());

    // A long-press timer still running would fire in this second and deliver the ENTER again.
    m_clock.advance(1000);
    EXPECT_FALSE(inputPending()) << "the ENTER came once, its timer is stopped";
    EXPECT_EQ(0u, m_pCore->runningTimerCount());
    EXPECT_EQ(3u, m_os.beeps().size()) << "one click a key";
}

// ESC is held behind the ENTER like any other key, and its effect is held with it. The first call
// gives the ENTER and leaves the measurement flag at 1. The second takes the ESC, stops the
// measurement and returns null, and the third gives KC_1.
TEST_F(EventControlTest, EscapeBehindAReleasedEnterDuringAMeasurementStopsItAfterTheEnter)
{
    constexpr std::uint16_t STA_MEAS_FLAG = 168;
    constexpr std::uint16_t STA_MEAS_RUNNING = 167;
    postKey(OS_KEY_ENTER);
    EXPECT_EQ(nullptr, nextEvent());
    // Set only after the ENTER was taken, so the measurement begins while that key is being held.
    setSysShort(STA_MEAS_FLAG, 1);
    setSysShort(STA_MEAS_RUNNING, 1);
    postKey(OS_KEY_ESC);
    postKey(OS_KEY_1);

    EXPECT_EQ(KeyEvtC::KC_ENTER, asKey(nextEvent())->getCode());
    EXPECT_EQ(1, sysShort(STA_MEAS_FLAG)) << "the measurement runs until the ESC is taken";
    EXPECT_EQ(nullptr, nextEvent()) << "the ESC is consumed";
    EXPECT_EQ(0, sysShort(STA_MEAS_FLAG));
    EXPECT_EQ(KeyEvtC::KC_1, asKey(nextEvent())->getCode());
}

TEST_F(EventControlTest, ResetForgetsAKeyHeldBehindTheEnter)
{
    postKey(OS_KEY_ENTER);
    EXPECT_EQ(nullptr, nextEvent());
    postKey(OS_KEY_UP);
    // This call returns the ENTER and leaves the UP held. After the reset the next key is KC_1,
    // where without it the UP would come first.
    EXPECT_EQ(KeyEvtC::KC_ENTER, asKey(nextEvent())->getCode());
    EventControlC::reset();
    postKey(OS_KEY_1);
    EXPECT_EQ(KeyEvtC::KC_1, asKey(nextEvent())->getCode()) << "a restart begins without old keys";
}

// A second ENTER does not release the first one as other keys do. It is returned itself, with '\r'
// as its character, while the first keeps its timer and follows with CHAR_NONE. Both click, so two
// beeps are recorded.
TEST_F(EventControlTest, SecondEnterIsDeliveredAtOnceAndTheFirstFollowsOnTheTimer)
{
    postKey(OS_KEY_ENTER);
    EXPECT_EQ(nullptr, nextEvent());
    postKey(OS_KEY_ENTER);
    const std::unique_ptr<EventC> pAtOnce = nextEvent();
    KeyEvtC* pKey = asKey(pAtOnce);
    ASSERT_NE(nullptr, pKey);
    EXPECT_EQ(KeyEvtC::KC_ENTER, pKey->getCode());
    EXPECT_EQ(u'\r', pKey->getChar());

    m_clock.advance(EventControlC::LONG_PRESS_TICK_MS);
    const std::unique_ptr<EventC> pLater = nextEvent();
    pKey = asKey(pLater);
    ASSERT_NE(nullptr, pKey);
    EXPECT_EQ(KeyEvtC::KC_ENTER, pKey->getCode());
    EXPECT_EQ(KeyEvtC::CHAR_NONE, pKey->getChar());
    EXPECT_EQ(2u, m_os.beeps().size());
}

TEST_F(EventControlTest, EnterIsAShortPressAtOnceWhenNoTimerCanBeStarted)
{
    std::vector<std::uint8_t> taken;
    std::uint8_t ucId = 0;
    // Takes timers until the OS refuses one, which leaves none for the long press. At 60000 ms,
    // none of them becomes due during the test.
    while (olmetStartTimer(60000, 1, &ucId) == RC_OK) {
        taken.push_back(ucId);
    }
    postKey(OS_KEY_ENTER);
    const std::unique_ptr<EventC> pEvt = nextEvent();
    KeyEvtC* const pKey = asKey(pEvt);
    ASSERT_NE(nullptr, pKey) << "an ENTER that waited for a timer would never come";
    EXPECT_EQ(KeyEvtC::KC_ENTER, pKey->getCode());
    EXPECT_EQ(std::vector<std::string>{KEY_CLICK}, m_os.beeps());
    // The timers belong to the shared core, so they are given back for the tests that follow.
    for (std::uint8_t ucTaken : taken) {
        olmetStopTimer(ucTaken);
    }
}

TEST_F(EventControlTest, EscapeDuringAMeasurementStopsItAndIsNoEvent)
{
    constexpr std::uint16_t STA_DIST_MEASURED = 160;
    constexpr std::uint16_t STA_MEAS_FLAG = 168;
    constexpr std::uint16_t STA_MEAS_RUNNING = 167;
    setSysShort(STA_DIST_MEASURED, 1);
    setSysShort(STA_MEAS_FLAG, 1);
    setSysShort(STA_MEAS_RUNNING, 1);
    postKey(OS_KEY_ESC);
    // The null comes without a failure: there was input, but the ESC was used up by stopping the
    // measurement. It still clicks like a delivered key.
    EXPECT_EQ(nullptr, nextEvent());
    EXPECT_EQ(0, sysShort(STA_DIST_MEASURED)) << "the measurement program was stopped";
    EXPECT_EQ(0, sysShort(STA_MEAS_FLAG));
    EXPECT_EQ(std::vector<std::string>{KEY_CLICK}, m_os.beeps());

    // With the running value at 0 and the flag already cleared by the stop, the same key is an
    // ordinary ESC event again.
    setSysShort(STA_MEAS_RUNNING, 0);
    postKey(OS_KEY_ESC);
    EXPECT_EQ(KeyEvtC::KC_ESC, asKey(nextEvent())->getCode());
}

// The OS record is there, so nextEvent does ask, but the code maps to no MMI key. The click
// depends on a mapped key, hence no beep either.
TEST_F(EventControlTest, KeyThatMapsToNothingIsNoEventAndNoClick)
{
    postKey(OS_KEY_UNUSED);
    EXPECT_EQ(nullptr, nextEvent());
    EXPECT_TRUE(m_os.beeps().empty());
}

TEST_F(EventControlTest, ControlCodesBecomeOsEventsOrErrors)
{
    struct Case {
        std::uint16_t control;
        EventC::TypeT type;
        std::uint32_t subType; // or error code
        std::uint32_t param;
    };
    ASSERT_EQ(0, m_pCore->showDialog(4711));
    // Showing the dialog leaves its number with the core, where code 2559 later picks it up as the
    // parameter 4711. Whatever the call queued is drained here, so each posted control code is the
    // only input of its round.
    m_pCore->drainQueues();
    const Case cases[] = {
        {12, EventC::EVT_OLMET, OlmetEvtC::ST_SHUTDOWN, 0},
        {5, EventC::EVT_OLMET, 1, 0},
        {4, EventC::EVT_OLMET, 8, 0},
        {2559, EventC::EVT_OLMET, OlmetEvtC::ST_SHOW_DIALOG, 4711},
        {3, EventC::EVT_ERROR, 0, 0},
    };
    for (const Case& c : cases) {
        postControl(c.control);
        const std::unique_ptr<EventC> pEvt = nextEvent();
        ASSERT_NE(nullptr, pEvt) << c.control;
        ASSERT_EQ(c.type, pEvt->getType()) << c.control;
        if (c.type == EventC::EVT_OLMET) {
            EXPECT_EQ(c.subType, static_cast<OlmetEvtC*>(pEvt.get())->getSubType()) << c.control;
            EXPECT_EQ(c.param, static_cast<OlmetEvtC*>(pEvt.get())->getParam()) << c.control;
        } else {
            // For an error the second column holds the error code and the parameter column is not
            // looked at.
            EXPECT_EQ(c.subType, static_cast<ErrorEvtC*>(pEvt.get())->getErrorCode()) << c.control;
        }
    }
}

// Two states are told apart here. The notice wakes the event control and is used up by the event,
// while the measurement stays pending until a value is read. Were the two one, an unread
// measurement would give event after event.
TEST_F(EventControlTest, EachPostedMeasurementIsOneEventAndStaysReadable)
{
    postMeasurement(1.0, 1.5, 100.0, TMC_ANGLE_OK);
    std::unique_ptr<EventC> pEvt = nextEvent();
    ASSERT_NE(nullptr, pEvt);
    EXPECT_EQ(EventC::EVT_MEASUREMENT, pEvt->getType());
    EXPECT_FALSE(inputPending()) << "an unread measurement must not wake the loop again";
    EXPECT_TRUE(m_pCore->isMeasurementPending()) << "the measurement routine still sees it";

    double dDisplay = 0.0;
    double dHz = 0.0;
    // The call returns the code posted with the measurement, TMC_ANGLE_OK, although it delivers
    // the value. Reading is also what ends the pending state, as the check below shows.
    EXPECT_EQ(TMC_ANGLE_OK, olmetGetSysDouble(OLMET_ID_HZ, 22, &dDisplay, &dHz)) << "with the posted code";
    EXPECT_DOUBLE_EQ(1.0, dHz);
    EXPECT_FALSE(m_pCore->isMeasurementPending());

    postMeasurement(2.0, 1.5, 100.0);
    pEvt = nextEvent();
    ASSERT_NE(nullptr, pEvt);
    EXPECT_EQ(EventC::EVT_MEASUREMENT, pEvt->getType());
    // One posted over an unread one is news again.
    postMeasurement(3.0, 1.5, 100.0);
    pEvt = nextEvent();
    ASSERT_NE(nullptr, pEvt);
    EXPECT_EQ(EventC::EVT_MEASUREMENT, pEvt->getType());
    EXPECT_FALSE(inputPending());
}

// A record key must find the sight the instrument points at: a measurement
// waiting together with a key goes first, and one kept away by an edit goes
// before the key that came right behind the edit's ENTER.
TEST_F(EventControlTest, MeasurementGoesBeforeAKeyOfTheSameWait)
{
    // The key is posted first on purpose: the order of delivery comes from the priority of the
    // measurement, not from the order of arrival.
    postKey(OS_KEY_F1);
    postMeasurement(1.0, 1.5, 100.0);
    const std::unique_ptr<EventC> pFirst = nextEvent();
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(EventC::EVT_MEASUREMENT, pFirst->getType());
    EXPECT_EQ(KeyEvtC::KC_F1, asKey(nextEvent())->getCode());
    EXPECT_FALSE(inputPending());
}

// While the editing mask is set the sight is kept back and keys pass. F1 releases the ENTER and is
// held behind it. Once the mask is open again the sight overtakes the held F1, so the order is
// ENTER, measurement, F1, KC_1.
TEST_F(EventControlTest, MeasurementKeptAwayByAnEditGoesBeforeTheKeyBehindItsEnter)
{
    olmetSetEventMask(OLMET_MASK_EDITING);
    postKey(OS_KEY_1);
    postMeasurement(1.0, 1.5, 100.0);
    EXPECT_EQ(KeyEvtC::KC_1, asKey(nextEvent())->getCode()) << "the edit goes on; the sight waits";
    postKey(OS_KEY_ENTER);
    EXPECT_EQ(nullptr, nextEvent());
    postKey(OS_KEY_F1);
    postKey(OS_KEY_1);

    EXPECT_EQ(KeyEvtC::KC_ENTER, asKey(nextEvent())->getCode());
    // The ENTER ends the edit, as the field does when it takes the value.
    olmetSetEventMask(OLMET_MASK_ALL);
    const std::unique_ptr<EventC> pSight = nextEvent();
    ASSERT_NE(nullptr, pSight);
    EXPECT_EQ(EventC::EVT_MEASUREMENT, pSight->getType());
    double dDisplay = 0.0;
    double dHz = 0.0;
    olmetGetSysDouble(OLMET_ID_HZ, 22, &dDisplay, &dHz);
    EXPECT_DOUBLE_EQ(1.0, dHz) << "the instrument holds the sight before the key comes";
    EXPECT_EQ(KeyEvtC::KC_F1, asKey(nextEvent())->getCode());
    EXPECT_EQ(KeyEvtC::KC_1, asKey(nextEvent())->getCode());
    EXPECT_FALSE(inputPending());
}

// The counterpart of the test before: here the editing mask is in force when the held F1 is due,
// so the key comes first. The sight is not lost, its notice stays pending.
TEST_F(EventControlTest, EditStillOpenKeepsTheSightAwayFromTheKeyHeldBehindAnEnter)
{
    postKey(OS_KEY_ENTER);
    EXPECT_EQ(nullptr, nextEvent());
    postKey(OS_KEY_F1);
    EXPECT_EQ(KeyEvtC::KC_ENTER, asKey(nextEvent())->getCode());
    // The ENTER went to another field's edit, or none was taken.
    olmetSetEventMask(OLMET_MASK_EDITING);
    postMeasurement(1.0, 1.5, 100.0);
    EXPECT_EQ(KeyEvtC::KC_F1, asKey(nextEvent())->getCode());
    EXPECT_TRUE(m_pCore->isMeasurementNoticePending());
}

// Outside remote mode the line reaches the caller unchanged, and the event control sends no reply
// of its own.
TEST_F(EventControlTest, SerialTextOutsideRemoteModeIsASerialEvent)
{
    postSerial("%R1Q,5008:");
    const std::unique_ptr<EventC> pEvt = nextEvent();
    ASSERT_NE(nullptr, pEvt);
    ASSERT_EQ(EventC::EVT_SERIALIO, pEvt->getType());
    EXPECT_STREQ("%R1Q,5008:", static_cast<SerialIOEvtC*>(pEvt.get())->getMessage());
    EXPECT_TRUE(m_os.serialOut().empty());
}

TEST_F(EventControlTest, SerialLineLongerThanTheBufferIsRefused)
{
    // The longest line that fits is one character shorter than the buffer, which leaves room for
    // the terminating null. One more character is refused as a whole with "@E174" and gives no
    // event, whether remote mode is on or off.
    const std::string longest(EventControlC::SERIAL_BUF_SIZE - 1, 'a');
    postSerial(longest);
    const std::unique_ptr<EventC> pFits = nextEvent();
    ASSERT_NE(nullptr, pFits);
    EXPECT_EQ(longest, static_cast<SerialIOEvtC*>(pFits.get())->getMessage());

    for (bool bRemote : {false, true}) {
        setSysShort(250, bRemote ? 1 : 0);
        postSerial(longest + "a");
        EXPECT_EQ(nullptr, nextEvent());
        EXPECT_EQ(std::vector<std::string>{"@E174"}, m_os.serialOut()) << bRemote;
        // Cleared so that the second round is compared with its own reply only.
        m_os.clear();
    }
}

class RemoteControlTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        // Must follow the base SetUp, which puts the value pools back to their defaults and with
        // them this switch.
        setSysShort(250, 1);
    }

    // Sends one line and returns the remote event it gave, if any.
    std::unique_ptr<EventC> send(const std::string& i_line)
    {
        // Drops earlier replies, so after send the record holds just what this line caused.
        m_os.clear();
        postSerial(i_line);
        return nextEvent();
    }
};

std::uint32_t remoteState(const std::unique_ptr<EventC>& i_pEvt)
{
    if (i_pEvt == nullptr || i_pEvt->getType() != EventC::EVT_REMOTE) {
        ADD_FAILURE() << "no remote event";
        // Differs from the states the tests expect, so the caller's comparison fails as well and
        // nothing dereferences a null event.
        return 0xFFFF;
    }
    return static_cast<RemoteEvtC*>(i_pEvt.get())->getSubType();
}

// Each line is answered with "?" by itself, but a remote event comes only when the pair is
// complete: the first PUT stores 1234.567 and gives null, the second stores -98.5 and gives state
// 2.
TEST_F(RemoteControlTest, TwoCoordinateLinesCompleteASetOnTheSecond)
{
    EXPECT_EQ(12u, remoteState(send("c")));
    EXPECT_EQ(std::vector<std::string>{"?"}, m_os.serialOut());

    EXPECT_EQ(nullptr, send("PUT/81 1234.567"));
    EXPECT_EQ(std::vector<std::string>{"?"}, m_os.serialOut());

    EXPECT_EQ(2u, remoteState(send("PUT/82 -98.5")));
    EXPECT_EQ(std::vector<std::string>{"?"}, m_os.serialOut());
    EXPECT_FALSE(inputPending()) << "one event for the set";

    EXPECT_DOUBLE_EQ(1234.567, tempValue(81));
    EXPECT_DOUBLE_EQ(-98.5, tempValue(82));
}

TEST_F(RemoteControlTest, ValueTheOsCannotDecodeIsRefusedAndNothingStored)
{
    EXPECT_EQ(12u, remoteState(send("c")));
    // Read beforehand so that the comparison holds whatever the value was, and shows that a
    // refused line leaves it as it stood.
    const double dBefore = tempValue(81);
    for (const char* pcLine : {"PUT/81 12a", "PUT/81", "PUT/81 1.2.3", "PUT/81 --4"}) {
        EXPECT_EQ(nullptr, send(pcLine)) << pcLine;
        EXPECT_EQ(std::vector<std::string>{"@W127"}, m_os.serialOut()) << pcLine;
        // The refusal must not move the remote state: it reads 13 after every one of the four
        // lines.
        EXPECT_EQ(13, EventControlC::getRemoteState()) << pcLine;
        EXPECT_EQ(dBefore, tempValue(81)) << pcLine;
    }
}

// These lines give no event, and the event control must not add an answer to the one the OS sends.
// Exactly one reply is recorded for each, "?" for the line taken and "@W127" for the one refused.
TEST_F(RemoteControlTest, LineTheOsTakesIsAnsweredByTheOsAlone)
{
    EXPECT_EQ(12u, remoteState(send("c")));
    EXPECT_EQ(nullptr, send("PUT/11 A1"));
    EXPECT_EQ(std::vector<std::string>{"?"}, m_os.serialOut()) << "one reply, the OS's";
    m_os.clear();
    EXPECT_EQ(nullptr, send("GET/M/WI81"));
    EXPECT_EQ(std::vector<std::string>{"@W127"}, m_os.serialOut()) << "a line the OS cannot decode";
}

TEST_F(RemoteControlTest, EndOfRemoteModeIsARemoteEvent)
{
    // The line gets its "?" like a stored value does, but also comes back as an event with state
    // 14, so the program learns that the mode has ended.
    EXPECT_EQ(14u, remoteState(send("x")));
    EXPECT_EQ(std::vector<std::string>{"?"}, m_os.serialOut());
}

} // namespace
} // namespace mmitest
