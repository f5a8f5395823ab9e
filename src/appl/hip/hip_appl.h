// The hidden-point program, started on top of another program through the
// FNC function: the two prisms of the pole measured one after the other,
// the point shown (or the spacing out of tolerance), the pole set up. It
// holds one dialog of its own at a time and keeps it while another program
// covers it; when it ends, the program below is active again.
#pragma once

#include <span>

#include "appl/com/com_cmdtab.h"
#include "appl/com/com_dlgdisp.h"
#include "appl/hip/hip_data.h"
#include "appl/hip/hip_msg.h"
#include "lib_mmi/applcmd.h"
#include "mmii/userappl.h"

class KeyEvtC;

class HiddenPointApplC;
using HipDispatchC = KeyDispatchC<HiddenPointApplC, UserApplicationC>;

class HiddenPointApplC : public CmdTableC<HiddenPointApplC, HipDispatchC> {
public:
    static constexpr char APPL_ID = 'b';

    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_FIRST_PRISM = 1;
    static constexpr int STATE_SECOND_PRISM = 2;
    static constexpr int STATE_OUT_OF_TOLERANCE = 3;
    static constexpr int STATE_RESULT = 4;
    static constexpr int STATE_POLE = 5;
    static constexpr int STATE_ENDING = 6;

    HiddenPointApplC();
    ~HiddenPointApplC() override;

    bool activate() override;
    bool deactivate() override;

    void switchState(int i_newState);
    // Ends the program; with i_bConfirm as ESC does: at once from the first
    // prism, back to it from the pole set-up, after box 6520 elsewhere.
    void quit(CommandC*& io_rpCmd, bool i_bConfirm);
    // Both prisms and the result cleared.
    void resetMeasurements();
    int getState() const { return m_state; }

    static const char* getClassName() { return "HiddenPointApplC"; }

    HipDataC m_Data;

private:
    friend HipDispatchC;
    friend class CmdTableC<HiddenPointApplC, HipDispatchC>;
    static std::span<const CmdRouteS<HiddenPointApplC>> cmdRoutes();

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    // The user command of a dialog goes no further.
    void handleUserCmd(CommandC*& /*io_rpCmd*/) {}
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void closeFncDlg();
    void terminate(CommandC*& io_rpCmd);

    ApplCmdC m_terminateCmd;
    UserDialogAdgC* m_pDlg = nullptr;
    int m_state = STATE_NONE;
    int m_prevState = STATE_FIRST_PRISM;
};

static_assert(fitsApplPool<HiddenPointApplC>());
