// Shared helpers of the layout-compiler tests: a scratch directory, file
// bytes, big-endian and little-endian reads, and a fixture that starts every
// test with an empty module-wide font-character list.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ostrel/layout.h"
#include "plat/utf16.h"
#include "support/debug_fixture.h"

namespace ostrel_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Owns one scratch directory from construction to destruction. Copying is deleted because two
// objects holding the same path would each remove the tree, the first one while the other still
// uses it.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the name it picks over the six trailing X, so the pattern has to be a
        // modifiable string and has to end in exactly those characters.
        std::string pattern = (fs::temp_directory_path() / "quarlo-ostrel-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        // The overload taking an error_code reports a failure there instead of throwing, which
        // matters because an exception leaving a destructor ends the process.
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return m_path; }
    // A file name in the directory as the automation methods take it.
    std::u16string name(const std::string& i_file) const { return (m_path / i_file).u16string(); }

private:
    fs::path m_path;
};

inline std::string utf8(std::u16string_view i_text)
{
    return plat::utf16ToUtf8(i_text);
}

// Binary mode keeps the bytes untranslated. A file that cannot be opened yields an empty vector,
// not an exception.
inline Bytes readBytes(const fs::path& i_file)
{
    std::ifstream in(i_file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const fs::path& i_file, const Bytes& i_bytes)
{
    std::ofstream(i_file, std::ios::binary).write(reinterpret_cast<const char*>(i_bytes.data()),
                                                  static_cast<std::streamsize>(i_bytes.size()));
}

// High byte first: the bytes 1, 44 read as 1 * 256 + 44 = 300. at() throws when the offset runs
// past the end, so a package that is too short fails the test instead of being read out of bounds.
inline std::uint16_t be16(const Bytes& i_bytes, std::size_t i_offset)
{
    return static_cast<std::uint16_t>((i_bytes.at(i_offset) << 8) | i_bytes.at(i_offset + 1));
}

inline std::uint32_t be32(const Bytes& i_bytes, std::size_t i_offset)
{
    return (std::uint32_t{be16(i_bytes, i_offset)} << 16) | be16(i_bytes, i_offset + 2);
}

inline std::uint16_t le16(const Bytes& i_bytes, std::size_t i_offset)
{
    return static_cast<std::uint16_t>(i_bytes.at(i_offset) | (i_bytes.at(i_offset + 1) << 8));
}

inline std::uint32_t le32(const Bytes& i_bytes, std::size_t i_offset)
{
    return le16(i_bytes, i_offset) | (std::uint32_t{le16(i_bytes, i_offset + 2)} << 16);
}

// The cast keeps the low eight bits, so 0x1234 is appended as 0x34, 0x12, the order le16 reads
// back.
inline void putLe16(Bytes& io_bytes, std::uint16_t i_value)
{
    io_bytes.push_back(static_cast<std::uint8_t>(i_value));
    io_bytes.push_back(static_cast<std::uint8_t>(i_value >> 8));
}

inline void putLe32(Bytes& io_bytes, std::uint32_t i_value)
{
    putLe16(io_bytes, static_cast<std::uint16_t>(i_value));
    putLe16(io_bytes, static_cast<std::uint16_t>(i_value >> 16));
}

// The compiled "UILAYOUT" package of a layout.
inline Bytes packageOf(const ostrel::CLayout& i_layout)
{
    // The bytes are copied into a vector of their own, so a caller may compare them with a later
    // package. A null pointer from getPackage becomes an empty vector.
    const std::uint8_t* pBuffer = nullptr;
    std::uint32_t size = 0;
    i_layout.getPackage(pBuffer, size);
    return pBuffer != nullptr ? Bytes(pBuffer, pBuffer + size) : Bytes();
}

// gtest builds a new fixture object for each test, so texts, dialogs and the directory start
// afresh without any clearing; only state outside the object needs resetting in SetUp.
class LayoutTest : public support::QuietTest {
protected:
    void SetUp() override
    {
        support::QuietTest::SetUp();
        // The list is shared by every layout of the process.
        m_layout.ClearFIFCharacters();
    }

    ostrel::CLayout m_layout;
    TempDir m_dir;
};

} // namespace ostrel_test
