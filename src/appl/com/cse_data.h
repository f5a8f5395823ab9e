// The coding data: the one current code of the instrument (code,
// description and eight attributes), whether it still has to be recorded,
// and the writing of code records into the job. The coding dialogs, the
// record layer and the coding program share this one object.
#pragma once

#include <cstdint>

#include "lib_fld/blockman.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_mmi/memmng.h"
#include "lib_mmi/datetime.h"
#include "lib_mmi/wstring.h"

class CseDataC {
public:
    static constexpr int NUM_OF_ATTRIBUTES = 8;
    static constexpr int TEXT_SIZE = 18; // 17 characters and the terminator

    // The one object, made on first use from the current code of the
    // instrument's values.
    static CseDataC* getInstance();
    // At exit: the current code goes back into the instrument's values.
    virtual ~CseDataC();
    virtual bool isPoolObject() const;

    // Reads the current code from the instrument's values (41 code, 75
    // description, 42 .. 49 the attribute values) and the job (913).
    void importFromParams();
    // Writes the current code back into the instrument's values.
    void exportToParams() const;
    // A blank code: no code, no description, the attributes named by the UI
    // texts, empty, text, free. The code number stays.
    static void initCodeRecord(FSCodeListEntryC& o_entry);
    // Makes the code-list entry the current code (its default values become
    // the values; the modes stay those of the working entry).
    void setCode(const FSCodeListEntryC& i_entry);
    void setAttributeModes(const FSCodeListEntryC& i_entry);
    // The working entry takes the current code; code number and modes stay.
    void entryFromCurrentCode();
    // The working entry: code number, modes and the attributes' defaults.
    const FSCodeListEntryC& getEntry() const { return m_entry; }
    FSCodeListEntryC& getEntry() { return m_entry; }
    std::int16_t getCodeNumber() const { return m_entry.getCodeNo(); }
    void takeCodeNumber(const FSCodeListEntryC& i_entry) { m_entry.setShortcut(i_entry.getCodeNo()); }

    bool hasOpenMandatoryAttributes() const;
    bool isAttributeOpen(int i_nAttr) const;
    void closeAttribute(int i_nAttr);
    bool isAttributeFixed(int i_nAttr) const;

    // The current code's texts, for the dialogs.
    const char* getCodeText() const { return m_code.getCode(); }
    const char* getDescriptionText() const { return m_code.getDescription(); }
    const char* getAttributeName(int i_nAttr) const;
    const char* getAttributeValue(int i_nAttr) const;
    std::int32_t getAttributeType(int i_nAttr) const;
    void setCodeText(const char* i_pcCode) { m_code.setCode(i_pcCode); }
    // A code typed for the next point is a code of its own, whatever code
    // was taken before: a blank code (initCodeRecord, no code number) with
    // that text, as on a freshly started instrument.
    void takeTypedCode(const char* i_pcCode);
    void setDescriptionText(const char* i_pcDescription) { m_code.setDescription(i_pcDescription); }
    void setAttributeValue(int i_nAttr, const char* i_pcValue);

    bool isCodePending() const { return m_bCodePending; }
    // Pending again, a code changed on a coding page opened while another
    // was pending (offerToProgram) becomes that page's program's.
    void setCodePending(bool i_bPending);
    // The program whose next point the code goes with.
    char getApplId() const { return m_applId; }
    // Program i_applId, the one running on top, owns the code from now on.
    void setApplId(char i_applId);
    // A blank code (initCodeRecord), no longer pending, written into the
    // instrument's values.
    void clearCode();
    // Whether the pending code goes with the next point of program
    // i_applId, the one running on top. A program started on top of
    // another that ended with its code still pending handed it to that
    // caller, which takes it with its next point, whatever its id.
    bool isPendingFor(char i_applId);
    // The coding page opened from program i_applId's FNC while a code is
    // pending: that code stays as taken and stays its program's; a code
    // changed there and taken is i_applId's.
    void offerToProgram(char i_applId);
    // Hands a pending code whose program ended to its caller still running.
    void settleOwner();
    // The program running on top owns the code from now on; its id is the
    // one it next asks with (isPendingFor).
    void takeForProgramOnTop();
    // The point id of the next code record when none is given.
    void setPointId(const char* i_pcPointId);
    const char* getPointId() const { return m_pointId; }
    const char* getSearchPattern() const { return m_searchPattern; }
    void setSearchPattern(const char* i_pcPattern);
    void refreshJobName();
    // The code record is written before the measurement (status 138 = 0).
    static bool isParam138Clear();

    // Copies the current code (and the job) into a record; none: nothing.
    void getCode(FSCodeRecordC* o_pRecord) const;
    void getAttributeNames(FSCodeAttributesC* o_pRecord) const;

    // Writes the attributes record (type 11) and the code record with point
    // (type 13) linked to it into the job; without a job name into the
    // current job, made sure of first. True only when both were stored; the
    // pending flag is the caller's to clear. i_side is the side of its
    // point's measurement the code goes on; none for a code without a point.
    bool recordCode(const DateTimeC& i_stamp, char i_applId, char i_subApplId, const char* i_pcPointId,
                    const char* i_pcJobName, FSCodeExtC::SideT i_side = FSCodeExtC::SIDE_NONE);

    // Searches the code list (none: every entry) on the search engine's
    // iterator and makes the first match the current code (none: a blank
    // code); the number of matching entries.
    int searchCode(const char* i_pcPattern);
    // Moves among the matches (wrapping) when there are at least two.
    bool stepCode(bool i_bBackward);
    // Walks forward among the matches to the entry at the address; an
    // address no longer among them ends the walk after one lap, with false.
    bool gotoCodeRecord(const FSAddressC& i_address);
    // 1-based position among the matches (0: none) and their count.
    void getListPosition(int& o_position, int& o_count);
    // The match the iterator stands on becomes the current code (or a blank
    // code when there is none): found.
    bool loadCurrentFromList();

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;
    static CseDataC* s_pTheCodingData;

private:
    CseDataC();
    static void checkIndex(int i_nAttr);

    // A program as the application stack held it when it took a code: the
    // applications from the bottom up to it.
    struct ProgramS {
        static constexpr int MAX_DEPTH = 8;
        char m_applId = 0;
        int m_nDepth = 0;
        // The programs from the main menu up, by instance number: a
        // program started where an ended one stood is another.
        std::uint32_t m_stack[MAX_DEPTH] = {};
        // Its program ended and the caller on top of the stack now has not
        // yet named its id.
        bool m_bHandedOver = false;
        static ProgramS onTop(char i_applId);
    };
    // What the code is to the surveyor: code, description and values, one
    // text.
    static constexpr std::size_t SIGNATURE_SIZE = (2 + NUM_OF_ATTRIBUTES) * TEXT_SIZE;
    void signature(char (&o_text)[SIGNATURE_SIZE]) const;

    FSCodeListEntryC m_entry;
    FSCodeAttributesC m_attributeNames;
    FSCodeC m_code;
    bool m_bCodePending = false;
    char m_jobName[TEXT_SIZE] = {};
    char m_pointId[TEXT_SIZE] = {};
    char m_searchPattern[TEXT_SIZE] = {};
    char m_applId = 0;
    ProgramS m_owner;
    // The program a code changed on the page opened over a pending one goes
    // to, and that pending code as it was.
    ProgramS m_offer;
    bool m_bOffered = false;
    char m_offeredCode[SIGNATURE_SIZE] = {};
};

// The one holder of the code-list iterator that every search and step
// shares.
class CseSearchEngineC {
public:
    static CseSearchEngineC* getInstance();
    FSCodeIteratorC* getIterator();

    virtual ~CseSearchEngineC();
    virtual bool isPoolObject() const;
    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    static ClassPoolC s_pool;
    static CseSearchEngineC* s_pTheCseSearchEngine;

private:
    CseSearchEngineC();

    FSCodeIteratorC m_iter;
    // The flash the iterator walks: it outlives a restart of the storage,
    // which makes the block manager anew.
    const FlashBlockManagerC* m_pManager;
};

// The text as an 8-bit string of at most 16 characters in one static buffer
// (valid until the next call); a longer text gives the empty text.
const char* toCharBuffer(const WStringC& i_text);
// Replaces every occurrence of one character by another.
void replaceChars(WStringC& io_text, char i_from, char i_to);

// Before the first entry is stored: the code list begins with its info
// record and the default template. A list that holds records stays as it is.
void beginCodeList();

// The same accessor by the name the programs use.
inline CseDataC* getCodingData()
{
    return CseDataC::getInstance();
}

// The coding pools, one object each, brought up with the other programs'
// pools; at the end the current code is written back before they go.
void cseStartPools();
void cseStopPools();
