// The field adgets alone: what they show in each unit of the settings,
// dashes for what cannot be shown, how an accepted text comes back into the
// program's variable, and how their edits begin and end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "keypad_fixture.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/widget.h"

namespace edtest {
namespace {

// Binds each field to a local variable in radians or metres, sets the unit in the system settings
// and compares the shown text, or the number read back from a text, with the expected one. A field
// holds the address of its variable and looks at the settings when it formats, so a test can
// change both under one field. Edits go through start(), type() and finish(), or acceptText() for
// a whole entry. The observer counts tones and is cleared before a new count.
constexpr std::uint16_t STA_ANGLE_UNIT = 40;
constexpr std::uint16_t STA_DIST_UNIT = 41;
constexpr std::uint16_t STA_HZ_DIRECTION = 171;
constexpr std::uint16_t STA_V_DISPLAY_MODE = 206;
constexpr std::uint16_t STA_FEET_3_DECIMALS = 219;
// Short 40 values: gon, degrees, degrees-minutes-seconds, mil.
constexpr std::int16_t ANGLE_GON = 0;
constexpr std::int16_t ANGLE_DEG = 1;
constexpr std::int16_t ANGLE_DMS = 2;
constexpr std::int16_t ANGLE_MIL = 3;
// Short 41 values: metres, feet, the second feet, feet-inch.
constexpr std::int16_t DIST_METRE = 0;
constexpr std::int16_t DIST_FEET = 1;
// Shown with "fi" and converted with the international foot, while DIST_FEET shows "ft" and uses
// the US survey foot.
constexpr std::int16_t DIST_FEET2 = 2;
constexpr std::int16_t DIST_FT_IN = 7;

constexpr double HALF_PI = UNITCONV_PI / 2;
// One gon in radians: 200 gon make a half circle, so 100 gon are HALF_PI.
constexpr double GON = UNITCONV_PI / 200;

constexpr AdgetC::IdT FIELD_ID = 400;
constexpr AdgetC::IdT OTHER_ID = 401;

class FieldAdg : public KeypadEditorTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on with the old setting.
    static void setShort(std::uint16_t i_id, std::int16_t i_value) { ASSERT_EQ(RC_OK, olmetSetSysShort(i_id, i_value)); }
};

TEST_F(FieldAdg, AngleIsShownInTheUnitOfTheSettings)
{
    struct Case {
        std::int16_t unit;
        double angle;
        const char* shown;
    };
    // A quarter circle is 100 gon, 90 degrees or 1600 mil, which makes the same angle easy to
    // compare across the units.
    const Case cases[] = {
        {ANGLE_GON, HALF_PI, " 100.0000 g"},
        {ANGLE_MIL, HALF_PI, "1600.00 mil"},
        {ANGLE_DMS, HALF_PI, "  90\xB0" "00'00\""},
        {ANGLE_DEG, HALF_PI, "   90.0000\xB0"},
        {ANGLE_GON, 0.0, "   0.0000 g"},
        {ANGLE_DMS, 0.0, "   0\xB0" "00'00\""},
        {ANGLE_DMS, 0.21960120499538, "  12\xB0" "34'56\""},
    };
    double angle = 0.0;
    // One field serves all rows: the new unit and value must show without binding it again.
    AngleAdgC field(FIELD_ID, &angle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", " << c.angle << " rad");
        setShort(STA_ANGLE_UNIT, c.unit);
        angle = c.angle;
        EXPECT_EQ(c.shown, shown(field));
        // The width stays 11 in each unit, so changing the unit does not shift the field's layout.
        EXPECT_EQ(11u, shown(field).size());
    }
}

TEST_F(FieldAdg, AngleThatCannotBeShownShowsDashes)
{
    double angle = 0.0;
    AngleAdgC field(FIELD_ID, &angle, nullptr);
    // The range runs from 0 up to but not including the full circle: FULL_CIRCLE itself is already
    // refused, as are 7.0, just above 2 pi, and a small negative angle.
    for (const double bad : {HUGE_VAL, -HUGE_VAL, std::nan(""), AngleBaseAdgC::FULL_CIRCLE, 7.0, -0.001}) {
        SCOPED_TRACE(bad);
        angle = bad;
        setShort(STA_ANGLE_UNIT, ANGLE_GON);
        EXPECT_EQ(" ---.---- g", shown(field));
        setShort(STA_ANGLE_UNIT, ANGLE_DMS);
        EXPECT_EQ(" ---\xB0--'--\"", shown(field));
        setShort(STA_ANGLE_UNIT, ANGLE_MIL);
        EXPECT_EQ("----.-- mil", shown(field));
    }
}

TEST_F(FieldAdg, AngleDifferenceIsSignedAndShownTwelveWide)
{
    double angle = 0.0;
    AngleDifferenceAdgC field(FIELD_ID, &angle, nullptr);
    struct Case {
        std::int16_t unit;
        double angle;
        const char* shown;
    };
    // A difference may lie on either side of zero but must stay short of a full circle: -6.2 rad
    // still shows, as -394.7043 gon, while minus FULL_CIRCLE gives dashes.
    const Case cases[] = {
        {ANGLE_GON, -0.5 * GON, "   -0.5000 g"},
        {ANGLE_GON, 0.5 * GON, "   +0.5000 g"},
        {ANGLE_MIL, -HALF_PI, "-1600.00 mil"},
        {ANGLE_DMS, HALF_PI, " + 90\xB0" "00'00\""},
        {ANGLE_DMS, -HALF_PI, " - 90\xB0" "00'00\""},
        {ANGLE_GON, -AngleBaseAdgC::FULL_CIRCLE, "  ---.---- g"},
        {ANGLE_GON, -6.2, "  -394.7043 g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        setShort(STA_ANGLE_UNIT, c.unit);
        angle = c.angle;
        const std::string text = shown(field);
        // Only the last 12 characters of the expected text count, since some rows are written with
        // a blank too many: "  -394.7043 g" has 13.
        EXPECT_EQ(std::string(c.shown).substr(std::string(c.shown).size() - 12), text);
    }
}

// A negative value shows the digits of its magnitude with the minus in
// front, in every unit: the packed units once rounded it a last digit
// further (-41.25" showed as -0\xB000'42").
TEST_F(FieldAdg, NegativeDifferenceShowsTheDigitsOfItsMagnitudeInEveryUnit)
{
    constexpr double SECOND = UNITCONV_PI / 180 / 3600;
    // Mostly values on or near a rounding step, where the two signs could part. 3599.6 seconds,
    // for one, rounds up to 3600 and has to carry through the minutes into a whole degree.
    const double magnitudes[] = {
        41.25 * SECOND, 2.06 * SECOND,   0.4 * SECOND,    0.5 * SECOND,    1.5 * SECOND,
        59.5 * SECOND,  3599.6 * SECOND, (45 * 3600 + 12 * 60 + 30.49) * SECOND,
        0.00005 * GON,  0.00015 * GON,   0.0049 * GON,    123.45675 * GON, HALF_PI,
        3.0,            (359 * 3600 + 59 * 60 + 59.7) * SECOND,
    };
    double angle = 0.0;
    AngleDifferenceAdgC field(FIELD_ID, &angle, nullptr);
    for (const std::int16_t unit : {ANGLE_GON, ANGLE_DEG, ANGLE_DMS, ANGLE_MIL}) {
        setShort(STA_ANGLE_UNIT, unit);
        for (const double magnitude : magnitudes) {
            SCOPED_TRACE(testing::Message() << "unit " << unit << ", " << magnitude / SECOND << "\"");
            angle = magnitude;
            // The text of the positive value serves as the model for the negative one, so no
            // expected texts need to be listed for the units.
            std::string expected = shown(field);
            const std::size_t sign = expected.find('+');
            // Must stop the test here, because the position found is used as an index below.
            ASSERT_NE(std::string::npos, sign) << expected;
            // What rounds to zero shows as zero does, with its plus.
            if (expected.find_first_of("123456789") != std::string::npos) {
                expected[sign] = '-';
            }
            angle = -magnitude;
            EXPECT_EQ(expected, shown(field));
        }
    }
    setShort(STA_ANGLE_UNIT, ANGLE_DMS);
    // Spelled-out texts for two values, since the comparison above would also pass if both signs
    // showed the same wrong digits.
    for (const auto& [seconds, text] : {std::pair{-41.25, " -  0\xB0" "00'41\""}, std::pair{-2.06, " -  0\xB0" "00'02\""}}) {
        angle = seconds * SECOND;
        EXPECT_EQ(text, shown(field)) << seconds;
    }
}

// The same for lengths: the minus takes the place of the blank before the
// first digit, or stands before a value that fills the field.
TEST_F(FieldAdg, NegativeLengthShowsTheDigitsOfItsMagnitudeInEveryUnit)
{
    // A foot of 0.3048 m has 12 inches of 16 sixteenths, 192 in all.
    constexpr double SIXTEENTH = 0.3048 / 192;
    const double magnitudes[] = {
        1.0,  0.0254, 0.0005, 0.0015, 12.3456, 7 * SIXTEENTH, 100 * SIXTEENTH + 0.0001, 3.3, 17.777, 123.4567,
        9999.0,
    };
    double dist = 0.0;
    DistanceAdgC field(FIELD_ID, &dist, nullptr);
    for (const std::int16_t unit : {DIST_METRE, DIST_FEET, DIST_FEET2, DIST_FT_IN}) {
        setShort(STA_DIST_UNIT, unit);
        for (const double magnitude : magnitudes) {
            SCOPED_TRACE(testing::Message() << "unit " << unit << ", " << magnitude << " m");
            dist = magnitude;
            // As with the angles, the positive text is the model, but lengths carry no plus, so
            // the place for the minus has to be found from the first digit.
            std::string expected = shown(field);
            const std::size_t digit = expected.find_first_of("0123456789");
            if (expected.find_first_of("123456789") == std::string::npos) {
                // What rounds to zero shows as zero does, without a sign.
            } else if (digit == 0) {
                expected.insert(0, "-");
            } else if (digit != std::string::npos) {
                // The minus may only replace a blank; anything else before the first digit would
                // be lost by the next line.
                ASSERT_EQ(' ', expected[digit - 1]) << expected;
                // For 1 m the model "     1.000 m" becomes "    -1.000 m", with the width
                // unchanged.
                expected[digit - 1] = '-';
            }
            dist = -magnitude;
            EXPECT_EQ(expected, shown(field));
        }
    }
}

// A value that rounds to zero from below reads as zero: "-0.000" would show
// the surveyor a sign the value does not have. Negative zero itself too.
TEST_F(FieldAdg, ValueThatRoundsToZeroFromBelowShowsNoSign)
{
    constexpr double SECOND = UNITCONV_PI / 180 / 3600;
    double dist = 0.0;
    DistanceAdgC length(FIELD_ID, &dist, nullptr);
    struct LengthCase {
        std::int16_t unit;
        double metres;
        const char* shown;
    };
    // The rows lie on both sides of half a last digit: -0.0004999 m rounds to 0.000 and loses its
    // sign, -0.0006 m rounds to -0.001 and keeps it. In feet-inches the step is a sixteenth of an
    // inch, about 0.0016 m, so -0.0001 m is zero there.
    const LengthCase lengths[] = {
        {DIST_METRE, -0.0001, "0.000"},   {DIST_METRE, -0.0004999, "0.000"}, {DIST_METRE, -0.0, "0.000"},
        {DIST_METRE, -0.0006, "-0.001"},  {DIST_FEET2, -0.001, "0.00"},      {DIST_FT_IN, -0.0001, "0\xB7" "00\xB7" "00"},
    };
    for (const LengthCase& c : lengths) {
        setShort(STA_DIST_UNIT, c.unit);
        dist = c.metres;
        const std::string text = shown(length);
        // The comparison starts at the first character that is not blank, so a stray minus would
        // be caught; the unit behind the number is not compared.
        EXPECT_EQ(c.shown, text.substr(text.find_first_not_of(' '), std::strlen(c.shown)))
            << "unit " << c.unit << ", " << c.metres << " m: " << text;
    }
    double angle = 0.0;
    AngleDifferenceAdgC difference(OTHER_ID, &angle, nullptr);
    struct AngleCase {
        std::int16_t unit;
        double radians;
        const char* shown;
    };
    // Here zero does carry a sign, but it must be the plus: -0.00004 gon shows as +0.0000, and
    // -0.00006 gon, past half of the last digit, as -0.0001.
    const AngleCase angles[] = {
        {ANGLE_GON, -0.00004 * GON, "+0.0000 g"},
        {ANGLE_DMS, -0.4 * SECOND, "+  0\xB0" "00'00\""},
        {ANGLE_MIL, -0.0000001, "+0.00 mil"},
        {ANGLE_GON, -0.00006 * GON, "-0.0001 g"},
    };
    for (const AngleCase& c : angles) {
        setShort(STA_ANGLE_UNIT, c.unit);
        angle = c.radians;
        const std::string text = shown(difference);
        EXPECT_EQ(c.shown, text.substr(text.find_first_not_of(' '))) << "unit " << c.unit << ": " << text;
    }
}

TEST_F(FieldAdg, VerticalAngleInPercentModeShowsTheSlope)
{
    setShort(STA_V_DISPLAY_MODE, 2);
    // The vertical angle is counted from the zenith, so a quarter circle is a level sight with
    // slope 0.
    double angle = HALF_PI;
    AngleAdgC field(FIELD_ID, &angle, nullptr, OLMET_ID_V);
    EXPECT_EQ("     0.00 %", shown(field)) << "a level sight";
    // 10 gon are 9 degrees from the zenith, a slope of about 631 percent.
    angle = 10 * GON;
    EXPECT_EQ("  ----.-- %", shown(field)) << "too steep to show as a slope";
    // Bound to the same variable under the same setting, so only the id given last makes the
    // difference.
    AngleAdgC hz(OTHER_ID, &angle, nullptr, OLMET_ID_HZ);
    EXPECT_EQ("  10.0000 g", shown(hz)) << "only the V angle turns into a slope";
}

TEST_F(FieldAdg, DistanceIsShownInTheUnitOfTheSettings)
{
    struct Case {
        std::int16_t unit;
        std::int16_t threeDecimals;
        double dist;
        const char* shown;
    };
    // One metre is 39.37 inches, which is 3 ft, 3 in and 5.9 sixteenths, shown as 06. With three
    // feet decimals the blank before "ft" gives way, so the text stays 12 wide. The metre value
    // -99999.999 fills all 12 places, and -99999 m in feet, about -328080 with two decimals and
    // the unit, would need 13.
    const Case cases[] = {
        {DIST_METRE, 0, 12.3456, "    12.346 m"},
        {DIST_FT_IN, 0, 1.0, "     3\xB7" "03\xB7" "06"},
        {DIST_FT_IN, 0, -1.0, "    -3\xB7" "03\xB7" "06"},
        {DIST_METRE, 0, HUGE_VAL, "  ----.--- m"},
        {DIST_FT_IN, 0, HUGE_VAL, " -----\xB7--\xB7--"},
        {DIST_FEET, 0, 10.0, "    32.81 ft"},
        {DIST_FEET, 1, 10.0, "    32.808ft"},
        {DIST_FEET, 0, HUGE_VAL, " -----.-- ft"},
        {DIST_FEET, 1, HUGE_VAL, " -----.---ft"},
        {DIST_FEET2, 1, 10.0, "    32.81 fi"},
        {DIST_METRE, 0, 100000.0, "  ----.--- m"},
        {DIST_METRE, 0, -99999.999, "-99999.999 m"},
        // Wider than the field: a cut text would show a wrong number.
        {DIST_FEET, 0, -99999.0, " -----.-- ft"},
        {DIST_FT_IN, 0, -99999.0, " -----\xB7--\xB7--"},
    };
    double dist = 0.0;
    DistanceAdgC field(FIELD_ID, &dist, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", " << c.dist << " m");
        setShort(STA_DIST_UNIT, c.unit);
        // Written for each row, so that the third decimal of one row does not carry over into the
        // next.
        setShort(STA_FEET_3_DECIMALS, c.threeDecimals);
        dist = c.dist;
        EXPECT_EQ(c.shown, shown(field));
    }
}

TEST_F(FieldAdg, CoordinateIsShownSixteenWide)
{
    struct Case {
        std::int16_t unit;
        double coord;
        const char* shown;
    };
    // The wider field takes 123456.789 m, which a distance field would refuse, but 1e9 m is beyond
    // its range too and shows dashes.
    const Case cases[] = {
        {DIST_METRE, 123456.789, "    123456.789 m"},
        {DIST_METRE, HUGE_VAL, "  --------.--- m"},
        {DIST_METRE, 1e9, "  --------.--- m"},
        {DIST_FEET, 3.048, "         10.00 ft"},
        {DIST_FT_IN, 1.0, "         3\xB7" "03\xB7" "06"},
        {DIST_FT_IN, HUGE_VAL, " ---------\xB7--\xB7--"},
    };
    double coord = 0.0;
    CoordinateAdgC field(FIELD_ID, &coord, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        setShort(STA_DIST_UNIT, c.unit);
        coord = c.coord;
        const std::string expected(c.shown);
        // The expected text is cut to its last 16 characters. A row shorter than that would wrap
        // the unsigned subtraction and make substr throw.
        EXPECT_EQ(expected.substr(expected.size() - 16), shown(field));
    }
}

TEST_F(FieldAdg, UnknownUnitSettingIsReportedAndNamedInTheField)
{
    double dist = 1.0;
    DistanceAdgC field(FIELD_ID, &dist, nullptr);
    // 5 is none of the four unit values the other tests use. The field must still show something
    // and not keep the text of an earlier unit.
    setShort(STA_DIST_UNIT, 5);
    EXPECT_EQ("?dist unit? ", shown(field).substr(0, 12));
    // Takes the reports this setting causes and checks that there was at least one.
    EXPECT_GT(takeAssertFailures(), 0);
}

TEST_F(FieldAdg, AngleTextIsReadBackInRadians)
{
    struct Case {
        std::int16_t unit;
        const char* text;
        double radians;
    };
    // A text may stop before the seconds, which then count as zero: 12 degrees 34 minutes is read
    // as 12 + 34/60.
    const Case cases[] = {
        {ANGLE_GON, " 123.4000 g", 1.9383626672649},
        {ANGLE_DMS, "  12\xB0" "34'56\"", 0.21960120499538},
        {ANGLE_DMS, "12\xB0" "34'", (12 + 34 / 60.0) * UNITCONV_PI / 180},
        {ANGLE_MIL, "1600.00 mil", HALF_PI},
        {ANGLE_DEG, "  90.0000\xB0", HALF_PI},
    };
    double angle = 0.0;
    AngleAdgC field(FIELD_ID, &angle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setShort(STA_ANGLE_UNIT, c.unit);
        EXPECT_EQ(RC_OK, field.parseValue(WStringC(c.text)));
        EXPECT_NEAR(c.radians, angle, 1e-13);
        // After reading, the display string is the text as it was given, not formatted anew: the
        // row without seconds comes back without them.
        EXPECT_EQ(c.text, str(*field.getDisplayString()));
    }
}

TEST_F(FieldAdg, DmsTextWithPairsOutOfRangeLeavesTheAngleUnset)
{
    double angle = 1.0;
    AngleAdgC field(FIELD_ID, &angle, nullptr);
    setShort(STA_ANGLE_UNIT, ANGLE_DMS);
    EXPECT_EQ(RC_OK, field.parseValue(WStringC("12\xB0" "123'00\""))) << "unset passes the conversion";
    // Written as a negated comparison so that both infinity and NaN count as unset.
    EXPECT_FALSE(angle < HUGE_VAL);
    // Two digits but out of range: 60 minutes make the call return an error, whereas the
    // three-digit minutes above returned RC_OK. The angle is unset in both cases.
    EXPECT_NE(RC_OK, field.parseValue(WStringC("12\xB0" "60'00\"")));
    EXPECT_FALSE(angle < HUGE_VAL);
    takeAssertFailures();
}

TEST_F(FieldAdg, LengthTextIsReadBackInMetres)
{
    struct Case {
        std::int16_t unit;
        const char* text;
        double metres;
    };
    // 3 ft 3 6/16 in is 39.375 in or 1.000125 m. A minus in front applies to the whole length, not
    // just to the feet.
    const Case cases[] = {
        {DIST_METRE, "  12.346 m", 12.346},
        {DIST_FEET, "   32.81 ft", 32.81 * UNITCONV_US_SURVEY_FOOT}, // unit 1: US survey feet
        {DIST_FT_IN, "3\xB7" "03\xB7" "06", 1.000125},
        {DIST_FT_IN, "-3\xB7" "03\xB7" "06", -1.000125},
    };
    double dist = 0.0;
    double coord = 0.0;
    DistanceAdgC distField(FIELD_ID, &dist, nullptr);
    CoordinateAdgC coordField(OTHER_ID, &coord, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setShort(STA_DIST_UNIT, c.unit);
        EXPECT_EQ(RC_OK, distField.parseValue(WStringC(c.text)));
        EXPECT_NEAR(c.metres, dist, 1e-12);
        // The coordinate field is given the same text and must read the same metres, although it
        // shows its values wider.
        EXPECT_EQ(RC_OK, coordField.parseValue(WStringC(c.text)));
        EXPECT_NEAR(c.metres, coord, 1e-12);
    }
}

TEST_F(FieldAdg, DigitStartsFromZeroWhileEnterAndArrowsEditThePresentValue)
{
    setShort(STA_ANGLE_UNIT, ANGLE_GON);
    double angle = 63.662 * GON;
    AngleAdgC field(FIELD_ID, &angle, nullptr);
    struct Case {
        KeyEvtC::CodeT key;
        char16_t character;
        const char* edited;
    };
    // The digit that starts the entry is also its first digit, so KC_5 gives 5.0000. Enter and the
    // arrows open the edit on the present 63.662 gon.
    const Case cases[] = {
        {KeyEvtC::KC_5, u'5', "   5.0000 g"},
        {KeyEvtC::KC_0, u'0', "   0.0000 g"},
        {KeyEvtC::KC_ENTER, 13, "  63.6620 g"},
        {KeyEvtC::KC_RIGHT, KeyEvtC::CHAR_NONE, "  63.6620 g"},
        {KeyEvtC::KC_LEFT, KeyEvtC::CHAR_NONE, "  63.6620 g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited);
        start(field, c.key, c.character);
        ASSERT_NE(nullptr, EditorIC::getEditor());
        // The field is registered as the parent and the key mask is switched to editing for as
        // long as the edit runs.
        EXPECT_EQ(&field, EditorIC::getParent());
        EXPECT_EQ(OLMET_MASK_EDITING, mask());
        EXPECT_EQ(c.edited, str(EditorIC::getEditor()->getFullString()));
        // The field shows the edit buffer during the edit, not the value in the variable.
        EXPECT_EQ(c.edited, shown(field));
        EXPECT_EQ(63.662 * GON, angle) << "the value waits for the entry";
        finish(field, KeyEvtC::KC_ESC);
        EXPECT_EQ(nullptr, EditorIC::getEditor());
        EXPECT_EQ(OLMET_MASK_ALL, mask());
        // Escape must bring back the exact double, so it is compared without a tolerance; a value
        // read back from the text could differ in its last bits.
        EXPECT_EQ(63.662 * GON, angle);
    }
    // The value made at the start of an invalid angle is zero too.
    angle = HUGE_VAL;
    start(field, KeyEvtC::KC_ENTER, 13);
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("   0.0000 g", str(EditorIC::getEditor()->getFullString()));
    finish(field, KeyEvtC::KC_ESC);
    // The zero shown was only a start for the editor: after escape the angle is still unset.
    EXPECT_FALSE(angle < HUGE_VAL);
}

TEST_F(FieldAdg, EnterTakesTheEditedAngle)
{
    setShort(STA_ANGLE_UNIT, ANGLE_GON);
    double angle = 1.0;
    AngleAdgC field(FIELD_ID, &angle, nullptr);
    start(field, KeyEvtC::KC_1, u'1');
    finish(field, KeyEvtC::KC_ENTER);
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    // The 1 that started the edit is the whole entry, 1 gon, and must replace the former 1.0 rad.
    EXPECT_NEAR(1.0 * GON, angle, 1e-15);
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    // The input method stays the current one after the edit but must no longer be active.
    EXPECT_FALSE(ImeC::getCurrentIme()->isActive());
}

TEST_F(FieldAdg, EntryOutOfRangeBecomesZeroWithTheAlarm)
{
    setShort(STA_ANGLE_UNIT, ANGLE_GON);
    double angle = 1.0;
    AngleAdgC field(FIELD_ID, &angle, nullptr);
    // -10 gon lies below the range of an angle, so the entry is replaced by zero and the former
    // 1.0 is not kept.
    acceptText(field, "-10.0000 g");
    EXPECT_EQ(0.0, angle);
    EXPECT_EQ(6u, beeps()) << "the alarm";

    // With the Hz direction turned an entry counts by its size.
    setShort(STA_HZ_DIRECTION, 1);
    m_observer.clear();
    acceptText(field, "-10.0000 g");
    // With the setting at 1 the same text is accepted and keeps its sign; only its size, 10 gon,
    // is held against the range.
    EXPECT_NEAR(-10 * GON, angle, 1e-15);
    EXPECT_EQ(0u, beeps());
    setShort(STA_HZ_DIRECTION, 0);

    double dist = 1.0;
    DistanceAdgC distField(OTHER_ID, &dist, nullptr);
    m_observer.clear();
    // A distance out of range becomes zero as well, unlike a coordinate, which keeps its previous
    // value.
    acceptText(distField, "123456.000 m");
    EXPECT_EQ(0.0, dist);
    EXPECT_EQ(6u, beeps());
}

// A length typed key by key is taken as typed, to the decimals the field
// shows in its unit, or the key is refused with the alarm: never a digit
// taken that the page does not show again, and never a length in feet that
// the metre field could not hold.
TEST_F(FieldAdg, TypedLengthIsTakenAsShownOrItsKeyRefusedInEveryUnit)
{
    struct Case {
        std::int16_t unit;
        std::int16_t threeDecimals;
        const char* typed;
        const char* shown;
        double metres;
        std::size_t alarms;
    };
    constexpr double FT = UNITCONV_FOOT;
    constexpr double US = UNITCONV_US_SURVEY_FOOT;
    // The length before each entry. A row that expects it again stands for an entry refused as a
    // whole, and its shown text is left empty.
    constexpr double BEFORE = 1.55;
    // A refused key sounds one alarm and leaves the digits before it: "1.2345" in metres loses the
    // 5 and is taken as 1.234, and "12345" stops at 1234. In US feet 32808.330 is 9999.99898 m and
    // passes, while 32808.333 is 9999.9999 m, over the limit of 9999.999.
    const Case cases[] = {
        {DIST_METRE, 0, "1.234", "     1.234 m", 1.234, 0},
        {DIST_METRE, 0, "1.2345", "     1.234 m", 1.234, 1},
        {DIST_METRE, 0, "9999.999", "  9999.999 m", 9999.999, 0},
        {DIST_METRE, 0, "12345", "  1234.000 m", 1234.0, 1},
        // US survey feet: two decimals, or three with short 219.
        {DIST_FEET, 0, "5.12", "     5.12 ft", 5.12 * US, 0},
        {DIST_FEET, 0, "5.123", "     5.12 ft", 5.12 * US, 1},
        {DIST_FEET, 1, "5.123", "     5.123ft", 5.123 * US, 0},
        {DIST_FEET, 1, "5.1234", "     5.123ft", 5.123 * US, 1},
        // The international foot shows two decimals whatever 219 says.
        {DIST_FEET2, 0, "5.123", "     5.12 fi", 5.12 * FT, 1},
        {DIST_FEET2, 1, "5.123", "     5.12 fi", 5.12 * FT, 1},
        // 9999.999 m is 32808.330 US ft and 32808.396 ft: the whole feet
        // stop at the fifth digit, the decimals at the metre limit, and an
        // entry beyond it leaves the length as it was.
        {DIST_FEET, 0, "41900", "  4190.00 ft", 4190 * US, 1},
        {DIST_FEET, 1, "32808.330", " 32808.330ft", 32808.330 * US, 0},
        {DIST_FEET, 1, "32808.333", "", BEFORE, 1},
        {DIST_FEET2, 0, "32808.39", " 32808.39 fi", 32808.39 * FT, 0},
        {DIST_FEET2, 0, "32808.40", "", BEFORE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", 219 = " << c.threeDecimals << ", typed "
                                        << c.typed);
        setShort(STA_DIST_UNIT, c.unit);
        setShort(STA_FEET_3_DECIMALS, c.threeDecimals);
        double length = BEFORE;
        DistanceAdgC field(FIELD_ID, &length, nullptr);
        m_observer.clear();
        // The first character starts the edit as a key press. The key code is reckoned from KC_0,
        // so the typed text has to begin with a digit; type() brings in the rest, the point
        // included.
        start(field, static_cast<KeyEvtC::CodeT>(KeyEvtC::KC_0 + (c.typed[0] - '0')), static_cast<char16_t>(c.typed[0]));
        ASSERT_NE(nullptr, EditorIC::getEditor());
        for (const char* p = c.typed + 1; *p != '\0'; ++p) {
            type(field, *p);
        }
        finish(field, KeyEvtC::KC_ENTER);
        // alarms() counts whole alarms, while beeps() in other tests counts the single tones.
        EXPECT_EQ(c.alarms, alarms());
        EXPECT_NEAR(c.metres, length, 1e-9);
        // Compares doubles exactly, which works because the refused rows hold the very constant
        // BEFORE.
        if (c.metres != BEFORE) {
            EXPECT_EQ(c.shown, shown(field)) << "the page shows what was taken";
        }
    }
}

// A value received wider than the editor holds (Pomu text, a PC's PUT) is
// shown right on the page; the editor opens on a stand-in zero, and ENTER
// with nothing typed keeps the value. A typed entry is taken as usual.
TEST_F(FieldAdg, WideValueAcceptedUntouchedStaysAsItWas)
{
    struct Case {
        std::int16_t unit;
        bool bCoord;
        double metres;
        const char* typed;
        double taken;
    };
    constexpr double US = UNITCONV_US_SURVEY_FOOT;
    // 10000.5 m has too many whole digits for the metre editor. In feet it is about 32810, which
    // has digits enough but lies past the metre limit.
    const Case cases[] = {
        {DIST_METRE, false, 10000.5, "", 10000.5},
        {DIST_METRE, false, 12345.678, "", 12345.678},
        {DIST_METRE, false, -10000.5, "", -10000.5},
        {DIST_METRE, true, 123456789.123, "", 123456789.123},
        {DIST_METRE, true, -123456789.123, "", -123456789.123},
        {DIST_FEET, false, 10000.5, "", 10000.5},
        {DIST_FEET, true, 123456789.123, "", 123456789.123},
        {DIST_FEET2, false, 12345.678, "", 12345.678},
        // Typed digits replace the value, within the editor's limit.
        {DIST_METRE, false, 10000.5, "7", 7.0},
        {DIST_METRE, true, 123456789.123, "7", 7.0},
        {DIST_FEET, false, 10000.5, "7", 7.0 * US},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << (c.bCoord ? " coordinate " : " length ") << c.metres
                                        << ", typed '" << c.typed << "'");
        setShort(STA_DIST_UNIT, c.unit);
        setShort(STA_FEET_3_DECIMALS, 0);
        double value = c.metres;
        std::unique_ptr<LengthBaseAdgC> field;
        if (c.bCoord) {
            field = std::make_unique<CoordinateAdgC>(FIELD_ID, &value, nullptr);
        } else {
            field = std::make_unique<DistanceAdgC>(FIELD_ID, &value, nullptr);
        }
        // Taken before the edit starts, because during the edit the field shows the editor's text
        // instead.
        const std::string page = shown(*field);
        m_observer.clear();
        // An empty text means nothing is typed: Enter opens the edit and a second Enter, sent by
        // finish(), closes it untouched.
        if (c.typed[0] == '\0') {
            start(*field, KeyEvtC::KC_ENTER, 13);
        } else {
            start(*field, static_cast<KeyEvtC::CodeT>(KeyEvtC::KC_0 + (c.typed[0] - '0')),
                  static_cast<char16_t>(c.typed[0]));
        }
        ASSERT_NE(nullptr, EditorIC::getEditor());
        // The metre editor reports the value it cannot hold.
        takeAssertFailures();
        // The accepting Enter must tell an untouched editor from one that was typed in; otherwise
        // the zero it opened with would overwrite the value.
        finish(*field, KeyEvtC::KC_ENTER);
        EXPECT_EQ(nullptr, EditorIC::getEditor());
        EXPECT_NEAR(c.taken, value, 1e-9);
        // Neither keeping the wide value nor replacing it with 7 may sound an alarm.
        EXPECT_EQ(0u, alarms());
        if (c.typed[0] == '\0') {
            EXPECT_EQ(page, shown(*field)) << "the page shows the value as before";
        }
    }
}

TEST_F(FieldAdg, CoordinateOutOfRangeKeepsThePreviousValue)
{
    double coord = 17.5;
    CoordinateAdgC field(FIELD_ID, &coord, nullptr);
    // Too large for a coordinate. The alarm sounds, but 17.5 stays, where an angle or a distance
    // would become zero.
    acceptText(field, "2000000000.0 m");
    EXPECT_EQ(17.5, coord);
    EXPECT_EQ(6u, beeps());
    m_observer.clear();
    // A negative coordinate is a normal entry and is taken without an alarm.
    acceptText(field, "-42.5 m");
    EXPECT_EQ(-42.5, coord);
    EXPECT_EQ(0u, beeps());
}

TEST_F(FieldAdg, PointIdIsShownRightAlignedOrAsDashes)
{
    WStringC ptNo("A12");
    PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
    // 13 blanks and three characters fill the field's 16 places.
    EXPECT_EQ(std::string(13, ' ') + "A12", shown(field));
    ptNo = WStringC();
    EXPECT_EQ(std::string(10, ' ') + "------", shown(field));
    // 17 characters, one more than the field is wide: it shows dashes instead of a cut point id,
    // which could be taken for another point.
    ptNo = WStringC("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(std::string(10, ' ') + "------", shown(field)) << "longer than the field";
    EXPECT_FALSE(field.isValueValid());
}

TEST_F(FieldAdg, ConfirmingAnEmptyPointIdSoundsTheAlarmOnce)
{
    WStringC ptNo;
    PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
    // An entry of blanks counts as empty.
    acceptText(field, "   ");
    EXPECT_TRUE(ptNo.isEmpty());
    // Six tones make up a single alarm; twelve would mean that it sounded twice.
    EXPECT_EQ(6u, beeps());

    m_observer.clear();
    acceptText(field, "  B7");
    // The blanks in front of the entry are not stored with the point id.
    EXPECT_EQ("B7", str(ptNo));
    EXPECT_EQ(0u, beeps());

    m_observer.clear();
    acceptText(field, "   ");
    EXPECT_EQ("B7", str(ptNo)) << "an empty entry keeps the point id";
    EXPECT_EQ(6u, beeps());
}

TEST_F(FieldAdg, PointIdOptionsReachTheEditorFactory)
{
    WStringC ptNo("1");
    PointNoAdgC field(FIELD_ID, &ptNo, nullptr);
    field.setInputOption(InputOptC::OPT_NO_STAR | InputOptC::OPT_NO_SIGN);
    // Takes away only the bit it is given; the other option set above must remain.
    field.clearInputOption(InputOptC::OPT_NO_SIGN);
    EXPECT_EQ(InputOptC::OPT_NO_STAR, field.getInputOption());
    // The editor factory gets the options through this description of the field, so they have to
    // arrive here and not just in the field.
    EXPECT_EQ(InputOptC::OPT_NO_STAR, EditorIC::describeField(&field).m_usInputOptions);
}

TEST_F(FieldAdg, AngleDifferenceOnlyConfirmsWithEnter)
{
    double angle = 0.1;
    NopCmdC format(77);
    AngleDifferenceAdgC field(FIELD_ID, &angle, &format);
    // A digit, an arrow and the new-entry key, which would open an edit in an editable field.
    for (const KeyEvtC::CodeT code : {KeyEvtC::KC_5, KeyEvtC::KC_RIGHT, KeyEvtC::KC_AUX_13}) {
        KeyEvtC key(code);
        CommandC* pCmd = nullptr;
        field.handleEvent(&key, pCmd);
        EXPECT_EQ(nullptr, pCmd) << "no edit starts";
    }
    KeyEvtC enter(KeyEvtC::KC_ENTER, 13);
    CommandC* pCmd = nullptr;
    field.handleEvent(&enter, pCmd);
    // Stops the test if no command came back, since the pointer is used from here on.
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(77, pCmd->getId());
    // The sender tells the receiver which field was confirmed.
    EXPECT_EQ(&field, pCmd->getSender());
    // The field hands out a pool object and not the local format itself, so the test owns the
    // command and deletes it below.
    EXPECT_TRUE(pCmd->isPoolObject());
    delete pCmd;
    EXPECT_EQ(nullptr, EditorIC::getEditor());
}

TEST_F(FieldAdg, FieldThatGoesWhileEditedEndsItsOwnEditOnly)
{
    double dist = 2.0;
    double other = 3.0;
    // Held by pointer so that a field can be destroyed in the middle of the test while the edit is
    // running.
    auto pField = std::make_unique<DistanceAdgC>(FIELD_ID, &dist, nullptr);
    auto pOther = std::make_unique<DistanceAdgC>(OTHER_ID, &other, nullptr);
    start(*pField, KeyEvtC::KC_5, u'5');
    ASSERT_NE(nullptr, EditorIC::getEditor());
    ASSERT_EQ(ImeC::getCurrentIme(), pField->getSuccessor()) << "the input method stands in front of the field";

    // Only the field that is the editor's parent may end the edit when it goes.
    pOther.reset();
    EXPECT_NE(nullptr, EditorIC::getEditor()) << "another field's going leaves the edit running";
    EXPECT_EQ(OLMET_MASK_EDITING, mask());

    pField.reset();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    // The parent has to be cleared with the edit, or it would point at the destroyed field.
    EXPECT_EQ(nullptr, EditorIC::getParent());
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    EXPECT_FALSE(ImeC::getCurrentIme()->isActive());
    // The 5 that was typed is dropped with the edit; going away does not accept an entry.
    EXPECT_EQ(2.0, dist);
}

TEST_F(FieldAdg, LosingTheFocusEndsTheEdit)
{
    double coord = 2.0;
    CoordinateAdgC field(FIELD_ID, &coord, nullptr);
    start(field, KeyEvtC::KC_ENTER, 13);
    ASSERT_NE(nullptr, EditorIC::getEditor());
    // Takes the focus away without an Enter or Escape reaching the field.
    field.setWidget(false, nullptr);
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    // The input method must be taken out from in front of the field, or later events would still
    // be sent to it.
    EXPECT_EQ(nullptr, field.getSuccessor());
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    // Losing the focus works like escape: the entry is dropped and the value stays.
    EXPECT_EQ(2.0, coord);
}

TEST_F(FieldAdg, PlaceholderStandsForTheWidgetTypeItIsTold)
{
    NotSetAdgC placeholder;
    // Until it is told otherwise, the placeholder reports that no type is set.
    EXPECT_EQ(WidgetC::WDG_NOT_SET, placeholder.getWidgetType());
    EXPECT_EQ(AdgetC::ADG_NOT_SET, placeholder.getId());
    EXPECT_EQ(56, placeholder.getMaxLen());
    EXPECT_EQ(nullptr, placeholder.getFormat());
    placeholder.setWdgType(WidgetC::WDG_DISTANCE);
    EXPECT_EQ(WidgetC::WDG_DISTANCE, placeholder.getWidgetType());
    // The placeholder has no variable that could be invalid, so it counts as valid and shows a
    // fixed text.
    EXPECT_TRUE(placeholder.isValueValid());
    EXPECT_EQ("<unknown type>", shown(placeholder));
}

TEST_F(FieldAdg, PlaceholderBoundWhereNoDefaultAdgetExistsTakesTheWidgetsType)
{
    NotSetAdgC placeholder;
    // The test depends on no default adget being registered for distances; with one present, the
    // lookup would have no need of the placeholder.
    ASSERT_EQ(nullptr, MmiC::s_registry.lookUpAdg(WidgetC::getDefaultAdgId(WidgetC::WDG_DISTANCE)));
    // An arbitrary start value, which shows below that the call overwrites the id.
    AdgetC::IdT id = 4711;
    EXPECT_EQ(&placeholder, WidgetC::getDefaultAdget(id, WidgetC::WDG_DISTANCE));
    EXPECT_EQ(AdgetC::ADG_NOT_SET, id);
    // The lookup itself passes the widget type on; the test never calls setWdgType().
    EXPECT_EQ(WidgetC::WDG_DISTANCE, placeholder.getWidgetType());
}

} // namespace
} // namespace edtest
