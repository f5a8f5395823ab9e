// Answers to a Topcon controller: the four records composed from the
// measured values, their checksums and ends, the measuring kinds of the
// request codes, the EDM mode they leave and the units box.
#include <gtest/gtest.h>

#include "lib_mmi/measrevt.h"

#include "lib_fld/fs_job.h"

#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"

#include <cmath>
#include <functional>
#include <utility>
#include <numbers>
#include <string>
#include <vector>

#include "appl/box_fixture.h"
#include "appl/com/com_rec.h"
#include "mmii/yantel.h"
#include "appl/mer/mer_base.h"
#include "appl/mer/mer_appl.h"
#include "ioa/sioline.h"
#include "ioa/topcon/topcon.h"
#include "ioa/topcon/tpcnmsg.h"
#include "ioa/topcon/tpcnsdlg.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "quarlo/poolsim.h"

namespace {

using boxtest::setStatus;
using boxtest::status;

// Radians per gon, since a full circle has 400 gon: 90 gon becomes 90 * pi / 200 = 1.4137 rad.
constexpr double GON = std::numbers::pi / 200.0;

// Runs request codes through topconSendRequested on the worker and collects the serial lines the
// observer saw. The tests call measured() first and set statuses and pool values afterwards, so
// that the values under test are the last ones written. Pool values are in metres, the records
// carry whole millimetres.
class TopconOutput : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        sioResetProtocol();
        setStatus(40, 0); // gon
        setStatus(41, 0);
        setStatus(173, 1);
        setStatus(167, 0);
    }
    void TearDown() override
    {
        // A test may have swapped the measuring hook for a lambda of its own. The hook outlives
        // the fixture, so it is put back here for the tests that follow.
        topconSetMeasureAndWait(olmetMeasureAndWait);
        sioResetProtocol();
        BoxesTest::TearDown();
    }

    // Hz 45.5 gon, V 90 gon, the distance valid.
    void measured(double i_slope = 12.0)
    {
        postMeasurement(45.5 * GON, 90.0 * GON, true, i_slope, 0);
        settle();
    }
    // ASSERT_EQ returns from the enclosing function, so this helper has to return void. A failure
    // marks the test as failed, but the calling test runs on.
    static void setValue(std::uint16_t i_id, double i_value) { ASSERT_EQ(RC_OK, olmetSetSysDouble(i_id, i_value, 0)); }

    // Serves request code i_code on the worker; the answer is s_result.
    std::vector<std::string> request(std::int16_t i_code, bool i_bSend = true, double i_offset = 0.0)
    {
        setStatus(215, i_code);
        // The observer keeps the lines of earlier requests too. Counting them beforehand lets the
        // loop below start at the first line this request produced.
        const std::size_t before = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size();
        s_bSend = i_bSend;
        s_offset = i_offset;
        // The step captures nothing, so its arguments travel in s_bSend and s_offset. The returned
        // 1 or 0 ends up in boxtest::s_result, where the tests read whether the code was served.
        show([](CommandC*&) { return topconSendRequested(s_bSend, s_offset) ? 1 : 0; });
        std::vector<std::string> lines;
        const auto seen = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
        for (std::size_t i = before; i < seen.size(); ++i) {
            lines.push_back(seen[i].text);
        }
        return lines;
    }
    // The distance values of a slope or horizontal record, as set after
    // the measurement.
    static void distanceValues(double i_ppm = 4.0)
    {
        // 12.3456 m is 12345.6 mm and prints as +00012346; double 33 gives -00012346 in the same
        // way. A ppm of 4 prints as +04, and -0.0344 m is -34.4 mm, printed as -34.
        setValue(31, 12.3456);
        setValue(32, 12.3456);
        setValue(33, -12.3456);
        setValue(59, i_ppm);
        setValue(58, -0.0344);
    }

    static inline bool s_bSend = true;
    static inline double s_offset = 0.0;
};

const std::string ETX(1, SIO_ETX);

// The checksum is the exclusive or of the bytes before it, in three decimal digits. Equal bytes
// cancel in pairs, which leaves '<' 0x3C, '9' 0x39, '4' 0x34 and 'd' 0x64: 0x3C ^ 0x39 ^ 0x34 ^
// 0x64 = 0x55, hence 085. The angles have four decimals and no point, so 45.5 gon is 0455000.
TEST_F(TopconOutput, TheAngleRecordCarriesVAndHzWithItsChecksumAndLeavesTheLinePlain)
{
    measured();
    // Starts from a transfer protocol that is not plain, so that the last two checks show the
    // request itself switching the line back.
    sioSetTransferProtocol();
    const auto lines = request(1);
    EXPECT_EQ(1, boxtest::s_result);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("<0900000+0455000+****d085" + ETX, lines[0]);
    EXPECT_EQ(26u, lines[0].size());
    EXPECT_EQ(SIO_MODE_PLAIN, sioProtocolMode);
    EXPECT_EQ(SIO_CHECKSUM_NONE, sioChecksumKind);
}

// The fields come in the order of doubles 82, 81, 83, not by id: 441 m prints as +00441000 before
// 591 m as +00591000. The Hz angle follows the unit letter m without a sign.
TEST_F(TopconOutput, TheCoordinateRecordOfARunningMeasurement)
{
    measured();
    setStatus(167, 1);
    setValue(82, 441.0);
    setValue(81, 591.0);
    setValue(83, 30.0);
    const auto lines = request(15);
    EXPECT_EQ(1, boxtest::s_result);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("U+00441000+00591000+00030000m0455000d076" + ETX, lines[0]);
    EXPECT_EQ(41u, lines[0].size());
}

// The offset is subtracted from the second distance field only; the first one in the head stays as
// measured. Exactly 1 mm in either direction still counts as no offset, while 1.1 mm is applied.
TEST_F(TopconOutput, TheSlopeRecordTakesTheOffsetOnlyBeyondAMillimetre)
{
    measured();
    setStatus(167, 1);
    distanceValues();
    // These 27 bytes do not depend on the offset. The second distance takes bytes 27 to 35, so
    // substr(0, 36) compares up to its end and leaves out the tail with the checksum.
    const std::string head = "?+00012346m0900000+0455000d";
    auto lines = request(5);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(head + "+00012346t**+04-34097" + ETX, lines[0]);
    EXPECT_EQ(49u, lines[0].size());

    lines = request(5, true, 0.001);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(head + "+00012346", lines[0].substr(0, 36));
    lines = request(5, true, -0.001);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(head + "+00012346", lines[0].substr(0, 36));
    lines = request(5, true, 0.0011);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(head + "+00012344", lines[0].substr(0, 36)); // 12.3445 m, a hair below it as a double
}

// With status 173 at 0 the three bytes after the second distance are ***, where the slope record
// above has t** with 173 at 1. The head up to -34 is 46 bytes long, the checksum takes bytes 46 to
// 48 and the end byte is number 49.
TEST_F(TopconOutput, CompensatorAndWidePpmShowInTheDistanceRecords)
{
    measured();
    setStatus(167, 1);
    distanceValues(120.0);
    setStatus(173, 0);
    auto lines = request(10);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("R+00012346m0900000+0455000d-00012346***+120-34", lines[0].substr(0, 46));
    EXPECT_EQ(50u, lines[0].size()) << "a ppm of three digits shifts the rest by one byte";
    EXPECT_EQ(ETX, lines[0].substr(49));
}

// Fields have a minimum width, not a maximum: a long number pushes the rest to the right instead
// of being cut, and the end byte still closes the record.
TEST_F(TopconOutput, ANumberWiderThanItsFieldIsPrintedWholeAndTheRecordKeepsItsEnd)
{
    measured();
    setStatus(167, 1);
    setValue(82, 1e200);
    setValue(81, 591.0);
    setValue(83, 30.0);
    const auto lines = request(15);
    ASSERT_EQ(1u, lines.size());
    // U, the oversized field, two fields of nine bytes, m, seven digits of Hz, d, three checksum
    // digits and the end byte: 236 in all. The oversized field has 204 bytes, a sign and 203
    // digits, because 1e200 m in millimetres lies just below 1e203 as a double. The next field
    // therefore starts at byte 205.
    EXPECT_EQ(1 + 204 + 9 + 9 + 1 + 7 + 1 + 3 + 1, static_cast<int>(lines[0].size()));
    EXPECT_EQ("+00591000+00030000m0455000d", lines[0].substr(205, 27));
    EXPECT_EQ(ETX, lines[0].substr(lines[0].size() - 1));
}

// HUGE_VAL is infinite and stands here for a value that cannot be read. The whole record is
// dropped rather than sent with a gap, yet the request still reports 1, because its code was
// served.
TEST_F(TopconOutput, ARecordWhoseValuesCannotBeReadIsAbandoned)
{
    measured();
    setStatus(167, 1);
    distanceValues();
    setValue(33, HUGE_VAL);
    EXPECT_TRUE(request(10).empty()) << "no height difference";
    setValue(82, HUGE_VAL);
    setValue(81, 591.0);
    setValue(83, 30.0);
    EXPECT_TRUE(request(25).empty()) << "no target north";
    EXPECT_EQ(1, boxtest::s_result);
}

TEST_F(TopconOutput, AValueTooLargeForDigitsOnceScaledIsNotSent)
{
    measured();
    setStatus(167, 1);
    // Finite as read, infinite in millimetres: no field could hold it.
    const struct {
        std::uint16_t id;
        std::int16_t code;
    } cases[] = {{82, 15}, {31, 5}, {32, 10}, {33, 10}, {58, 5}};
    // The good values are written anew in each pass, which undoes the 1e306 of the case before.
    // Each case then fails through its own double alone.
    for (const auto& c : cases) {
        distanceValues();
        setValue(82, 441.0);
        setValue(81, 591.0);
        setValue(83, 30.0);
        // 1e306 m times 1000 would be 1e309, beyond the largest double of about 1.8e308, so the
        // scaled value is infinite although the one read was finite.
        setValue(c.id, 1e306);
        EXPECT_TRUE(request(c.code).empty()) << "double " << c.id << ", code " << c.code;
    }
    distanceValues();
    // The counterpart just inside the range: 1e305 m scales to 1e308 mm, which is still finite, so
    // the record goes out.
    setValue(82, 1e305);
    EXPECT_EQ(1u, request(15).size()) << "1e308 mm still prints as digits";
}

// The result tells this case from an abandoned record: both send nothing, but a code that is not
// in the table returns 0 and an abandoned record returns 1.
TEST_F(TopconOutput, CodesOutsideTheTableSendNothing)
{
    measured();
    for (std::int16_t code : {0, 30, -1}) {
        EXPECT_TRUE(request(code).empty()) << code;
        EXPECT_EQ(0, boxtest::s_result) << code;
    }
}

TEST_F(TopconOutput, WithoutSendTheDistanceIsMeasuredAndNothingGoesOut)
{
    measured();
    setStatus(161, 1);
    // Set to 0 so that the 1 expected below can only come from this request. Status 167 is still 0
    // from SetUp, meaning that no measurement is running.
    setStatus(160, 0);
    EXPECT_TRUE(request(5, false).empty());
    EXPECT_EQ(1, boxtest::s_result);
    // The mode went from 1 to 5, the step that the table of the next test lists for measuring kind
    // 2.
    EXPECT_EQ(5, status(161));
    EXPECT_EQ(1, status(160)) << "no measurement ran, so a single one was made";
}

TEST_F(TopconOutput, TheEdmModeFollowsTheMeasuringKind)
{
    struct CaseS {
        int kind;
        std::int16_t before;
        std::int16_t after;
    };
    // Kind 1 turns 8 and 9 into 7, turns 3 and 5 into 0 and leaves 10, 6 and 1 alone. Kind 2 turns
    // 6 and 8 into 9 and the others tried here into 5. The result depends on the mode before, so
    // each pass sets it first.
    const CaseS CASES[] = {{1, 8, 7}, {1, 9, 7}, {1, 3, 0}, {1, 5, 0}, {1, 10, 10}, {1, 6, 6}, {1, 1, 1},
                           {2, 1, 5}, {2, 6, 9}, {2, 8, 9}, {2, 10, 5}, {2, 3, 5}};
    for (const CaseS& c : CASES) {
        setStatus(161, c.before);
        topconSetEdmMode(c.kind);
        EXPECT_EQ(c.after, status(161)) << c.kind << " from " << c.before;
    }
}

TEST_F(TopconOutput, ASingleMeasurementThatDoesNotEndSendsNothingAndKeepsTheOffsetsFlag)
{
    measured();
    // The hook fails only for a timeout of 15000 ms and reports success for any other, so the test
    // also pins the timeout the request passes. Without a running measurement code 6 has to
    // measure first and reaches this hook.
    topconSetMeasureAndWait([](std::int32_t i_timeoutMs) -> RcT { return i_timeoutMs == 15000 ? 1284 : RC_OK; });
    setStatus(168, 1);
    EXPECT_TRUE(request(6).empty());
    EXPECT_EQ(1, boxtest::s_result) << "the code was served, though nothing went out";
    EXPECT_EQ(0, status(160)) << "the distance is cleared";
    EXPECT_EQ(1, status(168));
}

// Status 40 goes from the 0 of SetUp to 2 and 41 stays at 0. The program dialog is still on top,
// so the call returned 1 without opening a box.
TEST_F(TopconOutput, UnitsThatTakeNeedNoBox)
{
    show([](CommandC*&) { return topconInitUnits() ? 1 : 0; });
    EXPECT_EQ(1, boxtest::s_result);
    EXPECT_EQ(2, status(40));
    EXPECT_EQ(0, status(41));
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
}

TEST_F(TopconOutput, UnitsThatDoNotTakeShowTheBoxWithTheAlarm)
{
    // The entry belongs to the simulator's single instance, not to the fixture. Its old maximum is
    // kept here and written back at the end, or later tests would run with an instrument that
    // refuses unit 2.
    StaPoolSimC::EntryT* pAngleUnit = StaPoolSimC::getInstance()->getEntry(40);
    const auto maximum = pAngleUnit->maximum;
    pAngleUnit->maximum = 1; // an instrument without angle unit 2
    setStatus(30, 1);        // beeps on
    show([](CommandC*&) { return topconInitUnits() ? 1 : 0; });
    EXPECT_EQ(TpcnMsg8540C::DIALOG_ID, shownId());
    EXPECT_EQ(ALARM, beeps());
    // While the box is open the step has not returned, so there is no result yet. F1 closes the
    // box and lets topconInitUnits return false, which arrives as 0.
    EXPECT_EQ(boxtest::NO_RESULT, boxtest::s_result);
    press(OS_KEY_F1);
    EXPECT_EQ(0, boxtest::s_result);
    EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
    pAngleUnit->maximum = maximum;
}

// The set-out dialog, built on the worker over the test program; each test
// drives it through its handlers and reads back what they answered.
class TopconSetout : public TopconOutput {
protected:
    void SetUp() override
    {
        TopconOutput::SetUp();
        setStatus(40, 2); // ddd.mmss, as topconInitUnits leaves it
        setStatus(171, 0);
        s_pAppl = m_pProgram;
        s_step = nullptr;
    }

    // Builds the dialog, runs i_step with it, destroys it.
    void withDialog(std::function<int(TopconSetoutDlgC&)> i_step)
    {
        // The step handed to show captures nothing, so the caller's step is parked in a static
        // member and run from there. Creation, events and destruction all happen within this one
        // step on the worker.
        s_step = std::move(i_step);
        show([](CommandC*&) {
            auto* pDlg = new TopconSetoutDlgC(s_pAppl);
            const int result = s_step(*pDlg);
            // The dialog is gone before the result is handed back, so a test reads the statuses as
            // they stand after closing. Whatever it needs from the dialog has to be fetched within
            // i_step.
            delete pDlg;
            return result;
        });
    }
    // What the dialog answers to i_evt: 0 nothing, 1 a NopCmdC, 2 a
    // DlgCmdC closing it, 3 anything else.
    static int answer(TopconSetoutDlgC& io_dlg, EventC&& i_evt)
    {
        CommandC* pCmd = nullptr;
        io_dlg.handleEvent(&i_evt, pCmd);
        // Stays 3 for a command that is neither a NopCmdC nor the closing of this very dialog,
        // such as a DlgCmdC that names another dialog or has another mode.
        int kind = 3;
        if (pCmd == nullptr) {
            kind = 0;
        } else if (pCmd->getType() == CommandC::CMD_NOP) {
            kind = 1;
        } else if (auto* pDlgCmd = dynamic_cast<DlgCmdC*>(pCmd);
                   pDlgCmd != nullptr && pDlgCmd->getDlg() == &io_dlg && pDlgCmd->getMode() == DlgCmdC::MD_CLOSE) {
            kind = 2;
        }
        // The handler leaves the command to its caller, so it is deleted here once its kind is
        // known. Deleting a null pointer does nothing.
        delete pCmd;
        return kind;
    }
    static void setTemp(std::uint16_t i_id, double i_value)
    {
        ASSERT_EQ(RC_OK, olmetSetTempValue(i_id, nullptr, i_value, 0, 255, 0));
    }

    static inline ApplicationC* s_pAppl = nullptr;
    static inline std::function<int(TopconSetoutDlgC&)> s_step;
};

TEST(TopconSetoutAngle, OnlyDegreesMinutesAndSecondsPass)
{
    const std::pair<double, bool> CASES[] = {{123.4530, true}, {359.5959, true}, {45.3, true},  {0.0, true},
                                             {10.5999, false}, {123.4599, false}, {400.0, false}, {360.0, false},
                                             {-1.0, false},    {HUGE_VAL, false}};
    for (const auto& [value, bValid] : CASES) {
        EXPECT_EQ(bValid, TopconSetoutDlgC::isValidDmsAngle(value)) << value;
    }
}

TEST_F(TopconSetout, ADirectionGivenBeforeOpeningSetsHzOnlyWhenItIsAnAngle)
{
    // The direction is recorded as a run: the job takes it.
    FSStorageC::shutDown();
    FSStorageC::startUp();
    FSJobInfoC job;
    job.setJobName("T");
    ASSERT_TRUE(job.setFileTag(FSItemC::MEASUREMENT));
    ASSERT_TRUE(job.store());
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "T"));
    for (const auto& [direction, expected] : {std::pair{123.4530, 123.4530}, std::pair{10.5999, 0.0}}) {
        // Hz is cleared before each opening. With 10.5999, which has 99 seconds, it has to stay at
        // 0; with 123.4530 it has to take the direction.
        setValue(21, 0.0);
        setTemp(24, direction);
        withDialog([](TopconSetoutDlgC& io_dlg) {
            double display = 0.0;
            double value = 0.0;
            olmetGetSysDouble(21, 22, &display, &value);
            // The step can return only an int, so the angle leaves it through s_offset, which
            // serves no request here. The display value follows the angle unit of status 40 and so
            // compares directly with the ddd.mmss direction.
            s_offset = display;
            return std::isfinite(io_dlg.getHorizontalDistance()) ? 1 : 0;
        });
        EXPECT_NEAR(expected, s_offset, 1e-5) << direction;
        EXPECT_EQ(0, boxtest::s_result) << "opening clears the distance";
    }
}

// The limit applies to the size of the distance, not to its sign: 0.04 mm closes the dialog, while
// 0.05 mm leaves it open on either side of zero.
TEST_F(TopconSetout, ANearlyZeroSetOutDistanceClosesTheDialog)
{
    for (const auto& [distance, expected] : {std::pair{0.00004, 2}, std::pair{0.00005, 1}, std::pair{-0.00005, 1}}) {
        setTemp(34, distance);
        withDialog([](TopconSetoutDlgC& io_dlg) { return answer(io_dlg, PoolDataEvtC(2, 34)); });
        EXPECT_EQ(expected, boxtest::s_result) << distance;
    }
}

TEST_F(TopconSetout, KeysBeepOrCloseAndClosingEndsTheRequest)
{
    setStatus(30, 1);
    // Statuses 216 and 217 start away from 0, so that the zeros checked at the end show that
    // closing cleared them.
    setStatus(216, 2);
    setStatus(217, 1);
    withDialog([](TopconSetoutDlgC& io_dlg) {
        for (KeyEvtC::CodeT code : {26, 30, 31, 32}) {
            if (answer(io_dlg, KeyEvtC(code)) != 1) {
                // A key that is not answered with a NopCmdC can be named from the result: 41, for
                // instance, stands for key 31. The regular answers stay below 10.
                return 10 + static_cast<int>(code);
            }
        }
        return answer(io_dlg, KeyEvtC(KeyEvtC::KC_ESC));
    });
    EXPECT_EQ(2, boxtest::s_result);
    // One alarm for each of the four keys and none for ESC, which closes the dialog instead.
    EXPECT_EQ(4u * ALARM.size(), beeps().size());
    EXPECT_EQ(0, status(216));
    EXPECT_EQ(0, status(217));
}

TEST_F(TopconSetout, ARecordRequestedWhileOpenCarriesTheDifferenceToTheTarget)
{
    measured();
    setStatus(167, 1);
    setStatus(215, 5);
    setStatus(216, 1);
    const std::size_t before = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size();
    withDialog([](TopconSetoutDlgC& io_dlg) {
        distanceValues(); // opening cleared the distance
        // Before the first set-out distance the record goes out unchanged.
        int kinds = answer(io_dlg, PoolDataEvtC(0, 216));
        setTemp(34, 2.0);
        kinds += answer(io_dlg, PoolDataEvtC(2, 34));
        // The same event now sends the difference: 12.3456 m - 2.0 m = 10.3456 m, printed as
        // +00010346. The three events are each answered with 1, which adds up to the 3 expected
        // below.
        kinds += answer(io_dlg, PoolDataEvtC(0, 216));
        return kinds;
    });
    EXPECT_EQ(3, boxtest::s_result);
    const auto seen = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
    ASSERT_EQ(before + 2, seen.size());
    // Byte 27 is where the second distance starts, after the record letter, the first distance,
    // the unit and both angles; it is nine bytes long.
    EXPECT_EQ("+00012346", seen[before].text.substr(27, 9));
    EXPECT_EQ("+00010346", seen[before + 1].text.substr(27, 9));
}

// A change of 215 is answered like the event of 216 in the test before, but the number of serial
// lines must not grow.
TEST_F(TopconSetout, ARequestCodeChangeMeasuresButSendsNothing)
{
    measured();
    setStatus(167, 1);
    distanceValues();
    setStatus(215, 5);
    const std::size_t before = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size();
    withDialog([](TopconSetoutDlgC& io_dlg) { return answer(io_dlg, PoolDataEvtC(0, 215)); });
    EXPECT_EQ(1, boxtest::s_result);
    EXPECT_EQ(before, m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size());
}

TEST_F(TopconSetout, ClearingTheSetOutFlagEndsOnlyAContinuousMeasurement)
{
    // The first number is status 167, the second what is left in status 160. Only 2, the
    // continuous measurement, has its distance cleared.
    for (const auto& [running, measuredAfter] : {std::pair{2, 0}, std::pair{1, 1}, std::pair{0, 1}}) {
        setStatus(167, static_cast<std::int16_t>(running));
        setStatus(217, 0);
        withDialog([](TopconSetoutDlgC& io_dlg) {
            // Set inside the step because opening the dialog clears the distance; a 1 written
            // earlier would be lost. The -1 below keeps a wrong answer apart from both values of
            // the status.
            setStatus(160, 1);
            const int kind = answer(io_dlg, PoolDataEvtC(0, 217));
            return kind == 1 ? status(160) : -1;
        });
        EXPECT_EQ(measuredAfter, boxtest::s_result) << "167 = " << running;
    }
}

TEST_F(TopconSetout, AReflectorHeightFromTheControllerIsShown)
{
    withDialog([](TopconSetoutDlgC& io_dlg) {
        // The value is written first and the event sent after it: the dialog picks the height up
        // from the pool when the event arrives.
        setValue(87, 1.625);
        const int kind = answer(io_dlg, PoolDataEvtC(1, 87));
        return kind == 1 && io_dlg.getReflectorHeight() == 1.625 ? 1 : 0;
    });
    EXPECT_EQ(1, boxtest::s_result);
}

// Modes 5 and 9 are those that measuring kind 2 leads to in TheEdmModeFollowsTheMeasuringKind. In
// mode 3 the event is still answered, but the 7.5 in the pool must not reach the dialog.
TEST_F(TopconSetout, AMeasurementRefreshesTheDistanceOnlyInTheTrackingModes)
{
    for (const auto& [mode, bRefreshed] : {std::pair{9, true}, std::pair{5, true}, std::pair{3, false}}) {
        setStatus(161, static_cast<std::int16_t>(mode));
        withDialog([](TopconSetoutDlgC& io_dlg) {
            setStatus(160, 1);
            setValue(32, 7.5);
            const int kind = answer(io_dlg, MeasurementEvtC());
            return kind == 1 && io_dlg.getHorizontalDistance() == 7.5 ? 1 : 0;
        });
        EXPECT_EQ(bRefreshed ? 1 : 0, boxtest::s_result) << "EDM mode " << mode;
    }
}

TEST_F(TopconSetout, APointIdFromTheControllerIsShown)
{
    withDialog([](TopconSetoutDlgC& io_dlg) {
        // Written after the dialog is built, so that the id can only reach it through the event.
        olmetSetSysString(11, "P7");
        const int kind = answer(io_dlg, PoolDataEvtC(1, 11));
        char shown[32] = "";
        io_dlg.getPointId().getString(shown, sizeof(shown));
        return kind == 1 && std::string(shown) == "P7" ? 1 : 0;
    });
    EXPECT_EQ(1, boxtest::s_result);
}

TEST_F(TopconSetout, TheMeasureKeyMeasuresAndTheRecordKeyStoresASetOutMeasurement)
{
    FSStorageC::shutDown();
    FSStorageC::startUp();
    FSJobInfoC job;
    job.setJobName("T");
    ASSERT_TRUE(job.setFileTag(FSItemC::MEASUREMENT));
    ASSERT_TRUE(job.store());
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "T"));
    measured();
    // The job's own header is a record of its measurement file.
    static int s_records = 0;
    s_records = boxtest::jobRecordCount("T");
    withDialog([](TopconSetoutDlgC& io_dlg) {
        olmetSetSysString(11, "S1");
        answer(io_dlg, PoolDataEvtC(1, 11));
        // The measure key alone has to leave the number of records unchanged. A -1 marks a failure
        // at this stage, before the record key is tried.
        if (answer(io_dlg, KeyEvtC(KeyEvtC::KC_MEAS)) != 1 || boxtest::jobRecordCount("T") != s_records) {
            return -1;
        }
        return answer(io_dlg, KeyEvtC(KeyEvtC::KC_MEAS_REC));
    });
    EXPECT_EQ(1, boxtest::s_result);
    EXPECT_LT(s_records, boxtest::jobRecordCount("T")) << "the record key stores";
    FSMeasIteratorC records;
    // Without wrapping, current() turns invalid after the last record, which is what ends the loop
    // below.
    records.setWrap(false);
    records.init("T");
    FSMeasurementC stored;
    int found = 0;
    for (FSAddressC address = records.current(); address.isValid(); address = records.current()) {
        // The address is already held in its own variable, so the iterator can move on before the
        // record is read.
        records.next();
        // restore() has to come first: if it fails, && skips the getters, which would otherwise
        // still show the record read before. Each match adds 1.
        found += stored.restore(address) && std::string(stored.getPtId()) == "S1" && stored.getApplicationId() == 100 &&
                 stored.getSubApplicationId() == 111;
    }
    EXPECT_EQ(1, found) << "one measurement of S1 by the Topcon interface's set-out";
}

// The records of job T's measurement file after the first i_nSkip, as
// type and point id.
std::vector<std::pair<int, std::string>> jobRecordsAfter(int i_nSkip)
{
    std::vector<std::pair<int, std::string>> records;
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init("T");
    int index = 0;
    // An empty job is caught by total() before current() is ever asked. The index counts in the
    // loop header, so skipped records are counted too.
    for (bool bMore = iter.total() > 0; bMore; bMore = iter.next(), ++index) {
        if (index < i_nSkip) {
            continue;
        }
        const FSAddressC address = iter.current();
        const int type = FSItemC::getItemType(address);
        // Stays empty for types without a branch below, such as FS_CORRECTIONS. A record that
        // cannot be restored gets "?" and so shows up in the comparison.
        std::string id;
        if (type == FSItemC::FS_ORI_TARGET) {
            FSOriTargetC target;
            id = target.restore(address) ? target.getPtId() : "?";
        } else if (type == FSItemC::FS_MEASUREMENT) {
            FSMeasurementC measurement;
            id = measurement.restore(address) ? measurement.getPtId() : "?";
        } else if (type == FSItemC::FS_ORIENTATION_RESULT) {
            FSOrientationResultC result;
            id = result.restore(address) ? result.getPtId() : "?";
        }
        records.emplace_back(type, id);
    }
    return records;
}

// The set-out direction turns the circle as a typed Hz does: a run of its
// own in the job under an id no known point has (with records to the
// interface too, and no line for it), so that the recording after it names
// no earlier back sight with the new circle.
TEST_F(TopconSetout, TheDirectionIsRecordedAsARunUnderAFreeId)
{
    // Status 76 selects the destination: 0 for the job alone, 1 for the interface as well. The run
    // in the job has to be the same for both.
    for (const std::int16_t destination : {0, 1}) {
        SCOPED_TRACE(destination);
        FSStorageC::shutDown();
        FSStorageC::startUp();
        FSJobInfoC job;
        job.setJobName("T");
        ASSERT_TRUE(job.setFileTag(FSItemC::MEASUREMENT));
        ASSERT_TRUE(job.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "T"));
        // B is the back sight and B1 the first name derived from it. With both taken as known
        // points the run has to move on to B2.
        for (const char* const pcId : {"B", "B1"}) {
            FSFixedPointC point;
            point.setJobName("T");
            point.setPtId(pcId);
            point.setEast(10.0);
            point.setNorth(20.0);
            ASSERT_TRUE(point.store());
        }
        ASSERT_EQ(RC_OK, olmetSetSysString(912, "ST"));
        setValue(84, 0.0);
        setValue(85, 0.0);
        setValue(86, 10.0);
        // The station record is written with the destination at 0 in both passes; the one under
        // test is set only afterwards.
        setStatus(76, 0);
        ASSERT_TRUE(writeStationRecord(100, 0, false));
        ASSERT_EQ(RC_OK, olmetSetSysString(72, "B"));
        setStatus(76, destination);
        setTemp(24, 10.5999); // no direction given before opening
        measured();
        // Taken after the header, the points and the station are stored, so that jobRecordsAfter
        // returns the run alone.
        const int before = boxtest::jobRecordCount("T");
        const std::size_t lines = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size();
        withDialog([](TopconSetoutDlgC& io_dlg) { return io_dlg.setDirection(123.4530) ? 1 : 0; });
        EXPECT_EQ(1, boxtest::s_result);
        EXPECT_EQ(lines, m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT).size()) << "no line for the run";
        // After the corrections in force, which the job did not hold.
        const std::vector<std::pair<int, std::string>> run = {{FSItemC::FS_CORRECTIONS, ""},
                                                              {FSItemC::FS_ORI_TARGET, "B2"},
                                                              {FSItemC::FS_MEASUREMENT, "B2"},
                                                              {FSItemC::FS_ORIENTATION_RESULT, "B2"}};
        EXPECT_EQ(run, jobRecordsAfter(before));
        char text[24] = {};
        ASSERT_EQ(RC_OK, olmetGetSysString(72, text));
        EXPECT_STREQ("B2", text);
        double display = 0.0;
        double hz = 0.0;
        ASSERT_EQ(RC_OK, olmetGetSysDouble(21, 22, &display, &hz));
        EXPECT_NEAR(123.4530, display, 1e-6);
        double orientation = 0.0;
        ASSERT_EQ(RC_OK, olmetGetSysDouble(426, 22, &display, &orientation));
        EXPECT_NEAR(hz, orientation, 1e-12) << "the orientation is the circle set";
        if (destination != 0) {
            continue;
        }
        const int afterRun = boxtest::jobRecordCount("T");
        // Temporary value 24 still holds 10.5999, so opening this second dialog sets no direction
        // and starts no further run.
        measured();
        withDialog([](TopconSetoutDlgC& io_dlg) {
            olmetSetSysString(11, "P7");
            answer(io_dlg, PoolDataEvtC(1, 11));
            return answer(io_dlg, KeyEvtC(KeyEvtC::KC_MEAS_REC));
        });
        EXPECT_EQ(1, boxtest::s_result);
        const auto recorded = jobRecordsAfter(afterRun);
        // Without this check an empty list would let the loop below pass without having looked at
        // anything.
        EXPECT_FALSE(recorded.empty());
        for (const auto& [type, id] : recorded) {
            EXPECT_NE(FSItemC::FS_ORI_TARGET, type) << id;
            EXPECT_NE(FSItemC::FS_ORIENTATION_RESULT, type) << id;
        }
    }
}

// The root with a measure-and-record page on top, driven on the test's own
// thread as the root decisions are.
class TopconMeasPage : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(YantelC::startUp());
        boxtest::loadUiPackage(m_package);
        FSStorageC::shutDown();
        FSStorageC::startUp();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        // Torn down in the reverse order of the start: the root goes before the simulated
        // instrument that SimTest ends.
        YantelC::shutDown();
        FSStorageC::shutDown();
        SimTest::TearDown();
    }
    // A member rather than a local of SetUp, so the package bytes are still there when TearDown
    // shuts the root down.
    std::vector<std::uint8_t> m_package;
};

TEST_F(TopconMeasPage, CodesOutsideTheTableStillRefreshTheMeasuringPage)
{
    YantelC& root = *YantelC::getInstance();
    ASSERT_EQ(0, root.startAppl(new MeasRecC()));
    auto* const pPage = dynamic_cast<MerBaseDlgC*>(root.getActiveAppl()->getActiveDlg());
    ASSERT_NE(nullptr, pPage);
    // The angle differs in each pass, so a page still holding the value of the pass before would
    // fail the comparison.
    for (const auto& [code, hz] : {std::pair{0, 1.25}, std::pair{30, 2.5}}) {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(21, hz, 0));
        setStatus(215, static_cast<std::int16_t>(code));
        EXPECT_FALSE(topconSendRequested(true, 0.0)) << code;
        EXPECT_DOUBLE_EQ(hz, pPage->getHz()) << "the page read the angles again, code " << code;
    }
}

} // namespace
