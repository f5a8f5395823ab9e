// The style-based editor base: the cursor moves segment by segment, the
// buffer changes only through the style, leading zeros come and go with the
// arrow keys, and the input method is offered what fits at the cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "editor_fixture.h"
#include "ime_fixture.h"
#include "lib_mmi/edcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/numcnst.h"
#include "lib_mmi/strcnst.h"
#include "lib_mmi/uniedit.h"

namespace edtest {
namespace {

// An angle of sign, degrees, a point and minutes in a buffer of ten
// characters, e.g. "   +123.45": spare room 0..2, sign 3, degrees 4..6,
// point 7, minutes 8..9. The degrees take 1..3 digits up to 359, the
// minutes two up to 59.
class AngleEdC : public UniEditC {
public:
    static constexpr int LEN = 10;
    static constexpr std::uint16_t SEG_SIGN = 0;
    static constexpr std::uint16_t SEG_DEG = 1;
    static constexpr std::uint16_t SEG_POINT = 2;
    static constexpr std::uint16_t SEG_MIN = 3;

    // i_pText: LEN characters, laid out as above with the degrees'
    // length i_degLen.
    AngleEdC(const char* i_pText, std::uint16_t i_degLen, std::uint16_t i_minFlags = 0)
        : UniEditC(m_acBuf, m_acOrig, LEN),
          m_sign(SEG_SIGN, 1, 1),
          m_deg(SEG_DEG, 1, 3),
          m_point(SEG_POINT, 1, 1),
          m_min(SEG_MIN, 2, 2),
          m_signs("+- "),
          m_degRange(0, 359),
          m_minRange(0, 59),
          m_style(BufC(m_acBuf, m_acBuf + LEN - 1), 4)
    {
        std::memcpy(m_acBuf, i_pText, LEN);
        std::memcpy(m_acOrig, i_pText, LEN);
        m_deg.setCurrLen(i_degLen);
        m_point.addFlags(EditSegmentC::SEG_READONLY | EditSegmentC::SEG_SKIPPED);
        m_min.addFlags(i_minFlags);
        m_segPtr[SEG_SIGN] = &m_sign;
        m_segPtr[SEG_DEG] = &m_deg;
        m_segPtr[SEG_POINT] = &m_point;
        m_segPtr[SEG_MIN] = &m_min;
        m_constraintPtr[SEG_SIGN] = &m_signs;
        m_constraintPtr[SEG_DEG] = &m_degRange;
        m_constraintPtr[SEG_POINT] = nullptr;
        m_constraintPtr[SEG_MIN] = &m_minRange;
        m_style.setSegments(m_segPtr, m_constraintPtr);
        setEditStyle(&m_style);
        setRange(0, LEN - 1);
        setCursor(LEN - 1);
    }

    std::string text() const { return std::string(m_acBuf, LEN); }
    const EditSegmentC& deg() const { return m_deg; }

private:
    char m_acBuf[LEN + 1] = {};
    char m_acOrig[LEN + 1] = {};
    EditSegmentC m_sign;
    EditSegmentC m_deg;
    EditSegmentC m_point;
    EditSegmentC m_min;
    StrConstraintC m_signs;
    NumConstraintC m_degRange;
    NumConstraintC m_minRange;
    EditSegmentC* m_segPtr[4] = {};
    EditConstraintIC* m_constraintPtr[4] = {};
    // Last: it is gone before the segments it looks at.
    EditStyleC m_style;
};

class UniEdit : public FakeImeEditorTest {};

TEST_F(UniEdit, CursorRestsOnlyOnReachableSegmentsAndStaysWhenThereIsNone)
{
    AngleEdC ed("   +123.45", 3);
    struct Case {
        int from;
        int direction;
        int to;
    };
    const Case cases[] = {
        {6, +1, 8},  // over the point
        {8, -1, 6},
        {9, +1, 9},  // nothing right of the minutes
        {3, -1, 3},  // the spare room is no segment
        {7, 0, 8},   // no direction: the next reachable place to the right
        {5, 0, 5},
        {4, +3, 8},  // the first step is the direction itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.direction);
        ed.setCursor(c.from);
        EXPECT_EQ(c.to, ed.moveCursor(c.direction));
        EXPECT_EQ(c.to, ed.getCursor());
    }
    EXPECT_EQ(ed.moveCursor(+1), ed.moveCursorInRange(+1));
}

TEST_F(UniEdit, PointKeyJumpsToTheNextSegmentOrIsRefused)
{
    AngleEdC ed("   +123.45", 3);
    ed.setCursor(3);
    EXPECT_EQ(nullptr, key(ed, KeyEvtC::KC_POINT, u'.'));
    EXPECT_EQ(4, ed.getCursor());
    ed.setInsertMode(true);
    key(ed, KeyEvtC::KC_POINT, u'.');
    EXPECT_EQ(8, ed.getCursor()) << "over the point, which is skipped";
    EXPECT_FALSE(ed.isInsertMode());
    EXPECT_EQ(8, m_ime.m_cursorPos);
    EXPECT_EQ(0u, beeps());
    key(ed, KeyEvtC::KC_POINT, u'.');
    EXPECT_EQ(8, ed.getCursor()) << "no segment after the last";
    EXPECT_EQ("   +123.45", ed.text());
    EXPECT_EQ(1u, beeps()) << "refused";
}

TEST_F(UniEdit, TypedCharacterIsWrittenAndTheCursorMovesOnPastSeparators)
{
    AngleEdC ed("   +123.45", 3);
    ed.setCursor(6);
    ed.putChar('9');
    EXPECT_EQ("   +129.45", ed.text());
    EXPECT_EQ(8, ed.getCursor());

    // A read-only segment keeps its character; the cursor still moves.
    AngleEdC fixed("   +123.45", 3, EditSegmentC::SEG_READONLY);
    fixed.setCursor(8);
    fixed.putChar('1');
    EXPECT_EQ("   +123.45", fixed.text());
    EXPECT_EQ(9, fixed.getCursor());
}

TEST_F(UniEdit, InsertGoesThroughTheStyleAndDropsALeadingZeroOfAFullSegment)
{
    AngleEdC ed("   +012.45", 3);
    ed.setCursor(5);
    ed.insertChar('7');
    EXPECT_EQ("   +172.45", ed.text());
    // Full without a leading zero, or refused by the range: nothing moves.
    ed.insertChar('1');
    EXPECT_EQ("   +172.45", ed.text());
    AngleEdC twoDigits("    +36.45", 2);
    twoDigits.setCursor(5);
    twoDigits.insertChar('9');
    EXPECT_EQ("    +36.45", twoDigits.text()) << "396 is above 359";
    twoDigits.insertChar('0');
    EXPECT_EQ("   +306.45", twoDigits.text());
}

TEST_F(UniEdit, DeleteShrinksTheSegmentOrPutsFillAtItsMinimum)
{
    AngleEdC ed("   +123.45", 3);
    ed.setCursor(5);
    ed.deleteChar();
    EXPECT_EQ("    +13.45", ed.text());
    EXPECT_EQ(5, ed.getCursor());
    EXPECT_EQ(2, ed.deg().getCurrLen());

    ed.setCursor(8);
    ed.deleteChar();
    EXPECT_EQ("    +13.05", ed.text()) << "the minutes keep two places";

    // Through the delete key the editor base answers with a command that
    // consumes it.
    ed.setCursor(9);
    const auto pCmd = key(ed, KeyEvtC::KC_F2);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
    EXPECT_EQ("    +13.00", ed.text());
}

TEST_F(UniEdit, LeftKeyOnTheFirstDigitGrowsTheSegmentByALeadingZero)
{
    AngleEdC ed("    +12.45", 2);
    ed.setCursor(5);
    EXPECT_EQ(nullptr, key(ed, KeyEvtC::KC_LEFT, u'1'));
    EXPECT_EQ("   +012.45", ed.text());
    EXPECT_EQ(4, ed.getCursor()) << "onto the new zero";
    EXPECT_EQ(3, ed.deg().getCurrLen());

    // Full now: the editor base writes the carried character and moves
    // left, onto the sign.
    key(ed, KeyEvtC::KC_LEFT, u'0');
    EXPECT_EQ("   +012.45", ed.text());
    EXPECT_EQ(3, ed.getCursor());

    // Not on a segment's first place: the base moves on as well.
    ed.setCursor(8);
    key(ed, KeyEvtC::KC_LEFT, u'4');
    EXPECT_EQ(6, ed.getCursor());
}

TEST_F(UniEdit, LeftKeyInInsertModeOnlySwitchesToOverwrite)
{
    AngleEdC ed("    +12.45", 2);
    ed.setCursor(5);
    ed.setInsertMode(true);
    key(ed, KeyEvtC::KC_LEFT, u'1');
    EXPECT_FALSE(ed.isInsertMode());
    EXPECT_EQ(5, ed.getCursor());
    EXPECT_EQ("    +12.45", ed.text());
    EXPECT_EQ(ImeC::INSSTATE_OVERWRITE, m_ime.getInsertState());
}

TEST_F(UniEdit, RightKeyOnALeadingZeroTakesItAwayAgain)
{
    AngleEdC ed("   +012.45", 3);
    ed.setCursor(4);
    m_ime.m_pendingChar = '0';
    EXPECT_EQ(nullptr, key(ed, KeyEvtC::KC_RIGHT, u'0'));
    EXPECT_EQ("    +12.45", ed.text());
    EXPECT_EQ(5, ed.getCursor()) << "on the segment's first digit";
}

TEST_F(UniEdit, RightKeyWithoutALeadingZeroMovesOnAsTheBaseDoes)
{
    struct Case {
        const char* text;
        std::uint16_t degLen;
        int cursor;
        char pending;
        int to;
    };
    const Case cases[] = {
        {"     +0.45", 1, 6, '0', 8},  // the segment is at its minimum length
        {"    +12.45", 2, 5, '1', 6},  // no zero under the cursor
        {"   +012.45", 3, 5, '1', 6},  // not the segment's first place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AngleEdC ed(c.text, c.degLen);
        ed.setCursor(c.cursor);
        m_ime.m_pendingChar = c.pending;
        key(ed, KeyEvtC::KC_RIGHT, static_cast<unsigned char>(c.pending));
        EXPECT_EQ(c.text, ed.text());
        EXPECT_EQ(c.to, ed.getCursor());
    }
}

TEST_F(UniEdit, UpKeyInsertsAZeroAndLeavesTheEditorOverwriting)
{
    AngleEdC ed("    +12.45", 2);
    ed.setCursor(6);
    const auto pCmd = key(ed, KeyEvtC::KC_UP);
    ASSERT_NE(nullptr, pCmd);
    EXPECT_EQ(CommandC::CMD_NOP, pCmd->getType());
    EXPECT_EQ("   +120.45", ed.text());
    EXPECT_FALSE(ed.isInsertMode());
}

TEST_F(UniEdit, EmptyWhenEveryReachableSegmentHoldsOnlyFill)
{
    struct Case {
        const char* text;
        std::uint16_t degLen;
        bool empty;
    };
    const Case cases[] = {
        {"     00.00", 2, true},
        {"    000.00", 3, true},
        {"     00.01", 2, false},
        {"     10.00", 2, false},
        {"    -00.00", 2, false},  // a sign is a value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (int cursor : {4, 6, 9}) {
            AngleEdC ed(c.text, c.degLen);
            ed.setCursor(cursor);
            EXPECT_EQ(c.empty, ed.isEmpty()) << "cursor " << cursor;
        }
    }
}

TEST_F(UniEdit, InputMethodIsOfferedWhatFitsAtTheCursorAndEntersDirectly)
{
    AngleEdC ed("   +345.45", 3);
    m_ime.setAlphaMode(true);
    ed.setCursor(4);
    ed.updateIme();
    EXPECT_EQ("0123", str(m_ime.m_allowed));
    EXPECT_FALSE(m_ime.getAlphaMode());
    EXPECT_EQ(EditorC::INPMODE_NUM, ed.getInputMode());
    EXPECT_EQ(ImeC::MODE_NUMERIC, m_ime.getModeFlags() & (ImeC::MODE_NUMERIC | ImeC::MODE_ALPHA));
    ed.setCursor(8);
    ed.updateIme();
    EXPECT_EQ("012345", str(m_ime.m_allowed));
    ed.setCursor(3);
    ed.updateIme();
    EXPECT_EQ("+- ", str(m_ime.m_allowed));
}

TEST_F(UniEdit, WithoutAStyleNothingChanges)
{
    char acBuf[] = "   +123.45";
    char acOrig[] = "   +123.45";
    UniEditC ed(acBuf, acOrig, 10);
    ed.setRange(0, 9);
    ed.setCursor(5);
    ed.putChar('9');
    ed.deleteChar();
    ed.insertChar('9');
    EXPECT_EQ(5, ed.moveCursor(1));
    EXPECT_EQ(-1, ed.getNextSegmentStart());
    key(ed, KeyEvtC::KC_LEFT, u'2');
    key(ed, KeyEvtC::KC_RIGHT, u'2');
    key(ed, KeyEvtC::KC_POINT, u'.');
    EXPECT_EQ(std::string("   +123.45"), std::string(acBuf));
    EXPECT_EQ(5, ed.getCursor());
}

// ---- with the numeric-keypad input method ----------------------------------

using UniEditWithIme = ImeTest;

TEST_F(UniEditWithIme, DigitsTheRangeDoesNotAllowAreSwallowed)
{
    AngleEdC ed("   +000.00", 3);
    ed.setCursor(4);
    ed.updateIme();
    EXPECT_FALSE(m_pIme->getAlphaMode()) << "the style editors enter directly";

    EXPECT_EQ("nop", type(ed, KeyEvtC::KC_4, u'4'));
    EXPECT_EQ("   +000.00", ed.text());
    EXPECT_EQ(4, ed.getCursor());
    type(ed, KeyEvtC::KC_3, u'3');
    EXPECT_EQ("nop", type(ed, KeyEvtC::KC_7, u'7')) << "37x would pass 359";
    type(ed, KeyEvtC::KC_5, u'5');
    type(ed, KeyEvtC::KC_9, u'9');
    EXPECT_EQ("   +359.00", ed.text());
    EXPECT_EQ(8, ed.getCursor());
    EXPECT_EQ("nop", type(ed, KeyEvtC::KC_6, u'6'));
    type(ed, KeyEvtC::KC_4, u'4');
    type(ed, KeyEvtC::KC_2, u'2');
    EXPECT_EQ("   +359.42", ed.text());

    // The point key is no character here: the editor jumps with it.
    ed.setCursor(5);
    ed.updateIme();
    EXPECT_EQ("none", type(ed, KeyEvtC::KC_POINT, u'.'));
    EXPECT_EQ(8, ed.getCursor());
    // The sign key writes the sign where one may stand.
    ed.setCursor(3);
    ed.updateIme();
    type(ed, KeyEvtC::KC_SIGN, u'-');
    EXPECT_EQ("   -359.42", ed.text());
}

} // namespace
} // namespace edtest
