// The traverse program: one dialog per state of its state machine, the
// state kept in the working state (TrvGlobalC), which lives exactly as long
// as the program. Dialogs never open each other: each reports with a
// TrvCmdC and a sub-code, and the application decides what comes next. It
// also owns the keys no dialog answered (ESC, FNC, USER and the refused ones)
// and ends the program after the exit question.
#pragma once

#include <cstdint>

#include "appl/com/com_cmdtab.h"
#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/command.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;
class MeasurementEvtC;
class TimerEvtC;
class TrvGlobalC;

class TraverseApplC;

// Keys, measurements and timers go to the program's own handlers.
using TrvApplDispatchC =
    DispatchC<TraverseApplC, UserApplicationC, dispatch::KEY | dispatch::MEASUREMENT | dispatch::TIMER>;

class TraverseApplC : public CmdTableC<TraverseApplC, TrvApplDispatchC> {
public:
    // States without a dialog of their own.
    static constexpr std::int32_t STATE_NONE = 0;
    static constexpr std::int32_t STATE_INIT = 1;
    static constexpr std::int32_t STATE_MENU = 2;
    static constexpr std::int32_t STATE_SETTING = 3;
    static constexpr std::int32_t STATE_OCCUPY = 5;
    static constexpr std::int32_t STATE_ADD_TG = 6;
    static constexpr std::int32_t STATE_TEST = 7;
    static constexpr std::int32_t STATE_SIDESHOT = 11;
    static constexpr std::int32_t STATE_CLOSE = 12;
    static constexpr std::int32_t STATE_RESULT = 13;
    static constexpr std::int32_t STATE_ADJ_RESULT = 14;
    static constexpr std::int32_t STATE_SET_ORI = 15;
    static constexpr std::int32_t STATE_EXIT = 16;

    static constexpr char APPL_ID = '|';
    static constexpr std::int16_t DLG_INIT = 12400;
    static constexpr std::int32_t TXT_APPL_NAME = 91;

    TraverseApplC();
    ~TraverseApplC() override;

    // Reopens the dialog of the stored state, or a new start dialog after
    // the program was asked to end.
    bool activate() override;
    // Keeps the current dialog for the next activate, unless the program
    // ends.
    bool deactivate() override;
    bool isValid() const override;

    TrvGlobalC* getTrvGlobal() const { return m_ptrvGlobal; }
    void setApplState(std::int32_t i_newApplState);

    static const char* getClassName() { return "TraverseApplC"; }

    // Reflector heights the measuring dialog keeps between its rounds: the
    // back sight's and the other targets'.
    double m_dstBkSgtHr = 0.0;
    double m_dstForeSgtHr = 0.0;

private:
    friend class CmdTableC<TraverseApplC, TrvApplDispatchC>;
    friend TrvApplDispatchC;
    static std::span<const CmdRouteS<TraverseApplC>> cmdRoutes();

    void closeCurrentDlg();
    void activateCurrentDlg();
    void backToMenu();
    void askExit(CommandC*& io_rpCmd);
    // Closes the active dialog and deletes it unless it is the current one.
    void dropActiveDlg();
    // A new dialog of the state's class, or none for a state without one.
    DialogAdgC* createDialog(std::int32_t i_state);

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleEscKey(CommandC*& io_rpCmd);
    void handleUserKey(CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    // The start dialog ends a program on ESC; the traverse asks first.
    void handleApplCmd(CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void handleTrvMenuDlgCmd(CommandC*& io_rpCmd);
    void handleTrvSettingDlgCmd(CommandC*& io_rpCmd);
    void handleOccupyStnDlgCmd(CommandC*& io_rpCmd);
    void handleAddTgDlgCmd(CommandC*& io_rpCmd);
    void handleTrvTestDlgCmd(CommandC*& io_rpCmd);
    void handleTrvSetOriDlgCmd(CommandC*& io_rpCmd);
    void handleMeasSideShotPtDlgCmd(CommandC*& io_rpCmd);
    void handleCloseTrvDlgCmd(CommandC*& io_rpCmd);
    void handleClosureResultDlgCmd(CommandC*& io_rpCmd);
    void handleAdjustResultDlgCmd(CommandC*& io_rpCmd);
    // The sub-code of a traverse command of the handler's type; 0 for any
    // other command.
    std::int32_t subCode(const CommandC* i_pCmd, CommandC::TypeT i_type) const;
    // A refused choice: alarm beep, the box, a NopCmdC.
    template <class BoxT>
    void refuse(CommandC*& io_rpCmd);

    bool m_bApplIsRunning = false;
    DialogAdgC* m_pCurrentDialog = nullptr;
    UserCmdC m_cmdUser;
    TrvGlobalC* m_ptrvGlobal = nullptr;
    RStringC m_strApplName;
};

static_assert(fitsApplPool<TraverseApplC>());
