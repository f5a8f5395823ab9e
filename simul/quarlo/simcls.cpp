/*
 * Runs the onboard software on a worker thread and carries data between it and the rest of the
 * program. Keys, serial data, control requests and timer expiries go through queues, a measurement
 * through a single slot, the display through a frame buffer whose changes are told to one
 * observer. Starting, stopping and changing the package exclude each other through m_controlLock,
 * while the other state has locks of its own. Timers and timed waits use the clock given to
 * setClock. The worker's waits are recorded under m_idleLock, which lets waitUntilIdle tell when
 * it has nothing left to do.
 */
#include "quarlo/simcls.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "plat/debug.h"
#include "sim/theosim.h"

namespace {

// The default id matches no running thread, so without a worker the test below is false for
// everyone.
std::atomic<std::thread::id> s_workerThreadId;

bool isWorkerThread()
{
    return s_workerThreadId.load() == std::this_thread::get_id();
}

// The cast is unchecked: the caller must have looked at getType first. Ownership moves to the
// result and io_record is left empty.
template <class RecordT>
std::unique_ptr<RecordT> downcast(std::unique_ptr<CSimRecord>& io_record)
{
    return std::unique_ptr<RecordT>(static_cast<RecordT*>(io_record.release()));
}

} // namespace

// Deletes the core at exit, unless a worker that would not stop still uses
// it: then the process ends with the core left alone.
struct CoreGuard {
    CSimulatorCore* pCore = new CSimulatorCore();
    ~CoreGuard()
    {
        if (pCore->stop(3000) == 0) {
            delete pCore;
        }
    }
};

CSimulatorCore* CSimulatorCore::getInstance()
{
    // Built by the first call and destroyed at exit, when the guard stops the worker.
    static CoreGuard s_guard;
    return s_guard.pCore;
}

// The events are manual-reset: they stay set until someone resets them, so looking at one does not
// use it up.
CSimulatorCore::CSimulatorCore()
    : m_keyQueue(10, true), m_serialQueue(10, true), m_controlQueue(10, true), m_timerQueue(10, true),
      m_measEvent(plat::Event::Reset::MANUAL),
      m_measNotice(plat::Event::Reset::MANUAL),
      m_stopRequest(plat::Event::Reset::MANUAL)
{
}

CSimulatorCore::~CSimulatorCore()
{
    // The clock must not call back into a core that is gone.
    stopAllTimers();
}

int CSimulatorCore::init()
{
    return TheoSimInit() == 0 ? 0 : -1;
}

int CSimulatorCore::setPackage(PackageT i_package)
{
    // Held from the check to the swap, so that no start can slip in between.
    std::lock_guard<std::mutex> lock(m_controlLock);
    // The MMI reads the package in place; it may only change under a halted
    // onboard software, and the one in use must outlive the worker.
    if (!QUARLO_ASSERT(m_pWorker == nullptr || !isWorkerActive())) {
        return -1;
    }
    // No package is passed on as a null pointer with size 0.
    const std::uint8_t* pData = i_package ? i_package->data() : nullptr;
    const std::size_t size = i_package ? i_package->size() : 0;
    if (TheoSimSetPackage(pData, size) != 0) {
        return -1;
    }
    // Replaced only after the onboard software has accepted the new package; on failure the core
    // goes on holding the old one.
    m_package = std::move(i_package);
    return 0;
}

// Takes m_idleLock itself, so a caller must not hold it already. Callers that hold m_controlLock
// are fine: that lock is taken first, this one second.
bool CSimulatorCore::isWorkerActive() const
{
    std::lock_guard<std::mutex> idle(m_idleLock);
    return m_bWorkerActive;
}

// The caller holds m_controlLock. A worker that is still active is left alone and the exit code is
// not written.
void CSimulatorCore::reapEndedWorker(int* o_pExitCode)
{
    // A worker that is no longer active has returned from its body; the
    // join only waits for its thread to finish.
    if (m_pWorker != nullptr && !isWorkerActive()) {
        m_pWorker->join(plat::WAIT_FOREVER);
        if (o_pExitCode != nullptr) {
            *o_pExitCode = m_pWorker->exitCode();
        }
        m_pWorker.reset();
    }
}

int CSimulatorCore::start(void* /*i_param*/)
{
    std::lock_guard<std::mutex> lock(m_controlLock);
    // A worker that ended by itself (switch-off) makes way for a new one.
    reapEndedWorker(nullptr);
    // A start while the worker runs changes nothing and counts as success.
    if (m_pWorker != nullptr) {
        return 0;
    }
    {
        std::lock_guard<std::mutex> idle(m_idleLock);
        // Set before the thread exists: a worker that ends at once clears the flag, and setting it
        // afterwards would leave it marked active for good.
        m_bWorkerActive = true;
        m_bWorkerBlocked = false;
        m_blockedOn.clear();
    }
    // The event keeps its state after a stop, so without the reset the new run would find the old
    // request.
    m_stopRequest.reset();
    m_pWorker = plat::WorkerThread::start([this] {
        // Stored by the worker itself before it enters the onboard software, so that its first
        // wait is already recognised as the worker's.
        s_workerThreadId = std::this_thread::get_id();
        const int exitCode = TheoSimRun();
        // Thread ids can be reused, so a later thread must not be taken for the worker.
        s_workerThreadId = std::thread::id();
        {
            std::lock_guard<std::mutex> idle(m_idleLock);
            m_bWorkerActive = false;
            m_bWorkerBlocked = false;
            m_blockedOn.clear();
        }
        // An ended worker counts as idle, so anyone in waitUntilIdle has to look again.
        m_idleChanged.notify_all();
        return exitCode;
    });
    if (m_pWorker == nullptr) {
        // No thread was created, so nobody else will clear the flag.
        std::lock_guard<std::mutex> idle(m_idleLock);
        m_bWorkerActive = false;
        return -1;
    }
    if (!QUARLO_ASSERT(m_pClock.load() != nullptr)) {
        return -1;
    }
    return 0;
}

// Gives 0 when no worker is left and 1 when it still runs; the worker is then kept, so stop can be
// called again. m_controlLock is held during the join, so a worker that calls isRunning or start
// meanwhile blocks until the join gives up. The exit code is written only when a worker was
// joined.
int CSimulatorCore::stop(int i_ms, int* o_pExitCode)
{
    std::lock_guard<std::mutex> lock(m_controlLock);
    if (m_pWorker == nullptr) {
        return 0;
    }
    if (!isWorkerActive()) {
        // No stop request for a worker that is gone: it would be left
        // queued and end the next start at once.
        reapEndedWorker(o_pExitCode);
        return 0;
    }
    // A thread that joins itself would wait for its own end.
    if (!QUARLO_ASSERT(!m_pWorker->isCurrentThread())) {
        return 1;
    }
    // The record is queued before the event is set, so whoever wakes on the event finds it.
    m_controlQueue.put(std::make_unique<CControlRecord>(CONTROL_STOP));
    m_stopRequest.set();
    if (!m_pWorker->join(i_ms)) {
        return 1;
    }
    if (o_pExitCode != nullptr) {
        *o_pExitCode = m_pWorker->exitCode();
    }
    m_pWorker.reset();
    return 0;
}

bool CSimulatorCore::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_controlLock);
    // A worker that ended by itself keeps its object until the next start or stop, so the pointer
    // alone does not mean running.
    return m_pWorker != nullptr && isWorkerActive();
}

int CSimulatorCore::showDialog(std::int32_t i_id)
{
    // The record carries no id, so the id must be in place before the record can be read.
    m_showDialogId = i_id;
    m_controlQueue.put(std::make_unique<CControlRecord>(CONTROL_SHOW_DIALOG));
    return 0;
}

// Takes the record over when its type is known. For null or an unknown type it gives false and
// leaves the record with the caller.
bool CSimulatorCore::post(std::unique_ptr<CSimRecord>&& io_record)
{
    if (io_record == nullptr) {
        return false;
    }
    switch (io_record->getType()) {
    case CSimRecord::TYPE_KEY:
        m_keyQueue.put(downcast<CKeyRecord>(io_record));
        return true;
    case CSimRecord::TYPE_SERIAL:
        m_serialQueue.put(downcast<CSerialRecord>(io_record));
        return true;
    case CSimRecord::TYPE_CONTROL: {
        // Read before the downcast, which empties io_record.
        const bool bStop = static_cast<const CControlRecord&>(*io_record).getValue() == CONTROL_STOP;
        m_controlQueue.put(downcast<CControlRecord>(io_record));
        if (bStop) {
            m_stopRequest.set();
        }
        return true;
    }
    case CSimRecord::TYPE_MEASUREMENT: {
        // Only the latest measurement is kept; an unread one is overwritten.
        std::unique_ptr<CMeasRecord> record = downcast<CMeasRecord>(io_record);
        {
            std::lock_guard<std::mutex> lock(m_measLock);
            m_measurement = *record;
            // Marks the new measurement as not yet taken, so a consumeMeasurement meant for the
            // previous one does not clear its events.
            m_bMeasurementEvaluated = false;
            m_measEvent.set();
            m_measNotice.set();
        }
        return true;
    }
    case CSimRecord::TYPE_TIMER: {
        // A timer whose earlier expiry is still unread gets no second one.
        std::unique_ptr<CTimerRecord> record = downcast<CTimerRecord>(io_record);
        // Only the low 16 bits identify the timer: 0x10003 and 3 count as the same.
        const std::uint32_t low16 = record->getTimerId() & 0xFFFFu;
        const bool bAppended = m_timerQueue.AddTailUnless(record.get(), [low16](const void* i_queued) {
            return (static_cast<const CTimerRecord*>(i_queued)->getTimerId() & 0xFFFFu) == low16;
        });
        // The queue owns the record only if it was appended; otherwise the unique_ptr deletes it.
        // Either way an expiry is waiting, so the result is true.
        if (bAppended) {
            record.release();
        }
        return true;
    }
    default:
        return false;
    }
}

void CSimulatorCore::resetQueues()
{
    TheoSimReset();
    // Drained last, so that anything queued during the reset goes too.
    drainQueues();
}

// The measurement slot and its events are not touched here.
void CSimulatorCore::drainQueues()
{
    m_keyQueue.deleteAll();
    m_controlQueue.deleteAll();
    m_serialQueue.deleteAll();
    m_timerQueue.deleteAll();
}

// A frame shorter than FRAME_BYTES replaces only the beginning and leaves the rest of the old
// frame; a longer one is cut. The observer is notified even when nothing was copied.
std::size_t CSimulatorCore::writeFrame(const std::uint8_t* i_pSrc, std::size_t i_length)
{
    std::size_t length = std::min(i_length, FRAME_BYTES);
    if (!QUARLO_ASSERT(i_pSrc != nullptr || length == 0)) {
        length = 0;
    }
    {
        std::lock_guard<std::mutex> lock(m_frameLock);
        if (length > 0) {
            std::memcpy(m_frame.data(), i_pSrc, length);
        }
    }
    // Sent after the frame lock is released, because the observer answers by calling readFrame,
    // which takes that lock.
    notify(CObserver::NOTIFY_FRAME, nullptr);
    return length;
}

// Gives the number of bytes copied; a destination larger than the frame keeps its remaining bytes.
std::size_t CSimulatorCore::readFrame(std::uint8_t* o_pDst, std::size_t i_length) const
{
    std::size_t length = std::min(i_length, FRAME_BYTES);
    if (!QUARLO_ASSERT(o_pDst != nullptr || length == 0)) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_frameLock);
    if (length > 0) {
        std::memcpy(o_pDst, m_frame.data(), length);
    }
    return length;
}

// The pointer must lead to a whole frame, since only the coordinates are checked. Pixel (5, 10) is
// bit 2 of byte FRAME_WIDTH + 5.
bool CSimulatorCore::isDarkPixel(const std::uint8_t* i_pFrame, int i_x, int i_y)
{
    if (i_pFrame == nullptr || i_x < 0 || i_x >= FRAME_WIDTH || i_y < 0 || i_y >= FRAME_HEIGHT) {
        return false;
    }
    return ((i_pFrame[i_x + FRAME_WIDTH * (i_y / 8)] >> (i_y % 8)) & 1) != 0;
}

void CSimulatorCore::registerObserver(CObserver* i_pObserver)
{
    std::lock_guard<std::mutex> lock(m_observerLock);
    QUARLO_ASSERT(m_pObserver == nullptr);
    // There is room for one observer: a second registration is reported but still replaces the
    // first.
    m_pObserver = i_pObserver;
}

void CSimulatorCore::unregisterObserver(CObserver* i_pObserver)
{
    std::lock_guard<std::mutex> lock(m_observerLock);
    // A stale observer must not unhook the one that replaced it.
    if (QUARLO_ASSERT(m_pObserver == i_pObserver)) {
        m_pObserver = nullptr;
    }
}

// The observer runs on the calling thread. It must not cause another notification from there, for
// instance through writeFrame, as the lock is not recursive.
void CSimulatorCore::notify(int i_type, const void* i_pData)
{
    // Held while notifying, so that an observer unregistered on return is
    // never called again.
    std::lock_guard<std::mutex> lock(m_observerLock);
    if (m_pObserver != nullptr) {
        m_pObserver->notify(i_type, i_pData);
    }
}

void CSimulatorCore::setIllumination(bool i_bOn)
{
    const std::uint32_t flag = i_bOn ? 1 : 0;
    // The flag lives only for this call, so an observer has to copy the value, not keep the
    // pointer.
    notify(CObserver::NOTIFY_ILLUMINATION, &flag);
}

void CSimulatorCore::setClock(plat::Clock* i_pClock)
{
    if (m_pClock.load() == i_pClock) {
        return;
    }
    // Done while m_pClock still names the old clock, since the running timers have to be stopped
    // there.
    stopAllTimers();
    m_pClock = i_pClock;
}

// Claims a slot under the lock, starts the clock's timer without it, then locks again to store the
// clock's id. The clock timer is periodic whatever the caller asks for. o_id is nonzero only on
// success.
bool CSimulatorCore::startTimer(std::uint32_t i_intervalMs, bool /*i_bPeriodic*/, std::uint32_t& o_id)
{
    o_id = 0;
    plat::Clock* pClock = m_pClock.load();
    if (pClock == nullptr) {
        return false;
    }
    std::uint32_t id = 0;
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        // Round robin from the last id given, so that a freed id is reused
        // as late as possible.
        for (std::uint32_t n = 1; n <= MAX_TIMER_ID && id == 0; ++n) {
            // Candidates run from 1 to MAX_TIMER_ID, with 1 following the highest; 0 is left out
            // because it stands for no timer.
            const std::uint32_t candidate = (m_lastTimerId + n - 1) % MAX_TIMER_ID + 1;
            if (!m_timers[candidate].bActive) {
                id = candidate;
            }
        }
        if (id == 0) {
            return false;
        }
        TimerSlot& slot = m_timers[id];
        slot.bActive = true;
        slot.clockId = 0;
        // Tells this use of the slot from earlier ones, so a late callback of a former timer with
        // the same id does not match.
        generation = ++slot.generation;
        m_lastTimerId = id;
    }
    // The clock is called outside the timer lock: its callback takes that lock.
    const plat::Clock::TimerId clockId =
        pClock->startTimer(i_intervalMs, true, [this, id, generation] { onSimTimer(id, generation); });
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        TimerSlot& slot = m_timers[id];
        // While the lock was open, the slot may have been stopped or even given to another timer.
        const bool bStillOurs = slot.bActive && slot.generation == generation;
        if (clockId != 0 && bStillOurs) {
            slot.clockId = clockId;
            o_id = id;
            return true;
        }
        if (bStillOurs) {
            slot.bActive = false;
        }
    }
    // The slot was lost in the meantime and holds no trace of this clock timer, so it has to be
    // stopped here.
    if (clockId != 0) {
        pClock->stopTimer(clockId);
    }
    return false;
}

bool CSimulatorCore::stopTimer(std::uint32_t i_id)
{
    if (i_id == 0 || i_id > MAX_TIMER_ID) {
        return false;
    }
    plat::Clock::TimerId clockId = 0;
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        TimerSlot& slot = m_timers[i_id];
        if (!slot.bActive) {
            return false;
        }
        slot.bActive = false;
        clockId = slot.clockId;
        slot.clockId = 0;
        // Removes expiries not yet read, so that a later timer with the same id does not inherit
        // them.
        m_timerQueue.eraseIf([i_id](const CTimerRecord& i_record) { return (i_record.getTimerId() & 0xFFFFu) == i_id; });
    }
    plat::Clock* pClock = m_pClock.load();
    // The clock id is still 0 when startTimer has not stored it yet; startTimer then notices the
    // loss of the slot and stops the clock timer itself.
    if (pClock != nullptr && clockId != 0) {
        pClock->stopTimer(clockId);
    }
    return true;
}

std::size_t CSimulatorCore::runningTimerCount() const
{
    std::lock_guard<std::mutex> lock(m_timerLock);
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const TimerSlot& i_slot) { return i_slot.bActive; }));
}

void CSimulatorCore::onSimTimer(std::uint32_t i_id, std::uint64_t i_generation)
{
    std::lock_guard<std::mutex> lock(m_timerLock);
    const TimerSlot& slot = m_timers[i_id];
    // An expiry that raced with the stop of its timer is dropped.
    if (!slot.bActive || slot.generation != i_generation) {
        return;
    }
    // Posted under the timer lock: a concurrent stopTimer either finds the record in the queue and
    // erases it, or has already made the check above fail.
    std::unique_ptr<CSimRecord> record = std::make_unique<CTimerRecord>(i_id);
    post(std::move(record));
}

void CSimulatorCore::stopAllTimers()
{
    // The ids are collected first and stopped after the lock is released, because the clock's
    // callback takes the same lock.
    std::vector<plat::Clock::TimerId> clockIds;
    {
        std::lock_guard<std::mutex> lock(m_timerLock);
        for (TimerSlot& slot : m_timers) {
            if (slot.bActive && slot.clockId != 0) {
                clockIds.push_back(slot.clockId);
            }
            slot.bActive = false;
            slot.clockId = 0;
        }
        m_timerQueue.deleteAll();
    }
    plat::Clock* pClock = m_pClock.load();
    if (pClock != nullptr) {
        for (plat::Clock::TimerId clockId : clockIds) {
            pClock->stopTimer(clockId);
        }
    }
}

bool CSimulatorCore::isMeasurementPending() const
{
    return m_measEvent.isSet();
}

void CSimulatorCore::clearMeasurementPending()
{
    std::lock_guard<std::mutex> lock(m_measLock);
    m_bMeasurementEvaluated = true;
    m_measEvent.reset();
    m_measNotice.reset();
}

// Clears the events only if the current measurement was taken. If A is taken and B arrives before
// this call, B stays pending.
void CSimulatorCore::consumeMeasurement()
{
    std::lock_guard<std::mutex> lock(m_measLock);
    if (m_bMeasurementEvaluated) {
        m_measEvent.reset();
        m_measNotice.reset();
    }
}

// Marks the measurement as taken but leaves the events set until consumeMeasurement.
CMeasRecord CSimulatorCore::takeMeasurementToEvaluate()
{
    std::lock_guard<std::mutex> lock(m_measLock);
    m_bMeasurementEvaluated = true;
    return m_measurement;
}

bool CSimulatorCore::isMeasurementNoticePending() const
{
    return m_measNotice.isSet();
}

void CSimulatorCore::acknowledgeMeasurement()
{
    // Only the notice goes; the measurement itself stays pending.
    m_measNotice.reset();
}

CMeasRecord CSimulatorCore::getMeasurement() const
{
    std::lock_guard<std::mutex> lock(m_measLock);
    return m_measurement;
}

// Gives the index of the event within i_events, or -1 on time-out. A time-out of 0 only polls, a
// negative one waits without limit.
int CSimulatorCore::waitAny(std::span<plat::Event* const> i_events, std::int32_t i_timeoutMs)
{
    if (i_timeoutMs == 0) {
        return plat::waitAny(i_events, 0);
    }
    std::vector<plat::Event*> events(i_events.begin(), i_events.end());
    // The time-out is one more event, set by a one-shot timer of the clock.
    auto deadline = std::make_shared<plat::Event>(plat::Event::Reset::MANUAL);
    plat::Clock* pClock = m_pClock.load();
    plat::Clock::TimerId timer = 0;
    int realTimeoutMs = plat::WAIT_FOREVER;
    if (i_timeoutMs > 0) {
        if (pClock != nullptr) {
            // The callback shares ownership of the event, so one that fires after this method has
            // returned still sets a live object.
            timer = pClock->startTimer(static_cast<std::uint32_t>(i_timeoutMs), false, [deadline] { deadline->set(); });
            if (timer == 0) {
                // The clock gave no timer, so the time-out counts as expired instead of never
                // coming.
                deadline->set();
            }
            events.push_back(deadline.get());
        } else {
            // Without a clock there is only real time.
            realTimeoutMs = i_timeoutMs;
        }
    }

    // Waits of other threads say nothing about whether the onboard software is idle.
    const bool bTracked = isWorkerThread();
    if (bTracked) {
        {
            std::lock_guard<std::mutex> idle(m_idleLock);
            m_bWorkerBlocked = true;
            // The list includes the time-out event, so the worker stops counting as idle as soon
            // as its time is up.
            m_blockedOn = events;
        }
        m_idleChanged.notify_all();
    }
    const int index = plat::waitAny(events, realTimeoutMs);
    if (bTracked) {
        {
            std::lock_guard<std::mutex> idle(m_idleLock);
            m_bWorkerBlocked = false;
            // Cleared before returning, because isIdleLocked follows these pointers and the events
            // may not outlive the call.
            m_blockedOn.clear();
        }
        m_idleChanged.notify_all();
    }
    if (timer != 0) {
        pClock->stopTimer(timer);
    }
    // The time-out event sits behind the caller's: with two events it has index 2, which becomes
    // -1.
    return index >= 0 && static_cast<std::size_t>(index) < i_events.size() ? index : -1;
}

// The caller holds m_idleLock.
bool CSimulatorCore::isIdleLocked() const
{
    if (!m_bWorkerActive) {
        return true;
    }
    // A blocked worker with one of its events already set is about to wake, so it is not idle.
    return m_bWorkerBlocked &&
           std::none_of(m_blockedOn.begin(), m_blockedOn.end(), [](const plat::Event* i_pEvent) { return i_pEvent->isSet(); });
}

bool CSimulatorCore::waitUntilIdle(int i_realCapMs)
{
    std::unique_lock<std::mutex> idle(m_idleLock);
    // The condition is tested before waiting, so an idle core returns at once. False means the cap
    // ran out; it counts real time, not the time of the clock.
    return m_idleChanged.wait_for(idle, std::chrono::milliseconds(i_realCapMs), [this] { return isIdleLocked(); });
}
