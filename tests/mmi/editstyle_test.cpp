/*
 * Checks how an edit style lays segments out in a text buffer and how inserting and deleting
 * characters moves them. StyleRig plays the editor: it fills a buffer, builds style and segments,
 * and then hands over the two pointer arrays, after which the tests address characters by pointers
 * into that buffer. Segments are packed against the right end, so an edit changes one segment's
 * current length and shifts what lies to its left. Refusals by length, flag or constraint stay
 * quiet, whereas an edit or a constraint query outside all segments is reported.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "lib_mmi/edsty.h"
#include "lib_mmi/numcnst.h"
#include "lib_mmi/strcnst.h"
#include "mmi/cell_dc.h"
#include "support/debug_fixture.h"

namespace {

using mmitest::toLatin1;

struct SegSpec {
    std::uint16_t minLen;
    std::uint16_t maxLen;
    std::uint16_t currLen;
    std::uint16_t flags = 0;
    // Not owned, so a test declares the constraint before its rig. With null, the content of the
    // segment does not restrict an insert.
    EditConstraintIC* pConstraint = nullptr;
    bool present = true; // false: a null entry in the segment array
};

// The flags of a fixed separator, such as the colon between hours and minutes.
constexpr std::uint16_t RO_SKIP = EditSegmentC::SEG_READONLY | EditSegmentC::SEG_SKIPPED;

// An editor's side of a style: the buffer, the segments, the constraints and
// the two pointer arrays, set up in the order an editor uses.
class StyleRig {
public:
    // The text must have 1 to 32 characters: it is copied into m_acBuf without a check, and its
    // last character becomes the inclusive end of the buffer range.
    StyleRig(const char* i_pText, std::initializer_list<SegSpec> i_segs)
    {
        const std::size_t len = std::strlen(i_pText);
        std::memcpy(m_acBuf, i_pText, len);
        m_len = static_cast<int>(len);
        m_pStyle = std::make_unique<EditStyleC>(BufC(m_acBuf, m_acBuf + len - 1),
                                                static_cast<std::uint16_t>(i_segs.size()));
        std::uint16_t segNo = 0;
        for (const SegSpec& spec : i_segs) {
            auto seg = std::make_unique<EditSegmentC>(segNo++, spec.minLen, spec.maxLen);
            seg->setCurrLen(spec.currLen);
            seg->addFlags(spec.flags);
            // An absent segment is still created, numbered and kept in m_segs, so array index,
            // segment number and the argument of segment() stay in step.
            m_segPtr.push_back(spec.present ? seg.get() : nullptr);
            m_constraintPtr.push_back(spec.pConstraint);
            m_segs.push_back(std::move(seg));
        }
        // Called only after the loop, since push_back may move the storage of both vectors and the
        // style gets raw pointers to it. The segments themselves stay put behind their unique_ptr.
        m_pStyle->setSegments(m_segPtr.data(), m_constraintPtr.data());
    }
    ~StyleRig()
    {
        // As an editor does: the style must not look at segments that go.
        m_pStyle.reset();
    }

    EditStyleC& style() { return *m_pStyle; }
    EditSegmentC& segment(int i_no) { return *m_segs[static_cast<std::size_t>(i_no)]; }
    const char* at(int i_index) const { return m_acBuf + i_index; }
    std::string text() const { return std::string(m_acBuf, static_cast<std::size_t>(m_len)); }
    // Where each segment lies, as "begin..end" or "-" when it has no range.
    std::string ranges()
    {
        std::string out;
        for (std::size_t i = 0; i < m_segs.size(); ++i) {
            const BufC* pBuf = nullptr;
            // Looks for the first position that the style assigns to segment i. Spare positions
            // answer -1, which matches no index, and report nothing, so the scan leaves the
            // assertion counter alone.
            for (int p = 0; p < m_len && pBuf == nullptr; ++p) {
                if (m_pStyle->getSegmentNo(at(p)) == static_cast<int>(i)) {
                    pBuf = m_pStyle->getSegmentBuf(at(p));
                }
            }
            if (!out.empty()) {
                out += ' ';
            }
            out += pBuf == nullptr ? std::string("-")
                                   : std::to_string(pBuf->getBegin() - m_acBuf) + ".." +
                                         std::to_string(pBuf->getEnd() - m_acBuf);
        }
        return out;
    }

private:
    // The style edits this storage in place, which is why text() shows the result of an insert or
    // a delete.
    char m_acBuf[32] = {};
    int m_len = 0;
    std::vector<std::unique_ptr<EditSegmentC>> m_segs;
    std::vector<EditSegmentC*> m_segPtr;
    std::vector<EditConstraintIC*> m_constraintPtr;
    std::unique_ptr<EditStyleC> m_pStyle;
};

using EditStyleTest = support::QuietTest;

// ---------------------------------------------------------------------------
// Segments and ranges

TEST_F(EditStyleTest, SegmentStartsAtItsMinimumAndChecksItsLimits)
{
    EditSegmentC seg(3, 1, 3);
    EXPECT_EQ(3, seg.getSegNo());
    EXPECT_EQ(1, seg.getCurrLen());
    EXPECT_FALSE(seg.isReadOnly());
    EXPECT_FALSE(seg.isSkipped());
    seg.addFlags(EditSegmentC::SEG_SKIPPED);
    EXPECT_TRUE(seg.isSkipped());
    seg.addFlags(EditSegmentC::SEG_READONLY);
    EXPECT_TRUE(seg.isReadOnly());
    EXPECT_TRUE(seg.isValid());
    EXPECT_EQ(0, plat::assertFailures());

    seg.setCurrLen(4);
    EXPECT_FALSE(seg.isValid(true));
    seg.setCurrLen(3);
    // isValid(true) passes over the flags: with the length back at 3, the bit added here fails
    // only the full check.
    seg.addFlags(4);
    EXPECT_TRUE(seg.isValid(true));
    EXPECT_FALSE(seg.isValid());
    EXPECT_NE(m_debug.text().find("bRet"), std::string::npos);
    plat::resetAssertFailures();

    { EditSegmentC reversed(0, 3, 1); }
    // The block above has ended, so reports from both the constructor and the destructor are in
    // the text by now.
    EXPECT_NE(m_debug.text().find("true == isValid (true)"), std::string::npos);
    seg = EditSegmentC(3, 1, 3); // a clean segment for the destructor
}

TEST_F(EditStyleTest, BufferRangeLengthOffsetAndCopy)
{
    char text[] = "abcdef";
    // Both ends belong to the range: it covers b, c and d, which makes three characters and puts
    // the d at offset 2.
    const BufC range(text + 1, text + 3);
    EXPECT_TRUE(range.isDefined());
    EXPECT_EQ(3, range.getLen());
    EXPECT_TRUE(range.isIn(text + 3));
    EXPECT_FALSE(range.isIn(text + 4));
    EXPECT_FALSE(range.isIn(nullptr));
    EXPECT_EQ(2, range.getOffset(text + 3));
    EXPECT_EQ(-1, range.getOffset(text));
    // Begin equal to end is one character, so having no characters can only be expressed by an
    // undefined BufC.
    EXPECT_EQ(1, BufC(text, text).getLen());

    char out[8];
    std::memset(out, 'x', sizeof out);
    // The count leaves out the terminator: 2 writes three bytes, and 7 is the most that fits the
    // 8-byte array. The array was filled with x so that a forgotten terminator would show.
    range.copyTo(out, 2);
    EXPECT_STREQ("bc", out);
    // A count beyond the range stops at its three characters.
    range.copyTo(out, 7);
    EXPECT_STREQ("bcd", out);

    const BufC none;
    EXPECT_FALSE(none.isDefined());
    EXPECT_EQ(-1, none.getLen());
    EXPECT_FALSE(none.isIn(text));
    none.copyTo(out, 7);
    EXPECT_STREQ("", out);
    EXPECT_EQ(0, plat::assertFailures());

    range.copyTo(nullptr, 2);
    EXPECT_NE(m_debug.text().find("NULL != io_pBuf"), std::string::npos);
    EXPECT_FALSE(BufC(text + 3, text + 1).isValid());
}

// ---------------------------------------------------------------------------
// Layout and position queries

TEST_F(EditStyleTest, SegmentsPackAgainstTheRightEndWithSpareRoomOnTheLeft)
{
    NumConstraintC hours(0, 23);
    NumConstraintC minutes(0, 59);
    // Segments of 2, 1 and 2 in six characters leave position 0 spare.
    StyleRig rig(" 22:34", {{2, 2, 2, 0, &hours}, {1, 1, 1, RO_SKIP}, {2, 2, 2, 0, &minutes}});
    EXPECT_EQ("1..2 3..3 4..5", rig.ranges());
    EXPECT_EQ(5, rig.style().getMaxLength());
    EXPECT_EQ(5, rig.style().getMinLength());
    EXPECT_EQ(5, rig.style().getCurrLength());

    EXPECT_EQ(0, rig.style().getSegmentNo(rig.at(2)));
    EXPECT_EQ(1, rig.style().getPosInSegment(rig.at(2)));
    EXPECT_EQ(&rig.segment(1), rig.style().getSegment(rig.at(3)));
    EXPECT_EQ(&rig.segment(2), rig.style().getNextSegment(rig.at(3)));
    EXPECT_EQ(nullptr, rig.style().getNextSegment(rig.at(5)));

    // At the tens place of 22 the units digit stays, so 02, 12 and 22 fit. At its units place 20
    // to 23 fit, and at the tens place of the minutes 04 to 54 do.
    EXPECT_EQ("012", toLatin1(rig.style().getAllowedChars(rig.at(1))));
    EXPECT_EQ("0123", toLatin1(rig.style().getAllowedChars(rig.at(2))));
    EXPECT_EQ("012345", toLatin1(rig.style().getAllowedChars(rig.at(4))));
    // The separator has no constraint.
    EXPECT_EQ(" ", toLatin1(rig.style().getAllowedChars(rig.at(3))));
    EXPECT_EQ('\0', rig.style().getFillChar(rig.at(3)));
    // A segment without a constraint is taken as clear although it holds a colon.
    EXPECT_TRUE(rig.style().isClear(rig.at(3)));
    EXPECT_EQ('0', rig.style().getFillChar(rig.at(5)));
    EXPECT_FALSE(rig.style().isClear(rig.at(5)));
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(EditStyleTest, PositionBeforeTheFirstSegmentBelongsToNone)
{
    NumConstraintC digits(0, 99);
    // Two characters in a buffer of four: positions 0 and 1 are spare, and the segment lies at
    // 2..3.
    StyleRig rig("  42", {{1, 2, 2, 0, &digits}});
    EditStyleC& style = rig.style();
    EXPECT_EQ(nullptr, style.getSegment(rig.at(0)));
    // Seen from the spare room, the next segment is the first one.
    EXPECT_EQ(&rig.segment(0), style.getNextSegment(rig.at(0)));
    EXPECT_EQ(-1, style.getSegmentNo(rig.at(0)));
    EXPECT_EQ(-1, style.getPosInSegment(rig.at(0)));
    EXPECT_EQ(nullptr, style.getSegmentBuf(rig.at(0)));
    EXPECT_EQ(0, plat::assertFailures());

    // The constraint queries report a position outside every segment.
    EXPECT_EQ(" ", toLatin1(style.getAllowedChars(rig.at(0))));
    EXPECT_EQ('\0', style.getFillChar(rig.at(1)));
    EXPECT_TRUE(style.isClear(rig.at(1)));
    // One report for each of the three constraint queries; the layout queries before them added
    // none.
    EXPECT_EQ(3, plat::assertFailures());
    EXPECT_NE(m_debug.text().find("segNo >= 0 && segNo < getNumSegments ()"), std::string::npos);

    plat::resetAssertFailures();
    // The edits refuse a spare position and a null pointer alike and leave the text as it was.
    EXPECT_FALSE(style.insertChar('1', rig.at(0), true));
    EXPECT_FALSE(style.deleteChar(rig.at(1)));
    EXPECT_FALSE(style.insertChar('1', nullptr, true));
    EXPECT_EQ("  42", rig.text());
    EXPECT_NE(m_debug.text().find("bPre"), std::string::npos);
}

TEST_F(EditStyleTest, EmptySegmentHasNoRangeAndTakesNoRoom)
{
    StrConstraintC unit("m");
    NumConstraintC digits(0, 999);
    // Lengths 2, 0 and 1 are packed to the right as 3..4, nothing and 5..5. The empty segment
    // keeps its number, so the last one is still number 2.
    StyleRig rig("   12x", {{1, 3, 2, 0, &digits}, {0, 1, 0, RO_SKIP, &unit}, {1, 1, 1, RO_SKIP}});
    EXPECT_EQ("3..4 - 5..5", rig.ranges());
    for (int p = 0; p < 6; ++p) {
        EXPECT_NE(1, rig.style().getSegmentNo(rig.at(p)));
    }
    // A null entry takes no room either.
    StyleRig withNull("   12x", {{1, 3, 2, 0, &digits}, {1, 1, 1, 0, nullptr, false}, {1, 1, 1, RO_SKIP}});
    EXPECT_EQ("3..4 - 5..5", withNull.ranges());
    EXPECT_EQ(0, plat::assertFailures());
}

// ---------------------------------------------------------------------------
// Insert

TEST_F(EditStyleTest, FullSegmentDropsItsLeadingZeroToTakeANewDigit)
{
    struct Case {
        const char* start;
        int pos;
        // True puts the new character in front of the one at pos, false behind it.
        bool before;
        bool inserted;
        const char* result;
    };
    // Dropping the zero of 012 leaves 12, and the 7 then goes next to the character that was at
    // pos: behind the 1 gives 172, before it 712. When pos is the zero itself, that neighbour is
    // gone and the before flag makes no difference.
    const Case cases[] = {
        {"012", 1, false, true, "172"}, // after the 1
        {"012", 1, true, true, "712"},  // before the 1
        {"012", 0, false, true, "712"}, // on the zero itself: it is replaced
        {"012", 0, true, true, "712"},
        {"012", 2, false, true, "127"},
        {"123", 1, false, false, "123"}, // full without a leading zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " at " << c.pos << (c.before ? " before" : " after"));
        // There is no constraint, so only the lengths and the leading zero decide.
        StyleRig rig(c.start, {{1, 3, 3}});
        EXPECT_EQ(c.inserted, rig.style().insertChar('7', rig.at(c.pos), c.before));
        EXPECT_EQ(c.result, rig.text());
        // One character out and one in keeps the length at 3, and a refusal must not change it
        // either.
        EXPECT_EQ(3, rig.segment(0).getCurrLen());
    }
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(EditStyleTest, LeadingZeroStaysWhenTheMinimumLengthForbidsDroppingIt)
{
    // Dropping the zero would pass through length 2, below the minimum of 3, so the insert fails
    // even though the final length would be 3 again.
    StyleRig rig("012", {{3, 3, 3}});
    EXPECT_FALSE(rig.style().insertChar('7', rig.at(1), false));
    EXPECT_EQ("012", rig.text());

    // The same within a wider buffer: nothing moves.
    StyleRig wide("  012", {{3, 3, 3}});
    EXPECT_FALSE(wide.style().insertChar('7', wide.at(3), false));
    EXPECT_EQ("  012", wide.text());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(EditStyleTest, InsertGrowsTheSegmentLeftwardsAndMovesOnlyTheSegmentsLeftOfIt)
{
    StrConstraintC sign("+-");
    NumConstraintC degrees(0, 359);
    NumConstraintC decimals(0, 99);
    // Lengths 1, 1, 1 and 2 in eight characters leave three spare positions, of which the degrees
    // can take two.
    StyleRig rig("   -1.25", {{1, 1, 1, EditSegmentC::SEG_SKIPPED, &sign},
                              {1, 3, 1, 0, &degrees},
                              {1, 1, 1, RO_SKIP},
                              {2, 2, 2, 0, &decimals}});
    EXPECT_EQ("3..3 4..4 5..5 6..7", rig.ranges());

    // The sign moves from 3 to 2 and the new digit takes position 3, while the 1, the point and
    // the decimals stay. The positions used below rest on this result, hence ASSERT.
    ASSERT_TRUE(rig.style().insertChar('2', rig.at(4), true));
    EXPECT_EQ("  -21.25", rig.text());
    EXPECT_EQ("2..2 3..4 5..5 6..7", rig.ranges());

    // Position 4 still holds the 1, so the 3 goes behind it: 21 becomes 213 and the sign moves on
    // to position 1.
    ASSERT_TRUE(rig.style().insertChar('3', rig.at(4), false));
    EXPECT_EQ(" -213.25", rig.text());
    EXPECT_EQ(3, rig.segment(1).getCurrLen());

    // Full now, and no leading zero to give up.
    EXPECT_FALSE(rig.style().insertChar('4', rig.at(4), false));
    EXPECT_EQ(" -213.25", rig.text());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(EditStyleTest, InsertRefusedByTheConstraintLeavesTheBufferAlone)
{
    NumConstraintC degrees(0, 359);
    StyleRig rig("  35", {{1, 3, 2, 0, &degrees}});
    // The constraint judges the text as it would be after the insert, not the character alone: a 9
    // is a digit but makes the value too large.
    EXPECT_FALSE(rig.style().insertChar('9', rig.at(2), false)); // 395
    EXPECT_EQ("  35", rig.text());
    EXPECT_TRUE(rig.style().insertChar('1', rig.at(2), false)); // 315
    EXPECT_EQ(" 315", rig.text());

    // A refused insert must not drop the leading zero it would have made
    // room with: in a text segment the '0' is data.
    StrConstraintC code("0ABC");
    StyleRig text("0AB", {{1, 3, 3, 0, &code}});
    EXPECT_FALSE(text.style().insertChar('X', text.at(1), false));
    EXPECT_EQ("0AB", text.text());
    EXPECT_EQ(3, text.segment(0).getCurrLen());
    // The segment is full, so the C gets in only because the zero goes out: 0AB becomes AB and
    // then ACB.
    EXPECT_TRUE(text.style().insertChar('C', text.at(1), false));
    EXPECT_EQ("ACB", text.text());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(EditStyleTest, ReadOnlySeparatorTakesNoInsertAndNoDelete)
{
    NumConstraintC minutes(0, 59);
    // The separator's minimum is 0, so its length would permit the delete and the read-only flag
    // alone refuses it.
    StyleRig rig("  1:05", {{1, 2, 1}, {0, 1, 1, RO_SKIP}, {2, 2, 2, 0, &minutes}});
    EXPECT_FALSE(rig.style().insertChar(':', rig.at(3), true));
    EXPECT_FALSE(rig.style().deleteChar(rig.at(3)));
    // Read-only wins over a removable leading zero too.
    StyleRig zero("  01", {{1, 2, 2, EditSegmentC::SEG_READONLY}});
    EXPECT_FALSE(zero.style().insertChar('5', zero.at(3), false));
    EXPECT_EQ("  1:05", rig.text());
    EXPECT_EQ("  01", zero.text());
    EXPECT_EQ(0, plat::assertFailures());
}

// ---------------------------------------------------------------------------
// Delete

TEST_F(EditStyleTest, DeleteShrinksTheSegmentAndLeavesABlankAtTheBufferStart)
{
    // The segments take six of the seven characters, so the x at 0 belongs to none of them and the
    // first segment holds the minus sign.
    StyleRig rig("x-123:4", {{1, 1, 1}, {1, 3, 3}, {1, 1, 1, RO_SKIP}, {1, 1, 1}});
    ASSERT_TRUE(rig.style().deleteChar(rig.at(3)));
    // Everything left of the removed 2 moves right by one, the x outside the segments included,
    // and position 0 turns blank.
    EXPECT_EQ(" x-13:4", rig.text());
    EXPECT_EQ("2..2 3..4 5..5 6..6", rig.ranges());

    // Position 3 now holds the 1 of 13, which leaves the segment with just the 3.
    ASSERT_TRUE(rig.style().deleteChar(rig.at(3)));
    EXPECT_EQ("  x-3:4", rig.text());
    // At its minimum now.
    EXPECT_FALSE(rig.style().deleteChar(rig.at(4)));
    // The last segment has been at its minimum of 1 from the start.
    EXPECT_FALSE(rig.style().deleteChar(rig.at(6)));
    EXPECT_EQ("  x-3:4", rig.text());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(EditStyleTest, DeleteOfTheBuffersFirstCharacterBlanksIt)
{
    StyleRig rig("123", {{1, 3, 3}});
    // Nothing lies left of position 0 that could move up, so blanking it is the whole edit and the
    // segment then begins at 1.
    ASSERT_TRUE(rig.style().deleteChar(rig.at(0)));
    EXPECT_EQ(" 23", rig.text());
    EXPECT_EQ(2, rig.segment(0).getCurrLen());
    EXPECT_EQ(0, plat::assertFailures());
}

// ---------------------------------------------------------------------------
// Consistency

TEST_F(EditStyleTest, InconsistentLayoutsAreReported)
{
    // The buffer is shorter than the segments may grow.
    StyleRig tooShort("12", {{1, 3, 2}});
    // The current length of 2 fits, but the style measures the buffer against the maximum of 3.
    EXPECT_FALSE(tooShort.style().isValid());
    // Clears what the inconsistent style reported, so that the zero below speaks for the bare one.
    plat::resetAssertFailures();

    // Without arrays nothing is laid out and every query finds nothing.
    char acBuf[] = "  ";
    EditStyleC bare(BufC(acBuf, acBuf + 1), 1);
    // Having no arrays is a valid state, because a style exists before setSegments() is called. It
    // is the query further down that reports it.
    EXPECT_TRUE(bare.isValid());
    EXPECT_EQ(0, plat::assertFailures());
    EXPECT_EQ(nullptr, bare.getSegment(acBuf));
    EXPECT_NE(m_debug.text().find("NULL != m_pSegPtr"), std::string::npos);
    EXPECT_FALSE(bare.insertChar('1', acBuf + 1, false));
    EXPECT_STREQ("  ", acBuf);

    plat::resetAssertFailures();
    {
        // The limit is exclusive: MAXNUM_SEGS itself is already one too many.
        EditStyleC tooMany(BufC(acBuf, acBuf + 1), EditStyleC::MAXNUM_SEGS);
        EXPECT_FALSE(tooMany.isValid());
    }
    EXPECT_NE(m_debug.text().find("m_NUMSEGS < EditStyleC::MAXNUM_SEGS"), std::string::npos);
}

} // namespace
