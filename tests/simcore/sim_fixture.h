// Fixture of the simulator-core suites: a fresh virtual clock, empty queues,
// pools at their defaults, and an observer that records what the simulated
// OS shows. The core is a process singleton, so every test leaves it idle.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plat/clock.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/poolsim.h"
#include "quarlo/simcls.h"
#include "sim/theosim.h"
#include "support/debug_fixture.h"

namespace simtest {

// Pi as the tests of the simulated instrument write it, and one gon.
constexpr double PI = 3.14159265358979;
constexpr double GON = PI / 200.0;

// Unset values of the simulated OS are HUGE_VAL; NaN counts as unset too.
inline bool isUnset(double i_value)
{
    return !(i_value < HUGE_VAL);
}

// The simulated OS as a test starts with it: the value pools at their
// defaults, the instrument OS as after a fresh start, no onboard root and no
// package loader. Inline: the host fixture, built into the GUI suite too,
// starts the same way.
inline void resetSimulatedOs()
{
    StaPoolSimC::getInstance()->setDefaults();
    SysPoolSimC::getInstance()->setDefaults();
    TempPoolSimC::getInstance()->setDefaults();
    bmmResetState();
    TheoSimSetRootRun(nullptr);
    TheoSimSetPackageLoader(nullptr);
}

struct Notification {
    int type;
    std::string text;     // serial output
    std::uint32_t value;  // illumination flag, or beep frequency
    std::uint32_t ms;     // beep duration
};

class RecordingObserver : public CObserver {
public:
    void notify(int i_type, const void* i_pData) override;

    std::vector<Notification> all() const;
    std::vector<Notification> ofType(int i_type) const;
    void clear();

private:
    mutable std::mutex m_lock;
    std::vector<Notification> m_seen;
};

class SimTest : public support::QuietTest {
protected:
    // Instrument key codes, as the keys of the instrument face post them.
    static constexpr std::uint16_t OS_KEY_0 = 1;
    static constexpr std::uint16_t OS_KEY_SIGN = 11;
    static constexpr std::uint16_t OS_KEY_POINT = 12;
    static constexpr std::uint16_t OS_KEY_F1 = 14;
    static constexpr std::uint16_t OS_KEY_F2 = 15;
    static constexpr std::uint16_t OS_KEY_F3 = 16;
    static constexpr std::uint16_t OS_KEY_ESC = 20;
    static constexpr std::uint16_t OS_KEY_LEFT = 53;
    static constexpr std::uint16_t OS_KEY_RIGHT = 54;
    static constexpr std::uint16_t OS_KEY_FNC = 59;
    static constexpr std::uint16_t OS_KEY_ENTER = 60;
    static constexpr std::uint16_t OS_KEY_PAGE = 63;
    static std::uint16_t osDigit(int i_digit) { return static_cast<std::uint16_t>(OS_KEY_0 + i_digit); }

    void SetUp() override;
    void TearDown() override;

    // Runs i_body on the worker thread (as the onboard root would run) and
    // returns once the worker is idle or done.
    void runOnWorker(std::function<int()> i_body);
    // Advances the virtual clock and lets the worker settle.
    void advance(std::uint64_t i_ms);
    bool postKey(std::uint16_t i_code);
    bool postSerial(const std::string& i_text);
    bool postControl(std::uint16_t i_value);
    bool postMeasurement(double i_hz, double i_v, bool i_bDistValid, double i_slopeDist, std::uint16_t i_rc);
    bool postTimer(std::uint32_t i_id);

    CSimulatorCore* m_pCore = nullptr;
    plat::VirtualClock m_clock;
    RecordingObserver m_observer;
};

} // namespace simtest
