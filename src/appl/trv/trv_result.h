// The closure result of the current traverse (dialog 12700) and its
// adjustment: the case that the known ends make, a walk over the stations
// that corrects each station's angle and leg, stores the adjusted stations
// as fixed points ("Meas by Trv") and an adjusted observation of every
// target. The adjustment runs once per traverse.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "appl/trv/trv_cmd.h"
#include "appl/trv/trv_dlg.h"
#include "appl/trv/trv_walk.h"
#include "lib_fld/fs_job.h"
#include "lib_fld/fs_trv.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class TrvClosureResultDlgC : public TrvDialogC {
public:
    static constexpr IdT DIALOG_ID = 12700;
    static constexpr IdT ADG_TRV_ID = 12701;
    static constexpr IdT ADG_OPERATOR = 12702;
    static constexpr IdT ADG_NUM_STATIONS = 12703;
    static constexpr IdT ADG_TOTAL_LENGTH = 12704;
    static constexpr IdT ADG_LIN_MISCL = 12705;
    static constexpr IdT ADG_HEIGHT_MISCL = 12706;
    static constexpr IdT ADG_AZI_MISCL = 12707;
    static constexpr IdT ADG_MISCL_E = 12708;
    static constexpr IdT ADG_MISCL_N = 12709;
    static constexpr IdT ADG_MISCL_H = 12710;
    static constexpr IdT ADG_REL_PRECISION = 12711;
    static constexpr IdT ADG_REL_PRECISION_H = 12712;
    static constexpr IdT ADG_SOFTKEYS = 12713;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MENU = 12714;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ADJUST = 12715;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ASK = 12716;
    static constexpr std::int32_t SUB_MENU = 3;
    static constexpr std::int32_t SUB_ADJUSTED = 4;
    static constexpr std::int32_t SUB_STAY = 5;
    static constexpr const char* ADJ_POINT_CODE = "Meas by Trv";

    explicit TrvClosureResultDlgC(TraverseApplC* i_pTrvAppl);
    ~TrvClosureResultDlgC() override;

    bool isValid() const override;
    virtual bool dataValid() const;
    // The adjustment of the loaded traverse, computed whole and then stored
    // as one recording: 0, or the code of what failed (TRV_RC_STORE: the job
    // refused it, box 6040 shown, nothing of it stored).
    TrvRcT computeAdjustment();

    static const char* getClassName() { return "TrvClosureResultDlgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleDlgCmd(CommandC*& io_rpCmd) override { handleClosureResultDlgCmd(io_rpCmd); }
    void refresh() override { loadClosureResult(); }
    void handleClosureResultDlgCmd(CommandC*& io_rpCmd);
    void loadClosureResult();
    void refreshJob();
    // False when the job refused the adjustment: the closure stays shown.
    bool runAdjustment();
    bool askForAdjustment();
    // The walk: every adjusted observation and station into m_planned.
    TrvRcT walkAdjustment();

    // What a station step knows of the station's observations.
    struct ObsS {
        double m_angLeft = HUGE_VAL;
        FSTrvMeasC m_near;
        FSTrvMeasC m_far;
        double m_dstSlope = HUGE_VAL;
        // The ppm factor of m_dstSlope, which is as measured (1 for one
        // taken from the grid).
        double m_dScale = 1.0;
        double m_angV = HUGE_VAL;
    };
    // The point the walk reaches from a station (id and coordinates): its
    // target row holds it, as it is stored or known. No id: none.
    struct NextS {
        const char* m_pPtId = nullptr;
        TrvPointS m_point;
    };
    TrvRcT observationsOf(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, ObsS& o_obs) const;
    TrvRcT adjustForward(std::int16_t i_sTrvNo, TrvCaseT i_case, std::int16_t i_sNumStn, double i_angAzi);
    TrvRcT adjustBackward(std::int16_t i_sTrvNo, TrvCaseT i_case, std::int16_t i_sNumStn);
    // Both walks: the stations in the direction of the walk, first, middle
    // and last step.
    TrvRcT adjustWalk(std::int16_t i_sTrvNo, TrvCaseT i_case, std::int16_t i_sNumStn, double i_angAzi,
                      bool i_bForward);
    TrvRcT adjustFirstStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double& io_angAzi,
                              TrvPointS& io_carried, double& io_dstLength);
    TrvRcT adjustMiddleStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double& io_angAzi,
                               TrvPointS& io_carried, double& io_dstLength);
    TrvRcT adjustLastStation(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double& io_angAzi,
                             TrvPointS& io_carried, double& io_dstLength);
    TrvRcT adjustTraverse(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double i_angLeft, const TrvPointS& i_pos,
                          double i_dstLength, double& o_angCorr, double& o_dstCorr);
    static bool isAziMisClCase(TrvCaseT i_case);
    TrvRcT storeTgResults(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double i_angAzi, double i_angCorr,
                          double i_dstCorr, const TrvPointS& i_pos, const NextS& i_next);
    TrvRcT storeTgResultsDist(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double i_angAzi, double i_angCorr,
                              double i_dstCorr, const TrvPointS& i_pos, const NextS& i_next);
    // Both above; i_bDist for the second.
    TrvRcT storeTargets(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double i_angAzi, double i_angCorr,
                        double i_dstCorr, const TrvPointS& i_pos, const NextS& i_next, bool i_bDist);
    TrvRcT storeObservations(const FSTrvStationInfoC& i_stn, TrvCaseT i_case, double i_angAzi, double i_angCorr,
                             double i_dstCorr, const TrvPointS& i_pos, const NextS& i_next);
    // The walk's next point as its target row holds it: the carried point
    // when it is stored as the fixed point (i_bStored), else the point's
    // known coordinates, else the carried point.
    NextS nextOf(const ObsS& i_obs, bool i_bStored, const TrvPointS& i_carried) const;
    // The next point from i_pos along the far leg, with the compass shift.
    TrvRcT nextPoint(const FSTrvStationInfoC& i_stn, const ObsS& i_obs, double i_angAzi, double i_dstCorr,
                     const TrvPointS& i_pos, TrvPointS& o_carried, double& io_dstLength);
    TrvRcT storePoint(const char* i_pPtId, const TrvPointS& i_point);
    void planAdjResult(const FSTrvMeasC& i_meas);
    void planAdjPoint(const FSFixedPointC& i_point);
    // The newest fixed point of the id: one the walk adjusted, else the
    // job's (trvFixedPoint).
    bool fixedPoint(const char* i_pPtId, TrvPointS& o_point, TrvRcT& o_rc) const;
    // m_planned into the job, whole or not at all; each replaces the earlier
    // observation of its target or fixed point of its id.
    bool storeAdjustment();
    // Each stores its record; what it replaces into io_replaced, deleted
    // once the whole adjustment is in.
    bool storeAdjResult(FSTrvMeasC& io_meas, std::vector<FSAddressC>& io_replaced);
    bool storeAdjPoint(FSFixedPointC& io_point, std::vector<FSAddressC>& io_replaced);
    void clearPlanned();
    const char* job() const;

    // The adjusted observations and stations the walk made, and their order
    // (true: the next station).
    std::vector<bool> m_planned;
    std::vector<FSTrvMeasC> m_plannedMeas;
    std::vector<FSFixedPointC> m_plannedPoints;

    FSTrvInformationC m_fsCurrTrv;
    FSTrvClosureResultC m_fsCurrTrvResult;
    WStringC m_strTrvId;
    WStringC m_strOperator;
    double m_dNumStations = HUGE_VAL;
    double m_dstTotalLength = HUGE_VAL;
    double m_angAziMisCl = HUGE_VAL;
    double m_dstMisClE = HUGE_VAL;
    double m_dstMisClN = HUGE_VAL;
    double m_dstMisClH = HUGE_VAL;
    double m_dstLinMisCl = HUGE_VAL;
    double m_dstHeightMisCl = HUGE_VAL;
    double m_dRelPrecision = HUGE_VAL;
    double m_dRelPrecisionH = HUGE_VAL;
    double m_dstLastLegSlope = 0.0;
    TrvCmdC m_cmdResult;
    StringAdgC m_trvIdAdg;
    StringAdgC m_operatorAdg;
    NumericAdgC m_numStationsAdg;
    DistanceAdgC m_totalLengthAdg;
    CoordinateAdgC m_linMisClAdg;
    CoordinateAdgC m_heightMisClAdg;
    AngleDifferenceAdgC m_aziMisClAdg;
    CoordinateAdgC m_misClEAdg;
    CoordinateAdgC m_misClNAdg;
    CoordinateAdgC m_misClHAdg;
    NumericAdgC m_relPrecisionAdg;
    NumericAdgC m_relPrecisionHAdg;
    SoftkeysAdgC m_skResult;
};

static_assert(fitsDlgPool<TrvClosureResultDlgC>());
