// The Pomu text format as the writer and the reader agree on it: section
// keywords, the key and column tables of each section, the value words, the
// value kinds and the date notations, and the fixed texts of the writer.
#pragma once

#include <cstdint>

// Ends every table below.
constexpr std::uint32_t POMU_TABLE_END = 0xFFFF;

// Section keywords: the reader's ids, which the writer also uses as its
// section numbers.
enum PomuSectionT : std::uint32_t {
    POMU_HEADER = 0,
    POMU_UNITS = 1,
    POMU_OFFSETS = 2,
    POMU_PROJECT = 3,
    POMU_DEFINITIONS = 4,
    POMU_CODELIST = 9,
    POMU_CODES = 10,
    POMU_ATTRIBUTES = 11,
    POMU_DATABASE = 27,
    POMU_POINTS = 29,
    POMU_PNT_ACCURACY = 30,
    POMU_EXTRAINFO = 34,
    POMU_THEMINFO = 35,
    POMU_ANNOTATIONS = 36,
    // Written only: the reader does not know them as sections.
    POMU_METEO = 37,
    POMU_ELEMENTS = 38,
    POMU_THEODOLITE = 39,
    POMU_INSTRUMENTS = 40,
    POMU_CONFIGS = 41,
    POMU_SETUP = 43,
    POMU_SLOPE = 44,
    POMU_END = 47,
    // The reader's id of a word that is no section keyword.
    POMU_UNKNOWN_SECTION = 48,
};

struct PomuKeywordS {
    std::uint32_t m_ulId;
    char m_szName[128];
};

// The reader's section keywords.
extern const PomuKeywordS g_pomuSectionTable[];

// How a value is written (and scanned).
enum PomuKindT : std::uint32_t {
    POMU_KIND_CHAR = 0,       // 'c'
    POMU_KIND_BYTE = 1,       // unsigned below 256
    POMU_KIND_USHORT = 2,     // unsigned 16-bit
    POMU_KIND_SHORT = 3,      // signed 16-bit
    POMU_KIND_ULONG = 4,      // unsigned 32-bit
    POMU_KIND_FLOAT = 5,      // real
    POMU_KIND_DOUBLE = 6,     // real
    POMU_KIND_BITS = 7,       // 8 or 16 characters '0' and '1'
    POMU_KIND_DATE = 8,       // in the notation of the UNITS key TIME
    POMU_KIND_TEXT = 9,       // double-quoted, backslash escapes
    POMU_KIND_TEXT_OR_NUM = 10,
    POMU_KIND_WORD = 11,      // a value word
    POMU_KIND_RAW = 12,       // anything up to the separator or terminator
};

// One key of a section or one column of a table; the length of a text
// counts its terminating NUL.
struct PomuKeyS {
    std::uint32_t m_ulId;
    char m_szName[128];
    std::uint32_t m_ulKind;
    std::uint32_t m_ulLength;
};

// Numbers of the key and column tables.
enum PomuKeyTableT : std::uint16_t {
    POMU_KEYS_HEADER = 1,
    POMU_KEYS_UNITS = 2,
    POMU_KEYS_OFFSETS = 3,
    POMU_KEYS_PROJECT = 4,
    POMU_KEYS_CODELIST = 13,
    POMU_KEYS_CODES = 14,
    POMU_KEYS_ATTRIBUTES = 15,
    POMU_KEYS_POINTS = 24,
};

// Key and column ids.
enum PomuKeyIdT : std::uint32_t {
    POMU_KEY_VERSION = 1,
    POMU_KEY_SYSTEM = 2,
    POMU_KEY_SEPARATOR = 3,
    POMU_KEY_TERMINATOR = 4,
    POMU_KEY_NAME = 5,
    POMU_KEY_AUTHOR = 8,
    POMU_KEY_LINEAR = 15,
    POMU_KEY_TIME = 19, // also CREATION_DATE, DATE and the Date column
    POMU_KEY_LIST_NAME = 20,
    POMU_COL_LAYER_NO = 23,
    POMU_COL_LIST_NO = 26,
    POMU_COL_CODE = 28,
    POMU_COL_CODE_NAME = 29,
    POMU_COL_OBJTYPE = 30,
    POMU_COL_ATTRIBUTE = 31,
    POMU_COL_DATATYPE = 32,
    POMU_COL_MANDATORY = 33,
    POMU_COL_DEFAULT = 34,
    POMU_COL_RANGE_LOW = 35,
    POMU_COL_RANGE_HIGH = 36,
    POMU_COL_POINT_NO = 41,
    POMU_COL_POINT_ID = 42,
    POMU_COL_SYS = 43,
    POMU_COL_CLASS = 44,
    POMU_COL_EAST = 45,
    POMU_COL_NORTH = 46,
    POMU_COL_ELEVATION = 47,
    POMU_COL_SHORTCUT = 187,
    POMU_KEY_TEMPLATE_ID = 204,
    POMU_COL_HIDDEN = 207,
    POMU_COL_HIDEALWAYS = 208,
    POMU_COL_CODE_NO = 209,
};

// The key or column table of a number, none for a number without one.
const PomuKeyS* pomuKeyTable(std::uint16_t i_usTable);

struct PomuValueWordS {
    std::uint32_t m_ulId;
    char m_szWord[32];
};

enum PomuWordT : std::uint32_t {
    POMU_WORD_DMS = 0,
    POMU_WORD_DEGS = 1,
    POMU_WORD_GRADS = 2,
    POMU_WORD_RADS = 3,
    POMU_WORD_USER = 4,
    POMU_WORD_METRE = 10,
    POMU_WORD_INT_FEET = 11,
    POMU_WORD_US_SURVEY_FEET = 12,
    POMU_WORD_LINKS = 13,
    POMU_WORD_LINEAR_USER = 14,
    POMU_WORD_USER_20 = 20,
    POMU_WORD_CELSIUS = 30,
    POMU_WORD_FAHRENHEIT = 31,
    POMU_WORD_MMHG = 40,
    POMU_WORD_INHG = 41,
    POMU_WORD_HPA = 42,
    POMU_WORD_MJD = 50,
    POMU_WORD_DMY = 51,
    POMU_WORD_MDY = 52,
    POMU_WORD_YMD = 53,
    POMU_WORD_TEXT = 100,
    POMU_WORD_REAL = 101,
    POMU_WORD_INT = 102,
    POMU_WORD_POINT = 110,
    POMU_WORD_POLYGON = 111,
    POMU_WORD_LINE = 112,
    POMU_WORD_TIME = 113,
    POMU_WORD_MEAS = 120,
    POMU_WORD_AVG = 121,
    POMU_WORD_FIX = 122,
    POMU_WORD_YES = 130,
    POMU_WORD_NO = 131,
    POMU_WORD_UNKNOWN = 1004,
};

// Value words in lookup order: the first match wins.
extern const PomuValueWordS g_pomuValueWords[];

// The id of a word, POMU_WORD_UNKNOWN when the table does not hold it.
std::uint32_t pomuFindValueWord(const char* i_pWord);

// Ends the id lists that the reader hands over (the keys read, the columns).
constexpr std::uint32_t POMU_LIST_END = 131;

// Date notations: how the reader scans a date of each UNITS TIME word, and
// the one notation the writer uses (day, month, year, hour, minute, second).
extern const char POMU_SCAN_DMY[];
extern const char POMU_SCAN_MDY[];
extern const char POMU_SCAN_YMD[];
extern const char POMU_DATE_FORMAT[];

// The writer's UNITS lines: linear and angular by the settings' unit
// (OLMET_DIST_* up to international feet, OLMET_ANGLE_*), temperature and
// pressure by their system values' setting.
extern const char* const POMU_LINEAR_TEXTS[3];
extern const char* const POMU_ANGULAR_TEXTS[4];
const char* pomuTempText(std::int16_t i_sSetting);
const char* pomuPressText(std::int16_t i_sSetting);
extern const char POMU_TIME_TEXT[];

// The writer's table headers.
extern const char POMU_COLS_CODES[];
extern const char POMU_COLS_ATTRIBUTES[];
extern const char POMU_COLS_POINTS[];
extern const char POMU_COLS_THEMINFO[];
extern const char POMU_COLS_ANNOTATIONS[];
extern const char POMU_COLS_ELEMENTS[];
extern const char POMU_COLS_INSTRUMENTS[];
extern const char POMU_COLS_CONFIGS[];
extern const char POMU_COLS_SLOPE[];

extern const char POMU_VERSION[];
