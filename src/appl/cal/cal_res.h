// The result of a calibration: the stored value beside the new one that
// the instrument OS determined from the two pointings, which the user
// accepts; then a short end display before the menu returns. Determining
// and storing the value is the OS's: the result fetches it through the
// entry of its calibration when it becomes active and hands the same value
// back to that entry when accepted.
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/cal/cal_dlg.h"
#include "lib_mmi/timer.h"

class TimerEvtC;

class CalResDlgC : public CalDialogC {
public:
    static constexpr IdT DIALOG_ID = 8100;
    static constexpr IdT ADG_OLD = 8104;
    static constexpr IdT ADG_NEW = 8105;
    static constexpr IdT ADG_SOFTKEYS = 8106;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ACCEPT = 8107;

    CalResDlgC(CalApplC* i_pAppl, int i_mode);
    ~CalResDlgC() override;

    bool isValid() const override;
    // Fetches the new value, at every activation.
    void onActivate() override;

    double getOld() const { return m_old; }
    double getNew() const { return m_new; }
    std::int16_t getFetchResult() const { return m_fetchResult; }

    static const char* getClassName() { return "CalResDlgC"; }

protected:
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    void accept(CommandC*& io_rpCmd);
    bool store();

    double m_old = HUGE_VAL;
    double m_new = HUGE_VAL;
    // Calibration 1 determines two more values, which are not shown.
    double m_further1 = HUGE_VAL;
    double m_further2 = HUGE_VAL;
    // 0: a new value is there.
    std::int16_t m_fetchResult = 1;
    AngleDifferenceAdgC m_oldAdg;
    AngleDifferenceAdgC m_newAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<CalResDlgC>());

// Shown for 800 ms, or until ESC; then the compensator pair goes back and
// the menu returns.
class CalDsp2DlgC : public KeyDispatchC<CalDsp2DlgC, CalDialogC> {
public:
    static constexpr IdT DIALOG_ID = 8120;
    static constexpr std::int32_t SHOWN_MS = 800;

    CalDsp2DlgC(CalApplC* i_pAppl, int i_mode);
    ~CalDsp2DlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

    static const char* getClassName() { return "CalDsp2DlgC"; }

private:
    friend KeyDispatchC<CalDsp2DlgC, CalDialogC>;
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    void end(CommandC*& io_rpCmd);

    TimerC m_timer;
};

static_assert(fitsDlgPool<CalDsp2DlgC>());
