/*
 * Holds the constant side of the Pomu text format: keyword, key, column and word tables, scan and
 * print formats, and ready-made output lines. The tables carry no length; a walk stops at the
 * entry whose id is POMU_TABLE_END, so that entry must stay last. Section key tables are private
 * here and reached by number through pomuKeyTable, while value words are turned into ids by
 * pomuFindValueWord. PomuWriterC sends the fixed texts as they stand and picks the unit lines by
 * the instrument's settings. Everything is constant, so no call order matters.
 */
#include "ioa/pomu/pomutab.h"

#include <cstring>

#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetmmi.h"

// The ids have gaps (4 is followed by 9), so an entry is found by comparing ids or names, not by
// using the id as an index.
const PomuKeywordS g_pomuSectionTable[] = {
    {POMU_HEADER, "HEADER"},
    {POMU_UNITS, "UNITS"},
    {POMU_OFFSETS, "OFFSETS"},
    {POMU_PROJECT, "PROJECT"},
    {POMU_DEFINITIONS, "DEFINITIONS"},
    {POMU_CODELIST, "CODELIST"},
    {POMU_CODES, "CODES"},
    {POMU_ATTRIBUTES, "ATTRIBUTES"},
    {POMU_DATABASE, "DATABASE"},
    {POMU_POINTS, "POINTS"},
    {POMU_PNT_ACCURACY, "PNT_ACCURACY"},
    {POMU_EXTRAINFO, "EXTRAINFO"},
    {POMU_THEMINFO, "THEMINFO"},
    {POMU_ANNOTATIONS, "ANNOTATIONS"},
    {POMU_END, "END"},
    // Holds a blank, so no first word of a line ever matches it.
    {POMU_UNKNOWN_SECTION, "UNKNOWN SECTION"},
    {POMU_TABLE_END, ""},
};

namespace {

// A text length of 61 leaves room for 60 characters and the NUL; kinds without a length carry 0.
const PomuKeyS HEADER_KEYS[] = {
    {POMU_KEY_VERSION, "VERSION", POMU_KIND_FLOAT, 0},
    {POMU_KEY_SYSTEM, "SYSTEM", POMU_KIND_TEXT, 61},
    {POMU_KEY_SEPARATOR, "SEPARATOR", POMU_KIND_CHAR, 0},
    {POMU_KEY_TERMINATOR, "TERMINATOR", POMU_KIND_CHAR, 0},
    {POMU_TABLE_END, "", 0, 0},
};

const PomuKeyS UNITS_KEYS[] = {
    {POMU_KEY_LINEAR, "LINEAR", POMU_KIND_WORD, 0},
    {POMU_KEY_TIME, "TIME", POMU_KIND_WORD, 0},
    {POMU_TABLE_END, "", 0, 0},
};

// Shares its ids with the coordinate columns of POINTS, but the names are spelled differently:
// EAST here, East there.
const PomuKeyS OFFSETS_KEYS[] = {
    {POMU_COL_EAST, "EAST", POMU_KIND_DOUBLE, 0},
    {POMU_COL_NORTH, "NORTH", POMU_KIND_DOUBLE, 0},
    {POMU_COL_ELEVATION, "ELEVATION", POMU_KIND_DOUBLE, 0},
    {POMU_TABLE_END, "", 0, 0},
};

// POMU_KEY_TIME is a date here but a value word in UNITS, so the kind must come from the section's
// own table, not from the id.
const PomuKeyS PROJECT_KEYS[] = {
    {POMU_KEY_NAME, "NAME", POMU_KIND_TEXT, 61},
    {POMU_KEY_TIME, "CREATION_DATE", POMU_KIND_DATE, 0},
    {POMU_TABLE_END, "", 0, 0},
};

// NAME has another id and a shorter limit here than in PROJECT: 30 characters instead of 60.
const PomuKeyS CODELIST_KEYS[] = {
    {POMU_KEY_LIST_NAME, "NAME", POMU_KIND_TEXT, 31},
    {POMU_KEY_AUTHOR, "AUTHOR", POMU_KIND_TEXT, 61},
    {POMU_KEY_TIME, "DATE", POMU_KIND_DATE, 0},
    {POMU_KEY_TEMPLATE_ID, "TEMPLATE_ID", POMU_KIND_USHORT, 0},
    {POMU_TABLE_END, "", 0, 0},
};

// A code of the code list has up to 16 characters, as the writer sends it.
const PomuKeyS CODES_COLUMNS[] = {
    {POMU_COL_CODE, "Code", POMU_KIND_TEXT, 17},
    {POMU_COL_CODE_NAME, "Name", POMU_KIND_TEXT, 31},
    {POMU_COL_OBJTYPE, "OBJTYPE", POMU_KIND_WORD, 0},
    {POMU_COL_LAYER_NO, "LayerNo", POMU_KIND_USHORT, 0},
    {POMU_COL_SHORTCUT, "Shortcut", POMU_KIND_USHORT, 0},
    {POMU_TABLE_END, "", 0, 0},
};

// Default takes text or a number because the writer quotes the default of a TEXT attribute and
// sends that of an INT or REAL bare.
const PomuKeyS ATTRIBUTES_COLUMNS[] = {
    {POMU_COL_ATTRIBUTE, "Attribute", POMU_KIND_TEXT, 31},
    {POMU_COL_DATATYPE, "DATATYPE", POMU_KIND_WORD, 0},
    {POMU_COL_CODE_NO, "CodeNo", POMU_KIND_USHORT, 0},
    {POMU_COL_CODE, "Code", POMU_KIND_TEXT, 17},
    {POMU_COL_LIST_NO, "ListNo", POMU_KIND_USHORT, 0},
    {POMU_COL_MANDATORY, "MANDATORY", POMU_KIND_WORD, 0},
    {POMU_COL_HIDDEN, "HIDDEN", POMU_KIND_WORD, 0},
    {POMU_COL_HIDEALWAYS, "HIDEALWAYS", POMU_KIND_WORD, 0},
    {POMU_COL_DEFAULT, "Default", POMU_KIND_TEXT_OR_NUM, 41},
    {POMU_COL_RANGE_LOW, "RangeLow", POMU_KIND_DOUBLE, 0},
    {POMU_COL_RANGE_HIGH, "RangeHigh", POMU_KIND_DOUBLE, 0},
    {POMU_TABLE_END, "", 0, 0},
};

const PomuKeyS POINTS_COLUMNS[] = {
    {POMU_COL_POINT_NO, "PointNo", POMU_KIND_ULONG, 0},
    {POMU_COL_POINT_ID, "PointID", POMU_KIND_TEXT, 17},
    {POMU_COL_CLASS, "CLASS", POMU_KIND_WORD, 0},
    {POMU_COL_SYS, "SYS", POMU_KIND_BYTE, 0},
    {POMU_COL_EAST, "East", POMU_KIND_DOUBLE, 0},
    {POMU_COL_NORTH, "North", POMU_KIND_DOUBLE, 0},
    {POMU_COL_ELEVATION, "Elevation", POMU_KIND_DOUBLE, 0},
    {POMU_COL_CODE, "Code", POMU_KIND_TEXT, 17},
    {POMU_KEY_TIME, "Date", POMU_KIND_DATE, 0},
    {POMU_TABLE_END, "", 0, 0},
};

} // namespace

// The result points to a static table that the caller neither owns nor frees. A new table needs a
// case here as well as its number.
const PomuKeyS* pomuKeyTable(std::uint16_t i_usTable)
{
    switch (i_usTable) {
    case POMU_KEYS_HEADER:
        return HEADER_KEYS;
    case POMU_KEYS_UNITS:
        return UNITS_KEYS;
    case POMU_KEYS_OFFSETS:
        return OFFSETS_KEYS;
    case POMU_KEYS_PROJECT:
        return PROJECT_KEYS;
    case POMU_KEYS_CODELIST:
        return CODELIST_KEYS;
    case POMU_KEYS_CODES:
        return CODES_COLUMNS;
    case POMU_KEYS_ATTRIBUTES:
        return ATTRIBUTES_COLUMNS;
    case POMU_KEYS_POINTS:
        return POINTS_COLUMNS;
    default:
        // The numbers have gaps, 5 to 12 for instance, so a caller has to check for null before
        // walking the table.
        return nullptr;
    }
}

// USER stands here three times with different ids. A search by text gives POMU_WORD_USER (4) for
// it, so reordering these entries changes the result.
const PomuValueWordS g_pomuValueWords[] = {
    {POMU_WORD_DMS, "DMS"},
    {POMU_WORD_DEGS, "DEGS"},
    {POMU_WORD_GRADS, "GRADS"},
    {POMU_WORD_RADS, "RADS"},
    {POMU_WORD_USER, "USER"},
    {POMU_WORD_METRE, "METRE"},
    {POMU_WORD_INT_FEET, "INT_FEET"},
    {POMU_WORD_US_SURVEY_FEET, "US_SURVEY_FEET"},
    {POMU_WORD_LINKS, "LINKS"},
    {POMU_WORD_LINEAR_USER, "USER"},
    {POMU_WORD_USER_20, "USER"},
    {POMU_WORD_CELSIUS, "CELSIUS"},
    {POMU_WORD_FAHRENHEIT, "FAHRENHEIT"},
    {POMU_WORD_MMHG, "MMHG"},
    {POMU_WORD_INHG, "INHG"},
    {POMU_WORD_HPA, "HPA"},
    {POMU_WORD_MJD, "MJD"},
    {POMU_WORD_DMY, "DMY"},
    {POMU_WORD_MDY, "MDY"},
    {POMU_WORD_YMD, "YMD"},
    {POMU_WORD_TEXT, "TEXT"},
    {POMU_WORD_REAL, "REAL"},
    {POMU_WORD_INT, "INT"},
    {POMU_WORD_POINT, "POINT"},
    {POMU_WORD_POLYGON, "POLYGON"},
    {POMU_WORD_LINE, "LINE"},
    {POMU_WORD_TIME, "TIME"},
    {POMU_WORD_MEAS, "MEAS"},
    {POMU_WORD_AVG, "AVG"},
    {POMU_WORD_FIX, "FIX"},
    {POMU_WORD_YES, "YES"},
    {POMU_WORD_NO, "NO"},
    {POMU_WORD_UNKNOWN, "UNKNOWN"},
    {POMU_TABLE_END, ""},
};

// Compares whole words with case: "METRE" gives 10, "metre" gives POMU_WORD_UNKNOWN. The argument
// must be a NUL-terminated string, not null.
std::uint32_t pomuFindValueWord(const char* i_pWord)
{
    for (const PomuValueWordS* pWord = g_pomuValueWords; pWord->m_ulId != POMU_TABLE_END; ++pWord) {
        if (std::strcmp(pWord->m_szWord, i_pWord) == 0) {
            return pWord->m_ulId;
        }
    }
    // The word "UNKNOWN" in the text gives this same id, so a caller cannot tell it from a word
    // that is not listed.
    return POMU_WORD_UNKNOWN;
}

// The closing %c catches a character left after the fraction: "05-03-2024/08:05:09.0" fills seven
// fields, and one more character fills the eighth.
const char POMU_SCAN_DMY[] = "%2d-%2d-%4d/%2d:%2d:%2d.%2d%c";
const char POMU_SCAN_MDY[] = "%2d-%2d-%4d/%2d:%2d:%2d.%1d%c";
const char POMU_SCAN_YMD[] = "%4d-%2d-%2d/%2d:%2d:%2d.%1d%c";
// Five past eight and nine seconds on 5 March 2024 becomes "05-03-2024/08:05:09.0". The fraction
// is fixed, and the order must stay the one POMU_TIME_TEXT announces.
const char POMU_DATE_FORMAT[] = "%02d-%02d-%04d/%02d:%02d:%02d.0";

// The unit constants index the arrays below directly. If they were renumbered, the header would
// name a wrong unit; these checks stop the build instead.
static_assert(OLMET_DIST_METRE == 0 && OLMET_DIST_US_FEET == 1 && OLMET_DIST_INT_FEET == 2);
static_assert(OLMET_ANGLE_GON == 0 && OLMET_ANGLE_DEG == 1 && OLMET_ANGLE_DMS == 2 && OLMET_ANGLE_MIL == 3);
const char* const POMU_LINEAR_TEXTS[3] = {"LINEAR  METRE", "LINEAR  US_SURVEY_FEET", "LINEAR  INT_FEET"};
const char* const POMU_ANGULAR_TEXTS[4] = {"ANGULAR GRADS", "ANGULAR DEGS", "ANGULAR DMS", "ANGULAR USER 16.000"};

const char* pomuTempText(std::int16_t i_sSetting)
{
    // Every setting but 1 counts as Celsius, including the 0 that readUnits starts from.
    return i_sSetting == 1 ? "TEMP    FAHRENHEIT" : "TEMP    CELSIUS";
}

// Millibar and hectopascal are the same unit: the header names it HPA.
const char* pomuPressText(std::int16_t i_sSetting)
{
    switch (i_sSetting) {
    case OLMET_PRESSURE_MMHG:
        return "PRESS   MMHG";
    case OLMET_PRESSURE_INHG:
        return "PRESS   INHG";
    default:
        return "PRESS   HPA";
    }
}

const char POMU_TIME_TEXT[] = "TIME    DMY";

// Names and order here must follow the row formats in PomuWriterC, which fill the columns by
// position; change both together.
const char POMU_COLS_CODES[] = "CODES(Code, Name, OBJTYPE, Shortcut)";
const char POMU_COLS_ATTRIBUTES[] = "ATTRIBUTES(Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)";
const char POMU_COLS_POINTS[] = "POINTS(PointNo, PointID, East, North, Elevation, Code, Date, CLASS)";
const char POMU_COLS_THEMINFO[] = "THEMINFO(PointNo, PointID, Attribute, Value)";
const char POMU_COLS_ANNOTATIONS[] = "ANNOTATIONS(PointNo, PointID, Annotation)";
const char POMU_COLS_ELEMENTS[] = "ELEMENTS(StnNo, StnID, Date, DryTemp, AtmPress, RefCoeff)";
const char POMU_COLS_INSTRUMENTS[] = "INSTRUMENTS(Name, TheoNo, EDMNo, V_TYPE)";
const char POMU_COLS_CONFIGS[] = "CONFIGS(CfgNo, InstrName, Date, AddConst)";
// Flags is one column of eight digits: four zeros, then three correction flags and the face digit,
// which is 1 when V lies above pi.
const char POMU_COLS_SLOPE[] = "SLOPE(TgtNo, TgtID, CfgNo, Hz, Vz, SDist, RefHt, Date, Ppm, ApplType, Flags)";

const char POMU_VERSION[] = "VERSION 1.20";
