// Fixture of the traverse suites: the box test program on the worker thread
// with the simulator's UI package, a fresh simulated flash whose current
// job is JOB, and observation records stored the way the traverse stores
// them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "box_fixture.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace trvtest {

constexpr const char* JOB = "TRV";

// An observation of traverse 0 in JOB; reduced (difference) from meas type
// 4 on. Its address, invalid when it could not be stored.
inline FSAddressC storeMeas(std::int16_t i_sStnNo, std::int16_t i_sCycle, std::int16_t i_sFace, std::int16_t i_sTg,
                            const char* i_pId, signed char i_type, double i_hz)
{
    FSTrvMeasC meas;
    meas.setJobName(JOB);
    meas.setIsDifference(i_type >= TrvMeasC::MEAS_STN_ADJ_RES);
    meas.setMeasType(i_type);
    meas.setTrvNo(0);
    meas.setStnNo(i_sStnNo);
    meas.setCycleNo(i_sCycle);
    meas.setFace(i_sFace);
    meas.setTgNo(i_sTg);
    meas.setPtId(i_pId);
    meas.setHz(i_hz);
    return meas.store() ? meas.getRecId() : FSAddressC();
}

class TrvJobTest : public boxtest::BoxesTest {
protected:
    void SetUp() override
    {
        BoxesTest::SetUp();
        FSStorageC::shutDown();
        FSStorageC::startUp();
        ASSERT_EQ(RC_OK, olmetSetSysString(913, JOB));
        plat::resetAssertFailures();
    }
    void TearDown() override
    {
        BoxesTest::TearDown();
        FSStorageC::shutDown();
    }

    // A measurement as the instrument posts it, taken by the worker.
    void measure(double i_hz, double i_v, double i_slope, std::uint16_t i_rc)
    {
        postMeasurement(i_hz, i_v, true, i_slope, i_rc);
        settle();
    }
};

} // namespace trvtest
