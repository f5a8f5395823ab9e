// libFuzzer entry for received coordinate lines: every line of the input is
// read in the Zemf words and the built-in CAD format, and a line that
// carries a point is stored into a job of the simulated flash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ioa/fixtrans.h"
#include "ioa/form.h"
#include "ioa/sioappl.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/olmetiwrp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    FSStorageC::shutDown();
    FSStorageC::startUp();
    for (ClassPoolC* pPool : {&FormC::s_pool, &FixC::s_pool}) {
        if (!pPool->isUp()) {
            pPool->start();
        }
    }
    FSJobInfoC job;
    job.setJobName("FUZZ");
    if (!job.setFileTag(FSItemC::FIXEDPOINT) || !job.store()) {
        __builtin_trap();
    }

    for (std::int16_t format : {0, 7, 1}) {
        olmetSetSysShort(136, format);
        FixC fix("FUZZ", false, true);
        fix.beginInput();
        const char* pBegin = reinterpret_cast<const char*>(i_pData);
        const char* pEnd = pBegin + i_size;
        for (int lines = 0; pBegin < pEnd && lines < 16; ++lines) {
            const char* pLineEnd = std::find(pBegin, pEnd, '\n');
            // The serial queue hands over NUL-terminated text.
            const std::string line(pBegin, pLineEnd);
            pBegin = pLineEnd == pEnd ? pEnd : pLineEnd + 1;
            if (fix.parseReceivedLine(line.c_str()) && format == 1) {
                __builtin_trap();
            }
            if (format != 1) {
                fix.storeReceivedPoint();
            }
        }
    }
    if (SerialIOApplicationC::s_pTheForm != nullptr) {
        __builtin_trap();
    }
    return 0;
}
