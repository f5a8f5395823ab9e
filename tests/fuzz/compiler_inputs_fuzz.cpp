// Fuzz entry for the layout compiler's readers of the files an authoring
// tool hands it: font files (AddFont, then compiled into a package) and
// export tables (ReadExport, then its cells imported). Any bytes must be
// refused or read within their bounds.
//
// Input: the first byte's lowest bit chooses the reader (0 font file,
// 1 export table); the rest is the file's contents.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ostrel/layout.h"

namespace {

// The readers take file names: the input goes through one scratch file of
// this process, removed at exit.
class ScratchFileC {
public:
    ScratchFileC()
        : m_path(std::filesystem::temp_directory_path() /
                 ("quarlo-compiler-inputs-fuzz-" + std::to_string(getpid())))
    {
    }
    ~ScratchFileC()
    {
        std::error_code error;
        std::filesystem::remove(m_path, error);
    }
    ScratchFileC(const ScratchFileC&) = delete;
    ScratchFileC& operator=(const ScratchFileC&) = delete;

    std::u16string write(const std::uint8_t* i_pData, std::size_t i_size) const
    {
        std::ofstream(m_path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(i_pData), static_cast<std::streamsize>(i_size));
        return m_path.u16string();
    }

private:
    std::filesystem::path m_path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    static const ScratchFileC s_file;
    if (i_size == 0) {
        return 0;
    }
    const std::u16string name = s_file.write(i_pData + 1, i_size - 1);
    ostrel::CLayout layout;
    if ((i_pData[0] & 1) == 0) {
        if (layout.AddFont(name)) {
            layout.Compile(std::nullopt);
        }
        return 0;
    }
    constexpr std::int16_t TABLE = 0;
    if (layout.ReadExport(TABLE, name)) {
        std::u16string value;
        for (std::int16_t row = 0; row < 4; ++row) {
            for (std::int16_t column = 0; column < 4; ++column) {
                layout.Import(TABLE, row, column, &value);
            }
        }
    }
    return 0;
}
