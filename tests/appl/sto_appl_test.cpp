// The stake-out program on the whole road: its start, the states its
// dialogs lead to, the keys it answers itself, and what it records.
#include <gtest/gtest.h>

#include "appl/com/com_fncdlg.h"
#include "appl/com/com_msg.h"
#include "appl/sto/sto_cmd.h"
#include "appl/sto/sto_comp.h"
#include "appl/sto/sto_msg.h"
#include "appl/sto/sto_rec.h"
#include "appl/com/com_func.h"
#include "appl/com/cse_data.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "room_fixture.h"
#include "sto_fixture.h"

namespace {

using namespace stotest;

// Drives the stake-out program through its keys and compares the dialog on display, the program
// state, the beeps and the records added to the job. The start dialog leads to the compute dialog,
// where points are measured, recorded and stepped through; message boxes lie over it and close by
// key or after their time. Positions taken beforehand with recordCount() and mark() limit a check
// to what a key press added. The tests share the global stake-out data and numbered status values,
// so these must be set before the key that reads them.
TEST_F(StoTest, ContinuingWithTheStationMissingRecordsItAndShowsTheHeightBoxBeforeTheFirstPoint)
{
    startStakeOut();
    const int before = recordCount();
    press(OS_KEY_F1);
    EXPECT_EQ(InfoMsg6450C::DIALOG_ID, shownId());
    advance(BOX_TIME);
    ASSERT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    const std::vector<int> added = recordTypes(before);
    EXPECT_NE(added.end(), std::find(added.begin(), added.end(), int(FSItemC::FS_STATION)));
    EXPECT_EQ("T1", text(glob().m_targetPtId));
    EXPECT_EQ(1030.0, glob().m_targetE);
    EXPECT_EQ(StoGlobalC::DLG_COMPUTE, glob().getApplState());
}
}  // namespace

namespace {

using namespace stotest;

// These two keys carry the measuring and recording functions in the compute dialog. In the start
// dialog F1 continues instead, so the plain key name is used there.
constexpr std::uint16_t OS_KEY_SOFT_MEASURE = OS_KEY_F1;
constexpr std::uint16_t OS_KEY_SOFT_RECORD = OS_KEY_F2;

TEST_F(StoTest, EscReturnsToTheStartDialogWhoseContinueSearchesTheJobAnewAndEscThereEndsTheProgram)
{
    startAtCompute();
    EXPECT_EQ("T1", text(glob().m_targetPtId));
    press(OS_KEY_ESC);
    ASSERT_EQ(StakeOutApplC::DLG_START, shownId());
    EXPECT_EQ(StoGlobalC::DLG_INIT, glob().getApplState());
    // T3 enters the job after the first search has run, so a result kept from that search could
    // not contain it.
    storeFixedPoint("T3", 1010.0, 2010.0, 100.0);
    press(OS_KEY_F1);
    ASSERT_EQ(StoComputeDlgC::DIALOG_ID, shownId()) << "station and orientation are set up now: no box";
    EXPECT_EQ("T3", text(glob().m_targetPtId));
    // The first ESC leaves the compute dialog for the start dialog, and the second ends the
    // program, after which there is no application to ask.
    press(OS_KEY_ESC);
    press(OS_KEY_ESC);
    EXPECT_EQ(nullptr, appl());
}

TEST_F(StoTest, ContinuingWhileRecordsGoToTheInterfaceShowsTheInterfaceBoxAndStays)
{
    startAtCompute();
    press(OS_KEY_ESC);
    boxtest::setStatus(76, 1);
    press(OS_KEY_F1);
    EXPECT_EQ(InfoMsg6410C::DIALOG_ID, shownId());
    // This F1 only closes the box. The start dialog is still there, and the state has not moved on
    // to computing.
    press(OS_KEY_F1);
    EXPECT_EQ(StakeOutApplC::DLG_START, shownId());
    EXPECT_EQ(StoGlobalC::DLG_INIT, glob().getApplState());
}

TEST_F(StoTest, MenuInTheComputeDialogOnlyGivesTheAlarm)
{
    startAtCompute();
    const std::size_t before = mark();
    press(OS_KEY_MENU);
    EXPECT_EQ(ALARM, beepsSince(before));
    EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    // An unchanged count of applications shows that the key started nothing on top of the
    // stake-out; a program running over it would make three.
    EXPECT_EQ(2, YantelC::getInstance()->getNofAppls());
}

// Each case records T1 after a distance measured 0.2 m short of it; the
// offsets, active for one point, add their record before the measurement
// and are switched off afterwards.
TEST_F(StoTest, RecordSoftkeyStoresTargetMeasurementAndDifferencesInOrder)
{
    struct {
        std::int16_t offsets;
        std::vector<int> types;
    } const cases[] = {
        {0, {FSItemC::FS_STAKEOUT_POINT, FSItemC::FS_MEASUREMENT, FSItemC::FS_STAKEOUT_RESULT}},
        {1, {FSItemC::FS_STAKEOUT_POINT, FSItemC::FS_MEAS_OFFSET, FSItemC::FS_MEASUREMENT,
             FSItemC::FS_STAKEOUT_RESULT}},
    };
    startAtCompute();
    boxtest::setStatus(167, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offsets);
        // One case value switches both offset settings, so the second round expects the extra
        // offset record and the first does not.
        boxtest::setStatus(168, c.offsets);
        boxtest::setStatus(214, c.offsets);
        measureNearT1();
        press(OS_KEY_SOFT_MEASURE);
        // The differences recorded are those to the measured point.
        const double wanted[] = {1030.0 - boxtest::sysValue(81), 2040.0 - boxtest::sysValue(82),
                                 101.5 - boxtest::sysValue(83)};
        const int before = recordCount();
        const std::size_t beeped = mark();
        press(OS_KEY_SOFT_RECORD);
        EXPECT_EQ(StoMsg4310C::DIALOG_ID, shownId());
        const std::vector<std::pair<std::uint32_t, std::uint32_t>> longBeep = {LONG_BEEP};
        // Exactly one long beep is expected; an additional one would make the lists differ.
        EXPECT_EQ(longBeep, beepsSince(beeped));
        advance(BOX_TIME);
        EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
        ASSERT_EQ(c.types, recordTypes(before));

        FSStakeoutPointC point;
        ASSERT_TRUE(point.restore(recordAt(before)));
        EXPECT_STREQ("T1", point.getPtId());
        EXPECT_EQ(1030.0, point.getEast());
        EXPECT_EQ(2040.0, point.getNorth());
        EXPECT_EQ(101.5, point.getHeight());
        FSMeasurementC meas;
        // Counting back from the end finds the measurement in both cases: before + 1 with three
        // records and before + 2 with four. The target is always the first and the differences are
        // the last.
        ASSERT_TRUE(meas.restore(recordAt(before + int(c.types.size()) - 2)));
        EXPECT_STREQ("T1", meas.getPtId());
        EXPECT_EQ('j', meas.getApplicationId());
        EXPECT_EQ(0, meas.getSubApplicationId());
        EXPECT_TRUE(meas.getIsDistanceAvailable());
        FSStakeoutResultC result;
        ASSERT_TRUE(result.restore(recordAt(before + int(c.types.size()) - 1)));
        EXPECT_NEAR(wanted[0], result.getValue1(), 1e-9);
        EXPECT_NEAR(wanted[1], result.getValue2(), 1e-9);
        EXPECT_NEAR(wanted[2], result.getValue3(), 1e-9);
        // The line to T1 is 50 m long, 30 m of it to the east, so stopping 0.2 m short leaves 0.2
        // * 30 / 50 = 0.12 m.
        EXPECT_NEAR(0.12, result.getValue1(), 0.01);

        // Both offset settings must be off again after the point, even though the second round
        // switched them on.
        EXPECT_EQ(0, boxtest::status(168));
        EXPECT_EQ(0, boxtest::status(214));
        EXPECT_TRUE(isUnset(glob().m_measSD23)) << "short 167 = 0 clears the distance";
    }
}

// Nothing of a stake-out whose own point the job refused is stored: an
// offsets' result alone would be taken by the next REC of the id.
TEST_F(StoTest, FailedStoreOfTheTargetKeepsEverythingOutAndCountsTheUse)
{
    startAtCompute();
    boxtest::setStatus(168, 1);
    boxtest::setStatus(214, 0);
    measureNearT1();
    press(OS_KEY_SOFT_MEASURE);
    // The stake-out's own records name no job: the flash refuses them.
    glob().m_jobName = WStringC("");
    // One use is counted first, and the value read next is the baseline. The failing call must
    // raise it by exactly one.
    countApplicationUse(ApplIdMeasRec);
    const double uses = boxtest::sysValue(985);
    const int before = recordCount();
    // The worker waits for the next key meanwhile.
    StoPointDataC point;
    point.setPointId("T1");
    // The recording is called directly, without a key, so its return value can be checked.
    EXPECT_FALSE(appl()->recordToJob(point));
    // The offsets are switched on, yet not even their record may be found once the target's own
    // record has been refused.
    EXPECT_EQ(std::vector<int>{}, recordTypes(before));
    EXPECT_EQ(uses + 1.0, boxtest::sysValue(985));
}

// With room for a few records the staked point (its point, offsets'
// result, measurement, code and differences) goes in whole or not at all:
// the box then means that nothing was stored, and the code waits.
TEST_F(StoTest, AStakedPointTheJobCannotTakeIsRefusedWholeAndStoredWithRoom)
{
    startAtCompute();
    boxtest::setStatus(167, 0);
    boxtest::setStatus(168, 1);
    boxtest::setStatus(214, 1);
    boxtest::setStatus(138, 0);
    measureNearT1();
    press(OS_KEY_SOFT_MEASURE);
    roomtest::leaveRoom(JOB, 150);
    CseDataC* const pCoding = getCodingData();
    pCoding->setApplId(StakeOutApplC::APPL_ID);
    // A pending code adds an attribute and a code record to the set, which makes it too large for
    // the room that is left. Its flag must survive the refusal, otherwise the code would be lost
    // for the second attempt.
    pCoding->setCodePending(true);
    const int before = recordCount();
    press(OS_KEY_SOFT_RECORD);
    EXPECT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    // The count has to be equal to the one before and not merely close: a point record that did
    // fit would be a stake-out stored in part.
    EXPECT_EQ(before, recordCount());
    EXPECT_TRUE(pCoding->isCodePending());
    EXPECT_EQ(1, boxtest::status(168)) << "the offsets wait for the point";

    roomtest::makeRoom();
    // Nothing is measured again in between, so this press also shows that the refused attempt kept
    // the measurement.
    press(OS_KEY_SOFT_RECORD);
    EXPECT_EQ(StoMsg4310C::DIALOG_ID, shownId());
    advance(BOX_TIME);
    // The code records follow the staked point and come before the offsets and the measurement.
    // The list starts at the count taken before the first attempt, so leftovers of that attempt
    // would show up here.
    EXPECT_EQ((std::vector<int>{FSItemC::FS_STAKEOUT_POINT, FSItemC::FS_ATTRIBUTES, FSItemC::FS_POINT_CODE,
                                FSItemC::FS_MEAS_OFFSET, FSItemC::FS_MEASUREMENT, FSItemC::FS_STAKEOUT_RESULT}),
              recordTypes(before));
    // Only a successful store uses up the pending code and the offsets.
    EXPECT_FALSE(pCoding->isCodePending());
    EXPECT_EQ(0, boxtest::status(168));
}

TEST_F(StoTest, FailedRecordingInTheComputeDialogShowsTheErrorWithNoBeepOfItsOwn)
{
    startAtCompute();
    measureNearT1();
    press(OS_KEY_SOFT_MEASURE);
    // This has to succeed before the key is pressed, otherwise the recording would go through and
    // the error box would not be reached.
    ASSERT_EQ(RC_OK, olmetSetSysString(913, ""));
    const int before = recordCount();
    const std::size_t beeped = mark();
    press(OS_KEY_SOFT_RECORD);
    EXPECT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beepsSince(beeped)) << "the box's own alarm and nothing else";
    press(OS_KEY_F1);
    EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(before, recordCount());
}

TEST_F(StoTest, MeasurementEventsShowTheDistanceToTheTargetUntilADistanceIsMeasured)
{
    startAtCompute();
    boxtest::setStatus(205, 2);
    auto* const pDlg = dynamic_cast<StoComputeDlgC*>(appl()->getActiveDlg());
    ASSERT_NE(nullptr, pDlg);
    measureNearT1();
    // With no distance measured yet, the first value is the 50 m to the target and the height
    // difference has nothing to show.
    EXPECT_NEAR(50.0, pDlg->getShownValue1(), 1e-9);
    EXPECT_TRUE(isUnset(pDlg->getShownValue2()));
    EXPECT_EQ("---", shownText(StoComputeDlgC::ADG_HINT_SHOWN_2));
    EXPECT_EQ("Away", shownText(StoComputeDlgC::ADG_HINT_SHOWN_1));
    press(OS_KEY_REC);
    measureNearT1();
    EXPECT_NEAR(0.2, pDlg->getShownValue1(), 0.03);
    EXPECT_NEAR(1.5, pDlg->getShownValue2(), 0.03);
    // Compared without tolerance: the dialog shows the computed differences themselves and no
    // values of its own.
    EXPECT_EQ(glob().m_diffHD, pDlg->getShownValue1());
    EXPECT_EQ(glob().m_diffH, pDlg->getShownValue2());
}

// The first hint never dashes; the others do for an unset value. The
// threshold itself counts as not negative.
TEST_F(StoTest, HintsFollowTheSignWithTheThresholdAtMinusOneMicro)
{
    struct {
        double value;
        StoHintT kind;
        bool exchanged;
        const char* hint;
    } const cases[] = {
        {-0.000001, StoHintT::RIGHT_LEFT, false, "Right"},
        {-0.0000011, StoHintT::RIGHT_LEFT, false, "Left"},
        {HUGE_VAL, StoHintT::RIGHT_LEFT, false, "Right"},
        {HUGE_VAL, StoHintT::RIGHT_LEFT_DASHED, false, "---"},
        {-0.5, StoHintT::RIGHT_LEFT_DASHED, false, "Left"},
        {-0.000001, StoHintT::AWAY_TOWARDS, false, "Away"},
        {-0.1, StoHintT::AWAY_TOWARDS, false, "Near"},
        {HUGE_VAL, StoHintT::AWAY_TOWARDS, false, "---"},
        {-0.1, StoHintT::RIGHT_LEFT, true, "Right"},
        {0.1, StoHintT::RIGHT_LEFT, true, "Left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.hint, text(stoHint(c.value, c.kind, c.exchanged)));
    }
}

TEST_F(StoTest, SteppingThroughTheFoundPointsSkipsFreeStationMeasurementsAndBeepsOnASinglePoint)
{
    FSMeasurementC free;
    free.setJobName(JOB);
    free.setPtId("F1");
    // The application id marks this as a free-station measurement. The record is otherwise
    // complete, with angles and a distance, so an incomplete measurement cannot be the reason for
    // skipping it.
    free.setApplicationId(static_cast<std::uint8_t>(ApplIdFreeStation));
    free.setHz(1.0);
    free.setV(M_PI / 2);
    free.setSlopeDist(10.0);
    free.setIsDistanceAvailable(true);
    ASSERT_TRUE(free.store());
    startAtCompute();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        press(SimTest::OS_KEY_RIGHT);
        seen.push_back(text(glob().m_targetPtId));
    }
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "F1"), seen.end());
    // Finding T2 proves that the keys really moved through the list; without it the absence of F1
    // would say little.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "T2"), seen.end());

    // The search is narrowed to T1, then counted, and the target is reloaded from the new result,
    // so that the key works on a list of one.
    glob().m_ptSrchResult.searchCurrentJob(WStringC("T1"));
    glob().m_ptSrchResult.countCandidates();
    ASSERT_EQ(1, glob().m_ptSrchResult.getCandidateCount());
    glob().reloadTarget();
    const std::size_t beeped = mark();
    press(SimTest::OS_KEY_LEFT);
    EXPECT_EQ(ALARM, beepsSince(beeped));
    EXPECT_EQ("T1", text(glob().m_targetPtId));
}

TEST_F(StoTest, ComputeCommandLeadsByItsSubCommandAndRefusesOneOutsideTheTable)
{
    startAtCompute();
    // The worker waits for the next key meanwhile.
    StoCmdC cmd(UserCmdC::CMD_STO_COMPUTE, 0);
    // Sub-command 3 lies outside the table. The command must come back through the same pointer,
    // one assertion must be counted, and the state must stay at the compute dialog.
    cmd.setSubCmd(3);
    CommandC* pCmd = &cmd;
    appl()->handleCmd(pCmd);
    EXPECT_EQ(&cmd, pCmd);
    EXPECT_EQ(1, plat::assertFailures());
    // The failure was expected, so the counter is cleared before the test goes on.
    plat::resetAssertFailures();
    EXPECT_EQ(StoGlobalC::DLG_COMPUTE, glob().getApplState());
    // Pressing F4 twice changes what the other keys do: F2, which records at first, now opens the
    // coordinate view.
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    EXPECT_EQ(4400, shownId());
    EXPECT_EQ(StoGlobalC::DLG_COORD_VIEW, glob().getApplState());
}

}  // namespace

namespace {

using namespace stotest;

// A program started over the stake-out takes its dialog off the stack; the
// dialog, with the same target, is back when it ends.
TEST_F(StoTest, EdmSetupRunsOverTheComputeDialogWhichComesBackAndFncOpensItsMenu)
{
    startAtCompute();
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F3);
    // The stake-out alone makes two applications, so three means that the set-up was added and the
    // stake-out kept running beneath it.
    EXPECT_EQ(3, YantelC::getInstance()->getNofAppls()) << "the EDM set-up on top";
    press(SimTest::OS_KEY_ESC);
    ASSERT_NE(nullptr, appl());
    ASSERT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_FNC);
    EXPECT_EQ(FncDlgC::DLG_FNC, shownId());
    // The target survives both the program that ran on top and the function menu.
    EXPECT_EQ("T1", text(glob().m_targetPtId));
}

TEST_F(StoTest, UserKeyWithoutAFunctionGivesTheAlarmAndKeepsTheDialog)
{
    startAtCompute();
    // With this setting the user key has no function behind it, so the alarm is its only effect.
    boxtest::setStatus(204, 14);
    const std::size_t beeped = mark();
    press(OS_KEY_USER);
    EXPECT_EQ(ALARM, beepsSince(beeped));
    EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
}

}  // namespace
