// Stand-ins for the layout compiler's library as the document binds it:
// one that compiles a small package, one that fails to compile, and one that
// lacks the export (chosen by FAKE_PLAXEN_KIND at build time).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/package_builder.h"

#define FAKE_PLAXEN_GOOD 1
#define FAKE_PLAXEN_NULL 2
#define FAKE_PLAXEN_NO_EXPORT 3

#if FAKE_PLAXEN_KIND != FAKE_PLAXEN_NO_EXPORT
extern "C" __attribute__((visibility("default"))) void CompileDefaultPackage(std::uint8_t** o_ppBuffer,
                                                                             std::uint32_t* o_pSize)
{
    *o_ppBuffer = nullptr;
    *o_pSize = 0;
#if FAKE_PLAXEN_KIND == FAKE_PLAXEN_GOOD
    support::PackageBuilder builder;
    builder.addText(1, "Dialog Test Application").addDialog(200, {0x00, 0x01}).addDialog(100, {0x00, 0x02});
    const std::vector<std::uint8_t> package = builder.build();
    auto* pBuffer = static_cast<std::uint8_t*>(std::malloc(package.size()));
    if (pBuffer != nullptr) {
        std::memcpy(pBuffer, package.data(), package.size());
        *o_ppBuffer = pBuffer;
        *o_pSize = static_cast<std::uint32_t>(package.size());
    }
#endif
}
#else
extern "C" __attribute__((visibility("default"))) int NotTheCompiler()
{
    return 0;
}
#endif
