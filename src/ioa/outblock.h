// Output blocks of the built-in Zemf format: the instrument OS lays a record
// out as a block from the current data words; where it has no block of its
// own, its formatter is handed one of the built-in templates.
#pragma once

#include <cstdint>

// Has the OS formatter fill the line buffer (of i_capacity bytes) from the
// built-in template of the record code: code 0, 10 (the variant and system
// short 135 choose among four) and 12. Answers 10 for any other code without
// asking the OS, else the formatter's answer (0: the line is in the buffer).
std::int16_t formatBuiltinZemf(char* o_pLine, std::uint16_t i_capacity, std::int32_t i_recordCode,
                               std::uint8_t i_variant);
