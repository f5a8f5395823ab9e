// The parts of the distance measurement that run without message boxes:
// the retried read, the discard of a distance and the distance statistic.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/com/com_meas.h"
#include "lib_mmi/olmetiwrp.h"
#include "quarlo/bmmsimul.h"
#include "simcore/sim_fixture.h"

namespace {

// Checks the distance functions against the simulated instrument: how often a read is retried,
// which sight a held distance belongs to, and which class counter a distance raises. The functions
// reach the OS through an exchangeable table, and one test puts countedRead() into it to force
// failures. SetUp() saves that table and TearDown() puts it back, so a replaced read never
// outlives its test. The static counters are shared between the test body and the replaced read.
class DistanceRoutine : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        m_savedOs = distanceOs();
        s_reads = 0;
    }
    void TearDown() override
    {
        setDistanceOs(m_savedOs);
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        SimTest::TearDown();
    }

    static std::int16_t status(std::uint16_t i_id)
    {
        std::int16_t value = -1;
        EXPECT_EQ(RC_OK, olmetGetSysShort(i_id, &value));
        return value;
    }
    static double value(std::uint16_t i_id)
    {
        double display = 0.0;
        double internal = 0.0;
        EXPECT_EQ(RC_OK, olmetGetSysDouble(i_id, 23, &display, &internal));
        return internal;
    }

    // A value that answers i_answer until read s_okOnRead, then RC_OK.
    static RcT countedRead(std::uint16_t, std::int16_t, double* o_pDisplay, double* o_pValue)
    {
        // Counted before the comparison, so the first read is number 1 and a target of 0 is never
        // met. The value is delivered on a failed read too; only the return code tells the two
        // apart.
        ++s_reads;
        *o_pDisplay = *o_pValue = 12.5;
        return s_reads == s_okOnRead ? RC_OK : TMC_DIST_ERROR;
    }

    // Static because the table takes a plain function pointer, which has no fixture object to
    // count in.
    static int s_reads;
    static int s_okOnRead;
    DistanceOsS m_savedOs{};
};

int DistanceRoutine::s_reads = 0;
int DistanceRoutine::s_okOnRead = 0;

TEST_F(DistanceRoutine, RetriedReadStopsAtTheFirstOkOrAfterTenAttempts)
{
    // Starts from a copy of the current table, so that only the read of doubles is replaced.
    DistanceOsS os = distanceOs();
    os.m_pfnGetSysDouble = countedRead;
    setDistanceOs(os);

    double display = 0.0;
    double internal = 0.0;
    // With 0 every read fails: the function gives up after ten and passes on the error of the
    // read.
    s_okOnRead = 0;
    EXPECT_EQ(TMC_DIST_ERROR, getDoubleValueRetry(31, 22, &display, &internal));
    EXPECT_EQ(10, s_reads);

    s_reads = 0;
    // The third read succeeds, so exactly three are made and the remaining attempts are dropped.
    s_okOnRead = 3;
    EXPECT_EQ(RC_OK, getDoubleValueRetry(31, 22, &display, &internal));
    EXPECT_EQ(3, s_reads);
    EXPECT_DOUBLE_EQ(12.5, internal);
}

// With the table untouched the read reaches the simulator, whose value 88 is 1.4.
TEST_F(DistanceRoutine, RetriedReadGoesToTheOsByDefault)
{
    double display = 0.0;
    double internal = 0.0;
    EXPECT_EQ(RC_OK, getDoubleValueRetry(88, 22, &display, &internal));
    EXPECT_DOUBLE_EQ(1.4, internal);
}

TEST_F(DistanceRoutine, DiscardedDistanceKeepsTheOffsetsFlag)
{
    // Both settings of status 168 are tried, since clearing it by mistake would go unnoticed with
    // 0 alone.
    for (const std::int16_t offsets : {0, 1}) {
        ASSERT_EQ(RC_OK, olmetSetSysShort(160, 1));
        ASSERT_EQ(RC_OK, olmetSetSysShort(168, offsets));
        EXPECT_EQ(RC_OK, clearDistance());
        EXPECT_EQ(0, status(160)) << "the distance is gone";
        EXPECT_EQ(offsets, status(168));
    }
}

// The distance the instrument holds belongs to the sight it was measured
// on: a later sight with angles only, in another direction, leaves status
// 160 at 1 and the distance in place, yet is not its sight; a sight that
// brings its own distance is. Walked in order, as the sights come.
TEST_F(DistanceRoutine, AHeldDistanceBelongsOnlyToTheSightItWasMeasuredOn)
{
    // Posting only queues the sight; the wait that follows takes it in. All other sources are
    // marked as not wanted, so nothing but the measurement can end that wait.
    const auto sight = [this](double i_hz, double i_v, bool i_bDist, double i_slope) {
        postMeasurement(i_hz, i_v, i_bDist, i_slope, RC_OK);
        std::uint16_t key = BMM_SOURCE_NOT_WANTED, serial = key, cmd = key, reserved = key, control = key,
                      measurement = BMM_SOURCE_WANTED, timer = key;
        ASSERT_EQ(RC_OK, BMM_WaitForEvents(0, false, key, serial, cmd, reserved, control, measurement, timer));
    };
    // With no distance held both questions are answered with no, so one is not simply the opposite
    // of the other.
    EXPECT_FALSE(isDistanceOfSight()) << "nothing measured";
    EXPECT_FALSE(isDistanceOfAnotherSight());

    sight(1.2, 1.5, true, 150.0);
    ASSERT_EQ(RC_OK, BMM_MeasureDistance());
    ASSERT_EQ(1, status(160));
    EXPECT_TRUE(isDistanceOfSight()) << "DIST on the sight";
    EXPECT_FALSE(isDistanceOfAnotherSight());

    // Each row turns just one angle or turns by very little. 0.1 mgon is about 1.57e-6 rad, so the
    // last row checks that even a turn of 1.6e-6 makes it another sight.
    const struct {
        const char* name;
        double hz;
        double v;
    } turns[] = {{"Hz turned", 2.4, 1.5}, {"V turned", 1.2, 1.45}, {"by 0.1 mgon", 1.2 + 1.6e-6, 1.5}};
    for (const auto& t : turns) {
        SCOPED_TRACE(t.name);
        sight(t.hz, t.v, false, 0.0);
        EXPECT_EQ(1, status(160)) << "the instrument keeps status 160";
        EXPECT_NEAR(150.0, value(31), 0.01) << "and the distance";
        EXPECT_FALSE(isDistanceOfSight());
        EXPECT_TRUE(isDistanceOfAnotherSight());
    }

    sight(2.4, 1.45, true, 80.0);
    ASSERT_EQ(RC_OK, BMM_MeasureDistance());
    EXPECT_TRUE(isDistanceOfSight()) << "DIST on a sight that brings its own distance";
    EXPECT_FALSE(isDistanceOfAnotherSight());
}

TEST_F(DistanceRoutine, ClassBoundsAreReadFromTwoCharacters)
{
    // The two characters are tens and units of a number that is then multiplied by 10: '1' and '5'
    // give 150. The first may go down to '*', six below '0' in ASCII, hence (-60 + 0) * 10 = -600,
    // while ')' is refused. A refused character or an ended string gives HUGE_VAL, which is an
    // open class.
    const struct {
        char c1;
        char c2;
        double bound;
    } cases[] = {
        {'0', '3', 30.0},   {'1', '5', 150.0},     {'2', '5', 250.0},     {'9', '9', 990.0},
        {'*', '0', -600.0}, {'x', 'x', HUGE_VAL}, {'0', 'x', HUGE_VAL}, {'\0', '5', HUGE_VAL},
        {'3', ':', HUGE_VAL}, {')', '0', HUGE_VAL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bound, distanceClassBound(c.c1, c.c2)) << c.c1 << c.c2;
    }
}

TEST_F(DistanceRoutine, SlopeDistanceCountsInTheFirstClassWhoseBoundLiesAbove)
{
    // Each pair of characters bounds one class, counted from 973 up. 80.004 passes 30, 50 and 70
    // and stays below 100, the fourth bound, so 976 grows. A distance equal to a bound belongs to
    // the next class: 30.0 goes to 974. In "03050710" the fifth pair lies beyond the text and is
    // open, so 120.0 lands in 977. Modes 5 and 9 count nothing.
    const struct {
        const char* bounds;
        std::int16_t edmMode;
        double slope;
        int counter; // 0: none
    } cases[] = {
        {"030507101525xxxx", 0, 80.004, 976},
        {"030507101525xxxx", 0, 300.0, 979},
        {"030507101525xxxx", 0, 29.99, 973},
        {"030507101525xxxx", 0, 30.0, 974},
        {"030507101525xxxx", 0, 250.0, 979},
        {"030507101525xxxx", 5, 80.0, 0},
        {"030507101525xxxx", 9, 80.0, 0},
        // An open second class takes everything above the first bound
        // that no earlier bound holds.
        {"03x507101525xxxx", 0, 35.0, 974},
        {"03x507101525xxxx", 0, 120.0, 974},
        {"03050710", 0, 120.0, 977},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(RC_OK, olmetSetSysString(400, c.bounds));
        ASSERT_EQ(RC_OK, olmetSetSysShort(161, c.edmMode));
        ASSERT_EQ(RC_OK, olmetSetSysDouble(31, c.slope, 0));
        // The counters carry on from row to row, so each row compares with the state just before
        // its own call. Exactly one counter may grow by 1, or none.
        double before[7];
        for (int k = 0; k < 7; ++k) {
            before[k] = value(static_cast<std::uint16_t>(973 + k));
        }
        countDistanceClass();
        for (int k = 0; k < 7; ++k) {
            const int counter = 973 + k;
            EXPECT_DOUBLE_EQ(before[k] + (counter == c.counter ? 1.0 : 0.0), value(static_cast<std::uint16_t>(counter)))
                << c.bounds << " mode " << c.edmMode << " " << c.slope << " counter " << counter;
        }
    }
}

} // namespace
