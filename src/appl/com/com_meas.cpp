#include "appl/com/com_meas.h"

#include <cmath>

#include "appl/com/com_msg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/retcodes.h"
#include "plat/debug.h"

namespace {

// An angle-only result, like TMC_ANGLE_NO_FULL_CORR.
constexpr RcT TMC_ANGLE_ONLY = 1289;

// Temporary item: 0.0 while the error of the latest measurement has not
// been shown, 1.0 once it has.
constexpr std::uint16_t TMP_DIST_ERROR_REPORTED = 1001;
constexpr std::int32_t UNIT_TYPE_REPORT_FLAG = 3;
// What the measurement status query is asked for: the distance's code.
constexpr std::int16_t MEAS_STATUS_DISTANCE = 2;

bool isUsable(RcT i_rc)
{
    switch (i_rc) {
    case RC_OK:
    case TMC_NO_FULL_CORRECTION:
    case TMC_ACCURACY_GUARANTEE:
    case TMC_ANGLE_OK:
    case TMC_ANGLE_NO_FULL_CORR:
    case TMC_ANGLE_ONLY:
        return true;
    default:
        return false;
    }
}

void reportDistanceError(RcT i_rc)
{
    const char* pText = nullptr;
    double display = 0.0;
    double reported = 0.0;
    std::int32_t unitType = 0;
    std::uint8_t flag = 0;
    // A flag that cannot be read counts as not reported.
    if (olmetGetTempValue(TMP_DIST_ERROR_REPORTED, &pText, &display, &reported, &unitType, &flag) != RC_OK) {
        reported = 0.0;
    }
    if (reported != 0.0) {
        return;
    }
    const RcT retval = olmetSetTempValue(TMP_DIST_ERROR_REPORTED, nullptr, 1.0, UNIT_TYPE_REPORT_FLAG, 0, 0);
    QUARLO_ASSERT(RC_OK == retval);
    std::uint16_t code = 0;
    RcT rc = i_rc;
    if (olmetGetMeasStatus(MEAS_STATUS_DISTANCE, &code) == RC_OK) {
        rc = code;
    }
    ErrMsg6000C box(rc);
    box.runModal();
}

} // namespace

bool readMeasuredValue(std::int16_t i_id, std::int16_t i_mode, double* o_pDisplay, double* o_pValue)
{
    const RcT rc = olmetGetSysDouble(static_cast<std::uint16_t>(i_id), i_mode, o_pDisplay, o_pValue);
    if (isUsable(rc)) {
        return true;
    }
    if (rc == TMC_DIST_ERROR) {
        reportDistanceError(rc);
    }
    *o_pDisplay = HUGE_VAL;
    *o_pValue = HUGE_VAL;
    return false;
}
