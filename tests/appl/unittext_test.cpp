// Unit texts over the simulated OS, which converts lengths for display in
// the feet units 1 and 2, and areas and volumes into the unit kinds 1 and 2
// (US survey and international feet).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/com/unittext.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"
#include "simcore/sim_fixture.h"
#include "support/debug_fixture.h"

namespace {

// Each test picks a unit by writing one of these OS status words, calls a formatter and compares
// the whole text, padding included. The words are read when a text is made, so a test must set
// them before the call.
constexpr std::uint16_t STA_DIST_UNIT = 41;
constexpr std::uint16_t STA_TEMPERATURE_UNIT = 42;
constexpr std::uint16_t STA_PRESSURE_UNIT = 43;

class UnitText : public support::QuietTest {
protected:
    // The OS is reset so that a unit chosen by one test doesn't carry over into the next, which
    // may rely on the default metres or Celsius. The assertion count starts from zero here, so
    // that TearDown sees what this test caused.
    void SetUp() override
    {
        QuietTest::SetUp();
        simtest::resetSimulatedOs();
        plat::resetAssertFailures();
    }
    void TearDown() override { EXPECT_EQ(0, plat::assertFailures()) << m_debug.text(); }

    // Returns void because ASSERT_EQ needs that. A refused write leaves only this helper; the
    // calling test is marked failed but runs on with the previous unit.
    static void setStatus(std::uint16_t i_id, std::int16_t i_value)
    {
        ASSERT_EQ(RC_OK, olmetSetSysShort(i_id, i_value));
    }
    static std::string text(const WStringC& i_text)
    {
        // One byte more than MAXLEN leaves room for the terminating zero. The zero fill makes the
        // result an empty string if getString writes nothing.
        char buffer[WStringC::MAXLEN + 1] = {};
        EXPECT_TRUE(i_text.getString(buffer, sizeof buffer));
        return buffer;
    }
};

TEST_F(UnitText, AreaTextsFollowTheDistanceUnitAndDropDecimalsFromOneHundredThousandDisplayUnits)
{
    struct Case {
        std::int16_t unit;
        double area;
        const char* main;
        const char* second;
        const char* third;
    };
    // Every figure is right-aligned in nine characters, followed by a space and a two-letter unit:
    // twelve in all. 99999.900 just fills the nine, so three decimals no longer fit from 100000
    // on. Each text decides for itself: 610180 m2 is whole, its 61.018 ha keeps decimals, and
    // 610180 * 0.3025 = 184579.45 ts is whole again.
    const Case cases[] = {
        {0, 1000.0, " 1000.000 m2", "    0.100 ha", "  302.500 ts"},
        {0, 99999.9, "99999.900 m2", "   10.000 ha", "30249.970 ts"},
        {0, 100000.0, "   100000 m2", "   10.000 ha", "30250.000 ts"},
        {0, 200000.0, "   200000 m2", "   20.000 ha", "60500.000 ts"},
        // The tsubo figure turns whole at its own hundred thousand: with its
        // decimals it would outgrow the twelve characters the others keep.
        {0, 330578.0, "   330578 m2", "   33.058 ha", "99999.845 ts"},
        {0, 610180.0, "   610180 m2", "   61.018 ha", "   184579 ts"},
        // Factor units: the fixed square-foot factor.
        {6, 1000.0, "10763.867 f2", "    0.247 ac", "  302.500 ts"},
        {7, 1000.0, "10763.867 f2", "    0.247 ac", "  302.500 ts"},
        // The threshold counts in the shown unit, not in square metres.
        {6, 10000.0, "   107639 f2", "    2.471 ac", " 3025.000 ts"},
        // OS feet units: the length conversion applied twice.
        {1, 1000.0, "10763.867 f2", "    0.247 ac", "  302.500 ts"},
    };
    for (const Case& c : cases) {
        setStatus(STA_DIST_UNIT, c.unit);
        WStringC main, second, third;
        makeAreaText(c.area, main, second, third);
        EXPECT_EQ(c.main, text(main)) << c.unit << " " << c.area;
        EXPECT_EQ(c.second, text(second)) << c.unit << " " << c.area;
        EXPECT_EQ(c.third, text(third)) << c.unit << " " << c.area;
    }
}

TEST_F(UnitText, NegativeAreasAndVolumesShowTheirSizeInEveryText)
{
    // Unit 0 shows metres and unit 6 goes through the fixed foot factor, so the sign has to be
    // dropped on both paths.
    for (std::int16_t unit : {0, 6}) {
        setStatus(STA_DIST_UNIT, unit);
        WStringC main, second, third, negMain, negSecond, negThird;
        makeAreaText(1000.0, main, second, third);
        makeAreaText(-1000.0, negMain, negSecond, negThird);
        EXPECT_EQ(text(main), text(negMain)) << unit;
        EXPECT_EQ(text(second), text(negSecond)) << unit;
        EXPECT_EQ(text(third), text(negThird)) << unit;

        WStringC volume, negVolume;
        makeVolumeText(10.0, volume);
        makeVolumeText(-10.0, negVolume);
        EXPECT_EQ(text(volume), text(negVolume)) << unit;
    }
}

TEST_F(UnitText, UnsetAreaOrVolumeEmptiesTheTexts)
{
    // An unset area times a falling height arrives as minus infinity.
    for (double unset : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        // The old contents make the test tell emptied texts from untouched ones.
        WStringC main("old"), second("old"), third("old"), volume("old");
        makeAreaText(unset, main, second, third);
        makeVolumeText(unset, volume);
        EXPECT_TRUE(main.isEmpty());
        EXPECT_TRUE(second.isEmpty());
        EXPECT_TRUE(third.isEmpty());
        EXPECT_TRUE(volume.isEmpty());
    }
}

TEST_F(UnitText, VolumeTextFollowsTheDistanceUnit)
{
    struct Case {
        std::int16_t unit;
        const char* expected;
    };
    // The third decimal tells the two feet apart: 10 m3 are 353.1445 cubic US survey feet, shown
    // as 353.145, while international feet would give 353.147.
    const Case cases[] = {
        {0, "   10.000 m3"},
        {6, "  353.145 f3"},
        {7, "  353.145 f3"},
        {1, "  353.145 f3"}, // the length conversion (US survey feet) applied three times
    };
    for (const Case& c : cases) {
        setStatus(STA_DIST_UNIT, c.unit);
        WStringC volume;
        makeVolumeText(10.0, volume);
        EXPECT_EQ(c.expected, text(volume)) << c.unit;
    }
}

TEST_F(UnitText, LengthTextIsWholeMetresOrFeetAndLeavesTheTextForAnUnsetLength)
{
    // No unit is set yet, so this runs on the default after the reset, metres. The unit name fills
    // two characters, hence the blank after "m".
    WStringC length;
    makeLengthText(12.4, length);
    EXPECT_EQ("12 m ", text(length));

    setStatus(STA_DIST_UNIT, 1);
    makeLengthText(12.4, length);
    EXPECT_EQ("41 ft", text(length));

    // The same string is passed again on purpose: it still holds the feet text, and an infinite
    // length must not touch it. Areas and volumes differ here, as their texts are emptied.
    makeLengthText(HUGE_VAL, length);
    EXPECT_EQ("41 ft", text(length));
}

// The instrument keeps hPa; the text shows the value in the unit it names.
TEST_F(UnitText, PressureTextFollowsThePressureUnit)
{
    struct Case {
        std::int16_t unit;
        const char* expected;
    };
    // 1013.25 hPa are about 760 mmHg and 29.92 inHg, which rounds to 30. Unit 3 gives the same
    // text as unit 0.
    const Case cases[] = {
        {0, " 1013 hPa "}, {1, " 760 mmHg"}, {2, "1013 mbar"}, {4, "30 inHg"}, {3, " 1013 hPa "},
    };
    for (const Case& c : cases) {
        setStatus(STA_PRESSURE_UNIT, c.unit);
        WStringC pressure;
        makePressureText(1013.25, pressure);
        EXPECT_EQ(c.expected, text(pressure)) << c.unit;
    }
}

TEST_F(UnitText, TemperatureTextCarriesTheDegreeSignAsOneByte)
{
    WStringC temperature;
    makeTemperatureText(20.0, temperature, true);
    // The literal is split because a hex escape takes every hex digit that follows: "\xB0C" would
    // be read as one escape and swallow the C.
    EXPECT_EQ("20 \xB0" "C", text(temperature));
    // Compared as a number, so a sign-extended byte would fail: it would read -80, not 176.
    EXPECT_EQ(0xB0, temperature.getBuffer()[3]);
    EXPECT_EQ(5, temperature.length());

    // Converted, 20.4 degrees Celsius are 68.72 degrees Fahrenheit; a value
    // already in Fahrenheit is shown as it is.
    setStatus(STA_TEMPERATURE_UNIT, 1);
    makeTemperatureText(20.4, temperature, true);
    EXPECT_EQ("69 \xB0" "F", text(temperature));
    makeTemperatureText(20.4, temperature, false);
    EXPECT_EQ("20 \xB0" "F", text(temperature));
}

TEST_F(UnitText, WholeNumberNeverShowsANegativeZero)
{
    struct Case {
        double value;
        const char* expected;
    };
    // -0.3 and -0.5 round to zero but keep their sign in floating point, which plain printf
    // formatting would show as "-0". -0.6 is past the half and keeps its minus.
    const Case cases[] = {
        {-0.3, "0"}, {-0.0, "0"}, {-0.5, "0"}, {0.4, "0"}, {-0.6, "-1"}, {-12.4, "-12"}, {1013.7, "1014"},
    };
    for (const Case& c : cases) {
        WStringC number;
        formatWholeNumber(c.value, number);
        EXPECT_EQ(c.expected, text(number)) << c.value;
    }
}

TEST_F(UnitText, ThousandthsRoundHalvesAwayFromZeroAndKeepEveryDigit)
{
    struct Case {
        double value;
        const char* expected;
    };
    // 0.0625 is exact in binary, so 62.5 thousandths is a true tie: rounding to even would give
    // 62, not 63. 40.0 becomes 40000, beyond a signed 16-bit number, while 32.767 gives 32767, the
    // largest that fits one.
    const Case cases[] = {
        {0.0344, "34"},  {-0.0346, "-35"}, {0.0625, "63"},          {-0.0625, "-63"},
        {0.0, "0"},      {-0.0004, "0"},   {40.0, "40000"},         {-40.0, "-40000"},
        {32.767, "32767"}, {1e6, "1000000000"},
    };
    for (const Case& c : cases) {
        WStringC number;
        formatThousandths(c.value, number);
        EXPECT_EQ(c.expected, text(number)) << c.value;
    }
}

TEST_F(UnitText, AreaAndVolumeConvertOnlyIntoKnownUnitKinds)
{
    struct Case {
        // Both converters share this signature, so one table can drive them.
        double (*convert)(std::int16_t, double);
        std::int16_t kind;
        double value;
        double expected;
    };
    // Kinds 5, 8 and -1 lie just outside the accepted ones and must give HUGE_VAL, the mark of an
    // unset value, rather than an unconverted number. Kind 4 is accepted and comes back unchanged.
    const Case cases[] = {
        {convertAreaFromSquareMetres, 0, 5.0, 5.0},
        {convertAreaFromSquareMetres, 6, 1.0, 10.76386736111111},
        {convertAreaFromSquareMetres, 7, 2.0, 2 * 10.76386736111111},
        // The simulated OS converts into US survey and international feet
        // and leaves the kinds it has no foot for as they are.
        {convertAreaFromSquareMetres, 1, 2.0, 2.0 * (3937.0 / 1200.0) * (3937.0 / 1200.0)},
        {convertAreaFromSquareMetres, 2, 1.0, 10.76391041670972},
        {convertVolumeFromCubicMetres, 2, 1.0, 35.31466672148859},
        {convertAreaFromSquareMetres, 5, 1.0, HUGE_VAL},
        {convertAreaFromSquareMetres, 8, 1.0, HUGE_VAL},
        {convertAreaFromSquareMetres, -1, 1.0, HUGE_VAL},
        {convertVolumeFromCubicMetres, 0, 3.0, 3.0},
        {convertVolumeFromCubicMetres, 7, 1.0, 35.31445483391203},
        {convertVolumeFromCubicMetres, 4, 2.0, 2.0},
        {convertVolumeFromCubicMetres, 5, 1.0, HUGE_VAL},
        {convertVolumeFromCubicMetres, 8, 1.0, HUGE_VAL},
    };
    for (const Case& c : cases) {
        // The comparison allows four units in the last place, since applying the length factor two
        // or three times rounds differently from one multiplication. Equal infinities pass as
        // well.
        EXPECT_DOUBLE_EQ(c.expected, c.convert(c.kind, c.value)) << c.kind << " " << c.value;
    }
}

} // namespace
