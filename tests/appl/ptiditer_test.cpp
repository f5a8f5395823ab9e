// The point-id record iterator over the simulated flash: the jobs'
// measurement files only, and a pattern that applies to records of every
// type.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib_fld/blockman.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "mmii/ptiditer.h"
#include "plat/debug.h"

namespace {

// Stores records into job files, gives the iterator a pattern and compares the point ids it visits
// with those expected, in storing order. Most records go in through their record classes; those
// whose id bytes must be malformed are written straight through the flash block manager. The
// storage is shared by the whole process, so the fixture restarts it for each test. A pattern, and
// a job name if wanted, is set before visited() starts the iterator and walks it.
class PointIdIterator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The count may hold failures of earlier tests, which TearDown would put down to this one.
        plat::resetAssertFailures();
        FSStorageC::shutDown();
        ASSERT_TRUE(FSStorageC::startUp());
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures());
        FSStorageC::shutDown();
    }

    static void storeMeasurement(const char* i_pcJob, const char* i_pcId)
    {
        FSMeasurementC record;
        record.setJobName(i_pcJob);
        record.setPtId(i_pcId);
        ASSERT_TRUE(record.store()) << i_pcId;
    }
    // A record of a type whose bytes after the header are i_bytes as they
    // stand, terminator or not.
    static void storeRaw(const char* i_pcJob, const std::string& i_bytes)
    {
        // A zeroed header with only the type set in its first byte; the id bytes follow directly,
        // and the record ends with the last of them.
        std::vector<std::uint8_t> data(FSRecordC::HEADER_SIZE, 0);
        data[0] = FSItemC::FS_MEASUREMENT;
        data.insert(data.end(), i_bytes.begin(), i_bytes.end());
        FSAddressC address;
        FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
        // Allocation picks the place and fills in the address that the write below needs; both are
        // given the same size.
        ASSERT_TRUE(pFBM->allocateRecord(i_pcJob, FSItemC::MEASUREMENT, static_cast<int>(data.size()), address));
        ASSERT_TRUE(pFBM->writeRecord(address, data.data(), static_cast<int>(data.size())));
    }

    // The point ids of the records the iterator visits, in order.
    static std::vector<std::string> visited(FSPointIdIteratorC& io_iter)
    {
        std::vector<std::string> ids;
        io_iter.setWrap(false);
        io_iter.start(false);
        for (int i = 0; i < io_iter.total(); ++i) {
            // One more than the longest pattern, for the terminator.
            char id[FSPointIdIteratorC::PATTERN_MAXLEN + 1];
            // An id that cannot be read leaves a "?" in its place, so the comparison fails instead
            // of the list just being shorter.
            ids.push_back(FSPointIdIteratorC::readPointId(io_iter.current(), id) ? id : "?");
            io_iter.next();
        }
        return ids;
    }
};

using Ids = std::vector<std::string>;

TEST_F(PointIdIterator, PatternOfTwentyCharactersIsCutToItsFirstSixteen)
{
    // The two ids differ only in their sixteenth character, P against Q. The pattern cut to
    // sixteen ends in P and matches the first one alone.
    storeMeasurement("J", "ABCDEFGHIJKLMNOP");
    storeMeasurement("J", "ABCDEFGHIJKLMNOQ");
    FSPointIdIteratorC iter;
    iter.setPointIdPattern("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(Ids{"ABCDEFGHIJKLMNOP"}, visited(iter));
}

TEST_F(PointIdIterator, EmptyPatternAcceptsEveryRecordTheBaseAccepts)
{
    FSJobInfoC header;
    header.setJobName("J");
    ASSERT_TRUE(header.store());
    FSCorrectionsC corrections;
    corrections.setJobName("J");
    ASSERT_TRUE(corrections.store());
    storeMeasurement("J", "P1");
    FSMeasurementC deleted;
    deleted.setJobName("J");
    deleted.setPtId("P2");
    ASSERT_TRUE(deleted.store());
    ASSERT_TRUE(deleted.logDelete());

    FSPointIdIteratorC iter;
    iter.setPointIdPattern("P1");
    // With a pattern the header and the corrections drop out, which leaves P1.
    EXPECT_EQ(1, static_cast<int>(visited(iter).size()));
    iter.setPointIdPattern("");
    FSJobItemIteratorC base;
    base.start(false);
    EXPECT_EQ(base.total(), iter.total());
    EXPECT_EQ(3, iter.total()) << "header, corrections and P1; the deleted P2 is hidden";
    // A null pattern counts as an empty one.
    iter.setPointIdPattern(nullptr);
    EXPECT_EQ(3, iter.total());
}

TEST_F(PointIdIterator, ReplacedPatternMatchesAsAFreshOne)
{
    for (const char* pcId : {"XY", "XYCDEF", "ABCDEF", "XZ"}) {
        storeMeasurement("J", pcId);
    }
    FSPointIdIteratorC replaced;
    replaced.setPointIdPattern("ABCDEF");
    EXPECT_EQ(Ids{"ABCDEF"}, visited(replaced));
    // The shorter pattern must end where it ends: if "CDEF" were left over from the one before,
    // XYCDEF would match instead of XY.
    replaced.setPointIdPattern("XY");
    FSPointIdIteratorC fresh;
    fresh.setPointIdPattern("XY");
    EXPECT_EQ(Ids{"XY"}, visited(fresh));
    EXPECT_EQ(visited(fresh), visited(replaced));

    fresh.setPointIdPattern("X*");
    EXPECT_EQ((Ids{"XY", "XYCDEF", "XZ"}), visited(fresh)) << "every id that begins with X";
}

TEST_F(PointIdIterator, FixedPointFilesAreNeverVisited)
{
    storeMeasurement("J", "P1");
    FSFixedPointC point;
    point.setJobName("J");
    point.setPtId("P1");
    ASSERT_TRUE(point.store());

    FSPointIdIteratorC iter;
    iter.setFileType(FSItemC::FIXEDPOINT);
    iter.setPointIdPattern("P1");
    // The fixed point has the same id, so if both files were visited P1 would appear twice.
    EXPECT_EQ(Ids{"P1"}, visited(iter));
    iter.setPointIdPattern("");
    EXPECT_EQ(1, iter.total());
}

TEST_F(PointIdIterator, JobNameSetBeforeStaysInForce)
{
    storeMeasurement("J1", "P1");
    storeMeasurement("J2", "P1");
    storeMeasurement("J2", "P2");
    FSPointIdIteratorC iter;
    // Set before the pattern, which must not undo it: with J1 included, P1 would come twice.
    iter.setJobName("J2");
    iter.setPointIdPattern("P*");
    EXPECT_EQ((Ids{"P1", "P2"}), visited(iter));
}

// A record whose id is not terminated within its own bytes matches no
// pattern, and nothing beyond the record is read.
TEST_F(PointIdIterator, IdWithoutTerminatorInsideTheRecordMatchesNothing)
{
    storeRaw("J", "ABCDE");                               // ends inside the id
    storeRaw("J", std::string("ABCDEFGHIJKLMNOPQRST"));    // longer than any id
    // The length is given so that the terminator becomes part of the string; without it the string
    // would stop at "ABC".
    storeRaw("J", std::string("ABC\0", 4));
    storeMeasurement("J", "ABD");
    FSPointIdIteratorC iter;
    iter.setPointIdPattern("AB*");
    // The first two records also begin with AB, so only the missing terminator keeps them out. A
    // terminator in the record's last byte is enough, as ABC shows.
    EXPECT_EQ((Ids{"ABC", "ABD"}), visited(iter));
    EXPECT_EQ(0, plat::assertFailures());
}

} // namespace
