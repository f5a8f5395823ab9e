// The code list: the instrument's table of point codes, each with a
// description, an optional quick-code number and up to eight attributes. It
// lives in one file of its own ("CodeListBlock", 'CODE') beside the jobs: one
// name record (type 19) and any number of entries (type 20).
#pragma once

#include <cstdint>

#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"

// One code of the list (type 20); only the type byte of a header.
class FSCodeListEntryC : public FSItemC {
public:
    static constexpr int MAX_ATTRIBUTES = 8;
    // The code number of an entry without a quick code.
    static constexpr std::int16_t NO_CODE_NO = -1;
    // Attribute modes.
    static constexpr std::int32_t ATTRIB_MANDATORY = 1;
    static constexpr std::int32_t ATTRIB_HIDDEN = 2;
    // Where the stored code text starts: after type, code number and count.
    static constexpr int CODE_OFFSET = 4;

    FSCodeListEntryC();
    ~FSCodeListEntryC() override;

    bool store() override;
    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

    void setCode(const char* i_pCode) { setTextField(m_szCode, i_pCode); }
    void setDescription(const char* i_pDescription) { setTextField(m_szDescription, i_pDescription); }
    void setShortcut(std::int16_t i_sCodeNo) { setField(m_sCodeNo, i_sCodeNo); }
    void setAttributeCount(std::int32_t i_nCount) { setField(m_nAttribCount, i_nCount); }
    // Indexes 8 and above change nothing but the stored flag.
    void setAttributeName(unsigned i_nIndex, const char* i_pName) { setTextEntry(m_szAttribNames, i_nIndex, i_pName); }
    void setAttributeDefault(unsigned i_nIndex, const char* i_pDefault)
    {
        setTextEntry(m_szAttribDefaults, i_nIndex, i_pDefault);
    }
    void setAttributeType(unsigned i_nIndex, std::int32_t i_nType) { setEntry(m_nAttribTypes, i_nIndex, i_nType); }
    void setAttributeMode(unsigned i_nIndex, std::int32_t i_nMode) { setEntry(m_nAttribModes, i_nIndex, i_nMode); }

    const char* getCode() const { return m_szCode; }
    const char* getDescription() const { return m_szDescription; }
    std::int16_t getCodeNo() const { return m_sCodeNo; }
    std::int32_t getAttribCount() const { return m_nAttribCount; }
    // None (or 0) for an index of 8 and above.
    const char* getAttribName(unsigned i_nIndex) const { return textEntryOf(m_szAttribNames, i_nIndex); }
    const char* getAttribDefault(unsigned i_nIndex) const { return textEntryOf(m_szAttribDefaults, i_nIndex); }
    std::int32_t getAttribType(unsigned i_nIndex) const { return entryOf(m_nAttribTypes, i_nIndex); }
    std::int32_t getAttribFlags(unsigned i_nIndex) const { return entryOf(m_nAttribModes, i_nIndex); }

private:
    char m_szCode[TEXT_SIZE] = {};
    char m_szDescription[TEXT_SIZE] = {};
    std::int16_t m_sCodeNo = NO_CODE_NO;
    std::int32_t m_nAttribCount = 0;
    char m_szAttribNames[MAX_ATTRIBUTES][TEXT_SIZE] = {};
    char m_szAttribDefaults[MAX_ATTRIBUTES][TEXT_SIZE] = {};
    std::int32_t m_nAttribTypes[MAX_ATTRIBUTES] = {};
    std::int32_t m_nAttribModes[MAX_ATTRIBUTES] = {};
};

// Operations on the whole list.
class FSCodeListC {
public:
    FSCodeListC() = delete;

    static const char* getCodeListName() { return FSCodeListInfoC::CODELIST_FILE; }
    // The code number as the stored entry holds it; -1 when it cannot be read.
    static std::int16_t getStoredCodeNo(const FSAddressC& i_address);
    // The first live entry with the code number.
    static bool findCodeNo(std::int16_t i_sCodeNo, FSAddressC& o_address);
    // A new entry from the record pool, or none; the caller owns it.
    static FSCodeListEntryC* loadCode(std::int16_t i_sCodeNo);
    // The first entry whose code matches the pattern ('*' any character).
    static bool findCode(const char* i_pCode, FSAddressC& o_address);
    // Erases the list, name record included.
    static bool deleteCodeList();
};

// Walks the entries of the code list, optionally only those whose code
// matches a pattern.
class FSCodeIteratorC : public FSItemIteratorC {
public:
    FSCodeIteratorC();
    ~FSCodeIteratorC() override;

    // Every entry.
    void start(bool i_bAtEnd) override;
    // The entries that match the pattern, from the first.
    void initFilter(const char* i_pCode);
    void setCodeFilter(const char* i_pCode);
    void clearCodeFilter();
    bool accept(const FSAddressC& i_address) const override;
    // From the current entry forward, never past the end: stays on the first
    // one that matches, or goes back to the list's first entry and reports false.
    bool nextFiltered();

private:
    void selectCodeList();

    bool m_bCodeFilter = false;
    std::uint32_t m_nFilterLength = 0;
    char m_szFilter[FSItemC::TEXT_SIZE] = {};
};
