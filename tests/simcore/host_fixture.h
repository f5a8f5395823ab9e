// Fixture of the document and view suites: the core on a virtual clock with
// empty queues and no observer (the view under test registers its own), and
// a stand-in onboard loop that records the control values it receives.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "plat/clock.h"
#include "quarlo/simcls.h"
#include "support/debug_fixture.h"

namespace hosttest {

class HostTest : public support::QuietTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the stand-in loop the onboard root's run operation.
    void useStandInLoop();
    std::vector<std::uint16_t> controlsSeen() const;
    std::vector<std::uint16_t> queuedKeys();

    static std::shared_ptr<const std::vector<std::uint8_t>> bytes(std::initializer_list<std::uint8_t> i_bytes);

    CSimulatorCore* m_pCore = nullptr;
    plat::VirtualClock m_clock;

private:
    int standInLoop();

    mutable std::mutex m_lock;
    std::vector<std::uint16_t> m_controls;
};

} // namespace hosttest
