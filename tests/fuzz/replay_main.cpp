// Replays a fuzz target's corpus without libFuzzer: the target's entry runs
// once on every file of each folder (or file) named on the command line.
// Each input gets a heap block of exactly its size, so that the address
// sanitizer sees a read one byte past its end. Exit status 1 when no input
// was found: a corpus folder that went missing must not pass unnoticed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size);

namespace {

bool replay(const std::filesystem::path& i_file)
{
    std::ifstream in(i_file, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << i_file.string() << "\n";
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Named before it runs: a crash leaves the name as the last line.
    std::cerr << "replaying " << i_file.filename().string() << " (" << bytes.size() << " bytes)\n";
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[std::max<std::size_t>(bytes.size(), 1)]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    LLVMFuzzerTestOneInput(exact.get(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> files;
    for (int n = 1; n < argc; ++n) {
        const std::filesystem::path path(argv[n]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
        } else {
            files.push_back(path);
        }
    }
    // In name order, so that two runs replay alike.
    std::sort(files.begin(), files.end());
    std::size_t replayed = 0;
    for (const std::filesystem::path& file : files) {
        if (!replay(file)) {
            return 1;
        }
        ++replayed;
    }
    std::cout << replayed << " inputs replayed\n";
    return replayed > 0 ? 0 : 1;
}
