// The code list and the new code of the data manager, walked by keys with
// the simulator's UI package (its text 67 is ":").
#include <gtest/gtest.h>

#include <string>

#include "appl/com/com_job.h"
#include "appl/com/cse_data.h"
#include "dam_access.h"
#include "fill_fixture.h"
#include "lib_fld/fs_code.h"
#include "lib_mmi/mmi.h"

namespace {

using namespace damtest;
using A = DamTestAccess;

constexpr AdgetC::IdT LIST = 7600;
constexpr AdgetC::IdT NEW_CODE = 7630;

// The tests work the dialogs by keys and then check two sides: codeShown() reads what the list
// displays, liveEntries() what is really stored. storeEntry() goes past the dialogs, to prepare a
// code before the list is opened.
class DamCodeTest : public DamTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // checks would then run against the wrong dialog.
    void openList()
    {
        startDam();
        press(SimTest::osDigit(4));
        ASSERT_EQ(LIST, shownId());
    }
    // The new code from the list, the code typed (digits) and confirmed.
    void typeNewCode(const char* i_pcDigits)
    {
        // The list must be shown when this is called, since F1 means something else in other
        // dialogs. The text may hold digits only: '7' - '0' gives key 7, but 'A' - '0' would give
        // 17, which is no digit key.
        press(SimTest::OS_KEY_F1);
        ASSERT_EQ(NEW_CODE, shownId());
        for (const char* p = i_pcDigits; *p != '\0'; ++p) {
            press(SimTest::osDigit(*p - '0'));
        }
        press(SimTest::OS_KEY_ENTER);
    }
    // The iterator also passes records that are deleted logically, so they are sorted out here. A
    // replaced code therefore counts once, although its old record may still be there. An entry
    // that cannot be restored is left out without a failure.
    static std::vector<FSCodeListEntryC> liveEntries()
    {
        std::vector<FSCodeListEntryC> entries;
        FSCodeIteratorC codes;
        codes.initFilter("*");
        const int total = codes.total();
        for (int i = 0; i < total; ++i, codes.next()) {
            FSCodeListEntryC entry;
            if (entry.restore(codes.current()) && !entry.isLogDeleted()) {
                entries.push_back(entry);
            }
        }
        return entries;
    }
    // The record is initialised before its fields are set. The default "d1" marks the entry, so
    // that a test can tell a loaded or untouched entry from a fresh one. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    static FSCodeListEntryC storeEntry(const char* i_pcCode, const char* i_pcDescription)
    {
        FSCodeListEntryC entry;
        CseDataC::initCodeRecord(entry);
        entry.setCode(i_pcCode);
        entry.setDescription(i_pcDescription);
        entry.setAttributeDefault(0, "d1");
        EXPECT_TRUE(entry.store());
        return entry;
    }
    static std::string codeShown()
    {
        // The "?" means that there is no such list or no string in it, and so differs from "",
        // which an empty list shows. The cast of a null pointer gives null, so an adget that is
        // not found ends here too.
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(7602));
        return pList != nullptr && pList->getEntryString(0) != nullptr ? A::text(*pList->getEntryString(0)) : "?";
    }
};

TEST_F(DamCodeTest, FirstCodeMakesTheListWithItsNameTemplateAndDefaultNames)
{
    // As the start-up leaves the list: a deleted record holds its block.
    checkCodeListBlock();
    openList();
    EXPECT_EQ("", codeShown()) << "an empty list";
    typeNewCode("12");
    ASSERT_EQ("12", A::codeShown());
    for (AdgetC::IdT id = 7633; id <= 7640; ++id) {
        EXPECT_TRUE(MmiC::s_registry.lookUpAdg(id)->isReadOnly()) << "typing over a name would be lost: " << id;
    }
    A::setDefault(0, "a?");
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(7050, shownId());
    advance(800);
    EXPECT_EQ(NEW_CODE, shownId());
    EXPECT_EQ(1000.0, boxtest::sysValue(427));

    FSItemIteratorC names;
    names.setFileType(FSItemC::CODELIST);
    names.addTypeFilter(FSItemC::FS_CODELIST_NAME);
    names.start(false);
    ASSERT_EQ(1, names.total());
    FSCodeListInfoC info;
    ASSERT_TRUE(info.restore(names.current()));
    EXPECT_STREQ("OrvexCodeList", info.getName());

    const std::vector<FSCodeListEntryC> entries = liveEntries();
    ASSERT_EQ(1u, entries.size());
    const FSCodeListEntryC& entry = entries.front();
    EXPECT_STREQ("12", entry.getCode());
    // Only the first attribute was given a default, and the count is 1 although all eight carry a
    // name.
    EXPECT_EQ(1, entry.getAttribCount());
    EXPECT_EQ(2, entry.getAttribFlags(0)) << "a default with '?' hides its attribute";
    for (unsigned i = 0; i < 8; ++i) {
        EXPECT_EQ("Attrib. " + std::to_string(i + 1), std::string(entry.getAttribName(i))) << "one ':' less";
        EXPECT_EQ(i == 0 ? 2 : 0, entry.getAttribFlags(i));
        EXPECT_EQ(3, entry.getAttribType(i));
    }
}

TEST_F(DamCodeTest, StoreWithoutCodeOrToTheInterfaceStoresNoEntry)
{
    openList();
    press(SimTest::OS_KEY_F1);
    // The beeps of the whole test add up, so the alarm is measured as the growth from here.
    const std::size_t before = beeps().size();
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(7030, shownId());
    EXPECT_EQ(before + ALARM.size(), beeps().size());
    press(SimTest::OS_KEY_F1);
    EXPECT_TRUE(liveEntries().empty());

    // From here on records go to the interface. The code 5 is valid input, so the box that follows
    // comes from the destination and not from a missing code.
    boxtest::setStatus(76, 1);
    press(SimTest::osDigit(5));
    press(SimTest::OS_KEY_ENTER);
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(6410, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(NEW_CODE, shownId());
    EXPECT_TRUE(liveEntries().empty());
}

TEST_F(DamCodeTest, TypingAStoredCodeLoadsItAndStoringReplacesIt)
{
    storeEntry("12", "oak");
    openList();
    typeNewCode("12");
    EXPECT_EQ("oak", A::descriptionShown());
    EXPECT_EQ("d1", A::defaultShown(0));
    A::setDefault(1, "d2");
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(7050, shownId());
    advance(800);
    const std::vector<FSCodeListEntryC> entries = liveEntries();
    ASSERT_EQ(1u, entries.size()) << "the old entry is deleted logically";
    // The description was not typed in this test. It can only come from the old entry, loaded when
    // the code was confirmed, while "d2" is the new input.
    EXPECT_STREQ("oak", entries.front().getDescription());
    EXPECT_STREQ("d2", entries.front().getAttribDefault(1));

    // Back asks, the stored code no longer counts as unchanged input.
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(6520, shownId());
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(LIST, shownId());
    EXPECT_EQ("12", codeShown());
    press(OS_KEY_DOWN);
    press(OS_KEY_RIGHT);
    EXPECT_EQ("12", codeShown()) << "listed once";
}

// A new code stored twice from the same dialog, or typed anew while the
// list holds it, replaces what the list holds: it is listed once.
TEST_F(DamCodeTest, ACodeStoredTwiceIsListedOnce)
{
    openList();
    typeNewCode("12");
    A::setDefault(0, "first");
    press(SimTest::OS_KEY_F1);
    advance(800);
    ASSERT_EQ(NEW_CODE, shownId());
    // The code is not typed again: the dialog still holds 12 after the box has closed, so the next
    // F1 stores the same code with another default.
    A::setDefault(0, "second");
    press(SimTest::OS_KEY_F1);
    advance(800);
    std::vector<FSCodeListEntryC> entries = liveEntries();
    ASSERT_EQ(1u, entries.size());
    EXPECT_STREQ("second", entries.front().getAttribDefault(0));
}

// A code stored again when the memory is full: the new entry cannot be
// stored, and the one it was to replace must not be lost with it.
TEST_F(DamCodeTest, ReplacingACodeWithTheMemoryFullKeepsTheOldEntry)
{
    // The entry to be replaced must be stored before the memory is filled, or there would be no
    // room for it.
    storeEntry("12", "oak");
    ASSERT_GT(filltest::fillWithFixedPoints("JOB1"), 0);
    int nCodes = 0;
    // The fixed points leave room in the code list's own block, so codes F0, F1 and so on fill
    // that too, until one store fails. The count is then the number of fillers stored.
    for (;; ++nCodes) {
        FSCodeListEntryC filler;
        CseDataC::initCodeRecord(filler);
        filler.setCode(("F" + std::to_string(nCodes)).c_str());
        if (!filler.store()) {
            break;
        }
    }
    ASSERT_GT(nCodes, 0) << "the code list's block had room";
    openList();
    typeNewCode("12");
    A::setDefault(1, "d2");
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(6040, shownId());
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(NEW_CODE, shownId());
    int nTwelve = 0;
    // The fillers are live entries as well, so only those with code 12 are counted and compared.
    for (const FSCodeListEntryC& entry : liveEntries()) {
        if (std::string(entry.getCode()) == "12") {
            ++nTwelve;
            EXPECT_STREQ("oak", entry.getDescription());
            EXPECT_STREQ("d1", entry.getAttribDefault(0));
            EXPECT_STREQ("", entry.getAttribDefault(1)) << "the old entry as it was";
        }
    }
    EXPECT_EQ(1, nTwelve);
}

TEST_F(DamCodeTest, ListStepsWithWrapAndDeleteShowsTheFirstStillMatching)
{
    for (const char* code : {"1", "2", "3"}) {
        storeEntry(code, "");
    }
    // The coding program is given code 2, the one deleted below, so that the test can see the
    // deletion reach its setting.
    ASSERT_EQ(RC_OK, olmetSetSysString(41, "2"));
    getCodingData()->importFromParams();
    openList();
    EXPECT_EQ("1", codeShown()) << "the first entry";
    press(OS_KEY_DOWN);
    press(OS_KEY_LEFT);
    // From 1, LEFT goes round to 3, the first RIGHT back round to 1, and the second on to 2. After
    // 2 is deleted the list shows 1, the first entry, and not the neighbour 3.
    EXPECT_EQ("3", codeShown()) << "LEFT on the first wraps to the last";
    press(OS_KEY_RIGHT);
    press(OS_KEY_RIGHT);
    ASSERT_EQ("2", codeShown());
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(7055, shownId());
    advance(800);
    EXPECT_EQ("1", codeShown());
    char code[32] = {};
    ASSERT_EQ(RC_OK, olmetGetSysString(41, code));
    EXPECT_STREQ("", code) << "the coding program's code is gone";
    EXPECT_EQ(2u, liveEntries().size());
}

TEST_F(DamCodeTest, DeleteWithoutEntryTellsThereIsNone)
{
    openList();
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(7070, shownId());
    advance(800);
    EXPECT_EQ(LIST, shownId());
}

} // namespace
