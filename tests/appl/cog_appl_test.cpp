// The COGO program on the whole road: started as the program menu starts
// it, walked through its start dialog and menus by keys, with the
// simulator's UI package; its task points taken from the target values and
// from a point lookup, and its boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appl/cog/cog_appl.h"
#include "appl/cog/cog_d0.h"
#include "appl/cog/cog_msg.h"
#include "appl/cog/cog_set.h"
#include "appl/com/com_fncdlg.h"
#include "appl/pse/ptsrch.h"
#include "box_fixture.h"
#include "cog_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::s_result;
using namespace cogtest;

// Point ids and coordinates start in different states. The ids A1 to A4 are already filled in when
// the start dialog appears, while the coordinates and results are still unset.
TEST_F(COGOApplTest, FirstStartGivesTheTaskPointsFromTheCurrentIdAndTheStartDialog)
{
    startCogo();
    EXPECT_EQ(START, shownId());
    const COGOApplC* const pCogo = cogo();
    ASSERT_NE(nullptr, pCogo);
    EXPECT_EQ("A1", text(pCogo->m_ptId1));
    EXPECT_EQ("A2", text(pCogo->m_ptId2));
    EXPECT_EQ("A3", text(pCogo->m_ptId3));
    EXPECT_EQ("A4", text(pCogo->m_ptId4));
    // Heights are listed for points 1 and 2 only. The offset is left out because it starts as a
    // real 0.0, not as unset, and is checked by itself below.
    for (const double value :
         {pCogo->m_dE1, pCogo->m_dN1, pCogo->m_dH1, pCogo->m_dE2, pCogo->m_dN2, pCogo->m_dH2, pCogo->m_dE3,
          pCogo->m_dN3, pCogo->m_dE4, pCogo->m_dN4, pCogo->m_dE5, pCogo->m_dN5, pCogo->m_dBearing1,
          pCogo->m_dBearing2, pCogo->m_dInvAngle, pCogo->m_dDist, pCogo->m_dDist1, pCogo->m_dDist2,
          pCogo->m_dSlopeDist, pCogo->m_dHeightDiff, pCogo->m_dGrade}) {
        EXPECT_TRUE(isUnset(value));
    }
    EXPECT_EQ(0.0, pCogo->m_dOffset);
    EXPECT_TRUE(pCogo->m_extenPtId.isEmpty());
}

// The start dialog records what is missing before it passes its continue
// on: the job with its corrections, but no stand-in station or orientation
// (COGO sets up its own); COGO records none of them again.
TEST_F(COGOApplTest, ContinueOpensTheMainMenuWithoutRecordingTwice)
{
    boxtest::setStatus(220, 1);
    boxtest::setStatus(209, 1);
    ASSERT_EQ(RC_OK, SPL_SetSysString(913, ""));
    ASSERT_EQ(RC_OK, SPL_SetSysString(912, "S1"));
    ASSERT_EQ(RC_OK, SPL_SetSysString(72, "B1"));
    startCogo();
    ASSERT_EQ(START, shownId());
    // The mark is taken once the start dialog stands, so only beeps caused by F1 count.
    const std::size_t before = mark();
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(MAIN, shownId()) << "no box on the way";
    EXPECT_TRUE(beepsSince(before).empty());
    int corrections = 0;
    int stations = 0;
    int orientations = 0;
    FSJobItemIteratorC items;
    items.init("JOB1");
    items.start(false);
    // next() runs after all three comparisons, so each recorded item is tested against every type
    // and raises at most one counter. The exact count of 1 below is what shows that COGO adds no
    // second set of corrections after the start dialog has recorded its own.
    for (int i = 0; i < items.total(); ++i, items.next()) {
        corrections += FSItemC::getItemType(items.current()) == FSItemC::FS_CORRECTIONS ? 1 : 0;
        stations += FSItemC::getItemType(items.current()) == FSItemC::FS_STATION ? 1 : 0;
        orientations += FSItemC::getItemType(items.current()) == FSItemC::FS_ORIENTATION_RESULT ? 1 : 0;
    }
    EXPECT_EQ(1, corrections);
    EXPECT_EQ(0, stations);
    EXPECT_EQ(0, orientations);
}

TEST_F(COGOApplTest, EscLeadsFromTheMenusToTheStartDialogAndFromThereOut)
{
    startAtMainMenu();
    // 5.0 is a marker: if the way back to the start dialog set the task data up afresh, the value
    // would be unset again.
    cogo()->m_dE1 = 5.0;
    press(SimTest::osDigit(2));
    ASSERT_EQ(InterDlgC::DLG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(MAIN, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(START, shownId());
    EXPECT_EQ(5.0, cogo()->m_dE1) << "the task data stays";
    // Continue must work a second time from the same start dialog. After it, the first ESC leads
    // back to the start dialog and the second one ends the program, which leaves one application
    // running.
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(MAIN, shownId());
    press(SimTest::OS_KEY_ESC);
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(1, nofAppls()) << "the program ended";
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
}

TEST_F(COGOApplTest, EveryEntryAndSoftkeyOpensTheDialogOfItsAction)
{
    // One way through the menus: the keys pressed from the main menu, the dialog they must end in,
    // and the dialog that ESC must pass on the way back.
    struct CaseS {
        std::vector<std::uint16_t> keys; // from the main menu
        AdgetC::IdT shown;
        AdgetC::IdT afterEsc; // 0: the main menu needs no ESC
    };
    const std::uint16_t F1 = SimTest::OS_KEY_F1, F2 = SimTest::OS_KEY_F2, F3 = SimTest::OS_KEY_F3, F4 = OS_KEY_F4;
    auto d = [](int i_digit) { return SimTest::osDigit(i_digit); };
    // Softkeys and digits are paired, so {F2} and {d(2)} expect the same dialog. Take {{d(3), F2},
    // 11205, 11027}: 3 opens menu 11027, F2 opens 11205, one ESC shows 11027 again and the next
    // one the main menu. The third entry of menus 11010 and 11027 leads straight back to the main
    // menu, so it has 0 for the ESC step.
    const CaseS cases[] = {
        {{d(1)}, 11010, MAIN},        {{d(2)}, 11017, MAIN},        {{d(3)}, 11027, MAIN},
        {{d(4)}, 11217, MAIN},        {{F1}, 11010, MAIN},          {{F2}, 11017, MAIN},
        {{F3}, 11027, MAIN},          {{F4}, 11217, MAIN},          {{d(1), d(1)}, 11035, 11010},
        {{d(1), d(2)}, 11105, 11010}, {{d(1), F1}, 11035, 11010},   {{d(1), F2}, 11105, 11010},
        {{d(1), F3}, MAIN, 0},        {{d(2), d(1)}, 11118, 11017}, {{d(2), d(2)}, 11130, 11017},
        {{d(2), d(3)}, 11154, 11017}, {{d(2), d(4)}, 11167, 11017}, {{d(2), F1}, 11118, 11017},
        {{d(2), F2}, 11130, 11017},   {{d(2), F3}, 11154, 11017},   {{d(2), F4}, 11167, 11017},
        {{d(3), d(1)}, 11179, 11027}, {{d(3), d(2)}, 11205, 11027}, {{d(3), d(3)}, MAIN, 0},
        {{d(3), F1}, 11179, 11027},   {{d(3), F2}, 11205, 11027},   {{d(3), F3}, MAIN, 0},
    };
    // The program is started once and every case continues in it, so each case has to leave the
    // main menu showing for the next.
    startAtMainMenu();
    for (const CaseS& c : cases) {
        // The index comes from the address of c within the array, which works only because the
        // loop variable is a reference and not a copy.
        const std::string name = "case " + std::to_string(&c - cases);
        for (const std::uint16_t key : c.keys) {
            press(key);
        }
        EXPECT_EQ(c.shown, shownId()) << name;
        // ESC is pressed until the main menu shows, and any other dialog met on the way must be
        // afterEsc. For a dialog opened directly from the main menu afterEsc is MAIN itself, so a
        // stop anywhere else fails. With 0 no ESC is sent, and the assertion after the loop
        // demands that the main menu is already there.
        while (shownId() != MAIN && c.afterEsc != 0) {
            press(SimTest::OS_KEY_ESC);
            if (shownId() != MAIN) {
                EXPECT_EQ(c.afterEsc, shownId()) << name << ": ESC goes back to its menu";
            }
        }
        ASSERT_EQ(MAIN, shownId()) << name;
    }
    // COGO is still running on top of the one application below it; the many ESC presses never
    // went past the main menu.
    EXPECT_EQ(2, nofAppls());
}

TEST_F(COGOApplTest, MenusRefuseUserFncAndMenuWithTheAlarm)
{
    startAtMainMenu();
    // 0 stands for the main menu itself, and 1 to 3 open the three menus below it. Digit 4 is not
    // in the list because it opens the extension's input dialog, not a menu.
    for (const std::uint16_t menuKey : {0, 1, 2, 3}) {
        if (menuKey != 0) {
            press(SimTest::osDigit(menuKey));
        }
        const AdgetC::IdT menu = shownId();
        for (const std::uint16_t key : {boxtest::BoxesTest::OS_KEY_USER, SimTest::OS_KEY_FNC, OS_KEY_MENU}) {
            // A fresh mark for each key ties the alarm to that key alone; with one mark per menu
            // the beeps of the three keys would add up.
            const std::size_t before = mark();
            press(key);
            EXPECT_EQ(menu, shownId()) << "no FNC menu, nothing else";
            EXPECT_EQ(ALARM, beepsSince(before)) << menu << " key " << key;
        }
        if (menuKey != 0) {
            press(SimTest::OS_KEY_ESC);
        }
    }
    EXPECT_EQ(MAIN, shownId());
}

TEST_F(COGOApplTest, ChoosingATaskUnsetsOnlyWhatItTakesFresh)
{
    startAtMainMenu();
    COGOApplC* const pCogo = cogo();
    // Every value that a task might unset gets a real number before each case, so an unset value
    // afterwards can only come from the choice just made and not from the case before.
    auto fill = [pCogo] {
        pCogo->m_dE1 = 1.0;
        pCogo->m_dN1 = 2.0;
        pCogo->m_dInvAngle = pCogo->m_dDist = pCogo->m_dBearing1 = pCogo->m_dBearing2 = 3.0;
        pCogo->m_dDist1 = pCogo->m_dDist2 = pCogo->m_dOffset = 3.0;
    };
    // The flags say which values must be unset once the input dialog is open. For {2, 2},
    // bearing-distance, these are bearing 1 and distance 2, while bearing 2, distance 1, the
    // offset and the rest keep the 3.0 from fill().
    struct CaseS {
        int menu, entry;
        bool invAngle, dist, bearing1, bearing2, dist1, dist2, offset; // unset afterwards
    };
    const CaseS cases[] = {
        {1, 1, true, true, false, false, false, false, false},   // inverse
        {1, 2, false, true, true, false, false, false, false},   // traverse
        {2, 1, false, false, true, true, false, false, false},   // bearing-bearing
        {2, 2, false, false, true, false, false, true, false},   // bearing-distance
        {2, 3, false, false, false, false, true, true, false},   // distance-distance
        {2, 4, false, false, false, false, false, false, false}, // four-point
        {3, 1, false, false, false, false, false, false, false}, // distance-offset
        {3, 2, false, true, false, false, false, false, true},   // point from distance-offset
        {4, 0, false, true, false, false, false, false, false},  // extension
    };
    for (const CaseS& c : cases) {
        fill();
        press(SimTest::osDigit(c.menu));
        // Entry 0 marks a task that the main menu opens directly, so no second key is sent.
        if (c.entry != 0) {
            press(SimTest::osDigit(c.entry));
        }
        const std::string name = std::to_string(c.menu) + "." + std::to_string(c.entry);
        EXPECT_EQ(c.invAngle, isUnset(pCogo->m_dInvAngle)) << name;
        EXPECT_EQ(c.dist, isUnset(pCogo->m_dDist)) << name;
        EXPECT_EQ(c.bearing1, isUnset(pCogo->m_dBearing1)) << name;
        EXPECT_EQ(c.bearing2, isUnset(pCogo->m_dBearing2)) << name;
        EXPECT_EQ(c.dist1, isUnset(pCogo->m_dDist1)) << name;
        EXPECT_EQ(c.dist2, isUnset(pCogo->m_dDist2)) << name;
        EXPECT_EQ(c.offset, isUnset(pCogo->m_dOffset)) << name;
        EXPECT_EQ(1.0, pCogo->m_dE1) << name << ": points stay";
        EXPECT_EQ(2.0, pCogo->m_dN1) << name;
        EXPECT_EQ("A1", text(pCogo->m_ptId1)) << name;
        while (shownId() != MAIN) {
            press(SimTest::OS_KEY_ESC);
        }
    }
}

TEST_F(COGOApplTest, InputDialogsSetTheirTaskNumber)
{
    startAtMainMenu();
    // The numbers run from 0 to 8 in menu order. All cases share one running program, so a dialog
    // that failed to set its number would still show that of the case before: {2, 3} must turn the
    // 3 left by {2, 2} into 4.
    const std::pair<std::vector<int>, int> cases[] = {{{1, 1}, 0}, {{1, 2}, 1}, {{2, 1}, 2}, {{2, 2}, 3}, {{2, 3}, 4},
                                                      {{2, 4}, 5}, {{3, 1}, 6}, {{3, 2}, 7}, {{4}, 8}};
    for (const auto& [digits, task] : cases) {
        for (const int digit : digits) {
            press(SimTest::osDigit(digit));
        }
        EXPECT_EQ(task, cogo()->getCurrentTask());
        while (shownId() != MAIN) {
            press(SimTest::OS_KEY_ESC);
        }
    }
}

TEST_F(COGOApplTest, MeasuredTargetGoesIntoThePointsThatTheTaskHas)
{
    startCogo();
    // These three values serve as the measured target: the checks below find 10.0 as east, 20.0 as
    // north and 3.0 as height.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(81, 10.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(82, 20.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(83, 3.0, 0));
    COGOApplC* const pCogo = cogo();
    // A height unlike the target's 3.0 shows which of the methods writes the height and which
    // leave it alone.
    pCogo->m_dH2 = 7.0;

    // The traverse has only point 1, so point 2 is refused, and a refusal must not write anything.
    EXPECT_FALSE(pCogo->takeTraPoint(2));
    EXPECT_TRUE(isUnset(pCogo->m_dE2));
    EXPECT_EQ(7.0, pCogo->m_dH2);

    // The extension has to come before the inverse here: it leaves the 7.0 standing, and the
    // inverse then replaces it with 3.0. The other way round, the kept height could not be seen.
    EXPECT_TRUE(pCogo->takeExtenPoint(2));
    EXPECT_DOUBLE_EQ(10.0, pCogo->m_dE2);
    EXPECT_DOUBLE_EQ(20.0, pCogo->m_dN2);
    EXPECT_EQ(7.0, pCogo->m_dH2) << "only the inverse takes the height";

    EXPECT_TRUE(pCogo->takeInvPoint(2));
    EXPECT_DOUBLE_EQ(3.0, pCogo->m_dH2);

    // Which points each task has.
    struct CaseS {
        // A pointer to a member function lets one loop call all nine methods; last is the highest
        // point number that the method accepts.
        bool (COGOApplC::*take)(short);
        short last;
    };
    const CaseS cases[] = {{&COGOApplC::takeInvPoint, 2},  {&COGOApplC::takeTraPoint, 1},
                           {&COGOApplC::takeBBPoint, 2},   {&COGOApplC::takeBDPoint, 2},
                           {&COGOApplC::takeDDPoint, 2},   {&COGOApplC::takeFPPoint, 4},
                           {&COGOApplC::takeDOPoint, 3},   {&COGOApplC::takeSPDOPoint, 2},
                           {&COGOApplC::takeExtenPoint, 2}};
    for (const CaseS& c : cases) {
        // The range reaches past both ends of the valid numbers. takeFPPoint, with last 4, must
        // refuse 0, accept 1 to 4 and refuse 5; takeTraPoint accepts 1 alone.
        for (short k = 0; k <= 5; ++k) {
            EXPECT_EQ(k >= 1 && k <= c.last, (pCogo->*c.take)(k)) << "case " << (&c - cases) << " k " << k;
        }
    }
    EXPECT_EQ("A2", text(pCogo->m_ptId2)) << "ids are the measure dialog's";
    // Setting a point with a height is refused for point 3, while point 5 is accepted with east
    // and north only.
    EXPECT_FALSE(pCogo->setTaskPointENH(3, 1.0, 2.0, 3.0));
    EXPECT_TRUE(pCogo->setTaskPointEN(5, 1.0, 2.0));
}

// Adds a stored job to the COGO fixture, so that a test can store points in it and have a lookup
// find them by id.
class COGOLookupTest : public COGOApplTest {
protected:
    // The base class sets up first. The job header is then stored before the job is named in the
    // system value, so the name refers to a job that exists.
    void SetUp() override
    {
        COGOApplTest::SetUp();
        FSJobInfoC header;
        header.setJobName("JOB1");
        ASSERT_TRUE(header.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "JOB1"));
    }
    // The ASSERT macro requires a function that returns void. When it fails, it records the
    // failure and leaves this helper only, not the calling test.
    static void storePoint(const char* i_pcId, double i_e, double i_n, double i_h)
    {
        FSFixedPointC point;
        point.setJobName("JOB1");
        point.setPtId(i_pcId);
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        ASSERT_TRUE(point.store());
    }
    // The input dialog of the digits, with point 1 at (100, 200, 5) and
    // point 2 at (300, 400, 6).
    void openInput(const std::vector<int>& i_digits)
    {
        startAtMainMenu();
        for (const int digit : i_digits) {
            press(SimTest::osDigit(digit));
        }
        COGOApplC* const pCogo = cogo();
        // The two points differ in every coordinate, so a lookup that writes into the wrong point,
        // or touches both, shows up in the values.
        pCogo->setTaskPointENH(1, 100.0, 200.0, 5.0);
        pCogo->setTaskPointENH(2, 300.0, 400.0, 6.0);
    }
    // As the lookup ends with the point i_pcId chosen (or none).
    void lookUp(int i_state, const char* i_pcId)
    {
        COGOApplC* const pCogo = cogo();
        pCogo->setApplState(i_state);
        // Clearing the result first keeps a point from an earlier call out of it, so that a null
        // i_pcId really means that nothing was chosen.
        pCogo->getPtSrchResult() = PtSrchResultC();
        if (i_pcId != nullptr) {
            pCogo->getPtSrchResult().searchCurrentJob(WStringC(i_pcId));
        }
        // The flag has to be set before the other program runs, because the result is taken when
        // COGO comes back from it.
        pCogo->setPtSrchStarted(true);
        runSettingsOnTop();
    }
};

TEST_F(COGOLookupTest, PointOnTopOfAnotherClearsBothAndReopensTheSameDialog)
{
    openInput({2, 1}); // bearing-bearing
    // F9 has the east and north of point 1 but another height, 1.0 against 5.0, so the box must
    // come from the plan position alone. State 5 puts the found point into point 2, which then
    // lies on point 1 at (100, 200).
    storePoint("F9", 100.0, 200.0, 1.0);
    DialogAdgC* const pInput = activeDlg();
    const std::size_t before = mark();
    lookUp(5, "F9");
    ASSERT_EQ(CogMsg11254C::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beepsSince(before));
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(pInput, activeDlg()) << "the same dialog object";
    const COGOApplC* const pCogo = cogo();
    // Point 1 is cleared as well, although the lookup was for point 2; both have to be entered
    // again.
    EXPECT_TRUE(isUnset(pCogo->m_dE1) && isUnset(pCogo->m_dN1) && isUnset(pCogo->m_dE2) && isUnset(pCogo->m_dN2));
    EXPECT_TRUE(pCogo->m_ptId1.isEmpty());
    EXPECT_TRUE(pCogo->m_ptId2.isEmpty());
}

TEST_F(COGOLookupTest, FoundPointGoesIntoTheTaskPointOfTheState)
{
    storePoint("K1", 11.0, 22.0, 33.0);
    // The expected values cover both points, so each case also proves that the point not asked for
    // stays as openInput() set it.
    struct CaseS {
        std::vector<int> digits;
        int state;
        double e1, h1, e2, h2;
        const char* id1;
        const char* id2;
    };
    // State 5 traced with K1 at (11, 22, 33): the east of point 2 goes from 300 to 11 and its id
    // from A2 to K1, its height stays 6, and point 1 keeps 100, 5 and A1.
    const CaseS cases[] = {
        // The inverse takes the height. Its dialog refuses FNC, the way to
        // another program here; the state alone chooses the point.
        {{2, 1}, 1, 11.0, 33.0, 300.0, 6.0, "K1", "A2"},
        {{2, 1}, 4, 11.0, 5.0, 300.0, 6.0, "K1", "A2"},  // bearing-bearing does not
        {{2, 1}, 5, 100.0, 5.0, 11.0, 6.0, "A1", "K1"},
    };
    for (const CaseS& c : cases) {
        openInput(c.digits);
        DialogAdgC* const pInput = activeDlg();
        lookUp(c.state, "K1");
        EXPECT_EQ(pInput, activeDlg());
        const COGOApplC* const pCogo = cogo();
        EXPECT_EQ(c.e1, pCogo->m_dE1) << c.state;
        EXPECT_EQ(c.h1, pCogo->m_dH1) << c.state;
        EXPECT_EQ(c.e2, pCogo->m_dE2) << c.state;
        EXPECT_EQ(c.h2, pCogo->m_dH2) << c.state;
        EXPECT_EQ(c.id1, text(pCogo->m_ptId1)) << c.state;
        EXPECT_EQ(c.id2, text(pCogo->m_ptId2)) << c.state;
        // openInput() starts COGO anew for each case, so the running one is first left by ESC
        // until only the application below it remains.
        while (nofAppls() > 1) {
            press(SimTest::OS_KEY_ESC);
        }
    }
}

TEST_F(COGOLookupTest, LookupWithoutAChoiceOrWithoutPositionChangesNothing)
{
    // HUGE_VAL as east leaves the point without a position, although it can be found and has a
    // north and a height.
    storePoint("NP", HUGE_VAL, 22.0, 33.0);
    openInput({2, 1});
    DialogAdgC* const pInput = activeDlg();
    const std::size_t before = mark();
    // State 4 waits for point 1, but nothing was chosen; this must pass silently, unlike the found
    // point without a position below, which brings up a box.
    lookUp(4, nullptr);
    EXPECT_EQ(pInput, activeDlg()) << "no box";
    EXPECT_TRUE(beepsSince(before).empty());

    lookUp(4, "NP");
    ASSERT_EQ(CogMsg11093C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(pInput, activeDlg());
    EXPECT_EQ(100.0, cogo()->m_dE1);
    EXPECT_EQ("A1", text(cogo()->m_ptId1));
}

// The input dialog's find, list and enter start the point lookup for the
// focused point; its choice comes back into that point.
TEST_F(COGOLookupTest, PointSoftkeysStartTheLookupForTheFocusedPoint)
{
    storePoint("F9", 7.0, 8.0, 9.0);
    openInput({2, 1}); // bearing-bearing: point 1, bearing 1, point 2
    DialogAdgC* const pInput = activeDlg();
    // The id is put into point 2 beforehand, since find hands the id of the focused point to the
    // lookup.
    cogo()->m_ptId2 = WStringC("F9");
    // Two steps down move the focus from point 1 over bearing 1 to point 2. The focus alone
    // decides which point the softkeys serve.
    press(OS_KEY_DOWN);
    press(OS_KEY_DOWN);
    press(SimTest::OS_KEY_F2); // find
    ASSERT_EQ(PtSrchC::DLG_LIST, shownId());
    // The lookup is an application of its own. The cast gives null if any other program is the
    // active one, which the next check catches.
    auto* pSearch = dynamic_cast<PtSrchC*>(YantelC::getInstance()->getActiveAppl());
    ASSERT_NE(nullptr, pSearch);
    EXPECT_EQ("F9", text(pSearch->getPointId()));
    EXPECT_EQ(nullptr, cogo()) << "the lookup runs on top of COGO";
    *pSearch->getResultPtr() = PtSrchC::SR_FIXPOINT;
    // The result was set to a fixed point just before, so this ESC counts as a choice and F9 is
    // taken over. The ESC after the list further down has no such result and leaves point 2 as it
    // is.
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(pInput, activeDlg()) << "the same dialog object";
    const COGOApplC* const pCogo = cogo();
    // The softkey itself set state 5, the same one that lookUp() is given for point 2 of this
    // dialog.
    EXPECT_EQ(5, pCogo->getApplState());
    EXPECT_EQ("F9", text(pCogo->m_ptId2));
    EXPECT_EQ(7.0, pCogo->m_dE2);
    EXPECT_EQ(8.0, pCogo->m_dN2);
    EXPECT_EQ(6.0, pCogo->m_dH2) << "the height stays outside the inverse";
    EXPECT_EQ(100.0, pCogo->m_dE1);

    press(SimTest::OS_KEY_F3); // list: all points
    ASSERT_EQ(PtSrchC::DLG_LIST, shownId());
    // Each softkey starts a new lookup, so the pointer is fetched again; the earlier one belonged
    // to a lookup that has ended.
    pSearch = dynamic_cast<PtSrchC*>(YantelC::getInstance()->getActiveAppl());
    ASSERT_NE(nullptr, pSearch);
    EXPECT_EQ("*", text(pSearch->getPointId()));
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(pInput, activeDlg());
    EXPECT_EQ(7.0, cogo()->m_dE2) << "left without a choice";

    // Enter takes two keys, F4 and then F1. Like find it passes on the id of the focused point,
    // but it opens the coordinate entry instead of the list.
    press(OS_KEY_F4);
    press(SimTest::OS_KEY_F1); // enter
    EXPECT_EQ(PtSrchC::DLG_COORD_ENTRY, shownId());
    pSearch = dynamic_cast<PtSrchC*>(YantelC::getInstance()->getActiveAppl());
    ASSERT_NE(nullptr, pSearch);
    EXPECT_EQ("F9", text(pSearch->getPointId()));
}

TEST_F(COGOApplTest, FncInTheTraverseDialogRunsAProgramAndComesBackToTheSameDialog)
{
    startAtMainMenu();
    press(SimTest::osDigit(1));
    press(SimTest::osDigit(2));
    ASSERT_EQ(TraSetDlgC::DLG_ID, shownId());
    DialogAdgC* const pInput = activeDlg();
    // The distance is set after the dialog has opened, because choosing the traverse unsets it.
    // That 12.5 is still there afterwards shows that the way back does not go through the task
    // choice again.
    cogo()->m_dDist = 12.5;
    runSettingsOnTop();
    EXPECT_EQ(TraSetDlgC::DLG_ID, shownId());
    EXPECT_EQ(pInput, activeDlg());
    EXPECT_EQ(12.5, cogo()->m_dDist);
    // After the interruption ESC must still lead to the menu from which the dialog was opened.
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(InvTraDlgC::DLG_ID, shownId());
}

TEST_F(COGOApplTest, RecordedBoxIsSilentAndGoesTheOthersBeepAndWait)
{
    const std::size_t before = mark();
    show(boxtest::run<CogMsg11090C>());
    EXPECT_EQ(CogMsg11090C::DIALOG_ID, shownId());
    // The two steps pin down the moment of closing: the box still stands after 799 and is gone
    // with the one more that makes 800.
    advance(799);
    EXPECT_EQ(CogMsg11090C::DIALOG_ID, shownId());
    advance(1);
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
    EXPECT_TRUE(beepsSince(before).empty());

    const std::vector<std::function<int(CommandC*&)>> boxes = {
        boxtest::run<CogMsg11093C>(), boxtest::run<CogMsg11096C>(), boxtest::run<CogMsg11099C>(),
        boxtest::run<CogMsg11102C>(), boxtest::run<CogMsg11251C>(), boxtest::run<CogMsg11254C>(),
        boxtest::run<CogMsg11257C>(), boxtest::run<CogMsg11260C>(), boxtest::run<CogMsg11267C>()};
    int i = 0;
    for (const auto& box : boxes) {
        const std::size_t start = mark();
        show(box);
        const AdgetC::IdT id = shownId();
        // Without this check a box that never appeared would go unnoticed in the waiting test,
        // since the program dialog would simply stay where it is.
        EXPECT_NE(boxtest::PROGRAM_DLG, id) << i;
        EXPECT_EQ(ALARM, beepsSince(start)) << id;
        // 60000 is far beyond the 800 after which the recorded box closes by itself, so these
        // boxes wait for a key.
        advance(60000);
        EXPECT_EQ(id, shownId()) << "waits";
        // The closing key alternates from box to box: box 0 is closed by F1 and must return 1, box
        // 1 by ESC and must return 0, and so on through all nine.
        press(i % 2 == 0 ? SimTest::OS_KEY_F1 : SimTest::OS_KEY_ESC);
        EXPECT_EQ(boxtest::PROGRAM_DLG, shownId()) << id;
        EXPECT_EQ(i % 2 == 0 ? 1 : 0, s_result) << id;
        ++i;
    }
}

} // namespace
