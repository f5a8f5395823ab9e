// Events, waiting on several events, and the worker thread.
//
// The simulator's queues signal their contents through events so that one
// thread can block on several sources at once. Everything here rests on
// std::mutex and std::condition_variable; time-outs are real time. The
// simulated instrument OS builds its own time-outs on the simulator clock
// (plat/clock.h) by adding an event that a clock timer sets.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <thread>

namespace plat {

// Time-out value that waits without limit; 0 polls.
constexpr int WAIT_FOREVER = -1;

class Event {
public:
    enum class Reset { MANUAL, AUTO };

    explicit Event(Reset i_reset = Reset::MANUAL);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void set();
    void reset();
    bool isSet() const;

    // True when the event was signalled within the time-out; an auto-reset
    // event is reset by the wait that sees it.
    bool wait(int i_timeoutMs);

private:
    friend int waitAny(std::span<Event* const> i_events, int i_timeoutMs);

    const bool m_bManualReset;
    bool m_bSignalled = false; // guarded by the process-wide event lock
};

// Index of the first signalled event in the given order (an auto-reset one
// is consumed), or -1 when the time-out passed first. An empty list just
// waits out the time-out.
int waitAny(std::span<Event* const> i_events, int i_timeoutMs);
int waitAny(std::initializer_list<Event*> i_events, int i_timeoutMs);

// A thread that runs one body and keeps its exit code after it ended.
class WorkerThread {
public:
    // Starts the body at once; none when the system cannot create a thread.
    static std::unique_ptr<WorkerThread> start(std::function<int()> i_body);

    // An ended thread is joined. One that still runs is let go: it owns its
    // state, and whoever let it run on must keep alive what its body uses.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // True when the body has returned within the time-out (the thread is
    // then joined and the exit code valid).
    bool join(int i_timeoutMs);
    bool hasEnded() const;
    // The body's result; 0 before the body has returned.
    int exitCode() const;
    bool isCurrentThread() const;

private:
    struct State;
    WorkerThread() = default;

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace plat
