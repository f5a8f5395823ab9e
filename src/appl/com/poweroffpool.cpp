/*
 * Keeps a static table of setting values, keyed by id and pool, and writes the active ones back on
 * request. The register functions build an entry and pass it to addEntry; the unregister functions
 * only mark it inactive, and the restore functions walk the table and skip such entries.
 * KeptCompensatorS uses the table for a pair of status values: read comes first, then
 * registerWithPool, and writeBack ends the cycle.
 */
#include "appl/com/poweroffpool.h"

#include <cmath>

#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

PowerOffPool::EntryT PowerOffPool::ms_entries[MAX_POOL_ENTRY] = {};
std::uint16_t PowerOffPool::ms_unNumberOfPoolEntry = 0;
bool PowerOffPool::ms_bFirstUse = true;

void PowerOffPool::clearTable()
{
    for (EntryT& entry : ms_entries) {
        // The -1 and HUGE_VAL are the same fillers that the register functions put into the value
        // field their kind does not use.
        entry = EntryT{0, POOL_NONE, 0, KIND_INACTIVE, -1, HUGE_VAL};
    }
    ms_unNumberOfPoolEntry = 0;
}

void PowerOffPool::reset()
{
    // The old entries stay in memory but are out of reach, since searches stop at the count; the
    // next addEntry clears them because the flag is set again.
    ms_unNumberOfPoolEntry = 0;
    ms_bFirstUse = true;
}

const PowerOffPool::EntryT& PowerOffPool::getEntry(std::uint16_t i_index)
{
    QUARLO_ASSERT(i_index < ms_unNumberOfPoolEntry);
    return ms_entries[i_index < MAX_POOL_ENTRY ? i_index : 0];
}

PowerOffPool::EntryT* PowerOffPool::findEntry(std::int16_t i_id, std::int32_t i_pool)
{
    // Both parts of the key must match, as the same number may be registered once as a status
    // value and once as a system value.
    for (std::uint16_t i = 0; i < ms_unNumberOfPoolEntry; ++i) {
        if (ms_entries[i].id == i_id && ms_entries[i].pool == i_pool) {
            return &ms_entries[i];
        }
    }
    return nullptr;
}

PowerOffPool::EntryT* PowerOffPool::addEntry(const EntryT& i_entry)
{
    if (ms_bFirstUse) {
        clearTable();
        ms_bFirstUse = false;
    }
    // Reusing the slot makes an inactive entry active again through its new kind. The table
    // therefore fills by distinct pairs of id and pool, not by the number of registrations.
    EntryT* pEntry = findEntry(i_entry.id, i_entry.pool);
    if (pEntry != nullptr) {
        // The flag goes with the value: a value registered in internal units
        // must not be converted because an earlier one was in display units.
        pEntry->convert = i_entry.convert;
        pEntry->valueKind = i_entry.valueKind;
        pEntry->shortValue = i_entry.shortValue;
        pEntry->doubleValue = i_entry.doubleValue;
        return pEntry;
    }
    if (!QUARLO_ASSERT(ms_unNumberOfPoolEntry < MAX_POOL_ENTRY)) {
        return nullptr;
    }
    pEntry = &ms_entries[ms_unNumberOfPoolEntry++];
    *pEntry = i_entry;
    return pEntry;
}

RcT registerPowerOffShortParam(std::int16_t i_id, std::int16_t i_value)
{
    const PowerOffPool::EntryT entry{i_id, PowerOffPool::POOL_STATUS, 0, PowerOffPool::KIND_SHORT, i_value, HUGE_VAL};
    return PowerOffPool::addEntry(entry) != nullptr ? RC_OK : PowerOffPool::RC_POOL_FULL;
}

RcT registerPowerOffDoubleParam(std::int16_t i_id, double i_value, bool i_bConvert)
{
    const PowerOffPool::EntryT entry{i_id, PowerOffPool::POOL_SYSTEM, static_cast<std::uint8_t>(i_bConvert ? 1 : 0),
                                     PowerOffPool::KIND_DOUBLE, -1, i_value};
    return PowerOffPool::addEntry(entry) != nullptr ? RC_OK : PowerOffPool::RC_POOL_FULL;
}

namespace {

RcT unregister(std::int16_t i_id, std::int32_t i_pool)
{
    PowerOffPool::EntryT* pEntry = PowerOffPool::findEntry(i_id, i_pool);
    // An entry that is already inactive is still found, so unregistering twice gives RC_OK both
    // times.
    if (pEntry == nullptr) {
        return PowerOffPool::RC_NOT_REGISTERED;
    }
    pEntry->valueKind = PowerOffPool::KIND_INACTIVE;
    return RC_OK;
}

} // namespace

RcT unregisterPowerOffShortParam(std::int16_t i_id)
{
    return unregister(i_id, PowerOffPool::POOL_STATUS);
}

RcT unregisterPowerOffDoubleParam(std::int16_t i_id)
{
    return unregister(i_id, PowerOffPool::POOL_SYSTEM);
}

RcT restorePowerOffShortParams()
{
    // Every value is written even after a failure, and the result keeps
    // every failure rather than that of the last write only.
    RcT result = RC_OK;
    for (std::uint16_t i = 0; i < PowerOffPool::getNumberOfEntries(); ++i) {
        const PowerOffPool::EntryT& entry = PowerOffPool::getEntry(i);
        if (entry.pool == PowerOffPool::POOL_STATUS && entry.valueKind != PowerOffPool::KIND_INACTIVE) {
            // Results of several failures merge: codes 1 and 2 give 3. A nonzero result tells that
            // some write failed, not which one. The entry stays active, so another restore writes
            // it again.
            result |= olmetSetSysShort(static_cast<std::uint16_t>(entry.id), entry.shortValue);
        }
    }
    return result;
}

RcT restorePowerOffDoubleParams()
{
    RcT result = RC_OK;
    for (std::uint16_t i = 0; i < PowerOffPool::getNumberOfEntries(); ++i) {
        const PowerOffPool::EntryT& entry = PowerOffPool::getEntry(i);
        if (entry.pool == PowerOffPool::POOL_SYSTEM && entry.valueKind == PowerOffPool::KIND_DOUBLE) {
            result |= olmetSetSysDouble(static_cast<std::uint16_t>(entry.id), entry.doubleValue, entry.convert);
        }
    }
    return result;
}

RcT restorePowerOffPool()
{
    // A statement of its own fixes the order; within one expression the operands of | may be
    // evaluated in either order.
    const RcT shortResult = restorePowerOffShortParams();
    return shortResult | restorePowerOffDoubleParams();
}

void KeptCompensatorS::read()
{
    RcT retval = olmetGetSysShort(STA_COMPENSATOR, &m_sta173);
    QUARLO_ASSERT(RC_OK==retval);
    retval = olmetGetSysShort(STA_COMPENSATOR_DUAL, &m_sta178);
    QUARLO_ASSERT(RC_OK==retval);
}

void KeptCompensatorS::registerWithPool() const
{
    registerPowerOffShortParam(STA_COMPENSATOR, m_sta173);
    registerPowerOffShortParam(STA_COMPENSATOR_DUAL, m_sta178);
}

void KeptCompensatorS::writeBack()
{
    // The values are written before the entries are unregistered, so a switch-off in between still
    // finds them in the pool. The members are written unchecked, which is why read must have
    // filled them before.
    RcT retval = olmetSetSysShort(STA_COMPENSATOR, m_sta173);
    QUARLO_ASSERT(RC_OK==retval);
    retval = olmetSetSysShort(STA_COMPENSATOR_DUAL, m_sta178);
    QUARLO_ASSERT(RC_OK==retval);
    retval = unregisterPowerOffShortParam(STA_COMPENSATOR);
    QUARLO_ASSERT(RC_OK==retval);
    retval = unregisterPowerOffShortParam(STA_COMPENSATOR_DUAL);
    QUARLO_ASSERT(RC_OK==retval);
    m_sta173 = NONE;
    m_sta178 = NONE;
}
