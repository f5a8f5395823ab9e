// The free-station measure, result, store and tolerance dialogs on the
// whole road from the simulator's UI package, each opened by a test program
// that is the free-station program with its data and shows only the dialog
// under test; and the boxes they show.
#include <gtest/gtest.h>

#include "appl/fst/fst_dmeasure.h"
#include "appl/com/com_msg.h"
#include "appl/esu/esu_appl.h"
#include "appl/fst/fst_dres.h"
#include "appl/fst/fst_dview.h"
#include "appl/fst/fst_dsett.h"
#include "appl/fst/fst_msg.h"
#include "appl/stnset/stnmsg.h"
#include "fst_fixture.h"
#include "room_fixture.h"
#include "fld/record_helpers.h"
#include "lib_fld/fs_item.h"

namespace {

using namespace fsttest;
using fldtest::storedBytes;

constexpr double PI = 3.14159265358979;
constexpr std::uint16_t OS_KEY_DOWN = 52;

UserDialogAdgC* makeMeasure(FreeStationApplC* i_pAppl, MeasCtrlC* i_pCtrl)
{
    return new FstMeasureDlgC(i_pAppl->getFstData(), i_pCtrl);
}
UserDialogAdgC* makeResults(FreeStationApplC* i_pAppl, MeasCtrlC*)
{
    return new FstResultsDlgC(i_pAppl->getFstData());
}
UserDialogAdgC* makeDeviation(FreeStationApplC* i_pAppl, MeasCtrlC*)
{
    return new FstDeviationDlgC(i_pAppl->getFstData());
}
UserDialogAdgC* makeResiduals(FreeStationApplC* i_pAppl, MeasCtrlC*)
{
    return new FstResidualsDlgC(i_pAppl->getFstData());
}
UserDialogAdgC* makeStore(FreeStationApplC* i_pAppl, MeasCtrlC*)
{
    return new FstStoreDlgC(i_pAppl, 800);
}
UserDialogAdgC* makeSettings(FreeStationApplC* i_pAppl, MeasCtrlC*)
{
    return new FstSetToleranceDlgC(i_pAppl->getFstData());
}

// Record type and application ids of the job's records after its header.
struct RecS {
    int type;
    int applId;
    int subApplId;
    bool operator==(const RecS&) const = default;
};
std::vector<RecS> jobRecords()
{
    std::vector<RecS> records;
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init(JOB);
    for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
        // The header: type, time stamp, application and sub-application id.
        const std::vector<std::uint8_t> bytes = storedBytes(iter.current());
        records.push_back({FSItemC::getItemType(iter.current()), bytes.size() > 6 ? bytes[5] : -1,
                           bytes.size() > 6 ? bytes[6] : -1});
    }
    return records;
}

// The job's last record, a measurement.
FSAddressC lastMeasurement()
{
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init(JOB);
    FSAddressC last;
    for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
        if (FSItemC::getItemType(iter.current()) == FSItemC::FS_MEASUREMENT) {
            last = iter.current();
        }
    }
    return last;
}

// --- measure dialog --------------------------------------------------------------------

class FstMeasureDlgTest : public FstDlgTest {
protected:
    static constexpr std::uint16_t SK_ALL = OS_KEY_F1;
    static constexpr std::uint16_t SK_REC = OS_KEY_F2;
    static constexpr std::uint16_t SK_COMPUTE = OS_KEY_F3;

    // T1 chosen as a new target, as the program leaves it for the dialog.
    void openOnNewTarget()
    {
        open(makeMeasure);
        AppCoordPointC point;
        point.setPointId("T1");
        point.setEast(TARGETS[0].e);
        point.setNorth(TARGETS[0].n);
        point.setHeight(TARGETS[0].h);
        data().m_targMeas[0].setPoint(point);
        data().m_currTargetIdx = 0;
        data().m_bNewTarget = true;
        data().m_bStoreTargetPoint = true;
        data().initJob();
        reactivate();
    }
    void reactivate()
    {
        s_pDlg->onDeactivate();
        s_pDlg->onActivate();
    }
    std::string info() { return str(static_cast<FstMeasureDlgC*>(s_pDlg)->getTargetInfo()); }
    // DIST on the bar's second level, then back to the first.
    void pressDist()
    {
        press(OS_KEY_F4);
        press(OS_KEY_F2);
        press(OS_KEY_F4);
        press(OS_KEY_F4);
    }
    // A face by its measurement event and REC.
    void recordFace(double i_hz, double i_v, double i_slopeDist)
    {
        measure(i_hz, i_v, i_slopeDist);
        press(SK_REC);
    }
};

TEST_F(FstMeasureDlgTest, TheFirstFaceCountsANewTargetOnceAndTheInfoShowsTheFaces)
{
    openOnNewTarget();
    EXPECT_EQ("1/    ", info()) << "counted from the moment it was chosen";
    press(SK_ALL);
    EXPECT_EQ(1, data().m_numOfSelectedTargets);
    EXPECT_FALSE(data().m_bNewTarget);
    EXPECT_EQ("1/I   ", info());
    const TargObsC& faceI = data().m_targMeas[0].getFaceI();
    recordFace(std::fmod(faceI.getHz() + PI, 2 * PI), 2 * PI - faceI.getV(), faceI.getSlopeDistance());
    ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << "no box";
    EXPECT_EQ(1, data().m_numOfSelectedTargets) << "the second face counts nothing";
    EXPECT_EQ("1/I II", info());
    EXPECT_NE(HgtMsg5165C::DIALOG_ID, shownId());
}

TEST_F(FstMeasureDlgTest, RecordingWritesTheTargetPointOnceThenAMeasurementPerFace)
{
    openOnNewTarget();
    const std::size_t before = jobRecords().size();
    press(SK_ALL);
    const double hzI = data().m_targMeas[0].getFaceI().getHz();
    const double vI = data().m_targMeas[0].getFaceI().getV();
    EXPECT_FALSE(data().m_bStoreTargetPoint);
    recordFace(std::fmod(hzI + PI, 2 * PI), 2 * PI - vI, data().m_targMeas[0].getFaceI().getSlopeDistance());
    // The job holds no corrections record: the corrections in force go in
    // once, before the first sight, as a PC reduces the sights with them.
    const std::vector<RecS> records = jobRecords();
    ASSERT_EQ(before + 4, records.size());
    EXPECT_EQ((std::vector<RecS>{{9, 'i', 0}, {3, 'i', 0}, {10, 'i', 0}, {10, 'i', 0}}),
              std::vector<RecS>(records.end() - 4, records.end()));
}

TEST_F(FstMeasureDlgTest, VOfExactlyPiIsStoredAsFaceII)
{
    openOnNewTarget();
    recordFace(0.5, PI, 100.0);
    EXPECT_TRUE(data().m_targMeas[0].isFaceIIMeasured());
    EXPECT_FALSE(data().m_targMeas[0].isFaceIMeasured());
    recordFace(0.5, PI - 1e-9, 100.0);
    EXPECT_TRUE(data().m_targMeas[0].isFaceIMeasured());
}

// Face I, then a face II off by one difference at a time: only that box,
// the face kept, the distances of the model unset and nothing recorded.
// Both faces are measured with ALL: a face recorded with REC after a sight
// has no distance to compare.
TEST_F(FstMeasureDlgTest, TheFirstDifferenceOverItsLimitIsReportedAndNothingRecorded)
{
    struct CaseS {
        double dHz, dV, dDist, reflHeight2;
        AdgetC::IdT box;
        const char* limit;
    };
    const CaseS cases[] = {
        {0.02, 0.02, 0.0, 1.8, FstMsg3940C::DIALOG_ID, "0.015708"},
        {0.0, 0.02, 0.5, 1.8, FstMsg3950C::DIALOG_ID, "0.015708"},
        {0.0, 0.0, 0.5, 1.9, FstMsg3960C::DIALOG_ID, "0.200000"},
        {0.0, 0.0, 0.0, 1.801, FstMsg3970C::DIALOG_ID, "0.000200"},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.box);
        FstDlgTest::TearDown();
        FstDlgTest::SetUp();
        openOnNewTarget();
        measure(1.0, 1.5, 100.0);
        press(SK_ALL);
        const std::size_t recorded = jobRecords().size();
        setDouble(87, c.reflHeight2);
        measure(1.0 + PI + c.dHz, 2 * PI - 1.5 + c.dV, 100.0 + c.dDist);
        press(SK_ALL);
        ASSERT_EQ(c.box, shownId());
        EXPECT_EQ(c.limit, shownText(static_cast<AdgetC::IdT>(c.box + 2)));
        EXPECT_EQ("T1", shownText(static_cast<AdgetC::IdT>(c.box + 1)));
        press(OS_KEY_F1);
        EXPECT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
        EXPECT_TRUE(data().m_targMeas[0].isFaceIIMeasured()) << "the face stays stored";
        EXPECT_EQ(recorded, jobRecords().size());
        for (double value : {g_MeasMdl.m_slopeDistCur, g_MeasMdl.m_slopeDistMeas, g_MeasMdl.m_slopeDistLast,
                             g_MeasMdl.m_horDistMeas, g_MeasMdl.m_horDistLast, g_MeasMdl.m_heightDiffCur,
                             g_MeasMdl.m_heightDiffMeas, g_MeasMdl.m_heightDiffLast}) {
            EXPECT_EQ(U, value);
        }
    }
}

// ALL whose distance fails: the error's own box and no second one over it;
// nothing of the sight is kept or recorded, and the next good sight is the
// target's first face.
TEST_F(FstMeasureDlgTest, AFailedDistanceOnAllShowsItsErrorOnceAndKeepsNothing)
{
    for (const std::uint16_t rc : {std::uint16_t{0}, std::uint16_t{1283}, std::uint16_t{1290}, std::uint16_t{1292}}) {
        SCOPED_TRACE(rc);
        FstDlgTest::TearDown();
        FstDlgTest::SetUp();
        openOnNewTarget();
        const std::size_t before = jobRecords().size();
        boxtest::setStatus(160, 0);
        postMeasurement(TARGETS[0].hz, TARGETS[0].v, false, TARGETS[0].slopeDist, rc);
        settle();
        press(SK_ALL);
        ASSERT_EQ(ErrMsg6000C::DIALOG_ID, shownId());
        const std::string code = shownText(6003);
        // 1283 comes with usable values and tells nothing of the failure.
        EXPECT_EQ(rc == 1290 ? "1290" : "1292", code.substr(code.find_first_not_of(' ')));
        press(OS_KEY_F1);
        EXPECT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << "the failure is told once";
        EXPECT_EQ("1/    ", info());
        EXPECT_FALSE(data().m_targMeas[0].isFaceIMeasured());
        EXPECT_EQ(before, jobRecords().size());
        measure(TARGETS[0].hz, TARGETS[0].v, TARGETS[0].slopeDist);
        press(SK_ALL);
        EXPECT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
        EXPECT_EQ("1/I   ", info());
        EXPECT_NEAR(TARGETS[0].slopeDist, data().m_targMeas[0].getFaceI().getSlopeDistance(), 0.01);
        EXPECT_EQ(before + 3, jobRecords().size()) << "the corrections, the target point and one measurement";
    }
}

// A target's first face the job cannot take whole (the corrections in
// force, its known point and its sight) is no face: box 6040 once, nothing recorded, the face and the new
// target not counted, so that the next ALL measures it again without asking
// whether to replace it; with room made it goes in whole.
TEST_F(FstMeasureDlgTest, AFaceTheJobRefusesIsTakenBack)
{
    openOnNewTarget();
    roomtest::leaveRoom(JOB, 0);
    plat::resetAssertFailures();
    const int before = roomtest::storedRecords(JOB);
    measure(TARGETS[0].hz, TARGETS[0].v, TARGETS[0].slopeDist);
    press(SK_ALL);
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << "one box";
    EXPECT_EQ(before, roomtest::storedRecords(JOB)) << "not one record";
    EXPECT_FALSE(data().m_targMeas[0].isFaceIMeasured());
    EXPECT_EQ(0, data().m_numOfSelectedTargets);
    EXPECT_TRUE(data().m_bNewTarget);
    EXPECT_TRUE(data().m_bStoreTargetPoint);
    EXPECT_EQ("1/    ", info());
    roomtest::makeRoom();
    press(SK_ALL);
    EXPECT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << "no question: the face was not measured";
    EXPECT_EQ("1/I   ", info());
    EXPECT_EQ(1, data().m_numOfSelectedTargets);
    EXPECT_EQ(before + 3, roomtest::storedRecords(JOB)) << "the corrections, the target point and its sight";
}

// REC on a sight that brought no angles is told as ALL tells it: no face
// stored, the new target not counted, nothing recorded; the next sight with
// angles is the target's first face.
TEST_F(FstMeasureDlgTest, RecWithoutAnglesShowsTheMeasurementErrorAndKeepsNothing)
{
    openOnNewTarget();
    const std::size_t before = jobRecords().size();
    measure(U, U, 0.0, false);
    press(SK_REC);
    ASSERT_EQ(ErrMsg6070C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
    EXPECT_FALSE(data().m_targMeas[0].isFaceIMeasured());
    EXPECT_FALSE(data().m_targMeas[0].isFaceIIMeasured());
    EXPECT_EQ(0, data().m_numOfSelectedTargets) << "no target in use";
    EXPECT_TRUE(data().m_bNewTarget);
    EXPECT_EQ(before, jobRecords().size());
    recordFace(1.0, 1.5, 100.0);
    EXPECT_TRUE(data().m_targMeas[0].isFaceIMeasured());
    EXPECT_EQ(1, data().m_numOfSelectedTargets);
}

// A distance the model holds without its flag (a sight brought it, then
// the telescope turned a little with angles only, and no DIST or ALL ran)
// is not recorded: REC records the angles without a distance, as measure
// and record records REC without one. ALL on the other face records its own.
TEST_F(FstMeasureDlgTest, RecAfterASightWithAnglesOnlyRecordsNoDistance)
{
    openOnNewTarget();
    measure(TARGETS[0].hz - 0.001, TARGETS[0].v, TARGETS[0].slopeDist);
    measure(TARGETS[0].hz, TARGETS[0].v, 0.0, false);
    press(SK_REC);
    ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << "no box";
    FSMeasurementC recorded;
    ASSERT_TRUE(recorded.restore(lastMeasurement()));
    EXPECT_NEAR(TARGETS[0].hz, recorded.getHz(), 1e-9);
    EXPECT_FALSE(recorded.getIsDistanceAvailable());
    EXPECT_FALSE(recorded.getSlopeDist() < U) << recorded.getSlopeDist();
    for (const double shown : {g_MeasMdl.m_slopeDistLast, g_MeasMdl.m_horDistLast, g_MeasMdl.m_heightDiffLast}) {
        EXPECT_FALSE(shown < U) << shown << " left on the page";
    }

    measure(std::fmod(TARGETS[0].hz + PI, 2 * PI), 2 * PI - TARGETS[0].v, TARGETS[0].slopeDist);
    press(SK_ALL);
    ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << "no box";
    ASSERT_TRUE(recorded.restore(lastMeasurement()));
    EXPECT_TRUE(recorded.getIsDistanceAvailable());
    EXPECT_NEAR(TARGETS[0].slopeDist, recorded.getSlopeDist(), 0.01);
    EXPECT_EQ(recorded.getSlopeDist(), g_MeasMdl.m_slopeDistLast) << "the page keeps what was recorded";
}

// The face that enters the station computation is the observation the job
// holds: recorded without a distance it has angles only, even when the
// model still keeps the distance of an earlier sight (here one to another
// target, brought by a sight or measured with DIST, which the instrument
// goes on holding); recorded with one
// (ALL, or DIST then REC on the same sight) it carries that distance.
TEST_F(FstMeasureDlgTest, TheFaceCarriesADistanceExactlyWhenItsRecordDoes)
{
    const TargetS& t = TARGETS[0];
    const TargetS& other = TARGETS[1];
    enum class WalkE { SIGHT_THEN_ANGLES_REC, DIST_THEN_ANGLES_REC, DIST_THEN_REC, ALL };
    struct CaseS {
        WalkE walk;
        const char* name;
        bool bDistance;
    };
    const CaseS cases[] = {
        {WalkE::SIGHT_THEN_ANGLES_REC, "another target's distance, then angles only, REC", false},
        {WalkE::DIST_THEN_ANGLES_REC, "DIST on another target, then angles only, REC", false},
        {WalkE::DIST_THEN_REC, "DIST, then REC on the same sight", true},
        {WalkE::ALL, "ALL", true},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        FstDlgTest::TearDown();
        FstDlgTest::SetUp();
        openOnNewTarget();
        switch (c.walk) {
        case WalkE::SIGHT_THEN_ANGLES_REC:
            measure(other.hz, other.v, other.slopeDist);
            measure(t.hz, t.v, 0.0, false);
            ASSERT_TRUE(g_MeasMdl.m_slopeDistMeas < U) << "the model keeps the other sight's distance";
            press(SK_REC);
            break;
        case WalkE::DIST_THEN_ANGLES_REC:
            measure(other.hz, other.v, other.slopeDist);
            pressDist();
            ASSERT_EQ(1, boxtest::status(160));
            turnTo(t.hz, t.v);
            ASSERT_EQ(1, boxtest::status(160)) << "the instrument still holds the other target's distance";
            press(SK_REC);
            break;
        case WalkE::DIST_THEN_REC:
            measure(t.hz, t.v, t.slopeDist);
            pressDist();
            press(SK_REC);
            break;
        case WalkE::ALL:
            measure(t.hz, t.v, t.slopeDist);
            press(SK_ALL);
            break;
        }
        ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << "no box";
        ASSERT_TRUE(data().m_targMeas[0].isFaceIMeasured());
        const TargObsC& face = data().m_targMeas[0].getFaceI();
        FSMeasurementC recorded;
        ASSERT_TRUE(recorded.restore(lastMeasurement()));
        EXPECT_EQ(c.bDistance, recorded.getIsDistanceAvailable());
        EXPECT_EQ(c.bDistance, face.hasDistance()) << face.getSlopeDistance();
        if (c.bDistance) {
            EXPECT_NEAR(t.slopeDist, face.getSlopeDistance(), 0.01);
            EXPECT_EQ(recorded.getSlopeDist(), face.getSlopeDistance());
        }
        EXPECT_NEAR(t.hz, face.getHz(), 1e-9);
        EXPECT_NEAR(t.v, face.getV(), 1e-9);
        EXPECT_EQ(recorded.getHz(), face.getHz());
        EXPECT_EQ(recorded.getV(), face.getV());
        EXPECT_DOUBLE_EQ(1.8, face.getReflectorHeight());
        EXPECT_EQ(c.bDistance, face.isHeightUsable());
    }
}

TEST_F(FstMeasureDlgTest, ToTheInterfaceNothingIsWrittenAndTheTargetPointWaits)
{
    openOnNewTarget();
    boxtest::setStatus(76, 1);
    const std::size_t before = jobRecords().size();
    recordFace(1.0, 1.5, 100.0);
    while (shownId() != FstMeasureDlgC::DIALOG_ID && shownId() != 0) {
        press(OS_KEY_ESC); // the notice that records go to the interface
    }
    EXPECT_EQ(before, jobRecords().size());
    EXPECT_TRUE(data().m_bStoreTargetPoint);
    char text[32] = {};
    ASSERT_EQ(RC_OK, SPL_GetSysString(910, text));
    EXPECT_STREQ("T1", text);
}

TEST_F(FstMeasureDlgTest, ComputeNeedsTwoUsableTargets)
{
    open(makeMeasure);
    loadTargets(data(), 1);
    reactivate();
    press(SK_COMPUTE);
    EXPECT_EQ((std::vector<ReceivedS>{{UserCmdC::CMD_USERDLG, -1, false}}), s_received)
        << "one usable target: the command goes on without a value";
    s_received.clear();
    loadTargets(data(), 2);
    reactivate();
    press(SK_COMPUTE);
    EXPECT_EQ((std::vector<ReceivedS>{userDlg(FstMeasureDlgC::VALUE_COMPUTE)}), s_received);
}

TEST_F(FstMeasureDlgTest, NextAndEscSendTwoAfterTheQuestion)
{
    open(makeMeasure);
    press(OS_KEY_F4);
    press(OS_KEY_F1); // 3769
    press(OS_KEY_ESC);
    ASSERT_EQ(FstMsg3890C::DIALOG_ID, shownId());
    press(OS_KEY_F2); // no
    EXPECT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    press(OS_KEY_F1); // yes
    EXPECT_EQ((std::vector<ReceivedS>{userDlg(2), userDlg(2)}), s_received);
}

TEST_F(FstMeasureDlgTest, ASecondMeasurementOfAFaceIsAskedFirst)
{
    openOnNewTarget();
    recordFace(1.0, 1.5, 100.0);
    const std::size_t recorded = jobRecords().size();
    measure(1.1, 1.5, 100.0);
    press(SK_REC);
    ASSERT_EQ(HgtMsg5165C::DIALOG_ID, shownId());
    press(OS_KEY_F2); // no: nothing measured
    EXPECT_EQ(recorded, jobRecords().size());
    EXPECT_NEAR(1.0, data().m_targMeas[0].getFaceI().getHz(), 1e-9);
    press(SK_REC);
    press(OS_KEY_F1); // yes
    EXPECT_EQ(recorded + 1, jobRecords().size());
    EXPECT_NEAR(1.1, data().m_targMeas[0].getFaceI().getHz(), 1e-9);
}

// --- results, deviation, residuals -------------------------------------------------------

// The residuals show a target from their first activation on: the targets
// are there before the dialog.
std::uint16_t s_numTargets = 0;
UserDialogAdgC* makeResidualsOverTargets(FreeStationApplC* i_pAppl, MeasCtrlC*)
{
    loadTargets(*i_pAppl->getFstData(), s_numTargets);
    return new FstResidualsDlgC(i_pAppl->getFstData());
}

class FstResultDlgTest : public FstDlgTest {
protected:
    void openOver(FstHostProgramC::FactoryT i_make, std::uint16_t i_numTargets)
    {
        s_numTargets = i_numTargets;
        if (i_make == makeResiduals) {
            open(makeResidualsOverTargets);
            return;
        }
        open(i_make);
        loadTargets(data(), i_numTargets);
        s_pDlg->onDeactivate();
        s_pDlg->onActivate();
    }
};

TEST_F(FstResultDlgTest, ResultsSoftkeysAndKeys)
{
    openOver(makeResults, 3);
    EXPECT_EQ("3", shownText(FstResultsDlgC::ADG_NUM_TARGETS));
    EXPECT_EQ("0", shownText(FstResultsDlgC::ADG_ZERO));
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    press(OS_KEY_F3);
    press(OS_KEY_F4);
    press(OS_KEY_ESC);
    press(OS_KEY_ENTER);
    EXPECT_EQ((std::vector<ReceivedS>{userDlg(0), userDlg(2), userDlg(1), userDlg(3), userDlg(2), userDlg(3)}),
              s_received);
}

TEST_F(FstResultDlgTest, DeviationSoftkeysAndEsc)
{
    openOver(makeDeviation, 2);
    EXPECT_EQ("0", shownText(FstDeviationDlgC::ADG_ZERO));
    EXPECT_EQ("2", shownText(FstDeviationDlgC::ADG_NUM_TARGETS));
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    press(OS_KEY_F3);
    press(OS_KEY_ESC);
    EXPECT_EQ((std::vector<ReceivedS>{userDlg(2), userDlg(1), userDlg(3), userDlg(2)}), s_received);
}

TEST_F(FstResultDlgTest, ResidualsPageWithWrapAtBothEnds)
{
    openOver(makeResiduals, 3);
    EXPECT_EQ("0", shownText(FstResidualsDlgC::ADG_ZERO));
    EXPECT_EQ("1", shownText(FstResidualsDlgC::ADG_POSITION));
    press(OS_KEY_LEFT);
    EXPECT_EQ(2, data().m_currTargetIdx) << "left from the first shows the last";
    EXPECT_EQ("3", shownText(FstResidualsDlgC::ADG_POSITION));
    press(OS_KEY_RIGHT);
    EXPECT_EQ(0, data().m_currTargetIdx) << "right from the last shows the first";
    press(OS_KEY_RIGHT);
    EXPECT_EQ(1, data().m_currTargetIdx);
}

TEST_F(FstResultDlgTest, ResidualsOfASingleTargetPageToItself)
{
    openOver(makeResiduals, 1);
    press(OS_KEY_LEFT);
    EXPECT_EQ(0, data().m_currTargetIdx);
    press(OS_KEY_RIGHT);
    EXPECT_EQ(0, data().m_currTargetIdx);
    press(OS_KEY_F1);
    press(OS_KEY_F2);
    EXPECT_EQ((std::vector<ReceivedS>{userDlg(2), userDlg(3)}), std::vector<ReceivedS>(s_received.end() - 2,
                                                                                         s_received.end()));
}

// --- store ------------------------------------------------------------------------------

class FstStoreDlgTest : public FstDlgTest {
protected:
    void checkSoftkeyStoresNothing(std::uint16_t i_key, int i_value)
    {
        open(makeStore);
        computeStation();
        const std::size_t before = jobRecords().size();
        press(i_key);
        EXPECT_EQ((std::vector<ReceivedS>{userDlg(i_value)}), s_received);
        EXPECT_EQ(before, jobRecords().size());
    }
    void computeStation()
    {
        data().initJob();
        data().initStation();
        loadTargets(data());
        ASSERT_TRUE(data().computePosition());
        data().computeHeight();
        ASSERT_TRUE(data().computeOrientation());
    }
};

TEST_F(FstStoreDlgTest, AfterThePauseTheStationIsSetAndTheResultsRecordedInOrder)
{
    setDouble(538, 0.13);
    setDouble(523, 0.0);
    setDouble(524, 0.0);
    open(makeStore);
    computeStation();
    const std::size_t before = jobRecords().size();
    advance(700);
    EXPECT_EQ(before, jobRecords().size()) << "not before the pause";
    EXPECT_TRUE(s_received.empty());
    advance(200);
    const std::vector<RecS> records = jobRecords();
    ASSERT_EQ(before + 8, records.size());
    EXPECT_EQ((std::vector<RecS>{{2, 'i', 0},
                                 {4, 'i', 0},
                                 {5, 'i', 0},
                                 {5, 'i', 0},
                                 {5, 'i', 0},
                                 {6, 'i', 0},
                                 {10, 'i', 'g'},
                                 {7, 'i', 0}}),
              std::vector<RecS>(records.begin() + static_cast<long>(before), records.end()));
    EXPECT_NEAR(1000.0, value(84), 0.001);
    EXPECT_NEAR(2000.0, value(85), 0.001);
    EXPECT_EQ((std::vector<ReceivedS>{userDlg(FstStoreDlgC::VALUE_END)}), s_received);
}

// A store the job cannot take leaves nothing of it in the job and the
// station as it was; the program goes back to where STORE was pressed.
TEST_F(FstStoreDlgTest, AStoreTheJobCannotTakeIsRefusedWholeAndSetsNothing)
{
    struct CaseS {
        const char* what;
        bool bComputed;
    };
    for (const CaseS& c : {CaseS{"nothing computed", false}, CaseS{"a job with room for three records", true}}) {
        SCOPED_TRACE(c.what);
        s_received.clear();
        setDouble(84, 5.0);
        setDouble(85, 6.0);
        open(makeStore);
        if (c.bComputed) {
            computeStation();
            roomtest::leaveRoom(JOB, 3 * 80);
        }
        const int before = roomtest::storedRecords(JOB);
        advance(900);
        ASSERT_EQ(6040, shownId());
        press(OS_KEY_F1);
        EXPECT_EQ((std::vector<ReceivedS>{userDlg(FstStoreDlgC::VALUE_REFUSED)}), s_received);
        EXPECT_EQ(before, roomtest::storedRecords(JOB)) << "not one record";
        EXPECT_DOUBLE_EQ(5.0, value(84)) << "the station not put in force";
        EXPECT_DOUBLE_EQ(6.0, value(85));
        if (c.bComputed) {
            // With room the same store goes in whole.
            roomtest::makeRoom();
            s_received.clear();
            open(makeStore);
            computeStation();
            advance(900);
            EXPECT_EQ((std::vector<ReceivedS>{userDlg(FstStoreDlgC::VALUE_END)}), s_received);
            EXPECT_EQ(before + 8, roomtest::storedRecords(JOB));
            EXPECT_NEAR(1000.0, value(84), 0.001);
        }
    }
}

TEST_F(FstStoreDlgTest, EndBeforeThePauseStoresNothing)
{
    checkSoftkeyStoresNothing(OS_KEY_F1, FstStoreDlgC::VALUE_END);
}

TEST_F(FstStoreDlgTest, BackToTheStartBeforeThePauseStoresNothing)
{
    checkSoftkeyStoresNothing(OS_KEY_F2, FstStoreDlgC::VALUE_START_DIALOG);
}

// --- tolerance settings -------------------------------------------------------------------

class FstToleranceSettingsTest : public FstDlgTest {
protected:
    void SetUp() override
    {
        FstDlgTest::SetUp();
        for (std::uint16_t id = 430; id <= 433; ++id) {
            setDouble(id, 0.01 * (id - 429));
        }
    }
    static std::int16_t check() { return boxtest::status(225); }
    void expectLimitsUnchanged()
    {
        for (std::uint16_t id = 430; id <= 433; ++id) {
            EXPECT_DOUBLE_EQ(0.01 * (id - 429), value(id)) << id;
        }
    }
    void switchCheck() { press(OS_KEY_RIGHT); }
    void checkLeavingChangesNothing(std::uint16_t i_key, bool i_bSwitch)
    {
        boxtest::setStatus(225, 1);
        open(makeSettings);
        if (i_bSwitch) {
            switchCheck();
        } else {
            press(OS_KEY_DOWN);
            type("0.7");
        }
        press(i_key);
        EXPECT_EQ(0, m_pHost->getNofDlgs());
        EXPECT_EQ(1, check());
        expectLimitsUnchanged();
    }
};

TEST_F(FstToleranceSettingsTest, SavingWithTheCheckOffWritesOnlyTheSwitch)
{
    boxtest::setStatus(225, 1);
    open(makeSettings);
    switchCheck();
    press(OS_KEY_F2);
    EXPECT_EQ(0, check());
    expectLimitsUnchanged();
    EXPECT_EQ(0, m_pHost->getNofDlgs());
}

TEST_F(FstToleranceSettingsTest, SavingWithTheCheckOnWritesAllFourLimits)
{
    boxtest::setStatus(225, 0);
    open(makeSettings);
    switchCheck();
    press(OS_KEY_DOWN);
    type("0.5");
    press(OS_KEY_F2);
    EXPECT_EQ(1, check());
    EXPECT_DOUBLE_EQ(0.5, value(430));
    EXPECT_DOUBLE_EQ(0.02, value(431)) << "unedited limits are written as they were";
    EXPECT_DOUBLE_EQ(0.03, value(432));
    EXPECT_DOUBLE_EQ(0.04, value(433));
}

TEST_F(FstToleranceSettingsTest, AnOddSwitchCountsAsOffAndLeavingKeepsIt)
{
    boxtest::setStatus(225, 7);
    open(makeSettings);
    press(OS_KEY_ESC);
    EXPECT_EQ(7, check());
    EXPECT_EQ(0, m_pHost->getNofDlgs());
}

TEST_F(FstToleranceSettingsTest, AnOddSwitchIsSavedAsOff)
{
    boxtest::setStatus(225, 7);
    open(makeSettings);
    press(OS_KEY_F2);
    EXPECT_EQ(0, check());
    expectLimitsUnchanged();
}

TEST_F(FstToleranceSettingsTest, EscAfterEditsChangesNothing)
{
    checkLeavingChangesNothing(OS_KEY_ESC, false);
}

TEST_F(FstToleranceSettingsTest, EscAfterSwitchingChangesNothing)
{
    checkLeavingChangesNothing(OS_KEY_ESC, true);
}

TEST_F(FstToleranceSettingsTest, BackAfterEditsChangesNothing)
{
    checkLeavingChangesNothing(OS_KEY_F1, false);
}

TEST_F(FstToleranceSettingsTest, BackAfterSwitchingChangesNothing)
{
    checkLeavingChangesNothing(OS_KEY_F1, true);
}

// --- boxes --------------------------------------------------------------------------------

using FstBoxesTest = boxtest::BoxesTest;

TEST_F(FstBoxesTest, TheQuestion5165BeepsWhenBuiltAndAnswersOneForItsFirstSoftkey)
{
    boxtest::setStatus(30, 1); // beeps on
    show(boxtest::run<HgtMsg5165C>());
    EXPECT_EQ(HgtMsg5165C::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    EXPECT_EQ(1, boxtest::s_result);
}

} // namespace

namespace {

using namespace fsttest;

class FstMeasureDlgOpensTest : public FstDlgTest {};

TEST_F(FstMeasureDlgOpensTest, TheCoordinateViewOverItAndTheEdmSetUpOnTop)
{
    open(makeMeasure);
    press(OS_KEY_F4);
    press(OS_KEY_F3); // 3773
    EXPECT_EQ(FstCoordViewDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1u, g_MeasMdl.getSubscribers().getNumEntries()) << "subscribed again";
    press(OS_KEY_F4); // the bar kept its second level
    press(OS_KEY_F1); // 3772
    EXPECT_NE(nullptr, dynamic_cast<EdmSetupApplC*>(topAppl()));
}

} // namespace
