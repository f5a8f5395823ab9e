// Memory initialisation and statistics of the data manager, walked by keys
// with the simulator's UI package.
#include <gtest/gtest.h>

#include <string>

#include "dam_access.h"
#include "lib_fld/fs_code.h"
#include "lib_mmi/mmi.h"

namespace {

using namespace damtest;
using A = DamTestAccess;

// Walks the memory initialisation and statistics dialogs by keys and compares what they show with
// what is left in storage. Tests fill the storage first and, where it matters, name the current
// job in system string 913, since the job field of the initialisation opens on that job. For
// erasing, the field and the choice are set before F2 asks and F1 consents; the result is then
// checked by counting the records of the files. The statistics are read from the shown fields,
// where the arrows step from job to job.
constexpr AdgetC::IdT INIT = 7700;
constexpr AdgetC::IdT STATISTICS = 7800;

class DamMemTest : public DamTest {
protected:
    void openInit()
    {
        startDam();
        press(SimTest::osDigit(5));
        ASSERT_EQ(INIT, shownId());
    }
    void openStatistics()
    {
        startDam();
        press(SimTest::osDigit(6));
        ASSERT_EQ(STATISTICS, shownId());
    }
    // The choice of what to erase, 0 measurements, 1 fixed points, 2 the job.
    void choose(int i_choice)
    {
        // Counts from the first choice with the job field in focus, as the dialog opens: choose(2)
        // is DOWN, RIGHT twice, UP. The steps are relative, so a second call without reopening
        // goes on from the earlier choice.
        press(OS_KEY_DOWN);
        for (int i = 0; i < i_choice; ++i) {
            press(OS_KEY_RIGHT);
        }
        press(OS_KEY_UP);
    }
    // Erase (F2) and consent.
    void erase()
    {
        // All jobs together with choice 2 bring question 7710 instead of 7075, so the test of that
        // case presses F2 itself.
        press(SimTest::OS_KEY_F2);
        ASSERT_EQ(7075, shownId());
        press(SimTest::OS_KEY_F1);
    }
    static std::string listShown(AdgetC::IdT i_id)
    {
        auto* pList = dynamic_cast<SelectionListAdgC*>(MmiC::s_registry.lookUpAdg(i_id));
        // The question mark stands for a missing list or entry, so it cannot be mistaken for the
        // empty text of a field without jobs.
        return pList != nullptr && pList->getEntryString(0) != nullptr ? A::text(*pList->getEntryString(0)) : "?";
    }
    // The records of the job's file of the tag, deleted ones included, and
    // whether the first is the job record.
    static int fileRecords(const char* i_pcJob, std::uint32_t i_tag, bool* o_pJobFirst = nullptr)
    {
        FSItemIteratorC records;
        records.setFileType(i_tag);
        records.setJobName(i_pcJob);
        // Records only marked as deleted still count, so a total of 1 after an erase shows that
        // the others are really gone from the file.
        records.setDeletedFilter(FSItemIteratorC::SHOW_ALL);
        records.start(false);
        if (o_pJobFirst != nullptr) {
            *o_pJobFirst = records.total() > 0 && FSItemC::getItemType(records.current()) == FSItemC::FS_JOB_INFO;
        }
        return records.total();
    }
    static std::string text(std::uint16_t i_id)
    {
        char value[32] = {};
        EXPECT_EQ(RC_OK, olmetGetSysString(i_id, value));
        return value;
    }
};

TEST_F(DamMemTest, ErasedMeasurementsLeaveTheJobRecordAndStatisticsCountNone)
{
    makeJob("J1");
    storeStation("J1", "S1");
    storeMeasurement("J1", "M1");
    storeFixedPoint("J1", "F1");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    openInit();
    EXPECT_EQ("J1", listShown(7701));
    erase();
    EXPECT_EQ(7055, shownId());
    advance(800);
    EXPECT_EQ(INIT, shownId()) << "the dialog stays with its choices";
    bool bJobFirst = false;
    // The file held the job record, S1 and M1; only the first may be left.
    EXPECT_EQ(1, fileRecords("J1", FSItemC::MEASUREMENT, &bJobFirst));
    EXPECT_TRUE(bJobFirst);
    EXPECT_EQ(2, fileRecords("J1", FSItemC::FIXEDPOINT)) << "the fixed points stay";
    press(OS_KEY_ESC);
    press(SimTest::osDigit(6));
    EXPECT_EQ("1", shownText(7801));
    EXPECT_EQ("J1", listShown(7803));
    EXPECT_EQ("0", shownText(7806));
    EXPECT_EQ("0", shownText(7804));
    EXPECT_EQ("1", shownText(7805));
}

TEST_F(DamMemTest, JobWithoutTheChosenFileIsLeftAloneWithoutABox)
{
    FSJobInfoC header;
    header.setJobName("F");
    // The tag puts the job record into a fixed point file only, so the measurements, which the
    // dialog offers first, have no file to erase. The question is still asked, but no box follows
    // and no measurement file is made.
    ASSERT_TRUE(header.setFileTag(FSItemC::FIXEDPOINT) && header.store());
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "F"));
    openInit();
    ASSERT_EQ("F", listShown(7701));
    erase();
    EXPECT_EQ(INIT, shownId()) << "no box";
    EXPECT_EQ(1, fileRecords("F", FSItemC::FIXEDPOINT));
    EXPECT_EQ(0, fileRecords("F", FSItemC::MEASUREMENT));
}

TEST_F(DamMemTest, FixedPointsOfAllJobsAreErasedUnderOneBox)
{
    for (const char* job : {"J1", "J2", "J3"}) {
        makeJob(job);
        storeFixedPoint(job, "P1");
        storeFixedPoint(job, "P2");
    }
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J2"));
    openInit();
    // The field opens on J2, so the first RIGHT shows J3 and the second the star for all jobs.
    press(OS_KEY_RIGHT);
    press(OS_KEY_RIGHT);
    ASSERT_EQ("*", listShown(7701));
    choose(1);
    erase();
    EXPECT_EQ(7055, shownId());
    advance(800);
    EXPECT_EQ(INIT, shownId()) << "one box at the end";
    for (const char* job : {"J1", "J2", "J3"}) {
        SCOPED_TRACE(job);
        bool bJobFirst = false;
        EXPECT_EQ(1, fileRecords(job, FSItemC::FIXEDPOINT, &bJobFirst));
        EXPECT_TRUE(bJobFirst);
        EXPECT_EQ(1, fileRecords(job, FSItemC::MEASUREMENT));
    }
}

TEST_F(DamMemTest, WholeMemoryIsInitialisedOnlyAfterItsOwnQuestion)
{
    makeJob("J1");
    makeJob("J2");
    FSCodeListEntryC code;
    code.setCode("12");
    ASSERT_TRUE(code.store());
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    ASSERT_EQ(RC_OK, olmetSetSysString(41, "12"));
    openInit();
    // LEFT from J1, the first job, reaches the star. With all jobs and choice 2 the erase covers
    // the whole memory, the code list entries and system strings 41 and 913 included.
    press(OS_KEY_LEFT);
    ASSERT_EQ("*", listShown(7701));
    choose(2);
    press(SimTest::OS_KEY_F2);
    ASSERT_EQ(7710, shownId()) << "not the delete question";
    press(SimTest::OS_KEY_F2);
    EXPECT_EQ(INIT, shownId());
    EXPECT_EQ(1, fileRecords("J1", FSItemC::MEASUREMENT)) << "declined";
    press(SimTest::OS_KEY_F1);
    ASSERT_EQ(7710, shownId()) << "softkey 7704 asks the same";
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(7880, shownId());
    FSJobIteratorC jobs;
    jobs.first(false);
    EXPECT_EQ(0, jobs.total());
    FSCodeIteratorC codes;
    codes.initFilter("*");
    EXPECT_EQ(0, codes.total()) << "no code left";
    EXPECT_GT(fileRecords(FSCodeListInfoC::CODELIST_FILE, FSItemC::CODELIST), 0) << "the code list keeps its block";
    EXPECT_EQ("", text(41));
    EXPECT_EQ("", text(913));
}

TEST_F(DamMemTest, JobFieldStopsAtAllJobsBetweenTheEdges)
{
    struct CaseS {
        std::vector<const char*> jobs;
        const char* current;
        std::vector<std::pair<std::uint16_t, const char*>> steps; // key, shown after it
    };
    const std::uint16_t L = OS_KEY_LEFT, R = OS_KEY_RIGHT;
    // The star stands between the last and the first job, so the field is a ring: with A, B and C,
    // RIGHT from C gives the star and then A, LEFT from A the star and then C. Without jobs the
    // field stays empty and has no star.
    const CaseS cases[] = {
        {{"A", "B", "C"},
         "C",
         {{R, "*"}, {R, "A"}, {L, "*"}, {R, "A"}, {L, "*"}, {L, "C"}, {L, "B"}, {R, "C"}, {R, "*"}, {L, "C"}}},
        {{"A"}, "A", {{R, "*"}, {R, "A"}, {L, "*"}, {L, "A"}}},
        {{}, "", {{R, ""}, {L, ""}}},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.jobs.size());
        // Fresh storage for each case, or the jobs of the one before would stay in the ring.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        for (const char* job : c.jobs) {
            makeJob(job);
        }
        ASSERT_EQ(RC_OK, olmetSetSysString(913, c.current));
        openInit();
        EXPECT_EQ(c.current, listShown(7701));
        for (const auto& [key, shown] : c.steps) {
            press(key);
            EXPECT_EQ(shown, listShown(7701));
        }
        press(OS_KEY_ESC);
        press(OS_KEY_ESC);
        ASSERT_EQ(1, nofAppls());
    }
}

TEST_F(DamMemTest, ErasedCurrentJobMakesTheNextCurrentAndTheFieldShowsIt)
{
    makeJob("A");
    makeJob("B");
    ASSERT_EQ(RC_OK, olmetSetSysString(913, "A"));
    openInit();
    choose(2);
    erase();
    // Erasing a whole job is told by box 7060, not 7055, and takes the job record too: the fixed
    // point file of A counts 0 afterwards, not 1.
    EXPECT_EQ(7060, shownId());
    advance(800);
    EXPECT_EQ("B", text(913));
    EXPECT_EQ("B", listShown(7701));
    EXPECT_EQ(0, fileRecords("A", FSItemC::FIXEDPOINT));
}

TEST_F(DamMemTest, StatisticsCountLiveMeasurementsStationsAndFixedPoints)
{
    makeJob("J1");
    storeCorrections("J1");
    storeStation("J1", "S1");
    storeMeasurement("J1", "M1");
    FSMeasurementC deleted;
    ASSERT_TRUE(deleted.restore(storeMeasurement("J1", "M2")));
    ASSERT_TRUE(deleted.logDelete());
    storeMeasurement("J1", "M3");
    FSCodeExtC code;
    code.setJobName("J1");
    code.setPtId("M3");
    ASSERT_TRUE(code.store());
    code.setFlag100(true);
    storeFixedPoint("J1", "F1");
    storeFixedPoint("J1", "F2");
    makeJob("J2");
    openStatistics();
    EXPECT_EQ("2", shownText(7801));
    EXPECT_EQ("J1", listShown(7803));
    EXPECT_EQ("4", shownText(7806)) << "job record, deleted and flagged records left out";
    EXPECT_EQ("1", shownText(7804));
    EXPECT_EQ("2", shownText(7805));
    press(OS_KEY_RIGHT);
    EXPECT_EQ("J2", listShown(7803));
    EXPECT_EQ("0", shownText(7806));
    press(OS_KEY_RIGHT);
    EXPECT_EQ("J1", listShown(7803)) << "wraps";
    press(OS_KEY_LEFT);
    EXPECT_EQ("J2", listShown(7803));
    press(SimTest::OS_KEY_F1);
    EXPECT_EQ(7880, shownId());
}

TEST_F(DamMemTest, StatisticsOfAnEmptyOrFullMemory)
{
    openStatistics();
    EXPECT_EQ("0", shownText(7801));
    EXPECT_EQ("", listShown(7803));
    for (const AdgetC::IdT id : {7804, 7805, 7806}) {
        EXPECT_EQ("0", shownText(id)) << id;
    }
    press(OS_KEY_ESC);
    press(OS_KEY_ESC);

    // One file a job, no block left and none kept for the code list: the
    // count of further jobs is negative.
    boxtest::setStatus(209, 1);
    // The running number gives each job a name of its own and so a new file. Free blocks run out
    // in the end; a store that fails before that ends the test through ASSERT.
    for (int n = 0; FSItemC::getFreeBlockCount() > 0; ++n) {
        FSJobInfoC header;
        header.setJobName(("J" + std::to_string(n)).c_str());
        ASSERT_TRUE(header.store());
    }
    openStatistics();
    EXPECT_EQ("0", shownText(7802));
    const std::string first = listShown(7803);
    press(OS_KEY_RIGHT);
    EXPECT_NE(first, listShown(7803));
}

TEST_F(DamMemTest, SingleJobStatisticsIgnoreTheArrows)
{
    makeJob("J1");
    openStatistics();
    // With two jobs RIGHT moves on and wraps; with one it has nowhere to go, and J1 must stay
    // instead of turning blank.
    press(OS_KEY_RIGHT);
    EXPECT_EQ("J1", listShown(7803));
    press(OS_KEY_LEFT);
    EXPECT_EQ("J1", listShown(7803));
}

} // namespace
