/*
 * Exercises the status values, system values, temporary items and unit conversions behind the SPL_
 * and TPL_ calls, using gtest. The suites are aliases of one fixture, SimTest, and the tests count
 * on the pools holding their defaults when they begin. Status values steer the rest: a test first
 * writes a unit or mode with SPL_SetStaValue, then checks what a read, a write or a conversion
 * makes of it. Where the calls offer no way to a state, a test changes the pool entry directly
 * through getInstance(). Tests that provoke an assertion on purpose check its count or reset it
 * before they end, and HUGE_VAL stands for a value that is not set.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "quarlo/bmmsimul.h"
#include "quarlo/poolsim.h"
#include "quarlo/splsimul.h"
#include "sim_fixture.h"

namespace {

using simtest::isUnset;
using simtest::PI;
using simtest::SimTest;

// Twice 3.14159265358979, digit for digit. The mirrored Hz test compares with EXPECT_EQ, so a
// constant with more digits could differ in the last bits and fail there.
constexpr double TWO_PI = 6.28318530717958;

// Reads the internal value and drops the return code, because a read of an angle or distance may
// answer with a measurement code instead of RC_OK. An unknown id leaves the output alone and so
// yields 0.0 here, the same as a stored zero. Reading an id such as 21 also consumes a pending
// measurement.
double stored(std::uint16_t i_id)
{
    double display = 0.0, value = 0.0;
    SPL_GetSysValue(i_id, 23, display, value);
    return value;
}

std::string text(std::uint16_t i_id)
{
    // Seventeen characters, the longest text the pool accepts, plus the terminating zero.
    char buffer[18];
    // EXPECT and not ASSERT: a fatal gtest assertion returns without a value and does not compile
    // in a function that returns one.
    EXPECT_EQ(SPL_GetSysString(i_id, buffer), RC_OK);
    return buffer;
}

using StatusValues = SimTest;

TEST_F(StatusValues, StartFromTheirDefaults)
{
    for (std::uint16_t id = 0; id < 1024; ++id) {
        // Every output starts at something other than the expected result, so a call that returned
        // RC_OK without filling it in would fail the checks below.
        std::int16_t value = -1;
        std::uint16_t maximum = 0;
        bool bFlag0 = false, bFlag1 = false, bReadOnly = true;
        ASSERT_EQ(SPL_GetStaValue(id, value), RC_OK);
        ASSERT_EQ(SPL_GetStaInfo(id, maximum, bFlag0, bFlag1, bReadOnly), RC_OK);
        // 30 beeps on, 205 the record keys record, as a delivered instrument;
        // 70 at 9600 baud, as the communication settings show it.
        EXPECT_EQ(value, id == 103 || id == 30 || id == 205 ? 1 : id == 70 ? 6 : 0) << id;
        // 0xFFFF amounts to no maximum: the comparison is unsigned and no 16-bit value lies above
        // it.
        EXPECT_EQ(maximum, id == 40 ? 3 : id == 41 ? 7 : 0xFFFF) << id;
        EXPECT_TRUE(bFlag0 && bFlag1 && !bReadOnly) << id;
    }
}

TEST_F(StatusValues, WriteAboveTheMaximumIsRefusedAndKeepsTheValue)
{
    // The maximum itself is allowed: with 3 as the limit of value 40, 4 is refused and 3 is
    // stored.
    EXPECT_EQ(SPL_SetStaValue(40, 4), RC_ABOVE_MAX);
    EXPECT_EQ(SPL_SetStaValue(40, 3), RC_OK);
    // Compared unsigned: a negative value lies above any maximum.
    EXPECT_EQ(SPL_SetStaValue(40, -1), RC_ABOVE_MAX);
    // Reads back 3, neither 4 nor -1, so both refused writes left the entry alone.
    std::int16_t value = 0;
    SPL_GetStaValue(40, value);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(SPL_SetStaValue(41, 7), RC_OK);
    EXPECT_EQ(SPL_SetStaValue(41, 8), RC_ABOVE_MAX);
    // Without a maximum everything fits.
    EXPECT_EQ(SPL_SetStaValue(500, -1), RC_OK);
}

TEST_F(StatusValues, UnknownIdAndReadOnlyEntryAnswerNotAvailable)
{
    // 5 is a marker: a read of an unknown id must leave the caller's variable as it was. 1024 is
    // the first id past the pool's 0 to 1023.
    std::int16_t value = 5;
    EXPECT_EQ(SPL_GetStaValue(1024, value), RC_NOT_IMPL);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(SPL_SetStaValue(1024, 1), RC_NOT_IMPL);
    // The flag is set in the pool entry itself. A write then gets the same code as an unknown id;
    // SPL_GetStaInfo tells the two cases apart, as it still answers RC_OK for 77.
    StaPoolSimC::getInstance()->getEntry(77)->flags |= StaPoolSimC::FLAG_READ_ONLY;
    EXPECT_EQ(SPL_SetStaValue(77, 1), RC_NOT_IMPL);
    std::uint16_t maximum = 0;
    bool bFlag0 = false, bFlag1 = false, bReadOnly = false;
    EXPECT_EQ(SPL_GetStaInfo(77, maximum, bFlag0, bFlag1, bReadOnly), RC_OK);
    EXPECT_TRUE(bReadOnly);
    EXPECT_EQ(SPL_GetStaInfo(1024, maximum, bFlag0, bFlag1, bReadOnly), RC_NOT_IMPL);
}

TEST_F(StatusValues, ClearingTheMeasuredFlagUnsetsDistancesAndTarget)
{
    // Writing 1 leaves the distances as they are; it is the write of 0 that unsets 31 to 33 and 81
    // to 83.
    ASSERT_EQ(SPL_SetStaValue(160, 1), RC_OK);
    EXPECT_EQ(stored(31), 1010.4);
    ASSERT_EQ(SPL_SetStaValue(160, 0), RC_OK);
    for (std::uint16_t id : {31, 32, 33, 81, 82, 83}) {
        EXPECT_TRUE(isUnset(stored(id))) << id;
    }
    // The display value must be unset too, not a converted leftover of the old distance.
    double display = 0.0, value = 0.0;
    SPL_GetSysValue(31, 23, display, value);
    EXPECT_TRUE(isUnset(display));
    // Angles and the station are untouched.
    EXPECT_EQ(stored(21), 0.7853981633975);
    EXPECT_EQ(stored(84), 0.0);
}

// Value 58 is the constant of the prism type in force (130): a standard
// prism brings its own, the user's prism (type 0) the one last written
// under it; a write under a standard prism leaves the user's alone, and a
// type the instrument does not know leaves 58 as it is.
TEST_F(StatusValues, PrismTypeBringsItsConstantAndTypeZeroTheUsers)
{
    EXPECT_EQ(stored(58), 0.004) << "the user's prism at the start";
    // With false as the last argument the number is taken as internal units and stored
    // unconverted. Type 0 is in force here, so this becomes the user's constant.
    ASSERT_EQ(SPL_SetSysValue(58, -0.0344, false), RC_OK);

    // Indexed by prism type, so slot 0 stays unused.
    std::array<double, 8> constants{};
    for (std::int16_t type = 1; type <= 7; ++type) {
        ASSERT_EQ(SPL_SetStaValue(130, type), RC_OK);
        constants[static_cast<std::size_t>(type)] = stored(58);
        // Each standard type must replace the user's -0.0344. The bound of 0.1 below catches a
        // constant that is out of scale without fixing its exact value.
        EXPECT_NE(stored(58), -0.0344) << type;
        EXPECT_LT(std::fabs(stored(58)), 0.1) << type;
    }
    EXPECT_EQ(constants[6], 0.004) << "the 360 prism that a first start selects keeps the start value";
    EXPECT_NE(constants[1], constants[2]) << "round and mini prism";
    EXPECT_NE(constants[6], constants[7]) << "360 and mini 360";

    // Type 7 is still in force after the loop, so 0.5 is written under a standard prism. It must
    // change neither the constant of type 1 nor the remembered -0.0344, which the next two
    // switches check.
    ASSERT_EQ(SPL_SetSysValue(58, 0.5, false), RC_OK);
    ASSERT_EQ(SPL_SetStaValue(130, 1), RC_OK);
    EXPECT_EQ(stored(58), constants[1]) << "a standard prism's constant comes back";
    ASSERT_EQ(SPL_SetStaValue(130, 0), RC_OK);
    EXPECT_EQ(stored(58), -0.0344) << "the user's constant comes back";
    // Value 130 has no maximum, so the write of 9 itself succeeds; only the effect on 58 is left
    // out.
    ASSERT_EQ(SPL_SetStaValue(130, 9), RC_OK);
    EXPECT_EQ(stored(58), -0.0344);

    SysPoolSimC::getInstance()->setDefaults();
    StaPoolSimC::getInstance()->setDefaults();
    EXPECT_EQ(stored(58), 0.004);
    // Reading 58 straight after the reset shows just the entry. Going to type 3 and back to 0
    // forces the remembered user's constant to be recalled, which shows that it was reset as well.
    ASSERT_EQ(SPL_SetStaValue(130, 3), RC_OK);
    ASSERT_EQ(SPL_SetStaValue(130, 0), RC_OK);
    EXPECT_EQ(stored(58), 0.004) << "a reset forgets the user's constant";
}

TEST_F(StatusValues, IlluminationWriteTellsTheView)
{
    ASSERT_EQ(SPL_SetStaValue(31, 1), RC_OK);
    ASSERT_EQ(SPL_SetStaValue(31, 0), RC_OK);
    // Both writes must be reported, in the order they were made and with the value written.
    const auto seen = m_observer.ofType(CObserver::NOTIFY_ILLUMINATION);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].value, 1u);
    EXPECT_EQ(seen[1].value, 0u);
}

using SystemValues = SimTest;

// One row of expected defaults, used for the system pool and for the temporary pool. The same id
// may differ between them: 81 starts at 591.0 in the first and at 5900000.0 in the second.
struct NumberDefault {
    std::uint16_t id;
    // Decides the conversion: 1 is an angle (unit in status value 40), 2 a length (41), 6 a
    // temperature (42), 7 a pressure (43) and 8 an Hz angle read from display. Types 0, 4 and 5
    // pass through unconverted.
    std::int32_t unitType;
    double value;
};

TEST_F(SystemValues, StartFromTheirDefaults)
{
    const NumberDefault numbers[] = {
        {21, 1, 0.7853981633975}, {22, 1, 1.0471975511966667}, {31, 2, 1010.4}, {32, 2, 1000.0},
        {33, 2, 300.4},           {58, 2, 0.004},              {81, 5, 591.0},  {82, 5, 441.0},
        {83, 2, 30.0},            {84, 5, 0.0},                {85, 5, 0.0},    {86, 2, 0.0},
        {87, 2, 1.5},             {88, 2, 1.4},                {522, 4, 0.0},   {523, 4, 0.0},
        {524, 4, 0.0},            {537, 4, 6378000.0},         {538, 4, 0.13},  {100, 5, 0.0},
        {1023, 5, 0.0},
    };
    for (const NumberDefault& expected : numbers) {
        std::int32_t unitType = -1;
        bool bMeasured = true, bAttr1 = false, bAttr2 = false;
        std::uint8_t flagByte = 9;
        ASSERT_EQ(SPL_GetSysInfo(expected.id, unitType, bMeasured, bAttr1, bAttr2, flagByte), RC_OK);
        EXPECT_EQ(unitType, expected.unitType) << expected.id;
        EXPECT_EQ(stored(expected.id), expected.value) << expected.id;
        EXPECT_TRUE(bAttr1 && bAttr2) << expected.id;
        EXPECT_EQ(flagByte, 0) << expected.id;
        // The entry must carry the id it is found under, so that a shifted table shows up here.
        EXPECT_EQ(SysPoolSimC::getInstance()->getEntry(expected.id)->id, expected.id);
    }
    EXPECT_EQ(text(11), "A1");
    EXPECT_EQ(text(72), "Ori");
    EXPECT_EQ(text(912), "S0");
    EXPECT_EQ(text(913), "");
    EXPECT_EQ(text(16), "") << "a text, as 11";
    // Unit type 0 marks a text, also for 16 and 913, whose text starts empty.
    for (std::uint16_t id : {11, 16, 72, 912, 913}) {
        EXPECT_EQ(SysPoolSimC::getInstance()->getEntry(id)->unitType, 0) << id;
    }

    for (std::uint16_t id = 0; id < 1024; ++id) {
        std::int32_t unitType = 0;
        bool bMeasured = false, bAttr1 = false, bAttr2 = false;
        std::uint8_t flagByte = 0;
        SPL_GetSysInfo(id, unitType, bMeasured, bAttr1, bAttr2, flagByte);
        // The full set of measured entries: all 1024 ids are walked, so an id flagged by mistake
        // fails just as a missing one does.
        const bool bExpected = id == 31 || id == 32 || id == 33 || id == 81 || id == 82 || id == 83 || id == 520 ||
                               id == 521;
        EXPECT_EQ(bMeasured, bExpected) << id;
    }
}

TEST_F(SystemValues, TemporaryItemsStartFromTheirDefaults)
{
    // Temporary items have defaults of their own. Most rows with HUGE_VAL are items without a
    // value yet, while 1000 starts at a real 0.0.
    const NumberDefault numbers[] = {{24, 1, 0.7853981633975}, {34, 2, 10.0},  {81, 5, 5900000.0},
                                     {82, 5, 4400000.0},       {83, 2, 500.0}, {0, 5, HUGE_VAL},
                                     {999, 5, HUGE_VAL}, {1004, 5, HUGE_VAL}, {1000, 5, 0.0}};
    for (const NumberDefault& expected : numbers) {
        const char* pText = nullptr;
        double display = 0.0, value = -1.0;
        std::int32_t unitType = -1;
        std::uint8_t flagByte = 9;
        ASSERT_EQ(TPL_GetValue(expected.id, pText, display, value, unitType, flagByte), RC_OK);
        EXPECT_EQ(unitType, expected.unitType) << expected.id;
        EXPECT_EQ(value, expected.value) << expected.id;
        EXPECT_EQ(flagByte, 0);
        // A number item gives no text pointer; a text item gives one even when its text is empty.
        EXPECT_EQ(pText, nullptr);
    }
}

TEST_F(SystemValues, UnknownIdAnswersNotAvailable)
{
    // Markers again: the refused read must leave 1.0 and 2.0 standing.
    double display = 1.0, value = 2.0;
    EXPECT_EQ(SPL_GetSysValue(1024, 23, display, value), RC_NOT_IMPL);
    EXPECT_EQ(display, 1.0);
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(SPL_SetSysValue(1024, 1.0, false), RC_NOT_IMPL);
    char buffer[18];
    EXPECT_EQ(SPL_GetSysString(1024, buffer), RC_NOT_IMPL);
    EXPECT_EQ(SPL_SetSysString(1024, "x"), RC_NOT_IMPL);
    const char* pText = nullptr;
    std::int32_t unitType = 0;
    std::uint8_t flagByte = 0;
    // The temporary pool reaches further than the system pool, so its first unknown id is 2070 and
    // not 1024.
    EXPECT_EQ(TPL_GetValue(2070, pText, display, value, unitType, flagByte), RC_NOT_IMPL);
    EXPECT_EQ(TPL_SetValue(2070, nullptr, 1.0, 2, 0, false), RC_NOT_IMPL);
    EXPECT_EQ(SPL_GetSysStringPtr(1024, pText), RC_NOT_IMPL);
    EXPECT_EQ(pText, nullptr);
}

// The record publishers write data words up to 2069 (COGO's inputs and the
// arc's records among them): the temporary pool holds each, unpublished
// until written, and a clear unsets them again.
TEST_F(SystemValues, TemporaryPoolHoldsThePublishersWordsUpTo2069)
{
    const char* pText = nullptr;
    double display = 0.0, value = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flagByte = 0;
    // The first id past the system pool's range, one in the middle and the last one the temporary
    // pool holds.
    for (const std::uint16_t id : {std::uint16_t{1024}, std::uint16_t{1500}, std::uint16_t{2069}}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(TPL_GetValue(id, pText, display, value, unitType, flagByte), RC_OK);
        EXPECT_EQ(HUGE_VAL, value) << "nobody published it";
        ASSERT_EQ(TPL_SetValue(id, nullptr, 12.5, 2, 0, false), RC_OK);
        ASSERT_EQ(TPL_GetValue(id, pText, display, value, unitType, flagByte), RC_OK);
        EXPECT_EQ(12.5, value);
    }
    ASSERT_EQ(TPL_Clear(), RC_OK);
    ASSERT_EQ(TPL_GetValue(2069, pText, display, value, unitType, flagByte), RC_OK);
    EXPECT_EQ(HUGE_VAL, value);
}

TEST_F(SystemValues, TextUpToSeventeenCharactersIsStoredALongerOneRefused)
{
    EXPECT_EQ(SPL_SetSysString(913, "ABCDEFGHIJKLMNOPQ"), RC_OK);
    EXPECT_EQ(text(913), "ABCDEFGHIJKLMNOPQ");
    // Despite its name, the code does not mean that a shortened text was stored: 18 characters are
    // refused as a whole and the 17 from before remain.
    EXPECT_EQ(SPL_SetSysString(913, "ABCDEFGHIJKLMNOPQR"), RC_TRUNCATED);
    EXPECT_EQ(text(913), "ABCDEFGHIJKLMNOPQ");
    // A short text over a long one must leave no tail of the old characters behind.
    EXPECT_EQ(SPL_SetSysString(913, "job"), RC_OK);
    EXPECT_EQ(text(913), "job");
    const char* pText = nullptr;
    EXPECT_EQ(SPL_GetSysStringPtr(913, pText), RC_OK);
    EXPECT_STREQ(pText, "job");
}

TEST_F(SystemValues, StringReadIntoNoBufferIsReported)
{
    EXPECT_NE(SPL_GetSysString(11, nullptr), RC_OK);
    // The null destination raises one assertion, and its expression is found in the debug output.
    // The count is then set back, so this intended failure does not linger.
    EXPECT_EQ(plat::assertFailures(), 1);
    EXPECT_NE(m_debug.text().find("pcDestination != 0"), std::string::npos);
    plat::resetAssertFailures();
}

TEST_F(SystemValues, WriteFromDisplayUnitsConvertsByTheEntrysUnitType)
{
    ASSERT_EQ(SPL_SetStaValue(41, 2), RC_OK); // international feet
    // 10 feet times 0.3048 gives 3.048 m, the value kept internally.
    EXPECT_EQ(SPL_SetSysValue(87, 10.0, true), RC_OK);
    EXPECT_DOUBLE_EQ(stored(87), 3.048);
    // A coordinate is never converted.
    EXPECT_EQ(SPL_SetSysValue(84, 10.0, true), RC_OK);
    EXPECT_EQ(stored(84), 10.0);
    // Feet are still chosen, but without the display flag 2.5 is already metres and is stored as
    // it is.
    EXPECT_EQ(SPL_SetSysValue(87, 2.5, false), RC_OK);
    EXPECT_EQ(stored(87), 2.5);
}

TEST_F(SystemValues, ValueThatCannotBeConvertedIsRefusedAndTheOldOneStays)
{
    // Value 40 is at its default 0, gon, where the range ends just below 400. The conversion fails
    // before anything is stored.
    EXPECT_EQ(SPL_SetSysValue(21, 400.0, true), SPL_RC_CONVERSION_FAILED);
    EXPECT_EQ(stored(21), 0.7853981633975);
    EXPECT_EQ(plat::assertFailures(), 2); // the range and the conversion result
    plat::resetAssertFailures();
}

TEST_F(SystemValues, HzVAndMeasuredReadsConsumeTheMeasurementAndGiveItsCode)
{
    double display = 0.0, value = 0.0;
    EXPECT_EQ(SPL_GetSysValue(21, 23, display, value), RC_OK); // before any measurement
    postMeasurement(0.5, 1.5, true, 10.0, TMC_ACCURACY_GUARANTEE);
    // Hands the posted measurement to the model. It stays pending until an angle or measured value
    // is read, and that read returns the measurement's code.
    BMM_UpdateMeasurement();
    ASSERT_TRUE(m_pCore->isMeasurementPending());
    EXPECT_EQ(SPL_GetSysValue(21, 23, display, value), TMC_ACCURACY_GUARANTEE);
    EXPECT_FALSE(m_pCore->isMeasurementPending());
    // The code stays until the next evaluated measurement.
    EXPECT_EQ(SPL_GetSysValue(21, 23, display, value), TMC_ACCURACY_GUARANTEE);
    EXPECT_EQ(SPL_GetSysValue(520, 23, display, value), TMC_ACCURACY_GUARANTEE);
    // 84 is neither an angle nor a measured value, so its read answers RC_OK whatever the last
    // measurement's code was.
    EXPECT_EQ(SPL_GetSysValue(84, 23, display, value), RC_OK);

    postMeasurement(0.5, 1.5, true, 10.0, TMC_ANGLE_OK);
    // For the same reason this read leaves the new measurement pending.
    EXPECT_EQ(SPL_GetSysValue(84, 23, display, value), RC_OK);
    EXPECT_TRUE(m_pCore->isMeasurementPending());
    // Before the model took it, the read gives the sight before, and the
    // new one stays pending until the model has taken it.
    EXPECT_EQ(SPL_GetSysValue(22, 23, display, value), TMC_ACCURACY_GUARANTEE);
    EXPECT_TRUE(m_pCore->isMeasurementPending());
    BMM_UpdateMeasurement();
    EXPECT_EQ(SPL_GetSysValue(22, 23, display, value), TMC_ANGLE_OK);
    EXPECT_FALSE(m_pCore->isMeasurementPending());
}

TEST_F(SystemValues, TemporaryTextItemGivesItsTextAndALongTextChangesNothing)
{
    // Unit type 0 makes 300 a text item; the number and the flag byte are kept beside the text.
    ASSERT_EQ(TPL_SetValue(300, "code", 4.0, 0, 3, false), RC_OK);
    const char* pText = nullptr;
    double display = 0.0, value = 0.0;
    std::int32_t unitType = -1;
    std::uint8_t flagByte = 0;
    ASSERT_EQ(TPL_GetValue(300, pText, display, value, unitType, flagByte), RC_OK);
    EXPECT_STREQ(pText, "code");
    EXPECT_EQ(value, 4.0);
    EXPECT_EQ(unitType, 0);
    EXPECT_EQ(flagByte, 3);

    // Refused as a whole: neither the type nor the flag byte change.
    EXPECT_EQ(TPL_SetValue(34, "ABCDEFGHIJKLMNOPQR", 1.0, 0, 7, false), RC_TRUNCATED);
    // The pointer still holds the text of item 300. Without this reset, a read that left it
    // untouched would look like a text in 34.
    pText = nullptr;
    ASSERT_EQ(TPL_GetValue(34, pText, display, value, unitType, flagByte), RC_OK);
    EXPECT_EQ(pText, nullptr);
    EXPECT_EQ(unitType, 2);
    EXPECT_EQ(value, 10.0);
    EXPECT_EQ(flagByte, 0);

    // No text given clears it.
    ASSERT_EQ(TPL_SetValue(300, nullptr, 0.0, 0, 0, false), RC_OK);
    ASSERT_EQ(TPL_GetValue(300, pText, display, value, unitType, flagByte), RC_OK);
    EXPECT_STREQ(pText, "");
}

TEST_F(SystemValues, TemporaryNumberIsConvertedAndClearRestoresTheDefaults)
{
    ASSERT_EQ(SPL_SetStaValue(40, 1), RC_OK); // degrees
    // With degrees chosen, 90 is kept as pi / 2 and is shown as 90 again on reading.
    ASSERT_EQ(TPL_SetValue(24, nullptr, 90.0, 1, 1, true), RC_OK);
    const char* pText = nullptr;
    double display = 0.0, value = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flagByte = 0;
    ASSERT_EQ(TPL_GetValue(24, pText, display, value, unitType, flagByte), RC_OK);
    EXPECT_DOUBLE_EQ(value, PI / 2);
    EXPECT_DOUBLE_EQ(display, 90.0);
    EXPECT_EQ(flagByte, 1);

    // 400 lies outside the open range of -360 to 360 degrees, so the stored pi / 2 stays.
    EXPECT_EQ(TPL_SetValue(24, nullptr, 400.0, 1, 0, true), SPL_RC_CONVERSION_FAILED);
    ASSERT_EQ(TPL_GetValue(24, pText, display, value, unitType, flagByte), RC_OK);
    EXPECT_DOUBLE_EQ(value, PI / 2);
    // The refused conversion raised assertions that are not counted here; they are cleared before
    // going on.
    plat::resetAssertFailures();

    EXPECT_EQ(TPL_Clear(), RC_OK);
    ASSERT_EQ(TPL_GetValue(24, pText, display, value, unitType, flagByte), RC_OK);
    EXPECT_EQ(value, 0.7853981633975);
    EXPECT_EQ(flagByte, 0);
}

TEST_F(SystemValues, Values570To572AreStoredUnconvertedWithTheirFlag)
{
    // US survey feet are chosen so that a conversion would show: 1.5 taken as feet would come back
    // as about 0.457.
    ASSERT_EQ(SPL_SetStaValue(41, 1), RC_OK);
    EXPECT_EQ(SPL_SetValues570To572(1, 1.5, -2.5, 3.5), RC_OK);
    EXPECT_EQ(stored(570), 1.5);
    EXPECT_EQ(stored(571), -2.5);
    EXPECT_EQ(stored(572), 3.5);
    std::int16_t flag = 0;
    // The first argument of the call above ends up in status value 168.
    SPL_GetStaValue(168, flag);
    EXPECT_EQ(flag, 1);
}

// Conversions to and from display units, with the constants the
// instrument uses.
struct UnitCase {
    // Written to status value 40 for angles and to 41 for lengths.
    std::int16_t unit;
    // Radians for angles, metres for lengths.
    double internal;
    double display;
};

using Conversion = SimTest;

TEST_F(Conversion, AnglesInEveryUnit)
{
    // In DD.MMSS, 90.5 degrees is 90 degrees 30 minutes, so 90.3000. The display value carries a
    // further 0.000001, a hundredth of a second, which the way back drops: counted in, it would be
    // about 5e-8 rad, well above the tolerance of 1e-9.
    const UnitCase cases[] = {
        {0, PI / 2, 100.0},                           // gon
        {0, 1.0, 1.0 / PI * 200.0},
        {1, PI, 180.0},                               // decimal degrees
        {1, 0.25, 0.25 / PI * 180.0},
        {3, PI / 4, 800.0},                           // mil
        {2, 90.5 * PI / 180.0, 90.300001},            // DD.MMSS
    };
    for (const UnitCase& c : cases) {
        ASSERT_EQ(SPL_SetStaValue(40, c.unit), RC_OK);
        double out = 0.0;
        EXPECT_EQ(SPL_ConvertToDisplay(22, c.internal, 1, out), RC_OK) << c.unit;
        EXPECT_NEAR(out, c.display, 1e-9) << c.unit;
        EXPECT_EQ(SPL_ConvertFromDisplay(c.display, 1, out), RC_OK) << c.unit;
        EXPECT_NEAR(out, c.internal, 1e-9) << c.unit;
    }
}

TEST_F(Conversion, AngleConstantsAreTakenAsWritten)
{
    double out = 0.0;
    ASSERT_EQ(SPL_ConvertFromDisplay(399.9, 1, out), RC_OK);
    // Compared exactly, so the operations must be in the same order as in the conversion: multiply
    // by pi, then divide by 200. Another grouping can change the last bit.
    EXPECT_EQ(out, 399.9 * 3.14159265358979 / 200);
    ASSERT_EQ(SPL_ConvertToDisplay(22, 1.0, 1, out), RC_OK);
    EXPECT_EQ(out, 1.0 / 3.14159265358979 * 200);
}

TEST_F(Conversion, LengthsInEveryUnit)
{
    // In FF.IISS, 1 m is 3 feet 3.37 inches. The 0.37 inch is rounded to 6 sixteenths, which gives
    // 3.0306, again with 0.000001 on top.
    const UnitCase cases[] = {
        {0, 12.5, 12.5},            // metre
        {1, 1200.0 / 3937 * 10, 10.0}, // US survey feet
        {2, 0.3048 * 3, 3.0},       // feet
        {7, 1.0, 3.030601},         // FF.IISS
    };
    for (const UnitCase& c : cases) {
        ASSERT_EQ(SPL_SetStaValue(41, c.unit), RC_OK);
        double out = 0.0;
        EXPECT_EQ(SPL_ConvertToDisplay(31, c.internal, 2, out), RC_OK) << c.unit;
        EXPECT_NEAR(out, c.display, 1e-9) << c.unit;
    }
    ASSERT_EQ(SPL_SetStaValue(41, 7), RC_OK);
    double out = 0.0;
    EXPECT_EQ(SPL_ConvertFromDisplay(3.030601, 2, out), RC_OK);
    // The rounding to sixteenths is not undone: 3 feet 3 6/16 inches is 39.375 inches, times
    // 0.0254 gives 1.000125 m and not 1 m. That is why the loop above checks one direction only.
    EXPECT_NEAR(out, 1.000125, 1e-12);
    ASSERT_EQ(SPL_SetStaValue(41, 1), RC_OK);
    EXPECT_EQ(SPL_ConvertFromDisplay(10.0, 2, out), RC_OK);
    EXPECT_EQ(out, 10.0 * (1200.0 / 3937.0));
}

// The atmosphere pages show and take pressure and temperature in the units
// of the settings (short 43 and 42), while the instrument keeps hPa and
// degrees C: 760 typed with mmHg chosen was once kept as 760 hPa.
TEST_F(Conversion, PressureAndTemperatureInTheSettingsUnits)
{
    struct Case {
        // The status value that holds the unit: 43 for pressure, 42 for temperature.
        std::uint16_t unitId;
        std::int16_t unit;
        std::int32_t unitType;
        double internal;
        double display;
    };
    // The Fahrenheit rows follow 20 * 9 / 5 + 32 = 68, and -40 is the point where both scales
    // agree.
    const Case cases[] = {
        {43, 0, 7, 1013.25, 1013.25},                    // hPa
        {43, 2, 7, 1013.25, 1013.25},                    // mbar, the same
        {43, 1, 7, 1013.25, 1013.25 * 0.750061682704170}, // mmHg: 760.0
        {43, 4, 7, 1013.25, 1013.25 * 0.0295299830714},   // inHg: 29.92
        {43, 3, 7, 955.0, 955.0},                        // no unit of its own: hPa
        {42, 0, 6, 20.0, 20.0},                          // degrees C
        {42, 1, 6, 20.0, 68.0},                          // degrees F
        {42, 1, 6, -40.0, -40.0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SPL_SetStaValue(c.unitId, c.unit), RC_OK);
        double out = 0.0;
        EXPECT_EQ(SPL_ConvertToDisplay(0, c.internal, c.unitType, out), RC_OK) << c.unitId << " " << c.unit;
        EXPECT_NEAR(out, c.display, 1e-9) << c.unitId << " " << c.unit;
        EXPECT_EQ(SPL_ConvertFromDisplay(c.display, c.unitType, out), RC_OK) << c.unitId << " " << c.unit;
        EXPECT_NEAR(out, c.internal, 1e-9) << c.unitId << " " << c.unit;
    }
    ASSERT_EQ(SPL_SetStaValue(43, 1), RC_OK);
    double out = 0.0;
    EXPECT_EQ(SPL_ConvertFromDisplay(760.0, 7, out), RC_OK);
    EXPECT_NEAR(out, 1013.25, 1e-9) << "760 mmHg is the standard atmosphere";
    // An unset pressure is no error: it stays unset and the call still succeeds, where a plain
    // multiplication would be out of place.
    EXPECT_EQ(SPL_ConvertFromDisplay(HUGE_VAL, 7, out), RC_OK);
    EXPECT_TRUE(isUnset(out));
    // Each of the two depends only on its own unit.
    ASSERT_EQ(SPL_SetStaValue(42, 0), RC_OK);
    EXPECT_EQ(SPL_ConvertToDisplay(0, 20.0, 6, out), RC_OK);
    EXPECT_EQ(out, 20.0);
}

TEST_F(Conversion, UnitWithoutMeaningGivesUnsetAndFailure)
{
    // These units are below the maximum of 7, so the setting accepts them, but no length
    // conversion exists for them. The output must be overwritten with unset, not left at 0.0.
    for (std::int16_t unit : {3, 4, 5, 6}) {
        ASSERT_EQ(SPL_SetStaValue(41, unit), RC_OK);
        double out = 0.0;
        EXPECT_EQ(SPL_ConvertToDisplay(31, 1.0, 2, out), SPL_RC_CONVERSION_FAILED) << unit;
        EXPECT_TRUE(isUnset(out));
        EXPECT_EQ(SPL_ConvertFromDisplay(1.0, 2, out), SPL_RC_CONVERSION_FAILED) << unit;
        EXPECT_TRUE(isUnset(out));
    }
    // The angle unit cannot be set above 3; a value written around the
    // maximum still converts to nothing.
    StaPoolSimC::getInstance()->getEntry(40)->value = 4;
    double out = 0.0;
    EXPECT_EQ(SPL_ConvertToDisplay(22, 1.0, 1, out), SPL_RC_CONVERSION_FAILED);
    EXPECT_TRUE(isUnset(out));
    EXPECT_EQ(SPL_ConvertFromDisplay(1.0, 1, out), SPL_RC_CONVERSION_FAILED);
    EXPECT_TRUE(isUnset(out));
}

TEST_F(Conversion, UnsetAndOtherUnitTypesPassUnchanged)
{
    double out = 0.0;
    // Unset goes through before the unit is looked at: for an angle, HUGE_VAL would otherwise fail
    // the range check.
    for (std::int32_t unitType : {0, 1, 2, 4, 5, 8}) {
        EXPECT_EQ(SPL_ConvertToDisplay(21, HUGE_VAL, unitType, out), RC_OK);
        EXPECT_EQ(out, HUGE_VAL);
        EXPECT_EQ(SPL_ConvertFromDisplay(HUGE_VAL, unitType, out), RC_OK);
        EXPECT_EQ(out, HUGE_VAL);
    }
    ASSERT_EQ(SPL_SetStaValue(41, 1), RC_OK);
    // With US survey feet chosen, a value treated as a length would come out near 404.4. Types 6
    // and 7 pass unchanged because 42 and 43 are at 0, degrees C and hPa.
    for (std::int32_t unitType : {0, 4, 5, 6, 7}) {
        EXPECT_EQ(SPL_ConvertToDisplay(81, 123.25, unitType, out), RC_OK);
        EXPECT_EQ(out, 123.25);
        EXPECT_EQ(SPL_ConvertFromDisplay(123.25, unitType, out), RC_OK);
        EXPECT_EQ(out, 123.25);
    }
}

TEST_F(Conversion, AngleOutsideTheUnitsRangeIsReportedAndUnset)
{
    struct RangeCase {
        std::int16_t unit;
        double inside;
        double outside;
        // The text of the failed assertion, searched for in the debug output.
        const char* expression;
    };
    // The limits themselves are outside: 399.9 gon passes, 400.0 fails. The degree row checks the
    // lower end, the other two the upper.
    const RangeCase cases[] = {
        {0, 399.9, 400.0, "dMmiAngle > MINGONANGLE && dMmiAngle < MAXGONANGLE"},
        {1, -359.9, -360.0, "dMmiAngle > MINDECANGLE && dMmiAngle < MAXDECANGLE"},
        {3, 6399.0, 6400.0, "dMmiAngle > MINMILANGLE && dMmiAngle < MAXMILANGLE"},
    };
    for (const RangeCase& c : cases) {
        ASSERT_EQ(SPL_SetStaValue(40, c.unit), RC_OK);
        // Cleared for each row, so that the text or count of the row before cannot satisfy this
        // one.
        m_debug.clear();
        plat::resetAssertFailures();
        double out = 0.0;
        EXPECT_EQ(SPL_ConvertFromDisplay(c.inside, 1, out), RC_OK) << c.unit;
        EXPECT_EQ(plat::assertFailures(), 0);
        EXPECT_EQ(SPL_ConvertFromDisplay(c.outside, 1, out), SPL_RC_CONVERSION_FAILED) << c.unit;
        EXPECT_TRUE(isUnset(out));
        EXPECT_EQ(plat::assertFailures(), 1);
        EXPECT_NE(m_debug.text().find(c.expression), std::string::npos) << m_debug.text();
    }
    // DD.MMSS has a range as well: a full 360 is refused, as in decimal degrees.
    ASSERT_EQ(SPL_SetStaValue(40, 2), RC_OK);
    double out = 0.0;
    EXPECT_EQ(SPL_ConvertFromDisplay(360.0, 1, out), SPL_RC_CONVERSION_FAILED);
    EXPECT_TRUE(isUnset(out));
    plat::resetAssertFailures();
}

TEST_F(Conversion, HzCountedTheOtherWayIsMirroredForHzOnly)
{
    ASSERT_EQ(SPL_SetStaValue(171, 1), RC_OK);
    double out = 0.0;
    // Towards the display, the id decides: 21 is mirrored, 22 is not, though both have unit type
    // 1. 0.5 rad becomes 2 pi - 0.5, about 368.17 gon, while 22 shows about 31.83 gon.
    ASSERT_EQ(SPL_ConvertToDisplay(21, 0.5, 1, out), RC_OK);
    EXPECT_EQ(out, std::fmod(TWO_PI - 0.5, TWO_PI) / PI * 200.0);
    ASSERT_EQ(SPL_ConvertToDisplay(22, 0.5, 1, out), RC_OK);
    EXPECT_EQ(out, 0.5 / PI * 200.0);

    // From display, only the Hz unit type mirrors.
    ASSERT_EQ(SPL_ConvertFromDisplay(100.0, 8, out), RC_OK);
    EXPECT_NEAR(out, TWO_PI - PI / 2, 1e-12);
    ASSERT_EQ(SPL_ConvertFromDisplay(100.0, 1, out), RC_OK);
    EXPECT_NEAR(out, PI / 2, 1e-12);
    // With the direction set back, type 8 converts just as type 1 does.
    ASSERT_EQ(SPL_SetStaValue(171, 0), RC_OK);
    ASSERT_EQ(SPL_ConvertFromDisplay(100.0, 8, out), RC_OK);
    EXPECT_NEAR(out, PI / 2, 1e-12);
}

} // namespace
