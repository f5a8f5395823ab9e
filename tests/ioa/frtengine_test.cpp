// The format engine: lines laid out from data words, numbers by the
// engine's own digit rules, and received texts matched against receive
// lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frt_fixture.h"
#include "ioa/frtengine.h"
#include "ioa/sioline.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/sim_fixture.h"

namespace {

using frttest::dataId;

class FrtEngine : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        m_pFormat = std::make_unique<FrtFormatC>();
        ASSERT_EQ(m_engine.attachFormat(m_pFormat.get()), FRT_OK);
    }

    static void setNumber(std::uint16_t i_word, double i_value)
    {
        ASSERT_EQ(RC_OK, olmetSetTempValue(i_word, nullptr, i_value, DataWordAccessC::UNIT_CONVERTED, 255, 0));
    }
    static void setText(std::uint16_t i_word, const char* i_pText)
    {
        ASSERT_EQ(RC_OK, olmetSetTempValue(i_word, i_pText, 0.0, 0, 255, 0));
    }
    static double number(std::uint16_t i_word)
    {
        const void* pValue = nullptr;
        EXPECT_EQ(DataWordAccessC::getInstance().get(i_word, &pValue, FrtDataIdC::TYPE_DOUBLE), FRT_OK);
        return pValue != nullptr ? *static_cast<const double*>(pValue) : NAN;
    }
    static std::string text(std::uint16_t i_word)
    {
        const void* pValue = nullptr;
        return DataWordAccessC::getInstance().get(i_word, &pValue, FrtDataIdC::TYPE_TEXT) == FRT_OK
                   ? static_cast<const char*>(pValue)
                   : "(missing)";
    }

    // Formats a line of template i_template and data ids i_ids.
    std::string format(const std::string& i_template, const std::vector<FrtDataIdC>& i_ids,
                       std::int16_t i_expected = FRT_OK, bool i_bEmit = true)
    {
        m_line.clear(FrtLineKeyC());
        m_line.setTemplate(i_template.c_str());
        for (const FrtDataIdC& id : i_ids) {
            m_line.addDataId(id);
        }
        char buffer[256];
        EXPECT_EQ(m_engine.formatRecord(&m_line, buffer, sizeof(buffer), i_bEmit), i_expected) << i_template;
        return buffer;
    }

    std::unique_ptr<FrtFormatC> m_pFormat;
    FrtEngineC m_engine;
    FrtDataLineC m_line;
};

TEST_F(FrtEngine, TextAndNumberFieldsWithMissingValues)
{
    m_pFormat->setDefaultText(FrtDataIdC::TYPE_DOUBLE, "");
    m_pFormat->setDefaultText(FrtDataIdC::TYPE_INT16, "n/a");
    const FrtDataIdC name = dataId(11, 0, 0, 1);
    const FrtDataIdC easting = dataId(87, 2, 20, 0);
    setText(11, "A1");
    setNumber(87, 1.5);
    EXPECT_EQ(format("F,%1.0s,,%#.3f", {name, easting}), "F,A1,,1.500");
    setNumber(87, HUGE_VAL);
    EXPECT_EQ(format("F,%1.0s,,%#.3f", {name, easting}), "F,A1,,");
    EXPECT_EQ(format("[%-0.0s]", {name}), "[A1]") << "precision 0 is the whole text";
    EXPECT_EQ(format("[%1.1s]", {name}), "[A]");
    EXPECT_EQ(format("[%-4s][%4s]", {name, name}), "[A1  ][  A1]");
    EXPECT_EQ(format("%d|%x|%c", {name, name, name}), "n/a|n/a|0") << "integers and characters are never values";
    EXPECT_EQ(format("%ld", {easting}), "n/a");
    EXPECT_EQ(format("%.f%%%G\\\\", {}), "f%G\\") << "no data id is taken";
    EXPECT_EQ(format("%s,%s", {name}, FRT_NOT_FOUND), "A1,") << "a conversion without a data id ends the line";

    // Left-out fields: optional ones unless asked for, and empty ones
    // without a missing-value text.
    const FrtDataIdC optional = dataId(11, 0, 0, FrtDataIdC::FLAG_OPTIONAL);
    EXPECT_EQ(format("<%5s>", {optional}, FRT_OK, false), "<>");
    EXPECT_EQ(format("<%5s>", {optional}, FRT_OK, true), "<   A1>");
    const FrtDataIdC noMissing = dataId(87, 2, 20, FrtDataIdC::FLAG_NO_MISSING_TEXT);
    EXPECT_EQ(format("<%+5.1f>", {noMissing}), "<>");
    m_pFormat->setDefaultText(FrtDataIdC::TYPE_DOUBLE, "-");
    EXPECT_EQ(format("<%5.1f>", {easting}), "<    ->");
}

TEST_F(FrtEngine, NumbersFollowTheFormatsDigitRules)
{
    struct CaseS {
        const char* tmpl;
        double value;
        std::int32_t flags;
        const char* expected;
    };
    const CaseS cases[] = {
        {"%.3f", 1.2349, 0, "1.235"},
        {"%.3f", 1.2349, FrtDataIdC::FLAG_NO_ROUNDING, "1.234"},
        {"%.3f", -0.0004, 0, "-0.000"},
        {"%.3f", 0.0005, 0, "0.001"},
        // Rounded from the exact digits: the double nearest 0.15 lies below it.
        {"%.1f", 0.15, 0, "0.1"},
        {"%.1f", 0.25, 0, "0.3"},
        {"%.2f", 9.999, 0, "10.00"},
        {"%.0f", 2.5, 0, "3"},
        {"%#.0f", 2.5, 0, "3"},
        {"%f", 1.0, 0, "1.000000"},
        {"%g", 1234567.0, 0, "1.23457g+06"},
        {"%g", 100000.0, 0, "100000"},
        {"%g", 999999.7, 0, "1g+06"},
        {"%g", 0.0001234, 0, "0.0001234"},
        {"%g", 0.000001234, 0, "1.234g-06"},
        {"%g", 1.5, 0, "1.5"},
        {"%#g", 1.5, 0, "1.50000"},
        {"%.0g", 7.0, 0, "7"},
        {"%g", 0.0, 0, "0"},
        {"%e", 12345.678, 0, "1.234568e+04"},
        {"%E", 0.5, 0, "5.000000E-01"},
        {"%.0e", 9.6, 0, "1e+01"},
        {"%#.0e", 3.0, 0, "3.e+00"},
        {"%+08.3f", 3.14159, 0, "+003.142"},
        {"%08.3f", -3.14159, 0, "-003.142"},
        {"% .1f", 2.0, 0, " 2.0"},
        {"%-8.2f|", 2.0, 0, "2.00    |"},
        {"%.15f", 0.1, 0, "0.100000000000000"},
        {"%4.1f", 123.456, FrtDataIdC::FLAG_KEEP_LAST, "23.4"},
        {"%6.1f", -123.456, FrtDataIdC::FLAG_KEEP_LAST, "-123.4"},
        {"%5.1f", -123.456, FrtDataIdC::FLAG_KEEP_LAST, "-23.4"},
    };
    for (const CaseS& c : cases) {
        FrtDataIdC id = dataId(3, 0, 0, c.flags);
        ASSERT_EQ(RC_OK, olmetSetTempValue(3, nullptr, c.value, DataWordAccessC::UNIT_PLAIN, 255, 0));
        EXPECT_EQ(format(c.tmpl, {id}), c.expected) << c.tmpl << " of " << c.value;
    }

    setText(11, "ABCDE");
    EXPECT_EQ(format("%3s", {dataId(11, 0, 0, FrtDataIdC::FLAG_KEEP_LAST)}), "CDE");
    // Beyond the range of data words: twelve digits, the rest zeros.
    EXPECT_EQ(FrtFormatterC::formatDouble(NAN, 'f', 2, false, false, false, false), "0.00");
    EXPECT_EQ(FrtFormatterC::formatDouble(5e100, 'e', 2, false, false, false, false), "5.00e+100");
    EXPECT_EQ(FrtFormatterC::formatDouble(-123456789012345.0, 'f', 0, false, false, false, false),
              "123456789012000");
    EXPECT_EQ(FrtFormatterC::formatDouble(9.99999999999e20, 'g', 3, false, false, true, false), "1g+21");
}

// A number is rounded once, half up from its exact digits: a coordinate
// whose fourth decimal is 4 followed by 996 goes out as the screens show it,
// not rounded first to twelve digits and then again. The reference rounds
// the C library's exact expansion by hand.
TEST(FrtDigits, NumbersAreRoundedOnceFromTheirExactDigits)
{
    const struct {
        double value;
        char conversion;
        int precision;
        bool bNoRounding;
        const char* expected;
    } cases[] = {
        {5432118.2584996, 'f', 3, false, "5432118.258"},
        {5432118.2584996, 'f', 4, false, "5432118.2585"},
        {1.2349, 'f', 3, false, "1.235"},
        {1.2349, 'f', 3, true, "1.234"},
        // The double nearest 2.675 lies below it.
        {2.675, 'f', 2, false, "2.67"},
        {0.125, 'f', 2, false, "0.13"},
        {9.9995, 'f', 3, false, "9.999"},
        {999.9995, 'f', 3, false, "1000.000"},
        {5432118.2584996, 'e', 5, false, "5.43212e+06"},
        {5432118.2584996, 'g', 10, false, "5432118.258"},
        // More places than twelve significant digits: rounded at the twelfth.
        {1234567.123456789, 'f', 9, false, "1234567.123460000"},
        {1234567.123456789, 'f', 9, true, "1234567.123450000"},
        // Cut, a number keeps the digits it was given: not the binary noise
        // below the fifteenth significant digit.
        {5634700.123, 'f', 4, true, "5634700.1230"},
        {2512345.678, 'f', 4, true, "2512345.6780"},
        {-4.9876 / 0.3048, 'f', 4, true, "16.3635"},
        {8242587.4452 * 1200.0 / 3937.0 * 3937.0 / 1200.0, 'f', 4, true, "8242587.4452"},
        {0.1 + 0.2, 'e', 3, true, "3.000e-01"},
        {9.9999999999999999, 'f', 2, true, "10.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FrtFormatterC::formatDouble(c.value, c.conversion, c.precision, false, false, false, c.bNoRounding),
                  c.expected)
            << c.value << " " << c.conversion << c.precision;
    }

    // Coordinates to 0.1 m below 10^8 with any low bits: three decimals
    // stay within twelve significant digits, so only the exact digits decide.
    std::mt19937_64 random(142);
    int mismatches = 0;
    std::string first;
    for (int n = 0; n < 20000; ++n) {
        const double value = static_cast<double>(random() % 1000000000ULL) / 10.0 +
                             static_cast<double>(random() % 1000000ULL) / 1e7;
        std::vector<char> exact(1200);
        std::snprintf(exact.data(), exact.size(), "%.1100f", value);
        std::string text(exact.data());
        const std::size_t point = text.find('.');
        std::string kept = text.substr(0, point + 4);
        if (text[point + 4] >= '5') {
            int i = static_cast<int>(kept.size()) - 1;
            for (; i >= 0 && (kept[i] == '9' || kept[i] == '.'); --i) {
                if (kept[i] == '9') {
                    kept[i] = '0';
                }
            }
            if (i >= 0) {
                ++kept[i];
            } else {
                kept.insert(kept.begin(), '1');
            }
        }
        const std::string got = FrtFormatterC::formatDouble(value, 'f', 3, false, false, false, false);
        if (got != kept && mismatches++ == 0) {
            first = got + " for " + kept;
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
}

// The fixed form by hand from the C library's exact expansion: the digits
// down to i_places, zeros below the twelfth significant digit, rounded
// half up on the first digit dropped unless cut.
std::string exactFixed(double i_value, int i_places, bool i_bNoRounding)
{
    std::vector<char> exact(1400);
    std::snprintf(exact.data(), exact.size(), "%.1100f", std::fabs(i_value));
    std::string all(exact.data());
    const int point = static_cast<int>(all.find('.'));
    std::string digits = all.substr(0, static_cast<std::size_t>(point)) + all.substr(static_cast<std::size_t>(point) + 1);
    const std::size_t first = digits.find_first_not_of('0');
    // Weight of digits[i] is point - 1 - i.
    const int top = first == std::string::npos ? 0 : point - 1 - static_cast<int>(first);
    const int kept = std::max(-i_places, top - FrtFormatterC::SIGNIFICANT_DIGITS + 1);
    auto digitOf = [&](int i_weight) { return digits[static_cast<std::size_t>(point - 1 - i_weight)]; };
    std::string run;
    for (int weight = std::max(top, 0); weight >= -i_places; --weight) {
        run += weight >= kept ? digitOf(weight) : '0';
    }
    if (!i_bNoRounding && digitOf(kept - 1) >= '5') {
        int i = static_cast<int>(run.size()) - 1 - (kept + i_places);
        for (; i >= 0 && run[static_cast<std::size_t>(i)] == '9'; --i) {
            run[static_cast<std::size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++run[static_cast<std::size_t>(i)];
        } else {
            run.insert(run.begin(), '1');
        }
    }
    if (i_places > 0) {
        run.insert(run.size() - static_cast<std::size_t>(i_places), 1, '.');
    }
    return run;
}

// The fixed form at its rounding edges: halves, a carry through every
// digit, negative zero, numbers near and beyond twelve digits, and many
// decimals; the same as the exact digits give for numbers of every size.
TEST(FrtDigits, FixedFormRoundsAtItsEdgesAsTheExactDigits)
{
    const struct {
        double value;
        int places;
        bool bNoRounding;
        const char* expected;
    } cases[] = {
        {0.5, 0, false, "1"},
        {1.5, 0, false, "2"},
        {2.5, 0, false, "3"},
        {2.5, 0, true, "2"},
        {0.375, 2, false, "0.38"},
        {0.0004999, 3, false, "0.000"},
        {0.0005, 3, false, "0.001"},
        {-0.0, 3, false, "0.000"},
        {0.0, 0, false, "0"},
        {9.9995, 3, false, "9.999"},
        {0.99951171875, 3, false, "1.000"},
        {0.9999, 3, true, "0.999"},
        {1234567890.125, 2, false, "1234567890.13"},
        {1234567890.125, 3, false, "1234567890.130"},
        {1234567890.125, 3, true, "1234567890.120"},
        {999999999999.5, 0, false, "1000000000000"},
        {99999999999.96875, 1, false, "100000000000.0"},
        {4321098765.4321, 4, false, "4321098765.4300"},
        {1e15, 2, false, "1000000000000000.00"},
        {1.0 / 3.0, 12, false, "0.333333333333"},
        {2.0 / 3.0, 12, false, "0.666666666667"},
        {2.0 / 3.0, 13, false, "0.6666666666670"},
        {0.1, 15, false, "0.100000000000000"},
        {1e-300, 3, false, "0.000"},
        {4.9e-324, 2, false, "0.00"},
        {std::numeric_limits<double>::infinity(), 2, false, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FrtFormatterC::formatDouble(c.value, 'f', c.places, false, true, false, c.bNoRounding), c.expected)
            << c.value << " to " << c.places;
        if (std::isfinite(c.value)) {
            EXPECT_EQ(exactFixed(c.value, c.places, c.bNoRounding), c.expected) << c.value;
        }
    }

    std::mt19937_64 random(159);
    int mismatches = 0;
    std::string first;
    for (int n = 0; n < 20000; ++n) {
        // Any mantissa, from 1e-9 to 1e14, at 0 to 14 places.
        const double value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 77) - 83);
        const int places = static_cast<int>(random() % 15);
        const bool bNoRounding = random() % 4 == 0;
        const std::string got = FrtFormatterC::formatDouble(value, 'f', places, false, false, false, bNoRounding);
        const std::string expected = exactFixed(value, places, bNoRounding);
        if (got != expected && mismatches++ == 0) {
            first = got + " for " + expected;
        }
    }
    EXPECT_EQ(mismatches, 0) << "first: " << first;
}

// The exponent of the 'e' and 'g' forms: two digits at least, three when
// it needs them, either sign.
TEST(FrtDigits, ExponentHasTwoDigitsAtLeast)
{
    const struct {
        double value;
        char conversion;
        const char* expected;
    } cases[] = {
        {1.5e-5, 'e', "1.50e-05"}, {1.5e5, 'e', "1.50e+05"},   {1.0, 'e', "1.00e+00"},
        {1e100, 'e', "1.00e+100"}, {2.5e-300, 'e', "2.50e-300"}, {9.999e-10, 'e', "1.00e-09"},
        {1.5e-7, 'g', "1.5g-07"},  {0.0, 'e', "0.00e+00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FrtFormatterC::formatDouble(c.value, c.conversion, 2, false, false, true, false), c.expected)
            << c.value;
    }
}

TEST_F(FrtEngine, FormattedLineStaysWithinItsBuffer)
{
    const std::string wide = "%1900s%1900s";
    setText(11, "x");
    m_line.clear(FrtLineKeyC());
    m_line.setTemplate(wide.c_str());
    m_line.addDataId(dataId(11, 0, 0, 1));
    m_line.addDataId(dataId(11, 0, 0, 1));
    std::memset(sioLineBuffer, 'z', sizeof(sioLineBuffer));
    EXPECT_EQ(m_engine.formatRecord(&m_line, sioLineBuffer, sizeof(sioLineBuffer), true), FRT_OK);
    EXPECT_EQ(std::strlen(sioLineBuffer), SIO_LINE_BUFFER_SIZE - 1);
    EXPECT_EQ(plat::assertFailures(), 1) << "a cut line is reported";
    plat::resetAssertFailures();

    // Widths and precisions of any number of digits stay within the line.
    char small[16];
    m_line.setTemplate("%99999999999.99999999999f|%99999999999s");
    EXPECT_EQ(m_engine.formatRecord(&m_line, small, sizeof(small), true), FRT_OK);
    EXPECT_STREQ(small, std::string(15, ' ').c_str());
    plat::resetAssertFailures();
}

TEST_F(FrtEngine, FormatterDoesNothingBeforeAFormatIsAttached)
{
    FrtEngineC engine;
    setText(11, "A1");
    m_line.clear(FrtLineKeyC());
    m_line.setTemplate("X%s");
    m_line.addDataId(dataId(11, 0, 0, 1));
    char buffer[16] = "junk";
    EXPECT_EQ(engine.formatRecord(&m_line, buffer, sizeof(buffer), true), FRT_OK);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(engine.formatRecord(&m_line, nullptr, 0, true), FRT_NULL);
    EXPECT_EQ(engine.attachFormat(nullptr), FRT_NULL);
}

TEST_F(FrtEngine, UnitCharacterWordSeesTheLineBeingFormatted)
{
    FrtEngineC& engine = FrtEngineC::getInstance();
    ASSERT_EQ(engine.attachFormat(m_pFormat.get()), FRT_OK);
    setText(DataWordAccessC::WORD_UNIT_CHAR, ".");
    setNumber(21, 1.5);
    m_line.clear(FrtLineKeyC());
    m_line.setTemplate("%s,%.1f");
    m_line.addDataId(dataId(DataWordAccessC::WORD_UNIT_CHAR, 0, 0, 0));
    m_line.addDataId(dataId(21, 1, 13, 0));
    char buffer[32];
    ASSERT_EQ(engine.formatRecord(&m_line, buffer, sizeof(buffer), true), FRT_OK);
    EXPECT_STREQ(buffer, "3,85.9") << "1.5 rad in degrees, as unit code 13 asks";
    EXPECT_EQ(engine.getCurrentLine(), &m_line);
    engine.attachFormat(m_pFormat.get());
    EXPECT_EQ(engine.getCurrentLine(), nullptr);
}

class FrtParsing : public FrtEngine {
protected:
    // A receive format for coordinates (record code 14).
    void readFormat(const std::vector<std::string>& i_lines)
    {
        m_pRead = std::make_unique<frttest::ReaderS>();
        m_pRead->readFrt("@i:Melko", i_lines);
        ASSERT_EQ(m_engine.attachInputFormat(&m_pRead->format, 14), FRT_OK);
    }

    std::unique_ptr<frttest::ReaderS> m_pRead;
};

TEST_F(FrtParsing, ALineEndsWhereItsTemplateBreaksTheLine)
{
    // Byte 18 in a format's template is its line break: this record spans two lines.
    readFormat({"$2114000\"%s,%lf,\x12%lf\"011001011208200037208200038"});
    EXPECT_EQ(m_engine.parseLine("P1,100.5,"), FRT_PARSE_MORE_INPUT);
    EXPECT_EQ(m_engine.parseLine("200.25"), FRT_OK);
    EXPECT_EQ(text(11), "P1");
    EXPECT_DOUBLE_EQ(number(37), 100.5);
    EXPECT_DOUBLE_EQ(number(38), 200.25);
    EXPECT_EQ(m_engine.parseLine("P4,1, 2"), FRT_OK) << "blanks in place of the break";
    EXPECT_DOUBLE_EQ(number(38), 2.0);

    EXPECT_EQ(m_engine.parseLine("P2 , -1e2,3"), FRT_PARSE_NO_LINE) << "plain text must match exactly";
    EXPECT_EQ(m_engine.parseLine("P2,-1e2,"), FRT_PARSE_MORE_INPUT);
    EXPECT_EQ(m_engine.parseLine("  3"), FRT_OK);
    EXPECT_DOUBLE_EQ(number(37), -100.0);
    EXPECT_DOUBLE_EQ(number(38), 3.0);
    EXPECT_FALSE(m_engine.isInputBlockEnded());
    EXPECT_EQ(m_engine.parseLine(nullptr), FRT_PARSE_NO_LINE);
    EXPECT_TRUE(m_engine.isInputBlockEnded());

    // The end of the input while a line waits for its rest: no line.
    readFormat({"$2114000\"%s,%lf,\x12%lf\"011001011208200037208200038"});
    EXPECT_EQ(m_engine.parseLine("P3,1,"), FRT_PARSE_MORE_INPUT);
    EXPECT_EQ(m_engine.parseLine(nullptr), FRT_PARSE_NO_LINE);
    EXPECT_TRUE(m_engine.isInputBlockEnded());
    EXPECT_EQ(m_engine.parseLine("2"), FRT_PARSE_NO_LINE) << "nothing more after the end";
}

TEST_F(FrtParsing, ALineThatEndsBeforeItsOneLineTemplateIsRefusedAndTheNextStandsAlone)
{
    // Short lines of a one-line template, wherever they stop: in a field,
    // before plain text, before a field; a line break at the template's end
    // and trailing blanks ask for nothing more.
    const struct {
        const char* format;
        const char* shortLine;
    } cases[] = {
        {"$2114000\"%s,%lf,%lf\"011001011208200037208200038", "P1,100.5,"},
        {"$2114000\"%s,%lf,%lf\"011001011208200037208200038", "P1,100.5"},
        {"$2114000\"%s,%lf,%lf;\"011001011208200037208200038", "P1,100.5,200"},
        {"$2114000\"%s,%lf,%lf\x12\"011001011208200037208200038", "P1,100.5,"},
    };
    for (const auto& c : cases) {
        readFormat({c.format});
        EXPECT_EQ(m_engine.parseLine(c.shortLine), FRT_PARSE_NO_LINE) << c.format << " / " << c.shortLine;
        // The next line is a line of its own, not the rest of the short one.
        const bool bSemicolon = std::string(c.format).find(';') != std::string::npos;
        EXPECT_EQ(m_engine.parseLine(bSemicolon ? "P2,7,8;" : "P2,7,8"), FRT_OK) << c.format;
        EXPECT_EQ(text(11), "P2") << c.format;
        EXPECT_DOUBLE_EQ(number(37), 7.0) << c.format;
        EXPECT_DOUBLE_EQ(number(38), 8.0) << c.format;
    }
    readFormat({"$2114000\"%s,%lf,%lf \x12 \"011001011208200037208200038"});
    EXPECT_EQ(m_engine.parseLine("P5,1,2"), FRT_OK) << "only blanks and a break were left";
}

// A last number read up to the first stray character would become another
// value ("0x10" as 0, "5.5.5" as 5.5): it is taken only when the end of the
// text, a blank or the separator before it follows, so that a wider line's
// further columns stay readable.
TEST_F(FrtParsing, ANumberThatEndsTheTemplateIsTakenOnlyWhole)
{
    const char* const coordinates = "$2114000\"P,%s,%lf,%lf\"011001011208200037208200038";
    const char* const key = "$2114000\"K,%d\"004001040";
    const struct {
        const char* format;
        const char* line;
        std::uint16_t word; // of the last field
        double value;       // NaN: no line
    } cases[] = {
        {coordinates, "P,T4,1,0x10", 38, NAN},
        {coordinates, "P,T7,1,5.5.5", 38, NAN},
        {coordinates, "P,T,1,312.5xyz", 38, NAN},
        {coordinates, "P,T,1,3;DROP", 38, NAN},
        {coordinates, "P,T,1,2e", 38, NAN},
        {coordinates, "P,T,1x,2", 38, NAN},
        {coordinates, "P,T,1,312.5", 38, 312.5},
        {coordinates, "P,T,1,-2e2,9,9", 38, -200.0},
        {coordinates, "P,T,1,3 extra", 38, 3.0},
        {coordinates, "P,T,1,3\t", 38, 3.0},
        {"$2114000\"P,%s,%lf,%lf \x12\"011001011208200037208200038", "P,T,1,3x", 38, NAN},
        {"$2114000\"P,%s,%lf;%lf\"011001011208200037208200038", "P,T,1;4;5", 38, 4.0},
        {"$2114000\"P,%s,%lf;%lf\"011001011208200037208200038", "P,T,1;4,5", 38, NAN},
        {"$2114000\"P,%s %lf\"011001011208200037", "P,T 7,5", 37, NAN},
        {"$2114000\"P,%s %lf\"011001011208200037", "P,T 7 5", 37, 7.0},
        {key, "K,0x10", 40, NAN},
        {key, "K,16,more", 40, 16.0},
        {"$2114000\"K,%x\"004001040", "K,0x10", 40, 16.0},
        {"$2114000\"K,%x\"004001040", "K,10g", 40, NAN},
        {"$2114000\"K,%o\"004001040", "K,178", 40, NAN},
        {"$2114000\"K,%2d\"004001040", "K,123", 40, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " / " + c.line);
        readFormat({c.format});
        if (std::isnan(c.value)) {
            EXPECT_EQ(m_engine.parseLine(c.line), FRT_PARSE_NO_LINE);
            continue;
        }
        ASSERT_EQ(m_engine.parseLine(c.line), FRT_OK);
        EXPECT_DOUBLE_EQ(number(c.word), c.value);
    }
}

// A text field stops at a blank, a TAB or the template character after
// it, nothing else: at the end of the template it takes the rest of the
// line, the line's separators too.
TEST_F(FrtParsing, ATextFieldEndsAtABlankOrTheTemplatesNextCharacter)
{
    const char* const last = "$2114000\"M,%s,%lf,%lf,%lf,%s\"011001011208200037208200038208200039011001071";
    const char* const closed = "$2114000\"M,%s,%lf,%lf,%lf,%s,\"011001011208200037208200038208200039011001071";
    const struct {
        const char* format;
        const char* rest; // after the coordinates
        const char* code;
    } cases[] = {
        {last, "KERB,0.15,OAK", "KERB,0.15,OAK"},
        {last, "KERB 0.15 OAK", "KERB"},
        {last, "KERB\t0.15", "KERB"},
        {closed, "KERB,0.15,OAK", "KERB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " / " + c.rest);
        readFormat({c.format});
        ASSERT_EQ(m_engine.parseLine((std::string("M,4170400301,2745180.0,5254391.0,211.0,") + c.rest).c_str()),
                  FRT_OK);
        EXPECT_EQ(text(11), "4170400301");
        EXPECT_DOUBLE_EQ(number(39), 211.0);
        EXPECT_EQ(text(71), c.code);
    }
}

// A length comes in the unit the same data id writes it in: its unit code
// (20, 21, 22), the format's #L letter for code 0, the display's unit for
// codes 0 and 1 without a letter, divided by the format's length factor
// when flag bit 1 is set. Received and sent back, the line is the same.
TEST_F(FrtParsing, ALengthIsReadInTheUnitItsDataIdWrites)
{
    constexpr double FOOT = 0.3048;
    constexpr double US_FOOT = 1200.0 / 3937.0;
    const struct {
        const char* unitLines; // '|' between lines
        short display;         // short 41
        const char* dataId;    // of word 81
        const char* field;
        double metres;
    } cases[] = {
        {"", 0, "208200081", "1000", 1000.0},
        {"", 0, "208210081", "1000", 1000.0 * FOOT},
        {"", 0, "208220081", "1000", 1000.0 * US_FOOT},
        {"", 2, "208200081", "1000", 1000.0},
        {"#LF", 0, "208000081", "1000", 1000.0 * FOOT},
        {"#LS", 0, "208000081", "1000", 1000.0 * US_FOOT},
        {"#LM", 1, "208000081", "1000", 1000.0},
        {"#LF", 1, "208220081", "1000", 1000.0 * US_FOOT},
        {"", 1, "208000081", "1000", 1000.0 * US_FOOT},
        {"", 2, "208000081", "1000", 1000.0 * FOOT},
        {"", 2, "208010081", "1000", 1000.0 * FOOT},
        {"", 7, "208000081", "1000", 1000.0},
        {"&L1000", 0, "208201081", "1000000", 1000.0},
        {"&L1000", 0, "208200081", "1000", 1000.0},
        {"&L1000", 2, "208001081", "1000", 1000.0 * FOOT / 1000.0},
        {"&L1000", 2, "204001081", "-1000", -1000.0 * FOOT / 1000.0},
        {"", 2, "204201081", "-1000", -1000.0},
        {"#LF", 0, "108000081", "1000", 1000.0},
        {"#LF", 0, "008000081", "1000", 1000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unitLines) + " 41=" + std::to_string(c.display) + " " + c.dataId);
        ASSERT_EQ(RC_OK, olmetSetSysShort(41, c.display));
        std::vector<std::string> lines;
        for (std::string rest = c.unitLines; !rest.empty();) {
            const std::size_t bar = rest.find('|');
            lines.push_back(rest.substr(0, bar));
            rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
        }
        const bool bInteger = std::string(c.dataId).substr(1, 2) == "04";
        lines.push_back(std::string("$2114000\"P,%s,") + (bInteger ? "%d" : "%lf") + "\"011001011" + c.dataId);
        readFormat(lines);
        ASSERT_EQ(m_engine.parseLine((std::string("P,Q1,") + c.field).c_str()), FRT_OK);
        EXPECT_NEAR(c.metres, number(81), 1e-9);
    }
    ASSERT_EQ(RC_OK, olmetSetSysShort(41, 0));
}

// The limits hold for the metres a length is stored in: a float field's
// range, and a factor of 0, which no number comes back from.
TEST_F(FrtParsing, ALengthsLimitsHoldForItsMetres)
{
    const struct {
        const char* unitLine;
        const char* dataId;
        const char* field;
        bool bTaken;
    } cases[] = {
        {"#LM", "210000081", "1e39", false},
        {"#LF", "210000081", "1e39", true},
        {"&L0.001", "210201081", "1e36", false},
        {"&L0.001", "210200081", "1e36", true},
        {"&L0", "210201081", "5", false},
        {"&L0", "210200081", "5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unitLine) + " " + c.dataId + " " + c.field);
        readFormat({c.unitLine, std::string("$2114000\"P,%s,%f\"011001011") + c.dataId});
        EXPECT_EQ(m_engine.parseLine((std::string("P,Q1,") + c.field).c_str()),
                  c.bTaken ? FRT_OK : FRT_PARSE_NO_LINE);
    }
}

// A minus sign before an unsigned word would wrap (-1 to 65535): the line
// fails as one above the word does. -0 is 0; signed words keep their sign.
TEST_F(FrtParsing, ANegativeNumberFailsAnUnsignedWord)
{
    const struct {
        char conversion;
        const char* field;
        double signedValue;   // NaN: refused by every word
        bool bUnsignedTakes;
    } cases[] = {
        {'d', "-1", -1.0, false},   {'i', "-1", -1.0, false},  {'o', "-7", -7.0, false},
        {'x', "-ff", -255.0, false}, {'x', "-0x10", -16.0, false}, {'d', "-65535", -65535.0, false},
        {'d', "-0", 0.0, true},     {'x', "-0", 0.0, true},    {'d', "+7", 7.0, true},
        {'d', "7", 7.0, true},
    };
    for (const auto& c : cases) {
        for (const int type : {1, 2, 3, 4, 5, 6}) {
            const bool bUnsigned = type % 2 == 1;
            SCOPED_TRACE(std::string("%") + c.conversion + " " + c.field + " type " + std::to_string(type));
            const bool bShortWord = type <= 2;
            char dataId[16];
            std::snprintf(dataId, sizeof dataId, "00%d001040", type);
            readFormat({std::string("$2114000\"K,%") + (bShortWord ? "h" : "") + c.conversion + "\"" + dataId});
            ASSERT_EQ(RC_OK, olmetSetTempValue(40, nullptr, 99.0, DataWordAccessC::UNIT_CONVERTED, 255, 0));
            const bool bTaken = !bUnsigned || c.bUnsignedTakes;
            const bool bFits = !bShortWord || std::fabs(c.signedValue) <= (bUnsigned ? 65535.0 : 32768.0);
            EXPECT_EQ(m_engine.parseLine((std::string("K,") + c.field).c_str()),
                      bTaken && bFits ? FRT_OK : FRT_PARSE_NO_LINE);
            EXPECT_DOUBLE_EQ(number(40), bTaken && bFits ? c.signedValue : 99.0) << "nothing stored when refused";
        }
    }
}

TEST_F(FrtParsing, RecordLinesAreTriedInTurn)
{
    readFormat({"$2114000\"K,%s\"011001011", "$2114000\"P,%d,%lf\"004001040208200037"});
    EXPECT_EQ(m_engine.parseLine("P,0x7,2.5"), FRT_PARSE_NO_LINE);
    EXPECT_EQ(m_engine.parseLine("P,-42,2.5"), FRT_OK);
    EXPECT_DOUBLE_EQ(number(40), -42.0);
    EXPECT_EQ(m_engine.parseLine("K,NAME"), FRT_OK);
    EXPECT_EQ(text(11), "NAME");
    EXPECT_EQ(m_engine.parseLine("X"), FRT_PARSE_NO_LINE);
}

TEST_F(FrtParsing, FieldsOfTheWrongTypeDoNotMatch)
{
    // A text field into a double data id.
    readFormat({"$2114000\"%s\"208200037"});
    EXPECT_EQ(m_engine.parseLine("abc"), FRT_PARSE_NO_LINE);
}

TEST_F(FrtParsing, FieldWidthsOfAnyLengthAreHeldAtTheirBound)
{
    readFormat({"$2114000\"%99999999999s,%2s\"011001011011001012"});
    EXPECT_EQ(m_engine.parseLine("ABC,DEFG"), FRT_OK);
    EXPECT_EQ(text(11), "ABC");
    EXPECT_EQ(text(12), "DE") << "a width ends the field";
}

TEST_F(FrtParsing, HeaderLinesComeFirstAndAMismatchEndsTheInput)
{
    readFormat({"$2414000\"BEGIN\"", "$2614000\"HEAD %s\"011001012", "$2114000\"%s\"011001011"});
    EXPECT_EQ(m_engine.parseLine("BEGIN"), FRT_OK);
    EXPECT_EQ(m_engine.parseLine("HEAD JOB1"), FRT_OK);
    EXPECT_EQ(text(12), "JOB1");
    EXPECT_EQ(m_engine.parseLine("P9"), FRT_OK);
    EXPECT_EQ(text(11), "P9");

    readFormat({"$2414000\"BEGIN\"", "$2114000\"%s\"011001011"});
    EXPECT_EQ(m_engine.parseLine("START"), FRT_PARSE_REFUSED);
    EXPECT_EQ(m_engine.parseLine("P9"), FRT_PARSE_REFUSED) << "refused until the next attach";
    EXPECT_TRUE(m_engine.isInputBlockEnded());

    readFormat({"$2414000\"BEGIN\"", "$2114000\"%s\"011001011"});
    EXPECT_EQ(m_engine.parseLine(nullptr), FRT_PARSE_NO_LINE) << "input ended before its block";
    EXPECT_TRUE(m_engine.isInputBlockEnded());

    FrtEngineC fresh;
    EXPECT_EQ(fresh.parseLine("P9"), FRT_PARSE_REFUSED) << "never attached";
    EXPECT_EQ(fresh.attachInputFormat(nullptr, 14), FRT_NULL);
}

TEST_F(FrtParsing, InputThatOverflowsTheBufferIsRefused)
{
    readFormat({"$2114000\"%s,\x12%s\"011001011011001012"});
    const std::string half(1200, 'a');
    EXPECT_EQ(m_engine.parseLine((half + ",").c_str()), FRT_PARSE_MORE_INPUT);
    EXPECT_EQ(m_engine.parseLine(half.c_str()), FRT_FULL);
}

} // namespace
