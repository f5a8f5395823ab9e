// Check tie on the whole road: the two points that the distance measurement
// keeps, the program started as the FNC menu starts it, its data dialog and
// boxes from the simulator's UI package, and how it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/cht/cht_appl.h"
#include "appl/cht/cht_d1.h"
#include "appl/com/com_fnc.h"
#include "appl/com/com_meas.h"
#include "appl/com/dlr_del.h"
#include "appl/com/dlr_msg.h"
#include "box_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::s_result;

// Runs check tie from its two stored points to its end. A test fills the history with simulated
// distances (measure) or by writing the target values and storing them (pushPoint); startCheckTie
// then puts the program on top of the test's own one, and the checks read the dialog's fields, the
// members of the active CheckTieApplC and the number of applications. The newer point is shown as
// A and the older as B, and the line runs from B to A. The history outlives a run of the program,
// so a case that needs a known state has to replace both points or reset them.
constexpr double U = HUGE_VAL;
constexpr double LEVEL_SIGHT = simtest::PI / 2.0;
// expectBoxThenEnd pins this to the millisecond: the box still stands after 1599 ms and is gone
// after 1600 ms.
constexpr std::uint64_t BOX_MS = 1600;

class CheckTieTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        ASSERT_EQ(RC_OK, SPL_SetSysString(400, "030507101525xxxx"));
        // With both ppm values at zero the scaled and the plain horizontal distance agree, which
        // the tests of plain lines rely on.
        ASSERT_EQ(RC_OK, olmetSetSysDouble(523, 0.0, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(524, 0.0, 0));
        // The history starts empty, so a test sees just the points it stores itself.
        ASSERT_TRUE(chtResetPoints());
    }
    void TearDown() override
    {
        // A failed assertion inside the program fails the test even where its own expectations
        // hold; the debug text tells which one it was.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
    }

    // A distance measured by the program of i_applId, of the point i_pcId.
    void measure(char i_applId, const char* i_pcId, double i_hz, double i_slope)
    {
        ASSERT_EQ(RC_OK, SPL_SetSysString(11, i_pcId));
        postMeasurement(i_hz, LEVEL_SIGHT, true, i_slope, RC_OK);
        settle();
        // The distance is measured from within the running program, and its success comes back as
        // 1 in s_result.
        show([i_applId](CommandC*&) { return measureDistance(i_applId) ? 1 : 0; });
        ASSERT_EQ(1, s_result);
    }
    // The point that a measurement of measure and record gives the history.
    static void pushPoint(double i_e, double i_n, double i_h, const char* i_pcId)
    {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(81, i_e, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(82, i_n, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(83, i_h, 0));
        ASSERT_EQ(RC_OK, olmetSetSysString(11, i_pcId));
        // Takes the values written above as the newest point and moves the one before it to the
        // older place, so the last call gives point A.
        ASSERT_TRUE(chtStoreMeasuredPoint('d'));
    }
    // As the FNC menu starts it from the program i_subApplId.
    void startCheckTie(char i_subApplId)
    {
        show([i_subApplId](CommandC*& io_rpCmd) {
            // The start comes back through io_rpCmd. The id decides what follows: the tests get
            // the data dialog from 'd' and 'k', and box 8220 from 'l'.
            fncStartCheckTie(io_rpCmd, i_subApplId);
            return 0;
        });
    }
    static CheckTieApplC* checkTie()
    {
        // Null when another application is the active one, so a test that needs the members checks
        // the pointer first.
        return dynamic_cast<CheckTieApplC*>(YantelC::getInstance()->getActiveAppl());
    }
    // 1 is the test's own program alone, 2 is check tie on top of it.
    static int nofAppls() { return YantelC::getInstance()->getNofAppls(); }
    static double item(std::uint16_t i_id)
    {
        const char* pText = nullptr;
        double display = 0.0;
        double value = 0.0;
        std::int32_t unitType = -1;
        std::uint8_t flag = 0;
        EXPECT_EQ(RC_OK, olmetGetTempValue(i_id, &pText, &display, &value, &unitType, &flag)) << i_id;
        return value;
    }
    // The box is shown, and its closing ends the program.
    void expectBoxThenEnd(AdgetC::IdT i_boxId)
    {
        ASSERT_EQ(i_boxId, shownId());
        EXPECT_EQ(2, nofAppls());
        advance(BOX_MS - 1);
        EXPECT_EQ(i_boxId, shownId()) << "stays its time";
        advance(1);
        EXPECT_EQ(1, nofAppls()) << "check tie ended";
        EXPECT_EQ(PROGRAM_DLG, shownId());
    }
};

TEST_F(CheckTieTest, TwoMeasurementsShowTheLineFromTheFirstToTheSecond)
{
    measure('d', "1", 0.0, 80.0);
    measure('d', "2", 1.0, 120.0);
    startCheckTie('d');
    ASSERT_EQ(ChtDataDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("2", shownText(ChtDataDlgC::ADG_POINT_A));
    EXPECT_EQ("1", shownText(ChtDataDlgC::ADG_POINT_B));
    const CheckTieApplC* const pCheckTie = checkTie();
    ASSERT_NE(nullptr, pCheckTie);
    // Items 1002 and 1003 are the newer point's east and north, 1006 and 1007 the older one's.
    const double dE = item(1002) - item(1006);
    const double dN = item(1003) - item(1007);
    EXPECT_DOUBLE_EQ(dE, pCheckTie->m_dDeltaEast);
    EXPECT_DOUBLE_EQ(dN, pCheckTie->m_dDeltaNorth);
    EXPECT_DOUBLE_EQ(std::hypot(dE, dN), pCheckTie->m_dHorizDist);
    // atan2 with east first gives the angle from north, between -pi and pi; a full circle added
    // and the remainder taken bring a negative one into the range from 0 to 2 pi.
    EXPECT_NEAR(std::fmod(std::atan2(dE, dN) + 2 * simtest::PI, 2 * simtest::PI), pCheckTie->m_dAzimuth, 1e-12);
    // Level sights of 80 m and 120 m, 1 rad apart, end about 102 m from each other, so a collapsed
    // line can't pass.
    EXPECT_GT(pCheckTie->m_dHorizDist, 50.0);

    // Its one softkey ends it.
    press(OS_KEY_F1);
    EXPECT_EQ(1, nofAppls());
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(CheckTieTest, LinesOfPointsWithoutGuardOrZeroing)
{
    struct CaseS {
        const char* name;
        double eB, nB, hB;
        const char* idB;
        double eA, nA, hA;
        const char* idA;
        double azimuth, hd, dh, sd;
        const char* grade;
    };
    // In "a tie", 30 m east and 40 m north give 50 m at atan2(30, 40) = 0.6435 rad; 5 m of height
    // over 50 m is a grade of 10 %, and the slope distance is the root of 2525, 50.2494 m. Without
    // a horizontal distance or without a height the grade is dashes. Equal coordinates still make
    // a line here because the ids differ.
    const CaseS cases[] = {
        {"one point under two ids", 100, 200, 10, "P1", 100, 200, 10, "P2", 0, 0, 0, 0, "--.-%"},
        {"2 mm apart", 100, 200, 10, "B", 100.002, 200, 10, "A", 1.5707963267949, 0.002, 0, 0.002, "+0.0%"},
        {"a tie", 1000, 2000, 100, "B", 1030, 2040, 105, "A", 0.643501108793, 50, 5, 50.2494, "+10.0%"},
        {"without height", 1000, 2000, U, "B", 1030, 2040, 105, "A", 0.643501108793, 50, U, U, "--.-%"},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        pushPoint(c.eB, c.nB, c.hB, c.idB);
        pushPoint(c.eA, c.nA, c.hA, c.idA);
        startCheckTie('d');
        ASSERT_EQ(ChtDataDlgC::DIALOG_ID, shownId());
        const CheckTieApplC* const pCheckTie = checkTie();
        ASSERT_NE(nullptr, pCheckTie);
        EXPECT_NEAR(c.azimuth, pCheckTie->m_dAzimuth, 1e-12);
        EXPECT_NEAR(c.hd, pCheckTie->m_dHorizDist, 5e-5);
        EXPECT_NEAR(c.hd, pCheckTie->m_dScaledHorizDist, 5e-5);
        // U is infinite on the usual floating point, and the difference of two infinities is not a
        // number, so unset values are compared for equality and not by tolerance.
        if (c.dh == U) {
            EXPECT_EQ(U, pCheckTie->m_dDeltaHeight);
            EXPECT_EQ(U, pCheckTie->m_dSlopeDist);
        } else {
            EXPECT_NEAR(c.dh, pCheckTie->m_dDeltaHeight, 5e-5);
            EXPECT_NEAR(c.sd, pCheckTie->m_dSlopeDist, 5e-5);
        }
        EXPECT_EQ(c.grade, shownText(ChtDataDlgC::ADG_GRADE));
        EXPECT_EQ(c.idA, shownText(ChtDataDlgC::ADG_POINT_A));
        EXPECT_EQ(c.idB, shownText(ChtDataDlgC::ADG_POINT_B));
        // Each case ends the program, so that the next one starts it from the test's own program
        // again.
        press(OS_KEY_F1);
        ASSERT_EQ(1, nofAppls());
    }
}

// The points carry the ppm already (measured ones through their reduction,
// fixed ones are grid): "Hor. d. ppm" is their own distance, "Hor. dist."
// that without the ppm in force, and the slope distance and the grade
// follow it.
TEST_F(CheckTieTest, ScaledDistanceIsThePointsOwnWithThePpmInForce)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(523, 12.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(524, -400.0, 0));
    pushPoint(0, 0, 0, "B");
    pushPoint(0, 1000, 30, "A");
    startCheckTie('k');
    ASSERT_EQ(ChtDataDlgC::DIALOG_ID, shownId());
    // 12 and -400 ppm add up to -388, a factor of 0.999612. The points' own 1000 m stays the
    // scaled distance, the plain one is 1000 / 0.999612 = 1000.388 m, and that with 30 m of height
    // gives a slope distance of 1000.838 m.
    const double factor = 1 + (12.0 - 400.0) * 1e-6;
    EXPECT_NEAR(1000.0, checkTie()->m_dScaledHorizDist, 1e-9);
    EXPECT_NEAR(1000.0 / factor, checkTie()->m_dHorizDist, 1e-9);
    EXPECT_NEAR(std::hypot(1000.0 / factor, 30.0), checkTie()->m_dSlopeDist, 1e-9);
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls()) << "ESC ends it at the root";
}

TEST_F(CheckTieTest, NoLineToShowGivesTheBoxAndEnds)
{
    struct CaseS {
        const char* name;
        void (*prepare)();
    };
    // The same id with the same coordinates counts as one point, also when the height is unset
    // both times. A newer point without east gives no line even though the older one is complete.
    const CaseS cases[] = {
        {"nothing measured", [] {}},
        {"one point", [] { pushPoint(1, 2, 3, "P1"); }},
        {"one point measured twice",
         [] {
             pushPoint(1, 2, 3, "P1");
             pushPoint(1, 2, 3, "P1");
         }},
        {"one point without height measured twice",
         [] {
             pushPoint(1, 2, U, "P1");
             pushPoint(1, 2, U, "P1");
         }},
        {"the newer point without position",
         [] {
             pushPoint(1, 2, 3, "P1");
             pushPoint(U, 2, 3, "P2");
         }},
        {"history cleared",
         [] {
             pushPoint(1, 2, 3, "P1");
             pushPoint(5, 2, 3, "P2");
             ASSERT_TRUE(chtResetPoints());
         }},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        // Points of the case before would otherwise complete a line, for example in "one point".
        ASSERT_TRUE(chtResetPoints());
        c.prepare();
        startCheckTie('d');
        expectBoxThenEnd(ChtMsg8230C::DIALOG_ID);
    }
}

TEST_F(CheckTieTest, MissingLineMeasurementClearsTheHistory)
{
    measure('d', "1", 0.0, 80.0);
    // A distance of 'l' clears the history instead of joining it: stored as a second point, it
    // would have given a line and the data dialog.
    measure('l', "2", 1.0, 120.0);
    startCheckTie('d');
    expectBoxThenEnd(ChtMsg8230C::DIALOG_ID);
}

TEST_F(CheckTieTest, ConfirmedDeleteOfTheLastRecordClearsTheHistory)
{
    FSStorageC::shutDown();
    FSStorageC::startUp();
    ASSERT_EQ(RC_OK, SPL_SetSysString(913, "JOB1"));
    boxtest::setStatus(76, 0);
    FSMeasurementC last;
    // The record to be deleted lies in the job named by 913 and carries the same 'd' that
    // deleteLastRecord is called with.
    last.setJobName("JOB1");
    last.setPtId("A");
    last.setApplicationId(static_cast<std::uint8_t>('d'));
    ASSERT_TRUE(last.store());
    pushPoint(0, 0, 0, "B");
    pushPoint(0, 100, 0, "A");

    // ESC has to come first: declining keeps the points for the second round, while F1 clears them
    // and leaves no line to show.
    for (const std::uint16_t answer : {OS_KEY_ESC, OS_KEY_F1}) {
        SCOPED_TRACE(answer);
        show([](CommandC*&) {
            deleteLastRecord('d');
            return 0;
        });
        ASSERT_EQ(DlrMsg3100C::DIALOG_ID, shownId());
        press(answer);
        advance(BOX_MS);
        ASSERT_EQ(PROGRAM_DLG, shownId());
        startCheckTie('d');
        if (answer == OS_KEY_ESC) {
            ASSERT_EQ(ChtDataDlgC::DIALOG_ID, shownId()) << "declined: the line is still there";
            press(OS_KEY_F1);
        } else {
            expectBoxThenEnd(ChtMsg8230C::DIALOG_ID);
        }
    }
    FSStorageC::shutDown();
}

TEST_F(CheckTieTest, StartedFromAnotherProgramGivesItsBoxAndEnds)
{
    pushPoint(0, 0, 0, "B");
    pushPoint(0, 100, 0, "A");
    // The history holds a full line here, so the box comes from the starting program's id alone.
    startCheckTie('l');
    expectBoxThenEnd(ChtMsg8220C::DIALOG_ID);
    // A key closes it as early.
    startCheckTie('l');
    ASSERT_EQ(ChtMsg8220C::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls());
}

TEST_F(CheckTieTest, KeyWithoutMeaningSoundsTheAlarm)
{
    pushPoint(0, 0, 0, "B");
    pushPoint(0, 100, 0, "A");
    startCheckTie('d');
    ASSERT_EQ(ChtDataDlgC::DIALOG_ID, shownId());
    boxtest::setStatus(30, 1); // beeps on
    // Cleared right before the keys, because beeps() is compared with ALARM as a whole and an
    // earlier beep would break the match.
    m_observer.clear();
    boxtest::queue(new KeyEvtC(KeyEvtC::KC_AUX_28));
    press(OS_KEY_UP);
    EXPECT_EQ(ALARM, beeps()) << m_debug.text();
    EXPECT_EQ(ChtDataDlgC::DIALOG_ID, shownId()) << "still shown";
    // The second page has the end softkey too.
    press(OS_KEY_PAGE);
    press(OS_KEY_F1);
    EXPECT_EQ(1, nofAppls());
}

} // namespace
