// The totals an iterator keeps for its file: after every kind of change the
// file can meet they answer as the counting walk does.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"

namespace {

// Measurements with a distance pass; the predicate restores the record, as
// a program's would.
bool hasDistance(const FSAddressC& i_address)
{
    FSMeasurementC meas;
    return meas.restore(i_address) && meas.getIsDistanceAvailable();
}

// Compares two iterators configured alike: one counts by walking, the other answers with its kept
// total. The iterators are made anew in each comparison, so a total carried from one comparison to
// the next is held outside them and has to follow what happened to the file in between.
class KeptCountTest : public fldtest::FlashTest {
protected:
    // Numbers become ids: 12 gives P12. A failed store is reported but does not stop the test, and
    // the address is returned all the same.
    static FSAddressC storeMeasurement(const char* i_pJob, int i_n, bool i_bDistance = true)
    {
        char id[16];
        std::snprintf(id, sizeof id, "P%d", i_n);
        FSMeasurementC meas;
        meas.setJobName(i_pJob);
        meas.setPtId(id);
        meas.setIsDistanceAvailable(i_bDistance);
        EXPECT_TRUE(meas.store());
        return meas.getRecId();
    }
    static FSAddressC storeStation(const char* i_pJob, int i_n)
    {
        char id[16];
        std::snprintf(id, sizeof id, "P%d", i_n);
        FSStationC station;
        station.setJobName(i_pJob);
        station.setPtId(id);
        EXPECT_TRUE(station.store());
        return station.getRecId();
    }
    // Returns no address; a test that needs the record again looks it up by its id.
    static void storeFixedPoint(const char* i_pJob, int i_n)
    {
        char id[16];
        std::snprintf(id, sizeof id, "P%d", i_n);
        FSFixedPointC point;
        point.setJobName(i_pJob);
        point.setPtId(id);
        point.setEast(i_n);
        EXPECT_TRUE(point.store());
    }

    // The iterators a program keeps totals for, each with the total a walk
    // counts and the one kept.
    struct FilterT {
        std::string name;
        // Receives both iterators but configures one of them; bFixed says which.
        std::function<void(FSFixPtIteratorC&, FSMeasIteratorC&)> set;
        bool bFixed;
    };
    static void expectKeptAsWalked(const char* i_pWhen)
    {
        // P1* takes P1, P10 to P19 and P100 to P199, so a change to any of these must show in its
        // total as well. No fixed point P2 is ever stored, and without a star P20 does not match,
        // so that case expects 0. The patterns * and ** let all ids pass, as a null pattern does.
        const FilterT filters[] = {
            {"measurements of A", [](auto&, auto& meas) { meas.initPtId("A", nullptr); }, false},
            {"measurements of A, P1*", [](auto&, auto& meas) { meas.initPtId("A", "P1*"); }, false},
            {"measurements of B", [](auto&, auto& meas) { meas.initPtId("B", nullptr); }, false},
            {"fixed points of A", [](auto& fixed, auto&) { fixed.findPtId("A", nullptr); }, true},
            {"fixed points of A, P2", [](auto& fixed, auto&) { fixed.findPtId("A", "P2"); }, true},
            {"fixed points of A, *", [](auto& fixed, auto&) { fixed.findPtId("A", "*"); }, true},
            {"measurements of A, **", [](auto&, auto& meas) { meas.initPtId("A", "**"); }, false},
        };
        for (const FilterT& filter : filters) {
            for (const int mode : {FSItemIteratorC::HIDE_DELETED, FSItemIteratorC::HIDE_DELETED_AND_MARKED}) {
                SCOPED_TRACE(std::string(i_pWhen) + ": " + filter.name + ", state filter " + std::to_string(mode));
                FSFixPtIteratorC fixed;
                FSMeasIteratorC meas;
                filter.set(fixed, meas);
                // The cast to the base class gives both branches one type, so the reference binds
                // to the iterator itself; the two derived classes have no common type of their
                // own.
                FSItemIteratorC& kept = filter.bFixed ? static_cast<FSItemIteratorC&>(fixed) : meas;
                kept.setDeletedFilter(mode);
                FSFixPtIteratorC fixedWalk;
                FSMeasIteratorC measWalk;
                filter.set(fixedWalk, measWalk);
                FSItemIteratorC& walked = filter.bFixed ? static_cast<FSItemIteratorC&>(fixedWalk) : measWalk;
                walked.setDeletedFilter(mode);

                // Walked on a separate iterator, so that the total of the other one cannot come
                // from this walk.
                const int count = walked.count();
                EXPECT_EQ(count, kept.total());
                EXPECT_EQ(count, kept.countKept("test", nullptr));
                // Fixed points are left out because hasDistance restores its record as a
                // measurement.
                if (!filter.bFixed) {
                    // Every record of the file, read for itself.
                    int withDistance = 0;
                    // The job is taken from the last letter of the filter's name: "measurements of
                    // B" gives B, anything else A. A new filter for job B must therefore end in B.
                    FlashFileRecordIteratorC records(filter.name.back() == 'B' ? "B" : "A", FSItemC::MEASUREMENT);
                    FSAddressC address;
                    for (bool bFound = records.first(address); bFound; bFound = records.next(address)) {
                        // accept() applies the id and state filters of the walked iterator to a
                        // single record, so this count relies on neither its walk nor a kept
                        // total.
                        withDistance += walked.accept(address) && hasDistance(address) ? 1 : 0;
                    }
                    // The first argument is the same as in the call without a predicate, yet the
                    // two counts differ and must not be mixed up.
                    EXPECT_EQ(withDistance, kept.countKept("test", hasDistance));
                }
            }
        }
        // A job's records as an export walks them: all of them, or those of
        // some types.
        const std::vector<std::uint8_t> typeSets[] = {
            {}, {FSItemC::FS_STATION}, {FSItemC::FS_MEASUREMENT, FSItemC::FS_STATION}};
        for (const char* pJob : {"A", "B"}) {
            for (const std::vector<std::uint8_t>& types : typeSets) {
                // SHOW_ALL also counts deleted records, which neither mode used above does.
                for (const int mode : {FSItemIteratorC::SHOW_ALL, FSItemIteratorC::HIDE_DELETED_AND_MARKED}) {
                    SCOPED_TRACE(std::string(i_pWhen) + ": records of job " + pJob + ", " +
                                 std::to_string(types.size()) + " types, state filter " + std::to_string(mode));
                    FSJobItemIteratorC kept;
                    FSJobItemIteratorC walked;
                    for (FSJobItemIteratorC* pIterator : {&kept, &walked}) {
                        for (const std::uint8_t type : types) {
                            pIterator->addTypeFilter(type);
                        }
                        pIterator->setDeletedFilter(mode);
                        pIterator->setJobName(pJob);
                    }
                    walked.init(pJob);
                    const int count = walked.count();
                    // Asked before init(), with job, types and state set but no walk started;
                    // after init() the total must come out the same.
                    EXPECT_EQ(count, kept.countKept("test", nullptr));
                    kept.init(pJob);
                    EXPECT_EQ(count, kept.total());
                }
            }
        }
    }
};

} // namespace

TEST_F(KeptCountTest, KeptTotalsFollowStoresDeletesMarksErasesAndARescan)
{
    std::vector<FSAddressC> stored;
    // Gives A 300 measurements, 200 of them with a distance, and 15 fixed points, P0 to P280 in
    // steps of 20. Stations of A and measurements of B are added at 0, 50 and so on to 250, six of
    // each.
    for (int n = 0; n < 300; ++n) {
        stored.push_back(storeMeasurement("A", n, n % 3 != 0));
        if (n % 50 == 0) {
            storeStation("A", n);
            storeMeasurement("B", n);
        }
        if (n % 20 == 0) {
            storeFixedPoint("A", n);
        }
    }
    expectKeptAsWalked("stored");

    // Totals now exist for these files, so 20 more records of each kind must be added to them: 320
    // measurements, 210 with a distance, and 35 fixed points.
    for (int n = 300; n < 320; ++n) {
        stored.push_back(storeMeasurement("A", n, n % 2 == 0));
        storeFixedPoint("A", n);
    }
    expectKeptAsWalked("more stored at the end");

    FSMeasurementC meas;
    // One address was kept per number, so index 12 is P12. It has no distance, as 12 is divisible
    // by 3: the totals for all ids and for P1* drop by one, while the count with a distance stays.
    ASSERT_TRUE(meas.restore(stored[12]));
    ASSERT_TRUE(meas.logDelete());
    expectKeptAsWalked("one deleted");

    ASSERT_TRUE(meas.restore(stored[101]));
    // P101 has a distance and is now marked, not deleted. It leaves the totals that hide marked
    // records, but those that hide deleted ones alone still count it.
    meas.setFlag100(true);
    expectKeptAsWalked("one marked");

    FSFixedPointC point;
    FSFixPtIteratorC points;
    points.findPtId("A", "P40");
    // P40 is one of the fixed points stored in steps of 20, and findPtId() leaves the iterator
    // standing on it.
    ASSERT_TRUE(point.restore(points.current()));
    ASSERT_TRUE(point.logDelete());
    expectKeptAsWalked("a fixed point deleted");

    // The fixed points of A remain, so their totals must stay while those of the measurement file
    // fall to 0.
    ASSERT_TRUE(FSJobC::deleteMeasFile("A"));
    expectKeptAsWalked("the measurements of A erased");

    // Creates a new file under the old name. Its total must start from this one record, not from
    // what was kept for the erased file.
    storeMeasurement("A", 1);
    expectKeptAsWalked("stored into the erased file");

    // Totals kept before the restart must not outlive a change in what a walk finds after it. The
    // store that follows checks that they are still kept up to date.
    FSStorageC::shutDown();
    FSStorageC::startUp();
    expectKeptAsWalked("the storage started again");
    storeMeasurement("A", 2);
    expectKeptAsWalked("stored after the start");
}

TEST_F(KeptCountTest, EveryJobsFilesAreWalkedNotKept)
{
    storeMeasurement("A", 1);
    storeMeasurement("B", 2);
    FSMeasIteratorC all;
    all.initPtId(nullptr);
    // -1 means that no total is kept for this configuration, so a caller must not use it as a
    // count. Without a job name several files are involved, and total() has to walk them to find
    // 2.
    EXPECT_EQ(-1, all.countKept("test", nullptr));
    EXPECT_EQ(2, all.total());
    // One job's records, by type and state alone, are kept.
    FSJobItemIteratorC one;
    one.init("A");
    EXPECT_EQ(1, one.countKept("test", nullptr));
    EXPECT_EQ(1, one.total());
    FSJobItemIteratorC jobs;
    jobs.start(false);
    EXPECT_EQ(-1, jobs.countKept("test", nullptr));
    EXPECT_EQ(2, jobs.total());
}
