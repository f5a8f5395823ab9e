// The COGO result dialogs and the questions after them on the whole road:
// the ids asked anew at every opening, store with its records and points
// and the values it clears, the inverse's new and record, the way back to
// a result, the new task, and the recording before a stake-out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appl/cog/cog_ask.h"
#include "appl/cog/cog_msg.h"
#include "appl/cog/cog_res.h"
#include "appl/cog/cog_set.h"
#include "appl/cog/cog_sto.h"
#include "cog_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/rstring.h"

namespace {

using namespace cogtest;

using COGOResultTest = COGOJobTest;

// Runs the same inverse twice, once left with F1 (new) and once with F2 (record), because both
// must end in an empty input dialog and differ only in what the job holds afterwards.
TEST_F(COGOResultTest, InverseNewClearsWithoutWritingAndRecordWritesTheResult)
{
    // The pass without a record comes first, so the empty record list is checked before anything
    // has been written.
    for (const bool bRecord : {false, true}) {
        SCOPED_TRACE(bRecord);
        open({1, 1});
        COGOApplC* pCogo = cogo();
        pCogo->setTaskPointENH(1, 1000, 2000, 50);
        pCogo->setTaskPointENH(2, 1030, 2040, 47.5);
        // Set by hand so that the later check has a value to see cleared; the expected 50 m does
        // not depend on it.
        pCogo->m_dInvAngle = 1.0;
        pressCompute();
        ASSERT_EQ(InvResDlgC::DLG_ID, shownId());
        // The eastings differ by 30 and the northings by 40, so the distance is the root of 900 +
        // 1600, which is 50.
        EXPECT_EQ("50.000 m", shownText(11073));
        press(bRecord ? SimTest::OS_KEY_F2 : SimTest::OS_KEY_F1);
        if (bRecord) {
            recordedBoxCloses();
        }
        ASSERT_EQ(InvSetDlgC::DLG_ID, shownId());
        pCogo = cogo();
        // The computed values go together with the coordinates they came from. The heights and the
        // point ids are not in this list, as the checks below it show.
        for (const double value : {pCogo->m_dInvAngle, pCogo->m_dDist, pCogo->m_dSlopeDist, pCogo->m_dHeightDiff,
                                   pCogo->m_dGrade, pCogo->m_dE1, pCogo->m_dN1, pCogo->m_dE2, pCogo->m_dN2}) {
            EXPECT_TRUE(isUnset(value));
        }
        EXPECT_EQ(50.0, pCogo->m_dH1) << "heights stay";
        EXPECT_EQ("A1", text(pCogo->m_ptId1));
        EXPECT_EQ(bRecord ? std::vector<int>{FSItemC::FS_COGO_INVERSE} : std::vector<int>{}, jobRecordTypes());
        press(SimTest::OS_KEY_ESC);
        press(SimTest::OS_KEY_ESC);
        press(SimTest::OS_KEY_ESC);
        ASSERT_EQ(START, shownId());
        press(SimTest::OS_KEY_ESC);
    }
}

// Walks through the refusals one by one before the store that succeeds: the same id twice, then no
// second id. Neither may leave a record, which is why the job is checked before the valid id is
// given.
TEST_F(COGOResultTest, TwoSolutionsNeedTwoDistinctIdsAndAreStoredTogether)
{
    // Point 2 lies 10 east of the bearing line and the distance is 20, so the line cuts the circle
    // at 50 ± sqrt(400 - 100), that is at northings 32.679 and 67.321.
    bearingDistanceResult(10, 50, 20);
    COGOApplC* pCogo = cogo();
    EXPECT_TRUE(pCogo->m_resPtId1.isEmpty());
    EXPECT_TRUE(pCogo->m_resPtId2.isEmpty());
    type("5");
    EXPECT_EQ(BDResDlgC::DLG_ID, shownId());
    type("5"); // ENTER moved on to the second id

    ASSERT_EQ(CogMsg11267C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    // Only the repeated second id is emptied; the first one stays and is the "5" under which the
    // first point is stored.
    EXPECT_TRUE(pCogo->m_resPtId2.isEmpty());

    press(SimTest::OS_KEY_F1); // store without the second id
    ASSERT_EQ(CogMsg11099C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_TRUE(jobRecordTypes().empty());

    // Written straight into the task data instead of typed, so this step tests the store key and
    // not the field.
    pCogo->m_resPtId2 = WStringC("6");
    press(SimTest::OS_KEY_F1);
    recordedBoxCloses();
    ASSERT_EQ(BDSetDlgC::DLG_ID, shownId());
    // The input comes first, then one record that carries both solutions; two single point records
    // would be wrong here.
    EXPECT_EQ((std::vector<int>{FSItemC::FS_COGO_BRG_DIST_IN, FSItemC::FS_COGO_2POINT_XY}), jobRecordTypes());
    EXPECT_EQ(32.679, std::round(fixedPoint("5").getNorth() * 1000) / 1000);
    EXPECT_EQ(67.321, std::round(fixedPoint("6").getNorth() * 1000) / 1000);
    EXPECT_EQ(uiText(10609), fixedPoint("6").getCode());
    pCogo = cogo();
    for (const double value : {pCogo->m_dBearing1, pCogo->m_dDist2, pCogo->m_dE1, pCogo->m_dN1, pCogo->m_dE2,
                               pCogo->m_dN2}) {
        EXPECT_TRUE(isUnset(value));
    }
    EXPECT_EQ("A1", text(pCogo->m_ptId1));
    EXPECT_EQ("A2", text(pCogo->m_ptId2));
}

TEST_F(COGOResultTest, OneSolutionIsStoredAloneWithoutTheSecondId)
{
    // Point 1 inside the circle: only the meeting ahead of it counts.
    bearingDistanceResult(0, 10, 20);
    // An unset second solution is what marks the single result. The circle of radius 20 around
    // northing 10 meets the line at 30 and -10, and -10 lies behind point 1.
    ASSERT_TRUE(isUnset(cogo()->m_dE4));
    EXPECT_EQ(30.0, cogo()->m_dN3);
    type("7");
    press(SimTest::OS_KEY_F1);
    recordedBoxCloses();
    EXPECT_EQ(BDSetDlgC::DLG_ID, shownId());
    EXPECT_EQ((std::vector<int>{FSItemC::FS_COGO_BRG_DIST_IN, FSItemC::FS_COGO_POINT_XY}), jobRecordTypes());
    EXPECT_EQ(30.0, fixedPoint("7").getNorth());
}

// ESC and F3 both lead from the result to the same question. Its F2 reopens the result and its F1
// opens an empty input dialog; neither writes to the job.
TEST_F(COGOResultTest, EndOfTaskGoesBackToTheResultOrStartsTheTaskAnew)
{
    traverseResult();
    type("3");
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(AskTerminalDlgC::DLG_ID, shownId());
    for (const std::uint16_t key : {SimTest::OS_KEY_ESC, OS_KEY_USER, SimTest::OS_KEY_FNC, OS_KEY_MENU}) {
        const std::size_t before = mark();
        press(key);
        EXPECT_EQ(AskTerminalDlgC::DLG_ID, shownId()) << key;
        EXPECT_EQ(ALARM, beepsSince(before)) << key;
    }
    press(SimTest::OS_KEY_F2); // back
    ASSERT_EQ(TraResDlgC::DLG_ID, shownId());
    const COGOApplC* pCogo = cogo();
    // The "3" typed before the question is gone, since the id is asked anew when the result opens
    // again.
    EXPECT_TRUE(pCogo->m_resPtId1.isEmpty());
    EXPECT_EQ(2010.0, pCogo->m_dN2) << "the computed point";
    EXPECT_TRUE(isUnset(pCogo->m_dE1)) << "the given point went with the result";
    EXPECT_EQ("Traverse", shownText(11082));

    press(SimTest::OS_KEY_F3); // end
    ASSERT_EQ(AskTerminalDlgC::DLG_ID, shownId());
    press(SimTest::OS_KEY_F1); // new
    ASSERT_EQ(TraSetDlgC::DLG_ID, shownId());
    pCogo = cogo();
    EXPECT_TRUE(isUnset(pCogo->m_dBearing1));
    EXPECT_TRUE(isUnset(pCogo->m_dDist));
    EXPECT_EQ("A1", text(pCogo->m_ptId1));
    EXPECT_TRUE(jobRecordTypes().empty());
}

TEST_F(COGOResultTest, NewExtensionAlsoClearsTheOffset)
{
    open({4});
    COGOApplC* const pCogo = cogo();
    // Both points and the distance have to be there before the list is touched, because picking an
    // entry starts the computation.
    pCogo->setTaskPointEN(1, 0, 0);
    pCogo->setTaskPointEN(2, 0, 10);
    pCogo->m_dDist = 5.0;
    // Given a value only so that the check at the end can see it cleared.
    pCogo->m_dOffset = 1.5;
    press(OS_KEY_DOWN);
    press(OS_KEY_DOWN);
    press(OS_KEY_DOWN); // the start point list
    press(OS_KEY_RIGHT);
    ASSERT_EQ(ExtenResDlgC::DLG_ID, shownId()) << "picking the start point computes at once";
    press(SimTest::OS_KEY_F3);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(ExtenSetDlgC::DLG_ID, shownId());
    EXPECT_TRUE(isUnset(cogo()->m_dOffset));
    EXPECT_TRUE(isUnset(cogo()->m_dDist));
}

TEST_F(COGOResultTest, StakeOutAsksWhetherToRecordFirst)
{
    traverseResult();
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(CogMsg11099C::DIALOG_ID, shownId()) << "no id for the point";
    press(SimTest::OS_KEY_F1);
    type("7");
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(AskRecordDlgC::DLG_ID, shownId());
    // ESC is not among the refused keys here, unlike in the question at the end of a task: it is a
    // valid answer and is tried last.
    for (const std::uint16_t key : {OS_KEY_USER, SimTest::OS_KEY_FNC, OS_KEY_MENU}) {
        const std::size_t before = mark();
        press(key);
        EXPECT_EQ(AskRecordDlgC::DLG_ID, shownId()) << key;
        EXPECT_EQ(ALARM, beepsSince(before)) << key;
    }
    press(SimTest::OS_KEY_F2); // without recording
    ASSERT_EQ(COGOStoDlgC::DLG_ID, shownId());
    EXPECT_TRUE(jobRecordTypes().empty());

    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(TraResDlgC::DLG_ID, shownId());
    EXPECT_EQ(2010.0, cogo()->m_dN2);
    // The id has to be typed again after the way back, or the stake-out would be refused for want
    // of one.
    type("7");
    press(SimTest::OS_KEY_F2);
    press(SimTest::OS_KEY_F1); // record
    recordedBoxCloses();
    ASSERT_EQ(COGOStoDlgC::DLG_ID, shownId());
    EXPECT_EQ((std::vector<int>{FSItemC::FS_COGO_TRAVERSE_IN, FSItemC::FS_COGO_POINT_XY}), jobRecordTypes());
    EXPECT_EQ(2010.0, fixedPoint("7").getNorth());
    // Recording on the way to a stake-out keeps the coordinates, whereas the store key of a result
    // clears them.
    EXPECT_EQ(2010.0, cogo()->m_dN2) << "the stake-out needs the values";

    press(SimTest::OS_KEY_ESC);
    type("8");
    press(SimTest::OS_KEY_F2);
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(START, shownId()) << "ESC leaves the task";
}

} // namespace
