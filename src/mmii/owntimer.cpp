/*
 * Requires a running timer, so a stopped timer's late event is not accepted.
 */
#include "mmii/owntimer.h"

#include <cstdint>

#include "lib_mmi/timer.h"
#include "lib_mmi/timerevt.h"

bool isOwnTimer(const TimerEvtC* i_pEvt, const TimerC& i_timer)
{
    return i_timer.isRunning() && i_pEvt->getId() == static_cast<std::uint16_t>(i_timer.getId());
}
