/*
 * Runs the stake-out of a point given by direction and distance, in two dialogs. The first
 * collects id, direction and distance, the second measures, shows the differences and records.
 * Their fields are bound to members of the shared engine, so what the first leaves there is what
 * the second works with. A command from a field or softkey arrives in handleCmd and is either
 * answered within the dialog or forwarded to the application with a request. In the second dialog
 * keys, softkeys and measurement events meet in showMeasurement, which updates the engine before
 * the display.
 */
#include "appl/sto/sto_man.h"

#include "appl/com/com_keymeas.h"
#include "appl/com/com_leavekey.h"
#include "appl/com/com_meas.h"
#include "appl/com/com_msg.h"
#include "appl/com/com_sysval.h"
#include "appl/sto/sto_appl.h"
#include "appl/sto/sto_glob.h"
#include "appl/sto/sto_msg.h"
#include "appl/sto/sto_rec.h"
#include "lib_mmi/inpopt.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/measrevt.h"
#include "lib_mmi/nopcmd.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/widget.h"
#include "mmii/cmdanswer.h"
#include "plat/debug.h"

namespace {

constexpr int POINT_ID_INPUT_OPTION = 1;

constexpr int REQ_BACK = 1;
constexpr int REQ_ON = 2;

// The command goes on to the application with the dialog as sender.
void forward(CommandC* io_pCmd, EventHandlerC* i_pSender, int i_request)
{
    // The cast in the next step holds only for a StoCmdC, so a caller must have checked the
    // command type, as handleCmd does in both dialogs.
    io_pCmd->setSender(i_pSender);
    static_cast<StoCmdC*>(io_pCmd)->setSubCmd(i_request);
}

} // namespace

// ---------------------------------------------------------------------------
// The entry of the manual point

StoManualEntryDlgC::StoManualEntryDlgC(StakeOutApplC* i_pAppl)
    : StoDialogC(DIALOG_ID, i_pAppl), m_cmd(UserCmdC::CMD_STO_MANUAL_ENTRY, 0), m_pointIdAdg(ADG_POINT_ID, &m_pStoGlob->m_manualPtId, &m_cmd),
      m_hzAdg(ADG_HZ, &m_pStoGlob->m_manualHz, &m_cmd), m_hdAdg(ADG_HD, &m_pStoGlob->m_manualHD, &m_cmd),
      m_softkeys(ADG_SOFTKEYS)
{
    m_pointIdAdg.setInputOption(POINT_ID_INPUT_OPTION);
    // The values live in the engine, not in the dialog; without this reset a new entry would start
    // with the previous point.
    m_pStoGlob->m_manualPtId = WStringC();
    m_pStoGlob->m_manualHz = HUGE_VAL;
    m_pStoGlob->m_manualHD = HUGE_VAL;
    m_cmd.setSubCmd(m_request);
    m_softkeys.addSoftkey(SK_BACK, &m_cmd);
    m_softkeys.addSoftkey(SK_CONTINUE, &m_cmd);
    QUARLO_ASSERT(true == isValid());
}

StoManualEntryDlgC::~StoManualEntryDlgC()
{
    // The view goes first, while the fields still exist: members are destroyed only after this
    // body has run.
    destroyView();
}

bool StoManualEntryDlgC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pointIdAdg.isValid() &&
           m_hzAdg.isValid() && m_hdAdg.isValid() && m_softkeys.isValid() && m_pAppl != nullptr;
}

bool StoManualEntryDlgC::isManualPointValid() const
{
    return m_pStoGlob->isManualPointValid();
}

void StoManualEntryDlgC::beforeActivation()
{
    m_pStoGlob->updateAllTarget();
}

void StoManualEntryDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &StoManualEntryDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

// The USER, record, FNC and MENU keys have no meaning while the point is
// typed.
void StoManualEntryDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt == nullptr || io_rpCmd != nullptr) {
        return;
    }
    if (isLeavingKey(i_pEvt->getCode())) {
        olmetBeepAlarm();
        io_rpCmd = new NopCmdC(0);
    }
}

void StoManualEntryDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_STO_MANUAL_ENTRY) {
        traceCmd(getClassName(), "CMD_STO_MANUAL_ENTRY", "handleStoManualEntryDlgCmd", io_rpCmd);
        handleStoManualEntryDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

// Called after each field and by the continue softkey, so the form moves on by itself as soon as
// the last of the three values is in. The comparisons are written as "not below HUGE_VAL" so that
// a NaN counts as missing too. The id is only tested for being empty; wildcards and length are
// tested later by isManualPointValid. An incomplete form answers the command itself and stays
// open.
bool StoManualEntryDlgC::checkComplete(CommandC*& io_rpCmd)
{
    const StoGlobalC& glob = *m_pStoGlob;
    if (glob.m_manualPtId.isEmpty() || !(glob.m_manualHz < HUGE_VAL) || !(glob.m_manualHD < HUGE_VAL)) {
        answerNop(io_rpCmd);
        return false;
    }
    m_request = REQ_ON;
    forward(io_rpCmd, this, m_request);
    return true;
}

void StoManualEntryDlgC::handleStoManualEntryDlgCmd(CommandC*& io_rpCmd)
{
    const EventHandlerC* const pSender = io_rpCmd->getSender();
    if (pSender == &m_pointIdAdg) {
        checkComplete(io_rpCmd);
        return;
    }
    if (pSender == &m_hzAdg) {
        // Brings the engine's point and differences up to date before checkComplete may hand over.
        m_pStoGlob->calcManualDiffs();
        checkComplete(io_rpCmd);
        return;
    }
    if (pSender == &m_hdAdg) {
        // A refused distance keeps the form open on the 0 it became: taken as
        // complete, it would stake out (and record) the station itself.
        const bool bRefused = m_pStoGlob->m_manualHD < 0.0;
        // A typed -5.0 becomes 0.0 with a beep, the differences are computed with 0.0 and the
        // dialog stays. An unset distance is not below zero and is left to checkComplete.
        if (bRefused) {
            m_pStoGlob->m_manualHD = 0.0;
            olmetBeepAlarm();
        }
        m_pStoGlob->calcManualDiffs();
        if (bRefused) {
            answerNop(io_rpCmd);
            return;
        }
        checkComplete(io_rpCmd);
        return;
    }
    if (pSender != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        m_request = REQ_BACK;
        forward(io_rpCmd, this, m_request);
        return;
    case SK_CONTINUE:
        // checkComplete has already answered the command, so only the message is added. The fields
        // call it without a box, since a half-filled form is normal while typing.
        if (!checkComplete(io_rpCmd)) {
            StoMsg4300C box;
            box.runModal();
        }
        return;
    default:
        QUARLO_ASSERT(false);
        return;
    }
}

// ---------------------------------------------------------------------------
// The manual stake-out

StoManualComputeDlgC::StoManualComputeDlgC(StakeOutApplC* i_pAppl)
    : StoDialogC(DIALOG_ID, i_pAppl), m_cmd(UserCmdC::CMD_STO_MANUAL_COMPUTE, 0),
      m_pointIdAdg(ADG_POINT_ID, &m_pStoGlob->m_manualPtId, nullptr),
      m_reflHeightAdg(ADG_REFL_HEIGHT, &m_pStoGlob->m_reflHeight, &m_cmd),
      m_diffHzAdg(ADG_DIFF_HZ, &m_pStoGlob->m_diffHz, nullptr), m_shownAdg(ADG_SHOWN, &m_dShown, nullptr),
      m_hzAdg(ADG_HZ, &m_pStoGlob->m_manualHz, nullptr), m_hdAdg(ADG_HD, &m_pStoGlob->m_manualHD, nullptr),
      m_softkeys(ADG_SOFTKEYS), m_hintHzAdg(ADG_HINT_HZ, &m_hintHz, nullptr),
      m_hintShownAdg(ADG_HINT_SHOWN, &m_hintShown, nullptr)
{
    m_cmd.setSubCmd(m_request);
    for (const SoftkeysAdgC::SoftkeyIdT softkey : {SK_BACK, SK_COMPUTE, SK_MEASURE, SK_RECORD, SK_MEASURE_RECORD}) {
        m_softkeys.addSoftkey(softkey, &m_cmd);
    }
    QUARLO_ASSERT(true == isValid());
}

StoManualComputeDlgC::~StoManualComputeDlgC()
{
    destroyView();
}

bool StoManualComputeDlgC::isValid() const
{
    return DialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pointIdAdg.isValid() &&
           m_reflHeightAdg.isValid() && m_diffHzAdg.isValid() && m_shownAdg.isValid() && m_hzAdg.isValid() &&
           m_hdAdg.isValid() && m_softkeys.isValid() && m_hintHzAdg.isValid() && m_hintShownAdg.isValid() &&
           m_pAppl != nullptr;
}

void StoManualComputeDlgC::beforeActivation()
{
    olmetMeasStub();
    m_pStoGlob->updateAllManual();
    // Has to follow the update, because it copies the distance difference into m_dShown.
    showDifferences();
}

void StoManualComputeDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event is given EVT_INVALID and so goes to the base class without its type being read.
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "handleKeyEvt", &StoManualComputeDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_MEASUREMENT:
        dispatchEvt(getClassName(), "handleMeasurementEvt", &StoManualComputeDlgC::handleMeasurementEvt, i_pEvt,
                    io_rpCmd);
        return;
    default:
        UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void StoManualComputeDlgC::handleMeasurementEvt(MeasurementEvtC* /*i_pEvt*/, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    // The event's content is not used; it only says that there are new values, which
    // showMeasurement fetches through the engine.
    showMeasurement();
    io_rpCmd = new NopCmdC(0);
}

void StoManualComputeDlgC::showMeasurement()
{
    m_pStoGlob->updateMeasManual();
    showDifferences();
}

void StoManualComputeDlgC::showDifferences()
{
    const StoGlobalC& glob = *m_pStoGlob;
    // One field serves two values: with 25.0 typed and a corrected distance of 24.2 it shows 25.0
    // in distance mode and 0.8 otherwise. m_dShown is a copy and has to be refreshed when its
    // source changes.
    m_dShown = m_bDistanceMode ? glob.m_manualHD : glob.m_diffHD;
    std::int16_t hzDirection = 0;
    olmetGetSysShort(STA_HZ_DIRECTION, &hzDirection);
    // Counted the other way round, the turn to make is the other one.
    m_hintHz = stoHint(glob.m_diffHz, StoHintT::RIGHT_LEFT, hzDirection == 1);
    m_hintShown = stoHint(m_dShown, StoHintT::AWAY_TOWARDS);
}

void StoManualComputeDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt == nullptr || io_rpCmd != nullptr) {
        return;
    }
    // The keys run the same methods as the softkeys, so both ways pass the same checks.
    measkey::handle(
        i_pEvt->getCode(), [this] { measure(); }, [this] { measureAndRecord(); }, io_rpCmd);
}

void StoManualComputeDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_STO_MANUAL_COMPUTE) {
        traceCmd(getClassName(), "CMD_STO_MANUAL_COMPUTE", "handleStoManualComputeDlgCmd", io_rpCmd);
        handleStoManualComputeDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void StoManualComputeDlgC::handleStoManualComputeDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() == &m_reflHeightAdg) {
        const RcT rc = m_pStoGlob->writeReflHeight();
        QUARLO_ASSERT(RC_NOT_IMPL != rc);
        m_pStoGlob->calcManualDiffs();
        answerNop(io_rpCmd);
        return;
    }
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_BACK:
        m_request = REQ_BACK;
        forward(io_rpCmd, this, m_request);
        return;
    case SK_COMPUTE:
        m_request = REQ_ON;
        forward(io_rpCmd, this, m_request);
        return;
    // This case and the two after it are finished within the dialog and share the answer behind
    // the switch; the cases above return because their command goes on to the application.
    case SK_MEASURE:
        measure();
        break;
    case SK_RECORD:
        record();
        break;
    case SK_MEASURE_RECORD:
        measureAndRecord();
        break;
    default:
        QUARLO_ASSERT(false);
        return;
    }
    answerNop(io_rpCmd);
}

// The distance measured is shown at once as the difference to the point:
// the instrument sends no measurement event for it.
bool StoManualComputeDlgC::measure()
{
    // Cleared first, because showDifferences chooses by it what to show. The display is refreshed
    // after a failed measurement too, and the result is passed on so that measureAndRecord does
    // not record then.
    m_bDistanceMode = false;
    const bool bMeasured = measureDistance(0);
    showMeasurement();
    return bMeasured;
}

void StoManualComputeDlgC::measureAndRecord()
{
    m_bDistanceMode = false;
    // Checked before the distance is taken, so that nothing is measured for a point that could not
    // be recorded. record checks again because its softkey reaches it directly.
    if (!checkManualPoint()) {
        return;
    }
    if (measure() && record()) {
        StoMsg4310C box;
        box.runModal();
    }
}

bool StoManualComputeDlgC::checkManualPoint()
{
    if (m_pStoGlob->isManualPointValid()) {
        return true;
    }
    olmetBeepAlarm();
    StoMsg4300C box;
    box.runModal();
    return false;
}

bool StoManualComputeDlgC::record()
{
    if (!checkManualPoint()) {
        return false;
    }
    // Reads job, measurement, corrections and station anew and recomputes the point, so that the
    // coordinates fit the station as it is now; a failed read ends the method before
    // stoRecordPoint is called.
    if (!m_pStoGlob->updateAllManual()) {
        ErrMsg6070C box;
        box.runModal();
        return false;
    }
    const StoGlobalC& glob = *m_pStoGlob;
    // The coordinates handed over are those of the wanted point, computed from direction and
    // distance, not those measured.
    const bool bOk = stoRecordPoint(*m_pAppl, glob.m_manualPtId, glob.m_manualE, glob.m_manualN, glob.m_manualH);
    if (!bOk) {
        olmetBeepAlarm();
        ErrMsg6040C box;
        box.runModal();
    }
    return bOk;
}
