// The two free-station dialogs before the measuring. The setup dialog shows
// the job, the station point and the instrument height and starts every
// visit afresh: its activation drops all targets. The target dialog takes
// the id, the known coordinates and the reflector height of the next target
// or starts the point search for it. Both report to the application by the
// value of a user-dialog command with the dialog as sender.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "appl/com/com_cmdtab.h"
#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_dlgact.h"
#include "appl/com/cse_lcdlg.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"

class FstDataC;
class KeyEvtC;
class MeasCtrlC;
class MeasMdlC;

class FstSetupDlgC : public GuardedActivationDlgC<LiteCodingDlgC> {
public:
    static constexpr IdT DIALOG_ID = 3730;
    static constexpr IdT ADG_JOB = 3731;
    static constexpr IdT ADG_STATION = 3732;
    static constexpr IdT ADG_INSTRUMENT_HEIGHT = 3733;
    static constexpr IdT ADG_SOFTKEYS = 3734;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 3735;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_QUIT = 3736;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CONTINUE = 3737;
    static constexpr std::int32_t VALUE_BACK = 2;
    static constexpr std::int32_t VALUE_CONTINUE = 3;

    explicit FstSetupDlgC(FstDataC* i_pFstData);
    ~FstSetupDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;

    static const char* getClassName() { return "FstSetupDlgC"; }

protected:
    void afterActivation() override { refresh(); }

private:
    void handleEdCmd(CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void refresh();

    FstDataC* m_pFstData;
    UserDlgCmdC m_continueCmd;
    ApplCmdC m_terminateCmd;
    SoftkeysAdgC m_softkeys;
    StringAdgC m_jobAdg;
    PointNoAdgC m_stationAdg;
    DistanceAdgC m_heightAdg;
};

static_assert(fitsDlgPool<FstSetupDlgC>());

class FstTargetDlgC : public KeyDispatchC<FstTargetDlgC, CmdTableC<FstTargetDlgC, GuardedActivationDlgC<UserDialogAdgC>>> {
public:
    static constexpr IdT DIALOG_ID = 3600;
    static constexpr IdT ADG_TARGET_ID = 3601;
    static constexpr IdT ADG_REFL_HEIGHT = 3602;
    static constexpr IdT ADG_EAST = 3603;
    static constexpr IdT ADG_NORTH = 3604;
    static constexpr IdT ADG_HEIGHT = 3605;
    static constexpr IdT ADG_SOFTKEYS = 3606;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LIST_ALL = 3607;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH = 3608;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ENTER_COORDINATES = 3609;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 3610;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_USE = 3611;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 3612;
    static constexpr std::int32_t VALUE_MEASURE = 1;
    static constexpr std::int32_t VALUE_BACK = 2;
    static constexpr std::int32_t VALUE_USE = 3;

    FstTargetDlgC(FstDataC* i_pFstData, MeasCtrlC* i_pMeasCtrl);
    ~FstTargetDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "FstTargetDlgC"; }

protected:
    // The target's values from the program's data, before they are shown.
    void beforeActivation() override;

private:
    friend class CmdTableC<FstTargetDlgC, GuardedActivationDlgC<UserDialogAdgC>>;
    friend KeyDispatchC<FstTargetDlgC, CmdTableC<FstTargetDlgC, GuardedActivationDlgC<UserDialogAdgC>>>;
    static std::span<const CmdRouteS<FstTargetDlgC>> cmdRoutes();

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void startSearch(CommandC*& io_rpCmd, const WStringC& i_pattern, bool i_bEntryMode);

    WStringC m_targetId;
    double m_reflHeight = HUGE_VAL;
    double m_east = HUGE_VAL;
    double m_north = HUGE_VAL;
    double m_height = HUGE_VAL;
    SoftkeysAdgC m_softkeys;
    PointNoAdgC m_targetIdAdg;
    DistanceAdgC m_reflHeightAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    DistanceAdgC m_heightAdg;
    FstDataC* m_pFstData;
    MeasCtrlC* m_pMeasCtrl;
    MeasMdlC* m_pMeasMdl;
    UserDlgCmdC m_cmd;
};

static_assert(fitsDlgPool<FstTargetDlgC>());
