// Thread-safe pointer list with an event that is signalled while the list
// holds elements, so that a thread can block on several lists at once.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "plat/sync.h"

class CMTPtrList {
public:
    using Position = std::optional<std::list<void*>::const_iterator>;

    // The block size is an allocation hint of the original list and is
    // kept for the interface only.
    explicit CMTPtrList(int i_blockSize = 10, bool i_bManualReset = true);
    // Elements are not deleted: the owner drains the list first.
    virtual ~CMTPtrList() = default;
    CMTPtrList(const CMTPtrList&) = delete;
    CMTPtrList& operator=(const CMTPtrList&) = delete;

    bool isValid() const;

    int GetCount() const;
    bool IsEmpty() const;

    // The operations below wait up to i_waitMs for the event (0 polls,
    // plat::WAIT_FOREVER waits without limit) and give none when the list
    // stayed empty.
    void* GetHead(int i_waitMs = 0);
    void* GetTail(int i_waitMs = 0);
    // Searches after i_startAfter, or from the head without it. A position
    // stays valid until its element is removed.
    Position Find(const void* i_element, Position i_startAfter = std::nullopt, int i_waitMs = 0);
    Position GetHeadPosition(int i_waitMs = 0);
    // The element at io_pos; io_pos moves to the next one (none at the end).
    void* GetNext(Position& io_pos, int i_waitMs = 0);
    void* RemoveHead(int i_waitMs = 0);
    void* RemoveTail(int i_waitMs = 0);

    void AddHead(void* i_element);
    void AddTail(void* i_element);
    // Empties the list without deleting the elements.
    void RemoveAll();

    // Appends unless an element already queued matches, in one locked step
    // (a walk with GetNext would race with the reader). True when appended.
    bool AddTailUnless(void* i_element, const std::function<bool(const void*)>& i_matches);
    // Removes every matching element in one locked step and returns them.
    std::vector<void*> RemoveIf(const std::function<bool(const void*)>& i_matches);

    plat::Event& GetEvent() { return m_event; }

private:
    bool waitForElements(int i_waitMs);
    // Keeps the invariant: the event is signalled exactly when the list is
    // not empty. Called with m_pCriticalSection held.
    void updateEvent();

    std::list<void*> m_list;
    std::unique_ptr<std::mutex> m_pCriticalSection;
    plat::Event m_event;
};

// Typed view of a list of heap records: casts, and owns what it holds, so
// records still queued when the list goes are deleted.
template <class RecordT>
class CMTRecordList : public CMTPtrList {
public:
    using CMTPtrList::CMTPtrList;
    ~CMTRecordList() override { deleteAll(); }

    void put(std::unique_ptr<RecordT> i_record) { AddTail(i_record.release()); }

    std::unique_ptr<RecordT> take(int i_waitMs = 0)
    {
        return std::unique_ptr<RecordT>(static_cast<RecordT*>(RemoveHead(i_waitMs)));
    }

    // Removes and deletes every record.
    void deleteAll()
    {
        while (take() != nullptr) {
        }
    }

    // Removes and deletes the records that match; returns how many.
    std::size_t eraseIf(const std::function<bool(const RecordT&)>& i_matches)
    {
        std::vector<void*> removed =
            RemoveIf([&](const void* i_element) { return i_matches(*static_cast<const RecordT*>(i_element)); });
        for (void* element : removed) {
            delete static_cast<RecordT*>(element);
        }
        return removed.size();
    }
};
