// The main dialog of the stake-out program (4100): the target that the
// point search over the job offers, the differences between the measured
// point and the target as the engine computes them, and five hints that
// tell the person at the reflector which way to go. From it the operator
// steps through the points found, searches by pattern or by browsing,
// measures, records, opens the EDM set-up and changes to the coordinate
// entry, the coordinate view and the manual entry.
#pragma once

#include <cmath>

#include "appl/sto/sto_cmd.h"
#include "appl/sto/sto_dlg.h"
#include "lib_mmi/applcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class MeasurementEvtC;
class StakeOutApplC;
class StoGlobalC;

class StoComputeDlgC : public StoDialogC {
public:
    static constexpr IdT DIALOG_ID = 4100;
    static constexpr IdT ADG_PATTERN = 4101;
    static constexpr IdT ADG_POINT_LIST = 4102;
    static constexpr IdT ADG_REFL_HEIGHT = 4103;
    static constexpr IdT ADG_HINT_HZ = 4104;
    static constexpr IdT ADG_DIFF_HZ = 4105;
    static constexpr IdT ADG_SHOWN_1 = 4106;
    static constexpr IdT ADG_SHOWN_2 = 4107;
    static constexpr IdT ADG_DIFF_LONG = 4108;
    static constexpr IdT ADG_DIFF_TRANS = 4109;
    static constexpr IdT ADG_DIFF_E = 4110;
    static constexpr IdT ADG_DIFF_N = 4111;
    static constexpr IdT ADG_HINT_SHOWN_1 = 4112;
    static constexpr IdT ADG_HINT_SHOWN_2 = 4113;
    static constexpr IdT ADG_HINT_LONG = 4114;
    static constexpr IdT ADG_HINT_TRANS = 4115;
    static constexpr IdT ADG_SOFTKEYS = 4116;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 4117;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 4118;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE_RECORD = 4119;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 4120;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BROWSE = 4121;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MANUAL = 4122;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_COORD_ENTRY = 4123;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH = 4124;
    static constexpr IdT ADG_SOURCE = 4125;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_COORD_VIEW = 4126;
    static constexpr IdT ADG_MEAS_HZ = 4127;

    // The dialog's requests, carried as the compute command's sub-command.
    static constexpr int REQ_COORD_ENTRY = 1;
    static constexpr int REQ_MANUAL_ENTRY = 2;
    static constexpr int REQ_BROWSE = 3;
    static constexpr int REQ_COORD_VIEW = 4;
    static constexpr int REQ_SEARCH = 5;

    explicit StoComputeDlgC(StakeOutApplC* i_pAppl);
    ~StoComputeDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    virtual bool isTargetValid() const;
    // Records the measured point as the target point.
    virtual bool record();
    virtual bool isComplete() const;

    int getRequest() const { return m_request; }
    bool isDistanceMode() const { return m_bDistanceMode; }
    double getShownValue1() const { return m_dShown1; }
    double getShownValue2() const { return m_dShown2; }

    static const char* getClassName() { return "StoComputeDlgC"; }

protected:
    // Takes the result of a search started here, then shows the engine's
    // values anew.
    void beforeActivation() override;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleApplCmd(CommandC*& io_rpCmd);
    void handleStoComputeDlgCmd(CommandC*& io_rpCmd);
    void evaluateSearch();
    void takeFoundPoint();
    void checkTarget();
    void stepCandidate(bool i_bForward);
    void startBrowse(CommandC*& io_rpCmd);
    // Distance mode off, a distance measured and its differences shown;
    // whether it was measured.
    bool measure();
    void measureAndRecord();
    // The engine's differences to the target after the latest measurement,
    // as the fields and hints show them.
    void showMeasurement();
    // The shown distance or difference and the hints from the values read.
    void showDifferences();
    void setRequest(int i_request);

    int m_request = 0;
    bool m_bDistanceMode = true;
    bool m_bSearchPending = false;
    StoCmdC m_computeCmd;
    ApplCmdC m_searchCmd;
    PointNoAdgC m_patternAdg;
    SelectionListAdgC m_pointListAdg;
    StringAdgC m_sourceAdg;
    DistanceAdgC m_reflHeightAdg;
    StringAdgC m_hintHzAdg;
    StringAdgC m_hintShown1Adg;
    StringAdgC m_hintLongAdg;
    StringAdgC m_hintTransAdg;
    StringAdgC m_hintShown2Adg;
    AngleDifferenceAdgC m_diffHzAdg;
    DistanceAdgC m_shown1Adg;
    DistanceAdgC m_shown2Adg;
    DistanceAdgC m_diffLongAdg;
    DistanceAdgC m_diffTransAdg;
    DistanceAdgC m_diffEAdg;
    DistanceAdgC m_diffNAdg;
    AngleAdgC m_measHzAdg;
    SoftkeysAdgC m_softkeys;
    WStringC m_hints[5];
    double m_dShown1 = HUGE_VAL;
    double m_dShown2 = HUGE_VAL;
    short m_sSavedOffsets = 0;
};

static_assert(fitsDlgPool<StoComputeDlgC>());
