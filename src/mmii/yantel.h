// The concrete root of the onboard software: the one object that owns the
// application stack, runs the main loop and reacts to what no application
// consumed: the keys that end or refuse, the root timer's tilt supervision,
// the boxes the instrument OS asks for, changed system values, serial
// requests and remote events. It exists once; the simulator's worker thread
// enters the onboard software through its run.
#pragma once

#include "lib_mmi/timer.h"
#include "lib_mmi/zorvan.h"

class PoolDataEvtC;
class RemoteEvtC;
class SerialIOEvtC;
class TimerEvtC;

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
    // The whole life of the onboard software: the defaults of a first
    // start, the settings of every start, the manager, then the main loop,
    // whose result it returns.
    int run() override;
    bool hasAppl() const override { return ZorvanC::hasAppl(); }
    bool isValid() const override;

    // Writes the first-start defaults, only while status 220 is 0.
    static void initDefaults();
    // The settings that every start brings into line.
    static void initAfterStart();
    // Brings the two angle-display settings (50, 55) into line with the
    // angle unit (40).
    static void checkAngleDisplay();

    // Ends every application above the manager and shows its main menu.
    void returnToMainMenu();

    // Queues a switch-off: it then travels as an ordinary OS event. False
    // when the event could not be made or queued.
    bool queueSwitchOff();

    const TimerC& getRootTimer() const { return m_rootTimer; }
    // Set once the battery was found low; never cleared.
    bool isCapacityLow() const { return m_capacityLow; }

    static const char* getClassName() { return "YantelC"; }

private:
    // Built and torn down only by the start-up list.
    YantelC();
    friend struct YantelStartUpS;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleOlmetEvt(OlmetEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleSerialIOEvt(SerialIOEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleRemEvt(RemoteEvtC* i_pEvt, CommandC*& io_rpCmd);
    // The Topcon requests and the set-out, after every changed value.
    void handleRequestParams(const PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    // Switches to the dialog test application for the requested dialog.
    void showDialog(const OlmetEvtC* i_pEvt, CommandC*& io_rpCmd);
    // The switch-off question; true when the user confirmed it.
    bool confirmSwitchOff();

    TimerC m_rootTimer;
    bool m_capacityLow;
};
