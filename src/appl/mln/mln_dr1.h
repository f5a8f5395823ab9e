// The first point of a radial line, the centre; building it sets the radial
// mode.
#pragma once

#include "appl/mln/mln_dbas.h"

class MlnMeasRadial1DlgC : public MlnMeasBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 4670;

    MlnMeasRadial1DlgC();
    ~MlnMeasRadial1DlgC() override;

    void onActivate() override;
    void measureAndRecord(CommandC*& io_rpCmd) override;
    void recordPoint(CommandC*& io_rpCmd) override;
    void goBack(CommandC*& io_rpCmd) override;

    static const char* getClassName() { return "MlnMeasRadial1DlgC"; }
};

static_assert(fitsDlgPool<MlnMeasRadial1DlgC>());
