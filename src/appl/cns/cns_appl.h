// The construction program: sets the instrument up in the local system of
// a line given by two points and lays out and checks points against it.
// It owns the engine, which holds the state; every dialog sets the next
// state there and answers a dialog command, which the application turns
// into the state's dialog. It checks job, station and orientation once the
// start timer fires, starts the job selection and the EDM set-up on
// request, and puts the instrument back into the job system when the
// operator leaves.
#pragma once

#include "appl/cns/cns_glob.h"
#include "appl/com/com_cmdtab.h"
#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/timer.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class FSItemC;
class FSOrientationResultC;
class FSStationC;
class KeyEvtC;
class MeasurementEvtC;
class TimerEvtC;

class ConstructionApplC;

// Keys, measurements and the start timer go to the program's own handlers.
using CnsApplDispatchC = DispatchC<ConstructionApplC, UserApplicationC,
                                   dispatch::KEY | dispatch::MEASUREMENT | dispatch::TIMER>;

class ConstructionApplC : public CmdTableC<ConstructionApplC, CnsApplDispatchC> {
public:
    static constexpr char APPL_ID = ApplIdConstruction;

    ConstructionApplC();
    ~ConstructionApplC() override;

    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    CnsGlobalC* getCnsGlobal() { return &m_cnsGlobal; }
    // Builds the state's dialog when the current one is of another state;
    // always true.
    bool setApplState(int i_state);
    DialogAdgC* getCurrentDialog() const { return m_pCurrentDialog; }

    static const char* getClassName() { return "ConstructionApplC"; }

private:
    friend class CmdTableC<ConstructionApplC, CnsApplDispatchC>;
    friend CnsApplDispatchC;
    static std::span<const CmdRouteS<ConstructionApplC>> cmdRoutes();

    void openCurrentDialog(CommandC*& io_rpCmd);
    DialogAdgC* createDialog(int i_state);
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleEscKey(CommandC*& io_rpCmd);
    void runUserKeyFunction(CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleApplCmd(CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    void terminate(CommandC*& io_rpCmd);
    // The instrument as it was before the line, for a program left in
    // i_state: the set-up in force when the line was begun, or, for a line
    // of two job points set up, the station in the job it found.
    void leaveLine(int i_state);
    // The job, station and orientation the program starts from.
    static void checkJob();
    static void checkStation();
    static void checkOrientation();

    bool m_bApplIsRunning = false;
    DialogAdgC* m_pCurrentDialog = nullptr;
    CnsGlobalC m_cnsGlobal;
    TimerC m_startTimer;
};

static_assert(fitsApplPool<ConstructionApplC>());

// The record as a station record (type 2), or none.
FSStationC* toFSStation(FSItemC* i_pRecord);
// The record as an orientation result (type 7), or none.
FSOrientationResultC* toFSOrientationResult(FSItemC* i_pRecord);
