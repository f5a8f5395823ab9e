// The MMI's own event queue: a small ring into which MMI objects and programs
// put events for later (an editor feeding a cursor key back, a program that
// queues a switch-off). The event control drains it before it asks the
// instrument OS for input.
#pragma once

#include <cstdint>

class EventC;

class EventQueueC {
public:
    static constexpr std::int16_t EVQ_MAX_ELEMENTS = 4;

    EventQueueC();
    ~EventQueueC();
    EventQueueC(const EventQueueC&) = delete;
    EventQueueC& operator=(const EventQueueC&) = delete;

    // Takes ownership of the event when it is queued. False on a full queue
    // or without an event: the event then stays with the caller, who must
    // delete it (the event pool is no bigger than the queue).
    bool put(EventC* i_pEvt);
    // The oldest event, now owned by the caller; none when empty.
    EventC* get();
    // The oldest event, still queued; none when empty.
    EventC* peek() const;

    bool isEmpty() const;
    bool isFull() const;
    std::int16_t getCount() const { return m_sCount; }

    bool isValid() const;

private:
    EventC* m_evtBuf[EVQ_MAX_ELEMENTS];
    std::int16_t m_headEvtIdx;
    std::int16_t m_tailEvtIdx;
    std::int16_t m_sCount;
};
