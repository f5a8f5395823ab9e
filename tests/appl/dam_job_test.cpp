// The job list and the new job of the data manager, walked by keys with the
// simulator's UI package.
#include <gtest/gtest.h>

#include <string>

#include "dam_access.h"

namespace {

using namespace damtest;
using A = DamTestAccess;

// Starts the data manager with simulated keys and checks the box or dialog that answers, the texts
// shown and the job files left in storage. The helpers build on each other: the new-job dialog is
// reached through the job list, and storing goes from that dialog to an answering box. System
// string 913 holds the current job; tests set it before opening the list and read it back after a
// store, a delete or a selection. Jobs a test needs in the list are made before it opens.
constexpr AdgetC::IdT JOBS = 7100;
constexpr AdgetC::IdT NEW_JOB = 7120;

// damtest has a fixture of the same name, but inside this unnamed namespace the local one is found
// first. It derives from DamTest directly, so no job J1 is stored and none is current when a test
// starts.
class DamJobTest : public DamTest {
protected:
    void openJobs()
    {
        startDam();
        press(SimTest::osDigit(1));
        ASSERT_EQ(JOBS, shownId());
    }
    void openNewJob()
    {
        openJobs();
        press(SimTest::OS_KEY_F1);
        ASSERT_EQ(NEW_JOB, shownId());
    }
    static std::string currentJob()
    {
        // Zeroed, so that a read which writes nothing gives an empty name, the value the tests
        // take for no current job.
        char name[32] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(913, name));
        return name;
    }
    // Store (F2) with the name; the box that answers.
    AdgetC::IdT storeAs(const char* i_pcName)
    {
        // The name goes straight into the dialog instead of being typed; only the store is a key.
        // The box tells the outcome: 7050 for a stored job, 7010 or 7005 for a refused name, 6410
        // when records go to the interface.
        A::setJobName(i_pcName);
        press(SimTest::OS_KEY_F2);
        return shownId();
    }
};

TEST_F(DamJobTest, EmptyMemoryShowsNoJobAndDeleteOrSelectTellIt)
{
    openJobs();
    EXPECT_EQ("-/-", shownText(7102));
    EXPECT_EQ("------", shownText(7103)) << "an empty operator";
    EXPECT_EQ("------", shownText(7104)) << "an empty note";
    // Only the digits 1 to 9 are looked for, so zeros and dashes both pass as a blank date.
    EXPECT_EQ(std::string::npos, shownText(7106).find_first_of("123456789")) << "an invalid date";
    EXPECT_EQ(std::string::npos, shownText(7107).find_first_of("123456789")) << "an invalid time";
    press(OS_KEY_RIGHT);
    EXPECT_EQ("-/-", shownText(7102)) << "the arrows change nothing";
    for (const std::uint16_t softkey : {SimTest::OS_KEY_F2, SimTest::OS_KEY_F3}) {
        press(softkey);
        EXPECT_EQ(7035, shownId());
        press(SimTest::OS_KEY_F1);
        EXPECT_EQ(JOBS, shownId());
    }
    EXPECT_EQ("", currentJob()) << "nothing was written";
}

TEST_F(DamJobTest, NewJobBecomesCurrentWithItsRecordAndCorrections)
{
    ASSERT_EQ(RC_OK, olmetSetSysString(914, "OPS"));
    openNewJob();
    EXPECT_EQ("OPS", shownText(7122)) << "the operator of new jobs";
    A::setNote("N1");
    EXPECT_EQ(7050, storeAs("J1"));
    advance(800);
    ASSERT_EQ(JOBS, shownId());
    EXPECT_EQ("J1", currentJob());
    EXPECT_EQ("1/1", shownText(7102));
    EXPECT_EQ("OPS", shownText(7103));
    EXPECT_EQ("N1", shownText(7104));
    EXPECT_EQ(1, records("J1", FSItemC::FS_JOB_INFO));
    ASSERT_EQ(1, records("J1", FSItemC::FS_CORRECTIONS));
    FSJobItemIteratorC iter;
    iter.addTypeFilter(FSItemC::FS_CORRECTIONS);
    iter.init("J1");
    FSCorrectionsC corrections;
    ASSERT_TRUE(corrections.restore(iter.current()));
    EXPECT_EQ('d', corrections.getApplicationId());
}

TEST_F(DamJobTest, NamesAreRefusedAsTheyMustBeAndComparedExactly)
{
    makeJob("J1");
    makeJob("ABC");
    struct CaseS {
        const char* name;
        AdgetC::IdT box;
    };
    // Refused names stand before accepted ones: the check for an empty current job holds only
    // until j1 is stored. J1 exists and is refused as a duplicate, while j1 differs in case and AB
    // is merely the start of ABC, so both become new jobs.
    const CaseS cases[] = {
        {"*A", 7010},
        {"", 7010},
        {"*", 7010}, // the all-jobs text of the package
        {"ABCDEFGHIJKLMNOPQ", 7010}, // 17 characters: no job record holds it
        {"J1", 7005},
        {"j1", 7050},
        {"AB", 7050},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        openNewJob();
        ASSERT_EQ(c.box, storeAs(c.name));
        if (c.box == 7050) {
            advance(800);
            EXPECT_EQ(c.name, currentJob());
            EXPECT_TRUE(hasFile(c.name, FSItemC::MEASUREMENT));
        } else {
            EXPECT_EQ("", currentJob());
            press(SimTest::OS_KEY_F1);
            EXPECT_EQ(NEW_JOB, shownId()) << "the dialog stays with its input";
        }
        // An accepted name leaves the job list open, a refused one the dialog. Both must be back
        // at the menu before the second ESC ends the data manager for the next case.
        press(OS_KEY_ESC); // the question, if asked, gives way
        if (shownId() == 6520) {
            press(SimTest::OS_KEY_F1);
        }
        press(OS_KEY_ESC);
        ASSERT_EQ(1, nofAppls());
    }
}

TEST_F(DamJobTest, RecordsToTheInterfaceMakeNoJob)
{
    // SetUp sends records to the job; this sends them to the interface, so the store must end at
    // the list with no file made.
    boxtest::setStatus(76, 1);
    openNewJob();
    EXPECT_EQ(6410, storeAs("J1"));
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(JOBS, shownId());
    EXPECT_EQ("-/-", shownText(7102));
    EXPECT_FALSE(hasFile("J1", FSItemC::MEASUREMENT));
}

TEST_F(DamJobTest, EditedTextsAreDroppedOnlyAfterTheQuestion)
{
    struct CaseS {
        const char* how;
        std::uint16_t key;
        AdgetC::IdT after; // 0: the data manager ended
    };
    const CaseS cases[] = {{"back", SimTest::OS_KEY_F1, JOBS},
                           {"leave", SimTest::OS_KEY_F3, 0},
                           {"ESC", OS_KEY_ESC, 7880}};
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.how);
        openNewJob();
        press(c.key);
        // Two applications mean that the data manager still runs on top of the one that started
        // it; one means that it has ended.
        EXPECT_EQ(c.after == 0 ? 1 : 2, nofAppls()) << "untouched: at once";
        if (c.after != 0) {
            EXPECT_EQ(c.after, shownId());
            press(OS_KEY_ESC);
            // ESC from the menu ends the data manager at once; from the job list it first leads to
            // the menu and needs a second press.
            if (nofAppls() == 2) {
                press(OS_KEY_ESC);
            }
        }
        openNewJob();
        A::setNote("x");
        press(c.key);
        ASSERT_EQ(6520, shownId());
        press(SimTest::OS_KEY_F2);
        EXPECT_EQ(NEW_JOB, shownId()) << "answer 0 keeps the dialog";
        press(c.key);
        ASSERT_EQ(6520, shownId());
        press(SimTest::OS_KEY_F1);
        if (c.after == 0) {
            EXPECT_EQ(1, nofAppls());
        } else {
            EXPECT_EQ(c.after, shownId());
            press(OS_KEY_ESC);
            if (nofAppls() == 2) {
                press(OS_KEY_ESC);
            }
        }
        ASSERT_EQ(1, nofAppls());
    }
}

TEST_F(DamJobTest, ArrowsWrapAndDeleteOrSelectActOnTheShownJob)
{
    for (const char* job : {"A", "B", "C"}) {
        makeJob(job);
    }
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "A"));
    openJobs();
    EXPECT_EQ("1/3", shownText(7102));
    press(OS_KEY_LEFT);
    EXPECT_EQ("3/3", shownText(7102)) << "LEFT on the first shows the last";
    press(OS_KEY_RIGHT);
    EXPECT_EQ("1/3", shownText(7102)) << "RIGHT on the last shows the first";
    press(OS_KEY_RIGHT);
    ASSERT_EQ("2/3", shownText(7102));

    // B, not current, declined and then deleted.
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(7065, shownId());
    press(SimTest::OS_KEY_F2);
    EXPECT_TRUE(hasFile("B", FSItemC::MEASUREMENT)) << "declined";
    press(SimTest::OS_KEY_F2);
    press(SimTest::OS_KEY_F1);
    EXPECT_FALSE(hasFile("B", FSItemC::MEASUREMENT));
    EXPECT_FALSE(hasFile("B", FSItemC::FIXEDPOINT));
    EXPECT_EQ("A", currentJob());
    EXPECT_EQ("1/2", shownText(7102)) << "the list shows the current job again";

    // The current job deleted: the first remaining one becomes current.
    press(SimTest::OS_KEY_F2);
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ("C", currentJob());
    EXPECT_EQ("1/1", shownText(7102));
    EXPECT_FALSE(hasFile("A", FSItemC::FIXEDPOINT));

    // Set as current job: box 2980, then the menu.
    ASSERT_EQ(RC_OK, olmetSetSysString(913, ""));
    // The current job was cleared just before, so finding C afterwards proves that F3 wrote it and
    // not the deletion above.
    press(SimTest::OS_KEY_F3);
    EXPECT_EQ(2980, shownId());
    EXPECT_EQ("C", currentJob());
    advance(800);
    EXPECT_EQ(7880, shownId());
}

TEST_F(DamJobTest, CurrentJobThatIsGoneShowsTheFirst)
{
    makeJob("A");
    makeJob("B");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "GONE"));
    openJobs();
    EXPECT_EQ("1/2", shownText(7102));
}

} // namespace
