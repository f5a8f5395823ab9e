// The coding program over a test program, with the code selection dialog
// of the simulator's UI package: cancel and ESC, the refused keys, take,
// record into a job made for it, and adding to the code list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl/com/com_msg.h"
#include "appl/com/cse_data.h"
#include "appl/com/cse_msg.h"
#include "appl/cse/cse_appl.h"
#include "appl/cse/cse_seldlg.h"
#include "appl/dam/dam_d80.h"
#include "box_fixture.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_fact.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/registry.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "plat/debug.h"
#include "quarlo/splsimul.h"

namespace {

using boxtest::PROGRAM_DLG;
constexpr AdgetC::IdT SELECT = CseSelectDlgC::DIALOG_ID;

// The tests work from both sides: they change the coding data directly through m_pData, drive the
// dialog on show by keys, and then look at the data, the instrument's values and the stored
// records. The coding data is shared with the running program, so a change made after startCoding
// is in place when the dialog handles its next key.
class CodingProgramTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        // The storage is closed and opened again so that records of an earlier test do not count
        // here; several tests rely on a code list that has no records yet.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        // At 0 records go into the current job, not to the interface; the recording tests read
        // them back from there.
        boxtest::setStatus(76, 0);
        boxtest::setStatus(30, 1); // beeps on
        m_pData = getCodingData();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    void startCoding(int i_mode)
    {
        // The lambda captures nothing, so the mode reaches it through a static member.
        s_mode = i_mode;
        show([](CommandC*& io_rpCmd) {
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new CodingApplC(s_mode), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
        // An ASSERT in a helper leaves only the helper. When the dialog does not come up, the test
        // goes on with the failure recorded.
        ASSERT_EQ(SELECT, shownId());
    }
    // The current code from the instrument's values, as at start-up.
    void currentCode(const char* i_pcCode, const char* i_pcDescription)
    {
        // Only the code (41) and its description (75) are set; the attribute values in 42 to 49
        // stay as they are and are imported along with them.
        ASSERT_EQ(RC_OK, SPL_SetSysString(41, i_pcCode));
        ASSERT_EQ(RC_OK, SPL_SetSysString(75, i_pcDescription));
        show([](CommandC*&) {
            getCodingData()->importFromParams();
            getCodingData()->setCodePending(false);
            return 0;
        });
    }
    // A box on show closes by its time-out (or its first softkey); its id.
    AdgetC::IdT closeBox(bool i_bBySoftkey = false)
    {
        // The id is read before the box closes, since afterwards another dialog is on show.
        const AdgetC::IdT id = shownId();
        if (i_bBySoftkey) {
            press(OS_KEY_F1);
        } else {
            advance(800);
        }
        return id;
    }
    static std::string text(std::uint16_t i_id)
    {
        // Zeroed, so that a read that writes nothing returns an empty text.
        char buffer[24] = {};
        EXPECT_EQ(RC_OK, SPL_GetSysString(i_id, buffer));
        return buffer;
    }
    static bool hasFocus(AdgetC::IdT i_id)
    {
        // An id that is not registered, or is no leaf, gives false as well.
        const auto* pLeaf = dynamic_cast<const LeafAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        return pLeaf != nullptr && pLeaf->hasFocus();
    }
    static bool isFocusSkipped(AdgetC::IdT i_id)
    {
        const AdgetC* pAdg = MmiC::s_registry.lookUpAdg(i_id);
        return pAdg != nullptr && pAdg->isFocusSkipped();
    }
    // The records of the code-list file, in storage order: type and code.
    static std::vector<std::pair<int, std::string>> codeListFile()
    {
        std::vector<std::pair<int, std::string>> records;
        FSItemIteratorC iter;
        iter.setFileType(FSItemC::CODELIST);
        // Without wrapping, next() returns false after the last record and ends the loop; with it
        // the walk would go round.
        iter.setWrap(false);
        iter.start(false);
        // The total is asked first, because an empty file has no current record to read.
        for (bool bMore = iter.total() > 0; bMore; bMore = iter.next()) {
            const int type = FSItemC::getItemType(iter.current());
            std::string name;
            if (type == FSItemC::FS_CODELIST_NAME) {
                FSCodeListInfoC info;
                info.restore(iter.current());
                name = info.getName();
            } else {
                FSCodeListEntryC entry;
                entry.restore(iter.current());
                name = entry.getCode();
            }
            records.emplace_back(type, name);
        }
        return records;
    }
    static FSCodeListEntryC lastEntry()
    {
        FSCodeIteratorC iter;
        iter.setWrap(false);
        iter.start(true);
        FSCodeListEntryC entry;
        EXPECT_TRUE(entry.restore(iter.current()));
        return entry;
    }

    // Softkeys of the selection dialog, by the keys that reach them.
    void take() { press(OS_KEY_F2); }
    // OS_KEY_F3 + 1 moves the softkey bar on to its next three keys, and F1 to F3 then pick one of
    // those. Cancel is the first key of the third lot: two moves, then F1.
    void cancelBySoftkey() { press(OS_KEY_F3 + 1), press(OS_KEY_F3 + 1), press(OS_KEY_F1); }
    void record() { press(OS_KEY_F3 + 1), press(OS_KEY_F2); }
    void add() { press(OS_KEY_F3 + 1), press(OS_KEY_F3); }

    CseDataC* m_pData = nullptr;
    static inline int s_mode = 0;
};

// Both ways out drop the pending flag and put back the description of the start. They differ in
// the code: ESC leaves it blank, the softkey gives K1 back.
TEST_F(CodingProgramTest, EscKeepsOnlyTheValuesWhileCancelGivesBackTheWholeCode)
{
    currentCode("K1", "Kerb");
    startCoding(CodingApplC::MODE_FNC);
    m_pData->setDescriptionText("New");
    m_pData->setCodePending(true);
    press(OS_KEY_ESC);
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_STREQ("", m_pData->getCodeText());
    EXPECT_STREQ("Kerb", m_pData->getDescriptionText());
    EXPECT_FALSE(m_pData->isCodePending());

    currentCode("K1", "Kerb");
    startCoding(CodingApplC::MODE_FNC);
    m_pData->setDescriptionText("New");
    m_pData->setCodePending(true);
    cancelBySoftkey();
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_STREQ("K1", m_pData->getCodeText());
    EXPECT_STREQ("Kerb", m_pData->getDescriptionText());
    EXPECT_FALSE(m_pData->isCodePending());
}

// The bar: SEARCH TAKE PAGE | CLEAR REC ADD | CANCEL PAGE BACK. The page
// softkeys only turn the dialog's pages; clear blanks the code and stays.
TEST_F(CodingProgramTest, PageSoftkeysTurnThePagesAndClearBlanksTheCodeInTheDialog)
{
    currentCode("K1", "Kerb");
    startCoding(CodingApplC::MODE_FNC);
    auto* const pDlg = dynamic_cast<CseSelectDlgC*>(YantelC::getInstance()->getActiveAppl()->getActiveDlg());
    ASSERT_NE(nullptr, pDlg);
    ASSERT_NE(nullptr, pDlg->getDialogWdg());
    ASSERT_EQ(4, pDlg->getDialogWdg()->getNrPages()) << "the code and three pages of attributes";
    EXPECT_EQ(0, pDlg->getDialogWdg()->getCurrentPageNo());
    press(OS_KEY_F3);
    EXPECT_EQ(1, pDlg->getDialogWdg()->getCurrentPageNo());
    press(OS_KEY_F3);
    EXPECT_EQ(2, pDlg->getDialogWdg()->getCurrentPageNo());
    press(OS_KEY_F3 + 1), press(OS_KEY_F3 + 1), press(OS_KEY_F2);
    EXPECT_EQ(1, pDlg->getDialogWdg()->getCurrentPageNo()) << "back one page";
    EXPECT_EQ(SELECT, shownId());
    EXPECT_EQ(0, pDlg->getResult()) << "turning a page is no result for the program";
    EXPECT_STREQ("K1", m_pData->getCodeText());

    // One move is enough to reach CLEAR, so the bar went back to its first three keys after the
    // last softkey.
    press(OS_KEY_F3 + 1), press(OS_KEY_F1);
    EXPECT_EQ(SELECT, shownId()) << "clearing stays in the dialog";
    EXPECT_EQ(CseSelectDlgC::RESULT_CLEAR, pDlg->getResult());
    EXPECT_STREQ("", m_pData->getCodeText());
    EXPECT_STREQ("", m_pData->getDescriptionText());
}

TEST_F(CodingProgramTest, UserMenuAndRecordKeysAreRefusedWithTheAlarm)
{
    currentCode("K1", "Kerb");
    startCoding(CodingApplC::MODE_FNC);
    struct Case {
        std::uint16_t osKey;
        std::int16_t recordKeys;
    };
    // The record key is tried with status 205 at 1 and at 2, as its refusal must not depend on
    // that setting.
    for (const Case c : {Case{OS_KEY_USER, 1}, Case{62, 1}, Case{OS_KEY_REC_1, 1}, Case{OS_KEY_REC_1, 2}}) {
        boxtest::setStatus(205, c.recordKeys);
        // Cleared in each round, so that the alarm of the round before cannot pass for this one.
        m_observer.clear();
        press(c.osKey);
        EXPECT_EQ(ALARM, beeps()) << c.osKey;
        EXPECT_EQ(SELECT, shownId()) << c.osKey;
    }
    EXPECT_STREQ("K1", m_pData->getCodeText());
}

// Attribute i goes to value 42 + i: the default "12" of attribute 0 is read from 42, and 49
// belongs to attribute 7, which has no default and so is empty.
TEST_F(CodingProgramTest, TakingWritesTheValuesAndKeepsTheCodePending)
{
    FSCodeListEntryC entry;
    entry.setCode("TREE");
    entry.setDescription("Oak");
    entry.setAttributeDefault(0, "12");
    ASSERT_TRUE(entry.store());
    m_pData->searchCode("TREE");
    m_pData->setCodePending(true);
    startCoding(CodingApplC::MODE_FNC);
    take();
    EXPECT_EQ(CseMsg9150C::DIALOG_ID, closeBox());
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ("TREE", text(41));
    EXPECT_EQ("Oak", text(75));
    EXPECT_EQ("12", text(42));
    EXPECT_EQ("", text(49));
    EXPECT_TRUE(m_pData->isCodePending());
}

// The code shown at the start, taken as it stands, is as much the surveyor's
// choice as a searched one: the next record must write it.
TEST_F(CodingProgramTest, TakingTheCodeShownMakesItPending)
{
    FSCodeListEntryC entry;
    entry.setCode("KERB");
    entry.setDescription("Kerb line");
    ASSERT_TRUE(entry.store());
    // Coming from the instrument's values and not from a search, the code starts out not pending;
    // taking it is what sets the flag.
    currentCode("KERB", "Kerb line");
    ASSERT_FALSE(m_pData->isCodePending());
    startCoding(CodingApplC::MODE_FNC);
    take();
    EXPECT_EQ(CseMsg9150C::DIALOG_ID, closeBox());
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ("KERB", text(41));
    EXPECT_TRUE(m_pData->isCodePending());
}

// Mode 1 makes an attribute fixed, mode 2 one that must be given a value. Here attribute 2 is
// open, so TAKE raises the alarm and box 9170, and the focus lands on that field. Attribute 0 is
// skipped by the focus; attribute 1, with neither mode, is not.
TEST_F(CodingProgramTest, TakingWithAnOpenValueKeepsTheProgramOnThatField)
{
    FSCodeListEntryC entry;
    entry.setCode("PIPE");
    entry.setAttributeMode(0, 1);
    entry.setAttributeMode(2, 2);
    ASSERT_TRUE(entry.store());
    m_pData->searchCode("PIPE");
    startCoding(CodingApplC::MODE_FNC);
    m_observer.clear();
    take();
    EXPECT_EQ(ALARM, beeps());
    EXPECT_EQ(CseMsg9170C::DIALOG_ID, closeBox(true)) << "no box 9150 first";
    ASSERT_EQ(SELECT, shownId());
    EXPECT_TRUE(hasFocus(SELECT + CodingDlgC::FIELD_FIRST_VALUE + 2));
    EXPECT_TRUE(isFocusSkipped(SELECT + CodingDlgC::FIELD_FIRST_VALUE));
    EXPECT_FALSE(isFocusSkipped(SELECT + CodingDlgC::FIELD_FIRST_VALUE + 1));
}

TEST_F(CodingProgramTest, RecordingOnAnEmptyFlashMakesTheDefaultJobFirst)
{
    // With 913 empty there is no current job, so recording has to make one and set 913 before the
    // code is stored.
    ASSERT_EQ(RC_OK, SPL_SetSysString(913, ""));
    currentCode("K1", "Kerb");
    m_pData->setApplId('d');
    m_pData->setCodePending(true);
    startCoding(CodingApplC::MODE_FNC);
    m_observer.clear();
    record();
    EXPECT_EQ(CseMsg9155C::DIALOG_ID, closeBox());
    EXPECT_EQ(PROGRAM_DLG, shownId());
    EXPECT_EQ("JOB1", text(913));
    EXPECT_FALSE(m_pData->isCodePending());

    FSJobItemIteratorC records;
    records.setWrap(false);
    records.init("JOB1");
    std::vector<int> types;
    for (bool bMore = records.total() > 0; bMore; bMore = records.next()) {
        types.push_back(FSItemC::getItemType(records.current()));
    }
    // The attribute record precedes the code record, so the code is the third record, reached
    // below by two next() calls from the start.
    ASSERT_EQ((std::vector<int>{FSItemC::FS_JOB_INFO, FSItemC::FS_ATTRIBUTES, FSItemC::FS_POINT_CODE}), types);
    records.start(false);
    FSJobInfoC job;
    ASSERT_TRUE(job.restore(records.current()));
    records.next();
    records.next();
    FSCodeExtC code;
    ASSERT_TRUE(code.restore(records.current()));
    EXPECT_STREQ("K1", code.getCode());
    EXPECT_STREQ("", code.getPtId());
    EXPECT_EQ('d', code.getApplicationId());
    EXPECT_EQ('e', code.getSubApplicationId());
    EXPECT_EQ(job.getDateTime().getYear(), code.getTimeStamp().getYear()) << "stamped when the job was made";
}

TEST_F(CodingProgramTest, CodeThatCannotBeStoredStaysPendingForTheNextMeasurement)
{
    FSJobInfoC job;
    job.setJobName("A");
    ASSERT_TRUE(job.store());
    ASSERT_EQ(RC_OK, SPL_SetSysString(913, "GONE"));
    // The flash full: the job named in 913 cannot be made.
    FlashBlockManagerC* const pFlash = FlashBlockManagerC::get();
    const std::vector<std::uint8_t> filler(300, 0x55);
    // Records of 300 bytes are allocated under another job name until no further one fits. Job A
    // keeps its single header record, which shows at the end that the code did not land there.
    for (FSAddressC address; pFlash->allocateRecord("FILL", FS_TAG_MEAS, 300, address);) {
        ASSERT_TRUE(pFlash->writeRecord(address, filler.data(), 300));
    }
    currentCode("K1", "Kerb");
    m_pData->setCodePending(true);
    startCoding(CodingApplC::MODE_FNC);
    record();
    EXPECT_EQ(ErrMsg6040C::DIALOG_ID, closeBox(true)) << "no confirmation before the store";
    EXPECT_EQ(PROGRAM_DLG, shownId());
    // The flag survives a failed store, whereas the successful recording in the test above cleared
    // it.
    EXPECT_TRUE(m_pData->isCodePending());
    EXPECT_EQ(1, boxtest::jobRecordCount("A"));
}

TEST_F(CodingProgramTest, AddingAFirstCodeMakesTheCodeListAndRefusesItTwice)
{
    // The search finds nothing and leaves the code blank; the name that ADD stores comes from the
    // search text.
    m_pData->searchCode("NEW");
    startCoding(CodingApplC::MODE_FNC);
    add();
    EXPECT_EQ(CseMsg9185C::DIALOG_ID, closeBox());
    EXPECT_EQ(PROGRAM_DLG, shownId());
    const std::vector<std::pair<int, std::string>> expected = {{FSItemC::FS_CODELIST_NAME, "OrvexCodeList"},
                                                               {FSItemC::FS_CODELIST_ENTRY, "NEW"}};
    EXPECT_EQ(expected, codeListFile());
    EXPECT_EQ(-1, lastEntry().getCodeNo());
    EXPECT_EQ(1000.0, boxtest::sysValue(427));

    m_pData->searchCode("NEW");
    // This time the search finds the entry; only its case is changed, and it still counts as the
    // same code.
    m_pData->setCodeText("new");
    startCoding(CodingApplC::MODE_FNC);
    add();
    EXPECT_EQ(CseMsg9175C::DIALOG_ID, closeBox()) << "the same code, whatever its case";
    EXPECT_EQ(SELECT, shownId());
    EXPECT_EQ(expected, codeListFile());
}

// The entry W serves as a pattern: its attribute name loses the colon in the new entry, and the
// value "?" becomes mode 2, an open attribute. The entry is stored even though the dialog stays
// open for the value.
TEST_F(CodingProgramTest, AddedCodeTakesItsNamesWithoutColonAndQuestionedValuesOpen)
{
    FSCodeListEntryC entry;
    entry.setCode("W");
    entry.setAttributeName(0, "Width:");
    ASSERT_TRUE(entry.store());
    m_pData->searchCode("W");
    m_pData->setCodeText("N2");
    m_pData->setAttributeValue(0, "?");
    startCoding(CodingApplC::MODE_FNC);
    add();
    EXPECT_EQ(CseMsg9190C::DIALOG_ID, closeBox(true));
    EXPECT_EQ(SELECT, shownId()) << "the open value is to be entered";
    const FSCodeListEntryC added = lastEntry();
    EXPECT_STREQ("N2", added.getCode());
    EXPECT_STREQ("Width", added.getAttribName(0));
    EXPECT_EQ(2, added.getAttribFlags(0));
    EXPECT_TRUE(hasFocus(SELECT + CodingDlgC::FIELD_FIRST_VALUE));
}

TEST_F(CodingProgramTest, AddingWithoutACodeAsksForOne)
{
    startCoding(CodingApplC::MODE_FNC);
    ASSERT_STREQ("", m_pData->getCodeText());
    add();
    EXPECT_EQ(DamNoCodeDlgC::DIALOG_ID, closeBox(true));
    EXPECT_EQ(SELECT, shownId());
    EXPECT_TRUE(codeListFile().empty());
}

TEST_F(CodingProgramTest, OpenValuesModeReloadsTheCodeFromTheListAndFocusesTheFirstOpenValue)
{
    FSCodeListEntryC entry;
    entry.setCode("PIPE");
    entry.setAttributeDefault(0, "D100");
    entry.setAttributeMode(0, 1);
    entry.setAttributeMode(3, 2);
    ASSERT_TRUE(entry.store());
    m_pData->searchCode("PIPE");
    m_pData->setAttributeValue(0, "changed");
    // An empty entry clears the modes. With the value changed as well, D100 and the open attribute
    // 3 can come only from the reload of PIPE at the start.
    m_pData->setAttributeModes(FSCodeListEntryC());
    ASSERT_FALSE(m_pData->hasOpenMandatoryAttributes());
    startCoding(CodingApplC::MODE_QUICK_CODE);
    EXPECT_STREQ("D100", m_pData->getAttributeValue(0));
    EXPECT_TRUE(m_pData->isAttributeOpen(3));
    EXPECT_TRUE(hasFocus(SELECT + CodingDlgC::FIELD_FIRST_VALUE + 3));
    EXPECT_TRUE(isFocusSkipped(SELECT + CodingDlgC::FIELD_FIRST_VALUE));
}

} // namespace
