// The free-station tolerance dialog: a computed standard deviation exceeds
// its limit. It shows the station, the four deviations and the number of
// targets, and reports to the application: 1 back to the start, 3 on to the
// results, 2 for ESC. The keys of other programs and menus only sound the
// alarm.
#pragma once

#include <cstdint>
#include <span>

#include "appl/com/com_cmdtab.h"
#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_dlgact.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"

class FstDataC;
class KeyEvtC;

class FstExceedToleranceDlgC : public KeyDispatchC<FstExceedToleranceDlgC, CmdTableC<FstExceedToleranceDlgC, GuardedActivationDlgC<UserDialogAdgC>>> {
public:
    static constexpr IdT DIALOG_ID = 3520;
    static constexpr IdT ADG_STATION_ID = 3521;
    static constexpr IdT ADG_SIGMA_EAST = 3522;
    static constexpr IdT ADG_SIGMA_NORTH = 3523;
    static constexpr IdT ADG_SIGMA_HEIGHT = 3524;
    static constexpr IdT ADG_SIGMA_ORIENTATION = 3525;
    static constexpr IdT ADG_NUM_TARGETS = 3526;
    static constexpr IdT ADG_SECOND_TEXT = 3527;
    static constexpr IdT ADG_SOFTKEYS = 3528;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 3529;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RESULTS = 3530;
    // Values of the reports.
    static constexpr std::int32_t VALUE_NONE = -1;
    static constexpr std::int32_t VALUE_BACK = 1;
    static constexpr std::int32_t VALUE_ESC = 2;
    static constexpr std::int32_t VALUE_RESULTS = 3;

    explicit FstExceedToleranceDlgC(FstDataC* i_pFstData);
    ~FstExceedToleranceDlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "FstExceedToleranceDlgC"; }

protected:
    void afterActivation() override { refresh(); }

private:
    friend class CmdTableC<FstExceedToleranceDlgC, GuardedActivationDlgC<UserDialogAdgC>>;
    friend KeyDispatchC<FstExceedToleranceDlgC, CmdTableC<FstExceedToleranceDlgC, GuardedActivationDlgC<UserDialogAdgC>>>;
    static std::span<const CmdRouteS<FstExceedToleranceDlgC>> cmdRoutes();

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleApplCmd(CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void refresh();

    FstDataC* m_pFstData;
    double m_sigmaEast;
    double m_sigmaNorth;
    double m_sigmaHeight;
    double m_sigmaOrientation;
    WStringC m_numTargets;
    WStringC m_secondText;
    bool m_bFirstActivation = true;
    bool m_bRefresh = false;
    UserDlgCmdC m_cmd;
    ApplCmdC m_terminateCmd;
    SoftkeysAdgC m_softkeys;
    // The station id as the result held it when the dialog was made.
    WStringC m_stationId;
    PointNoAdgC m_stationIdAdg;
    DistanceAdgC m_sigmaEastAdg;
    DistanceAdgC m_sigmaNorthAdg;
    DistanceAdgC m_sigmaHeightAdg;
    AngleDifferenceAdgC m_sigmaOrientationAdg;
    StringAdgC m_numTargetsAdg;
    StringAdgC m_secondTextAdg;
};

static_assert(fitsDlgPool<FstExceedToleranceDlgC>());
