// The concrete root of the onboard software: the one object that owns the
// application stack, runs the main loop and reacts to what no application
// consumed. It exists once; the simulator's worker thread enters the
// onboard software through its run.
#pragma once

#include "lib_mmi/timer.h"
#include "lib_mmi/zorvan.h"

class YantelC : public ZorvanC {
public:
    static constexpr std::int32_t ROOT_TIMER_MS = 10000;

    // The one root. Valid from startUp to shutDown.
    static YantelC* getInstance();

    // Builds the onboard software's start-up objects in their order (the
    // MMI's, the root, the pools of the framework); false when they were up
    // already.
    static bool startUp();
    // Ends the applications still on the stack, then tears the start-up
    // objects down in reverse order.
    static void shutDown();
    static bool isUp();

    ~YantelC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    // The whole life of the onboard software: returns the main loop's result.
    int run() override;
    bool hasAppl() const override { return ZorvanC::hasAppl(); }
    bool isValid() const override;

    // Queues a switch-off: it then travels as an ordinary OS event. False
    // when the event could not be made or queued.
    bool queueSwitchOff();

    const TimerC& getRootTimer() const { return m_rootTimer; }

    static const char* getClassName() { return "YantelC"; }

private:
    // Built and torn down only by the start-up list.
    YantelC();
    friend struct YantelStartUpS;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleOlmetEvt(OlmetEvtC* i_pEvt, CommandC*& io_rpCmd);
    // Switches to the dialog test application for the requested dialog.
    void showDialog(const OlmetEvtC* i_pEvt, CommandC*& io_rpCmd);
    // The switch-off question; true when the user confirmed it.
    bool confirmSwitchOff();

    TimerC m_rootTimer;
};
