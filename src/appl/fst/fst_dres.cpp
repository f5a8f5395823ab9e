/*
 * Shows the outcome of a free-station computation in three dialogs and stores it from a fourth.
 * The three share a base class that turns a softkey or ESC into a command with a number, with the
 * dialog itself as sender; a table per dialog pairs softkeys with numbers. They read the shared
 * FstDataC, and the residuals dialog also moves its current target index. The store dialog stands
 * apart: activation starts a timer, its expiry runs the store, and the value sent afterwards tells
 * whether the job refused the set-up.
 */
#include "appl/fst/fst_dres.h"

#include "appl/com/com_func.h"
#include "appl/com/com_leavekey.h"
#include "appl/com/com_msg.h"
#include "appl/fst/fst_appl.h"
#include "appl/fst/fst_data.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timerevt.h"
#include "lib_mmi/widget.h"
#include "mmii/owntimer.h"
#include "plat/debug.h"

namespace {

constexpr std::int16_t ANGLE_KIND_PLAIN = 0;
constexpr char NO_SUB_APPL_ID = 0;

// clang-format off
constexpr FstResultBaseDlgC::SoftkeyValueS RESULTS_SOFTKEYS[] = {{3809, 0}, {3810, 2}, {3811, 1}, {3812, 3}};
// Each pair is a softkey id and the number reported for it: softkey 3629 reports 2, the same as
// ESC. The constructor takes the table as a span, which does not own its elements, so the table
// must outlive the dialog.
constexpr FstResultBaseDlgC::SoftkeyValueS DEVIATION_SOFTKEYS[] = {{3629, 2}, {3630, 1}, {3631, 3}};
constexpr FstResultBaseDlgC::SoftkeyValueS RESIDUALS_SOFTKEYS[] = {{3850, 2}, {3851, 3}};
// clang-format on

constexpr std::int32_t VALUE_BACK = 2;
// ENTER in the results dialog sends this; the last softkey of each table above reports the same 3.
constexpr std::int32_t VALUE_STORE = 3;

} // namespace

// --- shared --------------------------------------------------------------------------

FstResultBaseDlgC::FstResultBaseDlgC(IdT i_dialogId, FstDataC* i_pFstData, IdT i_softkeysId,
                                     std::span<const SoftkeyValueS> i_softkeys)
    : UserDialogAdgC(i_dialogId), m_pFstData(i_pFstData), m_cmd(i_dialogId, -1), m_softkeys(i_softkeysId),
      m_softkeyValues(i_softkeys)
{
    QUARLO_ASSERT(NULL != m_pFstData && true == m_pFstData->isValid ());
    // The softkeys share one command whose value is -1, so the command alone does not tell which
    // was pressed; handleUserDlgCmd asks the softkey bar for that.
    for (const SoftkeyValueS& softkey : m_softkeyValues) {
        m_softkeys.addSoftkey(softkey.m_softkey, &m_cmd);
    }
}

FstResultBaseDlgC::~FstResultBaseDlgC() = default;

bool FstResultBaseDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pFstData != nullptr &&
           m_pFstData->isValid();
}

// The flag turns a nested activation or deactivation into a plain return. refresh() runs after the
// base class has activated, and again at each later activation, so counts and the current target
// are up to date when the dialog comes back.
void FstResultBaseDlgC::onActivate()
{
    if (m_bActivating) {
        return;
    }
    m_bActivating = true;
    UserDialogAdgC::onActivate();
    refresh();
    m_bActivating = false;
}

void FstResultBaseDlgC::onDeactivate()
{
    if (!m_bActivating) {
        UserDialogAdgC::onDeactivate();
    }
}

// Target indices run from 0 to one less than this count, and showTarget() asserts that bound.
std::int16_t FstResultBaseDlgC::numTargets() const
{
    return static_cast<std::int16_t>(m_pFstData->m_targMeasSet.getNumTargets());
}

void FstResultBaseDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt("FstResultBaseDlgC", "handleKeyEvt", &FstResultBaseDlgC::dispatchKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

// Passes the key on to handleKeyEvt, of which the results and residuals dialogs define their own
// versions.
void FstResultBaseDlgC::dispatchKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    handleKeyEvt(i_pEvt, io_rpCmd);
}

void FstResultBaseDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A key already answered, by a field for instance, is left alone, so neither ESC nor the alarm
    // beep acts on it here.
    if (io_rpCmd != nullptr) {
        return;
    }
    if (i_pEvt->getCode() == KeyEvtC::KC_ESC) {
        send(io_rpCmd, VALUE_BACK);
    } else if (isRefusedKey(i_pEvt)) {
        refuseKey(io_rpCmd);
    }
}

void FstResultBaseDlgC::handleCmd(CommandC*& io_rpCmd)
{
    // An application command stays in the slot unchanged, and the base class does not get to
    // handle it.
    if (io_rpCmd != nullptr && io_rpCmd->getType() == CommandC::CMD_APPL) {
        return;
    }
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd("FstResultBaseDlgC", "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void FstResultBaseDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    // Other widgets can send the same kind of command: the target list of the residuals dialog is
    // built with m_cmd too. Those pass through unchanged.
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    // Rewrites the command in place. In the deviation dialog softkey 3631 turns the value from -1
    // into 3 and the sender into the dialog. An id missing from the table leaves both as they
    // were.
    for (const SoftkeyValueS& softkey : m_softkeyValues) {
        if (softkey.m_softkey == m_softkeys.getLastSoftkeyId()) {
            static_cast<UserDlgCmdC*>(io_rpCmd)->setValue(softkey.m_value);
            io_rpCmd->setSender(this);
            return;
        }
    }
}

// The slot owns its command, so the old one is deleted before it is replaced; on an empty slot the
// delete does nothing. Callers must not use a pointer to the earlier command after this.
void FstResultBaseDlgC::send(CommandC*& io_rpCmd, std::int32_t i_value)
{
    delete io_rpCmd;
    auto* const pCmd = new UserDlgCmdC(getId(), i_value);
    pCmd->setSender(this);
    io_rpCmd = pCmd;
}

// Beeps in either case, but fills the slot just when it is empty, so an answer given earlier
// survives. The clone still carries the value -1, which is in none of the softkey tables.
void FstResultBaseDlgC::refuseKey(CommandC*& io_rpCmd)
{
    olmetBeepAlarm();
    if (io_rpCmd == nullptr) {
        io_rpCmd = m_cmd.clone();
    }
}

bool FstResultBaseDlgC::isRefusedKey(const KeyEvtC* i_pEvt)
{
    return isLeavingKey(i_pEvt->getCode());
}

// --- results -------------------------------------------------------------------------

FstResultsDlgC::FstResultsDlgC(FstDataC* i_pFstData)
    : FstResultBaseDlgC(DIALOG_ID, i_pFstData, ADG_SOFTKEYS, RESULTS_SOFTKEYS),
      m_east(i_pFstData->m_procResult.getEast()), m_north(i_pFstData->m_procResult.getNorth()),
      m_height(i_pFstData->m_procResult.getHeight()),
      m_instrumentHeight(i_pFstData->m_procResult.getInstrumentHeight()),
      m_stationAdg(ADG_STATION, &m_stationId, nullptr), m_eastAdg(ADG_EAST, &m_east, nullptr),
      m_northAdg(ADG_NORTH, &m_north, nullptr), m_heightAdg(ADG_HEIGHT, &m_height, nullptr),
      m_instrumentHeightAdg(ADG_INSTRUMENT_HEIGHT, &m_instrumentHeight, nullptr),
      m_numTargetsAdg(ADG_NUM_TARGETS, &m_numTargets, nullptr), m_zeroAdg(ADG_ZERO, &m_zero, nullptr)
{
    // m_stationAdg was built on the address of m_stationId, so the id can be filled in afterwards.
    // refresh() sets the counts alone; the station's values come from the result at construction.
    m_stationId = i_pFstData->m_procResult.getStationId();
    QUARLO_ASSERT(true == isValid ());
}

FstResultsDlgC::~FstResultsDlgC() = default;

bool FstResultsDlgC::isValid() const
{
    return FstResultBaseDlgC::isValid() && m_stationAdg.isValid() && m_eastAdg.isValid() && m_northAdg.isValid() &&
           m_heightAdg.isValid() && m_instrumentHeightAdg.isValid();
}

void FstResultsDlgC::refresh()
{
    m_numTargets.format("%d", numTargets());
    m_zero.format("%d", 0);
}

void FstResultsDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // ENTER stores whatever a field answered.
    if (i_pEvt->getCode() == KeyEvtC::KC_ENTER) {
        // Tested ahead of the base handler, which would return as soon as a field had filled the
        // slot. send() deletes the field's command and puts the value 3 in its place.
        send(io_rpCmd, VALUE_STORE);
        return;
    }
    FstResultBaseDlgC::handleKeyEvt(i_pEvt, io_rpCmd);
}

// --- deviation -----------------------------------------------------------------------

FstDeviationDlgC::FstDeviationDlgC(FstDataC* i_pFstData)
    : FstResultBaseDlgC(DIALOG_ID, i_pFstData, ADG_SOFTKEYS, DEVIATION_SOFTKEYS),
      m_sigmaEast(i_pFstData->m_procResult.getSigmaEast()), m_sigmaNorth(i_pFstData->m_procResult.getSigmaNorth()),
      m_sigmaHeight(i_pFstData->m_procResult.getSigmaHeight()),
      m_sigmaOrientation(i_pFstData->m_procResult.getSigmaOrientation()),
      m_stationAdg(ADG_STATION, &m_stationId, nullptr), m_sigmaEastAdg(ADG_SIGMA_EAST, &m_sigmaEast, nullptr),
      m_sigmaNorthAdg(ADG_SIGMA_NORTH, &m_sigmaNorth, nullptr),
      m_sigmaHeightAdg(ADG_SIGMA_HEIGHT, &m_sigmaHeight, nullptr),
      m_sigmaOrientationAdg(ADG_SIGMA_ORIENTATION, &m_sigmaOrientation, nullptr, ANGLE_KIND_PLAIN),
      m_numTargetsAdg(ADG_NUM_TARGETS, &m_numTargets, nullptr), m_zeroAdg(ADG_ZERO, &m_zero, nullptr)
{
    m_stationId = i_pFstData->m_procResult.getStationId();
    QUARLO_ASSERT(true == isValid ());
}

FstDeviationDlgC::~FstDeviationDlgC() = default;

bool FstDeviationDlgC::isValid() const
{
    return FstResultBaseDlgC::isValid() && m_stationAdg.isValid() && m_sigmaEastAdg.isValid() &&
           m_sigmaNorthAdg.isValid() && m_sigmaHeightAdg.isValid() && m_sigmaOrientationAdg.isValid();
}

void FstDeviationDlgC::refresh()
{
    // Counts the targets anew at each activation, whereas the sigmas keep what the constructor
    // read from the result.
    m_numTargets.format("%d", numTargets());
    m_zero.format("%d", 0);
}

// --- residuals -----------------------------------------------------------------------

FstResidualsDlgC::FstResidualsDlgC(FstDataC* i_pFstData)
    : FstResultBaseDlgC(DIALOG_ID, i_pFstData, ADG_SOFTKEYS, RESIDUALS_SOFTKEYS), m_targetList(ADG_TARGET_LIST),
      m_hzAdg(ADG_HZ, &m_hz, nullptr, ANGLE_KIND_PLAIN), m_distanceAdg(ADG_DISTANCE, &m_distance, nullptr),
      m_crossAdg(ADG_CROSS, &m_cross, nullptr), m_heightAdg(ADG_HEIGHT, &m_heightResidual, nullptr),
      m_positionAdg(ADG_POSITION, &m_position, nullptr), m_numTargetsAdg(ADG_NUM_TARGETS, &m_numTargets, nullptr),
      m_zeroAdg(ADG_ZERO, &m_zero, nullptr)
{
    // The list holds a single string, not one per target: paging changes the text of m_targetId
    // and the values beside it.
    m_targetList.addString(&m_targetId, &m_cmd);
    QUARLO_ASSERT(true == isValid ());
}

FstResidualsDlgC::~FstResidualsDlgC() = default;

bool FstResidualsDlgC::isValid() const
{
    return FstResultBaseDlgC::isValid() && m_targetList.isValid() && m_hzAdg.isValid() && m_distanceAdg.isValid() &&
           m_crossAdg.isValid() && m_heightAdg.isValid();
}

void FstResidualsDlgC::refresh()
{
    // Starts at the index kept in the shared data, so the dialog reopens on the target last shown
    // unless something else moved the index.
    showTarget(m_pFstData->m_currTargetIdx);
}

void FstResidualsDlgC::showTarget(std::uint16_t i_index)
{
    // page() keeps its index in range by wrapping; refresh() relies on the shared index being in
    // range already.
    QUARLO_ASSERT(i_index < numTargets());
    // Written back to the shared data, where the measure dialog reads it as its own current
    // target.
    m_pFstData->m_currTargetIdx = i_index;
    m_targetId = WStringC(m_pFstData->m_targMeasSet.getTarget(i_index).getPoint().getPointId());
    // Residuals are looked up by the target's index, so the result must hold them in the same
    // order as the target set.
    const FreeStationProcResultC::ResidualT& residual = m_pFstData->m_procResult.getResidual(i_index);
    m_hz = residual.hz;
    m_distance = residual.distance;
    m_cross = residual.lateral;
    m_heightResidual = residual.height;
    // The index counts from 0, the display from 1: index 2 of 5 targets shows as 3 beside a total
    // of 5.
    m_position.format("%d", i_index + 1);
    m_numTargets.format("%d", numTargets());
    m_zero.format("%d", 0);
}

void FstResidualsDlgC::page(int i_step)
{
    const int total = numTargets();
    // Worked out as int so that a step back from 0 gives -1 and not a large unsigned number. With
    // 4 targets, index 3 and step 1 give 4, which wraps to 0; index 0 and step -1 give -1, which
    // wraps to 3.
    int next = m_pFstData->m_currTargetIdx + i_step;
    if (next < 0 || next >= total) {
        next = i_step < 0 ? total - 1 : 0;
    }
    if (next >= 0) {
        showTarget(static_cast<std::uint16_t>(next));
    }
}

void FstResidualsDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // Has no early return on a filled slot, unlike the base handler, because the arrow keys count
    // just when the target list has already answered them. ESC therefore replaces whatever command
    // is there.
    const KeyEvtC::CodeT code = i_pEvt->getCode();
    if (code == KeyEvtC::KC_ESC) {
        send(io_rpCmd, VALUE_BACK);
    } else if (code == KeyEvtC::KC_LEFT || code == KeyEvtC::KC_RIGHT) {
        // The list's command as sender shows that the arrow was meant for the list; an arrow
        // answered by another widget, or by none, does not page. The command stays in the slot, so
        // the key remains answered.
        if (io_rpCmd != nullptr && io_rpCmd->getSender() == &m_targetList) {
            page(code == KeyEvtC::KC_LEFT ? -1 : 1);
        }
    } else if (isRefusedKey(i_pEvt)) {
        refuseKey(io_rpCmd);
    }
}

// --- store ---------------------------------------------------------------------------

FstStoreDlgC::FstStoreDlgC(FreeStationApplC* i_pFstAppl, std::int32_t i_intervalMs)
    : UserDialogAdgC(DIALOG_ID), m_pFstData(i_pFstAppl != nullptr ? i_pFstAppl->getFstData() : nullptr),
      m_pFstAppl(i_pFstAppl), m_timer(i_intervalMs), m_cmd(DIALOG_ID, -1), m_softkeys(ADG_SOFTKEYS)
{
    // A null application leaves m_pFstData null as well, and isValid() tests both pointers.
    QUARLO_ASSERT(NULL != m_pFstAppl && true == m_pFstAppl->isValid ());
    m_softkeys.addSoftkey(SK_END, &m_cmd);
    m_softkeys.addSoftkey(SK_START_DIALOG, &m_cmd);
    QUARLO_ASSERT(true == isValid ());
}

FstStoreDlgC::~FstStoreDlgC() = default;

bool FstStoreDlgC::isValid() const
{
    return UserDialogAdgC::isValid() && getWidgetType() == WidgetC::WDG_DIALOG && m_pFstAppl != nullptr &&
           m_pFstData != nullptr && m_pFstData->isValid();
}

void FstStoreDlgC::onActivate()
{
    if (m_bActivating) {
        return;
    }
    m_bActivating = true;
    UserDialogAdgC::onActivate();
    // Started once the base class has activated, so the dialog is up before the interval begins;
    // the store runs when it expires.
    m_timer.start();
    m_bActivating = false;
}

void FstStoreDlgC::onDeactivate()
{
    if (!m_bActivating) {
        // Without the stop the interval would run on after the dialog is left, and its expiry is
        // what starts the store.
        m_timer.stop();
        UserDialogAdgC::onDeactivate();
    }
}

void FstStoreDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_KEY) {
        dispatchEvt(getClassName(), "handleKeyEvt", &FstStoreDlgC::handleKeyEvt, i_pEvt, io_rpCmd);
        return;
    }
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_TIMER) {
        dispatchEvt(getClassName(), "handleTimerEvt", &FstStoreDlgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    }
    UserDialogAdgC::handleEvent(i_pEvt, io_rpCmd);
}

void FstStoreDlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr) {
        return;
    }
    // Answers as refuseKey() does in the result dialogs: a beep, and a clone to mark the key as
    // handled. Other keys stay unanswered.
    if (isLeavingKey(i_pEvt->getCode())) {
        olmetBeepAlarm();
        io_rpCmd = m_cmd.clone();
    }
}

void FstStoreDlgC::handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // Expiries of other timers are ignored, and so is one that arrives with the slot already
    // filled; in both cases m_timer is not stopped here.
    if (io_rpCmd != nullptr || !isOwnTimer(i_pEvt, m_timer)) {
        return;
    }
    // Stopped before store(), which may open a message box: an expiry while the box is open must
    // not start a second store.
    m_timer.stop();
    // Once stored the program ends, whether the station could be set or
    // not; a set-up the job refused leaves the program where it was.
    store();
    // Goes by m_bRefused and not by the result of store(), which is also false when the set-up was
    // stored but the station or orientation could not be set. That case reports VALUE_END, after
    // its message.
    m_cmd.setValue(m_bRefused ? VALUE_REFUSED : VALUE_END);
    io_rpCmd = m_cmd.clone();
    if (io_rpCmd != nullptr) {
        io_rpCmd->setSender(this);
    }
}

bool FstStoreDlgC::store()
{
    FstDataC& data = *m_pFstData;
    constexpr char APPL_ID = FstDataC::APPL_ID_FREE_STATION;
    // Nothing is put in force from a set-up the job did not take.
    m_bRefused = !data.storeSetUp(APPL_ID, FstDataC::APPL_ID_ORIENTATION);
    // Returns before the use is counted and before the station and orientation are set, so a
    // refusal leaves those as they were.
    if (m_bRefused) {
        return false;
    }
    countApplicationUse(APPL_ID);
    const bool bStationSet = data.setStation();
    // Both calls are made before either result is tested, so the orientation is attempted even if
    // the station failed, and one message covers both.
    const bool bOriented = data.setOrientation();
    if (!bStationSet || !bOriented) {
        ErrMsg6040C().runModal();
    }
    return bStationSet && bOriented;
}

void FstStoreDlgC::handleCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd != nullptr && io_rpCmd->getType() == UserCmdC::CMD_USERDLG) {
        traceCmd(getClassName(), "CMD_USERDLG", "handleUserDlgCmd", io_rpCmd);
        handleUserDlgCmd(io_rpCmd);
        return;
    }
    UserDialogAdgC::handleCmd(io_rpCmd);
}

void FstStoreDlgC::handleUserDlgCmd(CommandC*& io_rpCmd)
{
    if (io_rpCmd->getSender() != &m_softkeys) {
        return;
    }
    auto* const pCmd = static_cast<UserDlgCmdC*>(io_rpCmd);
    // The softkeys just report a value; the store itself is run from the timer handler.
    switch (m_softkeys.getLastSoftkeyId()) {
    case SK_END:
        pCmd->setValue(VALUE_END);
        break;
    case SK_START_DIALOG:
        pCmd->setValue(VALUE_START_DIALOG);
        break;
    default:
        // Leaves before setSender(), so an unknown softkey's command keeps its value and the
        // softkey bar as sender.
        return;
    }
    pCmd->setSender(this);
}
