// Fuzz entry for the serial line: arbitrary lines go through the event
// control as the onboard software reads them, into the remote data parser
// when remote mode is on and out as serial events when it is off. Whatever
// the lines hold, nothing may be read or written outside its buffer.
//
// Input: the first byte's lowest bit switches remote mode (status value 250)
// on; the rest is the serial text, one line per '\n'.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "lib_mmi/event.h"
#include "lib_mmi/evtctrl.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remparse.h"
#include "plat/clock.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/poolsim.h"
#include "quarlo/simcls.h"

namespace {

constexpr std::uint16_t STA_REMOTE_MODE = 250;

CSimulatorCore* startOnce()
{
    // The MMI's pools and the simulator core live for the whole run, as in
    // the simulator; every input starts from the value pools' defaults.
    static plat::VirtualClock s_clock;
    static CSimulatorCore* const s_pCore = [] {
        MmiC::startUp();
        CSimulatorCore* pCore = CSimulatorCore::getInstance();
        pCore->setClock(&s_clock);
        return pCore;
    }();
    return s_pCore;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    CSimulatorCore* const pCore = startOnce();
    pCore->drainQueues();
    StaPoolSimC::getInstance()->setDefaults();
    SysPoolSimC::getInstance()->setDefaults();
    TempPoolSimC::getInstance()->setDefaults();
    bmmResetState();
    olmetSetEventMask(OLMET_MASK_ALL);
    EventControlC::reset();
    bool bNoReply = false;
    RemoteParserC::parseRemoteText(nullptr, &bNoReply, false);
    if (i_size == 0) {
        return 0;
    }
    olmetSetSysShort(STA_REMOTE_MODE, static_cast<std::int16_t>(i_pData[0] & 1));

    const std::string text(reinterpret_cast<const char*>(i_pData) + 1, i_size - 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        pCore->post(std::make_unique<CSerialRecord>(text.substr(start, end - start)));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    // Only serial text is queued, so the event wait returns at once each time.
    while (!pCore->getSerialQueue().IsEmpty()) {
        EventControlC control;
        delete control.getEvent();
    }
    return 0;
}
