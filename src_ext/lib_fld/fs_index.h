// An index of one file's records: their addresses and types in the order a
// walk of the file meets them, built in one walk and answering "the last
// record of a type before this one" and "the records of a type" without
// reading the flash again. A program that looks records up once per step
// (per point recorded, per station adjusted, per record exported) asks the
// index instead of walking the file from its start each time.
//
// The index never answers from a file that changed under it: each lookup
// first compares the block manager's change counters. Records added at the
// file's end since are walked and added; any other change (a record deleted
// or written in the middle, a file erased, the flash scanned anew) drops the
// index and walks the file again. The records' flags are not kept: whether
// a record is deleted is read from the flash when it is asked for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lib_fld/block.h"
#include "lib_fld/blockman.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fsstream.h"

class FSFileIndexC {
public:
    FSFileIndexC() = default;
    FSFileIndexC(const char* i_pName, std::uint32_t i_nTag);

    bool isValid() const;

    // Points the index at a file; what it knew of another file is dropped.
    void setFile(const char* i_pName, std::uint32_t i_nTag);
    bool isFile(const char* i_pName, std::uint32_t i_nTag) const;

    // Brings the index level with the flash. True when it was dropped and
    // built anew (what a caller derived from it no longer holds); false when
    // it held, records added at the end included (ordinals from the size
    // before on are new).
    bool refresh();
    // How often the index was built from the file's start: a figure for
    // tests that an index was (or was not) dropped.
    int buildCount() const { return m_nBuilds; }

    // Records of the file in walking order: written and not bad, deleted
    // ones included.
    int size() const { return static_cast<int>(m_addresses.size()); }
    FSAddressC address(int i_nOrdinal) const
    {
        return i_nOrdinal >= 0 && i_nOrdinal < size() ? m_addresses[static_cast<std::size_t>(i_nOrdinal)]
                                                      : FSAddressC();
    }
    std::uint8_t type(int i_nOrdinal) const
    {
        return i_nOrdinal >= 0 && i_nOrdinal < size() ? m_types[static_cast<std::size_t>(i_nOrdinal)] : 0;
    }
    // The ordinal of the record at the address; -1 when the file has none there.
    int ordinalOf(const FSAddressC& i_address) const;
    // The ordinals of the records of a type, ascending.
    const std::vector<int>& ofType(std::uint8_t i_nType) const;
    // The nearest record of the type before the ordinal, or from the ordinal
    // on (the ordinal itself included); -1 when there is none.
    int lastOfTypeBefore(std::uint8_t i_nType, int i_nOrdinal) const;
    int firstOfTypeFrom(std::uint8_t i_nType, int i_nOrdinal) const;
    // The last record of the type that is not deleted (the iterators' default
    // filter); an invalid address when there is none.
    FSAddressC lastLive(std::uint8_t i_nType) const;

    static bool isDeleted(const FSAddressC& i_address);

    // What a search asks of every record, kept from its bytes when it was
    // indexed, so that a count reads no record: whether a whole point id (at
    // most 16 characters and a terminator within the record) lies at byte 7,
    // and a measurement's search fields (false: no measurement whose fields
    // restore would read). Whether it is deleted is read from the flash.
    bool hasWholeId(int i_nOrdinal) const
    {
        return i_nOrdinal >= 0 && i_nOrdinal < size() &&
               (m_facts[static_cast<std::size_t>(i_nOrdinal)].nBits & FACT_WHOLE_ID) != 0;
    }
    bool searchFields(int i_nOrdinal, FSMeasurementC::SearchFieldsT& o_fields) const;
    // The same for a whole text at byte 1 (a fixed point's id) or at byte 7:
    // 1 or 0, -1 for another offset.
    int hasWholeText(int i_nOrdinal, int i_nOffset) const;

    // The ordinals of the records of the type whose text at the byte offset
    // (their point id) is the given one, ascending, into o_ordinals; letters
    // compare in either case, as a point id pattern compares them. A hash of
    // each record's text is kept with the index and grows with the records
    // added, so that looking one point up costs what its own records cost
    // (and those whose text only shares the hash): the point ids of a job's
    // records from the start, other texts from the first question for their
    // type and offset, which reads that type's records once. A record whose
    // text there is not whole is in no answer.
    void withText(std::uint8_t i_nType, int i_nOffset, const char* i_pText, std::vector<int>& o_ordinals) const;
    // The bytes the texts' hashes hold, for a check that the lookup stays
    // small on a full job.
    std::size_t textBytes() const;

    // A few indexes kept by file, so that lookups across calls (a point
    // recorded after another into the same job) share one. Refreshed on
    // every call.
    static FSFileIndexC& shared(const char* i_pName, std::uint32_t i_nTag);
    // The terminator of a whole text (at most MAX_TEXT characters) at the
    // offset within the record's bytes; none where the record ends first.
    static const void* textEnd(const std::uint8_t* i_pData, int i_nLength, int i_nOffset);
    // A record was stored into the file: its shared index, where it has one,
    // takes it now, so that no key pays for the records stored before it
    // (a job received from the PC, a program recording point after point).
    static void keepUp(const char* i_pName, std::uint32_t i_nTag);

private:
    static std::array<FSFileIndexC, 8>& slots();
    // Position in walking order: the block's sequence in its file, then the
    // record's index in the block.
    static std::uint32_t walkKey(const FSAddressC& i_address);
    static std::uint32_t walkKey(const FSAddressC& i_address, const FlashBlockC* i_pBlock);
    void clear();
    // Room for the entries of the file's blocks (a walk of them).
    void reserveFor(FlashFileBlockIteratorC& io_blocks);
    // A record at the file's end, with its walking key and its bytes (none:
    // it holds no byte).
    void add(const FSAddressC& i_address, std::uint32_t i_nKey, const std::uint8_t* i_pData, int i_nLength);

    char m_szName[FlashBlockC::MAX_NAME + 1] = {};
    std::uint32_t m_nTag = 0;
    bool m_bBuilt = false;
    std::uint32_t m_nChanges = 0;
    std::uint32_t m_nRewrites = 0;
    int m_nBuilds = 0;
    std::vector<FSAddressC> m_addresses;
    std::vector<std::uint32_t> m_keys;
    std::vector<std::uint8_t> m_types;
    struct FactsT {
        std::uint8_t nBits;
        std::uint8_t nApplicationId;
        std::uint8_t nSubApplicationId;
    };
    static constexpr std::uint8_t FACT_WHOLE_ID = 1;
    static constexpr std::uint8_t FACT_SEARCH_FIELDS = 2;
    static constexpr std::uint8_t FACT_DISTANCE = 4;
    static constexpr std::uint8_t FACT_TEXT_AT_1 = 8;
    std::vector<FactsT> m_facts;
    std::vector<int> m_byType[FSItemC::FS_LAST_TYPE + 1];
    // Per type and text offset asked for: a record's ordinal under the hash
    // of its upper-case text, 8 bytes a record. Most are sorted by hash (then
    // ordinal); those added since the last sort wait, in ordinal order, to
    // be merged in a batch, so that a record stored costs no shift of the rest.
    struct HashedOrdinalT {
        std::uint32_t nHash;
        std::int32_t nOrdinal;
        bool operator<(const HashedOrdinalT& i_other) const
        {
            return nHash != i_other.nHash ? nHash < i_other.nHash : nOrdinal < i_other.nOrdinal;
        }
    };
    struct TextHashesT {
        std::vector<HashedOrdinalT> sorted;
        std::vector<HashedOrdinalT> recent;
    };
    mutable std::map<std::pair<std::uint8_t, int>, TextHashesT> m_byText;
    // The upper case of every byte, read once for a pass over many records.
    struct UpperCaseT;
    // i_pUpper: that table (none: the C library's, letter by letter).
    static void addText(TextHashesT& io_texts, int i_nOffset, const std::uint8_t* i_pData, int i_nLength,
                        int i_nOrdinal, const UpperCaseT* i_pUpper);
    // Sorts by hash alone, keeping the order of equal hashes (the buffer's
    // contents are lost).
    static void sortByHash(std::vector<HashedOrdinalT>& io_items, std::vector<HashedOrdinalT>& io_buffer);
    // Merges the waiting ones into the sorted: all, or once there are enough.
    static void settle(TextHashesT& io_texts, bool i_bAll);
    // The ordinal ordinalOf found last.
    mutable int m_nLastOrdinal = -1;
};

// Walks the records of a few types of one file in file order through the
// file's shared index, with one of the item iterators' state filters: a
// walk meets only the records of its types, where an item iterator reads
// every record of the file to find them. An export that walks a job once
// per section so costs each section its own records.
//
// Each step asks the shared index afresh, so records stored during a walk
// are met when they are of its types; when the index is built anew (a
// record deleted or written over), the walk goes on after the record it
// stands at, or ends when that record is gone.
class FSIndexIteratorC {
public:
    static constexpr int MAX_TYPES = 4;

    FSIndexIteratorC(const char* i_pName, std::uint32_t i_nTag, std::initializer_list<std::uint8_t> i_types,
                     int i_nStateMode);

    bool isValid() const;

    // Back to the first accepted record.
    void rewind();
    bool isAtEnd() const { return !m_current.isValid(); }
    // The record the walk stands at; invalid at the end.
    FSAddressC current() const { return m_current; }
    void next();

private:
    // To the first accepted record of the walk's types from the ordinal on.
    void seek(const FSFileIndexC& i_index, int i_nOrdinal);
    // The index of the file, with the ordinal of the current record in it.
    const FSFileIndexC& index();

    char m_szName[FlashBlockC::MAX_NAME + 1] = {};
    std::uint32_t m_nTag;
    std::uint8_t m_types[MAX_TYPES] = {};
    int m_nTypes = 0;
    int m_nStateMode;
    FSAddressC m_current;
    int m_nOrdinal = -1;
    const FSFileIndexC* m_pIndex = nullptr;
    int m_nIndexBuilds = 0;
};
