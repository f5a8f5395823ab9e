// The fixed-format angle editors: the layout of each unit, the cursor that
// lives in one section and cycles over the digits, the new entry, and the
// digits offered so that no angle above the full circle can be typed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor_fixture.h"
#include "lib_mmi/decdeged.h"
#include "lib_mmi/degmsed.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/goned.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/miled.h"

namespace edtest {
namespace {

// 123 degrees 45 minutes 6 seconds, as the angle field shows it.
const char* const DMS_TEXT = " 123\xB0" "45'06\"";
// Positions in the tests below are indexes into the shown text. Here the digits stand at 0 to 3
// and 5 to 6, with the point at 4 and the unit text from 7 on.
const char* const MIL_TEXT = "1234.56 mil";
const char* const GON_TEXT = " 123.4567 g";
const char* const DEG_TEXT = " 123.4567\xB0";

class AngleEditor : public FakeImeEditorTest {};

TEST_F(AngleEditor, NewEntryZeroesEveryDigitOfTheDmsTextAndKeepsTheSeparators)
{
    // The DMS text has 11 characters: a blank, degrees at 1 to 3, the degree sign at 4, minutes at
    // 5 and 6, a quote at 7, seconds at 8 and 9 and the closing quote at 10.
    DegMsEdC ed(WStringC(DMS_TEXT), KeyEvtC::KC_AUX_13);
    EXPECT_EQ(" 000\xB0" "00'00\"", text(ed));
    EXPECT_EQ(1, ed.getCursor());
    EXPECT_EQ(1, rangeFirst(ed));
    EXPECT_EQ(3, rangeLast(ed));
    // Empty means that nothing has been entered yet, not that the text is blank. The zeros already
    // form a valid angle.
    EXPECT_TRUE(ed.isEmpty());
    EXPECT_TRUE(ed.isValid());
}

TEST_F(AngleEditor, NewEntryZeroesTheDigitsOfEveryUnit)
{
    {
        MilEdC ed(WStringC(MIL_TEXT), KeyEvtC::KC_AUX_13);
        EXPECT_EQ("0000.00 mil", text(ed));
        EXPECT_EQ(0, ed.getCursor());
    }
    {
        GonEdC ed(WStringC(GON_TEXT), KeyEvtC::KC_AUX_13);
        EXPECT_EQ(" 000.0000 g", text(ed));
        EXPECT_EQ(1, ed.getCursor());
    }
    {
        // DEG_TEXT is one character shorter than the editor's text and gets a second blank in
        // front, so its first digit stands at 2 and not at 1.
        DecDegEdC ed(WStringC(DEG_TEXT), KeyEvtC::KC_AUX_13);
        EXPECT_EQ("  000.0000\xB0", text(ed));
        EXPECT_EQ(2, ed.getCursor());
    }
}

TEST_F(AngleEditor, StartKeyChoosesTheFirstOrTheLastSectionAndEntersNothing)
{
    {
        DegMsEdC ed(WStringC(DMS_TEXT), KeyEvtC::KC_RIGHT);
        EXPECT_EQ(DMS_TEXT, text(ed));
        EXPECT_EQ(1, ed.getCursor());
        EXPECT_FALSE(ed.isEmpty());
    }
    {
        DegMsEdC ed(WStringC(DMS_TEXT), KeyEvtC::KC_4);
        EXPECT_EQ(DMS_TEXT, text(ed)) << "the digit that started the edit is not entered";
        EXPECT_EQ(1, ed.getCursor());
    }
    {
        // The left key starts on the last digit. The range covers that digit's section, here the
        // four decimals at 6 to 9.
        DecDegEdC ed(WStringC(DEG_TEXT), KeyEvtC::KC_LEFT);
        EXPECT_EQ(9, ed.getCursor());
        EXPECT_EQ(6, rangeFirst(ed));
        EXPECT_EQ(9, rangeLast(ed));
    }
    {
        MilEdC ed(WStringC(MIL_TEXT), KeyEvtC::KC_LEFT);
        EXPECT_EQ(6, ed.getCursor());
        EXPECT_EQ(5, rangeFirst(ed));
    }
}

TEST_F(AngleEditor, ShorterTextsStandRightAligned)
{
    // The 8 characters are filled up with 3 blanks on the left, so the separators keep their fixed
    // positions.
    DegMsEdC ed(WStringC("1\xB0" "02'03\""), KeyEvtC::KC_RIGHT);
    EXPECT_EQ("   1\xB0" "02'03\"", text(ed));
    EXPECT_EQ(DegMsEdC::LEN, ed.getLength());
    EXPECT_EQ(EditorC::INPMODE_NUM, ed.getInputMode());
}

TEST_F(AngleEditor, CursorSkipsTheSeparatorsAndCyclesOverTheDigits)
{
    DegMsEdC ed(WStringC(DMS_TEXT), KeyEvtC::KC_RIGHT);
    // The step 3 to 5 skips the degree sign at 4. The step 9 to 1 wraps from the last second digit
    // to the first degree digit, and 1 to 9 is the way back.
    const struct {
        int from;
        int delta;
        int to;
        int rangeFirst;
    } cases[] = {
        {3, +1, 5, 5}, {6, +1, 8, 8}, {9, +1, 1, 1}, {1, -1, 9, 8}, {5, -1, 3, 1}, {8, -1, 6, 5}, {2, +1, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.delta);
        ed.setCursor(c.from);
        EXPECT_EQ(c.to, ed.moveCursor(c.delta));
        EXPECT_EQ(c.rangeFirst, rangeFirst(ed)) << "the range is the cursor's section";
        // A move by 0 returns the position unchanged, which shows that the cursor really stands
        // there.
        EXPECT_EQ(c.to, ed.moveCursorInRange(0));
    }
    EXPECT_FALSE(ed.isCursorAtEnd());
    ed.setCursor(9);
    EXPECT_TRUE(ed.isCursorAtEnd());
}

TEST_F(AngleEditor, OtherUnitsSkipTheirPointAndNeverReachTheUnitText)
{
    MilEdC mil(WStringC(MIL_TEXT), KeyEvtC::KC_RIGHT);
    mil.setCursor(3);
    // From the last digit before the point at 4 on to 5 and 6, then back to 0, because the unit
    // text behind 6 is no place for the cursor. A step back from 0 lands on 6 again.
    EXPECT_EQ(5, mil.moveCursor(+1));
    EXPECT_EQ(6, mil.moveCursor(+1));
    EXPECT_EQ(0, mil.moveCursor(+1));
    EXPECT_EQ(6, mil.moveCursor(-1));
}

TEST_F(AngleEditor, ACursorOutsideTheDigitsIsRefused)
{
    GonEdC ed(WStringC(GON_TEXT), KeyEvtC::KC_RIGHT);
    ed.setCursor(2);
    // A refused position is answered with the old one, and the call counts one assert failure.
    // Taking the count also clears it, as the second refusal reads 1 again.
    EXPECT_EQ(2, ed.setCursor(4)) << "the point";
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(2, ed.setCursor(10)) << "the unit text";
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_EQ(1, rangeFirst(ed));
}

TEST_F(AngleEditor, TypedDigitsWalkOverTheSeparators)
{
    DegMsEdC ed(WStringC(DMS_TEXT), KeyEvtC::KC_AUX_13);
    // Seven digits for the seven digit positions: 359, 59 and 58. The cursor steps over the
    // separators by itself, and the seventh digit wraps it from 9 to 1.
    for (const char c : std::string("3595958")) {
        ed.putChar(c);
    }
    EXPECT_EQ(" 359\xB0" "59'58\"", text(ed));
    EXPECT_EQ(1, ed.getCursor()) << "after the last digit the cursor is back on the first";
}

TEST_F(AngleEditor, ArrowKeysMoveByWritingTheirCharacterAndWrapAround)
{
    DegMsEdC ed(WStringC(DMS_TEXT), KeyEvtC::KC_RIGHT);
    // The key event carries the character that already stands under the cursor, so writing it
    // moves the cursor but leaves the text as it was. At 1 that is the 1 of 123, at 9 the 6 of 06.
    key(ed, KeyEvtC::KC_LEFT, u'1');
    EXPECT_EQ(9, ed.getCursor());
    EXPECT_EQ(DMS_TEXT, text(ed));
    key(ed, KeyEvtC::KC_RIGHT, u'6');
    EXPECT_EQ(1, ed.getCursor());
    EXPECT_EQ(DMS_TEXT, text(ed));
}

// One position in one text and the digits that must be offered there, shared by the tables of all
// units.
struct AllowedCase {
    const char* name;
    const char* text;
    int pos;
    const char* allowed;
};

TEST_F(AngleEditor, DmsOffersOnlyDigitsBelow360DegreesAnd60MinutesAndSeconds)
{
    // The digits offered depend on the neighbours. A 3 in front of 53 gives 353, which is below
    // 360, but in front of 73 it gives 373 and is left out. In the same way the tens stop at 5
    // once the hundreds are 3.
    const AllowedCase cases[] = {
        {"hundreds with tens up to 5", " 153\xB0" "00'00\"", 1, "0123"},
        {"hundreds with tens above 5", " 173\xB0" "00'00\"", 1, "012"},
        {"tens below 300", " 273\xB0" "00'00\"", 2, "0123456789"},
        {"tens from 300 on", " 353\xB0" "00'00\"", 2, "012345"},
        {"degree units", " 353\xB0" "00'00\"", 3, "0123456789"},
        {"tens of minutes", " 353\xB0" "00'00\"", 5, "012345"},
        {"minute units", " 353\xB0" "00'00\"", 6, "0123456789"},
        {"tens of seconds", " 353\xB0" "00'00\"", 8, "012345"},
        {"second units", " 353\xB0" "00'00\"", 9, "0123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DegMsEdC ed(WStringC(c.text), KeyEvtC::KC_RIGHT);
        EXPECT_EQ(c.allowed, allowedAt(ed, c.pos));
    }
}

TEST_F(AngleEditor, MilGonAndDecimalDegreesOfferOnlyDigitsBelowTheirFullCircle)
{
    // The full circle is 6400 mil. A 6 in front of 300 gives 6300 and is offered, in front of 500
    // it gives 6500 and is not. From 6000 on the hundreds stop at 3.
    const AllowedCase milCases[] = {
        {"thousands with hundreds up to 3", "1300.00 mil", 0, "0123456"},
        {"thousands with hundreds above 3", "1500.00 mil", 0, "012345"},
        {"hundreds below 6000", "5900.00 mil", 1, "0123456789"},
        {"hundreds from 6000 on", "6000.00 mil", 1, "0123"},
        {"decimals", "6000.00 mil", 6, "0123456789"},
    };
    for (const auto& c : milCases) {
        SCOPED_TRACE(c.name);
        MilEdC ed(WStringC(c.text), KeyEvtC::KC_RIGHT);
        EXPECT_EQ(c.allowed, allowedAt(ed, c.pos));
    }
    // The full circle is 400 gon, so a hundreds digit up to 3 fits whatever follows it: the
    // largest value is 399.9999.
    const AllowedCase gonCases[] = {
        {"hundreds whatever follows", " 199.9999 g", 1, "0123"},
        {"tens", " 399.9999 g", 2, "0123456789"},
        {"last decimal", " 399.9999 g", 8, "0123456789"},
    };
    for (const auto& c : gonCases) {
        SCOPED_TRACE(c.name);
        GonEdC ed(WStringC(c.text), KeyEvtC::KC_RIGHT);
        EXPECT_EQ(c.allowed, allowedAt(ed, c.pos));
    }
    // The positions are one higher than in these texts, because the editor puts one more blank in
    // front.
    const AllowedCase degCases[] = {
        {"hundreds with tens up to 5", " 150.0000\xB0", 2, "0123"},
        {"hundreds with tens above 5", " 160.0000\xB0", 2, "012"},
        {"tens below 300", " 290.0000\xB0", 3, "0123456789"},
        {"tens from 300 on", " 300.0000\xB0", 3, "012345"},
        {"first decimal", " 300.0000\xB0", 6, "0123456789"},
    };
    for (const auto& c : degCases) {
        SCOPED_TRACE(c.name);
        DecDegEdC ed(WStringC(c.text), KeyEvtC::KC_RIGHT);
        EXPECT_EQ(c.allowed, allowedAt(ed, c.pos));
    }
}

TEST_F(AngleEditor, AllowedDigitsFollowEveryChange)
{
    // The entry starts at 000, so the hundreds may go up to 3. The typed 3 moves the cursor to the
    // tens, where 5 is now the highest digit. The offered set is checked after updateIme, which
    // hands it on.
    DegMsEdC ed(WStringC(DMS_TEXT), KeyEvtC::KC_AUX_13);
    ed.updateIme();
    EXPECT_EQ("0123", allowed());
    ed.putChar('3');
    ed.updateIme();
    EXPECT_EQ("012345", allowed()) << "after a 3 in the hundreds";
}

TEST_F(AngleEditor, DeleteWritesAZeroAndMovesByTheDeleteStep)
{
    MilEdC ed(WStringC(MIL_TEXT), KeyEvtC::KC_RIGHT);
    ed.setCursor(2);
    // The 3 at position 2 becomes 0 and nothing closes up. With the step not set yet, the cursor
    // goes one to the right.
    ed.deleteChar();
    EXPECT_EQ("1204.56 mil", text(ed));
    EXPECT_EQ(3, ed.getCursor());
    ed.setDeleteStep(-1);
    ed.setCursor(5);
    // The step of -1 from 5 goes over the point at 4 and ends on 3.
    ed.deleteChar();
    EXPECT_EQ("1204.06 mil", text(ed));
    EXPECT_EQ(3, ed.getCursor()) << "back over the point";
}

TEST_F(AngleEditor, DecimalDegreesDeleteByTheInsertMode)
{
    DecDegEdC ed(WStringC(DEG_TEXT), KeyEvtC::KC_RIGHT);
    ed.setCursor(8);
    // Position 8 holds the 6 of 4567, which becomes 0.
    ed.deleteChar();
    EXPECT_EQ("  123.4507\xB0", text(ed)) << "overwrite";
    EXPECT_EQ(9, ed.getCursor());

    ed.setInsMode(EditorC::INS_SHIFT);
    ed.setDeleteStep(0);
    ed.setCursor(8);
    // The section holds 4507. The digits at 6 to 8 move left by one, the 4 drops out and a 0 fills
    // position 8, which gives 5007. The 7 to the right of the cursor does not move, and the step
    // of 0 keeps the cursor at 8.
    ed.deleteChar();
    EXPECT_EQ("  123.5007\xB0", text(ed)) << "the section's digits left of the cursor move left";
    EXPECT_EQ(8, ed.getCursor());
}

TEST_F(AngleEditor, DeleteKeyOnANewEntryRestoresTheTextAndCancels)
{
    DegMsEdC ed(WStringC(DMS_TEXT), KeyEvtC::KC_AUX_13);
    // Deleting before anything was entered takes back the zeroing and answers with a cancel
    // command.
    auto pCmd = key(ed, KeyEvtC::KC_DOWN);
    EXPECT_EQ(DMS_TEXT, text(ed));
    ASSERT_NE(nullptr, pCmd);
    ASSERT_EQ(CommandC::CMD_ED, pCmd->getType());
    EXPECT_EQ(EdCmdC::ED_CANCEL, static_cast<EdCmdC&>(*pCmd).getSubType());
}

TEST_F(AngleEditor, DmsLeftWithInfoWordClearsTheDigitInPlace)
{
    DegMsEdC ed(WStringC(DMS_TEXT), KeyEvtC::KC_RIGHT);
    ed.setCursor(6);
    // With the last argument 1 the left key does not move the cursor as it does in the arrow test:
    // it sets the 5 of 45 to 0 and stays at 6.
    auto pCmd = key(ed, KeyEvtC::KC_LEFT, u'5', 1);
    EXPECT_EQ(" 123\xB0" "40'06\"", text(ed));
    EXPECT_EQ(6, ed.getCursor());
    EXPECT_EQ(nullptr, pCmd);
    EXPECT_EQ('0', m_ime.m_cursorChar) << "the input method was told";
}

TEST_F(AngleEditor, ATextThatLostItsUnitIsNotValid)
{
    DegMsEdC ed(WStringC(DMS_TEXT), KeyEvtC::KC_RIGHT);
    EXPECT_TRUE(ed.isValid());
    ed.setCursor(9);
    // Only a test can put a character where the unit stands.
    const_cast<char*>(ed.getBufferPtr())[10] = '0';
    EXPECT_FALSE(ed.isValid());
    const_cast<char*>(ed.getBufferPtr())[10] = '"';
}

TEST_F(AngleEditor, TooLongATextIsNotTaken)
{
    // Two leading blanks make 12 characters, one more than the editor holds. It takes nothing and
    // keeps 11 blanks. It is on the heap so that it can be destroyed inside the test, before the
    // last assert failures are taken.
    DegMsEdC* const pEd = new DegMsEdC(WStringC("  123\xB0" "45'06\""), KeyEvtC::KC_RIGHT);
    ASSERT_NE(nullptr, pEd);
    EXPECT_EQ(std::string(11, ' '), text(*pEd));
    EXPECT_FALSE(pEd->isValid());
    EXPECT_GT(takeAssertFailures(), 0);
    delete pEd;
    takeAssertFailures();
}

} // namespace
} // namespace edtest
