// Time of the simulator.
//
// The simulated instrument OS never reads the wall clock: its timers and
// every time-out it waits for are timers of one Clock. The windows give real
// time; tests and the headless driver use the VirtualClock, which moves only
// when the driver advances it, so that a run is deterministic and no test
// sleeps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace plat {

class Clock {
public:
    using TimerId = std::uint64_t; // 0 is no timer
    using Callback = std::function<void()>;

    virtual ~Clock() = default;

    virtual std::uint64_t nowMs() const = 0;

    // Calls the callback after the interval, then every interval when
    // periodic, on the clock's own thread. Any thread may start and stop
    // timers. Returns 0 when the timer cannot be started.
    virtual TimerId startTimer(std::uint32_t i_intervalMs, bool i_periodic, Callback i_callback) = 0;

    // False for an unknown or already stopped timer. A callback that is
    // already running may still finish after this returns.
    virtual bool stopTimer(TimerId i_id) = 0;
};

class VirtualClock final : public Clock {
public:
    std::uint64_t nowMs() const override;
    TimerId startTimer(std::uint32_t i_intervalMs, bool i_periodic, Callback i_callback) override;
    bool stopTimer(TimerId i_id) override;

    // Moves time forward by i_ms, firing every expiry on the way in time
    // order (expiries due at the same time in the order they were
    // scheduled). After each expiry the settle hook runs, so that what the
    // expiry set off is finished before the next one fires.
    void advance(std::uint64_t i_ms);

    void setSettleHook(std::function<void()> i_settle);

    std::size_t timerCount() const;
    // Time of the next expiry, none without timers.
    std::optional<std::uint64_t> nextExpiry() const;

private:
    struct Timer {
        std::uint32_t intervalMs;
        bool periodic;
        std::shared_ptr<Callback> callback;
    };
    // Keyed by (due time, scheduling sequence): the first entry fires first.
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    mutable std::mutex m_mutex;
    std::uint64_t m_nowMs = 0;
    std::uint64_t m_sequence = 0;
    TimerId m_lastId = 0;
    std::map<Key, TimerId> m_schedule;
    std::map<TimerId, std::pair<Key, Timer>> m_timers;
    std::function<void()> m_settle;
    bool m_bAdvancing = false;
};

} // namespace plat
