// Value fields of a real dialog, run by the root's main loop on the worker
// thread over the simulated OS: keys from the key queue through the keypad
// input method into the style-based editors, and the accepted entry back in
// the program's variable in radians or metres.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "lib_mmi/editori.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/unitconv.h"
#include "loop_fixture.h"

namespace edtest {
namespace {

// Types into angle, distance and coordinate fields and compares the edit buffer, the text the
// field shows and the number stored. A unit setting that matters is written before open(), then
// keys() plays the presses and enter() or the escape key ends the edit. Until the entry is
// accepted the variable keeps its old value, which is what the escape tests rely on.
constexpr std::uint16_t STA_ANGLE_UNIT = 40;
constexpr std::uint16_t STA_DIST_UNIT = 41;
constexpr std::uint16_t STA_V_DISPLAY_MODE = 206;

using FieldFlow = ValueFieldLoopTest;

TEST_F(FieldFlow, GonEntryIsTypedAsOnACalculatorAndStoredInRadians)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_ANGLE_UNIT, 0));
    open(ANGLE_ID);
    keys({osDigit(1)});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("   1.0000 g", edited()) << "a digit starts a new entry from zero";
    EXPECT_EQ("   1.0000 g", str(*m_pAngle->getString())) << "the field shows the edit buffer";
    keys({osDigit(2), osDigit(3)});
    EXPECT_EQ(" 123.0000 g", edited()) << "the integer part grows to the left";
    keys({OS_KEY_POINT, osDigit(4)});
    EXPECT_EQ(" 123.4000 g", edited());
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    // 123.4 gon times pi / 200 is 1.93836 rad.
    EXPECT_NEAR(1.9383626672649, m_angle, 1e-13);
    EXPECT_EQ(" 123.4000 g", str(*m_pAngle->getString()));
}

TEST_F(FieldFlow, EnterRightAfterTheIntegerDigitsTakesThemAsTyped)
{
    open(ANGLE_ID);
    keys({osDigit(1), osDigit(2), osDigit(3)});
    EXPECT_EQ(" 123.0000 g", edited());
    enter();
    EXPECT_NEAR(123 * UNITCONV_PI / 200, m_angle, 1e-13) << "no digit is written twice";
}

TEST_F(FieldFlow, EscapeLeavesTheAngleAsItWas)
{
    open(ANGLE_ID);
    keys({osDigit(7), osDigit(5)});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    keys({OS_KEY_ESC});
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(1.0, m_angle);
}

TEST_F(FieldFlow, DegreesMinutesSecondsAreEnteredSegmentBySegment)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_ANGLE_UNIT, 2));
    open(ANGLE_ID);
    // The point key closes the degrees after two digits; the minutes need no such key, since their
    // second digit fills the segment.
    keys({osDigit(1), osDigit(2), OS_KEY_POINT, osDigit(3), osDigit(4), osDigit(5), osDigit(6)});
    EXPECT_EQ("  12\xB0" "34'56\"", edited()) << "the cursor passes over the minute sign";
    enter();
    EXPECT_NEAR(0.21960120499538, m_angle, 1e-13);
}

TEST_F(FieldFlow, FeetInchesAndSixteenthsAreStoredInMetres)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DIST_UNIT, 7));
    open(DIST_ID);
    keys({osDigit(3), OS_KEY_POINT, osDigit(0), osDigit(3), osDigit(0), osDigit(6)});
    EXPECT_EQ("     3\xB7" "03\xB7" "06", edited());
    enter();
    // 3 ft 3 6/16 in is 39.375 in, and times 0.0254 that makes 1.000125 m.
    EXPECT_NEAR(1.000125, m_dist, 1e-12);
    EXPECT_EQ("     3\xB7" "03\xB7" "06", str(*m_pDist->getString()));
}

TEST_F(FieldFlow, SignKeyThatStartsAnEntryMakesTheDistanceNegative)
{
    open(DIST_ID);
    keys({OS_KEY_SIGN, osDigit(2)});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    // The first character is cut off and left unchecked; the remaining 11 must match.
    EXPECT_EQ("   -2.000 m", edited().substr(1));
    enter();
    EXPECT_EQ(-2.0, m_dist);
}

TEST_F(FieldFlow, CoordinateEditsInItsWideUnitAndKeepsItsValueOnEscape)
{
    open(COORD_ID);
    keys({osDigit(1), osDigit(2), osDigit(3), osDigit(4), osDigit(5), osDigit(6), osDigit(7), osDigit(8)});
    // The expected text is written 18 wide, so two blanks are put before the 16 characters of the
    // edit buffer.
    EXPECT_EQ("    12345678.000 m", std::string(2, ' ') + edited());
    enter();
    EXPECT_EQ(12345678.0, m_coord);
    // The digit opens a second edit on the value just stored, and escape must bring back that
    // value, not the one from before the first edit.
    keys({osDigit(9), OS_KEY_ESC});
    EXPECT_EQ(12345678.0, m_coord);
}

TEST_F(FieldFlow, SlopeInPercentIsNotEditedAndLeavesNothingBehind)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_V_DISPLAY_MODE, 2));
    m_angle = 1.5;
    open(ANGLE_ID, OLMET_ID_V);
    // The angle counts from the zenith: 1.5 rad is just above level, and 100 / tan(1.5) gives 7.09
    // percent.
    EXPECT_EQ("   7.09 %", str(*m_pAngle->getString()).substr(2));
    m_observer.clear();
    keys({osDigit(5)});
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(nullptr, EditorIC::getParent());
    // A refused start must also put the key mask back, or the dialog would stay in its editing
    // state.
    EXPECT_EQ(OLMET_MASK_ALL, mask());
    EXPECT_EQ(1u + ALARM_TONES, beeps()) << "the key's click, then the alarm";
    EXPECT_EQ(1.5, m_angle);
    // The failed start is reported by the field's own check.
    EXPECT_EQ(1, takeAssertFailures());
}

} // namespace
} // namespace edtest
