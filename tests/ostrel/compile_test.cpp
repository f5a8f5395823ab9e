// Compiling a layout into the nested "UILAYOUT" package and writing it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "layout_fixture.h"
#include "lib_mmi/package.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/widget.h"
#include "ostrel/layout.h"

namespace {

using ostrel_test::be16;
using ostrel_test::be32;
using ostrel_test::Bytes;
using ostrel_test::LayoutTest;
using ostrel_test::packageOf;

// Compiles layouts in memory or to a file and compares the resulting bytes with the package
// format, field by field. The helpers cut a package into its type, its name and its entries, and
// every offset they take is counted from the start of the package concerned, so the same helper
// serves the outer package and one nested in it. Most tests fill m_layout, call Compile, fetch the
// bytes with packageOf and then either check them directly or load them into UIDescriptionC, the
// reader of the MMI. The order matters: packageOf shows the result of the last Compile, not texts
// or dialogs added since.
std::string typeOf(const Bytes& i_package, std::size_t i_offset = 0)
{
    // The four characters have no 0 after them in the package, so the length is given explicitly.
    // Only the first byte is range-checked by at(); the package must hold the three behind it.
    return std::string(reinterpret_cast<const char*>(&i_package.at(i_offset + 4)), 4);
}

// The name always fills eight characters and shorter ones are padded, so callers compare with the
// trailing blank, as in "DIALOGS ".
std::string nameOf(const Bytes& i_package, std::size_t i_offset = 0)
{
    return std::string(reinterpret_cast<const char*>(&i_package.at(i_offset + 8)), 8);
}

// The bytes of entry i_id of a package.
Bytes entryOf(const Bytes& i_package, std::uint16_t i_id)
{
    PackageC package;
    EXPECT_EQ(package.attach(i_package.data(), static_cast<std::uint32_t>(i_package.size())), 0);
    const std::uint8_t* pData = nullptr;
    std::uint16_t length = 0;
    // findEntry answers 0 on success. A missing entry marks the test as failed but still returns,
    // so the caller goes on with empty bytes instead of an unset pointer.
    if (package.findEntry(i_id, pData, length) != 0) {
        ADD_FAILURE() << "no entry " << i_id;
        return {};
    }
    // pData points into the bytes of i_package, so the entry is copied out and stays usable after
    // the package is gone.
    return Bytes(pData, pData + length);
}

// A text as the package stores it: UTF-16 big-endian and a 0 unit.
std::u16string textAt(const std::uint8_t* i_p)
{
    std::u16string text;
    // Both bytes of a unit must be 0 to end the text; a single 0 byte is normal, as 'a' is stored
    // as 00 61. There is no length limit, so i_p must point to a terminated text.
    for (; i_p[0] != 0 || i_p[1] != 0; i_p += 2) {
        text.push_back(static_cast<char16_t>((i_p[0] << 8) | i_p[1]));
    }
    return text;
}

// Pins down the fixed frame of a package without any content: every number here follows from a
// 40-byte header and 8-byte index entries.
TEST_F(LayoutTest, EmptyLayoutCompilesToThreeEmptySubPackages)
{
    EXPECT_EQ(m_layout.Compile(std::nullopt), 0);
    const Bytes layout = packageOf(m_layout);

    // Header, an index of three entries, three 40-byte packages.
    ASSERT_EQ(layout.size(), 40u + 24u + 120u);
    EXPECT_EQ(be32(layout, 0), PackageC::MAGIC);
    EXPECT_EQ(typeOf(layout), "LAYT");
    EXPECT_EQ(nameOf(layout), "UILAYOUT");
    EXPECT_EQ(be16(layout, 16), 0x0100);
    EXPECT_EQ(be16(layout, 18), 0) << "the outer package is not sorted";
    // The header length, which is also where the index starts. The two lengths after it are the
    // index, 3 * 8 = 24, and the data, 3 * 40 = 120.
    EXPECT_EQ(be16(layout, 20), 40);
    EXPECT_EQ(be32(layout, 22), 24u);
    EXPECT_EQ(be32(layout, 26), 120u);
    EXPECT_EQ(be16(layout, 30), 3);
    // The size of an index entry and of its three fields: 2 bytes of id, 4 of offset and 2 of
    // length make 8.
    EXPECT_EQ(layout[32], 8);
    EXPECT_EQ(layout[33], 2);
    EXPECT_EQ(layout[34], 4);
    EXPECT_EQ(layout[35], 2);
    EXPECT_EQ(be32(layout, 36), 0u);

    struct Sub {
        const char* type;
        const char* name;
        std::uint16_t flags;
    };
    const Sub subs[] = {{"DLGS", "DIALOGS ", 1}, {"TEXT", "TEXTTAB1", 1}, {"FONT", "FONT_STD", 0}};
    for (std::uint16_t i = 0; i < 3; ++i) {
        // Index entries follow the 40-byte header. For i = 2 the entry lies at 56, its offset
        // field says 80, and the package itself starts at 64 + 80 = 144.
        const std::size_t entry = 40 + 8 * i;
        EXPECT_EQ(be16(layout, entry), i + 1);
        // Offsets count from the start of the data, not from the start of the package.
        EXPECT_EQ(be32(layout, entry + 2), 40u * i);
        EXPECT_EQ(be16(layout, entry + 6), 40);
        const std::size_t sub = 64 + 40 * i;
        EXPECT_EQ(be32(layout, sub), PackageC::MAGIC);
        EXPECT_EQ(typeOf(layout, sub), subs[i].type);
        EXPECT_EQ(nameOf(layout, sub), subs[i].name);
        EXPECT_EQ(be16(layout, sub + 18), subs[i].flags) << subs[i].name;
        EXPECT_EQ(be16(layout, sub + 20), 40);
        // Index length, data length and number of entries are all 0, so an empty sub-package is
        // nothing but its header.
        EXPECT_EQ(be32(layout, sub + 22), 0u);
        EXPECT_EQ(be32(layout, sub + 26), 0u);
        EXPECT_EQ(be16(layout, sub + 30), 0);
    }
}

TEST_F(LayoutTest, CompileWithAnEmptyNameWritesNoFile)
{
    EXPECT_EQ(m_layout.Compile(u""), 0);
    EXPECT_FALSE(packageOf(m_layout).empty());
    EXPECT_TRUE(ostrel_test::fs::is_empty(m_dir.path()));
}

// A failed write gives result 1 but does not undo the compilation: the package stays in memory and
// can be written later to another place.
TEST_F(LayoutTest, CompileToAFileThatCannotBeCreatedFailsAndKeepsThePackage)
{
    m_layout.AddText(1, u"kept");
    EXPECT_EQ(m_layout.Compile(m_dir.name("no such folder/out.lay")), 1);
    const Bytes compiled = packageOf(m_layout);
    ASSERT_FALSE(compiled.empty());

    ASSERT_TRUE(m_layout.WriteLayoutPackage(m_dir.name("later.lay")));
    EXPECT_EQ(ostrel_test::readBytes(m_dir.path() / "later.lay"), compiled);
    // Compiling the same text again must give the same bytes, so nothing from the failed attempt
    // may leak into the result.
    ASSERT_EQ(m_layout.Compile(m_dir.name("direct.lay")), 0);
    EXPECT_EQ(ostrel_test::readBytes(m_dir.path() / "direct.lay"), compiled);
}

// Writing does not compile by itself. It puts out whatever package is held, which is empty here,
// and still counts as a success.
TEST_F(LayoutTest, WriteLayoutPackageBeforeAnyCompileWritesAnEmptyFile)
{
    EXPECT_TRUE(m_layout.WriteLayoutPackage(m_dir.name("empty.lay")));
    ASSERT_TRUE(ostrel_test::fs::exists(m_dir.path() / "empty.lay"));
    EXPECT_EQ(ostrel_test::fs::file_size(m_dir.path() / "empty.lay"), 0u);
    EXPECT_FALSE(m_layout.WriteLayoutPackage(u""));
    EXPECT_FALSE(m_layout.WriteLayoutPackage(std::nullopt));
    EXPECT_FALSE(m_layout.WriteLayoutPackage(m_dir.name("")));  // a folder
}

TEST_F(LayoutTest, WriteLayoutPackageReplacesAnOlderFile)
{
    // The old file is longer than the new package, 1000 bytes against the 184 of an empty layout,
    // so a write that did not truncate would leave 0xAA bytes at the end.
    ostrel_test::writeBytes(m_dir.path() / "old.lay", Bytes(1000, 0xAA));
    ASSERT_EQ(m_layout.Compile(m_dir.name("old.lay")), 0);
    EXPECT_EQ(ostrel_test::readBytes(m_dir.path() / "old.lay"), packageOf(m_layout));
}

TEST_F(LayoutTest, ThreeTextsMakeASortedTextPackageTheMmiReads)
{
    // The ids are added out of order on purpose, so that the sorted index and the data in call
    // order can be told apart.
    m_layout.AddText(5, u"a");
    m_layout.AddText(2, u"bc");
    m_layout.AddText(9, u"");
    ASSERT_EQ(m_layout.Compile(std::nullopt), 0);
    const Bytes layout = packageOf(m_layout);

    // The texts take 4, 6 and 2 bytes with their 0 units, 12 in all. In call order text 5 starts
    // at 0, text 2 at 4 and text 9 at 10, while the index lists them as 2, 5, 9.
    const Bytes expected = {
        // header
        'P', 'C', 'K', 'G', 'T', 'E', 'X', 'T', 'T', 'E', 'X', 'T', 'T', 'A', 'B', '1', //
        0x01, 0x00, 0x00, 0x01, 0x00, 40, 0x00, 0x00, 0x00, 24, 0x00, 0x00, 0x00, 12, 0x00, 3, //
        8, 2, 4, 2, 0, 0, 0, 0,
        // index, sorted by id: {id, offset, length}
        0x00, 2, 0x00, 0x00, 0x00, 4, 0x00, 6, //
        0x00, 5, 0x00, 0x00, 0x00, 0, 0x00, 4, //
        0x00, 9, 0x00, 0x00, 0x00, 10, 0x00, 2,
        // data in the order the texts were added: each UTF-16 big-endian
        // with its 0 unit
        0x00, 'a', 0x00, 0x00, 0x00, 'b', 0x00, 'c', 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(entryOf(layout, 2), expected);

    UIDescriptionC description;
    description.load(layout.data(), static_cast<std::uint32_t>(layout.size()));
    ASSERT_TRUE(description.isValid());
    ASSERT_NE(description.getTxt(5), nullptr);
    EXPECT_EQ(textAt(description.getTxt(5)), u"a");
    EXPECT_EQ(textAt(description.getTxt(2)), u"bc");
    EXPECT_EQ(textAt(description.getTxt(9)), u"");
    // An id between two existing ones gives null rather than a neighbouring text.
    EXPECT_EQ(description.getTxt(6), nullptr);
}

// The article number is found under text id 0xFFFF. Three times the letter U+0628 comes back as
// its final, medial and initial presentation forms, so the text is already shaped and reversed for
// drawing from left to right.
TEST_F(LayoutTest, ArticleNumberAndRightToLeftTextsReachThePackageAsStored)
{
    m_layout.AddArticleNo(u"123456");
    m_layout.AddText(1, std::u16string(3, 0x0628));
    ASSERT_EQ(m_layout.Compile(std::nullopt), 0);
    const Bytes layout = packageOf(m_layout);
    UIDescriptionC description;
    description.load(layout.data(), static_cast<std::uint32_t>(layout.size()));
    ASSERT_NE(description.getTxt(0xFFFF), nullptr);
    EXPECT_EQ(textAt(description.getTxt(0xFFFF)), u"123456");
    EXPECT_EQ(textAt(description.getTxt(1)), (std::u16string{0xFE90, 0xFE92, 0xFE91}));
}

TEST_F(LayoutTest, RecompilingReflectsTheTextsOfTheMoment)
{
    m_layout.AddText(1, u"one");
    ASSERT_EQ(m_layout.Compile(std::nullopt), 0);
    // Compile builds the package anew from the current texts, so the cleared text 1 must be gone
    // instead of surviving from the first compilation.
    m_layout.ClearTextMap();
    m_layout.AddText(2, u"two");
    ASSERT_EQ(m_layout.Compile(std::nullopt), 0);
    const Bytes layout = packageOf(m_layout);
    UIDescriptionC description;
    description.load(layout.data(), static_cast<std::uint32_t>(layout.size()));
    EXPECT_EQ(description.getTxt(1), nullptr);
    ASSERT_NE(description.getTxt(2), nullptr);
}

// An entry's length is a 16-bit field: a text that does not fit is refused,
// never cut short. The text package, an entry of the layout package, states
// its own size, so it may grow beyond and still loads whole.
TEST_F(LayoutTest, CompileRefusesWhatAPackageEntryCannotHold)
{
    struct Case {
        std::size_t characters;
        std::int32_t result;
        const char* debug;
    };
    // The limit is 65535 bytes per entry. 32766 characters take 65534 bytes with the 0 unit and
    // just fit, although header and index bring the text package to 40 + 8 + 65534 = 65582.
    const Case cases[] = {
        {32767, 1, "text 1 has 32767 characters"},          // 65536 bytes: the entry is too long
        {32766, 0, ""},                                      // the entry fits, the text package goes beyond
        {32000, 0, ""},                                      // 64002 bytes of text in a 64050-byte package
    };
    for (const Case& c : cases) {
        // The debug text collects over calls, so it is emptied to tie a message to its own case.
        m_debug.clear();
        m_layout.ClearTextMap();
        m_layout.AddText(1, std::u16string(c.characters, u'x'));
        const std::string file = "long" + std::to_string(c.characters) + ".lay";
        EXPECT_EQ(m_layout.Compile(m_dir.name(file)), c.result) << c.characters;
        EXPECT_NE(m_debug.text().find(c.debug), std::string::npos) << c.characters << ": " << m_debug.text();
        // A refused layout must not leave a file behind, not even a partial one.
        EXPECT_EQ(ostrel_test::fs::exists(m_dir.path() / file), c.result == 0) << c.characters;
        if (c.result == 0) {
            const Bytes layout = packageOf(m_layout);
            UIDescriptionC description;
            description.load(layout.data(), static_cast<std::uint32_t>(layout.size()));
            EXPECT_EQ(textAt(description.getTxt(1)).size(), c.characters);
        }
    }
}

// Dialogs beyond what one package entry holds stay one dialogs package: its
// index length in the layout package is saturated, and every dialog loads.
TEST_F(LayoutTest, DialogsOutgrowingOneEntryStayOnePackageAndLoadWhole)
{
    // A dialog takes at least 16 + 9 * 11 = 115 bytes here, so 600 of them need 69000 bytes or
    // more, beyond the 65535 an index length can state.
    constexpr std::int32_t FIRST = 1000;
    constexpr std::int32_t COUNT = 600;
    for (std::int32_t d = FIRST; d < FIRST + COUNT; ++d) {
        ASSERT_TRUE(m_layout.AddDialog(d, d));
        ASSERT_TRUE(m_layout.AddPage());
        for (std::int16_t w = 0; w < 9; ++w) {
            const auto y = static_cast<std::int16_t>(16 * w);
            ASSERT_TRUE(m_layout.AddWidget(WidgetC::WDG_STRING, 5000 + w, 0, 0, 140, y, 0, 0));
        }
    }
    ASSERT_EQ(m_layout.Compile(std::nullopt), 0) << m_debug.text();
    const Bytes layout = packageOf(m_layout);
    PackageC master;
    ASSERT_EQ(master.attach(layout.data(), static_cast<std::uint32_t>(layout.size())), 0);
    const std::uint8_t* pEntry = nullptr;
    std::uint16_t entryLength = 0;
    ASSERT_EQ(master.findEntry(UIDescriptionC::ENTRY_LAYOUTS, pEntry, entryLength), 0);
    // The length in the index stops at the largest value and no longer tells the real size. The
    // name can still be read from the copied entry, as it lies in the header.
    EXPECT_EQ(entryLength, PackageC::MAX_ENTRY_LENGTH);
    EXPECT_EQ(nameOf(entryOf(layout, UIDescriptionC::ENTRY_LAYOUTS)), "DIALOGS ");

    UIDescriptionC description;
    description.load(layout.data(), static_cast<std::uint32_t>(layout.size()));
    ASSERT_TRUE(description.isValid());
    // First, middle and last dialog: 1000, 1300 and 1599. The last starts more than 65535 bytes
    // into the data, so it is found only if offsets are kept wider than 16 bits.
    for (const std::int32_t d : {FIRST, FIRST + COUNT / 2, FIRST + COUNT - 1}) {
        const std::uint8_t* pData = nullptr;
        std::uint16_t length = 0;
        EXPECT_TRUE(description.getDialog(static_cast<std::uint16_t>(d), pData, length)) << d;
        EXPECT_GT(length, 0) << d;
    }
    const std::uint8_t* pData = nullptr;
    std::uint16_t length = 0;
    EXPECT_FALSE(description.getDialog(FIRST + COUNT, pData, length));
}

} // namespace
