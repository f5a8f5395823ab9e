/*
 * Checks how records travel from their setters to flash and back. A test fills a record, names its
 * job and stores it, then takes the address from getRecId() and either restores it into a fresh
 * object or reads the raw bytes to check the layout. The job name has to be set before store(),
 * which fails without one. Delete and mark states live in flags beside the record bytes and are
 * therefore read separately through the block manager. Other tests cover refused stores and
 * restores, where neither flash nor the record object may keep a trace of the attempt.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "record_helpers.h"

namespace {

using fldtest::storedBytes;
using RecordTest = fldtest::FlashTest;

// A record that serialises to a given number of bytes.
class SizedRecord : public FSRecordC {
public:
    // The size counts the header too and must not be below HEADER_SIZE, since write() turns the
    // difference into an unsigned length.
    explicit SizedRecord(int i_nSize) : FSRecordC(FS_MEAS_OFFSET), m_nSize(i_nSize) {}
    bool write(FSStreamC& io_stream) const override
    {
        // The header is written by the base class, so the filler makes up the rest: with the seven
        // header bytes the tests below expect, a size of 400 gives 393 bytes of filler.
        const std::vector<std::uint8_t> filler(static_cast<size_t>(m_nSize - HEADER_SIZE), 0x11);
        return FSRecordC::write(io_stream) &&
               io_stream.putBytes(filler.data(), static_cast<int>(filler.size()));
    }

private:
    int m_nSize;
};

TEST_F(RecordTest, FreshMeasurementStartsWithTheUnsetHeader)
{
    FSMeasurementC measurement;
    ASSERT_TRUE(measurement.setJobName("A"));
    ASSERT_TRUE(measurement.store());
    EXPECT_EQ(FSAddressC(0, 0), measurement.getRecId());
    const std::vector<std::uint8_t> bytes = storedBytes(measurement.getRecId());
    // Byte 0 is the item type, bytes 1 to 4 the time stamp and bytes 5 and 6 the two application
    // ids. A record whose time was never set carries 0xFF in all four stamp bytes.
    const std::vector<std::uint8_t> header = {0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
    // Guards the next line, which would otherwise read past the end of a shorter record.
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_EQ(header, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 7));
    // Empty point id, four doubles, kind, distance flag and five flags.
    EXPECT_EQ(7u + 1 + 32 + 1 + 1 + 5, bytes.size());
}

TEST_F(RecordTest, HeaderCarriesTimeStampAndApplicationIds)
{
    FSMeasurementC measurement;
    measurement.setJobName("A");
    // 1998-10-12 04:58:13 in the suite's zone, UTC.
    measurement.setDateTime(DateTimeC(1998, 10, 12, 4, 58, 13));
    measurement.setApplicationId(105);
    measurement.setSubApplicationId(103);
    measurement.setPtId("P7");
    ASSERT_TRUE(measurement.store());
    const std::vector<std::uint8_t> bytes = storedBytes(measurement.getRecId());
    // The stamp counts seconds since 1970 and is stored with its lowest byte first: 10511 days and
    // 17893 seconds make 908168293, or 0x36218C65, which is written as 65 8C 21 36. The point id
    // follows the header directly and ends with a zero byte.
    const std::vector<std::uint8_t> expected = {0x0A, 0x65, 0x8C, 0x21, 0x36, 105, 103, 'P', '7', 0};
    EXPECT_EQ(expected, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10));

    FSMeasurementC copy;
    ASSERT_TRUE(copy.restore(measurement.getRecId()));
    EXPECT_EQ(0x36218C65u, copy.getTimeStamp().getValue());
    EXPECT_EQ(13, copy.getTimeStamp().getSecond());
    EXPECT_EQ(105, copy.getApplicationId());
    EXPECT_EQ(103, copy.getSubApplicationId());
    EXPECT_STREQ("A", copy.getJobName());
    EXPECT_TRUE(copy.isStored());
}

TEST_F(RecordTest, StoredTimeStampComesBackUnchangedEvenWhenItIsNoValidDate)
{
    // A stamp outside 1992 .. 2035 (written by another clock setting, say)
    // must not be rewritten as unset when the record is read and stored again.
    DateTimeC early;
    // setValue() takes the raw number even though it is no valid date; it falls in 1970. This is
    // how the test gets such a stamp into flash.
    early.setValue(0x01020304);
    FSMeasurementC measurement;
    measurement.setJobName("A");
    measurement.setDateTime(early);
    ASSERT_TRUE(measurement.store());

    FSMeasurementC copy;
    ASSERT_TRUE(copy.restore(measurement.getRecId()));
    EXPECT_FALSE(copy.getTimeStamp().isValid());
    EXPECT_EQ(0x01020304u, copy.getTimeStamp().getValue());
    copy.setPtId("P2");
    // Storing again writes a new record from the restored object, so the bytes 04 03 02 01 prove
    // that the stamp passed through both reading and writing unaltered.
    ASSERT_TRUE(copy.store());
    const std::vector<std::uint8_t> bytes = storedBytes(copy.getRecId());
    const std::vector<std::uint8_t> header = {0x0A, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00};
    EXPECT_EQ(header, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 7));

    FSMeasurementC fresh;
    EXPECT_EQ(DateTimeC::INVALID_TIME, fresh.getTimeStamp().getValue());
}

TEST_F(RecordTest, EachStoreAppendsANewRecord)
{
    FSMeasurementC measurement;
    measurement.setJobName("A");
    measurement.setPtId("P1");
    measurement.setHz(1.25);
    measurement.setSlopeDist(12.5);
    measurement.setIsDistanceAvailable(true);
    // The kind does not survive in full: 7 is set here and 3 is expected after restoring.
    measurement.setMeasKind(7);
    measurement.setCorrFlag178(true);
    ASSERT_TRUE(measurement.store());
    const FSAddressC first = measurement.getRecId();
    // Nothing was changed since the first store, yet store() writes again and the record takes the
    // new address. The earlier copy stays readable, as the loop below confirms for both addresses.
    ASSERT_TRUE(measurement.store());
    EXPECT_NE(first, measurement.getRecId());

    for (const FSAddressC& address : {first, measurement.getRecId()}) {
        FSMeasurementC copy;
        ASSERT_TRUE(copy.restore(address));
        EXPECT_STREQ("P1", copy.getPtId());
        EXPECT_EQ(1.25, copy.getHz());
        EXPECT_EQ(12.5, copy.getSlopeDist());
        EXPECT_EQ(3, copy.getMeasKind());
        EXPECT_TRUE(copy.getCorrFlag178());
        EXPECT_FALSE(copy.getCorrFlag173());
    }
}

TEST_F(RecordTest, SettersClearTheStoredFlagSoThatOnlyChangesAreStoredAgain)
{
    FSMeasurementC measurement;
    measurement.setJobName("A");
    EXPECT_FALSE(measurement.isStored());
    ASSERT_TRUE(measurement.storeIfModified());
    // The first call writes because the record was never stored. This one finds it unchanged and
    // returns true without writing, so the count stays 1 until setPtId() clears the stored flag.
    ASSERT_TRUE(measurement.storeIfModified());
    EXPECT_EQ(1, FlashBlockManagerC::get()->getRecordCount("A", FS_TAG_MEAS));
    measurement.setPtId("P2");
    EXPECT_FALSE(measurement.isStored());
    ASSERT_TRUE(measurement.storeIfModified());
    EXPECT_EQ(2, FlashBlockManagerC::get()->getRecordCount("A", FS_TAG_MEAS));
}

TEST_F(RecordTest, LongTextsAreCutToSixteenCharacters)
{
    FSMeasurementC measurement;
    measurement.setPtId("ABCDEFGHIJKLMNOPQRST");
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", measurement.getPtId());
    EXPECT_TRUE(measurement.setJobName("JOBJOBJOBJOBJOBJOB"));
    EXPECT_STREQ("JOBJOBJOBJOBJOBJ", measurement.getJobName());
    // An empty or null name is refused, but the earlier name does not survive: after both calls
    // the job name is empty.
    EXPECT_FALSE(measurement.setJobName(""));
    EXPECT_FALSE(measurement.setJobName(nullptr));
    EXPECT_STREQ("", measurement.getJobName());
}

TEST_F(RecordTest, LogicalDeleteIsReadBackFromFlash)
{
    const FSAddressC address = fldtest::storeMeasurement("A", "P1");
    FSMeasurementC one;
    ASSERT_TRUE(one.restore(address));
    EXPECT_FALSE(one.isLogDeleted());
    ASSERT_TRUE(one.logDelete());

    FSMeasurementC fresh;
    ASSERT_TRUE(fresh.restore(address));
    EXPECT_TRUE(fresh.isLogDeleted());
    std::uint16_t flags = 0;
    ASSERT_TRUE(FlashBlockManagerC::get()->getRecordFlags(address, flags));
    // A record that was just stored has the flags 0x0C, as the next test shows, so deleting adds
    // 0x10 and leaves the other bits as they were.
    EXPECT_EQ(0x1C, flags);

    FSMeasurementC neverStored;
    EXPECT_FALSE(neverStored.logDelete());
}

TEST_F(RecordTest, MarkIsWrittenOnlyForAStoredRecord)
{
    FSMeasurementC unstored;
    unstored.setJobName("A");
    // Without an address there is nothing to mark in flash, so this call must not create a record,
    // and the later store() does not carry the mark along either.
    unstored.setFlag100(true);
    EXPECT_EQ(0, FlashBlockManagerC::get()->getRecordCount("A", FS_TAG_MEAS));
    ASSERT_TRUE(unstored.store());
    std::uint16_t flags = 0;
    ASSERT_TRUE(FlashBlockManagerC::get()->getRecordFlags(unstored.getRecId(), flags));
    EXPECT_EQ(0x0C, flags);  // storing never sets the mark by itself

    FSMeasurementC restored;
    ASSERT_TRUE(restored.restore(unstored.getRecId()));
    EXPECT_FALSE(restored.getFlag100());
    // On a restored record the setter writes the mark to flash at once; no store() follows, yet
    // the next restore sees it.
    restored.setFlag100(true);
    FSMeasurementC again;
    ASSERT_TRUE(again.restore(unstored.getRecId()));
    EXPECT_TRUE(again.getFlag100());
    EXPECT_FALSE(again.isLogDeleted());
}

TEST_F(RecordTest, ItemTypeOfAStoredRecord)
{
    FlashBlockManagerC* pFBM = FlashBlockManagerC::get();
    const std::uint8_t bytes[] = {72, 0, 73, 0};
    FSAddressC addresses[3];
    for (int i = 0; i < 3; ++i) {
        // Each record is a single byte long, so it consists of nothing but the item type. That
        // makes the type lookup testable with values no record class would write: 72 is returned
        // as it is, while 0 and 73 both give 0.
        ASSERT_TRUE(pFBM->allocateRecord("A", FS_TAG_MEAS, 1, addresses[i]));
        ASSERT_TRUE(pFBM->writeRecord(addresses[i], &bytes[i], 1));
    }
    EXPECT_EQ(72, FSItemC::getItemType(addresses[0]));
    EXPECT_EQ(0, FSItemC::getItemType(addresses[1]));
    EXPECT_EQ(0, FSItemC::getItemType(addresses[2]));
    EXPECT_EQ(0, FSItemC::getItemType(FSAddressC()));
    EXPECT_EQ(0, FSItemC::getItemType(FSAddressC(0, 9)));
}

TEST_F(RecordTest, FailedStoresLeaveNothingInFlash)
{
    FSMeasurementC noJob;
    EXPECT_FALSE(noJob.store());

    // 400 bytes is the largest record accepted and 401 the first one refused, so the pair pins the
    // limit exactly.
    SizedRecord fits(400);
    fits.setJobName("A");
    EXPECT_TRUE(fits.store());
    SizedRecord tooLong(401);
    tooLong.setJobName("B");
    EXPECT_FALSE(tooLong.store());
    EXPECT_FALSE(tooLong.isStored());
    EXPECT_FALSE(tooLong.getRecId().isValid());
    // The size must be refused before the job receives a block. Otherwise B would own an empty
    // block and the free count below would be lower.
    EXPECT_EQ(nullptr, FlashBlockManagerC::get()->findFirstBlock("B", FS_TAG_MEAS));
    EXPECT_EQ(25, FSItemC::getFreeBlockCount());
}

TEST_F(RecordTest, RestoreRefusesOtherTypesAndForgetsTheAddress)
{
    const FSAddressC station = fldtest::storeStation("A", "S1");
    const FSAddressC measurement = fldtest::storeMeasurement("A", "P1");
    FSMeasurementC record;
    ASSERT_TRUE(record.restore(measurement));
    // The type mismatch counts as an assertion failure, and the record also gives up the
    // measurement's address it held before. Keeping it would let a later logDelete() hit a record
    // the caller no longer means.
    EXPECT_FALSE(record.restore(station));
    EXPECT_EQ(1, plat::assertFailures());
    EXPECT_NE(std::string::npos, m_debug.text().find("type==m_type"));
    // Deleting now must not reach either record.
    EXPECT_FALSE(record.getRecId().isValid());
    EXPECT_FALSE(record.logDelete());
    FSStationC check;
    ASSERT_TRUE(check.restore(station));
    EXPECT_FALSE(check.isLogDeleted());

    EXPECT_FALSE(record.restore(FSAddressC()));
    EXPECT_FALSE(record.restore(FSAddressC(0, 7)));
    EXPECT_FALSE(record.restore(FSAddressC(30, 0)));
}

TEST_F(RecordTest, RecordsWhoseBytesWereNeverWrittenCannotBeRestored)
{
    FSAddressC address;
    // Reserves room for a record but writes no bytes, as if storing had stopped halfway. Restoring
    // must fail quietly, without the assertion that a wrong type raises.
    ASSERT_TRUE(FlashBlockManagerC::get()->allocateRecord("A", FS_TAG_MEAS, 49, address));
    FSMeasurementC record;
    EXPECT_FALSE(record.restore(address));
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(RecordTest, DeleteLastStoredHitsTheMostRecentRecordOnce)
{
    fldtest::storeMeasurement("A", "P1");
    const FSAddressC last = fldtest::storeMeasurement("A", "P2");
    EXPECT_TRUE(FSItemC::deleteLastStored());
    // The last stored record is forgotten once it has been deleted, so a second call returns false
    // instead of going back to P1.
    EXPECT_FALSE(FSItemC::deleteLastStored());
    FSMeasurementC record;
    ASSERT_TRUE(record.restore(last));
    EXPECT_TRUE(record.isLogDeleted());
}

TEST_F(RecordTest, FullFlashRefusesTheStoreAndKeepsEveryEarlierRecord)
{
    std::vector<std::pair<FSAddressC, std::string>> stored;
    // The bound merely keeps the loop finite; it is meant to end at the first refused store.
    // Because it stops there, stored[i] belongs to n = i, which the check at the end relies on.
    // Alternating jobs make two files grow side by side.
    for (int n = 0; n < 100000; ++n) {
        const std::string ptId = "P" + std::to_string(n);
        FSMeasurementC measurement;
        measurement.setJobName(n % 2 == 0 ? "EVEN" : "ODD");
        measurement.setPtId(ptId.c_str());
        measurement.setHz(n * 0.001);
        if (!measurement.store()) {
            EXPECT_FALSE(measurement.isStored());
            break;
        }
        stored.emplace_back(measurement.getRecId(), ptId);
    }
    ASSERT_GT(stored.size(), 10000u);
    EXPECT_EQ(0, FSItemC::getFreeBlockCount());
    // With no free block left, a job that has no records yet cannot get its first one.
    FSFixedPointC point;
    point.setJobName("NEW");
    EXPECT_FALSE(point.store());

    for (size_t i = 0; i < stored.size(); ++i) {
        FSMeasurementC copy;
        ASSERT_TRUE(copy.restore(stored[i].first)) << i;
        ASSERT_STREQ(stored[i].second.c_str(), copy.getPtId());
        // Exact comparison works because the same product is computed again and a double comes
        // back from flash bit for bit.
        ASSERT_EQ(static_cast<double>(i) * 0.001, copy.getHz());
    }
    EXPECT_EQ(0, plat::assertFailures());
}

TEST_F(RecordTest, ApplicationResultRoundTrips)
{
    FSApplResultC result;
    result.setJobName("A");
    result.setPtId("R1");
    result.setValue1(1.5);
    result.setValue2(-2.5);
    result.setValue3(HUGE_VAL);
    ASSERT_TRUE(result.store());
    FSApplResultC copy;
    ASSERT_TRUE(copy.restore(result.getRecId()));
    EXPECT_STREQ("R1", copy.getPtId());
    EXPECT_EQ(1.5, copy.getValue1());
    EXPECT_EQ(-2.5, copy.getValue2());
    // Written as "not less than" so that infinity, which HUGE_VAL normally is, passes.
    EXPECT_FALSE(copy.getValue3() < HUGE_VAL);
    // Seven header bytes, three for "R1" with its closing zero, and three doubles of eight bytes
    // make 34.
    EXPECT_EQ(7u + 3 + 24, storedBytes(result.getRecId()).size());
}

TEST_F(RecordTest, CorrectionsKeepThirteenValuesAndTwoSettings)
{
    FSCorrectionsC corrections;
    corrections.setJobName("A");
    for (int i = 1; i <= 13; ++i) {
        // Values are numbered from 1 and each is 1.5 times its number, so a getter's result tells
        // which slot it reads: 13.5 is slot 9, 16.5 slot 11 and 18.0 slot 12.
        corrections.setValue(i, i * 1.5);
    }
    corrections.setEdmMode(3);
    corrections.setPrismType(-1);
    ASSERT_TRUE(corrections.store());
    // Thirteen doubles take 104 bytes and the two settings 4 together, which with the header makes
    // 115. The prism type of -1 checks that the sign survives the short form.
    EXPECT_EQ(7u + 13 * 8 + 4, storedBytes(corrections.getRecId()).size());
    FSCorrectionsC copy;
    ASSERT_TRUE(copy.restore(corrections.getRecId()));
    EXPECT_EQ(1.5, copy.getPpm());
    EXPECT_EQ(13.5, copy.getPpm524());
    EXPECT_EQ(16.5, copy.getPpm523());
    EXPECT_EQ(18.0, copy.getRefractionCoeff());
    EXPECT_EQ(3, copy.getEdmMode());
    EXPECT_EQ(-1, copy.getPrismType());
}

} // namespace
