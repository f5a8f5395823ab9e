/*
 * Measures a point, or takes one from the job, and records its offset, along value and height
 * difference against a line or an arc. The base class holds the flow, and two derived dialogs
 * supply the geometry and the rules for job points. Coordinates go into computeResults, which
 * leaves its results outside the dialog, and getters bring them back into the members. m_bJobPoint
 * shields a job point from live readings, while m_bMeasured says that a distance was taken here. A
 * search ends only at the next onActivate, which collects its result.
 */
#include "appl/rli/rli_meadlg.h"

#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/rli_math.h"
#include "appl/com/rli_point.h"
#include "appl/esu/esu_appl.h"
#include "appl/rli/rli_appl.h"
#include "appl/rli/rli_coordvw.h"
#include "appl/rli/rli_data.h"
#include "appl/rli/rli_msg.h"
#include "appl/rli/rli_sysval.h"
#include "lib_fld/fs_item.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_rli.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/pdataevt.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_refMeaCmd(UserCmdC::CMD_USER, 0);
UserCmdC s_arcMeaCmd(UserCmdC::CMD_USER, 0);

constexpr char APPL_ID = 's';

} // namespace

RLiMeaBaseDlgC::RLiMeaBaseDlgC(IdT i_dialogId, IdT i_softkeysId, CommandC* i_pCmd)
    : DispatchC(i_dialogId, i_softkeysId, NOF_SOFTKEYS, i_pCmd),
      m_offsetAdg(static_cast<IdT>(i_dialogId + ADG_OFFSET), &m_dOffset, nullptr),
      m_alongAdg(static_cast<IdT>(i_dialogId + ADG_ALONG), &m_dAlong, nullptr),
      m_heightDiffAdg(static_cast<IdT>(i_dialogId + ADG_HEIGHT_DIFF), &m_dHeightDiff, nullptr)
{
    QUARLO_ASSERT(true == isValid());
}

RLiMeaBaseDlgC::~RLiMeaBaseDlgC() = default;

bool RLiMeaBaseDlgC::isValid() const
{
    return RLiMeasDlgC::isValid() && m_offsetAdg.isValid() && m_alongAdg.isValid() && m_heightDiffAdg.isValid();
}

// Works out the results of the current measurement and copies them into the members. A job point
// returns at once, because live readings would overwrite what takeFoundPoint left there.
void RLiMeaBaseDlgC::calcResults()
{
    if (m_bJobPoint) {
        return;
    }
    // Two conditions must hold: the system has a distance, and this dialog took it. A status of 1
    // with m_bMeasured false, as can follow a recording, still gives unset values.
    if (RLi_readShort(STA_DISTANCE_AVAILABLE) == 1 && m_bMeasured) {
        m_dEast = RLi_readMeasured(SYS_TARGET_EAST);
        m_dNorth = RLi_readMeasured(SYS_TARGET_NORTH);
        m_dHeight = RLi_readMeasured(SYS_TARGET_HEIGHT);
        computeResults(m_dEast, m_dNorth, m_dHeight);
    } else {
        m_dEast = HUGE_VAL;
        m_dNorth = HUGE_VAL;
        m_dHeight = HUGE_VAL;
        // The offsets and the height difference live outside the dialog, so they are reset before
        // the getters below read them; otherwise the last point's results would come back.
        RLi_resetLineOffsets();
        RLi_resetHeightDiff();
    }
    m_dOffset = RLi_getOffset();
    m_dAlong = RLi_getAlong();
    m_dHeightDiff = RLi_getHeightDiff();
}

void RLiMeaBaseDlgC::takeMeasurement()
{
    if (m_bJobPoint) {
        return;
    }
    m_dHz = RLi_readMeasured(SYS_HZ);
    m_dV = RLi_readMeasured(SYS_V);
    calcResults();
}

void RLiMeaBaseDlgC::setFrozen(bool i_bFrozen)
{
    m_bJobPoint = i_bFrozen;
    m_dReflHeight = RLi_readMeasured(SYS_REFLECTOR_HEIGHT);
}

void RLiMeaBaseDlgC::measureDist()
{
    // Must come first, since calcResults does nothing while a job point is held. After a failed
    // measurement m_bMeasured is false and the results go unset.
    setFrozen(false);
    m_bMeasured = measureDistance(0);
    calcResults();
    takeMeasurement();
}

bool RLiMeaBaseDlgC::measureAndRecord()
{
    setFrozen(false);
    // A failed measurement records nothing (the measurement told why): an
    // earlier distance is no distance of this point.
    m_bMeasured = measureDistance(0);
    if (m_bMeasured) {
        recordPoint();
    }
    calcResults();
    takeMeasurement();
    return false;
}

// Plans the result record, checks that everything fits, stores the measurement and then the
// result. A job point skips the measurement and gets only a result record under its own id.
void RLiMeaBaseDlgC::recordPoint()
{
    // recordMeasurement may move m_sPtId on to the next id, so the result record and any way back
    // need this copy.
    const WStringC recordedId = m_sPtId;
    // The result record goes into the job whatever the destination: asked
    // together with the measurement, so that a point goes in whole or not
    // at all (its values do not change its length).
    RecordingPlanC result;
    {
        FSRliResultC record;
        record.setJobName(SysTextS(SYS_CURRENT_JOB).m_sz);
        record.setPtId(NarrowTextS(recordedId).m_sz);
        result.addRecord(record);
        result.setInJob();
    }
    m_bPtIdAdvanced = true;
    // A result that cannot be stored takes back the measurement recorded
    // for it, and its id: the point goes in whole or not at all.
    WholeRecordingC recording;
    if (m_bJobPoint) {
        // Only the result record has to fit here. On a refusal nothing is written yet, so the
        // recording is not marked as failed.
        if (!refuseUnlessFits(result)) {
            m_bPtIdAdvanced = false;
            return;
        }
        olmetBeepLong();
    } else {
        if (!RLi_mayRecord(m_bMeasured)) {
            return;
        }
        // Asked here, so that a measurement that still does not go into the
        // job is a store that failed: nested in this recording, its box is
        // ours.
        if (!refuseUnlessFits(measurementPlan(APPL_ID, m_bMeasured, NarrowTextS(recordedId).m_sz, result))) {
            m_bPtIdAdvanced = false;
            return;
        }
        if (!recordMeasurement(APPL_ID, 0, false, m_sPtId, nullptr, false, m_bMeasured, true, true, &result)) {
            m_bPtIdAdvanced = false;
            // A line the interface did not take was told by its own box.
            if (readStatusValue(STA_RECORD_DESTINATION) == 0) {
                recording.failed();
            }
            return;
        }
        if (m_sPtId == recordedId) {
            m_bPtIdAdvanced = false;
        }
    }
    calcResults();
    const bool bStored = storeResult(recordedId, m_dAlong, m_dOffset, m_dHeightDiff);
    if (!bStored) {
        // Taken back from the job, the point keeps its id; one that went
        // out keeps the next.
        if (readStatusValue(STA_RECORD_DESTINATION) == 0) {
            // Example: P7 is recorded and the id moves on to P8. If the result cannot be stored,
            // the id returns to P7 with the job as destination and stays P8 with the interface.
            m_sPtId = recordedId;
        }
        m_bPtIdAdvanced = false;
        recording.failed();
    }
    setFrozen(false);
    // Clearing the flag keeps one distance from being recorded again under the next id. While
    // measuring still runs, or after a failed store, the flag stays set.
    if (RLi_readShort(STA_MEASURING) == 0 && m_bPtIdAdvanced) {
        m_bMeasured = false;
    }
    RLi_writePointId(m_sPtId);
    calcResults();
    // Has to come last: the arc dialog empties its fields here, and a later calcResults could fill
    // them again.
    afterRecord(bStored);
}

// Returns false for an invalid address, a kind the dialog does not take, an unreadable record or
// results that cannot be shown. The coordinates are unset first, so a refused point does not leave
// those of the previous one standing.
bool RLiMeaBaseDlgC::takeFoundPoint(const FSAddressC& i_address)
{
    m_dEast = HUGE_VAL;
    m_dNorth = HUGE_VAL;
    m_dHeight = HUGE_VAL;
    const int nKind = i_address.isValid() ? FSItemC::getItemType(i_address) : -1;
    if (!takesKind(nKind) || !RLi_readPointRecord(i_address, m_sPtId, m_dEast, m_dNorth, m_dHeight)) {
        return false;
    }
    computeResults(m_dEast, m_dNorth, m_dHeight);
    m_dOffset = RLi_getOffset();
    m_dAlong = RLi_getAlong();
    m_dHeightDiff = RLi_getHeightDiff();
    return areResultsShown();
}

void RLiMeaBaseDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    RLi_readPointId(m_sPtId);
    m_dReflHeight = RLi_readMeasured(SYS_REFLECTOR_HEIGHT);
    if (RLi_readShort(STA_MEASURING) == 0) {
        m_bMeasured = false;
    }
    if (m_bSearchPending) {
        // Cleared at once, so that a later activation does not take the same search result again.
        m_bSearchPending = false;
        m_ptSrchResult.getPointId(m_sPtId);
        if (m_ptSrchResult.getResult() != PtSrchResultC::SR_INVALID) {
            if (takeFoundPoint(m_ptSrchResult.getRecId())) {
                setFrozen(true);
            } else {
                RLiMsg5730C box;
                box.runModal();
            }
        }
        m_dHz = HUGE_VAL;
        m_dV = HUGE_VAL;
    }
    if (!m_bJobPoint) {
        calcResults();
        olmetMeasStub();
    }
}

void RLiMeaBaseDlgC::handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType() == EventC::EVT_MEASUREMENT);
    takeMeasurement();
    answerNopUnlessAnswered(io_rpCmd);
}

void RLiMeaBaseDlgC::searchPoint(CommandC*& io_rpCmd, const WStringC& i_pattern, bool i_bEntry)
{
    RLi_startPointSearch(m_ptSrchResult, io_rpCmd, i_pattern, i_bEntry);
    m_bSearchPending = true;
}

// Cases that break are finished here and answered with a nop command; those that return have put
// their own command in place or leave it to others.
void RLiMeaBaseDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    switch (takeUserCmd(io_rpCmd)) {
    case SK_MEASURE:
        measureDist();
        break;
    case SK_RECORD:
        recordPoint();
        break;
    case SK_MEASURE_RECORD:
        measureAndRecord();
        break;
    case SK_EDM_SETUP:
        QUARLO_ASSERT(answerApplCmd(new EdmSetupApplC(), ApplCmdC::MD_START, io_rpCmd));
        return;
    case SK_BACK:
        handleBack(io_rpCmd);
        return;
    case SK_SEARCH_ALL:
        searchPoint(io_rpCmd, WStringC("*"), false);
        return;
    case SK_SEARCH:
        searchPoint(io_rpCmd, m_sPtId, false);
        return;
    case SK_SEARCH_ENTRY:
        searchPoint(io_rpCmd, m_sPtId, true);
        return;
    case SK_VIEW: {
        const bool bFound = m_ptSrchResult.getResult() != PtSrchResultC::SR_INVALID;
        answerDlgCmd(new RliCoordViewDlgC(m_sPtId, m_ptSrchResult.getRecId(), bFound), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    }
    default:
        return;
    }
    answerNop(io_rpCmd);
}

// The line is defined before any point is computed, because computeResults passes only base points
// and not the rotation or the shifts. The resets keep results of earlier points out of this
// dialog.
RLiRefMeaDlgC::RLiRefMeaDlgC() : RLiMeaBaseDlgC(DIALOG_ID, ADG_SOFTKEYS, &s_refMeaCmd)
{
    if (m_pData != nullptr) {
        RLi_defineLine(&m_pData->m_aBasePt[RLiDataC::PT1], &m_pData->m_aBasePt[RLiDataC::PT2], &m_pData->m_station,
                       m_pData->m_dRotation, m_pData->m_dShiftAlong, m_pData->m_dShiftAcross,
                       m_pData->m_dHeightOffset);
    }
    RLi_resetLineOffsets();
    RLi_resetStakeHeight();
}

RLiRefMeaDlgC::~RLiRefMeaDlgC()
{
    if (m_pData != nullptr) {
        m_pData->m_dAlong = m_dAlong;
        m_pData->m_dOffset = m_dOffset;
        m_pData->m_dHeightDiff = m_dHeightDiff;
    }
}

void RLiRefMeaDlgC::computeResults(double i_dEast, double i_dNorth, double i_dHeight)
{
    RLi_calcLineOffsets(&m_pData->m_aBasePt[RLiDataC::PT1], i_dEast, i_dNorth);
    RLi_calcHeightDiff(&m_pData->m_aBasePt[RLiDataC::PT1], &m_pData->m_aBasePt[RLiDataC::PT2], i_dHeight);
}

bool RLiRefMeaDlgC::takesKind(int i_nKind) const
{
    return i_nKind == FSItemC::FS_FIXED_POINT || i_nKind == FSItemC::FS_MEASUREMENT;
}

// Accepts a full position or a height alone. Along 12.5 with offset 0.3 passes, and so do both
// unset with a height difference of 0.2; along set with offset unset is refused, as is a point
// with nothing set.
bool RLiRefMeaDlgC::areResultsShown() const
{
    const bool bAlong = RLi_isSet(m_dAlong);
    const bool bOffset = RLi_isSet(m_dOffset);
    return (bAlong && bOffset) || (!bAlong && !bOffset && RLi_isSet(m_dHeightDiff));
}

RarcMeaDlgC::RarcMeaDlgC(RefLineApplC* i_pAppl)
    : RLiMeaBaseDlgC(DIALOG_ID, ADG_SOFTKEYS, &s_arcMeaCmd),
      m_eastAdg(ADG_EAST, &m_dEast, nullptr),
      m_northAdg(ADG_NORTH, &m_dNorth, nullptr),
      m_pAppl(i_pAppl)
{
    RLi_resetLineOffsets();
    RLi_resetHeightDiff();
}

bool RarcMeaDlgC::isValid() const
{
    return RLiMeaBaseDlgC::isValid() && m_eastAdg.isValid() && m_northAdg.isValid() && m_pAppl != nullptr;
}

void RarcMeaDlgC::computeResults(double i_dEast, double i_dNorth, double i_dHeight)
{
    RLi_calcArcOffsets(m_pData->m_aBasePt[RLiDataC::PT1], m_pData->m_aBasePt[RLiDataC::PT2], m_pData->getRadius(),
                       i_dEast, i_dNorth, i_dHeight);
}

bool RarcMeaDlgC::takesKind(int i_nKind) const
{
    return i_nKind == FSItemC::FS_FIXED_POINT || i_nKind == FSItemC::FS_MEASUREMENT ||
           i_nKind == FSItemC::FS_HIDDENPOINT_TARGET;
}

// Offset and along value must be both set or both unset. Unlike in the line dialog, a point with
// neither passes even without a height difference.
bool RarcMeaDlgC::areResultsShown() const
{
    return RLi_isSet(m_dOffset) == RLi_isSet(m_dAlong);
}

// Runs after a failed store too: the notice appears only on success, but the fields are emptied
// either way.
void RarcMeaDlgC::afterRecord(bool i_bStored)
{
    if (i_bStored) {
        RLiMsg5740C box;
        box.runModal();
    }
    // The next point is measured afresh.
    m_dOffset = HUGE_VAL;
    m_dAlong = HUGE_VAL;
    m_dHeightDiff = HUGE_VAL;
    m_dEast = HUGE_VAL;
    m_dNorth = HUGE_VAL;
}

// The state changes first, so that the dialog answered with is the one of the arc result state.
bool RarcMeaDlgC::handleBack(CommandC*& io_rpCmd)
{
    m_pAppl->changeState(RefLineApplC::MODE_ARC, RefLineApplC::ST_ARC_RESULT);
    m_pAppl->answerCurrentDialog(io_rpCmd);
    return true;
}
