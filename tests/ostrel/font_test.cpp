// Fonts from "FNT0" files, the font-character list and its file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "layout_fixture.h"
#include "lib_mmi/lfont.h"
#include "lib_mmi/package.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/uistream.h"
#include "ostrel/layout.h"

namespace {

using ostrel::CLayout;
using ostrel_test::be16;
using ostrel_test::be32;
using ostrel_test::Bytes;
using ostrel_test::LayoutTest;
using ostrel_test::putLe16;
using ostrel_test::putLe32;

// The defaults describe a font that AddFont accepts, and tests change single fields from there.
// The codes have to be in ascending order, or the file is refused.
struct FontSpec {
    std::uint16_t id = 10001;
    std::string name = "Plain 6x8";
    std::uint8_t width = 6;
    std::uint8_t height = 8;
    std::vector<std::uint16_t> codes = {0x20, 0x41, 0xB0};
    std::uint16_t type = 0;
    std::uint16_t status = 0x5A5A;
};

std::uint16_t bytesPerGlyph(const FontSpec& i_spec)
{
    // Rows are packed in bands of eight, and a started band counts in full: 6x8 takes 6 * 1 = 6
    // bytes, 8x12 takes 8 * 2 = 16.
    return static_cast<std::uint16_t>(i_spec.width * ((i_spec.height + 7) / 8));
}

// A font file as the font tools write it (little-endian); each glyph's
// bitmap bytes are its code's low byte plus the column.
Bytes fontFile(const FontSpec& i_spec)
{
    const std::uint16_t bpg = bytesPerGlyph(i_spec);
    // Each table record is a two-byte code and its bitmap, so the default font gives 3 * (6 + 2) =
    // 24 bytes. The header before it is 56 bytes, which makes a file of 80.
    const std::uint32_t tableSize = static_cast<std::uint32_t>(i_spec.codes.size() * (bpg + 2u));
    Bytes file{'F', 'N', 'T', '0'};
    putLe32(file, tableSize);
    putLe32(file, tableSize);
    putLe16(file, i_spec.id);
    // The name field is exactly 20 bytes: shorter names are filled up with zeros and longer ones
    // are cut, so the fields behind it keep their offsets.
    for (std::size_t i = 0; i < 20; ++i) {
        file.push_back(i < i_spec.name.size() ? static_cast<std::uint8_t>(i_spec.name[i]) : 0);
    }
    // The five words have a zero low byte, so a missing byte swap on the way to the big-endian
    // entry changes them visibly.
    for (std::uint16_t kept = 1; kept <= 5; ++kept) {
        putLe16(file, static_cast<std::uint16_t>(0x1100 * kept));
    }
    file.push_back(i_spec.width);
    file.push_back(i_spec.height);
    putLe16(file, bpg);
    putLe16(file, static_cast<std::uint16_t>(i_spec.codes.size()));
    putLe16(file, i_spec.type);
    putLe16(file, i_spec.status);
    putLe16(file, 0x0777);
    for (const std::uint16_t code : i_spec.codes) {
        putLe16(file, code);
        for (std::uint16_t column = 0; column < bpg; ++column) {
            file.push_back(static_cast<std::uint8_t>(code + column));
        }
    }
    return file;
}

class FontTest : public LayoutTest {
protected:
    std::u16string store(const std::string& i_file, const Bytes& i_bytes)
    {
        ostrel_test::writeBytes(m_dir.path() / i_file, i_bytes);
        return m_dir.name(i_file);
    }

    // The fonts package of a fresh compile.
    Bytes compiledFonts()
    {
        // Without a file name the compile leaves its result in the layout, where packageOf picks
        // it up. Compiling also closes the open font, so tests that look at hasOpenFont must do so
        // before this call.
        EXPECT_EQ(m_layout.Compile(std::nullopt), 0);
        const Bytes layout = ostrel_test::packageOf(m_layout);
        PackageC package;
        EXPECT_EQ(package.attach(layout.data(), static_cast<std::uint32_t>(layout.size())), 0);
        const std::uint8_t* pData = nullptr;
        std::uint16_t length = 0;
        EXPECT_EQ(package.findEntry(UIDescriptionC::ENTRY_FONTS, pData, length), 0);
        // The bytes are copied out because the local layout buffer ends with this function.
        return Bytes(pData, pData + length);
    }

    // The fonts entry is itself a package, so it is attached a second time and searched by font
    // id. An id that is not there gives empty bytes, not a failed expectation, so callers can test
    // for it.
    static Bytes entryOf(const Bytes& i_fonts, std::uint16_t i_id)
    {
        PackageC package;
        EXPECT_EQ(package.attach(i_fonts.data(), static_cast<std::uint32_t>(i_fonts.size())), 0);
        const std::uint8_t* pData = nullptr;
        std::uint16_t length = 0;
        if (package.findEntry(i_id, pData, length) != 0) {
            return {};
        }
        return Bytes(pData, pData + length);
    }
};

// ---------------------------------------------------------------- fonts

TEST_F(FontTest, FontFileBecomesABigEndianFontEntry)
{
    const FontSpec spec;
    ASSERT_TRUE(m_layout.AddFont(store("plain.fnt", fontFile(spec))));
    EXPECT_TRUE(m_layout.hasOpenFont());

    const Bytes fonts = compiledFonts();
    EXPECT_FALSE(m_layout.hasOpenFont()) << "compiling closes the open font";
    // Offset 30 of a package holds its number of entries, as a big-endian 16-bit value.
    EXPECT_EQ(be16(fonts, 30), 1);
    const Bytes entry = entryOf(fonts, spec.id);

    // The entry differs from the file in more than byte order: the first size is now 56, the
    // length of the header, where the file repeats the table size of 24. The bytes 0x27, 0x11 are
    // the id 10001.
    Bytes expected{'F', 'N', 'T', '0', 0, 0, 0, 56, 0, 0, 0, 24, 0x27, 0x11};
    for (std::size_t i = 0; i < 20; ++i) {
        expected.push_back(i < spec.name.size() ? static_cast<std::uint8_t>(spec.name[i]) : 0);
    }
    for (std::uint8_t kept = 1; kept <= 5; ++kept) {
        expected.insert(expected.end(), {static_cast<std::uint8_t>(0x11 * kept), 0x00});
    }
    expected.insert(expected.end(), {6, 8, 0, 6, 0, 3, 0, 0, 0x5A, 0x5A, 0x07, 0x77});
    for (const std::uint16_t code : spec.codes) {
        expected.push_back(static_cast<std::uint8_t>(code >> 8));
        expected.push_back(static_cast<std::uint8_t>(code));
        for (std::uint8_t column = 0; column < 6; ++column) {
            expected.push_back(static_cast<std::uint8_t>(code + column));
        }
    }
    EXPECT_EQ(entry, expected);

    // The MMI finds the font in the package by its id and reads it.
    const Bytes layout = ostrel_test::packageOf(m_layout);
    UIDescriptionC description;
    description.load(layout.data(), static_cast<std::uint32_t>(layout.size()));
    ASSERT_EQ(description.getNumFonts(), 1);
    EXPECT_EQ(description.getFontId(0), spec.id);
    UIIStreamC in(entry.data(), static_cast<std::int32_t>(entry.size()));
    LFontC font;
    ASSERT_TRUE(font.read(in));
    EXPECT_EQ(font.getId(), spec.id);
    EXPECT_EQ(font.getNumChars(), 3);
    const std::uint8_t* pGlyph = font.getGlyphData(0x41);
    ASSERT_NE(pGlyph, nullptr);
    // The glyph data starts behind the code, so its first byte is 0x41 + 0 and its sixth 0x41 + 5.
    // A code the font lacks gives a null pointer, which callers have to check.
    EXPECT_EQ(Bytes(pGlyph, pGlyph + 6), (Bytes{0x41, 0x42, 0x43, 0x44, 0x45, 0x46}));
    EXPECT_EQ(font.getGlyphData(0x42), nullptr);
}

TEST_F(FontTest, OpenFontsAreLimitedByTheFontPool)
{
    // Three package fonts may exist at once, one open font per layout.
    CLayout others[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(others[i].AddFont(store("font" + std::to_string(i) + ".fnt", fontFile(FontSpec{}))));
    }
    EXPECT_FALSE(m_layout.AddFont(store("one more.fnt", fontFile(FontSpec{}))));
    EXPECT_NE(m_debug.text().find("font pool is exhausted"), std::string::npos);
    // Compiling serialises the open font and gives its place back.
    ASSERT_EQ(others[0].Compile(std::nullopt), 0);
    EXPECT_TRUE(m_layout.AddFont(store("one more.fnt", fontFile(FontSpec{}))));
}

TEST_F(FontTest, SecondFontWithTheSameIdReplacesTheFirst)
{
    FontSpec first;
    FontSpec second;
    // The second font differs in cell size, so the width and height at offsets 44 and 45 of the
    // entry tell which of the two was kept.
    second.width = 8;
    second.height = 12;
    second.codes = {0x30, 0x31};
    ASSERT_TRUE(m_layout.AddFont(store("first.fnt", fontFile(first))));
    ASSERT_TRUE(m_layout.AddFont(store("second.fnt", fontFile(second))));
    const Bytes fonts = compiledFonts();
    EXPECT_EQ(be16(fonts, 30), 1);
    const Bytes entry = entryOf(fonts, first.id);
    ASSERT_GT(entry.size(), 46u);
    EXPECT_EQ(entry[44], 8);
    EXPECT_EQ(entry[45], 12);
    EXPECT_EQ(m_layout.getNumFonts(), 1u);
}

TEST_F(FontTest, FontsOfSeveralIdsStayInTheOrderAddedAndUnsorted)
{
    // The ids are added out of order on purpose, so that both sorting and a lookup that expects
    // sorted ids would be noticed.
    for (const std::uint16_t id : {30, 10, 20}) {
        FontSpec spec;
        spec.id = id;
        ASSERT_TRUE(m_layout.AddFont(store("font" + std::to_string(id) + ".fnt", fontFile(spec))));
    }
    const Bytes fonts = compiledFonts();
    EXPECT_EQ(be16(fonts, 18), 0) << "a font package is not flagged sorted";
    ASSERT_EQ(be16(fonts, 30), 3);
    // The entry records are 8 bytes apart, starting at offset 40 with the id first.
    EXPECT_EQ(be16(fonts, 40), 30);
    EXPECT_EQ(be16(fonts, 48), 10);
    EXPECT_EQ(be16(fonts, 56), 20);
    for (const std::uint16_t id : {10, 20, 30}) {
        EXPECT_FALSE(entryOf(fonts, id).empty()) << id;
    }
}

// Each case damages one thing in a good 80-byte file, so its refusal points to one check. A
// refused font must also leave nothing behind: the layout still compiles and has no fonts.
TEST_F(FontTest, DamagedOrForeignFilesAreRefused)
{
    const Bytes good = fontFile(FontSpec{});
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    Bytes magic = good;
    magic[3] = '1';
    cases.push_back({"not FNT0", magic});
    cases.push_back({"cut in the header", Bytes(good.begin(), good.begin() + 40)});
    cases.push_back({"cut in the glyph table", Bytes(good.begin(), good.end() - 1)});
    Bytes longer = good;
    longer.push_back(0);
    cases.push_back({"bytes after the glyph table", longer});
    Bytes bigTable = good;
    // Offset 8 is the low byte of the second size field. It now claims 200 bytes where 24 follow.
    bigTable[8] = 200;
    cases.push_back({"glyph table larger than the file", bigTable});
    Bytes count = good;
    // Offset 48 is the low byte of the glyph count. Four glyphs need 4 * 8 = 32 bytes, but the
    // table has 24.
    count[48] = 4;
    cases.push_back({"more glyphs than the table holds", count});
    Bytes cell = good;
    cell[45] = 9;  // two bands of rows need 12 bytes a glyph
    cases.push_back({"bytes per glyph disagree with the cell", cell});
    FontSpec unordered;
    unordered.codes = {0x41, 0x20, 0xB0};
    cases.push_back({"codes out of order", fontFile(unordered)});
    FontSpec noFont;
    noFont.id = 0xFFFF;
    cases.push_back({"id of no font", fontFile(noFont)});
    cases.push_back({"empty", Bytes()});

    for (const Case& c : cases) {
        m_layout.ClearFontMap();
        // The log is emptied for each case, or the AddFont message of an earlier one would satisfy
        // the check below.
        m_debug.clear();
        EXPECT_FALSE(m_layout.AddFont(store("damaged.fnt", c.bytes))) << c.what;
        EXPECT_FALSE(m_layout.hasOpenFont()) << c.what;
        EXPECT_NE(m_debug.text().find("AddFont"), std::string::npos) << c.what;
        EXPECT_EQ(m_layout.Compile(std::nullopt), 0) << c.what;
        EXPECT_EQ(m_layout.getNumFonts(), 0u) << c.what;
    }
    EXPECT_FALSE(m_layout.AddFont(m_dir.name("missing.fnt")));
    EXPECT_FALSE(m_layout.AddFont(u""));
    EXPECT_FALSE(m_layout.AddFont(std::nullopt));
}

TEST_F(FontTest, RefusedFileStillClosesTheFontOpenBefore)
{
    ASSERT_TRUE(m_layout.AddFont(store("good.fnt", fontFile(FontSpec{}))));
    EXPECT_FALSE(m_layout.AddFont(store("bad.fnt", Bytes{'F', 'N', 'T'})));
    // The font is counted before any compile: AddFont closes the open font into the layout's list
    // first, and only then fails on the new file.
    EXPECT_EQ(m_layout.getNumFonts(), 1u);
    EXPECT_FALSE(entryOf(compiledFonts(), FontSpec{}.id).empty());
}

TEST_F(FontTest, ClearFontMapDiscardsTheOpenFont)
{
    ASSERT_TRUE(m_layout.AddFont(store("good.fnt", fontFile(FontSpec{}))));
    m_layout.ClearFontMap();
    EXPECT_FALSE(m_layout.hasOpenFont());
    // The open font is dropped and not closed into the list, so the compiled package has no
    // entries.
    EXPECT_EQ(be16(compiledFonts(), 30), 0);
}

// A font entry's length is a 16-bit field: a font too big for it is not
// cut short, and the compile that needed it fails.
TEST_F(FontTest, FontTooBigForAPackageEntryFailsTheCompile)
{
    FontSpec big;
    // Each glyph takes 24 * 3 + 2 = 74 bytes, and 900 of them make 66,600, more than the 65,535 a
    // 16-bit length can hold. AddFont still accepts the file; the limit applies only when the
    // compile writes the entry.
    big.width = 24;
    big.height = 24;
    big.codes.clear();
    for (std::uint16_t code = 0x100; code < 0x100 + 900; ++code) {
        big.codes.push_back(code);
    }
    ASSERT_TRUE(m_layout.AddFont(store("big.fnt", fontFile(big))));
    EXPECT_EQ(m_layout.Compile(m_dir.name("big.lay")), 1);
    EXPECT_NE(m_debug.text().find("font 10001 could not be written"), std::string::npos);
    // The failed compile must not leave a partial output file under the requested name.
    EXPECT_FALSE(ostrel_test::fs::exists(m_dir.path() / "big.lay"));
}

// ---------------------------------------------------------------- font characters

TEST_F(FontTest, TextCharactersAreListedOnceInAscendingOrderWithoutBlanks)
{
    m_layout.AddText(1, u"ba ab");
    // The list is not tied to one layout, so this test needs it empty at the start. Order is by
    // character code, which puts capitals before small letters once "ZA" is added.
    EXPECT_EQ(CLayout::getFifCharacters(), (std::vector<char16_t>{u'a', u'b'}));
    m_layout.AddText(2, u"ZA");
    EXPECT_EQ(CLayout::getFifCharacters(), (std::vector<char16_t>{u'A', u'Z', u'a', u'b'}));
}

TEST_F(FontTest, FirstCharacterOfAnEmptyListIsTakenWhateverItIs)
{
    // The blank is kept only because the list is empty when it arrives. In "ba ab" above, b comes
    // first and the blank is then skipped.
    EXPECT_TRUE(m_layout.AddFIFCharacters(u" x"));
    EXPECT_EQ(CLayout::getFifCharacters(), (std::vector<char16_t>{u' ', u'x'}));

    m_layout.ClearFIFCharacters();
    EXPECT_TRUE(m_layout.AddFIFCharacters(u""));
    EXPECT_TRUE(CLayout::getFifCharacters().empty());
    EXPECT_FALSE(m_layout.AddFIFCharacters(std::nullopt));
    EXPECT_TRUE(CLayout::getFifCharacters().empty());

    // An empty text passed to AddText lists a zero character, while the same empty string passed
    // to AddFIFCharacters lists nothing.
    m_layout.AddText(1, u"");
    EXPECT_EQ(CLayout::getFifCharacters(), (std::vector<char16_t>{0}));
}

TEST_F(FontTest, ListedCharactersAreShapedLikeTheTextsThatUseThem)
{
    // Three Arabic letters beh in a row take their initial, medial and final forms, U+FE91, U+FE92
    // and U+FE90. The unshaped code is not listed, and neither is the isolated form.
    EXPECT_TRUE(m_layout.AddFIFCharacters(std::u16string(3, 0x0628)));
    EXPECT_EQ(CLayout::getFifCharacters(), (std::vector<char16_t>{0xFE90, 0xFE91, 0xFE92}));
}

TEST_F(FontTest, CharacterListIsSharedByEveryLayout)
{
    CLayout other;
    other.AddText(1, u"q");
    m_layout.AddText(1, u"p");
    EXPECT_EQ(CLayout::getFifCharacters(), (std::vector<char16_t>{u'p', u'q'}));
    // Clearing one layout also empties the list the other has added to, so characters must be
    // collected again afterwards.
    other.ClearAll();
    EXPECT_TRUE(CLayout::getFifCharacters().empty());
}

TEST_F(FontTest, CharacterFileHoldsTheHeaderAndOneRecordPerCharacter)
{
    m_layout.AddFIFCharacters(u"cab");
    ASSERT_TRUE(m_layout.WriteFIFFile(m_dir.name("chars.fif")));
    const Bytes file = ostrel_test::readBytes(m_dir.path() / "chars.fif");

    Bytes expected(114, 0);
    // The header fields are little-endian and set in place, so bytes not named below are expected
    // to be zero. The records are then appended behind the 114 bytes.
    const auto set16 = [&expected](std::size_t i_at, std::uint16_t i_value) {
        expected[i_at] = static_cast<std::uint8_t>(i_value);
        expected[i_at + 1] = static_cast<std::uint8_t>(i_value >> 8);
    };
    set16(0, 114);
    set16(2, 300);
    set16(4, 1);
    set16(6, 1);
    set16(42, 12);
    set16(112, 3);
    for (const char16_t c : u"abc") {
        // The loop runs over the literal including its closing zero, which must not become a
        // fourth record.
        if (c != 0) {
            putLe16(expected, c);
            putLe16(expected, 2);
        }
    }
    // 114 bytes of header and three records of 4 bytes give 126. The size is checked first, so a
    // missing record is reported as such.
    ASSERT_EQ(file.size(), 126u);
    EXPECT_EQ(file, expected);
}

TEST_F(FontTest, CharacterFileNeedsAWritableName)
{
    // An empty character list is no error and gives a file of the header alone.
    EXPECT_TRUE(m_layout.WriteFIFFile(m_dir.name("empty.fif")));
    EXPECT_EQ(ostrel_test::readBytes(m_dir.path() / "empty.fif").size(), 114u);
    EXPECT_FALSE(m_layout.WriteFIFFile(u""));
    EXPECT_FALSE(m_layout.WriteFIFFile(std::nullopt));
    EXPECT_FALSE(m_layout.WriteFIFFile(m_dir.name("no such folder/x.fif")));
}

} // namespace
