// An instrument OS that can neither output a Zemf block nor format a Zemf
// template, for the tests of what the programs do when a record cannot go out.
#pragma once

#include "ioa/outblock.h"

namespace support {

inline const ZemfOsS NO_ZEMF_OS = {[](const char*) { return RcT{RC_NOT_IMPL}; },
                                   [](const char*, std::uint16_t, char*) { return RcT{RC_NOT_IMPL}; }};

} // namespace support
