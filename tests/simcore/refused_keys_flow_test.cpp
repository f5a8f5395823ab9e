// Keys a field refuses and entries it does not take, on a real dialog run by
// the root's main loop: each refusal sounds the alarm and leaves the field
// as it was. The time and date fields start a typed entry from their clear
// text, so each digit is judged against that and not against the value it
// replaces; an accepted entry that only repeats the shown text keeps the
// value the text rounds; a full point id takes no further character.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib_mmi/alphaed.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/unitconv.h"
#include "lib_mmi/widget.h"
#include "loop_fixture.h"
#include "support/dialog_layout.h"

namespace edtest {
namespace {

constexpr std::uint16_t STA_ANGLE_UNIT = 40;
constexpr std::uint16_t STA_DIST_UNIT = 41;
constexpr std::uint16_t STA_DATE_FORMAT = 224;
constexpr std::int16_t ANGLE_GON = 0;
constexpr std::int16_t DIST_METRE = 0;
constexpr std::int16_t DIST_US_FEET = 1;
constexpr std::int16_t DIST_FEET = 2;
constexpr double GON = UNITCONV_PI / 200;

// The key F4 on the instrument face.
constexpr std::uint16_t OS_KEY_F4 = 17;

// ---- the time and the date field ----------------------------------------------

class DateTimeRefusal : public DialogLoopTest {
protected:
    static constexpr AdgetC::IdT TIME_ID = 301;
    static constexpr AdgetC::IdT DATE_ID = 302;

    void SetUp() override
    {
        DialogLoopTest::SetUp();
        ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DATE_FORMAT, DateAdgC::FMT_DMY));
    }

    support::Bytes layout() const override
    {
        support::DialogLayout lay(DLG_ID);
        lay.page().leaf(WidgetC::WDG_TIME, TIME_ID, 0, 16, 1, 1).leaf(WidgetC::WDG_DATE, DATE_ID, 0, 32, 2, 2);
        return lay.bytes();
    }

    void deleteFields() override
    {
        m_pDate.reset();
        m_pTime.reset();
    }

    void open(AdgetC::IdT i_focus)
    {
        m_pTime = std::make_unique<TimeAdgC>(TIME_ID, &m_value, nullptr);
        m_pDate = std::make_unique<DateAdgC>(DATE_ID, &m_value, nullptr);
        openDialog(new ApplicationC());
        if (i_focus == DATE_ID) {
            ASSERT_TRUE(m_pDlg->setFocus(m_pDate.get()));
        }
        runLoop();
        m_observer.clear();
    }

    void type(const char* i_pDigits)
    {
        for (const char* p = i_pDigits; *p != '\0'; ++p) {
            key(osDigit(*p - '0'));
        }
    }
    std::string value() const { return dateTime(m_value); }

    DateTimeC m_value{2026, 12, 12, 8, 15, 0};
    std::unique_ptr<TimeAdgC> m_pTime;
    std::unique_ptr<DateAdgC> m_pDate;
};

// Typed over 08:15:00 the 2 was judged against the 8 and swallowed, and
// 21:30:00 became 13:00:00.
TEST_F(DateTimeRefusal, TimeTypedOverAnotherIsTakenDigitByDigit)
{
    open(TIME_ID);
    type("2");
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("20:00:00", edited()) << "a typed entry starts from 00:00:00";
    type("13000");
    EXPECT_EQ("21:30:00", edited());
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ("2026-12-12 21:30:00", value());
    EXPECT_EQ(0u, alarms());
}

TEST_F(DateTimeRefusal, DigitNotAllowedAtTheCursorSoundsTheAlarmAndChangesNothing)
{
    open(TIME_ID);
    type("24");
    EXPECT_EQ(1u, alarms()) << "no hour 24";
    EXPECT_EQ("20:00:00", edited());
    EXPECT_EQ(1, cursor()) << "the cursor waits on the place";
    type("3");
    EXPECT_EQ("23:00:00", edited());
    keys({OS_KEY_SIGN});
    EXPECT_EQ(2u, alarms()) << "a time carries no sign";
    EXPECT_EQ("23:00:00", edited());
    keys({OS_KEY_ESC});
    EXPECT_EQ("2026-12-12 08:15:00", value());
}

// The point key on the time and the date changed nothing without a sound.
TEST_F(DateTimeRefusal, PointOnTheTimeSoundsTheAlarmAndChangesNothing)
{
    open(TIME_ID);
    keys({OS_KEY_POINT});
    EXPECT_EQ(1u, alarms());
    type("2");
    EXPECT_EQ("20:00:00", edited()) << "a digit after it still starts the entry from 00:00:00";
    keys({OS_KEY_POINT});
    EXPECT_EQ(2u, alarms()) << "within an entry too";
    EXPECT_EQ("20:00:00", edited());
    keys({OS_KEY_ESC});
    keys({OS_KEY_POINT});
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(3u, alarms());
    EXPECT_EQ("2026-12-12 08:15:00", value());
}

TEST_F(DateTimeRefusal, PointOnTheDateSoundsTheAlarmAndChangesNothing)
{
    open(DATE_ID);
    keys({OS_KEY_POINT});
    EXPECT_EQ(1u, alarms());
    keys({OS_KEY_RIGHT, OS_KEY_POINT});
    EXPECT_EQ(2u, alarms());
    EXPECT_EQ("12.12.2026", edited());
    enter();
    EXPECT_EQ("2026-12-12 08:15:00", value());
}

TEST_F(DateTimeRefusal, ArrowsStillEditTheShownValue)
{
    open(TIME_ID);
    keys({OS_KEY_RIGHT});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("08:15:00", edited());
    keys({OS_KEY_ESC});
}

// 31.02.2026 over a valid date set the clock to 01.01.2000 00:00:00, and
// every later record carried that date.
TEST_F(DateTimeRefusal, DateThatDoesNotExistLeavesDateAndTimeWithTheAlarm)
{
    open(DATE_ID);
    type("3");
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("31.01.2000", edited()) << "a typed entry starts from 01.01.2000";
    type("1022026");
    EXPECT_EQ("31.02.2026", edited());
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ("2026-12-12 08:15:00", value());
    EXPECT_EQ(1u, alarms());
}

TEST_F(DateTimeRefusal, RightArrowEditsTheShownDate)
{
    open(DATE_ID);
    keys({OS_KEY_RIGHT});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("12.12.2026", edited());
    type("28022026");
    enter();
    EXPECT_EQ("2026-02-28 08:15:00", value());
    EXPECT_EQ(0u, alarms());
}

// ---- number and angle fields ----------------------------------------------------

class ValueRefusal : public ValueFieldLoopTest {
protected:
    void SetUp() override
    {
        ValueFieldLoopTest::SetUp();
        ASSERT_EQ(RC_OK, olmetSetSysShort(STA_ANGLE_UNIT, ANGLE_GON));
        ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DIST_UNIT, DIST_METRE));
    }
    void TearDown() override
    {
        EXPECT_EQ(RC_OK, olmetSetSysShort(STA_DIST_UNIT, DIST_METRE));
        ValueFieldLoopTest::TearDown();
    }
};

// A COGO bearing "-100 gon" became 100 gon: the sign key went without a
// sound.
TEST_F(ValueRefusal, SignKeyOnAnAngleSoundsTheAlarmAndLeavesItAsShown)
{
    m_angle = 100 * GON;
    open(ANGLE_ID);
    keys({OS_KEY_SIGN});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ(1u, alarms());
    EXPECT_EQ(" 100.0000 g", edited()) << "the refused key starts no new entry";
    keys({OS_KEY_SIGN});
    EXPECT_EQ(2u, alarms());
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(100 * GON, m_angle);
}

// "+ 1 0" on 399.9999 g gave 109.9999 g: the refused sign left the value
// open and the digits were written over it. They start a new number.
TEST_F(ValueRefusal, DigitsAfterARefusedSignStartANewAngle)
{
    m_angle = 399.9999 * GON;
    open(ANGLE_ID);
    keys({OS_KEY_SIGN, osDigit(1), osDigit(0)});
    EXPECT_EQ(1u, alarms());
    EXPECT_EQ("  10.0000 g", edited());
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_NEAR(10 * GON, m_angle, 1e-12);
    EXPECT_EQ(1u, alarms());
}

TEST_F(ValueRefusal, PointWithNoPlaceAfterItSoundsTheAlarmAndWhatWasTypedStays)
{
    open(ANGLE_ID);
    keys({osDigit(1), osDigit(2), OS_KEY_POINT, osDigit(5), osDigit(5), osDigit(5), osDigit(5)});
    EXPECT_EQ("  12.5555 g", edited());
    EXPECT_EQ(0u, alarms());
    keys({OS_KEY_POINT});
    EXPECT_EQ(1u, alarms()) << "no part follows the decimals";
    EXPECT_EQ("  12.5555 g", edited());
    keys({OS_KEY_ESC});
}

TEST_F(ValueRefusal, DigitTheAngleCannotTakeSoundsTheAlarm)
{
    open(ANGLE_ID);
    keys({osDigit(4), osDigit(5)});
    const std::string before = edited();
    keys({osDigit(6)});
    EXPECT_EQ(1u, alarms()) << "456 would pass 399";
    EXPECT_EQ(before, edited());
    keys({OS_KEY_ESC});
}

// ENTER twice on a coordinate shown in international feet stored the
// two-decimal display: 1000.032 m became 1000.030512 m, and a reflector
// height of 1.5015 m became 1.502664 m.
TEST_F(ValueRefusal, AcceptedTextThatWasNotChangedKeepsTheValue)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DIST_UNIT, DIST_FEET));
    m_angle = 1.23456789;
    m_dist = 1.5015;
    m_coord = 1000.032;
    open(ANGLE_ID);
    // Each accepted entry hands the focus on to the next field.
    for (LeafEdAdgC* pField : {static_cast<LeafEdAdgC*>(m_pAngle.get()), static_cast<LeafEdAdgC*>(m_pDist.get()),
                               static_cast<LeafEdAdgC*>(m_pCoord.get())}) {
        ASSERT_TRUE(pField->hasFocus());
        enter();
        ASSERT_EQ(pField, EditorIC::getParent());
        enter();
        EXPECT_EQ(nullptr, EditorIC::getEditor());
    }
    EXPECT_EQ(1.23456789, m_angle);
    EXPECT_EQ(1.5015, m_dist);
    EXPECT_EQ(1000.032, m_coord);
}

TEST_F(ValueRefusal, ChangedTextIsTakenAsTyped)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DIST_UNIT, DIST_US_FEET));
    m_coord = 1000.032;
    open(COORD_ID);
    enter();
    ASSERT_NE(nullptr, EditorIC::getEditor());
    keys({OS_KEY_SIGN});
    enter();
    EXPECT_NEAR(-3280.94 * UNITCONV_US_SURVEY_FOOT, m_coord, 1e-9);
}

// ---- a whole, unsigned number ----------------------------------------------------

// A field of 0 decimals and no sign, as the individual ppm or the road's
// interval: a point or a sign is no first key for it.
class NumberRefusal : public DialogLoopTest {
protected:
    static constexpr AdgetC::IdT NUM_ID = 301;

    support::Bytes layout() const override
    {
        support::DialogLayout lay(DLG_ID);
        lay.page().leaf(WidgetC::WDG_NUMERIC, NUM_ID, 0, 16, 1, 1).width(9);
        return lay.bytes();
    }
    void deleteFields() override { m_pNum.reset(); }
    void open()
    {
        m_pNum = std::make_unique<NumericAdgC>(NUM_ID, &m_value, nullptr);
        m_pNum->setPrecision(0);
        m_pNum->setSigned(false);
        m_pNum->setRange(0.0, 999.0);
        openDialog(new ApplicationC());
        runLoop();
        m_observer.clear();
    }

    double m_value = 123.0;
    std::unique_ptr<NumericAdgC> m_pNum;
};

// ppm 123 with ". 4" became 423.
TEST_F(NumberRefusal, DigitsAfterARefusedPointStartANewNumber)
{
    open();
    keys({OS_KEY_POINT});
    EXPECT_EQ(1u, alarms());
    EXPECT_EQ(123.0, m_value);
    keys({OS_KEY_POINT});
    EXPECT_EQ(2u, alarms()) << "refused again";
    keys({osDigit(4)});
    EXPECT_EQ("        4", edited());
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(4.0, m_value);
    EXPECT_EQ(2u, alarms());
}

TEST_F(NumberRefusal, DigitsAfterARefusedSignStartANewNumber)
{
    open();
    keys({OS_KEY_SIGN, osDigit(2), osDigit(0)});
    EXPECT_EQ(1u, alarms());
    enter();
    EXPECT_EQ(20.0, m_value);
    EXPECT_EQ(1u, alarms());
}

TEST_F(NumberRefusal, RefusedKeyThenEnterKeepsTheValue)
{
    open();
    keys({OS_KEY_POINT});
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ(123.0, m_value);
    EXPECT_EQ(1u, alarms());
    // An arrow after it edits the value as shown, as on a field not edited.
    keys({OS_KEY_POINT, OS_KEY_RIGHT});
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("      123", edited());
    keys({OS_KEY_ESC});
    EXPECT_EQ(123.0, m_value);
}

// ---- the point id ---------------------------------------------------------------

class PointIdRefusal : public DialogLoopTest {
protected:
    static constexpr AdgetC::IdT PTNO_ID = 301;

    void SetUp() override
    {
        DialogLoopTest::SetUp();
        AlphaEdC::setLastCharMode(AlphaEdC::MODE_NUMERIC);
    }
    void TearDown() override
    {
        stopLoop();
        AlphaEdC::setLastCharMode(AlphaEdC::MODE_NUMERIC);
        DialogLoopTest::TearDown();
    }

    support::Bytes layout() const override
    {
        support::DialogLayout lay(DLG_ID);
        lay.page().leaf(WidgetC::WDG_POINTNO, PTNO_ID, 0, 16, 1, 1);
        return lay.bytes();
    }
    void deleteFields() override { m_pPtNo.reset(); }

    void open()
    {
        m_pPtNo = std::make_unique<PointNoAdgC>(PTNO_ID, &m_ptNo, nullptr);
        openDialog(new ApplicationC());
        runLoop();
        m_observer.clear();
    }
    static std::string text() { return str(EditorIC::getEditor()->getString()); }

    WStringC m_ptNo;
    std::unique_ptr<PointNoAdgC> m_pPtNo;
};

// The 17th character replaced the 16th with the normal key click: the point
// was recorded under an id nobody typed.
TEST_F(PointIdRefusal, DigitPastAFullIdIsRefusedWithTheAlarm)
{
    open();
    for (const char c : std::string("1234567890123456")) {
        key(osDigit(c - '0'));
    }
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("1234567890123456", text());
    EXPECT_EQ(0u, alarms());
    keys({osDigit(7)});
    EXPECT_EQ(1u, alarms());
    EXPECT_EQ("1234567890123456", text());
    keys({OS_KEY_POINT});
    EXPECT_EQ(2u, alarms()) << "a point is a character too";
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ("1234567890123456", str(m_ptNo));
}

TEST_F(PointIdRefusal, LettersOfOneKeyStillStepOnTheLastPlaceButANewOneIsRefused)
{
    open();
    for (const char c : std::string("123456789012345")) {
        key(osDigit(c - '0'));
    }
    ASSERT_NE(nullptr, dynamic_cast<AlphaEdC*>(EditorIC::getEditor()));
    keys({OS_KEY_F4});
    ASSERT_TRUE(NumKeyImeC::getSingleInstance()->getAlphaMode());
    keys({osDigit(7), osDigit(7)});
    EXPECT_EQ("123456789012345B", text()) << "A, then B on the last place";
    EXPECT_EQ(0u, alarms());
    // Another key makes the B final and brings a new character.
    keys({osDigit(8)});
    EXPECT_EQ(1u, alarms());
    EXPECT_EQ("123456789012345B", text());
    keys({osDigit(8)});
    EXPECT_EQ(2u, alarms()) << "its letters are refused too";
    advance(2 * TimeWindowC::TIME_WND_WIDTH);
    EXPECT_EQ("123456789012345B", text()) << "the window's end makes nothing final";
    keys({osDigit(7)});
    EXPECT_EQ(3u, alarms()) << "the same key once its letter is final";
    advance(2 * TimeWindowC::TIME_WND_WIDTH);
    enter();
    EXPECT_EQ("123456789012345B", str(m_ptNo));
}

} // namespace
} // namespace edtest
