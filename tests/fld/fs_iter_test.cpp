/*
 * Checks how the record iterators walk the records in flash: id patterns, positions and wrapping,
 * filters by job, type and state, and the order in which blocks are visited. Each walking test
 * stores records through the fldtest helpers, configures an iterator, and compares its total(),
 * its position() or the point ids gathered by visit() with what was stored. Positions count from
 * 1, and 0 means that the iterator stands on no record. A total is counted once and then cached,
 * so filters are set before the init() whose total is checked.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "record_helpers.h"

namespace {

using IteratorTest = fldtest::FlashTest;

// Reads the id straight from the stored bytes, without restoring a record object. A fixed point P1
// is stored as type byte, 'P', '1', 0, so its text starts at offset 1; all other types are read at
// offset 7, so pass only records that keep their id there.
std::string ptIdAt(const FSAddressC& i_address)
{
    char ptId[FSItemC::TEXT_SIZE];
    const int offset = FSItemC::getItemType(i_address) == FSItemC::FS_FIXED_POINT ? 1 : 7;
    return FSItemC::readStoredText(i_address, offset, ptId) ? ptId : "<none>";
}

// Point ids of every record the iterator visits from its start on.
std::vector<std::string> visit(FSItemIteratorC& io_iterator)
{
    std::vector<std::string> ids;
    // With wrapping on, next() on the last record would go back to position 1 and the loop would
    // never see 0. The setting stays off for the caller afterwards.
    io_iterator.setWrap(false);
    // The guard ends a walk that never reaches position 0. It also cuts a longer list at 1000 ids,
    // so a test must store fewer than that to compare whole lists.
    for (int guard = 0; io_iterator.position() != 0 && guard < 1000; ++guard) {
        ids.push_back(ptIdAt(io_iterator.current()));
        io_iterator.next();
    }
    return ids;
}

TEST_F(IteratorTest, MatchIdTreatsStarAsOneCharacterAndIgnoresCase)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // A star in the middle needs its character, so "A*B" fails on "A", but a trailing star may
    // also stand for nothing, as "A*" on "A" shows. With a star in the pattern, text left over at
    // the end is accepted ("A*C" takes "ABCD"); without one the lengths must agree, so "P1"
    // refuses "P10".
    const Case cases[] = {
        {"A*C", "ABCD", true}, {"A*C", "ABC", true}, {"A*C", "ABD", false}, {"ab", "AB", true},
        {"ab", "ABC", false},  {"ab", "A", false},   {"A*", "A", true},     {"A*", "AXYZ", true},
        {"A*", "B", false},    {"*", "", true},      {"*", "anything", true}, {"P1", "p1", true},
        {"P1", "P10", false},  {"P1*", "P10", true}, {"P1*", "p1", true},   {"A**", "A", true},
        {"A*B", "A", false},   {"", "", true},       {"", "X", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.match, FSItemIteratorC::matchId(c.pattern, c.text, -1) == 0)
            << "'" << c.pattern << "' vs '" << c.text << "'";
    }
    // A length beyond the pattern is held to the pattern.
    EXPECT_EQ(0, FSItemIteratorC::matchId("AB", "AB", 40));
    // Only the first n characters of the pattern count.
    EXPECT_EQ(0, FSItemIteratorC::matchId("ABZZ", "AB", 2));
    EXPECT_NE(0, FSItemIteratorC::matchId("ab", "ABC", -1, 1));
}

TEST_F(IteratorTest, EmptyJobHasNoPosition)
{
    // A job that was never stored is no error: init() leaves the iterator at position 0, and moves
    // in either direction report false and keep it there.
    FSJobItemIteratorC records;
    records.init("EMPTY");
    EXPECT_EQ(0, records.total());
    EXPECT_EQ(0, records.position());
    EXPECT_FALSE(records.current().isValid());
    EXPECT_FALSE(records.next());
    EXPECT_FALSE(records.prev());
    EXPECT_EQ(0, records.position());
}

TEST_F(IteratorTest, PositionsWrapAroundOnlyWhenAsked)
{
    for (const char* pPtId : {"R1", "R2", "R3"}) {
        fldtest::storeMeasurement("J", pPtId);
    }
    FSJobItemIteratorC records;
    records.init("J");
    EXPECT_EQ(3, records.total());
    EXPECT_EQ(1, records.position());
    EXPECT_TRUE(records.isAtBeginning());
    // Wrapping is on without any setWrap() call: two steps lead from 1 to 3, the third goes round
    // to 1, and prev() from there returns to 3.
    records.next();
    records.next();
    EXPECT_EQ(3, records.position());
    EXPECT_TRUE(records.isAtEnd());
    EXPECT_EQ("R3", ptIdAt(records.current()));
    records.next();
    EXPECT_EQ(1, records.position());
    EXPECT_EQ("R1", ptIdAt(records.current()));
    records.prev();
    EXPECT_EQ(3, records.position());
    EXPECT_EQ("R3", ptIdAt(records.current()));

    // With wrapping off, a step past either end leads to position 0 and an invalid address, and a
    // further next() stays there. start(true) recovers by standing on the last record, 3, from
    // which three prev() calls pass 2 and 1 to 0.
    records.setWrap(false);
    records.next();
    EXPECT_EQ(0, records.position());
    EXPECT_FALSE(records.current().isValid());
    records.next();
    EXPECT_EQ(0, records.position());
    records.start(true);
    EXPECT_EQ(3, records.position());
    records.prev();
    records.prev();
    records.prev();
    EXPECT_EQ(0, records.position());
}

TEST_F(IteratorTest, StateFilterSkipsDeletedOrMarkedRecords)
{
    fldtest::storeMeasurement("J", "KEEP");
    FSMeasurementC deleted;
    ASSERT_TRUE(deleted.restore(fldtest::storeMeasurement("J", "DEL")));
    ASSERT_TRUE(deleted.logDelete());
    FSMeasurementC marked;
    ASSERT_TRUE(marked.restore(fldtest::storeMeasurement("J", "MARK")));
    // No store() follows: the mark set on the restored record must already be visible to the
    // iterators below.
    marked.setFlag100(true);

    struct Case {
        int mode;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {FSItemIteratorC::SHOW_ALL, {"KEEP", "DEL", "MARK"}},
        {FSItemIteratorC::HIDE_DELETED, {"KEEP", "MARK"}},
        {FSItemIteratorC::HIDE_MARKED, {"KEEP", "DEL"}},
        {FSItemIteratorC::HIDE_DELETED_AND_MARKED, {"KEEP"}},
    };
    FSJobItemIteratorC records;
    for (const Case& c : cases) {
        // The mode is set before init() so that the total counted next belongs to it; init() also
        // brings the iterator back from position 0, where the previous visit() left it.
        records.setDeletedFilter(c.mode);
        records.init("J");
        EXPECT_EQ(static_cast<int>(c.ids.size()), records.total()) << c.mode;
        EXPECT_EQ(c.ids, visit(records)) << c.mode;
    }
}

TEST_F(IteratorTest, TypeFilterKeepsEachTypeOnceAndHoldsFifty)
{
    fldtest::storeStation("J", "S1");
    fldtest::storeMeasurement("J", "M1");
    fldtest::storeCorrections("J");
    FSJobItemIteratorC records;
    // The repeated station type must not use up a second place. Two places are taken here, and the
    // 48 types added below fill all 50.
    records.addTypeFilter(FSItemC::FS_STATION);
    records.addTypeFilter(FSItemC::FS_STATION);
    records.addTypeFilter(FSItemC::FS_MEASUREMENT);
    records.init("J");
    EXPECT_EQ(2, records.total());

    for (int type = 1; type <= 48; ++type) {
        records.addTypeFilter(static_cast<std::uint8_t>(type + 20));  // 21 .. 68, 48 new types
    }
    EXPECT_EQ(0, plat::assertFailures());
    records.addTypeFilter(FSItemC::FS_CORRECTIONS);  // the 51st
    EXPECT_EQ(1, plat::assertFailures());
    // The text of the failed condition is compared, so renaming the member or the constant in it
    // breaks this test.
    EXPECT_NE(std::string::npos, m_debug.text().find("m_filtercount < MAXNUM_TYPE_FILTER"));
    // The refused type was not added: the corrections record stays hidden and the total is 2, not
    // 3.
    records.init("J");
    EXPECT_EQ(2, records.total());
    records.clearTypeFilter();
    EXPECT_EQ(2, records.total());  // the cached total survives a cleared filter
    records.init("J");              // but not a new configuration
    EXPECT_EQ(3, records.total());
}

TEST_F(IteratorTest, PointIdPatternsOfMeasurements)
{
    fldtest::storeMeasurement("J", "p1");
    fldtest::storeMeasurement("J", "P10");
    fldtest::storeMeasurement("K", "P1");
    FSMeasIteratorC measurements;
    // Without a job name the pattern is applied to the records of all jobs, so p1 of J and P1 of K
    // are both found. The two-argument form further down holds the search to one job.
    measurements.initPtId("P1");
    EXPECT_EQ((std::vector<std::string>{"p1", "P1"}), visit(measurements));
    measurements.initPtId("P1*");
    EXPECT_EQ((std::vector<std::string>{"p1", "P10", "P1"}), visit(measurements));
    measurements.initPtId("K", "P1*");
    EXPECT_EQ((std::vector<std::string>{"P1"}), visit(measurements));
    measurements.init("J");
    EXPECT_EQ(2, measurements.total());
}

TEST_F(IteratorTest, MeasurementIteratorSkipsOtherRecordTypes)
{
    // All three records share job and id, so nothing but the type can tell them apart.
    fldtest::storeStation("J", "P1");
    fldtest::storeMeasurement("J", "P1");
    fldtest::storeFixedPoint("J", "P1");
    FSMeasIteratorC measurements;
    measurements.start(false);
    EXPECT_EQ(1, measurements.total());
}

TEST_F(IteratorTest, LastMeasurementOfAPointIsTheMostRecent)
{
    // P1 is stored twice, with P2 between and P3 after it, so neither the first match nor the
    // newest record of the job is the right answer.
    fldtest::storeMeasurement("J", "P1", 1.0);
    fldtest::storeMeasurement("J", "P2", 2.0);
    const FSAddressC last = fldtest::storeMeasurement("J", "P1", 3.0);
    fldtest::storeMeasurement("J", "P3", 4.0);
    FSAddressC found;
    ASSERT_TRUE(findLastMeasurement("J", "P1", found));
    EXPECT_EQ(last, found);
    ASSERT_TRUE(findLastMeasurement(nullptr, "p1", found));
    EXPECT_EQ(last, found);
    // The address still holds the previous result, which shows that a failed search clears it.
    EXPECT_FALSE(findLastMeasurement("J", "P9", found));
    EXPECT_FALSE(found.isValid());
}

// An iterator reused for a search without a job name must not keep the job
// or the extra record types of its earlier walk.
TEST_F(IteratorTest, LastSearchWithoutJobForgetsEarlierJobAndTypeFilters)
{
    const FSAddressC inA = fldtest::storeMeasurement("A", "P1", 1.0);
    const FSAddressC inB = fldtest::storeMeasurement("B", "P1", 2.0);
    // This station is newer than inB and has the same id, so a type filter left over from the
    // earlier walk would find it instead; a left-over job A would find inA.
    fldtest::storeStation("B", "P1");
    FSMeasIteratorC measurements;
    measurements.init("A");
    measurements.addTypeFilter(FSItemC::getItemType(fldtest::storeStation("A", "S1")));
    FSAddressC found;
    ASSERT_TRUE(measurements.findLast(nullptr, "P1", found));
    EXPECT_EQ(inB, found) << "the last P1 of every job, and a measurement";
    ASSERT_TRUE(measurements.findLast("A", "P1", found));
    EXPECT_EQ(inA, found);
}

TEST_F(IteratorTest, FixedPointsByJobAndPattern)
{
    fldtest::storeFixedPoint("A", "F1");
    fldtest::storeFixedPoint("B", "F1");
    fldtest::storeFixedPoint("B", "F2");
    FSFixPtIteratorC points;
    points.start(false);
    EXPECT_EQ(3, points.total());
    points.initJob("B");
    EXPECT_EQ((std::vector<std::string>{"F1", "F2"}), visit(points));
    // Setting a pattern alone drops job B again: F1 is found in both jobs, whatever the case of
    // the pattern.
    points.initPtId("f1");
    EXPECT_EQ((std::vector<std::string>{"F1", "F1"}), visit(points));
    points.findPtId("B", "F*");
    EXPECT_EQ(2, points.total());
    FSAddressC found;
    ASSERT_TRUE(findLastFixedPoint(nullptr, "F1", found));
    // Job A's file took block 0 and job B's block 1, so the last F1 is the first record of block
    // 1.
    EXPECT_EQ(FSAddressC(1, 0), found);
    EXPECT_FALSE(findLastFixedPoint("A", "F2", found));
}

TEST_F(IteratorTest, AllJobsAreWalkedInTheOrderOfTheirFirstBlocks)
{
    // B gets its block first, so b2 is visited before a1 although it was stored later.
    fldtest::storeMeasurement("B", "b1");
    fldtest::storeMeasurement("A", "a1");
    fldtest::storeMeasurement("B", "b2");
    FSJobItemIteratorC records;
    records.start(false);
    EXPECT_EQ((std::vector<std::string>{"b1", "b2", "a1"}), visit(records));
    records.start(true);
    EXPECT_EQ("a1", ptIdAt(records.current()));
    EXPECT_EQ(3, records.position());

    // A copy starts at the same record but moves on its own: its prev() leaves the original on a1.
    FSJobItemIteratorC copy(records);
    copy.prev();
    EXPECT_EQ("b2", ptIdAt(copy.current()));
    EXPECT_EQ("a1", ptIdAt(records.current()));
}

TEST_F(IteratorTest, SecondBlockIsVisitedAfterTheFirstWhateverItsNumber)
{
    // Freeing block 0 while J holds block 1 makes J's second block the one with the lower number.
    // A walk in order of block numbers would then begin with the newest record.
    fldtest::storeMeasurement("X", "x");  // block 0, freed again below
    const FSAddressC first = fldtest::storeMeasurement("J", "FIRST");
    ASSERT_EQ(1, first.getBlock());
    ASSERT_TRUE(FSJobC::deleteMeasFile("X"));
    FSAddressC last;
    // The count includes FIRST, so the measurements are named M1 to M(stored - 1) and Mi stands at
    // index i of the visited ids. The loop ends with the first record that lands outside block 1.
    int stored = 1;
    do {
        last = fldtest::storeMeasurement("J", ("M" + std::to_string(stored)).c_str());
        ASSERT_TRUE(last.isValid());
        ++stored;
    } while (last.getBlock() == 1);
    // Unless the freed block is the one reused, the order checked below would prove nothing.
    ASSERT_EQ(0, last.getBlock());

    FSMeasIteratorC measurements;
    measurements.init("J");
    EXPECT_EQ(stored, measurements.total());
    const std::vector<std::string> ids = visit(measurements);
    ASSERT_EQ(static_cast<size_t>(stored), ids.size());
    EXPECT_EQ("FIRST", ids.front());
    EXPECT_EQ("M" + std::to_string(stored - 1), ids.back());
    for (int i = 1; i < stored; ++i) {
        ASSERT_EQ("M" + std::to_string(i), ids[static_cast<size_t>(i)]);
    }
}

TEST_F(IteratorTest, RecordsStoredAfterTheStartAreSeenButNotCounted)
{
    fldtest::storeMeasurement("J", "M1");
    FSJobItemIteratorC records;
    records.init("J");
    EXPECT_EQ(1, records.total());
    fldtest::storeMeasurement("J", "M2");
    records.setWrap(false);
    // The move looks at the file as it is now and finds M2, while the total remains the 1 counted
    // earlier until invalidate() drops it.
    EXPECT_TRUE(records.next());
    EXPECT_EQ("M2", ptIdAt(records.current()));
    EXPECT_EQ(1, records.total());
    records.invalidate();
    EXPECT_EQ(2, records.total());
}

} // namespace
