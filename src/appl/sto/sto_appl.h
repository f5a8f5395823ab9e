// The stake-out program: guides the operator to points of the current job
// or to a point given by direction and distance from the station, and
// records stake-out measurements. A state machine over the start dialog and
// the five stake-out dialogs; the state lives in the engine, which the
// dialogs take from the application. Dialogs report with a StoCmdC whose
// sub-command names the next dialog; the application builds it and answers
// with a command that replaces the active dialog.
#pragma once

#include "appl/com/com_cmdtab.h"
#include "appl/sto/sto_glob.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/skadg.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"

class KeyEvtC;
class MeasurementEvtC;

class StakeOutApplC : public CmdTableC<StakeOutApplC, UserApplicationC> {
public:
    static constexpr char APPL_ID = ApplIdStakeout;
    static constexpr AdgetC::IdT DLG_START = 2400;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CONTINUE = 2413;
    static constexpr UIDescriptionC::TxtIdT TXT_APPL_NAME = 81;

    StakeOutApplC();
    ~StakeOutApplC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    // Shows the dialog of the state the program is in, built when needed.
    bool activate() override;
    // Keeps the current dialog for the next activate, unless the program
    // ends.
    bool deactivate() override;
    bool isValid() const override;

    // Always true; a state outside the table is a programming error.
    bool setApplState(int i_newState);

    StoGlobalC* getStoGlob() { return &m_stoGlobal; }
    // The stake-out point, the measurement and the stake-out result into
    // the current job; false when one could not be stored.
    bool recordToJob(const StoPointDataC& i_point);
    // The measurement to the serial interface, under the point's id.
    bool recordToInterface(const StoPointDataC& i_point);
    // After a recording: the distance goes unless it is to be kept (status
    // 167), and the engine computes anew.
    void refreshAfterRecord();

    DialogAdgC* getCurrentDialog() const { return m_pCurrentDialog; }

    static const char* getClassName() { return "StakeOutApplC"; }

private:
    friend class CmdTableC<StakeOutApplC, UserApplicationC>;
    static std::span<const CmdRouteS<StakeOutApplC>> cmdRoutes();

    // The measurement's five correction flags.
    struct CorrFlagsS {
        bool m_bDistance;
        bool m_b171;
        bool m_b179;
        bool m_b178;
        bool m_b173;
        bool m_b176;
    };

    void noteSetupBefore();
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void handleStoComputeDlgCmd(CommandC*& io_rpCmd);
    void handleStoManualEntryDlgCmd(CommandC*& io_rpCmd);
    void handleStoManualComputeDlgCmd(CommandC*& io_rpCmd);
    void handleStoCoordViewDlgCmd(CommandC*& io_rpCmd);
    void handleStoCoordEntryDlgCmd(CommandC*& io_rpCmd);
    // Enters the state that the sub-command of a stake-out command of
    // i_type leads to (states by sub-command 1 to 4; 0: none).
    void followStoCmd(CommandC*& io_rpCmd, CommandC::TypeT i_type, const int (&i_next)[5]);
    void runUserKeyFunction(CommandC*& io_rpCmd);
    void startStakeOut(CommandC*& io_rpCmd);
    // Replaces io_rpCmd by the command that shows the current dialog in
    // place of the active one.
    void answerCurrentDialog(CommandC*& io_rpCmd, bool i_bAsSender);
    DialogAdgC* createDialog(int i_state);
    CorrFlagsS readCorrFlags() const;

    // Station and orientation as they were before the start dialog
    // recorded what was missing (InitDlgC::SETUP_STATION and
    // SETUP_ORIENTATION).
    int m_setupBefore = 0;
    bool m_bApplIsRunning = false;
    DialogAdgC* m_pCurrentDialog = nullptr;
    UserCmdC m_userCmd;
    StoGlobalC m_stoGlobal;
    RStringC m_applName;
};

static_assert(fitsApplPool<StakeOutApplC>());
