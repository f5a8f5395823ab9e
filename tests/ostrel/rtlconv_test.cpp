/*
 * Checks how right-to-left text is made ready for a display that draws from left to right, first
 * step by step and then as a whole. Arabic letters are replaced by the forms that fit their
 * neighbours, each character gets a level, and runs are reversed by level. Placeholders are then
 * put back into the order of their arguments. Shaping has to come first, since the reordering does
 * not see unshaped Arabic as right-to-left. The functions change a string in place, so small
 * helpers return a changed copy, and the hex form keeps mismatches readable whatever direction a
 * terminal draws in.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ostrel/rtlconv.h"
#include "support/debug_fixture.h"
#include "support/test_name.h"

namespace {

constexpr char16_t BEH = 0x0628;
// Alef and dal join only to the letter before them, beh and lam to both sides. A letter after alef
// or dal therefore starts a new joined group.
constexpr char16_t ALEF = 0x0627;
constexpr char16_t LAM = 0x0644;
constexpr char16_t DAL = 0x062F;
constexpr char16_t HEB_ALEF = 0x05D0;
constexpr char16_t HEB_BET = 0x05D1;

std::u16string shaped(std::u16string i_text)
{
    ostrel::shapeArabic(i_text);
    return i_text;
}

std::u16string converted(std::u16string i_text)
{
    ostrel::convertText(i_text);
    return i_text;
}

std::u16string placeholdersFixed(std::u16string i_text)
{
    ostrel::fixPlaceholderOrder(i_text);
    return i_text;
}

// Renders code units as hex so that a failing comparison is readable.
std::string hex(const std::u16string& i_text)
{
    std::string out;
    // Eight bytes suffice: at most one space, four hex digits and the closing zero, as a char16_t
    // never exceeds FFFF.
    char buffer[8];
    for (char16_t c : i_text) {
        std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

using support::testNameOf;

// One row of the form table. The description serves three ends: failure message, printed parameter
// and, through testNameOf, part of the test's name, so it has to differ from row to row.
struct ShapeCase {
    const char* what;
    std::u16string input;
    std::u16string expected;
};

// gtest finds this function by argument-dependent lookup and prints the description instead of the
// raw bytes of the struct.
void PrintTo(const ShapeCase& i_case, std::ostream* o_stream)
{
    *o_stream << i_case.what;
}

class ArabicShaping : public support::QuietTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ArabicShaping, ChoosesTheFormThatFitsTheNeighbours)
{
    EXPECT_EQ(hex(shaped(GetParam().input)), hex(GetParam().expected)) << GetParam().what;
}

// In the row with dal, the third letter has neighbours on both sides and would be medial, FE92.
// Dal does not join to its left, so the letter becomes initial, FE91. After alef the last beh
// drops from final FE90 to isolated FE8F in the same way. Only a space separates letters; Latin
// letters and tabs count as neighbours.
INSTANTIATE_TEST_SUITE_P(
    FormTable, ArabicShaping,
    ::testing::Values(
        ShapeCase{"single letter is isolated", {BEH}, {0xFE8F}},
        ShapeCase{"three letters: initial, medial, final", {BEH, BEH, BEH}, {0xFE91, 0xFE92, 0xFE90}},
        ShapeCase{"after a right-joining alef the final form turns isolated", {ALEF, BEH}, {0xFE8D, 0xFE8F}},
        ShapeCase{"after a right-joining dal the medial form turns initial", {BEH, DAL, BEH, BEH},
                  {0xFE91, 0xFEA9, 0xFE91, 0xFE90}},
        ShapeCase{"a letter between spaces is isolated", {u'x', u' ', BEH, u' ', u'x'},
                  {u'x', u' ', 0xFE8F, u' ', u'x'}},
        ShapeCase{"first letter before a space is isolated", {BEH, u' ', BEH}, {0xFE8F, u' ', 0xFE8F}},
        ShapeCase{"a Latin letter before joins as a neighbour", {u'a', BEH}, {u'a', 0xFE90}},
        ShapeCase{"a Latin letter after joins as a neighbour", {BEH, u'a'}, {0xFE91, u'a'}},
        ShapeCase{"a tab is a joining neighbour, not a space", {u'\t', BEH}, {u'\t', 0xFE90}},
        ShapeCase{"final lam is U+FEDE, not its medial form", {BEH, LAM}, {0xFE91, 0xFEDE}},
        ShapeCase{"lam in all positions", {LAM, LAM, LAM}, {0xFEDF, 0xFEE0, 0xFEDE}},
        ShapeCase{"letters without forms stay and shaping goes on", {BEH, 0x063B, 0x0661, 0x06D0, BEH},
                  {0xFE91, 0x063B, 0x0661, 0x06D0, 0xFE90}},
        ShapeCase{"Persian letters have rows of their own", {0x067E, 0x06CC}, {0xFB58, 0xFBFD}},
        ShapeCase{"non-Arabic text is left alone", u"abc 12", u"abc 12"},
        ShapeCase{"empty text", u"", u""}),
    [](const auto& i_info) { return testNameOf(i_info.param.what); });

class BidiTest : public support::QuietTest {};

// In text with Hebrew, the Hebrew letters and the space or tab among them get level 1, digits,
// Latin letters and the percent sign level 2, and a closing colon 0. The function returns the
// highest level it assigned.
TEST_F(BidiTest, LevelsFollowTheCharacterClasses)
{
    std::vector<int8_t> levels;
    EXPECT_EQ(ostrel::computeBidiLevels(std::u16string{HEB_ALEF, HEB_BET, u' ', u'1', u'2'}, levels), 2);
    EXPECT_EQ(levels, (std::vector<int8_t>{1, 1, 1, 2, 2}));

    EXPECT_EQ(ostrel::computeBidiLevels(std::u16string{HEB_ALEF, u'a', u'\t', u'%', u':'}, levels), 2);
    EXPECT_EQ(levels, (std::vector<int8_t>{1, 2, 1, 2, 0}));

    // Without a right-to-left character the letters and the space stay at 0, yet a digit still
    // gets 2.
    EXPECT_EQ(ostrel::computeBidiLevels(u"ab 1", levels), 2);
    EXPECT_EQ(levels, (std::vector<int8_t>{0, 0, 0, 2}));

    // -1 says that there are no levels at all, and the vector still filled by the previous call
    // must come back empty.
    EXPECT_EQ(ostrel::computeBidiLevels(u"", levels), -1);
    EXPECT_TRUE(levels.empty());
}

// Level 2 is reversed first, then everything from level 1 up. The digits 12 turn to 21 and, with
// the whole line reversed, back to 12, now in front of the space, bet and alef.
TEST_F(BidiTest, HebrewWithNumberIsReorderedAndLogged)
{
    const std::u16string text{HEB_ALEF, HEB_BET, u' ', u'1', u'2'};
    EXPECT_EQ(hex(ostrel::displayFormat(text)), hex(std::u16string{u'1', u'2', u' ', HEB_BET, HEB_ALEF}));
    EXPECT_EQ(m_debug.text(),
              "Text =  '\xD7\x90\xD7\x91 12'\n"
              "Level = '11122'\n"
              "RText = '12 \xD7\x91\xD7\x90'\n");
}

// The Latin letters are at level 2 and so are reversed twice, which restores abc, while the run as
// a whole moves to the left end.
TEST_F(BidiTest, LatinRunInsideRightToLeftTextKeepsItsOrder)
{
    const std::u16string text{HEB_ALEF, HEB_BET, u' ', u'a', u'b', u'c'};
    EXPECT_EQ(hex(ostrel::displayFormat(text)), hex(std::u16string{u'a', u'b', u'c', u' ', HEB_BET, HEB_ALEF}));
}

TEST_F(BidiTest, TextsWithoutRightToLeftCharactersComeBackUnchanged)
{
    EXPECT_EQ(ostrel::displayFormat(u"Page 1/2 at 12.5 m"), u"Page 1/2 at 12.5 m");
    const std::u16string unshaped{BEH, BEH, u' ', u'1'};
    EXPECT_EQ(ostrel::displayFormat(unshaped), unshaped);
    // Drops whatever the calls above may have logged, so that the check below concerns this one
    // call only.
    m_debug.clear();
    EXPECT_EQ(ostrel::displayFormat(u"abc"), u"abc");
    EXPECT_EQ(m_debug.text(), "") << "nothing to reorder, nothing logged";
}

// A colon at level 0 lies outside the reversed run. At the end the two letters change places in
// front of it, and at the start they do so behind it.
TEST_F(BidiTest, ColonAtEitherEndKeepsItsPlace)
{
    EXPECT_EQ(hex(ostrel::displayFormat(std::u16string{HEB_ALEF, HEB_BET, u':'})),
              hex(std::u16string{HEB_BET, HEB_ALEF, u':'}));
    EXPECT_EQ(hex(ostrel::displayFormat(std::u16string{u':', HEB_ALEF, HEB_BET})),
              hex(std::u16string{u':', HEB_BET, HEB_ALEF}));
}

// Two levels for three characters cannot be matched up, so the text is left as it is and one
// failed assertion is recorded.
TEST_F(BidiTest, ReverseRunsRefusesLevelsOfAnotherLength)
{
    std::u16string text = u"abc";
    const std::vector<int8_t> levels{1, 1};
    ostrel::reverseRuns(text, levels, 1);
    EXPECT_EQ(text, u"abc");
    EXPECT_EQ(plat::assertFailures(), 1);
}

class PlaceholderOrder : public support::QuietTest {};

TEST_F(PlaceholderOrder, PlaceholdersExchangePlacesInRightToLeftText)
{
    const std::u16string heb{HEB_ALEF};
    struct Case {
        std::u16string input;
        std::u16string expected;
    };
    // The placeholders are exchanged from the outside in and the text between them stays put: the
    // first takes the place of the last, and with five of them the middle one, %+4.1f, does not
    // move. Flags, width and precision travel with their placeholder.
    const Case cases[] = {
        {heb + u"%d x %5.2f", heb + u"%5.2f x %d"},
        {heb + u"%s%d", heb + u"%d%s"},
        {heb + u"%ld %-3d %+4.1f %Id %hd", heb + u"%hd %Id %+4.1f %-3d %ld"},
        // "%%" and "%x" are no placeholders, nor is a width without d or f
        {heb + u"%%d %x %s %5.2 %d", heb + u"%%d %x %d %5.2 %s"},
        {heb + u"%d only", heb + u"%d only"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeholdersFixed(c.input), c.expected);
    }
}

TEST_F(PlaceholderOrder, TextWithoutRightToLeftCharactersIsLeftAlone)
{
    EXPECT_EQ(placeholdersFixed(u"%d and %s"), u"%d and %s");
    EXPECT_EQ(m_debug.text(), "");
}

TEST_F(PlaceholderOrder, MoreThanTwentyPlaceholdersLeaveTheTextUnchanged)
{
    // One %s among nineteen %d makes the exchange visible: it stands first in the input and must
    // come out last. Twenty equal placeholders would look the same before and after.
    std::u16string twenty{HEB_ALEF};
    std::u16string reversed{HEB_ALEF};
    for (int i = 0; i < ostrel::MAX_PLACEHOLDERS; ++i) {
        twenty += (i == 0) ? u"%s" : u"%d";
        reversed += (i == ostrel::MAX_PLACEHOLDERS - 1) ? u"%s" : u"%d";
    }
    EXPECT_EQ(placeholdersFixed(twenty), reversed);
    // One more than MAX_PLACEHOLDERS. The whole text stays unchanged; the first twenty are not
    // exchanged either.
    const std::u16string twentyOne = twenty + u"%5d";
    EXPECT_EQ(placeholdersFixed(twentyOne), twentyOne);
}

TEST_F(PlaceholderOrder, LogsTheTextBeforeAndAfter)
{
    placeholdersFixed(std::u16string{HEB_ALEF} + u"%s%d");
    EXPECT_EQ(m_debug.text(), "Text =  '\xD7\x90%s%d'\nText =  '\xD7\x90%d%s'\n");
}

class Conversion : public support::QuietTest {};

TEST_F(Conversion, ConvertTextShapesThenPutsArabicIntoVisualOrder)
{
    // Shaping gives FE91 FE92 FE90 and the reordering reverses it. In the next line the beh after
    // alef is isolated, FE8F, and moves to the front.
    EXPECT_EQ(hex(converted({BEH, BEH, BEH})), hex({0xFE90, 0xFE92, 0xFE91}));
    EXPECT_EQ(hex(converted({ALEF, BEH})), hex({0xFE8F, 0xFE8D}));
}

// Reordering alone puts %s before %d, so a printf-style call would take its arguments in the wrong
// order. convertText exchanges the two again, and only the words remain in visual order.
TEST_F(Conversion, ConvertTextKeepsPlaceholderOrderWhileStoredFormDoesNot)
{
    const std::u16string text{HEB_ALEF, u' ', u'%', u'd', u' ', HEB_BET, u' ', u'%', u's'};
    const std::u16string visual{u'%', u'd', u' ', HEB_BET, u' ', u'%', u's', u' ', HEB_ALEF};
    EXPECT_EQ(hex(converted(text)), hex(visual));

    // The same input without the last step: the words stand exactly as above, only the
    // placeholders have changed places.
    std::u16string stored = text;
    ostrel::convertForDisplay(stored);
    const std::u16string swapped{u'%', u's', u' ', HEB_BET, u' ', u'%', u'd', u' ', HEB_ALEF};
    EXPECT_EQ(hex(stored), hex(swapped));
}

// Each letter is replaced by one other code unit, and the later steps only move units, so nothing
// is added or lost. Beh, alef, beh become FE91 FE8E FE8F and come out reversed, with %d still
// ahead of %s.
TEST_F(Conversion, ArabicWithNumberAndPlaceholdersKeepsItsLength)
{
    const std::u16string text{BEH, ALEF, BEH, u' ', u'%', u'd', u' ', u'%', u's', u':'};
    const std::u16string out = converted(text);
    EXPECT_EQ(out.size(), text.size());
    // The colon stays last; the shaped letters come out right to left.
    const std::u16string expected{u'%', u'd', u' ', u'%', u's', u' ', 0xFE8F, 0xFE8E, 0xFE91, u':'};
    EXPECT_EQ(hex(out), hex(expected));
}

TEST_F(Conversion, DisplayFormatDoesNotShape)
{
    const std::u16string hebrewAndArabic{HEB_ALEF, u' ', BEH, BEH};
    // Unshaped Arabic is "other" text at level 2 inside the Hebrew line.
    EXPECT_EQ(hex(ostrel::displayFormat(hebrewAndArabic)), hex({BEH, BEH, u' ', HEB_ALEF}));
}

} // namespace
