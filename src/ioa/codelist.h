// The code list on the serial line: CodeC names, counts and erases the one
// code list of the instrument and takes received lines apart into new
// entries for the code buffer; CodeOneC answers the one-line remote
// requests about the list (CODE/CONF, CODE/SET, ERASE/CODE, CODE/ERASE).
#pragma once

#include <cstddef>
#include <cstdint>

#include "ioa/sioappl.h"
#include "ioa/frtformat.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "mmii/classpool.h"

class CodeC {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;
    static constexpr std::int16_t LIST_NO = 1;
    static constexpr std::uint16_t MAX_RECEIVED = 200;
    static constexpr std::size_t NAME_SIZE = 18;
    // The record code of a code-list entry's lines.
    static constexpr std::int32_t RECORD_CODE = 12;

    CodeC();
    virtual ~CodeC();
    CodeC(const CodeC&) = delete;
    CodeC& operator=(const CodeC&) = delete;

    virtual bool isValid() const { return true; }

    static std::int16_t getCurrentListNo() { return LIST_NO; }
    static bool isValidListNo(std::int16_t i_n) { return i_n == LIST_NO; }
    bool getListName(char* o_pName, std::int16_t i_n) const;
    std::uint16_t getEntryCount(std::int16_t i_n);
    bool setListName(const char* i_pName, std::int16_t i_n);
    bool eraseList();
    // Undoes the name change of a receive that failed or was abandoned.
    void restoreListName();
    // Reads the list's name anew, after a receive stored the list behind
    // this object's back.
    void rereadListName();

    // Sending, one line per round: prepareEntry, then composeLine when it
    // answers true; hasMoreEntries steps on (not after a head line);
    // composeBlockEnd gives the closing line.
    bool beginSend();
    bool prepareEntry();
    void composeLine(char* o_pLine, std::size_t i_capacity, bool* o_pbHeadLine, bool* o_pbError, bool* o_pbOk);
    void composeBlockEnd(char* o_pLine, std::size_t i_capacity, bool* o_pbOk);
    bool hasMoreEntries();
    bool findHeadLine(FrtDataLineC** o_ppLine);
    bool findRecordLine(FrtDataLineC** o_ppLine);

    // A received line in the Zemf layout into data words: whether it carried
    // a code (word 41) that the received list can take (not empty, not
    // received before).
    bool parseReceivedLine(const char* i_pText);
    // A new entry from the data words into the code buffer.
    bool storeReceivedEntry();
    std::uint16_t getReceivedCount() const { return m_usReceivedCount; }
    bool isZemfMode() const { return m_bZemfMode; }

    CLASS_POOL_MEMBERS;

private:
    void restartEntries();
    bool isStartNameLive();
    bool publishLineCounter();
    bool findLine(std::int8_t i_kind, std::int32_t i_code, FrtDataLineC** o_ppLine);

    SioSettingsGuardC m_guard;
    bool m_bZemfMode = false;
    // The FormC in s_pTheForm is this object's to delete.
    bool m_bOwnForm = false;
    bool m_bNameFound = false;
    bool m_bSendStarted = false;
    bool m_bBlockBeginPending = true;
    bool m_bBlockEndPending = true;
    bool m_bCodeLinePending = false;
    bool m_bFrtMode = true;
    bool m_bOutputBound = false;
    std::int32_t m_lRecordCode = 0;
    double m_dLineCounter = 0.0;
    FSAddressC m_currentAddress;
    FrtDataLineC* m_pFoundLine = nullptr;
    FrtFormatC* m_pLoadedFormat = nullptr;
    FSCodeListEntryC m_entry;
    std::uint16_t m_usReceivedCount = 1;
    FSAddressC m_nameAddress;
    FSAddressC m_deletedNameAddress;
    // The live name record found when the list was read, and whether this
    // object has written a name since.
    FSAddressC m_startNameAddress;
    bool m_bNameWritten = false;
    FSItemIteratorC m_iterator;
    FSCodeListInfoC m_nameRecord;

    static char s_szListName[NAME_SIZE];
    static std::uint16_t s_usEntryCount;
};

// Serves one remote code-list request and answers it: the line
// "name,number,entries" or a reply.
class CodeOneC {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 1;

    CodeOneC();
    virtual ~CodeOneC();
    CodeOneC(const CodeOneC&) = delete;
    CodeOneC& operator=(const CodeOneC&) = delete;

    virtual bool isValid() const { return true; }

    void confCurrent();
    void setName();
    void erase();

    CLASS_POOL_MEMBERS;

private:
    void sendLine(const char* i_pName, std::int16_t i_n, std::int16_t i_count) const;

    std::int16_t m_sListNo = 0;
    std::int16_t m_sCount = 0;
};

// Serves the code-list actions (2 to 10) of the request language.
ApplicationC* codeListAction(std::int16_t i_action);

// The pools of the code-list objects and the serving of their actions.
// The coding program's current code becomes an empty entry, written to the
// code's system values; an open coding dialog shows it.
void clearCurrentCode();

void codeListStartUp();
void codeListShutDown();
