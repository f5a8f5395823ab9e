/*
 * Maps non-negative ids to adget pointers in a fixed-size table that is searched from the front.
 * The entries in use fill the slots below m_count without gaps, in order of registration, and the
 * searches rely on that. Nothing here deletes an adget; the table just holds pointers.
 */
#include "lib_mmi/registry.h"

#include <cstddef>

#include "lib_mmi/adget.h"
#include "plat/debug.h"

RegistryC::RegistryC() : m_count(0)
{
    for (EntryS& entry : m_entry) {
        entry = EntryS{-1, nullptr};
    }
    QUARLO_ASSERT(true == isValid ());
}

bool RegistryC::isValid() const
{
    return m_count >= 0 && m_count <= MAX_ENTRIES;
}

bool RegistryC::registerAdg(AdgetC* i_pAdg, std::int16_t i_id)
{
    if (!QUARLO_ASSERT(NULL != i_pAdg) || !QUARLO_ASSERT(true == isValid ()) || !QUARLO_ASSERT(i_id >= 0)) {
        return false;
    }
    if (i_id == AdgetC::ADG_UNUSED) {
        return false;
    }
    const std::int16_t index = findId(i_id);
    // Registering the same pair again succeeds without a second entry; an id held by another adget
    // is refused, not overwritten.
    if (index >= 0) {
        return m_entry[index].ptr == i_pAdg;
    }
    if (m_count >= MAX_ENTRIES) {
        return false;
    }
    m_entry[m_count] = EntryS{i_id, i_pAdg};
    ++m_count;
    QUARLO_ASSERT(true == isValid ());
    return true;
}

AdgetC* RegistryC::lookUpAdg(std::int16_t i_id) const
{
    QUARLO_ASSERT(true == isValid ());
    const std::int16_t index = findId(i_id);
    return index >= 0 ? m_entry[index].ptr : nullptr;
}

AdgetC* RegistryC::unregisterId(std::int16_t i_id)
{
    const std::int16_t index = findId(i_id);
    if (index < 0) {
        return nullptr;
    }
    AdgetC* const pAdg = m_entry[index].ptr;
    removeAt(index);
    return pAdg;
}

// An adget may be registered under several ids; one call removes the earliest entry and returns
// its id, so the others remain.
std::int16_t RegistryC::unregisterAdg(const AdgetC* i_pAdg)
{
    const std::int16_t index = findAdg(i_pAdg);
    if (index < 0) {
        return AdgetC::ADG_INVALID;
    }
    const std::int16_t id = m_entry[index].id;
    removeAt(index);
    return id;
}

std::int16_t RegistryC::findId(std::int16_t i_id) const
{
    for (std::int16_t i = 0; i < m_count; ++i) {
        QUARLO_ASSERT(NULL != m_entry[i].ptr);
        QUARLO_ASSERT(m_entry[i].id >= 0);
        if (m_entry[i].id == i_id) {
            return i;
        }
    }
    return -1;
}

std::int16_t RegistryC::findAdg(const AdgetC* i_pAdg) const
{
    for (std::int16_t i = 0; i < m_count; ++i) {
        QUARLO_ASSERT(NULL != m_entry[i].ptr);
        QUARLO_ASSERT(m_entry[i].id >= 0);
        if (m_entry[i].ptr == i_pAdg) {
            return i;
        }
    }
    return -1;
}

void RegistryC::removeAt(std::int16_t i_index)
{
    // Closing the gap keeps the order: removing index 1 of 4 moves entries 2 and 3 to 1 and 2,
    // then slot 3 is emptied. The index must be one in use.
    for (std::int16_t i = i_index; i < m_count - 1; ++i) {
        m_entry[i] = m_entry[i + 1];
    }
    --m_count;
    m_entry[m_count] = EntryS{-1, nullptr};
    QUARLO_ASSERT(true == isValid ());
}
