/*
 * Exercises PackageC from both sides: as a writer through build, write and the setters, and as a
 * reader through attach and the lookups. Most tests let support::buildPackage lay out a byte
 * vector, attach a PackageC to it and fetch entries through entryData. The layout under test is a
 * 40-byte header, an index of 8-byte entries and then the data, with numbers stored high byte
 * first. Several tests also look at plat::assertFailures(), which tells a refusal given by return
 * code alone from one that is reported as a failed check as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib_mmi/package.h"
#include "lib_mmi/uistream.h"
#include "support/debug_fixture.h"
#include "support/package_builder.h"

namespace {

using support::Bytes;
using support::PackageEntry;
using support::PackageKind;

// Header offsets of the container format.
constexpr std::size_t OFS_HEADER_SIZE = 20;
// The index and data sizes take four bytes each and the entry count two, high byte first; the
// geometry fields from 32 on take one byte each.
constexpr std::size_t OFS_INDEX_SIZE = 22;
constexpr std::size_t OFS_DATA_SIZE = 26;
constexpr std::size_t OFS_COUNT = 30;
constexpr std::size_t OFS_ENTRY_SIZE = 32;
constexpr std::size_t OFS_ID_SIZE = 33;
constexpr std::size_t OFS_OFFSET_SIZE = 34;
constexpr std::size_t OFS_LENGTH_SIZE = 35;

// Each entry's data repeat its own id, high byte first, and end in 0xEE, so a lookup that lands on
// the wrong entry shows in the bytes: id 0x7FFF gives 7F FF EE. Three bytes are padded to four in
// the data area, which is where the 12 data bytes for three ids come from in the tests below.
std::vector<PackageEntry> entriesWithIds(const std::vector<std::uint16_t>& i_ids)
{
    std::vector<PackageEntry> entries;
    for (std::uint16_t id : i_ids) {
        entries.push_back({id, {static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id), 0xEE}});
    }
    return entries;
}

// Copies the entry's bytes out and hands the return code back through o_rc. A miss returns an
// empty vector, just as an entry of length zero would, so a caller that must tell the two apart
// has to look at o_rc.
Bytes entryData(const PackageC& i_package, std::uint16_t i_id, int& o_rc)
{
    // Both outputs start at values that a miss must not leave behind, so the checks below hold
    // only if findEntry itself resets them to null and zero.
    const std::uint8_t* data = reinterpret_cast<const std::uint8_t*>(1);
    std::uint16_t length = 99;
    o_rc = i_package.findEntry(i_id, data, length);
    if (o_rc != 0) {
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(length, 0);
        return {};
    }
    return Bytes(data, data + length);
}

class PackageTest : public support::QuietTest {};

// The data stay in the order the items were given, 5, 2, 9, while the index is sorted to 2, 5, 9;
// only the offsets tie the two together. Texts take two bytes a character plus a two-byte
// terminator: "a" is 4 bytes, "bc" 6 and the empty text 2, hence the offsets 0, 4 and 10 and a
// data area of 12.
TEST_F(PackageTest, WriterLaysOutTextsInItemOrderWithASortedIndex)
{
    const Bytes pkg = support::buildPackage(
        {{5, support::encodeText(u"a")}, {2, support::encodeText(u"bc")}, {9, support::encodeText(u"")}},
        PackageKind::Texts, true);

    // Compared byte for byte and not through the reader, because a mistake that writer and reader
    // share would pass a round trip unnoticed.
    const Bytes expectedHeader = {
        'P', 'C', 'K', 'G', 'T', 'E', 'X', 'T', 'T', 'E', 'X', 'T', 'T', 'A', 'B', '1',
        0x01, 0x00,             // version
        0x00, 0x01,             // flags: sorted
        0x00, 40,               // header size
        0x00, 0x00, 0x00, 24,   // index size
        0x00, 0x00, 0x00, 12,   // data size
        0x00, 3,                // entries
        8, 2, 4, 2,             // geometry
        0, 0, 0, 0,             // reserved
    };
    ASSERT_EQ(pkg.size(), 40u + 24u + 12u);
    EXPECT_EQ(Bytes(pkg.begin(), pkg.begin() + 40), expectedHeader);
    const Bytes expectedIndex = {
        0, 2, 0, 0, 0, 4, 0, 6,  // id 2 at 4, 6 bytes
        0, 5, 0, 0, 0, 0, 0, 4,  // id 5 at 0, 4 bytes
        0, 9, 0, 0, 0, 10, 0, 2, // id 9 at 10, 2 bytes
    };
    EXPECT_EQ(Bytes(pkg.begin() + 40, pkg.begin() + 64), expectedIndex);
    const Bytes expectedData = {0, 'a', 0, 0, 0, 'b', 0, 'c', 0, 0, 0, 0};
    EXPECT_EQ(Bytes(pkg.begin() + 64, pkg.end()), expectedData);
}

// The three-byte entry is stored in four bytes and the one-byte entry in two, so the data area is
// 6 bytes. The index keeps 3 and 1, and a lookup therefore does not hand out the padding.
TEST_F(PackageTest, OddLengthEntryIsPaddedButKeepsItsLength)
{
    const Bytes pkg = support::buildPackage({{1, {0xA1, 0xA2, 0xA3}}, {2, {0xB1}}}, PackageKind::Fonts, false);
    ASSERT_EQ(pkg.size(), 40u + 16u + 6u);
    EXPECT_EQ(Bytes(pkg.begin() + 56, pkg.end()), (Bytes{0xA1, 0xA2, 0xA3, 0x00, 0xB1, 0x00}));
    PackageC reader;
    ASSERT_EQ(reader.attach(pkg.data(), static_cast<std::uint32_t>(pkg.size())), 0);
    int rc = 0;
    EXPECT_EQ(entryData(reader, 1, rc), (Bytes{0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(entryData(reader, 2, rc), (Bytes{0xB1}));
    EXPECT_EQ(reader.getFlags() & PackageC::FLAG_SORTED, 0);
}

// Without entries there is neither index nor data, so 40 bytes must attach, and a lookup must miss
// instead of reading behind the header.
TEST_F(PackageTest, EmptyPackageIsItsHeaderAlone)
{
    const Bytes pkg = support::buildPackage({}, PackageKind::Dialogs, true);
    ASSERT_EQ(pkg.size(), 40u);
    PackageC reader;
    ASSERT_EQ(reader.attach(pkg.data(), 40), 0);
    EXPECT_TRUE(reader.isEmpty());
    int rc = 0;
    entryData(reader, 0, rc);
    EXPECT_EQ(rc, -1);
    // The name fills its eight header bytes, here with a trailing blank, and the version follows
    // at once with no terminator between; hence a comparison by length.
    EXPECT_EQ(std::memcmp(reader.getName(), "DIALOGS ", 8), 0);
    EXPECT_EQ(reader.getTotalSize(), 40u);
}

TEST_F(PackageTest, WriterRefusesWhatTheIndexCannotHold)
{
    // One byte longer than a plain entry may be.
    const Bytes big(PackageC::MAX_ENTRY_LENGTH + 1, 0x55);
    PackageItem item{1, big.data(), static_cast<std::uint32_t>(big.size())};
    PackageC writer;
    EXPECT_EQ(writer.build(&item, 1, &DefaultMapEntryAccessorC::getInstance(), 2), -1);
    EXPECT_FALSE(writer.isAttached());
    // Only a whole package, which states its own size, may go beyond.
    item.selfSized = true;
    // The flag alone does not lift the limit: these bytes are all 0x55 and hold no package that
    // could state its size.
    EXPECT_EQ(writer.build(&item, 1, &DefaultMapEntryAccessorC::getInstance(), 2), -1);
    item.selfSized = false;

    item.length = PackageC::MAX_ENTRY_LENGTH;
    EXPECT_EQ(writer.build(&item, 1, &DefaultMapEntryAccessorC::getInstance(), 2), 0);
    // The longest entry has the odd length 65535, which alignment 2 pads to 65536; the header and
    // a single index entry come on top.
    EXPECT_EQ(writer.getSize(), 40u + 8u + 65536u);
    writer.release();

    std::vector<PackageItem> many(PackageC::MAX_ENTRIES + 1);
    EXPECT_EQ(writer.build(many.data(), static_cast<std::uint32_t>(many.size()),
                           &DefaultMapEntryAccessorC::getInstance(), 2),
              -1);
    EXPECT_FALSE(writer.isAttached());
}

// write is all or nothing. The target is filled with 0xCC beforehand, so even one byte written by
// the call that is a byte short would show.
TEST_F(PackageTest, WriteNeedsTheWholeSize)
{
    const std::uint8_t data[] = {1, 2, 3, 4};
    PackageItem item{7, data, sizeof data};
    PackageC writer;
    ASSERT_EQ(writer.build(&item, 1, &DefaultMapEntryAccessorC::getInstance(), 2), 0);
    Bytes out(writer.getSize(), 0xCC);
    EXPECT_EQ(writer.write(out.data(), static_cast<std::uint32_t>(out.size() - 1)), -1);
    EXPECT_EQ(out, Bytes(out.size(), 0xCC));
    EXPECT_EQ(writer.write(out.data(), static_cast<std::uint32_t>(out.size())), 0);
    EXPECT_EQ(Bytes(out.end() - 4, out.end()), Bytes(data, data + 4));
    writer.release();
    // After release() there is nothing left to write. This refusal and the one above come by
    // return code alone, as the count of failed checks below stays zero.
    EXPECT_EQ(writer.write(out.data(), static_cast<std::uint32_t>(out.size())), -1);
    EXPECT_EQ(plat::assertFailures(), 0);
}

// The ids go in as 9, 1, 5 and are searched as 1, 5, 9. The misses cover the place before the
// first id, a gap between two, the place behind the last and the top of the id range.
TEST_F(PackageTest, SortedIndexOneFiveNineFindsFiveAndMissesSixAndTen)
{
    const Bytes pkg = support::buildPackage(entriesWithIds({9, 1, 5}), PackageKind::Texts, true);
    PackageC reader;
    ASSERT_EQ(reader.attach(pkg.data(), static_cast<std::uint32_t>(pkg.size())), 0);
    int rc = 0;
    EXPECT_EQ(entryData(reader, 5, rc), (Bytes{0, 5, 0xEE}));
    EXPECT_EQ(rc, 0);
    for (std::uint16_t missing : {0, 6, 10, 0xFFFF}) {
        entryData(reader, missing, rc);
        EXPECT_EQ(rc, -1) << missing;
    }
}

// The halving must reach every entry and miss every gap for odd and even
// counts alike; an off-by-one in the middle choice shows as a miss here.
TEST_F(PackageTest, SortedLookupFindsEveryIdAndNoGapForOddAndEvenCounts)
{
    // Counts from 1 to 17 lie on both sides of the powers 2, 4, 8 and 16, where the number of
    // halving steps changes.
    for (std::uint16_t count = 1; count <= 17; ++count) {
        std::vector<std::uint16_t> ids;
        for (std::uint16_t i = 0; i < count; ++i) {
            // Steps of four from 10 leave a gap behind each id. With count 3 the ids are 10, 14
            // and 18, and the last is then replaced by 65535.
            ids.push_back(static_cast<std::uint16_t>(10 + 4 * i));
        }
        ids.back() = 0xFFFF; // the top of the id space as well
        const Bytes pkg = support::buildPackage(entriesWithIds(ids), PackageKind::Texts, true);
        PackageC reader;
        ASSERT_EQ(reader.attach(pkg.data(), static_cast<std::uint32_t>(pkg.size())), 0);
        int rc = 0;
        for (std::uint16_t id : ids) {
            const Bytes found = entryData(reader, id, rc);
            ASSERT_EQ(rc, 0) << "count " << count << " id " << id;
            EXPECT_EQ(found, (Bytes{static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id), 0xEE}));
            // 0xFFFF + 1 would wrap to 0, which is not a gap behind an entry.
            if (id != 0xFFFF) {
                entryData(reader, static_cast<std::uint16_t>(id + 1), rc);
                EXPECT_EQ(rc, -1) << "count " << count << " id " << id + 1;
            }
        }
        // 9 is below every id in use, so the search has to run out at the front of the index.
        entryData(reader, 9, rc);
        EXPECT_EQ(rc, -1) << "count " << count;
    }
}

// A part beyond the index's 16-bit length is stored with the length
// saturated; it states its own size and may reach to the end of the data
// area that holds it, never past it into bytes that follow the package.
TEST_F(PackageTest, SubPackageBeyondSixtyFourKilobytesIsBoundedByTheRestOfThePackage)
{
    // Forty dialogs of 2000 bytes give 80000 data bytes; with 320 index bytes and the header the
    // inner package is 80360 bytes long, well past what a 16-bit length can state.
    std::vector<PackageEntry> dialogs;
    for (std::uint16_t id = 1; id <= 40; ++id) {
        dialogs.push_back({id, Bytes(2000, static_cast<std::uint8_t>(id))});
    }
    Bytes inner = support::buildPackage(dialogs, PackageKind::Dialogs, true);
    ASSERT_GT(inner.size(), PackageC::MAX_ENTRY_LENGTH);
    // The small entry goes first, so the large part starts inside the outer data area and its
    // bound has to take that offset into account.
    const Bytes master = support::buildPackage({{2, {1, 2, 3, 4}}, {1, inner}}, PackageKind::Layout, false);
    PackageC outer;
    ASSERT_EQ(outer.attach(master.data(), static_cast<std::uint32_t>(master.size())), 0);
    int rc = 0;
    // A plain lookup can only report the saturated length, 65535 of the 80360 bytes. The whole
    // part is reached through attachSubPackage, which goes by the size in the part's own header.
    EXPECT_EQ(entryData(outer, 1, rc).size(), PackageC::MAX_ENTRY_LENGTH);

    PackageC sub;
    ASSERT_EQ(outer.attachSubPackage(1, sub), PackageC::SUB_ATTACHED);
    EXPECT_EQ(sub.getNumOfEntries(), 40);
    EXPECT_EQ(entryData(sub, 40, rc), Bytes(2000, 40));
    // Entry 2 exists but holds 1, 2, 3, 4 and no magic, which is a different answer from an id
    // that is not there. sub is still attached from the call above, so this also shows that a
    // refusal lets go of the earlier part.
    EXPECT_EQ(outer.attachSubPackage(2, sub), PackageC::SUB_NOT_PACKAGE);
    EXPECT_FALSE(sub.isAttached());
    // Attached once more so that the missing id, too, is tried with a sub that has something to
    // let go of.
    ASSERT_EQ(outer.attachSubPackage(1, sub), PackageC::SUB_ATTACHED);
    EXPECT_EQ(outer.attachSubPackage(3, sub), PackageC::SUB_MISSING);
    EXPECT_FALSE(sub.isAttached());

    // Four bytes more than the part holds, which the buffer has behind the
    // package: they are not the package's, and the part is refused.
    const std::uint32_t dataSize = (std::uint32_t{inner[OFS_DATA_SIZE]} << 24) |
                                   (std::uint32_t{inner[OFS_DATA_SIZE + 1]} << 16) |
                                   (std::uint32_t{inner[OFS_DATA_SIZE + 2]} << 8) | inner[OFS_DATA_SIZE + 3];
    // Puts the enlarged size back high byte first, with shifts of 24, 16, 8 and 0: 80000 becomes
    // 80004, stored as 00 01 38 84.
    for (int i = 0; i < 4; ++i) {
        inner[OFS_DATA_SIZE + i] = static_cast<std::uint8_t>((dataSize + 4) >> (24 - 8 * i));
    }
    Bytes padded = support::buildPackage({{2, {1, 2, 3, 4}}, {1, inner}}, PackageKind::Layout, false);
    // With 16 spare bytes the overstated end still lies inside the buffer. A check against the
    // buffer's size would accept it; only one against the outer data area refuses it.
    padded.resize(padded.size() + 16, 0);
    ASSERT_EQ(outer.attach(padded.data(), static_cast<std::uint32_t>(padded.size())), 0);
    EXPECT_EQ(outer.attachSubPackage(1, sub), PackageC::SUB_DAMAGED);
    EXPECT_FALSE(sub.isAttached());
}

// The two entries with id 7 differ in their data alone. An unsorted index keeps the order of the
// items, so a search from the front has to come back with 0x71.
TEST_F(PackageTest, UnsortedLookupYieldsTheFirstOfEqualIds)
{
    const Bytes pkg = support::buildPackage({{3, {0x03}}, {7, {0x71}}, {7, {0x72}}}, PackageKind::Fonts, false);
    PackageC reader;
    ASSERT_EQ(reader.attach(pkg.data(), static_cast<std::uint32_t>(pkg.size())), 0);
    int rc = 0;
    EXPECT_EQ(entryData(reader, 7, rc), Bytes{0x71});
    entryData(reader, 8, rc);
    EXPECT_EQ(rc, -1);
}

TEST_F(PackageTest, GetEntryWalksTheIndexAndRefusesBeyondIt)
{
    // Unsorted, so the index keeps 4 before 2 and position 1 is id 2.
    const Bytes pkg = support::buildPackage(entriesWithIds({4, 2}), PackageKind::Fonts, false);
    PackageC reader;
    ASSERT_EQ(reader.attach(pkg.data(), static_cast<std::uint32_t>(pkg.size())), 0);
    std::uint16_t id = 0;
    const std::uint8_t* data = nullptr;
    std::uint16_t length = 0;
    ASSERT_EQ(reader.getEntry(1, id, data, length), 0);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(length, 3);
    // 2 equals the number of entries and is thus the first position beyond the index. The refusal
    // also clears the data pointer and, unlike a lookup that misses, is reported with the text of
    // the failed condition.
    EXPECT_EQ(reader.getEntry(2, id, data, length), -1);
    EXPECT_EQ(data, nullptr);
    EXPECT_NE(m_debug.text().find("index<getNumOfEntries()"), std::string::npos);
}

TEST_F(PackageTest, EntryFieldSizesOtherThanTwoFourTwoAreRefused)
{
    const Bytes good = support::buildPackage(entriesWithIds({1}), PackageKind::Texts, true);
    for (std::size_t field : {OFS_ID_SIZE, OFS_OFFSET_SIZE, OFS_LENGTH_SIZE}) {
        Bytes pkg = good;
        // Swaps each width for the other one in use: id and length go from 2 to 4, the offset from
        // 4 to 2. The altered header still looks plausible, so only an exact check of each field
        // refuses it.
        pkg[field] = 4 == pkg[field] ? 2 : 4;
        PackageC reader;
        EXPECT_EQ(reader.attach(pkg.data(), static_cast<std::uint32_t>(pkg.size())), -1) << field;
        EXPECT_FALSE(reader.isAttached());
        // isValid() speaks of the object and not of the bytes offered: a reader that refused a
        // package is unattached and still valid.
        EXPECT_TRUE(reader.isValid());
    }
}

TEST_F(PackageTest, OnlyTheMagicMakesAPackage)
{
    const std::uint8_t magic[] = {'P', 'C', 'K', 'G'};
    EXPECT_TRUE(PackageC::isPackage(magic, 4));
    EXPECT_FALSE(PackageC::isPackage(magic, 3));
    const std::uint8_t other[] = {'P', 'C', 'K', 'H'};
    EXPECT_FALSE(PackageC::isPackage(other, 4));
    // Checked before the null call, because wrong or too few bytes are an ordinary "no", whereas a
    // null pointer is reported as a failed check.
    EXPECT_EQ(plat::assertFailures(), 0);
    EXPECT_FALSE(PackageC::isPackage(nullptr, 4));
    EXPECT_NE(m_debug.text().find("NULL != pPackageHeader"), std::string::npos);
}

// Each case states a header that points outside the bytes it came with;
// the reader must refuse the whole package rather than read through it.
TEST_F(PackageTest, HeaderSizesOrOffsetsOutsideTheBufferAreRefused)
{
    const Bytes good = support::buildPackage(entriesWithIds({1, 2, 3}), PackageKind::Texts, true);
    const std::uint32_t goodSize = static_cast<std::uint32_t>(good.size());
    ASSERT_EQ(goodSize, 40u + 24u + 12u);
    struct Case {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    // The package is 76 bytes: header 40, index 24, data 12. Most cases miss by little: an index
    // of 37 ends at 77, data of 13 end at 77, four entries need 32 index bytes, a stride of 9
    // needs 27, and the third entry at offset 8 with length 5 ends at 13. The wrapping cases give
    // small sums in 32 bits, such as 40 + 0xFFFFFFF0 = 24, which would pass a bounds check that
    // adds first.
    const Case cases[] = {
        {"header size below the header", OFS_HEADER_SIZE, {0, 39}},
        {"header size beyond the buffer", OFS_HEADER_SIZE, {0xFF, 0xFF}},
        {"index beyond the buffer", OFS_INDEX_SIZE, {0, 0, 0, 25 + 12}},
        {"index size wrapping", OFS_INDEX_SIZE, {0xFF, 0xFF, 0xFF, 0xF0}},
        {"data beyond the buffer", OFS_DATA_SIZE, {0, 0, 0, 13}},
        {"data size wrapping", OFS_DATA_SIZE, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"more entries than the index", OFS_COUNT, {0, 4}},
        {"entry stride below an entry", OFS_ENTRY_SIZE, {7}},
        {"entry stride beyond the index", OFS_ENTRY_SIZE, {9}},
        {"entry offset beyond the data", 40 + 2, {0, 0, 0, 12}},
        {"entry offset wrapping", 40 + 8 + 2, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"entry length beyond the data", 40 + 16 + 6, {0, 5}},
    };
    for (const Case& c : cases) {
        Bytes pkg = good;
        std::copy(c.bytes.begin(), c.bytes.end(), pkg.begin() + static_cast<std::ptrdiff_t>(c.offset));
        PackageC reader;
        EXPECT_EQ(reader.attach(pkg.data(), goodSize), -1) << c.what;
        EXPECT_FALSE(reader.isAttached()) << c.what;
        // A refused attach must leave nothing to search, so even id 1, which the bytes do contain,
        // is a miss.
        int rc = 0;
        entryData(reader, 1, rc);
        EXPECT_EQ(rc, -1) << c.what;
    }
    // Data size smaller than the buffer is fine: a package may sit in a
    // larger block.
    Bytes padded = good;
    padded.resize(good.size() + 10, 0xAA);
    PackageC reader;
    EXPECT_EQ(reader.attach(padded.data(), static_cast<std::uint32_t>(padded.size())), 0);
}

TEST_F(PackageTest, PackageCutShortAnywhereIsRefused)
{
    const Bytes good = support::buildPackage(entriesWithIds({1, 2, 3}), PackageKind::Texts, true);
    // Tries each length from 0 to 75 of the 76 bytes, so the cut falls in the header, the index,
    // the data and, last, in the padding byte of the final entry.
    for (std::uint32_t len = 0; len < good.size(); ++len) {
        PackageC reader;
        EXPECT_EQ(reader.attach(good.data(), len), -1) << len;
        EXPECT_FALSE(reader.isAttached());
    }
}

TEST_F(PackageTest, AttachedPackageIsNeverChanged)
{
    // Unsorted, with 3 before 1, so that sorting would visibly move index entries if it wrote to
    // the attached bytes.
    const Bytes good = support::buildPackage(entriesWithIds({3, 1}), PackageKind::Fonts, false);
    Bytes pkg = good;
    PackageC reader;
    ASSERT_EQ(reader.attach(pkg.data(), static_cast<std::uint32_t>(pkg.size())), 0);
    reader.setFlags(PackageC::FLAG_SORTED);
    reader.setType(0);
    reader.setName("XXXXXXXX");
    reader.sortIndex();
    EXPECT_EQ(pkg, good);
    // One failed check for each of the four calls above: on an attached package a change is
    // reported, not silently dropped.
    EXPECT_EQ(plat::assertFailures(), 4);
}

TEST_F(PackageTest, BuildingAgainOrAttachingReleasesTheOwnBuffer)
{
    const std::uint8_t data[] = {1};
    PackageItem item{1, data, 1};
    PackageC package;
    ASSERT_EQ(package.build(&item, 1, &DefaultMapEntryAccessorC::getInstance(), 2), 0);
    // No release() stands between the builds or before the attach, so each call has to give up the
    // buffer of the one before by itself.
    ASSERT_EQ(package.build(&item, 1, &DefaultMapEntryAccessorC::getInstance(), 2), 0);
    const Bytes other = support::buildPackage({}, PackageKind::Fonts, false);
    // other is declared after package and therefore destroyed first; the detach below lets go of
    // its bytes while they still exist.
    ASSERT_EQ(package.attach(other.data(), static_cast<std::uint32_t>(other.size())), 0);
    EXPECT_TRUE(package.isValid());
    package.detach();
    EXPECT_EQ(plat::assertFailures(), 0);
}

TEST_F(PackageTest, SortIndexOrdersIdsAsUnsignedNumbers)
{
    // As signed 16-bit numbers 0x8000 and 0xFFFF would be negative and sort to the front. The
    // sorted search relies on the same unsigned order.
    const Bytes pkg = support::buildPackage(entriesWithIds({0x8000, 0x7FFF, 0xFFFF, 0}), PackageKind::Texts, true);
    PackageC reader;
    ASSERT_EQ(reader.attach(pkg.data(), static_cast<std::uint32_t>(pkg.size())), 0);
    std::vector<std::uint16_t> order;
    for (std::uint16_t i = 0; i < reader.getNumOfEntries(); ++i) {
        std::uint16_t id = 0;
        const std::uint8_t* data = nullptr;
        std::uint16_t length = 0;
        reader.getEntry(i, id, data, length);
        order.push_back(id);
        // The data did not move with the index.
        EXPECT_EQ(readBe16(data), id);
    }
    EXPECT_EQ(order, (std::vector<std::uint16_t>{0, 0x7FFF, 0x8000, 0xFFFF}));
}

// Header, index and data held apart: looked up as one package, and refused
// like a package in one buffer when the parts do not agree.
TEST_F(PackageTest, SeparatelyHeldPartsAreReadAsOnePackage)
{
    const Bytes good = support::buildPackage(entriesWithIds({1, 2, 3}), PackageKind::Texts, true);
    // Cut at 40 and 64, where the index and the data begin, and copied into separate buffers so
    // that no part can be reached by running on from another.
    const Bytes header(good.begin(), good.begin() + 40);
    const Bytes index(good.begin() + 40, good.begin() + 64);
    const Bytes data(good.begin() + 64, good.end());
    PackageC reader;
    ASSERT_EQ(reader.attach(header.data(), index.data(), 24, data.data(), 12), 0);
    int rc = -1;
    EXPECT_EQ(entryData(reader, 2, rc), (Bytes{0, 2, 0xEE}));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(reader.getTotalSize(), good.size());
    Bytes written(good.size());
    // write joins the three parts in their order again, and the result equals the package they
    // were cut from.
    ASSERT_EQ(reader.write(written.data(), static_cast<std::uint32_t>(written.size())), 0);
    EXPECT_EQ(written, good);
    EXPECT_EQ(plat::assertFailures(), 0);

    struct Case {
        const char* what;
        const std::uint8_t* header;
        const std::uint8_t* index;
        std::uint32_t indexSize;
        const std::uint8_t* data;
        std::uint32_t dataSize;
    };
    Bytes notPackage = header;
    notPackage[3] = 'X';
    // Three entries need 24 index bytes, so 23 is one short. The last entry covers data bytes 8 to
    // 10 and needs 11, so 10 is one short as well.
    const Case cases[] = {
        {"no header", nullptr, index.data(), 24, data.data(), 12},
        {"no index", header.data(), nullptr, 24, data.data(), 12},
        {"no data", header.data(), index.data(), 24, nullptr, 12},
        {"not a package", notPackage.data(), index.data(), 24, data.data(), 12},
        {"index shorter than its entries", header.data(), index.data(), 23, data.data(), 12},
        {"data shorter than the last entry", header.data(), index.data(), 24, data.data(), 10},
    };
    // The reader is still attached from above when the first case runs, so a refused attach must
    // also drop the package held before.
    for (const Case& c : cases) {
        EXPECT_EQ(reader.attach(c.header, c.index, c.indexSize, c.data, c.dataSize), -1) << c.what;
        EXPECT_FALSE(reader.isAttached()) << c.what;
        EXPECT_TRUE(reader.isValid()) << c.what;
    }
}

// The geometry setters of a built package: a geometry that still fits the
// buffer is taken and read back; one that would point outside it is refused
// and the package reads as before.
TEST_F(PackageTest, GeometrySettersTakeOnlyWhatFitsTheBuiltBuffer)
{
    const std::uint8_t a[] = {'a', 'a'};
    const std::uint8_t b[] = {'b'};
    const PackageItem items[] = {{7, a, 2}, {9, b, 1}};
    PackageC package;
    // Alignment 4 puts "aa" at offset 0 and "b" at offset 4, each padded to four bytes: 8 data
    // bytes behind 16 index bytes, in a buffer of 64.
    ASSERT_EQ(package.build(items, 2, &DefaultMapEntryAccessorC::getInstance(), 4), 0);
    ASSERT_EQ(package.getIndexSize(), 16u);
    ASSERT_EQ(package.getDataSize(), 8u);

    // Fewer entries, a smaller data area: both still fit.
    package.setNumOfEntries(1);
    EXPECT_EQ(package.getNumOfEntries(), 1);
    int rc = 0;
    entryData(package, 9, rc);
    EXPECT_EQ(rc, -1) << "the second entry is no longer counted";
    package.setDataSize(4);
    // Four data bytes fit only because the second entry, which lies at offset 4, was taken out of
    // the count first. The index keeps its 16 bytes although one entry is counted, as the total
    // shows.
    EXPECT_EQ(package.getDataSize(), 4u);
    EXPECT_EQ(package.getTotalSize(), 40u + 16u + 4u);
    EXPECT_EQ(plat::assertFailures(), 0);

    struct Case {
        const char* what;
        void (*set)(PackageC&);
    };
    // Measured against the 64-byte buffer: a header of 60 puts the end at 60 + 16 + 4 = 80, and
    // data of 9 end at 65. One data byte is too few for the two of entry 7, three entries need 24
    // index bytes, and a stride of 17 exceeds the 16 there are.
    const Case refused[] = {
        {"header size below the header", [](PackageC& p) { p.setHeaderSize(39); }},
        {"header size moving the index past the buffer", [](PackageC& p) { p.setHeaderSize(60); }},
        {"index past the buffer", [](PackageC& p) { p.setIndexSize(0xFFFFFFF0u); }},
        {"data past the buffer", [](PackageC& p) { p.setDataSize(9); }},
        {"data shorter than the counted entry", [](PackageC& p) { p.setDataSize(1); }},
        {"more entries than the index holds", [](PackageC& p) { p.setNumOfEntries(3); }},
        {"entry stride below an entry", [](PackageC& p) { p.setMapEntrySize(7); }},
        {"entry stride past the index", [](PackageC& p) { p.setMapEntrySize(17); }},
        {"id size", [](PackageC& p) { p.setIdSize(4); }},
        {"offset size", [](PackageC& p) { p.setOffsetSize(2); }},
        {"length size", [](PackageC& p) { p.setLengthSize(4); }},
    };
    // The same package goes through all the cases, so every getter is compared after each one: a
    // refused setter must not leave even a part of its change behind.
    for (const Case& c : refused) {
        c.set(package);
        EXPECT_EQ(package.getHeaderSize(), 40) << c.what;
        EXPECT_EQ(package.getIndexSize(), 16u) << c.what;
        EXPECT_EQ(package.getDataSize(), 4u) << c.what;
        EXPECT_EQ(package.getNumOfEntries(), 1) << c.what;
        EXPECT_EQ(package.getMapEntrySize(), 8) << c.what;
        EXPECT_EQ(package.getIdSize(), 2) << c.what;
        EXPECT_EQ(package.getOffsetSize(), 4) << c.what;
        EXPECT_EQ(package.getLengthSize(), 2) << c.what;
        EXPECT_EQ(entryData(package, 7, rc), (Bytes{'a', 'a'})) << c.what;
    }
    // What was written reads back with the reader's own checks.
    Bytes written(package.getTotalSize());
    ASSERT_EQ(package.write(written.data(), static_cast<std::uint32_t>(written.size())), 0);
    PackageC reader;
    ASSERT_EQ(reader.attach(written.data(), static_cast<std::uint32_t>(written.size())), 0);
    EXPECT_EQ(entryData(reader, 7, rc), (Bytes{'a', 'a'}));

    // An attached package is never written through.
    const Bytes before = written;
    reader.setNumOfEntries(0);
    reader.setIndexSize(0);
    EXPECT_EQ(written, before);
    // Two failed checks for the two setters called on the attached package, which leaves none for
    // the refusals on the built one: those are silent.
    EXPECT_EQ(plat::assertFailures(), 2);
    package.release();
}

} // namespace
