// Fixture of the suites that run MMI code over the simulated instrument OS:
// the MMI up, a fresh virtual clock, empty queues, value pools at their
// defaults with beeping on, and a record of what the OS showed (serial
// output and beeps).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib_mmi/event.h"
#include "mmi/mmi_fixture.h"
#include "plat/clock.h"
#include "quarlo/simcls.h"

namespace mmitest {

class OsRecorder : public CObserver {
public:
    void notify(int i_type, const void* i_pData) override;

    std::vector<std::string> serialOut() const;
    // Beeps as "FREQ MS".
    std::vector<std::string> beeps() const;
    // Display frames sent.
    int frames() const;
    void clear();

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_serial;
    std::vector<std::string> m_beeps;
    int m_frames = 0;
};

class OsTest : public MmiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void postKey(std::uint16_t i_osKey);
    void postSerial(const std::string& i_text);
    void postControl(std::uint16_t i_value);
    void postMeasurement(double i_hz, double i_v, double i_slopeDist, std::uint16_t i_rc = 0);

    // Whether the event control would find input without waiting.
    bool inputPending() const;
    // The event control's next event, on this thread. Only asked for while
    // input is pending: with none the wait would last until the virtual
    // clock moved.
    std::unique_ptr<EventC> nextEvent();

    std::int16_t sysShort(std::uint16_t i_id) const;
    void setSysShort(std::uint16_t i_id, std::int16_t i_value);
    // The number of a temporary value, and its unit.
    static double tempValue(std::uint16_t i_id, std::int32_t* o_plUnit = nullptr);

    CSimulatorCore* m_pCore = nullptr;
    plat::VirtualClock m_clock;
    OsRecorder m_os;
};

} // namespace mmitest
