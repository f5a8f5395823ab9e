/*
 * Sets the Hz of the circle at the current pointing and stores this as a manual orientation. The
 * link between the methods is m_offset: the field shows the reading minus the offset, and applyHz
 * derives the offset from a typed value or from zero. setOrientation reads the angles again,
 * builds target, measurement and result, stores them together and only then sets the circle.
 * SorDataC carries the state between these steps: applyHz marks the value as pending and not
 * stored, and a successful store reverses both marks.
 */
#include "appl/sor/sor_man.h"

#include "appl/com/com_circle.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_setupkeep.h"
#include "appl/com/com_sysval.h"
#include "appl/sor/sor_data.h"
#include "lib_fld/fs_fbook.h"
#include "lib_fld/fs_stn.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr std::uint32_t ONE_POINT = 1;
constexpr std::uint8_t FLAG_MANUAL = 1;

} // namespace

SorManualDlgC::SorManualDlgC(SorDataC* i_pSorData)
    : DispatchC(DIALOG_ID, i_pSorData), m_closeCmd(DIALOG_ID), m_hzCmd(UserCmdC::CMD_USER, DIALOG_ID),
      m_hzToSetAdg(ADG_HZ_TO_SET, &m_hzToSet, &m_hzCmd, AngleAdgC::KIND_HZ),
      m_offsetAdg(ADG_OFFSET, &m_offset, nullptr),
      m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(NULL != m_pSorData);
    for (const SoftkeysAdgC::SoftkeyIdT id : {SK_HZ_ZERO, SK_BACK, SK_SET}) {
        m_softkeys.addSoftkey(id, &m_closeCmd);
    }
    m_closeCmd.setDlg(this, DlgCmdC::MD_CLOSE);
    m_backsightId = WStringC(SysTextS(SYS_ORIENTATION_ID).m_sz);
    m_backsightCode = WStringC(SysTextS(SYS_ORIENTATION_CODE).m_sz);
    updateValues();
    // The dialog opens on the current reading with no offset, so the field first shows what the
    // circle reads.
    m_hzToSet = getHz();
    m_offset = 0.0;
    if (m_pSorData != nullptr) {
        applyHz(m_hzToSet);
        // applyHz has just raised the pending mark. It must be cleared afterwards, since the
        // operator has not entered a value yet.
        m_pSorData->setHzZeroPending(0);
    }
    QUARLO_ASSERT(true == isValid());
}

// The fields go before the dialog drops its view: no widget may outlive them.
SorManualDlgC::~SorManualDlgC()
{
    destroyView();
}

bool SorManualDlgC::isValid() const
{
    return MeasureDlgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG;
}

void SorManualDlgC::onActivate()
{
    MeasureDlgC::onActivate();
    updateHzToSet();
}

void SorManualDlgC::onDeactivate()
{
    MeasureDlgC::onDeactivate();
}

void SorManualDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    DispatchC::handleEvent(i_pEvt, io_rpCmd);
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_MEASUREMENT) {
        updateHzToSet();
    }
}

void SorManualDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command already present means the key has been answered, so it is left alone.
    if (io_rpCmd != nullptr) {
        return;
    }
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_USER:
    case KeyEvtC::KC_MEAS:
    case KeyEvtC::KC_MEAS_REC:
    case KeyEvtC::KC_AUX_30:
    case KeyEvtC::KC_FNC:
    case KeyEvtC::KC_MENU:
        // The keys listed above are refused with a beep and a no-op command as their answer; other
        // keys leave io_rpCmd null.
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(CommandC::ID_UNKNOWN);
        return;
    default:
        return;
    }
}

void SorManualDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd == nullptr || io_rpCmd->getId() != DIALOG_ID) {
        return;
    }
    if (io_rpCmd->getSender() == &m_hzToSetAdg) {
        // If the tilt check fails, the offset stays as it was, and the next updateHzToSet replaces
        // the typed value with one based on that old offset.
        if (checkTilt(true)) {
            applyHz(m_hzToSet);
        }
        return;
    }
    MeasureDlgC::handleUserCmd(io_rpCmd);
}

void SorManualDlgC::handleDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getId() != DIALOG_ID || io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_HZ_ZERO:
        // The result is not used: no exit code is set even when the zero was stored.
        setHzZero();
        answerNop(io_rpCmd);
        return;
    case SK_BACK:
        m_exitCode = EXIT_BACK;
        return;
    case SK_SET:
        if (setOrientation()) {
            m_exitCode = EXIT_SET;
        } else {
            answerNop(io_rpCmd);
        }
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void SorManualDlgC::updateHzToSet()
{
    // The added turn keeps the difference positive: a reading of 1.0 with an offset of 2.0 gives
    // -1.0, shown as about 5.283.
    m_hzToSet = std::fmod(getHz() - m_offset + sor::TWO_PI, sor::TWO_PI);
}

void SorManualDlgC::readAngles()
{
    olmetMeasStub();
    // No record is passed, as only the current angles are wanted here.
    putAngles(nullptr);
}

void SorManualDlgC::applyHz(double i_value)
{
    readAngles();
    // The angles must be fresh, as the offset ties the value to this pointing. A reading of 2.0
    // and a typed 0.5 give an offset of 1.5; turning on to 2.3 then shows 0.8.
    m_offset = getHz() - i_value;
    updateHzToSet();
    m_pSorData->setHzZeroPending(1);
    m_pSorData->setOriStored(0);
}

bool SorManualDlgC::setHzZero()
{
    if (!checkTilt(true)) {
        return false;
    }
    InfoMsg6500C question;
    // Only the answer 1 goes ahead; any other leaves offset and marks unchanged.
    if (question.runModal() != 1) {
        return false;
    }
    applyHz(0.0);
    m_pSorData->setFirstFace(isFirstFace(getV()) ? 1 : 0);
    return setOrientation();
}

bool SorManualDlgC::setOrientation()
{
    if (!checkTilt(true)) {
        return false;
    }
    // The telescope may have moved since the value was typed, so face and Hz are taken from a new
    // reading.
    readAngles();
    m_pSorData->setFirstFace(isFirstFace(getV()) ? 1 : 0);
    updateHzToSet();
    // The run goes under the back sight's id only while the job holds no
    // point under it: else a PC would take the run for a sight of that
    // point. A counted id names no point and carries no code.
    WStringC targetId(m_backsightId);
    if (!countPastJobIds(targetId, false, true)) {
        return false;
    }
    // countPastJobIds may have changed targetId; the code is kept only if the id is still the back
    // sight's own.
    const WStringC targetCode = targetId == m_backsightId ? m_backsightCode : WStringC();
    const std::uint8_t firstFace = m_pSorData->getFirstFace();
    const double offset = std::fabs(m_offset);

    FSOriTargetC target;
    target.setPtId(NarrowTextS(targetId).m_sz);
    target.setCode(NarrowTextS(targetCode).m_sz);
    // A manual orientation knows no coordinates for its target, so they are stored as unset.
    target.setEast(HUGE_VAL);
    target.setNorth(HUGE_VAL);
    target.setHeight(HUGE_VAL);
    setRecordHeader(target, m_pSorData->m_jobName, m_pSorData->m_applId, sor::APPL_ID_ORIENTATION);

    FSMeasurementC measurement;
    if (!makeMeasurementRecord(targetId, measurement)) {
        return false;
    }

    FSOrientationResultC result;
    result.setPtId(NarrowTextS(targetId).m_sz);
    // makeMeasurementRecord has recalculated m_hzToSet from its own reading. Building the result
    // after it gives both records the same Hz.
    result.setHzOrientation(m_hzToSet);
    result.setValue2(ONE_POINT);
    result.setFace(firstFace != 0);
    result.setFlag(FLAG_MANUAL);
    result.setValue3(offset);
    result.setValue4(HUGE_VAL);
    setRecordHeader(result, m_pSorData->m_jobName, m_pSorData->m_applId, sor::APPL_ID_ORIENTATION);

    // The circle is turned only once the job took the whole run: a run it
    // refused leaves the circle, the back sight and the typed value as they
    // were.
    FSRecordC* const records[] = {&target, &measurement, &result};
    if (!storeRecordsWhole(records)) {
        return false;
    }
    setOriFace(firstFace);
    setBacksightData(targetId, targetCode, HUGE_VAL, HUGE_VAL, HUGE_VAL);
    setManualOrientation(targetId, m_hzToSet, firstFace);
    // The next run starts from the id just used and, as the job now holds it, counts on from
    // there.
    m_backsightId = targetId;
    m_backsightCode = targetCode;
    m_offset = offset;
    m_pSorData->setHzZeroPending(0);
    m_pSorData->setOriStored(1);
    SetUpKeeperC::noteSetUpStored();
    return true;
}

bool SorManualDlgC::makeMeasurementRecord(const WStringC& i_ptId, FSMeasurementC& o_record)
{
    o_record.setPtId(NarrowTextS(i_ptId).m_sz);
    // The outcome is kept while the record is filled to the end, so the caller must test the
    // return value before storing it.
    const bool bMeasured = putAngles(&o_record);
    putCorrectionFlags(&o_record);
    // This has to follow putAngles, so that the value belongs to the angles in this record.
    updateHzToSet();
    // The value set, not the reading: the sight reads it once the circle is set.
    o_record.setHz(m_hzToSet);
    setRecordHeader(o_record, m_pSorData->m_jobName, m_pSorData->m_applId, sor::APPL_ID_ORIENTATION);
    return bMeasured;
}
