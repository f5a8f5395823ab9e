// The time and date fields: what they show in each date format, how an
// accepted entry comes back into the program's date and time value (kept,
// reset with the alarm, or left as it was), and the edit they start with
// the style-based time and date editors.
#include <gtest/gtest.h>

#include <string>

#include "keypad_fixture.h"
#include "lib_mmi/dateadg.h"
#include "lib_mmi/dateed7.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/ime.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timeadg.h"
#include "lib_mmi/timeed7.h"
#include "lib_mmi/widget.h"
#include "support/env_override.h"

namespace edtest {
namespace {

// Number of the system setting that holds the date format. setFormat writes it, and the date
// fields and editors follow it.
constexpr std::uint16_t STA_DATE_FORMAT = 224;
// Tests with two fields give the second one FIELD_ID + 1, so that the two never share an id.
constexpr AdgetC::IdT FIELD_ID = 500;

// A zone whose clocks go forward at midnight (on the first Sunday of
// November), written out so that no zone database is needed.
constexpr const char* MIDNIGHT_DST = "BRT3BRST,M11.1.0/0,M2.3.0/0";

using support::ZoneGuard;

// Runs the fields as the program does: a field is built over a DateTimeC variable, an edit starts
// on a key, digits are typed, and ENTER or ESC ends it. The variable belongs to the test and must
// outlive the field, which holds only its address. The date format is a system setting and not
// part of a field, so SetUp puts it back to day, month, year before each test.
class DateTimeField : public KeypadEditorTest {
protected:
    void SetUp() override
    {
        KeypadEditorTest::SetUp();
        setFormat(DateAdgC::FMT_DMY);
    }

    // ASSERT_EQ returns from this helper only, which is why it returns void. A failed write marks
    // the test as failed, but the calling test body runs on.
    static void setFormat(std::int16_t i_format) { ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DATE_FORMAT, i_format)); }
    // Gives date and time together, such as "2004-03-05 08:07:06", so a test also sees whether a
    // time entry disturbed the date or a date entry the time.
    static std::string parts(const DateTimeC& i_value) { return dateTime(i_value); }
};

TEST_F(DateTimeField, TimeShowsHoursMinutesSecondsOrDashes)
{
    DateTimeC value(2004, 3, 5, 8, 7, 6);
    TimeAdgC field(FIELD_ID, &value, nullptr);
    EXPECT_EQ("08:07:06", shown(field));
    EXPECT_TRUE(field.isValueValid());
    // A default-built value is invalid. The field reads the variable through its pointer, so the
    // assignment alone turns the display into dashes.
    value = DateTimeC();
    EXPECT_EQ("--:--:--", shown(field));
    EXPECT_FALSE(field.isValueValid());
}

TEST_F(DateTimeField, DateShowsInTheOrderOfTheDateFormat)
{
    struct Case {
        std::int16_t format;
        const char* valid;
        const char* invalid;
    };
    // Day 5 and month 3 differ, so swapped groups would show. 7 is none of the three formats and
    // falls back to day, month, year. The dashes keep the group widths: the four stand where the
    // year would.
    const Case cases[] = {
        {DateAdgC::FMT_DMY, "05.03.2004", "--.--.----"},
        {DateAdgC::FMT_MDY, "03.05.2004", "--.--.----"},
        {DateAdgC::FMT_YMD, "2004.03.05", "----.--.--"},
        {7, "05.03.2004", "--.--.----"},
    };
    for (const Case& c : cases) {
        setFormat(c.format);
        DateTimeC value(2004, 3, 5, 8, 7, 6);
        DateAdgC field(FIELD_ID, &value, nullptr);
        EXPECT_EQ(c.valid, shown(field)) << "format " << c.format;
        value = DateTimeC();
        EXPECT_EQ(c.invalid, shown(field)) << "format " << c.format;
    }
}

// An entry the field cannot take, because it names no real date or time or
// a part lies out of its range, leaves a valid value as it was and sounds
// the alarm; 31.04 used to reset the clock to 1 January 2000.
TEST_F(DateTimeField, EntriesTheFieldCannotTakeLeaveAValidValueWithTheAlarm)
{
    // The entry goes to the date field when bDate is set, else to the time field; after is the
    // whole value expected then.
    struct Case {
        bool bDate;
        std::int16_t format;
        const char* entry;
        const char* after;
        bool bAlarm;
    };
    // The shared start value is 2004-03-05 08:07:06. "05.03.04" is refused because the year is not
    // filled up to 2004. "1234" has no colon, so all three parts read as 0 and midnight is
    // accepted. "-7:5:" reads as 7, 5 and an empty last part, giving 07:05:00: the minus does not
    // count.
    const Case cases[] = {
        {true, DateAdgC::FMT_DMY, "31.04.2004", "2004-03-05 08:07:06", true},
        {true, DateAdgC::FMT_DMY, "29.02.2003", "2004-03-05 08:07:06", true},
        {true, DateAdgC::FMT_DMY, "31.02.2026", "2004-03-05 08:07:06", true},
        {true, DateAdgC::FMT_DMY, "32.01.2004", "2004-03-05 08:07:06", true},
        {true, DateAdgC::FMT_DMY, "05.03.04", "2004-03-05 08:07:06", true},
        {true, DateAdgC::FMT_DMY, "29.02.2004", "2004-02-29 08:07:06", false},
        {true, DateAdgC::FMT_MDY, "12.24.2010", "2010-12-24 08:07:06", false},
        {true, DateAdgC::FMT_YMD, "2010.12.24", "2010-12-24 08:07:06", false},
        {true, DateAdgC::FMT_YMD, "2010.04.31", "2004-03-05 08:07:06", true},
        {false, DateAdgC::FMT_DMY, "23:59:59", "2004-03-05 23:59:59", false},
        {false, DateAdgC::FMT_DMY, "24:00:00", "2004-03-05 08:07:06", true},
        {false, DateAdgC::FMT_DMY, "12:60:00", "2004-03-05 08:07:06", true},
        {false, DateAdgC::FMT_DMY, "1234", "2004-03-05 00:00:00", false},
        {false, DateAdgC::FMT_DMY, "-7:5:", "2004-03-05 07:05:00", false},
    };
    for (const Case& c : cases) {
        setFormat(c.format);
        DateTimeC value(2004, 3, 5, 8, 7, 6);
        // Both fields stand over the same variable, so a date entry must keep the time of day and
        // a time entry must keep the date.
        TimeAdgC timeField(FIELD_ID, &value, nullptr);
        DateAdgC dateField(FIELD_ID + 1, &value, nullptr);
        // Forgets the tones of the earlier cases, so that beeps() counts this entry alone.
        m_observer.clear();
        // The casts give both branches the common base type; the conditional operator cannot pick
        // between two unrelated derived classes.
        acceptText(c.bDate ? static_cast<LeafEdAdgC&>(dateField) : static_cast<LeafEdAdgC&>(timeField), c.entry);
        EXPECT_EQ(c.after, parts(value)) << c.entry;
        EXPECT_EQ(c.bAlarm ? ALARM_TONES : 0u, beeps()) << c.entry;
    }
}

// A digit starts a new entry from the clear text, as a number field starts
// from zero: each digit is then judged against the clear text, not against
// the value it replaces. The arrows and ENTER edit the value shown.
TEST_F(DateTimeField, DigitStartsTheEntryFromTheClearText)
{
    struct Case {
        bool bDate;
        std::int16_t format;
        KeyEvtC::CodeT key;
        char16_t character;
        const char* edited;
    };
    // The value is 12.12.2026 08:15:00. Over the shown hour 08 a typed 2 would make 28, but over
    // 00 it makes 20. In the same way a 3 over day 12 would make 32, while over 01 it makes 31.
    const Case cases[] = {
        {false, DateAdgC::FMT_DMY, KeyEvtC::KC_2, u'2', "00:00:00"},
        {false, DateAdgC::FMT_DMY, KeyEvtC::KC_0, u'0', "00:00:00"},
        {false, DateAdgC::FMT_DMY, KeyEvtC::KC_ENTER, 13, "08:15:00"},
        {false, DateAdgC::FMT_DMY, KeyEvtC::KC_LEFT, KeyEvtC::CHAR_NONE, "08:15:00"},
        {true, DateAdgC::FMT_DMY, KeyEvtC::KC_3, u'3', "01.01.2000"},
        {true, DateAdgC::FMT_MDY, KeyEvtC::KC_1, u'1', "01.01.2000"},
        {true, DateAdgC::FMT_YMD, KeyEvtC::KC_2, u'2', "2000.01.01"},
        {true, DateAdgC::FMT_DMY, KeyEvtC::KC_RIGHT, KeyEvtC::CHAR_NONE, "12.12.2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited);
        setFormat(c.format);
        DateTimeC value(2026, 12, 12, 8, 15, 0);
        TimeAdgC timeField(FIELD_ID, &value, nullptr);
        DateAdgC dateField(FIELD_ID + 1, &value, nullptr);
        LeafEdAdgC& field = c.bDate ? static_cast<LeafEdAdgC&>(dateField) : static_cast<LeafEdAdgC&>(timeField);
        start(field, c.key, c.character);
        ASSERT_NE(nullptr, EditorIC::getEditor());
        // Read while the starting digit still waits in the event queue, so this is the bare text
        // the edit starts from, without the digit.
        EXPECT_EQ(c.edited, str(EditorIC::getEditor()->getFullString()));
        // Removes the waiting digit, so that it cannot reach this edit or that of the next case.
        dropQueuedEvents();
        finish(field, KeyEvtC::KC_ESC);
        EXPECT_EQ("2026-12-12 08:15:00", parts(value));
    }
}

// A date entry replaces only the date and takes the time of day from the variable. An invalid
// variable has none to give, so the first entry fails and resets the value to 2000-01-01 00:00:00.
// That value is valid, so the same entry then succeeds with midnight as its time.
TEST_F(DateTimeField, EntryIntoAnInvalidValueResetsItOnceAndTheNextEntrySetsIt)
{
    DateTimeC value;
    DateAdgC field(FIELD_ID, &value, nullptr);
    acceptText(field, "05.03.2004");
    EXPECT_EQ("2000-01-01 00:00:00", parts(value)) << "combined with the invalid time of day";
    EXPECT_EQ(ALARM_TONES, beeps());

    m_observer.clear();
    acceptText(field, "05.03.2004");
    EXPECT_EQ("2004-03-05 00:00:00", parts(value));
    EXPECT_EQ(0u, beeps());
}

TEST_F(DateTimeField, EditStartsFromTheValueOrFromMidnightAndCancelKeepsTheVariable)
{
    DateTimeC value;
    TimeAdgC field(FIELD_ID, &value, nullptr);
    // An arrow key starts the edit without bringing a digit, so the buffer holds just the starting
    // text.
    start(field, KeyEvtC::KC_RIGHT);
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("00:00:00", str(EditorIC::getEditor()->getFullString()));
    EXPECT_EQ("00:00:00", shown(field)) << "the field shows the editor's buffer";
    EXPECT_FALSE(value.isValid()) << "the variable stays as it was during the edit";
    finish(field, KeyEvtC::KC_ESC);
    EXPECT_FALSE(value.isValid());
    EXPECT_EQ(nullptr, EditorIC::getEditor());

    // The same field is used again: the next edit must start from the new value, not from what the
    // cancelled one left.
    value = DateTimeC(2004, 3, 5, 8, 7, 6);
    start(field, KeyEvtC::KC_RIGHT);
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ("08:07:06", str(EditorIC::getEditor()->getFullString()));
    finish(field, KeyEvtC::KC_ESC);
    EXPECT_EQ("2004-03-05 08:07:06", parts(value));
}

TEST_F(DateTimeField, ClearTimeIsTheZeroTimeAlsoOnADayWithoutMidnight)
{
    // Must stand before the values below, whose validity depends on the zone in force.
    const ZoneGuard zone(MIDNIGHT_DST);
    // 7 November 2004 is the first Sunday of that month. The clocks go from 00:00 straight to
    // 01:00, so noon exists on this day but midnight does not.
    DateTimeC value(2004, 11, 7, 12, 0, 0);
    ASSERT_TRUE(value.isValid());
    ASSERT_FALSE(DateTimeC(2004, 11, 7, 0, 0, 0).isValid()) << "the clocks skip this midnight";
    TimeAdgC field(FIELD_ID, &value, nullptr);
    start(field, KeyEvtC::KC_RIGHT);
    auto* const pEd = dynamic_cast<TimeEd7C*>(EditorIC::getEditor());
    ASSERT_NE(nullptr, pEd);
    // The clear text must not depend on whether midnight exists on the day of the value.
    EXPECT_EQ("00:00:00", str(pEd->getClearString()));
    EXPECT_EQ("12:00:00", str(pEd->getFullString()));
    finish(field, KeyEvtC::KC_ESC);
}

TEST_F(DateTimeField, TimeEditTypedThroughTheStyleEditorIsAccepted)
{
    DateTimeC value(2004, 3, 5, 8, 7, 6);
    TimeAdgC field(FIELD_ID, &value, nullptr);
    start(field, KeyEvtC::KC_RIGHT);
    ASSERT_NE(nullptr, dynamic_cast<TimeEd7C*>(EditorIC::getEditor()));
    // Six digits fill the eight places, since no key is typed for the colons.
    for (const char digit : std::string("235958")) {
        type(field, digit);
    }
    EXPECT_EQ("23:59:58", shown(field)) << "the cursor passes over the colons";
    finish(field, KeyEvtC::KC_ENTER);
    EXPECT_EQ("2004-03-05 23:59:58", parts(value));
    EXPECT_EQ(0u, beeps());
}

// The date editor follows the date format: whatever order the field shows,
// the date is typed in that order and comes back right.
TEST_F(DateTimeField, DateEditTypedThroughTheStyleEditorFollowsEveryDateFormat)
{
    struct Case {
        std::int16_t format;
        const char* digits;
        const char* typed;
    };
    // The same day, 24 December 2010, in three typing orders. One expected value therefore serves
    // all of them, and the time of day must stay 08:07:06.
    const Case cases[] = {
        {DateAdgC::FMT_DMY, "24122010", "24.12.2010"},
        {DateAdgC::FMT_MDY, "12242010", "12.24.2010"},
        {DateAdgC::FMT_YMD, "20101224", "2010.12.24"},
    };
    for (const Case& c : cases) {
        setFormat(c.format);
        DateTimeC value(2004, 3, 5, 8, 7, 6);
        DateAdgC field(FIELD_ID, &value, nullptr);
        start(field, KeyEvtC::KC_RIGHT);
        auto* const pEd = dynamic_cast<DateEd7C*>(EditorIC::getEditor());
        ASSERT_NE(nullptr, pEd);
        // The editor must have taken over the setting itself; its layout and the reading of the
        // typed text hang on it.
        EXPECT_EQ(c.format, pEd->getDateFormat());
        for (const char* p = c.digits; *p != '\0'; ++p) {
            type(field, *p);
        }
        EXPECT_EQ(c.typed, shown(field)) << "format " << c.format;
        finish(field, KeyEvtC::KC_ENTER);
        EXPECT_EQ("2010-12-24 08:07:06", parts(value)) << "format " << c.format;
    }
    // Nothing clears the observer in the loop, so this covers all three edits together.
    EXPECT_EQ(0u, beeps());
}

TEST_F(DateTimeField, ClearTextOfTheDateIsTheFirstOfJanuary2000InTheFormat)
{
    setFormat(DateAdgC::FMT_YMD);
    DateTimeC value(2004, 3, 5, 8, 7, 6);
    DateAdgC field(FIELD_ID, &value, nullptr);
    start(field, KeyEvtC::KC_RIGHT);
    auto* const pEd = dynamic_cast<DateEd7C*>(EditorIC::getEditor());
    ASSERT_NE(nullptr, pEd);
    EXPECT_EQ("2000.01.01", str(pEd->getClearString()));
    // Drops the shown 2004.03.05 and puts the clear text in its place, with the cursor back on the
    // first digit.
    pEd->clear();
    EXPECT_EQ("2000.01.01", str(pEd->getFullString()));
    EXPECT_EQ(0, pEd->getCursor());
    // There is one current editor for the program, so this edit ends before the time field starts
    // its own.
    finish(field, KeyEvtC::KC_ESC);

    TimeAdgC timeField(FIELD_ID + 1, &value, nullptr);
    start(timeField, KeyEvtC::KC_RIGHT);
    auto* const pTimeEd = dynamic_cast<TimeEd7C*>(EditorIC::getEditor());
    ASSERT_NE(nullptr, pTimeEd);
    EXPECT_EQ("00:00:00", str(pTimeEd->getClearString()));
    finish(timeField, KeyEvtC::KC_ESC);
}

TEST_F(DateTimeField, EditStartedWithADigitQueuesItAsTheFirstInput)
{
    DateTimeC value(2004, 3, 5, 8, 7, 6);
    TimeAdgC field(FIELD_ID, &value, nullptr);
    start(field, KeyEvtC::KC_5, u'5');
    ASSERT_NE(nullptr, EditorIC::getEditor());
    EXPECT_EQ(0, EditorIC::getEditor()->getCursor()) << "on the first hour digit";
    // peek() leaves the event in the queue, which is why it is dropped before the edit is
    // finished.
    const EventC* const pQueued = MmiC::getEventQueue()->peek();
    ASSERT_NE(nullptr, pQueued);
    // The type is checked first because the cast below is only valid for a key event.
    ASSERT_EQ(EventC::EVT_KEY, pQueued->getType());
    EXPECT_EQ(KeyEvtC::KC_5, static_cast<const KeyEvtC*>(pQueued)->getCode());
    dropQueuedEvents();
    finish(field, KeyEvtC::KC_ESC);
}

TEST_F(DateTimeField, EntryIsCutAtTheFirstAndLastSeparator)
{
    struct Case {
        const char* text;
        short first;
        short second;
        short third;
    };
    // The first part ends at the first separator and the last part starts after the last one. In
    // "-7:1:2:3" the middle is therefore "1:2", which reads as 1. Without a separator all parts
    // are 0, empty parts are 0, leading blanks are skipped, and 99999 stops at 32767, the largest
    // short.
    const Case cases[] = {
        {"12:34:56", 12, 34, 56}, {"1234", 0, 0, 0},   {":5:", 0, 5, 0},    {"-7:1:2:3", 7, 1, 3},
        {"7:", 7, 0, 0},          {"", 0, 0, 0},       {"::9", 0, 0, 9},    {"99999:1:1", 32767, 1, 1},
        {" 8: 9:10", 8, 9, 10},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a part that parseNumbers left unwritten would show up.
        short numbers[3] = {-1, -1, -1};
        DateTimeFieldC::parseNumbers(WStringC(c.text), ':', numbers);
        EXPECT_EQ(c.first, numbers[0]) << c.text;
        EXPECT_EQ(c.second, numbers[1]) << c.text;
        EXPECT_EQ(c.third, numbers[2]) << c.text;
    }
}

TEST_F(DateTimeField, FieldThatGoesWhileEditedEndsOnlyItsOwnEdit)
{
    DateTimeC value(2004, 3, 5, 8, 7, 6);
    DateAdgC edited(FIELD_ID, &value, nullptr);
    start(edited, KeyEvtC::KC_RIGHT);
    ASSERT_NE(nullptr, EditorIC::getEditor());
    {
        // Built and destroyed at once while the other field is being edited. It shares the
        // variable but not the edit, so its destructor must leave the current editor alone.
        TimeAdgC other(FIELD_ID + 1, &value, nullptr);
    }
    EXPECT_NE(nullptr, EditorIC::getEditor()) << "another field's end leaves the edit running";
    // The editor must also still belong to the first field, or the ESC below would not reach it.
    EXPECT_EQ(&edited, EditorIC::getParent());
    finish(edited, KeyEvtC::KC_ESC);
    EXPECT_EQ("2004-03-05 08:07:06", parts(value));
}

} // namespace
} // namespace edtest
