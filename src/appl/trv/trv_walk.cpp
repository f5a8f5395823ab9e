#include "appl/trv/trv_walk.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "appl/trv/trv_geo.h"
#include "appl/com/com_msg.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_fld/fs_job.h"
#include "plat/debug.h"

namespace {

bool isSet(double i_dValue)
{
    return i_dValue < HUGE_VAL;
}

// The case table: which of the back-sight point, first station, closing
// point, final station, start and end azimuth are known, in the order the
// rows are tried.
struct CaseRowS {
    TrvCaseT m_case;
    bool m_bB;
    bool m_bF;
    bool m_bS;
    bool m_bL;
    bool m_bSA;
    bool m_bEA;
};
constexpr CaseRowS CASES[] = {
    {1, true, true, true, true, true, true},     {2, true, false, true, false, false, false},
    {3, true, true, true, false, true, false},   {4, true, false, true, true, false, true},
    {13, true, true, false, true, true, false},  {14, false, true, true, true, false, true},
    {5, true, true, false, false, true, false},  {6, false, false, true, true, false, true},
    {7, false, true, false, false, true, false}, {8, false, false, false, true, false, true},
    {9, false, true, false, true, true, true},   {11, false, true, false, true, true, false},
    {12, false, true, false, true, false, true},
};

constexpr double MEAN_HEIGHT = 0.0;
constexpr double SCALE = 1.0;
constexpr double REFRACTION = 0.13;

// The first record from the oldest that restores, is live and matches.
template <class IteratorT, class RecordT, class MatchT>
bool findOldest(const char* i_pJob, RecordT& o_record, MatchT i_matches)
{
    IteratorT it;
    it.start(i_pJob);
    for (int i = it.total(); i > 0; --i, it.next()) {
        if (o_record.restore(it.current()) && !o_record.isLogDeleted() && i_matches(o_record)) {
            return true;
        }
    }
    return false;
}

bool isReducedOf(const FSTrvMeasC& i_meas, std::int16_t i_sTrvNo, std::int16_t i_sStnNo)
{
    return i_meas.getTrvNo() == i_sTrvNo && i_meas.getStnNo() == i_sStnNo &&
           i_meas.getMeasType() == TrvMeasC::MEAS_STN_ADJ_RES && i_meas.getIsDifference();
}

} // namespace

TrvCaseT trvSelectCase(const FSTrvInformationC& i_trv, const FSTrvClosureResultC& i_result)
{
    const bool bB = i_trv.isBkSgtCrdValid();
    const bool bF = i_trv.isFstStnCrdValid();
    const bool bS = i_result.isForeSgtCrdValid();
    const bool bL = i_result.isFnlStnCrdValid();
    const bool bSA = isSet(i_trv.getStartAzimuth());
    const bool bEA = isSet(i_result.getEndAzimuth());
    for (const CaseRowS& row : CASES) {
        if (row.m_bB == bB && row.m_bF == bF && row.m_bS == bS && row.m_bL == bL && row.m_bSA == bSA &&
            row.m_bEA == bEA) {
            return row.m_case;
        }
    }
    return 0;
}

bool trvIsForwardCase(TrvCaseT i_case)
{
    switch (i_case) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
    case 9:
    case 11:
    case 13:
        return true;
    default:
        return false;
    }
}

bool trvFixedPoint(const char* i_pJob, const char* i_pPtId, TrvPointS& o_point, TrvRcT& o_rc)
{
    o_point = TrvPointS();
    o_rc = TRV_RC_NO_FIXPT;
    FSAddressC address;
    if (i_pPtId == nullptr || i_pPtId[0] == '\0' || !findLastFixedPoint(i_pJob, i_pPtId, address)) {
        return false;
    }
    const std::unique_ptr<FSFixedPointC> pFix(new FSFixedPointC());
    if (pFix == nullptr) {
        o_rc = TRV_RC_NO_RAM;
        return false;
    }
    if (!pFix->restore(address)) {
        return false;
    }
    o_rc = TRV_RC_OK;
    o_point.m_ad[TRV_E] = pFix->getEast();
    o_point.m_ad[TRV_N] = pFix->getNorth();
    o_point.m_ad[TRV_H] = pFix->getHeight();
    return true;
}

std::int16_t getLastStationNo(const char* i_pJob, std::int16_t i_sTrvNo)
{
    std::int16_t sLast = -1;
    FSTrvStationInfoC stn;
    FSTrvStationInfoIteratorC it;
    it.start(i_pJob, true);
    for (int i = it.total(); i > 0; --i, it.prev()) {
        if (stn.restore(it.current()) && !stn.isLogDeleted() && stn.getTrvNo() == i_sTrvNo &&
            stn.getStnNo() > sLast) {
            sLast = stn.getStnNo();
        }
    }
    return sLast;
}

bool findStationInfo(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, FSTrvStationInfoC& o_stn)
{
    return findOldest<FSTrvStationInfoIteratorC>(i_pJob, o_stn, [&](const FSTrvStationInfoC& i_stn) {
        return i_stn.getTrvNo() == i_sTrvNo && i_stn.getStnNo() == i_sStnNo;
    });
}

bool findReducedMeasByTarget(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, std::int16_t i_sTgNo,
                             FSTrvMeasC& o_meas)
{
    return findOldest<FSTrvMeasIteratorC>(i_pJob, o_meas, [&](const FSTrvMeasC& i_meas) {
        return isReducedOf(i_meas, i_sTrvNo, i_sStnNo) && i_meas.getTgNo() == i_sTgNo;
    });
}

bool findReducedMeasByPoint(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pPtId,
                            FSTrvMeasC& o_meas)
{
    return findOldest<FSTrvMeasIteratorC>(i_pJob, o_meas, [&](const FSTrvMeasC& i_meas) {
        return isReducedOf(i_meas, i_sTrvNo, i_sStnNo) && std::strcmp(i_meas.getPtId(), i_pPtId) == 0;
    });
}

TrvRcT getLeftAngle(const char* i_pJob, std::int16_t i_sTrvNo, std::int16_t i_sStnNo, const char* i_pFromId,
                    const char* i_pToId, double i_angCorr, double& o_angLeft, FSTrvMeasC& o_from, FSTrvMeasC& o_to)
{
    if (!findReducedMeasByPoint(i_pJob, i_sTrvNo, i_sStnNo, i_pFromId, o_from) ||
        !findReducedMeasByPoint(i_pJob, i_sTrvNo, i_sStnNo, i_pToId, o_to)) {
        return TRV_RC_NO_MEAS;
    }
    const double angDiff = trvDiff(o_to.getHz(), o_from.getHz());
    o_angLeft = trvNormed(isSet(angDiff) && isSet(i_angCorr) ? angDiff + i_angCorr : HUGE_VAL);
    return TRV_RC_OK;
}

TrvRcT trvLegOf(const char* i_pJob, const FSTrvStationInfoC& i_stn, double i_angCorr, bool i_bForward, TrvLegS& o_leg)
{
    FSTrvMeasC bkSgt;
    FSTrvMeasC foreSgt;
    const std::int16_t sTrvNo = i_stn.getTrvNo();
    const std::int16_t sStnNo = i_stn.getStnNo();
    if (i_bForward) {
        const TrvRcT rc = getLeftAngle(i_pJob, sTrvNo, sStnNo, i_stn.getBkSgtId(), i_stn.getForeSgtId(), i_angCorr,
                                       o_leg.m_angLeft, bkSgt, foreSgt);
        o_leg.m_angV = foreSgt.getV();
        o_leg.m_dstSlope = foreSgt.getSlopeDist();
        o_leg.m_dstReflHeight = foreSgt.getReflectorHeight();
        return rc;
    }
    TrvRcT rc = getLeftAngle(i_pJob, sTrvNo, sStnNo, i_stn.getForeSgtId(), i_stn.getBkSgtId(), i_angCorr,
                             o_leg.m_angLeft, foreSgt, bkSgt);
    if (rc != TRV_RC_OK) {
        return rc;
    }
    o_leg.m_angV = bkSgt.getV();
    o_leg.m_dstReflHeight = bkSgt.getReflectorHeight();
    // The distance of the back-sight leg as the station before measured it.
    if (sStnNo >= 1) {
        FSTrvStationInfoC prev;
        if (!findStationInfo(i_pJob, sTrvNo, static_cast<std::int16_t>(sStnNo - 1), prev)) {
            return TRV_RC_NO_STN;
        }
        double angUnused = HUGE_VAL;
        FSTrvMeasC prevBkSgt;
        FSTrvMeasC prevForeSgt;
        rc = getLeftAngle(i_pJob, sTrvNo, prev.getStnNo(), prev.getBkSgtId(), prev.getForeSgtId(), 0.0, angUnused,
                          prevBkSgt, prevForeSgt);
        o_leg.m_dstSlope = prevForeSgt.getSlopeDist();
        return rc;
    }
    FSTrvMeasC first;
    if (!findReducedMeasByTarget(i_pJob, sTrvNo, sStnNo, 0, first)) {
        return TRV_RC_NO_MEAS;
    }
    o_leg.m_dstSlope = first.getSlopeDist();
    return isSet(o_leg.m_dstSlope) ? TRV_RC_OK : TRV_RC_NO_DIST;
}

double trvNormed(double i_angle)
{
    if (!isSet(i_angle) || std::isnan(i_angle)) {
        return HUGE_VAL;
    }
    trvNormAngle(&i_angle);
    return i_angle;
}

double trvTurn(double i_angAzi, double i_angLeft)
{
    if (!isSet(i_angAzi) || !isSet(i_angLeft)) {
        return HUGE_VAL;
    }
    return trvNormed(i_angLeft > TRV_PI ? i_angAzi + i_angLeft - TRV_PI : i_angAzi + i_angLeft + TRV_PI);
}

TrvPointS trvPolar(const TrvPointS& i_from, double i_angAzi, double i_angV, double i_dstSlope, double i_dAdd)
{
    TrvPointS point;
    if (!isSet(i_from.m_ad[TRV_E]) || !isSet(i_from.m_ad[TRV_N]) || !isSet(i_angAzi) || !isSet(i_angV) ||
        !isSet(i_dstSlope)) {
        return point;
    }
    TrvPolarResultS result{};
    trvPolarPoint(i_from.m_ad, i_angAzi, i_angV, i_dstSlope, MEAN_HEIGHT, SCALE, REFRACTION, &result);
    point.m_ad[TRV_E] = result.m_adPt[TRV_E];
    point.m_ad[TRV_N] = result.m_adPt[TRV_N];
    point.m_ad[TRV_H] = result.m_lIsHeight != 0 && isSet(result.m_adPt[TRV_H]) && isSet(i_dAdd)
                            ? result.m_adPt[TRV_H] + i_dAdd
                            : HUGE_VAL;
    return point;
}

TrvPointS trvWalkPoint(const TrvWalkS& i_walk)
{
    TrvPointS point;
    point.m_ad[TRV_E] = i_walk.m_dEast;
    point.m_ad[TRV_N] = i_walk.m_dNorth;
    point.m_ad[TRV_H] = i_walk.m_dHeight;
    return point;
}

double trvDiff(double i_a, double i_b)
{
    return isSet(i_a) && isSet(i_b) && !std::isnan(i_a) && !std::isnan(i_b) ? i_a - i_b : HUGE_VAL;
}

void trvWalkLeg(const TrvPointS& i_stn, double i_dstInstrHeight, const TrvLegS& i_leg, TrvWalkS& io_walk)
{
    const TrvPointS next = trvPolar(i_stn, io_walk.m_angAzi, i_leg.m_angV, i_leg.m_dstSlope,
                                    trvDiff(i_dstInstrHeight, i_leg.m_dstReflHeight));
    io_walk.m_dNorth = next.m_ad[TRV_N];
    io_walk.m_dEast = next.m_ad[TRV_E];
    io_walk.m_dHeight = next.m_ad[TRV_H];
    const double dstHoriz = isSet(i_leg.m_dstSlope) && isSet(i_leg.m_angV)
                                ? trvHorizDist(i_leg.m_dstSlope, i_leg.m_angV)
                                : HUGE_VAL;
    io_walk.m_dLength = isSet(io_walk.m_dLength) && isSet(dstHoriz) ? io_walk.m_dLength + dstHoriz : HUGE_VAL;
}

TrvRcT trvOrientByEndPoints(TrvGlobalC& io_glob, const FSTrvInformationC& i_trv, const FSTrvClosureResultC& i_result,
                            std::int16_t i_sTrvNo, std::int16_t i_sNumStn, TrvWalkS& io_walk)
{
    TrvRcT rc = TRV_RC_OK;
    QUARLO_ASSERT(i_trv.isBkSgtCrdValid() && !i_trv.isFstStnCrdValid() &&
                  !i_result.isFnlStnCrdValid() && i_result.isForeSgtCrdValid());
    const char* const pJob = io_glob.m_strJobName;
    TrvPointS bkSgt;
    TrvPointS foreSgt;
    if (!trvFixedPoint(pJob, i_trv.getBkSgtPt().getPtId(), bkSgt, rc) ||
        !trvFixedPoint(pJob, i_result.getForeSgtPt().getPtId(), foreSgt, rc)) {
        return rc;
    }
    double angTrue = HUGE_VAL;
    double angZenith = HUGE_VAL;
    double dstSlope = HUGE_VAL;
    trvInverse(bkSgt.m_ad, foreSgt.m_ad, &angTrue, &angZenith, &dstSlope);

    // The walk in a frame whose first leg, from the back sight, has
    // azimuth 0; the azimuth of the closing point in it.
    double angLocal = HUGE_VAL;
    FSTrvStationInfoC stn;
    for (std::int16_t i = 0; i < i_sNumStn; ++i) {
        if (!findStationInfo(pJob, i_sTrvNo, i, stn)) {
            return TRV_RC_NO_STN;
        }
        io_glob.m_sCurrTrvNr = stn.getTrvNo();
        io_glob.m_sCurrStnNr = stn.getStnNo();
        TrvLegS leg;
        if (i == 0 || i == i_sNumStn - 1) {
            const TrvRcT rc = trvLegOf(pJob, stn, io_walk.m_angCorr, true, leg);
            if (rc != TRV_RC_OK) {
                return rc;
            }
            if (!isSet(leg.m_dstSlope)) {
                return TRV_RC_NO_DIST;
            }
        }
        if (i == 0) {
            FSTrvMeasC bkSgtMeas;
            if (!findReducedMeasByPoint(pJob, stn.getTrvNo(), stn.getStnNo(), stn.getBkSgtId(), bkSgtMeas)) {
                return TRV_RC_NO_MEAS;
            }
            if (!isSet(bkSgtMeas.getSlopeDist())) {
                return TRV_RC_NO_DIST;
            }
            io_walk.m_dLength = bkSgtMeas.getSlopeDist();
            const TrvPointS first = trvPolar(bkSgt, 0.0, trvDiff(TRV_PI, bkSgtMeas.getV()), bkSgtMeas.getSlopeDist(),
                                             trvDiff(bkSgtMeas.getReflectorHeight(), stn.getInstrHeight()));
            io_walk.m_angAzi = trvTurn(0.0, leg.m_angLeft);
            trvWalkLeg(first, stn.getInstrHeight(), leg, io_walk);
            io_walk.m_dLength = isSet(io_walk.m_dLength) ? bkSgtMeas.getSlopeDist() + leg.m_dstSlope : HUGE_VAL;
            if (i_sNumStn == 1) {
                // The closing point is the one the first station's fore
                // sight reached.
                const TrvPointS reached = trvWalkPoint(io_walk);
                trvInverse(bkSgt.m_ad, reached.m_ad, &angLocal, &angZenith, &dstSlope);
            }
        } else if (i < i_sNumStn - 1) {
            TrvLegS middle;
            const TrvRcT rc = trvLegOf(pJob, stn, io_walk.m_angCorr, true, middle);
            if (rc != TRV_RC_OK) {
                return rc;
            }
            io_walk.m_angAzi = trvTurn(io_walk.m_angAzi, middle.m_angLeft);
            trvWalkLeg(trvWalkPoint(io_walk), stn.getInstrHeight(), middle, io_walk);
            if (!isSet(io_walk.m_dNorth)) {
                return TRV_RC_NO_DIST;
            }
        } else {
            io_walk.m_angAzi = trvTurn(io_walk.m_angAzi, leg.m_angLeft);
            const TrvPointS closing = trvPolar(trvWalkPoint(io_walk), io_walk.m_angAzi, leg.m_angV, leg.m_dstSlope,
                                               0.0);
            trvInverse(bkSgt.m_ad, closing.m_ad, &angLocal, &angZenith, &dstSlope);
        }
    }
    io_walk.m_angAzi = trvNormed(trvDiff(angTrue, angLocal));
    return TRV_RC_OK;
}

void trvShowResultBox(TrvRcT i_rc)
{
    olmetBeepAlarm();
    switch (i_rc) {
    case TRV_RC_NO_FIXPT:
        trvShowBox<TrvExtractFixPtErrDlgC>();
        break;
    case TRV_RC_NO_MEAS:
        trvShowBox<TrvExtractMeasErrDlgC>();
        break;
    case TRV_RC_NO_STN:
        trvShowBox<TrvExtractStnErrDlgC>();
        break;
    case TRV_RC_STORE:
        trvShowBox<ErrMsg6040C>();
        break;
    case TRV_RC_NO_RAM:
        trvShowBox<TrvRunOfRamDlgC>();
        break;
    case TRV_RC_NO_DIST:
        trvShowBox<TrvInvalidDistMeasDlgC>();
        break;
    case TRV_RC_UNKNOWN:
        trvShowBox<TrvUnknownDlgC>();
        break;
    case TRV_RC_NO_STATION:
        trvShowBox<TrvNoStationDlgC>();
        break;
    case TRV_RC_NO_AZI:
        trvShowBox<TrvNoAziKnownDlgC>();
        break;
    default:
        break;
    }
}
