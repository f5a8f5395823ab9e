/*
 * Connects a test to the simulator core singleton and cuts the connection again afterwards. SetUp
 * gives the core the fixture's clock and observer and clears what an earlier test left; TearDown
 * stops the worker first and then takes both back, since the core is given pointers to members of
 * the fixture. In between, the post helpers wrap their arguments in records for the core, and the
 * observer keeps copies of what the core reports.
 */
#include "sim_fixture.h"

#include "quarlo/bmmsimul.h"
#include "quarlo/poolsim.h"
#include "sim/theosim.h"

namespace simtest {

void RecordingObserver::notify(int i_type, const void* i_pData)
{
    Notification seen{i_type, {}, 0, 0};
    // i_pData points to a different type for each i_type, so the cast must follow the type. For
    // types not listed only the type itself is recorded and i_pData is not read.
    switch (i_type) {
    case NOTIFY_SERIAL_OUT:
        seen.text = static_cast<const char*>(i_pData);
        break;
    case NOTIFY_ILLUMINATION:
        seen.value = *static_cast<const std::uint32_t*>(i_pData);
        break;
    case NOTIFY_BEEP:
        seen.value = static_cast<const SimBeepT*>(i_pData)->freqHz;
        seen.ms = static_cast<const SimBeepT*>(i_pData)->durationMs;
        break;
    default:
        break;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_seen.push_back(seen);
}

std::vector<Notification> RecordingObserver::all() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_seen;
}

std::vector<Notification> RecordingObserver::ofType(int i_type) const
{
    std::vector<Notification> result;
    // all() takes m_lock and hands back a copy. Holding the lock here as well would lock a
    // non-recursive mutex twice.
    for (const Notification& seen : all()) {
        if (seen.type == i_type) {
            result.push_back(seen);
        }
    }
    return result;
}

void RecordingObserver::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_seen.clear();
}

void SimTest::SetUp()
{
    QuietTest::SetUp();
    m_pCore = CSimulatorCore::getInstance();
    m_pCore->setClock(&m_clock);
    m_pCore->drainQueues();
    m_pCore->clearMeasurementPending();
    m_pCore->registerObserver(&m_observer);
    resetSimulatedOs();
}

void SimTest::TearDown()
{
    // A test that left its worker blocked gets a stop request; one that does
    // not stop on it is a failure of that test.
    int exitCode = 0;
    EXPECT_EQ(m_pCore->stop(3000, &exitCode), 0) << "worker still running at the end of the test";
    TheoSimSetRootRun(nullptr);
    TheoSimSetPackageLoader(nullptr);
    m_pCore->unregisterObserver(&m_observer);
    m_pCore->setClock(nullptr);
    m_pCore->drainQueues();
    m_pCore->clearMeasurementPending();
}

void SimTest::runOnWorker(std::function<int()> i_body)
{
    // The root stays installed after the body returns, so a later start() runs it again. A failed
    // ASSERT below leaves only this helper, not the calling test.
    TheoSimSetRootRun(std::move(i_body));
    ASSERT_EQ(m_pCore->start(), 0);
    ASSERT_TRUE(m_pCore->waitUntilIdle());
}

void SimTest::advance(std::uint64_t i_ms)
{
    // The hook captures this and is removed once the clock has moved; the wait at the end covers
    // what the last expiry set off.
    m_clock.setSettleHook([this] { m_pCore->waitUntilIdle(); });
    m_clock.advance(i_ms);
    m_clock.setSettleHook(nullptr);
    m_pCore->waitUntilIdle();
}

bool SimTest::postKey(std::uint16_t i_code)
{
    return m_pCore->post(std::make_unique<CKeyRecord>(i_code));
}

bool SimTest::postSerial(const std::string& i_text)
{
    return m_pCore->post(std::make_unique<CSerialRecord>(i_text));
}

bool SimTest::postControl(std::uint16_t i_value)
{
    return m_pCore->post(std::make_unique<CControlRecord>(i_value));
}

bool SimTest::postMeasurement(double i_hz, double i_v, bool i_bDistValid, double i_slopeDist, std::uint16_t i_rc)
{
    return m_pCore->post(std::make_unique<CMeasRecord>(i_hz, i_v, i_bDistValid, i_slopeDist, i_rc));
}

bool SimTest::postTimer(std::uint32_t i_id)
{
    return m_pCore->post(std::make_unique<CTimerRecord>(i_id));
}

} // namespace simtest
