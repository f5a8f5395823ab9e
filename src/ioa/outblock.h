// Output blocks of the built-in Zemf format: the instrument OS lays a record
// out as a block from the current data words; where it has no block of its
// own, its formatter is handed one of the built-in templates.
#pragma once

#include <cstdint>

#include "lib_mmi/retcodes.h"

// Asks the OS to select the output block of the record code: its name with
// the digit '0' + system short 135 in place of the '&' before the closing
// '#'. Answers 10 for a code without a block, without asking the OS, else
// the OS's answer (0: the block was produced).
std::int16_t selectOutputBlock(std::int32_t i_recordCode);

// Has the OS formatter fill the line buffer (of i_capacity bytes) from the
// built-in template of the record code: code 0, 10 (the variant and system
// short 135 choose among four) and 12. Answers 10 for any other code without
// asking the OS, else the formatter's answer (0: the line is in the buffer).
std::int16_t formatBuiltinZemf(char* o_pLine, std::uint16_t i_capacity, std::int32_t i_recordCode,
                               std::uint8_t i_variant);

// Has the OS formatter fill the line buffer from a template of the caller's.
std::int16_t formatZemfTemplate(char* o_pLine, std::uint16_t i_capacity, const char* i_pTemplate);

// The two OS services behind these, replaceable by a test double; none
// puts the instrument OS's own back.
struct ZemfOsS {
    RcT (*m_pfnSelectBlock)(const char* i_pBlockName);
    RcT (*m_pfnFormat)(const char* i_pTemplate, std::uint16_t i_capacity, char* o_pLine);
};
void setZemfOs(const ZemfOsS* i_pOs);
