/*
 * Reads instrument values singly or as a list, turning any answer other than RC_OK into HUGE_VAL
 * so that callers need not keep a stale number apart.
 */
#include "appl/com/sto_values.h"

#include "appl/com/com_meas.h"
#include "lib_mmi/olmetiwrp.h"

namespace sto {

bool readValue(std::uint16_t i_id, std::int16_t i_mode, double& o_value)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    // The call delivers two numbers; the display one is dropped and the other is handed on.
    const bool bOk = olmetGetSysDouble(i_id, i_mode, &display, &value) == RC_OK;
    o_value = bOk ? value : HUGE_VAL;
    return bOk;
}

bool readValueRetry(std::uint16_t i_id, std::int16_t i_mode, double& o_value)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    const bool bOk = getDoubleValueRetry(static_cast<std::int16_t>(i_id), i_mode, &display, &value) == RC_OK;
    o_value = bOk ? value : HUGE_VAL;
    return bOk;
}

bool readValues(std::initializer_list<ValueReadS> i_reads)
{
    bool bOk = true;
    for (const ValueReadS& read : i_reads) {
        double unused = HUGE_VAL;
        double& value = read.m_pValue != nullptr ? *read.m_pValue : unused;
        // The &= does not short-circuit, so a failed read spoils the result but the later reads
        // still take place.
        bOk &= read.m_bRetry ? readValueRetry(read.m_id, read.m_mode, value) : readValue(read.m_id, read.m_mode, value);
    }
    return bOk;
}

} // namespace sto
