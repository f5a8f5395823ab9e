// The large hourglass (the busy adget 21) while a program searches, counts,
// stores or erases outside the main loop: on the display from construction,
// gone at the next redraw once the scope ends.
#pragma once

#include "lib_mmi/busyadg.h"

class LongBusyC {
public:
    static constexpr AdgetC::IdT ADG_BUSY = 21;

    LongBusyC() : m_busy(ADG_BUSY) { m_busy.setState(BusyStateAdgC::STATE_LONG_BUSY); }

private:
    BusyStateAdgC m_busy;
};
