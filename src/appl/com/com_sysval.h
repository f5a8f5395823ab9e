// Reads and writes of the instrument's numbered values as the common
// services make them: a failed access is reported ("RC_OK == retval") and
// the caller goes on with what it has.
#pragma once

#include <cstdint>

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/retcodes.h"

class WStringC;

// The status value, 0 when it cannot be read.
std::int16_t readStatusValue(std::uint16_t i_id);
RcT writeStatusValue(std::uint16_t i_id, std::int16_t i_value);
// The internal value of a double; i_default when it cannot be read.
double readDoubleValue(std::uint16_t i_id, std::int16_t i_mode, double i_default = 0.0);
// Stores the value as it is (no conversion from the display unit).
RcT writeDoubleValue(std::uint16_t i_id, double i_value);
// A temporary item holding a number; i_default when it cannot be read.
double readTempNumber(std::uint16_t i_id, double i_default = 0.0);
RcT writeTempNumber(std::uint16_t i_id, double i_value, std::int32_t i_unitType);

// A text value as read; empty when it cannot be read.
struct SysTextS {
    // Text values hold at most 17 characters.
    static constexpr int SIZE = 18;
    explicit SysTextS(std::uint16_t i_id);
    char m_sz[SIZE] = {};
};
RcT writeTextValue(std::uint16_t i_id, const char* i_pcText);

// An 8-bit copy of a text of at most 17 characters; empty when it does not
// narrow.
struct NarrowTextS {
    explicit NarrowTextS(const WStringC& i_text);
    char m_sz[SysTextS::SIZE] = {};
};
