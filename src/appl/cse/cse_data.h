// The coding data: the one current code of the instrument (code,
// description and eight attributes), whether it still has to be recorded,
// and the writing of code records into the job. The coding dialogs, the
// record layer and the coding program share this one object.
#pragma once

#include <cstdint>

#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_mmi/datetime.h"

class CseDataC {
public:
    static constexpr int NUM_OF_ATTRIBUTES = 8;
    static constexpr int TEXT_SIZE = 18; // 17 characters and the terminator

    // The one object, made on first use from the current code of the
    // instrument's values.
    static CseDataC* getInstance();

    // Reads the current code from the instrument's values (41 code, 75
    // description, 42 .. 49 the attribute values) and the job (913).
    void importFromParams();
    // Makes the code-list entry the current code.
    void setCode(const FSCodeListEntryC& i_entry);

    bool isCodePending() const { return m_bCodePending; }
    void setCodePending(bool i_bPending) { m_bCodePending = i_bPending; }
    char getApplId() const { return m_applId; }
    void setApplId(char i_applId) { m_applId = i_applId; }
    // The point id of the next code record when none is given.
    void setPointId(const char* i_pcPointId);
    void refreshJobName();
    // The code record is written before the measurement (status 138 = 0).
    static bool isParam138Clear();

    // Copies the current code (and the job) into a record; none: nothing.
    void getCode(FSCodeRecordC* o_pRecord) const;
    void getAttributeNames(FSCodeAttributesC* o_pRecord) const;

    // Writes the attributes record (type 11) and the code record with point
    // (type 13) linked to it into the job; without a job name into the
    // current job, made sure of first. True only when both were stored; the
    // pending flag is the caller's to clear.
    bool recordCode(const DateTimeC& i_stamp, char i_applId, char i_subApplId, const char* i_pcPointId,
                    const char* i_pcJobName);

    // Starts a search of the code list (none: every entry) on the search
    // engine's iterator; the number of matching entries.
    int searchCode(const char* i_pcPattern);
    // The code-list entry at the address becomes the current code.
    bool gotoCodeRecord(const FSAddressC& i_address);

private:
    CseDataC();

    FSCodeListEntryC m_entry;
    FSCodeAttributesC m_attributeNames;
    FSCodeC m_code;
    bool m_bCodePending = false;
    char m_jobName[TEXT_SIZE] = {};
    char m_pointId[TEXT_SIZE] = {};
    char m_searchPattern[TEXT_SIZE] = {};
    char m_applId = 0;
};

// The one holder of the code-list iterator that every search and step
// shares.
class CseSearchEngineC {
public:
    static CseSearchEngineC* getInstance();
    FSCodeIteratorC* getIterator() { return &m_iter; }

private:
    CseSearchEngineC() = default;

    FSCodeIteratorC m_iter;
};

// The same accessor by the name the programs use.
inline CseDataC* getCodingData()
{
    return CseDataC::getInstance();
}
