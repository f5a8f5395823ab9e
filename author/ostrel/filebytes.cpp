/*
 * Reads and writes whole files, treating a failed close as a failed transfer. The owning pointer
 * closes the file on the way out of an exception; on the normal path it is released, so that the
 * result of fclose can be tested.
 */
#include "ostrel/filebytes.h"

#include <cstdio>
#include <memory>

namespace ostrel {

namespace {

struct FileCloser {
    void operator()(std::FILE* i_pFile) const { std::fclose(i_pFile); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

bool writeFileBytes(const std::string& i_fileName, const void* i_pData, std::size_t i_size)
{
    FilePtr file(std::fopen(i_fileName.c_str(), "wb"));
    if (file == nullptr) {
        return false;
    }
    // With no bytes to write the data pointer is not used and may be null.
    const bool written = i_size == 0 || std::fwrite(i_pData, 1, i_size, file.get()) == i_size;
    // fclose flushes: a full disk shows only here.
    const bool closed = std::fclose(file.release()) == 0;
    return written && closed;
}

bool readFileBytes(const std::string& i_fileName, std::vector<std::uint8_t>& o_bytes)
{
    o_bytes.clear();
    FilePtr file(std::fopen(i_fileName.c_str(), "rb"));
    if (file == nullptr) {
        return false;
    }
    std::uint8_t chunk[4096];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        o_bytes.insert(o_bytes.end(), chunk, chunk + got);
        // A short count means the end of the file or an error, and ferror below tells which. A
        // file of exactly 4096 bytes takes a second read that gets 0.
        if (got < sizeof chunk) {
            break;
        }
    }
    const bool readWhole = std::ferror(file.get()) == 0;
    const bool closed = std::fclose(file.release()) == 0;
    return readWhole && closed;
}

} // namespace ostrel
