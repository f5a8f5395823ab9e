/*
 * Puts the numeric and the text constraint through their queries directly, with no style around
 * them. A test wraps a literal in a Segment, hands its BufC and where needed a position to the
 * constraint, and compares the answer. The plat assertion counter serves as a second result:
 * ordinary input must leave it at zero, while misuse must raise it. Its value therefore depends on
 * the order of the calls within a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib_mmi/numcnst.h"
#include "lib_mmi/strcnst.h"
#include "mmi/cell_dc.h"
#include "support/debug_fixture.h"

namespace {

using mmitest::toLatin1;

// A segment's text in a buffer of its own.
class Segment {
public:
    explicit Segment(const std::string& i_text) : m_text(i_text) {}
    BufC buf()
    {
        // A BufC names its last character, not the one behind it, hence the size minus one. An
        // empty text has no last character and becomes a BufC without a range.
        return m_text.empty() ? BufC() : BufC(m_text.data(), m_text.data() + m_text.size() - 1);
    }

private:
    std::string m_text;
};

using NumConstraintTest = support::QuietTest;
using StrConstraintTest = support::QuietTest;

TEST_F(NumConstraintTest, AllowedDigitsKeepTheValueWithinTheRange)
{
    struct Case {
        std::uint32_t min;
        std::uint32_t max;
        const char* segment;
        int pos;
        // A lone blank means that no digit fits or that the position lies outside the segment.
        const char* allowed;
    };
    // The expected set holds the digits that, put at pos, keep the whole text in min..max with
    // blanks read as zeros. With 1..12 and "1 " at 0 the candidates give 00, 10, 20 and so on,
    // which leaves only the 1.
    const Case cases[] = {
        {0, 359, "4  ", 0, "0123"},       // 000000400: 0..3 stay at or below 359
        {0, 59, "3 ", 0, "012345"},       // minutes, tens place
        {0, 59, "5 ", 1, "0123456789"},   // minutes, units place
        {100, 199, "2  ", 1, " "},        // no digit brings 2x0 down to 199
        {100, 199, "1  ", 1, "0123456789"},
        {0, 23, "2 ", 0, "012"},          // hours
        {0, 23, "29", 0, "01"},           // 29 read as x9: 09 and 19 fit, 29 not
        {0, 23, "2 ", 1, "0123"},
        {1, 31, "00", 1, "123456789"},    // day: 00 is below the minimum
        {1, 12, "1 ", 0, "1"},            // 00 would be below the minimum
        {0, 2999, "2004", 0, "012"},
        {0, 59, "3 ", 2, " "},            // behind the segment
        {0, 59, "3 ", -1, " "},
        {0, NumConstraintC::NUC_MAXVALUE, "123456789", 8, "0123456789"},
        // Bounds beyond nine digits: every nine-digit text lies below them.
        {0, 4000000000u, "999999999", 0, "0123456789"},
        {1000000000u, 4000000000u, "1", 0, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " '" << c.segment << "' at " << c.pos);
        const NumConstraintC constraint(c.min, c.max);
        Segment segment(c.segment);
        EXPECT_EQ(c.allowed, toLatin1(constraint.getAllowedChars(c.pos, segment.buf())));
    }
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(NumConstraintTest, CheckReadsBlanksAsZerosAndIncludesBothBounds)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    // With 1 as the lower bound an all-blank text fails, since it reads as 0. The value counts and
    // not the length: 023 passes as 23.
    const NumConstraintC hours(1, 23);
    const Case cases[] = {
        {"01", true}, {" 1", true}, {"23", true}, {"24", false}, {"00", false}, {"  ", false}, {"1", true},
        {"023", true}, {"123", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Segment segment(c.text);
        EXPECT_EQ(c.accepted, hours.check(segment.buf()));
    }
    Segment none("");
    EXPECT_FALSE(hours.check(none.buf()));
    EXPECT_EQ(0, plat::assertFailures());

    // Ten digits cannot be read against nine-digit bounds.
    Segment tooLong("0000000001");
    // The value would be 1 and in range, so it is the length that is refused. Unlike the empty
    // buffer above, this is also reported.
    EXPECT_FALSE(NumConstraintC().check(tooLong.buf()));
    EXPECT_EQ(1, plat::assertFailures());
}

TEST_F(NumConstraintTest, FillIsZeroInsideAndClearMeansOnlyZerosAndBlanks)
{
    const NumConstraintC constraint(0, 59);
    Segment segment("0 ");
    EXPECT_EQ('0', constraint.getFillChar(0, segment.buf()));
    EXPECT_EQ('0', constraint.getFillChar(1, segment.buf()));
    EXPECT_EQ('\0', constraint.getFillChar(2, segment.buf()));
    EXPECT_EQ('\0', constraint.getFillChar(-1, segment.buf()));
    EXPECT_TRUE(constraint.isClear(segment.buf()));
    Segment digit("05");
    EXPECT_FALSE(constraint.isClear(digit.buf()));
}

TEST_F(NumConstraintTest, ReversedRangeIsInvalidAndDefaultTakesNineNines)
{
    EXPECT_TRUE(NumConstraintC().isValid());
    Segment nines("999999999");
    EXPECT_TRUE(NumConstraintC().check(nines.buf()));
    EXPECT_EQ(0, plat::assertFailures());

    const NumConstraintC reversed(5, 4);
    // Read before isValid() is called, so the report comes from the constructor.
    EXPECT_GE(plat::assertFailures(), 1);
    EXPECT_NE(m_debug.text().find("bRet"), std::string::npos);
    EXPECT_FALSE(reversed.isValid());
}

TEST_F(StrConstraintTest, AllowsOnlyCharactersOfItsSetAndAnyWithoutOne)
{
    const StrConstraintC sign("+-");
    Segment plus("+");
    Segment letter("a");
    EXPECT_EQ("+-", toLatin1(sign.getAllowedChars(0, plus.buf())));
    // Behind the segment the text constraint answers with an empty string, where the numeric one
    // gives a blank.
    EXPECT_EQ("", toLatin1(sign.getAllowedChars(1, plus.buf())));
    EXPECT_TRUE(sign.check(plus.buf()));
    EXPECT_FALSE(sign.check(letter.buf()));

    // A zero byte would match the set's terminator.
    std::string withZero("+", 1);
    // Appended separately because a string made from a C string would stop at the zero byte. The
    // valid plus in front leaves that byte as the only ground for refusal.
    withZero += '\0';
    Segment zero(withZero);
    EXPECT_FALSE(sign.check(zero.buf()));

    StrConstraintC any(nullptr);
    EXPECT_TRUE(any.check(letter.buf()));
    // No set means no restriction, yet the list is empty here as well. An empty list alone
    // therefore does not tell a caller that nothing is allowed.
    EXPECT_EQ("", toLatin1(any.getAllowedChars(0, letter.buf())));
    any.setAllowed("a");
    EXPECT_EQ("a", toLatin1(any.getAllowedChars(0, letter.buf())));
    EXPECT_TRUE(any.isValid());
}

TEST_F(StrConstraintTest, FillIsBlankAndClearMeansOnlyBlanks)
{
    const StrConstraintC letters("AB");
    Segment blanks("  ");
    Segment text(" A");
    EXPECT_EQ(' ', letters.getFillChar(1, blanks.buf()));
    EXPECT_EQ('\0', letters.getFillChar(2, blanks.buf()));
    EXPECT_TRUE(letters.isClear(blanks.buf()));
    EXPECT_FALSE(letters.isClear(text.buf()));
}

} // namespace
