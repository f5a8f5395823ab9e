// The loaded format: the one format (FRT template) that the format engine
// lays job data out with and takes received lines apart with. A format is a
// set of unit letters and factors, a name, texts for missing values and up
// to 99 data lines; each data line has a key, a printf-like template and
// the data ids whose values fill its conversions.
#pragma once

#include <cstddef>
#include <cstdint>

// Results of the format classes.
constexpr std::int16_t FRT_OK = 1;
constexpr std::int16_t FRT_FULL = 2;
constexpr std::int16_t FRT_NOT_FOUND = 3;
constexpr std::int16_t FRT_NOT_OPEN = 6;
constexpr std::int16_t FRT_OUT_OF_RANGE = 11;
constexpr std::int16_t FRT_NULL = 13;
constexpr std::int16_t FRT_SYNTAX = 19;
constexpr std::int16_t FRT_NO_INSTRUMENT = 20;
constexpr std::int16_t FRT_SELECTOR_HELD = 25;

// Unit kinds of the letters and factors.
constexpr std::int16_t FRT_UNIT_ANGLE = 1;
constexpr std::int16_t FRT_UNIT_LENGTH = 2;
constexpr std::int16_t FRT_UNIT_TEMPERATURE = 3;
constexpr std::int16_t FRT_UNIT_PRESSURE = 4;

// Which lines a data line is looked up as.
class FrtLineKeyC {
public:
    static constexpr std::int8_t DIR_SEND = 1;
    static constexpr std::int8_t DIR_RECEIVE = 2;
    static constexpr std::int8_t DIR_BOTH = 3;

    static constexpr std::int8_t KIND_RECORD = 1;
    static constexpr std::int8_t KIND_CODE = 2;
    static constexpr std::int8_t KIND_TEXT = 3;
    static constexpr std::int8_t KIND_BLOCK_BEGIN = 4;
    static constexpr std::int8_t KIND_BLOCK_END = 5;
    static constexpr std::int8_t KIND_RECEIVE = 6;
    static constexpr std::int8_t KIND_DEFAULT = 7;

    FrtLineKeyC() = default;
    FrtLineKeyC(std::int8_t i_direction, std::int8_t i_kind, std::int32_t i_code, std::int16_t i_index)
        : m_cDirection(i_direction), m_cKind(i_kind), m_lCode(i_code), m_nIndex(i_index)
    {
    }
    bool operator==(const FrtLineKeyC& i_other) const = default;
    bool isValid() const { return m_cDirection >= 0 && m_cKind >= 0; }

    std::int8_t m_cDirection = DIR_SEND;
    std::int8_t m_cKind = KIND_RECORD;
    std::int32_t m_lCode = 0;
    std::int16_t m_nIndex = 0;
};

// One value that a template conversion consumes or fills.
class FrtDataIdC {
public:
    // Unit classes.
    static constexpr std::uint8_t CLASS_NONE = 0;
    static constexpr std::uint8_t CLASS_ANGLE = 1;
    static constexpr std::uint8_t CLASS_DISTANCE = 2;
    static constexpr std::uint8_t CLASS_TEMPERATURE = 3;
    static constexpr std::uint8_t CLASS_PRESSURE = 4;

    // Data types, as the engine sets them per conversion.
    static constexpr std::uint8_t TYPE_UINT16 = 1;
    static constexpr std::uint8_t TYPE_INT16 = 2;
    static constexpr std::uint8_t TYPE_UINT32 = 3;
    static constexpr std::uint8_t TYPE_INT32 = 4;
    static constexpr std::uint8_t TYPE_ULONG = 5;
    static constexpr std::uint8_t TYPE_LONG = 6;
    static constexpr std::uint8_t TYPE_NONE = 7;
    static constexpr std::uint8_t TYPE_DOUBLE = 8;
    static constexpr std::uint8_t TYPE_LONG_DOUBLE = 9;
    static constexpr std::uint8_t TYPE_FLOAT = 10;
    static constexpr std::uint8_t TYPE_TEXT = 11;
    static constexpr std::uint8_t TYPE_CHAR = 12;

    // Option bits.
    static constexpr std::int32_t FLAG_EXPORT_FACTOR = 1;
    static constexpr std::int32_t FLAG_NO_ROUNDING = 2;
    static constexpr std::int32_t FLAG_KEEP_LAST = 4;
    static constexpr std::int32_t FLAG_NEGATIVE = 8;
    static constexpr std::int32_t FLAG_OPTIONAL = 16;
    static constexpr std::int32_t FLAG_NO_MISSING_TEXT = 32;

    bool isValid() const { return m_ucUnitClass <= CLASS_PRESSURE; }

    std::uint16_t m_unWordId = 0;
    std::uint8_t m_ucUnitClass = CLASS_DISTANCE;
    std::uint8_t m_ucType = 0;
    // 0 or 1: the format's unit letter or the instrument's setting decides;
    // else a unit code of the class's decade.
    std::uint8_t m_ucUnitCode = 0;
    std::int32_t m_lFlags = FLAG_EXPORT_FACTOR;
};

class FrtDataLineC {
public:
    static constexpr std::uint16_t MAX_DATA_IDS = 49;
    static constexpr std::uint16_t MAX_SELECTORS = 9;
    static constexpr std::size_t TEMPLATE_SIZE = 1928;

    void setTemplate(const char* i_pText);
    std::int16_t addDataId(const FrtDataIdC& i_dataId);
    std::int16_t addSelector(std::int32_t i_selector);
    // For 0: whether the line has no selector list at all.
    bool hasSelector(std::int32_t i_selector) const;
    bool hasTemplate() const { return m_szTemplate[0] != '\0'; }
    // Hands out data id i_n and makes it the current one; FRT_NOT_FOUND
    // (current position 0) past the last one.
    std::int16_t getDataId(std::uint16_t i_n, FrtDataIdC** o_ppDataId);
    const char* getTemplate() const { return m_szTemplate; }
    bool isValid() const { return m_unDataIdCount <= MAX_DATA_IDS && m_unSelectorCount <= MAX_SELECTORS; }

    // Empties the lists and the template for a new line of key i_key.
    void clear(const FrtLineKeyC& i_key);

    FrtLineKeyC m_key;
    std::uint16_t m_unDataIdCount = 0;
    FrtDataIdC m_dataIds[MAX_DATA_IDS + 1];
    std::uint16_t m_unSelectorCount = 0;
    std::int32_t m_selectors[MAX_SELECTORS + 1] = {};
    char m_szTemplate[TEMPLATE_SIZE] = {};
    std::uint16_t m_unCurrent = 0;
};

class FrtFormatC {
public:
    static constexpr std::uint16_t MAX_LINES = 99;
    static constexpr std::size_t NAME_SIZE = 201;
    static constexpr std::size_t DEFAULT_TEXT_SIZE = 200;

    // Direction as the format table stores it.
    static constexpr std::uint16_t DIRECTION_SEND = 1;
    static constexpr std::uint16_t DIRECTION_RECEIVE = 2;
    static constexpr std::uint16_t DIRECTION_BOTH = 4;
    static constexpr std::uint16_t DIRECTION_NONE = 5;

    // The one loaded format.
    static FrtFormatC& getInstance();

    FrtFormatC();
    virtual ~FrtFormatC() = default;
    FrtFormatC(const FrtFormatC&) = delete;
    FrtFormatC& operator=(const FrtFormatC&) = delete;

    virtual void reset();
    virtual std::int16_t addDataLine(FrtDataLineC** o_ppLine, const FrtLineKeyC& i_key);
    virtual std::int16_t findSendSelectedLine(FrtDataLineC** o_ppLine, std::int16_t i_selector);
    virtual std::int16_t findSendCodeLine(FrtDataLineC** o_ppLine, std::int32_t i_code);
    virtual std::int16_t findSendBlockBegin(FrtDataLineC** o_ppLine);
    virtual std::int16_t findSendBlockEnd(FrtDataLineC** o_ppLine);
    virtual std::int16_t findBothBlockBegin(FrtDataLineC** o_ppLine);
    virtual std::int16_t findBothBlockEnd(FrtDataLineC** o_ppLine);
    virtual std::int16_t findBothCodeLine(FrtDataLineC** o_ppLine, std::int32_t i_code);

    // The first line of key i_key with a template whose selector list holds
    // i_selector (any line for a negative selector); for a record line
    // (kind 1) the default line (kind 7) of its code when none fits.
    std::int16_t findDataLine(FrtDataLineC** o_ppLine, const FrtLineKeyC& i_key, std::int16_t i_selector);
    // The next line of the last key after the last hit.
    std::int16_t findNextDataLine(FrtDataLineC** o_ppLine);

    // A unit letter that the format's text names (a "#W" line read, say).
    void setUnitLetter(std::int16_t i_kind, char i_letter);
    char getUnitLetter(std::int16_t i_kind) const;
    // The unit code that the text's letter of kind i_kind names (angle R 10,
    // G 11, S 12, D 13, M 14; length M 20, F 21, S 22; temperature C 30, L 31,
    // F 32; pressure B 40, T 41, H 42, I 43; another letter the first code of
    // its kind); 0 when the text names no letter of that kind.
    std::uint8_t getNamedUnitCode(std::int16_t i_kind) const;
    std::int16_t setFactor(std::int16_t i_kind, double i_value);
    double getFactor(std::int16_t i_kind) const;
    // Texts printed for a missing value, by data type: 1-7 integer, 8-10
    // floating, 11-12 text.
    std::int16_t setDefaultText(std::int16_t i_type, const char* i_pText);
    const char* getDefaultText(std::int16_t i_type) const;
    std::int16_t setName(const char* i_pText);
    const char* getName() const { return m_szName; }
    std::uint16_t getDirection() const;
    std::uint16_t getLineCount() const { return m_unLineCount; }
    FrtDataLineC* getLine(std::uint16_t i_n) { return i_n < m_unLineCount ? &m_lines[i_n] : nullptr; }
    bool isValid() const { return m_unLineCount <= MAX_LINES; }

    // What reading one line of a text can change: a line adds at most one
    // data line at the end and touches no line before it, so the count
    // stands for the lines. A refused line is taken back to its mark, so
    // that nothing of it is printed or parsed later.
    struct MarkS {
        char acLetters[4];
        double adFactors[4];
        char szDefaultFloat[DEFAULT_TEXT_SIZE];
        char szDefaultInteger[DEFAULT_TEXT_SIZE];
        char szDefaultText[DEFAULT_TEXT_SIZE];
        std::uint16_t unLineCount;
        char szName[NAME_SIZE];
        std::uint8_t ucDirectionFlags;
        std::uint8_t ucNamedUnits;
    };
    void mark(MarkS& o_mark) const;
    void rollBack(const MarkS& i_mark);

private:
    std::int16_t findFirst(FrtDataLineC** o_ppLine, const FrtLineKeyC& i_key);
    char* defaultTextOf(std::int16_t i_type);

    char m_cLetterL;
    char m_cLetterW;
    char m_cLetterT;
    char m_cLetterP;
    double m_dFactorL;
    double m_dFactorW;
    double m_dFactorT;
    double m_dFactorP;
    char m_szDefaultFloat[DEFAULT_TEXT_SIZE];
    char m_szDefaultInteger[DEFAULT_TEXT_SIZE];
    char m_szDefaultText[DEFAULT_TEXT_SIZE];
    int m_nLastHit;
    FrtLineKeyC m_lastKey;
    std::uint16_t m_unLineCount;
    FrtDataLineC m_lines[MAX_LINES + 1];
    char m_szName[NAME_SIZE];
    std::uint8_t m_ucDirectionFlags;
    // Bit 1 << kind: the text named the letter of that kind.
    std::uint8_t m_ucNamedUnits;
};

// Copies at most i_size - 1 characters and terminates.
void frtCopyText(char* o_pDestination, std::size_t i_size, const char* i_pSource);
