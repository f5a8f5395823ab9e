// The onboard string: at most 56 characters of 16 bits, held in the object.
//
// It is copied by value everywhere (fields, editors, program values), so it
// never touches a heap. The array stays zero-filled behind the text, which
// lets two strings compare and copy as plain arrays and lets the display draw
// straight from getBuffer().
#pragma once

#include <cstddef>
#include <cstdint>

class WStringC {
public:
    static constexpr int MAXLEN = 56;
    // Shared scratch of format and the number conversions: room for the
    // longest text printf may produce here plus its terminator.
    static constexpr std::size_t BUFSIZE = 114;

    WStringC() = default;
    WStringC(const WStringC& i_str);
    WStringC(const char* i_pText);
    explicit WStringC(char i_char);
    ~WStringC();
    WStringC& operator=(const WStringC& i_str) = default;

    int length() const { return m_len; }
    bool isEmpty() const { return m_len == 0; }
    const std::uint16_t* getBuffer() const { return m_chars; }
    bool isValid() const;

    bool operator==(const WStringC& i_str) const;
    bool operator!=(const WStringC& i_str) const { return !(*this == i_str); }

    // Narrows into an 8-bit buffer of `size` bytes (terminator included);
    // false when it does not fit or a character is 256 or above.
    bool getString(char* o_buf, unsigned size) const;
    double toDouble() const;
    int toInt() const;
    long toLong() const;

    // printf-style; returns the number of characters the format produced. A
    // result over MAXLEN characters leaves the string empty.
    int format(const char* i_pFormatStr, ...) __attribute__((format(printf, 2, 3)));
    void subString(std::uint16_t i_offset, std::uint16_t i_length);

    WStringC& operator+=(const WStringC& i_str);
    WStringC& operator+=(const char* i_pText);
    WStringC& operator+=(char i_char);
    WStringC operator+(const WStringC& i_str) const;

protected:
    // Replaces the content by i_len units, none of them zero (texts read
    // from the package).
    void assignUnits(const std::uint16_t* i_pUnits, int i_len);

private:
    bool narrowToBuffer() const;

    std::uint16_t m_chars[MAXLEN + 1] = {};
    std::int32_t m_len = 0;

    static char s_buffer[BUFSIZE];
};

bool isAnsiChar(unsigned short i_char);
std::size_t wideStrLen(const unsigned short* i_pText);
