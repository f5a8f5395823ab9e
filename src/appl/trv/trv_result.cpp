/*
 * Shows the closure of a traverse and, on request, spreads its misclosure over the stations. A
 * softkey leads to runAdjustment, which walks the stations forward or backward and carries
 * azimuth, point and length from one to the next. Each step reads the station's observations,
 * works out its corrections and plans result rows and points in memory. Only when the whole walk
 * succeeds does storeAdjustment write the plan in its order and then delete what it replaces.
 * loadClosureResult must run first, because the walk reads the records and fields it fills.
 */
#include "appl/trv/trv_result.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

#include "appl/com/com_func.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_geo.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_fld/blockman.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT ADG_BUSY = 21;
// Ratios above this are cut to it in loadClosureResult, so that a very small misclosure, or a
// ratio that is HUGE_VAL, still lies within the range of the precision fields.
constexpr double MAX_RATIO = 100000000.0;
constexpr double MAX_STATIONS = 30.0;
// A slope distance shorter than this is treated like a missing one where m_dstLastLegSlope can
// stand in for it.
constexpr double MIN_DISTANCE = 1e-6;

// HUGE_VAL marks a value that is missing. The helpers here test their inputs before the
// arithmetic, so one missing input gives a missing result and not a number that looks plausible.
double sum(double i_a, double i_b)
{
    return isSet(i_a) && isSet(i_b) ? i_a + i_b : HUGE_VAL;
}

// Used on coordinates on their way into a record. The walk itself carries its points unrounded, so
// rounding does not add up from leg to leg.
double round3(double i_dValue)
{
    return isSet(i_dValue) ? trvRound(i_dValue, 3) : HUGE_VAL;
}

double horiz(double i_dstSlope, double i_angV)
{
    return isSet(i_dstSlope) && isSet(i_angV) ? trvHorizDist(i_dstSlope, i_angV) : HUGE_VAL;
}

// A measured length on the grid.
double grid(double i_dst, double i_dScale)
{
    return isSet(i_dst) && isSet(i_dScale) ? i_dst * i_dScale : HUGE_VAL;
}

// A length on the grid as the instrument measures it: before the ppm.
double measured(double i_dst, double i_dScale)
{
    // Undoes grid: with a factor of 1.00002 a grid length of 100.002 comes back as 100.0. A factor
    // of zero gives a missing value instead of a division.
    return isSet(i_dst) && isSet(i_dScale) && i_dScale != 0.0 ? i_dst / i_dScale : HUGE_VAL;
}

// Azimuth and slope distance from i_a to i_b.
void inverse(const TrvPointS& i_a, const TrvPointS& i_b, double& o_angAzi, double& o_dstSlope)
{
    // Preset so that the results count as missing unless trvInverse writes them.
    double angZenith = HUGE_VAL;
    o_angAzi = HUGE_VAL;
    o_dstSlope = HUGE_VAL;
    trvInverse(i_a.m_ad, i_b.m_ad, &o_angAzi, &angZenith, &o_dstSlope);
}

void setCoords(FSTrvMeasC& io_meas, const TrvPointS& i_point)
{
    io_meas.setEast(round3(i_point.m_ad[TRV_E]));
    io_meas.setNorth(round3(i_point.m_ad[TRV_N]));
    io_meas.setHeight(round3(i_point.m_ad[TRV_H]));
}

} // namespace

TrvClosureResultDlgC::TrvClosureResultDlgC(TraverseApplC* i_pTrvAppl)
    : TrvDialogC(DIALOG_ID, i_pTrvAppl, UserCmdC::CMD_TRV_RESULT,
                 {getClassName(), "CMD_TRV_RESULT", "handleClosureResultDlgCmd"}),
      m_cmdResult(UserCmdC::CMD_TRV_RESULT, 0), m_trvIdAdg(ADG_TRV_ID, &m_strTrvId, nullptr),
      m_operatorAdg(ADG_OPERATOR, &m_strOperator, nullptr),
      m_numStationsAdg(ADG_NUM_STATIONS, &m_dNumStations, nullptr),
      m_totalLengthAdg(ADG_TOTAL_LENGTH, &m_dstTotalLength, nullptr),
      m_linMisClAdg(ADG_LIN_MISCL, &m_dstLinMisCl, nullptr),
      m_heightMisClAdg(ADG_HEIGHT_MISCL, &m_dstHeightMisCl, nullptr),
      m_aziMisClAdg(ADG_AZI_MISCL, &m_angAziMisCl, nullptr), m_misClEAdg(ADG_MISCL_E, &m_dstMisClE, nullptr),
      m_misClNAdg(ADG_MISCL_N, &m_dstMisClN, nullptr), m_misClHAdg(ADG_MISCL_H, &m_dstMisClH, nullptr),
      m_relPrecisionAdg(ADG_REL_PRECISION, &m_dRelPrecision, nullptr),
      m_relPrecisionHAdg(ADG_REL_PRECISION_H, &m_dRelPrecisionH, nullptr), m_skResult(ADG_SOFTKEYS)
{
    m_cmdResult.setSubCode(m_nSubCode);
    m_numStationsAdg.setRange(0.0, MAX_STATIONS);
    m_relPrecisionAdg.setRange(0.0, MAX_RATIO);
    m_relPrecisionHAdg.setRange(0.0, MAX_RATIO);
    // The three softkeys send the same command, so the handler cannot tell them apart by it and
    // asks the softkey bar for the last id instead.
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_MENU, SK_ADJUST, SK_ASK}) {
        m_skResult.addSoftkey(softkey, &m_cmdResult);
    }
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
TrvClosureResultDlgC::~TrvClosureResultDlgC()
{
    destroyView();
}

bool TrvClosureResultDlgC::isValid() const
{
    return TrvDialogC::isValid() && m_trvIdAdg.isValid() && m_operatorAdg.isValid() && m_numStationsAdg.isValid() &&
           m_totalLengthAdg.isValid() && m_linMisClAdg.isValid() && m_heightMisClAdg.isValid() &&
           m_aziMisClAdg.isValid() && m_misClEAdg.isValid() && m_misClNAdg.isValid() && m_misClHAdg.isValid() &&
           m_relPrecisionAdg.isValid() && m_relPrecisionHAdg.isValid() && m_skResult.isValid();
}

// The pointer is tested first because the other conditions read through it. job() and
// loadClosureResult use it without a test of their own.
bool TrvClosureResultDlgC::dataValid() const
{
    return m_pTrvGlob != nullptr && m_pTrvGlob->m_strJobName[0] != '\0' && m_pTrvGlob->m_recIdCurrTrv.isValid() &&
           m_pTrvGlob->m_recIdCurrTrvResult.isValid();
}

// Points into the shared global state and is no copy: it follows when the job name there changes.
const char* TrvClosureResultDlgC::job() const
{
    return m_pTrvGlob->m_strJobName;
}

// ---------------------------------------------------------------------------
// The dialog

void TrvClosureResultDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A key that has already been turned into a command passes; only one without a command is
    // refused.
    if (io_rpCmd == nullptr) {
        trvRefuseKey(i_pEvt, io_rpCmd);
    }
}

void TrvClosureResultDlgC::handleClosureResultDlgCmd(CommandC*& io_rpCmd)
{
    // Commands that do not come from the softkey bar stay as they are, sub-code included.
    if (io_rpCmd->getSender() != &m_skResult) {
        return;
    }
    switch (m_skResult.getLastSoftkeyId()) {
    case SK_MENU:
        setSubCode(io_rpCmd, SUB_MENU);
        return;
    case SK_ADJUST:
        // SUB_ADJUSTED does not prove a good adjustment: runAdjustment also returns true after a
        // computation that failed with a message. Whether the results count is in
        // m_bIsAdjResultValid. SUB_STAY follows when the job refused the records.
        setSubCode(io_rpCmd, runAdjustment() ? SUB_ADJUSTED : SUB_STAY);
        return;
    case SK_ASK:
        m_nSubCode = SUB_STAY;
        // The command goes on in the dialog's own name. With the softkey bar as its sender, this
        // handler would take it for a new key press if it came by again.
        io_rpCmd->setSender(this);
        setSubCode(io_rpCmd, askForAdjustment() ? SUB_ADJUSTED : SUB_STAY);
        return;
    default:
        return;
    }
}

void TrvClosureResultDlgC::loadClosureResult()
{
    // A current traverse is required, with a valid record id and a number from 0 up. A missing
    // closure result is tolerated below.
    TrvGlobalC& glob = *m_pTrvGlob;
    QUARLO_ASSERT(glob.m_recIdCurrTrv.isValid() && glob.m_sCurrTrvNr >= 0);
    m_fsCurrTrv.restore(glob.m_recIdCurrTrv);
    if (!glob.m_recIdCurrTrvResult.isValid() || !m_fsCurrTrvResult.restore(glob.m_recIdCurrTrvResult)) {
        // Without a readable result the record is emptied, so the figures of a traverse shown
        // before cannot remain in the fields.
        m_fsCurrTrvResult.clear();
    }
    refreshJob();
    m_strTrvId = WStringC(m_fsCurrTrv.getTrvId());
    m_strOperator = WStringC(m_fsCurrTrv.getOperator());
    const FSTrvClosureResultC& r = m_fsCurrTrvResult;
    m_dNumStations = r.getNumStations();
    m_dstTotalLength = r.getTotalLength();
    m_dstLinMisCl = r.getLinearMisCl();
    // The third misclosure feeds two fields, this one and the height component m_dstMisClH below.
    m_dstHeightMisCl = r.getThirdMisCl();
    m_angAziMisCl = r.getAziMisCl();
    m_dstMisClE = r.getMisClE();
    m_dstMisClN = r.getMisClN();
    m_dstMisClH = r.getThirdMisCl();
    m_dRelPrecision = std::min<double>(r.getLinearRatio(), MAX_RATIO);
    m_dRelPrecisionH = std::min<double>(r.getThirdRatio(), MAX_RATIO);
    // Zero and not HUGE_VAL: storeTargets may take this as the length of an unmeasured leg, and a
    // missing value there would end the walk with TRV_RC_NO_DIST. adjustLastStation replaces it
    // when it can compute the closing leg.
    m_dstLastLegSlope = 0.0;
}

void TrvClosureResultDlgC::refreshJob()
{
    m_pTrvGlob->refreshJobData();
}

bool TrvClosureResultDlgC::askForAdjustment()
{
    olmetBeepNormal();
    // Only the answer 1 starts the adjustment; the short circuit leaves everything untouched on
    // any other.
    return trvShowBox<TrvMakeAdjOrNotDlgC>() == 1 && runAdjustment();
}

bool TrvClosureResultDlgC::runAdjustment()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    // A repeated request succeeds without a new walk, so a traverse already adjusted does not get
    // a second set of results.
    if (glob.m_bIsTrvAdjusted) {
        return true;
    }
    const TrvRcT rc = computeAdjustment();
    if (rc == TRV_RC_OK) {
        glob.m_bIsTrvAdjusted = true;
        glob.m_bIsAdjResultValid = true;
        return true;
    }
    // The job refused the adjustment (its box is shown): nothing of it went
    // in, so the closure and whatever an earlier adjustment left stay.
    if (rc == TRV_RC_STORE) {
        return false;
    }
    // The remaining codes mean that the walk could not be computed. The user is told and the
    // result marked invalid, yet true is returned, so the dialog moves on as after a success.
    trvShowResultBox(rc);
    glob.m_bIsAdjResultValid = false;
    return true;
}

// Runs the walk and then the storing, and keeps the two apart: a walk that fails half way has only
// filled the plan, which is dropped, so the job sees nothing of it. The plan is emptied before the
// walk, so that old rows cannot be stored again, and after it whatever the outcome.
TrvRcT TrvClosureResultDlgC::computeAdjustment()
{
    clearPlanned();
    TrvRcT rc = walkAdjustment();
    if (rc == TRV_RC_OK && !storeAdjustment()) {
        rc = TRV_RC_STORE;
    }
    clearPlanned();
    return rc;
}

// The three lists belong together: m_planned holds one flag for each planned record, true for a
// point and false for an observation. Clearing only some of them would make storeAdjustment index
// the others wrongly.
void TrvClosureResultDlgC::clearPlanned()
{
    m_planned.clear();
    m_plannedMeas.clear();
    m_plannedPoints.clear();
}

TrvRcT TrvClosureResultDlgC::walkAdjustment()
{
    trvShowBox<TrvCmpAdjMeasNowDlgC>();
    {
        BusyStateAdgC busy(ADG_BUSY);
        busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    }
    const std::int16_t sTrvNo = m_pTrvGlob->m_sCurrTrvNr;
    // Station numbers count from 0, so the number of stations is the last number plus one: a last
    // station 4 means five stations, and -1 means none.
    const std::int16_t sNumStn = static_cast<std::int16_t>(getLastStationNo(job(), sTrvNo) + 1);
    if (sNumStn <= 0) {
        return TRV_RC_NO_STATION;
    }
    const TrvCaseT sCase = trvSelectCase(m_fsCurrTrv, m_fsCurrTrvResult);
    // Case 0 stands for no case that fits, so there is no rule for the walk to follow.
    if (sCase == 0) {
        return TRV_RC_UNKNOWN;
    }
    if (!trvIsForwardCase(sCase)) {
        return adjustBackward(sTrvNo, sCase, sNumStn);
    }
    // Only case 2 needs its azimuth worked out beforehand, from the end points. In the other
    // forward cases adjustFirstStation derives the opening azimuth itself and overwrites the one
    // passed in.
    TrvWalkS walk;
    if (sCase == 2) {
        const TrvRcT rc = trvOrientByEndPoints(*m_pTrvGlob, m_fsCurrTrv, m_fsCurrTrvResult, sTrvNo, sNumStn, walk);
        if (rc != TRV_RC_OK) {
            return rc;
        }
    }
    return adjustForward(sTrvNo, sCase, sNumStn, walk.m_angAzi);
}

// ---------------------------------------------------------------------------
// The walks

TrvRcT TrvClosureResultDlgC::adjustForward(std::int16_t i_sTrvNo, TrvCaseT i_case, std::int16_t i_sNumStn,
                                           double i_angAzi)
{
    m_pTrvGlob->m_sAdjustCase = i_case;
    return adjustWalk(i_sTrvNo, i_case, i_sNumStn, i_angAzi, true);
}

TrvRcT TrvClosureResultDlgC::adjustBackward(std::int16_t i_sTrvNo, TrvCaseT i_case, std::int16_t i_sNumStn)
{
    // No azimuth is known beforehand going backward; the first station step sets it.
    return adjustWalk(i_sTrvNo, i_case, i_sNumStn, HUGE_VAL, false);
}

// A traverse of one station is done by the first station step in either
// direction, which stores the station's observations and its far point; a
// last station step after it would take that far point for the station.
TrvRcT TrvClosureResultDlgC::adjustWalk(std::int16_t i_sTrvNo, TrvCaseT i_case, std::int16_t i_sNumStn,
                                        double i_angAzi, bool i_bForward)
{
    // Azimuth, carried point and length pass from step to step: the direction of the leg just
    // taken, the point it reaches and the grid length so far. Each step builds on what the one
    // before left, so the stations cannot be taken out of order.
    double angAzi = i_angAzi;
    TrvPointS carried;
    double dstLength = HUGE_VAL;
    FSTrvStationInfoC stn;
    for (std::int16_t step = 0; step < i_sNumStn; ++step) {
        // With four stations, step 1 is station 1 going forward and station 2 going backward.
        const auto i = static_cast<std::int16_t>(i_bForward ? step : i_sNumStn - 1 - step);
        if (!findStationInfo(job(), i_sTrvNo, i, stn)) {
            return TRV_RC_NO_STN;
        }
        TrvRcT rc = TRV_RC_OK;
        if (step == 0) {
            rc = adjustFirstStation(stn, i_case, angAzi, carried, dstLength);
        } else if (step < i_sNumStn - 1) {
            rc = adjustMiddleStation(stn, i_case, angAzi, carried, dstLength);
        } else {
            rc = adjustLastStation(stn, i_case, angAzi, carried, dstLength);
        }
        if (rc != TRV_RC_OK) {
            return rc;
        }
    }
    return TRV_RC_OK;
}

// Collects what the walk needs at one station. m_near is the sight it comes from and m_far the one
// it goes to: backsight and foresight going forward, the other way round going backward. Distance
// and scale factor belong to the leg ahead, the vertical angle to the far sight of this station.
TrvRcT TrvClosureResultDlgC::observationsOf(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, ObsS& o_obs) const
{
    const std::int16_t sTrvNo = i_stn.getTrvNo();
    const std::int16_t sStnNo = i_stn.getStnNo();
    if (trvIsForwardCase(i_case)) {
        const TrvRcT rc = getLeftAngle(job(), sTrvNo, sStnNo, i_stn.getBkSgtId(), i_stn.getForeSgtId(), 0.0,
                                       o_obs.m_angLeft, o_obs.m_near, o_obs.m_far);
        o_obs.m_dstSlope = o_obs.m_far.getSlopeDist();
        o_obs.m_dScale = trvPpmFactor(o_obs.m_far);
        o_obs.m_angV = o_obs.m_far.getV();
        return rc;
    }
    // Going backward, the leg ahead was measured from its other end, so its distance is read from
    // the foresight of the station numbered one lower. The angle computed along with it is not
    // used.
    if (sStnNo >= 1) {
        FSTrvStationInfoC prev;
        if (!findStationInfo(job(), sTrvNo, static_cast<std::int16_t>(sStnNo - 1), prev)) {
            return TRV_RC_NO_STN;
        }
        double angUnused = HUGE_VAL;
        FSTrvMeasC prevBkSgt;
        FSTrvMeasC prevForeSgt;
        const TrvRcT rc = getLeftAngle(job(), sTrvNo, prev.getStnNo(), prev.getBkSgtId(), prev.getForeSgtId(), 0.0,
                                       angUnused, prevBkSgt, prevForeSgt);
        if (rc != TRV_RC_OK) {
            return rc;
        }
        o_obs.m_dstSlope = prevForeSgt.getSlopeDist();
        o_obs.m_dScale = trvPpmFactor(prevForeSgt);
    } else {
        // Station 0 has no station before it, so the distance comes from its own target 0 and must
        // be there.
        FSTrvMeasC first;
        if (!findReducedMeasByTarget(job(), sTrvNo, sStnNo, 0, first)) {
            return TRV_RC_NO_MEAS;
        }
        if (!isSet(first.getSlopeDist())) {
            return TRV_RC_NO_DIST;
        }
        o_obs.m_dstSlope = first.getSlopeDist();
        o_obs.m_dScale = trvPpmFactor(first);
    }
    const TrvRcT rc = getLeftAngle(job(), sTrvNo, sStnNo, i_stn.getForeSgtId(), i_stn.getBkSgtId(), 0.0,
                                   o_obs.m_angLeft, o_obs.m_near, o_obs.m_far);
    o_obs.m_angV = o_obs.m_far.getV();
    return rc;
}

TrvRcT TrvClosureResultDlgC::nextPoint(const FSTrvStationInfoC& i_stn, const ObsS& i_obs, double i_angAzi,
                                       double i_dstCorr, const TrvPointS& i_pos, TrvPointS& o_carried,
                                       double& io_dstLength)
{
    const double dstSlope = i_obs.m_dstSlope;
    // Taken from the distance without its correction, as the leg's weight in the compass rule.
    const double dstHoriz = trvGridHoriz(dstSlope, i_obs.m_angV, i_obs.m_dScale);
    TrvPointS next = trvPolar(i_pos, i_angAzi, i_obs.m_angV, sum(dstSlope, i_dstCorr), i_obs.m_dScale,
                              trvDiff(i_stn.getInstrHeight(), i_obs.m_far.getReflectorHeight()));
    // The compass rule: each leg takes its share of the misclosure.
    if (isSet(m_dstMisClN) && isSet(m_dstMisClE) && isSet(dstHoriz) && isSet(m_dstTotalLength)) {
        // A leg of 100 in a traverse of 500 with a north misclosure of 0.05 moves the point by 100
        // * 0.05 / 500 = 0.01 against the misclosure. If a figure is missing, the point stays
        // where the polar step put it. The height is not corrected here.
        next.m_ad[TRV_N] = trvDiff(next.m_ad[TRV_N], dstHoriz * m_dstMisClN / m_dstTotalLength);
        next.m_ad[TRV_E] = trvDiff(next.m_ad[TRV_E], dstHoriz * m_dstMisClE / m_dstTotalLength);
    }
    o_carried = next;
    // The length grows by the measured distance on the grid, without the correction.
    // adjustTraverse uses it to weigh the share at the next station.
    io_dstLength = sum(io_dstLength, grid(dstSlope, i_obs.m_dScale));
    return TRV_RC_OK;
}

// Only plans the point; the job receives it in storeAdjustment. Later steps that ask fixedPoint
// for this id get the rounded coordinates.
TrvRcT TrvClosureResultDlgC::storePoint(const char* i_pPtId, const TrvPointS& i_point)
{
    FSFixedPointC point;
    point.setPtId(i_pPtId);
    point.setEast(round3(i_point.m_ad[TRV_E]));
    point.setNorth(round3(i_point.m_ad[TRV_N]));
    point.setHeight(round3(i_point.m_ad[TRV_H]));
    planAdjPoint(point);
    return TRV_RC_OK;
}

// Opens the walk: finds the reference sight and the station's position, derives the azimuth by
// which the walk arrives at the station, turns it by the left angle into the first leg and plans
// the rows and new points. It leaves azimuth, carried point and length ready for the next step.
TrvRcT TrvClosureResultDlgC::adjustFirstStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double& io_angAzi,
                                                TrvPointS& io_carried, double& io_dstLength)
{
    TrvRcT rc = TRV_RC_OK;
    TrvPointS ref;
    // The reference is the sight at the end where the walk begins: the backsight in the forward
    // cases listed, the foresight of the final station in the backward ones.
    const bool bRefBkSgt = (i_case == 1 || i_case == 2 || i_case == 3 || i_case == 5 || i_case == 13) &&
                           m_fsCurrTrv.isBkSgtCrdValid();
    const bool bRefForeSgt = (i_case == 4 || i_case == 6 || i_case == 14) && m_fsCurrTrvResult.isForeSgtCrdValid();
    if ((bRefBkSgt && !fixedPoint(i_stn.getBkSgtId(), ref, rc)) ||
        (bRefForeSgt && !fixedPoint(i_stn.getForeSgtId(), ref, rc))) {
        return rc;
    }
    TrvPointS pos;
    const bool bFstKnown = (i_case == 1 || i_case == 3 || i_case == 5 || i_case == 7 || i_case == 9 || i_case == 11 ||
                            i_case == 13) &&
                           m_fsCurrTrv.isFstStnCrdValid();
    const bool bFnlKnown = (i_case == 4 || i_case == 6 || i_case == 8 || i_case == 12 || i_case == 14) &&
                           m_fsCurrTrvResult.isFnlStnCrdValid();
    if ((bFstKnown || bFnlKnown) && !fixedPoint(i_stn.getStnId(), pos, rc)) {
        return rc;
    }
    // The length starts as a missing value in adjustWalk; without this zero the later sums would
    // stay missing.
    io_dstLength = 0.0;
    double angOpening = HUGE_VAL;
    double dstUnused = HUGE_VAL;
    switch (i_case) {
    case 2:
        angOpening = io_angAzi;
        break;
    case 7:
    case 9:
    case 11:
        // The start azimuth runs from the station to its sight, while the walk needs the direction
        // in which it arrives, from the sight to the station. So half a turn is added: PI / 2
        // becomes 3 * PI / 2.
        angOpening = trvNormed(sum(m_fsCurrTrv.getStartAzimuth(), PI));
        break;
    case 8:
    case 12:
        angOpening = trvNormed(sum(m_fsCurrTrvResult.getEndAzimuth(), PI));
        break;
    default:
        // With both ends known by coordinates, the arriving direction runs from the reference to
        // the station.
        inverse(ref, pos, angOpening, dstUnused);
        break;
    }
    ObsS obs;
    rc = observationsOf(i_stn, i_case, obs);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    if (i_case == 2) {
        io_angAzi = trvNormed(io_angAzi);
        // In case 2 the station itself is unknown and is reached from the backsight. The sight was
        // measured the other way, so it is reversed: the vertical angle V becomes PI - V, and the
        // reflector height takes the place of the instrument height.
        pos = trvPolar(ref, io_angAzi, trvDiff(PI, obs.m_near.getV()), obs.m_near.getSlopeDist(),
                       trvPpmFactor(obs.m_near), trvDiff(obs.m_near.getReflectorHeight(), i_stn.getInstrHeight()));
        rc = storeTgResultsDist(i_stn, i_case, io_angAzi, 0.0, 0.0, pos, NextS{});
        if (rc != TRV_RC_OK) {
            return rc;
        }
        io_angAzi = trvTurn(io_angAzi, obs.m_angLeft);
    } else {
        io_angAzi = trvTurn(angOpening, obs.m_angLeft);
    }
    double angCorr = 0.0;
    double dstCorr = 0.0;
    rc = adjustTraverse(i_stn, i_case, obs.m_angLeft, pos, io_dstLength, angCorr, dstCorr);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    // The correction is added after the turn, so the first leg already leaves in its adjusted
    // direction.
    io_angAzi = trvNormed(sum(io_angAzi, angCorr));
    nextPoint(i_stn, obs, io_angAzi, dstCorr, pos, io_carried, io_dstLength);
    const std::int16_t sNumCl = m_fsCurrTrvResult.getNumStations();
    // The point reached is planned only if it is new. With two stations in case 1 it is the last
    // station, whose coordinates are known, so it is left out; in case 3 it is stored.
    const bool bStore = sNumCl > 2 || (sNumCl == 2 && i_case >= 2 && i_case <= 8) || (sNumCl == 1 && i_case >= 5);
    rc = storeObservations(i_stn, i_case, angOpening, angCorr, dstCorr, pos, nextOf(obs, bStore, io_carried));
    if (rc != TRV_RC_OK) {
        return rc;
    }
    if (i_case == 2) {
        // Here the station's own position is a result as well, so it is planned ahead of the point
        // the leg reaches.
        rc = storePoint(i_stn.getStnId(), pos);
        if (rc != TRV_RC_OK) {
            return rc;
        }
    }
    return bStore ? storePoint(obs.m_far.getPtId(), io_carried) : TRV_RC_OK;
}

TrvRcT TrvClosureResultDlgC::adjustMiddleStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double& io_angAzi,
                                                 TrvPointS& io_carried, double& io_dstLength)
{
    // A copy, because nextPoint overwrites io_carried while the rows are still computed from this
    // station's position.
    const TrvPointS pos = io_carried;
    ObsS obs;
    TrvRcT rc = observationsOf(i_stn, i_case, obs);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    double angCorr = 0.0;
    double dstCorr = 0.0;
    rc = adjustTraverse(i_stn, i_case, obs.m_angLeft, pos, io_dstLength, angCorr, dstCorr);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    const double angNext = trvTurn(io_angAzi, sum(obs.m_angLeft, angCorr));
    nextPoint(i_stn, obs, angNext, dstCorr, pos, io_carried, io_dstLength);
    const std::int16_t sNumCl = m_fsCurrTrvResult.getNumStations();
    const std::int16_t sStnNo = i_stn.getStnNo();
    // The leg that ends on a known last station stores no point. Forward in case 1 with five
    // stations, station 3 leads to station 4, which is known, so only stations 1 and 2 pass the
    // test 'less than 5 - 2'.
    const bool bStore = (sStnNo < sNumCl - 2 && (i_case == 1 || i_case >= 9)) ||
                        (sStnNo < sNumCl - 1 && i_case >= 2 && i_case <= 8);
    // The rows need the azimuth by which the walk arrived, so io_angAzi moves on to the next leg
    // only after this call.
    rc = storeObservations(i_stn, i_case, io_angAzi, angCorr, dstCorr, pos, nextOf(obs, bStore, io_carried));
    if (rc != TRV_RC_OK) {
        return rc;
    }
    io_angAzi = angNext;
    return bStore ? storePoint(obs.m_far.getPtId(), io_carried) : TRV_RC_OK;
}

// Closes the walk. Where the last station or its far sight has known coordinates, the rows take
// those instead of the computed ones; at an open end the point reached by the last leg is planned
// as a new one.
TrvRcT TrvClosureResultDlgC::adjustLastStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double& io_angAzi,
                                               TrvPointS& io_carried, double& io_dstLength)
{
    TrvRcT rc = TRV_RC_OK;
    TrvPointS known;
    const bool bKnown = ((i_case == 1 || i_case == 9 || i_case == 11 || i_case == 13) &&
                         m_fsCurrTrvResult.isFnlStnCrdValid()) ||
                        ((i_case == 12 || i_case == 14) && m_fsCurrTrv.isFstStnCrdValid());
    if (bKnown && !fixedPoint(i_stn.getStnId(), known, rc)) {
        return rc;
    }
    TrvPointS far;
    const bool bFarForeSgt = (i_case == 1 || i_case == 2 || i_case == 3 || i_case == 5) &&
                             m_fsCurrTrvResult.isForeSgtCrdValid();
    const bool bFarBkSgt = (i_case == 4 || i_case == 6) && m_fsCurrTrv.isBkSgtCrdValid();
    if ((bFarForeSgt && !fixedPoint(i_stn.getForeSgtId(), far, rc)) ||
        (bFarBkSgt && !fixedPoint(i_stn.getBkSgtId(), far, rc))) {
        return rc;
    }
    // The closing leg's distance from the coordinates of its known ends.
    if (i_case == 1 && bKnown && bFarForeSgt) {
        double angAzi = HUGE_VAL;
        double angZenith = HUGE_VAL;
        double dstSlope = HUGE_VAL;
        trvInverse(known.m_ad, far.m_ad, &angAzi, &angZenith, &dstSlope);
        const double dN = trvDiff(known.m_ad[TRV_N], far.m_ad[TRV_N]);
        const double dE = trvDiff(known.m_ad[TRV_E], far.m_ad[TRV_E]);
        if (isSet(dN) && isSet(dE) && isSet(angZenith)) {
            // Differences of 30 and 40 give a horizontal distance of 50, which is then turned into
            // a slope distance along the zenith angle between the two points. This must come
            // before the fallback below, which uses it.
            m_dstLastLegSlope = trvSlopeForHorizDist(std::sqrt(dN * dN + dE * dE), angZenith);
        }
    }
    ObsS obs;
    rc = observationsOf(i_stn, i_case, obs);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    if (trvIsForwardCase(i_case) && (!isSet(obs.m_dstSlope) || std::fabs(obs.m_dstSlope) < MIN_DISTANCE)) {
        obs.m_dstSlope = m_dstLastLegSlope;
        // The replacement length comes from coordinates and so lies on the grid already; applying
        // the ppm factor would scale it twice.
        obs.m_dScale = 1.0;
    }
    const TrvPointS pos = io_carried;
    double angCorr = 0.0;
    double dstCorr = 0.0;
    rc = adjustTraverse(i_stn, i_case, obs.m_angLeft, pos, io_dstLength, angCorr, dstCorr);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    // An open end: the point the last leg reaches is stored as it is.
    const bool bOpenEnd = i_case >= 5 && isSet(io_angAzi);
    const double angNext = bOpenEnd ? trvTurn(io_angAzi, sum(obs.m_angLeft, angCorr)) : HUGE_VAL;
    const TrvPointS next = bOpenEnd ? trvPolar(pos, angNext, obs.m_angV, sum(obs.m_dstSlope, dstCorr), obs.m_dScale,
                                               trvDiff(i_stn.getInstrHeight(), obs.m_far.getReflectorHeight()))
                                    : TrvPointS{};
    NextS nextRow;
    // A far sight with known coordinates takes precedence over the computed end of the leg. With
    // neither, the row keeps the position that storeTargets computes for it.
    if (bFarForeSgt || bFarBkSgt) {
        nextRow = NextS{obs.m_far.getPtId(), far};
    } else if (bOpenEnd) {
        nextRow = NextS{obs.m_far.getPtId(), next};
    }
    // A known station is the better origin for the rows than the carried point, which still holds
    // what the walk has accumulated.
    rc = storeObservations(i_stn, i_case, io_angAzi, angCorr, dstCorr, bKnown ? known : pos, nextRow);
    if (rc != TRV_RC_OK || !bOpenEnd) {
        return rc;
    }
    io_angAzi = angNext;
    io_dstLength = sum(io_dstLength, grid(obs.m_dstSlope, obs.m_dScale));
    return storePoint(obs.m_far.getPtId(), next);
}

// Separates the two ways of correcting. These cases take an angle correction, if there is one,
// from the azimuth misclosure and leave distances alone; the others derive both corrections from
// shifted target positions in adjustTraverse. It also decides whether storeObservations writes
// distances.
bool TrvClosureResultDlgC::isAziMisClCase(TrvCaseT i_case)
{
    return i_case == 1 || (i_case >= 5 && i_case <= 9);
}

// Gives the corrections for the angle and distance of one station. Outside the azimuth cases it
// decides where the next point should lie, computes direction and distance to it, and returns the
// differences from what was measured.
TrvRcT TrvClosureResultDlgC::adjustTraverse(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double i_angLeft,
                                            const TrvPointS& i_pos, double i_dstLength, double& o_angCorr,
                                            double& o_dstCorr)
{
    TrvRcT rc = TRV_RC_OK;
    o_angCorr = 0.0;
    const std::int16_t sNumCl = m_fsCurrTrvResult.getNumStations();
    if (isAziMisClCase(i_case)) {
        o_dstCorr = 0.0;
        if (i_case == 1 || i_case == 9) {
            const double angMisCl = m_fsCurrTrvResult.getAziMisCl();
            // Each station gets an equal part with the opposite sign: a misclosure of 0.0004 over
            // four stations gives -0.0001 each. Cases 5 to 8 come this way too but keep the zero.
            o_angCorr = isSet(angMisCl) && sNumCl > 0 ? -angMisCl / sNumCl : 0.0;
        }
        return TRV_RC_OK;
    }
    const std::int16_t sStnNo = i_stn.getStnNo();
    const double dstTotal = m_fsCurrTrvResult.getTotalLength();
    // The share grows with the length from the start of the walk to the target, this leg included.
    // With a misclosure of 0.06, a total of 600, 200 behind and a leg of 100 the shift is -0.06 *
    // 300 / 600 = -0.03. A missing figure makes the shift missing.
    const auto shift = [&](double i_dstSlopeJ, double i_dMisCl) {
        return isSet(i_dMisCl) && isSet(dstTotal) && isSet(i_dstLength) ? -i_dMisCl * (i_dstSlopeJ + i_dstLength) /
                                                                              dstTotal
                                                                        : HUGE_VAL;
    };
    // The lambdas below work on j, target, angRef and rc by reference. The measurement has to be
    // found before placeTarget reads it, and rc tells why one of them returned false.
    FSTrvMeasC j;
    TrvPointS target;
    double angRef = HUGE_VAL;
    // The target of the measurement j: the fixed point it aims at, or the
    // point that i_from gives moved by the measurement's share of the
    // misclosure.
    const auto placeTarget = [&](bool i_bFixed, const auto& i_from) {
        if (!isSet(j.getSlopeDist())) {
            rc = TRV_RC_NO_DIST;
            return false;
        }
        if (i_bFixed) {
            return fixedPoint(j.getPtId(), target, rc);
        }
        const TrvPointS from = i_from();
        const double dstGrid = grid(j.getSlopeDist(), trvPpmFactor(j));
        target.m_ad[TRV_E] = sum(from.m_ad[TRV_E], shift(dstGrid, m_fsCurrTrvResult.getMisClE()));
        target.m_ad[TRV_N] = sum(from.m_ad[TRV_N], shift(dstGrid, m_fsCurrTrvResult.getMisClN()));
        // Only the plan position is shifted; the height is taken over unchanged.
        target.m_ad[TRV_H] = from.m_ad[TRV_H];
        return true;
    };
    // The reference direction: to the sight i_pcId where that is a fixed
    // point, else the azimuth that the case gives (i_bGiven, read by
    // i_given).
    const auto orient = [&](const char* i_pcId, bool i_bGiven, const auto& i_given) {
        TrvPointS refPoint;
        if (fixedPoint(i_pcId, refPoint, rc)) {
            double dstUnused = HUGE_VAL;
            inverse(i_pos, refPoint, angRef, dstUnused);
            return true;
        }
        // TRV_RC_NO_RAM is a real failure and ends the step. Another code only says that the sight
        // is no fixed point, and the given azimuth may serve instead. rc can then still hold that
        // code, which is why the function ends with TRV_RC_OK and not with rc.
        if (rc == TRV_RC_NO_RAM) {
            return false;
        }
        if (i_bGiven) {
            angRef = i_given();
            return true;
        }
        rc = TRV_RC_NO_AZI;
        return false;
    };
    if (trvIsForwardCase(i_case)) {
        // The last station gets no correction except in cases 2 and 3. o_dstCorr is not written on
        // this way out, so the caller has to pass it in as 0.0, as the three station steps do.
        if (!(sStnNo + 1 < sNumCl || i_case == 2 || i_case == 3)) {
            return TRV_RC_OK;
        }
        if (!findReducedMeasByPoint(job(), i_stn.getTrvNo(), sStnNo, i_stn.getForeSgtId(), j)) {
            return TRV_RC_NO_MEAS;
        }
        // At the last station of these cases the foresight is a fixed point and is taken
        // unshifted. Elsewhere the coordinates in the measurement itself are the start for the
        // shift.
        if (!placeTarget((i_case == 2 || i_case == 3) && sStnNo == sNumCl - 1,
                         [&j] { return TrvPointS{{j.getEast(), j.getNorth(), j.getHeight()}}; }) ||
            !orient(i_stn.getBkSgtId(), i_case == 11, [this] { return m_fsCurrTrv.getStartAzimuth(); })) {
            return rc;
        }
    } else {
        // Going backward, station 0 ends the walk. Only case 4 corrects it, since its backsight is
        // then a fixed point to aim at.
        if (sStnNo == 0 && i_case != 4) {
            return TRV_RC_OK;
        }
        FSTrvStationInfoC prev;
        if (i_case == 4 && sStnNo == 0) {
            if (!findReducedMeasByPoint(job(), i_stn.getTrvNo(), sStnNo, i_stn.getBkSgtId(), j)) {
                return TRV_RC_NO_MEAS;
            }
        } else {
            if (!findStationInfo(job(), i_stn.getTrvNo(), static_cast<std::int16_t>(sStnNo - 1), prev)) {
                return TRV_RC_NO_STN;
            }
            if (!findReducedMeasByPoint(job(), prev.getTrvNo(), prev.getStnNo(), prev.getForeSgtId(), j)) {
                return TRV_RC_NO_MEAS;
            }
        }
        // The leg was measured from the previous station, so the point to shift is that station
        // and not the target of the measurement.
        const auto fromPrev = [&prev] {
            return TrvPointS{{prev.getStnEast(), prev.getStnNorth(), prev.getStnHeight()}};
        };
        if (!placeTarget(i_case == 4 && sStnNo == 0, fromPrev) ||
            !orient(i_stn.getForeSgtId(), i_case == 12, [this] { return m_fsCurrTrvResult.getEndAzimuth(); })) {
            return rc;
        }
    }
    double angTarget = HUGE_VAL;
    double dstUnused = HUGE_VAL;
    inverse(i_pos, target, angTarget, dstUnused);
    // The slope distance along j's sight that reaches the target in plan:
    // the marks' own slope would count the instrument and reflector heights
    // as a length. The correction is to the distance as measured, which the
    // adjusted observation stores.
    const double dN = trvDiff(target.m_ad[TRV_N], i_pos.m_ad[TRV_N]);
    const double dE = trvDiff(target.m_ad[TRV_E], i_pos.m_ad[TRV_E]);
    const double dstTarget =
        isSet(dN) && isSet(dE) && isSet(j.getV()) ? trvSlopeForHorizDist(std::hypot(dN, dE), j.getV()) : HUGE_VAL;
    o_dstCorr = trvDiff(measured(dstTarget, trvPpmFactor(j)), j.getSlopeDist());
    // The angle as it should be minus the angle as measured: with azimuths 2.0 to the target and
    // 0.5 to the reference and a left angle of 1.4999, the correction is 0.0001.
    o_angCorr = trvDiff(trvNormed(trvDiff(angTarget, angRef)), i_angLeft);
    return TRV_RC_OK;
}

// ---------------------------------------------------------------------------
// Storing

TrvRcT TrvClosureResultDlgC::storeObservations(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double i_angAzi,
                                               double i_angCorr, double i_dstCorr, const TrvPointS& i_pos,
                                               const NextS& i_next)
{
    return isAziMisClCase(i_case) ? storeTgResults(i_stn, i_case, i_angAzi, i_angCorr, i_dstCorr, i_pos, i_next)
                                  : storeTgResultsDist(i_stn, i_case, i_angAzi, i_angCorr, i_dstCorr, i_pos, i_next);
}

TrvRcT TrvClosureResultDlgC::storeTgResults(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double i_angAzi,
                                            double i_angCorr, double i_dstCorr, const TrvPointS& i_pos,
                                            const NextS& i_next)
{
    return storeTargets(i_stn, i_case, i_angAzi, i_angCorr, i_dstCorr, i_pos, i_next, false);
}

TrvRcT TrvClosureResultDlgC::storeTgResultsDist(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double i_angAzi,
                                                double i_angCorr, double i_dstCorr, const TrvPointS& i_pos,
                                                const NextS& i_next)
{
    return storeTargets(i_stn, i_case, i_angAzi, i_angCorr, i_dstCorr, i_pos, i_next, true);
}

// Names the far point and the coordinates its row is to show. A point that the walk does not store
// is looked up, so the row agrees with the known coordinates; if it is not found, the carried ones
// remain. NextS keeps the id as a pointer taken from i_obs, which therefore has to outlive it.
TrvClosureResultDlgC::NextS TrvClosureResultDlgC::nextOf(const ObsS& i_obs, bool i_bStored,
                                                         const TrvPointS& i_carried) const
{
    NextS next{i_obs.m_far.getPtId(), i_carried};
    TrvRcT rc = TRV_RC_OK;
    TrvPointS known;
    if (!i_bStored && fixedPoint(next.m_pPtId, known, rc)) {
        next.m_point = known;
    }
    return next;
}

// Plans one adjusted row for each target of the station, from a copy of its reduced measurement.
// i_angAzi is the azimuth by which the walk arrived, from the reference sight to the station.
// i_bDist tells whether the rows also receive corrected distances or only directions and
// coordinates.
TrvRcT TrvClosureResultDlgC::storeTargets(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double i_angAzi,
                                          double i_angCorr, double i_dstCorr, const TrvPointS& i_pos,
                                          const NextS& i_next, bool i_bDist)
{
    TrvRcT rc = TRV_RC_OK;
    const std::int16_t sTrvNo = i_stn.getTrvNo();
    const std::int16_t sStnNo = i_stn.getStnNo();
    const bool bForward = trvIsForwardCase(i_case);
    FSTrvMeasC first;
    FSTrvMeasC foreSgt;
    if (!findReducedMeasByTarget(job(), sTrvNo, sStnNo, 0, first) ||
        !findReducedMeasByPoint(job(), sTrvNo, sStnNo, i_stn.getForeSgtId(), foreSgt)) {
        return TRV_RC_NO_MEAS;
    }
    const double angHz0 = first.getHz();
    const double angHzF = foreSgt.getHz();
    const char* const pRefId = bForward ? i_stn.getBkSgtId() : i_stn.getForeSgtId();
    // The count comes from a record; clamping it keeps the loop within the target numbers there
    // can be, and a negative count plans no rows.
    const std::int16_t sTgNum = std::clamp<std::int16_t>(i_stn.getTgNum(), 0, TrvGlobalC::NOF_TARGETS);
    for (std::int16_t t = 0; t < sTgNum; ++t) {
        FSTrvMeasC r;
        if (!findReducedMeasByTarget(job(), sTrvNo, sStnNo, t, r)) {
            return TRV_RC_NO_MEAS;
        }
        // The target's ground mark, as the carried station points are: from
        // the station's mark up the instrument and down the reflector.
        const double dHiHr = trvDiff(i_stn.getInstrHeight(), r.getReflectorHeight());
        const double angHz = r.getHz();
        // Directions count from the sight the walk came from: target 0 going forward, the
        // foresight going backward.
        const double angDir = trvNormed(trvDiff(angHz, bForward ? angHz0 : angHzF));
        const double angDirCorr = sum(angDir, i_angCorr);
        double angAzi = HUGE_VAL;
        if (isSet(angDirCorr)) {
            // The arriving azimuth points away from the reference, so half a turn leads back to it
            // before the direction is added. Arriving by 0.5, a direction of 1.0 gives 1.0 + PI +
            // 0.5, about 4.64; a direction of 4.0 gives 4.0 - PI + 0.5, about 1.36. Choosing the
            // sign by size keeps the sum small before it is normed.
            angAzi = trvNormed(sum(angDirCorr + (angDirCorr <= PI ? PI : -PI), i_angAzi));
        }
        if (std::strcmp(r.getPtId(), i_stn.getBkSgtId()) == 0) {
            r.setHz(0.0);
        } else if (bForward) {
            r.setHz(trvNormed(sum(angDir, i_angCorr)));
        } else {
            const double angBack = trvNormed(sum(trvNormed(trvDiff(angHzF, angHz)), i_angCorr));
            r.setHz(trvDiff(TWO_PI, angBack));
        }
        if (std::strcmp(r.getPtId(), pRefId) == 0) {
            TrvPointS known;
            if (fixedPoint(pRefId, known, rc)) {
                // The reference is not moved by the adjustment: its row shows the fixed
                // coordinates.
                setCoords(r, known);
                if (i_bDist) {
                    double angUnused = HUGE_VAL;
                    double dstSlope = HUGE_VAL;
                    inverse(i_pos, known, angUnused, dstSlope);
                    // The distance from coordinates is on the grid; the row holds distances as
                    // measured, so the factor is divided out.
                    dstSlope = measured(dstSlope, trvPpmFactor(r));
                    r.setSlopeDist(dstSlope);
                    r.setHorizDist(horiz(dstSlope, r.getV()));
                }
            } else if (rc == TRV_RC_NO_RAM) {
                return rc;
            } else if (i_bDist) {
                // A reference without known coordinates is placed by its own measurement, looking
                // back along the arriving direction.
                setCoords(r, trvPolar(i_pos, trvNormed(sum(i_angAzi, PI)), r.getV(), r.getSlopeDist(),
                                      trvPpmFactor(r), dHiHr));
            }
        } else {
            double dstSlope = r.getSlopeDist();
            double dScale = trvPpmFactor(r);
            // The same substitution as in observationsOf: going backward, the leg's distance is
            // the one measured from the previous station. The row would otherwise disagree with
            // the leg the walk has used.
            if (!bForward && std::strcmp(r.getPtId(), i_stn.getBkSgtId()) == 0 && sStnNo > 0) {
                FSTrvStationInfoC prev;
                FSTrvMeasC prevForeSgt;
                if (!findStationInfo(job(), sTrvNo, static_cast<std::int16_t>(sStnNo - 1), prev)) {
                    return TRV_RC_NO_STN;
                }
                if (!findReducedMeasByPoint(job(), sTrvNo, prev.getStnNo(), prev.getForeSgtId(), prevForeSgt)) {
                    return TRV_RC_NO_MEAS;
                }
                dstSlope = prevForeSgt.getSlopeDist();
                dScale = trvPpmFactor(prevForeSgt);
            }
            // Only rows without distance corrections may borrow the computed closing leg. With
            // i_bDist a missing distance ends the walk below.
            if (!i_bDist && (!isSet(dstSlope) || std::fabs(dstSlope) < MIN_DISTANCE)) {
                dstSlope = m_dstLastLegSlope;
                dScale = 1.0;
            }
            const double dstCorrected = sum(dstSlope, i_dstCorr);
            if (!isSet(dstCorrected)) {
                return TRV_RC_NO_DIST;
            }
            setCoords(r, trvPolar(i_pos, angAzi, r.getV(), dstCorrected, dScale, dHiHr));
            if (i_bDist) {
                r.setSlopeDist(dstCorrected);
                r.setHorizDist(horiz(dstCorrected, r.getV()));
            }
            // The point the walk goes on to: the row shows the point the
            // adjustment stores or knows, not the polar point before the
            // compass rule.
            if (i_next.m_pPtId != nullptr && std::strcmp(r.getPtId(), i_next.m_pPtId) == 0) {
                setCoords(r, i_next.m_point);
            }
        }
        r.setIsDifference(true);
        r.setMeasType(TrvMeasC::MEAS_TRV_ADJ_RES);
        planAdjResult(r);
    }
    return TRV_RC_OK;
}

// Keeps a copy of the row with time and application filled in. The flag is pushed together with
// the row, because storeAdjustment takes the order of writing from the flags.
void TrvClosureResultDlgC::planAdjResult(const FSTrvMeasC& i_meas)
{
    FSTrvMeasC& meas = m_plannedMeas.emplace_back(i_meas);
    meas.setDateTime(getCurrentDateTime());
    meas.setApplicationId(TraverseApplC::APPL_ID);
    meas.setSubApplicationId(0);
    m_planned.push_back(false);
}

void TrvClosureResultDlgC::planAdjPoint(const FSFixedPointC& i_point)
{
    FSFixedPointC& point = m_plannedPoints.emplace_back(i_point);
    point.setJobName(job());
    point.setClass(0);
    point.setCode(ADJ_POINT_CODE);
    m_planned.push_back(true);
}

// Looks among the points planned so far and then in the job, since the plan is not stored while
// the walk runs. Returns false with the reason in o_rc if neither has the point.
bool TrvClosureResultDlgC::fixedPoint(const char* i_pPtId, TrvPointS& o_point, TrvRcT& o_rc) const
{
    // A station the walk adjusted before is the point the later steps take,
    // as the job will hold it once the adjustment is stored.
    const auto sameId = [i_pPtId](const char* i_pOther) {
        // Ids match without regard to case, so p1 finds P1. The casts are needed because toupper
        // is undefined for negative char values.
        const std::size_t n = std::strlen(i_pPtId);
        if (std::strlen(i_pOther) != n) {
            return false;
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (std::toupper(static_cast<unsigned char>(i_pPtId[k])) !=
                std::toupper(static_cast<unsigned char>(i_pOther[k]))) {
                return false;
            }
        }
        return true;
    };
    // A null or empty id, or one with an asterisk, is not compared with the plan; it goes straight
    // to trvFixedPoint.
    if (i_pPtId != nullptr && i_pPtId[0] != '\0' && std::strchr(i_pPtId, '*') == nullptr) {
        // Searched from the end, so that the latest of several points planned under one id is
        // found.
        for (auto it = m_plannedPoints.rbegin(); it != m_plannedPoints.rend(); ++it) {
            if (sameId(it->getPtId())) {
                o_point.m_ad[TRV_E] = it->getEast();
                o_point.m_ad[TRV_N] = it->getNorth();
                o_point.m_ad[TRV_H] = it->getHeight();
                o_rc = TRV_RC_OK;
                return true;
            }
        }
    }
    return trvFixedPoint(job(), i_pPtId, o_point, o_rc);
}

// Writes the plan in three stages: check the room for all of it, store it, then delete the
// replaced records. False tells computeAdjustment that the job refused.
bool TrvClosureResultDlgC::storeAdjustment()
{
    // The observations go into the job's measurement file, the stations
    // into its fixed points: each file is asked for its part before the
    // first write.
    RecordingPlanC plan;
    plan.setInJob();
    for (const FSTrvMeasC& meas : m_plannedMeas) {
        plan.addRecord(meas);
    }
    std::vector<int> points;
    for (const FSFixedPointC& point : m_plannedPoints) {
        points.push_back(point.storedLength());
    }
    FlashBlockManagerC* const pFBM = FlashBlockManagerC::get();
    // The block manager matters only if there are points to store, so a null one is no obstacle to
    // a plan of observations alone.
    if (!plan.fitsInJob() ||
        (!points.empty() && (pFBM == nullptr || !pFBM->hasRoomForRecords(job(), FSItemC::FIXEDPOINT, points)))) {
        trvShowBox<ErrMsg6040C>();
        return false;
    }
    std::vector<FSAddressC> replacedMeas;
    std::vector<FSAddressC> replacedPoints;
    {
        // Spans the writes only; it ends with this block, before the first deletion.
        WholeRecordingC recording;
        std::size_t nMeas = 0;
        std::size_t nPoint = 0;
        // The flags weave the two lists back into the order of the walk: false, false, true stores
        // observation 0, observation 1 and then point 0.
        for (const bool bPoint : m_planned) {
            const bool bStored = bPoint ? storeAdjPoint(m_plannedPoints[nPoint++], replacedPoints)
                                        : storeAdjResult(m_plannedMeas[nMeas++], replacedMeas);
            if (!bStored) {
                return recording.failed();
            }
        }
    }
    // What the adjustment replaces goes only once all of it is in the job:
    // refused, the earlier results stay as they were.
    FSTrvMeasC meas;
    for (const FSAddressC& address : replacedMeas) {
        // The second test keeps an address that is listed twice from being deleted twice.
        if (meas.restore(address) && !meas.isLogDeleted()) {
            meas.logDelete();
        }
    }
    FSFixedPointC point;
    for (const FSAddressC& address : replacedPoints) {
        if (point.restore(address) && !point.isLogDeleted()) {
            point.logDelete();
        }
    }
    return true;
}

bool TrvClosureResultDlgC::storeAdjResult(FSTrvMeasC& io_meas, std::vector<FSAddressC>& io_replaced)
{
    FSTrvMeasC earlier;
    // The search has to come before the store, or it could find the new row itself. The earlier
    // one is only noted here; storeAdjustment deletes it once everything is written.
    if (findLatestObservation(job(), io_meas, earlier)) {
        trvShowBox<TrvMeasExistedDlgC>();
        io_replaced.push_back(earlier.getRecId());
    }
    return io_meas.store();
}

bool TrvClosureResultDlgC::storeAdjPoint(FSFixedPointC& io_point, std::vector<FSAddressC>& io_replaced)
{
    const std::unique_ptr<FSFixedPointC> pOld(trvLoadFixedPoint(job(), io_point.getPtId()));
    if (pOld != nullptr) {
        // The box only informs: its answer is not read, and the new point is stored in any case.
        trvShowBox<TrvFixPtExistDlgC>();
        io_replaced.push_back(pOld->getRecId());
    }
    return io_point.store();
}
