// The fixed-format time and date editors: where the start key puts the
// cursor, the cursor that cycles over the digits and never rests on a
// separator, the digits offered at each place in every date format, delete
// and the empty entry, texts that do not fit, and a date and a time field
// edited with them on the root's main loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "loop_fixture.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/dateed.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/timeed.h"
#include "lib_mmi/widget.h"
#include "lib_mmi/zorvan.h"
#include "support/dialog_layout.h"
#include "support/package_builder.h"

namespace edtest {
namespace {

// Selects the system short that setFormat() writes. A DateEdC built after the write reports that
// format from getDateFormat() and lays out its text by it.
constexpr std::uint16_t STA_DATE_FORMAT = 224;

// The date format is system-wide state, not a property of one editor, so the fixture puts it back
// to day.month.year before and after each test. A test that needs another order calls setFormat()
// before it builds its DateEdC.
class FixedDateTimeEd : public FakeImeEditorTest {
protected:
    void SetUp() override
    {
        FakeImeEditorTest::SetUp();
        setFormat(DateEdC::FMT_DMY);
    }

    void TearDown() override
    {
        // Runs before the base is torn down, the reverse of SetUp(), so both format writes happen
        // while the base fixture is up.
        setFormat(DateEdC::FMT_DMY);
        FakeImeEditorTest::TearDown();
    }

    // ASSERT_EQ needs a function returning void and leaves only that function: a failed write
    // marks the test as failed, but the calling test goes on.
    static void setFormat(std::int16_t i_format) { ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DATE_FORMAT, i_format)); }

    // The cursor positions that steps of one place within the sections
    // visit from the first digit until it is back there.
    static std::vector<int> stepWalk(EditorC& io_ed)
    {
        // The start position is not recorded, so a full round ends with 0 rather than beginning
        // with it: "12:34:56" gives 1, 3, 4, 6, 7, 0.
        io_ed.setCursor(0);
        std::vector<int> visited;
        // Twelve steps are more than the eight digits of a date need. A cursor that never came
        // back to 0 would end the loop here and fail the caller's comparison instead of hanging
        // the test.
        for (int i = 0; i < 12; ++i) {
            io_ed.moveCursorInRange(+1);
            visited.push_back(io_ed.getCursor());
            if (io_ed.getCursor() == 0) {
                break;
            }
        }
        return visited;
    }
};

TEST_F(FixedDateTimeEd, NewEntryStartsFromZeroOnTheFirstDigitOfTheFirstSection)
{
    // With KC_AUX_13 as start key the editor shows zeros instead of the text it is given. That
    // text is not lost: it comes back when an empty entry is cancelled.
    TimeEdC time(WStringC("12:34:56"), KeyEvtC::KC_AUX_13);
    EXPECT_EQ("00:00:00", text(time));
    EXPECT_EQ(0, time.getCursor());
    EXPECT_EQ(0, rangeFirst(time));
    EXPECT_EQ(1, rangeLast(time));
    EXPECT_TRUE(time.isEmpty());
    EXPECT_EQ("012", str(m_ime.m_allowed)) << "the input method is told what fits on the first digit";

    const struct {
        std::int16_t format;
        const char* text;
        const char* zero;
        // Index of the last digit in the first section: 1 for a two-digit day or month, 3 for a
        // four-digit year.
        int firstEnd;
    } cases[] = {
        {DateEdC::FMT_DMY, "05.03.2004", "00.00.0000", 1},
        {DateEdC::FMT_MDY, "03.05.2004", "00.00.0000", 1},
        {DateEdC::FMT_YMD, "2004.03.05", "0000.00.00", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        setFormat(c.format);
        DateEdC date(WStringC(c.text), KeyEvtC::KC_AUX_13);
        EXPECT_EQ(c.format, date.getDateFormat());
        EXPECT_EQ(c.zero, text(date));
        EXPECT_EQ(0, date.getCursor());
        EXPECT_EQ(0, rangeFirst(date));
        EXPECT_EQ(c.firstEnd, rangeLast(date));
        // 00.00.0000 is no calendar date and still counts as valid here, so isValid() must not be
        // taken for a check of the calendar.
        EXPECT_TRUE(date.isValid());
    }
}

// The start key decides only the first cursor position and its section. KC_LEFT gives the last
// section, which for the eight characters of a time is 6..7; the other keys tried here give 0..1.
// The digit key KC_7 is in the list to show that even a digit used to open the editor does not
// overwrite the first place.
TEST_F(FixedDateTimeEd, LeftStartsOnTheLastDigitAndEveryOtherKeyOnTheFirstWithoutEnteringIt)
{
    {
        TimeEdC ed(WStringC("12:34:56"), KeyEvtC::KC_LEFT);
        EXPECT_EQ(7, ed.getCursor());
        EXPECT_EQ(6, rangeFirst(ed));
        EXPECT_EQ(7, rangeLast(ed));
        EXPECT_TRUE(ed.isCursorAtEnd());
        EXPECT_EQ("12:34:56", text(ed));
    }
    for (const KeyEvtC::CodeT startKey : {KeyEvtC::KC_RIGHT, KeyEvtC::KC_ENTER, KeyEvtC::KC_7}) {
        SCOPED_TRACE(testing::Message() << "key " << startKey);
        TimeEdC ed(WStringC("12:34:56"), startKey);
        EXPECT_EQ(0, ed.getCursor());
        EXPECT_EQ(1, rangeLast(ed));
        EXPECT_EQ("12:34:56", text(ed));
        EXPECT_EQ(8, ed.getLength());
        EXPECT_EQ(EditorC::INPMODE_NUM, ed.getInputMode());
    }
    const struct {
        std::int16_t format;
        const char* text;
        // Index where the last section begins: 6 for a year at 6..9, 8 for a day at 8..9.
        int lastFirst;
    } dates[] = {
        {DateEdC::FMT_DMY, "05.03.2004", 6},
        {DateEdC::FMT_MDY, "03.05.2004", 6},
        {DateEdC::FMT_YMD, "2004.03.05", 8},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        setFormat(c.format);
        DateEdC ed(WStringC(c.text), KeyEvtC::KC_LEFT);
        EXPECT_EQ(9, ed.getCursor()) << "the year, or the day in year.month.day";
        EXPECT_EQ(c.lastFirst, rangeFirst(ed));
        EXPECT_EQ(9, rangeLast(ed));
        EXPECT_EQ(c.text, text(ed));
    }
}

TEST_F(FixedDateTimeEd, CursorCyclesOverTheTimeDigitsAndPassesTheColons)
{
    TimeEdC ed(WStringC("12:34:56"), KeyEvtC::KC_RIGHT);
    // Each row sets its own start, so the rows do not depend on one another. From 1 a step of +1
    // lands on 3 because index 2 holds a colon, and from 7 it wraps to 0. The expected section
    // starts are 0, 3 and 6 for hours, minutes and seconds.
    const struct {
        int from;
        int delta;
        int to;
        int rangeFirst;
    } cases[] = {
        {1, +1, 3, 3}, {4, +1, 6, 6}, {7, +1, 0, 0}, {0, -1, 7, 6}, {3, -1, 1, 0}, {6, -1, 4, 3}, {0, +1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.delta);
        ed.setCursor(c.from);
        EXPECT_EQ(c.to, ed.moveCursor(c.delta));
        EXPECT_EQ(c.rangeFirst, rangeFirst(ed)) << "the range is the cursor's section";
    }
    EXPECT_EQ((std::vector<int>{1, 3, 4, 6, 7, 0}), stepWalk(ed)) << "a step goes one digit and wraps";
    // A time has no point: the key sounds the alarm and changes nothing.
    ed.setCursor(3);
    key(ed, KeyEvtC::KC_POINT);
    EXPECT_EQ(3, ed.getCursor());
    EXPECT_EQ(1u, alarms());
    EXPECT_EQ("12:34:56", text(ed)) << "the point writes nothing";
}

TEST_F(FixedDateTimeEd, DateSectionsFollowTheDateFormat)
{
    const struct {
        std::int16_t format;
        const char* text;
        // Positions after each step. The indexes left out are the points: 2 and 5 when the year
        // comes last, 4 and 7 when it comes first.
        std::vector<int> walk;
        int firstEnd;
    } cases[] = {
        {DateEdC::FMT_DMY, "05.03.2004", {1, 3, 4, 6, 7, 8, 9, 0}, 1},
        {DateEdC::FMT_MDY, "03.05.2004", {1, 3, 4, 6, 7, 8, 9, 0}, 1},
        {DateEdC::FMT_YMD, "2004.03.05", {1, 2, 3, 5, 6, 8, 9, 0}, 3},
        {7, "05.03.2004", {1, 3, 4, 6, 7, 8, 9, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        setFormat(c.format);
        DateEdC ed(WStringC(c.text), KeyEvtC::KC_RIGHT);
        // Picks out the row with format 7. The count is read straight after construction, so the
        // one failure in it comes from building the editor, which then works with the replacement
        // format.
        if (c.format > DateEdC::FMT_YMD) {
            EXPECT_EQ(1, takeAssertFailures()) << "an unknown format is reported and taken as day.month.year";
            EXPECT_EQ(DateEdC::FMT_DMY, ed.getDateFormat());
        }
        EXPECT_EQ(0, ed.getCursor());
        EXPECT_EQ(c.firstEnd, rangeLast(ed));
        EXPECT_EQ(c.walk, stepWalk(ed));
        // Sets the start again, so the backward step is checked from the first digit even if the
        // walk before it ended somewhere else.
        ed.setCursor(0);
        EXPECT_EQ(9, ed.moveCursor(-1)) << "back from the first digit to the last";
        EXPECT_EQ(c.text, text(ed));
    }
}

TEST_F(FixedDateTimeEd, ACursorOnASeparatorIsRefusedAndTheEditorStaysUsable)
{
    TimeEdC time(WStringC("12:34:56"), KeyEvtC::KC_RIGHT);
    time.setCursor(4);
    // setCursor() returns the position that is in force afterwards. Index 5 of "12:34:56" is a
    // colon, so the cursor stays on 4 and the range stays on the minutes, 3..4.
    EXPECT_EQ(4, time.setCursor(5));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(3, rangeFirst(time)) << "cursor and range stay together";
    EXPECT_TRUE(time.isValid());

    setFormat(DateEdC::FMT_YMD);
    DateEdC date(WStringC("2004.03.05"), KeyEvtC::KC_RIGHT);
    // In year.month.day index 4 is the first point, while 10 is one past the last index, 9. Each
    // refusal reports one failure of its own, which is why the count is taken after each call.
    EXPECT_EQ(0, date.setCursor(4));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(0, date.setCursor(10)) << "behind the text";
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_TRUE(date.isValid());
}

// One check of the digits offered at a place: with text in the editor and the cursor on pos, the
// input method may be given exactly the digits in allowed.
struct AllowedCase {
    const char* text;
    int pos;
    const char* allowed;
};

// A digit is offered if the section stays in range with its other digit as it stands. With hours
// 03 the first place takes 0, 1 or 2 (03, 13, 23); with 04 a 2 would make 24, so only 0 and 1
// remain. With 20 the second place ends at 3.
TEST_F(FixedDateTimeEd, TimeOffersOnlyDigitsUpTo23Hours59Minutes59Seconds)
{
    const AllowedCase cases[] = {
        {"03:00:00", 0, "012"},        {"04:00:00", 0, "01"}, // no 24 and above
        {"13:00:00", 1, "0123456789"}, {"20:00:00", 1, "0123"},
        {"00:00:00", 3, "012345"},     {"00:00:00", 4, "0123456789"},
        {"00:00:00", 6, "012345"},     {"00:00:00", 7, "0123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.pos);
        TimeEdC ed(WStringC(c.text), KeyEvtC::KC_RIGHT);
        EXPECT_EQ(c.allowed, allowedAt(ed, c.pos));
    }
}

// The offer depends on the other digits of the same section, not on the whole date. For day 02 a 3
// in front would make 32, so "012" is left; for month 03 a 1 would make 13, so only "0" is. A
// second 0 is still offered after a first 0, so a day or month of 00 can stand in the entry. The
// year's first place takes only 1 or 2.
TEST_F(FixedDateTimeEd, DateOffersOnlyDaysTo31MonthsTo12AndYearsFrom1000InEveryFormat)
{
    const struct {
        std::int16_t format;
        std::vector<AllowedCase> cases;
    } formats[] = {
        {DateEdC::FMT_DMY,
         {
             {"01.01.2000", 0, "0123"},
             {"02.01.2000", 0, "012"},
             {"29.01.2000", 1, "0123456789"},
             {"31.01.2000", 1, "01"},
             {"01.02.2000", 3, "01"},
             {"01.03.2000", 3, "0"},
             {"01.09.2000", 4, "0123456789"},
             {"01.10.2000", 4, "012"},
             {"01.01.2000", 6, "12"},
             {"01.01.2000", 9, "0123456789"},
         }},
        {DateEdC::FMT_MDY,
         {
             {"02.01.2000", 0, "01"},
             {"03.01.2000", 0, "0"},
             {"09.01.2000", 1, "0123456789"},
             {"10.01.2000", 1, "012"},
             {"01.01.2000", 3, "0123"},
             {"01.02.2000", 3, "012"},
             {"01.29.2000", 4, "0123456789"},
             {"01.30.2000", 4, "01"},
             {"01.01.2000", 6, "12"},
             {"01.01.2000", 8, "0123456789"},
         }},
        {DateEdC::FMT_YMD,
         {
             {"2000.01.01", 0, "12"},
             {"2000.01.01", 1, "0123456789"},
             {"2000.01.01", 3, "0123456789"},
             {"2000.02.01", 5, "01"},
             {"2000.03.01", 5, "0"},
             {"2000.09.01", 6, "0123456789"},
             {"2000.10.01", 6, "012"},
             {"2000.01.01", 8, "0123"},
             {"2000.01.02", 8, "012"},
             {"2000.01.29", 9, "0123456789"},
             {"2000.01.30", 9, "01"},
         }},
    };
    for (const auto& f : formats) {
        setFormat(f.format);
        for (const auto& c : f.cases) {
            SCOPED_TRACE(testing::Message() << "format " << f.format << ", " << c.text << " at " << c.pos);
            DateEdC ed(WStringC(c.text), KeyEvtC::KC_RIGHT);
            EXPECT_EQ(c.allowed, allowedAt(ed, c.pos));
        }
    }
}

// KC_AUX_13 starts from 00:00:00 with the cursor on 0. The six digits land on 0, 1, 3, 4, 6 and 7,
// and the last one wraps the cursor to 0, so a further digit would overwrite the hours.
TEST_F(FixedDateTimeEd, TypedDigitsWalkOverTheSeparatorsAndWrapToTheFirstDigit)
{
    TimeEdC ed(WStringC("12:34:56"), KeyEvtC::KC_AUX_13);
    for (const char c : std::string("235958")) {
        ed.putChar(c);
    }
    EXPECT_EQ("23:59:58", text(ed));
    EXPECT_EQ(0, ed.getCursor());

    // An arrow key writes back the character it carries and moves on.
    key(ed, KeyEvtC::KC_LEFT, u'2');
    EXPECT_EQ(7, ed.getCursor());
    key(ed, KeyEvtC::KC_RIGHT, u'8');
    EXPECT_EQ(0, ed.getCursor());
    EXPECT_EQ("23:59:58", text(ed));
}

TEST_F(FixedDateTimeEd, LeftWithInfoOneClearsTheDigitUnderTheCursorAndStays)
{
    TimeEdC ed(WStringC("12:34:56"), KeyEvtC::KC_RIGHT);
    ed.setCursor(4);
    // The last argument is the key's info value. With 1 the carried 4 is not written back; the
    // digit becomes 0, so 34 turns into 30. Unlike the delete key, this neither moves the cursor
    // nor returns a command.
    const auto pCmd = key(ed, KeyEvtC::KC_LEFT, u'4', 1);
    EXPECT_EQ("12:30:56", text(ed));
    EXPECT_EQ(4, ed.getCursor());
    EXPECT_EQ(nullptr, pCmd);
}

TEST_F(FixedDateTimeEd, DeleteZeroesTheDigitAndAnEmptyEntryCancelsBackToTheStartingText)
{
    TimeEdC ed(WStringC("12:34:56"), KeyEvtC::KC_RIGHT);
    auto pCmd = key(ed, KeyEvtC::KC_DOWN);
    EXPECT_EQ("02:34:56", text(ed));
    EXPECT_EQ(1, ed.getCursor()) << "on the first digit a delete moves right";
    ed.setCursor(7);
    pCmd = key(ed, KeyEvtC::KC_DOWN);
    EXPECT_EQ("02:34:50", text(ed));
    EXPECT_EQ(6, ed.getCursor()) << "on the last digit a delete moves left";
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
    pCmd.reset();

    TimeEdC fresh(WStringC("12:34:56"), KeyEvtC::KC_AUX_13);
    fresh.setCursor(4);
    // The fresh entry holds only zeros, so after the delete it is still empty, and that turns the
    // delete into a cancel. The editor above still had digits other than zero, so its delete was
    // answered with CMD_NOP.
    pCmd = key(fresh, KeyEvtC::KC_DOWN);
    EXPECT_EQ("12:34:56", text(fresh)) << "the field's text is back";
    ASSERT_NE(nullptr, pCmd);
    ASSERT_EQ(CommandC::CMD_ED, pCmd->getType());
    // The cast is valid only for a CMD_ED command, which is why the type check before it is an
    // ASSERT and not an EXPECT.
    EXPECT_EQ(EdCmdC::ED_CANCEL, static_cast<EdCmdC*>(pCmd.get())->getSubType());
}

TEST_F(FixedDateTimeEd, IsEmptyReadsTheDigitsWithoutMovingTheCursor)
{
    const struct {
        const char* text;
        // A blank counts like a zero, as the last row shows, so a right-aligned shorter text can
        // be empty too.
        bool bEmpty;
    } cases[] = {{"00:00:00", true}, {"00:00:01", false}, {"10:00:00", false}, {" 0:00:00", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TimeEdC ed(WStringC(c.text), KeyEvtC::KC_RIGHT);
        ed.setCursor(4);
        // Brings the input method up to date first, so that a change flag seen after isEmpty()
        // could only come from isEmpty() itself.
        ed.updateIme();
        EXPECT_EQ(c.bEmpty, ed.isEmpty());
        EXPECT_EQ(4, ed.getCursor());
        EXPECT_EQ(3, rangeFirst(ed));
        EXPECT_EQ(4, rangeLast(ed));
        EXPECT_FALSE(ed.isChanged()) << "nothing new to tell the input method";
    }
    setFormat(DateEdC::FMT_YMD);
    DateEdC date(WStringC("0000.00.00"), KeyEvtC::KC_LEFT);
    EXPECT_TRUE(date.isEmpty());
    EXPECT_EQ(9, date.getCursor());
}

TEST_F(FixedDateTimeEd, TextThatDoesNotFitTheLayoutIsReportedAndTheEntryStartsFromZero)
{
    // Nine characters do not fit the eight of the layout. The text is dropped as a whole, not cut
    // to 12:34:56.
    TimeEdC tooLong(WStringC("12:34:567"), KeyEvtC::KC_RIGHT);
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_NE(std::string::npos, m_debug.text().find("blanks >= 0"));
    EXPECT_EQ("00:00:00", text(tooLong));
    EXPECT_TRUE(tooLong.isValid());
    EXPECT_EQ("012", allowedAt(tooLong, 0));

    setFormat(DateEdC::FMT_YMD);
    // The length of ten fits, but the points stand at 2 and 5 where year.month.day has them at 4
    // and 7, so a matching length is not enough. The start key still takes effect: KC_LEFT puts
    // the cursor on the last digit of the zeroed text.
    DateEdC otherOrder(WStringC("05.03.2004"), KeyEvtC::KC_LEFT);
    EXPECT_EQ(1, takeAssertFailures()) << "a date in another order than the format";
    EXPECT_EQ("0000.00.00", text(otherOrder));
    EXPECT_EQ(9, otherOrder.getCursor());
    EXPECT_TRUE(otherOrder.isValid());

    // Seven characters leave one blank at index 0. The cursor may rest on it because it is a digit
    // place, and getString() returns the text without it.
    TimeEdC shorter(WStringC("1:02:03"), KeyEvtC::KC_RIGHT);
    EXPECT_EQ(" 1:02:03", text(shorter)) << "a shorter text stands right-aligned";
    EXPECT_EQ("1:02:03", str(shorter.getString()));
    EXPECT_EQ(0, shorter.getCursor());
}

// ---------------------------------------------------------------------------
// A dialog with a date and a time field on the root's main loop, the
// fixed-format editors chosen by the editor generation.

// The alarm sounds as six tones, three of them high.
constexpr std::size_t ALARM_HIGH_TONES = 3;
// The beep value by which alarmTones() tells an alarm from key clicks, which do not have it.
constexpr std::uint32_t ALARM_HIGH_HZ = 32000;

// Drives the editors with OS keys instead of direct calls. Both fields point at the same m_value,
// so each test can check that accepting one field leaves the other's part alone. The usual order
// is open(), a key that starts the editor, type(), then enter().
class FixedDateTimeFlow : public DialogLoopTest {
protected:
    static constexpr AdgetC::IdT DATE_ID = 301;
    static constexpr AdgetC::IdT TIME_ID = 302;

    void SetUp() override
    {
        DialogLoopTest::SetUp();
        // The generation is set before any dialog is opened, since the fields' editors are chosen
        // by it; the dynamic_casts in the tests check that choice.
        setEditorGeneration(EditorIC::GENERATION_FIXED);
        ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DATE_FORMAT, DateEdC::FMT_DMY));
    }

    support::Bytes layout() const override
    {
        support::DialogLayout lay(DLG_ID);
        // The ids must be the ones open() gives to the field objects, as they tie each field to
        // its place in the layout.
        lay.page().leaf(WidgetC::WDG_DATE, DATE_ID, 0, 16, 1, 1).leaf(WidgetC::WDG_TIME, TIME_ID, 0, 32, 2, 2);
        return lay.bytes();
    }

    void deleteFields() override
    {
        m_pTime.reset();
        m_pDate.reset();
    }

    // Opens the dialog with the date field focused and runs the loop.
    void open()
    {
        m_pDate = std::make_unique<DateAdgC>(DATE_ID, &m_value, nullptr);
        m_pTime = std::make_unique<TimeAdgC>(TIME_ID, &m_value, nullptr);
        openDialog(new ApplicationC());
        runLoop();
    }

    // Digit keys, each one after the keypad's multi-tap window has closed.
    void type(const char* i_pDigits)
    {
        for (const char* p = i_pDigits; *p != '\0'; ++p) {
            // Only the characters 0 to 9 are valid input, since the difference is used as the
            // digit's value. Points and colons are left out because the cursor passes them by
            // itself.
            key(osDigit(*p - '0'));
            advance(1000);
        }
    }
    // Counts over the whole recording, not since the last call. One alarm adds ALARM_HIGH_TONES.
    std::size_t alarmTones() const
    {
        std::size_t count = 0;
        for (const auto& beep : m_observer.ofType(CObserver::NOTIFY_BEEP)) {
            count += beep.value == ALARM_HIGH_HZ ? 1 : 0;
        }
        return count;
    }
    // Reads the stored value, whose order is fixed as year-month-day, whereas edited() shows the
    // text still being typed.
    std::string value() const { return dateTime(m_value); }

    // Declared before the fields, which hold its address, so it is destroyed after them.
    DateTimeC m_value{2004, 3, 5, 8, 7, 6};
    std::unique_ptr<DateAdgC> m_pDate;
    std::unique_ptr<TimeAdgC> m_pTime;
};

TEST_F(FixedDateTimeFlow, DateAndTimeAreTypedAndAcceptedAndAnImpossibleDateIsRefused)
{
    open();
    keys({OS_KEY_RIGHT});
    ASSERT_NE(nullptr, dynamic_cast<DateEdC*>(EditorIC::getEditor()));
    EXPECT_EQ("05.03.2004", edited());
    EXPECT_EQ(0, EditorIC::getEditor()->getCursor());
    type("15082010");
    EXPECT_EQ("15.08.2010", edited()) << "the cursor passes over the points";
    enter();
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ("2010-08-15 08:07:06", value()) << "the date changes, the time of day stays";

    ASSERT_TRUE(m_pTime->hasFocus()) << "an accepted entry hands the focus on";
    keys({OS_KEY_RIGHT});
    ASSERT_NE(nullptr, dynamic_cast<TimeEdC*>(EditorIC::getEditor()));
    EXPECT_EQ("08:07:06", edited());
    // Each digit also has to fit beside the old one still next to it: over 08 the 1 makes 18 and
    // the 9 then makes 19.
    type("194530");
    enter();
    EXPECT_EQ("2010-08-15 19:45:30", value());

    // Every part of 29.02.2011 is in range, but 2011 has no 29 February:
    // the date and time stay as they were.
    ASSERT_TRUE(m_pDate->hasFocus()) << "from the last field the focus goes round to the first";
    keys({OS_KEY_RIGHT});
    ASSERT_NE(nullptr, dynamic_cast<DateEdC*>(EditorIC::getEditor()));
    type("29022011");
    EXPECT_EQ("29.02.2011", edited());
    EXPECT_EQ(0u, alarmTones()) << "no alarm for the entries before";
    // The key clicks so far are in the total as well, so only the difference shows what ENTER
    // adds.
    const std::size_t beepsBefore = beeps();
    enter();
    // A refused date closes the editor just as an accepted one does; the refusal shows only in the
    // unchanged value and the alarm.
    EXPECT_EQ(nullptr, EditorIC::getEditor());
    EXPECT_EQ("2010-08-15 19:45:30", value());
    EXPECT_EQ(ALARM_TONES + 1, beeps() - beepsBefore) << "the key click of ENTER and the alarm";
    EXPECT_EQ(ALARM_HIGH_TONES, alarmTones());
}

// Delete-all keeps the points and colons, so the editor stays a date (resp.
// time) editor and a date typed after it is stored.
TEST_F(FixedDateTimeFlow, DeleteAllZeroesTheDigitsAndTypingAfterItIsStored)
{
    open();
    keys({OS_KEY_RIGHT});
    ASSERT_NE(nullptr, dynamic_cast<DateEdC*>(EditorIC::getEditor()));
    // Makes the entry 15.03.2004 and moves the cursor off the first digit, so the checks after F3
    // show that both the text and the cursor are set back.
    type("1");
    keys({OS_KEY_F3});
    EXPECT_EQ("00.00.0000", edited());
    EXPECT_EQ(0, EditorIC::getEditor()->getCursor());
    EXPECT_TRUE(EditorIC::getEditor()->isValid());
    type("15082010");
    enter();
    EXPECT_EQ("2010-08-15 08:07:06", value());

    keys({OS_KEY_RIGHT});
    ASSERT_NE(nullptr, dynamic_cast<TimeEdC*>(EditorIC::getEditor()));
    keys({OS_KEY_F3});
    EXPECT_EQ("00:00:00", edited());
    type("194530");
    enter();
    EXPECT_EQ("2010-08-15 19:45:30", value());
}

} // namespace
} // namespace edtest
