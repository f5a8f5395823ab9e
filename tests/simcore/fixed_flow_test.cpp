// Value fields of a real dialog edited with the fixed-format editors, run by
// the root's main loop on the worker thread over the simulated OS: keys from
// the key queue through the keypad input method into the editors, and the
// accepted entry back in the program's variable.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "lib_mmi/deced.h"
#include "lib_mmi/degmsed.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/goned.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/us16insed.h"
#include "loop_fixture.h"

namespace edtest {
namespace {

constexpr std::uint16_t STA_ANGLE_UNIT = 40;
constexpr std::uint16_t STA_DIST_UNIT = 41;

class FixedFlow : public ValueFieldLoopTest {
protected:
    void SetUp() override
    {
        setEditorGeneration(EditorIC::GENERATION_FIXED);
        ValueFieldLoopTest::SetUp();
    }
    void TearDown() override
    {
        ValueFieldLoopTest::TearDown();
        setEditorGeneration(EditorIC::GENERATION_STYLE);
    }
};

TEST_F(FixedFlow, DegreesMinutesSecondsAreTypedDigitByDigitOverTheSeparators)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_ANGLE_UNIT, 2));
    open(ANGLE_ID);
    keys({osDigit(3)});
    ASSERT_NE(nullptr, dynamic_cast<DegMsEdC*>(EditorIC::getEditor()));
    EXPECT_EQ(" 000\xB0" "00'00\"", edited()) << "a digit starts a new entry; the digit itself is not entered";
    EXPECT_EQ(1, EditorIC::getEditor()->getCursor());
    keys({osDigit(3), osDigit(5), osDigit(9), osDigit(5), osDigit(9), osDigit(5), osDigit(8)});
    EXPECT_EQ(" 359\xB0" "59'58\"", edited());
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_NEAR((359.0 + 59.0 / 60.0 + 58.0 / 3600.0) * UNITCONV_PI / 180.0, m_angle, 1e-9);
}

TEST_F(FixedFlow, TheKeypadIsOfferedOnlyTheDigitsThatKeepGonBelow400)
{
    open(ANGLE_ID);
    keys({osDigit(1)});
    ASSERT_NE(nullptr, dynamic_cast<GonEdC*>(EditorIC::getEditor()));
    const auto* const pIme = dynamic_cast<NumKeyImeC*>(ImeC::getCurrentIme());
    ASSERT_NE(nullptr, pIme);
    EXPECT_STREQ("0123", pIme->getAllowed().getChars());
    // The same key twice within the multi-tap window would pick its next
    // character: the window closes between the presses.
    for (const int d : {3, 9, 9, 9, 9, 9, 9}) {
        keys({osDigit(d)});
        advance(1000);
    }
    EXPECT_EQ(" 399.9999 g", edited());
    enter();
    EXPECT_NEAR(399.9999 * UNITCONV_PI / 200.0, m_angle, 1e-12);
}

TEST_F(FixedFlow, EscapeLeavesTheAngleAsItWas)
{
    open(ANGLE_ID);
    keys({osDigit(1), osDigit(2)});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    keys({OS_KEY_ESC});
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(1.0, m_angle);
}

TEST_F(FixedFlow, MetresAreEditedInPlaceFromTheFirstDigit)
{
    open(DIST_ID);
    keys({OS_KEY_RIGHT});
    ASSERT_NE(nullptr, dynamic_cast<DecEdC*>(EditorIC::getEditor()));
    EXPECT_EQ(5, EditorIC::getEditor()->getCursor());
    keys({osDigit(7), osDigit(8)});
    EXPECT_EQ("     7.800 m", edited()) << "the cursor passes over the point";
    enter();
    EXPECT_DOUBLE_EQ(7.8, m_dist);
}

TEST_F(FixedFlow, SixteenthsAreEditedFromTheRight)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DIST_UNIT, 7));
    m_dist = 1.000125;
    open(DIST_ID);
    keys({OS_KEY_LEFT});
    ASSERT_NE(nullptr, dynamic_cast<US16InsEdC*>(EditorIC::getEditor()));
    EXPECT_EQ("     3\xB7" "03\xB7" "06", edited());
    EXPECT_EQ(11, EditorIC::getEditor()->getCursor());
    keys({osDigit(8)});
    enter();
    EXPECT_NEAR((36.0 + 3.0 + 8.0 / 16.0) * 0.0254, m_dist, 1e-9);
}

// Delete-all (F3) in an editor with a layout must keep the separators and the
// unit: a blanked unit leaves an editor that is no longer valid, and every
// later key reports it. The digits start again from 0 and typing goes on as
// in a fresh entry.
struct DeleteAllCase {
    const char* what;
    std::int16_t angleUnit; // -1: the distance field
    std::int16_t distUnit;
    const char* cleared;
    int cursor;
    const char* digits;
    const char* typed;
    double stored; // radians or metres
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DeleteAllCase& i_case, std::ostream* o_pOut)
{
    *o_pOut << i_case.what;
}

class FixedDeleteAll : public FixedFlow, public ::testing::WithParamInterface<DeleteAllCase> {};

TEST_P(FixedDeleteAll, KeepsTheLayoutAndTypingAfterItIsStored)
{
    const DeleteAllCase& c = GetParam();
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_ANGLE_UNIT, c.angleUnit < 0 ? 0 : c.angleUnit));
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DIST_UNIT, c.distUnit));
    open(c.angleUnit < 0 ? DIST_ID : ANGLE_ID);
    keys({OS_KEY_RIGHT});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    keys({OS_KEY_F3});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ(c.cleared, edited());
    EXPECT_EQ(c.cursor, cursor());
    EXPECT_TRUE(EditorIC::getEditor()->isValid());
    for (const char* p = c.digits; *p != '\0'; ++p) {
        keys({osDigit(*p - '0')});
        advance(1000);
    }
    EXPECT_EQ(c.typed, edited());
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_NEAR(c.stored, c.angleUnit < 0 ? m_dist : m_angle, 1e-9);
}

constexpr double DEG = UNITCONV_PI / 180.0;

INSTANTIATE_TEST_SUITE_P(
    EveryLayout, FixedDeleteAll,
    ::testing::Values(
        DeleteAllCase{"gon", 0, 0, " 000.0000 g", 1, "1234567", " 123.4567 g", 123.4567 * UNITCONV_PI / 200.0},
        DeleteAllCase{"decimal_degrees", 1, 0, "  000.0000\xB0", 2, "1234567", "  123.4567\xB0", 123.4567 * DEG},
        DeleteAllCase{"dms", 2, 0, " 000\xB0" "00'00\"", 1, "0123045", " 012\xB0" "30'45\"",
                      (12.0 + 30.0 / 60.0 + 45.0 / 3600.0) * DEG},
        DeleteAllCase{"mil", 3, 0, "0000.00 mil", 0, "123456", "1234.56 mil", 1234.56 * UNITCONV_PI / 3200.0},
        DeleteAllCase{"metres", -1, 0, "     0.000 m", 5, "78", "     7.800 m", 7.8},
        DeleteAllCase{"feet_inches_sixteenths", -1, 7, "     0\xB7" "00\xB7" "00", 5, "30306",
                      "     3\xB7" "03\xB7" "06", (36.0 + 3.0 + 6.0 / 16.0) * 0.0254}),
    [](const ::testing::TestParamInfo<DeleteAllCase>& i_info) { return std::string(i_info.param.what); });

} // namespace
} // namespace edtest
