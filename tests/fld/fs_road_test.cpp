/*
 * Stores cross-section results, stakeout results and alignment elements in a flash fixture, then
 * checks their raw bytes, the file they land in, and what restore, the iterators and the id
 * lookups give back. The flash address links the steps: a store yields it, and storedBytes,
 * restore or a comparison with a lookup's answer takes it up. A job name must be set before a
 * record can be stored. Expected bytes are written out by hand, so a changed layout shows up even
 * when store and restore still agree with each other.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "lib_fld/fs_road.h"
#include "record_helpers.h"

namespace {

using fldtest::storedBytes;
using RoadTest = fldtest::FlashTest;

// A failed store comes back as a default, invalid address, so a caller that depends on the record
// has to check isValid() itself.
FSAddressC storeCross(const char* i_pJob, const char* i_pPtId, double i_dValue = 0.0)
{
    FSRoadCrossResultC cross;
    cross.setJobName(i_pJob);
    cross.setPtId(i_pPtId);
    cross.setValue(i_dValue);
    return cross.store() ? cross.getRecId() : FSAddressC();
}

FSAddressC storeStakeout(const char* i_pJob, const char* i_pPtId, double i_dEast = 0.0)
{
    FSRoadStakeoutResultC stakeout;
    stakeout.setJobName(i_pJob);
    stakeout.setPtId(i_pPtId);
    stakeout.setValue1(i_dEast);
    return stakeout.store() ? stakeout.getRecId() : FSAddressC();
}

// Leaves the iterator past its last record, so a second walk needs a new start. The id is read
// from flash at PTID_OFFSET without restoring the record, which lets one helper serve
// cross-section and element iterators alike.
std::vector<std::string> walk(FSRoadRecordIteratorC& io_iterator)
{
    std::vector<std::string> ids;
    for (int i = 0; i < io_iterator.total(); ++i) {
        char ptId[FSItemC::TEXT_SIZE];
        FSItemC::readStoredText(io_iterator.current(), FSRoadRecordC::PTID_OFFSET, ptId);
        ids.emplace_back(ptId);
        io_iterator.next();
    }
    return ids;
}

TEST_F(RoadTest, CrossSectionPointIsTypeByteIdAndValue)
{
    const FSAddressC address = storeCross("R", "K1", 1.5);
    ASSERT_TRUE(address.isValid());
    // 0x43 is the type byte, 67; then come K, 1 and the closing zero, and 1.5 as a double,
    // 0x3FF8000000000000, low byte first. That makes 1 + 3 + 8 = 12 bytes, with no record header
    // in front.
    const std::vector<std::uint8_t> expected = {0x43, 0x4B, 0x31, 0x00, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
    EXPECT_EQ(expected, storedBytes(address));
    EXPECT_EQ(FS_TAG_MEAS, FlashBlockManagerC::get()->getFileTag(address));
}

// Whether a record would fit is asked before anything is given up for it:
// the answer must be what its store then does, for the record's own length
// and file, up to a full flash and past it.
TEST_F(RoadTest, HasRoomAnswersWhatTheStoreThenDoes)
{
    const std::string texts = "0123456789ABCDEF";
    int refused = 0;
    // Text lengths run from 0 to 16 while the record type alternates. As 17 is odd, both types
    // meet each length within 34 records: 16 characters go to an element at n = 16 and to a fixed
    // point at n = 33. The limit of 200000 ends the loop if the flash does not fill.
    for (int n = 0; n < 200000 && refused < 40; ++n) {
        const std::string text = texts.substr(0, static_cast<std::size_t>(n % 17));
        bool room = false;
        bool stored = false;
        if (n % 2 == 0) {
            FSRoadElementC element;
            element.setJobName("R");
            element.setPtId(text.c_str());
            room = element.hasRoom();
            stored = element.store();
        } else {
            FSFixedPointC point;
            point.setJobName("R");
            point.setPtId(text.c_str());
            point.setCode(text.c_str());
            room = point.hasRoom();
            stored = point.store();
        }
        ASSERT_EQ(room, stored) << "record " << n << ", texts of " << text.size();
        // Refusals are added up, not counted in a row: after a long record is refused a shorter
        // one may still fit, and hasRoom must be right there too.
        refused += stored ? 0 : 1;
    }
    EXPECT_EQ(40, refused) << "the flash filled up";
    // Stakeout results go to the job's other file, which has no block left.
    FSRoadStakeoutResultC result;
    result.setJobName("R");
    EXPECT_FALSE(result.hasRoom());
    EXPECT_FALSE(result.store());
}

TEST_F(RoadTest, AlignmentPointGoesToTheFixedPointFileWithItsTypeByteAfterTheKey)
{
    FSRoadElementC element;
    element.setJobName("R");
    element.setPtId("12.500");
    element.setElementType(FSRoadElementC::ELEM_SPIRAL);
    element.setEast(100.5);
    element.setNorth(-200.25);
    element.setRadius(-150);
    element.setValue4(7);
    ASSERT_TRUE(element.store());
    EXPECT_EQ(FS_TAG_FIXP, FlashBlockManagerC::get()->getFileTag(element.getRecId()));

    std::vector<std::uint8_t> expected = {65};
    fldtest::appendText(expected, "12.500");
    expected.push_back(2);
    for (double d : {100.5, -200.25, -150.0}) {
        fldtest::append(expected, fldtest::bytesOf(d));
    }
    expected.insert(expected.end(), {7, 0});
    EXPECT_EQ(expected, storedBytes(element.getRecId()));

    FSRoadElementC copy;
    ASSERT_TRUE(copy.restore(element.getRecId()));
    EXPECT_STREQ("12.500", copy.getPtId());
    EXPECT_EQ(2, copy.getValue5());
    EXPECT_EQ(100.5, copy.getEast());
    EXPECT_EQ(-200.25, copy.getNorth());
    EXPECT_EQ(-150, copy.getValue3());
    EXPECT_EQ(7, copy.getValue4());
    EXPECT_STREQ("R", copy.getJobName());

    // The element type byte reads back sign-extended.
    element.setElementType(-3);
    ASSERT_TRUE(element.store());
    ASSERT_TRUE(copy.restore(element.getRecId()));
    // -3 is the byte 0xFD; widened without its sign it would come back as 253.
    EXPECT_EQ(-3, copy.getValue5());
}

TEST_F(RoadTest, RestoredRecordTakesItsOwnJobNameFromTheFileAndNoHeader)
{
    FSRoadStakeoutResultC stakeout;
    stakeout.setJobName("ROADJOB");
    stakeout.setPtId("0+100.000/2.5");
    stakeout.setText("EDGE");
    stakeout.setValue1(1);
    stakeout.setValue2(2);
    stakeout.setValue3(3);
    stakeout.setApplicationId(42);
    stakeout.setDateTime(DateTimeC(DateTimeC::TimeT{1234}));
    ASSERT_TRUE(stakeout.store());

    // Application id 42 and the time 1234 have no place in these bytes, which is why the copy
    // further down reads back 0 and INVALID_TIME.
    std::vector<std::uint8_t> expected = {66};
    fldtest::appendText(expected, "0+100.000/2.5");
    for (double d : {1.0, 2.0, 3.0}) {
        fldtest::append(expected, fldtest::bytesOf(d));
    }
    fldtest::appendText(expected, "EDGE");
    EXPECT_EQ(expected, storedBytes(stakeout.getRecId()));

    FSRoadStakeoutResultC copy;
    ASSERT_TRUE(copy.restore(stakeout.getRecId()));
    EXPECT_STREQ("ROADJOB", copy.getJobName());
    EXPECT_STREQ("", copy.FSRecordC::getJobName());
    EXPECT_EQ(DateTimeC::INVALID_TIME, copy.getTimeStamp().getValue());
    EXPECT_EQ(0, copy.getApplicationId());
    EXPECT_STREQ("EDGE", copy.getText());
    EXPECT_EQ(2, copy.getValue2());

    // A copy keeps address, stored flag and job name.
    const FSRoadStakeoutResultC second = copy;
    EXPECT_EQ(copy.getRecId(), second.getRecId());
    EXPECT_TRUE(second.isStored());
    EXPECT_STREQ("ROADJOB", second.getJobName());
}

TEST_F(RoadTest, JobNameAndPointIdAreCutAtSixteenCharacters)
{
    FSRoadCrossResultC cross;
    EXPECT_FALSE(cross.store()) << "no job name yet";
    EXPECT_TRUE(cross.setJobName("ROAD-JOB-WITH-A-LONG-NAME"));
    EXPECT_STREQ("ROAD-JOB-WITH-A-", cross.getJobName());
    cross.setPtId("ABCDEFGHIJKLMNOPQRST");
    EXPECT_STREQ("ABCDEFGHIJKLMNOP", cross.getPtId());
    ASSERT_TRUE(cross.store());
    EXPECT_STREQ("ROAD-JOB-WITH-A-", FlashBlockManagerC::get()->getFileName(cross.getRecId()));

    // An empty or null name is refused but still wipes the old one, and the stored flag is gone as
    // well, so the object cannot be stored until it gets a new name.
    EXPECT_FALSE(cross.setJobName(""));
    EXPECT_FALSE(cross.setJobName(nullptr));
    EXPECT_STREQ("", cross.getJobName());
    EXPECT_FALSE(cross.isStored());
    EXPECT_FALSE(cross.store());
}

TEST_F(RoadTest, IdFilterMatchesPointIdsAtByteOne)
{
    storeCross("R", "K1");
    storeCross("R", "K10");
    storeCross("R", "K");
    storeCross("R", "k1");
    // A stakeout result in the same job whose id also fits K*: it must stay out of the
    // cross-section walks.
    storeStakeout("R", "K2");

    struct Case {
        const char* pattern;
        std::vector<std::string> ids;
    };
    // Matching ignores case, a trailing star accepts any rest including none, and an empty pattern
    // accepts each id. K1* thus takes K1, K10 and k1 but not K. Ids come in the order they were
    // stored.
    const Case cases[] = {
        {"k1", {"K1", "k1"}},
        {"K*", {"K1", "K10", "K", "k1"}},
        {"K1*", {"K1", "K10", "k1"}},
        {"", {"K1", "K10", "K", "k1"}},
        {"X", {}},
    };
    for (const Case& c : cases) {
        FSRoadCrossResultIteratorC crosses;
        crosses.start("R", c.pattern);
        EXPECT_EQ(c.ids, walk(crosses)) << c.pattern;
    }
    FSRoadCrossResultIteratorC crosses;
    // Here the pattern comes first and the type second, with no job given; in the call above the
    // first text is the job.
    crosses.start("K2", FSItemC::FS_ROAD_STAKEOUT_RESULT);
    EXPECT_EQ(std::vector<std::string>{"K2"}, walk(crosses));
    // The next start walks its own type only.
    crosses.start("K*");
    EXPECT_EQ(4u, walk(crosses).size());
}

TEST_F(RoadTest, NewestRecordOfAPointIdWinsUntilItIsDeleted)
{
    const FSAddressC older = storeCross("R", "K1", 1.0);
    storeCross("R", "K2", 2.0);
    const FSAddressC newer = storeCross("R", "K1", 3.0);
    storeCross("S", "K1", 4.0);

    FSAddressC found;
    ASSERT_TRUE(FSRoadCrossResultC::findByPtId("R", "K1", found));
    EXPECT_EQ(newer, found);

    FSRoadCrossResultC record;
    ASSERT_TRUE(record.restore(newer));
    // Deletion goes through a restored object but takes effect on the stored record, so the next
    // lookup falls back to the older K1.
    ASSERT_TRUE(record.logDelete());
    ASSERT_TRUE(FSRoadCrossResultC::findByPtId("R", "K1", found));
    EXPECT_EQ(older, found);

    // Argument order differs between the two lookups: createByPtId takes the id first, findByPtId
    // the job. The returned object belongs to the caller, hence the unique_ptr. The lower-case k1
    // also finds K1.
    std::unique_ptr<FSRoadCrossResultC> pRecord(FSRoadCrossResultC::createByPtId("k1", "R"));
    ASSERT_NE(nullptr, pRecord);
    EXPECT_EQ(1.0, pRecord->getValue());

    // Without a job name every job counts; the last job's record is newest.
    pRecord.reset(FSRoadCrossResultC::createByPtId("K1", nullptr));
    ASSERT_NE(nullptr, pRecord);
    EXPECT_EQ(4.0, pRecord->getValue());
    EXPECT_STREQ("S", pRecord->getJobName());

    // The variable still holds the older K1 here, so the check after this one proves that a failed
    // lookup clears it.
    EXPECT_FALSE(FSRoadCrossResultC::findByPtId("R", "K3", found));
    EXPECT_FALSE(found.isValid());
    EXPECT_EQ(nullptr, FSRoadCrossResultC::createByPtId("K3", "R"));
    EXPECT_EQ(nullptr, FSRoadStakeoutResultC::createByPtId("K1", "R"));
}

TEST_F(RoadTest, AlignmentIsReadBackElementByElementFromTheJobsFixedPoints)
{
    for (const char* pKey : {"0.000", "120.000", "250.000"}) {
        FSRoadElementC element;
        element.setJobName("R");
        element.setPtId(pKey);
        ASSERT_TRUE(element.store());
    }
    // A plain fixed point with the key of the first element, stored after it. It must neither
    // appear in the walk nor be taken as the newest 0.000 by createByPtId below.
    fldtest::storeFixedPoint("R", "0.000");
    FSRoadElementIteratorC elements;
    elements.startJob("R");
    EXPECT_EQ((std::vector<std::string>{"0.000", "120.000", "250.000"}), walk(elements));

    FSAddressC found;
    ASSERT_TRUE(FSRoadElementC::findByPtId("R", "120.000", found));
    std::unique_ptr<FSRoadElementC> pElement(FSRoadElementC::createByPtId("0.000", "R"));
    ASSERT_NE(nullptr, pElement);
    EXPECT_EQ(FSItemC::FS_ROAD_ELEMENT, pElement->getItemType());
}

} // namespace
