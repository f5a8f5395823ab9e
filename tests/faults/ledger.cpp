/*
 * Passes stores and deletes on to the storage layer and keeps an entry for each store with its
 * file, tag, bytes, address and outcome. Record deletes find their entry by address and move its
 * state, while a job erase picks entries by file name and tag.
 */
#include "faults/ledger.h"

#include <algorithm>

#include "lib_fld/fs_job.h"

namespace faults {

bool LedgerC::store(FSItemC& io_record, const char* i_pFile, std::uint32_t i_nTag)
{
    std::uint8_t buffer[FSItemC::FSMaxFSItemSize];
    FSStreamC out = FSStreamC::writer(buffer, sizeof buffer);
    // Serialised before the store, so the entry keeps the image as handed over, whatever the call
    // then does to the record.
    io_record.write(out);
    EntryT entry;
    entry.m_file = i_pFile;
    entry.m_nTag = i_nTag;
    entry.m_bytes.assign(buffer, buffer + out.count());
    const bool bStored = io_record.store();
    entry.m_address = bStored ? io_record.getRecId() : FSItemC::getLastStoredRecId();
    entry.m_state = bStored ? StateT::LIVE : StateT::FAILED;
    m_nStored += bStored ? 1 : 0;
    m_entries.push_back(std::move(entry));
    return bStored;
}

EntryT* LedgerC::at(const FSAddressC& i_address)
{
    if (!i_address.isValid()) {
        return nullptr;
    }
    // The latest first: an erased file's addresses are handed out again.
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                    [&](const EntryT& i_entry) { return i_entry.m_address == i_address; });
    return found != m_entries.rend() ? &*found : nullptr;
}

void LedgerC::noteDelete(const FSAddressC& i_address, bool i_bDone)
{
    EntryT* pEntry = at(i_address);
    // These two states already allow the record to be absent, so a delete's answer leaves them
    // alone.
    if (pEntry == nullptr || pEntry->m_state == StateT::FAILED || pEntry->m_state == StateT::MAYBE_GONE) {
        return;
    }
    if (i_bDone) {
        pEntry->m_state = StateT::DELETED;
    } else if (pEntry->m_state == StateT::LIVE) {
        pEntry->m_state = StateT::MAYBE_DELETED;
    }
}

bool LedgerC::remove(FSItemC& io_record)
{
    const FSAddressC address = io_record.getRecId();
    const bool bDone = io_record.logDelete();
    noteDelete(address, bDone);
    return bDone;
}

bool LedgerC::deleteLastStored()
{
    const FSAddressC address = FSItemC::getLastStoredRecId();
    const bool bDone = FSItemC::deleteLastStored();
    noteDelete(address, bDone);
    return bDone;
}

bool LedgerC::deleteJob(const char* i_pJob)
{
    const bool bDone = FSJobC::deleteJob(i_pJob);
    const auto ofJob = [&](const EntryT& i_entry) {
        return i_entry.m_file == i_pJob && (i_entry.m_nTag == FSItemC::MEASUREMENT || i_entry.m_nTag == FSItemC::FIXEDPOINT);
    };
    if (bDone) {
        // The entries go, but m_nStored still counts their stores.
        std::erase_if(m_entries, ofJob);
    } else {
        for (EntryT& entry : m_entries) {
            if (ofJob(entry)) {
                entry.m_state = StateT::MAYBE_GONE;
            }
        }
    }
    return bDone;
}

} // namespace faults
