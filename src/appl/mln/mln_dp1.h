// The first point of a polygonal line; building it sets the polygonal mode.
#pragma once

#include "appl/mln/mln_dbas.h"

class MlnMeasPolygonal1DlgC : public MlnMeasBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 4610;

    MlnMeasPolygonal1DlgC();
    ~MlnMeasPolygonal1DlgC() override;

    void onActivate() override;
    void measureAndRecord(CommandC*& io_rpCmd) override;
    void recordPoint(CommandC*& io_rpCmd) override;
    void goBack(CommandC*& io_rpCmd) override;

    static const char* getClassName() { return "MlnMeasPolygonal1DlgC"; }
};

static_assert(fitsDlgPool<MlnMeasPolygonal1DlgC>());
