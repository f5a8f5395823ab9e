// The road program of the program menu. It owns the road data object and
// runs its dialogs one at a time through a numbered state machine: each road
// dialog reports what the surveyor chose with a UserDlgCmdC, and
// changeState deletes the dialog it leaves and builds the one of the state
// it enters. Only the frame dialog outlives a set-up program started from
// it; every other dialog is rebuilt when the program comes back on top, and
// goes on with what the road data object and the application kept for it:
// the chainage and its name, the input typed on an entry page.
#pragma once

#include <cstdint>
#include <span>

#include "appl/com/com_cmdtab.h"
#include "appl/com/com_dlgdisp.h"
#include "appl/rod/rod_dlg.h"
#include "appl/rod/rod_glob.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/rstring.h"
#include "mmii/usercmd.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"

class KeyEvtC;

// The plain user command (CMD_USER, id 0) that the road dialogs attach to
// their softkeys and list entries; built at start-up, before any
// application exists.
UserCmdC* rodUserCmd();

class RodApplC : public KeyDispatchC<RodApplC, CmdTableC<RodApplC, UserApplicationC>> {
public:
    static constexpr char APPL_ID = '=';
    static constexpr AdgetC::IdT DLG_FRAME = 2400;
    static constexpr UIDescriptionC::TxtIdT TXT_APPL_NAME = 90;
    // The states; each of 2 to 18 has its own dialog.
    enum RodStateE : int {
        ROD_NONE = 0,
        ROD_START = 1,
        ROD_INIT = 2,
        ROD_MAIN_MENU = 3,
        ROD_EDIT_MENU = 4,
        ROD_LAYOUT_MENU = 5,
        ROD_TRANSMIT = 6,
        ROD_SURVEY_CRS = 7,
        ROD_CENTER_SIDE = 8,
        ROD_VCP = 9,
        ROD_ECP = 10,
        ROD_CHM = 11,
        ROD_VHP = 12,
        ROD_EHP = 13,
        ROD_VHI = 14,
        ROD_EHI = 15,
        ROD_VPM = 16,
        ROD_SRP = 17,
        ROD_CSP = 18,
        ROD_SUSPENDED = 19,
        ROD_END = 20
    };

    // The results every road dialog may send: 2 is the way back (ESC), 3
    // a menu choice whose selection the menu holds.
    static constexpr std::int32_t RES_BACK = 2;
    static constexpr std::int32_t RES_CHOICE = 3;

    RodApplC();
    ~RodApplC() override;

    bool activate() override;
    bool deactivate() override;
    bool isValid() const override;
    bool hasActiveDlg() const;

    // Leaves the current state for i_newApplState; false when a check of
    // the step failed (the step is done as far as it can be).
    bool changeState(int i_newApplState);

    RoadDataC& getRoadData() { return m_roadData; }
    int getApplState() const { return m_applState; }
    int getSavedApplState() const { return m_savedApplState; }
    DialogAdgC* getCurrentDlg() const { return m_pCurrentDlg; }
    // True while the dialog of the saved state is rebuilt because the
    // program got the screen back (from an FNC function, a program started
    // from it, the EDM set-up): the dialog then goes on with what the road
    // data object kept instead of starting afresh as from its menu.
    bool isResuming() const { return m_bResuming; }

    static const char* getClassName() { return "RodApplC"; }

private:
    friend class CmdTableC<RodApplC, UserApplicationC>;
    friend KeyDispatchC<RodApplC, CmdTableC<RodApplC, UserApplicationC>>;
    static std::span<const CmdRouteS<RodApplC>> cmdRoutes();

    static constexpr int NOF_DLG_STATES = ROD_CSP - ROD_INIT + 1;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void handleApplCmd(CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    void handleUserKey(CommandC*& io_rpCmd);
    void openFncMenu(CommandC*& io_rpCmd);
    // The quit question; true on "yes".
    static bool askQuit();
    // The state that dialog i_pSender's result i_value (with the menu's
    // selection) leads to; ROD_NONE for a result the dialog cannot send.
    int nextState(const DialogAdgC* i_pSender, std::int32_t i_value) const;
    // The reference of state i_state (2 to 18), or none.
    DialogAdgC** dlgRef(int i_state);
    DialogAdgC* const* dlgRef(int i_state) const;
    DialogAdgC* newDlg(int i_state);
    // Replaces io_rpCmd by a copy of i_proto.
    static void answerCopy(const CommandC& i_proto, CommandC*& io_rpCmd);
    void clearDlgRefs();

    DialogAdgC* m_pApplFrameDlg = nullptr;
    DialogAdgC* m_pMainMenudlg = nullptr;
    DialogAdgC* m_pLayoutMenudlg = nullptr;
    DialogAdgC* m_pEditMenudlg = nullptr;
    DialogAdgC* m_pTransmitdlg = nullptr;
    DialogAdgC* m_pSurveyCrsdlg = nullptr;
    DialogAdgC* m_pCenterSidedlg = nullptr;
    DialogAdgC* m_pVCPdlg = nullptr;
    DialogAdgC* m_pECPdlg = nullptr;
    DialogAdgC* m_pCHMdlg = nullptr;
    DialogAdgC* m_pVHPdlg = nullptr;
    DialogAdgC* m_pEHPdlg = nullptr;
    DialogAdgC* m_pVHIdlg = nullptr;
    DialogAdgC* m_pEHIdlg = nullptr;
    DialogAdgC* m_pVPMdlg = nullptr;
    DialogAdgC* m_pSRPdlg = nullptr;
    DialogAdgC* m_pCSPdlg = nullptr;
    DialogAdgC* m_pCurrentDlg = nullptr;
    UserDlgCmdC m_idleCmd;
    ApplCmdC m_terminateCmd;
    bool m_bApplIsRunning = false;
    bool m_bResuming = false;
    // The typed input of the entry page taken down for a program on top.
    RodTypedInputS m_keptInput;
    bool m_bInputKept = false;
    int m_applState = ROD_NONE;
    int m_savedApplState = ROD_INIT;
    DialogAdgC* m_pFncDlg = nullptr;
    RStringC m_applName;
    UserCmdC m_continueCmd;
    RoadDataC m_roadData;
};

static_assert(fitsApplPool<RodApplC>());
