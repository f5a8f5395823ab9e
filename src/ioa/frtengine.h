// The format engine: lays a data line of the loaded format out as one line
// of text from the data words, and matches received text against the
// format's receive lines, writing what it scans into data words. One
// engine serves the whole program, one transfer at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ioa/dataword.h"
#include "ioa/frtformat.h"

// Results beyond those of the format classes.
constexpr std::int16_t FRT_WRONG_TYPE = 12;
constexpr std::int16_t FRT_NO_MISSING_TEXT = 100;
constexpr std::int16_t FRT_PARSE_REFUSED = 0;
constexpr std::int16_t FRT_PARSE_MORE_INPUT = 24;
constexpr std::int16_t FRT_PARSE_NO_LINE = 27;

class FrtFormatterC {
public:
    static constexpr std::uint16_t STATE_ATTACHED = 16;
    static constexpr std::uint16_t STATE_DETACHED = 256;

    void attach(FrtFormatC* i_pFormat);
    // Fills o_pBuffer (i_capacity bytes, always terminated) from the line's
    // template: 1, or the code of the first conversion it could not serve.
    std::int16_t format(FrtDataLineC* io_pLine, char* o_pBuffer, std::size_t i_capacity, bool i_bEmitOptional);

    static constexpr int SIGNIFICANT_DIGITS = 12;

    // The digits of a number without its sign. i_conversion is 'e', 'f' or
    // 'g'. The number is rounded once, half up from its exact digits, at the
    // last place the conversion writes or at the twelfth significant digit
    // when it writes more (zeros follow); i_bNoRounding cuts the exact
    // digits there instead.
    static std::string formatDouble(double i_value, char i_conversion, int i_precision, bool i_bCapitals,
                                    bool i_bAlternate, bool i_bStripZeros, bool i_bNoRounding);

    bool isValid() const { return true; }

private:
    std::uint16_t m_unState = STATE_DETACHED;
    FrtFormatC* m_pFormat = nullptr;
};

class FrtLineParserC {
public:
    static constexpr std::uint16_t BUFFER_SIZE = 2048;

    // State bits.
    static constexpr std::uint16_t ST_PARTIAL = 1;
    static constexpr std::uint16_t ST_BLOCK_BEGIN_DONE = 2;
    static constexpr std::uint16_t ST_HEADER_DONE = 4;
    static constexpr std::uint16_t ST_MATCHED = 8;
    static constexpr std::uint16_t ST_ATTACHED = 16;
    static constexpr std::uint16_t ST_RECORDS = 32;
    static constexpr std::uint16_t ST_TYPE_MISMATCH = 64;
    static constexpr std::uint16_t ST_NO_LINE = 128;
    static constexpr std::uint16_t ST_FAILED = 256;
    static constexpr std::uint16_t ST_END_OF_INPUT = 512;

    std::int16_t attach(FrtFormatC* i_pFormat, std::int32_t i_recordCode);
    std::int16_t parse(const char* i_pText);
    std::uint16_t getState() const { return m_unState; }
    // Appends a received text behind the buffered input: 1, or 2 when it
    // does not fit.
    std::int16_t appendInput(const char* i_pText);
    bool isValid() const { return m_unRead < BUFFER_SIZE && m_unWrite < BUFFER_SIZE; }

private:
    std::int16_t result() const;
    std::int16_t headerStep(std::int8_t i_kind, std::uint16_t i_doneBit, const char* i_pText);
    std::int16_t recordLines(const char* i_pText);
    // Matches the current line's template from the template position
    // against the buffered input.
    void scan();
    bool scanConversion(char i_conversion, bool i_bAssign, int i_width, bool i_bLong, bool i_bShort,
                        char i_following, const char* i_pEnders);
    // Whether the input i_offset characters on may follow a number.
    bool endsNumber(std::uint16_t i_offset, const char* i_pEnders) const;
    void startLine(FrtDataLineC* i_pLine);

    std::uint16_t available() const;
    char peek(std::uint16_t i_offset) const;
    void consume(std::uint16_t i_count);

    std::uint16_t m_unState = 0;
    char m_input[BUFFER_SIZE] = {};
    std::uint16_t m_unRead = 0;
    std::uint16_t m_unSaved = 0;
    std::uint16_t m_unWrite = 0;
    std::uint16_t m_unTemplatePos = 0;
    FrtFormatC* m_pFormat = nullptr;
    FrtDataLineC* m_pLine = nullptr;
    std::int32_t m_lRecordCode = 0;
    std::uint16_t m_unDataIdIndex = 0;
    std::uint16_t m_unScanState = 0;
};

// The five operations that the transfers call.
class FrtEngineBaseC {
public:
    virtual ~FrtEngineBaseC() = default;
    virtual std::int16_t attachFormat(FrtFormatC* i_pFormat) = 0;
    virtual std::int16_t formatRecord(FrtDataLineC* io_pLine, char* o_pBuffer, std::size_t i_capacity,
                                      bool i_bEmitOptional) = 0;
    virtual std::int16_t attachInputFormat(FrtFormatC* i_pFormat, std::int32_t i_recordCode) = 0;
    virtual std::int16_t parseLine(const char* i_pText) = 0;
    virtual bool isInputBlockEnded() = 0;
};

class FrtEngineC : public FrtEngineBaseC, public FrtCurrentLineSourceC {
public:
    // The one engine; data-word access finds its current line through it.
    static FrtEngineC& getInstance();

    FrtEngineC() = default;
    FrtEngineC(const FrtEngineC&) = delete;
    FrtEngineC& operator=(const FrtEngineC&) = delete;

    std::int16_t attachFormat(FrtFormatC* i_pFormat) override;
    std::int16_t formatRecord(FrtDataLineC* io_pLine, char* o_pBuffer, std::size_t i_capacity,
                              bool i_bEmitOptional) override;
    std::int16_t attachInputFormat(FrtFormatC* i_pFormat, std::int32_t i_recordCode) override;
    std::int16_t parseLine(const char* i_pText) override;
    bool isInputBlockEnded() override;
    FrtDataLineC* getCurrentLine() override { return m_pCurrentLine; }
    bool isValid() const { return m_formatter.isValid() && m_parser.isValid(); }

private:
    FrtFormatterC m_formatter;
    FrtLineParserC m_parser;
    FrtDataLineC* m_pCurrentLine = nullptr;
};
