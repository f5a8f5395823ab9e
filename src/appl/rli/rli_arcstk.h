// The arc stake-out definitions: the choice of the method, and the wanted
// point of each method, which goes into the program data before the arc
// stake-out measurement takes over.
#pragma once

#include <cmath>

#include "appl/rli/rli_dlgbase.h"
#include "lib_mmi/antxtadg.h"
#include "lib_mmi/fldadg.h"
#include "appl/rli/rli_arcstep.h"
#include "appl/rli/rli_data.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class KeyEvtC;
class PoolDataEvtC;
class RLiDataC;
class RefLineApplC;

class RefStakeChDlgC : public KeyCmdDispatchC<RefStakeChDlgC, UserDialogAdgC> {
public:
    static constexpr IdT DIALOG_ID = 11900;
    static constexpr IdT ADG_SOFTKEYS = 11901;
    // By point, arc length, chord, angle.
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BY_POINT = 11902;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BY_ANGLE = 11905;
    static constexpr IdT FIRST_LINE = 11906;
    static constexpr int NOF_METHODS = 4;

    explicit RefStakeChDlgC(RefLineApplC* i_pAppl);
    ~RefStakeChDlgC() override;

    bool isValid() const override;
    void onActivate() override {}
    void onDeactivate() override {}

    static const char* getClassName() { return "RefStakeChDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    SoftkeysAdgC m_softkeys;
    AutoNumTextAdgC m_lines[NOF_METHODS];
    RefLineApplC* m_pAppl;
    RLiDataC* m_pData;

    friend KeyCmdDispatchC<RefStakeChDlgC, UserDialogAdgC>;
};

// One point of the arc by its chainage (arc length from the start point)
// and offset (towards the centre).
class RefArcStakePTDlgC : public RLiFieldDispatchC<RefArcStakePTDlgC> {
public:
    static constexpr IdT DIALOG_ID = 11910;
    static constexpr IdT ADG_POINT_ID = 11911;
    static constexpr IdT ADG_OFFSET = 11912;
    static constexpr IdT ADG_CHAINAGE = 11913;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 11914;
    static constexpr IdT ADG_SOFTKEYS = 11915;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CLEAR = 11916;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_CONTINUE = 11917;

    explicit RefArcStakePTDlgC(RefLineApplC* i_pAppl);
    // The values survive every way out of the dialog.
    ~RefArcStakePTDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override {}

    static const char* getClassName() { return "RefArcStakePTDlgC"; }

    WStringC m_sPtId;
    double m_dChainage = 0.0;
    double m_dOffset = 0.0;
    double m_dReflHeight = HUGE_VAL;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    // Box 11996, the values cleared and the chainage to be typed again.
    void refuseChainage();

    PointNoAdgC m_ptIdAdg;
    DistanceAdgC m_chainageAdg;
    DistanceAdgC m_offsetAdg;
    DistanceAdgC m_reflHeightAdg;
    SoftkeysAdgC m_softkeys;
    RefLineApplC* m_pAppl;
    RLiDataC* m_pData;

    friend RLiFieldDispatchC<RefArcStakePTDlgC>;
};

// The points of the arc stepped by a fixed arc length, chord or central
// angle from the start point; the rest of the arc is distributed as the
// list says. Next and previous walk the points, continue stakes out the
// one shown.
class RefArcStakeStepDlgC : public RLiFieldDispatchC<RefArcStakeStepDlgC> {
public:
    // Adget ids from the dialog id.
    enum AdgetE : IdT {
        ADG_POINT_ID = 1,
        ADG_DISTRIBUTION,
        ADG_STEP,
        ADG_OFFSET,
        ADG_CHAINAGE,
        ADG_SOFTKEYS,
        SK_CLEAR,
        SK_PREVIOUS,
        SK_NEXT,
        SK_CONTINUE,
    };
    // The texts of the three distributions.
    static constexpr UIDescriptionC::TxtIdT TXT_REST_LAST = 155;
    static constexpr UIDescriptionC::TxtIdT TXT_REST_FIRST = 156;
    static constexpr UIDescriptionC::TxtIdT TXT_REST_SPREAD = 157;

    ~RefArcStakeStepDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override {}

    static const char* getClassName() { return "RefArcStakeStepDlgC"; }

    WStringC m_sPtId;
    WStringC m_sListText;
    double m_dChainage = 0.0;
    double m_dOffset = 0.0;
    double m_dStep = 0.0;
    int m_nSteps = 0;
    double m_dRest = 0.0;

protected:
    RefArcStakeStepDlgC(IdT i_dialogId, rlistep::MethodE i_method, RefLineApplC* i_pAppl, CommandC* i_pCmd);

    // The step field: a distance, or an angle for the angle method.
    virtual AdgetC& stepAdget() = 0;
    // The program data's member that keeps the step.
    double& keptStep() const;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    // The stepping as the dialog and the program data hold it.
    rlistep::StepS stepping() const;
    rlistep::DistributionE distribution() const;
    void takeStep();
    void changeDistribution(bool i_bLeft);
    void continueToMeasure(CommandC*& io_rpCmd);

    rlistep::MethodE m_method;
    RLiCmdC m_listCmd;
    PointNoAdgC m_ptIdAdg;
    SelectionListAdgC m_listAdg;
    DistanceAdgC m_offsetAdg;
    DistanceAdgC m_chainageAdg;
    SoftkeysAdgC m_softkeys;

protected:
    RefLineApplC* m_pAppl;
    RLiDataC* m_pData;

    friend RLiFieldDispatchC<RefArcStakeStepDlgC>;
};

class RefArcStakeARCDlgC : public RefArcStakeStepDlgC {
public:
    static constexpr IdT DIALOG_ID = 11925;
    explicit RefArcStakeARCDlgC(RefLineApplC* i_pAppl);

protected:
    AdgetC& stepAdget() override { return m_stepAdg; }
    DistanceAdgC m_stepAdg;
};

class RefArcStakeCHORDDlgC : public RefArcStakeStepDlgC {
public:
    static constexpr IdT DIALOG_ID = 11940;
    explicit RefArcStakeCHORDDlgC(RefLineApplC* i_pAppl);

protected:
    AdgetC& stepAdget() override { return m_stepAdg; }
    DistanceAdgC m_stepAdg;
};

class RefArcStakeANGLEDlgC : public RefArcStakeStepDlgC {
public:
    static constexpr IdT DIALOG_ID = 11955;
    explicit RefArcStakeANGLEDlgC(RefLineApplC* i_pAppl);

protected:
    AdgetC& stepAdget() override { return m_stepAdg; }
    AngleAdgC m_stepAdg;
};

static_assert(fitsDlgPool<RefArcStakeARCDlgC>());
static_assert(fitsDlgPool<RefArcStakeCHORDDlgC>());
static_assert(fitsDlgPool<RefArcStakeANGLEDlgC>());
static_assert(fitsDlgPool<RefStakeChDlgC>());
static_assert(fitsDlgPool<RefArcStakePTDlgC>());
