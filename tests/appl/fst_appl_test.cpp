// The free-station program on the whole road from the simulator's UI
// package: started from the program menu's entry as the menu starts it,
// walked through its states by keys and measurements, its targets taken
// from the job or a point search, the station computed, tested and stored.
#include <gtest/gtest.h>

#include "appl/com/com_func.h"
#include "appl/com/com_sysval.h"
#include "appl/fst/fst_appl.h"
#include "appl/fst/fst_dmeasure.h"
#include "appl/fst/fst_dres.h"
#include "appl/fst/fst_dsetup.h"
#include "appl/fst/fst_dtol.h"
#include "appl/fst/fst_msg.h"
#include "appl/hgt/hgt_appl.h"
#include "appl/hgt/hgt_msg.h"
#include "appl/pse/ptsrch.h"
#include "appl/stnset/stnmsg.h"
#include "fld/record_helpers.h"
#include "fst_fixture.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/rstring.h"
#include "appl/esu/esu_appl.h"
#include "appl/stnset/stnadj.h"

namespace {

using namespace fsttest;

// Runs the free-station program by keys and simulated measurements, and looks into its data
// through appl() and fst(). The helpers build on each other: startProgram reaches the start
// dialog, toTargetDialog goes on to the target dialog with known points stored, and takeTarget and
// measureFaceI then handle one target.
class FstApplTest : public FstDlgTest {
protected:
    void SetUp() override
    {
        FstDlgTest::SetUp();
        setDouble(538, 0.13);
        setDouble(523, 0.0);
        setDouble(524, 0.0);
        // The user's prism, with no constant: a standard type would bring its own.
        boxtest::setStatus(130, 0);
        setDouble(58, 0.0);
        boxtest::setStatus(225, 0);
    }
    // In the current job, which the start dialog may have made.
    void storeTargets()
    {
        // Adds a full set on each call, so it may run only once per job: two fixed points of the
        // same id make the program list them instead of taking one over.
        for (const TargetS& t : TARGETS) {
            storeFixedPoint(t.id, t.e, t.n, t.h);
        }
    }
    static void storeFixedPoint(const char* i_pId, double i_e, double i_n, double i_h)
    {
        // Stores into the job whose name is in 913 at this moment. A failed assertion leaves only
        // this helper; the calling test is marked as failed but runs on.
        FSFixedPointC point;
        point.setJobName(text(913).c_str());
        point.setPtId(i_pId);
        point.setEast(i_e);
        point.setNorth(i_n);
        point.setHeight(i_h);
        ASSERT_TRUE(point.store());
    }
    // Lists the types of the current job's records in the order the iterator meets them, so a test
    // can check what was stored and in which sequence.
    static std::vector<int> jobRecordTypes()
    {
        std::vector<int> types;
        FSJobItemIteratorC iter;
        // Without wrapping, next() reports the end of the job, and the loop below depends on that
        // to stop.
        iter.setWrap(false);
        iter.init(text(913).c_str());
        // An empty job gives an empty list without asking for a current record.
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            types.push_back(FSItemC::getItemType(iter.current()));
        }
        return types;
    }
    // Null as soon as another program lies on top or the free station has ended. Tests use this as
    // their check that the program is gone.
    FreeStationApplC* appl() { return dynamic_cast<FreeStationApplC*>(topAppl()); }
    // Goes through appl() without a check, so it may be called only while the free-station program
    // is on top.
    FstDataC& fst() { return *appl()->getFstData(); }
    // As the program menu starts it; then its start softkey.
    void startProgram()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new FreeStationApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(FreeStationApplC::DLG_START, shownId());
    }
    // The known points are stored last, because the start dialog may change which job is current
    // and they must land in the one the program then searches.
    void toTargetDialog()
    {
        startProgram();
        press(OS_KEY_F1);
        ASSERT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
        press(OS_KEY_F3);
        ASSERT_EQ(FstTargetDlgC::DIALOG_ID, shownId());
        storeTargets();
    }
    // The id in the target dialog's field (which takes the data's id on
    // activation: letters are not typed here), then its OK softkey.
    void takeTarget(const char* i_pId)
    {
        ASSERT_EQ(FstTargetDlgC::DIALOG_ID, shownId());
        fst().m_targetPtId = WStringC(i_pId);
        // Leaving and entering the dialog again makes it read the id just put into the data;
        // otherwise the field would still hold the earlier one when OK is pressed.
        appl()->getActiveDlg()->onDeactivate();
        appl()->getActiveDlg()->onActivate();
        press(OS_KEY_F4);
        press(OS_KEY_F2);
    }
    static std::string text(std::uint16_t i_id)
    {
        char buffer[32] = {};
        // A check that does not abort, as the function has to return a string. After a failure the
        // zeroed buffer still gives a terminated text.
        EXPECT_EQ(RC_OK, SPL_GetSysString(i_id, buffer));
        return buffer;
    }
    void measureFaceI(const TargetS& i_t)
    {
        // The sight must come in before REC is pressed, as REC records what has been measured so
        // far.
        measure(i_t.hz, i_t.v, i_t.slopeDist);
        press(OS_KEY_F2); // REC
    }
};

TEST_F(FstApplTest, TheStartDialogIsTitledWithTheProgramName)
{
    startProgram();
    EXPECT_STREQ("Free station", NarrowTextS(RStringC(85)).m_sz);
}

// With status 76 at 1 the start softkey first shows box 6410, and F2 there leads back to the start
// dialog. With 0 the same softkey goes straight to the set-up.
TEST_F(FstApplTest, StartSoftkeyOpensTheSetUpOrTellsThatRecordsGoToTheInterface)
{
    startProgram();
    boxtest::setStatus(76, 1);
    press(OS_KEY_F1);
    EXPECT_EQ(6410, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(FreeStationApplC::DLG_START, shownId());
    boxtest::setStatus(76, 0);
    press(OS_KEY_F1);
    EXPECT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
}

TEST_F(FstApplTest, AnEmptyStationIdIsRefusedAValidOneLeadsToTheTarget)
{
    startProgram();
    press(OS_KEY_F1);
    // The start dialog records a station; the set-up reads 912 when it is
    // activated.
    setText(912, "");
    // Entered anew so that the set-up takes the emptied 912 and not the id it read when it first
    // opened.
    appl()->getActiveDlg()->onDeactivate();
    appl()->getActiveDlg()->onActivate();
    press(OS_KEY_F3);
    EXPECT_EQ(FstMsg3885C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
}

// Takes three targets, computes and stores, then checks what a stored station leaves behind: its
// coordinates, its orientation, the usage count and the records in the job.
TEST_F(FstApplTest, TheWholeProgramComputesAndStoresTheStation)
{
    toTargetDialog();
    // After the start dialog's own records, which count as uses too.
    const double uses = value(983);
    // The start dialog and the stored known points already left records in the job. Only those
    // from this index on belong to the run.
    const std::size_t before = jobRecordTypes().size();
    for (std::size_t i = 0; i < 3; ++i) {
        // The first target starts in the target dialog; for the later ones NEXT must lead there
        // from the measure dialog.
        if (i > 0) {
            press(OS_KEY_F4);
            press(OS_KEY_F1); // NEXT
        }
        takeTarget(TARGETS[i].id);
        ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << TARGETS[i].id;
        measureFaceI(TARGETS[i]);
        ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << TARGETS[i].id;
    }
    press(OS_KEY_F3); // compute
    ASSERT_EQ(FstResultsDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F4); // store
    ASSERT_EQ(FstStoreDlgC::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(nullptr, appl()) << "the program ended";
    EXPECT_NEAR(1000.0, value(84), 0.001);
    EXPECT_NEAR(2000.0, value(85), 0.001);
    EXPECT_NEAR(300.0, value(86), 0.001);
    // Each target was recorded with REC after its sight, so with angles
    // only: with no distance to choose by, the first target orients.
    EXPECT_NEAR(0.610406407, value(426), 1e-6);
    EXPECT_EQ("T1", text(72));
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    getSystemCoordinates(&east, &north, &height);
    // East and north agree with the direction expected in 426: they lie 85.230 and 121.840 from
    // the station at 1000 and 2000, and the arc tangent of 85.230 / 121.840 is 0.6104.
    EXPECT_NEAR(1085.230, east, 1e-6);
    EXPECT_NEAR(2121.840, north, 1e-6);
    EXPECT_NEAR(302.510, height, 1e-6);
    EXPECT_NEAR(3.527761, value(21), 1e-6);
    EXPECT_EQ(0, boxtest::status(121));
    // A whole run with three targets raises the count by one, not by one per record.
    EXPECT_DOUBLE_EQ(uses + 1, value(983));
    const std::vector<int> types = jobRecordTypes();
    // The pair 3, 10 comes once for each of the three targets as it is measured; the eight records
    // after them follow with computing and storing. Comparing whole lists makes a missing, extra
    // or misplaced record fail.
    EXPECT_EQ((std::vector<int>{3, 10, 3, 10, 3, 10, 2, 4, 5, 5, 5, 6, 10, 7}),
              std::vector<int>(types.begin() + static_cast<long>(before), types.end()));
}


// --- taking targets over ---------------------------------------------------------------

class FstTakeOverTest : public FstApplTest {
protected:
    void storeMeasurement(const char* i_pId, char i_applId, char i_subApplId, bool i_bDistance)
    {
        FSMeasurementC meas;
        meas.setJobName(text(913).c_str());
        meas.setPtId(i_pId);
        meas.setApplicationId(static_cast<std::uint8_t>(i_applId));
        meas.setSubApplicationId(static_cast<std::uint8_t>(i_subApplId));
        // The slope distance below is set in either case, so a measurement without a distance
        // differs from the others by this flag alone.
        meas.setIsDistanceAvailable(i_bDistance);
        meas.setHz(1.0);
        meas.setV(1.5);
        meas.setSlopeDist(10.0);
        ASSERT_TRUE(meas.store());
    }
    // The same way as toTargetDialog but with no known points stored, so each test decides itself
    // what the job holds.
    void startAtTargetWithout()
    {
        startProgram();
        press(OS_KEY_F1);
        press(OS_KEY_F3);
        ASSERT_EQ(FstTargetDlgC::DIALOG_ID, shownId());
    }
};

// A measurement stored under the wanted id is not enough to be taken as a known point. Each case
// has one thing against it, either the program ids it was recorded with or the missing distance,
// and must end in the point search.
TEST_F(FstTakeOverTest, MeasurementsThatAreNoKnownPointLeadToTheSearchWhichFindsNothingEither)
{
    struct CaseS {
        char applId, subApplId;
        bool bDistance;
    };
    const CaseS cases[] = {{'i', 0, true}, {'{', 0, true}, {'d', 'g', true}, {'d', 'f', true}, {'d', 0, false}};
    for (const CaseS& c : cases) {
        // The sub-program id is printed as a number, since 0 as a character would put a NUL into
        // the message.
        SCOPED_TRACE(testing::Message() << c.applId << " " << static_cast<int>(c.subApplId) << " " << c.bDistance);
        // Each case gets a fixture of its own, torn down before it is set up again, so that the
        // program starts anew instead of on top of the search the last case left open.
        FstDlgTest::TearDown();
        FstApplTest::SetUp();
        startAtTargetWithout();
        storeMeasurement("T9", c.applId, c.subApplId, c.bDistance);
        takeTarget("T9");
        auto* const pSearch = dynamic_cast<PtSrchC*>(topAppl());
        ASSERT_NE(nullptr, pSearch);
        // The search was started for the id that was typed, so the user need not enter it again.
        EXPECT_EQ("T9", str(pSearch->getPointId()));
        EXPECT_EQ(PtSrchC::DLG_NOTHING_FOUND, shownId());
        advance(2000);
        EXPECT_EQ(PtSrchC::DLG_JOB_CHOICE, shownId());
    }
}

// With two fixed points of one id the program does not pick one itself. It announces them and
// leaves the choice to the list of the point search.
TEST_F(FstTakeOverTest, TwoKnownPointsAreAnnouncedAndListed)
{
    startAtTargetWithout();
    storeFixedPoint("T1", 1.0, 2.0, 3.0);
    storeFixedPoint("T1", 4.0, 5.0, 6.0);
    takeTarget("T1");
    EXPECT_EQ(FstMsg3650C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_NE(nullptr, dynamic_cast<PtSrchC*>(topAppl()));
    EXPECT_EQ(PtSrchC::DLG_LIST, shownId());
}

TEST_F(FstTakeOverTest, WithoutAReflectorHeightTheTargetIsRefused)
{
    startAtTargetWithout();
    storeTargets();
    setDouble(87, U);
    takeTarget("T1");
    EXPECT_EQ(FstMsg3900C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(FstTargetDlgC::DIALOG_ID, shownId());
    // The refusal comes before the target is entered, so none is counted as selected.
    EXPECT_EQ(0, fst().m_numOfSelectedTargets);
}

// A known point at the station's own place cannot serve as a target. It is refused with a box, and
// the target list stays empty.
TEST_F(FstTakeOverTest, TheStationPointChosenInTheSearchChangesNothing)
{
    startAtTargetWithout();
    storeFixedPoint("S1", 1000.0, 2000.0, 300.0);
    press(OS_KEY_F1); // every point
    auto* const pSearch = dynamic_cast<PtSrchC*>(topAppl());
    ASSERT_NE(nullptr, pSearch);
    ASSERT_EQ(PtSrchC::DLG_LIST, shownId());
    *pSearch->getResultPtr() = PtSrchC::SR_FIXPOINT;
    // The result was set by hand above, so on closing, the search hands the program its current
    // point as a fixed point found.
    press(OS_KEY_ESC);
    EXPECT_EQ(HgtMsg5155C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(FstTargetDlgC::DIALOG_ID, shownId()) << "the program's dialog of the same state";
    EXPECT_EQ(0, fst().m_numOfSelectedTargets);
    EXPECT_EQ(0, fst().m_targMeasSet.getNumTargets());
}

TEST_F(FstTakeOverTest, ASixthPointWithFiveEntriesInUseIsRefused)
{
    toTargetDialog();
    storeFixedPoint("T6", 10.0, 20.0, 30.0);
    loadTargets(fst(), 3);
    // Fills the remaining two entries directly, T4 with east 300 and T5 with east 400, without
    // measuring them.
    for (std::uint16_t i = 3; i < 5; ++i) {
        AppCoordPointC point;
        point.setPointId(i == 3 ? "T4" : "T5");
        point.setEast(100.0 * i);
        point.setNorth(50.0);
        fst().m_targMeas[i].setPoint(point);
    }
    // Five selected targets with index 4, the last, as the current one. This is the state in which
    // a further id has no entry to go to.
    fst().m_numOfSelectedTargets = 5;
    fst().m_currTargetIdx = 4;
    takeTarget("T6");
    EXPECT_EQ(FstMsg3910C::DIALOG_ID, shownId());
    advance(800);
    // Back to measuring T5, not to the target dialog: the refused id must not stay behind in the
    // program's data.
    EXPECT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(4, fst().m_currTargetIdx);
    EXPECT_EQ("T5", str(fst().m_targetPtId)) << "the last current target";
    EXPECT_EQ(5, fst().m_numOfSelectedTargets);
}

TEST_F(FstTakeOverTest, AnEntryAlreadySelectedIsReused)
{
    toTargetDialog();
    takeTarget("T1");
    ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
    EXPECT_TRUE(fst().m_bNewTarget);
    press(OS_KEY_F4);
    press(OS_KEY_F1); // NEXT, nothing measured
    // The id already has entry 0, so the program returns to it. A second entry would show here as
    // index 1 and a count of 2.
    takeTarget("T1");
    EXPECT_EQ(0, fst().m_currTargetIdx);
    EXPECT_EQ(1, fst().m_targMeasSet.getNumTargets());
}

// --- computing ---------------------------------------------------------------------------

namespace K = StationAdjustKernel;

// Takes the place of the adjustment kernel, so that a test can dictate deviations and the outcome
// of the height instead of finding measurements that produce them. Everything is static because
// setKernel is given plain functions, with no object to keep values in.
struct StandIn {
    static inline double sigmaEast = 0.0;
    static inline std::int16_t heightRc = K::RC_ADJUSTED;
    // Ignores the measurements and always succeeds. Only the deviation in east can be chosen;
    // those of north and orientation are fixed at 0.001 and 0.00001.
    static std::int16_t position(std::int16_t, K::StationRawMeas*, K::StationObs*, const K::StationTarget*,
                                 std::int16_t, K::StationEstimate* io_pEast, K::StationEstimate* io_pNorth,
                                 K::StationEstimate* io_pOrientation, K::StationEstimate*, K::StationEstimate*,
                                 K::StationEstimate*, K::StationEstimate*, K::StationResidual*, K::StationResidual*,
                                 double, std::int16_t)
    {
        *io_pEast = {1000.0, sigmaEast};
        *io_pNorth = {2000.0, 0.001};
        *io_pOrientation = {0.5, 0.00001};
        return K::RC_ADJUSTED;
    }
    // Writes a height with a deviation of 5.0 whatever code it returns, far above the limits
    // atMeasureDialog sets. If that deviation were tested after a failure, the tolerance dialog
    // would appear.
    static std::int16_t height(std::int16_t, K::StationRawMeas*, K::StationObs*, const K::StationTarget*, std::int16_t,
                               double, double, K::StationEstimate* o_pHeight, K::StationResidual*, double,
                               std::int16_t)
    {
        *o_pHeight = {300.0, 5.0};
        return heightRc;
    }
};

class FstComputeTest : public FstApplTest {
protected:
    // The measure dialog over three measured targets, the kernel stood in.
    void atMeasureDialog(double i_sigmaEast, std::int16_t i_heightRc)
    {
        toTargetDialog();
        // One target is taken by keys because that is the way into the measure dialog; loadTargets
        // then supplies the three measured ones.
        takeTarget("T1");
        ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
        loadTargets(fst(), 3);
        // Set on each call, since static values would otherwise carry over from the test before.
        StandIn::sigmaEast = i_sigmaEast;
        StandIn::heightRc = i_heightRc;
        // The kernels belong to the running program's data, so they can be replaced only once the
        // program has started.
        fst().m_positionProc.setKernel(&StandIn::position);
        fst().m_heightProc.setKernel(&StandIn::height);
        // Limits for the deviations. An east deviation of 0.02 is over 0.01, one of 0.001 is
        // within it.
        setDouble(430, 0.01);
        setDouble(431, 0.01);
        setDouble(432, 0.01);
        setDouble(433, 0.001);
    }
};

TEST_F(FstComputeTest, ADeviationOverItsLimitShowsTheToleranceDialogOnlyWithTheCheckOn)
{
    boxtest::setStatus(225, 1);
    atMeasureDialog(0.02, K::RC_ADJUSTED);
    press(OS_KEY_F3);
    EXPECT_EQ(FstExceedToleranceDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(FstMeasureDlgC::DIALOG_ID, shownId()) << "ESC there goes back to measuring";
}

// The same deviation of 0.02 as in the test before, so only status 225 makes the difference.
TEST_F(FstComputeTest, WithTheCheckOffTheResultsFollow)
{
    boxtest::setStatus(225, 0);
    atMeasureDialog(0.02, K::RC_ADJUSTED);
    press(OS_KEY_F3);
    EXPECT_EQ(FstResultsDlgC::DIALOG_ID, shownId());
}

TEST_F(FstComputeTest, AFailedHeightIsShownAndItsDeviationNotTested)
{
    boxtest::setStatus(225, 1);
    // East stays within its limit and the height fails. The only deviation left that could bring
    // up the tolerance dialog is the 5.0 of the failed height.
    atMeasureDialog(0.001, K::RC_FAILED);
    press(OS_KEY_F3);
    EXPECT_EQ(FstMsg3920C::DIALOG_ID, shownId());
    advance(1600);
    EXPECT_EQ(FstResultsDlgC::DIALOG_ID, shownId());
}

// --- keys --------------------------------------------------------------------------------

TEST_F(FstApplTest, EscWithModifiedDataAsksBeforeGoingBackToTheStart)
{
    toTargetDialog();
    press(OS_KEY_ESC); // the target dialog: back to the set-up
    ASSERT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
    // Marked as modified by hand, so that ESC has something to ask about without a measurement
    // being made.
    fst().setModified(true);
    press(OS_KEY_ESC);
    ASSERT_EQ(FstMsg3890C::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
    // The set-up starts afresh on every activation, also after the box.
    fst().setModified(true);
    press(OS_KEY_ESC);
    ASSERT_EQ(FstMsg3890C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(FreeStationApplC::DLG_START, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(nullptr, appl()) << "ESC in the start dialog ends the program";
}

// The set-up page writes a typed height at once; a run that is left without
// a stored station gives the old station its own height back.
TEST_F(FstApplTest, LeftWithoutAStoredStationTheOldInstrumentHeightIsBack)
{
    // Each row is a way from the set-up page back to the start dialog, as the keys to press after
    // a height was typed.
    struct CaseS {
        const char* how;
        std::vector<std::uint16_t> keys;
    } const cases[] = {
        {"ESC, the leave question answered YES", {OS_KEY_ESC, OS_KEY_F1}},
        {"the back softkey", {OS_KEY_F1}},
        {"the quit softkey, the leave question answered YES", {OS_KEY_F2, OS_KEY_F1}},
        {"ESC from the target page, then from the set-up", {OS_KEY_F3, OS_KEY_ESC, OS_KEY_ESC}},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.how);
        setDouble(88, 1.6);
        startProgram();
        press(OS_KEY_F1);
        ASSERT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
        // Moves to the height field, so that the typed digits go there.
        press(OS_KEY_DOWN);
        type("2.0");
        ASSERT_DOUBLE_EQ(2.0, value(88));
        for (const std::uint16_t key : c.keys) {
            press(key);
        }
        ASSERT_EQ(FreeStationApplC::DLG_START, shownId());
        EXPECT_DOUBLE_EQ(1.6, value(88));
        // A height set in the start dialog since is the one a new run keeps.
        setDouble(88, 1.7);
        // The old height is noted afresh for each run: 1.7 is noted here, 2.5 typed over it, and
        // the back softkey brings 1.7 back, not the 1.6 of the first run.
        press(OS_KEY_F1);
        press(OS_KEY_DOWN);
        type("2.5");
        press(OS_KEY_F1);
        EXPECT_DOUBLE_EQ(1.7, value(88));
        // Ends the program so that the next row starts its own.
        press(OS_KEY_ESC);
        ASSERT_EQ(nullptr, appl());
    }

    // NO to the leave question: the run goes on with the typed height.
    setDouble(88, 1.6);
    startProgram();
    press(OS_KEY_F1);
    press(OS_KEY_DOWN);
    type("2.0");
    press(OS_KEY_ESC);
    press(OS_KEY_F2);
    ASSERT_EQ(FstSetupDlgC::DIALOG_ID, shownId());
    EXPECT_DOUBLE_EQ(2.0, value(88));
    press(OS_KEY_F1);
    press(OS_KEY_ESC);
    ASSERT_EQ(nullptr, appl());
}

TEST_F(FstApplTest, AStoredStationStandsWithTheTypedHeight)
{
    setDouble(88, 1.6);
    toTargetDialog();
    // Back to the set-up page to type the height there. The known points are already in the job
    // and stay.
    press(OS_KEY_ESC);
    press(OS_KEY_DOWN);
    type("2.0");
    press(OS_KEY_F3);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            press(OS_KEY_F4);
            press(OS_KEY_F1);
        }
        takeTarget(TARGETS[i].id);
        measureFaceI(TARGETS[i]);
    }
    press(OS_KEY_F3);
    ASSERT_EQ(FstResultsDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F4);
    advance(800);
    ASSERT_EQ(nullptr, appl());
    // Storing makes the typed height the station's own, so the end of the program must not put 1.6
    // back.
    EXPECT_DOUBLE_EQ(2.0, value(88));
}

// Here the program is ended from outside in the measure dialog, with no leave question and no way
// back through the set-up. The old height must return on this path as well.
TEST_F(FstApplTest, StoppedInTheMiddleTheOldHeightIsBack)
{
    setDouble(88, 1.6);
    toTargetDialog();
    press(OS_KEY_ESC);
    press(OS_KEY_DOWN);
    type("2.0");
    press(OS_KEY_F3);
    takeTarget(TARGETS[0].id);
    ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
    // The stop ends every program as this does.
    YantelC::getInstance()->returnToMainMenu();
    ASSERT_EQ(nullptr, appl());
    EXPECT_DOUBLE_EQ(1.6, value(88));
}

TEST_F(FstApplTest, UserKeyWithoutAFunctionOnlyBeeps)
{
    boxtest::setStatus(30, 1);
    toTargetDialog();
    // Chooses what the USER key stands for, here a setting with no function behind it.
    boxtest::setStatus(204, 5);
    m_observer.clear();
    press(OS_KEY_USER);
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(FstTargetDlgC::DIALOG_ID, shownId());
}

TEST_F(FstApplTest, AProgramOnTopReturnsToTheDialogOfTheSameState)
{
    toTargetDialog();
    takeTarget("T1");
    ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F4);
    press(OS_KEY_F4);
    press(OS_KEY_F1); // the EDM set-up on top
    // The free station has not ended; it is covered by the EDM program, so the cast on the top
    // program fails.
    ASSERT_EQ(nullptr, appl());
    press(OS_KEY_ESC);
    ASSERT_EQ(FstMeasureDlgC::DIALOG_ID, shownId());
    // The id taken before the interruption is still there, so measuring can go on without choosing
    // the target again.
    EXPECT_EQ("T1", str(fst().m_targetPtId));
}

// --- boxes -------------------------------------------------------------------------------

TEST_F(FstApplTest, InformationBoxesCloseAfterTheirTime)
{
    struct CaseS {
        std::function<int(CommandC*&)> show;
        AdgetC::IdT id;
        std::uint64_t ms;
    };
    const CaseS cases[] = {
        {boxtest::run<HgtMsg5130C>(), 5130, 800}, {boxtest::run<HgtMsg5135C>(), 5135, 800},
        {boxtest::run<HgtMsg5145C>(), 5145, 800}, {boxtest::run<HgtMsg5150C>(), 5150, 800},
        {boxtest::run<HgtMsg5155C>(), 5155, 800}, {boxtest::run<HgtMsg5160C>(), 5160, 800},
        {boxtest::run<HgtMsg5170C>(), 5170, 1600},
    };
    for (const CaseS& c : cases) {
        show(c.show);
        EXPECT_EQ(c.id, shownId());
        // Pins the time to the millisecond: a box of 800 ms must still be there after 799 and gone
        // after one more.
        advance(c.ms - 1);
        EXPECT_EQ(c.id, shownId());
        advance(1);
        EXPECT_NE(c.id, shownId());
    }
}

} // namespace
