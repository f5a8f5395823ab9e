// The three points of the sloping plane in which the figure is laid: each
// measured, recorded or found point goes into the plane, and the dialog
// reports it; the application returns to the corners with the third.
#pragma once

#include "appl/are/are_data.h"
#include "appl/are/are_dbas.h"
#include "lib_mmi/stradg.h"

class Area3DMeasDlgC : public AreMeasBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 4972;

    explicit Area3DMeasDlgC(AreaDataC* i_pAreaData);
    ~Area3DMeasDlgC() override;

    void onActivate() override;

    const AreaPointC& getLastPoint() const { return m_lastPoint; }

    static const char* getClassName() { return "Area3DMeasDlgC"; }

    // "1/3" while the first point is awaited.
    WStringC m_progress;

protected:
    bool takeMeasured(const double* i_pValues, CommandC*& io_rpCmd) override;
    void takeFound(double i_dEast, double i_dNorth, double i_dHeight) override;

private:
    void showProgress();

    AreaPointC m_lastPoint;
    StringAdgC m_progressAdg;
};

static_assert(fitsDlgPool<Area3DMeasDlgC>());
