// Whole-file reads and writes of the compiler's output and input files.
// Every failure, closing included, is reported: a package or table that did
// not reach the disk whole must not be taken for written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel {

// Creates the file or cuts it to length 0 and writes the bytes.
bool writeFileBytes(const std::string& i_fileName, const void* i_pData, std::size_t i_size);

// Reads the whole file; false when it cannot be opened or read.
bool readFileBytes(const std::string& i_fileName, std::vector<std::uint8_t>& o_bytes);

} // namespace ostrel
