/*
 * Shows the stored calibration value beside the newly determined one, stores the new one on
 * acceptance and closes with a brief end display. Activation reads the old value and fetches the
 * new one through the entry of the dialog's mode; the outcome is kept in m_fetchResult and decides
 * later whether accepting may store at all. If fetching and storing both succeed, the end display
 * takes over and restores the parameters when a key or its timer ends it. Otherwise a box is shown
 * and the parameters are restored at once.
 */
#include "appl/cal/cal_res.h"

#include "appl/cal/cal_appl.h"
#include "appl/cal/cal_msg.h"
#include "appl/com/com_busy.h"
#include "appl/com/com_sysval.h"
#include "lib_mmi/event.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timerevt.h"
#include "mmii/owntimer.h"
#include "mmii/usercmd.h"
#include "plat/debug.h"

namespace {

UserCmdC s_resCmd(UserCmdC::CMD_USER, 0);

constexpr std::int16_t VALUE_KIND_PLAIN = 0;
constexpr std::uint8_t FETCH = 0;
constexpr std::uint8_t STORE = 1;

// A failed read gives HUGE_VAL, the same value the members start with, so a failure shows as unset
// and not as 0.
double readStored(int i_mode)
{
    double display = 0.0;
    double value = HUGE_VAL;
    const RcT retval = olmetGetSysDouble(CalApplC::STA_VALUE[i_mode], READ_MODE_STORED, &display, &value);
    QUARLO_ASSERT(RC_OK==retval);
    return retval == RC_OK ? value : HUGE_VAL;
}

// The entry of calibration i_mode for its own value.
RcT (*modeEntry(int i_mode))(std::uint8_t, double*)
{
    switch (i_mode) {
    case CalApplC::MODE_0:
        return calOs().m_pfnMode0;
    case CalApplC::MODE_1:
        return calOs().m_pfnMode1;
    case CalApplC::MODE_2:
        return calOs().m_pfnMode2;
    default:
        return nullptr;
    }
}

} // namespace

// --- result ----------------------------------------------------------------------------

CalResDlgC::CalResDlgC(CalApplC* i_pAppl, int i_mode)
    : CalDialogC(DIALOG_ID, i_pAppl, i_mode, TextsS{8101, 3, 8027, 3}),
      m_oldAdg(ADG_OLD, &m_old, nullptr, VALUE_KIND_PLAIN), m_newAdg(ADG_NEW, &m_new, nullptr, VALUE_KIND_PLAIN),
      m_softkeys(ADG_SOFTKEYS)
{
    QUARLO_ASSERT(true == isValid());
    m_softkeys.addSoftkey(SK_ACCEPT, &s_resCmd);
}

CalResDlgC::~CalResDlgC()
{
    destroyView();
}

bool CalResDlgC::isValid() const
{
    return CalDialogC::isValid() && m_oldAdg.isValid() && m_newAdg.isValid() && m_softkeys.isValid();
}

void CalResDlgC::onActivate()
{
    // Failure is assumed first, so a mode without an entry leaves with 1 and accept stores
    // nothing, even if an earlier activation had fetched a value.
    m_fetchResult = 1;
    const auto pfnEntry = modeEntry(m_mode);
    if (pfnEntry == nullptr) {
        QUARLO_ASSERT(false);
        return;
    }
    m_old = readStored(m_mode);
    if (m_mode != CalApplC::MODE_1) {
        m_fetchResult = pfnEntry(FETCH, &m_new);
        return;
    }
    // Both fetches run whatever the first one gives, and a failure of the own value outranks one
    // of the further values: further 5 and own 0 leave 5, further 5 and own 7 leave 7.
    m_fetchResult = 0;
    const RcT further = calOs().m_pfnValues(FETCH, &m_further1, &m_further2);
    if (further != RC_OK) {
        m_fetchResult = further;
    }
    const RcT own = pfnEntry(FETCH, &m_new);
    if (own != RC_OK) {
        m_fetchResult = own;
    }
}

void CalResDlgC::handleUserCmd(CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(io_rpCmd && io_rpCmd->getType()==UserCmdC::CMD_USER);
    if (io_rpCmd->getSender() != &m_softkeys || m_softkeys.getLastSoftkeyId() != SK_ACCEPT) {
        return;
    }
    accept(io_rpCmd);
}

// Hands back the members as onActivate fetched them. Modes 0 and 2 depend on one entry; in mode 1
// a refusal by either entry makes the result false.
bool CalResDlgC::store()
{
    const auto pfnEntry = modeEntry(m_mode);
    if (pfnEntry == nullptr) {
        return false;
    }
    bool bStored = pfnEntry(STORE, &m_new) == RC_OK;
    if (m_mode == CalApplC::MODE_1) {
        // The further values are handed over even when the own value was
        // refused.
        bStored = calOs().m_pfnValues(STORE, &m_further1, &m_further2) == RC_OK && bStored;
    }
    return bStored;
}

void CalResDlgC::accept(CommandC*& io_rpCmd)
{
    LongBusyC busy;
    // The order of the test matters: store has side effects and must not run with members left by
    // a failed fetch.
    if (m_fetchResult == 0 && store()) {
        // The compensator stays as the calibration set it until the end
        // display ends.
        replaceBy(new CalDsp2DlgC(m_pAppl, m_mode), io_rpCmd);
        return;
    }
    {
        CalMsg8175C box;
        box.runModal();
    }
    m_pAppl->restoreParams();
    backToMain(io_rpCmd);
}

// --- end display -----------------------------------------------------------------------

CalDsp2DlgC::CalDsp2DlgC(CalApplC* i_pAppl, int i_mode)
    : DispatchC(DIALOG_ID, i_pAppl, i_mode, TextsS{8121, 2, 8036, 2}), m_timer(0)
{
    QUARLO_ASSERT(true == isValid());
    m_timer.start(SHOWN_MS);
}

CalDsp2DlgC::~CalDsp2DlgC()
{
    // The timer stops before the view goes, so that it does not fire for a dialog being taken
    // down.
    m_timer.stop();
    destroyView();
}

void CalDsp2DlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    if (i_pEvt != nullptr && i_pEvt->getType() == EventC::EVT_TIMER) {
        dispatchEvt(getClassName(), "handleTimerEvt", &CalDsp2DlgC::handleTimerEvt, i_pEvt, io_rpCmd);
        return;
    }
    DispatchC::handleEvent(i_pEvt, io_rpCmd);
}

void CalDsp2DlgC::handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    QUARLO_ASSERT(i_pEvt && i_pEvt->getType()==EventC::EVT_KEY);
    // KC_AUX_13 is taken like ESC by the end display.
    if (io_rpCmd != nullptr || (i_pEvt->getCode() != KeyEvtC::KC_ESC && i_pEvt->getCode() != KeyEvtC::KC_AUX_13)) {
        return;
    }
    end(io_rpCmd);
}

void CalDsp2DlgC::handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A command already pending is left alone, and so is the event of another timer; either way
    // the display stays up.
    if (io_rpCmd != nullptr || !isOwnTimer(i_pEvt, m_timer)) {
        return;
    }
    end(io_rpCmd);
}

void CalDsp2DlgC::end(CommandC*& io_rpCmd)
{
    m_pAppl->restoreParams();
    backToMain(io_rpCmd);
}
