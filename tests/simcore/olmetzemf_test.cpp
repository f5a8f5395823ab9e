// The simulated OS's Zemf formatter: the line it lays out from a built-in
// template, and that line read back word by word as a receive reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "ioa/zemfword.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/olmetzemf.h"
#include "sim_fixture.h"

namespace {

using simtest::GON;

// Zemf unit types of the data words.
constexpr std::int32_t TEXT = 0;
constexpr std::int32_t ANGLE = 1;
constexpr std::int32_t LENGTH = 2;
constexpr std::int32_t WHOLE = 3;
constexpr std::int32_t PLAIN = 4;
constexpr std::int32_t COORDINATE = 5;
constexpr std::int32_t TEMPERATURE = 6;
constexpr std::int32_t PRESSURE = 7;

// ID83 is in the list although publishMeasurement leaves it unset, so eight IDs yield seven words.
constexpr const char* EXPORT_MEASUREMENT = "(\"\",\"Zemf\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31,ID81,ID82,ID83,ID87";

class ZemfFormatter : public simtest::SimTest {
protected:
    // ASSERT_EQ returns from this helper only; a failed set marks the test as failed, but the
    // calling test body runs on.
    static void number(std::uint16_t i_id, double i_value, std::int32_t i_unitType)
    {
        ASSERT_EQ(RC_OK, olmetSetTempValue(i_id, nullptr, i_value, i_unitType, 255, 0));
    }

    static void text(std::uint16_t i_id, const char* i_pText)
    {
        ASSERT_EQ(RC_OK, olmetSetTempValue(i_id, i_pText, 0.0, TEXT, 255, 0));
    }

    // A measurement in the millions as the job export publishes it; its
    // height unset.
    static void publishMeasurement()
    {
        text(11, "BOUNDARY-0000417");
        number(21, 123.45678 * GON, ANGLE);
        number(22, 98.7654 * GON, ANGLE);
        number(31, 256.789, LENGTH);
        number(81, 2512345.6789, COORDINATE);
        number(82, 5712345.4321, COORDINATE);
        // HUGE_VAL marks a number as unset; the formatter then leaves out the whole word instead
        // of writing a zero.
        number(83, HUGE_VAL, COORDINATE);
        number(87, 1.5, LENGTH);
    }

    // The buffer is filled with 'x' so that a missing terminator or an untouched buffer can't pass
    // for an empty line. The copy into o_line relies on formatLine writing a NUL, on failure too.
    // i_capacity may be smaller than the buffer to provoke truncation, but must not exceed 2048.
    static RcT format(const char* i_pTemplate, std::string& o_line, std::uint16_t i_capacity = 2048)
    {
        char buffer[2048];
        std::memset(buffer, 'x', sizeof buffer);
        const RcT rc = zemf::formatLine(i_pTemplate, i_capacity, buffer);
        o_line = buffer;
        return rc;
    }
};

TEST_F(ZemfFormatter, AMeasurementLeavesAsWordsOfItsIndexUnitAndValueWithoutItsUnsetHeight)
{
    publishMeasurement();
    std::string line;
    ASSERT_EQ(RC_OK, format(EXPORT_MEASUREMENT, line));
    // Each word takes 24 characters: a two-digit index, three dots, the unit digit, 17 characters
    // of value and a closing blank. For a number the 17 are a sign and 16 zero-padded characters,
    // as in +0000000123.45678; the 16-character text is padded with one blank on the left.
    EXPECT_EQ("*11...0 BOUNDARY-0000417 "
              "21...2+0000000123.45678 "
              "22...2+0000000098.76540 "
              "31...1+00000000256.7890 "
              "81...1+00002512345.6789 "
              "82...1+00005712345.4321 "
              "87...1+00000000001.5000 ",
              line);

    // Read back as a receive reads it: the same values to the last digit.
    const std::map<int, double> sent = {{21, 123.45678}, {22, 98.7654},      {31, 256.789},
                                        {81, 2512345.6789}, {82, 5712345.4321}, {87, 1.5}};
    ZemfWordReaderC reader(line.c_str());
    std::map<int, std::string> words;
    while (reader.next()) {
        words[reader.getIndex()] = reader.getValue();
    }
    // Checked after the loop, since next() returning false does not by itself tell the end of the
    // line from a word that can't be read.
    EXPECT_FALSE(reader.isMalformed());
    EXPECT_EQ("BOUNDARY-0000417", words[11].substr(words[11].find_first_not_of(' ')));
    for (const auto& [index, value] : sent) {
        // The presence check comes first because operator[] would insert an empty string for a
        // missing index, which strtod turns into 0.
        ASSERT_TRUE(words.count(index)) << index;
        EXPECT_NEAR(value, std::strtod(words[index].c_str(), nullptr), 1e-9) << index;
    }
    EXPECT_EQ(0u, words.count(83)) << "no word for the unset height";
}

TEST_F(ZemfFormatter, EachUnitTypeHasItsUnitDigitAndDecimals)
{
    const struct {
        std::int32_t unitType;
        double value;
        const char* word;
    } cases[] = {
        {ANGLE, 399.99999 * GON, "51...2+0000000399.99999 "},
        {LENGTH, -0.0042, "51...1-00000000000.0042 "},
        {COORDINATE, -1234567.89, "51...1-00001234567.8900 "},
        {WHOLE, 17.0, "51...0+0000000000000017 "},
        {PLAIN, -399.9, "51...0-00000000399.9000 "},
        {TEMPERATURE, -12.5, "51...3-00000000000012.5 "},
        {PRESSURE, 1013.3, "51...4+00000000001013.3 "},
    };
    for (const auto& c : cases) {
        // Index 51 is reused, so each round replaces the value and the unit type of the round
        // before.
        number(51, c.value, c.unitType);
        std::string line;
        ASSERT_EQ(RC_OK, format("(\"\",\"Zemf\"),ST196^1,ID51", line)) << c.word;
        EXPECT_EQ(std::string("*") + c.word, line);
    }
}

TEST_F(ZemfFormatter, HzIsCountedAsTheInstrumentCountsIt)
{
    number(21, 100.0 * GON, ANGLE);
    std::string line;
    // The angle is stored once and only this setting changes between the two lines, so the
    // direction is applied when formatting: 400 - 100 = 300 gon with 1, the stored 100 gon with 0.
    ASSERT_EQ(RC_OK, olmetSetSysShort(171, 1));
    ASSERT_EQ(RC_OK, format("(\"\",\"Zemf\"),ST196^1,ID21", line));
    EXPECT_EQ("*21...2+0000000300.00000 ", line) << "counter-clockwise";
    ASSERT_EQ(RC_OK, olmetSetSysShort(171, 0));
    ASSERT_EQ(RC_OK, format("(\"\",\"Zemf\"),ST196^1,ID21", line));
    EXPECT_EQ("*21...2+0000000100.00000 ", line);
}

TEST_F(ZemfFormatter, ALineThatCannotBeLaidOutWholeIsNotLaidOutAtAll)
{
    publishMeasurement();
    std::string line;
    // Seven words: 1 + 7 x 24 characters and the terminating NUL.
    EXPECT_EQ(RC_OK, format(EXPORT_MEASUREMENT, line, 1 + 7 * 24 + 1));
    // One character less leaves no room for the NUL. The result is an empty line, not the six
    // words that would still fit.
    EXPECT_EQ(RC_TRUNCATED, format(EXPORT_MEASUREMENT, line, 1 + 7 * 24));
    EXPECT_EQ("", line);

    // A value wider than its 17 characters.
    number(81, 1.0e13, COORDINATE);
    EXPECT_EQ(RC_TRUNCATED, format(EXPORT_MEASUREMENT, line));
    EXPECT_EQ("", line);

    // Items other than data words, and the record code without a line.
    for (const char* pTemplate : {"(\"\",\"Zemf\"),ST196^1,ID11,XY5", "@W127", "(\"\",\"Zemf\"),ID100"}) {
        EXPECT_EQ(RC_NOT_IMPL, format(pTemplate, line)) << pTemplate;
        EXPECT_EQ("", line) << pTemplate;
    }

    // Nothing to send: an empty line, not a lone "*".
    text(44, "");
    number(45, HUGE_VAL, COORDINATE);
    EXPECT_EQ(RC_OK, format("(\"\",\"Zemf\"),ST196^1,ID44,ID45", line));
    EXPECT_EQ("", line);
}

TEST_F(ZemfFormatter, TheOsLineOutputSendsALineWithWordsOnly)
{
    // Drops earlier notifications so that the count below covers just these two calls.
    m_observer.clear();
    EXPECT_EQ(RC_OK, olmetNotAvailable1("*11...0               P1 "));
    EXPECT_EQ(RC_NOT_IMPL, olmetNotAvailable1("")) << "nothing was sent";
    const auto sent = m_observer.ofType(CObserver::NOTIFY_SERIAL_OUT);
    ASSERT_EQ(1u, sent.size());
    // The text goes out unchanged, with its inner padding and closing blank.
    EXPECT_EQ("*11...0               P1 ", sent[0].text);
}

} // namespace
