// The style-based number, degree-minute-second and feet-inch editors: how
// they lay out the shown text, start on the key that began the edit, take
// the sign key, delete, clear, and what they offer the input method.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "keypad_fixture.h"
#include "lib_mmi/degmsed7.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/editori.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/ime_num.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/numed7.h"
#include "lib_mmi/us16ined7.h"

namespace edtest {
namespace {

class NumEd : public KeypadEditorTest {
protected:
    static int len(const SegNumEd7C& i_ed, std::uint16_t i_segNo) { return i_ed.getSegment(i_segNo)->getCurrLen(); }
};

// A gon field's editor: unsigned, three integer digits, four decimals, the
// unit " g".
std::unique_ptr<NumEd7C> gonEditor(const char* i_pText, CommandC*& io_rpCmd)
{
    // Three integer digits, the point, four decimals and two unit places make 10 of the 11, which
    // leaves one blank in front. The text is set against the right edge, so 0.0000 g has its
    // integer digit at place 3, counted from 0.
    return std::make_unique<NumEd7C>(WStringC(i_pText), io_rpCmd, 11, false, 3, 4, 2, 0.0, 399.0,
                                     WStringC("0.0000 g"));
}

// A metre field's editor: signed, four integer digits, three decimals.
std::unique_ptr<NumEd7C> metreEditor(const char* i_pText, CommandC*& io_rpCmd)
{
    // One sign place, four integer digits, the point, three decimals and two unit places take 11
    // of the 12. Counted from 0, the last integer digit stands at place 5, the point at 6 and the
    // last decimal at 9; the cursor numbers in the tests follow from this.
    return std::make_unique<NumEd7C>(WStringC(i_pText), io_rpCmd, 12, true, 4, 3, 2, 0.0, 9999.0,
                                     WStringC("0.000 m"));
}

TEST_F(NumEd, NumberStartUpLaysTheSignIntegerDecimalsAndUnitOverTheText)
{
    StartCmd start(KeyEvtC::KC_ENTER, 13);
    NumEd7C ed(WStringC("-12.3456 g"), start.get(), 11, true, 3, 4, 2, 0.0, 399.0, WStringC("0.0000 g"));
    EXPECT_EQ(" -12.3456 g", text(ed));
    EXPECT_EQ(1, len(ed, NumEd7C::SEG_SIGN));
    EXPECT_EQ(2, len(ed, NumEd7C::SEG_INT));
    EXPECT_EQ(1, len(ed, NumEd7C::SEG_POINT));
    EXPECT_EQ(4, len(ed, NumEd7C::SEG_DECIMALS));
    EXPECT_EQ(2, len(ed, NumEd7C::SEG_UNIT));
    EXPECT_EQ(2, ed.getCursor()) << "on the first digit";
    EXPECT_FALSE(ed.isInsertMode());
    EXPECT_EQ(NumKeyImeC::getSingleInstance(), ImeC::getCurrentIme()) << "the keypad input method is made current";
    EXPECT_FALSE(ImeC::getCurrentIme()->getAlphaMode()) << "every key is its own character";
    // The sign key swaps the minus for a plus instead of taking it away, so the text keeps its
    // width and the digits their places.
    key(ed, KeyEvtC::KC_SIGN, u'-');
    EXPECT_EQ(" +12.3456 g", text(ed)) << "the sign segment covers the minus";
}

TEST_F(NumEd, StartingKeyPlacesTheCursorOrWritesTheFirstDigit)
{
    struct Case {
        KeyEvtC::CodeT key;
        char16_t character;
        const char* text;
        int cursor;
        bool insert;
    };
    // A 7 replaces the integer part and turns insert on, so further digits join it. The 0 key and
    // KC_AUX_13 leave a 0 there without insert. Enter and right keep the text with the cursor on
    // the integer digit at 5, while left puts it on the last decimal at 9.
    const Case cases[] = {
        {KeyEvtC::KC_7, u'7', "    7.500 m", 5, true},
        {KeyEvtC::KC_0, u'0', "    0.500 m", 5, false},
        {KeyEvtC::KC_AUX_13, KeyEvtC::CHAR_NONE, "    0.500 m", 5, false},
        {KeyEvtC::KC_ENTER, 13, "    2.500 m", 5, false},
        {KeyEvtC::KC_RIGHT, KeyEvtC::CHAR_NONE, "    2.500 m", 5, false},
        {KeyEvtC::KC_LEFT, KeyEvtC::CHAR_NONE, "    2.500 m", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StartCmd start(c.key, c.character);
        const auto pEd = metreEditor("2.500 m", start.get());
        // The texts in the table have 11 characters and the field has 12 places, hence the blank
        // in front.
        EXPECT_EQ(std::string(" ") + c.text, text(*pEd));
        EXPECT_EQ(c.cursor, pEd->getCursor());
        EXPECT_EQ(c.insert, pEd->isInsertMode());
    }
    EXPECT_EQ(nullptr, MmiC::getEventQueue()->peek()) << "these keys are done with the start";
}

TEST_F(NumEd, OtherStartingKeysComeBackThroughTheQueue)
{
    // The sign key does not change the text during the start. A key event with the same code goes
    // into the queue instead, to be handled once the edit runs. get takes it out, so the test has
    // to delete it.
    StartCmd start(KeyEvtC::KC_SIGN, u'-');
    const auto pEd = metreEditor("2.500 m", start.get());
    EXPECT_EQ("     2.500 m", text(*pEd));
    EventC* const pEvt = MmiC::getEventQueue()->get();
    ASSERT_NE(nullptr, pEvt);
    ASSERT_EQ(EventC::EVT_KEY, pEvt->getType());
    EXPECT_EQ(KeyEvtC::KC_SIGN, static_cast<KeyEvtC*>(pEvt)->getCode());
    delete pEvt;
}

TEST_F(NumEd, DigitsAfterTheFirstGrowTheIntegerPartAsOnACalculator)
{
    StartCmd start(KeyEvtC::KC_7, u'7');
    const auto pEd = metreEditor("0.000 m", start.get());
    EXPECT_TRUE(pEd->isInsertPoint());
    // Each digit is inserted at the last integer place and pushes the earlier ones to the left: 7,
    // 78, 789.
    type(*pEd, '8');
    type(*pEd, '9');
    EXPECT_EQ("    789.000 m", std::string(1, ' ') + text(*pEd));
    EXPECT_EQ(5, pEd->getCursor()) << "the cursor stays on the last integer digit";
    EXPECT_EQ(3, len(*pEd, NumEd7C::SEG_INT));
    key(*pEd, KeyEvtC::KC_POINT, u'.');
    type(*pEd, '5');
    EXPECT_EQ("   789.500 m", text(*pEd));
}

// A digit that does not fit the number is refused with the alarm and the
// number stays as typed: one after the last decimal was filled (R.ht
// 1.234, then 9), one more integer digit than the field holds (a
// coordinate of twelve). After an arrow the digit overwrites again.
TEST_F(NumEd, DigitsThatDoNotFitAreRefusedWithTheAlarm)
{
    struct Case {
        const char* name;
        int len;
        std::uint16_t intDigits;
        const char* typed;
        const char* shown;
        std::size_t refused;
    };
    // In 1.2349 the 2, 3 and 4 fill the three decimals and the 9 is refused. In 123456789012.345
    // eight digits fit, then 9, 0, 1 and 2 are refused, and the decimals are still taken after the
    // point. In 123456789.3456 the ninth integer digit and the fourth decimal are refused, which
    // makes two alarms.
    const Case cases[] = {
        {"past the last decimal", 12, 4, "1.2349", "1.234 m", 1},
        {"beyond the integer places", 16, 8, "123456789012.345", "12345678.345 m", 4},
        {"both", 16, 8, "123456789.3456", "12345678.345 m", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first typed character is the key that starts the edit, so the loop below begins with
        // the second. The code is reckoned from KC_0, which needs the digit keys numbered in a
        // row.
        StartCmd start(static_cast<KeyEvtC::CodeT>(KeyEvtC::KC_0 + (c.typed[0] - '0')),
                       static_cast<char16_t>(c.typed[0]));
        NumEd7C ed(WStringC("0.000 m"), start.get(), c.len, true, c.intDigits, 3, 2, 0.0, 99999999.0,
                   WStringC("0.000 m"));
        m_observer.clear();
        for (const char* p = c.typed + 1; *p != '\0'; ++p) {
            if (*p == '.') {
                key(ed, KeyEvtC::KC_POINT, u'.');
            } else {
                type(ed, *p);
            }
        }
        std::string shown = text(ed);
        shown.erase(0, shown.find_first_not_of(' '));
        EXPECT_EQ(c.shown, shown);
        EXPECT_EQ(c.refused * ALARM_TONES, beeps()) << "an alarm for each digit refused, nothing else";
    }

    StartCmd start(KeyEvtC::KC_1, u'1');
    const auto pEd = metreEditor("0.000 m", start.get());
    key(*pEd, KeyEvtC::KC_POINT, u'.');
    for (const char c : std::string("2349")) {
        type(*pEd, c);
    }
    // An arrow writes back what stands under the cursor and moves.
    const auto underCursor = [&pEd] { return static_cast<char16_t>(text(*pEd)[pEd->getCursor()]); };
    // Left and right bring the cursor back to the 4, but the last decimal no longer counts as just
    // filled. The 9 therefore overwrites it, 1.234 becoming 1.239, where it was refused in the
    // first case above.
    key(*pEd, KeyEvtC::KC_LEFT, underCursor());
    key(*pEd, KeyEvtC::KC_RIGHT, underCursor());
    type(*pEd, '9');
    EXPECT_NE(std::string::npos, text(*pEd).find("1.239 m")) << text(*pEd);
}

TEST_F(NumEd, SignKeyTogglesOnlyASignedNumber)
{
    StartCmd start(KeyEvtC::KC_ENTER, 13);
    auto pSigned = metreEditor("12.346 m", start.get());
    // The first press puts a minus before a number shown without a sign. After that the sign
    // changes between plus and minus and does not go back to blank.
    const std::string signs[] = {"   -12.346 m", "   +12.346 m", "   -12.346 m"};
    for (const std::string& expected : signs) {
        EXPECT_EQ(nullptr, key(*pSigned, KeyEvtC::KC_SIGN, u'-'));
        EXPECT_EQ(expected, text(*pSigned));
    }
    // One editor at a time: they share the one chunk.
    pSigned.reset();

    EXPECT_EQ(0u, beeps());

    StartCmd again(KeyEvtC::KC_ENTER, 13);
    const auto pUnsigned = gonEditor("12.3456 g", again.get());
    EXPECT_EQ(nullptr, key(*pUnsigned, KeyEvtC::KC_SIGN, u'-')) << "consumed all the same";
    EXPECT_EQ("  12.3456 g", text(*pUnsigned));
    EXPECT_EQ(ALARM_TONES, beeps()) << "refused with the alarm";
}

// A point on a whole number is refused with the alarm. After a digit the
// surveyor meant a decimal: the digits after it used to join the whole part
// (2.5 C became 25 C), now each is refused with the alarm too and the field
// keeps the whole part; a delete or a clear opens the digits again. Keys
// as typed: digits, '.' the point, '-' the sign, 'D' delete, 'C' clear.
TEST_F(NumEd, DigitsAfterAPointRefusedOnAWholeNumberAreRefusedToo)
{
    struct Case {
        const char* name;
        bool bSigned;
        const char* typed;
        const char* shown;
        std::size_t alarms;
    };
    // In 12.5D3 the point and the 5 sound one alarm each, the delete takes the 2 off and opens the
    // digits, and the 3 makes 13. In 12.D3.4 the second point closes them again, so the 4 sounds
    // the third alarm. In 7C.4 no digit was typed since the clear, so the point alone is refused
    // and the 4 is taken.
    const Case cases[] = {
        {"2.5", false, "2.5", "2", 2},
        {"12.5", false, "12.5", "12", 2},
        {"-2.5", true, "2-.5", "-2", 2},
        {"every digit after the point", false, "1.234", "1", 4},
        {"a second point", false, "1..5", "1", 3},
        {"delete opens the digits", false, "12.5D3", "13", 2},
        {"clear opens the digits", false, "12.5C4", "4", 2},
        {"a point again after the delete", false, "12.D3.4", "13", 3},
        {"a point first after a clear keeps its rule", false, "7C.4", "4", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCmd start(static_cast<KeyEvtC::CodeT>(KeyEvtC::KC_0 + (c.typed[0] - '0')),
                       static_cast<char16_t>(c.typed[0]));
        // There are no decimals and no unit here. The sign needs one of the five places for
        // itself, so a signed number has four integer digits and an unsigned one five.
        NumEd7C ed(WStringC("0"), start.get(), 5, c.bSigned, c.bSigned ? 4 : 5, 0, 0, 0.0, 999.0, WStringC("0"));
        m_observer.clear();
        for (const char* p = c.typed + 1; *p != '\0'; ++p) {
            switch (*p) {
            case '.':
                EXPECT_EQ(nullptr, key(ed, KeyEvtC::KC_POINT, u'.')) << "consumed";
                break;
            case '-':
                key(ed, KeyEvtC::KC_SIGN, u'-');
                break;
            case 'D':
                key(ed, KeyEvtC::KC_AUX_13);
                break;
            case 'C':
                key(ed, KeyEvtC::KC_F3);
                break;
            default:
                // As the keypad hands a digit on; the input method itself
                // is offered none while they are closed (below).
                type(ed, *p);
                break;
            }
        }
        std::string shown = text(ed);
        shown.erase(0, shown.find_first_not_of(' '));
        EXPECT_EQ(c.shown, shown);
        EXPECT_EQ(c.alarms * ALARM_TONES, beeps());
    }

    // The same rule seen from the input method: after the refused point the editor withdraws the
    // digits it offers, and a delete brings them back.
    StartCmd start(KeyEvtC::KC_2, u'2');
    NumEd7C ed(WStringC("0"), start.get(), 5, false, 5, 0, 0, 0.0, 999.0, WStringC("0"));
    EXPECT_NE(std::string::npos, allowed().find('5'));
    key(ed, KeyEvtC::KC_POINT, u'.');
    EXPECT_EQ("", allowed()) << "the keypad refuses every digit aloud";
    key(ed, KeyEvtC::KC_AUX_13);
    EXPECT_NE(std::string::npos, allowed().find('5'));
}

// The point closes nothing where a part follows or a decimal is typed: in
// the decimals it is refused alone, and the digits go on filling them.
TEST_F(NumEd, PointInTheDecimalsIsRefusedWithTheAlarm)
{
    StartCmd start(KeyEvtC::KC_ENTER, 13);
    const auto pEd = metreEditor("12.346 m", start.get());
    key(*pEd, KeyEvtC::KC_POINT, u'.');
    EXPECT_EQ(0u, beeps()) << "from the integer part to the decimals";
    // The first point moved the cursor to the first decimal. The second has to leave it there, so
    // that the 9 replaces the 3 and 12.346 becomes 12.946.
    const int cursor = pEd->getCursor();
    key(*pEd, KeyEvtC::KC_POINT, u'.');
    EXPECT_EQ(ALARM_TONES, beeps());
    EXPECT_EQ(cursor, pEd->getCursor());
    EXPECT_EQ("    12.346 m", text(*pEd));
    type(*pEd, '9');
    EXPECT_EQ("    12.946 m", text(*pEd));
    EXPECT_EQ(ALARM_TONES, beeps());
}

TEST_F(NumEd, TextThatDoesNotFitTheSegmentsIsEditedAsZero)
{
    struct Case {
        const char* shown;
        const char* edited;
    };
    const Case cases[] = {
        {"12.346 g", "     0.0000"},        // three decimals for four
        {"1234.5678 g", "     0.0000"},     // four integer digits for three
        {"1234567.00000 g", "     0.0000"}, // longer than the field
        {"ABC", "     0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        StartCmd start(KeyEvtC::KC_ENTER, 13);
        const auto pEd = gonEditor(c.shown, start.get());
        EXPECT_EQ(c.edited, text(*pEd));
        EXPECT_EQ(4, len(*pEd, NumEd7C::SEG_DECIMALS));
        // The zero is laid out without a unit, so its decimals end at the right edge and its
        // integer digit stands at place 5. With the two unit places it would stand at 3.
        EXPECT_EQ(0, len(*pEd, NumEd7C::SEG_UNIT));
        EXPECT_EQ(5, pEd->getCursor());
        EXPECT_GE(takeAssertFailures(), 1);
        // Untouched, the zero stands in for the value the field keeps; a
        // typed digit makes it an entry.
        EXPECT_TRUE(pEd->isUntouchedStandIn());
        type(*pEd, '7');
        EXPECT_FALSE(pEd->isUntouchedStandIn());
    }
    StartCmd start(KeyEvtC::KC_ENTER, 13);
    EXPECT_FALSE(gonEditor("12.3456 g", start.get())->isUntouchedStandIn()) << "a text that fits is no stand-in";
}

TEST_F(NumEd, DeleteAtTheEndOfTheIntegerPartWorksAsABackspace)
{
    StartCmd start(KeyEvtC::KC_1, u'1');
    const auto pEd = gonEditor("0.0000 g", start.get());
    type(*pEd, '2');
    type(*pEd, '3');
    ASSERT_EQ(" 123.0000 g", text(*pEd));
    // The cursor stays on the last integer place while the digit there goes and the rest moves
    // right: 123, 12, 1. When the last one goes, a 0 holds the place.
    const char* const steps[] = {"  12.0000 g", "   1.0000 g", "   0.0000 g"};
    for (const char* expected : steps) {
        const auto pAnswer = key(*pEd, KeyEvtC::KC_AUX_13);
        EXPECT_EQ(expected, text(*pEd));
        EXPECT_EQ(3, pEd->getCursor());
        ASSERT_NE(nullptr, pAnswer);
        EXPECT_EQ(CommandC::CMD_NOP, pAnswer->getType());
    }
    // Nothing left: the edit is cancelled with the text it started from.
    const auto pCancel = key(*pEd, KeyEvtC::KC_DOWN);
    ASSERT_NE(nullptr, pCancel);
    ASSERT_EQ(CommandC::CMD_ED, pCancel->getType());
    EXPECT_EQ(EdCmdC::ED_CANCEL, static_cast<EdCmdC*>(pCancel.get())->getSubType());
    EXPECT_EQ("   0.0000 g", text(*pEd));
}

TEST_F(NumEd, DeletingAClearedPlaceMovesOnToTheNextValue)
{
    StartCmd start(KeyEvtC::KC_ENTER, 13);
    const auto pEd = gonEditor("0.5000 g", start.get());
    ASSERT_EQ(3, pEd->getCursor());
    // The integer place already shows 0, so the key has nothing to take away. The cursor goes from
    // 3 over the point at 4 to the first decimal at 5, and the delete step of 1 records the
    // direction to the right.
    key(*pEd, KeyEvtC::KC_AUX_13);
    EXPECT_EQ("   0.5000 g", text(*pEd));
    EXPECT_EQ(5, pEd->getCursor()) << "onto the 5, to the right";
    EXPECT_EQ(1, pEd->getDeleteStep());
}

TEST_F(NumEd, RightArrowOnTheLastIntegerDigitSwitchesToInsert)
{
    StartCmd start(KeyEvtC::KC_ENTER, 13);
    const auto pEd = gonEditor("7.0000 g", start.get());
    ASSERT_TRUE(pEd->isInsertPoint());
    // The arrow does not cross the point here. It turns insert on and leaves the cursor at 3, so
    // that digits can be added behind the 7.
    EXPECT_EQ(nullptr, key(*pEd, KeyEvtC::KC_RIGHT));
    EXPECT_TRUE(pEd->isInsertMode());
    EXPECT_EQ(3, pEd->getCursor());
}

TEST_F(NumEd, PositionQueriesFollowTheDigitSegments)
{
    StartCmd start(KeyEvtC::KC_ENTER, 13);
    auto pEd = metreEditor("12.346 m", start.get());
    ASSERT_EQ("    12.346 m", text(*pEd));
    pEd->setCursor(3);
    EXPECT_TRUE(pEd->isCursorAtStart()) << "the sign";
    pEd->setCursor(9);
    EXPECT_TRUE(pEd->isCursorAtEnd()) << "the last decimal";
    EXPECT_FALSE(pEd->isInsertPoint());
    pEd->setCursor(5);
    EXPECT_TRUE(pEd->isInsertPoint());
    EXPECT_FALSE(pEd->isCursorAtStart() || pEd->isCursorAtEnd());

    pEd.reset();
    StartCmd again(KeyEvtC::KC_ENTER, 13);
    // Without sign and decimals the integer part is both ends.
    NumEd7C whole(WStringC("42"), again.get(), 5, false, 4, 0, 0, 0.0, 9999.0, WStringC("0"));
    whole.setCursor(3);
    EXPECT_TRUE(whole.isCursorAtStart());
    whole.setCursor(4);
    EXPECT_TRUE(whole.isCursorAtEnd());
}

TEST_F(NumEd, DegreesMinutesSecondsKeepTheirSignsFixed)
{
    StartCmd start(KeyEvtC::KC_ENTER, 13);
    // The literals are split after the byte escapes because a hex escape takes in all hex digits
    // that follow it, here the minutes. The degree, minute and second signs stand at places 4, 7
    // and 10.
    DegMsEd7C ed(WStringC("  12\xB0" "34'56\""), start.get(), 11, false, 0.0, 359.0, WStringC("   0\xB0" "00'00\""));
    const std::string shown = "  12\xB0" "34'56\"";
    EXPECT_EQ(shown, text(ed));
    EXPECT_EQ(2, len(ed, SegNumEd7C::SEG_INT));
    EXPECT_EQ(2, len(ed, DegMsEd7C::SEG_MINUTES));
    EXPECT_EQ(2, len(ed, DegMsEd7C::SEG_SECONDS));
    EXPECT_EQ(2, ed.getCursor());

    struct Move {
        int from;
        int direction;
        int to;
    };
    // The cursor jumps over the signs: from 3 it lands on 5, from 6 on 8, and back the same way.
    // At 9 it stays, since behind it comes only the second sign.
    for (const Move& m : {Move{3, +1, 5}, Move{6, +1, 8}, Move{8, -1, 6}, Move{5, -1, 3}, Move{9, +1, 9}}) {
        ed.setCursor(m.from);
        EXPECT_EQ(m.to, ed.moveCursor(m.direction)) << "from " << m.from;
    }
    for (const int sign : {4, 7, 10}) {
        ed.setCursor(sign);
        ed.putChar('9');
        ed.setCursor(sign);
        ed.deleteChar();
        ed.insertChar('9');
        EXPECT_EQ(shown, text(ed)) << "the sign at " << sign;
    }
    // Place 5 is the tens digit of the minutes, so 6 to 9 are not offered. onChange brings the
    // offer up to date after the cursor was set.
    ed.setCursor(5);
    ed.onChange();
    EXPECT_EQ("012345", allowed()) << "minutes below 60";
    EXPECT_EQ(nullptr, key(ed, KeyEvtC::KC_SIGN, u'-'));
    EXPECT_EQ(shown, text(ed)) << "an angle has no sign to change";
}

TEST_F(NumEd, InchesAndSixteenthsOfferOnlyDigitsThatStayInRange)
{
    ASSERT_NE(nullptr, activateDefaultIme());
    struct Case {
        const char* shown;
        int cursor;
        const char* allowed;
    };
    // Inches run from 0 to 11 and sixteenths from 0 to 15, and the offer depends on the digit
    // beside the cursor. With 05 inches a 1 in the tens would make 15, so 0 alone is offered; with
    // 01 it makes 11 and is allowed. With 06 sixteenths it would make 16, with 05 exactly 15. At
    // place 11 the tens digit is 0, so any units digit fits.
    const Case cases[] = {
        {" 3\xB7" "05\xB7" "00", 7, "0"},
        {" 3\xB7" "01\xB7" "00", 7, "01"},
        {" 3\xB7" "00\xB7" "06", 10, "0"},
        {" 3\xB7" "00\xB7" "05", 10, "01"},
        {" 3\xB7" "00\xB7" "01", 10, "01"},
        {" 3\xB7" "00\xB7" "01", 11, "0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        StartCmd start(KeyEvtC::KC_ENTER, 13);
        US16InEd7C ed(WStringC(c.shown), start.get(), 12, true, 5, 0.0, 99999.0, WStringC(" 0\xB7" "00\xB7" "00"));
        EXPECT_EQ(1, len(ed, SegNumEd7C::SEG_INT));
        EXPECT_EQ(5, ed.getCursor());
        ed.setCursor(c.cursor);
        ed.onChange();
        EXPECT_EQ(c.allowed, allowed());
    }
}

TEST_F(NumEd, ClearStartsAgainOnTheFirstDigitOfTheClearString)
{
    StartCmd start1(KeyEvtC::KC_ENTER, 13);
    auto pNum = gonEditor("123.4567 g", start1.get());
    pNum->setCursor(9);
    const auto pNop = key(*pNum, KeyEvtC::KC_F3);
    // The clear string has a single integer digit, so the integer segment shrinks from three
    // digits to one and the cursor lands on that digit at place 3.
    EXPECT_EQ("   0.0000 g", text(*pNum));
    EXPECT_EQ(3, pNum->getCursor());
    EXPECT_EQ(1, len(*pNum, NumEd7C::SEG_INT));
    pNum.reset();

    StartCmd start2(KeyEvtC::KC_ENTER, 13);
    DegMsEd7C dms(WStringC(" 123\xB0" "45'06\""), start2.get(), 11, false, 0.0, 359.0,
                  WStringC("   0\xB0" "00'00\""));
    dms.setCursor(9);
    dms.clear();
    EXPECT_EQ("   0\xB0" "00'00\"", text(dms));
    EXPECT_EQ(3, dms.getCursor());
    EXPECT_EQ(1, len(dms, SegNumEd7C::SEG_INT));
}

TEST_F(NumEd, FeetInchClearStartsOnTheFeet)
{
    StartCmd start(KeyEvtC::KC_ENTER, 13);
    US16InEd7C ed(WStringC("-123\xB7" "04\xB7" "05"), start.get(), 12, true, 5, 0.0, 99999.0,
                  WStringC(" 0\xB7" "00\xB7" "00"));
    EXPECT_EQ(3, len(ed, SegNumEd7C::SEG_INT));
    ed.setCursor(11);
    ed.clear();
    // The minus goes with the digits, because the clear string has a blank in the sign place.
    EXPECT_EQ("     0\xB7" "00\xB7" "00", text(ed));
    EXPECT_EQ(5, ed.getCursor());
    EXPECT_EQ(1, len(ed, SegNumEd7C::SEG_INT));
}

TEST_F(NumEd, FactoryMakesTheEditorOfTheShownUnit)
{
    EdFieldC field(500, "");
    struct Case {
        const char* shown;
        int length;
        int family;  // 0 number, 1 degrees-minutes-seconds, 2 feet-inch
    };
    // The form of the text decides, not the unit alone: degrees with minute and second signs get
    // the degree editor, while decimal degrees are a plain number. Likewise 32.81 ft is a number,
    // and a text divided by raised dots is feet-inch.
    const Case cases[] = {
        {" 100.0000 g", 11, 0}, {"1600.00 mil", 11, 0}, {"  90\xB0" "00'00\"", 11, 1}, {"   90.0000\xB0", 11, 0},
        {"    12.346 m", 12, 0}, {"    32.81 ft", 12, 0}, {"     3\xB7" "03\xB7" "06", 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        StartCmd start(KeyEvtC::KC_ENTER, 13);
        const WStringC clearStr("0");
        EditorIC* const pEd = EditorIC::beginAutoEditing(start.get(), WStringC(c.shown), &field, c.length, &clearStr);
        ASSERT_NE(nullptr, pEd);
        EXPECT_EQ(c.family == 0, dynamic_cast<NumEd7C*>(pEd) != nullptr);
        EXPECT_EQ(c.family == 1, dynamic_cast<DegMsEd7C*>(pEd) != nullptr);
        EXPECT_EQ(c.family == 2, dynamic_cast<US16InEd7C*>(pEd) != nullptr);
        EXPECT_EQ(c.shown, str(pEd->getFullString()));
        // The editor is ended through EditorIC and not deleted by the test. It has to go before
        // the next round starts, as the editors share one chunk.
        EditorIC::stopEditing(&field);
    }
}

} // namespace
} // namespace edtest
