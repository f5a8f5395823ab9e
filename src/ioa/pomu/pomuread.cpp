#include "ioa/pomu/pomuread.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "appl/com/com_func.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "ioa/codelist.h"
#include "ioa/pomu/pomupars.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_codin.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"
#include "quarlo/bmmsimul.h"

namespace {

constexpr std::size_t PENDING_LINE = 16;
constexpr char END_OF_TEXT = '\x1A';
constexpr char LOG_NAME[] = "pomu_import.log";
constexpr char INPUT_NAME[] = "pomu_import.txt";

char s_szPending[20] = {};
bool s_bPending = false;
// Clear while the peer's previous line still waits for its reply.
bool s_bNoReply = true;
std::uint32_t s_ulReason = POMU_REASON_NONE;
bool s_bAbandoned = false;
// Points stored by the running import, and who is told after each line.
std::uint16_t s_usStoredPoints = 0;
void (*s_pfnLineHook)(std::uint16_t) = nullptr;

FSCodeListEntryC s_codeBuffer[POMU_CODE_BUFFER_SIZE];
std::uint16_t s_usCodeCount = 0;
// Lines of the received list refused since the buffer was reset.
std::uint16_t s_usRefusedLines = 0;
char s_szReplacedName[FSItemC::TEXT_SIZE + 1] = {};

std::string s_logDirectory;
std::string s_logPath;
std::string s_inputPath;
std::FILE* s_pLog = nullptr;

void noteReason(std::uint32_t i_ulReason)
{
    if (s_ulReason == POMU_REASON_NONE) {
        s_ulReason = i_ulReason;
    }
}

void logLine(const char* i_pLine)
{
    if (s_pLog != nullptr) {
        std::fputs(i_pLine, s_pLog);
    }
}

void updatePaths()
{
    std::error_code error;
    const std::filesystem::path directory =
        s_logDirectory.empty() ? std::filesystem::temp_directory_path(error) : std::filesystem::path(s_logDirectory);
    s_logPath = (directory / LOG_NAME).string();
    s_inputPath = (directory / INPUT_NAME).string();
}

void currentJob(char (&o_name)[FSItemC::TEXT_SIZE + 1])
{
    if (olmetGetSysString(SYS_CURRENT_JOB, o_name) != RC_OK) {
        o_name[0] = '\0';
    }
}

// Whether a fixed point of any job is in the memory.
bool anyFixedPoint()
{
    FSFixPtIteratorC points;
    points.initPtId(nullptr);
    return points.total() > 0;
}

std::uint16_t storeProject()
{
    char jobName[FSItemC::TEXT_SIZE + 1];
    currentJob(jobName);
    FSJobInfoC* pJob = FSJobC::loadJobInfo(jobName);
    const bool bExists = pJob != nullptr;
    delete pJob;
    if (bExists) {
        // An existing job keeps its points unless the memory holds fixed
        // points at all: then the received points replace the job's own.
        if (!anyFixedPoint()) {
            return POMU_OK;
        }
        FSJobC::deleteFixpFile(jobName);
    } else if (FSItemC::getFreeBlockCount() < 1) {
        return POMU_OK;
    }
    FSJobInfoC header;
    header.setFileTag(FSItemC::FIXEDPOINT);
    header.setJobName(jobName);
    header.setOperator("");
    header.setCreationDate(getCurrentDateTime());
    if (!header.store()) {
        noteReason(POMU_REASON_JOB_HEADER);
        return POMU_STORE_REFUSED;
    }
    return POMU_OK;
}

std::uint16_t storeCodeList(const PomuCodeListRecS& i_record)
{
    const std::uint16_t stored = pomuCodeBufferStore();
    if (stored == POMU_CODE_LIST_KEPT) {
        // Neither the template id nor the name of the kept list changes.
        noteReason(POMU_REASON_LIST_KEPT);
        return POMU_OK;
    }
    if (stored != 0) {
        noteReason(POMU_REASON_CODELIST);
        return POMU_STORE_REFUSED;
    }
    setCodeListTemplateId(i_record.m_usTemplateId);
    FSCodeListInfoC name;
    name.setName(s_szReplacedName);
    if (!name.store()) {
        noteReason(POMU_REASON_CODELIST);
        return POMU_STORE_REFUSED;
    }
    return POMU_OK;
}

std::int32_t objectType(std::uint32_t i_ulWord)
{
    switch (i_ulWord) {
    case POMU_WORD_POINT:
        return 1;
    case POMU_WORD_LINE:
        return 2;
    case POMU_WORD_POLYGON:
        return 3;
    default:
        return 0;
    }
}

std::uint16_t storeCode(const PomuCodeRecS& i_record)
{
    FSCodeListEntryC entry;
    entry.setCode(i_record.m_szCode);
    entry.setDescription(i_record.m_szName);
    if ((i_record.m_ucFlags & PomuCodeRecS::NO_SHORTCUT) == 0 && i_record.m_usShortcut < 100) {
        entry.setShortcut(static_cast<std::int16_t>(i_record.m_usShortcut));
    }
    // The entry's object type travels in its attribute count.
    entry.setAttributeCount(objectType(i_record.m_ulObjType));
    const std::uint16_t added = pomuCodeBufferAdd(entry);
    if (added == POMU_CODE_REFUSED) {
        // Refused on its row; the list goes on.
        pomuJudgeLine(POMU_LINE_ROW_DROPPED);
        return POMU_OK;
    }
    if (added != 0) {
        noteReason(POMU_REASON_BUFFER_FULL);
        return POMU_STORE_REFUSED;
    }
    return POMU_OK;
}

std::uint16_t storePoint(const PomuPointRecS& i_record)
{
    const bool bPosition = (i_record.m_ucFlags & PomuPointRecS::NO_POSITION) == 0;
    const bool bElevation = (i_record.m_ucFlags & PomuPointRecS::NO_ELEVATION) == 0;
    if (!bPosition && !bElevation) {
        return POMU_STORE_REFUSED;
    }
    // What was not received is unset, as a point entered without it.
    constexpr double UNSET = HUGE_VAL;
    char jobName[FSItemC::TEXT_SIZE + 1];
    currentJob(jobName);
    // Cut, two points would merge under one id.
    if ((i_record.m_ucFlags & PomuPointRecS::ID_TOO_LONG) != 0) {
        pomuJudgeLine(POMU_LINE_ID_TOO_LONG);
        return POMU_STORE_REFUSED;
    }
    FSFixedPointC point;
    point.setJobName(jobName);
    point.setClass(FSFixedPointC::CLASS_MEASURED);
    point.setPtId(i_record.m_szPointId);
    point.setEast(bPosition ? i_record.m_dEast : UNSET);
    point.setNorth(bPosition ? i_record.m_dNorth : UNSET);
    point.setHeight(bElevation ? i_record.m_dElevation : UNSET);
    point.setCode(i_record.m_szCode);
    if (!point.store()) {
        noteReason(POMU_REASON_POINT);
        return POMU_STORE_REFUSED;
    }
    ++s_usStoredPoints;
    return POMU_OK;
}

// The first live code-list name record: its name is kept, and the whole
// active code list goes.
void dropActiveCodeList()
{
    FSItemIteratorC names;
    names.setFileType(FSItemC::CODELIST);
    names.setJobName(FSCodeListInfoC::CODELIST_FILE);
    names.clearTypeFilter();
    names.addTypeFilter(FSItemC::FS_CODELIST_NAME);
    names.setDeletedFilter(FSItemIteratorC::SHOW_ALL);
    names.setWrap(false);
    names.start(false);
    FSCodeListInfoC info;
    for (; names.position() != 0; names.next()) {
        if (info.restore(names.current()) && !info.isLogDeleted()) {
            std::snprintf(s_szReplacedName, sizeof(s_szReplacedName), "%s", info.getName());
            FSCodeListC::deleteCodeList();
            return;
        }
    }
}

} // namespace

std::uint16_t pomuStoreRecord(std::uint16_t i_usKind, const void* i_pRecord)
{
    const std::uint16_t mode = g_usPomuMode;
    switch (i_usKind) {
    case POMU_REC_PROJECT:
        return (mode & POMU_STORE_PROJECT) != 0 ? storeProject() : std::uint16_t{POMU_OK};
    case POMU_REC_CODELIST:
        return (mode & POMU_STORE_CODELIST) != 0 ? storeCodeList(*static_cast<const PomuCodeListRecS*>(i_pRecord))
                                                 : std::uint16_t{POMU_OK};
    case POMU_REC_CODE:
        return (mode & POMU_STORE_CODES) != 0 ? storeCode(*static_cast<const PomuCodeRecS*>(i_pRecord))
                                              : std::uint16_t{POMU_OK};
    case POMU_REC_ATTRIBUTE: {
        if ((mode & POMU_STORE_ATTRIBUTES) == 0) {
            return POMU_OK;
        }
        const std::uint16_t set = pomuCodeBufferSetAttribute(*static_cast<const PomuAttributeRecS*>(i_pRecord));
        if (set == POMU_CODE_REFUSED) {
            // Refused on its row; the code keeps its first value.
            pomuJudgeLine(POMU_LINE_ROW_DROPPED);
            return POMU_OK;
        }
        if (set != 0) {
            noteReason(POMU_REASON_NO_CODE);
            return POMU_STORE_REFUSED;
        }
        return POMU_OK;
    }
    case POMU_REC_POINT:
        return (mode & POMU_STORE_POINTS) != 0 ? storePoint(*static_cast<const PomuPointRecS*>(i_pRecord))
                                               : std::uint16_t{POMU_OK};
    default:
        return POMU_OK;
    }
}

char* pomuReadLine(char* o_pDest, std::uint16_t i_usMax)
{
    // The line before is answered as the parser judged it: a dropped row
    // must not read as taken.
    if (!s_bNoReply) {
        if (g_pomuParser.m_usLineVerdict != POMU_LINE_TAKEN) {
            pomuCodeBufferNoteRefused();
        }
        sioSendReply(g_pomuParser.m_usLineVerdict);
        if (s_pfnLineHook != nullptr) {
            s_pfnLineHook(s_usStoredPoints);
        }
    }
    s_bNoReply = false;
    if (s_bPending) {
        s_bPending = false;
        std::snprintf(o_pDest, static_cast<std::size_t>(i_usMax) + 1, "%s", s_szPending);
        return o_pDest;
    }
    std::uint16_t key = BMM_SOURCE_WANTED;
    std::uint16_t serial = BMM_SOURCE_WANTED;
    std::uint16_t serialCmd = BMM_SOURCE_NOT_WANTED;
    std::uint16_t reserved = BMM_SOURCE_NOT_WANTED;
    std::uint16_t control = BMM_SOURCE_NOT_WANTED;
    std::uint16_t measurement = BMM_SOURCE_NOT_WANTED;
    std::uint16_t timer = BMM_SOURCE_NOT_WANTED;
    const RcT rc = BMM_WaitForEvents(pomuLineWaitMs(), false, key, serial, serialCmd, reserved, control,
                                     measurement, timer);
    // A key press or a silence ends the input.
    const RcT read = rc == RC_OK && serial == BMM_SOURCE_READY
                         ? olmetReadSerial(o_pDest, static_cast<std::uint16_t>(i_usMax + 1))
                         : RC_NO_EVENT;
    if (read != RC_OK && read != RC_TRUNCATED) {
        s_bNoReply = true;
        s_bAbandoned = true;
        sioSendReply(SIO_REPLY_REFUSED);
        return nullptr;
    }
    // A line that does not fit is the parser's to drop; the text goes on.
    if (read == RC_TRUNCATED) {
        o_pDest[i_usMax] = '\0';
        pomuNoteLineTooLong();
        return o_pDest;
    }
    if (o_pDest[0] == 'c' || o_pDest[0] == END_OF_TEXT) {
        s_bNoReply = true;
        return nullptr;
    }
    return o_pDest;
}

void pomuSetLineHook(void (*i_pfnHook)(std::uint16_t i_usStoredPoints))
{
    s_pfnLineHook = i_pfnHook;
}

void pomuGetImportError(std::uint32_t* o_pReason)
{
    *o_pReason = s_ulReason;
}

bool pomuImportAbandoned()
{
    return s_bAbandoned;
}

std::int32_t pomuLineWaitMs()
{
    // A PC that stopped sending must not keep the receive open past the
    // time-out the user set: its next request would be read as a line of
    // the old text.
    std::int16_t seconds = 0;
    if (olmetGetSysShort(STA_RECEIVE_TIMEOUT, &seconds) == RC_OK && seconds > 0) {
        return std::int32_t{seconds} * 1000;
    }
    return POMU_LINE_TIMEOUT_MS;
}

std::uint16_t PomuReaderC::run(std::uint16_t (*i_pfnStore)(std::uint16_t, const void*), std::uint16_t* o_pErrors,
                               std::uint16_t* o_pWarnings)
{
    pomuResetParser();
    updatePaths();
    s_pLog = std::fopen(s_logPath.c_str(), "w");
    if (s_pLog == nullptr) {
        return POMU_IMPORT_NO_FILE;
    }
    pomuSetLineSource(pomuReadLine);
    pomuSetLogSink(logLine);
    const std::uint16_t parsed = pomuParseText(i_pfnStore);
    *o_pErrors = g_pomuParser.m_usErrors;
    *o_pWarnings = g_pomuParser.m_usWarnings;
    pomuFreeColumns();
    std::fprintf(s_pLog, "%s%s - %d error(s), %d warning(s)%s", "\n", s_inputPath.c_str(), *o_pErrors,
                 *o_pWarnings, "\n");
    std::fclose(s_pLog);
    s_pLog = nullptr;
    pomuSetLogSink(nullptr);
    pomuSetLineSource(nullptr);
    if (parsed == POMU_BREAK_OFF) {
        return POMU_IMPORT_BROKEN_OFF;
    }
    return *o_pErrors != 0 ? POMU_IMPORT_WITH_ERRORS : POMU_IMPORT_OK;
}

std::uint16_t PomuReaderC::import(const char* i_pFirstLine, std::uint16_t i_usMode)
{
    s_ulReason = POMU_REASON_NONE;
    s_bAbandoned = false;
    s_usStoredPoints = 0;
    std::memset(s_szPending, 0, sizeof(s_szPending));
    std::strncpy(s_szPending, i_pFirstLine != nullptr ? i_pFirstLine : "", PENDING_LINE);
    s_bPending = true;
    g_usPomuMode = i_usMode;
    pomuCodeBufferReset();
    std::uint16_t errors = 0;
    std::uint16_t warnings = 0;
    const std::uint16_t result = run(pomuStoreRecord, &errors, &warnings);
    if (result != POMU_IMPORT_NO_FILE && !g_pomuParser.m_bSectionSeen) {
        noteReason(POMU_REASON_NOT_POMU);
    }
    if (result == POMU_IMPORT_BROKEN_OFF && SerialIOApplicationC::s_pTheCode != nullptr) {
        // The name change of the partial code-list transfer is undone.
        SerialIOApplicationC::s_pTheCode->restoreListName();
    }
    g_usPomuMode = 0;
    return result;
}

namespace {

// The list finds a code without regard to case: two entries that differ
// only in case could not both be chosen.
FSCodeListEntryC* findBufferedCode(const char* i_pCode)
{
    for (std::uint16_t i = 0; i < s_usCodeCount; ++i) {
        if (strcasecmp(s_codeBuffer[i].getCode(), i_pCode) == 0) {
            return &s_codeBuffer[i];
        }
    }
    return nullptr;
}

} // namespace

std::uint16_t pomuCodeBufferReset()
{
    s_usCodeCount = 0;
    s_usRefusedLines = 0;
    for (FSCodeListEntryC& entry : s_codeBuffer) {
        for (unsigned i = 0; i < FSCodeListEntryC::MAX_ATTRIBUTES; ++i) {
            entry.setAttributeName(i, "");
        }
    }
    s_bNoReply = true;
    return 0;
}

std::uint16_t pomuCodeBufferAdd(const FSCodeListEntryC& i_entry)
{
    if (s_usCodeCount >= POMU_CODE_BUFFER_SIZE) {
        return POMU_CODE_BUFFER_FULL;
    }
    // The list holds a code once: a second entry of it would be skipped by
    // the store, and an empty code cannot be chosen.
    if (pomuCodeBufferRefuses(i_entry.getCode())) {
        return POMU_CODE_REFUSED;
    }
    s_codeBuffer[s_usCodeCount++] = i_entry;
    return 0;
}

bool pomuCodeBufferRefuses(const char* i_pCode)
{
    // Blanks alone are no code: a Zemf word of blanks only leaves one.
    if (i_pCode == nullptr || i_pCode[std::strspn(i_pCode, " ")] == '\0') {
        return true;
    }
    return findBufferedCode(i_pCode) != nullptr;
}

void pomuCodeBufferNoteRefused()
{
    if (s_usRefusedLines < UINT16_MAX) {
        ++s_usRefusedLines;
    }
}

std::uint16_t pomuCodeBufferStore()
{
    // What was sent was refused whole: emptying the list would lose it for
    // nothing taken.
    if (s_usCodeCount == 0 && s_usRefusedLines != 0) {
        return POMU_CODE_LIST_KEPT;
    }
    dropActiveCodeList();
    FSCodeC current;
    getCodingData()->getCode(&current);
    bool bCurrentKept = false;
    for (std::uint16_t i = 0; i < s_usCodeCount; ++i) {
        FSCodeListEntryC& entry = s_codeBuffer[i];
        bCurrentKept = bCurrentKept || std::strcmp(entry.getCode(), current.getCode()) == 0;
        FSAddressC address;
        if (!FSCodeListC::findCode(entry.getCode(), address) && !entry.store()) {
            return POMU_CODE_BUFFER_FULL;
        }
    }
    if (!bCurrentKept) {
        clearCurrentCode();
    }
    return 0;
}

std::uint16_t pomuCodeBufferSetAttribute(const PomuAttributeRecS& i_record)
{
    const bool bDefault = (i_record.m_ucFlags & PomuAttributeRecS::NO_DEFAULT) == 0;
    const char* pText = bDefault ? i_record.m_szDefault : "";
    const double number = bDefault ? i_record.m_dDefault : 0.0;
    // Only the entries of this import: a slot past them still holds an entry
    // of an earlier one (or none, whose empty code an empty Code would match),
    // and the attribute would go nowhere.
    FSCodeListEntryC* const pEntry = i_record.m_szCode[0] != '\0' ? findBufferedCode(i_record.m_szCode) : nullptr;
    if (pEntry == nullptr) {
        return POMU_CODE_BUFFER_FULL;
    }
    // A code holds each attribute once: a second row of a name it holds
    // would give its points two values of one attribute.
    unsigned slot = 0;
    while (slot < FSCodeListEntryC::MAX_ATTRIBUTES && pEntry->getAttribName(slot)[0] != '\0') {
        if (strcasecmp(pEntry->getAttribName(slot), i_record.m_szAttribute) == 0) {
            return POMU_CODE_REFUSED;
        }
        ++slot;
    }
    if (slot == FSCodeListEntryC::MAX_ATTRIBUTES) {
        return 0;
    }
    pEntry->setAttributeName(slot, i_record.m_szAttribute);
    char value[FSItemC::TEXT_SIZE + 1] = {};
    std::int32_t type = 0;
    switch (i_record.m_ulDataType) {
    case POMU_WORD_TEXT:
        type = 3;
        pText += std::strspn(pText, " ");
        std::snprintf(value, sizeof(value), "%.16s", pText);
        break;
    case POMU_WORD_REAL:
        type = 2;
        std::snprintf(value, sizeof(value), "%.4f", number);
        break;
    case POMU_WORD_INT:
        type = 1;
        // Saturated: a default beyond the 32-bit range has no integer.
        std::snprintf(value, sizeof(value), "%d",
                      number >= 2147483647.0    ? 2147483647
                      : number <= -2147483648.0 ? -2147483647 - 1
                                                : static_cast<int>(number));
        break;
    default:
        std::snprintf(value, sizeof(value), "%.16s", pText);
        break;
    }
    pEntry->setAttributeType(slot, type);
    pEntry->setAttributeDefault(slot, value);
    std::int32_t mode = 0;
    if (i_record.m_ulMandatory == POMU_WORD_YES) {
        mode = 2;
    } else if (i_record.m_ulHidden == POMU_WORD_YES) {
        mode = 1;
    }
    pEntry->setAttributeMode(slot, mode);
    return 0;
}

std::uint16_t pomuCodeBufferCount()
{
    return s_usCodeCount;
}

const FSCodeListEntryC& pomuCodeBufferEntry(std::uint16_t i_usIndex)
{
    return s_codeBuffer[i_usIndex < POMU_CODE_BUFFER_SIZE ? i_usIndex : 0];
}

const char* pomuCodeBufferReplacedName()
{
    return s_szReplacedName;
}

void pomuCodeBufferForgetName()
{
    s_szReplacedName[0] = '\0';
}

void pomuSetLogDirectory(const char* i_pDirectory)
{
    s_logDirectory = i_pDirectory != nullptr ? i_pDirectory : "";
    updatePaths();
}

const char* pomuGetLogPath()
{
    updatePaths();
    return s_logPath.c_str();
}

const char* pomuGetInputPath()
{
    updatePaths();
    return s_inputPath.c_str();
}
