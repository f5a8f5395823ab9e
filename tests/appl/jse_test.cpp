// Job selection on the running root: a test program with the job selection
// over it, the simulator's UI package, the simulated flash.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "appl/jse/jse_appl.h"
#include "appl/jse/jse_dsrch.h"
#include "box_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "mmii/yantel.h"
#include "plat/utf16.h"

namespace {

using boxtest::BoxProgramC;
using boxtest::setStatus;

// Runs the job selection over a test program on simulated flash and checks both what is shown and
// what ends up stored. A test first makes its jobs and sets the current one, then starts the
// selection, drives it by keys and reads the result through currentJob, records and hasFile.
// System string 913 holds the current job's name and is emptied before a test, while the jobs live
// in the flash storage that SetUp restarts. Selecting or creating a job ends in a timed notice,
// which expectJobSet waits out.
class JobSelection : public simtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::loadUiPackage(m_package);
        // No first-start defaults: the tests set what they need.
        setStatus(220, 1);
        setStatus(209, 0);
        setCurrentJob("");
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        ProgramTest::TearDown();
        FSStorageC::shutDown();
    }

    void startSelection()
    {
        // A program lies under the selection, so when the selection ends another program is active
        // and selectionRuns turns false.
        ASSERT_EQ(0, YantelC::getInstance()->startAppl(new BoxProgramC()));
        start(new JseApplC('d'));
        ASSERT_EQ(JseJobSrchDlgC::DLG_JOB_LIST, shownId());
    }

    // Stores the job header alone. The job has no corrections record yet, which lets a test see
    // the selection add one.
    static void makeJob(const char* i_pcName)
    {
        FSJobInfoC header;
        header.setJobName(i_pcName);
        ASSERT_TRUE(header.store());
    }
    static void setCurrentJob(const char* i_pcName) { ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pcName)); }
    static std::string currentJob()
    {
        char text[64] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(913, text));
        return text;
    }
    // ADG_INVALID stands for no active program as well as for a program without a dialog.
    static AdgetC::IdT shownId()
    {
        const ApplicationC* pAppl = YantelC::getInstance()->getActiveAppl();
        const DialogAdgC* pDlg = pAppl != nullptr ? pAppl->getActiveDlg() : nullptr;
        return pDlg != nullptr ? pDlg->getId() : AdgetC::ADG_INVALID;
    }
    static bool selectionRuns() { return dynamic_cast<JseApplC*>(YantelC::getInstance()->getActiveAppl()); }
    // A selection list yields its current choice, another leaf field its own string. An unknown id
    // or a missing string yields "(none)", so a wrong id fails a comparison and does not crash.
    static std::string shown(AdgetC::IdT i_id)
    {
        AdgetC* const pFound = MmiC::s_registry.lookUpAdg(i_id);
        const WStringC* pText = nullptr;
        if (auto* pList = dynamic_cast<SelectionListAdgC*>(pFound)) {
            pText = pList->getCurrentString();
        } else if (auto* pLeaf = dynamic_cast<LeafAdgC*>(pFound)) {
            pText = pLeaf->getString();
        }
        if (pText == nullptr) {
            return "(none)";
        }
        std::string text = plat::utf16ToUtf8(std::u16string(pText->getBuffer(), pText->getBuffer() + pText->length()));
        // Strips padding blanks, so "  1/3 " compares as "1/3". For blanks only, the first erase
        // empties the text and the second starts at npos + 1 = 0, which is valid on an empty
        // string.
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    static int records(const char* i_pcJob, std::uint8_t i_nType)
    {
        FSJobItemIteratorC iter;
        iter.addTypeFilter(i_nType);
        iter.init(i_pcJob);
        return iter.total();
    }
    static bool hasFile(const char* i_pcJob, std::uint32_t i_tag)
    {
        FSItemIteratorC iter;
        iter.setFileType(i_tag);
        iter.setJobName(i_pcJob);
        // Deleted records count as well, so false means that not even a deleted one is found.
        iter.setDeletedFilter(FSItemIteratorC::SHOW_ALL);
        iter.start(false);
        return iter.total() > 0;
    }
    // The notice of a set job closes after 800 ms and the selection ends.
    void expectJobSet()
    {
        EXPECT_EQ(2980, shownId());
        advance(800);
        EXPECT_FALSE(selectionRuns());
    }
};

TEST_F(JobSelection, WithoutJobsTheDefaultJobIsOfferedAndMadeWithItsCorrections)
{
    startSelection();
    EXPECT_EQ("JOB1", shown(2901));
    EXPECT_EQ("1/1", shown(2905));
    // Until this key JOB1 is merely a proposal; choosing it creates the job.
    press(OS_KEY_F2);
    EXPECT_EQ("JOB1", currentJob());
    EXPECT_EQ(1, records("JOB1", FSItemC::FS_CORRECTIONS));
    expectJobSet();
}

TEST_F(JobSelection, RightOnTheLastJobWrapsToTheFirst)
{
    makeJob("A");
    makeJob("B");
    makeJob("C");
    // C is the third of three jobs, so the list opens at 3/3. Right then goes to 1/3, and left
    // from there wraps back to C.
    setCurrentJob("C");
    startSelection();
    EXPECT_EQ("C", shown(2901));
    EXPECT_EQ("3/3", shown(2905));
    press(OS_KEY_RIGHT);
    EXPECT_EQ("A", shown(2901));
    EXPECT_EQ("1/3", shown(2905));
    press(OS_KEY_LEFT);
    EXPECT_EQ("C", shown(2901));
}

TEST_F(JobSelection, SelectingTheCurrentJobAgainWritesOnlyAMissingCorrectionsRecord)
{
    makeJob("A");
    setCurrentJob("A");
    startSelection();
    press(OS_KEY_F2);
    EXPECT_EQ(1, records("A", FSItemC::FS_CORRECTIONS)) << "the job had none";
    expectJobSet();

    // The second run finds the record that the first one wrote, so the count must stay at 1.
    start(new JseApplC('d'));
    press(OS_KEY_F2);
    EXPECT_EQ(1, records("A", FSItemC::FS_CORRECTIONS)) << "nothing new";
    expectJobSet();
}

TEST_F(JobSelection, RecordsToTheInterfaceSetTheNameAndWriteNothing)
{
    // With 76 at 1 the choice leads to message 6410, and acknowledging it ends the selection
    // without the timed notice.
    setStatus(76, 1);
    startSelection();
    press(OS_KEY_F2);
    EXPECT_EQ(6410, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ("JOB1", currentJob());
    EXPECT_FALSE(hasFile("JOB1", FSItemC::MEASUREMENT));
    EXPECT_FALSE(selectionRuns());

    // Storing a new job does no more.
    start(new JseApplC('d'));
    // F1 opens the new job dialog, the digit and ENTER fill in the name, and the next F1 stores
    // it.
    press(OS_KEY_F1);
    press(osDigit(7));
    press(OS_KEY_ENTER);
    press(OS_KEY_F1);
    EXPECT_EQ(6410, shownId());
    press(OS_KEY_F1);
    EXPECT_FALSE(hasFile("7", FSItemC::MEASUREMENT));
    // The typed name 7 does not become current; JOB1 stays from the first run.
    EXPECT_EQ("JOB1", currentJob());
    EXPECT_FALSE(selectionRuns());
}

TEST_F(JobSelection, NewJobNeedsAName)
{
    startSelection();
    press(OS_KEY_F1);
    ASSERT_EQ(2920, shownId());
    // Nothing was typed, so storing raises the message, and the F1 after it only acknowledges.
    press(OS_KEY_F1);
    EXPECT_EQ(2970, shownId()) << "an empty name";
    press(OS_KEY_F1);
    EXPECT_EQ(2920, shownId()) << "the dialog stays";
    press(OS_KEY_F2);
    EXPECT_EQ(JseJobSrchDlgC::DLG_JOB_LIST, shownId()) << "back to the list";
}

TEST_F(JobSelection, NewJobGetsBothFilesItsCorrectionsAndBecomesCurrentOnceOnly)
{
    // The second round depends on the first: job 12 exists by then and the test program is still
    // on the root, so only the selection is started again.
    for (const bool bSecond : {false, true}) {
        SCOPED_TRACE(bSecond ? "the same name again" : "a new name");
        if (bSecond) {
            start(new JseApplC('d'));
        } else {
            startSelection();
        }
        press(OS_KEY_F1);
        ASSERT_EQ(2920, shownId());
        press(osDigit(1));
        press(osDigit(2));
        press(OS_KEY_ENTER);
        ASSERT_EQ("12", shown(2921));
        press(OS_KEY_F1);
        if (bSecond) {
            EXPECT_EQ(2950, shownId());
            press(OS_KEY_F1);
            EXPECT_EQ(2920, shownId()) << "the dialog stays";
            EXPECT_EQ(1, records("12", FSItemC::FS_CORRECTIONS));
            // Leaves with the new job dialog still open; teardown has to cope with that.
            return;
        }
        EXPECT_EQ("12", currentJob());
        EXPECT_TRUE(hasFile("12", FSItemC::MEASUREMENT));
        EXPECT_TRUE(hasFile("12", FSItemC::FIXEDPOINT));
        EXPECT_EQ(1, records("12", FSItemC::FS_CORRECTIONS));
        expectJobSet();
    }
}

TEST_F(JobSelection, JobWhoseFixedPointFileFailsIsDeletedAgain)
{
    // The new job dialog is opened while there is still room, because with no free block it would
    // be refused with 2960. The flash is filled afterwards.
    startSelection();
    press(OS_KEY_F1);
    ASSERT_EQ(2920, shownId());
    // Room for the measurement file only.
    for (int n = 0; FSItemC::getFreeBlockCount() > 1; ++n) {
        makeJob(("J" + std::to_string(n)).c_str());
    }
    press(osDigit(1));
    press(OS_KEY_ENTER);
    press(OS_KEY_F1);
    EXPECT_EQ(6040, shownId());
    // The header stored with the first file must be gone too, otherwise the name 1 would count as
    // taken.
    FSAddressC header;
    EXPECT_FALSE(FSJobC::findJobRecId("1", header)) << "no half job blocks the name";
    press(OS_KEY_F1);
    EXPECT_EQ(2920, shownId());
}

TEST_F(JobSelection, NoRoomForAnotherJobIsToldBeforeTheNewJobDialog)
{
    // Filled down to zero before the start, so pressing F1 in the list gives the message in place
    // of dialog 2920.
    for (int n = 0; FSItemC::getFreeBlockCount() > 0; ++n) {
        makeJob(("J" + std::to_string(n)).c_str());
    }
    startSelection();
    press(OS_KEY_F1);
    EXPECT_EQ(2960, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(JseJobSrchDlgC::DLG_JOB_LIST, shownId());
}

} // namespace
