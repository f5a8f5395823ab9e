// The Pomu import: a Pomu text received over the serial line, line by line
// with a reply for each, parsed with an error log, its points stored as fixed
// points of the current job and its code list put in place of the active
// one. The code buffer collects the entries of a received code list before
// they replace the active list; the ordinary code-list transfer shares it.
#pragma once

#include <cstdint>

#include "lib_fld/fs_code.h"

struct PomuAttributeRecS;

// Bits of the mode word (g_usPomuMode): which parts of a text are stored.
constexpr std::uint16_t POMU_STORE_PROJECT = 1;
constexpr std::uint16_t POMU_STORE_POINTS = 2;
constexpr std::uint16_t POMU_STORE_CODELIST = 4;
constexpr std::uint16_t POMU_STORE_CODES = 8;
constexpr std::uint16_t POMU_STORE_ATTRIBUTES = 16;
// The modes of the two receives: points into the current job, and a code
// list in place of the active one.
constexpr std::uint16_t POMU_IMPORT_POINTS = POMU_STORE_PROJECT | POMU_STORE_POINTS;
constexpr std::uint16_t POMU_IMPORT_CODE_LIST = POMU_STORE_CODELIST | POMU_STORE_CODES | POMU_STORE_ATTRIBUTES;

// Results of an import.
constexpr std::uint16_t POMU_IMPORT_OK = 0;
constexpr std::uint16_t POMU_IMPORT_WITH_ERRORS = 2566;
constexpr std::uint16_t POMU_IMPORT_NO_FILE = 2571;
constexpr std::uint16_t POMU_IMPORT_BROKEN_OFF = 2574;

// Why an import was broken off (or a point dropped): the first reason only.
// The receive dialogs answer the peer by it.
enum PomuImportErrorT : std::uint32_t {
    POMU_REASON_NONE = 0,
    // The job header could not be stored.
    POMU_REASON_JOB_HEADER = 1,
    POMU_REASON_BUFFER_FULL = 2,
    POMU_REASON_CODELIST = 3,
    POMU_REASON_NO_CODE = 5,
    POMU_REASON_POINT = 6,
    // The text held no section of a Pomu text: nothing of it was read.
    POMU_REASON_NOT_POMU = 7,
    // The code list took no entry and refused at least one line: the
    // active list was kept as it was.
    POMU_REASON_LIST_KEPT = 8,
};

constexpr std::uint16_t POMU_CODE_BUFFER_SIZE = 200;
constexpr std::uint16_t POMU_CODE_BUFFER_FULL = 8;
// An entry without a code, or with a code already buffered, or an attribute
// its code already holds: the line that brought it is refused.
constexpr std::uint16_t POMU_CODE_REFUSED = 9;
// pomuCodeBufferStore: nothing was taken and something was refused, so the
// active list stays whole instead of being emptied.
constexpr std::uint16_t POMU_CODE_LIST_KEPT = 10;

// The wait for the peer's next line, on the instrument's clock, when the
// receive time-out (short 210) is 0.
constexpr std::int32_t POMU_LINE_TIMEOUT_MS = 1000000;

// How long a receive waits for the peer's next line: the receive time-out
// when one is set, else POMU_LINE_TIMEOUT_MS.
std::int32_t pomuLineWaitMs();

class PomuReaderC {
public:
    PomuReaderC() = delete;

    // Reads the text that began with i_pFirstLine (at most its first 16
    // characters are kept) and stores the parts the mode names.
    static std::uint16_t import(const char* i_pFirstLine, std::uint16_t i_usMode);
    // Parses the text from the line source with the error log open; the
    // counts of the log are handed out.
    static std::uint16_t run(std::uint16_t (*i_pfnStore)(std::uint16_t, const void*), std::uint16_t* o_pErrors,
                             std::uint16_t* o_pWarnings);
};

std::uint16_t pomuStoreRecord(std::uint16_t i_usKind, const void* i_pRecord);
char* pomuReadLine(char* o_pDest, std::uint16_t i_usMax);
void pomuGetImportError(std::uint32_t* o_pReason);
// Whether the last import's input ended without the peer's end of text (a
// key, a silence, a line that could not be read): the peer then had its one
// refusal, and the receive ends without another answer.
bool pomuImportAbandoned();
// Called after each line of an import is answered, with the number of
// points the import has stored so far (none: nobody is told).
void pomuSetLineHook(void (*i_pfnHook)(std::uint16_t i_usStoredPoints));

std::uint16_t pomuCodeBufferReset();
std::uint16_t pomuCodeBufferAdd(const FSCodeListEntryC& i_entry);
// Whether an entry of code i_pCode could not be added: the code is empty or
// already buffered, in whatever case.
bool pomuCodeBufferRefuses(const char* i_pCode);
// A line of the received list was refused: a list that then takes no entry
// at all is no list to put in place of the active one (an end byte alone
// still empties it).
void pomuCodeBufferNoteRefused();
std::uint16_t pomuCodeBufferStore();
// POMU_CODE_REFUSED for an attribute its code already holds (names compared
// without regard to case), POMU_CODE_BUFFER_FULL for a code not buffered.
std::uint16_t pomuCodeBufferSetAttribute(const PomuAttributeRecS& i_record);
std::uint16_t pomuCodeBufferCount();
const FSCodeListEntryC& pomuCodeBufferEntry(std::uint16_t i_usIndex);
// The name of the code list that the last store replaced ("" when none).
const char* pomuCodeBufferReplacedName();
// An erased code list's name is not given to the next list received.
void pomuCodeBufferForgetName();

// Where the error log is written (default: the system's temporary
// directory); the path of the log and of the named input.
void pomuSetLogDirectory(const char* i_pDirectory);
const char* pomuGetLogPath();
const char* pomuGetInputPath();
