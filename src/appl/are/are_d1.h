// The corners of the figure: measured, recorded or taken from the job, with
// the count, a drawing of the polygon, the area in three units, the
// perimeter, the volume and the area in the sloping plane. From here the
// result is recorded, the last corner removed, and the volume or the
// sloping plane begun.
#pragma once

#include "appl/are/are_dbas.h"
#include "lib_mmi/polyadg.h"
#include "lib_mmi/stradg.h"

class Area1DlgC : public AreMeasBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 4900;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_REMOVE_LAST = 4934;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_VOLUME = 4937;
    static constexpr SoftkeysAdgC::SoftkeyIdT SK_PLANE = 4939;

    explicit Area1DlgC(AreaDataC* i_pAreaData);
    ~Area1DlgC() override;

    bool isValid() const override;

    static const char* getClassName() { return "Area1DlgC"; }

    WStringC m_count;
    // The distances of group B again.
    double m_copies[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double m_dPerimeter = HUGE_VAL;
    WStringC m_area[3];
    WStringC m_volume;
    WStringC m_areaInPlane;

protected:
    bool takeMeasured(const double* i_pValues, CommandC*& io_rpCmd) override;
    void takeFound(double i_dEast, double i_dNorth, double i_dHeight) override;
    bool handleOwnSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkey, CommandC*& io_rpCmd) override;
    void refreshResults() override;
    void refreshGroupB() override;
    // ESC is the application's.
    bool reportsEsc() const override { return false; }

private:
    void recordResult(CommandC*& io_rpCmd);
    void storeAreaRecord();

    StringAdgC m_countAdg;
    DistanceAdgC m_groupBAdgs[NOF_MEASURED - 3];
    CoordinateAdgC m_groupBCoordAdgs[3];
    DistanceAdgC m_copyAdgs[3];
    DistanceAdgC m_perimeterAdg;
    StringAdgC m_areaAdgs[3];
    StringAdgC m_volumeAdg;
    StringAdgC m_areaInPlaneAdg;
    PolyBoxAdgC m_polygonAdg;
};

static_assert(fitsDlgPool<Area1DlgC>());
