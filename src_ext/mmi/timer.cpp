/*
 * Wraps one system timer, whose id doubles as the running state: ID_INVALID means stopped, 1 to
 * 255 running. The destructor stops it.
 */
#include "lib_mmi/timer.h"

#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

TimerC::TimerC(std::int32_t i_msec) : m_id(ID_INVALID), m_msec(i_msec)
{
    QUARLO_ASSERT(m_msec == i_msec);
    QUARLO_ASSERT(m_id == ID_INVALID);
}

TimerC::~TimerC()
{
    stop();
    QUARLO_ASSERT(m_id == ID_INVALID);
}

bool TimerC::isValid() const
{
    return m_id == ID_INVALID || (m_id >= 1 && m_id <= 255);
}

void TimerC::start()
{
    if (isRunning() || m_msec == 0) {
        return;
    }
    std::uint8_t id = 0;
    const RcT rc = olmetStartTimer(m_msec, 1, &id);
    QUARLO_ASSERT(rc==RC_OK);
    if (rc == RC_OK && id != 0) {
        m_id = id;
    }
}

void TimerC::start(std::int32_t i_msec)
{
    setInterval(i_msec);
    start();
}

// A running timer is restarted to take the new interval; with 0 it just stops, because start
// returns on a zero interval.
void TimerC::setInterval(std::int32_t i_msec)
{
    m_msec = i_msec;
    if (isRunning()) {
        stop();
        start();
    }
}

void TimerC::stop()
{
    if (!isRunning()) {
        return;
    }
    olmetStopTimer(static_cast<std::uint8_t>(m_id));
    m_id = ID_INVALID;
}
