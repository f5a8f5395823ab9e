// The COGO program of the program menu: it owns the task data that every
// COGO dialog binds to, opens the start dialog and after it the COGO main
// menu, keeps its dialog aside while another program runs on top of it
// (the point lookup, a program of the FNC menu) and reopens it afterwards,
// and takes found and measured points into the task points.
//
// There is no state machine: each dialog builds the next one and hands it
// over in a replace command.
#pragma once

#include <span>

#include "appl/cog/cog_calc.h"
#include "appl/com/com_cmdtab.h"
#include "appl/com/com_dlgdisp.h"
#include "appl/pse/ptsrchres.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;

class COGOApplC;
using COGOApplDispatchC = KeyDispatchC<COGOApplC, UserApplicationC>;

class COGOApplC : public CmdTableC<COGOApplC, COGOApplDispatchC>, public COGOTaskDataC {
public:
    static constexpr char APPL_ID = '}';
    static constexpr AdgetC::IdT DLG_START = 2400;
    static constexpr AdgetC::IdT SK_CONTINUE = 2413;
    static constexpr int NOF_APPL_STATES = 20;

    COGOApplC();
    ~COGOApplC() override;

    // The start dialog on the first activation; afterwards the kept dialog,
    // once a pending lookup result is taken.
    bool activate() override;
    // Drops the FNC menu and keeps the active dialog aside.
    bool deactivate() override;
    bool isValid() const override;
    bool hasActiveDlg() const;

    // The point lookup for the task point that the application state names:
    // its id searched in the job, all points listed, or its coordinates
    // typed. io_rpCmd becomes the command that starts the lookup on top.
    void searchTaskPoint(CommandC*& io_rpCmd) { startTaskPointSearch(io_rpCmd, false, false); }
    void listTaskPoints(CommandC*& io_rpCmd) { startTaskPointSearch(io_rpCmd, false, true); }
    void enterTaskPoint(CommandC*& io_rpCmd) { startTaskPointSearch(io_rpCmd, true, false); }
    void startTaskPointSearch(CommandC*& io_rpCmd, bool i_bEntry, bool i_bListAll);
    // The point lookup's result into the task point that asked for it (the
    // application state); box 11093 for a point without position.
    void takeFoundPoint();
    // Clears the first pair of task points that coincide (box 11254).
    void checkIdenticalPoints();
    PtSrchResultC& getPtSrchResult() { return m_ptSrchResult; }
    // A lookup was started; its result is taken on the next activation.
    void setPtSrchStarted(bool i_bStarted) { m_bPtSrchStarted = i_bStarted; }

    // The current target (values 81, 82 and, for the inverse, 83) into task
    // point i_k; false, and nothing read, for a point the task does not have.
    bool takeInvPoint(short i_k);
    bool takeTraPoint(short i_k);
    bool takeBBPoint(short i_k);
    bool takeBDPoint(short i_k);
    bool takeDDPoint(short i_k);
    bool takeFPPoint(short i_k);
    bool takeDOPoint(short i_k);
    bool takeSPDOPoint(short i_k);
    bool takeExtenPoint(short i_k);

    // The task point (1 to 4) that application state i_state names; 0 for
    // a state outside 1 to 20.
    static int taskPointOfState(int i_state);
    // The task (0 to 8) that application state i_state belongs to; -1 for
    // none.
    static int taskOfState(int i_state);
    // The take-measured-point operation of task i_task for its point i_k.
    bool takeMeasuredPoint(int i_task, short i_k);

    // Points 1 to 4; another number changes nothing.
    bool setTaskPointEN(short i_k, double i_dEast, double i_dNorth);
    // Points 1 and 2; false for another number.
    bool setTaskPointENH(short i_k, double i_dEast, double i_dNorth, double i_dHeight);

    int getApplState() const { return m_applState; }
    void setApplState(int i_state) { m_applState = i_state; }
    int getCurrentTask() const { return m_currentTask; }
    void setCurrentTask(int i_task) { m_currentTask = i_task; }
    WStringC getTaskName() const { return m_taskName; }
    void setDistMeasured(bool i_bMeasured) { m_bDistMeasured = i_bMeasured; }
    bool isDistMeasured() const { return m_bDistMeasured; }

    static const char* getClassName() { return "COGOApplC"; }

private:
    friend COGOApplDispatchC;
    friend class CmdTableC<COGOApplC, COGOApplDispatchC>;
    static std::span<const CmdRouteS<COGOApplC>> cmdRoutes();

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    UserDialogAdgC* newStartDlg();
    // Reads the current target into point i_k (with its height when asked).
    void takeTarget(short i_k, bool i_bHeight);

    RStringC m_applName;
    UserCmdC m_continueCmd;
    DialogAdgC* m_pDlg;
    PtSrchResultC m_ptSrchResult;
    bool m_bPtSrchStarted;
    int m_applState;
    int m_currentTask;
    bool m_bDistMeasured;
};

static_assert(fitsApplPool<COGOApplC>());
