// The shared message boxes on the whole road: a test program on the root
// runs a box modally inside its key handler on the worker thread, with the
// simulator's UI package loaded; keys, serial text, control values and the
// virtual clock reach the box through the simulated OS.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/lvl_lplum.h"
#include "box_fixture.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetevt.h"
#include "mmii/userappl.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::BoxesTest;
using boxtest::NO_RESULT;
using boxtest::PROGRAM_DLG;
using boxtest::queue;
using boxtest::run;
using boxtest::s_keysSeen;
using boxtest::s_result;
using boxtest::setStatus;
using boxtest::status;

// Any row of the box table as a plain box.
class TableBoxC : public ComMsgBoxC {
public:
    explicit TableBoxC(const combox::BoxS& i_box) : ComMsgBoxC(i_box) {}
};

// Every box of the table that has no fields, from the package: its layout is
// there with its softkeys on F1 and F2, the answers and the time-out are the
// table's.
TEST_F(BoxesTest, EveryBoxOfTheTableAnswersAsItsRowSays)
{
    for (const combox::BoxS& row : combox::boxes()) {
        if (row.m_fields[0].m_kind != combox::FieldE::NONE) {
            continue;
        }
        SCOPED_TRACE(row.m_pcClassName);
        // ESC answers 0 in each row; F1 answers 1 where the row has softkeys, F2 answers 0 where
        // it has a second one.
        std::vector<std::pair<std::uint16_t, int>> answers = {{OS_KEY_ESC, 0}};
        if (row.m_softkeysId != combox::NONE) {
            answers.push_back({OS_KEY_F1, 1});
        }
        if (row.m_sk2 != combox::NONE) {
            answers.push_back({OS_KEY_F2, 0});
        }
        for (const auto& [key, result] : answers) {
            show([&row](CommandC*&) { return TableBoxC(row).runModal(); });
            ASSERT_EQ(row.m_dialogId, shownId()) << "shown from the package";
            press(key);
            EXPECT_EQ(result, s_result) << "OS key " << key;
            ASSERT_EQ(PROGRAM_DLG, shownId());
        }
        if (row.m_timeoutMs > 0) {
            show([&row](CommandC*&) { return TableBoxC(row).runModal(); });
            // One millisecond short of the time-out the box must still be there; the next one
            // closes it with 0, the same answer as ESC.
            advance(static_cast<std::uint64_t>(row.m_timeoutMs) - 1);
            EXPECT_EQ(row.m_dialogId, shownId()) << "open until its time-out";
            advance(1);
            EXPECT_EQ(0, s_result);
            EXPECT_EQ(PROGRAM_DLG, shownId());
        }
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(BoxesTest, TimedBoxClosesItselfAndOthersWaitForAKey)
{
    show(run<ErrMsg6020C>());
    advance(799);
    EXPECT_EQ(ErrMsg6020C::DIALOG_ID, shownId());
    advance(1);
    EXPECT_EQ(0, s_result);

    show(run<ErrMsg6010C>());
    // Ten seconds, far beyond the 800 ms of the box above: this one must not close by itself, and
    // NO_RESULT shows that its runModal() has not returned.
    advance(10000);
    EXPECT_EQ(ErrMsg6010C::DIALOG_ID, shownId());
    EXPECT_EQ(NO_RESULT, s_result);
    press(OS_KEY_F1);
    EXPECT_EQ(1, s_result);
}

TEST_F(BoxesTest, BoxesWithFieldsShowTheirValues)
{
    show(run<ErrMsg6000C>(1292));
    ASSERT_EQ(ErrMsg6000C::DIALOG_ID, shownId());
    EXPECT_EQ("1292", shownText(6003));
    press(OS_KEY_ESC);

    show(run<ComServiceDlgC>(8));
    ASSERT_EQ(ComServiceDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("8", shownText(6203));
    press(OS_KEY_ESC);

    // The UI text of the id given: the label of a softkey of the package.
    show(run<InfoMsg6530C>(std::uint16_t{6901}));
    ASSERT_EQ(InfoMsg6530C::DIALOG_ID, shownId());
    EXPECT_EQ("YES", shownText(6533));
    press(OS_KEY_ESC);

    ASSERT_EQ(0, SPL_SetSysValue(88, 1.5, false));
    show(run<InfoMsg6450C>());
    ASSERT_EQ(InfoMsg6450C::DIALOG_ID, shownId());
    EXPECT_EQ("0.000 m", shownText(6451));
    EXPECT_EQ("1.500 m", shownText(6452));
    advance(800);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(BoxesTest, AlarmBoxesSoundTheAlarmWhenBuiltAndQuietOnesNothing)
{
    setStatus(30, 1);
    // beeps() is compared as an exact list, so sounds made before the box must go. The click of
    // the ESC key needs no such care, as beeps() leaves key clicks out.
    m_observer.clear();
    show(run<ErrMsg6010C>());
    press(OS_KEY_ESC);
    EXPECT_EQ(ALARM, beeps());

    m_observer.clear();
    show(run<InfoMsg6430C>());
    press(OS_KEY_ESC);
    EXPECT_TRUE(beeps().empty());
}

TEST_F(BoxesTest, UserKeyTogglesTheIlluminationWhereAllowedAndIsRefusedElsewhere)
{
    setStatus(31, 0);
    setStatus(208, 0);
    // Status 204 decides whether the key may act: with 1 it toggles status 31, with 0 it leaves 31
    // alone and sounds the alarm.
    setStatus(204, 1);
    show(run<ErrMsg6010C>());
    press(OS_KEY_USER);
    EXPECT_EQ(1, status(31));
    EXPECT_EQ(ErrMsg6010C::DIALOG_ID, shownId()) << "the box stays open";
    press(OS_KEY_USER);
    EXPECT_EQ(0, status(31));

    setStatus(204, 0);
    setStatus(30, 1);
    // Drops anything the box sounded when it was built, so that the alarm found below is that of
    // the refused key.
    m_observer.clear();
    press(OS_KEY_USER);
    EXPECT_EQ(0, status(31));
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(ErrMsg6010C::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(0, s_result);
}

TEST_F(BoxesTest, OsConditionWhileABoxIsShownShowsItsBoxOnTopOnce)
{
    show([](CommandC*&) {
        // Queued inside the key handler just before the box runs, so the box's own modal loop
        // takes the event, not the program beneath.
        queue(new OlmetEvtC(3));
        ErrMsg6010C box;
        return box.runModal();
    });
    EXPECT_EQ((std::vector<AdgetC::IdT>{PROGRAM_DLG, 6010, 6220}), dialogIds());
    press(OS_KEY_F1);
    EXPECT_EQ((std::vector<AdgetC::IdT>{PROGRAM_DLG, 6010}), dialogIds()) << "back to 6010";
    EXPECT_EQ(NO_RESULT, s_result);
    press(OS_KEY_F1);
    EXPECT_EQ(1, s_result);

    show([](CommandC*&) {
        // This event calls for 6210, which is already the box on show, so it must not be stacked a
        // second time.
        queue(new OlmetEvtC(2));
        ComMsg6210C box;
        return box.runModal();
    });
    EXPECT_EQ((std::vector<AdgetC::IdT>{PROGRAM_DLG, 6210}), dialogIds()) << "no second 6210";
    press(OS_KEY_ESC);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(BoxesTest, SwitchOffWhileABoxIsShownIsAnnouncedAndEndsTheOnboardSoftware)
{
    show(run<ErrMsg6040C>());
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    // Control value 12 puts 6250 on top of the open box. Within the next 500 ms the lower box
    // closes with 0 and the core stops.
    postControl(12);
    settle();
    EXPECT_EQ((std::vector<AdgetC::IdT>{PROGRAM_DLG, 6040, 6250}), dialogIds());
    EXPECT_TRUE(m_pCore->isRunning());
    advance(500);
    EXPECT_EQ(0, s_result) << "6040 closed with 0";
    EXPECT_FALSE(m_pCore->isRunning()) << "the main loop ended";
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(BoxesTest, StandByBoxWakesOnAnyKeyOrSerialTextAndDoesNothingElse)
{
    show(run<ComSleepDlgC>());
    // Taken after show(), because the digit that starts the box is counted too.
    const int keysBefore = s_keysSeen;
    press(osDigit(5));
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(keysBefore, s_keysSeen) << "the key reached nothing else";

    show(run<ComSleepDlgC>());
    // Cleared so that the acknowledgement searched for below must come from what follows, not from
    // earlier output.
    m_debug.clear();
    postSerial("anything");
    settle();
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_NE(std::string::npos, m_debug.text().find("\n Serial Output Normal ACK [@W127]\n"));
}

TEST_F(BoxesTest, LevelBoxKeepsThePlummetOnWhileShownAndStepsItsIntensity)
{
    show(run<LvlLplumDlgC>());
    ASSERT_EQ(LvlLplumDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1, status(102));
    setStatus(105, 100);
    // Status 105 holds the intensity. Stepping up from 100 wraps to 0 and goes on to 15; stepping
    // down from 5 wraps to 100.
    press(OS_KEY_UP);
    EXPECT_EQ(0, status(105));
    press(OS_KEY_UP);
    EXPECT_EQ(15, status(105));
    setStatus(105, 5);
    press(OS_KEY_DOWN);
    EXPECT_EQ(100, status(105));

    m_debug.clear();
    advance(1000);
    EXPECT_EQ(LvlLplumDlgC::DIALOG_ID, shownId());
    std::size_t ticks = 0;
    // 1000 ms hold five ticks of 200 ms. Moving one character on after each hit keeps find() from
    // returning the same place again.
    for (std::size_t at = 0; (at = m_debug.text().find("using LvlLplumDlgC::onTimer()", at)) != std::string::npos;
         ++at) {
        ++ticks;
    }
    EXPECT_EQ(5u, ticks) << "every 200 ms tick reached the box";
    press(OS_KEY_ESC);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(0, status(102));
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(BoxesTest, LevelBoxClosesBySoftkeysAndKeyThirty)
{
    struct Closing {
        const char* what;
        std::uint16_t osKey;  // 0: key code 30 from the MMI's queue
        int result;
    };
    for (const Closing& closing : {Closing{"OK", OS_KEY_F1, 1}, Closing{"OFF", OS_KEY_F2, 0}, Closing{"30", 0, 0}}) {
        SCOPED_TRACE(closing.what);
        if (closing.osKey != 0) {
            show(run<LvlLplumDlgC>());
            EXPECT_EQ(1, status(102));
            press(closing.osKey);
        } else {
            // With key 30 already in the queue the box opens and closes within show(), so there is
            // no moment to see status 102 at 1; the checks below see it off again.
            show([](CommandC*&) {
                queue(new KeyEvtC(KeyEvtC::KC_AUX_30));
                LvlLplumDlgC box;
                return box.runModal();
            });
        }
        EXPECT_EQ(closing.result, s_result);
        EXPECT_EQ(0, status(102));
        EXPECT_EQ(PROGRAM_DLG, shownId());
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST(LevelBoxSteps, IntensityStepsUpAndDownByItsRanges)
{
    struct Step {
        std::int16_t from;
        std::int16_t up;
        std::int16_t down;
    };
    // The rows sit on both sides of each border: 5 and 6, 15 and 16, 30 and 31, 65 and 66. Going
    // up, the levels are 0, 15, 30, 65, 100 and back to 0; going down, 100, 65, 30, 15, 5 and back
    // to 100. So 5 is a downward level and 0 an upward one, and -1 steps like 0.
    for (const Step& step : {Step{-1, 15, 100}, Step{0, 15, 100}, Step{5, 15, 100}, Step{6, 30, 5}, Step{15, 30, 5},
                             Step{16, 65, 15}, Step{30, 65, 15}, Step{31, 100, 30}, Step{65, 100, 30},
                             Step{66, 0, 65}, Step{100, 0, 65}}) {
        EXPECT_EQ(step.up, LvlLplumDlgC::stepUp(step.from)) << step.from;
        EXPECT_EQ(step.down, LvlLplumDlgC::stepDown(step.from)) << step.from;
    }
}

TEST_F(BoxesTest, DistanceErrorIsShownOnceHoweverManyOfItsValuesAreRead)
{
    static std::atomic<int> s_nValid;
    static std::atomic<int> s_nUnset;
    // The statics keep their values when the test is repeated in one process, so they start from 0
    // here. Being static, they can be used by the closure on the worker thread without a capture.
    s_nValid = 0;
    s_nUnset = 0;
    postMeasurement(0.1, 1.5, true, 12.0, 1292);
    settle();
    show([](CommandC*&) {
        // The first read blocks in its modal box until that closes, so the second and third run
        // afterwards. Both outputs start at 0.0, so an unset one must have been written by
        // readMeasuredValue() itself.
        for (const std::int16_t id : {31, 32, 31}) {
            double display = 0.0;
            double value = 0.0;
            s_nValid += readMeasuredValue(id, 22, &display, &value) ? 1 : 0;
            s_nUnset += !(display < HUGE_VAL) && !(value < HUGE_VAL) ? 1 : 0;
        }
        return 0;
    });
    ASSERT_EQ(ErrMsg6000C::DIALOG_ID, shownId()) << "the first read reports the error";
    advance(1600);
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "the other reads show nothing";
    EXPECT_EQ(0, s_nValid);
    EXPECT_EQ(3, s_nUnset);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A second program covers the test program, as the menus start one.
class CoveringTest : public BoxesTest {
protected:
    void cover(std::int16_t i_measuring)
    {
        // Status 167 tells whether a measurement is on, and 160 is what halting clears: with 167
        // at 2 the covering sets 160 to 0, with 167 at 0 it stays 1.
        setStatus(167, i_measuring);
        setStatus(160, 1);
        // Nothing starts inside the closure: the command goes back through io_rpCmd and the root
        // carries it out, which leaves two applications.
        show([](CommandC*& io_rpCmd) {
            ApplCmdC* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new UserApplicationC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        EXPECT_EQ(2, YantelC::getInstance()->getNofAppls());
    }
};

TEST_F(CoveringTest, CoveringAProgramHaltsARunningMeasurementFirst)
{
    cover(2);
    EXPECT_EQ(0, status(160)) << "halted";
}

TEST_F(CoveringTest, CoveringAProgramWithoutMeasurementLeavesTheInstrumentAlone)
{
    cover(0);
    EXPECT_EQ(1, status(160));
}

} // namespace
