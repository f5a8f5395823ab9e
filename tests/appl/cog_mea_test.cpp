// Measuring a COGO task point and staking out a computed point on the
// whole road: measurements posted through the simulator, the dialogs
// walked by keys, what they record read back from the job and what they
// take read back from the task data.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "appl/cog/cog_ask.h"
#include "appl/cog/cog_mea.h"
#include "appl/cog/cog_msg.h"
#include "appl/cog/cog_res.h"
#include "appl/cog/cog_set.h"
#include "appl/cog/cog_sto.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/esu/esu_appl.h"
#include "mmii/yantel.h"
#include "cog_fixture.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "quarlo/splsimul.h"

namespace {

using namespace cogtest;
using boxtest::setStatus;
using boxtest::status;
using boxtest::sysValue;

constexpr double LEVEL_SIGHT = simtest::PI / 2.0;
constexpr double DEG = simtest::PI / 180.0;
constexpr std::uint16_t OS_KEY_REC_1 = 32;

std::string pointId()
{
    char buffer[32] = {};
    EXPECT_EQ(RC_OK, olmetGetSysString(11, buffer));
    return buffer;
}

// The status values these tests change, given back afterwards: the value
// pools outlive a test.
class COGOInstrumentTest : public COGOJobTest {
protected:
    void SetUp() override
    {
        COGOJobTest::SetUp();
        for (std::size_t i = 0; i < std::size(STATUSES); ++i) {
            m_saved[i] = status(STATUSES[i]);
        }
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < std::size(STATUSES); ++i) {
            setStatus(STATUSES[i], m_saved[i]);
        }
        COGOJobTest::TearDown();
    }

private:
    static constexpr std::uint16_t STATUSES[] = {36, 76, 121, 204, 205};
    std::int16_t m_saved[std::size(STATUSES)] = {};
};

class COGOMeasureTest : public COGOInstrumentTest {
protected:
    // COGO measures from a station and orientation set up before it starts;
    // its start then records neither, and a measurement is one record.
    void SetUp() override
    {
        COGOInstrumentTest::SetUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(912, "S1"));
        ASSERT_TRUE(recordCorrections('f', 0, false));
        ASSERT_TRUE(recordStation('f', 'f', false));
        ASSERT_TRUE(ensureOrientationRecord('g', 'g', FSAddressC()));
    }
    // The measure dialog for inverse point 2, named i_pcId.
    void measureInversePoint2(const char* i_pcId = "B7")
    {
        open({1, 1});
        cogo()->m_ptId2 = WStringC(i_pcId);
        press(OS_KEY_DOWN);
        press(SimTest::OS_KEY_F1);
        ASSERT_EQ(COGOMeaDlgC::DLG_ID, shownId());
        ASSERT_EQ(2, cogo()->getApplState());
    }
    // A measurement with a distance, ready for the next distance
    // measurement.
    void postDistance(double i_slope = 25.0)
    {
        postMeasurement(1.0, LEVEL_SIGHT, true, i_slope, 0);
        settle();
    }
    void distanceOnly()
    {
        press(OS_KEY_F4);
        press(SimTest::OS_KEY_F1);
        press(OS_KEY_F4);
    }
    void recordAndTake()
    {
        press(OS_KEY_F4);
        press(SimTest::OS_KEY_F2);
    }
    static std::string newestMeasurementId()
    {
        FSJobItemIteratorC items;
        items.setWrap(false);
        items.init("JOB1");
        items.start(true);
        FSMeasurementC record;
        EXPECT_TRUE(record.restore(items.current()));
        return record.getPtId();
    }
};

TEST_F(COGOMeasureTest, MeasureAndTakeRecordsThePointAndTakesTheTarget)
{
    measureInversePoint2();
    postDistance();
    // The target of the posted sight, as DIST measures it; the measure and
    // take key measures the same sight again.
    distanceOnly();
    const double east = sysValue(81);
    const double north = sysValue(82);
    const double height = sysValue(83);
    ASSERT_FALSE(isUnset(east));
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(InvSetDlgC::DLG_ID, shownId());
    EXPECT_EQ((std::vector<int>{FSItemC::FS_MEASUREMENT}), jobRecordTypes());
    const COGOApplC* const pCogo = cogo();
    EXPECT_EQ(east, pCogo->m_dE2);
    EXPECT_EQ(north, pCogo->m_dN2);
    EXPECT_EQ(height, pCogo->m_dH2);
    EXPECT_EQ("B8", pointId()) << "the recorded id advanced";
    EXPECT_EQ("B7", text(pCogo->m_ptId2)) << "the task keeps its id";
}

TEST_F(COGOMeasureTest, RecordAndTakeKeepsTheIdAndTakesEvenWithoutDistance)
{
    measureInversePoint2();
    postDistance();
    distanceOnly();
    ASSERT_EQ(1, status(160));
    recordAndTake();
    ASSERT_EQ(InvSetDlgC::DLG_ID, shownId());
    EXPECT_EQ((std::vector<int>{FSItemC::FS_MEASUREMENT}), jobRecordTypes());
    EXPECT_EQ("B7", pointId());

    // Without a distance: the box, nothing recorded, the point taken all
    // the same.
    press(OS_KEY_DOWN);
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(COGOMeaDlgC::DLG_ID, shownId());
    cogo()->m_dE2 = 5.0;
    setStatus(160, 0);
    recordAndTake();
    ASSERT_EQ(CogMsg11102C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(InvSetDlgC::DLG_ID, shownId());
    EXPECT_EQ(1u, jobRecordTypes().size());
    EXPECT_TRUE(isUnset(cogo()->m_dE2)) << "taken: a target without distance has no position";
}

TEST_F(COGOMeasureTest, TakeNeedsDistanceOnlySinceTheLastActivation)
{
    measureInversePoint2();
    press(SimTest::OS_KEY_F3); // take
    ASSERT_EQ(CogMsg11102C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);

    postDistance();
    distanceOnly();
    const double east = sysValue(81);
    ASSERT_FALSE(isUnset(east));
    press(SimTest::OS_KEY_F3);
    ASSERT_EQ(InvSetDlgC::DLG_ID, shownId());
    EXPECT_TRUE(jobRecordTypes().empty()) << "take writes nothing";
    EXPECT_EQ(east, cogo()->m_dE2);
    EXPECT_EQ("B7", pointId());
}

TEST_F(COGOMeasureTest, AnIdNamingNoPointMeasuresNothingAndItsBoxClearsTheDistanceFlag)
{
    // The field takes no empty id by keys (cleared and ENTER: the alarm, the
    // id kept), and the task's page opens none without an id: an id that
    // names no point (a pattern) is what reaches the page.
    measureInversePoint2("B*");
    press(SimTest::osDigit(1));
    press(SimTest::OS_KEY_F3); // CLR
    const std::size_t before = mark();
    press(SimTest::OS_KEY_ENTER);
    EXPECT_EQ(ALARM, beepsSince(before));
    EXPECT_EQ("B*", shownText(COGOMeaDlgC::ADG_POINT_ID));

    postDistance();
    distanceOnly();
    ASSERT_TRUE(cogo()->isDistMeasured());
    press(SimTest::OS_KEY_F1); // measure and take
    ASSERT_EQ(ErrMsg6060C::DIALOG_ID, shownId());
    advance(BOX_CLOSES_MS);
    ASSERT_EQ(COGOMeaDlgC::DLG_ID, shownId());
    EXPECT_TRUE(jobRecordTypes().empty());
    EXPECT_FALSE(cogo()->isDistMeasured()) << "the activation after the box";
    press(SimTest::OS_KEY_F3);
    EXPECT_EQ(CogMsg11102C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
}

TEST_F(COGOMeasureTest, RecordKeysActByTheirMapping)
{
    struct CaseS {
        std::int16_t mapping;
        AdgetC::IdT after;
        std::size_t records;
    };
    for (const CaseS& c : {CaseS{1, InvSetDlgC::DLG_ID, 1}, CaseS{2, COGOMeaDlgC::DLG_ID, 0},
                           CaseS{35, COGOMeaDlgC::DLG_ID, 0}}) {
        SCOPED_TRACE(c.mapping);
        measureInversePoint2();
        setStatus(205, c.mapping);
        postDistance();
        press(OS_KEY_REC_1);
        EXPECT_EQ(c.after, shownId());
        EXPECT_EQ(c.records, jobRecordTypes().size());
        EXPECT_EQ(c.mapping == 2, cogo()->isDistMeasured()) << "distance only";
        while (nofAppls() > 1) {
            press(SimTest::OS_KEY_ESC);
        }
    }
}

TEST_F(COGOMeasureTest, UserKeyRunsTheFunctionOfStatus204)
{
    measureInversePoint2();
    setStatus(36, 0);
    setStatus(204, 3);
    press(OS_KEY_USER);
    EXPECT_EQ(1, status(36));
    advance(BOX_CLOSES_MS); // the switch tells itself in a box
    ASSERT_EQ(COGOMeaDlgC::DLG_ID, shownId());
    setStatus(204, 6);
    const std::size_t before = mark();
    press(OS_KEY_USER);
    EXPECT_EQ(ALARM, beepsSince(before));
    EXPECT_EQ(COGOMeaDlgC::DLG_ID, shownId());
    press(SimTest::OS_KEY_ESC);
    EXPECT_EQ(InvSetDlgC::DLG_ID, shownId());
}

// The task point's id is the page's proposal when it is first shown; an id
// the surveyor typed stays through a box, the FNC menu and programs on top
// (the settings, the EDM set-up), and the point is recorded under it.
TEST_F(COGOMeasureTest, ATypedIdStaysThroughBoxesMenusAndProgramsOnTop)
{
    measureInversePoint2();
    ASSERT_EQ("B7", shownText(COGOMeaDlgC::ADG_POINT_ID));
    type("905");
    ASSERT_EQ("905", shownText(COGOMeaDlgC::ADG_POINT_ID));
    press(SimTest::OS_KEY_F3); // take without a distance: its box
    ASSERT_EQ(CogMsg11102C::DIALOG_ID, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ("905", shownText(COGOMeaDlgC::ADG_POINT_ID)) << "after the box";
    press(SimTest::OS_KEY_FNC);
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(COGOMeaDlgC::DLG_ID, shownId());
    EXPECT_EQ("905", shownText(COGOMeaDlgC::ADG_POINT_ID)) << "after the FNC menu";
    runSettingsOnTop();
    EXPECT_EQ("905", shownText(COGOMeaDlgC::ADG_POINT_ID)) << "after the settings";
    press(SimTest::OS_KEY_F2);
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(COGOMeaDlgC::DLG_ID, shownId());
    EXPECT_EQ("905", shownText(COGOMeaDlgC::ADG_POINT_ID)) << "after the EDM set-up";

    postDistance();
    press(SimTest::OS_KEY_F1); // measure and take
    ASSERT_EQ(InvSetDlgC::DLG_ID, shownId());
    ASSERT_EQ((std::vector<int>{FSItemC::FS_MEASUREMENT}), jobRecordTypes());
    EXPECT_EQ("905", newestMeasurementId());
    EXPECT_EQ("906", pointId());
}

// An EDM mode switched by USER brings its own reflector height (none
// reflectorless): the page shows the one in force each time.
TEST_F(COGOMeasureTest, UserKeysEdmModeShowsTheReflectorHeightInForce)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.5, 0));
    measureInversePoint2();
    setStatus(204, 0);
    for (const auto& [inForce, shown] : {std::pair{0.0, "0.000 m"}, {1.5, "1.500 m"}}) {
        press(OS_KEY_USER);
        advance(BOX_CLOSES_MS);
        ASSERT_EQ(COGOMeaDlgC::DLG_ID, shownId());
        EXPECT_EQ(inForce, sysValue(87));
        EXPECT_EQ(shown, shownText(COGOMeaDlgC::ADG_REFL_HEIGHT));
    }
}

TEST_F(COGOMeasureTest, EdmSetupRunsOnTopAndComesBackToTheDialog)
{
    measureInversePoint2();
    DialogAdgC* const pMeasure = activeDlg();
    press(SimTest::OS_KEY_F2);
    ASSERT_NE(nullptr, dynamic_cast<EdmSetupApplC*>(YantelC::getInstance()->getActiveAppl()));
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(COGOMeaDlgC::DLG_ID, shownId());
    EXPECT_EQ(pMeasure, activeDlg());
    EXPECT_EQ("B7", shownText(COGOMeaDlgC::ADG_POINT_ID));
}

// --- stake-out ----------------------------------------------------------------

class COGOStakeoutTest : public COGOInstrumentTest {
protected:
    // The stake-out of the traverse's point, moved to i_e, i_n, with the
    // station at (0, 0) and the ppm terms summing to 10.
    void stakeOut(double i_e = 30.0, double i_n = 40.0)
    {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(84, 0.0, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(85, 0.0, 0));
        ASSERT_EQ(RC_OK, SPL_SetSysValue(523, 4.0, false));
        ASSERT_EQ(RC_OK, SPL_SetSysValue(524, 6.0, false));
        traverseResult();
        type("7");
        COGOApplC* const pCogo = cogo();
        pCogo->m_dE2 = i_e;
        pCogo->m_dN2 = i_n;
        press(SimTest::OS_KEY_F2);
        ASSERT_EQ(AskRecordDlgC::DLG_ID, shownId());
        press(SimTest::OS_KEY_F2);
        ASSERT_EQ(COGOStoDlgC::DLG_ID, shownId());
    }
    static COGOStoDlgC* sto() { return dynamic_cast<COGOStoDlgC*>(activeDlg()); }
    // The newest stake-out record of the job.
    static FSCogoStakeoutC newestRecord()
    {
        FSJobItemIteratorC items;
        items.setWrap(false);
        items.init("JOB1");
        items.start(true);
        FSCogoStakeoutC record;
        EXPECT_TRUE(record.restore(items.current()));
        return record;
    }
    // A measurement event at Hz, V, with a target height.
    void event(double i_hz, double i_v = LEVEL_SIGHT)
    {
        postMeasurement(i_hz, i_v, false, 0.0, 0);
        settle();
    }
};

TEST_F(COGOStakeoutTest, DistanceShowsThePointUntilTheFirstDistance)
{
    stakeOut();
    event(0.0);
    EXPECT_EQ("50.000 m", shownText(COGOStoDlgC::ADG_SHOWN_DIST));
    EXPECT_EQ(uiText(14), shownText(11239));

    postMeasurement(0.0, LEVEL_SIGHT, true, 49.99, 0);
    settle();
    EXPECT_EQ("50.000 m", shownText(COGOStoDlgC::ADG_SHOWN_DIST)) << "no distance measured yet";
    press(OS_KEY_F4);
    press(SimTest::OS_KEY_F1); // distance only
    postMeasurement(0.0, LEVEL_SIGHT, true, 49.99, 0);
    settle();
    ASSERT_NE(nullptr, sto());
    // The ppm terms 4 and 6 read at the activation.
    const double measured = sysValue(32) * (1.0 + 10.0 * 0.000001);
    EXPECT_DOUBLE_EQ(50.0 - measured, sto()->getDistDiff());
    EXPECT_EQ(uiText(50.0 - measured < -0.000001 ? 15 : 14), shownText(11239));
    // A target height of 0 is a height: cut (19) below it, else fill (18).
    EXPECT_DOUBLE_EQ(-sysValue(83), sto()->getHeightDiff());
    EXPECT_EQ(uiText(-sysValue(83) < -0.000001 ? 19 : 18), shownText(11240));
}

TEST_F(COGOStakeoutTest, AngleDifferenceTurnsTheShortWay)
{
    struct CaseS {
        double hz, bearing, v;
        double dHz;
        std::uint16_t text;
    };
    setStatus(121, 0);
    const CaseS cases[] = {
        {10.0, 350.0, LEVEL_SIGHT, -20.0, 16},
        {350.0, 10.0, LEVEL_SIGHT, 20.0, 17},
        // Face II: the telescope's Hz is half a turn on.
        {190.0, 350.0, 1.5 * simtest::PI, -20.0, 16},
        // Half a turn off turns right.
        {10.0, 190.0, LEVEL_SIGHT, 180.0, 17},
    };
    stakeOut();
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.hz);
        // The stake target is read at every refresh.
        cogo()->m_dE2 = 50.0 * std::sin(c.bearing * DEG);
        cogo()->m_dN2 = 50.0 * std::cos(c.bearing * DEG);
        event(c.hz * DEG, c.v);
        ASSERT_NE(nullptr, sto());
        EXPECT_NEAR(c.dHz * DEG, sto()->getHzDiff(), 1e-9);
        EXPECT_EQ(uiText(c.text), shownText(11238));
    }
}

// REC records one sight: the turn of the sight whose distance and height it
// keeps, not that of a telescope turned since without a distance, which the
// page goes on showing. Face II of the distance counts by its own V.
TEST_F(COGOStakeoutTest, RecordTakesTheTurnOfTheLastDistanceNotTheLiveOne)
{
    const double bearing = std::atan2(30.0, 40.0);
    const struct {
        const char* what;
        double hz;
        double v;
    } distances[] = {
        {"face I", bearing, LEVEL_SIGHT},
        {"face II", bearing + simtest::PI, 2.0 * simtest::PI - LEVEL_SIGHT},
    };
    stakeOut();
    for (const auto& d : distances) {
        SCOPED_TRACE(d.what);
        postMeasurement(d.hz, d.v, true, 49.99, 0);
        settle();
        press(OS_KEY_F4);
        press(SimTest::OS_KEY_F1); // distance only
        ASSERT_NE(nullptr, sto());
        EXPECT_NEAR(0.0, sto()->getHzDiff(), 1e-9);
        const double distDiff = sto()->getDistDiff();
        const double heightDiff = sto()->getHeightDiff();
        // Angles only, 0.5 m to the right at 50 m, in face I.
        event(bearing + 0.01);
        EXPECT_NEAR(-0.01, sto()->getHzDiff(), 1e-9) << "the page follows the telescope";
        press(SimTest::OS_KEY_F2); // record
        recordedBoxCloses();
        ASSERT_EQ(COGOStoDlgC::DLG_ID, shownId());
        EXPECT_NEAR(-0.01, sto()->getHzDiff(), 1e-9) << "and goes on showing the live turn";

        const FSCogoStakeoutC record = newestRecord();
        EXPECT_NEAR(0.0, record.getValue4(), 1e-9) << "the turn of the distance's sight";
        EXPECT_NEAR(distDiff, record.getValue3(), 1e-9);
        EXPECT_NEAR(heightDiff, record.getValue5(), 1e-9);
        press(OS_KEY_F4); // back to the first level
    }
}

TEST_F(COGOStakeoutTest, TwoSolutionsStakeTheChosenPoint)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(84, 0.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(85, 0.0, 0));
    bearingDistanceResult(10, 50, 20);
    type("5");
    type("6");
    press(SimTest::OS_KEY_F2);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(COGOStoDlgC::DLG_ID, shownId());
    event(0.0);
    EXPECT_EQ("32.679 m", shownText(COGOStoDlgC::ADG_SHOWN_DIST)) << "the entry of the first id";
    press(OS_KEY_RIGHT);
    EXPECT_EQ("67.321 m", shownText(COGOStoDlgC::ADG_SHOWN_DIST)) << "the other entry";
    press(OS_KEY_RIGHT);
    EXPECT_EQ("32.679 m", shownText(COGOStoDlgC::ADG_SHOWN_DIST));
}

TEST_F(COGOStakeoutTest, RecordWritesTheDifferencesIntoTheJobWhateverTheDestination)
{
    stakeOut();
    event(0.0);
    press(OS_KEY_F4);
    press(SimTest::OS_KEY_F2); // record
    recordedBoxCloses();
    EXPECT_EQ(COGOStoDlgC::DLG_ID, shownId());
    ASSERT_EQ((std::vector<int>{FSItemC::FS_COGO_STAKEOUT}), jobRecordTypes());
    FSCogoStakeoutC record = newestRecord();
    EXPECT_STREQ("7", record.getPtId());
    EXPECT_EQ(0.0, record.getValue1()) << "target height";
    EXPECT_DOUBLE_EQ(50.0, record.getValue3()) << "the point's distance before the first distance";

    setStatus(76, 1);
    press(SimTest::OS_KEY_F2);
    recordedBoxCloses();
    ASSERT_EQ((std::vector<int>{FSItemC::FS_COGO_STAKEOUT, FSItemC::FS_COGO_STAKEOUT}), jobRecordTypes())
        << "COGO keeps its result in the job while records go to the interface";
    EXPECT_STREQ("7", newestRecord().getPtId());
    setStatus(76, 0);

    // Measure and record: the differences of the measured distance.
    postMeasurement(0.0, LEVEL_SIGHT, true, 49.0, 0);
    settle();
    press(OS_KEY_F4); // back to the first level
    press(SimTest::OS_KEY_F1); // measure and record
    recordedBoxCloses();
    ASSERT_EQ(3u, jobRecordTypes().size());
    record = newestRecord();
    EXPECT_LT(record.getValue3(), 1.5) << "a difference, not the point's distance";

    press(SimTest::OS_KEY_F2); // EDM set-up, and back
    ASSERT_NE(nullptr, dynamic_cast<EdmSetupApplC*>(YantelC::getInstance()->getActiveAppl()));
    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(COGOStoDlgC::DLG_ID, shownId());

    press(SimTest::OS_KEY_ESC);
    ASSERT_EQ(TraResDlgC::DLG_ID, shownId());
    EXPECT_EQ("Traverse", shownText(11082));
}

// USER's EDM mode switch: the page shows the reflector height each mode
// puts in force (none reflectorless, the prism's again after it).
TEST_F(COGOStakeoutTest, UserKeysEdmModeShowsTheReflectorHeightInForce)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(87, 1.5, 0));
    stakeOut();
    setStatus(204, 0);
    for (const auto& [inForce, shown] : {std::pair{0.0, "0.000 m"}, {1.5, "1.500 m"}}) {
        press(OS_KEY_USER);
        advance(BOX_CLOSES_MS);
        ASSERT_EQ(COGOStoDlgC::DLG_ID, shownId());
        EXPECT_EQ(inForce, sysValue(87));
        EXPECT_EQ(shown, shownText(COGOStoDlgC::ADG_REFL_HEIGHT));
    }
}

} // namespace
