// The data manager on the whole road with the simulator's UI package:
// started as the main menu starts it, walked by keys; a job to browse.
#pragma once

#include <cstdint>

#include "appl/com/poweroffpool.h"
#include "appl/dam/dam_appl.h"
#include "box_fixture.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/yantel.h"

namespace damtest {

inline constexpr AdgetC::IdT MENU = 7880;
inline constexpr std::uint16_t OS_KEY_F4 = 17;
inline constexpr std::uint16_t OS_KEY_MENU = 62;

class DamTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        boxtest::setStatus(30, 1); // beeps on
        boxtest::setStatus(76, 0); // records go to the job
    }
    void TearDown() override
    {
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
        FSStorageC::shutDown();
        BoxesTest::TearDown();
    }

    void startDam(std::int16_t i_sLayout = DamApplC::LAYOUT_DATA_MANAGER)
    {
        show([i_sLayout](CommandC*& io_rpCmd) {
            ApplCmdC* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(new DamApplC(i_sLayout), ApplCmdC::MD_START);
            io_rpCmd = pCmd;
            return 0;
        });
    }
    // The menu, the measurement search and show in the search's own order.
    void showFromSearch()
    {
        startDam();
        press(SimTest::osDigit(3));
        ASSERT_EQ(7200, shownId());
        press(SimTest::OS_KEY_F1);
    }
    static DamApplC* dam() { return dynamic_cast<DamApplC*>(YantelC::getInstance()->getActiveAppl()); }
    static int nofAppls() { return YantelC::getInstance()->getNofAppls(); }

    // The value registered for a status value with the power-off pool, or
    // -1 when none is.
    static int registered(std::int16_t i_id)
    {
        const PowerOffPool::EntryT* const pEntry = PowerOffPool::findEntry(i_id, PowerOffPool::POOL_STATUS);
        return pEntry != nullptr && pEntry->valueKind == PowerOffPool::KIND_SHORT ? pEntry->shortValue : -1;
    }

    static void storeJob(const char* i_pJob)
    {
        FSJobInfoC header;
        header.setJobName(i_pJob);
        ASSERT_TRUE(header.store());
    }
    static FSAddressC storeStation(const char* i_pJob, const char* i_pPtId)
    {
        FSStationC station;
        station.setJobName(i_pJob);
        station.setPtId(i_pPtId);
        station.setApplicationId('d');
        station.setEast(100.0);
        station.setNorth(200.0);
        station.setHeight(10.0);
        station.setInstrumentHeight(1.5);
        return station.store() ? station.getRecId() : FSAddressC();
    }
    static FSAddressC storeMeasurement(const char* i_pJob, const char* i_pPtId, char i_applId = 'd')
    {
        FSMeasurementC measurement;
        measurement.setJobName(i_pJob);
        measurement.setPtId(i_pPtId);
        measurement.setApplicationId(static_cast<std::uint8_t>(i_applId));
        return measurement.store() ? measurement.getRecId() : FSAddressC();
    }
    static FSAddressC storeCorrections(const char* i_pJob)
    {
        FSCorrectionsC corrections;
        corrections.setJobName(i_pJob);
        return corrections.store() ? corrections.getRecId() : FSAddressC();
    }
    static FSAddressC storePointCode(const char* i_pJob, const char* i_pPtId, const char* i_pCode)
    {
        FSCodeExtC code;
        code.setJobName(i_pJob);
        code.setPtId(i_pPtId);
        code.setCode(i_pCode);
        code.setApplicationId('d');
        return code.store() ? code.getRecId() : FSAddressC();
    }
};

// Job J1, the current job, to hold the records a test stores.
class DamJobTest : public DamTest {
protected:
    void SetUp() override
    {
        DamTest::SetUp();
        storeJob("J1");
        ASSERT_EQ(RC_OK, olmetSetSysString(913, "J1"));
    }
    // As measure and record would store it, in J1.
    template <class RecordT>
    static void store(RecordT& io_record)
    {
        io_record.setJobName("J1");
        io_record.setApplicationId('d');
        ASSERT_TRUE(io_record.store());
    }
};

} // namespace damtest
