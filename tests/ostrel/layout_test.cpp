// The layout object's texts, clear operations and its automation interface.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>

#include "layout_fixture.h"
#include "ostrel/layout.h"
#include "ostrel/rtlconv.h"

namespace {

using ostrel::CLayout;
using ostrel_test::LayoutTest;
using plat::AutoStatus;
using plat::Variant;

// U+0628 as typed, before shaping. The reordering does not count it as a right-to-left character
// until shaping has replaced it by a presentation form; the Hebrew letter below counts as one
// directly.
constexpr char16_t BEH = 0x0628;
constexpr char16_t HEB_ALEF = 0x05D0;

// 0xFFFF would fit 16 bits but belongs to the article number, which has its own method with its
// own check. The values -1 and 0x10000 lie just outside the 16-bit range and must be refused, not
// cut down to an id that is valid.
TEST_F(LayoutTest, TextIdsUpToFffeAreStoredAndTheArticleNumberIdIsRefused)
{
    EXPECT_TRUE(m_layout.AddText(0, u"first"));
    EXPECT_TRUE(m_layout.AddText(0xFFFE, u"last"));
    EXPECT_FALSE(m_layout.AddText(0xFFFF, u"article"));
    EXPECT_FALSE(m_layout.AddText(-1, u"negative"));
    EXPECT_FALSE(m_layout.AddText(0x10000, u"too big"));
    ASSERT_NE(m_layout.findText(0), nullptr);
    EXPECT_EQ(*m_layout.findText(0xFFFE), u"last");
    // The refused call must leave nothing behind under the reserved id.
    EXPECT_EQ(m_layout.findText(0xFFFF), nullptr);
}

// Each case checks the answer and the stored text together, because a refusal that still stored
// its argument would show only in the second.
TEST_F(LayoutTest, ArticleNumberIsEmptyOrExactlySixDigits)
{
    struct Case {
        CLayout::TextArg number;
        bool accepted;
    };
    const Case cases[] = {
        {u"", true},          {std::nullopt, true}, {u"123456", true},  {u"000000", true},
        {u"12345", false},    {u"1234567", false},  {u"12a456", false}, {u"12 456", false},
        {u"\uFF11" u"23456", false},  // a full-width digit is no digit
    };
    for (const Case& c : cases) {
        // A refused number leaves an earlier one in place, so without this clearing the number of
        // the last accepted case would still be found when a refused case expects none.
        m_layout.ClearTextMap();
        const std::u16string shown(c.number.value_or(u"(null)"));
        EXPECT_EQ(m_layout.AddArticleNo(c.number), c.accepted) << ostrel_test::utf8(shown);
        const std::u16string* stored = m_layout.findText(CLayout::ARTICLE_NO_ID);
        if (c.accepted) {
            ASSERT_NE(stored, nullptr);
            // A missing number is accepted and stored as an empty text; the entry exists, it is
            // not left out.
            EXPECT_EQ(*stored, c.number.value_or(u""));
        } else {
            EXPECT_EQ(stored, nullptr) << ostrel_test::utf8(shown);
        }
    }
}

// The check comes before the store: the seven digits are turned down and the six from the first
// call stay readable.
TEST_F(LayoutTest, RefusedArticleNumberKeepsTheOneStoredBefore)
{
    ASSERT_TRUE(m_layout.AddArticleNo(u"765432"));
    EXPECT_FALSE(m_layout.AddArticleNo(u"7654321"));
    EXPECT_EQ(*m_layout.findText(CLayout::ARTICLE_NO_ID), u"765432");
}

TEST_F(LayoutTest, SecondTextUnderOneIdReplacesTheFirst)
{
    m_layout.AddText(7, u"Measure");
    m_layout.AddText(7, u"Record");
    EXPECT_EQ(*m_layout.findText(7), u"Record");
}

TEST_F(LayoutTest, MissingTextIsStoredAsEmpty)
{
    EXPECT_TRUE(m_layout.AddText(3, std::nullopt));
    ASSERT_NE(m_layout.findText(3), nullptr);
    EXPECT_TRUE(m_layout.findText(3)->empty());
}

TEST_F(LayoutTest, TextsAreStoredInDisplayFormWithoutPlaceholderRepair)
{
    // Arabic is shaped and put in visual order.
    m_layout.AddText(1, std::u16string(3, BEH));
    // Three beh are shaped to initial, medial and final, FE91 FE92 FE90, and the reordering then
    // reverses them.
    EXPECT_EQ(*m_layout.findText(1), (std::u16string{0xFE90, 0xFE92, 0xFE91}));

    // Reordering reverses the placeholders of a right-to-left text; stored
    // texts keep that order, ConvertText puts them back.
    const std::u16string hebrew = std::u16string(1, HEB_ALEF) + u" %d %5.2f";
    // The expected values come from the free conversion functions, so this test pins down which of
    // them each method applies, while their results are tested on their own elsewhere.
    m_layout.AddText(2, hebrew);
    std::u16string displayed = hebrew;
    ostrel::convertForDisplay(displayed);
    std::u16string converted = hebrew;
    EXPECT_TRUE(m_layout.ConvertText(&converted));
    EXPECT_EQ(*m_layout.findText(2), displayed);
    // Keeps the comparisons on both sides meaningful: if the two conversions gave the same text
    // here, they could not tell which one AddText or ConvertText had used.
    EXPECT_NE(converted, displayed);
    std::u16string expected = hebrew;
    ostrel::convertText(expected);
    EXPECT_EQ(converted, expected);
}

TEST_F(LayoutTest, DisplayFormatOnlyReorders)
{
    const std::u16string text = std::u16string{0x05D0, 0x05D1} + u" 12";
    // The digits keep their order while the letters and the space are reversed: alef, bet, space,
    // 1, 2 becomes 1, 2, space, bet, alef.
    const std::u16string expected = u"12 " + std::u16string{0x05D1, 0x05D0};
    EXPECT_EQ(m_layout.GetDisplayFormat(text), expected);
    // Unshaped Arabic has no right-to-left characters yet.
    EXPECT_EQ(m_layout.GetDisplayFormat(std::u16string(2, BEH)), std::u16string(2, BEH));
    EXPECT_EQ(m_layout.GetDisplayFormat(std::nullopt), u"");
}

TEST_F(LayoutTest, ConvertTextOfNoStringIsAccepted)
{
    EXPECT_TRUE(m_layout.ConvertText(nullptr));
}

// Text, export cell and package are all filled first, so that the checks after ClearAll can tell
// what it emptied from what was never there.
TEST_F(LayoutTest, ClearAllEmptiesTextsAndPackageButLeavesExportTables)
{
    m_layout.AddText(1, u"text");
    ASSERT_TRUE(m_layout.Export(4, 2, 3, u"cell"));
    // No file name is given; the package can still be fetched from the layout, and 0 is the answer
    // for success.
    ASSERT_EQ(m_layout.Compile(std::nullopt), 0);

    m_layout.ClearAll();

    EXPECT_EQ(m_layout.findText(1), nullptr);
    EXPECT_TRUE(ostrel_test::packageOf(m_layout).empty());
    EXPECT_TRUE(CLayout::getFifCharacters().empty());
    std::u16string value;
    EXPECT_TRUE(m_layout.Import(4, 2, 3, &value));
    EXPECT_EQ(value, u"cell");
}

// ---------------------------------------------------------------- automation

TEST_F(LayoutTest, EveryMethodAnswersItsIdByNameInAnyCase)
{
    // The order of this table is what is tested: entry i must answer id i + 1, so AddText is 1,
    // AddWidget 5 and ConvertText 23. A method inserted in the middle would shift the ids of those
    // behind it.
    const char* const names[] = {
        "AddText",          "AddArticleNo",       "ClearAll",   "AddPage",     "AddWidget",   "ClearTextMap",
        "ClearDialogMap",   "AddDialog",          "WriteLayoutPackage",        "Compile",     "ClearFontMap",
        "AddFont",          "AddFIFCharacters",   "WriteFIFFile",              "ClearFIFCharacters",
        "GetDisplayFormat", "ClearExport",        "Export",     "WriteExport", "ReadExport",  "Import",
        "addSoftkey",       "ConvertText",
    };
    // Guards the table itself. A forgotten comma would silently join two neighbouring literals
    // into one name and make the list shorter.
    ASSERT_EQ(std::size(names), 23u);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        plat::DispId id = 0;
        ASSERT_EQ(m_layout.getIdsOfNames(names[i], id), AutoStatus::Ok) << names[i];
        EXPECT_EQ(id, static_cast<plat::DispId>(i + 1)) << names[i];
        std::string upper(names[i]);
        for (char& c : upper) {
            // toupper is defined only for values of unsigned char and EOF, hence the cast before
            // the call.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        ASSERT_EQ(m_layout.getIdsOfNames(upper, id), AutoStatus::Ok) << upper;
        EXPECT_EQ(id, static_cast<plat::DispId>(i + 1)) << upper;
    }
    plat::DispId id = 0;
    EXPECT_EQ(m_layout.getIdsOfNames("RemoveText", id), AutoStatus::UnknownName);
}

TEST_F(LayoutTest, AddWidgetCalledByNameWithEightArgumentsReachesIdFive)
{
    // The literal types decide the types of the variants: three I4 values followed by five I2
    // values.
    const plat::Arguments args{int32_t{14}, int32_t{500}, int32_t{0}, int16_t{255}, int16_t{8},
                               int16_t{16}, int16_t{2}, int16_t{1}};
    plat::DispId id = 0;
    ASSERT_EQ(m_layout.getIdsOfNames("addwidget", id), AutoStatus::Ok);
    EXPECT_EQ(id, 5);
    // The call itself goes through; it is the method that answers false, as it has no dialog to
    // put the widget in.
    EXPECT_EQ(m_layout.invokeByName("AddWidget", args).value, Variant(false)) << "no dialog is open";
    ASSERT_TRUE(m_layout.AddDialog(300, 300));
    const plat::InvokeResult result = m_layout.invokeByName("AddWidget", args);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value, Variant(true));
    ASSERT_EQ(m_layout.Compile(std::nullopt), 0);
    const ostrel::ByteBufferC* const pTree = m_layout.findDialog(300);
    ASSERT_NE(pTree, nullptr);
    // Dialog, page and leaf record: the last holds the arguments.
    const ostrel_test::Bytes tree(pTree->getData(), pTree->getData() + pTree->getLength());
    // Numbers of two bytes stand high byte first: 1, 44 is dialog 300, and in the leaf record 0,
    // 14 and 1, 244 are the arguments 14 and 500, followed by 8 and 16 as 0, 8 and 0, 16.
    EXPECT_EQ(tree, (ostrel_test::Bytes{0, 3, 1, 44, 0, 0, 0, 0, 0, 4, 0, 2, 0, 0, 0, 0,
                                        0, 14, 1, 244, 0, 8, 0, 16, 1, 2, 0}));

    // The seven parameters of the old type library are not enough.
    const plat::Arguments seven(args.begin(), args.end() - 1);
    // The same values without the last one are refused by their count alone, before the method
    // could answer true or false.
    EXPECT_EQ(m_layout.invokeByName("AddWidget", seven).status, AutoStatus::BadParamCount);
}

TEST_F(LayoutTest, ArgumentsAreConvertedToTheParameterTypes)
{
    // Id as I2 and as text, both become the I4 parameter.
    EXPECT_EQ(m_layout.invoke(1, {int16_t{7}, u"seven"}).value, Variant(true));
    // The text "8" is parsed to the number 8, and the method name is again matched without regard
    // to case.
    EXPECT_EQ(m_layout.invokeByName("addtext", {u"8", u"eight"}).value, Variant(true));
    EXPECT_EQ(*m_layout.findText(7), u"seven");
    EXPECT_EQ(*m_layout.findText(8), u"eight");

    // An I2 parameter refuses what does not fit 16 bits.
    const plat::InvokeResult tooBig = m_layout.invokeByName("Export", {int16_t{0}, int32_t{40000}, int16_t{0}, u"x"});
    // 40000 is above 32767, the largest I2 value. argError counts from zero, so 1 names the second
    // argument.
    EXPECT_EQ(tooBig.status, AutoStatus::Overflow);
    EXPECT_EQ(tooBig.argError, 1);

    // Text that is no number at all is a mismatch of types, not an overflow.
    EXPECT_EQ(m_layout.invokeByName("AddText", {u"not a number", u"x"}).status, AutoStatus::TypeMismatch);
}

TEST_F(LayoutTest, ResultsHaveTheDeclaredTypes)
{
    // A null string is a valid argument here and means that no file is named, whereas
    // AddFIFCharacters below answers false to the same value.
    EXPECT_EQ(m_layout.invokeByName("Compile", {Variant::nullBstr()}).value, Variant(int32_t{0}));
    EXPECT_EQ(m_layout.invokeByName("GetDisplayFormat", {u"abc"}).value, Variant(u"abc"));
    // A method without a result leaves the variant empty; it does not answer true or zero.
    EXPECT_EQ(m_layout.invokeByName("ClearAll", {}).value.type(), plat::VarType::Empty);
    EXPECT_EQ(m_layout.invokeByName("AddFIFCharacters", {Variant::nullBstr()}).value, Variant(false));
}

TEST_F(LayoutTest, ByReferenceArgumentsCarryResultsBack)
{
    std::u16string text = std::u16string(3, BEH);
    // The variant holds the address of the local string, so the method's change shows up in text
    // once the call returns.
    EXPECT_EQ(m_layout.invokeByName("ConvertText", {Variant::byRef(&text)}).value, Variant(true));
    EXPECT_EQ(text, (std::u16string{0xFE90, 0xFE92, 0xFE91}));

    ASSERT_EQ(m_layout.invokeByName("Export", {int16_t{1}, int16_t{2}, int16_t{3}, u"cell"}).value, Variant(true));
    std::u16string out;
    EXPECT_EQ(m_layout.invokeByName("Import", {int16_t{1}, int16_t{2}, int16_t{3}, Variant::byRef(&out)}).value,
              Variant(true));
    EXPECT_EQ(out, u"cell");
    // The out parameter must be a reference: a copy could not carry the value back.
    EXPECT_EQ(m_layout.invokeByName("Import", {int16_t{1}, int16_t{2}, int16_t{3}, u""}).status,
              AutoStatus::TypeMismatch);
    // A reference to nothing passes the type check, so this time the method runs and answers
    // false, where the plain value above was stopped by the dispatcher with an error status.
    EXPECT_EQ(m_layout.invokeByName("Import", {int16_t{1}, int16_t{2}, int16_t{3}, Variant::byRef(nullptr)}).value,
              Variant(false));
}

} // namespace
