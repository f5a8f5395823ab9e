#include "ioa/topcon/topcon.h"

#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr std::uint16_t STA_ANGLE_UNIT = 40;
constexpr std::uint16_t STA_DISTANCE_UNIT = 41;
constexpr std::int16_t ANGLE_UNIT_OF_RECORDS = 2;
constexpr std::int16_t DISTANCE_UNIT_METRE = 0;

bool setAndCheck(std::uint16_t i_id, std::int16_t i_value)
{
    RcT rc = olmetSetSysShort(i_id, i_value);
    QUARLO_ASSERT(RC_OK == rc);
    std::int16_t value = -1;
    rc = olmetGetSysShort(i_id, &value);
    QUARLO_ASSERT(RC_OK == rc);
    return rc == RC_OK && value == i_value;
}

} // namespace

bool topconSendRequested(bool /*i_bSend*/, double /*i_offset*/)
{
    // The record composer is not there yet: nothing goes out.
    return false;
}

bool topconInitUnits()
{
    const bool bAngle = setAndCheck(STA_ANGLE_UNIT, ANGLE_UNIT_OF_RECORDS);
    const bool bDistance = setAndCheck(STA_DISTANCE_UNIT, DISTANCE_UNIT_METRE);
    return bAngle && bDistance;
}
