/*
 * Tests the fonts the MMI draws with. The built-in 11 x 24 font is checked pixel by pixel through
 * its singleton, while package fonts are read from entries that the helpers encode byte by byte. A
 * FontSpec becomes entry bytes, readEntry streams them into the factory, and the factory hands
 * back a font from the shared pool. Such a font points into the entry's bytes, so a test keeps the
 * entry alive until it has deleted the font, and deletes the font before TearDown stops the pool.
 * Damaged entries must yield null and give their pool chunk back.
 */
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "font_pool.h"
#include "font_test_entry.h"
#include "lib_mmi/fontfact.h"
#include "lib_mmi/ifont.h"
#include "lib_mmi/lfont.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/uistream.h"
#include "support/debug_fixture.h"
#include "support/package_builder.h"

namespace {

using fonttest::Bytes;
using fonttest::FontSpec;

// ---------------------------------------------------------------- built-in font

bool glyphPixel(const BitmapC& i_glyph, int i_x, int i_y)
{
    // Glyph bitmaps lie in bands of 8 rows: one byte holds 8 pixels of a column, bit 0 the
    // topmost. In the 11-pixel-wide font, pixel (2, 10) is bit 2 of byte 2 + 11 * 1 = 13.
    const int width = i_glyph.getSize().getX();
    return (i_glyph.getData()[i_x + width * (i_y / 8)] >> (i_y % 8)) & 1;
}

// Bounds of a glyph's ink, both ends included. The start values lie outside the 11 x 24 cell, so
// the first dark pixel replaces all four; bottom still at -1 means that no pixel was dark.
struct InkBox {
    int top = 99, bottom = -1, left = 99, right = -1;
    bool empty() const { return bottom < 0; }
};

// Scans the whole cell of a built-in glyph. The glyph is dereferenced unchecked, so the code must
// be below 256: getGlyph gives null from there on.
InkBox inkOf(std::uint16_t i_code)
{
    InkBox box;
    const BitmapC* pGlyph = IFontC::getInstance().getGlyph(i_code);
    for (int y = 0; y < IFontC::CELL_HEIGHT; ++y) {
        for (int x = 0; x < IFontC::CELL_WIDTH; ++x) {
            if (glyphPixel(*pGlyph, x, y)) {
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
            }
        }
    }
    return box;
}

// The codes the built-in font has a picture for: 33 to 126 are 94 codes, less the 9 characters in
// the string, plus degree sign, plus-minus and middle dot, which makes 88. The set is built once,
// at the first call.
const std::set<std::uint16_t>& visibleCodes()
{
    static const std::set<std::uint16_t> codes = [] {
        std::set<std::uint16_t> set;
        for (std::uint16_t c = 33; c <= 126; ++c) {
            if (std::string("@\\^_`{|}~").find(static_cast<char>(c)) == std::string::npos) {
                set.insert(c);
            }
        }
        set.insert({0xB0, 0xB1, 0xB7});
        return set;
    }();
    return codes;
}

TEST(BuiltInFont, IsBasicLatin24x24WithAllLatin1Codes)
{
    IFontC& font = IFontC::getInstance();
    EXPECT_EQ(font.getName(), WStringC("Basic Latin 24x24"));
    EXPECT_EQ(font.getId(), 10000);
    EXPECT_EQ(font.getSize(), SizeC(11, 24));
    EXPECT_EQ(font.getType(), 0);
    EXPECT_EQ(font.getStatus(), 1);
    EXPECT_EQ(font.getNumChars(), 256);
    EXPECT_EQ(font.getMinCharCode(), 0);
    EXPECT_EQ(font.getMaxCharCode(), 255);
    EXPECT_TRUE(font.hasChar(255));
    EXPECT_FALSE(font.hasChar(256));
    EXPECT_EQ(font.getGlyph(256), nullptr);
    EXPECT_FALSE(font.isPoolObject());
    EXPECT_TRUE(font.isValid());

    const BitmapC* pA = font.getGlyph('A');
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pA->getSize(), SizeC(11, 24));
    // Glyphs lie in one table in code order, 33 bytes each (11 columns by 3 bands of 8 rows), and
    // getGlyph must point into that table.
    EXPECT_EQ(pA->getData(), IFontC::getGlyphTable().data() + 'A' * 33);
    const InkBox a = inkOf('A');
    EXPECT_EQ(a.top, 3);
    EXPECT_EQ(a.bottom, 20);
}

TEST(BuiltInFont, ExactlyTheEightyEightPrintableGlyphsAreDrawn)
{
    EXPECT_EQ(visibleCodes().size(), 88u);
    for (int code = 0; code < 256; ++code) {
        const bool bVisible = visibleCodes().count(static_cast<std::uint16_t>(code)) != 0;
        // Runs over all 256 codes, so it fails both for a missing picture and for ink in a glyph
        // that should be blank, such as the space or '@'.
        EXPECT_EQ(!inkOf(static_cast<std::uint16_t>(code)).empty(), bVisible) << "code " << code;
    }
}

// The metrics that make a line of text read evenly: capitals and digits
// share one height, small letters one x-height, descenders reach the cell's
// last row, and the last column stays blank so that neighbours never touch.
TEST(BuiltInFont, GlyphsShareTheirLinesAndNeverTouchTheirNeighbours)
{
    // Q is not in this list, and f, i and t are in none of the lists here, so their rows are not
    // pinned by this test.
    for (char c : std::string("ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789")) {
        const InkBox box = inkOf(static_cast<std::uint8_t>(c));
        EXPECT_EQ(box.top, 3) << c;
        EXPECT_EQ(box.bottom, 20) << c;
    }
    for (char c : std::string("acemnorsuvwxz")) {
        const InkBox box = inkOf(static_cast<std::uint8_t>(c));
        EXPECT_EQ(box.top, 8) << c;
        EXPECT_EQ(box.bottom, 20) << c;
    }
    for (char c : std::string("gjpqy")) {
        EXPECT_EQ(inkOf(static_cast<std::uint8_t>(c)).bottom, 23) << c;
    }
    for (char c : std::string("bdhkl")) {
        EXPECT_EQ(inkOf(static_cast<std::uint8_t>(c)).top, 3) << c;
    }
    for (std::uint16_t code : visibleCodes()) {
        // The cell is 11 pixels wide, columns 0 to 10, so ink may reach column 9 at most.
        EXPECT_LE(inkOf(code).right, 9) << "code " << code;
    }
}

TEST(BuiltInFont, NoTwoGlyphsLookAlike)
{
    const auto& table = IFontC::getGlyphTable();
    for (std::uint16_t a : visibleCodes()) {
        for (std::uint16_t b : visibleCodes()) {
            // Takes each pair once and skips comparing a glyph with itself.
            if (a < b) {
                EXPECT_NE(0, std::memcmp(&table[a * 33], &table[b * 33], 33)) << a << " " << b;
            }
        }
    }
    // Degree sign, middle dot and period must stay apart on a coordinate
    // line: the degree sign sits high, the middle dot in the middle, the
    // period on the line.
    EXPECT_LT(inkOf(0xB0).bottom, 10);
    // Together the two limits keep the middle dot within rows 9 to 16, clear of the period's
    // lowest row 20.
    EXPECT_GT(inkOf(0xB7).top, 8);
    EXPECT_LT(inkOf(0xB7).bottom, 17);
    EXPECT_EQ(inkOf('.').bottom, 20);
}

// ---------------------------------------------------------------- package fonts

class PackageFont : public support::QuietTest {
protected:
    void SetUp() override
    {
        // The pool must run before a font can be read. An empty package is loaded so that the
        // factory has a description to search, and the assert count is cleared last, so that a
        // test counts its own failures and none from this set-up.
        QuietTest::SetUp();
        m_fontPool.start();
        load(support::PackageBuilder());
        plat::resetAssertFailures();
    }
    void TearDown() override
    {
        m_fontPool.stop();
    }
    void load(const support::PackageBuilder& i_builder)
    {
        // The bytes are built into the member before the description is pointed at them. As
        // m_package is declared before m_uiDesc, it is also destroyed after it.
        m_package = i_builder.build();
        m_uiDesc.load(m_package.data(), static_cast<std::uint32_t>(m_package.size()));
    }
    // The stream ends with this call, but the font goes on using i_entry's bytes. A temporary may
    // therefore be passed only where the entry is expected to be refused.
    FontC* readEntry(const Bytes& i_entry)
    {
        UIIStreamC uiin(i_entry.data(), static_cast<std::int32_t>(i_entry.size()));
        return m_factory.createFromStream(uiin);
    }
    // With the default 8 x 12 cell a glyph takes 8 * 2 = 16 bytes and its record 18, the 2-byte
    // code included. The default codes 32 to 126 give 95 glyphs.
    static FontSpec spec8x12(std::uint16_t i_first = 32, std::uint16_t i_last = 126)
    {
        FontSpec spec;
        spec.glyphs = fonttest::patternGlyphs(spec, i_first, i_last);
        return spec;
    }

    fonttest::FontPoolGuard m_fontPool;
    Bytes m_package;
    UIDescriptionC m_uiDesc;
    FontFactoryC m_factory{&m_uiDesc};
};

TEST_F(PackageFont, EntryOf8x12With16BytesAGlyphIsReadInPlace)
{
    const Bytes entry = fonttest::encodeFontEntry(spec8x12());
    FontC* pFont = readEntry(entry);
    ASSERT_NE(pFont, nullptr);
    EXPECT_TRUE(pFont->isValid());
    EXPECT_TRUE(pFont->isPoolObject());
    EXPECT_EQ(pFont->getSize(), SizeC(8, 12));
    EXPECT_EQ(pFont->getId(), 20001);
    EXPECT_EQ(pFont->getName(), WStringC("Test"));
    EXPECT_EQ(pFont->getNumChars(), 95);
    EXPECT_EQ(pFont->getMinCharCode(), 32);
    EXPECT_EQ(pFont->getMaxCharCode(), 126);

    const BitmapC* pGlyph = pFont->getGlyph('A');
    ASSERT_NE(pGlyph, nullptr);
    EXPECT_EQ(pGlyph->getSize(), SizeC(8, 12));
    // record 'A' - 32 of 18 bytes each, the bitmap 2 bytes into it
    EXPECT_EQ(pGlyph->getData(), entry.data() + 56 + ('A' - 32) * 18 + 2);
    // patternGlyph fills byte i with code + i, so the first byte is the code itself and shows that
    // the right record was found.
    EXPECT_EQ(pGlyph->getData()[0], 'A');
    delete pFont;
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(PackageFont, BytesPerGlyphThatDoNotMatchTheCellAreRefused)
{
    FontSpec spec = spec8x12();
    // Twelve rows need two bands, hence 8 * 2 = 16 bytes; 8 bytes would cover the first 8 rows
    // only.
    spec.bytesPerGlyph = 8;
    EXPECT_EQ(readEntry(fonttest::encodeFontEntry(spec)), nullptr);
    EXPECT_NE(m_debug.text().find("true == bRet"), std::string::npos);
    // The refused font must have returned its chunk, or three bad entries would use up the pool.
    EXPECT_EQ(FontC::s_pool.getManager()->getUsed(), 0);
}

TEST_F(PackageFont, DamagedHeadersAreRefused)
{
    struct Case {
        const char* what;
        Bytes entry;
    };
    std::vector<Case> cases;
    Bytes entry = fonttest::encodeFontEntry(spec8x12());
    // Each case starts from a sound entry and spoils one thing, so that no other check can be the
    // one that refuses it. Here the magic becomes "FNT1".
    entry[3] = '1';
    cases.push_back({"magic", entry});
    FontSpec spec = spec8x12();
    spec.headerLength = 60;
    cases.push_back({"header length", fonttest::encodeFontEntry(spec)});
    spec = spec8x12();
    // The records still hold 95 * 18 = 1710 bytes, which no longer fits a count of 94.
    spec.glyphCount = 94;
    cases.push_back({"glyph count", fonttest::encodeFontEntry(spec)});
    entry = fonttest::encodeFontEntry(spec8x12());
    // The header is 56 bytes long; cut at 40 it ends after the name but before the cell size.
    entry.resize(40);
    cases.push_back({"header cut short", entry});
    spec = spec8x12();
    spec.glyphDataSize = static_cast<int>(fonttest::glyphRecords(spec).size()) + 1; // not whole records
    cases.push_back({"data size", fonttest::encodeFontEntry(spec)});

    for (const Case& c : cases) {
        EXPECT_EQ(readEntry(c.entry), nullptr) << c.what;
    }
    EXPECT_EQ(FontC::s_pool.getManager()->getUsed(), 0);
}

// The glyph records are used where they lie: an entry whose header claims
// more glyph data than it holds must not send the lookups past its end.
TEST_F(PackageFont, FontClaimingMoreGlyphDataThanItsEntryHoldsIsRefused)
{
    // Ten glyphs are present, 180 bytes, while size and count agree with each other on 20 glyphs
    // and 360 bytes. Only a comparison with the entry's real length can find the lie.
    FontSpec spec = spec8x12(32, 41);
    spec.glyphDataSize = 20 * 18;
    spec.glyphCount = 20;
    const Bytes entry = fonttest::encodeFontEntry(spec);
    EXPECT_EQ(readEntry(entry), nullptr);
    EXPECT_NE(m_debug.text().find("claims 360 bytes of glyph data, its entry holds 180"), std::string::npos);

    // The same entry read without the factory: read itself must fail and leave the font invalid.
    LFontC font;
    UIIStreamC uiin(entry.data(), static_cast<std::int32_t>(entry.size()));
    EXPECT_FALSE(font.read(uiin));
    EXPECT_FALSE(font.isValid());
}

TEST_F(PackageFont, EntryFollowedByMoreBytesIsReadAndReported)
{
    Bytes entry = fonttest::encodeFontEntry(spec8x12());
    entry.push_back(0x12);
    entry.push_back(0x34);
    FontC* pFont = readEntry(entry);
    ASSERT_NE(pFont, nullptr);
    EXPECT_NE(m_debug.text().find("EOF == io_rUiin.peekShortBe ()"), std::string::npos);
    delete pFont;
}

TEST_F(PackageFont, ConsecutiveCodesAreIndexedAndOthersSearched)
{
    // Both types must find the same bytes for the same codes, so the quicker way of looking up may
    // not change the result.
    for (std::uint16_t type : {std::uint16_t{1}, std::uint16_t{0}}) {
        FontSpec spec = spec8x12();
        spec.type = type;
        const Bytes entry = fonttest::encodeFontEntry(spec);
        FontC* pFont = readEntry(entry);
        ASSERT_NE(pFont, nullptr);
        for (std::uint16_t code = 32; code <= 126; ++code) {
            const BitmapC* pGlyph = pFont->getGlyph(code);
            ASSERT_NE(pGlyph, nullptr) << code;
            EXPECT_EQ(pGlyph->getData(), entry.data() + 56 + (code - 32) * 18 + 2) << code;
            EXPECT_EQ(pGlyph->getType(), type);
        }
        // The codes just outside either end must miss.
        EXPECT_EQ(pFont->getGlyph(31), nullptr);
        EXPECT_EQ(pFont->getGlyph(127), nullptr);
        EXPECT_FALSE(pFont->hasChar(0xFFFF));
        delete pFont;
    }
}

TEST_F(PackageFont, SearchFindsOnlyTheCodesThatAreThere)
{
    FontSpec spec;
    for (std::uint16_t code : {0x20, 0x41, 0xB0, 0x0416, 0xFFFE}) {
        spec.glyphs.push_back(fonttest::patternGlyph(code, 16));
    }
    const Bytes entry = fonttest::encodeFontEntry(spec); // the font reads its glyphs in place
    FontC* pFont = readEntry(entry);
    ASSERT_NE(pFont, nullptr);
    for (std::uint16_t code : {0x20, 0x41, 0xB0, 0x0416, 0xFFFE}) {
        ASSERT_TRUE(pFont->hasChar(code)) << code;
        // The first pattern byte keeps the low half of the code: 0x16 for 0x0416, 0xFE for 0xFFFE.
        EXPECT_EQ(pFont->getGlyph(code)->getData()[0], static_cast<std::uint8_t>(code));
    }
    // Direct neighbours of codes that are present, where a search that is off by one would give a
    // false hit.
    for (std::uint16_t code : {0x21, 0x40, 0x42, 0x0415, 0xFFFD}) {
        EXPECT_FALSE(pFont->hasChar(code)) << code;
    }
    delete pFont;
    EXPECT_EQ(plat::assertFailures(), 0);
}

// A font that says its codes run without gaps while they do not must not
// index past its last record.
TEST_F(PackageFont, ConsecutiveFlagOverGappedCodesStaysInsideTheRecords)
{
    FontSpec spec;
    spec.type = LFontC::TYPE_CONSECUTIVE;
    spec.glyphs = {fonttest::patternGlyph(32, 16), fonttest::patternGlyph(40, 16)};
    const Bytes entry = fonttest::encodeFontEntry(spec);
    FontC* pFont = readEntry(entry);
    ASSERT_NE(pFont, nullptr);
    EXPECT_NE(pFont->getGlyph(33), nullptr); // taken as the second record
    // The index is the code less the first code: 33 gives 1, the second record, while 39 gives 7
    // and 40 gives 8, both past the two records. Code 40 is thus missed although its record
    // exists.
    EXPECT_EQ(pFont->getGlyph(39), nullptr);
    EXPECT_EQ(pFont->getGlyph(40), nullptr);
    delete pFont;
}

TEST_F(PackageFont, FontWithoutGlyphsHoldsNoCharacter)
{
    // A bare header with no records is a valid entry; lookups must cope with a count of zero.
    FontSpec spec;
    const Bytes entry = fonttest::encodeFontEntry(spec);
    FontC* pFont = readEntry(entry);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(pFont->getNumChars(), 0);
    EXPECT_FALSE(pFont->hasChar(0));
    EXPECT_EQ(pFont->getGlyph(0), nullptr);
    delete pFont;
}

// The rows any glyph inks bound the font's lines, whichever glyph inks
// them; a font without ink counts its whole cell.
TEST_F(PackageFont, InkRowsSpanTheTopmostAndLowestInkOfAnyGlyph)
{
    using fonttest::Glyph;
    // 8 x 12: two bands of 8 bytes, bit n of a byte the band's row n.
    Glyph high{'a', Bytes(16)};
    high.bitmap[3] = 0x04;  // row 2
    Glyph low{'b', Bytes(16)};
    low.bitmap[8 + 5] = 0x02;  // row 9
    const Glyph blank{'c', Bytes(16)};
    struct Case {
        const char* what;
        std::vector<Glyph> glyphs;
        int first;
        int last;
    };
    // In the first case the top row comes from one glyph and the bottom row from another, so
    // looking at a single glyph would not give 2 to 9.
    const Case cases[] = {
        {"two glyphs bound the rows", {high, low, blank}, 2, 9},
        {"glyphs without ink: the whole cell", {blank}, 0, 11},
        {"no glyphs: the whole cell", {}, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontSpec spec;
        spec.glyphs = c.glyphs;
        // The font reads its glyphs from the entry's bytes: they outlive it.
        const Bytes entry = fonttest::encodeFontEntry(spec);
        FontC* const pFont = readEntry(entry);
        ASSERT_NE(pFont, nullptr);
        EXPECT_EQ(pFont->getInkRows().first, c.first);
        EXPECT_EQ(pFont->getInkRows().last, c.last);
        delete pFont;
    }
}

TEST_F(PackageFont, NameFillingItsWholeFieldIsCutAtTheField)
{
    FontSpec spec = spec8x12(48, 57);
    // The name field holds 20 bytes, so A to T fill it without a closing zero. A reader that
    // looked for one would run on into the header words behind it.
    spec.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const Bytes entry = fonttest::encodeFontEntry(spec);
    FontC* pFont = readEntry(entry);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(pFont->getName(), WStringC("ABCDEFGHIJKLMNOPQRST"));
    delete pFont;
}

TEST_F(PackageFont, PoolHoldsThreeFontsAndTakesThemBack)
{
    const Bytes entry = fonttest::encodeFontEntry(spec8x12(48, 57));
    FontC* fonts[3] = {};
    for (FontC*& rFont : fonts) {
        rFont = readEntry(entry);
        ASSERT_NE(rFont, nullptr);
    }
    // A full pool gives null instead of a font.
    EXPECT_EQ(readEntry(entry), nullptr);
    delete fonts[1];
    EXPECT_FALSE(IFontC::getInstance().isPoolObject());
    FontC* pAgain = readEntry(entry);
    // One chunk is free, so the new font must land there. From here on pAgain and fonts[1] are the
    // same object, which is why it is deleted through pAgain alone.
    EXPECT_EQ(pAgain, fonts[1]); // the chunk just freed
    delete pAgain;
    delete fonts[0];
    delete fonts[2];
    EXPECT_EQ(FontC::s_pool.getManager()->getUsed(), 0);
}

TEST_F(PackageFont, FactoryFindsPackageFontsBeforeTheBuiltInFont)
{
    FontC* pFont = nullptr;
    EXPECT_TRUE(m_factory.createFont(IFontC::ID, pFont));
    EXPECT_EQ(pFont, &IFontC::getInstance());
    // A failed search must also clear the pointer, which still held the built-in font from the
    // call before.
    EXPECT_FALSE(m_factory.createFont(20001, pFont));
    EXPECT_EQ(pFont, nullptr);

    FontSpec spec = spec8x12();
    support::PackageBuilder builder;
    builder.addFont(20001, fonttest::encodeFontEntry(spec));
    // The package now has a font under the built-in font's own id. The size tells which one was
    // found: 8 x 12 from the package, 11 x 24 built in.
    spec.id = IFontC::ID;
    builder.addFont(IFontC::ID, fonttest::encodeFontEntry(spec));
    load(builder);
    ASSERT_TRUE(m_factory.createFont(20001, pFont));
    EXPECT_EQ(pFont->getId(), 20001);
    EXPECT_TRUE(pFont->isPoolObject());
    delete pFont;
    ASSERT_TRUE(m_factory.createFont(IFontC::ID, pFont));
    EXPECT_EQ(pFont->getSize(), SizeC(8, 12));
    EXPECT_TRUE(pFont->isPoolObject());
    delete pFont;
    EXPECT_FALSE(m_factory.createFont(20002, pFont));
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(PackageFont, WriterGivesBackTheEntryItRead)
{
    const Bytes entry = fonttest::encodeFontEntry(spec8x12());
    LFontC font;
    UIIStreamC uiin(entry.data(), static_cast<std::int32_t>(entry.size()));
    ASSERT_TRUE(font.read(uiin));
    UIOStreamC uiout;
    uiout.setTarget(UIOStreamC::TGT_INSTRUMENT);
    EXPECT_TRUE(font.write(uiout));
    // The comparison covers the whole entry, so the header words that the font has no use for must
    // survive reading and writing as well.
    EXPECT_EQ(Bytes(uiout.getData(), uiout.getData() + uiout.getCount()), entry);
}

TEST_F(PackageFont, FontFromFileOwnsBigEndianRecordsAndWritesTheEntry)
{
    FontSpec spec = spec8x12(0x30, 0x39);
    spec.name = "From file";
    const Bytes expected = fonttest::encodeFontEntry(spec);

    // The records as a font file gives them: codes in host byte order.
    Bytes hostRecords;
    for (const fonttest::Glyph& glyph : spec.glyphs) {
        std::uint8_t code[2];
        std::memcpy(code, &glyph.code, 2);
        hostRecords.insert(hostRecords.end(), code, code + 2);
        hostRecords.insert(hostRecords.end(), glyph.bitmap.begin(), glyph.bitmap.end());
    }
    LFontC parsed;
    UIIStreamC uiin(expected.data(), static_cast<std::int32_t>(expected.size()));
    ASSERT_TRUE(parsed.read(uiin));
    FontHeaderS header = parsed.getHeader();
    // Reading the expected entry is a short way to a filled-in header; its record pointer is then
    // turned to the records in host byte order.
    header.m_pGlyphRecords = hostRecords.data();

    LFontC font;
    EXPECT_TRUE(font.setFromFile(header));
    // Wiping the source would show up in the written bytes if the font still pointed at it.
    hostRecords.assign(hostRecords.size(), 0); // the font keeps its own copy
    EXPECT_TRUE(font.isOwner());
    EXPECT_EQ(font.getName(), WStringC("From file"));
    EXPECT_EQ(font.getSize(), SizeC(8, 12));
    UIOStreamC uiout;
    uiout.setTarget(UIOStreamC::TGT_INSTRUMENT);
    EXPECT_TRUE(font.write(uiout));
    EXPECT_EQ(Bytes(uiout.getData(), uiout.getData() + uiout.getCount()), expected);
}

} // namespace
