// The style-based time and date editors: their segments over the shown
// text in each date format, the digits they offer the input method at each
// place, the start on each key, the point key, clear, and a text that does
// not fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "keypad_fixture.h"
#include "lib_mmi/dateed7.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timeed7.h"

namespace edtest {
namespace {

constexpr std::uint16_t STA_DATE_FORMAT = 224;

// Builds the editors directly, with no field around them: StartCmd supplies the command with the
// starting key, and the helpers below add the shown text and the clear text. The date format must
// be set before a date editor is built, because its segments are laid out from it.
class DateTimeEd : public KeypadEditorTest {
protected:
    void SetUp() override
    {
        KeypadEditorTest::SetUp();
        setFormat(DateEd7C::FMT_DMY);
    }
    void TearDown() override
    {
        // An editor started on a digit leaves that key in the event queue; it must not reach the
        // next test.
        dropQueuedEvents();
        KeypadEditorTest::TearDown();
    }

    static void setFormat(std::int16_t i_format) { ASSERT_EQ(RC_OK, olmetSetSysShort(STA_DATE_FORMAT, i_format)); }
};

// The command is handed over as a reference to the caller's pointer. Tests declare the StartCmd
// before the editor, so the editor is destroyed first.
std::unique_ptr<TimeEd7C> timeEditor(const char* i_pText, CommandC*& io_rpCmd)
{
    return std::make_unique<TimeEd7C>(WStringC(i_pText), io_rpCmd, WStringC("00:00:00"));
}

// The default clear text suits the formats with the year last. A test that reaches the clear text
// in year, month, day order must pass "2000.01.01".
std::unique_ptr<DateEd7C> dateEditor(const char* i_pText, CommandC*& io_rpCmd, const char* i_pClear = "01.01.2000")
{
    return std::make_unique<DateEd7C>(WStringC(i_pText), io_rpCmd, WStringC(i_pClear));
}

TEST_F(DateTimeEd, TimeSegmentsAreTwoDigitsBetweenSkippedColons)
{
    StartCmd start(KeyEvtC::KC_RIGHT);
    auto ed = timeEditor("12:34:56", start.get());
    EXPECT_EQ("12:34:56", text(*ed));
    EXPECT_EQ(0, ed->getCursor());
    EXPECT_TRUE(ed->isCursorAtStart());
    // Digits and colons alternate: 2 + 1 + 2 + 1 + 2 makes the eight characters of the text.
    const std::uint16_t lens[] = {2, 1, 2, 1, 2};
    for (std::uint16_t i = 0; i < DateTimeEd7C::NUM_SEGS; ++i) {
        EXPECT_EQ(lens[i], ed->getSegment(i)->getCurrLen()) << "segment " << i;
    }
    EXPECT_TRUE(ed->getSegment(DateTimeEd7C::SEG_SEP1)->isReadOnly());
    EXPECT_TRUE(ed->getSegment(DateTimeEd7C::SEG_SEP2)->isSkipped());
    EXPECT_EQ(NumKeyImeC::getSingleInstance(), ImeC::getCurrentIme());
    EXPECT_FALSE(ImeC::getCurrentIme()->getAlphaMode()) << "every key is its own digit";

    key(*ed, KeyEvtC::KC_POINT);
    EXPECT_EQ(0, ed->getCursor()) << "a time has no point: the key changes nothing";
    EXPECT_EQ(1u, alarms()) << "refused";
    EXPECT_EQ("12:34:56", text(*ed));
    // The colons take places 2 and 5, so 6 is the tens digit of the seconds.
    ed->setCursor(6);
    type(*ed, '0');
    type(*ed, '9');
    EXPECT_EQ("12:34:09", text(*ed));
    EXPECT_TRUE(ed->isCursorAtEnd());
}

TEST_F(DateTimeEd, TimeOffersOnlyDigitsThatKeepEachPartInRange)
{
    StartCmd start(KeyEvtC::KC_RIGHT);
    // The digits offered depend on the neighbour: with 14 shown, a leading 2 would make 24, so
    // only 0 and 1 fit.
    auto ed = timeEditor("14:34:56", start.get());
    EXPECT_EQ("01", allowedAt(*ed, 0)) << "a 4 behind it keeps the hour below 20";
    EXPECT_EQ("0123456789", allowedAt(*ed, 1));
    EXPECT_EQ("012345", allowedAt(*ed, 3));
    EXPECT_EQ("012345", allowedAt(*ed, 6));
    ed->setCursor(0);
    type(*ed, '2');
    EXPECT_EQ("0123", allowedAt(*ed, 1)) << "after a 2 the hour ends at 23";
    EXPECT_EQ(0, takeAssertFailures());
}

TEST_F(DateTimeEd, StartKeyPlacesTheCursorAndADigitComesBackThroughTheQueue)
{
    {
        // The block ends this editor before the next one is built, since they share the input
        // method and the event queue. Starting with the left arrow enters the text from its end.
        StartCmd start(KeyEvtC::KC_LEFT);
        auto ed = timeEditor("12:34:56", start.get());
        EXPECT_EQ(7, ed->getCursor()) << "on the last second digit";
    }
    {
        StartCmd start(KeyEvtC::KC_5, u'5');
        auto ed = timeEditor("12:34:56", start.get());
        EXPECT_EQ(0, ed->getCursor()) << "on the first hour digit";
        EXPECT_EQ("12:34:56", text(*ed)) << "the digit is not written at the start";
        const EventC* const pQueued = MmiC::getEventQueue()->peek();
        ASSERT_NE(nullptr, pQueued);
        EXPECT_EQ(KeyEvtC::KC_5, static_cast<const KeyEvtC*>(pQueued)->getCode());
    }
}

TEST_F(DateTimeEd, DateLaysItsDigitGroupsOutByTheDateFormat)
{
    struct Case {
        std::int16_t format;
        const char* text;
        std::uint16_t firstLen;
        std::uint16_t thirdLen;
        const char* firstOffered;
    };
    // The first digit is judged with the one behind it. Day 05 allows 0 to 2, as 35 is no day;
    // month 03 allows only 0, as 13 is no month; year 2004 allows 0 to 2, up to 2999. Format 9 is
    // unknown and is laid out as day, month, year.
    const Case cases[] = {
        {DateEd7C::FMT_DMY, "05.03.2004", 2, 4, "012"},
        {DateEd7C::FMT_MDY, "03.05.2004", 2, 4, "0"},
        {DateEd7C::FMT_YMD, "2004.03.05", 4, 2, "012"},
        {9, "05.03.2004", 2, 4, "012"},
    };
    for (const Case& c : cases) {
        setFormat(c.format);
        StartCmd start(KeyEvtC::KC_RIGHT);
        auto ed = dateEditor(c.text, start.get());
        EXPECT_EQ(c.text, text(*ed)) << "format " << c.format;
        EXPECT_EQ(c.firstLen, ed->getSegment(DateTimeEd7C::SEG_FIRST)->getCurrLen()) << "format " << c.format;
        EXPECT_EQ(c.thirdLen, ed->getSegment(DateTimeEd7C::SEG_THIRD)->getCurrLen()) << "format " << c.format;
        EXPECT_EQ(c.firstOffered, allowedAt(*ed, 0)) << "format " << c.format;
    }
}

TEST_F(DateTimeEd, DayMonthYearOffersDaysToThirtyOneMonthsToTwelveAndYearsTo2999)
{
    StartCmd start(KeyEvtC::KC_RIGHT);
    // Each part stands at its upper limit. The day takes places 0 and 1, the month 3 and 4, the
    // year 6 to 9.
    auto ed = dateEditor("31.12.2999", start.get());
    EXPECT_EQ("0123", allowedAt(*ed, 0));
    EXPECT_EQ("01", allowedAt(*ed, 1)) << "after a 3 the day ends at 31";
    EXPECT_EQ("01", allowedAt(*ed, 3));
    EXPECT_EQ("012", allowedAt(*ed, 4)) << "after a 1 the month ends at 12";
    EXPECT_EQ("012", allowedAt(*ed, 6));
    EXPECT_EQ("0123456789", allowedAt(*ed, 9));
    // A day cannot become 00: after a leading 0 the day starts at 1.
    ed->setCursor(0);
    type(*ed, '0');
    EXPECT_EQ("123456789", allowedAt(*ed, 1));
}

TEST_F(DateTimeEd, ClearStartsAgainFromTheClearTextOnItsFirstDigit)
{
    // With the year first, the first segment is four digits wide, and it must keep that width
    // through clear().
    setFormat(DateEd7C::FMT_YMD);
    StartCmd start(KeyEvtC::KC_LEFT);
    auto ed = dateEditor("2004.03.05", start.get(), "2000.01.01");
    // The left arrow puts the cursor on the last of the ten characters, so the return to 0 below
    // is the work of clear().
    EXPECT_EQ(9, ed->getCursor());
    ed->clear();
    EXPECT_EQ("2000.01.01", text(*ed));
    EXPECT_EQ(0, ed->getCursor());
    EXPECT_EQ(4, ed->getSegment(DateTimeEd7C::SEG_FIRST)->getCurrLen());
    // Asks for no place, unlike allowedAt(), so it shows what clear() itself passed on.
    EXPECT_EQ("012", allowed()) << "the input method is told what fits after the restart";
}

TEST_F(DateTimeEd, TextThatDoesNotFitIsReportedAndEditedAsTheClearText)
{
    StartCmd start(KeyEvtC::KC_RIGHT);
    // Nine characters, one more than a time can hold.
    auto ed = timeEditor("12:34:567", start.get());
    EXPECT_GE(takeAssertFailures(), 1);
    // The debug output must name the condition that failed, so the length check is what caught the
    // text.
    EXPECT_NE(std::string::npos, m_debug.text().find("(int)i_rEditStr.length () <= MAXLEN"));
    EXPECT_EQ("00:00:00", text(*ed));
    EXPECT_TRUE(ed->isValid());
    // Ends the time editor before the date editor is built.
    ed.reset();

    setFormat(DateEd7C::FMT_YMD);
    StartCmd dateStart(KeyEvtC::KC_RIGHT);
    // The length of ten is right here, but the points stand at places 2 and 5, where this format
    // has them at 4 and 7. Length alone does not make a text fit.
    auto dateEd = dateEditor("05.03.2004", dateStart.get(), "2000.01.01");
    EXPECT_GE(takeAssertFailures(), 1) << "a text in another order than the format";
    EXPECT_EQ("2000.01.01", text(*dateEd));
    EXPECT_TRUE(dateEd->isValid());
}

TEST_F(DateTimeEd, FactoryMakesTheStyleEditorsForTimesAndDates)
{
    // One object serves both calls, so the second must overwrite the kind the first one stored.
    EditorChoiceC choice;
    EXPECT_TRUE(EditorIC::chooseEditor(EditorIC::UK_TIME, EditorIC::VK_PLAIN, EditorIC::SK_EDIT,
                                       EditorIC::GENERATION_STYLE, 8, EditFieldC{}, choice));
    EXPECT_EQ(EditorChoiceC::TIME_ED7, choice.m_kind);
    EXPECT_TRUE(EditorIC::chooseEditor(EditorIC::UK_DATE, EditorIC::VK_PLAIN, EditorIC::SK_NEW,
                                       EditorIC::GENERATION_STYLE, 10, EditFieldC{}, choice));
    EXPECT_EQ(EditorChoiceC::DATE_ED7, choice.m_kind);
    // chooseEditor only names the kind; it must not take memory from the editor pool.
    EXPECT_EQ(0, usedChunks(EditorIC::s_pool));
}

} // namespace
} // namespace edtest
