/*
 * Reads the text of a format line by line, in one of two dialects, and stores what it says in the
 * attached FrtFormatC. The calls have an order: attach, then checkHeader, which picks the dialect,
 * then for KIND_FRT checkInstrumentLine, then readLine for each further line. readLine hands the
 * line to the reader of its dialect, which branches on the first character. m_unSeenLines admits
 * each kind of setting line once, while data lines may repeat until the format is full. A refused
 * line can already have added a data line to the format; FrtFormatC::mark and rollBack serve to
 * undo that.
 */
#include "ioa/frtreader.h"

#include <cstdio>
#include <cstring>

namespace {

// Once-only lines of a format, as bits of the seen-line word.
constexpr std::uint16_t SEEN_NAME = 1;
// Each group takes four bits in a row, one per unit kind: the letters 4 to 32, the factors 64 to
// 512. A new flag must stay clear of both groups.
constexpr std::uint16_t SEEN_LETTER_W = 4; // then L, T, P
constexpr std::uint16_t SEEN_FACTOR_W = 64; // then L, T, P
constexpr std::uint16_t SEEN_DEFAULT_INTEGER = 2048;
constexpr std::uint16_t SEEN_DEFAULT_FLOAT = 4096;
constexpr std::uint16_t SEEN_DEFAULT_TEXT = 8192;

// One less than the buffer, which leaves room for the terminating zero: 1927 characters.
constexpr std::size_t MAX_TEMPLATE = FrtDataLineC::TEMPLATE_SIZE - 1;
// An "@frt_orig" data line holds at most this much after its opening quote.
constexpr std::size_t MAX_ORIG_REST = 1929;

// checkInstrument compares a line with these entries, with and without the prefix; a match decides
// the field widths in readFrtDataIds.
const char* const LISTED_INSTRUMENTS[] = {
    "@i:Kolvi", "@i:Rimbo", "@i:Melko", "@i:Quasto", "@i:Brellin", "@i:Zorvan", "@i:Fendri",
    "Kolvi",    "Rimbo",    "Melko",    "Quasto",    "Brellin",    "Zorvan",    "Fendri",
};

bool isDigit(char i_char)
{
    return i_char >= '0' && i_char <= '9';
}

char toUpper(char i_char)
{
    return i_char >= 'a' && i_char <= 'z' ? static_cast<char>(i_char - 32) : i_char;
}

// strncmp stops at the end of a shorter text, so a text that breaks off within the prefix does not
// match.
bool startsWith(const char* i_pText, const char* i_pPrefix)
{
    return std::strncmp(i_pText, i_pPrefix, std::strlen(i_pPrefix)) == 0;
}

const char* skipSpace(const char* i_pText)
{
    // A carriage return counts as space but a line feed does not, so a line holding only "\r" is
    // blank to readFrtLine.
    while (*i_pText == ' ' || *i_pText == '\t' || *i_pText == '\r') {
        ++i_pText;
    }
    return i_pText;
}

// Reads exactly i_count decimal digits and moves past them.
bool readDigits(const char*& io_pText, int i_count, std::int32_t& o_value)
{
    o_value = 0;
    for (int i = 0; i < i_count; ++i) {
        // The terminating zero is no digit either, so a field cut short by the end of the line
        // fails here and nothing behind it is read.
        if (!isDigit(io_pText[i])) {
            return false;
        }
        o_value = o_value * 10 + (io_pText[i] - '0');
    }
    // Moves only after all digits were found; on failure the caller's position is unchanged,
    // though o_value may hold part of the number.
    io_pText += i_count;
    return true;
}

// W, L, T, P: the unit kinds 1-4; 0 for any other letter.
std::int16_t unitKindOf(char i_letter)
{
    switch (i_letter) {
    case 'W':
        return FRT_UNIT_ANGLE;
    case 'L':
        return FRT_UNIT_LENGTH;
    case 'T':
        return FRT_UNIT_TEMPERATURE;
    case 'P':
        return FRT_UNIT_PRESSURE;
    default:
        return 0;
    }
}

std::uint16_t bitOfKind(std::uint16_t i_first, std::int16_t i_kind)
{
    // Kind 3 (T) gives 4 << 2 = 16 for its letter and 64 << 2 = 256 for its factor. i_kind must be
    // at least 1, since 0 would shift by -1; the callers sort out 0 first.
    return static_cast<std::uint16_t>(i_first << (i_kind - 1));
}

// Record letters of "@frt_orig" data lines, -1 for another letter.
std::int32_t origRecordCode(char i_letter)
{
    switch (i_letter) {
    case 'C':
        return 12;
    case 'F':
        return 14;
    case 'J':
        return 13;
    case 'M':
        return 10;
    case 'O':
        return 19;
    case 'S':
        return 11;
    default:
        return -1;
    }
}

// The result is stored as the line's selector, so an "@AS" line is the one that
// findSendSelectedLine finds for 101. An unknown letter gives -1, which no real selector uses.
std::int32_t origSelector(char i_letter)
{
    switch (i_letter) {
    case 'S':
        return 101;
    case 'F':
        return 102;
    case 'A':
        return 103;
    case 'T':
        return 104;
    case 'R':
        return 106;
    default:
        return -1;
    }
}

// Copies a template up to its closing double quote into o_pTemplate (room
// for MAX_TEMPLATE characters) and moves behind the quote. False for a
// template without its closing quote or one that is too long.
bool readTemplate(const char*& io_pText, char* o_pTemplate, bool i_bMapEscapes)
{
    std::size_t length = 0;
    const char* p = io_pText;
    while (*p != '\0' && *p != '"' && *p != '\n') {
        // Tested before the character is stored: 1927 characters fit, the next one refuses the
        // template.
        if (length == MAX_TEMPLATE) {
            return false;
        }
        // The loop condition looks at the raw character, so a byte 19 becomes a quote inside the
        // template without ending it.
        o_pTemplate[length++] = i_bMapEscapes ? mapSpecialCharToAscii(*p) : *p;
        ++p;
    }
    o_pTemplate[length] = '\0';
    // Stopped at the end of the text or at a line feed. io_pText has not moved, but o_pTemplate
    // already holds the characters read.
    if (*p != '"') {
        return false;
    }
    io_pText = p + 1;
    return true;
}

} // namespace

// A template cannot contain a plain quote or line feed, because readTemplate stops at them; these
// three control codes stand in for them. Only the KIND_FRT dialect uses the mapping.
char mapSpecialCharToAscii(char i_char)
{
    switch (i_char) {
    case 18:
        return '\n';
    case 19:
        return '"';
    case 20:
        return '\r';
    default:
        return i_char;
    }
}

// Two digits give 0 to 99, and a letter followed by a digit or letter goes on from 100, so the two
// forms never share a value. The second character is read only after a valid first one, so an
// empty text is refused without reading past its end.
std::int32_t parseTwoCharCode(const char* i_pText)
{
    if (i_pText == nullptr) {
        return -1;
    }
    const char first = toUpper(i_pText[0]);
    if (isDigit(first)) {
        return isDigit(i_pText[1]) ? (first - '0') * 10 + (i_pText[1] - '0') : -1;
    }
    if (first < 'A' || first > 'Z') {
        return -1;
    }
    const char second = toUpper(i_pText[1]);
    std::int32_t value = 0;
    if (isDigit(second)) {
        value = second - '0';
    } else if (second >= 'A' && second <= 'Z') {
        value = 10 + (second - 'A');
    } else {
        return -1;
    }
    // "A0" gives 100, "b3" gives 100 + 36 + 3 = 139 and "ZZ" gives 100 + 900 + 35 = 1035.
    return 100 + 36 * (first - 'A') + value;
}

std::int16_t FrtReaderC::attach(FrtFormatC* i_pFormat)
{
    if (i_pFormat == nullptr) {
        return FRT_NULL;
    }
    // Keeps the pointer only, so the format has to outlive the reading.
    m_pTarget = i_pFormat;
    m_bOpen = true;
    return FRT_OK;
}

std::int16_t FrtReaderC::checkHeader(const char* i_pText)
{
    if (i_pText == nullptr) {
        return FRT_NULL;
    }
    if (m_bHeaderSeen) {
        return FRT_OK;
    }
    if (!m_bOpen) {
        return FRT_NOT_OPEN;
    }
    m_unLineCount = 1;
    m_bHeaderSeen = true;
    // Only the beginning is compared; whatever follows on the header line is ignored.
    if (startsWith(i_pText, "@t:FRT")) {
        m_ucFormatKind = KIND_FRT;
    } else if (startsWith(i_pText, "@frt_orig")) {
        m_ucFormatKind = KIND_ORIG;
    } else {
        m_ucFormatKind = KIND_NONE;
        return FRT_SYNTAX;
    }
    return FRT_OK;
}

std::int16_t FrtReaderC::checkInstrumentLine(const char* i_pText, bool i_bCheck)
{
    ++m_unLineCount;
    if (i_pText == nullptr) {
        return FRT_NULL;
    }
    if (!m_bOpen || !m_bHeaderSeen) {
        return FRT_NOT_OPEN;
    }
    // Code and flag are set before the check below and whatever it returns, because readFrtDataIds
    // needs the code to know its field widths.
    m_ucInstrumentCode = checkInstrument(i_pText);
    m_bInstrumentSeen = true;
    // With i_bCheck the line must begin with one particular instrument; without it any line is
    // accepted here, listed or not.
    return i_bCheck && !startsWith(i_pText, "@i:Zorvan") ? FRT_NO_INSTRUMENT : FRT_OK;
}

std::uint8_t FrtReaderC::checkInstrument(const char* i_pText)
{
    const std::size_t length = std::strlen(i_pText);
    for (const char* pModel : LISTED_INSTRUMENTS) {
        // The line has to be equal to an entry or to its beginning. Anything behind the full name,
        // even one blank, makes it longer than the entry and so gives INSTRUMENT_OTHER.
        if (length <= std::strlen(pModel) && std::strncmp(i_pText, pModel, length) == 0) {
            return INSTRUMENT_LISTED;
        }
    }
    return INSTRUMENT_OTHER;
}

std::int16_t FrtReaderC::readLine(const char* i_pText)
{
    if (i_pText == nullptr) {
        return FRT_NULL;
    }
    if (!m_bOpen) {
        return FRT_NOT_OPEN;
    }
    // checkHeader sets its flag for a refused header too, so the dialect has to be tested as well.
    if (!m_bHeaderSeen || m_ucFormatKind == KIND_NONE) {
        return FRT_SYNTAX;
    }
    ++m_unLineCount;
    if (m_ucFormatKind == KIND_FRT) {
        // Without the instrument line the widths of the data id fields would be unknown, so
        // nothing is read before it. The other dialect has fixed widths and needs none.
        return m_bInstrumentSeen ? readFrtLine(i_pText) : FRT_NO_INSTRUMENT;
    }
    return readOrigLine(i_pText);
}

// Tests and sets in one step: the first call for a bit answers true, each later one false.
bool FrtReaderC::markSeen(std::uint16_t i_bit)
{
    if ((m_unSeenLines & i_bit) != 0) {
        return false;
    }
    m_unSeenLines |= i_bit;
    return true;
}

// The factor of a unit kind; the "@frt_orig" dialect wants the number to
// end the line.
std::int16_t FrtReaderC::readFactorLine(std::int16_t i_kind, const char* i_pNumber, bool i_bNumberEndsLine)
{
    double value = 0.0;
    char after = '\0';
    if (!markSeen(bitOfKind(SEEN_FACTOR_W, i_kind))) {
        return FRT_SYNTAX;
    }
    // The %c shows whether anything follows the number: "1.5" gives 1 field, "1.5 m" gives 2. The
    // second is accepted only when the number need not end the line.
    const int fields = std::sscanf(i_pNumber, "%lf%c", &value, &after);
    if (fields < 1 || (i_bNumberEndsLine && fields != 1)) {
        return FRT_SYNTAX;
    }
    return m_pTarget->setFactor(i_kind, value);
}

std::int16_t FrtReaderC::readNameLine(const char* i_pText)
{
    if (i_pText[1] != 'N' || !markSeen(SEEN_NAME)) {
        return FRT_SYNTAX;
    }
    // Blanks before the name are dropped, those behind it are kept; setName cuts the name at 200
    // characters.
    return m_pTarget->setName(skipSpace(i_pText + 2));
}

std::int16_t FrtReaderC::readFrtLine(const char* i_pText)
{
    if (m_pTarget == nullptr || i_pText == nullptr) {
        return FRT_SYNTAX;
    }
    const char* p = skipSpace(i_pText);
    // On an empty line p[1] would lie past the terminating zero, hence the test of p[0].
    const std::int16_t kind = unitKindOf(p[0] == '\0' ? '\0' : p[1]);
    switch (p[0]) {
    case '\0':
        return FRT_OK;
    case '#': {
        // The kind is tested first because bitOfKind cannot take 0.
        if (kind == 0 || !markSeen(bitOfKind(SEEN_LETTER_W, kind))) {
            return FRT_SYNTAX;
        }
        const char* pLetter = skipSpace(p + 2);
        if (*pLetter == '\0') {
            return FRT_SYNTAX;
        }
        m_pTarget->setUnitLetter(kind, *pLetter);
        return FRT_OK;
    }
    case '&':
        return kind == 0 ? FRT_SYNTAX : readFactorLine(kind, p + 2, false);
    case '%':
        return readNameLine(p);
    case '@': {
        if (p[1] != 'D') {
            return FRT_SYNTAX;
        }
        const std::uint16_t bit = p[2] == 'd'   ? SEEN_DEFAULT_INTEGER
                                  : p[2] == 'f' ? SEEN_DEFAULT_FLOAT
                                  : p[2] == 's' ? SEEN_DEFAULT_TEXT
                                                : 0;
        if (bit == 0 || !markSeen(bit)) {
            return FRT_SYNTAX;
        }
        // One type stands for its whole group: TYPE_INT16 reaches the text shared by the types 1
        // to 7, TYPE_DOUBLE that of 8 to 10, TYPE_TEXT that of 11 and 12.
        const std::int16_t type = bit == SEEN_DEFAULT_INTEGER ? FrtDataIdC::TYPE_INT16
                                  : bit == SEEN_DEFAULT_FLOAT ? FrtDataIdC::TYPE_DOUBLE
                                                              : FrtDataIdC::TYPE_TEXT;
        // The text is taken exactly as it follows the letter, leading blanks included, and may be
        // empty.
        return m_pTarget->setDefaultText(type, p + 3);
    }
    case '/':
        // A line starting with "//" is a comment; a single slash is refused.
        return p[1] == '/' ? FRT_OK : FRT_SYNTAX;
    case '$':
        return readFrtDataLine(p + 1);
    default:
        return FRT_SYNTAX;
    }
}

// Takes the key apart by position: direction, kind, code, a three-digit index, then the quoted
// template. After the '$', 1112000 reads as direction 1, kind 1, code 12, index 0.
std::int16_t FrtReaderC::readFrtDataLine(const char* i_pText)
{
    const char* p = i_pText;
    std::int32_t direction = 0;
    std::int32_t kind = 0;
    std::int32_t code = 0;
    std::int32_t index = 0;
    if (!readDigits(p, 1, direction) || !readDigits(p, 1, kind)) {
        return FRT_SYNTAX;
    }
    // Only DIR_BOTH writes its code as four digits, so code 12 is 0012 there. The other directions
    // use two characters, which may be letters.
    if (direction == FrtLineKeyC::DIR_BOTH) {
        if (!readDigits(p, 4, code)) {
            return FRT_SYNTAX;
        }
    } else {
        code = parseTwoCharCode(p);
        if (code < 0) {
            return FRT_SYNTAX;
        }
        // parseTwoCharCode has accepted both characters, so the step cannot pass the end of the
        // text.
        p += 2;
    }
    if (!readDigits(p, 3, index)) {
        return FRT_SYNTAX;
    }
    p = skipSpace(p);
    if (*p != '"') {
        return FRT_SYNTAX;
    }
    ++p;

    FrtDataLineC* pLine = nullptr;
    const FrtLineKeyC key(static_cast<std::int8_t>(direction), static_cast<std::int8_t>(kind), code,
                          static_cast<std::int16_t>(index));
    // The line joins the format before its template is read. If the template is refused, the line
    // stays behind with an empty one, which the searches skip.
    const std::int16_t rc = m_pTarget->addDataLine(&pLine, key);
    if (rc != FRT_OK) {
        return rc;
    }
    char text[FrtDataLineC::TEMPLATE_SIZE];
    if (!readTemplate(p, text, true)) {
        return FRT_SYNTAX;
    }
    pLine->setTemplate(text);

    if (kind == FrtLineKeyC::KIND_BLOCK_BEGIN || kind == FrtLineKeyC::KIND_BLOCK_END) {
        // Block lines carry neither data ids nor selectors, so the closing quote must end the
        // text.
        return *p == '\0' ? FRT_OK : FRT_SYNTAX;
    }
    // A text line chosen by selector has no data ids, only selectors.
    if (kind == FrtLineKeyC::KIND_TEXT && direction != FrtLineKeyC::DIR_BOTH && *p != ';') {
        return FRT_SYNTAX;
    }
    return readFrtDataIds(*pLine, p);
}

// Data ids up to ';' (or a line feed), then selectors to the end of the
// line; their widths depend on whether the instrument was recognised.
std::int16_t FrtReaderC::readFrtDataIds(FrtDataLineC& io_line, const char* i_pText)
{
    // With a listed instrument a data id takes 1+2+2+1+3 = 9 digits, otherwise 1+2+2+2+4 = 11.
    // 208201123 then reads as class 2, type 8, unit code 20, flags 1, word 123.
    const bool bListed = m_ucInstrumentCode == INSTRUMENT_LISTED;
    const char* p = i_pText;
    while (*p != '\0' && *p != ';' && *p != '\n') {
        std::int32_t unitClass = 0;
        std::int32_t type = 0;
        std::int32_t unitCode = 0;
        std::int32_t flags = 0;
        std::int32_t wordId = 0;
        if (!readDigits(p, 1, unitClass) || !readDigits(p, 2, type) || !readDigits(p, 2, unitCode) ||
            !readDigits(p, bListed ? 1 : 2, flags) || !readDigits(p, bListed ? 3 : 4, wordId)) {
            return FRT_SYNTAX;
        }
        // A unit code belongs to the decade of its class: class 2 takes 20 to 29, so 31 is
        // refused. The codes 0 and 1 fit every class, and class 0 takes any code.
        const bool bInDecade = unitCode >= 10 * unitClass && unitCode <= 10 * unitClass + 9;
        if (unitClass != 0 && unitCode > 1 && !bInDecade) {
            return FRT_SYNTAX;
        }
        FrtDataIdC dataId;
        dataId.m_unWordId = static_cast<std::uint16_t>(wordId);
        dataId.m_ucUnitClass = static_cast<std::uint8_t>(unitClass);
        dataId.m_ucType = static_cast<std::uint8_t>(type);
        dataId.m_ucUnitCode = static_cast<std::uint8_t>(unitCode);
        dataId.m_lFlags = flags;
        const std::int16_t rc = io_line.addDataId(dataId);
        if (rc != FRT_OK) {
            return rc;
        }
    }
    // A line looked up by its code has no use for selectors, so not even an empty selector part is
    // allowed.
    if (*p == ';' && io_line.m_key.m_cKind == FrtLineKeyC::KIND_CODE) {
        return FRT_SYNTAX;
    }
    // Steps over the ';' or line feed that ended the data ids; at the end of the text there is
    // nothing to step over and no selector follows.
    if (*p != '\0') {
        ++p;
    }
    while (*p != '\0') {
        std::int32_t selector = 0;
        if (!readDigits(p, bListed ? 3 : 5, selector)) {
            return FRT_SYNTAX;
        }
        // A selector given twice comes back as FRT_SELECTOR_HELD and refuses the line.
        const std::int16_t rc = io_line.addSelector(selector);
        if (rc != FRT_OK) {
            return rc;
        }
    }
    return FRT_OK;
}

// Leading blanks are not skipped here, and an empty line is refused, both unlike readFrtLine.
std::int16_t FrtReaderC::readOrigLine(const char* i_pText)
{
    if (m_pTarget == nullptr || i_pText == nullptr) {
        return FRT_SYNTAX;
    }
    const char* p = i_pText;
    switch (p[0]) {
    case '#':
        return readOrigUnitLine(p);
    case '&': {
        // Accepted and ignored: these two lines change nothing in the format. Of the rest only W
        // and L have a factor in this dialect.
        if (p[1] == 'C' || p[1] == 'P') {
            return FRT_OK;
        }
        const std::int16_t kind = unitKindOf(p[1]);
        if (kind != FRT_UNIT_ANGLE && kind != FRT_UNIT_LENGTH) {
            return FRT_SYNTAX;
        }
        return readFactorLine(kind, p + 2, true);
    }
    case '%':
        return readNameLine(p);
    case '$':
        return readOrigDataLine(p + 1);
    case '@':
        return readOrigAtLine(p + 1);
    default:
        return FRT_SYNTAX;
    }
}

std::int16_t FrtReaderC::readOrigUnitLine(const char* i_pText)
{
    const std::int16_t kind = unitKindOf(i_pText[1]);
    // 'X' is allowed for both kinds but is in neither letter list of getNamedUnitCode, so it gives
    // the first code of its kind, 10 or 20.
    const char* pAllowed = kind == FRT_UNIT_ANGLE ? "DGRSX" : kind == FRT_UNIT_LENGTH ? "FMX" : nullptr;
    // A lone '#' has no kind letter: the unit letter would lie past its end.
    if (pAllowed == nullptr) {
        return FRT_SYNTAX;
    }
    const char letter = *skipSpace(i_pText + 2);
    // strchr would find the terminating zero in the allowed letters, so an absent letter is tested
    // first. markSeen comes last, so a refused letter does not use up the line's one turn.
    if (letter == '\0' || std::strchr(pAllowed, letter) == nullptr || !markSeen(bitOfKind(SEEN_LETTER_W, kind))) {
        return FRT_SYNTAX;
    }
    m_pTarget->setUnitLetter(kind, letter);
    return FRT_OK;
}

// "$" record letter, a quoted template and data ids of three digits.
std::int16_t FrtReaderC::readOrigDataLine(const char* i_pText)
{
    const char* p = skipSpace(i_pText);
    const std::int32_t code = origRecordCode(*p);
    if (code < 0) {
        return FRT_SYNTAX;
    }
    p = skipSpace(p + 1);
    // The limit covers the template, its closing quote and all data ids together; readTemplate
    // applies its own limit to the template afterwards.
    if (*p != '"' || std::strlen(p + 1) > MAX_ORIG_REST) {
        return FRT_SYNTAX;
    }
    ++p;
    FrtDataLineC* pLine = nullptr;
    const std::int16_t rc =
        m_pTarget->addDataLine(&pLine, FrtLineKeyC(FrtLineKeyC::DIR_SEND, FrtLineKeyC::KIND_DEFAULT, code, 0));
    if (rc != FRT_OK) {
        return rc;
    }
    char text[FrtDataLineC::TEMPLATE_SIZE];
    if (!readTemplate(p, text, false)) {
        return FRT_SYNTAX;
    }
    pLine->setTemplate(text);
    while (*p != '\0') {
        std::int32_t wordId = 0;
        if (!readDigits(p, 3, wordId)) {
            return FRT_SYNTAX;
        }
        // This dialect gives the word only; type and unit code keep their initial 0 and the flags
        // stay at FLAG_EXPORT_FACTOR.
        FrtDataIdC dataId;
        dataId.m_unWordId = static_cast<std::uint16_t>(wordId);
        dataId.m_ucUnitClass = FrtDataIdC::CLASS_NONE;
        const std::int16_t added = pLine->addDataId(dataId);
        if (added != FRT_OK) {
            return added;
        }
    }
    return FRT_OK;
}

// "@_" record letter, "@A" selector letter, "@BA" and "@BE", each directly
// followed by a quoted template.
std::int16_t FrtReaderC::readOrigAtLine(const char* i_pText)
{
    // Starts as a code line, which is right for '_'; the other letters change the kind and leave
    // the code at 0, as the send searches for text and block lines expect.
    FrtLineKeyC key(FrtLineKeyC::DIR_SEND, FrtLineKeyC::KIND_CODE, 0, 0);
    std::int32_t selector = -1;
    switch (i_pText[0]) {
    case '_':
        key.m_lCode = origRecordCode(i_pText[1]);
        if (key.m_lCode < 0) {
            return FRT_SYNTAX;
        }
        break;
    case 'A':
        key.m_cKind = FrtLineKeyC::KIND_TEXT;
        selector = origSelector(i_pText[1]);
        if (selector < 0) {
            return FRT_SYNTAX;
        }
        break;
    case 'B':
        if (i_pText[1] != 'A' && i_pText[1] != 'E') {
            return FRT_SYNTAX;
        }
        key.m_cKind = i_pText[1] == 'A' ? FrtLineKeyC::KIND_BLOCK_BEGIN : FrtLineKeyC::KIND_BLOCK_END;
        break;
    default:
        return FRT_SYNTAX;
    }
    // Each case has accepted a second character, so this position is at most the terminating zero.
    const char* p = i_pText + 2;
    char text[FrtDataLineC::TEMPLATE_SIZE];
    if (*p != '"') {
        return FRT_SYNTAX;
    }
    ++p;
    // Here the template is read before the line is added, so a bad one leaves no line in the
    // format. Text behind the closing quote is not looked at.
    if (!readTemplate(p, text, false)) {
        return FRT_SYNTAX;
    }
    FrtDataLineC* pLine = nullptr;
    const std::int16_t rc = m_pTarget->addDataLine(&pLine, key);
    if (rc != FRT_OK) {
        return rc;
    }
    pLine->setTemplate(text);
    // Only "@A" lines have set a selector; for the others -1 means that there is none to add.
    return selector < 0 ? FRT_OK : pLine->addSelector(selector);
}
