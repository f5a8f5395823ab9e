// The reads and unset tests that the stake-out and construction engines
// share. HUGE_VAL is a value that is not set.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "appl/com/com_sysval.h"

namespace sto {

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

// One value of a measurement to read: its id and access mode, whether the
// measuring routines' repeated read is used, and where it goes (none: read
// for what the OS answers only).
struct ValueReadS {
    std::uint16_t m_id;
    std::int16_t m_mode;
    bool m_bRetry;
    double* m_pValue;
};
constexpr bool ONCE = false;
constexpr bool RETRY = true;

// Reads every value in order, whatever the reads before it gave, as the
// engines capture a measurement; true when each was answered RC_OK.
bool readValues(std::initializer_list<ValueReadS> i_reads);

} // namespace sto
