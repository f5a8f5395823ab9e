/*
 * Checks how job headers, fixed points and code list headers are laid out in flash, and how jobs
 * are listed, looked up and deleted. A job is a name shared by up to two files, one of
 * measurements and one of fixed points; either may be missing, and the header may lie in either.
 * The layout tests compare stored bytes with a written-out list, so a change of field order, width
 * or text ending fails them. The other tests store records, then ask FSJobIteratorC, FSJobC or the
 * block manager what the job now looks like.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "record_helpers.h"

namespace {

using fldtest::storedBytes;
using JobTest = fldtest::FlashTest;

// Returns an invalid address if the header could not be stored. The tag picks which of the job's
// two files receives it.
FSAddressC storeJobHeader(const char* i_pName, std::uint32_t i_nTag = FS_TAG_MEAS)
{
    FSJobInfoC header;
    header.setJobName(i_pName);
    header.setFileTag(i_nTag);
    return header.store() ? header.getRecId() : FSAddressC();
}

// Turns wrapping off, since with it next() would go from the last job back to the first and the
// loop would not end. It stays off, so a test that wants to wrap afterwards must turn it on again.
std::vector<std::string> listJobs(FSJobIteratorC& io_jobs)
{
    std::vector<std::string> names;
    io_jobs.setWrap(false);
    for (bool found = io_jobs.first(false); found; found = io_jobs.next()) {
        names.emplace_back(io_jobs.getName());
    }
    return names;
}

TEST_F(JobTest, JobHeaderLayout)
{
    FSJobInfoC header;
    header.setJobName("J1");
    header.setOperator("OP");
    header.setCreationDate(DateTimeC(2004, 2, 29, 12, 0, 0)); // 0x4041D440 in UTC
    header.setNote(0, "n0");
    header.setNote(1, "n1");
    // A header has two notes, 0 and 1. Index 2 leaves no byte in the record, and reading it back
    // gives a null pointer.
    header.setNote(2, "ignored");
    ASSERT_TRUE(header.store());
    // Type byte 1, then name and operator, each ended by a zero, the date, the file tag and the
    // two notes. Numbers are stored low byte first: 0x4041D440 becomes 40 D4 41 40, and the tag's
    // four letters appear reversed for the same reason.
    const std::vector<std::uint8_t> expected = {0x01, 'J', '1', 0,    'O',  'P', 0,   0x40, 0xD4, 0x41, 0x40,
                                                'S',  'A', 'E', 'M', 'n',  '0', 0,   'n',  '1',  0};
    EXPECT_EQ(expected, storedBytes(header.getRecId()));
    EXPECT_STREQ("J1", FlashBlockManagerC::get()->getFileName(header.getRecId()));

    FSJobInfoC copy;
    ASSERT_TRUE(copy.restore(header.getRecId()));
    EXPECT_STREQ("OP", copy.getOperator());
    EXPECT_STREQ("n1", copy.getNote(1));
    EXPECT_EQ(nullptr, copy.getNote(2));
    EXPECT_EQ(0x4041D440u, copy.getDateTime().getValue());
    EXPECT_EQ(29, copy.getDateTime().getDay());
}

TEST_F(JobTest, HeaderGoesOnlyToMeasurementOrFixedPointFile)
{
    FSJobInfoC header;
    // A refused tag leaves the earlier one in place, here the measurement tag a new header starts
    // with.
    EXPECT_FALSE(header.setFileTag(FS_TAG_CODE));
    EXPECT_EQ(FS_TAG_MEAS, header.getFileTag());
    EXPECT_TRUE(header.setFileTag(FS_TAG_FIXP));
    header.setJobName("J");
    ASSERT_TRUE(header.store());
    EXPECT_EQ(FS_TAG_FIXP, FlashBlockManagerC::get()->getFileTag(header.getRecId()));
}

TEST_F(JobTest, FixedPointLayout)
{
    FSFixedPointC point;
    point.setJobName("J1");
    point.setPtId("P1");
    point.setEast(1.0);
    point.setNorth(2.0);
    // HUGE_VAL stands for a height that was not set. It is stored as the eight bytes of infinity,
    // so the record keeps its length, and reading it back gives a value not below HUGE_VAL.
    point.setHeight(HUGE_VAL);
    // The class takes one byte in the record: 0x101 is cut to 0x01 and comes back as 1.
    point.setClass(0x101);
    ASSERT_TRUE(point.store());
    std::vector<std::uint8_t> expected = {18, 'P', '1', 0, 0x01};
    fldtest::append(expected, fldtest::bytesOf(1.0));
    fldtest::append(expected, fldtest::bytesOf(2.0));
    fldtest::append(expected, {0, 0, 0, 0, 0, 0, 0xF0, 0x7F});  // unset height
    expected.push_back(0);                                     // empty code
    EXPECT_EQ(expected, storedBytes(point.getRecId()));
    EXPECT_EQ(FS_TAG_FIXP, FlashBlockManagerC::get()->getFileTag(point.getRecId()));

    FSFixedPointC copy;
    ASSERT_TRUE(copy.restore(point.getRecId()));
    EXPECT_STREQ("J1", copy.getJobName());  // from the file, not the bytes
    EXPECT_EQ(1u, copy.getClass());
    EXPECT_FALSE(copy.getHeight() < HUGE_VAL);
}

TEST_F(JobTest, CodeListHeaderGoesToTheCodeListFile)
{
    FSCodeListInfoC info;
    info.setName("OrvexCodeList");
    ASSERT_TRUE(info.store());
    const std::string name = "OrvexCodeList";
    // Two bytes more than the name: the type byte in front and the closing zero. For these 13
    // letters that makes 15 bytes.
    std::vector<std::uint8_t> expected(name.size() + 2, 0);
    expected[0] = 19;
    std::copy(name.begin(), name.end(), expected.begin() + 1);
    EXPECT_EQ(expected, storedBytes(info.getRecId()));
    // The file has a fixed name of its own; the name of the list is kept in the record alone.
    EXPECT_STREQ("CodeListBlock", FlashBlockManagerC::get()->getFileName(info.getRecId()));
    EXPECT_EQ(FS_TAG_CODE, FlashBlockManagerC::get()->getFileTag(info.getRecId()));
    FSCodeListInfoC copy;
    ASSERT_TRUE(copy.restore(info.getRecId()));
    EXPECT_STREQ("OrvexCodeList", copy.getName());
}

TEST_F(JobTest, JobsWithMeasurementsComeFirstThenLoneFixedPointFiles)
{
    fldtest::storeMeasurement("A", "a1");
    fldtest::storeFixedPoint("A", "a2");
    fldtest::storeFixedPoint("B", "b1");
    fldtest::storeMeasurement("C", "c1");
    FSJobIteratorC jobs;
    EXPECT_EQ(3, jobs.total());
    // A has both files but is listed once. B comes last although its file was made before C's,
    // because it has no measurements.
    EXPECT_EQ((std::vector<std::string>{"A", "C", "B"}), listJobs(jobs));

    // listJobs() left wrapping off, and the steps past both ends below need it.
    jobs.setWrap(true);
    ASSERT_TRUE(jobs.first(true));
    EXPECT_STREQ("B", jobs.getName());
    EXPECT_EQ(3, jobs.position());
    EXPECT_TRUE(jobs.isAtEnd());
    ASSERT_TRUE(jobs.prev());
    EXPECT_STREQ("C", jobs.getName());
    ASSERT_TRUE(jobs.prev());
    EXPECT_STREQ("A", jobs.getName());
    ASSERT_TRUE(jobs.prev());  // wraps to the last job
    EXPECT_STREQ("B", jobs.getName());
    ASSERT_TRUE(jobs.next());  // and on to the first
    EXPECT_STREQ("A", jobs.getName());
}

TEST_F(JobTest, JobWhoseMeasurementsWereErasedMovesToTheEnd)
{
    fldtest::storeMeasurement("A", "a1");
    fldtest::storeFixedPoint("A", "a2");
    fldtest::storeMeasurement("C", "c1");
    // A now lives on through its fixed points alone, which puts it behind C although it was stored
    // first.
    ASSERT_TRUE(FSJobC::deleteMeasFile("A"));
    FSJobIteratorC jobs;
    EXPECT_EQ((std::vector<std::string>{"C", "A"}), listJobs(jobs));
}

TEST_F(JobTest, EmptyFlashHasNoJobs)
{
    FSJobIteratorC jobs;
    EXPECT_EQ(0, jobs.total());
    EXPECT_FALSE(jobs.first(false));
    // There is no name to give without a job, so a caller must check for null before making a
    // string of it.
    EXPECT_EQ(nullptr, jobs.getName());
    EXPECT_FALSE(jobs.next());
    EXPECT_FALSE(jobs.prev());
}

TEST_F(JobTest, DeletingAJobErasesBothFiles)
{
    fldtest::storeMeasurement("A", "a1");
    fldtest::storeFixedPoint("A", "a2");
    fldtest::storeMeasurement("B", "b1");
    EXPECT_TRUE(FSJobC::deleteJob("A"));
    EXPECT_EQ(nullptr, FlashBlockManagerC::get()->findFirstBlock("A", FS_TAG_MEAS));
    EXPECT_EQ(nullptr, FlashBlockManagerC::get()->findFirstBlock("A", FS_TAG_FIXP));
    // A missing file does not count as a failure: deleting succeeds for B, which has one file, and
    // for a job that has none.
    EXPECT_TRUE(FSJobC::deleteJob("B"));  // no fixed-point file: nothing to erase
    EXPECT_TRUE(FSJobC::deleteJob("NONE"));
    EXPECT_EQ(26, FSItemC::getFreeBlockCount());
}

TEST_F(JobTest, DeletesWithoutANameAreRefused)
{
    fldtest::storeMeasurement("A", "a1");
    // The cast gives both list elements the type const char*; a plain nullptr beside a string
    // literal would leave the list without a common type.
    for (const char* pName : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_FALSE(FSJobC::deleteMeasFile(pName));
        EXPECT_FALSE(FSJobC::deleteFixpFile(pName));
        EXPECT_FALSE(FSJobC::deleteJob(pName));
    }
    EXPECT_FALSE(FSJobC::deleteAllWithTag(0));
    // None of the refused calls may have erased anything, neither those without a name nor the one
    // with tag 0.
    EXPECT_NE(nullptr, FlashBlockManagerC::get()->findFirstBlock("A", FS_TAG_MEAS));
}

TEST_F(JobTest, DeletingAllJobsKeepsTheCodeList)
{
    fldtest::storeMeasurement("A", "a1");
    fldtest::storeFixedPoint("B", "b1");
    FSCodeListInfoC info;
    info.setName("list");
    ASSERT_TRUE(info.store());
    EXPECT_TRUE(FSJobC::deleteAllJobs());
    FSJobIteratorC jobs;
    EXPECT_EQ(0, jobs.total());
    FSCodeListInfoC copy;
    // The code list's file carries a tag of its own, so its record must still be readable at the
    // same address.
    EXPECT_TRUE(copy.restore(info.getRecId()));
}

TEST_F(JobTest, JobHeaderIsFoundInEitherFile)
{
    fldtest::storeMeasurement("A", "a1");
    // The header lies behind a measurement, so the lookup cannot stop at a file's first record.
    const FSAddressC inMeas = storeJobHeader("A");
    const FSAddressC inFixp = storeJobHeader("B", FS_TAG_FIXP);
    fldtest::storeMeasurement("C", "c1");

    EXPECT_EQ(inMeas, FSJobC::getJobRecId("A"));
    EXPECT_EQ(inFixp, FSJobC::getJobRecId("B"));
    // Starts with an address already set, to show that a failed lookup clears it. C has a
    // measurement file, but no header in it.
    FSAddressC address(1, 1);
    EXPECT_FALSE(FSJobC::findJobRecId("C", address));
    EXPECT_FALSE(address.isValid());
    EXPECT_FALSE(FSJobC::findJobRecId(nullptr, address));
}

// The header's place is remembered between lookups (every recorded point
// asks for it): each change that moves it must be seen.
TEST_F(JobTest, JobHeaderFollowsEveryChangeOfTheJobsFiles)
{
    // A job as a PC makes it: the header among the fixed points, then
    // measurements recorded into it.
    const FSAddressC inFixp = storeJobHeader("PC-JOB-0417", FS_TAG_FIXP);
    fldtest::storeFixedPoint("PC-JOB-0417", "CTRL-1000001");
    // The first of these creates the job's measurement file. No header is in it, so the lookup has
    // to fall back to the fixed-point file each time.
    for (const char* pPtId : {"2001", "2002", "2003"}) {
        fldtest::storeMeasurement("PC-JOB-0417", pPtId);
        EXPECT_EQ(inFixp, FSJobC::getJobRecId("PC-JOB-0417")) << pPtId;
    }
    // Another job looked up meanwhile, and many, as a job list does.
    const FSAddressC other = storeJobHeader("OTHER");
    // None of these names exists. Twelve failed lookups in between must not disturb what is
    // answered for a job that has a header.
    for (int k = 0; k < 12; ++k) {
        FSJobC::getJobRecId(("LIST-" + std::to_string(k)).c_str());
    }
    EXPECT_EQ(other, FSJobC::getJobRecId("OTHER"));

    // A header stored into the measurement file afterwards comes first.
    const FSAddressC inMeas = storeJobHeader("PC-JOB-0417");
    EXPECT_EQ(inMeas, FSJobC::getJobRecId("PC-JOB-0417"));
    // A record added behind the header must not move the answer.
    fldtest::storeMeasurement("PC-JOB-0417", "2004");
    EXPECT_EQ(inMeas, FSJobC::getJobRecId("PC-JOB-0417"));
    // If rescan() gives null, the empty address differs from inMeas and the check fails without
    // another lookup being made.
    EXPECT_EQ(inMeas, rescan() != nullptr ? FSJobC::getJobRecId("PC-JOB-0417") : FSAddressC());

    // Files erased: back to the fixed points, then none at all.
    ASSERT_TRUE(FSJobC::deleteMeasFile("PC-JOB-0417"));
    EXPECT_EQ(inFixp, FSJobC::getJobRecId("PC-JOB-0417"));
    ASSERT_TRUE(FSJobC::deleteFixpFile("PC-JOB-0417"));
    FSAddressC address;
    EXPECT_FALSE(FSJobC::findJobRecId("PC-JOB-0417", address));
    // The new file has the name of the erased one but no header; an address remembered from before
    // must not come back with it.
    fldtest::storeMeasurement("PC-JOB-0417", "2005");
    EXPECT_FALSE(FSJobC::findJobRecId("PC-JOB-0417", address));

    // Made anew by its first header; a fresh flash knows none of it.
    const FSAddressC again = storeJobHeader("PC-JOB-0417", FS_TAG_FIXP);
    EXPECT_EQ(again, FSJobC::getJobRecId("PC-JOB-0417"));
    dropFlash();
    EXPECT_FALSE(FSJobC::findJobRecId("PC-JOB-0417", address));
}

TEST_F(JobTest, CountsIncludeDeletedRecords)
{
    storeJobHeader("A");
    const FSAddressC m = fldtest::storeMeasurement("A", "a1");
    fldtest::storeFixedPoint("A", "f1");
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.restore(m));
    ASSERT_TRUE(measurement.logDelete());
    FSJobInfoC header;
    ASSERT_TRUE(header.restore(FSJobC::getJobRecId("A")));
    // The header itself is counted as a record of its file, so header and deleted measurement make
    // 2.
    EXPECT_EQ(2, header.getMeasCount());
    EXPECT_EQ(1, header.getFixpCount());
    EXPECT_TRUE(header.deleteJob());
    // The counts are taken from the files when asked, so the same header object reports 0 once the
    // job is gone.
    EXPECT_EQ(0, header.getMeasCount());
}

} // namespace
