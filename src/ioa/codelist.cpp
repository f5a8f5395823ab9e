/*
 * Keeps the instrument's one code list: its name record, its entry count, and the conversion
 * between entries and serial lines. CodeC walks the list file with a single iterator that naming,
 * counting and sending share, and passes entry contents through numbered data words: published
 * before a line is composed, filled when a received line is parsed, then read into an entry for
 * the code buffer. CodeOneC creates the CodeC in SerialIOApplicationC::s_pTheCode for one short
 * request and deletes it afterwards. codeListAction picks between such a request and a transfer
 * started through ioApplAction. The pools must be started before either class is created.
 */
#include "ioa/codelist.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl/com/com_busy.h"
#include "appl/com/com_job.h"
#include "appl/com/cse_data.h"
#include "appl/com/cse_lcdlg.h"
#include "ioa/dataword.h"
#include "ioa/ioappl.h"
#include "ioa/form.h"
#include "ioa/frtengine.h"
#include "ioa/recpub.h"
#include "ioa/pomu/pomuread.h"
#include "ioa/sioline.h"
#include "ioa/zemfword.h"
#include "lib_fld/fs_code.h"
#include "lib_fld/fs_codin.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/rstring.h"
#include "plat/debug.h"

namespace {

// A code travels in word 41, its attribute values from word 42 on and the attribute names from
// word 642 on, so attribute i uses words 42 + i and 642 + i.
constexpr std::uint16_t WORD_CODE = 41;
constexpr std::uint16_t WORD_FIRST_VALUE = 42;
constexpr std::uint16_t WORD_FIRST_NAME = 642;
constexpr std::uint16_t TXT_FIRST_ATTRIBUTE = 59;
constexpr std::int16_t WORD_ABSENT = 7;

alignas(std::max_align_t) unsigned char s_aucCodeChunks[MemoryManagerC::storageSize(sizeof(CodeC),
                                                                                     CodeC::NOF_POOL_CHUNKS)];
alignas(std::max_align_t) unsigned char s_aucCodeOneChunks[MemoryManagerC::storageSize(sizeof(CodeOneC),
                                                                                        CodeOneC::NOF_POOL_CHUNKS)];

// Points the shared iterator at one record type of the code list. The old type filter has to be
// cleared first, since the same iterator serves name and entry records in turn, and start comes
// last so that it runs with the new settings.
void configure(FSItemIteratorC& io_records, std::uint8_t i_ucType, int i_nStateFilter)
{
    io_records.setFileType(FSItemC::CODELIST);
    io_records.setJobName(FSCodeListInfoC::CODELIST_FILE);
    io_records.clearTypeFilter();
    io_records.addTypeFilter(i_ucType);
    io_records.setDeletedFilter(i_nStateFilter);
    io_records.setWrap(false);
    io_records.start(false);
}

// A code or value holding a control byte would go out in the list's
// downloads with it: the end byte cuts the line where a PC stops reading.
bool codeAndValuesGoBackOut()
{
    // The code's word lies directly before the first value's, so one loop from 41 to the last
    // value covers both. Attribute names are not checked here.
    constexpr std::uint16_t WORD_LAST_VALUE = WORD_FIRST_VALUE + FSCodeListEntryC::MAX_ATTRIBUTES - 1;
    for (std::uint16_t id = WORD_CODE; id <= WORD_LAST_VALUE; ++id) {
        const char* pText = readTextWord(id);
        if (pText != nullptr && textHoldsControlByte(pText)) {
            return false;
        }
    }
    return true;
}

} // namespace

constinit ClassPoolC CodeC::s_pool{"CodeC", s_aucCodeChunks, sizeof(CodeC), CodeC::NOF_POOL_CHUNKS};
constinit ClassPoolC CodeOneC::s_pool{"CodeOneC", s_aucCodeOneChunks, sizeof(CodeOneC), CodeOneC::NOF_POOL_CHUNKS};
char CodeC::s_szListName[NAME_SIZE] = {};
std::uint16_t CodeC::s_usEntryCount = 0;

CodeC::CodeC()
{
    m_guard.set(1);
    FormC*& rpForm = SerialIOApplicationC::s_pTheForm;
    // A format object that another owner holds is used, never replaced.
    if (QUARLO_ASSERT(rpForm == nullptr)) {
        rpForm = new FormC(true);
        m_bOwnForm = rpForm != nullptr;
    }
    // Decided once, after the form is in place, and kept for the object's life: sending, parsing
    // and the published words all follow this flag.
    m_bZemfMode = rpForm != nullptr && rpForm->getActiveFormatNo() == FormC::ENTRY_ZEMF;

    rereadListName();
}

// Takes the first live name record as the list's name and remembers the last deleted one passed on
// the way. With records A (deleted), B (deleted) and C (live), the name is C and
// m_deletedNameAddress points at B. The state found here is also the baseline that restoreListName
// compares with.
void CodeC::rereadListName()
{
    s_szListName[0] = '\0';
    s_usEntryCount = 0;
    m_bNameFound = false;
    m_nameAddress = FSAddressC();
    configure(m_iterator, FSItemC::FS_CODELIST_NAME, FSItemIteratorC::SHOW_ALL);
    const int total = m_iterator.total();
    for (int i = 0; i < total; ++i, m_iterator.next()) {
        const FSAddressC address = m_iterator.current();
        if (!address.isValid()) {
            break;
        }
        // A record that cannot be read is passed over, whereas an invalid address ends the walk.
        if (!m_nameRecord.restore(address)) {
            continue;
        }
        if (!m_nameRecord.isLogDeleted()) {
            std::snprintf(s_szListName, sizeof(s_szListName), "%s", m_nameRecord.getName());
            m_bNameFound = true;
            m_nameAddress = address;
            break;
        }
        m_deletedNameAddress = address;
    }
    m_startNameAddress = m_nameAddress;
    m_bNameWritten = false;
    // The walk over the names has left the iterator set for name records. This sets it back to
    // live entries and fills in the count.
    restartEntries();
}

CodeC::~CodeC()
{
    if (m_bOwnForm) {
        delete SerialIOApplicationC::s_pTheForm;
        SerialIOApplicationC::s_pTheForm = nullptr;
    }
}

// Counting restarts the shared iterator, so a call in the middle of a send would take the walk
// back to its beginning.
void CodeC::restartEntries()
{
    configure(m_iterator, FSItemC::FS_CODELIST_ENTRY, FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    s_usEntryCount = static_cast<std::uint16_t>(m_iterator.total());
}

// The buffer must hold NAME_SIZE bytes. It receives an empty string when the answer is false, so
// callers can print it either way.
bool CodeC::getListName(char* o_pName, std::int16_t i_n) const
{
    const bool bFound = isValidListNo(i_n) && m_bNameFound;
    std::snprintf(o_pName, NAME_SIZE, "%s", bFound ? s_szListName : "");
    return bFound;
}

std::uint16_t CodeC::getEntryCount(std::int16_t i_n)
{
    if (!isValidListNo(i_n)) {
        return 0;
    }
    restartEntries();
    return s_usEntryCount;
}

// Stores the new name before the old one is deleted, so a failed store leaves the old name in
// force. The copy in s_szListName holds at most 17 characters and the end byte.
bool CodeC::setListName(const char* i_pName, std::int16_t i_n)
{
    if (!isValidListNo(i_n)) {
        return false;
    }
    FSCodeListInfoC name;
    name.setName(i_pName);
    if (!name.store()) {
        return false;
    }
    std::snprintf(s_szListName, sizeof(s_szListName), "%s", i_pName);
    m_bNameFound = true;
    m_bNameWritten = true;
    // The name it replaces goes. A received list drops the whole list file
    // first, so the old name's address may since hold another record, or
    // the new name itself: only a name record other than the new one is
    // deleted.
    const FSAddressC previous = m_nameAddress;
    m_nameAddress = name.getRecId();
    if (previous.isValid() && previous != m_nameAddress &&
        FSItemC::getItemType(previous) == FSItemC::FS_CODELIST_NAME && m_nameRecord.restore(previous)) {
        m_nameRecord.logDelete();
        // The name an abort of this transfer gives back.
        m_deletedNameAddress = previous;
    }
    // The delete above may have loaded the old record into m_nameRecord, so the new one is read
    // back.
    m_nameRecord.restore(m_nameAddress);
    return true;
}

bool CodeC::eraseList()
{
    FSCodeListC::deleteCodeList();
    checkCodeListBlock();
    // The entries are counted anew from the file. If some are left, the cached name and its
    // address stay as they were.
    if (getEntryCount(LIST_NO) != 0) {
        return false;
    }
    s_szListName[0] = '\0';
    s_usEntryCount = 0;
    m_bNameFound = false;
    m_nameAddress = FSAddressC();
    // Coding no longer offers a code of the erased list, and the next list
    // received does not bring its name back.
    clearCurrentCode();
    pomuCodeBufferForgetName();
    return true;
}

// The address alone proves nothing, because the list file may have been dropped and refilled
// during a receive. The record there must still be a name, be readable, not be deleted and carry
// the name now in use.
bool CodeC::isStartNameLive()
{
    FSCodeListInfoC start;
    return m_startNameAddress.isValid() &&
           FSItemC::getItemType(m_startNameAddress) == FSItemC::FS_CODELIST_NAME && start.restore(m_startNameAddress) &&
           !start.isLogDeleted() && std::strcmp(start.getName(), s_szListName) == 0;
}

// Say the list was A, a receive renamed it B, and it has entries: A's deleted record is read, A is
// stored as a new record and B is deleted. With no entries, B is deleted and no name is put back.
// Call it once per failed receive: after the swap B is the deleted name, and a second call would
// bring it back.
void CodeC::restoreListName()
{
    // A transfer that changed no name leaves the list as it found it: its
    // name record is the list's own, not one to undo.
    if (!m_bNameWritten && isStartNameLive()) {
        return;
    }
    FSCodeListInfoC deleted;
    if (m_deletedNameAddress.isValid() && deleted.restore(m_deletedNameAddress) && deleted.isLogDeleted()) {
        if (s_usEntryCount > 0) {
            setListName(deleted.getName(), LIST_NO);
            return;
        }
    }
    if (m_nameAddress.isValid() && m_nameRecord.restore(m_nameAddress)) {
        m_nameRecord.logDelete();
    }
}

bool CodeC::publishLineCounter()
{
    return publishCounterWords(m_dLineCounter, m_dLineCounter, m_bZemfMode ? 1 : 0) == 0;
}

// Needs at least one record and a readable name. Further calls after a success do nothing, so
// prepareEntry can call it too; after a failure m_bSendStarted stays false and the next call tries
// again.
bool CodeC::beginSend()
{
    if (m_bSendStarted) {
        return true;
    }
    // No type is added to the filter for this walk, so the type check in prepareEntry decides
    // which records are sent as entries.
    m_iterator.clearTypeFilter();
    m_iterator.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
    m_iterator.start(false);
    if (m_iterator.total() == 0 || !m_nameAddress.isValid() || !m_nameRecord.restore(m_nameAddress)) {
        return false;
    }
    m_pFoundLine = nullptr;
    olmetClearTempValues();
    FormC* pForm = SerialIOApplicationC::s_pTheForm;
    if (m_bZemfMode) {
        m_bFrtMode = false;
    } else {
        // composeLine makes no line from a loaded format unless this binding succeeded.
        m_bOutputBound = pForm != nullptr && pForm->beginOutput();
        m_pLoadedFormat = pForm != nullptr ? pForm->getLoadedFormat() : nullptr;
        if (m_pLoadedFormat == nullptr) {
            return false;
        }
        FrtDataLineC* pLine = nullptr;
        // The flags start out true in the object, so they are set here from what the format really
        // contains. A format without a begin line then goes straight to the code line.
        m_pLoadedFormat->findSendBlockBegin(&pLine);
        m_bBlockBeginPending = pLine != nullptr;
        pLine = nullptr;
        m_pLoadedFormat->findSendBlockEnd(&pLine);
        m_bBlockEndPending = pLine != nullptr;
        m_bFrtMode = true;
        m_bCodeLinePending = true;
    }
    m_dLineCounter = 0.0;
    if (!publishLineCounter()) {
        return false;
    }
    m_bSendStarted = true;
    return true;
}

// Readies the current record without stepping on. False means that it gives no line, and the
// caller moves past it with hasMoreEntries.
bool CodeC::prepareEntry()
{
    if (!m_bSendStarted && !beginSend()) {
        return false;
    }
    m_currentAddress = m_iterator.current();
    if (!m_currentAddress.isValid() || FSItemC::getItemType(m_currentAddress) != FSItemC::FS_CODELIST_ENTRY ||
        !m_entry.restore(m_currentAddress) || m_entry.isLogDeleted()) {
        return false;
    }
    // The block-begin line goes first; the entry is published in a later
    // round. The code head line is looked up by the record code that only
    // a published entry gives, so the entry is published before it: looked
    // up with code 0 it would be missing and the first entry lost.
    if (m_bFrtMode && m_bBlockBeginPending) {
        return true;
    }
    const std::uint8_t mode = m_bZemfMode ? 1 : 0;
    if (!publishLineCounter() || publishCodeWords(&m_entry, mode) != 0) {
        return false;
    }
    // m_lRecordCode is 0 until the first entry is published, so the code line falls due at that
    // entry and not again at later ones.
    if (m_lRecordCode != RECORD_CODE) {
        m_bCodeLinePending = true;
    }
    m_lRecordCode = RECORD_CODE;
    return true;
}

bool CodeC::findLine(std::int8_t i_kind, std::int32_t i_code, FrtDataLineC** o_ppLine)
{
    *o_ppLine = nullptr;
    if (m_pLoadedFormat == nullptr) {
        return false;
    }
    m_pLoadedFormat->findDataLine(o_ppLine, FrtLineKeyC(FrtLineKeyC::DIR_SEND, i_kind, i_code, 0), -1);
    return *o_ppLine != nullptr;
}

// Gives at most one head line per call, the block begin before the code line. Each flag is cleared
// before its lookup, so a head line that is missing or fails to format is not tried again and
// cannot hold the sender in a loop.
bool CodeC::findHeadLine(FrtDataLineC** o_ppLine)
{
    *o_ppLine = nullptr;
    bool bFound = false;
    if (m_bBlockBeginPending) {
        m_bBlockBeginPending = false;
        bFound = findLine(FrtLineKeyC::KIND_BLOCK_BEGIN, 0, o_ppLine);
    }
    if (!bFound && m_bCodeLinePending) {
        m_bCodeLinePending = false;
        bFound = findLine(FrtLineKeyC::KIND_CODE, m_lRecordCode, o_ppLine);
    }
    return bFound;
}

// The format's own line for the record code wins; the default line is used when there is none.
bool CodeC::findRecordLine(FrtDataLineC** o_ppLine)
{
    return findLine(FrtLineKeyC::KIND_RECORD, m_lRecordCode, o_ppLine) ||
           findLine(FrtLineKeyC::KIND_DEFAULT, m_lRecordCode, o_ppLine);
}

// Composes one line for the record that prepareEntry readied. *o_pbHeadLine true means the entry
// itself has not been sent yet, so the caller must not step on. Failure is reported in *o_pbOk,
// while *o_pbError is false on every path.
void CodeC::composeLine(char* o_pLine, std::size_t i_capacity, bool* o_pbHeadLine, bool* o_pbError, bool* o_pbOk)
{
    o_pLine[0] = '\0';
    *o_pbHeadLine = true;
    *o_pbError = false;
    *o_pbOk = true;
    m_pFoundLine = nullptr;
    if (m_bFrtMode) {
        FormC* pForm = SerialIOApplicationC::s_pTheForm;
        if (pForm == nullptr || !pForm->isActiveLoaded() || !m_bOutputBound) {
            *o_pbOk = false;
            *o_pbHeadLine = false;
            return;
        }
        if (!findHeadLine(&m_pFoundLine)) {
            *o_pbHeadLine = false;
            if (!findRecordLine(&m_pFoundLine)) {
                *o_pbOk = false;
            }
        }
        if (m_pFoundLine != nullptr) {
            const std::int16_t rc = FrtEngineC::getInstance().formatRecord(m_pFoundLine, o_pLine, i_capacity, true);
            // With any other result the buffer is emptied, so that no partly formatted text
            // remains in it.
            if (rc != 1 && rc != 3) {
                o_pLine[0] = '\0';
                *o_pbOk = false;
            }
        }
    } else {
        *o_pbHeadLine = false;
        const char* pCode = readTextWord(WORD_CODE);
        if (pCode == nullptr) {
            return;
        }
        // In Zemf mode an entry's line is its code alone, without attributes.
        std::snprintf(o_pLine, i_capacity, "%s", pCode);
    }
    if (*o_pbOk) {
        // Head lines count too. With a begin line and a code line, the first entry is published
        // with the counter at 2; without them, at 0.
        m_dLineCounter += 1.0;
    }
    olmetClearTempValues();
}

// False means there is no closing line to send. The pending flag is cleared whatever the outcome,
// so a second call answers false, which is how the send dialog comes to its end.
void CodeC::composeBlockEnd(char* o_pLine, std::size_t i_capacity, bool* o_pbOk)
{
    *o_pbOk = true;
    o_pLine[0] = '\0';
    m_pFoundLine = nullptr;
    if (m_bFrtMode && m_bBlockEndPending) {
        if (!findLine(FrtLineKeyC::KIND_BLOCK_END, 0, &m_pFoundLine)) {
            *o_pbOk = false;
        } else if (FrtEngineC::getInstance().formatRecord(m_pFoundLine, o_pLine, i_capacity, true) != 1) {
            o_pLine[0] = '\0';
            *o_pbOk = false;
        }
    } else {
        *o_pbOk = false;
    }
    m_bBlockEndPending = false;
}

// The position is read before stepping, so the answer is about the record just handled: at
// position 0 it was the last one. Each call moves the iterator, so call it once per record.
bool CodeC::hasMoreEntries()
{
    const bool bMore = m_iterator.position() != 0;
    m_iterator.next();
    return bMore;
}

bool CodeC::parseReceivedLine(const char* i_pText)
{
    olmetClearTempValues();
    if (!m_bZemfMode || i_pText == nullptr) {
        return false;
    }
    bool bCode = false;
    ZemfWordReaderC words(i_pText);
    while (words.next()) {
        const auto index = static_cast<std::uint16_t>(words.getIndex());
        // The code word must be accepted outright. For other words the result WORD_ABSENT is
        // tolerated and the line goes on; further results reject the whole line.
        const std::int16_t rc = setTextWord(index, words.getValue(), 1);
        if (index == WORD_CODE) {
            if (rc != 0) {
                return false;
            }
            bCode = true;
        } else if (rc != 0 && rc != WORD_ABSENT) {
            return false;
        }
    }
    // Checked after the loop, when all words of the line have been read.
    if (!bCode || words.isMalformed() || !codeAndValuesGoBackOut()) {
        olmetClearTempValues();
        return false;
    }
    // An empty code, or one the list has already taken, is no entry.
    const char* pCode = readTextWord(WORD_CODE);
    if (pCode == nullptr) {
        return false;
    }
    // Nor is a code the list cannot hold whole: cut, it would name another
    // code, or half a character.
    if (std::strlen(pCode) > static_cast<std::size_t>(FSItemC::MAX_TEXT)) {
        olmetClearTempValues();
        return false;
    }
    // The code goes through an entry first, so that the buffer is asked about it in the form an
    // entry gives it back.
    FSCodeListEntryC probe;
    probe.setCode(pCode);
    return !pomuCodeBufferRefuses(probe.getCode());
}

// Call it after parseReceivedLine has accepted a line, and with a name record in place.
bool CodeC::storeReceivedEntry()
{
    // The counter starts at 1 and is the number of the next entry, not of those stored. The 200th
    // entry still passes with 200; after it the counter is 201 and further entries are refused.
    if (!m_nameAddress.isValid() || m_usReceivedCount > MAX_RECEIVED) {
        return false;
    }
    const char* pText = readTextWord(WORD_CODE);
    if (pText == nullptr) {
        // No code in the words means nothing to store, which does not count as a failure.
        return true;
    }
    FSCodeListEntryC entry;
    entry.setCode(pText);
    // Shortcuts run from 1 to 199, and the 200th entry gets 200 % 200 = 0.
    entry.setShortcut(static_cast<std::int16_t>(m_usReceivedCount % MAX_RECEIVED));
    for (unsigned i = 0; i < FSCodeListEntryC::MAX_ATTRIBUTES; ++i) {
        pText = readTextWord(static_cast<std::uint16_t>(WORD_FIRST_VALUE + i));
        if (pText != nullptr) {
            entry.setAttributeDefault(i, pText);
            // A value containing "?" or "!" gets mode 2, so "A?" gets 2 and "12" gets 0. Without a
            // value, default and mode stay as the new entry has them.
            entry.setAttributeMode(i, std::strpbrk(pText, "?!") != nullptr ? 2 : 0);
        }
        entry.setAttributeType(i, 3);
    }
    for (unsigned i = 0; i < FSCodeListEntryC::MAX_ATTRIBUTES; ++i) {
        char name[FSItemC::TEXT_SIZE] = {};
        pText = readTextWord(static_cast<std::uint16_t>(WORD_FIRST_NAME + i));
        if (pText != nullptr) {
            std::snprintf(name, sizeof(name), "%s", pText);
        } else {
            // A UI text can be longer than an attribute name holds.
            char text[64] = {};
            RStringC(static_cast<UIDescriptionC::TxtIdT>(TXT_FIRST_ATTRIBUTE + i)).getString(text, sizeof(text));
            std::snprintf(name, sizeof(name), "%.16s", text);
        }
        entry.setAttributeName(i, name);
    }
    olmetClearTempValues();
    // The counter moves only after the buffer has taken the entry, so a refused one uses up no
    // number.
    if (pomuCodeBufferAdd(entry) != 0) {
        return false;
    }
    ++m_usReceivedCount;
    return true;
}

CodeOneC::CodeOneC()
{
    if (QUARLO_ASSERT(SerialIOApplicationC::s_pTheCode == nullptr)) {
        // The pool has a single chunk, so this can come back null. The handlers test the pointer
        // before they use it.
        SerialIOApplicationC::s_pTheCode = new CodeC();
    }
}

CodeOneC::~CodeOneC()
{
    delete SerialIOApplicationC::s_pTheCode;
    SerialIOApplicationC::s_pTheCode = nullptr;
}

void CodeOneC::sendLine(const char* i_pName, std::int16_t i_n, std::int16_t i_count) const
{
    std::snprintf(sioLineBuffer, SIO_LINE_BUFFER_SIZE, "%s,%d,%d", i_pName, i_n, i_count);
    sioSendBuffer();
}

void CodeOneC::confCurrent()
{
    CodeC* pCode = SerialIOApplicationC::s_pTheCode;
    const std::int16_t n = CodeC::getCurrentListNo();
    if (pCode == nullptr || !CodeC::isValidListNo(n)) {
        sioSendReply(SIO_REPLY_REFUSED);
        return;
    }
    m_sListNo = n;
    m_sCount = static_cast<std::int16_t>(pCode->getEntryCount(n));
    char name[CodeC::NAME_SIZE];
    pCode->getListName(name, n);
    // The peer gets, for example, "LIST,1,25" for a list named LIST with 25 entries.
    sendLine(name, m_sListNo, m_sCount);
}

void CodeOneC::setName()
{
    CodeC* pCode = SerialIOApplicationC::s_pTheCode;
    const std::int16_t n = SerialIOApplicationC::getTokenNumber(1);
    m_sListNo = n;
    if (pCode == nullptr || !CodeC::isValidListNo(n)) {
        sioSendReply(SIO_REPLY_REFUSED);
        return;
    }
    m_sCount = static_cast<std::int16_t>(pCode->getEntryCount(n));
    const char* pName = SerialIOApplicationC::getTokenName(1);
    pCode->setListName(pName != nullptr ? pName : "", n);
    char name[CodeC::NAME_SIZE];
    // The answer carries the name read back, not the one requested: a name that was too long comes
    // back cut, and after a failed store the peer sees the old one.
    pCode->getListName(name, n);
    sendLine(name, m_sListNo, m_sCount);
}

// Serves both forms of the request. With a number the answer is the list line with 0 entries;
// without one it is a plain reply.
void CodeOneC::erase()
{
    CodeC* pCode = SerialIOApplicationC::s_pTheCode;
    const bool bNumberGiven = SerialIOApplicationC::s_bNumberGiven != 0;
    const std::int16_t n = bNumberGiven ? SerialIOApplicationC::getTokenNumber(1) : CodeC::getCurrentListNo();
    if (pCode == nullptr || !CodeC::isValidListNo(n)) {
        sioSendReply(SIO_REPLY_REFUSED);
        return;
    }
    m_sCount = 0;
    {
        // The busy object lives just for this block, so it is gone before the answer is sent.
        LongBusyC busy;
        pCode->eraseList();
    }
    char name[CodeC::NAME_SIZE];
    pCode->getListName(name, n);
    if (bNumberGiven) {
        sendLine(name, n, 0);
    } else {
        sioSendReply(SIO_REPLY_OK);
    }
}

// Returns the application to run for a transfer, or nullptr when the request has already been
// answered here.
ApplicationC* codeListAction(std::int16_t i_action)
{
    // The CodeOneC, and the CodeC it creates, exist just for this one handler call, which leaves
    // the single pool chunks free for the next request.
    auto withCodeOne = [](void (CodeOneC::*i_pfnHandler)()) {
        CodeOneC* pOne = new CodeOneC();
        if (pOne == nullptr) {
            sioSendReply(SIO_REPLY_REFUSED);
            return;
        }
        (pOne->*i_pfnHandler)();
        delete pOne;
    };
    switch (i_action) {
    case 2:
        // erase reads this flag to choose its list number and its kind of answer, so it is set
        // before the call.
        SerialIOApplicationC::s_bNumberGiven = 0;
        withCodeOne(&CodeOneC::erase);
        break;
    case 5:
        withCodeOne(&CodeOneC::confCurrent);
        break;
    case 7:
        SerialIOApplicationC::s_bNumberGiven = 1;
        withCodeOne(&CodeOneC::erase);
        break;
    case 9:
        withCodeOne(&CodeOneC::setName);
        break;
    // Actions 8 and 10 carry a list number, which must be 1; 3 and 4 mean list 1 and pass the
    // check.
    case 3:
    case 4:
    case 8:
    case 10: {
        const bool bNumbered = i_action == 8 || i_action == 10;
        if (!CodeC::isValidListNo(bNumbered ? SerialIOApplicationC::getTokenNumber(1) : CodeC::LIST_NO)) {
            sioSendReply(SIO_REPLY_REFUSED);
            break;
        }
        SerialIOApplicationC::armRequestTimeout();
        // Set before the transfer is started, because the send dialog's constructor reads it to
        // choose between the list line and an immediate first entry.
        SerialIOApplicationC::s_bNumberGiven = bNumbered ? 1 : 0;
        return ioApplAction(i_action);
    }
    case 6:
        return ioApplAction(i_action);
    default:
        sioSendReply(SIO_REPLY_REFUSED);
        break;
    }
    return nullptr;
}

void clearCurrentCode()
{
    FSCodeListEntryC empty;
    CseDataC::initCodeRecord(empty);
    CseDataC* const pData = getCodingData();
    pData->setCode(empty);
    // The empty record has to be in the coding data before the export, or the system values would
    // keep the old code.
    pData->exportToParams();
    if (LiteCodingDlgC::getFirstInstance() != nullptr) {
        LiteCodingDlgC::refreshCodeField();
    }
}

// The pools start before the handler is registered, so no action can ask for an object too early.
// codeListShutDown goes in the reverse order.
void codeListStartUp()
{
    CodeC::s_pool.start();
    CodeOneC::s_pool.start();
    SerialIOApplicationC::s_pfnCodeAction = codeListAction;
}

void codeListShutDown()
{
    SerialIOApplicationC::s_pfnCodeAction = nullptr;
    CodeOneC::s_pool.stop();
    CodeC::s_pool.stop();
}
