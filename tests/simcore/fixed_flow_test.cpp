// Value fields of a real dialog edited with the fixed-format editors, run by
// the root's main loop on the worker thread over the simulated OS: keys from
// the key queue through the keypad input method into the editors, and the
// accepted entry back in the program's variable.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "editor_fixture.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/deced.h"
#include "lib_mmi/degmsed.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/goned.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/us16insed.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace edtest {
namespace {

// Instrument key codes of the keypad.
constexpr std::uint16_t OS_KEY_0 = 1;
constexpr std::uint16_t OS_KEY_ESC = 20;
constexpr std::uint16_t OS_KEY_LEFT = 53;
constexpr std::uint16_t OS_KEY_RIGHT = 54;
constexpr std::uint16_t OS_KEY_ENTER = 60;

constexpr std::uint16_t STA_ANGLE_UNIT = 40;
constexpr std::uint16_t STA_DIST_UNIT = 41;

constexpr AdgetC::IdT DLG_ID = 300;
constexpr AdgetC::IdT ANGLE_ID = 301;
constexpr AdgetC::IdT DIST_ID = 302;
constexpr AdgetC::IdT COORD_ID = 303;

class FieldDlgC : public DialogAdgC {
public:
    FieldDlgC() : DialogAdgC(DLG_ID) {}
    bool isPoolObject() const override { return false; }
};

class FixedFlow : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        setEditorGeneration(EditorIC::GENERATION_FIXED);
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
        setEditorGeneration(EditorIC::GENERATION_STYLE);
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

TEST_F(FixedFlow, DegreesMinutesSecondsAreTypedDigitByDigitOverTheSeparators)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_ANGLE_UNIT, 2));
    open(ANGLE_ID);
    keys({digit(3)});
    ASSERT_NE(nullptr, dynamic_cast<DegMsEdC*>(EditorIC::getEditor()));
    EXPECT_EQ(" 000\xB0" "00'00\"", edited()) << "a digit starts a new entry; the digit itself is not entered";
    EXPECT_EQ(1, EditorIC::getEditor()->getCursor());
    keys({digit(3), digit(5), digit(9), digit(5), digit(9), digit(5), digit(8)});
    EXPECT_EQ(" 359\xB0" "59'58\"", edited());
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_NEAR((359.0 + 59.0 / 60.0 + 58.0 / 3600.0) * UNITCONV_PI / 180.0, m_angle, 1e-9);
}

TEST_F(FixedFlow, TheKeypadIsOfferedOnlyTheDigitsThatKeepGonBelow400)
{
    open(ANGLE_ID);
    keys({digit(1)});
    ASSERT_NE(nullptr, dynamic_cast<GonEdC*>(EditorIC::getEditor()));
    const auto* const pIme = dynamic_cast<NumKeyImeC*>(ImeC::getCurrentIme());
    ASSERT_NE(nullptr, pIme);
    EXPECT_STREQ("0123", pIme->getAllowed().getChars());
    // The same key twice within the multi-tap window would pick its next
    // character: the window closes between the presses.
    for (const int d : {3, 9, 9, 9, 9, 9, 9}) {
        keys({digit(d)});
        advance(1000);
    }
    EXPECT_EQ(" 399.9999 g", edited());
    enter();
    EXPECT_NEAR(399.9999 * UNITCONV_PI / 200.0, m_angle, 1e-12);
}

TEST_F(FixedFlow, EscapeLeavesTheAngleAsItWas)
{
    open(ANGLE_ID);
    keys({digit(1), digit(2)});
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
    keys({digit(7), digit(8)});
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
    keys({digit(8)});
    enter();
    EXPECT_NEAR((36.0 + 3.0 + 8.0 / 16.0) * 0.0254, m_dist, 1e-9);
}

} // namespace
} // namespace edtest
