// The cross-section survey (15070): prism points measured across the
// alignment at a section chainage, reduced to their offset, their distance
// from the section line along the alignment and their height difference,
// and recorded under the section chainage.
#pragma once

#include <cmath>

#include "appl/rod/rod_dmeas.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/stradg.h"

// Builds on RodMeasDlgC, which holds the shared measuring state, and adds the values of the
// section. HUGE_VAL marks a number that is not available.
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

    // Already runs compute(), so opening the dialog can move the shared chainage to that of the
    // station.
    explicit RodSurveyCrsDlgC(RodApplC* i_pAppl);
    ~RodSurveyCrsDlgC() override;

    bool isValid() const override;

    double getHeightDiff() const { return m_dHeightDiff; }
    const WStringC& getStationChainageText() const { return m_stationChainageText; }

    static const char* getClassName() { return "RodSurveyCrsDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    bool handleFieldCmd(const EventHandlerC* i_pSender) override;
    // Answers false for SK_MEASURE and SK_EDM, which leaves them to the caller.
    bool runSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey) override;
    // Each run compares the target height with the one held from the run before, so a second run
    // on the same prism gives a height difference of 0.
    void compute() override;
    void computeAngleToTurn() override;

private:
    void recordCrossSection();
    void storeMeasuredPoint();

    // 101.25 after a prism at 100.75 gives 0.50.
    double m_dHeightDiff = HUGE_VAL;
    // Empty until the station is found on the alignment; until then no point may be stored.
    WStringC m_stationChainageText;
    // Alignment bearing at the station's chainage; a quarter turn is added to look across.
    double m_dSectionBearing = HUGE_VAL;
    DistanceAdgC m_heightDiffAdg;
    StringAdgC m_stationChainageAdg;
    CoordinateAdgC m_measNAdg;
    CoordinateAdgC m_measEAdg;
    CoordinateAdgC m_measHAdg;
    // Cleared only when a station is found on the alignment, so its chainage is taken over once,
    // however late that happens.
    bool m_bFirstCompute = true;
};

static_assert(fitsDlgPool<RodSurveyCrsDlgC>());
