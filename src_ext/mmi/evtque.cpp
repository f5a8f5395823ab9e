/*
 * Keeps event pointers in a ring buffer, first in, first out. put() writes behind the tail, get()
 * takes from the head and empties the slot, and peek() reads the head without taking it. The count
 * tells empty from full, and both indexes are -1 while the queue is empty. Nothing here deletes an
 * event.
 */
#include "lib_mmi/evtque.h"

#include "lib_mmi/event.h"
#include "plat/debug.h"

EventQueueC::EventQueueC() : m_evtBuf{}, m_headEvtIdx(-1), m_tailEvtIdx(-1), m_sCount(0)
{
    QUARLO_ASSERT(true == isValid ());
}

EventQueueC::~EventQueueC()
{
    QUARLO_ASSERT(true == isValid ());
}

bool EventQueueC::put(EventC* i_pEvt)
{
    QUARLO_ASSERT(true == isValid ());
    const bool bPre = i_pEvt != nullptr;
    if (!QUARLO_ASSERT(true == bPre)) {
        return false;
    }
    if (isFull()) {
        QUARLO_ASSERT(false);
        return false;
    }
    // From -1 the first event lands in slot 0; from slot EVQ_MAX_ELEMENTS - 1 the tail wraps to 0.
    m_tailEvtIdx = static_cast<std::int16_t>((m_tailEvtIdx + 1) % EVQ_MAX_ELEMENTS);
    QUARLO_ASSERT(m_tailEvtIdx >= 0 && m_tailEvtIdx < EVQ_MAX_ELEMENTS);
    QUARLO_ASSERT(NULL == m_evtBuf[m_tailEvtIdx]);
    m_evtBuf[m_tailEvtIdx] = i_pEvt;
    ++m_sCount;
    // The head was -1 until now and must point to the only event.
    if (m_sCount == 1) {
        m_headEvtIdx = m_tailEvtIdx;
    }
    QUARLO_ASSERT(true == isValid ());
    return true;
}

EventC* EventQueueC::get()
{
    QUARLO_ASSERT(true == isValid ());
    if (m_sCount == 0) {
        return nullptr;
    }
    if (!QUARLO_ASSERT(m_headEvtIdx >= 0 && m_headEvtIdx < EVQ_MAX_ELEMENTS)) {
        return nullptr;
    }
    EventC* const pEvt = m_evtBuf[m_headEvtIdx];
    QUARLO_ASSERT(NULL != m_evtBuf[m_headEvtIdx]);
    // A free slot must be null: put() asserts it, and isValid() counts the occupied slots by it.
    m_evtBuf[m_headEvtIdx] = nullptr;
    m_headEvtIdx = static_cast<std::int16_t>((m_headEvtIdx + 1) % EVQ_MAX_ELEMENTS);
    --m_sCount;
    // Without this reset the head would stand one slot past the tail, and isValid() would fail for
    // the empty queue.
    if (m_sCount == 0) {
        m_headEvtIdx = -1;
        m_tailEvtIdx = -1;
    }
    QUARLO_ASSERT(true == isValid ());
    return pEvt;
}

EventC* EventQueueC::peek() const
{
    QUARLO_ASSERT(true == isValid ());
    if (m_sCount == 0) {
        return nullptr;
    }
    if (!QUARLO_ASSERT(m_headEvtIdx >= 0 && m_headEvtIdx < EVQ_MAX_ELEMENTS)) {
        return nullptr;
    }
    QUARLO_ASSERT(NULL != m_evtBuf[m_headEvtIdx]);
    return m_evtBuf[m_headEvtIdx];
}

bool EventQueueC::isEmpty() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_sCount == 0;
}

bool EventQueueC::isFull() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_sCount > EVQ_MAX_ELEMENTS - 1;
}

bool EventQueueC::isValid() const
{
    // Each part is checked and reported on its own, so that the report says
    // which one broke.
    bool bAll = true;
    auto check = [&bAll](bool bRet) {
        QUARLO_ASSERT(true == bRet);
        bAll = bAll && bRet;
    };
    check(m_headEvtIdx >= -1 && m_headEvtIdx < EVQ_MAX_ELEMENTS);
    check(m_tailEvtIdx >= -1 && m_tailEvtIdx < EVQ_MAX_ELEMENTS);
    check(m_sCount >= 0 && m_sCount < EVQ_MAX_ELEMENTS + 1);
    if (m_sCount == 0) {
        check(m_headEvtIdx == -1 && m_tailEvtIdx == -1);
    } else if (m_sCount == 1) {
        check(m_headEvtIdx == m_tailEvtIdx);
    }
    std::int16_t sOccupied = 0;
    for (std::int16_t i = 0; i < EVQ_MAX_ELEMENTS; ++i) {
        if (m_evtBuf[i] != nullptr) {
            ++sOccupied;
            // This calls into the event itself, so a queued event must stay alive until get() has
            // taken it out.
            check(m_evtBuf[i]->isValid());
        } else {
            // An index of -1 matches no slot, so an empty queue passes.
            check(i != m_headEvtIdx && i != m_tailEvtIdx);
        }
    }
    check(sOccupied == m_sCount);
    return bAll;
}
