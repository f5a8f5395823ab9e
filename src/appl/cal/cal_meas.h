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
#include "appl/com/com_angle.h"

class MeasurementEvtC;

namespace calwin {

constexpr double GON = 0.01570796;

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

// A step of the pointing: takes the measurements while it is shown.
class CalPointingDlgC : public CalDialogC {
public:
    // EVT_MEASUREMENT goes to handleMeasurementEvt.
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    // Every activation, after a box as well, has the instrument measure.
    void onActivate() override;

protected:
    using CalDialogC::CalDialogC;

    virtual void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd) = 0;
};

// A pointing the user accepts with the dialog's one softkey: shows the live
// Hz and V of the measurements.
class CalAimDlgC : public CalPointingDlgC {
public:
    bool isValid() const override;

    double getHz() const { return m_hz; }
    double getV() const { return m_v; }

protected:
    // The Hz and V fields follow the texts; the accept softkey follows its
    // softkeys adget.
    CalAimDlgC(IdT i_dialogId, CalApplC* i_pAppl, int i_mode, const TextsS& i_texts, IdT i_softkeysId);
    ~CalAimDlgC() override;

    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleUserCmd(CommandC*& io_rpCmd) override;
    // The accept step; the pointing is read again first.
    virtual void accept(CommandC*& io_rpCmd) = 0;
    // What the instrument points at now, asked until it answers.
    void readPointing();

    double m_hz = HUGE_VAL;
    double m_v = HUGE_VAL;

private:
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    SoftkeysAdgC m_softkeys;
    SoftkeysAdgC::SoftkeyIdT m_acceptSk;
};

class CalMeas1DlgC : public CalAimDlgC {
public:
    static constexpr IdT DIALOG_ID = 8040;
    static constexpr IdT ADG_SOFTKEYS = 8046;

    CalMeas1DlgC(CalApplC* i_pAppl, int i_mode);
    ~CalMeas1DlgC() override;

    // The first activation switches the compensator as the calibration
    // needs, once the application kept the user's pair.
    void onActivate() override;

    static const char* getClassName() { return "CalMeas1DlgC"; }

protected:
    void accept(CommandC*& io_rpCmd) override;

private:
    bool m_bSaved = false;
};

static_assert(fitsDlgPool<CalMeas1DlgC>());

// Moves on at the first measurement of the other face.
class CalDsp1DlgC : public CalPointingDlgC {
public:
    static constexpr IdT DIALOG_ID = 8060;

    CalDsp1DlgC(CalApplC* i_pAppl, int i_mode);
    ~CalDsp1DlgC() override;

    static const char* getClassName() { return "CalDsp1DlgC"; }

protected:
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd) override;
};

static_assert(fitsDlgPool<CalDsp1DlgC>());

class CalMeas2DlgC : public CalAimDlgC {
public:
    static constexpr IdT DIALOG_ID = 8080;
    static constexpr IdT ADG_SOFTKEYS = 8088;
    static constexpr IdT ADG_HZ_DIFF = 8086;
    static constexpr IdT ADG_V_DIFF = 8087;

    CalMeas2DlgC(CalApplC* i_pAppl, int i_mode);
    ~CalMeas2DlgC() override;

    bool isValid() const override;

    double getHzDifference() const { return m_hzDiff; }
    double getVDifference() const { return m_vDiff; }

    static const char* getClassName() { return "CalMeas2DlgC"; }

protected:
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    void accept(CommandC*& io_rpCmd) override;

private:
    double m_hzDiff = HUGE_VAL;
    double m_vDiff = HUGE_VAL;
    double m_face1V = HUGE_VAL;
    double m_face1Hz = HUGE_VAL;
    AngleDifferenceAdgC m_hzDiffAdg;
    AngleDifferenceAdgC m_vDiffAdg;
};

static_assert(fitsDlgPool<CalMeas2DlgC>());
