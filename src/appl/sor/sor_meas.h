// The backsight measure dialog: the operator measures the current backsight
// point of the set-orientation data in face I and face II. Each accepted
// measurement goes into the point's face reading, is recorded (job or
// interface) and compared with the other face; when the operator is done the
// dialog computes the orientation and sets it at once (one point) or leaves
// it to the results. It ends its work through its exit code and a close
// command, which the application reads.
#pragma once

#include <cmath>

#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_measdlg.h"
#include "appl/sor/sor_data.h"
#include "appl/sor/sor_dlgbase.h"
#include "lib_mmi/dlgcmd.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"

class KeyEvtC;

class SorMeasureDlgC : public KeyDispatchC<SorMeasureDlgC, SorDlgC<SorMeasureDlgC, MeasureDlgC>> {
public:
    static constexpr IdT DIALOG_ID = 2130;
    static constexpr IdT ADG_DIST_DIFFERENCE = 2131;
    static constexpr IdT ADG_HZ_DIFFERENCE = 2132;
    static constexpr IdT ADG_ORIENTATION = 2133;
    static constexpr IdT ADG_BACKSIGHT_AZIMUTH = 2134;
    static constexpr IdT ADG_FACE_TEXT = 2135;
    static constexpr IdT ADG_POINT_ID = 2136;
    static constexpr IdT ADG_SOFTKEYS = 2138;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE_ALL = 2139;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE_DIST = 2142;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 2143;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_EDM_SETTINGS = 2144;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_HZ_ZERO = 2145;
    static constexpr int EXIT_NEXT_POINT = 2;
    static constexpr int EXIT_RESULTS = 3;
    static constexpr int EXIT_ORIENTED = 4;
    static constexpr int EXIT_QUIT = 5;
    // Face differences beyond these fail the face check.
    static constexpr double MAX_HZ_DIFFERENCE = 0.01570796;
    static constexpr double MAX_V_DIFFERENCE = 0.01570796;
    static constexpr double MAX_SLOPE_DIST_DIFFERENCE = 0.2;
    static constexpr double MAX_REFL_HEIGHT_DIFFERENCE = 0.0002;

    explicit SorMeasureDlgC(SorDataC* i_pSorData);
    ~SorMeasureDlgC() override;

    // A measurement also computes the differences anew.
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    const WStringC& getFaceText() const { return m_faceText; }
    double getHzDifference() const { return m_hzDifference; }
    double getDistDifference() const { return m_distDifference; }
    double getOrientation() const { return m_orientation; }

    // The direction to the point minus the reading and the running
    // orientation, in (-pi, pi]; unset when a term is.
    static double hzDifference(double i_azimuth, double i_hz, double i_v, double i_oriRunning);
    // The coordinate distance minus the measured one (before the ppm) times
    // the ppm factor.
    static double distDifference(double i_coordDist, double i_horDist, double i_ppmFactor);
    // Whether the differences of the two faces lie within the tolerances.
    static bool facesAgree(const SensorDataC& i_differences);

    void loadCurrentPoint();
    void updateDisplay();
    void computeDifferences();
    void updateFaceText();
    CommandC* measureAll();
    bool checkPoint();
    CommandC* measureDist();
    CommandC* record();
    bool takeMeasurement();
    bool addMeasurement();
    // The current sight's line to the interface; false when it did not go
    // out or the PC did not take it (its box shown).
    bool sendToInterface();
    bool checkFaces();
    // o_pRefused: the job could not take the run's result.
    CommandC* finish(bool* o_pRefused = nullptr);
    bool checkFinish();
    CommandC* quit();
    void setHzZero();
    void setHz(double i_value);

    static const char* getClassName() { return "SorMeasureDlgC"; }

private:
    friend KeyDispatchC<SorMeasureDlgC, SorDlgC<SorMeasureDlgC, MeasureDlgC>>;
    friend SorDlgC<SorMeasureDlgC, MeasureDlgC>;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleDlgCmd(CommandC*& io_rpCmd);
    // A new close command of this dialog.
    CommandC* closeCommand();
    bool hasValidPointId() const;

    WStringC m_faceText;
    WStringC m_ptIdText;
    double m_hzDifference = HUGE_VAL;
    double m_orientation = HUGE_VAL;
    double m_distDifference = HUGE_VAL;
    double m_azimuth = HUGE_VAL;
    double m_horDist = HUGE_VAL;
    double m_heightDiff = HUGE_VAL;
    AngleDifferenceAdgC m_hzDifferenceAdg;
    AngleDifferenceAdgC m_orientationAdg;
    double m_bsAzimuth = HUGE_VAL;
    AngleAdgC m_bsAzimuthAdg;
    DistanceAdgC m_distDifferenceAdg;
    StringAdgC m_faceTextAdg;
    PointNoAdgC m_ptIdAdg;
    bool m_bActivating = false;
    // The last reading could not be recorded in the job (memory full): its
    // box was shown, so record shows no other.
    bool m_bRecordFailed = false;
    SorPointC m_currPt;
    DlgCmdC m_closeCmd;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<SorMeasureDlgC>());
