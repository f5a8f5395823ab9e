// The host's start-up of the onboard software, as quarlo and quarlo-headless
// run it: the flash is there before the onboard software, so that a record
// stored on the worker thread can be read back there.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/headless/headless.h"
#include "quarlo/headless/onboard.h"
#include "sim/theosim.h"
#include "support/debug_fixture.h"

namespace {

// An onboard loop that, on each key, stores a measurement of the point "P1"
// into the job "J1" and writes on the serial line what it reads back.
int storeOnKeyLoop()
{
    double hz = 0.0;
    for (;;) {
        std::uint16_t key = BMM_SOURCE_WANTED, serial = BMM_SOURCE_NOT_WANTED, cmd = BMM_SOURCE_NOT_WANTED,
                      reserved = BMM_SOURCE_NOT_WANTED, control = BMM_SOURCE_WANTED,
                      measSource = BMM_SOURCE_NOT_WANTED, timerStatus = BMM_SOURCE_NOT_WANTED;
        if (BMM_WaitForEvents(-1, false, key, serial, cmd, reserved, control, measSource, timerStatus) != RC_OK) {
            continue;
        }
        if (control == BMM_SOURCE_READY) {
            std::uint16_t value = 0;
            BMM_ReadControl(value);
            if (value == CSimulatorCore::CONTROL_STOP) {
                return 0;
            }
        }
        if (key != BMM_SOURCE_READY) {
            continue;
        }
        std::uint16_t code = 0;
        BMM_ReadKey(0, code);
        hz += 0.25;
        FSMeasurementC measurement;
        measurement.setJobName("J1");
        measurement.setPtId("P1");
        measurement.setHz(hz);
        if (!measurement.store()) {
            BMM_WriteSerial("not stored");
            continue;
        }
        std::unique_ptr<FSMeasurementC> pRead(loadLastMeasurement("P1", "J1"));
        char text[64];
        if (pRead == nullptr) {
            std::snprintf(text, sizeof text, "stored, not found");
        } else {
            std::snprintf(text, sizeof text, "read %s %s %.2f", pRead->getJobName(), pRead->getPtId(),
                          pRead->getHz());
        }
        BMM_WriteSerial(text);
    }
}

class OnboardStorage : public support::QuietTest {
protected:
    void SetUp() override
    {
        QuietTest::SetUp();
        bmmResetState();
        onboardStartUp();
        TheoSimSetRootRun(storeOnKeyLoop);
    }
    void TearDown() override
    {
        onboardShutDown();
        TheoSimSetRootRun(nullptr);
        CSimulatorCore::getInstance()->drainQueues();
    }

    std::string run(const std::string& i_script)
    {
        std::ostringstream out;
        std::ostringstream err;
        {
            CHeadlessDriver driver(out, err, FAKE_PLAXEN_GOOD_PATH);
            std::istringstream script(i_script);
            driver.runScript(script);
        }
        EXPECT_EQ("", err.str());
        return out.str();
    }
};

TEST_F(OnboardStorage, HostStartsTheFlashBeforeTheOnboardSoftwareStoresAndRestores)
{
    EXPECT_TRUE(FSStorageC::isUp()) << "up at power-on, before any program runs";
    EXPECT_EQ("serial> read J1 P1 0.25\n"
              "serial> read J1 P1 0.50\n",
              run("start\nkey 1\nkey 2\nstop\n"));
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

// A stop and a new start keep the jobs: the flash is the instrument's, not
// the run's.
TEST_F(OnboardStorage, RecordsOutliveAStopOfTheOnboardSoftware)
{
    run("start\nkey 1\nstop\n");
    EXPECT_EQ("serial> read J1 P1 0.25\n", run("start\nkey 1\nstop\n"));
    FSAddressC last;
    ASSERT_TRUE(findLastMeasurement("J1", "P1", last));
    FSMeasIteratorC measurements;
    measurements.init("J1");
    EXPECT_EQ(2, measurements.total());
    EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
}

} // namespace
