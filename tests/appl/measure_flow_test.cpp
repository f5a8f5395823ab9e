// The distance measurement routine on the whole road: the test program runs
// it on the worker thread after a measurement was posted through the
// simulator core; its boxes come from the simulator's UI package. The
// failures that the simulated OS never produces come from doubles of the
// timed wait and of the status query.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "appl/cht/cht_appl.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/lvl_lplum.h"
#include "box_fixture.h"
#include "lib_mmi/olmetiwrp.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::s_result;
using boxtest::setStatus;
using boxtest::status;

constexpr double LEVEL_SIGHT = simtest::PI / 2.0; // V of a horizontal sight

// Runs the measurement routine through show(), whose lambda result arrives in s_result. Tests swap
// entries of the OS function table to force answers, so the table is saved before the test body
// and put back in TearDown.
class MeasureFlowTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        // Taken before a test can install a double; answerWith() also builds its table from this
        // copy.
        m_savedOs = distanceOs();
        // The class-counting test overwrites string 400 with other bounds, so the start value is
        // set again for every test.
        ASSERT_EQ(RC_OK, SPL_SetSysString(400, "030507101525xxxx"));
    }
    void TearDown() override
    {
        setDistanceOs(m_savedOs);
        BoxesTest::TearDown();
    }

    // Measures for measure and record; the result is 1 for a distance.
    void measure() { show([](CommandC*&) { return measureDistance('d') ? 1 : 0; }); }
    // Posts a horizontal sight at Hz 0 with this slope distance and lets the simulator settle, so
    // that a caller can measure straight away. A code other than RC_OK makes the posted
    // measurement itself carry an error.
    void postDistance(double i_slope, std::uint16_t i_rc = RC_OK)
    {
        postMeasurement(0.0, LEVEL_SIGHT, true, i_slope, i_rc);
        settle();
    }

    // Returns the raw value, not the display value. A failed read marks the test as failed but
    // does not stop it, and the id is in the message.
    static double item(std::uint16_t i_id)
    {
        const char* pText = nullptr;
        double display = 0.0;
        double value = 0.0;
        std::int32_t unitType = -1;
        std::uint8_t flag = 0;
        EXPECT_EQ(RC_OK, TPL_GetValue(i_id, pText, display, value, unitType, flag)) << i_id;
        return value;
    }
    // A null text becomes "", so an item without text and one with an empty text compare alike.
    static std::string textItem(std::uint16_t i_id)
    {
        const char* pText = nullptr;
        double display = 0.0;
        double value = 0.0;
        std::int32_t unitType = -1;
        std::uint8_t flag = 0;
        EXPECT_EQ(RC_OK, TPL_GetValue(i_id, pText, display, value, unitType, flag)) << i_id;
        return pText != nullptr ? pText : "";
    }
    static double value(std::uint16_t i_id) { return boxtest::sysValue(i_id); }
    // Index k holds the counter of id 973 + k, so 976 is at index 3.
    static std::vector<double> classCounters()
    {
        std::vector<double> counters;
        for (std::uint16_t id = 973; id <= 979; ++id) {
            counters.push_back(value(id));
        }
        return counters;
    }

    // The wait and the status query answer these.
    static inline RcT s_waitAnswer = RC_OK;
    // Static because the doubles are plain function pointers: their lambdas cannot capture the
    // fixture.
    static inline RcT s_statusAnswer = TMC_DIST_ERROR;
    // Starts from the saved table, so the other entries stay real and a second call replaces the
    // first one's answers. The status double itself returns RC_OK; the wanted code travels through
    // the output pointer.
    void answerWith(RcT i_wait, RcT i_status)
    {
        s_waitAnswer = i_wait;
        s_statusAnswer = i_status;
        DistanceOsS os = m_savedOs;
        os.m_pfnMeasureAndWait = [](std::int32_t) { return s_waitAnswer; };
        os.m_pfnGetMeasStatus = [](std::int16_t, std::uint16_t* o_pCode) {
            *o_pCode = s_statusAnswer;
            return RcT{RC_OK};
        };
        setDistanceOs(os);
    }

    DistanceOsS m_savedOs{};
    // Lets a capture-free double pass the call on to the real wait.
    static inline RcT (*s_pfnRealWait)(std::int32_t) = nullptr;
};

TEST_F(MeasureFlowTest, MeasuredDistanceBecomesTheNewerCheckTiePointAndIsCountedByClass)
{
    const struct {
        const char* bounds;
        std::int16_t edmMode;
        double slope;
        int counter; // 0: none
    } cases[] = {
        // The simulated additive constant makes 80.004 m.
        {"030507101525xxxx", 0, 80.0, 976},
        {"030507101525xxxx", 0, 300.0, 979},
        {"030507101525xxxx", 5, 80.0, 0},
        {"03x507101525xxxx", 0, 35.0, 974},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slope);
        ASSERT_EQ(RC_OK, SPL_SetSysString(400, c.bounds));
        setStatus(161, c.edmMode);
        ASSERT_EQ(RC_OK, SPL_SetSysString(11, "11"));
        postDistance(c.slope);
        // Read after posting and directly before measuring, so the difference below belongs to
        // this one measurement.
        const std::vector<double> before = classCounters();
        measure();
        EXPECT_EQ(1, s_result);
        EXPECT_EQ(PROGRAM_DLG, shownId()) << "no box";
        const std::vector<double> after = classCounters();
        for (int k = 0; k < 7; ++k) {
            // One counter at most may grow, by exactly one. For 976 that is k = 3; with counter 0
            // no k matches and all seven must stay as they were.
            EXPECT_DOUBLE_EQ(before[k] + (973 + k == c.counter ? 1.0 : 0.0), after[k]) << "counter " << 973 + k;
        }
        // The stored point must equal the coordinates the instrument holds after the measurement.
        EXPECT_DOUBLE_EQ(value(81), item(1002));
        EXPECT_DOUBLE_EQ(value(82), item(1003));
        EXPECT_DOUBLE_EQ(value(83), item(1004));
        EXPECT_EQ("11", textItem(1005));
        EXPECT_DOUBLE_EQ(0.0, item(1001)) << "no error to report";
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(MeasureFlowTest, TiltedInstrumentStartsNoMeasurementAndOffersTheLevel)
{
    // At 2 the tilt check fails; at 1, further down, it passes.
    setStatus(174, 2);
    measure();
    ASSERT_EQ(ErrMsg6030C::DIALOG_ID, shownId());
    EXPECT_EQ(0, status(160)) << "no measurement started";
    press(OS_KEY_ESC);
    EXPECT_EQ(0, s_result);
    EXPECT_DOUBLE_EQ(1.0, item(1001));

    // The first answer opens the level box on the way out.
    measure();
    press(OS_KEY_F1);
    ASSERT_EQ(LvlLplumDlgC::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId());

    // Asked not to ask: no box.
    show([](CommandC*&) { return checkTilt(false) ? 1 : 0; });
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    setStatus(174, 1);
    show([](CommandC*&) { return checkTilt(true) ? 1 : 0; });
    EXPECT_EQ(1, s_result);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(MeasureFlowTest, NegativeDistanceIsDiscardedAndNoCheckTiePointStored)
{
    ASSERT_EQ(RC_OK, SPL_SetSysString(11, "OLD"));
    // A good measurement first, so that the items hold a point which the refused one could
    // overwrite.
    postDistance(20.0);
    measure();
    ASSERT_EQ(1, s_result);
    const double newer[] = {item(1002), item(1003), item(1004)};

    // The additive constant of 0.004 m seen above would only bring this to -0.096 m, so it stays
    // negative.
    postDistance(-0.1);
    measure();
    ASSERT_EQ(ErrMsg6540C::DIALOG_ID, shownId());
    press(OS_KEY_ESC);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(0, status(160)) << "discarded";
    EXPECT_DOUBLE_EQ(1.0, item(1001));
    EXPECT_DOUBLE_EQ(newer[0], item(1002));
    EXPECT_DOUBLE_EQ(newer[1], item(1003));
    EXPECT_DOUBLE_EQ(newer[2], item(1004));
    EXPECT_EQ("OLD", textItem(1005));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(MeasureFlowTest, FailedWaitsShowTheirBoxesAndKeepTheOffsetsFlag)
{
    // After TMC_DIST_ERROR the box shows the status query's code: the first row waits with
    // TMC_DIST_ERROR, the query gives TMC_DIST_PPM, and 1291 appears. The third row has the same
    // query answer but shows the wait's own 1284.
    const struct {
        RcT wait;
        RcT status;
        AdgetC::IdT box; // 0: none
        const char* shown; // the code in box 6000
        bool bDiscarded;
        double reported; // item 1001 afterwards
    } cases[] = {
        {TMC_DIST_ERROR, TMC_DIST_PPM, ErrMsg6000C::DIALOG_ID, "1291", true, 1.0},
        {TMC_DIST_ERROR, TMC_DIST_ERROR, ErrMsg6000C::DIALOG_ID, "1292", true, 1.0},
        // Good enough for a read, not for a distance measurement.
        {TMC_ACCURACY_GUARANTEE, TMC_DIST_PPM, ErrMsg6000C::DIALOG_ID, "1284", true, 1.0},
        {1294, TMC_DIST_ERROR, ErrMsg6050C::DIALOG_ID, nullptr, true, 1.0},
        // No full correction: the distance stays, only the level is offered.
        {TMC_NO_FULL_CORRECTION, TMC_DIST_ERROR, ErrMsg6030C::DIALOG_ID, nullptr, false, 0.0},
        {RC_ABORT, TMC_DIST_ERROR, 0, nullptr, false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        ASSERT_EQ(RC_OK, SPL_SetSysString(11, "P7"));
        postDistance(20.0);
        // Gives the failing measurement a stored point to clear; without it the empty item 1005
        // expected below would prove nothing.
        show([](CommandC*&) { return chtStoreMeasuredPoint('d') ? 1 : 0; });
        ASSERT_EQ("P7", textItem(1005));
        setStatus(168, 1);
        answerWith(c.wait, c.status);
        measure();
        // An aborted wait has no box to close; pressing ESC then would go to the test program
        // itself.
        if (c.box != 0) {
            ASSERT_EQ(c.box, shownId());
            if (c.shown != nullptr) {
                EXPECT_EQ(c.shown, shownText(6003));
            }
            press(OS_KEY_ESC);
        }
        EXPECT_EQ(0, s_result);
        EXPECT_EQ(PROGRAM_DLG, shownId());
        EXPECT_EQ(1, status(168)) << "offsets still active";
        EXPECT_EQ(c.bDiscarded ? 0 : 1, status(160));
        EXPECT_DOUBLE_EQ(c.reported, item(1001));
        // The stored point is cleared even where the distance stays, as with the missing full
        // correction. Only the abort leaves it in place.
        EXPECT_EQ(c.wait == RC_ABORT ? "P7" : "", textItem(1005)) << "check-tie points";
    }
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

TEST_F(MeasureFlowTest, HourglassIsShownWhileTheDistanceIsAwaited)
{
    static bool s_bShownDuringWait;
    // The static outlives a run of the test, so a repeated run must not start with the old answer.
    s_bShownDuringWait = false;
    DistanceOsS os = m_savedOs;
    os.m_pfnMeasureAndWait = [](std::int32_t i_timeoutMs) {
        s_bShownDuringWait = boxtest::showsHourglass();
        return s_pfnRealWait(i_timeoutMs);
    };
    // Must be set before measure() runs, because the double calls through it.
    s_pfnRealWait = m_savedOs.m_pfnMeasureAndWait;
    setDistanceOs(os);
    postDistance(20.0);
    measure();
    EXPECT_EQ(1, s_result);
    EXPECT_TRUE(s_bShownDuringWait);
}

TEST_F(MeasureFlowTest, DistanceFailureBoxClosesItself)
{
    answerWith(1294, TMC_DIST_ERROR);
    measure();
    ASSERT_EQ(ErrMsg6050C::DIALOG_ID, shownId());
    // The box is still there after 1599 and gone one tick later, so its time is 1600.
    advance(1599);
    EXPECT_EQ(ErrMsg6050C::DIALOG_ID, shownId());
    advance(1);
    EXPECT_EQ(0, s_result);
    EXPECT_DOUBLE_EQ(1.0, item(1001));
}

TEST_F(MeasureFlowTest, DistanceErrorOfAReadIsShownWithItsCodeOnce)
{
    static int s_firstRead;
    static int s_secondRead;
    // Two reads in one run on the worker thread: the first waits at its box until ESC, then the
    // second goes ahead. The results are kept in statics because the lambda captures nothing.
    auto readTwice = [](CommandC*&) {
        double display = 0.0;
        double value = 0.0;
        s_firstRead = readMeasuredValue(31, 22, &display, &value) ? 1 : 0;
        s_secondRead = readMeasuredValue(32, 22, &display, &value) ? 1 : 0;
        // Both variables start at 0.0, so infinity shows that the failed reads wrote the unset
        // mark instead of leaving them alone.
        return std::isinf(display) && std::isinf(value) ? 1 : 0;
    };
    postDistance(20.0, TMC_DIST_ERROR);
    show(readTwice);
    ASSERT_EQ(ErrMsg6000C::DIALOG_ID, shownId());
    EXPECT_EQ("1292", shownText(6003));
    EXPECT_DOUBLE_EQ(1.0, item(1001));
    press(OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "the second read shows nothing";
    EXPECT_EQ(1, s_result) << "unset values";
    EXPECT_EQ(0, s_firstRead);
    EXPECT_EQ(0, s_secondRead);

    // The status query's code is the one shown.
    answerWith(RC_OK, TMC_DIST_PPM);
    // Item 1001 is 1 after the first error, and the second read stayed silent. Back at 0, the next
    // failure gets its box again.
    ASSERT_EQ(RC_OK, TPL_SetValue(1001, nullptr, 0.0, 3, 255, false));
    show(readTwice);
    ASSERT_EQ(ErrMsg6000C::DIALOG_ID, shownId());
    EXPECT_EQ("1291", shownText(6003));
    press(OS_KEY_ESC);

    // A read accepts this code, whereas the wait in the table above treats it as a failure.
    postDistance(20.0, TMC_ACCURACY_GUARANTEE);
    show(readTwice);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ(1, s_firstRead);
    EXPECT_EQ(1, s_secondRead);
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
