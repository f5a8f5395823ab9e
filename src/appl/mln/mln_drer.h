// The result of a radial line: a new radial line, a new second point from
// the same centre, or a new line in the polygonal mode.
#pragma once

#include "appl/mln/mln_dres.h"

class MlnRadialResultDlgC : public MlnResultBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 4750;

    MlnRadialResultDlgC();
    ~MlnRadialResultDlgC() override;

    static const char* getClassName() { return "MlnRadialResultDlgC"; }

protected:
    void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkeyId, CommandC*& io_rpCmd) override;
};

static_assert(fitsDlgPool<MlnRadialResultDlgC>());
