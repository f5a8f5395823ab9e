// Value fields of a real dialog, run by the root's main loop on the worker
// thread over the simulated OS: keys from the key queue through the keypad
// input method into the style-based editors, and the accepted entry back in
// the program's variable in radians or metres.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "editor_fixture.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace edtest {
namespace {

// Instrument key codes of the keypad.
constexpr std::uint16_t OS_KEY_0 = 1;
constexpr std::uint16_t OS_KEY_SIGN = 11;
constexpr std::uint16_t OS_KEY_POINT = 12;
constexpr std::uint16_t OS_KEY_ESC = 20;
constexpr std::uint16_t OS_KEY_ENTER = 60;

constexpr std::uint16_t STA_ANGLE_UNIT = 40;
constexpr std::uint16_t STA_DIST_UNIT = 41;
constexpr std::uint16_t STA_V_DISPLAY_MODE = 206;

constexpr AdgetC::IdT DLG_ID = 300;
constexpr AdgetC::IdT ANGLE_ID = 301;
constexpr AdgetC::IdT DIST_ID = 302;
constexpr AdgetC::IdT COORD_ID = 303;

class FieldDlgC : public DialogAdgC {
public:
    FieldDlgC() : DialogAdgC(DLG_ID) {}
    bool isPoolObject() const override { return false; }
};

class FieldFlow : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        support::DialogLayout layout(DLG_ID);
        layout.page()
            .leaf(WidgetC::WDG_ANGLE, ANGLE_ID, 0, 16, 1, 1)
            .leaf(WidgetC::WDG_DISTANCE, DIST_ID, 0, 32, 2, 2)
            .leaf(WidgetC::WDG_COORDINATE, COORD_ID, 0, 48, 3, 3);
        support::PackageBuilder builder;
        builder.addDialog(DLG_ID, layout.bytes())
            .addText(ImeViewC::TXT_INSERT, "INS")
            .addText(ImeViewC::TXT_DELETE, "DEL")
            .addText(ImeViewC::TXT_DELETE_ALL, "CLR");
        m_package = builder.build();
        MmiC::loadUIDescription(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
        ASSERT_TRUE(MmiC::s_uiDesc.isValid());
    }

    // Opens the dialog with the angle field, or the distance or coordinate
    // field, focused, and runs the loop.
    void open(AdgetC::IdT i_focus, std::int16_t i_valueKind = -1)
    {
        m_pDlg = std::make_unique<FieldDlgC>();
        m_pAngle = std::make_unique<AngleAdgC>(ANGLE_ID, &m_angle, nullptr, i_valueKind);
        m_pDist = std::make_unique<DistanceAdgC>(DIST_ID, &m_dist, nullptr);
        m_pCoord = std::make_unique<CoordinateAdgC>(COORD_ID, &m_coord, nullptr);
        m_pRoot = std::make_unique<ZorvanC>();
        ApplicationC* const pAppl = new ApplicationC();
        ASSERT_EQ(0, m_pRoot->startAppl(pAppl));
        ASSERT_TRUE(pAppl->openDlg(m_pDlg.get()));
        if (i_focus == DIST_ID) {
            ASSERT_TRUE(m_pDlg->setFocus(m_pDist.get()));
        } else if (i_focus == COORD_ID) {
            ASSERT_TRUE(m_pDlg->setFocus(m_pCoord.get()));
        }
        runOnWorker([this] { return m_pRoot->run(); });
    }

    void TearDown() override
    {
        if (m_pCore->isRunning()) {
            int exitCode = -1;
            EXPECT_EQ(0, m_pCore->stop(3000, &exitCode));
        }
        m_pRoot.reset();
        m_pCoord.reset();
        m_pDist.reset();
        m_pAngle.reset();
        m_pDlg.reset();
        ImeC::releaseCurrent();
        EXPECT_EQ(0, takeAssertFailures()) << m_debug.text();
        // Nothing may keep pointing into the package of this test; an empty
        // description is reported as such.
        MmiC::loadUIDescription(nullptr, 0);
        takeAssertFailures();
        EditorTest::TearDown();
    }

    void keys(std::initializer_list<std::uint16_t> i_osKeys)
    {
        for (const std::uint16_t osKey : i_osKeys) {
            ASSERT_TRUE(postKey(osKey));
            ASSERT_TRUE(m_pCore->waitUntilIdle());
        }
    }
    static std::uint16_t digit(int i_digit) { return static_cast<std::uint16_t>(OS_KEY_0 + i_digit); }
    // ENTER is known to be a short press once the long-press time is over.
    void enter()
    {
        keys({OS_KEY_ENTER});
        advance(1000);
    }
    static std::string edited() { return str(EditorIC::getEditor()->getFullString()); }

    std::vector<std::uint8_t> m_package;
    double m_angle = 1.0;
    double m_dist = 5.0;
    double m_coord = 1000.0;
    std::unique_ptr<FieldDlgC> m_pDlg;
    std::unique_ptr<AngleAdgC> m_pAngle;
    std::unique_ptr<DistanceAdgC> m_pDist;
    std::unique_ptr<CoordinateAdgC> m_pCoord;
    std::unique_ptr<ZorvanC> m_pRoot;
};

TEST_F(FieldFlow, GonEntryIsTypedAsOnACalculatorAndStoredInRadians)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_ANGLE_UNIT, 0));
    open(ANGLE_ID);
    keys({digit(1)});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("   1.0000 g", edited()) << "a digit starts a new entry from zero";
    EXPECT_EQ("   1.0000 g", str(*m_pAngle->getString())) << "the field shows the edit buffer";
    keys({digit(2), digit(3)});
    EXPECT_EQ(" 123.0000 g", edited()) << "the integer part grows to the left";
    keys({OS_KEY_POINT, digit(4)});
    EXPECT_EQ(" 123.4000 g", edited());
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_NEAR(1.9383626672649, m_angle, 1e-13);
    EXPECT_EQ(" 123.4000 g", str(*m_pAngle->getString()));
}

TEST_F(FieldFlow, EnterRightAfterTheIntegerDigitsTakesThemAsTyped)
{
    open(ANGLE_ID);
    keys({digit(1), digit(2), digit(3)});
    EXPECT_EQ(" 123.0000 g", edited());
    enter();
    EXPECT_NEAR(123 * UNITCONV_PI / 200, m_angle, 1e-13) << "no digit is written twice";
}

TEST_F(FieldFlow, EscapeLeavesTheAngleAsItWas)
{
    open(ANGLE_ID);
    keys({digit(7), digit(5)});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    keys({OS_KEY_ESC});
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(1.0, m_angle);
}

TEST_F(FieldFlow, DegreesMinutesSecondsAreEnteredSegmentBySegment)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_ANGLE_UNIT, 2));
    open(ANGLE_ID);
    keys({digit(1), digit(2), OS_KEY_POINT, digit(3), digit(4), digit(5), digit(6)});
    EXPECT_EQ("  12\xB0" "34'56\"", edited()) << "the cursor passes over the minute sign";
    enter();
    EXPECT_NEAR(0.21960120499538, m_angle, 1e-13);
}

TEST_F(FieldFlow, FeetInchesAndSixteenthsAreStoredInMetres)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DIST_UNIT, 7));
    open(DIST_ID);
    keys({digit(3), OS_KEY_POINT, digit(0), digit(3), digit(0), digit(6)});
    EXPECT_EQ("     3\xB7" "03\xB7" "06", edited());
    enter();
    EXPECT_NEAR(1.000125, m_dist, 1e-12);
    EXPECT_EQ("     3\xB7" "03\xB7" "06", str(*m_pDist->getString()));
}

TEST_F(FieldFlow, SignKeyThatStartsAnEntryMakesTheDistanceNegative)
{
    open(DIST_ID);
    keys({OS_KEY_SIGN, digit(2)});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("   -2.000 m", edited().substr(1));
    enter();
    EXPECT_EQ(-2.0, m_dist);
}

TEST_F(FieldFlow, CoordinateEditsInItsWideUnitAndKeepsItsValueOnEscape)
{
    open(COORD_ID);
    keys({digit(1), digit(2), digit(3), digit(4), digit(5), digit(6), digit(7), digit(8)});
    EXPECT_EQ("    12345678.000 m", std::string(2, ' ') + edited());
    enter();
    EXPECT_EQ(12345678.0, m_coord);
    keys({digit(9), OS_KEY_ESC});
    EXPECT_EQ(12345678.0, m_coord);
}

TEST_F(FieldFlow, SlopeInPercentIsNotEditedAndLeavesNothingBehind)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_V_DISPLAY_MODE, 2));
    m_angle = 1.5;
    open(ANGLE_ID, OLMET_ID_V);
    EXPECT_EQ("   7.09 %", str(*m_pAngle->getString()).substr(2));
    m_observer.clear();
    keys({digit(5)});
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(nullptr, EditorIC::getParent());
    std::uint8_t mask = 0;
    olmetGetEventMask(&mask);
    EXPECT_EQ(OLMET_MASK_ALL, mask);
    EXPECT_EQ(1u + 6u, beeps()) << "the key's click, then the alarm";
    EXPECT_EQ(1.5, m_angle);
    // The failed start is reported by the field's own check.
    EXPECT_EQ(1, takeAssertFailures());
}

} // namespace
} // namespace edtest
