// The adget registry: finds the adget that controls a widget by the adget
// id the widget was read with. Adgets register themselves when they are
// made and unregister when they go; the registry owns none of them.
#pragma once

#include <cstdint>

class AdgetC;

class RegistryC {
public:
    static constexpr std::int16_t MAX_ENTRIES = 253;

    RegistryC();
    virtual ~RegistryC() = default;
    RegistryC(const RegistryC&) = delete;
    RegistryC& operator=(const RegistryC&) = delete;

    virtual bool isValid() const;

    // False without change for ADG_UNUSED, a negative id, no adget, a full
    // registry, or an id taken by another adget; true when the id is
    // already registered to this adget.
    bool registerAdg(AdgetC* i_pAdg, std::int16_t i_id);
    // The adget of the first entry with that id, or none.
    AdgetC* lookUpAdg(std::int16_t i_id) const;
    // Removes the entry with that id and returns its adget; none when the
    // id is not registered.
    AdgetC* unregisterId(std::int16_t i_id);
    // Removes the first entry of the adget and returns its id; ADG_INVALID
    // when the adget is not registered.
    std::int16_t unregisterAdg(const AdgetC* i_pAdg);
    bool isEmpty() const { return m_count == 0; }
    std::int16_t getCount() const { return m_count; }

private:
    struct EntryS {
        std::int16_t id;
        AdgetC* ptr;
    };

    // Index of the first entry with the id (or adget), -1 when none.
    std::int16_t findId(std::int16_t i_id) const;
    std::int16_t findAdg(const AdgetC* i_pAdg) const;
    // Keeps the registration order: later entries move down one place.
    void removeAt(std::int16_t i_index);

    EntryS m_entry[MAX_ENTRIES];
    std::int16_t m_count;
};
