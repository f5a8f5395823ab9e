/*
 * Drives the measuring page for one prism of the pole and hands its coordinates to the
 * application's shared m_Data, as point 0 on the first page and point 1 on the second. Keys and
 * softkeys meet in the same three routines, which measure, record or do both. Readings go from the
 * system values into m_measured, and takePrism builds the point from there, so a refresh has to
 * come before it. Activation borrows the reflector height, the offsets and the EDM settings; the
 * first two go back on deactivation, the EDM settings in the destructor.
 */
#include "appl/hip/hip_meas.h"

#include "appl/com/com_fnc.h"
#include "appl/com/com_fncdlg.h"
#include "appl/com/com_func.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_prog.h"
#include "appl/com/com_rec.h"
#include "appl/com/com_sysval.h"
#include "appl/com/com_ukey.h"
#include "appl/hip/hip_appl.h"
#include "appl/hip/hip_msg.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "mmii/userdcmd.h"
#include "plat/debug.h"

namespace {

// The softkeys share this command, so the key pressed is told by getLastSoftkeyId, not by the
// command's value.
UserDlgCmdC s_softkeyCmd(0, -1);

// Ordered as MeasuredE, because the refresh loops use one index for this table and the value
// arrays: index 3 reads id 81 into EAST.
constexpr std::uint16_t MEASURED_IDS[] = {31, 32, 33, 81, 82, 83};
constexpr int INPUT_OPTION_NO_WILDCARD = 1;

double measured(std::uint16_t i_id, std::int16_t i_mode)
{
    double display = 0.0;
    // A read that writes nothing leaves HUGE_VAL, the dialog's mark for no value.
    double value = HUGE_VAL;
    readMeasuredValue(static_cast<std::int16_t>(i_id), i_mode, &display, &value);
    return value;
}

} // namespace

HipMeasDlgC::HipMeasDlgC(IdT i_dialogId, HiddenPointApplC* i_pAppl)
    : DispatchC(i_dialogId),
      m_pAppl(i_pAppl),
      m_textAdg(3202, &m_text, nullptr),
      m_ptIdAdg(3203, &m_ptId, nullptr),
      m_hzAdg(3204, &m_dHz, nullptr, 21),
      m_vAdg(3205, &m_dV, nullptr, 22),
      m_distanceAdgs{{3206, &m_measured[SLOPE], nullptr}, {3207, &m_current[SLOPE], nullptr},
                     {3208, &m_last[SLOPE], nullptr},     {3209, &m_measured[HORIZ], nullptr},
                     {3210, &m_current[HORIZ], nullptr},  {3211, &m_last[HORIZ], nullptr},
                     {3212, &m_measured[HDIFF], nullptr}, {3213, &m_current[HDIFF], nullptr},
                     {3214, &m_last[HDIFF], nullptr}},
      m_coordinateAdgs{{3215, &m_measured[EAST], nullptr},  {3216, &m_current[EAST], nullptr},
                       {3217, &m_measured[NORTH], nullptr}, {3218, &m_current[NORTH], nullptr},
                       {3219, &m_measured[HEIGHT], nullptr}, {3220, &m_current[HEIGHT], nullptr}},
      m_softkeys(ADG_SOFTKEYS)
{
    // Taken here, before the first activation puts the hidden-point settings in force, so that the
    // destructor has the instrument's own to put back.
    m_instrumentEdm.loadFromParams();
    QUARLO_ASSERT(true == isValid ());
    // The loop relies on the softkey ids running without a gap from SK_SETUP (3222) to SK_LEAVE
    // (3226).
    for (SoftkeysAdgC::SoftkeyIdT softkey = SK_SETUP; softkey <= SK_LEAVE; ++softkey) {
        m_softkeys.addSoftkey(softkey, &s_softkeyCmd);
    }
    m_ptIdAdg.setInputOption(INPUT_OPTION_NO_WILDCARD);
    clearDistance();
}

HipMeasDlgC::~HipMeasDlgC()
{
    restoreReflectorHeight();
    m_instrumentEdm.applyToParams();
}

bool HipMeasDlgC::isValid() const
{
    bool bValid = UserDialogAdgC::isValid() && m_pAppl != nullptr && m_textAdg.isValid() && m_ptIdAdg.isValid() &&
                  m_hzAdg.isValid() && m_vAdg.isValid() && m_softkeys.isValid() &&
                  getWidgetType() == WidgetC::WDG_DIALOG;
    for (const DistanceAdgC& adg : m_distanceAdgs) {
        bValid = bValid && adg.isValid();
    }
    for (const CoordinateAdgC& adg : m_coordinateAdgs) {
        bValid = bValid && adg.isValid();
    }
    return bValid;
}

void HipMeasDlgC::zeroReflectorHeight()
{
    if (m_bSettingsTaken) {
        return;
    }
    // Both values must be saved before the writes below, or the restore would bring back the
    // zeros.
    m_dSavedReflHeight = measured(SYS_REFLECTOR_HEIGHT, READ_MODE_STORED);
    m_sSavedOffsets = readStatusValue(STA_OFFSETS_ACTIVE);
    m_bSettingsTaken = true;
    const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, 0.0, 0);
    QUARLO_ASSERT(RC_OK == rc);
    writeStatusValue(STA_OFFSETS_ACTIVE, 0);
}

void HipMeasDlgC::restoreReflectorHeight()
{
    if (!m_bSettingsTaken) {
        return;
    }
    // With the flag down, the destructor's call after a deactivation returns at once, and the next
    // activation saves afresh.
    m_bSettingsTaken = false;
    const RcT rc = olmetSetSysDouble(SYS_REFLECTOR_HEIGHT, m_dSavedReflHeight, 0);
    QUARLO_ASSERT(RC_OK == rc);
    writeStatusValue(STA_OFFSETS_ACTIVE, m_sSavedOffsets);
}

void HipMeasDlgC::onActivate()
{
    UserDialogAdgC::onActivate();
    zeroReflectorHeight();
    HipEdmDataC hiddenPointEdm;
    hiddenPointEdm.loadFromParams();
    // Value 77 is loaded over the instrument's parameters and so has the last word. Doing this on
    // each activation picks up what the pole set-up has changed.
    hiddenPointEdm.loadFromParam77();
    hiddenPointEdm.applyToParams();
    // A changed pole applies to the prisms measured already.
    m_pAppl->m_Data.calculate();
    m_ptId = WStringC(SysTextS(SYS_POINT_ID).m_sz);
    olmetMeasStub();
    refreshCurrentValues();
    refreshMeasuredValues();
}

void HipMeasDlgC::onDeactivate()
{
    restoreReflectorHeight();
}

void HipMeasDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void HipMeasDlgC::handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd)
{
    // A command already waiting is kept and the key is dropped.
    if (!QUARLO_ASSERT(i_e && i_e->getType() == EventC::EVT_KEY) || io_rpCmd != nullptr) {
        return;
    }
    switch (i_e->getCode()) {
    case KeyEvtC::KC_USER:
        runUserKey(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS:
        measureOnly(io_rpCmd);
        return;
    case KeyEvtC::KC_MEAS_REC:
        measureAndRecord(io_rpCmd);
        return;
    case KeyEvtC::KC_FNC:
        answerDlgCmd(new FncDlgC(HiddenPointApplC::APPL_ID, HiddenPointApplC::APPL_ID), DlgCmdC::MD_OPEN, io_rpCmd);
        return;
    default:
        return;
    }
}

void HipMeasDlgC::runUserKey(CommandC*& io_rpCmd)
{
    const std::int16_t function = readStatusValue(STA_USER_KEY);
    // Of the FNC functions only the first ten are this dialog's, and the EDM
    // mode is the pole's.
    if (function < FN_ILLUMINATION || function > FN_HIDDEN_POINT) {
        olmetBeepAlarm();
        return;
    }
    runUserKeyFunction(function, HiddenPointApplC::APPL_ID, io_rpCmd);
    if (function == FN_DISTANCE_UNIT || function == FN_ANGLE_UNIT) {
        refreshCurrentValues();
        refreshMeasuredValues();
    }
    if (io_rpCmd == nullptr) {
        answerNop(io_rpCmd);
    }
}

void HipMeasDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_e*/, CommandC*& io_rpCmd)
{
    // The angles are read only here, so they change with measurement events and not with the
    // refreshes.
    m_dHz = measured(SYS_HZ, READ_MODE_STORED);
    m_dV = measured(SYS_V, READ_MODE_STORED);
    refreshCurrentValues();
    refreshMeasuredValues();
    if (io_rpCmd == nullptr) {
        answerNop(io_rpCmd);
    }
}

void HipMeasDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_SETUP:
        answer(1, io_rpCmd);
        return;
    case SK_MEASURE_RECORD:
        measureAndRecord(io_rpCmd);
        return;
    case SK_MEASURE:
        measureOnly(io_rpCmd);
        return;
    case SK_RECORD:
        recordOnly(io_rpCmd);
        return;
    case SK_LEAVE:
        answer(2, io_rpCmd);
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

void HipMeasDlgC::answer(std::int32_t i_value, CommandC*& io_rpCmd)
{
    // The incoming command is freed before its pointer is overwritten, so callers must not use the
    // old one afterwards. It may be null, which delete accepts.
    delete io_rpCmd;
    io_rpCmd = new UserDlgCmdC(0, i_value);
    if (QUARLO_ASSERT(NULL != io_rpCmd)) {
        io_rpCmd->setSender(this);
    }
}

HipPointC HipMeasDlgC::measuredPoint() const
{
    return HipPointC(m_measured[EAST], m_measured[NORTH], m_measured[HEIGHT]);
}

// Expects m_measured to be fresh. The point goes into the data before the spacing check, which
// compares the two prisms held there; a second prism that is refused is therefore in the data but
// not recorded, and the next one measured overwrites it.
bool HipMeasDlgC::takePrism()
{
    HipDataC& data = m_pAppl->m_Data;
    if (isFirstPrism()) {
        data.setPoint(0, measuredPoint());
    } else {
        data.setPoint(1, measuredPoint());
        if (!data.isDistanceValid()) {
            HipMsg3250C box;
            box.runModal();
            return false;
        }
    }
    // A code taken on the prisms' pages is the computed point's.
    recordMeasurement(HiddenPointApplC::APPL_ID, 0, false, m_ptId, nullptr, false, true, true, false);
    // The id goes back to the system value because onActivate reads it from there.
    const RcT rc = olmetSetSysString(SYS_POINT_ID, NarrowTextS(m_ptId).m_sz);
    QUARLO_ASSERT(RC_OK == rc);
    if (isFirstPrism()) {
        if (readStatusValue(STA_MEASURING) == 0) {
            clearDistance();
        }
    } else {
        QUARLO_ASSERT(data.isCalculationValid());
    }
    return true;
}

void HipMeasDlgC::measureAndRecord(CommandC*& io_rpCmd)
{
    // The command stays null after a bad point id, a failed measurement or a refused prism; only a
    // prism taken is answered, with 3.
    delete io_rpCmd;
    io_rpCmd = nullptr;
    const WStringC ptId = m_ptId;
    if (!isPointIdValid(ptId, true) || !measureDistance(0)) {
        refreshCurrentValues();
        refreshMeasuredValues();
        return;
    }
    refreshMeasuredValues();
    if (takePrism()) {
        answer(3, io_rpCmd);
    } else {
        refreshCurrentValues();
    }
}

void HipMeasDlgC::measureOnly(CommandC*& io_rpCmd)
{
    if (measureDistance(0)) {
        refreshMeasuredValues();
        HipDataC& data = m_pAppl->m_Data;
        // The point goes into the data unrecorded and the page answers with a no-op, so the prism
        // can still be measured again or recorded. A second prism too near the first brings up the
        // box but stays in the data.
        data.setPoint(isFirstPrism() ? 0 : 1, measuredPoint());
        if (!isFirstPrism() && !data.isDistanceValid()) {
            HipMsg3250C box;
            box.runModal();
        }
    }
    refreshCurrentValues();
    refreshMeasuredValues();
    answerNop(io_rpCmd);
}

void HipMeasDlgC::recordOnly(CommandC*& io_rpCmd)
{
    const WStringC ptId = m_ptId;
    if (!isPointIdValid(ptId, true) || !checkTilt(true)) {
        answerNop(io_rpCmd);
        return;
    }
    autoSwitchEdmMode(HiddenPointApplC::APPL_ID, false);
    delete io_rpCmd;
    io_rpCmd = nullptr;
    // Uses a distance already there and starts no measurement. The refresh puts it into
    // m_measured, from which takePrism builds the point.
    if (readStatusValue(STA_DISTANCE_AVAILABLE) == 1) {
        refreshMeasuredValues();
        if (takePrism()) {
            answer(3, io_rpCmd);
        }
    } else {
        olmetBeepAlarm();
        ErrMsg6080C box;
        box.runModal();
    }
    refreshCurrentValues();
    refreshMeasuredValues();
}

void HipMeasDlgC::refreshCurrentValues()
{
    const bool bDistance = readStatusValue(STA_DISTANCE_AVAILABLE) == 1;
    for (int i = 0; i < NOF_MEASURED; ++i) {
        m_current[i] = bDistance ? measured(MEASURED_IDS[i], READ_MODE_STORED) : HUGE_VAL;
    }
}

void HipMeasDlgC::refreshMeasuredValues()
{
    const std::int16_t distance = readStatusValue(STA_DISTANCE_AVAILABLE);
    for (int i = 0; i < NOF_MEASURED; ++i) {
        m_measured[i] = distance == 1 ? measured(MEASURED_IDS[i], READ_MODE_PLAIN) : HUGE_VAL;
    }
    // m_last outlives m_measured: at status 1 both hold the same distances, at any other status
    // but 0 m_measured is HUGE_VAL while m_last is still read, and at 0 both are HUGE_VAL. The
    // loop stops at HDIFF, index 2, because m_last has three entries.
    for (int i = SLOPE; i <= HDIFF; ++i) {
        if (distance == 1) {
            m_last[i] = m_measured[i];
        } else {
            m_last[i] = distance != 0 ? measured(MEASURED_IDS[i], READ_MODE_PLAIN) : HUGE_VAL;
        }
    }
}
