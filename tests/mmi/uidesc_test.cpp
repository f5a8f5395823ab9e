/*
 * Checks how a UI description finds texts, dialogs and fonts in a package of nested sub-packages,
 * and how text references read them through MmiC. UIDescTest loads bytes into its own
 * UIDescriptionC and asks for ids that exist, are missing or sit in damaged data. Its packages
 * come from the builder, or from handPackage where the layout must not depend on the builder.
 * MmiTextTest loads the static description of MmiC instead, so it has to unload it after each
 * test. Failed lookups are recorded, so the order of calls matters wherever a miss list is
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib_mmi/mmi.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/uidesc.h"
#include "lib_mmi/uistream.h"
#include "support/debug_fixture.h"
#include "support/package_builder.h"

namespace {

using support::Bytes;
using support::PackageKind;

std::u16string units(const WStringC& i_str)
{
    return std::u16string(reinterpret_cast<const char16_t*>(i_str.getBuffer()), static_cast<size_t>(i_str.length()));
}

// Several tests rely on these exact ids and on the absence of others, such as text 6 and dialog
// 101. Id 300 needs both bytes of a 16-bit id, so a lookup comparing one byte would fail.
support::PackageBuilder sampleBuilder()
{
    support::PackageBuilder b;
    b.addText(5, "Measure").addText(1, u"Stn\u00B7Hz").addText(300, "Job");
    b.addDialog(100, {0x00, 0x03, 0x01, 0x02}).addDialog(7, {0x00, 0x04});
    b.addFont(10001, {'F', 'N', 'T', '0', 1}).addFont(10002, {'F', 'N', 'T', '0', 2});
    return b;
}

class UIDescTest : public support::QuietTest {
protected:
    // The description points into the bytes it took; the fixture keeps
    // them alive as the host's document does.
    void load(const Bytes& i_bytes)
    {
        // The caller may pass a temporary, so the copy has to be made before the pointer is handed
        // on.
        m_bytes = i_bytes;
        m_desc.load(m_bytes.data(), static_cast<std::uint32_t>(m_bytes.size()));
    }

    // Joins big-endian byte pairs up to the pair 0, 0, so 04 16 becomes U+0416. A missing id and
    // an empty text both give an empty string here; tests that must tell them apart compare getTxt
    // with nullptr.
    std::u16string text(UIDescriptionC::TxtIdT i_id) const
    {
        const std::uint8_t* p = m_desc.getTxt(i_id);
        std::u16string out;
        for (; p != nullptr && (p[0] != 0 || p[1] != 0); p += 2) {
            out.push_back(static_cast<char16_t>((p[0] << 8) | p[1]));
        }
        return out;
    }

    // Copies the dialog only when it was found; after a miss *o_pData keeps what it held.
    bool hasDialog(std::uint16_t i_id, Bytes* o_pData = nullptr) const
    {
        const std::uint8_t* data = nullptr;
        std::uint16_t length = 0;
        const bool found = m_desc.getDialog(i_id, data, length);
        if (found && o_pData != nullptr) {
            *o_pData = Bytes(data, data + length);
        }
        return found;
    }

    // Text 5 and dialog 100 are in sampleBuilder's package, so leftovers of an earlier or refused
    // package would be found. On an empty description each call also records the misses t5 and
    // d100.
    void expectEmpty(const char* i_what) const
    {
        EXPECT_FALSE(m_desc.isValid()) << i_what;
        EXPECT_EQ(m_desc.getTxt(5), nullptr) << i_what;
        EXPECT_FALSE(hasDialog(100)) << i_what;
        EXPECT_EQ(m_desc.getNumFonts(), 0) << i_what;
        EXPECT_EQ(m_desc.getFontId(0), UIDescriptionC::NO_FONT) << i_what;
    }

    Bytes m_bytes;
    UIDescriptionC m_desc;
};

TEST_F(UIDescTest, BuiltMasterPackageLoadsWithItsTextsDialogsAndFonts)
{
    const Bytes lay = sampleBuilder().build();
    load(lay);
    ASSERT_TRUE(m_desc.isValid());
    EXPECT_EQ(text(5), u"Measure");
    EXPECT_EQ(text(1), u"Stn\u00B7Hz");
    EXPECT_EQ(text(300), u"Job");
    EXPECT_EQ(m_desc.getTxt(6), nullptr);

    Bytes dialog;
    ASSERT_TRUE(hasDialog(100, &dialog));
    EXPECT_EQ(dialog, (Bytes{0x00, 0x03, 0x01, 0x02}));
    EXPECT_FALSE(hasDialog(101));

    EXPECT_EQ(m_desc.getNumFonts(), 2);
    EXPECT_EQ(m_desc.getFontId(0), 10001);
    EXPECT_EQ(m_desc.getFontId(1), 10002);
    EXPECT_EQ(m_desc.getFontId(2), UIDescriptionC::NO_FONT);
    const std::uint8_t* font = nullptr;
    std::uint16_t length = 0;
    ASSERT_TRUE(m_desc.getFont(10002, font, length));
    EXPECT_EQ(Bytes(font, font + length), (Bytes{'F', 'N', 'T', '0', 2}));
    EXPECT_EQ(plat::assertFailures(), 0);
}

// Assembled byte by byte, independent of the package writer, with the data
// packed without alignment so that texts start on odd addresses.
Bytes handPackage(const std::vector<std::pair<std::uint16_t, Bytes>>& i_entries, bool i_sorted)
{
    const auto count = static_cast<std::uint16_t>(i_entries.size());
    // An index entry is a 16-bit id, a 32-bit offset and a 16-bit length, eight bytes together, so
    // three entries give an index of 24 bytes.
    const std::uint32_t indexSize = 8u * count;
    std::uint32_t dataSize = 0;
    for (const auto& entry : i_entries) {
        dataSize += static_cast<std::uint32_t>(entry.second.size());
    }
    // The header takes 40 bytes: 16 characters, three 16-bit fields, the index size at 22, the
    // data size at 26, the entry count at 30, four bytes that match the size of an index entry and
    // of its three fields, and a zero long. Other tests patch bytes 26 and 31 of built packages by
    // these positions.
    Bytes out = {'P', 'C', 'K', 'G', 'T', 'E', 'S', 'T', 'H', 'A', 'N', 'D', 'M', 'A', 'D', 'E', 0x01, 0x00,
                 0x00, static_cast<std::uint8_t>(i_sorted ? 1 : 0), 0x00, 40};
    const auto put32 = [&out](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    };
    put32(indexSize);
    put32(dataSize);
    out.insert(out.end(), {static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count), 8, 2, 4, 2});
    put32(0);
    // Offsets count from the start of the data area. Entries of 4, 6 and 2 bytes get 0, 4 and 10,
    // which holds only because the last loop writes the data in the same order.
    std::uint32_t offset = 0;
    for (const auto& entry : i_entries) {
        out.insert(out.end(), {static_cast<std::uint8_t>(entry.first >> 8), static_cast<std::uint8_t>(entry.first)});
        put32(offset);
        const auto length = static_cast<std::uint16_t>(entry.second.size());
        out.insert(out.end(), {static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
        offset += length;
    }
    for (const auto& entry : i_entries) {
        out.insert(out.end(), entry.second.begin(), entry.second.end());
    }
    return out;
}

// The master lists its parts as 3, 4, 2, 1 and is marked unsorted, so they must be found by id and
// not by place; the extra part 4 does no harm. Text 9 is a zero unit alone and must give a pointer
// to an empty text, not the nullptr of a missing id.
TEST_F(UIDescTest, HandWrittenMasterPackageLoads)
{
    const Bytes texts = handPackage({{1, {0x00, 'A', 0, 0}}, {5, {0x04, 0x16, 0x00, 0xE9, 0, 0}}, {9, {0, 0}}}, true);
    const Bytes dialogs = handPackage({{100, {0xD1, 0xD2, 0xD3}}}, true);
    const Bytes fonts = handPackage({{10001, {0xF0}}}, false);
    load(handPackage({{3, fonts}, {4, {0x55}}, {2, texts}, {1, dialogs}}, false));
    ASSERT_TRUE(m_desc.isValid());
    EXPECT_EQ(text(5), u"\u0416\u00E9");
    EXPECT_EQ(text(1), u"A");
    ASSERT_NE(m_desc.getTxt(9), nullptr);
    EXPECT_EQ(text(9), u"");
    EXPECT_EQ(m_desc.getTxt(6), nullptr);
    Bytes dialog;
    ASSERT_TRUE(hasDialog(100, &dialog));
    EXPECT_EQ(dialog, (Bytes{0xD1, 0xD2, 0xD3}));
    EXPECT_EQ(m_desc.getFontId(0), 10001);
}

TEST_F(UIDescTest, BadMagicLeavesTheDescriptionEmpty)
{
    Bytes lay = sampleBuilder().build();
    lay[3] = 'X';
    load(lay);
    expectEmpty("bad magic");
}

TEST_F(UIDescTest, NoBufferOrEmptyBufferLeavesItEmpty)
{
    m_desc.load(nullptr, 0);
    expectEmpty("null");
    m_bytes = sampleBuilder().build();
    m_desc.load(m_bytes.data(), 0);
    expectEmpty("length 0");
    EXPECT_NE(m_debug.text().find("NULL != m_pUiBuf"), std::string::npos);
    EXPECT_NE(m_debug.text().find("0 != m_uiBufLen"), std::string::npos);
}

// isValid turns false when the texts or the fonts are unusable, yet the remaining parts still
// answer. A false isValid therefore does not mean that every lookup fails.
TEST_F(UIDescTest, MissingOrForeignSubPackageLeavesOnlyThatPartEmpty)
{
    const support::PackageBuilder b = sampleBuilder();
    const Bytes noTexts = support::buildPackage({{1, b.buildDialogs()}, {3, b.buildFonts()}}, PackageKind::Layout, false);
    load(noTexts);
    EXPECT_FALSE(m_desc.isValid());
    EXPECT_EQ(m_desc.getTxt(5), nullptr);
    EXPECT_TRUE(hasDialog(100));
    EXPECT_EQ(m_desc.getNumFonts(), 2);
    EXPECT_NE(m_debug.text().find("PackageC::SUB_MISSING != rc"), std::string::npos);

    const Bytes foreignFonts = support::buildPackage(
        {{1, b.buildDialogs()}, {2, b.buildTexts()}, {3, {'F', 'N', 'T', '0'}}}, PackageKind::Layout, false);
    load(foreignFonts);
    EXPECT_FALSE(m_desc.isValid());
    EXPECT_EQ(text(5), u"Measure");
    EXPECT_EQ(m_desc.getNumFonts(), 0);
    EXPECT_EQ(m_desc.getFontId(0), UIDescriptionC::NO_FONT);
}

// A sub-package is bounded by its entry in the master, not by the whole
// buffer: one whose sizes reach past its entry is damaged even though the
// bytes behind it exist.
TEST_F(UIDescTest, SubPackageReachingPastItsEntryRefusesTheWholeDescription)
{
    const support::PackageBuilder b = sampleBuilder();
    Bytes texts = b.buildTexts();
    const Bytes dialogs = b.buildDialogs();
    const Bytes fonts = b.buildFonts();
    // Claim four more data bytes than the texts package holds; the fonts
    // package behind it in the master supplies real bytes there.
    const std::uint32_t dataSize = readBe32(&texts[26]) + 4;
    writeBe32(&texts[26], dataSize);
    load(support::buildPackage({{1, dialogs}, {2, texts}, {3, fonts}}, PackageKind::Layout, false));
    expectEmpty("texts reach past their entry");
    EXPECT_NE(m_debug.text().find("UI package refused"), std::string::npos);
}

// The index holds 16-bit lengths; a dialogs package beyond them is stored
// with the length saturated and still loads whole, and one that claims more
// than the package holds is refused, even where the buffer goes on.
TEST_F(UIDescTest, DialogsBeyondSixtyFourKilobytesLoadAndStayBoundedByThePackage)
{
    // Forty dialogs of 2000 bytes make 80000 bytes, above the 65535 that a 16-bit length can hold.
    // Dialog 1039 is added last and can be found only if the whole sub-package was taken.
    support::PackageBuilder b = sampleBuilder();
    const Bytes big(2000, 0x5A);
    for (std::uint16_t id = 1000; id < 1040; ++id) {
        b.addDialog(id, big);
    }
    const Bytes lay = b.build();
    ASSERT_GT(b.buildDialogs().size(), 0xFFFFu);
    load(lay);
    ASSERT_TRUE(m_desc.isValid());
    Bytes dialog;
    ASSERT_TRUE(hasDialog(1039, &dialog));
    EXPECT_EQ(dialog, big);
    EXPECT_EQ(text(300), u"Job");

    Bytes dialogs = b.buildDialogs();
    writeBe32(&dialogs[26], readBe32(&dialogs[26]) + 0x100000);
    load(support::buildPackage({{2, b.buildTexts()}, {3, b.buildFonts()}, {1, dialogs}}, PackageKind::Layout, false));
    expectEmpty("dialogs claim bytes past the buffer");

    dialogs = b.buildDialogs();
    writeBe32(&dialogs[26], readBe32(&dialogs[26]) + 4);
    Bytes padded = support::buildPackage({{2, b.buildTexts()}, {3, b.buildFonts()}, {1, dialogs}},
                                         PackageKind::Layout, false);
    // The sixteen bytes added at the end make the four extra claimed bytes readable, so the
    // refusal must come from the size the master states and not from the buffer length.
    padded.resize(padded.size() + 16, 0);
    load(padded);
    expectEmpty("dialogs claim bytes behind the package");
}

// Text 6 is AB with no zero unit behind it, so a reader would run on into whatever follows. Text 5
// is well formed but is refused along with the rest.
TEST_F(UIDescTest, TextWithoutItsZeroUnitInsideTheEntryRefusesTheDescription)
{
    const support::PackageBuilder b = sampleBuilder();
    const Bytes texts = support::buildPackage({{5, support::encodeText(u"ok")}, {6, {0x00, 0x41, 0x00, 0x42}}},
                                              PackageKind::Texts, true);
    load(support::buildPackage({{1, b.buildDialogs()}, {2, texts}, {3, b.buildFonts()}}, PackageKind::Layout,
                               false));
    expectEmpty("unterminated text");
}

TEST_F(UIDescTest, DamagedMasterIsRefusedAndTheOldPackageForgotten)
{
    const Bytes good = sampleBuilder().build();
    load(good);
    ASSERT_TRUE(m_desc.isValid());

    Bytes damaged = good;
    // Byte 31 is the low byte of the count. It becomes 255, and so many entries would need an
    // index of 255 * 8 = 2040 bytes.
    damaged[31] = 0xFF; // entry count far beyond the index
    load(damaged);
    expectEmpty("damaged master");
}

// Dialog 7 is in both packages with different bytes, while text 5 and dialog 100 are in the first
// alone, so leftovers would show. The second package has no fonts and is still valid.
TEST_F(UIDescTest, LoadingAnotherPackageReplacesEverything)
{
    load(sampleBuilder().build());
    support::PackageBuilder other;
    other.addText(9, "Other").addDialog(7, {0x01});
    const Bytes second = other.build();
    load(second);
    ASSERT_TRUE(m_desc.isValid());
    EXPECT_EQ(m_desc.getTxt(5), nullptr);
    EXPECT_EQ(text(9), u"Other");
    EXPECT_FALSE(hasDialog(100));
    Bytes dialog;
    EXPECT_TRUE(hasDialog(7, &dialog));
    EXPECT_EQ(dialog, Bytes{0x01});
    EXPECT_EQ(m_desc.getNumFonts(), 0);
}

// The number of fonts offered stops at three, but getFontId goes by place in the package and still
// answers for index 4. The empty font 41 keeps its place, so the fonts behind it do not move up.
TEST_F(UIDescTest, AtMostThreePackageFontsAreOfferedAndEmptyEntriesHaveNoId)
{
    support::PackageBuilder b;
    b.addFont(40, {1}).addFont(41, {}).addFont(42, {3}).addFont(43, {4}).addFont(44, {5});
    load(b.build());
    EXPECT_EQ(m_desc.getNumFonts(), 3);
    EXPECT_EQ(m_desc.getFontId(0), 40);
    EXPECT_EQ(m_desc.getFontId(1), UIDescriptionC::NO_FONT);
    EXPECT_EQ(m_desc.getFontId(4), 44);
    EXPECT_EQ(m_desc.getFontId(5), UIDescriptionC::NO_FONT);
    EXPECT_EQ(m_desc.getFontId(-1), UIDescriptionC::NO_FONT);
}

TEST_F(UIDescTest, BuiltInFontIsOfferedOnlyForItsOwnId)
{
    FontC* font = nullptr;
    EXPECT_FALSE(m_desc.getBuiltInFont(10000, font));

    // Only the pointer value is passed through and compared, so the address of an int will do.
    int stand = 0;
    auto* fake = reinterpret_cast<FontC*>(&stand);
    UIDescriptionC::setBuiltInFont(fake, 10000);
    EXPECT_TRUE(m_desc.getBuiltInFont(10000, font));
    EXPECT_EQ(font, fake);
    EXPECT_FALSE(m_desc.getBuiltInFont(10001, font));
    EXPECT_EQ(font, nullptr);
    // The built-in font is set through a static call and would otherwise stay set for later tests,
    // pointing at a local that is gone.
    UIDescriptionC::setBuiltInFont(nullptr, UIDescriptionC::NO_FONT);
}

// The misses as "t5"/"d7" words, in the order they were recorded.
std::string missList(const UIDescriptionC& i_desc)
{
    std::string out;
    for (int i = 0; i < i_desc.getNumMisses(); ++i) {
        const UIDescriptionC::MissT miss = i_desc.getMiss(i);
        out += (out.empty() ? "" : " ") + std::string(miss.kind == UIDescriptionC::MISS_TEXT ? "t" : "d") +
               std::to_string(miss.id);
    }
    return out;
}

TEST_F(UIDescTest, MissedTextAndDialogIdsAreRecordedOnceEachWithoutChangingTheAnswer)
{
    load(sampleBuilder().build());
    EXPECT_EQ(m_desc.getTxt(6), nullptr);
    EXPECT_FALSE(hasDialog(8));
    EXPECT_EQ(text(5), u"Measure");
    EXPECT_TRUE(hasDialog(100));
    EXPECT_EQ(m_desc.getTxt(6), nullptr);
    // A dialog id and a text id of the same number are two misses.
    EXPECT_EQ(m_desc.getTxt(8), nullptr);
    EXPECT_EQ(missList(m_desc), "t6 d8 t8");
    EXPECT_EQ(m_desc.getNumMissesLost(), 0);
}

// hasTxt probes for an id without leaving a miss, and asking for NO_TXT counts as asking for
// nothing. A getTxt(6) instead of the probe would record t6.
TEST_F(UIDescTest, NoTextAndProbesAreNoMisses)
{
    load(sampleBuilder().build());
    EXPECT_EQ(m_desc.getTxt(UIDescriptionC::NO_TXT), nullptr);
    EXPECT_FALSE(m_desc.hasTxt(6));
    EXPECT_TRUE(m_desc.hasTxt(300));
    EXPECT_EQ(m_desc.getNumMisses(), 0);
}

TEST_F(UIDescTest, MissesStartAfreshOnResetAndOnLoadAndOverflowIsCounted)
{
    load(sampleBuilder().build());
    // Each id is new, as repeats would not count. The first MAX_MISSES ids stay in the list, from
    // 1000 on, and the last three only raise the lost counter.
    for (std::uint16_t id = 1000; id < 1000 + UIDescriptionC::MAX_MISSES + 3; ++id) {
        EXPECT_EQ(m_desc.getTxt(id), nullptr);
    }
    EXPECT_EQ(m_desc.getNumMisses(), UIDescriptionC::MAX_MISSES);
    EXPECT_EQ(m_desc.getNumMissesLost(), 3);
    EXPECT_EQ(m_desc.getMiss(0).id, 1000);

    m_desc.resetMisses();
    EXPECT_EQ(m_desc.getNumMisses(), 0);
    EXPECT_EQ(m_desc.getNumMissesLost(), 0);

    // Records one miss, so that the load below has something to clear.
    EXPECT_FALSE(hasDialog(9));
    load(sampleBuilder().build());
    EXPECT_EQ(missList(m_desc), "");
}

// The two recorded lookups are those made inside expectEmpty; its font query adds nothing.
TEST_F(UIDescTest, AnEmptyDescriptionRecordsEveryLookupAsAMiss)
{
    load(Bytes{});
    expectEmpty("no package");
    EXPECT_EQ(missList(m_desc), "t5 d100");
}

// The MMI's own description, used by RStringC.
class MmiTextTest : public support::QuietTest {
protected:
    void load(const Bytes& i_bytes)
    {
        m_bytes = i_bytes;
        MmiC::loadUIDescription(m_bytes.data(), static_cast<std::uint32_t>(m_bytes.size()));
    }
    // The description points into m_bytes, which ends with the fixture, so it is unloaded before a
    // later test could read it.
    void TearDown() override { MmiC::loadUIDescription(nullptr, 0); }

    Bytes m_bytes;
};

TEST_F(MmiTextTest, TextReferenceDecodesBigEndianUnits)
{
    support::PackageBuilder b;
    b.addText(5, u"\u0416A\u00E9").addText(6, "12abc").addText(UIDescriptionC::NO_TXT, "article");
    load(b.build());

    const RStringC zhe(5);
    EXPECT_EQ(units(zhe), u"\u0416A\u00E9");
    char buf[8] = {};
    EXPECT_FALSE(zhe.getString(buf, sizeof buf));
    EXPECT_EQ(zhe.toInt(), 0);

    // toInt stops at the first character that is no digit: 12abc gives 12, and the text above,
    // which starts with a letter, gives 0.
    EXPECT_EQ(RStringC(6).toInt(), 12);
    EXPECT_EQ(RStringC(UIDescriptionC::NO_TXT), WStringC("article"));
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(MmiTextTest, UnknownIdGivesEmptyAndSetTxtIdKeepsTheString)
{
    support::PackageBuilder b;
    b.addText(5, "Five");
    load(b.build());
    EXPECT_TRUE(RStringC(6).isEmpty());

    // An unknown id leaves a newly constructed string empty, but setTxtId returns false and keeps
    // the text the string already had.
    RStringC str(5);
    EXPECT_FALSE(str.setTxtId(6));
    EXPECT_EQ(str, WStringC("Five"));
}

// A text of exactly MAXLEN characters still fits; one more and it is refused, not cut to size.
// After a refused setTxtId the same object can still take another text.
TEST_F(MmiTextTest, TextsOverMaxLenAreRefusedWhole)
{
    support::PackageBuilder b;
    b.addText(1, std::string(WStringC::MAXLEN, 'x')).addText(2, std::string(WStringC::MAXLEN + 1, 'y'));
    b.addText(3, "short");
    load(b.build());
    EXPECT_EQ(RStringC(1).length(), WStringC::MAXLEN);
    EXPECT_TRUE(RStringC(2).isEmpty());

    RStringC str(3);
    EXPECT_FALSE(str.setTxtId(2));
    EXPECT_EQ(str, WStringC("short"));
    EXPECT_TRUE(str.setTxtId(1));
    EXPECT_EQ(str.length(), WStringC::MAXLEN);
}

TEST_F(MmiTextTest, WithoutAPackageEveryTextIsEmpty)
{
    MmiC::loadUIDescription(nullptr, 0);
    EXPECT_TRUE(RStringC(5).isEmpty());
}

TEST_F(MmiTextTest, LoadRunsTheReloadHookOnTheNewDescription)
{
    // A lambda without captures can hand its findings out through statics. They keep their values
    // if the test is repeated in one process, so the count is set back.
    static int s_calls = 0;
    static bool s_sawText = false;
    s_calls = 0;
    MmiC::setUiReloadHook([] {
        ++s_calls;
        s_sawText = MmiC::s_uiDesc.getTxt(5) != nullptr;
    });
    support::PackageBuilder b;
    b.addText(5, "Five");
    load(b.build());
    // Removed here so that the load in TearDown does not run the hook again.
    MmiC::setUiReloadHook(nullptr);
    EXPECT_EQ(s_calls, 1);
    EXPECT_TRUE(s_sawText);
}

} // namespace
