#include "appl/reh/reh_glob.h"

#include <cmath>
#include <numbers>

#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/esu/esu_appl.h"
#include "appl/reh/reh_appl.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace reh {

double read(std::uint16_t i_id, std::int16_t i_mode)
{
    return readMeasured(i_id, i_mode);
}

bool isDistanceAvailable()
{
    return readStatusValue(STA_DISTANCE_AVAILABLE) == 1;
}

PointingS pointingAt(double i_v)
{
    const double horiz = read(SYS_HORIZ_DIST, READ_MODE_PLAIN);
    const double measuredHz = read(SYS_HZ, READ_MODE_PLAIN);
    const double measuredV = read(SYS_V, READ_MODE_PLAIN);
    const double measuredSlope = read(SYS_SLOPE_DIST, READ_MODE_PLAIN);
    const double k = read(SYS_REFRACTION);
    if (!isSet(horiz) || !isSet(measuredHz) || !isSet(measuredV) || !isSet(measuredSlope) || !isSet(k) ||
        !isSet(i_v)) {
        return {HUGE_VAL, HUGE_VAL};
    }
    const double slope = FSMeasurementC::slopeForHorizDist(horiz, i_v, k);
    if (!isSet(slope)) {
        return {HUGE_VAL, HUGE_VAL};
    }
    const double rise = FSMeasurementC::reduceSight(i_v, slope, k).m_dHeightDiff -
                        FSMeasurementC::reduceSight(measuredV, measuredSlope, k).m_dHeightDiff;
    return {slope, rise, hzInFaceOf(measuredHz, measuredV, i_v)};
}

double hzInFaceOf(double i_hz, double i_v, double i_vFace)
{
    constexpr double HALF_CIRCLE = std::numbers::pi;
    constexpr double FULL_CIRCLE = 2.0 * HALF_CIRCLE;
    // Face II lies beyond the zenith angle of half a circle, as the field
    // book reduces a record.
    const bool bTurn = (i_v > HALF_CIRCLE) != (i_vFace > HALF_CIRCLE);
    return std::fmod(i_hz + (bTurn ? HALF_CIRCLE : 0.0) + FULL_CIRCLE, FULL_CIRCLE);
}

bool isTrackingMode()
{
    const std::int16_t mode = readStatusValue(STA_EDM_MODE);
    return mode == 5 || mode == 9;
}

void writePointId(const WStringC& i_id)
{
    const RcT rc = olmetSetSysString(SYS_POINT_ID, NarrowTextS(i_id).m_sz);
    QUARLO_ASSERT(RC_OK == rc);
}

bool recordReference(const WStringC& i_ptId, WStringC& o_recPtId, double& o_heightDiff, bool i_bMeasure)
{
    if (i_bMeasure ? !measureDistance(0) : !isDistanceAvailable()) {
        // A failed measurement was shown by its own box; REC without a
        // distance says so rather than doing nothing without a word.
        if (!i_bMeasure) {
            ErrMsg6070C().runModal();
        }
        return false;
    }
    // A reference the job refused (box 6040) is no reference: nothing is
    // measured from it and its id is not taken as recorded.
    const double heightDiff = read(SYS_HEIGHT_DIFF);
    WStringC recPtId = i_ptId;
    if (!recordMeasurement(RehApplC::APPL_ID, 0, false, recPtId, nullptr, false, true, true)) {
        return false;
    }
    o_heightDiff = heightDiff;
    o_recPtId = recPtId;
    writePointId(o_recPtId);
    return true;
}

void replaceBy(CommandC*& io_rpCmd, DialogAdgC* i_pDlg, RehApplC* i_pAppl)
{
    if (answerDlgCmd(i_pDlg, DlgCmdC::MD_REPLACE, io_rpCmd)) {
        static_cast<DlgCmdC*>(io_rpCmd)->setReceiver(i_pAppl);
    }
}

void startEdmSetup(CommandC*& io_rpCmd)
{
    const bool bStarted = answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd);
    QUARLO_ASSERT(bStarted);
}

} // namespace reh
