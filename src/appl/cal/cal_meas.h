// Pointing at the target in both faces: face I, the prompt to turn the
// telescope over, and face II. Each step checks the pointing against the
// window of its calibration and has the instrument OS take the calibration
// measurement of its face.
//
// Every bound is a gon value times GON, the instrument's own factor, which
// is a little smaller than pi / 200: 95 gon converted exactly lies inside a
// window that 95 * GON bounds. All comparisons are strict.
#pragma once

#include <cmath>

#include "appl/cal/cal_dlg.h"

class MeasurementEvtC;

namespace calwin {

constexpr double GON = 0.01570796;
constexpr double PI = 3.14159265358979;
constexpr double TWO_PI = 6.28318530717958;

// Face-I V inside the window of calibration i_mode; never for another mode.
bool isFace1VInWindow(int i_mode, double i_v);
// Face-II V within 5 (mode 2: 20) of the face-I V turned over.
bool isFace2VInWindow(int i_mode, double i_face1V, double i_v);
// The two Hz readings half a circle apart within 5, without wrapping.
bool isFace2HzInWindow(double i_face1Hz, double i_hz);
// How far face II is from the exact face change; unset while a reading is.
double hzDifference(double i_face1Hz, double i_hz);
double vDifference(double i_face1V, double i_v);

} // namespace calwin

class CalMeas1DlgC : public CalDialogC {
public:
    static constexpr IdT DIALOG_ID = 8040;
    static constexpr IdT ADG_HZ = 8044;
    static constexpr IdT ADG_V = 8045;
    static constexpr IdT ADG_SOFTKEYS = 8046;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ACCEPT = 8047;

    CalMeas1DlgC(CalApplC* i_pAppl, int i_mode);
    ~CalMeas1DlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    // The first activation switches the compensator as the calibration
    // needs, once the application kept the user's pair.
    void onActivate() override;

    double getHz() const { return m_hz; }
    double getV() const { return m_v; }

    static const char* getClassName() { return "CalMeas1DlgC"; }

private:
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void accept(CommandC*& io_rpCmd);

    double m_hz = HUGE_VAL;
    double m_v = HUGE_VAL;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    SoftkeysAdgC m_softkeys;
    bool m_bSaved = false;
};

static_assert(fitsDlgPool<CalMeas1DlgC>());

// Moves on at the first measurement of the other face.
class CalDsp1DlgC : public CalDialogC {
public:
    static constexpr IdT DIALOG_ID = 8060;

    CalDsp1DlgC(CalApplC* i_pAppl, int i_mode);
    ~CalDsp1DlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void onActivate() override;

    static const char* getClassName() { return "CalDsp1DlgC"; }

private:
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
};

static_assert(fitsDlgPool<CalDsp1DlgC>());

class CalMeas2DlgC : public CalDialogC {
public:
    static constexpr IdT DIALOG_ID = 8080;
    static constexpr IdT ADG_HZ = 8084;
    static constexpr IdT ADG_V = 8085;
    static constexpr IdT ADG_HZ_DIFF = 8086;
    static constexpr IdT ADG_V_DIFF = 8087;
    static constexpr IdT ADG_SOFTKEYS = 8088;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_ACCEPT = 8089;

    CalMeas2DlgC(CalApplC* i_pAppl, int i_mode);
    ~CalMeas2DlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;

    double getHzDifference() const { return m_hzDiff; }
    double getVDifference() const { return m_vDiff; }

    static const char* getClassName() { return "CalMeas2DlgC"; }

private:
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleUserCmd(CommandC*& io_rpCmd);
    void accept(CommandC*& io_rpCmd);

    double m_hz = HUGE_VAL;
    double m_v = HUGE_VAL;
    double m_hzDiff = HUGE_VAL;
    double m_vDiff = HUGE_VAL;
    double m_face1V = HUGE_VAL;
    double m_face1Hz = HUGE_VAL;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    AngleDifferenceAdgC m_hzDiffAdg;
    AngleDifferenceAdgC m_vDiffAdg;
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<CalMeas2DlgC>());
