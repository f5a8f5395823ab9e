/*
 * Turns pairs of ppm terms, read from the system values or from a stored corrections record, into
 * one scale factor through ppmFactorOf, with HUGE_VAL standing for unset.
 */
#include "appl/com/com_ppm.h"

#include <cmath>

#include "appl/com/com_sysval.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/olmetiwrp.h"

namespace {

constexpr double PER_MILLION = 1e-6;

} // namespace

double ppmFactorOf(double i_dPpm523, double i_dPpm524)
{
    if (!isSet(i_dPpm523) || !isSet(i_dPpm524)) {
        return HUGE_VAL;
    }
    // The terms add before scaling: 12 and -2 give 1.00001, so a distance of 1000 becomes 1000.01.
    return 1.0 + (i_dPpm523 + i_dPpm524) * PER_MILLION;
}

double ppmFactorInForce()
{
    double display = HUGE_VAL;
    double ppm523 = HUGE_VAL;
    double ppm524 = HUGE_VAL;
    if (olmetGetSysDouble(SYS_EDM_PPM, READ_MODE_STORED, &display, &ppm523) != RC_OK ||
        olmetGetSysDouble(SYS_SCALE_PPM, READ_MODE_STORED, &display, &ppm524) != RC_OK) {
        return HUGE_VAL;
    }
    return ppmFactorOf(ppm523, ppm524);
}

double refractionInForce()
{
    constexpr double START_REFRACTION = 0.13;
    double display = HUGE_VAL;
    double k = HUGE_VAL;
    if (olmetGetSysDouble(SYS_REFRACTION, READ_MODE_STORED, &display, &k) != RC_OK || !isSet(k)) {
        return START_REFRACTION;
    }
    return k;
}

double ppmFactorAt(const FSAddressC& i_recId)
{
    FSAddressC corrections;
    FSCorrectionsC record;
    if (!FSFieldBookC::findRelated(i_recId, FSItemC::FS_CORRECTIONS, corrections) || !record.restore(corrections)) {
        return 1.0;
    }
    const double factor = ppmFactorOf(record.getPpm523(), record.getPpm524());
    // A record with an unset term counts as no ppm, so callers can multiply without a check;
    // ppmFactorInForce hands the unset value on instead.
    return isSet(factor) ? factor : 1.0;
}
