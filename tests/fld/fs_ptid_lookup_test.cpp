// Looking one point id up in a job steps from one of its records to the next
// through the file's index of point ids: after every kind of change the file
// can meet, the records met forward, backward and counted are the ones a
// reading of every record of the file accepts.
#include <cctype>
#include <cstdio>
#include <strings.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_job.h"

namespace {

class PtIdLookupTest : public fldtest::FlashTest {
protected:
    static FSAddressC storeMeasurement(const char* i_pJob, const char* i_pId)
    {
        FSMeasurementC meas;
        meas.setJobName(i_pJob);
        meas.setPtId(i_pId);
        meas.setIsDistanceAvailable(true);
        return meas.store() ? meas.getRecId() : FSAddressC();
    }
    static FSAddressC storeFixedPoint(const char* i_pJob, const char* i_pId)
    {
        FSFixedPointC point;
        point.setJobName(i_pJob);
        point.setPtId(i_pId);
        return point.store() ? point.getRecId() : FSAddressC();
    }
    static std::string idOf(int i_n)
    {
        char id[16];
        std::snprintf(id, sizeof id, "P%d", i_n);
        return id;
    }

    // The records of the job's file that the iterator accepts, read one by one.
    static std::vector<FSAddressC> accepted(const FSItemIteratorC& i_iter, const char* i_pJob, std::uint32_t i_nTag)
    {
        std::vector<FSAddressC> addresses;
        FlashFileRecordIteratorC records(i_pJob, i_nTag);
        FSAddressC address;
        for (bool bFound = records.first(address); bFound; bFound = records.next(address)) {
            if (i_iter.accept(address)) {
                addresses.push_back(address);
            }
        }
        return addresses;
    }
    // What the iterator meets from its first record to its last, and back.
    static std::vector<FSAddressC> met(FSItemIteratorC& io_iter, bool i_bBackward)
    {
        std::vector<FSAddressC> addresses;
        io_iter.setWrap(false);
        io_iter.restart(i_bBackward);
        for (FSAddressC address = io_iter.current(); address.isValid(); address = io_iter.current()) {
            addresses.insert(i_bBackward ? addresses.begin() : addresses.end(), address);
            if (!(i_bBackward ? io_iter.prev() : io_iter.next())) {
                break;
            }
        }
        return addresses;
    }
    static void expectAsRead(FSItemIteratorC& io_iter, const char* i_pJob, std::uint32_t i_nTag)
    {
        const std::vector<FSAddressC> expected = accepted(io_iter, i_pJob, i_nTag);
        EXPECT_EQ(expected, met(io_iter, false));
        EXPECT_EQ(expected, met(io_iter, true));
        io_iter.invalidate();
        EXPECT_EQ(static_cast<int>(expected.size()), io_iter.total());
        EXPECT_EQ(static_cast<int>(expected.size()), io_iter.countKept("test", nullptr));
    }
    // Every id asked for in both jobs, in either case, with each state filter.
    static void expectFoundAsRead(const char* i_pWhen, const std::vector<std::string>& i_ids)
    {
        for (const char* job : {"A", "B"}) {
            for (const std::string& id : i_ids) {
                std::string lower = id;
                for (char& c : lower) {
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                for (const std::string& pattern : {id, lower}) {
                    for (const int mode :
                         {FSItemIteratorC::HIDE_DELETED, FSItemIteratorC::HIDE_DELETED_AND_MARKED}) {
                        SCOPED_TRACE(std::string(i_pWhen) + ": job " + job + ", id " + pattern + ", state filter " +
                                     std::to_string(mode));
                        FSMeasIteratorC meas;
                        meas.initPtId(job, pattern.c_str());
                        meas.setDeletedFilter(mode);
                        expectAsRead(meas, job, FSItemC::MEASUREMENT);
                        FSFixPtIteratorC fixed;
                        fixed.findPtId(job, pattern.c_str());
                        fixed.setDeletedFilter(mode);
                        expectAsRead(fixed, job, FSItemC::FIXEDPOINT);

                        const std::vector<FSAddressC> measured = accepted(meas, job, FSItemC::MEASUREMENT);
                        FSAddressC last;
                        EXPECT_EQ(!measured.empty(), findLastMeasurement(job, pattern.c_str(), last));
                        if (!measured.empty() && mode == FSItemIteratorC::HIDE_DELETED) {
                            EXPECT_EQ(measured.back(), last);
                        }
                    }
                }
            }
        }
    }
};

} // namespace

TEST_F(PtIdLookupTest, OnePointsRecordsFollowStoresRewritesDeletesMarksAndJobSwitches)
{
    // Each id three times in A, spread over several blocks, once in B.
    std::vector<FSAddressC> stored;
    for (int n = 0; n < 600; ++n) {
        stored.push_back(storeMeasurement("A", idOf(n % 200).c_str()));
        if (n % 40 == 0) {
            storeMeasurement("B", idOf(n).c_str());
            storeFixedPoint("A", idOf(n % 200).c_str());
        }
    }
    const std::vector<std::string> ids = {"P0", "P40", "P199", "P7", "NONE", "P1"};
    expectFoundAsRead("stored", ids);
    const int builds = FSFileIndexC::shared("A", FSItemC::MEASUREMENT).buildCount();

    // At the end, the id of one already asked for, and a new one.
    storeMeasurement("A", "P7");
    storeMeasurement("A", "NEW");
    storeFixedPoint("A", "P40");
    expectFoundAsRead("more stored at the end", {"P7", "NEW", "P40"});
    EXPECT_EQ(builds, FSFileIndexC::shared("A", FSItemC::MEASUREMENT).buildCount());

    // A record written into the middle of the file: room taken for two, the
    // later written first.
    const FSAddressC sample = storeMeasurement("S", "P7");
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    const std::uint8_t* pData = nullptr;
    int length = 0;
    ASSERT_TRUE(pFBM->getRecord(sample, pData, length));
    const std::vector<std::uint8_t> bytes(pData, pData + length);
    FSAddressC first;
    FSAddressC second;
    ASSERT_TRUE(pFBM->allocateRecord("A", FSItemC::MEASUREMENT, length, first));
    ASSERT_TRUE(pFBM->allocateRecord("A", FSItemC::MEASUREMENT, length, second));
    ASSERT_TRUE(pFBM->writeRecord(second, bytes.data(), length));
    expectFoundAsRead("the later of two written", {"P7"});
    ASSERT_TRUE(pFBM->writeRecord(first, bytes.data(), length));
    expectFoundAsRead("the earlier written after it", {"P7"});

    FSMeasurementC meas;
    ASSERT_TRUE(meas.restore(stored[7]));
    ASSERT_TRUE(meas.logDelete());
    ASSERT_TRUE(meas.restore(stored[240]));
    meas.setFlag100(true);
    expectFoundAsRead("one deleted, one marked", {"P7", "P40"});

    // More jobs than the shared indexes hold, asked for in turn.
    for (int job = 0; job < 12; ++job) {
        const std::string name = "J" + std::to_string(job);
        storeMeasurement(name.c_str(), "P7");
        FSMeasIteratorC other;
        other.initPtId(name.c_str(), "P7");
        EXPECT_EQ(1, other.total());
    }
    storeMeasurement("A", "P7");
    expectFoundAsRead("after other jobs", {"P7", "P0"});

    ASSERT_TRUE(FSJobC::deleteMeasFile("A"));
    expectFoundAsRead("the measurements of A erased", {"P7"});
    storeMeasurement("A", "P7");
    expectFoundAsRead("stored into the erased file", {"P7"});
}

TEST_F(PtIdLookupTest, AFullFlashAndAStartAfterPowerLossAnswerAsRead)
{
    for (int n = 0; n < 300; ++n) {
        storeMeasurement("A", idOf(n % 100).c_str());
    }
    expectFoundAsRead("stored", {"P5"});
    // The flash filled to its end: the last record that found room is met.
    int n = 0;
    std::string lastId;
    for (;; ++n) {
        const std::string id = "F" + std::to_string(n);
        if (!storeMeasurement("A", id.c_str()).isValid()) {
            break;
        }
        lastId = id;
    }
    ASSERT_GT(n, 1000);
    expectFoundAsRead("the flash full", {"P5", lastId, "F0"});

    // The block manager starts again over the same flash, as after a power
    // cycle, and again after the storage's own shut-down and start.
    rescan();
    expectFoundAsRead("rescanned", {"P5", lastId});
    FSStorageC::shutDown();
    FSStorageC::startUp();
    storeMeasurement("A", "P5");
    expectFoundAsRead("started afresh", {"P5"});
}

TEST_F(PtIdLookupTest, IdsThatShareTheirHashFindOnlyTheirOwnRecords)
{
    // Two ids whose upper-case letters hash alike, in either case; each
    // stored before and after the first lookup, and among other records
    // enough to merge those stored later into the sorted ones.
    const std::vector<std::string> alike = {"ID522789", "id739192"};
    for (int n = 0; n < 200; ++n) {
        storeMeasurement("A", idOf(n).c_str());
        if (n % 50 == 0) {
            storeMeasurement("A", alike[(n / 50) % 2].c_str());
        }
    }
    expectFoundAsRead("stored", {"ID522789", "ID739192", "P3"});
    for (int n = 0; n < 300; ++n) {
        storeMeasurement("A", n % 60 == 0 ? alike[(n / 60) % 2].c_str() : idOf(1000 + n).c_str());
        if (n % 100 == 0) {
            expectFoundAsRead("more stored at the end", {"ID522789", "ID739192", "P1050"});
        }
    }
    expectFoundAsRead("more stored", {"ID522789", "ID739192", "P1250"});
    FSMeasIteratorC meas;
    meas.initPtId("A", "id522789");
    EXPECT_EQ(5, meas.total());
    // The index's own answer holds none of the other id's records, though
    // its callers test each record again.
    const FSFileIndexC& index = FSFileIndexC::shared("A", FSItemC::MEASUREMENT);
    for (const std::string& id : alike) {
        std::vector<int> expected;
        for (const int ordinal : index.ofType(FSItemC::FS_MEASUREMENT)) {
            FSMeasurementC stored;
            if (stored.restore(index.address(ordinal)) && strcasecmp(stored.getPtId(), id.c_str()) == 0) {
                expected.push_back(ordinal);
            }
        }
        std::vector<int> found;
        index.withText(FSItemC::FS_MEASUREMENT, FSMeasurementC::PTID_OFFSET, id.c_str(), found);
        EXPECT_EQ(expected, found) << id;
    }
}

TEST_F(PtIdLookupTest, TheLookupOfAFullJobHoldsEightBytesARecord)
{
    int records = 0;
    while (storeMeasurement("A", idOf(records).c_str()).isValid()) {
        ++records;
    }
    ASSERT_GT(records, 1000);
    // As after switching on with the job full: the lookup is built from the
    // whole job at once. Grown record by record, as above, its lists keep
    // the room a vector keeps, which depends on what ran before.
    rescan();
    FSMeasIteratorC meas;
    meas.initPtId("A", idOf(records / 2).c_str());
    EXPECT_EQ(1, meas.total());
    const FSFileIndexC& index = FSFileIndexC::shared("A", FSItemC::MEASUREMENT);
    EXPECT_EQ(records, index.size());
    EXPECT_LE(index.textBytes(), static_cast<std::size_t>(records) * 8);
}

TEST_F(PtIdLookupTest, AJobsWholeFixedPointListStepsBackAsRead)
{
    // The known points of a job without a point id (or with a wildcard): the
    // step goes by the index's list of the type, and must meet the records a
    // walk record by record meets, deleted and marked ones left out as the
    // state filter says.
    std::vector<FSAddressC> stored;
    for (int n = 0; n < 300; ++n) {
        stored.push_back(storeFixedPoint("A", idOf(n).c_str()));
        if (n % 7 == 0) {
            storeFixedPoint("B", idOf(n).c_str());
            storeMeasurement("A", idOf(n).c_str());
        }
    }
    FSFixedPointC point;
    for (const int n : {0, 1, 150, 298, 299}) {
        ASSERT_TRUE(point.restore(stored[static_cast<std::size_t>(n)]));
        ASSERT_TRUE(point.logDelete());
    }
    for (const int n : {2, 151, 297}) {
        ASSERT_TRUE(FlashBlockManagerC::get()->addRecordFlags(stored[static_cast<std::size_t>(n)],
                                                              FlashBlockC::REC_MARKED));
    }
    for (const char* pattern : {static_cast<const char*>(nullptr), "P1*"}) {
        for (const int mode : {FSItemIteratorC::SHOW_ALL, FSItemIteratorC::HIDE_DELETED, FSItemIteratorC::HIDE_MARKED,
                               FSItemIteratorC::HIDE_DELETED_AND_MARKED}) {
            SCOPED_TRACE(std::string("pattern ") + (pattern != nullptr ? pattern : "none") + ", state filter " +
                         std::to_string(mode));
            FSFixPtIteratorC fixed;
            fixed.findPtId("A", pattern);
            fixed.setDeletedFilter(mode);
            expectAsRead(fixed, "A", FSItemC::FIXEDPOINT);
        }
    }
}
