/*
 * Turns the lines of a Pomu text into typed values. Lines come from the installed source, lose
 * their comments in nextLine and are then matched against the section table. A key line fills one
 * field; a table header builds a list of column descriptors, which pomuParseRow fills anew for
 * every row, so a header must be parsed before its rows. The delimiters, units, line number, line
 * verdict and column list live in g_pomuParser, which pomuResetParser has to set up before the
 * first line is read. Errors and warnings are counted there and passed to the log sink.
 */
#include "ioa/pomu/pomupars.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lib_mmi/unitconv.h"

// One parser state for the whole program: two texts cannot be read at the same time, and parsing a
// header replaces the columns of the table before.
PomuParserS g_pomuParser{};

namespace {

// A hook may stay unset: without a source the input ends at once, without a sink messages are
// merely counted, and without a store pomuStore answers POMU_OK.
PomuLineSourceT s_pfnLineSource = nullptr;
PomuLogSinkT s_pfnLogSink = nullptr;
PomuStoreT s_pfnStore = nullptr;

// A section table search never looks further than this.
constexpr int MAX_SECTION_ENTRIES = 1000;
// Dates beyond this many days lie far past any year a date record holds.
constexpr double MAX_MJD = 1.0e7;

// Storage for a fixed number of column descriptors; DataLstC's own new and delete take chunks from
// it through the pool instead of using the heap.
alignas(std::max_align_t) unsigned char s_aucDataLstChunks[MemoryManagerC::storageSize(
    sizeof(DataLstC), DataLstC::NOF_POOL_CHUNKS)];

// NUL is not a blank, so skipBlanks stops at the end of the text without a length.
bool isBlank(char i_c)
{
    const auto c = static_cast<unsigned char>(i_c);
    return c >= 1 && c <= 32;
}

const char* skipBlanks(const char* i_p)
{
    while (isBlank(*i_p)) {
        ++i_p;
    }
    return i_p;
}

// Where a line's content ends: its NUL, or a comment character that is not
// also the terminator or the separator.
bool isLineEnd(char i_c)
{
    const PomuParserS& s = g_pomuParser;
    // While ';' is both comment character and terminator, as after a reset, just the NUL ends a
    // line here and ';' is left to end the row.
    return i_c == '\0' || (i_c == s.m_cComment && i_c != s.m_cTerminator && i_c != s.m_cSeparator);
}

bool isValueEnd(char i_c)
{
    return isLineEnd(i_c) || i_c == g_pomuParser.m_cSeparator || i_c == g_pomuParser.m_cTerminator;
}

// Quotes mean nothing here: a separator inside a quoted text stops the search too, which is why
// scanText walks over its text itself.
const char* toValueEnd(const char* i_p)
{
    while (!isValueEnd(*i_p)) {
        ++i_p;
    }
    return i_p;
}

// Copies the first word of a line (blanks skipped; ended by a control
// character, a blank, '(' or the comment character); returns what follows.
const char* firstWord(const char* i_pLine, char (&o_word)[POMU_LINE_SIZE])
{
    const char* p = skipBlanks(i_pLine);
    std::size_t n = 0;
    // Through the cast, bytes above 127 count as word characters instead of comparing as negative
    // and ending the word. n + 1 keeps room for the NUL.
    while (static_cast<unsigned char>(*p) >= 33 && *p != '(' && *p != g_pomuParser.m_cComment &&
           n + 1 < sizeof(o_word)) {
        o_word[n++] = *p++;
    }
    o_word[n] = '\0';
    return p;
}

bool findSection(const char* i_pWord, std::uint32_t* o_pId)
{
    for (int i = 0; i < MAX_SECTION_ENTRIES && g_pomuSectionTable[i].m_ulId != POMU_TABLE_END; ++i) {
        if (std::strcmp(g_pomuSectionTable[i].m_szName, i_pWord) == 0) {
            *o_pId = g_pomuSectionTable[i].m_ulId;
            return true;
        }
    }
    return false;
}

// The match is exact, case included. The table has to end with a POMU_TABLE_END entry, as nothing
// else bounds the search.
const PomuKeyS* findKey(const PomuKeyS* i_pTable, const char* i_pName)
{
    for (const PomuKeyS* pKey = i_pTable; pKey->m_ulId != POMU_TABLE_END; ++pKey) {
        if (std::strcmp(pKey->m_szName, i_pName) == 0) {
            return pKey;
        }
    }
    return nullptr;
}

// i_size must be at least 1, since i_size - 1 would otherwise wrap round to a huge length.
void copyCut(char* o_pDst, std::size_t i_size, const char* i_pSrc)
{
    const std::size_t n = strnlen(i_pSrc, i_size - 1);
    std::memcpy(o_pDst, i_pSrc, n);
    o_pDst[n] = '\0';
}

void copyWithoutComment(char (&o_text)[POMU_LINE_SIZE], const char* i_pLine)
{
    copyCut(o_text, sizeof(o_text), i_pLine);
    char* pComment = std::strchr(o_text, g_pomuParser.m_cComment);
    if (pComment != nullptr) {
        *pComment = '\0';
    }
}

// A value that cannot be scanned: reported, and the cursor moves on to the
// next separator or terminator so that the row goes on with its next column.
std::uint16_t syntaxError(const char*& io_rpCursor)
{
    // Counts and logs the error here, so callers just hand the code on and must not report it
    // again.
    pomuError(POMU_ERR_SYNTAX);
    io_rpCursor = toValueEnd(io_rpCursor);
    return POMU_ERR_SYNTAX;
}

// The text of a numeric value: up to the separator or terminator, trailing
// blanks dropped, and with i_bJoinMinus a leading '-' joined to its digits.
void numericToken(const char*& io_rpCursor, bool i_bJoinMinus, char (&o_token)[POMU_LINE_SIZE])
{
    const char* pEnd = toValueEnd(io_rpCursor);
    std::size_t n = 0;
    for (const char* p = io_rpCursor; p < pEnd && n + 1 < sizeof(o_token); ++p) {
        o_token[n++] = *p;
    }
    while (n > 0 && isBlank(o_token[n - 1])) {
        --n;
    }
    o_token[n] = '\0';
    // The cursor is at the value's end before any conversion is tried, so a value refused later
    // still leaves the row in step.
    io_rpCursor = pEnd;
    // "-  12" becomes "-12"; strtoll and strtod accept no blank between sign and digits.
    if (i_bJoinMinus && o_token[0] == '-') {
        const char* pDigits = skipBlanks(o_token + 1);
        std::memmove(o_token + 1, pDigits, std::strlen(pDigits) + 1);
    }
}

// The whole token as one integer of at least one digit.
bool toInteger(const char* i_pToken, long long* o_pValue)
{
    // strtoll would skip a leading blank itself, so it is refused beforehand.
    if (*i_pToken == '\0' || isBlank(*i_pToken)) {
        return false;
    }
    char* pEnd = nullptr;
    // strtoll reports an overflow through errno but does not clear it on success, so a leftover
    // value would refuse a good number.
    errno = 0;
    *o_pValue = std::strtoll(i_pToken, &pEnd, 10);
    return errno == 0 && pEnd != i_pToken && *pEnd == '\0';
}

// The whole token as one finite real number: no text beyond it, and no
// infinity, which would read as the unset value.
bool toReal(const char* i_pToken, double* o_pValue)
{
    if (*i_pToken == '\0' || isBlank(*i_pToken)) {
        return false;
    }
    char* pEnd = nullptr;
    errno = 0;
    *o_pValue = std::strtod(i_pToken, &pEnd);
    return errno == 0 && pEnd != i_pToken && *pEnd == '\0' && std::isfinite(*o_pValue);
}

std::uint16_t scanInteger(PomuFieldS* io_pField, const char*& io_rpCursor)
{
    const std::uint32_t kind = io_pField->m_entry.m_ulKind;
    char token[POMU_LINE_SIZE];
    numericToken(io_rpCursor, kind == POMU_KIND_SHORT, token);
    long long value = 0;
    const bool bSigned = kind == POMU_KIND_SHORT;
    // The sign is looked for in the token, not in the value, so that "-0" is refused for the
    // unsigned kinds as well.
    if (!toInteger(token, &value) || (!bSigned && token[0] == '-')) {
        return syntaxError(io_rpCursor);
    }
    PomuValueU& v = io_pField->m_value;
    switch (kind) {
    case POMU_KIND_BYTE:
        // Too large a byte is limited, not refused: 300 is stored as 255 and answered with
        // POMU_ERR_TOO_LONG, which pomuParseRow records as a cut value while the row stays valid.
        if (value > 255) {
            v.m_uc = 255;
            pomuError(POMU_ERR_TOO_LONG);
            return POMU_ERR_TOO_LONG;
        }
        v.m_uc = static_cast<std::uint8_t>(value);
        return POMU_OK;
    case POMU_KIND_USHORT:
        if (value > 0xFFFF) {
            return syntaxError(io_rpCursor);
        }
        v.m_us = static_cast<std::uint16_t>(value);
        return POMU_OK;
    case POMU_KIND_SHORT:
        if (value < -32768 || value > 32767) {
            return syntaxError(io_rpCursor);
        }
        v.m_s = static_cast<std::int16_t>(value);
        return POMU_OK;
    default:
        // Tested while still 64 bits wide: after the cast, 4294967296 would have become 0.
        if (value > 0xFFFFFFFFLL) {
            return syntaxError(io_rpCursor);
        }
        v.m_ul = static_cast<std::uint32_t>(value);
        return POMU_OK;
    }
}

std::uint16_t scanReal(PomuFieldS* io_pField, const char*& io_rpCursor)
{
    char token[POMU_LINE_SIZE];
    numericToken(io_rpCursor, true, token);
    double value = 0.0;
    if (!toReal(token, &value)) {
        return syntaxError(io_rpCursor);
    }
    if (io_pField->m_entry.m_ulKind == POMU_KIND_FLOAT) {
        // Tested before the cast, because converting a double outside the range of float is
        // undefined.
        if (std::fabs(value) > FLT_MAX) {
            return syntaxError(io_rpCursor);
        }
        io_pField->m_value.m_f = static_cast<float>(value);
    } else {
        io_pField->m_value.m_d = value;
    }
    return POMU_OK;
}

std::uint16_t scanBits(PomuFieldS* io_pField, const char*& io_rpCursor)
{
    const std::uint32_t bits = io_pField->m_entry.m_ulLength;
    // The value union is filled as a byte or a 16-bit word, so no other width can be stored. The
    // cursor moves on all the same to keep the row in step.
    if (bits != 8 && bits != 16) {
        io_rpCursor = toValueEnd(io_rpCursor);
        return POMU_BAD_SIZE;
    }
    char token[POMU_LINE_SIZE];
    numericToken(io_rpCursor, false, token);
    std::uint32_t value = 0;
    std::uint32_t count = 0;
    for (const char* p = token; *p != '\0'; ++p) {
        // Blanks between the digits are allowed: "0000 0101" reads like "00000101".
        if (static_cast<unsigned char>(*p) < 33) {
            continue;
        }
        if ((*p != '0' && *p != '1') || count == bits) {
            return syntaxError(io_rpCursor);
        }
        ++count;
        if (*p == '1') {
            // The first digit is the highest bit. With 8 bits, count is 1 at the first digit and
            // the shift is 7; "00000101" sets the shifts 2 and 0 and gives 5.
            value |= 1U << (bits - count);
        }
    }
    if (count != bits) {
        return syntaxError(io_rpCursor);
    }
    if (bits == 8) {
        io_pField->m_value.m_uc = static_cast<std::uint8_t>(value);
    } else {
        io_pField->m_value.m_us = static_cast<std::uint16_t>(value);
    }
    return POMU_OK;
}

// A modified Julian date by the Julian-day method; the time of day to the
// nearest hundredth of a second.
void mjdToDate(double i_dMjd, PomuDateS* o_pDate)
{
    double whole = 0.0;
    const double fraction = std::modf(i_dMjd, &whole);
    // Example 51544: days is 2451545, a is 15 and b is 730563. That gives year 1999, c 429, month
    // 14 and day 1. Counting starts in March, so January and February come out as months 13 and 14
    // of the year before: 13 becomes 1 and the year goes up to 2000, giving 1 January 2000.
    const long days = static_cast<long>(whole) + 2400000 + 1;
    const long a = static_cast<long>((static_cast<double>(days) - 1867216.25) / 36524.25);
    const long b = days - 1720995 + 1 + a - a / 4;
    long year = static_cast<long>((static_cast<double>(b) - 122.1) / 365.25);
    const long c = b - static_cast<long>(std::floor(static_cast<double>(year) * 365.25));
    long month = static_cast<long>(static_cast<double>(c) / 30.6001);
    const long day = c - static_cast<long>(std::floor(static_cast<double>(month) * 30.6001));
    month -= 1;
    if (month > 12) {
        month -= 12;
    }
    if (month <= 2) {
        ++year;
    }
    // A fraction that rounds up to the next day stays in the last hundredth.
    long hundredths = std::lround(fraction * 8640000.0);
    if (hundredths >= 8640000) {
        hundredths = 8640000 - 1;
    }
    o_pDate->m_sYear = static_cast<std::int16_t>(year);
    o_pDate->m_sMonth = static_cast<std::int16_t>(month);
    o_pDate->m_sDay = static_cast<std::int16_t>(day);
    // A day has 8640000 hundredths, an hour 360000 and a minute 6000. A fraction of 0.52 is
    // 4492800 hundredths: hour 12, minute 748 % 60 = 28, second 44928 % 60 = 48, fraction 0.
    o_pDate->m_sHour = static_cast<std::int16_t>(hundredths / 360000);
    o_pDate->m_sMinute = static_cast<std::int16_t>(hundredths / 6000 % 60);
    o_pDate->m_sSecond = static_cast<std::int16_t>(hundredths / 100 % 60);
    o_pDate->m_sFraction = static_cast<std::int16_t>(hundredths % 100);
}

std::uint16_t scanDate(PomuFieldS* io_pField, const char*& io_rpCursor)
{
    char token[POMU_LINE_SIZE];
    numericToken(io_rpCursor, false, token);
    PomuDateS& date = io_pField->m_value.m_date;
    date = PomuDateS{};
    const char* pFormat = nullptr;
    switch (g_pomuParser.m_ulTimeFormat) {
    case POMU_WORD_MJD: {
        double mjd = 0.0;
        // The upper limit also keeps the day number within what mjdToDate can convert to long.
        if (!toReal(token, &mjd) || mjd > MAX_MJD) {
            return syntaxError(io_rpCursor);
        }
        // Zero or a negative number is accepted but leaves the date with all its parts zero.
        if (mjd > 0.0) {
            mjdToDate(mjd, &date);
        }
        return POMU_OK;
    }
    case POMU_WORD_DMY:
        pFormat = POMU_SCAN_DMY;
        break;
    case POMU_WORD_MDY:
        pFormat = POMU_SCAN_MDY;
        break;
    case POMU_WORD_YMD:
        pFormat = POMU_SCAN_YMD;
        break;
    default:
        // With no known date format the value is stepped over, but nothing is logged and the date
        // stays zero.
        return POMU_NOT_FOUND;
    }
    int n[7] = {};
    char trailing = 0;
    // The eighth conversion catches text after the date: sscanf then answers 8, and fewer than
    // seven numbers answer less, so exactly 7 means a complete date with nothing behind it.
    if (std::sscanf(token, pFormat, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &trailing) != 7) {
        return syntaxError(io_rpCursor);
    }
    const std::uint32_t format = g_pomuParser.m_ulTimeFormat;
    const int day = format == POMU_WORD_DMY ? n[0] : format == POMU_WORD_MDY ? n[1] : n[2];
    const int month = format == POMU_WORD_DMY ? n[1] : format == POMU_WORD_MDY ? n[0] : n[1];
    const int year = format == POMU_WORD_YMD ? n[0] : n[2];
    date.m_sYear = static_cast<std::int16_t>(year);
    date.m_sMonth = static_cast<std::int16_t>(month);
    date.m_sDay = static_cast<std::int16_t>(day);
    date.m_sHour = static_cast<std::int16_t>(n[3]);
    date.m_sMinute = static_cast<std::int16_t>(n[4]);
    date.m_sSecond = static_cast<std::int16_t>(n[5]);
    // The last number counts tenths of a second while the field holds hundredths, as in mjdToDate:
    // 5 is stored as 50.
    date.m_sFraction = static_cast<std::int16_t>(n[6] * 10);
    return POMU_OK;
}

std::uint16_t scanChar(PomuFieldS* io_pField, const char*& io_rpCursor)
{
    const char* p = io_rpCursor;
    // p[1] is tested before p[2], so a line ending right after the quote is not read beyond its
    // NUL. The form is exactly three characters, without a backslash escape.
    if (p[0] != '\'' || p[1] == '\0' || p[2] != '\'') {
        return syntaxError(io_rpCursor);
    }
    io_pField->m_value.m_c = p[1];
    io_rpCursor = p + 3;
    return POMU_OK;
}

// A byte that no text may hold: below the blank, the tab aside.
bool isControlByte(char i_c)
{
    return static_cast<unsigned char>(i_c) < 32 && i_c != '\t';
}

std::uint16_t scanText(PomuFieldS* io_pField, const char*& io_rpCursor)
{
    const char* p = io_rpCursor;
    if (*p != '"') {
        return syntaxError(io_rpCursor);
    }
    ++p;
    const std::uint32_t length = io_pField->m_entry.m_ulLength;
    // The length of the table entry includes the NUL: 16 keeps 15 characters. A length of 0, or
    // one larger than the buffer, means as much as the buffer holds.
    const std::size_t max = (length == 0 || length > sizeof(PomuValueU::m_sz)) ? sizeof(PomuValueU::m_sz) - 1
                                                                                : length - 1;
    char* pOut = io_pField->m_value.m_sz;
    std::size_t n = 0;
    bool bTooLong = false;
    bool bControl = false;
    while (*p != '\0' && *p != '"') {
        char c = *p++;
        // A backslash makes the next character plain text, so \" does not close the value.
        // nextLine follows the same rule when it looks for comments; the two must agree, or a line
        // would be cut inside a text.
        if (c == '\\' && *p != '\0') {
            c = *p++;
        }
        // Looks at the character after the backslash is removed and also beyond the cut, so a
        // control byte refuses the text wherever it stands.
        bControl = bControl || isControlByte(c);
        if (n < max) {
            pOut[n++] = c;
        } else {
            // Reading goes on to the closing quote although nothing more is stored, since the
            // cursor has to end up behind the text.
            bTooLong = true;
        }
    }
    pOut[n] = '\0';
    if (bTooLong) {
        pomuError(POMU_ERR_TOO_LONG);
    }
    if (*p != '"') {
        // The text ran into the NUL, so there is no separator left to look for and the rest of the
        // row is lost.
        io_rpCursor = p;
        pomuError(POMU_ERR_SYNTAX);
        return POMU_ERR_SYNTAX;
    }
    if (bControl) {
        // Sent back, the byte would end or garble the peer's line (26 ends
        // its text): the text is refused where it arrives.
        io_rpCursor = p + 1;
        // Started behind the closing quote, the search for the value's end cannot stop at a
        // separator inside the text.
        return syntaxError(io_rpCursor);
    }
    const char* pAfter = skipBlanks(p + 1);
    // Behind the closing quote just blanks may come before the separator, the terminator or a
    // comment: "ab"c is an error.
    if (!isValueEnd(*pAfter) && *pAfter != g_pomuParser.m_cComment) {
        io_rpCursor = pAfter;
        return syntaxError(io_rpCursor);
    }
    io_rpCursor = pAfter;
    // A text that was cut is still delivered; the code tells the caller that its end is missing.
    return bTooLong ? POMU_ERR_TOO_LONG : POMU_OK;
}

std::uint16_t scanWord(PomuFieldS* io_pField, const char*& io_rpCursor)
{
    char word[POMU_LINE_SIZE];
    std::size_t n = 0;
    const char* p = io_rpCursor;
    while (!isValueEnd(*p) && !isBlank(*p) && n + 1 < sizeof(word)) {
        word[n++] = *p++;
    }
    word[n] = '\0';
    std::uint32_t id = pomuFindValueWord(word);
    // An unknown word is no error: it is stored as POMU_WORD_UNKNOWN with a warning. The literal
    // word UNKNOWN gives the same id without one.
    if (id == POMU_WORD_UNKNOWN && std::strcmp(word, "UNKNOWN") != 0) {
        pomuWarning(POMU_WARN_WORD, word);
    }
    io_pField->m_value.m_ul = id;
    io_rpCursor = toValueEnd(p);
    return POMU_OK;
}

std::uint16_t scanRaw(PomuFieldS* io_pField, const char*& io_rpCursor)
{
    // Takes the characters as they stand, quotes and trailing blanks included; what does not fit
    // the buffer is dropped without a message.
    const char* pEnd = toValueEnd(io_rpCursor);
    const auto len = static_cast<std::size_t>(pEnd - io_rpCursor);
    const std::size_t n = len < sizeof(PomuValueU::m_sz) ? len : sizeof(PomuValueU::m_sz) - 1;
    std::memcpy(io_pField->m_value.m_sz, io_rpCursor, n);
    io_pField->m_value.m_sz[n] = '\0';
    io_rpCursor = pEnd;
    return POMU_OK;
}

// Reads lines after a failed table header until the table's END line,
// which is consumed too.
std::uint16_t skipTable(char* io_pLine, std::uint32_t i_ulTableId)
{
    // The header and every row it would have read are dropped lines.
    while (pomuCheckEnd(io_pLine, i_ulTableId) != POMU_OK) {
        pomuJudgeLine(POMU_LINE_ROW_DROPPED);
        if (pomuNextLine(io_pLine) == POMU_END_OF_INPUT) {
            return POMU_END_OF_INPUT;
        }
    }
    return POMU_ERR_SYNTAX;
}

} // namespace

// constinit makes the pool's set-up a compile-time constant, so it does not depend on the order in
// which static objects are initialised.
constinit ClassPoolC DataLstC::s_pool{"DataLstC", s_aucDataLstChunks, sizeof(DataLstC), DataLstC::NOF_POOL_CHUNKS};

// Being noexcept, it may answer nullptr, and the new expression then skips the constructor.
// pomuParseTableHeader tests for this.
void* DataLstC::operator new(std::size_t i_size) noexcept
{
    // Brought up on first use: only an import makes column descriptors.
    if (!s_pool.isUp()) {
        s_pool.start();
    }
    return s_pool.alloc(i_size);
}

void DataLstC::operator delete(void* i_ptr) noexcept
{
    s_pool.free(i_ptr);
}

bool DataLstC::isValid() const
{
    return s_pool.isInUse(this);
}

void pomuSetLineSource(PomuLineSourceT i_pfnSource)
{
    s_pfnLineSource = i_pfnSource;
}

void pomuSetLogSink(PomuLogSinkT i_pfnSink)
{
    s_pfnLogSink = i_pfnSink;
}

void pomuSetStore(PomuStoreT i_pfnStore)
{
    s_pfnStore = i_pfnStore;
}

std::uint16_t pomuStore(std::uint16_t i_usKind, const void* i_pRecord)
{
    return s_pfnStore != nullptr ? s_pfnStore(i_usKind, i_pRecord) : std::uint16_t{POMU_OK};
}

// The columns are freed first: overwriting the state would lose the list's head and with it the
// pool's chunks. The three hooks are not part of the state and stay installed.
void pomuResetParser()
{
    pomuFreeColumns();
    PomuParserS& s = g_pomuParser;
    s = PomuParserS{};
    s.m_cComment = ';';
    s.m_cTerminator = ';';
    s.m_cSeparator = ',';
    s.m_ulAngularUnit = POMU_WORD_GRADS;
    s.m_ulLinearUnit = POMU_WORD_METRE;
    s.m_ulTempUnit = POMU_WORD_CELSIUS;
    s.m_ulPressUnit = POMU_WORD_HPA;
    s.m_ulTimeFormat = POMU_WORD_DMY;
    s.m_ulThirdAngularUnit = 0;
    s.m_dLinearFactor = 1.0;
    s.m_dAngularFactor = 1.0;
    s.m_dThirdFactor = 1.0;
}

namespace {

// Delivers the next line with content, leading blanks removed; empty lines and comment lines are
// passed over but counted. i_bPart says that a row or header is already under way, in which case
// an overlong line cannot simply be dropped.
std::uint16_t nextLine(char* o_pLine, bool i_bPart)
{
    PomuParserS& s = g_pomuParser;
    for (;;) {
        char raw[POMU_LINE_SIZE] = {};
        // The source answers the line before with its verdict; the new
        // line starts as taken.
        s.m_bLineTooLong = false;
        // A source that has to cut a line calls pomuNoteLineTooLong during this call, so the flag
        // is cleared before it and looked at after it.
        const bool bRead = s_pfnLineSource != nullptr && s_pfnLineSource(raw, POMU_RAW_LINE) != nullptr;
        s.m_usLineVerdict = POMU_LINE_TAKEN;
        if (!bRead) {
            o_pLine[0] = '\0';
            return POMU_END_OF_INPUT;
        }
        raw[POMU_RAW_LINE] = '\0';
        ++s.m_usLineNo;
        if (s.m_bLineTooLong) {
            // Cut, the line could give a row with a value that was never
            // sent: it is dropped on its own and the text goes on.
            pomuError(POMU_ERR_TOO_LONG);
            pomuJudgeLine(POMU_LINE_ROW_DROPPED);
            if (i_bPart) {
                o_pLine[0] = '\0';
                return POMU_LINE_TOO_LONG;
            }
            continue;
        }

        // The comment is cut at the first comment character outside quotes;
        // a quote closes only the kind it opened, and a backslash inside
        // double quotes takes the next character as text.
        const char* p = skipBlanks(raw);
        std::size_t n = 0;
        char quote = 0;
        // Besides the character itself, a pass may store an escaped one or a line feed, so o_pLine
        // needs room for POMU_RAW_LINE + 2 characters with the NUL.
        while (*p != '\0' && n < POMU_RAW_LINE) {
            const char c = *p++;
            o_pLine[n++] = c;
            if (quote != 0) {
                if (c == '\\' && quote == '"' && *p != '\0') {
                    o_pLine[n++] = *p++;
                } else if (c == quote) {
                    quote = 0;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == s.m_cComment) {
                // The comment character stays in the line because it may be the row's terminator:
                // "1,2; note" becomes "1,2;" and a line feed.
                o_pLine[n++] = '\n';
                break;
            }
        }
        o_pLine[n] = '\0';
        // Within a continued row, a line starting with this character may be the terminator, with
        // the remaining values missing, so it is kept. Elsewhere it is a pure comment line and the
        // next line is read.
        if (!s.m_bContinuation && o_pLine[0] == s.m_cComment) {
            o_pLine[0] = '\0';
        }
        if (o_pLine[0] != '\0') {
            return POMU_OK;
        }
    }
}

} // namespace

// For a line that begins something new: an overlong one is dropped and the one after it is
// delivered.
std::uint16_t pomuNextLine(char* o_pLine)
{
    return nextLine(o_pLine, false);
}

// For a line that continues a row or a header: an overlong one is answered with
// POMU_LINE_TOO_LONG, and the caller has to give up what it began.
std::uint16_t pomuNextLinePart(char* o_pLine)
{
    return nextLine(o_pLine, true);
}

// Has an effect when called from within the line source; nextLine clears the flag before each call
// of it.
void pomuNoteLineTooLong()
{
    g_pomuParser.m_bLineTooLong = true;
}

// The highest verdict given for a line wins, so a later, milder one cannot take back a refusal.
// This relies on the verdict constants rising with severity.
void pomuJudgeLine(std::uint16_t i_usVerdict)
{
    std::uint16_t& verdict = g_pomuParser.m_usLineVerdict;
    verdict = std::max(verdict, i_usVerdict);
}

// The POMU_OK returned concerns the logging, not the error: callers return their own code. The
// line number is the current one, so report before reading on.
std::uint16_t pomuError(std::uint16_t i_usCode)
{
    PomuParserS& s = g_pomuParser;
    ++s.m_usErrors;
    char text[64];
    std::snprintf(text, sizeof(text), "Error in Line: %d,  Error: %d\n", s.m_usLineNo, i_usCode);
    if (s_pfnLogSink != nullptr) {
        s_pfnLogSink(text);
    }
    return POMU_OK;
}

std::uint16_t pomuWarning(std::uint16_t i_usCode, const char* i_pText)
{
    PomuParserS& s = g_pomuParser;
    char text[POMU_LINE_SIZE + 80];
    std::snprintf(text, sizeof(text), "Warning in Line: %d,  Warning: %d   Text: %s\n", s.m_usLineNo, i_usCode,
                  i_pText);
    if (s_pfnLogSink != nullptr) {
        s_pfnLogSink(text);
    }
    ++s.m_usWarnings;
    return POMU_OK;
}

// The word also ends at '(', so a table keyword is recognised with its column list directly
// attached. Without a match the id is still set, to POMU_UNKNOWN_SECTION.
std::uint16_t pomuIdentifyKeyword(const char* i_pLine, std::uint32_t* o_pId)
{
    char word[POMU_LINE_SIZE];
    firstWord(i_pLine, word);
    if (findSection(word, o_pId)) {
        return POMU_OK;
    }
    *o_pId = POMU_UNKNOWN_SECTION;
    return POMU_NOT_FOUND;
}

// Tells apart a line without a keyword (POMU_NOT_FOUND), a keyword other than END
// (POMU_ERR_UNCLOSED), END with an unknown word or none (POMU_ERR_END_WORD), END of another
// section (POMU_WRONG_END) and the END looked for (POMU_OK). Nothing is logged.
std::uint16_t pomuCheckEnd(const char* i_pLine, std::uint32_t i_ulId)
{
    char word[POMU_LINE_SIZE];
    const char* pRest = firstWord(i_pLine, word);
    std::uint32_t id = 0;
    if (!findSection(word, &id)) {
        return POMU_NOT_FOUND;
    }
    if (id != POMU_END) {
        return POMU_ERR_UNCLOSED;
    }
    firstWord(pRest, word);
    if (!findSection(word, &id)) {
        return POMU_ERR_END_WORD;
    }
    return id == i_ulId ? POMU_OK : POMU_WRONG_END;
}

// Judges by the first character alone: a quote, a digit or a sign. A row whose first value is
// missing, as in ",5;", is not recognised.
bool pomuIsDataLine(const char* i_pLine)
{
    const char c = *skipBlanks(i_pLine);
    return c == '"' || (c >= '0' && c <= '9') || c == '+' || c == '-';
}

// Enters with the first unwanted line in io_pLine and leaves with the line that stopped it, which
// the caller still has to handle. A keyword other than END stops it, and so does the parent's END;
// the END of any other section is passed over.
std::uint16_t pomuSkipSection(char* io_pLine, std::uint32_t i_ulParentId)
{
    PomuParserS& s = g_pomuParser;
    const std::uint16_t start = s.m_usLineNo;
    char name[POMU_LINE_SIZE];
    firstWord(io_pLine, name);
    std::uint32_t id = 0;
    const bool bKeyword = findSection(name, &id);

    // Rows of a table the reader takes, met outside the part that holds
    // it, rows of THEMINFO and ANNOTATIONS (kept nowhere), and rows
    // standing directly in a section, are passed over: each is refused on
    // its line, not answered as taken. The lines of a section the reader
    // has no use for (METEO, THEODOLITE, EXTRAINFO) are read as they come.
    const std::uint32_t tableId = id;
    bool bInTable = bKeyword && (id == POMU_POINTS || id == POMU_CODES || id == POMU_ATTRIBUTES ||
                                 id == POMU_THEMINFO || id == POMU_ANNOTATIONS);
    const bool bRefuseRows = bInTable || pomuIsDataLine(io_pLine);
    // Must happen before the next read, which hands this line's verdict to the source and starts a
    // new one.
    if (!bInTable && bRefuseRows) {
        pomuJudgeLine(POMU_LINE_ROW_DROPPED);
    }

    std::uint16_t result = POMU_OK;
    std::uint16_t last = start;
    for (;;) {
        if (pomuNextLine(io_pLine) == POMU_END_OF_INPUT) {
            // What ran to the end of the text is reported all the same.
            result = POMU_END_OF_INPUT;
            last = s.m_usLineNo;
            break;
        }
        const bool bLineKeyword = pomuIdentifyKeyword(io_pLine, &id) == POMU_OK;
        if (bLineKeyword && (id != POMU_END || pomuCheckEnd(io_pLine, i_ulParentId) == POMU_OK)) {
            last = static_cast<std::uint16_t>(s.m_usLineNo - 1);
            break;
        }
        if (!bRefuseRows) {
            continue;
        }
        if (bLineKeyword) {
            // Behind the table's own END, just lines that look like rows are refused; within the
            // table every line without a keyword is.
            bInTable = bInTable && pomuCheckEnd(io_pLine, tableId) != POMU_OK;
        } else if (bInTable || pomuIsDataLine(io_pLine)) {
            pomuJudgeLine(POMU_LINE_ROW_DROPPED);
        }
    }

    const std::uint16_t current = s.m_usLineNo;
    // Messages take their line number from the state, so it is set back to the first skipped line
    // for them and restored afterwards.
    s.m_usLineNo = start;
    if (bKeyword) {
        pomuError(POMU_ERR_MISPLACED);
    } else {
        pomuWarning(POMU_WARN_SECTION, name);
    }
    char text[64];
    if (last == start) {
        std::snprintf(text, sizeof(text), "line %d will be ignored", start);
    } else {
        std::snprintf(text, sizeof(text), "lines %d - %d will be ignored", start, last);
    }
    pomuWarning(POMU_WARN_SKIPPED, text);
    s.m_usLineNo = current;
    return result;
}

// Scans one value by the kind of the field and leaves the cursor behind it, normally on the
// separator or terminator, which the caller steps over.
std::uint16_t pomuScanValue(PomuFieldS* io_pField, const char*& io_rpCursor)
{
    io_rpCursor = skipBlanks(io_rpCursor);
    // An empty place leaves the field's value as it was, possibly that of the row before, so users
    // must look at m_lMissing first.
    if (isValueEnd(*io_rpCursor)) {
        return POMU_MISSING;
    }
    switch (io_pField->m_entry.m_ulKind) {
    case POMU_KIND_CHAR:
        return scanChar(io_pField, io_rpCursor);
    case POMU_KIND_BYTE:
    case POMU_KIND_USHORT:
    case POMU_KIND_SHORT:
    case POMU_KIND_ULONG:
        return scanInteger(io_pField, io_rpCursor);
    case POMU_KIND_FLOAT:
    case POMU_KIND_DOUBLE:
        return scanReal(io_pField, io_rpCursor);
    case POMU_KIND_BITS:
        return scanBits(io_pField, io_rpCursor);
    case POMU_KIND_DATE:
        return scanDate(io_pField, io_rpCursor);
    case POMU_KIND_TEXT:
        return scanText(io_pField, io_rpCursor);
    case POMU_KIND_TEXT_OR_NUM:
        // The kind says afterwards which of the two was given.
        io_pField->m_entry.m_ulKind = *io_rpCursor == '"' ? POMU_KIND_TEXT : POMU_KIND_DOUBLE;
        // Recurses once at most, as the kind is now text or double.
        return pomuScanValue(io_pField, io_rpCursor);
    case POMU_KIND_WORD:
        return scanWord(io_pField, io_rpCursor);
    case POMU_KIND_RAW:
        return scanRaw(io_pField, io_rpCursor);
    default:
        return POMU_NOT_FOUND;
    }
}

// Reads one "key value" line. A missing value is no error: the answer is POMU_MISSING, with
// m_lMissing set and the value empty. An unknown key gives a warning and leaves o_pEntry
// untouched.
std::uint16_t pomuParseKeyLine(std::uint16_t i_usTable, const char* i_pLine, PomuFieldS* o_pEntry)
{
    const PomuKeyS* pTable = pomuKeyTable(i_usTable);
    if (pTable == nullptr) {
        return POMU_BAD_TABLE;
    }
    char word[POMU_LINE_SIZE];
    std::size_t n = 0;
    const char* p = skipBlanks(i_pLine);
    while (static_cast<unsigned char>(*p) >= 33 && n + 1 < sizeof(word)) {
        word[n++] = *p++;
    }
    word[n] = '\0';
    const PomuKeyS* pKey = findKey(pTable, word);
    if (pKey == nullptr) {
        pomuWarning(POMU_WARN_KEY, word);
        return POMU_NOT_FOUND;
    }
    o_pEntry->m_entry = *pKey;
    o_pEntry->m_lMissing = 0;
    o_pEntry->m_value = PomuValueU{};
    // These kinds are not read from key lines; the entry is filled in by now, but its value stays
    // empty. The test relies on the numeric order of the kinds.
    if (pKey->m_ulKind > POMU_KIND_WORD || pKey->m_ulKind == POMU_KIND_TEXT_OR_NUM) {
        return POMU_NOT_FOUND;
    }
    const std::uint16_t result = pomuScanValue(o_pEntry, p);
    if (result == POMU_MISSING) {
        o_pEntry->m_lMissing = 1;
    }
    if (result == POMU_ERR_SYNTAX) {
        return result;
    }
    p = skipBlanks(p);
    // One value per line: a separator behind it is an error too.
    if (*p != '\0' && *p != g_pomuParser.m_cComment) {
        pomuError(POMU_ERR_SYNTAX);
        return POMU_ERR_SYNTAX;
    }
    return result;
}

void pomuFreeColumns()
{
    DataLstC* pColumn = g_pomuParser.m_pColumns;
    while (pColumn != nullptr) {
        DataLstC* pNext = pColumn->m_pNext;
        delete pColumn;
        pColumn = pNext;
    }
    g_pomuParser.m_pColumns = nullptr;
}

// Builds the column list from "TABLE(name, name, ...)", which may run over several lines. Where a
// header is refused by way of skipTable, the table is read through its END, so the caller goes on
// behind it and must not look for rows.
std::uint16_t pomuParseTableHeader(std::uint16_t i_usTable, char* io_pLine)
{
    pomuFreeColumns();
    const PomuKeyS* pTable = pomuKeyTable(i_usTable);
    if (pTable == nullptr) {
        return POMU_BAD_TABLE;
    }
    std::uint32_t tableId = 0;
    if (pomuIdentifyKeyword(io_pLine, &tableId) != POMU_OK || tableId == POMU_END) {
        return POMU_ERR_SYNTAX;
    }

    const char sep = g_pomuParser.m_cSeparator;
    char text[POMU_LINE_SIZE];
    copyWithoutComment(text, io_pLine);
    const char* p = std::strchr(text, '(');
    if (p == nullptr) {
        pomuError(POMU_ERR_NO_PAREN);
        return skipTable(io_pLine, tableId);
    }
    ++p;

    // Points at the link to fill next, which appends columns in header order without a special
    // case for the first. pomuParseRow depends on that order.
    DataLstC** ppTail = &g_pomuParser.m_pColumns;
    std::uint16_t count = 0;
    for (;;) {
        // One name of the list.
        p = skipBlanks(p);
        char name[sizeof(PomuKeyS::m_szName)];
        std::size_t n = 0;
        while (static_cast<unsigned char>(*p) >= 33 && *p != ')' && *p != sep) {
            // A name too long for the buffer is cut but read to its end, so its rest is not taken
            // for another column.
            if (n + 1 < sizeof(name)) {
                name[n++] = *p;
            }
            ++p;
        }
        name[n] = '\0';
        p = skipBlanks(p);
        const bool bClosed = *p == ')';
        if (bClosed && *skipBlanks(p + 1) != '\0') {
            pomuError(POMU_ERR_SYNTAX);
            pomuFreeColumns();
            return skipTable(io_pLine, tableId);
        }
        // An empty name makes no column. This is what lets a line end with a separator: after "A,
        // B," the empty name is passed over and the list goes on in the next line.
        if (n > 0) {
            // The limit matches the id list in pomuReportColumns, which holds this many ids and
            // the end mark.
            if (count == POMU_MAX_COLUMNS) {
                pomuError(POMU_ERR_HEADER_LINES);
                pomuFreeColumns();
                return skipTable(io_pLine, tableId);
            }
            const PomuKeyS* pKey = findKey(pTable, name);
            // An unknown column is kept as raw text with id 0, so its values are stepped over and
            // the columns after it stay in step.
            PomuKeyS unknown{0, "", POMU_KIND_RAW, 0};
            if (pKey == nullptr) {
                pomuWarning(POMU_WARN_COLUMN, name);
                copyCut(unknown.m_szName, sizeof(unknown.m_szName), name);
                pKey = &unknown;
            }
            DataLstC* pColumn = new DataLstC(*pKey);
            if (pColumn == nullptr) {
                return POMU_NO_COLUMN;
            }
            *ppTail = pColumn;
            ppTail = &pColumn->m_pNext;
            ++count;
        }
        if (bClosed) {
            break;
        }
        // Anything else up to the separator belongs to no name.
        while (*p != '\0' && *p != sep) {
            ++p;
        }
        if (*p == sep) {
            ++p;
            continue;
        }
        // The list goes on on the next line.
        const std::uint16_t next = pomuNextLinePart(io_pLine);
        if (next == POMU_END_OF_INPUT) {
            pomuFreeColumns();
            return POMU_END_OF_INPUT;
        }
        if (next == POMU_LINE_TOO_LONG) {
            // Without the columns of that line the rows cannot be read.
            pomuFreeColumns();
            return skipTable(io_pLine, tableId);
        }
        std::uint32_t id = 0;
        // A section keyword here means that the ')' is missing. skipTable looks at this line
        // first, so if it is the table's own END, no further line is read.
        if (pomuIdentifyKeyword(io_pLine, &id) == POMU_OK) {
            pomuError(POMU_ERR_HEADER_LINES);
            pomuFreeColumns();
            return skipTable(io_pLine, tableId);
        }
        copyWithoutComment(text, io_pLine);
        p = text;
    }
    if (count == 0) {
        pomuError(POMU_ERR_SYNTAX);
        return skipTable(io_pLine, tableId);
    }
    return POMU_OK;
}

// Tells the store which columns the coming rows have: their ids in header order, 0 for an unknown
// one, closed by POMU_LIST_END. A refusal by the store asks the caller to break off.
std::uint16_t pomuReportColumns(std::uint16_t i_usKind)
{
    PomuIdListS list{};
    std::size_t n = 0;
    for (const DataLstC* pColumn = g_pomuParser.m_pColumns; pColumn != nullptr && n < POMU_MAX_COLUMNS;
         pColumn = pColumn->m_pNext) {
        list.m_aulIds[n++] = pColumn->m_entry.m_ulId;
    }
    list.m_aulIds[n] = POMU_LIST_END;
    return pomuStore(i_usKind, &list) == POMU_STORE_REFUSED ? POMU_BREAK_OFF : POMU_OK;
}

// Fills the columns from one row, reading further lines when it is continued. With three columns,
// "5,,7;" gives 5, missing, 7, and "5;" gives 5 and two missing. io_pLine is overwritten by a
// continuation, so its first part is gone afterwards.
std::uint16_t pomuParseRow(char* io_pLine)
{
    PomuParserS& s = g_pomuParser;
    const char* p = io_pLine;
    bool bBad = false;
    for (DataLstC* pColumn = s.m_pColumns; pColumn != nullptr; pColumn = pColumn->m_pNext) {
        pColumn->m_lMissing = 0;
        const std::uint16_t result = pomuScanValue(pColumn, p);
        pColumn->m_bCut = result == POMU_ERR_TOO_LONG;
        if (result == POMU_MISSING) {
            pColumn->m_lMissing = 1;
        } else if (result == POMU_ERR_SYNTAX) {
            // The row is read on after a bad value, so that its other errors are reported too and
            // its continuation lines are not taken for new rows.
            bBad = true;
        }
        p = skipBlanks(p);
        if (isLineEnd(*p)) {
            pomuError(POMU_ERR_NOT_TERMINATED);
            return POMU_ERR_SYNTAX;
        }
        // The cursor stays on the terminator, so the scan of each remaining column finds an empty
        // place and marks it missing.
        if (*p == s.m_cTerminator) {
            continue;
        }
        ++p;
        p = skipBlanks(p);
        // A line that ends behind a separator, with columns still to fill, is continued on the
        // next. The flag keeps nextLine from dropping a line that starts with the terminator.
        if (pColumn->m_pNext != nullptr && isLineEnd(*p)) {
            s.m_bContinuation = true;
            const std::uint16_t next = pomuNextLinePart(io_pLine);
            s.m_bContinuation = false;
            if (next == POMU_END_OF_INPUT) {
                return POMU_ROW_ENDED;
            }
            if (next == POMU_LINE_TOO_LONG) {
                return POMU_ERR_SYNTAX;
            }
            p = io_pLine;
        }
    }
    if (bBad) {
        return POMU_ERR_SYNTAX;
    }
    // Reached with too many values: "1,2,3;" for two columns stops at the 3. One separator too
    // many, as in "1,2,;", passes.
    if (*p != s.m_cTerminator) {
        pomuError(POMU_ERR_NOT_TERMINATED);
        return POMU_ERR_SYNTAX;
    }
    return POMU_OK;
}

// The pointer is set to "UNKNOWN" on failure as well, so a caller that just prints the name may
// ignore the answer.
std::uint16_t pomuSectionName(std::uint32_t i_ulId, const char** o_ppName)
{
    for (int i = 0; i < MAX_SECTION_ENTRIES && g_pomuSectionTable[i].m_ulId != POMU_TABLE_END; ++i) {
        if (g_pomuSectionTable[i].m_ulId == i_ulId) {
            *o_ppName = g_pomuSectionTable[i].m_szName;
            return POMU_OK;
        }
    }
    *o_ppName = "UNKNOWN";
    return POMU_NO_NAME;
}

// The reverse of the lookup in scanWord; like pomuSectionName it leaves a printable word behind
// when the id is not found.
std::uint16_t pomuValueWord(std::uint32_t i_ulId, const char** o_ppWord)
{
    for (const PomuValueWordS* pWord = g_pomuValueWords; pWord->m_ulId != POMU_TABLE_END; ++pWord) {
        if (pWord->m_ulId == i_ulId) {
            *o_ppWord = pWord->m_szWord;
            return POMU_OK;
        }
    }
    *o_ppWord = "UNKNOWN";
    return POMU_NO_NAME;
}

// Metres and units not listed come back unchanged, without an error.
double pomuToMetres(std::uint32_t i_ulUnit, double i_dValue)
{
    switch (i_ulUnit) {
    case POMU_WORD_INT_FEET:
        return i_dValue * UNITCONV_FOOT;
    case POMU_WORD_US_SURVEY_FEET:
        return i_dValue * UNITCONV_US_SURVEY_FOOT;
    case POMU_WORD_LINKS:
        return i_dValue * UNITCONV_LINK;
    case POMU_WORD_LINEAR_USER:
        // The user factor counts units per metre, unlike the constants above, hence the division:
        // with a factor of 2, 10 units are 5 metres. It must not be zero; a reset sets it to 1.
        return i_dValue / g_pomuParser.m_dLinearFactor;
    default:
        return i_dValue;
    }
}
