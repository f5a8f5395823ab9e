// libFuzzer entry for the readers of received serial lines: any text from
// the peer is verified in each checksum kind, judged as a reply and parsed
// as a remote request, all within its bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ioa/sioappl.h"
#include "ioa/sioline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    // The serial queue hands over NUL-terminated text.
    const std::string text(reinterpret_cast<const char*>(i_pData), i_size);
    const char* pText = text.c_str();
    for (int kind : {SIO_CHECKSUM_NONE, SIO_CHECKSUM_SUM6, SIO_CHECKSUM_XOR3}) {
        sioChecksumKind = kind;
        sioProtocolMode = kind == SIO_CHECKSUM_NONE ? SIO_MODE_PLAIN : kind - 1;
        (void)sioVerifyChecksum(pText);
        (void)sioIsReplyOk(pText);
    }
    sioResetProtocol();

    const std::int16_t result = SerialIOApplicationC::parseRequest(pText);
    if (result != SerialIOApplicationC::REJECTED && result < SerialIOApplicationC::ACCEPTED) {
        __builtin_trap();
    }
    for (std::int16_t n = 0; n <= SerialIOApplicationC::MAX_TOKENS; ++n) {
        (void)SerialIOApplicationC::getTokenNumber(n);
        const char* pName = SerialIOApplicationC::getTokenName(n);
        if (pName != nullptr && std::char_traits<char>::length(pName) > SioTokenC::MAX_TEXT) {
            __builtin_trap();
        }
    }
    return 0;
}
