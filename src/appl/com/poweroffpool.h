// The power-off pool: instrument settings that a program changes for the
// time it runs, with the user's values to put back.
//
// A program registers the value before it changes the setting and
// unregisters it once it has written the value back itself; a switch-off in
// between restores every registered value through restorePowerOffPool. The
// table is fixed and static, cleared on the first registration; entries are
// never removed, an unregistered one turns inactive and serves the same id
// and pool again.
#pragma once

#include <cstdint>

#include "lib_mmi/retcodes.h"

class PowerOffPool {
public:
    static constexpr std::uint16_t MAX_POOL_ENTRY = 150;

    // Where the value lives.
    static constexpr std::int32_t POOL_NONE = 0;
    static constexpr std::int32_t POOL_SYSTEM = 1;   // double system value
    static constexpr std::int32_t POOL_STATUS = 2;   // 16-bit status value

    // What the entry holds; an inactive entry restores nothing.
    static constexpr std::int32_t KIND_INACTIVE = 0;
    static constexpr std::int32_t KIND_SHORT = 1;
    static constexpr std::int32_t KIND_DOUBLE = 2;

    // Results of the register and unregister operations.
    static constexpr RcT RC_NOT_REGISTERED = 2;
    static constexpr RcT RC_POOL_FULL = 3;

    struct EntryT {
        std::int16_t id;
        std::int32_t pool;
        std::uint8_t convert;    // the double is written back from display units
        std::int32_t valueKind;
        std::int16_t shortValue;
        double doubleValue;
    };

    // Stores the entry's value in the entry of the same id and pool, or in a
    // new entry; null when the table is full.
    static EntryT* addEntry(const EntryT& i_entry);
    // The entry of this id and pool, active or not; null when there is none.
    static EntryT* findEntry(std::int16_t i_id, std::int32_t i_pool);

    static std::uint16_t getNumberOfEntries() { return ms_unNumberOfPoolEntry; }
    // Entry i_index of the first getNumberOfEntries().
    static const EntryT& getEntry(std::uint16_t i_index);
    // Forgets every entry, as at start: a new run of the onboard software in
    // the same process must not restore what an earlier run registered.
    static void reset();

private:
    static void clearTable();

    static EntryT ms_entries[MAX_POOL_ENTRY];
    static std::uint16_t ms_unNumberOfPoolEntry;
    static bool ms_bFirstUse;
};

// 0, or PowerOffPool::RC_POOL_FULL when nothing could be stored.
RcT registerPowerOffShortParam(std::int16_t i_id, std::int16_t i_value);
// i_bConvert: the value is in display units and is converted when written
// back. 0, or PowerOffPool::RC_POOL_FULL when nothing could be stored.
RcT registerPowerOffDoubleParam(std::int16_t i_id, double i_value, bool i_bConvert = false);
// 0, or PowerOffPool::RC_NOT_REGISTERED when the id was never registered.
RcT unregisterPowerOffShortParam(std::int16_t i_id);
RcT unregisterPowerOffDoubleParam(std::int16_t i_id);

// Write every active value back; the result combines the results of all
// writes by bitwise or (0 when every write succeeded or none was due).
RcT restorePowerOffShortParams();
RcT restorePowerOffDoubleParams();
// Status values first, then the doubles.
RcT restorePowerOffPool();

// The user's compensator pair (STA_COMPENSATOR and its dual) that a program
// keeps while it runs with a pair of its own: read, registered with the
// pool meanwhile, and written back. NONE: nothing kept.
struct KeptCompensatorS {
    static constexpr std::int16_t NONE = -1;
    std::int16_t m_sta173 = NONE;
    std::int16_t m_sta178 = NONE;

    // The pair in force; a value that cannot be read stays as it was.
    void read();
    void registerWithPool() const;
    // The kept pair in force again and off the pool; nothing kept after.
    void writeBack();
};
