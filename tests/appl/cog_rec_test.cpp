// The COGO tasks written into a job on the simulated flash: the input and
// result records with their common header, the same into the job with the
// interface as record destination, the storage error, and the fixed points
// the existence check finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "appl/cog/cog_calc.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/cse_data.h"
#include "appl/dam/dam_d80.h"
#include "box_fixture.h"
#include "fill_fixture.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::s_result;

// Shared ground of the tests below: a freshly started flash, one task data object, and a runner
// that executes a recording inside the simulated user interface. A test fills m_task, passes an
// operation to record(), answers the boxes with press(), then reads s_result and the stored items.
class COGORecordTest : public boxtest::BoxesTest {
protected:
    // The storage is shut down and started again so that a test begins on empty flash; jobs and
    // points must therefore be created after this has run.
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(11, "P1"));
        // Status 76 selects the record destination: 0 is the job, and the interface tests set it
        // to 1.
        boxtest::setStatus(76, 0);
        m_task.resetTaskData();
    }
    // A test fails here if the code under test raised an assertion, even when its own checks
    // passed. Tests that fill the flash on purpose must call plat::resetAssertFailures() before
    // they end.
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }
    // Stores the header, then makes the job current by writing its name to system string 913. With
    // several calls the last job created is the current one. A failing ASSERT leaves this helper,
    // not the test that called it.
    static void createJob(const char* i_pcName)
    {
        FSJobInfoC header;
        header.setJobName(i_pcName);
        ASSERT_TRUE(header.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pcName));
    }
    // The job is given by name, so a point can go into a job that is not current. East 1 and north
    // 2 are the mark of an old point: tests compute other values, such as 9, and see from the
    // easting which point survived. A failed store returns a default address.
    static FSAddressC storePoint(const char* i_pcJob, const char* i_pcId)
    {
        FSFixedPointC point;
        point.setJobName(i_pcJob);
        point.setPtId(i_pcId);
        point.setEast(1);
        point.setNorth(2);
        return point.store() ? point.getRecId() : FSAddressC();
    }
    // Runs a recording operation as a result dialog does.
    void record(const std::function<bool(COGOTaskDataC&)>& i_operation)
    {
        // The operation is captured by value because it may still be waiting for an answer to a
        // box after record() has returned. For the same reason s_result holds its outcome, 1 for
        // true and 0 for false, once the boxes it opens have been answered.
        show([this, i_operation](CommandC*&) { return i_operation(m_task) ? 1 : 0; });
    }
    // The records of the job after its header, oldest first.
    static std::vector<FSAddressC> records(const char* i_pcJob)
    {
        // The job header takes index 0, so a new job gives size 1 and the first record a task
        // writes is at index 1. Fixed points are not listed: a stored point with its result record
        // raises the size by one, not by two.
        std::vector<FSAddressC> addresses;
        FSJobItemIteratorC items;
        items.init(i_pcJob);
        items.start(false);
        for (int i = 0; i < items.total(); ++i, items.next()) {
            addresses.push_back(items.current());
        }
        return addresses;
    }

    // Checks one record that holds two point ids and two values. The ids A1 and A2 are fixed here,
    // so the caller must have put them into m_task. The doubles are compared exactly, since they
    // are stored and read back without arithmetic. If the restore fails, the message gives the
    // item type really found at the address.
    template <class RecordT>
    static void expectTwoPoint(FSAddressC i_address, double i_dValue1, double i_dValue2)
    {
        RecordT twoPoint;
        ASSERT_TRUE(twoPoint.restore(i_address)) << int(FSItemC::getItemType(i_address));
        EXPECT_EQ('}', twoPoint.getApplicationId());
        EXPECT_STREQ("A1", twoPoint.getPtId1());
        EXPECT_STREQ("A2", twoPoint.getText2());
        EXPECT_EQ(i_dValue1, twoPoint.getValue1());
        EXPECT_EQ(i_dValue2, twoPoint.getValue2());
    }

    // Keeps its fields from one record() call to the next within a test, so an operation can be
    // repeated without setting them again, and a loop has to overwrite whatever its next case
    // depends on.
    COGOTaskDataC m_task;
};

// The points lie 0.002 apart in east and in north, about 0.0028 in plan, with a height difference
// of 1. That is a grade of roughly 35355%, and dashes are expected in the record in place of such
// a number.
TEST_F(COGORecordTest, InverseIsRecordedWithTheCommonHeader)
{
    createJob("JOB1");
    m_task.m_ptId1 = WStringC("P1");
    m_task.m_ptId2 = WStringC("P2");
    m_task.m_dE1 = 0;
    m_task.m_dN1 = 0;
    m_task.m_dE2 = 0.002;
    m_task.m_dN2 = 0.002;
    m_task.m_dH1 = 10;
    m_task.m_dH2 = 11;
    // The calculation comes first because it fills the distances that are recorded; the && keeps a
    // failed calculation from being recorded.
    record([](COGOTaskDataC& io_task) { return io_task.calcInverse() && io_task.recordInverse(); });
    ASSERT_EQ(1, s_result);

    const std::vector<FSAddressC> stored = records("JOB1");
    ASSERT_EQ(2u, stored.size()) << "the job header and the inverse";
    ASSERT_EQ(FSItemC::FS_COGO_INVERSE, FSItemC::getItemType(stored[1]));
    FSCogoInverseC inverse;
    ASSERT_TRUE(inverse.restore(stored[1]));
    EXPECT_EQ('}', inverse.getApplicationId());
    EXPECT_EQ(0, inverse.getSubApplicationId());
    EXPECT_FALSE(inverse.getFlag100());
    // An exact comparison, which holds only while the clock reads the same at the store and at
    // this check.
    EXPECT_EQ(getCurrentDateTime().getValue(), inverse.getTimeStamp().getValue());
    EXPECT_STREQ("P1", inverse.getPtId1());
    EXPECT_STREQ("P2", inverse.getText2());
    EXPECT_STREQ("--.-%", inverse.getText3());
    // The expected distances are those calcInverse() left in m_task, so this checks the transfer
    // into the record and not the geometry. Value 3 is the height difference, 11 - 10 = 1.
    EXPECT_DOUBLE_EQ(m_task.m_dDist, inverse.getValue1());
    EXPECT_DOUBLE_EQ(m_task.m_dSlopeDist, inverse.getValue2());
    EXPECT_DOUBLE_EQ(1.0, inverse.getValue3());
    EXPECT_DOUBLE_EQ(0.0, inverse.getValue4());
}

// Nearly every field gets a value of its own, so that a record filled from the wrong field is
// noticed. The extension start id repeats A2 on purpose, as it has to differ from m_ptId3.
TEST_F(COGORecordTest, EachInputRecordHoldsItsTaskData)
{
    createJob("JOB1");
    m_task.m_ptId1 = WStringC("A1");
    m_task.m_ptId2 = WStringC("A2");
    m_task.m_ptId3 = WStringC("A3");
    m_task.m_ptId4 = WStringC("A4");
    m_task.m_extenPtId = WStringC("A2");
    m_task.m_dBearing1 = 0.5;
    m_task.m_dBearing2 = 1.5;
    m_task.m_dDist = 12.5;
    m_task.m_dOffset = -3.25;
    m_task.m_dDist1 = 40;
    m_task.m_dDist2 = 50;
    // The order of the calls fixes the indices used below: traverse is stored[1], bearing-bearing
    // stored[2], and so on to the extension at stored[8]. With the header that makes 9. The first
    // call that fails ends the chain and leaves s_result at 0.
    record([](COGOTaskDataC& io_task) {
        return io_task.recordTraverseInput() && io_task.recordBBInput() && io_task.recordBDInput() &&
               io_task.recordDDInput() && io_task.recordFPInput() && io_task.recordDOInput() &&
               io_task.recordSPDOInput() && io_task.recordExtenInput();
    });
    ASSERT_EQ(1, s_result);
    const std::vector<FSAddressC> stored = records("JOB1");
    ASSERT_EQ(9u, stored.size());

    FSCogoTraverseInC traverse;
    ASSERT_TRUE(traverse.restore(stored[1]));
    EXPECT_STREQ("A1", traverse.getPtId());
    EXPECT_EQ(0.5, traverse.getValue1());
    EXPECT_EQ(12.5, traverse.getValue2());
    EXPECT_EQ(-3.25, traverse.getValue3());

    // The two-point inputs: point 1 with its value, point 2 with its.
    expectTwoPoint<FSCogoBrgBrgInC>(stored[2], 0.5, 1.5);
    // The mixed case: the bearing belongs to point 1 (0.5) and the distance to point 2 (50), so
    // neither 1.5 nor 40 may appear.
    expectTwoPoint<FSCogoBrgDistInC>(stored[3], 0.5, 50);
    expectTwoPoint<FSCogoDistDistInC>(stored[4], 40, 50);
    // This one takes the single distance and offset of the task, 12.5 and -3.25, and not the
    // distances 40 and 50 that go with the two points.
    expectTwoPoint<FSCogoSetPtDistOffsetInC>(stored[7], 12.5, -3.25);

    FSCogoLineLineInC fourPoint;
    ASSERT_TRUE(fourPoint.restore(stored[5]));
    EXPECT_STREQ("A1", fourPoint.getPtId1());
    EXPECT_STREQ("A4", fourPoint.getText4());
    FSCogoDistOffsetInC distOffset;
    ASSERT_TRUE(distOffset.restore(stored[6]));
    EXPECT_STREQ("A3", distOffset.getText3());
    FSCogoExtensionInC extension;
    ASSERT_TRUE(extension.restore(stored[8]));
    // Text 3 comes from m_extenPtId; had m_ptId3 been used, it would read A3.
    EXPECT_STREQ("A2", extension.getText3()) << "the extension start id";
    EXPECT_EQ(12.5, extension.getValue1());
}

// Runs the same recorders with the interface as destination and expects the same records in the
// job. The inverse is recorded here without being calculated, which is enough because only the
// item types are compared.
TEST_F(COGORecordTest, InterfaceDestinationRecordsIntoTheJobAsTheJobDestinationDoes)
{
    createJob("JOB1");
    boxtest::setStatus(76, 1);
    record([](COGOTaskDataC& io_task) {
        return io_task.recordInverse() && io_task.recordTraverseInput() && io_task.recordBBInput() &&
               io_task.recordBDInput() && io_task.recordDDInput() && io_task.recordFPInput() &&
               io_task.recordDOInput() && io_task.recordSPDOInput() && io_task.recordExtenInput();
    });
    EXPECT_EQ(1, s_result);
    // The program dialog still being on top shows that no box was opened on the way.
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "nothing asked or shown";
    const std::vector<FSAddressC> stored = records("JOB1");
    const std::vector<int> types = [&] {
        std::vector<int> t;
        // Starts at 1 to leave out the job header.
        for (std::size_t i = 1; i < stored.size(); ++i) {
            t.push_back(FSItemC::getItemType(stored[i]));
        }
        return t;
    }();
    // The types must come in the order of the calls above, so a missing, doubled or swapped record
    // fails the comparison.
    EXPECT_EQ((std::vector<int>{FSItemC::FS_COGO_INVERSE, FSItemC::FS_COGO_TRAVERSE_IN, FSItemC::FS_COGO_BRG_BRG_IN,
                                FSItemC::FS_COGO_BRG_DIST_IN, FSItemC::FS_COGO_DIST_DIST_IN,
                                FSItemC::FS_COGO_LINE_LINE_IN, FSItemC::FS_COGO_DIST_OFFSET_IN,
                                FSItemC::FS_COGO_SETPT_DIST_OFFSET_IN, FSItemC::FS_COGO_EXTENSION_IN}),
              types);
}

// The operation is still running while the box is shown; F1 closes it, and only then does the
// failure arrive as s_result 0.
TEST_F(COGORecordTest, RecordThatCannotBeStoredIsReported)
{
    // No current job.
    record([](COGOTaskDataC& io_task) { return io_task.recordFPInput(); });
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(0, s_result);
}

// JOB2 is created last and so is the current job. The three points give one case each: K1 live in
// the current job, K2 live in another job, K3 in the current job but deleted.
TEST_F(COGORecordTest, ExistingPointsAreTheLiveFixedPointsOfTheCurrentJob)
{
    createJob("JOB1");
    createJob("JOB2");
    const FSAddressC inJob2 = storePoint("JOB2", "K1");
    storePoint("JOB1", "K2");
    FSFixedPointC deleted;
    // The point is read back first so that the object refers to the stored record that logDelete()
    // then marks.
    ASSERT_TRUE(deleted.restore(storePoint("JOB2", "K3")));
    ASSERT_TRUE(deleted.logDelete());

    FSAddressC address;
    EXPECT_TRUE(m_task.pointExistsInJob(address, WStringC("K1")));
    EXPECT_TRUE(address == inJob2);
    EXPECT_FALSE(m_task.pointExistsInJob(address, WStringC("K2"))) << "another job's";
    EXPECT_FALSE(m_task.pointExistsInJob(address, WStringC("K3"))) << "deleted";
    // K is the beginning of a stored id; the lookup must match the whole id, not a prefix.
    EXPECT_FALSE(m_task.pointExistsInJob(address, WStringC("K")));
}

// ---------------------------------------------------------------------------
// Computed points stored as fixed points

class COGOStoreTest : public COGORecordTest {
protected:
    // The base class has to run first: it restarts the storage, and a job created before that
    // would be lost.
    void SetUp() override
    {
        COGORecordTest::SetUp();
        createJob("JOB1");
    }
    // Looks the id up in the current job through a task object of its own, so the contents of
    // m_task play no part. It uses EXPECT because a function that returns a value cannot use
    // ASSERT; when the id is missing the failure is noted and the point returned holds no data of
    // that id.
    static FSFixedPointC fixedPoint(const char* i_pcId)
    {
        FSFixedPointC point;
        FSAddressC address;
        COGOTaskDataC probe;
        EXPECT_TRUE(probe.pointExistsInJob(address, WStringC(i_pcId))) << i_pcId;
        EXPECT_TRUE(point.restore(address));
        return point;
    }
    // Fills the job with fixed points until it takes no more, or until it
    // has room for exactly i_nLeft more; the flash lays records out the same
    // way every time, so a first fill counts what fits.
    void fillJob(int i_nLeft = 0)
    {
        // Remembered before the fill, because making room means starting over on empty flash.
        const std::vector<std::pair<std::string, FSAddressC>> before = livePoints();
        const int nFits = filltest::fillWithFixedPoints("JOB1");
        // The fill has to stop because the job is full; a count that reached a million would not
        // show that.
        ASSERT_LT(nFits, 1000000);
        if (i_nLeft > 0) {
            // Example: if 100 points fit and room for 1 is wanted, the storage is restarted, the
            // earlier points are stored again and 99 fill points follow.
            FSStorageC::shutDown();
            FSStorageC::startUp();
            createJob("JOB1");
            // The points go back in their old order so that they get the same addresses as before,
            // which lets a caller go on using addresses it took before the fill. Only the ids are
            // carried over; east and north are again the 1 and 2 of storePoint().
            for (const auto& point : before) {
                storePoint("JOB1", point.first.c_str());
            }
            ASSERT_EQ(nFits - i_nLeft, filltest::fillWithFixedPoints("JOB1", nFits - i_nLeft));
        }
        // Drops the assertions counted while the flash was driven to its limit, which would
        // otherwise fail the test in TearDown().
        plat::resetAssertFailures();
    }
    static std::vector<std::pair<std::string, FSAddressC>> livePoints()
    {
        // Lists the points of JOB1 in the order they were stored, the FILL points of fillJob()
        // included. An entry that cannot be restored is left out.
        std::vector<std::pair<std::string, FSAddressC>> points;
        FSFixPtIteratorC iter;
        iter.setDeletedFilter(3);
        iter.initJob("JOB1");
        for (int i = 0; i < iter.total(); ++i, iter.next()) {
            FSFixedPointC point;
            if (point.restore(iter.current())) {
                // The id is copied into a std::string, as the point it is read from ends with this
                // pass of the loop.
                points.emplace_back(point.getPtId(), iter.current());
            }
        }
        return points;
    }
    // Reads a text resource by number as a narrow string. Notes are compared through it so that
    // the tests depend on the text number and not on the wording. The buffer has one byte more
    // than the longest text, for the terminating zero.
    static std::string text(std::uint16_t i_id)
    {
        char buffer[WStringC::MAXLEN + 1] = {};
        WStringC(RStringC(i_id)).getString(buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(COGOStoreTest, TraversePointIsStoredWithItsNoteAndResultRecord)
{
    // The task name decides which coordinates are the computed point: for text 148 they are m_dE2
    // and m_dN2.
    m_task.m_taskName = RStringC(148);
    m_task.m_resPtId1 = WStringC("T7");
    m_task.m_dE2 = 1050;
    m_task.m_dN2 = 2086.6;
    // A decoy: other tasks store m_dE3, so an easting of 1 would show that the wrong pair was
    // taken.
    m_task.m_dE3 = 1;
    record([](COGOTaskDataC& io_task) { return io_task.storeComputedPoint(); });
    ASSERT_EQ(1, s_result);
    const FSFixedPointC point = fixedPoint("T7");
    EXPECT_EQ(1050, point.getEast());
    EXPECT_EQ(2086.6, point.getNorth());
    // No height was computed, and a point without one holds an infinite height.
    EXPECT_TRUE(std::isinf(point.getHeight()));
    EXPECT_EQ(text(10607), point.getCode());
    const std::vector<FSAddressC> stored = records("JOB1");
    ASSERT_EQ(2u, stored.size());
    FSCogoPointXYC result;
    ASSERT_TRUE(result.restore(stored[1]));
    // In the result record the task's note stands in the first id field and the point's id in the
    // second text.
    EXPECT_EQ(text(10607), result.getPtId1());
    EXPECT_STREQ("T7", result.getText2());
    EXPECT_EQ(1050, result.getValue1());
    EXPECT_EQ(2086.6, result.getValue2());
}

// Each easting equals the digit in its field's name, so the stored value tells which field was
// read: task 152 must give 5 from m_dE5, the other five give 3 from m_dE3. The notes are listed
// one by one because they do not run on evenly with the tasks: 152 has 10611, 153 has 10613.
TEST_F(COGOStoreTest, EachOnePointTaskStoresItsOwnPoint)
{
    struct CaseS {
        std::uint16_t task, note;
        double east;
    };
    m_task.m_dE2 = 2;
    m_task.m_dE3 = 3;
    m_task.m_dE5 = 5;
    m_task.m_dN2 = m_task.m_dN3 = m_task.m_dN5 = 0;
    int n = 0;
    for (const CaseS& c : {CaseS{149, 10608, 3}, CaseS{150, 10609, 3}, CaseS{151, 10610, 3}, CaseS{152, 10611, 5},
                           CaseS{153, 10613, 3}, CaseS{154, 10614, 3}}) {
        SCOPED_TRACE(c.task);
        // A new id for each case, C1 to C6, keeps the overwrite question from coming up.
        const std::string id = "C" + std::to_string(++n);
        m_task.m_taskName = RStringC(c.task);
        m_task.m_resPtId1 = WStringC(id.c_str());
        record([](COGOTaskDataC& io_task) { return io_task.storeComputedPoint(); });
        ASSERT_EQ(1, s_result);
        const FSFixedPointC point = fixedPoint(id.c_str());
        EXPECT_EQ(c.east, point.getEast());
        EXPECT_EQ(text(c.note), point.getCode());
    }
}

// The solutions mirror each other in east and share their north, so the sign alone tells whether A
// and B were swapped. Both points get the task's note as code, and the one record holds both ids,
// with the easting of the second solution in value 3.
TEST_F(COGOStoreTest, TwoSolutionsAreStoredInOneRecord)
{
    m_task.m_taskName = RStringC(151);
    m_task.m_resPtId1 = WStringC("A");
    m_task.m_resPtId2 = WStringC("B");
    m_task.m_dE3 = -33.071891;
    m_task.m_dN3 = 37.5;
    m_task.m_dE4 = 33.071891;
    m_task.m_dN4 = 37.5;
    record([](COGOTaskDataC& io_task) { return io_task.storeComputedPoints(); });
    ASSERT_EQ(1, s_result);
    EXPECT_EQ(-33.071891, fixedPoint("A").getEast());
    EXPECT_EQ(33.071891, fixedPoint("B").getEast());
    EXPECT_EQ(text(10610), fixedPoint("B").getCode());
    const std::vector<FSAddressC> stored = records("JOB1");
    ASSERT_EQ(2u, stored.size());
    FSCogo2PointXYC result;
    ASSERT_TRUE(result.restore(stored[1]));
    EXPECT_EQ(text(10610), result.getPtId1());
    EXPECT_STREQ("A", result.getText2());
    EXPECT_STREQ("B", result.getText3());
    EXPECT_EQ(33.071891, result.getValue3());
}

// The foot point is taken from m_dE4 and m_dN4 and needs no task name. Distance and offset must
// keep their signs in values 3 and 4: -5 stays -5.
TEST_F(COGOStoreTest, FootPointIsStoredWithoutCodeAndTheSignedValues)
{
    m_task.m_resPtId1 = WStringC("F1");
    m_task.m_dE4 = 0;
    m_task.m_dN4 = -5;
    m_task.m_dDist = -5;
    m_task.m_dOffset = 2;
    record([](COGOTaskDataC& io_task) { return io_task.recordDistanceOffset(); });
    ASSERT_EQ(1, s_result);
    EXPECT_STREQ("", fixedPoint("F1").getCode());
    FSCogoDistOffsetC result;
    ASSERT_TRUE(result.restore(records("JOB1")[1]));
    EXPECT_STREQ("F1", result.getPtId());
    EXPECT_EQ(-5, result.getValue3());
    EXPECT_EQ(2, result.getValue4());
}

// Answers the question once with F2 (no) and once with F1 (yes). The easting shows the outcome: 1
// is the old point, 9 the computed one.
TEST_F(COGOStoreTest, ExistingPointIsReplacedOnlyWithConsent)
{
    const FSAddressC old = storePoint("JOB1", "T7");
    m_task.m_taskName = RStringC(148);
    m_task.m_resPtId1 = WStringC("T7");
    m_task.m_dE2 = 9;
    m_task.m_dN2 = 9;
    record([](COGOTaskDataC& io_task) { return io_task.storeComputedPoint(); });
    ASSERT_EQ(DamOverwritePtDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F2);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(1, fixedPoint("T7").getEast()) << "the old point stays";
    EXPECT_EQ(1u, records("JOB1").size()) << "nothing written";

    // The refusal left the task data as it was, so the same store can simply be run again.
    record([](COGOTaskDataC& io_task) { return io_task.storeComputedPoint(); });
    ASSERT_EQ(DamOverwritePtDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(1, s_result);
    EXPECT_EQ(9, fixedPoint("T7").getEast());
    FSFixedPointC oldPoint;
    // Replacing does not write over the old record: it can still be read at its address, marked as
    // deleted, while the id now leads to the new point.
    ASSERT_TRUE(oldPoint.restore(old));
    EXPECT_TRUE(oldPoint.isLogDeleted());
}

// Both questions must be answered before anything is changed. A gets its yes, B is left with ESC,
// and both points must still have easting 1 and not 7.
TEST_F(COGOStoreTest, DeclinedSecondSolutionDeletesNoPoint)
{
    storePoint("JOB1", "A");
    storePoint("JOB1", "B");
    m_task.m_taskName = RStringC(150);
    m_task.m_resPtId1 = WStringC("A");
    m_task.m_resPtId2 = WStringC("B");
    m_task.m_dE3 = m_task.m_dN3 = m_task.m_dE4 = m_task.m_dN4 = 7;
    record([](COGOTaskDataC& io_task) { return io_task.storeComputedPoints(); });
    ASSERT_EQ(DamOverwritePtDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    ASSERT_EQ(DamOverwritePtDlgC::DIALOG_ID, shownId()) << "the second question";
    press(OS_KEY_ESC);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(1, fixedPoint("A").getEast()) << "not deleted after its yes";
    EXPECT_EQ(1, fixedPoint("B").getEast());
}

TEST_F(COGOStoreTest, InterfaceDestinationAsksBeforeReplacingAnExistingPoint)
{
    const FSAddressC old = storePoint("JOB1", "T7");
    // From here on the interface is the destination; the question, the replaced point and the
    // result record must be the same as with the job.
    boxtest::setStatus(76, 1);
    m_task.m_taskName = RStringC(148);
    m_task.m_resPtId1 = WStringC("T7");
    m_task.m_dE2 = 9;
    m_task.m_dN2 = 9;
    record([](COGOTaskDataC& io_task) { return io_task.storeComputedPoint(); });
    ASSERT_EQ(DamOverwritePtDlgC::DIALOG_ID, shownId()) << "the same question as into the job";
    press(OS_KEY_F2);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(1, fixedPoint("T7").getEast()) << "declined: the old point stays";
    EXPECT_EQ(1u, records("JOB1").size());

    record([](COGOTaskDataC& io_task) { return io_task.storeComputedPoint(); });
    ASSERT_EQ(DamOverwritePtDlgC::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(1, s_result);
    EXPECT_EQ(9, fixedPoint("T7").getEast()) << "the computed point is in the job";
    ASSERT_EQ(2u, records("JOB1").size()) << "with its result record";
    EXPECT_EQ(FSItemC::FS_COGO_POINT_XY, FSItemC::getItemType(records("JOB1")[1]));
    FSFixedPointC oldPoint;
    ASSERT_TRUE(oldPoint.restore(old));
    EXPECT_TRUE(oldPoint.isLogDeleted());
}

TEST_F(COGOStoreTest, PointThatCannotBeStoredGetsNoResultRecord)
{
    // No current job to store into.
    ASSERT_EQ(RC_OK, olmetSetSysString(913, ""));
    m_task.m_taskName = RStringC(148);
    m_task.m_resPtId1 = WStringC("T7");
    m_task.m_dE2 = m_task.m_dN2 = 1;
    record([](COGOTaskDataC& io_task) { return io_task.storeComputedPoint(); });
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId()) << "told once, by the fixed point's store";
    press(OS_KEY_F1);
    EXPECT_EQ(0, s_result);
    // A second box here would mean that the result record was attempted although its point had
    // failed.
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "no second box for a result record";
}

// A task's STORE goes in whole or not at all: with room for the computed
// point but none for the task's records, box 6040 once and neither the
// point nor a record is in the job.
TEST_F(COGOStoreTest, ARecordingTheJobCannotTakeWholeStoresNothing)
{
    storePoint("JOB1", "X"); // the fixed-point file, with room left in it
    filltest::fillWithMeasurements("JOB1");
    plat::resetAssertFailures();
    // Counted after the fill, so that any record the failed store leaves behind shows up as a
    // difference.
    const std::size_t nRecords = records("JOB1").size();
    m_task.m_taskName = RStringC(148);
    m_task.m_ptId1 = WStringC("P1");
    m_task.m_resPtId1 = WStringC("T7");
    m_task.m_dE2 = 1050;
    m_task.m_dN2 = 2086.6;
    record([](COGOTaskDataC& io_task) {
        // Hands over the two steps as member pointers, the input record and then the computed
        // point, so that recordWhole() can treat them as one recording.
        return io_task.recordWhole(&COGOTaskDataC::recordTraverseInput, &COGOTaskDataC::computedPointStep);
    });
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(0, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "told once";
    FSAddressC address;
    EXPECT_FALSE(m_task.pointExistsInJob(address, WStringC("T7"))) << "the point is not stored";
    EXPECT_EQ(nRecords, records("JOB1").size()) << "nor any record";
}

// The replaced points must outlive a store that fails at any stage. In the third case the new A
// still fits and the new B does not, so the new A has to go again and the old A must be live as if
// nothing had happened.
TEST_F(COGOStoreTest, ReplacedPointStaysWhenAFullJobTakesNotItsSuccessor)
{
    // Each store that replaces a point: one solution, the foot point, and
    // both solutions with room for only the first.
    struct CaseS {
        const char* name;
        // Fixed points the job can still take when the operation starts, passed to fillJob().
        int nRoom;
        std::function<bool(COGOTaskDataC&)> operation;
        // Overwrite questions to expect, each answered with F1, before the storage error appears.
        int nQuestions;
    };
    const CaseS cases[] = {
        {"one point", 0, [](COGOTaskDataC& io_task) { return io_task.storeComputedPoint(); }, 1},
        {"foot point", 0, [](COGOTaskDataC& io_task) { return io_task.recordDistanceOffset(); }, 1},
        {"two solutions, room for one", 1, [](COGOTaskDataC& io_task) { return io_task.storeComputedPoints(); }, 2},
    };
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left a full job, so each one starts on empty flash.
        FSStorageC::shutDown();
        FSStorageC::startUp();
        createJob("JOB1");
        // These addresses are taken before fillJob(), which may rebuild the job; the comparison at
        // the end relies on the rebuild putting A and B back in the same places.
        const FSAddressC oldA = storePoint("JOB1", "A");
        const FSAddressC oldB = storePoint("JOB1", "B");
        fillJob(c.nRoom);
        const std::size_t nRecords = records("JOB1").size();
        m_task.m_taskName = RStringC(150);
        m_task.m_resPtId1 = WStringC("A");
        m_task.m_resPtId2 = WStringC("B");
        // One table serves three operations that read different fields, so both coordinate pairs
        // get 9, a value the old points do not have.
        m_task.m_dE3 = m_task.m_dN3 = m_task.m_dE4 = m_task.m_dN4 = 9;
        record(c.operation);
        for (int i = 0; i < c.nQuestions; ++i) {
            ASSERT_EQ(DamOverwritePtDlgC::DIALOG_ID, shownId());
            press(OS_KEY_F1);
        }
        ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId()) << "the failed store is told";
        press(OS_KEY_F1);
        EXPECT_EQ(0, s_result);
        EXPECT_EQ(PROGRAM_DLG, shownId());
        // The job holds what it held: the old points live, where they were,
        // and nothing new.
        std::vector<std::pair<std::string, FSAddressC>> live = livePoints();
        // The fill points are removed by their id, which leaves A and B in the order they were
        // stored.
        std::erase_if(live, [](const auto& i_point) { return i_point.first == "FILL"; });
        ASSERT_EQ(2u, live.size());
        EXPECT_EQ("A", live[0].first);
        EXPECT_TRUE(live[0].second == oldA);
        EXPECT_TRUE(live[1].second == oldB);
        EXPECT_EQ(1, fixedPoint("A").getEast());
        EXPECT_EQ(nRecords, records("JOB1").size()) << "no result record";
        plat::resetAssertFailures();
    }
}

// A code taken through COGO's FNC coding goes with the next point COGO
// stores, a computed point too: that point holds it as its code in place of
// the task's note (the result record keeps the note), no code record goes
// into the measurement file, where it would stand beside no point, and the
// code is no longer pending (an empty code leaves the note). Of two
// solutions the first is the next point.
// A store that fails leaves the code pending; while records go to the
// interface the point and its code go into the job all the same; a code
// taken in another program is left for that one.
TEST_F(COGOStoreTest, ACodeTakenInCOGOGoesWithTheNextComputedPoint)
{
    struct CaseS {
        const char* name;
        std::function<bool(COGOTaskDataC&)> operation;
        char codeApplId;
        std::int16_t destination;
        int nRoom; // records the job may still take; -1: no limit
        const char* codeOfA; // nullptr: A not stored
        const char* codeOfB;
        bool bPendingAfter;
        // Last and with a default, so that only the case with the empty code has to name it.
        const char* codeText = "KERB";
    };
    const auto one = [](COGOTaskDataC& io_task) { return io_task.storeComputedPoint(); };
    const auto two = [](COGOTaskDataC& io_task) { return io_task.storeComputedPoints(); };
    const auto foot = [](COGOTaskDataC& io_task) { return io_task.recordDistanceOffset(); };
    // The table keeps pointers into this string, so it must live as long as the cases do.
    const std::string note = text(10610);
    const CaseS cases[] = {
        {"one point", one, '}', 0, -1, "KERB", nullptr, false},
        {"two solutions", two, '}', 0, -1, "KERB", note.c_str(), false},
        {"foot point", foot, '}', 0, -1, "KERB", nullptr, false},
        {"another program's code", one, 'd', 0, -1, note.c_str(), nullptr, true},
        {"an empty code: the note, the code used up", one, '}', 0, -1, note.c_str(), nullptr, false, ""},
        {"one point, no room", one, '}', 0, 0, nullptr, nullptr, true},
        {"two solutions, room for one", two, '}', 0, 1, nullptr, nullptr, true},
        {"one point to the interface", one, '}', 1, -1, "KERB", nullptr, false},
        {"two solutions to the interface", two, '}', 1, -1, "KERB", note.c_str(), false},
        {"foot point to the interface", foot, '}', 1, -1, "KERB", nullptr, false},
        {"one point to the interface, no room", one, '}', 1, 0, nullptr, nullptr, true},
        {"two solutions to the interface, room for one", two, '}', 1, 1, nullptr, nullptr, true},
    };
    // The coding data is reached through a function and does not belong to the fixture, so what is
    // set here outlasts a case; each case sets text, program and pending flag anew.
    CseDataC* const pCoding = getCodingData();
    ASSERT_NE(nullptr, pCoding);
    for (const CaseS& c : cases) {
        SCOPED_TRACE(c.name);
        FSStorageC::shutDown();
        FSStorageC::startUp();
        createJob("JOB1");
        if (c.nRoom >= 0) {
            fillJob(c.nRoom);
        }
        boxtest::setStatus(76, c.destination);
        pCoding->setCodeText(c.codeText);
        pCoding->setApplId(c.codeApplId);
        pCoding->setCodePending(true);
        // Taken after the fill, just before the store, as the base for the count at the end. A and
        // B do not exist yet in any case, so no overwrite question comes up.
        const std::size_t nRecords = records("JOB1").size();
        m_task.m_taskName = RStringC(151);
        m_task.m_resPtId1 = WStringC("A");
        m_task.m_resPtId2 = WStringC("B");
        m_task.m_dE3 = m_task.m_dN3 = m_task.m_dE4 = m_task.m_dN4 = 9;
        record(c.operation);
        // Each case with limited room is one that must fail: room 0 for one point, or room 1 where
        // two are needed.
        if (c.nRoom >= 0) {
            ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId()) << "the failed store is told";
            press(OS_KEY_F1);
        }
        EXPECT_EQ(c.bPendingAfter, pCoding->isCodePending());
        std::vector<std::pair<std::string, FSAddressC>> live = livePoints();
        std::erase_if(live, [](const auto& i_point) { return i_point.first == "FILL"; });
        // The expected code also says whether the point may exist: a null pointer means that it
        // must not be live, anything else is the code it must hold. For two solutions with the
        // code KERB that is KERB for A and the note for B.
        for (const auto& [id, expected] : {std::pair{"A", c.codeOfA}, std::pair{"B", c.codeOfB}}) {
            const auto found = std::find_if(live.begin(), live.end(), [&](const auto& i_p) { return i_p.first == id; });
            if (expected == nullptr) {
                EXPECT_TRUE(found == live.end()) << id;
                continue;
            }
            ASSERT_TRUE(found != live.end()) << id;
            FSFixedPointC point;
            ASSERT_TRUE(point.restore(found->second));
            // Made a std::string so that the characters are compared and not the pointers.
            EXPECT_EQ(std::string(expected), point.getCode()) << id;
        }
        // Only the result record, if any: no code of its own.
        for (const FSAddressC& address : records("JOB1")) {
            EXPECT_NE(FSItemC::FS_POINT_CODE, FSItemC::getItemType(address));
            EXPECT_NE(FSItemC::FS_ATTRIBUTES, FSItemC::getItemType(address));
        }
        // A successful store adds exactly one result record, for two solutions as well; a failed
        // one adds none. A stands for both because no case stores B without it.
        EXPECT_EQ(nRecords + (c.codeOfA != nullptr ? 1 : 0), records("JOB1").size());
        plat::resetAssertFailures();
    }
    // The last case ends with the code still pending; it is cleared so that it does not go with a
    // point of a later test.
    pCoding->setCodePending(false);
}

} // namespace
