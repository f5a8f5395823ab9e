/*
 * Checks how WStringC, a string of 16-bit units with room for MAXLEN of them, takes text in,
 * changes it and gives it back. The cases build strings from 8-bit text, formats and appends, then
 * read them through units(), getString() or a comparison with a freshly built string. Two kinds of
 * overflow are told apart: a constructor argument or a format result that is too long leaves the
 * string empty, while appending cuts at MAXLEN without an assertion. Refusals are observed through
 * the assertion counter and the text captured in m_debug.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib_mmi/wstring.h"
#include "support/debug_fixture.h"

namespace {

// The characters of a string as UTF-16, for readable comparisons.
std::u16string units(const WStringC& i_str)
{
    // The length is passed explicitly, so a zero unit counted by mistake shows up as a difference
    // instead of ending the text early.
    return std::u16string(reinterpret_cast<const char16_t*>(i_str.getBuffer()), static_cast<size_t>(i_str.length()));
}

// Every unit behind the text up to MAXLEN must stay zero, or comparisons
// and drawing would see stale characters.
bool tailIsClear(const WStringC& i_str)
{
    // The bound is inclusive because the buffer has MAXLEN + 1 units: even a full string has a
    // terminator at index MAXLEN to check.
    for (int i = i_str.length(); i <= WStringC::MAXLEN; ++i) {
        if (i_str.getBuffer()[i] != 0) {
            return false;
        }
    }
    return true;
}

class WStringTest : public support::QuietTest {};

TEST_F(WStringTest, EmptyFromNothingNullAndZeroByteAllCompareEqual)
{
    const WStringC fromEmpty("");
    const WStringC fromNull(static_cast<const char*>(nullptr));
    const WStringC fromZero('\0');
    for (const WStringC* s : {&fromEmpty, &fromNull, &fromZero}) {
        EXPECT_TRUE(s->isEmpty());
        EXPECT_TRUE(s->isValid());
        EXPECT_EQ(*s, WStringC());
    }
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(WStringTest, EightBitTextOfMaxLenIsTakenWholeAndOneMoreGivesEmpty)
{
    const std::string max(WStringC::MAXLEN, 'x');
    const WStringC whole(max.c_str());
    EXPECT_EQ(whole.length(), WStringC::MAXLEN);
    EXPECT_EQ(plat::assertFailures(), 0);

    // One character over is refused as a whole, not cut to MAXLEN, and the single assertion names
    // the condition and the source file.
    const std::string over(WStringC::MAXLEN + 1, 'x');
    const WStringC refused(over.c_str());
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_TRUE(refused.isValid());
    EXPECT_EQ(plat::assertFailures(), 1);
    EXPECT_NE(m_debug.text().find("unLen <= MAXLEN"), std::string::npos);
    EXPECT_NE(m_debug.text().find("wstring.cpp"), std::string::npos);
}

TEST_F(WStringTest, LatinOneBytesWidenByZeroExtensionAndNarrowBack)
{
    // The literal is split because a hexadecimal escape takes in all hex digits that follow it, so
    // the A would become part of the last escape.
    const WStringC str("\xE9\xB0\xB7" "A");
    EXPECT_EQ(units(str), u"\u00E9\u00B0\u00B7A");
    char buf[5] = {};
    ASSERT_TRUE(str.getString(buf, sizeof buf));
    EXPECT_STREQ(buf, "\xE9\xB0\xB7" "A");
    // Where char is signed this character is -1, and widening it with its sign would give 0xFFFF
    // instead of 0x00FF.
    EXPECT_EQ(units(WStringC('\xFF')), u"\u00FF");
}

TEST_F(WStringTest, GetStringNeedsRoomForTheTerminatorAndWritesNothingWithout)
{
    const WStringC str("abc");
    char buf[4] = {'#', '#', '#', '#'};
    // Three characters need four bytes with the terminator, so a size of 3 is refused and the
    // filler stays intact.
    EXPECT_FALSE(str.getString(buf, 3));
    EXPECT_EQ(std::string(buf, 4), "####");
    EXPECT_EQ(plat::assertFailures(), 1);
    EXPECT_FALSE(str.getString(nullptr, 10));

    EXPECT_TRUE(str.getString(buf, 4));
    EXPECT_STREQ(buf, "abc");
}

TEST_F(WStringTest, FormatCountsWhatWasProducedAndKeepsOnlyWhatFits)
{
    WStringC str("old");
    EXPECT_EQ(str.format("%d", 5), 1);
    EXPECT_EQ(str, WStringC("5"));

    // 2 for Hz, 1 for the equals sign, 6 for 12.500 and 1 for the degree byte make 10.
    EXPECT_EQ(str.format("%s=%.3f\xB0", "Hz", 12.5), 10);
    EXPECT_EQ(units(str), u"Hz=12.500\u00B0");

    const std::string max(WStringC::MAXLEN, 'm');
    EXPECT_EQ(str.format("%s", max.c_str()), WStringC::MAXLEN);
    EXPECT_EQ(str.length(), WStringC::MAXLEN);
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(WStringTest, FormatWithTooLongFormatStringReturnsMinusOneAndKeepsTheString)
{
    WStringC str("keep");
    // %d and 55 underscores make 57 characters, one over MAXLEN. The result would have 56 and
    // would fit, so the refusal concerns the format string itself.
    const char longFormat[] = "%d_______________________________________________________";
    static_assert(sizeof longFormat - 1 == WStringC::MAXLEN + 1);
    EXPECT_EQ(str.format(longFormat, 1), -1);
    EXPECT_EQ(str, WStringC("keep"));
    EXPECT_EQ(str.format(nullptr), -1);
    EXPECT_EQ(str, WStringC("keep"));
    EXPECT_NE(m_debug.text().find("i_pFormatStr && strlen(i_pFormatStr)<=MAXLEN"), std::string::npos);
}

TEST_F(WStringTest, FormatResultOverMaxLenReturnsFullCountAndLeavesEmpty)
{
    WStringC str("old");
    // The short format string passes its own length check, and 60 characters fit the scratch
    // buffer but not the string. The return value is what formatting produced, not what was kept.
    EXPECT_EQ(str.format("%60d", 7), 60);
    EXPECT_TRUE(str.isEmpty());
    EXPECT_TRUE(str.isValid());
    EXPECT_NE(m_debug.text().find("unLen <= MAXLEN"), std::string::npos);
}

// The result would overrun the 114-byte scratch buffer: it must be cut there
// (the sanitizer build catches any write past it), counted in full, and the
// string left empty.
TEST_F(WStringTest, FormatResultBeyondTheScratchBufferDoesNotOverflowIt)
{
    const std::string big(300, 'b');
    WStringC str("old");
    EXPECT_EQ(str.format("%s%s", big.c_str(), big.c_str()), 600);
    EXPECT_TRUE(str.isEmpty());
    EXPECT_TRUE(str.isValid());
    EXPECT_GE(plat::assertFailures(), 1);

    // The scratch buffer is still usable afterwards.
    EXPECT_EQ(str.format("%d", 42), 2);
    EXPECT_EQ(str.toInt(), 42);
}

TEST_F(WStringTest, AppendingCutsAtMaxLen)
{
    const WStringC fifty(std::string(50, 'a').c_str());
    const WStringC ten("0123456789");

    WStringC joined(fifty);
    // 50 + 10 is 60, so the last four digits are dropped and 56 units stay.
    joined += ten;
    EXPECT_EQ(joined.length(), WStringC::MAXLEN);
    EXPECT_EQ(units(joined), std::u16string(50, u'a') + u"012345");
    EXPECT_TRUE(tailIsClear(joined));

    EXPECT_EQ(fifty + ten, joined);
    EXPECT_EQ(fifty.length(), 50);

    WStringC full(joined);
    full += 'z';
    full += "more";
    EXPECT_EQ(full, joined);
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(WStringTest, AppendingToItselfDoublesUpToMaxLen)
{
    WStringC str("abc");
    // Source and target are the same object, so the append must not take characters it has just
    // written as further input.
    str += str;
    EXPECT_EQ(str, WStringC("abcabc"));

    WStringC big(std::string(40, 'q').c_str());
    big += big;
    EXPECT_EQ(big, WStringC(std::string(WStringC::MAXLEN, 'q').c_str()));
}

TEST_F(WStringTest, AppendingCharAndEightBitText)
{
    WStringC str("Hz");
    str += ':';
    str += " 12\xB0";
    // A zero character adds no unit: the length stays 7.
    str += '\0';
    EXPECT_EQ(units(str), u"Hz: 12\u00B0");
}

TEST_F(WStringTest, SubStringKeepsTheRangeInPlaceAndClearsTheRest)
{
    struct Case {
        std::uint16_t offset;
        std::uint16_t length;
        const char* expected;
        bool refused;
    };
    // A range may end exactly at the length: 7 + 0 and 6 + 1 both reach 7, while 5 + 3 gives 8 and
    // is refused with the string unchanged. 0xFFFF + 2 would wrap to 1 in 16 bits and look valid,
    // so the sum needs a wider type.
    const Case cases[] = {
        {2, 3, "CDE", false},     {0, 7, "ABCDEFG", false}, {7, 0, "", false},
        {6, 1, "G", false},       {5, 3, "ABCDEFG", true},  {8, 0, "ABCDEFG", true},
        {0xFFFF, 2, "ABCDEFG", true},
    };
    for (const Case& c : cases) {
        plat::resetAssertFailures();
        WStringC str("ABCDEFG");
        str.subString(c.offset, c.length);
        EXPECT_EQ(str, WStringC(c.expected)) << c.offset << "," << c.length;
        EXPECT_TRUE(tailIsClear(str)) << c.offset << "," << c.length;
        EXPECT_EQ(plat::assertFailures(), c.refused ? 1 : 0) << c.offset << "," << c.length;
    }
}

TEST_F(WStringTest, NumbersAreReadAsTheCLibraryReadsThem)
{
    EXPECT_EQ(WStringC("12abc").toInt(), 12);
    EXPECT_DOUBLE_EQ(WStringC("abc").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(WStringC("-3.25").toDouble(), -3.25);
    EXPECT_EQ(WStringC("-123456789").toLong(), -123456789L);
    EXPECT_EQ(WStringC("").toInt(), 0);
}

TEST_F(WStringTest, EqualityComparesLengthAndEveryCharacter)
{
    EXPECT_EQ(WStringC("AB"), WStringC("AB"));
    EXPECT_NE(WStringC("AB"), WStringC("AC"));
    EXPECT_NE(WStringC("AB"), WStringC("ABC"));
    EXPECT_NE(WStringC(), WStringC(" "));
}

TEST_F(WStringTest, CopyAndAssignmentCarryTheWholeValue)
{
    WStringC a("first");
    WStringC b(a);
    WStringC c("a much longer text than the first");
    // The old text is longer than the new one, so the assignment has to clear what lies behind the
    // five new units.
    c = a;
    EXPECT_EQ(b, a);
    EXPECT_EQ(c, a);
    EXPECT_TRUE(tailIsClear(c));
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST(WideHelpers, AnsiTestAndLengthOfZeroTerminatedUnits)
{
    EXPECT_TRUE(isAnsiChar(0xFF));
    EXPECT_FALSE(isAnsiChar(0x100));
    // 0xFFFF counts like other units; the zero ends the text, which gives 3.
    const unsigned short text[] = {0x41, 0x416, 0xFFFF, 0};
    EXPECT_EQ(wideStrLen(text), 3u);
    const unsigned short empty[] = {0};
    EXPECT_EQ(wideStrLen(empty), 0u);
}

} // namespace
