// The stake-out of a computed COGO point (11231), opened by the record
// question after a result. From the station, the computed point and the
// live measurements it shows how far to turn, how much farther or nearer
// the reflector has to go and how much higher or lower it is than a typed
// target height, each with its direction; it records the stake-out and
// goes back to the task's result dialog.
#pragma once

#include "appl/cog/cog_d0.h"
#include "appl/com/com_dlgdisp.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/stradg.h"

class COGOApplC;
class KeyEvtC;
class MeasurementEvtC;

class COGOStoDlgC : public DispatchC<COGOStoDlgC, COGOBaseDlgC, dispatch::MEASUREMENT> {
public:
    static constexpr IdT DLG_ID = 11231;
    static constexpr IdT ADG_POINTS = 11232;
    static constexpr IdT ADG_REFL_HEIGHT = 11233;
    static constexpr IdT ADG_TARGET_HEIGHT = 11234;
    static constexpr IdT ADG_SHOWN_DIST = 11236;
    static constexpr IdT ADG_SOFTKEYS = 11241;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE_RECORD = 11242;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 11243;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_BACK = 11244;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DIST_ONLY = 11245;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 11246;

    explicit COGOStoDlgC(COGOApplC* i_pAppl);
    ~COGOStoDlgC() override;

    bool isValid() const override;
    // The computed ids, reflector height and face again, also after
    // every box over it; the differences follow at the next refresh.
    void onActivate() override;

    // The stake target, the measurements and the station read anew and the
    // differences with their directions computed.
    void refreshStakeout();
    // The stake-out result (type 43) of the chosen point in the job, with
    // the turn i_dHzDiff, whatever the record destination.
    bool recordStakeout(double i_dHzDiff);

    double getHzDiff() const { return m_dHzDiff; }
    double getDistDiff() const { return m_dDistDiff; }
    double getHeightDiff() const { return m_dHeightDiff; }

    static const char* getClassName() { return "COGOStoDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd) override;
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DispatchC<COGOStoDlgC, COGOBaseDlgC, dispatch::MEASUREMENT>;

    void handleMeasurementEvt(MeasurementEvtC* i_e, CommandC*& io_rpCmd);
    void backToResult(CommandC*& io_rpCmd);
    void measure();
    // The angle to turn from the telescope's Hz and V to the point's
    // bearing, in (-pi, pi]; unset without one of them.
    double turnToPoint(double i_dHz, double i_dV) const;
    // The turn of the sight of the last distance.
    double turnOfLastDistance() const;
    // The point the list's current entry names.
    void chooseTarget();

    COGOApplC* m_appl;
    SelectionListAdgC m_points;
    double m_dReflHeight;
    double m_dTargetHeight;
    double m_dHzDiff;
    double m_dShownDist;
    double m_dHeightDiff;
    WStringC m_hzText;
    WStringC m_distText;
    WStringC m_heightText;
    DistanceAdgC m_reflHeightAdg;
    CoordinateAdgC m_targetHeightAdg;
    AngleDifferenceAdgC m_hzDiffAdg;
    DistanceAdgC m_shownDistAdg;
    DistanceAdgC m_heightDiffAdg;
    StringAdgC m_hzTextAdg;
    StringAdgC m_distTextAdg;
    StringAdgC m_heightTextAdg;
    SoftkeysAdgC m_softkeys;
    double m_dTargetEast;
    double m_dTargetNorth;
    double m_dStationEast;
    double m_dStationNorth;
    double m_dHz;
    double m_dV;
    double m_dHorDist;
    double m_dHeight;
    bool m_bFaceOne;
    // Until the first distance the point's own distance is shown.
    bool m_bShowPointDist;
    double m_dBearing;
    double m_dCorrDist;
    double m_dPointDist;
    double m_dDistDiff;
    // The name handed to the result dialog on the way back.
    WStringC m_taskName;
};

static_assert(fitsDlgPool<COGOStoDlgC>());
