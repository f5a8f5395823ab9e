// The calibration on the whole road: started over a test program, walked by
// keys and measurements through the simulated OS with the UI package's
// dialogs, with the instrument OS's calibration entries replaced by a
// recording double. Angles are in multiples of the instrument's factor f.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "appl/cal/cal_appl.h"
#include "appl/cal/cal_dlg.h"
#include "appl/cal/cal_meas.h"
#include "appl/cal/cal_msg.h"
#include "appl/cal/cal_res.h"
#include "appl/com/poweroffpool.h"
#include "box_fixture.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

using calwin::GON;

constexpr std::uint16_t OS_KEY_F4 = 17;

double f(double i_gon)
{
    return i_gon * GON;
}

using PairT = std::pair<std::int16_t, std::int16_t>;

// Builds the pair outside the macro: the comma of a braced list would split the arguments of
// EXPECT_EQ.
PairT pairOf(std::int16_t i_173, std::int16_t i_178)
{
    return {i_173, i_178};
}

TEST(CalWindowTest, FaceOneVMustLieInTheWindowOfItsCalibration)
{
    struct Case {
        int mode;
        double gon;
        bool in;
    };
    // The windows are open at both ends. Mode 1 takes V within 5 gon of 100 and 300, so 95.001
    // passes and 95 does not; mode 2 takes V within 20 gon of 50, 150, 250 and 350, so 369.9
    // passes and 70 does not. Modes 3 and -1 are refused.
    const Case cases[] = {
        {1, 95.001, true}, {1, 304.99, true}, {1, 95, false},  {1, 105, false}, {1, 295, false}, {1, 305, false},
        {0, 100, true},    {0, 200, false},   {2, 50, true},   {2, 150, true},  {2, 250, true},  {2, 350, true},
        {2, 369.9, true},  {2, 30, false},    {2, 70, false},  {2, 100, false}, {3, 100, false}, {-1, 50, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.in, calwin::isFace1VInWindow(c.mode, f(c.gon))) << "mode " << c.mode << ", " << c.gon << " gon";
    }
    // The exact conversion of 95 gon lies above 95 f: the windows are the
    // factor's, not pi / 200.
    EXPECT_TRUE(calwin::isFace1VInWindow(1, 95 * PI / 200));
}

TEST(CalWindowTest, FaceTwoVMustLieNearTheFaceOneVTurnedOver)
{
    struct Case {
        int mode;
        double face1, face2;
        bool in;
    };
    // The face-I reading turned over is 400 - V: 98 asks for 302, and 308 or 296 is 6 gon off, too
    // far for modes 0 and 1. Mode 2 is wider: for 50 it asks for 350, so 365 and 331 pass at 15
    // and 19 gon and 371 fails at 21.
    const Case cases[] = {
        {0, 98, 302, true}, {1, 98, 302, true},  {0, 98, 308, false}, {1, 98, 296, false},
        {2, 50, 365, true}, {2, 50, 371, false}, {2, 50, 331, true},  {3, 98, 302, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.in, calwin::isFace2VInWindow(c.mode, f(c.face1), f(c.face2)))
            << "mode " << c.mode << ", " << c.face1 << " / " << c.face2;
    }
}

TEST(CalWindowTest, FaceTwoHzMustBeHalfACircleAwayWithoutWrapping)
{
    struct Case {
        double face1, face2;
        bool in;
    };
    // The plain distance between the two readings must be close to 200 gon: 196 and 204 pass, 190
    // and 206 do not. Which one is larger makes no difference, as 10 / 210 and 210 / 10 show.
    const Case cases[] = {
        {0, 196, true}, {0, 190, false}, {10, 210, true}, {399, 199, true}, {210, 10, true},
        {0, 204, true}, {0, 206, false}, {390, 190, true}, {395, 5, false}, // 10 gon apart over the zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.in, calwin::isFace2HzInWindow(f(c.face1), f(c.face2))) << c.face1 << " / " << c.face2;
    }
}

TEST(CalWindowTest, DifferencesShowHowFarFaceTwoIsFromTheExactFaceChange)
{
    EXPECT_NEAR(-0.0584073, calwin::hzDifference(1.0, 4.2), 1e-7);
    EXPECT_NEAR(-0.0415927, calwin::hzDifference(6.0, 2.9), 1e-7) << "wrapped into half a circle";
    EXPECT_NEAR(0.0031853, calwin::vDifference(1.5, 4.78), 1e-7);
    EXPECT_FALSE(calwin::hzDifference(1.0, HUGE_VAL) < HUGE_VAL) << "no reading, no difference";
    EXPECT_FALSE(calwin::vDifference(HUGE_VAL, 4.78) < HUGE_VAL);
}

// The instrument OS's calibration entries: each call is recorded; a fetch
// delivers fixed values, a store records what it was handed.
struct FakeCalOsS {
    static inline std::vector<std::string> s_calls;
    static inline std::vector<double> s_stored;
    // Answers: start in face I and II, then fetch and store of mode 0-2
    // and of the further values.
    static inline RcT s_start[2] = {0, 0};
    static inline RcT s_fetch[4] = {0, 0, 0, 0};
    static inline RcT s_store[4] = {0, 0, 0, 0};

    static void reset()
    {
        s_calls.clear();
        s_stored.clear();
        for (int i = 0; i < 4; ++i) {
            s_fetch[i] = s_store[i] = 0;
        }
        s_start[0] = s_start[1] = 0;
    }
    static RcT start(std::int16_t i_face, std::uint16_t*)
    {
        s_calls.push_back("start " + std::to_string(i_face));
        return s_start[i_face == 1 ? 0 : 1];
    }
    // Serves all four entries; i_index picks the answer, 0 to 2 for the modes and 3 for the
    // further values. A fetch delivers 0.001 x (i_index + 1), so mode1 gives 0.002 and values
    // gives 0.004 with 0.5; the numbers tell in s_stored which entry they came from. Values are
    // delivered even when the answer is an error.
    static RcT entry(int i_index, const char* i_pcName, std::uint8_t i_store, double* io_p1, double* io_p2)
    {
        s_calls.push_back(std::string(i_pcName) + (i_store ? " store" : " fetch"));
        if (i_store) {
            s_stored.push_back(*io_p1);
            if (io_p2 != nullptr) {
                s_stored.push_back(*io_p2);
            }
            return s_store[i_index];
        }
        *io_p1 = 0.001 * (i_index + 1);
        if (io_p2 != nullptr) {
            *io_p2 = 0.5;
        }
        return s_fetch[i_index];
    }
    static RcT mode0(std::uint8_t i_store, double* io_p) { return entry(0, "mode0", i_store, io_p, nullptr); }
    static RcT mode1(std::uint8_t i_store, double* io_p) { return entry(1, "mode1", i_store, io_p, nullptr); }
    static RcT mode2(std::uint8_t i_store, double* io_p) { return entry(2, "mode2", i_store, io_p, nullptr); }
    static RcT values(std::uint8_t i_store, double* io_p1, double* io_p2)
    {
        return entry(3, "values", i_store, io_p1, io_p2);
    }
};

using Calls = std::vector<std::string>;

class CalTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FakeCalOsS::reset();
        m_savedOs = setCalOs({&FakeCalOsS::start, &FakeCalOsS::mode0, &FakeCalOsS::mode1, &FakeCalOsS::mode2,
                              &FakeCalOsS::values});
        boxtest::setStatus(30, 1);
        // The user's own setting, (0, 1). Calibrations switch it, and the tests look for this pair
        // when checking that it came back.
        setPair(0, 1);
        boxtest::setStatus(STA_FACE, 0);
    }
    void TearDown() override
    {
        setCalOs(m_savedOs);
        // Applies to each test of the class, so a test that provokes failures on purpose has to
        // reset the counter before it ends.
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
    }

    static void setPair(std::int16_t i_173, std::int16_t i_178)
    {
        boxtest::setStatus(STA_COMPENSATOR, i_173);
        boxtest::setStatus(STA_COMPENSATOR_DUAL, i_178);
    }
    static PairT pair()
    {
        return {boxtest::status(STA_COMPENSATOR), boxtest::status(STA_COMPENSATOR_DUAL)};
    }
    void startCalibration()
    {
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new CalApplC(), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        ASSERT_EQ(CalMainDlgC::DIALOG_ID, shownId());
    }
    template <class DlgT>
    static DlgT* dialog()
    {
        return dynamic_cast<DlgT*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
    }
    // Calibration i_mode with its softkey, pointed in face I at V i_v.
    void faceOne(int i_mode, double i_v)
    {
        // i_mode indexes this table and must be 0 to 2. A new calibration is started each time, so
        // the test program has to be on top before the call.
        constexpr std::uint16_t SOFTKEYS[] = {OS_KEY_F1, OS_KEY_F2, OS_KEY_F3};
        startCalibration();
        press(SOFTKEYS[i_mode]);
        ASSERT_EQ(CalMeas1DlgC::DIALOG_ID, shownId());
        measure(0.5, i_v);
        // No check of what follows: an accepted reading leads to CalDsp1DlgC, a refused one to a
        // box, and the tests use both.
        press(OS_KEY_F1);
    }
    // On to the face-II dialog, pointed at the face-I target turned over.
    void faceTwo(int i_mode, double i_v)
    {
        faceOne(i_mode, i_v);
        ASSERT_EQ(CalDsp1DlgC::DIALOG_ID, shownId());
        boxtest::setStatus(STA_FACE, 1);
        measure(0.5 + PI, TWO_PI - i_v);
        ASSERT_EQ(CalMeas2DlgC::DIALOG_ID, shownId());
    }
    // On to the result dialog.
    void result(int i_mode, double i_v)
    {
        faceTwo(i_mode, i_v);
        press(OS_KEY_F1);
        ASSERT_EQ(CalResDlgC::DIALOG_ID, shownId());
    }

    void measure(double i_hz, double i_v)
    {
        postMeasurement(i_hz, i_v, true, 10.0, 0);
        settle();
    }

    CalOsS m_savedOs{};
};

TEST_F(CalTest, CalibrationTwoRunsBothFacesCallsTheEntriesInOrderAndPutsThePairBackAtTheEnd)
{
    result(1, f(98));
    EXPECT_EQ(pairOf(1, 1), pair()) << "compensator on while it runs";
    // A switch-off now would write the user's pair back.
    EXPECT_EQ(RC_OK, restorePowerOffShortParams());
    EXPECT_EQ(pairOf(0, 1), pair());
    // Undoes the restore just tried, so that the pair found after the end display is the
    // calibration's own work.
    setPair(1, 1);
    EXPECT_NEAR(0.002, dialog<CalResDlgC>()->getNew(), 1e-12);
    press(OS_KEY_F1);
    EXPECT_EQ(CalDsp2DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(pairOf(1, 1), pair()) << "kept while the end display shows";
    advance(CalDsp2DlgC::SHOWN_MS);
    EXPECT_EQ(CalMainDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(pairOf(0, 1), pair());
    // Sets a pair other than the user's: if the pool still held the saved one, the next call would
    // bring back (0, 1).
    setPair(1, 1);
    EXPECT_EQ(RC_OK, restorePowerOffShortParams());
    EXPECT_EQ(pairOf(1, 1), pair()) << "off the power-off pool: a switch-off writes nothing back";
    // The further values are fetched before and stored after the value of the mode; what goes back
    // is 0.002 from mode1, then 0.004 and 0.5 from values.
    EXPECT_EQ((Calls{"start 1", "start 0", "values fetch", "mode1 fetch", "mode1 store", "values store"}),
              FakeCalOsS::s_calls);
    EXPECT_EQ((std::vector<double>{0.002, 0.004, 0.5}), FakeCalOsS::s_stored) << "the fetched values go back";
}

TEST_F(CalTest, FaceTwoShowsLiveDifferencesAndChecksVThenHz)
{
    faceTwo(0, f(98));
    // Both angles are wrong here, V by 6 gon (308 for 302) and Hz by far more, so the box that
    // comes up tells which is checked first.
    measure(4.2, f(308));
    EXPECT_NEAR((0.5 + PI) - 4.2, dialog<CalMeas2DlgC>()->getHzDifference(), 1e-9);
    EXPECT_NEAR((TWO_PI - f(98)) - f(308), dialog<CalMeas2DlgC>()->getVDifference(), 1e-9);
    press(OS_KEY_F1);
    EXPECT_EQ(CalMsg8160C::DIALOG_ID, shownId()) << "V first";
    EXPECT_EQ(ALARM, beeps());
    press(OS_KEY_F1);
    // V is now exact and Hz 10 gon short of half a circle, which leaves the Hz check to refuse.
    measure(0.5 + f(190), f(302));
    press(OS_KEY_F1);
    EXPECT_EQ(CalMsg8165C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(CalMeas2DlgC::DIALOG_ID, shownId()) << "the user may aim again";
    // The refusals come before the instrument is asked, so there is no "start 0".
    EXPECT_EQ((Calls{"start 1"}), FakeCalOsS::s_calls);
}

// A negative difference shows its own seconds: -41.25" once read as
// -0\xB000'42" and -2.06" as -0\xB000'03".
TEST_F(CalTest, NegativeDifferencesShowTheirSecondsInDms)
{
    constexpr double SECOND = PI / 180 / 3600;
    boxtest::setStatus(40, 2);
    faceTwo(0, f(98));
    // Differences are the exact face change minus the reading, so readings 41.25 and 2.06 seconds
    // too large give negative values, shown as 41 and 02 seconds.
    measure(0.5 + PI + 41.25 * SECOND, TWO_PI - f(98) + 2.06 * SECOND);
    // The literal is split after the degree sign, because a hex escape would take in the digits
    // that follow it.
    EXPECT_EQ("-  0\xC2\xB0" "00'41\"", shownText(CalMeas2DlgC::ADG_HZ_DIFF));
    EXPECT_EQ("-  0\xC2\xB0" "00'02\"", shownText(CalMeas2DlgC::ADG_V_DIFF));
}

TEST_F(CalTest, BoxInFaceOneKeepsThePairSavedFirst)
{
    faceOne(1, f(95));
    EXPECT_EQ(CalMsg8160C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(CalMeas1DlgC::DIALOG_ID, shownId());
    EXPECT_EQ(1, boxtest::status(STA_COMPENSATOR));
    press(OS_KEY_ESC);
    EXPECT_EQ(CalMainDlgC::DIALOG_ID, shownId()) << "no question in face I";
    EXPECT_EQ(pairOf(0, 1), pair()) << "not the calibration's own setting";
    // A second run saves afresh.
    setPair(1, 0);
    press(OS_KEY_F1);
    EXPECT_EQ(0, boxtest::status(STA_COMPENSATOR)) << "calibration 1 switches the compensator off";
    press(OS_KEY_ESC);
    EXPECT_EQ(pairOf(1, 0), pair());
}

TEST_F(CalTest, RefusedMeasurementShowsItsBoxAndGoesBackToTheMenuWithThePairWrittenBack)
{
    FakeCalOsS::s_start[0] = 5;
    faceOne(1, f(98));
    EXPECT_EQ(CalMsg8170C::DIALOG_ID, shownId());
    EXPECT_EQ(pairOf(0, 1), pair()) << "written back before the box";
    press(OS_KEY_F1);
    EXPECT_EQ(CalMainDlgC::DIALOG_ID, shownId());

    FakeCalOsS::s_start[0] = 0;
    FakeCalOsS::s_start[1] = 5;
    press(OS_KEY_ESC);
    faceTwo(1, f(98));
    press(OS_KEY_F1);
    EXPECT_EQ(CalMsg8170C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(CalMainDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(pairOf(0, 1), pair());
}

TEST_F(CalTest, ValueThatCannotBeFetchedOrStoredEndsWithBoxAndNoStoreAfterAFailedFetch)
{
    struct Case {
        int mode;
        int failingFetch, failingStore; // index of the entry, -1 none
        // Calls from the fetch on; the result fetches again when the box
        // closes, before the menu takes its place.
        Calls after;
    };
    // After a failed fetch the other fetch still runs but nothing is stored; after a failed store
    // of mode1 the further values are stored all the same. Index 3 stands for the values entry.
    const Case cases[] = {
        {0, 0, -1, {"mode0 fetch", "mode0 fetch"}},
        {1, 3, -1, {"values fetch", "mode1 fetch", "values fetch", "mode1 fetch"}},
        {1, -1, 1, {"values fetch", "mode1 fetch", "mode1 store", "values store", "values fetch", "mode1 fetch"}},
        {2, -1, 2, {"mode2 fetch", "mode2 store", "mode2 fetch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FakeCalOsS::reset();
        if (c.failingFetch >= 0) {
            FakeCalOsS::s_fetch[c.failingFetch] = 3;
        }
        if (c.failingStore >= 0) {
            FakeCalOsS::s_store[c.failingStore] = 3;
        }
        result(c.mode, c.mode == 2 ? f(50) : f(98));
        press(OS_KEY_F1);
        EXPECT_EQ(CalMsg8175C::DIALOG_ID, shownId());
        press(OS_KEY_F1);
        EXPECT_EQ(CalMainDlgC::DIALOG_ID, shownId());
        EXPECT_EQ(pairOf(0, 1), pair());
        Calls expected{"start 1", "start 0"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(expected, FakeCalOsS::s_calls);
        press(OS_KEY_ESC);
        ASSERT_EQ(boxtest::PROGRAM_DLG, shownId());
        // faceTwo() left the status at face II; the next round starts in face I.
        boxtest::setStatus(STA_FACE, 0);
    }
}

TEST_F(CalTest, EscapeAfterFaceOneAsksAndOnlyYesEndsTheCalibration)
{
    faceTwo(2, f(50));
    // Each round ends with F1, which leads from the face-II dialog to the result and from there to
    // the end display.
    for (const AdgetC::IdT step : {CalMeas2DlgC::DIALOG_ID, CalResDlgC::DIALOG_ID}) {
        ASSERT_EQ(step, shownId());
        press(OS_KEY_ESC);
        EXPECT_EQ(CalMsg8180C::DIALOG_ID, shownId());
        EXPECT_TRUE(beeps().empty()) << "the question is quiet";
        press(OS_KEY_ESC);
        EXPECT_EQ(step, shownId()) << "ESC in the box keeps the sequence";
        press(OS_KEY_ESC);
        press(OS_KEY_F2);
        EXPECT_EQ(step, shownId()) << "so does NO";
        EXPECT_EQ(1, boxtest::status(STA_COMPENSATOR)) << "as the calibration set it";
        press(OS_KEY_F1);
    }
    ASSERT_EQ(CalDsp2DlgC::DIALOG_ID, shownId());
    press(osDigit(5));
    EXPECT_EQ(CalDsp2DlgC::DIALOG_ID, shownId()) << "only ESC and key 13 end the end display";
    press(OS_KEY_ESC);
    EXPECT_EQ(CalMainDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(pairOf(0, 1), pair());

    press(OS_KEY_F3);
    measure(0.5, f(50));
    press(OS_KEY_F1);
    ASSERT_EQ(CalDsp1DlgC::DIALOG_ID, shownId());
    // The face status has not been changed since the last measurement, so this reading does not
    // count as the second face.
    measure(0.6, f(50));
    EXPECT_EQ(CalDsp1DlgC::DIALOG_ID, shownId()) << "the same face again";
    press(OS_KEY_ESC);
    press(OS_KEY_F1);
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId()) << "YES ends the calibration";
    EXPECT_EQ(pairOf(0, 1), pair());
}

TEST_F(CalTest, KeyThirteenEndsTheEndDisplay)
{
    result(0, f(98));
    press(OS_KEY_F1);
    ASSERT_EQ(CalDsp2DlgC::DIALOG_ID, shownId());
    // No key of the instrument makes code 13: it comes through the MMI's
    // queue, taken with the next key.
    boxtest::queue(new KeyEvtC(KeyEvtC::KC_AUX_13));
    // The digit itself does nothing here, as the test before shows; it makes the loop run and take
    // the queued code 13.
    press(osDigit(5));
    EXPECT_EQ(CalMainDlgC::DIALOG_ID, shownId());
    EXPECT_EQ(pairOf(0, 1), pair());
}

TEST_F(CalTest, ViewShowsTheThreeStoredValues)
{
    ASSERT_EQ(RC_OK, olmetSetSysDouble(934, 0.001, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(946, -0.002, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(935, 0.003, 0));
    startCalibration();
    press(OS_KEY_F4);
    ASSERT_EQ(CalViewDlgC::DIALOG_ID, shownId());
    const CalViewDlgC* const pView = dialog<CalViewDlgC>();
    EXPECT_DOUBLE_EQ(0.001, pView->getValue(0));
    EXPECT_DOUBLE_EQ(-0.002, pView->getValue(1));
    EXPECT_DOUBLE_EQ(0.003, pView->getValue(2));
    press(OS_KEY_F1);
    EXPECT_EQ(CalMainDlgC::DIALOG_ID, shownId());
}

TEST_F(CalTest, SavingTwiceOrRestoringNothingNeverLosesTheUsersPair)
{
    setPair(1, 1);
    CalApplC* const pAppl = new CalApplC();
    ASSERT_NE(nullptr, pAppl);
    // Nothing is saved yet: restoring changes nothing and reports a failure. The second save below
    // is reported too, which makes 2.
    pAppl->restoreParams();
    EXPECT_EQ(pairOf(1, 1), pair()) << "no -1 written";
    pAppl->saveParams();
    setPair(0, 0);
    pAppl->saveParams();
    pAppl->restoreParams();
    EXPECT_EQ(pairOf(1, 1), pair()) << "the pair saved first, not the calibration's own";
    EXPECT_EQ(2, plat::assertFailures()) << "both reported";
    // TearDown() expects 0 failures, so the two provoked here must be cleared.
    plat::resetAssertFailures();
    delete pAppl;
}

} // namespace
