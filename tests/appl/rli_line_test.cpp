// The line definition, measuring to the line and the line stake-out of the
// reference-line program, walked through the simulator's UI package.
#include <gtest/gtest.h>

#include "appl/com/com_fncdlg.h"
#include "appl/rli/rli_coordvw.h"
#include "appl/com/rli_math.h"
#include "appl/rli/rli_msg.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "lib_mmi/rstring.h"
#include "rli_fixture.h"
#include "room_fixture.h"

namespace {

using namespace rlitest;

class RefLineDlgTest : public RefLineTest {
protected:
    // The line of base points P1 and P2 defined; the definition on show.
    void lineOf(double i_dHeight1, double i_dHeight2)
    {
        storeFixed("P1", 1000.0, 2000.0, i_dHeight1);
        storeFixed("P2", 1030.0, 2040.0, i_dHeight2);
        startSetUp();
        press(SimTest::OS_KEY_F1);
        searchEnds("P1");
        searchEnds("P2");
        ASSERT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    }
    static RLiRefDefDlgC* definition() { return current<RLiRefDefDlgC>(); }
    // The focus on the height reference list, from the first field.
    void focusReference()
    {
        for (int i = 0; i < 4; ++i) {
            press(BoxesTest::OS_KEY_DOWN);
        }
    }
};

// The height reference follows the heights of the base points: a choice
// they do not allow turns to the nearest one they do.
TEST_F(RefLineDlgTest, HeightReferenceFollowsTheHeightsOfTheBasePoints)
{
    struct CaseS {
        const char* m_pcName;
        double m_dHeight1;
        double m_dHeight2;
        int m_nStart;
        // Each key (RIGHT +1, LEFT -1) and the mode it leads to.
        std::vector<std::pair<int, int>> m_steps;
    };
    const CaseS cases[] = {
        {"no heights", HUGE_VAL, HUGE_VAL, RLI_HEIGHT_NONE, {{-1, RLI_HEIGHT_NONE}, {-1, RLI_HEIGHT_NONE}}},
        {"base point 2 only", HUGE_VAL, 52.0, RLI_HEIGHT_P2,
         {{-1, RLI_HEIGHT_P2}, {+1, RLI_HEIGHT_NONE}, {-1, RLI_HEIGHT_NONE}}},
        {"base point 1 only", 50.0, HUGE_VAL, RLI_HEIGHT_P1,
         {{+1, RLI_HEIGHT_NONE}, {-1, RLI_HEIGHT_P1}}},
        {"both", 50.0, 52.0, RLI_HEIGHT_P1,
         {{+1, RLI_HEIGHT_P2}, {+1, RLI_HEIGHT_SLOPE}, {+1, RLI_HEIGHT_NONE}, {-1, RLI_HEIGHT_SLOPE}}},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_pcName);
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC header;
        header.setJobName("JOB1");
        ASSERT_TRUE(header.store());
        RLi_setHeightMode(RLI_HEIGHT_P1);
        lineOf(c.m_dHeight1, c.m_dHeight2);
        EXPECT_EQ(c.m_nStart, RLi_getHeightMode());
        focusReference();
        for (const auto& [key, mode] : c.m_steps) {
            press(key > 0 ? SimTest::OS_KEY_RIGHT : SimTest::OS_KEY_LEFT);
            EXPECT_EQ(mode, RLi_getHeightMode());
        }
        const bool bNone = RLi_getHeightMode() == RLI_HEIGHT_NONE;
        EXPECT_EQ(bNone, !std::isfinite(definition()->m_dHeightOffset));
        EXPECT_EQ(bNone ? "---" : "0.000", shownText(RLiRefDefDlgC::ADG_HEIGHT_OFFSET).substr(0, bNone ? 3 : 5));
        press(SimTest::OS_KEY_ESC);
        press(SimTest::OS_KEY_F1);
        press(SimTest::OS_KEY_ESC);
        press(SimTest::OS_KEY_F1);
        press(SimTest::OS_KEY_ESC);
        press(SimTest::OS_KEY_ESC);
        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(PROGRAM_DLG, shownId());
    }
}

// No height reference hides the height offset; another one shows it again.
// A typed offset survives a change of the reference, and a reference the
// base points allow survives the dialog's return from the ESC question.
TEST_F(RefLineDlgTest, HeightOffsetAndReferenceSurviveWhatTheUserDidNotChange)
{
    lineOf(50.0, HUGE_VAL);
    definition()->m_dHeightOffset = 0.5; // as typed
    focusReference();
    press(SimTest::OS_KEY_RIGHT); // 109 turns to 111
    EXPECT_EQ(RLI_HEIGHT_NONE, RLi_getHeightMode());
    EXPECT_FALSE(std::isfinite(definition()->m_dHeightOffset));
    EXPECT_EQ("---", shownText(RLiRefDefDlgC::ADG_HEIGHT_OFFSET).substr(0, 3));
    press(SimTest::OS_KEY_LEFT); // 110 turns to 108
    EXPECT_EQ(RLI_HEIGHT_P1, RLi_getHeightMode());
    EXPECT_EQ(0.5, definition()->m_dHeightOffset) << "shown again";
    definition()->m_dHeightOffset = 0.7; // typed anew
    press(SimTest::OS_KEY_RIGHT);
    press(SimTest::OS_KEY_LEFT);
    EXPECT_EQ(0.7, definition()->m_dHeightOffset) << "the typed offset, not the one hidden before";
    press(SimTest::OS_KEY_ESC);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());

    // Base point 1 without a height: 109 is where the list stands.
    storeFixed("Q2", 1030.0, 2040.0, 52.0);
    storeFixed("Q1", 1000.0, 2000.0, HUGE_VAL);
    escLeaves();
    searchEnds("Q1");
    searchEnds("Q2");
    ASSERT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RLI_HEIGHT_P2, RLi_getHeightMode());
    definition()->m_dHeightOffset = 0.25;
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RLiQuitApplDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RLI_HEIGHT_P2, RLi_getHeightMode()) << "an allowed reference stays";
    EXPECT_EQ(0.25, definition()->m_dHeightOffset);
}

// Softkey 5624 sets the four values to 0 in the dialog and the line data;
// measuring then shows the offset, along-line value and height difference
// of the measured point, and records them under the recorded id.
// The softkey levels of the base points, of measuring to the line and of
// the line stake-out each lead on by F4 and back to the first; ENTER on the
// point id of measuring to the line keeps the focus there, for the next
// point's id.
TEST_F(RefLineDlgTest, SoftkeyLevelsLeadOnAndBackAndThePointIdKeepsTheFocus)
{
    storeFixed("P1", 1000.0, 2000.0, 50.0);
    storeFixed("P2", 1030.0, 2040.0, 52.0);
    startSetUp();
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    expectLevelsLeadOnAndBack("base point 1");
    searchEnds("P1");
    expectLevelsLeadOnAndBack("base point 2");
    searchEnds("P2");
    ASSERT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    softkey(1); // MEAS
    ASSERT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
    expectLevelsLeadOnAndBack("measure to the line");

    const auto focused = [] {
        const DialogAdgC* pDlg = YantelC::getInstance()->getActiveAppl()->getActiveDlg();
        const PageWdgC* pPage = pDlg->getDialogWdg() != nullptr ? pDlg->getDialogWdg()->getCurrentPage() : nullptr;
        const LeafWdgC* pLeaf = pPage != nullptr ? pPage->getFocusLeaf() : nullptr;
        return pLeaf != nullptr ? pLeaf->getAdgId() : AdgetC::ADG_INVALID;
    };
    ASSERT_EQ(5631, focused());
    type("1234567890123");
    EXPECT_EQ(5631, focused()) << "ENTER keeps the point id";
    EXPECT_EQ("1234567890123", text(current<RLiRefMeaDlgC>()->m_sPtId));

    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    softkey(2); // STAKE
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    expectLevelsLeadOnAndBack("line stake-out");
}

TEST_F(RefLineDlgTest, MeasuredPointIsShownAndRecordedAgainstTheLine)
{
    lineOf(50.0, 52.0);
    data().m_dShiftAlong = 9.0;
    definition()->m_dRotation = 1.0;
    definition()->m_dShiftAcross = 3.0;
    softkey(3); // ZERO
    EXPECT_EQ(0.0, definition()->m_dRotation);
    EXPECT_EQ(0.0, definition()->m_dShiftAcross);
    EXPECT_EQ(0.0, data().m_dShiftAlong);
    EXPECT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());

    definition()->m_dRotation = 0.1;
    definition()->m_dShiftAlong = 5.0;
    definition()->m_dShiftAcross = 2.0;
    definition()->m_dHeightOffset = 0.3;
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "R1"));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.6, 0));
    softkey(1); // MEAS
    ASSERT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
    const std::vector<FSAddressC> lines = records(FSItemC::FS_RLI_LINE);
    ASSERT_EQ(1u, lines.size());

    sightOnto(1020.0, 2010.0, 51.2);
    softkey(1); // DIST
    RLiRefMeaDlgC* const pDlg = current<RLiRefMeaDlgC>();
    EXPECT_NEAR(6.462532, pDlg->m_dOffset, 1e-6);
    EXPECT_NEAR(15.723730, pDlg->m_dAlong, 1e-6);
    EXPECT_NEAR(0.9, pDlg->m_dHeightDiff, 1e-9);

    softkey(2); // REC
    const std::vector<FSAddressC> results = records(FSItemC::FS_RLI_RESULT);
    ASSERT_EQ(1u, results.size());
    FSRliResultC result;
    ASSERT_TRUE(result.restore(results[0]));
    EXPECT_STREQ("R1", result.getPtId());
    EXPECT_EQ('s', result.getApplicationId());
    EXPECT_DOUBLE_EQ(1.6, result.getValue1());
    EXPECT_NEAR(15.723730, result.getValue2(), 1e-6);
    EXPECT_NEAR(6.462532, result.getValue3(), 1e-6);
    EXPECT_NEAR(0.9, result.getValue4(), 1e-9);
    const std::vector<FSAddressC> measured = records(FSItemC::FS_MEASUREMENT);
    ASSERT_FALSE(measured.empty());
    FSMeasurementC meas;
    ASSERT_TRUE(meas.restore(measured.back()));
    EXPECT_STREQ("R1", meas.getPtId());
    EXPECT_EQ("R2", text(pDlg->m_sPtId));

    // The id moved on and no measurement runs (167 = 0): no distance for
    // the next point yet.
    const int before = boxtest::jobRecordCount("JOB1");
    softkey(2);
    EXPECT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(before, boxtest::jobRecordCount("JOB1"));
}

// A point the job cannot take whole (measurement and result) is refused
// before its first write: box 6040 once, nothing written, the page and the
// id where they were; with room it goes in.
TEST_F(RefLineDlgTest, APointTheJobCannotTakeIsRefusedWhole)
{
    lineOf(50.0, 52.0);
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "R1"));
    softkey(1); // MEAS
    ASSERT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
    postMeasurement(0.5, LEVEL_SIGHT, true, 20.0, RC_OK);
    settle();
    softkey(1); // DIST
    RLiRefMeaDlgC* const pDlg = current<RLiRefMeaDlgC>();
    // Room for the measurement, not for its result as well.
    FSMeasurementC measurement;
    measurement.setJobName("JOB1");
    measurement.setPtId("R1");
    roomtest::leaveRoom("JOB1", measurement.storedLength() + FlashBlockC::ENTRY_SIZE + 8);
    const int before = roomtest::storedRecords("JOB1");
    softkey(2); // REC
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId()) << "a second box, or the page left";
    EXPECT_EQ(before, roomtest::storedRecords("JOB1"));
    EXPECT_EQ("R1", text(pDlg->m_sPtId));

    // The page after a box takes a new distance, as after any box.
    roomtest::makeRoom();
    softkey(1); // DIST
    softkey(2);
    EXPECT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1u, records(FSItemC::FS_RLI_RESULT).size());
    EXPECT_EQ("R2", text(pDlg->m_sPtId));
}

// Recording before any distance shows box 6070; a point taken from the job
// is shown and recorded with a long beep and no measurement.
TEST_F(RefLineDlgTest, JobPointIsRecordedWithoutAMeasurement)
{
    lineOf(50.0, 52.0);
    storeFixed("J1", 1020.0, 2010.0, 51.2);
    softkey(1);
    ASSERT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
    softkey(2);
    ASSERT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_TRUE(records(FSItemC::FS_RLI_RESULT).empty());

    press(SimTest::OS_KEY_ESC); // to the definition and back for the id
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "J1"));
    softkey(1);
    softkey(5); // FIND
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
    RLiRefMeaDlgC* const pDlg = current<RLiRefMeaDlgC>();
    EXPECT_TRUE(pDlg->m_bJobPoint);
    EXPECT_TRUE(std::isfinite(pDlg->m_dOffset));
    const double dOffset = pDlg->m_dOffset;
    postMeasurement(1.0, LEVEL_SIGHT, true, 5.0, RC_OK);
    settle();
    EXPECT_EQ(dOffset, pDlg->m_dOffset) << "a measurement leaves the job point shown";

    const std::size_t measurements = records(FSItemC::FS_MEASUREMENT).size();
    softkey(2); // REC
    EXPECT_FALSE(pDlg->m_bJobPoint);
    EXPECT_EQ(measurements, records(FSItemC::FS_MEASUREMENT).size());
    const std::vector<FSAddressC> results = records(FSItemC::FS_RLI_RESULT);
    ASSERT_EQ(1u, results.size());
    FSRliResultC result;
    ASSERT_TRUE(result.restore(results[0]));
    EXPECT_STREQ("J1", result.getPtId());
    EXPECT_NEAR(dOffset, result.getValue3(), 1e-9);

    softkey(9); // VIEW of the found point
    ASSERT_EQ(RliCoordViewDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("J1", shownText(RliCoordViewDlgC::ADG_POINT_ID));
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
}

// The instrument numbers its status values apart from its system values:
// a changed status value 11 or 87 is no new point id or reflector height.
// The id of a job point that the search took stays, and its result is
// recorded under it; the system values themselves are still followed.
TEST_F(RefLineDlgTest, StatusValueOfTheSameNumberLeavesTheJobPointsId)
{
    lineOf(50.0, 52.0);
    storeFixed("J1", 1020.0, 2010.0, 51.2);
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "J1"));
    softkey(1);
    softkey(5); // FIND
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
    RLiRefMeaDlgC* const pDlg = current<RLiRefMeaDlgC>();
    ASSERT_TRUE(pDlg->m_bJobPoint);
    expectStatusValuesIgnored<RLiRefMeaDlgC>();

    softkey(2); // REC
    const std::vector<FSAddressC> results = records(FSItemC::FS_RLI_RESULT);
    ASSERT_EQ(1u, results.size());
    FSRliResultC result;
    ASSERT_TRUE(result.restore(results[0]));
    EXPECT_STREQ("J1", result.getPtId());

    ASSERT_EQ(RC_OK, olmetSetSysString(11, "Q1"));
    EXPECT_TRUE(poolData(1, 11));
    EXPECT_EQ("Q1", text(pDlg->m_sPtId));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.25, 0));
    EXPECT_TRUE(poolData(1, 87));
    EXPECT_EQ(1.25, pDlg->m_dReflHeight);
}

class RefStakeTest : public RefLineDlgTest {
protected:
    // The stake-out of along 25, offset -3, height 0.5 from the station
    // (1000, 1980, 49.5) on show in 5690.
    void atStakeMeasure()
    {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(84, 1000.0, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(85, 1980.0, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(86, 49.5, 0));
        lineOf(50.0, 52.0);
        RLiRefDefDlgC* const pLine = definition();
        pLine->m_dRotation = 0.1;
        pLine->m_dShiftAlong = 5.0;
        pLine->m_dShiftAcross = 2.0;
        pLine->m_dHeightOffset = 0.3;
        softkey(2); // STAKE
        ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
        RLiStoDefDlgC* const pDef = current<RLiStoDefDlgC>();
        EXPECT_EQ(0.0, pDef->m_dAlong);
        EXPECT_EQ(0.0, pDef->m_dOffset);
        EXPECT_EQ(0.0, pDef->m_dHeightDiff);
        pDef->m_dAlong = 25.0;
        pDef->m_dOffset = -3.0;
        pDef->m_dHeightDiff = 0.5;
        pDef->m_sPtId = WStringC("S1");
        softkey(0); // MEAS
        ASSERT_EQ(RLiStoMeaDlgC::DIALOG_ID, shownId());
    }
    static RLiStoMeaDlgC* measure() { return current<RLiStoMeaDlgC>(); }
    static std::string word(UIDescriptionC::TxtIdT i_id) { return text(RStringC(i_id)); }
    // Recomputes the values as every return to the dialog does: the EDM
    // set-up opened and left.
    void recalc()
    {
        softkey(6); // EDM
        ASSERT_EQ(3, YantelC::getInstance()->getNofAppls());
        press(SimTest::OS_KEY_ESC);
    }
};

// Before the first distance the distance is that from the station to the
// stake point and the height "---"; the turn follows Hz; after a distance
// the distance still to go.
TEST_F(RefStakeTest, ShowsTheWayToTheStakePoint)
{
    boxtest::setStatus(121, 0);
    boxtest::setStatus(122, 0);
    atStakeMeasure();
    RLiStoMeaDlgC* const pDlg = measure();
    EXPECT_NEAR(47.350997, pDlg->m_dDistToGo, 1e-6);
    EXPECT_FALSE(std::isfinite(pDlg->m_dHeightToGo));
    EXPECT_EQ("---", text(pDlg->m_sHeightText));

    ASSERT_EQ(RC_OK, olmetSetSysDouble(21, 0.5, 0));
    recalc();
    EXPECT_NEAR(-0.079871, pDlg->m_dTurn, 1e-6);
    EXPECT_EQ(word(RLiStoMeaBaseDlgC::TXT_LEFT), text(pDlg->m_sTurnText));

    // The simulator adds 4 mm to the slope distance: a horizontal distance
    // of 30.
    postMeasurement(0.5, LEVEL_SIGHT, true, 29.996, RC_OK);
    settle();
    softkey(1); // DIST
    ASSERT_NEAR(30.0, boxtest::sysValue(32), 1e-9);
    EXPECT_NEAR(17.350997, pDlg->m_dDistToGo, 1e-6);
    EXPECT_EQ(word(RLiStoMeaBaseDlgC::TXT_AHEAD), text(pDlg->m_sDistText));
}

// Under a ppm the measured HD (value 32) is before it and the stake point on
// the grid: a sight that hits the stake point has nothing to go, in the
// distance as in along and offset (388 ppm short left 18 mm to go).
TEST_F(RefStakeTest, APpmLeavesNothingToGoOnTheStakePoint)
{
    boxtest::setStatus(121, 0);
    boxtest::setStatus(122, 0);
    ASSERT_EQ(RC_OK, olmetSetSysDouble(523, 12.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(524, -400.0, 0));
    const double factor = 1 + (12.0 - 400.0) * 1e-6;
    atStakeMeasure();
    RLiStoMeaDlgC* const pDlg = measure();
    const double distance = pDlg->m_dDistToGo;
    ASSERT_NEAR(47.350997, distance, 1e-6);
    // Towards the stake point (0.079871 left of Hz 0.5); the simulator adds
    // 4 mm to the slope distance.
    postMeasurement(0.5 - 0.079871, LEVEL_SIGHT, true, distance / factor - 0.004, RC_OK);
    settle();
    softkey(1); // DIST
    ASSERT_NEAR(distance / factor, boxtest::sysValue(32), 1e-6) << "the HD is before the ppm";
    EXPECT_NEAR(0.0, pDlg->m_dTurn, 1e-6);
    EXPECT_NEAR(0.0, pDlg->m_dDistToGo, 1e-4);
    EXPECT_NEAR(0.0, pDlg->m_dAlongToGo, 1e-4);
    EXPECT_NEAR(0.0, pDlg->m_dOffsetToGo, 1e-4);
}

// The direction of a difference: not negative down to -1e-6.
TEST_F(RefStakeTest, DirectionTextsTurnBelowMinusOneMicrometre)
{
    atStakeMeasure();
    postMeasurement(0.5, LEVEL_SIGHT, true, 30.0, RC_OK);
    settle();
    softkey(1); // DIST
    RLiStoMeaDlgC* const pDlg = measure();
    ASSERT_TRUE(std::isfinite(pDlg->m_dAlongToGo));
    const double dMeasuredAlong = data().m_dAlong - pDlg->m_dAlongToGo;
    const double dMeasuredOffset = data().m_dOffset - pDlg->m_dOffsetToGo;
    struct CaseS {
        double m_dToGo;
        UIDescriptionC::TxtIdT m_along;
        UIDescriptionC::TxtIdT m_offset;
    };
    const CaseS cases[] = {
        {0.5, RLiStoMeaBaseDlgC::TXT_AHEAD, RLiStoMeaBaseDlgC::TXT_RIGHT},
        {-0.5, RLiStoMeaBaseDlgC::TXT_BEHIND, RLiStoMeaBaseDlgC::TXT_LEFT},
        {-0.0000005, RLiStoMeaBaseDlgC::TXT_AHEAD, RLiStoMeaBaseDlgC::TXT_RIGHT},
        {-0.000002, RLiStoMeaBaseDlgC::TXT_BEHIND, RLiStoMeaBaseDlgC::TXT_LEFT},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_dToGo);
        data().m_dAlong = dMeasuredAlong + c.m_dToGo;
        data().m_dOffset = dMeasuredOffset + c.m_dToGo;
        // The same point again: a measurement event computes afresh.
        postMeasurement(0.5, LEVEL_SIGHT, true, 30.0, RC_OK);
        settle();
        EXPECT_NEAR(c.m_dToGo, pDlg->m_dAlongToGo, 1e-9);
        EXPECT_EQ(word(c.m_along), text(pDlg->m_sAlongText));
        EXPECT_EQ(word(c.m_offset), text(pDlg->m_sOffsetText));
    }
}

// Recording writes the wanted point (kind 25), the measurement and the
// result (kind 32) under the recorded id, shows box 5740 and moves the id
// on; the definition shows the wanted values again.
TEST_F(RefStakeTest, RecordingWritesWantedPointMeasurementAndResult)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.6, 0));
    atStakeMeasure();
    postMeasurement(0.5, LEVEL_SIGHT, true, 30.0, RC_OK);
    settle();
    softkey(1); // DIST
    RLiStoMeaDlgC* const pDlg = measure();
    const double dAlongToGo = pDlg->m_dAlongToGo;
    const double dOffsetToGo = pDlg->m_dOffsetToGo;
    softkey(2); // REC
    ASSERT_EQ(RLiMsg5740C::DIALOG_ID, shownId());
    advance(600);
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());

    // The records of the stake-out, in the order written.
    std::vector<int> kinds;
    FSJobItemIteratorC items;
    items.init("JOB1");
    items.start(false);
    FSAddressC wanted, meas, result;
    for (int i = 0; i < items.total(); ++i, items.next()) {
        const int kind = FSItemC::getItemType(items.current());
        if (kind == FSItemC::FS_RLI_OFFSET || kind == FSItemC::FS_RLI_RESULT ||
            (kind == FSItemC::FS_MEASUREMENT && !kinds.empty())) {
            kinds.push_back(kind);
            (kind == FSItemC::FS_RLI_OFFSET ? wanted : kind == FSItemC::FS_RLI_RESULT ? result : meas) =
                items.current();
        }
    }
    EXPECT_EQ((std::vector<int>{FSItemC::FS_RLI_OFFSET, FSItemC::FS_MEASUREMENT, FSItemC::FS_RLI_RESULT}), kinds);
    FSRliOffsetC wantedRecord;
    ASSERT_TRUE(wantedRecord.restore(wanted));
    EXPECT_STREQ("S1", wantedRecord.getPtId());
    EXPECT_EQ(25.0, wantedRecord.getValue1());
    EXPECT_EQ(-3.0, wantedRecord.getValue2());
    EXPECT_EQ(0.5, wantedRecord.getValue3());
    FSMeasurementC measRecord;
    ASSERT_TRUE(measRecord.restore(meas));
    EXPECT_STREQ("S1", measRecord.getPtId());
    FSRliResultC resultRecord;
    ASSERT_TRUE(resultRecord.restore(result));
    EXPECT_STREQ("S1", resultRecord.getPtId());
    EXPECT_DOUBLE_EQ(1.6, resultRecord.getValue1());
    EXPECT_NEAR(dAlongToGo, resultRecord.getValue2(), 1e-9);
    EXPECT_NEAR(dOffsetToGo, resultRecord.getValue3(), 1e-9);
    char nextId[32] = {};
    ASSERT_EQ(RC_OK, olmetGetSysString(11, nextId));
    EXPECT_STREQ("S2", nextId);

    RLiStoDefDlgC* const pDef = current<RLiStoDefDlgC>();
    EXPECT_EQ(25.0, pDef->m_dAlong);
    EXPECT_EQ(-3.0, pDef->m_dOffset);
    EXPECT_EQ(0.5, pDef->m_dHeightDiff);
}

// A stake-out point the job cannot take whole (wanted point, measurement
// and result) is refused before its first write, by REC and by ALL alike:
// box 6040 once, nothing written, the page and the id where they were;
// with room it goes in.
TEST_F(RefStakeTest, AStakedPointTheJobCannotTakeIsRefusedWhole)
{
    atStakeMeasure();
    postMeasurement(0.5, LEVEL_SIGHT, true, 30.0, RC_OK);
    settle();
    softkey(1); // DIST
    // Room for the wanted point, not for the result as well: the fixture
    // leaves up to one of its fillers (a measurement) more than asked.
    FSRliOffsetC wanted;
    wanted.setJobName("JOB1");
    wanted.setPtId("S1");
    FSMeasurementC measurement;
    measurement.setJobName("JOB1");
    measurement.setPtId("S1");
    roomtest::leaveRoom("JOB1", wanted.storedLength() + FlashBlockC::ENTRY_SIZE + 8);
    ASSERT_LT(FlashBlockManagerC::get()->getFileFreeSpace("JOB1", FSItemC::MEASUREMENT),
              wanted.storedLength() + measurement.storedLength() + 3 * FlashBlockC::ENTRY_SIZE + 8);
    const int before = roomtest::storedRecords("JOB1");
    for (const int key : {2, 0}) { // REC after DIST, ALL
        SCOPED_TRACE(key);
        softkey(key);
        ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(RLiStoMeaDlgC::DIALOG_ID, shownId()) << "a second box, or the page left";
        EXPECT_EQ(before, roomtest::storedRecords("JOB1")) << "not the wanted point alone";
        EXPECT_EQ("S1", text(measure()->m_sPtId));
    }

    roomtest::makeRoom();
    softkey(1); // DIST
    softkey(2);
    ASSERT_EQ(RLiMsg5740C::DIALOG_ID, shownId());
    advance(600);
    EXPECT_EQ(1u, records(FSItemC::FS_RLI_OFFSET).size());
    EXPECT_EQ(1u, records(FSItemC::FS_RLI_RESULT).size());
    char nextId[32] = {};
    ASSERT_EQ(RC_OK, olmetGetSysString(11, nextId));
    EXPECT_STREQ("S2", nextId);
}

// A failed distance records nothing, in the measure and the stake-out
// dialog alike: not with the distance measured before it either. The
// failure is shown, and the stake-out stays on the point.
struct FailingDistanceS {
    FailingDistanceS()
        : m_saved(distanceOs())
    {
        DistanceOsS failing = m_saved;
        // The distance failed (1294).
        failing.m_pfnMeasureAndWait = [](std::int32_t) { return RcT{1294}; };
        setDistanceOs(failing);
    }
    ~FailingDistanceS() { setDistanceOs(m_saved); }
    DistanceOsS m_saved;
};

class RefFailedDistanceTest : public RefStakeTest {
protected:
    // On the measuring dialog with a distance measured, the record key
    // meets a failing distance.
    void recordKeyWithAFailedDistance(AdgetC::IdT i_dialog)
    {
        ASSERT_EQ(i_dialog, shownId());
        postMeasurement(0.5, LEVEL_SIGHT, true, 20.0, RC_OK);
        settle();
        softkey(1); // DIST: a distance is there
        const int before = boxtest::jobRecordCount("JOB1");
        {
            const FailingDistanceS failing;
            press(OS_KEY_REC_1);
            EXPECT_EQ(ErrMsg6050C::DIALOG_ID, shownId()) << "the failure is shown";
            press(SimTest::OS_KEY_F1);
        }
        EXPECT_EQ(i_dialog, shownId()) << "still on the point";
        EXPECT_EQ(before, boxtest::jobRecordCount("JOB1")) << "nothing recorded";
        // And the record softkey after it has no distance to record.
        softkey(2); // REC
        EXPECT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(before, boxtest::jobRecordCount("JOB1"));
    }
    void SetUp() override
    {
        RefStakeTest::SetUp();
        boxtest::setStatus(205, 1); // the record key measures and records
    }
};

TEST_F(RefFailedDistanceTest, MeasureToTheLineRecordsNoFailedDistance)
{
    lineOf(50.0, 52.0);
    softkey(1); // MEAS
    recordKeyWithAFailedDistance(RLiRefMeaDlgC::DIALOG_ID);
}

TEST_F(RefFailedDistanceTest, LineStakeOutRecordsNoFailedDistance)
{
    atStakeMeasure();
    recordKeyWithAFailedDistance(RLiStoMeaDlgC::DIALOG_ID);
}

// A record's write that the flash refuses while the job has room (a worn
// cell), at each record of a REC in turn (the context, the measurement, the
// program's own records): box 6040 once, nothing of the point left in the
// job, the point id as it was and the page on show. Once no write fails the
// point goes in.
class RefFailedWriteTest : public RefStakeTest {
protected:
    void recordThroughFailingWrites(AdgetC::IdT i_page)
    {
        ASSERT_EQ(i_page, shownId());
        const int before = boxtest::jobRecordCount("JOB1");
        const std::string id = nextPointId();
        int nFailed = 0;
        for (int nWrite = 1; nWrite <= 100; ++nWrite) {
            SCOPED_TRACE(nWrite);
            // A box over the page may take its distance: each REC has its own.
            postMeasurement(0.5, LEVEL_SIGHT - 0.05, true, 20.0, RC_OK);
            settle();
            softkey(1); // DIST
            if (!roomtest::withFailingRecordWrite(nWrite, [this] { softkey(2); })) { // REC
                break;
            }
            ++nFailed;
            ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId()) << "the failed store not told";
            press(SimTest::OS_KEY_F1);
            ASSERT_EQ(i_page, shownId()) << "a second box, or the page left";
            EXPECT_EQ(before, boxtest::jobRecordCount("JOB1")) << "something of the point stayed";
            EXPECT_EQ(id, nextPointId());
        }
        EXPECT_GE(nFailed, 2) << "the measurement and the program's own record";
        EXPECT_LT(before, boxtest::jobRecordCount("JOB1")) << "not recorded with no write failing";
        advance(2000);
    }
};

TEST_F(RefFailedWriteTest, BasePointIsTakenBackAndToldWhicheverWriteFails)
{
    startSetUp();
    press(SimTest::OS_KEY_F1);
    recordThroughFailingWrites(RLiBasPt1DlgC::DIALOG_ID);
    EXPECT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1u, records(FSItemC::FS_REFLINE_POINT).size());
}

TEST_F(RefFailedWriteTest, PointMeasuredToTheLineIsTakenBackAndToldWhicheverWriteFails)
{
    lineOf(50.0, 52.0);
    softkey(1); // MEAS
    recordThroughFailingWrites(RLiRefMeaDlgC::DIALOG_ID);
    EXPECT_EQ(1u, records(FSItemC::FS_RLI_RESULT).size());
}

// A base point the search found goes in with its own record: a write of it
// that the flash refuses is told once, the base point is not taken and the
// point id stays; found again, it is taken.
TEST_F(RefFailedWriteTest, PointFoundIsNotTakenWhenItsRecordsWriteFails)
{
    storeFixed("P1", 1000.0, 2000.0, 50.0);
    startSetUp();
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    const std::string id = nextPointId();
    ASSERT_TRUE(roomtest::withFailingRecordWrite(1, [this] { searchEnds("P1"); }));
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId()) << "a second box, or the point taken";
    EXPECT_TRUE(records(FSItemC::FS_REFLINE_POINT).empty());
    EXPECT_EQ(id, nextPointId());

    searchEnds("P1");
    EXPECT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1u, records(FSItemC::FS_REFLINE_POINT).size());
}

TEST_F(RefFailedWriteTest, StakedPointIsTakenBackAndToldWhicheverWriteFails)
{
    atStakeMeasure();
    recordThroughFailingWrites(RLiStoMeaDlgC::DIALOG_ID);
    EXPECT_EQ(1u, records(FSItemC::FS_RLI_RESULT).size());
}

// Recording without a distance keeps the dialog with box 6070; softkey
// 5716 returns to the definition with the wanted values; a base point
// without height leaves the height difference unset.
TEST_F(RefStakeTest, RecordNeedsADistanceAndNextKeepsTheWantedValues)
{
    atStakeMeasure();
    const int before = boxtest::jobRecordCount("JOB1");
    softkey(2); // REC
    ASSERT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(RLiStoMeaDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(before, boxtest::jobRecordCount("JOB1"));
    softkey(4); // NEXT
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(25.0, current<RLiStoDefDlgC>()->m_dAlong);
    EXPECT_EQ(-3.0, current<RLiStoDefDlgC>()->m_dOffset);
    softkey(2); // ZERO
    EXPECT_EQ(0.0, current<RLiStoDefDlgC>()->m_dAlong);
    EXPECT_EQ(0.0, current<RLiStoDefDlgC>()->m_dHeightDiff);
}

TEST_F(RefStakeTest, BasePointWithoutHeightLeavesTheHeightUnset)
{
    lineOf(50.0, HUGE_VAL);
    softkey(2); // STAKE
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    EXPECT_FALSE(std::isfinite(current<RLiStoDefDlgC>()->m_dHeightDiff));
    EXPECT_EQ("---", shownText(RLiStoDefDlgC::ADG_HEIGHT_DIFF).substr(0, 3));
    softkey(0);
    ASSERT_EQ(RLiStoMeaDlgC::DIALOG_ID, shownId());
    postMeasurement(0.5, LEVEL_SIGHT, true, 30.0, RC_OK);
    settle();
    softkey(1); // DIST
    EXPECT_FALSE(std::isfinite(measure()->m_dHeightToGo));
    EXPECT_EQ("---", text(measure()->m_sHeightText));
}

// A program started from the FNC menu over the coordinate view over the
// measure dialog: the menu and the view go, the measure dialog is there
// again when the program ends, and every dialog is deleted once.
TEST_F(RefLineDlgTest, ProgramFromTheFncMenuOverTheViewKeepsTheMeasureDialog)
{
    lineOf(50.0, 52.0);
    softkey(1); // MEAS
    ASSERT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
    softkey(9); // VIEW
    ASSERT_EQ(RliCoordViewDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_FNC);
    ASSERT_EQ(FncDlgC::DLG_FNC, shownId());
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(SimTest::OS_KEY_F3); // hidden point
    ASSERT_EQ(3, YantelC::getInstance()->getNofAppls());
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(2, YantelC::getInstance()->getNofAppls());
    EXPECT_EQ(std::vector<AdgetC::IdT>{RLiRefMeaDlgC::DIALOG_ID}, dialogIds());
    EXPECT_EQ(RefLineApplC::ST_LINE_MEASURE, data().getState());

    press(SimTest::OS_KEY_ESC);
    escLeaves();
    escLeaves();
    for (int i = 0; i < 3; ++i) {
        press(SimTest::OS_KEY_ESC);
    }
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "the program ended";
}

// The point search of the stake-out definition ended on a point of the job
// stakes out its along-line value, offset and height difference at once.
TEST_F(RefLineDlgTest, StakeOutOfAPointFromTheJob)
{
    lineOf(50.0, 52.0);
    storeFixed("T1", 1010.0, 2030.0, 51.0);
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "T1"));
    softkey(2); // STAKE
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    softkey(4); // FIND
    press(SimTest::OS_KEY_F1);
    if (shownId() == AreMsg4995C::DIALOG_ID) {
        advance(1000);
    }
    ASSERT_EQ(RLiStoMeaDlgC::DIALOG_ID, shownId());
    RLi_defineLine(&data().m_aBasePt[RLiDataC::PT1], &data().m_aBasePt[RLiDataC::PT2], &data().m_station, 0.0,
                   0.0, 0.0, 0.0);
    RLi_calcLineOffsets(&data().m_aBasePt[RLiDataC::PT1], 1010.0, 2030.0);
    EXPECT_NEAR(RLi_getAlong(), data().m_dAlong, 1e-9);
    EXPECT_NEAR(RLi_getOffset(), data().m_dOffset, 1e-9);
}

// The instrument's pool-data events in the line's stake-out: a changed
// point id or reflector height is read again and the event answered (the
// measure dialog computes anew with the new height); any other value is
// left to the levels below.
TEST_F(RefStakeTest, PoolDataEventsReloadThePointIdAndReflectorHeightOnly)
{
    const auto poolData = [](std::uint16_t i_id) {
        auto* const pDlg = dynamic_cast<DialogAdgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
        PoolDataEvtC evt(1, i_id);
        CommandC* pCmd = nullptr;
        pDlg->handleEvent(&evt, pCmd);
        const bool bAnswered = pCmd != nullptr && pCmd->getType() == CommandC::CMD_NOP;
        delete pCmd;
        return bAnswered;
    };
    atStakeMeasure();
    postMeasurement(0.5, LEVEL_SIGHT, true, 29.996, RC_OK);
    settle();
    softkey(1); // DIST
    RLiStoMeaDlgC* const pMeasure = measure();
    const double dHeightToGo = pMeasure->m_dHeightToGo;
    ASSERT_TRUE(std::isfinite(dHeightToGo));

    ASSERT_EQ(RC_OK, olmetSetSysString(11, "Q7"));
    // The instrument's target height follows a new reflector height.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, pMeasure->m_dReflHeight + 0.25, 0));
    EXPECT_FALSE(poolData(99));
    EXPECT_NE("Q7", text(pMeasure->m_sPtId));
    EXPECT_TRUE(poolData(11));
    EXPECT_EQ("Q7", text(pMeasure->m_sPtId));
    EXPECT_DOUBLE_EQ(dHeightToGo, pMeasure->m_dHeightToGo) << "the id alone computes nothing";
    EXPECT_TRUE(poolData(87));
    EXPECT_DOUBLE_EQ(boxtest::sysValue(87), pMeasure->m_dReflHeight);
    EXPECT_NEAR(0.25, std::fabs(pMeasure->m_dHeightToGo - dHeightToGo), 1e-9);

    softkey(4); // NEXT
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    RLiStoDefDlgC* const pDef = current<RLiStoDefDlgC>();
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "Q8"));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.75, 0));
    EXPECT_FALSE(poolData(99));
    EXPECT_TRUE(poolData(11));
    EXPECT_EQ("Q8", text(pDef->m_sPtId));
    EXPECT_TRUE(poolData(87));
    EXPECT_DOUBLE_EQ(1.75, pDef->m_dReflHeight);
}

// Status values 11 and 87 in the line's stake-out dialogs and the base
// point dialog: no point id, no reflector height.
TEST_F(RefStakeTest, StatusValuesOfTheSameNumberAreLeftAlone)
{
    atStakeMeasure();
    expectStatusValuesIgnored<RLiStoMeaDlgC>();
    softkey(4); // NEXT
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    expectStatusValuesIgnored<RLiStoDefDlgC>();
    current<RLiStoDefDlgC>()->m_dAlong = 1.0;
    current<RLiStoDefDlgC>()->m_dOffset = 1.0;
    softkey(0); // MEAS
    ASSERT_EQ(RLiStoMeaDlgC::DIALOG_ID, shownId());
    softkey(5); // LINE
    ASSERT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    softkey(0); // a new line
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    expectStatusValuesIgnored<RLiBasPtDlgC>();
}

} // namespace

namespace {

// The height still to go is a height: fill where the wanted point lies
// above the measured one (or level with it), cut where it lies below.
TEST_F(RefStakeTest, TheHeightToGoSaysFillOrCut)
{
    atStakeMeasure();
    postMeasurement(0.5, LEVEL_SIGHT, true, 30.0, RC_OK);
    settle();
    softkey(1); // DIST
    RLiStoMeaDlgC* const pDlg = measure();
    ASSERT_TRUE(std::isfinite(pDlg->m_dHeightToGo));
    const double dMeasured = data().m_dHeightDiff - pDlg->m_dHeightToGo;
    for (const double dToGo : {0.4, -0.0000005, -0.000002, -0.4}) {
        SCOPED_TRACE(dToGo);
        data().m_dHeightDiff = dMeasured + dToGo;
        postMeasurement(0.5, LEVEL_SIGHT, true, 30.0, RC_OK);
        settle();
        EXPECT_NEAR(dToGo, pDlg->m_dHeightToGo, 1e-9);
        EXPECT_EQ(word(dToGo < -0.000001 ? RLiStoMeaBaseDlgC::TXT_CUT : RLiStoMeaBaseDlgC::TXT_FILL),
                  text(pDlg->m_sHeightText));
    }
}

} // namespace
