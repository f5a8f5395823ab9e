/*
 * Turns the keys and timer ticks of a message box into instrument status values. handleEvent sends
 * keys to onKey and ticks to onTimer and leaves other events to the base class. The box holds no
 * intensity of its own: onKey reads the status value at each key, and a step writes the new one
 * back. onActivate and onDeactivate bracket the time the plummet is on.
 */
#include "appl/com/lvl_lplum.h"

#include "appl/com/com_sysval.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/olmetiwrp.h"
#include "lib_mmi/timerevt.h"
#include "mmii/cmdanswer.h"
#include "mmii/owntimer.h"
#include "plat/debug.h"

namespace {

// The intensities of the plummet's steps, lowest first; above the top
// step the plummet is at 0.
struct StepS {
    // Highest intensity the row covers. The rows must stay in ascending order, because stepOf
    // takes the first one that fits.
    std::int16_t m_upTo;
    std::int16_t m_up;
    std::int16_t m_down;
};
constexpr StepS STEPS[] = {{5, 15, 100}, {15, 30, 5}, {30, 65, 15}, {65, 100, 30}};
constexpr StepS TOP_STEP = {0, 0, 65};

const StepS& stepOf(std::int16_t i_intensity)
{
    // A value between two steps uses the next higher row: 40 lands in the row up to 65, so up
    // gives 100 and down gives 30. At 100 no row fits, and the top step gives 0 up and 65 down.
    for (const StepS& step : STEPS) {
        if (i_intensity <= step.m_upTo) {
            return step;
        }
    }
    return TOP_STEP;
}

void setShort(std::uint16_t i_id, std::int16_t i_value)
{
    const RcT rc = olmetSetSysShort(i_id, i_value);
    QUARLO_ASSERT(RC_OK == rc);
}

void consume(CommandC*& io_rpCmd)
{
    answerNopUnlessAnswered(io_rpCmd);
}

} // namespace

LvlLplumDlgC::LvlLplumDlgC() : ComMsgBoxC(combox::box(DIALOG_ID)), m_timer(TICK_MS) {}

std::int16_t LvlLplumDlgC::stepUp(std::int16_t i_intensity)
{
    return stepOf(i_intensity).m_up;
}

std::int16_t LvlLplumDlgC::stepDown(std::int16_t i_intensity)
{
    return stepOf(i_intensity).m_down;
}

void LvlLplumDlgC::handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd)
{
    // A null event counts as invalid and so reaches the base class through the default branch.
    switch (i_pEvt != nullptr ? i_pEvt->getType() : EventC::EVT_INVALID) {
    case EventC::EVT_KEY:
        dispatchEvt(getClassName(), "onKey", &LvlLplumDlgC::onKey, i_pEvt, io_rpCmd);
        return;
    case EventC::EVT_TIMER:
        dispatchEvt(getClassName(), "onTimer", &LvlLplumDlgC::onTimer, i_pEvt, io_rpCmd);
        return;
    default:
        UserMsgBoxC::handleEvent(i_pEvt, io_rpCmd);
        return;
    }
}

void LvlLplumDlgC::onActivate()
{
    UserMsgBoxC::onActivate();
    setShort(STA_PLUMMET_ON, 1);
    m_timer.start(TICK_MS);
    olmetBeepLong();
}

void LvlLplumDlgC::onDeactivate()
{
    // Takes down in the reverse order of onActivate: timer, plummet, base class.
    m_timer.stop();
    setShort(STA_PLUMMET_ON, 0);
    UserMsgBoxC::onDeactivate();
}

void LvlLplumDlgC::onTimer(TimerEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    // A tick of another timer leaves the command untouched.
    if (isOwnTimer(i_pEvt, m_timer)) {
        consume(io_rpCmd);
    }
}

void LvlLplumDlgC::onKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd)
{
    std::int16_t intensity = 0;
    const RcT rc = olmetGetSysShort(STA_PLUMMET_INTENSITY, &intensity);
    QUARLO_ASSERT(RC_OK == rc);
    switch (i_pEvt->getCode()) {
    case KeyEvtC::KC_UP:
        setShort(STA_PLUMMET_INTENSITY, stepUp(intensity));
        consume(io_rpCmd);
        return;
    case KeyEvtC::KC_DOWN:
        setShort(STA_PLUMMET_INTENSITY, stepDown(intensity));
        consume(io_rpCmd);
        return;
    case KeyEvtC::KC_AUX_30:
    case KeyEvtC::KC_AUX_33:
        setResult(RESULT_OTHER);
        close(io_rpCmd);
        UserMsgBoxC::handleKeyEvt(i_pEvt, io_rpCmd);
        return;
    default:
        UserMsgBoxC::handleKeyEvt(i_pEvt, io_rpCmd);
        return;
    }
}
