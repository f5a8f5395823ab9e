// The result of a polygonal line: a new polygonal line, the next segment
// from the last point, or a new line in the radial mode.
#pragma once

#include "appl/mln/mln_dres.h"

class MlnPolyResultDlgC : public MlnResultBaseDlgC {
public:
    static constexpr IdT DIALOG_ID = 4730;

    MlnPolyResultDlgC();
    ~MlnPolyResultDlgC() override;

    // The second point becomes the first of the next segment.
    void continueLine(CommandC*& io_rpCmd);

    static const char* getClassName() { return "MlnPolyResultDlgC"; }

protected:
    void handleSoftkey(SoftkeysAdgC::SoftkeyIdT i_softkeyId, CommandC*& io_rpCmd) override;
};

static_assert(fitsDlgPool<MlnPolyResultDlgC>());
