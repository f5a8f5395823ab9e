// The COGO measure-a-point dialog (11048): opened by an input dialog for
// the task point that the application state names. It shows the live
// angles, distances and target coordinates with the EDM settings, measures
// and records the point, takes the measured target into the task point and
// builds a new input dialog of the task; ESC goes back without taking.
#pragma once

#include "appl/cog/cog_d0.h"
#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_ptidhold.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"

class COGOApplC;
class KeyEvtC;
class MeasurementEvtC;

// The function of the USER key that status 204 chooses, for the COGO
// dialogs that measure: the EDM mode switch (0), the illumination (1), the
// level (2), the switch of status 36 (3) answered with a NopCmdC, the
// height transfer (4) and offset (5) programs started in place of
// io_rpCmd; another value sounds the alarm. True after the EDM mode
// switch, which changes what the instrument measures.
bool cogRunUserKey(CommandC*& io_rpCmd);

class COGOMeaDlgC : public DispatchC<COGOMeaDlgC, COGOBaseDlgC, dispatch::MEASUREMENT> {
public:
    static constexpr IdT DLG_ID = 11048;
    static constexpr IdT ADG_POINT_ID = 11049;
    static constexpr IdT ADG_REFL_HEIGHT = 11050;
    static constexpr IdT ADG_SOFTKEYS = 11063;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE_TAKE = 11064;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM = 11065;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_TAKE = 11066;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_DIST_ONLY = 11067;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD_TAKE = 11068;

    explicit COGOMeaDlgC(COGOApplC* i_pAppl);
    ~COGOMeaDlgC() override;

    bool isValid() const override;
    // The task's point id when first shown; later (after a box, the FNC
    // menu or a program on top) the id in the field stays, unless the
    // program on top recorded under it. The EDM texts again, the values
    // refreshed, the distance-measured flag cleared on every activation.
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "COGOMeaDlgC"; }

protected:
    const char* className() const override { return getClassName(); }
    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd) override;
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend DispatchC<COGOMeaDlgC, COGOBaseDlgC, dispatch::MEASUREMENT>;

    void handleMeasurementEvt(MeasurementEvtC* i_e, CommandC*& io_rpCmd);
    void refreshAngles();
    void refreshDistance(bool i_bClear);
    void measureAndTake(CommandC*& io_rpCmd);
    void recordAndTake(CommandC*& io_rpCmd);
    void take(CommandC*& io_rpCmd);
    void distanceOnly();
    // The measured target into the task point and, in place of io_rpCmd,
    // a new input dialog of the task; a NopCmdC for a state without task.
    void takeAndReturn(CommandC*& io_rpCmd);
    void setCurrentPointId() const;

    COGOApplC* m_appl;
    WStringC m_ptId;
    bool m_bShown = false;
    PointIdHoldC m_idHold;
    double m_dReflHeight;
    double m_dV;
    double m_dHz;
    double m_dHorDist;
    double m_dHorDist2;
    double m_dEastAngle;
    double m_dNorthAngle;
    double m_dEastDist;
    double m_dNorthDist;
    WStringC m_ppmText;
    WStringC m_prismText;
    WStringC m_constText;
    WStringC m_ppmTermText;
    PointNoAdgC m_ptIdAdg;
    DistanceAdgC m_reflHeightAdg;
    AngleAdgC m_vAdg;
    AngleAdgC m_hzAdg;
    DistanceAdgC m_horDistAdg;
    DistanceAdgC m_horDist2Adg;
    CoordinateAdgC m_eastAngleAdg;
    CoordinateAdgC m_northAngleAdg;
    CoordinateAdgC m_eastDistAdg;
    CoordinateAdgC m_northDistAdg;
    StringAdgC m_ppmAdg;
    StringAdgC m_prismAdg;
    StringAdgC m_constAdg;
    StringAdgC m_ppmTermAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<COGOMeaDlgC>());
