// The section grammar of the Pomu parser: which lines each section takes,
// how its sub-sections and tables open and close, and the records it hands
// to the store.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "appl/com/com_range.h"
#include "ioa/pomu/pomupars.h"

namespace {

// How a section ended, besides POMU_END_OF_INPUT and POMU_BREAK_OFF.
constexpr std::uint16_t SECT_CLOSED = 0;
// Ended by a line that its parent must read again.
constexpr std::uint16_t SECT_REREAD = 1;

// The one line buffer of a parse, and whether its line waits to be read
// again by the next section up.
char s_szLine[POMU_LINE_SIZE];
bool s_bHeld = false;

bool nextLine()
{
    if (s_bHeld) {
        s_bHeld = false;
        return true;
    }
    return pomuNextLine(s_szLine) == POMU_OK;
}

bool refused(std::uint16_t i_usKind, const void* i_pRecord)
{
    return pomuStore(i_usKind, i_pRecord) == POMU_STORE_REFUSED;
}

// The ids of the key lines a section read.
class KeyListC {
public:
    void add(std::uint32_t i_ulId)
    {
        if (m_n < POMU_MAX_COLUMNS) {
            m_list.m_aulIds[m_n++] = i_ulId;
        }
    }
    bool isEmpty() const { return m_n == 0; }
    const PomuIdListS* finish()
    {
        m_list.m_aulIds[m_n] = POMU_LIST_END;
        return &m_list;
    }

private:
    PomuIdListS m_list{};
    std::size_t m_n = 0;
};

// Reads the current line as a key line of the table: true when the key is
// known (it joins the list) and its value was read. A row (a line that
// starts with a quote, a digit or a sign) among key lines is no key line
// and stands in no table: it is refused on its line, not answered as taken.
bool readKeyLine(std::uint16_t i_usTable, KeyListC& io_keys, PomuFieldS& o_field)
{
    o_field = PomuFieldS{};
    const std::uint16_t result = pomuParseKeyLine(i_usTable, s_szLine, &o_field);
    if (result == POMU_NOT_FOUND) {
        if (pomuIsDataLine(s_szLine)) {
            pomuJudgeLine(POMU_LINE_ROW_DROPPED);
        }
        return false;
    }
    io_keys.add(o_field.m_entry.m_ulId);
    return result == POMU_OK;
}

// A value word that the key or column allows; any other is reported and
// leaves the field as it was.
void takeWord(std::uint32_t i_ulWord, std::initializer_list<std::uint32_t> i_allowed, std::uint32_t& io_ulField)
{
    for (std::uint32_t allowed : i_allowed) {
        if (allowed == i_ulWord) {
            io_ulField = i_ulWord;
            return;
        }
    }
    pomuError(POMU_ERR_WORD);
}

// The same for a word that may be missing, which reads as 0.
void takeGivenWord(const DataLstC& i_column, std::initializer_list<std::uint32_t> i_allowed, std::uint32_t& io_ulField)
{
    if (i_column.m_lMissing != 0) {
        io_ulField = 0;
    } else {
        takeWord(i_column.m_value.m_ul, i_allowed, io_ulField);
    }
}

template <std::size_t N>
void takeText(const PomuFieldS& i_field, char (&o_text)[N])
{
    const char* pText = i_field.m_lMissing != 0 ? "" : i_field.m_value.m_sz;
    const std::size_t n = strnlen(pText, N - 1);
    std::memcpy(o_text, pText, n);
    o_text[n] = '\0';
}

// The third word of a line as a real number above 0.
bool thirdWordFactor(const char* i_pLine, double* o_pValue)
{
    const char* p = i_pLine;
    for (int word = 0; word < 2; ++word) {
        while (*p != '\0' && static_cast<unsigned char>(*p) <= 32) {
            ++p;
        }
        while (static_cast<unsigned char>(*p) > 32) {
            ++p;
        }
    }
    char* pEnd = nullptr;
    const double value = std::strtod(p, &pEnd);
    if (pEnd == p || value <= 0.0 || !(value < HUGE_VAL)) {
        return false;
    }
    while (*pEnd != '\0' && static_cast<unsigned char>(*pEnd) <= 32) {
        ++pEnd;
    }
    if (*pEnd != '\0' && *pEnd != g_pomuParser.m_cComment) {
        return false;
    }
    *o_pValue = value;
    return true;
}

// Whether the second word of a line, the value word of a key line as it
// was written, is i_pWord.
bool secondWordIs(const char* i_pLine, const char* i_pWord)
{
    const auto blank = [](char i_c) { return i_c != '\0' && static_cast<unsigned char>(i_c) <= 32; };
    const char* p = i_pLine;
    while (blank(*p)) {
        ++p;
    }
    while (static_cast<unsigned char>(*p) > 32) {
        ++p;
    }
    while (blank(*p)) {
        ++p;
    }
    const std::size_t n = std::strlen(i_pWord);
    if (std::strncmp(p, i_pWord, n) != 0) {
        return false;
    }
    const PomuParserS& s = g_pomuParser;
    const char after = p[n];
    return static_cast<unsigned char>(after) <= 32 || after == s.m_cComment || after == s.m_cSeparator ||
           after == s.m_cTerminator;
}

// A key line the reader cannot take as it stands: refused on its line and
// counted as an error, the setting it names left as it was.
void refuseKeyLine(std::uint16_t i_usError)
{
    pomuError(i_usError);
    pomuJudgeLine(POMU_LINE_ROW_DROPPED);
}

// A LINEAR line without a unit the reader can convert: taken as metres,
// every coordinate of the text would be stored in another unit than it was
// sent in.
void refuseLinear()
{
    refuseKeyLine(POMU_ERR_WORD);
    g_pomuParser.m_bCoordinatesRefused = true;
}

// An OFFSETS line whose value cannot be read: passed over, every later
// point would be stored off by the offset the PC sent. The scanner has
// reported a value it could not read, but not a missing one.
void refuseOffset(const PomuFieldS& i_field)
{
    if (i_field.m_lMissing != 0) {
        pomuError(POMU_ERR_SYNTAX);
    }
    pomuJudgeLine(POMU_LINE_ROW_DROPPED);
    g_pomuParser.m_bCoordinatesRefused = true;
}

// ---- HEADER and its sub-sections ----

struct SubSectionS {
    std::uint32_t m_ulId;
    std::uint16_t m_usKeyTable;
    std::uint16_t m_usKeysKind;
    std::uint16_t m_usRecordKind;
    // Takes one key line read without error; false when the section has no
    // use for the key.
    bool (*m_pfnKey)(const PomuFieldS& i_field, const char* i_pLine, void* io_pRecord);
};

bool unitsKey(const PomuFieldS& i_field, const char* i_pLine, void* io_pRecord)
{
    PomuParserS& s = g_pomuParser;
    const std::uint32_t word = i_field.m_value.m_ul;
    switch (i_field.m_entry.m_ulId) {
    case POMU_KEY_LINEAR:
        if (word == POMU_WORD_USER || word == POMU_WORD_LINEAR_USER || word == POMU_WORD_USER_20) {
            // A factor that cannot be read, or that no coordinate could be
            // divided by, names no unit.
            if (thirdWordFactor(i_pLine, &s.m_dLinearFactor)) {
                s.m_ulLinearUnit = POMU_WORD_LINEAR_USER;
            } else {
                refuseLinear();
            }
        } else if (word == POMU_WORD_METRE || word == POMU_WORD_INT_FEET || word == POMU_WORD_US_SURVEY_FEET ||
                   word == POMU_WORD_LINKS || (word == POMU_WORD_UNKNOWN && secondWordIs(i_pLine, "UNKNOWN"))) {
            s.m_ulLinearUnit = word;
        } else {
            // Another table's word, or one in no table (which reads as
            // UNKNOWN but is no unit the text declared unknown).
            refuseLinear();
        }
        break;
    case POMU_KEY_TIME:
        takeWord(word, {POMU_WORD_MJD, POMU_WORD_DMY, POMU_WORD_MDY, POMU_WORD_YMD, POMU_WORD_UNKNOWN},
                 s.m_ulTimeFormat);
        break;
    default:
        return false;
    }
    auto* pRecord = static_cast<PomuUnitsRecS*>(io_pRecord);
    pRecord->m_ulAngular = s.m_ulAngularUnit;
    pRecord->m_ulLinear = s.m_ulLinearUnit;
    pRecord->m_ulTemp = s.m_ulTempUnit;
    pRecord->m_ulPress = s.m_ulPressUnit;
    pRecord->m_ulTime = s.m_ulTimeFormat;
    pRecord->m_dLinearFactor = s.m_dLinearFactor;
    return true;
}

bool isOffsetKey(std::uint32_t i_ulId)
{
    return i_ulId == POMU_COL_EAST || i_ulId == POMU_COL_NORTH || i_ulId == POMU_COL_ELEVATION;
}

bool offsetsKey(const PomuFieldS& i_field, const char* /*i_pLine*/, void* io_pRecord)
{
    PomuParserS& s = g_pomuParser;
    auto* pRecord = static_cast<PomuOffsetsRecS*>(io_pRecord);
    const double metres = pomuToMetres(s.m_ulLinearUnit, i_field.m_value.m_d);
    switch (i_field.m_entry.m_ulId) {
    case POMU_COL_EAST:
        s.m_dOffsetEast = pRecord->m_dEast = metres;
        return true;
    case POMU_COL_NORTH:
        s.m_dOffsetNorth = pRecord->m_dNorth = metres;
        return true;
    case POMU_COL_ELEVATION:
        s.m_dOffsetElevation = pRecord->m_dElevation = metres;
        return true;
    default:
        return false;
    }
}

bool projectKey(const PomuFieldS& i_field, const char* /*i_pLine*/, void* io_pRecord)
{
    auto* pRecord = static_cast<PomuProjectRecS*>(io_pRecord);
    switch (i_field.m_entry.m_ulId) {
    case POMU_KEY_NAME:
        takeText(i_field, pRecord->m_szName);
        return true;
    case POMU_KEY_TIME:
        pRecord->m_creation = i_field.m_value.m_date;
        return true;
    default:
        return false;
    }
}

const SubSectionS UNITS_SECTION{POMU_UNITS, POMU_KEYS_UNITS, POMU_REC_UNITS_KEYS, POMU_REC_UNITS, unitsKey};
const SubSectionS OFFSETS_SECTION{POMU_OFFSETS, POMU_KEYS_OFFSETS, POMU_REC_OFFSETS_KEYS, POMU_REC_OFFSETS,
                                  offsetsKey};
const SubSectionS PROJECT_SECTION{POMU_PROJECT, POMU_KEYS_PROJECT, POMU_REC_PROJECT_KEYS, POMU_REC_PROJECT,
                                  projectKey};

// UNITS, OFFSETS or PROJECT: key lines up to its END line. Another section
// keyword ends it unclosed, and its parent reads that line again.
std::uint16_t subSection(const SubSectionS& i_section)
{
    union {
        PomuUnitsRecS units;
        PomuOffsetsRecS offsets;
        PomuProjectRecS project;
    } record{};
    if (i_section.m_ulId == POMU_UNITS) {
        record.units = {g_pomuParser.m_ulAngularUnit, g_pomuParser.m_ulLinearUnit, g_pomuParser.m_ulTempUnit,
                        g_pomuParser.m_ulPressUnit,   g_pomuParser.m_ulTimeFormat, g_pomuParser.m_dLinearFactor};
    }
    KeyListC keys;
    for (;;) {
        if (!nextLine()) {
            pomuError(POMU_ERR_UNCLOSED);
            return POMU_END_OF_INPUT;
        }
        const std::uint16_t end = pomuCheckEnd(s_szLine, i_section.m_ulId);
        if (end == POMU_WRONG_END) {
            pomuError(POMU_ERR_END);
            continue;
        }
        if (end == POMU_OK || end == POMU_ERR_UNCLOSED) {
            if (end == POMU_ERR_UNCLOSED) {
                pomuError(POMU_ERR_UNCLOSED);
            }
            if (refused(i_section.m_usKeysKind, keys.finish()) || refused(i_section.m_usRecordKind, &record)) {
                return POMU_BREAK_OFF;
            }
            return end == POMU_OK ? SECT_CLOSED : SECT_REREAD;
        }
        PomuFieldS field;
        if (readKeyLine(i_section.m_usKeyTable, keys, field)) {
            if (!i_section.m_pfnKey(field, s_szLine, &record)) {
                pomuWarning(POMU_WARN_KEY, s_szLine);
            }
        } else if (i_section.m_ulId == POMU_UNITS && field.m_entry.m_ulId == POMU_KEY_LINEAR) {
            // No unit word that could be read: as unknown as a wrong one.
            refuseLinear();
        } else if (i_section.m_ulId == POMU_OFFSETS && isOffsetKey(field.m_entry.m_ulId)) {
            refuseOffset(field);
        }
    }
}

// A section of key lines with parts of its own inside (HEADER, CODELIST):
// its keys and its record go to the store at its END line.
struct KeyedSectionS {
    std::uint32_t m_ulId;
    std::uint16_t m_usKeyTable;
    std::uint16_t m_usKeysKind;
    std::uint16_t m_usRecordKind;
    // Reads the part that the keyword i_ulId opens, i_bKeysRead telling
    // whether a key line of the section came before it; false when the
    // section has no part of that kind (its lines are skipped).
    bool (*m_pfnPart)(std::uint32_t i_ulId, bool i_bKeysRead, std::uint16_t& o_usResult);
    // Takes one key line read without error; false when the section has no
    // use for the key.
    bool (*m_pfnKey)(const PomuFieldS& i_field, const char* i_pLine, void* io_pRecord);
    // Inside DEFINITIONS the text must not end: its end breaks the import off
    // instead of being reported as an unclosed section.
    bool m_bEndBreaksOff;
};

std::uint16_t keyedSection(const KeyedSectionS& i_section, void* io_pRecord)
{
    const auto textEnded = [&i_section]() -> std::uint16_t {
        if (i_section.m_bEndBreaksOff) {
            return POMU_BREAK_OFF;
        }
        pomuError(POMU_ERR_UNCLOSED);
        return POMU_END_OF_INPUT;
    };
    KeyListC keys;
    for (;;) {
        if (!nextLine()) {
            return textEnded();
        }
        const std::uint16_t end = pomuCheckEnd(s_szLine, i_section.m_ulId);
        if (end == POMU_OK) {
            if (!keys.isEmpty() &&
                (refused(i_section.m_usKeysKind, keys.finish()) || refused(i_section.m_usRecordKind, io_pRecord))) {
                return POMU_BREAK_OFF;
            }
            return SECT_CLOSED;
        }
        if (end == POMU_WRONG_END) {
            pomuError(POMU_ERR_END);
            continue;
        }
        if (end == POMU_ERR_END_WORD) {
            continue;
        }
        if (end == POMU_ERR_UNCLOSED) {
            std::uint32_t id = 0;
            pomuIdentifyKeyword(s_szLine, &id);
            std::uint16_t result = SECT_CLOSED;
            const bool bPart = i_section.m_pfnPart(id, !keys.isEmpty(), result);
            if (!bPart) {
                result = pomuSkipSection(s_szLine, i_section.m_ulId);
            }
            if (result == POMU_BREAK_OFF) {
                return result;
            }
            if (result == POMU_END_OF_INPUT) {
                return textEnded();
            }
            s_bHeld = !bPart || result == SECT_REREAD;
            continue;
        }
        PomuFieldS field;
        if (readKeyLine(i_section.m_usKeyTable, keys, field) && !i_section.m_pfnKey(field, s_szLine, io_pRecord)) {
            pomuWarning(POMU_WARN_KEY, s_szLine);
        }
    }
}

bool headerPart(std::uint32_t i_ulId, bool /*i_bKeysRead*/, std::uint16_t& o_usResult)
{
    const SubSectionS* pSub = i_ulId == POMU_UNITS     ? &UNITS_SECTION
                              : i_ulId == POMU_OFFSETS ? &OFFSETS_SECTION
                              : i_ulId == POMU_PROJECT ? &PROJECT_SECTION
                                                       : nullptr;
    if (pSub == nullptr) {
        return false;
    }
    o_usResult = subSection(*pSub);
    return true;
}

// Keys of the header that it does not know are passed over without a warning.
bool headerKey(const PomuFieldS& i_field, const char* /*i_pLine*/, void* io_pRecord)
{
    PomuParserS& s = g_pomuParser;
    auto& record = *static_cast<PomuHeaderRecS*>(io_pRecord);
    switch (i_field.m_entry.m_ulId) {
    case POMU_KEY_VERSION:
        record.m_fVersion = i_field.m_value.m_f;
        break;
    case POMU_KEY_SYSTEM:
        takeText(i_field, record.m_szSystem);
        break;
    case POMU_KEY_SEPARATOR:
    case POMU_KEY_TERMINATOR: {
        const bool bSeparator = i_field.m_entry.m_ulId == POMU_KEY_SEPARATOR;
        const char c = i_field.m_value.m_c;
        // A separator of the comment character would cut every row at its
        // first field, a blank would split values, and one character for
        // both would end every row at its first field. The terminator may be
        // the comment character: it is its default, and the comment's cut
        // leaves it standing at the row's end.
        if ((bSeparator && c == s.m_cComment) || static_cast<unsigned char>(c) <= 32 ||
            c == (bSeparator ? s.m_cTerminator : s.m_cSeparator)) {
            refuseKeyLine(POMU_ERR_SYNTAX);
        } else if (bSeparator) {
            s.m_cSeparator = record.m_cSeparator = c;
        } else {
            s.m_cTerminator = record.m_cTerminator = c;
        }
        break;
    }
    default:
        break;
    }
    return true;
}

const KeyedSectionS HEADER_SECTION{POMU_HEADER, POMU_KEYS_HEADER, POMU_REC_HEADER_KEYS, POMU_REC_HEADER,
                                   headerPart,  headerKey,        false};

std::uint16_t sectHeader()
{
    PomuHeaderRecS record{};
    record.m_cSeparator = g_pomuParser.m_cSeparator;
    record.m_cTerminator = g_pomuParser.m_cTerminator;
    return keyedSection(HEADER_SECTION, &record);
}

// ---- Tables ----

struct TableS {
    std::uint32_t m_ulId;
    std::uint16_t m_usKeyTable;
    std::uint16_t m_usColumnsKind;
    std::uint16_t m_usRowKind;
    // Fills the row record from the columns; runs for every row read
    // without error. False when the row cannot be taken as it stands.
    bool (*m_pfnRow)(void* io_pRecord);
    // Whether the store's answer to a row may break the import off.
    bool m_bRowMayBreak;
};

// A code longer than the code list holds is no code of the list: cut, two
// codes would merge into one.
bool codeWhole(const DataLstC& i_column)
{
    return i_column.m_lMissing != 0 || !i_column.m_bCut;
}

bool codesRow(void* io_pRecord)
{
    auto& rec = *static_cast<PomuCodeRecS*>(io_pRecord);
    rec.m_ucFlags = 255;
    bool bWhole = true;
    for (const DataLstC* pCol = g_pomuParser.m_pColumns; pCol != nullptr; pCol = pCol->m_pNext) {
        const bool bGiven = pCol->m_lMissing == 0;
        const PomuValueU& v = pCol->m_value;
        switch (pCol->m_entry.m_ulId) {
        case POMU_COL_CODE:
            takeText(*pCol, rec.m_szCode);
            bWhole = codeWhole(*pCol);
            break;
        case POMU_COL_CODE_NAME:
            takeText(*pCol, rec.m_szName);
            break;
        case POMU_COL_OBJTYPE:
            takeGivenWord(*pCol, {POMU_WORD_UNKNOWN, POMU_WORD_POINT, POMU_WORD_POLYGON, POMU_WORD_LINE, POMU_WORD_TIME},
                          rec.m_ulObjType);
            break;
        case POMU_COL_LAYER_NO:
            rec.m_usLayerNo = bGiven ? v.m_us : 0;
            break;
        case POMU_COL_SHORTCUT:
            rec.m_usShortcut = bGiven ? v.m_us : 0;
            if (bGiven) {
                rec.m_ucFlags &= static_cast<std::uint8_t>(~PomuCodeRecS::NO_SHORTCUT);
            }
            break;
        default:
            break;
        }
    }
    return bWhole;
}

bool attributesRow(void* io_pRecord)
{
    auto& rec = *static_cast<PomuAttributeRecS*>(io_pRecord);
    rec.m_ucFlags = 255;
    bool bWhole = true;
    for (DataLstC* pCol = g_pomuParser.m_pColumns; pCol != nullptr; pCol = pCol->m_pNext) {
        const bool bGiven = pCol->m_lMissing == 0;
        const PomuValueU& v = pCol->m_value;
        const std::initializer_list<std::uint32_t> yesNo = {POMU_WORD_UNKNOWN, POMU_WORD_YES, POMU_WORD_NO};
        switch (pCol->m_entry.m_ulId) {
        case POMU_COL_ATTRIBUTE:
            takeText(*pCol, rec.m_szAttribute);
            break;
        case POMU_COL_DATATYPE:
            takeGivenWord(*pCol, {POMU_WORD_UNKNOWN, POMU_WORD_TEXT, POMU_WORD_REAL, POMU_WORD_INT}, rec.m_ulDataType);
            break;
        case POMU_COL_MANDATORY:
            takeGivenWord(*pCol, yesNo, rec.m_ulMandatory);
            break;
        case POMU_COL_HIDDEN:
            takeGivenWord(*pCol, yesNo, rec.m_ulHidden);
            break;
        case POMU_COL_HIDEALWAYS:
            takeGivenWord(*pCol, yesNo, rec.m_ulHideAlways);
            break;
        case POMU_COL_CODE_NO:
            rec.m_usCodeNo = bGiven ? v.m_us : 0;
            break;
        case POMU_COL_CODE:
            takeText(*pCol, rec.m_szCode);
            bWhole = codeWhole(*pCol);
            break;
        case POMU_COL_LIST_NO:
            rec.m_usListNo = bGiven ? v.m_us : 0;
            break;
        case POMU_COL_DEFAULT:
            rec.m_dDefault = 0.0;
            rec.m_szDefault[0] = '\0';
            if (bGiven) {
                if (pCol->m_entry.m_ulKind == POMU_KIND_TEXT) {
                    takeText(*pCol, rec.m_szDefault);
                } else {
                    rec.m_dDefault = v.m_d;
                }
                rec.m_ucFlags &= static_cast<std::uint8_t>(~PomuAttributeRecS::NO_DEFAULT);
            }
            break;
        case POMU_COL_RANGE_LOW:
        case POMU_COL_RANGE_HIGH:
            (pCol->m_entry.m_ulId == POMU_COL_RANGE_LOW ? rec.m_dRangeLow : rec.m_dRangeHigh) = bGiven ? v.m_d : 0.0;
            if (bGiven) {
                rec.m_ucFlags &= static_cast<std::uint8_t>(~PomuAttributeRecS::NO_RANGE);
            }
            break;
        default:
            break;
        }
    }
    return bWhole;
}

// A coordinate that a download could not send back refuses its row:
// stored, the point would be lost later. The limit holds for the metres
// stored; the number received may be larger in feet (the instrument's own
// download writes 328083333333.333008 ft for a point at its edge in metres).
bool coordinateInRange(double i_stored)
{
    return isValueInRange(i_stored, COORDINATE_DECIMALS);
}

// A PointID that was cut is judged by the store, which refuses the point; a
// cut code refuses the row, as on CODES: the point would be stored under
// another code. A row without an id, or with half a position (the other
// coordinate would be stored as 0), is refused, and so is every row after
// a linear unit or an offset that could not be read.
bool pointsRow(void* io_pRecord)
{
    const PomuParserS& s = g_pomuParser;
    auto& rec = *static_cast<PomuPointRecS*>(io_pRecord);
    rec.m_ucFlags = PomuPointRecS::NO_POSITION | PomuPointRecS::NO_ELEVATION;
    bool bWhole = !s.m_bCoordinatesRefused;
    bool bEast = false;
    bool bNorth = false;
    rec.m_szPointId[0] = '\0';
    for (const DataLstC* pCol = s.m_pColumns; pCol != nullptr; pCol = pCol->m_pNext) {
        const bool bGiven = pCol->m_lMissing == 0;
        const PomuValueU& v = pCol->m_value;
        const double metres = bGiven ? pomuToMetres(s.m_ulLinearUnit, v.m_d) : 0.0;
        switch (pCol->m_entry.m_ulId) {
        case POMU_COL_POINT_NO:
            rec.m_ulPointNo = bGiven ? v.m_ul : 0;
            break;
        case POMU_COL_POINT_ID:
            takeText(*pCol, rec.m_szPointId);
            if (bGiven && pCol->m_bCut) {
                rec.m_ucFlags |= PomuPointRecS::ID_TOO_LONG;
            }
            break;
        case POMU_COL_SYS:
            rec.m_ucSys = bGiven ? v.m_uc : 0;
            break;
        case POMU_COL_CLASS:
            takeGivenWord(*pCol, {POMU_WORD_UNKNOWN, POMU_WORD_MEAS, POMU_WORD_AVG, POMU_WORD_FIX}, rec.m_ulClass);
            break;
        case POMU_COL_EAST:
            rec.m_dEast = bGiven ? metres + s.m_dOffsetEast : 0.0;
            bWhole = bWhole && (!bGiven || coordinateInRange(rec.m_dEast));
            break;
        case POMU_COL_NORTH:
            rec.m_dNorth = bGiven ? metres + s.m_dOffsetNorth : 0.0;
            bWhole = bWhole && (!bGiven || coordinateInRange(rec.m_dNorth));
            break;
        case POMU_COL_ELEVATION:
            rec.m_dElevation = bGiven ? metres + s.m_dOffsetElevation : 0.0;
            bWhole = bWhole && (!bGiven || coordinateInRange(rec.m_dElevation));
            if (bGiven) {
                rec.m_ucFlags &= static_cast<std::uint8_t>(~PomuPointRecS::NO_ELEVATION);
            }
            break;
        case POMU_COL_CODE:
            takeText(*pCol, rec.m_szCode);
            bWhole = bWhole && codeWhole(*pCol);
            break;
        case POMU_KEY_TIME:
            rec.m_date = bGiven ? v.m_date : PomuDateS{};
            break;
        default:
            break;
        }
        if (bGiven && (pCol->m_entry.m_ulId == POMU_COL_EAST || pCol->m_entry.m_ulId == POMU_COL_NORTH)) {
            rec.m_ucFlags &= static_cast<std::uint8_t>(~PomuPointRecS::NO_POSITION);
            (pCol->m_entry.m_ulId == POMU_COL_EAST ? bEast : bNorth) = true;
        }
    }
    return bWhole && bEast == bNorth && namesAPoint(rec.m_szPointId);
}

const TableS CODES_TABLE{POMU_CODES, POMU_KEYS_CODES, POMU_REC_CODES_COLUMNS, POMU_REC_CODE, codesRow, true};
const TableS ATTRIBUTES_TABLE{POMU_ATTRIBUTES, POMU_KEYS_ATTRIBUTES, POMU_REC_ATTRIBUTES_COLUMNS, POMU_REC_ATTRIBUTE,
                              attributesRow, true};
const TableS POINTS_TABLE{POMU_POINTS, POMU_KEYS_POINTS, POMU_REC_POINTS_COLUMNS, POMU_REC_POINT, pointsRow, false};

// Reads up to and including the table's END line, each line before it
// judged as given.
std::uint16_t passTable(std::uint32_t i_ulId, std::uint16_t i_usVerdict = POMU_LINE_TAKEN)
{
    while (pomuCheckEnd(s_szLine, i_ulId) != POMU_OK) {
        pomuJudgeLine(i_usVerdict);
        if (!nextLine()) {
            pomuError(POMU_ERR_UNCLOSED);
            return POMU_END_OF_INPUT;
        }
    }
    return SECT_CLOSED;
}

// The rest of POINTS after a line that opens a part of it other than its
// rows (THEMINFO, ANNOTATIONS), up to and including END POINTS. A known
// point holds its code alone, so the attribute values of a THEMINFO row
// have nowhere to go: each row is refused on its line, as is a row of a
// part the reader does not know and a row that stands after the parts
// (it is not read). An ANNOTATIONS row is refused too: its text is not
// stored, and whether it only repeats the code a POINTS row gave would
// take a look-up of the job that the reader does not make; the code of the
// POINTS row is kept either way. The lines that open and close the known
// parts (a column list spread over several lines among them) are taken;
// the END line of a part the reader does not know is refused with its rows.
std::uint16_t pointsTail()
{
    bool bColumnsGoOn = false;
    while (pomuCheckEnd(s_szLine, POMU_POINTS) != POMU_OK) {
        std::uint32_t id = 0;
        if (pomuIdentifyKeyword(s_szLine, &id) == POMU_OK) {
            bColumnsGoOn = std::strchr(s_szLine, '(') != nullptr && std::strchr(s_szLine, ')') == nullptr;
            if (id == POMU_END && pomuCheckEnd(s_szLine, POMU_POINTS) == POMU_ERR_END_WORD) {
                pomuJudgeLine(POMU_LINE_ROW_DROPPED);
            }
        } else if (bColumnsGoOn) {
            bColumnsGoOn = std::strchr(s_szLine, ')') == nullptr;
        } else {
            pomuJudgeLine(POMU_LINE_ROW_DROPPED);
        }
        if (!nextLine()) {
            pomuError(POMU_ERR_UNCLOSED);
            return POMU_END_OF_INPUT;
        }
    }
    return SECT_CLOSED;
}

// i_bRowsRefused: every row is refused on its line and none is read.
std::uint16_t table(const TableS& i_table, bool i_bRowsRefused = false)
{
    const std::uint16_t header = pomuParseTableHeader(i_table.m_usKeyTable, s_szLine);
    if (header == POMU_END_OF_INPUT) {
        return header;
    }
    if (header == POMU_ERR_SYNTAX) {
        return SECT_CLOSED;
    }
    if (header == POMU_NO_COLUMN) {
        // More columns than descriptors: the table cannot be read at all.
        pomuError(POMU_ERR_HEADER_LINES);
        pomuFreeColumns();
        return passTable(i_table.m_ulId, POMU_LINE_ROW_DROPPED);
    }
    if (pomuReportColumns(i_table.m_usColumnsKind) == POMU_BREAK_OFF) {
        return POMU_BREAK_OFF;
    }
    union {
        PomuCodeRecS code;
        PomuAttributeRecS attribute;
        PomuPointRecS point;
    } record{};
    for (;;) {
        if (!nextLine()) {
            pomuError(POMU_ERR_UNCLOSED);
            return POMU_END_OF_INPUT;
        }
        const std::uint16_t end = pomuCheckEnd(s_szLine, i_table.m_ulId);
        if (end == POMU_OK) {
            pomuFreeColumns();
            return SECT_CLOSED;
        }
        if (end == POMU_WRONG_END) {
            pomuError(POMU_ERR_END);
            continue;
        }
        if (end == POMU_ERR_UNCLOSED) {
            if (i_table.m_ulId == POMU_POINTS) {
                return pointsTail();
            }
            pomuError(POMU_ERR_UNCLOSED);
            return SECT_REREAD;
        }
        if (end == POMU_ERR_END_WORD && i_table.m_ulId == POMU_POINTS) {
            continue;
        }
        if (i_bRowsRefused) {
            pomuJudgeLine(POMU_LINE_ROW_DROPPED);
            continue;
        }
        const std::uint16_t row = pomuParseRow(s_szLine);
        const bool bTaken = row == POMU_OK && i_table.m_pfnRow(&record);
        if (row == POMU_ERR_SYNTAX || (row == POMU_OK && !bTaken)) {
            pomuJudgeLine(POMU_LINE_ROW_DROPPED);
        }
        // The Default column reads a text or a number anew in every row.
        for (DataLstC* pCol = g_pomuParser.m_pColumns; pCol != nullptr; pCol = pCol->m_pNext) {
            if (pCol->m_entry.m_ulId == POMU_COL_DEFAULT && i_table.m_ulId == POMU_ATTRIBUTES) {
                pCol->m_entry.m_ulKind = POMU_KIND_TEXT_OR_NUM;
            }
        }
        if (row == POMU_ROW_ENDED) {
            pomuError(POMU_ERR_UNCLOSED);
            return POMU_END_OF_INPUT;
        }
        if (bTaken && refused(i_table.m_usRowKind, &record)) {
            pomuJudgeLine(POMU_LINE_ROW_DROPPED);
            if (i_table.m_bRowMayBreak) {
                return POMU_BREAK_OFF;
            }
        }
    }
}

// ---- DEFINITIONS, CODELIST, DATABASE ----

// A code list without a key line before its tables is no list the store
// could put in place (it stores a list at its END only after a key line):
// its rows are refused on their lines instead of being answered as taken.
bool codeListPart(std::uint32_t i_ulId, bool i_bKeysRead, std::uint16_t& o_usResult)
{
    const TableS* pTable = i_ulId == POMU_CODES ? &CODES_TABLE : i_ulId == POMU_ATTRIBUTES ? &ATTRIBUTES_TABLE : nullptr;
    if (pTable == nullptr) {
        return false;
    }
    o_usResult = table(*pTable, !i_bKeysRead);
    return true;
}

bool codeListKey(const PomuFieldS& i_field, const char* /*i_pLine*/, void* io_pRecord)
{
    auto& record = *static_cast<PomuCodeListRecS*>(io_pRecord);
    switch (i_field.m_entry.m_ulId) {
    case POMU_KEY_LIST_NAME:
        takeText(i_field, record.m_szName);
        return true;
    case POMU_KEY_AUTHOR:
        takeText(i_field, record.m_szAuthor);
        return true;
    case POMU_KEY_TIME:
        record.m_date = i_field.m_value.m_date;
        return true;
    case POMU_KEY_TEMPLATE_ID:
        record.m_usTemplateId = i_field.m_value.m_us;
        return true;
    default:
        return false;
    }
}

const KeyedSectionS CODELIST_SECTION{POMU_CODELIST, POMU_KEYS_CODELIST, POMU_REC_CODELIST_KEYS, POMU_REC_CODELIST,
                                     codeListPart,  codeListKey,        true};

std::uint16_t sectCodeList()
{
    PomuCodeListRecS record{};
    return keyedSection(CODELIST_SECTION, &record);
}

// DEFINITIONS and DATABASE: one kind of part inside, every other line is
// skipped. The text must not end inside them.
std::uint16_t container(std::uint32_t i_ulId, std::uint32_t i_ulInner)
{
    for (;;) {
        if (!nextLine()) {
            return POMU_BREAK_OFF;
        }
        const std::uint16_t end = pomuCheckEnd(s_szLine, i_ulId);
        if (end == POMU_OK) {
            return SECT_CLOSED;
        }
        if (end == POMU_WRONG_END) {
            pomuError(POMU_ERR_END);
            continue;
        }
        if (end == POMU_ERR_END_WORD) {
            continue;
        }
        std::uint32_t id = 0;
        pomuIdentifyKeyword(s_szLine, &id);
        const bool bInner = id == i_ulInner;
        const std::uint16_t result = !bInner                   ? pomuSkipSection(s_szLine, i_ulId)
                                     : i_ulInner == POMU_POINTS ? table(POINTS_TABLE)
                                                                : sectCodeList();
        if (result == POMU_BREAK_OFF || result == POMU_END_OF_INPUT) {
            return POMU_BREAK_OFF;
        }
        s_bHeld = !bInner || result == SECT_REREAD;
    }
}

} // namespace

std::uint16_t pomuParseText(PomuStoreT i_pfnStore)
{
    pomuSetStore(i_pfnStore);
    s_bHeld = false;
    bool bSeen = false;
    std::uint16_t result = POMU_END_OF_INPUT;
    while (nextLine()) {
        std::uint32_t id = 0;
        pomuIdentifyKeyword(s_szLine, &id);
        std::uint16_t section = SECT_CLOSED;
        if (id == POMU_HEADER) {
            section = sectHeader();
        } else if (id == POMU_DEFINITIONS) {
            section = container(POMU_DEFINITIONS, POMU_CODELIST);
        } else if (id == POMU_DATABASE) {
            section = container(POMU_DATABASE, POMU_POINTS);
        } else if (id == POMU_END || !bSeen) {
            // Before the first section a line is not Pomu (Zemf or FRT
            // lines sent while Pomu was expected): it must not read as taken.
            pomuError(id == POMU_END ? POMU_ERR_END : POMU_ERR_SYNTAX);
            if (!bSeen) {
                pomuJudgeLine(POMU_LINE_ROW_DROPPED);
            }
            continue;
        } else {
            // After the first section: everything up to the next section
            // keyword is passed over; no END line ends it.
            section = pomuSkipSection(s_szLine, POMU_UNKNOWN_SECTION);
            s_bHeld = section == POMU_OK;
        }
        bSeen = true;
        g_pomuParser.m_bSectionSeen = true;
        if (section == POMU_BREAK_OFF || section == POMU_END_OF_INPUT) {
            result = section;
            break;
        }
    }
    pomuFreeColumns();
    pomuSetStore(nullptr);
    return result;
}
