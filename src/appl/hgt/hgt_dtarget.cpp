#include "appl/hgt/hgt_dtarget.h"

#include <cmath>

#include "appl/com/com_angle.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_ppm.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sio.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/com/cse_data.h"
#include "appl/esu/esu_appl.h"
#include "appl/hgt/hgt_data.h"
#include "appl/hgt/hgt_dres.h"
#include "appl/hgt/hgt_dstat.h"
#include "appl/hgt/hgt_dview.h"
#include "appl/hgt/hgt_msg.h"
#include "appl/pse/ptsrch.h"
#include "appl/stnset/stnmsg.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/event.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/usercmd.h"
#include "mmii/yantel.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT ADG_BUSY = 21;
constexpr char APPL_ID = '{';

UserCmdC s_userCmd(UserCmdC::CMD_USER, 0);
bool s_bTargetRecordPending = false;

double read(std::uint16_t i_id, std::int16_t i_mode)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    readMeasuredValue(static_cast<std::int16_t>(i_id), i_mode, &display, &value);
    return value;
}

// True when Hz, V and the slope distance the record takes read without an
// error, as measure & record asks before it records them.
bool readsClean()
{
    for (const std::uint16_t id : {SYS_HZ, SYS_V, SYS_SLOPE_DIST}) {
        double display = HUGE_VAL;
        double value = HUGE_VAL;
        if (olmetGetSysDouble(id, READ_MODE_PLAIN, &display, &value) != RC_OK) {
            return false;
        }
    }
    return true;
}

} // namespace

bool HgtTargetDlgC::isTargetRecordPending()
{
    return s_bTargetRecordPending;
}

HgtTargetDlgC::HgtTargetDlgC(HgtDataC* i_pHgtData)
    : DispatchC(DIALOG_ID, APPL_ID, DIALOG_ID, false), m_pHgtData(i_pHgtData),
      m_pointIdAdg(ADG_POINT_ID, &m_pointId, &s_userCmd), m_reflHeightAdg(ADG_REFL_HEIGHT, &m_reflHeight, &s_userCmd),
      m_hdSecondAdg(ADG_HD_SECOND, &m_hdSecond, &s_userCmd), m_sdSecondAdg(ADG_SD_SECOND, &m_sdSecond, &s_userCmd),
      m_dhSecondAdg(ADG_DH_SECOND, &m_dhSecond, &s_userCmd), m_hdAdg(ADG_HD, &m_hd, &s_userCmd),
      m_sdAdg(ADG_SD, &m_sd, &s_userCmd), m_dhAdg(ADG_DH, &m_dh, &s_userCmd),
      m_vAdg(ADG_V, &m_v, &s_userCmd, AngleAdgC::KIND_V), m_hzAdg(ADG_HZ, &m_hz, &s_userCmd, AngleAdgC::KIND_HZ),
      m_eastAdg(ADG_EAST, &m_east, &s_userCmd), m_northAdg(ADG_NORTH, &m_north, &s_userCmd),
      m_heightAdg(ADG_HEIGHT, &m_height, &s_userCmd), m_targetNoAdg(ADG_TARGET_NO, &m_targetNo, &s_userCmd)
{
    for (SoftkeysAdgC::SoftkeyIdT id : {SK_SEARCH_ALL, SK_EDM, SK_ALL, SK_NEW_POINT, SK_DIST, SK_SEARCH, SK_STATION,
                                        SK_REC, SK_VIEW}) {
        getSoftkeys().addSoftkey(id, &s_userCmd);
    }
    m_pointIdAdg.setInputOption(InputOptC::OPT_NO_STAR);
    m_targetNoAdg.setRange(1.0, 9.0);
    QUARLO_ASSERT(true == isValid());
    clearDistance();
    QUARLO_ASSERT(NULL!=m_pHgtData);
    clearTargetFields();
}

HgtTargetDlgC::~HgtTargetDlgC() = default;

bool HgtTargetDlgC::isValid() const
{
    return CodingDlgC::isValid() && m_pointIdAdg.isValid() && m_reflHeightAdg.isValid() &&
           m_hdSecondAdg.isValid() && m_sdSecondAdg.isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void HgtTargetDlgC::clearDistanceFields()
{
    for (double* pValue : {&m_hdSecond, &m_sdSecond, &m_dhSecond, &m_hd, &m_sd, &m_dh}) {
        *pValue = HUGE_VAL;
    }
}

void HgtTargetDlgC::clearTargetFields()
{
    m_pointId = WStringC("");
    m_east = HUGE_VAL;
    m_north = HUGE_VAL;
    m_height = HUGE_VAL;
    clearDistanceFields();
}

void HgtTargetDlgC::onActivate()
{
    olmetMeasStub();
    HgtDataC& data = *m_pHgtData;
    if (data.m_bShowCurrentTarget) {
        m_targetNo = data.m_numOfSelectedTargets;
        const AppCoordPointC& point = data.m_targMeas[data.m_currTargetIdx].getPoint();
        m_pointId = WStringC(point.getPointId());
        m_east = point.getEast();
        m_north = point.getNorth();
        m_height = point.getHeight();
    } else {
        if (data.m_bExistingTarget) {
            m_targetNo = data.m_numOfSelectedTargets;
        }
        if (data.m_bShowNextTargetNo) {
            m_targetNo = data.m_numOfSelectedTargets + 1;
        }
        if (!m_bFirstActivation) {
            m_pointId = data.m_targetPtId;
            m_east = data.m_targetEast;
            m_north = data.m_targetNorth;
            m_height = data.m_targetHeight;
        }
    }
    // The values are read again: a distance a setting ended over the page
    // (the EDM set-up) shows as dashes, and REC refuses it.
    if (m_pointId.isEmpty()) {
        clearDistanceFields();
    } else {
        readSecondValues();
    }
    m_bFirstActivation = false;
    data.m_bShowCurrentTarget = false;
    data.m_bShowNextTargetNo = false;
    data.m_bExistingTarget = false;
    m_reflHeight = read(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    CodingDlgC::onActivate();
}

void HgtTargetDlgC::readValues()
{
    m_hz = read(SYS_HZ, READ_MODE_STORED);
    m_v = read(SYS_V, READ_MODE_STORED);
    const bool bDist = isDistanceOfSight();
    m_hd = bDist ? read(SYS_HORIZ_DIST, READ_MODE_STORED) : HUGE_VAL;
    m_sd = bDist ? read(SYS_SLOPE_DIST, READ_MODE_STORED) : HUGE_VAL;
    m_dh = bDist ? read(SYS_HEIGHT_DIFF, READ_MODE_STORED) : HUGE_VAL;
}

void HgtTargetDlgC::readSecondValues()
{
    const bool bDist = isDistanceOfSight();
    m_hdSecond = bDist ? read(SYS_HORIZ_DIST, READ_MODE_PLAIN) : HUGE_VAL;
    m_sdSecond = bDist ? read(SYS_SLOPE_DIST, READ_MODE_PLAIN) : HUGE_VAL;
    m_dhSecond = bDist ? read(SYS_HEIGHT_DIFF, READ_MODE_PLAIN) : HUGE_VAL;
    readValues();
}

void HgtTargetDlgC::openOnTop(CommandC*& io_rpCmd, DialogAdgC* i_pDlg)
{
    delete io_rpCmd;
    auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(i_pDlg, DlgCmdC::MD_OPEN);
    io_rpCmd = pCmd;
}

void HgtTargetDlgC::handleMeasurementEvt(EventC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    if (!isDistanceOfSight()) {
        // The sight brought no distance of its own: the distance measured
        // before (DIST, perhaps on another target) is not this target's,
        // and REC refuses as it does without a DIST.
        m_hdSecond = HUGE_VAL;
        m_sdSecond = HUGE_VAL;
        m_dhSecond = HUGE_VAL;
    }
    readValues();
    const std::int16_t edmMode = readStatusValue(STA_EDM_MODE);
    if (edmMode == 5 || edmMode == 9) {
        readSecondValues();
    }
    if (m_pHgtData->m_bCheckStation) {
        if (!m_pHgtData->isStationReady()) {
            HgtMsg5130C().runModal();
            delete io_rpCmd;
            auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
            pCmd->setAppl(nullptr, ApplCmdC::MD_TERMINATE);
            io_rpCmd = pCmd;
        }
        m_pHgtData->m_bCheckStation = false;
    } else if (io_rpCmd != nullptr) {
        answerNop(io_rpCmd);
    }
}

void HgtTargetDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr) {
        switch (i_pEvt->getCode()) {
        case KeyEvtC::KC_USER:
            handleUserKey(io_rpCmd);
            break;
        case KeyEvtC::KC_MEAS:
            measureDist(io_rpCmd);
            return;
        case KeyEvtC::KC_MEAS_REC:
            measureAndRecord(io_rpCmd, true);
            return;
        case KeyEvtC::KC_FNC:
            // The menu opens over height transfer, the active program.
            answerFncMenu(APPL_ID, APPL_ID, YantelC::getInstance()->getActiveAppl(), io_rpCmd);
            break;
        default:
            break;
        }
    }
    LiteCodingDlgC::handleKeyEvt(i_pEvt, io_rpCmd);
}

void HgtTargetDlgC::handleUserKey(CommandC*& io_rpCmd)
{
    const std::int16_t function = readStatusValue(STA_USER_KEY);
    switch (function) {
    case FN_HEIGHT_TRANSFER:
        // Height transfer runs already.
        break;
    case FN_OFFSET:
    case FN_CHECK_TIE:
    case FN_SETTINGS:
        olmetBeepAlarm();
        return;
    case FN_CODING:
        runUserKeyFunction(function, APPL_ID, io_rpCmd);
        return;
    case FN_HIDDEN_POINT:
        runUserKeyFunction(function, APPL_ID, io_rpCmd);
        answerNopUnlessAnswered(io_rpCmd);
        return;
    default:
        if (!runUserKeyFunction(function, APPL_ID, io_rpCmd)) {
            olmetBeepAlarm();
            return;
        }
        if (function == FN_EDM_MODE) {
            // The mode brings its own reflector height (none without a
            // prism): the field shows the one in force.
            m_reflHeight = read(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
            readSecondValues();
        }
        break;
    }
    answerNop(io_rpCmd);
}

void HgtTargetDlgC::startSearch(CommandC*& io_rpCmd, const WStringC& i_id, std::int16_t i_startDlgId)
{
    delete io_rpCmd;
    io_rpCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
    if (i_startDlgId != 0) {
        m_pHgtData->m_ptSrchResult.startPointSearchInDialog(io_rpCmd, i_id, APPL_ID, true, 0, i_startDlgId);
    } else {
        m_pHgtData->m_ptSrchResult.startPointSearch(io_rpCmd, i_id, APPL_ID, true, 0, false);
    }
    m_pHgtData->m_bSearchPending = true;
}

void HgtTargetDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd != nullptr ? io_rpCmd->getSender() : nullptr;
    if (pSender == &m_pointIdAdg) {
        answerNop(io_rpCmd);
        if (!(m_pointId == m_pHgtData->m_targetPtId) && isSet(m_height)) {
            m_pHgtData->m_targetHeight = HUGE_VAL;
        }
    } else if (pSender == &m_reflHeightAdg) {
        answerNop(io_rpCmd);
        olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_reflHeight, 0);
    } else if (pSender == &getSoftkeys() && io_rpCmd->getId() == s_userCmd.getId()) {
        handleSoftkey(io_rpCmd);
    }
    CodingDlgC::handleUserCmd(io_rpCmd);
}

void HgtTargetDlgC::handleSoftkey(CommandC*& io_rpCmd)
{
    switch (getSoftkeys().getLastSoftkeyId()) {
    case SK_SEARCH_ALL:
        clearTargetFields();
        startSearch(io_rpCmd, WStringC("*"), PtSrchC::DLG_LIST);
        break;
    case SK_EDM: {
        delete io_rpCmd;
        auto* const pCmd = new ApplCmdC(CommandC::ID_UNKNOWN);
        pCmd->setAppl(new EdmSetupApplC(), ApplCmdC::MD_START);
        io_rpCmd = pCmd;
        break;
    }
    case SK_ALL:
        measureAndRecord(io_rpCmd, true);
        break;
    case SK_NEW_POINT: {
        const SysTextS job(SYS_CURRENT_JOB);
        FSFixPtIteratorC fixedPoints;
        fixedPoints.setDeletedFilter(FSItemIteratorC::HIDE_DELETED_AND_MARKED);
        fixedPoints.findPtId(job.m_sz, NarrowTextS(m_pointId).m_sz);
        if (!isPointIdValid(m_pointId, false) || fixedPoints.total() > 0 || m_pHgtData->m_bShowCurrentTarget) {
            olmetBeepAlarm();
        } else {
            startSearch(io_rpCmd, m_pointId, PtSrchC::DLG_HEIGHT_ENTRY);
        }
        break;
    }
    case SK_DIST:
        measureDist(io_rpCmd);
        break;
    case SK_SEARCH: {
        const WStringC id = m_pointId;
        clearTargetFields();
        startSearch(io_rpCmd, id, 0);
        break;
    }
    case SK_STATION:
        if (m_pHgtData->m_bMeasAccepted) {
            HgtMsg5160C().runModal();
            clearTargetFields();
            answerNop(io_rpCmd);
        } else {
            openOnTop(io_rpCmd, new HgtStationDlgC());
        }
        break;
    case SK_REC:
        measureAndRecord(io_rpCmd, false);
        break;
    case SK_VIEW:
        openOnTop(io_rpCmd, new HgtCoordViewDlgC(m_pointId, m_pHgtData));
        break;
    default:
        QUARLO_ASSERT(false);
        break;
    }
}

void HgtTargetDlgC::measureDist(CommandC*& io_rpCmd)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    measureDistance(APPL_ID);
    readSecondValues();
    io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
    QUARLO_ASSERT(NULL!=io_rpCmd);
}

void HgtTargetDlgC::refuseTarget()
{
    m_pHgtData->m_targetPtId = WStringC("");
    m_pHgtData->m_targetEast = HUGE_VAL;
    m_pHgtData->m_targetNorth = HUGE_VAL;
    m_pHgtData->m_targetHeight = HUGE_VAL;
    HgtMsg5135C().runModal();
}

void HgtTargetDlgC::measureAndRecord(CommandC*& io_rpCmd, bool i_bMeasure)
{
    delete io_rpCmd;
    io_rpCmd = nullptr;
    if (!m_pHgtData->isTargetReady() || !isSet(m_pHgtData->m_targetHeight)) {
        refuseTarget();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
    if (!measurementStep(i_bMeasure)) {
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    }
    if (!m_pHgtData->computeHeight()) {
        FstMsg3920C().runModal();
    }
    auto* const pCmd = new DlgCmdC(CommandC::ID_UNKNOWN);
    pCmd->setDlg(new HgtResultDlgC(), DlgCmdC::MD_REPLACE);
    io_rpCmd = pCmd;
}

bool HgtTargetDlgC::measurementStep(bool i_bMeasure)
{
    if (!isPointIdValid(m_pointId, false)) {
        refuseTarget();
        return false;
    }
    if (!checkTilt(true)) {
        return false;
    }
    // A failed measurement has shown its box (or was aborted).
    bool bMeasured = true;
    if (i_bMeasure) {
        bMeasured = measureDistance(APPL_ID);
        readSecondValues();
        if (!bMeasured) {
            return false;
        }
    }
    // As measure & record: no sight is recorded without a distance to read
    // (a measurement that answered without one, the telescope turned since)
    // or with readings the instrument reports an error for (not levelled);
    // recorded, the result would silently leave it out or take it.
    bMeasured = readStatusValue(STA_DISTANCE_AVAILABLE) == 1 && isSet(m_sdSecond) && readsClean();
    if (!bMeasured) {
        ErrMsg6070C().runModal();
        return false;
    }
    // A sight the job or the PC refuses is not counted: the target is as it
    // was before the key, still to be recorded.
    HgtDataC& data = *m_pHgtData;
    const std::uint16_t index = data.m_currTargetIdx;
    const TargMeasC targetBefore = data.m_targMeas[index];
    const std::uint16_t numBefore = data.m_numOfSelectedTargets;
    const bool bNewBefore = data.m_bNewTarget;
    const bool bAcceptedBefore = data.m_bMeasAccepted;
    const bool bPendingBefore = s_bTargetRecordPending;
    if (!acceptMeasurement()) {
        return false;
    }
    if (record()) {
        return true;
    }
    data.m_targMeas[index] = targetBefore;
    data.m_numOfSelectedTargets = numBefore;
    data.m_bNewTarget = bNewBefore;
    data.m_bMeasAccepted = bAcceptedBefore;
    s_bTargetRecordPending = bPendingBefore;
    data.checkTarget();
    return false;
}

bool HgtTargetDlgC::acceptMeasurement()
{
    HgtDataC& data = *m_pHgtData;
    m_corr524 = read(SYS_SCALE_PPM, READ_MODE_STORED);
    m_corr523 = read(SYS_EDM_PPM, READ_MODE_STORED);
    m_corr538 = read(SYS_REFRACTION, READ_MODE_STORED);
    TargObsC face;
    face.setHz(m_hz);
    face.setV(m_v);
    face.setSlopeDistance(m_sdSecond);
    face.setReflectorHeight(m_reflHeight);
    face.setFirstScaleTerm(m_corr524);
    face.setSecondScaleTerm(m_corr523);
    face.setRefraction(m_corr538);
    face.setMeasured(true);
    TargMeasC& target = data.m_targMeas[data.m_currTargetIdx];
    if (m_v < PI) {
        target.setFaceI(face);
        target.setFaceIMeasured(true);
    } else {
        target.setFaceII(face);
        target.setFaceIIMeasured(true);
    }
    data.m_bMeasAccepted = true;
    if (data.m_bNewTarget) {
        ++data.m_numOfSelectedTargets;
        data.m_bNewTarget = false;
        s_bTargetRecordPending = true;
    }
    data.checkTarget();
    const bool bAccepted = checkFaceTolerances(data.m_targetCheckResult.getFaceDifferences(), m_pointId, false);
    if (!bAccepted) {
        clearDistanceFields();
        data.m_bShowCurrentTarget = true;
    }
    return bAccepted;
}

RecordSightS HgtTargetDlgC::lineSight()
{
    RecordSightS sight{m_hz, m_v, m_sdSecond};
    HgtDataC& data = *m_pHgtData;
    if (data.m_pStationSetup == nullptr) {
        return sight;
    }
    // From set station the instrument still stands, for its reductions, on
    // the station before: the line reduces the sight from the station being
    // set, as the job's record of it is reduced once set station stores that
    // station. Its height is the one this transfer computes, this sight
    // counted; its instrument height the one typed on set station.
    sight.m_bOwnPoint = true;
    sight.m_dInstrHeight = data.m_procResult.getInstrumentHeight();
    // The corrections read as the sight was accepted. Set station leaves
    // the circle as it is, so the sight is read on the orientation in
    // force: its face rule turns a reading in the other face by half a
    // circle, as the reduction of the job's record of the sight does.
    const double ppm = ppmFactorOf(m_corr523, m_corr524);
    if (!isSet(m_corr538) || !isSet(ppm) || !isSet(data.m_stationEast) || !isSet(data.m_stationNorth)) {
        return sight;
    }
    const FSMeasurementC::SightReductionS reduced = FSMeasurementC::reduceSight(m_v, m_sdSecond, m_corr538);
    const bool bFaceI = readStatusValue(STA_FACE_OF_ORIENTATION) == 0;
    const bool bTurned = bFaceI ? m_v > PI : m_v <= PI;
    const double bearing = m_hz + (bTurned ? PI : 0.0);
    sight.m_dEast = data.m_stationEast + reduced.m_dHorizDist * ppm * std::sin(bearing);
    sight.m_dNorth = data.m_stationNorth + reduced.m_dHorizDist * ppm * std::cos(bearing);
    if (data.computeHeight() && isSet(data.m_procResult.getHeight()) && isSet(sight.m_dInstrHeight)) {
        sight.m_dHeight =
            data.m_procResult.getHeight() + sight.m_dInstrHeight + reduced.m_dHeightDiff - m_reflHeight;
    }
    return sight;
}

bool HgtTargetDlgC::record()
{
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    bool bRecorded = true;
    // A code taken through height transfer's FNC coding goes with the
    // target's sight, beside it as status 138 says; the target's own record
    // keeps the code it has.
    if (readStatusValue(STA_RECORD_DESTINATION) != 0) {
        const RecordSightS sight = lineSight();
        bRecorded = recordPointWithCode(APPL_ID, m_pHgtData->subApplId(), m_pointId, nullptr, [&] {
            return sendMeasRecToInterface(NarrowTextS(m_pointId).m_sz, sight);
        });
    } else {
        // A sight from the station in force reduces under the orientation
        // measure & record would record for it, so that the same sight gives
        // the same point in both (in a job without one: the circle as it
        // is). From set station the orientation is set station's: recorded
        // now it would belong to the station before.
        const bool bOrientation = m_pHgtData->m_pStationSetup == nullptr;
        FSMeasurementC meas;
        meas.setMeasKind(0);
        meas.setReflectorHeight(m_reflHeight);
        meas.setHz(m_hz);
        meas.setV(m_v);
        meas.setSlopeDist(m_sdSecond);
        meas.setIsDistanceAvailable(true);
        meas.setCorrFlag171(readStatusValue(STA_HZ_DIRECTION) == 0);
        meas.setCorrFlag179(readStatusValue(STA_CORR_179) != 0);
        const bool bComp = readStatusValue(STA_COMPENSATOR) != 0;
        meas.setCorrFlag178(bComp);
        meas.setCorrFlag173(bComp);
        meas.setCorrFlag176(readStatusValue(STA_CORR_176) != 0);
        meas.setPtId(NarrowTextS(m_pointId).m_sz);
        // The corrections, the orientation copy, the target, the sight and
        // its code are one recording: refused (box 6040), none of them is in
        // the job and the target's record is still to be written.
        CseDataC* const pCode = ownPendingCode(APPL_ID);
        RecordingPlanC plan;
        // The corrections the sight is measured under go in before it, as
        // measure & record writes them, so that a PC reduces it with them;
        // no station record: the transfer's own set-up follows.
        plan.addCorrectionsInJob(APPL_ID, 0);
        if (bOrientation) {
            plan.addOrientation(APPL_ID, 0, FSAddressC());
        }
        if (s_bTargetRecordPending) {
            m_pHgtData->planTarget(m_pHgtData->m_currTargetIdx, plan);
        }
        plan.addRecord(meas);
        plan.addCode(pCode, NarrowTextS(m_pointId).m_sz);
        bRecorded = WholeRecordingC::run(plan, [&] {
            const bool bAll =
                ensureCorrectionsRecordInJob(APPL_ID, 0) &&
                (!bOrientation || ensureOrientationRecord(APPL_ID, 0, FSAddressC())) &&
                (!s_bTargetRecordPending ||
                 m_pHgtData->writeTarget(m_pHgtData->m_currTargetIdx, APPL_ID, m_pHgtData->subApplId())) &&
                recordPointWithCode(APPL_ID, m_pHgtData->subApplId(), m_pointId, nullptr, [&] {
                    return storeWithHeader(meas, SysTextS(SYS_CURRENT_JOB).m_sz, APPL_ID, m_pHgtData->subApplId());
                });
            if (!bAll && pCode != nullptr) {
                pCode->setCodePending(true);
            }
            return bAll;
        });
        if (bRecorded) {
            s_bTargetRecordPending = false;
        }
    }
    // The code went with the sight, or was dropped with its failure.
    refreshPendingMarker();
    if (bRecorded) {
        olmetBeepLong();
        clearDistance();
        readSecondValues();
    } else if (readStatusValue(STA_RECORD_DESTINATION) != 0) {
        olmetBeepAlarm();
    }
    return bRecorded;
}
