// The free-station result dialogs: the station (results), its standard
// deviations, the residuals of one target at a time, and the store dialog,
// which after a short pause sets the station in the instrument and records
// the results. Each reports to the application by the value of a
// user-dialog command with the dialog as sender.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/timer.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"
#include "mmii/userdcmd.h"

class FreeStationApplC;
class FstDataC;
class KeyEvtC;
class TimerEvtC;

// What the three result dialogs share: the data, the refresh on every
// activation, the softkeys each with its value, and the keys of other
// programs, which only beep.
class FstResultBaseDlgC : public UserDialogAdgC {
public:
    struct SoftkeyValueS {
        SoftkeysAdgC::SoftkeyIdT m_softkey;
        std::int32_t m_value;
    };

    ~FstResultBaseDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

protected:
    FstResultBaseDlgC(IdT i_dialogId, FstDataC* i_pFstData, IdT i_softkeysId,
                      std::span<const SoftkeyValueS> i_softkeys);

    virtual void refresh() = 0;
    // A key that no field answered: ESC goes back, the keys of other
    // programs only beep.
    virtual void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    // A new command with the value, from the dialog, in place of io_rpCmd.
    void send(CommandC*& io_rpCmd, std::int32_t i_value);
    // Alarm, and the dialog's command (value -1) when none is set.
    void refuseKey(CommandC*& io_rpCmd);
    static bool isRefusedKey(const KeyEvtC* i_pEvt);
    std::int16_t numTargets() const;

    FstDataC* m_pFstData;
    bool m_bActivating = false;
    UserDlgCmdC m_cmd;
    SoftkeysAdgC m_softkeys;

private:
    void dispatchKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);

    std::span<const SoftkeyValueS> m_softkeyValues;
};

class FstResultsDlgC : public FstResultBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 3800;
    static constexpr IdT ADG_STATION = 3801;
    static constexpr IdT ADG_EAST = 3802;
    static constexpr IdT ADG_NORTH = 3803;
    static constexpr IdT ADG_HEIGHT = 3804;
    static constexpr IdT ADG_INSTRUMENT_HEIGHT = 3805;
    static constexpr IdT ADG_NUM_TARGETS = 3806;
    static constexpr IdT ADG_ZERO = 3807;
    static constexpr IdT ADG_SOFTKEYS = 3808;

    explicit FstResultsDlgC(FstDataC* i_pFstData);
    ~FstResultsDlgC() override;
    bool isValid() const override;

    static const char* getClassName() { return "FstResultsDlgC"; }

private:
    void refresh() override;
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;

    WStringC m_numTargets;
    WStringC m_zero;
    WStringC m_stationId;
    double m_east;
    double m_north;
    double m_height;
    double m_instrumentHeight;
    PointNoAdgC m_stationAdg;
    CoordinateAdgC m_eastAdg;
    CoordinateAdgC m_northAdg;
    CoordinateAdgC m_heightAdg;
    DistanceAdgC m_instrumentHeightAdg;
    StringAdgC m_numTargetsAdg;
    StringAdgC m_zeroAdg;
};

static_assert(fitsDlgPool<FstResultsDlgC>());

class FstDeviationDlgC : public FstResultBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 3620;
    static constexpr IdT ADG_STATION = 3621;
    static constexpr IdT ADG_SIGMA_EAST = 3622;
    static constexpr IdT ADG_SIGMA_NORTH = 3623;
    static constexpr IdT ADG_SIGMA_HEIGHT = 3624;
    static constexpr IdT ADG_SIGMA_ORIENTATION = 3625;
    static constexpr IdT ADG_NUM_TARGETS = 3626;
    static constexpr IdT ADG_ZERO = 3627;
    static constexpr IdT ADG_SOFTKEYS = 3628;

    explicit FstDeviationDlgC(FstDataC* i_pFstData);
    ~FstDeviationDlgC() override;
    bool isValid() const override;

    static const char* getClassName() { return "FstDeviationDlgC"; }

private:
    void refresh() override;

    WStringC m_numTargets;
    WStringC m_zero;
    WStringC m_stationId;
    double m_sigmaEast;
    double m_sigmaNorth;
    double m_sigmaHeight;
    double m_sigmaOrientation;
    PointNoAdgC m_stationAdg;
    DistanceAdgC m_sigmaEastAdg;
    DistanceAdgC m_sigmaNorthAdg;
    DistanceAdgC m_sigmaHeightAdg;
    AngleDifferenceAdgC m_sigmaOrientationAdg;
    StringAdgC m_numTargetsAdg;
    StringAdgC m_zeroAdg;
};

static_assert(fitsDlgPool<FstDeviationDlgC>());

class FstResidualsDlgC : public FstResultBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 3840;
    static constexpr IdT ADG_TARGET_LIST = 3841;
    static constexpr IdT ADG_HZ = 3842;
    static constexpr IdT ADG_DISTANCE = 3843;
    static constexpr IdT ADG_CROSS = 3844;
    static constexpr IdT ADG_HEIGHT = 3845;
    static constexpr IdT ADG_POSITION = 3846;
    static constexpr IdT ADG_NUM_TARGETS = 3847;
    static constexpr IdT ADG_ZERO = 3848;
    static constexpr IdT ADG_SOFTKEYS = 3849;

    explicit FstResidualsDlgC(FstDataC* i_pFstData);
    ~FstResidualsDlgC() override;
    bool isValid() const override;

    // Steps -1 or +1 from the shown target, wrapping at both ends.
    void page(int i_step);

    static const char* getClassName() { return "FstResidualsDlgC"; }

private:
    void refresh() override;
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void showTarget(std::uint16_t i_index);

    WStringC m_targetId;
    double m_hz = HUGE_VAL;
    double m_distance = HUGE_VAL;
    double m_cross = HUGE_VAL;
    double m_heightResidual = HUGE_VAL;
    WStringC m_position;
    WStringC m_numTargets;
    WStringC m_zero;
    SelectionListAdgC m_targetList;
    AngleDifferenceAdgC m_hzAdg;
    DistanceAdgC m_distanceAdg;
    DistanceAdgC m_crossAdg;
    DistanceAdgC m_heightAdg;
    StringAdgC m_positionAdg;
    StringAdgC m_numTargetsAdg;
    StringAdgC m_zeroAdg;
};

static_assert(fitsDlgPool<FstResidualsDlgC>());

class FstStoreDlgC : public UserDialogAdgC {
public:
    static constexpr IdT DIALOG_ID = 3880;
    static constexpr IdT ADG_SOFTKEYS = 3881;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_END = 3882;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_START_DIALOG = 3883;
    static constexpr std::int32_t VALUE_END = 3;
    static constexpr std::int32_t VALUE_START_DIALOG = 4;
    // The job did not take the set-up: back to where STORE was pressed.
    static constexpr std::int32_t VALUE_REFUSED = 5;

    FstStoreDlgC(FreeStationApplC* i_pFstAppl, std::int32_t i_intervalMs);
    ~FstStoreDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    // Records the results and then sets the station; false when a step
    // failed (after box 6040). A set-up the job cannot take whole is
    // refused: nothing of it stored, nothing set.
    bool store();

    static const char* getClassName() { return "FstStoreDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);

    FstDataC* m_pFstData;
    FreeStationApplC* m_pFstAppl;
    bool m_bActivating = false;
    bool m_bRefused = false;
    TimerC m_timer;
    UserDlgCmdC m_cmd;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<FstStoreDlgC>());
