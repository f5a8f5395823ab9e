// Measuring the occupied station (dialog 12900): every target in face I,
// then in face II in reverse order, for each cycle of the traverse. Each
// accepted observation is stored at once and tested against the traverse's
// tolerances; when the round of the last cycle closes the station is
// reduced, its result stored and its fore sight becomes the next station.
// The position in the sequence lives in the working state, so that it
// outlives the dialog object.
#pragma once

#include <cstdint>

#include "appl/trv/trv_cmd.h"
#include "appl/trv/trv_dlg.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class MeasurementEvtC;
class TimerEvtC;

class TrvTestDlgC : public TrvDialogC {
public:
    static constexpr IdT DIALOG_ID = 12900;
    static constexpr IdT ADG_STN_ID = 12901;
    static constexpr IdT ADG_TG_ID = 12902;
    static constexpr IdT ADG_REFL_HEIGHT = 12903;
    static constexpr IdT ADG_CYCLE_NO = 12904;
    static constexpr IdT ADG_HZ = 12905;
    static constexpr IdT ADG_V = 12906;
    static constexpr IdT ADG_SLOPE = 12907;
    static constexpr IdT ADG_HORIZ = 12908;
    static constexpr IdT ADG_EAST = 12909;
    static constexpr IdT ADG_NORTH = 12910;
    static constexpr IdT ADG_HEIGHT = 12911;
    static_assert(ADG_V == ADG_HZ + 1 && ADG_SLOPE == ADG_HZ + 2 && ADG_HORIZ == ADG_HZ + 3 &&
                  ADG_EAST == ADG_HZ + 4 && ADG_NORTH == ADG_HZ + 5 && ADG_HEIGHT == ADG_HZ + 6);
    static constexpr IdT ADG_SOFTKEYS = 12912;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MENU = 12913;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ALL = 12914;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 12915;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DIST = 12916;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SIDESHOT = 12917;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ORIENT = 12918;
    // Sub-codes of the dialog's commands.
    static constexpr std::int32_t SUB_MENU = 1;
    static constexpr std::int32_t SUB_ALL = 2;
    static constexpr std::int32_t SUB_RECORD = 3;
    static constexpr std::int32_t SUB_DIST = 4;
    static constexpr std::int32_t SUB_SIDESHOT = 5;
    static constexpr std::int32_t SUB_REFL_HEIGHT = 6;
    static constexpr std::int32_t SUB_CYCLE_NO = 7;
    static constexpr std::int32_t SUB_ORIENT = 8;
    static constexpr std::int32_t SUB_STN_END = 9;

    explicit TrvTestDlgC(TraverseApplC* i_pTrvAppl);
    ~TrvTestDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;
    // Stores the pending observation; false when it could not be stored.
    virtual bool recordObservation();
    // A current job, angle readings, and a current traverse and station.
    virtual bool dataValid() const;

    // The pending observation from the instrument's values, measuring a
    // distance first when asked; false (and nothing taken) when an entry
    // is missing or the telescope is in the wrong face.
    bool measure(CommandC*& io_rpCmd, bool i_bMeasureDist);
    // Records the pending observation, tests it and moves the sequence on;
    // the station ends after the round of the last cycle. A face-II sight
    // that does not pair with face I of its target is refused before it is
    // stored: the job and the observation table stay as they were.
    bool acceptObservation(CommandC*& io_rpCmd);
    // The sequence again from target 0 in face I of cycle i_sCycleNo.
    void redoFromCycle(std::int16_t i_sCycleNo);

    static const char* getClassName() { return "TrvTestDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleDlgCmd(CommandC*& io_rpCmd) override { handleTrvTestDlgCmd(io_rpCmd); }
    void refresh() override { loadStation(); }
    void handleTrvTestDlgCmd(CommandC*& io_rpCmd);
    void handleSoftkey(CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleTimerEvt(TimerEvtC* i_pEvt, CommandC*& io_rpCmd);

    // The next position after an accepted observation; false when the round
    // of the last cycle closed (the station ends).
    bool moveOn();
    // The station reduced and saved, its fore sight the next station, and
    // the command back to the menu.
    bool endStation(CommandC*& io_rpCmd);
    // The answer i_answer of a tolerance box: true when it accepted the
    // observation; else the redo box, and the command a NopCmdC unless no
    // box could be made.
    bool askRedo(int i_answer, std::int16_t i_sCycleMax, CommandC*& io_rpCmd);
    void refreshTarget();
    void restoreReflHeight();
    void changeCycleNo();
    void loadStation();
    bool orientCircle();
    void restoreObservationTable(std::int16_t i_sLastCycle);
    std::int16_t tgNum() const;

    FSTrvStationInfoC* m_pfsCurrStn;
    FSTrvMeasC m_fsCurrMeas;
    bool m_bLoadStn = true;
    // The last distance failed and no measurement came since: the values
    // the instrument holds are no observation.
    bool m_bDistanceFailed = false;
    WStringC m_strCurrStnId;
    WStringC m_strCurrTgId;
    double m_dCycleNo = 1.0;
    FSTrvMeasIteratorC m_MeasIterator;
    TrvCmdC m_cmdTest;
    StringAdgC m_stnIdAdg;
    StringAdgC m_tgIdAdg;
    DistanceAdgC m_reflHeightAdg;
    NumericAdgC m_cycleNoAdg;
    TrvMeasFieldsS m_measFields;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<TrvTestDlgC>());
