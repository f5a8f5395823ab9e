/*
 * Keeps a list of untyped pointers shared between threads, with a mutex around the list and an
 * event that tells readers it holds something. Readers wait on the event without the lock, then
 * lock and look again, since another reader may have emptied the list in between. Whoever reads or
 * changes elements brings the event back in line before unlocking. The list never deletes what its
 * pointers refer to.
 */
#include "quarlo/mtlistvp.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "plat/debug.h"

// The block size is ignored. A failed allocation of the mutex leaves a null pointer for isValid()
// to report; every method that locks needs it non-null.
CMTPtrList::CMTPtrList(int /*i_blockSize*/, bool i_bManualReset)
    : m_pCriticalSection(new (std::nothrow) std::mutex),
      m_event(i_bManualReset ? plat::Event::Reset::MANUAL : plat::Event::Reset::AUTO)
{
    QUARLO_ASSERT(isValid());
}

bool CMTPtrList::isValid() const
{
    return m_pCriticalSection != nullptr;
}

int CMTPtrList::GetCount() const
{
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    return static_cast<int>(m_list.size());
}

bool CMTPtrList::IsEmpty() const
{
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    return m_list.empty();
}

bool CMTPtrList::waitForElements(int i_waitMs)
{
    // Outside the lock, so that a poster is never held up by a waiting reader.
    return m_event.wait(i_waitMs);
}

// Call with the lock held. Setting the event again while elements remain matters in auto-reset
// mode, where a successful wait uses up the signal and the next reader would otherwise keep
// waiting.
void CMTPtrList::updateEvent()
{
    if (m_list.empty()) {
        m_event.reset();
    } else {
        m_event.set();
    }
}

// Leaves the element in the list. Null means a timeout, a list emptied meanwhile or a stored null
// pointer.
void* CMTPtrList::GetHead(int i_waitMs)
{
    if (!waitForElements(i_waitMs)) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    updateEvent();
    return m_list.empty() ? nullptr : m_list.front();
}

void* CMTPtrList::GetTail(int i_waitMs)
{
    if (!waitForElements(i_waitMs)) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    updateEvent();
    return m_list.empty() ? nullptr : m_list.back();
}

CMTPtrList::Position CMTPtrList::Find(const void* i_element, Position i_startAfter, int i_waitMs)
{
    if (!waitForElements(i_waitMs)) {
        return std::nullopt;
    }
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    updateEvent();
    // Starting behind the given position lets a caller pass each result back in to find duplicates
    // in turn.
    auto from = i_startAfter ? std::next(*i_startAfter) : m_list.cbegin();
    auto found = std::find(from, m_list.cend(), i_element);
    if (found == m_list.cend()) {
        return std::nullopt;
    }
    return found;
}

CMTPtrList::Position CMTPtrList::GetHeadPosition(int i_waitMs)
{
    if (!waitForElements(i_waitMs)) {
        return std::nullopt;
    }
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    updateEvent();
    if (m_list.empty()) {
        return std::nullopt;
    }
    return m_list.cbegin();
}

void* CMTPtrList::GetNext(Position& io_pos, int i_waitMs)
{
    if (!io_pos || !waitForElements(i_waitMs)) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    updateEvent();
    void* element = **io_pos;
    auto next = std::next(*io_pos);
    // The position must still refer to an element of this list. It becomes empty after the last
    // one, which ends a walk; a timeout leaves it unchanged.
    io_pos = next == m_list.cend() ? Position() : Position(next);
    return element;
}

void* CMTPtrList::RemoveHead(int i_waitMs)
{
    if (!waitForElements(i_waitMs)) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    void* element = nullptr;
    if (!m_list.empty()) {
        element = m_list.front();
        m_list.pop_front();
    }
    // After the removal, so that taking the last element clears the event.
    updateEvent();
    return element;
}

void* CMTPtrList::RemoveTail(int i_waitMs)
{
    if (!waitForElements(i_waitMs)) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    void* element = nullptr;
    if (!m_list.empty()) {
        element = m_list.back();
        m_list.pop_back();
    }
    updateEvent();
    return element;
}

void CMTPtrList::AddHead(void* i_element)
{
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    m_list.push_front(i_element);
    updateEvent();
}

void CMTPtrList::AddTail(void* i_element)
{
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    m_list.push_back(i_element);
    updateEvent();
}

void CMTPtrList::RemoveAll()
{
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    m_list.clear();
    updateEvent();
}

// Search and append share one lock, so two posters cannot both add a match. The predicate runs
// under that lock and must not call back into this list.
bool CMTPtrList::AddTailUnless(void* i_element, const std::function<bool(const void*)>& i_matches)
{
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    const bool bFound = std::any_of(m_list.cbegin(), m_list.cend(), i_matches);
    if (!bFound) {
        m_list.push_back(i_element);
    }
    updateEvent();
    return !bFound;
}

// Returns the removed pointers in list order, so that the caller can still dispose of them.
std::vector<void*> CMTPtrList::RemoveIf(const std::function<bool(const void*)>& i_matches)
{
    std::vector<void*> removed;
    std::lock_guard<std::mutex> lock(*m_pCriticalSection);
    for (auto it = m_list.begin(); it != m_list.end();) {
        if (i_matches(*it)) {
            removed.push_back(*it);
            it = m_list.erase(it);
        } else {
            ++it;
        }
    }
    updateEvent();
    return removed;
}
