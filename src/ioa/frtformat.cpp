/*
 * Keeps the data lines of a format in a fixed array and finds them again by key. addDataLine hands
 * out the next slot, emptied, and its caller then fills in template, data ids and selectors; a
 * line whose template stays empty is passed over by every search. The find methods build a key and
 * end in findDataLine, which records the position that findNextDataLine goes on from, so a new
 * search moves that shared position. Unit letters, factors, default texts and the name are
 * settings beside the lines, and reset, mark and rollBack treat both together.
 */
#include "ioa/frtformat.h"

#include <algorithm>
#include <cstring>

// The source must be a terminated string, not null. With a size of 4, "hello" becomes "hel". The
// size 0 is caught first because i_size - 1 would wrap round to a huge length; memmove allows the
// two ranges to overlap.
void frtCopyText(char* o_pDestination, std::size_t i_size, const char* i_pSource)
{
    if (i_size == 0) {
        return;
    }
    const std::size_t length = std::min(std::strlen(i_pSource), i_size - 1);
    std::memmove(o_pDestination, i_pSource, length);
    o_pDestination[length] = '\0';
}

void FrtDataLineC::clear(const FrtLineKeyC& i_key)
{
    m_key = i_key;
    // The old entries stay in the arrays; the zero counts hide them until addDataId and
    // addSelector overwrite them.
    m_unDataIdCount = 0;
    m_unSelectorCount = 0;
    m_szTemplate[0] = '\0';
    m_unCurrent = 0;
}

// A null text keeps the current template, and a text beyond 1927 characters is cut without a
// result code. An empty text makes hasTemplate false, which hides the line from the searches.
void FrtDataLineC::setTemplate(const char* i_pText)
{
    if (i_pText != nullptr) {
        frtCopyText(m_szTemplate, sizeof(m_szTemplate), i_pText);
    }
}

// The order of the calls fixes the position that getDataId counts by, starting at 0. The 50th id
// is refused and leaves the list as it was.
std::int16_t FrtDataLineC::addDataId(const FrtDataIdC& i_dataId)
{
    if (m_unDataIdCount >= MAX_DATA_IDS) {
        return FRT_FULL;
    }
    m_dataIds[m_unDataIdCount++] = i_dataId;
    return FRT_OK;
}

std::int16_t FrtDataLineC::addSelector(std::int32_t i_selector)
{
    // Tested before the room, so a selector already held gives FRT_SELECTOR_HELD even when the
    // list is full.
    if (hasSelector(i_selector)) {
        return FRT_SELECTOR_HELD;
    }
    if (m_unSelectorCount >= MAX_SELECTORS) {
        return FRT_FULL;
    }
    m_selectors[m_unSelectorCount++] = i_selector;
    return FRT_OK;
}

bool FrtDataLineC::hasSelector(std::int32_t i_selector) const
{
    // 0 is not looked up in the list: it asks for a line that is tied to no selector, and a line
    // with any selector answers false.
    if (i_selector == 0) {
        return m_unSelectorCount == 0;
    }
    return std::find(m_selectors, m_selectors + m_unSelectorCount, i_selector) != m_selectors + m_unSelectorCount;
}

std::int16_t FrtDataLineC::getDataId(std::uint16_t i_n, FrtDataIdC** o_ppDataId)
{
    if (i_n >= m_unDataIdCount) {
        // On failure o_ppDataId is not written, so the caller has to test the result before using
        // its pointer.
        m_unCurrent = 0;
        return FRT_NOT_FOUND;
    }
    m_unCurrent = i_n;
    if (o_ppDataId != nullptr) {
        *o_ppDataId = &m_dataIds[i_n];
    }
    return FRT_OK;
}

FrtFormatC& FrtFormatC::getInstance()
{
    static FrtFormatC s_format;
    return s_format;
}

FrtFormatC::FrtFormatC()
{
    // A virtual call in a constructor runs this class's own version, so a derived class's reset
    // does not take part here. It gives the members that have no initialiser their first values.
    reset();
}

// Returns to the state of a format without any text read: metre-style factors of 1.0, default
// letters, no name and no lines.
void FrtFormatC::reset()
{
    m_cLetterL = 'M';
    m_cLetterW = 'R';
    m_cLetterT = 'C';
    m_cLetterP = 'T';
    m_dFactorL = 1.0;
    m_dFactorW = 1.0;
    m_dFactorT = 1.0;
    m_dFactorP = 1.0;
    // An unset number leaves its field empty: "0" would read as a value.
    frtCopyText(m_szDefaultFloat, sizeof(m_szDefaultFloat), "");
    frtCopyText(m_szDefaultInteger, sizeof(m_szDefaultInteger), "0");
    frtCopyText(m_szDefaultText, sizeof(m_szDefaultText), "0");
    // Holds the index of the line after the last hit; -1 means that findNextDataLine has nothing
    // to go on from.
    m_nLastHit = -1;
    m_lastKey = FrtLineKeyC();
    // The slots keep their old contents; addDataLine clears each one when it hands it out again.
    m_unLineCount = 0;
    m_szName[0] = '\0';
    m_ucDirectionFlags = 0;
    m_ucNamedUnits = 0;
}

// The letters and factors go in the order L, W, T, P, which is not the order of the unit kinds
// (angle 1, length 2). rollBack reads them back by the same indices, so a member added here needs
// its line there too.
void FrtFormatC::mark(MarkS& o_mark) const
{
    o_mark.acLetters[0] = m_cLetterL;
    o_mark.acLetters[1] = m_cLetterW;
    o_mark.acLetters[2] = m_cLetterT;
    o_mark.acLetters[3] = m_cLetterP;
    o_mark.adFactors[0] = m_dFactorL;
    o_mark.adFactors[1] = m_dFactorW;
    o_mark.adFactors[2] = m_dFactorT;
    o_mark.adFactors[3] = m_dFactorP;
    std::memcpy(o_mark.szDefaultFloat, m_szDefaultFloat, sizeof(m_szDefaultFloat));
    std::memcpy(o_mark.szDefaultInteger, m_szDefaultInteger, sizeof(m_szDefaultInteger));
    std::memcpy(o_mark.szDefaultText, m_szDefaultText, sizeof(m_szDefaultText));
    o_mark.unLineCount = m_unLineCount;
    std::memcpy(o_mark.szName, m_szName, sizeof(m_szName));
    o_mark.ucDirectionFlags = m_ucDirectionFlags;
    o_mark.ucNamedUnits = m_ucNamedUnits;
}

void FrtFormatC::rollBack(const MarkS& i_mark)
{
    m_cLetterL = i_mark.acLetters[0];
    m_cLetterW = i_mark.acLetters[1];
    m_cLetterT = i_mark.acLetters[2];
    m_cLetterP = i_mark.acLetters[3];
    m_dFactorL = i_mark.adFactors[0];
    m_dFactorW = i_mark.adFactors[1];
    m_dFactorT = i_mark.adFactors[2];
    m_dFactorP = i_mark.adFactors[3];
    std::memcpy(m_szDefaultFloat, i_mark.szDefaultFloat, sizeof(m_szDefaultFloat));
    std::memcpy(m_szDefaultInteger, i_mark.szDefaultInteger, sizeof(m_szDefaultInteger));
    std::memcpy(m_szDefaultText, i_mark.szDefaultText, sizeof(m_szDefaultText));
    // Only ever lowers the count: if the format has been reset since the mark, raising it would
    // bring back slots that no longer hold the marked lines.
    if (i_mark.unLineCount < m_unLineCount) {
        m_unLineCount = i_mark.unLineCount;
    }
    std::memcpy(m_szName, i_mark.szName, sizeof(m_szName));
    m_ucDirectionFlags = i_mark.ucDirectionFlags;
    m_ucNamedUnits = i_mark.ucNamedUnits;
    // A search may have stopped on a line that is gone now.
    m_nLastHit = -1;
    m_lastKey = FrtLineKeyC();
}

// The pointer handed out leads into m_lines, so it stays usable while further lines are added, but
// after reset or rollBack the same slot may be given to another line. When the array is full,
// o_ppLine is not written.
std::int16_t FrtFormatC::addDataLine(FrtDataLineC** o_ppLine, const FrtLineKeyC& i_key)
{
    if (m_unLineCount >= MAX_LINES) {
        return FRT_FULL;
    }
    FrtDataLineC& line = m_lines[m_unLineCount++];
    line.clear(i_key);
    // Bit 1 stands for send and bit 2 for receive; a DIR_BOTH line sets both. A direction outside
    // 1 to 3 sets neither, though the line is still stored.
    if (i_key.m_cDirection == FrtLineKeyC::DIR_SEND || i_key.m_cDirection == FrtLineKeyC::DIR_BOTH) {
        m_ucDirectionFlags |= 1;
    }
    if (i_key.m_cDirection == FrtLineKeyC::DIR_RECEIVE || i_key.m_cDirection == FrtLineKeyC::DIR_BOTH) {
        m_ucDirectionFlags |= 2;
    }
    if (o_ppLine != nullptr) {
        *o_ppLine = &line;
    }
    return FRT_OK;
}

std::int16_t FrtFormatC::findFirst(FrtDataLineC** o_ppLine, const FrtLineKeyC& i_key)
{
    // A selector of -1 turns the selector test off, so the first line with the key wins.
    return findDataLine(o_ppLine, i_key, -1);
}

std::int16_t FrtFormatC::findSendSelectedLine(FrtDataLineC** o_ppLine, std::int16_t i_selector)
{
    // Many text lines may share this one key with code 0 and index 0; only their selector lists
    // tell them apart.
    return findDataLine(o_ppLine, FrtLineKeyC(FrtLineKeyC::DIR_SEND, FrtLineKeyC::KIND_TEXT, 0, 0), i_selector);
}

std::int16_t FrtFormatC::findSendCodeLine(FrtDataLineC** o_ppLine, std::int32_t i_code)
{
    return findFirst(o_ppLine, FrtLineKeyC(FrtLineKeyC::DIR_SEND, FrtLineKeyC::KIND_CODE, i_code, 0));
}

std::int16_t FrtFormatC::findSendBlockBegin(FrtDataLineC** o_ppLine)
{
    return findFirst(o_ppLine, FrtLineKeyC(FrtLineKeyC::DIR_SEND, FrtLineKeyC::KIND_BLOCK_BEGIN, 0, 0));
}

std::int16_t FrtFormatC::findSendBlockEnd(FrtDataLineC** o_ppLine)
{
    return findFirst(o_ppLine, FrtLineKeyC(FrtLineKeyC::DIR_SEND, FrtLineKeyC::KIND_BLOCK_END, 0, 0));
}

// DIR_BOTH is a key value of its own and no wildcard: a block line stored with DIR_SEND is not
// found here, nor one stored with DIR_BOTH by findSendBlockBegin.
std::int16_t FrtFormatC::findBothBlockBegin(FrtDataLineC** o_ppLine)
{
    return findFirst(o_ppLine, FrtLineKeyC(FrtLineKeyC::DIR_BOTH, FrtLineKeyC::KIND_BLOCK_BEGIN, 0, 0));
}

std::int16_t FrtFormatC::findBothBlockEnd(FrtDataLineC** o_ppLine)
{
    return findFirst(o_ppLine, FrtLineKeyC(FrtLineKeyC::DIR_BOTH, FrtLineKeyC::KIND_BLOCK_END, 0, 0));
}

std::int16_t FrtFormatC::findBothCodeLine(FrtDataLineC** o_ppLine, std::int32_t i_code)
{
    // For DIR_BOTH the code goes with KIND_TEXT, whereas findSendCodeLine looks for KIND_CODE.
    return findFirst(o_ppLine, FrtLineKeyC(FrtLineKeyC::DIR_BOTH, FrtLineKeyC::KIND_TEXT, i_code, 0));
}

// Walks the lines in the order they were added. A line matches only when direction, kind, code and
// index are all equal; a default line is merely remembered on the way and used when no exact match
// came up.
std::int16_t FrtFormatC::findDataLine(FrtDataLineC** o_ppLine, const FrtLineKeyC& i_key, std::int16_t i_selector)
{
    FrtDataLineC* pFound = nullptr;
    FrtDataLineC* pFallback = nullptr;
    for (std::uint16_t i = 0; i < m_unLineCount; ++i) {
        FrtDataLineC& line = m_lines[i];
        if (!line.hasTemplate()) {
            continue;
        }
        if (line.m_key == i_key) {
            m_nLastHit = i + 1;
            m_lastKey = i_key;
            pFound = &line;
            if (i_selector < 0) {
                break;
            }
            if (line.hasSelector(i_selector)) {
                // A search by selector wants one certain line, so a hit ends the walk and
                // findNextDataLine then reports FRT_NOT_FOUND.
                m_nLastHit = -1;
                break;
            }
            // Right key but wrong selector: forget the line and look on, as a later line with the
            // same key may hold the selector.
            pFound = nullptr;
        } else if (line.m_key.m_lCode == i_key.m_lCode && line.m_key.m_cKind == FrtLineKeyC::KIND_DEFAULT) {
            // Direction and index are not compared here, and a later default line of the same code
            // replaces an earlier one.
            pFallback = &line;
        }
    }
    if (pFound == nullptr && i_key.m_cKind == FrtLineKeyC::KIND_RECORD) {
        pFound = pFallback;
    }
    if (o_ppLine != nullptr) {
        *o_ppLine = pFound;
    }
    return pFound != nullptr ? FRT_OK : FRT_NOT_FOUND;
}

// Compares keys only and ignores selectors. Running past the last match clears the position, so a
// further call fails too until findDataLine has hit a line again.
std::int16_t FrtFormatC::findNextDataLine(FrtDataLineC** o_ppLine)
{
    if (m_nLastHit >= 0) {
        for (int i = m_nLastHit; i < m_unLineCount; ++i) {
            if (m_lines[i].m_key == m_lastKey && m_lines[i].hasTemplate()) {
                m_nLastHit = i + 1;
                if (o_ppLine != nullptr) {
                    *o_ppLine = &m_lines[i];
                }
                return FRT_OK;
            }
        }
    }
    m_nLastHit = -1;
    if (o_ppLine != nullptr) {
        *o_ppLine = nullptr;
    }
    return FRT_NOT_FOUND;
}

void FrtFormatC::setUnitLetter(std::int16_t i_kind, char i_letter)
{
    // The range test also keeps the shift within the byte: kinds 1 to 4 set the bits 2, 4, 8 and
    // 16. Letters set by reset leave no bit, which lets getNamedUnitCode tell a default from a
    // letter that was read.
    if (i_kind >= FRT_UNIT_ANGLE && i_kind <= FRT_UNIT_PRESSURE) {
        m_ucNamedUnits = static_cast<std::uint8_t>(m_ucNamedUnits | (1U << i_kind));
    }
    switch (i_kind) {
    case FRT_UNIT_ANGLE:
        m_cLetterW = i_letter;
        break;
    case FRT_UNIT_LENGTH:
        m_cLetterL = i_letter;
        break;
    case FRT_UNIT_TEMPERATURE:
        m_cLetterT = i_letter;
        break;
    case FRT_UNIT_PRESSURE:
        m_cLetterP = i_letter;
        break;
    default:
        break;
    }
}

char FrtFormatC::getUnitLetter(std::int16_t i_kind) const
{
    switch (i_kind) {
    case FRT_UNIT_ANGLE:
        return m_cLetterW;
    case FRT_UNIT_LENGTH:
        return m_cLetterL;
    case FRT_UNIT_TEMPERATURE:
        return m_cLetterT;
    case FRT_UNIT_PRESSURE:
        return m_cLetterP;
    default:
        return '\0';
    }
}

std::uint8_t FrtFormatC::getNamedUnitCode(std::int16_t i_kind) const
{
    struct UnitsS {
        std::int16_t kind;
        std::uint8_t firstCode;
        // The position of a letter is added to firstCode, so reordering a string changes the
        // codes.
        const char* letters; // in the order of their codes
    };
    static constexpr UnitsS UNITS[] = {
        {FRT_UNIT_ANGLE, 10, "RGSDM"},
        {FRT_UNIT_LENGTH, 20, "MFS"},
        {FRT_UNIT_TEMPERATURE, 30, "CLF"},
        {FRT_UNIT_PRESSURE, 40, "BTHI"},
    };
    for (const UnitsS& units : UNITS) {
        // The kind is compared first, so the shift is only done for the kinds 1 to 4 of the table.
        if (units.kind != i_kind || (m_ucNamedUnits & (1U << i_kind)) == 0) {
            continue;
        }
        const char letter = getUnitLetter(i_kind);
        // strchr also finds the terminating zero, so a '\0' letter would get an offset past the
        // last real one. Length 'S' is at offset 2 and gives 22; an angle 'X' is not listed and
        // gives 10.
        const char* pFound = letter != '\0' ? std::strchr(units.letters, letter) : nullptr;
        return static_cast<std::uint8_t>(units.firstCode + (pFound != nullptr ? pFound - units.letters : 0));
    }
    return 0;
}

std::int16_t FrtFormatC::setFactor(std::int16_t i_kind, double i_value)
{
    switch (i_kind) {
    case FRT_UNIT_ANGLE:
        m_dFactorW = i_value;
        return FRT_OK;
    case FRT_UNIT_LENGTH:
        m_dFactorL = i_value;
        return FRT_OK;
    case FRT_UNIT_TEMPERATURE:
        m_dFactorT = i_value;
        return FRT_OK;
    case FRT_UNIT_PRESSURE:
        m_dFactorP = i_value;
        return FRT_OK;
    default:
        return FRT_OUT_OF_RANGE;
    }
}

// Any kind other than 1 to 3 gets the pressure factor, while setFactor refuses an unknown kind.
double FrtFormatC::getFactor(std::int16_t i_kind) const
{
    switch (i_kind) {
    case FRT_UNIT_ANGLE:
        return m_dFactorW;
    case FRT_UNIT_LENGTH:
        return m_dFactorL;
    case FRT_UNIT_TEMPERATURE:
        return m_dFactorT;
    default:
        return m_dFactorP;
    }
}

// The one place that maps a data type to its text buffer, for setter and getter alike. Type 0 and
// types above 12 have none.
char* FrtFormatC::defaultTextOf(std::int16_t i_type)
{
    if (i_type >= FrtDataIdC::TYPE_UINT16 && i_type <= FrtDataIdC::TYPE_NONE) {
        return m_szDefaultInteger;
    }
    if (i_type >= FrtDataIdC::TYPE_DOUBLE && i_type <= FrtDataIdC::TYPE_FLOAT) {
        return m_szDefaultFloat;
    }
    if (i_type == FrtDataIdC::TYPE_TEXT || i_type == FrtDataIdC::TYPE_CHAR) {
        return m_szDefaultText;
    }
    return nullptr;
}

std::int16_t FrtFormatC::setDefaultText(std::int16_t i_type, const char* i_pText)
{
    char* pText = defaultTextOf(i_type);
    if (pText == nullptr) {
        return FRT_OUT_OF_RANGE;
    }
    if (i_pText == nullptr) {
        return FRT_NULL;
    }
    // pText is a plain pointer, so sizeof would not give the buffer size; all three buffers have
    // DEFAULT_TEXT_SIZE.
    frtCopyText(pText, DEFAULT_TEXT_SIZE, i_pText);
    return FRT_OK;
}

const char* FrtFormatC::getDefaultText(std::int16_t i_type) const
{
    // The cast only lets the const getter share defaultTextOf; nothing is written through the
    // pointer. A type without a buffer, such as the initial 0 of a data id, falls back to the
    // default for texts.
    const char* pText = const_cast<FrtFormatC*>(this)->defaultTextOf(i_type);
    return pText != nullptr ? pText : m_szDefaultText;
}

std::int16_t FrtFormatC::setName(const char* i_pText)
{
    if (i_pText == nullptr) {
        return FRT_NULL;
    }
    frtCopyText(m_szName, sizeof(m_szName), i_pText);
    return FRT_OK;
}

std::uint16_t FrtFormatC::getDirection() const
{
    // One send line and one receive line together give DIRECTION_BOTH just as a single DIR_BOTH
    // line does. The flag value 3 becomes 4 here, so flags and stored direction must not be mixed.
    switch (m_ucDirectionFlags & 3) {
    case 3:
        return DIRECTION_BOTH;
    case 1:
        return DIRECTION_SEND;
    case 2:
        return DIRECTION_RECEIVE;
    default:
        return DIRECTION_NONE;
    }
}
