/*
 * Runs the event control on the test's own thread against the simulated core. SetUp brings the
 * shared singletons, the value pools and the event control's static state to a known start, and
 * TearDown detaches the fixture's objects from the core. In between, a test posts records into the
 * core and takes results with nextEvent, which asks only when some source has input. What the core
 * emits meanwhile reaches the recorder through notify, and the getters hand out copies under the
 * same mutex.
 */
#include "mmi/evtctrl_fixture.h"

#include <gtest/gtest.h>

#include "lib_mmi/evtctrl.h"
#include "lib_mmi/evtque.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/poolsim.h"

namespace mmitest {

namespace {
constexpr std::uint16_t STA_BEEP = 30;
} // namespace

void OsRecorder::notify(int i_type, const void* i_pData)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (i_type == NOTIFY_SERIAL_OUT) {
        m_serial.emplace_back(static_cast<const char*>(i_pData));
    } else if (i_type == NOTIFY_FRAME) {
        ++m_frames;
    } else if (i_type == NOTIFY_BEEP) {
        const auto* pBeep = static_cast<const SimBeepT*>(i_pData);
        // Stored as text so a test compares one string: 3500 Hz for 100 ms becomes "3500 100".
        m_beeps.push_back(std::to_string(pBeep->freqHz) + " " + std::to_string(pBeep->durationMs));
    }
}

std::vector<std::string> OsRecorder::serialOut() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_serial;
}

std::vector<std::string> OsRecorder::beeps() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_beeps;
}

int OsRecorder::frames() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_frames;
}

void OsRecorder::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_serial.clear();
    m_beeps.clear();
    m_frames = 0;
}

void OsTest::SetUp()
{
    MmiTest::SetUp();
    m_pCore = CSimulatorCore::getInstance();
    m_pCore->setClock(&m_clock);
    // The core is a singleton, so records left by an earlier test would otherwise come out as this
    // test's first events.
    m_pCore->drainQueues();
    m_pCore->clearMeasurementPending();
    StaPoolSimC::getInstance()->setDefaults();
    SysPoolSimC::getInstance()->setDefaults();
    TempPoolSimC::getInstance()->setDefaults();
    bmmResetState();
    olmetSetEventMask(OLMET_MASK_ALL);
    // Comes after the pools' setDefaults, so that the defaults cannot replace it.
    setSysShort(STA_BEEP, 1);
    EventControlC::reset();
    // Registered last, so nothing emitted during the set-up gets into the record.
    m_pCore->registerObserver(&m_os);
}

void OsTest::TearDown()
{
    EventControlC::reset();
    // The core outlives the test object, so its pointers to m_os and m_clock are withdrawn before
    // those members are destroyed.
    m_pCore->unregisterObserver(&m_os);
    m_pCore->setClock(nullptr);
    m_pCore->drainQueues();
    m_pCore->clearMeasurementPending();
    MmiTest::TearDown();
}

void OsTest::postKey(std::uint16_t i_osKey)
{
    ASSERT_TRUE(m_pCore->post(std::make_unique<CKeyRecord>(i_osKey)));
}

void OsTest::postSerial(const std::string& i_text)
{
    ASSERT_TRUE(m_pCore->post(std::make_unique<CSerialRecord>(i_text)));
}

void OsTest::postControl(std::uint16_t i_value)
{
    ASSERT_TRUE(m_pCore->post(std::make_unique<CControlRecord>(i_value)));
}

void OsTest::postMeasurement(double i_hz, double i_v, double i_slopeDist, std::uint16_t i_rc)
{
    ASSERT_TRUE(m_pCore->post(std::make_unique<CMeasRecord>(i_hz, i_v, true, i_slopeDist, i_rc)));
}

bool OsTest::inputPending() const
{
    // Looks at the measurement notice, not at the measurement itself: one already announced but
    // still unread does not count as input.
    return !MmiC::getEventQueue()->isEmpty() || !m_pCore->getKeyQueue().IsEmpty() ||
           !m_pCore->getSerialQueue().IsEmpty() || !m_pCore->getControlQueue().IsEmpty() ||
           !m_pCore->getTimerQueue().IsEmpty() || m_pCore->isMeasurementNoticePending();
}

std::unique_ptr<EventC> OsTest::nextEvent()
{
    if (!inputPending()) {
        ADD_FAILURE() << "the event control would wait for input that never comes";
        return nullptr;
    }
    // A new object for each call: an ENTER held between two calls lives in the static state that
    // EventControlC::reset clears. A null result without a failure means that the input gave no
    // event.
    EventControlC evtCtrl;
    return std::unique_ptr<EventC>(evtCtrl.getEvent());
}

std::int16_t OsTest::sysShort(std::uint16_t i_id) const
{
    std::int16_t value = 0;
    EXPECT_EQ(RC_OK, olmetGetSysShort(i_id, &value));
    return value;
}

void OsTest::setSysShort(std::uint16_t i_id, std::int16_t i_value)
{
    ASSERT_EQ(RC_OK, olmetSetSysShort(i_id, i_value));
}

double OsTest::tempValue(std::uint16_t i_id, std::int32_t* o_plUnit)
{
    const char* pcText = nullptr;
    double dDisplay = 0.0;
    double dValue = 0.0;
    std::int32_t lUnit = 0;
    std::uint8_t ucFlag = 0;
    EXPECT_EQ(RC_OK, olmetGetTempValue(i_id, &pcText, &dDisplay, &dValue, &lUnit, &ucFlag));
    if (o_plUnit != nullptr) {
        *o_plUnit = lUnit;
    }
    return dValue;
}

} // namespace mmitest
