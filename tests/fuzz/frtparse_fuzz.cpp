// libFuzzer entry for the scanning of received lines: every input line is a
// text received from the peer, matched against the receive lines of a
// fixed format that uses every kind of conversion, and the end of the input
// is given last. Nothing may be read or written outside the input ring.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ioa/frtengine.h"
#include "ioa/frtformat.h"
#include "ioa/frtreader.h"

namespace {

FrtFormatC& receiveFormat()
{
    static const std::unique_ptr<FrtFormatC> s_pFormat = [] {
        auto pFormat = std::make_unique<FrtFormatC>();
        FrtReaderC reader;
        reader.attach(pFormat.get());
        reader.checkHeader("@t:FRT");
        reader.checkInstrumentLine("@i:Melko", false);
        for (const char* pLine : {
                 "$2414000\"BEGIN %*s\"",
                 "$2614000\"HEAD %5s,%hd\"011001012002001040",
                 "$2114000\"%s,%lf,%lf,%f\"011001011208200037208200038000001039",
                 "$2114000\"K%c%3c,%x,%o,%d\"012001013012001014003001041003001042004001043",
                 "$2114000\"%%%ld%*d%le\"006001044208200045",
             }) {
            reader.readLine(pLine);
        }
        return pFormat;
    }();
    return *s_pFormat;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    FrtEngineC& engine = FrtEngineC::getInstance();
    engine.attachInputFormat(&receiveFormat(), 14);
    std::string text;
    for (std::size_t i = 0; i <= i_size; ++i) {
        const char c = i < i_size ? static_cast<char>(i_pData[i]) : '\n';
        if (c == '\n' || c == '\0') {
            engine.parseLine(text.c_str());
            text.clear();
        } else {
            text += c;
        }
    }
    engine.parseLine(nullptr);
    (void)engine.isInputBlockEnded();
    return 0;
}
