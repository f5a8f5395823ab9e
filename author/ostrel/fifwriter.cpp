/*
 * Builds in memory the file that lists a set of characters and writes it out as a whole.
 * FifWriterC::build lays out the header and then one entry per character; write stores whatever
 * build left, so build comes first and its result must be checked.
 */
#include "ostrel/fifwriter.h"

#include <cstdio>
#include <cstring>

#include "ostrel/filebytes.h"
#include "plat/debug.h"

namespace ostrel {

namespace {

void storeLe16(std::uint8_t* o_p, std::uint16_t i_value)
{
    o_p[0] = static_cast<std::uint8_t>(i_value);
    o_p[1] = static_cast<std::uint8_t>(i_value >> 8);
}

// Low half first, which gives the four bytes in ascending order of weight.
void storeLe32(std::uint8_t* o_p, std::uint32_t i_value)
{
    storeLe16(o_p, static_cast<std::uint16_t>(i_value));
    storeLe16(o_p + 2, static_cast<std::uint16_t>(i_value >> 16));
}

} // namespace

FifHeaderC::FifHeaderC(std::uint16_t i_characterCount) : m_characterCount(i_characterCount) {}

// The destination needs room for all 114 bytes, since the whole area is cleared first.
void FifHeaderC::store(std::uint8_t* o_pDest) const
{
    // The fixed words are what the font tools expect of a character list;
    // the name and the reserved areas stay 0.
    std::memset(o_pDest, 0, HEADER_SIZE);
    storeLe16(o_pDest + 0, HEADER_SIZE);
    storeLe16(o_pDest + 2, 300);
    storeLe16(o_pDest + 4, 1);
    storeLe16(o_pDest + 6, 1);
    // The size of the table in bytes; three characters give 12 here and 3 in the count at offset
    // 112, the header's last two bytes.
    storeLe32(o_pDest + 42, m_characterCount * BYTES_PER_CHARACTER);
    storeLe16(o_pDest + 112, m_characterCount);
}

bool FifWriterC::build(const std::vector<char16_t>& i_characters)
{
    m_image.clear();
    if (i_characters.size() > MAX_CHARACTERS) {
        plat::debugPrintf("WriteFIFFile: %zu characters do not fit the count of the file\n", i_characters.size());
        return false;
    }
    const auto count = static_cast<std::uint16_t>(i_characters.size());
    // Sized once, so that the entry pointer below stays valid: three characters make 114 + 12 =
    // 126 bytes.
    m_image.resize(FifHeaderC::HEADER_SIZE + std::size_t{count} * FifHeaderC::BYTES_PER_CHARACTER);
    FifHeaderC(count).store(m_image.data());
    std::uint8_t* entry = m_image.data() + FifHeaderC::HEADER_SIZE;
    for (const char16_t code : i_characters) {
        storeLe16(entry, code);
        storeLe16(entry + 2, CHARACTER_VALUE);
        entry += FifHeaderC::BYTES_PER_CHARACTER;
    }
    return true;
}

bool FifWriterC::write(const std::string& i_fileName) const
{
    return writeFileBytes(i_fileName, m_image.data(), m_image.size());
}

void FifWriterC::clear()
{
    m_image.clear();
    // Asks for the memory back as well, which clearing alone would keep.
    m_image.shrink_to_fit();
}

} // namespace ostrel
