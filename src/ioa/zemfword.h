// The words of a received Zemf data line, as the coordinate and the
// code-list receives take them apart. A word is 16 characters, its last a
// blank, or 24 in a line that begins with "*" (the "*" belongs to no word);
// a word whose character there is no blank ends at the other length. Values
// are padded with blanks, so a blank elsewhere is part of the word. The
// first two characters are the word's index, its value begins at the
// seventh.
#pragma once

#include <cstddef>

class ZemfWordReaderC {
public:
    static constexpr std::size_t SHORT_WORD = 16;
    static constexpr std::size_t LONG_WORD = 24;
    static constexpr std::size_t VALUE_AT = 6;

    explicit ZemfWordReaderC(const char* i_pLine);

    // Moves to the next word: false at the end of the line, and at a word
    // that is malformed (then isMalformed tells it): one that ends at
    // neither length, or whose index is not two digits. Blanks after the
    // last word end the line like its end.
    bool next();
    bool isMalformed() const { return m_bMalformed; }

    // The current word without its ending blank.
    const char* getWord() const { return m_szWord; }
    int getIndex() const { return (m_szWord[0] - '0') * 10 + (m_szWord[1] - '0'); }
    const char* getValue() const { return m_szWord + VALUE_AT; }

    bool isValid() const { return m_pNext != nullptr; }

private:
    const char* m_pNext;
    std::size_t m_preferred = SHORT_WORD;
    std::size_t m_other = LONG_WORD;
    char m_szWord[LONG_WORD] = {};
    bool m_bMalformed = false;
};
