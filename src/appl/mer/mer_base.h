// The measure-and-record page: point id, heights, code, angles, the
// measured, current and last distances and target coordinates, the prism
// and ppm; the record keys measure and record, measure only, and softkeys
// set Hz, open the settings, switch the layout and start other programs.
// One class for the four layouts (300, 400, 500, 600); the fields are
// relative to the layout base, and the layout shows what it wants.
#pragma once

#include "appl/com/com_dlgdisp.h"
#include "appl/com/com_measpage.h"

class MeasRecC;

class MerBaseDlgC : public MeasDispatchDlgC<MerBaseDlgC, MeasPageDlgC, true> {
public:
    static constexpr char APPL_ID = 'd';
    // Offsets from the layout base.
    enum FieldE : IdT {
        FIELD_FIRST_DISTANCE = FIELD_V + 1,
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

    // The distance shown belongs to the current measurement when status 160
    // says so; the serial line's answers call it after each request.
    void refreshDistanceState();

    static const char* getClassName() { return "MerBaseDlgC"; }

protected:
    void handleUserCmd(CommandC*& io_rpCmd) override;
    void handleOtherKey(KeyEvtC* i_pEvt, CommandC*& io_rpCmd) override;
    bool runOwnSoftkey(IdT i_softkey, CommandC*& io_rpCmd) override;
    bool followPoolValue(std::uint32_t i_pool, std::uint16_t i_id) override;
    void reloadOwnValues() override;
    DialogAdgC* makePage(IdT i_layoutId) override;

private:
    friend MeasDispatchDlgC<MerBaseDlgC, MeasPageDlgC, true>;

    MeasRecC* getMeasRec() const;
    void switchLayout(IdT i_layoutId, CommandC*& io_rpCmd);
    void enterHz();

    double m_dInstrumentHeight;
    DistanceAdgC m_distanceAdgs[9];
    DistanceAdgC m_instrumentHeightAdg;
    CoordinateAdgC m_coordinateAdgs[9];
};

static_assert(fitsDlgPool<MerBaseDlgC>());
