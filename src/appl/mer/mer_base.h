// The measure-and-record page: point id, heights, code, angles, the
// measured, current and last distances and target coordinates, the prism
// and ppm; the record keys measure and record, measure only, and softkeys
// set Hz, open the settings, switch the layout and start other programs.
// One class for the four layouts (300, 400, 500, 600); the fields are
// relative to the layout base, and the layout shows what it wants.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "appl/com/cse_cdlg.h"
#include "lib_mmi/fldadg.h"

class MeasRecC;
class MeasurementEvtC;
class PoolDataEvtC;

template <class PageT>
struct MeasRecordKeysT;

class MerBaseDlgC : public MeasDispatchDlgC<MerBaseDlgC, CodingDlgC, true> {
public:
    static constexpr char APPL_ID = 'd';
    // Offsets from the layout base.
    enum FieldE : IdT {
        SK_QUICK_CODE = 11,
        FIELD_POINT_ID = 28,
        FIELD_HZ,
        FIELD_V,
        FIELD_FIRST_DISTANCE,
        FIELD_REFLECTOR_HEIGHT = 40,
        FIELD_INSTRUMENT_HEIGHT,
        FIELD_FIRST_COORDINATE,
        FIELD_PRISM_TYPE = 51,
        FIELD_PRISM_CONSTANT,
        FIELD_PPM,
        SK_SET_HZ = 54,
        SK_HZ_ZERO,
        SK_HZ_ENTRY,
        SK_COMPENSATOR,
        SK_V_MODE,
        SK_LAYOUT_300,
        SK_LAYOUT_400,
        SK_LAYOUT_600,
        SK_LAYOUT_500,
        SK_HZ_DIR,
        SK_SECTOR_BEEP,
        SK_EDM_SETUP,
        SK_EDM_MODE,
        SK_REFLECTOR_HEIGHT,
        SK_INSTRUMENT_HEIGHT,
        SK_STATION,
        SK_MEASURE_RECORD,
        SK_MEASURE,
        SK_RECORD,
        SK_TAC,
        SK_STAKE_OUT,
        SK_HEIGHT_TRANSFER,
    };

    MerBaseDlgC(IdT i_layoutBase, MeasRecC* i_pAppl);
    ~MerBaseDlgC() override;

    bool isValid() const override;
    void onActivate() override;
    void onDeactivate() override;

    // The distance shown belongs to the current measurement when status 160
    // says so; the serial line's answers call it after each request.
    void refreshDistanceState();

    void measureAndRecord();
    void measureOnly();
    void recordOnly();
    void refreshDistances(bool i_bReloadLast);
    void readAngles();
    void reloadAll();
    // Sets the Hz reading: the distance goes, the face of the moment is the
    // one Hz was set in, and the orientation follows. False when the
    // instrument refused the value.
    static bool setHz(double i_hz);

    const WStringC& getPointId() const { return m_pointId; }
    double getHz() const { return m_dHz; }

    static const char* getClassName() { return "MerBaseDlgC"; }

protected:
    void handleUserCmd(CommandC*& io_rpCmd) override;

private:
    friend class MeasDispatchDlgC<MerBaseDlgC, CodingDlgC, true>;
    friend struct MeasRecordKeysT<MerBaseDlgC>;

    // The measured, current and last values of one quantity.
    struct GroupS {
        double m_measured;
        double m_current;
        double m_last;
    };
    static constexpr int NOF_GROUPS = 6;

    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handleMeasurementEvt(MeasurementEvtC* i_pEvt, CommandC*& io_rpCmd);
    void handlePoolDataEvt(PoolDataEvtC* i_pEvt, CommandC*& io_rpCmd);
    void runSoftkey(IdT i_softkey, CommandC*& io_rpCmd);
    void switchLayout(IdT i_layoutId, CommandC*& io_rpCmd);
    void zeroHz();
    void enterHz();
    void reloadPrism();
    void readGroups(std::int16_t i_mode, bool i_bMeasured);
    void clearGroups(bool i_bMeasured);
    bool isDistanceValid() const;
    void setDistanceValid(bool i_bValid);
    void followStatusAfterRecord();
    void writePointId();
    // After a record the running id, advanced by the record, is written back.
    void advancePointId(bool /*i_bRecordKey*/) { writePointId(); }

    MeasRecC* m_pAppl;
    WStringC m_pointId;
    double m_dHz;
    double m_dV;
    GroupS m_groups[NOF_GROUPS];
    double m_dReflectorHeight;
    double m_dInstrumentHeight;
    WStringC m_prismTypeText;
    WStringC m_prismConstantText;
    WStringC m_ppmText;
    PointNoAdgC m_pointIdAdg;
    AngleAdgC m_hzAdg;
    AngleAdgC m_vAdg;
    DistanceAdgC m_distanceAdgs[9];
    DistanceAdgC m_reflectorHeightAdg;
    DistanceAdgC m_instrumentHeightAdg;
    CoordinateAdgC m_coordinateAdgs[9];
    StringAdgC m_prismTypeAdg;
    StringAdgC m_prismConstantAdg;
    StringAdgC m_ppmAdg;
};

static_assert(fitsDlgPool<MerBaseDlgC>());
