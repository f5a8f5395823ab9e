// The Pomu parser: logical lines, the error log, keywords, key lines, table
// headers and rows, and the value scanners (pomupars); the section grammar
// and the records it hands to the store (pomusect).
//
// One import runs at a time, so the parser keeps one global state. Raw lines
// come from a line source and log lines go to a log sink; the import sets
// both, tests set a stub source and a memory log.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ioa/pomu/pomutab.h"
#include "lib_mmi/memmng.h"

// Results of the parser's operations.
enum PomuResultT : std::uint16_t {
    POMU_OK = 0,
    POMU_BAD_TABLE = 2,   // no key or column table of that number
    POMU_ROW_ENDED = 3,   // the input ended inside a row
    POMU_END_OF_INPUT = 4,
    POMU_BAD_SIZE = 5,    // a bit string of another size than 8 or 16
    POMU_MISSING = 6,     // no value given
    POMU_WRONG_END = 7,   // END of another section
    POMU_NO_COLUMN = 10,  // no column descriptor left
    POMU_NOT_FOUND = 11,
    POMU_BREAK_OFF = 12,  // the store refused a record, or the text ended where it must not
    POMU_LINE_TOO_LONG = 13, // a row or column list went on in a line too long to read
    POMU_ERR_TOO_LONG = 2001,
    POMU_ERR_NO_PAREN = 2010,
    POMU_ERR_HEADER_LINES = 2011,
    POMU_ERR_UNCLOSED = 2012,
    POMU_ERR_WORD = 2050,
    POMU_ERR_NOT_TERMINATED = 2051,
    POMU_ERR_MISPLACED = 2104,
    POMU_ERR_END_WORD = 2105,
    POMU_ERR_END = 2150,
    POMU_ERR_SYNTAX = 2500,
    POMU_NO_NAME = 2570,
    POMU_STORE_REFUSED = 2574,
};

enum PomuWarningT : std::uint16_t {
    POMU_WARN_SKIPPED = 7000,
    POMU_WARN_KEY = 7010,
    POMU_WARN_SECTION = 7011,
    POMU_WARN_COLUMN = 7012,
    POMU_WARN_WORD = 7014,
};

// A raw line holds at most this many characters: every row the writer sends
// fits (the longest, a measured point's row with id and code of 16
// characters escaped to 32 and coordinates at the edge of their range in
// feet, has 178), so the instrument's own download is taken back whole.
constexpr std::size_t POMU_RAW_LINE = 192;
// A logical line: the raw line, the line feed after a cut comment, NUL.
constexpr std::size_t POMU_LINE_SIZE = POMU_RAW_LINE + 2;
// The table header's limit of columns.
constexpr std::uint16_t POMU_MAX_COLUMNS = 40;

// The next raw line (at most i_usMax characters) into o_pDest: o_pDest, or
// none at the end of the input.
using PomuLineSourceT = char* (*)(char* o_pDest, std::uint16_t i_usMax);
// Takes one finished log line.
using PomuLogSinkT = void (*)(const char* i_pLine);
// Takes one record of a kind; POMU_STORE_REFUSED breaks the import off.
using PomuStoreT = std::uint16_t (*)(std::uint16_t i_usKind, const void* i_pRecord);

void pomuSetLineSource(PomuLineSourceT i_pfnSource);
void pomuSetLogSink(PomuLogSinkT i_pfnSink);

struct PomuDateS {
    std::int16_t m_sYear;
    std::int16_t m_sMonth;
    std::int16_t m_sDay;
    std::int16_t m_sHour;
    std::int16_t m_sMinute;
    std::int16_t m_sSecond;
    std::int16_t m_sFraction;
};

// A column's value by its kind.
union PomuValueU {
    char m_c;
    std::uint8_t m_uc;
    std::uint16_t m_us;
    std::int16_t m_s;
    std::uint32_t m_ul;
    float m_f;
    double m_d;
    PomuDateS m_date;
    char m_sz[136];
};

// A key's or column's entry with the value read for it.
struct PomuFieldS {
    PomuKeyS m_entry;
    std::int32_t m_lMissing;
    PomuValueU m_value;
    // The text given was longer than the field and was cut.
    bool m_bCut = false;
};

// One column of the current table, linked in column order.
class DataLstC : public PomuFieldS {
public:
    static constexpr std::uint16_t NOF_POOL_CHUNKS = 15;
    static ClassPoolC s_pool;

    static void* operator new(std::size_t i_size) noexcept;
    static void operator delete(void* i_ptr) noexcept;
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;

    explicit DataLstC(const PomuKeyS& i_entry) : PomuFieldS{i_entry, 0, {}} {}
    virtual ~DataLstC() = default;
    virtual bool isValid() const;

    DataLstC* m_pNext = nullptr;
};

// Parser state: one set, reset at the start of every import.
struct PomuParserS {
    std::uint16_t m_usLineNo;
    std::uint16_t m_usErrors;
    std::uint16_t m_usWarnings;
    char m_cComment;
    char m_cTerminator;
    char m_cSeparator;
    std::uint32_t m_ulAngularUnit;
    std::uint32_t m_ulLinearUnit;
    std::uint32_t m_ulTempUnit;
    std::uint32_t m_ulPressUnit;
    std::uint32_t m_ulTimeFormat;
    std::uint32_t m_ulThirdAngularUnit;
    double m_dLinearFactor;
    double m_dAngularFactor;
    double m_dThirdFactor;
    double m_dOffsetEast;
    double m_dOffsetNorth;
    double m_dOffsetElevation;
    bool m_bContinuation;
    DataLstC* m_pColumns;
    // What the peer is owed for the line read last (POMU_LINE_...).
    std::uint16_t m_usLineVerdict;
    // The line source found the raw line longer than it may be (it hands
    // out what fits).
    bool m_bLineTooLong;
    // A section keyword of a Pomu text (HEADER, DEFINITIONS, DATABASE) was read.
    bool m_bSectionSeen;
    // A LINEAR line named no unit the reader knows, or an OFFSETS line gave
    // no offset it could read: the coordinates after it cannot be turned
    // into what the PC meant, so none of the text's later points is taken.
    bool m_bCoordinatesRefused;
};

// The verdicts on a received line, as the serial replies number them: the
// line was taken (or the parser only warned about it), a table row on it
// was dropped, or its point was refused for an id longer than 16
// characters. A line keeps the gravest.
constexpr std::uint16_t POMU_LINE_TAKEN = 0;
constexpr std::uint16_t POMU_LINE_ROW_DROPPED = 1;
constexpr std::uint16_t POMU_LINE_ID_TOO_LONG = 4;

extern PomuParserS g_pomuParser;

// Back to the start of an import; frees the column list.
void pomuResetParser();

// The next logical line. A raw line over POMU_RAW_LINE characters is passed
// over: it is logged, and the peer gets the reply of a dropped row for it.
std::uint16_t pomuNextLine(char* o_pLine);
// The same for the line that continues a row or a column list: a line over
// POMU_RAW_LINE characters ends it with POMU_LINE_TOO_LONG (an empty line),
// since reading on past it would join the parts around it into one.
std::uint16_t pomuNextLinePart(char* o_pLine);
// For the line source: the raw line it hands out was cut to POMU_RAW_LINE.
void pomuNoteLineTooLong();
// Marks the line read last; the line source answers it when it reads the next.
void pomuJudgeLine(std::uint16_t i_usVerdict);
std::uint16_t pomuError(std::uint16_t i_usCode);
std::uint16_t pomuWarning(std::uint16_t i_usCode, const char* i_pText);
std::uint16_t pomuIdentifyKeyword(const char* i_pLine, std::uint32_t* o_pId);
std::uint16_t pomuCheckEnd(const char* i_pLine, std::uint32_t i_ulId);
// Whether a line can only be a table row: it begins with a quoted text, a
// digit or a sign.
bool pomuIsDataLine(const char* i_pLine);
// io_pLine: the line that begins the skipped part; on return the line that
// ended it, left for the caller.
std::uint16_t pomuSkipSection(char* io_pLine, std::uint32_t i_ulParentId);
std::uint16_t pomuParseKeyLine(std::uint16_t i_usTable, const char* i_pLine, PomuFieldS* o_pEntry);
// io_pLine may be replaced by the header's continuation lines.
std::uint16_t pomuParseTableHeader(std::uint16_t i_usTable, char* io_pLine);
std::uint16_t pomuReportColumns(std::uint16_t i_usKind);
// io_pLine may be replaced by the row's continuation lines.
std::uint16_t pomuParseRow(char* io_pLine);
void pomuFreeColumns();
std::uint16_t pomuSectionName(std::uint32_t i_ulId, const char** o_ppName);
std::uint16_t pomuValueWord(std::uint32_t i_ulId, const char** o_ppWord);
double pomuToMetres(std::uint32_t i_ulUnit, double i_dValue);

// Scans one value of the entry's kind at io_rpCursor into o_pEntry's value
// area, moving the cursor behind it.
std::uint16_t pomuScanValue(PomuFieldS* io_pEntry, const char*& io_rpCursor);

// The store the reports of the current parse go to.
void pomuSetStore(PomuStoreT i_pfnStore);
std::uint16_t pomuStore(std::uint16_t i_usKind, const void* i_pRecord);

// ---- The section grammar and its records ----

enum PomuRecordKindT : std::uint16_t {
    POMU_REC_HEADER_KEYS = 1,
    POMU_REC_UNITS_KEYS = 2,
    POMU_REC_OFFSETS_KEYS = 3,
    POMU_REC_PROJECT_KEYS = 4,
    POMU_REC_HEADER = 5,
    POMU_REC_UNITS = 6,
    POMU_REC_OFFSETS = 7,
    POMU_REC_PROJECT = 8,
    POMU_REC_CODELIST_KEYS = 13,
    POMU_REC_CODES_COLUMNS = 14,
    POMU_REC_ATTRIBUTES_COLUMNS = 15,
    POMU_REC_CODELIST = 20,
    POMU_REC_CODE = 21,
    POMU_REC_ATTRIBUTE = 22,
    POMU_REC_POINTS_COLUMNS = 24,
    POMU_REC_POINT = 34,
};

// Records 1-4, 13-15 and 24: the ids read, ended by POMU_LIST_END.
struct PomuIdListS {
    std::uint32_t m_aulIds[POMU_MAX_COLUMNS + 1];
};

struct PomuHeaderRecS {
    float m_fVersion;
    char m_szSystem[61];
    char m_cSeparator;
    char m_cTerminator;
};

struct PomuUnitsRecS {
    std::uint32_t m_ulAngular;
    std::uint32_t m_ulLinear;
    std::uint32_t m_ulTemp;
    std::uint32_t m_ulPress;
    std::uint32_t m_ulTime;
    double m_dLinearFactor;
};

struct PomuOffsetsRecS {
    double m_dEast;
    double m_dNorth;
    double m_dElevation;
};

struct PomuProjectRecS {
    char m_szName[61];
    PomuDateS m_creation;
    char m_szOperator[61];
};

struct PomuCodeListRecS {
    char m_szName[31];
    char m_szAuthor[61];
    PomuDateS m_date;
    std::uint16_t m_usTemplateId;
};

struct PomuCodeRecS {
    static constexpr std::uint8_t NO_SHORTCUT = 1;

    std::int16_t m_sCodeNo;
    char m_szCode[17];
    char m_szName[31];
    std::uint32_t m_ulObjType;
    std::uint16_t m_usLayerNo;
    std::uint16_t m_usShortcut;
    std::uint8_t m_ucFlags;
};

struct PomuAttributeRecS {
    static constexpr std::uint8_t NO_RANGE = 1;
    static constexpr std::uint8_t NO_DEFAULT = 2;

    char m_szAttribute[31];
    std::uint32_t m_ulDataType;
    std::uint32_t m_ulMandatory;
    std::uint16_t m_usCodeNo;
    char m_szCode[17];
    std::uint16_t m_usListNo;
    double m_dDefault;
    double m_dRangeLow;
    double m_dRangeHigh;
    std::uint8_t m_ucFlags;
    char m_szDefault[41];
    std::uint32_t m_ulHidden;
    std::uint32_t m_ulHideAlways;
};

struct PomuPointRecS {
    static constexpr std::uint8_t NO_POSITION = 1;
    static constexpr std::uint8_t NO_ELEVATION = 2;
    static constexpr std::uint8_t ID_TOO_LONG = 4; // the PointID was cut

    std::uint32_t m_ulPointNo;
    char m_szPointId[17];
    std::uint8_t m_ucSys;
    std::uint32_t m_ulClass;
    double m_dEast;
    double m_dNorth;
    double m_dElevation;
    // Up to 16 characters, as the code list holds a code.
    char m_szCode[17];
    PomuDateS m_date;
    std::uint8_t m_ucFlags;
};

// Reads the whole text from the line source and hands its records to the
// store: POMU_END_OF_INPUT when the text was read to its end, POMU_BREAK_OFF
// when the store refused a record or the text ended inside DATABASE,
// DEFINITIONS or CODELIST. Errors and warnings go to the log and count.
std::uint16_t pomuParseText(PomuStoreT i_pfnStore);
