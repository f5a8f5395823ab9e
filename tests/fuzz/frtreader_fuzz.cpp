// libFuzzer entry for the format text reader: a received format text, one
// line per input line, is read in both dialects into the loaded format;
// the data lines it produced are looked up and formatted into the serial
// line buffer, and its receive lines scan a few received texts. Nothing
// may be read or written outside the format's tables and buffers. The same
// lines are also received as a format is over the serial line: what was
// stored must load again, with the data lines it was received with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ioa/form.h"
#include "ioa/frtengine.h"
#include "ioa/frtformat.h"
#include "ioa/frtreader.h"
#include "ioa/sioline.h"
#include "lib_mmi/serilevt.h"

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
    FrtEngineC& engine = FrtEngineC::getInstance();
    engine.attachFormat(&s_format);
    for (std::uint16_t n = 0; n < s_format.getLineCount(); ++n) {
        const FrtLineKeyC key = s_format.getLine(n)->m_key;
        if (s_format.findDataLine(&pLine, key, 127) == FRT_OK) {
            while (s_format.findNextDataLine(&pLine) == FRT_OK) {
            }
        }
        engine.formatRecord(s_format.getLine(n), sioLineBuffer, sizeof(sioLineBuffer), true);
    }
    for (std::int32_t code : {10, 14}) {
        engine.attachInputFormat(&s_format, code);
        for (const char* pText : {"BEGIN", "P1,100.5,200.25,", "12.5", "K,A B", "", static_cast<const char*>(nullptr)}) {
            engine.parseLine(pText);
        }
    }
}

// As the format receive takes them: blanks at the start skipped, a blank
// line answered without reading, a refused line not counted.
void receiveAsFormat(const std::vector<std::string>& i_lines)
{
    if (!FormC::s_pool.isUp()) {
        FormC::s_pool.start();
    }
    std::uint16_t received = 0;
    bool bStored = false;
    {
        FormC form(false);
        std::int16_t number = 0;
        for (const std::string& line : i_lines) {
            // The serial line hands over no more than an event holds.
            const std::string text = line.substr(0, SerialIOEvtC::MESSAGE_SIZE - 1);
            const std::size_t start = text.find_first_not_of(" \t");
            if (start != std::string::npos && form.readFormatLine(text.c_str() + start, number) == FormC::LINE_OK) {
                ++number;
            }
        }
        if (number != 0 && form.isTextNamed()) {
            form.endFormatText();
            bStored = form.storeFormat(FormC::FIRST_SLOT);
            received = form.getLoadedFormat()->getLineCount();
        }
    }
    if (bStored) {
        FormC later(false);
        later.getLoadedFormat()->reset();
        if (!later.activateStored(FormC::FIRST_SLOT) || !later.isActiveLoaded() ||
            later.getLoadedFormat()->getLineCount() != received) {
            __builtin_trap();
        }
        later.deleteFormat(FormC::FIRST_SLOT);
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
    receiveAsFormat(lines);
    return 0;
}
