/*
 * Keeps simulated time that moves only in advance, which runs due callbacks on the calling thread.
 * m_schedule orders expiries and m_timers finds timers by id; both hold the same key, so they
 * change together under m_mutex.
 */
#include "plat/clock.h"

#include <memory>

#include "plat/debug.h"

namespace plat {

std::uint64_t VirtualClock::nowMs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nowMs;
}

Clock::TimerId VirtualClock::startTimer(std::uint32_t i_intervalMs, bool i_periodic, Callback i_callback)
{
    if (!i_callback) {
        return 0;
    }
    // A zero period would fire for ever at one instant.
    const std::uint32_t interval = i_intervalMs == 0 ? 1 : i_intervalMs;
    std::lock_guard<std::mutex> lock(m_mutex);
    const TimerId id = ++m_lastId;
    // The sequence number makes timers due at the same millisecond fire in the order they were
    // scheduled.
    const Key key{m_nowMs + interval, ++m_sequence};
    m_schedule.emplace(key, id);
    m_timers.emplace(id, std::make_pair(key, Timer{interval, i_periodic,
                                                   std::make_shared<Callback>(std::move(i_callback))}));
    return id;
}

bool VirtualClock::stopTimer(TimerId i_id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_timers.find(i_id);
    if (found == m_timers.end()) {
        return false;
    }
    m_schedule.erase(found->second.first);
    m_timers.erase(found);
    return true;
}

void VirtualClock::advance(std::uint64_t i_ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A callback that calls advance again finds the flag set and gets no further.
    if (!QUARLO_ASSERT(!m_bAdvancing)) {
        return;
    }
    m_bAdvancing = true;
    const std::uint64_t target = m_nowMs + i_ms;
    while (!m_schedule.empty() && m_schedule.begin()->first.first <= target) {
        const auto [key, id] = *m_schedule.begin();
        m_schedule.erase(m_schedule.begin());
        m_nowMs = key.first;
        auto found = m_timers.find(id);
        // Shared, so the callback survives while it runs even if its timer is erased or stops
        // itself.
        std::shared_ptr<Callback> callback = found->second.second.callback;
        if (found->second.second.periodic) {
            // Counted from this expiry, not from the target: from 0, advance(35) fires a 10 ms
            // timer at 10, 20 and 30 and leaves 40 scheduled.
            const Key next{m_nowMs + found->second.second.intervalMs, ++m_sequence};
            m_schedule.emplace(next, id);
            found->second.first = next;
        } else {
            m_timers.erase(found);
        }
        std::function<void()> settle = m_settle;
        // The callback and the settle hook may start and stop timers.
        lock.unlock();
        (*callback)();
        if (settle) {
            settle();
        }
        // The loop then looks at the schedule again, so a timer started by the callback and due by
        // the target still fires in this call.
        lock.lock();
    }
    m_nowMs = target;
    m_bAdvancing = false;
}

void VirtualClock::setSettleHook(std::function<void()> i_settle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settle = std::move(i_settle);
}

std::size_t VirtualClock::timerCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timers.size();
}

std::optional<std::uint64_t> VirtualClock::nextExpiry() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_schedule.empty()) {
        return std::nullopt;
    }
    return m_schedule.begin()->first.first;
}

} // namespace plat
