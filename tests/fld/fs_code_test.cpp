/*
 * Checks how code list entries are stored, found again by number or by pattern, walked with an
 * iterator and deleted. Helpers store an entry and hand back its address, and the tests follow
 * that address through FSCodeListC, FSCodeIteratorC or a fresh FSCodeListEntryC. Deleting an entry
 * is logical, so searches and walks have to skip the deleted copy. The order of storing matters,
 * since it decides which match comes first.
 */
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/fs_code.h"
#include "record_helpers.h"

namespace {

using fldtest::storedBytes;
using CodeListTest = fldtest::FlashTest;

// Returns an invalid address when the store fails, so a caller can check the result with isValid.
FSAddressC storeEntry(const char* i_pCode, std::int16_t i_sCodeNo = FSCodeListEntryC::NO_CODE_NO)
{
    FSCodeListEntryC entry;
    entry.setCode(i_pCode);
    entry.setShortcut(i_sCodeNo);
    return entry.store() ? entry.getRecId() : FSAddressC();
}

// ASSERT needs a function returning void, and a failure here ends this helper but not the test
// that called it.
void logDelete(const FSAddressC& i_address)
{
    FSCodeListEntryC entry;
    ASSERT_TRUE(entry.restore(i_address));
    ASSERT_TRUE(entry.logDelete());
}

// Returns a copy of the text, as the entry goes away on return. A marker text stands for an
// address that cannot be restored, which lets a table of expected codes cover the case of no
// match.
std::string codeAt(const FSAddressC& i_address)
{
    FSCodeListEntryC entry;
    return entry.restore(i_address) ? entry.getCode() : "<none>";
}

TEST_F(CodeListTest, NewEntryStreamsAllEightEmptyAttributeGroupsIntoTheCodeListFile)
{
    const FSAddressC address = storeEntry("");
    ASSERT_TRUE(address.isValid());
    // Type 20, then the missing number -1 as two bytes, the attribute count 0 and two more zero
    // bytes; eight groups of four zeros follow, 6 + 8 * 4 = 38.
    std::vector<std::uint8_t> expected = {20, 0xFF, 0xFF, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        expected.insert(expected.end(), {0, 0, 0, 0});
    }
    EXPECT_EQ(38u, expected.size());
    EXPECT_EQ(expected, storedBytes(address));
    EXPECT_STREQ("CodeListBlock", FlashBlockManagerC::get()->getFileName(address));
    EXPECT_EQ(FS_TAG_CODE, FlashBlockManagerC::get()->getFileTag(address));
}

TEST_F(CodeListTest, EntryRoundTripsWithCountTypeAndModeBytesSignExtended)
{
    FSCodeListEntryC entry;
    // Twenty characters go in and the first sixteen come back.
    entry.setCode("TREEABCDEFGHIJKLMNOP");
    entry.setDescription("oak");
    entry.setShortcut(200);
    entry.setAttributeCount(2);
    entry.setAttributeName(0, "height");
    entry.setAttributeDefault(0, "12");
    // One byte is stored: 200 is 0xC8 and reads back as 200 - 256 = -56. In the same way 300 keeps
    // its low byte 0x2C, which is 44.
    entry.setAttributeType(0, 200);
    entry.setAttributeMode(0, FSCodeListEntryC::ATTRIB_MANDATORY);
    // Group 7 is set although the count is 2; the count does not limit which groups are stored.
    entry.setAttributeName(7, "last");
    entry.setAttributeType(7, 300);
    entry.setAttributeMode(7, FSCodeListEntryC::ATTRIB_HIDDEN);
    ASSERT_TRUE(entry.store());

    const std::vector<std::uint8_t> bytes = storedBytes(entry.getRecId());
    ASSERT_GE(bytes.size(), 4u);
    // 200 is 0x00C8, low byte first.
    EXPECT_EQ(0xC8, bytes[1]);
    EXPECT_EQ(0x00, bytes[2]);
    EXPECT_EQ(2, bytes[3]);

    FSCodeListEntryC copy;
    ASSERT_TRUE(copy.restore(entry.getRecId()));
    EXPECT_STREQ("TREEABCDEFGHIJKL", copy.getCode());
    EXPECT_STREQ("oak", copy.getDescription());
    EXPECT_EQ(200, copy.getCodeNo());
    EXPECT_EQ(2, copy.getAttribCount());
    EXPECT_STREQ("height", copy.getAttribName(0));
    EXPECT_STREQ("12", copy.getAttribDefault(0));
    EXPECT_EQ(-56, copy.getAttribType(0));
    EXPECT_EQ(1, copy.getAttribFlags(0));
    EXPECT_STREQ("last", copy.getAttribName(7));
    EXPECT_EQ(44, copy.getAttribType(7));
    EXPECT_EQ(2, copy.getAttribFlags(7));
    EXPECT_STREQ("", copy.getAttribName(3));
}

TEST_F(CodeListTest, AttributeIndexesBeyondSevenReadNothingAndChangeOnlyTheStoredFlag)
{
    const FSAddressC address = storeEntry("A");
    FSCodeListEntryC entry;
    ASSERT_TRUE(entry.restore(address));
    ASSERT_TRUE(entry.isStored());
    // Index 8 is the first past the eight groups. The entry counts as changed although nothing in
    // it is.
    entry.setAttributeName(8, "x");
    EXPECT_FALSE(entry.isStored());
    entry.setAttributeDefault(8, "x");
    entry.setAttributeType(8, 5);
    entry.setAttributeMode(8, 5);
    EXPECT_EQ(nullptr, entry.getAttribName(8));
    EXPECT_EQ(nullptr, entry.getAttribDefault(8));
    EXPECT_EQ(0, entry.getAttribType(8));
    EXPECT_EQ(0, entry.getAttribFlags(8));
    ASSERT_TRUE(entry.store());
    EXPECT_EQ(storedBytes(address), storedBytes(entry.getRecId()));
}

TEST_F(CodeListTest, CodeNumbersAreFoundAsStoredSixteenBitValues)
{
    // The name record is no entry and must not be returned by a search by number.
    FSCodeListInfoC name;
    name.setName("LIST");
    ASSERT_TRUE(name.store());
    const FSAddressC none = storeEntry("NONE");
    const FSAddressC five = storeEntry("FIVE", 5);
    const FSAddressC big = storeEntry("BIG", 200);
    const FSAddressC negative = storeEntry("NEG", -300);

    FSAddressC found;
    EXPECT_TRUE(FSCodeListC::findCodeNo(200, found));
    EXPECT_EQ(big, found);
    EXPECT_TRUE(FSCodeListC::findCodeNo(-300, found));
    EXPECT_EQ(negative, found);
    // An entry without a number is stored as -1 and can be searched for as such.
    EXPECT_TRUE(FSCodeListC::findCodeNo(-1, found));
    EXPECT_EQ(none, found);
    EXPECT_FALSE(FSCodeListC::findCodeNo(7, found));
    // A failed search also resets the address, which still held the last hit.
    EXPECT_FALSE(found.isValid());
    EXPECT_EQ(5, FSCodeListC::getStoredCodeNo(five));
    EXPECT_EQ(-1, FSCodeListC::getStoredCodeNo(FSAddressC()));

    // The caller owns the loaded entry.
    std::unique_ptr<FSCodeListEntryC> pEntry(FSCodeListC::loadCode(200));
    ASSERT_NE(nullptr, pEntry);
    EXPECT_STREQ("BIG", pEntry->getCode());
    EXPECT_EQ(big, pEntry->getRecId());
    EXPECT_EQ(nullptr, FSCodeListC::loadCode(7));
}

TEST_F(CodeListTest, ChangedEntryAnswersForItsNumberNotItsDeletedCopy)
{
    const FSAddressC old = storeEntry("OLD", 12);
    const FSAddressC changed = storeEntry("NEW", 12);
    // Until here two entries carry number 12; deleting the old one leaves the changed one to
    // answer.
    logDelete(old);
    FSAddressC found;
    ASSERT_TRUE(FSCodeListC::findCodeNo(12, found));
    EXPECT_EQ(changed, found);
    logDelete(changed);
    EXPECT_FALSE(FSCodeListC::findCodeNo(12, found));
    EXPECT_EQ(nullptr, FSCodeListC::loadCode(12));
}

TEST_F(CodeListTest, CodeIteratorWalksLiveEntriesOnly)
{
    FSCodeListInfoC name;
    name.setName("LIST");
    ASSERT_TRUE(name.store());
    storeEntry("A");
    logDelete(storeEntry("B"));
    storeEntry("C");
    // The measurement uses the text A too, but belongs to a job and must not be counted.
    fldtest::storeMeasurement("J", "A");

    FSCodeIteratorC codes;
    codes.start(false);
    EXPECT_EQ(2, codes.total());
    EXPECT_EQ("A", codeAt(codes.current()));
    codes.next();
    EXPECT_EQ("C", codeAt(codes.current()));
    // True starts at the last entry, and positions count from 1, so the last of two is 2.
    codes.start(true);
    EXPECT_EQ(2, codes.position());
    EXPECT_EQ("C", codeAt(codes.current()));
}

TEST_F(CodeListTest, CodePatternsMatchWithoutCaseAndWithWildcards)
{
    storeEntry("FENCE");
    storeEntry("TREE");
    storeEntry("TRAM");
    storeEntry("tr");
    storeEntry("ABCDEFGHIJKLMNOP");

    struct Case {
        const char* pattern;
        int total;
        const char* first;
    };
    // TR* takes TREE, TRAM and tr, since a star may match nothing; TR without a star needs the
    // whole code; T*E* takes just TREE; an empty pattern takes the five entries.
    const Case cases[] = {
        {"TR*", 3, "TREE"},     {"tr**", 3, "TREE"},      {"TR", 1, "tr"},
        {"T*E*", 1, "TREE"},    {"ZZ", 0, "<none>"},      {"", 5, "FENCE"},
        // Only the first sixteen characters of a longer filter count.
        {"ABCDEFGHIJKLMNOPQRST", 1, "ABCDEFGHIJKLMNOP"},
    };
    for (const Case& c : cases) {
        FSCodeIteratorC codes;
        codes.initFilter(c.pattern);
        EXPECT_EQ(c.total, codes.total()) << c.pattern;
        EXPECT_EQ(c.first, codeAt(codes.current())) << c.pattern;
        FSAddressC found;
        EXPECT_EQ(c.total > 0, FSCodeListC::findCode(c.pattern, found)) << c.pattern;
        EXPECT_EQ(c.first, codeAt(found)) << c.pattern;
    }
}

TEST_F(CodeListTest, NextFilteredStaysOnAMatchAndNeverWrapsPastTheEnd)
{
    const FSAddressC tree = storeEntry("TREE");
    const FSAddressC fence = storeEntry("FENCE");
    const FSAddressC tram = storeEntry("TRAM");

    FSCodeIteratorC codes;
    codes.initFilter("TR*");
    ASSERT_EQ(tree, codes.current());
    // The search begins at the current entry, so a match there is kept and not stepped over.
    EXPECT_TRUE(codes.nextFiltered());
    EXPECT_EQ(tree, codes.current());

    // A filter that matches nothing leaves nothing to search.
    FSCodeIteratorC none;
    none.initFilter("ZZ*");
    EXPECT_FALSE(none.nextFiltered());
    EXPECT_FALSE(none.current().isValid());

    // The entry the iterator rests on goes away: the search moves on to the
    // next match.
    codes.initFilter("TR*");
    logDelete(tree);
    EXPECT_TRUE(codes.nextFiltered());
    EXPECT_EQ(tram, codes.current());

    // Nothing matches from the current entry to the end: back to the first
    // entry, and the wrap is kept for later steps.
    codes.initFilter("*");
    // TREE is deleted by now, so FENCE is the first live entry.
    ASSERT_EQ(fence, codes.current());
    codes.next();
    ASSERT_EQ(tram, codes.current());
    logDelete(tram);
    EXPECT_FALSE(codes.nextFiltered());
    EXPECT_EQ(fence, codes.current());
    EXPECT_EQ(1, codes.position());
    EXPECT_TRUE(codes.isWrapping());
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(CodeListTest, NextFilteredWithoutAFilterIsAnAssertion)
{
    storeEntry("A");
    FSCodeIteratorC codes;
    codes.start(false);
    // Without a filter the call still answers true; the assertion is the sign that something is
    // wrong.
    EXPECT_TRUE(codes.nextFiltered());
    EXPECT_EQ(1, plat::assertFailures());
    EXPECT_NE(std::string::npos, m_debug.text().find("m_bCodeFilter==true"));
}

TEST_F(CodeListTest, DeletingTheCodeListTakesTheNameRecordAndLeavesTheJobs)
{
    FSCodeListInfoC name;
    name.setName("LIST");
    ASSERT_TRUE(name.store());
    storeEntry("A", 1);
    const FSAddressC measurement = fldtest::storeMeasurement("J", "P1");
    ASSERT_TRUE(FSCodeListC::deleteCodeList());
    // The count takes in the name record as well as the entry.
    EXPECT_EQ(0, FlashBlockManagerC::get()->getRecordCount("CodeListBlock", FS_TAG_CODE));
    FSAddressC found;
    EXPECT_FALSE(FSCodeListC::findCodeNo(1, found));
    EXPECT_EQ(FSItemC::FS_MEASUREMENT, FSItemC::getItemType(measurement));
}

} // namespace
