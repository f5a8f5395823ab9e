// The simulator core: where the host side and the onboard software meet.
//
// The host thread (windows, or the headless driver) posts records; the
// worker thread, which runs the onboard software, takes them out inside the
// simulated instrument OS. The core owns the four record queues, the latest
// measurement, the display frame, the worker thread, the onboard timers and
// the one observer that hears about display changes, serial output and
// beeps.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "plat/clock.h"
#include "plat/sync.h"
#include "quarlo/mtlistvp.h"

// Base of everything posted from the host thread to the worker thread.
class CSimRecord {
public:
    enum : std::uint32_t {
        TYPE_KEY = 1,
        TYPE_SERIAL = 2,
        TYPE_CONTROL = 5,
        TYPE_MEASUREMENT = 6,
        TYPE_TIMER = 7,
    };

    virtual ~CSimRecord() = default;
    std::uint32_t getType() const { return m_type; }

protected:
    // The type is fixed by each record class, so a type always names its class.
    explicit CSimRecord(std::uint32_t i_type) : m_type(i_type) {}
    CSimRecord(const CSimRecord&) = default;
    CSimRecord& operator=(const CSimRecord&) = default;

private:
    std::uint32_t m_type;
};

class CKeyRecord final : public CSimRecord {
public:
    // An instrument key code (1 to 64).
    explicit CKeyRecord(std::uint16_t i_keyCode) : CSimRecord(TYPE_KEY), m_keyCode(i_keyCode) {}
    std::uint16_t getKeyCode() const { return m_keyCode; }

private:
    std::uint16_t m_keyCode;
};

class CSerialRecord final : public CSimRecord {
public:
    // One received line without its line end.
    explicit CSerialRecord(std::string i_text) : CSimRecord(TYPE_SERIAL), m_text(std::move(i_text)) {}
    const std::string& getText() const { return m_text; }

private:
    std::string m_text;
};

class CControlRecord final : public CSimRecord {
public:
    explicit CControlRecord(std::uint16_t i_value) : CSimRecord(TYPE_CONTROL), m_value(i_value) {}
    std::uint16_t getValue() const { return m_value; }

private:
    std::uint16_t m_value;
};

class CMeasRecord final : public CSimRecord {
public:
    CMeasRecord() : CSimRecord(TYPE_MEASUREMENT) {}
    CMeasRecord(double i_hz, double i_v, bool i_bDistValid, double i_slopeDist, std::uint16_t i_rc)
        : CSimRecord(TYPE_MEASUREMENT), m_hz(i_hz), m_v(i_v), m_bDistValid(i_bDistValid),
          m_slopeDist(i_slopeDist), m_rc(i_rc)
    {
    }
    CMeasRecord(const CMeasRecord&) = default;
    CMeasRecord& operator=(const CMeasRecord&) = default;

    double getHz() const { return m_hz; }                 // radians
    double getV() const { return m_v; }                   // radians
    bool isDistValid() const { return m_bDistValid; }
    double getSlopeDist() const { return m_slopeDist; }   // metres
    std::uint16_t getReturnCode() const { return m_rc; }  // of the measurement call

private:
    double m_hz = 0.0;
    double m_v = 0.0;
    bool m_bDistValid = false;
    double m_slopeDist = 0.0;
    std::uint16_t m_rc = 0;
};

class CTimerRecord final : public CSimRecord {
public:
    explicit CTimerRecord(std::uint32_t i_timerId) : CSimRecord(TYPE_TIMER), m_timerId(i_timerId) {}
    std::uint32_t getTimerId() const { return m_timerId; }

private:
    std::uint32_t m_timerId;
};

// A beep that the simulated OS sounds (data of CObserver::NOTIFY_BEEP).
struct SimBeepT {
    std::uint32_t freqHz;
    std::uint32_t durationMs;
};

// Receives what the onboard software shows: display changes, serial output
// and beeps. Called on the thread that causes the notification (mostly the
// worker); it must not register or unregister observers from inside notify.
class CObserver {
public:
    enum : int {
        NOTIFY_FRAME = 1,        // the display frame changed; data none
        NOTIFY_ILLUMINATION = 2, // data: const std::uint32_t*, 0 or 1
        NOTIFY_SERIAL_OUT = 3,   // data: const char*, the text written to the serial line
        NOTIFY_BEEP = 4,         // data: const SimBeepT*
    };

    virtual ~CObserver() = default;
    virtual void notify(int i_type, const void* i_data) = 0;
};

class CSimulatorCore {
public:
    static constexpr int FRAME_WIDTH = 280;
    static constexpr int FRAME_HEIGHT = 160;
    static constexpr std::size_t FRAME_BYTES = 5600; // 20 bands of 8 rows, one byte a column
    static constexpr std::uint16_t CONTROL_STOP = 12;
    static constexpr std::uint16_t CONTROL_SHOW_DIALOG = 2559;
    // Onboard timer ids travel in 8 bits; 0 is no timer.
    static constexpr std::uint32_t MAX_TIMER_ID = 255;

    using FrameT = std::array<std::uint8_t, FRAME_BYTES>;
    using PackageT = std::shared_ptr<const std::vector<std::uint8_t>>;

    // The one core, made on first use.
    static CSimulatorCore* getInstance();

    virtual ~CSimulatorCore();
    CSimulatorCore(const CSimulatorCore&) = delete;
    CSimulatorCore& operator=(const CSimulatorCore&) = delete;

    int init();
    // Hands the package to the onboard software and keeps it alive for as
    // long as the onboard software may read it. -1 while a worker runs
    // (a stop that timed out): the package in use then stays.
    int setPackage(PackageT i_package);
    const PackageT& getPackage() const { return m_package; }

    // 0 when the worker was started or already runs; -1 when no thread
    // could be made, or without a clock (the worker then runs without
    // onboard timers).
    int start(void* i_param = nullptr);
    // Asks the onboard software to stop and waits up to i_ms for the
    // worker. 0 when it ended (its exit code in o_pExitCode) or none ran;
    // 1 on time-out, the worker then still counts as running.
    int stop(int i_ms, int* o_pExitCode = nullptr);
    bool isRunning() const;

    int showDialog(std::int32_t i_id);
    std::int32_t getShowDialogId() const { return m_showDialogId.load(); }

    // Takes the record when it is of a known type (the caller's pointer is
    // then emptied); false and the record stays with the caller otherwise.
    bool post(std::unique_ptr<CSimRecord>&& io_record);
    void resetQueues();
    void drainQueues();

    // Copy into or out of the display frame; at most FRAME_BYTES bytes.
    // Return the number of bytes copied. Every write notifies NOTIFY_FRAME.
    std::size_t writeFrame(const std::uint8_t* i_pSrc, std::size_t i_length);
    std::size_t readFrame(std::uint8_t* o_pDst, std::size_t i_length) const;
    // Pixel (x, y) of a frame: byte x + 280 (y div 8), bit y mod 8 (bit 0 at
    // the top of the band), set = dark. Outside the display: false.
    static bool isDarkPixel(const std::uint8_t* i_pFrame, int i_x, int i_y);

    void registerObserver(CObserver* i_pObserver);
    void unregisterObserver(CObserver* i_pObserver);
    void notify(int i_type, const void* i_pData);
    void setIllumination(bool i_bOn);

    // The clock that runs the onboard timers and every time-out of the
    // simulated OS (the main frame's timers in the windows). Set it while no
    // worker runs; changing it drops the timers of the old one, so whoever
    // owns the clock clears it here before the clock goes. Without a clock
    // no onboard timer starts and time-outs fall back to real time.
    void setClock(plat::Clock* i_pClock);
    plat::Clock* getClock() const { return m_pClock.load(); }

    // Onboard timers: ids 1..255, reused once stopped. Every timer repeats
    // until stopped; the periodic flag is accepted for the interface.
    bool startTimer(std::uint32_t i_intervalMs, bool i_bPeriodic, std::uint32_t& o_id);
    // Also drops the expiries of that timer still queued, so that a reused
    // id never receives a stale one. False for a timer that does not run.
    bool stopTimer(std::uint32_t i_id);
    std::size_t runningTimerCount() const;

    // A posted measurement stays pending, readable, until Hz, V or a
    // measured value is read.
    bool isMeasurementPending() const;
    void clearMeasurementPending();
    CMeasRecord getMeasurement() const;
    // The theodolite model takes the posted measurement to evaluate it.
    CMeasRecord takeMeasurementToEvaluate();
    // A read of Hz, V or a measured value, or a distance measurement, took
    // the measurement: pending and notice end, but only for one the model
    // has evaluated. One posted since is not in the values the reader got:
    // it stays news for the event wait, or the model would never see it
    // and the next record would carry the sight before it.
    void consumeMeasurement();
    // Whether the event wait is still to report the posted measurement: set
    // by each post, cleared when the onboard event loop took it or when it
    // was read. The event wait watches this, not the pending measurement,
    // so that an unread one does not wake the loop again and again.
    bool isMeasurementNoticePending() const;
    void acknowledgeMeasurement();

    // Waits of the simulated OS (worker thread): index of the first
    // signalled event, or -1 when the time-out on the core's clock passed
    // first (negative time-out: no limit; 0: poll).
    int waitAny(std::span<plat::Event* const> i_events, std::int32_t i_timeoutMs);
    int waitAny(std::initializer_list<plat::Event*> i_events, std::int32_t i_timeoutMs)
    {
        return waitAny(std::span<plat::Event* const>(i_events.begin(), i_events.size()), i_timeoutMs);
    }

    // Host side: waits (at most i_realCapMs of real time, as a guard against
    // a hung worker) until the worker is blocked in a wait of the simulated
    // OS with nothing it waits for signalled, or has ended, or none runs.
    bool waitUntilIdle(int i_realCapMs = 10000);

    CMTRecordList<CKeyRecord>& getKeyQueue() { return m_keyQueue; }
    CMTRecordList<CSerialRecord>& getSerialQueue() { return m_serialQueue; }
    CMTRecordList<CControlRecord>& getControlQueue() { return m_controlQueue; }
    CMTRecordList<CTimerRecord>& getTimerQueue() { return m_timerQueue; }
    plat::Event& getMeasurementEvent() { return m_measEvent; }
    plat::Event& getMeasurementNoticeEvent() { return m_measNotice; }
    // Set from the moment a stop (control value 12) is posted until the next
    // start. The waits of the simulated OS that do not watch the control
    // source end on it as on their time-out: the instrument is switching
    // off and no more input comes, so a receive waiting in a loop of its own
    // gives up and the main loop takes the stop.
    plat::Event& getStopRequestEvent() { return m_stopRequest; }

private:
    CSimulatorCore();
    friend struct CoreGuard;

    struct TimerSlot {
        bool bActive = false;
        std::uint64_t generation = 0;
        plat::Clock::TimerId clockId = 0;
    };

    void onSimTimer(std::uint32_t i_id, std::uint64_t i_generation);
    void stopAllTimers();
    bool isIdleLocked() const;
    bool isWorkerActive() const;
    void reapEndedWorker(int* o_pExitCode);

    CMTRecordList<CKeyRecord> m_keyQueue;
    CMTRecordList<CSerialRecord> m_serialQueue;
    CMTRecordList<CControlRecord> m_controlQueue;
    CMTRecordList<CTimerRecord> m_timerQueue;

    mutable std::mutex m_measLock;
    CMeasRecord m_measurement;
    // False from a post until the theodolite model took the measurement.
    bool m_bMeasurementEvaluated = true;
    plat::Event m_measEvent;
    plat::Event m_measNotice;
    plat::Event m_stopRequest;

    std::atomic<std::int32_t> m_showDialogId{0};

    mutable std::mutex m_frameLock;
    FrameT m_frame{};

    std::mutex m_observerLock;
    CObserver* m_pObserver = nullptr;

    // Start and stop of the worker, and the package handed to it.
    mutable std::mutex m_controlLock;
    std::unique_ptr<plat::WorkerThread> m_pWorker;
    PackageT m_package;

    std::atomic<plat::Clock*> m_pClock{nullptr};
    mutable std::mutex m_timerLock;
    std::array<TimerSlot, MAX_TIMER_ID + 1> m_timers{}; // slot 0 unused
    std::uint32_t m_lastTimerId = 0;

    // Idle tracking of the worker for waitUntilIdle.
    mutable std::mutex m_idleLock;
    std::condition_variable m_idleChanged;
    bool m_bWorkerActive = false;
    bool m_bWorkerBlocked = false;
    std::vector<plat::Event*> m_blockedOn;
};
