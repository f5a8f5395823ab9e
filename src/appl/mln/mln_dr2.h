// The second point of a radial line: its id proposed once, the last second
// point's (or the first point's) advanced.
#pragma once

#include "appl/mln/mln_dbas.h"

class MlnMeasRadial2DlgC : public MlnMeasBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 4700;

    MlnMeasRadial2DlgC();
    ~MlnMeasRadial2DlgC() override;

    void onActivate() override;
    void measureAndRecord(CommandC*& io_rpCmd) override;
    void recordPoint(CommandC*& io_rpCmd) override;
    void goBack(CommandC*& io_rpCmd) override;

    static const char* getClassName() { return "MlnMeasRadial2DlgC"; }

private:
    bool m_bFirstActivation = true;
};

static_assert(fitsDlgPool<MlnMeasRadial2DlgC>());
