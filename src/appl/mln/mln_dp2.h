// The second point of a polygonal line: its id proposed once, the first
// point's advanced.
#pragma once

#include "appl/mln/mln_dbas.h"

class MlnMeasPolygonal2DlgC : public MlnMeasBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 4640;

    MlnMeasPolygonal2DlgC();
    ~MlnMeasPolygonal2DlgC() override;

    void onActivate() override;
    void measureAndRecord(CommandC*& io_rpCmd) override;
    void recordPoint(CommandC*& io_rpCmd) override;
    void goBack(CommandC*& io_rpCmd) override;

    static const char* getClassName() { return "MlnMeasPolygonal2DlgC"; }

private:
    bool m_bFirstActivation = true;
};

static_assert(fitsDlgPool<MlnMeasPolygonal2DlgC>());
