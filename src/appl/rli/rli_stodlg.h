// Staking out against the reference line or arc. The line's definition
// dialog takes the wanted along-line value, offset and height difference
// (typed or from a point of the job); the measure dialogs of the line and
// the arc show how far to turn and to move until the reflector stands on
// the stake point, and record it. The two measure dialogs differ only in
// the geometry and the record that names the wanted point.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "appl/pse/ptsrchres.h"
#include "appl/rli/rli_dlgbase.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class RecordingPlanC;
class KeyEvtC;
class MeasurementEvtC;
class PoolDataEvtC;
class RLiDataC;
class RefLineApplC;

// The wanted point of a line stake-out.
class RLiStoDefDlgC : public RLiFieldDispatchC<RLiStoDefDlgC> {
public:
    static constexpr IdT DIALOG_ID = 5660;
    static constexpr IdT ADG_POINT_ID = 5661;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 5662;
    static constexpr IdT ADG_OFFSET = 5663;
    static constexpr IdT ADG_ALONG = 5664;
    static constexpr IdT ADG_HEIGHT_DIFF = 5665;
    static constexpr IdT ADG_SOFTKEYS = 5680;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DEFINITION = 5681;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 5682;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ZERO = 5683;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH_ALL = 5684;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH = 5685;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SEARCH_ENTRY = 5686;

    RLiStoDefDlgC();
    ~RLiStoDefDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override {}

    bool isSearchStarted() const { return m_bSearchStarted; }
    void clearSearchStarted() { m_bSearchStarted = false; }

    static const char* getClassName() { return "RLiStoDefDlgC"; }

    WStringC m_sPtId;
    double m_dAlong = 0.0;
    double m_dOffset = 0.0;
    // Unset when a base point has no height.
    double m_dHeightDiff = 0.0;
    double m_dReflHeight = HUGE_VAL;
    PtSrchResultC m_ptSrchResult;
    bool m_bSearchStarted = false;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void searchPoint(CommandC*& io_rpCmd, const WStringC& i_pattern, bool i_bEntry);

    PointNoAdgC m_ptIdAdg;
    DistanceAdgC m_alongAdg;
    DistanceAdgC m_offsetAdg;
    DistanceAdgC m_heightDiffAdg;
    DistanceAdgC m_reflHeightAdg;
    SoftkeysAdgC m_softkeys;
    RLiDataC* m_pData;

    friend RLiFieldDispatchC<RLiStoDefDlgC>;
};

class RLiStoMeaBaseDlgC : public MeasDispatchDlgC<RLiStoMeaBaseDlgC, RLiMeasDlgC, true> {
public:
    // Adget ids from the dialog id.
    enum AdgetE : IdT {
        ADG_POINT_ID = 1,
        ADG_REFLECTOR_HEIGHT,
        ADG_TURN_TEXT,
        ADG_TURN,
        ADG_DISTANCE,
        ADG_HEIGHT,
        ADG_ALONG,
        ADG_OFFSET,
        ADG_DISTANCE_TEXT,
        ADG_HEIGHT_TEXT,
        ADG_ALONG_TEXT,
        ADG_OFFSET_TEXT,
    };
    // Softkeys from the first softkey id, in the order of both bars.
    enum SoftkeyE : int { SK_MEASURE, SK_RECORD, SK_MEASURE_RECORD, SK_EDM_SETUP, SK_BACK, SK_NEXT, NOF_SOFTKEYS };
    // Direction words: still ahead, behind, to the left, to the right.
    static constexpr UIDescriptionC::TxtIdT TXT_AHEAD = 14;
    static constexpr UIDescriptionC::TxtIdT TXT_BEHIND = 15;
    static constexpr UIDescriptionC::TxtIdT TXT_LEFT = 16;
    static constexpr UIDescriptionC::TxtIdT TXT_RIGHT = 17;
    // The height to go: fill (the wanted height lies above, or level), cut.
    static constexpr UIDescriptionC::TxtIdT TXT_FILL = 18;
    static constexpr UIDescriptionC::TxtIdT TXT_CUT = 19;

    ~RLiStoMeaBaseDlgC() override;

    bool isValid() const override;
    void onActivate() override;

    static const char* getClassName() { return "RLiStoMeaBaseDlgC"; }

    double m_dOffsetToGo = HUGE_VAL;
    double m_dAlongToGo = HUGE_VAL;
    double m_dHeightToGo = HUGE_VAL;
    double m_dTurn = HUGE_VAL;
    double m_dDistToGo = HUGE_VAL;
    WStringC m_sTurnText;
    WStringC m_sDistText;
    WStringC m_sAlongText;
    WStringC m_sOffsetText;
    WStringC m_sHeightText;
    bool m_bTargetDistMode = true;

protected:
    // i_softkeysId: the softkeys adget; its softkeys follow its id.
    RLiStoMeaBaseDlgC(IdT i_dialogId, IdT i_softkeysId, CommandC* i_pCmd);

    // Along-line value (arc length), offset and height difference of the
    // measured point, left to the getters of the geometry.
    virtual void computeOffsets(double i_dEast, double i_dNorth, double i_dHeight) = 0;
    // The record of the wanted point, written before the measurement; with
    // a plan only added to it.
    virtual bool storeWantedPoint(RecordingPlanC* o_pPlan) = 0;

    void calcStakeValues();

private:
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);

    void refresh() override { calcStakeValues(); }
    void measureDist() override;
    // False when the distance could not be measured: nothing is recorded.
    bool measureAndRecord() override;
    bool recordPoint();

    StringAdgC m_turnTextAdg;
    AngleDifferenceAdgC m_turnAdg;
    DistanceAdgC m_distAdg;
    DistanceAdgC m_heightAdg;
    DistanceAdgC m_alongAdg;
    DistanceAdgC m_offsetAdg;
    StringAdgC m_distTextAdg;
    StringAdgC m_heightTextAdg;
    StringAdgC m_alongTextAdg;
    StringAdgC m_offsetTextAdg;

    friend MeasDispatchDlgC<RLiStoMeaBaseDlgC, RLiMeasDlgC, true>;
};

class RLiStoMeaDlgC : public RLiStoMeaBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 5690;
    static constexpr IdT ADG_SOFTKEYS = 5710;
    // Back to the stake-out definition (5712 after a record, 5713, 5716)
    // or to the line definition (5715).
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_1 = 5712;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_2 = 5713;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DEFINITION = 5715;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_3 = 5716;

    RLiStoMeaDlgC();

protected:
    void computeOffsets(double i_dEast, double i_dNorth, double i_dHeight) override;
    bool storeWantedPoint(RecordingPlanC* o_pPlan) override;
};

class RArcStoMeaDlgC : public RLiStoMeaBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 11975;
    static constexpr IdT ADG_SOFTKEYS = 11988;
    // Back to the method's definition (11990 after a record, 11991, 11994)
    // or to the arc result (11993).
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_1 = 11990;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_2 = 11991;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RESULT = 11993;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STAKE_3 = 11994;

    explicit RArcStoMeaDlgC(RefLineApplC* i_pAppl);
    bool isValid() const override { return RLiStoMeaBaseDlgC::isValid() && m_pAppl != nullptr; }

protected:
    void computeOffsets(double i_dEast, double i_dNorth, double i_dHeight) override;
    bool storeWantedPoint(RecordingPlanC* o_pPlan) override;

    RefLineApplC* m_pAppl;
};

static_assert(fitsDlgPool<RLiStoMeaDlgC>());
static_assert(fitsDlgPool<RArcStoMeaDlgC>());
static_assert(fitsDlgPool<RLiStoDefDlgC>());
