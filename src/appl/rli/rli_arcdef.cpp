/*
 * Turns a typed radius into a complete arc, then shows and records that arc. In the radius dialog
 * the field's command checks the value and derives the missing point through RLiDataC; the
 * softkey's command stores the radius record and asks RefLineApplC for the result state. The
 * result dialog reads mode, points and radius back from RLiDataC on activation, so the derivation
 * has to be done before it opens.
 */
#include "appl/rli/rli_arcdef.h"

#include <cmath>

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/com/rli_math.h"
#include "appl/rli/rli_appl.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_msg.h"
#include "lib_fld/fs_rli.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/widget.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

// One command serves both the radius field and the softkey, so handleUserCmd has to tell them
// apart by the sender.
UserCmdC s_radiusCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_resultCmd(UserCmdC::CMD_USER, 0);

// A radius shorter than this puts the start point on the centre: the least
// distance of centre and start point that an arc from two points needs.
constexpr double MIN_RADIUS = 0.01;

const AdgetC* senderAdget(const CommandC* i_pCmd)
{
    return dynamic_cast<const AdgetC*>(i_pCmd->getSender());
}

} // namespace

RefArcRadiusDlgC::RefArcRadiusDlgC(RefLineApplC* i_pAppl)
    : DispatchC(DIALOG_ID),
      m_radiusAdg(ADG_RADIUS, &m_dRadiusInput, &s_radiusCmd),
      m_softkeys(ADG_SOFTKEYS),
      m_pData(RLiDataC::getInstance()),
      m_pAppl(i_pAppl)
{
    m_softkeys.addSoftkey(SK_ACCEPT, &s_radiusCmd);
    QUARLO_ASSERT(true == isValid());
}

bool RefArcRadiusDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_radiusAdg.isValid() &&
           m_softkeys.isValid() && m_pData != nullptr && m_pAppl != nullptr;
}

void RefArcRadiusDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
}

// Each activation empties the field, so accept cannot pass on a radius left from an earlier visit.
void RefArcRadiusDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    m_dRadiusInput = HUGE_VAL;
}

bool RefArcRadiusDlgC::isRefused(double i_dRadius) const
{
    // A circle through both points needs a radius of at least half their distance: with start and
    // end 10 apart, 5 is still taken and 4.9 is refused. The sign does not count here.
    if (m_pData->getArcDefMode() == RLiDataC::ARC_DEF_START_END_RADIUS) {
        const RLiPointC& start = m_pData->m_aBasePt[RLiDataC::PT2];
        const RLiPointC& end = m_pData->m_aBasePt[RLiDataC::PT3];
        const double chord = RLi_horizDistance(start.getEast(), start.getNorth(), end.getEast(), end.getNorth());
        return std::fabs(i_dRadius) < chord / 2.0;
    }
    return std::fabs(i_dRadius) < MIN_RADIUS;
}

void RefArcRadiusDlgC::refuse()
{
    RLiMsg11996C box;
    box.runModal();
    setFocus(&m_radiusAdg);
}

void RefArcRadiusDlgC::takeRadius()
{
    const double dRadius = m_dRadiusInput;
    if (!RLi_isSet(dRadius)) {
        return;
    }
    if (isRefused(dRadius)) {
        refuse();
        return;
    }
    RLiPointC* const pPoints = m_pData->m_aBasePt;
    if (m_pData->getArcDefMode() == RLiDataC::ARC_DEF_START_END_RADIUS) {
        // The centre comes first, because the check that follows tests it together with start and
        // end. The signed radius goes into the data only when that check holds.
        m_pData->calcArcCentre(pPoints[RLiDataC::PT2], pPoints[RLiDataC::PT3], dRadius);
        if (m_pData->checkCentreStartEnd()) {
            m_pData->setSignedRadius(dRadius);
        } else {
            refuse();
        }
        return;
    }
    const RLiPointC& centre = pPoints[RLiDataC::PT1];
    // The start point takes the id after the centre's. It is the arc's only
    // once the job took it: refused or failed (box 6040), the point id stays
    // and no radius is taken, so that OK finds none.
    WStringC startId(centre.getPtId());
    incrementPointId(startId);
    // The radius is added with its sign: from a centre at north 100, a radius of 20 puts the start
    // point at 120 and -20 puts it at 80.
    if (!m_pData->setAndStorePoint(RLiDataC::PT2, startId, centre.getEast(), centre.getNorth() + dRadius,
                                   centre.getHeight())) {
        m_dRadiusInput = HUGE_VAL;
        setFocus(&m_radiusAdg);
        return;
    }
    // Both forms are kept: for -20 the signed radius is -20, which the result dialog shows, and
    // the plain radius is 20, which the arc stepping calculates with.
    m_pData->setSignedRadius(dRadius);
    m_pData->setRadius(std::fabs(dRadius));
}

void RefArcRadiusDlgC::accept(CommandC*& io_rpCmd)
{
    const double dRadius = m_dRadiusInput;
    // takeRadius leaves a refused value in the field, and the softkey can come with nothing typed,
    // so both tests are repeated. The points are not calculated again; accept relies on takeRadius
    // for them.
    if (!RLi_isSet(dRadius) || isRefused(dRadius)) {
        refuse();
        return;
    }
    FSRarRadiusC record;
    record.setValue1(dRadius);
    if (!RLiDataC::storeRecord(record)) {
        ErrMsg6040C box;
        box.runModal();
        setFocus(&m_radiusAdg);
        return;
    }
    m_pData->setState(RefLineApplC::ST_ARC_RESULT);
    m_pAppl->changeState(m_pData->getArcDefMode(), RefLineApplC::ST_ARC_RESULT);
    m_pAppl->answerCurrentDialog(io_rpCmd);
}

void RefArcRadiusDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    const AdgetC* const pSender = senderAdget(io_rpCmd);
    if (pSender == &m_radiusAdg) {
        takeRadius();
    } else if (pSender == &m_softkeys && m_softkeys.getLastSoftkeyId() == SK_ACCEPT) {
        accept(io_rpCmd);
    }
}

RefArcResultDlgC::RefArcResultDlgC(RefLineApplC* i_pAppl)
    : DispatchC(DIALOG_ID),
      m_centreAdg(ADG_CENTRE, &m_sCentreId, nullptr),
      m_startAdg(ADG_START, &m_sStartId, nullptr),
      m_endAdg(ADG_END, &m_sEndId, nullptr),
      m_radiusAdg(ADG_RADIUS, &m_dRadius, nullptr),
      m_softkeys(ADG_SOFTKEYS),
      m_pAppl(i_pAppl),
      m_pData(RLiDataC::getInstance())
{
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_NEW_ARC, SK_MEASURE, SK_STAKE_OUT}) {
        m_softkeys.addSoftkey(softkey, &s_resultCmd);
    }
    QUARLO_ASSERT(true == isValid());
    clearDistance();
}

bool RefArcResultDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_centreAdg.isValid() &&
           m_startAdg.isValid() && m_endAdg.isValid() && m_radiusAdg.isValid() && m_softkeys.isValid() &&
           m_pAppl != nullptr && m_pData != nullptr;
}

void RefArcResultDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& /*io_rpCmd*/)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_KEY);
}

void RefArcResultDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    const int nMode = m_pData->getArcDefMode();
    const bool bSigned = nMode == RLiDataC::ARC_DEF_CENTRE_RADIUS || nMode == RLiDataC::ARC_DEF_START_END_RADIUS;
    // Only the two modes with a typed radius can show a sign: -20 typed there appears as -20. In
    // every other case the plain radius is shown.
    m_dRadius = bSigned && m_pData->getSignedRadius() < 0.0 ? m_pData->getSignedRadius() : m_pData->getRadius();
    const RLiPointC* const pPoints = m_pData->m_aBasePt;
    const bool bCentre = nMode != RLiDataC::ARC_DEF_START_END_RADIUS;
    const bool bEnd = nMode == RLiDataC::ARC_DEF_CENTRE_START_END || nMode == RLiDataC::ARC_DEF_START_END_RADIUS;
    // All three ids are emptied first, since the mode decides which are filled. A centre
    // calculated from start, end and radius stays blank here and in the record.
    m_sCentreId = WStringC();
    m_sStartId = WStringC();
    m_sEndId = WStringC();
    if (bCentre) {
        m_sCentreId.format("%s", pPoints[RLiDataC::PT1].getPtId());
    }
    // Every mode has a start point; by centre and radius the program made
    // it and stored it, so the surveyor finds it under the name shown here.
    m_sStartId.format("%s", pPoints[RLiDataC::PT2].getPtId());
    if (bEnd) {
        m_sEndId.format("%s", pPoints[RLiDataC::PT3].getPtId());
    }
    for (PointNoAdgC* pAdg : {&m_centreAdg, &m_startAdg, &m_endAdg}) {
        pAdg->setReadOnly(true);
    }
}

void RefArcResultDlgC::storeResult()
{
    // The record is built from the displayed members, so onActivate must have filled them before.
    FSRarResultC record;
    record.setPtId1(NarrowTextS(m_sCentreId).m_sz);
    record.setText2(NarrowTextS(m_sStartId).m_sz);
    record.setText3(NarrowTextS(m_sEndId).m_sz);
    record.setValue1(m_dRadius);
    RLiDataC::storeRecord(record);
}

void RefArcResultDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType() == CommandC::CMD_USER);
    // The first user command writes the record, whichever softkey sent it, before changeState
    // makes another dialog the current one. Clearing the flag keeps later commands from writing it
    // again until the flag is set anew.
    if (m_pData->m_bArcResultPending) {
        storeResult();
        m_pData->m_bArcResultPending = false;
    }
    if (senderAdget(io_rpCmd) != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_NEW_ARC:
        m_pAppl->changeState(RefLineApplC::MODE_LINE, RefLineApplC::ST_ARC_CHOICE);
        break;
    case SK_MEASURE:
        m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_ARC_MEASURE);
        break;
    case SK_STAKE_OUT:
        m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_STAKE_CHOICE);
        break;
    default:
        return;
    }
    m_pAppl->answerCurrentDialog(io_rpCmd);
}
