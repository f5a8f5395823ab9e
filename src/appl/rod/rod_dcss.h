// Centre-line and side stake-out (15090): the point at a chainage, offset
// and angle of the alignment, the differences from the measured prism to
// it, recording the staked point and stepping on by the interval.
#pragma once

#include <cmath>

#include "appl/rod/rod_dmeas.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"

class RodCenterSideDlgC : public RodMeasDlgC {
public:
    static constexpr IdT DIALOG_ID = 15090;
    static constexpr IdT ADG_CHAINAGE = 15091;
    static constexpr IdT ADG_REFL_HEIGHT = 15092;
    static constexpr IdT ADG_DELTA_HZ = 15093;
    static constexpr IdT ADG_DELTA_LONG = 15094;
    static constexpr IdT ADG_DELTA_TRANS = 15095;
    static constexpr IdT ADG_KEY_POINT = 15096;
    static constexpr IdT ADG_MEAS_CHAINAGE = 15097;
    static constexpr IdT ADG_MEAS_OFFSET = 15098;
    static constexpr IdT ADG_DELTA_CHAINAGE = 15099;
    static constexpr IdT ADG_INTERVAL = 15100;
    static constexpr IdT ADG_OFFSET = 15101;
    static constexpr IdT ADG_ANGLE = 15102;
    static constexpr IdT ADG_SOFTKEYS = 15103;
    static constexpr IdT ADG_SIGN = 15110;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 15104;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 15105;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STEP_BACK = 15106;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE_POINT = 15107;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TAKE_CHAINAGE = 15108;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 15109;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SHOW_POINT = 15111;

    explicit RodCenterSideDlgC(RodApplC* i_pAppl);
    ~RodCenterSideDlgC() override;

    bool isValid() const override;

    double getChainage() const { return m_dChainage; }
    double getDeltaHz() const { return m_dDeltaHz; }
    double getDeltaLong() const { return m_dDeltaLong; }
    double getDeltaTrans() const { return m_dDeltaTrans; }
    double getMeasChainage() const { return m_dMeasChainage; }
    double getMeasOffset() const { return m_dMeasOffset; }
    double getDeltaChainage() const { return m_dDeltaChainage; }
    double getInterval() const { return m_dInterval; }
    const WStringC& getKeyPointText() const { return m_keyPointText; }

    static const char* getClassName() { return "RodCenterSideDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;
    void compute() override;
    void computeAngleToTurn() override;
    const NumericAdgC& intervalAdg() const override { return m_intervalAdg; }

private:
    void resetFields();
    void handleSoftkey(CommandC*& io_rpCmd);
    void setChainage(double i_chainage);
    void recordStakeout();
    void storeMeasuredPoint();

    double m_dChainage = HUGE_VAL;
    double m_dReflHeight = 1.5;
    double m_dDeltaHz = HUGE_VAL;
    double m_dDeltaLong = HUGE_VAL;
    double m_dDeltaTrans = HUGE_VAL;
    WStringC m_keyPointText;
    double m_dMeasChainage = HUGE_VAL;
    double m_dMeasOffset = HUGE_VAL;
    double m_dDeltaChainage = HUGE_VAL;
    double m_dInterval = 20.0;
    double m_dOffset = 0.0;
    double m_dAngle = 0.0;
    double m_dMeasN = HUGE_VAL;
    double m_dMeasE = HUGE_VAL;
    double m_dMeasH = HUGE_VAL;
    double m_dStakeN = HUGE_VAL;
    double m_dStakeE = HUGE_VAL;
    double m_dStakeBearing = HUGE_VAL;
    SoftkeysAdgC m_softkeys;
    CoordinateAdgC m_chainageAdg;
    DistanceAdgC m_reflHeightAdg;
    AngleDifferenceAdgC m_deltaHzAdg;
    DistanceAdgC m_deltaLongAdg;
    DistanceAdgC m_deltaTransAdg;
    StringAdgC m_keyPointAdg;
    CoordinateAdgC m_measChainageAdg;
    DistanceAdgC m_measOffsetAdg;
    DistanceAdgC m_deltaChainageAdg;
    StringAdgC m_signAdg;
    NumericAdgC m_intervalAdg;
    DistanceAdgC m_offsetAdg;
    AngleAdgC m_angleAdg;
};

static_assert(fitsDlgPool<RodCenterSideDlgC>());
