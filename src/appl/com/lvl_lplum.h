// The electronic level and laser plummet box: the plummet is on while the
// box is shown, UP and DOWN step its intensity, and the level's display is
// refreshed by a 200 ms timer whose ticks the box consumes.
#pragma once

#include <cstdint>

#include "appl/com/com_msg.h"
#include "lib_mmi/timer.h"

class TimerEvtC;

class LvlLplumDlgC : public ComMsgBoxC {
public:
    static constexpr IdT DIALOG_ID = 2300;
    static constexpr std::int32_t TICK_MS = 200;

    LvlLplumDlgC();

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void onActivate() override;
    void onDeactivate() override;

    // The plummet intensity (status value 105) one step up or down.
    static std::int16_t stepUp(std::int16_t i_intensity);
    static std::int16_t stepDown(std::int16_t i_intensity);

    static const char* getClassName() { return "LvlLplumDlgC"; }

private:
    void onKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void onTimer(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);

    TimerC m_timer;
};

static_assert(fitsBoxPool<LvlLplumDlgC>());
