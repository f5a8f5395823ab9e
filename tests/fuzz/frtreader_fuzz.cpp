// libFuzzer entry for the format text reader: a received format text, one
// line per input line, is read in both dialects into the loaded format,
// and the data lines it produced are looked up; nothing may be read or
// written outside the format's tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ioa/frtformat.h"
#include "ioa/frtreader.h"

namespace {

std::vector<std::string> splitLines(const std::uint8_t* i_pData, std::size_t i_size)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < i_size; ++i) {
        const char c = static_cast<char>(i_pData[i]);
        if (c == '\n' || c == '\0') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

void readAs(const char* i_pHeader, const std::vector<std::string>& i_lines)
{
    static FrtFormatC s_format;
    s_format.reset();
    FrtReaderC reader;
    reader.attach(&s_format);
    reader.checkHeader(i_pHeader);
    for (std::size_t i = 0; i < i_lines.size(); ++i) {
        if (i == 0 && reader.getFormatKind() == FrtReaderC::KIND_FRT) {
            reader.checkInstrumentLine(i_lines[i].c_str(), false);
        } else {
            reader.readLine(i_lines[i].c_str());
        }
    }
    FrtDataLineC* pLine = nullptr;
    for (std::uint16_t n = 0; n < s_format.getLineCount(); ++n) {
        const FrtLineKeyC key = s_format.getLine(n)->m_key;
        if (s_format.findDataLine(&pLine, key, 127) == FRT_OK) {
            while (s_format.findNextDataLine(&pLine) == FRT_OK) {
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    const std::vector<std::string> lines = splitLines(i_pData, i_size);
    readAs("@t:FRT", lines);
    readAs("@frt_orig", lines);
    for (const std::string& line : lines) {
        (void)parseTwoCharCode(line.c_str());
    }
    return 0;
}
