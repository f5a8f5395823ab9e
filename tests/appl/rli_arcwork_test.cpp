// Measuring against the arc and staking out from it: the arc of centre C
// and start point S walked through the simulator's UI package.
#include <algorithm>

#include <gtest/gtest.h>

#include "appl/com/com_msg.h"
#include "appl/com/rli_math.h"
#include "lib_fld/fs_hgt.h"
#include "lib_mmi/rstring.h"
#include "rli_fixture.h"

namespace {

using namespace rlitest;

class RefArcWorkTest : public RefLineTest {
protected:
    static constexpr std::uint16_t OS_KEY_F4 = SimTest::OS_KEY_F3 + 1;
    // The arc of centre (500, 500, H 10) and start (500, 520), R 20, in its
    // result dialog.
    void atArcResult()
    {
        storeFixed("C", 500.0, 500.0, 10.0);
        storeFixed("S", 500.0, 520.0, 10.0);
        arcMethod(2);
        searchEnds("C");
        searchEnds("S");
        ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
        ASSERT_NEAR(20.0, data().getRadius(), 1e-9);
    }
    // A distance measured at the target E, N, H.
    void measureAt(double i_dEast, double i_dNorth, double i_dHeight)
    {
        sightOnto(i_dEast, i_dNorth, i_dHeight);
        softkey(1); // DIST
    }
    static std::string word(UIDescriptionC::TxtIdT i_id) { return text(RStringC(i_id)); }
    // The quarter circle of R 20 from its centre (0, 0), start (0, 20) and
    // end point (20, 0), in its result dialog.
    void atQuarterCircle()
    {
        storeFixed("C", 0.0, 0.0, 0.0);
        storeFixed("S", 0.0, 20.0, 0.0);
        storeFixed("E", 20.0, 0.0, 0.0);
        arcMethod(3);
        searchEnds("C");
        searchEnds("S");
        searchEnds("E");
        ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    }
    // The full circle of R 10 around (500, 500), in its result dialog.
    void atCircleOfTen()
    {
        storeFixed("C", 500.0, 500.0, 10.0);
        storeFixed("S", 500.0, 510.0, 10.0);
        arcMethod(2);
        searchEnds("C");
        searchEnds("S");
        ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    }
    static AdgetC::IdT focusedId()
    {
        const DialogAdgC* pDlg = YantelC::getInstance()->getActiveAppl()->getActiveDlg();
        const PageWdgC* pPage = pDlg->getDialogWdg() != nullptr ? pDlg->getDialogWdg()->getCurrentPage() : nullptr;
        const LeafWdgC* pLeaf = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
        return pLeaf != nullptr ? pLeaf->getAdgId() : AdgetC::ADG_INVALID;
    }
    // Recomputes the values as every return to the dialog does: the EDM
    // set-up opened and left.
    void recalc()
    {
        softkey(6); // EDM
        ASSERT_EQ(3, YantelC::getInstance()->getNofAppls());
        press(SimTest::OS_KEY_ESC);
    }
};

// Arc length clockwise from the start point, radial offset towards the
// centre and height against the centre of measured points.
// Measuring to the arc: its softkey levels lead on by F4 and back to the
// first, and ENTER on the point id keeps the focus there.
TEST_F(RefArcWorkTest, SoftkeyLevelsLeadOnAndBackAndThePointIdKeepsTheFocus)
{
    atArcResult();
    softkey(1); // MEAS
    ASSERT_EQ(RarcMeaDlgC::DIALOG_ID, shownId());
    expectLevelsLeadOnAndBack("measure to the arc");
    ASSERT_EQ(11871, focusedId());
    type("1234567890123");
    EXPECT_EQ(11871, focusedId()) << "ENTER keeps the point id";
    EXPECT_EQ("1234567890123", text(current<RarcMeaDlgC>()->m_sPtId));
}

TEST_F(RefArcWorkTest, MeasuredPointsAgainstTheArc)
{
    atArcResult();
    softkey(1); // MEAS
    ASSERT_EQ(RarcMeaDlgC::DIALOG_ID, shownId());
    struct CaseS {
        double m_dEast, m_dNorth, m_dHeight;
        double m_dAlong, m_dOffset, m_dHeightDiff;
    };
    const CaseS cases[] = {
        {520.0, 500.0, 11.5, 31.415927, 0.0, 1.5},
        {479.7, 500.0, 9.0, 94.247780, -0.3, -1.0},
        {499.9, 520.0, 10.0, 125.563707, -0.000250, 0.0},
    };
    RarcMeaDlgC* const pDlg = current<RarcMeaDlgC>();
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_dAlong);
        measureAt(c.m_dEast, c.m_dNorth, c.m_dHeight);
        EXPECT_NEAR(c.m_dAlong, pDlg->m_dAlong, 1e-6);
        EXPECT_NEAR(c.m_dOffset, pDlg->m_dOffset, 1e-6);
        EXPECT_NEAR(c.m_dHeightDiff, pDlg->m_dHeightDiff, 1e-9);
        EXPECT_EQ(c.m_dEast, pDlg->m_dEast);
        EXPECT_EQ(c.m_dNorth, pDlg->m_dNorth);
    }
}

// Recording writes the measurement, then the result; box 5740 says so and
// the five fields show "---" until the next measurement.
TEST_F(RefArcWorkTest, RecordingClearsTheResults)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.4, 0));
    atArcResult();
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "A1"));
    softkey(1);
    measureAt(520.0, 500.0, 11.5);
    softkey(2); // REC
    ASSERT_EQ(RLiMsg5740C::DIALOG_ID, shownId());
    advance(600);
    ASSERT_EQ(RarcMeaDlgC::DIALOG_ID, shownId());
    const std::vector<FSAddressC> results = records(FSItemC::FS_RLI_RESULT);
    ASSERT_EQ(1u, results.size());
    FSRliResultC result;
    ASSERT_TRUE(result.restore(results[0]));
    EXPECT_STREQ("A1", result.getPtId());
    EXPECT_DOUBLE_EQ(1.4, result.getValue1());
    EXPECT_NEAR(31.415927, result.getValue2(), 1e-6);
    EXPECT_NEAR(0.0, result.getValue3(), 1e-6);
    EXPECT_NEAR(1.5, result.getValue4(), 1e-9);
    RarcMeaDlgC* const pDlg = current<RarcMeaDlgC>();
    for (const double d : {pDlg->m_dOffset, pDlg->m_dAlong, pDlg->m_dHeightDiff, pDlg->m_dEast, pDlg->m_dNorth}) {
        EXPECT_FALSE(std::isfinite(d));
    }
    EXPECT_EQ("---", shownText(11874).substr(0, 3));
    softkey(4); // back to the result
    EXPECT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
}

// The point method: before a distance the distance to the stake point from
// the station; the turn at Hz 0.9; after a distance the distance to go;
// the record writes the method record, the measurement and the result and
// returns to the point method with its values.
TEST_F(RefArcWorkTest, StakeOutOfAPointOfTheArc)
{
    boxtest::setStatus(121, 0);
    boxtest::setStatus(122, 0);
    ASSERT_EQ(RC_OK, olmetSetSysDouble(84, 450.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(85, 450.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(86, 9.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.3, 0));
    atArcResult();
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "K1"));
    softkey(2); // STAKE
    ASSERT_EQ(RefStakeChDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1); // by point
    ASSERT_EQ(RefArcStakePTDlgC::DIALOG_ID, shownId());
    RefArcStakePTDlgC* const pPoint = current<RefArcStakePTDlgC>();
    pPoint->m_dChainage = 25.0;
    pPoint->m_dOffset = -1.5;
    softkey(0); // CONT
    ASSERT_EQ(RArcStoMeaDlgC::DIALOG_ID, shownId());
    RArcStoMeaDlgC* const pDlg = current<RArcStoMeaDlgC>();
    EXPECT_NEAR(90.446172, pDlg->m_dDistToGo, 1e-6);
    for (const AdgetC::IdT id : {11982, 11983, 11981}) {
        EXPECT_EQ("---", shownText(id).substr(0, 3)) << id;
    }
    ASSERT_EQ(RC_OK, olmetSetSysDouble(21, 0.9, 0));
    recalc();
    EXPECT_NEAR(-0.007889, pDlg->m_dTurn, 1e-6);
    EXPECT_EQ(word(RLiStoMeaBaseDlgC::TXT_LEFT), text(pDlg->m_sTurnText));
    // The simulator adds 4 mm to the slope distance: a horizontal distance
    // of 60, less the curvature of the level sight (nanometres).
    postMeasurement(0.9, LEVEL_SIGHT, true, 59.996, RC_OK);
    settle();
    softkey(1); // DIST
    ASSERT_NEAR(60.0, boxtest::sysValue(32), 1e-6);
    EXPECT_NEAR(30.446172, pDlg->m_dDistToGo, 1e-6);
    EXPECT_EQ(word(RLiStoMeaBaseDlgC::TXT_AHEAD), text(pDlg->m_sDistText));

    softkey(2); // REC
    ASSERT_EQ(RLiMsg5740C::DIALOG_ID, shownId());
    advance(600);
    ASSERT_EQ(RefArcStakePTDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(25.0, current<RefArcStakePTDlgC>()->m_dChainage);
    EXPECT_EQ(-1.5, current<RefArcStakePTDlgC>()->m_dOffset);
    std::vector<int> kinds;
    FSJobItemIteratorC items;
    items.init("JOB1");
    items.start(false);
    FSAddressC wanted, result;
    for (int i = 0; i < items.total(); ++i, items.next()) {
        const int kind = FSItemC::getItemType(items.current());
        if (kind == FSItemC::FS_RAR_STAKE_PT || kind == FSItemC::FS_RLI_RESULT ||
            (kind == FSItemC::FS_MEASUREMENT && !kinds.empty())) {
            kinds.push_back(kind);
            (kind == FSItemC::FS_RAR_STAKE_PT ? wanted : result) = items.current();
        }
    }
    EXPECT_EQ((std::vector<int>{FSItemC::FS_RAR_STAKE_PT, FSItemC::FS_MEASUREMENT, FSItemC::FS_RLI_RESULT}), kinds);
    FSRarStakePtC point;
    ASSERT_TRUE(point.restore(wanted));
    EXPECT_STREQ("K1", point.getPtId());
    EXPECT_EQ(25.0, point.getValue1());
    EXPECT_DOUBLE_EQ(1.3, point.getValue2());
    EXPECT_EQ(-1.5, point.getValue3());
    EXPECT_EQ('s', point.getApplicationId());
    FSRliResultC resultRecord;
    ASSERT_TRUE(resultRecord.restore(result));
    EXPECT_STREQ("K1", resultRecord.getPtId());
}

// The record key measures, records and stays; softkey 11991 measures,
// records and returns to the method.
TEST_F(RefArcWorkTest, RecordKeyStaysAndMeasureAndRecordReturns)
{
    boxtest::setStatus(205, 1);
    atArcResult();
    softkey(2);
    press(SimTest::OS_KEY_F1);
    softkey(0);
    ASSERT_EQ(RArcStoMeaDlgC::DIALOG_ID, shownId());
    postMeasurement(0.9, LEVEL_SIGHT, true, 60.0, RC_OK);
    settle();
    press(OS_KEY_REC_1);
    ASSERT_EQ(RLiMsg5740C::DIALOG_ID, shownId());
    advance(600);
    EXPECT_EQ(RArcStoMeaDlgC::DIALOG_ID, shownId());
    softkey(0); // ALL
    ASSERT_EQ(RLiMsg5740C::DIALOG_ID, shownId());
    advance(600);
    EXPECT_EQ(RefArcStakePTDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(2u, records(FSItemC::FS_RAR_STAKE_PT).size());
}

// A negative chainage is refused when typed and on continue, an unset one
// on continue; box 11996 clears chainage and offset.
TEST_F(RefArcWorkTest, PointMethodRefusesANegativeOrMissingChainage)
{
    atArcResult();
    softkey(2);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RefArcStakePTDlgC::DIALOG_ID, shownId());
    press(BoxesTest::OS_KEY_DOWN); // to the chainage
    press(SimTest::OS_KEY_SIGN);
    type("5");
    ASSERT_EQ(RLiMsg11996C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(0.0, current<RefArcStakePTDlgC>()->m_dChainage);
    for (const double dChainage : {-2.0, HUGE_VAL}) {
        current<RefArcStakePTDlgC>()->m_dChainage = dChainage;
        current<RefArcStakePTDlgC>()->m_dOffset = 3.0;
        softkey(0); // CONT
        ASSERT_EQ(RLiMsg11996C::DIALOG_ID, shownId());
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(RefArcStakePTDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(0.0, current<RefArcStakePTDlgC>()->m_dChainage);
        EXPECT_EQ(0.0, current<RefArcStakePTDlgC>()->m_dOffset);
    }
    current<RefArcStakePTDlgC>()->m_dOffset = -7.0;
    softkey(0);
    EXPECT_EQ(RArcStoMeaDlgC::DIALOG_ID, shownId()) << "any offset";
}

// The arc-length method on the full circle of R 20 by steps of 20: the
// first point, next and previous, the rest first after LEFT on the list,
// continue to the measurement and back; a step beyond the arc is refused.
TEST_F(RefArcWorkTest, ArcLengthMethodStepsAlongTheCircle)
{
    atArcResult();
    softkey(2); // STAKE
    press(SimTest::OS_KEY_F2); // by arc length
    ASSERT_EQ(RefArcStakeARCDlgC::DIALOG_ID, shownId());
    RefArcStakeStepDlgC* pDlg = current<RefArcStakeStepDlgC>();
    press(BoxesTest::OS_KEY_DOWN); // the rest
    press(BoxesTest::OS_KEY_DOWN); // the step
    type("200");
    ASSERT_EQ(RLiMsg11996C::DIALOG_ID, shownId()) << "beyond the arc of 125.66";
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RefArcStakeARCDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0.0, pDlg->m_dStep);
    type("20");
    EXPECT_NEAR(20.0, pDlg->m_dChainage, 1e-9);
    EXPECT_EQ(6, data().m_nStepCount);
    softkey(1); // NEXT
    EXPECT_NEAR(40.0, pDlg->m_dChainage, 1e-9);
    softkey(2); // PREV
    EXPECT_NEAR(20.0, pDlg->m_dChainage, 1e-9);
    softkey(2);
    EXPECT_NEAR(20.0, pDlg->m_dChainage, 1e-9) << "not before the first point";

    pDlg->m_dOffset = 0.5;
    softkey(0); // CONT
    ASSERT_EQ(RArcStoMeaDlgC::DIALOG_ID, shownId());
    EXPECT_NEAR(20.0, data().m_dAlong, 1e-9);
    EXPECT_EQ(0.5, data().m_dOffset);
    softkey(4); // NEXT: back to the method
    ASSERT_EQ(RefArcStakeARCDlgC::DIALOG_ID, shownId());
    pDlg = current<RefArcStakeStepDlgC>();
    EXPECT_NEAR(20.0, pDlg->m_dChainage, 1e-9) << "the stored values";
    EXPECT_NEAR(20.0, pDlg->m_dStep, 1e-9);
    softkey(1);
    EXPECT_NEAR(40.0, pDlg->m_dChainage, 1e-9) << "next gives the following point";
}

// LEFT and RIGHT on the distribution list change where the rest of the
// arc goes and move to the first point of the new distribution.
TEST_F(RefArcWorkTest, DistributionListMovesToItsFirstPoint)
{
    atArcResult();
    softkey(2);
    press(SimTest::OS_KEY_F3); // by chord
    ASSERT_EQ(RefArcStakeCHORDDlgC::DIALOG_ID, shownId());
    RefArcStakeStepDlgC* const pDlg = current<RefArcStakeStepDlgC>();
    press(BoxesTest::OS_KEY_DOWN);
    press(BoxesTest::OS_KEY_DOWN);
    type("20");
    const double dFirst = pDlg->m_dChainage;
    ASSERT_NEAR(20.0 * std::acos(0.5), dFirst, 1e-9) << "a chord of R is a sixth of the circle";
    press(BoxesTest::OS_KEY_UP); // the confirmed step moved the focus on
    press(BoxesTest::OS_KEY_UP); // the list
    press(SimTest::OS_KEY_LEFT);
    EXPECT_EQ(text(RStringC(RefArcStakeStepDlgC::TXT_REST_FIRST)), text(pDlg->m_sListText));
    press(SimTest::OS_KEY_RIGHT);
    EXPECT_EQ(text(RStringC(RefArcStakeStepDlgC::TXT_REST_LAST)), text(pDlg->m_sListText));
    EXPECT_NEAR(dFirst, pDlg->m_dChainage, 1e-9);
}

// The chord method on the quarter circle of R 20 (centre, start and end
// point): whole chords of 10, then the end of the arc.
TEST_F(RefArcWorkTest, ChordMethodEndsOnTheEndPoint)
{
    atQuarterCircle();
    softkey(2); // STAKE
    press(SimTest::OS_KEY_F3); // by chord
    ASSERT_EQ(RefArcStakeCHORDDlgC::DIALOG_ID, shownId());
    RefArcStakeStepDlgC* const pDlg = current<RefArcStakeStepDlgC>();
    press(BoxesTest::OS_KEY_DOWN);
    press(BoxesTest::OS_KEY_DOWN);
    type("10");
    std::vector<double> points{pDlg->m_dChainage};
    for (int i = 0; i < 4; ++i) {
        softkey(1); // NEXT
        points.push_back(pDlg->m_dChainage);
    }
    const std::vector<double> expected{10.107210, 20.214420, 30.321631, 31.415927, 31.415927};
    ASSERT_EQ(expected.size(), points.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i], points[i], 1e-6) << i;
    }
}

// A hidden-point target found by the point search is taken as the job
// point measured against the arc.
TEST_F(RefArcWorkTest, HiddenPointTargetFromTheSearchIsTaken)
{
    atArcResult();
    FSHiddenPointTargetC target;
    target.setJobName("JOB1");
    target.setPtId("H7");
    target.setEast(520.0);
    target.setNorth(500.0);
    target.setHeight(11.5);
    ASSERT_TRUE(target.store());
    softkey(1); // MEAS
    ASSERT_EQ(RarcMeaDlgC::DIALOG_ID, shownId());
    RarcMeaDlgC* const pDlg = current<RarcMeaDlgC>();
    pDlg->m_ptSrchResult = PtSrchResultC();
    pDlg->m_ptSrchResult.searchCurrentJob(WStringC("H7"), PtSrchResultC::KIND_MEAS_HIDDEN);
    pDlg->m_bSearchPending = true;
    softkey(10); // EDM covers the program, as the search would
    ASSERT_EQ(3, YantelC::getInstance()->getNofAppls());
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RarcMeaDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(pDlg->m_bJobPoint);
    EXPECT_EQ("H7", text(pDlg->m_sPtId));
    EXPECT_NEAR(31.415927, pDlg->m_dAlong, 1e-6);
    EXPECT_NEAR(1.5, pDlg->m_dHeightDiff, 1e-9);
}

// Status values 11 and 87 in the arc's measure and stake-out dialogs: no
// point id, no reflector height.
TEST_F(RefArcWorkTest, StatusValuesOfTheSameNumberAreLeftAlone)
{
    atArcResult();
    softkey(1); // MEAS
    ASSERT_EQ(RarcMeaDlgC::DIALOG_ID, shownId());
    expectStatusValuesIgnored<RarcMeaDlgC>();
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
    softkey(2); // STAKE
    press(SimTest::OS_KEY_F1); // by point
    ASSERT_EQ(RefArcStakePTDlgC::DIALOG_ID, shownId());
    expectStatusValuesIgnored<RefArcStakePTDlgC>();
    current<RefArcStakePTDlgC>()->m_dChainage = 5.0;
    softkey(0); // CONT
    ASSERT_EQ(RArcStoMeaDlgC::DIALOG_ID, shownId());
    expectStatusValuesIgnored<RArcStoMeaDlgC>();
    press(SimTest::OS_KEY_ESC);
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RefStakeChDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F2); // by arc length
    ASSERT_EQ(RefArcStakeARCDlgC::DIALOG_ID, shownId());
    expectStatusValuesIgnored<RefArcStakeStepDlgC>();
}

// On the full circle of R 10 by arc lengths of 20, LEFT on the list puts
// the rest first, RIGHT from the rest last spreads it.
TEST_F(RefArcWorkTest, RestOfTheCircleGoesWhereTheListSays)
{
    atCircleOfTen();
    softkey(2);
    press(SimTest::OS_KEY_F2); // by arc length
    RefArcStakeStepDlgC* const pDlg = current<RefArcStakeStepDlgC>();
    press(BoxesTest::OS_KEY_DOWN);
    press(BoxesTest::OS_KEY_DOWN);
    type("20");
    ASSERT_NEAR(20.0, pDlg->m_dChainage, 1e-9);
    press(BoxesTest::OS_KEY_UP);
    press(BoxesTest::OS_KEY_UP); // the list
    press(SimTest::OS_KEY_LEFT);
    EXPECT_EQ(text(RStringC(RefArcStakeStepDlgC::TXT_REST_FIRST)), text(pDlg->m_sListText));
    EXPECT_NEAR(22.831853, pDlg->m_dChainage, 1e-6);
    press(SimTest::OS_KEY_RIGHT); // back to the rest last
    EXPECT_NEAR(20.0, pDlg->m_dChainage, 1e-9);
    press(SimTest::OS_KEY_RIGHT);
    EXPECT_EQ(text(RStringC(RefArcStakeStepDlgC::TXT_REST_SPREAD)), text(pDlg->m_sListText));
    EXPECT_NEAR(20.943951, pDlg->m_dChainage, 1e-6);
}

// The chord method in its other two distributions and the angle method on
// the quarter circle of R 20: next walks to the end point and stays there,
// previous walks back to the first point and stays there.
TEST_F(RefArcWorkTest, QuarterCircleInEveryDistributionAndByAngle)
{
    struct CaseS {
        std::uint16_t methodKey;
        const char* step;
        std::uint16_t listKey; // 0 keeps the rest last
        UIDescriptionC::TxtIdT listText;
        std::vector<double> points;
        double tolerance;
    };
    const CaseS cases[] = {
        {SimTest::OS_KEY_F3, "10", SimTest::OS_KEY_LEFT, RefArcStakeStepDlgC::TXT_REST_FIRST,
         {11.201506, 21.308716, 31.415927, 31.415927}, 1e-6},
        {SimTest::OS_KEY_F3, "10", SimTest::OS_KEY_RIGHT, RefArcStakeStepDlgC::TXT_REST_SPREAD,
         {10.471976, 20.943951, 31.415927, 31.415927}, 1e-6},
        // 0.5 rad as the field takes it in gon, to four decimals.
        {OS_KEY_F4, "31.8310", 0, RefArcStakeStepDlgC::TXT_REST_LAST, {10.0, 20.0, 30.0, 31.415927}, 1e-4},
    };
    atQuarterCircle();
    softkey(2); // STAKE
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.step + std::string(c.methodKey == OS_KEY_F4 ? " gon" : " m chord"));
        ASSERT_EQ(RefStakeChDlgC::DIALOG_ID, shownId());
        press(c.methodKey);
        RefArcStakeStepDlgC* const pDlg = current<RefArcStakeStepDlgC>();
        press(BoxesTest::OS_KEY_DOWN);
        press(BoxesTest::OS_KEY_DOWN);
        type(c.step);
        if (c.listKey != 0) {
            press(BoxesTest::OS_KEY_UP);
            press(BoxesTest::OS_KEY_UP); // the list
            press(c.listKey);
        }
        EXPECT_EQ(word(c.listText), text(pDlg->m_sListText));
        std::vector<double> points{pDlg->m_dChainage};
        for (std::size_t i = 1; i < c.points.size(); ++i) {
            softkey(1); // NEXT
            points.push_back(pDlg->m_dChainage);
        }
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(c.points[i], points[i], c.tolerance) << i;
        }
        softkey(2); // PREV from the end: the last whole step
        const auto last = std::find(c.points.begin(), c.points.end(), c.points.back());
        EXPECT_NEAR(*(last - 1), pDlg->m_dChainage, c.tolerance);
        for (int i = 0; i < 4; ++i) {
            softkey(2);
        }
        EXPECT_NEAR(c.points[0], pDlg->m_dChainage, c.tolerance) << "stays at the first point";
        press(SimTest::OS_KEY_ESC); // back to the method choice
    }
}

// Staking out by arc length, chord and angle writes, in this order, the
// stepped point's record of its method (the point id, the distribution
// text, the chainage, the offset and the step), the measurement and the
// result, all under the point id recorded.
TEST_F(RefArcWorkTest, SteppedStakeOutRecordsThePointOfItsMethod)
{
    struct CaseS {
        std::uint16_t methodKey;
        const char* step;
        int kind;
        double chainage;
        double stepValue;
        double tolerance;
    };
    const CaseS cases[] = {
        {SimTest::OS_KEY_F2, "10", FSItemC::FS_RAR_STAKE_ARC, 10.0, 10.0, 1e-9},
        {SimTest::OS_KEY_F3, "10", FSItemC::FS_RAR_STAKE_CHORD, 10.107210, 10.0, 1e-6},
        // 0.5 rad as the field takes it in gon, to four decimals.
        {OS_KEY_F4, "31.8310", FSItemC::FS_RAR_STAKE_ANGLE, 10.0, 0.5, 1e-4},
    };
    atQuarterCircle();
    softkey(2); // STAKE
    int n = 0;
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string id = "A" + std::to_string(++n);
        ASSERT_EQ(RC_OK, olmetSetSysString(11, id.c_str()));
        ASSERT_EQ(RefStakeChDlgC::DIALOG_ID, shownId());
        press(c.methodKey);
        const AdgetC::IdT methodDlg = shownId();
        RefArcStakeStepDlgC* const pDlg = current<RefArcStakeStepDlgC>();
        press(BoxesTest::OS_KEY_DOWN);
        press(BoxesTest::OS_KEY_DOWN);
        type(c.step);
        pDlg->m_dOffset = 0.25;
        const std::string listText = text(pDlg->m_sListText);
        softkey(0); // CONT
        ASSERT_EQ(RArcStoMeaDlgC::DIALOG_ID, shownId());
        const auto before = static_cast<std::size_t>(boxtest::jobRecordCount("JOB1"));
        postMeasurement(0.9, LEVEL_SIGHT, true, 30.0, RC_OK);
        settle();
        softkey(1); // DIST
        softkey(2); // REC
        ASSERT_EQ(RLiMsg5740C::DIALOG_ID, shownId());
        advance(600);
        ASSERT_EQ(methodDlg, shownId()) << "back to the method";

        std::vector<FSAddressC> written;
        FSJobItemIteratorC items;
        items.init("JOB1");
        items.start(false);
        for (int i = 0; i < items.total(); ++i, items.next()) {
            written.push_back(items.current());
        }
        ASSERT_EQ(before + 3, written.size());
        written.erase(written.begin(), written.end() - 3);
        EXPECT_EQ(c.kind, FSItemC::getItemType(written[0]));
        EXPECT_EQ(FSItemC::FS_MEASUREMENT, FSItemC::getItemType(written[1]));
        EXPECT_EQ(FSItemC::FS_RLI_RESULT, FSItemC::getItemType(written[2]));
        // The three methods share one layout.
        FSRarStakeArcC arc;
        FSRarStakeChordC chord;
        FSRarStakeAngleC angle;
        FSRarStakeC& record = c.kind == FSItemC::FS_RAR_STAKE_ARC     ? static_cast<FSRarStakeC&>(arc)
                              : c.kind == FSItemC::FS_RAR_STAKE_CHORD ? static_cast<FSRarStakeC&>(chord)
                                                                      : static_cast<FSRarStakeC&>(angle);
        ASSERT_TRUE(record.restore(written[0]));
        EXPECT_STREQ(id.c_str(), record.getPtId1());
        EXPECT_EQ(listText, record.getText2());
        EXPECT_NEAR(c.chainage, record.getValue1(), c.tolerance);
        EXPECT_EQ(0.25, record.getValue2());
        EXPECT_NEAR(c.stepValue, record.getValue3(), c.tolerance);
        EXPECT_EQ('s', record.getApplicationId());
        FSMeasurementC measurement;
        ASSERT_TRUE(measurement.restore(written[1]));
        EXPECT_STREQ(id.c_str(), measurement.getPtId());
        FSRliResultC result;
        ASSERT_TRUE(result.restore(written[2]));
        EXPECT_STREQ(id.c_str(), result.getPtId());
        press(SimTest::OS_KEY_ESC); // back to the method choice
    }
}

// Steps that define no point on the circle of R 10 are refused with box
// 11996 in every stepped method: step, chainage and offset cleared and the
// focus back on the step, where a good step is then taken at once. A chord
// of the diameter is the last one accepted.
TEST_F(RefArcWorkTest, RefusedStepClearsTheValuesAndKeepsTheFocusOnTheStep)
{
    struct CaseS {
        std::uint16_t methodKey;
        AdgetC::IdT dialogId;
        const char* step;
        bool accepted;
        double chainage;
    };
    const CaseS cases[] = {
        {SimTest::OS_KEY_F3, RefArcStakeCHORDDlgC::DIALOG_ID, "20.001", false, 0.0},
        {SimTest::OS_KEY_F3, RefArcStakeCHORDDlgC::DIALOG_ID, "0", false, 0.0},
        {SimTest::OS_KEY_F3, RefArcStakeCHORDDlgC::DIALOG_ID, "20", true, 31.415927},
        {SimTest::OS_KEY_F2, RefArcStakeARCDlgC::DIALOG_ID, "62.9", false, 0.0},
        {SimTest::OS_KEY_F2, RefArcStakeARCDlgC::DIALOG_ID, "0", false, 0.0},
        {OS_KEY_F4, RefArcStakeANGLEDlgC::DIALOG_ID, "0", false, 0.0},
    };
    atCircleOfTen();
    softkey(2); // STAKE
    for (const CaseS& c : cases) {
        SCOPED_TRACE(std::to_string(c.dialogId) + " step " + c.step);
        ASSERT_EQ(RefStakeChDlgC::DIALOG_ID, shownId());
        press(c.methodKey);
        ASSERT_EQ(c.dialogId, shownId());
        RefArcStakeStepDlgC* const pDlg = current<RefArcStakeStepDlgC>();
        press(BoxesTest::OS_KEY_DOWN);
        press(BoxesTest::OS_KEY_DOWN);
        ASSERT_EQ(c.dialogId + RefArcStakeStepDlgC::ADG_STEP, focusedId());
        pDlg->m_dChainage = 5.0;
        pDlg->m_dOffset = 2.0;
        type(c.step);
        if (c.accepted) {
            EXPECT_EQ(c.dialogId, shownId());
            EXPECT_NEAR(c.chainage, pDlg->m_dChainage, 1e-6);
            EXPECT_EQ(2.0, pDlg->m_dOffset);
        } else {
            ASSERT_EQ(RLiMsg11996C::DIALOG_ID, shownId());
            press(SimTest::OS_KEY_F1);
            ASSERT_EQ(c.dialogId, shownId());
            EXPECT_EQ(0.0, pDlg->m_dStep);
            EXPECT_EQ(0.0, pDlg->m_dChainage);
            EXPECT_EQ(0.0, pDlg->m_dOffset);
            EXPECT_EQ(c.dialogId + RefArcStakeStepDlgC::ADG_STEP, focusedId());
            type("1");
            EXPECT_LT(0.0, pDlg->m_dStep) << "typed into the step field";
        }
        press(SimTest::OS_KEY_ESC);
    }
}

// ESC in the stake-out measurement returns to the definition of the method
// with its values kept; ESC there returns to the method choice and forgets
// the stepping.
TEST_F(RefArcWorkTest, EscLeadsFromTheMeasurementToTheMethodAndOnToTheChoice)
{
    struct CaseS {
        std::uint16_t methodKey;
        AdgetC::IdT dialogId;
        const char* step; // nullptr: the point method
    };
    const CaseS cases[] = {
        {SimTest::OS_KEY_F1, RefArcStakePTDlgC::DIALOG_ID, nullptr},
        {SimTest::OS_KEY_F2, RefArcStakeARCDlgC::DIALOG_ID, "20"},
        {SimTest::OS_KEY_F3, RefArcStakeCHORDDlgC::DIALOG_ID, "10"},
        {OS_KEY_F4, RefArcStakeANGLEDlgC::DIALOG_ID, "1"},
    };
    atArcResult();
    softkey(2); // STAKE
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.dialogId);
        ASSERT_EQ(RefStakeChDlgC::DIALOG_ID, shownId());
        press(c.methodKey);
        ASSERT_EQ(c.dialogId, shownId());
        double dChainage = 25.0;
        if (c.step == nullptr) {
            current<RefArcStakePTDlgC>()->m_dChainage = dChainage;
        } else {
            press(BoxesTest::OS_KEY_DOWN);
            press(BoxesTest::OS_KEY_DOWN);
            type(c.step);
            dChainage = current<RefArcStakeStepDlgC>()->m_dChainage;
            ASSERT_GT(dChainage, 0.0);
            EXPECT_GT(data().m_nStepCount, 0);
        }
        softkey(0); // CONT
        ASSERT_EQ(RArcStoMeaDlgC::DIALOG_ID, shownId());
        EXPECT_NEAR(dChainage, data().m_dAlong, 1e-9);

        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(c.dialogId, shownId());
        const double dShown = c.step == nullptr ? current<RefArcStakePTDlgC>()->m_dChainage
                                                : current<RefArcStakeStepDlgC>()->m_dChainage;
        EXPECT_NEAR(dChainage, dShown, 1e-9) << "the values kept";

        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(RefStakeChDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(0, data().m_nStepCount);
        EXPECT_EQ(0.0, data().m_dStepStart);
        EXPECT_EQ(0.0, data().m_dStakeArcLength);
        EXPECT_EQ(0.0, data().m_dStepIncrement);
    }
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
}

} // namespace
