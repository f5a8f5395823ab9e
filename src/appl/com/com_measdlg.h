// The common measuring dialog: reflector height, Hz, V, the V of the last
// distance, slope and horizontal distance and height difference, kept
// current on every measurement event. The reflector height and Hz typed in
// go to the instrument at once. Dialogs that measure a target derive from it
// and combine its steps: measure a distance, copy angles, distance and
// correction flags into a measurement record, reset.
#pragma once

#include "appl/com/cse_lcdlg.h"
#include "lib_fld/fs_fbook.h"
#include "lib_mmi/btnadg.h"
#include "lib_mmi/fldadg.h"

class MeasurementEvtC;

class MeasureDlgC : public LiteCodingDlgC {
public:
    static constexpr IdT LAYOUT_BASE = 40;
    static constexpr IdT ADG_REFLECTOR_HEIGHT = 80;
    static constexpr IdT ADG_HZ = 81;
    static constexpr IdT ADG_V = 82;
    static constexpr IdT ADG_DISTANCE_V = 83;
    static constexpr IdT ADG_SLOPE_DISTANCE = 84;
    static constexpr IdT ADG_HORIZONTAL_DISTANCE = 85;
    static constexpr IdT ADG_HEIGHT_DIFFERENCE = 86;
    static constexpr IdT ADG_BUTTON = 87;

    explicit MeasureDlgC(IdT i_dialogId);
    ~MeasureDlgC() override;

    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;
    void handleCmd(CommandC*& io_rpCmd) override;
    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    virtual bool updateValues();
    bool readAngles();
    bool readDistances();
    bool readCorrectionFlags();

    void resetMeasurement();
    // A distance for the record (none: the dialog only), its kind and slope
    // distance; true when one was measured.
    bool measureDistanceStep(FSMeasurementC* io_pRecord);
    bool putAngles(FSMeasurementC* io_pRecord);
    bool putDistance(FSMeasurementC* io_pRecord);
    void putCorrectionFlags(FSMeasurementC* io_pRecord);
    // The distance and, when measured, the angles; the correction flags in
    // any case.
    bool measureAll(FSMeasurementC* io_pRecord);

    bool isDistanceValid() const { return m_bDistanceValid; }
    // The values as read last.
    double getHz() const { return m_dHz; }
    double getV() const { return m_dV; }
    double getHorizontalDistance() const { return m_dHorizontalDistance; }

    static const char* getClassName() { return "MeasureDlgC"; }

protected:
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);

    double m_dReflectorHeight = 0.0;
    double m_dHz = 0.0;
    double m_dV = 0.0;
    double m_dDistanceV;
    double m_dSlopeDistance;
    double m_dHorizontalDistance;
    double m_dHeightDifference;
    UserCmdC m_buttonCmd;
    UserCmdC m_editCmd;
    DistanceAdgC m_reflectorHeightAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    AngleAdgC m_distanceVAdg;
    DistanceAdgC m_slopeDistanceAdg;
    DistanceAdgC m_horizontalDistanceAdg;
    DistanceAdgC m_heightDifferenceAdg;
    ButtonAdgC m_buttonAdg;
    bool m_bAnglesValid = false;
    bool m_bDistanceValid = false;
    // Hz correction (171 == 0), 179, 173 twice (for 173 and 178), 176.
    bool m_bCorrFlags[5] = {};
};

static_assert(fitsDlgPool<MeasureDlgC>());
