// The manual stake-out: a point given by its direction and horizontal
// distance from the station. The entry dialog (4200) takes id, direction
// and distance and opens the compute dialog (4220) as soon as all three are
// there; that one shows the differences with two hints, measures and
// records.
#pragma once

#include <cmath>

#include "appl/sto/sto_cmd.h"
#include "appl/sto/sto_dlg.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class MeasurementEvtC;
class StakeOutApplC;
class StoGlobalC;

class StoManualEntryDlgC : public StoDialogC {
public:
    static constexpr IdT DIALOG_ID = 4200;
    static constexpr IdT ADG_POINT_ID = 4201;
    static constexpr IdT ADG_HZ = 4202;
    static constexpr IdT ADG_HD = 4203;
    static constexpr IdT ADG_SOFTKEYS = 4204;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 4205;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CONTINUE = 4206;

    explicit StoManualEntryDlgC(StakeOutApplC* i_pAppl);
    ~StoManualEntryDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    virtual bool isManualPointValid() const;

    static const char* getClassName() { return "StoManualEntryDlgC"; }

protected:
    void beforeActivation() override;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleStoManualEntryDlgCmd(CommandC*& io_rpCmd);
    // Goes on to the manual compute dialog once id, direction and distance
    // are there; otherwise the command becomes a no-op. True when complete.
    bool checkComplete(CommandC*& io_rpCmd);

    int m_request = 0;
    StoCmdC m_cmd;
    PointNoAdgC m_pointIdAdg;
    AngleAdgC m_hzAdg;
    DistanceAdgC m_hdAdg;
    SoftkeysAdgC m_softkeys;
};

class StoManualComputeDlgC : public StoDialogC {
public:
    static constexpr IdT DIALOG_ID = 4220;
    static constexpr IdT ADG_POINT_ID = 4221;
    static constexpr IdT ADG_REFL_HEIGHT = 4222;
    static constexpr IdT ADG_DIFF_HZ = 4223;
    static constexpr IdT ADG_SHOWN = 4224;
    static constexpr IdT ADG_HZ = 4225;
    static constexpr IdT ADG_HD = 4226;
    static constexpr IdT ADG_SOFTKEYS = 4227;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 4228;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_COMPUTE = 4229;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 4230;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 4231;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE_RECORD = 4232;
    static constexpr IdT ADG_HINT_HZ = 4233;
    static constexpr IdT ADG_HINT_SHOWN = 4234;

    explicit StoManualComputeDlgC(StakeOutApplC* i_pAppl);
    ~StoManualComputeDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    virtual bool record();

    double getShownValue() const { return m_dShown; }

    static const char* getClassName() { return "StoManualComputeDlgC"; }

protected:
    void beforeActivation() override;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleStoManualComputeDlgCmd(CommandC*& io_rpCmd);
    // Distance mode off, a distance measured and its difference shown;
    // whether it was measured.
    bool measure();
    void measureAndRecord();
    // The engine's differences to the point after the latest measurement,
    // as the fields and hints show them.
    void showMeasurement();
    // The shown distance or difference and the hints from the values read.
    void showDifferences();
    // The manual point complete; otherwise the alarm and box 4300.
    bool checkManualPoint();

    int m_request = 0;
    bool m_bDistanceMode = true;
    StoCmdC m_cmd;
    PointNoAdgC m_pointIdAdg;
    DistanceAdgC m_reflHeightAdg;
    AngleDifferenceAdgC m_diffHzAdg;
    DistanceAdgC m_shownAdg;
    AngleAdgC m_hzAdg;
    DistanceAdgC m_hdAdg;
    SoftkeysAdgC m_softkeys;
    StringAdgC m_hintHzAdg;
    StringAdgC m_hintShownAdg;
    WStringC m_hintHz;
    WStringC m_hintShown;
    double m_dShown = HUGE_VAL;
};

static_assert(fitsDlgPool<StoManualEntryDlgC>());
static_assert(fitsDlgPool<StoManualComputeDlgC>());
