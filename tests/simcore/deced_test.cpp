// The fixed-format distance editors: metres and feet edited section by
// section, a new entry from a cleared field, and feet, inches and
// sixteenths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor_fixture.h"
#include "lib_mmi/deced.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/us16insed.h"

namespace edtest {
namespace {

// The values are, in order: whether a sign may be typed, the field length, the first and last
// place of the integer section, and the first and last place of the decimals. Here the integers
// take places 1 to 5, the point stands on 6, the decimals take 7 to 9 and " m" fills 10 and 11. A
// start text shorter than the length is padded with blanks on the left, so these places count from
// the padded text.
constexpr DecFormatS METRE = {true, 12, 1, 5, 7, 9};
// Four more integer places than METRE: 1 to 9, the point on 10, decimals on 11 to 13 and the unit
// on 14 and 15.
constexpr DecFormatS METRE_COORD = {true, 16, 1, 9, 11, 13};
// The integer section starts at place 0. The unit " ft" needs three places, 9 to 11, so two
// decimals fit on 7 and 8.
constexpr DecFormatS FEET_2 = {true, 12, 0, 5, 7, 8};
// Three sections without a unit: feet on 0 to 5, inches on 7 and 8, sixteenths on 10 and 11.
// Places 6 and 9 hold the separators.
constexpr FeetFormatS FEET_INCH = {true, 12, 0, 5, 7, 8, 10, 11};

// 12.345 m as the distance field shows it: 0-3 blank, 4-5 "12", 6 the
// point, 7-9 "345", 10-11 " m".
const char* const METRES = "  12.345 m";
// 5 feet 6 inches 8 sixteenths: 5 the feet, 6 and 9 middle dots.
const char* const FEET_INCHES = " 5\xB7" "06\xB7" "08";

// One fixture serves the three editor classes below. The base class supplies the fake input method
// and the observer whose beeps are counted.
class DistanceEditor : public FakeImeEditorTest {};

// ---- DecEdC ------------------------------------------------------------------

TEST_F(DistanceEditor, StartKeyPlacesTheCursorInTheIntegerOrTheDecimalSection)
{
    // The key that opens the editor decides where editing starts, and the cursor range is the
    // section the cursor lands in: 7 to 9 for the decimals, 1 to 5 for the integers. A digit key
    // starts at place 1, the left end, and not on the number.
    const struct {
        const char* name;
        KeyEvtC::CodeT kc;
        int cursor;
        int rangeFirst;
        int rangeLast;
    } cases[] = {
        {"LEFT on the last decimal", KeyEvtC::KC_LEFT, 9, 7, 9},
        {"RIGHT on the first digit", KeyEvtC::KC_RIGHT, 4, 1, 5},
        {"a digit at the left end", KeyEvtC::KC_4, 1, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // METRES has 10 characters and the format 12, so two blanks are added in front and the
        // first digit moves from place 2 to place 4.
        DecEdC ed(WStringC(METRES), c.kc, METRE);
        EXPECT_EQ("    12.345 m", text(ed));
        EXPECT_EQ(c.cursor, ed.getCursor());
        EXPECT_EQ(c.rangeFirst, rangeFirst(ed));
        EXPECT_EQ(c.rangeLast, rangeLast(ed));
        EXPECT_EQ(12, ed.getLength());
        EXPECT_EQ(EditorC::INPMODE_NUM, ed.getInputMode());
    }
}

// The cursor runs in a ring over the number and one blank to its left: 3, 4, 5, 7, 8, 9 and back
// to 3. Place 6, the point, is stepped over in both directions, and the range changes with the
// section.
TEST_F(DistanceEditor, CursorSkipsThePointAndWrapsToTheLeftEndOfTheNumber)
{
    DecEdC ed(WStringC(METRES), KeyEvtC::KC_RIGHT, METRE);
    ed.setCursor(5);
    EXPECT_EQ(7, ed.moveCursor(+1)) << "over the point";
    EXPECT_EQ(7, rangeFirst(ed));
    EXPECT_EQ(5, ed.moveCursor(-1));
    ed.setCursor(9);
    EXPECT_TRUE(ed.isCursorAtEnd());
    EXPECT_EQ(3, ed.moveCursor(+1)) << "one place left of the first digit";
    EXPECT_EQ(9, ed.moveCursor(-1));
    // The cursor is on 9 again, so this step leaves the decimal section and wraps just as
    // moveCursor does.
    EXPECT_EQ(3, ed.moveCursorInRange(+1));
}

// With a sign the ring ends on the sign itself. Padded to 12 places the text has "-" on 3 and the
// digits on 4 and 5, so place 2 is not reached: left of 3 comes 9.
TEST_F(DistanceEditor, CursorReachesASignButNotBeyondIt)
{
    DecEdC ed(WStringC(" -12.345 m"), KeyEvtC::KC_RIGHT, METRE);
    EXPECT_EQ(3, ed.getCursor());
    EXPECT_EQ(9, ed.moveCursor(-1));
    EXPECT_EQ(3, ed.moveCursor(+1));
}

TEST_F(DistanceEditor, CoordinateFormatHasTheWiderIntegerSection)
{
    // The 14 characters are padded to 16, which puts the digits on 6 to 9. The point is on 10, so
    // the step from 9 goes to 11.
    DecEdC ed(WStringC("    1234.567 m"), KeyEvtC::KC_RIGHT, METRE_COORD);
    EXPECT_EQ("      1234.567 m", text(ed));
    EXPECT_EQ(6, ed.getCursor());
    ed.setCursor(9);
    EXPECT_EQ(11, ed.moveCursor(+1));
}

TEST_F(DistanceEditor, DigitsAndSignsOfferedFollowTheCursor)
{
    DecEdC ed(WStringC(METRES), KeyEvtC::KC_RIGHT, METRE);
    // A digit on place 1 would leave no room for a sign in front of it. On 3 and 4 a sign can
    // still stand before the number, but from 5 on it would fall between digits.
    EXPECT_EQ("+-", allowedAt(ed, 1)) << "the left end takes a sign only";
    EXPECT_EQ("0123456789+-", allowedAt(ed, 3));
    EXPECT_EQ("0123456789+-", allowedAt(ed, 4)) << "on the first digit";
    EXPECT_EQ("0123456789", allowedAt(ed, 5));
    EXPECT_EQ("0123456789", allowedAt(ed, 8));

    // With the sign flag false, the blank left of the number offers digits alone, where the signed
    // format adds "+-".
    DecEdC unsignedEd(WStringC(" 2.50 ft"), KeyEvtC::KC_RIGHT, DecFormatS{false, 12, 0, 5, 7, 8});
    EXPECT_EQ("0123456789", allowedAt(unsignedEd, 4));
}

TEST_F(DistanceEditor, TypingLeftOfTheNumberWhileMovingLeftExtendsItWithZeros)
{
    DecEdC ed(WStringC(METRES), KeyEvtC::KC_RIGHT, METRE);
    // The input step is the direction in which the cursor moves after a character is written. With
    // +1 the 9 replaces the 1 on place 4 and the cursor goes on to 5.
    ed.setInputStep(1);
    ed.putChar('9');
    EXPECT_EQ("    92.345 m", text(ed));
    EXPECT_EQ(5, ed.getCursor());

    ed.setCursor(3);
    // With step -1 on the blank left of the number, the 7 typed goes in as a 0: 92 becomes 092,
    // not 792. The cursor then moves left to 2.
    ed.setInputStep(-1);
    ed.putChar('7');
    EXPECT_EQ("   092.345 m", text(ed));
    EXPECT_EQ(2, ed.getCursor());

    ed.putChar('\xFF');
    EXPECT_EQ("   092.345 m", text(ed)) << "keys without a character write nothing";
}

TEST_F(DistanceEditor, DeleteInTheIntegerSectionClosesUpFromTheLeft)
{
    DecEdC ed(WStringC(METRES), KeyEvtC::KC_RIGHT, METRE);
    // The integers are right-aligned against the point, so the gap closes from the left: the 2 on
    // place 5 goes, the 1 moves from 4 to 5, and the cursor stays on 5.
    ed.setCursor(5);
    ed.deleteChar();
    EXPECT_EQ("     1.345 m", text(ed));
    EXPECT_EQ(5, ed.getCursor());

    DecEdC first(WStringC(METRES), KeyEvtC::KC_RIGHT, METRE);
    // Here the 1 on place 4 goes and nothing stands left of it to move in. Place 4 turns blank, so
    // the cursor steps to 5.
    first.deleteChar();
    EXPECT_EQ("     2.345 m", text(first));
    EXPECT_EQ(5, first.getCursor()) << "off the blank onto the number";
}

TEST_F(DistanceEditor, DeletingTheOnlyIntegerDigitOrLeavingASignAloneLeavesZero)
{
    // An integer section must keep at least one digit. The lone 2 on place 5 becomes 0, and the
    // cursor moves over the point to the first decimal, 7.
    DecEdC ed(WStringC("   2.345 m"), KeyEvtC::KC_RIGHT, METRE);
    EXPECT_EQ(5, ed.getCursor());
    ed.deleteChar();
    EXPECT_EQ("     0.345 m", text(ed));
    EXPECT_EQ(7, ed.getCursor());

    // Closing up would move the "-" from 4 to 5 and leave it without a digit, so the sign goes too
    // and a 0 takes its place.
    DecEdC sign(WStringC("  -2.345 m"), KeyEvtC::KC_RIGHT, METRE);
    sign.setCursor(5);
    sign.deleteChar();
    EXPECT_EQ("     0.345 m", text(sign));
}

TEST_F(DistanceEditor, DeleteInTheDecimalSectionWritesZero)
{
    DecEdC ed(WStringC(METRES), KeyEvtC::KC_LEFT, METRE);
    // The number of decimals is fixed, so a deleted one is not closed up: the 4 on place 8 becomes
    // 0 and the cursor moves to 9.
    ed.setCursor(8);
    ed.deleteChar();
    EXPECT_EQ("    12.305 m", text(ed));
    EXPECT_EQ(9, ed.getCursor());
    EXPECT_EQ(EditorC::INS_OVERWRITE, ed.getInsMode());
}

TEST_F(DistanceEditor, ASecondSignIsRefusedWithABeep)
{
    // The cursor starts on the "-" at place 3. In this insert mode a second sign is not taken in
    // place of the first, and the text stays as it was.
    DecEdC ed(WStringC(" -12.345 m"), KeyEvtC::KC_RIGHT, METRE);
    ed.setInsMode(EditorC::INS_SHIFT_FREE);
    ed.insertChar('+');
    EXPECT_EQ("   -12.345 m", text(ed));
    EXPECT_EQ(1u, beeps());
}

TEST_F(DistanceEditor, LeftWithInfoWordPutsAZeroInFrontOnlyInTheIntegerSection)
{
    DecEdC ed(WStringC(METRES), KeyEvtC::KC_RIGHT, METRE);
    ed.setCursor(5);
    // The info word 1 turns LEFT from a cursor move into an insertion. The digits up to and
    // including the cursor's place move one to the left and a 0 takes place 5, so 12 becomes 120.
    key(ed, KeyEvtC::KC_LEFT, u'2', 1);
    EXPECT_EQ("   120.345 m", text(ed));
    EXPECT_EQ(EditorC::INS_OVERWRITE, ed.getInsMode());
    EXPECT_EQ(0u, beeps());

    // In the decimals there is no room to move digits into, so the same key leaves the text alone
    // and beeps once.
    ed.setCursor(8);
    key(ed, KeyEvtC::KC_LEFT, u'4', 1);
    EXPECT_EQ("   120.345 m", text(ed));
    EXPECT_EQ(1u, beeps());
}

TEST_F(DistanceEditor, TheInputMethodsOwnCodesWriteItsPendingCharacter)
{
    DecEdC ed(WStringC(METRES), KeyEvtC::KC_RIGHT, METRE);
    // The fake hands out this character when the editor asks for the pending one; '\xFF' stands
    // for none. The 7 replaces the 1 on place 4 without moving the cursor.
    m_ime.m_pendingChar = '7';
    key(ed, 15);
    EXPECT_EQ("    72.345 m", text(ed));
    EXPECT_EQ(4, ed.getCursor()) << "in place";
    m_ime.m_pendingChar = '\xFF';
    key(ed, 16);
    EXPECT_EQ("    72.345 m", text(ed)) << "nothing pending, nothing written";
}

TEST_F(DistanceEditor, DeleteKeyOnAZeroNumberRestoresTheTextAndCancels)
{
    DecEdC ed(WStringC("   0.000 m"), KeyEvtC::KC_RIGHT, METRE);
    EXPECT_TRUE(ed.isEmpty());
    // KC_DOWN acts as the delete key here. On a number that counts as empty it yields an ED_CANCEL
    // command for the caller instead of editing the text.
    auto pCmd = key(ed, KeyEvtC::KC_DOWN);
    ASSERT_NE(nullptr, pCmd);
    ASSERT_EQ(CommandC::CMD_ED, pCmd->getType());
    EXPECT_EQ(EdCmdC::ED_CANCEL, static_cast<EdCmdC&>(*pCmd).getSubType());

    // For DecEdC a sign makes a zero number non-empty. US16InsEdC differs: it counts a signed zero
    // as empty.
    DecEdC notEmpty(WStringC("  -0.000 m"), KeyEvtC::KC_RIGHT, METRE);
    EXPECT_FALSE(notEmpty.isEmpty());
}

TEST_F(DistanceEditor, MetreAndFeetTextsAreValidOthersAreNot)
{
    DecEdC metres(WStringC(METRES), KeyEvtC::KC_RIGHT, METRE);
    EXPECT_TRUE(metres.isValid());
    DecEdC feet(WStringC(" 40.51 ft"), KeyEvtC::KC_RIGHT, FEET_2);
    EXPECT_TRUE(feet.isValid());
    // getString gives the text without the blanks that pad it to the field length.
    EXPECT_EQ("40.51 ft", str(feet.getString()));

    // The text without a unit raises assertions. The editor is deleted before they are taken, so
    // those raised up to and including its destruction are counted too.
    DecEdC* const pNoUnit = new DecEdC(WStringC("   12.345"), KeyEvtC::KC_RIGHT, METRE);
    ASSERT_NE(nullptr, pNoUnit);
    EXPECT_FALSE(pNoUnit->isValid());
    delete pNoUnit;
    EXPECT_GT(takeAssertFailures(), 0);
}

TEST_F(DistanceEditor, AFormatLongerThanTheBufferIsCutToIt)
{
    // A length of 20 is cut to MAXLEN, and the 8 characters of the number and unit end up
    // right-aligned in 16 places. The section places no longer match the text then, so the cursor
    // is not looked at.
    DecEdC* const pEd = new DecEdC(WStringC(METRES), KeyEvtC::KC_RIGHT, DecFormatS{true, 20, 1, 5, 7, 9});
    ASSERT_NE(nullptr, pEd);
    EXPECT_EQ(SectionEdC::MAXLEN, pEd->getLength());
    EXPECT_EQ("        12.345 m", text(*pEd));
    delete pEd;
    EXPECT_EQ(1, takeAssertFailures()) << "the format's length is reported";
}

// Typed forward, the digit on the number's last place fills it and the
// cursor stays there: a further digit would wrap to the left end and
// overwrite the first digit unseen, so it is refused with the alarm and the
// number stays. A digit put in front of a full integer section is refused
// with the alarm too.
TEST_F(DistanceEditor, DigitsThatDoNotFitTheNumberAreRefusedWithTheAlarm)
{
    // The last decimal place, 6, lies before the first, 7, which makes the decimal section empty.
    // The unit " ft" follows the integers directly on 6 to 8, and LEFT starts on place 5, the last
    // digit.
    constexpr DecFormatS FEET_0 = {true, 9, 0, 5, 7, 6};
    // The second row as an example: from place 4 the digits 9 and 8 fill 4 and 5, the point is
    // skipped, 7, 6 and 5 fill 7 to 9, and the 4 is refused. In the last row the sign and four
    // digits already fill places 1 to 5, so both zeros are refused.
    const struct {
        const char* name;
        const char* start;
        DecFormatS format;
        KeyEvtC::CodeT kc;
        const char* typed; // 'i': LEFT with info word 1, a '0' put in front
        const char* shown;
        int cursor;
        std::size_t alarms;
    } cases[] = {
        {"last decimal filled", METRES, METRE, KeyEvtC::KC_LEFT, "79", "    12.347 m", 9, 1},
        {"through the number to its end", METRES, METRE, KeyEvtC::KC_RIGHT, "987654", "    98.765 m", 9, 1},
        {"negative, the sign stays", " -12.345 m", METRE, KeyEvtC::KC_LEFT, "123", "   -12.341 m", 9, 2},
        {"coordinate", "    1234.567 m", METRE_COORD, KeyEvtC::KC_LEFT, "80", "      1234.568 m", 13, 1},
        {"no decimals", "125 ft", FEET_0, KeyEvtC::KC_LEFT, "98", "   129 ft", 5, 1},
        {"feet, inches, sixteenths", FEET_INCHES, DecFormatS{}, KeyEvtC::KC_LEFT, "37", "  5\xB7" "06\xB7" "03", 11, 1},
        {"a '0' put in while the integer section has room", METRES, METRE, KeyEvtC::KC_RIGHT, "i", "   102.345 m", 4, 0},
        {"integer places full", "-1234.567 m", METRE, KeyEvtC::KC_RIGHT, "ii", "   -1234.567 m", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<EditorC> pEd;
        // A row with an empty DecFormatS has length 0, which selects the feet and inches editor
        // and its own format.
        if (c.format.len == 0) {
            pEd = std::make_unique<US16InsEdC>(WStringC(c.start), c.kc, FEET_INCH);
        } else {
            pEd = std::make_unique<DecEdC>(WStringC(c.start), c.kc, c.format);
        }
        // Clears what the observer has recorded so far, so that the beeps counted below come from
        // the typed keys.
        m_observer.clear();
        for (const char* p = c.typed; *p != '\0'; ++p) {
            if (*p == 'i') {
                key(*pEd, KeyEvtC::KC_LEFT, u'0', 1);
            } else {
                type(*pEd, *p);
            }
        }
        std::string shown = text(*pEd);
        // Leading blanks are dropped on both sides because some expected texts are shorter than
        // the field. The cursor check below still pins the number to its places.
        EXPECT_EQ(std::string(c.shown).substr(std::string(c.shown).find_first_not_of(' ')),
                  shown.substr(shown.find_first_not_of(' ')));
        EXPECT_EQ(c.cursor, pEd->getCursor());
        EXPECT_EQ(c.alarms * ALARM_TONES, beeps()) << "an alarm for each digit refused, nothing else";
    }
}

// The refusal holds only while the cursor stays on the filled place: an
// arrow moves it (RIGHT wraps to the left end) and digits go in again, and
// deleting ends it as well.
TEST_F(DistanceEditor, AfterTheLastDecimalTheArrowsOrDeleteLetDigitsInAgain)
{
    DecEdC ed(WStringC(METRES), KeyEvtC::KC_LEFT, METRE);
    type(ed, '7');
    // The arrow carries the character under the cursor, the 7 just typed, so writing it back
    // changes nothing. The 5 then goes in on place 3, in front of the 12.
    key(ed, KeyEvtC::KC_RIGHT, u'7');
    EXPECT_EQ(3, ed.getCursor()) << "one place left of the first digit";
    type(ed, '5');
    EXPECT_EQ("   512.347 m", text(ed));

    DecEdC deleted(WStringC(METRES), KeyEvtC::KC_LEFT, METRE);
    type(deleted, '7');
    // The delete turns the last decimal into 0 and lifts the refusal. Setting the cursor back to 9
    // makes the next step independent of where the delete left it.
    deleted.deleteChar();
    deleted.setCursor(9);
    type(deleted, '1');
    EXPECT_EQ("    12.341 m", text(deleted));
    EXPECT_EQ(0u, beeps());
}

// Under the keypad's multi-tap the choice is shown in place while its window
// runs, and made final by the next key or the window's end. A digit chosen
// after the last decimal was filled is refused on its own key, shown nowhere,
// and neither its commit nor ENTER nor an arrow writes it later.
TEST_F(DistanceEditor, AChoiceAfterTheLastDecimalIsRefusedOnItsKeyAndNeverWritten)
{
    // Sends a multi-tap step as the editor receives it: a command with the subtype, and the key
    // event both inside that command and beside it. Both objects live just for the call.
    const auto choose = [](EditorC& io_ed, int i_subType, KeyEvtC::CodeT i_code, char i_char) {
        KeyEvtC evt(i_code, static_cast<char16_t>(i_char));
        EdCmdC cmd(CommandC::ID_UNKNOWN);
        cmd.setSubType(i_subType);
        cmd.setKeyEvt(&evt);
        CommandC* pCmd = &cmd;
        io_ed.handleKeyEvt(pCmd, &evt);
    };
    // The window ends by itself (the commit), or ENTER or RIGHT ends it.
    for (const KeyEvtC::CodeT end : {KeyEvtC::KC_CHAR, KeyEvtC::KC_ENTER, KeyEvtC::KC_RIGHT}) {
        SCOPED_TRACE(end);
        DecEdC ed(WStringC(METRES), KeyEvtC::KC_LEFT, METRE);
        choose(ed, EdCmdC::ED_CHAR_REPLACE, KeyEvtC::KC_7, '7');
        // The key code and the character differ on purpose: the 9 is the key now pressed, the '7'
        // is the earlier choice that it makes final on place 9.
        choose(ed, EdCmdC::ED_CHAR_ADD, KeyEvtC::KC_9, '7'); // the 9 makes the 7 final
        m_observer.clear();
        // The new choice would be shown on the filled last place. It is refused here, at the first
        // sight of the key, so the text keeps its 7.
        choose(ed, EdCmdC::ED_CHAR_REPLACE, KeyEvtC::KC_9, '9');
        EXPECT_EQ("    12.347 m", text(ed));
        EXPECT_EQ(ALARM_TONES, beeps());
        if (end == KeyEvtC::KC_CHAR) {
            choose(ed, EdCmdC::ED_CHAR_COMMIT, KeyEvtC::KC_CHAR, '9');
        } else {
            // The 9 is offered in two ways, as the pending character and as the character of the
            // ending key. Neither may reach the text.
            m_ime.m_pendingChar = '9';
            key(ed, end, u'9');
        }
        EXPECT_EQ("    12.347 m", text(ed)) << "nothing of the 9 written";
        EXPECT_EQ(ALARM_TONES, beeps()) << "one alarm for the one key";
        EXPECT_EQ(end == KeyEvtC::KC_RIGHT ? 3 : 9, ed.getCursor());
        // After RIGHT the cursor stands on 3 and the 1 goes in front of the number. After the
        // commit or ENTER it is still on the filled place 9, so the 1 is refused like the 9 before
        // it.
        type(ed, '1');
        EXPECT_EQ(end == KeyEvtC::KC_RIGHT ? "   112.347 m" : "    12.347 m", text(ed))
            << "the next digit judged as any other";
    }
}

// ---- DecClrEdC ---------------------------------------------------------------

TEST_F(DistanceEditor, NewEntryStartsBlankWithAZeroOnTheLastDecimal)
{
    // The digits of the start text are dropped and the unit stays. The range is 1 to 9 in one
    // piece, since the point has no fixed place until it is typed.
    DecClrEdC ed(WStringC(METRES), KeyEvtC::KC_AUX_13, METRE);
    EXPECT_EQ("         0 m", text(ed));
    EXPECT_EQ(9, ed.getCursor());
    EXPECT_EQ(1, rangeFirst(ed));
    EXPECT_EQ(9, rangeLast(ed));
    EXPECT_TRUE(ed.isEmpty());
    // The set offered depends on the cursor and the text, so it is updated before allowed() is
    // read.
    ed.updateIme();
    EXPECT_EQ("0123456789+-.", allowed());
}

// Delete-all in a new entry starts it afresh rather than blanking the unit.
TEST_F(DistanceEditor, NewEntryDeleteAllStartsAfreshAndKeepsTheUnit)
{
    DecClrEdC ed(WStringC(METRES), KeyEvtC::KC_AUX_13, METRE);
    ed.setInputStep(1);
    for (const char c : std::string("12.5")) {
        ed.putChar(c);
    }
    // KC_F3 is the delete-all key. The check that typing works afterwards matters because the
    // entry must be back in its starting state, with the 0 on place 9 and no point.
    EXPECT_NE(nullptr, key(ed, KeyEvtC::KC_F3));
    EXPECT_EQ("         0 m", text(ed));
    EXPECT_EQ(9, ed.getCursor());
    EXPECT_TRUE(ed.isValid());
    EXPECT_TRUE(ed.isEmpty());
    ed.setInputStep(1);
    for (const char c : std::string("3.25")) {
        ed.putChar(c);
    }
    EXPECT_EQ("     3.250 m", text(ed));
}

TEST_F(DistanceEditor, NewEntryTypesAtTheEndAndMovesTheDigitsLeft)
{
    DecClrEdC ed(WStringC(METRES), KeyEvtC::KC_AUX_13, METRE);
    ed.setInputStep(1);
    // Characters go in before the closing 0, which holds the last decimal until that is typed. So
    // 12.5 reads 12.50, with the point on 7 for now; one more decimal would bring it to its place,
    // 6.
    for (const char c : std::string("12.5")) {
        ed.putChar(c);
    }
    EXPECT_EQ("     12.50 m", text(ed));
    EXPECT_EQ(9, ed.getCursor());
    EXPECT_FALSE(ed.isEmpty());
    ed.updateIme();
    EXPECT_EQ("0123456789", allowed()) << "one point only, and no sign right of the number's start";
    // On the point itself nothing but the point is offered, so a digit cannot replace it and join
    // the two parts.
    ed.setCursor(7);
    ed.updateIme();
    EXPECT_EQ(".", allowed());
}

TEST_F(DistanceEditor, NewEntryDeleteClosesUpAndLeavesZeroAtTheEnd)
{
    DecClrEdC ed(WStringC(METRES), KeyEvtC::KC_AUX_13, METRE);
    ed.setInputStep(1);
    ed.putChar('1');
    ed.putChar('2');
    EXPECT_EQ("       120 m", text(ed));
    // The first delete takes the closing 0 and moves the 12 up to the end. The next two take the 2
    // and the 1, and the last one leaves a 0 so that the number is not blank.
    ed.deleteChar();
    EXPECT_EQ("        12 m", text(ed));
    ed.deleteChar();
    ed.deleteChar();
    EXPECT_EQ("         0 m", text(ed));
    EXPECT_EQ(9, ed.getCursor());
}

TEST_F(DistanceEditor, NewEntryCursorStaysWithinTheNumberAndSkipsNothing)
{
    DecClrEdC ed(WStringC(METRES), KeyEvtC::KC_AUX_13, METRE);
    // The ring of DecEdC does not hold here: to the right the cursor stops on 9, while from one
    // place left of the number a step left leads to 9.
    EXPECT_EQ(9, ed.moveCursor(+1)) << "beyond the end it stays there";
    EXPECT_EQ(8, ed.moveCursor(-1));
    EXPECT_EQ(9, ed.moveCursor(-1)) << "left of the number it goes to the end";
    ed.setInputStep(1);
    ed.putChar('1');
    ed.putChar('.');
    EXPECT_EQ("       1.0 m", text(ed));
    // The point is a place like the others in a new entry, since it moves with the digits, so the
    // cursor halts on it.
    EXPECT_EQ(8, ed.moveCursor(-1)) << "onto the point";
    EXPECT_EQ(9, ed.moveCursor(+2));
}

TEST_F(DistanceEditor, NewEntryIgnoresPagingAndTheVerticalArrows)
{
    DecClrEdC ed(WStringC(METRES), KeyEvtC::KC_AUX_13, METRE);
    for (const KeyEvtC::CodeT code : {KeyEvtC::KC_AUX_19, KeyEvtC::KC_PAGE, KeyEvtC::KC_UP, KeyEvtC::KC_DOWN}) {
        EXPECT_EQ(nullptr, key(ed, code)) << code;
    }
    EXPECT_EQ("         0 m", text(ed));
    // LEFT with info word 1 puts in its zero without an alarm, although the cursor is on the last
    // decimal place.
    key(ed, KeyEvtC::KC_LEFT, u'0', 1);
    EXPECT_EQ("        00 m", text(ed)) << "a zero in front, wherever the cursor is";
    EXPECT_EQ(0u, beeps());
}

// The last decimal typed, a further digit would replace it unseen: it is
// refused with the alarm and the number stays, until the arrows bring the
// cursor back onto the place to overwrite it.
TEST_F(DistanceEditor, NewEntryRefusesADigitPastTheLastDecimal)
{
    const struct {
        const char* start;
        DecFormatS format;
        const char* typed;
        const char* shown;
        const char* overwritten;
    } cases[] = {
        {METRES, METRE, "-0.001", "    -0.001 m", "    -0.009 m"},
        {"    1234.567 m", METRE_COORD, "1234.567", "      1234.567 m", "      1234.569 m"},
        {" 40.51 ft", FEET_2, "0.05", "     0.05 ft", "     0.09 ft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DecClrEdC ed(WStringC(c.start), KeyEvtC::KC_AUX_13, c.format);
        for (const char* p = c.typed; *p != '\0'; ++p) {
            // Digits take the route of a typed key, which is where the refusal is decided. The
            // sign and the point are written directly with the step set to +1.
            if (*p >= '0' && *p <= '9') {
                type(ed, *p);
            } else {
                ed.setInputStep(1);
                ed.putChar(*p);
            }
        }
        EXPECT_EQ(c.shown, text(ed));
        const std::string complete = text(ed);
        // Typing the number may already have made sounds, so the alarm is measured as a
        // difference.
        const std::size_t before = beeps();
        type(ed, '9');
        EXPECT_EQ(complete, text(ed)) << "the number stays";
        EXPECT_EQ(before + ALARM_TONES, beeps());

        // An arrow writes back what stands under the cursor and moves.
        const auto underCursor = [&ed] { return static_cast<char16_t>(text(ed)[ed.getCursor()]); };
        // The character is read anew for each arrow because the cursor has moved. In the first row
        // LEFT writes back the 1 on place 9 and RIGHT the 0 on place 8; then the 9 replaces the 1.
        key(ed, KeyEvtC::KC_LEFT, underCursor());
        key(ed, KeyEvtC::KC_RIGHT, underCursor());
        type(ed, '9');
        EXPECT_EQ(c.overwritten, text(ed)) << "overwritten after the arrows";
    }
}

// Before the point the typed digits fill the integer section (sign and
// digits); one more would push the first out of the number unseen, so it is
// refused with the alarm, and the point and decimals still go in.
TEST_F(DistanceEditor, NewEntryRefusesAnIntegerDigitBeyondTheIntegerSection)
{
    // The coordinate format has nine integer places, so of 123456789012 the last three digits are
    // refused. The metre format has five and the sign takes one: -1234 fits, 5 and 6 are refused.
    // Without a sign 12345 just fits. The point and decimals typed afterwards still belong to the
    // number.
    const struct {
        DecFormatS format;
        const char* start;
        const char* typed;
        const char* shown;
        std::size_t refused;
    } cases[] = {
        {METRE_COORD, "    1234.567 m", "123456789012.345", " 123456789.345 m", 3},
        {METRE, METRES, "-123456.5", "-1234.50 m", 2},
        {METRE, METRES, "12345.678", "12345.678 m", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DecClrEdC ed(WStringC(c.start), KeyEvtC::KC_AUX_13, c.format);
        m_observer.clear();
        for (const char* p = c.typed; *p != '\0'; ++p) {
            if (*p >= '0' && *p <= '9') {
                type(ed, *p);
            } else {
                ed.setInputStep(1);
                ed.putChar(*p);
            }
        }
        std::string shown = text(ed);
        shown.erase(0, shown.find_first_not_of(' '));
        EXPECT_EQ(std::string(c.shown).substr(std::string(c.shown).find_first_not_of(' ')), shown);
        EXPECT_EQ(c.refused * ALARM_TONES, beeps());
    }
}

// ---- US16InsEdC --------------------------------------------------------------

TEST_F(DistanceEditor, FeetInchNewEntryBlanksTheFeetAndZeroesTheRest)
{
    // The feet are blanked up to a single 0 on place 5, while inches and sixteenths keep two
    // digits each. Entry starts in the feet, with the range 0 to 5.
    US16InsEdC ed(WStringC(FEET_INCHES), KeyEvtC::KC_AUX_13, FEET_INCH);
    EXPECT_EQ("     0\xB7" "00\xB7" "00", text(ed));
    EXPECT_EQ(5, ed.getCursor());
    EXPECT_EQ(0, rangeFirst(ed));
    EXPECT_EQ(5, rangeLast(ed));
    EXPECT_TRUE(ed.isEmpty());
}

TEST_F(DistanceEditor, FeetInchStartKeysAndCursorOverTheSeparators)
{
    US16InsEdC left(WStringC(FEET_INCHES), KeyEvtC::KC_LEFT, FEET_INCH);
    EXPECT_EQ(11, left.getCursor());
    EXPECT_EQ(10, rangeFirst(left));

    US16InsEdC ed(WStringC(FEET_INCHES), KeyEvtC::KC_RIGHT, FEET_INCH);
    EXPECT_EQ("     5\xB7" "06\xB7" "08", text(ed));
    EXPECT_EQ(5, ed.getCursor());
    // Both separators are stepped over, 6 on the way from feet to inches and 9 from inches to
    // sixteenths. Past the end at 11 the cursor wraps to 4, one place left of the foot digit.
    EXPECT_EQ(7, ed.moveCursor(+1));
    EXPECT_EQ(8, ed.moveCursor(+1));
    EXPECT_EQ(10, ed.moveCursor(+1));
    EXPECT_EQ(8, ed.moveCursor(-1));
    ed.setCursor(11);
    EXPECT_TRUE(ed.isCursorAtEnd());
    EXPECT_EQ(4, ed.moveCursor(+1));
}

TEST_F(DistanceEditor, FeetInchOffersOnlyInchesBelow12AndSixteenthsBelow16)
{
    // A digit is offered if it keeps the pair within its limit together with the other digit: with
    // units 9 the inch tens can be just 0, as 19 is above 11, but with units 1 both 01 and 11 are
    // possible. Sixteenths work the same way up to 15.
    const struct {
        const char* name;
        const char* text;
        int pos;
        const char* allowed;
    } cases[] = {
        {"inch tens with units 9", " 5\xB7" "09\xB7" "08", 7, "0"},
        {"inch tens with units 1", " 5\xB7" "01\xB7" "08", 7, "01"},
        {"inch units with tens 1", " 5\xB7" "10\xB7" "08", 8, "01"},
        {"inch units with tens 0", " 5\xB7" "00\xB7" "08", 8, "0123456789"},
        {"sixteenth tens with units 6", " 5\xB7" "00\xB7" "06", 10, "0"},
        {"sixteenth tens with units 5", " 5\xB7" "00\xB7" "05", 10, "01"},
        {"sixteenth units with tens 1", " 5\xB7" "00\xB7" "10", 11, "012345"},
        {"sixteenth units with tens 0", " 5\xB7" "00\xB7" "00", 11, "0123456789"},
        {"the left end of the feet", " 5\xB7" "00\xB7" "00", 0, "+-"},
        {"left of the feet", " 5\xB7" "00\xB7" "00", 4, "0123456789+-"},
        {"the units of the feet", " 5\xB7" "00\xB7" "00", 5, "0123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        US16InsEdC ed(WStringC(c.text), KeyEvtC::KC_RIGHT, FEET_INCH);
        EXPECT_EQ(c.allowed, allowedAt(ed, c.pos));
    }
}

TEST_F(DistanceEditor, FeetInchDeleteWritesZeroInInchesAndSixteenths)
{
    US16InsEdC ed(WStringC(FEET_INCHES), KeyEvtC::KC_RIGHT, FEET_INCH);
    // Inches are a fixed pair, so the 6 on place 8 becomes 0 and nothing moves. The cursor goes
    // over the separator to 10.
    ed.setCursor(8);
    ed.deleteChar();
    EXPECT_EQ("     5\xB7" "00\xB7" "08", text(ed));
    EXPECT_EQ(10, ed.getCursor());
    ed.setCursor(5);
    ed.deleteChar();
    EXPECT_EQ("     0\xB7" "00\xB7" "08", text(ed)) << "the only foot digit";
}

TEST_F(DistanceEditor, FeetInchZeroWithASignIsEmpty)
{
    // The sign is disregarded when looking for a value, but a single sixteenth is enough to make
    // the number non-empty.
    US16InsEdC ed(WStringC("-0\xB7" "00\xB7" "00"), KeyEvtC::KC_RIGHT, FEET_INCH);
    EXPECT_TRUE(ed.isEmpty());
    US16InsEdC notEmpty(WStringC("-0\xB7" "00\xB7" "01"), KeyEvtC::KC_RIGHT, FEET_INCH);
    EXPECT_FALSE(notEmpty.isEmpty());
}

TEST_F(DistanceEditor, FeetInchPendingCharacterGoesInWithoutTellingTheInputMethod)
{
    US16InsEdC ed(WStringC(FEET_INCHES), KeyEvtC::KC_RIGHT, FEET_INCH);
    // The count is read after construction, so it shows whether key 15 alone reports a character
    // to the input method.
    const int told = m_ime.m_nofCursorChars;
    m_ime.m_pendingChar = '3';
    key(ed, 15);
    EXPECT_EQ("     3\xB7" "06\xB7" "08", text(ed));
    EXPECT_EQ(told, m_ime.m_nofCursorChars);
}

TEST_F(DistanceEditor, FeetInchSecondSignIsInsertedByTheBaseRule)
{
    US16InsEdC ed(WStringC("-5\xB7" "06\xB7" "08"), KeyEvtC::KC_RIGHT, FEET_INCH);
    // The padded text has the "-" on place 4, where RIGHT starts. In overwrite mode the "+" takes
    // the place of the old sign, so the number still has just one and no beep is due.
    EXPECT_EQ(4, ed.getCursor());
    ed.setInsMode(EditorC::INS_OVERWRITE);
    ed.insertChar('+');
    EXPECT_EQ("    +5\xB7" "06\xB7" "08", text(ed));
    EXPECT_EQ(0u, beeps());
}

} // namespace
} // namespace edtest
