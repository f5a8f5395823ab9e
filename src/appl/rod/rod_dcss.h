// Centre-line and side stake-out (15090): the point at a chainage, offset
// and angle of the alignment, the differences from the measured prism to
// it, recording the staked point and stepping on by the interval.
#pragma once

#include <cmath>

#include "appl/rod/rod_dmeas.h"
#include "lib_mmi/fldadg.h"

// compute() loads the chainage, offset and angle from the shared road data, so a new value has to
// be written there before it runs; one set only in the members below is lost.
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

    double getDeltaLong() const { return m_dDeltaLong; }
    double getDeltaTrans() const { return m_dDeltaTrans; }
    double getMeasChainage() const { return m_dMeasChainage; }
    double getInterval() const { return m_dInterval; }

    static const char* getClassName() { return "RodCenterSideDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    bool handleFieldCmd(const EventHandlerC* i_pSender) override;
    // Answers false for SK_MEASURE and SK_EDM, which leaves them to the caller.
    bool runSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey) override;
    void compute() override;
    // Takes the stake bearing from the last compute() and only the angles afresh.
    void computeAngleToTurn() override;

private:
    // Sets the shared chainage and its name, without recomputing.
    void setChainage(double i_chainage);
    // Steps on to the next chainage only after a successful store.
    void recordStakeout();
    void storeMeasuredPoint();

    // Along the line from station to prism, positive when the stake lies beyond the prism.
    double m_dDeltaLong = HUGE_VAL;
    // Across that line; its sign tells the side.
    double m_dDeltaTrans = HUGE_VAL;
    // Unset without a prism or when the prism is not found on the alignment; SK_TAKE_CHAINAGE then
    // only beeps.
    double m_dMeasChainage = HUGE_VAL;
    // Offset and angle start at zero, not unset, and are replaced by the first compute().
    double m_dOffset = 0.0;
    double m_dAngle = 0.0;
    double m_dStakeN = HUGE_VAL;
    double m_dStakeE = HUGE_VAL;
    // From the station to the stake, kept so that computeAngleToTurn() can run on its own.
    double m_dStakeBearing = HUGE_VAL;
    DistanceAdgC m_deltaLongAdg;
    DistanceAdgC m_deltaTransAdg;
    CoordinateAdgC m_measChainageAdg;
    DistanceAdgC m_offsetAdg;
    AngleAdgC m_angleAdg;
};

static_assert(fitsDlgPool<RodCenterSideDlgC>());
