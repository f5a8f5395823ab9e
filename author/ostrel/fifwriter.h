// The font-character (FIF) file: the set of characters that the texts of a
// layout use, from which a font covering exactly those characters is made.
// Little-endian: a 114-byte header, then per character its code and the
// value 2, both 16 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostrel {

class FifHeaderC {
public:
    static constexpr std::uint16_t HEADER_SIZE = 114;
    static constexpr std::uint32_t BYTES_PER_CHARACTER = 4;

    explicit FifHeaderC(std::uint16_t i_characterCount);

    // Writes the HEADER_SIZE bytes of the header.
    void store(std::uint8_t* o_pDest) const;

private:
    std::uint16_t m_characterCount;
};

class FifWriterC {
public:
    // The count is a 16-bit field: a list of every possible code does not fit.
    static constexpr std::size_t MAX_CHARACTERS = 0xFFFF;
    // The value that follows every code in the table.
    static constexpr std::uint16_t CHARACTER_VALUE = 2;

    // Builds the image of the list; false when the list is too long.
    bool build(const std::vector<char16_t>& i_characters);
    // Creates the file or cuts it to length 0 and writes the image; false on
    // any file error.
    bool write(const std::string& i_fileName) const;
    void clear();

    const std::uint8_t* getImage() const { return m_image.data(); }
    std::size_t getSize() const { return m_image.size(); }

private:
    std::vector<std::uint8_t> m_image;
};

} // namespace ostrel
