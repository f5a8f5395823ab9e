// The missing-line data object: the line between its two points against the
// formulas (with the two 0.003 m rules and unset heights), the grade text,
// the points of the next line, and the result record with its notice on
// the simulated flash and the simulator's UI package.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/mln/mln_dmbx.h"
#include "appl/mln/mln_dres.h"
#include "appl/mln/mln_glob.h"
#include "box_fixture.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

using boxtest::NO_RESULT;
using boxtest::PROGRAM_DLG;
using boxtest::s_result;

// HUGE_VAL marks a coordinate, height or result that is not set; the checks for cleared results
// compare with it exactly.
constexpr double U = HUGE_VAL;

std::string text(const WStringC& i_text)
{
    char buffer[WStringC::MAXLEN + 1] = {};
    i_text.getString(buffer, sizeof buffer);
    return buffer;
}

std::string grade(double i_dHorizDist, double i_dHeightDiff)
{
    // The text starts with a value that no case expects, so a call that left its output alone
    // would fail the comparison.
    WStringC out("unchanged");
    formatGradePercent(i_dHorizDist, i_dHeightDiff, out);
    return text(out);
}

class MlnCalcTest : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        setPpm(0, 0);
    }
    void TearDown() override
    {
        // A debug assertion raised by the code under test fails the test here, so a test that
        // provokes one on purpose has to count and reset it before it ends.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        SimTest::TearDown();
    }
    static void setPpm(double i_ppm523, double i_ppm524)
    {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(523, i_ppm523, 0));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(524, i_ppm524, 0));
    }
    // The line between two points of the radial mode.
    bool line(double e1, double n1, double h1, double e2, double n2, double h2)
    {
        // The order matters: reset() also drops the mode, and setPoint() without a mode raises a
        // debug assertion. The reset keeps one case's points from reaching the next.
        m_data.reset();
        m_data.setMode(MlnDataC::MLN_MODE_RADIAL);
        EXPECT_TRUE(m_data.setPoint(1, WStringC("A"), e1, n1, h1));
        EXPECT_TRUE(m_data.setPoint(2, WStringC("B"), e2, n2, h2));
        return m_data.calculate();
    }

    MlnDataC m_data;
};

TEST_F(MlnCalcTest, LineBetweenTwoPointsFollowsTheFormulas)
{
    struct CaseS {
        double e1, n1, h1, e2, n2, h2;
        double ppm523, ppm524;
        double azimuth, hd, scaled, sd, dh;
        const char* grade;
    };
    // The first row by hand: 30 east and 40 north give 50.0, the scaled distance. The ppm add up
    // to 6, so the unscaled one is 50 / 1.000006 = 49.9997; with the height difference 5 the slope
    // distance is sqrt(49.9997^2 + 25) = 50.2491 and the grade 5 / 49.9997 = +10.0%.
    const CaseS cases[] = {
        // The points carry the ppm already: "Hor. d. ppm" is their own
        // distance, "Hor. dist." that without the ppm in force, and the
        // slope distance and the grade follow the latter.
        {1000, 2000, 100, 1030, 2040, 105, 10, -4, 0.643501108793, 49.9997, 50.0, 50.2491, 5.0, "+10.0%"},
        // An atmosphere and a projection scale of 0.9996: 388 ppm short.
        {2512500, 5634700, 310, 2513734.567, 5632354.322, 322.345, 12, -400, 2.657114847546, 2651.7573, 2650.7284,
         2651.7860, 12.345, "+0.5%"},
        {5000, 5000, 50, 4987.654, 4876.543, 47.321, 0, 0, 3.241263712017, 124.0728, 124.0728, 124.1017, -2.679,
         "-2.2%"},
        // One point twice: everything 0.
        {10, 20, 30, 10, 20, 30, 10, -4, 0, 0, 0, 0, 0, "--.-%"},
        // Straight above: no azimuth, the height difference is the slope.
        {10, 20, 30, 10, 20, 35, 0, 0, 0, 0, 0, 5.0, 5.0, "--.-%"},
        // 3 mm in plane: no azimuth, but no zeroing either.
        {0, 0, 0, 0.003, 0, 0, 0, 0, 0, 0.003, 0.003, 0.003, 0, "+0.0%"},
        {0, 0, 0, 10, 0, 0, 0, 0, 1.5707963267949, 10, 10, 10, 0, "+0.0%"},
        {0, 0, 0, 0, -10, 0, 0, 0, 3.14159265358979, 10, 10, 10, 0, "+0.0%"},
        {0, 0, 0, -10, 0, 0, 0, 0, 4.71238898038468, 10, 10, 10, 0, "+0.0%"},
        {0, 0, 0, 0, 100, 0, 10, -4, 0, 99.9994, 100.000, 99.9994, 0, "+0.0%"},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(testing::Message() << c.e2 << " " << c.n2 << " " << c.h2);
        setPpm(c.ppm523, c.ppm524);
        ASSERT_TRUE(line(c.e1, c.n1, c.h1, c.e2, c.n2, c.h2));
        // The azimuth turns clockwise from north and does not go negative: a second point due east
        // gives pi / 2, due south pi and due west 3 pi / 2.
        EXPECT_NEAR(c.azimuth, m_data.getAzimuth(), 1e-12);
        EXPECT_NEAR(c.hd, m_data.getHorizDist(), 5e-5);
        EXPECT_NEAR(c.scaled, m_data.getScaledHorizDist(), 5e-5);
        // Scaled is unscaled times the factor again.
        EXPECT_NEAR(m_data.getScaledHorizDist(), m_data.getHorizDist() * (1 + (c.ppm523 + c.ppm524) * 1e-6), 1e-9);
        EXPECT_NEAR(c.sd, m_data.getSlopeDist(), 5e-5);
        EXPECT_NEAR(c.dh, m_data.getHeightDiff(), 5e-5);
        EXPECT_EQ(c.grade, grade(m_data.getHorizDist(), m_data.getHeightDiff()));
    }
}

// A point measured from a station without height has none: no height
// difference and no slope distance rather than infinite ones.
TEST_F(MlnCalcTest, PointWithoutHeightGivesNoHeightDifferenceNorSlopeDistance)
{
    for (const auto& [h1, h2] : {std::pair{U, 105.0}, std::pair{100.0, U}, std::pair{U, U}}) {
        SCOPED_TRACE(testing::Message() << h1 << " " << h2);
        ASSERT_TRUE(line(1000, 2000, h1, 1030, 2040, h2));
        EXPECT_NEAR(0.643501108793, m_data.getAzimuth(), 1e-12);
        // 30 and 40 give exactly 50 because SetUp() left both ppm at 0. The plane part of the line
        // does not depend on the heights, so a missing height takes away just what is built on it:
        // the height difference, the slope distance and the grade.
        EXPECT_DOUBLE_EQ(50.0, m_data.getHorizDist());
        EXPECT_EQ(U, m_data.getHeightDiff());
        EXPECT_EQ(U, m_data.getSlopeDist());
        EXPECT_EQ("--.-%", grade(m_data.getHorizDist(), m_data.getHeightDiff()));
    }
    // Coincident in plane: not zeroed into a made-up height difference.
    ASSERT_TRUE(line(10, 20, U, 10, 20, 30));
    EXPECT_EQ(0.0, m_data.getHorizDist());
    EXPECT_EQ(U, m_data.getHeightDiff());
}

TEST_F(MlnCalcTest, IncompletePointsGiveNoLine)
{
    m_data.setMode(MlnDataC::MLN_MODE_POLYGONAL);
    // setPoint() refuses an empty id, an unset east or north and the index 3, while a height may
    // be missing. After the one accepted call the second point is still open, so calculate()
    // returns false and the results keep their unset value.
    EXPECT_FALSE(m_data.setPoint(1, WStringC(), 1, 2, 3)) << "no id";
    EXPECT_FALSE(m_data.setPoint(1, WStringC("A"), U, 2, 3));
    EXPECT_FALSE(m_data.setPoint(1, WStringC("A"), 1, U, 3));
    EXPECT_TRUE(m_data.setPoint(1, WStringC("A"), 1, 2, U)) << "the height is not asked for";
    EXPECT_FALSE(m_data.setPoint(3, WStringC("C"), 1, 2, 3));
    EXPECT_EQ("", text(m_data.getPtId2())) << "nothing stored for a third point";
    // Point 2 still without coordinates: the results stay unset.
    EXPECT_FALSE(m_data.calculate());
    EXPECT_EQ(U, m_data.getAzimuth());
    EXPECT_EQ(U, m_data.getHorizDist());
}

TEST_F(MlnCalcTest, SettingAPointBeforeTheModeIsABrokenPrecondition)
{
    EXPECT_TRUE(m_data.setPoint(1, WStringC("A"), 1, 2, 3));
    EXPECT_EQ(1, plat::assertFailures());
    // Without this reset TearDown() would count the expected assertion as a failure. The call
    // itself still returned true.
    plat::resetAssertFailures();
}

TEST_F(MlnCalcTest, NextLineStartsAtTheLastPointOrStaysAtTheFirst)
{
    struct CaseS {
        int mode;
        const char* first;
        double firstEast;
    };
    for (const CaseS& c : {CaseS{MlnDataC::MLN_MODE_POLYGONAL, "B", 30}, CaseS{MlnDataC::MLN_MODE_RADIAL, "A", 10}}) {
        SCOPED_TRACE(c.mode);
        m_data.reset();
        m_data.setMode(c.mode);
        m_data.setPoint(1, WStringC("A"), 10, 20, 1);
        m_data.setPoint(2, WStringC("B"), 30, 40, 2);
        ASSERT_TRUE(m_data.calculate());
        m_data.prepareNextPoint();
        EXPECT_EQ(c.first, text(m_data.getPtId1()));
        EXPECT_EQ("B", text(m_data.getPtId2()));
        EXPECT_EQ(U, m_data.getAzimuth()) << "results cleared";
        EXPECT_FALSE(m_data.calculate()) << "the second point has no coordinates";
        // The new end lies 10 from the expected start in both modes: polygonal from B (30, 40) to
        // (30, 30), radial from A (10, 20) to (10, 30). Had the wrong point been kept as the
        // start, the distance would be sqrt(20^2 + 10^2) = 22.36.
        m_data.setPoint(2, WStringC("C"), c.firstEast, 20 + 10, 1);
        ASSERT_TRUE(m_data.calculate());
        EXPECT_NEAR(10.0, m_data.getHorizDist(), 1e-9) << "measured from the first point";
    }
    m_data.reset();
    EXPECT_EQ(MlnDataC::MLN_MODE_INVALID, m_data.getMode());
    EXPECT_EQ("", text(m_data.getPtId1()));
    EXPECT_FALSE(m_data.calculate());
}

TEST(MlnGradeTest, GradeInPercentWithItsSignOrDashes)
{
    struct CaseS {
        double hd, dh;
        const char* text;
    };
    // The grade is 100 * dh / hd: 0.04 on 100 rounds to +0.0%, and a negative distance turns the
    // sign. Dashes stand for a zero distance, an unset value and a grade too large to be shown;
    // 307% is still written, 308% is not, up or down.
    const CaseS cases[] = {
        {10, 0.5, "+5.0%"},   {10, -0.5, "-5.0%"}, {10, 0, "+0.0%"},   {100, 307, "+307.0%"},
        {100, 308, "--.-%"},  {100, -308, "--.-%"}, {0, 1, "--.-%"},  {0, 0, "--.-%"},
        {100, 0.04, "+0.0%"}, {10, U, "--.-%"},    {U, 1, "--.-%"},   {-10, 1, "-10.0%"},
    };
    for (const CaseS& c : cases) {
        EXPECT_EQ(c.text, grade(c.hd, c.dh)) << c.hd << " " << c.dh;
    }
}

class MlnStoreTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }
    static void createJob(const char* i_pcName)
    {
        FSJobInfoC header;
        header.setJobName(i_pcName);
        ASSERT_TRUE(header.store());
        // The header is in the storage before string 913 names the job as the current one, the job
        // storeResult() writes to. The test of the failed store does neither.
        ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pcName));
    }
    // Stores the line as a result dialog does; the box it showed.
    AdgetC::IdT store(MlnDataC& io_data)
    {
        // storeResult() runs inside the test program's handler, and its return value arrives in
        // s_result once the box has closed. The data is captured by reference, so the caller's
        // object has to outlive the box.
        show([&io_data](CommandC*&) { return io_data.storeResult() ? 1 : 0; });
        const AdgetC::IdT shown = shownId();
        return shown;
    }
};

TEST_F(MlnStoreTest, LineIsStoredInTheJobWhateverTheRecordDestination)
{
    createJob("JOB1");
    // Under a ppm the record keeps the distances before it.
    ASSERT_EQ(RC_OK, olmetSetSysDouble(523, 10.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(524, -4.0, 0));
    MlnDataC data;
    data.setMode(MlnDataC::MLN_MODE_POLYGONAL);
    data.setPoint(1, WStringC("P1"), 1000, 2000, 100);
    data.setPoint(2, WStringC("P2"), 1030, 2040, 105);
    ASSERT_TRUE(data.calculate());

    for (std::int16_t destination : {0, 1}) {
        SCOPED_TRACE(destination);
        boxtest::setStatus(76, destination);
        ASSERT_EQ(MlnMsg4770C::DIALOG_ID, store(data));
        // 799 ms and one more pin the closing to exactly 800 ms; until then no result has arrived
        // and s_result still holds NO_RESULT.
        advance(799);
        EXPECT_EQ(NO_RESULT, s_result) << "the notice stays 800 ms";
        advance(1);
        EXPECT_EQ(1, s_result);
        EXPECT_EQ(PROGRAM_DLG, shownId());
    }

    FSJobItemIteratorC records;
    records.init("JOB1");
    ASSERT_EQ(3, records.total()) << "the job record and both lines";
    // Starting with true begins at the newest record, so this is the line stored in the second
    // pass.
    records.start(true);
    ASSERT_EQ(FSItemC::FS_MLN_RESULT, FSItemC::getItemType(records.current()));
    FSMissingLineResultC record;
    ASSERT_TRUE(record.restore(records.current()));
    EXPECT_EQ('l', record.getApplicationId());
    EXPECT_EQ(0, record.getSubApplicationId());
    EXPECT_STREQ("P1", record.getPtId1());
    EXPECT_STREQ("P2", record.getPtId2());
    // The four values are slope distance, horizontal distance, height difference and azimuth. The
    // second is 50 / 1.000006 = 49.9997, the distance before the ppm, though the coordinates
    // themselves are 50 apart.
    EXPECT_NEAR(50.2491, record.getValue1(), 5e-5);
    EXPECT_NEAR(50.0 / 1.000006, record.getValue2(), 1e-9) << "unscaled";
    EXPECT_DOUBLE_EQ(5.0, record.getValue3());
    EXPECT_NEAR(0.643501108793, record.getValue4(), 1e-12);
}

TEST_F(MlnStoreTest, FailedStoreShowsTheStorageError)
{
    // No current job to store into.
    MlnDataC data;
    data.setMode(MlnDataC::MLN_MODE_RADIAL);
    data.setPoint(1, WStringC("P1"), 0, 0, 0);
    data.setPoint(2, WStringC("P2"), 10, 0, 0);
    ASSERT_TRUE(data.calculate());
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, store(data));
    press(OS_KEY_F1);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

TEST_F(MlnStoreTest, ResultsComeUnderTheBusyIndicatorWhateverTheOutcome)
{
    MlnDataC data;
    data.setMode(MlnDataC::MLN_MODE_RADIAL);
    data.setPoint(1, WStringC("P1"), 0, 0, 0);
    data.setPoint(2, WStringC("P2"), 0, 0, 0);
    // In radial mode this keeps P1 and clears the coordinates of the second point but not its id.
    // getResults() therefore returns false, still hands out both ids and fills all five values
    // with the unset mark instead of leaving the zeros.
    data.prepareNextPoint();
    WStringC id1;
    WStringC id2;
    double values[5] = {};
    bool bCalculated = true;
    show([&](CommandC*&) {
        bCalculated = data.getResults(id1, id2, values[0], values[1], values[2], values[3], values[4]);
        return boxtest::showsHourglass() ? 1 : 0;
    });
    EXPECT_EQ(1, s_result) << "the hourglass was drawn";
    EXPECT_FALSE(bCalculated) << "the second point lost its coordinates";
    EXPECT_EQ("P1", text(id1));
    EXPECT_EQ("P2", text(id2));
    for (double value : values) {
        EXPECT_EQ(U, value);
    }
}

TEST_F(MlnStoreTest, NoDistanceNoticeClosesItself)
{
    show(boxtest::run<MlnMsg4780C>());
    ASSERT_EQ(MlnMsg4780C::DIALOG_ID, shownId());
    advance(800);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId());
}

} // namespace
