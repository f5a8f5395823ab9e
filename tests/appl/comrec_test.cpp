// The corrections record that the record layer writes into the current job,
// and the header every program puts on the records it stores itself.
#include <gtest/gtest.h>

#include "appl/com/com_rec.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "simcore/sim_fixture.h"

namespace {

class CorrectionsRecord : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        SimTest::TearDown();
    }

    static void createJob(const char* i_pcName)
    {
        FSJobInfoC header;
        header.setJobName(i_pcName);
        ASSERT_TRUE(header.store());
        ASSERT_EQ(RC_OK, olmetSetSysString(913, i_pcName));
    }

    // The job's records, header included.
    static int recordCount(const char* i_pcJob)
    {
        FSJobItemIteratorC records;
        records.init(i_pcJob);
        return records.total();
    }
};

TEST_F(CorrectionsRecord, SettingsInForceAreWrittenIntoTheCurrentJob)
{
    createJob("J1");
    // The prism type first: choosing it brings its own constant, which the
    // record must not confuse with the one written after it.
    ASSERT_EQ(RC_OK, olmetSetSysShort(130, 5));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(58, 0.0123, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(522, 15.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(523, -25.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(524, -375.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(531, 1013.0, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(532, 18.5, 0));
    ASSERT_EQ(RC_OK, olmetSetSysShort(161, 7));

    ASSERT_TRUE(recordCorrections('d', 'g', true));

    FSJobItemIteratorC records;
    records.init("J1", true);
    FSCorrectionsC record;
    ASSERT_TRUE(record.restore(records.current()));
    EXPECT_DOUBLE_EQ(15.0, record.getPpm());
    EXPECT_DOUBLE_EQ(0.0123, record.getPrismConstant());
    // The record's own layout: the derived value, temperature, pressure.
    double height = HUGE_VAL;
    ASSERT_EQ(RC_OK, olmetComputeAtmValue1(1013.0, &height));
    EXPECT_DOUBLE_EQ(height, record.getValue(3)) << "the OS's height of the pressure";
    EXPECT_DOUBLE_EQ(18.5, record.getValue(4));
    EXPECT_DOUBLE_EQ(1013.0, record.getValue(5));
    EXPECT_DOUBLE_EQ(-375.0, record.getPpm524());
    EXPECT_DOUBLE_EQ(-25.0, record.getPpm523());
    EXPECT_DOUBLE_EQ(0.13, record.getRefractionCoeff());
    double vapour = HUGE_VAL;
    double humidity = HUGE_VAL;
    double vapourValue = HUGE_VAL;
    ASSERT_EQ(RC_OK, olmetGetSysDouble(533, 0, &vapour, &vapourValue));
    ASSERT_EQ(RC_OK, olmetComputeAtmValue3(1013.0, vapour, 18.5, &humidity));
    EXPECT_DOUBLE_EQ(humidity, record.getValue(13)) << "the humidity of the weather in force";
    EXPECT_EQ(7, record.getEdmMode());
    EXPECT_EQ(5, record.getPrismType());
    EXPECT_EQ('d', record.getApplicationId());
    EXPECT_EQ('g', record.getSubApplicationId());
    EXPECT_EQ(1998, record.getTimeStamp().getYear());
    EXPECT_TRUE(record.getFlag100());
}

// The record in force is read back by the same layout it was written in:
// unchanged weather reuses it, a changed temperature or pressure does not.
TEST_F(CorrectionsRecord, TheLastRecordIsReusedOnlyWhileItsWeatherHolds)
{
    createJob("J1");
    ASSERT_EQ(RC_OK, olmetSetSysDouble(531, 1013.25, 0));
    ASSERT_EQ(RC_OK, olmetSetSysDouble(532, 18.5, 0));
    ASSERT_TRUE(ensureCorrectionsRecord('d', 0));
    ASSERT_EQ(2, recordCount("J1"));
    EXPECT_TRUE(ensureCorrectionsRecord('d', 0));
    EXPECT_EQ(2, recordCount("J1")) << "nothing changed";
    const struct {
        std::uint16_t id;
        double value;
    } changes[] = {{532, 19.5}, {531, 990.0}};
    int expected = 2;
    for (const auto& change : changes) {
        ASSERT_EQ(RC_OK, olmetSetSysDouble(change.id, change.value, 0));
        EXPECT_TRUE(ensureCorrectionsRecord('d', 0));
        EXPECT_EQ(++expected, recordCount("J1")) << change.id;
        EXPECT_TRUE(ensureCorrectionsRecord('d', 0));
        EXPECT_EQ(expected, recordCount("J1")) << change.id << " reused";
    }
}

TEST_F(CorrectionsRecord, ToTheInterfaceNothingIsWrittenIntoTheJob)
{
    createJob("J1");
    ASSERT_EQ(RC_OK, olmetSetSysShort(76, 1));
    // The simulated OS has no block output and no formatter: nothing is
    // sent, and that does not decide the recording.
    EXPECT_TRUE(recordCorrections('d', 0, false));
    EXPECT_EQ(1, recordCount("J1"));

    ASSERT_EQ(RC_OK, olmetSetSysShort(76, 0));
    EXPECT_TRUE(recordCorrections('d', 0, false));
    EXPECT_EQ(2, recordCount("J1"));
}

using ProgramRecordHeader = CorrectionsRecord;

TEST_F(ProgramRecordHeader, StoredRecordCarriesTheJobTheProgramAndAClearedFlag)
{
    createJob("J1");
    createJob("J2");
    FSMeasurementC record;
    record.setPtId("P1");
    FSAddressC address;
    ASSERT_TRUE(storeWithHeader(record, "J2", 'n', 'g', &address));
    ASSERT_TRUE(address.isValid());

    FSMeasurementC stored;
    ASSERT_TRUE(stored.restore(address));
    EXPECT_STREQ("J2", stored.getJobName()) << "the job named, not the current one";
    EXPECT_EQ('n', stored.getApplicationId());
    EXPECT_EQ('g', stored.getSubApplicationId());
    EXPECT_FALSE(stored.getFlag100());
    EXPECT_STREQ("P1", stored.getPtId());
    EXPECT_EQ(1, recordCount("J1"));
}

} // namespace
