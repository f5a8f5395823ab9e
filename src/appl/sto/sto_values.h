// The reads and unset tests that the stake-out and construction engines
// share. HUGE_VAL is a value that is not set.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace sto {

inline bool isSet(double i_value)
{
    return i_value < HUGE_VAL;
}

inline bool allSet(std::initializer_list<double> i_values)
{
    for (double v : i_values) {
        if (!isSet(v)) {
            return false;
        }
    }
    return true;
}

// One read of double i_id in access mode i_mode; HUGE_VAL when the OS does
// not answer RC_OK.
bool readValue(std::uint16_t i_id, std::int16_t i_mode, double& o_value);
// The same with the repeated read of the measuring routines.
bool readValueRetry(std::uint16_t i_id, std::int16_t i_mode, double& o_value);

} // namespace sto
