// Remote stake-out: a computer on the serial line sends the point to set
// out. The root starts it for a remote event while remote mode (status 250)
// is 1. It holds remote mode from its construction to its destruction.
// Until its dialogs are there it shows nothing of its own, and ESC, which it
// leaves to the root, ends it.
#pragma once

#include <cstdint>

#include "mmii/userappl.h"

class RemoteEvtC;

class RemoteStakeoutApplC : public UserApplicationC {
public:
    // States the first activation leads to.
    static constexpr std::int32_t STATE_RECEIVE_DATA = 3;
    static constexpr std::int32_t STATE_COORDINATE_STAKEOUT = 4;
    static constexpr std::int32_t STATE_GEOMETRY_STAKEOUT = 5;

    // The event's sub-type tells what the remote side sent; without one the
    // program waits for data.
    explicit RemoteStakeoutApplC(const RemoteEvtC* i_pRemEvt);
    ~RemoteStakeoutApplC() override;

    std::int32_t getNextState() const { return m_nNextState; }

    static const char* getClassName() { return "RemoteStakeoutApplC"; }

private:
    std::int32_t m_nNextState;
};

static_assert(fitsApplPool<RemoteStakeoutApplC>());
