// Data words: the numbered temporary items of the instrument OS through
// which job data reach the output formats. A format reads each value by its
// word number; the publishers write them first.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

#include "appl/com/com_range.h"
// textHoldsControlByte, for the words a receive fills.
#include "lib_mmi/ctrlbyte.h"

// Who reads the words: the FRT engine, or the OS's own formatter of the
// built-in Zemf templates.
constexpr std::uint8_t DATAWORD_MODE_FRT = 0;
constexpr std::uint8_t DATAWORD_MODE_ZEMF = 1;

// Publishes a number as data word i_id with the unit type of the mode and
// returns the OS's result. The value, unset included, is written as it is;
// in Zemf mode the word has the Zemf unit type and an angle word (Zemf type
// 1) carries the angle flag of word 1004.
std::int16_t setNumberWord(std::uint16_t i_id, double i_value, std::uint32_t i_frtUnitType,
                           std::uint32_t i_zemfUnitType, std::uint8_t i_mode);
// Publishes a text; in Zemf mode without a leading sign, blanks and zeros.
std::int16_t setTextWord(std::uint16_t i_id, const char* i_pText, std::uint8_t i_mode);
// The text of data word i_id; null when the word holds no text.
const char* readTextWord(std::uint16_t i_id);
// Degrees, minutes and seconds of an angle (all unset for an unset angle); a
// negative angle of less than a degree keeps its sign as -1e-15 degrees.
void splitAngleDms(double i_dAngle, double* o_pDegrees, double* o_pMinutes, double* o_pSeconds);

class DateTimeC;
// Words 111, 112, 114, 121-124: second, minute, hour, day, month, year
// modulo 100 and year of the time stamp, those read while a demand is in
// force; 10 without a time stamp.
std::int16_t publishDateTimeWords(const DateTimeC* i_pTimeStamp, std::uint8_t i_mode);
// Words 311 and 312: the export's record and line counters.
std::int16_t publishCounterWords(double i_dRecordCounter, double i_dLineCounter, std::uint8_t i_mode);
// The UI text of the Hz direction (1823 with the flag set, else 1822) as
// 8-bit characters.
void getHzDirectionText(char* o_pText, unsigned i_size, bool i_bFlag);

class FrtDataIdC;
class FrtDataLineC;
class FrtFormatC;

// The words that the output being written reads. While a set is in force,
// the record publishers leave the other words as they are: a value that no
// line prints is not worth its reduction or the reads of the records it
// depends on. Without a set every word is written.
class DataWordDemandC {
public:
    // Words from here on are always taken as read.
    static constexpr std::size_t WORD_LIMIT = 4096;
    using WordSetT = std::bitset<WORD_LIMIT>;

    // The words that some line of i_format reads, whatever record it is for:
    // a line may print words that an earlier record published.
    static WordSetT wordsReadBy(FrtFormatC& i_format);
    static bool isRead(std::uint16_t i_id)
    {
        return s_pWords == nullptr || i_id >= WORD_LIMIT || s_pWords->test(i_id);
    }

    // Puts i_pWords in force (nullptr: every word) for the object's life.
    explicit DataWordDemandC(const WordSetT* i_pWords) : m_pBefore(s_pWords) { s_pWords = i_pWords; }
    ~DataWordDemandC() { s_pWords = m_pBefore; }
    DataWordDemandC(const DataWordDemandC&) = delete;
    DataWordDemandC& operator=(const DataWordDemandC&) = delete;

private:
    const WordSetT* const m_pBefore;
    static inline const WordSetT* s_pWords = nullptr;
};

// Where the data-word access finds the line that the format engine is
// formatting (data word 341 names the unit of the line's next value).
class FrtCurrentLineSourceC {
public:
    virtual ~FrtCurrentLineSourceC() = default;
    // None while no line is being formatted.
    virtual FrtDataLineC* getCurrentLine() = 0;
};

// Typed access to the data words for the format engine and the transfers:
// numbers are converted into the unit that a data id asks for and scaled by
// the export factors; typed values are written in the OS's double or text
// form. The value handed out lives in the object until the next read.
class DataWordAccessC {
public:
    static constexpr std::uint16_t WORD_UNIT_CHAR = 341;
    static constexpr std::uint16_t WORD_ANGLE_FLAG = 1004;
    // Unit types of the words: a text, a number used as it is, and a
    // number in internal units that the data id's unit class converts.
    static constexpr std::int32_t UNIT_TEXT = 0;
    // The longest text a data word holds: the value of a long Zemf word,
    // one character more than a record keeps.
    static constexpr std::size_t MAX_WORD_TEXT = 17;
    static constexpr std::int32_t UNIT_PLAIN = 3;
    static constexpr std::int32_t UNIT_CONVERTED = 4;
    // Numbers from here on are no values.
    static constexpr double OUT_OF_RANGE = VALUE_OUT_OF_RANGE;

    static DataWordAccessC& getInstance();

    DataWordAccessC() = default;
    virtual ~DataWordAccessC() = default;
    DataWordAccessC(const DataWordAccessC&) = delete;
    DataWordAccessC& operator=(const DataWordAccessC&) = delete;

    // 1 with the value (type 8) or the text (type 11) of the word; 3 when
    // the word does not exist or holds no value of that type.
    virtual std::int16_t get(std::uint16_t i_wordId, const void** o_ppValue, std::uint8_t i_type);
    virtual std::int16_t getNothing();
    // The word of a data id as a double in the data id's unit (type 8; sets
    // or clears the data id's negative flag) or as a text (type 11).
    virtual std::int16_t getConverted(FrtDataIdC* io_pDataId, const void** o_ppValue, std::uint8_t i_type);
    virtual std::int16_t setForDataId(const FrtDataIdC* i_pDataId, const void* i_pValue, std::uint8_t i_type);
    virtual std::int16_t set(std::uint16_t i_wordId, const void* i_pValue, std::uint8_t i_type);

    // A number a receive line read for a length data id, in the unit the
    // same data id writes (its unit code, the format's unit letter or the
    // display's unit, and the format's length factor with flag bit 1), back
    // in metres: the inverse of what getConverted does on the way out. Any
    // other unit class stays as read. False when it has no metres (a length
    // factor of 0).
    bool toMetres(const FrtDataIdC& i_dataId, double& io_value);

    std::int16_t setFormat(FrtFormatC* i_pFormat);
    // The unit code that decides the unit of a data id's value: 0 and 1
    // mean the instrument's setting.
    std::uint8_t unitCodeOf(const FrtDataIdC& i_dataId) const;
    // Flag byte of the angle words: word 1004 cut to 8 bits, 255 while it
    // holds no number.
    std::uint8_t getAngleFlagWord();
    void setCurrentLineSource(FrtCurrentLineSourceC* i_pSource) { m_pLineSource = i_pSource; }
    bool isValid() const { return true; }

    // Factors of the export (length, angle, temperature, pressure), applied
    // to data ids with flag bit 1. The job export sets them per block.
    static double s_dLengthFactor;
    static double s_dAngleFactor;
    static double s_dTemperatureFactor;
    static double s_dPressureFactor;

private:
    bool read(std::uint16_t i_wordId);
    bool convert(const FrtDataIdC& i_dataId);
    void setUnitChar(const FrtDataLineC& i_line);

    FrtFormatC* m_pFormat = nullptr;
    FrtCurrentLineSourceC* m_pLineSource = nullptr;
    const char* m_pText = nullptr;
    // A copy of the text read: the unit character word is handed out
    // changed, its word stays as it is.
    char m_szText[24] = {};
    double m_dValue = 0.0;
    std::int32_t m_lUnitType = 0;
    std::uint8_t m_ucFlag = 0;
};
