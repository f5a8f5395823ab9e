// libFuzzer entry for the UI package reader: any bytes handed over as the
// host's document must be refused or read within their bounds.
#include <cstddef>
#include <cstdint>

#include "support/package_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* i_pData, std::size_t i_size)
{
    support::probePackage(i_pData, i_size);
    return 0;
}
