/*
 * Turns a record code into either a named output block or a line formatted from a built-in
 * template. Both paths end in a call through the function table s_pOs, whose result is handed back
 * as a 16-bit status. Codes without a block name or template yield NO_TEMPLATE and never reach
 * that table. System short STA_BLOCK_DIGIT affects both paths: it supplies the digit in block
 * names and picks between the templates of code 10.
 */
#include "ioa/outblock.h"

#include <cstdio>
#include <cstring>

#include "appl/com/com_sysval.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t NO_TEMPLATE = 10;

const ZemfOsS INSTRUMENT_OS = {olmetNotAvailable2, olmetNotAvailable3};
// Never null, since setZemfOs falls back to INSTRUMENT_OS; the calls below therefore go through it
// unchecked.
const ZemfOsS* s_pOs = &INSTRUMENT_OS;

struct BlockNameS {
    std::int32_t m_lCode;
    const char* m_pName;
};

// Only an '&' directly before the closing '#' is a digit's place; the inner one of code 101 stays
// as text. Codes 103 and 121 share a name and so select the same block.
const BlockNameS BLOCK_NAMES[] = {
    {0, "#----#"},
    {10, "#Meas&#"},
    {11, "#Stat&#"},
    {12, "#Code&#"},
    {13, "#Job&#"},
    {14, "#Coord&#"},
    {15, "#Residual&#"},
    {18, "#Corrections&#"},
    {19, "#OriResults&#"},
    {20, "#Results&#"},
    {21, "#OriResidual&#"},
    {65, "#TrvInfo&#"},
    {66, "#TrvClosureRes&#"},
    {67, "#TrvMeas&#"},
    {68, "#TrvSideShotMeas&#"},
    {69, "#TrvStnInfo&#"},
    {83, "#COGO Stake Out Result&#"},
    {84, "#Distance-Offset Result&#"},
    {85, "#2Point-2X-2Y Result&#"},
    {86, "#Point-X-Y Result&#"},
    {87, "#Inverse Result&#"},
    {100, "#Chainage of Start Point&#"},
    {101, "#Measured Chainage &Offset&#"},
    {102, "#Entered Stakeout Parameters&#"},
    {103, "#Road Stakeout Result&#"},
    {104, "#Entered Curve Parameters&#"},
    {105, "#Entered Spiral Parameters&#"},
    {106, "#Reference Arc Radius&#"},
    {107, "#Reference Arc Results&#"},
    {108, "#Reference Arc StakePT&#"},
    {109, "#Reference Arc StakeARC&#"},
    {110, "#Reference Arc StakeCHORD&#"},
    {111, "#Reference Arc StakeANGLE&#"},
    {112, "#Entered COGO-Traverse&#"},
    {113, "#Entered COGO-Bearing-Bearing&#"},
    {114, "#Entered COGO-Bearing-Distance&#"},
    {115, "#Entered COGO-Distance-Distance&#"},
    {116, "#Entered COGO-Line-Line&#"},
    {117, "#Entered COGO-Distance-Offset&#"},
    {118, "#Entered COGO-Set Point by Dis-Off&#"},
    {119, "#Entered COGO-Extension&#"},
    {120, "#Road Principal Point&#"},
    {121, "#Road Stakeout Result&#"},
    {122, "#Road Cross Result&#"},
};

// The result is a string literal or null, so callers neither free nor copy it. Only codes 0, 10
// and 12 have a template, and code 0 ignores the variant.
const char* builtinTemplate(std::int32_t i_recordCode, std::uint8_t i_variant)
{
    switch (i_recordCode) {
    case 0:
        return "@W127";
    case 10: {
        std::int16_t kind = 0;
        const RcT retval = olmetGetSysShort(STA_BLOCK_DIGIT, &kind);
        QUARLO_ASSERT(RC_OK == retval);
        if (i_variant == 1) {
            return kind == 1 ? "(\"\",\"Zemf\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31,ID81,ID82,ID83,ID87"
                             : "(\"\",\"Zemf\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31,ID51,ID87,ID88";
        }
        // Any variant other than 1 lands here, so there is no invalid variant.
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

// Only the pointer is kept, so the table passed in must outlive its use; null puts the
// instrument's own back.
void setZemfOs(const ZemfOsS* i_pOs)
{
    s_pOs = i_pOs != nullptr ? i_pOs : &INSTRUMENT_OS;
}

std::int16_t selectOutputBlock(std::int32_t i_recordCode)
{
    for (const BlockNameS& block : BLOCK_NAMES) {
        if (block.m_lCode != i_recordCode) {
            continue;
        }
        // Built afresh each time: a changed short 135 counts from the next block.
        char name[48];
        // The table is const, so the digit goes into a copy. The longest name has 36 characters;
        // one over 47 would be cut and lose its "&#" ending.
        std::snprintf(name, sizeof(name), "%s", block.m_pName);
        const std::size_t length = std::strlen(name);
        if (length >= 2 && name[length - 2] == '&') {
            std::int16_t digit = 0;
            const RcT retval = olmetGetSysShort(STA_BLOCK_DIGIT, &digit);
            QUARLO_ASSERT(RC_OK == retval);
            // One character holds the digit, so only 0 to 9 give a numeral: with short 135 at 1,
            // code 10 selects "#Meas1#".
            name[length - 2] = static_cast<char>('0' + digit);
        }
        return static_cast<std::int16_t>(s_pOs->m_pfnSelectBlock(name));
    }
    return NO_TEMPLATE;
}

std::int16_t formatBuiltinZemf(char* o_pLine, std::uint16_t i_capacity, std::int32_t i_recordCode,
                               std::uint8_t i_variant)
{
    const char* const pcTemplate = builtinTemplate(i_recordCode, i_variant);
    // On this return o_pLine is left untouched, so the status must be checked before the line is
    // used.
    if (pcTemplate == nullptr) {
        return NO_TEMPLATE;
    }
    return static_cast<std::int16_t>(s_pOs->m_pfnFormat(pcTemplate, i_capacity, o_pLine));
}

// Takes the caller's own template, which is passed on without a null check, unlike the built-in
// path.
std::int16_t formatZemfTemplate(char* o_pLine, std::uint16_t i_capacity, const char* i_pTemplate)
{
    return static_cast<std::int16_t>(s_pOs->m_pfnFormat(i_pTemplate, i_capacity, o_pLine));
}
