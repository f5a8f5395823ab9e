// A prism of the pole, the first on dialog 3200, the second on 3201:
// measured (and recorded) with the hidden-point EDM settings of value 77,
// reflector height 0 and the offsets off while the dialog is active; the
// instrument's own EDM settings come back when it is deleted. It answers
// the application: the pole set-up or the EDM set-up (value 1), leave or
// begin again (value 2), the prism taken (value 3).
#pragma once

#include <cmath>
#include <cstdint>

#include "appl/com/com_dlgdisp.h"
#include "appl/hip/hip_data.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class HiddenPointApplC;
class KeyEvtC;
class MeasurementEvtC;

class HipMeasDlgC : public DispatchC<HipMeasDlgC, UserDialogAdgC, dispatch::KEY | dispatch::MEASUREMENT> {
public:
    static constexpr IdT DLG_FIRST_PRISM = 3200;
    static constexpr IdT DLG_SECOND_PRISM = 3201;
    static constexpr IdT ADG_SOFTKEYS = 3221;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_SETUP = 3222;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE_RECORD = 3223;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_MEASURE = 3224;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_RECORD = 3225;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_LEAVE = 3226;

    // The values of a group: slope and horizontal distance, height
    // difference, east, north and height of the target.
    enum MeasuredE : int { SLOPE, HORIZ, HDIFF, EAST, NORTH, HEIGHT, NOF_MEASURED };

    HipMeasDlgC(IdT i_dialogId, HiddenPointApplC* i_pAppl);
    ~HipMeasDlgC() override;

    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    static const char* getClassName() { return "HipMeasDlgC"; }

    WStringC m_text;
    WStringC m_ptId;
    double m_dHz = HUGE_VAL;
    double m_dV = HUGE_VAL;
    // Read in mode 23, in mode 22, and the distances of the last valid
    // measurement.
    double m_measured[NOF_MEASURED] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double m_current[NOF_MEASURED] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double m_last[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};

private:
    friend DispatchC<HipMeasDlgC, UserDialogAdgC, dispatch::KEY | dispatch::MEASUREMENT>;

    void handleKeyEvt(KeyEvtC* i_e, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_e, CommandC*& io_rpCmd);
    void handleUserDlgCmd(CommandC*& io_rpCmd);
    void runUserKey(CommandC*& io_rpCmd);
    void measureAndRecord(CommandC*& io_rpCmd);
    void measureOnly(CommandC*& io_rpCmd);
    void recordOnly(CommandC*& io_rpCmd);
    // The measured prism into the data (and recorded); false for a second
    // prism too near the first.
    bool takePrism();
    HipPointC measuredPoint() const;
    void refreshCurrentValues();
    void refreshMeasuredValues();
    void zeroReflectorHeight();
    void restoreReflectorHeight();
    void answer(std::int32_t i_value, CommandC*& io_rpCmd);
    bool isFirstPrism() const { return getId() == DLG_FIRST_PRISM; }

    HiddenPointApplC* m_pAppl;
    HipEdmDataC m_instrumentEdm;
    double m_dSavedReflHeight = 0.0;
    std::int16_t m_sSavedOffsets = 0;
    // Reflector height and offsets are the dialog's between activation and
    // deactivation; a second activation must not save its own zero.
    bool m_bSettingsTaken = false;
    StringAdgC m_textAdg;
    PointNoAdgC m_ptIdAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    DistanceAdgC m_distanceAdgs[9];
    CoordinateAdgC m_coordinateAdgs[6];
    SoftkeysAdgC m_softkeys;
};

static_assert(fitsDlgPool<HipMeasDlgC>());
