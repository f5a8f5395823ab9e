#include "appl/rod/rod_dcrs.h"

#include "appl/com/com_curjob.h"
#include "appl/com/com_sysval.h"
#include "appl/com/unittext.h"
#include "appl/rod/rod_glob.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

RodSurveyCrsDlgC::RodSurveyCrsDlgC(RodApplC* i_pAppl)
    : RodMeasDlgC(idsOf<RodSurveyCrsDlgC>(), i_pAppl),
      m_heightDiffAdg(ADG_HEIGHT_DIFF, &m_dHeightDiff, nullptr),
      m_stationChainageAdg(ADG_STATION_CHAINAGE, &m_stationChainageText, nullptr),
      m_measNAdg(ADG_MEAS_N, &m_dMeasN, nullptr),
      m_measEAdg(ADG_MEAS_E, &m_dMeasE, nullptr),
      m_measHAdg(ADG_MEAS_H, &m_dMeasH, nullptr)
{
    for (const SoftkeysAdgC::SoftkeyIdT id : {SK_MEASURE, SK_RECORD, SK_NEXT, SK_STORE_POINT, SK_EDM}) {
        m_softkeys.addSoftkey(id, &m_cmd);
    }
    // A page rebuilt after a program on top keeps the section it showed;
    // only a new one, or one that never had a section, starts at the
    // station's chainage.
    m_bFirstCompute = !isResumed() || !isSet(roadData().m_chainage);
    compute();
    QUARLO_ASSERT(true == isValid ());
}

RodSurveyCrsDlgC::~RodSurveyCrsDlgC() = default;

bool RodSurveyCrsDlgC::isValid() const
{
    return RodMeasDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_heightDiffAdg.isValid() &&
           m_stationChainageAdg.isValid() && m_measNAdg.isValid() && m_measEAdg.isValid() && m_measHAdg.isValid();
}

void RodSurveyCrsDlgC::compute()
{
    RoadDataC& road = roadData();
    m_dChainage = road.m_chainage;
    m_dReflHeight = road.m_reflectorHeight;
    // Without a distance of its own the dialog has no prism: the target
    // values are then another program's point or the station itself, and
    // the first prism has no height before it.
    const double targetH = m_bPrism ? road.m_targetH : HUGE_VAL;
    m_dHeightDiff = isSet(targetH) && isSet(m_dMeasH) ? targetH - m_dMeasH : HUGE_VAL;
    m_dMeasN = m_bPrism ? road.m_targetN : HUGE_VAL;
    m_dMeasE = m_bPrism ? road.m_targetE : HUGE_VAL;
    m_dMeasH = targetH;
    showInterval();

    if (isSet(road.m_stationN) && isSet(road.m_stationE) &&
        road.calcChainageOffset(road.m_stationN, road.m_stationE) == RoadDataC::RC_FOUND) {
        makeCoordinateText(road.m_resChainage, m_stationChainageText);
        if (m_bFirstCompute) {
            road.m_chainage = road.m_resChainage;
            m_dChainage = road.m_resChainage;
            m_bFirstCompute = false;
        }
        m_dSectionBearing = road.m_resBearing;
    }

    const bool bPrism = isSet(m_dMeasN) && isSet(m_dMeasE);
    if (bPrism && road.calcChainageOffset(m_dMeasN, m_dMeasE) == RoadDataC::RC_FOUND && isSet(m_dChainage)) {
        const double c = road.m_resChainage;
        const double o = road.m_resOffset;
        const double r = road.m_resRadius;
        m_dDeltaChainage = isSet(r) ? std::fabs(r - o) * (c - m_dChainage) / std::fabs(r) : c - m_dChainage;
        m_dMeasOffset = o;
    } else {
        m_dDeltaChainage = HUGE_VAL;
        m_dMeasOffset = HUGE_VAL;
    }
    computeAngleToTurn();
}

void RodSurveyCrsDlgC::computeAngleToTurn()
{
    const RoadDataC& road = roadData();
    const double bearing = isSet(m_dSectionBearing) ? m_dSectionBearing + RoadDataC::PI_2 : HUGE_VAL;
    m_dDeltaHz = angleToTurn(bearing, road.m_hz, road.m_v, road.m_hzDirection);
}

bool RodSurveyCrsDlgC::handleFieldCmd(const EventHandlerC* i_pSender)
{
    if (i_pSender != &m_chainageAdg) {
        return false;
    }
    // The typed chainage is named by its element, as a stepped one is.
    roadData().nameChainage(m_dChainage, m_keyPointText);
    if (roadData().m_chainage == m_dChainage) {
        m_bMeasured = false;
    } else {
        roadData().m_chainage = m_dChainage;
        compute();
    }
    return true;
}

bool RodSurveyCrsDlgC::runSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey)
{
    switch (i_softkey) {
    case SK_RECORD:
        recordCrossSection();
        return true;
    case SK_NEXT:
        roadData().nextChainage(m_keyPointText);
        m_bMeasured = false;
        compute();
        return true;
    case SK_STORE_POINT:
        storeMeasuredPoint();
        return true;
    default:
        return false;
    }
}

void RodSurveyCrsDlgC::recordCrossSection()
{
    if (recordResult(FSItemC::FS_ROAD_CROSS_RESULT, m_dChainage, m_dMeasOffset, isSet(m_dMeasOffset) && isSet(m_dMeasH),
                     [this](const WStringC& i_id) { return storeRoadCrossResult(i_id, m_jobName, m_dMeasH); })) {
        m_bMeasured = false;
    }
}

void RodSurveyCrsDlgC::storeMeasuredPoint()
{
    // A station never found on the alignment gives no chainage to name it.
    if (mayStorePoint(isSet(m_dMeasN) && isSet(m_dMeasE) && !m_stationChainageText.isEmpty())) {
        storePoint(m_dChainage, m_dMeasN, m_dMeasE, m_dMeasH, m_keyPointText);
    }
}
