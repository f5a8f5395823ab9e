#include "ioa/outblock.h"

#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

// Chooses among the templates of record code 10.
constexpr std::uint16_t STA_MEAS_BLOCK_KIND = 135;
constexpr std::int16_t NO_TEMPLATE = 10;

const char* builtinTemplate(std::int32_t i_recordCode, std::uint8_t i_variant)
{
    switch (i_recordCode) {
    case 0:
        return "@W127";
    case 10: {
        std::int16_t kind = 0;
        const RcT retval = olmetGetSysShort(STA_MEAS_BLOCK_KIND, &kind);
        QUARLO_ASSERT(RC_OK == retval);
        if (i_variant == 1) {
            return kind == 1 ? "(\"\",\"Zemf\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31,ID81,ID82,ID83,ID87"
                             : "(\"\",\"Zemf\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31,ID51,ID87,ID88";
        }
        return kind == 1 ? "(\"\",\"Zemf\"),ST196^2,ID11,ID21,ID22,ID31,ID81,ID82,ID83,ID87"
                         : "(\"\",\"Zemf\"),ST196^2,ID11,ID21,ID22,ID31,ID51,ID87,ID88";
    }
    case 12:
        return i_variant == 1 ? "(\"\",\"Zemf\"),ST196^1,ST139^1,ID41,ID42,ID43,ID44,ID45,ID46,ID47,ID48,ID49"
                              : "(\"\",\"Zemf\"),ST196^2,ST139^1,ID41,ID42,ID43,ID44,ID45,ID46,ID47,ID48,ID49";
    default:
        return nullptr;
    }
}

} // namespace

std::int16_t formatBuiltinZemf(char* o_pLine, std::uint16_t i_capacity, std::int32_t i_recordCode,
                               std::uint8_t i_variant)
{
    const char* const pcTemplate = builtinTemplate(i_recordCode, i_variant);
    if (pcTemplate == nullptr) {
        return NO_TEMPLATE;
    }
    return static_cast<std::int16_t>(olmetNotAvailable3(pcTemplate, i_capacity, o_pLine));
}
