// Reads a format text line by line into the loaded format. Two dialects:
// FRT (header "@t:FRT", with an instrument line) and the older "@frt_orig".
// The format table decides which lines reach the reader.
#pragma once

#include <cstdint>

#include "ioa/frtformat.h"

// The template reader's escapes: 18 line feed, 19 double quote, 20 carriage
// return; every other character unchanged.
char mapSpecialCharToAscii(char i_char);

// "07" 7, "A0" 100, "AZ" 135, "ZZ" 1035; -1 for anything else.
std::int32_t parseTwoCharCode(const char* i_pText);

class FrtReaderC {
public:
    static constexpr std::uint8_t KIND_NONE = 0;
    static constexpr std::uint8_t KIND_FRT = 1;
    static constexpr std::uint8_t KIND_ORIG = 2;

    // A listed instrument model: data ids of 9 digits and selectors of 3;
    // any other: 11 and 5.
    static constexpr std::uint8_t INSTRUMENT_LISTED = 3;
    static constexpr std::uint8_t INSTRUMENT_OTHER = 4;

    std::int16_t attach(FrtFormatC* i_pFormat);
    std::int16_t checkHeader(const char* i_pText);
    std::int16_t checkInstrumentLine(const char* i_pText, bool i_bCheck);
    static std::uint8_t checkInstrument(const char* i_pText);
    std::int16_t readLine(const char* i_pText);
    std::int16_t readFrtLine(const char* i_pText);
    std::int16_t readOrigLine(const char* i_pText);
    std::uint8_t getFormatKind() const { return m_ucFormatKind; }
    bool isValid() const { return m_ucFormatKind <= KIND_ORIG; }

private:
    // Marks a once-only line as seen; false when it was seen before.
    bool markSeen(std::uint16_t i_bit);
    std::int16_t readFactorLine(std::int16_t i_kind, const char* i_pNumber, bool i_bNumberEndsLine);
    std::int16_t readNameLine(const char* i_pText);
    std::int16_t readFrtDataLine(const char* i_pText);
    std::int16_t readFrtDataIds(FrtDataLineC& io_line, const char* i_pText);
    std::int16_t readOrigDataLine(const char* i_pText);
    std::int16_t readOrigAtLine(const char* i_pText);
    std::int16_t readOrigUnitLine(const char* i_pText);

    std::uint16_t m_unLineCount = 0;
    bool m_bOpen = false;
    bool m_bHeaderSeen = false;
    bool m_bInstrumentSeen = false;
    std::uint16_t m_unSeenLines = 0;
    std::uint8_t m_ucFormatKind = KIND_FRT;
    FrtFormatC* m_pTarget = nullptr;
    std::uint8_t m_ucInstrumentCode = INSTRUMENT_LISTED;
};
