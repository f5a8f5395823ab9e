/*
 * Guides the user to a wanted point on or beside the alignment and records the result. The
 * chainage, offset and angle live in the shared road data; field commands and softkeys change them
 * there, and compute() then derives the stake point, the differences to the prism and the angle to
 * turn from them. A change of chainage also renames the key point and clears m_bMeasured.
 * Recording stores first and steps on afterwards, so that the record carries the name and chainage
 * it was measured for.
 */
#include "appl/rod/rod_dcss.h"

#include "appl/com/com_curjob.h"
#include "appl/com/com_sysval.h"
#include "appl/rod/rod_glob.h"
#include "appl/rod/rod_msg.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

// The offset and angle fields get m_cmd because handleFieldCmd() has to react to them; the three
// difference and chainage fields get no command, as they only show results.
RodCenterSideDlgC::RodCenterSideDlgC(RodApplC* i_pAppl)
    : RodMeasDlgC(idsOf<RodCenterSideDlgC>(), i_pAppl),
      m_deltaLongAdg(ADG_DELTA_LONG, &m_dDeltaLong, nullptr),
      m_deltaTransAdg(ADG_DELTA_TRANS, &m_dDeltaTrans, nullptr),
      m_measChainageAdg(ADG_MEAS_CHAINAGE, &m_dMeasChainage, nullptr),
      m_offsetAdg(ADG_OFFSET, &m_dOffset, &m_cmd),
      m_angleAdg(ADG_ANGLE, &m_dAngle, &m_cmd)
{
    for (const SoftkeysAdgC::SoftkeyIdT id :
         {SK_MEASURE, SK_RECORD, SK_STEP_BACK, SK_STORE_POINT, SK_TAKE_CHAINAGE, SK_EDM, SK_SHOW_POINT}) {
        m_softkeys.addSoftkey(id, &m_cmd);
    }
    // From the layout menu the stake-out starts at the start of the
    // alignment; a page rebuilt after a program on top goes on at the
    // chainage it showed, typed, stepped or taken over.
    if (!isResumed()) {
        roadData().m_chainage = roadData().m_startChainage;
    }
    compute();
    QUARLO_ASSERT(true == isValid ());
}

RodCenterSideDlgC::~RodCenterSideDlgC() = default;

bool RodCenterSideDlgC::isValid() const
{
    return RodMeasDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_deltaLongAdg.isValid() &&
           m_deltaTransAdg.isValid() && m_measChainageAdg.isValid() && m_offsetAdg.isValid() && m_angleAdg.isValid();
}

void RodCenterSideDlgC::compute()
{
    RoadDataC& road = roadData();
    m_dChainage = road.m_chainage;
    m_dReflHeight = road.m_reflectorHeight;
    // Without a distance of its own the dialog has no prism: the target
    // values are then another program's point or the station itself.
    m_dMeasN = m_bPrism ? road.m_targetN : HUGE_VAL;
    m_dMeasE = m_bPrism ? road.m_targetE : HUGE_VAL;
    m_dMeasH = m_bPrism ? road.m_targetH : HUGE_VAL;
    m_dAngle = road.m_offsetAngle;
    m_dOffset = road.m_offset;

    // The position can be unset, for which the stake coordinates, its bearing and both differences
    // become HUGE_VAL.
    const RoadPosC stake = road.pointAtChainage(m_dChainage, m_dOffset, m_dAngle);
    m_dStakeN = stake.isSet() ? stake.m_north : HUGE_VAL;
    m_dStakeE = stake.isSet() ? stake.m_east : HUGE_VAL;
    const bool bStation = isSet(road.m_stationN) && isSet(road.m_stationE);
    const bool bPrism = isSet(m_dMeasN) && isSet(m_dMeasE);
    // Needs no prism, so the angle to turn is available before the first distance is measured.
    m_dStakeBearing = stake.isSet() && bStation
                          ? RoadDataC::calcBearing(road.m_stationN, road.m_stationE, m_dStakeN, m_dStakeE)
                          : HUGE_VAL;

    m_dDeltaLong = HUGE_VAL;
    m_dDeltaTrans = HUGE_VAL;
    if (stake.isSet() && bStation && bPrism) {
        // b1 looks from the prism to the stake and b2 from the station to the prism. Their angle
        // splits the distance d into a part along the line of sight and a part across it: with d =
        // 2.00 and 30 degrees between them, 1.73 along and 1.00 across.
        double b1 = RoadDataC::calcBearing(m_dMeasN, m_dMeasE, m_dStakeN, m_dStakeE);
        const double b2 = RoadDataC::calcBearing(road.m_stationN, road.m_stationE, m_dMeasN, m_dMeasE);
        const double theta = RoadDataC::calcAngleBetween(b1, b2);
        const double d = RoadDataC::calcDistance(m_dStakeN, m_dStakeE, m_dMeasN, m_dMeasE);
        m_dDeltaLong = std::cos(theta) * d;
        m_dDeltaTrans = std::sin(theta) * d;
        // Brings b1 - b2 into the range from 0 to a full turn: 10 and 350 degrees become 370 and
        // 350, a difference of 20.
        if (b1 < b2) {
            b1 += RoadDataC::TWO_PI;
        }
        // More than half a turn means the stake lies on the other side of the line of sight: b1 =
        // 330 and b2 = 0 flip the sign, while the 20 degrees above keep it.
        if (b1 - b2 > RoadDataC::PI) {
            m_dDeltaTrans = -m_dDeltaTrans;
        }
    }
    // Has to follow the assignment of m_dStakeBearing, which it reads.
    computeAngleToTurn();

    m_dMeasChainage = HUGE_VAL;
    m_dMeasOffset = HUGE_VAL;
    // The search leaves its result in the shared m_res members, which are copied at once because
    // another search would replace them.
    if (bPrism && road.calcChainageOffset(m_dMeasN, m_dMeasE) == RoadDataC::RC_FOUND) {
        m_dMeasChainage = road.m_resChainage;
        m_dMeasOffset = road.m_resOffset;
    }
    // Measured less wanted: a prism at 125.40 for a wanted 125.00 gives +0.40, so a positive value
    // means it is too far along.
    m_dDeltaChainage =
        isSet(m_dMeasChainage) && isSet(m_dChainage) ? m_dMeasChainage - m_dChainage : HUGE_VAL;
    showInterval();
}

void RodCenterSideDlgC::computeAngleToTurn()
{
    const RoadDataC& road = roadData();
    m_dDeltaHz = angleToTurn(m_dStakeBearing, road.m_hz, road.m_v, road.m_hzDirection);
}

// Leaves the derived values as they were; the callers run compute() afterwards.
void RodCenterSideDlgC::setChainage(double i_chainage)
{
    roadData().m_chainage = i_chainage;
    // A chainage not reached by stepping is named by its element too: the
    // name goes into the record and the download.
    roadData().nameChainage(i_chainage, m_keyPointText);
    m_bMeasured = false;
}

bool RodCenterSideDlgC::handleFieldCmd(const EventHandlerC* i_pSender)
{
    if (i_pSender == &m_chainageAdg) {
        const RoadDataC& road = roadData();
        // The negated comparisons also catch NaN, and an unset HUGE_VAL lies beyond a finite end.
        // Both limits are allowed: from 100 to 500, a typed 500 stays and 500.01 falls back to
        // 100.
        if (!(m_dChainage <= road.m_endChainage) || !(m_dChainage >= road.m_startChainage)) {
            RodMsg15320C box;
            box.runModal();
            m_dChainage = road.m_startChainage;
        }
        setChainage(m_dChainage);
    } else if (i_pSender == &m_offsetAdg) {
        // Written to the road data first, since compute() loads the field from there and would
        // otherwise bring back the old offset.
        roadData().m_offset = m_dOffset;
    } else if (i_pSender == &m_angleAdg) {
        roadData().m_offsetAngle = m_dAngle;
    } else {
        return false;
    }
    compute();
    return true;
}

bool RodCenterSideDlgC::runSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey)
{
    switch (i_softkey) {
    case SK_RECORD:
        recordStakeout();
        return true;
    case SK_STEP_BACK: {
        RoadDataC& road = roadData();
        // nextChainage() steps by the shared interval, so a step back lends it the negative one:
        // 20 becomes -20 for this call. It must be turned back at once, or later steps would run
        // the wrong way.
        road.m_interval = -road.m_interval;
        road.nextChainage(m_keyPointText);
        road.m_interval = -road.m_interval;
        m_bMeasured = false;
        compute();
        return true;
    }
    case SK_STORE_POINT:
        // Reloads the target from the road data, so the point stored is the current one.
        compute();
        storeMeasuredPoint();
        return true;
    case SK_TAKE_CHAINAGE:
        // Without a measured prism there is no chainage to take: the one
        // shown stays.
        if (!isSet(m_dMeasChainage)) {
            olmetBeepAlarm();
            return true;
        }
        setChainage(m_dMeasChainage);
        compute();
        return true;
    case SK_SHOW_POINT: {
        compute();
        RodMsg15500C box(m_dChainage, m_dStakeN, m_dStakeE, m_dOffset, m_dAngle);
        box.runModal();
        return true;
    }
    default:
        return false;
    }
}

void RodCenterSideDlgC::recordStakeout()
{
    // The record needs the height as well, unlike a stored point.
    const bool bComplete = isSet(m_dMeasN) && isSet(m_dMeasE) && isSet(m_dMeasH);
    if (!recordResult(FSItemC::FS_ROAD_STAKEOUT_RESULT, m_dChainage, m_dOffset, bComplete, [this](const WStringC& i_id) {
            return storeRoadStakeoutResult(i_id, m_jobName, m_dMeasN, m_dMeasE, m_dMeasH, m_keyPointText);
        })) {
        // Nothing was recorded, so the dialog stays at this chainage and its measurement can be
        // used again.
        return;
    }
    // Only now may the key point text change: the record above has taken the old one.
    roadData().nextChainage(m_keyPointText);
    compute();
    m_bMeasured = false;
}

void RodCenterSideDlgC::storeMeasuredPoint()
{
    // The height may be unset.
    if (mayStorePoint(isSet(m_dMeasN) && isSet(m_dMeasE) && isSet(m_dChainage))) {
        storePoint(m_dChainage, m_dMeasN, m_dMeasE, m_dMeasH, m_keyPointText);
    }
}
