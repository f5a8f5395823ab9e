// Stored records. A record object is a short-lived copy in memory: a program
// fills one and stores it into a file, or restores one from its address; the
// flash holds the bytes. FSItemC carries what every record shares (type,
// address, stored and deleted state, index flags); FSRecordC adds the common
// header of the records of a job's measurement file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "lib_fld/blockman.h"
#include "lib_fld/fsstream.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/memmng.h"

class FSFileIndexC;

class FSItemC {
public:
    enum TypeT : std::uint8_t {
        FS_JOB_INFO = 1,
        FS_STATION = 2,
        FS_FST_POINT = 3,
        FS_FST_RESULT = 4,
        FS_FST_RESIDUAL = 5,
        FS_ORI_TARGET = 6,
        FS_ORIENTATION_RESULT = 7,
        FS_ORI_RESIDUAL = 8,
        FS_CORRECTIONS = 9,
        FS_MEASUREMENT = 10,
        FS_ATTRIBUTES = 11,
        FS_FREE_CODE = 12,
        FS_POINT_CODE = 13,
        FS_STAKEOUT_POINT = 14,
        FS_STAKEOUT_RESULT = 15,
        FS_AREA_RESULT = 16,
        FS_REH_RESULT = 17,
        FS_FIXED_POINT = 18,
        FS_CODELIST_NAME = 19,
        FS_CODELIST_ENTRY = 20,
        FS_MLN_RESULT = 21,
        FS_MEAS_OFFSET = 22,
        FS_REFLINE_POINT = 23,
        FS_RLI_LINE = 24,
        FS_RLI_OFFSET = 25,
        FS_RAR_RADIUS = 26,
        FS_RAR_RESULT = 27,
        FS_RAR_STAKE_PT = 28,
        FS_RAR_STAKE_ARC = 29,
        FS_RAR_STAKE_CHORD = 30,
        FS_RAR_STAKE_ANGLE = 31,
        FS_RLI_RESULT = 32,
        FS_ROAD_START_CHAINAGE = 33,
        FS_ROAD_MEAS_CHAINAGE = 34,
        FS_ROAD_STAKE_PARAM = 35,
        FS_ROAD_STAKE_RESULT = 36,
        FS_ROAD_CURVE = 37,
        FS_ROAD_SPIRAL = 38,
        FS_COGO_INVERSE = 39,
        FS_COGO_POINT_XY = 40,
        FS_COGO_2POINT_XY = 41,
        FS_COGO_DIST_OFFSET = 42,
        FS_COGO_STAKEOUT = 43,
        FS_COGO_TRAVERSE_IN = 44,
        FS_COGO_BRG_BRG_IN = 45,
        FS_COGO_BRG_DIST_IN = 46,
        FS_COGO_DIST_DIST_IN = 47,
        FS_COGO_LINE_LINE_IN = 48,
        FS_COGO_DIST_OFFSET_IN = 49,
        FS_COGO_SETPT_DIST_OFFSET_IN = 50,
        FS_COGO_EXTENSION_IN = 51,
        FS_RESERVED_52 = 52,
        FS_RESERVED_53 = 53,
        FS_RESERVED_54 = 54,
        FS_RESERVED_55 = 55,
        FS_RESERVED_56 = 56,
        FS_RESERVED_57 = 57,
        FS_RESERVED_58 = 58,
        FS_RESERVED_59 = 59,
        FS_RESERVED_60 = 60,
        FS_HGT_TARGET = 61,
        FS_HGT_RESULT = 62,
        FS_HGT_RESIDUAL = 63,
        FS_HIDDENPOINT_TARGET = 64,
        FS_ROAD_ELEMENT = 65,
        FS_ROAD_STAKEOUT_RESULT = 66,
        FS_ROAD_CROSS_RESULT = 67,
        FS_TRV_INFORMATION = 68,
        FS_TRV_CLOSURE_RESULT = 69,
        FS_TRV_STATION_INFO = 70,
        FS_TRV_MEAS = 71,
        FS_TRV_SIDESHOT_MEAS = 72,
    };
    static constexpr std::uint8_t FS_FIRST_TYPE = FS_JOB_INFO;
    static constexpr std::uint8_t FS_LAST_TYPE = FS_TRV_SIDESHOT_MEAS;

    // File tags of the files records live in.
    static constexpr std::uint32_t MEASUREMENT = FS_TAG_MEAS;
    static constexpr std::uint32_t FIXEDPOINT = FS_TAG_FIXP;
    static constexpr std::uint32_t CODELIST = FS_TAG_CODE;

    // The largest serialised record.
    static constexpr int FSMaxFSItemSize = 400;
    // Texts in records: at most 16 characters.
    static constexpr int MAX_TEXT = FSStreamC::MAX_TEXT;
    static constexpr int TEXT_SIZE = FSStreamC::TEXT_BUFFER;

    static bool isRecordType(int i_nType) { return i_nType >= FS_FIRST_TYPE && i_nType <= FS_LAST_TYPE; }

    // At most eight record objects live on the heap at once.
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 8;

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;

    explicit FSItemC(std::uint8_t i_nType);
    FSItemC(const FSItemC&) = default;
    FSItemC& operator=(const FSItemC&) = default;

    virtual bool isValid() const;
    virtual ~FSItemC();
    virtual bool store() = 0;
    virtual bool load(const std::uint8_t* i_pAddress, int i_nLength);
    virtual bool write(FSStreamC& io_stream) const;
    virtual bool read(FSStreamC& io_stream);
    virtual bool updateFlags();

    bool storeIfModified();
    bool storeInFile(const char* i_pFileName, std::uint32_t i_nTag);
    // Whether storeInFile would find room for the record as it is now.
    bool hasRoomInFile(const char* i_pFileName, std::uint32_t i_nTag) const;
    // The bytes storeInFile would write for the record as it is now; -1 when
    // it cannot be written.
    int storedLength() const;
    bool restore(const FSAddressC& i_address);
    bool logDelete();
    bool isLogDeleted() const { return m_bDeleted; }
    bool isStored() const { return m_bStored; }

    std::uint8_t getItemType() const { return m_type; }
    // Type of the stored record, or 0 for an invalid address or a byte that
    // is no record type.
    static std::uint8_t getItemType(const FSAddressC& i_address);
    FSAddressC getRecId() const { return m_address; }

    // Reads the text stored at a byte offset of a record (a point id).
    static bool readStoredText(const FSAddressC& i_address, int i_nOffset, char* o_pText);
    // Copies at most 16 characters; none gives the empty text.
    static void copyText(char* o_pDst, const char* i_pSrc);

    // A new object of the class from the record pool, restored from the
    // address; none when the pool is exhausted or the record cannot be read
    // into it. The caller owns the object.
    template <class RecordT>
    static RecordT* restoreNew(const FSAddressC& i_address)
    {
        RecordT* pRecord = new RecordT();
        if (pRecord != nullptr && !pRecord->restore(i_address)) {
            delete pRecord;
            return nullptr;
        }
        return pRecord;
    }

    // Blocks that a new file could still take.
    static int getFreeBlockCount();
    // Logically deletes the record most recently stored by anyone.
    static bool deleteLastStored();
    // The address of the record most recently stored by anyone; invalid
    // before the first store and after a store that found no room.
    static FSAddressC getLastStoredRecId();
    // While a list is set, the address of every record stored goes onto it,
    // so that a recording that cannot be finished can delete what it stored.
    // Gives back the list set before.
    static std::vector<FSAddressC>* setStoreLog(std::vector<FSAddressC>* i_pLog);

protected:
    bool writeType(FSStreamC& io_stream) const;
    bool readType(FSStreamC& io_stream);
    // Every setter calls this: the object no longer equals its stored copy.
    void setModified() { m_bStored = false; }
    std::uint16_t getIndexFlags() const { return m_nIndexFlags; }
    void addIndexFlags(std::uint16_t i_nBits) { m_nIndexFlags = static_cast<std::uint16_t>(m_nIndexFlags | i_nBits); }
    // The name of the file that holds the record, into a text field.
    void copyFileName(char* o_pName) const;

    // What a plain setter does: the field takes the value, and the object no
    // longer equals its stored copy.
    template <typename T>
    void setField(T& o_field, std::type_identity_t<T> i_value)
    {
        setModified();
        o_field = i_value;
    }
    void setTextField(char* o_pField, const char* i_pText)
    {
        setModified();
        copyText(o_pField, i_pText);
    }
    // The same for entry i of a table; an index beyond the table changes only
    // the stored flag.
    template <typename T, std::size_t N>
    void setEntry(T (&o_table)[N], unsigned i_nIndex, std::type_identity_t<T> i_value)
    {
        setModified();
        if (i_nIndex < N) {
            o_table[i_nIndex] = i_value;
        }
    }
    template <std::size_t N>
    void setTextEntry(char (&o_table)[N][TEXT_SIZE], unsigned i_nIndex, const char* i_pText)
    {
        setModified();
        if (i_nIndex < N) {
            copyText(o_table[i_nIndex], i_pText);
        }
    }
    // Entry i of a table; beyond it 0, or no text.
    template <typename T, std::size_t N>
    static T entryOf(const T (&i_table)[N], unsigned i_nIndex)
    {
        return i_nIndex < N ? i_table[i_nIndex] : T{};
    }
    template <std::size_t N>
    static const char* textEntryOf(const char (&i_table)[N][TEXT_SIZE], unsigned i_nIndex)
    {
        return i_nIndex < N ? i_table[i_nIndex] : nullptr;
    }

private:
    std::uint8_t m_type;
    bool m_bStored = false;
    FSAddressC m_address;
    bool m_bDeleted = false;
    std::uint16_t m_nIndexFlags = 0;
};

// Brings the storage's pools up in order (flash, block manager, records) and
// down in reverse. Shutting down deletes the flash with all field data; no
// record object may be left on the heap then.
class FSStorageC {
public:
    FSStorageC() = delete;

    // False when the storage was up already.
    static bool startUp();
    static void shutDown();
    static bool isUp() { return s_bUp; }

private:
    static bool s_bUp;
};

// Base of the records of a job's measurement file: the 7-byte header of
// type, time stamp, application id and sub-application id.
class FSRecordC : public FSItemC {
public:
    static constexpr int HEADER_SIZE = 7;

    explicit FSRecordC(std::uint8_t i_nType);
    ~FSRecordC() override;

    bool store() override;
    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;
    bool updateFlags() override;

    void setDateTime(DateTimeC i_timeStamp) { setField(m_timeStamp, i_timeStamp); }
    DateTimeC getTimeStamp() const { return m_timeStamp; }
    void setApplicationId(std::uint8_t i_nId) { setField(m_nApplicationId, i_nId); }
    std::uint8_t getApplicationId() const { return m_nApplicationId; }
    void setSubApplicationId(std::uint8_t i_nId) { setField(m_nSubApplicationId, i_nId); }
    std::uint8_t getSubApplicationId() const { return m_nSubApplicationId; }
    // The record's mark; raising it on a stored record marks it in flash at once.
    void setFlag100(bool i_bValue);
    bool getFlag100() const { return m_bMarked; }
    // The job (file) the record is stored into; true when not empty.
    bool setJobName(const char* i_pName);
    const char* getJobName() const { return m_szJobName; }

private:
    DateTimeC m_timeStamp;
    std::uint8_t m_nApplicationId = 0;
    std::uint8_t m_nSubApplicationId = 0;
    bool m_bMarked = false;
    char m_szJobName[TEXT_SIZE] = {};
};

// Walks the records of a set of files (one job's file of a tag, or the files
// of that tag of all jobs), filtered by record type and logical state, with a
// 1-based position among the accepted records and a cached total. It reads
// the flash on every step and wraps around at the ends unless told otherwise.
class FSItemIteratorC {
public:
    static constexpr int MAXNUM_TYPE_FILTER = 50;

    // Records skipped by the state filter.
    enum StateFilterT {
        SHOW_ALL = 0,
        HIDE_DELETED = 1,
        HIDE_MARKED = 2,
        HIDE_DELETED_AND_MARKED = 3,
    };

    FSItemIteratorC();
    FSItemIteratorC(const FSItemIteratorC&) = default;
    FSItemIteratorC& operator=(const FSItemIteratorC&) = default;

    bool isValid() const;

    virtual ~FSItemIteratorC();
    // Counts (when the total is not known) and moves to the first or last record.
    virtual void start(bool i_bAtEnd);
    virtual void addTypeFilter(std::uint8_t i_nType);
    virtual void clearTypeFilter();
    virtual bool accept(const FSAddressC& i_address) const;
    virtual FSAddressC current() const;
    virtual bool next();
    virtual bool prev();
    virtual bool isAtBeginning() const;
    virtual bool isAtEnd() const;
    virtual int total();
    virtual int position() const;
    virtual int count();

    // The accepted records of the iterator's one file that i_pQualifies
    // (none: every accepted record) also passes, without walking the file:
    // each filter's count is kept, under i_pPurpose's name, and brought level
    // with the flash by reading only the records stored since; a file
    // rewritten or erased, or a record marked, counts afresh. -1 when the
    // iterator walks the files of all jobs, or accepts by more than it can
    // name (acceptKey). i_pFromIndex, where given, answers i_pQualifies's
    // question from the file's index and the record's flags (-1: it cannot,
    // i_pQualifies is asked).
    using QualifiesFromIndexT = int (*)(const FSFileIndexC& i_index, int i_nOrdinal, std::uint16_t i_nFlags);
    int countKept(const char* i_pPurpose, bool (*i_pQualifies)(const FSAddressC&),
                  QualifiesFromIndexT i_pFromIndex = nullptr);

    void setFileType(std::uint32_t i_nTag);
    void setJobName(const char* i_pName);
    void clearJobName();
    void setDeletedFilter(int i_nMode);
    void setWrap(bool i_bWrap) { m_bWrap = i_bWrap; }
    bool isWrapping() const { return m_bWrap; }
    void invalidate();
    // Moves to the first or last record without counting.
    void restart(bool i_bAtEnd);
    // Places an iterator of one job on an accepted record at the position
    // the caller knows it holds (where the iterator stood on it before); false,
    // and nothing moved, where the record is not accepted or the position is
    // not within the known total.
    bool placeAt(const FSAddressC& i_address, int i_nPosition);

    // Whether the record's flags pass a state filter (StateFilterT); a
    // record whose flags cannot be read passes none.
    static bool stateAccepts(const FSAddressC& i_address, int i_nMode);
    // The same for flags already read.
    static bool stateAccepts(std::uint16_t i_nFlags, int i_nMode)
    {
        const bool bDeleted = (i_nFlags & FlashBlockC::REC_DELETED) != 0;
        const bool bMarked = (i_nFlags & FlashBlockC::REC_MARKED) != 0;
        switch (i_nMode) {
        case HIDE_DELETED:
            return !bDeleted;
        case HIDE_MARKED:
            return !bMarked;
        case HIDE_DELETED_AND_MARKED:
            return !bDeleted && !bMarked;
        default:
            return true;
        }
    }

    // Compares a point id or code with a pattern in which '*' stands for any
    // one character (and, at the end of the text, for none). 0 is a match.
    static int matchId(const char* i_pPattern, const char* i_pText, int i_nLength, int i_nFlag = 0);

protected:
    // What accept tests beyond the base's type and state filters, added to
    // io_key; false when it cannot be named, and the iterator's totals are
    // counted by walking the file. A subclass that overrides accept
    // overrides this as well.
    virtual bool acceptKey(std::string& io_key) const;

    // The ordinals in the file's shared index of the only records accept may
    // take, ascending (a superset: accept still tests each); false when any
    // record may be, and the walk reads them all. An iterator of one job so
    // steps from one match to the next and counts its matches without
    // reading the records between.
    virtual bool candidateOrdinals(const FSFileIndexC& i_index, std::vector<int>& o_ordinals) const;
    // The same for a point id that holds no wildcard: the records of the
    // iterator's types whose text at the byte offset is that id.
    bool ordinalsWithText(const FSFileIndexC& i_index, int i_nOffset, const char* i_pText,
                          std::vector<int>& o_ordinals) const;
    // countKept's count of the records of one type (every type: -1) under
    // the key, brought level with the index; -1 when the index gave way.
    int countKeptOfType(const std::string& i_key, const FSFileIndexC& i_index, int i_nType,
                        bool (*i_pQualifies)(const FSAddressC&), QualifiesFromIndexT i_pFromIndex);
    // accept's answer for a record of the index from what the index keeps
    // and the record's flags: 1 or 0, or -1 where accept must read the
    // record. A subclass that overrides accept overrides this as well (none
    // answers -1).
    virtual int acceptFromIndex(const FSFileIndexC& i_index, int i_nOrdinal, std::uint16_t i_nFlags) const;

    // Takes at most 16 characters of the pattern (none: the empty text) as a
    // filter text; its length.
    static int copyPattern(char* o_pFilter, const char* i_pPattern);
    // The text stored at the byte offset of the record matches the pattern
    // over the length (see matchId).
    static bool storedTextMatches(const FSAddressC& i_address, int i_nOffset, const char* i_pPattern, int i_nLength);
    // The two halves of accept, for a subclass that has read the record's
    // type itself (0 for no record type).
    bool acceptsType(std::uint8_t i_nType) const
    {
        for (int i = 0; i < m_filtercount; ++i) {
            if (m_typeFilter[i] == i_nType) {
                return true;
            }
        }
        return m_filtercount == 0;
    }
    bool acceptsState(const FSAddressC& i_address) const;
    bool acceptsState(std::uint16_t i_nFlags) const { return stateAccepts(i_nFlags, m_nStateMode); }

private:
    bool moveToEnd(bool i_bAtEnd);
    bool stepForward(bool i_bFromFileStart, FSAddressC& o_address);
    bool stepBackward(bool i_bFromFileEnd, FSAddressC& o_address);
    bool openCurrentFile();
    // A step to the next (or previous) record accept takes among the
    // candidate ordinals, from the file's end or from the current record;
    // false when they cannot be had (the walk reads the records instead),
    // else o_bFound tells whether such a record is left in the file.
    bool stepByIndex(bool i_bForward, bool i_bFromFileEnd, FSAddressC& o_address, bool& o_bFound);

    FlashBlockFilterC m_fileFilter;
    FlashFileRecordIteratorC m_records;
    int m_position = 0;
    int m_total = -1;
    std::int16_t m_filtercount = 0;
    std::uint8_t m_typeFilter[MAXNUM_TYPE_FILTER] = {};
    bool m_bWrap = true;
    int m_nStateMode = HIDE_DELETED;
};

// Walks the records of one file tag and one type whose point id, stored at a
// fixed byte offset, matches a pattern: the measurements and the fixed points.
class FSPtIdFilterIteratorC : public FSItemIteratorC {
public:
    // All jobs, the iterator's own type, no pattern.
    void start(bool i_bAtEnd) override;
    // At most 16 characters; the empty text switches the filter off.
    void setPtIdFilter(const char* i_pPattern);
    void clearPtIdFilter();
    bool accept(const FSAddressC& i_address) const override;
    // Moves to the last record of the job (none: of all jobs) whose point id
    // matches; its address, invalid when there is none.
    bool findLast(const char* i_pJobName, const char* i_pPattern, FSAddressC& o_address);

protected:
    FSPtIdFilterIteratorC(std::uint32_t i_nTag, std::uint8_t i_nType, int i_nPtIdOffset);

    bool acceptKey(std::string& io_key) const override;
    int acceptFromIndex(const FSFileIndexC& i_index, int i_nOrdinal, std::uint16_t i_nFlags) const override;
    bool candidateOrdinals(const FSFileIndexC& i_index, std::vector<int>& o_ordinals) const override;

    // Walks the files of the tag of one job (none: of all jobs), one type and
    // the pattern, from the first record.
    void startFiltered(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType);

private:
    void configure(const char* i_pJobName, const char* i_pPattern, std::uint8_t i_nType);

    std::uint32_t m_nTag;
    std::uint8_t m_nType;
    int m_nPtIdOffset;
    char m_szPattern[FSItemC::TEXT_SIZE] = {};
};
