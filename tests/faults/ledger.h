// What the storage told the programs during a run: every record it reported
// stored, with the bytes it was given, every delete and job erase with its
// answer. The fault runner holds the flash against it after a restart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib_fld/fs_item.h"

namespace faults {

enum class StateT {
    LIVE,           // stored, reported so, not deleted
    DELETED,        // stored, and its delete reported done
    MAYBE_DELETED,  // stored; its delete failed, so either state is right
    FAILED,         // its store failed: absent, or there whole
    MAYBE_GONE,     // its file's erase failed part way: absent, or there whole
};

struct EntryT {
    std::string m_file;
    std::uint32_t m_nTag = 0;
    FSAddressC m_address;  // invalid for a failed store that got no room
    std::vector<std::uint8_t> m_bytes;
    StateT m_state = StateT::LIVE;
    std::uint8_t type() const { return m_bytes.empty() ? 0 : m_bytes[0]; }
    // Whether a reader must meet the record.
    bool isRequired() const { return m_state != StateT::FAILED && m_state != StateT::MAYBE_GONE; }
};

class LedgerC {
public:
    // Stores the record into the file as its class does, noting the answer.
    bool store(FSItemC& io_record, const char* i_pFile, std::uint32_t i_nTag);
    // Logically deletes a stored record.
    bool remove(FSItemC& io_record);
    bool deleteLastStored();
    // Both files of the job.
    bool deleteJob(const char* i_pJob);

    const std::vector<EntryT>& entries() const { return m_entries; }
    int storesReported() const { return m_nStored; }

private:
    EntryT* at(const FSAddressC& i_address);
    void noteDelete(const FSAddressC& i_address, bool i_bDone);

    std::vector<EntryT> m_entries;
    int m_nStored = 0;
};

} // namespace faults
