#include "host_fixture.h"

#include "quarlo/bmmsimul.h"
#include "sim/theosim.h"
#include "sim_fixture.h"

namespace hosttest {

void HostTest::SetUp()
{
    QuietTest::SetUp();
    m_pCore = CSimulatorCore::getInstance();
    m_pCore->setClock(&m_clock);
    m_pCore->drainQueues();
    simtest::resetSimulatedOs();
}

void HostTest::TearDown()
{
    // The stop comes first: an installed run operation captures this fixture, so it must have
    // ended before the hooks and the clock go.
    EXPECT_EQ(m_pCore->stop(3000), 0) << "worker still running at the end of the test";
    TheoSimSetRootRun(nullptr);
    TheoSimSetPackageLoader(nullptr);
    m_pCore->setClock(nullptr);
    m_pCore->drainQueues();
}

void HostTest::useStandInLoop()
{
    TheoSimSetRootRun([this] { return standInLoop(); });
}

int HostTest::standInLoop()
{
    for (;;) {
        std::uint16_t key = BMM_SOURCE_NOT_WANTED, serial = BMM_SOURCE_NOT_WANTED, cmd = BMM_SOURCE_NOT_WANTED,
                      reserved = BMM_SOURCE_NOT_WANTED, control = BMM_SOURCE_WANTED,
                      measurement = BMM_SOURCE_NOT_WANTED, timer = BMM_SOURCE_NOT_WANTED;
        if (BMM_WaitForEvents(-1, false, key, serial, cmd, reserved, control, measurement, timer) != RC_OK) {
            continue;
        }
        std::uint16_t value = 0;
        if (BMM_ReadControl(value) != RC_OK) {
            continue;
        }
        {
            // Logged before the stop check, so the stop value itself is in the record too.
            std::lock_guard<std::mutex> lock(m_lock);
            m_controls.push_back(value);
        }
        if (value == CSimulatorCore::CONTROL_STOP) {
            return 0;
        }
    }
}

std::vector<std::uint16_t> HostTest::controlsSeen() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_controls;
}

std::vector<std::uint16_t> HostTest::queuedKeys()
{
    std::vector<std::uint16_t> keys;
    // Taking empties the queue, so a second call returns only keys queued since.
    while (auto record = m_pCore->getKeyQueue().take()) {
        keys.push_back(record->getKeyCode());
    }
    return keys;
}

std::shared_ptr<const std::vector<std::uint8_t>> HostTest::bytes(std::initializer_list<std::uint8_t> i_bytes)
{
    return std::make_shared<const std::vector<std::uint8_t>>(i_bytes);
}

} // namespace hosttest
