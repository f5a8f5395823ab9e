/*
 * Builds events, waits on several events and a worker thread on one process-wide mutex and
 * condition variable. set() raises a flag and wakes the waiters; each then scans its own list
 * under the lock, so testing an auto-reset event and consuming it is one step. A worker reports
 * its end through a manual-reset event in state shared with its thread.
 */
#include "plat/sync.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

namespace plat {
namespace {

// One lock and one condition for every event: a multi-wait then needs no
// registration with each event, and at simulator rates (a few posts per
// key press or timer tick) the shared lock costs nothing.
std::mutex& eventMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

std::condition_variable& eventCondition()
{
    static std::condition_variable s_condition;
    return s_condition;
}

} // namespace

Event::Event(Reset i_reset) : m_bManualReset(i_reset == Reset::MANUAL) {}

void Event::set()
{
    {
        std::lock_guard<std::mutex> lock(eventMutex());
        m_bSignalled = true;
    }
    // All waiters share this condition, so notify_one could wake a thread that waits for another
    // event and leave the right one asleep.
    eventCondition().notify_all();
}

void Event::reset()
{
    std::lock_guard<std::mutex> lock(eventMutex());
    m_bSignalled = false;
}

bool Event::isSet() const
{
    std::lock_guard<std::mutex> lock(eventMutex());
    return m_bSignalled;
}

bool Event::wait(int i_timeoutMs)
{
    Event* self = this;
    return waitAny(std::span<Event* const>(&self, 1), i_timeoutMs) == 0;
}

int waitAny(std::span<Event* const> i_events, int i_timeoutMs)
{
    // Runs under the event lock; consumes an auto-reset event it reports.
    auto firstSignalled = [&]() -> int {
        // List order is priority: with the second and third events set, 1 is returned and the
        // third stays set. A null entry is skipped but keeps its index.
        for (std::size_t i = 0; i < i_events.size(); ++i) {
            Event* event = i_events[i];
            if (event != nullptr && event->m_bSignalled) {
                if (!event->m_bManualReset) {
                    event->m_bSignalled = false;
                }
                return static_cast<int>(i);
            }
        }
        return -1;
    };

    std::unique_lock<std::mutex> lock(eventMutex());
    int index = firstSignalled();
    if (index >= 0 || i_timeoutMs == 0) {
        return index;
    }
    // The scan may consume an event, so its result is kept in index; scanning again after the wait
    // could miss that event. On time-out the last scan has left -1.
    auto ready = [&] { return (index = firstSignalled()) >= 0; };
    if (i_timeoutMs < 0) {
        eventCondition().wait(lock, ready);
    } else {
        eventCondition().wait_for(lock, std::chrono::milliseconds(i_timeoutMs), ready);
    }
    return index;
}

int waitAny(std::initializer_list<Event*> i_events, int i_timeoutMs)
{
    return waitAny(std::span<Event* const>(i_events.begin(), i_events.size()), i_timeoutMs);
}

struct WorkerThread::State {
    std::function<int()> body;
    Event ended{Event::Reset::MANUAL};
    std::atomic<int> exitCode{0};
};

std::unique_ptr<WorkerThread> WorkerThread::start(std::function<int()> i_body)
{
    std::unique_ptr<WorkerThread> worker(new WorkerThread());
    worker->m_state = std::make_shared<State>();
    worker->m_state->body = std::move(i_body);
    try {
        // The thread holds its own reference, so a thread that is let go
        // still finds its state.
        worker->m_thread = std::thread([state = worker->m_state] {
            // The exit code is stored before the event is set, so whoever sees the end also reads
            // the final code. An empty body ends with 0.
            state->exitCode = state->body ? state->body() : 0;
            state->ended.set();
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
    return worker;
}

WorkerThread::~WorkerThread()
{
    if (!m_thread.joinable()) {
        return;
    }
    // Joining a running thread would block here, and a thread cannot join itself; both cases
    // detach.
    if (m_state->ended.isSet() && !isCurrentThread()) {
        m_thread.join();
    } else {
        m_thread.detach();
    }
}

bool WorkerThread::join(int i_timeoutMs)
{
    if (!m_state->ended.wait(i_timeoutMs)) {
        return false;
    }
    if (m_thread.joinable() && !isCurrentThread()) {
        m_thread.join();
    }
    return true;
}

bool WorkerThread::hasEnded() const
{
    return m_state->ended.isSet();
}

int WorkerThread::exitCode() const
{
    return m_state->exitCode.load();
}

bool WorkerThread::isCurrentThread() const
{
    // After a join or detach m_thread holds the id of no thread, so this is false.
    return m_thread.get_id() == std::this_thread::get_id();
}

} // namespace plat
