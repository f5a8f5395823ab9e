#include "appl/fst/fst_dmeasure.h"

#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/esu/esu_appl.h"
#include "appl/fst/fst_data.h"
#include "appl/fst/fst_dview.h"
#include "appl/fst/fst_msg.h"
#include "appl/stnset/stnmsg.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/textwdg.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT ADG_BUSY = 21;
constexpr char NO_SUB_APPL_ID = 0;
constexpr int MIN_TARGETS_TO_COMPUTE = 2;

double readCorrection(std::uint16_t i_id)
{
    double display = 0.0;
    double value = HUGE_VAL;
    const RcT rc = olmetGetSysDouble(i_id, READ_MODE_STORED, &display, &value);
    QUARLO_ASSERT(RC_OK == rc);
    return rc == RC_OK ? value : HUGE_VAL;
}

bool isFaceI()
{
    std::int16_t face = 0;
    const RcT rc = olmetGetSysShort(STA_FACE, &face);
    QUARLO_ASSERT(RC_OK == rc);
    return face == 0;
}

} // namespace

FstMeasureDlgC::FstMeasureDlgC(FstDataC* i_pFstData, MeasCtrlC* i_pMeasCtrl)
    : MeasDlgC(DIALOG_ID, i_pMeasCtrl), m_pMeasCtrl(i_pMeasCtrl),
      m_pMeasMdl(i_pMeasCtrl != nullptr ? i_pMeasCtrl->getMeasMdl() : nullptr), m_pFstData(i_pFstData),
      m_cmd(DIALOG_ID, -1), m_softkeys(ADG_SOFTKEYS), m_infoAdg(ADG_TARGET_INFO, &m_targetInfo, &m_cmd),
      m_targetAdg(ADG_TARGET_ID, &i_pFstData->m_targetPtId, nullptr)
{
    QUARLO_ASSERT(NULL != m_pFstData && true == m_pFstData->isValid ());
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_ALL, SK_COMPUTE, SK_NEXT, SK_DIST, SK_REC, SK_EDM, SK_VIEW}) {
        m_softkeys.addSoftkey(id, &m_cmd);
    }
    QUARLO_ASSERT(true == isValid ());
}

FstMeasureDlgC::~FstMeasureDlgC() = default;

bool FstMeasureDlgC::isValid() const
{
    return MeasDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_targetAdg.isValid() &&
           m_infoAdg.isValid() && m_pMeasCtrl != nullptr && m_pMeasCtrl->isValid() && m_pMeasMdl != nullptr &&
           m_pMeasMdl->isValid() && m_pFstData != nullptr && m_pFstData->isValid();
}

void FstMeasureDlgC::onActivate()
{
    if (m_bActivating) {
        return;
    }
    m_bActivating = true;
    dropEndedDistance();
    MeasDlgC::onActivate();
    setComputeLabel();
    m_bActivating = false;
}

void FstMeasureDlgC::onDeactivate()
{
    if (!m_bActivating) {
        MeasDlgC::onDeactivate();
    }
}

void FstMeasureDlgC::update(MeasMdlC* /*i_pMeasMdl*/) {}

void FstMeasureDlgC::dropEndedDistance()
{
    // A recorded target stays shown; a distance not recorded that the EDM
    // set-up ended shows as dashes, and REC takes the target with angles
    // only.
    if (!m_pMeasMdl->m_bDistUnrecorded || !isDistanceEnded()) {
        return;
    }
    m_pMeasMdl->m_bDistUnrecorded = false;
    for (double* pValue : {&m_pMeasMdl->m_slopeDistCur, &m_pMeasMdl->m_slopeDistMeas, &m_pMeasMdl->m_slopeDistLast,
                           &m_pMeasMdl->m_horDistMeas, &m_pMeasMdl->m_horDistLast, &m_pMeasMdl->m_heightDiffCur,
                           &m_pMeasMdl->m_heightDiffMeas, &m_pMeasMdl->m_heightDiffLast}) {
        *pValue = HUGE_VAL;
    }
    m_pMeasMdl->m_bDistValid = false;
    m_pMeasMdl->m_bChanged = true;
}

void FstMeasureDlgC::refresh()
{
    const AppCoordPointC& point = m_pFstData->m_targMeasSet.getTarget(m_pFstData->m_currTargetIdx).getPoint();
    m_pFstData->m_targetPtId = WStringC(point.getPointId());
    formatTargetInfo();
    readCorrections();
}

void FstMeasureDlgC::readCorrections()
{
    m_corr524 = readCorrection(SYS_SCALE_PPM);
    m_corr523 = readCorrection(SYS_EDM_PPM);
    m_corr538 = readCorrection(SYS_REFRACTION);
}

void FstMeasureDlgC::formatTargetInfo()
{
    const TargMeasC& target = m_pFstData->m_targMeasSet.getTarget(m_pFstData->m_currTargetIdx);
    char faces[5] = "    ";
    if (target.isFaceIMeasured()) {
        faces[0] = 'I';
    }
    if (target.isFaceIIMeasured()) {
        faces[2] = 'I';
        faces[3] = 'I';
    }
    const int numTargets = m_pFstData->m_numOfSelectedTargets + (m_pFstData->m_bNewTarget ? 1 : 0);
    m_targetInfo.format("%d/%4s", numTargets, faces);
}

void FstMeasureDlgC::setComputeLabel()
{
    const bool bComputable = m_pFstData->m_targMeasSet.getNumPositionTargets() >= MIN_TARGETS_TO_COMPUTE;
    m_softkeys.setSoftkeyText(SK_COMPUTE, bComputable ? TextWdgC::loadTextById(SK_COMPUTE) : WStringC(""));
}

void FstMeasureDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &FstMeasureDlgC::handleFstKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    MeasDlgC::handleEvent(i_pEvt, io_rpCmd);
}

void FstMeasureDlgC::handleFstKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC) {
        int answer = 0;
        FstMsg3890C(&answer).runModal();
        if (answer == 1) {
            auto* const pCmd = new UserDlgCmdC(DIALOG_ID, VALUE_NEXT);
            pCmd->setSender(this);
            io_rpCmd = pCmd;
        } else {
            io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        }
    } else if (code == KeyEvtC::KC_AUX_30 || code == KeyEvtC::KC_MENU) {
        // Keys that would leave for another program: they only beep here.
        olmetBeepAlarm();
        io_rpCmd = m_cmd.clone();
    }
    MeasDlgC::handleKeyEvt(i_pEvt, io_rpCmd);
}

void FstMeasureDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_APPL) {
        // Goes up to the root as it is.
        return;
    }
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    MeasDlgC::handleCmd(io_rpCmd);
}

void FstMeasureDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    auto* const pCmd = static_cast<UserDlgCmdC*>(io_rpCmd);
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_ALL:
        measureFace(true);
        break;
    case SK_COMPUTE:
        if (m_pFstData->m_targMeasSet.getNumPositionTargets() >= MIN_TARGETS_TO_COMPUTE) {
            pCmd->setValue(VALUE_COMPUTE);
            pCmd->setSender(this);
        } else {
            olmetBeepAlarm();
        }
        break;
    case SK_NEXT:
        pCmd->setValue(VALUE_NEXT);
        pCmd->setSender(this);
        break;
    case SK_DIST:
        measureDist(io_rpCmd);
        break;
    case SK_REC:
        measureFace(false);
        answerNop(io_rpCmd);
        break;
    case SK_EDM: {
        delete io_rpCmd;
        auto* const pApplCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
        pApplCmd->setAppl(new EdmSetupApplC(), ApplCmdC::MD_START);
        pApplCmd->setSender(this);
        io_rpCmd = pApplCmd;
        break;
    }
    case SK_VIEW: {
        delete io_rpCmd;
        auto* const pDlgCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
        pDlgCmd->setDlg(new FstCoordViewDlgC(m_pFstData), DlgCmdC::MD_OPEN);
        pDlgCmd->setSender(this);
        io_rpCmd = pDlgCmd;
        break;
    }
    default:
        break;
    }
}

bool FstMeasureDlgC::isCurrentFaceMeasured() const
{
    const TargMeasC& target = m_pFstData->m_targMeasSet.getTarget(m_pFstData->m_currTargetIdx);
    return isFaceI() ? target.isFaceIMeasured() : target.isFaceIIMeasured();
}

void FstMeasureDlgC::measureFace(bool i_bAll)
{
    if (isCurrentFaceMeasured() && HgtMsg5165C().runModal() != 1) {
        return;
    }
    if (i_bAll) {
        measureAll();
    } else {
        recordAngles();
    }
}

void FstMeasureDlgC::measureDist(CommandC*& io_rpCmd)
{
    m_pMeasCtrl->measureAll();
    m_pMeasMdl->m_bDistUnrecorded = m_pMeasMdl->m_bDistValid;
    answerNop(io_rpCmd);
}

bool FstMeasureDlgC::isTargetIdValid() const
{
    if (isPointIdValid(m_pFstData->m_targetPtId, false)) {
        return true;
    }
    FstMsg3900C().runModal();
    return false;
}

bool FstMeasureDlgC::measureAll()
{
    if (!isTargetIdValid()) {
        return false;
    }
    if (!checkTilt(true)) {
        return true;
    }
    const bool bMeasured = MeasDlgC::measureAll();
    m_pMeasMdl->m_bDistUnrecorded = m_pMeasMdl->m_bDistValid;
    if (!bMeasured || !m_pMeasMdl->m_bDistValid) {
        // A failed distance has told its own error (or the surveyor left the
        // measurement); only angles that cannot be read are told here.
        if (m_pMeasMdl->m_bDistValid) {
            ErrMsg6070C().runModal();
        }
        return false;
    }
    return storeFaceAndRecord();
}

bool FstMeasureDlgC::storeFaceAndRecord()
{
    // A face the job or the PC did not take (its box shown) is no face of
    // the target: the target and the count of targets go back to what they
    // were before the key. The faces are checked before anything is
    // recorded.
    const std::uint16_t idx = m_pFstData->m_currTargetIdx;
    const TargMeasC target = m_pFstData->m_targMeas[idx];
    const std::uint16_t numOfSelectedTargets = m_pFstData->m_numOfSelectedTargets;
    const bool bNewTarget = m_pFstData->m_bNewTarget;
    const bool bModified = m_pFstData->isModified();
    if (!storeFace()) {
        return false;
    }
    if (record()) {
        return true;
    }
    m_pFstData->m_targMeas[idx] = target;
    m_pFstData->m_numOfSelectedTargets = numOfSelectedTargets;
    m_pFstData->m_bNewTarget = bNewTarget;
    m_pFstData->setModified(bModified);
    formatTargetInfo();
    setComputeLabel();
    return false;
}

bool FstMeasureDlgC::recordAngles()
{
    if (!isTargetIdValid()) {
        return false;
    }
    MeasDlgC::readAngles();
    // A sight that brought no angles is no face: storing it would count the
    // target as measured with nothing to compute from.
    const bool bDist = m_pMeasMdl->m_bDistValid;
    const double hz = bDist ? m_pMeasMdl->m_hzMeas : m_pMeasMdl->m_hzCur;
    const double v = bDist ? m_pMeasMdl->m_vMeas : m_pMeasMdl->m_vCur;
    if (!m_pMeasMdl->m_bAnglesValid || !(hz < HUGE_VAL) || !(v < HUGE_VAL)) {
        ErrMsg6070C().runModal();
        return false;
    }
    return storeFaceAndRecord();
}

bool FstMeasureDlgC::storeFace()
{
    readCorrections();
    TargObsC face;
    // The telescope may have turned since the distance: the angles come
    // with it. A sight recorded without a distance is a face with angles
    // only, as the job holds it: the distance the model may still keep
    // belongs to another sight (another target even), and the station
    // would be computed from it.
    const bool bDist = m_pMeasMdl->m_bDistValid;
    face.setHz(bDist ? m_pMeasMdl->m_hzMeas : m_pMeasMdl->m_hzCur);
    face.setV(bDist ? m_pMeasMdl->m_vMeas : m_pMeasMdl->m_vCur);
    face.setSlopeDistance(bDist ? m_pMeasMdl->m_slopeDistMeas : HUGE_VAL);
    face.setReflectorHeight(m_pMeasMdl->m_reflHeight);
    face.setFirstScaleTerm(m_corr524);
    face.setSecondScaleTerm(m_corr523);
    face.setRefraction(m_corr538);
    face.setMeasured(true);
    TargMeasC& target = m_pFstData->m_targMeas[m_pFstData->m_currTargetIdx];
    if (face.getV() < PI) {
        target.setFaceI(face);
    } else {
        target.setFaceII(face);
    }
    if (m_pFstData->m_bNewTarget) {
        ++m_pFstData->m_numOfSelectedTargets;
        m_pFstData->m_bNewTarget = false;
    }
    const bool bChecked = checkFaces();
    if (!bChecked) {
        for (double* pValue : {&m_pMeasMdl->m_slopeDistCur, &m_pMeasMdl->m_slopeDistMeas,
                               &m_pMeasMdl->m_slopeDistLast, &m_pMeasMdl->m_horDistMeas, &m_pMeasMdl->m_horDistLast,
                               &m_pMeasMdl->m_heightDiffCur, &m_pMeasMdl->m_heightDiffMeas,
                               &m_pMeasMdl->m_heightDiffLast}) {
            *pValue = HUGE_VAL;
        }
    }
    formatTargetInfo();
    m_pFstData->setModified(true);
    return bChecked;
}

bool FstMeasureDlgC::checkFaces()
{
    if (!m_pFstData->checkTarget()) {
        FstMsg3900C().runModal();
        return false;
    }
    return checkFaceTolerances(m_pFstData->m_targetCheckResult.getFaceDifferences(), m_pFstData->m_targetPtId, true);
}

bool FstMeasureDlgC::recordTargetInJob(FSMeasurementC& io_measurement)
{
    // The target's known point (with its first sight), the sight and the
    // code taken for it go in whole or not at all.
    const WStringC targetId = m_pFstData->m_targetPtId;
    const NarrowTextS id(targetId);
    CseDataC* const pCode = ownPendingCode(FstDataC::APPL_ID_FREE_STATION);
    const bool bCodeFirst = readStatusValue(STA_CODE_AFTER_MEASUREMENT) == 0;
    // The corrections the sight was measured under go in before it, as
    // measure & record writes them: a PC reduces the sight with them.
    RecordingPlanC plan;
    plan.setInJob();
    plan.addCorrectionsInJob(FstDataC::APPL_ID_FREE_STATION, NO_SUB_APPL_ID);
    if (m_pFstData->m_bStoreTargetPoint) {
        FSFstPointC point;
        m_pFstData->fillTargetPoint(point, m_pFstData->m_currTargetIdx);
        plan.addRecord(point);
    }
    if (bCodeFirst) {
        plan.addCode(pCode, id.m_sz);
    }
    io_measurement.setPtId(id.m_sz);
    plan.addRecord(io_measurement);
    if (!bCodeFirst) {
        plan.addCode(pCode, id.m_sz);
    }
    if (!refuseUnlessFits(plan)) {
        return false;
    }
    WholeRecordingC recording;
    const bool bRecorded =
        ensureCorrectionsRecordInJob(FstDataC::APPL_ID_FREE_STATION, NO_SUB_APPL_ID) &&
        (!m_pFstData->m_bStoreTargetPoint ||
         m_pFstData->storeTargetPoint(m_pFstData->m_currTargetIdx, FstDataC::APPL_ID_FREE_STATION, NO_SUB_APPL_ID)) &&
        recordPointWithCode(FstDataC::APPL_ID_FREE_STATION, NO_SUB_APPL_ID, targetId, pCode, [&] {
            return m_pFstData->storeTargetMeasurement(io_measurement, FstDataC::APPL_ID_FREE_STATION, NO_SUB_APPL_ID);
        });
    if (!bRecorded) {
        return recording.failed();
    }
    m_pFstData->m_bStoreTargetPoint = false;
    return true;
}

bool FstMeasureDlgC::record()
{
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    setComputeLabel();
    const bool bWithDistance = m_pMeasMdl->m_bDistValid;
    std::int16_t destination = 0;
    const RcT rc = olmetGetSysShort(STA_RECORD_DESTINATION, &destination);
    QUARLO_ASSERT(RC_OK == rc);
    bool bRecorded = true;
    FSMeasurementC measurement;
    m_pMeasCtrl->fillMeasurement(&measurement);
    // A code taken through the free station's FNC coding goes with the
    // target's sight, beside it as status 138 says.
    const WStringC targetId = m_pFstData->m_targetPtId;
    if (destination != 0) {
        // A target has no point before the station its sights determine:
        // the line, as the job's download, names none.
        RecordSightS sight = sightOf(measurement);
        sight.m_bOwnPoint = true;
        bRecorded = recordPointWithCode(FstDataC::APPL_ID_FREE_STATION, NO_SUB_APPL_ID, targetId, nullptr, [&] {
            return sendMeasRecToInterface(NarrowTextS(targetId).m_sz, sight);
        });
    } else {
        bRecorded = recordTargetInJob(measurement);
    }
    // The code went with the sight, or was dropped with its failure.
    refreshPendingMarker();
    if (bRecorded) {
        m_pMeasMdl->m_bDistUnrecorded = false;
        olmetBeepLong();
        m_pMeasCtrl->refresh(false);
        if (!bWithDistance) {
            // The page's last distance would read as this face's, which was
            // recorded without one.
            for (double* pValue : {&m_pMeasMdl->m_slopeDistLast, &m_pMeasMdl->m_horDistLast,
                                   &m_pMeasMdl->m_heightDiffLast}) {
                *pValue = HUGE_VAL;
            }
            m_pMeasMdl->notifySubscribers();
        }
    } else {
        olmetBeepAlarm();
    }
    return bRecorded;
}
