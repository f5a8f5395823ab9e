/*
 * Keeps a stack of pointers in an array that the caller supplies and that must outlive the stack.
 * Slots up to m_sTop hold non-null pointers and those above hold null; push and pop preserve this,
 * and isValid checks it over the whole array. The objects pointed to are never deleted here.
 */
#include "lib_mmi/stack.h"

#include "plat/debug.h"

StackC::StackC(void** io_apSlots, std::int16_t i_capacity)
    : m_apSlots(io_apSlots), m_sCapacity(i_capacity), m_sTop(-1)
{
    // The slots must be cleared first, or leftovers in the caller's array would make isValid fail.
    for (std::int16_t i = 0; i < m_sCapacity; ++i) {
        m_apSlots[i] = nullptr;
    }
}

StackC::~StackC()
{
    QUARLO_ASSERT(isValid());
}

bool StackC::push(void* i_p)
{
    QUARLO_ASSERT(isValid() && !isFull());
    // An empty slot below the top would break every later operation.
    if (!QUARLO_ASSERT(i_p) || isFull()) {
        return false;
    }
    m_apSlots[++m_sTop] = i_p;
    QUARLO_ASSERT(isValid() && !isEmpty());
    return true;
}

void* StackC::pop()
{
    QUARLO_ASSERT(isValid());
    if (isEmpty()) {
        return nullptr;
    }
    void* const p = m_apSlots[m_sTop];
    // Clearing the slot before stepping down keeps everything above the top null.
    m_apSlots[m_sTop--] = nullptr;
    QUARLO_ASSERT(isValid() && !isFull());
    return p;
}

void* StackC::top() const
{
    QUARLO_ASSERT(isValid());
    return isEmpty() ? nullptr : m_apSlots[m_sTop];
}

// Index 0 is the oldest entry; an index outside the stack gives null.
void* StackC::at(std::int16_t i_index) const
{
    return i_index >= 0 && i_index <= m_sTop ? m_apSlots[i_index] : nullptr;
}

std::int16_t StackC::size() const
{
    QUARLO_ASSERT(isValid());
    return static_cast<std::int16_t>(m_sTop + 1);
}

bool StackC::isEmpty() const
{
    QUARLO_ASSERT(isValid());
    return m_sTop < 0;
}

bool StackC::isFull() const
{
    QUARLO_ASSERT(isValid());
    return m_sTop + 1 >= m_sCapacity;
}

bool StackC::contains(const void* i_p) const
{
    for (std::int16_t i = 0; i <= m_sTop; ++i) {
        if (m_apSlots[i] == i_p) {
            return true;
        }
    }
    return false;
}

bool StackC::isValid() const
{
    if (m_sTop < -1 || m_sTop >= m_sCapacity) {
        return false;
    }
    for (std::int16_t i = 0; i < m_sCapacity; ++i) {
        if ((i <= m_sTop) != (m_apSlots[i] != nullptr)) {
            return false;
        }
    }
    return true;
}
