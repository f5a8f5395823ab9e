// Fixed-capacity stacks of object pointers: the dialog stack of an
// application and the application stack of the root. A stack does not own
// what it holds.
#pragma once

#include <cstdint>

// The stack over slots that its user provides.
class StackC {
public:
    // io_apSlots: i_capacity slots, which the stack clears.
    StackC(void** io_apSlots, std::int16_t i_capacity);
    ~StackC();
    StackC(const StackC&) = delete;
    StackC& operator=(const StackC&) = delete;

    // On a full stack, or for none, nothing is stored and the answer is false.
    bool push(void* i_p);
    // The top entry, or none when empty.
    void* pop();
    void* top() const;
    // The entry at i_index counted from the bottom (0), or none outside.
    void* at(std::int16_t i_index) const;

    std::int16_t size() const;
    std::int16_t getMaxSize() const { return m_sCapacity; }
    bool isEmpty() const;
    bool isFull() const;
    bool contains(const void* i_p) const;

    bool isValid() const;

private:
    void** m_apSlots;
    std::int16_t m_sCapacity;
    std::int16_t m_sTop;
};

// A stack of T pointers with its own CAPACITY slots.
template <class T, std::int16_t CAPACITY>
class PtrStackC {
public:
    PtrStackC() = default;
    PtrStackC(const PtrStackC&) = delete;
    PtrStackC& operator=(const PtrStackC&) = delete;

    bool push(T* i_p) { return m_stack.push(i_p); }
    T* pop() { return static_cast<T*>(m_stack.pop()); }
    T* top() const { return static_cast<T*>(m_stack.top()); }
    T* at(std::int16_t i_index) const { return static_cast<T*>(m_stack.at(i_index)); }

    std::int16_t size() const { return m_stack.size(); }
    std::int16_t getMaxSize() const { return m_stack.getMaxSize(); }
    bool isEmpty() const { return m_stack.isEmpty(); }
    bool isFull() const { return m_stack.isFull(); }
    bool contains(const T* i_p) const { return m_stack.contains(i_p); }
    bool isValid() const { return m_stack.isValid(); }

private:
    void* m_apSlots[CAPACITY];
    StackC m_stack{m_apSlots, CAPACITY};
};
