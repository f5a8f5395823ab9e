/*
 * Wraps the instrument's numbered-value calls so that a failed access is reported through
 * QUARLO_ASSERT and the caller still gets something usable. Reads replace a failed result with 0,
 * the caller's default or an empty text, while writes hand the code back. Nothing is cached here,
 * so each call goes to the instrument layer again.
 */
#include "appl/com/com_sysval.h"

#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/wstring.h"
#include "plat/debug.h"

namespace {

// Temporary items carry no flag here.
constexpr std::uint8_t NO_FLAG = 255;

} // namespace

std::int16_t readStatusValue(std::uint16_t i_id)
{
    std::int16_t value = 0;
    const RcT retval = olmetGetSysShort(i_id, &value);
    // The assertion also yields its condition, so one test both reports the failure and selects
    // the fallback.
    if (!QUARLO_ASSERT(RC_OK == retval)) {
        return 0;
    }
    return value;
}

RcT writeStatusValue(std::uint16_t i_id, std::int16_t i_value)
{
    const RcT retval = olmetSetSysShort(i_id, i_value);
    QUARLO_ASSERT(RC_OK == retval);
    return retval;
}

double readDoubleValue(std::uint16_t i_id, std::int16_t i_mode, double i_default)
{
    double display = 0.0;
    double value = 0.0;
    const RcT retval = olmetGetSysDouble(i_id, i_mode, &display, &value);
    if (!QUARLO_ASSERT(RC_OK == retval)) {
        return i_default;
    }
    return value;
}

RcT writeDoubleValue(std::uint16_t i_id, double i_value)
{
    const RcT retval = olmetSetSysDouble(i_id, i_value, 0);
    QUARLO_ASSERT(RC_OK == retval);
    return retval;
}

// A missing item is reported as a failure too, so a mere test for existence has to call
// olmetGetTempValue itself.
double readTempNumber(std::uint16_t i_id, double i_default)
{
    const char* pText = nullptr;
    double display = 0.0;
    double value = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    const RcT retval = olmetGetTempValue(i_id, &pText, &display, &value, &unitType, &flag);
    if (!QUARLO_ASSERT(RC_OK == retval)) {
        return i_default;
    }
    return value;
}

RcT writeTempNumber(std::uint16_t i_id, double i_value, std::int32_t i_unitType)
{
    const RcT retval = olmetSetTempValue(i_id, nullptr, i_value, i_unitType, NO_FLAG, 0);
    QUARLO_ASSERT(RC_OK == retval);
    return retval;
}

SysTextS::SysTextS(std::uint16_t i_id)
{
    const RcT retval = olmetGetSysString(i_id, m_sz);
    if (!QUARLO_ASSERT(RC_OK == retval)) {
        // Drops whatever a failed read may have left in the buffer.
        m_sz[0] = '\0';
    }
    // Keeps index 17 as terminator, leaving 17 characters of text.
    m_sz[SIZE - 1] = '\0';
}

RcT writeTextValue(std::uint16_t i_id, const char* i_pcText)
{
    const RcT retval = olmetSetSysString(i_id, i_pcText);
    QUARLO_ASSERT(RC_OK == retval);
    return retval;
}

NarrowTextS::NarrowTextS(const WStringC& i_text)
{
    // Text that does not convert becomes empty, not a partial copy.
    if (!i_text.getString(m_sz, sizeof m_sz)) {
        m_sz[0] = '\0';
    }
}
