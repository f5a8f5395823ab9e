#include "appl/trv/trv_sideshot.h"

#include <memory>

#include "appl/com/com_func.h"
#include "appl/com/com_keymeas.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/cse_data.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_appl/Trv/trv_model.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT ADG_BUSY = 21;

} // namespace

TrvMeasSideShotPtDlgC::TrvMeasSideShotPtDlgC(TraverseApplC* i_pTrvAppl)
    : TrvDialogC(DIALOG_ID, i_pTrvAppl, UserCmdC::CMD_TRV_SIDESHOT_MEAS,
                 {getClassName(), "CMD_TRV_SIDESHOT_MEAS", "handleMeasSideShotPtDlgCmd"}),
      m_pfsCurrStn(m_pTrvGlob != nullptr ? &m_pTrvGlob->m_fsCurrStn : nullptr),
      m_trvCmd(UserCmdC::CMD_TRV_SIDESHOT_MEAS, 0), m_stnIdAdg(ADG_STN_ID, &m_strStnId, nullptr),
      m_ptIdAdg(ADG_PT_ID, &m_strPtId, &m_trvCmd),
      m_reflHeightAdg(ADG_REFL_HEIGHT, m_pTrvGlob != nullptr ? &m_pTrvGlob->m_dstReflHeight : nullptr, &m_trvCmd),
      m_measFields(ADG_HZ, m_pTrvGlob),
      m_measureRecordBtn(BTN_MEASURE_RECORD, &m_trvCmd), m_recordBtn(BTN_RECORD, &m_trvCmd),
      m_measureBtn(BTN_MEASURE, &m_trvCmd), m_leaveBtn(BTN_LEAVE, &m_trvCmd)
{
    m_trvCmd.setSubCode(m_nSubCode);
    if (m_pfsCurrStn != nullptr) {
        m_strStnId = WStringC(m_pfsCurrStn->getStnId());
    }
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
TrvMeasSideShotPtDlgC::~TrvMeasSideShotPtDlgC()
{
    destroyView();
}

bool TrvMeasSideShotPtDlgC::isValid() const
{
    return TrvDialogC::isValid() && m_stnIdAdg.isValid() && m_ptIdAdg.isValid() && m_reflHeightAdg.isValid() &&
           m_measFields.isValid() && m_measureRecordBtn.isValid() &&
           m_recordBtn.isValid() && m_measureBtn.isValid() && m_leaveBtn.isValid();
}

bool TrvMeasSideShotPtDlgC::isSideShotDataComplete() const
{
    const TrvGlobalC& glob = *m_pTrvGlob;
    return glob.m_strJobName[0] != '\0' && isSet(glob.m_dStnEast) && isSet(glob.m_dStnHeight) &&
           isSet(glob.m_dEast) && isSet(glob.m_dHeight);
}

// ---------------------------------------------------------------------------
// Events and commands

void TrvMeasSideShotPtDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_MEASUREMENT) {
        dispatchEvt(getClassName(), "handleMeasurementEvt", &TrvMeasSideShotPtDlgC::handleMeasurementEvt, i_pEvt,
                    io_rpCmd);
        return;
    }
    TrvDialogC::handleEvent(i_pEvt, io_rpCmd);
}

void TrvMeasSideShotPtDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    measkey::handle(
        i_pEvt->getCode(), [this] { measureSideShot(); }, [this] { measureAndRecord(); }, io_rpCmd);
}

void TrvMeasSideShotPtDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    QUARLO_ASSERT(true == isValid ());
    m_bDistanceFailed = false;
    m_pTrvGlob->readMeasValues();
    io_rpCmd = new NopCmdC(0);
}

void TrvMeasSideShotPtDlgC::handleMeasSideShotPtDlgCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(UserCmdC::CMD_TRV_SIDESHOT_MEAS == io_rpCmd->getType ());
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_measureRecordBtn) {
        setSubCode(io_rpCmd, 1);
        measureAndRecord();
    } else if (pSender == &m_recordBtn) {
        setSubCode(io_rpCmd, 2);
        recordSideShot();
    } else if (pSender == &m_measureBtn) {
        setSubCode(io_rpCmd, 3);
        measureSideShot();
    } else if (pSender == &m_leaveBtn) {
        setSubCode(io_rpCmd, 4);
    } else if (pSender == &m_reflHeightAdg) {
        QUARLO_ASSERT(true == isValid ());
        const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_pTrvGlob->m_dstReflHeight, 0);
        QUARLO_ASSERT(RC_NOT_IMPL != rc);
        if (rc != RC_OK) {
            m_pTrvGlob->m_dstReflHeight = HUGE_VAL;
        } else {
            m_pTrvGlob->noteReflHeightTyped(m_pTrvGlob->m_dstReflHeight);
        }
        m_pTrvGlob->readMeasValues();
    }
}

// ---------------------------------------------------------------------------
// Side shots

void TrvMeasSideShotPtDlgC::refreshData()
{
    olmetMeasStub();
    QUARLO_ASSERT(m_pTrvGlob);
    TrvGlobalC& glob = *m_pTrvGlob;
    m_strStnId = WStringC(m_pfsCurrStn->getStnId());
    // Side shots are measured in face I.
    glob.m_sCurrFace = 0;
    glob.refreshJobData(m_pfsCurrStn);
    if (!m_bLoadShotNo) {
        return;
    }
    // The next number after the station's newest side shot.
    m_sTgNo = -1;
    FSTrvSideShotMeasC shot;
    FSTrvSideShotMeasIteratorC it;
    it.start(glob.m_strJobName, true);
    for (int i = it.total(); i > 0; --i, it.prev()) {
        if (shot.restore(it.current()) && !shot.isLogDeleted() && shot.getTrvNo() == glob.m_sCurrTrvNr &&
            shot.getStnNo() == glob.m_sCurrStnNr) {
            m_sTgNo = shot.getShotNo();
            QUARLO_ASSERT(m_sTgNo >= 0);
            break;
        }
    }
    ++m_sTgNo;
    m_bLoadShotNo = false;
}

bool TrvMeasSideShotPtDlgC::measureSideShot()
{
    QUARLO_ASSERT(true == isValid ());
    TrvGlobalC& glob = *m_pTrvGlob;
    if (m_strStnId.isEmpty() || m_strPtId.isEmpty() || !isSet(glob.m_dstReflHeight)) {
        TrvErrorManualEntryDlgC box;
        box.runModal();
        return false;
    }
    glob.readSettingAndMeasValues();
    if (glob.m_sCurrFace == 0 && !glob.m_bIsFaceI) {
        olmetBeepAlarm();
        trvShowBox<TrvCantMeasOnFaceIIDlgC>();
        return false;
    }
    if (glob.m_sCurrFace != 0 && glob.m_bIsFaceI) {
        olmetBeepAlarm();
        trvShowBox<TrvCantMeasOnFaceIDlgC>();
        return false;
    }
    // A failed distance is no side shot: the values shown are those the
    // instrument now holds, and none of them is recorded until a new
    // measurement comes (the failure's own box has told why).
    m_bDistanceFailed = !measureDistance(0);
    glob.readMeasValues();
    if (m_bDistanceFailed) {
        return false;
    }
    olmetBeepNormal();
    return true;
}

bool TrvMeasSideShotPtDlgC::measureAndRecord()
{
    return measureSideShot() && recordSideShot();
}

bool TrvMeasSideShotPtDlgC::recordSideShot()
{
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    if (m_bDistanceFailed || !m_pTrvGlob->isMeasValid()) {
        TrvInvalidMeasInRecDlgC box;
        box.runModal();
        return false;
    }
    // A distance measured on another sight would be stored, with that
    // sight's point, under the angles the telescope reads now.
    if (isSet(m_pTrvGlob->m_dstSlope) && isDistanceOfAnotherSight()) {
        olmetBeepAlarm();
        trvShowBox<TrvInvalidMeasInRecDlgC>();
        return false;
    }
    if (!storeSideShotRec()) {
        return false;
    }
    ++m_sTgNo;
    m_strPtId = WStringC("");
    // The next side shot starts with its point id: left on the actions, a
    // second ENTER would store this sight again without one. Only on the
    // page that shows it; another page stays where the surveyor is.
    selectPage(ADG_PT_ID);
    return true;
}

bool TrvMeasSideShotPtDlgC::storeSideShotRec()
{
    const TrvGlobalC& glob = *m_pTrvGlob;
    // The store keeps no face: the meas type tells the faces apart.
    const signed char measType = glob.m_sCurrFace == 0 ? TrvMeasC::MEAS_MEASURED_1 : TrvMeasC::MEAS_MEASURED_2;
    FSTrvSideShotMeasC older;
    bool bOlder = false;
    FSTrvSideShotMeasIteratorC it;
    it.start(glob.m_strJobName);
    for (int i = it.total(); i > 0 && !bOlder; --i, it.next()) {
        bOlder = older.restore(it.current()) && !older.isLogDeleted() && older.getTrvNo() == glob.m_sCurrTrvNr &&
                 older.getStnNo() == glob.m_sCurrStnNr && older.getShotNo() == m_sTgNo &&
                 older.getMeasType() == measType;
    }
    FSTrvSideShotMeasC shot;
    shot.setDateTime(getCurrentDateTime());
    shot.setApplicationId(TraverseApplC::APPL_ID);
    shot.setSubApplicationId(0);
    shot.setJobName(glob.m_strJobName);
    shot.setIsDifference(false);
    shot.setMeasType(measType);
    shot.setTrvNo(glob.m_sCurrTrvNr);
    shot.setStnNo(glob.m_sCurrStnNr);
    shot.setShotNo(m_sTgNo);
    shot.setFace(glob.m_sCurrFace);
    shot.setPtId(TrvTextS(m_strPtId).m_acText);
    shot.setHz(glob.m_angHzCorrected);
    shot.setV(glob.m_angV);
    shot.setHorizDist(glob.m_dstHoriz);
    shot.setSlopeDist(glob.m_dstSlope);
    shot.setReflectorHeight(glob.m_dstReflHeight);
    shot.setEast(glob.m_dEast);
    shot.setNorth(glob.m_dNorth);
    shot.setHeight(glob.m_dHeight);
    QUARLO_ASSERT(shot.isValid());
    // A code taken through the traverse's FNC coding goes with this shot,
    // into the job beside it as the shot went; both are asked for before
    // either is written.
    CseDataC* const pCode = ownPendingCode(TraverseApplC::APPL_ID);
    RecordingPlanC plan;
    plan.setInJob();
    plan.addRecord(shot);
    plan.addCode(pCode, shot.getPtId());
    if (!refuseUnlessFits(plan)) {
        return false;
    }
    if (bOlder) {
        trvShowBox<TrvMeasExistedDlgC>();
    }
    {
        WholeRecordingC recording;
        if (!shot.store() || !recordCodeAfterPoint(TraverseApplC::APPL_ID, 0, m_strPtId, pCode, true)) {
            // Nothing of the shot stays, so its code waits for it.
            if (pCode != nullptr) {
                pCode->setCodePending(true);
            }
            return recording.failed();
        }
    }
    // The older shot goes only once this one is stored.
    if (bOlder) {
        older.logDelete();
    }
    m_pTrvGlob->noteStnOccupied();
    return true;
}
