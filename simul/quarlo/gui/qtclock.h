// Real time for the windows: the onboard timers and every time-out of the
// simulated OS run as timers of the Qt event loop of the thread that made
// the clock (the user-interface thread), as the window timers of the main
// frame did.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <map>
#include <mutex>

#include "plat/clock.h"

class QTimer;

class CQtClock final : public QObject, public plat::Clock {
    Q_OBJECT
public:
    explicit CQtClock(QObject* i_pParent = nullptr);
    ~CQtClock() override;

    std::uint64_t nowMs() const override;
    // Any thread: the timer is made on the clock's thread a moment later.
    TimerId startTimer(std::uint32_t i_intervalMs, bool i_periodic, Callback i_callback) override;
    // Any thread. A callback already under way may still finish.
    bool stopTimer(TimerId i_id) override;

    std::size_t timerCount() const;

private:
    struct Entry {
        Callback callback;
        QTimer* pTimer = nullptr; // owned by the clock (Qt parent), on its thread
    };

    void createTimer(TimerId i_id, std::uint32_t i_intervalMs, bool i_periodic);
    void fire(TimerId i_id);

    QElapsedTimer m_elapsed;
    mutable std::mutex m_lock;
    std::map<TimerId, Entry> m_timers;
    TimerId m_lastId = 0;
};
