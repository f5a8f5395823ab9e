// libFuzzer entry for what a peer sends to be stored: the input's lines
// arrive on the serial line and are imported as a Pomu text into the
// simulated flash (the first byte picks the parts that are stored), then
// taken one by one as received code-list lines into the code buffer. No
// object may be left behind, and every received entry stored is counted.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "appl/com/cse_data.h"
#include "ioa/codelist.h"
#include "ioa/form.h"
#include "ioa/pomu/pomupars.h"
#include "ioa/pomu/pomuread.h"
#include "ioa/pomu/pomuwrit.h"
#include "ioa/sioappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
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
        FormC::s_pool.start();
        codeListStartUp();
        // A stored code list is checked against the coding program's
        // current code, whose data the root's start-up makes.
        cseStartPools();
        pomuSetLogDirectory(std::filesystem::temp_directory_path().string().c_str());
        return pCore;
    }();
    return s_pCore;
}

bool poolIsEmpty(const ClassPoolC& i_pool)
{
    const MemoryManagerC* pManager = i_pool.getManager();
    return pManager == nullptr || pManager->getUsed() == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    CSimulatorCore* const pCore = startOnce();
    pCore->drainQueues();
    SysPoolSimC::getInstance()->setDefaults();
    TempPoolSimC::getInstance()->setDefaults();
    FSStorageC::shutDown();
    FSStorageC::startUp();
    sioResetProtocol();
    if (i_size == 0) {
        return 0;
    }
    const std::uint8_t control = i_pData[0];
    olmetSetSysString(913, "J1");
    if ((control & 0x20) != 0) {
        FSCodeListInfoC name;
        name.setName("List");
        name.store();
    }

    const std::string text(reinterpret_cast<const char*>(i_pData) + 1, i_size - 1);
    std::size_t start = text.find('\n');
    const std::string first = text.substr(0, start);
    start = start == std::string::npos ? text.size() : start + 1;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        pCore->post(std::make_unique<CSerialRecord>(text.substr(start, end - start)));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    pCore->post(std::make_unique<CSerialRecord>("c"));
    PomuReaderC::import(first.c_str(), control & 0x1F);
    pCore->drainQueues();
    if (g_usPomuMode != 0 || !poolIsEmpty(DataLstC::s_pool) || !poolIsEmpty(FSItemC::s_pool)) {
        __builtin_trap();
    }

    pomuCodeBufferReset();
    SerialIOApplicationC::s_pTheCode = new CodeC();
    CodeC& code = *SerialIOApplicationC::s_pTheCode;
    std::uint16_t stored = 0;
    for (start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (code.parseReceivedLine(line.c_str()) && code.storeReceivedEntry()) {
            stored = pomuCodeBufferCount();
        }
    }
    if (stored > CodeC::MAX_RECEIVED || code.getReceivedCount() != pomuCodeBufferCount() + 1) {
        __builtin_trap();
    }
    delete SerialIOApplicationC::s_pTheCode;
    SerialIOApplicationC::s_pTheCode = nullptr;
    if (SerialIOApplicationC::s_pTheForm != nullptr || !poolIsEmpty(FormC::s_pool) || !poolIsEmpty(FSItemC::s_pool)) {
        __builtin_trap();
    }
    return 0;
}
