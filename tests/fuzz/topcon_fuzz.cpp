// libFuzzer entry for what a Topcon controller and the instrument hand the
// record composer: the request code and the flags of the first two bytes,
// then the raw bits of the measured values, the offset and the set-out
// direction. A record that goes out must end in its XOR digits and ETX, and
// the line must be back in the plain mode.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ioa/sioline.h"
#include "ioa/topcon/topcon.h"
#include "ioa/topcon/tpcnsdlg.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/clock.h"
#include "quarlo/poolsim.h"
#include "quarlo/simcls.h"

namespace {

CSimulatorCore* startOnce()
{
    static plat::VirtualClock s_clock;
    static CSimulatorCore* const s_pCore = [] {
        MmiC::startUp();
        CSimulatorCore* pCore = CSimulatorCore::getInstance();
        pCore->setClock(&s_clock);
        return pCore;
    }();
    return s_pCore;
}

// The measured values the records read, in the order the input gives them.
constexpr std::uint16_t VALUES[] = {31, 32, 33, 58, 59, 81, 82, 83};

double takeDouble(const std::uint8_t*& io_pData, std::size_t& io_size)
{
    double value = 0.0;
    if (io_size >= sizeof(value)) {
        std::memcpy(&value, io_pData, sizeof(value));
        io_pData += sizeof(value);
        io_size -= sizeof(value);
    }
    return value;
}

bool isWellFormedRecord(const char* i_pText)
{
    const std::size_t length = std::strlen(i_pText);
    if (length < 5 || i_pText[length - 1] != SIO_ETX) {
        return false;
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i + 4 < length; ++i) {
        sum ^= static_cast<unsigned char>(i_pText[i]);
    }
    const char* pDigits = i_pText + length - 4;
    for (int i = 0; i < 3; ++i) {
        if (pDigits[i] < '0' || pDigits[i] > '9') {
            return false;
        }
    }
    return static_cast<unsigned>((pDigits[0] - '0') * 100 + (pDigits[1] - '0') * 10 + (pDigits[2] - '0')) == sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    CSimulatorCore* const pCore = startOnce();
    pCore->drainQueues();
    SysPoolSimC::getInstance()->setDefaults();
    StaPoolSimC::getInstance()->setDefaults();
    sioResetProtocol();
    if (i_size < 2) {
        return 0;
    }
    const auto code = static_cast<std::int8_t>(i_pData[0]);
    const std::uint8_t flags = i_pData[1];
    i_pData += 2;
    i_size -= 2;

    olmetSetSysShort(215, code);
    olmetSetSysShort(173, (flags & 0x01) != 0 ? 1 : 0);
    olmetSetSysShort(167, (flags & 0x02) != 0 ? 1 : 0);
    olmetSetSysShort(161, static_cast<std::int16_t>((flags >> 4) % 11));
    if ((flags & 0x04) != 0) {
        sioSetTransferProtocol();
    }
    const bool bSend = (flags & 0x08) == 0;
    for (std::uint16_t id : VALUES) {
        olmetSetSysDouble(id, takeDouble(i_pData, i_size), 0);
    }
    const double offset = takeDouble(i_pData, i_size);
    const double direction = takeDouble(i_pData, i_size);
    TopconSetoutDlgC::isValidDmsAngle(direction);

    std::memset(sioLineBuffer, 0, sizeof(sioLineBuffer));
    const bool bServed = topconSendRequested(bSend, offset);
    if (bServed != (code >= 1 && code <= 29)) {
        __builtin_trap();
    }
    const bool bSent = sioLineBuffer[0] != '\0';
    if (sioProtocolMode != SIO_MODE_PLAIN && (bSent || (flags & 0x04) == 0)) {
        __builtin_trap();
    }
    if (bSent && (!bSend || !isWellFormedRecord(sioLineBuffer))) {
        __builtin_trap();
    }
    sioResetProtocol();
    return 0;
}
