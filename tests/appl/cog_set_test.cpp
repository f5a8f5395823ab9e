// The COGO input dialogs on the whole road: fields bound to the task data,
// the refusals of measure and compute, the computation that opens the
// task's result dialog, and the measure dialog they open.
#include <gtest/gtest.h>

#include <functional>

#include "appl/cog/cog_mea.h"
#include "appl/cog/cog_msg.h"
#include "appl/cog/cog_res.h"
#include "appl/cog/cog_set.h"
#include "lib_mmi/mmi.h"
#include "cog_fixture.h"

namespace {

using namespace cogtest;


// Drives the input dialogs by key presses and reads the outcome from the task data. Values that
// are not themselves under test are written straight into that data, past the checks the fields
// make on entry.
class COGOSetTest : public COGOApplTest {
protected:
    // The input dialog of the menu digits, from the main menu.
    void open(std::initializer_list<int> i_digits)
    {
        startAtMainMenu();
        for (const int digit : i_digits) {
            press(SimTest::osDigit(digit));
        }
    }
    // The compute softkey: the same key in every input dialog, on the
    // second level after ENTER.
    void pressCompute()
    {
        press(OS_KEY_F4);
        press(SimTest::OS_KEY_F2);
    }
    void down(int i_times)
    {
        for (int i = 0; i < i_times; ++i) {
            press(OS_KEY_DOWN);
        }
    }
    // Takes digits, '.' and '-' only, as any other character would be turned into a digit key by
    // subtraction. The sign is a key of its own and may follow the digits: "0.001-" enters -0.001.
    // ENTER closes the entry.
    void type(const char* i_pcDigits)
    {
        for (const char* p = i_pcDigits; *p != '\0'; ++p) {
            press(*p == '.' ? SimTest::OS_KEY_POINT : *p == '-' ? SimTest::OS_KEY_SIGN : SimTest::osDigit(*p - '0'));
        }
        press(SimTest::OS_KEY_ENTER);
    }
    // HUGE_VAL leaves a value unset, which is how a test gives a point without a height.
    void setPoints12(double i_e1, double i_n1, double i_h1, double i_e2, double i_n2, double i_h2)
    {
        cogo()->setTaskPointENH(1, i_e1, i_n1, i_h1);
        cogo()->setTaskPointENH(2, i_e2, i_n2, i_h2);
    }
};

// The differences are 30 east, 40 north and -2.5 in height. That gives a bearing of atan(30/40) =
// 0.6435011, a distance of 50, a slope distance of sqrt(2500 + 6.25) = 50.062 and a grade of
// -2.5/50 = -5.0%.
TEST_F(COGOSetTest, InverseComputeOpensItsResultWithTheValues)
{
    open({1, 1});
    ASSERT_EQ(InvSetDlgC::DLG_ID, shownId());
    setPoints12(1000, 2000, 50, 1030, 2040, 47.5);
    pressCompute();
    ASSERT_EQ(InvResDlgC::DLG_ID, shownId());
    const COGOApplC* const pCogo = cogo();
    EXPECT_NEAR(0.6435011, pCogo->m_dBearing1, 1e-7);
    EXPECT_NEAR(50.000, pCogo->m_dDist, 1e-9);
    EXPECT_NEAR(50.062, pCogo->m_dSlopeDist, 5e-4);
    EXPECT_NEAR(-2.5, pCogo->m_dHeightDiff, 1e-9);
    EXPECT_EQ("-5.0%", text(pCogo->m_gradeText));
}

TEST_F(COGOSetTest, BearingDistanceWithTwoSolutionsOpensItsResult)
{
    open({2, 2});
    // The heights stay unset, so this also shows that the intersection is computed without them.
    setPoints12(0, 0, HUGE_VAL, 10, 50, HUGE_VAL);
    cogo()->m_dBearing1 = 0.0;
    cogo()->m_dDist2 = 20.0;
    pressCompute();
    ASSERT_EQ(BDResDlgC::DLG_ID, shownId());
    const COGOApplC* const pCogo = cogo();
    EXPECT_NEAR(0.0, pCogo->m_dE3, 1e-9);
    // The nearer meeting along the bearing goes to point 3 and the farther one to point 4: 50 -
    // 17.321 and 50 + 17.321, where 17.321 is sqrt(20² - 10²).
    EXPECT_NEAR(32.679, pCogo->m_dN3, 5e-4);
    EXPECT_NEAR(0.0, pCogo->m_dE4, 1e-9);
    EXPECT_NEAR(67.321, pCogo->m_dN4, 5e-4);
    EXPECT_EQ("Brg-Dist Intersection", text(pCogo->getTaskName()));
}

// Every input dialog, compute pressed on the same key in each.
TEST_F(COGOSetTest, ComputeWithARequiredItemUnsetShowsItsBoxAndStays)
{
    struct CaseS {
        // The digits behind each list live as long as the array of cases only because CaseS is an
        // aggregate. A constructor taking the list would leave it pointing at digits that are
        // gone.
        std::initializer_list<int> digits;
        std::function<void(COGOApplC&)> fill; // all but one required item
    };
    // Some cases lack a whole point, bearing or distance. Inverse (1, 1) and the case 3, 1 lack
    // just an easting, so a point with only its northing must count as unset too.
    const CaseS cases[] = {
        {{1, 1}, [](COGOApplC& a) { a.setTaskPointEN(1, 1, 2); a.m_dN2 = 3; }},
        {{1, 2}, [](COGOApplC& a) { a.setTaskPointEN(1, 1, 2); a.m_dBearing1 = 1; }},
        {{2, 1}, [](COGOApplC& a) { a.setTaskPointEN(1, 1, 2); a.setTaskPointEN(2, 3, 4); a.m_dBearing1 = 1; }},
        {{2, 2}, [](COGOApplC& a) { a.setTaskPointEN(1, 1, 2); a.setTaskPointEN(2, 3, 4); a.m_dBearing1 = 1; }},
        {{2, 3}, [](COGOApplC& a) { a.setTaskPointEN(1, 1, 2); a.setTaskPointEN(2, 3, 4); a.m_dDist1 = 1; }},
        {{2, 4}, [](COGOApplC& a) { a.setTaskPointEN(1, 1, 2); a.setTaskPointEN(2, 3, 4); a.setTaskPointEN(3, 5, 6); }},
        {{3, 1}, [](COGOApplC& a) { a.setTaskPointEN(1, 1, 2); a.setTaskPointEN(2, 3, 4); a.m_dN3 = 5; }},
        {{3, 2}, [](COGOApplC& a) { a.setTaskPointEN(1, 1, 2); a.setTaskPointEN(2, 3, 4); a.m_dOffset = 1; }},
        {{4}, [](COGOApplC& a) { a.setTaskPointEN(1, 1, 2); a.setTaskPointEN(2, 3, 4); }},
    };
    for (const CaseS& c : cases) {
        open(c.digits);
        // Taken from the screen, so the table needs no dialog ids; the same id must be shown again
        // once the box is closed.
        const AdgetC::IdT input = shownId();
        c.fill(*cogo());
        const std::size_t before = mark();
        pressCompute();
        EXPECT_EQ(CogMsg11260C::DIALOG_ID, shownId()) << input;
        EXPECT_EQ(ALARM, beepsSince(before)) << input;
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(input, shownId());
        // Leaves the task until only one application is left, since the next case starts from the
        // main menu. The limit of five keeps a dialog that will not close from hanging the test.
        for (int i = 0; i < 5 && nofAppls() > 1; ++i) {
            press(SimTest::OS_KEY_ESC);
        }
        ASSERT_EQ(1, nofAppls());
    }
}

// Covers both places where a negative distance is caught: on entry in the traverse, and on compute
// in the bearing-distance intersection. In both the value is unset once the box is closed.
TEST_F(COGOSetTest, NegativeDistancesAreRefusedAndUnset)
{
    open({1, 2});
    down(2);
    type("0.001-");
    ASSERT_EQ(CogMsg11257C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_TRUE(isUnset(cogo()->m_dDist));
    // Typed without moving the focus, so the value reaches the distance only if closing the box
    // put the focus back there.
    type("5");
    EXPECT_EQ(5.0, cogo()->m_dDist) << "the focus came back to the distance";
    down(3);
    type("0");
    EXPECT_EQ(TraSetDlgC::DLG_ID, shownId()) << "0 passes";

    // Bearing-distance: compute checks distance 2 before anything else.
    press(SimTest::OS_KEY_ESC);
    press(SimTest::OS_KEY_ESC);
    press(SimTest::osDigit(2));
    press(SimTest::osDigit(2));
    // Set past the field's own check so that compute meets it. The points have no position either,
    // so the box shown tells which check comes first.
    cogo()->m_dDist2 = -1.0;
    pressCompute();
    EXPECT_EQ(CogMsg11257C::DIALOG_ID, shownId()) << "not 11260";
    press(SimTest::OS_KEY_F1);
    EXPECT_TRUE(isUnset(cogo()->m_dDist2));
}

// Separates two refusals: 11099 where the id is missing, 11251 where the focus is on no point
// field at all. Only a point field that holds an id opens the measure dialog.
TEST_F(COGOSetTest, MeasureNeedsAFocusedPointWithAnId)
{
    open({1, 1});
    down(3); // the inverse distance
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(CogMsg11099C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    press(SimTest::OS_KEY_ESC);
    press(SimTest::OS_KEY_ESC);

    press(SimTest::osDigit(2));
    press(SimTest::osDigit(1));
    down(1); // bearing 1
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(CogMsg11251C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    press(SimTest::OS_KEY_F2); // find, without a point field
    EXPECT_EQ(CogMsg11251C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);

    down(1); // point 2, "A2"
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(COGOMeaDlgC::DLG_ID, shownId());
    EXPECT_EQ(5, cogo()->getApplState());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(BBSetDlgC::DLG_ID, shownId()) << "a new input dialog of the task";
}

TEST_F(COGOSetTest, NamingAPointAnewTakesItsPosition)
{
    open({1, 2});
    COGOApplC* const pCogo = cogo();
    pCogo->setTaskPointEN(1, 1, 2);
    // Bearing and distance are given so that the lost easting is the only thing compute can
    // refuse.
    pCogo->m_dBearing1 = 1.0;
    pCogo->m_dDist = 10.0;
    // The focus of a dialog just opened is on the id of point 1, so the digits rename that point.
    type("7");
    EXPECT_EQ("7", text(pCogo->m_ptId1));
    EXPECT_TRUE(isUnset(pCogo->m_dE1));
    EXPECT_EQ(2.0, pCogo->m_dN1) << "only the easting";
    pressCompute();
    EXPECT_EQ(CogMsg11260C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
}

TEST_F(COGOSetTest, TraverseFromInverseTakesTheTargetAsPoint2)
{
    open({1, 1});
    // The system values the traverse takes as its point 2: 81 arrives as the easting and 83 as the
    // height.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(81, 10.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(82, 20.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(83, 3.0, 0));
    press(OS_KEY_F4);
    press(SimTest::OS_KEY_F3);
    EXPECT_EQ(InvSetDlgC::DLG_ID, shownId()) << "points without position: nothing";
    // Point 2 gets 4, 5, 6 on purpose: finding 10 and 3 afterwards shows that the target replaced
    // it and was not merely filled in.
    setPoints12(1, 2, 3, 4, 5, 6);
    press(SimTest::OS_KEY_F3); // the bar stays on its second level

    EXPECT_EQ(TraSetDlgC::DLG_ID, shownId());
    EXPECT_DOUBLE_EQ(10.0, cogo()->m_dE2);
    EXPECT_DOUBLE_EQ(3.0, cogo()->m_dH2);
    EXPECT_EQ(0.0, cogo()->m_dOffset);
}

// Picking the start point computes at once when that point and the
// distance are set; the computation judges the rest. Compute takes the
// list's current entry, the first until another is picked.
TEST_F(COGOSetTest, ExtensionComputesFromThePickedStartPoint)
{
    open({4});
    COGOApplC* const pCogo = cogo();
    pCogo->setTaskPointEN(1, 0, 0);
    pCogo->m_dDist = 5.0;
    down(3); // the start point list
    // The list starts on A1, so this key moves it to A2. The pick is kept even though nothing is
    // computed.
    press(OS_KEY_RIGHT);
    EXPECT_EQ(ExtenSetDlgC::DLG_ID, shownId()) << "point 2 has no position: nothing";
    EXPECT_EQ("A2", text(pCogo->m_extenPtId));
    // With two entries the list wraps round, from A2 back to A1.
    press(OS_KEY_RIGHT);
    ASSERT_EQ(CogMsg11096C::DIALOG_ID, shownId()) << "point 1 picked, computed with point 2 unset";
    EXPECT_EQ("A1", text(pCogo->m_extenPtId));
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(ExtenSetDlgC::DLG_ID, shownId());

    // Point 2 now lies 10 north of point 1. Extending by 5 from point 2 gives northing 15, while
    // starting from point 1 would not.
    pCogo->setTaskPointEN(2, 0, 10);
    press(OS_KEY_RIGHT);
    ASSERT_EQ(ExtenResDlgC::DLG_ID, shownId()) << "point 2 picked";
    EXPECT_EQ("A2", text(pCogo->m_extenPtId));
    EXPECT_EQ(15.0, pCogo->m_dN3);
    EXPECT_EQ("Extension", text(pCogo->getTaskName()));

    press(SimTest::OS_KEY_F3);
    press(SimTest::OS_KEY_F1); // a new extension: a new list
    pCogo->setTaskPointEN(1, 0, 0);
    pCogo->setTaskPointEN(2, 0, 10);
    // The new task cleared the distance, so it is given again. A1 is expected below although A2
    // was picked last, because the new list starts at its first entry.
    pCogo->m_dDist = 2.0;
    pressCompute();
    ASSERT_EQ(ExtenResDlgC::DLG_ID, shownId());
    EXPECT_EQ("A1", text(pCogo->m_extenPtId));
}

TEST_F(COGOSetTest, FncOpensTheFncMenuFromAllButTheInverse)
{
    // Called once for the whole loop, so each pass has to find its own way back to the main menu
    // before the next digits are pressed.
    startAtMainMenu();
    const std::vector<std::vector<int>> inputs = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {4}};
    for (const auto& digits : inputs) {
        for (const int digit : digits) {
            press(SimTest::osDigit(digit));
        }
        const AdgetC::IdT input = shownId();
        const std::size_t before = mark();
        press(SimTest::OS_KEY_FNC);
        if (input == InvSetDlgC::DLG_ID) {
            EXPECT_EQ(input, shownId());
            EXPECT_EQ(ALARM, beepsSince(before));
        } else {
            EXPECT_EQ(FncDlgC::DLG_FNC, shownId()) << input;
            // A program of the FNC menu, and back.
            for (int i = 0; i < 4; ++i) {
                press(OS_KEY_F4);
            }
            press(SimTest::OS_KEY_F1);
            press(SimTest::OS_KEY_ESC);
            EXPECT_EQ(input, shownId());
        }
        // The dialogs lie at different depths, {4} one digit down and the others two, so ESC is
        // pressed until the main menu shows, three times at most.
        for (int i = 0; i < 3 && shownId() != MAIN; ++i) {
            press(SimTest::OS_KEY_ESC);
        }
        ASSERT_EQ(MAIN, shownId());
    }
}

// A dialog counts as valid only while its fields can be found under their ids. Each field is taken
// out of the registry alone and put back before the next, so a failure points to one id.
TEST_F(COGOSetTest, AnAngleOrDistanceFieldThatLostItsIdMakesTheDialogInvalid)
{
    // The traverse input: bearing 11107, distance 11108, offset 11109.
    open({1, 2});
    ASSERT_EQ(TraSetDlgC::DLG_ID, shownId());
    DialogAdgC* const pDlg = activeDlg();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_TRUE(pDlg->isValid());
    for (const AdgetC::IdT id : {11107, 11108, 11109}) {
        SCOPED_TRACE(id);
        AdgetC* const pField = MmiC::s_registry.unregisterId(id);
        ASSERT_NE(nullptr, pField);
        EXPECT_FALSE(pDlg->isValid());
        // The same field goes back under its old id; otherwise the following ids would find the
        // dialog invalid already and prove nothing.
        ASSERT_TRUE(MmiC::s_registry.registerAdg(pField, id));
        EXPECT_TRUE(pDlg->isValid());
    }
}

} // namespace
