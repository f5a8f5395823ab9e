// The set-orientation program, started over a program (from its start dialog
// or the FNC menu) to orient the instrument: from backsight points of known
// coordinates measured in one or two faces, manually by a typed Hz, or by
// the Hz of an aimed target. It owns the set-orientation data and shows one
// dialog at a time, the one of its state; the dialogs do the work and tell
// through their exit code how they were left.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "appl/sor/sor_data.h"
#include "mmii/userappl.h"

class KeyEvtC;

class SetOrientationApplC : public KeyDispatchC<SetOrientationApplC, UserApplicationC> {
public:
    enum StateT {
        ST_INIT = 0,
        ST_SELECT = 1,
        ST_JP2 = 2,
        ST_BS_PT_ID_ENTRY = 3,
        ST_MANUAL = 4,
        ST_MEASURE = 5,
        ST_RESULTS = 6,
        ST_RESIDUALS = 7,
        ST_CONFIRM = 8,
        ST_END = 9,
    };

    // i_callerApplId: the program it orients the instrument for; its id goes
    // into every record written.
    explicit SetOrientationApplC(char i_callerApplId);
    ~SetOrientationApplC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    // Leaves the current state and enters i_state, or the state that leaving
    // the point entry leads to; the state entered.
    int setApplState(int i_state);

    // Set by the start dialog before the program is started.
    void setInitFlag(bool i_bInit) { m_bInit = i_bInit; }
    bool getInitFlag() const { return m_bInit; }
    char getCallerApplId() const { return m_sorData.m_applId; }
    int getApplState() const { return m_applState; }
    SorDataC& getSorData() { return m_sorData; }

    static const char* getClassName() { return "SetOrientationApplC"; }

private:
    friend KeyDispatchC<SetOrientationApplC, UserApplicationC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    void handleUserKey(CommandC*& io_rpCmd);
    void handleFncKey(CommandC*& io_rpCmd);
    // The state a left point entry leads to, i_state when it names none.
    int leavePointEntry(int i_state);
    // Closes the current dialog when it is shown, and deletes it.
    void dropCurrentDialog();
    void enterState(int i_state);
    int currentExitCode() const;
    bool isFncMenuActive() const;

    int m_applState = ST_INIT;
    bool m_bApplIsRunning = false;
    // The dialog (or, in state 8, the box) of the current state, owned.
    DialogAdgC* m_currentDialog = nullptr;
    SorDataC m_sorData;
    bool m_bInit = false;
};

static_assert(fitsApplPool<SetOrientationApplC>());
