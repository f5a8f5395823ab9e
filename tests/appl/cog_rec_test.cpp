// The COGO tasks written into a job on the simulated flash: the input and
// result records with their common header, nothing at all with the
// interface as record destination, the storage error, and the fixed points
// the existence check finds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "appl/cog/cog_calc.h"
#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "box_fixture.h"
#include "lib_fld/fs_cogo.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

using boxtest::PROGRAM_DLG;
using boxtest::s_result;

class COGORecordTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(11, "P1"));
        boxtest::setStatus(76, 0);
        m_task.resetTaskData();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }
    static void createJob(const char* i_pcName)
    {
        FSJobInfoC header;
        header.setJobName(i_pcName);
        ASSERT_TRUE(header.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pcName));
    }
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
        show([this, i_operation](CommandC*&) { return i_operation(m_task) ? 1 : 0; });
    }
    // The records of the job after its header, oldest first.
    static std::vector<FSAddressC> records(const char* i_pcJob)
    {
        std::vector<FSAddressC> addresses;
        FSJobItemIteratorC items;
        items.init(i_pcJob);
        items.start(false);
        for (int i = 0; i < items.total(); ++i, items.next()) {
            addresses.push_back(items.current());
        }
        return addresses;
    }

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

    COGOTaskDataC m_task;
};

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
    EXPECT_EQ(getCurrentDateTime().getValue(), inverse.getTimeStamp().getValue());
    EXPECT_STREQ("P1", inverse.getPtId1());
    EXPECT_STREQ("P2", inverse.getText2());
    EXPECT_STREQ("--.-%", inverse.getText3());
    EXPECT_DOUBLE_EQ(m_task.m_dDist, inverse.getValue1());
    EXPECT_DOUBLE_EQ(m_task.m_dSlopeDist, inverse.getValue2());
    EXPECT_DOUBLE_EQ(1.0, inverse.getValue3());
    EXPECT_DOUBLE_EQ(0.0, inverse.getValue4());
}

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
    expectTwoPoint<FSCogoBrgDistInC>(stored[3], 0.5, 50);
    expectTwoPoint<FSCogoDistDistInC>(stored[4], 40, 50);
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
    EXPECT_STREQ("A2", extension.getText3()) << "the extension start id";
    EXPECT_EQ(12.5, extension.getValue1());
}

TEST_F(COGORecordTest, InterfaceDestinationWritesNothingAndSucceeds)
{
    createJob("JOB1");
    boxtest::setStatus(76, 1);
    record([](COGOTaskDataC& io_task) {
        return io_task.recordInverse() && io_task.recordTraverseInput() && io_task.recordBBInput() &&
               io_task.recordBDInput() && io_task.recordDDInput() && io_task.recordFPInput() &&
               io_task.recordDOInput() && io_task.recordSPDOInput() && io_task.recordExtenInput();
    });
    EXPECT_EQ(1, s_result);
    EXPECT_EQ(PROGRAM_DLG, shownId()) << "nothing asked or shown";
    EXPECT_EQ(1u, records("JOB1").size());
}

TEST_F(COGORecordTest, RecordThatCannotBeStoredIsReported)
{
    // No current job.
    record([](COGOTaskDataC& io_task) { return io_task.recordFPInput(); });
    ASSERT_EQ(ErrMsg6040C::DIALOG_ID, shownId());
    press(OS_KEY_F1);
    EXPECT_EQ(0, s_result);
}

TEST_F(COGORecordTest, ExistingPointsAreTheLiveFixedPointsOfTheCurrentJob)
{
    createJob("JOB1");
    createJob("JOB2");
    const FSAddressC inJob2 = storePoint("JOB2", "K1");
    storePoint("JOB1", "K2");
    FSFixedPointC deleted;
    ASSERT_TRUE(deleted.restore(storePoint("JOB2", "K3")));
    ASSERT_TRUE(deleted.logDelete());

    FSAddressC address;
    EXPECT_TRUE(m_task.pointExistsInJob(address, WStringC("K1")));
    EXPECT_TRUE(address == inJob2);
    EXPECT_FALSE(m_task.pointExistsInJob(address, WStringC("K2"))) << "another job's";
    EXPECT_FALSE(m_task.pointExistsInJob(address, WStringC("K3"))) << "deleted";
    EXPECT_FALSE(m_task.pointExistsInJob(address, WStringC("K")));
}

} // namespace
