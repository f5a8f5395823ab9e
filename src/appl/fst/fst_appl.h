// The free-station program of the program menu: a state machine over the
// common start dialog and the free-station dialogs, each created when its
// state is entered and deleted when it is left. It owns the free-station
// data, which every dialog works on, takes targets over from the job or a
// point search, computes the station and tests it against the tolerances.
//
// States: 0 new, 1 starting, 2 suspended while a program started from the
// start dialog runs, 3 start dialog, 4 set-up, 5 target, 6 measure,
// 7 results, 8 deviations, 9 residuals, 10 store, 11 tolerance exceeded,
// 12 ended (no dialog; every deactivation ends in it and the next
// activation recreates the dialog of the state it left).
#pragma once

#include "appl/com/com_cmdtab.h"
#include "appl/com/com_dlgdisp.h"
#include "appl/fst/fst_data.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/wstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"

class FncDlgC;
class KeyEvtC;

class FreeStationApplC : public KeyDispatchC<FreeStationApplC, CmdTableC<FreeStationApplC, UserApplicationC>> {
public:
    static constexpr char APPL_ID = 'i';
    static constexpr int STATE_NEW = 0;
    static constexpr int STATE_STARTING = 1;
    static constexpr int STATE_SUSPENDED = 2;
    static constexpr int STATE_START = 3;
    static constexpr int STATE_SETUP = 4;
    static constexpr int STATE_TARGET = 5;
    static constexpr int STATE_MEASURE = 6;
    static constexpr int STATE_RESULTS = 7;
    static constexpr int STATE_DEVIATION = 8;
    static constexpr int STATE_RESIDUALS = 9;
    static constexpr int STATE_STORE = 10;
    static constexpr int STATE_TOLERANCE = 11;
    static constexpr int STATE_ENDED = 12;
    static constexpr AdgetC::IdT DLG_START = 3720;
    static constexpr std::int32_t STORE_INTERVAL_MS = 800;

    FreeStationApplC();
    ~FreeStationApplC() override;

    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    bool setApplState(int i_newState);
    int getApplState() const { return m_applState; }

    // The data of the run, which the program's dialogs work on.
    FstDataC* getFstData() { return &m_fstData; }

    static const char* getClassName() { return "FreeStationApplC"; }

private:
    friend class CmdTableC<FreeStationApplC, UserApplicationC>;
    friend KeyDispatchC<FreeStationApplC, CmdTableC<FreeStationApplC, UserApplicationC>>;
    static std::span<const CmdRouteS<FreeStationApplC>> cmdRoutes();

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserKey(CommandC*& io_rpCmd);
    void handleApplCmd(CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void resume();
    void suspend();
    bool confirmQuit();
    void consume(CommandC*& io_rpCmd) const;
    void terminate(CommandC*& io_rpCmd) const;
    void clearTarget();
    bool takeOverTarget(CommandC*& io_rpCmd);
    void takeSearchResult();
    bool compute(CommandC*& io_rpCmd);
    bool isToleranceExceeded(bool i_bHeight) const;
    void rereadMeasurement();
    // The dialog of a state, made anew.
    UserDialogAdgC* createDlg(int i_state);
    UserDialogAdgC** dlgPointer(int i_state);
    void closeFncDlg();

    WStringC m_applName;
    UserDlgCmdC m_consumeCmd;
    UserCmdC m_startCmd;
    ApplCmdC m_terminateCmd;
    bool m_bApplIsRunning = false;
    // No command slot while activating: a point search cannot start.
    bool m_bResuming = false;
    int m_applState = STATE_NEW;
    int m_savedApplState = STATE_START;
    // Where STORE was pressed: a store the job refused goes back there.
    int m_stateBeforeStore = STATE_RESULTS;
    UserDialogAdgC* m_pCurrentDlg = nullptr;
    UserDialogAdgC* m_pApplFrameDlg = nullptr;
    UserDialogAdgC* m_pFstSetupDlg = nullptr;
    UserDialogAdgC* m_pFstTargetDlg = nullptr;
    UserDialogAdgC* m_pFstMeasureDlg = nullptr;
    UserDialogAdgC* m_pFstResultsDlg = nullptr;
    UserDialogAdgC* m_pFstDeviationDlg = nullptr;
    UserDialogAdgC* m_pFstResidualsDlg = nullptr;
    UserDialogAdgC* m_pFstStoreDlg = nullptr;
    UserDialogAdgC* m_pFstExceedToleranceDlg = nullptr;
    FncDlgC* m_pFncDlg = nullptr;
    FstDataC m_fstData;
};

static_assert(fitsApplPool<FreeStationApplC>());
