// Typed access to the data words for the format engine: which value, flag
// and result come back, and in which unit the simulated OS converts them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

#include "frt_fixture.h"
#include "ioa/dataword.h"
#include "ioa/frtformat.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/sim_fixture.h"

namespace {

using frttest::dataId;

// Puts numbers and texts into the simulated OS's data words and checks what DataWordAccessC makes
// of them. A data id names the word, its unit class, its unit code and flags; getConverted() turns
// that into a pointer to a value or text plus a result code, while get() and set() work on a bare
// word number. The unit may come from the id itself, from the format's letters or from the
// instrument's settings. The export factors are static and outlive a test, so they are put back
// after each one.
class DataWordAccess : public simtest::SimTest {
protected:
    void TearDown() override
    {
        DataWordAccessC::s_dLengthFactor = 1.0;
        DataWordAccessC::s_dAngleFactor = 1.0;
        DataWordAccessC::s_dTemperatureFactor = 1.0;
        DataWordAccessC::s_dPressureFactor = 1.0;
        // The line source is a local of the test body and already gone here, so the access must
        // not keep its pointer.
        m_access.setCurrentLineSource(nullptr);
        SimTest::TearDown();
    }

    // A null text makes the word hold a number. The unit type decides whether getConverted()
    // converts it to the data id's unit or hands it over as it is.
    static void setNumber(std::uint16_t i_word, double i_value, std::int32_t i_unitType)
    {
        ASSERT_EQ(RC_OK, olmetSetTempValue(i_word, nullptr, i_value, i_unitType, 255, 0));
    }

    // The counterpart of setNumber(): with a text given, the word counts as text, and a read as a
    // number finds nothing.
    static void setText(std::uint16_t i_word, const char* i_pText)
    {
        ASSERT_EQ(RC_OK, olmetSetTempValue(i_word, i_pText, 0.0, 0, 255, 0));
    }

    // The id is passed by reference because the read changes its flags. When no value comes back
    // the result is NaN, which equals nothing, so a caller's comparison fails instead of passing
    // on an old number.
    double readDouble(FrtDataIdC& io_id, std::int16_t i_expected = FRT_OK)
    {
        const void* pValue = nullptr;
        EXPECT_EQ(m_access.getConverted(&io_id, &pValue, FrtDataIdC::TYPE_DOUBLE), i_expected);
        return pValue != nullptr ? *static_cast<const double*>(pValue) : NAN;
    }

    // Any result but FRT_OK becomes "(missing)", so one string comparison covers both text and
    // result. The text is copied, so a later read cannot change it.
    std::string readText(FrtDataIdC& io_id)
    {
        const void* pValue = nullptr;
        if (m_access.getConverted(&io_id, &pValue, FrtDataIdC::TYPE_TEXT) != FRT_OK) {
            return "(missing)";
        }
        return static_cast<const char*>(pValue);
    }

    DataWordAccessC m_access;
};

TEST_F(DataWordAccess, NegativeNumbersSetTheDataIdsFlag)
{
    FrtDataIdC distance = dataId(88, FrtDataIdC::CLASS_DISTANCE, 20, 0);
    setNumber(88, -0.5, DataWordAccessC::UNIT_CONVERTED);
    EXPECT_DOUBLE_EQ(readDouble(distance), -0.5);
    EXPECT_NE(distance.m_lFlags & FrtDataIdC::FLAG_NEGATIVE, 0);
    // The same id is read again, so the flag set by -0.5 has to be cleared and not merely left
    // unset.
    setNumber(88, 0.5, DataWordAccessC::UNIT_CONVERTED);
    EXPECT_DOUBLE_EQ(readDouble(distance), 0.5);
    EXPECT_EQ(distance.m_lFlags & FrtDataIdC::FLAG_NEGATIVE, 0);

    // Plain numbers too, whatever the class; not for values out of range.
    FrtDataIdC plain = dataId(89, 7, 0, 0);
    setNumber(89, -2.0, DataWordAccessC::UNIT_PLAIN);
    EXPECT_DOUBLE_EQ(readDouble(plain), -2.0);
    EXPECT_NE(plain.m_lFlags & FrtDataIdC::FLAG_NEGATIVE, 0);
    // Although 1e11 is positive, the flag from -2.0 stays: a read that finds no value does not
    // touch it.
    setNumber(89, 1e11, DataWordAccessC::UNIT_PLAIN);
    readDouble(plain, FRT_NOT_FOUND);
    EXPECT_NE(plain.m_lFlags & FrtDataIdC::FLAG_NEGATIVE, 0) << "a value out of range leaves the flag";
}

TEST_F(DataWordAccess, ExportFactorsOnlyWithFlagBitOne)
{
    // Four different factors, so that one applied to the wrong class shows in the result.
    DataWordAccessC::s_dLengthFactor = 1000.0;
    DataWordAccessC::s_dAngleFactor = 2.0;
    DataWordAccessC::s_dTemperatureFactor = 3.0;
    DataWordAccessC::s_dPressureFactor = 4.0;
    // Units the OS leaves as they are: radians, metres, Celsius, hPa.
    struct CaseS {
        std::uint8_t unitClass;
        std::uint8_t unitCode;
        std::int32_t flags;
        double expected;
    };
    const CaseS cases[] = {
        {FrtDataIdC::CLASS_DISTANCE, 20, 0, 1.5},   {FrtDataIdC::CLASS_DISTANCE, 20, 1, 1500.0},
        {FrtDataIdC::CLASS_ANGLE, 10, 0, 1.5},      {FrtDataIdC::CLASS_ANGLE, 10, 1, 3.0},
        {FrtDataIdC::CLASS_TEMPERATURE, 30, 1, 4.5}, {FrtDataIdC::CLASS_PRESSURE, 42, 1, 6.0},
        {FrtDataIdC::CLASS_NONE, 0, 1, 1.5},
    };
    // One stored 1.5 serves every case. With the flag it gives 1.5 * 1000 = 1500 for a distance
    // and 1.5 * 2 = 3 for an angle; a value without a unit class stays 1.5 even with the flag.
    setNumber(90, 1.5, DataWordAccessC::UNIT_CONVERTED);
    for (const CaseS& c : cases) {
        FrtDataIdC id = dataId(90, c.unitClass, c.unitCode, c.flags);
        EXPECT_DOUBLE_EQ(readDouble(id), c.expected) << int(c.unitClass) << " " << c.flags;
    }
    // A number used as it is is never scaled.
    setNumber(90, 1.5, DataWordAccessC::UNIT_PLAIN);
    FrtDataIdC plain = dataId(90, FrtDataIdC::CLASS_DISTANCE, 0, 1);
    EXPECT_DOUBLE_EQ(readDouble(plain), 1.5);
}

// Each unit code reaches the OS as its selector, and the OS converts: a
// format that names feet or gon gets feet or gon, not metres or radians.
// Code 1 follows the instrument's settings (shorts 40-43).
TEST_F(DataWordAccess, UnitCodesConvertIntoTheUnitTheyName)
{
    constexpr double PI = 3.14159265358979;
    struct CaseS {
        std::uint8_t unitClass;
        std::uint8_t unitCode;
        double value;
        double expected;
    };
    // A full circle is 400 in code 11, 360 in code 13 and 6400 in code 14. Code 12 writes degrees,
    // minutes and seconds as digits: 108 degrees and 0.44 seconds become 108.000044, two decimals
    // for the minutes, two for the seconds, then their hundredths. For temperature, 20 * 9 / 5 +
    // 32 = 68.
    const CaseS cases[] = {
        {FrtDataIdC::CLASS_ANGLE, 10, 1.0, 1.0},
        {FrtDataIdC::CLASS_ANGLE, 11, 1.0, 200.0 / PI},
        {FrtDataIdC::CLASS_ANGLE, 13, 1.0, 180.0 / PI},
        {FrtDataIdC::CLASS_ANGLE, 12, (108.0 + 0.44 / 3600.0) * PI / 180.0, 108.000044},
        {FrtDataIdC::CLASS_ANGLE, 14, 1.0, 3200.0 / PI},
        {FrtDataIdC::CLASS_DISTANCE, 20, 100.0, 100.0},
        {FrtDataIdC::CLASS_DISTANCE, 21, 100.0, 100.0 / 0.3048},
        {FrtDataIdC::CLASS_DISTANCE, 22, 100.0, 100.0 * 3937.0 / 1200.0},
        {FrtDataIdC::CLASS_TEMPERATURE, 30, 20.0, 20.0},
        {FrtDataIdC::CLASS_TEMPERATURE, 32, 20.0, 68.0},
        {FrtDataIdC::CLASS_PRESSURE, 42, 1013.25, 1013.25},
        {FrtDataIdC::CLASS_PRESSURE, 41, 1013.25, 760.0},
        {FrtDataIdC::CLASS_PRESSURE, 43, 1013.25, 29.921},
    };
    for (const CaseS& c : cases) {
        setNumber(90, c.value, DataWordAccessC::UNIT_CONVERTED);
        FrtDataIdC id = dataId(90, c.unitClass, c.unitCode, 0);
        // The comparison with CLASS_PRESSURE counts as 1 or 0, so pressures, whose expected values
        // are rounded, get a tolerance of 1e-3 and the rest 1e-9. That is fine enough to check the
        // last digits of 108.000044.
        EXPECT_NEAR(readDouble(id), c.expected, 1e-3 * (c.unitClass == FrtDataIdC::CLASS_PRESSURE) + 1e-9)
            << int(c.unitClass) << " code " << int(c.unitCode);
    }

    // Code 1: the instrument's gon and international feet.
    ASSERT_EQ(RC_OK, olmetSetSysShort(40, 0));
    ASSERT_EQ(RC_OK, olmetSetSysShort(41, 2));
    // One stored 1.0 is read through both settings: as an angle it gives about 63.66, as a
    // distance about 3.281.
    setNumber(90, 1.0, DataWordAccessC::UNIT_CONVERTED);
    FrtDataIdC angle = dataId(90, FrtDataIdC::CLASS_ANGLE, 1, 0);
    EXPECT_DOUBLE_EQ(readDouble(angle), 200.0 / PI);
    FrtDataIdC length = dataId(90, FrtDataIdC::CLASS_DISTANCE, 1, 0);
    EXPECT_DOUBLE_EQ(readDouble(length), 1.0 / 0.3048);
    ASSERT_EQ(RC_OK, olmetSetSysShort(41, 0));
}

TEST_F(DataWordAccess, MissingWordsTypesAndValuesAnswerThree)
{
    // Starts as null, so that the check below shows a failed read leaves the caller's pointer
    // alone.
    const void* pValue = nullptr;
    FrtDataIdC id = dataId(2070, FrtDataIdC::CLASS_DISTANCE, 0, 0);
    EXPECT_EQ(m_access.getConverted(&id, &pValue, FrtDataIdC::TYPE_DOUBLE), FRT_NOT_FOUND) << "no such word";
    EXPECT_EQ(pValue, nullptr);

    // Class 9 does not exist. That spoils a number that has to be converted but not a text: the
    // same id reads A1 below.
    FrtDataIdC word = dataId(91, 9, 0, 0);
    setNumber(91, 1.0, DataWordAccessC::UNIT_CONVERTED);
    readDouble(word, FRT_NOT_FOUND);   // no such unit class
    setNumber(91, 1.0, 2);
    readDouble(word, FRT_NOT_FOUND);   // a unit type that is neither 3 nor 4
    setText(91, "A1");
    readDouble(word, FRT_NOT_FOUND);
    EXPECT_EQ(readText(word), "A1");
    setText(91, "");
    EXPECT_EQ(readText(word), "(missing)") << "an empty text is a missing value";
    // The types are not converted into each other: a number is missing when read as text, just as
    // A1 was when read as a number.
    setNumber(91, 1.0, DataWordAccessC::UNIT_PLAIN);
    EXPECT_EQ(readText(word), "(missing)");

    // A null id has a result of its own, apart from a value that is not there.
    EXPECT_EQ(m_access.getConverted(nullptr, &pValue, FrtDataIdC::TYPE_DOUBLE), FRT_NULL);
    EXPECT_EQ(m_access.getNothing(), FRT_NOT_FOUND);
}

TEST_F(DataWordAccess, GetReadsNumbersAndTextsByType)
{
    const void* pValue = nullptr;
    // get() knows no data id and so no unit: a number of unit type 5 comes back as stored, while
    // getConverted() takes just the two types it knows.
    setNumber(92, 7.25, 5);
    ASSERT_EQ(m_access.get(92, &pValue, FrtDataIdC::TYPE_DOUBLE), FRT_OK);
    EXPECT_DOUBLE_EQ(*static_cast<const double*>(pValue), 7.25);
    EXPECT_EQ(m_access.get(92, &pValue, FrtDataIdC::TYPE_TEXT), FRT_NOT_FOUND);
    // An infinite number counts as no value.
    setNumber(92, HUGE_VAL, 5);
    EXPECT_EQ(m_access.get(92, &pValue, FrtDataIdC::TYPE_DOUBLE), FRT_NOT_FOUND);
    setText(92, "STN");
    ASSERT_EQ(m_access.get(92, &pValue, FrtDataIdC::TYPE_TEXT), FRT_OK);
    EXPECT_STREQ(static_cast<const char*>(pValue), "STN");
    EXPECT_EQ(m_access.get(92, &pValue, FrtDataIdC::TYPE_DOUBLE), FRT_NOT_FOUND);
    EXPECT_EQ(m_access.get(2070, &pValue, FrtDataIdC::TYPE_DOUBLE), FRT_NOT_FOUND);
}

TEST_F(DataWordAccess, AngleFlagWordIsWordThousandFourCutToEightBits)
{
    EXPECT_EQ(m_access.getAngleFlagWord(), 255) << "the cleared word holds no number";
    // The fraction is cut off and the low eight bits are kept: 258.9 becomes 258, and 258 - 256 =
    // 2.
    setNumber(DataWordAccessC::WORD_ANGLE_FLAG, 258.9, DataWordAccessC::UNIT_PLAIN);
    EXPECT_EQ(m_access.getAngleFlagWord(), 2);
    setNumber(DataWordAccessC::WORD_ANGLE_FLAG, HUGE_VAL, DataWordAccessC::UNIT_PLAIN);
    EXPECT_EQ(m_access.getAngleFlagWord(), 255);
    // The digit in a text is not read as a number, so the answer is 255, as for an empty or
    // infinite word.
    setText(DataWordAccessC::WORD_ANGLE_FLAG, "7");
    EXPECT_EQ(m_access.getAngleFlagWord(), 255);
}

TEST_F(DataWordAccess, SetWritesTypedValuesAsNumbersOrTexts)
{
    const void* pValue = nullptr;
    const std::int16_t minus = -12;
    // Above 2147483647, the largest signed 32-bit number: taken as signed, it would come back
    // negative.
    const std::uint32_t big = 4000000000u;
    // A number read without 'l' comes as a double and stays one: as a
    // float it would be 2512345.75.
    const double millions = 2512345.678;
    const double value = 3.5;
    struct CaseS {
        std::uint8_t type;
        const void* pValue;
        double expected;
    };
    const CaseS cases[] = {
        {FrtDataIdC::TYPE_INT16, &minus, -12.0},
        {FrtDataIdC::TYPE_UINT32, &big, 4000000000.0},
        {FrtDataIdC::TYPE_FLOAT, &millions, 2512345.678},
        {FrtDataIdC::TYPE_DOUBLE, &value, 3.5},
        {FrtDataIdC::TYPE_NONE, &value, 0.0},
    };
    // The cases share word 93. TYPE_NONE comes right after 3.5, so its 0.0 was really written and
    // is not what the word held before.
    for (const CaseS& c : cases) {
        ASSERT_EQ(m_access.set(93, c.pValue, c.type), FRT_OK) << int(c.type);
        ASSERT_EQ(m_access.get(93, &pValue, FrtDataIdC::TYPE_DOUBLE), FRT_OK);
        EXPECT_DOUBLE_EQ(*static_cast<const double*>(pValue), c.expected) << int(c.type);
    }

    const double largest = DBL_MAX;
    // FRT_OK does not prove that the value reached the word: it still reads 0.0, as the loop's
    // last case left it.
    EXPECT_EQ(m_access.set(93, &largest, FrtDataIdC::TYPE_DOUBLE), FRT_OK);
    ASSERT_EQ(m_access.get(93, &pValue, FrtDataIdC::TYPE_DOUBLE), FRT_OK);
    EXPECT_DOUBLE_EQ(*static_cast<const double*>(pValue), 0.0) << "the largest double is not written";

    EXPECT_EQ(m_access.set(93, "PT 17", FrtDataIdC::TYPE_TEXT), FRT_OK);
    ASSERT_EQ(m_access.get(93, &pValue, FrtDataIdC::TYPE_TEXT), FRT_OK);
    EXPECT_STREQ(static_cast<const char*>(pValue), "PT 17");
    // As a character just the first one of XYZ is stored, and it reads back as a text.
    EXPECT_EQ(m_access.set(93, "XYZ", FrtDataIdC::TYPE_CHAR), FRT_OK);
    ASSERT_EQ(m_access.get(93, &pValue, FrtDataIdC::TYPE_TEXT), FRT_OK);
    EXPECT_STREQ(static_cast<const char*>(pValue), "X");

    // This text has 21 characters. It is refused, not cut to fit.
    EXPECT_EQ(m_access.set(93, "a text longer than 17", FrtDataIdC::TYPE_TEXT), FRT_NOT_FOUND);
    EXPECT_EQ(m_access.set(2070, &value, FrtDataIdC::TYPE_DOUBLE), FRT_NOT_FOUND);
    EXPECT_EQ(m_access.set(93, nullptr, FrtDataIdC::TYPE_DOUBLE), FRT_NULL);
    // An unknown type is reported like a missing word, a null value with its own result.
    EXPECT_EQ(m_access.set(93, &value, 13), FRT_NOT_FOUND);
    FrtDataIdC id = dataId(94, 0, 0, 0);
    EXPECT_EQ(m_access.setForDataId(&id, &value, FrtDataIdC::TYPE_DOUBLE), FRT_OK);
    ASSERT_EQ(m_access.get(94, &pValue, FrtDataIdC::TYPE_DOUBLE), FRT_OK);
    EXPECT_DOUBLE_EQ(*static_cast<const double*>(pValue), 3.5);
}

// The line being formatted, as the format engine reports it.
class LineSource : public FrtCurrentLineSourceC {
public:
    FrtDataLineC* getCurrentLine() override { return m_pLine; }
    // Borrowed from the test, which has to keep the line alive while this source is set.
    FrtDataLineC* m_pLine = nullptr;
};

TEST_F(DataWordAccess, UnitCharacterWordNamesTheUnitOfTheLinesNextValue)
{
    // The word's own text is what a read falls back on when no unit can be named.
    setText(DataWordAccessC::WORD_UNIT_CHAR, ".");
    FrtDataIdC unitChar = dataId(DataWordAccessC::WORD_UNIT_CHAR, 0, 0, 0);
    EXPECT_EQ(readText(unitChar), ".") << "no line is being formatted";

    FrtDataLineC line;
    line.clear(FrtLineKeyC());
    // The unit character's id comes first, then one without a unit, then an angle and a distance.
    // The checks below rely on these positions 0 to 3.
    line.addDataId(unitChar);
    line.addDataId(dataId(5, FrtDataIdC::CLASS_NONE, 0, 0));
    line.addDataId(dataId(21, FrtDataIdC::CLASS_ANGLE, 13, 0));
    line.addDataId(dataId(88, FrtDataIdC::CLASS_DISTANCE, 20, 0));
    LineSource source;
    source.m_pLine = &line;
    m_access.setCurrentLineSource(&source);
    FrtDataIdC* pId = nullptr;
    // getDataId() also makes the id the line's current one, and the search for the next unit
    // starts behind it. From 0 it skips the id without a unit and finds the angle, from 2 it finds
    // the distance, and from 3 nothing is left.
    ASSERT_EQ(line.getDataId(0, &pId), FRT_OK);
    EXPECT_EQ(readText(*pId), "3");
    ASSERT_EQ(line.getDataId(2, &pId), FRT_OK);
    // The id passed in is not the line's own but the separate unitChar: the current position in
    // the line decides, not the object read.
    EXPECT_EQ(readText(unitChar), "0") << "the search starts behind the current data id";
    ASSERT_EQ(line.getDataId(3, &pId), FRT_OK);
    EXPECT_EQ(readText(unitChar), ".");

    // Unit code 1 takes the instrument's setting.
    line.m_dataIds[2].m_ucUnitCode = 1;
    // With code 1 the character follows short 40: the angle that gave 3 under its own code 13 now
    // gives 4.
    ASSERT_EQ(RC_OK, olmetSetSysShort(40, 2));
    ASSERT_EQ(line.getDataId(0, &pId), FRT_OK);
    EXPECT_EQ(readText(unitChar), "4");

    // Unit code 0: the format's named letter ("#WG": gon, whatever the
    // instrument shows); without one the character stays ".".
    line.m_dataIds[2].m_ucUnitCode = 0;
    auto pFormat = std::make_unique<FrtFormatC>();
    ASSERT_EQ(m_access.setFormat(pFormat.get()), FRT_OK);
    // Short 40 is still 2 here, yet it does not step in: for this character, code 0 without a
    // letter names no unit.
    EXPECT_EQ(readText(unitChar), ".");
    pFormat->setUnitLetter(FRT_UNIT_ANGLE, 'G');
    // The character is not the last digit of the unit code: the letter G stands for code 11, but
    // its character is 2.
    EXPECT_EQ(readText(unitChar), "2");

    // get() reads the bare word, so the character worked out above exists in getConverted()'s
    // answer alone.
    const void* pValue = nullptr;
    ASSERT_EQ(m_access.get(DataWordAccessC::WORD_UNIT_CHAR, &pValue, FrtDataIdC::TYPE_TEXT), FRT_OK);
    EXPECT_STREQ(static_cast<const char*>(pValue), ".") << "the word itself is left as it is";
}

// A data id of unit code 0 leaves its unit to the format: the unit letter
// the format's text names decides; where the text names no letter of that
// kind, the instrument's setting holds (codes 0 and 1 both mean it). A data
// id's own code always holds.
TEST_F(DataWordAccess, UnitCodeZeroTakesTheLetterTheFormatNamesElseTheInstrumentsSetting)
{
    auto pFormat = std::make_unique<FrtFormatC>();
    // Set once for all cases: letters named later in the same format object take effect without
    // another setFormat().
    ASSERT_EQ(m_access.setFormat(pFormat.get()), FRT_OK);
    // The letters X and Q belong to no unit of their kind. They get the code that ends in 0: 10
    // for an angle, 20 for a length, 40 for a pressure.
    const struct {
        std::int16_t kind;
        char letter;
        std::uint8_t code;
    } cases[] = {
        {FRT_UNIT_ANGLE, 'R', 10},       {FRT_UNIT_ANGLE, 'G', 11},       {FRT_UNIT_ANGLE, 'S', 12},
        {FRT_UNIT_ANGLE, 'D', 13},       {FRT_UNIT_ANGLE, 'M', 14},       {FRT_UNIT_ANGLE, 'X', 10},
        {FRT_UNIT_LENGTH, 'M', 20},      {FRT_UNIT_LENGTH, 'F', 21},      {FRT_UNIT_LENGTH, 'S', 22},
        {FRT_UNIT_LENGTH, 'X', 20},      {FRT_UNIT_TEMPERATURE, 'C', 30}, {FRT_UNIT_TEMPERATURE, 'L', 31},
        {FRT_UNIT_TEMPERATURE, 'F', 32}, {FRT_UNIT_PRESSURE, 'B', 40},    {FRT_UNIT_PRESSURE, 'T', 41},
        {FRT_UNIT_PRESSURE, 'H', 42},    {FRT_UNIT_PRESSURE, 'I', 43},    {FRT_UNIT_PRESSURE, 'Q', 40},
    };
    for (const auto& c : cases) {
        // Without the reset, the letter of the case before would still be named and the first
        // check would not find 0.
        pFormat->reset();
        // The letter kinds and the unit classes share their numbers, so the kind serves as the
        // class of the id.
        const auto unitClass = static_cast<std::uint8_t>(c.kind);
        const FrtDataIdC open = dataId(90, unitClass, 0, 0);
        EXPECT_EQ(m_access.unitCodeOf(open), 0) << c.letter << ": no letter named, the instrument's setting";
        pFormat->setUnitLetter(c.kind, c.letter);
        EXPECT_EQ(m_access.unitCodeOf(open), c.code) << c.letter;
        EXPECT_EQ(m_access.unitCodeOf(dataId(90, unitClass, 1, 0)), 1) << c.letter << ": code 1 is the instrument's";
        // A code ending in 9 is none that a letter gives, so getting it back shows that the id's
        // own code passes through unchanged although a letter is named.
        const auto own = static_cast<std::uint8_t>(c.kind * 10 + 9);
        EXPECT_EQ(m_access.unitCodeOf(dataId(90, unitClass, own, 0)), own) << c.letter;
    }

}

} // namespace
