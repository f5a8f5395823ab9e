// The reference line and arc program of the program menu. Every change of
// its dialog goes through changeState, which keeps the current dialog and
// the state number in the program data. The start dialog is its first
// state; ESC there ends the program, and every start begins with fresh data.
#pragma once

#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;
class RLiDataC;

class RefLineApplC : public UserCmdDispatchC<RefLineApplC, UserApplicationC> {
public:
    static constexpr char APPL_ID = 's';
    static constexpr AdgetC::IdT DLG_START = 2400;
    static constexpr UIDescriptionC::TxtIdT TXT_APPL_NAME = 87;

    // The states of the program; END is a request that no dialog answers.
    enum StateE : int {
        ST_CREATED = 1,
        ST_START = 2,
        ST_BASE_PT1 = 3,
        ST_BASE_PT2 = 4,
        ST_LINE_DEF = 5,
        ST_LINE_MEASURE = 6,
        ST_LINE_STAKE_DEF = 7,
        ST_LINE_STAKE_MEASURE = 8,
        ST_CHOICE = 9,
        ST_ARC_CHOICE = 10,
        ST_ARC_CENTRE = 11,
        ST_ARC_START = 12,
        ST_ARC_END = 13,
        ST_ARC_RADIUS = 14,
        ST_ARC_RESULT = 15,
        ST_ARC_MEASURE = 16,
        ST_STAKE_CHOICE = 17,
        // The four stake-out methods, in the order of the choice
        // (ST_STAKE_CHOICE + method).
        ST_STAKE_BY_POINT = 18,
        ST_STAKE_BY_ARC = 19,
        ST_STAKE_BY_CHORD = 20,
        ST_STAKE_BY_ANGLE = 21,
        ST_ARC_STAKE_MEASURE = 22,
        ST_END = 25
    };
    enum ModeE : int { MODE_LINE = 0, MODE_ARC = 1, MODE_LAST = 5 };

    RefLineApplC();
    ~RefLineApplC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;

    // Leaves the current state for i_nNext and makes the dialog of the
    // state reached the current one; false when the leaving failed and the
    // current dialog stays.
    bool changeState(int i_nMode, int i_nNext);
    UserDialogAdgC* getCurrentDialog() const { return m_pCurrentDialog; }
    // The pending command becomes a replacement of the active dialog by the
    // current one.
    void answerCurrentDialog(CommandC*& io_rpCmd);

    static const char* getClassName() { return "RefLineApplC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void handleEscKey(CommandC*& io_rpCmd);
    void handleUserKey(CommandC*& io_rpCmd);
    // Whether station and orientation were set up before the start dialog
    // records them on its softkey.
    void noteSetupBefore();
    // The start dialog's softkey: the missing start step recorded, then the
    // line-or-arc choice.
    void startWork(DialogAdgC* i_pStartDlg, CommandC*& io_rpCmd);
    // The point of the current point dialog taken into the data and stored;
    // false when the dialog delivers none.
    bool takePoint();
    // The point state is left at once when its dialog recorded a point.
    bool takeRecordedPoint();
    bool storeLineDefinition();
    // The dialog of i_nNext in mode i_nMode; none for the end and for
    // combinations that do not occur.
    UserDialogAdgC* makeDialog(int i_nMode, int i_nNext);
    // How a leave step ends: go on into the state, stay in the current one
    // (changeState answers true), or fail (changeState answers false).
    enum LeaveE { LEAVE_DONE, LEAVE_STAY, LEAVE_FAILED };
    // The leave step of i_nOld; it may replace the state asked for.
    LeaveE leaveState(int i_nMode, int i_nOld, int& io_rnNext);
    LeaveE leaveLineState(int i_nOld, int& io_rnNext);
    LeaveE leaveLineDefinition(int i_nNext);
    LeaveE leaveStakeDefinition(int& io_rnNext);
    void leaveArcState(int i_nMode, int i_nOld, int& io_rnNext);
    void closeCurrentDialog();
    void enterState(int i_nMode, int i_nNext);

    UserCmdC m_userCmd;
    RStringC m_applName;
    RLiDataC* m_pGlobalData = nullptr;
    UserDialogAdgC* m_pCurrentDialog = nullptr;
    DialogAdgC* m_pPoppedDialog = nullptr;
    int m_nSetupBefore = 0;

    friend UserCmdDispatchC<RefLineApplC, UserApplicationC>;
};

static_assert(fitsApplPool<RefLineApplC>());
