// The dialogs of the reference-line program's line and arc steps, each with
// the id of its layout and the values the application takes from it when
// its state is left.
#pragma once

#include <cmath>

#include "appl/pse/ptsrchres.h"
#include "appl/rli/rli_arcdef.h"
#include "appl/rli/rli_arcstk.h"
#include "appl/rli/rli_meadlg.h"
#include "appl/rli/rli_ptdlg.h"
#include "appl/rli/rli_refdef.h"
#include "appl/rli/rli_stodlg.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/wstring.h"
#include "mmii/userappl.h"

class RLiDataC;
class RefLineApplC;

// The arc dialogs that work with the application.
class RLiArcDlgC : public UserDialogAdgC {
public:
    RLiArcDlgC(IdT i_id, RefLineApplC* i_pAppl) : UserDialogAdgC(i_id), m_pAppl(i_pAppl) {}
    bool isValid() const override { return UserDialogAdgC::isValid() && m_pAppl != nullptr; }

protected:
    RefLineApplC* m_pAppl;
};

#define QUARLO_RLI_ARC_DLG(NAME, ID)                                                                                  \
    class NAME : public RLiArcDlgC {                                                                                   \
    public:                                                                                                            \
        static constexpr IdT DIALOG_ID = ID;                                                                           \
        explicit NAME(RefLineApplC* i_pAppl) : RLiArcDlgC(DIALOG_ID, i_pAppl) {}                                       \
    }

QUARLO_RLI_ARC_DLG(RefArcStakeARCDlgC, 11925);
QUARLO_RLI_ARC_DLG(RefArcStakeCHORDDlgC, 11940);
QUARLO_RLI_ARC_DLG(RefArcStakeANGLEDlgC, 11955);

#undef QUARLO_RLI_ARC_DLG
