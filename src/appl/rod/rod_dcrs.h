// The cross-section survey (15070): prism points measured across the
// alignment at a section chainage, reduced to their offset, their distance
// from the section line along the alignment and their height difference,
// and recorded under the section chainage.
#pragma once

#include <cmath>

#include "appl/rod/rod_dmeas.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"

class RodSurveyCrsDlgC : public RodMeasDlgC {
public:
    static constexpr IdT DIALOG_ID = 15070;
    static constexpr IdT ADG_CHAINAGE = 15071;
    static constexpr IdT ADG_REFL_HEIGHT = 15072;
    static constexpr IdT ADG_MEAS_OFFSET = 15073;
    static constexpr IdT ADG_DELTA_CHAINAGE = 15074;
    static constexpr IdT ADG_HEIGHT_DIFF = 15075;
    static constexpr IdT ADG_DELTA_HZ = 15076;
    static constexpr IdT ADG_STATION_CHAINAGE = 15077;
    static constexpr IdT ADG_MEAS_N = 15078;
    static constexpr IdT ADG_MEAS_E = 15079;
    static constexpr IdT ADG_MEAS_H = 15080;
    static constexpr IdT ADG_INTERVAL = 15081;
    static constexpr IdT ADG_KEY_POINT = 15082;
    static constexpr IdT ADG_SOFTKEYS = 15083;
    static constexpr IdT ADG_SIGN = 15088;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 15084;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 15085;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_NEXT = 15086;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_STORE_POINT = 15087;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 15089;

    explicit RodSurveyCrsDlgC(RodApplC* i_pAppl);
    ~RodSurveyCrsDlgC() override;

    bool isValid() const override;

    double getChainage() const { return m_dChainage; }
    double getMeasOffset() const { return m_dMeasOffset; }
    double getDeltaChainage() const { return m_dDeltaChainage; }
    double getHeightDiff() const { return m_dHeightDiff; }
    double getDeltaHz() const { return m_dDeltaHz; }
    const WStringC& getStationChainageText() const { return m_stationChainageText; }

    static const char* getClassName() { return "RodSurveyCrsDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleUserDlgCmd(CommandC*& io_rpCmd) override;
    void compute() override;
    void computeAngleToTurn() override;
    const NumericAdgC& intervalAdg() const override { return m_intervalAdg; }

private:
    void resetFields();
    void handleSoftkey(CommandC*& io_rpCmd);
    void recordCrossSection();
    void storeMeasuredPoint();

    double m_dChainage = HUGE_VAL;
    double m_dReflHeight = 1.5;
    double m_dMeasOffset = HUGE_VAL;
    double m_dDeltaChainage = HUGE_VAL;
    double m_dHeightDiff = HUGE_VAL;
    double m_dDeltaHz = HUGE_VAL;
    WStringC m_stationChainageText;
    double m_dMeasN = HUGE_VAL;
    double m_dMeasE = HUGE_VAL;
    double m_dMeasH = HUGE_VAL;
    double m_dInterval = 20.0;
    WStringC m_keyPointText;
    double m_dSectionBearing = HUGE_VAL;
    SoftkeysAdgC m_softkeys;
    CoordinateAdgC m_chainageAdg;
    DistanceAdgC m_reflHeightAdg;
    DistanceAdgC m_measOffsetAdg;
    DistanceAdgC m_deltaChainageAdg;
    DistanceAdgC m_heightDiffAdg;
    AngleDifferenceAdgC m_deltaHzAdg;
    StringAdgC m_stationChainageAdg;
    CoordinateAdgC m_measNAdg;
    CoordinateAdgC m_measEAdg;
    CoordinateAdgC m_measHAdg;
    StringAdgC m_signAdg;
    NumericAdgC m_intervalAdg;
    StringAdgC m_keyPointAdg;
    bool m_bFirstCompute = true;
};

static_assert(fitsDlgPool<RodSurveyCrsDlgC>());
