// The reference-line program on the whole road, from the simulator's UI
// package: started as the program menu starts it, its start dialog and
// its end.
#include <gtest/gtest.h>

#include "rli_fixture.h"

namespace {

using namespace rlitest;

TEST_F(RefLineTest, StartsInItsStartDialogAndEndsOnEscThere)
{
    start();
    ASSERT_EQ(RefLineApplC::DLG_START, shownId());
    ASSERT_NE(nullptr, RLiDataC::getInstance());
    EXPECT_EQ(RefLineApplC::ST_START, RLiDataC::getInstance()->getState());

    press(OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "the program ended";

    // A new start begins with fresh data.
    start();
    ASSERT_EQ(RefLineApplC::DLG_START, shownId());
    EXPECT_EQ(RefLineApplC::ST_START, RLiDataC::getInstance()->getState());
    press(OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(RefLineTest, LineWalkGoesThroughTheChoiceAndBackByEsc)
{
    startSetUp();
    EXPECT_EQ(RefLineApplC::ST_CHOICE, data().getState());
    data().setStakeMethod(RLiDataC::STAKE_BY_CHORD);
    data().setArcDefMode(RLiDataC::ARC_DEF_CENTRE_START);

    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_BASE_PT1, data().getState());
    EXPECT_EQ(RLiDataC::ARC_DEF_LINE, data().getArcDefMode());
    EXPECT_EQ(RLiDataC::STAKE_NONE, data().getStakeMethod()) << "a later arc stake-out starts without a method";
    EXPECT_EQ(RLiDataC::PT1, data().getCurrPt());

    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(RliChoiceDlg::DIALOG_ID, shownId()) << "no question on the way back";
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(RefLineApplC::DLG_START, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(RefLineTest, ChoiceDialogsEmptyThePointsAndSetTheArcMode)
{
    startSetUp();
    data().m_aBasePt[RLiDataC::PT3].setEast(5.0);
    data().setStakeMethod(RLiDataC::STAKE_BY_ANGLE);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(ArcChoiceDlg::DIALOG_ID, shownId());
    EXPECT_EQ(RLiDataC::ARC_DEF_ARC, data().getArcDefMode());
    EXPECT_EQ(RLiDataC::STAKE_BY_ANGLE, data().getStakeMethod()) << "the arc keeps the stake method";

    // Menu lines 1 to 3 lead to the centre in modes 2 to 4; line 4 and
    // softkey F4 both to the start point in mode 5.
    struct CaseS {
        std::uint16_t m_key;
        AdgetC::IdT m_dialog;
        int m_mode;
        int m_state;
    };
    const CaseS cases[] = {
        {SimTest::osDigit(1), RarcCntPTDlgC::DIALOG_ID, 2, RefLineApplC::ST_ARC_CENTRE},
        {SimTest::osDigit(2), RarcCntPTDlgC::DIALOG_ID, 3, RefLineApplC::ST_ARC_CENTRE},
        {SimTest::osDigit(3), RarcCntPTDlgC::DIALOG_ID, 4, RefLineApplC::ST_ARC_CENTRE},
        {SimTest::osDigit(4), RLiStartPtDlgC::DIALOG_ID, 5, RefLineApplC::ST_ARC_START},
        {OS_KEY_F4, RLiStartPtDlgC::DIALOG_ID, 5, RefLineApplC::ST_ARC_START},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_mode);
        data().m_aBasePt[RLiDataC::PT3].setEast(5.0);
        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(RliChoiceDlg::DIALOG_ID, shownId());
        press(SimTest::OS_KEY_F2);
        ASSERT_EQ(ArcChoiceDlg::DIALOG_ID, shownId());
        EXPECT_FALSE(std::isfinite(data().m_aBasePt[RLiDataC::PT3].getEast())) << "building the choice empties the points";
        press(c.m_key);
        ASSERT_EQ(c.m_dialog, shownId());
        EXPECT_EQ(c.m_mode, data().getArcDefMode());
        EXPECT_EQ(c.m_state, data().getState());
        press(SimTest::OS_KEY_ESC);
        EXPECT_EQ(ArcChoiceDlg::DIALOG_ID, shownId()) << "no question on the way back";
    }
}

// The start softkey records the station and orientation that are missing
// and says so in box 6450; once they are in the job it goes on at once.
TEST_F(RefLineTest, StartRecordsTheMissingStationAndSaysSo)
{
    startSetUp();
    EXPECT_FALSE(records(FSItemC::FS_STATION).empty());
    EXPECT_FALSE(records(FSItemC::FS_ORIENTATION_RESULT).empty());
    const std::size_t stations = records(FSItemC::FS_STATION).size();
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RefLineApplC::DLG_START, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(RliChoiceDlg::DIALOG_ID, shownId()) << "no box";
    EXPECT_EQ(stations, records(FSItemC::FS_STATION).size()) << "nothing recorded twice";
}

// FNC opens the FNC menu over the point steps and does nothing in the
// choices and the definition steps.
TEST_F(RefLineTest, FncOpensItsMenuOnlyOverThePointSteps)
{
    startSetUp();
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(RliChoiceDlg::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F2);
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(ArcChoiceDlg::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(FncDlgC::DLG_FNC, shownId());
}

} // namespace

namespace {

// Base points from the job: taken and recorded one after the other; a
// second point closer than 0.01 m is refused with box 5720 and asked for
// again, one 0.01 m away defines the line.
TEST_F(RefLineTest, BasePointsFromTheJobDefineALineOnlyWhenApart)
{
    storeFixed("P1", 0.0, 0.0, 1.0);
    storeFixed("NEAR", 0.0, 0.009, 1.0);
    storeFixed("APART", 0.0, 0.01, 1.0);
    startSetUp();
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());

    searchEnds("P1");
    ASSERT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_BASE_PT2, data().getState());
    EXPECT_STREQ("P1", data().m_aBasePt[RLiDataC::PT1].getPtId());
    ASSERT_EQ(1u, records(FSItemC::FS_REFLINE_POINT).size()) << "base point 1 recorded";
    // The dialog of a failed point is replaced: a fresh one has its id here.
    current<RLiBasPtDlgC>()->m_sDlgId = 0;

    m_observer.clear();
    searchEnds("NEAR");
    ASSERT_EQ(RLiMsg5720C::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_BASE_PT2, data().getState());
    EXPECT_EQ(RLiBasPt2DlgC::DIALOG_ID, current<RLiBasPtDlgC>()->m_sDlgId) << "a new dialog asks for base point 2";

    searchEnds("APART");
    EXPECT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_LINE_DEF, data().getState());
    EXPECT_STREQ("APART", data().m_aBasePt[RLiDataC::PT2].getPtId());
}

// A search that finds nothing takes nothing; a found point without a
// position is refused with box 5730, which closes by itself. Either way
// the point is asked for again in a fresh dialog.
TEST_F(RefLineTest, PointThatCannotBeTakenIsAskedForAgain)
{
    storeFixed("H1", HUGE_VAL, HUGE_VAL, 5.0);
    startSetUp();
    press(SimTest::OS_KEY_F1);
    // A fresh dialog has its id here.
    current<RLiBasPtDlgC>()->m_sDlgId = 0;

    searchEnds("NONE");
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RLiBasPt1DlgC::DIALOG_ID, current<RLiBasPtDlgC>()->m_sDlgId);
    current<RLiBasPtDlgC>()->m_sDlgId = 0;

    searchEnds("H1");
    ASSERT_EQ(RLiMsg5730C::DIALOG_ID, shownId());
    advance(1600);
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_BASE_PT1, data().getState());
    EXPECT_EQ(RLiBasPt1DlgC::DIALOG_ID, current<RLiBasPtDlgC>()->m_sDlgId);
    EXPECT_TRUE(records(FSItemC::FS_REFLINE_POINT).empty());
}

// The measure-and-record key records the measurement and hands the point
// over at once.
TEST_F(RefLineTest, RecordedMeasurementIsTakenAsTheBasePoint)
{
    boxtest::setStatus(205, 1);
    ASSERT_EQ(RC_OK, olmetSetSysString(11, "A1"));
    startSetUp();
    press(SimTest::OS_KEY_F1);
    postMeasurement(0.5, LEVEL_SIGHT, true, 20.0, RC_OK);
    settle();
    press(OS_KEY_REC_1);
    ASSERT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
    const RLiPointC& point = data().m_aBasePt[RLiDataC::PT1];
    EXPECT_STREQ("A1", point.getPtId());
    EXPECT_TRUE(point.isPositionSet());
    int nMeasured = 0;
    for (const FSAddressC& address : records(FSItemC::FS_MEASUREMENT)) {
        FSMeasurementC meas;
        ASSERT_TRUE(meas.restore(address));
        nMeasured += std::string(meas.getPtId()) == "A1" ? 1 : 0;
    }
    EXPECT_EQ(1, nMeasured);
    EXPECT_EQ(1u, records(FSItemC::FS_REFLINE_POINT).size());
    EXPECT_EQ("A2", text(current<RLiBasPtDlgC>()->m_sPtId)) << "the next point id";
}

// ESC in base point 2 and in the line definition asks first; the second
// softkey, ESC and serial text keep the step, the first softkey goes back.
TEST_F(RefLineTest, EscAsksBeforeGoingBackFromATakenPoint)
{
    lineDefined();
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(RLiQuitApplDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_BASE_PT2, data().getState());

    RLiBasPtDlgC* const pDlg = current<RLiBasPtDlgC>();
    const std::function<void()> keeps[] = {
        [this] { press(SimTest::OS_KEY_F2); },
        [this] { press(SimTest::OS_KEY_ESC); },
        [this] { postSerial("text"); settle(); },
    };
    for (const auto& keep : keeps) {
        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(RLiQuitApplDlgC::DIALOG_ID, shownId());
        keep();
        EXPECT_EQ(RLiBasPt2DlgC::DIALOG_ID, shownId());
        EXPECT_EQ(pDlg, current<RLiBasPtDlgC>());
        EXPECT_EQ(RefLineApplC::ST_BASE_PT2, data().getState());
    }
    press(SimTest::OS_KEY_ESC);
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_BASE_PT1, data().getState());
}

// On to measuring the definition is copied and recorded once; back to a
// new line nothing is; a failed record keeps the definition; the next line
// of the run is recorded with its own values.
TEST_F(RefLineTest, LineDefinitionIsRecordedOnTheWayOn)
{
    lineDefined();
    auto setValues = [](double i_d) {
        RLiRefDefDlgC* const pDlg = current<RLiRefDefDlgC>();
        ASSERT_NE(nullptr, pDlg);
        pDlg->m_dRotation = i_d;
        pDlg->m_dShiftAlong = i_d + 1.0;
        pDlg->m_dShiftAcross = i_d + 2.0;
        pDlg->m_dHeightOffset = i_d + 3.0;
    };
    setValues(0.25);
    ASSERT_EQ(RC_OK, olmetSetSysString(913, ""));
    softkey(1); // MEAS
    EXPECT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_LINE_DEF, data().getState());
    EXPECT_TRUE(records(FSItemC::FS_RLI_LINE).empty());

    ASSERT_EQ(RC_OK, olmetSetSysString(913, "JOB1"));
    softkey(1);
    ASSERT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
    const std::vector<FSAddressC> lines = records(FSItemC::FS_RLI_LINE);
    ASSERT_EQ(1u, lines.size());
    FSRliLineC line;
    ASSERT_TRUE(line.restore(lines[0]));
    EXPECT_EQ('s', line.getApplicationId());
    EXPECT_EQ(0.25, line.getValue1());
    EXPECT_EQ(1.25, line.getValue2());
    EXPECT_EQ(2.25, line.getValue3());
    EXPECT_EQ(3.25, line.getValue4());
    EXPECT_EQ(1.25, data().m_dShiftAlong);

    softkey(4); // back to the definition
    ASSERT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    setValues(7.0);
    softkey(0); // a new line
    EXPECT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1u, records(FSItemC::FS_RLI_LINE).size());
    EXPECT_EQ(0.25, data().m_dRotation) << "nothing copied";

    // A second line in the same run gets its own record.
    searchEnds("P2");
    searchEnds("P1");
    ASSERT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    setValues(7.0);
    softkey(1);
    ASSERT_EQ(RLiRefMeaDlgC::DIALOG_ID, shownId());
    const std::vector<FSAddressC> both = records(FSItemC::FS_RLI_LINE);
    ASSERT_EQ(2u, both.size());
    ASSERT_TRUE(line.restore(both[1]));
    EXPECT_EQ((std::vector<double>{7.0, 8.0, 9.0, 10.0}),
              (std::vector<double>{line.getValue1(), line.getValue2(), line.getValue3(), line.getValue4()}));
}

// The stake-out measurement needs the along-line value and the offset;
// going there names the point to be measured. Its record key and its
// softkeys lead back.
TEST_F(RefLineTest, StakeOutGoesToMeasuringOnlyWithItsValues)
{
    lineDefined();
    data().m_bStakeValuesSet = true;
    softkey(2); // STAKE
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    EXPECT_FALSE(data().m_bStakeValuesSet);
    EXPECT_EQ(1u, records(FSItemC::FS_RLI_LINE).size());

    RLiStoDefDlgC* const pDlg = current<RLiStoDefDlgC>();
    EXPECT_EQ(0.0, pDlg->m_dAlong);
    EXPECT_EQ(0.0, pDlg->m_dOffset);
    pDlg->m_dAlong = 5.0;
    pDlg->m_dOffset = HUGE_VAL; // as cleared
    softkey(0); // MEAS, the offset unset
    EXPECT_EQ(RefLineApplC::ST_LINE_STAKE_DEF, data().getState());
    EXPECT_EQ(pDlg, current<RLiStoDefDlgC>());

    pDlg->m_dOffset = -1.5;
    pDlg->m_dHeightDiff = 0.5;
    pDlg->m_sPtId = WStringC("S7");
    softkey(0);
    ASSERT_EQ(RLiStoMeaDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(5.0, data().m_dAlong);
    EXPECT_EQ(-1.5, data().m_dOffset);
    EXPECT_EQ(0.5, data().m_dHeightDiff);
    char pointId[32] = {};
    ASSERT_EQ(RC_OK, olmetGetSysString(11, pointId));
    EXPECT_STREQ("S7", pointId);

    boxtest::setStatus(205, 1);
    press(OS_KEY_REC_1); // measures and records
    ASSERT_EQ(RLiMsg5740C::DIALOG_ID, shownId());
    advance(600);
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    current<RLiStoDefDlgC>()->m_dAlong = 1.0;
    current<RLiStoDefDlgC>()->m_dOffset = 1.0;
    softkey(0);
    ASSERT_EQ(RLiStoMeaDlgC::DIALOG_ID, shownId());
    softkey(4); // on to the next stake point
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(data().m_bStakeValuesSet);
    current<RLiStoDefDlgC>()->m_dAlong = 1.0;
    current<RLiStoDefDlgC>()->m_dOffset = 1.0;
    softkey(0);
    softkey(5); // LINE
    EXPECT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(RefLineApplC::ST_LINE_DEF, data().getState());
}

// A point search started on the stake-out definition and left without a
// point gives the page back with the values typed on it, and those are
// what MEAS stakes.
TEST_F(RefLineTest, StakeOutDefinitionKeepsTypedValuesThroughASearchWithoutPoint)
{
    lineDefined();
    softkey(2); // STAKE
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    RLiStoDefDlgC* pDlg = current<RLiStoDefDlgC>();
    pDlg->m_dAlong = 12.5;
    pDlg->m_dOffset = -3.25;
    pDlg->m_dHeightDiff = 0.4;
    softkey(4); // the search of all points, left with ESC
    advance(500);
    ASSERT_EQ(3, YantelC::getInstance()->getNofAppls()) << "the point search on top";
    press(SimTest::OS_KEY_ESC);
    advance(500);
    ASSERT_EQ(RLiStoDefDlgC::DIALOG_ID, shownId());
    pDlg = current<RLiStoDefDlgC>();
    EXPECT_EQ(12.5, pDlg->m_dAlong);
    EXPECT_EQ(-3.25, pDlg->m_dOffset);
    EXPECT_EQ(0.4, pDlg->m_dHeightDiff);
    softkey(0); // MEAS
    ASSERT_EQ(RLiStoMeaDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(12.5, data().m_dAlong);
    EXPECT_EQ(-3.25, data().m_dOffset);
    EXPECT_EQ(0.4, data().m_dHeightDiff);
}

// The USER key runs the function of value 204 over the point steps (a
// number beyond the list beeps) and is left alone in the definitions. FNC
// opens the FNC menu over the start dialog too.
TEST_F(RefLineTest, UserAndFncKeysAsTheStepAllows)
{
    start();
    m_observer.clear();
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(FncDlgC::DLG_FNC, shownId()) << "the FNC menu over the start dialog";
    EXPECT_TRUE(beeps().empty());
    press(SimTest::OS_KEY_ESC);
    if (shownId() == FncMsg6570C::DIALOG_ID) {
        press(SimTest::OS_KEY_F1); // leave the menu without writing
    }
    ASSERT_EQ(RefLineApplC::DLG_START, shownId());
    press(SimTest::OS_KEY_ESC);

    lineDefined();
    // Function 1 switches the illumination (status 31).
    constexpr std::uint16_t STA_ILLUMINATION = 31;
    boxtest::setStatus(SYS_USER_KEY, 1);
    const std::int16_t illumination = boxtest::status(STA_ILLUMINATION);
    m_observer.clear();
    press(OS_KEY_USER);
    EXPECT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(illumination, boxtest::status(STA_ILLUMINATION)) << "left to the root";
    EXPECT_EQ(ALARM, beeps()) << "the root refuses it";
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(RLiRefDefDlgC::DIALOG_ID, shownId()) << "no FNC menu over the definition";

    softkey(0); // a new line
    ASSERT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    m_observer.clear();
    press(OS_KEY_USER);
    EXPECT_NE(illumination, boxtest::status(STA_ILLUMINATION));
    EXPECT_TRUE(beeps().empty());

    boxtest::setStatus(SYS_USER_KEY, 12);
    current<RLiBasPtDlgC>()->m_sDlgId = 0;
    m_observer.clear();
    press(OS_KEY_USER);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(RLiBasPt1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0, current<RLiBasPtDlgC>()->m_sDlgId) << "the dialog stays";
    EXPECT_EQ(RefLineApplC::ST_BASE_PT1, data().getState());
}

} // namespace

namespace {

// Centre, start and end point taken in turn lead to the arc result; ESC
// there asks, then returns to the last point of the mode, and ESC in a
// point step asks before going back to the point before.
TEST_F(RefLineTest, ArcPointsLeadToTheResultAndBackByEsc)
{
    storeFixed("C", 0.0, 0.0, 0.0);
    storeFixed("S", 0.0, 10.0, 0.0);
    storeFixed("E", 10.0, 0.0, 0.0);
    struct CaseS {
        int m_nLine;
        std::vector<const char*> m_points;
        AdgetC::IdT m_back;
        int m_nBackState;
    };
    const CaseS cases[] = {
        {2, {"C", "S"}, RLiStartPtDlgC::DIALOG_ID, RefLineApplC::ST_ARC_START},
        {3, {"C", "S", "E"}, RLiEndPTDlgC::DIALOG_ID, RefLineApplC::ST_ARC_END},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_nLine);
        arcMethod(c.m_nLine);
        for (const char* pcId : c.m_points) {
            searchEnds(pcId);
        }
        ASSERT_EQ(RefArcResultDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(RefLineApplC::ST_ARC_RESULT, data().getState());
        EXPECT_NEAR(10.0, data().getRadius(), 1e-9);
        escLeaves();
        EXPECT_EQ(c.m_back, shownId());
        EXPECT_EQ(c.m_nBackState, data().getState());
        EXPECT_EQ(c.m_nLine + 1, data().getArcDefMode());
        // Each point step asks on the way back to the centre.
        while (shownId() != RarcCntPTDlgC::DIALOG_ID) {
            const int nState = data().getState();
            escLeaves();
            ASSERT_EQ(nState - 1, data().getState());
        }
        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(ArcChoiceDlg::DIALOG_ID, shownId()) << "no question from the centre";
    }
}

// Arc points that define no arc: box 11970, whose first softkey goes back
// to the centre and whose ESC asks for the point just taken again.
TEST_F(RefLineTest, ArcPointsThatDefineNoArcAreRefused)
{
    storeFixed("C", 0.0, 0.0, 0.0);
    storeFixed("S", 0.0, 10.0, 0.0);
    storeFixed("NEAR", 0.0, 0.005, 0.0);
    storeFixed("FAR", 10.005, 0.0, 0.0);
    struct CaseS {
        const char* m_pcName;
        int m_nLine;
        std::vector<const char*> m_points;
        std::uint16_t m_key;
        AdgetC::IdT m_dialog;
        int m_nState;
    };
    const CaseS cases[] = {
        {"start on the centre, softkey", 2, {"C", "NEAR"}, SimTest::OS_KEY_F1, RarcCntPTDlgC::DIALOG_ID,
         RefLineApplC::ST_ARC_CENTRE},
        {"start on the centre, ESC", 2, {"C", "NEAR"}, SimTest::OS_KEY_ESC, RLiStartPtDlgC::DIALOG_ID,
         RefLineApplC::ST_ARC_START},
        {"radii 10.000 and 10.005, softkey", 3, {"C", "S", "FAR"}, SimTest::OS_KEY_F1, RarcCntPTDlgC::DIALOG_ID,
         RefLineApplC::ST_ARC_CENTRE},
        {"radii 10.000 and 10.005, ESC", 3, {"C", "S", "FAR"}, SimTest::OS_KEY_ESC, RLiEndPTDlgC::DIALOG_ID,
         RefLineApplC::ST_ARC_END},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.m_pcName);
        arcMethod(c.m_nLine);
        for (const char* pcId : c.m_points) {
            m_observer.clear();
            searchEnds(pcId);
        }
        ASSERT_EQ(RLiMsg11970C::DIALOG_ID, shownId());
        EXPECT_EQ(ALARM, beeps());
        press(c.m_key);
        EXPECT_EQ(c.m_dialog, shownId());
        EXPECT_EQ(c.m_nState, data().getState());
        if (c.m_nState != RefLineApplC::ST_ARC_CENTRE) {
            escLeaves();
        }
        while (shownId() != RarcCntPTDlgC::DIALOG_ID) {
            escLeaves();
        }
        press(SimTest::OS_KEY_ESC);
    }
}

} // namespace
