// The stake-out program's target view and entry and its manual stake-out,
// walked by keys from the compute dialog.
#include <gtest/gtest.h>

#include <string>

#include "appl/com/com_msg.h"
#include "appl/com/com_sio.h"
#include "appl/pse/pse_entry.h"
#include "appl/sto/sto_comp.h"
#include "appl/sto/sto_coord.h"
#include "appl/sto/sto_man.h"
#include "appl/sto/sto_msg.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "sto_fixture.h"

namespace {

using namespace stotest;

class StoDlgTest : public StoTest {
protected:
    // Types a number into the focused field and accepts it.
    void type(const std::string& i_number)
    {
        for (const char c : i_number) {
            press(c == '.' ? SimTest::OS_KEY_POINT : c == '-' ? SimTest::OS_KEY_SIGN : osDigit(c - '0'));
        }
        press(SimTest::OS_KEY_ENTER);
    }
    void down(int i_times)
    {
        for (int i = 0; i < i_times; ++i) {
            press(OS_KEY_DOWN);
        }
    }
    // Softkeys of the compute dialog, by level and key.
    void computeSoftkey(int i_level, std::uint16_t i_key)
    {
        for (int i = 0; i < i_level; ++i) {
            press(OS_KEY_F4);
        }
        press(i_key);
    }
    void openEntry() { computeSoftkey(1, OS_KEY_F3); }
    void openView() { computeSoftkey(2, OS_KEY_F2); }
    void openManual() { computeSoftkey(2, OS_KEY_F1); }
    // The manual point 7 at Hz 100 gon, 25 m: (1025, 2000). An accepted
    // entry moves the focus on.
    void enterManualPoint()
    {
        openManual();
        ASSERT_EQ(StoManualEntryDlgC::DIALOG_ID, shownId());
        type("7");
        type("100");
        type("25");
        ASSERT_EQ(StoManualComputeDlgC::DIALOG_ID, shownId());
    }
    template <class DlgT>
    static DlgT* active()
    {
        return dynamic_cast<DlgT*>(appl()->getActiveDlg());
    }
};

// A target typed with an id keeps it: every typed target named alike would
// share one id in the job and the exports.
TEST_F(StoDlgTest, TypedTargetKeepsTheIdTypedForIt)
{
    startAtCompute();
    openEntry();
    type("815");
    type("100");
    type("200");
    press(OS_KEY_F1);
    ASSERT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("815", text(glob().m_targetPtId));
    EXPECT_EQ(100.0, glob().m_targetE);
    EXPECT_EQ(200.0, glob().m_targetN);
}

TEST_F(StoDlgTest, TypedTargetNeedsEastAndNorthOrHeightAloneAndWithoutAnIdIsNamedDefault)
{
    startAtCompute();
    openEntry();
    auto* pEntry = active<StoCoordEntryDlgC>();
    ASSERT_NE(nullptr, pEntry);
    EXPECT_TRUE(pEntry->getEntryId().isEmpty());
    for (const double value : {pEntry->getEntryEast(), pEntry->getEntryNorth(), pEntry->getEntryHeight()}) {
        EXPECT_TRUE(isUnset(value));
    }
    down(3);
    type("12.5");
    press(OS_KEY_F1);
    ASSERT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("DEFAULT", text(glob().m_targetPtId));
    EXPECT_TRUE(isUnset(glob().m_targetE));
    EXPECT_TRUE(isUnset(glob().m_targetN));
    EXPECT_EQ(12.5, glob().m_targetH);
    EXPECT_FALSE(glob().m_targetTime.isValid()) << "a typed point has no measurement time";

    openEntry();
    pEntry = active<StoCoordEntryDlgC>();
    ASSERT_NE(nullptr, pEntry);
    EXPECT_EQ("DEFAULT", text(pEntry->getEntryId()));
    EXPECT_EQ(12.5, pEntry->getEntryHeight());
    down(1);
    type("5");
    const std::size_t beeped = mark();
    press(OS_KEY_F1);
    EXPECT_EQ(StoMsg4300C::DIALOG_ID, shownId()) << "east without north";
    EXPECT_EQ(ALARM, beepsSince(beeped));
    advance(BOX_TIME);
    EXPECT_EQ(StoCoordEntryDlgC::DIALOG_ID, shownId());

    press(OS_KEY_F3);
    EXPECT_EQ(0.0, pEntry->getEntryEast());
    EXPECT_EQ(0.0, pEntry->getEntryNorth());
    EXPECT_EQ(0.0, pEntry->getEntryHeight());
    press(OS_KEY_F1);
    ASSERT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(0.0, glob().m_targetE);
    EXPECT_EQ(0.0, glob().m_targetN);
    EXPECT_EQ(0.0, glob().m_targetH);
}

TEST_F(StoDlgTest, TargetViewShowsTheTargetAndEveryWayOutLeadsBackToTheComputeDialog)
{
    startAtCompute();
    for (const std::uint16_t key : {SimTest::OS_KEY_ENTER, OS_KEY_F1, SimTest::OS_KEY_ESC}) {
        SCOPED_TRACE(key);
        openView();
        ASSERT_EQ(StoCoordViewDlgC::DIALOG_ID, shownId());
        EXPECT_EQ("T1", shownText(StoCoordViewDlgC::ADG_POINT_ID));
        EXPECT_EQ("FIXPT", shownText(StoCoordViewDlgC::ADG_SOURCE));
        EXPECT_NE(std::string::npos, shownText(StoCoordViewDlgC::ADG_EAST).find("1030"));
        press(key);
        EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(StoGlobalC::DLG_COMPUTE, glob().getApplState());
    }
}

// The browse (softkey 4121) ends in the point search's coordinate entry:
// the point stored there is the target, loaded as the fixed point it is.
TEST_F(StoDlgTest, BrowsedPointIsLoadedAsAFixedPoint)
{
    startAtCompute();
    computeSoftkey(1, OS_KEY_F2); // LIST
    ASSERT_EQ(PtSrchCoordEntryDlgC::DIALOG_ID, shownId());
    type("7");
    type("1100");
    type("2200");
    press(OS_KEY_F1); // STORE
    advance(BOX_TIME);
    ASSERT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(FSItemC::FS_FIXED_POINT, glob().m_ptSrchResult.getPointType());
    EXPECT_EQ("7", text(glob().m_targetPtId));
    EXPECT_EQ(1100.0, glob().m_targetE);
    EXPECT_EQ(2200.0, glob().m_targetN);
}

TEST_F(StoDlgTest, ManualEntryOpensTheManualStakeOutOnceCompleteAndRefusesWhatItCannotUse)
{
    startAtCompute();
    openManual();
    ASSERT_EQ(StoManualEntryDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(glob().m_manualPtId.isEmpty());
    EXPECT_TRUE(isUnset(glob().m_manualHz));
    EXPECT_TRUE(isUnset(glob().m_manualHD));
    for (const std::uint16_t key : {OS_KEY_USER, SimTest::OS_KEY_FNC, OS_KEY_MENU}) {
        const std::size_t beeped = mark();
        press(key);
        EXPECT_EQ(ALARM, beepsSince(beeped)) << key;
        EXPECT_EQ(StoManualEntryDlgC::DIALOG_ID, shownId());
    }
    press(OS_KEY_F2);
    EXPECT_EQ(StoMsg4300C::DIALOG_ID, shownId()) << "softkey 4206 on an empty form";
    advance(BOX_TIME);
    type("7");
    type("100");
    EXPECT_EQ(StoManualEntryDlgC::DIALOG_ID, shownId()) << "the distance is missing";
    // A negative distance is refused: it becomes 0 with the alarm, and the
    // form stays to show it; CONTINUE then takes the 0.
    const std::size_t beeped = mark();
    type("-0.5");
    EXPECT_EQ(ALARM, beepsSince(beeped));
    EXPECT_EQ(0.0, glob().m_manualHD);
    ASSERT_EQ(StoManualEntryDlgC::DIALOG_ID, shownId()) << "a refused value completes nothing";
    EXPECT_NE(std::string::npos, shownText(StoManualEntryDlgC::ADG_HD).find("0.00"));
    press(OS_KEY_F2);
    EXPECT_EQ(StoManualComputeDlgC::DIALOG_ID, shownId());
    EXPECT_EQ("7", text(glob().m_manualPtId));
}

// A typed 0 is a distance like any other: as the form's last value it opens
// the stake-out at once, without the alarm.
TEST_F(StoDlgTest, ATypedZeroDistanceCompletesTheManualEntry)
{
    startAtCompute();
    openManual();
    type("7");
    type("100");
    const std::size_t beeped = mark();
    type("0");
    EXPECT_TRUE(beepsSince(beeped).empty());
    EXPECT_EQ(0.0, glob().m_manualHD);
    EXPECT_EQ(StoManualComputeDlgC::DIALOG_ID, shownId());
}

TEST_F(StoDlgTest, ManualHintsTurnWithTheCountingDirectionOfTheCircle)
{
    startAtCompute();
    enterManualPoint();
    struct {
        std::int16_t direction;
        double hz;
        const char* hint;
    } const cases[] = {
        {0, 1.4, "Right"}, {0, 1.7, "Left"}, {1, 1.4, "Left"}, {1, 1.7, "Right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        boxtest::setStatus(171, c.direction);
        measure(c.hz, M_PI / 2, 20.0);
        EXPECT_EQ(c.hint, shownText(StoManualComputeDlgC::ADG_HINT_HZ));
    }
}

// The measured Hz reads as the measure page reads it: counted the other way
// round with the Hz direction counter-clockwise, while dHz stays the turn
// to make.
TEST_F(StoDlgTest, MeasuredHzReadsAsTheCircleCountsIt)
{
    startAtCompute();
    struct {
        std::int16_t direction;
        const char* hz;
    } const cases[] = {
        {0, "63.6620 g"},
        {1, "336.3380 g"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        boxtest::setStatus(171, c.direction);
        measure(1.0, M_PI / 2, 20.0);
        EXPECT_EQ(c.hz, shownText(StoComputeDlgC::ADG_MEAS_HZ));
    }
}

TEST_F(StoDlgTest, ManualRecordingStoresTheManualPointAndOnlyMeasureAndRecordConfirmsIt)
{
    startAtCompute();
    boxtest::setStatus(205, 1);
    enterManualPoint();
    measure(M_PI / 2, M_PI / 2, 24.0);
    press(OS_KEY_F1);  // measure
    const int before = recordCount();
    press(OS_KEY_F2);  // record
    EXPECT_EQ(StoManualComputeDlgC::DIALOG_ID, shownId()) << "no box after softkey 4231";
    const std::vector<int> types = {FSItemC::FS_STAKEOUT_POINT, FSItemC::FS_MEASUREMENT, FSItemC::FS_STAKEOUT_RESULT};
    ASSERT_EQ(types, recordTypes(before));
    FSStakeoutPointC point;
    ASSERT_TRUE(point.restore(recordAt(before)));
    EXPECT_STREQ("7", point.getPtId());
    EXPECT_NEAR(1025.0, point.getEast(), 1e-6);
    EXPECT_NEAR(2000.0, point.getNorth(), 1e-6);
    EXPECT_TRUE(isUnset(point.getHeight()));

    for (const std::uint16_t key : {OS_KEY_REC, OS_KEY_F3}) {
        SCOPED_TRACE(key);
        measure(M_PI / 2, M_PI / 2, 24.0);
        press(key);
        EXPECT_EQ(StoMsg4310C::DIALOG_ID, shownId());
        advance(BOX_TIME);
    }
    EXPECT_EQ(before + 9, recordCount());
}

// A manual point that lost a value is refused by the record softkey and,
// before it measures, by measure and record: the alarm and box 4300,
// nothing recorded.
TEST_F(StoDlgTest, ManualRecordingRefusesAnIncompletePoint)
{
    startAtCompute();
    boxtest::setStatus(205, 1);
    enterManualPoint();
    measure(M_PI / 2, M_PI / 2, 24.0);
    press(OS_KEY_F1); // measure
    glob().m_manualHD = HUGE_VAL;
    const int before = recordCount();
    for (const std::uint16_t key : {OS_KEY_F2, OS_KEY_REC}) {
        SCOPED_TRACE(key);
        const std::size_t beeped = mark();
        press(key);
        EXPECT_EQ(StoMsg4300C::DIALOG_ID, shownId());
        EXPECT_EQ(ALARM, beepsSince(beeped));
        advance(BOX_TIME);
        EXPECT_EQ(StoManualComputeDlgC::DIALOG_ID, shownId());
    }
    EXPECT_EQ(before, recordCount());
}

// The PC gets the point under the id the job would store it with: the manual
// point's own in the manual stake-out, the target's in the compute dialog.
TEST_F(StoDlgTest, RecordingToTheInterfaceSendsUnderTheIdTheJobWouldStore)
{
    startAtCompute();
    boxtest::setStatus(76, 1);
    boxtest::setStatus(75, 0);
    const auto sentId = [this](std::uint16_t i_key, AdgetC::IdT i_dialog) {
        EXPECT_EQ(RC_OK, olmetSetSysString(910, ""));
        const RecordOutputOsS saved = setRecordOutputOs({[](const char*) { return RcT{RC_OK}; }});
        press(i_key);
        setRecordOutputOs(saved);
        if (shownId() == InfoMsg6410C::DIALOG_ID) {
            press(OS_KEY_F1);
        }
        advance(BOX_TIME);
        EXPECT_EQ(i_dialog, shownId());
        char sent[64] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(910, sent));
        return std::string(sent);
    };
    measure(M_PI / 2, M_PI / 2, 24.0);
    press(OS_KEY_F1);
    EXPECT_EQ("T1", sentId(OS_KEY_REC, StoComputeDlgC::DIALOG_ID)) << "compute dialog";

    enterManualPoint();
    measure(M_PI / 2, M_PI / 2, 24.0);
    press(OS_KEY_F1);
    EXPECT_EQ("7", sentId(OS_KEY_F2, StoManualComputeDlgC::DIALOG_ID)) << "manual stake-out";
}

TEST_F(StoDlgTest, EscAndTheBackSoftkeysLeadWhereTheyShould)
{
    startAtCompute();
    openEntry();
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    openManual();
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    enterManualPoint();
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId());
    enterManualPoint();
    press(OS_KEY_F4);
    press(OS_KEY_F1);
    EXPECT_EQ(StoManualEntryDlgC::DIALOG_ID, shownId()) << "softkey 4228";
    press(OS_KEY_F1);
    EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId()) << "softkey 4205";
    enterManualPoint();
    press(OS_KEY_F4);
    press(OS_KEY_F2);
    EXPECT_EQ(StoComputeDlgC::DIALOG_ID, shownId()) << "softkey 4229";
}

}  // namespace
