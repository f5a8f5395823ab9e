// One periodic instrument-OS timer. Its expiries arrive as EVT_TIMER events
// carrying the OS id; the owner knows its own by comparing that id with
// getId() while the timer runs (the OS reuses the ids of stopped timers).
#pragma once

#include <cstdint>

class TimerC {
public:
    static constexpr std::int16_t ID_INVALID = -1;

    // Stopped until started.
    explicit TimerC(std::int32_t i_msec);
    ~TimerC();
    TimerC(const TimerC&) = delete;
    TimerC& operator=(const TimerC&) = delete;

    bool isValid() const;

    std::int16_t getId() const { return m_id; }
    std::int32_t getInterval() const { return m_msec; }
    bool isRunning() const { return m_id != ID_INVALID; }

    // Starts a stopped timer with an interval other than 0 (the OS runs
    // intervals below 100 ms as 100 ms); a running one is left alone. A
    // timer the OS cannot start stays stopped.
    void start();
    void start(std::int32_t i_msec);
    // A running timer is started again with the new interval.
    void setInterval(std::int32_t i_msec);
    void stop();

private:
    std::int16_t m_id;
    std::int32_t m_msec;
};
