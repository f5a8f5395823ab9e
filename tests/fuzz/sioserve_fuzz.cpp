// libFuzzer entry for the remote requests as they are served: every line of
// the input is one request from the peer, served on a flash that the
// earlier lines of the same input changed (jobs made, erased, formats
// switched). No request may leave an object of its own behind.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ioa/form.h"
#include "ioa/jobtable.h"
#include "ioa/sioappl.h"
#include "mmii/userappl.h"
#include "ioa/sioline.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

bool poolIsEmpty(const ClassPoolC& i_pool)
{
    const MemoryManagerC* pManager = i_pool.getManager();
    return pManager == nullptr || pManager->getUsed() == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    FSStorageC::shutDown();
    FSStorageC::startUp();
    if (!FormC::s_pool.isUp()) {
        FormC::s_pool.start();
        sioApplStartUp();
    }
    if (!UserApplicationC::s_pool.isUp()) {
        UserApplicationC::s_pool.start();
    }
    olmetSetSysShort(209, 1);
    jobTableRefresh();

    const char* pBegin = reinterpret_cast<const char*>(i_pData);
    const char* pEnd = pBegin + i_size;
    for (int lines = 0; pBegin < pEnd && lines < 32; ++lines) {
        const char* pLineEnd = std::find(pBegin, pEnd, '\n');
        // The serial queue hands over NUL-terminated text.
        const std::string line(pBegin, pLineEnd);
        pBegin = pLineEnd == pEnd ? pEnd : pLineEnd + 1;

        // An application that the root would start gives back, once deleted
        // unstarted, everything it made.
        delete SerialIOApplicationC::create(line.c_str(), nullptr);
        if (SerialIOApplicationC::s_pTheForm != nullptr ||
            SerialIOApplicationC::s_pTheJob != nullptr || !poolIsEmpty(FormC::s_pool) ||
            !poolIsEmpty(JobC::s_pool) || !poolIsEmpty(JobOneC::s_pool) || !poolIsEmpty(FSItemC::s_pool) ||
            !poolIsEmpty(UserApplicationC::s_pool)) {
            __builtin_trap();
        }
    }
    SerialIOApplicationC::s_timer.stop();
    return 0;
}
