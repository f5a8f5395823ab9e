/*
 * Runs timers that may be started and stopped from other threads on the Qt event loop of the
 * clock's own thread. startTimer enters the callback in m_timers and queues createTimer, which
 * makes the QTimer; each time-out then goes through fire, which looks the entry up again. The
 * entry in the map decides whether a timer is alive, and m_lock guards the map and the id counter.
 */
#include "quarlo/gui/qtclock.h"

#include <QMetaObject>
#include <QTimer>

CQtClock::CQtClock(QObject* i_pParent) : QObject(i_pParent)
{
    m_elapsed.start();
}

CQtClock::~CQtClock()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_timers.clear();
}

std::uint64_t CQtClock::nowMs() const
{
    return static_cast<std::uint64_t>(m_elapsed.elapsed());
}

plat::Clock::TimerId CQtClock::startTimer(std::uint32_t i_intervalMs, bool i_periodic, Callback i_callback)
{
    if (!i_callback) {
        // Ids count up from 1, so 0 tells the caller that no timer was started.
        return 0;
    }
    TimerId id = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        id = ++m_lastId;
        // Entered before createTimer is queued, so that a stopTimer arriving in between finds the
        // entry and removes it.
        m_timers.emplace(id, Entry{std::move(i_callback), nullptr});
    }
    // QTimer belongs to the thread that runs it: made there, never waited for.
    QMetaObject::invokeMethod(
        this, [this, id, i_intervalMs, i_periodic] { createTimer(id, i_intervalMs, i_periodic); }, Qt::QueuedConnection);
    return id;
}

void CQtClock::createTimer(TimerId i_id, std::uint32_t i_intervalMs, bool i_periodic)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_timers.find(i_id);
    if (found == m_timers.end()) {
        return; // stopped before it was made
    }
    auto* pTimer = new QTimer(this);
    pTimer->setTimerType(Qt::PreciseTimer);
    pTimer->setSingleShot(!i_periodic);
    connect(pTimer, &QTimer::timeout, this, [this, i_id] { fire(i_id); });
    // QTimer takes a signed int: 0xFFFFFFFF is cut to 2147483647 ms instead of turning negative.
    pTimer->start(static_cast<int>(std::min<std::uint32_t>(i_intervalMs, 0x7FFFFFFF)));
    found->second.pTimer = pTimer;
}

void CQtClock::fire(TimerId i_id)
{
    Callback callback;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto found = m_timers.find(i_id);
        if (found == m_timers.end()) {
            return;
        }
        // A copy, because the entry may be erased below or by stopTimer on another thread before
        // the call.
        callback = found->second.callback;
        if (found->second.pTimer != nullptr && found->second.pTimer->isSingleShot()) {
            // Not deleted directly: this runs inside the timer's own timeout signal.
            found->second.pTimer->deleteLater();
            m_timers.erase(found);
        }
    }
    // Outside the lock: the callback may start and stop timers.
    callback();
}

bool CQtClock::stopTimer(TimerId i_id)
{
    QTimer* pTimer = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto found = m_timers.find(i_id);
        if (found == m_timers.end()) {
            return false;
        }
        pTimer = found->second.pTimer;
        m_timers.erase(found);
    }
    if (pTimer != nullptr) {
        // Deleted on its own thread; should it fire before that, its entry is
        // gone and nothing is called.
        pTimer->deleteLater();
    }
    return true;
}

std::size_t CQtClock::timerCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_timers.size();
}
