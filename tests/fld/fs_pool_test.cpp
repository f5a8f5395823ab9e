/*
 * Checks how heap-made record objects share one small pool, and what loaders and records do when
 * the pool or the storage cannot serve them. Every new takes a chunk of FSItemC::s_pool, which has
 * room for eight objects whatever their record class, and delete gives it back; stack objects take
 * none. Loaders return such heap objects or null, so the caller owns the result and must delete
 * it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flash_fixture.h"
#include "record_helpers.h"

namespace {

using RecordPoolTest = fldtest::FlashTest;

TEST_F(RecordPoolTest, NinthRecordObjectCannotBeMadeWhileEightExist)
{
    // Stored first so that the null results further down come from the full pool and not from a
    // search without a match.
    fldtest::storeMeasurement("J", "P1");
    fldtest::storeFixedPoint("J", "F1");
    FSJobInfoC header;
    header.setJobName("J");
    ASSERT_TRUE(header.store());

    std::vector<FSItemC*> live;
    for (int i = 0; i < 4; ++i) {
        live.push_back(new FSMeasurementC());
        live.push_back(new FSJobInfoC());
    }
    for (FSItemC* pItem : live) {
        ASSERT_NE(nullptr, pItem);
        EXPECT_TRUE(pItem->isValid());
    }
    EXPECT_EQ(nullptr, new FSFixedPointC());
    EXPECT_EQ(nullptr, FSJobC::loadJobInfo("J"));
    EXPECT_EQ(nullptr, loadLastMeasurement("P1", "J"));
    EXPECT_EQ(nullptr, loadLastFixedPoint("F1", "J"));
    EXPECT_EQ(0, plat::assertFailures());

    // Deleting through the base pointer frees the one chunk the next load needs; pop_back keeps
    // the final loop from deleting the same object twice.
    delete live.back();
    live.pop_back();
    FSJobInfoC* pHeader = FSJobC::loadJobInfo("J");
    ASSERT_NE(nullptr, pHeader);
    EXPECT_STREQ("J", pHeader->getJobName());
    delete pHeader;
    for (FSItemC* pItem : live) {
        delete pItem;
    }
}

TEST_F(RecordPoolTest, LoadersHandOverRestoredObjects)
{
    fldtest::storeMeasurement("J", "P1", 1.0);
    fldtest::storeMeasurement("J", "P1", 2.0);
    fldtest::storeFixedPoint("J", "F1");
    FSJobInfoC header;
    header.setJobName("K");
    header.setFileTag(FS_TAG_FIXP);
    header.setOperator("me");
    ASSERT_TRUE(header.store());

    std::unique_ptr<FSMeasurementC> pMeasurement(loadLastMeasurement("P1", "J"));
    ASSERT_NE(nullptr, pMeasurement);
    EXPECT_EQ(2.0, pMeasurement->getHz());
    std::unique_ptr<FSFixedPointC> pPoint(loadLastFixedPoint("F1", nullptr));
    ASSERT_NE(nullptr, pPoint);
    EXPECT_STREQ("J", pPoint->getJobName());
    std::unique_ptr<FSJobInfoC> pHeader(FSJobC::loadJobInfo("K"));  // only in the fixed-point file
    ASSERT_NE(nullptr, pHeader);
    EXPECT_STREQ("me", pHeader->getOperator());

    EXPECT_EQ(nullptr, FSJobC::loadJobInfo("J"));  // a job without a header
    EXPECT_EQ(nullptr, loadLastMeasurement("P2", "J"));
    // The three objects still held make up the whole count, so the two failed loads left no chunk
    // taken.
    EXPECT_EQ(3, FSItemC::s_pool.getManager()->getUsed());
}

TEST_F(RecordPoolTest, ObjectsOnTheStackAreValidAndTakeNoChunk)
{
    FSMeasurementC onStack;
    EXPECT_TRUE(onStack.isValid());
    EXPECT_EQ(0, FSItemC::s_pool.getManager()->getUsed());
}

TEST_F(RecordPoolTest, StorageThatIsDownRefusesWithoutCrashing)
{
    FSStorageC::shutDown();
    EXPECT_NE(std::string::npos, m_debug.text().find("Class: FSItemC"));
    EXPECT_NE(std::string::npos, m_debug.text().find("Class: FlashBlockManagerC"));
    EXPECT_NE(std::string::npos, m_debug.text().find("Class: FlashROMSimC"));
    // Reset here so that the count checked below comes only from calls made while the storage is
    // down.
    plat::resetAssertFailures();

    FSMeasurementC measurement;
    measurement.setJobName("J");
    EXPECT_FALSE(measurement.store());
    EXPECT_FALSE(measurement.restore(FSAddressC(0, 0)));
    EXPECT_EQ(nullptr, FSJobC::loadJobInfo("J"));
    EXPECT_GT(plat::assertFailures(), 0);

    EXPECT_TRUE(FSStorageC::startUp());
    EXPECT_FALSE(FSStorageC::startUp());
    plat::resetAssertFailures();
    EXPECT_TRUE(measurement.store());
    // The refused store used up no room, so this record gets the first address.
    EXPECT_EQ(FSAddressC(0, 0), measurement.getRecId());
}

} // namespace
