/*
 * Checks the current code held by the coding data without the coding dialog: searching and
 * stepping through the code list, which program a pending code belongs to, the copy kept in the
 * instrument's values, and the records written to the code list and the job. A test stores its
 * entries first and then searches, as the search sets the matches that stepping, positions and
 * gotoCodeRecord go by. The tests share the one object from getCodingData. The quick code tests
 * build on the same fixture but run inside a program through show, because a box may come up on
 * the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl/com/cse_data.h"
#include "appl/com/cse_msg.h"
#include "appl/com/cse_quick.h"
#include "box_fixture.h"
#include "ioa/pomu/pomuwrit.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_fact.h"
#include "lib_fld/fs_job.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::s_result;

// Fixture over a storage opened afresh, so that the list holds just what a test stores. The coding
// data is mostly called directly from the test; show is used where a call is to run inside a
// program.
class CodingDataTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        // The program is idle from here on: the data may be used from the
        // test's own thread.
        show([](CommandC*&) { return getCodingData()->searchCode("") + 1; });
        m_pData = getCodingData();
        m_pData->setCodePending(false);
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    static FSAddressC storeEntry(const char* i_pcCode, std::int16_t i_sCodeNo = FSCodeListEntryC::NO_CODE_NO)
    {
        FSCodeListEntryC entry;
        entry.setCode(i_pcCode);
        entry.setShortcut(i_sCodeNo);
        EXPECT_TRUE(entry.store()) << i_pcCode;
        return entry.getRecId();
    }
    std::vector<FSAddressC> storeList(const std::vector<const char*>& i_codes)
    {
        std::vector<FSAddressC> addresses;
        for (const char* pcCode : i_codes) {
            addresses.push_back(storeEntry(pcCode));
        }
        return addresses;
    }
    // The codes found, from the current match forward once round.
    std::vector<std::string> matches()
    {
        std::vector<std::string> seen;
        int position = 0;
        int count = 0;
        m_pData->getListPosition(position, count);
        // Bounded by the count and not by stepCode's answer: steps wrap with several matches and
        // are refused with one. After count steps the walk is back on the match it began with.
        for (int i = 0; i < count; ++i) {
            seen.emplace_back(m_pData->getCodeText());
            m_pData->stepCode(false);
        }
        return seen;
    }
    // Position counts from 1; with nothing found both numbers are 0.
    std::pair<int, int> listPosition()
    {
        std::pair<int, int> at;
        m_pData->getListPosition(at.first, at.second);
        return at;
    }

    CseDataC* m_pData = nullptr;
};

// Without a star the whole code must match: "ab" finds AB and ab, not ABC. A star passes over one
// character, which may be absent, and a pattern with one also lets the code run on. "*B" wants B
// in second place, so AB, ABC, ab and XBC match and B does not; "A*" also finds plain A.
TEST_F(CodingDataTest, SearchMatchesWholeCodesIgnoringCaseAndStarsOneCharacterEach)
{
    storeList({"A", "AB", "ABC", "ab", "B", "XBC"});
    const struct {
        const char* pcPattern;
        std::vector<std::string> found;
    } cases[] = {
        {"ab", {"AB", "ab"}},
        {"A*", {"A", "AB", "ABC", "ab"}},
        {"*B", {"AB", "ABC", "ab", "XBC"}},
        {"", {"A", "AB", "ABC", "ab", "B", "XBC"}},
        {nullptr, {"A", "AB", "ABC", "ab", "B", "XBC"}},
        {"ABCD", {}},
    };
    for (const auto& c : cases) {
        // A std::string must not be built from a null pointer. The search itself takes null like
        // an empty text: it finds all entries and reports an empty pattern.
        const std::string pattern = c.pcPattern != nullptr ? c.pcPattern : "<none>";
        EXPECT_EQ(static_cast<int>(c.found.size()), m_pData->searchCode(c.pcPattern)) << pattern;
        EXPECT_STREQ(c.pcPattern != nullptr ? c.pcPattern : "", m_pData->getSearchPattern());
        EXPECT_EQ(c.found, matches()) << pattern;
    }
}

TEST_F(CodingDataTest, SearchWithoutMatchLeavesABlankCodeNamedByTheUiTexts)
{
    storeList({"A"});
    m_pData->searchCode("A");
    EXPECT_STREQ("A", m_pData->getCodeText());
    EXPECT_EQ(0, m_pData->searchCode("Q"));
    EXPECT_STREQ("", m_pData->getCodeText());
    EXPECT_EQ(std::make_pair(0, 0), listPosition());
    // Attribute i takes its name from UI text 59 + i, attribute 2 from text 61, and has type 3,
    // the type that imported texts get too.
    for (int i = 0; i < CseDataC::NUM_OF_ATTRIBUTES; ++i) {
        EXPECT_STREQ(toCharBuffer(RStringC(static_cast<UIDescriptionC::TxtIdT>(59 + i))), m_pData->getAttributeName(i));
        EXPECT_EQ(3, m_pData->getAttributeType(i));
        EXPECT_FALSE(m_pData->isAttributeOpen(i) || m_pData->isAttributeFixed(i));
    }
}

TEST_F(CodingDataTest, SteppingWrapsAmongSeveralMatchesAndRefusesASingleOne)
{
    storeList({"A", "AB", "ABC", "ab", "B", "XBC"});
    ASSERT_EQ(1, m_pData->searchCode("ABC"));
    // Set once here and checked at the end: neither steps nor a new search clear it.
    m_pData->setCodePending(true);
    EXPECT_FALSE(m_pData->stepCode(false));
    EXPECT_FALSE(m_pData->stepCode(true));
    EXPECT_STREQ("ABC", m_pData->getCodeText());
    EXPECT_EQ(std::make_pair(1, 1), listPosition());

    // Two matches, AB at 1 and ab at 2. Forward from ab wraps to AB, and backward from AB wraps to
    // ab.
    ASSERT_EQ(2, m_pData->searchCode("ab"));
    EXPECT_EQ(std::make_pair(1, 2), listPosition());
    EXPECT_TRUE(m_pData->stepCode(false));
    EXPECT_STREQ("ab", m_pData->getCodeText());
    EXPECT_EQ(std::make_pair(2, 2), listPosition());
    EXPECT_TRUE(m_pData->stepCode(false));
    EXPECT_STREQ("AB", m_pData->getCodeText());
    EXPECT_TRUE(m_pData->stepCode(true));
    EXPECT_STREQ("ab", m_pData->getCodeText());
    EXPECT_TRUE(m_pData->isCodePending());
}

TEST_F(CodingDataTest, GoingToAnEntryWalksForwardAndStopsAfterOneLapWhenItIsGone)
{
    const std::vector<FSAddressC> at = storeList({"A", "AB", "ABC", "ab", "B", "XBC"});
    ASSERT_EQ(6, m_pData->searchCode(""));
    EXPECT_TRUE(m_pData->gotoCodeRecord(at[4]));
    EXPECT_STREQ("B", m_pData->getCodeText());
    EXPECT_TRUE(m_pData->gotoCodeRecord(at[1]));
    EXPECT_STREQ("AB", m_pData->getCodeText());

    // Once the entry is deleted and the search repeated, the walk cannot meet its address and has
    // to end after one lap.
    FSCodeListEntryC entry;
    ASSERT_TRUE(entry.restore(at[3]) && entry.logDelete());
    ASSERT_EQ(5, m_pData->searchCode(""));
    EXPECT_FALSE(m_pData->gotoCodeRecord(at[3]));

    // The only match is at[4] itself, yet the answer is false: with a single match stepping is
    // refused.
    ASSERT_EQ(1, m_pData->searchCode("B"));
    EXPECT_FALSE(m_pData->gotoCodeRecord(at[4]));
}

TEST_F(CodingDataTest, EntryBecomesTheCodeWithItsDefaultsAndTheModesAreKeptApart)
{
    FSCodeListEntryC entry;
    entry.setCode("TREE");
    entry.setDescription("oak");
    entry.setShortcut(7);
    // Types run 1, 2, 3 and modes 0, 1, 2 in turn, so attribute 1 is fixed (mode 1) and attribute
    // 2 is open (mode 2) with type 3.
    for (unsigned i = 0; i < 8; ++i) {
        entry.setAttributeName(i, ("N" + std::to_string(i)).c_str());
        entry.setAttributeDefault(i, ("D" + std::to_string(i)).c_str());
        entry.setAttributeType(i, 1 + static_cast<std::int32_t>(i % 3));
        entry.setAttributeMode(i, static_cast<std::int32_t>(i % 3));
    }
    // Emptied first, so that no modes from an earlier entry are left when setCode is shown not to
    // touch them.
    CseDataC::initCodeRecord(m_pData->getEntry());
    m_pData->setCode(entry);
    EXPECT_EQ(7, m_pData->getCodeNumber());
    EXPECT_STREQ("TREE", m_pData->getCodeText());
    EXPECT_STREQ("oak", m_pData->getDescriptionText());
    EXPECT_STREQ("N2", m_pData->getAttributeName(2));
    EXPECT_STREQ("D2", m_pData->getAttributeValue(2));
    EXPECT_EQ(3, m_pData->getAttributeType(2));
    EXPECT_FALSE(m_pData->hasOpenMandatoryAttributes()) << "setCode leaves the modes alone";

    m_pData->setAttributeModes(entry);
    EXPECT_TRUE(m_pData->hasOpenMandatoryAttributes());
    EXPECT_TRUE(m_pData->isAttributeFixed(1));
    EXPECT_TRUE(m_pData->isAttributeOpen(2));
    m_pData->closeAttribute(2);
    m_pData->closeAttribute(1);
    EXPECT_FALSE(m_pData->isAttributeOpen(2));
    EXPECT_TRUE(m_pData->isAttributeFixed(1)) << "only an open attribute is closed";

    // Written back into the values and read again as the start-up does.
    m_pData->setAttributeValue(0, "v0");
    // Value 41 takes the code and 42 + i attribute i, hence "v0" in 42 and "D7" in 49.
    m_pData->exportToParams();
    char text[32] = {};
    ASSERT_EQ(RC_OK, SPL_GetSysString(41, text));
    EXPECT_STREQ("TREE", text);
    ASSERT_EQ(RC_OK, SPL_GetSysString(42, text));
    EXPECT_STREQ("v0", text);
    ASSERT_EQ(RC_OK, SPL_GetSysString(49, text));
    EXPECT_STREQ("D7", text);
    // The values hold texts only: attribute 0, which had type 1, returns with type 3, and the code
    // number is not read from them and stays 7.
    m_pData->importFromParams();
    EXPECT_STREQ("oak", m_pData->getDescriptionText());
    EXPECT_STREQ("D7", m_pData->getAttributeValue(7));
    EXPECT_EQ(3, m_pData->getAttributeType(0)) << "values come back as texts";
    EXPECT_EQ(7, m_pData->getCodeNumber()) << "the code number stays";

    // Builds the entry from the current code, so the value "v0" set over the default "D0" becomes
    // the new default.
    m_pData->entryFromCurrentCode();
    EXPECT_STREQ("v0", m_pData->getEntry().getAttribDefault(0));
    EXPECT_EQ(7, m_pData->getEntry().getCodeNo());
}

// The coding page opened again over a pending code: taken as it was, the
// code stays its program's; changed there (any field), it is the page's
// program's; dropped, the offer goes with it.
TEST_F(CodingDataTest, APendingCodeTakenAgainStaysItsProgramsUnlessChanged)
{
    const struct {
        const char* what;
        void (*change)(CseDataC*);
        char owner;
    } cases[] = {
        {"taken as it was", [](CseDataC*) {}, 'd'},
        {"another code", [](CseDataC* i_p) { i_p->setCodeText("TREE"); }, 'h'},
        {"another value", [](CseDataC* i_p) { i_p->setAttributeValue(7, "0.20"); }, 'h'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_pData->takeTypedCode("417");
        m_pData->setApplId('d');
        m_pData->setCodePending(true);
        // The offer does not settle the owner by itself. The next setCodePending(true) does: 'd'
        // if the code is as it was at the offer, 'h' if a text differs.
        m_pData->offerToProgram('h');
        c.change(m_pData);
        m_pData->setCodePending(true);
        EXPECT_EQ(c.owner, m_pData->getApplId());
        EXPECT_TRUE(m_pData->isPendingFor(c.owner));
    }
    m_pData->setApplId('d');
    m_pData->setCodePending(true);
    m_pData->offerToProgram('h');
    // Dropping the flag ends the offer, so the change that follows no longer passes the code on to
    // 'h'.
    m_pData->setCodePending(false);
    m_pData->setCodeText("TREE");
    m_pData->setCodePending(true);
    EXPECT_EQ('d', m_pData->getApplId()) << "ESC on the page ended the offer";
}

// A blank code: code, description and values emptied, in the instrument's
// values too, and nothing pending.
TEST_F(CodingDataTest, ClearingEmptiesTheWholeCode)
{
    storeEntry("KERB");
    m_pData->searchCode("KERB");
    m_pData->setDescriptionText("Kerb stone");
    m_pData->setAttributeValue(0, "0.15");
    m_pData->setCodePending(true);
    // Exported before clearing: reading blanks back from the values then shows that clearCode
    // emptied them as well.
    m_pData->exportToParams();
    m_pData->clearCode();
    EXPECT_FALSE(m_pData->isCodePending());
    EXPECT_STREQ("", m_pData->getCodeText());
    EXPECT_STREQ("", m_pData->getDescriptionText());
    EXPECT_STREQ("", m_pData->getAttributeValue(0));
    EXPECT_EQ(FSCodeListEntryC::NO_CODE_NO, m_pData->getCodeNumber());
    m_pData->importFromParams();
    EXPECT_STREQ("", m_pData->getCodeText()) << "the instrument's values are blank too";
    EXPECT_STREQ("", m_pData->getAttributeValue(0));
}

TEST_F(CodingDataTest, CurrentCodeOutlivesTheSoftwareInTheInstrumentsValues)
{
    EXPECT_TRUE(m_pData->isPoolObject());
    m_pData->setCodeText("KERB");
    m_pData->setAttributeValue(7, "h7");
    // No exportToParams here: shutting down writes the current code to the values by itself.
    YantelC::shutDown();
    char text[32] = {};
    ASSERT_EQ(RC_OK, SPL_GetSysString(41, text));
    EXPECT_STREQ("KERB", text);
    ASSERT_EQ(RC_OK, SPL_GetSysString(49, text));
    EXPECT_STREQ("h7", text);

    // Started again (no program runs yet), the code is read back.
    ASSERT_TRUE(YantelC::startUp());
    m_pData = getCodingData();
    EXPECT_FALSE(m_pData->isCodePending());
    EXPECT_STREQ("KERB", m_pData->getCodeText());
    EXPECT_STREQ("h7", m_pData->getAttributeValue(7));
}

// 16 characters are the longest text shown to be kept. With 17 the result is empty, not cut off.
// replaceChars keeps the length: "a?b!?" becomes "a b" and two blanks.
TEST_F(CodingDataTest, TextsLongerThanARecordHoldsBecomeEmptyAndCharactersAreReplacedInPlace)
{
    EXPECT_STREQ("sixteen_chars_16", toCharBuffer(WStringC("sixteen_chars_16")));
    EXPECT_STREQ("", toCharBuffer(WStringC("seventeen_chars17")));
    EXPECT_STREQ("", toCharBuffer(WStringC("")));
    WStringC text("a?b!?");
    replaceChars(text, '?', ' ');
    replaceChars(text, '!', ' ');
    EXPECT_STREQ("a b  ", toCharBuffer(text));
}

TEST_F(CodingDataTest, AnEmptyCodeListBeginsWithItsNameAndTheDefaultTemplateAndAFilledOneStays)
{
    auto records = [] {
        FSItemIteratorC iter;
        iter.setFileType(FSItemC::CODELIST);
        iter.start(false);
        return iter.total();
    };
    auto templateId = [] {
        std::uint16_t id = 0;
        getCodeListTemplateId(&id);
        return id;
    };
    ASSERT_EQ(0, records());
    beginCodeList();
    ASSERT_EQ(1, records());
    FSItemIteratorC iter;
    iter.setFileType(FSItemC::CODELIST);
    iter.start(false);
    FSCodeListInfoC info;
    ASSERT_TRUE(info.restore(iter.current()));
    EXPECT_STREQ("OrvexCodeList", info.getName());
    EXPECT_EQ(1000, templateId());

    setCodeListTemplateId(4711);
    storeEntry("WALL");
    beginCodeList();
    EXPECT_EQ(2, records()) << "no second name record";
    EXPECT_EQ(4711, templateId()) << "the template of a list that holds records stays";
}

TEST_F(CodingDataTest, CodeWithoutAJobMakesTheCurrentJobThenLinksItsTwoRecords)
{
    if (NarrowTextS(RStringC(1)).m_sz[0] == '\0') {
        GTEST_SKIP() << "the package names no default job";
    }
    ASSERT_EQ(RC_OK, SPL_SetSysString(913, ""));
    boxtest::setStatus(76, 0);
    FSCodeListEntryC entry;
    entry.setCode("WALL");
    entry.setDescription("brick");
    for (unsigned i = 0; i < 8; ++i) {
        entry.setAttributeName(i, ("N" + std::to_string(i)).c_str());
        entry.setAttributeDefault(i, ("V" + std::to_string(i)).c_str());
        entry.setAttributeType(i, 2);
    }
    m_pData->setCode(entry);
    m_pData->setCodePending(true);
    show([](CommandC*&) {
        DateTimeC stamp;
        return getCodingData()->recordCode(stamp, 'd', 0, "P7", nullptr) ? 1 : 0;
    });
    EXPECT_EQ(1, s_result);
    // recordCode leaves the flag set; clearing it is up to the caller.
    EXPECT_TRUE(m_pData->isCodePending());

    char job[32] = {};
    ASSERT_EQ(RC_OK, SPL_GetSysString(913, job));
    ASSERT_STRNE("", job);
    FSJobItemIteratorC iter;
    iter.setWrap(false);
    iter.init(job);
    std::vector<int> types;
    FSAddressC attributesAt;
    for (int i = 0; i < iter.total(); ++i, iter.next()) {
        const FSAddressC address = iter.current();
        types.push_back(FSItemC::getItemType(address));
        // The factory hands over a new item that the loop deletes; the casts pick the class by
        // record type, and the job header matches neither.
        FSItemC* const pItem = FSRecordFactoryC::create(address);
        if (auto* pNames = dynamic_cast<FSCodeAttributesC*>(pItem); pNames != nullptr) {
            // The attribute record comes first in the job, so its address is known when the code
            // record's link is compared with it.
            attributesAt = address;
            EXPECT_STREQ("N7", pNames->getAttrib(7));
            EXPECT_EQ('d', pNames->getApplicationId());
        }
        if (auto* pCode = dynamic_cast<FSCodeExtC*>(pItem); pCode != nullptr) {
            EXPECT_STREQ("WALL", pCode->getCode());
            EXPECT_STREQ("brick", pCode->getDescription());
            EXPECT_STREQ("V3", pCode->getAttrib(3));
            EXPECT_EQ(2, pCode->getAttribType(3));
            EXPECT_STREQ("P7", pCode->getPtId());
            EXPECT_TRUE(pCode->getAttributesRecId() == attributesAt);
        }
        delete pItem;
    }
    EXPECT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO, FSItemC::FS_ATTRIBUTES, FSItemC::FS_POINT_CODE}), types);
}

// Quick code over code lists made for each case.
class QuickCodeTest : public CodingDataTest {
protected:
    // Entries "C1" .. "Cn" without numbers but those given (position, number).
    static void storeNumbered(int i_nEntries, const std::vector<std::pair<int, std::int16_t>>& i_numbers = {})
    {
        // A pair {3, 7} gives entry C3 the number 7; the others stay without one.
        for (int i = 1; i <= i_nEntries; ++i) {
            std::int16_t number = FSCodeListEntryC::NO_CODE_NO;
            for (const auto& [position, n] : i_numbers) {
                if (position == i) {
                    number = n;
                }
            }
            storeEntry(("C" + std::to_string(i)).c_str(), number);
        }
    }
    // Applies n for "P5"; the box shown on the way (0: none) and the result.
    std::pair<AdgetC::IdT, int> apply(std::int16_t i_n)
    {
        s_n = i_n;
        show([](CommandC*&) {
            CseQuickCodeC quick;
            return static_cast<int>(quick.applyQuickCode(s_n, "P5", 'k'));
        });
        AdgetC::IdT box = 0;
        // A box holds up the program, so its id is taken and time moved on until it closes; only
        // then is s_result the final answer. In the tests below it is 0 for a code applied, 8 with
        // box 9165, and 3 when a value is still open.
        if (shownId() != boxtest::PROGRAM_DLG) {
            box = shownId();
            advance(800);
        }
        EXPECT_EQ(boxtest::PROGRAM_DLG, shownId());
        return {box, s_result};
    }

    static inline std::int16_t s_n = 0;
};

// A number in an entry is looked for before the place: 7 gives C3, not C7. No entry has number 5,
// so the fifth entry, C5, is taken.
TEST_F(QuickCodeTest, NumberTakesTheEntryWithItOrElseTheEntryAtThatPlace)
{
    storeNumbered(8, {{3, 7}});
    EXPECT_EQ(std::make_pair(AdgetC::IdT{0}, 0), apply(7));
    EXPECT_STREQ("C3", m_pData->getCodeText());
    EXPECT_EQ(7, m_pData->getCodeNumber());
    EXPECT_TRUE(m_pData->isCodePending());
    EXPECT_STREQ("P5", m_pData->getPointId());
    EXPECT_EQ('k', m_pData->getApplId());

    EXPECT_EQ(std::make_pair(AdgetC::IdT{0}, 0), apply(5));
    EXPECT_STREQ("C5", m_pData->getCodeText());
    EXPECT_EQ(-1, m_pData->getCodeNumber());
}

// Place 7 holds C7, which has its own number 3 and so is not reached by place. 9 lies past the 8
// entries, and 0 stands for the hundredth. Of the numbers tried, only 3 finds an entry, C7 by its
// number.
TEST_F(QuickCodeTest, PlaceThatIsMissingOrNumberedShowsTheBoxAndChangesNothing)
{
    storeNumbered(8, {{7, 3}});
    m_pData->searchCode("C1");
    m_pData->setCodePending(false);
    for (const std::int16_t n : {7, 9, 0}) {
        EXPECT_EQ(std::make_pair(CseMsg9165C::DIALOG_ID, 8), apply(n)) << n;
        EXPECT_STREQ("C1", m_pData->getCodeText()) << n;
        EXPECT_FALSE(m_pData->isCodePending()) << n;
    }
    EXPECT_EQ(std::make_pair(AdgetC::IdT{0}, 0), apply(3)) << "its number wins over its place";
    EXPECT_STREQ("C7", m_pData->getCodeText());
}

TEST_F(QuickCodeTest, EmptyListShowsTheBox)
{
    EXPECT_EQ(std::make_pair(CseMsg9165C::DIALOG_ID, 8), apply(1));
}

// Place 100 does not exist with 99 entries. After 21 more there are 120, and the hundredth is C1
// of the second call.
TEST_F(QuickCodeTest, DoubleZeroIsTheHundredthEntry)
{
    storeNumbered(99);
    EXPECT_EQ(std::make_pair(CseMsg9165C::DIALOG_ID, 8), apply(0));
    storeNumbered(21);
    EXPECT_EQ(std::make_pair(AdgetC::IdT{0}, 0), apply(0));
    EXPECT_STREQ("C1", m_pData->getCodeText()) << "the first entry of the second lot is the 100th";
}

TEST_F(QuickCodeTest, OpenMandatoryAttributeAsksForTheCodingProgram)
{
    FSCodeListEntryC entry;
    entry.setCode("PIPE");
    entry.setShortcut(12);
    entry.setAttributeMode(4, 2);
    ASSERT_TRUE(entry.store());
    // The code is already the current one, but it is not made pending while attribute 4 has no
    // value.
    EXPECT_EQ(std::make_pair(AdgetC::IdT{0}, 3), apply(12));
    EXPECT_STREQ("PIPE", m_pData->getCodeText());
    EXPECT_TRUE(m_pData->isAttributeOpen(4));
    EXPECT_FALSE(m_pData->isCodePending());
}

} // namespace
