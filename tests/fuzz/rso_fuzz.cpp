// libFuzzer entry for the remote stake-out as the data lines drive it: in
// remote mode every line of the input goes through the event control and
// the remote data parser to the root, which starts the remote stake-out and
// hands it the remote events; the program shows its dialogs from the
// simulator's UI package and reads the words it received. Whatever the
// lines hold, nothing may be read or written outside its buffer, and every
// program and dialog goes back to its pool when the root shuts down.
//
// Input: the serial text, one line per '\n', at most 64 lines.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "lib_fld/fs_job.h"
#include "lib_mmi/command.h"
#include "lib_mmi/event.h"
#include "lib_mmi/evtctrl.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/remparse.h"
#include "mmii/yantel.h"
#include "plat/clock.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/poolsim.h"
#include "quarlo/simcls.h"

namespace {

constexpr std::uint16_t STA_REMOTE_MODE = 250;
constexpr int MAX_LINES = 64;

CSimulatorCore* startOnce()
{
    static plat::VirtualClock s_clock;
    static CSimulatorCore* const s_pCore = [] {
        CSimulatorCore* pCore = CSimulatorCore::getInstance();
        pCore->setClock(&s_clock);
        return pCore;
    }();
    return s_pCore;
}

// The package stays loaded for the whole run; without it the program's
// dialogs cannot be shown and it ends at once, which is tested too.
void loadPackage()
{
#ifdef QUARLO_UI_PACKAGE
    static const std::vector<std::uint8_t> s_package = [] {
        std::ifstream file(QUARLO_UI_PACKAGE, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }();
    if (!s_package.empty()) {
        MmiC::loadUIDescription(s_package.data(), static_cast<std::uint32_t>(s_package.size()));
    }
#endif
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
    FSStorageC::startUp();
    YantelC::startUp();
    loadPackage();
    olmetSetEventMask(OLMET_MASK_ALL);
    EventControlC::reset();
    bool bNoReply = false;
    RemoteParserC::parseRemoteText(nullptr, &bNoReply, false);
    olmetSetSysShort(STA_REMOTE_MODE, 1);

    const std::string text(reinterpret_cast<const char*>(i_pData), i_size);
    std::size_t start = 0;
    for (int lines = 0; lines < MAX_LINES && start <= text.size(); ++lines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        pCore->post(std::make_unique<CSerialRecord>(text.substr(start, end - start)));
        start = end + 1;
        // Only serial text is queued, so the event wait returns at once.
        while (!pCore->getSerialQueue().IsEmpty()) {
            EventControlC control;
            EventC* const pEvt = control.getEvent();
            if (pEvt == nullptr) {
                continue;
            }
            CommandC* pCmd = nullptr;
            YantelC::getInstance()->handleEvent(pEvt, pCmd);
            if (pCmd != nullptr) {
                pCmd->execute();
                delete pCmd;
            }
            delete pEvt;
        }
    }
    YantelC::shutDown();
    FSStorageC::shutDown();
    return 0;
}
