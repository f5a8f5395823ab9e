// The index of a file's records: it answers as a walk of the file would, and
// never from a file that changed under it.
#include <cstdint>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_index.h"

namespace {

// The helpers are static and return plain addresses, so a test can compare an index with what the
// flash iterators report for the same job.
class FileIndexTest : public fldtest::FlashTest {
protected:
    // Stores one record and returns its address. Any type other than station or corrections ends
    // up as a measurement, and corrections carry no point id, so i_n is lost for them. Failures
    // are reported with EXPECT_TRUE because ASSERT_TRUE needs a function returning void.
    static FSAddressC store(const char* i_pJob, std::uint8_t i_type, int i_n = 0)
    {
        // Sixteen bytes are enough for "P", the longest int with its sign (11 characters) and the
        // closing zero.
        char id[16];
        std::snprintf(id, sizeof id, "P%d", i_n);
        if (i_type == FSItemC::FS_STATION) {
            FSStationC station;
            station.setJobName(i_pJob);
            station.setPtId(id);
            EXPECT_TRUE(station.store());
            return station.getRecId();
        }
        if (i_type == FSItemC::FS_CORRECTIONS) {
            FSCorrectionsC corrections;
            corrections.setJobName(i_pJob);
            EXPECT_TRUE(corrections.store());
            return corrections.getRecId();
        }
        FSMeasurementC measurement;
        measurement.setJobName(i_pJob);
        measurement.setPtId(id);
        EXPECT_TRUE(measurement.store());
        return measurement.getRecId();
    }

    // What a walk of the file gives: every record, and for a type the
    // nearest one before each record.
    static std::vector<FSAddressC> walk(const char* i_pJob)
    {
        std::vector<FSAddressC> addresses;
        FlashFileRecordIteratorC records(i_pJob, FSItemC::MEASUREMENT);
        FSAddressC address;
        for (bool bFound = records.first(address); bFound; bFound = records.next(address)) {
            addresses.push_back(address);
        }
        return addresses;
    }
    // Places an iterator on i_from and steps back to the nearest earlier record of i_type. If the
    // start is refused or nothing precedes it, the result is the default, invalid address, which
    // is also what the index must give for a lookup that finds nothing.
    static FSAddressC walkBack(const char* i_pJob, const FSAddressC& i_from, std::uint8_t i_type)
    {
        FlashFileRecordIteratorC records(i_pJob, FSItemC::MEASUREMENT);
        records.setTypeFilter(i_type);
        FSAddressC found;
        return records.setTo(i_from) && records.prev(found) ? found : FSAddressC();
    }
};

TEST_F(FileIndexTest, AnswersAsAWalkOfTheFileOverSeveralBlocks)
{
    // Stations and corrections now and then among measurements, enough of
    // them to fill more than one block, and another job's records between.
    for (int n = 0; n < 1500; ++n) {
        // The station test comes first, so n = 0, divisible by both 97 and 41, is a station. The
        // next number divisible by both is 3977, beyond the loop, so 41, 82 and so on are
        // corrections and 97, 194 and so on stations.
        store("A", n % 97 == 0 ? FSItemC::FS_STATION : n % 41 == 0 ? FSItemC::FS_CORRECTIONS : FSItemC::FS_MEASUREMENT,
              n);
        if (n % 500 == 0) {
            store("B", FSItemC::FS_STATION, n);
        }
    }
    const std::vector<FSAddressC> addresses = walk("A");
    // Notes a block number whenever it differs from that of the previous record, so the list holds
    // the blocks in the order the walk enters them. At least three entries are needed, or the
    // lookups below would hardly cross a block border.
    std::vector<int> blocks;
    for (const FSAddressC& address : addresses) {
        if (blocks.empty() || blocks.back() != address.getBlock()) {
            blocks.push_back(address.getBlock());
        }
    }
    ASSERT_GT(blocks.size(), 2u) << "the job must span blocks";

    FSFileIndexC index("A", FSItemC::MEASUREMENT);
    // The result true stands for a full build; a refresh that merely appends new records returns
    // false, as the next test shows.
    EXPECT_TRUE(index.refresh());
    ASSERT_EQ(static_cast<int>(addresses.size()), index.size());
    for (int k = 0; k < index.size(); ++k) {
        const FSAddressC address = addresses[static_cast<std::size_t>(k)];
        ASSERT_EQ(address, index.address(k)) << k;
        ASSERT_EQ(k, index.ordinalOf(address));
        ASSERT_EQ(FSItemC::getItemType(address), index.type(k));
        // No orientation result is ever stored, so for that type both sides must come out as the
        // invalid address. The same holds for the other types at the records before their first
        // occurrence, such as k = 0.
        for (std::uint8_t type : {FSItemC::FS_STATION, FSItemC::FS_CORRECTIONS, FSItemC::FS_ORIENTATION_RESULT}) {
            ASSERT_EQ(walkBack("A", address, type), index.address(index.lastOfTypeBefore(type, k)))
                << "record " << k << " type " << int{type};
        }
    }
    EXPECT_EQ(-1, index.ordinalOf(walk("B").front())) << "another file's record";
    EXPECT_EQ(-1, index.ordinalOf(FSAddressC()));
}

TEST_F(FileIndexTest, ARecordStoredBetweenTwoLookupsIsFoundWithoutWalkingTheFileAgain)
{
    store("A", FSItemC::FS_STATION, 1);
    const FSAddressC firstMeasurement = store("A", FSItemC::FS_MEASUREMENT);
    FSFileIndexC index("A", FSItemC::MEASUREMENT);
    index.refresh();
    ASSERT_EQ(1, index.buildCount());

    // The new station becomes ordinal 2, after the station at 0 and the measurement at 1. B's
    // station is stored later still, yet it may neither raise the size above 3 nor be returned as
    // A's last station.
    const FSAddressC second = store("A", FSItemC::FS_STATION, 2);
    store("B", FSItemC::FS_STATION, 3);
    EXPECT_FALSE(index.refresh()) << "records added at the end extend the index";
    EXPECT_EQ(second, index.lastLive(FSItemC::FS_STATION));
    EXPECT_EQ(3, index.size());
    EXPECT_EQ(1, index.buildCount());

    // On into new blocks of the file, as a job grows all day.
    std::vector<FSAddressC> later;
    for (int n = 0; n < 1200; ++n) {
        later.push_back(store("A", FSItemC::FS_MEASUREMENT, n));
    }
    const FSAddressC last = store("A", FSItemC::FS_STATION, 4);
    // Makes sure the job has really grown past its first block; otherwise the unchanged build
    // count would say nothing about extending an index into new blocks.
    ASSERT_NE(last.getBlock(), firstMeasurement.getBlock());
    index.refresh();
    EXPECT_EQ(1, index.buildCount());
    // Compares the whole sequence, not just its length, so a record taken up twice, left out or
    // put in the wrong order while extending would show.
    EXPECT_EQ(walk("A"), std::vector<FSAddressC>([&] {
                  std::vector<FSAddressC> all;
                  for (int k = 0; k < index.size(); ++k) {
                      all.push_back(index.address(k));
                  }
                  return all;
              }()));
    EXPECT_EQ(last, index.lastLive(FSItemC::FS_STATION));
    // The last measurement has ordinal 1202 and the station stored after it 1203. Looking back
    // from 1202 must therefore pass over the 1200 measurements and reach the station at ordinal 2,
    // not the newer one.
    EXPECT_EQ(second, index.address(index.lastOfTypeBefore(FSItemC::FS_STATION, index.ordinalOf(later.back()))));
}

TEST_F(FileIndexTest, AJobsIndexTakesEachRecordAsItIsStoredWithItsPointIdHashed)
{
    // A job received record by record: its index follows the stores, so the
    // first lookup afterwards reads nothing; another file's index is not
    // made by them.
    store("A", FSItemC::FS_MEASUREMENT, 0);
    const FSFileIndexC& index = FSFileIndexC::shared("A", FSItemC::MEASUREMENT);
    // Later counts are compared with this value rather than with a fixed number, so the check
    // covers just the stores made from here on.
    const int builds = index.buildCount();
    for (int n = 1; n <= 300; ++n) {
        store("A", n % 50 == 0 ? FSItemC::FS_STATION : FSItemC::FS_MEASUREMENT, n);
        // Record 0 was there before the loop, so after storing record n the size is n + 1. Nothing
        // calls refresh() or shared() in between: the store itself must have updated the index.
        ASSERT_EQ(n + 1, index.size()) << "without a lookup";
    }
    store("B", FSItemC::FS_MEASUREMENT, 1);
    EXPECT_EQ(builds, index.buildCount());
    const std::vector<FSAddressC> addresses = walk("A");
    ASSERT_EQ(static_cast<int>(addresses.size()), index.size());
    for (int k = 0; k < index.size(); ++k) {
        ASSERT_EQ(addresses[static_cast<std::size_t>(k)], index.address(k));
    }
    EXPECT_GT(index.textBytes(), 0u) << "the ids hashed as they came";
    std::vector<int> ordinals;
    // The ids begin right behind the record header, hence the offset. The search ignores case, as
    // "p123" finds "P123", and since record n has ordinal n the answer is 123.
    index.withText(FSItemC::FS_MEASUREMENT, FSRecordC::HEADER_SIZE, "p123", ordinals);
    ASSERT_EQ(1u, ordinals.size());
    EXPECT_EQ(123, ordinals[0]);
    // Record 150 is a station because 150 % 50 is 0. The vector still holds 123 from the previous
    // search, so a size of 1 also shows that a search replaces its contents instead of appending.
    index.withText(FSItemC::FS_STATION, FSRecordC::HEADER_SIZE, "P150", ordinals);
    ASSERT_EQ(1u, ordinals.size());
    EXPECT_EQ(FSItemC::FS_STATION, index.type(ordinals[0]));
    EXPECT_EQ(builds, index.buildCount());
}

TEST_F(FileIndexTest, ARecordDeletedBetweenTwoLookupsDropsTheIndex)
{
    const FSAddressC first = store("A", FSItemC::FS_STATION, 1);
    store("A", FSItemC::FS_MEASUREMENT);
    FSStationC second;
    second.setJobName("A");
    second.setPtId("P2");
    ASSERT_TRUE(second.store());
    FSFileIndexC& shared = FSFileIndexC::shared("A", FSItemC::MEASUREMENT);
    ASSERT_EQ(second.getRecId(), shared.lastLive(FSItemC::FS_STATION));
    // Copied as a number before the delete, since a count read through the reference afterwards
    // could already include the new build.
    const int builds = shared.buildCount();

    ASSERT_TRUE(second.logDelete());
    FSFileIndexC& again = FSFileIndexC::shared("A", FSItemC::MEASUREMENT);
    EXPECT_EQ(builds + 1, again.buildCount()) << "dropped and built anew";
    EXPECT_EQ(first, again.lastLive(FSItemC::FS_STATION));

    // A mark changes no record's place: the index holds.
    FSMeasurementC marked;
    marked.setJobName("A");
    ASSERT_TRUE(marked.store());
    // Takes up the record just stored before the mark is set, so that the final count judges the
    // mark by itself. Neither the added record nor the mark may cause another build.
    FSFileIndexC::shared("A", FSItemC::MEASUREMENT);
    marked.setFlag100(true);
    EXPECT_EQ(builds + 1, FSFileIndexC::shared("A", FSItemC::MEASUREMENT).buildCount());
}

TEST_F(FileIndexTest, AnErasedJobOrAStorageStartedAgainLeavesNothingBehind)
{
    store("A", FSItemC::FS_STATION, 1);
    FSFileIndexC index("A", FSItemC::MEASUREMENT);
    index.refresh();
    ASSERT_EQ(1, index.size());

    ASSERT_TRUE(FlashBlockManagerC::get()->eraseFiles("A", FSItemC::MEASUREMENT));
    // Erasing cannot be handled by appending, so refresh() reports a full build, this time over a
    // file without records.
    EXPECT_TRUE(index.refresh());
    EXPECT_EQ(0, index.size());
    EXPECT_FALSE(index.lastLive(FSItemC::FS_STATION).isValid());

    const FSAddressC again = store("A", FSItemC::FS_STATION, 2);
    // The index object outlives the storage it was built from. After the restart it must not
    // answer from what it remembered, so the refresh is again a full build and finds no records.
    FSStorageC::shutDown();
    FSStorageC::startUp();
    EXPECT_TRUE(index.refresh()) << "a new storage is scanned anew";
    EXPECT_EQ(0, index.size());
    EXPECT_FALSE(index.lastLive(FSItemC::FS_STATION).isValid()) << "the old address " << again.getIndex();
}

// The walk over a few types through the index meets the records that an
// item iterator with the same type and state filters meets, in its order.
TEST_F(FileIndexTest, IndexWalkMeetsWhatAnItemIteratorMeetsForEveryFilter)
{
    // Some records of each type deleted, some marked.
    auto change = [](auto& io_record, const FSAddressC& i_address, int i_n) {
        ASSERT_TRUE(io_record.restore(i_address));
        // Deleting takes precedence over marking: n = 38 satisfies both conditions and is just
        // deleted, so no record carries both states. Stations are touched as well, for example 159
        // is marked and 318 deleted.
        if (i_n % 7 == 3) {
            ASSERT_TRUE(io_record.logDelete());
        } else if (i_n % 11 == 5) {
            io_record.setFlag100(true);
        }
    };
    for (int n = 0; n < 1300; ++n) {
        const std::uint8_t type =
            n % 53 == 0 ? FSItemC::FS_STATION : n % 31 == 0 ? FSItemC::FS_CORRECTIONS : FSItemC::FS_MEASUREMENT;
        const FSAddressC address = store("A", type, n);
        if (n % 400 == 0) {
            store("B", FSItemC::FS_MEASUREMENT, n);
        }
        // One object of each class is at hand because restore() refuses a record of another type,
        // so the lambda must be given the class that matches the address.
        FSStationC station;
        FSCorrectionsC corrections;
        FSMeasurementC measurement;
        if (type == FSItemC::FS_STATION) {
            change(station, address, n);
        } else if (type == FSItemC::FS_CORRECTIONS) {
            change(corrections, address, n);
        } else {
            change(measurement, address, n);
        }
    }
    const std::vector<std::vector<std::uint8_t>> typeSets = {
        {FSItemC::FS_STATION},
        {FSItemC::FS_MEASUREMENT},
        {FSItemC::FS_STATION, FSItemC::FS_MEASUREMENT},
        {FSItemC::FS_ORIENTATION_RESULT},
    };
    for (const int mode : {FSItemIteratorC::SHOW_ALL, FSItemIteratorC::HIDE_DELETED, FSItemIteratorC::HIDE_MARKED,
                           FSItemIteratorC::HIDE_DELETED_AND_MARKED}) {
        for (const std::vector<std::uint8_t>& types : typeSets) {
            FSItemIteratorC items;
            items.setFileType(FSItemC::MEASUREMENT);
            items.setJobName("A");
            for (const std::uint8_t type : types) {
                items.addTypeFilter(type);
            }
            items.setDeletedFilter(mode);
            // Wrapping is off because the loop below stops when position() becomes 0, which has to
            // happen once the last matching record is passed.
            items.setWrap(false);
            items.start(false);
            std::vector<FSAddressC> expected;
            for (; items.position() != 0; items.next()) {
                expected.push_back(items.current());
            }
            // A type given twice is walked once.
            FSIndexIteratorC walk("A", FSItemC::MEASUREMENT, {types.front(), types.back()}, mode);
            std::vector<FSAddressC> met;
            for (; !walk.isAtEnd(); walk.next()) {
                met.push_back(walk.current());
            }
            EXPECT_EQ(expected, met) << "filter " << mode << ", first type " << int{types.front()};
            // Rewinding is tried from the end of the walk. For a filter that matches nothing,
            // current() must stay the invalid address after it.
            walk.rewind();
            EXPECT_EQ(expected.empty() ? FSAddressC() : expected.front(), walk.current()) << "back at the start";
        }
    }
}

// A walk over a job that changes under it: a record stored meanwhile is
// met, a record deleted ahead is passed over once the index is built anew,
// and an erased job ends the walk instead of handing out stale addresses.
TEST_F(FileIndexTest, IndexWalkFollowsTheFileAsItChanges)
{
    std::vector<FSAddressC> stations;
    for (int n = 0; n < 6; ++n) {
        stations.push_back(store("A", FSItemC::FS_STATION, n));
        store("A", FSItemC::FS_MEASUREMENT, n);
    }
    FSIndexIteratorC walk("A", FSItemC::MEASUREMENT, {FSItemC::FS_STATION}, FSItemIteratorC::HIDE_DELETED);
    walk.next();
    ASSERT_EQ(stations[1], walk.current());

    FSStationC ahead;
    ASSERT_TRUE(ahead.restore(stations[2]));
    // Station 2 lies just ahead of the walk, which stands on station 1. Deleting it forces a new
    // build in mid-walk, and the walk must still find its place again.
    ASSERT_TRUE(ahead.logDelete());
    const FSAddressC added = store("A", FSItemC::FS_STATION, 6);
    std::vector<FSAddressC> rest;
    // Starts with next() because station 1 was already checked. The walk has to step over station
    // 2, return 3, 4 and 5, and then reach the station added after the walk began.
    for (walk.next(); !walk.isAtEnd(); walk.next()) {
        rest.push_back(walk.current());
    }
    EXPECT_EQ(std::vector<FSAddressC>({stations[3], stations[4], stations[5], added}), rest);

    walk.rewind();
    ASSERT_EQ(stations[0], walk.current());
    ASSERT_TRUE(FlashBlockManagerC::get()->eraseFiles("A", FSItemC::MEASUREMENT));
    walk.next();
    EXPECT_TRUE(walk.isAtEnd());
    EXPECT_FALSE(walk.current().isValid());
}

} // namespace
