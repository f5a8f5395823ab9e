#include "appl/trv/trv_test.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "appl/com/com_func.h"
#include "appl/com/com_keymeas.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/trv/trv_appl.h"
#include "appl/trv/trv_glob.h"
#include "appl/trv/trv_msg.h"
#include "lib_mmi/busyadg.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/timerevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr AdgetC::IdT ADG_BUSY = 21;
// Below this a reflector height counts as not entered.
constexpr double MIN_REFL_HEIGHT = 0.000001;
// Limits of the cycle number as typed, which counts from 1, while m_sCurrCycleNo counts from 0: a
// 3 in the field is index 2. The traverse's own number of cycles may be a tighter limit, which
// changeCycleNo() applies.
constexpr double MIN_CYCLE = 1.0;
constexpr double MAX_CYCLE = 6.0;
// The two face values also serve as the last index of m_measRecIds and as loop bounds in
// restoreObservationTable(), so they have to stay 0 and 1.
constexpr std::int16_t FACE_I = 0;
constexpr std::int16_t FACE_II = 1;

// Reduced station results are stored as the same record type with the difference flag set, as the
// search in endStation() shows. Leaving them out keeps a result from being taken for the last
// sight when loadStation() looks for the place to resume.
bool isRaw(const FSTrvMeasC& i_meas)
{
    return !i_meas.isLogDeleted() && !i_meas.getIsDifference();
}

} // namespace

// The reflector height field edits the global value directly, whereas the cycle field edits
// m_dCycleNo, which reaches the global only after changeCycleNo() has accepted it. m_pfsCurrStn
// points into the global data and is not owned here. The initializers allow for a null global
// pointer; the methods that measure and record do not.
TrvTestDlgC::TrvTestDlgC(TraverseApplC* i_pTrvAppl)
    : TrvDialogC(DIALOG_ID, i_pTrvAppl, UserCmdC::CMD_TRV_TEST,
                 {getClassName(), "CMD_TRV_TEST", "handleTrvTestDlgCmd"}),
      m_pfsCurrStn(m_pTrvGlob != nullptr ? &m_pTrvGlob->m_fsCurrStn : nullptr),
      m_cmdTest(UserCmdC::CMD_TRV_TEST, 0), m_stnIdAdg(ADG_STN_ID, &m_strCurrStnId, nullptr),
      m_tgIdAdg(ADG_TG_ID, &m_strCurrTgId, nullptr),
      m_reflHeightAdg(ADG_REFL_HEIGHT, m_pTrvGlob != nullptr ? &m_pTrvGlob->m_dstReflHeight : nullptr, &m_cmdTest),
      m_cycleNoAdg(ADG_CYCLE_NO, &m_dCycleNo, &m_cmdTest),
      m_measFields(ADG_HZ, m_pTrvGlob),
      m_softkeys(ADG_SOFTKEYS)
{
    m_cycleNoAdg.setRange(MIN_CYCLE, MAX_CYCLE);
    // The softkeys share one command, so the sender alone does not tell which was pressed;
    // handleSoftkey() asks for the last softkey id.
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_MENU, SK_ALL, SK_RECORD, SK_DIST, SK_SIDESHOT, SK_ORIENT}) {
        m_softkeys.addSoftkey(softkey, &m_cmdTest);
    }
    QUARLO_ASSERT(true == isValid ());
}

// The fields go before the dialog drops its view: no widget may outlive them.
TrvTestDlgC::~TrvTestDlgC()
{
    destroyView();
}

bool TrvTestDlgC::isValid() const
{
    return TrvDialogC::isValid() && m_stnIdAdg.isValid() && m_tgIdAdg.isValid() && m_reflHeightAdg.isValid() &&
           m_cycleNoAdg.isValid() && m_measFields.isValid() && m_softkeys.isValid();
}

// What loadStation() expects on entry: a job name, set angles, traverse and station numbers from 0
// up, and valid record ids for both. Without global data the answer is false.
bool TrvTestDlgC::dataValid() const
{
    const TrvGlobalC* const pGlob = m_pTrvGlob;
    return pGlob != nullptr && pGlob->m_strJobName[0] != '\0' && isSet(pGlob->m_angHz) &&
           isSet(pGlob->m_angHzCorrected) && isSet(pGlob->m_angV) && pGlob->m_sCurrTrvNr >= 0 &&
           pGlob->m_sCurrStnNr >= 0 && pGlob->m_recIdCurrTrv.isValid() && pGlob->m_recIdCurrStn.isValid();
}

// The stored count is used to index tables of NOF_TARGETS entries, so it is limited to that size.
// A negative count becomes 0, and loops over the targets then do not run.
std::int16_t TrvTestDlgC::tgNum() const
{
    return std::clamp<std::int16_t>(m_pfsCurrStn->getTgNum(), 0, TrvGlobalC::NOF_TARGETS);
}

// ---------------------------------------------------------------------------
// Events

void TrvTestDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event is treated as EVT_INVALID and so reaches the base class through the default
    // branch.
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_TIMER:
        dispatchEvt(getClassName(), "handleTimerEvt", &TrvTestDlgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_MEASUREMENT:
        dispatchEvt(getClassName(), "handleMeasurementEvt", &TrvTestDlgC::handleMeasurementEvt, i_pEvt, io_rpCmd);
        return;
    default:
        TrvDialogC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void TrvTestDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command that is already waiting is kept, because a new one assigned over the pointer would
    // lose it.
    if (io_rpCmd != nullptr) {
        return;
    }
    // The record keys: measure and show (205 = 2), measure and record (205 = 1).
    measkey::handle(
        i_pEvt->getCode(), [this, &io_rpCmd] { measure(io_rpCmd, true); },
        [this, &io_rpCmd] {
            if (measure(io_rpCmd, true)) {
                acceptObservation(io_rpCmd);
            }
        },
        io_rpCmd);
}

// A measurement taken on the instrument is shown and held ready; only the
// record keys and softkeys record it.
void TrvTestDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    // A new measurement from the instrument lifts the block left by a failed distance, so that the
    // record softkey can accept the values again.
    m_bDistanceFailed = false;
    m_pTrvGlob->fillRawMeas(m_fsCurrMeas);
    io_rpCmd = new NopCmdC(0);
}

void TrvTestDlgC::handleTimerEvt(TimerEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    const TrvGlobalC& glob = *m_pTrvGlob;
    // This combination of flags is the one endStation() leaves behind. A timer event that meets it
    // issues the end-of-station command; otherwise the event is answered with a command that does
    // nothing.
    if (glob.m_bIsStnFinished && !glob.m_bIsStnOccupied && !glob.m_bIsStnOriented) {
        auto* const pCmd = new TrvCmdC(UserCmdC::CMD_TRV_TEST, 0);
        if (pCmd != nullptr) {
            setSubCode(pCmd, SUB_STN_END);
        }
        io_rpCmd = pCmd;
        return;
    }
    io_rpCmd = new NopCmdC(0);
}

// ---------------------------------------------------------------------------
// Commands

void TrvTestDlgC::handleTrvTestDlgCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_softkeys) {
        handleSoftkey(io_rpCmd);
        return;
    }
    if (pSender == &m_reflHeightAdg) {
        setSubCode(io_rpCmd, SUB_REFL_HEIGHT);
        const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_pTrvGlob->m_dstReflHeight, 0);
        QUARLO_ASSERT(RC_NOT_IMPL != rc);
        // If the system refuses the height, the field goes back to unset. measure() then stops at
        // its isSet() check, so no sight is taken with a height the system does not hold.
        if (rc != RC_OK) {
            olmetBeepAlarm();
            m_pTrvGlob->m_dstReflHeight = HUGE_VAL;
        } else {
            m_pTrvGlob->noteReflHeightTyped(m_pTrvGlob->m_dstReflHeight);
        }
        olmetBeepNormal();
        m_pTrvGlob->refreshJobData(m_pfsCurrStn);
        return;
    }
    if (pSender == &m_cycleNoAdg) {
        setSubCode(io_rpCmd, SUB_CYCLE_NO);
        changeCycleNo();
        answerNopFrom(this, io_rpCmd);
    }
}

// The sub-code is set before any check, and a command left in place carries it onward. Where a
// condition is not met, answerNopFrom() answers instead, so the request for a side shot or an
// orientation goes no further.
void TrvTestDlgC::handleSoftkey(CommandC*& io_rpCmd)
{
    const TrvGlobalC& glob = *m_pTrvGlob;
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_MENU:
        setSubCode(io_rpCmd, SUB_MENU);
        return;
    case SK_ALL:
        setSubCode(io_rpCmd, SUB_ALL);
        if (measure(io_rpCmd, true)) {
            acceptObservation(io_rpCmd);
        }
        return;
    case SK_RECORD:
        setSubCode(io_rpCmd, SUB_RECORD);
        // Passing false takes the values the instrument already holds, without a new distance.
        // measure() therefore applies its extra test for a failed distance or one that belongs to
        // another sight.
        if (measure(io_rpCmd, false)) {
            acceptObservation(io_rpCmd);
        }
        return;
    case SK_DIST:
        setSubCode(io_rpCmd, SUB_DIST);
        // The result is not needed, because this key shows the measurement without recording it.
        measure(io_rpCmd, true);
        return;
    case SK_SIDESHOT:
        setSubCode(io_rpCmd, SUB_SIDESHOT);
        if (!glob.m_bIsStnOriented) {
            olmetBeepAlarm();
            TrvStnNotOrientedDlgC box;
            box.runModal();
            answerNopFrom(this, io_rpCmd);
        }
        return;
    case SK_ORIENT:
        setSubCode(io_rpCmd, SUB_ORIENT);
        // Orienting is accepted only at the first target in face I, before the round has moved on
        // to another sight.
        if (glob.m_sCurrTgNo != 0 || glob.m_sCurrFace != FACE_I) {
            olmetBeepAlarm();
            answerNopFrom(this, io_rpCmd);
        }
        return;
    default:
        return;
    }
}

void TrvTestDlgC::changeCycleNo()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    if (m_dCycleNo > glob.m_sCycleNum) {
        olmetBeepAlarm();
        TrvInvalidCycleNrDlgC box;
        box.runModal();
        m_dCycleNo = glob.m_sCurrCycleNo + 1;
    } else if (glob.m_sCurrTgNo != 0 || glob.m_sCurrFace != FACE_I) {
        olmetBeepAlarm();
        TrvCycleNrNotChgDlgC box;
        box.runModal();
        m_dCycleNo = glob.m_sCurrCycleNo + 1;
    } else {
        glob.m_sCurrCycleNo = static_cast<std::int16_t>(m_dCycleNo - 1.0);
    }
}

// ---------------------------------------------------------------------------
// Taking and recording an observation

bool TrvTestDlgC::measure(CommandC*& io_rpCmd, bool i_bMeasureDist)
{
    TrvGlobalC& glob = *m_pTrvGlob;
    // Catches the 0.0 that loadStation() and recordObservation() put in the field to force an
    // entry, and moves the focus there. An unset height is HUGE_VAL, which is not below the limit,
    // so the isSet() test further down has to catch it.
    if (glob.m_dstReflHeight < MIN_REFL_HEIGHT) {
        olmetBeepAlarm();
        trvShowBox<TrvNoHiOrHrDlgC>();
        setFocus(&m_reflHeightAdg);
        return false;
    }
    QUARLO_ASSERT(true == isValid ());
    if (m_strCurrStnId.isEmpty() || m_strCurrTgId.isEmpty() || m_dCycleNo < MIN_CYCLE || m_dCycleNo > MAX_CYCLE ||
        !isSet(glob.m_dstReflHeight)) {
        olmetBeepAlarm();
        trvShowBox<TrvErrorManualEntryDlgC>();
        answerNopFrom(this, io_rpCmd);
        return false;
    }
    // The face check below needs the face in which the telescope stands now, so the instrument is
    // read first.
    glob.readSettingAndMeasValues();
    // The sequence decides which face is due. A sight taken in the other face would be stored
    // under the wrong face, so it is refused before any distance is measured.
    if (glob.m_sCurrFace == FACE_I && !glob.m_bIsFaceI) {
        olmetBeepAlarm();
        trvShowBox<TrvCantMeasOnFaceIIDlgC>();
        answerNopFrom(this, io_rpCmd);
        return false;
    }
    if (glob.m_sCurrFace == FACE_II && glob.m_bIsFaceI) {
        olmetBeepAlarm();
        trvShowBox<TrvCantMeasOnFaceIDlgC>();
        answerNopFrom(this, io_rpCmd);
        return false;
    }
    // Taken as the instrument holds them, the values are no observation of
    // this target when they are those of a failed distance, or when the
    // distance was measured on another sight: its angles and point would
    // be recorded under this target's id.
    if (!i_bMeasureDist && (m_bDistanceFailed || (isSet(glob.m_dstSlope2) && isDistanceOfAnotherSight()))) {
        olmetBeepAlarm();
        trvShowBox<TrvInvalidMeasInRecDlgC>();
        answerNopFrom(this, io_rpCmd);
        return false;
    }
    if (i_bMeasureDist) {
        // The outcome is kept in a member because it matters beyond this call: a later press of
        // the record softkey has to refuse the values a failed distance left behind.
        m_bDistanceFailed = !measureDistance(0);
        if (!m_bDistanceFailed) {
            olmetBeepNormal();
        }
    }
    // Heights are typed during cycle 1 in face I. From then on the kept height of the target is
    // put back, and this has to come before fillRawMeas() so that the record is filled with it.
    if (glob.m_sCurrCycleNo > 0 || glob.m_sCurrFace == FACE_II) {
        restoreReflHeight();
    }
    glob.fillRawMeas(m_fsCurrMeas);
    answerNopFrom(this, io_rpCmd);
    // A failed distance is no observation: its own box has told why.
    return !m_bDistanceFailed;
}

// Stores m_fsCurrMeas for the current target, cycle and face. It does not advance the sequence; on
// false the place is unchanged, and the same target is simply measured again.
bool TrvTestDlgC::recordObservation()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    QUARLO_ASSERT(m_pTrvGlob->m_sCurrStnNr == m_pfsCurrStn->getStnNo());

    // An observation of the same place in the sequence is replaced.
    FSTrvMeasC older;
    // The search ends at the first record that is not deleted and agrees in traverse, station,
    // target, cycle and face. That record stays in older until the new one has been stored.
    bool bOlder = false;
    m_MeasIterator.start(glob.m_strJobName);
    for (int i = m_MeasIterator.total(); i > 0 && !bOlder; --i, m_MeasIterator.next()) {
        bOlder = older.restore(m_MeasIterator.current()) && !older.isLogDeleted() &&
                 older.getTrvNo() == glob.m_sCurrTrvNr && older.getStnNo() == glob.m_sCurrStnNr &&
                 older.getTgNo() == glob.m_sCurrTgNo && older.getCycleNo() == glob.m_sCurrCycleNo &&
                 older.getFace() == glob.m_sCurrFace;
    }
    m_fsCurrMeas.setDateTime(getCurrentDateTime());
    m_fsCurrMeas.setApplicationId(TraverseApplC::APPL_ID);
    m_fsCurrMeas.setSubApplicationId(0);
    // The observation's distance is before the ppm: the corrections record
    // before it says which ppm the closure and the adjustment apply, also
    // while other records go to the interface. Both go in or neither, and
    // the job is asked before either is written.
    const SysTextS currentJob(SYS_CURRENT_JOB);
    // The corrections record is planned and written only when the system's current job is the job
    // of this traverse; otherwise the observation goes in by itself.
    const bool bCorrections = std::strcmp(currentJob.m_sz, glob.m_strJobName) == 0;
    RecordingPlanC plan;
    plan.setInJob();
    if (bCorrections) {
        plan.addCorrectionsInJob(TraverseApplC::APPL_ID, 0);
    }
    plan.addRecord(m_fsCurrMeas);
    if (!refuseUnlessFits(plan)) {
        return false;
    }
    if (bOlder) {
        trvShowBox<TrvMeasExistedDlgC>();
    }
    {
        WholeRecordingC recording;
        // The order of the conditions matters: the corrections are written first, and if that
        // fails, store() is not called at all.
        if ((bCorrections && !ensureCorrectionsRecordInJob(TraverseApplC::APPL_ID, 0)) || !m_fsCurrMeas.store()) {
            // Nothing is counted: the target is measured again.
            return recording.failed();
        }
    }
    // The older observation goes only once this one is stored.
    if (bOlder) {
        older.logDelete();
    }
    glob.noteStnOccupied();
    const FSAddressC recId = m_fsCurrMeas.getRecId();
    // The limits protect the table. A sight outside them stays in the job but gets no slot.
    if (recId.isValid() && glob.m_sCurrCycleNo >= 0 && glob.m_sCurrCycleNo < TrvGlobalC::NOF_CYCLES &&
        glob.m_sCurrTgNo >= 0 && glob.m_sCurrTgNo < TrvGlobalC::NOF_TARGETS) {
        TrvMeasRecIdC& slot = glob.m_measRecIds[glob.m_sCurrCycleNo][glob.m_sCurrTgNo][glob.m_sCurrFace];
        slot.getRecId() = recId;
        slot.setMeasured(true);
    }
    // Cycle 1 face I: each target's height is entered; the back sight's is
    // cleared so that the next target's must be entered too.
    // The height kept is the one recorded: the box above reactivates the
    // dialog, which clears the field at the start of a station.
    if (glob.m_sCurrCycleNo == 0 && glob.m_sCurrFace == FACE_I) {
        // Target 0 is the back sight, and the height of any other target is kept as the fore
        // sight's. restoreReflHeight() reads the two values back in face II and in later cycles.
        if (glob.m_sCurrTgNo == 0) {
            m_pTrvAppl->m_dstBkSgtHr = m_fsCurrMeas.getReflectorHeight();
            glob.setReflHeight(0.0);
        } else {
            m_pTrvAppl->m_dstForeSgtHr = m_fsCurrMeas.getReflectorHeight();
        }
    }
    return true;
}

// Turns the answer to a tolerance box into a decision for acceptObservation(). An answer of 1
// keeps the sight and lets the caller go on; a negative one stops without touching the command;
// otherwise a redo is offered. Cycle index 2 appears in that box as 3, and accepting 3 restarts at
// index 2.
bool TrvTestDlgC::askRedo(int i_answer, std::int16_t i_sCycleMax, CommandC*& io_rpCmd)
{
    if (i_answer == 1) {
        return true;
    }
    if (i_answer < 0) {
        return false;
    }
    olmetBeepNormal();
    double dCycleNo = i_sCycleMax + 1;
    const int redo = trvShowBox<TrvRedoNCycleDlgC>(&dCycleNo);
    if (redo < 0) {
        return false;
    }
    // With any other answer the place in the sequence stays as it is, because the caller stops
    // before moveOn(). The same sight is then taken again and replaces the stored one.
    if (redo == 1) {
        redoFromCycle(static_cast<std::int16_t>(dCycleNo - 1.0));
    }
    answerNopFrom(this, io_rpCmd);
    return false;
}

// The tolerance tests run after the sight has been stored, and the sequence advances only when
// they have passed or been accepted. A sight declined here therefore remains in the job until
// another at the same place replaces it.
bool TrvTestDlgC::acceptObservation(CommandC*& io_rpCmd)
{
    BusyStateAdgC busy(ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    TrvGlobalC& glob = *m_pTrvGlob;
    if (!glob.isMeasValid()) {
        olmetBeepAlarm();
        trvShowBox<TrvInvalidMeasInRecDlgC>();
        answerNopFrom(this, io_rpCmd);
        return false;
    }
    // Copies of the place at which the sight was taken, since redoFromCycle() and moveOn() change
    // the global values.
    const std::int16_t t = glob.m_sCurrTgNo;
    const std::int16_t c = glob.m_sCurrCycleNo;
    // A face-II sight that does not point opposite face I of its target was
    // taken on another target: it is refused before anything of it is
    // stored, so that neither the job nor the observation table keeps it
    // (and no older observation of the target is replaced by it).
    if (glob.m_sCurrFace == FACE_II && !glob.checkFacePair(t, c, m_fsCurrMeas.getHz())) {
        olmetBeepAlarm();
        trvShowBox<TrvWrongTgAimedDlgC>();
        answerNopFrom(this, io_rpCmd);
        return false;
    }
    const bool bRet = recordObservation();
    if (!bRet) {
        answerNopFrom(this, io_rpCmd);
        return false;
    }
    // The 2C and 2X tests are made once face II is in, when the target has a sight in both faces.
    if (glob.m_sCurrFace == FACE_II) {
        std::int16_t tgMax = t;
        std::int16_t cycleMax = c;
        std::int16_t tgMin = t;
        std::int16_t cycleMin = c;
        // The arguments start at the current target and cycle and are passed on to the box
        // afterwards. They count from 0, so 1.0 is added for display.
        if (!glob.check2C(tgMax, cycleMax, tgMin, cycleMin)) {
            olmetBeepAlarm();
            const int answer =
                trvShowBox<TrvOutOfTolOf2CDlgC>(tgMax + 1.0, tgMin + 1.0, cycleMax + 1.0, cycleMin + 1.0);
            if (answer == 0) {
                // Declined: redo from a cycle, or face II of this cycle again.
                olmetBeepNormal();
                double dCycleNo = cycleMax + 1;
                const int redo = trvShowBox<TrvRedoNCycleDlgC>(&dCycleNo);
                if (redo < 0) {
                    return false;
                }
                if (redo == 1) {
                    redoFromCycle(static_cast<std::int16_t>(dCycleNo - 1.0));
                } else {
                    // Face II runs from the last target down, so repeating it begins at the
                    // highest index: with 2 targets that is 1. The face itself is left at II, and
                    // the record ids of this cycle's face II are dropped first.
                    glob.clearCycleFaceRecIds(c, FACE_II);
                    glob.m_sCurrTgNo = static_cast<std::int16_t>(tgNum() - 1);
                    refreshTarget();
                }
                answerNopFrom(this, io_rpCmd);
                return false;
            }
            if (answer < 0) {
                return false;
            }
        }
        std::int16_t tg = t;
        cycleMax = c;
        cycleMin = c;
        if (!glob.check2X(tg, cycleMax, cycleMin)) {
            olmetBeepAlarm();
            const int answer = trvShowBox<TrvOutOfTolOf2XDlgC>(tg + 1.0, cycleMax + 1.0, cycleMin + 1.0);
            if (!askRedo(answer, cycleMax, io_rpCmd)) {
                return false;
            }
        }
    }
    // The first cycle, index 0, has no earlier one to be compared with.
    if (c > 0) {
        std::int16_t tg = t;
        std::int16_t cycleMin = c;
        std::int16_t cycleMax = c;
        if (!glob.checkCyclesHz(tg, cycleMin, cycleMax)) {
            olmetBeepAlarm();
            const int answer = trvShowBox<TrvOutOfTolOfCyclesDlgC>(tg + 1.0, cycleMax + 1.0, cycleMin + 1.0);
            if (!askRedo(answer, cycleMax, io_rpCmd)) {
                return false;
            }
        }
        // The preceding check may have changed these variables, so they are set back to the
        // current sight before the vertical angles are tested.
        tg = t;
        cycleMin = c;
        cycleMax = c;
        if (!glob.checkCyclesV(tg, cycleMin, cycleMax)) {
            olmetBeepAlarm();
            const int answer = trvShowBox<TrvOutOfVTolOfCyclesDlgC>(tg + 1.0, cycleMax + 1.0, cycleMin + 1.0);
            if (!askRedo(answer, cycleMax, io_rpCmd)) {
                return false;
            }
        }
    }
    // False from moveOn() means that the last sight of the last cycle has just been stored, so the
    // station can be reduced.
    if (!moveOn()) {
        return endStation(io_rpCmd);
    }
    refreshTarget();
    answerNopFrom(this, io_rpCmd);
    return bRet;
}

// Steps to the next sight and returns false when there is none. With 2 targets and 2 cycles the
// order is target 0, 1 in face I, then 1, 0 in face II, and the same again in the second cycle.
// loadStation() starts from target -1, which the first branch turns into 0.
bool TrvTestDlgC::moveOn()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    const std::int16_t sTotalTgNum = tgNum();
    std::int16_t* const sCurrTgNo = &glob.m_sCurrTgNo;
    if (glob.m_sCurrFace == FACE_I && *sCurrTgNo < sTotalTgNum - 1) {
        ++*sCurrTgNo;
    } else if (glob.m_sCurrFace == FACE_II && *sCurrTgNo > 0) {
        --*sCurrTgNo;
    } else if (glob.m_sCurrFace == FACE_I) {
        olmetBeepNormal();
        QUARLO_ASSERT(*sCurrTgNo >= sTotalTgNum-1);
        const std::int16_t sFace = FACE_II;
        trvShowBox<TrvChangeFaceDlgC>(&sFace);
        // The target number is left alone, so the last target is sighted in face II right after
        // face I.
        glob.m_sCurrFace = FACE_II;
    } else {
        QUARLO_ASSERT(*sCurrTgNo <= 0);
        // The cycle index counts from 0: with 2 cycles the sequence is over when target 0 in face
        // II is done at index 1.
        if (glob.m_sCurrCycleNo >= glob.m_sCycleNum - 1) {
            return false;
        }
        olmetBeepNormal();
        trvShowBox<TrvStartNextCycleDlgC>();
        ++glob.m_sCurrCycleNo;
        glob.m_sCurrFace = FACE_I;
        *sCurrTgNo = 0;
    }
    return true;
}

// Reduces and saves the station, then makes the fore sight the next station. If a reduction or the
// save fails, it returns before the flags and the place in the sequence are touched, so the
// station stays open.
bool TrvTestDlgC::endStation(CommandC*& io_rpCmd)
{
    TrvGlobalC& glob = *m_pTrvGlob;
    TrvStnResultC* const pCurrStnResult = TrvStnResultC::getInstance();
    if (!QUARLO_ASSERT(NULL != pCurrStnResult)) {
        answerNopFrom(this, io_rpCmd);
        return false;
    }
    glob.clearStnResult(*pCurrStnResult);
    for (std::int16_t tg = 0; tg < tgNum(); ++tg) {
        if (!glob.reduceStation(*pCurrStnResult, tg)) {
            olmetBeepAlarm();
            trvShowBox<TrvInvalidMeasDlgC>();
            answerNopFrom(this, io_rpCmd);
            return false;
        }
    }
    if (!pCurrStnResult->save()) {
        olmetBeepAlarm();
        trvShowBox<TrvStnAdjSaveFailDlgC>();
        answerNopFrom(this, io_rpCmd);
        return false;
    }
    olmetBeepNormal();
    trvShowBox<TrvStnAdjSaveSucDlgC>();

    // The reduced fore sight becomes the next station, this one its back
    // sight.
    FSTrvMeasC foreSgt;
    bool bRet = false;
    // The search runs backward from the newest record, so the latest reduced fore sight is found
    // if the station was reduced more than once.
    m_MeasIterator.start(glob.m_strJobName, true);
    for (int i = m_MeasIterator.total(); i > 0 && !bRet; --i, m_MeasIterator.prev()) {
        bRet = foreSgt.restore(m_MeasIterator.current()) && !foreSgt.isLogDeleted() &&
               foreSgt.getTrvNo() == m_pfsCurrStn->getTrvNo() && foreSgt.getStnNo() == m_pfsCurrStn->getStnNo() &&
               std::strcmp(foreSgt.getPtId(), m_pfsCurrStn->getForeSgtId()) == 0 &&
               foreSgt.getMeasType() == TrvMeasC::MEAS_STN_ADJ_RES && foreSgt.getIsDifference();
    }
    QUARLO_ASSERT(true == bRet);
    if (bRet) {
        FSPointDataC stn;
        // The coordinates of the present station are copied before setStation() puts the next one
        // in its place; taken afterwards, the back sight would get the wrong point.
        glob.getStnCoords(stn);
        FSPointDataC next;
        next.setPtId(foreSgt.getPtId());
        next.setEast(foreSgt.getEast());
        next.setNorth(foreSgt.getNorth());
        next.setHeight(foreSgt.getHeight());
        glob.setStation(next);
        glob.setBkSgtCoords(stn);
    }
    glob.m_bIsStnOriented = false;
    // The next station reads the circle as it stands until it is oriented.
    glob.clearHzCorr();
    // Together with the cleared orientation, these two flags form the state that handleTimerEvt()
    // looks for.
    glob.m_bIsStnOccupied = false;
    glob.m_bIsStnFinished = true;
    // pCurrStnResult refers to this instance and must not be used from here on.
    TrvStnResultC::deleteInstance();

    // The incoming command is replaced, so it is deleted here before the pointer is given the
    // end-of-station command.
    delete io_rpCmd;
    auto* const pCmd = new TrvCmdC(UserCmdC::CMD_TRV_TEST, 0);
    if (pCmd != nullptr) {
        setSubCode(pCmd, SUB_STN_END);
    }
    io_rpCmd = pCmd;
    glob.m_sCurrTgNo = 0;
    glob.m_sCurrCycleNo = 0;
    glob.m_sCurrFace = FACE_I;
    // The record ids belong to the finished station; if kept, they would be taken for sights of
    // the next one.
    glob.clearAllMeasRecIds();
    glob.clearCycleHzCorrs();
    return bRet;
}

void TrvTestDlgC::redoFromCycle(std::int16_t i_sCycleNo)
{
    TrvGlobalC& glob = *m_pTrvGlob;
    // The box's field takes any cycle up to 6: stay within the traverse's.
    glob.m_sCurrCycleNo = std::clamp<std::int16_t>(i_sCycleNo, 0, static_cast<std::int16_t>(glob.m_sCycleNum - 1));
    for (std::int16_t cycle = glob.m_sCurrCycleNo; cycle < glob.m_sCycleNum; ++cycle) {
        glob.clearCycleRecIds(cycle);
    }
    glob.m_sCurrTgNo = 0;
    glob.m_sCurrFace = FACE_I;
    refreshTarget();
}

void TrvTestDlgC::restoreReflHeight()
{
    m_pTrvGlob->setReflHeight(m_pTrvGlob->m_sCurrTgNo == 0 ? m_pTrvAppl->m_dstBkSgtHr : m_pTrvAppl->m_dstForeSgtHr);
}

// Brings the fields in line with the global place after it has changed. A target number outside
// the table gives an empty id, which measure() refuses. In cycle 1, face I, the height is left as
// it is, because there it is typed in.
void TrvTestDlgC::refreshTarget()
{
    const TrvGlobalC& glob = *m_pTrvGlob;
    const std::int16_t t = glob.m_sCurrTgNo;
    m_strCurrTgId = WStringC(t >= 0 && t < TrvGlobalC::NOF_TARGETS ? m_pfsCurrStn->getTgId()[t] : "");
    if (glob.m_sCurrCycleNo > 0 || glob.m_sCurrFace == FACE_II) {
        restoreReflHeight();
    }
    m_dCycleNo = glob.m_sCurrCycleNo + 1;
}

// ---------------------------------------------------------------------------
// Loading the station

void TrvTestDlgC::loadStation()
{
    TrvGlobalC& glob = *m_pTrvGlob;
    // The records are loaded once per entry, and m_bLoadStn is cleared when that is complete.
    // Later calls skip this block and refresh the displayed fields below it.
    if (glob.m_bIsMeasEntry && m_bLoadStn) {
        glob.m_bIsMeasEntry = false;
        QUARLO_ASSERT(true == dataValid());
        QUARLO_ASSERT(true == m_pTrvGlob->m_recIdCurrTrv.isValid());
        {
            const std::unique_ptr<FSTrvInformationC> pTrv(new FSTrvInformationC());
            if (pTrv == nullptr) {
                return;
            }
            // If the traverse cannot be read, its record id is made invalid and the numbers below
            // come from the cleared record; the station is treated in the same way.
            if (!pTrv->restore(glob.m_recIdCurrTrv)) {
                pTrv->clear();
                glob.m_recIdCurrTrv.setInvalid();
            }
            glob.m_sCurrTrvNr = pTrv->getTrvNo();
            glob.m_sCycleNum = pTrv->getNumCycles();
        }
        QUARLO_ASSERT(true == m_pTrvGlob->m_recIdCurrStn.isValid());
        if (!m_pfsCurrStn->restore(glob.m_recIdCurrStn)) {
            m_pfsCurrStn->clear();
            glob.m_recIdCurrStn.setInvalid();
        }
        glob.m_sCurrStnNr = m_pfsCurrStn->getStnNo();
        const std::unique_ptr<FSTrvMeasC> pMeas(new FSTrvMeasC());
        if (pMeas == nullptr) {
            return;
        }
        glob.refreshJobData(m_pfsCurrStn);
        setFocus(&m_reflHeightAdg);

        // The newest raw observation of the station: its round is measured
        // again from its start, or the next cycle follows a closed round.
        bool bFound = false;
        m_MeasIterator.start(glob.m_strJobName, true);
        for (int i = m_MeasIterator.total(); i > 0 && !bFound; --i, m_MeasIterator.prev()) {
            bFound = pMeas->restore(m_MeasIterator.current()) && isRaw(*pMeas) &&
                     pMeas->getTrvNo() == glob.m_sCurrTrvNr && pMeas->getStnNo() == glob.m_sCurrStnNr;
        }
        if (bFound) {
            // Face II ends at target 0, so a newest sight there means that the round was finished.
            // If its cycle index was 1, work resumes at index 2; after any other sight it resumes
            // at index 1, from the first target.
            const bool bRoundClosed = pMeas->getTgNo() == 0 && pMeas->getFace() == FACE_II;
            glob.m_sCurrCycleNo = static_cast<std::int16_t>(pMeas->getCycleNo() + (bRoundClosed ? 1 : 0));
            // Every round was measured but the station did not end: the
            // last cycle once more.
            glob.m_sCurrCycleNo = std::clamp<std::int16_t>(glob.m_sCurrCycleNo, 0,
                                                           static_cast<std::int16_t>(glob.m_sCycleNum - 1));
            if (!glob.m_bIsStnOriented) {
                glob.clearAllMeasRecIds();
                restoreObservationTable(glob.m_sCurrCycleNo);
            }
            glob.m_sCurrTgNo = -1;
            glob.m_sCurrFace = FACE_I;
        } else {
            glob.m_sCurrTgNo = -1;
            glob.m_sCurrCycleNo = -1;
            glob.m_sCurrFace = FACE_I;
        }
        if (tgNum() > 0) {
            moveOn();
        }
        // A station without observations came in with cycle -1, and moveOn() has advanced only the
        // target, so the first cycle is set here.
        if (glob.m_sCurrCycleNo == -1) {
            glob.m_sCurrCycleNo = 0;
        }
        QUARLO_ASSERT(m_pTrvGlob->m_sCurrTgNo >= 0 && m_pTrvGlob->m_sCurrTgNo <= m_pfsCurrStn->getTgNum() - 1);
        QUARLO_ASSERT(m_pTrvGlob->m_sCurrCycleNo >= 0 && m_pTrvGlob->m_sCurrCycleNo <= m_pTrvGlob->m_sCycleNum - 1);
        orientCircle();
        m_bLoadStn = false;
    }
    m_strCurrStnId = WStringC(m_pfsCurrStn->getStnId());
    const std::int16_t t = glob.m_sCurrTgNo;
    m_strCurrTgId = WStringC(t >= 0 && t < TrvGlobalC::NOF_TARGETS ? m_pfsCurrStn->getTgId()[t] : "");
    m_dCycleNo = glob.m_sCurrCycleNo + 1;
    if (glob.m_sCurrCycleNo > 0 || glob.m_sCurrFace == FACE_II) {
        restoreReflHeight();
    } else if (t == 0) {
        // At the first sight of a station the height is cleared; measure() refuses 0.0, so the
        // back sight's height has to be entered anew.
        glob.setReflHeight(0.0);
    }
}

bool TrvTestDlgC::orientCircle()
{
    return m_pTrvGlob->setHzToBkSgtAzimuth();
}

// Fills the table of record ids from the job, up to and including the given cycle and within the
// table's size. Slots for which no observation is found are left untouched, which is why
// loadStation() clears the table first.
void TrvTestDlgC::restoreObservationTable(std::int16_t i_sLastCycle)
{
    TrvGlobalC& glob = *m_pTrvGlob;
    const std::int16_t sLast = std::min<std::int16_t>(i_sLastCycle, TrvGlobalC::NOF_CYCLES - 1);
    for (std::int16_t cycle = 0; cycle <= sLast; ++cycle) {
        for (std::int16_t tg = 0; tg < tgNum(); ++tg) {
            for (std::int16_t face = FACE_I; face <= FACE_II; ++face) {
                FSTrvMeasC meas;
                FSAddressC recId;
                if (glob.findRawMeasByTgNo(glob.m_sCurrTrvNr, glob.m_sCurrStnNr, cycle, face, tg, meas, recId)) {
                    TrvMeasRecIdC& slot = glob.m_measRecIds[cycle][tg][face];
                    slot.getRecId() = recId;
                    slot.setMeasured(true);
                }
            }
        }
    }
}
